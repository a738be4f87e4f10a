// The stock and open-bill carries into the next year's file.

#include "support/killed_child.h"
#include "support/full_disk.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "common/context.h"
#include "platform/db/transaction.h"
#include "services/maintenance/run.h"
#include "services/yearend/yearend.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmGenYear.h"
#include "utilities/frmUpBalStk.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace vv {
namespace {

using test::lines;

using test::dumpRows;

// Company 1, year 1 (1 April 2024 to 31 March 2025) open; the next year is
// year 2 in T12.sdb once generated.
class CarryTest : public test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ctx().gInDocIds = "1,92";
        ctx().gOutDocIds = "2";
        ctx().gUserId = 7;
    }
    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }
    void generateEmpty()
    {
        maintenance::MaintenanceRun run;
        yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, {}, run);
        nextFile = folder->open("T12.sdb");
    }
    void carryAgain(yearend::Carries k)
    {
        const auto next = yearend::nextYear();
        ASSERT_TRUE(next);
        maintenance::MaintenanceRun run;
        yearend::carryAgain(*next, k, yearend::costCentres(), run);
    }
    static yearend::Carries stock(yearend::RateBy rate = yearend::RateBy::LastPurchase)
    {
        yearend::Carries k;
        k.stock = true;
        k.rate = rate;
        return k;
    }
    static yearend::Carries bills()
    {
        yearend::Carries k;
        k.bills = true;
        return k;
    }
    std::unique_ptr<db::Connection> nextFile;
};

// ---- Stock ----

class StockCarryTest : public CarryTest {
protected:
    void SetUp() override
    {
        CarryTest::SetUp();
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'A'), (2, 1, 1, 'B'), "
                      "(3, 1, 1, 'C'), (4, 1, 2, 'Far')");
        // 1 and 5 carry; a service, a batch product and one without a type do not.
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdType, PrdNoCtrl, PrdUnit1Id) VALUES "
                      "(1, 1, 'Aspirin', '1', '0', 5), (2, 1, 'Bandage fitting', '4', '0', 5), "
                      "(3, 1, 'Cough syrup', '1', '1', 5), (4, 1, 'Dettol', NULL, '0', 5), (5, 1, 'Ether', '1', '0', 6)");
        // Opening stock: 100 of 1 in A at 7.50, 10 of 5 in A at 3.00, and of
        // the others, which must not be carried.
        opening(1, 1, 100, 7.5);
        opening(5, 1, 10, 3);
        for (int p : {2, 3, 4})
            opening(p, 1, 50, 1);
        opening(1, 4, 70, 1);  // another location's godown
        // A: 10 bought; B: 10 bought, 10 sold; C: 5 sold; one sale after the year.
        move(92, "2024-06-01", 1, 1, 10);
        move(92, "2024-06-02", 1, 2, 10);
        move(2, "2024-07-01", 1, 2, 10);
        move(2, "2024-07-02", 1, 3, 5);
        move(2, "2025-04-02", 1, 1, 40);
        // The rate lines: the purchase of 10 in A at base rate 20.00 less 10 %,
        // 4 % tax; a sale in C at 30.00; for 5 a latest purchase line of
        // quantity 0 at 4.00, after one of 2 at 3.50 on the same day.
        bill(1, 1, "2024-06-01", 0, 4, 1, 1, 10, 20, 10);
        bill(2, 2, "2024-07-02", 0, 0, 1, 3, 5, 30, 0);
        bill(3, 1, "2024-08-01", 0, 0, 5, 1, 2, 3.5, 0);
        bill(4, 1, "2024-08-01", 0, 0, 5, 1, 0, 4, 0);
        mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, PurRate, SalRate) "
                      "VALUES (1, 1, 1, 5, '1', '2024-04-01', 15, 25)");
    }
    void opening(int product, int godown, double qty, double rate)
    {
        const qint64 id = year().query("SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk")[0].toInt();
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, BasQty, Rate, "
                       "BasRate) VALUES (?, 1, 1, ?, ?, 99, ?, ?, 5, ?, ?, ?)",
                       {id, godown, godown == 4 ? 2 : 1, product, qty, qty, rate, rate});
    }
    void move(int kind, const char* date, int product, int godown, double qty)
    {
        const qint64 h = year().query("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1")[0].toInt();
        year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, CostId, DocId, DocDate) VALUES (?, 1, 1, 1, 0, ?, ?)",
                       {h, kind, date});
        year().execute("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, UnitId, BasQty, PGdnId) VALUES (?, ?, ?, ?, 5, ?, ?)",
                       {h, h, product, qty, qty, godown});
    }
    void bill(int id, int kind, const char* date, double discRate, double taxRate, int product, int godown, double qty,
              double rate, double disc1Rate)
    {
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DiscRate, STaxRate, AddOthRate, "
                       "LessOthRate) VALUES (?, 1, 1, 1, ?, ?, ?, ?, 0, 0)",
                       {id, kind, date, discRate, taxRate});
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate, Disc1Rate, "
                       "Disc1Val, Disc2Rate, Disc2Val) VALUES (?, ?, ?, ?, 5, ?, ?, ?, ?, ?, 0, 0, 0)",
                       {id, id, product, godown, qty, rate, qty, rate, disc1Rate});
    }
    QStringList stockRows()
    {
        return dumpRows(*nextFile, "SELECT PrdId, GdnId, Qty, round(Rate, 6) FROM OpStk ORDER BY PrdId, GdnId");
    }
};

TEST_F(StockCarryTest, FirstCarryWritesAKindNinetyNineRowPerProductAndGodownWithStock)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(stock()));
    // 1: 110 in A, nothing in B, -5 in C (by name: A, B, C); 5: 10 in A.
    // A's last purchase line is 20.00; C has none, so the open year's
    // opening-stock rate; 5's latest line (quantity 0) is at 4.00.
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT OpStkId, NewId, OldId, SrNo, PrdId, DocId, LocId, GdnId, UnitId, Qty, "
                                        "BasQty, Rate, BasRate, RefId, Rmk, PrdExt1, PrdExt5, UserId, CostId "
                                        "FROM OpStk ORDER BY OpStkId")),
              lines({
                  "1|1|2|1|1|99|1|1|5|110|110|20|20|1||||7|0",
                  "2|1|2|2|1|99|1|3|5|-5|-5|7.5|7.5|1||||7|0",
                  "3|1|2|3|5|99|1|1|6|10|10|4|4|1||||7|0",
              }));
}

