/*
 * Builds the form shared by the password windows and leaves the actual change to the derived
 * class. The first show decides how it goes on: without a logged-in user it gives a message and
 * closes, otherwise load() fills the form and the old password gets the focus. Save calls the
 * derived save(), which uses the focus helpers and showError() to report what went wrong.
 */
#include "app/users/passwordwindow.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLabel>

namespace vv::app {

namespace {
QLineEdit* passwordField(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(20);
    return e;
}
} // namespace

PasswordWindow::PasswordWindow(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    txtUsrName = new QLineEdit(this);
    txtUsrName->setObjectName(QStringLiteral("txtUsrName"));
    txtUsrName->setReadOnly(true);
    txtUsrName->setMaxLength(25);
    txtOldPass = passwordField(this, "txtOldPass");
    txtNewPass = passwordField(this, "txtNewPass");
    txtConPass = passwordField(this, "txtConPass");
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* grid = new QGridLayout(this);
    const std::pair<const char*, QLineEdit*> rows[] = {{"&User Name :", txtUsrName},
                                                       {"Old Password :", txtOldPass},
                                                       {"New &Password :", txtNewPass},
                                                       {"&Confirm New Password ", txtConPass}};
    int r = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        // With a buddy set, the letter marked by & in a caption moves the focus to the field:
        // Alt+P goes to the new password.
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1, 1, 2);
        ++r;
    }
    grid->addWidget(cmdSave, r, 1);
    grid->addWidget(cmdClose, r, 2);
    setTabOrder(txtOldPass, txtNewPass);
    setTabOrder(txtNewPass, txtConPass);
    setTabOrder(txtConPass, cmdSave);
    setTabOrder(cmdSave, cmdClose);

    ui::setEnterAsTab(this);
    // The lambda calls save() at the time of the click, when the object is complete, so the
    // derived version runs even though it is connected in the base constructor.
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void PasswordWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before the login check, so neither the message nor load() is repeated when the window is
    // shown again.
    m_loaded = true;
    // Only 0 means nobody. The super user has id -1, so a test for "less than 1" would lock that
    // user out.
    if (ctx().gUserId == 0) {
        ui::MsgBox(QStringLiteral("No user has been log on currently."), ui::vbInformation,
                   QStringLiteral("Informative message"));
        // Not from inside the show itself.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    load();
    txtOldPass->setFocus();
}

void PasswordWindow::focusOldPass()
{
    txtOldPass->setFocus();
    txtOldPass->selectAll();
}

void PasswordWindow::focusNewPass()
{
    txtNewPass->setFocus();
    txtNewPass->setCursorPosition(txtNewPass->text().size());
}

void PasswordWindow::showError(const QString& title)
{
    // Reads the exception now being handled, which is why this may only be called from within a
    // catch block.
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(e.description + u' ' + QString::number(e.number), ui::vbOKOnly, title);
}

} // namespace vv::app
