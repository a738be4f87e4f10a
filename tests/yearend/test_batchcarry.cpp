// The batch-wise carry into the next year and the completion of the open
// year's batch records before it.

#include "support/killed_child.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "common/context.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/batches/rebuild.h"
#include "services/maintenance/run.h"
#include "services/yearend/batchcarry.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmGenYear.h"
#include "utilities/frmStkNxtYr.h"
#include "utilities/frmUpBalStk.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <csignal>

namespace vv {
namespace {

using test::lines;
using test::dumpRows;

// Company 1, year 1 (1 April 2024 to 31 March 2025) open, godowns A and B of
// the location and C of another. Product 1 is batch-controlled with batches
// B12 (A: 100 opening - 40 sold = 60; B: 30 bought) and C7 (A: 5 opening -
// 8 sold = -3); product 4 with " b12 " (7 in A, opening only); product 2 is
// a batch-controlled service and product 3 has no batch control.
class BatchCarryTest : public test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ctx().gUserId = 7;
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'A'), (2, 1, 1, 'B'), "
                      "(3, 1, 2, 'C')");
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdType, PrdNoCtrl, PrdUnit1Id) VALUES "
                      "(1, 1, 'Amoxy', '1', '1', 5), (2, 1, 'Dressing', '4', '1', 5), (3, 1, 'Cotton', '1', '0', 5), "
                      "(4, 1, 'Zinc', '1', '1', 5)");
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES "
                       "(1, 1, 1, 'B12', '2026-06-15'), (2, 1, 1, 'C7', '2026-01-31'), (3, 1, 2, 'S1', '2026-01-31'), "
                       "(4, 1, 4, ' b12 ', '2027-03-31')");
        opening(1, 1, 1, 100, 8, 9, 10, 12);
        opening(2, 2, 1, 5, 4, 4, 5, 6);
        opening(3, 3, 1, 50, 1, 1, 1, 1);
        opening(4, 4, 1, 7, 3, 2, 2.5, 3.5);
        opening(5, 1, 3, 70, 1, 1, 1, 1);  // another location's godown
        line(1, 92, "2024-06-01", "1", 1, 1, 2, 30, 20, 9.5, 11, 13, "5VAT", 5);
        line(2, 93, "2024-07-01", "1", 1, 1, 1, 40, 15, 0, 0, 12, "", 0);
        line(3, 93, "2024-07-02", "1", 2, 1, 1, 8, 15, 0, 0, 6, "", 0);
        // A sale after the last day and one that moves no stock change nothing.
        line(4, 93, "2025-04-02", "1", 1, 1, 1, 10, 15, 0, 0, 12, "", 0);
        line(5, 93, "2024-08-01", "2", 1, 1, 1, 10, 15, 0, 0, 12, "", 0);
    }
    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }
    // A batch-wise opening row with its movement.
    void opening(int id, int batch, int godown, double qty, double rate, double rate1, double rate2, double mrp)
    {
        const int product = int(year().query("SELECT PrdId FROM PrdEnt WHERE PrdEntId = ?", {batch})[0].toInt());
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, BasQty, Rate, "
                       "BasRate, RefId, Rate1, Rate2, Rate3) VALUES (?, 1, 1, ?, ?, 99, ?, ?, 5, ?, ?, ?, 1, ?, ?, ?)",
                       {id, godown, godown == 3 ? 2 : 1, product, qty, qty, rate, rate, rate1, rate2, mrp});
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                       "DocDate, PrdQty, UnitId, PrdRate, BasQty, BasRate, Rate1, Rate2, MRPRate) VALUES "
                       "(?, ?, 1, 1, ?, ?, 99, ?, 0, '2024-04-01', ?, 5, ?, ?, ?, ?, ?, ?)",
                       {100 + id, batch, godown, godown == 3 ? 2 : 1, id, qty, rate, qty, rate, rate1, rate2, mrp});
    }
    // A one-line document with its batch movement.
    void line(int id, int kind, const char* date, const char* upStk, int batch, int product, int godown, double qty,
              double rate, double rate1, double rate2, double mrp, const char* ext5, double exRate)
    {
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk, GdnId) "
                       "VALUES (?, 1, 1, 1, ?, ?, ?, ?)",
                       {id, kind, date, upStk, godown});
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate, RgEntNo, "
                       "RgPgNo, PrdExt5, ExRate, MRPRate) SELECT ?, ?, ?, ?, 5, ?, ?, ?, ?, RgEntNo, RgPgNo, ?, ?, ? "
                       "FROM PrdEnt WHERE PrdEntId = ?",
                       {id, id, product, godown, qty, rate, qty, rate, ext5, exRate, mrp, batch});
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                       "DocDate, PrdQty, UnitId, PrdRate, BasQty, BasRate, Rate1, Rate2, MRPRate) VALUES "
                       "(?, ?, 1, 1, ?, 1, ?, ?, ?, ?, ?, 5, ?, ?, ?, ?, ?, ?)",
                       {200 + id, batch, godown, kind, id, id, date, qty, rate, qty, rate, rate1, rate2, mrp});
    }
    void generateEmpty()
    {
        maintenance::MaintenanceRun run;
        yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, {}, run);
        nextFile = folder->open("T12.sdb");
    }
    void transfer(yearend::RateBy rate = yearend::RateBy::LastPurchase)
    {
        const auto next = yearend::nextYear();
        ASSERT_TRUE(next);
        maintenance::MaintenanceRun run;
        const yearend::BatchTransfer done = yearend::transferBatches(*next, rate, run);
        EXPECT_TRUE(done.failures.isEmpty()) << done.failures.join('\n').toStdString();
    }
    QStringList stock()
    {
        return dumpRows(*nextFile, "SELECT OpStkId, NewId, OldId, DocId, SrNo, PrdId, LocId, GdnId, Qty, BasQty, "
                                   "UnitId, Rate, BasRate, RefId, PrdExt1, PrdExt2, UserId, CostId, Rate1, Rate2, Rate3, "
                                   "Rate4, Rate5, TaxType, TaxRate, TaxVal, Rmk, PrdExt3 FROM OpStk ORDER BY OpStkId");
    }
    QStringList moves()
    {
        return dumpRows(*nextFile, "SELECT PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                                   "SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, "
                                   "Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext FROM PrdEntDet "
                                   "ORDER BY PrdEntDetId");
    }
    QStringList batches()
    {
        return dumpRows(*nextFile, "SELECT PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5 "
                                   "FROM PrdEnt ORDER BY PrdEntId");
    }
    QStringList dump()
    {
        QStringList out = batches();
        out << stock() << moves();
        return out;
    }
    std::unique_ptr<db::Connection> nextFile;
};

