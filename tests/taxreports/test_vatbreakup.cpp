// The VAT break-up: one bill per case with its sums worked out by hand, the
// selection of documents by class, period, company and year, the party, and
// the custom variant's rate and tax-type narrowing.

#include "platform/db/transaction.h"
#include "services/reports/tax/taxcolumns.h"
#include "services/reports/tax/vatbreakup.h"
#include "taxreports/vat_fixture.h"

#include <map>

namespace vv::test {
namespace {

using reports::TaxField;
using F = TaxField;

class VatBreakupTest : public VatTest {
protected:
    reports::VatQuery query(int docClass, QDate from = {2024, 4, 1}, QDate to = {2025, 3, 31})
    {
        reports::VatQuery q;
        q.docClass = docClass;
        q.from = from;
        q.to = to;
        q.companyId = 1;
        q.yearId = 1;
        return q;
    }
    reports::VatBreakup standard(const reports::VatQuery& q)
    {
        return reports::standardBreakup(year(), ctx().gMstDbPath, q);
    }
    reports::VatBreakup custom(const reports::VatQuery& q, bool excise = false)
    {
        return reports::customBreakup(year(), ctx().gMstDbPath, q, excise);
    }
};

struct BillCase {
    const char* name;
    int kind, docClass;
    std::vector<VatLine> lines;
    VatHeader header;
    std::map<TaxField, double> expected;  // every other amount must be 0
};

TEST_F(VatBreakupTest, EachBillIsBrokenUpByKindRateAndHeaderOnce)
{
    const std::vector<BillCase> cases = {
        {"12.5 is its own rate, 12.49 and 13.5 are other rates", 93, 1,
         {{"1", 12.5, 100, 12.50}, {"1", 12.49, 200, 24.98}, {"1", 13.5, 100, 13.50}}, {},
         {{F::Vat12Bas, 100}, {F::Vat12Val, 12.50}, {F::VatOthBas, 300}, {F::VatOthVal, 38.48}, {F::NetAmt, 450.98}}},
        {"4 and 5 per cent", 93, 1, {{"1", 4, 250, 10}, {"1", 5, 40, 2}}, {},
         {{F::Vat4Bas, 250}, {F::Vat4Val, 10}, {F::Vat5Bas, 40}, {F::Vat5Val, 2}, {F::NetAmt, 302}}},
        {"VAT 0 with a tax of 3.00 counts the value only", 93, 1, {{"1", 0, 100, 3.00}}, {},
         {{F::Vat0Bas, 100}, {F::NetAmt, 100}}},
        {"a line without tax kind counts in VAT 0 and its tax nowhere", 93, 1,
         {{"0", 4, 70, 2.80}, {"<null>", 0, 30, 1}, {"", 12.5, 10, 1.25}}, {}, {{F::Vat0Bas, 110}, {F::NetAmt, 110}}},
        {"CST at any rate, base in the net", 93, 1, {{"2", 0, 100, 0}, {"2", 2, 200, 4.00}}, {},
         {{F::CSTBas, 300}, {F::CSTVal, 4}, {F::NetAmt, 304}}},
        {"header amounts once for three lines; kind 93 keeps rates in Disc2Val", 93, 1,
         {{"1", 4, 100, 4, 1.00}, {"1", 4, 100, 4, 1.00}, {"1", 4, 100, 4, 1.00}},
         {10, 5, 2, 1, 0.30},
         {{F::Vat4Bas, 300}, {F::Vat4Val, 12}, {F::AddAmt, 15}, {F::LessAmt, 3}, {F::RoundAmt, 0.30},
          {F::NetAmt, 324.30}}},
        {"a purchase (92) and a retail sale (210) never add Disc2Val", 92, 2, {{"1", 4, 100, 4, 55}}, {0, 0, 1, 0, 0},
         {{F::Vat4Bas, 100}, {F::Vat4Val, 4}, {F::LessAmt, 1}, {F::NetAmt, 103}}},
        {"kind 210", 210, 1, {{"1", 4, 100, 4, 55}}, {}, {{F::Vat4Bas, 100}, {F::Vat4Val, 4}, {F::NetAmt, 104}}},
        // The taxable value is the line's after both discounts, the second
        // where the kind keeps it: a purchase's Disc3Val, a previous-version
        // purchase's (8) Disc2Val.
        {"a purchase's second discount lowers its taxable value", 92, 2, {{"1", 4, 100, 3.92, 15, 2}}, {},
         {{F::Vat4Bas, 98}, {F::Vat4Val, 3.92}, {F::NetAmt, 101.92}}},
        {"an imported purchase's Disc2Val is its second discount", 8, 2, {{"1", 4, 100, 3.92, 2}}, {},
         {{F::Vat4Bas, 98}, {F::Vat4Val, 3.92}, {F::NetAmt, 101.92}}},
        // A bill taxed in the footer: its lines, of no tax kind, are of the
        // footer's kind and rate, and the footer's tax counts once.
        {"VAT 4 % in the footer", 93, 1, {{"0", 0, 150, 0}, {"0", 0, 100, 0}},
         {.sTaxRate = 4, .sTaxType = "1", .sTaxVal = 10},
         {{F::Vat4Bas, 250}, {F::Vat4Val, 10}, {F::NetAmt, 260}}},
        {"CST 2 % in a purchase's footer", 92, 2, {{"0", 0, 200, 0}}, {.sTaxRate = 2, .sTaxType = "2", .sTaxVal = 4},
         {{F::CSTBas, 200}, {F::CSTVal, 4}, {F::NetAmt, 204}}},
        // 4 % of 0.10 is 0.004, stored as 0.00: still a bill taxed at 4 % in its footer.
        {"a footer tax that rounds to nothing keeps the footer's rate", 93, 1, {{"0", 0, 0.10, 0}},
         {.sTaxRate = 4, .sTaxType = "1", .sTaxVal = 0},
         {{F::Vat4Bas, 0.10}, {F::NetAmt, 0.10}}},
        // The sales return keeps its lines' retail rates in Disc2Val: no discount of the bill.
        {"a sales return's Disc2Val is a rate", 96, 3, {{"0", 0, 50, 0, 1.00}, {"0", 0, 50, 0, 2.00}},
         {0, 0, 5.00, 0, 0}, {{F::Vat0Bas, 100}, {F::LessAmt, 5}, {F::NetAmt, 95}}},
    };
    for (const BillCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearBills();
        bill(c.kind, "S", 1, "2024-05-10", Arun, c.lines, c.header);
        const reports::VatBreakup r = standard(query(c.docClass));
        ASSERT_EQ(r.bills.size(), 1u);
        EXPECT_EQ(r.lines, static_cast<qint64>(c.lines.size()));
        for (int i = reports::kFirstTaxAmount; i < reports::kTaxFieldCount; ++i) {
            const auto f = static_cast<TaxField>(i);
            const auto e = c.expected.find(f);
            SCOPED_TRACE(reports::taxFieldName(f).toStdString());
            EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, f)), paise(e == c.expected.end() ? 0 : e->second));
            EXPECT_EQ(paise(reports::amountOf(r.totals, f)), paise(e == c.expected.end() ? 0 : e->second));
        }
    }
}

