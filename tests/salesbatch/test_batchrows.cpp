// A batch-controlled product on the invoice: one batch taken by OK, a typed
// quantity spread over the batches by expiry with every row complete, the
// split on a middle line, a batch already on the bill, and the batch rows'
// figures under each tax base.

#include "salesbatch_fixture.h"

namespace vv::test {
namespace {

// Tests that go through the picker arm pickRow or pickQty before typing into the product cell. The
// modal dialog runs inside that typing, so only a timer already started can answer it.
class BatchRowsTest : public SalesBatchTest {};

TEST_F(BatchRowsTest, OneBatchTakenByOkThenItsQuantityTyped)
{
    const long b1 = batch("B1", "2025-12-31", 10);
    FrmSalesPhrmI* w = newBill();
    // Takes the first listed batch without typing a quantity, so the line arrives complete but
    // with Qty 0.
    pickRow(0);
    typeCell(*w, 1, colPrdCode, "BC");
    EXPECT_EQ(cells(*w, 1, {colPrdId, colBatchNo, colExpiry, colUnit, colQty, colRate, colBasRate, colBatchBal,
                            colPrdEntId, colMRP, colPurRate}),
              QStringList({"503", "B1", "31-Dec-2025", "Box", "0", "25.00", "25.00", "10", QString::number(b1),
                           "25.00", "18.00"}));
    // The header, the batch line and a fresh entry row.
    EXPECT_EQ(w->FG->rows(), 3);
    backFromPicker(*w);
    typeCell(*w, 1, colQty, "4");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "100.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "100.00");
    ASSERT_TRUE(save(*w));
    // The filter on DocId 93 leaves out the batch's opening stock, which the fixture stores under
    // DocId 99.
    EXPECT_EQ(dumpRows(year(), "Select PrdEntId, BasQty from PrdEntDet where DocId = 93"),
              QStringList{QString::number(b1) + "|4"});
}

TEST_F(BatchRowsTest, QuantitySpreadOverTheBatchesByExpiryGivesCompleteRows)
{
    // Listed by expiry: 10, 10 and 20 boxes; 25 typed.
    const long b3 = batch("B3", "2025-12-31", 20);
    // B3 was inserted first and has the lowest id, yet it expires last. A spread in id order
    // instead of expiry order would fill B3 first and fail the row checks below.
    const long b1 = batch("B1", "2025-01-31", 10);
    const long b2 = batch("B2", "2025-06-30", 10);
    FrmSalesPhrmI* w = newBill();
    pickQty("25");
    typeCell(*w, 1, colPrdCode, "BC");
    ASSERT_EQ(w->FG->rows(), 5);
    const std::initializer_list<int> cols{colSrNo,     colPrdId, colPrdName, colBatchNo, colQty, colBatchBal,
                                          colPrdEntId, colUnitId, colBatchCtrl, colActRate, colTotAmt, colProfit};
    // Profit is quantity times MRP less purchase rate: 10 x (25 - 18) = 70.00.
    EXPECT_EQ(cells(*w, 1, cols), QStringList({"1", "503", "BATCHED CAPS", "B1", "10", "10", QString::number(b1), "2",
                                              "1", "25.00", "250.00", "70.00"}));
    EXPECT_EQ(cells(*w, 2, cols), QStringList({"2", "503", "BATCHED CAPS", "B2", "10", "10", QString::number(b2), "2",
                                              "1", "25.00", "250.00", "70.00"}));
    // B3 takes what the earlier batches leave, 25 - 10 - 10 = 5, for a profit of 5 x 7 = 35.00.
    // Its balance cell still shows the full 20 in stock, not what remains after this bill.
    EXPECT_EQ(cells(*w, 3, cols), QStringList({"3", "503", "BATCHED CAPS", "B3", "5", "20", QString::number(b3), "2",
                                              "1", "25.00", "125.00", "35.00"}));
    EXPECT_EQ(cells(*w, 2, {colPrdCode, colUnit, colRate, colMRP, colPurRate}),
              QStringList({"BC", "Box", "25.00", "25.00", "18.00"}));
    // The entry row below the split is renumbered but holds no product.
    EXPECT_EQ(w->FG->textMatrix(4, colSrNo), "4");
    EXPECT_EQ(w->FG->textMatrix(4, colPrdId), "");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "625.00");
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(dumpRows(year(), "Select SrNo, RgEntNo, Qty, Rate from SPDet order by SrNo"),
              QStringList({"1|B1|10|25", "2|B2|10|25", "3|B3|5|25"}));
    // Sorted by batch id, so B3 comes first here although it is the last line of the bill.
    EXPECT_EQ(dumpRows(year(), "Select PrdEntId, BasQty from PrdEntDet where DocId = 93 order by PrdEntId"),
              QStringList({QString::number(b3) + "|5", QString::number(b1) + "|10", QString::number(b2) + "|10"}));
}

TEST_F(BatchRowsTest, ByNameTheSplitRowsAreCompletedToo)
{
    batch("B1", "2025-01-31", 10);
    batch("B2", "2025-06-30", 10);
    FrmSalesPhrmI* w = newBill();
    // One key in the name cell leads through the product list and then the batch picker, so both
    // answers are set up before it is typed.
    whilePopupShown([](masters::products::FrmPrdSelect& p) { pickInPopup(p, "BATCHED CAPS"); });
    pickQty("12");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colPrdName);
    QTest::keyClicks(w->FG, "b");
    ASSERT_EQ(w->FG->rows(), 4);
    const std::initializer_list<int> cols{colSrNo, colPrdId, colBatchNo, colQty, colUnitId, colTotAmt, colProfit};
    EXPECT_EQ(cells(*w, 1, cols), QStringList({"1", "503", "B1", "10", "2", "250.00", "70.00"}));
    // The second batch gets the remainder, 12 - 10 = 2: 2 x 25 = 50.00 and a profit of 2 x 7 =
    // 14.00.
    EXPECT_EQ(cells(*w, 2, cols), QStringList({"2", "503", "B2", "2", "2", "50.00", "14.00"}));
    EXPECT_EQ(w->footer->label("LblGross")->text(), "300.00");
    backFromPicker(*w);
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(dumpRows(year(), "Select SrNo, RgEntNo, Qty from SPDet order by SrNo"), QStringList({"1|B1|10", "2|B2|2"}));
}

