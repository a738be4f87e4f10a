#pragma once
// Numbers, fixed-width text and the dates of the open financial year.
// Formatting never depends on the machine's locale: '.' is the decimal point
// and there is no digit grouping.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vv {

// "#########0." with `decimals` zeros; two decimals when 0 or fewer are asked.
// Halves round away from zero, judged on the value's 15 significant digits, so
// 2.675 shows as 2.68 as it reads. A value that rounds to zero has no minus sign.
QString FmtNum(double value, int decimals);
// The number FmtNum shows, read back: `value` rounded to `decimals` places
// (two when 0 or fewer are asked) by the same rule.
double RoundNum(double value, int decimals = 2);
// FmtNum's two-decimal text of a value that stands at whole paise and below
// 10^9 in size (nearly every amount of a bill), written to `out` without a
// terminating zero: its length, or -1 for any other value. For writers of
// many amounts that put the text straight into a line.
inline constexpr int kFmtPaiseChars = 16;
int FmtPaise(double value, char* out);

// `count` blanks; "" for 0 or less.
QString Spc(int count);
// `text` repeated `count` times; "" for 0 or less.
QString RepStr(const QString& text, int count);
// Exactly `width` characters: a longer text is cut; a shorter one is padded on
// the right for side "L", on the left for "R" (any case); "" for another side.
QString PadStr(const QString& text, int width, const QString& side);

// Keeps a date between the first and last date, compared by calendar day; a
// date moved to a boundary is announced. A date kept keeps its time of day.
QDate FitDtInFinYr(const QDate& first, const QDate& last, const QDate& date);
QDateTime FitDtInFinYr(const QDate& first, const QDate& last, const QDateTime& date);
// The same under the name the reprocessing utility uses for its own range.
QDate FitDtInRange(const QDate& first, const QDate& last, const QDate& date);
QDateTime FitDtInRange(const QDate& first, const QDate& last, const QDateTime& date);

// True when the date lies in the open year (gFinYrFrom..gFinYrTo); no message.
bool IsToDate(const QDate& date);

// A financial year by its first and last date.
struct FinYear {
    QDate from, to;
    bool holds(const QDate& date) const { return date.isValid() && date >= from && date <= to; }
};
// The open year of the working context.
FinYear openFinYear();

// The largest quantity, rate or amount, either sign, that a document may
// hold: far beyond any real bill, and small enough that its paise and their
// sums stay well inside a qint64.
inline constexpr double kLargestFigure = 1e12;
// "is not a number." or "is too large." for a figure a document may not
// hold, "" for one it may.
QString figureFault(double value);
// The same test; a date outside the year is announced.
bool IsValidDate(const QDate& date);
// The date when it lies in the open year, else the year's last date.
QDate GoToDate(const QDate& date);
// Days of the month; 0 for a month number outside 1..12.
int GetMonthDays(int month, int year);

} // namespace vv
