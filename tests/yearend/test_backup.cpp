#include "support/killed_child.h"
#include "support/damaged_files.h"
#include "support/full_disk.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/session.h"
#include "common/context.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "services/backup/backup.h"
#include "services/backup/folderlock.h"
#include "services/maintenance/run.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmBackUp.h"

#include <QPushButton>
#include <QTest>
#include <QThread>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <map>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace vv {
namespace {

using test::dumpRows;

class BackupTest : public test::OpenCompanyTest {
protected:
    QTemporaryDir target;
    // A bill the tests change and look for, in the year file and the system file.
    void bill(int id, double amount)
    {
        ctx().gCnYear->execute("INSERT OR REPLACE INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (?, 1, 1, 1, 1, ?)",
                               {id, amount});
    }
    QStringList bills(db::Connection& cn) { return dumpRows(cn, "select OpBalId, OpAmt from OpBal order by OpBalId"); }
    QStringList leftovers(const QString& folder)
    {
        return QDir(folder).entryList({"*.part", "*.part-journal", backup::kRestoreMarker}, QDir::Files);
    }
};

TEST_F(BackupTest, EveryDataFileLyingInTheFolderIsCopiedWhole)
{
    bill(1, 1000);
    QFile(folder->file("notes.txt")).open(QIODevice::WriteOnly);
    QDir().mkpath(folder->file("sub"));
    ASSERT_TRUE(QFile::copy(folder->file("T11.sdb"), folder->file("sub/T99.sdb")));
    const backup::CopyResult r = backup::copyDataFiles(folder->path(), target.path());
    EXPECT_TRUE(r.ok()) << r.failed.join(',').toStdString() << r.reason.toStdString();
    QStringList want = backup::dataFiles(folder->path());
    EXPECT_TRUE(want.contains("T11.sdb"));
    EXPECT_TRUE(want.contains("VXSYSDB.MDB", Qt::CaseInsensitive));
    EXPECT_FALSE(want.contains("T99.sdb"));
    EXPECT_EQ(r.copied, want);
    // The list written last names each file with its length.
    QFile list(QDir(target.path()).filePath(backup::kBackupList));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> listed = list.readAll().split('\n');
    EXPECT_EQ(listed.first(), "complete");
    EXPECT_TRUE(listed.contains("T11.sdb\t" + QByteArray::number(QFileInfo(QDir(target.path()).filePath("T11.sdb")).size())));
    EXPECT_EQ(listed.size(), want.size() + 2);  // the heading, each file, the last line's end
    QStringList got = QDir(target.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList sorted = want;
    sorted << backup::kBackupList;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(got, sorted);
    db::Connection copy(QDir(target.path()).filePath("T11.sdb"));
    EXPECT_EQ(copy.query("pragma integrity_check")[0].toString(), "ok");
    EXPECT_EQ(bills(copy), QStringList{"1|1000"});
}

TEST_F(BackupTest, ASaveUnderWayIsNotInTheCopyAndAFolderThatCannotBeWrittenCopiesNothing)
{
    bill(1, 1000);
    // Another workstation is saving a bill meanwhile.
    db::Connection other(folder->file("T11.sdb"));
    db::Transaction tx(other);
    other.execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (2, 1, 1, 1, 400)");
    const backup::CopyResult r = backup::copyDataFiles(folder->path(), target.path(), QStringList{"T11.sdb"});
    tx.commit();
    ASSERT_TRUE(r.ok()) << r.reason.toStdString();
    db::Connection copy(QDir(target.path()).filePath("T11.sdb"));
    EXPECT_EQ(copy.query("pragma integrity_check")[0].toString(), "ok");
    EXPECT_EQ(bills(copy), QStringList{"1|1000"});

    const backup::CopyResult none = backup::copyDataFiles(folder->path(), target.filePath("missing"));
    EXPECT_TRUE(none.copied.isEmpty());
    EXPECT_TRUE(none.reason.startsWith(target.filePath("missing"))) << none.reason.toStdString();
}

// Run by the lock test in a process of its own: another workstation tries
// to begin a save on the file it is given, without waiting, and passes when
// the outcome is the one it is told to expect ("refused" or "begun").
TEST(BackupChild, DISABLED_TriesToBeginASave)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the lock test only";
    db::Connection cn(file, 0);
    bool refused = false;
    try {
        cn.execute("BEGIN IMMEDIATE");
        cn.execute("ROLLBACK");
    } catch (const db::Error& e) {
        refused = e.kind() == db::Error::Kind::Locked;
    }
    EXPECT_EQ(refused ? "refused" : "begun", qEnvironmentVariable("VEVARE_TEST_CHILD_EXPECT").toStdString());
}

// Run by the hot journal test in a process of its own: changes most of the
// year file with a small cache, so changed pages reach the file, and is
// killed before the commit.
TEST(BackupChild, DISABLED_IsKilledPartWayThroughASave)
{
    const QString folder = qEnvironmentVariable("VEVARE_TEST_CHILD_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the kill test only";
    db::Connection cn(QDir(folder).filePath("T11.sdb"));
    cn.execute("PRAGMA cache_size=5");
    cn.execute("BEGIN IMMEDIATE");
    cn.execute("UPDATE OpBal SET OpAmt = -1, OpRmk = 'half saved'");
    cn.execute("DELETE FROM OpBal WHERE OpBalId % 3 = 0");
    std::raise(SIGKILL);
}

TEST_F(BackupTest, ACopyBesideAnotherWorkstationsOpenSaveHoldsTheCommittedDataAndLeavesItsLockHeld)
{
    bill(1, 1000);
    const QString year = folder->file("T11.sdb");
    const auto otherWorkstation = [&](const char* expect) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEVARE_TEST_CHILD_FILE", year);
        env.insert("VEVARE_TEST_CHILD_EXPECT", expect);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=BackupChild.DISABLED_TriesToBeginASave", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << expect << ": " << child.readAll().toStdString();
    };
    // A save under way in this process: the bill changed, a hundred more
    // rows, none of it committed; its write lock keeps the others out.
    db::Connection other(year);
    other.execute("BEGIN IMMEDIATE");
    other.execute("UPDATE OpBal SET OpAmt = 600 WHERE OpBalId = 1");
    other.execute("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 101) "
                  "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                  "SELECT i, 1, 1, 1, i, printf('%0500d', i) FROM n");
    ASSERT_NO_FATAL_FAILURE(otherWorkstation("refused"));

    const backup::CopyResult r = backup::copyDataFiles(folder->path(), target.path(), QStringList{"T11.sdb"});
    ASSERT_TRUE(r.ok()) << r.reason.toStdString() << r.failed.join(',').toStdString();
    {
        db::Connection copy(QDir(target.path()).filePath("T11.sdb"));
        EXPECT_EQ(copy.query("pragma integrity_check")[0].toString(), "ok");
        EXPECT_EQ(bills(copy), QStringList{"1|1000"});
    }
    // The copy let go of nothing this process holds on the file.
    ASSERT_NO_FATAL_FAILURE(otherWorkstation("refused"));
    other.execute("COMMIT");
    EXPECT_EQ(bills(*ctx().gCnYear).size(), 101);
    ASSERT_NO_FATAL_FAILURE(otherWorkstation("begun"));
}

TEST_F(BackupTest, ACopyOfAFileAKilledSaveLeftHalfWrittenHoldsTheDataBeforeThatSave)
{
    ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                           "SELECT i, 1, 1, 1, 10 * i, printf('%0500d', i) FROM n");
    const QStringList before = bills(*ctx().gCnYear);
    ASSERT_NO_FATAL_FAILURE(runKilledChild("BackupChild", folder->path(), QString()));
    // The killed writer's pages are in the file, its journal still to play back.
    QFile journal(folder->file("T11.sdb-journal"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    ASSERT_NE(journal.read(1), QByteArray(1, '\0'));

    const backup::CopyResult r = backup::copyDataFiles(folder->path(), target.path(), QStringList{"T11.sdb"});
    ASSERT_TRUE(r.ok()) << r.reason.toStdString() << r.failed.join(',').toStdString();
    db::Connection copy(QDir(target.path()).filePath("T11.sdb"));
    EXPECT_EQ(copy.query("pragma integrity_check")[0].toString(), "ok");
    EXPECT_EQ(bills(copy), before);
}

TEST_F(BackupTest, AFileInWalModeIsCopiedWithWhatItsLogHolds)
{
    // A file kept in WAL mode holds its latest rows in the log beside it
    // until a checkpoint, which the open connection here holds off.
    const QString wal = folder->file("W1.sdb");
    ASSERT_TRUE(QFile::copy(folder->file("T11.sdb"), wal));
    db::Connection cn(wal);
    ASSERT_EQ(cn.query("PRAGMA journal_mode=WAL")[0].toString(), "wal");
    cn.execute("PRAGMA wal_autocheckpoint=0");
    cn.execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (7, 1, 1, 1, 70)");
    ASSERT_GT(QFileInfo(wal + "-wal").size(), 0);

    const backup::CopyResult r = backup::copyDataFiles(folder->path(), target.path(), QStringList{"W1.sdb"});
    ASSERT_TRUE(r.ok()) << r.reason.toStdString() << r.failed.join(',').toStdString();
    db::Connection copy(QDir(target.path()).filePath("W1.sdb"));
    EXPECT_EQ(copy.query("pragma integrity_check")[0].toString(), "ok");
    EXPECT_EQ(bills(copy), QStringList{"7|70"});
}

TEST_F(BackupTest, ARestorePutsTheCopyInPlaceAndKeepsASafetyCopy)
{
    bill(1, 1000);
    // The backup differs from the folder in every data file.
    test::markDataFiles(folder->path(), 1);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    test::markDataFiles(folder->path(), 2);
    const QStringList names = backup::dataFiles(folder->path());
    bill(1, 600);
    bill(2, 250);
    // Another workstation has the year open across the restore.
    db::Connection other(folder->file("T11.sdb"));
    EXPECT_EQ(bills(other).size(), 2);

    const QDate day(2026, 12, 27);
    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), day);
    ASSERT_EQ(r.status, backup::RestoreResult::Restored) << r.reason.toStdString();
    EXPECT_EQ(QFileInfo(r.safetyFolder).fileName(), "NewAutoBack-27-Dec-2026");
    EXPECT_EQ(bills(other), QStringList{"1|1000"});
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|1000"});
    db::Connection safety(QDir(r.safetyFolder).filePath("T11.sdb"));
    EXPECT_EQ(bills(safety), (QStringList{"1|600", "2|250"}));
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 1));
    EXPECT_EQ(test::dataFileMarks(r.safetyFolder), test::marked(names, 2));
    EXPECT_TRUE(leftovers(folder->path()).isEmpty());
    // Its save of the bill the restore removed finds no row to change.
    EXPECT_EQ(other.execute("UPDATE OpBal SET OpAmt = 300 WHERE OpBalId = 2"), 0);

    QTemporaryDir empty;
    const backup::RestoreResult none = backup::restoreData(folder->path(), empty.path(), day);
    EXPECT_EQ(none.status, backup::RestoreResult::NoFiles);
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|1000"});
}

