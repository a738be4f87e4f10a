// A merge killed, held up or stopped by a full disk part way: the masters
// are as they were or merged, the year as it was or merged, and the next run
// adds what is missing.

#include "support/damaged_files.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "merge_fixture.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "common/context.h"
#include "data/layouts.h"
#include "platform/db/error.h"
#include "services/maintenance/run.h"
#include "services/merge/log.h"
#include "services/merge/merge.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

namespace vv {
namespace {

using test::dumpRows;

using test::lines;

// Run by the kill tests in a process of their own.
TEST(MergeKillChild, DISABLED_RunsUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    killAtMaintenanceStep(killAt);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(folder, main));
    test::mergeOnce(qEnvironmentVariable("VEVARE_TEST_CHILD_SOURCE"), nullptr,
                    qEnvironmentVariableIsSet("VEVARE_TEST_CHILD_DOCUMENTS"));
    ADD_FAILURE() << "the run never reached " << killAt;
}

// Every row of every table of a file, table by table.
QStringList dumpFile(db::Connection& cn)
{
    QStringList rows;
    const db::Recordset tables =
        cn.query(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name"));
    for (const auto& t : tables.rows())
        rows += dumpRows(cn, QStringLiteral("select '%1', * from \"%1\" order by rowid").arg(t[0].toString()));
    return rows;
}

struct Files {
    QStringList masters, year, settings;
};

// What a second run finds still to merge: everything, the year only, or nothing.
enum class Left { All, Year, Nothing };

struct KillCase {
    const char* point;
    Left left;
    bool settingsWritten;  // the opening stock value reached the settings file before the kill
};

class MergeKillTest : public test::OpenCompanyTest, public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ASSERT_TRUE(srcDir.isValid());
        test::makeMergeSource(srcDir.path());
    }
    Files files()
    {
        return {dumpFile(*ctx().gCnMst), dumpFile(*ctx().gCnYear),
                dumpRows(*ctx().gCnSet, QStringLiteral("select * from StkSet order by StkSetId"))};
    }
    QStringList paths() const { return {ctx().gCnMst->path(), ctx().gCnYear->path(), ctx().gCnSet->path()}; }
    void closeProgram()
    {
        mainWindow.reset();
        resetContext();
    }
    void reopen()
    {
        InitGlobals(folder->path());
        test::scripted().setLenient(true);
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        ASSERT_TRUE(app::openCompany(1, 1));
        test::scripted().setLenient(false);
    }
    // The program's files kept aside, and put back in their place.
    void keepFiles(const QStringList& live)
    {
        closeProgram();
        for (int i = 0; i < live.size(); ++i)
            ASSERT_TRUE(QFile::copy(live[i], QDir(keep.path()).filePath(QString::number(i))));
    }
    void putFilesBack(const QStringList& live)
    {
        closeProgram();
        for (int i = 0; i < live.size(); ++i) {
            QFile::remove(live[i]);
            ASSERT_TRUE(QFile::copy(QDir(keep.path()).filePath(QString::number(i)), live[i]));
        }
    }
    static qint64 count(const merge::MergeRun& run, const QString& text)
    {
        for (const auto& [t, n] : run.lines)
            if (t == text)
                return n;
        ADD_FAILURE() << "no line " << text.toStdString();
        return -1;
    }

    QTemporaryDir srcDir, keep;
};

