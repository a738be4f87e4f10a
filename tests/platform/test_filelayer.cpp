// The file layer gathers the rollback journal's writes in memory until the
// journal is synced or read, and a working file keeps its finished journal
// as the spare the next transaction writes into, under the journal's name
// only from its first sync. What must hold: a full disk while the journal is
// written fails the save and leaves the file as it was, a rollback finds
// every page it journaled, a writer killed partway (in a journal written
// over a larger spare) leaves a journal that the next open rolls back, and
// no journal is there between transactions nor before a transaction's first
// sync.

#include "platform/db/connection.h"
#include "platform/db/filelayer.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace vv::db;

namespace {

// The system layer's pwrite, replaced for the test: writes to a journal
// fail with a full disk while `fullDisk` is set.
sqlite3_syscall_ptr g_pwrite = nullptr;
const char* g_pwriteName = nullptr;
bool g_fullDisk = false;

bool isJournal(int fd)
{
    char link[64];
    char target[1024];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = 0;
    return std::strstr(target, "-journal") != nullptr;
}

ssize_t failingPwrite(int fd, const void* data, size_t size, off_t offset)
{
    if (g_fullDisk && isJournal(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(g_pwrite)(fd, data, size, offset);
}

sqlite3_vfs* layer() { return sqlite3_vfs_find(fileLayer()); }

class FileLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fileLayer(), nullptr);
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Y1.sdb");
        cn = Connection::create(path);
        cn->keepJournalSpare();
        cn->executeScript("CREATE TABLE Lines (LineId INTEGER PRIMARY KEY, PrdId INTEGER, Qty REAL, Note TEXT);"
                          "CREATE INDEX idx_Lines_Note ON Lines (Note);"
                          "CREATE INDEX idx_Lines_PrdId ON Lines (PrdId, Qty);");
        Transaction tx(*cn);
        for (int i = 1; i <= 4000; ++i)
            cn->execute("INSERT INTO Lines VALUES (?, ?, ?, hex(randomblob(40)))", {i, i % 97, i * 0.5});
        tx.commit();
        before = fingerprint(*cn);
    }
    void TearDown() override { stopFailing(); }

    // The system's pwrite is replaced by one that can fail; the layer hands
    // the replacement down to the system's layer.
    void startFailing()
    {
        sqlite3_vfs* v = layer();
        for (const char* name : {"pwrite64", "pwrite"}) {
            if (sqlite3_syscall_ptr p = v->xGetSystemCall(v, name)) {
                g_pwrite = p;
                g_pwriteName = name;
                ASSERT_EQ(v->xSetSystemCall(v, name, reinterpret_cast<sqlite3_syscall_ptr>(failingPwrite)), SQLITE_OK);
                return;
            }
        }
        FAIL() << "the system layer writes without pwrite";
    }
    void stopFailing()
    {
        g_fullDisk = false;
        if (g_pwriteName) {
            sqlite3_vfs* v = layer();
            v->xSetSystemCall(v, g_pwriteName, nullptr);
            g_pwriteName = nullptr;
        }
    }

