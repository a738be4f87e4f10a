/*
 * Exercises the generation of a company's next or previous accounting year and the carrying of its
 * closing balances, from the service calls up to the two windows the clerk uses. The fixtures
 * build on one another: an open company with year 1, then one with accounts and opening balances,
 * then one that drives windows by key presses. A test usually plans and runs a generation, then
 * reads back the year rows in the system database and the OpBal rows of the new year's file, which
 * lies in the fixture's folder. Failure tests throw inside a step or kill a child process at a
 * named step, then check that year row and file appear together or not at all. Messages are
 * scripted before the call that raises them, because that call needs its answer at once.
 */
#include "support/killed_child.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/unfinished.h"
#include "common/context.h"
#include "platform/db/transaction.h"
#include "services/balances/balances.h"
#include "services/maintenance/run.h"
#include "services/yearend/yearend.h"
#include "support/damaged_files.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "platform/ui/messages.h"
#include "utilities/frmGenYear.h"
#include "utilities/frmUpBalStk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace vv {
namespace {

// Readable failures: the rows a line each.
using test::lines;

using test::dumpRows;

// Company 1, year 1 (1 April 2024 to 31 March 2025) open.
class YearEndTest : public test::OpenCompanyTest {
protected:
    db::Connection& sys() { return *ctx().gCnSys; }
    // Ordered by id, so years().back() is the row added last, not the latest period. A null
    // OldRes1 prints as <null>, which tells rows inserted by hand from generated ones, which hold
    // 00.
    QStringList years()
    {
        return dumpRows(sys(), "select OldId, NewId, substr(OldFrDt, 1, 10), substr(OldToDt, 1, 10), DbName, OldRes1 "
                               "from OldMst order by OldId");
    }
    // Plans and generates in one go with a run of its own. The plan is made here, so it sees the
    // rows and files as they are at the time of the call; no period check comes first, as
    // checkYear is called separately.
    void generate(const yearend::Period& p, bool previous = false, yearend::Carries carries = {}, bool overwrite = false,
                  bool replaceFile = true)
    {
        maintenance::MaintenanceRun run;
        yearend::generateYear(yearend::planGeneration(p, previous, overwrite), replaceFile, carries, run);
    }
    // Working files that a finished or failed generation must not leave in the folder: copies
    // under a temporary name, their journals, and the journal of T12.sdb, the file that year 2 of
    // company 1 gets.
    QStringList leftovers() const
    {
        return QDir(folder->path()).entryList({"*.new", "*.new-journal", "*.part", "T12.sdb-journal"}, QDir::Files);
    }
};

TEST_F(YearEndTest, ARunStepCommitsItsAttachedFileWithItOrNeither)
{
    ASSERT_TRUE(QFile::copy(folder->file("VXDATF.MDB"), folder->file("one.sdb")));
    ASSERT_TRUE(QFile::copy(folder->file("VXDATF.MDB"), folder->file("two.sdb")));
    db::Connection one(folder->file("one.sdb"));
    std::vector<QString> seen;
    maintenance::setMaintenanceStepHook([&](const char* step) { seen.emplace_back(QString::fromUtf8(step)); });
    std::vector<std::pair<int, int>> bar;
    maintenance::RunView view;
    view.bar = [&](int value, int maximum) { bar.emplace_back(value, maximum); };
    maintenance::MaintenanceRun run(view);
    const auto write = [&](bool fail) {
        // The step works on one.sdb and attaches two.sdb under the schema name other, so a single
        // connection writes both files and one outcome must hold for both.
        run.step("pair", "", one, [&](maintenance::MaintenanceStep& s) {
            // The callback gets half-open ranges: 250 items arrive as 0 to 100, 100 to 200 and 200
            // to 250. Ids are i + 1, so they run from 1 to 250 without gaps across the chunks.
            s.chunks(250, [&](size_t from, size_t to) {
                for (size_t i = from; i < to; ++i) {
                    one.execute("INSERT INTO OpBal (OpBalId, OpAmt) VALUES (?, 1)", {qint64(i + 1)});
                    one.execute("INSERT INTO other.OpBal (OpBalId, OpAmt) VALUES (?, 2)", {qint64(i + 1)});
                }
                // Fails in the last chunk, after all its rows are in. The rollback must therefore
                // also undo the two chunks before it, which shows that a chunk is no commit of its
                // own.
                if (fail && to == 250)
                    throw db::Error(db::Error::Kind::Other, 0, "cut");
            });
        }, {{folder->file("two.sdb"), "other"}});
    };
    EXPECT_THROW(write(true), db::Error);
    EXPECT_FALSE(one.inTransaction());
    EXPECT_EQ(folder->open("one.sdb")->query("select count(*) from OpBal")[0].toInt(), 0);
    EXPECT_EQ(folder->open("two.sdb")->query("select count(*) from OpBal")[0].toInt(), 0);
    // The failed run also went through the hook and the bar, so both records start afresh before
    // the good run is measured.
    seen.clear();
    bar.clear();
    write(false);
    // The hook holds a reference to the local seen, so it has to be removed before the test
    // returns; a later step would otherwise write to a dead vector.
    maintenance::setMaintenanceStepHook({});
    EXPECT_EQ(folder->open("one.sdb")->query("select count(*) from OpBal")[0].toInt(), 250);
    // 250 rows of 2 each give 500, so the attached file was committed too.
    EXPECT_EQ(folder->open("two.sdb")->query("select total(OpAmt) from OpBal")[0].toDouble(), 500);
    EXPECT_EQ(seen, (std::vector<QString>{"pair chunk 1", "pair chunk 2", "pair chunk 3", "pair done"}));
    // The bar starts at 0 and moves after each chunk to the number of items done; the short last
    // chunk ends exactly on the maximum.
    EXPECT_EQ(bar, (std::vector<std::pair<int, int>>{{0, 250}, {100, 250}, {200, 250}, {250, 250}}));
}

TEST_F(YearEndTest, PeriodsOfTheNextAndPreviousYear)
{
    EXPECT_EQ(yearend::periodCaption(yearend::nextPeriod()), " 01-Apr-2025 To 31-Mar-2026");
    EXPECT_EQ(yearend::periodCaption(yearend::previousPeriod()), " 01-Apr-2023 To 31-Mar-2024");
    // A closing date replaces only the end of the period; the start stays the day after the open
    // year ends.
    EXPECT_EQ(yearend::periodCaption(yearend::nextPeriod(QDate(2025, 9, 30))), " 01-Apr-2025 To 30-Sep-2025");
}

TEST_F(YearEndTest, AnyYearOfTheCompanyThatSharesADayRefusesThePeriod)
{
    struct Case {
        const char* from;
        const char* to;
        int company;
        bool refused;
    };
    const Case cases[] = {
        {"2025-04-01", "2026-03-31", 1, true},   // the same dates
        {"2025-10-01", "2026-09-30", 1, true},   // starts inside
        {"2024-10-01", "2025-06-30", 1, true},   // ends inside
        {"2025-03-01", "2026-06-30", 1, true},   // starts before, ends after
        {"2026-04-01", "2027-03-31", 1, false},  // the day after
        {"2025-04-01", "2026-03-31", 2, false},  // another company's year
    };
    // Taken once, before the probe rows go in: 1 April 2025 to 31 March 2026. Two periods clash
    // when each starts no later than the other ends, so a row ending on 30 June 2025 is refused
    // and one starting on 1 April 2026 is not.
    const yearend::Period next = yearend::nextPeriod();
    for (const Case& k : cases) {
        sys().execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (50, ?, ?, ?, 'T150.sdb')",
                      {k.company, QString::fromLatin1(k.from), QString::fromLatin1(k.to)});
        // The message is scripted only for refused cases, as an accepted period is checked without
        // any message.
        if (k.refused)
            test::scripted().expect("Can't generate. Year already generated.", ui::vbOK, "Validation Message");
        EXPECT_EQ(yearend::checkYear(next, false), !k.refused) << k.from << " " << k.to;
        // Overwrite skips the test.
        EXPECT_TRUE(yearend::checkYear(next, true));
        // Each case reuses id 50, so the row must go before the next one; a row left behind would
        // also refuse the cases meant to pass.
        sys().execute("DELETE FROM OldMst WHERE OldId = 50");
    }
    // Overwrite does not lift this check: the period ends on 31 March 2025, one day before it
    // starts.
    test::scripted().expect("Next year Period becomes less than zero.", ui::vbOK, "Validation message");
    EXPECT_FALSE(yearend::checkYear({QDate(2025, 4, 1), QDate(2025, 3, 31)}, true));
}

