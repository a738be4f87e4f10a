// The date boxes' keys in the windows a clerk types dates in, under a window
// manager: F4 and Alt+Down drop the calendar, Esc in it closes the calendar
// alone, Tab in it closes it and goes on to the next box.

#include "common/context.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vv::test {
namespace {

class DateKeysTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        // What the windows say of the company on opening is not looked at here.
        scripted().setLenient(true);
        db::Connection& mst = *ctx().gCnMst;
        mst.execute("INSERT INTO CostMst (CostId, NewId, CostName) VALUES (1, 1, 'Main Cost')");
        mst.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'Main Godown')");
    }

    // The calendar dropped from the picker, with the keyboard in it.
    static bool calendarOf(const ui::DatePicker* picker)
    {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* f = QApplication::focusWidget();
        return popup && popup == picker->calendarWidget()->window() && f && f->window() == popup;
    }

    // A new document by its prefix and number boxes: the prefix, Enter, Enter
    // on the number, its question answered Yes.
    static void newByNumber(QWidget* w, const char* prefixBox, const char* prefix, const char* question)
    {
        scripted().expect(QString::fromLatin1(question), ui::vbYes);
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(prefixBox));
        ASSERT_TRUE(box) << prefixBox;
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([&] { return box->hasFocus(); }));
        type(QString::fromLatin1(prefix));
        key(Qt::Key_Return, Qt::NoModifier, 100);
        key(Qt::Key_Return, Qt::NoModifier, 300);
        EXPECT_TRUE(waitFor([] { return !scripted().pending(); })) << question;
    }
};

