/*
 * Holds the SQL for users and passwords, so the windows need none of their own. User rows and
 * rights are reached through the security connection, the super user's and the edit/delete
 * password through the system connection, in VXCompSettings. Passwords are hashed before a
 * transaction starts, and commit() is reached only when each statement before it has succeeded.
 * Failures leave as exceptions, which the calling windows turn into messages.
 */
#include "app/users/usersservice.h"

#include "common/libfun01.h"
#include "common/passwords.h"
#include "platform/db/transaction.h"

namespace vv::app::users {

namespace {
// Reads by column name, so a query that feeds it must select all four columns, in whatever order.
UserRow rowAt(const db::Recordset& rs, size_t i)
{
    return {static_cast<int>(rs.field(i, QStringLiteral("UserId")).toInt()), rs.field(i, QStringLiteral("UserName")).toString(),
            rs.field(i, QStringLiteral("UserSName")).toString(), rs.field(i, QStringLiteral("UserCode")).toString()};
}

// Names the same row that storedSuperPass() reads with "order by rowid limit 1". In an empty table
// min(rowid) is null and matches nothing, which leads setSuperPass() to its insert.
const QString kFirstSettingsRow = QStringLiteral("rowid = (SELECT min(rowid) FROM VXCompSettings)");
} // namespace

// Turns a missing connection into a db::Error, so callers handle it in the catch block they
// already have. The reference is good only as long as the unique_ptr keeps its connection.
db::Connection& need(const std::unique_ptr<db::Connection>& cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}

// Names are sorted without regard to case, and the id settles ties, so users with equal names keep
// the same order from one fill to the next.
std::vector<UserRow> listUsers(db::Connection& sec, int companyId)
{
    const db::Recordset rs = sec.query(
        QStringLiteral("select UserId, UserName, UserSName, UserCode from UserMst where NewId = ? order by UserName COLLATE NOCASE, UserId"),
        {companyId});
    std::vector<UserRow> users;
    users.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        users.push_back(rowAt(rs, i));
    return users;
}

std::optional<UserRow> findUser(db::Connection& sec, int userId)
{
    const db::Recordset rs =
        sec.query(QStringLiteral("select UserId, UserName, UserSName, UserCode from UserMst where UserId = ?"), {userId});
    if (rs.empty())
        return std::nullopt;
    return rowAt(rs, 0);
}

// Ignores case and outer blanks: "ann " is taken if "Ann" exists. There is no company filter, so a
// value used in another company counts as well. Blank values are never taken, which lets several
// users go without a code.
bool isTaken(db::Connection& sec, UserField field, const QString& value, int exceptId)
{
    if (value.trimmed().isEmpty())
        return false;
    const QString column = field == UserField::Name        ? QStringLiteral("UserName")
                           : field == UserField::ShortName ? QStringLiteral("UserSName")
                                                           : QStringLiteral("UserCode");
    return !sec.query(QStringLiteral("select UserId from UserMst where UCase(Trim(") + column
                          + QStringLiteral(")) = UCase(Trim(?)) and UserId <> ? limit 1"),
                      {value, exceptId})
                .empty();
}

// Inserts for id 0, updates for any other, and returns the id. A new user always gets a hash, of
// the empty string if no password was given, so *hash is valid in the insert. For an existing user
// no password means no hash, and UserPass is left alone.
int saveUser(db::Connection& sec, const UserInput& input, int companyId)
{
    // Hash before the write lock is taken: hashing takes a moment.
    const std::optional<QString> hash =
        input.password || input.userId == 0 ? std::optional(hashPassword(input.password.value_or(QString()))) : std::nullopt;
    db::Transaction tx(sec);
    int id = input.userId;
    if (id == 0) {
        // Taken inside the transaction, so that reading the highest id and inserting the new row
        // belong to one unit.
        id = static_cast<int>(GetNextId(&sec, QStringLiteral("select max(UserId) from UserMst"), QStringLiteral("User Entry")));
        if (id <= 0)  // the library has shown why; 0 would read as "nobody" at login
            throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("No id could be taken for the new user."));
        sec.execute(QStringLiteral("INSERT INTO UserMst (UserId, UserCode, NewId, UserName, UserSName, UserWinName, UserPass) "
                                   "VALUES (?, ?, ?, ?, ?, '', ?)"),
                    {id, input.code, companyId, input.name, input.shortName, *hash});
    } else {
        // Zero rows changed means the user was deleted while the window was open; without the
        // throw the save would look successful. The update also writes companyId, so the row
        // belongs to the company passed in.
        if (sec.execute(QStringLiteral("UPDATE UserMst SET UserCode = ?, NewId = ?, UserName = ?, UserSName = ?, UserWinName = '' "
                                       "WHERE UserId = ?"),
                        {input.code, companyId, input.name, input.shortName, id})
            == 0)
            throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("The user is no longer in the user master."));
        if (hash)
            sec.execute(QStringLiteral("UPDATE UserMst SET UserPass = ? WHERE UserId = ?"), {*hash, id});
    }
    tx.commit();
    return id;
}