struct RateCase {
    yearend::RateBy rate;
    std::vector<const char*> rows;  // PrdId|GdnId|Qty|Rate
};

class StockRateTest : public StockCarryTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(StockRateTest, EachOptionRatesTheRowsWithItsFallBack)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(stock(GetParam().rate)));
    QStringList want;
    for (const char* r : GetParam().rows)
        want << r;
    EXPECT_EQ(lines(stockRows()), lines(want));
}

INSTANTIATE_TEST_SUITE_P(
    Options, StockRateTest,
    ::testing::Values(
        // A purchase option without a rate falls back on the opening rate.
        RateCase{yearend::RateBy::LastPurchase, {"1|1|110|20", "1|3|-5|7.5", "5|1|10|4"}},
        // Sales: C's sale at 30.00; none in A, and no fall-back.
        RateCase{yearend::RateBy::LastSales, {"1|1|110|0", "1|3|-5|30", "5|1|10|0"}},
        RateCase{yearend::RateBy::MasterPurchase, {"1|1|110|15", "1|3|-5|15", "5|1|10|3"}},
        RateCase{yearend::RateBy::MasterSales, {"1|1|110|25", "1|3|-5|25", "5|1|10|0"}},
        // 200 less 10 % = 180, plus 4 % tax = 187.20, over 10: 18.72; the
        // latest line of 5 has no quantity, so its opening rate.
        RateCase{yearend::RateBy::LastRevisedPurchase, {"1|1|110|18.72", "1|3|-5|7.5", "5|1|10|3"}}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.rate)); });

TEST_F(StockCarryTest, LastRevisedPurchaseTakesTheLinesDiscountsInTurnAndItsExcise)
{
    // Three products with 10 each in A, each with one purchase line there.
    mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdType, PrdNoCtrl, PrdUnit1Id) VALUES "
                  "(6, 1, 'P6', '1', '0', 5), (7, 1, 'P7', '1', '0', 5), (8, 1, 'P8', '1', '0', 5)");
    for (int p : {6, 7, 8})
        opening(p, 1, 10, 1);
    const auto line = [&](int id, int kind, int product, int unit, double qty, double rate, double disc1Rate,
                          double disc2Rate, double disc3Rate, double disc1Val, double disc2Val, double disc3Val,
                          double exRate, double exPUnit, double discRate, double taxRate, double addRate,
                          double lessRate) {
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DiscRate, STaxRate, AddOthRate, "
                       "LessOthRate) VALUES (?, 1, 1, 1, ?, '2024-09-01', ?, ?, ?, ?)",
                       {id, kind, discRate, taxRate, addRate, lessRate});
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate, Disc1Rate, "
                       "Disc2Rate, Disc3Rate, Disc1Val, Disc2Val, Disc3Val, ExRate, ExPUnit) "
                       "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, id, product, unit, qty, rate, qty, rate, disc1Rate, disc2Rate, disc3Rate, disc1Val,
                        disc2Val, disc3Val, exRate, exPUnit});
    };
    // 6, a purchase bill in unit 5: 10 at 20.00 = 200, less 10 % = 180, less
    // the second discount (Disc3 on a purchase bill; Disc2 holds the
    // stockist rate) 5 % = 171, plus 10 % excise = 188.10; 4 % tax 195.624;
    // over 10: 19.5624.
    line(11, 92, 6, 5, 10, 20, 10, 50, 5, 0, 0, 0, 10, 0, 0, 4, 0, 0);
    // 7, kind 1 in unit 0: 4 at 25.00 = 100, less 5.00 and 3.00 (its Disc2),
    // plus 8.00 excise = 100; less 10 %: 90, over 4: 22.50.
    line(12, 1, 7, 0, 4, 25, 0, 0, 0, 5, 3, 99, 0, 8, 10, 0, 0, 0);
    // 8, a purchase bill in unit 0: 2 at 50.00 = 100, less 4.00 and 6.00
    // (Disc3), plus 10.00 = 100; plus 5 %, less 1 %: 104, over 2: 52.00.
    line(13, 92, 8, 0, 2, 50, 0, 0, 0, 4, 30, 6, 0, 10, 0, 0, 5, 1);
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(stock(yearend::RateBy::LastRevisedPurchase)));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT PrdId, GdnId, Qty, round(Rate, 6), round(BasRate, 6) FROM OpStk "
                                        "WHERE PrdId >= 6 ORDER BY PrdId")),
              lines({"6|1|10|19.5624|19.5624", "7|1|10|22.5|22.5", "8|1|10|52|52"}));
}

TEST_F(StockCarryTest, ARunAgainUpdatesInPlaceRemovesEmptiedGodownsAndSkipsOtherProducts)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    // The next year already holds: 1 in A typed by hand (id 50, SrNo 7), a
    // row for 1 in B from an earlier run, and the service's own row.
    nextFile->execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, Qty, UnitId, BasQty, "
                      "Rate, BasRate, Rmk, CostId) VALUES (50, 1, 2, 1, 1, 84, 7, 1, 1, 9, 1, 1, 1, 'typed', 3), "
                      "(51, 1, 2, 2, 1, 99, 8, 1, 4, 5, 4, 2, 2, '', 0), (52, 1, 2, 1, 1, 99, 9, 2, 6, 5, 6, 1, 1, '', 0)");
    ASSERT_NO_FATAL_FAILURE(carryAgain(stock()));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT OpStkId, SrNo, PrdId, GdnId, DocId, UnitId, Qty, Rate, Rmk, CostId "
                                        "FROM OpStk ORDER BY OpStkId")),
              lines({
                  "50|7|1|1|99|5|110|20||0",
                  "52|9|2|1|99|5|6|1||0",
                  "53|10|1|3|99|5|-5|7.5||0",
                  "54|11|5|1|99|6|10|4||0",
              }));
    // C is sold out after the carry: its row goes on the next run.
    move(92, "2024-12-01", 1, 3, 5);
    ASSERT_NO_FATAL_FAILURE(carryAgain(stock()));
    EXPECT_EQ(lines(stockRows()), lines({"1|1|110|20", "2|1|6|1", "5|1|10|4"}));
}

