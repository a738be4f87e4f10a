/*
 * Turns the current exception into an ErrInfo, and dates, ids and position kinds into values that
 * queries can bind. The day helpers feed half-open comparisons: positionBound picks between isoDay
 * and isoDayAfter, and both refuse an invalid date by throwing. The two fault checks throw
 * nothing; they return a message, or nullopt when the value may be stored.
 */
#include "services/servicecommon.h"

#include <QLocale>

#include <QStringList>

#include <vector>

namespace vv::services {

ErrInfo describeCurrentError()
{
    try {
        // Rethrowing needs an exception in flight; called outside a catch block, this line ends
        // the program through std::terminate.
        throw;
    } catch (const ServiceError& e) {
        return {e.number(), e.description(), QStringLiteral("Vevare")};
    } catch (...) {
        return currentErrInfo();
    }
}

db::Connection& opened(db::Connection* cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}

std::optional<PosKind> parsePosKind(const QString& text)
{
    const QString k = text.trimmed().toUpper();
    if (k == QLatin1String("OP"))
        return PosKind::Opening;
    if (k == QLatin1String("CL"))
        return PosKind::Closing;
    return std::nullopt;
}

db::Value isoDay(const QDate& date)
{
    if (!date.isValid())
        throw ServiceError(5, QStringLiteral("A date is required."));
    return db::Value(date);
}

db::Value isoDayAfter(const QDate& date)
{
    if (!date.isValid())
        throw ServiceError(5, QStringLiteral("A date is required."));
    return db::Value(date.addDays(1));
}

db::Value positionBound(PosKind kind, const QDate& date)
{
    // For 5 May, Opening gives 5 May and Closing gives 6 May, so one "DocDate <" test serves both
    // kinds.
    return kind == PosKind::Opening ? isoDay(date) : isoDayAfter(date);
}

namespace {
template <typename T>
db::Value jsonList(const std::vector<T>& ids)
{
    // The elements are integers, so nothing needs quoting; an empty list becomes "[]", from which
    // json_each yields no rows.
    QString text = QStringLiteral("[");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            text += u',';
        text += QString::number(ids[i]);
    }
    text += u']';
    return db::Value(text);
}
} // namespace

db::Value idList(const std::vector<long>& ids) { return jsonList(ids); }
db::Value idList(const std::vector<int>& ids) { return jsonList(ids); }

std::vector<long> parseIdList(const QString& text)
{
    std::vector<long> ids;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (t.isEmpty())
            continue;
        // toLong also fails on a number too large for long, so that is refused as well.
        bool ok = false;
        const long id = t.toLong(&ok);
        if (!ok)
            throw ServiceError(5, QStringLiteral("Document id \"%1\" is not a number.").arg(t));
        ids.push_back(id);
    }
    return ids;
}

QString placeholders(size_t n)
{
    // Writers ask for the same few counts on every row.
    constexpr size_t kKept = 64;
    static const std::vector<QString> kept = [] {
        std::vector<QString> v(kKept);
        for (size_t n = 1; n < kKept; ++n)
            v[n] = v[n - 1] + (n > 1 ? QStringLiteral(", ?") : QStringLiteral("?"));
        return v;
    }();
    if (n < kKept)
        return kept[n];
    // Counts from 64 up start at the longest kept text, which has 63 marks: for n = 64 the loop
    // adds exactly one.
    QString s = kept[kKept - 1];
    for (size_t i = kKept - 1; i < n; ++i)
        s += QStringLiteral(", ?");
    return s;
}

std::optional<QString> textFault(const QString& text, const QString& what, int most)
{
    if (text.contains(QChar(0)))
        return what + QStringLiteral(" holds a NUL character, which cannot be stored.");
    if (text.size() > most)
        return what + QStringLiteral(" can be at most %1 characters.").arg(most);
    return std::nullopt;
}

std::optional<QString> dateFault(const QDate& date, const QString& what)
{
    // Both end dates are accepted, and an invalid date counts as no date.
    if (!date.isValid() || (date >= QDate(1900, 1, 1) && date <= QDate(2099, 12, 31)))
        return std::nullopt;
    return what + QStringLiteral(" ") + QLocale::c().toString(date, QStringLiteral("dd/MMM/yyyy"))
           + QStringLiteral(" is out of range.");
}

} // namespace vv::services
