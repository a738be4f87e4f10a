/*
 * Carries an account-wise bill's money from a typed cell to each line's share of the net. A cell
 * edit or a placed line rewrites the line's dependent cells; the line totals are then summed and
 * charged through the footer pairs, and the resulting net is spread back over the lines. The
 * spreading reads the rates left in the pairs, so the bill totals have to be worked out first.
 */
#include "entries/sales/acctwise.h"

#include "common/libnum.h"
#include "platform/db/value.h"

namespace vv::entries::sales::acctwise {

namespace {
double r2(double v) { return FmtNum(v, 2).toDouble(); }
} // namespace

void lineAmounts(AWLine& l)
{
    // The order matters, as each step reads the rounded cell before it: 3 x 33.33 gives 99.99, 10%
    // of that is stored as 10.00, and the total is 89.99.
    l.put2(colAmount, l.num(colQty) * l.num(colRate));
    l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
    l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal));
}

AWCellResult commitCell(AWLine& l, int col, const QString& text, bool batchLine, double batchBalance)
{
    const double t = db::leadingNumber(text);
    const bool empty = text.trimmed().isEmpty();
    switch (col) {
    case colQty:
        if (empty)
            return {};
        if (t <= 0)
            return {false, {}};
        // Refusals come before the first write, so a refused quantity leaves the line as it was.
        if (batchLine && batchBalance < t)
            return {false, QStringLiteral("This is more than balance quantity!")};
        // Uses the typed quantity, because the cell still holds the old one until the end of this
        // case.
        l.put2(colAmount, t * l.num(colRate));
        l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
        l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal));
        l.putPlain(colQty, t);
        return {};
    case colRate:
        if (empty)
            return {};
        if (t <= 0)
            return {false, {}};
        l.put2(colRate, t);
        l.put2(colAmount, t * l.num(colQty));
        l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
        l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal));
        return {};
    case colAmount:
        if (empty)
            return {};
        if (t <= 0)
            return {false, {}};
        // The amount decides the rate.
        if (l.num(colQty) != 0)
            l.put2(colRate, t / l.num(colQty));
        l.put2(colDiscVal, t * l.num(colDiscRate) / 100);
        l.put2(colTotAmt, t - l.num(colDiscVal));
        // The typed amount stands even when the rate rounds: 100 for a quantity of 3 stores rate
        // 33.33 and amount 100.00, not 99.99.
        l.put2(colAmount, t);
        return {};
    case colDiscRate:
        l.put2(colDiscRate, t);
        l.put2(colDiscVal, t * l.num(colAmount) / 100);
        l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal));
        return {};
    case colDiscVal:
        l.put2(colDiscVal, t);
        // The value decides the rate; an amount of 0 keeps it.
        if (l.num(colAmount) != 0)
            l.put2(colDiscRate, t * 100 / l.num(colAmount));
        else
            l.put2(colDiscRate, 0);
        l.put2(colTotAmt, l.num(colAmount) - t);
        return {};
    default:
        return {};
    }
}

AWTotals billTotals(const std::vector<double>& lineTotals, FooterPairs& pairs, int intChgFld)
{
    double gross = 0;
    for (const double t : lineTotals)
        gross = r2(gross + t);
    FooterBases b;
    b.gross = gross;
    b.pairs = 4;
    pairs.rate[kPairFreeGoods] = pairs.value[kPairFreeGoods] = 0;
    workFooterPairs(pairs, b, intChgFld);
    return {gross, footerNet(pairs, gross, true)};
}

std::vector<double> lineNets(const std::vector<double>& lineTotals, const FooterPairs& pairs, double net)
{
    const double d = pairs.rate[kPairDisc];
    const double charges = pairs.rate[kPairTax] + pairs.rate[kPairAddOther] - pairs.rate[kPairLessOther];
    std::vector<double> nets;
    nets.reserve(lineTotals.size());
    double sum = 0;
    for (const double a : lineTotals) {
        // With a total of 100, discount 10, tax 5, add 2 and less 1, the share is 90 x 1.06 =
        // 95.40.
        nets.push_back(r2(a * (1 - d / 100) * (1 + charges / 100)));
        sum = r2(sum + nets.back());
    }
    // Compared in whole hundredths, so floating-point noise moves nothing. Shares of 33.33 three
    // times against a net of 100 make the last 33.34; without lines there is no share to adjust.
    if (!nets.empty() && qRound64(net * 100) != qRound64(sum * 100))
        nets.back() = r2(nets.back() + net - sum);
    return nets;
}

} // namespace vv::entries::sales::acctwise
