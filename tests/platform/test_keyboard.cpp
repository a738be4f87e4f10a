#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/keyboardreturn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vv::ui;

namespace {

// A small entry window: text boxes (one tagged "NOENTER"), a combo box, a
// date picker, a hidden and a disabled box that Tab passes over, a button.
class KeyWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        txtA = add<QLineEdit>("txtA");
        txtNo = add<QLineEdit>("txtNo");
        setTag(txtNo, NoEnterTag);
        cbo = add<QComboBox>("cbo");
        cbo->addItems({"One", "Two"});
        dtp = add<DatePicker>("dtp");
        txtHidden = add<QLineEdit>("txtHidden");
        txtDisabled = add<QLineEdit>("txtDisabled");
        txtC = add<QLineEdit>("txtC");
        cmdOk = add<QPushButton>("cmdOk");
        for (QWidget* w : {static_cast<QWidget*>(txtA), static_cast<QWidget*>(txtNo), static_cast<QWidget*>(cbo),
                           static_cast<QWidget*>(dtp), static_cast<QWidget*>(txtHidden),
                           static_cast<QWidget*>(txtDisabled), static_cast<QWidget*>(txtC),
                           static_cast<QWidget*>(cmdOk)})
            layout->addWidget(w);
        txtDisabled->setEnabled(false);
        window.show();
        txtHidden->hide();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <class W> W* add(const char* name)
    {
        auto* w = new W(&window);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    // Presses a key on the control that has the focus, then lets the queued
    // key strokes run.
    void press(QWidget* w, Qt::Key key)
    {
        w->setFocus();
        QTest::keyClick(w, key);
        QCoreApplication::processEvents();
    }

    QWidget* focused() const { return window.focusWidget(); }

    QWidget window;
    QLineEdit* txtA = nullptr;
    QLineEdit* txtNo = nullptr;
    QComboBox* cbo = nullptr;
    DatePicker* dtp = nullptr;
    QLineEdit* txtHidden = nullptr;
    QLineEdit* txtDisabled = nullptr;
    QLineEdit* txtC = nullptr;
    QPushButton* cmdOk = nullptr;
};

TEST_F(KeyWindow, EnterMovesToTheNextControlButNotOutOfANoEnterOne)
{
    setEnterAsTab(&window);
    int enterSeenByNoEnterBox = 0;
    QObject::connect(txtNo, &QLineEdit::returnPressed, [&] { ++enterSeenByNoEnterBox; });

    // The tagged box is a stop like any other on the way in ...
    press(txtA, Qt::Key_Return);
    EXPECT_EQ(focused(), txtNo);
    // ... but Enter in it stays there and reaches the box itself.
    press(txtNo, Qt::Key_Return);
    EXPECT_EQ(focused(), txtNo);
    EXPECT_EQ(enterSeenByNoEnterBox, 1);

    press(cbo, Qt::Key_Return);
    EXPECT_EQ(focused(), dtp);
    // From the picker (key down) past the hidden and the disabled box; the
    // keypad Enter counts as Enter.
    press(dtp, Qt::Key_Enter);
    EXPECT_EQ(focused(), txtC);
    press(txtC, Qt::Key_Return);
    EXPECT_EQ(focused(), cmdOk);

    // Enter on a command button presses it.
    int clicks = 0;
    QObject::connect(cmdOk, &QPushButton::clicked, [&] { ++clicks; });
    press(cmdOk, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(focused(), cmdOk);
}

// A box that is shown and on but not in sight: one cut off below the frame
// it lies in, one of no size. Enter, Tab and Shift+Tab pass over both.
TEST(OutOfSight, EnterAndTabPassOverBoxesCutOffOrOfNoSize)
{
    QWidget window;
    window.resize(300, 200);
    auto* first = new QLineEdit(&window);
    first->setGeometry(10, 10, 100, 22);
    auto* frame = new QFrame(&window);
    frame->setGeometry(10, 40, 200, 30);
    auto* cutOff = new QLineEdit(frame);
    cutOff->setGeometry(10, 40, 100, 22);
    auto* noSize = new QLineEdit(&window);
    noSize->setGeometry(10, 80, 0, 0);
    auto* last = new QLineEdit(&window);
    last->setGeometry(10, 110, 100, 22);
    setEnterAsTab(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        first->setFocus();
        QTest::keyClick(first, k);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.focusWidget(), last);
    }
    QTest::keyClick(last, Qt::Key_Tab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), first);
}

TEST_F(KeyWindow, EnterIsNotConsumedAndTheMoveWaitsForTheControlsOwnHandler)
{
    setEnterAsTab(&window);
    QWidget* focusDuringHandler = nullptr;
    onKeyPress(txtA, [&](int& key) {
        if (key == KeyAsciiEnter)
            focusDuringHandler = window.focusWidget();
    });
    txtA->setFocus();
    QTest::keyClick(txtA, Qt::Key_Return);
    EXPECT_EQ(focusDuringHandler, txtA);
    EXPECT_EQ(focused(), txtA);  // not yet: the Tab is queued behind the handlers
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), txtNo);
}

TEST_F(KeyWindow, KeyPressRoutineLeavesDatePickersAndKeyDownRoutineEverythingElse)
{
    setKeyPreview(&window, [](QWidget* c, int& k) { EnterToTab(c, k); });
    press(dtp, Qt::Key_Return);
    EXPECT_EQ(focused(), dtp);

    QWidget other;
    auto* box = new QLineEdit(&other);
    new QLineEdit(&other);
    setKeyPreview(&other, {}, [](QWidget* c, int& k, Qt::KeyboardModifiers) { EnterToTabDn(c, k); });
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    press(box, Qt::Key_Return);
    EXPECT_EQ(other.focusWidget(), box);
}