TEST_F(YearEndTest, AGeneratedYearTakesTheNextIdOverAllCompaniesAndItsFileFromTheTemplate)
{
    // A row of company 3 with id 11 pushes the next id to 12 although company 1 has only year 1.
    // File names join T, the company and the year id, so company 1 with year 12 gives T112.sdb.
    sys().execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (11, 3, '2024-04-01', '2025-03-31', 'T311.sdb')");
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod()));
    // Ids follow the order of generation, not of dates: the previous year is made second and gets
    // 13, although it lies before year 1.
    ASSERT_NO_FATAL_FAILURE(generate(yearend::previousPeriod(), true));
    EXPECT_EQ(lines(years()), lines(QStringList{"1|1|2024-04-01|2025-03-31|T11.sdb|", "11|3|2024-04-01|2025-03-31|T311.sdb|<null>",
                                    "12|1|2025-04-01|2026-03-31|T112.sdb|00", "13|1|2023-04-01|2024-03-31|T113.sdb|00"}));
    for (const char* f : {"T112.sdb", "T113.sdb"}) {
        ASSERT_TRUE(folder->exists(f)) << f;
        EXPECT_EQ(folder->open(f)->query("pragma integrity_check")[0].toString(), "ok");
        // Without any carries the new file has the template's tables but no opening balances.
        EXPECT_EQ(folder->open(f)->query("select count(*) from OpBal")[0].toInt(), 0);
    }
    EXPECT_TRUE(leftovers().isEmpty());
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    // Year 13 belongs to the same company but lies before the open year, so only year 12 qualifies
    // as the next one.
    EXPECT_EQ(next->yearId, 12);
    EXPECT_EQ(QFileInfo(next->path).fileName(), "T112.sdb");
}

