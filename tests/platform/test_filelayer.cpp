// The file layer gathers the rollback journal's writes in memory until the
// journal is synced or read, and a company's working file keeps its journal
// between transactions (PERSIST) with its header zeroed. What must hold: a
// full disk while the journal is written fails the save and leaves the file
// as it was, a rollback finds every page it journaled, a writer killed at
// any point of its saves leaves a file that our layer and SQLite alone both
// open sound, with every acknowledged bill whole and no bill in part, a
// transaction over two files killed at any point is there whole or not at
// all (none of it until its super-journal is deleted, all of it after, and
// none when killed before its commit with pages in both files), a folder sync the file system refuses leaves saves working, and
// between transactions the journal left is never one to play back.

#include "platform/db/connection.h"
#include "platform/db/filelayer.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

using namespace vv::db;

namespace {

// The system layer's pwrite, replaced for the test: writes to a journal
// fail with a full disk while `fullDisk` is set. With `fullAtTheEnd` set,
// the next write that zeroes a journal's header (28 zero bytes at its
// start), the last a commit makes, fails, once: the disk has room again
// straight after.
sqlite3_syscall_ptr g_pwrite = nullptr;
const char* g_pwriteName = nullptr;
bool g_fullDisk = false;
bool g_fullAtTheEnd = false;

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
    const bool zeroing = offset == 0 && size == 28
                         && std::all_of(static_cast<const char*>(data), static_cast<const char*>(data) + size,
                                        [](char c) { return c == 0; });
    if ((g_fullDisk || (g_fullAtTheEnd && zeroing)) && isJournal(fd)) {
        g_fullAtTheEnd = false;
        errno = ENOSPC;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(g_pwrite)(fd, data, size, offset);
}

sqlite3_vfs* layer() { return sqlite3_vfs_find(fileLayer()); }

// The first bytes of a file's journal; empty when it has none.
QByteArray journalHead(const QString& file, int bytes)
{
    QFile j(file + "-journal");
    return j.open(QIODevice::ReadOnly) ? j.read(bytes) : QByteArray();
}

// A journal SQLite would play back at the next open: there, its first byte
// not zero (a journal's header gets its leading mark only once its pages
// are on the disk).
bool journalIsHot(const QString& file)
{
    const QByteArray first = journalHead(file, 1);
    return !first.isEmpty() && first[0] != '\0';
}

// What a commit leaves: the journal's whole header (28 bytes) zeroed.
bool headerZeroed(const QString& file)
{
    const QByteArray header = journalHead(file, 28);
    return header.size() == 28 && header.count('\0') == 28;
}

// This test program again, running one disabled child test with `env` added.
std::unique_ptr<QProcess> startChild(const char* test, const QList<std::pair<QString, QString>>& env)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env)
        e.insert(name, value);
    child->setProcessEnvironment(e);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=FileLayerChild.") + QLatin1String(test), "--gtest_also_run_disabled_tests"});
    return child;
}

class FileLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fileLayer(), nullptr);
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Y1.sdb");
        cn = Connection::create(path);
        cn->useAsWorkingFile();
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
        g_fullDisk = g_fullAtTheEnd = false;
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
    bool atTheEnd;    // only the commit's last write fails, after the file has the change
};

class FullDiskTest : public FileLayerTest, public ::testing::WithParamInterface<FullDiskCase> {};

// The journal's writes fail: at the commit (a few pages, all gathered), in
// the middle of a statement (more than the layer gathers at once), after a
// small cache already wrote pages to the file, and only where the commit
// zeroes the journal's header once the file has the change (what failed is
// never written later: the journal stays one to play back). The save fails
// with the disk's message, nothing stays open, the file reads as before and
// is sound, and once the disk has room the same change saves.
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
    (c.atTheEnd ? g_fullAtTheEnd : g_fullDisk) = true;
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
                         ::testing::Values(FullDiskCase{"AtTheCommit", 2000, 400, false},
                                           FullDiskCase{"MidStatement", 2000, 3, false},
                                           FullDiskCase{"AfterPagesWentToTheFile", 5, 7, false},
                                           FullDiskCase{"WhereTheCommitZeroesTheJournal", 2000, 400, true}),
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
    cn.useAsWorkingFile();
    cn.execute("PRAGMA cache_size=5");
    cn.execute("BEGIN IMMEDIATE");
    cn.execute("UPDATE Lines SET Note = 'half', Qty = -1 WHERE LineId % 3 = 0");
    cn.execute("DELETE FROM Lines WHERE LineId % 5 = 0");
    std::raise(SIGKILL);
}