TEST_F(BackupTest, ARestoreThatFailsPutsEveryFileBack)
{
    bill(1, 1000);
    // The backup differs from the folder in every data file.
    test::markDataFiles(folder->path(), 1);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    test::markDataFiles(folder->path(), 2);
    const QStringList names = backup::dataFiles(folder->path());
    bill(1, 600);
    // The copy brings a file the folder lacks; it goes again with the rest.
    ASSERT_TRUE(QFile::copy(QDir(target.path()).filePath("T11.sdb"), QDir(target.path()).filePath("T19.sdb")));
    // The first write of the year file fails; putting it back succeeds.
    bool failed = false;
    maintenance::setMaintenanceStepHook([&](const char* step) {
        if (QString::fromUtf8(step) == "restored T11.sdb" && !std::exchange(failed, true))
            throw std::runtime_error("cut");
    });
    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
    maintenance::setMaintenanceStepHook({});
    EXPECT_EQ(r.status, backup::RestoreResult::Failed);
    EXPECT_EQ(r.failed, QStringList{"T11.sdb"});
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 2));
    EXPECT_FALSE(folder->exists("T19.sdb"));
    EXPECT_TRUE(leftovers(folder->path()).isEmpty());
}

// A full disk for data files: the largest file does not fit, by one byte.
class FullDiskBackupTest : public BackupTest {
protected:
    qint64 largest() const { return test::largestDataFile(folder->path()); }
    QStringList largerThan(qint64 bytes) const { return test::dataFilesLargerThan(folder->path(), bytes); }
    std::map<QString, QByteArray> digests() const
    {
        std::map<QString, QByteArray> out;
        for (const QString& n : QDir(folder->path()).entryList(QDir::Files | QDir::Hidden))
            out[n] = test::fileDigest(folder->file(n));
        return out;
    }
};

TEST_F(FullDiskBackupTest, ABackupThatDoesNotFitLeavesTheOlderBackupWholeAndTheNextBackupCopiesAll)
{
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    std::map<QString, QByteArray> older;
    for (const QString& n : QDir(target.path()).entryList(QDir::Files | QDir::Hidden))
        older[n] = test::fileDigest(target.filePath(n));
    // Today's work in both the masters and the year.
    bill(1, 600);
    ctx().gCnMst->execute("INSERT INTO UnitMst (UnitId, UnitName) VALUES (77, 'Box')");
    const qint64 limit = largest() - 1;
    const QStringList tooBig = largerThan(limit);
    ASSERT_FALSE(tooBig.isEmpty());
    const auto before = digests();
    backup::CopyResult r;
    {
        test::FullDisk disk{rlim_t(limit)};
        ASSERT_TRUE(disk.active());
        r = backup::copyDataFiles(folder->path(), target.path());
    }
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failed.join(' ').toStdString(), tooBig.join(' ').toStdString());
    EXPECT_TRUE(r.copied.isEmpty());
    // Last week's backup stands as it was, no file of it mixed with today's.
    std::map<QString, QByteArray> after;
    for (const QString& n : QDir(target.path()).entryList(QDir::Files | QDir::Hidden))
        after[n] = test::fileDigest(target.filePath(n));
    EXPECT_TRUE(after == older);
    EXPECT_EQ(digests(), before);

    const backup::CopyResult again = backup::copyDataFiles(folder->path(), target.path());
    EXPECT_TRUE(again.ok()) << again.failed.join(',').toStdString();
    EXPECT_EQ(again.copied, backup::dataFiles(folder->path()));
    EXPECT_TRUE(leftovers(target.path()).isEmpty());
    db::Connection copy(QDir(target.path()).filePath("T11.sdb"));
    EXPECT_EQ(copy.query("pragma integrity_check")[0].toString(), "ok");
    EXPECT_EQ(bills(copy), QStringList{"1|600"});
    db::Connection masters(QDir(target.path()).filePath("M1.sdb"));
    EXPECT_EQ(dumpRows(masters, "select UnitName from UnitMst where UnitId = 77"), QStringList{"Box"});
}