TEST_F(YearEndTest, NextYearIsTheLowestIdOfTheDayAfterAndNeedsItsFile)
{
    test::scripted().expect("You had not yet generated next year.\nGo to menu 'Main\\Generate Year' and generate next year & proceed",
                            ui::vbOK, "Validation Message");
    EXPECT_FALSE(yearend::nextYear());
    // Three candidates start the day after the open year ends. Id 5 belongs to company 2, so of
    // company 1's ids 9 and 7 the lower one counts.
    sys().execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES "
                  "(9, 1, '2025-04-01', '2026-03-31', 'T19.sdb'), (7, 1, '2025-04-01', '2026-03-31', 'T17.sdb'), "
                  "(5, 2, '2025-04-01', '2026-03-31', 'T25.sdb')");
    test::scripted().expect("File Name T17.sdb not found.\nFile has been deleted or renamed or removed by somebody.",
                            ui::vbOK, "File search message");
    // The year is chosen first and its file looked for afterwards, so the missing T17.sdb ends the
    // search with a message and no result.
    EXPECT_FALSE(yearend::nextYear());
    ASSERT_TRUE(QFile::copy(folder->file("VXDATF.MDB"), folder->file("T17.sdb")));
    const auto y = yearend::nextYear();
    ASSERT_TRUE(y);
    EXPECT_EQ(y->yearId, 7);
}

TEST_F(YearEndTest, OverwriteKeepsThePeriodsRowAndReplacesItsFile)
{
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod()));
    // A marker row: if it is still there after the second generation, the old file was kept
    // instead of replaced.
    folder->open("T12.sdb")->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, 1, 2, 1, 5)");
    // With overwrite the plan takes up the existing row of the period, so id 2 and the name
    // T12.sdb stay and no third row appears.
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, {}, true));
    EXPECT_EQ(lines(years()), lines(QStringList{"1|1|2024-04-01|2025-03-31|T11.sdb|", "2|1|2025-04-01|2026-03-31|T12.sdb|00"}));
    EXPECT_EQ(folder->open("T12.sdb")->query("select count(*) from OpBal")[0].toInt(), 0);
}

