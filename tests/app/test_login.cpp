/*
 * Runs super-user and ordinary logins through attemptLogin and the login window, with message and
 * input boxes answered from a script. Expected boxes are queued before the call that raises them,
 * and verify() afterwards proves that the script was used up. The first fixture starts with no
 * stored password and follows the questions that set one. The second stores passwords beforehand
 * and counts wrong tries against a clock held in the fixture. Results are read back from the
 * context, the status panel and the database, not just from the return value.
 */
#include "app/VUZIrudiv.h"
#include "app/frmLoginVevare.h"
#include "app/logindelay.h"
#include "app/session.h"
#include "app/users/usersservice.h"
#include "common/context.h"
#include "common/passwords.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace vv;
using vv::test::scripted;

namespace {

const char* const kNew = "Please type the new password for \"su\"";
const char* const kAgain = "Please type the new password again.";
const char* const kEmpty = "The password can not be empty.";
const char* const kMismatch = "The two passwords are not the same.";

// One question or message of the first super-user login, in the order it comes.
struct Step {
    bool input;
    const char* text;
    std::optional<QString> reply;  // input boxes only; nullopt is Cancel
};
// An empty reply and a Cancel differ here: ask(kNew, "") leads to the "can not be empty" message,
// ask(kNew, std::nullopt) ends the attempt.
Step ask(const char* prompt, std::optional<QString> reply) { return {true, prompt, std::move(reply)}; }
Step says(const char* text) { return {false, text, std::nullopt}; }

// Only queues the boxes; nothing is shown until the login runs, so this has to come before
// attemptLogin or the click on OK.
void play(const std::vector<Step>& script)
{
    for (const Step& s : script) {
        if (s.input)
            scripted().expectInput(s.text, s.reply);
        else
            scripted().expect(s.text, ui::vbOK, "Login message");
    }
}

class FirstSuperUserLogin : public vv::test::OpenCompanyTest {
protected:
    QString storedPassword() { return ctx().gCnSys->query("select usPass from VXCompSettings")[0].toString(); }
    // Relies on shown() still holding the boxes after verify(), as the callers check the script
    // first.
    void expectEveryInputMasked()
    {
        for (const auto& shown : scripted().shown())
            if (shown.input)
                EXPECT_TRUE(shown.masked) << shown.text.toStdString();
    }
};

struct FirstLoginCase {
    const char* name;
    std::vector<Step> script;
    std::optional<QString> stored;  // the password that holds afterwards; nullopt: none was stored
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const FirstLoginCase& c, std::ostream* os) { *os << c.name; }

class FirstLoginCases : public FirstSuperUserLogin, public ::testing::WithParamInterface<FirstLoginCase> {};

TEST_P(FirstLoginCases, AsksForANewPasswordTwice)
{
    const FirstLoginCase& c = GetParam();
    // The questions come only while no password is stored, so a leftover one would make every
    // script below wrong.
    ASSERT_TRUE(storedPassword().isEmpty());
    play(c.script);
    if (c.stored)
        scripted().expect("Welcome su", ui::vbOK, "Login success.");
    const app::LoginResult result = app::attemptLogin(mainWindow.get(), "su", "");
    scripted().verify();
    expectEveryInputMasked();
    if (c.stored) {
        EXPECT_EQ(result, app::LoginResult::SuperUser);
        EXPECT_TRUE(ctx().gLoggedIn);
        // The super user has no ordinary user id: -1 marks him, and 0 means that nobody is logged
        // in.
        EXPECT_EQ(ctx().gUserId, -1);
        // The column must hold a hash and not the typed text, and that hash must accept the
        // password typed twice.
        EXPECT_TRUE(isPasswordHash(storedPassword()));
        EXPECT_TRUE(verifyPassword(storedPassword(), *c.stored));
    } else {
        EXPECT_EQ(result, app::LoginResult::Failed);
        EXPECT_FALSE(ctx().gLoggedIn);
        EXPECT_EQ(ctx().gUserId, 0);
        EXPECT_EQ(mainWindow->panelText(3), "User: Not log in");
        EXPECT_EQ(storedPassword(), "");
        // Nothing was stored, so the next attempt asks again.
        scripted().expectInput(kNew, std::nullopt);
        EXPECT_EQ(app::attemptLogin(mainWindow.get(), "su", ""), app::LoginResult::Failed);
    }
}

// An empty or blank answer repeats the first question within the same attempt, so the first case
// asks three times before it confirms. A mismatch ends the attempt instead: "one" then "two" gives
// one message and Failed, and an empty confirmation counts as a mismatch, not as an empty
// password.
INSTANTIATE_TEST_SUITE_P(
    Answers, FirstLoginCases,
    ::testing::Values(
        FirstLoginCase{"EmptyAndBlankPasswordsAreAskedAgain",
                       {ask(kNew, ""), says(kEmpty), ask(kNew, "   "), says(kEmpty), ask(kNew, "Secret1"),
                        ask(kAgain, "Secret1")},
                       QString("Secret1")},
        FirstLoginCase{"MismatchSaysOnlyThat", {ask(kNew, "one"), ask(kAgain, "two"), says(kMismatch)}, std::nullopt},
        FirstLoginCase{"EmptyConfirmationIsAMismatch", {ask(kNew, "one"), ask(kAgain, ""), says(kMismatch)}, std::nullopt},
        FirstLoginCase{"CancelAtTheFirstQuestion", {ask(kNew, std::nullopt)}, std::nullopt},
        FirstLoginCase{"CancelAtTheSecondQuestion", {ask(kNew, "one"), ask(kAgain, std::nullopt)}, std::nullopt},
        FirstLoginCase{"CancelAfterAnEmptyPassword", {ask(kNew, ""), says(kEmpty), ask(kNew, std::nullopt)},
                       std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the window: a cancelled first login leaves the window waiting; the next OK sets the password.
TEST_F(FirstSuperUserLogin, TheLoginWindowStaysOpenAfterCancel)
{
    mainWindow->show();
    // QPointer turns null when the window is deleted, so the checks after each click can tell a
    // closed window from a live one without touching freed memory.
    QPointer<QWidget> w = mainWindow->openWindow("frmLoginVevare");
    ASSERT_TRUE(w);
    auto* ok = w->findChild<QPushButton*>("cmdOK");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtUserName")->text(), "su");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtPassword")->echoMode(), QLineEdit::Password);

    play({ask(kNew, std::nullopt)});
    ok->click();
    scripted().verify();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(ctx().gLoggedIn);
    EXPECT_EQ(storedPassword(), "");

    play({ask(kNew, ""), says(kEmpty), ask(kNew, "Door7"), ask(kAgain, "Door7")});
    scripted().expect("Welcome su", ui::vbOK, "Login success.");
    ok->click();
    // No event loop runs in the test, so a pending deleteLater is carried out by hand. The next
    // check accepts a window that is either deleted or just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(mainWindow->panelText(3), "User: su");
    EXPECT_TRUE(verifyPassword(storedPassword(), "Door7"));
    expectEveryInputMasked();
}

// Wrong passwords in a row cost time, on a clock the test moves by hand.
class WrongPasswords : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        // The lambda reads m_now at each call, so pass() takes effect at once. It captures the
        // fixture, which is why TearDown must put the default clock back before the fixture is
        // gone.
        app::resetLoginDelay([this] { return m_now; });
        ctx().gCnSys->execute("DELETE FROM VXCompSettings");
        // With a password stored, a wrong "su" login is an ordinary failure and does not start the
        // first-login questions.
        ctx().gCnSys->execute("INSERT INTO VXCompSettings (usPass) VALUES (?)", {hashPassword("x")});
        app::users::UserInput in;
        in.name = "clerk";
        in.password = "right";
        ASSERT_GT(app::users::saveUser(*ctx().gCnSec, in, 1), 0);
        // Only the name changes, so "other" has the password "right" too.
        in.name = "other";
        ASSERT_GT(app::users::saveUser(*ctx().gCnSec, in, 1), 0);
    }
    void TearDown() override
    {
        app::resetLoginDelay();
        OpenCompanyTest::TearDown();
    }
    // A wrong try: the message, and the wait it names (none: 0).
    void wrong(const QString& user, int wait)
    {
        const QString text = "User name or Password is not correct..!";
        scripted().expect(wait > 0 ? text + "\r" + app::waitText(wait) : text, ui::vbOK, "Login message");
        EXPECT_EQ(app::attemptLogin(mainWindow.get(), user, "wrong"), app::LoginResult::Failed);
        scripted().verify();
        if (wait == 0) {
            EXPECT_FALSE(scripted().shown().back().text.contains("wait"));
        }
    }
    // The clock counts milliseconds; widening before the multiplication keeps the product out of
    // int range limits.
    void pass(int seconds) { m_now += qint64(seconds) * 1000; }

