// The totals of a purchase: the lines summed, the footer pairs worked out in
// the direction the user typed, the footer tax repricing the lines, the
// discount base, the net and its rounding.

#include "purchase_fixture.h"

using namespace vv::test::purchase;

namespace {

// A line of Qty x Rate at the actual rate Rate, MRP and free quantity as given, no tax.
PurchaseLine plain(const char* qty, const char* rate, const char* mrp = "0", const char* free = "")
{
    PurchaseLine l = row({{colQty, qty}, {colRate, rate}, {colMRP, mrp}, {colFreeQty, free}, {colTaxTypeId, "1"}});
    l.put2(colActRate, l.num(colRate));
    l.put2(colAmount, l.num(colQty) * l.num(colActRate));
    l.put2(colTaxVal, 0);
    l.put2(colTotAmt, l.num(colAmount));
    return l;
}

PurchaseLine entryRow() { return PurchaseLine{}; }

TEST(PurchaseTotals, AnEmptyGridTotalsNothing)
{
    std::vector<PurchaseLine> rows{entryRow()};
    PurchaseFooter f;
    f[boxDiscRate] = 10;
    const PurchaseTotals t = CalPurTotals(rows, f, boxDiscRate, settings(Footer, OnRate));
    EXPECT_EQ(t.gross, 0);
    EXPECT_EQ(t.totFG, 0);
    EXPECT_EQ(t.totMRPText(), "");
    EXPECT_EQ(f[boxDiscVal], 0);
    EXPECT_EQ(t.net, 0);
    EXPECT_EQ(f.taxType, 1) << "the first footer tax is selected";
    // Typing in a box recalculates only past its guard label.
    EXPECT_EQ(FooterGuard(t, boxDiscVal), 0);
    EXPECT_EQ(FooterGuard(t, boxSTaxRate), 0);
    EXPECT_EQ(FooterGuard(t, boxFGVal), 0);
}

// Gross 1000.00, discount 10 %, tax 5 % of VAT, add other 2 %: 100.00, 45.00, 18.00, net 963.00.
TEST(PurchaseTotals, FooterChargesOnTheGross)
{
    std::vector<PurchaseLine> rows{plain("10", "60"), plain("4", "100"), entryRow()};
    PurchaseFooter f;
    f.taxType = 1;
    f[boxDiscRate] = 10;
    f[boxSTaxRate] = 5;
    f[boxAORate] = 2;
    const PurchaseTotals t = CalPurTotals(rows, f, kMarkerGrid, settings(Footer, OnRate));
    EXPECT_DOUBLE_EQ(t.gross, 1000);
    EXPECT_DOUBLE_EQ(f[boxDiscVal], 100);
    EXPECT_DOUBLE_EQ(f[boxSTaxVal], 45);
    EXPECT_DOUBLE_EQ(f[boxAOVal], 18);
    EXPECT_DOUBLE_EQ(t.net, 963);
    EXPECT_DOUBLE_EQ(t.rndNet, 963);
    EXPECT_DOUBLE_EQ(t.round, 0);
    EXPECT_TRUE(t.messages.empty());
    // Every box written is remembered as it shows.
    EXPECT_DOUBLE_EQ(f.remembered[boxDiscVal], 100);
    EXPECT_DOUBLE_EQ(f.remembered[boxSTaxVal], 45);
    EXPECT_DOUBLE_EQ(f.remembered[boxAOVal], 18);
}

// A box typed in works the others out from itself.
TEST(PurchaseTotals, EachBoxWorksInItsOwnDirection)
{
    struct Case {
        const char* name;
        int base;
        int marker;
        int box;
        double typed;
        std::vector<std::pair<int, double>> expected;
    };
    // Gross 1000.00, MRP total 1500, free goods 2 at 100.00 (on rate) or 150.00 (on MRP);
    // before typing: discount 50.00, tax 5 %, add other 2 %, less other 1 %.
    const Case cases[] = {
        {"discount value", OnRate, boxDiscVal, boxDiscVal, 50,
         {{boxDiscRate, 5}, {boxSTaxVal, 47.50}, {boxAOVal, 19}, {boxLOVal, 9.50}}},
        {"discount rate", OnRate, boxDiscRate, boxDiscRate, 10,
         {{boxDiscVal, 100}, {boxSTaxVal, 45}, {boxAOVal, 18}, {boxLOVal, 9}}},
        {"tax value on the rate", OnRate, boxSTaxVal, boxSTaxVal, 95, {{boxSTaxRate, 10}}},
        {"tax value on the MRP", OnMRP, boxSTaxVal, boxSTaxVal, 75, {{boxSTaxRate, 5}}},
        {"tax rate on the MRP", OnMRP, boxSTaxRate, boxSTaxRate, 4, {{boxSTaxVal, 60}, {boxAOVal, 0}}},
        {"add-other value", OnRate, boxAOVal, boxAOVal, 38, {{boxAORate, 4}, {boxLOVal, 0}}},
        {"less-other value", OnRate, boxLOVal, boxLOVal, 19, {{boxLORate, 2}}},
        {"less-other rate", OnRate, boxLORate, boxLORate, 3, {{boxLOVal, 28.50}}},
        {"free-goods value", OnRate, boxFGVal, boxFGVal, 10, {{boxFGRate, 5}}},
        {"free-goods rate on the rate", OnRate, boxFGRate, boxFGRate, 5, {{boxFGVal, 10}}},
        {"free-goods rate on the MRP", OnMRP, boxFGRate, boxFGRate, 5, {{boxFGVal, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PurchaseLine> rows{plain("10", "100", "150", "2"), entryRow()};
        PurchaseFooter f;
        f[boxDiscVal] = 50;
        f[boxSTaxRate] = 5;
        f[boxAORate] = 2;
        f[boxLORate] = 1;
        f[c.box] = c.typed;
        const PurchaseTotals t = CalPurTotals(rows, f, c.marker, settings(Footer, c.base));
        EXPECT_DOUBLE_EQ(t.gross, 1000);
        EXPECT_EQ(t.totMRPText(), "1500");
        EXPECT_DOUBLE_EQ(t.totFG, c.base == OnRate ? 200 : 300);
        for (const auto& [box, value] : c.expected)
            EXPECT_DOUBLE_EQ(f[box], value) << "box " << box;
        EXPECT_TRUE(t.messages.empty());
    }
}

// The net adds the footer tax (unless the lines carry it), add other and free goods, less the rest.
TEST(PurchaseTotals, NetAndItsRounding)
{
    struct Case {
        const char* name;
        int pos;
        const char* step;
        const char* style;
        double net, rndNet, round;
        const char* message;
    } const cases[] = {
        {"tax in the footer, half rounding to a rupee", Footer, "6", "2", 1017.40, 1017, -0.40, ""},
        {"full rounding to a rupee", Footer, "6", "1", 1017.40, 1018, 0.60, ""},
        {"rounding to 50 paise", Footer, "5", "2", 1017.40, 1017.50, 0.10, ""},
        {"no rounding", Footer, "0", "2", 1017.40, 1017.40, 0, ""},
        {"tax in the products leaves the footer tax out", Products, "0", "2", 969.90, 969.90, 0, ""},
        {"no rounding step", Footer, "", "2", 1017.40, 1017.40, 0, "Rounding value is not given in database"},
        {"a wrong rounding step", Footer, "9", "2", 1017.40, 1017.40, 0, "Rounding value is not given properly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PurchaseLine> rows{plain("10", "100"), entryRow()};
        PurchaseFooter f;
        f[boxDiscVal] = 50;
        f[boxSTaxVal] = 47.50;
        f[boxAOVal] = 19;
        f[boxLOVal] = 9.50;
        f[boxFGVal] = 10.40;
        PurchaseSettings s = settings(c.pos, OnRate, c.step);
        s.roundingStyle = c.style;
        // Marker of a box that works nothing else out: the values stand as typed.
        const PurchaseTotals t = CalPurTotals(rows, f, 99, s);
        EXPECT_DOUBLE_EQ(t.net, c.net);
        EXPECT_DOUBLE_EQ(t.rndNet, c.rndNet);
        EXPECT_NEAR(t.round, c.round, 1e-9);
        EXPECT_EQ(t.roundingMessage, c.message);
    }
}

// With the tax in the footer each line follows the footer tax; VATI takes
// the tax out of the rates and every discount away; leaving CboTax reprices.
TEST(PurchaseTotals, FooterTaxTypeRepricesTheLines)
{
    const PurchaseSettings s = settings(Footer, OnRate);
    std::vector<PurchaseLine> rows{row({{colQty, "1"}, {colRate, "105"}, {colActRate, "105.00"}, {colAmount, "105.00"},
                                        {colDiscRate, "10"}, {colDiscVal, "10.50"}, {colTotAmt, "94.50"},
                                        {colTaxTypeId, "0"}}),
                                   entryRow()};
    PurchaseFooter f;
    f.taxType = 1;
    f[boxDiscRate] = 10;
    f[boxSTaxRate] = 5;
    PurchaseTotals t = CalPurTotals(rows, f, kMarkerGrid, s);
    expectCells(rows[0], {{colActRate, "105.00"}, {colDiscVal, "10.50"}, {colTotAmt, "94.50"}});
    EXPECT_DOUBLE_EQ(f[boxDiscVal], 9.45);
    EXPECT_DOUBLE_EQ(f[boxSTaxVal], 4.25);
    EXPECT_DOUBLE_EQ(t.net, 89.30);
    EXPECT_TRUE(DiscountBoxesOpen(f, s));

    f.taxType = 6;  // CboTax left with "VATI": the marker goes to the grid
    t = CalPurTotals(rows, f, kMarkerGrid, s);
    expectCells(rows[0], {{colActRate, "100.00"}, {colAmount, "100.00"}, {colDiscRate, "0"}, {colDiscVal, "0.00"},
                          {colTotAmt, "100.00"}});
    EXPECT_EQ(f[boxDiscRate], 0);
    EXPECT_EQ(f[boxDiscVal], 0);
    EXPECT_EQ(f.remembered[boxDiscRate], 0);
    EXPECT_DOUBLE_EQ(f[boxSTaxVal], 5);
    EXPECT_DOUBLE_EQ(t.net, 105);
    EXPECT_FALSE(DiscountBoxesOpen(f, s));
    EXPECT_TRUE(DiscountBoxesOpen(f, settings(Products, OnRate)));

    // On MRP the rate stays and the footer tax is the tax included in the MRP total.
    std::vector<PurchaseLine> mrp{plain("10", "100", "150"), entryRow()};
    PurchaseFooter g;
    g.taxType = 6;
    g[boxSTaxRate] = 12;
    t = CalPurTotals(mrp, g, kMarkerGrid, settings(Footer, OnMRP));
    expectCells(mrp[0], {{colActRate, "100.00"}, {colTotAmt, "1000.00"}});
    EXPECT_DOUBLE_EQ(g[boxSTaxVal], 160.71);
    EXPECT_DOUBLE_EQ(t.net, 1160.71);
}

// The discount on MRP works on the line totals less their Tax Val cells.
TEST(PurchaseTotals, DiscountOnMRPWorksOnTheLinesBeforeTheirTax)
{
    {
        SCOPED_TRACE("tax in the footer");
        std::vector<PurchaseLine> rows{plain("10", "100", "150"), entryRow()};
        PurchaseFooter f;
        f[boxDiscRate] = 10;
        const PurchaseTotals t = CalPurTotals(rows, f, boxDiscRate, settings(Footer, OnMRP));
        EXPECT_DOUBLE_EQ(t.discBase, 1000);
        EXPECT_DOUBLE_EQ(f[boxDiscVal], 100);
        EXPECT_DOUBLE_EQ(t.net, 900);
    }
    {
        SCOPED_TRACE("tax in the products");
        // VATI in the MRP: 1000.00 less its 160.71; VATE on the MRP: 1190.00 less its Tax Val 190.00
        // (180.00 tax + 10.00 Add): a base of 839.29 + 1000.00 = 1839.29, 10 % of it 183.93.
        std::vector<PurchaseLine> rows{
            row({{colQty, "10"}, {colRate, "100"}, {colActRate, "100.00"}, {colMRP, "150"}, {colAmount, "1000.00"},
                 {colTaxRate, "12"}, {colTaxVal, "160.71"}, {colTotAmt, "1000.00"}, {colTaxTypeId, "6"}}),
            row({{colQty, "10"}, {colRate, "100"}, {colActRate, "100.00"}, {colMRP, "150"}, {colAmount, "1000.00"},
                 {colAdd, "10"}, {colTaxRate, "12"}, {colTaxVal, "190.00"}, {colTotAmt, "1190.00"},
                 {colTaxTypeId, "1"}}),
            entryRow()};
        PurchaseFooter f;
        f[boxDiscRate] = 10;
        const PurchaseTotals t = CalPurTotals(rows, f, kMarkerGrid, settings(Products, OnMRP));
        EXPECT_DOUBLE_EQ(t.gross, 2190);
        EXPECT_NEAR(t.discBase, 1839.29, 1e-9);
        EXPECT_DOUBLE_EQ(f[boxDiscVal], 183.93);
        EXPECT_DOUBLE_EQ(t.net, 2006.07);
        // A discount value typed is a rate of the gross.
        f[boxDiscVal] = 219;
        CalPurTotals(rows, f, boxDiscVal, settings(Products, OnMRP));
        EXPECT_DOUBLE_EQ(f[boxDiscRate], 10);
    }
}

// Nothing to work a rate out of: the rate is left; a division that fails is told.
TEST(PurchaseTotals, RatesAreNotDerivedFromNothing)
{
    struct Case {
        const char* name;
        std::vector<PurchaseLine> rows;
        int marker;
        int box;
        int rateBox;
        QStringList messages;
    };
    std::vector<Case> cases;
    cases.push_back({"discount value, no gross", {entryRow()}, boxDiscVal, boxDiscVal, boxDiscRate, {}});
    cases.push_back({"tax value, no MRP total (on the rate)", {plain("10", "100"), entryRow()}, boxSTaxVal,
                     boxSTaxVal, boxSTaxRate, {}});
    cases.push_back({"free-goods value, no free goods", {plain("10", "100", "150"), entryRow()}, boxFGVal, boxFGVal,
                     boxFGRate, {}});
    cases.push_back({"add-other value, discount equal to the gross", {plain("10", "100"), entryRow()}, boxAOVal,
                     boxAOVal, boxAORate, {"Calculating 11 Division by zero"}});
    cases.push_back({"less-other value, discount equal to the gross", {plain("10", "100"), entryRow()}, boxLOVal,
                     boxLOVal, boxLORate, {"Calculating 11 Division by zero"}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseFooter f;
        f[boxDiscVal] = 1000;
        f[c.box] = 30;
        f[c.rateBox] = 7;
        const PurchaseTotals t = CalPurTotals(c.rows, f, c.marker, settings(Footer, OnRate));
        EXPECT_EQ(f[c.rateBox], 7);
        QStringList shown;
        for (const LineMessage& m : t.messages)
            shown << m.text;
        EXPECT_EQ(shown, c.messages);
        for (const LineMessage& m : t.messages)
            EXPECT_EQ(m.title, "Information Message");
    }
}

TEST(PurchaseTotals, FooterBoxesRecalculateOnlyForTheirOwnNewValue)
{
    PurchaseFooter f;
    EXPECT_TRUE(FooterBoxChanged(f, boxDiscRate, 0, boxDiscRate)) << "a new bill takes the first value typed";
    EXPECT_FALSE(FooterBoxChanged(f, boxDiscRate, 5, boxAORate)) << "a derived value sets nothing off";
    std::vector<PurchaseLine> rows{plain("10", "100"), entryRow()};
    f[boxDiscRate] = 5;
    CalPurTotals(rows, f, kMarkerGrid, settings(Footer, OnRate));
    EXPECT_FALSE(FooterBoxChanged(f, boxDiscVal, 50, boxDiscVal)) << "as worked out";
    EXPECT_TRUE(FooterBoxChanged(f, boxDiscVal, 60, boxDiscVal));
    EXPECT_FALSE(FooterBoxChanged(f, 10, 60, 10));
}

} // namespace
