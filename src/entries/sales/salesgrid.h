#pragma once
// The 37 columns of the sales invoice grid FG (wholesale 93 and retail 210).
// Every routine of the invoice names a column by these constants, never by a
// bare number. Quantities, rates and amounts are in the line's unit; the
// balance, base rate, base MRP and purchase rate are per the product's first unit.

#include <QString>
#include <array>
#include <vector>

namespace vv::entries::sales {

inline constexpr int colSrNo = 0;            // line number
inline constexpr int colPrdCode = 1;         // product code as typed
inline constexpr int colPrdName = 2;         // product name
inline constexpr int colBatchNo = 3;         // batch number (RgEntNo)
inline constexpr int colExpiry = 4;          // batch expiry "dd/MMM/yyyy"
inline constexpr int colUnit = 5;            // short name of the line's unit
inline constexpr int colQty = 6;             // quantity
inline constexpr int colFreeQty = 7;         // free quantity
inline constexpr int colRate = 8;            // rate as picked or typed (Qty4)
inline constexpr int colActRate = 9;         // rate billed at, included tax taken out (Rate)
inline constexpr int colAmount = 10;         // Qty x Actual Rate
inline constexpr int colDiscRate = 11;       // discount percent
inline constexpr int colDiscVal = 12;        // discount amount
inline constexpr int colDisc2Rate = 13;      // retail: percent of tax in the discounted rate, three decimals
inline constexpr int colDisc2Val = 14;       // retail: tax contained in the discounted amount
inline constexpr int colTaxType = 15;        // tax type name
inline constexpr int colTaxRate = 16;        // tax percent (ExRate)
inline constexpr int colTaxVal = 17;         // tax amount (ExPUnit)
inline constexpr int colAddOnFG = 18;        // tax on the free quantity, or typed (AddOnFG)
inline constexpr int colAddOther = 19;       // per-line addition, not in the line total
inline constexpr int colLessOther = 20;      // per-line deduction, not in the line total
inline constexpr int colTotAmt = 21;         // line total
inline constexpr int colPrdId = 22;          // PrdId; empty on the entry row
inline constexpr int colBatchBal = 23;       // balance of the batch available to this bill, first unit
inline constexpr int colUnitId = 24;         // UnitId of the line
inline constexpr int colBatchCtrl = 25;      // "1" for a batch-controlled product
inline constexpr int colBasRate = 26;        // rate per first unit (BasRate)
inline constexpr int colPrdEntId = 27;       // PrdEntId of the chosen batch, 0 without batch control
inline constexpr int colMRP = 28;            // MRP per line unit (MRPRate)
inline constexpr int colTaxTypeId = 29;      // tax type code; 0 with the tax in the footer
inline constexpr int colBasMRP = 30;         // MRP per first unit
inline constexpr int colProfit = 31;         // (Rate - purchase rate in the line's unit) x Qty
inline constexpr int colPurRate = 32;        // purchase rate per first unit (Disc2Rate)
inline constexpr int colDCNo = 33;           // number of the challan the line came from (LnkDocNo)
inline constexpr int colDCId = 34;           // SPId of that challan (LnkTrnId); above 0 marks a taken line
inline constexpr int colOldQty = 35;         // quantity as stored when the bill was loaded
inline constexpr int colSavedDisc2Val = 36;  // stored Disc2Val of a loaded line, written back unchanged

inline constexpr int kSalesGridCols = 37;

// The grid's columns by their documented names, in column order; the line
// routines' roles bear the same names.
inline std::vector<QString> salesColumnNames()
{
    return {"colSrNo",    "colPrdCode",  "colPrdName",    "colBatchNo",   "colExpiry",     "colUnit",
            "colQty",     "colFreeQty",  "colRate",       "colActRate",   "colAmount",     "colDiscRate",
            "colDiscVal", "colDisc2Rate", "colDisc2Val",  "colTaxType",   "colTaxRate",    "colTaxVal",
            "colAddOnFG", "colAddOther", "colLessOther",  "colTotAmt",    "colPrdId",      "colBatchBal",
            "colUnitId",  "colBatchCtrl", "colBasRate",   "colPrdEntId",  "colMRP",        "colTaxTypeId",
            "colBasMRP",  "colProfit",   "colPurRate",    "colDCNo",      "colDCId",       "colOldQty",
            "colSavedDisc2Val"};
}

// Document kinds of the two modes.
inline constexpr int kWholesaleDocId = 93;
inline constexpr int kRetailDocId = 210;

// The tax type lists of the invoice (line list and footer list), in order.
// Code 6 alone means the rate includes the tax.
struct SalesTaxType {
    int code;
    const char* name;
};
inline constexpr std::array<SalesTaxType, 6> kSalesTaxTypes{{
    {1, "VATE"}, {2, "CST"}, {3, "LST"}, {4, "RST"}, {6, "VATI"}, {9, "S.Tax"}}};
inline constexpr int kTaxInclusive = 6;

// The name of a code in the tax type lists ("" when not listed).
inline const char* salesTaxName(int code)
{
    for (const SalesTaxType& t : kSalesTaxTypes)
        if (t.code == code)
            return t.name;
    return "";
}

} // namespace vv::entries::sales