// ---- Open bills ----

class BillCarryTest : public CarryTest {
protected:
    void SetUp() override
    {
        CarryTest::SetUp();
        mst().execute("INSERT INTO ActMst (ActId, NewId, LocId, ActName, ActGrpId) VALUES (102, 1, 1, 'Debtor', 4), "
                      "(103, 1, 1, 'Cash', 2)");
        year().execute("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, ActId, OpAmt) VALUES (1, 1, 1, 1, 1, 102, 300)");
        // Bills S1 1000 (400 received), S2 500 (paid), S3 100 (150 adjusted),
        // S4 800; an opening item of 300.
        for (int n = 1; n <= 4; ++n)
            year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate) "
                           "VALUES (?, 1, 1, 1, 2, 's ', ?, '2024-05-01')",
                           {n, n});
        item(year(), 1, 1, 2, "s ", 1, "1", 1000);
        item(year(), 2, 1, 2, "s ", 2, "1", 500);
        item(year(), 3, 1, 2, "s ", 3, "1", 100);
        item(year(), 4, 1, -1, "", 0, "1", 300);
        item(year(), 6, 1, 2, "s ", 4, "1", 800);
        adj(year(), 1, 1, 1, 19, "R", 1, "2", 400);
        adj(year(), 2, 2, 1, 19, "R", 2, "2", 500);
        adj(year(), 3, 3, 1, 19, "R", 3, "2", 150);
    }
    // Any write to the next year's bill-wise rows fails the run while on.
    void refuseBillWrites(bool on)
    {
        for (const char* t : {"AgA1", "AgA2"})
            for (const char* op : {"INSERT", "UPDATE", "DELETE"})
                nextFile->execute(on ? QString("CREATE TRIGGER no_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                               "'written'); END")
                                           .arg(t, op)
                                     : QString("DROP TRIGGER no_%1_%2").arg(t, op));
    }
    static void item(db::Connection& cn, qint64 id, int oldId, int kind, const char* pref, qint64 no, const char* effect,
                     double amount, qint64 act = 102)
    {
        cn.execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, "
                   "ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES (?, 1, ?, 1, ?, ?, ?, '2024-05-01', '2024-05-31', 0, "
                   "4, ?, ?, ?, '', 'x')",
                   {id, oldId, kind, pref, no, act, effect, amount});
    }
    static void adj(db::Connection& cn, qint64 id, qint64 itemId, int oldId, int kind, const char* pref, qint64 no,
                    const char* effect, double amount)
    {
        cn.execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, "
                   "GrpId, ActId, ActEffect, DocAmt, AdjAmt, AgA2Ext) VALUES (?, ?, 1, ?, 1, ?, ?, ?, '2025-05-01', "
                   "'2025-05-01', 0, 4, 102, ?, ?, ?, 'y')",
                   {id, itemId, oldId, kind, pref, no, effect, amount, amount});
    }
    QStringList items()
    {
        return dumpRows(*nextFile, "SELECT AgA1Id, OldId, DocId, DocPref, DocNo, ActEffect, DocAmt, substr(DocDate, 1, 10), "
                                   "AgA1Ext FROM AgA1 ORDER BY AgA1Id");
    }
    QStringList adjustments()
    {
        return dumpRows(*nextFile, "SELECT AgA2Id, AgA1Id, OldId, DocId, DocPref, DocNo, AdjAmt FROM AgA2 ORDER BY AgA2Id");
    }
};

TEST_F(BillCarryTest, FirstCarryCopiesWhatIsOutstandingWithTheSourcesIdentity)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    // An earlier copy of the over-adjusted S3 stays as it is.
    item(*nextFile, 40, 1, 2, "s ", 3, "1", 40);
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    EXPECT_EQ(lines(items()), lines({
                                  "40|1|2|s |3|1|40|2024-05-01|x",
                                  "41|1|2|s |1|1|600|2024-05-01|x",
                                  "42|1|-1||0|1|300|2024-05-01|x",
                                  "43|1|2|s |4|1|800|2024-05-01|x",
                              }));
    EXPECT_TRUE(adjustments().isEmpty());
}

TEST_F(BillCarryTest, ARunAgainReleasesSettledAndDeletedBillsAndFollowsTheOpenYear)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    // Copies: 1 S1 600, 2 opening 300, 3 S4 800. In the next year receipt R9
    // adjusts 250 against S1's copy and 50 against S4's.
    adj(*nextFile, 1, 1, 2, 19, "R", 9, "2", 250);
    adj(*nextFile, 2, 3, 2, 19, "R", 9, "2", 50);
    // In the open year S1 is settled, the opening item falls to 200, and S4
    // is deleted.
    adj(year(), 4, 1, 1, 19, "R", 4, "2", 600);
    adj(year(), 5, 4, 1, 19, "R", 5, "2", 100);
    year().execute("DELETE FROM SP WHERE SPId = 4");
    year().execute("DELETE FROM AgA1 WHERE AgA1Id = 6");
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    // R9's on-account item holds the 50 and the 250 given back to it.
    EXPECT_EQ(lines(items()), lines({
                                  "2|1|-1||0|1|200|2024-05-01|x",
                                  "4|2|19|R|9|2|300|2025-05-01|y",
                              }));
    EXPECT_TRUE(adjustments().isEmpty());
}