    qint64 m_now = 1'000'000;
};

TEST_F(WrongPasswords, EachTryAfterTheThirdWaitsLongerUpToHalfAMinute)
{
    EXPECT_EQ(app::waitText(1), "Please wait 1 second before the next try.");
    EXPECT_EQ(app::waitText(4), "Please wait 4 seconds before the next try.");
    // Two failures are free, the third costs 1 second, and the wait then doubles to 16. The next
    // doubling would be 32, so it is held at 30 and stays there.
    const int waits[] = {0, 0, 1, 2, 4, 8, 16, 30, 30};
    for (const int wait : waits) {
        wrong("clerk", wait);
        if (wait == 0)
            continue;
        // A try inside the wait is not tested, not even with the right password, and says how long is left.
        pass(wait - 1);
        // For a wait of 8 the clock has moved 7 seconds, so 1 is left. The refused try must
        // neither count as a failure nor lengthen the wait, or the next entry of the table would
        // not match. The last pass(1) then lands exactly on the end of the wait, where a try is
        // tested again.
        scripted().expect(app::waitText(1), ui::vbOK, "Login message");
        EXPECT_EQ(app::attemptLogin(mainWindow.get(), "clerk", "right"), app::LoginResult::Failed);
        scripted().verify();
        EXPECT_FALSE(ctx().gLoggedIn);
        pass(1);
    }
    // Another user's tries are his own; the super user's row is apart from both.
    wrong("other", 0);
    scripted().expect("User name or Password is not correct..!", ui::vbOK, "Login message");
    EXPECT_EQ(app::attemptLogin(mainWindow.get(), "su", "wrong"), app::LoginResult::Failed);

    // The right password once the wait is over logs in and ends the row.
    scripted().expect("Welcome clerk");
    EXPECT_EQ(app::attemptLogin(mainWindow.get(), "clerk", "right"), app::LoginResult::User);
    EXPECT_TRUE(ctx().gLoggedIn);
    // The count starts over after the success: two free failures, then 1 second, not another 30.
    wrong("clerk", 0);
    wrong("clerk", 0);
    wrong("clerk", 1);
}

} // namespace