    static QString fingerprint(Connection& c)
    {
        const Recordset rs = c.query("SELECT count(*), total(PrdId), total(Qty), group_concat(Note, '') FROM Lines");
        return QStringLiteral("%1|%2|%3|%4")
            .arg(rs.field(0, 0).toString(), rs.field(0, 1).toString(), rs.field(0, 2).toString(),
                 QString::number(qHash(rs.field(0, 3).toString())));
    }
    static QString integrity(Connection& c) { return c.query("PRAGMA integrity_check").field(0, 0).toString(); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Connection> cn;
    QString before;
};

struct FullDiskCase {
    const char* name;
    int cachePages;   // a small cache writes pages to the file before the commit
    int everyNth;     // rows changed: LineId % everyNth == 0
};

class FullDiskTest : public FileLayerTest, public ::testing::WithParamInterface<FullDiskCase> {};

// The journal's writes fail: at the commit (a few pages, all gathered), in
// the middle of a statement (more than the layer gathers at once), and after
// a small cache already wrote pages to the file. The save fails with the
// disk's message, nothing stays open, the file reads as before and is
// sound, and once the disk has room the same change saves.
TEST_P(FullDiskTest, TheSaveFailsAndTheFileStaysAsItWas)
{
    const FullDiskCase& c = GetParam();
    cn->execute(QStringLiteral("PRAGMA cache_size=%1").arg(c.cachePages));
    ASSERT_NO_FATAL_FAILURE(startFailing());
    auto change = [&] {
        Transaction tx(*cn);
        cn->execute("UPDATE Lines SET Note = 'x' || Note, Qty = Qty + 1 WHERE LineId % ? = 0", {c.everyNth});
        cn->execute("DELETE FROM Lines WHERE LineId % ? = 1", {c.everyNth * 2});
        tx.commit();
    };
    g_fullDisk = true;
    try {
        change();
        ADD_FAILURE() << "the save reported success on a full disk";
    } catch (const Error& e) {
        EXPECT_NE(e.description().indexOf("full"), -1) << e.description().toStdString();
    }
    stopFailing();
    EXPECT_FALSE(cn->inTransaction());
    EXPECT_EQ(fingerprint(*cn), before);
    EXPECT_EQ(integrity(*cn), "ok");
    {
        Connection fresh(path);
        EXPECT_EQ(fingerprint(fresh), before);
    }
    ASSERT_NO_THROW(change());
    const QString after = fingerprint(*cn);
    EXPECT_NE(after, before);
    Connection fresh(path);
    EXPECT_EQ(fingerprint(fresh), after);
    EXPECT_EQ(integrity(fresh), "ok");
}

INSTANTIATE_TEST_SUITE_P(Journal, FullDiskTest,
                         ::testing::Values(FullDiskCase{"AtTheCommit", 2000, 400},
                                           FullDiskCase{"MidStatement", 2000, 3},
                                           FullDiskCase{"AfterPagesWentToTheFile", 5, 7}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& i) { return std::string(i.param.name); });

// A rollback after pages already went to the file reads them back from the
// journal, including what the layer had only gathered.
TEST_F(FileLayerTest, ARollbackPutsBackEveryPage)
{
    cn->execute("PRAGMA cache_size=5");
    {
        Transaction tx(*cn);
        cn->execute("UPDATE Lines SET Note = 'changed', PrdId = PrdId + 1000 WHERE LineId % 2 = 0");
        cn->execute("INSERT INTO Lines (PrdId, Qty, Note) SELECT PrdId, Qty, Note FROM Lines WHERE LineId < 500");
        EXPECT_NE(fingerprint(*cn), before);
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(*cn), before);
    EXPECT_EQ(integrity(*cn), "ok");
    Connection fresh(path);
    EXPECT_EQ(fingerprint(fresh), before);
}

// Run by the kill test in a process of its own: changes the file it is
// given with a small cache, so pages reach the file, and is killed before
// the commit.
TEST(FileLayerChild, DISABLED_IsKilledBeforeTheCommit)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the kill test only";
    Connection cn(file);
    cn.keepJournalSpare();
    cn.execute("PRAGMA cache_size=5");
    cn.execute("BEGIN IMMEDIATE");
    cn.execute("UPDATE Lines SET Note = 'half', Qty = -1 WHERE LineId % 3 = 0");
    cn.execute("DELETE FROM Lines WHERE LineId % 5 = 0");
    std::raise(SIGKILL);
}

TEST_F(FileLayerTest, AWriterKilledBeforeItsCommitIsRolledBackByTheNextOpen)
{
    // A committed change of every line leaves a spare larger than the
    // killed writer's journal, with that change's pages in it.
    {
        Transaction tx(*cn);
        cn->execute("UPDATE Lines SET Note = Note || 'y', Qty = Qty * 2");
        tx.commit();
    }
    before = fingerprint(*cn);
    ASSERT_TRUE(QFile::exists(path + "-journal.spare"));
    cn.reset();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEVARE_TEST_CHILD_FILE", path);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FileLayerChild.*", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    ASSERT_TRUE(QFile::exists(path + "-journal"));  // the killed writer's journal, hot

    Connection next(path);
    EXPECT_EQ(fingerprint(next), before);
    EXPECT_EQ(integrity(next), "ok");
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

// Run by the workstation test in processes of their own: saves in turn with
// the other writers on the same file, each save taking and leaving the spare.
TEST(FileLayerChild, DISABLED_SavesInTurnWithOthers)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the workstation test only";
    const int writer = qEnvironmentVariableIntValue("VEVARE_TEST_CHILD_WRITER");
    Connection cn(file, 30000);
    cn.keepJournalSpare();
    for (int i = 0; i < 150; ++i) {
        Transaction tx(cn);
        cn.execute("UPDATE Lines SET Qty = Qty + 1 WHERE LineId <= 4000 AND LineId % 40 = ?", {i % 40});
        cn.execute("INSERT INTO Lines (PrdId, Qty, Note) VALUES (?, 1, hex(randomblob(40)))", {1000 + writer});
        tx.commit();
    }
}

