/*
 * Drives the user list, the user entry window and the two password windows through their own
 * fields and buttons, then checks the result in the database and by trying to log in. Most tests
 * insert users directly into the table, open a window, type into it and save or delete. Messages
 * and input prompts are queued with scripted() before the step that raises them. The windows work
 * on the connections and the user id held in the shared context, so a test sets gUserId before it
 * opens a password window. Windows that delete themselves on closing are gone only after
 * flushDeletes().
 */
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/session.h"
#include "app/users/frmChangePwd.h"
#include "app/users/frmChnPwdEdt.h"
#include "app/users/frmUserEntry.h"
#include "app/users/frmUserMaster.h"
#include "app/users/usersservice.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/passwords.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/reportlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "window_doubles.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// processEvents() does not by itself carry out deletions requested with deleteLater(), so these
// are sent explicitly. Without this a closed window could still be found as a child.
void flushDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A missing field is recorded as a failure and null is returned. The fatal assertion macros cannot
// be used in a function that returns a value.
QLineEdit* edit(QWidget* w, const char* name)
{
    auto* e = w->findChild<QLineEdit*>(name);
    EXPECT_TRUE(e) << name;
    return e;
}

// Clears the field and then sends single key presses, so that the field's own key handling and
// length limit take effect as they do for a user.
void type(QWidget* w, const char* name, const QString& text)
{
    QLineEdit* e = edit(w, name);
    e->clear();
    QTest::keyClicks(e, text);
}

// QPushButton::click() does nothing on a disabled button, so a test that relies on the click also
// relies on the button being enabled.
void click(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(name);
    ASSERT_TRUE(b) << name;
    b->click();
}

// Works with an open company, and gives the tests direct access to the user table, a login check
// and the list as text.
class UsersTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
    }
    void TearDown() override
    {
        // The windows are closed first, while the base fixture has not yet begun to take down the
        // company they work on.
        vv::test::closeAllWindows(*mainWindow);
        OpenCompanyTest::TearDown();
    }

    // Both helpers dereference the context's pointers on every call, so they need an open
    // connection at that moment.
    db::Connection& sec() { return *ctx().gCnSec; }
    db::Connection& sys() { return *ctx().gCnSys; }

    // Writes the row directly, past the checks of the entry window. The password goes in exactly
    // as given, so a test can store a hash or an older plain text.
    void addUser(int id, int company, const QString& name, const QString& stored, const QString& sname = {},
                 const QString& code = {})
    {
        sec().execute("INSERT INTO UserMst (UserId, NewId, UserName, UserSName, UserCode, UserPass) VALUES (?, ?, ?, ?, ?, ?)",
                      {id, company, name, sname, code, stored});
    }
    QString userPass(int id) { return sec().query("select UserPass from UserMst where UserId = ?", {id})[0].toString(); }
    int userCount() { return static_cast<int>(sec().query("select count(*) from UserMst")[0].toInt()); }

    // Any result other than Failed counts as an accepted password, whatever else the login would
    // still need.
    bool canLogIn(const QString& user, const QString& pass)
    {
        scripted().setLenient(true);
        // The password test alone: the windows these tests keep open stay as they are.
        const bool ok = app::attemptLogin(nullptr, user, pass) != app::LoginResult::Failed;
        // Lenient mode covers the login attempt alone; the rest of the test goes back to strict
        // message checks.
        scripted().setLenient(false);
        return ok;
    }

    // The user list as a user sees it: one text per row, "Sr. No.|User Name|User Short Name|User Id".
    static QStringList rows(app::frmUserMaster& w)
    {
        // Reads the widget and not the table, so the text shows the displayed order, the row
        // numbers and the hidden id column.
        auto* list = w.findChild<ui::ReportList*>("lvwUser");
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r)
            out << QStringList{list->text(r, 0), list->text(r, 1), list->text(r, 2), list->text(r, 3)}.join('|');
        return out;
    }

    // Shows the list window (no users: its message is expected by the caller).
    std::unique_ptr<app::frmUserMaster> showList()
    {
        auto w = std::make_unique<app::frmUserMaster>();
        w->show();
        return w;
    }
};

