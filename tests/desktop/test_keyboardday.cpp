// A clerk's day by the keyboard alone, on the desktop: no mouse event from
// the first window to the last. Each step keeps a picture of the screen
// when VEVARE_SHOTS names a folder.
//
// The day so far: the company chosen, the super user's login, the product
// master opened from the menus, a main group, a sub group under it and a
// product in that, a party.

#include "common/context.h"
#include "common/passwords.h"
#include "platform/db/connection.h"
#include "support/desktop_fixture.h"
#include "platform/ui/messages.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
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
    enum { Asking, Typed, Closing, Done } stage = Asking;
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
        case Closing:
        case Done: return hasKeyboard(products);
        }
        return true;
    });
    ASSERT_TRUE(saved) << "stage " << stage << " focus " << focusName().toStdString();
    auto* groups = products->findChild<QTreeWidget*>(QStringLiteral("TView1"));
    ASSERT_TRUE(groups);
    EXPECT_FALSE(groups->findItems(QStringLiteral("TABLETS"), Qt::MatchContains | Qt::MatchRecursive).isEmpty());
    shot(QStringLiteral("day-06-main-group-saved"));

    // A sub group under it: Down to the main group, Alt+S opens the group
    // window with the main group standing and the keyboard in the name, the
    // name typed, Alt+S saves it; the master shows it under its main group.
    ASSERT_EQ(focusName(), "TView1");
    for (int i = 0; i < 3 && !(groups->currentItem() && groups->currentItem()->text(0).contains("TABLETS")); ++i)
        key(Qt::Key_Down);
    ASSERT_TRUE(groups->currentItem() && groups->currentItem()->text(0).contains("TABLETS"));
    QString standingGroup;
    stage = Asking;
    later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
    const bool subSaved = watch([&] {
        QWidget* active = activeWindow();
        switch (stage) {
        case Asking:
            if (!active || active->objectName() != "frmAddPrdGrp" || focusName() != "TxtName")
                return false;
            if (auto* box = active->findChild<QComboBox*>(QStringLiteral("CboGroup")))
                standingGroup = box->currentText();
            type(QStringLiteral("STRIPS"));
            shot(QStringLiteral("day-07-sub-group"));
            stage = Typed;
            later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
            return false;
        case Typed:
            if (active && active->objectName() == "frmAddPrdGrp")
                return false;
            stage = Done;
            return false;
        case Closing:
        case Done: return hasKeyboard(products);
        }
        return true;
    });
    ASSERT_TRUE(subSaved) << "stage " << stage << " focus " << focusName().toStdString();
    EXPECT_EQ(standingGroup, "TABLETS");
    const auto subs = groups->findItems(QStringLiteral("STRIPS"), Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(subs.size(), 1);
    ASSERT_TRUE(subs.front()->parent());
    EXPECT_TRUE(subs.front()->parent()->text(0).contains("TABLETS"));
    shot(QStringLiteral("day-08-sub-group-saved"));

    // A product in it: Down to the sub group, Alt+A opens the product form
    // with the keyboard on the standing main group; Enter past both groups,
    // the product's name typed as its first part (new to the master: Yes, add
    // it), Alt+S saves; its unit conversion comes up with the keyboard and
    // Escape leaves it; the form stands clear for the next product and Escape
    // closes it; the master shows the product under its sub group.
    for (int i = 0; i < 3 && !(groups->currentItem() && groups->currentItem()->text(0).contains("STRIPS")); ++i)
        key(Qt::Key_Down);
    ASSERT_TRUE(groups->currentItem() && groups->currentItem()->text(0).contains("STRIPS"));
    QStringList path;
    QPointer<QWidget> form;
    stage = Asking;
    later([] { key(Qt::Key_A, Qt::AltModifier, 30); });
    const bool productSaved = watch([&] {
        QWidget* active = activeWindow();
        switch (stage) {
        case Asking:
            if (!active || active->objectName() != "FrmProductAddMaster" || !hasKeyboard(active))
                return false;
            path << focusName();
            key(Qt::Key_Return);
            path << focusName();
            key(Qt::Key_Return);
            path << focusName();
            type(QStringLiteral("PARACETAMOL"));
            vv::test::scripted().expect(QStringLiteral("not found in the master"), vv::ui::vbYes);
            key(Qt::Key_Return, Qt::NoModifier, 100);
            path << focusName();
            shot(QStringLiteral("day-09-product"));
            form = active;
            stage = Typed;
            later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
            return false;
        case Typed:
            // Saved: the unit conversion of the new product comes up.
            if (!active || active->objectName() != "FrmUnitCnv" || !hasKeyboard(active))
                return false;
            EXPECT_EQ(focusName(), "CboUnit1");
            shot(QStringLiteral("day-10-product-units"));
            stage = Closing;
            later([] { key(Qt::Key_Escape, Qt::NoModifier, 30); });
            return false;
        case Closing:
            // Back in the form, clear for the next product: Escape closes it.
            if (!form || active != form || !hasKeyboard(form))
                return false;
            EXPECT_EQ(focusName(), "cmbPrd1");
            stage = Done;
            later([] { key(Qt::Key_Escape, Qt::NoModifier, 30); });
            return false;
        case Done: return (!form || !form->isVisible()) && hasKeyboard(products);
        }
        return true;
    });
    ASSERT_TRUE(productSaved) << "stage " << stage << " focus " << focusName().toStdString();
    EXPECT_EQ(path, (QStringList{"cboMGroup", "CboGroup", "cmbPrd1", "cmbPrd2"}));
    const auto made = groups->findItems(QStringLiteral("PARACETAMOL"), Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(made.size(), 1);
    ASSERT_TRUE(made.front()->parent());
    EXPECT_TRUE(made.front()->parent()->text(0).contains("STRIPS"));
    shot(QStringLiteral("day-11-product-saved"));
    // Escape closes it through its Close, which asks first.
    vv::test::scripted().expect(QStringLiteral("Are you sure to Quit?"), vv::ui::vbYes);
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));

    // A party: Account Master from the menus, Alt+N, the name typed, Enter
    // to its group, the group typed into its list, Enter through every box
    // to Save and Enter on it; the keyboard is back on New
    // and the party is in the masters.
    QWidget* accounts = openByMenuKeys(QStringLiteral("mnuActMst1"));
    ASSERT_TRUE(accounts);
    EXPECT_EQ(accounts->objectName(), "frmActMst");
    ASSERT_TRUE(waitFor([&] { return hasKeyboard(accounts); }));
    key(Qt::Key_N, Qt::AltModifier, 100);
    ASSERT_TRUE(waitFor([] { return focusName() == "txtActName"; })) << focusName().toStdString();
    type(QStringLiteral("RAMESH MEDICALS"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "cmbGrp");
    auto* under = accounts->findChild<QComboBox*>(QStringLiteral("cmbGrp"));
    type(QStringLiteral("Sundry Debtors"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "CboMType");
    EXPECT_EQ(under->currentText(), "Sundry Debtors");
    for (int i = 0; i < 40 && focusName() != "cmdSave" && hasKeyboard(accounts); ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "cmdSave");
    shot(QStringLiteral("day-12-party"));
    key(Qt::Key_Return, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return focusName() == "cmdNew"; })) << focusName().toStdString();
    const auto party = vv::ctx().gCnMst->query("SELECT count(*) FROM ActMst WHERE ActName = 'RAMESH MEDICALS'");
    EXPECT_EQ(party[0].toInt(), 1);
    shot(QStringLiteral("day-13-party-saved"));
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));
}

} // namespace