// The releasing pass's bar counts the party list (the company's accounts of
// the party group types, the cash account among them) and moves one for each
// party it walks, the cash account not being one; the open items then count
// from 0 again.
TEST_F(BillCarryTest, TheReleasingBarCountsTheParties)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    const QString listed = "SELECT count(*) FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId WHERE a.NewId = 1 "
                           "AND g.ActGrpType IN ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH')";
    const int parties = int(mst().query(listed)[0].toInt());
    const int cash = int(mst().query(listed + " AND g.ActGrpType = 'CASH'")[0].toInt());
    ASSERT_GE(cash, 1);  // the Cash account of the fixture
    std::vector<std::pair<int, int>> bars;
    maintenance::RunView view;
    view.bar = [&](int value, int maximum) { bars.emplace_back(value, maximum); };
    {
        maintenance::MaintenanceRun run(view);
        yearend::carryAgain(*next, bills(), yearend::costCentres(), run);
    }
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i <= parties - cash; ++i)
        expected.emplace_back(i, parties);
    expected.emplace_back(0, 5);  // the open items: the year's five
    ASSERT_GE(bars.size(), expected.size());
    const std::vector<std::pair<int, int>> first(bars.begin(), bars.begin() + long(expected.size()));
    EXPECT_EQ(first, expected);
}

// A carried bill that shrinks in the open year gives back what a next-year
// receipt adjusted beyond its new amount to that receipt's own item, in the
// receipt's own year; a later run leaves it there, and the receipt's amount
// stays whole.
TEST_F(BillCarryTest, AShrunkCopyGivesBackToTheReceiptsOwnItemAndALaterRunKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    // Copies: 1 S1 600, 2 opening 300, 3 S4 800. In the next year receipt R9
    // of 700 adjusts 500 against S1's copy: 200 of it stay on account.
    item(*nextFile, 10, 2, 19, "R", 9, "2", 200);
    adj(*nextFile, 1, 1, 2, 19, "R", 9, "2", 500);
    // In the open year a further 300 is received on S1: 300 outstanding.
    adj(year(), 4, 1, 1, 19, "R", 4, "2", 300);
    const QStringList whole = {"1|1|2|s |1|1|300|2024-05-01|x", "2|1|-1||0|1|300|2024-05-01|x",
                               "3|1|2|s |4|1|800|2024-05-01|x", "10|2|19|R|9|2|400|2024-05-01|x"};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
        EXPECT_EQ(lines(items()), lines(whole));
        EXPECT_EQ(adjustments(), QStringList{"1|1|2|19|R|9|300"});
    }
    // R9's 700: 400 on account and 300 against S1.
    EXPECT_EQ(dumpRows(*nextFile, "SELECT (SELECT sum(DocAmt) FROM AgA1 WHERE DocNo = 9 AND DocId = 19) + "
                                  "(SELECT sum(AdjAmt) FROM AgA2 WHERE DocNo = 9 AND DocId = 19)"),
              QStringList{"700"});
}

TEST_F(BillCarryTest, AnExcessFirstCutsWhatTheCopyAdjustedThenTheCopy)
{
    // A receipt R7 of 500 on account in the open year.
    item(year(), 7, 1, 19, "R", 7, "2", 500);
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo) VALUES (7, 1, 1, 1, 19, 'R', 7)");
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    const qint64 copy = nextFile->query("SELECT AgA1Id FROM AgA1 WHERE DocNo = 7")[0].toInt();
    // In the next year the copy settles 300 of a bill N1 there: 200 stay open.
    item(*nextFile, 90, 2, 2, "N", 1, "1", 1000);
    adj(*nextFile, 1, 90, 1, 19, "R", 7, "2", 300);
    nextFile->execute("UPDATE AgA1 SET DocAmt = 200 WHERE AgA1Id = ?", {copy});
    // The open year adjusts 400 of R7: 100 outstanding, so the excess of 400
    // takes the 300 adjustment and 100 of the copy.
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, ActId, ActEffect, AdjAmt) "
                   "VALUES (9, 7, 1, 1, 1, 2, 's ', 1, 102, '1', 400)");
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT DocNo, DocAmt FROM AgA1 WHERE DocNo = 7 OR AgA1Id = 90 ORDER BY AgA1Id")),
              lines({QString("7|100"), QString("1|1000")}));
    EXPECT_TRUE(adjustments().isEmpty());
}

TEST_F(BillCarryTest, AnUnchangedRunWritesNothingAndAChangeReachesTheCopy)
{
    // A receipt voucher's amount on account: its source is a voucher header.
    year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, LocId, ActId) "
                   "VALUES (5, '19', 'R', 8, 1, 1, 1, 102)");
    item(year(), 8, 1, 19, "R", 8, "2", 500);
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    const QStringList first = items();
    // Any write to the next year's bill-wise rows would fail the run.
    refuseBillWrites(true);
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    EXPECT_EQ(items(), first);
    refuseBillWrites(false);
    // The 400 received on S1 is taken back in the open year: its copy grows.
    year().execute("DELETE FROM AgA2 WHERE AgA2Id = 1");
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    EXPECT_EQ(nextFile->query("SELECT DocAmt FROM AgA1 WHERE AgA1Id = 1")[0].toDouble(), 1000);
}

