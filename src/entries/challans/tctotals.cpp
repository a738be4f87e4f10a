/*
 * Derives a challan's discount, net and rounding difference from its line amounts, passing each
 * result through its two-decimal text so that later steps use the displayed figures.
 */
#include "entries/challans/tctotals.h"

#include "common/libnum.h"
#include "platform/db/value.h"

namespace vv::entries::challans {

namespace {

double shown2(double v) { return db::leadingNumber(FmtNum(v, 2)); }

} // namespace

TCTotals CalcDCTotals(const std::vector<double>& amounts, DiscMode mode, TCDiscount& disc,
                      const std::function<double(double)>& roundNet)
{
    TCTotals t;
    for (double a : amounts)
        t.gross += a;
    t.gross = shown2(t.gross);
    if (mode == DiscMode::Value) {
        // A gross of 200 with value 15 gives rate 7.5; at zero gross the old rate stays, avoiding
        // a division by zero.
        if (t.gross > 0)
            disc.rate = shown2(disc.value * 100 / t.gross);
        disc.value = shown2(disc.value);
    } else {
        disc.value = shown2(t.gross * disc.rate / 100);
    }
    t.unrounded = shown2(t.gross - disc.value);
    t.net = shown2(roundNet ? roundNet(t.unrounded) : t.unrounded);
    t.round = shown2(t.net - t.unrounded);
    return t;
}

double storedNet(double gross, double discValue, double round) { return shown2(gross - discValue + round); }

} // namespace vv::entries::challans
