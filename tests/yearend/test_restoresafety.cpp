// A restore, a backup and the work on the companies on one program folder:
// a disk that fills, a program started meanwhile, a folder moved after a
// restore was cut off, a company created or deleted during a restore, and a
// backup list that names a file outside its folder. Each case ends with every
// data file compared against the backup or the folder before (all or none),
// and the bills saved looked for through the company opening.

#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/companyedit.h"
#include "app/session.h"
#include "common/context.h"
#include "platform/db/transaction.h"
#include "services/backup/backup.h"
#include "services/maintenance/run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace vv {
namespace {

using test::dumpRows;

const QDate kRestoreDay(2026, 12, 27);  // the day the restoring child restores on
const QDate kBackupDay(2026, 12, 20);

const QString kOpeningRefusal = QStringLiteral(
    "A restore of data is under way or did not finish: no company can be opened until it is done. If no restore is "
    "under way, start the program again: it puts the data files back as they were.");

std::map<QString, QByteArray> digestsOf(const QString& folder)
{
    std::map<QString, QByteArray> out;
    for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        out[n] = test::fileDigest(QDir(folder).filePath(n));
    return out;
}

class SafetyTest : public test::OpenCompanyTest {
protected:
    QTemporaryDir target;
    void bill(int id, double amount)
    {
        db::Transaction tx(*ctx().gCnYear);
        ctx().gCnYear->execute(
            "INSERT OR REPLACE INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (?, 1, 1, 1, 1, ?)",
            {id, amount});
        tx.commit();
    }
    static QStringList bills(db::Connection& cn) { return dumpRows(cn, "select OpBalId, OpAmt from OpBal order by OpBalId"); }
    // The backup in `target` holds bill 1 at 1000 and mark 1 in every data
    // file; the folder then holds bill 1 at 600 and mark 2 in every file.
    void backupThenWork()
    {
        bill(1, 1000);
        test::markDataFiles(folder->path(), 1);
        ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
        bill(1, 600);
        test::markDataFiles(folder->path(), 2);
        names = backup::dataFiles(folder->path());
    }
    // This program lets go of the folder, as a workstation that ends.
    void leave()
    {
        mainWindow.reset();
        resetContext();
    }
    // The program started again on `path` (the folder, or where it was moved),
    // the company opened as a clerk opens it.
    void startOn(const QString& path)
    {
        leave();
        InitGlobals(path);
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    }
    QStringList names;
};

// ---------------------------------------------------------------------------
// A disk that really fills.

class SmallDiskTest : public SafetyTest {
protected:
    void SetUp() override
    {
        disk.emplace(qint64(96) << 20);
        if (!disk->why().isEmpty())
            GTEST_SKIP() << disk->why().toStdString();
        // The program folder on the small disk; the backup's folder not.
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(disk->path()));
        OpenCompanyTest::SetUp();
        if (tmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmp);
        ASSERT_TRUE(folder->path().startsWith(disk->path()));
    }
    void TearDown() override
    {
        maintenance::setMaintenanceStepHook({});
        SafetyTest::TearDown();
        folder.reset();
        disk.reset();
    }
    std::optional<test::SmallDisk> disk;
};

// A year of the backup larger than the room left: its write fails part-way.
TEST_F(SmallDiskTest, ARestoreWhoseYearDoesNotFitPutsEveryFileBack)
{
    bill(1, 1000);
    ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 19000) "
                           "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                           "SELECT i, 1, 1, 1, i, printf('%0600d', i) FROM n");
    test::markDataFiles(folder->path(), 1);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    // Today's year is small again.
    ctx().gCnYear->execute("DELETE FROM OpBal WHERE OpBalId >= 1000");
    ctx().gCnYear->execute("VACUUM");
    bill(1, 600);
    test::markDataFiles(folder->path(), 2);
    names = backup::dataFiles(folder->path());
    const qint64 year = QFileInfo(QDir(target.path()).filePath("T11.sdb")).size();
    // Once the safety copy is taken, room for half the backup's year is left.
    maintenance::setMaintenanceStepHook([&](const char* step) {
        if (QString::fromUtf8(step) == "marked")
            disk->leaveFree(year / 2);
    });
    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), kRestoreDay);
    maintenance::setMaintenanceStepHook({});
    EXPECT_NE(r.status, backup::RestoreResult::Restored);
    EXPECT_EQ(r.reason.indexOf("started meanwhile"), -1) << r.reason.toStdString();
    disk->makeRoom();

    leave();
    if (r.status == backup::RestoreResult::PutBackFailed)
        test::scripted().expect(backup::cutRestoreMessage(QDir::cleanPath(target.path())), ui::vbOK);
    ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 2));
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
}

