// Rate look-ups: the rate masters (party, godown, general; unit-matched rows
// first; a 0 rate falls through), the last line of document kinds, the landed
// rate, the opening-stock rate, batch and transaction rates, and the
// set-based forms against the one-product answer.

#include "services/itemdocs/lastpurchase.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services_fixture.h"

#include <functional>
#include <map>
#include <random>

using namespace vv;
using namespace vv::services;
using namespace vv::services::rates;
using vv::test::scripted;

namespace {

class RatesTest : public vv::test::ServicesTest {
protected:
    // Unit 1 strip (the first unit), unit 2 box of 10 strips.
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(2, "Box");
        addProduct(100, 1, 2);
        addCnv(100, 2, 1, 10.0);
    }

    static void partyRate(long product, int unit, long party, const QDate& date, double pur, double sal,
                          const QString& type = "2")
    {
        const long id = mst().query("SELECT coalesce(max(PrtyWRateId), 0) + 1 FROM PrtyWRate").field(0, 0).toInt();
        mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, "
                      "SalRate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {id, company(), product, unit, type, date, party, pur, sal});
    }
    static void generalRate(long product, int unit, const QDate& date, double pur, double sal)
    {
        partyRate(product, unit, 0, date, pur, sal, "1");
    }
    static void godownRate(long product, int unit, int godown, const QDate& date, double pur, double sal)
    {
        const long id = mst().query("SELECT coalesce(max(PGRId), 0) + 1 FROM PrdGdnRate").field(0, 0).toInt();
        mst().execute("INSERT INTO PrdGdnRate (PGRId, NewId, PrdId, GdnId, UnitId, RateDate, PurRate, SalRate) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      {id, company(), product, godown, unit, date, pur, sal});
    }

    struct DocLine {
        int unit = 1;
        double qty = 0, rate = 0, basQty = 0, basRate = 0;
        double disc1Val = 0, disc2Val = 0, disc1Rate = 0, disc2Rate = 0, disc3Val = 0, disc3Rate = 0;
        double mrp = 0;
        int godown = 1;
    };
    // One item document of one line; returns its SPId.
    static long docLine(int kind, const QDate& date, long product, const DocLine& l, int location = 1)
    {
        const long sp = document(kind, date);
        year().execute("UPDATE SP SET LocId = ? WHERE SPId = ?", {location, sp});
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, Disc1Val, "
                       "Disc2Val, Disc1Rate, Disc2Rate, Disc3Val, Disc3Rate, PGdnId) VALUES "
                       "((SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {sp, product, l.qty, l.unit, l.rate, l.basQty, l.basRate, l.mrp, l.disc1Val, l.disc2Val,
                        l.disc1Rate, l.disc2Rate, l.disc3Val, l.disc3Rate, l.godown});
        return sp;
    }
    static void openingAt(long product, int unit, double qty, double rate, double basRate, int kind = 84)
    {
        const long id = year().query("SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk").field(0, 0).toInt();
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Rate, BasQty, "
                       "BasRate, CostId) VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, 0)",
                       {id, company(), yearId(), kind, product, qty, unit, rate, qty, basRate});
    }

    static double prdRate(const QDate& date, int unit, long party, int godown, int kind = 2, long product = 100)
    {
        return GetPrdRate(&mst(), date, product, unit, party, godown, kind, company(), 0);
    }
    static double tns(const QString& kinds, const QDate& date, int unit, int godown = 0, int location = 0)
    {
        return PrdCurRateNo(&year(), company(), yearId(), date, 100, kinds, " tns ", "", godown, location, unit);
    }
};

TEST_F(RatesTest, ProductRateComesFromThePartyThenTheGodownThenTheGeneralRate)
{
    generalRate(100, 1, d(4, 1), 8, 10);
    godownRate(100, 1, 3, d(4, 1), 18, 20);
    partyRate(100, 1, 55, d(4, 1), 28, 30);
    partyRate(100, 1, 55, d(4, 1), 29, 31);  // same date, higher id: wins
    partyRate(100, 1, 55, d(6, 1), 38, 40);  // after the document date

    struct Case {
        const char* what;
        long party;
        int godown, kind;
        double expected;
    } const cases[] = {
        {"party rate, latest id of the day", 55, 3, 2, 31},
        {"purchase rate of the party", 55, 3, 1, 29},
        {"party 0 never reads party rates", 0, 3, 2, 20},
        {"godown 0 never reads godown rates", 0, 0, 2, 10},
        {"a party without rates", 56, 0, 2, 10},
        {"another rate kind", 55, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 1, c.party, c.godown, c.kind), c.expected);
    }
    EXPECT_DOUBLE_EQ(prdRate(d(6, 1), 1, 55, 3), 40);
    EXPECT_DOUBLE_EQ(prdRate(QDate(2024, 3, 31), 1, 55, 3), 0);  // before every rate
}

