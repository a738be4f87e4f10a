#include "app/session.h"

#include "app/VUZIrudiv.h"
#include "app/logindelay.h"
#include "app/appwindows.h"
#include "app/rights.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/passwords.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "platform/ui/messages.h"
#include "services/backup/backup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace vv::app {

namespace {
const char* const kNotWork = "vvNotWorkWindow";
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

void markNotWorkWindow(QWidget* w)
{
    if (w)
        w->setProperty(kNotWork, true);
}

namespace {
const char* const kPreloaded[] = {"FrmPrdSelect", "FrmProductMaster"};

// The product windows an earlier login loaded hidden that the one now
// holding (or nobody) has no right to are unloaded, so that nothing can show them.
void unloadPreloadedWithoutRight(VUZIrudiv* main)
{
    for (const char* name : kPreloaded) {
        QWidget* w = WindowRegistry::instance().shared(QString::fromLatin1(name));
        if (!w || !w->isHidden() || (main && mayOpenWindow(*main, QString::fromLatin1(name))))
            continue;
        QWidget* sub = w->parentWidget();
        delete (sub && sub->inherits("QMdiSubWindow") ? sub : w);
    }
}
} // namespace

QStringList shownWorkWindows(VUZIrudiv* main)
{
    QStringList captions;
    if (!main)
        return captions;
    auto counts = [](QWidget* w) { return w && !w->isHidden() && !w->property(kNotWork).toBool(); };
    // Windows inside the main window, in the order they were opened ...
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        QWidget* w = sub->widget();
        if (sub->isVisibleTo(main) && counts(w))
            captions << w->windowTitle();
    }
    // ... then the windows that stand on their own over it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == main || !w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        if (w->isVisible() && counts(w))
            captions << w->windowTitle();
    }
    return captions;
}

void ChkOpenForms(VUZIrudiv* main)
{
    const QStringList captions = shownWorkWindows(main);
    ctx().gFormsOpen = !captions.isEmpty();
    if (captions.isEmpty())
        return;
    QString text;
    for (const QString& c : captions)
        text += c + QStringLiteral("\r");
    text += QStringLiteral("\r") + QStringLiteral("Vantrel Detector has detected that the Entry Window(s) or Report(s) listed ")
            + QStringLiteral("\r") + QStringLiteral("above is/are opened. Please close all these opened Window(s)/Report(s) then select ")
            + QStringLiteral("\r") + QStringLiteral("the year you want to work.");
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Some forms are opened."));
}

bool UserLogout(VUZIrudiv* main)
{
    Context& c = ctx();
    // Each step goes on after a failure of the one before; a failure numbered 387 is not worth a word.
    auto step = [](auto&& work) {
        try {
            work();
        } catch (...) {
            const ErrInfo e = currentErrInfo();
            if (e.number != 387)
                ui::MsgBox(QStringLiteral("(User Logout) ") + e.description + QStringLiteral(" ") + QString::number(e.number)
                               + QStringLiteral(" ") + e.source,
                           ui::vbExclamation, QStringLiteral("Informative message"));
        }
    };
    c.gFormsOpen = false;
    step([&] { ChkOpenForms(main); });
    if (c.gFormsOpen)
        return false;
    c.gLoggedIn = false;
    c.gUserId = 0;
    if (main) {
        step([&] { main->setEnabled(true); });
        step([&] { disableWorkingItems(*main); });
    }
    step([&] {
        if (!c.gAppPath.isEmpty())
            InitGlobals(c.gAppPath);
    });
    if (main)
        step([&] { main->setPanelText(3, QStringLiteral("User: Not log in.")); });
    step([&] { unloadPreloadedWithoutRight(main); });
    return true;
}

bool LogOut(VUZIrudiv* main)
{
    Context& c = ctx();
    if (c.gUserId == 0) {
        ui::MsgBox(QStringLiteral("Nobody is logged in"), ui::vbExclamation);
        return false;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to log out?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("Confirmation message.")) != ui::vbYes)
        return false;
    if (!UserLogout(main))
        return false;
    c.gNewId = 0;
    c.gYearId = 0;
    if (main) {
        main->setPanelText(1, QString());
        main->setPanelText(2, QString());
    }
    return true;
}

