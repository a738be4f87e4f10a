// Stock valuation: the opening shortcut, a sub group, stock of 0 or below,
// the rate bases and their fall-backs, the unit choice, the progress, and the
// set-based total against a product-by-product valuation.

#include "services/rates/rates.h"
#include "services/stock/stock.h"
#include "services/valuation/valuation.h"
#include "services_fixture.h"

#include <random>

using namespace vv;
using namespace vv::services;
using vv::test::scripted;

namespace {

class ValuationTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(2, "Box");
    }
    // A product in a sub group, unit 1 with a box of 10 as its second unit.
    static void product(long id, long group)
    {
        addProduct(id, 1, 2);
        addCnv(id, 2, 1, 10.0);
        mst().execute("UPDATE PrdMst SET PrdGrpId = ? WHERE PrdId = ?", {group, id});
    }
    // An opening row with its own rate.
    static void openingRow(long p, double qty, double rate, int unit = 1, int kind = 84, int godown = 1)
    {
        const long id = year().query("SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk").field(0, 0).toInt();
        const double bas = unit == 2 ? qty * 10 : qty;
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, BasQty, "
                       "Rate, BasRate, CostId) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, 0, ?, ?, ?, 0)",
                       {id, company(), yearId(), godown, kind, p, qty, unit, bas, rate, unit == 2 ? rate / 10 : rate});
    }
    // A document that moves stock and carries its rate: a stock-engine line and an item line.
    static void moved(int kind, const QDate& date, long p, double qty, double rate, int unit = 1)
    {
        const double bas = unit == 2 ? qty * 10 : qty;
        stock(kind, date, p, {unit, qty, 0, bas});
        const long sp = document(kind, date);
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) VALUES "
                       "((SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet), ?, ?, ?, ?, ?, ?, ?, 1)",
                       {sp, p, qty, unit, rate, bas, unit == 2 ? rate / 10 : rate});
    }
    static double value(const QString& kind, const QDate& date, int basis, long group = 0, int unitChoice = 0,
                        int godown = 0, const valuation::Progress& progress = {})
    {
        return GetStkVal(&mst(), &year(), date, basis, group, godown, 1, unitChoice, 0, kind, progress);
    }
    static QDate first() { return ctx().gFinYrFrom; }
};

TEST_F(ValuationTest, OpeningOnTheFirstDayIsTheStoredOpeningValue)
{
    product(1, 10);
    product(2, 20);
    openingRow(1, 10, 5);
    openingRow(2, 3, 40, 2, 85, 2);  // boxes, another kind, godown 2
    moved(92, first(), 1, 100, 7);    // a purchase on the first day plays no part
    ASSERT_EQ(first(), d(4, 1));
    for (int basis : {1, 2, 6})
        for (int unitChoice : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "basis " << basis << " unit choice " << unitChoice);
            EXPECT_DOUBLE_EQ(value(" op ", first(), basis, 0, unitChoice), 50 + 120);
        }
    EXPECT_DOUBLE_EQ(value("OP", first(), 1, 0, 0, 2), 120);
    // A sub group is valued product by product by the basis: the purchase's
    // rate 7 (not the opening 5), the first day's purchase not in the quantity.
    EXPECT_DOUBLE_EQ(value("OP", first(), 1, 10), 10 * 7);
    EXPECT_DOUBLE_EQ(value("OP", first(), 2, 10), 0);
    // The next day the shortcut is over.
    EXPECT_DOUBLE_EQ(value("OP", d(4, 2), 1), 110 * 7 + 30 * 40 / 10.0);
}

// The opening shortcut is a single-value look-up: its failure shows that
// look-up's own message (not the valuation's) and the value is 0.
TEST_F(ValuationTest, AFailingOpeningShortcutShowsTheLookUpsMessage)
{
    product(1, 10);
    openingRow(1, 10, 5);
    year().execute("ALTER TABLE OpStk RENAME TO OpStkGone");
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    EXPECT_DOUBLE_EQ(value("OP", first(), 1), 0);
    EXPECT_FALSE(scripted().pending());
}

TEST_F(ValuationTest, RateBasesAndTheirFallBacks)
{
    product(1, 10);  // bought at 8, sold at 12
    product(2, 10);  // never bought: opening only
    product(3, 10);  // sold below zero
    product(4, 10);  // only a kind-147 line
    openingRow(1, 10, 6);
    moved(92, d(4, 10), 1, 10, 8);
    moved(93, d(4, 20), 1, 5, 12);
    openingRow(2, 4, 25);
    moved(93, d(4, 20), 3, 2, 30);
    moved(147, d(4, 3), 4, 6, 3);
    // General master rates of product 1, per box.
    mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, SalRate) "
                  "VALUES (1, ?, 1, 2, '1', '2024-04-01', 0, 90, 140)",
                  {company()});

    const QDate date = d(4, 30);
    struct Case {
        int basis;
        double expected;
    } const cases[] = {
        {1, 15 * 8 + 4 * 25 + 6 * 3},   // purchase, opening rate, kind 147
        {2, 15 * 12},                   // product 2 never sold: nothing; product 4's 147 line is no sale
        {3, 15 * 9 + 4 * 25 + 6 * 3},   // the master per strip, then as basis 1
        {4, 15 * 14},
        {5, 15 * 8 + 4 * 25 + 6 * 3},   // a plain purchase line lands at its rate
        {6, 0},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "basis " << c.basis);
        EXPECT_DOUBLE_EQ(value("CL", date, c.basis), c.expected);
    }
    // The same in boxes: quantities and rates in the second unit.
    EXPECT_NEAR(value("CL", date, 1, 0, 1), 1.5 * 80 + 0.4 * 250 + 0.6 * 30, 1e-9);
    EXPECT_NEAR(value("CL", date, 4, 0, 1), 1.5 * 140, 1e-9);
}

