// The counter's work file: customers of the day and their numbers, the day's
// purge, the customer list, staging a line once and again, what waiting
// customers hold of a batch, and a failed staging leaving nothing written.

#include "counter/counter_fixture.h"

#include "platform/db/transaction.h"
#include "services/units/units.h"

namespace vv::test {
namespace {

using namespace entries::counter;

// Follows a customer through the work file: addCustomer opens a SalCnt row, SaveCntItem puts
// SalCntDet rows under it, and MarkBilled closes it. Whether the customer is still open decides
// the rest: if lines can be added, if its number may be given again, and if its lines hold stock
// of a batch. The fixture adds nothing to CounterTest and only gives these tests their own name.
class CounterStageTest : public CounterTest {};

TEST_F(CounterStageTest, NumbersOfTheDayAndThePurgeOfOtherDays)
{
    // Yesterday's customer with a staged item, billed or not, goes with the first customer of today.
    const auto old = addCustomer("Old", day.addDays(-1));
    // Gives the purge a line to remove as well; the counts below show that the lines go together
    // with their customer.
    SaveCntItem(work(), item(old.salCntId, Loose, Strip, 1, 0, 10));

    const auto c1 = addCustomer("Asha", day);
    const auto c2 = addCustomer("Bala", day);
    const auto c3 = addCustomer("Chitra", day);
    EXPECT_EQ(workRows("Select count(*) from SalCnt where DocDate < '2024-06-01'"), QStringList{"0"});
    EXPECT_EQ(workRows("Select count(*) from SalCntDet"), QStringList{"0"});
    EXPECT_EQ(c1.srNo, 1);
    EXPECT_EQ(c3.srNo, 3);

    // Billing the second of three customers leaves a gap between the open numbers 1 and 3.
    ASSERT_TRUE(MarkBilled(work(), false, c2.salCntId, 25));
    EXPECT_FALSE(MarkBilled(work(), false, c2.salCntId, 25)) << "billed once only";
    const auto c4 = addCustomer("Dev", day);
    EXPECT_EQ(c4.srNo, 2) << "the billed customer's number is given again";
    // Unlike srNo, dayNo is not reused: billed customers count too, so the fourth of the day gets
    // 4.
    EXPECT_EQ(c4.dayNo, 4);
    // The refused second mark has not been added; otherwise this would be 50.
    EXPECT_EQ(DayBilledTotal(work(), day), 25);
    EXPECT_EQ(DayBilledTotal(work(), day.addDays(1)), 0);
    ASSERT_TRUE(FindOpenCustomer(work(), day, 2));
    // Number 2 now belongs to two customers of the day, and the search must pass over the billed
    // one.
    EXPECT_EQ(FindOpenCustomer(work(), day, 2)->salCntId, c4.salCntId);
    EXPECT_FALSE(FindOpenCustomer(work(), day, 5));
}

TEST_F(CounterStageTest, CustomerListSumsTheStagedItems)
{
    const auto a = addCustomer("Asha", day);
    const auto b = addCustomer("Bala", day);
    // 2 x 10.00 - 1.00 + 0.95 tax on top, and 1 x 112.00 with its 12.00 contained (code 6).
    CntStagedItem x = item(a.salCntId, Loose, Strip, 2, 0, 10);
    x.discVal = 1;
    x.taxType = "1";
    x.taxVal = 0.95;
    SaveCntItem(work(), x);
    CntStagedItem y = item(a.salCntId, Loose, Strip, 1, 0, 112);
    y.taxType = "6";
    y.taxVal = 12;
    SaveCntItem(work(), y);

    const std::vector<CntCustomer> list = FillCustList(work(), day);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].listNo, 1);
    EXPECT_EQ(list[0].srNo, 1);
    EXPECT_EQ(list[0].patName, "Asha");
    // 20 - 1 + 0.95 = 19.95, plus 112. Adding the contained 12 as well would give 143.95.
    EXPECT_DOUBLE_EQ(list[0].amount, 131.95);
    EXPECT_EQ(list[1].salCntId, b.salCntId);
    EXPECT_DOUBLE_EQ(list[1].amount, 0) << "a customer without items shows 0.00";
}

TEST_F(CounterStageTest, StagingAgainUpdatesInPlace)
{
    const auto a = addCustomer("Asha", day);
    // Takes number 1, so that the line under test is the second and a lost or renewed number would
    // show.
    SaveCntItem(work(), item(a.salCntId, Loose, Strip, 1, 0, 10));
    // Free 2 on 10 strips of the first unit.
    CntStagedItem s = item(a.salCntId, Loose, Strip, 10, 2, 10);
    const CntStageIds first = SaveCntItem(work(), s);
    EXPECT_EQ(first.srNo, 2);
    // The id is what makes the next save an update of that row; without it a third line would be
    // added.
    s.salCntDetId = first.salCntDetId;
    s.rate = 11;
    const CntStageIds again = SaveCntItem(work(), s);
    EXPECT_EQ(again.salCntDetId, first.salCntDetId);
    EXPECT_EQ(again.srNo, 2);
    // Qty1 is the free quantity and BasQty the sum, 10 + 2 = 12. Only the rate has changed, from
    // 10 to 11.
    EXPECT_EQ(workRows("Select SrNo, Qty, Qty1, BasQty, Rate, BarCode, Qty2 from SalCntDet order by SalCntDetId"),
              (QStringList{"1|1|0|1|10||0", "2|10|2|12|11||0"}));

    DelCntItem(work(), first.salCntDetId);
    // An id of 0 matches no row, and the remaining line stays.
    DelCntItem(work(), 0);
    EXPECT_EQ(workRows("Select SrNo from SalCntDet"), QStringList{"1"});
}

