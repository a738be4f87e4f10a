#pragma once
// The account-wise sales bills (118: a sales account on every line, 120:
// one sales account for the bill): their grid layouts and the arithmetic of
// their lines, totals and line nets. Columns 0 to 11 are alike in both
// kinds; the account and hidden columns differ (AcctWiseKind).
//
// Every figure is read from its cell by its leading number and written back
// with two decimals, so each step works on what the step before it wrote.

#include "entries/common/footerpairs.h"
#include "entries/common/gridline.h"

#include <QString>
#include <vector>

namespace vv::entries::sales::acctwise {

inline constexpr int colSrNo = 0;
inline constexpr int colPrdCode = 1;
inline constexpr int colPrdName = 2;
inline constexpr int colBatchNo = 3;
inline constexpr int colExpiry = 4;
inline constexpr int colQty = 5;
inline constexpr int colUnit = 6;
inline constexpr int colRate = 7;
inline constexpr int colAmount = 8;
inline constexpr int colDiscRate = 9;
inline constexpr int colDiscVal = 10;
inline constexpr int colTotAmt = 11;
inline constexpr int kSharedCols = 12;

// What differs between the two kinds' windows and grids.
struct AcctWiseKind {
    int docId;
    const char* formName;
    int heightTwips;
    bool accountPerLine;  // 118: Act.Code and Account Name on every line
    int cols;
    // Hidden columns (-1 where the kind has none).
    int colActCode, colActName, colPrdId, colBatchBal, colActId, colLineNet, colUnitId, colBatchCtrl;
    int lastVisible;
};
inline constexpr AcctWiseKind kPerLineAccount{118, "FrmSalPhrmAct", 6825, true, 20, 12, 13, 14, 15, 16, 17, 18, 19, 13};
inline constexpr AcctWiseKind kBillAccount{120, "FrmSalPhrmN", 7005, false, 16, -1, -1, 12, 13, -1, -1, 14, 15, 11};
inline const AcctWiseKind& acctWiseKind(int docId) { return docId == 118 ? kPerLineAccount : kBillAccount; }

// The cells 0 to 11 of a line.
using AWLine = GridLine<kSharedCols>;

// A placed line: amount = quantity x rate, discount value from its rate,
// total = amount - discount value.
void lineAmounts(AWLine& l);

struct AWCellResult {
    bool accepted = true;
    QString message;  // shown before the editor stays open ("" for none)
};
// Enter in a cell's text editor for the quantity, rate, amount, discount %
// or discount value (other columns are accepted as they are). A quantity,
// rate or amount of 0 or less is refused without a message; a batch line's
// quantity above its batch balance with "This is more than balance
// quantity!". An empty text changes nothing but for the discount columns,
// which it sets to 0.00.
AWCellResult commitCell(AWLine& l, int col, const QString& text, bool batchLine, double batchBalance);

struct AWTotals {
    double gross = 0;
    double net = 0;
};
// The bill totals: the gross of the line totals, the four charge pairs
// (discount, tax, add other, less other) worked out from the side typed
// (-1 after a line change: every value from its rate) on the gross less
// the discount, and the net.
AWTotals billTotals(const std::vector<double>& lineTotals, FooterPairs& pairs, int intChgFld);

// Each line's share of the net: its total less the bill's discount rate,
// with the tax, add-other and less-other rates on that, two decimals; the
// last line takes whatever the rounding or a charge typed as a value leaves
// over, so the shares always add up to the net. A line bears the charges as
// the bill bears them (on the amount after the discount), so equal lines
// credit their sales accounts equally and the last line's account carries
// no more than the rounding when every charge is typed as a rate.
std::vector<double> lineNets(const std::vector<double>& lineTotals, const FooterPairs& pairs, double net);

} // namespace vv::entries::sales::acctwise
