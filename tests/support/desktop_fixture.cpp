/*
 * Drives the program on a real display as a clerk does, with keys sent to whatever holds the
 * keyboard. Set-up brings the main window to the state after a login, with a company open and no
 * other window up. The opening methods note the active window first, act, and then wait for a
 * different one. Modal windows run loops of their own, so work on them is queued or ticked by
 * timers while the call that opened them is still running.
 */
#include "support/desktop_fixture.h"

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/session.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/closing.h"
#include "platform/ui/keyboardreturn.h"
#include "platform/ui/messages.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace vv::test {

// The service in place is held for this object's life and moved back by the destructor, so the
// object's scope bounds the change.
RealMessages::RealMessages() : m_scripted(ui::setMessageService(nullptr)) {}

RealMessages::~RealMessages() { ui::setMessageService(std::move(m_scripted)); }

void DesktopTest::SetUp()
{
    ProgramTest::SetUp();
    // A skip leaves SetUp before the main window is started, yet TearDown still runs; hence its
    // check of mainWindow.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the virtual display of tests/support/desktop-run.sh";
    // The program's own rules, as its start sets them.
    ui::keyboardReturnsAfterModals();
    // The main window opens as on a first start: no size and place kept.
    QSettings().remove(QStringLiteral("MainWindow"));
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_NO_FATAL_FAILURE(addCompany(QStringLiteral("Desk Traders")));
    ASSERT_TRUE(app::openCompany(1, 1));
    // The company selection that start-up showed is done with.
    closeAllWindows();
    // The super user's login, as the login window leaves the program.
    ctx().gLoggedIn = true;
    ctx().gUserId = -1;
    mainWindow->EnableAllMenus();
    mainWindow->setPanelText(3, QStringLiteral("User: su"));
    mainWindow->showAtLastPlace();
    app::PreloadProductWindows();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get(), 5000));
    // The window manager has its say on the size before the first window opens.
    waitFor([this] { return mainWindow->isMaximized(); }, 2000);
    QTest::qWait(50);
}

void DesktopTest::TearDown()
{
    if (mainWindow)
        closeAllWindows();
    ProgramTest::TearDown();
}

// Works from the top down: popups, modal windows, windows in the MDI area, then the main window's
// other windows. The loops stop after five passes, so a window that refuses to close cannot hang
// the test.
void DesktopTest::closeAllWindows()
{
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    {
        const ui::UnloadingWindows unloading;
        for (int i = 0; i < 5; ++i) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
        mainWindow->mdiArea()->closeAllSubWindows();
        for (QWidget* w : mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->isVisible())
                w->close();
    }
    // Windows that delete themselves on closing do so by a posted event; it is delivered here so
    // that they are gone before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
}

// A modal window comes first, then another top-level window, then the widget inside the active MDI
// frame. Null means that only the main window, or nothing, is up.
QWidget* DesktopTest::activeWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    auto* main = qobject_cast<app::VUZIrudiv*>(ctx().gMdiForm);
    if (active && active != main)
        return active;
    if (main) {
        if (QMdiSubWindow* sub = main->mdiArea()->activeSubWindow(); sub && sub->isVisible())
            return sub->widget();
    }
    return nullptr;
}

QWidget* DesktopTest::focus()
{
    QWidget* f = QApplication::focusWidget();
    // A dropped list is a window of its own: the list box it drops from has the keyboard.
    if (f && f->window()->windowType() == Qt::Popup && f->window()->parentWidget())
        return f->window()->parentWidget();
    return f;
}

QString DesktopTest::focusName()
{
    const QWidget* f = focus();
    return f ? f->objectName() : QString();
}

bool DesktopTest::hasKeyboard(const QWidget* window)
{
    const QWidget* f = focus();
    if (!f || !window)
        return false;
    const QWidget* frame = window->parentWidget();
    // Within the MDI area, the keyboard on another part of the window's frame counts as the
    // window's too.
    return f == window || window->isAncestorOf(f) || (qobject_cast<const QMdiSubWindow*>(frame) && frame->isAncestorOf(f));
}

bool DesktopTest::waitFor(const std::function<bool()>& condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

void DesktopTest::endModals()
{
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        // Rejecting a dialog ends its exec() loop. Either branch hides the window, so the next
        // pass finds the one beneath it.
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->hide();
    }
}

// Runs the action when the event loop next gets control. Queue it before a call that blocks in a
// modal window, and it runs inside that window's loop.
void DesktopTest::later(std::function<void()> action)
{
    QTimer::singleShot(0, qApp, std::move(action));
}

// Calls tick about every 20 ms, also inside modal loops, until it returns true or the time is up.
// The result is true only when tick finished in time.
bool DesktopTest::watch(const std::function<bool()>& tick, int ms)
{
    bool done = false;
    bool timedOut = false;
    bool busy = false;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (done || busy)
            return;
        if (clock.elapsed() > ms) {
            // Time is up: the modal windows still up are closed, so that
            // the loops they run end and the test can go on.
            done = timedOut = true;
            endModals();
            return;
        }
        // A tick may itself wait and so let the timer fire again; the flag keeps a second tick
        // from starting inside the first.
        busy = true;
        done = tick();
        busy = false;
    });
    timer.start();
    // Waits past the time given: the ticks end it.
    (void)QTest::qWaitFor([&] { return done; }, ms + 5000);
    timer.stop();
    // Running out of time sets done as well, to end the wait, so done alone does not mean success.
    return done && !timedOut;
}

