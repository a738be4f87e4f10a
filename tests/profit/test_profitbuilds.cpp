// The product-wise profit builds: the exact rows of both methods from a later
// start and from the year's first day, the opening rate's sources, each cost
// basis with its fall-back (and the second discount of a purchase bill), the
// kinds that give no rows, a kind without direction, an empty tick, and the
// run's safety: a failing write leaves the previous run whole, another
// workstation's run is never touched.

#include "profit_fixture.h"

#include "platform/db/connection.h"

using namespace vv;
using namespace vv::reports;
using vv::test::ProfitRow;

namespace {

class ProfitBuildTest : public vv::test::ProfitFixture {
protected:
    qint64 all(const ProfitRequest& r, qint64 previous = 0)
    {
        return FillPrftAll(year(), mst(), work(), kinds(), r, previous).runId;
    }
    qint64 sale(const ProfitRequest& r, qint64 previous = 0)
    {
        return FillPrftSale(year(), mst(), work(), kinds(), r, previous).runId;
    }
    static int rowsOf(qint64 run)
    {
        return work().query("SELECT count(*) FROM PrdPrft WHERE PrdPrftId = ?", {run}).field(0, 0).toInt();
    }
};

const QString P = "PARACIP 500", G = "GENERAL", T = "TABLETS";
const QString C = "COFSIL", CO = "COUGH", S = "SYRUPS";
const QString B = "BOUGHT ONLY";
const QString apex = "Apex Traders", bright = "Bright Chemist", os = "Opening Stock";

TEST_F(ProfitBuildTest, AllTransactionsFromALaterStart)
{
    // q0 = 20 opening + 10 bought on 1 April + 4 brought forward on 20 April;
    // r0 = the last purchase up to the start (6.00). Returns, the challan, the
    // GRN, the transfer and kind 147 give no rows and leave the balance.
    expectRows(all(request()),
               {{P, G, T, "2024-04-02", "", "OPST", os, 34, 34, 0, 0, 6, -204, -1, 99, 1, "Strip"},
                {P, G, T, "2024-04-05", "A 12", "PURC", apex, 34, 54, 20, 0, 7, -140, 2, 92, 2, "Strip"},
                {P, G, T, "2024-04-09", "B 7", "SALE", bright, 34, 29, 0, 25, 8, 200, 4, 93, 1, "Strip"},
                {P, G, T, "2024-04-22", "B 8", "SALE", bright, 34, 19, 0, 10, 10, 100, 10, 93, 2, "Strip"},
                {C, CO, S, "2024-04-02", "", "OPST", os, 6, 6, 0, 0, 11, -66, -1, 99, 3, "Bottle"},
                {C, CO, S, "2024-04-15", "B 9", "SALE", bright, 6, 2, 0, 4, 12, 48, 11, 93, 3, "Bottle"},
                // no opening: no OPST row; "Idle" has no row at all
                {B, G, T, "2024-04-06", "A 13", "PURC", apex, 0, 5, 5, 0, 3, -15, 3, 92, 1, "Strip"}});
}

TEST_F(ProfitBuildTest, OpeningRateBySource)
{
    struct Case {
        const char* what;
        QDate from;
        bool dropFirstPurchaseBill;
        double q0, r0;
        std::vector<ProfitRow> firstRows;  // Paracip's first rows
    } const cases[] = {
        {"the year's first day takes the opening stock's rate; its purchase is a row", d(4, 1), false, 24, 5,
         {{P, G, T, "2024-04-01", "", "OPST", os, 24, 24, 0, 0, 5, -120, -1, 99, 1, "Strip"},
          {P, G, T, "2024-04-01", "A 11", "PURC", apex, 24, 34, 10, 0, 6, -60, 1, 92, 1, "Strip"}}},
        {"a purchase on the start date is the opening rate and a row", d(4, 5), false, 34, 7,
         {{P, G, T, "2024-04-05", "", "OPST", os, 34, 34, 0, 0, 7, -238, -1, 99, 1, "Strip"},
          {P, G, T, "2024-04-05", "A 12", "PURC", apex, 34, 54, 20, 0, 7, -140, 2, 92, 2, "Strip"}}},
        {"no purchase bill up to a later start: the opening stock's rate", d(4, 2), true, 34, 5,
         {{P, G, T, "2024-04-02", "", "OPST", os, 34, 34, 0, 0, 5, -170, -1, 99, 1, "Strip"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dropFirstPurchaseBill)
            year().execute("DELETE FROM SPDet WHERE SpId = 1");
        const qint64 run = all(request(c.from));
        const db::Recordset rs = work().query("SELECT TempId FROM PrdPrft WHERE PrdPrftId = ? AND PrdId = 100 "
                                              "ORDER BY TempId LIMIT ?",
                                              {run, qint64(c.firstRows.size())});
        ASSERT_EQ(rs.size(), c.firstRows.size());
        // Only the first rows of the product: the others are as in the test above.
        work().execute("DELETE FROM PrdPrft WHERE PrdPrftId = ? AND (PrdId <> 100 OR TempId > ?)",
                       {run, rs.rows().back()[0]});
        expectRows(run, c.firstRows);
    }
}

TEST_F(ProfitBuildTest, ProfitAsPerSalesByEachBasis)
{
    // A general purchase rate of 65.00 a box from 3 April; a later one of
    // 90.00 lies after the end date.
    mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, UnitId, PurRate, SalRate) "
                  "VALUES (1, ?, 100, '1', ?, 2, 65, 80), (2, ?, 100, '1', ?, 2, 90, 99)",
                  {company(), d(4, 3), company(), d(5, 5)});
    struct Case {
        CostBasis basis;
        double paracipCost;
    } const cases[] = {
        {CostBasis::LastPurchase, 7},  // A 12: 70.00 a box
        {CostBasis::MasterPurchase, 6.5},
        // A 12 net: (140 - 4 - 6) less 10 %, plus 5 % = 123.50 for 2 boxes;
        // its Disc2Val (30.00, the retail rate) is no discount.
        {CostBasis::RevisedPurchase, 6.175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.basis));
        ProfitRequest r = request();
        r.basis = c.basis;
        const double k = c.paracipCost;
        // Cofsil has no purchase and no master rate: its opening-stock rate.
        // "Bought Only" was bought, never sold: no row.
        expectRows(sale(r), {{P, G, T, "2024-04-09", "B 7", "SALE", bright, 34, 9, 25, 25, 8, k, 4, 93, 1, "Strip"},
                             {P, G, T, "2024-04-22", "B 8", "SALE", bright, 34, -1, 10, 10, 10, k, 10, 93, 2, "Strip"},
                             {C, CO, S, "2024-04-15", "B 9", "SALE", bright, 6, 2, 4, 4, 12, 11, 11, 93, 3, "Bottle"}});
    }
}