TEST_F(DateKeysTest, F4AndAltDownDropTheCalendarInEveryDateBox)
{
    struct Case {
        const char* window;
        const char* menu;
        const char* picker;
        std::function<void(QWidget*)> reach;  // the clerk's way to the box, from the window as it opens
    } cases[] = {
        // The counter opens with the keyboard in its date.
        {"Counter Sales", "mnuSalCntr1", "DTPDate", [](QWidget*) {}},
        {"receipt voucher", "mnuRctVoc1", "dtpDate", [](QWidget* w) { newByNumber(w, "txtDocNo_0", "R", "Do you want to add new voucher?"); }},
        {"sales bill", "mnuSales1", "DTPDate", [](QWidget* w) { newByNumber(w, "TxtDocPrefix", "S", "Do you want to add new Sales bill?"); }},
        {"ledger's criteria", "mnuLedg2", "DTPFrDt", [](QWidget*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = openByMenu(QString::fromLatin1(c.menu));
        ASSERT_TRUE(w);
        QPointer<QWidget> window(w);
        ASSERT_NO_FATAL_FAILURE(c.reach(w));
        auto* picker = w->findChild<ui::DatePicker*>(QString::fromLatin1(c.picker));
        ASSERT_TRUE(picker);
        if (focus() != picker)
            picker->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([&] { return focus() == picker; })) << "focus " << focusName().toStdString();
        // A day of the company's year, which every window's date check keeps.
        const QDate held(2024, 6, 1);
        picker->setValue(held);

        key(Qt::Key_F4, Qt::NoModifier, 200);
        EXPECT_TRUE(waitFor([&] { return calendarOf(picker); })) << "F4; focus " << focusName().toStdString();
        key(Qt::Key_Escape, Qt::NoModifier, 200);
        EXPECT_TRUE(waitFor([&] { return !QApplication::activePopupWidget() && focus() == picker; }))
            << "Esc; focus " << focusName().toStdString();
        EXPECT_TRUE(window && window->isVisible()) << "Esc in the calendar closed the window";

        key(Qt::Key_Down, Qt::AltModifier, 200);
        EXPECT_TRUE(waitFor([&] { return calendarOf(picker); })) << "Alt+Down; focus " << focusName().toStdString();
        key(Qt::Key_Tab, Qt::NoModifier, 300);
        EXPECT_TRUE(waitFor([&] { return !QApplication::activePopupWidget() && focus() && focus() != picker; }))
            << "Tab; focus " << focusName().toStdString();
        EXPECT_TRUE(window && window->isVisible() && hasKeyboard(window));
        EXPECT_EQ(picker->value(), held);
        endModals();
        closeAllWindows();
    }
}

// A text that is no date is refused with the picker's message, in the
// clerk's own words, however the clerk leaves the box: Tab, Shift+Tab, Enter
// or a click elsewhere; the keyboard stays in the date and the date held
// stays.
TEST_F(DateKeysTest, ATextThatIsNoDateIsRefusedHoweverTheBoxIsLeft)
{
    struct Case {
        const char* window;
        const char* menu;
        const char* picker;
        std::function<void(QWidget*)> reach;
    } cases[] = {
        {"purchase", "mnuPurch1", "DTPDate", [](QWidget* w) { newByNumber(w, "TxtDocPrefix", "P", "Do you want to add new purchase voucher?"); }},
        {"sales bill", "mnuSales1", "DTPDate", [](QWidget* w) { newByNumber(w, "TxtDocPrefix", "S", "Do you want to add new Sales bill?"); }},
        {"receipt voucher", "mnuRctVoc1", "dtpDate", [](QWidget* w) { newByNumber(w, "txtDocNo_0", "R", "Do you want to add new voucher?"); }},
        {"ledger's criteria", "mnuLedg2", "DTPFrDt", [](QWidget*) {}},
    };
    struct Leave {
        const char* name;
        std::function<void(ui::DatePicker*)> leave;
    } leaves[] = {
        {"Tab", [](ui::DatePicker*) { key(Qt::Key_Tab, Qt::NoModifier, 200); }},
        {"Shift+Tab", [](ui::DatePicker*) { key(Qt::Key_Backtab, Qt::ShiftModifier, 200); }},
        {"Enter", [](ui::DatePicker*) { key(Qt::Key_Return, Qt::NoModifier, 200); }},
        {"a click", [](ui::DatePicker* p) {
             // The next box that takes the keyboard, clicked.
             QWidget* next = p->nextInFocusChain();
             while (next && (next == p || p->isAncestorOf(next) || !next->isVisible() || !next->isEnabled()
                             || !(next->focusPolicy() & Qt::ClickFocus) || qobject_cast<QPushButton*>(next)))
                 next = next->nextInFocusChain();
             ASSERT_TRUE(next);
             QTest::mouseClick(next, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
             QTest::qWait(200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = openByMenu(QString::fromLatin1(c.menu));
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(c.reach(w));
        auto* picker = w->findChild<ui::DatePicker*>(QString::fromLatin1(c.picker));
        ASSERT_TRUE(picker);
        const QDate held(2024, 6, 1);
        picker->setValue(held);
        for (const Leave& l : leaves) {
            for (const char* typed : {"1/1", "01.01.26", "2026/04/01"}) {
                SCOPED_TRACE(testing::Message() << l.name << " after " << typed);
                if (focus() != picker)
                    picker->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(waitFor([&] { return focus() == picker && !QApplication::activeModalWidget(); }))
                    << "focus " << focusName().toStdString();
                picker->findChild<QLineEdit*>()->selectAll();
                const size_t from = scripted().shown().size();
                type(QString::fromLatin1(typed));
                ASSERT_NO_FATAL_FAILURE(l.leave(picker));
                const QString said = QStringLiteral("\"%1\" is not a valid date.").arg(QString::fromLatin1(typed));
                EXPECT_TRUE(waitFor([&] {
                    for (size_t i = from; i < scripted().shown().size(); ++i)
                        if (scripted().shown()[i].text.startsWith(said))
                            return true;
                    return false;
                })) << "no refusal; said: "
                    << (scripted().shown().size() > from ? scripted().shown().back().text.toStdString() : "nothing");
                EXPECT_TRUE(waitFor([&] { return focus() == picker && !QApplication::activeModalWidget(); }))
                    << "the keyboard went to " << focusName().toStdString();
                EXPECT_EQ(picker->value(), held);
            }
        }
        endModals();
        closeAllWindows();
    }
}

} // namespace
} // namespace vv::test
