/*
 * Builds the strings and sums that the trading layouts put into their heads, carry lines and
 * footers. The text helpers return pieces of a line or a whole line and keep no state. The figures
 * start from the document's header; documentTotal then adds the running line amount, so it is the
 * whole document's total only once the last line has been counted.
 */
#include "printing/trading/blocks.h"

#include "common/libnum.h"
#include "common/libprint.h"
#include "printing/textbill/docextras.h"
#include "printing/textbill/fields.h"

#include <QSettings>

#include <cmath>

namespace vv::printing::trading {

using namespace textbill;

QString BillCreditText()
{
    const QVariant set = QSettings().value(kCreditTextKey);
    return L(45, set.isValid() ? set.toString() : QStringLiteral("Billing software: Tarnvale Vevare"));
}

QString centredCompanyName(const QString& name, int width)
{
    // CInt rounds a half to the even neighbour.
    const int w = int(std::nearbyint(double(name.size()) * 6.0 / 5.0));
    // A name of 20 characters counts as 24 columns, so a width of 48 leaves (48 - 24) / 2 = 12
    // blanks.
    const int p = (width - w) / 2;
    return kNormal + Spc(p) + kDoubleWidth + kCondensed + name + kNormal;
}

QString wordsOnly(double amount)
{
    return VxToWords(std::round(amount * 10000.0) / 10000.0, 0) + QStringLiteral(" Only");
}

QString wordsFirst(const QString& words, int width)
{
    return words.left(width) + (words.size() > width ? QStringLiteral("_") : QString());
}

// Mid counts from 1: with a width of 100 the first line takes characters 1 to 100 and this one 101
// to 200; longer words lose their end.
QString wordsSecond(const QString& words, int width) { return Mid(words, width + 1, width); }

QString discountText(double discount)
{
    return discount > 0 ? QStringLiteral("Discount: ") + amt(discount) + u' ' : QString();
}

QString pageNo(int page) { return QStringLiteral("Page No ") + QString::number(page); }

QString billNumber(const PrintDoc& d) { return d.header.DocPref + QString::number(d.header.DocNo); }

QString memoTitle(const BlockInput& in)
{
    switch (in.kind) {
    case 7:
        return in.doc.party.cash ? QStringLiteral("CASH MEMO") : QStringLiteral("CREDIT MEMO");
    case 11:
        return QStringLiteral("SALES RETURN");
    case 77:
        return QStringLiteral("QUOTATION");
    case 9:
        return QStringLiteral("GRN");
    default:
        return QString();
    }
}

double headerPart(const PrintDoc& d)
{
    const itemdocs::ItemDoc& h = d.header;
    return h.TOTVal - h.DiscVal + h.STaxVal + h.SurVal + h.AddOthVal - h.LessOthVal + h.RoundUp;
}

double documentTotal(const BlockInput& in) { return headerPart(in.doc) + in.totals.amount; }

double discountTotal(const PrintDoc& d)
{
    double total = d.header.DiscVal;
    for (const PrintLine& l : d.lines)
        total += l.item.Disc1Val;
    return total;
}

QString carryLine(const CarryShape& s, const QString& label, const Totals& t)
{
    return R(s.label, label) + A(s.qty, t.qty) + Spc(s.gap) + A(s.amount, t.amount);
}

} // namespace vv::printing::trading
