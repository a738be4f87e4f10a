// An entry window's lists follow the masters: a godown or a cost centre
// saved by keys in its master, opened by its menu, while the purchase window
// is open, is offered at once in the purchase window's list.

#include "entries/common/itemdocwindow.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

using MasterListsTest = DesktopTest;

TEST_F(MasterListsTest, AMasterSavedByKeysIsOfferedInTheOpenPurchaseWindow)
{
    struct Case {
        const char* menu;
        const char* window;
        const char* emptyList;  // what the master's list says of an empty master
        const char* saved;
        const char* purchaseList;
    } cases[] = {
        {"mnuGdnMst1", "FrmGdnMst", "There is no record in the Godown master", "Godown Entry Saved.", "CboGdn"},
        {"mnuCostMst1", "FrmCostMst", "There is no record in the Cost master", "Cost Entry Saved.", "CboCost"},
    };
    // What the purchase window says of a company without godowns or cost
    // centres is not under test here.
    scripted().setLenient(true);
    QWidget* purchase = openByMenu(QStringLiteral("mnuPurch1"));
    ASSERT_TRUE(purchase);
    ASSERT_TRUE(qobject_cast<entries::ItemDocWindow*>(purchase));
    scripted().setLenient(false);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        auto* list = purchase->findChild<QComboBox*>(QString::fromLatin1(c.purchaseList));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), 0);

        scripted().expect(QString::fromLatin1(c.emptyList));
        QWidget* master = openByMenuKeys(QString::fromLatin1(c.menu));
        ASSERT_TRUE(master);
        ASSERT_EQ(master->objectName(), c.window);
        // New, the code, Enter, the name, Save.
        key(Qt::Key_N, Qt::KeyboardModifiers(Qt::AltModifier));
        ASSERT_TRUE(waitFor([] { return focusName() == QLatin1String("TxtCode"); })) << focusName().toStdString();
        type(QStringLiteral("W1"));
        key(Qt::Key_Return);
        type(QStringLiteral("WEST STORE"));
        scripted().expect(QString::fromLatin1(c.saved));
        key(Qt::Key_S, Qt::KeyboardModifiers(Qt::AltModifier));
        ASSERT_TRUE(waitFor([] { return !scripted().pending(); })) << "not saved";

        // The purchase window, still open behind the master, offers it.
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(list->findText(QStringLiteral("WEST STORE")), 0);
        EXPECT_EQ(list->currentIndex(), -1);  // offered, not chosen for the clerk

        // The master closes by its Close; the keyboard is back in the purchase window.
        ASSERT_TRUE(waitFor([&] { return hasKeyboard(master); }));
        key(Qt::Key_C, Qt::KeyboardModifiers(Qt::AltModifier));
        EXPECT_TRUE(waitFor([&] { return hasKeyboard(purchase); })) << focusName().toStdString();
    }
}

} // namespace
} // namespace vv::test