TEST_F(BatchCarryTest, EachBatchAndGodownWithStockGetsItsOpeningRowAndMovement)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    // A run before: " b12 " of product 4 is the same batch as this "B12".
    nextFile->execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (1, 1, 4, 'B12', '2027-03-31')");
    ASSERT_NO_FATAL_FAILURE(transfer());
    // B12 in A at the opening-stock rate (no purchase there), in B at the
    // purchase's 20.00; the batch rates of each godown's latest receipt; the
    // tax of product 1's purchase, "0" for product 4 that has none.
    EXPECT_EQ(lines(stock()),
              lines({"1|1|2|99|1|1|1|1|60|60|5|8|8|1|B12|15/Jun/2026|7|1|9|10|12|0|0|5|5|0||",
                     "2|1|2|99|2|1|1|2|30|30|5|20|20|1|B12|15/Jun/2026|7|1|9.5|11|13|0|0|5|5|0||",
                     "3|1|2|99|3|1|1|1|-3|-3|5|8|8|1|C7|31/Jan/2026|7|1|4|5|6|0|0|5|5|0||",
                     "4|1|2|99|4|4|1|1|7|7|5|3|3|1| b12 |31/Mar/2027|7|1|2|2.5|3.5|0|0|0|0|0||"}));
    EXPECT_EQ(lines(moves()),
              lines({"1|2|1|2|1|1|99|1|0|0|0|2025-04-01||0|60|5|8|60|8|0|0|0|9|10|12|1|7|",
                     "2|2|1|2|2|1|99|2|0|0|0|2025-04-01||0|30|5|20|30|20|0|0|0|9.5|11|13|1|7|",
                     "3|3|1|2|1|1|99|3|0|0|0|2025-04-01||0|-3|5|8|-3|8|0|0|0|4|5|6|1|7|",
                     "4|1|1|2|1|1|99|4|0|0|0|2025-04-01||0|7|5|3|7|3|0|0|0|2|2.5|3.5|1|7|"}));
    EXPECT_EQ(lines(batches()), lines({"1|1|4| b12 |31/Mar/2027|||", "2|1|1|B12|15/Jun/2026|||",
                                       "3|1|1|C7|31/Jan/2026|||"}));
    // The next year's batch list gives the carried balances on its first day.
    const auto listed = services::batches::productBatchBalances(*nextFile, mst(), {1, 2, 0, 1, 0}, 1, QDate(2025, 4, 1));
    QStringList shown;
    for (const auto& b : listed)
        shown << QString("%1 %2 %3").arg(b.batchNo, b.expiry.toString(Qt::ISODate)).arg(b.parts.balance());
    EXPECT_EQ(lines(shown), lines({"B12 2026-06-15 90", "C7 2026-01-31 -3"}));
}