TEST_F(BillCarryTest, ItemsWithoutAPrefixOrWithSpacedFieldsAreFoundByAnUnchangedRunAndAnExcess)
{
    // A receipt R8 on account whose item has no prefix (its voucher a blank
    // one), and a bill S5 whose prefix and direction carry spaces.
    year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, LocId, ActId) "
                   "VALUES (5, '19', '', 8, 1, 1, 1, 102)");
    item(year(), 8, 1, 19, "", 8, " 2", 500);
    year().execute("UPDATE AgA1 SET DocPref = NULL WHERE AgA1Id = 8");
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate) "
                   "VALUES (5, 1, 1, 1, 2, ' s', 5, '2024-05-01')");
    item(year(), 9, 1, 2, " s", 5, "1 ", 250);
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    const QStringList first = items();
    EXPECT_EQ(lines(first), lines({
                                "1|1|2|s |1|1|600|2024-05-01|x",
                                "2|1|-1||0|1|300|2024-05-01|x",
                                "3|1|2|s |4|1|800|2024-05-01|x",
                                "4|1|19||8| 2|500|2024-05-01|x",
                                "5|1|2| s|5|1 |250|2024-05-01|x",
                            }));
    refuseBillWrites(true);
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    EXPECT_EQ(items(), first);
    refuseBillWrites(false);
    // In the next year R8's copy settles 300 of a bill N1 there: 200 stay
    // open. The open year adjusts 400 of R8: 100 outstanding, so the excess
    // of 400 takes the 300 adjustment (found by R8's trimmed identity) and
    // 100 of the copy.
    item(*nextFile, 90, 2, 2, "N", 1, "1", 1000);
    adj(*nextFile, 1, 90, 1, 19, "", 8, " 2", 300);
    nextFile->execute("UPDATE AgA1 SET DocAmt = 200 WHERE AgA1Id = 4");
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, ActId, ActEffect, AdjAmt) "
                   "VALUES (9, 8, 1, 1, 1, 2, 's ', 1, 102, '1', 400)");
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT DocNo, DocAmt FROM AgA1 WHERE DocId = 19 OR AgA1Id = 90 ORDER BY AgA1Id")),
              lines({QString("8|100"), QString("1|1000")}));
    EXPECT_TRUE(adjustments().isEmpty());
}

// ---- All steps together ----

class AllCarriesTest : public StockCarryTest {
protected:
    void SetUp() override
    {
        StockCarryTest::SetUp();
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Main')");
        mst().execute("INSERT INTO ActMst (ActId, NewId, LocId, ActName, ActGrpId) VALUES (102, 1, 1, 'Debtor', 4)");
        year().execute("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, ActId, OpAmt) VALUES (1, 1, 1, 1, 1, 102, 300)");
        BillCarryTest_item(1, 300);
        // Enough products for several chunks of the stock step.
        for (int p = 100; p < 350; ++p) {
            mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdType, PrdNoCtrl, PrdUnit1Id) VALUES (?, 1, ?, '1', '0', 5)",
                          {p, QString("P%1").arg(p)});
            opening(p, 1 + p % 3, p, 1);
        }
    }
    void BillCarryTest_item(qint64 id, double amount)
    {
        year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, ActId, ActEffect, DocAmt) "
                       "VALUES (?, 1, 1, 1, -1, '', ?, 102, '1', ?)",
                       {id, id, amount});
    }
    yearend::Carries all() const
    {
        yearend::Carries k;
        k.balances = k.stock = k.bills = true;
        return k;
    }
    QStringList dump()
    {
        QStringList out;
        for (const char* t : {"OpBal", "OpStk", "AgA1", "AgA2"})
            out << dumpRows(*nextFile, QString("SELECT '%1', * FROM %1 ORDER BY 2").arg(t));
        return out;
    }
};

// Each step commits on its own: a failing step leaves nothing of its own and
// the steps before it done; the next run completes the rest. Meanwhile the
// debtor's opening balance went from 300.00 to 400.00, the last product was
// bought (352 in stock) and a second bill came.
TEST_F(AllCarriesTest, AFailingStepLeavesTheStepsBeforeItCommittedAndNoneOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(all()));
    year().execute("UPDATE OpBal SET OpAmt = 400 WHERE OpBalId = 1");
    move(92, "2024-09-01", 349, 2, 3);
    BillCarryTest_item(2, 50);
    const auto table = [&](const char* t) { return dumpRows(*nextFile, QString("SELECT * FROM %1 ORDER BY 1").arg(t)); };
    const auto balances = [&] { return lines(dumpRows(*nextFile, "SELECT ActId, OpAmt FROM OpBal ORDER BY ActId")); };
    ASSERT_EQ(balances(), lines({"13|-300", "102|300"}));
    const QStringList stockBefore = table("OpStk"), itemsBefore = table("AgA1"), adjBefore = table("AgA2");
    const struct {
        const char* trigger;
        bool balancesDone, stockDone;
    } cases[] = {
        {"CREATE TRIGGER refuse BEFORE UPDATE ON OpBal BEGIN SELECT RAISE(ABORT, 'refused'); END", false, false},
        {"CREATE TRIGGER refuse BEFORE UPDATE ON OpStk WHEN NEW.PrdId = 349 BEGIN SELECT RAISE(ABORT, 'refused'); END",
         true, false},
        {"CREATE TRIGGER refuse BEFORE INSERT ON AgA1 BEGIN SELECT RAISE(ABORT, 'refused'); END", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        nextFile->execute(c.trigger);
        const auto next = yearend::nextYear();
        ASSERT_TRUE(next);
        {
            maintenance::MaintenanceRun run;
            EXPECT_THROW(yearend::carryAgain(*next, all(), yearend::costCentres(), run), db::Error);
        }
        EXPECT_FALSE(nextFile->inTransaction());
        EXPECT_EQ(balances(), c.balancesDone ? lines({"13|-400", "102|400"}) : lines({"13|-300", "102|300"}));
        if (c.stockDone)
            EXPECT_EQ(nextFile->query("SELECT Qty FROM OpStk WHERE PrdId = 349")[0].toDouble(), 352);
        else
            EXPECT_EQ(table("OpStk"), stockBefore);
        EXPECT_EQ(table("AgA1"), itemsBefore);
        EXPECT_EQ(table("AgA2"), adjBefore);
        nextFile->execute("DROP TRIGGER refuse");
    }
    // Nothing stands in the way of the next attempt.
    ASSERT_NO_FATAL_FAILURE(carryAgain(all()));
    EXPECT_EQ(balances(), lines({"13|-400", "102|400"}));
    EXPECT_EQ(nextFile->query("SELECT Qty FROM OpStk WHERE PrdId = 349")[0].toDouble(), 352);
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM AgA1")[0].toInt(), 2);
}

