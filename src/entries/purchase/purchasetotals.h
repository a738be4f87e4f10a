#pragma once
// The totals of a purchase or goods-received note: the lines summed into
// gross, free-goods total and MRP total (with the tax in the footer each line
// first repriced by the footer tax), the footer's five rate and value pairs
// worked out from the box the user last typed in, and the net with its
// rounding.

#include "entries/purchase/purchaseline.h"

#include <QString>
#include <array>
#include <vector>

namespace vv::entries::purchase {

// The last-edit marker: the footer box typed in last, or the grid.
inline constexpr int kMarkerGrid = -1;
enum FooterBox {
    boxDiscRate = 0,  // TxtDiscRate
    boxDiscVal = 1,   // TxtDiscVal
    boxSTaxRate = 2,  // TxtSTaxRate
    boxSTaxVal = 3,   // TxtSTaxVal
    boxAORate = 4,    // TxtAORate
    boxAOVal = 5,     // TxtAOVal
    boxLORate = 6,    // TxtLORate
    boxLOVal = 7,     // TxtLOVal
    boxFGRate = 8,    // TxtFGRate
    boxFGVal = 9,     // TxtFGVal
};
inline constexpr int kFooterBoxes = 10;

// The footer boxes as numbers (each shows two decimals), the footer tax code
// (item data of CboTax; 0 while none is selected) and the number last taken
// from each box into a calculation (-1 for a new bill, so the first typed
// value always counts).
struct PurchaseFooter {
    std::array<double, kFooterBoxes> box{};
    std::array<double, kFooterBoxes> remembered{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int taxType = 0;
    // A box the footer tax included in the rate emptied to "0" and no later
    // step of the totals wrote again: it shows "0", not "0.00".
    std::array<bool, kFooterBoxes> plainZero{};

    double& operator[](int b) { return box[b]; }
    double operator[](int b) const { return box[b]; }
};

// The labels of the footer.
struct PurchaseTotals {
    double gross = 0;    // G, behind LblGross
    double discBase = 0; // B, the footer discount's base with the tax on MRP
    double totFG = 0;    // LblTotFG
    double totMRP = 0;   // LblTotMRP (shown as a plain number)
    bool anyLine = false; // LblTotMRP stays empty without a product line
    double net = 0;      // LblNet
    double rndNet = 0;   // LblRndNet
    double round = 0;    // LblRound
    // "Rounding value is not given in database" or "... properly" when the
    // company's rounding step cannot be used (the net is then kept).
    QString roundingMessage;
    // Failures of a step ("Calculating ", a tax service), shown in order.
    std::vector<LineMessage> messages;

    QString totMRPText() const { return anyLine ? PlainNum(totMRP) : QString(); }
};

// CalPurTotals over the grid rows (lines and the empty entry row) in the
// mode of the marker. With the tax in the footer every line's actual rate,
// amount, discounts and total follow the footer tax (and a footer tax of
// code 6 clears every discount, the footer's too). Every box it works out is
// written back with two decimals and remembered.
PurchaseTotals CalPurTotals(std::vector<PurchaseLine>& rows, PurchaseFooter& footer, int marker,
                            const PurchaseSettings& settings);

// A footer box's handlers recalculate only while the marker holds the box's
// own code and the box's number differs from its remembered value.
bool FooterBoxChanged(const PurchaseFooter& footer, int box, double number, int marker);
// The label that must not read 0 for a box's typing to recalculate: the gross
// for the discount, add-other and less-other boxes, the MRP total for the
// tax boxes, the free-goods total for the free-goods boxes.
double FooterGuard(const PurchaseTotals& totals, int box);
// Whether the two discount boxes take keys: not with the tax in the footer
// and a footer tax of code 6.
bool DiscountBoxesOpen(const PurchaseFooter& footer, const PurchaseSettings& settings);

} // namespace vv::entries::purchase
