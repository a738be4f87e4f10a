#pragma once
// The locked period of a company, kept in its settings file (so a backup of
// the company carries it): from and to, both days included; no row means
// nothing is locked. Company Preferences shows and changes it for the super
// user only; opening a company hands it to the edit/delete guard.

#include <QDate>
#include <QString>
#include <optional>

namespace vv::db {
class Connection;
}

namespace vv::settings {

struct LockDates {
    QDate from, to;
};

// The company's period; nullopt when nothing is locked.
std::optional<LockDates> readLockPeriod(db::Connection& set, int companyId);
// A period locked in any company of the settings file, the company's own
// first; nullopt when none is.
std::optional<LockDates> readAnyLockPeriod(db::Connection& set, int companyId);
// Why the two dates cannot be kept ("" when they can): both or neither, and
// from on or before to.
QString lockPeriodRefusal(const QDate& from, const QDate& to);
// Stores the period in one transaction, or removes it when both dates are
// blank. Throws when the write fails (nothing changed then).
void storeLockPeriod(db::Connection& set, int companyId, const QDate& from, const QDate& to);
// The open company's period handed to the guard (none when nothing is locked).
void applyLockPeriod(const std::optional<LockDates>& period);

} // namespace vv::settings
