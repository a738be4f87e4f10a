#pragma once
// The totals of a delivery challan (CalcDCPhrmTotals): with the tax in the
// footer every line follows the footer's tax first; then the lines summed
// into gross, free goods value, MRP value and profit, the five footer
// charges worked out from the side the clerk is typing (intEditSrc), and
// the net with its rounding.

#include "entries/challans/dcline.h"

#include <QString>
#include <array>
#include <vector>

namespace vv::entries::challans {

// The footer charges in ChargeFooter's pair order: discount, tax, add
// other, less other, free goods; the codes of intEditSrc are 2n for a
// pair's rate and 2n + 1 for its value.
struct DCFooter {
    std::array<double, 5> rate{};
    std::array<double, 5> value{};
    int taxType = 0;  // code of CboTax, 0 none chosen
};

struct DCTotals {
    double gross = 0;    // LblGross
    double totFG = 0;    // LblTotFG
    double totMRP = 0;   // LblTotMRP
    double netPrft = 0;  // LblNetPrft
    double net = 0;      // LblNet
    double rndNet = 0;   // LblRndNet
    double round = 0;    // LblRound
    // The lines of a tax-included footer lost their discount, and so did the footer.
    bool discountCleared = false;
    QString roundingMessage;  // the company's rounding step cannot be used (the net is kept)
};

// Works the challan out over the grid rows (lines and the entry row) and
// the footer as accepted; writes back the lines and every charge, with two
// decimals as the boxes show them.
DCTotals CalcDCPhrmTotals(std::vector<DCLine>& rows, DCFooter& footer, int intEditSrc, const DCContext& c);

} // namespace vv::entries::challans
