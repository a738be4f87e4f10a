// Stock as on a date and moved in a period: opening stock, the in and out
// kinds, kind 147, the godown and cost-centre filters, the quantity modes in
// the first and a second unit, and the set-based positions against the
// one-product answer over a generated year.

#include "services/stock/stock.h"
#include "services_fixture.h"

#include <map>
#include <random>

using namespace vv;
using namespace vv::services;
using namespace vv::services::stock;
using vv::test::scripted;

namespace {

class StockTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(2, "Box");
        // Opening 100, +50 on 10 April, -30 on 20 April.
        addProduct(100, 1, 2);
        addCnv(100, 2, 1, 10.0);
        opening(100, {1, 100, 0, 100});
        stock(92, d(4, 10), 100, {1, 50, 0, 50});
        stock(93, d(4, 20), 100, {1, 30, 0, 30});
    }
    static double pos(long product, const QString& kind, const QDate& date, int godown = 0, int cost = 0, int unit = 0,
                      int mode = 0)
    {
        return GetPos(date, date, product, &year(), kind, company(), yearId(), godown, 1, unit, cost, mode);
    }
};

TEST_F(StockTest, OpeningAndClosingPositions)
{
    EXPECT_DOUBLE_EQ(pos(100, "OP", d(4, 10)), 100);  // the day's purchase is not yet in
    EXPECT_DOUBLE_EQ(pos(100, "CL", d(4, 10)), 150);  // and is in by its end
    EXPECT_DOUBLE_EQ(pos(100, "Cl", d(4, 20)), 120);
    EXPECT_DOUBLE_EQ(pos(100, "op", d(4, 20)), 150);
    EXPECT_DOUBLE_EQ(pos(100, "CL", d(4, 9)), 100);

    // Kind 147 counts whatever its date; a kind in neither list never does.
    stock(147, d(3, 1), 100, {1, 5, 0, 5});
    stock(77, d(4, 15), 100, {1, 1000, 0, 1000});
    EXPECT_DOUBLE_EQ(pos(100, "OP", d(4, 10)), 105);
    EXPECT_DOUBLE_EQ(pos(100, "CL", d(4, 20)), 125);

    // A line stored with a time of day belongs to its day.
    year().execute("UPDATE SF1 SET DocDate = '2024-04-10 17:45:00' WHERE DocId = 92");
    EXPECT_DOUBLE_EQ(pos(100, "CL", d(4, 10)), 155);
}