TEST_F(FileLayerTest, AWriterKilledBeforeItsCommitIsRolledBackByTheNextOpen)
{
    // A committed change of every line leaves a journal, larger than the
    // killed writer's, with that change's pages in it and its header zeroed.
    {
        Transaction tx(*cn);
        cn->execute("UPDATE Lines SET Note = Note || 'y', Qty = Qty * 2");
        tx.commit();
    }
    before = fingerprint(*cn);
    ASSERT_TRUE(headerZeroed(path));
    cn.reset();
    auto child = startChild("DISABLED_IsKilledBeforeTheCommit", {{"VEVARE_TEST_CHILD_FILE", path}});
    child->setProcessChannelMode(QProcess::MergedChannels);
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(child->exitStatus(), QProcess::CrashExit) << child->readAll().toStdString();
    ASSERT_TRUE(journalIsHot(path));  // the killed writer's journal

    Connection next(path);
    EXPECT_EQ(fingerprint(next), before);
    EXPECT_EQ(integrity(next), "ok");
    EXPECT_FALSE(journalIsHot(path));
}

// Run by the workstation test in processes of their own: saves in turn with
// the other writers on the same file, each into the journal the last one left.
TEST(FileLayerChild, DISABLED_SavesInTurnWithOthers)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the workstation test only";
    const int writer = qEnvironmentVariableIntValue("VEVARE_TEST_CHILD_WRITER");
    Connection cn(file, 30000);
    cn.useAsWorkingFile();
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
        children.push_back(startChild("DISABLED_SavesInTurnWithOthers",
                                      {{"VEVARE_TEST_CHILD_FILE", path}, {"VEVARE_TEST_CHILD_WRITER", QString::number(w)}}));
        children.back()->setProcessChannelMode(QProcess::MergedChannels);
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
    EXPECT_TRUE(headerZeroed(path));
}

// A working file's journal is cut back to this after a larger transaction.
constexpr qint64 kJournalLimit = 4 * 1024 * 1024;

struct JournalCase {
    const char* name;
    bool working;  // a company's working file: its journal stays
    bool large;    // the transaction journals more than the journal is cut back to
};

class JournalTest : public FileLayerTest, public ::testing::WithParamInterface<JournalCase> {};

TEST_P(JournalTest, BetweenTransactionsNoJournalIsLeftToPlayBack)
{
    const JournalCase& c = GetParam();
    const QString other = dir.filePath("M1.sdb");
    Connection* target = cn.get();
    std::unique_ptr<Connection> made;
    if (!c.working) {
        made = Connection::create(other);
        made->executeScript("CREATE TABLE Lines (LineId INTEGER PRIMARY KEY, PrdId INTEGER, Qty REAL, Note TEXT);");
        made->execute("INSERT INTO Lines SELECT value, value % 7, value * 1.5, hex(randomblob(40)) FROM json_each(?)",
                      {QStringLiteral("[1,2,3,4,5,6,7,8,9,10]")});
        target = made.get();
    }
    const QString file = c.working ? path : other;
    if (c.large)  // lines long enough that changing them all journals some megabytes
        target->execute("UPDATE Lines SET Note = hex(randomblob(1500))");
    for (int round = 0; round < 2; ++round) {
        Transaction tx(*target);
        if (c.large)
            target->execute("UPDATE Lines SET Qty = Qty + 1");
        else
            target->execute("UPDATE Lines SET Qty = Qty + 1 WHERE LineId % 5 = ?", {round});
        tx.commit();
        const QFileInfo journal(file + "-journal");
        EXPECT_EQ(journal.exists(), c.working) << round;
        if (c.working)
            EXPECT_TRUE(headerZeroed(file)) << round;
        if (c.working && c.large)
            EXPECT_EQ(journal.size(), kJournalLimit) << round;
        else if (c.working)
            EXPECT_LT(journal.size(), kJournalLimit) << round;
        // Another connection opens and reads the file as committed.
        Connection reader(file);
        EXPECT_EQ(fingerprint(reader), fingerprint(*target));
    }
    EXPECT_EQ(integrity(*target), "ok");
}