// A row whose rate cannot be used (a Null rate, a conversion to 0 units)
// shows the routine's message; the next source then gives the rate.
TEST_F(RatesTest, AnUnusableRowIsShownAndTheNextSourceAsked)
{
    addProduct(101, 1, 2);
    addCnv(101, 2, 1, 0.0);  // one box is 0 strips
    generalRate(101, 1, d(4, 1), 8, 10);
    partyRate(101, 1, 55, d(4, 1), 28, 30);
    mst().execute("UPDATE PrtyWRate SET SalRate = NULL WHERE ActId = 55 AND PrdId = 101");
    godownRate(101, 2, 3, d(4, 1), 180, 200);  // kept per box

    scripted().expect("GetPrdRate 94 Invalid use of Null", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 1, 55, 0, 2, 101), 10);
    EXPECT_FALSE(scripted().pending());

    scripted().expect("GetPrdRate 11 Division by zero", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 1, 0, 3, 2, 101), 10);
    EXPECT_FALSE(scripted().pending());

    // The purchase rate of the same party row is usable: no message.
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 1, 55, 0, 1, 101), 28);
}

// The proposed rate is one service: the message shows for every caller,
// not only for the library routine.
TEST_F(RatesTest, EveryCallerOfTheProposedRateIsToldOfANullRate)
{
    addProduct(101, 1, 2);
    generalRate(101, 1, d(4, 1), 8, 10);
    partyRate(101, 1, 55, d(4, 1), 28, 30);
    mst().execute("UPDATE PrtyWRate SET PurRate = NULL WHERE ActId = 55 AND PrdId = 101");
    itemdocs::LastPurchaseQuery q;
    q.companyId = company();
    q.yearId = yearId();
    q.productId = 101;
    q.partyId = 55;
    q.unitId = 1;
    q.date = d(5, 1);
    const struct {
        const char* caller;
        std::function<double()> rate;
    } callers[] = {
        {"the library routine", [] { return prdRate(d(5, 1), 1, 55, 0, 1, 101); }},
        {"the rate service", [] { return productRate(mst(), d(5, 1), 101, 1, 55, 0, kPurchase, company()); }},
        {"the last purchase with no line",
         [&] { return itemdocs::GetLstPurRate(mst(), year(), q, {1, 2, ""}).actualRate; }},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        scripted().expect("GetPrdRate 94 Invalid use of Null", ui::vbOK, "Information Message");
        EXPECT_DOUBLE_EQ(c.rate(), 8);  // the general rate, after the message
        EXPECT_FALSE(scripted().pending());
    }
}

// The general rate of the master alone (source "Mst"): a row that cannot
// give a rate shows the routine's message and the rate is 0.
TEST_F(RatesTest, AnUnusableGeneralRateOfTheMasterIsShownAndGivesNothing)
{
    addProduct(101, 1, 2);
    addCnv(101, 2, 1, 0.0);  // one box is 0 strips
    generalRate(101, 2, d(4, 1), 80, 100);
    scripted().expect("PrdCurRateNo 11 Division by zero", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(PrdCurRateNo(&mst(), company(), 0, d(5, 1), 101, "", "Mst", "Sal", 0, 0, 1), 0);
    EXPECT_FALSE(scripted().pending());
    mst().execute("UPDATE PrtyWRate SET SalRate = NULL WHERE PrdId = 101");
    scripted().expect("PrdCurRateNo 94 Invalid use of Null", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(PrdCurRateNo(&mst(), company(), 0, d(5, 1), 101, "", "Mst", "Sal", 0, 0, 1), 0);
    EXPECT_FALSE(scripted().pending());
}

TEST_F(RatesTest, AZeroRateFallsThroughAndTheUnitMatchedRowWins)
{
    generalRate(100, 2, d(4, 1), 0, 100);  // per box of 10
    partyRate(100, 1, 55, d(4, 1), 0, 0);  // a party row with rate 0
    // The party's 0 lets the general rate through, per strip: 100 / 10.
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 1, 55, 0), 10);
    // Asked per box: the box row itself; unit 0 is the first unit, the strip.
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 2, 0, 0), 100);
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 0, 0, 0), 10);

    // A strip row wins over a later box row when strips are asked.
    generalRate(100, 1, d(4, 10), 0, 12);
    generalRate(100, 2, d(4, 20), 0, 150);
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 1, 0, 0), 12);
    EXPECT_DOUBLE_EQ(prdRate(d(5, 1), 2, 0, 0), 150);

    // The master look-up of the last-rate routine takes the same general rate.
    EXPECT_DOUBLE_EQ(PrdCurRateNo(&mst(), company(), 0, d(5, 1), 100, "", "Mst", " sal", 0, 0, 1), 12);
    EXPECT_DOUBLE_EQ(PrdCurRateNo(&mst(), company(), 0, d(5, 1), 100, "", "MST", "Xyz", 0, 0, 1), 0);
}