TEST_F(BatchCarryTest, ARunAgainKeepsTheIdsAndAnEmptiedGodownLosesItsTwoRows)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(transfer());
    const QStringList first = dump();
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dump()), lines(first));

    // B12 is sold out in B: its B rows go, the batch and its A rows stay.
    line(6, 93, "2025-03-31", "1", 1, 1, 2, 30, 15, 0, 0, 13, "", 0);
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT OpStkId, GdnId, Qty FROM OpStk ORDER BY OpStkId")),
              lines({"1|1|60", "3|1|-3", "4|1|7"}));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT PrdEntDetId, PrdEntId, GdnId, SpId FROM PrdEntDet ORDER BY 1")),
              lines({"1|1|1|1", "3|2|1|3", "4|3|1|4"}));
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM PrdEnt")[0].toInt(), 3);
    // Bought again: a new pair of rows with the next ids and serial number.
    line(7, 92, "2025-03-31", "1", 1, 1, 2, 4, 21, 9.5, 11, 13, "5VAT", 5);
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT OpStkId, SrNo, GdnId, Qty, Rate FROM OpStk WHERE GdnId = 2")),
              "5|5|2|4|21");
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT PrdEntDetId, PrdEntId, SpId FROM PrdEntDet WHERE GdnId = 2")), "5|1|5");
}

struct RateCase {
    yearend::RateBy rate;
    const char* aRate;  // B12 in A
    const char* bRate;  // B12 in B
};

class BatchRateTest : public BatchCarryTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(BatchRateTest, TheRateByOptionIsThatOfTheProductInTheGodown)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(transfer(GetParam().rate));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT GdnId, Rate, BasRate FROM OpStk WHERE PrdId = 1 AND PrdExt1 = 'B12' "
                                        "ORDER BY GdnId")),
              lines({QString("1|%1|%1").arg(GetParam().aRate), QString("2|%1|%1").arg(GetParam().bRate)}));
}

// The last sale in A is 15.00 and there is none in B, with no fall-back.
INSTANTIATE_TEST_SUITE_P(Options, BatchRateTest,
                         ::testing::Values(RateCase{yearend::RateBy::LastPurchase, "8", "20"},
                                           RateCase{yearend::RateBy::LastSales, "15", "0"}));

