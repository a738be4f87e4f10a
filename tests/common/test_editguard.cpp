/*
 * Drives the guard that stands before editing and deleting: the locked period first, then the
 * password kept in the settings table, then the window it is typed into. The scripted messages
 * play the user, so each expected prompt or message is queued before the guard is called, and in
 * the order in which it comes up. A check that nothing is pending afterwards shows that the guard
 * asked for all of it. The locked period and the stored password are the state that decides the
 * outcome, and the tests set both through the fixture or setLockedPeriod.
 */
#include "common/context.h"
#include "common/editguard.h"
#include "common/frmEdtDelPass.h"
#include "common/passwords.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace vv;
using vv::test::scripted;

namespace {

// The dates in this text are the first and last day used by the two locked-period tests, so they
// have to change together.
const QString kLocked = QStringLiteral("Data has been lock for the period from 01-Apr-2024 to 30-Jun-2024");
const QString kPrompt = QStringLiteral("Password for edit / delete?");
const QString kWrong = QStringLiteral("Sorry your passward for Edit / Delete is not correct!");

class EditGuardTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        // The tests reach the settings table through the open system connection, so a start that
        // is not Ready ends the test here, before its body runs.
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
    }
    void TearDown() override
    {
        // The period is not held by the fixture and would carry over into the next test. A period
        // of 1 Jan 1900 to 1 Jan 1900 counts as not set.
        setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
        ProgramTest::TearDown();
    }
    db::Connection& sys() { return *ctx().gCnSys; }
    // Without a where clause this sets every row. The value is bound as a parameter, so a null can
    // be stored as well as a text.
    void storeEditPass(const db::Value& v) { sys().execute("UPDATE VXCompSettings SET EditPass = ?", {v}); }
    // Needs at least one row, so it is of no use once the table has been emptied.
    QString stored() { return sys().query("select EditPass from VXCompSettings")[0].toString(); }
};

