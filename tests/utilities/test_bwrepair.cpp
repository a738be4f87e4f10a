// The bill-wise repair: adjustments and open items brought back in line with
// their documents, vouchers and opening balances; the voucher-line checks;
// the removal of trade items dated outside the open year.

#include "common/context.h"
#include "support/program_folder.h"
#include "utilities/bwrepair.h"

#include <gtest/gtest.h>

using namespace vv;
using vv::test::dumpRows;

namespace {

struct Line {
    int party;
    double amt;
};

class BwRepairTest : public vv::test::OpenCompanyTest {
protected:
    db::Connection& year() const { return *ctx().gCnYear; }
    utilities::BwScope scope() const
    {
        return {ctx().gNewId, ctx().gYearId, 1, QDate(2024, 4, 1), QDate(2025, 3, 31)};
    }

    void item(int id, int kind, const char* pref, int no, int party, double amt, const char* date = "2024-05-05",
              const char* ext = "", int file1Id = 0) const
    {
        year().execute("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                       "File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                       "values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 4, ?, '1', ?, '', ?)",
                       {id, ctx().gNewId, ctx().gYearId, kind, pref, no, date, date, file1Id, party, amt, ext});
    }
    void adj(int id, int itemId, int kind, const char* pref, int no, int party, double docAmt, double adjAmt,
             int file1Id = 0) const
    {
        year().execute("Insert into AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                       "DueDate, File1Id, ActId, GrpId, ActEffect, DocAmt, AdjAmt, AgA2Ext) "
                       "values (?, ?, ?, ?, 1, ?, ?, ?, '2024-06-01', '2024-06-01', ?, ?, 4, '2', ?, ?, 'X')",
                       {id, itemId, ctx().gNewId, ctx().gYearId, kind, pref, no, file1Id, party, docAmt, adjAmt});
    }
    void doc(int spId, int kind, const char* pref, int no, int party) const
    {
        year().execute("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, Act1Id, DocDate, DueDays) "
                       "values (?, ?, ?, ?, ?, ?, ?, '2024-05-05', '10')",
                       {spId, ctx().gNewId, ctx().gYearId, kind, pref, no, party});
    }
    void voucher(int file1Id, const char* kind, const char* pref, int no, int headerParty,
                 const std::vector<Line>& lines, double total = 0) const
    {
        year().execute("Insert into File1 (File1Id, NewId, OldId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, DocAmt) "
                       "values (?, ?, ?, ?, ?, ?, '2024-06-01', ?, '1', ?)",
                       {file1Id, ctx().gNewId, ctx().gYearId, kind, pref, no, headerParty, total});
        for (const Line& l : lines)
            year().execute("Insert into File2 (File1Id, GrpId, ActId, ActEffect, Amt) values (?, 4, ?, '2', ?)",
                           {file1Id, l.party, l.amt});
    }
    QStringList items() const
    {
        return dumpRows(year(), "Select DocId, DocPref, DocNo, ActId, DocAmt from AgA1 order by DocId, DocNo, ActId");
    }
    QStringList adjustments() const
    {
        return dumpRows(year(), "Select AgA2Id, AgA1Id, AdjAmt from AgA2 order by AgA2Id");
    }
};

