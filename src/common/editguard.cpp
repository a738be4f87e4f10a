#include "common/editguard.h"

#include "common/context.h"
#include "common/frmEdtDelPass.h"
#include "common/libfun01.h"
#include "common/passwords.h"
#include "platform/db/transaction.h"
#include "platform/ui/keyboardreturn.h"
#include "platform/ui/messages.h"

#include <QApplication>

namespace vv {

namespace {
const QDate kNoLock(1900, 1, 1);
const int kSuperUser = -1;
LockedPeriod g_period{kNoLock, kNoLock};

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString ddMmmYyyy(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return QString::number(d.day()).rightJustified(2, u'0') + u'-' + QString::fromLatin1(kMonths[d.month() - 1]) + u'-'
           + QString::number(d.year()).rightJustified(4, u'0');
}

// Older data held the password itself: once it has been typed right, keep its
// hash instead. A failure here only delays that to the next time.
void replacePlainEditPass(const QString& stored)
{
    Context& c = ctx();
    if (!c.gCnSys)
        return;
    try {
        db::Transaction tx(*c.gCnSys);
        c.gCnSys->execute(QStringLiteral("UPDATE VXCompSettings SET EditPass = ? WHERE EditPass = ?"),
                          {hashPassword(stored.trimmed()), stored});
        tx.commit();
    } catch (...) {
    }
}
} // namespace

bool LockedPeriod::isSet() const { return !(first == kNoLock && last == kNoLock); }

bool LockedPeriod::contains(const QDate& day) const
{
    return isSet() && day.isValid() && day >= first && day <= last;
}

bool LockedPeriod::overlaps(const QDate& from, const QDate& to) const
{
    return isSet() && from.isValid() && to.isValid() && from <= last && to >= first;
}

LockedPeriod lockedPeriod() { return g_period; }

void setLockedPeriod(const QDate& first, const QDate& last) { g_period = {first, last}; }

std::optional<QString> ReadEditPass()
{
    // The marker tells a read that worked (always one row, even for an empty
    // table or a Null) from a failed one, which the library answers with "".
    const QString v = GetFldVal(ctx().gCnSys.get(),
                                QStringLiteral("Select 'v' || IfNull((Select EditPass from VXCompSettings "
                                               "order by rowid limit 1), '')"))
                          .toString();
    if (!v.startsWith(u'v'))
        return std::nullopt;
    return v.mid(1);
}

bool EditPassNotSet(const QString& stored) { return stored.trimmed().isEmpty(); }

bool EditPassMatches(const QString& stored, const QString& typed)
{
    // No password stored: only an empty entry matches it.
    if (EditPassNotSet(stored))
        return typed.isEmpty();
    if (isPasswordHash(stored.trimmed()))
        return verifyPassword(stored.trimmed(), typed);
    return stored.trimmed() == typed;
}

QString lockedPeriodText(const LockedPeriod& period)
{
    return QStringLiteral("Data has been lock for the period from ") + ddMmmYyyy(period.first) + QStringLiteral(" to ")
           + ddMmmYyyy(period.last);
}

std::optional<QString> lockedPeriodRefusal(int userId, const QDate& from, const QDate& to)
{
    const LockedPeriod period = lockedPeriod();
    if (userId == kSuperUser || !period.overlaps(from, to))
        return std::nullopt;
    return lockedPeriodText(period);
}

std::optional<QString> lockedPeriodRefusal(int userId, const QDate& day) { return lockedPeriodRefusal(userId, day, day); }

bool ChkLockedPeriod(int userId, const QDate& from, const QDate& to)
{
    const std::optional<QString> refused = lockedPeriodRefusal(userId, from, to);
    if (refused)
        ui::MsgBox(*refused, ui::vbExclamation, QStringLiteral("Validation message"));
    return !refused;
}

bool ChkLockedPeriod(int userId, const QDate& day) { return ChkLockedPeriod(userId, day, day); }

bool ChkLockedYear()
{
    const Context& c = ctx();
    return ChkLockedPeriod(c.gUserId, c.gFinYrFrom, c.gFinYrTo);
}

bool ChkEditDelPass(int userId, const QDate& day)
{
    if (!ChkLockedPeriod(userId, day))
        return false;
    // Closing the window counts as an empty entry.
    const QString typed = ui::AskInWindow(
                              [] {
                                  const ui::KeyboardReturn keeper;
                                  frmEdtDelPass w(QApplication::activeWindow());
                                  w.exec();
                                  return std::optional<QString>(w.entry());
                              },
                              QStringLiteral("Password for edit / delete?"), QStringLiteral("Edit / Delete Passward"),
                              true)
                              .value_or(QString());
    // A password that cannot be read lets nobody through: the library has
    // said why. An empty one (none set) lets an empty entry through.
    const std::optional<QString> stored = ReadEditPass();
    if (!stored)
        return false;
    if (!EditPassMatches(*stored, typed)) {
        ui::MsgBox(QStringLiteral("Sorry your passward for Edit / Delete is not correct!"), ui::vbCritical,
                   QStringLiteral("Pass ward not correct."));
        return false;
    }
    if (!EditPassNotSet(*stored) && !isPasswordHash(stored->trimmed()))
        replacePlainEditPass(*stored);
    return true;
}

} // namespace vv