QWidget* DesktopTest::waitForOtherWindow(const QWidget* before, int ms)
{
    QWidget* now = nullptr;
    waitFor(
        [&] {
            now = activeWindow();
            return now && now != before && now->isVisible();
        },
        ms);
    // If the same window is still active when time runs out, the result is null.
    return now != before ? now : nullptr;
}

QWidget* DesktopTest::openByMenu(const QString& item)
{
    QAction* a = mainWindow->menuItem(item);
    EXPECT_TRUE(a) << item.toStdString();
    if (!a)
        return nullptr;
    // Noted before the trigger, as the new window may be up by the time it returns.
    QWidget* before = activeWindow();
    a->trigger();
    QWidget* w = waitForOtherWindow(before);
    // Its opening handlers run to their end.
    QTest::qWait(50);
    return w;
}

namespace {
// The items a menu's arrow keys stop on, in order.
QList<QAction*> stops(const QList<QAction*>& actions)
{
    QList<QAction*> out;
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && a->isEnabled())
            out << a;
    return out;
}
} // namespace

QWidget* DesktopTest::openByMenuKeys(const QString& item)
{
    QAction* target = mainWindow->menuItem(item);
    EXPECT_TRUE(target) << item.toStdString();
    if (!target)
        return nullptr;
    // The way from the menu bar down to the item.
    QList<QAction*> path{target};
    // Each menu is put in front of the last, so the path reads from the menu bar down: top menu,
    // submenu, item.
    for (auto* m = qobject_cast<QMenu*>(target->parent()); m; m = qobject_cast<QMenu*>(m->parent()))
        path.prepend(m->menuAction());
    QWidget* before = activeWindow();
    // F10 gives the menu bar the keyboard, on its first menu.
    key(Qt::Key_F10);
    const QList<QAction*> top = stops(mainWindow->menuBar()->actions());
    for (int i = 0; i < top.indexOf(path.front()); ++i)
        key(Qt::Key_Right);
    key(Qt::Key_Down);
    for (int level = 1; level < path.size(); ++level) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(menu) << item.toStdString() << " level " << level;
        if (!menu)
            return nullptr;
        // The index is the number of Down presses. With A, a separator, B, a disabled C and D, the
        // stops are A, B and D, so D takes two.
        const int index = stops(menu->actions()).indexOf(path[level]);
        EXPECT_GE(index, 0) << item.toStdString();
        // The menu opens on its first item.
        for (int i = 0; i < index; ++i)
            key(Qt::Key_Down);
        // Right opens a submenu, which is then the active popup for the next level; Return chooses
        // the item at the end of the path.
        key(level + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
    }
    QWidget* w = waitForOtherWindow(before);
    QTest::qWait(50);
    return w;
}

void DesktopTest::key(Qt::Key k, Qt::KeyboardModifiers m, int ms)
{
    // As the keyboard goes: to a dropped list or menu while one is up.
    QWidget* to = QApplication::activePopupWidget();
    if (to && to->focusWidget())
        to = to->focusWidget();
    if (!to)
        to = QApplication::focusWidget();
    if (!to)
        to = QApplication::activeWindow();
    EXPECT_TRUE(to) << "no window has the keyboard";
    if (to)
        QTest::keyClick(to, k, m);
    QTest::qWait(ms);
}

// A sequence of several chords is pressed one after another, with the wait after each.
void DesktopTest::key(const QKeySequence& seq, int ms)
{
    for (int i = 0; i < seq.count(); ++i)
        key(seq[i].key(), seq[i].keyboardModifiers(), ms);
}

void DesktopTest::type(const QString& text, int ms)
{
    for (const QChar ch : text) {
        // The target is looked up afresh for each character, since a key can move the keyboard, as
        // when the first one opens an editor.
        QWidget* to = QApplication::activePopupWidget();
        if (to && to->focusWidget())
            to = to->focusWidget();
        if (!to)
            to = QApplication::focusWidget();
        EXPECT_TRUE(to) << "no control has the keyboard";
        if (!to)
            return;
        QTest::keyClicks(to, QString(ch));
        // Pauses at most 5 ms between characters and the full time once at the end: three letters
        // at 20 ms wait 15 + 20 ms.
        QTest::qWait(ms > 5 ? 5 : ms);
    }
    QTest::qWait(ms);
}

QRect DesktopTest::workspace() const
{
    const QMdiArea* area = mainWindow->mdiArea();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

// Gives the rectangle in screen coordinates, like workspace(), so the two can be compared. An MDI
// window is measured with its frame, as is a top-level window; a null window gives an empty
// rectangle.
QRect DesktopTest::onScreen(const QWidget* window)
{
    if (!window)
        return {};
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget()))
        return QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    if (window->isWindow())
        return window->frameGeometry();
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

QString DesktopTest::shot(const QString& name)
{
    // Pictures are taken only when this variable names a folder; otherwise the call returns at
    // once with an empty path.
    const QString folder = qEnvironmentVariable("VEVARE_SHOTS");
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    QTest::qWait(100);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // Window 0 stands for the whole screen, so popups and window frames are in the picture.
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    return path;
}

std::vector<std::string> registeredWindowNames()
{
    QStringList names = app::WindowRegistry::instance().names();
    // Sorted without regard to case, so the order does not depend on how the registry holds the
    // names.
    names.sort(Qt::CaseInsensitive);
    std::vector<std::string> out;
    for (const QString& n : names)
        out.push_back(n.toStdString());
    return out;
}

} // namespace vv::test
