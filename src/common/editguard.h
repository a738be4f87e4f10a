#pragma once
// The edit/delete guard: every window that changes or deletes a stored
// document or master asks ChkEditDelPass first and goes on only on true.
// A user other than the super user is refused inside the locked period; then
// everyone is asked for the one edit/delete password of the installation
// (VXCompSettings.EditPass). The guard fails closed: a password that cannot be
// read, or that has never been set, lets nothing through.

#include <QDate>
#include <QString>
#include <optional>

namespace vv {

// The locked period, kept for the run of the program. Both days on
// 1 January 1900 mean that nothing is locked (the start value).
struct LockedPeriod {
    QDate first;
    QDate last;
    bool isSet() const;
    bool contains(const QDate& day) const;
    // Whether from..to (both days included) reaches into the period.
    bool overlaps(const QDate& from, const QDate& to) const;
};
LockedPeriod lockedPeriod();
void setLockedPeriod(const QDate& first, const QDate& last);

// The stored edit/delete password of the first settings row ("" when none is
// stored). nullopt when it cannot be read; the query library has then shown
// its message.
std::optional<QString> ReadEditPass();
// The typed text, exactly as typed, against the stored value (a hash, or older
// plain text with its surrounding blanks removed).
bool EditPassMatches(const QString& stored, const QString& typed);
// True when no edit/delete password has been set.
bool EditPassNotSet(const QString& stored);

// "Data has been lock for the period from 01-Apr-2024 to 30-Jun-2024".
QString lockedPeriodText(const LockedPeriod& period);

// userId: gUserId (-1 the super user); day: the date of what is to be changed.
bool ChkEditDelPass(int userId, const QDate& day);

// The lock on what is written into the period, for every user but the super
// user: a document dated inside it, or a run over days from..to that reach
// into it, is refused with the period's message (nullopt: it may go on). An
// invalid date lies in no period. The writers ask it as their last line of
// defence; the windows ask ChkLockedPeriod before anything else.
std::optional<QString> lockedPeriodRefusal(int userId, const QDate& day);
std::optional<QString> lockedPeriodRefusal(int userId, const QDate& from, const QDate& to);
// The same for a window: the message shown under "Validation message" with the
// warning icon; true when the save or run may go on.
bool ChkLockedPeriod(int userId, const QDate& day);
bool ChkLockedPeriod(int userId, const QDate& from, const QDate& to);
// A run of the logged-in user over the whole open year (recalculation, data
// deletion, renumbering, a merge into the year, a restore of its files).
bool ChkLockedYear();

} // namespace vv
