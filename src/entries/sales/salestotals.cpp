#include "entries/sales/salestotals.h"

#include "common/libnum.h"
#include "common/printsettings.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"

#include <cmath>
#include <optional>

namespace vv::entries::sales {

namespace {

double r2(double v) { return FmtNum(v, 2).toDouble(); }

// A tax or rate that cannot be worked out (a division by zero) leaves the
// box as it was; the older form tells it and takes 0.
template <typename F>
void compute(double& target, F&& f, std::vector<LineNotice>* told = nullptr)
{
    try {
        const double v = f();
        if (std::isfinite(v))
            target = r2(v);
    } catch (...) {
        if (!told)
            return;
        told->push_back({QStringLiteral("Error while calculating tax.\n") + services::describeCurrentError().description,
                         ui::vbCritical, QStringLiteral("Calculation Error")});
        target = 0;
    }
}

// Footer tax follows the line tax's rules: tax on rate of the discounted gross
// as a plain percentage, tax on MRP of the MRP total by the footer's type.
class Footer {
public:
    Footer(SalesFooter& f, const SalesSettings& s, SalesTotals& t, double discBase)
        : f(f), s(s), t(t), discBase(discBase) {}

    void discFromRate() { f.disc.value = r2(discBase * f.disc.rate / 100); }
    void discRateFromValue()
    {
        if (discBase != 0)
            f.disc.rate = r2(f.disc.value * 100 / discBase);
    }
    void taxFromRate()
    {
        compute(f.tax.value, [&] { return services::taxes::lineTax(taxBase(), f.tax.rate, 0, taxType()); }, told());
    }
    void taxRateFromValue()
    {
        compute(f.tax.rate, [&] { return services::taxes::lineTax(taxBase(), 0, f.tax.value, taxType()); }, told());
    }
    void addOtherFromRate() { f.addOther.value = r2(aoBase() * f.addOther.rate / 100); }
    void addOtherRateFromValue()
    {
        if (aoBase() != 0)
            f.addOther.rate = r2(f.addOther.value * 100 / aoBase());
    }
    void lessOtherFromRate() { f.lessOther.value = r2(loBase() * f.lessOther.rate / 100); }
    void lessOtherRateFromValue()
    {
        if (loBase() != 0)
            f.lessOther.rate = r2(f.lessOther.value * 100 / loBase());
    }
    void freeGoodsFromRate() { f.freeGoods.value = r2(t.totFG * f.freeGoods.rate / 100); }
    void freeGoodsRateFromValue() { f.freeGoods.rate = r2(f.freeGoods.value * 100 / t.totFG); }

    // The footer tax is the bill's tax unless the tax sits in the products; its
    // amount always follows its rate when its base moves.
    void footerTaxFollows()
    {
        if (s.intTaxPos != 2 || s.olderForm)
            taxFromRate();
    }

private:
    std::vector<LineNotice>* told() const { return s.olderForm ? &t.notices : nullptr; }
    double taxBase() const { return s.taxOnRate() ? t.gross - f.disc.value : t.totMRP; }
    int taxType() const { return s.taxOnRate() && !s.olderForm ? 0 : f.taxType; }
    double aoBase() const { return t.gross - f.disc.value; }
    double loBase() const { return t.gross - f.disc.value + (s.olderForm ? 0 : f.addOther.value); }