TEST_F(BatchCarryTest, TheCompletionAddsOneBatchForTwoLinesAndNothingTheSecondTime)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    // A "Don't Update Stock" purchase whose two lines name one new batch,
    // saved without their movements.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk, GdnId) "
                   "VALUES (9, 1, 1, 1, 92, '2024-09-01', '2', 1)");
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate, RgEntNo, "
                   "RgPgNo) VALUES (91, 9, 1, 1, 5, 2, 7, 2, 7, ' n1 ', '30/Sep/2026'), "
                   "(92, 9, 1, 1, 5, 3, 7, 3, 7, 'N1', '2026-09-30')");
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dumpRows(year(), "SELECT PrdEntId, RgEntNo, RgPgNo FROM PrdEnt WHERE PrdEntId > 4")),
              "5| n1 |30/Sep/2026");
    EXPECT_EQ(lines(dumpRows(year(), "SELECT SpDetId, PrdEntId, PrdQty FROM PrdEntDet WHERE SpId = 9 ORDER BY 1")),
              lines({"91|5|2", "92|5|3"}));
    // Not counted in the balance (UpStk "2"): nothing carried for it.
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk WHERE PrdExt1 = ' n1 '")[0].toInt(), 0);
    const int rows = int(year().query("SELECT count(*) FROM PrdEntDet")[0].toInt());
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(year().query("SELECT count(*) FROM PrdEntDet")[0].toInt(), rows);
    EXPECT_EQ(year().query("SELECT count(*) FROM PrdEnt")[0].toInt(), 5);
}

// The completion reads the listed documents of the year file whatever their
// company, and leaves the opening rows alone.
TEST_F(BatchCarryTest, TheCompletionReadsEveryCompanysDocumentsAndNoOpeningRow)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk, GdnId) "
                   "VALUES (10, 2, 1, 1, 92, '2024-09-01', '2', 1)");
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate, RgEntNo, "
                   "RgPgNo) VALUES (101, 10, 1, 1, 5, 2, 7, 2, 7, 'X9', '2026-09-30')");
    year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, BasQty, Rate, "
                   "BasRate, PrdExt1, PrdExt2) VALUES (20, 1, 1, 1, 1, 99, 3, 4, 5, 4, 1, 1, 'O1', '2026-01-31')");
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(year().query("SELECT count(*) FROM PrdEntDet WHERE SpId = 10 AND SpDetId = 101")[0].toInt(), 1);
    EXPECT_EQ(year().query("SELECT count(*) FROM PrdEntDet WHERE DocId = 99 AND SpId = 20")[0].toInt(), 0);
}

TEST_F(BatchCarryTest, WithoutANextYearNothingIsTouched)
{
    const int rows = int(year().query("SELECT count(*) FROM PrdEntDet")[0].toInt());
    test::scripted().expect("You had not yet generated next year.\nGo to menu 'Main\\Generate Year' and generate next "
                            "year & proceed",
                            ui::vbOK);
    EXPECT_FALSE(yearend::nextYear());
    EXPECT_EQ(year().query("SELECT count(*) FROM PrdEntDet")[0].toInt(), rows);
}

TEST_F(BatchCarryTest, AFailureOrAnotherWorkstationLeavesTheNextYearAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(transfer());
    line(6, 93, "2025-03-31", "1", 1, 1, 2, 30, 15, 0, 0, 13, "", 0);
    line(7, 92, "2025-03-31", "1", 4, 4, 1, 5, 3, 2, 2.5, 3.5, "", 0);
    const QStringList before = dump();
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    // A trigger refuses the last write of the run.
    nextFile->execute("CREATE TRIGGER refuse BEFORE UPDATE ON PrdEntDet WHEN NEW.BasQty = 12 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        maintenance::MaintenanceRun run;
        EXPECT_THROW(yearend::transferBatches(*next, yearend::RateBy::LastPurchase, run), db::Error);
    }
    EXPECT_EQ(lines(dump()), lines(before));
    nextFile->execute("DROP TRIGGER refuse");
    // Another workstation holds a save open on the next year past the busy timeout.
    {
        auto other = folder->open("T12.sdb");
        db::Transaction tx(*other);
        other->execute("UPDATE OpStk SET Rmk = 'typed' WHERE OpStkId = 1");
        maintenance::MaintenanceRun run;
        EXPECT_THROW(yearend::transferBatches(*next, yearend::RateBy::LastPurchase, run), db::Error);
        EXPECT_EQ(lines(dump()), lines(before));
        tx.commit();
    }
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT GdnId, Qty, Rmk FROM OpStk WHERE PrdId = 4")), "1|12|");
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk WHERE GdnId = 2")[0].toInt(), 0);
}