TEST_F(UsersTest, NewUserIsStoredHashedAndLogsIn)
{
    // Filling an empty list raises this message, so it has to be queued before the window is
    // shown.
    scripted().expect("There is no record in the User master", ui::vbOK);
    auto list = showList();
    EXPECT_FALSE(list->findChild<QPushButton*>("cmdEdit")->isEnabled());
    EXPECT_FALSE(list->findChild<QPushButton*>("cmdDelete")->isEnabled());

    click(list.get(), "cmdNew");
    // The pointer turns null when the window is destroyed, which is how the test later sees that
    // saving closed and deleted it.
    QPointer<app::frmUserEntry> entry = list->findChild<app::frmUserEntry*>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->windowTitle(), "Add/Edit User Entry");
    EXPECT_EQ(entry->windowModality(), Qt::ApplicationModal);
    type(entry, "txtName", "ra'vi");
    EXPECT_EQ(edit(entry, "txtName")->text(), "ravi");  // the apostrophe is discarded
    type(entry, "txtSName", "RV");
    type(entry, "txtCode", "C1");
    type(entry, "txtPass", "pw 1");
    type(entry, "txtConfirmPass", "pw 1");
    EXPECT_EQ(edit(entry, "txtPass")->echoMode(), QLineEdit::Password);
    scripted().expect("User Entry Saved.", ui::vbOK);
    click(entry, "cmdSave");
    flushDeletes();
    EXPECT_FALSE(entry);

    EXPECT_EQ(rows(*list), QStringList{"1|ravi|RV|1"});
    EXPECT_TRUE(list->findChild<QPushButton*>("cmdEdit")->isEnabled());
    const db::Recordset rs = sec().query("select * from UserMst");
    // The new user is stored under the company that is open.
    EXPECT_EQ(rs["NewId"].toInt(), 1);
    EXPECT_EQ(rs["UserCode"].toString(), "C1");
    EXPECT_TRUE(rs["UserWinName"].toString().isEmpty());
    EXPECT_TRUE(isPasswordHash(rs["UserPass"].toString()));
    EXPECT_FALSE(rs["UserPass"].toString().contains("pw 1"));  // a blank never stands in a hash
    EXPECT_TRUE(canLogIn("ravi", "pw 1"));
    // A blank inside the password counts: "pw 1" was stored, so "pw1" is refused.
    EXPECT_FALSE(canLogIn("ravi", "pw1"));
}

