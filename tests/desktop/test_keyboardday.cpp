// A clerk's day by the keyboard alone, on the desktop: no mouse event from
// the first window to the last. Each step keeps a picture of the screen
// when VEVARE_SHOTS names a folder.
//
// The day so far: the company chosen, the super user's login, the product
// master opened from the menus.

#include "common/context.h"
#include "common/passwords.h"
#include "platform/db/connection.h"
#include "support/desktop_fixture.h"
#include "platform/ui/messages.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using KeyboardDayTest = vv::test::DesktopTest;

TEST_F(KeyboardDayTest, AClerksDayByKeys)
{
    // The super user's password, as an earlier day left it.
    vv::ctx().gCnSys->execute("DELETE FROM VXCompSettings");
    vv::ctx().gCnSys->execute("INSERT INTO VXCompSettings (usPass) VALUES (?)", {vv::hashPassword("day pass")});

    // The company: Main > Select Company, down to its year, Enter to OK, Enter.
    QWidget* selection = openByMenuKeys(QStringLiteral("mnuSelComp"));
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->objectName(), "frmSelAccPhrm");
    ASSERT_TRUE(waitFor([] { return focusName() == "TvwNewOld"; })) << focusName().toStdString();
    auto* tree = selection->findChild<QTreeWidget*>(QStringLiteral("TvwNewOld"));
    for (int i = 0; i < 3 && !(tree->currentItem() && tree->currentItem()->parent()); ++i)
        key(Qt::Key_Down);
    shot(QStringLiteral("day-01-company"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "cmdOk");
    key(Qt::Key_Return, Qt::NoModifier, 200);

    // The login: the user name stands as "su"; Enter, the password, Enter to OK, Enter.
    QWidget* login = nullptr;
    ASSERT_TRUE(waitFor([&] {
        login = activeWindow();
        return login && login->objectName() == "frmLoginVevare" && hasKeyboard(login);
    }));
    EXPECT_EQ(focusName(), "txtUserName");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtPassword");
    type(QStringLiteral("day pass"));
    shot(QStringLiteral("day-02-login"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "cmdOK");
    vv::test::scripted().expect(QStringLiteral("Welcome su"));
    key(Qt::Key_Return, Qt::NoModifier, 300);
    ASSERT_TRUE(waitFor([] { return vv::ctx().gLoggedIn && QApplication::activeWindow() && !activeWindow(); }))
        << "focus " << focusName().toStdString();
    EXPECT_EQ(vv::ctx().gUserId, -1);
    shot(QStringLiteral("day-03-logged-in"));

    // The product master from the menus, with the keyboard in its tree.
    QWidget* products = openByMenuKeys(QStringLiteral("mnuPrdmst1"));
    ASSERT_TRUE(products);
    EXPECT_EQ(products->objectName(), "FrmProductMaster");
    EXPECT_TRUE(waitFor([&] { return hasKeyboard(products); })) << focusName().toStdString();
    shot(QStringLiteral("day-04-product-master"));

    // A main group: Alt+M opens its window over the master (a window of its
    // own that waits for its answer), the name typed, Alt+S saves it.
    enum { Asking, Typed, Done } stage = Asking;
    later([] { key(Qt::Key_M, Qt::AltModifier, 30); });
    const bool saved = watch([&] {
        QWidget* active = activeWindow();
        switch (stage) {
        case Asking:
            if (!active || active->objectName() != "FrmMGroupAddMaster" || focusName() != "TxtName")
                return false;
            type(QStringLiteral("TABLETS"));
            shot(QStringLiteral("day-05-main-group"));
            stage = Typed;
            later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
            return false;
        case Typed:
            if (active && active->objectName() == "FrmMGroupAddMaster")
                return false;
            stage = Done;
            return false;
        case Done: return hasKeyboard(products);
        }
        return true;
    });
    ASSERT_TRUE(saved) << "stage " << stage << " focus " << focusName().toStdString();
    auto* groups = products->findChild<QTreeWidget*>(QStringLiteral("TView1"));
    ASSERT_TRUE(groups);
    EXPECT_FALSE(groups->findItems(QStringLiteral("TABLETS"), Qt::MatchContains | Qt::MatchRecursive).isEmpty());
    shot(QStringLiteral("day-06-main-group-saved"));
    // Escape closes it through its Close, which asks first.
    vv::test::scripted().expect(QStringLiteral("Are you sure to Quit?"), vv::ui::vbYes);
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));
}

} // namespace