TEST_F(RatesTest, LastLineRateOfTheKindsInTheAskedUnit)
{
    docLine(92, d(4, 5), 100, {.unit = 1, .qty = 10, .rate = 9, .basQty = 10, .basRate = 9});
    docLine(92, d(4, 8), 100, {.unit = 2, .qty = 1, .rate = 95, .basQty = 10, .basRate = 9.5});
    docLine(93, d(4, 9), 100, {.unit = 1, .qty = 1, .rate = 20, .basQty = 1, .basRate = 20});
    docLine(92, d(5, 1), 100, {.unit = 1, .qty = 1, .rate = 99, .basQty = 1, .basRate = 99});  // later

    EXPECT_DOUBLE_EQ(tns("92", d(4, 30), 0), 9.5);  // unit 0, line in boxes: its BasRate
    EXPECT_DOUBLE_EQ(tns("92", d(4, 30), 2), 95);   // the unit asked: the line's Rate
    EXPECT_DOUBLE_EQ(tns("92", d(4, 30), 1), 9.5);  // another unit: converted
    EXPECT_DOUBLE_EQ(tns("92, 93", d(4, 30), 1), 20);
    EXPECT_DOUBLE_EQ(tns("92", d(4, 6), 1), 9);
    EXPECT_DOUBLE_EQ(tns("92", d(5, 1), 1), 99);
    EXPECT_DOUBLE_EQ(tns("94", d(5, 1), 1), 0);

    // Two lines of one date: the higher document id; godown and location filters.
    docLine(92, d(5, 1), 100, {.unit = 1, .qty = 1, .rate = 77, .basQty = 1, .basRate = 77, .godown = 2}, 3);
    EXPECT_DOUBLE_EQ(tns("92", d(5, 1), 1), 77);
    EXPECT_DOUBLE_EQ(tns("92", d(5, 1), 1, 1), 99);
    EXPECT_DOUBLE_EQ(tns("92", d(5, 1), 1, 0, 1), 99);
    EXPECT_DOUBLE_EQ(tns("92", d(5, 1), 1, 2, 3), 77);

    scripted().expect("Enter parameters properly.", ui::vbOK, "Validation Message");
    EXPECT_DOUBLE_EQ(PrdCurRateNo(&year(), company(), yearId(), d(5, 1), 100, "92", "Tnx", "", 0, 0, 1), 0);
}

TEST_F(RatesTest, SaleRatesAndTheLastTradingSale)
{
    generalRate(100, 1, d(4, 1), 0, 10);
    generalRate(100, 2, d(4, 10), 0, 110);  // no unit condition, no conversion
    partyRate(100, 1, 55, d(4, 5), 0, 30);
    partyRate(100, 1, 55, d(4, 5), 0, 31);
    EXPECT_DOUBLE_EQ(GetGenSalRate(100, d(5, 1), 999, &mst()), 110);
    EXPECT_DOUBLE_EQ(GetGenSalRate(100, d(4, 9), 999, &mst()), 10);
    EXPECT_DOUBLE_EQ(GetPrtySalRate(55, 100, d(5, 1), 999, &mst()), 31);
    EXPECT_DOUBLE_EQ(GetPrtySalRate(56, 100, d(5, 1), 999, &mst()), 0);

    docLine(7, d(4, 5), 100, {.unit = 2, .qty = 1, .rate = 105});
    docLine(93, d(4, 6), 100, {.unit = 1, .qty = 1, .rate = 12});
    EXPECT_DOUBLE_EQ(GetLstSalRate(&year(), d(5, 1), 100, 0), 105);
    EXPECT_DOUBLE_EQ(GetLstSalRate(&year(), d(4, 4), 100, 0), 0);
    // The last-sale flag of the rate look-up takes the same.
    EXPECT_DOUBLE_EQ(GetPrdRate(&mst(), d(5, 1), 100, 1, 0, 0, 2, company(), 1), 105);
}

