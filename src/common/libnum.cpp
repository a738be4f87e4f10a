/*
 * Turns numbers into text with fixed decimals, pads text to a width, and tests or moves dates
 * against a financial year. FmtNum first lets FmtPaise build the common two-decimal text with
 * integer arithmetic, and works on the decimal digits from significantDigits when that returns -1.
 * RoundNum takes the same two routes, so number and text follow one rule. The date functions
 * either take their bounds as arguments or read the open year from ctx() at each call, and only
 * some of them show a message.
 */
#include "common/libnum.h"

#include "common/context.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vv {

namespace {

// Adds one to a text of decimal digits.
void increment(std::string& digits)
{
    // Carries from the last digit: 199 becomes 200. When the loop runs out, because all digits
    // were 9 or the text was empty, a leading 1 is inserted: 999 becomes 1000 and "" becomes 1.
    // FmtNum relies on the empty case.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The value's 15 significant digits and the count of them before the point
// (negative or zero for values below 1). Only the digits and the exponent
// are read, so the C locale's decimal mark never matters.
void significantDigits(double a, std::string& digits, int& intDigits)
{
    char e[48];
    std::snprintf(e, sizeof e, "%.14e", a);  // d.dddddddddddddde+XX
    const char* p = e;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    // The exponent plus one: 1234.5 is written with e+03 and gives 4, 0.05 with e-02 gives -1.
    intDigits = (*p ? std::atoi(p + 1) : 0) + 1;
}

const QString kDateShown = QStringLiteral("dd-MM-yyyy");

// Both sides by calendar day, so a time of day never matters.
template <typename D>
D fitDate(const QDate& first, const QDate& last, const D& date, const D& firstValue, const D& lastValue,
          const QDate& day)
{
    // A null QDate sorts before every valid date, so it also ends here and becomes the first date.
    if (day < first) {
        ui::MsgBox(QStringLiteral("Date is ealier than the selected financial year. ") + first.toString(kDateShown)
                       + QStringLiteral(" will be assigned."),
                   ui::vbInformation, QStringLiteral("Validation message"));
        return firstValue;
    }
    if (day > last) {
        ui::MsgBox(QStringLiteral("Date is after the selected financial year. ") + last.toString(kDateShown)
                       + QStringLiteral(" will be assigned."),
                   ui::vbInformation, QStringLiteral("Validation message"));
        return lastValue;
    }
    return date;
}

bool inOpenYear(const QDate& date)
{
    return date >= ctx().gFinYrFrom && date <= ctx().gFinYrTo;
}

} // namespace

int FmtPaise(double value, char* out)
{
    // A value that already stands at whole paise (nearly every amount of a
    // bill) reads the same from its 15 significant digits as from its paise.
    if (!(std::fabs(value) < 1e9))
        return -1;
    const double paise = std::round(value * 100.0);
    // Absorbs binary noise, so 0.1 + 0.2 passes as 30 paise, while 2.675 is half a paisa away and
    // is left to FmtNum's digit route. The negated comparison above also turns NaN away.
    if (!(std::fabs(value * 100.0 - paise) < 1e-6))
        return -1;
    unsigned long long p = static_cast<unsigned long long>(std::fabs(paise));
    // The digits from the last: two decimals, the point, at least one whole digit.
    char reversed[kFmtPaiseChars];
    int n = 0;
    for (int i = 0; i < 2; ++i, p /= 10)
        reversed[n++] = char('0' + p % 10);
    reversed[n++] = '.';
    // Runs at least once so that amounts below one rupee get their zero: 5 paise is collected as
    // "50.0" and turned round to "0.05".
    do {
        reversed[n++] = char('0' + p % 10);
        p /= 10;
    } while (p != 0);
    int length = 0;
    // Testing the rounded paise as well keeps a tiny negative such as -1e-9 from showing as
    // "-0.00".
    if (value < 0 && paise != 0)
        out[length++] = '-';
    while (n > 0)
        out[length++] = reversed[--n];
    return length;
}

double RoundNum(double value, int decimals)
{
    if (decimals <= 0)
        decimals = 2;
    // A value already at whole paise is its own rounding.
    if (decimals == 2 && std::fabs(value) < 1e9) {
        const double paise = std::round(value * 100.0);
        // A rounded negative zero is replaced by plain 0.0, matching the text, which has no minus
        // sign either.
        if (std::fabs(value * 100.0 - paise) < 1e-6)
            return paise == 0 ? 0.0 : paise / 100.0;
    }
    return FmtNum(value, decimals).toDouble();
}

QString FmtNum(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (decimals <= 0)
        decimals = 2;

    if (decimals == 2) {
        char text[kFmtPaiseChars];
        const int n = FmtPaise(value, text);
        if (n >= 0)
            return QString::fromLatin1(text, n);
    }

    std::string digits;
    int intDigits = 0;
    significantDigits(std::fabs(value), digits, intDigits);

    // The value times 10^decimals, rounded half away from zero on its digits.
    const int kept = intDigits + decimals;
    // Holds the digits of value times 10^decimals without a point. For 2.675 and two decimals kept
    // is 3, "267" is cut off, and the following 5 lifts it to "268". For 0.005 kept is 0, so whole
    // is empty and the 5 makes it "1". A negative kept means the value is too small to round up,
    // and whole stays empty.
    std::string whole;
    if (kept >= int(digits.size())) {
        whole = digits + std::string(size_t(kept) - digits.size(), '0');
    } else if (kept >= 0) {
        whole = digits.substr(0, size_t(kept));
        if (digits[size_t(kept)] >= '5')
            increment(whole);
    }
    // Drops leading zeros but leaves one digit if there is one; the padding below then ensures a
    // whole digit before the decimals, so "1" becomes "001" and reads 0.01.
    const size_t first = std::min(whole.find_first_not_of('0'), whole.empty() ? 0 : whole.size() - 1);
    whole.erase(0, first);
    if (int(whole.size()) < decimals + 1)
        whole.insert(0, size_t(decimals + 1) - whole.size(), '0');

    const bool zero = whole.find_first_not_of('0') == std::string::npos;
    std::string text;
    text.reserve(whole.size() + 2);
    if (value < 0 && !zero)
        text.push_back('-');
    text.append(whole, 0, whole.size() - size_t(decimals));
    text.push_back('.');
    text.append(whole, whole.size() - size_t(decimals), std::string::npos);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString Spc(int count)
{
    return count > 0 ? QString(count, u' ') : QString();
}

QString RepStr(const QString& text, int count)
{
    return count > 0 ? text.repeated(count) : QString();
}

QString PadStr(const QString& text, int width, const QString& side)
{
    if (width <= 0)
        return QString();
    // Cutting comes before the side is looked at, so an unknown side gives "" only when the text
    // is shorter than the width.
    if (text.size() >= width)
        return text.left(width);
    const QString s = side.toUpper();
    if (s == u"L")
        return text + Spc(width - int(text.size()));
    if (s == u"R")
        return Spc(width - int(text.size())) + text;
    return QString();
}

QDate FitDtInFinYr(const QDate& first, const QDate& last, const QDate& date)
{
    return fitDate(first, last, date, first, last, date);
}

QDateTime FitDtInFinYr(const QDate& first, const QDate& last, const QDateTime& date)
{
    // The test uses the calendar day alone, so 23:59 on the last day is kept unchanged; a date
    // that is moved lands on midnight of the boundary day.
    return fitDate(first, last, date, QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0)), date.date());
}