namespace {
void endLogin(VUZIrudiv* main)
{
    Context& c = ctx();
    c.gLoggedIn = false;
    c.gUserId = 0;
    if (main)
        main->DisableMenus();
    unloadPreloadedWithoutRight(main);
}

enum class SuCheck { Passed, Refused, Abandoned };

// A new super-user password, asked twice in masked boxes. An empty one is
// refused and asked again; a mismatch or Cancel ends the attempt with nothing
// stored (the mismatch says so itself).
std::optional<QString> askNewSuperPassword()
{
    const QString title = QStringLiteral("Super user password");
    for (;;) {
        const auto first = ui::InputBox(QStringLiteral("No password has been set for the super user yet.\r\nPlease type the new password for \"su\"."),
                                        title, QString(), true);
        if (!first)
            return std::nullopt;
        if (first->trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("The password can not be empty."), ui::vbExclamation, QStringLiteral("Login message"));
            continue;
        }
        const auto second = ui::InputBox(QStringLiteral("Please type the new password again."), title, QString(), true);
        if (!second)
            return std::nullopt;
        if (second->trimmed() != first->trimmed()) {
            ui::MsgBox(QStringLiteral("The two passwords are not the same. The password has not been set."),
                       ui::vbExclamation, QStringLiteral("Login message"));
            return std::nullopt;
        }
        return first->trimmed();
    }
}

// The super user's password. A fresh install holds none: the first login asks
// for a new one and stores its hash.
SuCheck checkSuperUser(const QString& typed)
{
    Context& c = ctx();
    const db::Recordset rs = c.gCnSys->query(QStringLiteral("select * from VXCompSettings"));
    const QString stored = rs.empty() ? QString() : rs[QStringLiteral("usPass")].toString().trimmed();
    if (stored.isEmpty()) {
        const std::optional<QString> password = askNewSuperPassword();
        if (!password)
            return SuCheck::Abandoned;
        const QString hash = hashPassword(*password);
        db::Transaction tx(*c.gCnSys);
        if (rs.empty())
            c.gCnSys->execute(QStringLiteral("INSERT INTO VXCompSettings (usPass) VALUES (?)"), {hash});
        else
            c.gCnSys->execute(QStringLiteral("UPDATE VXCompSettings SET usPass = ? WHERE rowid = (SELECT min(rowid) FROM VXCompSettings)"), {hash});
        tx.commit();
        return SuCheck::Passed;
    }
    if (!verifyPassword(stored, typed.trimmed()))
        return SuCheck::Refused;
    if (!isPasswordHash(stored)) {
        // Older data held the text itself: keep its hash from now on.
        db::Transaction tx(*c.gCnSys);
        c.gCnSys->execute(QStringLiteral("UPDATE VXCompSettings SET usPass = ? WHERE rowid = (SELECT min(rowid) FROM VXCompSettings)"),
                          {hashPassword(typed.trimmed())});
        tx.commit();
    }
    return SuCheck::Passed;
}

int checkUser(const QString& name, const QString& typed)
{
    Context& c = ctx();
    const db::Recordset rs = c.gCnSec->query(QStringLiteral("select * from UserMst where NewId = ?"), {c.gNewId});
    if (rs.empty()) {
        ui::MsgBox(QStringLiteral("Not even a single user been defined yet now.!"), ui::vbExclamation,
                   QStringLiteral("Login Message"));
        return 0;
    }
    for (size_t i = 0; i < rs.size(); ++i) {
        if (rs.field(i, QStringLiteral("UserName")).toString() != name)
            continue;
        const QString stored = rs.field(i, QStringLiteral("UserPass")).toString();
        if (!verifyPassword(stored, typed))
            continue;
        const int id = static_cast<int>(rs.field(i, QStringLiteral("UserId")).toInt());
        if (!isPasswordHash(stored)) {
            db::Transaction tx(*c.gCnSec);
            c.gCnSec->execute(QStringLiteral("UPDATE UserMst SET UserPass = ? WHERE UserId = ?"), {hashPassword(typed), id});
            tx.commit();
        }
        return id;
    }
    return 0;
}
} // namespace

namespace {
// Whose row of wrong tries an attempt counts in: the super user is one for
// every company, any other name is a user of the open company.
QString triesOf(const QString& userName)
{
    if (userName.trimmed() == QLatin1String("su"))
        return QStringLiteral("su");
    return QString::number(ctx().gNewId) + u'/' + userName;
}
} // namespace