TEST_F(YearEndTest, AKeptFileKeepsItsDataAndALeftCopyDoesNotBlock)
{
    // Only the file exists here, with no row in OldMst for it. The new year still gets id 2 and so
    // meets this file under its own name.
    ASSERT_TRUE(QFile::copy(folder->file("VXDATF.MDB"), folder->file("T12.sdb")));
    folder->open("T12.sdb")->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, 1, 2, 1, 5)");
    {
        // A half-written copy under the temporary name, as a broken run would leave it. The
        // generation must get past it and also clear it away, which the leftovers check confirms.
        QFile stale(folder->file("T12.sdb.new"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("half a copy");
    }
    const yearend::GenerationPlan plan = yearend::planGeneration(yearend::nextPeriod(), false, false);
    EXPECT_TRUE(plan.fileExists);
    maintenance::MaintenanceRun run;
    // The second argument is the caller's answer to plan.fileExists: false keeps the data already
    // in the file, and the year is registered around it.
    yearend::generateYear(plan, false, {}, run);
    EXPECT_EQ(dumpRows(*folder->open("T12.sdb"), "select OpBalId, OpAmt from OpBal"), QStringList{"1|5"});
    EXPECT_TRUE(leftovers().isEmpty());
}

// A workstation died part-way through a save in the year that is generated
// again: its journal never meets the new file, and a kept file keeps the
// data before that save.
TEST_F(YearEndTest, AYearFileAKilledSaveLeftHalfWrittenIsReplacedOrKeptSound)
{
    // Both answers run on the same folder. The generation at the top of the loop overwrites the
    // year with a fresh file, so ids 1 to 300 are free again in the second round.
    for (const bool replaceFile : {true, false}) {
        SCOPED_TRACE(replaceFile ? "replaced" : "kept");
        ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, {}, true));
        // Each remark is padded to 500 characters, so the 300 rows take up about 150 kB and spread
        // over many database pages.
        folder->open("T12.sdb")->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                         "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                                         "SELECT i, 1, 2, 1, i, printf('%0500d', i) FROM n");
        ASSERT_NO_FATAL_FAILURE(test::leaveHotJournal(folder->file("T12.sdb")));
        // SQLite rolls a hot journal back into whatever file bears the matching name. Left beside
        // a replaced file it would write old pages into the new one, and a kept file without its
        // journal would stay half changed.
        ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, {}, true, replaceFile));
        EXPECT_FALSE(QFileInfo::exists(folder->file("T12.sdb-journal")));
        auto year = folder->open("T12.sdb");
        EXPECT_EQ(year->query("pragma integrity_check")[0].toString(), "ok");
        // The amounts 1 to 300 add up to 45150 and every row was written with NewId 1, so a lost
        // row or a remnant of the broken save would show in one of the figures.
        EXPECT_EQ(dumpRows(*year, "select count(*), count(distinct NewId), sum(OpAmt) from OpBal"),
                  QStringList{replaceFile ? "0|0|<null>" : "300|1|45150"});
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

// Balances fixture: cost centres 1 and 2; capital 101, debtor 102, creditor
// 103, expense 104, a balance of 0.004 in 105; account 14 in the open year;
// a stored profit of -12000.00.
class BalanceCarryTest : public YearEndTest {
protected:
    // The base set-up comes first because it opens the company, and with it the connections used
    // below. Debits are positive and credits negative throughout.
    void SetUp() override
    {
        YearEndTest::SetUp();
        Context& c = ctx();
        c.gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Main'), (2, 1, 1, 'Branch'), "
                          "(3, 1, 2, 'Elsewhere')");
        c.gCnMst->execute("INSERT INTO ActMst (ActId, NewId, LocId, ActName, ActGrpId) VALUES (101, 1, 1, 'Capital', 1), "
                          "(102, 1, 1, 'Debtor', 4), (103, 1, 1, 'Creditor', 5), (104, 1, 1, 'Rent', 9), "
                          "(105, 1, 1, 'Dust', 4)");
        c.gCnSet->execute("INSERT INTO StkSet (StkSetId, NewId, OldId, Prof) VALUES (1, 1, 1, -12000)");
        opening(101, 1, -50000);
        opening(102, 1, 30000);
        opening(102, 2, 5000);
        opening(103, 1, -1000);
        opening(104, 1, 700);
        opening(105, 1, 0.004);
        opening(14, 1, 999);
    }
    // Adds an opening balance to the open year, year 1. The id is the highest so far plus one, or
    // 1 in an empty table, and serves as document number as well. A second call for the same
    // account and centre adds a row, so the amounts sum up.
    void opening(int act, int cost, double amount)
    {
        const qint64 id = ctx().gCnYear->query("select IfNull(Max(OpBalId), 0) + 1 from OpBal")[0].toInt();
        ctx().gCnYear->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, SttsId, DocPref, DocNo, ActId, OpAmt) "
                               "VALUES (?, 1, 1, 1, ?, '1', '', ?, ?, ?)",
                               {id, cost, id, act, amount});
    }
    // Reads T12.sdb, so it fits only tests in which the generated year gets id 2. OpBalId is
    // listed so that a row updated in place can be told from one deleted and written anew.
    QStringList nextRows()
    {
        return dumpRows(*folder->open("T12.sdb"), "select OpBalId, NewId, OldId, CostId, DocPref, DocNo, ActId, OpAmt, "
                                                  "substr(DocDate, 1, 10) from OpBal order by OpBalId");
    }
    // Repeats the carry on the existing next year through a connection and a run of its own. A
    // fatal assertion in here only leaves this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void carryAgain()
    {
        const auto next = yearend::nextYear();
        ASSERT_TRUE(next);
        db::Connection cn(next->path);
        maintenance::MaintenanceRun run;
        run.step("balances", "", cn,
                 [&](maintenance::MaintenanceStep& s) { yearend::carryBalances(s, next->yearId, yearend::costCentres()); });
    }
    yearend::Carries balances() const
    {
        yearend::Carries k;
        k.balances = true;
        return k;
    }
};

