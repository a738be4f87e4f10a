#pragma once
// The totals of a sales invoice: the lines summed into gross, free-goods
// total, MRP total and profit, the five footer charges worked out in the
// direction the user is typing, and the net with its rounding.

#include "entries/sales/salesline.h"

#include <QString>
#include <vector>

namespace vv::entries::sales {

// One footer charge: its percentage and its amount.
struct FooterPair {
    double rate = 0;
    double value = 0;
};

// The footer boxes as last accepted. CalBillTotals writes back every rate and
// amount it works out, with two decimals, as the boxes will show them.
struct SalesFooter {
    FooterPair disc;       // TxtDiscRate / TxtDiscVal     codes 0 / 1
    FooterPair tax;        // TxtSTaxRate / TxtSTaxVal     codes 2 / 3
    FooterPair addOther;   // TxtAORate / TxtAOVal         codes 4 / 5
    FooterPair lessOther;  // TxtLORate / TxtLOVal         codes 6 / 7
    FooterPair freeGoods;  // TxtFGRate / TxtFGVal         codes 8 / 9
    int taxType = 0;       // code of CboTax; 0 none chosen
};

// intEditSrc: the footer box being typed in (codes above), or -1 after a line
// change, a clearing or a loading.
inline constexpr int kEditSrcLines = -1;

// The labels of the footer.
struct SalesTotals {
    double gross = 0;     // LblGross
    double totFG = 0;     // LblTotFG
    double totMRP = 0;    // LblTotMRP
    double netPrft = 0;   // LblNetPrft
    double net = 0;       // LblNet
    double rndNet = 0;    // LblRndNet
    double round = 0;     // LblRound
    // "Rounding value is not given in database" or "... properly" when the
    // company's rounding step cannot be used (the net is then kept).
    QString roundingMessage;
    // A footer tax that could not be worked out ("Error while calculating
    // tax."), its amount or per cent then 0; shown after the totals.
    std::vector<LineNotice> notices;
};

// Recomputes the bill over the grid rows (lines and the empty entry row).
// With the tax in the footer each line's actual rate, amount, discount and
// total follow the footer tax; otherwise each line's total is its line total
// from its own cells. Retail rows lose their wholesale-only values.
SalesTotals CalBillTotals(std::vector<SalesLine>& rows, SalesFooter& footer, int intEditSrc,
                          const SalesSettings& settings);

} // namespace vv::entries::sales
