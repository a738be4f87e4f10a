/*
 * Sums the challan's rows and works out the footer charges, the net and its rounding. With the tax
 * in the footer, the lines are first recalculated under the footer's tax, so that the gross is
 * built from their new totals. The Footer helper then derives a rate from its value or a value
 * from its rate, depending on the box being typed, and writes it into the caller's DCFooter. Sums
 * are rounded before the charges use them, and the net is taken last from the finished charges.
 */
#include "entries/challans/dctotals.h"

#include "common/printsettings.h"
#include "platform/db/value.h"
#include "services/taxes/taxes.h"

namespace vv::entries::challans {

namespace {

// Goes through the displayed text, so later steps calculate with the figures the clerk sees.
double r2(double v) { return FmtNum(v, 2).toDouble(); }

enum Pair { Disc = 0, Tax = 1, AddOther = 2, LessOther = 3, FreeGoods = 4 };

// The footer of one run: its figures' bases and the steps of the table.
struct Footer {
    // Held by reference: a discount written by one step is at once part of the base for tax and
    // other charges, which is why it is worked out first.
    DCFooter& f;
    const DCContext& c;
    const DCTotals& t;

    double otherBase() const { return t.gross - f.value[Disc]; }
    // Tax on the rate: on the discounted gross, added; on the MRP: on the MRP value by the footer's type.
    double taxBase() const { return c.settings.taxOnRate() ? t.gross - f.value[Disc] : t.totMRP; }
    int taxMode() const { return c.settings.taxOnRate() ? 0 : f.taxType; }

    void discFromRate() { f.value[Disc] = r2(t.gross * f.rate[Disc] / 100); }
    // Divides by the gross; the caller runs it only for a gross above 0.
    void discRateFromValue() { f.rate[Disc] = r2(f.value[Disc] * 100 / t.gross); }
    void taxFromRate() { f.value[Tax] = r2(CalcTax(taxBase(), f.rate[Tax], 0, taxMode())); }
    void taxRateFromValue() { f.rate[Tax] = r2(CalcTax(taxBase(), 0, f.value[Tax], taxMode())); }
    void otherFromRate(Pair p) { f.value[p] = r2(otherBase() * f.rate[p] / 100); }
    void otherRateFromValue(Pair p)
    {
        // The base can be 0 even with a positive gross, when the discount equals it; the rate then
        // stays as it was.
        const double base = otherBase();
        if (base != 0)
            f.rate[p] = r2(f.value[p] * 100 / base);
    }
    void freeGoodsFromRate() { f.value[FreeGoods] = r2(t.totFG * f.rate[FreeGoods] / 100); }
    void freeGoodsRateFromValue() { f.rate[FreeGoods] = r2(f.value[FreeGoods] * 100 / t.totFG); }
};

} // namespace

DCTotals CalcDCPhrmTotals(std::vector<DCLine>& rows, DCFooter& footer, int intEditSrc, const DCContext& c)
{
    // Must come before the line context below, which copies the type.
    if (footer.taxType == 0)
        footer.taxType = kDCTaxTypes.front().code;
    const DCContext lc{c.settings, footer.rate[Tax], footer.value[Tax], footer.taxType, c.units};
    DCTotals t;
    const bool included = c.settings.taxInFooter() && footer.taxType == kTaxIncluded;
    for (DCLine& l : rows) {
        // Rows without a product, such as the entry row, count for nothing.
        if (l.num(colPrdId) <= 0)
            continue;
        if (c.settings.taxInFooter()) {
            if (included) {
                l.set(colDiscRate, QStringLiteral("0"));
                l.set(colDiscVal, QStringLiteral("0"));
            }
            actualRate(l, lc);
            amount(l);
            discountAmount(l);
            // No tax is added here; the footer's tax joins the net once, further down.
            l.put2(colTotAmt, l.num(colActRate) * l.num(colQty) - l.num(colDiscVal));
        }
        t.gross += l.num(colTotAmt);
        t.totFG += l.num(colFreeQty) * (c.settings.taxOnRate() ? l.num(colActRate) : l.num(colMRP));
        t.totMRP += l.num(colQty) * l.num(colMRP) - l.num(colDiscVal) + l.num(colTaxVal);
        t.netPrft += l.num(colProfit);
    }
    if (included) {
        // Cleared before the charges, so their bases are not lowered by a discount that no longer
        // applies.
        footer.rate[Disc] = footer.value[Disc] = 0;
        t.discountCleared = true;
    }
    t.gross = r2(t.gross);
    t.totFG = r2(t.totFG);
    t.totMRP = r2(t.totMRP);
    t.netPrft = r2(t.netPrft);

    Footer f{footer, c, t};
    switch (intEditSrc) {
    case -1:
    case 0:
        f.discFromRate();
        f.taxFromRate();
        f.otherFromRate(AddOther);
        f.otherFromRate(LessOther);
        if (intEditSrc == -1)
            f.freeGoodsFromRate();
        break;
    // A typed discount value also moves the charges based on it: 100 on a gross of 2000 is 5
    // percent, and 2 percent add other becomes 38 on 1900. With no gross, all of them stay as they
    // are.
    case 1:
        if (t.gross > 0) {
            f.discRateFromValue();
            f.taxFromRate();
            f.otherFromRate(AddOther);
            f.otherFromRate(LessOther);
        }
        break;
    case 2: f.taxFromRate(); break;
    case 3:
        if (t.totMRP > 0)
            f.taxRateFromValue();
        break;
    case 4: f.otherFromRate(AddOther); break;
    case 5:
        if (t.gross > 0)
            f.otherRateFromValue(AddOther);
        break;
    case 6: f.otherFromRate(LessOther); break;
    case 7:
        if (t.gross > 0)
            f.otherRateFromValue(LessOther);
        break;
    case 8: f.freeGoodsFromRate(); break;
    case 9:
        if (t.totFG > 0)
            f.freeGoodsRateFromValue();
        break;
    default: break;
    }

    // Tax kept per line is already inside the line totals that make up the gross, so adding the
    // footer's would count it twice.
    const double tax = c.settings.taxPerLine() ? 0 : footer.value[Tax];
    t.net = r2(t.gross - footer.value[Disc] + tax + footer.value[AddOther] - footer.value[LessOther]
               + footer.value[FreeGoods]);
    // Stays the result when the rounding step is empty or unusable; a message is then returned and
    // the difference is 0.
    t.rndNet = t.net;
    if (c.settings.roundingStep.isEmpty()) {
        t.roundingMessage = QStringLiteral("Rounding value is not given in database");
    } else if (const std::optional<double> rounded =
                   RoundNetByCode(t.net, c.settings.roundingStep, int(db::leadingNumber(c.settings.roundingStyle)))) {
        t.rndNet = r2(*rounded);
    } else {
        t.roundingMessage = QStringLiteral("Rounding value is not given properly");
    }
    // Signed: a net of 2033.40 rounded to 2033 gives -0.40.
    t.round = r2(t.rndNet - t.net);
    return t;
}

} // namespace vv::entries::challans
