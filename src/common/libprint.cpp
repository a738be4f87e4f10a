/*
 * Lays text out in columns, counted in characters or measured on a graphic page, and spells
 * amounts of money in words. For words, VxToWords rounds to whole paise, splits off the rupees and
 * passes both as digit strings to ToText, which asks ToWd for each digit's word; the second system
 * goes through TowMillion, which feeds ToText three digits at a time. Wrong widths and alignment
 * codes are reported in a message, and the routine still returns a text, so callers get no error
 * code.
 */
#include "common/libprint.h"

#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/print/pagecanvas.h"
#include "platform/ui/messages.h"

#include <cmath>

namespace vv {

namespace {
void alignmentMessage()
{
    ui::MsgBox(QStringLiteral("Alignment value is wrong 0=Left , 1=Right , 2=Center"), ui::vbCritical,
               QStringLiteral("Error"));
}

void invalidArgument(const QString& label)
{
    showNamedError(label, {5, QStringLiteral("Invalid procedure call or argument"), QString()});
}

// Positions count from the right with the units at 1. Position 3 is the hundreds, which has a
// scale word of its own; above it each scale takes a pair, such as 4 and 5 for thousands. Position
// 13 is the highest covered.
bool isTensPosition(int p) { return p == 2 || p == 5 || p == 7 || p == 9 || p == 11 || p == 13; }

QString scaleWord(int p)
{
    switch (p) {
    case 12: return QStringLiteral(" Kharab ");
    case 10: return QStringLiteral(" Arab ");
    case 8: return QStringLiteral(" Crore ");
    case 6: return QStringLiteral(" Lakh ");
    case 4: return QStringLiteral(" Thousand ");
    case 3: return QStringLiteral(" Hundred ");
    default: return QString();
    }
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}
} // namespace

QString VxSpcmnge(int width, QString& text, int alignment)
{
    if (width < 0) {
        invalidArgument(QStringLiteral("(VxSpcmnge)"));
        return text;
    }
    // Writes the cut text back through the reference, so the caller's variable changes even if the
    // alignment code then proves wrong.
    if (text.size() > width)
        text = text.left(width);
    const int gap = width - static_cast<int>(text.size());
    switch (alignment) {
    case AlignLeft: return text + Spc(gap);
    case AlignRight: return Spc(gap) + text;
    case AlignCentre: return Spc(gap / 2) + text + Spc(gap / 2);
    default:
        alignmentMessage();
        return QString();
    }
}

QString VxSpcmnge(int width, const QString& text, int alignment)
{
    QString copy = text;
    // The copy is a modifiable variable, so this picks the overload above instead of calling
    // itself, and the caller's text stays whole.
    return VxSpcmnge(width, copy, alignment);
}

QString RhtPad(int width, const QString& text, const QString& fill)
{
    if (width < 0) {
        invalidArgument(QStringLiteral("(RhtPad)"));
        return QString();
    }
    if (text.size() > width)
        return text.left(width);
    // The fill is repeated per missing character, so only a one-character fill gives exactly the
    // width: "ab" to width 5 with "--" comes out 8 characters long.
    return text + RepStr(fill, width - static_cast<int>(text.size()));
}

QString VxRemSpc(QString& text)
{
    QString out;
    out.reserve(text.size());
    // "a\r\nb" becomes "a b". A line feed without a carriage return before it is kept, and a
    // carriage return at the very end simply ends the loop.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out += u' ';
            ++i;  // the character after the carriage return goes with it
        } else {
            out += text[i];
        }
    }
    text = out;
    return out;
}

QString VxRemSpc(const QString& text)
{
    QString copy = text;
    return VxRemSpc(copy);
}

QString VXSpcMngW(print::PageCanvas& printer, double x, double width, const QString& text, int alignment,
                  double y)
{
    const double w = printer.textWidth(text);
    // An exact fit goes on to the loop below, which returns the whole text at the left edge. An
    // unknown alignment is noticed only here, and then the position is not moved.
    if (w < width) {
        switch (alignment) {
        case AlignLeft: printer.setCurrentX(x); break;
        case AlignRight: printer.setCurrentX(x + width - w); break;
        case AlignCentre: printer.setCurrentX(x + (width - w) / 2); break;
        default: alignmentMessage(); return QString();
        }
        printer.setCurrentY(y);
        return text;
    }
    // Too wide: the longest prefix that fits, always from the column's left edge.
    for (qsizetype n = 1; n <= text.size(); ++n) {
        const double pw = std::nearbyint(printer.textWidth(text.left(n)));
        if (pw >= width) {
            printer.setCurrentX(x);
            printer.setCurrentY(y);
            // A prefix that meets the width exactly is kept; one that passes it gives up its last
            // character. With width 0 the first visible character is already too wide and the
            // result is "", so hidden columns print nothing.
            return pw > width ? text.left(n - 1) : text.left(n);
        }
    }
    if (text.isEmpty())
        return QString();
    // Reached when the prefix widths, rounded to whole units, stay below a width that the
    // unrounded text just met or passed.
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    return text;
}