TEST_F(RatesTest, OpeningStockRate)
{
    EXPECT_DOUBLE_EQ(GetOpStkRate(company(), yearId(), 100, 1), 0);
    openingAt(100, 2, 3, 100, 10.0, 86);  // a kind that is not an opening kind
    openingAt(100, 2, 3, 120, 12.0, 85);  // kept per box of 10
    EXPECT_DOUBLE_EQ(GetOpStkRate(company(), yearId(), 100, 1), 12);
    EXPECT_DOUBLE_EQ(GetOpStkRate(company(), yearId(), 100, 0), 12);
    EXPECT_DOUBLE_EQ(GetOpStkRate(company(), yearId(), 100, 2), 120);
    year().execute("UPDATE OpStk SET Rate = 120.456 WHERE DocId = 85");
    EXPECT_DOUBLE_EQ(GetOpStkRate(company(), yearId(), 100, 2), 120.46);  // same unit: two decimals
}

TEST_F(RatesTest, LandedRateOfTheLastReceipt)
{
    // 10 at 100 less 50, 5 per cent tax: (950 + 47.5) / 10.
    const long sp = docLine(13, d(4, 5), 100, {.unit = 1, .qty = 10, .rate = 100, .basQty = 10, .basRate = 100,
                                               .disc1Val = 50});
    year().execute("UPDATE SP SET STaxRate = 5 WHERE SPId = ?", {sp});
    EXPECT_DOUBLE_EQ(LstRvsRate(d(5, 1), 100, "13", 0, 0, 1), 99.75);
    // Per cent discounts when asked in the base unit of a line in another unit.
    year().execute("UPDATE SPDet SET UnitId = 2, Qty = 1, Rate = 1000, Disc1Rate = 10, Disc2Rate = 5 WHERE SpId = ?",
                   {sp});
    EXPECT_DOUBLE_EQ(LstRvsRate(d(5, 1), 100, "13", 0, 0, 0), (850 + 42.5) / 10);
    // Asked in a third unit: quantity and rate converted (10 strips at 100).
    EXPECT_DOUBLE_EQ(LstRvsRate(d(5, 1), 100, "13", 0, 0, 1), (850 + 42.5) / 10);

    // A purchase bill keeps its stockist and retail rates in the second
    // discount: its second discount is the third pair.
    const long bill = docLine(92, d(4, 20), 100, {.unit = 1, .qty = 10, .rate = 100, .basQty = 10, .basRate = 100,
                                                  .disc1Val = 50, .disc2Val = 120, .disc2Rate = 110,
                                                  .disc3Val = 20});
    year().execute("UPDATE SP SET STaxRate = 5 WHERE SPId = ?", {bill});
    EXPECT_DOUBLE_EQ(LstRvsRate(d(5, 1), 100, "92", 0, 0, 1), (930 + 46.5) / 10);
    year().execute("UPDATE SPDet SET UnitId = 2, Disc1Rate = 10, Disc3Rate = 2 WHERE SpId = ?", {bill});
    EXPECT_DOUBLE_EQ(LstRvsRate(d(5, 1), 100, "92", 0, 0, 0), (880 + 44) / 10.0);

    // A line without quantity says the division it cannot make and gives
    // the rate it was read at.
    year().execute("UPDATE SPDet SET UnitId = 1, Qty = 0 WHERE SpId = ?", {bill});
    scripted().expect("LstRvsRate 11 Division by zero", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(LstRvsRate(d(5, 1), 100, "92", 0, 0, 1), 100);
    scripted().verify();
    EXPECT_DOUBLE_EQ(LstRvsRate(d(4, 1), 100, "92", 0, 0, 1), 0);
}

TEST_F(RatesTest, ErrorsShowTheRoutinesMessageAndGiveZero)
{
    // Each query of each source asked fails in turn with its own message:
    // the row in the unit, then in any unit; party, godown and general rate.
    struct Case {
        long party;
        int godown;
        int messages;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{55, 0, 4}, Case{55, 1, 6}}) {
        SCOPED_TRACE(c.messages);
        for (int i = 0; i < c.messages; ++i)
            scripted().expect("GetPrdRate 3704 Operation is not allowed", ui::vbOK, "Information Message");
        EXPECT_DOUBLE_EQ(GetPrdRate(nullptr, d(5, 1), 100, 1, c.party, c.godown, 2, company(), 0), 0);
        scripted().verify();
    }
    for (int i = 0; i < 2; ++i)
        scripted().expect("PrdCurRateNo 3704 Operation is not allowed", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(PrdCurRateNo(nullptr, company(), 0, d(5, 1), 100, "", "Mst", "Sal", 0, 0, 1), 0);
    scripted().verify();
    scripted().expect("LstRvsRate 5", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(LstRvsRate(d(5, 1), 100, "92;x", 0, 0, 1), 0);
    EXPECT_THROW(landedRate(year(), mst(), {company(), yearId(), {92}}, QDate(), 100, 1), ServiceError);
}

// A Null rate where the routine reads it is said as an invalid use of Null
// and gives 0.
TEST_F(RatesTest, ANullRateOnTheFoundRowIsSaidAndGivesZero)
{
    docLine(92, d(4, 5), 100, {.unit = 2, .qty = 1, .rate = 95, .basQty = 10, .basRate = 9.5});
    year().execute("UPDATE SPDet SET Rate = NULL");
    scripted().expect("PrdCurRateNo 94 Invalid use of Null", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(tns("92", d(4, 30), 2), 0);
    scripted().verify();
    EXPECT_DOUBLE_EQ(tns("92", d(4, 30), 0), 9.5);  // the base rate is there

    openingAt(100, 2, 3, 120, 12.0, 85);
    year().execute("UPDATE OpStk SET BasRate = NULL");
    scripted().expect("GetOpStkRate 94 Invalid use of Null", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(GetOpStkRate(company(), yearId(), 100, 0), 0);
    scripted().verify();
    EXPECT_DOUBLE_EQ(GetOpStkRate(company(), yearId(), 100, 2), 120);
}

// The set-based forms give what the one-product forms give, over products
// in both units with lines, master rows and opening rows spread at random.
TEST_F(RatesTest, EveryProductsRateInOneQueryEqualsTheOneProductAnswer)
{
    std::mt19937 rnd(7);
    UnitOf unitOf;
    for (long p = 200; p < 240; ++p) {
        addProduct(p, 1, 2);
        if (p % 5 != 0)
            addCnv(p, 2, 1, 10.0);
        unitOf[p] = static_cast<int>(rnd() % 3);  // 0, 1 or 2
        for (int i = 0; i < static_cast<int>(rnd() % 6); ++i) {
            const int unit = 1 + static_cast<int>(rnd() % 2);
            const int kind = i % 3 == 0 ? 92 : 13;
            const long sp = docLine(kind, d(4, 1 + static_cast<int>(rnd() % 3)), p,
                                    {.unit = unit, .qty = double(rnd() % 5), .rate = double(1 + rnd() % 90),
                                     .basQty = double(rnd() % 50), .basRate = double(1 + rnd() % 9),
                                     .disc1Val = 1, .disc2Val = 2, .disc1Rate = 3, .disc2Rate = 4, .disc3Val = 5,
                                     .disc3Rate = 6, .godown = 1 + static_cast<int>(rnd() % 2)});
            year().execute("UPDATE SP SET STaxRate = 5, DiscRate = 1, AddOthRate = 2, LessOthRate = 3 WHERE SPId = ?",
                           {sp});
            generalRate(p, unit, d(4, 1 + static_cast<int>(rnd() % 3)), double(rnd() % 3 * 10), double(rnd() % 50));
            if (rnd() % 2)
                openingAt(p, unit, 5, double(rnd() % 40), double(rnd() % 4));
        }
    }
    const LineScope all{company(), yearId(), {13, 92}, 0, 0};
    const LineScope godown2{company(), yearId(), {13, 92}, 2, 1};
    const auto lines = lastLineRates(year(), mst(), all, d(4, 2), unitOf);
    const auto linesGodown = lastLineRates(year(), mst(), godown2, d(4, 3), unitOf);
    const auto landedAll = landedRates(year(), mst(), all, d(4, 3), unitOf);
    const auto purchases = generalRates(mst(), company(), d(4, 2), kPurchase, unitOf);
    const auto openings = openingStockRates(year(), mst(), company(), yearId(), unitOf);
    const auto value = [](const auto& map, long p) {
        const auto it = map.find(p);
        return it == map.end() ? 0.0 : it->second;
    };
    for (const auto& [p, unit] : unitOf) {
        SCOPED_TRACE(testing::Message() << "product " << p << " unit " << unit);
        EXPECT_DOUBLE_EQ(value(lines, p), lastLineRate(year(), mst(), all, d(4, 2), p, unit));
        EXPECT_DOUBLE_EQ(value(linesGodown, p), lastLineRate(year(), mst(), godown2, d(4, 3), p, unit));
        EXPECT_DOUBLE_EQ(value(landedAll, p), landedRate(year(), mst(), all, d(4, 3), p, unit));
        EXPECT_DOUBLE_EQ(value(purchases, p), rates::generalRate(mst(), d(4, 2), p, unit, kPurchase, company()));
        EXPECT_DOUBLE_EQ(value(openings, p), openingStockRate(year(), mst(), company(), yearId(), p, unit));
    }
}

// The latest line of each product in each godown: by day (a time of day
// does not count), then document, then line; only the scope's documents.
// The same whether every line is read in one pass (many products, the
// kinds' documents a large share of the year's), through the document index
// (few of them), or through the product index (few products).
TEST_F(RatesTest, LatestLineInEachGodownReadEitherWay)
{
    const auto at = [](const QDate& date, int godown, double basRate, double basQty = 1) {
        return docLine(92, date, 100, {.unit = 1, .qty = basQty, .rate = basRate, .basQty = basQty, .basRate = basRate,
                                       .godown = godown});
    };
    at(d(4, 10), 1, 10);
    const long landedBill = docLine(92, d(4, 10), 100,
                                    {.unit = 1, .qty = 2, .rate = 12, .basQty = 2, .basRate = 12, .disc1Rate = 10,
                                     .godown = 1});  // same day, later document
    year().execute("UPDATE SP SET STaxRate = 5 WHERE SPId = ?", {landedBill});
    at(d(4, 25), 2, 25);
    at(d(4, 5), 2, 20);  // a later document of an earlier day
    const long twoLines = at(d(4, 15), 3, 30);
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) "
                   "VALUES ((SELECT max(SpDetId) + 1 FROM SPDet), ?, 100, 1, 1, 33, 1, 33, 3)",
                   {twoLines});
    at(d(5, 2), 3, 99);                                   // after the day
    docLine(13, d(4, 28), 100, {.unit = 1, .qty = 1, .rate = 77, .basQty = 1, .basRate = 77, .godown = 3});  // a sale
    const long otherCompany = at(d(4, 29), 3, 66);
    year().execute("UPDATE SP SET NewId = ? WHERE SPId = ?", {company() + 1, otherCompany});
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) "
                   "VALUES ((SELECT max(SpDetId) + 1 FROM SPDet), 9999, 100, 1, 1, 55, 1, 55, 3)");  // no header
    const long withTime = at(d(4, 12), 4, 44);
    at(d(4, 12), 4, 40);
    year().execute("UPDATE SP SET DocDate = '2024-04-12 18:00:00' WHERE SPId = ?", {withTime});
    docLine(92, d(4, 20), 101, {.unit = 1, .qty = 1, .rate = 5, .basQty = 1, .basRate = 5, .godown = 1});  // not asked

    const LineScope purchases{company(), yearId(), {92}, 0, 1};
    const std::map<std::pair<long, int>, double> rates{{{100, 1}, 12}, {{100, 2}, 25}, {{100, 3}, 33}, {{100, 4}, 40}};
    const auto pairs = [](const ByGodown& m) {
        std::map<std::pair<long, int>, double> out;
        m.forEach([&](qint64 key, double v) { out[{static_cast<long>(key >> 32), static_cast<int>(key)}] = v; });
        return out;
    };
    struct Case {
        const char* name;
        bool manyProducts;
        int otherDocuments;
    } const cases[] = {{"many products, one pass", true, 0},
                       {"many products, few of the kinds' documents", true, 40},
                       {"few products", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.otherDocuments; ++i)
            document(13, d(4, 1));
        UnitOf unitOf{{100, 0}};
        if (c.manyProducts)
            for (long p = 5000; p <= 6000; ++p)
                unitOf.emplace(p, 0);
        EXPECT_EQ(pairs(lastLineRatesByGodown(year(), mst(), purchases, d(4, 30), unitOf)), rates);
        // 2 at 12 less 10 % is 21.60, plus 5 % tax 22.68, per unit 11.34.
        const ByGodown landed = landedRatesByGodown(year(), mst(), purchases, d(4, 30), unitOf);
        ASSERT_TRUE(landed.find(godownPair(100, 1)));
        EXPECT_NEAR(*landed.find(godownPair(100, 1)), 11.34, 1e-9);
        EXPECT_EQ(landed.size(), 4u);
    }
}

