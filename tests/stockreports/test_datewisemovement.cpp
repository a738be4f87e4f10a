// The date-wise stock movement run: one row per day a ticked product was
// received or issued with the stock before the day carried from the start,
// one start-date row for stock without movement, none for neither; the
// godown, the location, the report unit, kinds that neither receive nor
// issue, and two workstations' runs kept apart. The grouped read of every
// product and godown against the one-godown positions and movements.

#include "services/services_fixture.h"

#include "services/reports/datewisemovement.h"
#include "services/stock/bygodown.h"

using namespace vv;
using namespace vv::reports;
using vv::services::stock::KindLists;

namespace {

class DateWiseMovementTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Str");
        addUnit(2, "Box");
        for (long p : {1, 2, 3, 4}) {
            addProduct(p, 1, 2);
            addCnv(p, 2, 1, 10.0);
        }
        // Product 1: 20 before the period, 30 in on 3 May, 12 out and 5 in on
        // 9 May (the in in boxes: 2 boxes = 20 strips), 8 out on 20 April.
        opening(1, {1, 20, 0, 20});
        stock(93, d(4, 20), 1, {1, 8, 0, 8});
        stock(92, d(5, 3), 1, {1, 30, 0, 30});
        stock(93, d(5, 9), 1, {1, 12, 0, 12});
        stock(92, d(5, 9), 1, {2, 2, 0, 20});
        stock(92, d(5, 12), 1, {1, 7, 0, 7, 2});      // godown 2
        stock(92, d(5, 14), 1, {1, 100, 0, 100, 1, 0, 2});  // location 2
        stock(55, d(5, 16), 1, {1, 9, 0, 9});         // neither in nor out
        stock(92, d(6, 2), 1, {1, 50, 0, 50});        // after the period
        // Product 2: stock without movement; product 3: nothing; product 4:
        // only a kind that neither receives nor issues.
        opening(2, {1, 5, 0, 5});
        stock(55, d(5, 5), 4, {1, 3, 0, 3});
    }
    static DateWiseCriteria criteria()
    {
        DateWiseCriteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.from = d(5, 1);
        c.to = d(5, 31);
        c.products = {{1, "Product 1"}, {2, "Product 2"}, {3, "Product 3"}, {4, "Product 4"}};
        c.locationId = 1;
        return c;
    }
    static qint64 build(const DateWiseCriteria& c, qint64 previous = 0)
    {
        return InsertStockRecord(year(), mst(), *ctx().gCnWork, KindLists::parse("92", "93"), c, previous);
    }
    static QStringList rows(qint64 run)
    {
        return test::dumpRows(*ctx().gCnWork, QStringLiteral("SELECT PrdId, PrdName, DocDate, OpQty, RctQty, IsuQty, "
                                                             "ClStk FROM StkMntDtPrd WHERE StdId = %1 ORDER BY rowid")
                                                  .arg(run));
    }
};

