#pragma once
// The account-wise sales bills on the sales bill's company (see the sales
// fixtures): two sales accounts ("S1" local, "S2" export) and an expense
// account, a general rate for the loose tabs, batch B1 of the batched caps
// (10 boxes), the bills' batch picker registered as at program start, the
// edit/delete password "pw" and a print stand-in; helpers that type as a
// clerk does.

#include "salesbatch/salesbatch_fixture.h"

#include "app/windowregistry.h"
#include "common/passwords.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/productnamelist.h"
#include "entries/sales/FrmSalPhrmAct.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "support/modal_closer.h"
#include "support/print_standin.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::test {

namespace aw = entries::sales::acctwise;
using entries::sales::FrmSalPhrmAct;
using entries::sales::frmPhrmQty;

class AcctWiseTest : public SalesBatchTest {
protected:
    static constexpr qint64 LocalSales = 60, ExportSales = 61, Freight = 62;

    void SetUp() override
    {
        SalesBatchTest::SetUp();
        entries::sales::registerAcctWiseBatchPicker();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                  "(6, 1, 'Sales', 'SALE'), (60, 1, 'Export Sales', 'SALE'), (70, 1, 'Expenses', 'EXPN')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(60, 1, 'LOCAL SALES', 6, 'S1'), (61, 1, 'EXPORT SALES', 60, 'S2'), (62, 1, 'FREIGHT', 70, 'E1')");
        m.execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, ActId, PrdId, UnitId, RateType, RateDate, SalRate, PurRate) "
                  "VALUES (1, 1, 0, 501, 1, '1', '2024-04-01', 10, 8)");
        batch("B1", "2026-06-30", 10);
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        ReturnPrintStandIn::runs().clear();
        app::WindowRegistry::instance().add("RptPhrmBill", [](QWidget* p) { return new ReturnPrintStandIn(p); });
    }
    void TearDown() override
    {
        for (const QPointer<FrmSalPhrmAct>& w : bills)
            delete w.data();
        app::WindowRegistry::instance().remove("RptPhrmBill");
        entries::setBatchPicker(118, nullptr);
        entries::setBatchPicker(120, nullptr);
        SalesBatchTest::TearDown();
    }

    // A bill window opened by its name, as a caller shows it.
    FrmSalPhrmAct& openBill(const QString& name)
    {
        QWidget* made = app::WindowRegistry::instance().sharedOrCreate(name, nullptr);
        auto* w = qobject_cast<FrmSalPhrmAct*>(made);
        EXPECT_TRUE(w);
        bills.push_back(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *w;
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
    static void typeCell(FrmSalPhrmAct& w, int row, int col, const QString& text)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClicks(w.FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClicks(w.FG->txtGrid, text.mid(1));
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    }
    // The bill's picker: the listed batches ("number|quantity"), then row
    // `row` taken by OK (Cancel when -1).
    static void pickBatch(int row, QStringList* listed = nullptr)
    {
        onModal<frmPhrmQty>([row, listed](frmPhrmQty& p) {
            if (listed)
                for (int i = 0; i < p.lvwClrQty->rowCount(); ++i)
                    *listed << p.lvwClrQty->text(i, 0) + "|" + p.lvwClrQty->text(i, 2);
            if (row < 0) {
                QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
                return;
            }
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        });
    }
    static QStringList cells(const FrmSalPhrmAct& w, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << w.FG->textMatrix(row, c);
        return out;
    }
    // A new bill A/no of 1 June for Ramesh Stores, as a clerk starts one.
    void startBill(FrmSalPhrmAct& w, int no, const QString& prefix = "A")
    {
        activate(w);
        typeIn(w.TxtDocPrefix, prefix);
        ASSERT_EQ(w.TxtDocNo->text(), QString::number(no));
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        scripted().verify();
        w.DTPDate->setValue(QDate(2024, 6, 1));
        w.DTPDueDate->setValue(QDate(2024, 6, 1));
        typeIn(w.TxtParty, "R1");
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
        typeIn(w.CboGdn, "main godown");
        ASSERT_EQ(ItemDocWindow::tagId(w.CboGdn), 1);
    }
    static bool saveBill(FrmSalPhrmAct& w)
    {
        ModalCloser billwise;
        activate(w);
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at && w.isAncestorOf(at) ? at : w.FG, Qt::Key_F6);
        return w.blnSaved;
    }
    // The stored bill of that prefix and number shown by typing it.
    static void showNumber(FrmSalPhrmAct& w, const QString& prefix, int no)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, prefix);
        w.TxtDocNo->setText(QString::number(no));
        w.TxtDocNo->setFocus();
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    }
    static QStringList rowsOf(const QString& sql) { return dumpRows(year(), sql); }

    std::vector<QPointer<FrmSalPhrmAct>> bills;
};

} // namespace vv::test
