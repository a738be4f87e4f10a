// The report work file: runs commit without a disk sync while every other
// write stays synced, a run killed at any moment leaves the previous run or
// the new one whole and never a part, and a damaged file is made anew at
// open with the counter-sale rows carried over.

#include "data/layouts.h"
#include "data/workfile.h"
#include "platform/db/transaction.h"
#include "services/reports/rowbatch.h"
#include "services/reports/stockledger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

using namespace vv;

namespace {

constexpr int kRunRows = 3000;

class WorkFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = QDir(dir.path()).filePath("DataWork.mdb");
        data::createFromLayout(path, "work");
    }
    QTemporaryDir dir;
    QString path;
};

// A run of `rows` ledger rows replacing `previous`; returns its id.
qint64 writeRun(db::Connection& work, qint64 previous, int rows,
                const std::function<void(reports::RunWriter&)>& during = {})
{
    return reports::replaceRun(work, reports::kStkLdgr, previous, [&](reports::RunWriter& w) {
        reports::RowBatch batch(w, "INSERT INTO StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, ClStk) VALUES ",
                                "(?,?,?,?,?,?)", 6);
        for (int i = 0; i < rows; ++i)
            batch.add({w.runId(), w.nextOrder(), i % 50 + 1, QStringLiteral("Product %1").arg(i % 50 + 1),
                       "2024-04-05", 10.0 * i});
        batch.flush();
        if (during)
            during(w);
    });
}

int synchronousLevel(db::Connection& cn) { return static_cast<int>(cn.query("PRAGMA synchronous")[0].toInt()); }

void addCounterCustomer(db::Connection& work, qint64 id)
{
    db::Transaction t(work);
    work.execute("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, DocDate, CustName, Billed) VALUES (?, 1, ?, "
                 "'2024-04-05', 'Walk-in', '2')",
                 {id, id});
    work.execute("INSERT INTO SalCntDet (SalCntDetId, SalCntId, SrNo, PrdId, Qty) VALUES (?, ?, 1, 7, 2)", {id, id});
    t.commit();
}

// 0 OFF, 2 FULL: inside a run on the work file the commit waits for no
// disk; outside it, after a failed run, on any other file and for any other
// write of the work file, every commit is synced.
TEST_F(WorkFileTest, OnlyARunOfTheWorkFileCommitsUnsynced)
{
    auto work = data::openWorkFile(path);
    db::Connection plain(path);
    struct Case {
        const char* name;
        db::Connection* cn;
        bool fails;
        int inside;
    };
    const Case cases[] = {
        {"work file run", work.get(), false, 0},
        {"work file run that fails", work.get(), true, 0},
        {"run through an ordinary connection", &plain, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int inside = -1;
        auto run = [&] {
            writeRun(*c.cn, 0, 10, [&](reports::RunWriter& w) {
                inside = synchronousLevel(w.connection());
                if (c.fails)
                    throw std::runtime_error("disk full");
            });
        };
        if (c.fails)
            EXPECT_THROW(run(), std::runtime_error);
        else
            EXPECT_NO_THROW(run());
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(synchronousLevel(*c.cn), 2);
        EXPECT_FALSE(c.cn->inTransaction());
    }
    // A counter customer's write on the work file is synced.
    {
        db::Transaction t(*work);
        EXPECT_EQ(synchronousLevel(*work), 2);
    }
    // The failed run left nothing: two runs of ten rows.
    EXPECT_EQ(work->query("SELECT count(*), count(DISTINCT SLId) FROM StkLdgr")[0].toInt(), 20);
}

// Tells the parent through the pipe of standard output, nothing buffered between.
void tell(const QByteArray& line)
{
    const QByteArray l = line + '\n';
    (void)!::write(STDOUT_FILENO, l.constData(), static_cast<size_t>(l.size()));
}

// Run by the kill test in a process of its own: replaces its run again and
// again until it is killed, saying "run <id>" once each has returned. The
// page cache is kept small, so a run's pages reach the file before its
// commit and only the journal can take them back.
TEST(WorkFileKillChild, DISABLED_ReplacesItsRunUntilKilled)
{
    const QString file = qEnvironmentVariable("VEVARE_TEST_WORK_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by the kill test only";
    auto work = data::openWorkFile(file);
    work->execute("PRAGMA cache_size=16");
    qint64 run = qEnvironmentVariableIntValue("VEVARE_TEST_WORK_RUN");
    tell("ready");
    for (int i = 0; i < 100000; ++i) {
        run = writeRun(*work, run, kRunRows);
        tell("run " + QByteArray::number(run));
    }
}

TEST_F(WorkFileTest, ARunKilledAtRandomMomentsLeavesOneWholeRunAndTheCounterRows)
{
    {
        auto work = data::openWorkFile(path);
        addCounterCustomer(*work, 1);
    }
    std::mt19937 random(20261228u);
    bool committed = false;  // a run was told done, in this round or before
    int hot = 0;
    for (int round = 0; round < 10 || (hot == 0 && round < 40); ++round) {
        const int delayMs = std::uniform_int_distribution<int>(5, 150)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delayMs) + " ms in");
        // The run the table holds now, which the child replaces first.
        qint64 held = 0;
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT coalesce(max(SLId), 0) FROM StkLdgr", -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW)
                held = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
            sqlite3_close(db);
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEVARE_TEST_WORK_FILE", path);
        env.insert("VEVARE_TEST_WORK_RUN", QString::number(held));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=WorkFileKillChild.DISABLED_ReplacesItsRunUntilKilled",
                     "--gtest_also_run_disabled_tests"});
        QByteArray out;
        while (!out.contains("ready\n") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << out.toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the run ended before it was killed";
        out += child.readAllStandardOutput();
        committed = committed || out.contains("run ");
        // A journal whose header is not zeroed is one a run was killed in.
        QFile journal(path + "-journal");
        const QByteArray first = journal.open(QIODevice::ReadOnly) ? journal.read(1) : QByteArray();
        journal.close();
        if (!first.isEmpty() && first[0] != '\0')
            ++hot;

        // SQLite alone, as the next workstation opens it: the journal is
        // played back and the file is sound.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        auto number = [&](const char* sql) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            const QString v = sqlite3_step(st) == SQLITE_ROW
                                  ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                                  : QString("no row");
            sqlite3_finalize(st);
            return v;
        };
        EXPECT_EQ(number("PRAGMA integrity_check").toStdString(), "ok");
        // One run whole (none only while no run has committed, told or not).
        const int runs = number("SELECT count(DISTINCT SLId) FROM StkLdgr").toInt();
        EXPECT_EQ(runs, committed ? 1 : runs == 0 ? 0 : 1);
        EXPECT_EQ(number("SELECT count(*) FROM StkLdgr").toInt(), runs * kRunRows);
        EXPECT_EQ(number("SELECT count(*) FROM SalCnt").toInt() + number("SELECT count(*) FROM SalCntDet").toInt(), 2);
        sqlite3_close(db);
        committed = committed || runs != 0;
    }
    EXPECT_GT(hot, 0) << "no kill came inside a run";
}