TEST_F(CounterStageTest, StagedFromLineTakesTheFirstUnit)
{
    CounterLine l;
    l.set(colSalCntId, "4");
    l.set(colPrdId, QString::number(Tabs));
    l.set(colUnitId, QString::number(Strip));
    l.set(colQty, "2");
    l.set(colFreeQty, "1.00");
    l.set(colRate, "25.00");
    l.set(colTaxCode, "6");
    const services::units::UnitConverter units(mst(), 1, long(Tabs));
    const CntStagedItem s = StagedFromLine(l, &units);
    // (2 + 1 free) x 10 tablets = 30, and 25.00 a strip / 10 = 2.5 a tablet.
    EXPECT_DOUBLE_EQ(s.basQty, 30);
    EXPECT_DOUBLE_EQ(s.basRate, 2.5);
    EXPECT_EQ(s.taxType, "6");
}

TEST_F(CounterStageTest, WhatWaitingCustomersHoldOfABatch)
{
    // Batch T1 holds 100 tablets; the table's cases on a batch of 10 are the same
    // figures: the other customer holds 40, the line being edited 30.
    const auto a = addCustomer("Asha", day);
    const auto b = addCustomer("Bala", day);
    const auto c = addCustomer("Chitra", day);
    SaveCntItem(work(), item(a.salCntId, Tabs, Tablet, 40, 0, 2.5, T1));
    const CntStageIds edited = SaveCntItem(work(), item(b.salCntId, Tabs, Tablet, 30, 0, 2.5, T1));
    // A billed customer's items hold nothing.
    SaveCntItem(work(), item(c.salCntId, Tabs, Tablet, 5, 0, 2.5, T1));
    // Has to come after the staging, because a billed customer takes no more lines. Only the mark
    // is set and no bill is saved, so the batch balance is still 100.
    ASSERT_TRUE(MarkBilled(work(), false, c.salCntId, 12.5));

    // The line being edited is left out, or it would compete with itself for stock: 40 remain. An
    // id of 0 leaves out nothing: 40 + 30 = 70.
    EXPECT_DOUBLE_EQ(HeldByOpenCustomers(work(), {T1}, edited.salCntDetId)[T1], 40);
    EXPECT_DOUBLE_EQ(HeldByOpenCustomers(work(), {T1}, 0)[T1], 70);

    CntLoadArgs args;
    args.day = day;
    args.companyId = 1;
    args.yearId = 1;
    args.asOf = QDate(2025, 3, 31);
    const std::vector<CounterLine> lines = LoadCntItems(work(), year(), mst(), args);
    ASSERT_EQ(lines.size(), 2u);
    // Each line sees the balance less the other customer's hold.
    EXPECT_EQ(lines[0].cell[colAvlQty], "70.00");
    // Asha sees 100 - 30 = 70 and Bala 100 - 40 = 60. If the billed customer's 5 still counted,
    // these would be 65 and 55.
    EXPECT_EQ(lines[1].cell[colAvlQty], "60.00");
    EXPECT_EQ(lines[0].cell[colCustNo], "1");
    EXPECT_EQ(lines[1].cell[colCustNo], "2");
    EXPECT_EQ(lines[0].cell[colPrdCode], "TT10");
    EXPECT_EQ(lines[0].cell[colPrdName], "Tabs Ten");
    EXPECT_EQ(lines[0].cell[colUnit], "Tab");
    EXPECT_EQ(lines[0].cell[colBasRate], "2.50") << "the batch's MRP per tablet";
    EXPECT_EQ(lines[0].cell[colTotAmt], "100.00");

    // Narrows the load to one customer; with the field left alone, the call above returned the
    // lines of both open customers of the day.
    args.salCntId = b.salCntId;
    const std::vector<CounterLine> one = LoadCntItems(work(), year(), mst(), args);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].cell[colSr], "1");
    EXPECT_EQ(one[0].cell[colSalCntDetId], QString::number(edited.salCntDetId));
}

TEST_F(CounterStageTest, NoLineForACustomerAnotherWorkstationBilledOrPurged)
{
    const auto a = addCustomer("Asha", day);
    const auto other = folder->open(QFileInfo(ctx().gWorkDbPath).fileName());
    ASSERT_TRUE(MarkBilled(*other, false, a.salCntId, 10));
    // The state is checked in the file at the time of staging, so a mark made through another
    // connection counts at once.
    EXPECT_THROW(SaveCntItem(work(), item(a.salCntId, Loose, Strip, 1, 0, 10)), services::ServiceError);
    // Now the customer's row is missing altogether; a line saved here would belong to nobody.
    other->execute("DELETE FROM SalCnt");
    EXPECT_THROW(SaveCntItem(work(), item(a.salCntId, Loose, Strip, 1, 0, 10)), services::ServiceError);
    EXPECT_EQ(workRows("Select count(*) from SalCntDet"), QStringList{"0"});
}

TEST_F(CounterStageTest, AFailedStagingWritesNothing)
{
    const auto a = addCustomer("Asha", day);
    // The trigger is on UPDATE although the line is new: staging inserts the row and then updates
    // it. The failure falls between the two steps, where a half-written line would remain without
    // the rollback.
    work().execute("CREATE TRIGGER fail BEFORE UPDATE ON SalCntDet BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    EXPECT_THROW(SaveCntItem(work(), item(a.salCntId, Loose, Strip, 1, 0, 10)), std::exception);
    EXPECT_EQ(workRows("Select count(*) from SalCntDet"), QStringList{"0"}) << "the new row went with the rollback";
    // An open transaction left behind would get in the way of later work on this shared
    // connection.
    EXPECT_FALSE(work().inTransaction());
    work().execute("DROP TRIGGER fail");
}

} // namespace
} // namespace vv::test
