#pragma once
// The 25 columns of the sales return's grid Fg, its tax types and the
// window's options. Row 0 is the heading, column 0 the serial; the last row
// is the empty entry row. Quantities, rates and amounts are per the line's
// unit; the batch id is 0 for a batch not stored yet.

#include "entries/common/gridline.h"

#include <QString>
#include <array>
#include <vector>

namespace vv::entries::returns {

inline constexpr int colSrNo = 0;        // "Sr."
inline constexpr int colPrdCode = 1;     // "Prod.Code"
inline constexpr int colPrdName = 2;     // "Product Name"
inline constexpr int colBatchNo = 3;     // batch caption: batch number as typed
inline constexpr int colExpiry = 4;      // expiry caption: "dd/MMM/yyyy"
inline constexpr int colBalStk = 5;      // "Bal. Stk.": closing stock, a blank, the first unit's short name
inline constexpr int colQty = 6;         // "Qty"
inline constexpr int colFreeQty = 7;     // "Free Qty"
inline constexpr int colUnit = 8;        // "Unit": short name of the line's unit
inline constexpr int colRate = 9;        // "Rate"
inline constexpr int colAmount = 10;     // "Amount": Qty x Rate
inline constexpr int colDiscRate = 11;   // "Disc Rate"
inline constexpr int colDiscVal = 12;    // "Disc Val"
inline constexpr int colTaxType = 13;    // "Tax Type": the name of the code in colTaxTypeId
inline constexpr int colTaxRate = 14;    // "STaxRate"
inline constexpr int colTaxVal = 15;     // "STaxVal"
inline constexpr int colTotAmt = 16;     // "Total Amount"
inline constexpr int colStkRate = 17;    // "Stockist Rate"
inline constexpr int colRetRate = 18;    // "Retail Rate"
inline constexpr int colMRP = 19;        // "MRP"
inline constexpr int colPrdId = 20;      // "PrdId": empty on a row without a product
inline constexpr int colUnitId = 21;     // "UnitId"
inline constexpr int colPrdEntId = 22;   // "PrdEntId": the stored batch, 0 for a new one
inline constexpr int colTaxTypeId = 23;  // "TaxId": the line's tax type code
inline constexpr int colBatchCtrl = 24;  // "PrdNoCtrl": "1" for a batch-controlled product

inline constexpr int kSRGridCols = 25;

// The grid's columns by their documented names, in column order.
inline std::vector<QString> srColumnNames()
{
    return {"colSrNo",    "colPrdCode", "colPrdName", "colBatchNo", "colExpiry",   "colBalStk",   "colQty",
            "colFreeQty", "colUnit",    "colRate",    "colAmount",  "colDiscRate", "colDiscVal",  "colTaxType",
            "colTaxRate", "colTaxVal",  "colTotAmt",  "colStkRate", "colRetRate",  "colMRP",      "colPrdId",
            "colUnitId",  "colPrdEntId", "colTaxTypeId", "colBatchCtrl"};
}

inline constexpr int kSalesReturnDocId = 96;

using SRLine = GridLine<kSRGridCols>;

// The tax types of the footer list and the line list, in list order; code
// 6 alone means the tax is included in the amount.
struct SRTaxType {
    int code;
    const char* name;
};
inline constexpr std::array<SRTaxType, 5> kSRTaxTypes{{{1, "VATE"}, {2, "CST"}, {3, "LST"}, {4, "RST"}, {6, "VATI"}}};

inline QString srTaxName(int code)
{
    for (const SRTaxType& t : kSRTaxTypes)
        if (t.code == code)
            return QString::fromLatin1(t.name);
    return QString();
}

// The window's entry-form options (FormDef.Ext1 of "FrmSalRetPhrm"), the
// company type and the company's rounding of the net.
struct SRSettings {
    int intTaxPos = 0;     // character 4: 1 tax in the footer, 2 tax per line, else neither
    int intTaxBase = 0;    // character 6: 2 on the discounted rate amount, any other value on Qty x MRP
    int intCompType = 0;   // NewMst.NewRes1 character 10: 1 super stockist, 2 stockist, 3 retail shop
    QString roundingStep;
    QString roundingStyle;
    bool taxInFooter() const { return intTaxPos == 1; }
    bool taxPerLine() const { return intTaxPos == 2; }
    bool taxOnRate() const { return intTaxBase == 2; }
};

} // namespace vv::entries::returns