// At a tens position, 2 to 9 gives the tens word and 10 to 19 the complete teen, so the caller
// must add the units digit to 10 first. Other values give "".
QString ToWd(int value, int position)
{
    if (isTensPosition(position)) {
        static const char* const tens[] = {"",        "",        "Twenty-", "Thirty-", "Fourty-",
                                           "Fifty-",  "Sixty-",  "Seventy-", "Eighty-", "Ninety-"};
        static const char* const teens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                            "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
        if (value >= 2 && value <= 9)
            return QString::fromLatin1(tens[value]);
        if (value >= 10 && value <= 19)
            return QString::fromLatin1(teens[value - 10]);
        return QString();
    }
    static const char* const units[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    if (value >= 1 && value <= 9)
        return QString::fromLatin1(units[value]);
    return QString();
}

QString ToText(const QString& digits)
{
    const int n = static_cast<int>(digits.size());
    auto digitAt = [&](int p) { return (p >= 1 && p <= n) ? digits[n - p].digitValue() : 0; };
    QString out;
    for (int p = n; p >= 1; --p) {
        const int d = digitAt(p);
        if (d > 0) {
            QString word;
            if (d == 1 && isTensPosition(p)) {
                // A one in the tens place takes the units with it. In "15000" position 5 asks for
                // 15, then p drops to 4, so the scale word added below is Thousand.
                word = ToWd(10 + digitAt(p - 1), p);
                --p;  // the units digit is used up
            } else {
                word = ToWd(d, p);
            }
            // Each word brings its own leading blank and scale words have blanks on both sides;
            // VxToWords trims the ends for the Indian form.
            out += u' ' + word + scaleWord(p);
        } else if ((p == 12 || p == 10 || p == 8 || p == 6 || p == 4) && digitAt(p + 1) > 0) {
            // A zero in the lower place of a pair must still name the scale when the tens digit
            // was set: in "2000000" the 2 is at position 7 and the 0 at 6 adds Lakh.
            out += scaleWord(p);
        }
    }
    return out;
}

QString TowMillion(const QString& digits)
{
    static const char* const scales[] = {"",          " Thousand ",    " Million ",     " Billion ",
                                         " Trillion ", " Quadrillion ", " Quintillion ", " Sixtillion "};
    QString result;
    int k = 0;
    // Takes groups of three from the right and puts each in front: "1234567" is read as 567, 234,
    // 1. With at most three digits, ToText never reaches its thousand or lakh words. A group of
    // zeros adds no scale, but k still advances.
    for (qsizetype end = digits.size(); end > 0; end -= 3, ++k) {
        const qsizetype start = std::max<qsizetype>(0, end - 3);
        const QString words = ToText(digits.mid(start, end - start));
        if (!words.isEmpty())
            result = words + (k < 8 ? QString::fromLatin1(scales[k]) : QString()) + result;
    }
    return result;
}

QString VxToWords(double amount, int system)
{
    // Whole paise first, ties to the even paisa as a currency value rounds: 12.999
    // reads as thirteen rupees, 0.125 as twelve paise.
    const double tenThousandths = std::nearbyint(std::fabs(amount) * 10000.0);
    double paiseTotal = std::floor(tenThousandths / 100.0);
    const double rest = tenThousandths - paiseTotal * 100.0;
    if (rest > 50 || (rest == 50 && std::fmod(paiseTotal, 2.0) != 0))
        paiseTotal += 1;
    // Comes before the sign and the system are looked at, so -0.001 reads as zero without
    // "Negative".
    if (paiseTotal == 0)
        return QStringLiteral("Zero Ruppes");

    const double rupees = std::floor(paiseTotal / 100.0);
    const int paise = static_cast<int>(paiseTotal - rupees * 100.0);
    const QString r = QString::number(rupees, 'f', 0);
    // No paise gives an empty string and so empty words, which is how the branches below know to
    // drop that part. Zero rupees likewise yield no words from "0".
    const QString p = paise == 0 ? QString() : QStringLiteral("%1").arg(paise, 2, 10, QLatin1Char('0'));
    const QString wp = ToText(p);

    QString result;
    if (system == 0) {
        const QString wr = ToText(r);
        if (!wr.isEmpty() && !wp.isEmpty())
            result = QStringLiteral("Rupees ") + trimBlanks(wr) + QStringLiteral(" And Paise ") + trimBlanks(wp);
        else if (!wp.isEmpty())
            result = QStringLiteral("Paise ") + trimBlanks(wp);
        else
            result = QStringLiteral("Rupees ") + trimBlanks(wr);
    } else if (system == 1) {
        const QString wr = TowMillion(r);
        if (!wr.isEmpty() && !wp.isEmpty())
            result = wr + QStringLiteral(" and ") + wp;
        else if (!wp.isEmpty())
            result = wp;
        else
            result = wr;
    } else {
        return QStringLiteral("Conversion Value is incorrect");
    }
    return amount < 0 ? QStringLiteral("Negative ") + result : result;
}

} // namespace vv
