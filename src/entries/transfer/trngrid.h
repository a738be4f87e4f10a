#pragma once
// The 26 columns of the transfer's grid FG and its line. Quantities, rates
// and amounts are in the line's unit; the batch balance, the batch rate and
// the MRP per first unit are per the product's first unit.

#include "entries/common/gridline.h"

#include <QString>
#include <array>

namespace vv::entries::transfer {

inline constexpr int colSrNo = 0;        // line number
inline constexpr int colPrdCode = 1;     // product code
inline constexpr int colPrdName = 2;     // product name
inline constexpr int colBatchNo = 3;     // batch number
inline constexpr int colExpiry = 4;      // expiry, dd/MMM/yyyy
inline constexpr int colUnit = 5;        // short name of the line's unit
inline constexpr int colQty = 6;         // quantity
inline constexpr int colRate = 7;        // rate per line unit
inline constexpr int colAmount = 8;      // quantity x rate
inline constexpr int colDiscRate = 9;    // discount per cent (hidden)
inline constexpr int colDiscVal = 10;    // discount amount (hidden)
inline constexpr int colTaxType = 11;    // tax type name
inline constexpr int colTaxRate = 12;    // tax per cent
inline constexpr int colTaxVal = 13;     // tax amount
inline constexpr int colTotAmt = 14;     // amount less discount plus tax
inline constexpr int colStkRate = 15;    // stockist rate
inline constexpr int colRetRate = 16;    // retail rate
inline constexpr int colMRP = 17;        // MRP per line unit
inline constexpr int colPrdId = 18;      // PrdId
inline constexpr int colBatchBal = 19;   // available in the batch, first unit; "0" without batches
inline constexpr int colUnitId = 20;     // UnitId of the line
inline constexpr int colBatchCtrl = 21;  // "1" for a batch-controlled product
inline constexpr int colBasRate = 22;    // the batch's rate per first unit (a stored line's BasRate)
inline constexpr int colPrdEntId = 23;   // PrdEntId of the batch, 0 without one
inline constexpr int colTaxTypeId = 24;  // tax type code
inline constexpr int colBasMRP = 25;     // MRP per first unit

inline constexpr int kTrnGridCols = 26;
inline constexpr int kTransferOut = 191;
inline constexpr int kTransferIn = 192;

using TrnLine = GridLine<kTrnGridCols>;

struct TrnTaxType {
    int code;
    const char* name;
};
// No type carries code 5; code 6 alone means the base includes the tax.
inline constexpr std::array<TrnTaxType, 5> kTrnTaxTypes{{{1, "VATE"}, {2, "CST"}, {3, "LST"}, {4, "RST"}, {6, "VATI"}}};

// The purchase window's entry-form options the transfer reads.
struct TrnSettings {
    int intTaxPos = 0;   // 1 tax in the footer (tax columns hidden), 2 in the products
    int intTaxBase = 0;  // 2 tax on the rate, any other value on the MRP
};

// The line's figures worked out again in this order, each step on the text
// the step before wrote: amount, discount value, tax, line total. With
// `totalWithTax` the total takes the tax whatever the tax position says.
void recalcAmount(TrnLine& l);
void recalcDiscount(TrnLine& l);
void recalcTax(TrnLine& l, const TrnSettings& s);
void recalcTotal(TrnLine& l, const TrnSettings& s, bool totalWithTax = false);
void recalcLine(TrnLine& l, const TrnSettings& s);

} // namespace vv::entries::transfer
