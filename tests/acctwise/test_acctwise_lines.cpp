// The account-wise bills' arithmetic: a line's amounts as its cells are
// committed, the bill totals over the four charge pairs, and each line's
// share of the net that the voucher credits.

#include "entries/sales/acctwise.h"

#include <gtest/gtest.h>

namespace vv::test {
namespace {

using namespace entries::sales::acctwise;
using entries::FooterPairs;
using entries::kPairDisc;
using entries::kPairTax;

AWLine line(const char* qty, const char* rate, const char* discRate = "0.00")
{
    AWLine l;
    l.set(colQty, QString::fromLatin1(qty));
    l.set(colRate, QString::fromLatin1(rate));
    l.set(colDiscRate, QString::fromLatin1(discRate));
    lineAmounts(l);
    return l;
}

QStringList figures(const AWLine& l)
{
    return {l.cell[colQty], l.cell[colRate], l.cell[colAmount], l.cell[colDiscRate], l.cell[colDiscVal],
            l.cell[colTotAmt]};
}

TEST(AcctWiseLines, CommitsWorkTheLineOut)
{
    struct Case {
        const char* name;
        AWLine start;
        int col;
        const char* typed;
        bool batchLine;
        double balance;
        bool accepted;
        QString message;
        QStringList after;  // quantity, rate, amount, discount %, discount value, total
    };
    const std::vector<Case> cases{
        {"placed line", line("3", "12.50", "10"), -1, "", false, 0, true, {},
         {"3", "12.50", "37.50", "10", "3.75", "33.75"}},
        {"amount decides the rate", line("3", "10.00"), colAmount, "100", false, 0, true, {},
         {"3", "33.33", "100.00", "0.00", "0.00", "100.00"}},
        {"discount value decides its rate", line("1", "40.00"), colDiscVal, "5", false, 0, true, {},
         {"1", "40.00", "40.00", "12.50", "5.00", "35.00"}},
        {"empty discount % clears the discount", line("1", "40.00", "10"), colDiscRate, "", false, 0, true, {},
         {"1", "40.00", "40.00", "0.00", "0.00", "40.00"}},
        {"quantity typed as a plain number", line("1.00", "2.50"), colQty, "4", false, 0, true, {},
         {"4", "2.50", "10.00", "0.00", "0.00", "10.00"}},
        {"quantity 0 refused silently", line("1.00", "2.50"), colQty, "0", false, 0, false, {},
         {"1.00", "2.50", "2.50", "0.00", "0.00", "2.50"}},
        {"negative rate refused silently", line("1.00", "2.50"), colRate, "-3", false, 0, false, {},
         {"1.00", "2.50", "2.50", "0.00", "0.00", "2.50"}},
        {"negative amount refused silently", line("1.00", "2.50"), colAmount, "-3", false, 0, false, {},
         {"1.00", "2.50", "2.50", "0.00", "0.00", "2.50"}},
        {"above the batch balance", line("10", "1.00"), colQty, "12", true, 10, false,
         "This is more than balance quantity!", {"10", "1.00", "10.00", "0.00", "0.00", "10.00"}},
        {"the whole batch balance", line("10", "1.00"), colQty, "10", true, 10, true, {},
         {"10", "1.00", "10.00", "0.00", "0.00", "10.00"}},
        {"no batch: any positive quantity", line("10", "1.00"), colQty, "12", false, 0, true, {},
         {"12", "1.00", "12.00", "0.00", "0.00", "12.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AWLine l = c.start;
        if (c.col >= 0) {
            const AWCellResult r = commitCell(l, c.col, QString::fromLatin1(c.typed), c.batchLine, c.balance);
            EXPECT_EQ(r.accepted, c.accepted);
            EXPECT_EQ(r.message, c.message);
        }
        EXPECT_EQ(figures(l), c.after);
    }
}

TEST(AcctWiseLines, BillTotalsWorkTheChargePairsOnGrossLessDiscount)
{
    // All four rates typed on a gross of 1000.00.
    FooterPairs f;
    f.rate = {10, 5, 2, 1, 0};
    AWTotals t = billTotals({600, 400}, f, -1);
    EXPECT_DOUBLE_EQ(t.gross, 1000);
    EXPECT_EQ((std::vector<double>{f.value[0], f.value[1], f.value[2], f.value[3]}),
              (std::vector<double>{100, 45, 18, 9}));
    EXPECT_DOUBLE_EQ(t.net, 954);

    // A typed discount value keeps its value and takes its rate from the gross left.
    FooterPairs v;
    v.value[kPairDisc] = 50;
    t = billTotals({400}, v, 1);
    EXPECT_DOUBLE_EQ(v.rate[kPairDisc], 12.5);
    EXPECT_DOUBLE_EQ(t.net, 350);

    // With no line a typed value leaves its rate as it was.
    FooterPairs none;
    none.rate[kPairTax] = 4;
    none.value[kPairTax] = 7;
    t = billTotals({}, none, 3);
    EXPECT_DOUBLE_EQ(none.rate[kPairTax], 4);
    EXPECT_DOUBLE_EQ(t.gross, 0);
}

TEST(AcctWiseLines, LineNetsAddUpToTheNet)
{
    struct Case {
        const char* name;
        std::vector<double> totals;
        std::array<double, 4> rates;  // discount, tax, add other, less other
        double net;
        std::vector<double> nets;
    };
    const std::vector<Case> cases{
        // Each line bears the tax on its amount after the discount, as the
        // bill does: the shares of 94.50 are 37.80, 28.35 and 28.35. Taking
        // the tax on the line before its discount (38.00, 28.50, 28.50 = 95.00)
        // would leave -0.50 on the last line's account alone.
        {"discount and tax on every line", {40, 30, 30}, {10, 5, 0, 0}, 94.5, {37.8, 28.35, 28.35}},
        // Two equal lines credit their accounts equally; before the discount
        // they would take 60.00 each and the last 50.00 to meet the net of 110.00.
        {"half off, then tax", {100, 100}, {50, 10, 0, 0}, 110, {55, 55}},
        {"add and less other", {200}, {0, 0, 3, 1}, 204, {204}},
        {"the rounding lands on the last line", {33.33, 33.33, 33.34}, {0, 10, 0, 0}, 110, {36.66, 36.66, 36.68}},
        {"a charge typed as a value alone", {50, 50}, {0, 0, 0, 0}, 95, {50, 45}},
        {"no lines", {}, {10, 0, 0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FooterPairs f;
        for (size_t i = 0; i < 4; ++i)
            f.rate[i] = c.rates[i];
        EXPECT_EQ(lineNets(c.totals, f, c.net), c.nets);
    }
}

} // namespace
} // namespace vv::test
