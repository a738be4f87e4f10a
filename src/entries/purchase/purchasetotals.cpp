/*
 * Recomputes the footer of a purchase from its lines: the sums, the footer boxes that depend on
 * what was edited, and the rounded net. CalPurTotals runs sumLines, footer and net in that order
 * on one Totals object, since each stage reads what the one before it left. Rows and footer boxes
 * are changed in place, while sums and messages go into the returned PurchaseTotals. The free
 * functions after it answer questions about single boxes: whether one was changed, which figure it
 * rests on, and whether the discount boxes are open.
 */
#include "entries/purchase/purchasetotals.h"

#include "common/libnum.h"
#include "common/printsettings.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"

#include <cmath>
#include <optional>

namespace vv::entries::purchase {

namespace {

double r2(double v) { return FmtNum(v, 2).toDouble(); }

struct DivisionByZero {};

double div(double a, double b)
{
    if (b == 0)
        throw DivisionByZero();
    return a / b;
}

// Made for one run: sumLines adds onto the figures in t, so a second call on the same object would
// count the lines twice.
class Totals {
public:
    Totals(std::vector<PurchaseLine>& rows, PurchaseFooter& f, const PurchaseSettings& s) : rows(rows), f(f), s(s) {}

    std::vector<PurchaseLine>& rows;
    PurchaseFooter& f;
    const PurchaseSettings& s;
    PurchaseTotals t;

    void failed(const QString& text, int buttons, const QString& title) { t.messages.push_back({text, buttons, title}); }
    void taxFailed()
    {
        failed(QStringLiteral("Error while calculating tax.\n") + services::describeCurrentError().description,
               ui::vbCritical, QStringLiteral("Calculation Error"));
    }
    double calcTax(double amount, double rate, double taxAmount, int code)
    {
        // A failed tax call adds a message and counts as 0, so the run still reaches the net.
        try {
            return services::taxes::lineTax(amount, rate, taxAmount, code);
        } catch (...) {
            taxFailed();
            return 0;
        }
    }
    double rateExclTax(double rate, double qty, double taxRate, double taxAmount, int code)
    {
        try {
            return services::taxes::rateExclTax(rate, qty, taxRate, taxAmount, code);
        } catch (...) {
            taxFailed();
            return 0;
        }
    }

    // A box written here shows two decimals and is remembered as it shows.
    void write(int b, double v)
    {
        if (!std::isfinite(v))
            return;
        // The rounded value is also remembered, so FooterBoxChanged does not take a computed
        // figure such as 33.33 for the user's edit. An infinity or NaN leaves box and memory as
        // they were.
        f[b] = r2(v);
        f.remembered[b] = f[b];
        f.plainZero[b] = false;
    }
    // A step that divides: on a zero divisor the box keeps its value and the failure is told.
    template <typename F>
    void step(F&& fn)
    {
        try {
            fn();
        } catch (const DivisionByZero&) {
            failed(QStringLiteral("Calculating 11 Division by zero"), ui::vbInformation,
                   QStringLiteral("Information Message"));
        }
    }

    int code() const { return f.taxType; }
    double D() const { return f[boxDiscVal]; }

    // With the tax in the footer the line follows the footer tax.
    void repriceLine(PurchaseLine& l)
    {
        // The footer discount goes together with the line discounts. This happens while the lines
        // are summed, before footer() reads D().
        if (code() == kTaxInclusive) {
            for (int col : {colDiscRate, colDiscVal, colDiscRate2, colDiscVal2})
                l.set(col, QStringLiteral("0"));
            f[boxDiscRate] = f[boxDiscVal] = 0;
            f.remembered[boxDiscRate] = f.remembered[boxDiscVal] = 0;
            f.plainZero[boxDiscRate] = f.plainZero[boxDiscVal] = true;
        }
        const double q = l.num(colQty);
        const double a = s.taxOnRate() ? rateExclTax(l.num(colRate), q, f[boxSTaxRate], 0, code()) : l.num(colRate);
        // Each figure is read back rounded by the next. Qty 2 at an actual rate of 100 gives
        // 200.00; 10 and 5 per cent give 20.00 and 9.00, and the total is 171.00. The tax is
        // passed as 0 because it is counted in the footer box.
        l.put2(colActRate, a);
        l.put2(colAmount, q * l.num(colActRate));
        l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
        l.put2(colDiscVal2, (l.num(colAmount) - l.num(colDiscVal)) * l.num(colDiscRate2) / 100);
        l.put2(colTotAmt, CalTotAmt(l.num(colActRate), q, l.num(colDiscVal) + l.num(colDiscVal2), 0, 0, s.intTaxPos,
                                    s.intTaxOnMRP));
    }

    void sumLines()
    {
        double totFG = 0, totMRP = 0;
        for (PurchaseLine& l : rows) {
            // A row without a product is neither repriced nor summed, and it does not set anyLine.
            if (!l.hasProduct())
                continue;
            t.anyLine = true;
            // Repricing must come before the sums, which read the total and actual rate it writes.
            // In the other tax positions the stored cells are used as they stand.
            if (s.intTaxPos == 1)
                repriceLine(l);
            // The discount base: the line totals less the tax they carry.
            t.discBase += l.num(colTotAmt) - CarriedTax(l, s);
            t.gross += l.num(colTotAmt);
            // Free pieces are valued at the actual rate with tax on rate, else at the MRP: 2 free
            // at an actual rate of 50 count 100.
            totFG += l.num(colFreeQty) * (s.taxOnRate() ? l.num(colActRate) : l.num(colMRP));
            totMRP += l.num(colQty) * l.num(colMRP);
        }
        t.totFG = r2(totFG);
        t.totMRP = totMRP;
    }