TEST_P(MergeKillTest, AKilledMergeLeavesEachFileAsBeforeOrMergedAndTheNextRunAddsTheRest)
{
    const KillCase k = GetParam();
    const Files before = files();
    const QString logPath = QDir(ctx().gAppPath).filePath("KMerge.log");

    // The files as one whole run leaves them; then put back as they were.
    const QStringList live = paths();
    ASSERT_NO_FATAL_FAILURE(keepFiles(live));
    ASSERT_NO_FATAL_FAILURE(reopen());
    test::mergeOnce(srcDir.path());
    const Files merged = files();
    EXPECT_EQ(lines(dumpRows(*ctx().gCnMst, "select ActId, ActName, ActGrpId from ActMst where ActId > 30 order by ActId")),
              "31|Mehta|31\n32|Shah|10");
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select ActId, OpAmt from OpBal order by OpBalId")), "31|1000\n32|-250");
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select PrdExt1, Qty, Rate from OpStk")), "B1|10|5.5");
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select DocId, DocPrefix, DocNo, DocDate, l.SrNo, l.Qty, l.Rate from SF1 "
                                             "join SF2 l using (SF1Id)")),
              "101|E|1|2024-06-03|1|4|5.5");
    // The receipt into cash and the journal, Mehta 31 and Shah 32. The open
    // items are Mehta's only, Shah being an income account: the opening
    // balance's (kind -1, number 0), the receipt's credit and the journal's debit.
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select DocId, DocPref, DocNo, DocDate, ActId, ActEffect, DocAmt, DocRmk "
                                             "from File1 order by DocId")),
              "67|R|1|2024-06-05|1|1|400|cheque returned in cash\n69|J|1|2024-06-06|31|1|150|rate difference");
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select h.DocId, l.ActId, l.ActEffect, l.Amt from File2 l "
                                             "join File1 h using (File1Id) order by h.DocId")),
              "67|31|2|400\n69|32|2|150");
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select DocId, DocPref, DocNo, ActId, ActEffect, DocAmt from AgA1 order by DocId")),
              "-1||0|31|1|1000\n67|R|1|31|2|400\n69|J|1|31|1|150");
    // The opening stock value as the opening-stock save writes it: 10 at 5.50.
    EXPECT_EQ(lines(dumpRows(*ctx().gCnSet, "select OpStkValBS, OpStkVal, ClStkVal from StkSet")), "55|0|0");
    ASSERT_NO_FATAL_FAILURE(putFilesBack(live));
    QFile::remove(logPath);

    ASSERT_NO_FATAL_FAILURE(runKilledChild("MergeKillChild", folder->path(), k.point,
                                           {{"VEVARE_TEST_CHILD_SOURCE", srcDir.path()}}, 120000));
    ASSERT_NO_FATAL_FAILURE(reopen());
    for (db::Connection* cn : {ctx().gCnMst.get(), ctx().gCnYear.get(), ctx().gCnSet.get()})
        EXPECT_EQ(lines(dumpRows(*cn, "pragma integrity_check")), "ok") << cn->path().toStdString();
    const Files after = files();
    EXPECT_EQ(lines(after.masters), lines(k.left == Left::All ? before.masters : merged.masters));
    EXPECT_EQ(lines(after.year), lines(k.left == Left::Nothing ? merged.year : before.year));
    EXPECT_EQ(lines(after.settings), lines(k.settingsWritten ? merged.settings : before.settings));
    EXPECT_FALSE(QFile::exists(logPath));

    // The second run finds the masters by name and adds what is missing.
    const merge::MergeRun run = test::mergeOnce(srcDir.path());
    const bool masters = k.left == Left::All, year = k.left != Left::Nothing;
    const struct {
        const char* text;
        qint64 whole;
        bool master;
    } counts[] = {{"Account Groups Merged : ", 1, true}, {"Accounts Merged : ", 2, true}, {"Terms Merged : ", 1, true},
                  {"Units Merged : ", 1, true},          {"Products Merged : ", 1, true}, {"Godowns Merged : ", 1, true},
                  {"Cost Entry Merged : ", 1, true},     {"Opening Balance Merged : ", 2, false},
                  {"Opening Stock Merged : ", 1, false}, {"Excess of Stock Merged : ", 1, false},
                  {"Receipt Voucher Merged : ", 1, false}, {"JV Merged : ", 1, false}};
    for (const auto& c : counts)
        EXPECT_EQ(count(run, QString::fromLatin1(c.text)), (c.master ? masters : year) ? c.whole : 0) << c.text;
    EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    const Files done = files();
    EXPECT_EQ(lines(done.masters), lines(merged.masters));
    EXPECT_EQ(lines(done.year), lines(merged.year));
    EXPECT_EQ(lines(done.settings), lines(merged.settings));
    EXPECT_TRUE(QFile::exists(logPath));
    EXPECT_FALSE(QFile::exists(logPath + ".new"));
}