QDate FitDtInRange(const QDate& first, const QDate& last, const QDate& date)
{
    return FitDtInFinYr(first, last, date);
}

QDateTime FitDtInRange(const QDate& first, const QDate& last, const QDateTime& date)
{
    return FitDtInFinYr(first, last, date);
}

FinYear openFinYear() { return {ctx().gFinYrFrom, ctx().gFinYrTo}; }

QString figureFault(double value)
{
    // Must come first: NaN compares false with everything and would pass the size test below.
    if (!std::isfinite(value))
        return QStringLiteral("is not a number.");
    if (std::fabs(value) > kLargestFigure)
        return QStringLiteral("is too large.");
    return QString();
}

bool IsToDate(const QDate& date)
{
    return inOpenYear(date);
}

bool IsValidDate(const QDate& date)
{
    if (inOpenYear(date))
        return true;
    ui::MsgBox(QStringLiteral("Date is out of financial year"), ui::vbInformation,
               QStringLiteral("Validation Message"));
    return false;
}

QDate GoToDate(const QDate& date)
{
    // Unlike FitDtInFinYr, a date before the year also goes to the last date, and silently.
    return inOpenYear(date) ? date : ctx().gFinYrTo;
}

int GetMonthDays(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        // Century years follow the Gregorian rule: February has 28 days in 1900 and 29 in 2000.
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

} // namespace vv