// Both end days belong to the period: user 5 is refused on 1 Apr and 30 Jun without being asked,
// while 31 Mar and 1 Jul go on to the password. User -1, the super user, is asked even inside the
// period.
TEST_F(EditGuardTest, LockedPeriodAndPassword)
{
    storeEditPass(hashPassword("Open Sesame"));
    const QDate first(2024, 4, 1), last(2024, 6, 30);
    struct Case {
        const char* what;
        bool locked;
        int user;
        QDate day;
        std::optional<QString> typed;  // what the prompt is answered; unused when refused before it
        // False means that the period alone refuses, with its own message and no prompt.
        bool askTheUser;
        bool expected;
    } cases[] = {
        {"user on the last locked day", true, 5, last, {}, false, false},
        {"user on the first locked day", true, 5, first, {}, false, false},
        {"user the day after", true, 5, last.addDays(1), QString("Open Sesame"), true, true},
        {"user the day before, wrong password", true, 5, first.addDays(-1), QString("open sesame"), true, false},
        {"super user inside, right password", true, -1, QDate(2024, 5, 10), QString("Open Sesame"), true, true},
        {"super user inside, wrong password", true, -1, QDate(2024, 5, 10), QString("Sesame"), true, false},
        {"no lock, user", false, 5, QDate(2024, 5, 10), QString("Open Sesame"), true, true},
        {"no lock, trailing blank", false, 5, QDate(2024, 5, 10), QString("Open Sesame "), true, false},
        {"no lock, prompt closed", false, -1, QDate(2024, 5, 10), std::nullopt, true, false},
        {"no lock, empty entry", false, 5, QDate(2024, 5, 10), QString(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.locked)
            setLockedPeriod(first, last);
        else
            setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
        EXPECT_EQ(lockedPeriod().isSet(), c.locked);
        if (!c.askTheUser) {
            scripted().expect(kLocked, ui::vbOK, "Validation message");
        } else {
            // A closed prompt is answered like a wrong password: the entry is refused and the same
            // message follows.
            scripted().expectInput(kPrompt, c.typed);
            if (!c.expected)
                scripted().expect(kWrong, ui::vbOK, "Pass ward not correct.");
        }
        EXPECT_EQ(ChkEditDelPass(c.user, c.day), c.expected);
        EXPECT_FALSE(scripted().pending());
    }
}

// What is written into the period: a day or a run's days that reach into it
// are refused for every user but the super user, with the period's message;
// the window's form shows it and answers false.
TEST_F(EditGuardTest, TheLockHoldsWhatIsWrittenIntoThePeriod)
{
    const QDate first(2024, 4, 1), last(2024, 6, 30);
    struct Case {
        const char* what;
        int user;
        // Both days are included. A range from 1 Mar 2024 to 31 Mar 2025 is refused though neither
        // end lies in the period, so comparing only the end days would not do.
        QDate from, to;
        bool refused;
    } cases[] = {
        {"a day inside", 5, QDate(2024, 5, 10), QDate(2024, 5, 10), true},
        {"the last day", 0, last, last, true},
        {"the day after", 5, last.addDays(1), last.addDays(1), false},
        {"the day before", 5, first.addDays(-1), first.addDays(-1), false},
        {"no date", 5, QDate(), QDate(), false},
        {"the super user inside", -1, QDate(2024, 5, 10), QDate(2024, 5, 10), false},
        {"a year holding the period", 5, QDate(2024, 3, 1), QDate(2025, 3, 31), true},
        {"a range ending on its first day", 5, QDate(2024, 3, 1), first, true},
        {"a range starting the day after", 5, last.addDays(1), QDate(2024, 12, 31), false},
        {"the super user's year", -1, QDate(2024, 3, 1), QDate(2025, 3, 31), false},
    };
    for (const bool locked : {true, false}) {
        setLockedPeriod(locked ? first : QDate(1900, 1, 1), locked ? last : QDate(1900, 1, 1));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (locked ? "" : ", nothing locked"));
            // The second round runs the same rows with nothing locked, and then none of them may
            // be refused.
            const bool refused = locked && c.refused;
            const std::optional<QString> why = lockedPeriodRefusal(c.user, c.from, c.to);
            // Null and an empty reason look alike here; the has_value check below tells them apart
            // for single days.
            EXPECT_EQ(why.value_or(QString()), refused ? kLocked : QString());
            // Two null dates compare equal, so the row without a date also goes through the form
            // that takes one day.
            if (c.from == c.to)
                EXPECT_EQ(lockedPeriodRefusal(c.user, c.from).has_value(), refused);
            if (refused)
                scripted().expect(kLocked, ui::vbOK, "Validation message");
            EXPECT_EQ(ChkLockedPeriod(c.user, c.from, c.to), !refused);
            EXPECT_FALSE(scripted().pending());
        }
    }
}

// No password set is no protection set: an empty entry passes, any other
// entry is refused.
TEST_F(EditGuardTest, NoPasswordSetLetsOnlyAnEmptyEntryThrough)
{
    // Null, empty and blank stored values.
    const struct {
        // Null stands for a prompt that was closed, which counts as an empty entry.
        std::optional<QString> typed;
        bool passes;
    } entries[] = {{QString(), true}, {std::nullopt, true}, {QString("x"), false}, {QString(" "), false}};
    // Three stored blanks count as no password, yet a single typed blank is refused: the stored
    // value loses its blanks, the entry does not.
    for (const db::Value& v : {db::Value(), db::Value(QString()), db::Value(QString("   "))}) {
        storeEditPass(v);
        for (int user : {-1, 5})
            for (const auto& e : entries) {
                SCOPED_TRACE(testing::Message() << user << " typed '" << e.typed.value_or("<closed>").toStdString() << "'");
                scripted().expectInput(kPrompt, e.typed);
                if (!e.passes)
                    scripted().expect(kWrong, ui::vbOK, "Pass ward not correct.");
                EXPECT_EQ(ChkEditDelPass(user, QDate(2024, 5, 1)), e.passes);
                EXPECT_FALSE(scripted().pending());
            }
    }
    // A settings table without rows holds no password either.
    sys().execute("DELETE FROM VXCompSettings");
    scripted().expectInput(kPrompt, QString());
    EXPECT_TRUE(ChkEditDelPass(5, QDate(2024, 5, 1)));
}