// A backup onto a disk that fills as its last copy is put in place: its
// list cannot be written, so it is no backup, and never said to be one.
class BackupFillsTheDiskTest : public SafetyTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        maintenance::setMaintenanceStepHook({});
        SafetyTest::TearDown();
    }
    backup::CopyResult backUp(const QString& into)
    {
        return std::string(GetParam()) == "exit" ? backup::copyEachDataFile(folder->path(), into)
                                                 : backup::copyDataFiles(folder->path(), into);
    }
};

TEST_P(BackupFillsTheDiskTest, ItIsNotSaidToHaveSucceededAndIsNotRestored)
{
    test::SmallDisk disk(qint64(64) << 20);
    if (!disk.why().isEmpty())
        GTEST_SKIP() << disk.why().toStdString();
    const QString into = QDir(disk.path()).filePath("backup");
    ASSERT_TRUE(QDir().mkdir(into));
    bill(1, 1000);
    ASSERT_TRUE(backUp(into).ok());
    bill(1, 600);
    const QStringList all = backup::dataFiles(folder->path());
    maintenance::setMaintenanceStepHook([&](const char* step) {
        if (QString::fromUtf8(step) == "moved " + all.last())
            disk.fill();
    });
    const backup::CopyResult r = backUp(into);
    maintenance::setMaintenanceStepHook({});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failed, QStringList{backup::kBackupList});
    disk.makeRoom();
    QFile list(QDir(into).filePath(backup::kBackupList));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "unfinished\n");
    const auto before = digestsOf(folder->path());
    const backup::RestoreResult refused = backup::restoreData(folder->path(), into, kRestoreDay);
    EXPECT_EQ(refused.status, backup::RestoreResult::Refused) << refused.reason.toStdString();
    EXPECT_EQ(digestsOf(folder->path()), before);

    // With room again the next backup is whole, and restores.
    ASSERT_TRUE(backUp(into).ok());
    bill(1, 250);
    ASSERT_EQ(backup::restoreData(folder->path(), into, kRestoreDay).status, backup::RestoreResult::Restored);
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::dataFileMarks(into, all));
    ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
}

INSTANTIATE_TEST_SUITE_P(Runs, BackupFillsTheDiskTest, ::testing::Values("window", "exit"),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------
// Other programs on the folder, as processes of their own: one backs up as
// the exit does and stops, once, after the masters are copied ("paused")
// until told to go on; one creates a company and stops after its rows are
// added. Each says "status" and how it ended.
TEST(SafetyWork, DISABLED_Works)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the restore safety tests only";
    const QString job = qEnvironmentVariable("VEVARE_TEST_CHILD_JOB");
    const auto pause = [step = order->killAt](const char* named) {
        if (step == named) {
            tellParent("paused");
            parentSays();
        }
    };
    if (job == QLatin1String("backup")) {
        maintenance::setMaintenanceStepHook(pause);
        const QStringList failed = app::takeBackup(order->folder, kBackupDay);
        tellParent("status " + failed.join(',').toUtf8());
        return;
    }
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(order->folder, main, false));
    test::scripted().setLenient(true);
    app::setCreationStepHook(pause);
    app::CompanyInfo info;
    info.name = QStringLiteral("Made Meanwhile");
    info.from = QDate(2024, 4, 1);
    info.to = QDate(2025, 3, 31);
    const app::CreateResult r = app::createCompany(info);
    app::setCreationStepHook({});
    tellParent("status " + QByteArray(r.status == app::CreateResult::Created ? "created" : "not created"));
}

class WorkDuringARestoreTest : public SafetyTest {
protected:
    void start(ChildWorkstation& w, const char* suite, const char* job, const char* pauseAt)
    {
        w.start(suite, folder->path(),
                {{"VEVARE_TEST_CHILD_JOB", job},
                 {"VEVARE_TEST_CHILD_KILL_AT", pauseAt},
                 {"VEVARE_TEST_CHILD_SOURCE", target.path()}});
    }
    // A restore in a program of its own, stopped after the masters are restored.
    void restoreHalfWay(ChildWorkstation& restorer)
    {
        start(restorer, "Workstation", "restore", "restored M1.sdb");
        ASSERT_TRUE(restorer.waitFor("paused")) << restorer.output();
    }
    static void finish(ChildWorkstation& w, const std::string& status)
    {
        w.tell("go");
        ASSERT_TRUE(w.waitFor("status")) << w.output();
        EXPECT_EQ(w.said("status").first().toStdString(), status) << w.output();
    }
    QString exitBackup() const { return folder->file(app::backupFolderName(kBackupDay)); }
};