TEST_F(ProfitBuildTest, RevisedRateOfALastLineWithoutQuantityFallsBackOnTheOpeningStock)
{
    entry(92, d(4, 25), 501, "A", 14, 100, 0, 1, 6, 0, 6);
    ProfitRequest r = request();
    r.basis = CostBasis::RevisedPurchase;
    const qint64 run = sale(r);
    EXPECT_EQ(work().query("SELECT DISTINCT Profit FROM PrdPrft WHERE PrdPrftId = ? AND PrdId = 100", {run})
                  .field(0, 0)
                  .toDouble(),
              5.0);
}

TEST_F(ProfitBuildTest, ASaleOfAKindWithoutDirectionIsARowWithNothingInIt)
{
    services::stock::KindLists k = kinds();
    std::erase(k.out, 93);
    const qint64 run = FillPrftAll(year(), mst(), work(), k, request(), 0).runId;
    const db::Recordset rs = work().query("SELECT ClStk, RctQty, IsuQty, Rate, Profit FROM PrdPrft WHERE "
                                          "PrdPrftId = ? AND DocNo = 'B 7'",
                                          {run});
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs.field(0, 0).toDouble(), 54.0);  // the balance stays
    for (int c : {1, 2, 4})
        EXPECT_EQ(rs.field(0, c).toDouble(), 0.0) << c;
    EXPECT_EQ(rs.field(0, 3).toDouble(), 8.0);
}

TEST_F(ProfitBuildTest, NothingTickedMovesToANewEmptyRunAndDropsThePrevious)
{
    const qint64 first = all(request());
    ASSERT_EQ(rowsOf(first), 7);
    ProfitRequest r = request();
    r.subGroups.clear();
    const qint64 second = sale(r, first);
    EXPECT_GT(second, 0);
    EXPECT_EQ(work().query("SELECT count(*) FROM PrdPrft").field(0, 0).toInt(), 0);
}

TEST_F(ProfitBuildTest, AFailingWriteLeavesThePreviousRunWhole)
{
    const qint64 first = all(request());
    // The last product's row of the next run cannot be written.
    work().execute("CREATE TRIGGER fail_last BEFORE INSERT ON PrdPrft WHEN NEW.PrdId = 300 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_ANY_THROW(all(request(), first));
    EXPECT_EQ(rowsOf(first), 7);
    EXPECT_EQ(work().query("SELECT count(*) FROM PrdPrft").field(0, 0).toInt(), 7);
    work().execute("DROP TRIGGER fail_last");
    const qint64 next = all(request(), first);
    EXPECT_EQ(rowsOf(next), 7);
    EXPECT_EQ(work().query("SELECT count(*) FROM PrdPrft").field(0, 0).toInt(), 7);  // the first run replaced
}

TEST_F(ProfitBuildTest, AnotherWorkstationsRunIsNeverTouched)
{
    // The other workstation opens the same work file and builds its own run.
    db::Connection other(ctx().gWorkDbPath);
    const qint64 theirs = FillPrftSale(year(), mst(), other, kinds(), request(), 0).runId;
    const qint64 mine = all(request());
    EXPECT_NE(mine, theirs);
    const qint64 again = all(request(), mine);
    EXPECT_NE(again, theirs);
    EXPECT_EQ(rowsOf(theirs), 3);
    EXPECT_EQ(rowsOf(again), 7);
    EXPECT_EQ(work().query("SELECT count(*) FROM PrdPrft").field(0, 0).toInt(), 10);  // nothing of mine left over
}

} // namespace