TEST_F(KeyWindow, OtherKeysPassUnchangedAndMoveNothing)
{
    setEnterAsTab(&window);
    txtA->setFocus();
    QTest::keyClicks(txtA, "ab");
    QTest::keyClick(txtA, Qt::Key_Down);
    QTest::keyClick(txtA, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(txtA->text(), "ab");
    EXPECT_EQ(focused(), txtA);
}

TEST_F(KeyWindow, HandlersCanSwallowOrReplaceAKeyAndEachSeesItOnce)
{
    // The window upper-cases what is typed; the box drops apostrophes.
    int previewCalls = 0, boxCalls = 0;
    setKeyPreview(&window, [&](QWidget*, int& k) {
        ++previewCalls;
        k = QChar(k).toUpper().unicode();
    });
    onKeyPress(txtA, [&](int& k) {
        ++boxCalls;
        if (k == '\'')
            k = 0;
    });
    txtA->setFocus();
    QTest::keyClicks(txtA, "o'b");
    EXPECT_EQ(txtA->text(), "OB");
    EXPECT_EQ(previewCalls, 3);
    EXPECT_EQ(boxCalls, 3);
}

TEST_F(KeyWindow, KeyDownOfZeroSwallowsTheKey)
{
    onKeyDown(txtA, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_X)
            key = 0;
    });
    txtA->setFocus();
    QTest::keyClicks(txtA, "axb");
    EXPECT_EQ(txtA->text(), "ab");
}

TEST_F(KeyWindow, ListsDropDownOnGettingTheFocusAndNotAgainWhenTheListCloses)
{
    setEnterAsTab(&window);
    setDropDownOnFocus(cbo);
    int gotFocus = 0;
    onFocus(cbo, [&] { ++gotFocus; });
    press(txtNo, Qt::Key_Tab);
    ASSERT_EQ(focused(), cbo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(cbo->view()->isVisible());
    cbo->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cbo->view()->isVisible());
    EXPECT_EQ(gotFocus, 1);

    // Without the setting the list stays up.
    setDropDownOnFocus(cbo, false);
    txtA->setFocus();
    cbo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cbo->view()->isVisible());
}

// Enter pressed on a list that drops on entry before its list came (a busy
// machine) moves on; the list does not drop after it and take the next key.
TEST_F(KeyWindow, AKeyPressedBeforeTheListDropsKeepsItUp)
{
    setEnterAsTab(&window);
    setDropDownOnFocus(cbo);
    cbo->setFocus();
    QTest::keyClick(cbo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cbo->view()->isVisible());
    EXPECT_EQ(focused(), dtp);
}

// A modal window that the window system activates only after it has closed
// (on a busy machine its showing and its closing were both still queued)
// hands the keyboard back to the control it came from, not to a button of a
// window no one sees.
TEST_F(KeyWindow, AModalWindowActivatedAfterItClosedGivesTheKeyboardBack)
{
    struct InForce {
        InForce() { keyboardReturnsAfterModals(true); }
        ~InForce() { keyboardReturnsAfterModals(false); }
    } inForce;
    txtC->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return txtC->hasFocus(); }));
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    auto* button = new QPushButton(QStringLiteral("Next"), &modal);
    modal.show();
    modal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    modal.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return txtC->hasFocus(); }));

    QApplication::setActiveWindow(&modal);  // the late activation
    ASSERT_EQ(QApplication::activeWindow(), &modal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return txtC->hasFocus(); }))
        << "active " << (QApplication::activeWindow() == &modal ? "the closed window" : "another window");
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_FALSE(button->hasFocus());
}

// A combo box's own dropped list taking the focus is neither a leaving of
// the box nor, when it closes, a new arrival.
TEST_F(KeyWindow, TheFocusInAListsOwnDropDownIsNoLeaving)
{
    int got = 0, lost = 0;
    onFocus(cbo, [&] { ++got; }, [&] { ++lost; });
    cbo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(got, 1);
    cbo->showPopup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(cbo->view()->isVisible());
    cbo->view()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(lost, 0);
    cbo->hidePopup();
    cbo->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(got, 1);
    txtC->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(lost, 1);
}

TEST_F(KeyWindow, EnterInADroppedListTakesTheItemThenMovesOn)
{
    setEnterAsTab(&window);
    QString textSeenOnEnter;
    onKeyPress(cbo, [&](int& k) {
        if (k == KeyAsciiEnter)
            textSeenOnEnter = cbo->currentText();
    });
    cbo->setCurrentIndex(0);
    cbo->setFocus();
    dropDown(cbo);
    ASSERT_TRUE(cbo->view()->isVisible());
    QWidget* list = QApplication::focusWidget() ? QApplication::focusWidget() : cbo->view()->viewport();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(cbo->view()->isVisible());
    EXPECT_EQ(cbo->currentText(), "Two");
    EXPECT_EQ(textSeenOnEnter, "Two");
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == dtp; }, 2000));
}

TEST(DatePickerDropDown, ShowsTheCalendar)
{
    QWidget w;
    auto* dtp = new DatePicker(&w);
    w.show();
    dropDown(dtp);
    ASSERT_NE(dtp->calendarWidget(), nullptr);
    EXPECT_TRUE(dtp->calendarWidget()->isVisible());
}

} // namespace