    // The named derivations.
    void DV() { write(boxDiscVal, (s.taxOnRate() ? t.gross : t.discBase) * f[boxDiscRate] / 100); }
    void TV()
    {
        // The footer discount lowers the base only with tax on rate: gross 1000 less 100 is taxed
        // on 900. Otherwise the MRP value is the base, whatever the discount.
        if (s.taxOnRate())
            write(boxSTaxVal, calcTax(t.gross - D(), f[boxSTaxRate], 0, 0));
        else
            write(boxSTaxVal, calcTax(t.totMRP, f[boxSTaxRate], 0, code()));
    }
    // The box's rate applies to the gross after discount: (1000 - 100) * 5 / 100 = 45.00.
    void AV() { write(boxAOVal, (t.gross - D()) * f[boxAORate] / 100); }
    void LV() { write(boxLOVal, (t.gross - D()) * f[boxLORate] / 100); }
    void FV() { write(boxFGVal, t.totFG * f[boxFGRate] / 100); }

    void footer(int marker)
    {
        // The box named by the marker is not written back; its partner is derived, and a discount
        // edit also refreshes tax, AV and LV, which read D(). The comma operators keep that order.
        switch (marker) {
        case kMarkerGrid:
            DV(), TV(), AV(), LV(), FV();
            break;
        case boxDiscRate:
            DV(), TV(), AV(), LV();
            break;
        case boxDiscVal:
            if (t.gross > 0) {
                write(boxDiscRate, D() * 100 / t.gross);
                TV(), AV(), LV();
            }
            break;
        case boxSTaxRate:
            TV();
            break;
        case boxSTaxVal:
            if (t.totMRP > 0) {
                if (s.taxOnRate())
                    write(boxSTaxRate, calcTax(t.gross - D(), 0, f[boxSTaxVal], 0));
                else
                    write(boxSTaxRate, calcTax(t.totMRP, 0, f[boxSTaxVal], code()));
            }
            break;
        case boxAORate:
            AV();
            break;
        case boxAOVal:
            // A positive gross does not rule out a zero divisor: gross 500 with a discount of 500
            // leaves 0, hence the step.
            if (t.gross > 0)
                step([&] { write(boxAORate, div(f[boxAOVal] * 100, t.gross - D())); });
            break;
        case boxLORate:
            LV();
            break;
        case boxLOVal:
            if (t.gross > 0)
                step([&] { write(boxLORate, div(f[boxLOVal] * 100, t.gross - D())); });
            break;
        case boxFGRate:
            FV();
            break;
        case boxFGVal:
            // No step is needed, since the condition already tests the divisor itself.
            if (t.totFG > 0)
                write(boxFGRate, f[boxFGVal] * 100 / t.totFG);
            break;
        default:
            break;
        }
    }

    void net()
    {
        // The figures as the boxes and labels show them.
        double n = r2(t.gross) - r2(f[boxDiscVal]) + r2(f[boxAOVal]) - r2(f[boxLOVal]) + r2(f[boxFGVal]);
        if (s.intTaxPos != 2)
            n += r2(f[boxSTaxVal]);  // with the tax in the products the line totals carry it
        t.net = r2(n);
        // Starts as the unrounded net, so a missing or unusable rounding setting leaves the net
        // payable as it is, with round at 0 and only a message added.
        t.rndNet = t.net;
        if (s.roundingStep.isEmpty()) {
            t.roundingMessage = QStringLiteral("Rounding value is not given in database");
        } else if (const std::optional<double> rounded = RoundNetByCode(
                       t.net, s.roundingStep, static_cast<int>(db::leadingNumber(s.roundingStyle)))) {
            t.rndNet = r2(*rounded);
        } else {
            t.roundingMessage = QStringLiteral("Rounding value is not given properly");
        }
        // Can be negative: 99.60 rounded to 100 gives 0.40, rounded to 99 gives -0.60.
        t.round = r2(t.rndNet - t.net);
    }
};

} // namespace

PurchaseTotals CalPurTotals(std::vector<PurchaseLine>& rows, PurchaseFooter& footer, int marker,
                            const PurchaseSettings& settings)
{
    // Settled before the lines are summed because repriceLine reads the code. The choice is
    // written to the caller's footer and remains after the call.
    if (footer.taxType == 0)
        footer.taxType = kFooterTaxTypes.front().code;
    Totals t(rows, footer, settings);
    t.sumLines();
    t.footer(marker);
    t.net();
    return t.t;
}

bool FooterBoxChanged(const PurchaseFooter& footer, int box, double number, int marker)
{
    // The range test stands first so that remembered is not indexed with a number outside the
    // boxes. The exact comparison works because write() remembers the very value it stored.
    return box >= 0 && box < kFooterBoxes && marker == box && number != footer.remembered[box];
}

double FooterGuard(const PurchaseTotals& totals, int box)
{
    switch (box) {
    case boxSTaxRate:
    case boxSTaxVal:
        return totals.totMRP;
    case boxFGRate:
    case boxFGVal:
        return totals.totFG;
    default:
        // Rounded as shown, so a gross under half a cent counts as 0.
        return r2(totals.gross);
    }
}

bool DiscountBoxesOpen(const PurchaseFooter& footer, const PurchaseSettings& settings)
{
    // Closed in exactly the case where repriceLine sets these boxes to 0.
    return !(settings.intTaxPos == 1 && footer.taxType == kTaxInclusive);
}

} // namespace vv::entries::purchase