TEST_F(VatBreakupTest, KindByFirstCharacterRateMissingIsOtherTaxMissingIsLeftOut)
{
    const qint64 id = bill(93, "S", 1, "2024-05-10", Arun,
                           {{"1A", 4, 100, 4}, {"1", 4, 50, 2}, {"2B", 2, 30, 0.60}, {"3", 5, 20, 1}, {"1", 5, 10, 0.50}});
    year().execute("UPDATE SPDet SET ExRate = NULL WHERE SpId = ? AND SrNo = 2", {id});
    year().execute("UPDATE SPDet SET ExPUnit = NULL WHERE SpId = ? AND SrNo IN (3, 5)", {id});
    const reports::VatBreakup r = standard(query(1));
    ASSERT_EQ(r.bills.size(), 1u);
    const std::map<TaxField, double> expected{{F::Vat4Bas, 100}, {F::Vat4Val, 4},  {F::VatOthBas, 50}, {F::VatOthVal, 2},
                                              {F::CSTBas, 30},   {F::Vat0Bas, 20}, {F::Vat5Bas, 10},   {F::NetAmt, 216}};
    for (int i = reports::kFirstTaxAmount; i < reports::kTaxFieldCount; ++i) {
        const auto f = static_cast<TaxField>(i);
        const auto e = expected.find(f);
        SCOPED_TRACE(reports::taxFieldName(f).toStdString());
        EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, f)), paise(e == expected.end() ? 0 : e->second));
    }
}

