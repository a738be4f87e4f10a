// The two-sided statements: the profit and loss rows and their section
// results, the reading rule, the balance sheet with its capital lines and
// profit split, and both text prints against lines written by hand.

#include "statements_fixture.h"

#include "reports/final/statementtext.h"
#include "services/reports/statements.h"
#include "services/reports/stkset.h"

#include <gtest/gtest.h>

#include <map>

using namespace vv;
using reports::StatementRow;

namespace {

// The helpers fix the financial year at 1 April 2024 to 31 March 2025, so a test states just the
// cost centre, the detail and the stock values that matter to it. Amounts in a request are plain
// doubles with two decimals in mind, while the computed results come back as whole hundredths.
class StatementsTest : public test::TradingTest {
protected:
    // Cost centre 0 stands for the whole company. The period starts on the first day of the year,
    // so from and yearFrom carry the same date here.
    reports::PNLRequest pnl(int cost, bool detail, double op, double cl)
    {
        reports::PNLRequest r;
        r.from = {2024, 4, 1};
        r.to = {2025, 3, 31};
        r.costId = cost;
        r.detail = detail;
        r.openingStock = op;
        r.closingStock = cl;
        r.yearFrom = {2024, 4, 1};
        return r;
    }
    // Takes no opening stock, and leaves the detail at the request's own default; a test that
    // wants account rows sets it on the returned request.
    reports::BSRequest bs(double cl, int cost = 0)
    {
        reports::BSRequest r;
        r.asOn = {2025, 3, 31};
        r.costId = cost;
        r.closingStock = cl;
        r.yearFrom = {2024, 4, 1};
        return r;
    }
    // PreDiff is the result brought into a section from the one before, so section 1 reads 0.00
    // and section 2 the gross result. The two decimals are formatted in the query, which keeps
    // binary remainders out of the comparison.
    QStringList diffs(qint64 run)
    {
        return test::dumpRows(
            work(), QStringLiteral("SELECT Sec, printf('%.2f', PreDiff) FROM PLStdDiff WHERE PLStdId = %1 ORDER BY Sec")
                        .arg(run));
    }
};

// The two halves of a row need not belong together: each side fills downwards by itself, and the
// next section starts below the longer side. With detail, section 1 has 7 entries on the left and
// 6 on the right, so row 7 gets a blank right half and section 2 opens at row 8.
TEST_F(StatementsTest, ProfitAndLossRowsPlaceEachSideFromTheTopOfItsSection)
{
    trading();
    // Each case gives the complete run, so a surplus row fails as well as a missing one. In the
    // first, the left of section 1 is 1000 + 5000 + 2000 + 300 = 8300 and the right 9900 + 3000 +
    // 400 = 13300; the difference of 5000 is the PreDiff of section 2. A run without section 2 has
    // no second line in diffs.
    struct Case {
        const char* what;
        reports::PNLRequest r;
        QStringList rows;   // SrNo|Sec|Part1|val1|GrpId1|ActId1|Part2|val2|GrpId2|ActId2
        QStringList diffs;  // Sec|PreDiff
    } cases[] = {
        {"opening stock in row 1, two sales groups beside two purchase groups, the closing stock next",
         pnl(0, false, 1000, 400),
         {"1|1|Opening stock|1000.00|0|0|Sales Accounts|9900.00|6|0",
          "2|1|Purchase Accounts|5000.00|7|0|Sales Outstation|3000.00|31|0",
          "3|1|Purchase Outstation|2000.00|30|0|Closing stock|400.00|0|0",
          "4|1|Direct Expenses|300.00|8|0| |0.00|0|0",
          "5|2|Indirect Expenses|1500.00|9|0|Indirect Incomes|650.00|11|0"},
         {"1|0.00", "2|5000.00"}},
        {"detail: accounts under their groups, returns and commission negative, Direct Incomes nets to 0, "
         "the extra credit entry in a row of its own",
         pnl(0, true, 1000, 400),
         {"1|1|Opening stock|1000.00|0|0|Sales Accounts|9900.00|6|0",
          "2|1|Purchase Accounts|5000.00|7|0|Local Sales|10000.00|6|204",
          "3|1|Local Purchase|5000.00|7|201|Sales Returns|-100.00|6|205",
          "4|1|Purchase Outstation|2000.00|30|0|Sales Outstation|3000.00|31|0",
          "5|1|Import Purchase|2000.00|30|202|Outstation Sales|3000.00|31|206",
          "6|1|Direct Expenses|300.00|8|0|Closing stock|400.00|0|0",
          "7|1|Freight Inward|300.00|8|203| |0.00|0|0",
          "8|2|Indirect Expenses|1500.00|9|0|Indirect Incomes|650.00|11|0",
          "9|2|Rent|1500.00|9|207|Commission|-50.00|11|211",
          "10|2| |0.00|0|0|Interest Received|700.00|11|210"},
         {"1|0.00", "2|5000.00"}},
        {"one cost centre without section 2, no stock lines", pnl(1, false, 0, 0),
         {"1|1|Purchase Accounts|5000.00|7|0|Sales Accounts|9900.00|6|0",
          "2|1|Purchase Outstation|2000.00|30|0|Sales Outstation|3000.00|31|0",
          "3|1|Direct Expenses|300.00|8|0| |0.00|0|0"},
         {"1|0.00"}},
    };
    // 0 means that there is no earlier run to replace. Afterwards the id of each run goes into the
    // next build, as a window does when its Ok is pressed again.
    qint64 previous = 0;
    for (const Case& c : cases) {
        const qint64 run = reports::BuildPNL(year(), mst(), work(), c.r, previous);
        EXPECT_EQ(rows(run), c.rows) << c.what;
        EXPECT_EQ(diffs(run), c.diffs) << c.what;
        // The window's previous run is gone: the table holds this run alone.
        EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM PLStd").front(), QString::number(c.rows.size()));
        // The section results must go with the rows they belong to: a replaced run that left its
        // PLStdDiff lines behind would show up in this count.
        EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM PLStdDiff").front(), QString::number(c.diffs.size()));
        previous = run;
    }
}

TEST_F(StatementsTest, TheBuildReportsItsFiveStepsWithTheirAccounts)
{
    trading();
    QStringList steps;
    // The callback is told the step's label, the accounts done and the accounts in all. The build
    // runs with detail, but the totals count accounts whatever the rows look like.
    reports::BuildPNL(year(), mst(), work(), pnl(0, true, 0, 0), 0,
                      [&](const QString& step, qint64 done, qint64 total) {
                          const QString entry = QString("%1 %2").arg(step).arg(total);
                          // Keeps the first report of a step, the one at 0 done, and drops a
                          // repeat of the same label. Labels that do not start with "Step" are
                          // passed over.
                          if (done == 0 && step.startsWith("Step") && (steps.isEmpty() || !steps.back().startsWith(step)))
                              steps << entry;
                      });
    // Purchases 2 accounts, group 8 one, sales 3, other expenses 1, incomes 4.
    EXPECT_EQ(steps, QStringList({"Step 1 of 5 2", "Step 2 of 5... 1", "Step 3 of 5... 3", "Step 4 of 5... 1",
                                  "Step 5 of 5... 4"}));
}

// The sheet's profit runs the bar of each of its five steps from 0 to the
// number of accounts of the step's list.
TEST_F(StatementsTest, TheSheetsProfitStepsRunTheirBarOverTheirAccounts)
{
    trading();
    // Collects the done counts by label in the order they arrive, so a skipped or repeated count
    // shows in the vector.
    std::map<QString, std::vector<qint64>> done;
    std::map<QString, qint64> totals;
    // The sheet's profit is calculated from the year and master files alone; no work connection is
    // passed, so no run comes out of it.
    reports::CalcBSProfit(year(), mst(), bs(400), [&](const QString& step, qint64 d, qint64 total) {
        done[step].push_back(d);
        totals[step] = total;
    });
    // Three sales accounts give four reports: the 0 that opens the bar and one after each account.
    // Step 5 has four accounts and so five reports.
    EXPECT_EQ(done["Step 3 of 5..."], (std::vector<qint64>{0, 1, 2, 3}));
    EXPECT_EQ(done["Step 5 of 5..."], (std::vector<qint64>{0, 1, 2, 3, 4}));
    EXPECT_EQ(done["Step 1 of 5"].back(), totals["Step 1 of 5"]);
    EXPECT_EQ(totals["Step 1 of 5"], 2);
}

// The direct expenses are the accounts of group 8 by their group id: the
// 300.00 of freight counts though the group's own row is gone, on the
// profit and loss account (a line without a name) and in the sheet's profit.
TEST_F(StatementsTest, DirectExpensesCountWithoutTheirGroupRow)
{
    trading();
    // Removes the group's name but leaves the freight account, which still carries ActGrpId 8. A
    // list built by joining to the group table would lose its 300.00.
    mst().execute("DELETE FROM ActGrpMst WHERE ActGrpId = 8");
    const qint64 run = reports::BuildPNL(year(), mst(), work(), pnl(0, false, 0, 0), 0);
    // Row 3 keeps group id 8 and its amount and has an empty Part1, unlike the single blank that
    // fills an unused half.
    EXPECT_EQ(rows(run), QStringList({"1|1|Purchase Accounts|5000.00|7|0|Sales Accounts|9900.00|6|0",
                                      "2|1|Purchase Outstation|2000.00|30|0|Sales Outstation|3000.00|31|0",
                                      "3|1||300.00|8|0| |0.00|0|0",
                                      "4|2|Indirect Expenses|1500.00|9|0|Indirect Incomes|650.00|11|0"}));
    // 12900 - 7300 on the trading section.
    EXPECT_EQ(diffs(run), QStringList({"1|0.00", "2|5600.00"}));
    // 12900 - 7300 + 400 - 1500 + 650.
    EXPECT_EQ(reports::CalcBSProfit(year(), mst(), bs(400)), 515000);
}

TEST_F(StatementsTest, AFailedBuildKeepsThePreviousRun)
{
    trading();
    const qint64 first = reports::BuildPNL(year(), mst(), work(), pnl(0, false, 0, 0), 0);
    const QStringList before = rows(first);
    // The trigger lets rows into PLStd and refuses the section results. A build that did not treat
    // both tables and the removal of the old run as one unit would leave half a run, or none.
    work().execute("CREATE TRIGGER full BEFORE INSERT ON PLStdDiff BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Asks for detail this time, so that the failed run would have other rows than the first and
    // could not be mistaken for it.
    EXPECT_ANY_THROW(reports::BuildPNL(year(), mst(), work(), pnl(0, true, 0, 0), first));
    EXPECT_EQ(rows(first), before);
    EXPECT_EQ(diffs(first), QStringList({"1|0.00", "2|5600.00"}));
    // Counts the whole table, since rows of the failed run would stand under another id and escape
    // the check by run id.
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM PLStd").front(), QString::number(before.size()));
}

TEST_F(StatementsTest, AnotherWorkstationsRunAndStockRowStandBesideOurs)
{
    trading();
    // Another workstation shares the work and settings files.
    db::Connection otherWork(work().path());
    // A second connection to the same file, not a copy of the data: what one writes the other
    // reads.
    db::Connection otherSet(ctx().gCnSet->path());
    const qint64 theirs = reports::BuildPNL(year(), mst(), otherWork, pnl(1, false, 0, 0), 0);
    const qint64 ours = reports::BuildPNL(year(), mst(), work(), pnl(0, false, 0, 0), 0);
    // Both builds pass 0 as the previous run and still must draw different ids from the shared
    // table; with equal ids, dropping one run would take the other's rows along.
    EXPECT_NE(ours, theirs);
    // Dropping goes by run id. The run of the other connection keeps its 3 rows and its single
    // section result.
    reports::dropStatementRun(work(), ours);
    EXPECT_EQ(rows(theirs).size(), 3);
    EXPECT_EQ(diffs(theirs), QStringList({"1|0.00"}));

    reports::SaveStkSet(otherSet, 1, 1, 10, 20);
    reports::SaveStkSet(*ctx().gCnSet, 1, 1, 30, 40);  // the last Ok wins, on the one row
    // The second save must find the row written through the other connection and change it; an
    // insert would give a count of 2.
    EXPECT_EQ(test::dumpRows(*ctx().gCnSet, "SELECT COUNT(*), OpStkVal, ClStkVal FROM StkSet"),
              QStringList({"1|30|40"}));
}

// The arguments follow the columns as the tests read them, each side's ids after its amount, while
// StatementRow holds both texts and amounts first and the four ids last. The ids share one type,
// so a swap in the return line would compile and show only as wrong rows.
StatementRow row(qint64 sr, int sec, const QString& p1, double v1, qint64 g1, qint64 a1, const QString& p2, double v2,
                 qint64 g2, qint64 a2)
{
    return {sr, sec, p1, v1, p2, v2, g1, a1, g2, a2};
}

// Needs no books: the reading works on rows alone. Rows with an account id repeat what their group
// row already holds, so adding them would double the sums.
TEST(ReadStatement, GrossAndNetResultsBalanceEachSection)
{
    using reports::StatementItem;
    // (kind, result, debit, credit) of every item but the rows.
    const auto results = [](const std::vector<StatementRow>& rows) {
        QStringList out;
        // Items arrive in reading order, so the list also checks that the gross result precedes
        // the net one. Amounts are whole hundredths: 2000.25 appears as 200025.
        for (const StatementItem& i : reports::readStatement(rows))
            if (i.kind != StatementItem::Row)
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(i.kind == StatementItem::Gross ? "G" : "N")
                           .arg(i.result)
                           .arg(i.debit)
                           .arg(i.credit);
        return out;
    };
    // In the first case 3000 - 1000 gives a gross profit of 2000; the 999 and the second 3000 have
    // account ids and are left out. The 2000 joins the credit side, 2000 + 200 = 2200, less 500
    // leaves 1700. In the second, 500 - 2000.25 = -1500.25 goes to the debit side, where 100 more
    // makes 1600.25 lost. Without rows there is no gross item, just a net of 0.
    struct Case {
        const char* what;
        std::vector<StatementRow> rows;
        QStringList results;
    } cases[] = {
        {"gross profit carried to the credit side; account lines not counted",
         {row(1, 1, "Opening stock", 1000, 0, 0, "Sales", 3000, 6, 0),
          row(2, 1, "Local", 999, 7, 201, "Local Sales", 3000, 6, 204),
          row(3, 2, "Rent", 500, 9, 0, "Interest", 200, 11, 0)},
         {"G 200000 100000 300000", "N 170000 50000 220000"}},
        {"a gross loss of 1500.25 opens section 2 on the debit side, ending in a net loss",
         {row(1, 1, "Purchase", 2000.25, 7, 0, "Sales", 500, 6, 0), row(2, 2, "Rent", 100, 9, 0, " ", 0, 0, 0)},
         {"G -150025 200025 50000", "N -160025 160025 0"}},
        {"an empty run: a net profit of 0", {}, {"N 0 0 0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(results(c.rows), c.results) << c.what;
}

TEST_F(StatementsTest, BalanceSheetCarriesTheProfitIntoTheCapitalAndAgreesWithTheProfitAndLoss)
{
    trading();
    capital();
    // The arguments are the account, the cost centre and the percentage. For the whole company a
    // partner's shares are added over the centres: Ravi 30 + 20 = 50, Sita 50 + 0 = 50, so each
    // takes 2575.00 of the 5150.00.
    share(Ravi, 1, 30);
    share(Ravi, 2, 20);
    share(Sita, 1, 50);
    share(Sita, 2, 0);
    // One extra account in a group that normally owes and one in the overdraft group. The side
    // follows the sign of the balance: the advance of 200.00 is a debit, so Current Liabilities
    // stands on the right.
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(320, 1, 1, 1, 'Advance Paid', 14, ''), (321, 1, 1, 1, 'OD Account', 22, '')");
    post(320, 200);
    post(321, -800);
    // The 250.00 opened on 13 returns as the Opening Balance Difference line, and cash carries the
    // opposite entry: 19750 - 200 + 800 - 250 = 20100.
    opening(13, 250);
    opening(Cash, -250);

    const reports::BSRun run = reports::BuildBS(year(), mst(), work(), bs(400), 0);
    EXPECT_TRUE(run.hasCapital);
    EXPECT_EQ(run.profit, 515000);  // the returns lower the sales: 12900 - 7300 + 400 - 1500 + 650
    // Both sides come to 20950.00: 20150 + 800 on the left, 200 + 20100 + 400 + 250 on the right.
    // The balance and profit lines under a partner carry their figures in the text and 0.00 as
    // amount, so they change no sum.
    EXPECT_EQ(rows(run.runId), QStringList({
                                   "1|1|Capital Account|20150.00|1|0|Current Liabilities|200.00|14|0",
                                   "2|1|Ravi 's Capital|12575.00|1|301|Cash-in-Hand|20100.00|2|0",
                                   "3|1|Balance = 10000.00 Cr|0.00|1|301| |0.00|0|0",
                                   "4|1|Add profit 50% = 2575|0.00|1|301| |0.00|0|0",
                                   "5|1|Sita 's Capital|7575.00|1|302| |0.00|0|0",
                                   "6|1|Balance = 5000.00 Cr|0.00|1|302| |0.00|0|0",
                                   "7|1|Add profit 50% = 2575|0.00|1|302| |0.00|0|0",
                                   "8|1|Bank OD Accounts|800.00|22|0| |0.00|0|0",
                                   "9|1| |0.00|0|0|Closing stock value.|400.00|0|0",
                                   "10|1| |0.00|0|0|Opening Balance Difference |250.00|0|0",
                               }));
    EXPECT_EQ(diffs(run.runId), QStringList({"1|0.00"}));

    // The same period and stock on the profit and loss account gives the same profit.
    const auto items = reports::readStatement(reports::placePNL(year(), mst(), pnl(0, false, 0, 400)));
    // The last item of a reading is the net result, which makes back() the profit of the period.
    EXPECT_EQ(items.back().result, run.profit);

    // One cost centre: its own shares (Ravi 30, Sita 50) of that centre's profit.
    const reports::BSResult one = reports::placeBS(year(), mst(), bs(0, 1));
    EXPECT_EQ(one.profit, 560000);  // 12900 - 7300
    // The shares of centre 1 add up to 80 and are used as they stand: 30% of 5600 is 1680 and 50%
    // is 2800. Indexes 3 and 6 are the profit lines under Ravi and Sita, placed as in the run
    // above.
    EXPECT_EQ(one.rows.at(3).part1, "Add profit 30% = 1680");
    EXPECT_EQ(one.rows.at(6).part1, "Add profit 50% = 2800");
}

TEST_F(StatementsTest, CapitalLinesMendTheDebitGroupLossesAndSinglePrecisionShares)
{
    // books fills an empty ledger; positive amounts are debits and negative ones credits. In the
    // first case the capital group stands at 12000 - 10000 = 2000 debit before the profit of 5000
    // turns it into 3000 credit. In the second the group takes the full loss, 10000 - 1234.50 =
    // 8765.50, though Ravi bears half of it, 617.25.
    struct Case {
        const char* what;
        std::function<void(StatementsTest&)> books;
        QStringList side1;  // Part1|val1 of the capital rows
    } cases[] = {
        {"drawings above capital: the group still carries the profit",
         [](StatementsTest& t) {
             t.opening(Ravi, -10000, 1);
             t.opening(Cash, 10000, 1);
             t.post(Sita, 12000);
             t.post(LocalSales, -5000);
             // Sita gets no share here, which reads as 0%; her overdrawn 12000.00 stays on the
             // capital side as a negative amount.
             t.share(Ravi, 1, 100);
         },
         {"Capital Account|3000.00", "Ravi 's Capital|15000.00", "Balance = 10000.00 Cr|0.00",
          "Add profit 100% = 5000|0.00", "Sita 's Capital|-12000.00", "Balance = 12000.00 Dr|0.00",
          "Add profit 0% = 0|0.00"}},
        {"a loss of 1234.50 at 50%",
         [](StatementsTest& t) {
             t.opening(Ravi, -10000, 1);
             t.opening(Cash, 10000, 1);
             t.post(Rent, 1234.50);
             t.share(Ravi, 1, 50);
         },
         {"Capital Account|8765.50", "Ravi 's Capital|9382.75", "Balance = 10000.00 Cr|0.00",
          "Deduct loss 50% =-617.25|0.00"}},
        {"a share stored in single precision reads in hundredths",
         [](StatementsTest& t) {
             t.opening(Ravi, -10000, 1);
             t.opening(Cash, 10000, 1);
             t.post(LocalSales, -10000);
             // The nearest single-precision value to 33.33. Unrounded it would print its long tail
             // in the percentage of the profit line.
             t.share(Ravi, 1, 33.33000183105469);
         },
         {"Capital Account|20000.00", "Ravi 's Capital|13333.00", "Balance = 10000.00 Cr|0.00",
          "Add profit 33.33% = 3333|0.00"}},
    };
    for (const Case& c : cases) {
        // Clears postings, openings and account extras, because the cases share one set of books:
        // the sales of 5000.00 from the first would otherwise count in the profit of the second.
        year().execute("DELETE FROM OpBal");
        year().execute("DELETE FROM File2");
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM ActDay");
        mst().execute("DELETE FROM ActExt");
        c.books(*this);
        const reports::BSResult r = reports::placeBS(year(), mst(), bs(0));
        QStringList side1;
        // Summed in whole hundredths, so the comparison of the sides is exact.
        qint64 left = 0, right = 0;
        for (const StatementRow& s : r.rows) {
            if (s.grpId1 == 1)
                side1 << s.part1 + "|" + QString::number(s.val1, 'f', 2);
            // Just the rows without an account id count, since the partners' rows repeat parts of
            // the group amount above them.
            if (s.actId1 == 0)
                left += std::llround(s.val1 * 100);
            if (s.actId2 == 0)
                right += std::llround(s.val2 * 100);
        }
        EXPECT_EQ(side1, c.side1) << c.what;
        EXPECT_EQ(left, right) << c.what << ": the sides agree";
    }
}

TEST_F(StatementsTest, NoCapitalAccountIsSaidAndTheRunIsWritten)
{
    // The capital group itself stays; what is missing is an account in it to take the profit.
    mst().execute("DELETE FROM ActMst WHERE ActGrpId = 1");
    post(LocalSales, -500);
    // Said as the build comes to the capital group: nothing written yet, no
    // transaction open.
    reports::BSRequest r = bs(0);
    int said = 0;
    // Runs inside BuildBS. A write transaction open at this point would keep other connections
    // from writing to the shared work file for as long as the callback takes, for instance while a
    // message waits for its answer.
    r.noCapital = [&] {
        ++said;
        EXPECT_FALSE(work().inTransaction());
        EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM PLStd"), QStringList({"0"}));
    };
    const reports::BSRun run = reports::BuildBS(year(), mst(), work(), r, 0);
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(run.hasCapital);
    // With no capital account the profit of 500.00 gets no line and the left side stays blank. The
    // closing stock line is written even at 0.00, whereas the profit and loss account leaves out a
    // stock of 0.
    EXPECT_EQ(rows(run.runId), QStringList({"1|1| |0.00|0|0|Cash-in-Hand|500.00|2|0",
                                            "2|1| |0.00|0|0|Closing stock value.|0.00|0|0"}));
}

// A group whose accounts add up to nothing but for the binary remainder of
// their sum (0.10 + 0.20 - 0.30) is a group of 0.00: nothing of it is
// written, with its details asked for too.
TEST_F(StatementsTest, AGroupAddingUpToARemainderIsWrittenAsNothing)
{
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(330, 1, 1, 1, 'Advance One', 14, ''), (331, 1, 1, 1, 'Advance Two', 14, ''), "
                  "(332, 1, 1, 1, 'Advance Back', 14, '')");
    // In doubles 0.10 + 0.20 - 0.30 leaves about 5.6e-17, so a plain test against zero would take
    // the group for a filled one.
    post(330, 0.10);
    post(331, 0.20);
    post(332, -0.30);
    reports::BSRequest r = bs(0);
    r.detail = true;
    const reports::BSRun run = reports::BuildBS(year(), mst(), work(), r, 0);
    const QStringList written = rows(run.runId);
    // An empty run would pass the loop below without checking anything.
    ASSERT_FALSE(written.isEmpty());
    for (const QString& row : written) {
        // Split at the bars, field 4 is GrpId1 and field 8 GrpId2, so the group is looked for on
        // both sides.
        const QStringList f = row.split('|');
        EXPECT_NE(f.value(4), "14") << row.toStdString();
        EXPECT_NE(f.value(8), "14") << row.toStdString();
    }
}

TEST_F(StatementsTest, StockValuesAreAddedOnceAndTheLastSaveWins)
{
    db::Connection& set = *ctx().gCnSet;
    EXPECT_FALSE(reports::ReadStkSet(set, 1, 1));
    // A row with another NewId: it must neither be read for 1, 1 nor be changed by the saves.
    set.execute("INSERT INTO StkSet (StkSetId, NewId, OldId, OpStkVal, ClStkVal) VALUES (7, 2, 1, 5, 5)");
    reports::SaveStkSet(set, 1, 1, 1500.5, 20);
    // Updates the row that the line before inserted as number 8, one above the highest id, and
    // adds the profit. Row 7 keeps its null Prof.
    reports::SaveBSStkSet(set, 1, 1, 10, 30, 4150.25);
    EXPECT_EQ(test::dumpRows(set, "SELECT StkSetId, NewId, OldId, OpStkVal, ClStkVal, Prof FROM StkSet ORDER BY 1"),
              QStringList({"7|2|1|5|5|<null>", "8|1|1|10|30|4150.25"}));
    // Reads the number at the start of the text and stops at the slash; an empty box counts as 0.
    EXPECT_EQ(reports::stockBoxValue("1500.5/20"), 1500.5);
    EXPECT_EQ(reports::stockBoxValue(""), 0.0);
}

// ---- text prints ------------------------------------------------------------

QString l(int w, const QString& s) { return s.leftJustified(w, ' ', true); }
// Like its left-aligned partner it also cuts a text that is too long, so a column keeps its width
// whatever is put in it.
QString r(int w, const QString& s) { return s.rightJustified(w, ' ', true); }
QString sp(int n) { return QString(n, ' '); }
const QString c15 = QString(QChar(15)) + "  ";
const QString dash80 = QString(80, '-');
// The dashes stand below the two amount columns: 50 for the name, 15 for the amount, then 2 + 50
// blanks up to the second amount.
const QString sep = c15 + sp(50) + QString(15, '-') + sp(52) + QString(15, '-');

// Builds the nine lines of a first page. The title comes in with its own control characters, and
// the column heads are cut or filled to 27 and 10.
QStringList head(const QString& title, const QString& left, const QString& right)
{
    // "Tarnvale Medicals": 17 characters print as 20, (78 - 20) / 2 = 29 blanks.
    return {"",
            "\x12" + sp(29) + "\x0e\x0f" "Tarnvale Medicals\x12",
            "                          12 Mill Road Near Bus Stand                          ",
            "                  Kochi-682001, Kerala, . Phone: 0484 220011,                   ",
            "",
            title,
            "\x12" + dash80,
            "  " + l(27, left) + r(10, "Amount") + "  " + l(27, right) + r(10, "Amount"),
            dash80};
}
// Fills the page up to its length and then adds three footer lines, so a page of 65 takes 68
// lines. It counts from the start of the list, so each page has to be built in a list of its own.
void finishPage(QStringList& lines, int length, int page)
{
    while (lines.size() < length)
        lines << "";
    lines << "\x12" + dash80 << sp(60) + r(18, QString("Page No : %1").arg(page)) << "";
}

TEST_F(StatementsTest, ProfitAndLossTextOnOneA4Page)
{
    // The negative purchase turns its letter, 250.00 Cr on the debit side, and lowers that side to
    // 1000 - 250 = 750, leaving 9900 - 750 = 9150 gross. The returns have an account id: indented
    // by three blanks and not summed. After the rent, 9150 - 1500 = 7650 remains.
    const std::vector<StatementRow> rows = {
        row(1, 1, "Opening stock", 1000, 0, 0, "Sales Accounts", 9900, 6, 0),
        row(2, 1, "Purchase Accounts", -250, 7, 0, "Sales Returns", -100, 6, 205),
        row(3, 2, "Rent", 1500, 9, 0, " ", 0, 0, 0),
    };
    QStringList want = head("\x0e\x0f  Profit & Loss Amount   From 01/04/2024  To 31/03/2025", "Particulars",
                            "Particulars");
    want << c15 + l(50, "Opening stock") + r(15, "1000.00 Dr") + "  " + l(50, "Sales Accounts") + r(15, "9900.00 Cr")
         << c15 + l(50, "Purchase Accounts") + r(15, "250.00 Cr") + "  " + l(50, "   Sales Returns") + r(15, "100.00 Dr")
         << c15 + l(50, "Gross Profit") + r(15, "9150.00   ") << sep
         << c15 + sp(50) + r(15, "9900.00   ") + sp(52) + r(15, "9900.00   ") << sep << "  "
         << c15 + sp(65) + "  " + l(50, "Gross Profit") + r(15, "9150.00   ")
         << c15 + l(50, "Rent") + r(15, "1500.00 Dr") + "  " + sp(50) + sp(15)
         << c15 + l(50, "Net Profit") + r(15, "7650.00   ") << sep
         << c15 + sp(50) + r(15, "9150.00   ") + sp(52) + r(15, "9150.00   ") << sep;
    finishPage(want, 65, 1);
    // The last argument holds the page length and the first page to print.
    EXPECT_EQ(reports::PrintPNLText(rows, {2024, 4, 1}, {2025, 3, 31}, {65, 1}), want);
    // No rows give no lines at all, not even a page with its header.
    EXPECT_TRUE(reports::PrintPNLText({}, {2024, 4, 1}, {2025, 3, 31}, {65, 1}).isEmpty());
}

TEST_F(StatementsTest, BalanceSheetTextOverTwoPagesAndFromPageThree)
{
    // 9 header lines, 56 rows: the page is full; the second page holds the
    // three closing lines under its 7-line header.
    std::vector<StatementRow> rows;
    for (int i = 1; i <= 56; ++i)
        rows.push_back(row(i, 1, QString("Liability %1").arg(i), 10, 20 + i, 0, " ", 0, 0, 0));
    // The left half belongs to an account, so its 12.50 is printed but not added; the right half
    // is a group line, and its 559.50 is.
    rows[1] = row(2, 1, "Ravi 's Capital", 12.5, 1, 301, "Cash-in-Hand", 559.5, 2, 0);
    rows[2] = row(3, 1, "Balance = 10.00 Cr", 0, 1, 301, "Closing stock value.", 0, 0, 0);
    QStringList want = head("\x0e\x0f  Balance Sheet As on Date :31/03/2025", "Liabilities", "Assets     ");
    for (int i = 1; i <= 56; ++i) {
        if (i == 2)
            want << c15 + l(50, "   Ravi 's Capital") + r(15, "12.50 Cr") + "  " + l(50, "Cash-in-Hand") + r(15, "559.50 Dr");
        else if (i == 3)
            want << c15 + l(50, "   Balance = 10.00 Cr") + r(15, "0.00 Dr") + "  " + l(50, "Closing stock value.")
                        + r(15, "0.00 Dr");
        else
            want << c15 + l(50, QString("Liability %1").arg(i)) + r(15, "10.00 Cr") + "  " + sp(65);
    }
    finishPage(want, 65, 1);
    // Later pages leave out the address lines and start with a control character in place of the
    // blank line.
    QStringList later = {"\x12", "\x12" + sp(29) + "\x0e\x0f" "Tarnvale Medicals\x12", "",
                         "\x0e\x0f  Balance Sheet As on Date :31/03/2025", "\x12" + dash80,
                         "  " + l(27, "Liabilities") + r(10, "Amount") + "  " + l(27, "Assets     ") + r(10, "Amount"),
                         dash80};
    // 54 group lines of 10.00 left; 559.50 and the stock right.
    later << sep << c15 + sp(50) + r(15, "540.00   ") + sp(52) + r(15, "559.50   ") << sep;
    // finishPage pads the list it is given, so it works on a copy.
    QStringList page2 = later;
    finishPage(page2, 65, 2);
    EXPECT_EQ(reports::PrintBSText(rows, {2025, 3, 31}, {65, 1}), want + page2);
    // Starting at page 2 gives the second page unchanged, with its own number; a start beyond the
    // last page gives nothing.
    EXPECT_EQ(reports::PrintBSText(rows, {2025, 3, 31}, {65, 2}), page2);
    EXPECT_TRUE(reports::PrintBSText(rows, {2025, 3, 31}, {65, 3}).isEmpty());
}

TEST(StatementTitle, TheCompanyNameIsCentredByItsPrintedWidth)
{
    // The two lengths mark the edge at which the left margin ends: 63 characters still leave one
    // blank, 64 leave none, and the name is printed in full both times.
    EXPECT_EQ(reports::statementTitleCompany(QString(63, 'N')), "\x12 \x0e\x0f" + QString(63, 'N') + "\x12");
    EXPECT_EQ(reports::statementTitleCompany(QString(64, 'N')), "\x12\x0e\x0f" + QString(64, 'N') + "\x12");
}

} // namespace
