#include "billwise_fixture.h"

#include "common/libnum.h"
#include "data/layouts.h"
#include "services/balances/balances.h"

#include <limits>

using namespace vv;
using vv::test::scripted;

namespace {

const QDate Apr1(2024, 4, 1), Apr2(2024, 4, 2), Apr15(2024, 4, 15), May10(2024, 5, 10);

// Account 10: opening 500.00 Dr in cost centre 1 and 200.00 Cr in cost
// centre 2; a sale of 1000.00 on 15 April (centre 1), a receipt of 300.00 as
// a voucher line on 15 April under a header in centre 2, a payment header of
// 50.00 on 10 May (centre 1). Account 11 has one credit line.
class BalancesTest : public vv::test::BillwiseTest {
protected:
    void SetUp() override
    {
        BillwiseTest::SetUp();
        opening(1, Party, 1, 500);
        opening(2, Party, 2, -200);
        header(1, Party, "1", 1000, Apr15, 1);
        header(2, Cash, "1", 300, Apr15, 2);
        line(2, Party, "2", 300);
        header(3, Party, "1", 50, May10, 1);
        header(4, Cash, "1", 80, May10, 1);
        line(4, Other, "2", 80.125);
    }
    void opening(int id, qint64 act, int cost, double amt)
    {
        year().execute("INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (?, 1, 1, ?, ?, ?)",
                       {id, cost, act, amt});
    }
    void header(int id, qint64 act, const char* effect, double amt, const QDate& date, int cost)
    {
        year().execute("INSERT INTO File1 (File1Id, NewId, OldId, CostId, DocDate, ActId, ActEffect, DocAmt) "
                       "VALUES (?, 1, 1, ?, ?, ?, ?, ?)",
                       {id, cost, date, act, effect, amt});
    }
    void line(int file1, qint64 act, const char* effect, double amt)
    {
        year().execute("INSERT INTO File2 (File1Id, ActId, ActEffect, Amt) VALUES (?, ?, ?, ?)",
                       {file1, act, effect, amt});
    }
    double bal(qint64 act, const QDate& d, const char* kind, int cost = 0)
    {
        return ZNActBal(act, d, kind, ctx().gCnYear.get(), ctx().gCnMst.get(), 1, 1, "1", cost);
    }
};

TEST_F(BalancesTest, OpeningAndClosingOnADate)
{
    struct Case {
        QDate date;
        const char* kind;
        int cost;
        double expected;
    } cases[] = {
        {Apr15, "OP", 0, 300},    // openings only
        {Apr15, "CL", 0, 1000},   // the day's vouchers count
        {Apr15, "cl", 0, 1000},
        {Apr1, "XX", 0, 1050},    // every voucher of the year
        {Apr15, "CL", 1, 1500},
        {Apr15, "CL", 2, -500},   // the line counts under its header's centre
        {May10, "CL", 0, 1050},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(bal(Party, c.date, c.kind, c.cost), c.expected) << c.kind << " " << c.cost;
    EXPECT_DOUBLE_EQ(bal(99, Apr15, "CL"), 0);
    EXPECT_EQ(FmtDrCr(bal(99, Apr15, "CL")), "0.00 Dr");
    EXPECT_DOUBLE_EQ(bal(Other, May10, "CL"), -80.13);
}

TEST_F(BalancesTest, FmtDrCrShowsTwoDecimalsAndTheSide)
{
    EXPECT_EQ(FmtDrCr(-1234.5), "1234.50 Cr");
    EXPECT_EQ(FmtDrCr(1234567.891), "1234567.89 Dr");
    EXPECT_EQ(FmtDrCr(0), "0.00 Dr");
}

TEST_F(BalancesTest, EveryAccountInOneQueryEqualsTheOneAccountBalance)
{
    for (const char* kind : {"OP", "CL"}) {
        for (int cost : {0, 1, 2}) {
            const auto all = balances::allBalances(year(), Apr15, kind, 1, 1, cost);
            for (qint64 act : {Party, Other, Cash}) {
                const auto it = all.find(act);
                EXPECT_DOUBLE_EQ(it == all.end() ? 0.0 : it->second, bal(act, Apr15, kind, cost))
                    << act << kind << cost;
            }
        }
    }
    EXPECT_DOUBLE_EQ(balances::allBalances(year(), May10, "CL", 1, 1, 0).at(Other), -80.13);
}

TEST_F(BalancesTest, PeriodTotalsTakeTheOpeningSideOnlyFromTheFirstDay)
{
    auto total = [&](const QDate& from, const QDate& to, const char* side, int mode, int cost = 0) {
        return ZNActOrCr(Party, from, to, side, ctx().gCnYear.get(), nullptr, 1, 1, "1", mode, cost);
    };
    ASSERT_EQ(ctx().gFinYrFrom, Apr1);
    EXPECT_DOUBLE_EQ(total(Apr1, Apr15, "DR", 1), 1500);
    EXPECT_DOUBLE_EQ(total(Apr2, Apr15, "DR", 1), 1000);
    EXPECT_DOUBLE_EQ(total(Apr1, Apr15, " cr ", 1), 500);  // opening rows split, not netted
    EXPECT_DOUBLE_EQ(total(Apr1, Apr1, "CR", 2), 500);     // April, with the openings
    EXPECT_DOUBLE_EQ(total(May10, May10, "DR", 2), 50);    // May
    EXPECT_DOUBLE_EQ(total(Apr2, Apr2, "DR", 0), 1050);    // the whole year, no openings
    EXPECT_DOUBLE_EQ(total(Apr1, Apr15, "DR", 1, 2), 0);
    EXPECT_DOUBLE_EQ(total(Apr1, Apr15, "XX", 1), 0);

    // A month is the calendar month of the from date: a year that begins in
    // the middle of May holds a May of the next year too, which is not this one's.
    header(9, Party, "1", 70, QDate(2025, 5, 3), 1);
    EXPECT_DOUBLE_EQ(total(May10, May10, "DR", 2), 50);
    EXPECT_DOUBLE_EQ(total(QDate(2025, 5, 1), QDate(2025, 5, 1), "DR", 2), 70);
}

// The balances as on a day come from totals kept by the year file itself:
// every change of a voucher's header or line, in whichever order, moves them,
// and counting them afresh gives the same figures.
TEST_F(BalancesTest, KeptDayTotalsFollowEveryChangeOfTheVouchers)
{
    struct Step {
        const char* sql;
        double partyMay10, partyApr15InCentre2, otherMay10, cashMay10;
    };
    const Step steps[] = {
        {"SELECT 1", 1050, -500, -80.13, 380},
        {"UPDATE File1 SET DocDate = '2024-05-10' WHERE File1Id = 2", 1050, -200, -80.13, 380},
        {"UPDATE File1 SET CostId = 1 WHERE File1Id = 2", 1050, -200, -80.13, 380},
        {"UPDATE File2 SET ActId = 11 WHERE File1Id = 2", 1350, -200, -380.13, 380},
        {"UPDATE File2 SET Amt = 120, ActEffect = '1' WHERE File1Id = 2", 1350, -200, 39.88, 380},
        {"UPDATE File1 SET ActId = 11 WHERE File1Id = 1", 350, -200, 1039.88, 380},
        {"UPDATE File1 SET NewId = 2 WHERE File1Id = 1", 350, -200, 39.88, 380},
        // A header deleted before its lines, and lines before their header.
        {"DELETE FROM File1 WHERE File1Id = 4", 350, -200, 120, 300},
        {"DELETE FROM File2 WHERE File1Id = 4", 350, -200, 120, 300},
        {"DELETE FROM File2 WHERE File1Id = 2", 350, -200, 0, 300},
        {"DELETE FROM File1 WHERE File1Id = 2", 350, -200, 0, 0},
        // A line written before its header counts once the header is there.
        {"INSERT INTO File2 (File1Id, ActId, ActEffect, Amt) VALUES (9, 10, '1', 25)", 350, -200, 0, 0},
        {"INSERT INTO File1 (File1Id, NewId, OldId, CostId, DocDate, ActId, ActEffect, DocAmt) "
         "VALUES (9, 1, 1, 2, '2024-04-02', 12, '2', 25)",
         375, -175, 0, -25},
    };
    const auto check = [&](const Step& st, const char* when) {
        EXPECT_DOUBLE_EQ(bal(Party, May10, "CL"), st.partyMay10) << st.sql << when;
        EXPECT_DOUBLE_EQ(bal(Party, Apr15, "CL", 2), st.partyApr15InCentre2) << st.sql << when;
        EXPECT_DOUBLE_EQ(bal(Other, May10, "CL"), st.otherMay10) << st.sql << when;
        EXPECT_DOUBLE_EQ(bal(Cash, May10, "CL"), st.cashMay10) << st.sql << when;
    };
    ASSERT_EQ(year().query("SELECT count(*) FROM ActDay WHERE ActId = 10")[0].toInt(), 3);  // two days, two centres
    for (const Step& st : steps) {
        year().execute(QString::fromLatin1(st.sql));
        check(st, " (kept)");
    }
    // Without the kept totals the vouchers are read; counted afresh they agree.
    const Step& last = steps[std::size(steps) - 1];
    year().executeScript("DROP TABLE ActDay");
    check(last, " (read from the vouchers)");
    year().executeScript(data::layoutScript("daytotals"));
    check(last, " (counted afresh)");
    year().execute("UPDATE File1 SET DocAmt = 35 WHERE File1Id = 9");
    year().execute("UPDATE File2 SET Amt = 35 WHERE File1Id = 9");
    EXPECT_DOUBLE_EQ(bal(Party, May10, "CL"), 385);
    EXPECT_DOUBLE_EQ(bal(Cash, May10, "CL"), -35);
}

TEST_F(BalancesTest, AFailureIsShownAndCountsZero)
{
    scripted().expect("ZNActBal 3704", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(ZNActBal(Party, Apr15, "CL", nullptr, nullptr, 1, 1, "1", 0), 0);
}

} // namespace

namespace {

TEST(AmountRounding, AgreesWithTheNumberFormat)
{
    const double values[] = {2.675, 1.005, -2.675, 0.125, 0.004999, 0.005, -0.004, 1234.565, 0.1 + 0.2,
                             1000.0 - 999.99, 600.0 - 0.015, 9999999.995, 12345678.905, -0.0, 80.125};
    for (double v : values)
        EXPECT_EQ(QString::number(billwise::round2(v), 'f', 2), FmtNum(v, 2)) << v;
    EXPECT_EQ(billwise::paise(1000.0 - 999.99), 1);
}

// Paise and their sums never wrap round to the other sign.
TEST(AmountRounding, PaiseBeyondTheirRangeKeepTheirSign)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    const struct {
        double amount;
        qint64 paise;
    } cases[] = {{1e12, 100000000000000}, {-1e12, -100000000000000}, {12345678901234567890123.0, most},
                 {-12345678901234567890123.0, -most}, {std::numeric_limits<double>::infinity(), most},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(billwise::paise(c.amount), c.paise) << c.amount;
    EXPECT_EQ(billwise::addPaise(250, -50), 200);
    EXPECT_EQ(billwise::addPaise(most, most), most);
    EXPECT_EQ(billwise::addPaise(-most, -1), -most);
}

} // namespace
