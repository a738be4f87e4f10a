/*
 * Turns the lines of a sales return into its footer figures. The sums of the lines become the
 * bases of the shared footer arithmetic, which rewrites the caller's pairs in place; the net drawn
 * from those pairs is then rounded. A rounding step that cannot be used leaves the net as it is
 * and puts a message in the result.
 */
#include "entries/returns/srtotals.h"

#include "common/libnum.h"
#include "common/printsettings.h"
#include "platform/db/value.h"
#include "services/taxes/taxes.h"

namespace vv::entries::returns {

namespace {
double r2(double v) { return FmtNum(v, 2).toDouble(); }
} // namespace

SRTotals SalRetLineSums(const std::vector<SRLine>& rows, const SRSettings& s)
{
    SRTotals t;
    double gross = 0, mrp = 0, fg = 0;
    for (const SRLine& l : rows) {
        gross += l.num(colTotAmt);
        mrp += l.num(colQty) * l.num(colMRP);
        fg += l.num(colFreeQty) * (s.taxOnRate() ? l.num(colRate) : l.num(colMRP));
    }
    t.gross = r2(gross);
    t.totFG = r2(fg);
    // Kept unrounded, unlike the two sums above, and passed on in that form as the tax figure.
    t.totMRP = mrp;
    return t;
}

SRTotals CalSalRetTotals(const std::vector<SRLine>& rows, SRFooter& footer, int intFtrEdit, const SRSettings& s,
                         double formerNet)
{
    // Written back to the caller's footer, and done before the code is copied for the tax function
    // below.
    if (footer.taxType == 0)
        footer.taxType = kSRTaxTypes.front().code;
    SRTotals t = SalRetLineSums(rows, s);

    FooterBases b;
    b.gross = t.gross;
    b.freeGoods = t.totFG;
    b.taxOnDiscounted = s.taxOnRate();
    b.taxFigure = t.totMRP;
    const int code = footer.taxType;
    b.tax = [code](double base, double rate, double value) {
        return services::taxes::lineTax(base, rate, value, code);
    };
    workFooterPairs(footer.pairs, b, intFtrEdit);

    if (s.taxInFooter() || s.taxPerLine())
        t.net = footerNet(footer.pairs, t.gross, s.taxInFooter());
    else
        t.net = formerNet;
    t.rndNet = t.net;
    if (s.roundingStep.isEmpty()) {
        t.roundingMessage = QStringLiteral("Rounding value is not given in database");
    } else if (const std::optional<double> rounded =
                   RoundNetByCode(t.net, s.roundingStep, int(db::leadingNumber(s.roundingStyle)))) {
        t.rndNet = r2(*rounded);
    } else {
        t.roundingMessage = QStringLiteral("Rounding value is not given properly");
    }
    // Negative when the net is rounded down: 100.40 taken to 100 gives -0.40.
    t.round = r2(t.rndNet - t.net);
    return t;
}

} // namespace vv::entries::returns