TEST_F(UsersTest, SaveChecksInOrderAndStoresNothingOnAFailure)
{
    // The uniqueness tests range over the whole table, other companies included.
    addUser(7, 2, "Mona", hashPassword("x"), "MN", "C7");
    // Each row gets past the earlier checks and fails the next one: name, code, short name, then
    // confirmation. Names, codes and short names are compared without outer blanks and without
    // regard to case, so "  mONA " meets "Mona" and " c7" meets "C7". The passwords are compared
    // exactly: "a" and "a " differ. The flag cleared says whether the offending field is emptied.
    struct Case {
        const char *name, *sname, *code, *pass, *confirm;
        const char *message, *title, *focus;
        bool cleared;
    } cases[] = {
        {"", "", "", "", "", "Enter User Name.", "Validation Message", "txtName", false},
        {"   ", "", "", "", "", "Enter User Name.", "Validation Message", "txtName", false},
        {"  mONA ", "", "", "", "", "User Name already exist", "Validation Message", "txtName", true},
        {"ravi", "", " c7", "", "", "User Code already exist", "Validation Message", "txtCode", true},
        {"ravi", "mn ", "C8", "", "", "User Short Name already exist", "Validation Message", "txtSName", true},
        {"ravi", "", "", "a", "a ", "The Passward does not match the Confirm Passward, please reenter.",
         "Validation message", "txtPass", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new window for each case, so no text or focus is left over from the one before.
        app::frmUserEntry entry;
        entry.show();
        type(&entry, "txtName", c.name);
        type(&entry, "txtSName", c.sname);
        type(&entry, "txtCode", c.code);
        type(&entry, "txtPass", c.pass);
        type(&entry, "txtConfirmPass", c.confirm);
        scripted().expect(c.message, ui::vbOK, c.title);
        EXPECT_FALSE(entry.save());
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
        // Asks the window for its own focus child, which is known even when the window is not the
        // active one.
        EXPECT_EQ(entry.focusWidget(), edit(&entry, c.focus));
        if (c.cleared) {
            EXPECT_TRUE(edit(&entry, c.focus)->text().isEmpty());
        }
        // Only the user inserted at the top is there; a failed save has added nothing.
        EXPECT_EQ(userCount(), 1);
    }
    // Empty codes and short names are never taken, however many users have none.
    addUser(8, 1, "Gita", hashPassword("x"));
    app::frmUserEntry entry;
    entry.show();
    type(&entry, "txtName", "ravi");
    scripted().expect("User Entry Saved.");
    EXPECT_TRUE(entry.save());
    EXPECT_EQ(userCount(), 3);
    // A new id is the highest one plus one: 7 and 8 exist, so the new user gets 9.
    EXPECT_EQ(sec().query("select max(UserId) from UserMst")[0].toInt(), 9);
}

TEST_F(UsersTest, LeavingTheNameFieldWithATakenName)
{
    addUser(1, 1, "ravi", hashPassword("x"));
    addUser(2, 1, "mona", hashPassword("x"));
    // The event is sent straight to the field, so the check runs without a window that really
    // holds the keyboard focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);

    app::frmUserEntry entry;
    // The id has to be set before show(), because the fields are filled from the stored user when
    // the window opens.
    entry.setProperty("UserId", 2);  // as the list hands it over
    entry.show();
    EXPECT_EQ(edit(&entry, "txtName")->text(), "mona");
    QApplication::sendEvent(edit(&entry, "txtName"), &leave);  // its own name: no message
    // Differs from the other user's name only in case and a trailing blank, and still counts as
    // taken.
    type(&entry, "txtName", "RAVI ");
    scripted().expect("User Name already exist", ui::vbOK, "Validation Message");
    QApplication::sendEvent(edit(&entry, "txtName"), &leave);
    EXPECT_TRUE(edit(&entry, "txtName")->text().isEmpty());
    EXPECT_EQ(entry.focusWidget(), edit(&entry, "txtName"));
}

// Cancel is no way past the check: the taken name is refused and cleared,
// and the window stays with the focus on the name.
TEST_F(UsersTest, CancelAfterATakenNameRefusesItAndStays)
{
    addUser(1, 1, "ravi", hashPassword("x"));
    app::frmUserEntry entry;
    entry.show();
    entry.activateWindow();
    // Here the focus has to move for real: clicking Cancel takes it from the name field, and that
    // starts the check. This works only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
    type(&entry, "txtName", " Ravi");
    ASSERT_EQ(QApplication::focusWidget(), edit(&entry, "txtName"));
    auto* cancel = entry.findChild<QPushButton*>("cmdCancel");
    scripted().expect("User Name already exist", ui::vbOK, "Validation Message");
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Confirms that the message has been shown before the second click, which must raise none.
    scripted().verify();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_TRUE(edit(&entry, "txtName")->text().isEmpty());
    EXPECT_EQ(entry.focusWidget(), edit(&entry, "txtName"));
    // With the name emptied Cancel closes it.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(entry.isVisible());
}

TEST_F(UsersTest, EditingKeepsOrReplacesThePassword)
{
    addUser(3, 1, "ravi", hashPassword("old"), "RV", "C3");
    scripted().expect("User Entry Saved.");
    {
        app::frmUserEntry entry;
        entry.setUserId(3);
        entry.show();
        EXPECT_EQ(edit(&entry, "txtCode")->text(), "C3");
        EXPECT_EQ(edit(&entry, "txtSName")->text(), "RV");
        // The stored hash is not shown in the field. Leaving both password fields empty keeps the
        // old password, as the login with "old" confirms further down.
        EXPECT_TRUE(edit(&entry, "txtPass")->text().isEmpty());
        type(&entry, "txtSName", "R.V.");
        EXPECT_TRUE(entry.save());
    }
    EXPECT_EQ(sec().query("select UserSName from UserMst where UserId = 3")[0].toString(), "R.V.");
    EXPECT_TRUE(canLogIn("ravi", "old"));

    scripted().expect("User Entry Saved.");
    {
        app::frmUserEntry entry;
        entry.setUserId(3);
        entry.show();
        // The leading blank is part of the password, and the login below has to give it too.
        type(&entry, "txtPass", " new");
        type(&entry, "txtConfirmPass", " new");
        EXPECT_TRUE(entry.save());
    }
    // Still one row: saving with an id updates that user and does not add another.
    EXPECT_EQ(userCount(), 1);
    EXPECT_FALSE(canLogIn("ravi", "old"));
    EXPECT_TRUE(canLogIn("ravi", " new"));  // stored as typed

    // Deleted meanwhile at another workstation: said so, and not stored again.
    app::frmUserEntry entry;
    entry.setUserId(3);
    entry.show();
    // Removes the row behind the open window, so the save finds nothing to update. It must report
    // this and not insert the user again.
    sec().execute("DELETE FROM UserMst");
    scripted().expect("The user is no longer in the user master.", ui::vbOK, "Save Error");
    EXPECT_FALSE(entry.save());
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(userCount(), 0);
}

TEST_F(UsersTest, ListOrderAndDeletionWithTheUsersRights)
{
    addUser(3, 1, "zed", hashPassword("x"), "Z");
    addUser(1, 1, "amy", hashPassword("x"), "A");
    addUser(2, 2, "bob", hashPassword("x"));
    // One right belongs to user 1 and two to user 3, so the deletion can be seen to take all of
    // one user's rights and none of the other's.
    sec().execute("INSERT INTO UserRights (UserRightsId, NewId, UserId, SecCd, MdlName, MenuName, Rights) VALUES "
                  "(1, 1, 1, 'S', 'S', 'mnuA1', '1'), (2, 1, 3, 'S', 'S', 'mnuA1', '1'), (3, 1, 3, 'S', 'S', 'M', '1')");
    auto list = showList();
    // Sorted by name, with rows numbered from 1 independently of the ids. The user of company 2 is
    // left out.
    EXPECT_EQ(rows(*list), (QStringList{"1|amy|A|1", "2|zed|Z|3"}));
    auto* lvw = list->findChild<ui::ReportList*>("lvwUser");
    EXPECT_EQ(lvw->colWidth(3), 0);  // the id column is hidden

    // Rows count from 0, so this selects the second one, user 3.
    lvw->setSelectedRow(1);
    scripted().expect("Are you sure to delete the entry?", ui::vbNo, "Confirmation Message");
    QTest::keyClick(lvw, Qt::Key_Delete);
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    // All three are still there, including the user of the other company, who is not in the list.
    EXPECT_EQ(userCount(), 3);

    lvw->setSelectedRow(1);
    scripted().expect("Are you sure to delete the entry?", ui::vbYes);
    click(list.get(), "cmdDelete");
    EXPECT_EQ(rows(*list), QStringList{"1|amy|A|1"});
    EXPECT_EQ(sec().query("select count(*) from UserRights where UserId = 3")[0].toInt(), 0);
    EXPECT_EQ(sec().query("select count(*) from UserRights where UserId = 1")[0].toInt(), 1);

    // The freed highest id is given again, without the rights of its last holder.
    app::users::UserInput input;
    input.name = "new";
    input.password = "p";
    // Ids 1 and 2 remain, so the highest plus one gives 3 again. Rights left behind by the deleted
    // user would now pass to the new one, which is why deletion has to remove them.
    EXPECT_EQ(app::users::saveUser(sec(), input, 1), 3);
    EXPECT_EQ(sec().query("select count(*) from UserRights where UserId = 3")[0].toInt(), 0);
    sec().execute("DELETE FROM UserMst WHERE UserId = 3");
    // The row was removed directly in the table, so the window has to be told to read it again.
    list->fill();

    lvw->setSelectedRow(0);
    scripted().expect("Are you sure to delete the entry?", ui::vbYes);
    // The list is empty after this deletion and says so, although a user of another company is
    // still in the table.
    scripted().expect("There is no record in the User master");
    click(list.get(), "cmdDelete");
    EXPECT_FALSE(list->findChild<QPushButton*>("cmdDelete")->isEnabled());
}

TEST_F(UsersTest, ColumnClickSortsAndEditOpensTheSelectedUser)
{
    addUser(1, 1, "amy", hashPassword("x"), "Z");
    addUser(2, 1, "zed", hashPassword("x"), "A");
    auto list = showList();
    auto* lvw = list->findChild<ui::ReportList*>("lvwUser");
    // Column 2 is the short name. "A" comes before "Z", so user 2 moves to the top and the rows
    // are numbered anew.
    emit lvw->columnClick(2);
    EXPECT_EQ(rows(*list), (QStringList{"2|zed|A|2", "1|amy|Z|1"}));
    lvw->setSelectedRow(0);
    click(list.get(), "cmdEdit");
    auto* entry = list->findChild<app::frmUserEntry*>();
    ASSERT_TRUE(entry);
    // The window gets the id from the hidden column of the selected row. After sorting, row 0
    // holds user 2, so neither the row index nor the row number would do.
    EXPECT_EQ(entry->userId(), 2);
    EXPECT_EQ(edit(entry, "txtName")->text(), "zed");
    click(entry, "cmdCancel");
    flushDeletes();
    EXPECT_FALSE(list->findChild<app::frmUserEntry*>());
    EXPECT_EQ(sec().query("select UserName from UserMst where UserId = 2")[0].toString(), "zed");
}

TEST_F(UsersTest, PrintOpensTheMasterListReportWindow)
{
    // Puts a test double in place of the report window, which records what it found when it was
    // loaded.
    vv::test::StandIns report({"RptTermMst"});
    logInAsSuperUser();
    mainWindow->show();
    addUser(1, 1, "amy", hashPassword("x"));
    auto list = showList();
    click(list.get(), "cmdPrint");
    const auto shown = vv::test::shownWindows(*mainWindow, "RptTermMst");
    // Exactly one window has to be open before its entry is used below.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->docIdAtLoad, 3);
    EXPECT_EQ(shown[0]->windowTitle(), "User Master Report");
    EXPECT_EQ(list->reportWindow(), shown[0]);
    // Shown modally: the list waits behind it.
    EXPECT_TRUE(shown[0]->isWindow());
    EXPECT_EQ(shown[0]->windowModality(), Qt::ApplicationModal);
    // Closing may hide the window or delete it. The guarded pointer lets the last check accept
    // both.
    QPointer<QWidget> w = shown[0];
    click(list.get(), "cmdClose");  // closes the report window with the list
    flushDeletes();
    EXPECT_FALSE(w && w->isVisible());
}

TEST_F(UsersTest, PrintWithoutTheReportWindowPreviewsTheCompanysUsers)
{
    // Makes the report window unavailable, so that printing has to fall back to the built-in
    // preview.
    vv::test::Missing none({"RptTermMst"});
    // Inserted against the name order, so that the order in the report has to come from sorting.
    addUser(2, 1, "zed", hashPassword("x"), "ZD", "C2");
    addUser(1, 1, "amy", hashPassword("x"), "AM", "C1");
    addUser(3, 2, "bob", hashPassword("x"));
    auto list = showList();
    click(list.get(), "cmdPrint");
    auto* preview = qobject_cast<report::ReportPreview*>(list->reportWindow());
    ASSERT_TRUE(preview);
    const QString text = report::documentText(preview->document());
    EXPECT_TRUE(text.contains("User Master Report"));
    // The pattern allows any number of blanks between the columns, since their width is not what
    // is tested.
    EXPECT_TRUE(text.contains(QRegularExpression("1 +amy +AM +C1")));
    EXPECT_TRUE(text.contains(QRegularExpression("2 +zed +ZD +C2")));
    EXPECT_LT(text.indexOf("amy"), text.indexOf("zed"));
    EXPECT_FALSE(text.contains("bob"));
    // Encoded Argon2 hashes begin with this text, so its absence shows that the password column is
    // not printed.
    EXPECT_FALSE(text.contains("$argon2"));
}

// Adds what both password windows need: opening one, filling its three fields, and reading or
// setting the super user's stored password.
class PasswordWindowTest : public UsersTest {
protected:
    template <class W>
    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->show();
        return w;
    }
    void fillIn(QWidget* w, const QString& old, const QString& fresh, const QString& confirm)
    {
        type(w, "txtOldPass", old);
        type(w, "txtNewPass", fresh);
        type(w, "txtConPass", confirm);
    }
    // Has no condition, so it changes every row of the settings table, while suPass() reads the
    // first one.
    void setSuPass(const QString& stored) { sys().execute("UPDATE VXCompSettings SET usPass = ?", {stored}); }
    QString suPass() { return sys().query("select usPass from VXCompSettings")[0].toString(); }
};

