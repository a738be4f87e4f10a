#pragma once
// The purchase return on the sales bill's company (see the sales
// fixtures): the window's entry-form options, a second godown, the
// return's batch picker registered as at program start and the edit/delete
// password "pw"; helpers that type as a clerk does.

#include "salesbatch/salesbatch_fixture.h"

#include "app/windowregistry.h"
#include "common/passwords.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/returns/FrmPurRetPhrm.h"
#include "entries/returns/prgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "services/batches/batches.h"
#include "services/itemdocs/writer.h"
#include "support/modal_closer.h"
#include "support/print_standin.h"

#include <QComboBox>
#include <QLabel>

namespace vv::test {

using entries::returns::FrmPurRetPhrm;
namespace pr = entries::returns::pr;

class PurchaseReturnTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        entries::returns::registerPurchaseReturnBatchPicker();
        ctx().gCnMst->execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SIDE GODOWN')");
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        setOptions(1, 2);
        ReturnPrintStandIn::runs().clear();
        app::WindowRegistry::instance().add("RptPhrmBill", [](QWidget* p) { return new ReturnPrintStandIn(p); });
    }
    void TearDown() override
    {
        delete window.data();
        app::WindowRegistry::instance().remove("RptPhrmBill");
        entries::setBatchPicker(97, nullptr);
        entries::setBatchPicker(97, nullptr, entries::PickerLayout::GodownPerLine);
        SalesBatchTest::TearDown();
    }

    // Entry-form options: position 4 the tax position, 6 the tax base.
    static void setOptions(int taxPos, int taxBase)
    {
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QChar('0' + taxPos);
        ext1[5] = QChar('0' + taxBase);
        db::Connection& set = *ctx().gCnSet;
        set.execute("DELETE FROM FormDef WHERE upper(FormName) = 'FRMPURRETPHRM'");
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (903, 1, 1, "
                    "'FrmPurRetPhrm', ?)",
                    {ext1});
    }

    FrmPurRetPhrm& openReturn(const QString& name = QStringLiteral("FrmPurRetPhrm"))
    {
        QWidget* made = app::WindowRegistry::instance().create(name, nullptr);
        window = qobject_cast<FrmPurRetPhrm*>(made);
        EXPECT_TRUE(window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    static void activate(QWidget& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::qWait(1);
    }
    static void typeIn(QWidget* box, const QString& text)
    {
        if (auto* c = qobject_cast<QComboBox*>(box))
            ui::setDropDownOnFocus(c, false);
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000)) << box->objectName().toStdString();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(box))
            c->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        (void)QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000);
        QTest::qWait(1);
        if (auto* c = qobject_cast<QComboBox*>(box))
            ui::setDropDownOnFocus(c, true);
    }
    // A cell typed: the cursor on it, the first key opening its editor, the rest, Enter.
    static void typeCell(FrmPurRetPhrm& w, int row, int col, const QString& text)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClicks(w.FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClicks(w.FG->txtGrid, text.mid(1));
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    }
    static void chooseUnit(FrmPurRetPhrm& w, int row, const QString& typed)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, pr::colUnit);
        QTest::keyClicks(w.FG, typed.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboUnit1->isVisible(); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The return's picker: the listed batch numbers, then row `row` taken by
    // OK (or Cancel when `row` is -1).
    template <class Picker = entries::common::frmPhrmQtyNew>
    static void pickReturnBatch(int row, QStringList* listed = nullptr)
    {
        onModal<Picker>([row, listed](entries::common::frmPhrmQtyNew& p) {
            if (listed)
                for (int i = 0; i < p.lvwClrQty->rowCount(); ++i)
                    *listed << p.lvwClrQty->text(i, 0) + "|" + p.lvwClrQty->text(i, 2) + "|" + p.lvwClrQty->text(i, 3);
            if (row < 0) {
                QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
                return;
            }
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
            // A refused batch keeps the picker open: the clerk cancels it.
            if (p.isVisible())
                QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
        });
    }
    static QStringList cells(const FrmPurRetPhrm& w, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << w.FG->textMatrix(row, c);
        return out;
    }
    // A new return PR/no of 1 June for Ramesh Stores, as a clerk starts one.
    void startReturn(FrmPurRetPhrm& w, int no)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, "PR");
        ASSERT_EQ(w.TxtDocNo->text(), QString::number(no));
        scripted().expect("Do you want to add new Purchase Return?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        scripted().verify();
        w.DTPDate->setValue(QDate(2024, 6, 1));
        w.DTPDueDate->setValue(QDate(2024, 6, 1));
        typeIn(w.TxtParty, "R1");
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
    }
    static bool saveReturn(FrmPurRetPhrm& w)
    {
        ModalCloser billwise;
        activate(w);
        // F6 where the clerk's cursor stands.
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at && w.isAncestorOf(at) ? at : w.FG, Qt::Key_F6);
        return w.blnSaved;
    }
    // Batch balance in first units in a godown at the year's end.
    static double balance(long batchId, int godown = 1)
    {
        const QDate end = ctx().gFinYrTo;
        return BalQty(&year(), 1, 1, 1, batchId, end, godown, 1, 0, "CL")
               + BalQty(&year(), 2, 1, 1, batchId, end, godown, 1, 0, "CL")
               - BalQty(&year(), 3, 1, 1, batchId, end, godown, 1, 0, "CL");
    }

    QPointer<FrmPurRetPhrm> window;
};

} // namespace vv::test
