// The stock movement run: opening, receipts, issues and closing by the type
// lists and the quantity option, the closing and movement filters, the rate
// methods with the opening-stock fall-back, sales quantity and rate, the
// third unit, and a source and sub groups choosing the products.

#include "services/services_fixture.h"

#include "services/reports/stockmovement.h"
#include "services/reports/stockposition.h"

using namespace vv;
using namespace vv::reports;
using vv::services::stock::KindLists;

namespace {

class StockMovementTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Str");
        addUnit(2, "Box");
        addUnit(3, "Cse");
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (1, ?, ' Medicines ')", {company()});
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (10, ?, 1, 'Tablets '), "
                      "(20, ?, 1, 'Syrups')",
                      {company(), company()});
        product(1, 10, 3);
        product(2, 10, 0);
        product(3, 20, 0);
        product(4, 10, 0);
        openingRow(1, 100, 8);
        moved(92, d(4, 15), 1, 50, 0, 9);
        moved(92, d(5, 3), 1, 200, 20, 10);
        moved(93, d(5, 5), 1, 30, 0, 12);
        moved(210, d(5, 7), 1, 10, 0, 14);
        moved(82, d(5, 9), 1, 5, 0, 0);    // shortage (SHST)
        moved(83, d(5, 11), 1, 15, 0, 0);  // excess (EXST)
        moved(93, d(6, 2), 1, 40, 0, 13);  // after the period
        moved(93, d(5, 4), 2, 8, 0, 11);
        openingRow(3, 10, 4);
        openingRow(4, 5, 6);
    }
    // Strips, boxes of 10 strips, and (third unit) cases of 100 strips.
    static void product(long id, long group, int third)
    {
        addProduct(id, 1, 2, third);
        addCnv(id, 2, 1, 10.0);
        if (third)
            addCnv(id, third, 1, 100.0);
        mst().execute("UPDATE PrdMst SET PrdGrpId = ? WHERE PrdId = ?", {group, id});
    }
    static void openingRow(long p, double qty, double rate)
    {
        const long id = year().query("SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk").field(0, 0).toInt();
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, "
                       "BasQty, Rate, BasRate, CostId) VALUES (?, ?, ?, 1, 1, 84, ?, ?, 1, 0, ?, ?, ?, 0)",
                       {id, company(), yearId(), p, qty, qty, rate, rate});
    }
    static void moved(int kind, const QDate& date, long p, double qty, double free, double rate)
    {
        stock(kind, date, p, {1, qty + free, free, qty + free});  // the engine's quantity holds the free one
        const long sp = document(kind, date);
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) VALUES "
                       "((SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet), ?, ?, ?, 1, ?, ?, ?, 1)",
                       {sp, p, qty, rate, qty + free, rate});
    }
    // May, sub-group 10, location 1: the criteria of the movement report or the bank statement.
    template <class Criteria>
    static Criteria inMay()
    {
        Criteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.from = d(5, 1);
        c.to = d(5, 31);
        c.subGroups = {10};
        c.locationId = 1;
        return c;
    }
    static StockMovementCriteria criteria()
    {
        StockMovementCriteria c = inMay<StockMovementCriteria>();
        c.receiptTypes = QStringLiteral("IN");
        c.issueTypes = QStringLiteral("OUT");
        return c;
    }
    static BankStockCriteria bankCriteria() { return inMay<BankStockCriteria>(); }
    static QStringList run(const StockMovementCriteria& c)
    {
        const KindLists kinds = KindLists::parse("92,94,83", "93,210,82");
        const qint64 id = FillStkMnt(year(), mst(), ctx().gCnDatSet.get(), *ctx().gCnWork, kinds, c, 0);
        return test::dumpRows(*ctx().gCnWork,
                              QStringLiteral("SELECT PrdId, PrdName, PrdSubGrp, PrdMnGrp, OpQty, RctQty, IsuQty, ClStk, "
                                             "Rate, Unit, SalQty, SalRate FROM StkMnt WHERE StkId = %1 ORDER BY PrdId")
                                  .arg(id));
    }
};