TEST_F(PasswordWindowTest, NobodyLoggedInClosesBothWindows)
{
    for (const char* name : {"frmChangePwd", "frmChnPwdEdt"}) {
        SCOPED_TRACE(name);
        // An id of 0 means that nobody is logged in, and -1 stands for the super user in the tests
        // below.
        ctx().gUserId = 0;
        scripted().expect("No user has been log on currently.", ui::vbOK, "Informative message");
        // No road opens it while nobody is logged in; the window makes sure all the same.
        QPointer<QWidget> w = app::WindowRegistry::instance().create(name, nullptr);
        ASSERT_TRUE(w);
        // The window has no parent and no owner here, so it is set to delete itself when it
        // closes.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        flushDeletes();
        EXPECT_FALSE(w && w->isVisible());
    }
}

TEST_F(PasswordWindowTest, BothWindowsCaptionTheirButtons)
{
    ctx().gUserId = -1;
    for (const char* name : {"frmChangePwd", "frmChnPwdEdt"}) {
        SCOPED_TRACE(name);
        // Created without a parent, so the test has to own the window and delete it.
        std::unique_ptr<QWidget> w(app::WindowRegistry::instance().create(name, nullptr));
        ASSERT_TRUE(w);
        w->show();
        EXPECT_EQ(w->findChild<QPushButton*>("cmdSave")->text(), "&Save");
        EXPECT_EQ(w->findChild<QPushButton*>("cmdClose")->text(), "&Close");
    }
}