// Run by the kill test in a process of its own: transfers into the folder's
// next year and kills itself at the named point.
TEST(BatchTransferChild, DISABLED_TransfersUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    killAtMaintenanceStep(killAt);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(folder, main));
    ctx().gUserId = 7;
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    maintenance::MaintenanceRun run;
    yearend::transferBatches(*next, yearend::RateBy::LastPurchase, run);
    ADD_FAILURE() << "the run never reached " << killAt;
}

class BatchKillTest : public BatchCarryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BatchKillTest, AKilledRunLeavesTheNextYearAsItWasAndTheNextRunCarries)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(transfer());
    line(6, 93, "2025-03-31", "1", 1, 1, 2, 30, 15, 0, 0, 13, "", 0);
    const QStringList before = dump();
    nextFile.reset();
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("BatchTransferChild", folder->path(), GetParam()));

    InitGlobals(folder->path());
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_TRUE(app::openCompany(1, 1));
    ctx().gUserId = 7;
    nextFile = folder->open("T12.sdb");
    EXPECT_EQ(lines(dump()), lines(before));
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(nextFile->query("SELECT count(*) FROM OpStk WHERE GdnId = 2")[0].toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Points, BatchKillTest, ::testing::Values("completed", "batch carry chunk 1", "batch carry done"),
                         [](const auto& info) {
                             std::string s = info.param;
                             for (char& ch : s)
                                 if (ch == ' ')
                                     ch = '_';
                             return s;
                         });

// The batch rates come from the latest receipt of the batch in the godown:
// the latest day, then the higher Rate1, then the higher Rate2, then the
// first stored; the tax from the product's latest purchase line by day,
// then document, then line, every line of that day weighed even when a
// later full date of the same day comes first.
TEST_F(BatchCarryTest, TheLatestReceiptAndPurchaseAreTakenByDayThenRatesThenOrder)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    // B12 in A, one each: an earlier day with the highest rates, then four
    // on 1 Sep 2024 (19/50 loses on Rate1; 20/2 twice beats 20/1, the first
    // stored of the two wins).
    line(14, 92, "2024-08-01", "1", 1, 1, 1, 1, 10, 99, 99, 99, "1A", 1);
    line(10, 92, "2024-09-01", "1", 1, 1, 1, 1, 10, 20, 1, 30, "4B", 4);
    line(11, 92, "2024-09-01", "1", 1, 1, 1, 1, 10, 19, 50, 31, "6C", 6);
    line(12, 92, "2024-09-01 10:00:00", "1", 1, 1, 1, 1, 10, 20, 2, 32, "3D", 3);
    line(13, 92, "2024-09-01", "1", 1, 1, 1, 1, 10, 20, 2, 33, "7E", 7);
    // " b12 " of product 4, bought at the same full date as 12: both products
    // have a line before the rest of that day is read.
    line(15, 92, "2024-09-01 10:00:00", "1", 4, 4, 1, 1, 3, 3.5, 4, 5, "2F", 2);
    line(16, 92, "2024-04-15", "1", 4, 4, 1, 1, 3, 1, 1, 1, "9G", 9);
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT PrdId, GdnId, PrdExt1, Qty, Rate1, Rate2, Rate3, TaxType, TaxRate "
                                        "FROM OpStk ORDER BY PrdId, GdnId, PrdExt1")),
              lines({"1|1|B12|65|20|2|32|7|7", "1|1|C7|-3|4|5|6|7|7", "1|2|B12|30|9.5|11|13|7|7",
                     "4|1| b12 |9|3.5|4|5|2|2"}));
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT GdnId, PrdQty, Rate1, Rate2, MRPRate FROM PrdEntDet d JOIN PrdEnt e "
                                        "ON e.PrdEntId = d.PrdEntId WHERE e.RgEntNo = 'B12' ORDER BY GdnId")),
              lines({"1|65|20|2|32", "2|30|9.5|11|13"}));
}