INSTANTIATE_TEST_SUITE_P(
    Points, MergeKillTest,
    ::testing::Values(KillCase{"masters ActGrpMst", Left::All, false}, KillCase{"masters ActMst", Left::All, false},
                      KillCase{"masters PrdMst", Left::All, false}, KillCase{"masters GdnMst", Left::All, false},
                      KillCase{"masters done", Left::All, false}, KillCase{"masters committed", Left::Year, false},
                      KillCase{"year OpBal", Left::Year, false}, KillCase{"year OpStk", Left::Year, false},
                      KillCase{"year SF1 Excess of Stock", Left::Year, false},
                      KillCase{"year File1 Receipt Voucher", Left::Year, false},
                      KillCase{"year File1 Journal Voucher", Left::Year, false},
                      KillCase{"year done", Left::Year, false}, KillCase{"year committed", Left::Nothing, false},
                      KillCase{"log written", Left::Nothing, true}),
    [](const auto& info) {
        std::string s = info.param.point;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

// The source also holds a challan, the bill made from it and a quotation. A
// merge killed as it begins the bills (the challan written under its
// savepoint), the challans or the quotations (the documents, balances and stock written)
// leaves the year as it was; the next run copies them all, the bill naming
// the copied challan.
class MergeDocumentKillTest : public MergeKillTest {
protected:
    void SetUp() override
    {
        MergeKillTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(test::addMergeDocuments(srcDir.path()));
    }
};

TEST_P(MergeDocumentKillTest, AMergeKilledAmongTheDocumentsLeavesTheYearAsItWas)
{
    const KillCase k = GetParam();
    const Files before = files();
    const QStringList live = paths();
    ASSERT_NO_FATAL_FAILURE(keepFiles(live));
    ASSERT_NO_FATAL_FAILURE(reopen());
    test::mergeOnce(srcDir.path(), nullptr, true);
    const Files merged = files();
    // The challan names the bill, the bill its challan; the quotation alone.
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select SPId, DocId, DocPref, DocNo, Act1Id, LinkId, DCGRN from SP "
                                             "order by SPId")),
              "1|95|DC|1|31|2|0\n2|93|A|12|31|0|1\n3|77|Q|1|31|0|0");
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select SpId, Qty, LnkTrnId from SPDet order by SpDetId")),
              "1|5|0\n2|5|1\n3|2|0");
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "select DocId, DocPref, DocNo, ActId, DocAmt from File1 where DocId = 93")),
              "93|A|12|31|50");
    ASSERT_NO_FATAL_FAILURE(putFilesBack(live));

    ASSERT_NO_FATAL_FAILURE(runKilledChild("MergeKillChild", folder->path(), k.point,
                                           {{"VEVARE_TEST_CHILD_SOURCE", srcDir.path()},
                                            {"VEVARE_TEST_CHILD_DOCUMENTS", "1"}},
                                           120000));
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(lines(dumpRows(*ctx().gCnYear, "pragma integrity_check")), "ok");
    const Files after = files();
    EXPECT_EQ(lines(after.masters), lines(merged.masters));
    EXPECT_EQ(lines(after.year), lines(before.year));

    const merge::MergeRun run = test::mergeOnce(srcDir.path(), nullptr, true);
    for (const char* text : {"Delivery Challan Merged : ", "Sales Invoice Merged : ", "Quotation Stock Merged : "})
        EXPECT_EQ(count(run, QString::fromLatin1(text)), 1) << text;
    EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    EXPECT_EQ(lines(files().year), lines(merged.year));
}