// A missing quantity or rounding is left out of its sum, and no box says so
// (one per failing line of a year would say nothing new): the quantity's
// line keeps its tax, the bill its other figures.
TEST_F(VatBreakupTest, AMissingQuantityOrRoundingIsLeftOutOfItsSumWithNoBox)
{
    const qint64 id = bill(93, "S", 1, "2024-05-10", Arun, {{"1", 4, 100, 4}, {"1", 4, 50, 2}});
    year().execute("UPDATE SPDet SET Qty = NULL WHERE SpId = ? AND SrNo = 2", {id});
    year().execute("UPDATE SP SET RoundUp = NULL WHERE SPId = ?", {id});
    const reports::VatBreakup r = standard(query(1));
    ASSERT_EQ(r.bills.size(), 1u);
    EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::Vat4Bas)), 10000);
    EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::Vat4Val)), 600);
    EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::RoundAmt)), 0);
    EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::NetAmt)), 10600);
    EXPECT_TRUE(scripted().shown().empty());
}

TEST_F(VatBreakupTest, ClassPeriodCompanyAndYearChooseTheBills)
{
    const qint64 a = bill(142, "R", 1, "2024-04-30", Arun, {{"1", 4, 100, 4}});
    const qint64 b = bill(93, "S", 2, "2024-04-30 18:45:00", Arun, {{"1", 4, 200, 8}});  // the to-date, late in the day
    const qint64 c = bill(93, "S", 1, "2024-04-30", Arun, {{"1", 4, 50, 2}});
    bill(93, "S", 3, "2024-05-01", Arun, {{"1", 4, 10, 0.40}});    // the day after
    bill(93, "S", 4, "2024-03-31", Arun, {{"1", 4, 10, 0.40}});    // the day before
    bill(94, "G", 1, "2024-04-10", Arun, {{"1", 4, 10, 0.40}});    // a goods-received note: no class
    const qint64 other = bill(93, "X", 1, "2024-04-10", Arun, {{"1", 4, 10, 0.40}});
    year().execute("UPDATE SP SET NewId = 2 WHERE SPId = ?", {other});
    const qint64 older = bill(93, "Y", 1, "2024-04-10", Arun, {{"1", 4, 10, 0.40}});
    year().execute("UPDATE SP SET OldId = 2 WHERE SPId = ?", {older});

    const reports::VatBreakup sales = standard(query(1, {2024, 4, 1}, {2024, 4, 30}));
    ASSERT_EQ(sales.bills.size(), 3u);
    // By the stored date, its time of day included, then by bill id: the
    // bill kept at 18:45 comes after both bills of that day kept without a time.
    EXPECT_EQ(sales.bills[0].spId, a);
    EXPECT_EQ(sales.bills[1].spId, c);
    EXPECT_EQ(sales.bills[2].spId, b);
    EXPECT_EQ(sales.bills[2].docNo, "S2");
    EXPECT_EQ(sales.bills[2].docDate, QDate(2024, 4, 30));
    EXPECT_EQ(paise(reports::amountOf(sales.totals, F::NetAmt)), 36400);

    const reports::VatBreakup returns = standard(query(3, {2024, 4, 1}, {2024, 4, 30}));
    ASSERT_EQ(returns.bills.size(), 1u);
    EXPECT_EQ(returns.bills[0].spId, a);

    EXPECT_TRUE(standard(query(1, {2024, 5, 2}, {2024, 5, 1})).bills.empty());
    const reports::VatBreakup none = standard(query(4));
    EXPECT_TRUE(none.bills.empty());
    EXPECT_EQ(none.lines, 0);
    EXPECT_EQ(reports::amountOf(none.totals, F::NetAmt), 0);
}