TEST_F(PasswordWindowTest, SuperUserChangesItsPassword)
{
    setSuPass(hashPassword("Boss"));
    ctx().gUserId = -1;
    auto w = open<app::frmChangePwd>();
    EXPECT_EQ(w->windowTitle(), "Change Password");
    EXPECT_EQ(edit(w.get(), "txtUsrName")->text(), "su");
    EXPECT_TRUE(edit(w.get(), "txtUsrName")->isReadOnly());

    // Wrong only in the case of its first letter, which is enough to be refused.
    fillIn(w.get(), "boss", "Chief", "Chief");
    scripted().expect("Old password is incorrect.\r\nPasswords are case sensitive.");
    EXPECT_FALSE(w->save());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbOKOnly);
    EXPECT_TRUE(scripted().shown().back().title.isEmpty());
    EXPECT_EQ(w->focusWidget(), edit(w.get(), "txtOldPass"));
    EXPECT_TRUE(verifyPassword(suPass(), "Boss"));

    // Blanks around the old password are dropped: " Boss " is accepted, and the save gets as far
    // as the mismatch between the two new entries.
    fillIn(w.get(), " Boss ", "Chief", "Chief2");
    scripted().expect("New Password and Confirm New Password are not same.", ui::vbOK, "Change Password");
    EXPECT_FALSE(w->save());
    EXPECT_EQ(w->focusWidget(), edit(w.get(), "txtNewPass"));
    // The cursor stands behind the five characters of "Chief", so the user can go on typing at the
    // end.
    EXPECT_EQ(edit(w.get(), "txtNewPass")->cursorPosition(), 5);

    // Blanks around the new password are not kept: the login drops them.
    fillIn(w.get(), " Boss ", "Chief ", "Chief");
    scripted().expect("Your password has been changed.", ui::vbOK, "Change Password");
    EXPECT_TRUE(w->save());
    EXPECT_TRUE(isPasswordHash(suPass()));
    EXPECT_TRUE(canLogIn("su", "Chief"));
    EXPECT_FALSE(canLogIn("su", "Boss"));
}

