/*
 * Checks which rows the year file holds after a bill-wise document is deleted or its amount is cut
 * below what is adjusted. Open items are rows of AgA1; an adjustment in AgA2 names the item it is
 * against and the document that made it. The tests seed both tables with item() and adj(), run the
 * change through FrmBilAdjDoc or the billwise service, and compare what is left. Taking an
 * adjustment off raises the outstanding amount of its item, and what a settling document gets back
 * becomes an item of that document.
 */
#include "billwise_fixture.h"

#include "entries/billwise/FrmBilAdjDoc.h"
#include "platform/db/transaction.h"
#include "services/billwise/reallocate.h"

using namespace vv;
using vv::test::dumpRows;
using entries::FrmBilAdjDoc;

namespace {

const QDate Apr10(2024, 4, 10), May10(2024, 5, 10), May20(2024, 5, 20);

class BillRemovalTest : public vv::test::BillwiseTest {};

TEST_F(BillRemovalTest, DeletingAnInvoiceGivesTheReceiptItsAmountBackUnderItsOwnIdentity)
{
    item(1, 93, "SI", 5, Apr10, "1", 1000);
    adj(1, 1, 67, "RC", 3, May10, "2", 400, 400, Party, 55);  // the receipt has no item left
    item(2, 67, "RC", 8, Apr10, "2", 250);                     // an item the invoice settled
    adj(2, 2, 93, "SI", 5, Apr10, "1", 1000, 250);
    FrmBilAdjDoc w;
    // The prefix goes in as " si" while the rows hold SI, so the match has to ignore blanks and
    // case. This call writes the removal itself; no save follows it.
    w.PopGrid(nullptr, nullptr, 1, 1, Party, "1", 1, 93, " si", 5, {}, {}, "2", 0, 0, "3");
    // RC 3 comes back as a new item of 400 with the dates and File1Id 55 of its adjustment. RC 8
    // keeps its row of 250 and is merely freed.
    EXPECT_EQ(dumpRows(year(), "SELECT DocId, DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActEffect, DocAmt "
                               "FROM AgA1 ORDER BY AgA1Id"),
              QStringList({"67|RC|8|2024-04-10|2024-05-10|0|100|2|250", "67|RC|3|2024-05-10|2024-05-25|55|100|2|400"}));
    EXPECT_TRUE(adjustments().isEmpty());
}

TEST_F(BillRemovalTest, DeletingAReceiptOpensTheItemsItSettledAndGrowsAnExistingItem)
{
    item(1, 93, "SI", 1, Apr10, "1", 500);
    item(2, 93, "SI", 2, Apr10, "1", 300);
    item(3, 67, "RC", 4, May10, "2", 100);  // the receipt's own item
    // The receipt's 900 is 500 and 300 adjusted here plus the 100 left in its own item; all three
    // rows must go with it.
    adj(1, 1, 67, "RC", 4, May10, "2", 900, 500);
    adj(2, 2, 67, "RC", 4, May10, "2", 900, 300);
    item(4, 71, "CN", 1, May10, "2", 50);
    adj(3, 4, 93, "SI", 9, May20, "1", 80, 30);  // another document settled the credit note
    billwise::removeDocument(year(), doc(67, "RC", 4, "2", 900));
    // Outstanding rises to the full amount because the adjustments are gone; the stored item
    // amounts do not change.
    EXPECT_DOUBLE_EQ(outstanding(1), 500);
    EXPECT_DOUBLE_EQ(outstanding(2), 300);
    EXPECT_EQ(items(), QStringList({"93|SI|1|1|500.00", "93|SI|2|1|300.00", "71|CN|1|2|50.00"}));
    EXPECT_EQ(adjustments(), QStringList{"4|93|SI|9|1|30.00"});
}

// An invoice of 1000.00 against which receipts adjusted 300.00 and then
// 400.00; the invoice itself settled a credit note for 100.00.
class ShrinkTest : public BillRemovalTest {
protected:
    // The receipts adjusted 700 together, so a cut below 700 must take something back. File1Id 66
    // marks the second receipt, so an item given back can be traced to it.
    void SetUp() override
    {
        BillRemovalTest::SetUp();
        item(1, 93, "SI", 5, Apr10, "1", 1000);
        adj(1, 1, 67, "RC", 1, May10, "2", 300, 300);
        adj(2, 1, 67, "RC", 2, May20, "2", 400, 400, Party, 66);
        item(2, 71, "CN", 1, Apr10, "2", 100);
        adj(3, 2, 93, "SI", 5, Apr10, "1", 1000, 100);
    }
    void shrinkTo(double amount)
    {
        FrmBilAdjDoc w;
        w.PopGrid(doc(93, "SI", 5, "1", amount), 2);
        // One of the two checks must find the amount too low, or the save below would not be a
        // shrink at all.
        EXPECT_TRUE(billwise::tooLowByAdjustedBy(w.allocation()) || billwise::tooLowByUnadjusted(w.allocation()));
        w.SaveNegative();
    }
};

TEST_F(ShrinkTest, CutsTheLaterAdjustmentAndGivesThePartBack)
{
    // The first receipt keeps its 300, which leaves 200 of the 500 for the second. That one is cut
    // from 400 to 200, and the other 200 returns as an item of RC 2.
    shrinkTo(500);
    EXPECT_EQ(adjustments(), QStringList({"1|67|RC|1|2|300.00", "1|67|RC|2|2|200.00"}));
    EXPECT_EQ(dumpRows(year(), "SELECT DocId, DocPref, DocNo, DocDate, DueDate, File1Id, ActEffect, DocAmt FROM AgA1 "
                               "ORDER BY AgA1Id"),
              QStringList({"93|SI|5|2024-04-10|2024-05-10|0|1|500", "71|CN|1|2024-04-10|2024-05-10|0|2|100",
                           "67|RC|2|2024-05-20|2024-06-04|66|2|200"}));
    // The invoice's own adjustment of the credit note is dropped too, so the note is fully open
    // again.
    EXPECT_DOUBLE_EQ(outstanding(2), 100);
}

TEST_F(ShrinkTest, AnAdjustmentEqualToWhatRemainsStaysWhole)
{
    item(3, 67, "RC", 2, May20, "2", 50);  // the second receipt's own item
    // 700 less 300 leaves 400, exactly the second adjustment, so nothing is given back and the
    // receipt's item stays at 50.
    shrinkTo(700);
    EXPECT_EQ(adjustments(), QStringList({"1|67|RC|1|2|300.00", "1|67|RC|2|2|400.00"}));
    EXPECT_EQ(items(), QStringList({"93|SI|5|1|700.00", "71|CN|1|2|100.00", "67|RC|2|2|50.00"}));
}

TEST_F(ShrinkTest, ToZeroEverythingGoesBackAndTheItemStays)
{
    shrinkTo(0);
    EXPECT_TRUE(adjustments().isEmpty());
    // Neither receipt had an item, so each gets a new one for its whole adjustment.
    EXPECT_EQ(items(), QStringList({"93|SI|5|1|0.00", "71|CN|1|2|100.00", "67|RC|1|2|300.00", "67|RC|2|2|400.00"}));
}

// A shrink sweeps every adjustment of 0 from the year file, whichever
// account or item it is against; an amount of Null or above 0 stays.
TEST_F(ShrinkTest, EveryZeroAdjustmentOfTheYearGoes)
{
    item(9, 93, "SI", 1, Apr10, "1", 50, Other);
    adj(9, 9, 67, "RC", 1, Apr10, "2", 0, 0, Other);
    adj(10, 9, 67, "RC", 2, Apr10, "2", 20, 20, Other);
    adj(11, 9, 67, "RC", 3, Apr10, "2", 5, 5, Other);
    year().execute("UPDATE AgA2 SET AdjAmt = NULL WHERE AgA2Id = 11");
    adj(12, 1, 67, "RC", 4, Apr10, "2", 0, 0);  // a zero row against the shrunk item itself
    for (const auto walk : {billwise::Reallocation::Walk::OneByOne, billwise::Reallocation::Walk::InMemory}) {
        SCOPED_TRACE(int(walk));
        // Not committed, so the writes roll back at the end of each turn and the next walk, then
        // shrinkTo, start from the same rows.
        db::Transaction tx(year());
        billwise::Reallocation r(year(), mst(), {doc(93, "SI", 5, "1", 500)}, walk);
        ASSERT_EQ(r.walk(), walk);
        r.document(doc(93, "SI", 5, "1", 500));
        r.write();
        // The 0.00 shown for RC 3 is the Null amount of row 11; the real zeros, rows 9 and 12, are
        // gone.
        EXPECT_EQ(adjustments(Other), QStringList({"9|67|RC|2|2|20.00", "9|67|RC|3|2|0.00"}));
        EXPECT_EQ(adjustments(), QStringList({"1|67|RC|1|2|300.00", "1|67|RC|2|2|200.00"}));
    }
    shrinkTo(500);
    EXPECT_EQ(adjustments(Other), QStringList({"9|67|RC|2|2|20.00", "9|67|RC|3|2|0.00"}));
    EXPECT_EQ(adjustments(), QStringList({"1|67|RC|1|2|300.00", "1|67|RC|2|2|200.00"}));
}

TEST_F(ShrinkTest, AFailureInsideTheCallersTransactionUndoesOnlyTheBillWiseWrites)
{
    // Row 3 is the invoice's adjustment of the credit note, which this shrink has to delete, so
    // the save fails there. ABORT undoes the statement but leaves the transaction open.
    year().execute("CREATE TRIGGER refuse BEFORE DELETE ON AgA2 WHEN OLD.AgA2Id = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db::Transaction callers(year());
    year().execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, 1, 1, 10, 5)");
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 500), 2);
    EXPECT_THROW(w.SaveNegative(), db::Error);
    // The failed save must restore its own rows without ending the transaction it was called in,
    // so that the OpBal row written earlier can still be committed.
    ASSERT_TRUE(year().inTransaction());
    EXPECT_EQ(adjustments(), QStringList({"1|67|RC|1|2|300.00", "1|67|RC|2|2|400.00", "2|93|SI|5|1|100.00"}));
    EXPECT_EQ(items().size(), 2);
    callers.commit();
    EXPECT_EQ(dumpRows(year(), "SELECT count(*) FROM OpBal"), QStringList{"1"});
}

} // namespace