TEST_F(BalanceCarryTest, FirstCarryWritesAutoRowsAndBalancesEachCostCentre)
{
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, balances()));
    // Capital takes the profit once, in the lowest cost centre; 0.004, the
    // expense account and account 14 give no row; 13 is minus the rest.
    EXPECT_EQ(lines(nextRows()), lines(QStringList{
                              "1|1|2|1|Auto|1|101|-62000|2025-04-01",
                              "2|1|2|1|Auto|2|102|30000|2025-04-01",
                              "3|1|2|2|Auto|3|102|5000|2025-04-01",
                              "4|1|2|1|Auto|4|103|-1000|2025-04-01",
                              "5|1|2|1|Auto|5|13|33000|2025-04-01",
                              "6|1|2|2|Auto|6|13|-5000|2025-04-01",
                          }));
}

TEST_F(BalanceCarryTest, ARunAgainUpdatesInPlaceKeepsAZeroSumsThirteenAndLeavesFourteen)
{
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, balances()));
    // After generation: 102's branch balance is settled, 103 grows, and the
    // next year's clerk typed a stock value (14) and an opening for 103.
    ctx().gCnYear->execute("DELETE FROM OpBal WHERE ActId = 102 AND CostId = 2");
    // The second opening of -1000 makes the closing balance of 103 -2000. The next year's row 4
    // must take that amount and keep its id.
    opening(103, 1, -1000);
    // The typed stock row has no DocDate and the prefix OB. Both must come out unchanged, which
    // shows that the carry did not touch it.
    folder->open("T12.sdb")->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, DocPref, DocNo, ActId, OpAmt) "
                                     "VALUES (7, 1, 2, 1, 'OB', 1, 14, 250)");
    ASSERT_NO_FATAL_FAILURE(carryAgain());
    // In centre 1 account 13 also counts the typed stock value: -(-62000 + 30000 - 2000 + 250) =
    // 33750.
    EXPECT_EQ(lines(nextRows()), lines(QStringList{
                              "1|1|2|1|Auto|1|101|-62000|2025-04-01",
                              "2|1|2|1|Auto|2|102|30000|2025-04-01",
                              "4|1|2|1|Auto|4|103|-2000|2025-04-01",
                              "5|1|2|1|Auto|5|13|33750|2025-04-01",
                              "6|1|2|2|Auto|6|13|-5000|2025-04-01",
                              "7|1|2|1|OB|1|14|250|<null>",
                          }));
}

TEST_F(BalanceCarryTest, VouchersCountInTheirHeadersCostCentreUpToTheLastDay)
{
    // 500 debit to 102 against 104 in the main centre; 300 from 103 to 102 in
    // the branch on the last day; 100 to 102 the day after the year ends.
    ctx().gCnYear->execute("INSERT INTO File1 (File1Id, NewId, OldId, CostId, DocDate, ActId, ActEffect, DocAmt) VALUES "
                           "(1, 1, 1, 1, '2024-06-01', 102, '1', 500), (2, 1, 1, 2, '2025-03-31', 103, '2', 300), "
                           "(3, 1, 1, 1, '2025-04-01', 102, '1', 100)");
    ctx().gCnYear->execute("INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) VALUES "
                           "(1, 1, 104, '2', 500), (2, 2, 102, '1', 300), (3, 3, 1, '2', 100)");
    const auto by = balances::balancesByCostCentre(*ctx().gCnYear, QDate(2025, 3, 31), "CL", 1, 1, {1, 2});
    // Openings and vouchers add up: 30000 + 500 for 102 and 700 - 500 for 104 in the main centre,
    // 5000 + 300 for 102 in the branch. Account 103 has its opening in the main centre, so the
    // branch shows only -300.
    EXPECT_DOUBLE_EQ(by.at(1).at(102), 30500);
    EXPECT_DOUBLE_EQ(by.at(1).at(104), 200);
    EXPECT_DOUBLE_EQ(by.at(2).at(102), 5300);
    EXPECT_DOUBLE_EQ(by.at(2).at(103), -300);
    // Account 1 appears only in the voucher of 1 April 2025, one day past the closing date, so it
    // must have no entry at all.
    EXPECT_FALSE(by.at(1).count(1));
    // Each centre's figures are the ones the one-centre balance gives.
    for (const qint64 cost : {1, 2})
        for (const auto& [act, amount] : balances::allBalances(*ctx().gCnYear, QDate(2025, 3, 31), "CL", 1, 1, int(cost)))
            EXPECT_EQ(by.at(cost).at(act), amount) << cost << " " << act;
}

