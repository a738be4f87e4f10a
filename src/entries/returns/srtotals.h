#pragma once
// The totals of a sales return (CalSalRetTotals): the lines summed into the
// gross (their totals), the MRP value (Qty x MRP) and the free goods value
// (free quantity x rate with the tax on the rate, else x MRP); the five
// footer pairs worked out from the side the clerk typed (the shared footer
// arithmetic, the tax by the footer's type on the gross less the discount
// or on the MRP value); the net with the footer tax when it is in the
// footer, without it per line, and as it was with no tax position; the
// rounded net by the company's rounding, and the round-off.

#include "entries/common/footerpairs.h"
#include "entries/returns/srline.h"

#include <QString>
#include <vector>

namespace vv::entries::returns {

struct SRFooter {
    FooterPairs pairs;  // discount, tax, add other, less other, free goods
    int taxType = 0;    // code of CboTax; 0 none chosen (the first is then taken)
};

struct SRTotals {
    double gross = 0;   // LblGross
    double totFG = 0;   // LblTotFG
    double totMRP = 0;  // LblTotMRP (plain form)
    double net = 0;     // LblNet
    double rndNet = 0;  // LblRndNet
    double round = 0;   // LblRound
    QString roundingMessage;  // the company's rounding step cannot be used (the net is kept)
};

// The line sums alone (gross, free goods value, MRP value), as typing works them out.
SRTotals SalRetLineSums(const std::vector<SRLine>& rows, const SRSettings& s);

// Over the grid rows (lines and the entry row); `formerNet` is the net shown,
// kept with no tax position. The footer's pairs come back as worked out.
SRTotals CalSalRetTotals(const std::vector<SRLine>& rows, SRFooter& footer, int intFtrEdit, const SRSettings& s,
                         double formerNet = 0);

} // namespace vv::entries::returns
