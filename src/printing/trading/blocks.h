#pragma once
// The pieces the trading layouts share, written once: the centred
// double-width company name, the amount in words split over two condensed
// lines, the discount text of the total lines, the credit line, the page
// number, the carried-totals line and the document's figures.

#include "printing/textbill/frame.h"

#include <QString>
#include <QStringList>

namespace vv::printing::trading {

using textbill::BlockInput;
using textbill::PrintDoc;

// The credit line closing the trading bills' pages (45 columns): the
// installation's setting "BillCreditText", our own line while it is unset.
QString BillCreditText();

// The company name in double width, condensed, centred in `width` (78 or
// 48) columns: Int((width - CInt(length * 6 / 5)) / 2) blanks before it,
// none when that is below 1. Character 18 first and last.
QString centredCompanyName(const QString& name, int width);

// The words of an amount followed by " Only".
QString wordsOnly(double amount);
// The words cut to two lines of `width` characters; the first ends with
// "_" when there is a second.
QString wordsFirst(const QString& words, int width);
QString wordsSecond(const QString& words, int width);

// "Discount: " and the amount and a blank when the discount is above 0, else empty.
QString discountText(double discount);

// "Page No " and the number.
QString pageNo(int page);

// DocPref and DocNo.
QString billNumber(const PrintDoc& d);

// The title of the 6 x 6 and 8 x 6 memos by kind: "CASH MEMO" or "CREDIT
// MEMO" for a sale (7) by its party, "SALES RETURN" (11), "QUOTATION" (77),
// "GRN" (9); empty for any other kind.
QString memoTitle(const BlockInput& in);

// The document's figures: the header part of its total (TOTVal - DiscVal +
// STaxVal + SurVal + AddOthVal - LessOthVal + RoundUp), the document total
// with the lines' net added, and the discount total (DiscVal and every
// line's Disc1Val).
double headerPart(const PrintDoc& d);
double documentTotal(const BlockInput& in);
double discountTotal(const PrintDoc& d);

// The carried-totals line: the label right-aligned, the running quantity
// and amount in the widths given, `gap` blanks between them.
struct CarryShape {
    int label, qty, gap, amount;
};
QString carryLine(const CarryShape& shape, const QString& label, const textbill::Totals& t);

} // namespace vv::printing::trading