TEST_F(BatchRowsTest, SplitOnAMiddleLineLeavesTheLinesBelowAndABatchOnTheBillTakesTheQuantity)
{
    const long b1 = batch("B1", "2025-01-31", 10);
    batch("B2", "2025-06-30", 10);
    FrmSalesPhrmI* w = newBill();
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "10");
    typeCell(*w, 2, colPrdCode, "BS");
    typeCell(*w, 2, colRate, "30");
    // Kept to prove that the line is unchanged after the split pushes it from row 2 to row 3.
    const QStringList boxed = w->FG->rowCells(2);
    // Line 1 becomes the batch product: 15 over B1 and B2, B2 in a row of its own below.
    pickQty("15");
    typeCell(*w, 1, colPrdCode, "BC");
    ASSERT_EQ(w->FG->rows(), 5);
    EXPECT_EQ(cells(*w, 1, {colSrNo, colBatchNo, colQty, colTotAmt}), QStringList({"1", "B1", "10", "250.00"}));
    EXPECT_EQ(cells(*w, 2, {colSrNo, colBatchNo, colQty, colPrdId, colTotAmt}),
              QStringList({"2", "B2", "5", "503", "125.00"}));
    QStringList moved = w->FG->rowCells(3);
    QStringList expected = boxed;
    // The serial number is the one cell that must change, so it is blanked on both sides and
    // checked on its own below.
    moved[colSrNo] = expected[colSrNo] = "";
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(w->FG->textMatrix(3, colSrNo), "3");
    // 250 + 125 for the two batches plus 30 for the line that moved down.
    EXPECT_EQ(w->footer->label("LblGross")->text(), "405.00");

    // B1 again for 4 on the entry row: line 1 takes 4, no line is added.
    backFromPicker(*w);
    pickQty("4");
    typeCell(*w, 4, colPrdCode, "BC");
    EXPECT_EQ(w->FG->rows(), 5);
    // The new quantity replaces the 10 on the line; it is not added to make 14. The gross becomes
    // 100 + 125 + 30 = 255.
    EXPECT_EQ(cells(*w, 1, {colPrdEntId, colQty, colTotAmt}), QStringList({QString::number(b1), "4", "100.00"}));
    EXPECT_EQ(w->footer->label("LblGross")->text(), "255.00");
}