// A small save journals its header and a few pages; a change of every long
// line journals some megabytes.
INSTANTIATE_TEST_SUITE_P(Journal, JournalTest,
                         ::testing::Values(JournalCase{"AWorkingFileKeepsItsJournal", true, false},
                                           JournalCase{"AWorkingFileAfterALargeChange", true, true},
                                           JournalCase{"AFileThatKeepsNone", false, false}),
                         [](const ::testing::TestParamInfo<JournalCase>& i) { return std::string(i.param.name); });

// ---- killed at any point

// Tells the parent on standard output, with no buffer between.
void tell(const QByteArray& line)
{
    const QByteArray l = line + '\n';
    (void)!::write(STDOUT_FILENO, l.constData(), static_cast<size_t>(l.size()));
}

// In a child process: SQLite's system calls that change a file are counted,
// and the one numbered VEVARE_TEST_KILL_AT (from 1) kills the process before
// it is made. A kill leaves the files as the calls before it left them, so
// every point of a save is one of these. With VEVARE_TEST_TELL_CHANGES set,
// each change made is told first: "change <number> <call> <file name>".
long g_changes = 0;
long g_killAt = 0;
bool g_tellChanges = false;
sqlite3_syscall_ptr g_real[5] = {};
constexpr const char* kChanging[5] = {"pwrite64", "pwrite", "write", "ftruncate", "unlink"};

QByteArray fileName(int fd)
{
    char link[64];
    char target[1024];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? QByteArray(target, static_cast<int>(n)) : QByteArray("?");
}
QByteArray fileName(const char* path) { return path; }

template <typename File>
void change(const char* call, File file)
{
    if (++g_changes == g_killAt)
        std::raise(SIGKILL);
    if (g_tellChanges)
        tell("change " + QByteArray::number(g_changes) + ' ' + call + ' '
             + QFileInfo(QString::fromUtf8(fileName(file))).fileName().toUtf8());
}

template <int I, typename R, typename File, typename... A>
R counted(File file, A... a)
{
    change(kChanging[I], file);
    return reinterpret_cast<R (*)(File, A...)>(g_real[I])(file, a...);
}

void killAtTheChosenChange()
{
    g_killAt = qEnvironmentVariableIntValue("VEVARE_TEST_KILL_AT");
    g_tellChanges = qEnvironmentVariableIsSet("VEVARE_TEST_TELL_CHANGES");
    const sqlite3_syscall_ptr ours[5] = {
        reinterpret_cast<sqlite3_syscall_ptr>(&counted<0, ssize_t, int, const void*, size_t, off_t>),
        reinterpret_cast<sqlite3_syscall_ptr>(&counted<1, ssize_t, int, const void*, size_t, off_t>),
        reinterpret_cast<sqlite3_syscall_ptr>(&counted<2, ssize_t, int, const void*, size_t>),
        reinterpret_cast<sqlite3_syscall_ptr>(&counted<3, int, int, off_t>),
        reinterpret_cast<sqlite3_syscall_ptr>(&counted<4, int, const char*>)};
    sqlite3_vfs* v = layer();
    for (int i = 0; i < 5; ++i)
        if ((g_real[i] = v->xGetSystemCall(v, kChanging[i])))
            v->xSetSystemCall(v, kChanging[i], ours[i]);
}

constexpr int kBillLines = 20;
constexpr int kBillTotal = kBillLines * (kBillLines + 1) / 2;  // line n has amount n

// Run by the kill test: saves bills of 20 lines into a working file, one
// transaction each, and says "bill <id>" once a save has returned, until
// the chosen change kills it. Half the rounds with a cache of a few pages,
// so pages reach the file before the commit.
TEST(FileLayerChild, DISABLED_SavesBillsUntilKilled)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the kill test only";
    Connection cn(file);
    cn.useAsWorkingFile();
    if (qEnvironmentVariableIntValue("VEVARE_TEST_SMALL_CACHE"))
        cn.execute("PRAGMA cache_size=5");
    killAtTheChosenChange();
    for (int i = 0; i < 500; ++i) {
        Transaction tx(cn);
        const qint64 bill = cn.query("SELECT coalesce(max(BillId), 0) + 1 FROM Bill").field(0, 0).toInt();
        cn.execute("INSERT INTO Bill (BillId, Total) VALUES (?, ?)", {bill, kBillTotal});
        for (int n = 1; n <= kBillLines; ++n)
            cn.execute("INSERT INTO BillLine (BillId, Amount, Note) VALUES (?, ?, hex(randomblob(150)))", {bill, n});
        tx.commit();
        tell("bill " + QByteArray::number(bill));
    }
    tell("changes " + QByteArray::number(g_changes));
}

