#include "common/libnum.h"

#include "common/context.h"
#include "platform/ui/messages.h"

#include <cmath>

namespace vv {

namespace {

// Adds one to a text of decimal digits.
void increment(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
}

// The value's 15 significant digits and the count of them before the point
// (negative or zero for values below 1). QString::number ignores the locale.
void significantDigits(double a, QString& digits, int& intDigits)
{
    const QString e = QString::number(a, 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype at = e.indexOf(u'e');
    digits = e.left(at);
    digits.remove(u'.');
    intDigits = e.mid(at + 1).toInt() + 1;
}

const QString kDateShown = QStringLiteral("dd-MM-yyyy");

// Both sides by calendar day, so a time of day never matters.
template <typename D>
D fitDate(const QDate& first, const QDate& last, const D& date, const D& firstValue, const D& lastValue,
          const QDate& day)
{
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

QString FmtNum(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (decimals <= 0)
        decimals = 2;

    QString digits;
    int intDigits = 0;
    significantDigits(std::fabs(value), digits, intDigits);

    // The value times 10^decimals, rounded half away from zero on its digits.
    const int kept = intDigits + decimals;
    QString whole;
    if (kept >= digits.size()) {
        whole = digits + QString(kept - digits.size(), u'0');
    } else if (kept >= 0) {
        whole = digits.left(kept);
        if (digits[kept] >= u'5')
            increment(whole);
    }
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    if (whole.size() < decimals + 1)
        whole.prepend(QString(decimals + 1 - whole.size(), u'0'));

    const bool zero = whole.count(u'0') == whole.size();
    QString text = whole.left(whole.size() - decimals) + u'.' + whole.right(decimals);
    if (value < 0 && !zero)
        text.prepend(u'-');
    return text;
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
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

} // namespace vv
