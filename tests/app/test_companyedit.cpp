/*
 * Tests editing and deleting companies by working the real windows, then comparing the rows in
 * NewMst and OldMst, the files in the program folder and the session state in ctx(). Companies are
 * made through the program's own creation call, while further years are inserted straight into
 * OldMst. Year ids run on across companies, so the ids and file names in a test depend on the
 * order of its creations. Messages are scripted before the click or call that raises them, in the
 * order they appear.
 */
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/companyedit.h"
#include "app/frmCmpEdtVevare.h"
#include "app/frmDelCmpPhrm.h"
#include "app/session.h"
#include "common/context.h"
#include "common/passwords.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// A test begins with the super user logged in and no company open. Tests that need an open company
// call openCompany themselves, since create only makes one.
class CompanyEditTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
        ctx().gMdiForm = mainWindow.get();
        logInAsSuperUser();
        // A child widget counts as visible only when its parents are, so shown() would report
        // false for all windows if the main window stayed hidden.
        mainWindow->show();
    }

    // Makes a company with its first year and returns the company id, not the year id. The status
    // check does not stop the test, so the id is returned even after a failed creation.
    int create(const QString& name, const QDate& from = QDate(2024, 4, 1))
    {
        app::CompanyInfo info;
        info.name = name;
        info.from = from;
        // The end is the last day of a full year: 1 April 2024 gives 31 March 2025.
        info.to = from.addYears(1).addDays(-1);
        const app::CreateResult r = app::createCompany(info);
        EXPECT_EQ(r.status, app::CreateResult::Created);
        return r.companyId;
    }
    // A further year of a company, with a file of its own when `file` is set.
    void addYear(int companyId, int yearId, const QDate& from, const QString& dbName, bool file = true)
    {
        // OldId is the year and NewId the company it belongs to, so the values are bound in the
        // reverse of the parameter order. The caller picks a year id that is not taken yet,
        // counting the years that create has added.
        sys().execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (?, ?, ?, ?, ?)",
                      {yearId, companyId, from, from.addYears(1).addDays(-1), dbName});
        if (file)
            touch(dbName);
    }
    // WriteOnly empties a file that already exists, so this must not be used on a file whose
    // content matters. A failed open ends only this helper, and the calling test runs on with the
    // failure recorded.
    void touch(const QString& name)
    {
        QFile f(folder->file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data");
    }
    void loginSu()
    {
        // Clearing the table first leaves exactly one settings row, holding the hash of the
        // password used in the login below.
        sys().execute("DELETE FROM VXCompSettings");
        sys().execute("INSERT INTO VXCompSettings (usPass) VALUES (?)", {hashPassword("x")});
        scripted().expect("Welcome su");
        ASSERT_EQ(app::attemptLogin(mainWindow.get(), "su", "x"), app::LoginResult::SuperUser);
    }
    db::Connection& sys() { return *ctx().gCnSys; }
    // Meant for count(*) queries, which give one row even when nothing matches, so there is a
    // first column to read.
    int count(const QString& sql) { return static_cast<int>(sys().query(sql)[0].toInt()); }
    // Stands in for a window the clerk is working in. Its caption is what the program's message
    // about opened windows is expected to list.
    QWidget* workWindow(const QString& caption)
    {
        auto* w = new QWidget;
        w->setWindowTitle(caption);
        return mainWindow->showChild(w);
    }
    // Pending events run first so that a close or show just requested has taken effect. A closed
    // window can still be in the list until it is deleted, which is why visibility is tested as
    // well as the name.
    bool shown(const QString& objectName)
    {
        QApplication::processEvents();
        for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == objectName && sub->isVisible())
                return true;
        return false;
    }

    app::frmDelCmpPhrm* openDeleteWindow()
    {
        // A window closed before is gone, as it is between two clicks.
        QApplication::processEvents();
        // processEvents leaves objects queued by deleteLater alone, so their deletion is asked for
        // explicitly. Otherwise openWindow could meet the old window instead of making a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<app::frmDelCmpPhrm*>(mainWindow->openWindow("frmDelCmpPhrm"));
    }
    // Walks companies and years alike, where "N" plus a company id or "O" plus a year id is the
    // key. The item rectangle is in viewport coordinates, so the click goes to the viewport. A
    // year under a collapsed company would have an empty rectangle; the check of strNodeKey
    // catches a click that missed.
    void clickNode(app::frmDelCmpPhrm* w, const QString& key)
    {
        auto* tree = w->findChild<QTreeWidget*>("TvwNewOld");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
                ASSERT_EQ(w->strNodeKey, key);
                return;
            }
        }
        FAIL() << "no node " << key.toStdString();
    }
    void clickDelete(app::frmDelCmpPhrm* w)
    {
        QTest::mouseClick(w->findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
    }
    // The files of the folder, in upper case.
    QStringList folderFiles() const
    {
        QStringList names = QDir(folder->path()).entryList(QDir::Files);
        for (QString& n : names)
            n = n.toUpper();
        return names;
    }
};

