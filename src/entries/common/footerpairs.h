#pragma once
// The arithmetic of the charge footer's rate and value pairs, shared by the
// item documents whose totals work a pair out from the side the clerk typed
// (ChargeFooter::intEditSrc: rate 2n, value 2n + 1 of pair n; -1 after a
// line change, when every value follows its rate). The pairs, in the
// footer's order: discount, tax, add other, less other, free goods.
//
// By the code typed:
//   -1  every value from its rate; 0 the same but for the free goods
//    1  the discount rate from its value, then tax, add and less other from
//       their rates
//    2, 4, 6, 8   that pair's value from its rate
//    3, 5, 7, 9   that pair's rate from its value
// The discount is taken on the gross; add and less other on the gross less
// the discount; the tax on its base (the gross less the discount, or a
// figure of the kind's own such as the MRP value); the free goods on the
// free goods total. A rate is worked out from a value only while the gross
// is above 0 (the free goods: while their total is); an add or less other
// rate whose base is 0 keeps the value it had, a tax value over a tax base
// of 0 gives the rate 0. A discount value typed works tax, add and less
// other out from their rates on a gross of 0 too. Every figure is kept to
// two decimals.

#include <array>
#include <functional>

namespace vv::entries {

enum FooterPairIndex { kPairDisc = 0, kPairTax = 1, kPairAddOther = 2, kPairLessOther = 3, kPairFreeGoods = 4 };
inline constexpr int kFooterPairs = 5;

struct FooterPairs {
    std::array<double, kFooterPairs> rate{};
    std::array<double, kFooterPairs> value{};
};

struct FooterBases {
    double gross = 0;      // the discount's base
    double freeGoods = 0;  // the free goods total
    // The tax's base: the gross less the discount, or taxFigure.
    bool taxOnDiscounted = true;
    double taxFigure = 0;
    // The tax from its base and rate; with rate 0 the rate the value gives.
    // Empty: a plain percentage of the base.
    std::function<double(double base, double rate, double value)> tax;
    // How many pairs the kind's footer has (4: no free goods).
    int pairs = kFooterPairs;
};

// Works the pairs out as the code says, in place.
void workFooterPairs(FooterPairs& f, const FooterBases& b, int editSrc);
// Gross less discount, plus tax (when it counts), add other less less other, plus free goods; two decimals.
double footerNet(const FooterPairs& f, double gross, bool withTax);

} // namespace vv::entries