TEST_F(VatBreakupTest, PartyIsAct2IdForKindOneElseAct1Id)
{
    Header h;
    h.billNo = "  SB-77 ";
    h.billDate = "2024-04-08";
    bill(1, "P", 1, "2024-04-10", Cash, {{"1", 4, 100, 4}}, h, Bharat);
    bill(92, "P", 2, "2024-04-11", Arun, {{"1", 4, 100, 4}}, {}, Bharat);
    bill(92, "P", 3, "2024-04-12", Cash, {{"1", 4, 100, 4}});
    bill(92, "P", 4, "2024-04-13", 999, {{"1", 4, 100, 4}});
    const reports::VatBreakup r = standard(query(2));
    ASSERT_EQ(r.bills.size(), 4u);
    EXPECT_EQ(r.bills[0].partyName, "Bharat Pharma");
    EXPECT_EQ(r.bills[0].lstNo, "LST-102");
    EXPECT_EQ(r.bills[0].cstNo, "");
    EXPECT_EQ(r.bills[0].billNo, "SB-77");
    EXPECT_EQ(r.bills[0].billDate, QDate(2024, 4, 8));
    EXPECT_EQ(r.bills[1].partyName, "Arun Medicals");
    EXPECT_EQ(r.bills[1].cstNo, "CST-101");
    EXPECT_EQ(r.bills[2].partyName, "Cash");  // no detail row
    EXPECT_EQ(r.bills[2].lstNo, "");
    EXPECT_EQ(r.bills[3].partyName, "");  // no account
}

TEST_F(VatBreakupTest, MastersStayUntouchedAndDetached)
{
    bill(93, "S", 1, "2024-04-10", Arun, {{"1", 4, 100, 4}});
    standard(query(1));
    // The masters file is free again: the year connection can attach it under the same name.
    EXPECT_NO_THROW(year().attach(ctx().gMstDbPath, "vtmst"));
    year().detach("vtmst");
}

// One bill: VAT 4 % 100.00 (4.00), VAT 12.5 % 200.00 (25.00), a header of
// add 10, discount 2 and round 0.30, and Disc2Val 1.00 on the 4 % line.
TEST_F(VatBreakupTest, RangesOfBillIdsReadAtOnceGiveTheOneStatementsRowsInOrder)
{
    // Three ranges of ids (1-3, 4-6, 7): each day's bills lie in all of them.
    const char* days[] = {"2024-04-12", "2024-04-10", "2024-04-11 18:00:00", "2024-04-10",
                          "2024-04-12", "2024-04-11", "2024-04-10"};
    for (int i = 1; i <= 7; ++i) {
        Header h;
        h.roundUp = 0.01 * i;
        bill(93, "S", i, days[i - 1], i % 2 ? Arun : Cash, {{"1", 4, 100.0 * i, 4.0 * i}, {"2", 2, 10, 0.2}}, h);
    }
    // 11 April: bill 6 (no time) before bill 3 (18:00).
    const qint64 order[] = {2, 4, 7, 6, 3, 1, 5};
    const reports::VatBreakup one = reports::standardBreakup(year(), ctx().gMstDbPath, query(1), 1);
    for (int parts : {1, 3, 7, 12}) {
        SCOPED_TRACE(parts);
        const reports::VatBreakup r = reports::standardBreakup(year(), ctx().gMstDbPath, query(1), parts);
        ASSERT_EQ(r.bills.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(r.bills[i].spId, order[i]);
            EXPECT_EQ(r.bills[i].partyName, order[i] % 2 ? "Arun Medicals" : "Cash");
            EXPECT_EQ(r.bills[i].docDate, one.bills[i].docDate);
            EXPECT_EQ(r.bills[i].sums, one.bills[i].sums);
        }
        // 104 x (1 + ... + 7) + 7 x 10.20 + 0.01 x 28
        EXPECT_EQ(paise(reports::amountOf(r.totals, F::NetAmt)), 291200 + 7140 + 28);
        EXPECT_EQ(r.totals, one.totals);
        EXPECT_EQ(r.lines, 14);
    }
    // Bills not yet committed on this connection are not seen by others: it reads them itself.
    db::Transaction tx(year());
    bill(93, "S", 8, "2024-04-09", Cash, {{"1", 4, 1000, 40}});
    const reports::VatBreakup pending = reports::standardBreakup(year(), ctx().gMstDbPath, query(1), 3);
    ASSERT_EQ(pending.bills.size(), 8u);
    EXPECT_EQ(pending.bills[0].spId, 8);
}

