// The trial balance and schedule runs of TBStd: which accounts get a row,
// their order numbers, the cost centre, the replacement of a window's run,
// a build failing part way, and the drill-down figures against the
// per-account balance services.

#include "statement_fixture.h"

#include "common/context.h"
#include "services/balances/balances.h"
#include "services/balances/periods.h"
#include "services/reports/trialbalance.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

using namespace vv;

namespace {

class TrialBalanceTest : public test::StatementTest {
protected:
    reports::BalanceRequest asOn(const QDate& d, int cost = 0)
    {
        reports::BalanceRequest r;
        r.asOn = d;
        r.costId = cost;
        return r;
    }
    qint64 trial(const reports::BalanceRequest& r, qint64 previous = 0)
    {
        return reports::BuildTrialBalance(year(), mst(), work(), r, previous);
    }
    QStringList rows(qint64 run)
    {
        return test::dumpRows(work(), QStringLiteral("SELECT SrNo, printf('%.2f', Amt), ActId, ActGrpId FROM TBStd "
                                                     "WHERE TBStdId = %1 ORDER BY SrNo")
                                          .arg(run));
    }
};

TEST_F(TrialBalanceTest, RowsKeepTheirPlaceInTheScanAndFollowTheCostCentre)
{
    year3();
    struct Case {
        const char* what;
        QDate date;
        int cost;
        QStringList rows;  // SrNo | Amt | ActId | ActGrpId
    } cases[] = {
        {"every cost centre: Eshan nets to 0.00 and Deepak has nothing, both keep their numbers",
         {2025, 3, 31}, 0,
         {"0|-800.00|106|3", "1|500.00|101|4", "2|800.00|103|4", "4|-300.00|102|5", "6|250.00|108|0",
          "7|-250.00|107|0"}},
        {"the day before the journal: the bank has no balance yet, Eshan stands at 800 Cr",
         {2024, 6, 1}, 0,
         {"1|500.00|101|4", "2|800.00|103|4", "3|-800.00|105|4", "4|-300.00|102|5"}},
        {"one cost centre: its opening balances and its vouchers only",
         {2025, 3, 31}, 1,
         {"1|500.00|101|4", "2|800.00|103|4", "3|-800.00|105|4", "6|250.00|108|0", "7|-250.00|107|0"}},
        {"the other cost centre", {2025, 3, 31}, 2, {"0|-800.00|106|3", "3|800.00|105|4", "4|-300.00|102|5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(trial(asOn(c.date, c.cost))), c.rows) << c.what;
}

// The previous run is deleted and committed on its own before the new run is
// written: a build failing part way leaves neither run, and no half of the new.
TEST_F(TrialBalanceTest, ASecondRunReplacesTheFirstAndAFailedOneHasAlreadyDroppedIt)
{
    year3();
    const qint64 first = trial(asOn({2025, 3, 31}));
    const qint64 other = trial(asOn({2024, 6, 1}));  // another window's run stays beside it
    const qint64 second = trial(asOn({2025, 3, 31}, 2), first);
    EXPECT_GT(second, other);
    EXPECT_TRUE(rows(first).isEmpty());
    EXPECT_EQ(rows(second).size(), 3);
    EXPECT_EQ(rows(other).size(), 4);

    work().execute("CREATE TRIGGER second BEFORE INSERT ON TBStd WHEN (SELECT COUNT(*) FROM TBStd "
                   "WHERE TBStdId = NEW.TBStdId) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    struct Case {
        const char* what;
        std::function<qint64(qint64)> build;
    };
    const Case cases[] = {
        {"trial balance", [&](qint64 previous) { return trial(asOn({2025, 3, 31}), previous); }},
        {"schedule of the debtors",
         [&](qint64 previous) {
             return reports::BuildSchedule(year(), mst(), work(), asOn({2025, 3, 31}), 4, previous);
         }},
    };
    qint64 previous = second;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(rows(previous).isEmpty());
        EXPECT_THROW(c.build(previous), std::exception);
        EXPECT_TRUE(rows(previous).isEmpty());
        EXPECT_EQ(rows(other).size(), 4);
        // Only the runs named above are in the table: the failed run left no row.
        EXPECT_EQ(test::dumpRows(work(), "SELECT DISTINCT TBStdId FROM TBStd"), QStringList({QString::number(other)}));
        EXPECT_FALSE(work().inTransaction());
        work().execute("DROP TRIGGER second");
        previous = c.build(0);
        work().execute("CREATE TRIGGER second BEFORE INSERT ON TBStd WHEN (SELECT COUNT(*) FROM TBStd "
                       "WHERE TBStdId = NEW.TBStdId) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    work().execute("DROP TRIGGER second");
    reports::dropRun(work(), reports::kTBStd, previous);

    // Two workstations building at once never share a run.
    auto station2 = folder->open("DataWork.mdb");
    const qint64 mine = trial(asOn({2025, 3, 31}));
    const qint64 theirs = reports::BuildTrialBalance(year(), mst(), *station2, asOn({2025, 3, 31}), 0);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(rows(mine), rows(theirs));
}

// The bar runs over the six grouped accounts; for the two ungrouped ones its
// range becomes 2 and it is not moved again.
TEST_F(TrialBalanceTest, TheBarMovesOverTheGroupedAccountsOnly)
{
    year3();
    std::vector<std::pair<qint64, qint64>> bar;  // done, total
    const reports::Progress progress = [&](const QString& step, qint64 done, qint64 total) {
        if (step == "Trial Balance")
            bar.emplace_back(done, total);
    };
    const qint64 run = reports::BuildTrialBalance(year(), mst(), work(), asOn({2025, 3, 31}), 0, progress);
    EXPECT_EQ(rows(run).size(), 6);
    ASSERT_GE(bar.size(), 2u);
    EXPECT_EQ(bar.front(), std::make_pair(qint64(0), qint64(6)));
    EXPECT_EQ(bar.back(), std::make_pair(qint64(6), qint64(2)));
    for (const auto& [done, total] : bar) {
        EXPECT_LE(done, 6);
        EXPECT_TRUE(total == 6 || total == 2) << total;
    }
}

TEST_F(TrialBalanceTest, ScheduleNumbersTheRowsWrittenAndAnEmptyGroupEmptiesTheRun)
{
    year3();
    const qint64 sd = reports::BuildSchedule(year(), mst(), work(), asOn({2025, 3, 31}, 2), 4, 0);
    // Every cost centre whatever the request says; Eshan (0.00) left out.
    EXPECT_EQ(rows(sd), QStringList({"1|500.00|101|4", "2|800.00|103|4"}));
    const qint64 empty = reports::BuildSchedule(year(), mst(), work(), asOn({2025, 3, 31}), 9, sd);
    EXPECT_TRUE(rows(sd).isEmpty());
    EXPECT_NE(empty, 0);
    EXPECT_TRUE(rows(empty).isEmpty());
}

// Accounts follow by name whatever the letter case: a name in small letters
// takes its place among the others, in the scan of the trial balance and of
// the schedule alike.
TEST_F(TrialBalanceTest, NamesInSmallLettersTakeTheirPlaceInTheScan)
{
    year3();
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(109, 1, 1, 1, 'apex Traders', 4, 'X01'), (110, 1, 1, 1, 'alpha Cash', 0, 'X02')");
    opening(109, 100);
    opening(110, 40);
    // City Bank 0; apex 1, Arun 2, Chetan 3, Eshan 4 (0.00); Bharat 5, Deepak 6;
    // alpha 7, Misc 8, Zeta 9.
    EXPECT_EQ(rows(trial(asOn({2025, 3, 31}))),
              QStringList({"0|-800.00|106|3", "1|100.00|109|4", "2|500.00|101|4", "3|800.00|103|4",
                           "5|-300.00|102|5", "7|40.00|110|0", "8|250.00|108|0", "9|-250.00|107|0"}));
    EXPECT_EQ(rows(reports::BuildSchedule(year(), mst(), work(), asOn({2025, 3, 31}), 4, 0)),
              QStringList({"1|100.00|109|4", "2|500.00|101|4", "3|800.00|103|4"}));
}

TEST_F(TrialBalanceTest, TextAndScreenOrdersOfARun)
{
    year3();
    const qint64 run = trial(asOn({2025, 3, 31}));
    const auto names = [&](reports::TBOrder o) {
        QStringList out;
        for (const reports::TBRow& r : reports::readTBRun(work(), mst(), run, o))
            out << r.actName + "/" + r.grpName;
        return out;
    };
    EXPECT_EQ(names(reports::TBOrder::GroupAccount),
              QStringList({"Zeta Suspense/", "Misc Deposits/", "City Bank/Bank Accounts", "Arun Medicals/Sundry Debtors",
                           "Chetan Stores/Sundry Debtors", "Bharat Pharma/Sundry Creditors"}));
    EXPECT_EQ(names(reports::TBOrder::ScreenGrouped),
              QStringList({"City Bank/Bank Accounts", "Arun Medicals/Sundry Debtors", "Chetan Stores/Sundry Debtors",
                           "Bharat Pharma/Sundry Creditors", "Misc Deposits/", "Zeta Suspense/"}));
}

// The drill-down's set-based figures equal the per-account services to the paisa.
class DrillFiguresTest : public TrialBalanceTest {
protected:
    balances::Scope scope(int cost) { return {1, 1, cost, ctx().gFinYrFrom}; }
    static double paise(double v) { return std::round(v * 100); }
};

TEST_F(DrillFiguresTest, MonthsDaysAndAccountsMatchTheBalanceServices)
{
    year3();
    // A second voucher in May for Arun, and a half-paisa sum to round.
    voucher("58", "SB", 13, {2024, 5, 10}, A, "1", 100.105, {{E, "2", 100.105}}, {}, {}, 0, 1);
    voucher("67", "R", 4, {2024, 5, 20}, B, "1", 40.5, {{A, "2", 40.5}}, {}, {}, 0, 1);
    for (int cost : {0, 1}) {
        const auto totals = balances::periodTotals(year(), {2024, 4, 1}, {2025, 3, 31}, scope(cost));
        for (qint64 act : {qint64(A), qint64(B), qint64(C), qint64(E), qint64(Bank), qint64(Misc)}) {
            const auto t = totals.count(act) ? totals.at(act) : balances::DrCr{};
            EXPECT_EQ(paise(t.dr), paise(ZNActOrCr(act, {2024, 4, 1}, {2025, 3, 31}, "DR", &year(), &mst(), 1, 1, "1", 1,
                                                   cost)))
                << act << " cost " << cost;
            EXPECT_EQ(paise(t.cr), paise(ZNActOrCr(act, {2024, 4, 1}, {2025, 3, 31}, "CR", &year(), &mst(), 1, 1, "1", 1,
                                                   cost)))
                << act << " cost " << cost;

            const auto months = balances::monthTotals(year(), act, scope(cost));
            ASSERT_EQ(months.size(), 12u);
            EXPECT_EQ(months.front().date, QDate(2024, 4, 1));
            EXPECT_EQ(months.back().date, QDate(2025, 3, 1));
            for (const balances::PeriodRow& m : months) {
                EXPECT_EQ(paise(m.dr), paise(ZNActOrCr(act, m.date, m.date, "DR", &year(), &mst(), 1, 1, "1", 2, cost)));
                EXPECT_EQ(paise(m.cr), paise(ZNActOrCr(act, m.date, m.date, "CR", &year(), &mst(), 1, 1, "1", 2, cost)));
                const QDate end = m.date.addMonths(1).addDays(-1);
                EXPECT_EQ(paise(m.balance), paise(ZNActBal(act, end, "CL", &year(), &mst(), 1, 1, "1", cost)));
            }
            for (const QDate month : {QDate(2024, 4, 1), QDate(2024, 5, 1), QDate(2024, 6, 1)}) {
                for (const balances::PeriodRow& d : balances::dayTotals(year(), act, month, scope(cost))) {
                    EXPECT_EQ(paise(d.dr),
                              paise(ZNActOrCr(act, d.date, d.date, "DR", &year(), &mst(), 1, 1, "1", 1, cost)));
                    EXPECT_EQ(paise(d.cr),
                              paise(ZNActOrCr(act, d.date, d.date, "CR", &year(), &mst(), 1, 1, "1", 1, cost)));
                    EXPECT_EQ(paise(d.balance), paise(ZNActBal(act, d.date, "CL", &year(), &mst(), 1, 1, "1", cost)));
                }
            }
        }
    }
    // April's debit carries Arun's opening; the first of April is a day of the month view.
    const auto april = balances::monthTotals(year(), A, scope(0)).front();
    EXPECT_EQ(paise(april.dr), 50000);
    const auto aprilDays = balances::dayTotals(year(), A, {2024, 4, 1}, scope(0));
    ASSERT_EQ(aprilDays.size(), 1u);
    EXPECT_EQ(aprilDays[0].date, QDate(2024, 4, 1));
    // May: Arun on the 10th (Dr 100.105) and the 20th (Cr 40.50); the balance runs on.
    const auto may = balances::dayTotals(year(), A, {2024, 5, 1}, scope(0));
    ASSERT_EQ(may.size(), 2u);
    EXPECT_EQ(may[0].date, QDate(2024, 5, 10));
    EXPECT_EQ(paise(may[1].balance), 55961);  // 500 + 100.105 - 40.50 = 559.605, to the paisa 559.61
}

TEST_F(DrillFiguresTest, DayLinesNameTheOtherSideOnceAndFollowTheCostCentre)
{
    year3();
    // A line of Chetan's own voucher that is Chetan again: once, seen from the header.
    voucher("58", "SB", 14, {2024, 5, 10}, C, "1", 60, {{C, "2", 60}}, {}, {}, 0, 2);
    const auto text = [&](int cost) {
        QStringList out;
        for (const balances::DayLine& l : balances::dayLines(year(), mst(), C, {2024, 5, 10}, "1", scope(cost)))
            out << QStringLiteral("%1 %2|%3|%4|%5").arg(l.docPref).arg(l.docNo).arg(l.otherName)
                       .arg(l.debit ? "Dr" : "Cr").arg(l.amt);
        return out;
    };
    EXPECT_EQ(text(0), QStringList({"SB 12|Eshan Traders|Dr|800", "SB 14|Chetan Stores|Dr|60"}));
    EXPECT_EQ(text(1), QStringList({"SB 12|Eshan Traders|Dr|800"}));
    // Seen from the line's side: Eshan's line names the header's account with the line's effect.
    const auto eshan = balances::dayLines(year(), mst(), E, {2024, 5, 10}, "1", scope(0));
    ASSERT_EQ(eshan.size(), 1u);
    EXPECT_EQ(eshan[0].otherName, "Chetan Stores");
    EXPECT_FALSE(eshan[0].debit);
    EXPECT_EQ(eshan[0].file1Id, m_v1);
}

} // namespace