TEST_F(ValuationTest, ProgressRunsOverTheProductsOnEveryCall)
{
    for (long p = 1; p <= 3; ++p)
        product(p, 10);
    product(4, 20);
    std::vector<std::pair<int, int>> calls;
    const valuation::Progress progress = [&](int v, int max) { calls.emplace_back(v, max); };
    EXPECT_DOUBLE_EQ(value("OP", d(5, 1), 6, 0, 0, 0, progress), 0);
    EXPECT_DOUBLE_EQ(value("CL", d(5, 1), 6, 0, 0, 0, progress), 0);
    const std::vector<std::pair<int, int>> walk{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
    std::vector<std::pair<int, int>> twice = walk;
    twice.insert(twice.end(), walk.begin(), walk.end());
    EXPECT_EQ(calls, twice);
    calls.clear();
    value("CL", d(5, 1), 1, 20, 0, 0, progress);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    // A sub group without products values nothing and leaves the bar alone.
    calls.clear();
    EXPECT_DOUBLE_EQ(value("CL", d(5, 1), 1, 30, 0, 0, progress), 0);
    EXPECT_TRUE(calls.empty());

    scripted().expect("GetStkVal 5 The position kind \"XX\"", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(value("XX", d(5, 1), 1), 0);
}

// The total of the set-based valuation equals a product-by-product sum of the
// stock position times the one-product rate look-ups, over a random year.
TEST_F(ValuationTest, TheTotalEqualsValuingProductByProduct)
{
    std::mt19937 rnd(11);
    for (long p = 1; p <= 40; ++p) {
        product(p, 10 + p % 2);
        if (rnd() % 3 == 0)
            openingRow(p, double(rnd() % 20), double(rnd() % 30), 1 + static_cast<int>(rnd() % 2));
        for (int i = 0; i < static_cast<int>(rnd() % 6); ++i) {
            static const int kinds[] = {92, 13, 93, 7, 147, 96};
            moved(kinds[rnd() % 6], d(4, 1 + static_cast<int>(rnd() % 28)), p, double(1 + rnd() % 9),
                  double(rnd() % 50), 1 + static_cast<int>(rnd() % 2));
        }
        if (rnd() % 2)
            mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, "
                          "SalRate) VALUES (?, ?, ?, ?, '1', '2024-04-02', 0, ?, ?)",
                          {p, company(), p, 1 + static_cast<int>(rnd() % 2), double(rnd() % 40), double(rnd() % 60)});
    }
    const std::vector<int> purchases = [] {
        std::vector<int> ids;
        for (long id : parseIdList(valuation::kPurchaseKinds))
            ids.push_back(static_cast<int>(id));
        return ids;
    }();
    const std::vector<int> sales = [] {
        std::vector<int> ids;
        for (long id : parseIdList(valuation::kSaleKinds))
            ids.push_back(static_cast<int>(id));
        return ids;
    }();
    const QDate date = d(4, 15);
    for (int basis = 1; basis <= 5; ++basis)
        for (int unitChoice : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "basis " << basis << " unit choice " << unitChoice);
            double expected = 0;
            for (long p = 1; p <= 40; ++p) {
                const int unit = unitChoice == 1 ? 2 : 0;
                const double qty = GetPos(date, date, p, &year(), "CL", company(), yearId(), 0, 1, unit, 0, 0);
                if (qty <= 0)
                    continue;
                const rates::LineScope pur{company(), yearId(), purchases, 0, 1};
                double rate = 0;
                switch (basis) {
                case 1: rate = rates::lastLineRate(year(), mst(), pur, date, p, unit); break;
                case 2: rate = rates::lastLineRate(year(), mst(), {company(), yearId(), sales, 0, 1}, date, p, unit); break;
                case 3: rate = rates::generalRate(mst(), date, p, unit, rates::kPurchase, company()); break;
                case 4: rate = rates::generalRate(mst(), date, p, unit, rates::kSale, company()); break;
                case 5: rate = rates::landedRate(year(), mst(), pur, date, p, unit); break;
                }
                if (basis % 2 == 1) {
                    if (rate == 0)
                        rate = rates::openingStockRate(year(), mst(), company(), yearId(), p, unit);
                    if (rate == 0)
                        rate = rates::lastLineRate(year(), mst(), {company(), yearId(), {147}, 0, 1}, date, p, unit);
                }
                expected += qty * rate;
            }
            EXPECT_NEAR(value("CL", date, basis, 0, unitChoice), expected, 1e-6);
        }
}

} // namespace