// The opening row's tax is that of the product's latest purchase line of the
// year, its date playing no part: a purchase dated after the last day, which
// moves none of the closing stock, still gives it.
TEST_F(BatchCarryTest, TheTaxComesFromTheLatestPurchaseWhateverItsDate)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    line(20, 92, "2025-04-10", "1", 4, 4, 1, 5, 3, 1, 1, 1, "2CST", 2);
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT PrdId, PrdExt1, Qty, TaxType, TaxRate FROM OpStk ORDER BY OpStkId")),
              lines({"1|B12|60|5|5", "1|B12|30|5|5", "1|C7|-3|5|5", "4| b12 |7|2|2"}));
}

// The bar counts the batch-controlled products that are no service (1 and
// 4), one step per product, however many batches each has.
TEST_F(BatchCarryTest, TheBarCountsTheProducts)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    const auto next = yearend::nextYear();
    ASSERT_TRUE(next);
    std::vector<std::pair<int, int>> shown;
    maintenance::RunView view;
    view.bar = [&](int value, int maximum) { shown.emplace_back(value, maximum); };
    maintenance::MaintenanceRun run(view);
    yearend::transferBatches(*next, yearend::RateBy::LastPurchase, run);
    ASSERT_FALSE(shown.empty());
    // First the completion: at 0, then one per document of the five.
    std::vector<int> completion, values;
    for (const auto& [value, maximum] : shown) {
        if (maximum == 2) {
            if (values.empty() || values.back() != value)
                values.push_back(value);
            continue;
        }
        EXPECT_TRUE(values.empty()) << "the completion after the carry";
        EXPECT_TRUE(maximum == 5 || (maximum == 0 && value == 0)) << maximum;
        if (maximum == 5 && (completion.empty() || completion.back() != value))
            completion.push_back(value);
    }
    EXPECT_EQ(shown.front(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(completion, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2}));
}

// A line whose movement is there but whose batch is not gets its batch; the
// movement stays as it is.
TEST_F(BatchCarryTest, TheCompletionGivesAMovedLineItsMissingBatch)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk, GdnId) "
                   "VALUES (9, 1, 1, 1, 92, '2024-09-01', '1', 1)");
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate, RgEntNo, "
                   "RgPgNo) VALUES (91, 9, 1, 1, 5, 2, 7, 2, 7, 'Q5', '2026-09-30')");
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                   "DocDate, PrdQty) VALUES (300, 77, 1, 1, 1, 1, 92, 9, 91, '2024-09-01', 2)");
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(lines(dumpRows(year(), "SELECT PrdEntId, PrdId, RgEntNo, RgPgNo FROM PrdEnt "
                                     "WHERE PrdEntId > 4")),
              "5|1|Q5|30/Sep/2026");
    EXPECT_EQ(lines(dumpRows(year(), "SELECT PrdEntDetId, PrdEntId FROM PrdEntDet WHERE SpId = 9")), "300|77");
}

// A document with two stock links is told in the query routine's own box;
// a line that cannot be written as "Updating Entries " + number + " " +
// description, naming nothing more.
TEST_F(BatchCarryTest, TheWindowTellsALinkThatCannotBeReadAndALineThatCannotBeWritten)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk, GdnId, DocPref, DocNo) "
                   "VALUES (9, 1, 1, 1, 92, '2024-09-01', '2', 1, 'P', 9), (10, 1, 1, 1, 92, '2024-09-02', '2', 1, 'P', 10)");
    year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate, RgEntNo, "
                   "RgPgNo) VALUES (91, 9, 1, 1, 5, 2, 7, 2, 7, 'B12', '2026-06-15'), "
                   "(95, 10, 1, 1, 5, 2, 7, 2, 7, 'B12', '2026-06-15')");
    year().execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, EngnId, MdlFrTrnId, EngnFrTrnId) VALUES "
                   "(501, 20, 2, 9, 0), (502, 20, 2, 9, 0)");
    year().execute("CREATE TRIGGER refused BEFORE INSERT ON PrdEntDet WHEN NEW.SpDetId = 95 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    mainWindow->menuItem("mnuUpBalNxtBatch1")->trigger();
    auto* w = mainWindow->findChild<utilities::frmStkNxtYr*>("frmStkNxtYr");
    ASSERT_NE(w, nullptr);
    test::scripted()
        .expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)")
        .expect("Updating Entries ", ui::vbOK, "Information Message");
    auto* update = w->findChild<QPushButton*>("cmdUpdate");
    update->setFocus();
    QTest::keyClick(update, Qt::Key_Space);
    test::scripted().verify();
    year().execute("DROP TRIGGER refused");
    ASSERT_EQ(test::scripted().shown().size(), 2u);
    EXPECT_TRUE(test::scripted().shown()[0].text.contains("more than one stock link"));
    const QString line = test::scripted().shown()[1].text;
    EXPECT_TRUE(line.startsWith("Updating Entries ") && line.endsWith(" disk full")) << line.toStdString();
}

