// Test programs run the widgets off screen, with the scripted message service;
// the desktop tests run on the virtual display that tests/support/desktop-run.sh
// starts with its window manager.

#include "app/guardedapp.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace vv::test {
void installScriptedMessagesListener();
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("VEVARE_TEST_DESKTOP"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object: what escapes a handler is told
    // in the library's box (a message no test expects) and the run goes on.
    vv::app::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    QApplication::setApplicationName(QStringLiteral("VevareTest"));
    ::testing::InitGoogleTest(&argc, argv);
    vv::test::installScriptedMessagesListener();
    return RUN_ALL_TESTS();
}