TEST_F(StockMovementTest, QuantitiesFollowTheTypeListsAndTheQuantityOption)
{
    struct Case {
        const char* what;
        QString receipts, issues;
        int mode;
        QStringList expected;
    };
    const Case cases[] = {
        {"every in and out kind",
         "IN",
         "OUT",
         0,
         {"1|PRODUCT 1|Tablets|Medicines|150|235|45|340|0|Str|0|0", "2|PRODUCT 2|Tablets|Medicines|0|0|8|-8|0|Str|0|0",
          "4|PRODUCT 4|Tablets|Medicines|5|0|0|5|0|Str|0|0"}},
        {"billed only", "IN", "OUT", 1,
         {"1|PRODUCT 1|Tablets|Medicines|150|215|45|320|0|Str|0|0", "2|PRODUCT 2|Tablets|Medicines|0|0|8|-8|0|Str|0|0",
          "4|PRODUCT 4|Tablets|Medicines|5|0|0|5|0|Str|0|0"}},
        {"free only", "IN", "OUT", 2,
         {"1|PRODUCT 1|Tablets|Medicines|0|20|0|20|0|Str|0|0", "2|PRODUCT 2|Tablets|Medicines|0|0|0|0|0|Str|0|0",
          "4|PRODUCT 4|Tablets|Medicines|0|0|0|0|0|Str|0|0"}},
        {"purchases only: no issue counted", "'PURC'", "", 0,
         {"1|PRODUCT 1|Tablets|Medicines|150|220|0|340|0|Str|0|0", "2|PRODUCT 2|Tablets|Medicines|0|0|0|-8|0|Str|0|0",
          "4|PRODUCT 4|Tablets|Medicines|5|0|0|5|0|Str|0|0"}},
        {"excess and shortage codes", "'EXST'", "'SHST'", 0,
         {"1|PRODUCT 1|Tablets|Medicines|150|15|5|340|0|Str|0|0", "2|PRODUCT 2|Tablets|Medicines|0|0|0|-8|0|Str|0|0",
          "4|PRODUCT 4|Tablets|Medicines|5|0|0|5|0|Str|0|0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StockMovementCriteria c = criteria();
        c.receiptTypes = k.receipts;
        c.issueTypes = k.issues;
        c.qtyMode = k.mode;
        EXPECT_EQ(run(c), k.expected);
    }
}

TEST_F(StockMovementTest, ClosingAndMovementFiltersChooseTheProducts)
{
    const auto ids = [](const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows)
            out << r.section('|', 0, 0);
        return out;
    };
    struct Case {
        const char* what;
        ClosingFilter closing;
        int comparison;
        double qty;
        MovementFilter movement;
        QString receipts, issues;
        QStringList expected;
    };
    const Case cases[] = {
        {"zero closing takes the negative stock", ClosingFilter::Zero, 0, 0, MovementFilter::All, "IN", "OUT", {"2"}},
        {"non-zero closing", ClosingFilter::NonZero, 0, 0, MovementFilter::All, "IN", "OUT", {"1", "4"}},
        {"less than 0", ClosingFilter::Quantity, 1, 0, MovementFilter::All, "IN", "OUT", {"2"}},
        {"equal to 340", ClosingFilter::Quantity, 0, 340, MovementFilter::All, "IN", "OUT", {"1"}},
        {"greater than 5", ClosingFilter::Quantity, 2, 5, MovementFilter::All, "IN", "OUT", {"1"}},
        {"an unknown comparison keeps nothing", ClosingFilter::Quantity, 7, 0, MovementFilter::All, "IN", "OUT", {}},
        {"moved", ClosingFilter::All, 0, 0, MovementFilter::Moved, "IN", "OUT", {"1", "2"}},
        {"non-moving", ClosingFilter::All, 0, 0, MovementFilter::NonMoving, "IN", "OUT", {"4"}},
        {"a sale outside the lists is no movement", ClosingFilter::All, 0, 0, MovementFilter::Moved, "'EXST'", "'SHST'",
         {"1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StockMovementCriteria c = criteria();
        c.closing = k.closing;
        c.comparison = k.comparison;
        c.compareQty = k.qty;
        c.movement = k.movement;
        c.receiptTypes = k.receipts;
        c.issueTypes = k.issues;
        EXPECT_EQ(ids(run(c)), k.expected);
    }
    StockMovementCriteria none = criteria();
    none.subGroups.clear();
    EXPECT_TRUE(run(none).isEmpty());
}

TEST_F(StockMovementTest, RatesSalesAndTheThirdUnit)
{
    const auto rateOf = [](const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows)
            out << r.section('|', 8, 8);
        return out;
    };
    struct Case {
        bool withRate;
        int method;
        QStringList expected;  // products 1, 2, 4
    };
    const Case cases[] = {
        {false, 0, {"0", "0", "0"}},
        {true, 0, {"10", "0", "6"}},  // opening-stock rate for the product never bought
        {true, 1, {"14", "11", "0"}},  // the retail bill counts; no fall-back
        {true, 2, {"8", "0", "6"}},    // no general rates: the opening-stock rate
        {true, 3, {"0", "0", "0"}},
        {true, 4, {"10", "0", "6"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << k.withRate << " method " << k.method);
        StockMovementCriteria c = criteria();
        c.withRate = k.withRate;
        c.method = k.method;
        EXPECT_EQ(rateOf(run(c)), k.expected);
    }

    StockMovementCriteria c = criteria();
    c.salesQty = true;
    c.withRate = true;
    c.unitChoice = 2;
    // Cases of 100 strips for product 1; the others have no third unit: they count in
    // strips and name no unit.
    EXPECT_EQ(run(c).join("\n").toStdString(), QStringList({"1|PRODUCT 1|Tablets|Medicines|1.5|2.35|0.45|3.4|1000|Cse|0.4|1400",
                                   "2|PRODUCT 2|Tablets|Medicines|0|0|8|-8|0||8|11",
                                   "4|PRODUCT 4|Tablets|Medicines|5|0|0|5|6||0|0"}).join("\n").toStdString());
}

TEST_F(StockMovementTest, SourceAndSubGroupsChooseTheProducts)
{
    mst().execute("INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (1, 2, 500), (2, 3, 500)");
    StockMovementCriteria c = criteria();
    c.sourceId = 500;
    EXPECT_EQ(run(c), QStringList({"2|PRODUCT 2|Tablets|Medicines|0|0|8|-8|0|Str|0|0"}));
    c.subGroups = {20};
    EXPECT_EQ(run(c), QStringList({"3|PRODUCT 3|Syrups|Medicines|10|0|0|10|0|Str|0|0"}));
    c.sourceId = 501;
    EXPECT_TRUE(run(c).isEmpty());
}

// The previous run is deleted in a transaction of its own before the new
// run is written: a run that fails at its first row leaves neither.
TEST_F(StockMovementTest, AFailedRunHasDeletedThePreviousRunFirst)
{
    const KindLists kinds = KindLists::parse("92,94,83", "93,210,82");
    const qint64 first = FillStkMnt(year(), mst(), ctx().gCnDatSet.get(), *ctx().gCnWork, kinds, criteria(), 0);
    const QString count = QStringLiteral("SELECT count(*) FROM StkMnt WHERE StkId = %1").arg(first);
    ASSERT_EQ(test::dumpRows(*ctx().gCnWork, count), QStringList({"3"}));
    ctx().gCnWork->execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON StkMnt BEGIN SELECT RAISE(ABORT, 'disk full'); "
                           "END");
    EXPECT_ANY_THROW(FillStkMnt(year(), mst(), ctx().gCnDatSet.get(), *ctx().gCnWork, kinds, criteria(), first));
    ctx().gCnWork->execute("DROP TRIGGER refuse");
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, count), QStringList({"0"}));
    EXPECT_FALSE(ctx().gCnWork->inTransaction());
}