TEST_F(FullDiskBackupTest, ARestoreWhoseSafetyCopyDoesNotFitRestoresNothingAndTheNextOneGoesThrough)
{
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    const qint64 limit = largest() - 1;
    const auto before = digests();
    const QDate day(2026, 12, 27);
    backup::RestoreResult r;
    {
        test::FullDisk disk{rlim_t(limit)};
        ASSERT_TRUE(disk.active());
        r = backup::restoreData(folder->path(), target.path(), day);
    }
    EXPECT_EQ(r.status, backup::RestoreResult::SafetyFailed);
    EXPECT_EQ(r.failed.join(' ').toStdString(), largerThan(limit).join(' ').toStdString());
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|600"});
    EXPECT_EQ(digests(), before);
    EXPECT_TRUE(leftovers(folder->path()).isEmpty());
    EXPECT_TRUE(leftovers(r.safetyFolder).isEmpty());

    const backup::RestoreResult again = backup::restoreData(folder->path(), target.path(), day);
    ASSERT_EQ(again.status, backup::RestoreResult::Restored) << again.reason.toStdString();
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|1000"});
    db::Connection safety(QDir(again.safetyFolder).filePath("T11.sdb"));
    EXPECT_EQ(bills(safety), QStringList{"1|600"});
    EXPECT_TRUE(leftovers(folder->path()).isEmpty());
}

// Run by the kill test in a process of its own: restores from the folder it
// names and kills itself after the file it names.
TEST(RestoreChild, DISABLED_RestoresUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    const QString source = qEnvironmentVariable("VEVARE_TEST_CHILD_SOURCE");
    killAtMaintenanceStep(killAt);
    backup::restoreData(folder, source, QDate(2026, 12, 27));
    ADD_FAILURE() << "the restore never reached " << killAt;
}

class RestoreKillTest : public BackupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestoreKillTest, StartUpPutsEveryFileBack)
{
    bill(1, 1000);
    // The backup differs from the folder in every data file.
    test::markDataFiles(folder->path(), 1);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    test::markDataFiles(folder->path(), 2);
    const QStringList names = backup::dataFiles(folder->path());
    bill(1, 600);
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("RestoreChild", folder->path(), GetParam(), {{"VEVARE_TEST_CHILD_SOURCE", target.path()}}));

    InitGlobals(folder->path());
    test::scripted().expect(backup::cutRestoreMessage(QDir::cleanPath(target.path())), ui::vbOK);
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});
    EXPECT_EQ(test::dataFileMarks(folder->path()), test::marked(names, 2));
    EXPECT_TRUE(leftovers(folder->path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, RestoreKillTest, ::testing::Values("marked", "restored T11.sdb", "restored M1.sdb"),
                         [](const auto& info) {
                             std::string s = info.param;
                             for (char& ch : s)
                                 if (ch == ' ' || ch == '.')
                                     ch = '_';
                             return s;
                         });

} // namespace
} // namespace vv

namespace vv {
namespace {

TEST_F(BackupTest, BackUpAndRestoreRunFromTheMenu)
{
    bill(1, 1000);
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    mainWindow->menuItem("mnuBkUp1")->trigger();
    auto* w = mainWindow->findChild<utilities::frmBackUp*>("frmBackUp");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "BackUp Data");
    w->chooseFolder(target.path());
    test::scripted().expect("Completed back up of data", ui::vbOK, "Informative message");
    QTest::keyClick(w->findChild<QPushButton*>("cmdBackUp"), Qt::Key_Space);
    EXPECT_TRUE(QFileInfo::exists(QDir(target.path()).filePath("T11.sdb")));
    EXPECT_TRUE(leftovers(target.path()).isEmpty());

    bill(1, 600);
    // Log-out, which the restore ends with, wants the other windows closed.
    QTest::keyClick(w->findChild<QPushButton*>("cmdCancel"), Qt::Key_Space);
    QCoreApplication::processEvents();
    mainWindow->menuItem("mnuRestore1")->trigger();
    auto* r = mainWindow->findChild<utilities::frmBackUp*>("frmRestore");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Restore Data");
    QTemporaryDir empty;
    r->chooseFolder(empty.path());
    test::scripted().expect("No data files found in " + QDir::cleanPath(empty.path()), ui::vbOK);
    QTest::keyClick(r->findChild<QPushButton*>("cmdBackUp"), Qt::Key_Space);
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});

    r->chooseFolder(target.path());
    test::scripted().expect("Completed restoring of data", ui::vbOK, "Informative message");
    QTest::keyClick(r->findChild<QPushButton*>("cmdBackUp"), Qt::Key_Space);
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|1000"});
    // The company is closed as log-out closes it.
    EXPECT_TRUE(QTest::qWaitFor([] { return ctx().gNewId == 0; }, 5000));
    EXPECT_FALSE(ctx().gLoggedIn);
}

} // namespace
} // namespace vv

