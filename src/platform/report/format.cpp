#include "platform/report/format.h"

#include <QLocale>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vv::report {

bool isNumberFormat(const QString& format)
{
    if (format.isEmpty())
        return false;
    for (QChar c : format)
        if (c != u'0' && c != u'#' && c != u',' && c != u'.')
            return false;
    return format.count(u'.') <= 1;
}

namespace {
// Groups the digits as the pattern's commas do: the last group's size, then the
// size of the group before it for every further group (2 for lakh and crore).
QString group(const QString& digits, const QString& intPattern)
{
    const QStringList parts = intPattern.split(u',');
    if (parts.size() < 2)
        return digits;
    const int primary = static_cast<int>(parts.last().size());
    const int secondary = parts.size() > 2 ? static_cast<int>(parts[parts.size() - 2].size()) : primary;
    if (primary <= 0 || secondary <= 0)
        return digits;
    QString out;
    int end = static_cast<int>(digits.size());
    int size = primary;
    while (end > size) {
        out.prepend(u',' + digits.mid(end - size, size));
        end -= size;
        size = secondary;
    }
    out.prepend(digits.left(end));
    return out;
}
} // namespace

namespace {
// The rounded value under a number pattern.
struct Rounded {
    int decimals = 0;
    QStringView intPattern;
    double value = 0;
    bool negative = false;
};

Rounded roundFor(double value, const QString& format)
{
    Rounded r;
    const int dot = static_cast<int>(format.indexOf(u'.'));
    r.decimals = dot < 0 ? 0 : static_cast<int>(format.size()) - dot - 1;
    r.intPattern = dot < 0 ? QStringView(format) : QStringView(format).left(dot);
    // Away from zero, with a nudge for amounts like 2.675 that binary keeps just below the half.
    const double scale = std::pow(10.0, r.decimals);
    const double scaled = std::abs(value) * scale;
    r.value = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled)) / scale;
    r.negative = value < 0 && r.value != 0.0;
    return r;
}

// A pattern without grouping: the digits straight from one conversion into
// `buf` (a report prints this for every amount of every line); where they
// start.
const char* plainDigits(const Rounded& r, char (&buf)[400])
{
    std::snprintf(buf, sizeof buf, "%.*f", r.decimals, r.value);
    const char* digits = buf;
    // "#" before the first "0" allows a bare ".50"; any "0" keeps one digit.
    if (buf[0] == '0' && (buf[1] == '.' || buf[1] == '\0') && !r.intPattern.contains(u'0'))
        ++digits;
    return digits;
}

// `out` made `size` characters long in room of its own, its old text dropped.
QChar* ownRoom(QString& out, qsizetype size)
{
    if (!out.isDetached())
        out = QString();
    out.resize(size);
    return out.data();
}

void putLatin1(QString& out, bool minus, const char* text)
{
    const qsizetype n = static_cast<qsizetype>(std::strlen(text));
    QChar* p = ownRoom(out, n + (minus ? 1 : 0));
    if (minus)
        *p++ = u'-';
    for (qsizetype i = 0; i < n; ++i)
        p[i] = QChar(char16_t(static_cast<unsigned char>(text[i])));
}

// The usual pattern over an ISO date: its digits moved without a calendar;
// false when the text is no valid date of four-digit year.
bool usualDate(const db::Value& value, QChar (&text)[10])
{
    if (value.type() != db::Value::Type::Text)
        return false;
    const QString& s = std::get<QString>(value.raw());
    const auto digit = [&](int i) { return s[i] >= u'0' && s[i] <= u'9'; };
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-' || !digit(0) || !digit(1) || !digit(2) || !digit(3)
        || !digit(5) || !digit(6) || !digit(8) || !digit(9))
        return false;
    const auto n = [&](int i) { return s[i].unicode() - u'0'; };
    const int year = n(0) * 1000 + n(1) * 100 + n(2) * 10 + n(3);
    if (year < 1000 || !QDate::isValid(year, n(5) * 10 + n(6), n(8) * 10 + n(9)))
        return false;
    const QChar moved[10] = {s[8], s[9], u'/', s[5], s[6], u'/', s[0], s[1], s[2], s[3]};
    std::copy(moved, moved + 10, text);
    return true;
}
} // namespace

QString formatNumber(double value, const QString& format)
{
    const Rounded r = roundFor(value, format);
    if (!r.intPattern.contains(u',')) {
        char buf[400];
        QString out;
        putLatin1(out, r.negative, plainDigits(r, buf));
        return out;
    }
    const int decimals = r.decimals;
    const QString intPattern = r.intPattern.toString();
    const double rounded = r.value;
    const bool negative = r.negative;
    QString text = QString::number(rounded, 'f', decimals);
    QString intPart = decimals > 0 ? text.left(text.indexOf(u'.')) : text;
    const QString frac = decimals > 0 ? text.mid(text.indexOf(u'.')) : QString();
    // "#" before the first "0" allows a bare ".50"; any "0" keeps one digit.
    if (intPart == QLatin1String("0") && !intPattern.contains(u'0'))
        intPart.clear();
    intPart = group(intPart, intPattern);
    return (negative ? QStringLiteral("-") : QString()) + intPart + frac;
}

QString formatValue(const db::Value& value, const QString& format)
{
    if (value.isNull())
        return {};
    if (format.isEmpty())
        return value.toString();
    if (isNumberFormat(format))
        return formatNumber(value.toDouble(), format);
    if (QChar text[10]; format == QLatin1String("dd/MM/yyyy") && usualDate(value, text))
        return QString(text, 10);
    const QDate d = value.toDate();
    if (!d.isValid())
        return value.toString();
    // The pattern of most dates printed, without reading the pattern each time.
    if (format == QLatin1String("dd/MM/yyyy") && d.year() >= 1000 && d.year() <= 9999) {
        const int day = d.day(), month = d.month(), year = d.year();
        const char16_t text[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                                   char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                                   char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                                   char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
        return QString(reinterpret_cast<const QChar*>(text), 10);
    }
    return QLocale::c().toString(d, format);
}

void formatValueInto(const db::Value& value, const QString& format, QString& out)
{
    if (value.isNull()) {
        out.resize(0);
        return;
    }
    if (format.isEmpty() && value.type() == db::Value::Type::Text) {
        const QString& text = std::get<QString>(value.raw());
        std::copy(text.cbegin(), text.cend(), ownRoom(out, text.size()));
        return;
    }
    if (QChar text[10]; format == QLatin1String("dd/MM/yyyy") && usualDate(value, text)) {
        std::copy(text, text + 10, ownRoom(out, 10));
        return;
    }
    if (isNumberFormat(format)) {
        const Rounded r = roundFor(value.toDouble(), format);
        if (!r.intPattern.contains(u',')) {
            char buf[400];
            putLatin1(out, r.negative, plainDigits(r, buf));
            return;
        }
    }
    out = formatValue(value, format);
}

} // namespace vv::report