struct Bills {
    QString integrity;
    int count = 0;
    int partial = 0;       // bills without all their lines, and lines without their bill
    int unacknowledged = 0;  // acknowledged bills that are not there
};

// Reads the bills through any connection to the file.
Bills readBills(sqlite3* db, const std::vector<qint64>& acknowledged)
{
    auto number = [&](const char* sql, qint64 bound = 0) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (sqlite3_bind_parameter_count(st) > 0)
            sqlite3_bind_int64(st, 1, bound);
        const bool row = sqlite3_step(st) == SQLITE_ROW;
        const QString value = row ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : "";
        sqlite3_finalize(st);
        return value;
    };
    Bills b;
    b.integrity = number("PRAGMA integrity_check");
    b.count = number("SELECT count(*) FROM Bill").toInt();
    b.partial = number("SELECT (SELECT count(*) FROM Bill WHERE Total <> (SELECT total(Amount) FROM BillLine l "
                       "WHERE l.BillId = Bill.BillId) OR (SELECT count(*) FROM BillLine l WHERE l.BillId = Bill.BillId) <> 20)"
                       " + (SELECT count(*) FROM BillLine WHERE BillId NOT IN (SELECT BillId FROM Bill))")
                    .toInt();
    for (const qint64 id : acknowledged)
        b.unacknowledged += number("SELECT count(*) FROM Bill WHERE BillId = ?", id).toInt() == 1 ? 0 : 1;
    return b;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fileLayer(), nullptr);
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("T11.sdb");
        auto cn = Connection::create(path);
        cn->executeScript("CREATE TABLE Bill (BillId INTEGER PRIMARY KEY, Total REAL);"
                          "CREATE TABLE BillLine (LineId INTEGER PRIMARY KEY, BillId INTEGER, Amount REAL, Note TEXT);"
                          "CREATE INDEX idx_BillLine_BillId ON BillLine (BillId);"
                          "CREATE INDEX idx_BillLine_Note ON BillLine (Note);");
    }

    // Runs a child test to its end or its kill; the lines it told, by their first word.
    QMap<QByteArray, QList<qint64>> run(const char* test, const QList<std::pair<QString, QString>>& env, bool& killed)
    {
        auto child = startChild(test, env);
        EXPECT_TRUE(child->waitForFinished(120000));
        killed = child->exitStatus() == QProcess::CrashExit;
        QMap<QByteArray, QList<qint64>> told;
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.size() == 2 && (words[0] == "bill" || words[0] == "changes" || words[0] == "committed"))
                told[words[0]] << words[1].toLongLong();
        }
        return told;
    }

    QTemporaryDir dir;
    QString path;
};

// Repeated saves killed at random points (a fixed seed: the same points on
// every run), the file reopened after each: a copy of the file and its
// journal by SQLite alone, the file itself through our layer as a working
// file, each rolling back what the killed save left. Both read the file
// sound, every acknowledged bill whole and no bill in part.
TEST_F(KillTest, ARandomlyKilledWriterLeavesEveryAcknowledgedBillWhole)
{
    std::mt19937 random(33);
    std::vector<qint64> acknowledged;
    int killedRounds = 0;
    for (int round = 0; round < 12; ++round) {
        const long killAt = std::uniform_int_distribution<long>(1, 150)(random);
        bool killed = false;
        const auto told = run("DISABLED_SavesBillsUntilKilled",
                              {{"VEVARE_TEST_CHILD_FILE", path},
                               {"VEVARE_TEST_KILL_AT", QString::number(killAt)},
                               {"VEVARE_TEST_SMALL_CACHE", QString::number(round % 2)}},
                              killed);
        ASSERT_TRUE(killed) << "round " << round << ": the writer was not killed";
        ++killedRounds;
        for (const qint64 id : told.value("bill"))
            acknowledged.push_back(id);

        QTemporaryDir copy;
        const QString copied = QDir(copy.path()).filePath("T11.sdb");
        ASSERT_TRUE(QFile::copy(path, copied));
        if (QFile::exists(path + "-journal"))
            ASSERT_TRUE(QFile::copy(path + "-journal", copied + "-journal"));
        sqlite3* plain = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copied.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const Bills alone = readBills(plain, acknowledged);
        sqlite3_close(plain);

        Connection ours(path);
        ours.useAsWorkingFile();
        const Bills layered = readBills(ours.handle(), acknowledged);
        for (const Bills& b : {alone, layered}) {
            EXPECT_EQ(b.integrity, "ok") << "round " << round;
            EXPECT_EQ(b.partial, 0) << "round " << round;
            EXPECT_EQ(b.unacknowledged, 0) << "round " << round;
        }
        // A save killed after its commit but before it said so may be there, whole.
        EXPECT_EQ(alone.count, layered.count) << "round " << round;
        EXPECT_GE(layered.count, static_cast<int>(acknowledged.size())) << "round " << round;
        EXPECT_FALSE(journalIsHot(path)) << "round " << round;
    }
    EXPECT_EQ(killedRounds, 12);
    EXPECT_GT(acknowledged.size(), 12u);  // the kills came after whole saves too, not only in the first
}

