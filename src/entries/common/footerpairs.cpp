/*
 * Reworks the footer's rates and values in place after an edit, and adds up the net. The edit code
 * selects the steps, which run on the caller's own figures, so a later step reads what an earlier
 * one stored. The discount value must therefore be settled before tax, add other and less other,
 * whose bases can depend on it.
 */
#include "entries/common/footerpairs.h"

#include "common/libnum.h"

namespace vv::entries {

namespace {

double r2(double v) { return FmtNum(v, 2).toDouble(); }

struct Work {
    FooterPairs& f;
    const FooterBases& b;

    // Worked out afresh at each call from the current discount value: a gross of 1000 with a
    // discount of 100 gives 900.
    double otherBase() const { return b.gross - f.value[kPairDisc]; }
    double taxBase() const { return b.taxOnDiscounted ? otherBase() : b.taxFigure; }
    // Works in both directions: on a base of 900, rate 5 gives the tax 45, while rate 0 with value
    // 45 gives the rate 5. A function supplied in the bases replaces both.
    double tax(double base, double rate, double value) const
    {
        if (b.tax)
            return b.tax(base, rate, value);
        if (rate != 0)
            return base * rate / 100;
        return base != 0 ? value * 100 / base : 0;
    }

    void discFromRate() { f.value[kPairDisc] = r2(b.gross * f.rate[kPairDisc] / 100); }
    // The value passed is 0, so with the plain percentage a rate of 0 gives a tax of 0 and not a
    // rate.
    void taxFromRate() { f.value[kPairTax] = r2(tax(taxBase(), f.rate[kPairTax], 0)); }
    void otherFromRate(int p) { f.value[size_t(p)] = r2(otherBase() * f.rate[size_t(p)] / 100); }
    void freeGoodsFromRate() { f.value[kPairFreeGoods] = r2(b.freeGoods * f.rate[kPairFreeGoods] / 100); }
    // A rate from its value over a base; a base of 0 leaves the rate as it is.
    void rateOver(int p, double base)
    {
        // Only the rate changes; the typed value stays even when the rounded rate wouldn't
        // reproduce it: 33.33 over 1000 gives 3.33.
        if (base != 0)
            f.rate[size_t(p)] = r2(f.value[size_t(p)] * 100 / base);
    }
    // A tax value over a base of 0 is no rate.
    void taxRateFromValue()
    {
        const double base = taxBase();
        f.rate[kPairTax] = base != 0 ? r2(tax(base, 0, f.value[kPairTax])) : 0;
    }
    void fromRates(bool freeGoods)
    {
        taxFromRate();
        otherFromRate(kPairAddOther);
        otherFromRate(kPairLessOther);
        // The index is 4, so a footer of four pairs leaves the free goods alone.
        if (freeGoods && b.pairs > kPairFreeGoods)
            freeGoodsFromRate();
    }
};

} // namespace

void workFooterPairs(FooterPairs& f, const FooterBases& b, int editSrc)
{
    Work w{f, b};
    const bool gross = b.gross > 0;
    switch (editSrc) {
    case 1:
        // The other pairs follow the discount typed, on a gross of 0 too.
        if (gross)
            w.rateOver(kPairDisc, b.gross);
        w.fromRates(false);
        break;
    case 2: w.taxFromRate(); break;
    case 3:
        if (gross)
            w.taxRateFromValue();
        break;
    case 4: w.otherFromRate(kPairAddOther); break;
    case 5:
        if (gross)
            w.rateOver(kPairAddOther, w.otherBase());
        break;
    case 6: w.otherFromRate(kPairLessOther); break;
    case 7:
        if (gross)
            w.rateOver(kPairLessOther, w.otherBase());
        break;
    case 8:
        if (b.pairs > kPairFreeGoods)
            w.freeGoodsFromRate();
        break;
    case 9:
        if (b.pairs > kPairFreeGoods && b.freeGoods > 0)
            w.rateOver(kPairFreeGoods, b.freeGoods);
        break;
    case 0:
        // The discount goes first, since the steps in fromRates read its value.
        w.discFromRate();
        w.fromRates(false);
        break;
    // Codes not listed above land here too.
    default:  // -1: a line changed, every value from its rate
        w.discFromRate();
        w.fromRates(true);
        break;
    }
}

double footerNet(const FooterPairs& f, double gross, bool withTax)
{
    // For example, 1000 - 100 + 45 + 20 - 10 + 5 = 960, or 915 when the tax of 45 doesn't count.
    return r2(gross - f.value[kPairDisc] + (withTax ? f.value[kPairTax] : 0) + f.value[kPairAddOther]
              - f.value[kPairLessOther] + f.value[kPairFreeGoods]);
}

} // namespace vv::entries
