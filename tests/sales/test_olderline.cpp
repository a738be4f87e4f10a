// The older form's line and bill arithmetic: billed at the rate typed, the
// tax by the line's own type on the discounted amount (tax base 2) or on the
// MRP value, an included tax on the rate shown and never added, discounts
// kept on tax-inclusive lines, the unit change of batch and plain lines, and
// the footer's older rules.

#include "line_fixture.h"
#include "entries/sales/salestotals.h"

using namespace vv::test::sales;

namespace {

SalesSettings older(int taxPos, int taxBase)
{
    SalesSettings s = settings(taxPos, taxBase);
    s.olderForm = true;
    return s;
}

struct Expect {
    int col;
    double value;
};

void expectCells(const SalesLine& l, const std::vector<Expect>& expected)
{
    for (const Expect& e : expected)
        EXPECT_DOUBLE_EQ(l.num(e.col), e.value) << "column " << e.col << " holds " << l.cell[size_t(e.col)].toStdString();
}

// A quantity typed on a line with rate, MRP, discount percent and tax already there.
TEST(OlderLine, QuantityWorksTheLineOutByTaxBaseAndType)
{
    struct Case {
        const char* name;
        int taxPos, taxBase, type;
        const char *rate, *mrp, *disc, *taxRate;
        std::vector<Expect> expected;
    } const cases[] = {
        // 10 x 11.25 at VATI 12.5 % on the rate: the tax is inside the amount.
        {"included tax on the rate", 2, 2, 6, "11.25", "0", "0", "12.5",
         {{colAmount, 112.50}, {colTaxVal, 12.50}, {colTotAmt, 112.50}}},
        {"tax on the discounted rate", 2, 2, 1, "10", "0", "10", "5",
         {{colAmount, 100.00}, {colDiscVal, 10.00}, {colTaxVal, 4.50}, {colTotAmt, 94.50}}},
        // The discount stays on a tax-inclusive line.
        {"included tax keeps the discount", 2, 2, 6, "11.25", "0", "10", "12.5",
         {{colDiscVal, 11.25}, {colTaxVal, 11.25}, {colTotAmt, 101.25}}},
        {"tax on the MRP value", 2, 1, 1, "10", "12", "0", "5",
         {{colAmount, 100.00}, {colTaxVal, 6.00}, {colTotAmt, 106.00}}},
        // On the MRP an included tax is still added to the total.
        {"included tax on the MRP", 2, 1, 6, "10", "11.25", "0", "12.5",
         {{colTaxVal, 12.50}, {colTotAmt, 112.50}}},
        // The tax in the footer: the line keeps its percent and tax, which its total leaves out.
        {"tax in the footer", 1, 2, 1, "10", "0", "10", "5", {{colTaxRate, 5.00}, {colTaxVal, 4.50}, {colTotAmt, 90.00}}},
        // No tax position: the line's tax counts as with the tax in the products.
        {"no tax position", 0, 2, 1, "10", "0", "0", "5", {{colTaxVal, 5.00}, {colTotAmt, 105.00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalesSettings s = older(c.taxPos, c.taxBase);
        SalesLine l = row({{colRate, c.rate}, {colMRP, c.mrp}, {colDiscRate, c.disc}, {colTaxRate, c.taxRate},
                           {colTaxTypeId, c.type == 6 ? "6" : "1"}});
        ASSERT_TRUE(ValFGQty(l, 10, LineContext{s}).accepted);
        expectCells(l, c.expected);
        EXPECT_DOUBLE_EQ(l.num(colRate), vv::db::leadingNumber(c.rate));  // billed at the rate typed
    }
}

// An amount typed on a taxed line: the rate follows (105 / 10 = 10.50) and
// the tax is worked out on it, 4 % of 105.00; in the footer the total
// leaves it out.
TEST(OlderLine, AmountTypedWorksTheTaxOutOnTheNewRate)
{
    struct Case {
        int taxPos;
        double tax, total;
    } const cases[] = {{2, 4.20, 109.20}, {1, 4.20, 105.00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taxPos);
        const SalesSettings s = older(c.taxPos, 2);
        SalesLine l = row({{colQty, "10"}, {colRate, "15"}, {colAmount, "150.00"}, {colTaxRate, "4"},
                           {colTaxVal, "6.00"}, {colTotAmt, "156.00"}, {colTaxTypeId, "1"}});
        ASSERT_TRUE(ValFGAmt(l, 105, LineContext{s}).accepted);
        expectCells(l, {{colRate, 10.50}, {colTaxRate, 4.00}, {colTaxVal, c.tax}, {colTotAmt, c.total}});
    }
}

TEST(OlderLine, TaxValueTypedBackGivesItsPercent)
{
    const SalesSettings s = older(2, 2);
    SalesLine l = row({{colQty, "10"}, {colRate, "11.25"}, {colTaxTypeId, "6"}});
    ASSERT_TRUE(ValFGSTaxVal(l, 12.50, LineContext{s}).accepted);
    EXPECT_DOUBLE_EQ(l.num(colTaxRate), 12.50);
    EXPECT_DOUBLE_EQ(l.num(colTotAmt), 112.50);
}

TEST(OlderLine, ZeroOrLessIsRefusedSilently)
{
    const SalesSettings s = older(2, 2);
    for (int col : {colQty, colRate, colAmount}) {
        SCOPED_TRACE(col);
        SalesLine l = row({{colQty, "2"}, {colRate, "10"}, {colAmount, "20.00"}});
        const SalesLine before = l;
        const CellResult r = ValidateFGCell(l, col, QStringLiteral("0"), LineContext{s});
        EXPECT_FALSE(r.accepted);
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_EQ(l.cell, before.cell);
    }
}

// Balance 10 strips: 8 + 3 free is refused naming the balance, 8 + 2 passes.
TEST(OlderLine, FreeQuantityCountsAgainstTheBatch)
{
    const SalesSettings s = older(2, 2);
    SalesLine l = row({{colBatchCtrl, "1"}, {colBatchBal, "10"}, {colUnitId, "1"}, {colQty, "8"}, {colRate, "5"}});
    const CellResult refused = ValFGFreeQty(l, 3, LineContext{s});
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, "This is more than balance quantity! 10");
    EXPECT_TRUE(ValFGFreeQty(l, 2, LineContext{s}).accepted);
}

// A line without batches converts its own figures (2 boxes at 100.00 are 20
// strips at 10.00); a batch line takes its batch's balance in the new unit at
// its first-unit rate and MRP, with no free quantity.
TEST(OlderLine, UnitChangeOfPlainAndBatchLines)
{
    BoxesOfStrips units;
    const SalesSettings s = older(1, 2);
    LineContext ctx{s};
    ctx.units = units.units();

    SalesLine plain = row({{colUnitId, "2"}, {colQty, "2"}, {colRate, "100"}, {colMRP, "120"}});
    ASSERT_TRUE(ChangeLineUnit(plain, kStrip, QStringLiteral("Str"), ctx).accepted);
    expectCells(plain, {{colQty, 20}, {colRate, 10.00}, {colMRP, 12.00}, {colAmount, 200.00}, {colTotAmt, 200.00}});

    SalesLine batched = row({{colBatchCtrl, "1"}, {colBatchBal, "25"}, {colUnitId, "1"}, {colQty, "4"},
                             {colFreeQty, "1"}, {colRate, "3"}, {colBasRate, "3"}, {colBasMRP, "4"}});
    ASSERT_TRUE(ChangeLineUnit(batched, kBox, QStringLiteral("Box"), ctx).accepted);
    expectCells(batched, {{colQty, 2.5}, {colFreeQty, 0}, {colRate, 30.00}, {colMRP, 40.00}, {colAmount, 75.00}});

    SalesLine noConversion = row({{colUnitId, "1"}, {colQty, "2"}, {colRate, "10"}});
    EXPECT_FALSE(ChangeLineUnit(noConversion, kCarton, QStringLiteral("Ctn"), ctx).accepted);
    EXPECT_EQ(noConversion.cell[colUnitId], "1");
}

// The footer of the older form.
SalesTotals totalsOf(std::vector<SalesLine> rows, SalesFooter& f, int editSrc, const SalesSettings& s)
{
    return CalBillTotals(rows, f, editSrc, s);
}

TEST(OlderTotals, FooterChargesAndNet)
{
    struct Case {
        const char* name;
        int taxPos, taxBase, footerType;
        double taxRate;
        double expectTax, expectNet;
    } const cases[] = {
        // An included footer tax on the rate is shown and not added: 112.00 at VATI 12 %.
        {"included tax on the rate", 1, 2, 6, 12, 12.00, 112.00},
        {"plain tax on the rate", 1, 2, 1, 12, 13.44, 125.44},
        // No tax position counts the footer tax as the tax in the footer does.
        {"no tax position", 0, 2, 1, 12, 13.44, 125.44},
        {"tax in the products", 2, 2, 1, 12, 13.44, 112.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalesSettings s = older(c.taxPos, c.taxBase);
        SalesFooter f;
        f.tax.rate = c.taxRate;
        f.taxType = c.footerType;
        const SalesTotals t = totalsOf({row({{colQty, "1"}, {colRate, "112"}, {colTotAmt, "112.00"}}), SalesLine{}},
                                       f, kEditSrcLines, s);
        EXPECT_DOUBLE_EQ(t.gross, 112.00);
        EXPECT_DOUBLE_EQ(f.tax.value, c.expectTax);
        EXPECT_DOUBLE_EQ(t.net, c.expectNet);
    }
}

// Gross 1000.00: discount 10 % 100.00, add other 5 % and less other 2 % both
// on gross less discount (45.00, 18.00), free goods 10 % of 2 x 50.00 (10.00),
// which the net adds with the tax in the products too.
TEST(OlderTotals, LessOtherOnGrossLessDiscountAndFreeGoodsInTheNet)
{
    const SalesSettings s = older(2, 2);
    SalesFooter f;
    f.disc.rate = 10;
    f.addOther.rate = 5;
    f.lessOther.rate = 2;
    f.freeGoods.rate = 10;
    const SalesTotals t = totalsOf(
        {row({{colQty, "20"}, {colFreeQty, "2"}, {colRate, "50"}, {colTotAmt, "1000.00"}}), SalesLine{}}, f,
        kEditSrcLines, s);
    EXPECT_DOUBLE_EQ(t.gross, 1000.00);
    EXPECT_DOUBLE_EQ(f.disc.value, 100.00);
    EXPECT_DOUBLE_EQ(f.addOther.value, 45.00);
    EXPECT_DOUBLE_EQ(f.lessOther.value, 18.00);
    EXPECT_DOUBLE_EQ(t.totFG, 100.00);
    EXPECT_DOUBLE_EQ(f.freeGoods.value, 10.00);
    EXPECT_DOUBLE_EQ(t.net, 937.00);
}

// Gross 300.00 with less other typed as 10.00 (3.33 %): typing the add-other
// rate 5 % (15.00) or its amount 15.00 recomputes the add-other pair only, so
// the typed 10.00 stays and the net is 300 + 15 - 10 = 305.00.
TEST(OlderTotals, AddOtherTypedLeavesATypedLessOther)
{
    const SalesSettings s = older(2, 2);
    const std::vector<SalesLine> rows{row({{colQty, "30"}, {colRate, "10"}, {colTotAmt, "300.00"}}), SalesLine{}};
    for (const int typed : {4, 5}) {
        SCOPED_TRACE(typed);
        SalesFooter f;
        f.lessOther.value = 10;
        totalsOf(rows, f, 7, s);
        ASSERT_DOUBLE_EQ(f.lessOther.rate, 3.33);
        if (typed == 4)
            f.addOther.rate = 5;
        else
            f.addOther.value = 15;
        const SalesTotals t = totalsOf(rows, f, typed, s);
        EXPECT_DOUBLE_EQ(f.addOther.value, 15.00);
        EXPECT_DOUBLE_EQ(f.addOther.rate, 5.00);
        EXPECT_DOUBLE_EQ(f.lessOther.value, 10.00);
        EXPECT_DOUBLE_EQ(t.net, 305.00);
    }
}

} // namespace
