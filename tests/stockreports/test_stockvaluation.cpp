// The rate methods over a list of products with each report's fall-backs, the
// valuation rows (every product, in the report unit) against the value the
// valuation sums, and the TempTbl1 run: replaced, rolled back on a failure,
// never shared between two workstations.

#include "services/services_fixture.h"

#include "services/rates/landing.h"
#include "services/reports/stockvaluation.h"
#include "services/valuation/ratemethod.h"
#include "services/valuation/valuation.h"

#include <QSet>

using namespace vv;
using namespace vv::services;
using namespace vv::services::valuation;
using vv::reports::MovingItems;
using vv::reports::MovingItemsRequest;
using vv::reports::PopTemTbl;

namespace {

class StockValuationTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(2, "Box");
    }
    static db::Connection& work() { return *ctx().gCnWork; }
    // Unit 1 (strip) with a box of 10 strips as the second unit.
    static void product(long id, long group = 10)
    {
        addProduct(id, 1, 2);
        addCnv(id, 2, 1, 10.0);
        mst().execute("UPDATE PrdMst SET PrdGrpId = ? WHERE PrdId = ?", {group, id});
    }
    static void openingRow(long p, double qty, double rate, int unit = 1)
    {
        const long id = year().query("SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk").field(0, 0).toInt();
        const double bas = unit == 2 ? qty * 10 : qty;
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, "
                       "BasQty, Rate, BasRate, CostId) VALUES (?, ?, ?, 1, 1, 84, ?, ?, ?, 0, ?, ?, ?, 0)",
                       {id, company(), yearId(), p, qty, unit, bas, rate, unit == 2 ? rate / 10 : rate});
    }
    // A document line that moves stock and carries its rate; returns the header.
    static long moved(int kind, const QDate& date, long p, double qty, double rate)
    {
        stock(kind, date, p, {1, qty, 0, qty});
        const long sp = document(kind, date);
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) VALUES "
                       "((SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet), ?, ?, ?, 1, ?, ?, ?, 1)",
                       {sp, p, qty, rate, qty, rate});
        return sp;
    }
    static RateMethodRequest request(int method, RateFallBack fb)
    {
        RateMethodRequest r;
        r.companyId = company();
        r.yearId = yearId();
        r.date = d(6, 30);
        r.locationId = 1;
        r.method = method;
        r.purchaseKinds = purchaseKinds();
        r.saleKinds = saleKinds();
        r.fallBack = fb;
        return r;
    }
    static reports::StockValuationRequest valuation(int method, int unitChoice = 0, long group = 0)
    {
        reports::StockValuationRequest r;
        r.companyId = company();
        r.yearId = yearId();
        r.yearFrom = ctx().gFinYrFrom;
        r.date = d(6, 30);
        r.locationId = 1;
        r.groupId = group;
        r.unitChoice = unitChoice;
        r.method = method;
        return r;
    }
    static qint64 build(const reports::StockValuationRequest& r, qint64 previous = 0)
    {
        return reports::buildStockValuation(year(), mst(), work(), stock::KindLists::fromContext(), r, previous);
    }
    static QStringList rows(qint64 run)
    {
        return test::dumpRows(work(), QStringLiteral("SELECT PrdGrpId, PrdId, BalQty, Rate, TotQty FROM TempTbl1 "
                                                     "WHERE TempTbl1Id = %1 ORDER BY rowid")
                                          .arg(run));
    }
    // 1 bought at 7 and sold at 12; 2 opening stock at 5 only; 3 only a kind-147
    // line at 9; 4 nothing at all; 5 bought at 8 and sold in a retail bill at 20.
    static void fiveProducts()
    {
        for (long p = 1; p <= 5; ++p)
            product(p);
        moved(92, d(5, 2), 1, 10, 7);
        moved(93, d(5, 3), 1, 4, 12);
        openingRow(2, 6, 5);
        moved(147, d(5, 4), 3, 2, 9);
        moved(92, d(5, 5), 5, 3, 8);
        moved(210, d(5, 6), 5, 1, 20);
    }
};