INSTANTIATE_TEST_SUITE_P(
    Points, MergeDocumentKillTest,
    ::testing::Values(KillCase{"year SP Delivery Challan", Left::Year, false},
                      KillCase{"year SP Sales Invoice", Left::Year, false},
                      KillCase{"year SP Quotation", Left::Year, false}),
    [](const auto& info) {
        std::string s = info.param.point;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

// The disk fills while the year step grows the year file: the step fails
// whole and is told, the masters stand as their step committed them, the log
// names only what committed, and once there is room the next run copies
// every document and voucher once.
TEST_F(MergeDocumentKillTest, AFullDiskInTheYearStepLeavesTheYearAsItWasAndTheNextRunMergesIt)
{
    // Receipts R/2 to R/101 as R/1, 400.00 from Mehta each: more than the
    // year file's pages hold, so the year step must grow it.
    {
        db::Connection y(QDir(srcDir.path()).filePath("T25.sdb"));
        y.execute(QStringLiteral("create temp table Copy as select * from File1 where File1Id = 1"));
        for (int no = 2; no <= 101; ++no) {
            y.execute(QStringLiteral("update Copy set File1Id = ?, DocNo = ?"), {100 + no, no});
            y.execute(QStringLiteral("insert into File1 select * from Copy"));
            y.execute(QStringLiteral("insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) "
                                     "values (?, ?, 0, 40, '2', 400)"),
                      {100 + no, 100 + no});
        }
    }
    const Files before = files();
    const QStringList live = paths();
    const QString yearPath = ctx().gCnYear->path();
    const QString logPath = QDir(ctx().gAppPath).filePath("KMerge.log");
    ASSERT_NO_FATAL_FAILURE(keepFiles(live));
    ASSERT_NO_FATAL_FAILURE(reopen());
    const qint64 sizeBefore = QFileInfo(yearPath).size();
    test::mergeOnce(srcDir.path(), nullptr, true);
    const Files merged = files();
    // The whole run needs more room than the year file has: the limit bites.
    ASSERT_GT(QFileInfo(yearPath).size(), sizeBefore);
    ASSERT_NO_FATAL_FAILURE(putFilesBack(live));
    QFile::remove(logPath);
    ASSERT_NO_FATAL_FAILURE(reopen());

    QString failure;
    {
        test::FullDisk disk(static_cast<rlim_t>(QFileInfo(yearPath).size()) + 1024);
        ASSERT_TRUE(disk.active());
        merge::MergeOutcome out;
        try {
            test::mergeOnce(srcDir.path(), &out, true);
            ADD_FAILURE() << "the merge reported success on a full disk";
        } catch (const db::Error& e) {
            failure = e.description();
        }
    }
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(ctx().gCnYear->inTransaction());
    for (db::Connection* cn : {ctx().gCnMst.get(), ctx().gCnYear.get(), ctx().gCnSet.get()})
        EXPECT_EQ(lines(dumpRows(*cn, "pragma integrity_check")), "ok") << cn->path().toStdString();
    const Files after = files();
    EXPECT_EQ(lines(after.masters), lines(merged.masters));
    EXPECT_EQ(lines(after.year), lines(before.year));
    EXPECT_EQ(lines(after.settings), lines(before.settings));
    {
        db::Connection fresh(yearPath);
        EXPECT_EQ(lines(dumpFile(fresh)), lines(before.year));
    }
    // The log tells of the masters only, no year step as merged.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("\nAccounts Merged : 2\n")) << text.toStdString();
    for (const char* step : {"Delivery Challan", "Sales Invoice", "Quotation", "Opening Balance", "Opening Stock",
                             "Excess of Stock", "Receipt Voucher", "JV"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(step) + " Merged")) << step;
    EXPECT_FALSE(QFile::exists(logPath + ".new"));

    const merge::MergeRun run = test::mergeOnce(srcDir.path(), nullptr, true);
    const struct {
        const char* text;
        qint64 n;
    } counts[] = {{"Accounts Merged : ", 0},         {"Products Merged : ", 0},
                  {"Delivery Challan Merged : ", 1}, {"Sales Invoice Merged : ", 1},
                  {"Quotation Stock Merged : ", 1},  {"Opening Balance Merged : ", 2},
                  {"Opening Stock Merged : ", 1},    {"Excess of Stock Merged : ", 1},
                  {"Receipt Voucher Merged : ", 101}, {"JV Merged : ", 1}};
    for (const auto& c : counts)
        EXPECT_EQ(count(run, QString::fromLatin1(c.text)), c.n) << c.text;
    EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    const Files done = files();
    EXPECT_EQ(lines(done.masters), lines(merged.masters));
    EXPECT_EQ(lines(done.year), lines(merged.year));
    EXPECT_EQ(lines(done.settings), lines(merged.settings));
    EXPECT_FALSE(QFile::exists(logPath + ".new"));
}

// Another workstation holds the settings file when the year has committed:
// the year and the log stand, the failure is told, and the next run (which
// merges nothing) brings the opening stock value up to date.
TEST_F(MergeKillTest, ASettingsFileHeldElsewhereLeavesTheMergedYearAndTheNextRunWritesTheValue)
{
    auto other = folder->open(QFileInfo(ctx().gCnSet->path()).fileName());
    other->execute(QStringLiteral("begin immediate"));
    other->execute(QStringLiteral("insert into StkSet (StkSetId, NewId, OldId, OpStkValBS) values (90, 1, 1, 1)"));
    merge::MergeOutcome out;
    const merge::MergeRun run = test::mergeOnce(srcDir.path(), &out);
    EXPECT_TRUE(out.settingsFailure.startsWith("The opening stock value was not written to the settings: "))
        << out.settingsFailure.toStdString();
    EXPECT_EQ(out.logFailure, QString());
    EXPECT_EQ(count(run, QStringLiteral("Opening Stock Merged : ")), 1);
    EXPECT_TRUE(QFile::exists(QDir(ctx().gAppPath).filePath("KMerge.log")));
    other->execute(QStringLiteral("rollback"));
    EXPECT_TRUE(dumpRows(*ctx().gCnSet, "select 1 from StkSet").isEmpty());

    EXPECT_EQ(count(test::mergeOnce(srcDir.path()), QStringLiteral("Opening Stock Merged : ")), 0);
    EXPECT_EQ(lines(dumpRows(*ctx().gCnSet, "select NewId, OldId, OpStkValBS from StkSet")), "1|1|55");
}

} // namespace
} // namespace vv