// The "Get Rate by" options stand at their places inside the frame, in each
// window that has them.
TEST_F(BatchCarryTest, TheRateOptionsStandAtTheirPlacesInEveryWindow)
{
    const auto px = [](int twips) { return (twips + 14) / 15; };
    const QPoint places[] = {{px(360), px(240)}, {px(360), px(570)}, {px(360), px(900)}, {px(360), px(1230)},
                             {px(360), px(1560)}};
    std::unique_ptr<QWidget> windows[] = {std::make_unique<utilities::frmStkNxtYr>(),
                                          std::make_unique<utilities::frmUpBalStk>(),
                                          std::make_unique<utilities::frmGenYear>()};
    for (const auto& w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto* frame = w->findChild<QWidget*>("FrVal");
        ASSERT_TRUE(frame);
        for (int i = 0; i < 5; ++i) {
            auto* option = w->findChild<QRadioButton*>(QString("OptVal_%1").arg(i));
            ASSERT_TRUE(option);
            EXPECT_EQ(option->parentWidget(), frame);
            EXPECT_EQ(option->pos(), places[i]) << i;
            EXPECT_EQ(option->height(), px(300)) << i;
        }
    }
}

// The window, driven by the clerk's keys from the Main menu.
TEST_F(BatchCarryTest, TheWindowCarriesFromTheMenuAtTheChosenRate)
{
    ASSERT_NO_FATAL_FAILURE(generateEmpty());
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    ctx().gUserId = 7;
    mainWindow->menuItem("mnuUpBalNxtBatch1")->trigger();
    auto* w = mainWindow->findChild<utilities::frmStkNxtYr*>("frmStkNxtYr");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Transfer Stock Next Year");
    auto* purchase = w->findChild<QRadioButton*>("OptVal_0");
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(purchase->isChecked());
    // "Last Sales Rate", then Update.
    auto* sales = w->findChild<QRadioButton*>("OptVal_1");
    sales->setFocus();
    QTest::keyClick(sales, Qt::Key_Space);
    EXPECT_TRUE(sales->isChecked());
    auto* update = w->findChild<QPushButton*>("cmdUpdate");
    auto* close = w->findChild<QPushButton*>("cmdClose");
    // Neither button is disabled while the carry runs.
    int seen = 0;
    maintenance::setMaintenanceStepHook([&](const char* point) {
        if (QByteArray(point) == "batch carry chunk 1") {
            ++seen;
            EXPECT_TRUE(update->isEnabled());
            EXPECT_TRUE(close->isEnabled());
        }
    });
    update->setFocus();
    QTest::keyClick(update, Qt::Key_Space);
    maintenance::setMaintenanceStepHook({});
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(lines(dumpRows(*nextFile, "SELECT GdnId, Qty, Rate FROM OpStk WHERE PrdExt1 = 'B12' ORDER BY GdnId")),
              lines({"1|60|15", "2|30|0"}));
    auto* label = w->findChild<QLabel*>("lblMessage");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), "Product Stock Updated");
    EXPECT_TRUE(w->isEnabled());
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace vv