TEST_F(BwRepairTest, TwelveStepsRepairEachCaseAndASecondRunChangesNothing)
{
    // A receipt's item adjusted by a sales invoice that was deleted.
    voucher(60, "67", "", 1, 1, {{9, 1000}});
    item(1, 67, "", 1, 9, 1000, "2024-05-05", "", 60);
    adj(1, 1, 93, "A", 5, 9, 300, 300);
    // An invoice whose party changed from 9 to 10: its old adjustment goes,
    // its old item is released back to the receipt that had adjusted it.
    doc(6, 93, "A", 6, 10);
    voucher(61, "67", "", 2, 1, {{9, 200}});
    item(2, 93, "A", 6, 9, 500);
    adj(2, 2, 67, "", 2, 9, 200, 200, 61);
    adj(3, 1, 93, "A", 6, 9, 50, 50);
    // A receipt of 1000 that adjusted 600 and still holds an item of 500.
    doc(8, 93, "A", 8, 9);
    voucher(62, "67", "", 3, 1, {{9, 1000}});
    item(3, 93, "A", 8, 9, 600);
    adj(4, 3, 67, "", 3, 9, 1000, 600, 62);
    item(4, 67, "", 3, 9, 500, "2024-05-05", "", 62);
    // A bill of party 9 adjusted by the receipt of party 11 and one of its own.
    doc(9, 93, "A", 9, 9);
    voucher(63, "67", "", 4, 1, {{11, 300}});
    voucher(64, "67", "", 5, 1, {{9, 200}});
    item(5, 93, "A", 9, 9, 800);
    adj(5, 5, 67, "", 4, 11, 300, 300, 63);
    adj(6, 5, 67, "", 5, 9, 200, 200, 64);
    // A credit note of two parties, each with its own adjustment.
    doc(10, 93, "A", 10, 9), doc(11, 93, "A", 11, 10);
    voucher(65, "71", "", 6, 1, {{9, 500}, {10, 300}});
    item(6, 93, "A", 10, 9, 900), item(7, 93, "A", 11, 10, 900);
    adj(7, 6, 71, "", 6, 9, 500, 200, 65);
    adj(8, 7, 71, "", 6, 10, 300, 100, 65);
    // Opening items of an account without an opening balance.
    voucher(66, "67", "", 7, 1, {{12, 100}});
    item(8, -1, "", 0, 12, 400, "2024-04-01", "ABCDEFGHIJ");
    adj(9, 8, 67, "", 7, 12, 100, 100, 66);
    doc(12, 93, "A", 12, 12);
    item(9, 93, "A", 12, 12, 700);
    adj(10, 9, -1, "", 0, 12, 450, 50);

    std::vector<QString> labels;
    utilities::BwProgress p;
    p.label = [&](const QString& t) { labels.push_back(t); };
    const QStringList failures = utilities::checkBillWise(year(), scope(), p);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels.front(), "Checking step 1 of 12...");
    EXPECT_EQ(labels.back(), "Checking step 12 of 12...");

    // Left: the receipt-of-1000's 600, each credit-note party's adjustment.
    EXPECT_EQ(adjustments(), QStringList({"4|3|600", "7|6|200", "8|7|100"}));
    EXPECT_EQ(items(), QStringList({
                           "67||1|9|1000",  // open again in full
                           "67||2|9|200",   // given back from the released old-party item
                           "67||3|9|400",   // 1000 less the 600 it adjusted
                           "67||4|11|300",  // given back from the other party's bill
                           "67||5|9|200",
                           "67||7|12|100",  // given back from the released opening item
                           "71||6|9|300",   // each party's remainder on its own item
                           "71||6|10|200",
                           "93|A|8|9|600",
                           "93|A|9|9|800",  // stays, fully open again
                           "93|A|10|9|900",
                           "93|A|11|10|900",
                           "93|A|12|12|700",
                       }));
    // A released item's own eight places lead the new item's extension.
    EXPECT_EQ(dumpRows(year(), "Select AgA1Ext from AgA1 where DocId = 67 and DocNo = 7"), QStringList({"ABCDEFGHX"}));

    const QStringList before = items() + adjustments();
    EXPECT_TRUE(utilities::checkBillWise(year(), scope()).isEmpty());
    EXPECT_EQ(items() + adjustments(), before);
}

TEST_F(BwRepairTest, APartyOnlyOnTheVoucherHeaderKeepsJournalsAndNotesButNotReceipts)
{
    voucher(80, "69", "", 1, 9, {{2, 100}});  // journal: party on the header only
    voucher(81, "67", "", 2, 9, {{2, 100}});  // receipt: likewise
    voucher(82, "70", "", 3, 9, {{2, 100}});  // debit note
    item(1, 69, "", 1, 9, 100, "2024-05-05", "", 80);
    item(2, 67, "", 2, 9, 100, "2024-05-05", "", 81);
    doc(5, 93, "A", 5, 9);
    item(3, 93, "A", 5, 9, 500);
    adj(1, 3, 70, "", 3, 9, 100, 100, 82);
    item(4, 93, "Z", 99, 9, 300);  // no such document at all: not step 2's
    // A payment item of the other direction than its voucher's header.
    voucher(83, "68", "", 4, 9, {{9, 100}});
    item(5, 68, "", 4, 9, 100, "2024-05-05", "", 83);
    year().execute("Update AgA1 set ActEffect = '2' where AgA1Id = 5");
    EXPECT_TRUE(utilities::checkBillWise(year(), scope()).isEmpty());
    EXPECT_EQ(items(), QStringList({"69||1|9|100", "93|A|5|9|500", "93|Z|99|9|300"}))
        << items().join('\n').toStdString();
    EXPECT_EQ(adjustments(), QStringList({"1|3|100"}));
}

