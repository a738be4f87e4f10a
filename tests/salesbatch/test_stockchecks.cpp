// The batch stock checks of the save on the window: the year-end question
// with its stock-log row, the bill-date refusal, the checks in line order
// with the other line checks, a lowered quantity on an edited bill, and
// "Don't Update Stock".

#include "salesbatch_fixture.h"

#include "common/passwords.h"

namespace vv::test {
namespace {

class StockChecksTest : public SalesBatchTest {
protected:
    // A bill of one batch line: 10 boxes of B5 (10 in stock when picked).
    FrmSalesPhrmI* billOfTen(long& b)
    {
        b = batch("B5", "2025-12-31", 10);
        FrmSalesPhrmI* w = newBill();
        pickRow(0);
        typeCell(*w, 1, colPrdCode, "BC");
        backFromPicker(*w);
        typeCell(*w, 1, colQty, "10");
        EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "250.00");
        return w;
    }
    static QString question(const QString& balance, const QString& qty)
    {
        return "Issuing quantity is more than balance quantity\rProduct Name : BATCHED CAPS\rBalance quantity : "
               + balance + "\rIssuing quantity : " + qty + "\rDo you want to continue";
    }
    static QStringList logRows()
    {
        return dumpRows(*ctx().gCnStkLog, "SELECT LogText, LogDocPref, LogDocNo, LogParty, LogBalQty, LogIssQty "
                                          "FROM StkLog ORDER BY StkLogId");
    }
    static int saleRows() { return year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(); }
};

TEST_F(StockChecksTest, ShortOnTheBillDateAsksLogsAndRefuses)
{
    long b = 0;
    FrmSalesPhrmI* w = billOfTen(b);
    movement(b, 93, QDate(2024, 5, 15), 2);  // another bill took 2 meanwhile: 8 on the date and at year end
    scripted().expect(question("8", "10"), ui::vbYes, "Message");
    scripted().expect("Product Quantity on Date 01-Jun-2024 is more than balance quantity. Batch No: B5 Product: "
                      "BATCHED CAPS Balance Qty: 8 Invoice Qty: 10",
                      ui::vbOK, "Message");
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(logRows(), QStringList{"SALES|S|1|Ramesh Stores|10|10"});
    EXPECT_EQ(saleRows(), 1);  // only the other bill
    EXPECT_EQ(w->FG->row(), 1);
}

TEST_F(StockChecksTest, ShortOnlyAtYearEndAsksAndYesSaves)
{
    long b = 0;
    FrmSalesPhrmI* w = billOfTen(b);
    movement(b, 93, QDate(2024, 7, 10), 5);  // a later bill: 10 on the date, 5 at year end
    // No refuses without a log row, the cursor on the line.
    scripted().expect(question("5", "10"), ui::vbNo, "Message");
    EXPECT_FALSE(save(*w));
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(w->FG->row(), 1);
    scripted().expect(question("5", "10"), ui::vbYes, "Message");
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(logRows(), QStringList({"SALES|S|1|Ramesh Stores|10|10"}));
    EXPECT_EQ(saleRows(), 2);
}

TEST_F(StockChecksTest, DontUpdateStockChecksNothing)
{
    long b = 0;
    FrmSalesPhrmI* w = billOfTen(b);
    movement(b, 93, QDate(2024, 5, 15), 9);
    w->ChkUpStk->setChecked(true);
    ASSERT_TRUE(save(*w));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(StockChecksTest, EditedBillLoweringItsQuantityIsNotAsked)
{
    long b = 0;
    FrmSalesPhrmI* w = billOfTen(b);
    ASSERT_TRUE(save(*w));
    ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->showStored(year().query("Select SPId from SP where DocId = 93 and DocNo = 1").field(0, 0).toInt()));
    movement(b, 93, QDate(2024, 7, 10), 3);  // meanwhile the year comes to end 1 short of 8
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    backFromPicker(*w);
    typeCell(*w, 1, colQty, "8");
    ASSERT_TRUE(save(*w));
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(dumpRows(year(), "Select BasQty from PrdEntDet where DocId = 93 and BasQty <> 3"), QStringList{"8"});
}

TEST_F(StockChecksTest, BillMovedLaterIsCheckedOnItsNewDate)
{
    long b = 0;
    FrmSalesPhrmI* w = billOfTen(b);
    ASSERT_TRUE(save(*w));
    movement(b, 93, QDate(2024, 6, 20), 5);  // sold meanwhile from the same batch: 5 left on 1 July
    ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    ASSERT_TRUE(w->showStored(year().query("Select SPId from SP where DocId = 93 and DocNo = 1").field(0, 0).toInt()));
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    w->DTPDate->setValue(QDate(2024, 7, 1));
    w->DTPDueDate->setValue(QDate(2024, 7, 1));
    scripted().expect("Product Quantity is more than balance quantity. Product: BATCHED CAPS Balance Qty: 5 Invoice "
                      "Qty: 10",
                      ui::vbOK, "Message");
    EXPECT_FALSE(save(*w));
    // The same date passes: the bill's own issue counts back.
    w->DTPDate->setValue(QDate(2024, 6, 1));
    w->DTPDueDate->setValue(QDate(2024, 6, 1));
    ASSERT_TRUE(save(*w));
    EXPECT_TRUE(logRows().isEmpty());
}

} // namespace
} // namespace vv::test
