#pragma once
// The 32 columns of the purchase and goods-received grid FG. Every routine of
// the window names a column by these constants, never by a bare number.
// Quantities, rates and amounts are in the line's unit. Three hidden columns
// carry headings that do not say what they hold ("DetId", "PrdNoCtrl",
// "TaxId"): their constants are named by what they hold.

#include <QString>
#include <array>
#include <vector>

namespace vv::entries::purchase {

inline constexpr int colSrNo = 0;        // "Sr."           line serial 1, 2, 3 ...
inline constexpr int colPrdCode = 1;     // "Prod.Code"     product code
inline constexpr int colPrdName = 2;     // "Product Name"
inline constexpr int colBatchNo = 3;     // batch-number caption
inline constexpr int colExpiry = 4;      // expiry-date caption, "dd/MMM/yyyy"
inline constexpr int colBalStk = 5;      // "Bal. Stk."     closing stock of the header godown
inline constexpr int colQty = 6;         // "Qty"
inline constexpr int colFreeQty = 7;     // "Free Qty"
inline constexpr int colUnit = 8;        // "Unit"          short name of the line's unit
inline constexpr int colRate = 9;        // "Rate"          rate as typed
inline constexpr int colActRate = 10;    // "Actual Rate"   rate the line is costed at, included tax taken out
inline constexpr int colMRP = 11;        // "MRP"
inline constexpr int colAmount = 12;     // "Amount"        Qty x Actual Rate, before discounts
inline constexpr int colDiscRate = 13;   // "Disc Rate"
inline constexpr int colDiscVal = 14;    // "Disc Val"
inline constexpr int colDiscRate2 = 15;  // "Disc Rate2"
inline constexpr int colDiscVal2 = 16;   // "Disc Val2"
inline constexpr int colAdd = 17;        // "Add"           amount added to the line
inline constexpr int colTaxType = 18;    // "Tax Type"      shown with the tax in the products
inline constexpr int colTaxRate = 19;    // "Tax %"         shown with the tax in the products
inline constexpr int colTaxVal = 20;     // "Tax Val"       the line's tax and its Add amount
inline constexpr int colTotAmt = 21;     // "Total Amount"
inline constexpr int colStkRate = 22;    // "Stockist Rate" stockist selling rate of the batch
inline constexpr int colRetRate = 23;    // "Retail Rate"   retail selling rate of the batch
inline constexpr int colPrdId = 24;      // "PrdId"
inline constexpr int colUnitId = 25;     // "UnitId"
inline constexpr int colPrdEntId = 26;   // "PrdEntId"      batch id once stored, else empty or 0
inline constexpr int colTaxTypeId = 27;  // "DetId"         the line's one-character tax-type code
inline constexpr int colSpDetId = 28;    // "PrdNoCtrl"     SpDetId of a stored line, else empty or 0
inline constexpr int colBatchCtrl = 29;  // "TaxId"         the product's PrdNoCtrl, "1" batch-controlled
inline constexpr int colGRNNo = 30;      // "GRN No"        goods-received note the line came from
inline constexpr int colGRNId = 31;      // "GRN Id"        its SPId; 0 or empty for a typed line

inline constexpr int kPurchaseGridCols = 32;

// The grid's columns by their documented names, in column order.
inline std::vector<QString> purchaseColumnNames()
{
    return {"colSrNo",     "colPrdCode",  "colPrdName",   "colBatchNo",  "colExpiry",   "colBalStk",  "colQty",
            "colFreeQty",  "colUnit",     "colRate",      "colActRate",  "colMRP",      "colAmount",  "colDiscRate",
            "colDiscVal",  "colDiscRate2", "colDiscVal2", "colAdd",      "colTaxType",  "colTaxRate", "colTaxVal",
            "colTotAmt",   "colStkRate",  "colRetRate",   "colPrdId",    "colUnitId",   "colPrdEntId", "colTaxTypeId",
            "colSpDetId",  "colBatchCtrl", "colGRNNo",    "colGRNId"};
}

// Document kinds of the window.
inline constexpr int kPurchaseDocId = 92;
inline constexpr int kGrnDocId = 94;

// How a column is edited: 0 text, 1 number, 2 list, 3 read-only, 4 date.
enum class ColKind { Text = 0, Number = 1, List = 2, ReadOnly = 3, Date = 4 };
constexpr ColKind columnKind(int col)
{
    switch (col) {
    case colPrdCode:
    case colBatchNo:
        return ColKind::Text;
    case colPrdName:
    case colUnit:
    case colTaxType:
        return ColKind::List;
    case colExpiry:
        return ColKind::Date;
    case colQty:
    case colFreeQty:
    case colRate:
    case colMRP:
    case colAmount:
    case colDiscRate:
    case colDiscVal:
    case colDiscRate2:
    case colDiscVal2:
    case colAdd:
    case colTaxRate:
    case colTaxVal:
    case colStkRate:
    case colRetRate:
        return ColKind::Number;
    default:
        return ColKind::ReadOnly;
    }
}

// The tax-type lists, in order: the grid's cboTaxType and the footer's CboTax.
// Code 6 alone means the rate (tax on rate) or the MRP (tax on MRP) includes the tax.
struct PurchaseTaxType {
    int code;
    const char* name;
};
inline constexpr std::array<PurchaseTaxType, 5> kLineTaxTypes{
    {{1, "VATE"}, {2, "CST"}, {3, "LST"}, {4, "RST"}, {6, "VATI"}}};
inline constexpr std::array<PurchaseTaxType, 5> kFooterTaxTypes{
    {{1, "VAT"}, {2, "CST"}, {3, "LST"}, {4, "RST"}, {6, "VATI"}}};
inline constexpr int kTaxInclusive = 6;

} // namespace vv::entries::purchase
