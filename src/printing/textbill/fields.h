#pragma once
// The pieces every text-bill line is made of: fields fitted to their width
// (cut, never wrapped), amounts in the fixed two-decimal form, rules, the
// printer control characters, the texts of a product, the line amounts, and
// the wrapping of a long product name onto continuation lines.

#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <vector>

namespace vv::printing::textbill {

struct PrintLine;
struct PrintDoc;

// Printer controls: they travel inside a line and take no column.
inline const QString kDoubleWidth = QString(QChar(14));  // the rest of the line in double width
inline const QString kCondensed = QString(QChar(15));    // condensed pitch on, until kNormal
inline const QString kNormal = QString(QChar(18));       // condensed pitch off

// The text cut to `width` and padded after it, before it, or on both sides
// (one short of the width when the free space is odd).
QString L(int width, const QString& text);
QString R(int width, const QString& text);
QString C(int width, const QString& text);

// A line built piece by piece in place, for the lines a bill writes many
// times (item lines, carried totals): the same fitting as L, R and C. The
// pieces gather in a buffer of the line's own; the text is made once.
class Line {
public:
    Line& text(QStringView t)
    {
        m_text.append(t.utf16(), t.size());
        return *this;
    }
    Line& blanks(int n)
    {
        if (n > 0) {
            const qsizetype at = m_text.size();
            m_text.resize(at + n);
            std::fill(m_text.begin() + at, m_text.end(), u' ');
        }
        return *this;
    }
    Line& l(int width, QStringView t)
    {
        const QStringView cut = t.left(width);
        return text(cut).blanks(width - int(cut.size()));
    }
    Line& r(int width, QStringView t)
    {
        const QStringView cut = t.left(width);
        return blanks(width - int(cut.size())).text(cut);
    }
    // amt(value) right-aligned in `width`; an amount wider than its field
    // fills the field with "*", so a cut figure never passes for a right one.
    Line& amount(int width, double value);
    // plainNumber(value) right-aligned in `width`, "*" when it does not fit.
    Line& plain(int width, double value);
    // The number as QString::number writes it, left-aligned in `width`.
    Line& number(int width, qint64 value);
    operator QString() const { return QStringView(m_text.constData(), m_text.size()).toString(); }

private:
    Line& latin1(const char* text, int n);
    Line& stars(int n);

    QVarLengthArray<char16_t, 192> m_text;
};

// 1-based pieces of a text: up to `count` characters from `from`, or all
// of them; empty when `from` lies beyond the end.
QString Mid(const QString& text, int from, int count = -1);

// An amount or quantity as "#########0.00".
QString amt(double value);
// amt(value) right-aligned in `width`, as every layout prints an amount in
// its field. An amount wider than the field fills it with "*": a figure is
// never cut to its first characters (texts still are, see L and R).
QString A(int width, double value);
// plainNumber(value) the same way.
QString P(int width, double value);
// A label with its amount, right- or left-aligned in `width` as R and L
// align them; an amount the field cannot hold after its label is "*".
QString RL(int width, const QString& label, double value);
QString LL(int width, const QString& label, double value);
// The shortest plain decimal form of a number: 12, 12.5, -0.25.
QString plainNumber(double value);
// "dd/MM/yyyy"; empty for no date.
QString dmy(const QDate& date);

// `count` hyphens.
QString rule(int count);

// The texts of a line's product: its name, or its part lists joined.
QString productName(const PrintLine& line);
QString productParts(const PrintLine& line, const QString& separator);

// Line amounts: quantity times rate less the line discount (the plain bill).
double amountLessDiscount(const itemdocs::ItemLine& line);
// A line's net as the one definition of a line's amounts gives it for the
// document's kind: both discounts where the kind keeps them, the tax the
// net adds, the add-on value of free goods.
double definedNet(const PrintDoc& doc, int kind, const itemdocs::ItemLine& line);
// Quantity times rate.
double grossAmount(const itemdocs::ItemLine& line);

// The VAT declaration of the tax-invoice footers (443 characters), and the
// same followed by the supplier's credit text where a footer prints it.
const QString& vatDeclarationText();
QString creditedDeclaration(const QString& creditText);

// The tax word of STaxType: "1" "VAT ", "2" "LST ", "3" "CST ", "4" "RST ",
// anything else "VAT " (each layout puts its own blanks around it).
QString taxWord(const QString& sTaxType);

// The due date: the date and the leading number of days of DueDays (0 when none).
QDate dueDate(const QDate& docDate, const QString& dueDays);

// The whole part of a number as text: 12.75 prints 12.
QString wholePart(double value);
// An expiry stored as "dd/MMM/yyyy" in another pattern ("MM/yyyy", "MMM yy"); empty without one.
QString expiry(const QString& rgPgNo, const QString& pattern);

// The challan reference of a line taken over from a challan, each a body
// line: "DC No. : " and its number, " , DC Date : " and its date as
// "dd-MM-yyyy", written when the line opens another challan than the last
// one referred to and has a challan number.
QStringList challanReference(const PrintLine& line, qint64& lastChallan);

// Taxable values (quantity times rate less both line discounts) and taxes
// of the lines per rate class: one class per rate given, in that order, and
// with `other` a last class for every other rate.
struct RateTotal {
    double rate = 0;
    bool other = false;
    double taxable = 0, tax = 0;
    bool any() const { return taxable > 0 || tax > 0; }
};
std::vector<RateTotal> rateTotals(const std::vector<PrintLine>& lines, const std::vector<double>& rates, bool other);
// Plain sums over the lines: ExPUnit, and Disc1Val with Disc3Val.
double lineTaxes(const std::vector<PrintLine>& lines);
double lineDiscounts(const std::vector<PrintLine>& lines);

// A long name: its first `first` characters, then pieces of `piece`
// characters (the last one shorter), each on a continuation line.
struct WrappedName {
    QString first;
    QStringList pieces;
};
WrappedName wrapName(const QString& name, int first, int piece);

} // namespace vv::printing::textbill
