#pragma once
// The blocks the vevarecy text layouts share, each written once: the line
// shapes of their heads, the sales-return, goods-received, challan and
// purchase-voucher heads (the column heading is the layout's), the goods
// footer that closes a goods-received note or a challan, the 80-column
// company head and terms footer, and the page foot with its C/F and B/F
// lines. A block writes exactly the lines its table lists.

#include "printing/textbill/fields.h"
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
    int ruleWidth = 80;                  // the two rules of the page foot
    bool amountInNormal = false;         // character 18 before the amount
    QString carryCaption = QStringLiteral(" C/F ");
};
// character 15, the caption right-aligned, the totals.
QString carryLine(const CarryShape& shape, const QString& caption, const textbill::Totals& t);
// Rule, C/F line, rule, the empty lines, the page number: 4 + emptyLines lines.
QStringList pageFoot(const BlockInput& in, const CarryShape& shape);

// The net amount in words as the footers print it (nothing added after it).
QString netInWords(double net);

// ---- pieces of the compact tax-invoice heads and footers ----
// The names the compact heads print for a line's product: its part lists 1,
// 2 and 3 joined by dashes (the dashes stay where a part is unnamed), and
// the maker of part list 4 cut to the width; both empty without a product row.
QString partsName(const textbill::PrintLine& line);
// Part list 1, then 2, 3 and 5 where named, each after the separator.
QString namedParts(const textbill::PrintLine& line, const QString& separator);
QString maker(const textbill::PrintLine& line, int width);
// The net of the tax-invoice footers: goods less discount, plus tax, other
// additions, turnover tax and rounding, less other deductions.
double invoiceNet(const BlockInput& in);
// The four lines after the invoice's second head line: the company's city,
// phone, registrations and drug licence, beside the party's second address
// line, city, registrations and licence when it has an address row.
QStringList companyAndParty(const BlockInput& in);
// The 132-column heading of the product-list layouts, its tax column captioned as given.
QString productHeading(const QString& taxCaption);
// A document line of the product-list layouts (serial, maker, product, pack,
// batch, expiry, MRP, whole quantities, rate, tax rate, gross amount), and
// its continuation lines of 16 blanks and 38 characters.
QStringList productLines(const BlockInput& in, const textbill::PrintLine& line, double amount);
// The tax table after the last line: a rule, its heading and a row for each
// class with an amount (labels in the order of the classes).
QStringList taxTable(const std::vector<textbill::RateTotal>& classes, const QStringList& labels);
// The invoice footer with the tax summary of the Dulmar and Sorvene bills (12
// lines): the ledger balance after the words unless left out, the company
// name with its two blanks after it or before it.
QStringList taxSummaryFoot(const BlockInput& in, bool withBalance, bool blanksBeforeName);
// The invoice footer of the 8 x 6 sales layouts without a tax summary (12
// lines): a rule; the discount, the tax and the totals so far; add, less and
// net; a rule; the net in words on two lines; the jurisdiction; a rule; the
// VAT declaration. The layouts differ only in these pieces.
struct InvoiceFootShape {
    double discount = 0;
    QString taxCaption;      // printed as it stands between the discount and ": "
    double tax = 0;
    QString totalCaption;    // before the totals, right-aligned in captionWidth
    int captionWidth = 8;
    int qtyWidth = 6;        // the quantity total's width
    QString addCaption;      // "Add Other : " or "Add Other: ", in 12
};
QStringList invoiceFoot(const BlockInput& in, const InvoiceFootShape& shape);
// Two blanks, the jurisdiction in 45 condensed columns, two blanks and the
// company name with its two blanks in 50 normal columns.
QString jurisdictionLine(const Context& c);
// Character 15, two blanks and each piece of the declaration in 132: characters 1 to 129, 130 to 261,
// 262 to 392 and 393 on (at most 130).
QStringList declarationLines(const QString& declaration);

// ---- the kinds of a vevarecy layout ----
// What the plans of a layout are made of: the tax-invoice head and footer of
// the sale kinds with the lines they reserve, the family heads of the other
// kinds with their column headings, the goods footer, the page foot.
struct Family {
    std::vector<int> breakingSales{93, 210};  // the sale kinds that break pages
    std::vector<int> otherSales{12};          // the sale kinds that never do
    int reserved = 0;                         // head and foot lines of the sale kinds
    textbill::Block saleHead;
    textbill::Block saleFoot;
    // The head of the continuation pages of a sales return (the sale head by default).
    textbill::Block returnResume;
    QString plainColumns;    // heading of the goods-received note, purchase voucher and sales return
    QString challanColumns;  // heading of the delivery challan
    CarryShape carry;
    CarryShape broughtForward;
};
std::vector<textbill::KindPlan> familyPlans(const Family& f);

} // namespace vv::printing::vevarecy