// A password that cannot be read is no password unset: nobody passes.
TEST_F(EditGuardTest, UnreadablePasswordFailsClosed)
{
    // An older system file without the column.
    sys().execute("ALTER TABLE VXCompSettings DROP COLUMN EditPass");
    // An empty entry would pass if no password were set, so the refusal shows that a failed read
    // is not taken for an unset password.
    scripted().expectInput(kPrompt, QString());
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    EXPECT_FALSE(ChkEditDelPass(-1, QDate(2024, 5, 1)));
    // No system file open at all.
    ctx().gCnSys.reset();
    // From here on sys() must not be used, as the connection it dereferences is gone.
    scripted().expectInput(kPrompt, QString());
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    EXPECT_FALSE(ChkEditDelPass(5, QDate(2024, 5, 1)));
}

// The window the password is typed into, by the keys: a masked box under
// its label, Enter on to "&OK", which ends it with what was typed; its
// close box ends it with an empty entry.
TEST_F(EditGuardTest, ThePasswordWindowTakesWhatIsTypedAtOK)
{
    frmEdtDelPass w;
    EXPECT_EQ(w.windowTitle(), "Edit / Delete Passward");
    EXPECT_EQ(w.lblPassword->text(), "&Password for edit / delete?");
    EXPECT_EQ(w.lblPassword->buddy(), w.txtPassword);
    EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password);
    const QList<QPushButton*> buttons = w.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "&OK");

    w.show();
    w.activateWindow();
    // The keys below go to whichever widget has the focus, and there is none until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.txtPassword->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), "Open Sesame");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmdOK->hasFocus(); }));
    // Enter has only moved the focus to the button; it is this key that presses it and closes the
    // window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.entry(), "Open Sesame");

    // Text already in the box is dropped on closing, so a half-typed password is not handed on as
    // the entry.
    frmEdtDelPass closed;
    closed.show();
    closed.txtPassword->setText("typed");
    closed.close();
    EXPECT_EQ(closed.entry(), "");
}

TEST_F(EditGuardTest, OlderPlainValueIsComparedOnceThenHashed)
{
    // A plain text with blanks around it, as opposed to a hash. A refused entry leaves it
    // untouched; the first right one replaces it with its hash.
    storeEditPass(QString(" Sesame "));
    // Typed as typed against the stored text without its blanks.
    scripted().expectInput(kPrompt, QString("Sesame "));
    scripted().expect(kWrong);
    EXPECT_FALSE(ChkEditDelPass(5, QDate(2024, 5, 1)));
    EXPECT_EQ(stored(), " Sesame ");

    scripted().expectInput(kPrompt, QString("Sesame"));
    EXPECT_TRUE(ChkEditDelPass(5, QDate(2024, 5, 1)));
    const QString hash = stored();
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_FALSE(hash.contains("Sesame"));

    // Now compared with the hash, where capitals still matter: "Sesame" passes and "sesame" does
    // not.
    scripted().expectInput(kPrompt, QString("Sesame"));
    EXPECT_TRUE(ChkEditDelPass(-1, QDate(2024, 5, 1)));
    scripted().expectInput(kPrompt, QString("sesame"));
    scripted().expect(kWrong);
    EXPECT_FALSE(ChkEditDelPass(-1, QDate(2024, 5, 1)));
    // The mask keeps the icon bits of the message style and drops the bits that choose the
    // buttons.
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, ui::vbCritical);
}

} // namespace
