/*
 * Checks that the keyboard focus returns to the control that had it once a message box or an input
 * box closes, and that a refused date leads back to its picker. A modal dialog holds the test
 * inside the call that opens it, so each test first arms a timer, which then fires in the dialog's
 * own event loop and answers it there. The entry form stands alone or inside an MDI area. Window
 * activation arrives through the event loop, so the tests wait for the focus after a dialog
 * instead of reading it at once.
 */
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace vv::ui;

namespace {

// Answers the next dialog once it is up, as a user would.
void answerWhenShown(std::function<void(QWidget*)> answer)
{
    // The timer has no parent and keeps ticking every 5 ms until a modal window is visible, so
    // each call must be followed by a dialog, or the answer goes to a later one.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before answering, so that events handled during the answer cannot bring a second
        // one. The deletion is deferred because the timer is still emitting the signal that runs
        // this lambda.
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

void press(QWidget* modal, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->button(which)->click();
}

// An entry form with a text box, a date picker and a button, standing on its
// own or inside the main window's MDI area.
struct Form {
    explicit Form(bool insideMainWindow)
    {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        txtName = new QLineEdit(form);
        dtp = new DatePicker(form);
        txtAmount = new QLineEdit(form);
        layout->addWidget(txtName);
        layout->addWidget(dtp);
        layout->addWidget(txtAmount);
        layout->addWidget(new QPushButton(QStringLiteral("&Save"), form));
        // One of the two pointers owns the whole tree: main through its MDI area, or own the bare
        // form. The raw control pointers live as long as that owner.
        if (insideMainWindow) {
            main = std::make_unique<QMainWindow>();
            auto* mdi = new QMdiArea(main.get());
            main->setCentralWidget(mdi);
            mdi->addSubWindow(form)->show();
            top = main.get();
        } else {
            own.reset(form);
            top = form;
        }
        top->resize(500, 400);
        top->show();
        top->activateWindow();
    }

    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<QWidget> own;
    QWidget* top = nullptr;
    QLineEdit* txtName = nullptr;
    DatePicker* dtp = nullptr;
    QLineEdit* txtAmount = nullptr;
};

class FocusAfterMessage : public ::testing::TestWithParam<bool> {};

TEST_P(FocusAfterMessage, ReturnsToTheControlThatHadIt)
{
    Form form(GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.top));
    DialogMessageService service;

    for (QWidget* control : {static_cast<QWidget*>(form.txtAmount), static_cast<QWidget*>(form.dtp)}) {
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        // Armed before msgBox, which returns only after the box has been answered.
        answerWhenShown([](QWidget* m) { press(m, QMessageBox::No); });
        EXPECT_EQ(service.msgBox(QStringLiteral("Save the bill?"), vbYesNo | vbQuestion, QStringLiteral("Question")),
                  vbNo);
        // The window comes to the front again as the platform gets round to it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, 1000));
        EXPECT_TRUE(form.top->isActiveWindow());
    }

    // An input box as well.
    form.txtName->setFocus(Qt::TabFocusReason);
    answerWhenShown([](QWidget* m) {
        auto* input = qobject_cast<QInputDialog*>(m);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("secret"));
        input->accept();
    });
    EXPECT_EQ(service.inputBox(QStringLiteral("Password for edit / delete?"), QString(), QString(), true),
              std::optional<QString>(QStringLiteral("secret")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.txtName; }, 1000));
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusAfterMessage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InsideTheMainWindow" : "OnItsOwn"; });

// A refused typed date through the real message box: the old date stays, and
// the clerk is back on the picker with the whole text selected to type again.
TEST(FocusAfterMessage, RefusedDateBringsTheClerkBackToThePicker)
{
    Form form(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.top));
    // Passing nullptr hands back the service in force, which is kept here; the destructor restores
    // it even when an ASSERT leaves the test early.
    struct RealDialogs {
        RealDialogs() : scripted(setMessageService(nullptr)) {}
        ~RealDialogs() { setMessageService(std::move(scripted)); }
        std::unique_ptr<MessageService> scripted;
    } realDialogs;
    form.dtp->setDate(QDate(2026, 1, 30));
    form.dtp->setFocus(Qt::TabFocusReason);
    // Read as day, month, year: 31 February 2026 does not exist, while 28022026 below gives 28
    // February.
    QTest::keyClicks(form.dtp, "31022026");
    QString shown;
    answerWhenShown([&](QWidget* m) {
        shown = qobject_cast<QMessageBox*>(m)->text();
        press(m, QMessageBox::Ok);
    });
    QTest::keyClick(form.dtp, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.dtp; }, 1000));
    EXPECT_TRUE(shown.startsWith("\"31022026\" is not a valid date.")) << shown.toStdString();
    EXPECT_EQ(form.dtp->date(), QDate(2026, 1, 30));
    // Typed without clearing the box, so the refused text has to be replaced by the new digits.
    QTest::keyClicks(form.dtp, "28022026");
    QTest::keyClick(form.dtp, Qt::Key_Tab);
    EXPECT_EQ(form.dtp->date(), QDate(2026, 2, 28));
    EXPECT_EQ(QApplication::focusWidget(), form.txtAmount);
}

} // namespace
