#include "app/VUZIrudiv.h"
#include "app/frmLoginVevare.h"
#include "app/session.h"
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
Step ask(const char* prompt, std::optional<QString> reply) { return {true, prompt, std::move(reply)}; }
Step says(const char* text) { return {false, text, std::nullopt}; }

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
void PrintTo(const FirstLoginCase& c, std::ostream* os) { *os << c.name; }

class FirstLoginCases : public FirstSuperUserLogin, public ::testing::WithParamInterface<FirstLoginCase> {};

TEST_P(FirstLoginCases, AsksForANewPasswordTwice)
{
    const FirstLoginCase& c = GetParam();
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
        EXPECT_EQ(ctx().gUserId, -1);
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(mainWindow->panelText(3), "User: su");
    EXPECT_TRUE(verifyPassword(storedPassword(), "Door7"));
    expectEveryInputMasked();
}

} // namespace
