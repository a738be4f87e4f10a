// Bill totals: the sums of the lines, the footer charges in the direction the
// user types, the footer tax that follows its base, tax in the products, the
// rounding of the net and a loaded tax-inclusive line.

#include "entries/sales/salestotals.h"
#include "line_fixture.h"

using namespace vv::test::sales;

namespace {

SalesLine entryRow() { return SalesLine{}; }

// The footer's discount, add-other, less-other and free-goods pairs (no tax).
SalesFooter charges(FooterPair disc, FooterPair addOther = {}, FooterPair lessOther = {}, FooterPair freeGoods = {})
{
    SalesFooter f;
    f.disc = disc;
    f.addOther = addOther;
    f.lessOther = lessOther;
    f.freeGoods = freeGoods;
    return f;
}

// A line of one unit at the rate (and at the same MRP), without line tax.
SalesLine plain(const char* rate)
{
    return row({{colQty, "1"}, {colRate, rate}, {colActRate, rate}, {colMRP, rate}});
}

TEST(SalesTotals, NetIsRoundedByTheCompanyStep)
{
    struct Case {
        const char* name;
        const char* rate;  // nullptr: an empty bill
        const char* step;
        const char* style;
        double rndNet;
        const char* message;
    } const cases[] = {
        {"empty bill", nullptr, "2", "1", 0, ""},
        {"10 paise, full", "1000.32", "2", "1", 1000.40, ""},
        {"10 paise, half", "1000.32", "2", "2", 1000.30, ""},
        {"a rupee, half up", "1000.50", "6", "2", 1001.00, ""},
        {"a rupee, half down", "1000.49", "6", "2", 1000.00, ""},
        {"no rounding", "1000.37", "0", "0", 1000.37, ""},
        {"no step stored", "1000.37", "", "", 1000.37, "Rounding value is not given in database"},
        {"a step we do not know", "1000.37", "8", "1", 1000.37, "Rounding value is not given properly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesSettings s = settings(2, 2);
        s.roundingStep = QString::fromLatin1(c.step);
        s.roundingStyle = QString::fromLatin1(c.style);
        std::vector<SalesLine> rows;
        if (c.rate)
            rows.push_back(plain(c.rate));
        rows.push_back(entryRow());
        SalesFooter footer;
        footer.disc.rate = 10;  // on an empty bill every amount is 0
        footer.addOther.rate = 5;
        if (c.rate)
            footer = {};
        const SalesTotals t = CalBillTotals(rows, footer, kEditSrcLines, s);
        const double net = c.rate ? QString::fromLatin1(c.rate).toDouble() : 0;
        EXPECT_DOUBLE_EQ(t.gross, net);
        EXPECT_DOUBLE_EQ(t.net, net);
        EXPECT_DOUBLE_EQ(t.rndNet, c.rndNet);
        EXPECT_NEAR(t.round, c.rndNet - net, 1e-9);
        EXPECT_EQ(t.roundingMessage, QString::fromLatin1(c.message));
        EXPECT_DOUBLE_EQ(footer.disc.value, 0);
        EXPECT_DOUBLE_EQ(footer.addOther.value, 0);
    }
}

TEST(SalesTotals, TaxInProductsStaysOutOfTheFooter)
{
    struct Case {
        const char* name;
        int taxOnMRP;
        double discount;  // 10 % of the gross, or of the lines less their tax on MRP
        double totFG;
    } const cases[] = {
        {"tax on rate", 2, 29.40, 50},
        {"tax on MRP", 1, 28.00, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalesSettings s = settings(2, c.taxOnMRP);
        std::vector<SalesLine> rows{
            row({{colQty, "2"}, {colFreeQty, "1"}, {colRate, "50"}, {colActRate, "50.00"}, {colTaxTypeId, "1"},
                 {colTaxRate, "5"}, {colTaxVal, "5.00"}, {colMRP, "60.00"}, {colProfit, "10.00"}}),
            row({{colQty, "1"}, {colRate, "200"}, {colActRate, "200.00"}, {colDiscVal, "20.00"}, {colTaxTypeId, "1"},
                 {colTaxVal, "9.00"}, {colMRP, "250.00"}, {colProfit, "30.00"}}),
            entryRow()};
        SalesFooter footer;
        footer.disc.rate = 10;
        footer.tax.rate = 5;
        footer.freeGoods.rate = 10;
        const SalesTotals t = CalBillTotals(rows, footer, kEditSrcLines, s);
        EXPECT_DOUBLE_EQ(t.gross, 294.00);
        EXPECT_DOUBLE_EQ(t.totMRP, 364.00);
        EXPECT_DOUBLE_EQ(t.totFG, c.totFG);
        EXPECT_DOUBLE_EQ(t.netPrft, 40.00);
        EXPECT_DOUBLE_EQ(footer.disc.value, c.discount);
        EXPECT_DOUBLE_EQ(footer.tax.value, 0);
        EXPECT_DOUBLE_EQ(t.net, 294.00 - c.discount);
    }
}

TEST(SalesTotals, FooterTaxFollowsItsBase)
{
    const SalesSettings s = settings(1, 2);
    std::vector<SalesLine> rows{plain("1000"), entryRow()};
    SalesFooter footer;
    struct Step {
        const char* name;
        int editSrc;
        void (*change)(std::vector<SalesLine>&, SalesFooter&);
        double discRate, discVal, taxRate, taxVal, net;
    } const steps[] = {
        {"tax rate typed", 2, [](auto&, SalesFooter& f) { f.tax.rate = 5; }, 0, 0, 5, 50.00, 1050.00},
        {"a second line", kEditSrcLines, [](auto& r, SalesFooter&) { r.insert(r.end() - 1, plain("1000")); }, 0, 0,
         5, 100.00, 2100.00},
        {"discount rate typed", 0, [](auto&, SalesFooter& f) { f.disc.rate = 10; }, 10, 200, 5, 90.00, 1890.00},
        {"discount value typed", 1, [](auto&, SalesFooter& f) { f.disc.value = 100; }, 5, 100, 5, 95.00, 1995.00},
        {"tax value typed", 3, [](auto&, SalesFooter& f) { f.tax.value = 190; }, 5, 100, 10, 190.00, 2090.00},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        st.change(rows, footer);
        const SalesTotals t = CalBillTotals(rows, footer, st.editSrc, s);
        EXPECT_DOUBLE_EQ(footer.disc.rate, st.discRate);
        EXPECT_DOUBLE_EQ(footer.disc.value, st.discVal);
        EXPECT_DOUBLE_EQ(footer.tax.rate, st.taxRate);
        EXPECT_DOUBLE_EQ(footer.tax.value, st.taxVal);
        EXPECT_DOUBLE_EQ(t.net, st.net);
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            expectCells(rows[i], {{colTotAmt, 1000.00}});
    }
}

// The older form: the MRP total stays the plain sum and is the footer tax's
// base (a typed 5.00 of 15.375 is 32.52 %, of 15.38 it would be 32.51 %); a
// tax that cannot be worked out (VATI, the amount equal to its base) says so
// and gives 0.00.
TEST(SalesTotals, OlderFormKeepsThePlainMrpTotalAndTellsATaxItCannotWorkOut)
{
    SalesSettings s = settings(1, 1);
    s.olderForm = true;
    std::vector<SalesLine> rows{row({{colQty, "1.5"}, {colRate, "6.75"}, {colActRate, "6.75"}, {colMRP, "10.25"}}),
                                entryRow()};
    SalesFooter footer;
    footer.taxType = 1;  // VATE
    footer.tax.value = 5;
    SalesTotals t = CalBillTotals(rows, footer, 3, s);
    EXPECT_DOUBLE_EQ(t.totMRP, 15.375);
    EXPECT_DOUBLE_EQ(footer.tax.rate, 32.52);
    EXPECT_TRUE(t.notices.empty());

    rows = {plain("15"), entryRow()};
    footer = {};
    footer.taxType = kTaxInclusive;
    footer.tax.rate = 12;
    footer.tax.value = 15;
    t = CalBillTotals(rows, footer, 3, s);
    EXPECT_DOUBLE_EQ(footer.tax.rate, 0);
    ASSERT_EQ(t.notices.size(), 1u);
    EXPECT_TRUE(t.notices[0].text.startsWith("Error while calculating tax.")) << t.notices[0].text.toStdString();
    EXPECT_EQ(t.notices[0].title, "Calculation Error");
}

// With no tax position the older form still works the net out, its footer
// tax included (100.00 + 5 %): the bill's own net.
TEST(SalesTotals, OlderFormWithoutATaxPositionStillCountsTheFooterTax)
{
    SalesSettings s = settings(0, 2);
    s.olderForm = true;
    std::vector<SalesLine> rows{plain("100"), entryRow()};
    SalesFooter footer;
    footer.taxType = 1;
    footer.tax.rate = 5;
    const SalesTotals t = CalBillTotals(rows, footer, 2, s);
    EXPECT_DOUBLE_EQ(footer.tax.value, 5.00);
    EXPECT_DOUBLE_EQ(t.net, 105.00);
}

TEST(SalesTotals, FooterChargesFollowTheSideTyped)
{
    const SalesSettings s = settings(1, 2);
    struct Case {
        const char* name;
        bool empty;
        int editSrc;
        SalesFooter in;
        SalesFooter out;
    } const cases[] = {
        {"discount value", false, 1, charges({3, 50}), charges({5, 50})},
        {"discount value on an empty bill", true, 1, charges({3, 50}), charges({3, 50})},
        // Typing the add-other rate or value moves the less-other charge's
        // base (gross - discount + add-other), so its value is worked again
        // from its rate: the pair on screen never disagrees with its base.
        {"add-other value, less-other follows", false, 5, charges({}, {0, 100}, {10, 0}),
         charges({}, {10, 100}, {10, 110})},
        {"less-other value", false, 7, charges({}, {}, {0, 50}), charges({}, {}, {5, 50})},
        {"free-goods value without free goods", false, 9, charges({}, {}, {}, {3, 40}), charges({}, {}, {}, {3, 40})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SalesLine> rows;
        if (!c.empty)
            rows.push_back(plain("1000"));
        rows.push_back(entryRow());
        SalesFooter f = c.in;
        CalBillTotals(rows, f, c.editSrc, s);
        const FooterPair got[] = {f.disc, f.addOther, f.lessOther, f.freeGoods};
        const FooterPair want[] = {c.out.disc, c.out.addOther, c.out.lessOther, c.out.freeGoods};
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(got[i].rate, want[i].rate) << "pair " << i;
            EXPECT_DOUBLE_EQ(got[i].value, want[i].value) << "pair " << i;
        }
    }
}

TEST(SalesTotals, IncludedFooterTaxTakesDiscountsAndTaxOutOfTheLines)
{
    const SalesSettings s = settings(1, 2);
    std::vector<SalesLine> rows{row({{colQty, "1"}, {colRate, "112"}, {colActRate, "112.00"}, {colDiscRate, "10"},
                                     {colDiscVal, "11.20"}, {colAddOnFG, "3.00"}}),
                                entryRow()};
    SalesFooter footer;
    footer.taxType = kTaxInclusive;
    footer.tax.rate = 12;
    footer.disc = {10, 10};
    const SalesTotals t = CalBillTotals(rows, footer, kEditSrcLines, s);
    expectCells(rows[0], {{colActRate, 100}, {colAmount, 100}, {colDiscRate, 0}, {colDiscVal, 0}, {colAddOnFG, 0},
                          {colTotAmt, 100}});
    EXPECT_DOUBLE_EQ(footer.disc.rate, 0);
    EXPECT_DOUBLE_EQ(footer.disc.value, 0);
    EXPECT_DOUBLE_EQ(footer.tax.value, 12.00);
    EXPECT_DOUBLE_EQ(t.net, 112.00);
}

TEST(SalesTotals, LoadedTaxInclusiveLineCountsItsTaxOnce)
{
    // A stored line of Rate 11.25 including 12.5 % tax, Qty 10, as shown
    // before the totals run (total from the typed rate plus the tax).
    const SalesSettings s = settings(2, 2);
    std::vector<SalesLine> rows{row({{colQty, "10"}, {colRate, "11.25"}, {colActRate, "10.00"}, {colAmount, "100.00"},
                                     {colTaxTypeId, "6"}, {colTaxRate, "12.50"}, {colTaxVal, "12.50"},
                                     {colTotAmt, "125.00"}}),
                                entryRow()};
    SalesFooter footer;
    const SalesTotals t = CalBillTotals(rows, footer, kEditSrcLines, s);
    EXPECT_EQ(rows[0].cell[colTotAmt], QStringLiteral("112.50"));
    EXPECT_DOUBLE_EQ(t.gross, 112.50);
    EXPECT_DOUBLE_EQ(t.net, 112.50);
}

TEST(SalesTotals, RetailRowsLoseTheirWholesaleValues)
{
    const SalesSettings s = settings(2, 2, kRetailDocId);
    std::vector<SalesLine> rows{row({{colQty, "1"}, {colFreeQty, "2"}, {colActRate, "50.00"}, {colMRP, "60.00"}}),
                                row({{colFreeQty, "1"}})};
    rows[1].set(colPrdId, QString());  // the entry row
    SalesFooter footer;
    footer.disc = {10, 7};
    footer.freeGoods.rate = 10;
    const SalesTotals t = CalBillTotals(rows, footer, kEditSrcLines, s);
    for (const SalesLine& l : rows)
        expectCells(l, {{colFreeQty, 0}, {colMRP, 0}});
    EXPECT_DOUBLE_EQ(t.totFG, 0);
    EXPECT_DOUBLE_EQ(footer.disc.value, 7);  // a retail discount amount is kept on a line change
    EXPECT_DOUBLE_EQ(t.net, 43.00);
}

} // namespace