void deleteUser(db::Connection& sec, int userId)
{
    // A user made later with the same id must not inherit these rights.
    db::Transaction tx(sec);
    // Ids are drawn from max(UserId), which drops when the highest user is deleted, so an id can
    // come round again. Both deletions share one transaction, so rights and user go together or
    // not at all.
    sec.execute(QStringLiteral("DELETE FROM UserRights WHERE UserId = ?"), {userId});
    sec.execute(QStringLiteral("DELETE FROM UserMst WHERE UserId = ?"), {userId});
    tx.commit();
}

// Keeps two cases apart: no value when the user does not exist, an empty string when the row is
// there but holds no password. storedSuperPass() returns an empty string for both.
std::optional<QString> storedUserPass(db::Connection& sec, int userId)
{
    const db::Recordset rs = sec.query(QStringLiteral("select UserPass from UserMst where UserId = ?"), {userId});
    if (rs.empty())
        return std::nullopt;
    return rs[0].toString();
}

void setUserPass(db::Connection& sec, int userId, const QString& password)
{
    const QString hash = hashPassword(password);
    db::Transaction tx(sec);
    if (sec.execute(QStringLiteral("UPDATE UserMst SET UserPass = ? WHERE UserId = ?"), {hash, userId}) == 0)
        throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("The user is no longer in the user master."));
    tx.commit();
}

QString storedSuperPass(db::Connection& sys)
{
    const db::Recordset rs = sys.query(QStringLiteral("select usPass from VXCompSettings order by rowid limit 1"));
    return rs.empty() ? QString() : rs[0].toString();
}

void setSuperPass(db::Connection& sys, const QString& password)
{
    const QString hash = hashPassword(password);
    db::Transaction tx(sys);
    // Updates first and inserts only when no row was there to change, so the settings table does
    // not gain a second row.
    if (sys.execute(QStringLiteral("UPDATE VXCompSettings SET usPass = ? WHERE ") + kFirstSettingsRow, {hash}) == 0)
        sys.execute(QStringLiteral("INSERT INTO VXCompSettings (usPass) VALUES (?)"), {hash});
    tx.commit();
}

void setEditPass(db::Connection& sys, const QString& password)
{
    const QString hash = hashPassword(password);
    db::Transaction tx(sys);
    // Has no WHERE, unlike setSuperPass(): each settings row receives the same hash, so it does
    // not matter which one is read.
    if (sys.execute(QStringLiteral("UPDATE VXCompSettings SET EditPass = ?"), {hash}) == 0)
        sys.execute(QStringLiteral("INSERT INTO VXCompSettings (EditPass) VALUES (?)"), {hash});
    tx.commit();
}

bool oldPasswordMatches(const QString& stored, const QString& typed)
{
    const QString s = stored.trimmed();
    // A stored value that is not a hash is compared as text, trimmed on both sides and case
    // sensitive.
    if (!isPasswordHash(s))
        return s == typed.trimmed();
    // The trimmed text is tried first, then the text as typed, because saveUser() hashes a
    // password with its blanks: one entered there as "abc " is matched only by the second attempt.
    // The second is skipped when trimming changes nothing, which saves a slow hash.
    return verifyPassword(s, typed.trimmed()) || (typed != typed.trimmed() && verifyPassword(s, typed));
}

} // namespace vv::app::users