namespace vv {
namespace {

// A source whose masters or year cannot be read: nothing of it is merged,
// the masters no more than the year.
struct SpoiledSource {
    const char* name;
    const char* file;
    void (*spoil)(const QString& path);
    const char* message;  // nullptr: SQLite's own finding of damage
};

void PrintTo(const SpoiledSource& s, std::ostream* os) { *os << s.name; }

const SpoiledSource kSpoiledSources[] = {
    {"DamagedYear", "T25.sdb", test::damagePages, nullptr},
    {"EmptyYear", "T25.sdb", [](const QString& p) { QFile(p).resize(0); },
     "File T25.sdb cannot be read: the table SP is missing."},
    {"YearGone", "T25.sdb", [](const QString& p) { QFile::remove(p); },
     "File T25.sdb cannot be read: it is not in the folder."},
    {"EmptyMasters", "M2.sdb", [](const QString& p) { QFile(p).resize(0); },
     "File M2.sdb cannot be read: the table ActGrpMst is missing."},
};

class SpoiledSourceTest : public test::OpenCompanyTest, public ::testing::WithParamInterface<SpoiledSource> {};

TEST_P(SpoiledSourceTest, NothingIsMergedAndTheMessageNamesTheFile)
{
    QTemporaryDir spoiled, sound;
    test::makeMergeSource(spoiled.path());
    for (const QString& n : QDir(spoiled.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(spoiled.path()).filePath(n), QDir(sound.path()).filePath(n)));
    ASSERT_NO_FATAL_FAILURE(GetParam().spoil(QDir(spoiled.path()).filePath(GetParam().file)));
    const QStringList masters = dumpFile(*ctx().gCnMst), year = dumpFile(*ctx().gCnYear);
    try {
        test::mergeOnce(spoiled.path());
        ADD_FAILURE() << "merged from a spoiled source";
    } catch (const merge::SourceError& e) {
        if (GetParam().message)
            EXPECT_EQ(e.message().toStdString(), GetParam().message);
        else
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("File T25.sdb cannot be read: database disk image is malformed")))
                << e.message().toStdString();
    }
    EXPECT_EQ(lines(dumpFile(*ctx().gCnMst)), lines(masters));
    EXPECT_EQ(lines(dumpFile(*ctx().gCnYear)), lines(year));
    EXPECT_FALSE(ctx().gCnMst->inTransaction());

    const merge::MergeRun run = test::mergeOnce(sound.path());
    EXPECT_NE(lines(dumpFile(*ctx().gCnMst)), lines(masters));
    EXPECT_NE(lines(dumpFile(*ctx().gCnYear)), lines(year));
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sources, SpoiledSourceTest, ::testing::ValuesIn(kSpoiledSources),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vv