class BatchRatesTest : public RatesTest {
protected:
    // A movement of batch `b` with its rates; returns nothing.
    static void receipt(long b, int kind, const QDate& date, int unit, double prdRate, double mrp, double rate1,
                        double rate2, double basRate = 0, int godown = 1)
    {
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, DocDate, UnitId, "
                       "PrdRate, MRPRate, Rate1, Rate2, BasRate) VALUES ((SELECT coalesce(max(PrdEntDetId), 0) + 1 FROM "
                       "PrdEntDet), ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {b, company(), yearId(), godown, kind, date, unit, prdRate, mrp, rate1, rate2, basRate});
    }
    static double batchRate(long b, const QDate& date, int unit, int which, int godown = 0)
    {
        return GetBatchRate(nullptr, company(), yearId(), b, date, unit, godown, 0, which);
    }
    static double docRate(long b, const QDate& date, int which)
    {
        return GetBatchDocRate(&year(), company(), yearId(), 100, b, date, 0, 0, which);
    }
};

TEST_F(BatchRatesTest, ReceiptRatesOfABatch)
{
    const long b = batch(100, "B1", "2026-06-15");
    receipt(b, 92, d(4, 5), 1, 8, 20, 10, 11);
    receipt(b, 92, d(4, 5), 1, 9, 21, 12, 9);   // same date, Rate1 12: wins
    receipt(b, 192, d(4, 7), 1, 7, 22, 6, 5);   // transfer in
    receipt(b, 94, d(4, 20), 1, 1, 1, 1, 1);    // after the dates asked

    EXPECT_DOUBLE_EQ(batchRate(b, d(4, 5), 1, 3), 12);
    EXPECT_DOUBLE_EQ(batchRate(b, d(4, 5), 1, 4), 9);
    EXPECT_DOUBLE_EQ(batchRate(b, d(4, 5), 1, 5), 0);
    EXPECT_DOUBLE_EQ(batchRate(b, d(4, 10), 1, 2), 22);  // the transfer counts here
    EXPECT_DOUBLE_EQ(docRate(b, d(4, 10), 1), 21);       // and not here
    EXPECT_DOUBLE_EQ(batchRate(b, d(4, 5), 2, 1), 90);   // per box of 10
    EXPECT_DOUBLE_EQ(batchRate(b, d(4, 4), 1, 1), 0);

    // A receipt kept per box with MRP 50, asked per first unit: 5.
    const long boxed = batch(100, "B2", "2026-06-15");
    receipt(boxed, 92, d(4, 5), 2, 400, 50, 450, 420);
    EXPECT_DOUBLE_EQ(docRate(boxed, d(4, 5), 1), 5);
    EXPECT_DOUBLE_EQ(docRate(boxed, d(4, 5), 2), 45);
    EXPECT_DOUBLE_EQ(docRate(boxed, d(4, 5), 4), 0);

    scripted().expect("(Reading batch rate) A date is required.", ui::vbOK, "Information message");
    EXPECT_DOUBLE_EQ(batchRate(b, QDate(), 1, 1), 0);
}

