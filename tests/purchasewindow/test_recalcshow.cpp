// A purchase recalculated by the maintenance utility shows on the purchase
// window with the total its voucher holds.

#include "purchasewindow_fixture.h"
#include "services/maintenance/recalc.h"

namespace vv::test {
namespace {

TEST_F(PurchaseWindowTest, ARecalculatedPurchaseShowsTheTotalItsVoucherHolds)
{
    // Stored with a wrong total, as a bill saved under a since-mended rule.
    storeDocument(92, 4, QString(), QDate(2024, 6, 1), [](itemdocs::ItemDoc& d) {
        d.lines[0].Disc1Rate = 10;
        d.netAmount = 99;
    });
    ctx().gCnSet->execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES ((SELECT max(FormDefId) "
                          "+ 1 FROM FormDef), 1, 1, 'frmSalBilNew', '0101100001')");
    {
        const auto c = maintenance::RecalcClass::Purchase;
        maintenance::MaintenanceRun run;
        ASSERT_EQ(maintenance::recalcClass(maintenance::recalcKinds(c), 0, maintenance::loadRecalcSetup(), run), 1);
    }
    // 10 x 5.00 less 10 %.
    EXPECT_EQ(rows("SELECT printf('%.2f', DocAmt) FROM File1"), QStringList({"45.00"}));
    FrmPurPhrmI* w = open(92);
    w->TxtDocNo->setText("4");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    EXPECT_EQ(w->docState(), entries::ItemDocWindow::DocState::Shown);
    EXPECT_EQ(label(*w, "LblRndNet"), "45.00");
}

} // namespace
} // namespace vv::test
