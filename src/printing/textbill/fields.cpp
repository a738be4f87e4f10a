/*
 * Turns figures, dates and names of a document into text pieces of fixed width for the bill
 * layouts, and adds up the totals printed below the lines. The Line methods append to a text under
 * construction, while the free functions return a piece of their own. An amount too wide for its
 * field is replaced by "*", since a figure with digits cut off would read as another amount.
 * Discounts and taxes are taken from the values stored in the lines, except in definedNet, which
 * leaves the calculation to the line rules.
 */
#include "printing/textbill/fields.h"

#include "common/libnum.h"
#include "common/libprint.h"
#include "platform/db/value.h"
#include "printing/textbill/printdoc.h"
#include "services/batches/batches.h"

#include <cmath>

#include <algorithm>
#include <charconv>

namespace vv::printing::textbill {

QString L(int width, const QString& text) { return VxSpcmnge(width, text, AlignLeft); }
QString R(int width, const QString& text) { return VxSpcmnge(width, text, AlignRight); }
QString C(int width, const QString& text) { return VxSpcmnge(width, text, AlignCentre); }

// The cast through uchar matters where char is signed: a byte above 127 would otherwise be
// sign-extended to a wrong character.
Line& Line::latin1(const char* text, int n)
{
    for (int i = 0; i < n; ++i)
        m_text.append(char16_t(uchar(text[i])));
    return *this;
}

// The digits are built in a local buffer, and a negative length from FmtPaise sends the value
// through A instead. Seven characters in a width of 10 get three blanks before them; eleven
// characters give ten "*".
Line& Line::amount(int width, double value)
{
    char digits[kFmtPaiseChars];
    const int n = FmtPaise(value, digits);
    if (n < 0)
        return text(A(width, value));
    if (n > width)
        return stars(width);
    return blanks(width - n).latin1(digits, n);
}

Line& Line::plain(int width, double value) { return text(P(width, value)); }

Line& Line::stars(int n)
{
    for (int i = 0; i < n; ++i)
        m_text.append(u'*');
    return *this;
}

// Unlike the amounts this is left-aligned: 42 in a width of 5 is followed by three blanks. A
// longer number keeps its leading digits, as many as the width holds.
Line& Line::number(int width, qint64 value)
{
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error;  // 24 characters hold any 64-bit number
    const int cut = std::min(int(end - text), std::max(width, 0));
    return latin1(text, cut).blanks(width - cut);
}

// Positions count from 1, and a negative count takes the rest: Mid("ABCDE", 2, 3) gives "BCD" and
// Mid("ABCDE", 4, -1) gives "DE". A start outside the text gives an empty string.
QString Mid(const QString& text, int from, int count)
{
    if (from < 1 || from > text.size())
        return QString();
    return text.mid(from - 1, count < 0 ? -1 : count);
}

QString amt(double value) { return FmtNum(value, 0); }

namespace {
// A figure right-aligned in its field, or the field full of "*".
QString figureField(int width, const QString& text)
{
    if (width <= 0)
        return QString();
    if (text.size() > width)
        return QString(width, u'*');
    return QString(width - text.size(), u' ') + text;
}

// The label and its figure; the figure's part of the field "*" when both do not fit.
QString labelled(int width, const QString& label, double value, bool right)
{
    // The label stays readable when the figure does not fit: a label of 4 characters and a figure
    // of 8 in a width of 10 give the label and six "*". A label wider than the field is cut and
    // leaves no room for a "*".
    const QString text = label + amt(value);
    if (text.size() <= width)
        return right ? R(width, text) : L(width, text);
    return label.left(width) + QString(std::max(0, width - int(label.size())), u'*');
}
} // namespace

QString A(int width, double value) { return figureField(width, amt(value)); }

QString P(int width, double value) { return figureField(width, plainNumber(value)); }

QString RL(int width, const QString& label, double value) { return labelled(width, label, value, true); }

QString LL(int width, const QString& label, double value) { return labelled(width, label, value, false); }

QString plainNumber(double value)
{
    // Ten decimals are written and the trailing zeros removed. The loop stops once the point is
    // gone, so 100 ends as "100" and not "1", and 12.5 as "12.5". A tiny negative value ends as
    // "-0", which the last line turns into "0".
    QString text = QString::number(value, 'f', 10);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString dmy(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString rule(int count) { return RepStr(QStringLiteral("-"), count); }

QString productName(const PrintLine& line) { return line.name; }

QString productParts(const PrintLine& line, const QString& separator)
{
    QStringList parts;
    // Empty parts are left out so that no separator appears twice in a row.
    for (const QString& p : line.parts)
        if (!p.isEmpty())
            parts << p;
    return parts.join(separator);
}

// Only Disc1Val comes off here, whereas rateTotals and lineDiscounts also take Disc3Val into
// account. 10 at 5 with a Disc1Val of 3 gives 47.
double amountLessDiscount(const itemdocs::ItemLine& l) { return l.Qty * l.Rate - l.Disc1Val; }

double definedNet(const PrintDoc& doc, int kind, const itemdocs::ItemLine& l)
{
    return services::lines::lineAmounts(kind, l, doc.lineRules).net;
}

double grossAmount(const itemdocs::ItemLine& l) { return l.Qty * l.Rate; }

const QString& vatDeclarationText()
{
    static const QString text =
        QStringLiteral("I /We hereby certify that my/our registration certificate under ")
        + QStringLiteral("the Maharashtra Value Added Tax Act 2005 is in force on the date ")
        + QStringLiteral("on which the sale of goods specified in this Tax Invoice made by me/us ")
        + QStringLiteral("and that the transaction of sale covered by this tax invoice has been ")
        + QStringLiteral("effected by me/us and it shall be accounted for in the turnover of sales ")
        + QStringLiteral("while filling of return and the due tax. If any, payable on the sale has ")
        + QStringLiteral("been paid or shall be paid.");
    return text;
}

QString creditedDeclaration(const QString& creditText) { return vatDeclarationText() + creditText; }

QString taxWord(const QString& sTaxType)
{
    // The type is compared as stored: " 3" is no type of ours and reads VAT.
    const QString& t = sTaxType;
    if (t == QLatin1String("2"))
        return QStringLiteral("LST ");
    if (t == QLatin1String("3"))
        return QStringLiteral("CST ");
    if (t == QLatin1String("4"))
        return QStringLiteral("RST ");
    return QStringLiteral("VAT ");
}

QDate dueDate(const QDate& docDate, const QString& dueDays)
{
    // The cast drops a fraction of a day. An invalid document date stays invalid, and dmy prints
    // that as empty.
    return docDate.addDays(qint64(db::leadingNumber(dueDays)));
}

// Truncation goes towards zero, so -2.7 gives "-2".
QString wholePart(double value) { return QString::number(qint64(std::trunc(value))); }

QString expiry(const QString& rgPgNo, const QString& pattern)
{
    const QDate d = services::batches::parseExpiry(rgPgNo);
    return d.isValid() ? d.toString(pattern) : QString();
}

QStringList challanReference(const PrintLine& line, qint64& lastChallan)
{
    const itemdocs::ItemLine& i = line.item;
    // The caller keeps lastChallan between the lines, so consecutive lines of one challan get a
    // single heading: links 7, 7, 9 give one for the first and one for the third line. A line
    // without a document number gets none and leaves lastChallan as it was.
    if (i.LnkTrnId == lastChallan || i.LnkDocNo.trimmed().isEmpty())
        return {};
    lastChallan = i.LnkTrnId;
    const QString date = line.challanDate.isValid() ? line.challanDate.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    return {kCondensed + QStringLiteral(" DC No. : ") + i.LnkDocNo + QStringLiteral(" , DC Date : ") + date};
}

// Returns one total per rate in the order given, even if no line uses it, and the total for other
// rates last. Without `other`, lines at an unlisted rate are skipped, so the taxes here can add up
// to less than lineTaxes.
std::vector<RateTotal> rateTotals(const std::vector<PrintLine>& lines, const std::vector<double>& rates, bool other)
{
    std::vector<RateTotal> out;
    for (const double r : rates)
        out.push_back(RateTotal{r, false, 0, 0});
    if (other)
        out.push_back(RateTotal{0, true, 0, 0});
    for (const PrintLine& l : lines) {
        const itemdocs::ItemLine& i = l.item;
        RateTotal* into = nullptr;
        // Rates are doubles and are therefore compared with a small tolerance. If a rate is listed
        // twice, the later entry receives the lines.
        for (RateTotal& t : out)
            if (!t.other && std::abs(t.rate - i.ExRate) < 1e-9)
                into = &t;
        if (!into && other)
            into = &out.back();
        if (!into)
            continue;
        // Both discounts reduce the taxable value: 10 at 5 with discounts of 2 and 3 gives 45.
        // ExPUnit is added once per line and not multiplied by Qty, as in lineTaxes.
        into->taxable += i.Qty * i.Rate - i.Disc1Val - i.Disc3Val;
        into->tax += i.ExPUnit;
    }
    return out;
}

double lineTaxes(const std::vector<PrintLine>& lines)
{
    double t = 0;
    for (const PrintLine& l : lines)
        t += l.item.ExPUnit;
    return t;
}

double lineDiscounts(const std::vector<PrintLine>& lines)
{
    double t = 0;
    for (const PrintLine& l : lines)
        t += l.item.Disc1Val + l.item.Disc3Val;
    return t;
}

WrappedName wrapName(const QString& name, int first, int piece)
{
    // A name of 35 characters with first 20 and piece 10 is split into 20, 10 and 5. The piece
    // length must be above 0, because the loop advances by it.
    WrappedName w{name.left(first), {}};
    for (qsizetype at = first; at < name.size(); at += piece)
        w.pieces << name.mid(at, piece);
    return w;
}

} // namespace vv::printing::textbill
