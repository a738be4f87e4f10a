/*
 * Runs program start-up against a folder of real database files and checks what it reports,
 * creates and leaves alone. Each fixture test first edits, removes or damages a file, then calls
 * start(), and compares the returned outcome with the folder's contents and the shared context.
 * Expected message boxes are queued through scripted() before the action that raises them, so that
 * order has to be kept. The damage tests go further and try the menus, company creation and the
 * exit backup on a broken file. The last tests call the folder and settings functions directly,
 * without start().
 */
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/frmCompInfo.h"
#include "app/frmSelAccPhrm.h"
#include "app/session.h"
#include "app/startup.h"
#include "common/context.h"
#include "data/layouts.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

class StartupTest : public vv::test::ProgramTest {
protected:
    // Replaces the whole file list, so the rows a fresh folder comes with play no part. The text
    // is pasted into the statement as it stands: callers write complete quoted tuples in the
    // column order shown, and an empty string leaves the table without rows.
    void setFiles(const QString& rows)
    {
        auto cn = folder->open("Settings.mdb");
        cn->execute("DELETE FROM Files");
        if (!rows.isEmpty())
            cn->executeScript("INSERT INTO Files (MdlId, FileType, FrFile, ToFile, Ext1) VALUES " + rows + ";");
    }
    // A file that cannot be opened reads as empty bytes, so a missing file and an empty one look
    // alike here. Check existence separately where the difference matters.
    QByteArray content(const QString& name)
    {
        QFile f(folder->file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(StartupTest, FreshFolderProvisionsWorkFilesAndWaits)
{
    // Checked before start() so that the file found afterwards is known to be start-up's own work.
    EXPECT_FALSE(folder->exists("DataWork.mdb"));
    ASSERT_EQ(start(), app::StartupOutcome::Ready);
    EXPECT_TRUE(folder->exists("DataWork.mdb"));
    EXPECT_TRUE(folder->exists("StockLog.mdb"));
    // The work file is a byte for byte copy of its template, and start-up has written nothing into
    // it by this point.
    EXPECT_EQ(content("DataWork.mdb"), content("VXDATWRK.MDB"));
    EXPECT_TRUE(ctx().gCnSys && ctx().gCnDatSet);
    // The lists are split and compared entry by entry. A plain substring search would find "7"
    // inside "97" and pass wrongly.
    const QStringList in = ctx().gInDocIds.split(','), out = ctx().gOutDocIds.split(',');
    for (const char* kind : {"92", "94", "96", "192"})
        EXPECT_TRUE(in.contains(kind) && !out.contains(kind)) << kind;
    for (const char* kind : {"93", "210", "7", "95", "10", "97", "191"})
        EXPECT_TRUE(out.contains(kind) && !in.contains(kind)) << kind;
    // These kinds belong to neither direction, so finding one in either list is a failure.
    for (const char* kind : {"77", "67", "-1", "99"})
        EXPECT_FALSE(in.contains(kind) || out.contains(kind)) << kind;
    EXPECT_EQ(mainWindow->panelText(3), "User: Not log in");
    EXPECT_EQ(mainWindow->windowTitle(), "Tarnvale - Vevare 1.3");
}

// The working-file list decides what start-up copies.
struct WorkingFileListCase {
    const char* name;
    // Tuples handed to setFiles(), which replace the list before start-up reads it.
    const char* rows;
    // When set, a DataWork.mdb with marker text exists before start-up.
    bool workFilePresent;
    // Looked at only when no work file was put there beforehand; otherwise the test checks that
    // the marker text survived.
    bool expectCopied;
    app::StartupOutcome outcome;
};

// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const WorkingFileListCase& c, std::ostream* os) { *os << c.name; }

class WorkingFileListTest : public StartupTest, public ::testing::WithParamInterface<WorkingFileListCase> {};

TEST_P(WorkingFileListTest, DecidesWhatIsCopied)
{
    const WorkingFileListCase& c = GetParam();
    setFiles(c.rows);
    if (c.workFilePresent) {
        QFile f(folder->file("DataWork.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The marker differs from the template's content, so any copy made over an existing file
        // would show up as changed bytes.
        f.write("mine");
    }
    // Only the settings failure raises a message in these cases. Queuing it for the others would
    // leave an expectation that nothing meets.
    if (c.outcome == app::StartupOutcome::EndSettings)
        scripted().expect("Software has encountered a sever error of settings!\r\nEither you install the "
                          "software once more or contact the vendor of software.",
                          ui::vbOK, "Critical message");
    EXPECT_EQ(start(), c.outcome);
    if (c.workFilePresent)
        EXPECT_EQ(content("DataWork.mdb"), "mine");
    else
        EXPECT_EQ(folder->exists("DataWork.mdb"), c.expectCopied);
    // No row in this table names StockLog.mdb, so it must not appear. The fresh folder test, which
    // keeps the original list, does get it.
    EXPECT_FALSE(folder->exists("StockLog.mdb"));
}

// The rows show which values matter. FileType '1' with Ext1 '0' copies a missing file; Ext1 '1'
// skips the copy yet still ends in Ready; a list holding only FileType '2' counts as having no
// working files and ends like an empty one. The closing lambda supplies the test names, which
// GoogleTest requires to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkingFileListTest,
    ::testing::Values(
        WorkingFileListCase{"EveryWorkingFilePresent", "(16, '1', 'VXDATWRK.MDB', 'DataWork.mdb', '0')", true, false,
                            app::StartupOutcome::Ready},
        WorkingFileListCase{"Ext1OneIsNeverCopied", "(16, '1', 'VXDATWRK.MDB', 'DataWork.mdb', '1')", false, false,
                            app::StartupOutcome::Ready},
        WorkingFileListCase{"FileTypeTwoOnly", "(16, '2', 'VXDATWRK.MDB', 'DataWork.mdb', '0')", false, false,
                            app::StartupOutcome::EndSettings},
        WorkingFileListCase{"NoRowAtAll", "", false, false, app::StartupOutcome::EndSettings},
        WorkingFileListCase{"MissingFileIsCopiedWhateverTheCaseOfItsTemplate",
                            "(16, '1', 'vxdatwrk.mdb', 'DataWork.mdb', '0')", false, true, app::StartupOutcome::Ready}),
    [](const auto& info) { return std::string(info.param.name); });

struct ServerInformationCase {
    const char* name;
    // SQL run on the server information file before start-up reads it.
    const char* script;
    bool ready;
};

void PrintTo(const ServerInformationCase& c, std::ostream* os) { *os << c.name; }

class ServerInformationTest : public StartupTest, public ::testing::WithParamInterface<ServerInformationCase> {};

TEST_P(ServerInformationTest, DecidesWhetherStartUpGoesOn)
{
    const ServerInformationCase& c = GetParam();
    folder->open("VXiDatDet.MDB")->executeScript(c.script);
    if (!c.ready) {
        // Both messages appear, in this order, when the table holds no row. Several rows are as
        // good as one and raise no message.
        scripted().expect("Server and database information not found.", ui::vbOK, "Information message");
        scripted().expect("Please provide the server information then start.", ui::vbOK, "Information message");
    }
    EXPECT_EQ(start(), c.ready ? app::StartupOutcome::Ready : app::StartupOutcome::EndServerInfo);
    // Without server information start-up ends before the system database is connected, so the
    // pointer stays null.
    EXPECT_EQ(ctx().gCnSys != nullptr, c.ready);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServerInformationTest,
    ::testing::Values(ServerInformationCase{"SeveralRows", "INSERT INTO DataDet VALUES ('A', '', ''), ('B', '', '');", true},
                      ServerInformationCase{"NoRow", "DELETE FROM DataDet;", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, UnreadableServerFileEndsStartUpAfterTheError)
{
    QFile::remove(folder->file("VXiDatDet.MDB"));
    {
        // The inner block ends the QFile's life, which flushes and closes it before start() opens
        // the same file.
        QFile f(folder->file("VXiDatDet.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a database file at all, just text that fills the header page");
    }
    // The read error is reported first. After that start-up treats the file as holding no
    // information and shows the same two messages as for an empty table.
    scripted().expect("(Main load) ", ui::vbOK, "Informative message");
    scripted().expect("Server and database information not found.");
    scripted().expect("Please provide the server information then start.");
    EXPECT_EQ(start(), app::StartupOutcome::EndServerInfo);
}

TEST_F(StartupTest, MissingTemplateEndsTheProgramWithTheError)
{
    // The file list still asks for the copy and the work file is absent, so the copy itself fails.
    // The outcome is the same as for an unusable list, but the message names the missing template.
    QFile::remove(folder->file("VXDATWRK.MDB"));
    scripted().expect("File not found: VXDATWRK.MDB", ui::vbOK);
    EXPECT_EQ(start(), app::StartupOutcome::EndSettings);
}

TEST_F(StartupTest, FileNamesThatLeaveTheProgramFolderAreRefused)
{
    // The target would land one level above the program folder. The name is refused and the
    // program ends, and the last check looks in the parent folder to see that nothing was written
    // there.
    setFiles("(16, '1', 'VXDATWRK.MDB', '../DataWork.mdb', '0')");
    scripted().expect("Bad file name", ui::vbOK);
    EXPECT_EQ(start(), app::StartupOutcome::EndSettings);
    EXPECT_FALSE(QFile::exists(QDir(folder->path()).filePath("../DataWork.mdb")));
}

TEST_F(StartupTest, MissingSystemFileIsReportedAndLoadingGoesOn)
{
    QFile::remove(folder->file("VXSYSDB.MDB"));
    scripted().expect("(Main load) Could not find file", ui::vbOK, "Informative message");
    EXPECT_EQ(start(), app::StartupOutcome::Ready);
    // The two connections are opened independently: the system database is missing and stays null,
    // while the definitions database still connects. start() alone does not create the missing
    // file.
    EXPECT_FALSE(ctx().gCnSys);
    EXPECT_TRUE(ctx().gCnDatSet);
}

TEST_F(StartupTest, MissingSystemFileIsCreatedAndCompaniesCanBeMade)
{
    QFile::remove(folder->file("VXSYSDB.MDB"));
    // This call is what makes the missing file again, so it has to come before start(). Compare
    // the test above, which leaves it out.
    ASSERT_TRUE(app::prepareProgramFolder(folder->path()));
    ASSERT_TRUE(folder->exists("VXSYSDB.MDB"));
    ASSERT_EQ(start(), app::StartupOutcome::Ready);
    ASSERT_TRUE(ctx().gCnSys);
    EXPECT_TRUE(mainWindow->findChild<app::frmSelAccPhrm*>());
    addCompany("Shree Medicals");
    // One row proves that the recreated file has the company table and that the new company was
    // stored in it.
    EXPECT_EQ(folder->open("VXSYSDB.MDB")->query("SELECT NewName FROM NewMst").size(), 1u);
}

// A fixed file SQLite cannot read whole: start-up names it, every path to a
// company refuses, and the file stays exactly as it is until it is restored.
enum class Damage { Garbage, PagesOverwritten, Emptied };

struct DamagedFileCase {
    const char* name;
    const char* file;
    Damage damage;
};

void PrintTo(const DamagedFileCase& c, std::ostream* os) { *os << c.name; }

// Provides a folder in which a company already exists, and ways to break a file in it. The
// existing company matters: it gives the tests something that must be refused while the file is
// damaged and must come back afterwards.
class DamagedFileFixture : public StartupTest {
protected:
    // An earlier run made a company; the next start begins from a fresh context.
    void makeCompanyAndRestart()
    {
        // A fatal assertion inside a helper only leaves that helper. This macro makes the caller
        // stop as well, so no test goes on with a half-built folder.
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        ASSERT_NO_FATAL_FAILURE(addCompany("Shree Medicals"));
        mainWindow.reset();
        resetContext();
        // resetContext() drops the state of the earlier run, so the program folder's paths have to
        // be set again before the next start().
        InitGlobals(folder->path());
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(folder->file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Builds the damaged bytes from the good ones. PagesOverwritten needs more than 4096 good
    // bytes; a file of 20480 keeps the first 4096 and gets 16384 filler bytes, so its size does
    // not change. Garbage repeats 39 characters 200 times, 7800 bytes without a valid header.
    QByteArray damaged(const QByteArray& good, Damage d)
    {
        switch (d) {
        case Damage::Garbage:
            return QByteArray("this is not a database file, only text ").repeated(200);
        case Damage::PagesOverwritten:
            // The header page stays; every table's pages are gone.
            return good.left(4096) + QByteArray(good.size() - 4096, '\x5a');
        case Damage::Emptied:
            return {};
        }
        // Reached only for a value outside the three enumerators; it gives every path a return
        // value.
        return {};
    }
};

class DamagedFixedFileTest : public DamagedFileFixture, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFixedFileTest, IsNamedAndNoCompanyIsCreatedOrOpenedUntilItIsReadable)
{
    const DamagedFileCase& p = GetParam();
    const QString file = QString::fromLatin1(p.file);
    ASSERT_NO_FATAL_FAILURE(makeCompanyAndRestart());

    const QByteArray good = content(file);
    // damaged() subtracts 4096 from this size, so a smaller file would give no overwritten pages
    // to test.
    ASSERT_GT(good.size(), 4096);
    ASSERT_NO_FATAL_FAILURE(write(file, damaged(good, p.damage)));
    // Read back from disk as the reference for the later checks that nobody repaired, replaced or
    // wrote to the file.
    const QByteArray bad = content(file);
    const QString message = QStringLiteral("The file \"%1\" in the program folder is damaged").arg(file);

    // A damaged file is not a missing one: nothing makes it anew.
    ASSERT_TRUE(app::prepareProgramFolder(folder->path()));
    EXPECT_EQ(content(file), bad);
    // The earlier run has already made the working files, so the coming start should add none. Any
    // extra name later would mean a replacement or a side copy was created.
    const QStringList filesBefore = QDir(folder->path()).entryList(QDir::Files);

    scripted().expect(message, ui::vbOK, "Critical message");
    // Damage does not end the program: start-up reports it once and still comes up, but without
    // the company selection window.
    ASSERT_EQ(start(), app::StartupOutcome::Ready);
    ctx().gMdiForm = mainWindow.get();
    EXPECT_FALSE(mainWindow->findChild<app::frmSelAccPhrm*>());

    // The message is queued afresh for each menu item because each attempt reports the damage
    // again. Neither the selection window nor the new company window may open.
    for (const char* menu : {"mnuLogIn", "mnuSelComp"}) {
        scripted().expect(message, ui::vbOK, "Critical message");
        mainWindow->menuItem(menu)->trigger();
        EXPECT_FALSE(mainWindow->findChild<app::frmSelAccPhrm*>()) << menu;
        EXPECT_FALSE(mainWindow->findChild<app::frmCompInfo*>()) << menu;
    }
    app::CompanyInfo info;
    // The name and the full year of dates are filled in, so the refusal comes from the damaged
    // file and not from missing input.
    info.name = "New Traders";
    info.from = QDate(2024, 4, 1);
    info.to = QDate(2025, 3, 31);
    scripted().expect(message, ui::vbOK, "Critical message");
    EXPECT_NE(app::createCompany(info).status, app::CreateResult::Created);
    scripted().expect(message, ui::vbOK, "Critical message");
    EXPECT_FALSE(app::openCompany(1, 1));
    // A refused opening must not leave a company selected or its database connected.
    EXPECT_EQ(ctx().gNewId, 0);
    EXPECT_FALSE(ctx().gCnMst);

    EXPECT_EQ(content(file), bad);
    EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files), filesBefore);

    // Restored from a backup: the company is listed and opens again.
    ASSERT_NO_FATAL_FAILURE(write(file, good));
    // The file is readable again within the same run, and no restart is needed: the state of the
    // file is looked at on each attempt and not remembered from start-up.
    mainWindow->menuItem("mnuSelComp")->trigger();
    auto* selection = mainWindow->findChild<app::frmSelAccPhrm*>();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->findChild<QTreeWidget*>("TvwNewOld")->topLevelItemCount(), 1);
    EXPECT_TRUE(app::openCompany(1, 1));
    // The document kinds are filled again once the company opens, also after the definitions file
    // was the damaged one.
    EXPECT_TRUE(ctx().gInDocIds.split(',').contains("92"));
}

// Both fixed files go through all three kinds of damage, six cases in all.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFixedFileTest,
    ::testing::Values(DamagedFileCase{"SystemFileOfGarbage", "VXSYSDB.MDB", Damage::Garbage},
                      DamagedFileCase{"SystemFileWithItsTablesOverwritten", "VXSYSDB.MDB", Damage::PagesOverwritten},
                      DamagedFileCase{"SystemFileEmptied", "VXSYSDB.MDB", Damage::Emptied},
                      DamagedFileCase{"DefinitionsFileOfGarbage", "VXDATSet1.mdb", Damage::Garbage},
                      DamagedFileCase{"DefinitionsFileWithItsTablesOverwritten", "VXDATSet1.mdb", Damage::PagesOverwritten},
                      DamagedFileCase{"DefinitionsFileEmptied", "VXDATSet1.mdb", Damage::Emptied}),
    [](const auto& info) { return std::string(info.param.name); });

// The exit backup never puts a damaged file over the sound copy the day's backup holds.
TEST_F(DamagedFileFixture, ExitBackupKeepsTheDaysSoundCopy)
{
    ASSERT_NO_FATAL_FAILURE(makeCompanyAndRestart());
    const QString day = app::backupFolderName(QDate::currentDate());
    // This first backup is taken while the file is still sound. The empty result means that no
    // file failed to copy.
    ASSERT_TRUE(app::takeBackup(folder->path(), QDate::currentDate()).isEmpty());
    const QByteArray good = content("VXSYSDB.MDB");
    ASSERT_NO_FATAL_FAILURE(write("VXSYSDB.MDB", damaged(good, Damage::Garbage)));

    scripted().expect("\"VXSYSDB.MDB\" in the program folder is damaged");
    ASSERT_EQ(start(), app::StartupOutcome::Ready);
    scripted().expect("Do you want to take backup?", ui::vbYes);
    // The exit backup goes to the same day's folder. The damaged file is listed as not copied, and
    // its earlier copy has to stay.
    scripted().expect("These files could not be copied into the backup folder " + day + ":\rVXSYSDB.MDB (damaged)",
                      ui::vbOK, "Backup");
    mainWindow->close();
    EXPECT_EQ(content(day + "/VXSYSDB.MDB"), good);
    // One damaged file does not stop the rest: the sound definitions file is in the backup as
    // well.
    EXPECT_EQ(content(day + "/VXDATSet1.mdb"), content("VXDATSet1.mdb"));
}

TEST(ProgramFolderTest, EmptyFolderGetsEveryShippedFile)
{
    QTemporaryDir dir;
    // Neither of the two folder levels exists yet, so the call has to create the path as well as
    // the files.
    const QString path = dir.filePath("new/program");
    ASSERT_TRUE(app::prepareProgramFolder(path));
    for (const data::ShippedFile& f : data::shippedFiles())
        EXPECT_TRUE(QFile::exists(QDir(path).filePath(f.fileName))) << f.fileName.toStdString();
    // A second start leaves the files as they are.
    db::Connection(QDir(path).filePath("VXSYSDB.MDB")).execute("INSERT INTO NewMst (NewId, NewName) VALUES (1, 'A')");
    ASSERT_TRUE(app::prepareProgramFolder(path));
    // If the second call had made the file anew, the inserted row would be gone and the count
    // would be 0.
    EXPECT_EQ(db::Connection(QDir(path).filePath("VXSYSDB.MDB")).query("SELECT * FROM NewMst").size(), 1u);
}

TEST(ProgramFolderTest, FolderComesFromTheCommandLineThenTheEnvironment)
{
    // The environment variable is set while both command line forms are tried, which shows that
    // the command line wins.
    qputenv("VEVARE_FOLDER", "/tmp/from-env");
    EXPECT_EQ(app::resolveProgramFolder({"tarnvale", "--folder", "/tmp/given"}), "/tmp/given");
    EXPECT_EQ(app::resolveProgramFolder({"tarnvale", "--folder=/tmp/given2"}), "/tmp/given2");
    EXPECT_EQ(app::resolveProgramFolder({"tarnvale"}), "/tmp/from-env");
    qunsetenv("VEVARE_FOLDER");
    // With neither source there is still a default folder. Only its presence is checked, not its
    // value.
    EXPECT_FALSE(app::resolveProgramFolder({"tarnvale"}).isEmpty());
}

TEST(InitGlobalsTest, StartUpSettings)
{
    resetContext();
    InitGlobals("/prog");
    // A reference to the shared context, not a copy, so the later InitGlobals() calls show through
    // it.
    const Context& c = ctx();
    EXPECT_EQ(c.gAppPath, "/prog");
    EXPECT_EQ(c.gSysDbPath, "/prog/VXSYSDB.MDB");
    EXPECT_EQ(c.gDatSetDbPath, "/prog/VXDATSet1.mdb");
    EXPECT_EQ(c.gWorkDbPath, "/prog/DataWork.mdb");
    EXPECT_EQ(c.gSettingsDbPath, "/prog/Settings.mdb");
    EXPECT_EQ(c.gStkLogDbPath, "/prog/StockLog.mdb");
    EXPECT_EQ(c.gEngnDat, "FY042003.MDB");
    EXPECT_EQ(c.gLocId, 1);
    EXPECT_EQ(c.gSttsId, "1");
    EXPECT_EQ(c.gBusType, 6);
    EXPECT_EQ(c.gStdFilter, "NewId = 0 And OldId = 0 And SttsId = '1'");
    EXPECT_EQ(c.gBatchCap, "Batch No.     ");
    EXPECT_EQ(c.gExpiryCap, "Expiry Date   ");
    // The filter is built from the ids as they stand when the settings are applied again.
    ctx().gNewId = 3;
    // The year id appears in the filter under the name OldId. InitGlobals() keeps the ids it finds
    // and does not set them back to 0.
    ctx().gYearId = 12;
    InitGlobals("/prog");
    EXPECT_EQ(c.gStdFilter, "NewId = 3 And OldId = 12 And SttsId = '1'");
    // The database password is a setting; there is no built-in one.
    const QByteArray saved = qgetenv("VEVARE_DB_PASSWORD");
    qunsetenv("VEVARE_DB_PASSWORD");
    InitGlobals("/prog");
    EXPECT_EQ(c.gDbPass, "");
    qputenv("VEVARE_DB_PASSWORD", "Kept");
    InitGlobals("/prog");
    EXPECT_EQ(c.gDbPass, "Kept");
    if (saved.isNull())
        qunsetenv("VEVARE_DB_PASSWORD");
    else
        qputenv("VEVARE_DB_PASSWORD", saved);
    // Leaves no trace of the ids 3 and 12 for tests that run later.
    resetContext();
}

} // namespace