// Run by the two-file test: one transaction writing a bill's head into the
// working file and its lines into a second file attached to it, killed at
// the chosen change, or, when none is chosen, saying how many it made.
TEST(FileLayerChild, DISABLED_SavesOverTwoFiles)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the two-file test only";
    Connection cn(file);
    cn.useAsWorkingFile();
    cn.attach(file + ".lines", "other");
    killAtTheChosenChange();
    {
        Transaction tx(cn);
        cn.execute("INSERT INTO Bill (BillId, Total) VALUES (2, ?)", {kBillTotal});
        for (int n = 1; n <= kBillLines; ++n)
            cn.execute("INSERT INTO other.BillLine (BillId, Amount, Note) VALUES (2, ?, hex(randomblob(400)))", {n});
        tx.commit();
    }
    tell("committed 2");
    tell("changes " + QByteArray::number(g_changes));
}

// The transaction killed at each of its changes in turn (and, last, not at
// all), on the same two files each time: afterwards the bill is in both
// files or in neither, and both files are sound.
TEST_F(KillTest, ATransactionOverTwoFilesKilledAtAnyPointIsThereWholeOrNotAtAll)
{
    const QString lines = path + ".lines";
    {
        auto second = Connection::create(lines);
        second->executeScript("CREATE TABLE BillLine (LineId INTEGER PRIMARY KEY, BillId INTEGER, Amount REAL, Note TEXT);"
                              "INSERT INTO BillLine (BillId, Amount, Note) VALUES (1, 5, 'kept');");
        Connection first(path);
        first.execute("INSERT INTO Bill (BillId, Total) VALUES (1, 5)");
    }
    QTemporaryDir pristine;
    ASSERT_TRUE(QFile::copy(path, pristine.filePath("a")));
    ASSERT_TRUE(QFile::copy(lines, pristine.filePath("b")));
    auto restore = [&] {
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        return QFile::copy(pristine.filePath("a"), path) && QFile::copy(pristine.filePath("b"), lines);
    };

    bool killed = true;
    const auto counted = run("DISABLED_SavesOverTwoFiles", {{"VEVARE_TEST_CHILD_FILE", path}}, killed);
    ASSERT_FALSE(killed);
    ASSERT_EQ(counted.value("changes").size(), 1);
    const long changes = counted.value("changes").front();
    ASSERT_GT(changes, 4);
    for (long at = 1; at <= changes + 1; ++at) {
        ASSERT_TRUE(restore());
        const auto told = run("DISABLED_SavesOverTwoFiles",
                              {{"VEVARE_TEST_CHILD_FILE", path}, {"VEVARE_TEST_KILL_AT", QString::number(at)}}, killed);
        EXPECT_EQ(killed, at <= changes) << at;
        Connection after(path);
        after.attach(lines, "other");
        const int heads = after.query("SELECT count(*) FROM Bill WHERE BillId = 2").field(0, 0).toInt();
        const int parts = after.query("SELECT count(*) FROM other.BillLine WHERE BillId = 2").field(0, 0).toInt();
        EXPECT_TRUE((heads == 0 && parts == 0) || (heads == 1 && parts == kBillLines))
            << "killed at change " << at << ": " << heads << " head, " << parts << " lines";
        if (!told.value("committed").isEmpty())
            EXPECT_EQ(heads, 1) << at;  // acknowledged
        EXPECT_EQ(after.query("PRAGMA main.integrity_check").field(0, 0).toString(), "ok") << at;
        EXPECT_EQ(after.query("PRAGMA other.integrity_check").field(0, 0).toString(), "ok") << at;
        EXPECT_EQ(after.query("SELECT count(*) FROM other.BillLine WHERE BillId = 1").field(0, 0).toInt(), 1) << at;
    }
}

