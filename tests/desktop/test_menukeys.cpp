// The main window's menus by the keyboard alone: F10, the arrow keys down to
// an item and Enter open its window, which has the keyboard.
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using MenuKeysTest = vv::test::DesktopTest;

TEST_F(MenuKeysTest, AnItemDeepInTheMenusOpensItsWindowWithTheKeyboardInIt)
{
    struct Case {
        const char* item;
        const char* window;
        const char* message;  // what the window says of an empty company
    } cases[] = {
        {"mnuGdnMst1", "FrmGdnMst", "There is no record in the Godown master"},  // the first menu
        {"mnuTL2", "rptTotBal", "You have not yet created any cost centre."},    // a submenu of the Reports menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        vv::test::scripted().expect(QString::fromLatin1(c.message));
        QWidget* w = openByMenuKeys(QString::fromLatin1(c.item));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), c.window);
        EXPECT_TRUE(waitFor([&] { return hasKeyboard(w); })) << focusName().toStdString();
        EXPECT_TRUE(workspace().contains(onScreen(w).topLeft()));
        closeAllWindows();
    }
}

} // namespace