TEST_F(StockValuationTest, EachMethodAndFallBackChainGivesTheRatesOfTheParts)
{
    fiveProducts();
    const UnitOf all{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    struct Case {
        int method;
        RateFallBack fb;
        std::map<long, double> expected;
    };
    const Case cases[] = {
        {0, RateFallBack::OpeningStockThen147, {{1, 7}, {2, 5}, {3, 9}, {4, 0}, {5, 8}}},
        {0, RateFallBack::OpeningStock, {{1, 7}, {2, 5}, {3, 0}, {4, 0}, {5, 8}}},
        {0, RateFallBack::None, {{1, 7}, {2, 0}, {3, 0}, {4, 0}, {5, 8}}},
        // Retail bills are no sales kind: product 5 has no last sales rate, nor a fall-back.
        {1, RateFallBack::OpeningStockThen147, {{1, 12}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        // Without general rates the purchase master method falls back, the sales one does not.
        {2, RateFallBack::OpeningStockThen147, {{1, 0}, {2, 5}, {3, 9}, {4, 0}, {5, 0}}},
        {3, RateFallBack::OpeningStockThen147, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {4, RateFallBack::OpeningStockThen147, {{1, 7}, {2, 5}, {3, 9}, {4, 0}, {5, 8}}},
        {9, RateFallBack::OpeningStockThen147, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " fall-back " << static_cast<int>(c.fb));
        const auto got = methodRates(year(), mst(), request(c.method, c.fb), all);
        ASSERT_EQ(got.size(), 5u);
        for (const auto& [p, rate] : c.expected)
            EXPECT_DOUBLE_EQ(got.at(p), rate) << "product " << p;
    }
    // The movement report's sales kinds take the retail bill.
    RateMethodRequest movement = request(1, RateFallBack::OpeningStock);
    movement.saleKinds = movementSaleKinds();
    EXPECT_DOUBLE_EQ(methodRates(year(), mst(), movement, all).at(5), 20);
}

TEST_F(StockValuationTest, LastRevisedIsTheLandingRateOrTheNetLineRate)
{
    product(1);
    product(2);
    // Qty 10 at 100, first discount 5 % (50), third discount 2 % (20), header tax 12.5 %.
    const long sp = moved(92, d(5, 2), 1, 10, 100);
    year().execute("UPDATE SPDet SET Disc1Rate = 5, Disc1Val = 50, Disc3Rate = 2, Disc3Val = 20, Disc2Val = 150, "
                   "Disc2Rate = 15 WHERE SpId = ?",
                   {sp});
    year().execute("UPDATE SP SET STaxRate = 12.5 WHERE SPId = ?", {sp});
    // An earlier purchase at another rate: the latest line decides.
    moved(92, d(4, 20), 2, 5, 40);
    moved(92, d(5, 20), 2, 5, 50);

    RateMethodRequest landing = request(4, RateFallBack::None);
    const auto l = methodRates(year(), mst(), landing, {{1, 0}, {2, 0}});
    EXPECT_NEAR(l.at(1), 100 * 0.95 * 0.98 * 1.125, 1e-9);
    EXPECT_DOUBLE_EQ(l.at(2), 50);
    // The set-based landing rate is the one-product routine's.
    const std::vector<int> kinds = purchaseKinds();
    rates::LandingQuery q{company(), yearId(), d(6, 30), 1, {kinds.begin(), kinds.end()}, 0, 1, 0};
    EXPECT_NEAR(l.at(1), rates::landingRate(year(), mst(), q), 1e-9);

    RateMethodRequest net = landing;
    net.revised = RevisedRate::NetLine;
    // (1000 − 50 − 20) × 1.125 / 10; the retail rate in Disc2Val plays no part.
    EXPECT_NEAR(methodRates(year(), mst(), net, {{1, 0}}).at(1), 104.625, 1e-9);
}

TEST_F(StockValuationTest, RowsCoverEveryProductInTheReportUnitAndSumToTheStockValue)
{
    product(1);
    product(2);
    product(3, 20);
    // Product 1: 3 boxes of 10 strips at 100 a box in the opening stock.
    openingRow(1, 3, 100, 2);
    moved(93, d(5, 3), 1, 5, 12);
    // Product 2: bought 4 at 7, sold 6: stock −2 counts in no value.
    moved(92, d(5, 2), 2, 4, 7);
    moved(93, d(5, 4), 2, 6, 9);
    // Product 3 has no stock and no rate.

    const auto byRows = [](int unitChoice, long group) {
        ValuationRequest v;
        v.companyId = company();
        v.yearId = yearId();
        v.yearFrom = ctx().gFinYrFrom;
        v.date = d(6, 30);
        v.locationId = 1;
        v.unitChoice = unitChoice;
        v.subGroupId = group;
        return valuationRows(mst(), year(), stock::KindLists::fromContext(), v, 0);
    };
    const auto strips = byRows(0, 0);
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_EQ(strips[0].productId, 1);
    EXPECT_DOUBLE_EQ(strips[0].qty, 25);
    EXPECT_DOUBLE_EQ(strips[0].rate, 10);  // 100 a box is 10 a strip
    EXPECT_DOUBLE_EQ(strips[1].qty, -2);
    EXPECT_DOUBLE_EQ(strips[1].rate, 7);
    EXPECT_DOUBLE_EQ(strips[2].qty, 0);
    EXPECT_DOUBLE_EQ(strips[2].rate, 0);
    EXPECT_EQ(strips[2].groupId, 20);

    const auto boxes = byRows(1, 0);
    EXPECT_DOUBLE_EQ(boxes[0].qty, 2.5);
    EXPECT_DOUBLE_EQ(boxes[0].rate, 100);
    EXPECT_EQ(byRows(0, 20).size(), 1u);

    double sum = 0;
    for (const auto& r : strips)
        if (r.qty > 0)
            sum += r.qty * r.rate;
    EXPECT_DOUBLE_EQ(GetStkVal(&mst(), &year(), d(6, 30), 1, 0, 0, 1, 0, 0, "CL"), sum);
    EXPECT_DOUBLE_EQ(sum, 250);

    // The run holds the same rows, the group of each product, TotQty 0.
    const qint64 run = build(valuation(0));
    EXPECT_EQ(rows(run), QStringList({"10|1|25|10|0", "10|2|-2|7|0", "20|3|0|0|0"}));
}

// The previous run is deleted in a transaction of its own before the new
// run is written: a build that fails part way leaves neither run.
TEST_F(StockValuationTest, RunIsReplacedDeletedFirstAndNeverSharedBetweenWorkstations)
{
    for (long p = 1; p <= 3; ++p)
        product(p);
    moved(92, d(5, 2), 1, 10, 7);
    const qint64 first = build(valuation(0));
    const qint64 second = build(valuation(1), first);
    // The first run's rows are gone: the table holds the second run alone.
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*), COUNT(DISTINCT TempTbl1Id) FROM TempTbl1"),
              QStringList({"3|1"}));
    EXPECT_EQ(rows(second).size(), 3);

    work().execute("CREATE TRIGGER third BEFORE INSERT ON TempTbl1 WHEN (SELECT COUNT(*) FROM TempTbl1 "
                   "WHERE TempTbl1Id = NEW.TempTbl1Id) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(build(valuation(0), second), std::exception);
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM TempTbl1"), QStringList({"0"}));
    EXPECT_FALSE(work().inTransaction());
    work().execute("DROP TRIGGER third");

    auto other = folder->open("DataWork.mdb");
    const qint64 mine = build(valuation(0), second);
    const qint64 theirs = reports::buildStockValuation(year(), mst(), *other, stock::KindLists::fromContext(),
                                                       valuation(0), 0);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(rows(mine).size(), 3);
    EXPECT_EQ(rows(theirs).size(), 3);
}

TEST_F(StockValuationTest, SlowFastAndNonMovingItemsTakeTheMovementOfThePeriod)
{
    // 1: 10 in and 10 out in May (moved 20); 2: opening stock alone; 3: bought 4 in May;
    // 4: bought 6 in April, before the period.
    for (long p = 1; p <= 4; ++p)
        product(p);
    moved(92, d(5, 2), 1, 10, 7);
    moved(93, d(5, 3), 1, 10, 9);
    openingRow(2, 5, 3);
    moved(92, d(5, 9), 3, 4, 8);
    moved(92, d(4, 9), 4, 6, 2);
    moved(92, d(6, 9), 4, 1, 5);  // after the period: neither moved nor the rate
    const auto items = [](MovingItems which, int method = 0) {
        MovingItemsRequest r;
        r.companyId = company();
        r.yearId = yearId();
        r.yearFrom = ctx().gFinYrFrom;
        r.from = d(5, 1);
        r.to = d(5, 31);
        r.locationId = 1;
        r.method = method;
        const qint64 id = PopTemTbl(year(), mst(), work(), stock::KindLists::parse("92", "93"), which, r, 0);
        return rows(id);
    };
    // PrdGrpId, PrdId, BalQty, Rate, TotQty; products by name.
    const QStringList moving{"10|1|0|7|20", "10|2|5|3|0", "10|3|4|8|4", "10|4|6|2|0"};
    EXPECT_EQ(items(MovingItems::Slow), moving);
    EXPECT_EQ(items(MovingItems::Fast), moving);
    // Non-moving: the stock before the period; the kind-147 fall-back is not the chain here.
    EXPECT_EQ(items(MovingItems::NonMoving), QStringList({"10|2|5|3|0", "10|4|6|2|0"}));
    EXPECT_EQ(items(MovingItems::NonMoving, 1), QStringList({"10|2|5|0|0", "10|4|6|0|0"}));
}

} // namespace
