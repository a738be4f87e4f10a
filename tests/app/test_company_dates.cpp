/*
 * Drives the new-company window through its two date boxes with real key events. The fixture
 * starts the program and makes its main window the MDI parent before the child is shown. Enter
 * must commit the typed date before focus moves, because the period check reads both boxes.
 */
#include "app/VUZIrudiv.h"
#include "app/frmCompInfo.h"
#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

class CompanyDates : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
        ctx().gMdiForm = mainWindow.get();
    }
};

// The period of a new company is typed: Enter takes each date and moves on,
// and the window's check on leaving "To" sees the date just typed.
TEST_F(CompanyDates, PeriodIsTypedWithEnterMovingOn)
{
    mainWindow->show();
    auto* w = new app::frmCompInfo;
    mainWindow->showChild(w);
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    auto* from = w->findChild<QDateEdit*>("dtpFinDate");
    auto* to = w->findChild<QDateEdit*>("DTPToDt");
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(from, "01042026");
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == to; }, 1000));
    EXPECT_EQ(from->date(), QDate(2026, 4, 1));
    EXPECT_EQ(from->text(), "01/Apr/2026");

    // Day comes first, so this is 1 April 2027. A year from 1 April 2026 ends on 31 March 2027, so
    // the period is one day too long. The date stays after the message.
    QTest::keyClicks(to, "1/4/2027");
    scripted().expect("The accounting period is more than one year.", ui::vbOK, "Validation message");
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scripted().pending(); }, 1000));
    EXPECT_EQ(to->date(), QDate(2027, 4, 1));
    scripted().verify();
    w->close();
}

} // namespace
