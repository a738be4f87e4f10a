// The batch summary and ledger builds over the fixture of batch_fixture.h,
// their rows worked out by hand.

#include "batch_fixture.h"

#include "services/batches/batches.h"
#include "services/reports/batchreports.h"
#include "support/program_folder.h"

using namespace vv;
using namespace vv::reports;

namespace {

class BatchBuildTest : public vv::test::BatchFixture {
protected:
    BatchStockCriteria stock(const QDate& from) const
    {
        BatchStockCriteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.choice.companyId = company();
        c.from = from;
        c.asOn = d(4, 30);
        c.yearStart = d(4, 1);
        c.godownName = "All Godowns";
        return c;
    }
    BatchLedgerCriteria ledger() const
    {
        BatchLedgerCriteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.locationId = 1;
        c.choice.companyId = company();
        c.from = d(4, 10);
        c.to = d(4, 30);
        c.yearStart = d(4, 1);
        return c;
    }
    QStringList summary() const
    {
        return test::dumpRows(year(), "SELECT TempId, PrdEntId, Opening, Received, Issued, BalQty, GdnName, "
                                      "round(PurRate, 6), round(SalRate, 6) FROM TempTbl ORDER BY TempId");
    }
    QStringList ledgerRows() const
    {
        return test::dumpRows(year(), "SELECT TempLedgId, PrdEntId, DocDate, DocNo, DocId, Particular, ReIs, BalQty, "
                                      "DocType FROM TempTblLedg ORDER BY TempLedgId");
    }
};

TEST_F(BatchBuildTest, BatchChoiceByProductNumberAndExpiry)
{
    struct Case {
        long product;
        QString number;
        QDate expiry;
        std::vector<long> expected;
    };
    const std::vector<Case> cases{
        {0, "", QDate(), {b1, b2, b3, b4}},
        {0, "AB12", QDate(), {b1, b2, b4}},
        {0, "AB12", QDate(2025, 6, 30), {b1, b4}},
        {100, "", QDate(), {b1, b2}},
        {100, "AB12", QDate(), {b1, b2}},
        {100, "AB12", QDate(2025, 7, 31), {b2}},
        // Another case with blanks around it finds the same batches.
        {0, "  ab12 ", QDate(), {b1, b2, b4}},
        // An expiry without a number chooses by product alone.
        {100, "", QDate(2025, 7, 31), {b1, b2}},
        // A quote is an ordinary character of the number.
        {0, "AB12' OR '1'='1", QDate(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " " + std::to_string(c.product));
        EXPECT_EQ(chooseBatches(year(), {company(), c.product, c.number, c.expiry}), c.expected);
    }
}

TEST_F(BatchBuildTest, SummaryFromTheYearsFirstDayAndFromLater)
{
    // From the first day: the opening rows alone stand before it.
    FillBatchStock(year(), mst(), stock(d(4, 1)));
    EXPECT_EQ(summary(), QStringList({
                             "1|1|20|55|20|55|All Godowns|605|715",  // 55 at 11.00 bought 30/04, 13.00 sold 25/04
                             "2|3|8|1|3|6|All Godowns|0|24",         // never bought
                         }));

    // From 10/04: the purchase of 09/04 is opening, the ones of 10/04 and
    // 30/04 received, the one of 01/05 nowhere; the rows of the last run go.
    FillBatchStock(year(), mst(), stock(d(4, 10)));
    EXPECT_EQ(summary(), QStringList({
                             "1|1|30|45|20|55|All Godowns|605|715",
                             "2|3|8|1|3|6|All Godowns|0|24",
                         }));
}

TEST_F(BatchBuildTest, SummaryWithZeroStockOneGodownAndAnotherUnit)
{
    BatchStockCriteria c = stock(d(4, 10));
    c.zeroStock = true;
    FillBatchStock(year(), mst(), c);
    EXPECT_EQ(summary(), QStringList({
                             "1|1|30|45|20|55|All Godowns|605|715",
                             "2|2|5|0|5|0|All Godowns|0|0",
                             "3|3|8|1|3|6|All Godowns|0|24",
                             "4|4|0|0|0|0|All Godowns|0|0",
                         }));

    // Back alone: the purchase of 10/04 and the transfer in; the rates of every godown.
    c = stock(d(4, 10));
    c.godownId = 2;
    c.godownName = "Back";
    FillBatchStock(year(), mst(), c);
    EXPECT_EQ(summary(), QStringList({"1|1|0|35|0|35|Back|385|455"}));

    // Boxes: 5.5 boxes left are worth what 55 strips are; product 200 has no
    // second unit and stays in strips.
    c = stock(d(4, 10));
    c.unitChoice = 1;
    FillBatchStock(year(), mst(), c);
    EXPECT_EQ(summary(), QStringList({
                             "1|1|3|4.5|2|5.5|All Godowns|605|715",
                             "2|3|8|1|3|6|All Godowns|0|24",
                         }));

    // One number of one product.
    c = stock(d(4, 10));
    c.choice.productId = 100;
    c.choice.batchNo = " ab12";
    c.choice.expiry = QDate(2025, 6, 30);
    FillBatchStock(year(), mst(), c);
    EXPECT_EQ(summary(), QStringList({"1|1|30|45|20|55|All Godowns|605|715"}));
}

TEST_F(BatchBuildTest, LedgerOpensAtTheBalanceBeforeThePeriodAndRunsToTheClosing)
{
    FillBatchLedger(year(), mst(), ledger());
    EXPECT_EQ(ledgerRows(), QStringList({
                                "1|1|2024-04-01||99|Opening Stock|0|30|OPST",
                                "2|1|2024-04-10|A2|92|Apex Traders|30|60|PURC",
                                "3|1|2024-04-20|B5|93|Bright Chemist|-15|45|SALE",
                                "4|1|2024-04-22|T1|191|Transfer out Main|-5|40|TROut",
                                "5|1|2024-04-22|T1|192|Transfer in Back|5|45|TRIn",
                                "6|1|2024-04-30|A3|92|Apex Traders|10|55|PURC",
                                "7|2|2024-04-01||99|Opening Stock|0|5|OPST",
                                "8|2|2024-04-12|B4|93|Bright Chemist|-5|0|SALE",
                                "9|3|2024-04-01||99|Opening Stock|0|8|OPST",
                                "10|3|2024-04-15|B7|93|Bright Chemist|-3|5|SALE",
                                "11|3|2024-04-16|R1|96|Bright Chemist|1|6|SLRT",
                            }));
    // The last line of every batch is its closing balance at the to date.
    for (long b : {b1, b2, b3})
        EXPECT_DOUBLE_EQ(BalQty(&year(), 1, company(), yearId(), b, d(4, 30), 0, 1, 0, "CL")
                             + BalQty(&year(), 2, company(), yearId(), b, d(4, 30), 0, 1, 0, "CL")
                             - BalQty(&year(), 3, company(), yearId(), b, d(4, 30), 0, 1, 0, "CL"),
                         year().query("SELECT BalQty FROM TempTblLedg WHERE PrdEntId = ? ORDER BY TempLedgId DESC",
                                      {b}).field(0, 0).toDouble());

    // A batch with nothing to show comes with zero stock alone; a second run
    // replaces the first.
    BatchLedgerCriteria c = ledger();
    c.zeroStock = true;
    c.choice.productId = 200;
    c.choice.batchNo = "ab12";
    FillBatchLedger(year(), mst(), c);
    EXPECT_EQ(ledgerRows(), QStringList({"1|4|2024-04-01||99|Opening Stock|0|0|OPST"}));
    c.zeroStock = false;
    FillBatchLedger(year(), mst(), c);
    EXPECT_TRUE(ledgerRows().isEmpty());
}

// The ledger and the summary each empty their table in a transaction of
// their own first, so a build that fails part way leaves no row of either.
TEST_F(BatchBuildTest, ABuildThatFailsPartWayLeavesNeitherLedgerNorSummary)
{
    FillBatchLedger(year(), mst(), ledger());
    const QStringList before = ledgerRows();
    ASSERT_FALSE(before.isEmpty());
    BatchStockCriteria s = stock(d(4, 10));
    FillBatchStock(year(), mst(), s);
    const QStringList summaryBefore = summary();
    // The fifth row written fails, as a full disk would.
    year().execute("CREATE TRIGGER failLedg BEFORE INSERT ON TempTblLedg WHEN NEW.TempLedgId = 5 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    year().execute("CREATE TRIGGER failStk BEFORE INSERT ON TempTbl WHEN NEW.TempId = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    BatchLedgerCriteria c = ledger();
    c.zeroStock = true;
    EXPECT_ANY_THROW(FillBatchLedger(year(), mst(), c));
    EXPECT_TRUE(ledgerRows().isEmpty());
    s.zeroStock = true;
    ASSERT_FALSE(summaryBefore.isEmpty());
    EXPECT_ANY_THROW(FillBatchStock(year(), mst(), s));
    EXPECT_TRUE(summary().isEmpty());
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(BatchBuildTest, OpeningStockWithoutCostCentreGoesToTheFirst)
{
    opening(100, {1, 20, 0, 20, 1, 0});
    opening(100, {1, 20, 0, 20, 1, 3});
    normaliseOpeningCostCentre(year());
    EXPECT_EQ(test::dumpRows(year(), "SELECT CostId FROM OpStk ORDER BY OpStkId"), QStringList({"1", "3"}));
}

} // namespace