TEST_F(VatBreakupTest, CustomRateNarrowsTheLines)
{
    // The wholesale bill's Disc2Val (1.00) is a value it carries back, no discount: the net leaves it alone.
    Header h{10, 0, 2, 0, 0.30};
    bill(93, "S", 1, "2024-04-10", Arun, {{"1", 4, 100, 4, 1.00}, {"1", 12.5, 200, 25, 0}}, h);
    struct RateCase {
        double rate;
        bool listed;
        double taxVal, net;
        const char* rateText;
    };
    for (const RateCase& c : std::vector<RateCase>{
             {-1, true, 29, 100 + 4 + 200 + 25 + 10 + 0.30 - 2, "12.5"},
             {0, false, 0, 0, ""},
             {4, true, 4, 100 + 4 + 10 + 0.30 - 2, "4"}}) {
        SCOPED_TRACE(c.rate);
        reports::VatQuery q = query(1);
        q.rate = c.rate;
        const reports::VatBreakup r = custom(q);
        ASSERT_EQ(r.bills.size(), c.listed ? 1u : 0u);
        EXPECT_EQ(paise(r.totalTaxVal), paise(c.taxVal));
        EXPECT_EQ(paise(reports::amountOf(r.totals, F::NetAmt)), paise(c.net));
        if (c.listed) {
            EXPECT_EQ(r.bills[0].taxKind, "1");
            EXPECT_EQ(r.bills[0].taxRate, c.rateText);
            EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::NetAmt)), paise(c.net));
        }
    }
}

TEST_F(VatBreakupTest, CustomTaxTypeListsBillsByTheirCountedLines)
{
    // A: VAT 4 % 100.00 (4.00), then CST 200.00 (4.00); B: CST only; C: VAT only.
    const qint64 a = bill(93, "S", 1, "2024-04-10", Arun, {{"1", 4, 100, 4}, {"2", 2, 200, 4}});
    const qint64 b = bill(93, "S", 2, "2024-04-11", Arun, {{"2", 2, 50, 1}});
    const qint64 c = bill(93, "S", 3, "2024-04-12", Arun, {{"1", 5, 20, 1}});

    reports::VatQuery q = query(1);
    q.taxType = "1";
    reports::VatBreakup r = custom(q);
    ASSERT_EQ(r.bills.size(), 2u);
    EXPECT_EQ(r.bills[0].spId, a);
    EXPECT_EQ(r.bills[0].taxKind, "1");  // its last counted line, not its last line
    EXPECT_EQ(r.bills[0].taxRate, "4");
    EXPECT_EQ(paise(r.bills[0].taxVal), 400);
    EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::NetAmt)), 10400);
    EXPECT_EQ(r.bills[1].spId, c);
    // The totals are those of the listed bills.
    EXPECT_EQ(paise(r.totalTaxVal), 500);
    EXPECT_EQ(paise(reports::amountOf(r.totals, F::NetAmt)), 10400 + 2100);

    q.taxType = "2";
    r = custom(q);
    ASSERT_EQ(r.bills.size(), 2u);
    EXPECT_EQ(r.bills[0].spId, a);
    EXPECT_EQ(r.bills[0].taxKind, "2");
    EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::NetAmt)), 20400);
    EXPECT_EQ(r.bills[1].spId, b);

    q.taxType = "All Tax";
    r = custom(q);
    ASSERT_EQ(r.bills.size(), 3u);
    EXPECT_EQ(r.bills[0].taxKind, "2");
    EXPECT_EQ(paise(r.totalTaxVal), 400 + 400 + 100 + 100);

    // Excise: no line counts, every bill is listed with its header amounts only.
    q.taxType = "Excise";
    EXPECT_TRUE(custom(q).bills.empty());
    r = custom(q, true);
    ASSERT_EQ(r.bills.size(), 3u);
    EXPECT_EQ(paise(r.bills[0].taxVal), 0);
    EXPECT_EQ(paise(reports::amountOf(r.totals, F::NetAmt)), 0);
}

