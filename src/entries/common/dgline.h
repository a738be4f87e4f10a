#pragma once
// The 22 columns of the item grid whose every line names its own godown and
// batch (the per-line-godown purchase return and delivery challan) and the
// arithmetic of its lines and totals. Every line carries its own tax, a
// plain percentage of the amount less the discount; the footer has its own
// tax besides, and the net always counts it. No tax types, no MRP column.
//   Amount = Qty x Rate; Disc value = Amount x Disc Rate / 100;
//   STax value = (Amount - Disc value) x STax Rate / 100;
//   Tot Amount = Amount - Disc value + STax value.

#include "entries/common/footerpairs.h"
#include "entries/common/gridline.h"
#include "services/itemdocs/itemdoc.h"

#include <QString>
#include <functional>
#include <vector>

namespace vv::entries {

namespace dg {
inline constexpr int colSrNo = 0;
inline constexpr int colPrdCode = 1;
inline constexpr int colPrdName = 2;     // the grid's own product list (cmbPrd)
inline constexpr int colGodown = 3;      // the line's godown (CboGdn)
inline constexpr int colBatchNo = 4;
inline constexpr int colExpiry = 5;
inline constexpr int colUnit = 6;
inline constexpr int colQty = 7;
inline constexpr int colRate = 8;
inline constexpr int colAmount = 9;
inline constexpr int colDiscRate = 10;
inline constexpr int colDiscVal = 11;
inline constexpr int colTaxRate = 12;
inline constexpr int colTaxVal = 13;
inline constexpr int colTotAmt = 14;
inline constexpr int colPrdId = 15;
inline constexpr int colBatchBal = 16;   // the batch's balance for this return, first unit
inline constexpr int colUnitId = 17;
inline constexpr int colBatchCtrl = 18;
inline constexpr int colGdnId = 19;
inline constexpr int colBasRate = 20;    // the batch's MRP per first unit
inline constexpr int colPrdEntId = 21;
inline constexpr int kGridCols = 22;
} // namespace dg

using DGLine = GridLine<dg::kGridCols>;

// Amount, discount, tax and total from quantity, rate and the two rates.
void dgLineAmounts(DGLine& l);

struct DGCellResult {
    bool accepted = true;
    QString message;
    QString title;
    int icon = 0;
};
// Enter in a cell's editor with a text: the column's rule and the line
// worked out (an empty text is taken as 0 where the column takes it). A
// quantity, rate or amount of 0 or less is refused without a message; a
// batch line's quantity above its balance in first units with "This is more
// than balance quantity!"; a tax value on a line whose discount equals its
// amount with "Amount and Discount can not be same.".
DGCellResult commitDgCell(DGLine& l, int col, const QString& text,
                            const std::function<double(const DGLine&, double)>& toFirst);

// A unit chosen: a batch line takes its balance in it and the rate from the
// batch's rate per first unit (`perNewUnit` new units make one first unit);
// a line without batches keeps its own quantity and rate, converted from its
// former unit (`oldPerNew` new units in one former unit).
void changeDgUnit(DGLine& l, int unitId, const QString& name, double perNewUnit, double oldPerNew);

struct DGTotals {
    double gross = 0, net = 0;
};
// The four footer pairs on the gross (the tax a plain percentage of the
// gross less the discount) and the net with every pair.
DGTotals calcDGTotals(const std::vector<DGLine>& rows, FooterPairs& pairs, int intFtrEdit);

// A grid line as the writer stores it: its own godown, its tax, no tax type, no MRP.
itemdocs::ItemLine gatherDGLine(const DGLine& l);

} // namespace vv::entries