    SalesFooter& f;
    const SalesSettings& s;
    SalesTotals& t;
    double discBase;
};

void lineFollowsFooterTax(SalesLine& l, SalesFooter& footer, const SalesSettings& s)
{
    if (footer.taxType == kTaxInclusive) {
        l.put2(colDiscRate, 0);
        l.put2(colDiscVal, 0);
        l.put2(colAddOnFG, 0);
        footer.disc = {};
    }
    if (s.taxOnRate()) {
        try {
            const double v = services::taxes::rateExclTax(l.num(colRate), l.num(colQty), footer.tax.rate, 0,
                                                          footer.taxType);
            if (std::isfinite(v))
                l.put2(colActRate, v);
        } catch (...) {
        }
    } else {
        l.put2(colActRate, l.num(colRate));
    }
    l.put2(colAmount, l.num(colQty) * l.num(colActRate));
    l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
}

} // namespace

SalesTotals CalBillTotals(std::vector<SalesLine>& rows, SalesFooter& footer, int intEditSrc, const SalesSettings& s)
{
    if (footer.taxType == 0)
        footer.taxType = kSalesTaxTypes.front().code;

    SalesTotals t;
    double taxable = 0;
    for (SalesLine& l : rows) {
        if (s.retail())
            ClrRetailFlds(l);
        if (!l.hasProduct())
            continue;
        if (s.taxInFooter() && !s.olderForm)
            lineFollowsFooterTax(l, footer, s);
        // Every line's total is its line total, a loaded line's too (whose
        // stored figures would otherwise count an included tax twice).
        l.put2(colTotAmt, LineTotal(l, s));
        if (s.intTaxPos == 2 && s.intTaxOnMRP == 1)
            taxable += l.num(colTotAmt) - l.num(colTaxVal);
        t.gross += l.num(colTotAmt);
        const int rateCol = s.olderForm ? colRate : colActRate;  // the older form bills at the rate typed
        t.totFG += l.num(colFreeQty) * (s.taxOnRate() ? l.num(rateCol) : l.num(colMRP));
        t.totMRP += l.num(colQty) * l.num(colMRP) - (l.num(colDiscVal) + l.num(colDisc2Val)) + l.num(colTaxVal);
        t.netPrft += l.num(colProfit);
    }
    t.gross = r2(t.gross);
    t.totFG = r2(t.totFG);
    // The older form keeps the MRP total as the plain sum (15.375), its tax base too.
    if (!s.olderForm)
        t.totMRP = r2(t.totMRP);
    t.netPrft = r2(t.netPrft);

    const double discBase = s.intTaxPos == 2 && s.intTaxOnMRP == 1 && !s.olderForm ? r2(taxable) : t.gross;
    Footer f(footer, s, t, discBase);
    switch (intEditSrc) {
    case kEditSrcLines:
        if (!s.retail())
            f.discFromRate();
        f.footerTaxFollows();
        f.addOtherFromRate();
        f.lessOtherFromRate();
        f.freeGoodsFromRate();
        break;
    case 0:
        f.discFromRate();
        f.footerTaxFollows();
        f.addOtherFromRate();
        f.lessOtherFromRate();
        break;
    case 1:
        if (t.gross > 0) {
            f.discRateFromValue();
            f.taxFromRate();
            f.addOtherFromRate();
            f.lessOtherFromRate();
        }
        break;
    case 2:
        f.taxFromRate();
        break;
    case 3:
        if (t.totMRP > 0)
            f.taxRateFromValue();
        break;
    // The older form recomputes only the add-other pair; a typed less-other stays.
    case 4:
        f.addOtherFromRate();
        if (!s.olderForm)
            f.lessOtherFromRate();
        break;
    case 5:
        if (t.gross > 0) {
            f.addOtherRateFromValue();
            if (!s.olderForm)
                f.lessOtherFromRate();
        }
        break;
    case 6:
        f.lessOtherFromRate();
        break;
    case 7:
        if (t.gross > 0)
            f.lessOtherRateFromValue();
        break;
    case 8:
        f.freeGoodsFromRate();
        break;
    case 9:
        if (t.totFG > 0)
            f.freeGoodsRateFromValue();
        break;
    default:
        break;
    }

    if (s.olderForm) {
        // The footer tax counts unless the tax sits in the products, or it is
        // an included tax on the rate (the gross already holds it).
        const bool footerTaxCounts = s.intTaxPos != 2 && !(s.taxOnRate() && footer.taxType == kTaxInclusive);
        t.net = t.gross - footer.disc.value + (footerTaxCounts ? footer.tax.value : 0) + footer.addOther.value
                - footer.lessOther.value + footer.freeGoods.value;
    } else if (s.intTaxPos == 2)
        t.net = t.gross - footer.disc.value + footer.addOther.value - footer.lessOther.value;
    else
        t.net = t.gross - footer.disc.value + footer.tax.value + footer.addOther.value - footer.lessOther.value
                + footer.freeGoods.value;
    t.net = r2(t.net);

    t.rndNet = t.net;
    if (s.roundingStep.isEmpty()) {
        t.roundingMessage = QStringLiteral("Rounding value is not given in database");
    } else if (const std::optional<double> rounded =
                   RoundNetByCode(t.net, s.roundingStep, static_cast<int>(db::leadingNumber(s.roundingStyle)))) {
        t.rndNet = r2(*rounded);
    } else {
        t.roundingMessage = QStringLiteral("Rounding value is not given properly");
    }
    t.round = r2(t.rndNet - t.net);
    return t;
}

} // namespace vv::entries::sales