TEST_F(BalanceCarryTest, NoCostCentreCarriesNothingButTheYearIsMade)
{
    ctx().gCnMst->execute("DELETE FROM CostMst");
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, balances()));
    // With no centre to carry for, not even a balancing row for account 13 is written.
    EXPECT_TRUE(nextRows().isEmpty());
    EXPECT_EQ(years().size(), 2);
}

TEST_F(BalanceCarryTest, AFailureInTheCarryLeavesNoYearAndNoFile)
{
    // The template refuses the balancing row, as a failing trigger would.
    {
        // The new year's file is copied from this template and so inherits the trigger. The block
        // closes the connection before the generation copies the file.
        db::Connection t(folder->file("VXDATF.MDB"));
        t.execute("CREATE TRIGGER refuse AFTER INSERT ON OpBal WHEN NEW.ActId = 13 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    maintenance::MaintenanceRun run;
    // Account 13 is the balancing row, so the carry has already worked out the other accounts when
    // the trigger aborts it. The error must reach the caller and take the copied file and the year
    // row with it.
    EXPECT_THROW(yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, balances(), run),
                 db::Error);
    EXPECT_EQ(years().size(), 1);
    EXPECT_FALSE(folder->exists("T12.sdb"));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(sys().inTransaction());
}

TEST_F(BalanceCarryTest, AFailureInARunAgainLeavesTheNextYearAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, balances()));
    const QStringList before = nextRows();
    // Changes a balance so that the run again has something to write: 103 goes to -2000 and
    // account 13 would go from 33000 to 34000, which fires the update trigger.
    opening(103, 1, -1000);
    folder->open("T12.sdb")->execute(
        "CREATE TRIGGER refuse AFTER UPDATE ON OpBal WHEN NEW.ActId = 13 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    db::Connection cn(next->path);
    maintenance::MaintenanceRun run;
    EXPECT_THROW(run.step("balances", "", cn,
                          [&](maintenance::MaintenanceStep& s) { yearend::carryBalances(s, next->yearId, yearend::costCentres()); }),
                 db::Error);
    EXPECT_FALSE(cn.inTransaction());
    // The new amount of 103 must be undone along with the refused row; a half-done carry would
    // leave the centre out of balance.
    EXPECT_EQ(nextRows(), before);
}

// Run by the kill tests in a process of their own: generates the next year
// with its balances in the folder they name and kills itself at the step.
TEST(YearGenerationChild, DISABLED_GeneratesUntilKilled)
{
    // GoogleTest passes over DISABLED_ tests unless told to run them. Even then the test skips
    // itself when no parent has handed it a folder and a step.
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    // The kill is armed before the program starts, so it is in place for the first step of the
    // generation.
    killAtMaintenanceStep(killAt);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(folder, main));
    yearend::Carries k;
    k.balances = true;
    maintenance::MaintenanceRun run;
    yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, k, run);
    // Reached only if no step bore the given name. Without this failure a misspelt step would look
    // like a finished generation.
    ADD_FAILURE() << "the generation never reached " << killAt;
}

// The balances fixture already derives from the GoogleTest base class, so only the parameter
// interface is added; the parameter is the step at which the child dies.
class GenerationKillTest : public BalanceCarryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GenerationKillTest, AKilledGenerationLeavesNoYearAndItsFileGoesAside)
{
    // Enough accounts for several chunks.
    for (int a = 200; a < 450; ++a) {
        // Accounts 200 to 449 are 250 accounts in the debtors' group 4. Even numbers go to centre
        // 1 and odd ones to centre 2, each with its own number as amount.
        ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, LocId, ActName, ActGrpId) VALUES (?, 1, 1, 'P', 4)", {a});
        opening(a, 1 + a % 2, a);
    }
    const QStringList before = years();
    // Closed here so the child finds the files free.
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("YearGenerationChild", folder->path(), GetParam()));

    // Only the last step lies after the commit of the year row. At renamed the file already has
    // its final name but no year refers to it, so it still counts as unfinished.
    const bool committed = QLatin1String(GetParam()) == QLatin1String("committed");
    // Start-up moves what the run left aside and says so.
    InitGlobals(folder->path());
    // Scripted before the start-up below, which raises the message; it names the folder, dated
    // today, that the unfinished files were moved to. After a committed run nothing is moved and
    // no message may come.
    if (!committed)
        test::scripted().expect(app::unfinishedFolderName(QDate::currentDate()), ui::vbOK, "Information message");
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_TRUE(app::openCompany(1, 1));
    if (committed) {
        EXPECT_EQ(years().size(), 2);
        // 250 rows for the added accounts, 4 for 101, 102 in both centres and 103, and 2 balancing
        // rows for account 13, one per centre.
        EXPECT_EQ(nextRows().size(), 250 + 4 + 2);
        return;
    }
    EXPECT_EQ(years(), before);
    EXPECT_FALSE(folder->exists("T12.sdb"));
    EXPECT_TRUE(leftovers().isEmpty());
    // The next attempt goes through and carries everything.
    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod(), false, balances()));
    EXPECT_EQ(years().size(), 2);
    EXPECT_EQ(nextRows().size(), 250 + 4 + 2);
}

