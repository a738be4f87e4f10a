// A bill recalculated by the maintenance utility shows on the sales window
// with the total its voucher holds.

#include "salesinvoice_fixture.h"
#include "services/maintenance/recalc.h"

namespace vv::test {
namespace {

TEST_F(SalesInvoiceTest, ARecalculatedBillShowsTheTotalItsVoucherHolds)
{
    itemdocs::ItemLine first = storedLine(1, Loose, Strip, 5, 10, 10);
    first.Disc1Rate = 10;
    itemdocs::ItemLine second = storedLine(2, Boxed, Strip, 6, 3, 3);
    // Stored with a wrong total, as a bill saved under a since-mended rule.
    const qint64 id = storeBill(7, {first, second}, 98);
    ctx().gCnSet->execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (901, 1, 1, "
                          "'frmSalBilNew', '0101100001')");
    {
        const auto c = maintenance::RecalcClass::Sales;
        maintenance::MaintenanceRun run;
        ASSERT_EQ(maintenance::recalcClass(maintenance::recalcKinds(c), 0, maintenance::loadRecalcSetup(), run), 1);
    }
    // 50.00 less 10 % and 18.00.
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "SELECT printf('%.2f', DocAmt) FROM File1"), QStringList({"63.00"}));
    ctx().gMdlTrnId = id;
    FrmSalesPhrmI* w = open(93);
    EXPECT_EQ(w->docState(), entries::ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w->footer->label("LblRndNet")->text(), "63.00");
}

} // namespace
} // namespace vv::test