TEST_F(AllCarriesTest, AnotherWorkstationWritingTheNextYearMakesTheRunWaitThenFailWholeOrSeeItsRow)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    const QStringList before = dump();
    // Another workstation types an opening-stock row for 1 in A and keeps
    // its save open past the busy timeout.
    auto other = folder->open("T12.sdb");
    {
        db::Transaction tx(*other);
        other->execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, Qty, UnitId, BasQty, "
                       "Rate, BasRate) VALUES (900, 1, 2, 1, 1, 84, 1, 1, 3, 5, 3, 1, 1)");
        const auto next = yearend::nextYear();
        ASSERT_TRUE(next);
        maintenance::MaintenanceRun run;
        EXPECT_THROW(yearend::carryAgain(*next, all(), yearend::costCentres(), run), db::Error);
        EXPECT_EQ(dump(), before);
        tx.commit();
    }
    // Once it saved, the run goes through and takes its row over in place.
    ASSERT_NO_FATAL_FAILURE(carryAgain(all()));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT OpStkId, DocId, Qty FROM OpStk WHERE PrdId = 1 ORDER BY OpStkId")),
              lines({"900|99|110", "901|99|-5"}));
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM AgA1")[0].toInt(), 1);
}

TEST_F(AllCarriesTest, GenerationCarriesStockAndBillsWithTheBalances)
{
    maintenance::MaintenanceRun run;
    yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, all(), run);
    nextFile = folder->open("T12.sdb");
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk")[0].toInt(), 250 + 3);
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT DocId, DocAmt FROM AgA1")), "-1|300");
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT ActId, OpAmt FROM OpBal ORDER BY ActId")), lines({"13|-300", "102|300"}));
}

// A file's layout: every table, index and trigger with its text.
QStringList layoutOf(db::Connection& cn)
{
    return dumpRows(cn, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
}

TEST_F(AllCarriesTest, AGenerationCarriesTheStockAnUpdateWouldAndLeavesTheTemplatesLayout)
{
    maintenance::MaintenanceRun run;
    yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, all(), run);
    nextFile = folder->open("T12.sdb");
    const QStringList generated = dumpRows(*nextFile, "SELECT * FROM OpStk ORDER BY OpStkId");
    ASSERT_EQ(generated.size(), 250 + 3);
    const QStringList layout = layoutOf(*folder->open("VXDATF.MDB"));
    EXPECT_EQ(layoutOf(*nextFile), layout);
    EXPECT_EQ(lines(dumpRows(*nextFile, "PRAGMA integrity_check")), "ok");
    // The rows are found through the rebuilt indexes.
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT GdnId, Qty FROM OpStk INDEXED BY idx_OpStk_PrdId_NewId_OldId "
                                        "WHERE PrdId = 1 AND NewId = 1 AND OldId = 2 ORDER BY GdnId")),
              lines({"1|110", "3|-5"}));
    // An update into the emptied year in use writes the same rows.
    nextFile->execute("DELETE FROM OpStk");
    ASSERT_NO_FATAL_FAILURE(carryAgain(stock()));
    EXPECT_EQ(dumpRows(*nextFile, "SELECT * FROM OpStk ORDER BY OpStkId"), generated);
    EXPECT_EQ(layoutOf(*nextFile), layout);
}

TEST_F(AllCarriesTest, AFailurePartWayThroughANewFilesStockCarryLeavesItsIndexesAndNoRows)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    // P349, the last product by name, is refused: the rows of every product
    // before it are in, their indexes not yet built again.
    nextFile->execute("CREATE TRIGGER refuse BEFORE INSERT ON OpStk WHEN NEW.PrdId = 349 BEGIN "
                      "SELECT RAISE(ABORT, 'refused'); END");
    const QStringList layout = layoutOf(*nextFile);
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    {
        db::Connection cn(next->path);
        maintenance::MaintenanceRun run;
        EXPECT_THROW(run.step("carries", QString(), cn,
                              [&](maintenance::MaintenanceStep& s) {
                                  yearend::carryStock(s, next->yearId, yearend::RateBy::LastPurchase,
                                                      yearend::CarryTarget::NewFile);
                              }),
                     db::Error);
    }
    EXPECT_EQ(layoutOf(*nextFile), layout);
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk")[0].toInt(), 0);
    EXPECT_EQ(lines(dumpRows(*nextFile, "PRAGMA integrity_check")), "ok");
}

// Refuses a bill-wise row written while AgA1 stands without its indexes.
const char* kRefuseUnindexed =
    "CREATE TRIGGER refuse_unindexed BEFORE INSERT ON AgA1 WHEN NOT EXISTS (SELECT 1 FROM sqlite_master "
    "WHERE type = 'index' AND tbl_name = 'AgA1') BEGIN SELECT RAISE(ABORT, 'unindexed'); END";

TEST_F(BillCarryTest, AGenerationCarriesTheBillsAnUpdateWouldAndLeavesTheTemplatesLayout)
{
    // A second open item of S4's identity, 300 outstanding, after it: the
    // copy of 800 falls to 300, looked up by identity part way through.
    item(year(), 9, 1, 2, "s ", 4, "1", 300);
    maintenance::MaintenanceRun run;
    yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, bills(), run);
    nextFile = folder->open("T12.sdb");
    const QStringList generated = items();
    EXPECT_EQ(lines(generated), lines({
                                    "1|1|2|s |1|1|600|2024-05-01|x",
                                    "2|1|-1||0|1|300|2024-05-01|x",
                                    "3|1|2|s |4|1|300|2024-05-01|x",
                                }));
    const QStringList layout = layoutOf(*folder->open("VXDATF.MDB"));
    EXPECT_EQ(layoutOf(*nextFile), layout);
    EXPECT_EQ(lines(dumpRows(*nextFile, "PRAGMA integrity_check")), "ok");
    // The rows are found through the rebuilt indexes.
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT DocNo, DocAmt FROM AgA1 INDEXED BY idx_AgA1_ActId_DocNo "
                                        "WHERE ActId = 102 AND DocNo >= 1 ORDER BY DocNo")),
              lines({"1|600", "4|300"}));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT AgA1Id FROM AgA1 INDEXED BY idx_AgA1_DocId_DocPref_DocNo "
                                        "WHERE DocId = -1 AND DocPref = '' AND DocNo = 0")),
              "2");
    // An update into the emptied year in use writes the same rows, its
    // indexes kept throughout.
    nextFile->execute("DELETE FROM AgA1");
    nextFile->execute(kRefuseUnindexed);
    ASSERT_NO_FATAL_FAILURE(carryAgain(bills()));
    nextFile->execute("DROP TRIGGER refuse_unindexed");
    EXPECT_EQ(items(), generated);
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(layoutOf(*nextFile), layout);
}

