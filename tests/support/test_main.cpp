// Test programs run the widgets off screen, with the scripted message service;
// the desktop tests run on the virtual display that tests/support/desktop-run.sh
// starts with its window manager.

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
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    QApplication::setApplicationName(QStringLiteral("VevareTest"));
    ::testing::InitGoogleTest(&argc, argv);
    vv::test::installScriptedMessagesListener();
    return RUN_ALL_TESTS();
}