namespace vv {
namespace {

// Another path to the program folder's own files: the folder itself, a link
// to it, and a folder holding a link of one of its data files.
struct SameFiles {
    const char* name;
    QString (*make)(const QString& program, const QString& scratch);
    const char* why;  // after "<folder>: "
};

const SameFiles kSameFiles[] = {
    {"TheFolderItself", [](const QString& program, const QString&) { return program; },
     "it is the program folder, which holds the data files themselves."},
    {"ALinkToIt",
     [](const QString& program, const QString& scratch) {
         const QString link = QDir(scratch).filePath("data");
         EXPECT_TRUE(QFile::link(program, link));
         return link;
     },
     "it is the program folder, which holds the data files themselves."},
    {"AFolderHoldingOneOfItsFiles",
     [](const QString& program, const QString& scratch) {
         const QString there = QDir(scratch).filePath("held");
         QDir().mkpath(there);
         EXPECT_EQ(::link(QFile::encodeName(QDir(program).filePath("T11.sdb")).constData(),
                          QFile::encodeName(QDir(there).filePath("T11.sdb")).constData()),
                   0);
         return there;
     },
     "it holds T11.sdb of the program folder itself."},
};

void PrintTo(const SameFiles& s, std::ostream* os) { *os << s.name; }

class SameFilesTest : public BackupTest, public ::testing::WithParamInterface<SameFiles> {};

TEST_P(SameFilesTest, BackupAndRestoreRefuseItAndTheCompanyGoesOnSaving)
{
    bill(1, 1000);
    QTemporaryDir scratch;
    const QString path = GetParam().make(folder->path(), scratch.path());
    const QString refusal = path + ": " + GetParam().why + " Please choose another folder.";
    const QStringList before = QDir(folder->path()).entryList(QDir::Files | QDir::Hidden);

    const backup::CopyResult b = backup::copyDataFiles(folder->path(), path);
    EXPECT_EQ(b.reason.toStdString(), refusal.toStdString());
    EXPECT_TRUE(b.copied.isEmpty());
    const backup::RestoreResult r = backup::restoreData(folder->path(), path, QDate(2026, 12, 27));
    EXPECT_EQ(r.status, backup::RestoreResult::Refused);
    EXPECT_EQ(r.reason.toStdString(), refusal.toStdString());
    // Nothing was written, not even a safety folder, and the open files still take saves.
    EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_FALSE(QFileInfo::exists(folder->file("NewAutoBack-27-Dec-2026")));
    bill(2, 250);
    EXPECT_EQ(bills(*folder->open("T11.sdb")), (QStringList{"1|1000", "2|250"}));
    db::Connection masters(folder->file("M1.sdb"));
    EXPECT_EQ(masters.query("pragma integrity_check")[0].toString(), "ok");

    // The same run into a folder of its own goes through.
    EXPECT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
}

INSTANTIATE_TEST_SUITE_P(Paths, SameFilesTest, ::testing::ValuesIn(kSameFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A backup spoiled as disks and hands spoil them: the restore takes none of it.
struct SpoiledBackup {
    const char* name;
    const char* file;
    void (*spoil)(const QString& path);
    const char* why;
};

const SpoiledBackup kSpoiled[] = {
    {"DamagedPages", "T11.sdb", test::damagePages, nullptr},
    {"EmptyYear", "T11.sdb", [](const QString& p) { QFile(p).resize(0); }, "the file is empty"},
    {"EmptyMasters", "M1.sdb", [](const QString& p) { QFile(p).resize(0); }, "the file is empty"},
    {"NoDocuments", "T11.sdb", [](const QString& p) { db::Connection(p).execute("DROP TABLE SPDet"); },
     "the table SPDet is missing"},
    {"AnIndexLackingRows", "T11.sdb", test::loseIndexRows, nullptr},
    {"ALaterLayout", "T11.sdb",
     [](const QString& p) { db::Connection(p).execute("ALTER TABLE SPDet RENAME COLUMN Qty TO Quantity"); },
     "its table SPDet has no column Qty, which the program writes: it is of another version's layout"},
    {"AnotherCompanysYear", "T11.sdb",
     [](const QString& p) {
         db::Connection(p).execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocNo) VALUES (1, 2, 1, 93, 1)");
     },
     "it holds the data of another company"},
};

void PrintTo(const SpoiledBackup& s, std::ostream* os) { *os << s.name; }

class SpoiledBackupTest : public BackupTest, public ::testing::WithParamInterface<SpoiledBackup> {};

TEST_P(SpoiledBackupTest, TheRestoreRefusesItNamingTheFileAndChangesNothing)
{
    ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                           "SELECT i, 1, 1, 1, 10 * i, printf('%0500d', i) FROM n");
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    const QString spoiled = QDir(target.path()).filePath(GetParam().file);
    ASSERT_NO_FATAL_FAILURE(GetParam().spoil(spoiled));
    std::map<QString, QByteArray> before;
    for (const QString& n : QDir(folder->path()).entryList(QDir::Files | QDir::Hidden))
        before[n] = test::fileDigest(folder->file(n));

    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
    EXPECT_EQ(r.status, backup::RestoreResult::Refused);
    const QString head = target.path() + ": its file " + GetParam().file + " cannot be restored (";
    EXPECT_TRUE(r.reason.startsWith(head)) << r.reason.toStdString();
    EXPECT_TRUE(r.reason.endsWith("). Nothing was changed.")) << r.reason.toStdString();
    if (GetParam().why)
        EXPECT_EQ(r.reason.toStdString(), (head + GetParam().why + "). Nothing was changed.").toStdString());
    else
        EXPECT_TRUE(r.reason.contains("malformed")) << r.reason.toStdString();
    std::map<QString, QByteArray> after;
    for (const QString& n : QDir(folder->path()).entryList(QDir::Files | QDir::Hidden))
        after[n] = test::fileDigest(folder->file(n));
    EXPECT_TRUE(after == before);
    EXPECT_FALSE(QFileInfo::exists(folder->file("NewAutoBack-27-Dec-2026")));
    EXPECT_EQ(bills(*ctx().gCnYear).first(), "1|600");

    // A sound backup in its place restores.
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    EXPECT_EQ(backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27)).status,
              backup::RestoreResult::Restored);
    EXPECT_EQ(folder->open("T11.sdb")->query("pragma integrity_check")[0].toString(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Files, SpoiledBackupTest, ::testing::ValuesIn(kSpoiled),
                         [](const auto& info) { return std::string(info.param.name); });

// A year file larger than the disk lets a restore write, in a folder whose
// restore fails on it.
class RestoreOnAFullDiskTest : public FullDiskBackupTest {
protected:
    static constexpr rlim_t kDisk = 10 << 20;
    void bigYear(int rows)
    {
        ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT OR REPLACE INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                               "SELECT i, 1, 1, 1, i, printf('%0600d', i) FROM n",
                               {999 + rows});
    }
    // Restores with the disk full from the moment the safety copy is taken.
    backup::RestoreResult restoreOnFullDisk()
    {
        std::optional<test::FullDisk> disk;
        maintenance::setMaintenanceStepHook([&](const char* step) {
            if (QString::fromUtf8(step) == "marked")
                disk.emplace(kDisk);
        });
        const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
        maintenance::setMaintenanceStepHook({});
        return r;
    }
    void restart()
    {
        mainWindow.reset();
        resetContext();
        InitGlobals(folder->path());
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    }
};

TEST_F(RestoreOnAFullDiskTest, ABillSavedAfterTheFailedRestoreOutlivesTheNextStart)
{
    bill(1, 1000);
    bigYear(18000);
    ASSERT_GT(QFileInfo(folder->file("T11.sdb")).size(), qint64(kDisk));
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    const backup::RestoreResult r = restoreOnFullDisk();
    ASSERT_EQ(r.status, backup::RestoreResult::Failed) << r.reason.toStdString() << r.notBack.join(',').toStdString();
    EXPECT_EQ(r.failed, QStringList{"T11.sdb"});
    EXPECT_TRUE(leftovers(folder->path()).isEmpty());
    // The clerk was told the files are as they were, and goes on saving.
    EXPECT_EQ(bills(*ctx().gCnYear).first(), "1|600");
    bill(2, 250);
    ASSERT_NO_FATAL_FAILURE(restart());
    const QStringList kept = bills(*folder->open("T11.sdb"));
    EXPECT_EQ(kept.mid(0, 2), (QStringList{"1|600", "2|250"}));
    EXPECT_EQ(folder->open("T11.sdb")->query("pragma integrity_check")[0].toString(), "ok");
}

TEST_F(RestoreOnAFullDiskTest, APutBackThatFailsIsSaidAndNoCompanyOpensUntilTheNextStartPutsItBack)
{
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    // The year is restored, the settings file after it fails, and putting
    // the year back fails once.
    bool refusedOnce = false;
    maintenance::setMaintenanceStepHook([&](const char* step) {
        const QString s = QString::fromUtf8(step);
        if (s == "restored X1.sdb" || (s == "put back T11.sdb" && !std::exchange(refusedOnce, true)))
            throw std::runtime_error("cut");
    });
    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
    maintenance::setMaintenanceStepHook({});
    EXPECT_EQ(r.status, backup::RestoreResult::PutBackFailed);
    EXPECT_EQ(r.failed, QStringList{"X1.sdb"});
    EXPECT_EQ(r.notBack, QStringList{"T11.sdb"});
    EXPECT_TRUE(folder->exists(backup::kRestoreMarker));
    test::scripted().expect("A restore of data is under way or did not finish: no company can be opened until it is "
                            "done. If no restore is under way, start the program again: it puts the data files back "
                            "as they were.",
                            ui::vbOK, "Critical message");
    EXPECT_FALSE(app::openCompany(1, 1));

    test::scripted().expect(backup::cutRestoreMessage(QDir::cleanPath(target.path())), ui::vbOK);
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});
    EXPECT_FALSE(folder->exists(backup::kRestoreMarker));
    EXPECT_TRUE(app::openCompany(1, 1));
}

} // namespace
} // namespace vv