TEST_F(StockMovementTest, BankStatementDerivesTheOpeningAndRaisesTheRateByThePercentage)
{
    // Product 2: bought 4 at 50.00 in May; product 4 holds its opening stock alone.
    moved(92, d(5, 20), 2, 4, 0, 50);
    const KindLists kinds = KindLists::parse("92,94,83", "93,210,82");
    const auto bank = [&](bool withRate, int method, double percent, ClosingFilter filter = ClosingFilter::All) {
        BankStockCriteria c = bankCriteria();
        c.closing = filter;
        c.withRate = withRate;
        c.method = method;
        c.percent = percent;
        const qint64 id = FillBnkStkSt(year(), mst(), *ctx().gCnWork, kinds, c, 0);
        return test::dumpRows(*ctx().gCnWork, QStringLiteral("SELECT PrdId, OpQty, RctQty, IsuQty, ClStk, Rate, "
                                                             "coalesce(PrdName, '-') FROM StkMnt WHERE StkId = %1 "
                                                             "ORDER BY PrdId")
                                                  .arg(id));
    };
    // Opening 150 = 340 − 235 + 45; product 2: −8 + 4 → −4.
    EXPECT_EQ(bank(false, 0, 10), QStringList({"1|150|235|45|340|0|-", "2|0|4|8|-4|0|-", "4|5|0|0|5|0|-"}));
    const auto rateOf2 = [](const QStringList& rows) { return rows.at(1).section('|', 5, 5); };
    EXPECT_EQ(rateOf2(bank(true, 0, 10)), "55");
    EXPECT_EQ(rateOf2(bank(true, 0, -10)), "45");
    EXPECT_EQ(rateOf2(bank(true, 0, 0)), "50");
    EXPECT_EQ(rateOf2(bank(true, 4, 10)), "55");  // the net line rate, no discounts
    // Product 4 has no sale: 0 whatever the percentage.
    EXPECT_EQ(bank(true, 1, 10).at(2).section('|', 5, 5), "0");
    EXPECT_EQ(bank(false, 0, 0, ClosingFilter::Zero), QStringList({"2|0|4|8|-4|0|-"}));
    // A latest purchase line without quantity has no net rate: the opening-stock rate (6) stands in.
    moved(92, d(5, 25), 4, 0, 0, 70);
    EXPECT_EQ(bank(true, 4, 0).at(2).section('|', 5, 5), "6");
    EXPECT_EQ(bank(true, 0, 0).at(2).section('|', 5, 5), "70");

    // The previous run is deleted in a transaction of its own first: a run
    // that fails at its first row leaves no row of either run.
    const BankStockCriteria c = bankCriteria();
    const qint64 last = FillBnkStkSt(year(), mst(), *ctx().gCnWork, kinds, c, 0);
    const QString count = QStringLiteral("SELECT count(*) FROM StkMnt WHERE StkId = %1").arg(last);
    ASSERT_EQ(test::dumpRows(*ctx().gCnWork, count), QStringList({"3"}));
    ctx().gCnWork->execute("CREATE TEMP TRIGGER failFirst BEFORE INSERT ON StkMnt BEGIN SELECT RAISE(ABORT, 'disk full'); "
                           "END");
    EXPECT_ANY_THROW(FillBnkStkSt(year(), mst(), *ctx().gCnWork, kinds, c, last));
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, count), QStringList({"0"}));
    EXPECT_FALSE(ctx().gCnWork->inTransaction());
    ctx().gCnWork->execute("DROP TRIGGER failFirst");
}

