#pragma once
// The 24 columns of the purchase return's grid Fg, its tax types and the
// window's options. Row 0 is the heading, column 0 the serial; the last row
// is the empty entry row. Quantity, rate, amount and MRP are per the line's
// unit; the batch balance, the batch rate and the MRP of columns 17, 20 and
// 23 are per the product's first unit.

#include "entries/common/gridline.h"

#include <QString>
#include <array>
#include <vector>

namespace vv::entries::returns {

namespace pr {
inline constexpr int colSrNo = 0;        // "Sr."
inline constexpr int colPrdCode = 1;     // "Prod.Code"
inline constexpr int colPrdName = 2;     // "Product Name"
inline constexpr int colBatchNo = 3;     // batch caption
inline constexpr int colExpiry = 4;      // expiry caption: "dd/MMM/yyyy"
inline constexpr int colUnit = 5;        // "Unit": short name of the line's unit
inline constexpr int colQty = 6;         // "Qty"
inline constexpr int colRate = 7;        // "Rate"
inline constexpr int colAmount = 8;      // "Amount": Qty x Rate
inline constexpr int colDiscRate = 9;    // "Disc Rate"
inline constexpr int colDiscVal = 10;    // "Disc value"
inline constexpr int colTaxType = 11;    // "Tax Type"
inline constexpr int colTaxRate = 12;    // "STax Rate"
inline constexpr int colTaxVal = 13;     // "STax value"
inline constexpr int colTotAmt = 14;     // "Tot Amount"
inline constexpr int colMRP = 15;        // "MRP" per line unit
inline constexpr int colPrdId = 16;      // product id; empty on a row without a product
inline constexpr int colBatchBal = 17;   // the batch's balance available to this return, first unit
inline constexpr int colUnitId = 18;     // the line's unit id
inline constexpr int colBatchCtrl = 19;  // "1" for a batch-controlled product
inline constexpr int colBasRate = 20;    // rate per first unit (the batch's purchase rate)
inline constexpr int colPrdEntId = 21;   // batch id, 0 without batch control
inline constexpr int colTaxTypeId = 22;  // the line's tax type code
inline constexpr int colBasMRP = 23;     // MRP per first unit
inline constexpr int kGridCols = 24;
} // namespace pr

// The grid's columns by their documented names, in column order.
inline std::vector<QString> prColumnNames()
{
    return {"colSrNo",    "colPrdCode", "colPrdName",  "colBatchNo",  "colExpiry",   "colUnit",    "colQty",
            "colRate",    "colAmount",  "colDiscRate", "colDiscVal",  "colTaxType",  "colTaxRate", "colTaxVal",
            "colTotAmt",  "colMRP",     "colPrdId",    "colBatchBal", "colUnitId",   "colBatchCtrl", "colBasRate",
            "colPrdEntId", "colTaxTypeId", "colBasMRP"};
}

inline constexpr int kPurchaseReturnDocId = 97;

using PRLine = GridLine<pr::kGridCols>;

// The tax types of the footer list and the line list, in list order; code
// 6 alone means the tax is included in the amount.
struct PRTaxType {
    int code;
    const char* name;
};
inline constexpr std::array<PRTaxType, 5> kPRTaxTypes{{{1, "VATE"}, {2, "CST"}, {3, "LST"}, {4, "RST"}, {6, "VATI"}}};

inline QString prTaxName(int code)
{
    for (const PRTaxType& t : kPRTaxTypes)
        if (t.code == code)
            return QString::fromLatin1(t.name);
    return QString();
}

// The window's entry-form options (FormDef.Ext1 of "FrmPurRetPhrm").
struct PRSettings {
    int intTaxPos = 0;   // character 4: 1 tax in the footer, 2 tax per line, else neither
    int intTaxBase = 0;  // character 6: 2 on Qty x Rate less the discount, any other value on Qty x MRP
    bool taxInFooter() const { return intTaxPos == 1; }
    bool taxPerLine() const { return intTaxPos == 2; }
    bool taxOnRate() const { return intTaxBase == 2; }
};

} // namespace vv::entries::returns