void PreloadProductWindows()
{
    VUZIrudiv* main = mainWindow();
    for (const char* name : kPreloaded) {
        if (!WindowRegistry::instance().contains(QString::fromLatin1(name)))
            continue;
        // Loaded ahead for the user who may open it, never for another.
        if (!main || !mayOpenWindow(*main, QString::fromLatin1(name)))
            continue;
        if (QWidget* w = showInMainWindow(WindowRegistry::instance().sharedOrCreate(QString::fromLatin1(name), nullptr))) {
            markNotWorkWindow(w);
            if (w->parentWidget())
                w->parentWidget()->hide();
            w->hide();
        }
    }
}

LoginResult attemptLogin(VUZIrudiv* main, const QString& userName, const QString& password)
{
    Context& c = ctx();
    // The windows open under a login stay that login's: while any is shown no
    // other login begins (and the one that holds is not ended), as log-out.
    if (main && !shownWorkWindows(main).isEmpty()) {
        ChkOpenForms(main);
        return LoginResult::Failed;
    }
    c.gLoggedIn = false;
    const QString who = triesOf(userName);
    // A try inside the wait after wrong ones is not tested at all.
    if (const int left = loginDelay().secondsLeft(who); left > 0) {
        ui::MsgBox(waitText(left), ui::vbExclamation, QStringLiteral("Login message"));
        endLogin(main);
        return LoginResult::Failed;
    }
    LoginResult result = LoginResult::Failed;
    bool abandoned = false;  // the attempt ended with a message of its own, or was cancelled
    try {
        if (userName.trimmed() == QLatin1String("su")) {
            const SuCheck su = checkSuperUser(password);
            abandoned = su == SuCheck::Abandoned;
            if (su == SuCheck::Passed) {
                if (main) {
                    main->EnableAllMenus();
                    main->setEnabled(true);
                }
                c.gLoggedIn = true;
                c.gUserId = -1;
                result = LoginResult::SuperUser;
            }
        } else if (const int id = checkUser(userName, password); id > 0) {
            c.gUserId = id;
            if (main)
                main->ApplyUserRights(id);
            c.gLoggedIn = true;
            result = LoginResult::User;
        }
    } catch (...) {
        showStepError(QStringLiteral("Login"), currentErrInfo(), QStringLiteral("Informative message"));
    }
    if (result == LoginResult::Failed) {
        if (!abandoned) {
            const int wait = loginDelay().failed(who);
            ui::MsgBox(QStringLiteral("User name or Password is not correct..!")
                           + (wait > 0 ? QStringLiteral("\r") + waitText(wait) : QString()),
                       ui::vbExclamation, QStringLiteral("Login message"));
        }
        endLogin(main);
        return result;
    }
    loginDelay().succeeded(who);
    unloadPreloadedWithoutRight(main);
    ui::MsgBox(QStringLiteral("Welcome ") + userName, ui::vbInformation, QStringLiteral("Login success."));
    if (main)
        main->setPanelText(3, QStringLiteral("User: ") + userName);
    return result;
}

QString backupFolderName(const QDate& day)
{
    return QStringLiteral("AutoBack-") + QString::number(day.day()).rightJustified(2, u'0') + u'-'
           + QString::fromLatin1(kMonths[day.month() - 1]) + u'-' + QString::number(day.year());
}

QStringList takeBackup(const QString& folder, const QDate& day, const QStringList& leaveOut)
{
    const QString target = QDir(folder).filePath(backupFolderName(day));
    files::makeFolder(target);
    // Each file's committed data, copied under its read lock while other
    // workstations save, and checked before it replaces the day's older copy.
    const backup::CopyResult r = backup::copyEachDataFile(folder, target, leaveOut);
    if (!r.reason.isEmpty())
        return {r.reason};
    QStringList failed;
    for (const QString& name : r.failed)
        failed << (leaveOut.contains(name, Qt::CaseInsensitive) ? name + QStringLiteral(" (damaged)") : name);
    return failed;
}

void CloseConnections()
{
    Context& c = ctx();
    std::unique_ptr<db::Connection>* list[] = {&c.gCnYear, &c.gCnMst, &c.gCnWork, &c.gCnSec,
                                               &c.gCnSet, &c.gCnDatSet, &c.gCnStkLog, &c.gCnFrmt};
    for (auto* cn : list) {
        if (!*cn)
            continue;
        try {
            if ((*cn)->inTransaction())
                (*cn)->execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            const ErrInfo e = currentErrInfo();
            ui::MsgBox(QStringLiteral("(Closing) ") + e.description, ui::vbInformation, QStringLiteral("Inormation message"));
        }
        cn->reset();
    }
}

} // namespace vv::app