TEST_F(WorkDuringARestoreTest, ABackupIsRefusedWhileARestoreRunsOrDidNotFinishAndTheDaysBackupStands)
{
    ASSERT_NO_FATAL_FAILURE(backupThenWork());
    // The day's backups, by the exit and by the Back Up window.
    QTemporaryDir windowBackup;
    ASSERT_TRUE(app::takeBackup(folder->path(), kBackupDay).isEmpty());
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), windowBackup.path()).ok());
    const auto exitBefore = digestsOf(exitBackup());
    const auto windowBefore = digestsOf(windowBackup.path());
    leave();
    const auto refusals = [&] {
        const QStringList exit = app::takeBackup(folder->path(), kBackupDay);
        ASSERT_EQ(exit.size(), 1);
        EXPECT_NE(exit.first().indexOf("a restore of data is under way on this folder"), -1) << exit.first().toStdString();
        const backup::CopyResult window = backup::copyDataFiles(folder->path(), windowBackup.path());
        EXPECT_NE(window.reason.indexOf("a restore of data is under way on this folder"), -1)
            << window.reason.toStdString();
        EXPECT_TRUE(window.copied.isEmpty());
        EXPECT_EQ(digestsOf(exitBackup()), exitBefore);
        EXPECT_EQ(digestsOf(windowBackup.path()), windowBefore);
    };

    // While a restore runs elsewhere.
    {
        ChildWorkstation restorer;
        ASSERT_NO_FATAL_FAILURE(restoreHalfWay(restorer));
        ASSERT_NO_FATAL_FAILURE(refusals());
        ASSERT_NO_FATAL_FAILURE(finish(restorer, "status 0 "));
    }
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 1));

    // While a restore that was cut off is not yet put back.
    test::markDataFiles(folder->path(), 3);
    ASSERT_NO_FATAL_FAILURE(runKilledChild("RestoreChild", folder->path(), "restored M1.sdb",
                                           {{"VEVARE_TEST_CHILD_SOURCE", target.path()}}));
    ASSERT_TRUE(folder->exists(backup::kRestoreMarker));
    ASSERT_NO_FATAL_FAILURE(refusals());

    // The next start puts it back; then the backup goes through.
    test::scripted().expect(backup::cutRestoreMessage(QDir::cleanPath(target.path())), ui::vbOK);
    ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 3));
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|1000"});
    ASSERT_TRUE(app::takeBackup(folder->path(), kBackupDay).isEmpty());
    EXPECT_EQ(test::dataFileMarks(exitBackup(), names), test::marked(names, 3));
}

TEST_F(WorkDuringARestoreTest, ARestoreIsRefusedWhileABackupRunsAndTheBackupIsWhole)
{
    ASSERT_NO_FATAL_FAILURE(backupThenWork());
    leave();
    ChildWorkstation backer;
    start(backer, "SafetyWork", "backup", "moved M1.sdb");
    ASSERT_TRUE(backer.waitFor("paused")) << backer.output();
    const auto before = digestsOf(folder->path());
    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), kRestoreDay);
    EXPECT_EQ(r.status, backup::RestoreResult::Busy) << r.reason.toStdString();
    EXPECT_EQ(digestsOf(folder->path()), before);
    ASSERT_NO_FATAL_FAILURE(finish(backer, "status "));
    // The backup is of one state, and restores.
    EXPECT_EQ(test::dataFileMarks(exitBackup(), names), test::marked(names, 2));
    ASSERT_EQ(backup::restoreData(folder->path(), exitBackup(), kRestoreDay).status, backup::RestoreResult::Restored);
    ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
}