// The steps stand in the order in which a generation passes them. The texts must match the names
// the steps report, or the child runs through and fails.
INSTANTIATE_TEST_SUITE_P(Steps, GenerationKillTest,
                         ::testing::Values("copied", "carries chunk 1", "carries chunk 2", "carries done", "synced",
                                           "renamed", "committed"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so carries chunk 1 becomes carries_chunk_1.
                             std::string s = info.param;
                             for (char& ch : s)
                                 if (ch == ' ')
                                     ch = '_';
                             return s;
                         });

// Passes every message on to the service it wraps, and looks at the window
// first, as the clerk sees it when the message comes.
class SeeingMessages : public ui::MessageService {
public:
    // The wrapped service is held by reference and not owned, so it must outlive this object.
    SeeingMessages(ui::MessageService& inner, std::function<void()> look) : m_inner(inner), m_look(std::move(look)) {}
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        // Looks before passing the message on, while the window is still in the state that raised
        // it.
        m_look();
        return m_inner.msgBox(prompt, buttons, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    bool password) override
    {
        return m_inner.inputBox(prompt, title, defaultText, password);
    }

private:
    ui::MessageService& m_inner;
    std::function<void()> m_look;
};

// The windows, driven by the clerk's keys from the Main menu.
class YearEndWindowTest : public BalanceCarryTest {
protected:
    // Returns null if the window was not created or is not visible, so that a menu item that opens
    // nothing fails in the caller's ASSERT_NE.
    template <class W>
    W* openFromMenu(const char* item, const char* name)
    {
        mainWindow->menuItem(item)->trigger();
        auto* w = mainWindow->findChild<W*>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    template <class C>
    C* child(QWidget* w, const char* name)
    {
        return w->findChild<C*>(name);
    }
    // Space toggles a check box, picks a radio button and clicks a push button, so one helper
    // serves the three kinds. The key goes through the control's own handling, so its signals fire
    // as for the clerk.
    void press(QWidget* control)
    {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Space);
    }
};

TEST_F(YearEndWindowTest, GenerateShowsThePeriodsAndCarriesTheTickedBalances)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    auto* w = openFromMenu<utilities::frmGenYear>("mnuGenYr1", "frmGenYear");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Generate Year");
    auto* next = child<QLabel>(w, "lblNextDate");
    EXPECT_EQ(child<QLabel>(w, "lblCurDate")->text(), " 01-Apr-2024 To 31-Mar-2025");
    EXPECT_EQ(next->text(), " 01-Apr-2025 To 31-Mar-2026");
    EXPECT_TRUE(child<QRadioButton>(w, "OptVal_0")->isChecked());

    // The previous year carries nothing and cannot close on a date.
    press(child<QRadioButton>(w, "optYear_1"));
    EXPECT_EQ(next->text(), " 01-Apr-2023 To 31-Mar-2024");
    for (const char* box : {"chActBal", "chPrdStk", "chAgA", "ChClD"})
        EXPECT_FALSE(child<QCheckBox>(w, box)->isEnabled()) << box;

    // Closing on a date turns overwrite off.
    press(child<QRadioButton>(w, "optYear_0"));
    for (const char* box : {"chActBal", "chPrdStk", "chAgA", "ChClD"})
        EXPECT_TRUE(child<QCheckBox>(w, box)->isEnabled()) << box;
    auto* overwrite = child<QCheckBox>(w, "ChOvrWrt");
    // Ticking the box asks at once, so the answer is scripted before the key press; Yes leaves the
    // tick in place.
    test::scripted().expect("Are you sure you want to overwrite?", ui::vbYes);
    press(overwrite);
    EXPECT_TRUE(overwrite->isChecked());
    press(child<QCheckBox>(w, "ChClD"));
    EXPECT_FALSE(overwrite->isChecked());
    EXPECT_FALSE(overwrite->isEnabled());
    auto* picker = w->findChild<QDateEdit*>("DTPClDate");
    picker->setDate(QDate(2025, 9, 30));
    EXPECT_EQ(next->text(), " 01-Apr-2025 To 30-Sep-2025");

    press(child<QCheckBox>(w, "chActBal"));
    test::scripted().expect("Completed Process.", ui::vbOK);
    press(child<QPushButton>(w, "cmdGenerate"));
    // The year registered ends on the picked date, not on 31 March 2026.
    EXPECT_EQ(years().back(), "2|1|2025-04-01|2025-09-30|T12.sdb|00");
    // The same six rows as in a carry to a full year: the closing date shortens the new year and
    // does not alter the balances brought into it.
    EXPECT_EQ(nextRows().size(), 6);
    EXPECT_TRUE(w->isEnabled());

    // The same period again is refused.
    test::scripted().expect("Can't generate. Year already generated.", ui::vbOK, "Validation Message");
    // Overwrite was turned off by the closing date, so the period check applies and finds the year
    // just made.
    press(child<QPushButton>(w, "cmdGenerate"));
    EXPECT_EQ(years().size(), 2);
}