TEST_F(BillCarryTest, AFailurePartWayThroughANewFilesBillCarryLeavesItsIndexesAndNoRows)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    nextFile->execute(kRefuseUnindexed);
    const QStringList layout = layoutOf(*nextFile);
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    {
        db::Connection cn(next->path);
        maintenance::MaintenanceRun run;
        EXPECT_THROW(run.step("carries", QString(), cn,
                              [&](maintenance::MaintenanceStep& s) {
                                  yearend::carryBills(s, yearend::CarryTarget::NewFile);
                              }),
                     db::Error);
    }
    EXPECT_EQ(layoutOf(*nextFile), layout);
    EXPECT_TRUE(items().isEmpty());
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(lines(dumpRows(*nextFile, "PRAGMA integrity_check")), "ok");
}

// The windows, driven by the clerk's keys from the Main menu.
class CarryWindowTest : public AllCarriesTest {
protected:
    template <class W>
    W* openFromMenu(const char* item, const char* name)
    {
        mainWindow->menuItem(item)->trigger();
        auto* w = mainWindow->findChild<W*>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    void press(QWidget* w, const char* name)
    {
        auto* control = w->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Space);
    }
};

TEST_F(CarryWindowTest, GenerateAndUpdateCarryStockAndBillsAtTheChosenRate)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    ctx().gInDocIds = "1,92";
    ctx().gOutDocIds = "2";
    auto* gen = openFromMenu<utilities::frmGenYear>("mnuGenYr1", "frmGenYear");
    ASSERT_NE(gen, nullptr);
    for (const char* box : {"chActBal", "chPrdStk", "chAgA"})
        ASSERT_NO_FATAL_FAILURE(press(gen, box));
    ASSERT_NO_FATAL_FAILURE(press(gen, "OptVal_4"));
    test::scripted().expect("Completed Process.", ui::vbOK);
    ASSERT_NO_FATAL_FAILURE(press(gen, "cmdGenerate"));
    nextFile = folder->open("T12.sdb");
    EXPECT_EQ(nextFile->query("SELECT Rate FROM OpStk WHERE PrdId = 1 AND GdnId = 1")[0].toDouble(), 18.72);
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk")[0].toInt(), 253);
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT DocId, DocAmt FROM AgA1")), "-1|300");
    gen->close();

    // After generation: 1 is sold out in A and the opening item is received in full.
    move(2, "2025-03-31", 1, 1, 110);
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, ActId, ActEffect, AdjAmt) "
                   "VALUES (1, 1, 1, 1, 1, 19, 'R', 1, 102, '2', 300)");
    auto* up = openFromMenu<utilities::frmUpBalStk>("mnuUpNxtBal1", "frmUpBalStk");
    ASSERT_NE(up, nullptr);
    for (const char* box : {"chPrdStk", "chAgA"})
        ASSERT_NO_FATAL_FAILURE(press(up, box));
    ASSERT_NO_FATAL_FAILURE(press(up, "cmdUpdate"));
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk WHERE PrdId = 1 AND GdnId = 1")[0].toInt(), 0);
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk")[0].toInt(), 252);
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM AgA1")[0].toInt(), 0);
    EXPECT_FALSE(up->findChild<QLabel*>("lblMessage")->isVisible());
    EXPECT_TRUE(up->isEnabled());
}

// Run by the kill test in a process of its own: carries everything again
// into the folder's next year and kills itself at the named point.
TEST(CarryAgainChild, DISABLED_CarriesUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    killAtMaintenanceStep(killAt);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(folder, main));
    ctx().gInDocIds = "1,92";
    ctx().gOutDocIds = "2";
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    yearend::Carries k;
    k.balances = k.stock = k.bills = true;
    maintenance::MaintenanceRun run;
    yearend::carryAgain(*next, k, yearend::costCentres(), run);
    ADD_FAILURE() << "the run never reached " << killAt;
}

// A full disk: the carries of 2000 more products must grow the file they
// write, which the limit refuses.
class FullDiskCarryTest : public AllCarriesTest {
protected:
    void moreProducts()
    {
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdType, PrdNoCtrl, PrdUnit1Id) "
                      "WITH RECURSIVE n(p) AS (SELECT 1000 UNION ALL SELECT p + 1 FROM n WHERE p < 2999) "
                      "SELECT p, 1, 'Q' || p, '1', '0', 5 FROM n");
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, BasQty, Rate, "
                       "BasRate) WITH RECURSIVE n(p) AS (SELECT 1000 UNION ALL SELECT p + 1 FROM n WHERE p < 2999) "
                       "SELECT p + 10000, 1, 1, 1 + p % 3, 1, 99, p, 5, 5, 5, 1, 1 FROM n");
    }
    QStringList folderFiles() const
    {
        return QDir(folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    int yearRows() { return ctx().gCnSys->query("SELECT count(*) FROM OldMst")[0].toInt(); }
    static std::string integrity(db::Connection& cn) { return lines(dumpRows(cn, "PRAGMA integrity_check")); }
};

TEST_F(FullDiskCarryTest, AGenerationOnAFullDiskFailsWholeAndTheNextOneCarriesEverything)
{
    moreProducts();
    const qint64 templ = QFileInfo(folder->file("VXDATF.MDB")).size();
    const QStringList files = folderFiles();
    struct Case {
        const char* what;
        qint64 limit;
        bool copied;  // the template's copy went through, the carries did not
    };
    const Case cases[] = {
        {"the template's copy", templ / 2, false},
        {"the carries", templ + 64 * 1024, true},
    };
    for (const Case& k : cases) {
        QStringList seen;
        maintenance::setMaintenanceStepHook([&](const char* step) { seen << QString::fromUtf8(step); });
        {
            test::FullDisk disk{rlim_t(k.limit)};
            ASSERT_TRUE(disk.active());
            maintenance::MaintenanceRun run;
            EXPECT_THROW(yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, all(), run),
                         db::Error)
                << k.what;
        }
        maintenance::setMaintenanceStepHook({});
        EXPECT_EQ(seen.contains("copied"), k.copied) << k.what;
        EXPECT_FALSE(seen.contains("synced")) << k.what;
        EXPECT_EQ(yearRows(), 1) << k.what;
        EXPECT_FALSE(ctx().gCnSys->inTransaction()) << k.what;
        // No "T12.sdb", no copy or journal left beside it.
        EXPECT_EQ(folderFiles().join(' ').toStdString(), files.join(' ').toStdString()) << k.what;
    }
    EXPECT_EQ(integrity(*ctx().gCnMst), "ok");
    EXPECT_EQ(integrity(*ctx().gCnSys), "ok");

    maintenance::MaintenanceRun run;
    yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, all(), run);
    EXPECT_EQ(yearRows(), 2);
    nextFile = folder->open("T12.sdb");
    EXPECT_EQ(integrity(*nextFile), "ok");
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk")[0].toInt(), 2000 + 250 + 3);
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT DocId, DocAmt FROM AgA1")), "-1|300");
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT ActId, OpAmt FROM OpBal ORDER BY ActId")), lines({"13|-300", "102|300"}));
}

