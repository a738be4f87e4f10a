// The sales return's own arithmetic without the window: the expiry
// deduction by calendar months, the cells a clerk types with their
// refusals, the line tax on the rate or the MRP, the bill copy's expiry
// refusal, and the footer worked out from the side typed with the net and
// its rounding.

#include "entries/returns/srline.h"
#include "entries/returns/srtotals.h"

#include <gtest/gtest.h>

#include <functional>

namespace vv::test {
namespace {

using namespace entries::returns;
using entries::FooterPairs;
using entries::kPairAddOther;
using entries::kPairTax;

SRSettings options(int taxPos, int taxBase)
{
    SRSettings s;
    s.intTaxPos = taxPos;
    s.intTaxBase = taxBase;
    return s;
}

// A line of a product: quantity, rate, MRP, with its amount.
SRLine line(double qty, double rate, double mrp = 0)
{
    SRLine l;
    l.set(colPrdId, "503");
    l.putPlain(colQty, qty);
    l.put2(colRate, rate);
    l.put2(colAmount, qty * rate);
    l.put2(colMRP, mrp);
    return l;
}

TEST(SalesReturnExpiry, DeductionByCalendarMonths)
{
    struct Case {
        QDate expiry, returned;
        double rate;
    };
    const std::vector<Case> cases{
        {QDate(2024, 7, 31), QDate(2024, 4, 15), 30},   // three month boundaries ahead
        {QDate(2024, 8, 1), QDate(2024, 4, 15), 0},     // four ahead: full credit
        {QDate(2023, 12, 31), QDate(2024, 4, 15), 100}, // four behind: no credit
        {QDate(2024, 1, 15), QDate(2024, 4, 30), 30},   // the day does not count
        {QDate(2024, 1, 15), QDate(2024, 5, 1), 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpiryDiscRate(c.expiry, c.returned), c.rate) << c.expiry.toString().toStdString();

    // Taken in the expiry editor: no credit zeroes the rate and the amount.
    SRLine l = line(4, 10);
    expiryTaken(l, QDate(2023, 12, 31), QDate(2024, 4, 15), options(1, 2));
    EXPECT_EQ(l.cell[colExpiry], "31/Dec/2023");
    EXPECT_EQ(l.cell[colDiscRate], "100.00");
    EXPECT_EQ(l.cell[colRate], "0");
    EXPECT_EQ(l.cell[colAmount], "0");
    EXPECT_EQ(l.cell[colTotAmt], "0.00");
    l = line(4, 10);
    expiryTaken(l, QDate(2024, 7, 31), QDate(2024, 4, 15), options(1, 2));
    EXPECT_EQ(l.cell[colDiscVal], "12.00");
    EXPECT_EQ(l.cell[colTotAmt], "28.00");
}

TEST(SalesReturnLines, TypedCellsAndTheirRefusals)
{
    struct Case {
        const char* name;
        SRSettings settings;
        std::function<SRLine()> start;
        int col;
        QString typed;
        bool accepted;
        QString message;
        std::map<int, QString> cells;
    };
    auto withDisc = [] {
        SRLine l = line(3, 100);
        return l;
    };
    auto vati = [] {
        SRLine l = line(2, 50, 110);
        l.set(colTaxTypeId, "6");
        return l;
    };
    auto taxed = [] {
        SRLine l = line(2, 50);
        l.put2(colDiscVal, 10);
        l.put2(colDiscRate, 10);
        l.set(colTaxTypeId, "1");
        l.put2(colTaxRate, 5);
        return l;
    };
    const std::vector<Case> cases{
        {"discount value: its rate follows", options(1, 2), withDisc, colDiscVal, "15", true, "",
         {{colDiscRate, "5.00"}, {colDiscVal, "15.00"}, {colTotAmt, "285.00"}}},
        {"amount: the rate follows", options(1, 2), [] { return line(4, 10); }, colAmount, "250", true, "",
         {{colRate, "62.50"}, {colAmount, "250.00"}, {colTotAmt, "250.00"}}},
        {"quantity kept plain, the rest with two decimals", options(1, 2), [] { return line(1, 10); }, colQty, "3",
         true, "", {{colQty, "3"}, {colAmount, "30.00"}, {colTotAmt, "30.00"}}},
        {"quantity 0 refused without a word", options(1, 2), [] { return line(1, 10); }, colQty, "0", false, "",
         {{colQty, "1"}}},
        {"rate 0 refused", options(1, 2), [] { return line(1, 10); }, colRate, "0", false, "", {{colRate, "10.00"}}},
        {"amount 0 refused", options(1, 2), [] { return line(1, 10); }, colAmount, "0", false, "",
         {{colAmount, "10.00"}}},
        {"a free quantity below 0 refused", options(1, 2), [] { return line(10, 10); }, colFreeQty, "-3", false,
         "Quantity can not be negative.", {{colFreeQty, ""}}},
        {"free quantity", options(1, 2), [] { return line(10, 10); }, colFreeQty, "2", true, "",
         {{colFreeQty, "2.00"}}},
        // Tax on the MRP, included: 220 - 220 / 1.10, whatever the rate.
        {"VATI on the MRP", options(2, 1), vati, colTaxRate, "10", true, "",
         {{colTaxVal, "20.00"}, {colTotAmt, "120.00"}}},
        // Tax on the rate less the discount: 5 % of 90.
        {"tax rate on the discounted amount", options(2, 2), taxed, colTaxRate, "5", true, "",
         {{colTaxVal, "4.50"}, {colTotAmt, "94.50"}}},
        {"tax value: the rate that gives it", options(2, 2), taxed, colTaxVal, "9", true, "",
         {{colTaxRate, "10.00"}, {colTotAmt, "99.00"}}},
        // With the tax in the footer a typed line is Amount - Disc Val, whatever its type.
        {"discount rate, tax in the footer", options(1, 2), taxed, colDiscRate, "20", true, "",
         {{colDiscVal, "20.00"}, {colTotAmt, "80.00"}}},
        {"no tax position: no total", options(0, 2), [] { return line(1, 10); }, colQty, "2", true, "",
         {{colAmount, "20.00"}, {colTotAmt, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SRLine l = c.start();
        const SRCellResult r = commitCell(l, c.col, c.typed, c.settings);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.message, c.message);
        for (const auto& [col, text] : c.cells)
            EXPECT_EQ(l.cell[size_t(col)], text) << col;
    }

    // A tax type chosen keeps the line's discount in its total.
    SRLine l = taxed();
    changeTaxType(l, 2, "CST", options(2, 2));
    EXPECT_EQ(l.cell[colTaxType], "CST");
    EXPECT_EQ(l.cell[colTaxVal], "4.50");
    EXPECT_EQ(l.cell[colTotAmt], "94.50");
}

TEST(SalesReturnLines, BillLineCopiedWithItsExpiryDeduction)
{
    // Return date 10 June: more than three months expired is refused.
    const QDate returned(2024, 6, 10);
    struct Case {
        QString expiry;
        bool allowed;
        QString discRate;  // the bill's 5 % and the deduction
    };
    // A line without an expiry has nothing to expire: the bill's 5 % alone.
    const std::vector<Case> cases{
        {"28/Feb/2024", false, ""}, {"01/Mar/2024", true, "35.00"}, {"31/Aug/2024", true, "35.00"},
        {"01/Oct/2024", true, "5.00"}, {"", true, "5.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry.toStdString());
        itemdocs::ItemLine x;
        x.SrNo = 3;
        x.PrdId = 503;
        x.UnitId = 2;
        x.Qty = 4;
        x.Qty1 = 1;
        x.Rate = 25;
        x.MRPRate = 40;
        x.Disc1Rate = 5;
        x.ExRate = 5;
        x.PrdExt5 = "1xy";
        x.RgEntNo = "B7";
        x.RgPgNo = c.expiry;
        EXPECT_EQ(copyExpiryAllowed(x, returned), c.allowed);
        if (!c.allowed)
            continue;
        SRCopiedFrom from{"BC", "BATCHED CAPS", "1", "Box", "12.00 Box", 7, 20, 30};
        SRLine l;
        fillCopiedLine(l, x, from, returned, options(1, 2));
        EXPECT_EQ(l.cell[colSrNo], "3");
        EXPECT_EQ(l.cell[colQty], "4.00");
        EXPECT_EQ(l.cell[colFreeQty], "1");
        EXPECT_EQ(l.cell[colAmount], "100.00");
        EXPECT_EQ(l.cell[colDiscRate], c.discRate);
        const double disc = 100 * db::leadingNumber(c.discRate) / 100;
        EXPECT_EQ(l.cell[colDiscVal], FmtNum(disc, 2));
        // The bill's line tax on the discounted amount, in the total whatever the position.
        EXPECT_EQ(l.cell[colTaxVal], FmtNum((100 - disc) * 0.05, 2));
        EXPECT_EQ(l.cell[colTotAmt], FmtNum(100 - disc + (100 - disc) * 0.05, 2));
        EXPECT_EQ(l.cell[colTaxType], "VATE");
        EXPECT_EQ(l.cell[colPrdEntId], "7");
        EXPECT_EQ(l.cell[colStkRate], "20.00");
        EXPECT_EQ(l.cell[colRetRate], "30.00");
        EXPECT_EQ(l.cell[colBatchCtrl], "1");
    }
}

TEST(SalesReturnTotals, FooterFollowsTheBoxTypedIn)
{
    // Lines of 600.00 and 400.00 and the empty entry row: gross 1000.00; 2
    // free at rate 10 and MRP 15.
    std::vector<SRLine> rows(3);
    rows[0].put2(colTotAmt, 600);
    rows[0].putPlain(colQty, 10);
    rows[0].put2(colRate, 10);
    rows[0].put2(colFreeQty, 2);
    rows[0].put2(colMRP, 15);
    rows[1].put2(colTotAmt, 400);
    struct Case {
        const char* name;
        SRSettings settings;
        int code;
        FooterPairs in;
        FooterPairs out;
        double net;
        double totFG;
    };
    const SRSettings footerTax = options(1, 2);
    const std::vector<Case> cases{
        {"a line changed: every value from its rate", footerTax, -1, {{10, 5, 2, 1, 50}, {}},
         {{10, 5, 2, 1, 50}, {100, 45, 18, 9, 10}}, 964, 20},
        {"discount rate typed: not the free goods", footerTax, 0, {{10, 5, 2, 1, 50}, {0, 0, 0, 0, 7}},
         {{10, 5, 2, 1, 50}, {100, 45, 18, 9, 7}}, 961, 20},
        {"discount value typed", footerTax, 1, {{0, 5, 2, 1, 0}, {200, 0, 0, 0, 0}},
         {{20, 5, 2, 1, 0}, {200, 40, 16, 8, 0}}, 848, 20},
        {"free goods value typed: its rate on the free goods total", footerTax, 9, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 5}},
         {{0, 0, 0, 0, 25}, {0, 0, 0, 0, 5}}, 1005, 20},
        // Tax on the MRP value (150), and free goods valued at the MRP.
        {"tax rate on the MRP value", options(1, 1), 2, {{0, 10, 0, 0, 0}, {}}, {{0, 10, 0, 0, 0}, {0, 15, 0, 0, 0}},
         1015, 30},
        // Tax per line: the footer's tax stays out of the net.
        {"tax per line", options(2, 2), 2, {{0, 10, 0, 0, 0}, {}}, {{0, 10, 0, 0, 0}, {0, 100, 0, 0, 0}}, 1000, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SRFooter f{c.in, 1};
        SRSettings s = c.settings;
        s.roundingStep = "0";
        const SRTotals t = CalSalRetTotals(rows, f, c.code, s);
        EXPECT_DOUBLE_EQ(t.gross, 1000);
        EXPECT_DOUBLE_EQ(t.totFG, c.totFG);
        EXPECT_DOUBLE_EQ(t.totMRP, 150);
        for (size_t p = 0; p < 5; ++p) {
            EXPECT_DOUBLE_EQ(f.pairs.rate[p], c.out.rate[p]) << p;
            EXPECT_DOUBLE_EQ(f.pairs.value[p], c.out.value[p]) << p;
        }
        EXPECT_DOUBLE_EQ(t.net, c.net);
        EXPECT_DOUBLE_EQ(t.rndNet, c.net);
    }
}

TEST(SalesReturnTotals, EdgesOfTheFooter)
{
    std::vector<SRLine> none(1);
    // A typed value without a gross keeps its rate; a percent whose base is 0 keeps it too.
    for (int code : {1, 3, 5, 7, 9}) {
        SRFooter f{{{3, 5, 2, 1, 4}, {50, 10, 7, 7, 7}}, 1};
        CalSalRetTotals(none, f, code, options(1, 2));
        EXPECT_EQ(f.pairs.rate, (std::array<double, 5>{3, 5, 2, 1, 4})) << code;
    }
    std::vector<SRLine> rows(1);
    rows[0].put2(colTotAmt, 100);
    SRFooter all{{{100, 0, 3, 0, 0}, {100, 0, 5, 0, 0}}, 1};
    CalSalRetTotals(rows, all, 5, options(1, 2));
    EXPECT_DOUBLE_EQ(all.pairs.rate[kPairAddOther], 3);
    // VATI in the footer: included in its base.
    rows[0].put2(colTotAmt, 1100);
    SRFooter vati{{{0, 10, 0, 0, 0}, {}}, 6};
    SRSettings s = options(1, 2);
    s.roundingStep = "6";
    s.roundingStyle = "2";
    SRTotals t = CalSalRetTotals(rows, vati, 2, s);
    EXPECT_DOUBLE_EQ(vati.pairs.value[kPairTax], 100);
    EXPECT_DOUBLE_EQ(t.net, 1200);
    // Rounded to the rupee: 100.40 credits 100.00, the round-off -0.40.
    rows[0].put2(colTotAmt, 100.4);
    SRFooter plain{{}, 1};
    t = CalSalRetTotals(rows, plain, -1, s);
    EXPECT_DOUBLE_EQ(t.net, 100.4);
    EXPECT_DOUBLE_EQ(t.rndNet, 100);
    EXPECT_DOUBLE_EQ(t.round, -0.4);
    // No tax position: the net shown stays.
    t = CalSalRetTotals(rows, plain, -1, options(0, 2), 77);
    EXPECT_DOUBLE_EQ(t.net, 77);
    // No rounding step stored: the net unrounded, with the message.
    SRSettings unrounded = options(1, 2);
    t = CalSalRetTotals(rows, plain, -1, unrounded);
    EXPECT_DOUBLE_EQ(t.rndNet, 100.4);
    EXPECT_EQ(t.roundingMessage, "Rounding value is not given in database");
}

// A discount value typed on a gross of 0 still works the tax, add-other and
// less-other values out from their rates (the discount rate stays); a tax
// value typed over a tax base of 0 is no rate.
TEST(SalesReturnTotals, DiscountValueOnNoGrossAndTaxValueOnNoBase)
{
    std::vector<SRLine> none(1);
    SRFooter f{{{3, 5, 2, 1, 4}, {0, 10, 7, 7, 7}}, 1};
    CalSalRetTotals(none, f, 1, options(1, 2));
    EXPECT_EQ(f.pairs.rate, (std::array<double, 5>{3, 5, 2, 1, 4}));
    EXPECT_EQ(f.pairs.value, (std::array<double, 5>{0, 0, 0, 0, 7}));

    // Gross 100.00, the tax on the MRP value, which is 0.
    std::vector<SRLine> rows(2);
    rows[0].put2(colTotAmt, 100);
    SRFooter t{{{0, 5, 0, 0, 0}, {0, 50, 0, 0, 0}}, 1};
    const SRTotals sums = CalSalRetTotals(rows, t, 3, options(1, 1));
    ASSERT_DOUBLE_EQ(sums.totMRP, 0);
    EXPECT_DOUBLE_EQ(t.pairs.rate[kPairTax], 0);
    EXPECT_DOUBLE_EQ(t.pairs.value[kPairTax], 50);
}

} // namespace
} // namespace vv::test
