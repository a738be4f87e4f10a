// Test programs run the widgets off screen, with the scripted message service.

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace vv::test {
void installScriptedMessagesListener();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    QApplication::setApplicationName(QStringLiteral("VevareTest"));
    ::testing::InitGoogleTest(&argc, argv);
    vv::test::installScriptedMessagesListener();
    return RUN_ALL_TESTS();
}