TEST_F(StockTest, AnotherKindIsRefusedWithTheRoutinesMessage)
{
    scripted().expect("GetPos 5 The position kind \"XX\"", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(pos(100, "XX", d(4, 20)), 0);
    const StockScope scope{company(), yearId()};
    EXPECT_THROW(position(year(), mst(), scope, KindLists::fromContext(), 100, PosKind::Closing, QDate(), 0),
                 ServiceError);
}

TEST_F(StockTest, GodownAndCostCentreFilters)
{
    addProduct(200, 1);
    opening(200, {1, 60, 0, 60, /*godown*/ 1});
    opening(200, {1, 40, 0, 40, /*godown*/ 2});
    stock(92, d(5, 1), 200, {1, 10, 0, 10, /*godown*/ 2, /*cost*/ 7});
    stock(93, d(5, 2), 200, {1, 4, 0, 4, /*godown*/ 1, /*cost*/ 8});
    struct Case {
        int godown, cost;
        double expected;
    } const cases[] = {{0, 0, 106}, {1, 0, 56}, {2, 0, 50}, {0, 7, 10}, {0, 8, -4}, {2, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "godown " << c.godown << " cost " << c.cost);
        EXPECT_DOUBLE_EQ(pos(200, "CL", d(5, 31), c.godown, c.cost), c.expected);
    }
}

TEST_F(StockTest, ModesSplitChargedAndFreeQuantityInEachUnit)
{
    addProduct(300, 1, 2);
    addCnv(300, 2, 1, 10.0);
    opening(300, {1, 100, 0, 100});
    // A sale of 12 with 2 free in the first unit, and of 2 boxes with 1 free box.
    stock(93, d(5, 1), 300, {1, 12, 2, 12});
    stock(93, d(5, 2), 300, {2, 2, 1, 20});
    struct Case {
        QDate date;
        int unit, mode;
        double expected;
    } const cases[] = {
        {d(5, 1), 0, 0, 88},  {d(5, 1), 0, 1, 90},  {d(5, 1), 0, 2, -2},
        // The free box counts as 10 in the first unit.
        {d(5, 2), 0, 0, 68},  {d(5, 2), 0, 1, 80},  {d(5, 2), 0, 2, -12},
        // In boxes: 100 and 12 pieces are 10 and 1.2 boxes.
        {d(5, 2), 2, 0, 6.8}, {d(5, 2), 2, 1, 8.0}, {d(5, 2), 2, 2, -1.2},
        {d(5, 2), 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.toString().toStdString() << " unit " << c.unit << " mode " << c.mode);
        EXPECT_NEAR(pos(300, "CL", c.date, 0, 0, c.unit, c.mode), c.expected, 1e-9);
    }
    // The movement of the period by the same rules.
    EXPECT_NEAR(P_ReclssType(d(5, 1), d(5, 2), 300, &year(), company(), yearId(), "OUT", 0, 0, 0, 1), 20, 1e-9);
    EXPECT_NEAR(P_ReclssType(d(5, 1), d(5, 2), 300, &year(), company(), yearId(), "OUT", 0, 0, 0, 2), 12, 1e-9);
    EXPECT_NEAR(P_ReclssType(d(5, 1), d(5, 2), 300, &year(), company(), yearId(), "OUT", 0, 0, 2, 0), 3.2, 1e-9);
}

TEST_F(StockTest, MovementsByClassAndByTypeCodes)
{
    struct Case {
        QString cls;
        QDate from, to;
        double expected;
    } const cases[] = {
        {"REC", d(4, 1), d(4, 30), 50}, {"Iss", d(4, 1), d(4, 30), 30}, {"STKIN", d(4, 10), d(4, 10), 50},
        {"ISS", d(4, 21), d(4, 30), 0}, {"PUR", d(4, 1), d(4, 30), 50}, {"SAL", d(4, 1), d(4, 30), 30},
        {"GRN", d(4, 1), d(4, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls.toStdString());
        EXPECT_DOUBLE_EQ(P_ReclssQty(c.from, c.to, 100, &year(), c.cls, company(), yearId(), 0, 0, 0), c.expected);
    }
    EXPECT_DOUBLE_EQ(P_ReclssQty(d(4, 1), d(4, 30), 100, &year(), "REC", company(), yearId(), 0, 0, 2), 5);

    EXPECT_DOUBLE_EQ(P_ReclssType(d(4, 1), d(4, 30), 100, &year(), company(), yearId(), "IN", 0, 0, 0, 0), 50);
    EXPECT_DOUBLE_EQ(P_ReclssType(d(4, 1), d(4, 30), 100, &year(), company(), yearId(), "'SALE', 'DLCH'", 0, 0, 0, 0), 30);
    // Codes that match no kind count 0 without a message.
    EXPECT_DOUBLE_EQ(P_ReclssType(d(4, 1), d(4, 30), 100, &year(), company(), yearId(), "'NONE'", 0, 0, 0, 0), 0);

    // A class is upper-cased, not trimmed: one with blanks is not a class.
    for (const char* cls : {"XYZ", " REC", "Iss "}) {
        SCOPED_TRACE(cls);
        scripted().expect("P_ReclssQty 5 Unknown document class", ui::vbOK, "Information Message");
        EXPECT_DOUBLE_EQ(P_ReclssQty(d(4, 1), d(4, 30), 100, &year(), cls, company(), yearId(), 0, 0, 0), 0);
        EXPECT_FALSE(scripted().pending());
    }
    // A class whose type code names no document kind fails the same way.
    ctx().gCnDatSet->execute(QStringLiteral("DELETE FROM DocIdDef WHERE upper(trim(DocType)) = 'SLRT'"));
    scripted().expect("P_ReclssQty 5 No document kind", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(P_ReclssQty(d(4, 1), d(4, 30), 100, &year(), "SRET", company(), yearId(), 0, 0, 0), 0);
    EXPECT_FALSE(scripted().pending());
}

TEST_F(StockTest, EmptyKindListsAreShownAndCountNothing)
{
    ctx().gInDocIds.clear();
    ctx().gOutDocIds.clear();
    // Each list's quantity and free quantity fail: four messages, and the
    // position is the opening stock alone.
    for (int i = 0; i < 4; ++i)
        scripted().expect("GetPos 5 ", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(pos(100, "CL", d(4, 30)), 100);
    EXPECT_FALSE(scripted().pending());
    scripted().expect("P_ReclssQty 5 ", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(P_ReclssQty(d(4, 1), d(4, 30), 100, &year(), "REC", company(), yearId(), 0, 0, 0), 0);
    EXPECT_FALSE(scripted().pending());
}

TEST_F(StockTest, NegativeStockByTheCompanysOption)
{
    struct Case {
        QString newRes1;  // the option at position 8
        double stock;
        bool warned, allowed;
    } const cases[] = {{"000000010", -1, true, false}, {"000000000", -1, true, true}, {"0000000", -1, false, false},
                       {"000000020", -1, false, false}, {"000000010", 0, false, true}, {"000000000", 5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newRes1.toStdString());
        setNewRes1(c.newRes1);
        if (c.warned)
            scripted().expect("Product Stock is going negative.", ui::vbOK, "Message");
        EXPECT_EQ(AllowNegativePrdStock(&sys(), company(), c.stock, 10, 10), c.allowed);
        EXPECT_FALSE(scripted().pending());
    }
}

// A year of random lines: every kind of source, two units, two godowns, two
// cost centres, free quantities, lines on the asked day.
TEST_F(StockTest, SetBasedPositionsAndMovementsEqualTheOneProductAnswers)
{
    std::mt19937 rnd(12);
    const int kinds[] = {92, 93, 94, 95, 96, 97, 147, 7, 77};
    std::vector<long> products;
    for (long p = 1000; p < 1040; ++p) {
        products.push_back(p);
        addProduct(p, 1, 2);
        if (p % 4 != 0)  // a quarter have no conversion and keep their quantities
            addCnv(p, 2, 1, 5.0 + p % 3);
        const int lines = static_cast<int>(rnd() % 12);
        for (int i = 0; i < lines; ++i) {
            const int unit = 1 + static_cast<int>(rnd() % 2);
            const double qty = 1 + rnd() % 20, free = rnd() % 3;
            const Line l{unit, qty, free, unit == 1 ? qty : qty * 6, 1 + static_cast<int>(rnd() % 2),
                         static_cast<int>(rnd() % 3)};
            if (rnd() % 5 == 0)
                opening(p, l);
            else
                stock(kinds[rnd() % std::size(kinds)], d(4, 1).addDays(rnd() % 60), p, l);
        }
    }
    products.push_back(5000);  // asked but without any row

    const KindLists kinds2 = KindLists::fromContext();
    for (int unit : {0, 2})
        for (int mode : {0, 1, 2})
            for (int godown : {0, 2})
                for (int cost : {0, 1})
                    for (PosKind kind : {PosKind::Opening, PosKind::Closing}) {
                        SCOPED_TRACE(testing::Message() << "unit " << unit << " mode " << mode << " godown " << godown
                                                        << " cost " << cost << " kind " << int(kind));
                        const StockScope scope{company(), yearId(), godown, 0, cost, unit};
                        const QDate date = d(5, 1);
                        const auto all = positions(year(), mst(), scope, kinds2, kind, date, mode, products);
                        ASSERT_EQ(all.size(), products.size());
                        for (long p : products)
                            EXPECT_NEAR(all.at(p), position(year(), mst(), scope, kinds2, p, kind, date, mode), 1e-9) << p;
                        // Every product with rows, when none is named.
                        const auto every = positions(year(), mst(), scope, kinds2, kind, date, mode, std::nullopt);
                        for (const auto& [p, q] : every)
                            EXPECT_NEAR(q, position(year(), mst(), scope, kinds2, p, kind, date, mode), 1e-9) << p;
                        for (long p : products) {
                            if (all.at(p) != 0) {
                                EXPECT_TRUE(every.count(p)) << p;
                            }
                        }
                    }

    // A long list is read in one pass over the documents and cut to the asked products.
    std::vector<long> many = products;
    for (long p = 6000; p < 7000; ++p)
        many.push_back(p);
    many.erase(many.begin() + 3);  // one product with rows not asked
    for (int unit : {0, 2}) {
        const StockScope scope{company(), yearId(), 0, 0, 0, unit};
        const auto all = positions(year(), mst(), scope, kinds2, PosKind::Closing, d(5, 1), 1, many);
        EXPECT_EQ(all.size(), many.size());
        EXPECT_FALSE(all.count(products[3]));
        for (long p : many)
            EXPECT_NEAR(all.at(p), position(year(), mst(), scope, kinds2, p, PosKind::Closing, d(5, 1), 1), 1e-9) << p;
    }

    for (int unit : {0, 2})
        for (int mode : {0, 1, 2}) {
            const MoveScope scope{company(), yearId(), 0, 0, unit};
            const auto all = movements(year(), mst(), scope, kinds2.out, d(4, 10), d(5, 10), mode, products);
            for (long p : products)
                EXPECT_NEAR(all.at(p), moved(year(), mst(), scope, kinds2.out, p, d(4, 10), d(5, 10), mode), 1e-9) << p;
            for (const auto& [p, q] : movements(year(), mst(), scope, kinds2.out, d(4, 10), d(5, 10), mode, std::nullopt))
                EXPECT_NEAR(q, moved(year(), mst(), scope, kinds2.out, p, d(4, 10), d(5, 10), mode), 1e-9) << p;
        }
}

// Every product in every godown at once: only the scope's documents count,
// whether the lines are read in one pass (the scope's documents are most of
// the year's) or through the document index (they are few).
TEST_F(StockTest, PositionsByGodownCountOnlyTheScopesDocumentsReadEitherWay)
{
    const auto header = [](qint64 id, int company, int yearId, int location, int kind, const QDate& date) {
        year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, CostId, DocId, DocDate) VALUES (?, ?, ?, ?, 0, ?, ?)",
                       {id, company, yearId, location, kind, date});
    };
    const auto line = [](qint64 document, long product, int godown, const db::Value& bas) {
        year().execute("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, UnitId, BasQty, PGdnId) "
                       "VALUES ((SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2), ?, ?, 1, 1, ?, ?)",
                       {document, product, bas, godown});
    };
    // Product 100 (the fixture): 100 opening + 50 - 30 in godown 1.
    opening(300, {1, 10, 0, 10, /*godown*/ 1});
    header(501, company(), yearId(), 1, 92, d(5, 1));
    line(501, 300, 2, 7.0);
    header(502, company(), yearId(), 1, 93, d(5, 2));
    line(502, 300, 2, 2.0);
    header(503, company(), yearId(), 1, 92, d(6, 15));  // after the day: names its pair, counts 0
    line(503, 300, 3, 4.0);
    header(504, company(), yearId(), 1, 147, d(6, 20));  // kind 147 counts whatever its date
    line(504, 300, 3, 3.0);
    header(505, company(), yearId(), 1, 77, d(5, 3));  // a kind in neither list
    line(505, 300, 4, 1000.0);
    header(506, company() + 1, yearId(), 1, 92, d(5, 3));  // another company
    line(506, 300, 2, 500.0);
    header(507, company(), yearId() + 1, 1, 92, d(5, 3));  // another year
    line(507, 300, 2, 600.0);
    header(508, company(), yearId(), 2, 92, d(5, 3));  // another location
    line(508, 300, 2, 700.0);
    line(999, 300, 5, 800.0);  // a line without its document
    header(509, company(), yearId(), 1, 92, d(5, 4));  // a line without quantity names its pair
    line(509, 300, 6, db::Value());
    year().execute("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, BasQty, PGdnId) VALUES (9000, NULL, 300, 900, 2)");

    const std::map<std::pair<long, int>, double> expected{
        {{100, 1}, 120}, {{300, 1}, 10}, {{300, 2}, 5}, {{300, 3}, 3}, {{300, 6}, 0}};
    const KindLists kinds = KindLists::parse("92", "93");
    for (const bool fewInScope : {false, true}) {
        SCOPED_TRACE(fewInScope ? "few documents in scope" : "most documents in scope");
        if (fewInScope)
            for (qint64 id = 600; id < 660; ++id)
                header(id, company() + 1, yearId(), 1, 92, d(5, 5));
        const FlatMap<double> got =
            positionsByGodown(year(), {company(), yearId(), 0, 1, 0, 0}, kinds, PosKind::Closing, d(5, 31));
        std::map<std::pair<long, int>, double> pairs;
        got.forEach([&](qint64 key, double q) { pairs[{static_cast<long>(key >> 32), static_cast<int>(key)}] = q; });
        EXPECT_EQ(pairs, expected);
    }
}

} // namespace
