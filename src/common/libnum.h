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
// The same test; a date outside the year is announced.
bool IsValidDate(const QDate& date);
// The date when it lies in the open year, else the year's last date.
QDate GoToDate(const QDate& date);
// Days of the month; 0 for a month number outside 1..12.
int GetMonthDays(int month, int year);

} // namespace vv
