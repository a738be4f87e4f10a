/*
 * Turns dates, variants and numbers into the one stored variant and reads them back by loose
 * conversion rules. The constructors and fromVariant fill m_v; the reading methods switch on
 * type(), which is the variant's index, so the std::get in each case matches what is held. Text
 * becomes a number through leadingNumber and a real becomes text through numberText.
 */
#include "platform/db/value.h"

#include <algorithm>
#include <cmath>

namespace vv::db {

namespace {

// Dates are stored as "yyyy-MM-dd"; every read and write of a date goes
// through these two, so they are done by hand rather than by a format parser.
bool isDigit(QChar c)
{
    // ASCII digits only, since digits() subtracts '0'; QChar::isDigit would also accept digits of
    // other scripts.
    return c >= u'0' && c <= u'9';
}

// Does no checking: the caller has made sure that the range exists and holds digits. From
// "2024-03-07", (5, 2) gives 3.
int digits(const QString& s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i)
        n = n * 10 + (s[i].unicode() - u'0');
    return n;
}

} // namespace

Value::Value(const QDate& d)
{
    if (!d.isValid())
        return;
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // The code below has room for exactly four year digits, so other years go through Qt.
    if (y < 1 || y > 9999) {
        m_v = d.toString(QStringLiteral("yyyy-MM-dd"));
        return;
    }
    // Starting from ten dashes leaves the separators at 4 and 7 in place. The year is filled from
    // its last digit backwards: 2024 puts 4 at index 3, then 2, 0, 2.
    QString s(10, u'-');
    for (int i = 3; i >= 0; --i, y /= 10)
        s[i] = QChar(u'0' + y % 10);
    s[5] = QChar(u'0' + m / 10);
    s[6] = QChar(u'0' + m % 10);
    s[8] = QChar(u'0' + day / 10);
    s[9] = QChar(u'0' + day % 10);
    m_v = std::move(s);
}

Value::Value(const QDateTime& dt)
{
    if (dt.isValid())
        m_v = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    default:
        return Value(v.toString());
    }
}

double leadingNumber(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s.append(c);
    int i = 0;
    const int n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && s[i].isDigit()) { ++i; ++digits; }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && s[i].isDigit()) { ++i; ++digits; }
    }
    // A sign or a point without a digit is no number.
    if (digits == 0)
        return 0.0;
    int end = i;
    // The exponent counts only when digits follow it, and 'd' serves as 'e': "1.5d3" is 1500,
    // while "12days" stops at 12.
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        int expDigits = 0;
        while (j < n && s[j].isDigit()) { ++j; ++expDigits; }
        if (expDigits > 0)
            end = j;
    }
    QString num = s.left(end);
    num.replace(u'd', u'e').replace(u'D', u'e');
    return num.toDouble();
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Negative zero compares equal too, so it is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    const QString g = QString::number(value, 'g', 15);
    if (!g.contains(u'e'))
        return g;
    // Where the short form would take an exponent: the same 15 digits at length.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // Decimals needed for 15 significant digits: 0.00000025 has magnitude -7, so 21 decimals are
    // written and then trimmed to "0.00000025". From 1e15 up the clamp gives none.
    QString f = QString::number(value, 'f', std::clamp(14 - magnitude, 0, 340));
    // Without a point the trailing zeros belong to the number and must stay.
    if (f.contains(u'.')) {
        while (f.endsWith(u'0'))
            f.chop(1);
        if (f.endsWith(u'.'))
            f.chop(1);
    }
    return f;
}

qint64 Value::toInt() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return std::get<qint64>(m_v);
    case Type::Real: return static_cast<qint64>(std::get<double>(m_v));
    case Type::Text: return static_cast<qint64>(leadingNumber(std::get<QString>(m_v)));
    }
    return 0;
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Null: return 0.0;
    case Type::Integer: return static_cast<double>(std::get<qint64>(m_v));
    case Type::Real: return std::get<double>(m_v);
    case Type::Text: return leadingNumber(std::get<QString>(m_v));
    }
    return 0.0;
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return QString::number(std::get<qint64>(m_v));
    case Type::Real: return numberText(std::get<double>(m_v));
    case Type::Text: return std::get<QString>(m_v);
    }
    return {};
}

QDate Value::toDate() const
{
    if (type() != Type::Text)
        return {};
    const QString& s = std::get<QString>(m_v);
    // The length test guards the indexes after it. Anything past the tenth character is ignored,
    // so a stored date and time yields its date; an impossible day such as 2024-02-30 gives an
    // invalid QDate.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-' && isDigit(s[0]) && isDigit(s[1]) && isDigit(s[2])
        && isDigit(s[3]) && isDigit(s[5]) && isDigit(s[6]) && isDigit(s[8]) && isDigit(s[9]))
        return QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return QVariant::fromValue(std::get<qint64>(m_v));
    case Type::Real: return std::get<double>(m_v);
    case Type::Text: return std::get<QString>(m_v);
    }
    return {};
}

} // namespace vv::db