// Run by the two-file rollback tests: one transaction writing bill 2 with
// 40 lines into each of the two files, each file with a cache of a few
// pages, so both files are written before the commit. Says "commit" before
// it commits and "committed 2" after; with VEVARE_TEST_KILL_BEFORE_COMMIT set
// it is killed where it would commit.
TEST(FileLayerChild, DISABLED_ChangesTwoFiles)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the two-file rollback tests only";
    Connection cn(file);
    cn.useAsWorkingFile();
    cn.attach(file + ".lines", "other");
    cn.execute("PRAGMA main.cache_size=4");
    cn.execute("PRAGMA other.cache_size=4");
    killAtTheChosenChange();
    Transaction tx(cn);
    cn.execute("INSERT INTO Bill (BillId, Total) VALUES (2, 1)");
    // The same notes on every run, so every run makes the same changes.
    const QString note = QStringLiteral("replace(hex(zeroblob(400)), '00', printf('%02d', ?))");
    for (int n = 1; n <= 40; ++n) {
        cn.execute("INSERT INTO main.BillLine (BillId, Amount, Note) VALUES (2, ?, " + note + ")", {n, n});
        cn.execute("INSERT INTO other.BillLine (BillId, Amount, Note) VALUES (2, ?, " + note + ")", {n, n});
    }
    tell("commit");
    if (qEnvironmentVariableIsSet("VEVARE_TEST_KILL_BEFORE_COMMIT"))
        std::raise(SIGKILL);
    tx.commit();
    tell("committed 2");
}

// The two files of the rollback tests: bill 1 in each, as it was committed.
class TwoFileTest : public KillTest {
protected:
    void SetUp() override
    {
        KillTest::SetUp();
        lines = path + ".lines";
        {
            auto second = Connection::create(lines);
            second->executeScript("CREATE TABLE BillLine (LineId INTEGER PRIMARY KEY, BillId INTEGER, Amount REAL, "
                                  "Note TEXT); INSERT INTO BillLine (BillId, Amount, Note) VALUES (1, 5, 'kept');");
            Connection first(path);
            first.execute("INSERT INTO Bill (BillId, Total) VALUES (1, 5)");
            first.execute("INSERT INTO BillLine (BillId, Amount, Note) VALUES (1, 5, 'kept')");
        }
        ASSERT_TRUE(pristine.isValid());
        ASSERT_TRUE(QFile::copy(path, pristine.filePath("a")));
        ASSERT_TRUE(QFile::copy(lines, pristine.filePath("b")));
    }
    bool restore()
    {
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        return QFile::copy(pristine.filePath("a"), path) && QFile::copy(pristine.filePath("b"), lines);
    }

    struct Told {
        bool killed = false;
        QList<QByteArray> changes;  // "<call> <file name>", in the order made
        int beforeCommit = -1;      // changes made before the commit began
        bool committed = false;
    };
    Told runChild(const QList<std::pair<QString, QString>>& env)
    {
        auto child = startChild("DISABLED_ChangesTwoFiles", env + QList<std::pair<QString, QString>>{
                                                                  {"VEVARE_TEST_CHILD_FILE", path},
                                                                  {"VEVARE_TEST_TELL_CHANGES", "1"}});
        EXPECT_TRUE(child->waitForFinished(60000));
        Told t;
        t.killed = child->exitStatus() == QProcess::CrashExit;
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> w = line.trimmed().split(' ');
            if (w.size() == 4 && w[0] == "change")
                t.changes << w[2] + ' ' + w[3];
            else if (w[0] == "commit")
                t.beforeCommit = static_cast<int>(t.changes.size());
            else if (w[0] == "committed")
                t.committed = true;
        }
        return t;
    }

    // Bill 2's rows in each file, and both files' checks, read through our
    // layer with the second file attached, as the program reads them.
    struct Found {
        int heads = 0, ownLines = 0, otherLines = 0;
        QString mainCheck, otherCheck;
        bool billOneKept = false;
    };
    Found reopen()
    {
        Connection after(path);
        after.useAsWorkingFile();
        after.attach(lines, "other");
        Found f;
        f.heads = after.query("SELECT count(*) FROM Bill WHERE BillId = 2").field(0, 0).toInt();
        f.ownLines = after.query("SELECT count(*) FROM main.BillLine WHERE BillId = 2").field(0, 0).toInt();
        f.otherLines = after.query("SELECT count(*) FROM other.BillLine WHERE BillId = 2").field(0, 0).toInt();
        f.mainCheck = after.query("PRAGMA main.integrity_check").field(0, 0).toString();
        f.otherCheck = after.query("PRAGMA other.integrity_check").field(0, 0).toString();
        f.billOneKept = after.query("SELECT (SELECT count(*) FROM Bill WHERE BillId = 1) + "
                                    "(SELECT count(*) FROM main.BillLine WHERE BillId = 1) + "
                                    "(SELECT count(*) FROM other.BillLine WHERE BillId = 1)")
                            .field(0, 0).toInt() == 3;
        return f;
    }

    QString lines;
    QTemporaryDir pristine;
};