TEST_F(FullDiskCarryTest, AnUpdateOnAFullDiskLeavesTheNextYearAsItWasAndTheNextRunCarries)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(all()));
    moreProducts();
    BillCarryTest_item(2, 50);
    const QStringList before = dump();
    ASSERT_EQ(nextFile->query("SELECT count(*) FROM OpStk")[0].toInt(), 250 + 3);
    const QStringList files = folderFiles();
    {
        test::FullDisk disk(rlim_t(QFileInfo(folder->file("T12.sdb")).size() + 16 * 1024));
        ASSERT_TRUE(disk.active());
        const auto next = yearend::nextYear();
        ASSERT_TRUE(next);
        maintenance::MaintenanceRun run;
        EXPECT_THROW(yearend::carryAgain(*next, all(), yearend::costCentres(), run), db::Error);
    }
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(folderFiles().join(' ').toStdString(), files.join(' ').toStdString());  // no journal left behind
    EXPECT_EQ(integrity(*nextFile), "ok");

    ASSERT_NO_FATAL_FAILURE(carryAgain(all()));
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk")[0].toInt(), 2000 + 250 + 3);
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM AgA1")[0].toInt(), 2);
    EXPECT_EQ(integrity(*nextFile), "ok");
}

// Where the child is killed and which steps had committed by then.
struct CarryKillPoint {
    const char* at;
    const char* balances;  // the next year's balances then: account|amount, by account
    bool stockDone;
};

void PrintTo(const CarryKillPoint& p, std::ostream* os) { *os << p.at; }

class CarryKillTest : public AllCarriesTest, public ::testing::WithParamInterface<CarryKillPoint> {};

// Meanwhile the debtor's opening balance went from 300.00 to 400.00, the
// last product was bought (352 in stock) and a second bill came.
TEST_P(CarryKillTest, AKilledRunKeepsTheStepsItCommittedAndTheNextRunCarriesTheRest)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(carryAgain(all()));
    year().execute("UPDATE OpBal SET OpAmt = 400 WHERE OpBalId = 1");
    move(92, "2024-09-01", 349, 2, 3);
    BillCarryTest_item(2, 50);
    const auto table = [&](const char* t) { return dumpRows(*nextFile, QString("SELECT * FROM %1 ORDER BY 1").arg(t)); };
    const auto balances = [&] { return dumpRows(*nextFile, "SELECT ActId, OpAmt FROM OpBal ORDER BY ActId").join(' '); };
    const QStringList stockBefore = table("OpStk"), itemsBefore = table("AgA1"), adjBefore = table("AgA2");
    nextFile.reset();
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("CarryAgainChild", folder->path(), GetParam().at));

    InitGlobals(folder->path());
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_TRUE(app::openCompany(1, 1));
    ctx().gInDocIds = "1,92";
    ctx().gOutDocIds = "2";
    nextFile = folder->open("T12.sdb");
    EXPECT_EQ(balances(), GetParam().balances);
    if (GetParam().stockDone)
        EXPECT_EQ(nextFile->query("SELECT Qty FROM OpStk WHERE PrdId = 349")[0].toDouble(), 352);
    else
        EXPECT_EQ(table("OpStk"), stockBefore);
    EXPECT_EQ(table("AgA1"), itemsBefore);
    EXPECT_EQ(table("AgA2"), adjBefore);

    ASSERT_NO_FATAL_FAILURE(carryAgain(all()));
    EXPECT_EQ(balances(), "13|-400 102|400");
    EXPECT_EQ(nextFile->query("SELECT Qty FROM OpStk WHERE PrdId = 349")[0].toDouble(), 352);
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM AgA1")[0].toInt(), 2);
}

// Stock chunks 1 to 3 (250 products); the bills' chunk 1 the released
// copies, 2 the open items. Between the balances' rows and their balancing
// the debtor is carried and account 13 not yet.
INSTANTIATE_TEST_SUITE_P(Points, CarryKillTest,
                         ::testing::Values(CarryKillPoint{"balances chunk 1", "13|-300 102|300", false},
                                           CarryKillPoint{"balancing done", "13|-300 102|400", false},
                                           CarryKillPoint{"stock chunk 2", "13|-400 102|400", false},
                                           CarryKillPoint{"bills chunk 2", "13|-400 102|400", true},
                                           CarryKillPoint{"bills done", "13|-400 102|400", true}),
                         [](const auto& info) {
                             std::string s = info.param.at;
                             for (char& ch : s)
                                 if (ch == ' ')
                                     ch = '_';
                             return s;
                         });

} // namespace
} // namespace vv