// The bank statement's last revised purchase rate, worked by hand: product 4
// bought 2 boxes at 100.00 (20 strips at 10.00), first discount 10 % stored as
// 30.00, tax 5 % on the bill. In the line's own unit the discounts are its
// amounts: (200 - 30) x 1.05 / 2 = 89.25 a box; in another unit they are its
// rates: (200 - 20) x 1.05 / 20 = 9.45 a strip.
TEST_F(StockMovementTest, BankStatementsRevisedRateTakesTheLinesDiscountsByItsUnit)
{
    stock(92, d(5, 20), 4, {1, 20, 0, 20});
    const long sp = document(92, d(5, 20));
    year().execute("UPDATE SP SET STaxRate = 5 WHERE SPId = ?", {sp});
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, Disc1Rate, Disc1Val, "
                   "PGdnId) VALUES ((SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet), ?, 4, 2, 2, 100, 20, 10, 10, "
                   "30, 1)",
                   {sp});
    const KindLists kinds = KindLists::parse("92,94,83", "93,210,82");
    for (const auto& [unitChoice, rate] : {std::pair{0, "9.45"}, std::pair{1, "89.25"}}) {
        SCOPED_TRACE(unitChoice);
        BankStockCriteria c = bankCriteria();
        c.unitChoice = unitChoice;
        c.withRate = true;
        c.method = 4;
        const qint64 id = FillBnkStkSt(year(), mst(), *ctx().gCnWork, kinds, c, 0);
        EXPECT_EQ(test::dumpRows(*ctx().gCnWork,
                                 QStringLiteral("SELECT round(Rate, 4) FROM StkMnt WHERE StkId = %1 AND PrdId = 4").arg(id)),
                  QStringList({rate}));
    }
}

