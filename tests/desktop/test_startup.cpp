// The program's first window on a clerk's desktop: the program started as a
// process of its own under the window manager (this test program run again
// as a child, through the program's own start-up), whose company selection
// must be the active window, with the keyboard in its first box, and answer
// the keys: Escape closes it as Cancel does.

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace vv::test {
namespace {

const char* const ChildFolderVariable = "VEVARE_TEST_STARTUP_FOLDER";

// The window the window manager holds active (its _NET_ACTIVE_WINDOW), 0 for none.
quint64 activeOnTheDesktop()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    if (!xprop.waitForFinished(3000))
        return 0;
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    const QRegularExpressionMatch m = id.match(QString::fromLatin1(xprop.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

QWidget* shownWindowNamed(const char* name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("nothing");
}

// Checks `step` every 20 ms from the program's own event loop until it
// answers true; `then` runs after it, or after `ms` with the step undone.
void everyTick(std::function<bool()> step, std::function<void(bool)> then, int ms)
{
    auto* timer = new QTimer(qApp);
    auto* left = new int(ms / 20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, left, step = std::move(step), then = std::move(then)] {
        const bool done = step();
        if (!done && --*left > 0)
            return;
        timer->stop();
        timer->deleteLater();
        delete left;
        then(done);
    });
    timer->start(20);
}

// The child: the program starts on the folder its parent made, as a clerk
// starts it; what it finds is reported as this test's result.
TEST(DISABLED_StartupChild, TheCompanySelectionHasTheKeyboard)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by Startup.TheFirstWindowHasTheKeyboardAndItsKeys";
    scripted().setLenient(false);
    QString seen;
    bool closedByEscape = false;
    QString afterEscape;
    everyTick(
        [&] {
            QWidget* selection = shownWindowNamed("frmSelAccPhrm");
            QWidget* f = QApplication::focusWidget();
            const quint64 desktop = activeOnTheDesktop();
            seen = QStringLiteral("selection %1, active %2, focus %3, desktop's active window %4 (the selection's %5)")
                       .arg(selection ? QStringLiteral("shown") : QStringLiteral("not shown"))
                       .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("none"))
                       .arg(focusName())
                       .arg(desktop, 0, 16)
                       .arg(selection ? quint64(selection->window()->winId()) : 0, 0, 16);
            return selection && selection->isActiveWindow() && f && f->objectName() == QLatin1String("TvwNewOld")
                   && selection->isAncestorOf(f) && desktop == quint64(selection->window()->winId());
        },
        [&](bool ready) {
            if (!ready) {
                QCoreApplication::exit(2);
                return;
            }
            // The clerk's Escape, to the box with the keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            everyTick([] { return !shownWindowNamed("frmSelAccPhrm"); },
                      [&](bool closed) {
                          closedByEscape = closed;
                          QWidget* active = QApplication::activeWindow();
                          afterEscape = active ? active->objectName() : QStringLiteral("none");
                          QCoreApplication::exit(0);
                      },
                      3000);
        },
        10000);
    const int code = app::runProgram({QCoreApplication::applicationFilePath(), QStringLiteral("--folder"), folder});
    EXPECT_EQ(code, 0) << "the start-up did not give the selection the keyboard: " << seen.toStdString();
    if (code != 0)
        return;
    EXPECT_TRUE(closedByEscape) << "Escape left the selection open";
    // Cancel's way: no message, the main window stays with the keyboard.
    EXPECT_EQ(scripted().shown().size(), 0u);
    EXPECT_EQ(afterEscape.toStdString(), "VUZIrudiv");
}

class Startup : public ProgramTest {};

TEST_F(Startup, TheFirstWindowHasTheKeyboardAndItsKeys)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the virtual display of tests/support/desktop-run.sh";
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_NO_FATAL_FAILURE(addCompany(QStringLiteral("Desk Traders")));
    // This program lets the folder go; the child starts on it as on a clerk's first day.
    mainWindow.reset();
    resetContext();
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildFolderVariable), folder->path());
    // No size and place kept from an earlier run.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DISABLED_StartupChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(5000));
    const bool ended = child.waitForFinished(60000);
    if (!ended)
        child.kill();
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(ended) << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
} // namespace vv::test
