// Alt + letter and Shift+Tab where a clerk is typing: in a grid cell's editor,
// in a box, in a dropped list or calendar. The letter presses the window's
// own button; a letter the window does not carry opens the main menu's; a
// list that drops on entry lets Tab and Shift+Tab through.
#include "common/context.h"
#include "platform/db/connection.h"
#include "platform/ui/keyboard.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

namespace {

namespace db = vv::db;

class AltLetterTest : public vv::test::DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        // Opening windows says what it says of the company; each case looks
        // for the message its key brings.
        vv::test::scripted().setLenient(true);
        db::Connection& mst = *vv::ctx().gCnMst;
        mst.execute("INSERT INTO CostMst (CostId, NewId, CostName) VALUES (1, 1, 'Main Cost'), (2, 1, 'Shop Cost')");
        mst.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'Main Godown'), (2, 1, 'Back Godown')");
    }

    // Whether a message holding the text came since `from` of them.
    static bool said(const QString& text, size_t from)
    {
        const auto& shown = vv::test::scripted().shown();
        for (size_t i = from; i < shown.size(); ++i)
            if (shown[i].text.contains(text))
                return true;
        return false;
    }
    static QString saidSince(size_t from)
    {
        QStringList out;
        const auto& shown = vv::test::scripted().shown();
        for (size_t i = from; i < shown.size(); ++i)
            out << shown[i].text;
        return out.join(u'|');
    }
    static size_t saidSoFar() { return vv::test::scripted().shown().size(); }
    // Gives the keyboard to the window's box, as a click does, and waits for its list to drop.
    static void into(QWidget* window, const char* box, bool dropped)
    {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(box));
        ASSERT_TRUE(w) << box;
        w->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitFor([&] { return focus() == w && (!dropped || QApplication::activePopupWidget()); })) << box;
        key(Qt::Key_Down);
    }
};

TEST_F(AltLetterTest, TheLetterPressesTheWindowsButtonWhereverTheKeyboardIs)
{
    struct Case {
        const char* menu;
        const char* where;                          // what has the keyboard
        std::function<void(QWidget*)> reach;        // the clerk's way there
        Qt::Key letter;
        const char* message;                        // what the button says
    } cases[] = {
        // The counter's date with its calendar dropped (as a click on its arrow drops it).
        {"mnuSalCntr1", "dropped calendar",
         [](QWidget*) {
             ASSERT_EQ(focusName(), "DTPDate");
             vv::ui::dropDown(focus());
             ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget(); }));
         },
         Qt::Key_L, "exit"},
        // The counter's grid: Alt+S starts the day and a digit opens the cell's editor.
        {"mnuSalCntr1", "cell editor",
         [](QWidget*) {
             key(Qt::Key_S, Qt::AltModifier, 200);
             type(QStringLiteral("1"), 200);
             ASSERT_EQ(focusName(), "txtGrid");
         },
         Qt::Key_F, "Enter Customer No."},
        // The transfer's number prefix box, where a new transfer opens.
        {"mnuGdnTrn1", "prefix box", [](QWidget*) { ASSERT_EQ(focusName(), "TxtDocPrefix"); }, Qt::Key_L,
         "Are uou sure to exit?"},
        // Opening stock's cost centres, a list that drops on entry.
        {"mnuOpStk1", "dropped list",
         [](QWidget*) {
             ASSERT_TRUE(waitFor([] { return focusName() == "CboCost" && QApplication::activePopupWidget(); }));
             key(Qt::Key_Down);
         },
         Qt::Key_L, "Are you sure to Quit?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.where);
        QWidget* w = openByMenu(QString::fromLatin1(c.menu));
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(c.reach(w));
        // A box the letter must not type into.
        QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(focus());
        const QString typed = box ? box->text() : QString();
        QPointer<QWidget> watched(w);
        const size_t before = saidSoFar();
        key(c.letter, Qt::AltModifier, 300);
        EXPECT_TRUE(waitFor([&] { return said(QString::fromLatin1(c.message), before) || !watched || !watched->isVisible(); }))
            << "focus " << focusName().toStdString() << " said " << saidSince(before).toStdString();
        EXPECT_FALSE(QApplication::activePopupWidget()) << "the list stayed down";
        if (box)
            EXPECT_EQ(box->text().toStdString(), typed.toStdString());
        endModals();
        closeAllWindows();
    }
}

TEST_F(AltLetterTest, ALetterTheWindowDoesNotCarryOpensTheMainMenu)
{
    // Opening stock carries no M; the main menu "&Main" does.
    QWidget* w = openByMenu(QStringLiteral("mnuOpStk1"));
    ASSERT_TRUE(w);
    for (const char* box : {"CboCost", "TxtFrom"}) {
        SCOPED_TRACE(box);
        ASSERT_NO_FATAL_FAILURE(into(w, box, QByteArray(box) == "CboCost"));
        key(Qt::Key_M, Qt::AltModifier, 300);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "focus " << focusName().toStdString();
        EXPECT_EQ(menu->menuAction()->objectName(), "mnuMain0");
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        endModals();
    }
}

// Alt with a letter that neither the window nor the main menu carries does
// nothing: no box types the letter, a text box nor a list typed into.
TEST_F(AltLetterTest, ALetterNothingCarriesTypesNothing)
{
    QWidget* w = openByMenu(QStringLiteral("mnuOpStk1"));
    ASSERT_TRUE(w);
    for (const char* box : {"CboCost", "TxtFrom"}) {
        SCOPED_TRACE(box);
        auto* target = w->findChild<QWidget*>(QString::fromLatin1(box));
        ASSERT_TRUE(target);
        target->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitFor([&] { return focus() == target || (focus() && target->isAncestorOf(focus())); }));
        endModals();
        auto* combo = qobject_cast<QComboBox*>(target);
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(target);
        ASSERT_TRUE(edit) << "an editable box";
        edit->clear();
        type(QStringLiteral("12"));
        const QString typed = edit->text();
        const size_t before = saidSoFar();
        // Neither "Y" nor "Q" is underlined in the window or the main menu.
        for (Qt::Key letter : {Qt::Key_Y, Qt::Key_Q})
            key(letter, Qt::AltModifier, 100);
        EXPECT_EQ(edit->text().toStdString(), typed.toStdString());
        EXPECT_FALSE(QApplication::activePopupWidget() && qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        EXPECT_EQ(saidSince(before).toStdString(), "");
        endModals();
    }
}

TEST_F(AltLetterTest, TabAndShiftTabLeaveAListThatDropsOnEntry)
{
    QWidget* w = openByMenu(QStringLiteral("mnuOpStk1"));
    ASSERT_TRUE(w);
    // Cost centre and godown both drop on entry: Tab goes on to the godown,
    // Shift+Tab back to the cost centre, each time with its own list down.
    ASSERT_NO_FATAL_FAILURE(into(w, "CboCost", true));
    key(Qt::Key_Tab, Qt::NoModifier, 300);
    EXPECT_EQ(focusName(), "CboGdn");
    key(Qt::Key_Tab, Qt::ShiftModifier, 300);
    EXPECT_EQ(focusName(), "CboCost");
    auto* cost = w->findChild<QComboBox*>("CboCost");
    EXPECT_TRUE(waitFor([&] { return QApplication::activePopupWidget() && cost->view()->window() == QApplication::activePopupWidget(); }));
    endModals();
}

} // namespace
