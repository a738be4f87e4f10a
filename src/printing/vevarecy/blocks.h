#pragma once
// The blocks the vevarecy text layouts share, each written once: the line
// shapes of their heads, the sales-return, goods-received, challan and
// purchase-voucher heads (the column heading is the layout's), the goods
// footer that closes a goods-received note or a challan, the 80-column
// company head and terms footer, and the page foot with its C/F and B/F
// lines. A block writes exactly the lines its table lists.

#include "printing/textbill/frame.h"

#include <QString>
#include <QStringList>

namespace vv::printing::vevarecy {

using textbill::BlockInput;
using textbill::PrintDoc;

// ---- line shapes of the heads ----
// character 14, character 15, two blanks, the company name (never cut)
QString companyLine(const Context& c);
// two blanks, left in 38, two blanks, caption in 18, ": ", value in 18 (80 columns)
QString blockLine(const QString& left, const QString& caption, const QString& value);
// two blanks and the text in 38
QString shortLine(const QString& text);
// a rule of 40, two blanks, caption in 18, ": ", value in 18
QString orderLine(const QString& caption, const QString& value);
// 42 blanks, caption in 18, the separator, value in 18
QString blankLeftLine(const QString& caption, const QString& separator, const QString& value);

// ---- values of the heads ----
QString documentNumber(const PrintDoc& d);  // DocPref, one blank, DocNo
QString companyCity(const Context& c);      // city " - " pin
QString companyPhone(const Context& c);     // "Phone : " phone ", " line 2
QString partyName(const PrintDoc& d);       // " M/s. " and the name
QString partyAddress(const PrintDoc& d, int line);  // 1 to 3: " " add1; " " add2; " " city " - " pin
QString orderDate(const PrintDoc& d);       // PODate, empty without PONo
QString dispatchDate(const PrintDoc& d);    // DispDocDate, empty without DispDocNo

// ---- column headings ----
// " Sr " right in 5, "Particulars" in 40, then "Qty", "Rate", "Amount" right in the widths given (77 columns).
QString plainHeading(int qty, int rate, int amount);
// The condensed heading of the 8X6 challans (character 15 first; condensed stays on after it).
QString condensedHeading();

// ---- heads of the other kinds ----
// Each begins with an empty line; 17 lines with the party's address, 14 without.
QStringList headSalesReturn(const BlockInput& in, const QString& heading);
// 17 lines with the address, 14 without.
QStringList headGoodsReceived(const BlockInput& in, const QString& heading);
// 17 lines, one more when the terms of delivery are longer than 18 characters.
QStringList headChallan(const BlockInput& in, const QString& heading);
// 17 lines with the address, 15 without.
QStringList headPurchase(const BlockInput& in, const QString& heading);

// ---- the goods footer (15 lines) ----
// Line 1 of the reference form puts the quantity in its plain form in 4
// columns; the plain bill's puts it as an amount in 7.
enum class GoodsTotalLine { Reference, PlainBill };
QStringList footGoods(const BlockInput& in, GoodsTotalLine first);
// Its net amount: goods total less discount, plus tax and other additions, less other deductions.
double goodsNet(const BlockInput& in);

// ---- the 80-column company head (5 lines) and terms footer (8 lines) ----
QStringList printHead(const BlockInput& in);
QStringList printFooter(const BlockInput& in);

// ---- the page foot of a full page and its totals lines ----
struct CarryShape {
    int caption, qty, free, gap, amount;  // free 0: no free quantity
    int emptyLines;                      // between the rules and the page number
};
// character 15, the caption right-aligned, the totals.
QString carryLine(const CarryShape& shape, const QString& caption, const textbill::Totals& t);
// Rule, C/F line, rule, the empty lines, the page number: 4 + emptyLines lines.
QStringList pageFoot(const BlockInput& in, const CarryShape& shape);

// The net amount in words as the footers print it (nothing added after it).
QString netInWords(double net);

} // namespace vv::printing::vevarecy
