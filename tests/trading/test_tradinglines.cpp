// The trading bill's line and bill arithmetic on cells as text: each step
// reads back the two decimals the step before wrote; the footer pairs follow
// the side typed; the net rounded by the company's step and style.

#include "common/printsettings.h"
#include "entries/trading/tradingline.h"

#include <gtest/gtest.h>

namespace vv::test {
namespace {

using namespace entries::trading;
using entries::FooterPairs;
using entries::kPairDisc;
using entries::kPairTax;
using entries::kPairAddOther;

TBLine emptyLine()
{
    TBLine l;
    for (int i = 0; i < headerGodownCols().count; ++i)
        l.cell << QString();
    return l;
}

TEST(TradingLines, EachStepWorksOnTheRoundedCellsOfTheOneBefore)
{
    const TBCols& c = headerGodownCols();
    TBLine l = emptyLine();
    l.set(c.qty, "3");
    // Rate 10.333 on 3: the amount 31.00 while the cell shows 10.33.
    ASSERT_TRUE(commitCell(l, c, c.rate, "10.333", 2).accepted);
    l.set(c.rate, editorText(c, c.rate, "10.333"));
    EXPECT_EQ(l.text(c.rate), "10.33");
    EXPECT_EQ(l.text(c.amount), "31.00");
    ASSERT_TRUE(commitCell(l, c, c.discRate, "10", 2).accepted);
    l.set(c.discRate, editorText(c, c.discRate, "10"));
    EXPECT_EQ(l.text(c.discVal), "3.10");
    // A tax per cent without a type is refused; with one, 4 % of 27.90.
    const TBCellResult refused = commitCell(l, c, c.taxRate, "4", 2);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, "Please select the tax type.");
    l.set(c.taxCode, "1");
    ASSERT_TRUE(commitCell(l, c, c.taxRate, "4", 2).accepted);
    EXPECT_EQ(l.text(c.taxVal), "1.12");
    EXPECT_EQ(l.text(c.total), "29.02");
    // Tax in the footer: the line tax is 0 and the total amount less discount.
    lineTail(l, c, 1);
    EXPECT_EQ(l.text(c.taxVal), "0");
    EXPECT_EQ(l.text(c.total), "27.90");

    // Amount 100 typed on quantity 3: the rate 33.33, the amount as typed.
    TBLine a = emptyLine();
    a.set(c.qty, "3");
    ASSERT_TRUE(commitCell(a, c, c.amount, "100", 1).accepted);
    a.set(c.amount, editorText(c, c.amount, "100"));
    EXPECT_EQ(a.text(c.rate), "33.33");
    EXPECT_EQ(a.text(c.amount), "100.00");
    EXPECT_EQ(a.text(c.total), "100.00");
    // Quantity, rate or amount of 0 or less: refused without a message.
    for (int col : {c.qty, c.rate, c.amount})
        for (const char* v : {"0", "-2", ""}) {
            const TBCellResult r = commitCell(a, c, col, v, 1);
            EXPECT_FALSE(r.accepted) << col << v;
            EXPECT_TRUE(r.message.isEmpty());
        }
    EXPECT_EQ(editorText(c, c.qty, "1/2"), "1");

    // The per-line-godown layout has no tax: the total is the amount less the discount.
    const TBCols& g = lineGodownCols();
    TBLine d;
    for (int i = 0; i < g.count; ++i)
        d.cell << QString();
    d.set(g.qty, "2");
    d.set(g.rate, "12.50");
    d.set(g.discRate, "10");
    recalcFromQty(d, g, 1);
    EXPECT_EQ((QStringList{d.text(g.amount), d.text(g.discVal), d.text(g.total)}), (QStringList{"25.00", "2.50", "22.50"}));
}

TEST(TradingLines, BillTotalsRoundingAndTheFooterPairs)
{
    struct Case {
        const char* name;
        double gross;
        char step;
        int style;
        double rounded, round;
    };
    const Case cases[] = {
        {"half rupee down", 123.49, '6', 2, 123.00, -0.49},
        {"half rupee up", 123.50, '6', 2, 124.00, 0.50},
        {"full rupee", 123.01, '6', 1, 124.00, 0.99},
        {"no rounding", 123.49, '0', 1, 123.49, 0.00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FooterPairs f;
        const TBTotals t = billTotals({k.gross, 0}, f, -1, true, [&](double net) {
            return RoundNetByCode(net, QString(QChar(k.step)), k.style).value_or(net);
        });
        EXPECT_DOUBLE_EQ(t.rounded, k.rounded);
        EXPECT_DOUBLE_EQ(t.round, k.round);
    }

    // A discount typed as an amount becomes its per cent, then follows the gross as that per cent.
    FooterPairs f;
    f.value[kPairDisc] = 20;
    TBTotals t = billTotals({200}, f, 1, true, {});
    EXPECT_DOUBLE_EQ(f.rate[kPairDisc], 10);
    EXPECT_DOUBLE_EQ(t.net, 180);
    t = billTotals({200, 100}, f, -1, true, {});
    EXPECT_DOUBLE_EQ(f.value[kPairDisc], 30);
    EXPECT_DOUBLE_EQ(t.net, 270);
    // The footer tax counts only with tax in the footer; add and less other on gross less discount.
    f.rate[kPairTax] = 5;
    f.rate[kPairAddOther] = 2;
    EXPECT_DOUBLE_EQ(billTotals({300}, f, -1, true, {}).net, 300 - 30 + 13.5 + 5.4);
    EXPECT_DOUBLE_EQ(billTotals({300}, f, -1, false, {}).net, 300 - 30 + 5.4);
}

} // namespace
} // namespace vv::test
