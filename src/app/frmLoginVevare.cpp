/*
 * Takes a user name and password and passes them to attemptLogin together with the main window. A
 * failed attempt leaves this window open. Any other result shows a wait message, preloads the
 * product windows, closes this window and brings the main one forward.
 */
#include "app/frmLoginVevare.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/session.h"
#include "app/windowregistry.h"

#include "platform/ui/keyboard.h"

#include <QEvent>
#include <QGridLayout>
#include <QTimer>

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmLoginVevare"), [](QWidget* parent) { return new frmLoginVevare(parent); });

// Selects the whole text when a line edit gains the focus, so typing replaces it. The selection
// waits for the event loop, because the mouse press that gave the focus is handled after FocusIn
// and would undo it. The edit is the timer's context object, so nothing runs once it is destroyed.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the edit handle the event as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(o))
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        return false;
    }
};
} // namespace

frmLoginVevare::frmLoginVevare(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLoginVevare"));
    setWindowTitle(QStringLiteral("Login Tarnvale - Vevare"));
    markNotWorkWindow(this);
    // Whole-number division gives 395 by 201.
    resize(5925 / 15, 3015 / 15);
    setPlacement(this, 3000, 2000);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    picMsg = new QLabel(this);
    picMsg->setObjectName(QStringLiteral("picMsg"));
    // Stays hidden until a login has succeeded; ok() then shows it with its text.
    picMsg->hide();
    auto* userLabel = new QLabel(QStringLiteral("&User Name:"), this);
    userLabel->setBuddy(txtUserName);
    auto* passLabel = new QLabel(QStringLiteral("&Password:"), this);
    passLabel->setBuddy(txtPassword);
    auto* grid = new QGridLayout(this);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(txtUserName, 0, 1, 1, 2);
    grid->addWidget(passLabel, 1, 0);
    grid->addWidget(txtPassword, 1, 1, 1, 2);
    grid->addWidget(picMsg, 2, 0, 1, 3);
    grid->addWidget(cmdOK, 3, 1);
    grid->addWidget(cmdCancel, 3, 2);
    // One filter serves both boxes, since it acts on the object it is called for; this window owns
    // it.
    auto* select = new SelectAllOnFocus(this);
    txtUserName->installEventFilter(select);
    txtPassword->installEventFilter(select);
    txtUserName->setText(QStringLiteral("su"));
    ui::setEnterAsTab(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

bool frmLoginVevare::ok()
{
    VUZIrudiv* main = mainWindow();
    // Only Failed stops here, with both boxes left as typed; every other result counts as logged
    // in.
    if (attemptLogin(main, txtUserName->text(), txtPassword->text()) == LoginResult::Failed)
        return false;
    picMsg->show();
    picMsg->setText(QStringLiteral(" Please wait working...."));
    // Runs before close, so this window stays up until the preloading is done.
    PreloadProductWindows();
    close();
    // Comes after the close, so the main window ends up in front; without one the login still
    // counts as done.
    if (main) {
        main->raise();
        main->activateWindow();
    }
    return true;
}

} // namespace vv::app
