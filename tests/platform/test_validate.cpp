#include "platform/ui/keyboard.h"
#include "platform/ui/validate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vv::ui;

namespace {

// An entry window: two checked boxes, a plain box, "&Save" and a "&Cancel"
// that does not validate. Each check counts its runs and passes or fails as
// the test says.
class ValidateWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{txtA, txtB, txtC, cmdSave, cmdCancel})
            layout->addWidget(w);
        cmdCancel->setText(QStringLiteral("&Cancel"));
        setCausesValidation(cmdCancel, false);
        onValidate(txtA, [this] {
            ++checksA;
            return passA;
        });
        onValidate(txtB, [this] {
            ++checksB;
            return passB;
        });
        QObject::connect(cmdCancel, &QPushButton::clicked, [this] { ++cancelled; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void tab(QWidget* from)
    {
        QTest::keyClick(from, Qt::Key_Tab);
        settle();
    }
    QWidget* focused() const { return window.focusWidget(); }

    QWidget window;
    QLineEdit* txtA = new QLineEdit(&window);
    QLineEdit* txtB = new QLineEdit(&window);
    QLineEdit* txtC = new QLineEdit(&window);
    QPushButton* cmdSave = new QPushButton(QStringLiteral("&Save"), &window);
    QPushButton* cmdCancel = new QPushButton(&window);
    bool passA = true;
    bool passB = true;
    int checksA = 0;
    int checksB = 0;
    int cancelled = 0;
};

TEST_F(ValidateWindow, TabRunsTheCheckAndAFailureKeepsTheFocus)
{
    txtA->setFocus();
    settle();
    passA = false;
    tab(txtA);
    EXPECT_EQ(checksA, 1);
    EXPECT_EQ(focused(), txtA);
    EXPECT_EQ(checksB, 0) << "the box passed on the way back is not checked";

    passA = true;
    tab(txtA);
    EXPECT_EQ(checksA, 2);
    EXPECT_EQ(focused(), txtB);
}

// Checks that take the focus back themselves, as a number box's does: two
// boxes both holding what they refuse. Leaving the first checks it alone,
// once; the focus taken back out of the second runs no check of its own.
TEST_F(ValidateWindow, ACheckTakingTheFocusBackRunsNoOtherCheck)
{
    onValidate(txtA, [this] {
        ++checksA;
        txtA->setFocus(Qt::OtherFocusReason);
        return false;
    });
    onValidate(txtB, [this] {
        ++checksB;
        txtB->setFocus(Qt::OtherFocusReason);
        return false;
    });
    txtA->setFocus();
    settle();
    tab(txtA);
    EXPECT_EQ(checksA, 1);
    EXPECT_EQ(checksB, 0);
    EXPECT_EQ(focused(), txtA);
}

TEST_F(ValidateWindow, EnterAsTabIsALeavingLikeTab)
{
    setEnterAsTab(&window);
    txtB->setFocus();
    settle();
    checksA = 0;
    passB = false;
    passA = false; // a check elsewhere does not come into it
    QTest::keyClick(txtB, Qt::Key_Return);
    settle();
    EXPECT_EQ(checksB, 1);
    EXPECT_EQ(focused(), txtB);

    passB = true;
    QTest::keyClick(txtB, Qt::Key_Return);
    settle();
    EXPECT_EQ(checksB, 2);
    EXPECT_EQ(focused(), txtC);
    EXPECT_EQ(checksA, 0);
}

TEST_F(ValidateWindow, ClickOnCancelSkipsTheCheckWhichWaitsForTheNextControl)
{
    txtA->setFocus();
    settle();
    passA = false;
    QTest::mouseClick(cmdCancel, Qt::LeftButton);
    settle();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(checksA, 0);
    EXPECT_EQ(focused(), cmdCancel);

    // Leaving Cancel for a control that validates runs the check that waited.
    QTest::mouseClick(cmdSave, Qt::LeftButton);
    settle();
    EXPECT_EQ(checksA, 1);
    EXPECT_EQ(focused(), txtA);

    // Back to the box itself from Cancel: nothing to check.
    QTest::mouseClick(cmdCancel, Qt::LeftButton);
    settle();
    txtA->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(checksA, 1);
}

TEST_F(ValidateWindow, ClickOnAControlThatValidatesRunsTheCheck)
{
    txtA->setFocus();
    settle();
    passA = false;
    QTest::mouseClick(cmdSave, Qt::LeftButton);
    settle();
    EXPECT_EQ(checksA, 1);
    EXPECT_EQ(focused(), txtA);
}

TEST_F(ValidateWindow, ACommandByShortcutChecksTheFocusedControl)
{
    txtA->setFocus();
    settle();
    passA = false;
    EXPECT_FALSE(validateActive(&window));
    EXPECT_EQ(checksA, 1);
    settle();
    EXPECT_EQ(focused(), txtA);
    passA = true;
    EXPECT_TRUE(validateActive(&window));

    txtC->setFocus();
    settle();
    EXPECT_TRUE(validateActive(&window)) << "a control without a check";
    EXPECT_EQ(checksA, 3) << "leaving txtA for txtC checked it";
}

TEST_F(ValidateWindow, AnotherWindowTakingTheFocusIsNoLeaving)
{
    txtA->setFocus();
    settle();
    passA = false;
    QWidget other;
    other.show();
    other.activateWindow();
    (void)QTest::qWaitForWindowActive(&other);
    settle();
    EXPECT_EQ(checksA, 0);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    settle();
    EXPECT_EQ(focused(), txtA);
    EXPECT_EQ(checksA, 0);
}

} // namespace

namespace {

// A clearing command moving the focus itself, or disabling the focused box,
// runs no check; the checks work again once it is done.
TEST_F(ValidateWindow, QuietChecksRunNothingWhileTheWindowIsCleared)
{
    passA = false;
    txtA->setFocus();
    settle();
    {
        const QuietChecks quiet(&window);
        txtB->setFocus();
        settle();
        txtA->setEnabled(false);  // the focus is elsewhere already; nothing waits
        txtA->setEnabled(true);
        txtA->setFocus();
        settle();
        txtA->setEnabled(false);  // disabling the focused box moves the focus on
        settle();
    }
    EXPECT_EQ(checksA, 0);
    EXPECT_EQ(checksB, 0);
    txtA->setEnabled(true);
    txtA->setFocus();
    settle();
    tab(txtA);
    EXPECT_EQ(checksA, 1);
}

} // namespace
