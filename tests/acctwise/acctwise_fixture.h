#pragma once
// The account-wise sales bills on the sales bill's company (see the sales
// fixtures): two sales accounts ("S1" local, "S2" export) and an expense
// account, a general rate for the loose tabs, batch B1 of the batched caps
// (10 boxes), the bills' batch picker registered as at program start, the
// edit/delete password "pw" and a print stand-in; helpers that type as a
// clerk does.

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/productnamelist.h"
#include "entries/sales/FrmSalPhrmAct.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::test {

namespace aw = entries::sales::acctwise;
using entries::sales::FrmSalPhrmAct;
using entries::sales::frmPhrmQty;

class AcctWiseTest : public ItemDocWindowTest<SalesBatchTest, FrmSalPhrmAct> {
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
        setEditPassword();
        standInPrint("RptPhrmBill");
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
    // The bill's picker: the listed batches ("number|quantity"), then row
    // `row` taken by OK (Cancel when -1).
    static void pickBatch(int row, QStringList* listed = nullptr) { pickListed<frmPhrmQty>(row, listed, {0, 2}); }
    // A new bill A/no of 1 June for Ramesh Stores from the main godown, as a clerk starts one.
    void startBill(FrmSalPhrmAct& w, int no, const QString& prefix = "A")
    {
        ASSERT_NO_FATAL_FAILURE(startNew(w, prefix, "Do you want to add new Sales bill?", QDate(2024, 6, 1), no));
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
        typeIn(w.CboGdn, "main godown");
        ASSERT_EQ(ItemDocWindow::tagId(w.CboGdn), 1);
    }
    static bool saveBill(FrmSalPhrmAct& w) { return saveAtCursor(w); }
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