TEST_F(WorkDuringARestoreTest, CreatingOrDeletingACompanyIsRefusedWhileARestoreRuns)
{
    ASSERT_NO_FATAL_FAILURE(addCompany("Second Traders"));
    ASSERT_NO_FATAL_FAILURE(backupThenWork());
    const QStringList companies = dumpRows(*ctx().gCnSys, "select NewId, NewName from NewMst order by NewId");
    ChildWorkstation restorer;
    leave();
    ASSERT_NO_FATAL_FAILURE(restoreHalfWay(restorer));
    // A clerk starts the program meanwhile and tries both.
    InitGlobals(folder->path());
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    logInAsSuperUser();
    test::scripted().expect(kOpeningRefusal, ui::vbOK, "Critical message");
    app::CompanyInfo info;
    info.name = QStringLiteral("Made Meanwhile");
    info.from = QDate(2024, 4, 1);
    info.to = QDate(2025, 3, 31);
    EXPECT_NE(app::createCompany(info).status, app::CreateResult::Created);
    test::scripted().expect(kOpeningRefusal, ui::vbOK, "Critical message");
    EXPECT_FALSE(app::deleteCompanyOrYear({2, 0}).deleted);
    ASSERT_NO_FATAL_FAILURE(finish(restorer, "status 0 "));

    // The folder is the backup's, every file of it, with both companies.
    ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 1));
    EXPECT_EQ(dumpRows(*ctx().gCnSys, "select NewId, NewName from NewMst order by NewId"), companies);
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|1000"});
}

TEST_F(WorkDuringARestoreTest, ARestoreIsRefusedWhileACompanyIsBeingCreated)
{
    ASSERT_NO_FATAL_FAILURE(backupThenWork());
    leave();
    ChildWorkstation creator;
    start(creator, "SafetyWork", "create", "rows added");
    ASSERT_TRUE(creator.waitFor("paused")) << creator.output();
    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), kRestoreDay);
    EXPECT_EQ(r.status, backup::RestoreResult::Busy) << r.reason.toStdString();
    EXPECT_EQ(r.reason, backup::companiesOpenText());
    ASSERT_NO_FATAL_FAILURE(finish(creator, "status created"));

    ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
    EXPECT_EQ(test::dataFileMarks(folder->path(), names), test::marked(names, 2));
    EXPECT_EQ(dumpRows(*ctx().gCnSys, "select NewId, NewName from NewMst order by NewId"),
              (QStringList{"1|Test Traders", "2|Made Meanwhile"}));
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
    ASSERT_TRUE(app::openCompany(2, 2));
}

// ---------------------------------------------------------------------------
// A restore cut off, then the program folder moved (or renamed) with its
// safety copy; or its safety copy gone.

struct MovedCase {
    const char* name;
    bool oldMarker;     // the marker names the safety folder by its whole path, as before
    bool safetyGone;    // the safety copy is not there
};
void PrintTo(const MovedCase& c, std::ostream* os) { *os << c.name; }

class MovedFolderTest : public SafetyTest, public ::testing::WithParamInterface<MovedCase> {
protected:
    void TearDown() override
    {
        SafetyTest::TearDown();
        if (!moved.isEmpty())
            QDir(moved).removeRecursively();
    }
    QString moved;
};

TEST_P(MovedFolderTest, TheNextStartPutsTheFilesBackFromTheSafetyCopyThatMovedWithIt)
{
    ASSERT_NO_FATAL_FAILURE(backupThenWork());
    leave();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("RestoreChild", folder->path(), "restored M1.sdb",
                                           {{"VEVARE_TEST_CHILD_SOURCE", target.path()}}));
    const QString safety = folder->file(backup::safetyFolderName(kRestoreDay));
    if (GetParam().oldMarker) {
        QFile marker(folder->file(backup::kRestoreMarker));
        ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = marker.readAll().split('\n');
        marker.close();
        ASSERT_GE(lines.size(), 2);
        lines[1] = QFile::encodeName(safety);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly | QIODevice::Truncate));
        marker.write(lines.join('\n'));
        marker.close();
    }
    moved = folder->path() + "-moved";
    ASSERT_TRUE(QDir().rename(folder->path(), moved));
    const QString movedSafety = QDir(moved).filePath(backup::safetyFolderName(kRestoreDay));
    QString aside;
    if (GetParam().safetyGone) {
        aside = moved + "-aside";
        ASSERT_TRUE(QDir().rename(movedSafety, aside));
        // The start says the safety copy is not there, for the files the
        // restore had begun on; no company opens.
        const QStringList begun = names.mid(0, int(names.indexOf("M1.sdb")) + 1);
        test::scripted().expect(backup::notBackMessage(begun, QDir::cleanPath(movedSafety)), ui::vbOK);
    }
    if (!GetParam().safetyGone)
        test::scripted().expect(backup::cutRestoreMessage(QDir::cleanPath(target.path())), ui::vbOK);
    ASSERT_NO_FATAL_FAILURE(startOn(moved));
    if (GetParam().safetyGone) {
        test::scripted().expect(kOpeningRefusal, ui::vbOK, "Critical message");
        EXPECT_FALSE(app::openCompany(1, 1));
        // With the safety copy back in its place, the next start puts the files back.
        ASSERT_TRUE(QDir().rename(aside, movedSafety));
        test::scripted().expect(backup::cutRestoreMessage(QDir::cleanPath(target.path())), ui::vbOK);
        ASSERT_NO_FATAL_FAILURE(startOn(moved));
    }
    EXPECT_EQ(test::dataFileMarks(moved), test::marked(names, 2));
    EXPECT_FALSE(QFileInfo::exists(QDir(moved).filePath(backup::kRestoreMarker)));
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
    // Back where the fixture made it, for its clean-up.
    leave();
    ASSERT_TRUE(QDir().rename(moved, folder->path()));
    moved.clear();
}