TEST_F(PasswordWindowTest, UserChangesAnOlderPlainPasswordToAHash)
{
    addUser(4, 1, "ravi", "plain");  // as older data holds it
    ctx().gUserId = 4;
    auto w = open<app::frmChangePwd>();
    EXPECT_EQ(edit(w.get(), "txtUsrName")->text(), "ravi");

    // A password stored as plain text is compared with regard to case as well, so "Plain" does not
    // match "plain".
    fillIn(w.get(), "Plain", "fresh", "fresh");
    scripted().expect("Old password is incorrect.", ui::vbOK, "Change Password");
    EXPECT_FALSE(w->save());
    // The mask keeps only the icon part of the button flags, so the check does not depend on which
    // buttons are shown.
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, ui::vbCritical);
    EXPECT_EQ(userPass(4), "plain");

    // The trailing blank is dropped and the old password matches. The save then stores a hash in
    // place of the plain text.
    fillIn(w.get(), "plain ", "fresh", "fresh");
    scripted().expect("Your password has been changed.");
    EXPECT_TRUE(w->save());
    EXPECT_TRUE(isPasswordHash(userPass(4)));
    EXPECT_TRUE(canLogIn("ravi", "fresh"));
    EXPECT_FALSE(canLogIn("ravi", "plain"));
}