namespace vv {
namespace {

// A backup file cut short as a copy cut off leaves it: by a few bytes, or by
// a whole page. SQLite would read the missing bytes as zeros; the restore
// takes none of it.
class CutBackupTest : public BackupTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutBackupTest, TheRestoreRefusesItNamingTheFileAndChangesNothing)
{
    ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                           "SELECT i, 1, 1, 1, 10 * i, printf('%0500d', i) FROM n");
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    const QString year = QDir(target.path()).filePath("T11.sdb");
    const qint64 whole = QFileInfo(year).size();
    ASSERT_EQ(whole % 4096, 0);
    const qint64 cut = whole - GetParam();
    ASSERT_TRUE(QFile(year).resize(cut));
    const QString why = GetParam() % 4096 != 0
                            ? QString("the file is cut short: %1 bytes, not a whole number of its 4096-byte pages").arg(cut)
                            : QString("the file is %1 bytes long, but its header counts %2 pages of 4096 bytes")
                                  .arg(cut)
                                  .arg(whole / 4096);

    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
    EXPECT_EQ(r.status, backup::RestoreResult::Refused);
    EXPECT_EQ(r.reason.toStdString(),
              (target.path() + ": its file T11.sdb cannot be restored (" + why + "). Nothing was changed.").toStdString());
    EXPECT_EQ(bills(*folder->open("T11.sdb")).first(), "1|600");
    EXPECT_FALSE(QFileInfo::exists(folder->file("NewAutoBack-27-Dec-2026")));
}

INSTANTIATE_TEST_SUITE_P(Bytes, CutBackupTest, ::testing::Values(1, 2, 3, 10, 4096),
                         [](const auto& info) { return "By" + std::to_string(info.param); });

// Run by the kill test in a process of its own: backs the program folder up
// into the folder it names, as the Back Up window or the exit does, and is
// killed once the copy of the masters is in place.
TEST(BackupKillChild, DISABLED_BacksUpUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    killAtMaintenanceStep(order->killAt);
    const QString into = qEnvironmentVariable("VEVARE_TEST_CHILD_TARGET");
    if (qEnvironmentVariable("VEVARE_TEST_CHILD_JOB") == QLatin1String("exit"))
        app::takeBackup(order->folder, QDate(2026, 12, 20));
    else
        backup::copyDataFiles(order->folder, into);
    ADD_FAILURE() << "the backup never reached " << order->killAt;
}

class BackupKillTest : public BackupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackupKillTest, AFolderABackupWasKilledInIsNotRestored)
{
    const bool exitBackup = std::string(GetParam()) == "exit";
    const QString into = exitBackup ? folder->file(app::backupFolderName(QDate(2026, 12, 20))) : target.path();
    bill(1, 1000);
    // The older backup, whole.
    if (exitBackup)
        ASSERT_TRUE(app::takeBackup(folder->path(), QDate(2026, 12, 20)).isEmpty());
    else
        ASSERT_TRUE(backup::copyDataFiles(folder->path(), into).ok());
    bill(1, 600);
    ctx().gCnMst->execute("INSERT INTO UnitMst (UnitId, UnitName) VALUES (77, 'Box')");
    ASSERT_NO_FATAL_FAILURE(runKilledChild("BackupKillChild", folder->path(), "moved M1.sdb",
                                           {{"VEVARE_TEST_CHILD_TARGET", into}, {"VEVARE_TEST_CHILD_JOB", GetParam()}}));
    // The new masters stand beside the older year.
    EXPECT_EQ(dumpRows(*db::Connection::openReadOnly(QDir(into).filePath("M1.sdb")),
                       "select UnitName from UnitMst where UnitId = 77"),
              QStringList{"Box"});
    EXPECT_EQ(bills(*db::Connection::openReadOnly(QDir(into).filePath("T11.sdb"))), QStringList{"1|1000"});

    const backup::RestoreResult r = backup::restoreData(folder->path(), into, QDate(2026, 12, 27));
    EXPECT_EQ(r.status, backup::RestoreResult::Refused);
    EXPECT_EQ(r.reason.toStdString(),
              (QDir::cleanPath(into) + ": the backup written there did not finish, so its files are not all of one "
                                       "backup. Nothing was changed.")
                  .toStdString());
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});

    // The next backup into it is whole again, and restores.
    if (exitBackup)
        ASSERT_TRUE(app::takeBackup(folder->path(), QDate(2026, 12, 20)).isEmpty());
    else
        ASSERT_TRUE(backup::copyDataFiles(folder->path(), into).ok());
    bill(1, 250);
    ASSERT_EQ(backup::restoreData(folder->path(), into, QDate(2026, 12, 27)).status, backup::RestoreResult::Restored);
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});
}

INSTANTIATE_TEST_SUITE_P(Runs, BackupKillTest, ::testing::Values("window", "exit"),
                         [](const auto& info) { return std::string(info.param); });

// Other workstations as processes of their own, on the folder they are
// handed: one saves bills until it is killed ("saved <id>" once each save is
// committed), one holds the settings file in a save until it is told to
// finish it, one restores from the folder it names and stops, once, at the
// step it is told to ("paused"), until told to go on.
TEST(Workstation, DISABLED_Works)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the workstation tests only";
    const QString job = qEnvironmentVariable("VEVARE_TEST_CHILD_JOB");
    // As on a file system that refuses locks on a folder: the lock file alone stands.
    backup::setFolderLocksInUse(qEnvironmentVariable("VEVARE_TEST_FOLDER_LOCKS") != QLatin1String("off"));
    if (job == QLatin1String("restore")) {
        maintenance::setMaintenanceStepHook([pause = order->killAt](const char* step) {
            if (pause == step) {
                tellParent("paused");
                parentSays();
            }
        });
        const backup::RestoreResult r =
            backup::restoreData(order->folder, qEnvironmentVariable("VEVARE_TEST_CHILD_SOURCE"), QDate(2026, 12, 27));
        tellParent("status " + QByteArray::number(int(r.status)) + ' ' + r.reason.toUtf8());
        return;
    }
    std::unique_ptr<app::VUZIrudiv> main;
    // "open and save": a clerk opening the company while something else
    // goes on; says whether it opened ("opened", or "refused" and why).
    const bool opening = job == QLatin1String("open and save");
    ASSERT_NO_FATAL_FAILURE(startChildProgram(order->folder, main, !opening));
    if (opening) {
        test::scripted().setLenient(true);
        if (!app::openCompany(1, 1)) {
            const auto& shown = test::scripted().shown();
            tellParent("refused " + (shown.empty() ? QByteArray() : shown.back().text.toUtf8()));
            return;
        }
        tellParent("opened");
    }
    db::Connection& year = *ctx().gCnYear;
    if (job == QLatin1String("save") || opening) {
        for (int id = 1000;; ++id) {
            db::Transaction tx(year);
            year.execute("INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (?, 1, 1, 1, 1, ?)",
                         {id, id * 2});
            tx.commit();
            tellParent("saved " + QByteArray::number(id));
            // A clerk saves a bill now and then, not without a pause: a
            // writer that commits back to back holds the file's lock nearly
            // all the time, and another workstation's reads (its company
            // opening) would wait out their busy timeout between commits.
            QThread::msleep(10);
        }
    }
    db::Transaction tx(*ctx().gCnSet);
    ctx().gCnSet->execute("UPDATE FormDef SET Ext1 = 'held' WHERE FormDefId = (SELECT min(FormDefId) FROM FormDef)");
    tellParent("holding");
    parentSays();
    tx.commit();
}