INSTANTIATE_TEST_SUITE_P(Forms, MovedFolderTest,
                         ::testing::Values(MovedCase{"Moved", false, false}, MovedCase{"MovedWithAnOlderMarker", true, false},
                                           MovedCase{"SafetyCopyGone", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A marker left empty (as a write to a full disk once left it) or cut short
// does not say what the restore changed: every file of its safety copy goes back.
TEST_F(SafetyTest, AMarkerThatCannotBeReadPutsEveryFileOfTheSafetyCopyBack)
{
    ASSERT_NO_FATAL_FAILURE(backupThenWork());
    leave();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("RestoreChild", folder->path(), "restored T11.sdb",
                                           {{"VEVARE_TEST_CHILD_SOURCE", target.path()}}));
    for (const QByteArray& left : {QByteArray(), QByteArray("/some")}) {
        SCOPED_TRACE(left.isEmpty() ? "empty" : "cut short");
        QFile marker(folder->file(backup::kRestoreMarker));
        ASSERT_TRUE(marker.exists());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly | QIODevice::Truncate));
        marker.write(left);
        marker.close();
        test::scripted().expect(backup::cutRestoreMessage(QDir::cleanPath(target.path())), ui::vbOK);
        ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
        EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 2));
        EXPECT_FALSE(folder->exists(backup::kRestoreMarker));
        ASSERT_TRUE(app::openCompany(1, 1));
        EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
        // The same cut restore again, for the next form.
        if (left.isEmpty()) {
            leave();
            ASSERT_NO_FATAL_FAILURE(runKilledChild("RestoreChild", folder->path(), "restored T11.sdb",
                                                   {{"VEVARE_TEST_CHILD_SOURCE", target.path()}}));
        }
    }
}

// ---------------------------------------------------------------------------
// A backup folder whose list names files that are no data files of its own.

TEST_F(SafetyTest, ABackupCarriesOverOnlyTheDataFilesOfItsOwnFolder)
{
    QTemporaryDir outer;
    const QString into = QDir(outer.path()).filePath("backup");
    ASSERT_TRUE(QDir().mkdir(into));
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), into).ok());
    // Names of the right length that lead out of the folder, or are no data files.
    QFile list(QDir(into).filePath(backup::kBackupList));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray text = list.readAll();
    list.close();
    const QByteArray outside = "outside data";
    for (const QString& path : {QDir(outer.path()).filePath("x.sdb"), QDir(into).filePath("notes.txt")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(outside);
    }
    const QByteArray size = QByteArray::number(outside.size());
    text += "../x.sdb\t" + size + "\n" + QFile::encodeName(QDir(outer.path()).filePath("x.sdb")) + "\t" + size + "\n"
            + "notes.txt\t" + size + "\n";
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(text);
    list.close();
    bill(1, 600);

    for (const char* how : {"window", "exit"}) {
        SCOPED_TRACE(how);
        const backup::CopyResult r = std::string(how) == "exit" ? backup::copyEachDataFile(folder->path(), into)
                                                                : backup::copyDataFiles(folder->path(), into);
        ASSERT_TRUE(r.ok()) << r.reason.toStdString();
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        QStringList named;
        for (const QByteArray& line : list.readAll().split('\n'))
            if (line.contains('\t'))
                named << QString::fromUtf8(line.left(line.indexOf('\t')));
        list.close();
        EXPECT_EQ(named, backup::dataFiles(folder->path()));
    }
    // The backup restores, every data file of it.
    bill(1, 250);
    const backup::RestoreResult r = backup::restoreData(folder->path(), into, kRestoreDay);
    ASSERT_EQ(r.status, backup::RestoreResult::Restored) << r.reason.toStdString();
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::dataFileMarks(into, backup::dataFiles(folder->path())));
    ASSERT_NO_FATAL_FAILURE(startOn(folder->path()));
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
}

} // namespace
} // namespace vv
