// "Update Database" on a company made from an older template, killed at a
// write drawn across the whole run, or stopped by a disk that fills: the
// company opens the way the program opens it, every file reads sound, and
// the next run brings the files to exactly what one run without the fault
// leaves (the same layout, the same rows).

#include "app/company.h"
#include "common/context.h"
#include "platform/db/connection.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/older_files.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmUpDatPhrm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <map>
#include <set>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vv;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

const char* const kFiles[] = {"M1.sdb", "T11.sdb", "X1.sdb", "VXSYSDB.MDB"};

void tell(const QByteArray& line)
{
    const QByteArray l = line + '\n';
    (void)!::write(STDOUT_FILENO, l.constData(), static_cast<size_t>(l.size()));
}

} // namespace

// Run by the kill test in a process of its own: opens the company of the
// folder it is handed, runs the update killed at the write it is told, and
// when the run ends first says how many writes it made and kills itself.
TEST(UpdateKillChild, DISABLED_UpdatesUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill test only";
    scripted().setLenient(true);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(order->folder, main));
    ASSERT_NO_FATAL_FAILURE(killAtWrite(std::stol(order->killAt)));
    utilities::frmUpDatPhrm w;
    w.runUpdate();
    tell("writes " + QByteArray::number(qlonglong(writesSoFar())));
    std::raise(SIGKILL);
}

namespace {

class UpdateFaultTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        ASSERT_NO_FATAL_FAILURE(addCompany("Upgrade Traders"));
        ASSERT_TRUE(app::openCompany(1, 1));
        Context& c = ctx();
        test::makeOlder({c.gCnMst.get(), c.gCnYear.get(), c.gCnSet.get(), c.gCnSys.get()});
        // Work for the repairs too: an orphan batch, a header without lines
        // with its voucher, and a missing default account.
        c.gCnYear->execute("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo) values (900, 1, 50, 'OR')");
        c.gCnYear->execute("Insert into SP (SPId, NewId, OldId, DocId, DocDate, CostId, GdnId) "
                           "values (50, 1, 1, 93, '2024-05-05', 1, 1)");
        c.gCnYear->execute("Insert into File1 (File1Id, NewId, OldId, DocId, DocDate, CostId) "
                           "values (500, 1, 1, '93', '2024-05-05', 0)");
        c.gCnYear->execute("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) "
                           "values (1, 20, 50, 1, 500)");
        c.gCnMst->execute("Delete from ActMst where ActId = 27");
        closeProgram();
        for (const char* f : kFiles)
            older[f] = contents(folder->file(f));
    }

    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void putOlderBack()
    {
        for (const char* f : kFiles) {
            const QString path = folder->file(f);
            QFile::remove(path + "-journal");
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(older[f]), older[f].size());
        }
    }
    void closeProgram()
    {
        mainWindow.reset();
        resetContext();
    }
    // The program started again on the folder and the company opened as a
    // clerk opens it: no message of any kind.
    void reopen()
    {
        InitGlobals(folder->path());
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        ASSERT_TRUE(app::openCompany(1, 1));
        ctx().gMdiForm = mainWindow.get();
    }
    // One run in this process; what it named as failing.
    QStringList update()
    {
        scripted().expect("Removing of last year bill wise adjustments are removed.", ui::vbOK, "Information message");
        utilities::frmUpDatPhrm w;
        return w.runUpdate();
    }
    // Every file as SQLite alone reads it, and its layout and rows.
    QStringList state()
    {
        QStringList out;
        for (const char* f : kFiles) {
            db::Connection cn(folder->file(f));
            out << QString(f) + " " + cn.query("PRAGMA integrity_check")[0].toString();
            out << dumpRows(cn, "Select type, name, tbl_name, sql from sqlite_master order by type, name");
            for (const QString& t : dumpRows(cn, "Select name from sqlite_master where type = 'table' "
                                                 "and name not like 'sqlite_%' order by name"))
                out << dumpRows(cn, QStringLiteral("Select '%1', * from \"%1\" order by rowid").arg(t));
        }
        return out;
    }
    // What one run without a fault leaves.
    QStringList reference()
    {
        putOlderBack();
        reopen();
        const QStringList failures = update();
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
        closeProgram();
        return state();
    }
    // Runs the update in a child killed at write `at`; the writes of a whole
    // run when it ended before that.
    long killedAt(long at)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEVARE_TEST_CHILD_FOLDER", folder->path());
        env.insert("VEVARE_TEST_CHILD_KILL_AT", QString::number(at));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=UpdateKillChild.DISABLED_UpdatesUntilKilled", "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at_ = out.indexOf("writes ");
        return at_ < 0 ? 0 : out.mid(at_ + 7).split('\n').front().toLong();
    }

    std::map<QString, QByteArray> older;
};

TEST_F(UpdateFaultTest, AKilledRunLeavesACompanyThatOpensAndTheNextRunCompletesIt)
{
    const QStringList whole = reference();
    ASSERT_FALSE(whole.isEmpty());
    // A run that is never killed says how many writes it makes.
    putOlderBack();
    const long writes = killedAt(1L << 40);
    ASSERT_GT(writes, 20);
    // Kills spread over the whole run, from its first write to its last.
    const int kills = qEnvironmentVariableIsSet("VEVARE_TEST_KILLS") ? qEnvironmentVariableIntValue("VEVARE_TEST_KILLS")
                                                                      : 12;
    for (int i = 0; i < kills; ++i) {
        const long at = 1 + (writes - 1) * i / std::max(1, kills - 1);
        SCOPED_TRACE("killed at write " + std::to_string(at) + " of " + std::to_string(writes));
        putOlderBack();
        EXPECT_EQ(killedAt(at), 0) << "the run was not killed";
        ASSERT_NO_FATAL_FAILURE(reopen());
        const QStringList failures = update();
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
        closeProgram();
        EXPECT_EQ(test::lines(state()), test::lines(whole));
    }
}

TEST_F(UpdateFaultTest, ADiskThatFillsStopsTheRunSaysSoAndTheNextRunCompletesIt)
{
    std::map<QString, qint64> before, after;
    for (const char* f : kFiles)
        before[f] = QFileInfo(folder->file(f)).size();
    const QStringList whole = reference();
    for (const char* f : kFiles)
        after[f] = QFileInfo(folder->file(f)).size();
    // For each file the run makes larger: full at once (it cannot grow at
    // all), and full halfway through its growth.
    std::set<qint64> limits;
    for (const char* f : kFiles)
        if (after[f] > before[f])
            limits.insert({before[f], before[f] + (after[f] - before[f]) / 2});
    ASSERT_GE(limits.size(), 2u);
    for (const qint64 limit : limits) {
        SCOPED_TRACE("no file beyond " + std::to_string(limit) + " bytes");
        putOlderBack();
        ASSERT_NO_FATAL_FAILURE(reopen());
        QStringList failures;
        {
            test::FullDisk disk{rlim_t(limit)};
            ASSERT_TRUE(disk.active());
            scripted().setLenient(true);
            utilities::frmUpDatPhrm w;
            failures = w.runUpdate();
            scripted().setLenient(false);
        }
        EXPECT_FALSE(failures.isEmpty()) << "the full disk was not said";
        closeProgram();
        ASSERT_NO_FATAL_FAILURE(reopen());
        failures = update();
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
        closeProgram();
        EXPECT_EQ(test::lines(state()), test::lines(whole));
    }
}

} // namespace