class WorkstationsTest : public BackupTest {
protected:
    void start(ChildWorkstation& w, const char* job, const std::vector<std::pair<QString, QString>>& more = {})
    {
        std::vector<std::pair<QString, QString>> env{{"VEVARE_TEST_CHILD_JOB", job}};
        env.insert(env.end(), more.begin(), more.end());
        w.start("Workstation", folder->path(), env);
    }
    // Opens the company as a clerk starting the program does.
    void restart()
    {
        mainWindow.reset();
        resetContext();
        InitGlobals(folder->path());
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        ASSERT_TRUE(app::openCompany(1, 1));
    }
};

TEST_F(WorkstationsTest, ARestoreWhileOthersWorkOnTheCompanyIsRefusedAndLosesNoSave)
{
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    ChildWorkstation saver, holder;
    start(saver, "save");
    start(holder, "hold");
    ASSERT_TRUE(holder.waitFor("holding")) << holder.output();
    ASSERT_TRUE(saver.waitFor("saved", 3)) << saver.output();

    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
    EXPECT_EQ(r.status, backup::RestoreResult::Busy) << r.reason.toStdString();
    EXPECT_EQ(r.reason, backup::companiesOpenText());
    // The others go on as before the restore was tried.
    const int before = int(saver.said("saved").size());
    ASSERT_TRUE(saver.waitFor("saved", before + 3)) << saver.output();
    saver.kill();
    holder.tell("go");
    ASSERT_TRUE(holder.ended()) << holder.output();

    ASSERT_NO_FATAL_FAILURE(restart());
    QStringList acknowledged{"1|600"};
    for (const QByteArray& line : saver.said("saved")) {
        const int id = line.split(' ').at(1).toInt();
        acknowledged << QString("%1|%2").arg(id).arg(id * 2);
    }
    QStringList stored = bills(*ctx().gCnYear);
    // A save committed as the saver was killed, before it could say so, may stand too.
    if (stored.size() == acknowledged.size() + 1)
        stored.removeLast();
    EXPECT_EQ(stored, acknowledged);
    EXPECT_EQ(dumpRows(*ctx().gCnSet, "SELECT Ext1 FROM FormDef WHERE FormDefId = (SELECT min(FormDefId) FROM FormDef)"),
              QStringList{"held"});

    // With the others gone, the restore goes through.
    ASSERT_EQ(backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27)).status,
              backup::RestoreResult::Restored);
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|1000"});
}

TEST_F(WorkstationsTest, AProgramStartedDuringARestoreLeavesItToFinish)
{
    bill(1, 1000);
    ctx().gCnMst->execute("INSERT INTO UnitMst (UnitId, UnitName) VALUES (77, 'Box')");
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    ctx().gCnMst->execute("UPDATE UnitMst SET UnitName = 'Carton' WHERE UnitId = 77");
    // This workstation ends before the restore begins.
    mainWindow.reset();
    resetContext();
    ChildWorkstation restorer;
    start(restorer, "restore", {{"VEVARE_TEST_CHILD_KILL_AT", "restored M1.sdb"},
                                {"VEVARE_TEST_CHILD_SOURCE", target.path()}});
    ASSERT_TRUE(restorer.waitFor("paused")) << restorer.output();

    // Started with the masters restored and the year not yet: no put-back,
    // and no company opens.
    InitGlobals(folder->path());
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    test::scripted().expect("A restore of data is under way or did not finish: no company can be opened until it is "
                            "done. If no restore is under way, start the program again: it puts the data files back "
                            "as they were.",
                            ui::vbOK, "Critical message");
    EXPECT_FALSE(app::openCompany(1, 1));
    restorer.tell("go");
    ASSERT_TRUE(restorer.waitFor("status")) << restorer.output();
    EXPECT_EQ(restorer.said("status").first().toStdString(), "status 0 ");

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(bills(*ctx().gCnYear), QStringList{"1|1000"});
    EXPECT_EQ(dumpRows(*ctx().gCnMst, "select UnitName from UnitMst where UnitId = 77"), QStringList{"Box"});
}

// The lock file as a clerk or a clean-up tool leaves it: deleted before a
// restore, deleted while the restore takes its safety copy, or made so that
// no program may open it (immutable: even the super user may not write it).
// Each form with the folder locked beside the file, and without (as on a
// file system that refuses locks on a folder, where the file alone stands).
struct LockFileCase {
    const char* name;
    enum Form { DeletedBefore, DeletedDuringSafetyCopy, MadeUnopenable } form;
    bool folderLocks;
    bool restorerStartedAfter;  // the restore runs in a program started after the fault
};

void PrintTo(const LockFileCase& c, std::ostream* os) { *os << c.name; }