TEST_F(BatchRatesTest, PurchaseAndIssueBaseRates)
{
    const long b = batch(100, "B1", "2026-06-15");
    receipt(b, 92, d(4, 5), 1, 0, 0, 0, 0, 9);
    receipt(b, 96, d(4, 8), 1, 0, 0, 0, 0, 9.5);
    receipt(b, 93, d(4, 9), 1, 0, 0, 0, 0, 14);
    receipt(b, 210, d(4, 12), 1, 0, 0, 0, 0, 15);
    EXPECT_DOUBLE_EQ(GetBatchPurRate(&year(), company(), yearId(), 100, b, d(4, 30), 0, 0), 9.5);
    EXPECT_DOUBLE_EQ(GetBatchPurRate(&year(), company(), yearId(), 100, b, d(4, 6), 0, 0), 9);
    EXPECT_DOUBLE_EQ(GetBatchBasRate(&year(), company(), yearId(), 100, b, d(4, 30), 0, 0), 15);
    EXPECT_DOUBLE_EQ(GetBatchBasRate(&year(), company(), yearId(), 100, b, d(4, 10), 0, 0), 14);
    EXPECT_DOUBLE_EQ(GetBatchBasRate(&year(), company(), yearId(), 100, b, d(4, 10), 2, 0), 0);

    // Batch 0: the product's latest purchase, goods-received or sales-return line.
    docLine(92, d(4, 5), 100, {.unit = 1, .qty = 1, .rate = 9, .basQty = 1, .basRate = 9});
    docLine(94, d(4, 8), 100, {.unit = 2, .qty = 1, .rate = 95, .basQty = 10, .basRate = 9.5});
    docLine(93, d(4, 9), 100, {.unit = 1, .qty = 1, .rate = 20, .basQty = 1, .basRate = 20});
    EXPECT_DOUBLE_EQ(GetBatchPurRate(&year(), company(), yearId(), 100, 0, d(4, 30), 0, 0), 9.5);
    EXPECT_DOUBLE_EQ(GetBatchPurRate(&year(), company(), yearId(), 100, -1, d(4, 7), 0, 0), 9);
}

