#pragma once
// The trading challan's footer arithmetic: the gross of the lines, the
// discount by its rate or by its value (whichever the clerk typed last), the
// net rounded by the company's rule and the rounding difference. Every step
// works on the two-decimal figure the step before it shows.

#include <functional>
#include <vector>

namespace vv::entries::challans {

// Which discount box the clerk typed in last.
enum class DiscMode { None, Rate, Value };

struct TCDiscount {
    double rate = 0;
    double value = 0;
};

struct TCTotals {
    double gross = 0;
    double unrounded = 0;  // gross less the discount
    double net = 0;        // rounded by the company's rule
    double round = 0;      // net less unrounded; negative when rounded down
};

// `amounts` are the lines' amounts (the entry row's empty one included);
// `disc` is worked out on the side the mode does not hold: by rate (or none)
// the value follows the rate, by value the rate follows the value while the
// gross is above 0. `roundNet` is the company's rounding of an amount.
TCTotals CalcDCTotals(const std::vector<double>& amounts, DiscMode mode, TCDiscount& disc,
                      const std::function<double(double)>& roundNet);

// The net of a stored challan: its own rounding difference, not worked out again.
double storedNet(double gross, double discValue, double round);

} // namespace vv::entries::challans