// The rows of a tax-inclusive product (VATI 12.5 %) at 11.25 a box, with the
// tax in the products, as the product choice leaves the first row and the
// picker the second.
struct TaxBaseCase {
    // With 1 the actual rate keeps the tax inside it, 11.25; with 2 the tax is taken out, 11.25 /
    // 1.125 = 10.00. Tax and total come out the same either way: 12.50 and 112.50 for 10 boxes.
    int taxOnMRP;
    QStringList first;   // ActRate, Amount, TaxVal, TotAmt of the first row (10 boxes)
    QStringList second;  // the same of the second row (4 boxes)
};

TEST_F(BatchRowsTest, BatchRowsFollowTheTaxBaseLikeATypedLine)
{
    const TaxBaseCase cases[] = {
        {1, {"11.25", "112.50", "12.50", "112.50"}, {"11.25", "45.00", "5.00", "45.00"}},
        {2, {"10.00", "100.00", "12.50", "112.50"}, {"10.00", "40.00", "5.00", "45.00"}},
    };
    for (const TaxBaseCase& c : cases) {
        SCOPED_TRACE(c.taxOnMRP);
        setFormOptions(2, c.taxOnMRP);
        // The tax base doubles as the bill number, so the two bills do not share one.
        FrmSalesPhrmI* w = newBill(c.taxOnMRP);
        auto put = [&](int row, std::initializer_list<std::pair<int, const char*>> v) {
            for (const auto& [col, text] : v)
                w->FG->setTextMatrix(row, col, QString::fromLatin1(text));
        };
        w->FG->setRows(4);
        // Only the first row gets the product id, tax type, tax rate and batch flag. The second
        // must receive them from SetBatchWseRwos, which the last check confirms.
        put(1, {{colPrdId, "503"}, {colPrdCode, "BC"}, {colBatchCtrl, "1"}, {colTaxTypeId, "6"}, {colTaxType, "VATI"},
                {colTaxRate, "12.5"}, {colUnitId, "2"}});
        for (int row : {1, 2})
            put(row, {{colPrdName, "BATCHED CAPS"}, {colRate, "11.25"}, {colBasRate, "11.25"}, {colMRP, "11.25"},
                      {colPurRate, "9.00"}, {colBatchBal, "20"}, {colUnit, "Box"}});
        put(1, {{colQty, "10"}, {colBatchNo, "B1"}, {colPrdEntId, "1"}});
        put(2, {{colQty, "4"}, {colBatchNo, "B2"}, {colPrdEntId, "2"}, {colUnitId, "2"}});
        w->FG->setCurrentCell(1, colPrdCode);
        // Called directly on hand-filled rows, so no batch stock or picker dialog is needed.
        w->SetBatchWseRwos({1, 2});
        EXPECT_EQ(cells(*w, 1, {colActRate, colAmount, colTaxVal, colTotAmt}), c.first);
        EXPECT_EQ(cells(*w, 2, {colActRate, colAmount, colTaxVal, colTotAmt}), c.second);
        // Profit for the 4 boxes is 4 x (11.25 - 9.00) = 9.00 under both tax bases.
        EXPECT_EQ(cells(*w, 2, {colPrdId, colTaxTypeId, colTaxRate, colBatchCtrl, colDisc2Val, colProfit}),
                  QStringList({"503", "6", "12.50", "1", "0.00", "9.00"}));
    }
}

} // namespace
} // namespace vv::test