// Three workstations save into one file at once: every save is there and
// the file is sound, with no journal left between saves.
TEST_F(FileLayerTest, WorkstationsSavingInTurnLoseNothing)
{
    const double qtyBefore = cn->query("SELECT total(Qty) FROM Lines").field(0, 0).toDouble();
    cn.reset();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int w = 0; w < 3; ++w) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEVARE_TEST_CHILD_FILE", path);
        env.insert("VEVARE_TEST_CHILD_WRITER", QString::number(w));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=FileLayerChild.DISABLED_SavesInTurnWithOthers", "--gtest_also_run_disabled_tests"});
        children.push_back(std::move(child));
    }
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        const QByteArray out = child->readAll();
        ASSERT_EQ(child->exitStatus(), QProcess::NormalExit) << out.toStdString();
        ASSERT_EQ(child->exitCode(), 0) << out.toStdString();
    }
    Connection after(path);
    EXPECT_EQ(integrity(after), "ok");
    for (int w = 0; w < 3; ++w)
        EXPECT_EQ(after.query("SELECT count(*) FROM Lines WHERE PrdId = ?", {1000 + w}).field(0, 0).toInt(), 150) << w;
    // Each save added one to a 100-line slice of the 4,000 and one new line of 1.
    const double qtyAfter = after.query("SELECT total(Qty) FROM Lines").field(0, 0).toDouble();
    EXPECT_DOUBLE_EQ(qtyAfter - qtyBefore, 3 * 150 * (100 + 1));
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

struct SpareCase {
    const char* name;
    bool keeps;         // the file keeps a spare
    bool large;         // the transaction journals more than a spare may hold
    bool spareAfter;    // a spare is there afterwards
};

class SpareTest : public FileLayerTest, public ::testing::WithParamInterface<SpareCase> {};

TEST_P(SpareTest, NoJournalIsThereBetweenTransactionsNorBeforeTheFirstSync)
{
    const SpareCase& c = GetParam();
    const QString other = dir.filePath("M1.sdb");
    Connection* target = cn.get();
    std::unique_ptr<Connection> made;
    if (!c.keeps) {
        made = Connection::create(other);
        made->executeScript("CREATE TABLE Lines (LineId INTEGER PRIMARY KEY, PrdId INTEGER, Qty REAL, Note TEXT);");
        made->execute("INSERT INTO Lines SELECT value, value % 7, value * 1.5, hex(randomblob(40)) FROM json_each(?)",
                      {QStringLiteral("[1,2,3,4,5,6,7,8,9,10]")});
        target = made.get();
    }
    const QString file = c.keeps ? path : other;
    if (c.large)  // lines long enough that changing them all journals some megabytes
        target->execute("UPDATE Lines SET Note = hex(randomblob(1500))");
    for (int round = 0; round < 2; ++round) {
        Transaction tx(*target);
        if (c.large) {
            target->execute("UPDATE Lines SET Qty = Qty + 1");
        } else {
            target->execute("UPDATE Lines SET Qty = Qty + 1 WHERE LineId % 5 = ?", {round});
            // Nothing synced yet: under the journal's name there is nothing
            // (a kept file's journal is still written as its spare).
            EXPECT_EQ(QFile::exists(file + "-journal"), !c.keeps) << round;
        }
        tx.commit();
        EXPECT_FALSE(QFile::exists(file + "-journal")) << round;
        EXPECT_EQ(QFile::exists(file + "-journal.spare"), c.spareAfter) << round;
        // Another connection reads the file as committed.
        Connection reader(file);
        EXPECT_EQ(fingerprint(reader), fingerprint(*target));
    }
    EXPECT_EQ(integrity(*target), "ok");
}

INSTANTIATE_TEST_SUITE_P(Journal, SpareTest,
                         ::testing::Values(SpareCase{"AWorkingFile", true, false, true},
                                           SpareCase{"AWorkingFileAfterALargeChange", true, true, false},
                                           SpareCase{"AFileThatKeepsNone", false, false, false}),
                         [](const ::testing::TestParamInfo<SpareCase>& i) { return std::string(i.param.name); });

} // namespace