// A file made immutable for as long as this lives.
class Immutable {
public:
    explicit Immutable(const QString& path) : m_path(path) { m_why = set(true); }
    ~Immutable()
    {
        if (m_why.isEmpty())
            set(false);
    }
    const QString& why() const { return m_why; }  // empty once made immutable

private:
    QString set(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        int flags = 0;
        QString why;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
            why = QString::fromLocal8Bit(std::strerror(errno));
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        if (why.isEmpty() && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return why;
    }
    QString m_path, m_why;
};

class LockFileTest : public WorkstationsTest, public ::testing::WithParamInterface<LockFileCase> {
protected:
    void TearDown() override
    {
        backup::setFolderLocksInUse(true);
        WorkstationsTest::TearDown();
    }
    std::vector<std::pair<QString, QString>> locks() const
    {
        return {{"VEVARE_TEST_FOLDER_LOCKS", GetParam().folderLocks ? "on" : "off"}};
    }
    // Restores in a program of its own, started now; its status and reason.
    QByteArray restoreElsewhere()
    {
        ChildWorkstation restorer;
        auto env = locks();
        env.push_back({"VEVARE_TEST_CHILD_SOURCE", target.path()});
        env.push_back({"VEVARE_TEST_CHILD_KILL_AT", "never"});
        start(restorer, "restore", env);
        EXPECT_TRUE(restorer.waitFor("status")) << restorer.output();
        const auto said = restorer.said("status");
        return said.isEmpty() ? QByteArray() : said.first();
    }
};

TEST_P(LockFileTest, ARestoreNeverRunsOverAWorkstationThatIsSaving)
{
    const LockFileCase& c = GetParam();
    const QString lockFile = folder->file(backup::kFolderLockName);
    const QByteArray busy = "status " + QByteArray::number(int(backup::RestoreResult::Busy)) + ' ';
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    backup::setFolderLocksInUse(c.folderLocks);
    ASSERT_TRUE(QFileInfo::exists(lockFile));
    // A restore in a program of its own is not held off by this one's company.
    if (c.restorerStartedAfter) {
        mainWindow.reset();
        resetContext();
    }
    ChildWorkstation saver;
    QByteArray status;
    std::optional<Immutable> immutable;
    if (c.form == LockFileCase::DeletedBefore) {
        start(saver, "save", locks());
        ASSERT_TRUE(saver.waitFor("saved", 3)) << saver.output();
        ASSERT_TRUE(QFile::remove(lockFile));
        if (c.restorerStartedAfter) {
            status = restoreElsewhere();
        } else {
            // This program had the company open before the file went.
            const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
            status = "status " + QByteArray::number(int(r.status)) + ' ' + r.reason.toUtf8();
        }
        EXPECT_EQ(status.toStdString(), (busy + backup::companiesOpenText().toUtf8()).toStdString());
    } else if (c.form == LockFileCase::DeletedDuringSafetyCopy) {
        ChildWorkstation restorer;
        auto env = locks();
        env.push_back({"VEVARE_TEST_CHILD_SOURCE", target.path()});
        env.push_back({"VEVARE_TEST_CHILD_KILL_AT", "copied T11.sdb"});
        start(restorer, "restore", env);
        ASSERT_TRUE(restorer.waitFor("paused")) << restorer.output();
        ASSERT_TRUE(QFile::remove(lockFile));
        // A clerk opens the company meanwhile: refused while the folder's own
        // lock stands, else let in on the new lock file and saving.
        start(saver, "open and save", locks());
        const bool opened = saver.waitFor("opened");
        if (c.folderLocks)
            EXPECT_FALSE(opened) << saver.output();
        if (opened)
            ASSERT_TRUE(saver.waitFor("saved", 3)) << saver.output();
        restorer.tell("go");
        ASSERT_TRUE(restorer.waitFor("status")) << restorer.output();
        status = restorer.said("status").first();
        if (opened)
            EXPECT_EQ(status.toStdString(), (busy + backup::companiesOpenText().toUtf8()).toStdString());
        else
            EXPECT_EQ(status.toStdString(), "status 0 ") << saver.output();
    } else {
        start(saver, "save", locks());
        ASSERT_TRUE(saver.waitFor("saved", 3)) << saver.output();
        immutable.emplace(lockFile);
        if (!immutable->why().isEmpty()) {
            saver.kill();
            GTEST_SKIP() << "the lock file cannot be made immutable here: " << immutable->why().toStdString();
        }
        status = restoreElsewhere();
        const QString fault = "'" + lockFile + "' cannot be opened: Operation not permitted";
        EXPECT_EQ(status.toStdString(), (busy + backup::lockFileFaultText(fault).toUtf8()).toStdString());
        // Nor does a company open elsewhere while the file cannot be opened.
        ChildWorkstation clerk;
        start(clerk, "open and save", locks());
        ASSERT_TRUE(clerk.waitFor("refused")) << clerk.output();
        EXPECT_EQ(clerk.said("refused").first().toStdString(), ("refused " + backup::lockFileFaultText(fault)).toStdString());
    }
    // The saver went on saving across it all.
    const int before = int(saver.said("saved").size());
    if (before > 0)
        ASSERT_TRUE(saver.waitFor("saved", before + 3)) << saver.output();
    saver.kill();
    immutable.reset();

    ASSERT_NO_FATAL_FAILURE(restart());
    QStringList acknowledged;
    for (const QByteArray& line : saver.said("saved")) {
        const int id = line.split(' ').at(1).toInt();
        acknowledged << QString("%1|%2").arg(id).arg(id * 2);
    }
    QStringList stored = bills(*ctx().gCnYear);
    ASSERT_FALSE(stored.isEmpty());
    // Bill 1 as the backup has it after a restore, as today's work left it otherwise.
    EXPECT_EQ(stored.takeFirst(), status.startsWith("status 0 ") ? "1|1000" : "1|600");
    // A save committed as the saver was killed, before it could say so, may stand too.
    if (stored.size() == acknowledged.size() + 1)
        stored.removeLast();
    EXPECT_EQ(stored, acknowledged) << acknowledged.size() << " acknowledged";
}

const LockFileCase kLockFileCases[] = {
    {"DeletedBeforeARestore", LockFileCase::DeletedBefore, true, false},
    {"DeletedBeforeARestoreWithoutFolderLocks", LockFileCase::DeletedBefore, false, false},
    {"DeletedBeforeARestoreByAProgramStartedAfter", LockFileCase::DeletedBefore, true, true},
    {"DeletedDuringTheSafetyCopy", LockFileCase::DeletedDuringSafetyCopy, true, true},
    {"DeletedDuringTheSafetyCopyWithoutFolderLocks", LockFileCase::DeletedDuringSafetyCopy, false, true},
    {"MadeUnopenable", LockFileCase::MadeUnopenable, true, true},
    {"MadeUnopenableWithoutFolderLocks", LockFileCase::MadeUnopenable, false, true},
};

INSTANTIATE_TEST_SUITE_P(Forms, LockFileTest, ::testing::ValuesIn(kLockFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Run by the unwritable-file tests in a process of its own, as an ordinary
// user (the super user's rights write every file): opens company 1 and saves
// a bill, saying how each went ("refused", "opened", "save", "saved").
TEST(Unprivileged, DISABLED_OpensAndSaves)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the unwritable-file tests only";
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
        tellParent("cannot drop rights: " + QByteArray(std::strerror(errno)));
        return;
    }
    if (::access(QFile::encodeName(order->folder).constData(), R_OK | X_OK) != 0) {
        tellParent("cannot drop rights: the folder cannot be reached by an ordinary user");
        return;
    }
    test::scripted().setLenient(true);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(order->folder, main, false));
    test::scripted().setLenient(true);
    if (!app::openCompany(1, 1)) {
        const auto& shown = test::scripted().shown();
        tellParent("refused " + (shown.empty() ? QByteArray() : shown.back().text.toUtf8().replace("\r\n", "|")));
        return;
    }
    tellParent("opened");
    try {
        db::Transaction tx(*ctx().gCnYear);
        ctx().gCnYear->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (1000, 1, 1, 1, 1, 70)");
        tx.commit();
        tellParent("saved");
    } catch (const db::Error& e) {
        tellParent("save " + e.description().toUtf8());
    }
}