// Damage of the kind an unsynced commit can meet in a power cut.
enum class Damage { None, TornLedgerPage, NotADatabase };

void damage(const QString& path, Damage d)
{
    if (d == Damage::None)
        return;
    qint64 offset = 0;
    if (d == Damage::TornLedgerPage) {
        db::Connection cn(path);
        const qint64 root = cn.query("SELECT rootpage FROM sqlite_schema WHERE name = 'StkLdgr'")[0].toInt();
        const qint64 pageSize = cn.query("PRAGMA page_size")[0].toInt();
        offset = (root - 1) * pageSize;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    f.write(QByteArray(512, '\xee'));
}

TEST_F(WorkFileTest, ADamagedFileIsMadeAnewAtOpenKeepingTheCounterRowsThatRead)
{
    struct Case {
        const char* name;
        Damage damage;
        int ledgerRows, counterRows;  // after the open
    };
    const Case cases[] = {
        {"sound file", Damage::None, 500, 2},
        {"torn ledger page", Damage::TornLedgerPage, 0, 2},
        {"no database at all", Damage::NotADatabase, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        data::createFromLayout(path, "work");
        {
            auto work = data::openWorkFile(path);
            addCounterCustomer(*work, 1);
            writeRun(*work, 0, 500);
        }
        ASSERT_NO_FATAL_FAILURE(damage(path, c.damage));

        auto work = data::openWorkFile(path);
        EXPECT_EQ(work->query("PRAGMA quick_check")[0].toString().toStdString(), "ok");
        EXPECT_EQ(work->query("SELECT count(*) FROM StkLdgr")[0].toInt(), c.ledgerRows);
        EXPECT_EQ(work->query("SELECT (SELECT count(*) FROM SalCnt) + (SELECT count(*) FROM SalCntDet)")[0].toInt(),
                  c.counterRows);
        // The next run is not blocked.
        const qint64 run = writeRun(*work, 0, 20);
        EXPECT_EQ(work->query("SELECT count(*) FROM StkLdgr WHERE SLId = ?", {run})[0].toInt(), 20);
        EXPECT_TRUE(work->reportRunsUnsynced());
    }
}

} // namespace
