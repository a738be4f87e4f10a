/*
 * Sums the rows into the gross and the MRP value, lets the shared footer arithmetic fill the pairs
 * in place, then takes the net from those pairs.
 */
#include "entries/returns/prtotals.h"

#include "common/libnum.h"
#include "services/taxes/taxes.h"

namespace vv::entries::returns {

PRTotals CalPurRetTotals(const std::vector<PRLine>& rows, PRFooter& footer, int intFtrEdit, const PRSettings& s,
                         double formerNet)
{
    // The choice is written back to the caller's footer, so a type of 0 comes back as 1, the first
    // in the list.
    if (footer.taxType == 0)
        footer.taxType = kPRTaxTypes.front().code;
    PRTotals t;
    double gross = 0, mrp = 0;
    for (const PRLine& l : rows) {
        gross += l.num(pr::colTotAmt);
        mrp += l.num(pr::colQty) * l.num(pr::colMRP);
    }
    t.gross = FmtNum(gross, 2).toDouble();
    t.totMRP = mrp;

    FooterBases b;
    b.gross = t.gross;
    b.taxOnDiscounted = s.taxOnRate();
    b.taxFigure = t.totMRP;
    b.pairs = 4;
    const int code = footer.taxType;
    b.tax = [code](double base, double rate, double value) {
        return services::taxes::lineTax(base, rate, value, code);
    };
    workFooterPairs(footer.pairs, b, intFtrEdit);
    t.net = s.taxInFooter() || s.taxPerLine() ? footerNet(footer.pairs, t.gross, s.taxInFooter()) : formerNet;
    return t;
}

} // namespace vv::entries::returns