// A whole year file already under the new year's name is asked about, and
// Yes keeps its data; nothing is moved aside.
TEST_F(YearEndWindowTest, AWholeFileUnderTheNewYearsNameIsAskedAbout)
{
    ASSERT_TRUE(QFile::copy(folder->file("VXDATF.MDB"), folder->file("T12.sdb")));
    folder->open("T12.sdb")->execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, 1, 2, 1, 5)");
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    auto* w = openFromMenu<utilities::frmGenYear>("mnuGenYr1", "frmGenYear");
    ASSERT_NE(w, nullptr);
    // The two messages are expected in this order, the question before any work and the completion
    // after it.
    test::scripted()
        .expect("Database for this year exits, do you want to use existing data? If you say no, then existing data, "
                "will be erased.",
                ui::vbYes, "Confirmation question")
        .expect("Completed Process.", ui::vbOK);
    press(child<QPushButton>(w, "cmdGenerate"));
    test::scripted().verify();
    // The script gives only the answer and the title; the icon and buttons of the question are
    // checked here on the message actually shown, the first of the two.
    EXPECT_EQ(test::scripted().shown().front().buttons, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(years().back(), "2|1|2025-04-01|2026-03-31|T12.sdb|00");
    EXPECT_EQ(dumpRows(*folder->open("T12.sdb"), "select OpBalId, OpAmt from OpBal"), QStringList{"1|5"});
    EXPECT_FALSE(folder->exists(app::unfinishedFolderName(QDate::currentDate())));
}

TEST_F(YearEndWindowTest, UpdateCarriesAgainIntoTheNextYear)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    auto* w = openFromMenu<utilities::frmUpBalStk>("mnuUpNxtBal1", "frmUpBalStk");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Update Next Year Balances");
    press(child<QCheckBox>(w, "chActBal"));
    // No next year exists yet, so the update stops at its check and the window stays open with the
    // box still ticked for the presses below.
    test::scripted().expect("You had not yet generated next year.", ui::vbOK, "Validation Message");
    press(child<QPushButton>(w, "cmdUpdate"));

    ASSERT_NO_FATAL_FAILURE(generate(yearend::nextPeriod()));
    // Generated without carries, so the six rows found after the next press can only come from the
    // window.
    EXPECT_TRUE(nextRows().isEmpty());
    press(child<QPushButton>(w, "cmdUpdate"));
    EXPECT_EQ(nextRows().size(), 6);
    EXPECT_FALSE(child<QLabel>(w, "lblMessage")->isVisible());

    ctx().gCnMst->execute("DELETE FROM CostMst");
    test::scripted().expect("There is no any cost centre defined, account balances will not be updated.", ui::vbOK,
                            "Informative message");
    // The message comes with the balances' caption already shown.
    auto* label = child<QLabel>(w, "lblMessage");
    QString captionAtMessage;
    // Setting a service hands back the one before it. The scripted service is taken out and owned
    // by this local, so that the wrapper can refer to it while it is installed.
    auto scripted = ui::setMessageService(nullptr);
    ui::setMessageService(std::make_unique<SeeingMessages>(*scripted, [&] {
        // The marker tells a label that was hidden when the message came from one that was never
        // looked at, which would leave the text empty.
        captionAtMessage = label->isVisible() ? label->text() : QStringLiteral("<hidden>");
    }));
    press(child<QPushButton>(w, "cmdUpdate"));
    // Puts the scripted service back before the locals that the wrapper refers to go out of scope.
    ui::setMessageService(std::move(scripted));
    EXPECT_EQ(captionAtMessage, "Updating Account Balances ...");
    // Without cost centres the carry leaves the rows of the earlier update standing and does not
    // clear them.
    EXPECT_EQ(nextRows().size(), 6);
}

} // namespace
} // namespace vv
