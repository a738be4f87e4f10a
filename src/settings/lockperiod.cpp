/*
 * Reads, checks and stores the locked dates of a company and passes them to the edit guard.
 * Storing does not repeat the checks of lockPeriodRefusal, so they have to run first.
 */
#include "settings/lockperiod.h"

#include "common/editguard.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace vv::settings {

std::optional<LockDates> readLockPeriod(db::Connection& set, int companyId)
{
    const db::Recordset rs =
        set.query(QStringLiteral("Select LockFrom, LockTo from LockPeriod where NewId = ?"), {companyId});
    if (rs.empty())
        return std::nullopt;
    const LockDates d{rs[0].toDate(), rs[1].toDate()};
    // A row with a missing or unreadable date counts as no lock.
    if (!d.from.isValid() || !d.to.isValid())
        return std::nullopt;
    return d;
}

std::optional<LockDates> readAnyLockPeriod(db::Connection& set, int companyId)
{
    const db::Recordset rs = set.query(QStringLiteral("Select LockFrom, LockTo from LockPeriod "
                                                      "order by NewId <> ?, NewId"),
                                       {companyId});
    // A row without two valid dates is passed over and the search goes on, so one incomplete row
    // does not hide another company's lock.
    for (const auto& row : rs.rows()) {
        const LockDates d{row[0].toDate(), row[1].toDate()};
        if (d.from.isValid() && d.to.isValid())
            return d;
    }
    return std::nullopt;
}

QString lockPeriodRefusal(const QDate& from, const QDate& to)
{
    if (from.isValid() != to.isValid())
        return QStringLiteral("Please give both dates of the locked period, or neither.");
    // Equal dates pass and lock a single day.
    if (from.isValid() && from > to)
        return QStringLiteral("The locked period should end on or after the day it starts.");
    return {};
}

void storeLockPeriod(db::Connection& set, int companyId, const QDate& from, const QDate& to)
{
    db::Transaction tx(set);
    // Deleting first covers both cases: a new period replaces the old row instead of adding a
    // second, and blank dates leave none.
    set.execute(QStringLiteral("Delete from LockPeriod where NewId = ?"), {companyId});
    if (from.isValid() && to.isValid())
        set.execute(QStringLiteral("Insert into LockPeriod (NewId, LockFrom, LockTo) values (?, ?, ?)"),
                    {companyId, db::Value(from), db::Value(to)});
    tx.commit();
}

void applyLockPeriod(const std::optional<LockDates>& period)
{
    // The guard is called without a period too, with this day as both ends.
    const QDate none(1900, 1, 1);
    setLockedPeriod(period ? period->from : none, period ? period->to : none);
}

} // namespace vv::settings