// The type is the tenth character, index 9. In the 35-character string only the 1 after
// "ABCDEFGHI" becomes 3 and the 25 characters behind it stay. Shorter strings are filled with
// zeros up to position 10, so nine zeros with type 2 give "0000000002".
TEST(CompanyOptionTest, OnlyPositionTenCarriesTheType)
{
    const QString long35 = "ABCDEFGHI1KLMNOPQRSTUVWXYZ012345678";
    struct Case { QString option; int type; QString result; } cases[] = {
        {"0000000001", 3, "0000000003"},
        {long35, 3, "ABCDEFGHI3KLMNOPQRSTUVWXYZ012345678"},
        {"000000000", 2, "0000000002"},
        {"00", 3, "0000000003"},  // a repaired short string still gets the type at position 10
        {"", 1, "0000000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::optionWithType(c.option, c.type), c.result) << c.option.toStdString();
    EXPECT_EQ(app::companyTypeOf(long35), 1);
    EXPECT_EQ(app::companyTypeOf("0000000002"), 2);
    // A string too short to have a tenth character gives 0, and so does a tenth character that is
    // not a digit. In the last case the 1 at position 11 must not be taken in place of the x.
    EXPECT_EQ(app::companyTypeOf("00"), 0);
    EXPECT_EQ(app::companyTypeOf("000000000x1"), 0);
}

TEST_F(CompanyEditTest, EditShowsTheRowAndChangesOnlyWhatWasTyped)
{
    create("Shree Medicals");
    const QString res1 = "ABCDEFGHI1KLMNOPQRSTUVWXYZ012345678";
    // Each column has its own purpose: NewRes2 and CSTNo must survive the save untouched, the NULL
    // city must show as empty text, and the x in NewCoType must be gone afterwards. With one
    // company in the table no WHERE is needed.
    sys().execute("UPDATE NewMst SET NewRes1 = ?, NewRes2 = 'P12', NewCity = NULL, NewCoType = 'x', CSTNo = 'C-9'", {res1});
    ASSERT_TRUE(app::openCompany(1, 1));
    // The panel starts with the old name, so the later check proves that the save rewrote it.
    mainWindow->setPanelText(1, "Shree Medicals");
    auto* w = qobject_cast<app::frmCmpEdtVevare*>(mainWindow->openWindow("frmCmpEdtVevare"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Company Information");
    auto* name = w->findChild<QLineEdit*>("txtname");
    auto* city = w->findChild<QLineEdit*>("txtcity");
    auto* type = w->findChild<QComboBox*>("cboType");
    auto* save = w->findChild<QPushButton*>("cmdsave");
    EXPECT_EQ(name->text(), "Shree Medicals");
    EXPECT_EQ(city->text(), "");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtcstno")->text(), "C-9");
    EXPECT_EQ(type->currentText(), "Super Stockist");
    EXPECT_TRUE(save->isEnabled());

    // An empty name disables Save at once, and the first typed text enables it again, without
    // leaving the field.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClicks(name, "Shree Medicals Pvt");
    EXPECT_TRUE(save->isEnabled());
    QTest::keyClicks(city, "Pune");
    type->setCurrentIndex(type->findText("Retail Shop"));
    QTest::mouseClick(save, Qt::LeftButton);

    const db::Recordset row = sys().query("select * from NewMst where NewId = 1");
    EXPECT_EQ(row["NewName"].toString(), "Shree Medicals Pvt");
    EXPECT_EQ(row["NewCity"].toString(), "Pune");
    EXPECT_EQ(row["CSTNo"].toString(), "C-9");
    // Choosing "Retail Shop" turns the 1 at position 10 into 3; the other 34 characters carry
    // other data and must come back as they were.
    EXPECT_EQ(row["NewRes1"].toString(), "ABCDEFGHI3KLMNOPQRSTUVWXYZ012345678");
    EXPECT_EQ(row["NewRes2"].toString(), "P12");
    EXPECT_EQ(row["NewCoType"].toString(), "");
    // The open company's name and city are also held in the session, so a save has to refresh them
    // there and not just in the table.
    EXPECT_EQ(ctx().gCompName, "Shree Medicals Pvt");
    EXPECT_EQ(ctx().gCompCity, "Pune");
    EXPECT_EQ(mainWindow->panelText(1), "Shree Medicals Pvt");
    EXPECT_FALSE(shown("frmCmpEdtVevare"));
}

// The company's name typed and pasted with control characters, a next-line
// or a byte-order mark among them: refused as they come in, and the name
// saved afterwards is the name as the clerk can see it.
TEST_F(CompanyEditTest, TheNameRefusesControlCharactersTypedOrPasted)
{
    create("Shree Medicals");
    ASSERT_TRUE(app::openCompany(1, 1));
    auto* w = qobject_cast<app::frmCmpEdtVevare*>(mainWindow->openWindow("frmCmpEdtVevare"));
    ASSERT_TRUE(w);
    auto* name = w->findChild<QLineEdit*>("txtname");
    ASSERT_TRUE(name);
    scripted().setLenient(true);
    // A fatal failure inside the helper would only leave the helper; this wrapper ends the test
    // too, before the save runs on a field in an unknown state.
    ASSERT_NO_FATAL_FAILURE(vv::test::tryBadNames(name, QString(), [w] {
        w->activateWindow();
        QTest::qWaitForWindowActive(w);
    }));
    scripted().setLenient(false);
    name->setFocus();
    // The cursor goes to the end with nothing selected, so the typing is appended. The stored name
    // can equal "Shree Medicals Pvt" only if no refused character was left in the field.
    name->end(false);
    QTest::keyClicks(name, " Pvt");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
    EXPECT_EQ(sys().query("select NewName from NewMst where NewId = 1")[0].toString(), "Shree Medicals Pvt");
}

TEST_F(CompanyEditTest, EditRefusesAMissingTypeAndKeepsTheWindowOnAFailedSave)
{
    create("A");
    // A zero at position 10 matches no entry of the type box, so the box opens with nothing
    // selected and the save has to stop before it writes the city.
    sys().execute("UPDATE NewMst SET NewRes1 = '0000000000'");
    ASSERT_TRUE(app::openCompany(1, 1));
    auto* w = qobject_cast<app::frmCmpEdtVevare*>(mainWindow->openWindow("frmCmpEdtVevare"));
    auto* type = w->findChild<QComboBox*>("cboType");
    EXPECT_EQ(type->currentIndex(), -1);
    QTest::keyClicks(w->findChild<QLineEdit*>("txtcity"), "Pune");
    scripted().expect("Please select company type. Data not saved", ui::vbOK, "Validation message");
    EXPECT_FALSE(w->save());
    EXPECT_EQ(count("select count(*) from NewMst where NewCity = 'Pune'"), 0);

    // The row went away meanwhile: the failure is said and the typing stays.
    type->setCurrentIndex(1);
    // A type is chosen by now, so the save passes that check and reaches the table, where there is
    // no row left to update. That must count as a failure and not as a save of nothing.
    sys().execute("DELETE FROM NewMst");
    scripted().expect("(Saving) The company no longer exists.", ui::vbOK, "Informative message");
    EXPECT_FALSE(w->save());
    EXPECT_TRUE(shown("frmCmpEdtVevare"));
    EXPECT_EQ(w->findChild<QLineEdit*>("txtcity")->text(), "Pune");
}

// Close (Alt+L) with edits not saved asks first: Yes saves and closes, No
// closes and drops them, Cancel keeps the window with what was typed. With
// nothing changed it closes without a word.
TEST_F(CompanyEditTest, CloseWithUnsavedEditsAsksFirst)
{
    struct Case {
        const char* name;
        const char* city;  // typed into the city box; "" types nothing
        int answer;        // 0: no question expected
        const char* stored;
        bool stays;
    } cases[] = {
        {"nothing typed", "", 0, "", false},
        {"Yes saves", "Pune", ui::vbYes, "Pune", false},
        {"No drops", "Pune", ui::vbNo, "", false},
        {"Cancel keeps the window", "Pune", ui::vbCancel, "", true},
    };
    create("Shree Medicals");
    ASSERT_TRUE(app::openCompany(1, 1));
    // Alt+L is a shortcut, and Qt delivers those only in the active window, so the test waits for
    // activation before sending keys.
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "Yes" round stores Pune, so the city is reset before the window loads the row. The
        // last round's window is also deleted first, giving each case a fresh one.
        sys().execute("UPDATE NewMst SET NewCity = NULL");
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* w = qobject_cast<app::frmCmpEdtVevare*>(mainWindow->openWindow("frmCmpEdtVevare"));
        ASSERT_TRUE(w);
        auto* city = w->findChild<QLineEdit*>("txtcity");
        city->setFocus();
        QTest::keyClicks(city, c.city);
        if (c.answer)
            scripted().expect("Do you want to save the changes?", c.answer);
        QTest::keyClick(city, Qt::Key_L, Qt::AltModifier);
        QTest::qWait(150);
        // Nothing pending means the scripted question was really asked. The stored city is then
        // read in every round, since Cancel must not have written anything either.
        EXPECT_FALSE(scripted().pending());
        EXPECT_EQ(shown("frmCmpEdtVevare"), c.stays);
        EXPECT_EQ(sys().query("select coalesce(NewCity, '') from NewMst where NewId = 1")[0].toString(), c.stored);
        if (c.stays) {
            EXPECT_EQ(city->text(), "Pune");
            city->clear();  // as it was: the window closes at once
            QTest::keyClick(city, Qt::Key_L, Qt::AltModifier);
            QTest::qWait(150);
            EXPECT_FALSE(shown("frmCmpEdtVevare"));
        }
    }
}

TEST_F(CompanyEditTest, EditWithoutAnOpenCompanySaysSoAndCloses)
{
    create("A");
    // The company exists but was not opened, so the window has nothing to edit. It must close
    // itself during opening and leave the row alone.
    scripted().expect("Please select the company then proceed.", ui::vbOK, "Informative message.");
    mainWindow->openWindow("frmCmpEdtVevare");
    EXPECT_FALSE(shown("frmCmpEdtVevare"));
    EXPECT_EQ(count("select count(*) from NewMst where NewName = 'A'"), 1);
}

TEST_F(CompanyEditTest, DeleteTreeListsCompaniesByNameAndYearsByDate)
{
    create("Beta");
    create("Alpha");
    create("Alpha", QDate(2022, 4, 1));
    // The three creations took years 1 to 3, so this one is 4. It starts in 2023, before Beta's
    // year 1 of 2024, and must be listed first despite its higher id. The two Alphas show that
    // equal names stay separate nodes.
    addYear(1, 4, QDate(2023, 4, 1), "T14.sdb");
    auto* w = openDeleteWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Delete Company / Year");
    auto* tree = w->findChild<QTreeWidget*>("TvwNewOld");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Alpha");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Alpha");
    QTreeWidgetItem* beta = tree->topLevelItem(2);
    EXPECT_EQ(beta->data(0, Qt::UserRole).toString(), "N1");
    ASSERT_EQ(beta->childCount(), 2);
    EXPECT_EQ(beta->child(0)->text(0), "From   01/Apr/2023  To  31/Mar/2024");
    EXPECT_EQ(beta->child(0)->data(0, Qt::UserRole).toString(), "O4");
    EXPECT_EQ(beta->child(1)->data(0, Qt::UserRole).toString(), "O1");

    // Nothing is selected when the window opens, so Delete refuses before it asks for
    // confirmation.
    scripted().expect("Please select Company / year to delete.", ui::vbOK, "Validation Message");
    clickDelete(w);
    // Answering No changes nothing.
    clickNode(w, "N1");
    scripted().expect("Are you sure to delete the Company / Year.", ui::vbNo);
    clickDelete(w);
    EXPECT_EQ(count("select count(*) from NewMst"), 3);
    EXPECT_TRUE(folder->exists("T14.sdb"));
}

TEST_F(CompanyEditTest, DeletingAYearLeavesTheCompanyAndItsOtherYears)
{
    create("A");                           // year 1, T11.sdb
    addYear(1, 2, QDate(2025, 4, 1), "T12.sdb");
    create("B");                           // company 2, year 3
    // Company B is open so that deleting a year of A is allowed. The deletion still closes B and
    // ends the login, as the checks at the end show.
    ASSERT_TRUE(app::openCompany(2, 3));
    mainWindow->setPanelText(1, "B");
    loginSu();
    auto* w = openDeleteWindow();
    clickNode(w, "O2");
    scripted().expect("Are you sure to delete the Company / Year.", ui::vbYes);
    scripted().expect("Company / Year Deleted.", ui::vbOK, "Information");
    clickDelete(w);

    EXPECT_EQ(count("select count(*) from OldMst where OldId = 2"), 0);
    EXPECT_EQ(count("select count(*) from OldMst where OldId in (1, 3)"), 2);
    EXPECT_EQ(count("select count(*) from NewMst"), 2);
    EXPECT_FALSE(folder->exists("T12.sdb"));
    // T11 belongs to year 1 and the other five files to company 1 as a whole, so they must stay as
    // long as the company has a year left.
    for (const char* f : {"T11.sdb", "M1.sdb", "F1.sdb", "X1.sdb", "S1.sdb", "P1.sdb"})
        EXPECT_TRUE(folder->exists(f)) << f;
    // The login ends and no company stays open.
    EXPECT_FALSE(shown("frmDelCmpPhrm"));
    EXPECT_EQ(ctx().gUserId, 0);
    EXPECT_EQ(ctx().gNewId, 0);
    EXPECT_EQ(ctx().gYearId, 0);
    EXPECT_EQ(mainWindow->panelText(1), "");
    EXPECT_EQ(mainWindow->panelText(3), "User: Not log in.");
}

TEST_F(CompanyEditTest, DeletingACompanyLeavesNoRowsAndNoFilesOfIt)
{
    create("A");                           // year 1, T11.sdb
    addYear(1, 2, QDate(2025, 4, 1), "T12.sdb");
    touch("T12.sdb-journal");
    touch("M1.sdb-journal");               // the journal the working masters keep between saves
    touch("M1.sdb-lock");                  // and their writers' lock file
    QFile::remove(folder->file("T11.sdb"));  // a year file already gone is passed over
    create("B");                           // company 2, year 3, T23.sdb
    // Taken after T11.sdb was removed, so that file does not turn up among those the deletion took
    // away.
    const QStringList before = folderFiles();
    auto* w = openDeleteWindow();
    clickNode(w, "N1");
    scripted().expect("Are you sure to delete the Company / Year.", ui::vbYes);
    scripted().expect("Company / Year Deleted.", ui::vbOK, "Information");
    clickDelete(w);

    EXPECT_EQ(count("select count(*) from NewMst where NewId = 1"), 0);
    EXPECT_EQ(count("select count(*) from OldMst where NewId = 1"), 0);
    EXPECT_EQ(count("select count(*) from OldMst where NewId = 2"), 1);
    // Removing the names still present leaves exactly what disappeared. Comparing the whole list
    // catches a file left behind as well as one deleted too many, which checks on single files
    // would miss.
    QStringList gone = before;
    for (const QString& f : folderFiles())
        gone.removeAll(f);
    gone.sort();
    EXPECT_EQ(gone, QStringList({"F1.SDB", "M1.SDB", "M1.SDB-JOURNAL", "M1.SDB-LOCK", "P1.SDB", "S1.SDB", "T12.SDB",
                                 "T12.SDB-JOURNAL", "X1.SDB"}));
    for (const char* f : {"M2.sdb", "X2.sdb", "T23.sdb"})
        EXPECT_TRUE(folder->exists(f)) << f;
}

TEST_F(CompanyEditTest, FilesThatMustStayAreKeptAndReported)
{
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath("T19.sdb");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    create("A");                           // year 1, T11.sdb
    // The file already exists outside the program folder, so only the row is added. The full path
    // in DbName is what makes the deletion pass it over.
    addYear(1, 2, QDate(2025, 4, 1), outside, false);
    create("B");                           // company 2, year 3
    // The name differs from T11.sdb only in case, and the two must be treated as one file.
    // Deleting company 1 may then not take it, because year 4 of company 2 still uses it.
    addYear(2, 4, QDate(2025, 4, 1), "t11.SDB", false);  // another company's year on the same file
    auto* w = openDeleteWindow();
    clickNode(w, "N1");
    scripted().expect("Are you sure to delete the Company / Year.", ui::vbYes);
    scripted().expect("Company / Year Deleted.", ui::vbOK, "Information");
    scripted().expect("The following file(s) could not be deleted from the program folder:", ui::vbOK, "Information");
    clickDelete(w);
    // The report comes last, so it is the newest message shown. It names each kept file with its
    // reason; the rows of company 1 and M1.sdb are gone all the same.
    const QString report = scripted().shown().back().text;
    EXPECT_TRUE(report.contains("T11.sdb (still the file of another year)")) << report.toStdString();
    EXPECT_TRUE(report.contains(outside + " (not a file of the program folder)")) << report.toStdString();
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(folder->exists("T11.sdb"));
    EXPECT_FALSE(folder->exists("M1.sdb"));
    EXPECT_EQ(count("select count(*) from OldMst where NewId = 1"), 0);
}

TEST_F(CompanyEditTest, TheOpenCompanyAndYearAndFilesInUseAreRefused)
{
    create("A");                           // year 1, T11.sdb
    addYear(1, 2, QDate(2025, 4, 1), "T12.sdb");
    ASSERT_TRUE(app::openCompany(1, 1));
    auto* w = openDeleteWindow();
    // Both the open year and the company that holds it are refused, and no confirmation is asked
    // first.
    for (const char* key : {"N1", "O1"}) {
        clickNode(w, key);
        scripted().expect("The company / year that is open cannot be deleted.", ui::vbOK, "Validation Message");
        clickDelete(w);
    }
    EXPECT_EQ(count("select count(*) from OldMst"), 2);
    EXPECT_TRUE(folder->exists("T11.sdb"));

    // Another year of the open company may go; the company is closed after it.
    clickNode(w, "O2");
    scripted().expect("Are you sure to delete the Company / Year.", ui::vbYes);
    scripted().expect("Company / Year Deleted.");
    clickDelete(w);
    EXPECT_FALSE(folder->exists("T12.sdb"));
    EXPECT_EQ(ctx().gNewId, 0);

    // The connections of the last opening still hold company 1's files: while a
    // window works on them the company stays; once none does, it goes.
    ASSERT_TRUE(ctx().gCnYear);
    QWidget* invoice = workWindow("Sales Invoice");
    logInAsSuperUser();  // the deletion ended the login
    w = openDeleteWindow();
    clickNode(w, "N1");
    scripted().expect("still in use by the opened Window(s)/Report(s)", ui::vbOK, "Validation Message");
    clickDelete(w);
    EXPECT_EQ(count("select count(*) from NewMst"), 1);
    invoice->parentWidget()->close();
    // The refusal left the window open with N1 still selected, so Delete can be clicked again
    // without a new click in the tree.
    scripted().expect("Are you sure to delete the Company / Year.", ui::vbYes);
    scripted().expect("Company / Year Deleted.");
    clickDelete(w);
    EXPECT_EQ(count("select count(*) from NewMst"), 0);
    // The deletion has to let go of the leftover connection itself, since no window needs it any
    // more, and then remove the files it held.
    EXPECT_FALSE(ctx().gCnYear);
    EXPECT_FALSE(folder->exists("T11.sdb"));
    EXPECT_FALSE(folder->exists("M1.sdb"));
}

TEST_F(CompanyEditTest, OpenWindowsKeepTheLoginButNotTheCompany)
{
    create("A");
    create("B");                           // company 2, year 2
    ASSERT_TRUE(app::openCompany(2, 2));
    mainWindow->setPanelText(1, "B");
    loginSu();
    workWindow("Ledger");
    auto* w = openDeleteWindow();
    clickNode(w, "N1");
    scripted().expect("Are you sure to delete the Company / Year.", ui::vbYes);
    scripted().expect("Company / Year Deleted.");
    // Closing the session is tried only after the deletion is done, so this message follows the
    // confirmation. It lists the Ledger caption but must not list the delete window, which is part
    // of the operation.
    scripted().expect("Ledger\r\rVantrel Detector has detected", ui::vbOK, "Some forms are opened.");
    clickDelete(w);
    EXPECT_FALSE(scripted().shown().back().text.contains("Delete Company / Year"));
    // The super user's id is still set because the Ledger window is open; without such a window
    // the same step sets it to 0. The company is closed in both cases.
    EXPECT_EQ(ctx().gUserId, -1);
    EXPECT_EQ(ctx().gNewId, 0);
    EXPECT_EQ(ctx().gYearId, 0);
    EXPECT_EQ(mainWindow->panelText(1), "");
    EXPECT_EQ(mainWindow->panelText(2), "");
}

} // namespace