TEST_F(BatchRatesTest, LastTransactionRateByThePartysType)
{
    // The last purchase: per box, 950 for super stockists, stockist 900, retail 980, MRP 1200.
    docLine(92, d(4, 1), 100, {.unit = 1, .qty = 1, .rate = 1, .basQty = 1, .basRate = 1});
    docLine(92, d(4, 5), 100, {.unit = 2, .qty = 1, .rate = 950, .basQty = 10, .basRate = 95, .disc2Val = 980,
                               .disc2Rate = 900, .mrp = 1200});
    mst().execute("INSERT INTO ActDet (ActId, MWLL) VALUES (61, '1'), (62, '2'), (63, '3'), (64, ' ')");
    const auto last = [&](long party, int unit, int which) {
        return GetLastTrnRate(&sys(), &mst(), &year(), company(), yearId(), d(5, 1), 100, "92", party, 0, 0, unit,
                              which);
    };
    setNewRes1("0000000001");  // a super stockist
    struct Case {
        const char* what;
        long party;
        int unit, which;
        double expected;
    } const cases[] = {
        {"the company's own type, line's unit: its Rate", 61, 2, 1, 950},
        {"the company's own type, another unit: BasRate converted", 61, 1, 1, 95},
        {"a stockist: Disc2Rate", 62, 2, 1, 900},
        {"a stockist per strip", 62, 1, 1, 90},
        {"a retail shop: Disc2Val", 63, 2, 1, 980},
        {"no type: the MRP", 64, 2, 1, 1200},
        {"an account without details: the MRP", 65, 1, 1, 120},
        {"which 2: the MRP", 62, 2, 2, 1200},
        {"another which", 62, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(last(c.party, c.unit, c.which), c.expected);
    }
    // Equal types are tested before type 2.
    setNewRes1("0000000002");
    EXPECT_DOUBLE_EQ(last(62, 2, 1), 950);
    EXPECT_DOUBLE_EQ(last(61, 2, 1), 0);  // a super stockist of a stockist: no rate

    // Option 11 "2": the party rate of the master, no document read.
    setNewRes1("00000000022");
    partyRate(100, 2, 62, d(4, 1), 0, 777);
    EXPECT_DOUBLE_EQ(last(62, 2, 1), 777);
}

} // namespace
