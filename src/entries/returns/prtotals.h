#pragma once
// The totals of a purchase return (CalPurRetTotals): the lines summed into
// the gross (their totals) and the MRP value (Qty x MRP); the four footer
// pairs (discount, tax, add other, less other) worked out from the side the
// clerk typed by the shared footer arithmetic, the tax by the footer's type
// on the gross less the discount (tax base 2) or on the MRP value; the net
// with the footer tax when it is in the footer, without it per line, and as
// it was with no tax position. No free goods, no rounding.

#include "entries/common/footerpairs.h"
#include "entries/returns/prgrid.h"

#include <vector>

namespace vv::entries::returns {

struct PRFooter {
    FooterPairs pairs;  // the fifth pair (free goods) stays 0
    int taxType = 0;    // code of CboTax; 0 none chosen (the first is then taken)
};

struct PRTotals {
    double gross = 0;   // LblGross
    double totMRP = 0;  // LblTotMRP (plain form)
    double net = 0;     // LblNet
};

// Over the grid rows (lines and the entry row); `formerNet` is the net
// shown, kept with no tax position.
PRTotals CalPurRetTotals(const std::vector<PRLine>& rows, PRFooter& footer, int intFtrEdit, const PRSettings& s,
                         double formerNet = 0);

} // namespace vv::entries::returns
