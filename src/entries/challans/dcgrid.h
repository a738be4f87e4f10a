#pragma once
// The 28 columns of the delivery challan's grid FG, its tax types and the
// window's options. Quantities, rates and amounts are in the line's unit;
// the batch balance, the batch rate, the MRP per first unit and the
// purchase rate are per the product's first unit.

#include "entries/common/gridline.h"

#include <QString>
#include <array>

namespace vv::entries::challans {

inline constexpr int colSrNo = 0;        // line number
inline constexpr int colPrdCode = 1;     // product code as typed
inline constexpr int colPrdName = 2;     // product name
inline constexpr int colBatchNo = 3;     // batch number
inline constexpr int colExpiry = 4;      // expiry as text
inline constexpr int colUnit = 5;        // short name of the line's unit
inline constexpr int colQty = 6;         // quantity
inline constexpr int colFreeQty = 7;     // free quantity
inline constexpr int colRate = 8;        // rate as proposed or typed (tax included for type 6)
inline constexpr int colActRate = 9;     // rate the amount is worked with, included tax taken out
inline constexpr int colAmount = 10;     // Qty x Actual Rate
inline constexpr int colDiscRate = 11;   // line discount percent
inline constexpr int colDiscVal = 12;    // line discount amount
inline constexpr int colTaxType = 13;    // text of the line's tax type
inline constexpr int colTaxRate = 14;    // line tax percent
inline constexpr int colTaxVal = 15;     // line tax amount
inline constexpr int colTotAmt = 16;     // line total
inline constexpr int colPrdId = 17;      // PrdId; a line exists when it is above 0
inline constexpr int colBatchBal = 18;   // batch balance available to this line, first unit; "0" without batches
inline constexpr int colUnitId = 19;     // UnitId of the line
inline constexpr int colBatchCtrl = 20;  // "1" for a batch-controlled product
inline constexpr int colBasRate = 21;    // the batch's rate per first unit (a stored line's BasRate)
inline constexpr int colPrdEntId = 22;   // PrdEntId of the batch, 0 without one
inline constexpr int colMRP = 23;        // MRP per line unit
inline constexpr int colTaxTypeId = 24;  // the line's tax type code
inline constexpr int colBasMRP = 25;     // MRP per first unit
inline constexpr int colProfit = 26;     // line profit
inline constexpr int colPurRate = 27;    // purchase rate per first unit

inline constexpr int kDCGridCols = 28;

inline constexpr int kChallanDocId = 95;

using DCLine = GridLine<kDCGridCols>;

// The tax types of the footer list and the line list, in list order. Code
// 6 alone means the rate (or MRP) includes the tax.
struct DCTaxType {
    int code;
    const char* name;
};
inline constexpr std::array<DCTaxType, 5> kDCTaxTypes{{{1, "VATE"}, {2, "CST"}, {3, "LST"}, {4, "RST"}, {6, "VATI"}}};
inline constexpr int kTaxIncluded = 6;

inline QString dcTaxName(int code)
{
    for (const DCTaxType& t : kDCTaxTypes)
        if (t.code == code)
            return QString::fromLatin1(t.name);
    return QString();
}

// The window's entry-form options (FormDef.Ext1 of "FrmDCPhrm") and the
// company's rounding of the net.
struct DCSettings {
    int intTaxPos = 0;  // character 4: 1 tax in the footer, 2 tax per line
    int intTaxOn = 0;   // character 6: 2 tax and free goods on the rate, any other value on the MRP
    QString roundingStep;
    QString roundingStyle;
    bool taxInFooter() const { return intTaxPos == 1; }
    bool taxPerLine() const { return intTaxPos == 2; }
    bool taxOnRate() const { return intTaxOn == 2; }
};

} // namespace vv::entries::challans