TEST_F(StockMovementTest, PositionAgainstTheLevelsOfOneOrEveryGodown)
{
    // Product 1 (340) levels in two godowns; product 2 (−8) a minimum of 0;
    // product 4 (5) none: its over-stock is its stock.
    mst().execute("INSERT INTO PrdGdnSet (PrdGdnSetId, NewId, PrdId, GdnId, MinLevel, MaxLevel) VALUES "
                  "(1, ?, 1, 1, 100, 200), (2, ?, 1, 2, 50, 100), (3, ?, 2, 1, 0, 10)",
                  {company(), company(), company()});
    const auto position = [](int godown, ClosingFilter filter = ClosingFilter::All) {
        StockPositionCriteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.date = d(5, 31);
        c.subGroups = {10};
        c.godownId = godown;
        c.locationId = 1;
        c.closing = filter;
        const qint64 id = FillStkPos(year(), mst(), *ctx().gCnWork, KindLists::parse("92,94,83", "93,210,82"), c, 0);
        return test::dumpRows(*ctx().gCnWork, QStringLiteral("SELECT PrdId, BalStk, MinLevel, MaxLevel, Dificit, "
                                                             "OverStk FROM StkPos WHERE StkPosId = %1 ORDER BY PrdId")
                                                  .arg(id));
    };
    // Every godown: levels summed, 340 over 300 by 40.
    EXPECT_EQ(position(0), QStringList({"1|340|150|300|0|40", "2|-8|0|10|8|0", "4|5|0|0|0|5"}));
    // Godown 2 holds no stock in the fixture; product 2 has no level row there.
    EXPECT_EQ(position(2), QStringList({"1|0|50|100|50|0", "2|0|0|0|0|0", "4|0|0|0|0|0"}));
    EXPECT_EQ(position(0, ClosingFilter::NonZero), QStringList({"1|340|150|300|0|40", "4|5|0|0|0|5"}));
    // A second row of product 1 in godown 1: one godown takes its first row
    // (340 over 200 by 140); every godown adds all three (min 450, max 700).
    mst().execute("INSERT INTO PrdGdnSet (PrdGdnSetId, NewId, PrdId, GdnId, MinLevel, MaxLevel) VALUES "
                  "(4, ?, 1, 1, 300, 400)",
                  {company()});
    EXPECT_EQ(position(1), QStringList({"1|340|100|200|0|140", "2|-8|0|10|8|0", "4|5|0|0|0|5"}));
    EXPECT_EQ(position(0).at(0), "1|340|450|700|110|0");
}

// The next build of the position deletes the window's previous run first:
// the work file keeps one run per window, not one for every Ok.
TEST_F(StockMovementTest, ThePositionsNextRunReplacesTheLastOne)
{
    StockPositionCriteria c;
    c.companyId = company();
    c.yearId = yearId();
    c.date = d(5, 31);
    c.subGroups = {10};
    c.locationId = 1;
    const KindLists kinds = KindLists::parse("92,94,83", "93,210,82");
    const qint64 first = FillStkPos(year(), mst(), *ctx().gCnWork, kinds, c, 0);
    const QStringList one = test::dumpRows(*ctx().gCnWork, "SELECT count(*) FROM StkPos");
    ASSERT_NE(one, QStringList{"0"});
    FillStkPos(year(), mst(), *ctx().gCnWork, kinds, c, first);
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, "SELECT count(*) FROM StkPos"), one);
    EXPECT_EQ(test::dumpRows(*ctx().gCnWork, "SELECT count(DISTINCT StkPosId) FROM StkPos"), QStringList{"1"});
}

} // namespace
