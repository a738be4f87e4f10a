#pragma once
// What the stock, batch, unit and tax services share: the error they throw
// for a refusal of their own, the two position kinds, and the day bounds with
// which stored ISO dates are compared so that an index serves the comparison.

#include "common/liberrors.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vv::services {

// A refusal or a failed computation of a service (not a database error).
class ServiceError : public std::runtime_error {
public:
    ServiceError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Number, description and source of what a service threw; call inside a catch block.
ErrInfo describeCurrentError();

// The connection, or the closed-object error when there is none.
db::Connection& opened(db::Connection* cn);

// "OP": everything before the date; "CL": everything up to and including it.
enum class PosKind { Opening, Closing };
// "OP" or "CL" in any case and with surrounding blanks; nullopt for anything else.
std::optional<PosKind> parsePosKind(const QString& text);

// Stored dates are ISO text, some with a time of day: "up to and including a
// day" is "before the next day".
db::Value isoDay(const QDate& date);
db::Value isoDayAfter(const QDate& date);
// The bound that the kind's date test compares DocDate < with.
db::Value positionBound(PosKind kind, const QDate& date);

// A list of ids as one bound value for "IN (SELECT value FROM json_each(?))".
db::Value idList(const std::vector<long>& ids);
db::Value idList(const std::vector<int>& ids);
// "12,13, 14" into ids; an entry that is not a whole number is refused.
std::vector<long> parseIdList(const QString& text);

// "?, ?, ?" for n values (an empty list gives "", and "IN ()" matches nothing).
QString placeholders(size_t n);

// The most a text box of the windows holds when it sets no length of its own.
inline constexpr int kLongestBoxText = 32767;

// A text a save may not store, with the message that names it by `what`:
// longer than `most` characters, or holding a NUL, which would cut it short
// where it stands. Nullopt for a text that may be stored.
std::optional<QString> textFault(const QString& text, const QString& what, int most = kLongestBoxText);
// A date outside the calendar the documents keep (1 January 1900 to 31
// December 2099), with the message naming it by `what`. No date passes.
std::optional<QString> dateFault(const QDate& date, const QString& what);

} // namespace vv::services