TEST_F(BwRepairTest, VoucherLinesOfSalesReturnsGetTheirAdjustmentsRight)
{
    doc(1, 90, "R", 1, 9), doc(2, 90, "R", 2, 9), doc(3, 90, "R", 3, 9), doc(4, 90, "R", 3, 10);
    doc(20, 93, "A", 20, 9);
    item(20, 93, "A", 20, 9, 5000);
    // 700 with 300, 500 and 200: the 300 stays, the 500 and the 200 after it go.
    voucher(70, "90", "R", 1, 1, {{9, 700}}, 700);
    adj(1, 20, 90, "R", 1, 9, 700, 300), adj(2, 20, 90, "R", 1, 9, 700, 500), adj(3, 20, 90, "R", 1, 9, 700, 200);
    // 1000 with an open item of 100 and adjustments of 500.
    voucher(71, "90", "R", 2, 1, {{9, 1000}}, 1000);
    item(21, 90, "R", 2, 9, 100);
    adj(4, 20, 90, "R", 2, 9, 1000, 500);
    // Two parties without any row: each line's own amount, so the voucher's
    // total is not put whole on each party.
    voucher(72, "90", "R", 3, 1, {{9, 1000}, {10, 500}}, 1500);
    year().execute("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (1, 20, 3, 1, 72)");

    EXPECT_TRUE(utilities::checkBillWise(year(), scope()).isEmpty());
    EXPECT_EQ(adjustments(), QStringList({"1|20|300", "4|20|500"}));
    EXPECT_EQ(items(), QStringList({"90|R|1|9|400", "90|R|2|9|500", "90|R|3|9|1000", "90|R|3|10|500",
                                    "93|A|20|9|5000"}));
    // A new line item takes its due date from the linked document, File1Id 0.
    EXPECT_EQ(dumpRows(year(), "Select substr(DueDate, 1, 10), File1Id from AgA1 where DocNo = 3 order by ActId"),
              QStringList({"2024-05-15|0", "2024-05-15|0"}));
    EXPECT_EQ(dumpRows(year(), "Select substr(DueDate, 1, 10) from AgA1 where DocNo = 1"),
              QStringList({"2024-06-01"}));
}

