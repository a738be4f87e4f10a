/*
 * Edits one row of the user table, or creates one when the user id is 0. The id has to be set
 * before the first show, because showEvent() loads the fields once and does not look again. The
 * name is checked on leaving its field and again in save(), which checks the code and short name
 * as well before handing all values to users::saveUser(). An accepted close emits closed(), which
 * lets the opener refresh its list.
 */
#include "app/users/frmUserEntry.h"

#include "app/users/usersservice.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

#include <utility>

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmUserEntry"), [](QWidget* parent) { return new frmUserEntry(parent); });

const QString kValidation = QStringLiteral("Validation Message");

QLineEdit* field(QWidget* parent, const char* name, bool password = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(50);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// Shows the message first and moves the focus afterwards, so the caret ends up in the field to be
// corrected. With clear set the rejected text is removed; without it the text stays for
// correction.
void refuse(QLineEdit* e, const QString& text, const QString& title, bool clear)
{
    ui::MsgBox(text, ui::vbInformation, title);
    if (clear)
        e->clear();
    e->setFocus();
}

void showError(const QString& title)
{
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(e.description + u' ' + QString::number(e.number), ui::vbOKOnly, title);
}
} // namespace

frmUserEntry::frmUserEntry(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUserEntry"));
    setWindowTitle(QStringLiteral("Add/Edit User Entry"));
    txtName = field(this, "txtName");
    txtSName = field(this, "txtSName");
    txtCode = field(this, "txtCode");
    txtPass = field(this, "txtPass", true);
    txtConfirmPass = field(this, "txtConfirmPass", true);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Name :", txtName},
                                                       {"Short Name :", txtSName},
                                                       {"User Code :", txtCode},
                                                       {"Passward:", txtPass},
                                                       {"Confirm Passward", txtConfirmPass}};
    int r = 0;
    // Each edit spans two columns, so that Save and Cancel can stand side by side beneath it in
    // columns 1 and 2.
    for (const auto& [caption, edit] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1, 1, 2);
        ++r;
    }
    grid->addWidget(cmdSave, r, 1);
    grid->addWidget(cmdCancel, r, 2);

    ui::setEnterAsTab(this);
    // The name is used in lists and messages as it stands: no apostrophe, also when pasted.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(u'\''))
            return;
        // setText() moves the caret to the end, so its place is worked out first: the old position
        // less the apostrophes before it. Typing the apostrophe in "O'Brien" leaves the caret at
        // 2; one is removed to its left, so it goes back to 1. textEdited is not emitted by
        // setText(), so the handler does not call itself.
        const int caret = txtName->cursorPosition() - text.left(txtName->cursorPosition()).count(u'\'');
        txtName->setText(QString(text).remove(u'\''));
        txtName->setCursorPosition(caret);
    });
    ui::onFocus(txtName, [this] { SelAllTxt(txtName); }, [this] { nameLeft(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    // A Cancel whose press found the name taken leaves the window open, the
    // focus kept on the name.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Reading the flag also resets it, so one refusal holds back one click and the next Cancel
        // can close the window.
        if (std::exchange(m_nameRefused, false))
            return;
        close();
    });
}

void frmUserEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before load(), so a window that is hidden and shown again keeps what the user has typed.
    m_loaded = true;
    load();
}

void frmUserEntry::closeEvent(QCloseEvent* event)
{
    // The base class runs first because it settles whether the event is accepted; a close that is
    // turned down must not be announced.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void frmUserEntry::load()
{
    if (m_userId > 0) {
        try {
            // The password fields are left empty on purpose of save(), which takes empty fields
            // for an existing user as "keep the password". An id without a row leaves the other
            // fields empty too.
            if (const auto user = users::findUser(users::need(ctx().gCnSec), m_userId)) {
                txtCode->setText(user->code);
                txtName->setText(user->name);
                txtSName->setText(user->shortName);
            }
        } catch (...) {
            showStepError(QStringLiteral("Loading"), currentErrInfo());
        }
    }
    txtName->setFocus();
    SelAllTxt(txtName);
}

void frmUserEntry::nameLeft()
{
    // Save checks the name itself; Cancel does not leave a taken name behind
    // without a word.
    m_nameRefused = false;
    // During the focus change this is already the widget that receives the focus. Going to Save is
    // skipped, or the same message would come up twice; a window that is no longer visible has
    // nothing left to correct.
    const QWidget* next = QApplication::focusWidget();
    if (next == cmdSave || !isVisible())
        return;
    try {
        // The user's own id is excluded, so an unchanged name is not reported as taken. The
        // refusal clears the field, and since a blank value never counts as taken, leaving it
        // again raises no second message.
        if (users::isTaken(users::need(ctx().gCnSec), users::UserField::Name, txtName->text(), m_userId)) {
            m_nameRefused = true;
            refuse(txtName, QStringLiteral("User Name already exist"), kValidation, true);
        }
    } catch (...) {
        showError(QStringLiteral("Validation error"));
    }
}

// Works in two guarded stages, checks and then the write, so that an error is titled "Validation
// error" or "Save Error" according to where it arose. The first failed check ends the call with
// the focus on its field. Only the name is required: isTaken() returns false for a blank code or
// short name, so those pass.
bool frmUserEntry::save()
{
    Context& c = ctx();
    try {
        db::Connection& sec = users::need(c.gCnSec);
        if (txtName->text().trimmed().isEmpty()) {
            refuse(txtName, QStringLiteral("Enter User Name."), kValidation, false);
            return false;
        }
        if (users::isTaken(sec, users::UserField::Name, txtName->text(), m_userId)) {
            refuse(txtName, QStringLiteral("User Name already exist"), kValidation, true);
            return false;
        }
        if (users::isTaken(sec, users::UserField::Code, txtCode->text(), m_userId)) {
            refuse(txtCode, QStringLiteral("User Code already exist"), kValidation, true);
            return false;
        }
        if (users::isTaken(sec, users::UserField::ShortName, txtSName->text(), m_userId)) {
            refuse(txtSName, QStringLiteral("User Short Name already exist"), kValidation, true);
            return false;
        }
    } catch (...) {
        showError(QStringLiteral("Validation error"));
        return false;
    }
    // Compared exactly as typed, without trimming: "abc " and "abc" do not match here.
    if (txtPass->text() != txtConfirmPass->text()) {
        refuse(txtPass, QStringLiteral("The Passward does not match the Confirm Passward, please reenter."),
               QStringLiteral("Validation message"), false);
        return false;
    }

    users::UserInput input;
    input.userId = m_userId;
    input.name = txtName->text();
    input.shortName = txtSName->text();
    input.code = txtCode->text();
    // An existing user saved with both password fields empty keeps its password.
    if (m_userId == 0 || !txtPass->text().isEmpty())
        input.password = txtPass->text();
    try {
        // The returned id is kept, so after a new user is stored this window stands for that row,
        // and another save() would update it instead of inserting a second one. If saveUser()
        // throws, the id stays as it was and a retry of a new user is still an insert.
        m_userId = users::saveUser(users::need(c.gCnSec), input, c.gNewId);
    } catch (...) {
        showError(QStringLiteral("Save Error"));
        return false;
    }
    // Said once the row is committed, so no write lock is held while the message waits.
    ui::MsgBox(QStringLiteral("User Entry Saved."), ui::vbInformation);
    close();
    return true;
}

} // namespace vv::app