// Every line's second discount lowers the bill, a line of the other kind's
// too: a purchase of VAT 4 % 100.00 (4.00) and CST 2 % 50.00 (1.00), each
// with a second discount of 2.00.
TEST_F(VatBreakupTest, CustomTaxTypeTakesEveryLinesSecondDiscount)
{
    bill(92, "P", 1, "2024-04-10", Arun, {{"1", 4, 100, 4, 0, 2}, {"2", 2, 50, 1, 0, 2}});
    const struct { const char* type; double taxBas, taxVal, less, net; } cases[] = {
        {"1", 98, 4, 2, 100},        // 100 - 2 + 4, less the CST line's 2.00
        {"2", 48, 1, 2, 47},         // 50 - 2 + 1, less the VAT line's 2.00
        {"All Tax", 146, 5, 0, 151}, // both lines counted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        reports::VatQuery q = query(2);
        q.taxType = c.type;
        const reports::VatBreakup r = custom(q);
        ASSERT_EQ(r.bills.size(), 1u);
        EXPECT_EQ(paise(r.bills[0].taxBas), paise(c.taxBas));
        EXPECT_EQ(paise(r.bills[0].taxVal), paise(c.taxVal));
        EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::LessAmt)), paise(c.less));
        EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::NetAmt)), paise(c.net));
        EXPECT_EQ(paise(reports::amountOf(r.totals, F::NetAmt)), paise(c.net));
    }
}

// A bill taxed in the footer is counted under the footer's kind and rate, with its tax.
TEST_F(VatBreakupTest, CustomCountsAFooterTaxedBillUnderTheFootersKind)
{
    Header h;
    h.sTaxRate = 4;
    h.sTaxType = "1";
    h.sTaxVal = 10;
    bill(93, "S", 1, "2024-04-10", Arun, {{"0", 0, 150, 0}, {"0", 0, 100, 0}}, h);
    reports::VatQuery q = query(1);
    for (auto [type, rate] : {std::pair<const char*, double>{"1", -1}, {"All Tax", -1}, {"1", 4}}) {
        SCOPED_TRACE(std::string(type) + " " + std::to_string(rate));
        q.taxType = type;
        q.rate = rate;
        const reports::VatBreakup r = custom(q);
        ASSERT_EQ(r.bills.size(), 1u);
        EXPECT_EQ(r.bills[0].taxKind, "1");
        EXPECT_EQ(r.bills[0].taxRate, "4");
        EXPECT_EQ(paise(r.bills[0].taxBas), 25000);
        EXPECT_EQ(paise(r.bills[0].taxVal), 1000);
        EXPECT_EQ(paise(reports::amountOf(r.bills[0].sums, F::NetAmt)), 26000);
    }
    q.taxType = "2";
    q.rate = -1;
    EXPECT_TRUE(custom(q).bills.empty());
}

TEST_F(VatBreakupTest, ColumnSwitchesReadOneAsOnAndSaveReplacesTheRow)
{
    auto cols = reports::taxColumns(year());
    ASSERT_TRUE(cols.has_value());
    for (bool on : cols->on)
        EXPECT_TRUE(on);  // a new year shows every column
    year().execute("UPDATE TaxDetails SET Party = 0, Vat4Bas = NULL, Vat4Val = 2");
    cols = reports::taxColumns(year());
    EXPECT_FALSE((*cols)[F::Party]);
    EXPECT_FALSE((*cols)[F::Vat4Bas]);
    EXPECT_FALSE((*cols)[F::Vat4Val]);
    EXPECT_TRUE((*cols)[F::NetAmt]);

    reports::TaxColumns c;
    c.set(F::BillDate, true);
    c.set(F::DocDate, true);
    reports::saveTaxColumns(year(), c);
    EXPECT_EQ(dumpRows(year(), "SELECT COUNT(*), SUM(DocDate), SUM(BillDate), SUM(NetAmt) FROM TaxDetails"),
              QStringList{"1|1|1|0"});

    // A failing insert keeps the old row: the delete goes back with it.
    year().execute("CREATE TRIGGER failTax BEFORE INSERT ON TaxDetails BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    reports::TaxColumns all;
    all.on.fill(true);
    EXPECT_THROW(reports::saveTaxColumns(year(), all), db::Error);
    EXPECT_EQ(dumpRows(year(), "SELECT COUNT(*), SUM(DocDate), SUM(BillDate), SUM(NetAmt) FROM TaxDetails"),
              QStringList{"1|1|1|0"});

    year().execute("DROP TRIGGER failTax");
    year().execute("DELETE FROM TaxDetails");
    EXPECT_FALSE(reports::taxColumns(year()).has_value());
}

} // namespace
} // namespace vv::test