TEST_F(DateWiseMovementTest, OneRowPerDayMovedWithTheStockBeforeIt)
{
    struct Case {
        const char* what;
        int godown, location, unit;
        QStringList expected;
    };
    const Case cases[] = {
        {"every godown of the location, first unit", 0, 1, 0,
         {"1|Product 1|2024-05-03|12|30|0|42", "1|Product 1|2024-05-09|42|20|12|50",
          "1|Product 1|2024-05-12|50|7|0|57", "2|Product 2|2024-05-01|5|0|0|5"}},
        {"godown 1 alone", 1, 1, 0,
         {"1|Product 1|2024-05-03|12|30|0|42", "1|Product 1|2024-05-09|42|20|12|50",
          "2|Product 2|2024-05-01|5|0|0|5"}},
        {"every location", 1, 0, 0,
         {"1|Product 1|2024-05-03|12|30|0|42", "1|Product 1|2024-05-09|42|20|12|50",
          "1|Product 1|2024-05-14|50|100|0|150", "2|Product 2|2024-05-01|5|0|0|5"}},
        {"second unit: boxes of 10", 1, 1, 1,
         {"1|Product 1|2024-05-03|1.2|3|0|4.2", "1|Product 1|2024-05-09|4.2|2|1.2|5",
          "2|Product 2|2024-05-01|0.5|0|0|0.5"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DateWiseCriteria c = criteria();
        c.godownId = k.godown;
        c.locationId = k.location;
        c.unitChoice = k.unit;
        EXPECT_EQ(rows(build(c)), k.expected);
    }
}

TEST_F(DateWiseMovementTest, NoTickedProductWritesNothingAndOneDayPeriodsWork)
{
    DateWiseCriteria c = criteria();
    c.products.clear();
    const qint64 empty = build(c);
    EXPECT_GT(empty, 0);
    EXPECT_TRUE(rows(empty).isEmpty());

    c = criteria();
    c.from = c.to = d(5, 9);
    EXPECT_EQ(rows(build(c, empty)),
              QStringList({"1|Product 1|2024-05-09|42|20|12|50", "2|Product 2|2024-05-09|5|0|0|5"}));
}

TEST_F(DateWiseMovementTest, EachWorkstationKeepsItsOwnRun)
{
    // Another workstation's run on the same work file, built meanwhile.
    DateWiseCriteria other = criteria();
    other.products = {{2, "Product 2"}};
    const qint64 theirs = build(other);
    const qint64 mine = build(criteria());
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(rows(theirs), QStringList({"2|Product 2|2024-05-01|5|0|0|5"}));
    EXPECT_EQ(rows(mine).size(), 4);
    // A rebuild of mine replaces mine alone.
    DateWiseCriteria one = criteria();
    one.products = {{1, "Product 1"}};
    const qint64 again = build(one, mine);
    EXPECT_EQ(rows(again).size(), 3);
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, QStringLiteral("SELECT count(*) FROM StkMntDtPrd")), QStringList({"4"}));
    EXPECT_EQ(rows(theirs).size(), 1);
    // One that fails at its second row: mine was deleted in a transaction of
    // its own first and is gone, the failed run leaves nothing, theirs stays whole.
    ctx().gCnWork->execute("CREATE TEMP TRIGGER failSecond BEFORE INSERT ON StkMntDtPrd WHEN (SELECT count(*) FROM "
                           "StkMntDtPrd WHERE StdId = NEW.StdId) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_ANY_THROW(build(criteria(), again));
    EXPECT_EQ(rows(again).size(), 0);
    EXPECT_EQ(rows(theirs).size(), 1);
    EXPECT_FALSE(ctx().gCnWork->inTransaction());
}

TEST_F(DateWiseMovementTest, GroupedReadsAgreeWithEachGodownsPositionsAndMovements)
{
    namespace stk = vv::services::stock;
    stock(147, d(6, 20), 1, {1, 6, 0, 6, 2});  // kind 147 counts whatever its date
    stock(92, d(4, 2), 2, {2, 1, 0, 10, 3});   // a box in godown 3
    const KindLists kinds = KindLists::parse("92", "93");
    for (int unitChoice : {0, 2}) {
        SCOPED_TRACE(unitChoice);
        const stk::ReportUnits units{{1, unitChoice}, {2, unitChoice}, {3, unitChoice}};
        for (int location : {0, 1}) {
            const auto all = stk::godownQuantities(year(), mst(), {company(), yearId(), 0, location, 0}, kinds,
                                                   d(5, 1), d(5, 31), units);
            for (int gdn : {1, 2, 3}) {
                const stk::StockScope scope{company(), yearId(), gdn, location, 0, unitChoice};
                const stk::MoveScope move{company(), yearId(), gdn, location, unitChoice};
                const std::vector<long> ids{1, 2, 3};
                const auto cl = stk::positions(year(), mst(), scope, kinds, vv::services::PosKind::Closing, d(5, 31), 0, ids);
                const auto in = stk::movements(year(), mst(), move, kinds.in, d(5, 1), d(5, 31), 0, ids);
                const auto out = stk::movements(year(), mst(), move, kinds.out, d(5, 1), d(5, 31), 0, ids);
                const auto op = stk::positions(year(), mst(), scope, kinds, vv::services::PosKind::Opening, d(5, 1), 0, ids);
                const auto daily = stk::dailyMovements(year(), mst(), move, kinds, d(5, 1), d(5, 31), units);
                for (long p : ids) {
                    const auto it = all.find({p, gdn});
                    const stk::GodownQty q = it == all.end() ? stk::GodownQty{} : it->second;
                    EXPECT_DOUBLE_EQ(q.closing, cl.at(p)) << p << " in " << gdn << " at " << location;
                    EXPECT_DOUBLE_EQ(q.in, in.at(p)) << p << " in " << gdn << " at " << location;
                    EXPECT_DOUBLE_EQ(q.out, out.at(p)) << p << " in " << gdn << " at " << location;
                    // The date-wise opening: the stock before the start.
                    EXPECT_DOUBLE_EQ(daily.opening.at(p), op.at(p)) << p << " in " << gdn << " at " << location;
                }
            }
        }
    }
}

} // namespace