TEST_F(PasswordWindowTest, AFailedWriteSaysSoAndChangesNothing)
{
    addUser(4, 1, "ravi", hashPassword("pw"));
    // Makes each update of the user table fail inside SQLite. The trigger's text becomes the error
    // message that the window has to show.
    sec().execute("CREATE TRIGGER no_change BEFORE UPDATE ON UserMst BEGIN SELECT RAISE(ABORT, 'file is read-only'); END");
    ctx().gUserId = 4;
    auto w = open<app::frmChangePwd>();
    fillIn(w.get(), "pw", "new", "new");
    scripted().expect("file is read-only", ui::vbOK, "Save Error");
    EXPECT_FALSE(w->save());
    EXPECT_TRUE(w->isVisible());
    // The old hash is untouched, so the user can still log in with the old password.
    EXPECT_TRUE(verifyPassword(userPass(4), "pw"));
}

TEST_F(PasswordWindowTest, EditDeletePasswordIsFirstSetByTheSuperUser)
{
    // The password has to be written to all rows of the settings table, which a single row could
    // not show.
    sys().execute("INSERT INTO VXCompSettings (usPass, EditPass) VALUES (NULL, NULL)");  // a second row
    // No user with this id is in the table, so the name field stays empty. Being neither 0 nor -1,
    // the id counts as an ordinary user who is logged in.
    ctx().gUserId = 5;
    {
        auto w = open<app::frmChnPwdEdt>();
        EXPECT_EQ(w->windowTitle(), "Change Edit/Del Password");
        EXPECT_TRUE(edit(w.get(), "txtUsrName")->text().isEmpty());
        fillIn(w.get(), "", "mine", "mine");
        scripted().expect("Only the super user can set it.");
        EXPECT_FALSE(w->save());
        // The refused attempt has set the password in neither row.
        EXPECT_EQ(sys().query("select count(*) from VXCompSettings where EditPass is not null")[0].toInt(), 0);
    }
    ctx().gUserId = -1;
    auto w = open<app::frmChnPwdEdt>();
    // A new password of blanks alone counts as empty and is refused, even though both entries
    // agree.
    fillIn(w.get(), "", "  ", "  ");
    scripted().expect("Please enter the new password.");
    EXPECT_FALSE(w->save());

    const QString twenty = "ABCDEFGHIJ0123456789";
    // 23 characters are typed and the field keeps the first 20, so the new password still equals
    // its confirmation.
    fillIn(w.get(), "", twenty + "XYZ", twenty);  // the fields take 20 characters
    EXPECT_EQ(edit(w.get(), "txtNewPass")->text(), twenty);
    scripted().expect("Edit/Delete Passward has been changed successfully.");
    EXPECT_TRUE(w->save());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbOKOnly);
    const db::Recordset rs = sys().query("select EditPass from VXCompSettings");
    ASSERT_EQ(rs.size(), 2);
    for (size_t i = 0; i < rs.size(); ++i)
        EXPECT_TRUE(verifyPassword(rs.field(i, 0).toString(), twenty));

    // Queues the answer to the password prompt. The check after it shows that what the window
    // stored is accepted where edits and deletions are guarded.
    scripted().expectInput("Password for edit / delete?", twenty);
    EXPECT_TRUE(ChkEditDelPass(5, QDate(2024, 5, 1)));
}

