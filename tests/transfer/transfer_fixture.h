#pragma once
// The transfer on the sales bill's company (see the sales fixtures): a
// second godown and cost centre, two more cost-centre accounts ("K1"
// Kiran Medicals, "S1" Suresh Traders), the purchase window's entry-form
// options the transfer reads (tax per line, tax on the rate), the
// transfer's batch picker registered as at program start and the
// edit/delete password "pw".

#include "salesbatch/salesbatch_fixture.h"

#include "app/windowregistry.h"
#include "common/passwords.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/transfer/FrmGdn191.h"
#include "entries/transfer/trngrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "services/batches/batches.h"

#include <QComboBox>
#include <QLabel>

namespace vv::test {

using entries::transfer::FrmGdn191;
namespace trn = entries::transfer;

class TransferTest : public SalesBatchTest {
protected:
    static constexpr qint64 Kiran = 41;
    static constexpr qint64 Suresh = 42;

    void SetUp() override
    {
        SalesBatchTest::SetUp();
        trn::registerTransferBatchPicker();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SIDE GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'STORE')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(41, 1, 'Kiran Medicals', 100, 'K1'), (42, 1, 'Suresh Traders', 100, 'S1')");
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        setOptions(2, 2);
    }
    void TearDown() override
    {
        delete window.data();
        entries::setBatchPicker(191, nullptr);
        SalesBatchTest::TearDown();
    }

    // The purchase window's options: position 4 the tax position, 6 the tax base.
    static void setOptions(int taxPos, int taxBase)
    {
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QChar('0' + taxPos);
        ext1[5] = QChar('0' + taxBase);
        db::Connection& set = *ctx().gCnSet;
        set.execute("DELETE FROM FormDef WHERE upper(FormName) = 'FRMPURPHRMI'");
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (902, 1, 1, 'FrmPurPhrmI', ?)",
                    {ext1});
    }

    // The window as the menu opens it: made by its registered name, shown and active.
    FrmGdn191& openTransfer()
    {
        QWidget* made = app::WindowRegistry::instance().create(QStringLiteral("FrmGdn191"), nullptr);
        window = qobject_cast<FrmGdn191*>(made);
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
    // Types into a box as a clerk does: the box entered, its text typed over, Enter.
    static void typeIn(QWidget* box, const QString& text)
    {
        // The offscreen platform hands a dropped list the focus as another
        // window's: the lists are typed into with their drop-down off.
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
        QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000);
        QTest::qWait(1);
        if (auto* c = qobject_cast<QComboBox*>(box))
            ui::setDropDownOnFocus(c, true);
    }
    // A cell typed: the cursor on it, the first key opening its editor, the rest, Enter.
    static void typeCell(FrmGdn191& w, int row, int col, const QString& text)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClicks(w.FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClicks(w.FG->txtGrid, text.mid(1));
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    }
    static void chooseUnit(FrmGdn191& w, int row, const QString& typed)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, trn::colUnit);
        QTest::keyClicks(w.FG, typed.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboUnit1->isVisible(); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The transfer's picker: the list row taken by OK, or Cancel.
    static void pickTransferRow(int row)
    {
        onModal<entries::common::frmPhrmQtyNew>([row](entries::common::frmPhrmQtyNew& p) {
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        });
    }
    static void cancelPicker()
    {
        onModal<entries::common::frmPhrmQtyNew>(
            [](entries::common::frmPhrmQtyNew& p) { QTest::mouseClick(p.cmdCancel, Qt::LeftButton); });
    }
    static QStringList cells(const FrmGdn191& w, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << w.FG->textMatrix(row, c);
        return out;
    }
    // A batch of BATCHED CAPS with its opening stock in boxes, in the first
    // godown and cost centre: its batch rows and the product's opening row.
    static long stockBatch(const QString& number, const QString& isoExpiry, double boxes)
    {
        const long id = batch(number, isoExpiry, boxes, 25, 18);
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, "
                       "BasQty, CostId) VALUES ((SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk), 1, 1, 1, 1, 99, "
                       "503, ?, 2, 0, ?, 1)",
                       {boxes, boxes});
        return id;
    }
    // The batch's balance in a godown at the year's end.
    static double balance(long batchId, int godown)
    {
        const QDate end = ctx().gFinYrTo;
        return BalQty(&year(), 1, 1, 1, batchId, end, godown, 1, 0, "CL")
               + BalQty(&year(), 2, 1, 1, batchId, end, godown, 1, 0, "CL")
               - BalQty(&year(), 3, 1, 1, batchId, end, godown, 1, 0, "CL");
    }

    QPointer<FrmGdn191> window;
};

} // namespace vv::test
