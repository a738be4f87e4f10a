// The footer of the purchase bill with a godown per line: the pair typed in
// is taken as typed, the others worked out on the gross less the discount.

#include "entries/purchase/FrmPurPhrmDG.h"

#include <gtest/gtest.h>

namespace vv::test {
namespace {

using entries::purchase::CalPurTotalsDG;
using entries::purchase::DgFooter;

// The marker names the box typed in: -1 for none, otherwise twice the pair's index, plus one for
// its value. The pairs are discount, tax, add and less, so 3 is the tax value.
struct TotalsCase {
    const char* name;
    int marker;
    DgFooter in;
    DgFooter out;
    double net;
};

TEST(PurchaseDgTotals, FooterFollowsTheBoxTypedIn)
{
    // Lines of 600.00 and 400.00 and the empty entry row: gross 1000.00.
    const std::vector<double> lines{600, 400, 0};
    // Tax, add and less are worked on 1000 - 100 = 900, giving 45, 18 and 9 and a net of 900 + 45
    // + 18 - 9 = 954. A change of discount moves that base, so all later values follow; a change
    // in another pair leaves the rest alone.
    const std::vector<TotalsCase> cases{
        {"a line changed: every value from its rate", -1,
         {{10, 5, 2, 1}, {0, 0, 0, 0}}, {{10, 5, 2, 1}, {100, 45, 18, 9}}, 954},
        {"discount rate typed", 0, {{10, 5, 2, 1}, {7, 7, 7, 7}}, {{10, 5, 2, 1}, {100, 45, 18, 9}}, 954},
        {"discount value typed: its rate follows", 1,
         {{0, 5, 2, 1}, {200, 0, 0, 0}}, {{20, 5, 2, 1}, {200, 40, 16, 8}}, 848},
        {"tax rate typed: only the tax", 2, {{10, 4, 2, 1}, {100, 45, 18, 9}}, {{10, 4, 2, 1}, {100, 36, 18, 9}}, 945},
        {"tax value typed: its rate on the base", 3,
         {{10, 5, 2, 1}, {100, 90, 18, 9}}, {{10, 10, 2, 1}, {100, 90, 18, 9}}, 999},
        {"add value typed", 5, {{10, 5, 2, 1}, {100, 45, 27, 9}}, {{10, 5, 3, 1}, {100, 45, 27, 9}}, 963},
        {"less rate typed", 6, {{10, 5, 2, 3}, {100, 45, 18, 9}}, {{10, 5, 2, 3}, {100, 45, 18, 27}}, 936},
        {"less value typed, rounded to two decimals", 7,
         {{10, 5, 2, 1}, {100, 45, 18, 10}}, {{10, 5, 2, 1.11}, {100, 45, 18, 10}}, 953},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The footer is changed in place, so each case works on a copy.
        DgFooter f = c.in;
        const auto t = CalPurTotalsDG(lines, f, c.marker);
        EXPECT_DOUBLE_EQ(t.gross, 1000);
        for (size_t p = 0; p < 4; ++p) {
            EXPECT_DOUBLE_EQ(f.rate[p], c.out.rate[p]) << p;
            EXPECT_DOUBLE_EQ(f.value[p], c.out.value[p]) << p;
        }
        EXPECT_DOUBLE_EQ(t.net, c.net);
    }
}

// With a gross of zero there is nothing to divide a typed value by, so the rate already there
// stays. The same footer passes through all four calls.
TEST(PurchaseDgTotals, TypedValuesWithoutAGrossKeepTheirRates)
{
    DgFooter f{{3, 5, 2, 1}, {50, 10, 0, 0}};
    for (int marker : {1, 3, 5, 7}) {
        const auto t = CalPurTotalsDG({0}, f, marker);
        EXPECT_DOUBLE_EQ(t.gross, 0);
    }
    EXPECT_DOUBLE_EQ(f.rate[0], 3);
    EXPECT_DOUBLE_EQ(f.rate[1], 5);
}

TEST(PurchaseDgTotals, LineFigures)
{
    const auto f = entries::purchase::dgLineFigures(2, 10.125, 12.5);
    EXPECT_DOUBLE_EQ(f.amount, 20.25);
    EXPECT_DOUBLE_EQ(f.taxVal, 2.53);  // 2.53125 to two decimals
    // The total adds the rounded tax, 20.25 + 2.53; an unrounded 22.78125 would fail here.
    EXPECT_DOUBLE_EQ(f.total, 22.78);
}

} // namespace
} // namespace vv::test