bool writes(const QByteArray& change, const QString& file)
{
    return (change.startsWith("pwrite") || change.startsWith("write ")) && change.endsWith(' ' + file.toUtf8());
}

// Killed where it would commit, with pages of the change already in both
// files and both journals to play back: reopened, neither file has any of
// the change, both are sound, and each file alone, opened by SQLite without
// our layer, rolls back to the same.
TEST_F(TwoFileTest, KilledBeforeItsCommitAfterWritingBothFilesNeitherFileKeepsTheChange)
{
    const Told t = runChild({{"VEVARE_TEST_KILL_BEFORE_COMMIT", "1"}});
    ASSERT_TRUE(t.killed);
    ASSERT_GE(t.beforeCommit, 0) << "the writer did not get to its commit";
    const QString own = QFileInfo(path).fileName(), other = QFileInfo(lines).fileName();
    EXPECT_TRUE(std::any_of(t.changes.begin(), t.changes.end(), [&](const QByteArray& c) { return writes(c, own); }));
    EXPECT_TRUE(std::any_of(t.changes.begin(), t.changes.end(), [&](const QByteArray& c) { return writes(c, other); }));
    ASSERT_TRUE(journalIsHot(path));
    ASSERT_TRUE(journalIsHot(lines));

    QTemporaryDir copy;
    for (const QString& name : {own, own + "-journal", other, other + "-journal"})
        ASSERT_TRUE(QFile::copy(dir.filePath(name), copy.filePath(name))) << name.toStdString();
    for (const QString& name : {own, other}) {
        sqlite3* plain = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copy.filePath(name).toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(plain, "SELECT (SELECT count(*) FROM BillLine WHERE BillId = 2), "
                                  "(SELECT count(*) FROM BillLine WHERE BillId = 1), (SELECT * FROM pragma_integrity_check)",
                           -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << sqlite3_errmsg(plain);
        EXPECT_EQ(sqlite3_column_int(st, 0), 0) << name.toStdString();
        EXPECT_EQ(sqlite3_column_int(st, 1), 1) << name.toStdString();
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "ok") << name.toStdString();
        sqlite3_finalize(st);
        sqlite3_close(plain);
    }

    const Found f = reopen();
    EXPECT_EQ(f.heads + f.ownLines + f.otherLines, 0);
    EXPECT_EQ(f.mainCheck, "ok");
    EXPECT_EQ(f.otherCheck, "ok");
    EXPECT_TRUE(f.billOneKept);
    EXPECT_FALSE(journalIsHot(path));
    EXPECT_FALSE(journalIsHot(lines));
}

// The super-journal's deletion, which commits a transaction over several files.
bool deletesSuperJournal(const QByteArray& change) { return change.startsWith("unlink ") && change.contains("-mj"); }

