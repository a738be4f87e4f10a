/*
 * Replaces the stored edit/delete password once the old one has been proved. save() is a chain of
 * checks that each end in a message and false, with the window left open; the write comes last,
 * and after it the window closes itself. The fields, the buttons and the check for a logged-in
 * user come from PasswordWindow, whose Save button reaches save() through the virtual call.
 */
#include "app/users/frmChnPwdEdt.h"

#include "app/users/usersservice.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "platform/ui/messages.h"

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmChnPwdEdt"), [](QWidget* parent) { return new frmChnPwdEdt(parent); });

const QString kTitle = QStringLiteral("Change Password");
} // namespace

frmChnPwdEdt::frmChnPwdEdt(QWidget* parent)
    : PasswordWindow(QStringLiteral("frmChnPwdEdt"), QStringLiteral("Change Edit/Del Password"), parent)
{
}

bool frmChnPwdEdt::save()
{
    const Context& c = ctx();
    const std::optional<QString> stored = ReadEditPass();
    if (!stored)  // the library has said why; nothing is changed
        return false;
    // Three cases: with no password set the old password field is not looked at and the user id
    // decides (-1 passes, any other id is refused); with one set, the typed old password must
    // match, for the super user too.
    if (EditPassNotSet(*stored)) {
        // With no password there is nothing to prove: only the super user may set the first one.
        if (c.gUserId != -1) {
            ui::MsgBox(QStringLiteral("The password for Edit / Delete has not been set yet.\r\nOnly the super user can set it."),
                       ui::vbExclamation, kTitle);
            return false;
        }
    } else if (!EditPassMatches(*stored, txtOldPass->text())) {
        ui::MsgBox(QStringLiteral("Old password is incorrect.\r\nPasswords are case sensitive."), ui::vbOKOnly);
        focusOldPass();
        return false;
    }
    // Both sides are trimmed, so "abc " and "abc" count as the same, and the trimmed text is what
    // gets stored below.
    if (txtNewPass->text().trimmed() != txtConPass->text().trimmed()) {
        ui::MsgBox(QStringLiteral("New Password and Confirm New Password are not same."), ui::vbCritical, kTitle);
        focusNewPass();
        return false;
    }
    // An empty password would let everybody through the guard.
    if (txtNewPass->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the new password."), ui::vbExclamation, kTitle);
        focusNewPass();
        return false;
    }
    try {
        // need() throws when the system connection is not open, so that case ends in the same
        // "Save Error" box as a failed write.
        users::setEditPass(users::need(c.gCnSys), txtNewPass->text().trimmed());
    } catch (...) {
        showError(QStringLiteral("Save Error"));
        return false;
    }
    ui::MsgBox(QStringLiteral("Edit/Delete Passward has been changed successfully."), ui::vbOKOnly);
    close();
    return true;
}

} // namespace vv::app