TEST_F(PasswordWindowTest, AnyUserChangesASetEditDeletePassword)
{
    sys().execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("Gate")});
    ctx().gUserId = 5;
    auto w = open<app::frmChnPwdEdt>();
    // Unlike in the login password window, an outer blank in the old password is not dropped here,
    // so "Gate " is refused.
    fillIn(w.get(), "Gate ", "Door", "Door");  // the old one typed with a trailing blank
    scripted().expect("Old password is incorrect.\r\nPasswords are case sensitive.");
    EXPECT_FALSE(w->save());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbOKOnly);
    EXPECT_EQ(w->focusWidget(), edit(w.get(), "txtOldPass"));

    // The blanks around the new password are dropped before it is compared and stored: " Door "
    // agrees with "Door", and "Door" is what the prompt accepts afterwards.
    fillIn(w.get(), "Gate", " Door ", "Door");
    scripted().expect("Edit/Delete Passward has been changed successfully.");
    EXPECT_TRUE(w->save());
    scripted().expectInput("Password for edit / delete?", QString("Door"));
    EXPECT_TRUE(ChkEditDelPass(5, QDate(2024, 5, 1)));
    // The replaced password no longer works, which shows that the new one took its place and was
    // not added beside it.
    scripted().expectInput("Password for edit / delete?", QString("Gate"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    EXPECT_FALSE(ChkEditDelPass(5, QDate(2024, 5, 1)));
}

} // namespace
