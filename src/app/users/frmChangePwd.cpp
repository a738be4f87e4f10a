/*
 * Lets the logged-in user replace their password. load fills in the user name; save checks the old
 * password, compares the two new entries, stores the result and closes the window, stopping with a
 * message at the first step that fails. User id -1 marks the super user, whose password is read
 * and written through gCnSys, while other users go through gCnSec.
 */
#include "app/users/frmChangePwd.h"

#include "app/users/usersservice.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/messages.h"

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmChangePwd"), [](QWidget* parent) { return new frmChangePwd(parent); });

const QString kTitle = QStringLiteral("Change Password");
} // namespace

frmChangePwd::frmChangePwd(QWidget* parent)
    : PasswordWindow(QStringLiteral("frmChangePwd"), QStringLiteral("Change Password"), parent)
{
}

void frmChangePwd::load()
{
    const Context& c = ctx();
    // The super user's name is fixed, so no user record is looked up.
    if (c.gUserId == -1) {
        txtUsrName->setText(QStringLiteral("su"));
        return;
    }
    try {
        // When no user has this id, the name field is left as it was.
        if (const auto user = users::findUser(users::need(c.gCnSec), c.gUserId))
            txtUsrName->setText(user->name);
    } catch (...) {
        showError(QStringLiteral("Validation error"));
    }
}

bool frmChangePwd::save()
{
    const Context& c = ctx();
    const bool superUser = c.gUserId == -1;
    try {
        const std::optional<QString> stored = superUser ? std::optional(users::storedSuperPass(users::need(c.gCnSys)))
                                                        : users::storedUserPass(users::need(c.gCnSec), c.gUserId);
        // A user without a stored password gets the same answer as a wrong entry. The old password
        // is passed on as typed, without trimming.
        if (!stored || !users::oldPasswordMatches(*stored, txtOldPass->text())) {
            const QString text = QStringLiteral("Old password is incorrect.\r\nPasswords are case sensitive.");
            if (superUser)
                ui::MsgBox(text, ui::vbOKOnly);
            else
                ui::MsgBox(text, ui::vbCritical, kTitle);
            focusOldPass();
            return false;
        }
    } catch (...) {
        showError(QStringLiteral("Validation error"));
        return false;
    }
    // Outer blanks do not count: "abc " and " abc" agree, and "abc" is stored.
    if (txtNewPass->text().trimmed() != txtConPass->text().trimmed()) {
        ui::MsgBox(QStringLiteral("New Password and Confirm New Password are not same."), ui::vbCritical, kTitle);
        focusNewPass();
        return false;
    }
    // The text both fields agree on: they were compared without their blanks,
    // and the super user's login drops them too.
    const QString password = txtNewPass->text().trimmed();
    try {
        if (superUser)
            users::setSuperPass(users::need(c.gCnSys), password);
        else
            users::setUserPass(users::need(c.gCnSec), c.gUserId, password);
    } catch (...) {
        showError(QStringLiteral("Save Error"));
        return false;
    }
    ui::MsgBox(QStringLiteral("Your password has been changed."), ui::vbInformation, kTitle);
    // Reached only after the password was stored; each failure above returns with the window still
    // open.
    close();
    return true;
}

} // namespace vv::app
