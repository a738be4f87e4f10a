#pragma once
// Users of the open company (UserMst of the security file) and the two
// passwords of the system file (the super user's usPass and the edit/delete
// EditPass). Every typed value reaches SQL as a bound parameter; passwords are
// stored as salted hashes only. Errors are thrown (vv::db::Error and the
// like); the windows report them.

#include "platform/db/connection.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vv::app::users {

// The connection behind a context member; throws when it is not open.
db::Connection& need(const std::unique_ptr<db::Connection>& cn);

struct UserRow {
    int userId = 0;
    QString name;
    QString shortName;
    QString code;
};

// The users of one company, by name.
std::vector<UserRow> listUsers(db::Connection& sec, int companyId);
// One user by id, of any company; nullopt when there is none.
std::optional<UserRow> findUser(db::Connection& sec, int userId);

// Whether a user other than `exceptId` has the name, short name or code,
// compared without surrounding blanks and without regard to case, over the
// whole table. An empty value is never taken.
enum class UserField { Name, ShortName, Code };
bool isTaken(db::Connection& sec, UserField field, const QString& value, int exceptId);

struct UserInput {
    int userId = 0;  // 0 for a new user
    QString name, shortName, code;
    // The password as typed; nullopt keeps the stored one (existing users only).
    std::optional<QString> password;
};
// Adds or updates a user of the company in one transaction; returns its id.
int saveUser(db::Connection& sec, const UserInput& input, int companyId);
// Deletes the user and its menu rights in one transaction.
void deleteUser(db::Connection& sec, int userId);

// The stored password of a user ("" when Null); nullopt when there is no such user.
std::optional<QString> storedUserPass(db::Connection& sec, int userId);
void setUserPass(db::Connection& sec, int userId, const QString& password);

// The super user's stored password (first settings row; "" when none).
QString storedSuperPass(db::Connection& sys);
void setSuperPass(db::Connection& sys, const QString& password);
// Sets the edit/delete password on every settings row (a row is added when there is none).
void setEditPass(db::Connection& sys, const QString& password);

// The old-password test of the password windows: both sides without their
// surrounding blanks. A hash may have been made of a text with blanks around
// it, so the typed text is also tried as it was typed.
bool oldPasswordMatches(const QString& stored, const QString& typed);

} // namespace vv::app::users
