#pragma once
// A database value as the recordsets hand it out: Null, a whole number, a
// floating-point number or text. Conversions follow the loose rules the
// windows expect: Null reads as 0 or "", text converts by its leading number.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <variant>

namespace vv::db {

class Value {
public:
    enum class Type { Null, Integer, Real, Text };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_v(static_cast<qint64>(v)) {}
    Value(unsigned v) : m_v(static_cast<qint64>(v)) {}
    Value(long v) : m_v(static_cast<qint64>(v)) {}
    Value(long long v) : m_v(static_cast<qint64>(v)) {}
    Value(bool v) : m_v(static_cast<qint64>(v ? 1 : 0)) {}
    Value(double v) : m_v(v) {}
    Value(const QString& v) : m_v(v) {}
    Value(const char* v) : m_v(QString::fromUtf8(v)) {}
    // Dates are stored as ISO text; an invalid date is stored as Null.
    Value(const QDate& d);
    Value(const QDateTime& dt);

    static Value fromVariant(const QVariant& v);

    Type type() const { return static_cast<Type>(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }

    qint64 toInt() const;      // Null/blank → 0; text by its leading number; reals truncated
    double toDouble() const;   // Null/blank → 0; text by its leading number
    QString toString() const;  // Null → ""; reals as numberText writes them
    QDate toDate() const;      // ISO text (date part) or nothing
    bool toBool() const { return toInt() != 0; }
    QVariant toVariant() const;

    bool operator==(const Value& o) const { return m_v == o.m_v; }

    const std::variant<std::monostate, qint64, double, QString>& raw() const { return m_v; }
    // The text of the value for filling in place: the value is made Text
    // (empty) first when it holds anything else.
    QString& textToFill()
    {
        if (type() != Type::Text)
            m_v = QString();
        return std::get<QString>(m_v);
    }

private:
    std::variant<std::monostate, qint64, double, QString> m_v;
};

// Our text-to-number rule: blanks are skipped and the longest
// leading number is read ("12abc" is 12, "" and "abc" are 0, "1 2" is 12).
double leadingNumber(const QString& text);
// Our number-to-text rule for a figure written as it is (a quantity, a
// plain-number cell, a value of a record): the point '.', no exponent and no
// digit grouping, its 15 significant digits less the trailing zeros
// ("5", "2.5", "0.0000001", "999999999999").
QString numberText(double value);

} // namespace vv::db