// A file the program may not write, for an ordinary user: a save killed part
// way left its journal, which cannot be written; the journal, the year file
// or the folder is read-only. The opening or the save names the file and
// what of it is read-only, and says what to do.
struct UnwritableCase {
    const char* name;
    enum What { HotJournal, Journal, File, Folder } what;
    const char* cause;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableTest : public BackupTest, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    // Every file and folder of the program folder made the ordinary user's.
    void handOver(uid_t uid)
    {
        ASSERT_EQ(::chown(QFile::encodeName(folder->path()).constData(), uid, uid), 0);
        QDirIterator it(folder->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ASSERT_EQ(::lchown(QFile::encodeName(it.next()).constData(), uid, uid), 0) << it.filePath().toStdString();
    }
    void TearDown() override
    {
        handOver(0);
        BackupTest::TearDown();
    }
};

TEST_P(UnwritableTest, TheOpeningOrTheSaveNamesTheFileAndWhatIsReadOnly)
{
    const UnwritableCase& c = GetParam();
    const QString year = folder->file("T11.sdb");
    // Bills enough for a killed save to have written into the file, none
    // that the opening itself repairs (and so writes).
    ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk, DocPref) "
                           "SELECT i, 1, 1, 1, 10 * i, printf('%0500d', i), '' FROM n");
    mainWindow.reset();
    resetContext();
    // The journals the working files kept go: each save makes its own.
    for (const QString& kept : QDir(folder->path()).entryList({"*-journal"}, QDir::Files))
        ASSERT_TRUE(QFile::remove(folder->file(kept)));
    if (c.what == UnwritableCase::HotJournal)
        ASSERT_NO_FATAL_FAILURE(test::leaveHotJournal(year));
    if (c.what == UnwritableCase::Journal)
        ASSERT_TRUE(QFile(year + "-journal").open(QIODevice::WriteOnly));
    ASSERT_NO_FATAL_FAILURE(handOver(65534));
    // What stays the super user's, readable by all, is read-only to the user.
    const QString readOnly = c.what == UnwritableCase::File     ? year
                             : c.what == UnwritableCase::Folder ? folder->path()
                                                                : year + "-journal";
    ASSERT_EQ(::chown(QFile::encodeName(readOnly).constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), c.what == UnwritableCase::Folder ? 0755 : 0644), 0);

    ChildWorkstation clerk;
    clerk.start("Unprivileged", folder->path());
    ASSERT_TRUE(clerk.ended()) << clerk.output();
    if (!clerk.said("cannot drop rights").isEmpty())
        GTEST_SKIP() << clerk.said("cannot drop rights").first().toStdString();
    const std::string file = "The file '" + year.toStdString() + "' ";
    const std::string why = c.what == UnwritableCase::HotJournal
                                ? file + "holds a save that did not finish, and it cannot be put back as it was "
                                         "before that save: " + c.cause + ". Let the program write it, then try again."
                                : file + "cannot be written: " + c.cause + ". Let the program write it, then try again.";
    // Refused at the opening, with SQLite's number before the words (the
    // opening writes some files itself), or at the save of a bill.
    if (!clerk.said("refused").isEmpty()) {
        EXPECT_NE(c.what, UnwritableCase::Journal) << "only a save writes the journal";
        const std::string said = clerk.said("refused").first().toStdString();
        const std::string head = "refused The company could not be opened.||";
        EXPECT_EQ(said.substr(0, head.size()), head) << said;
        EXPECT_EQ(said.substr(said.size() - std::min(said.size(), why.size() + 1)), " " + why) << said;
    } else {
        EXPECT_NE(c.what, UnwritableCase::HotJournal) << clerk.output();
        ASSERT_FALSE(clerk.said("save").isEmpty()) << clerk.output();
        EXPECT_EQ(clerk.said("save").first().toStdString(), "save " + why);
    }
}

const UnwritableCase kUnwritable[] = {
    {"AHotJournalThatCannotBeWritten", UnwritableCase::HotJournal, "its journal T11.sdb-journal is read-only"},
    {"AReadOnlyJournal", UnwritableCase::Journal, "its journal T11.sdb-journal is read-only"},
    {"AReadOnlyYearFile", UnwritableCase::File, "the file is read-only"},
    {"AReadOnlyFolder", UnwritableCase::Folder, "its folder is read-only"},
};

INSTANTIATE_TEST_SUITE_P(Files, UnwritableTest, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupTest, ARestorePutBackMeanwhileSaysItFailed)
{
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    // Where the folder offers no locks, a program started meanwhile puts
    // the restore back under it.
    maintenance::setMaintenanceStepHook([&](const char* step) {
        if (QString::fromUtf8(step) == "restored M1.sdb")
            backup::undoCutRestore(folder->path());
    });
    const backup::RestoreResult r = backup::restoreData(folder->path(), target.path(), QDate(2026, 12, 27));
    maintenance::setMaintenanceStepHook({});
    EXPECT_EQ(r.status, backup::RestoreResult::Failed);
    EXPECT_EQ(r.reason, "The restore was put back by a program started meanwhile on this folder.");
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});
    EXPECT_TRUE(leftovers(folder->path()).isEmpty());
}

} // namespace
} // namespace vv

namespace vv {
namespace {

// The restore window as the clerk meets it: refused while another window is
// open, asking before it restores a backup that lacks a company's files,
// taking a backup of an older layout (Update Database brings it up to date).
TEST_F(BackupTest, TheRestoreWindowWantsTheOtherWindowsClosedAndAsksForWhatTheBackupLacks)
{
    bill(1, 1000);
    ASSERT_TRUE(backup::copyDataFiles(folder->path(), target.path()).ok());
    bill(1, 600);
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    mainWindow->menuItem("mnuBkUp1")->trigger();
    mainWindow->menuItem("mnuRestore1")->trigger();
    auto* r = mainWindow->findChild<utilities::frmBackUp*>("frmRestore");
    ASSERT_NE(r, nullptr);
    r->chooseFolder(target.path());
    auto* restore = r->findChild<QPushButton*>("cmdBackUp");
    test::scripted().expect("The data cannot be restored while these windows are open:\rBackUp Data\rClose them, "
                            "then restore.",
                            ui::vbOK, "Informative message");
    QTest::keyClick(restore, Qt::Key_Space);
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});
    mainWindow->findChild<utilities::frmBackUp*>("frmBackUp")->close();
    QCoreApplication::processEvents();

    // A backup without the year's file, of an older layout (its unit
    // conversions without the column Update Database adds).
    QTemporaryDir partial;
    for (const QString& n : backup::dataFiles(target.path()))
        if (n != "T11.sdb")
            ASSERT_TRUE(QFile::copy(QDir(target.path()).filePath(n), QDir(partial.path()).filePath(n)));
    db::Connection(QDir(partial.path()).filePath("M1.sdb")).execute("ALTER TABLE UnitCnv DROP COLUMN DocDate");
    // Its system file names a second year, whose file neither folder has.
    db::Connection(files::findInFolder(partial.path(), "VXSYSDB.MDB"))
        .execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (2, 1, ?, ?, 'T12.sdb')",
                 {QDate(2025, 4, 1), QDate(2026, 3, 31)});
    r->chooseFolder(partial.path());
    // The program folder has its own first year's file, which stays beside
    // the backup's masters; the second year's is nowhere.
    const QString question = "The backup lacks these files of the companies: T11.sdb, T12.sdb.\rEvery other data "
                             "file of the program folder is replaced by the backup's copy.\rThese stay as they are "
                             "in the program folder, and their companies open with them beside the files from the "
                             "backup: T11.sdb.\rThese are not in the program folder either, so their companies "
                             "cannot be opened after the restore: T12.sdb.\rRestore the other files all the same?";
    test::scripted().expect(question, ui::vbNo, "Confirmation message.");
    QTest::keyClick(restore, Qt::Key_Space);
    EXPECT_FALSE(QFileInfo::exists(folder->file(backup::safetyFolderName(QDate::currentDate()))));
    EXPECT_TRUE(folder->open("M1.sdb")->columnExists("UnitCnv", "DocDate"));

    test::scripted().expect(question, ui::vbYes, "Confirmation message.");
    test::scripted().expect("Completed restoring of data", ui::vbOK, "Informative message");
    QTest::keyClick(restore, Qt::Key_Space);
    EXPECT_FALSE(folder->open("M1.sdb")->columnExists("UnitCnv", "DocDate"));
    EXPECT_EQ(bills(*folder->open("T11.sdb")), QStringList{"1|600"});
    EXPECT_TRUE(QTest::qWaitFor([] { return ctx().gNewId == 0; }, 5000));
}

} // namespace
} // namespace vv