TEST_F(BwRepairTest, AFailingCheckIsUndoneWholeAndTheChecksAfterItGoOn)
{
    // Step 5 releases two items of kind 0; the give-back of the second fails.
    voucher(60, "67", "", 1, 1, {{9, 300}});
    voucher(61, "67", "", 2, 1, {{9, 100}});
    item(1, 0, "", 1, 9, 500);
    item(2, 0, "", 2, 9, 500);
    adj(1, 1, 67, "", 1, 9, 300, 300, 60);
    adj(2, 2, 67, "", 2, 9, 100, 100, 61);
    // Step 9 still releases an opening item of an account without an opening balance.
    voucher(66, "67", "", 7, 1, {{12, 100}});
    item(8, -1, "", 0, 12, 400, "2024-04-01");
    adj(9, 8, 67, "", 7, 12, 100, 100, 66);
    year().execute("Create Trigger planted Before Insert on AgA1 When NEW.DocNo = 2 "
                   "Begin Select Raise(Abort, 'planted failure'); End");
    const QStringList failures = utilities::checkBillWise(year(), scope());
    ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0].startsWith("(Checking step 5 of 12) planted failure")) << failures[0].toStdString();
    // Both items of kind 0 and their adjustments are as they were.
    EXPECT_EQ(adjustments(), QStringList({"1|1|300", "2|2|100"}));
    EXPECT_EQ(items(), QStringList({"0||1|9|500", "0||2|9|500", "67||7|12|100"}));
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(BwRepairTest, ReleasesOfOneCheckGoBackAsTheyWouldOneByOneInTheOrderOfTheItems)
{
    // Step 5 releases the items of kind 0: 1, 2, 3 and 4, in that order.
    voucher(60, "67", "", 7, 1, {{9, 500}});
    item(1, 0, "", 1, 9, 500), item(2, 0, "", 2, 9, 500), item(3, 0, "", 3, 9, 500), item(4, 0, "", 4, 9, 500);
    item(5, 67, "", 7, 9, 100, "2024-05-05", "", 60);  // the receipt's own item
    // Two adjustments of the receipt against two released items: both add to its one item.
    adj(1, 1, 67, "", 7, 9, 500, 50, 60);
    adj(2, 3, 67, "", 7, 9, 500, 30, 60);
    // Item 2 is document 0/2's own item: at item 1's turn it is still there and takes
    // the 40, then goes itself; at item 4's turn it is gone, so the 25 make a new item.
    adj(3, 1, 0, "", 2, 9, 100, 40);
    adj(4, 4, 0, "", 2, 9, 100, 25);
    // A receipt without an own item gets one at item 3's turn, before item 4's.
    voucher(61, "67", "", 9, 1, {{9, 15}});
    adj(5, 3, 67, "", 9, 9, 15, 15, 61);

    EXPECT_TRUE(utilities::checkBillWise(year(), scope()).isEmpty());
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(dumpRows(year(), "Select AgA1Id, DocId, DocNo, ActId, DocAmt from AgA1 order by AgA1Id"),
              QStringList({"5|67|7|9|180", "6|67|9|9|15", "7|0|2|9|25"}));
}

TEST_F(BwRepairTest, PreviousYearTradeItemsGoAndTheirAdjustmentsGoBack)
{
    item(1, 93, "A", 1, 9, 1000, "2024-03-15");  // last year's bill
    item(2, 93, "A", 2, 9, 1000, "2025-04-02");  // after the year
    item(3, 67, "", 9, 9, 1000, "2024-03-15");   // a receipt: stays
    item(4, -1, "", 0, 9, 1000, "2024-03-31");   // an opening item: stays
    item(5, 93, "A", 5, 9, 1000, "2024-04-01");  // inside the year
    adj(1, 1, 67, "", 3, 9, 300, 300);
    const utilities::LastYearResult r = utilities::removeLastYearItems(year(), scope());
    EXPECT_EQ(r.removed, 2);
    EXPECT_EQ(r.message(), "Removing of last year bill wise adjustments are removed.");
    EXPECT_EQ(items(), QStringList({"-1||0|9|1000", "67||3|9|300", "67||9|9|1000", "93|A|5|9|1000"}));
    EXPECT_TRUE(adjustments().isEmpty());

    // Each item goes in a transaction of its own: the one that cannot go keeps
    // its adjustment, the one after it is still removed.
    item(60, 93, "A", 6, 9, 100, "2024-01-01");
    item(61, 93, "A", 7, 9, 100, "2025-05-01");
    adj(2, 60, 67, "", 4, 9, 50, 50);
    adj(3, 61, 67, "", 4, 9, 70, 20);
    year().execute("Create Trigger planted Before Delete on AgA1 When OLD.AgA1Id = 60 "
                   "Begin Select Raise(Abort, 'planted failure'); End");
    const utilities::LastYearResult failed = utilities::removeLastYearItems(year(), scope());
    EXPECT_EQ(failed.removed, 1);
    EXPECT_EQ(failed.failed, 1);
    ASSERT_EQ(failed.failures.size(), 1);
    EXPECT_TRUE(failed.failures[0].startsWith("(Updating bill wise adjustement last year) planted failure"))
        << failed.failures[0].toStdString();
    EXPECT_EQ(failed.message(), "Removing of last year bill wise adjustments: 1 items were not removed.");
    EXPECT_EQ(adjustments(), QStringList({"2|60|50"}));
    EXPECT_EQ(dumpRows(year(), "Select AgA1Id, DocId, DocNo, DocAmt from AgA1 where AgA1Id >= 60 order by 1"),
              QStringList({"60|93|6|100", "62|67|4|20"}));
    EXPECT_FALSE(year().inTransaction());
}

} // namespace