// Killed at each change of its commit in turn: until the super-journal that
// names both journals is deleted, neither file keeps any of the change;
// from then on both keep all of it. Both files are sound every time.
TEST_F(TwoFileTest, KilledAtItsCommitTheChangeIsInBothFilesOnlyOnceTheSuperJournalIsDeleted)
{
    const Told whole = runChild({});
    ASSERT_FALSE(whole.killed);
    ASSERT_TRUE(whole.committed);
    ASSERT_GE(whole.beforeCommit, 0);
    ASSERT_TRUE(std::any_of(whole.changes.begin() + whole.beforeCommit, whole.changes.end(), deletesSuperJournal))
        << "the commit made no super-journal";
    int killedWithSuperJournal = 0, killedAfterIt = 0;
    for (int at = whole.beforeCommit + 1; at <= whole.changes.size(); ++at) {
        ASSERT_TRUE(restore());
        const Told t = runChild({{"VEVARE_TEST_KILL_AT", QString::number(at)}});
        ASSERT_TRUE(t.killed) << at;
        ASSERT_EQ(t.changes.size(), at - 1);
        if (!QDir(dir.path()).entryList({"*-mj*"}, QDir::Files).isEmpty())
            ++killedWithSuperJournal;
        const bool kept = std::any_of(t.changes.begin(), t.changes.end(), deletesSuperJournal);
        killedAfterIt += kept ? 1 : 0;
        const Found f = reopen();
        EXPECT_EQ(f.heads, kept ? 1 : 0) << "killed at change " << at << " (" << whole.changes[at - 1].toStdString() << ")";
        EXPECT_EQ(f.ownLines, kept ? 40 : 0) << at;
        EXPECT_EQ(f.otherLines, kept ? 40 : 0) << at;
        EXPECT_EQ(f.mainCheck, "ok") << at;
        EXPECT_EQ(f.otherCheck, "ok") << at;
        EXPECT_TRUE(f.billOneKept) << at;
    }
    EXPECT_GT(killedWithSuperJournal, 0);
    EXPECT_GT(killedAfterIt, 0);
}

// ---- a folder sync refused

// SQLite syncs a journal's folder once the new journal is first synced. The
// system's layer opens the folder through a call a test may replace: here it
// hands back a pipe, which refuses a sync (EINVAL) as some file systems do.
int g_folderSyncs = 0;

int refusingFolder(const char*, int* fd)
{
    ++g_folderSyncs;
    int ends[2];
    if (::pipe(ends) != 0)
        return SQLITE_CANTOPEN;
    ::close(ends[1]);
    *fd = ends[0];
    return SQLITE_OK;
}

TEST(FolderSync, ARefusedFolderSyncLeavesSavesWorkingOnEveryFile)
{
    ASSERT_NE(fileLayer(), nullptr);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    errno = 0;
    EXPECT_NE(::fsync(ends[0]), 0);
    EXPECT_EQ(errno, EINVAL);  // what the stand-in does to a sync
    ::close(ends[0]);
    ::close(ends[1]);

    sqlite3_vfs* v = layer();
    ASSERT_EQ(v->xSetSystemCall(v, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(refusingFolder)), SQLITE_OK);
    struct Restore {
        sqlite3_vfs* v;
        ~Restore() { v->xSetSystemCall(v, "openDirectory", nullptr); }
    } restore{v};

    // Two folders, each with its first journal still to make; the second
    // after the first's refusal. Each file saves a bill over itself and a
    // second file, so a transaction journal of both is synced as well.
    QTemporaryDir one, two;
    for (const QTemporaryDir* d : {&one, &two}) {
        const int syncsBefore = g_folderSyncs;
        const QString file = d->filePath("T11.sdb");
        auto cn = Connection::create(file);
        cn->useAsWorkingFile();
        Connection::create(file + ".lines")->executeScript("CREATE TABLE BillLine (BillId INTEGER, Amount REAL)");
        cn->executeScript("CREATE TABLE Bill (BillId INTEGER PRIMARY KEY, Total REAL)");
        cn->attach(file + ".lines", "other");
        for (int bill = 1; bill <= 3; ++bill) {
            Transaction tx(*cn);
            cn->execute("INSERT INTO Bill VALUES (?, 1)", {bill});
            cn->execute("INSERT INTO other.BillLine VALUES (?, 1)", {bill});
            EXPECT_NO_THROW(tx.commit()) << bill;
        }
        EXPECT_GT(g_folderSyncs, syncsBefore);  // the refusal was met in this folder too
        cn.reset();
        Connection reader(file);
        reader.attach(file + ".lines", "other");
        EXPECT_EQ(reader.query("SELECT count(*) FROM Bill").field(0, 0).toInt(), 3);
        EXPECT_EQ(reader.query("SELECT count(*) FROM other.BillLine").field(0, 0).toInt(), 3);
    }
}

} // namespace
