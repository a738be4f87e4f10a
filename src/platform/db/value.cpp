#include "platform/db/value.h"

namespace vv::db {

Value::Value(const QDate& d)
{
    if (d.isValid())
        m_v = d.toString(Qt::ISODate);  // "yyyy-MM-dd"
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
    if (digits == 0)
        return 0.0;
    int end = i;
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
    case Type::Real: return QString::number(std::get<double>(m_v), 'g', 15);
    case Type::Text: return std::get<QString>(m_v);
    }
    return {};
}

QDate Value::toDate() const
{
    if (type() != Type::Text)
        return {};
    const QString& s = std::get<QString>(m_v);
    // The stored form "yyyy-MM-dd" is read directly; anything else by the general rule.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
        const auto digits = [&s](int from, int count) {
            int v = 0;
            for (int i = from; i < from + count; ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                v = v * 10 + (c - u'0');
            }
            return v;
        };
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);  // invalid when the parts name no day, as the general rule gives
    }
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
