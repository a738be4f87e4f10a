// The stock ledger builds over the fixture's year: exact StkLdgr rows of
// each profile, the second unit, the party's line godown, an empty tick list,
// the FIFO layers and the runs' replacement and clean-up.

#include "stockledger_fixture.h"

using namespace vv;
using namespace vv::reports;
using vv::services::stock::KindLists;
using vv::test::Row;

namespace {

class StockLedgerTest : public vv::test::StockLedgerFixture {};

const QString kNull;  // a field the build leaves empty

TEST_F(StockLedgerTest, TreeLedgerFillsEveryField)
{
    const qint64 run = build(request(LedgerVariant::Tree));
    const QString P = "PARACIP 500", S = "GENERAL", M = "TABLETS";
    expectRows(run, {
        {P, S, M, "2024-04-02", "", "OPST", "Opening Stock", 20, 20.0, 0.0, 0.0, 5, -1, 99, 0, 1, "Strip"},
        {P, S, M, "2024-04-05", "A 12", "PURC", "Apex Traders", 20, 30.0, 10.0, 0.0, 6, p1, 92, 0, 1, "Strip"},
        {P, S, M, "2024-04-07", "Q 3", "QTN", "Bright Chemist", 20, none, none, none, 7, p2, 77, 0, 1, "Strip"},
        {P, S, M, "2024-04-09", "B 7", "SALE", "Bright Chemist", 20, 5.0, 0.0, 25.0, 8, p3, 93, 0, 1, "Strip"},
        // Q: its opening alone (the first day's receipt), no opening-stock row to name a kind or rate.
        {"PRODUCT 200", S, M, "2024-04-02", "", "OPST", "Opening Stock", 4, 4.0, 0.0, 0.0, 0, -1, 0, 0, noId, "Strip"},
    });
}

TEST_F(StockLedgerTest, SecondUnitConvertsWhereTheProductHasOne)
{
    StockLedgerRequest r = request(LedgerVariant::Tree);
    r.unit = UnitChoice::Second;
    const qint64 run = build(r);
    const QString P = "PARACIP 500", S = "GENERAL", M = "TABLETS";
    expectRows(run, {
        {P, S, M, "2024-04-02", "", "OPST", "Opening Stock", 2, 2.0, 0.0, 0.0, 50, -1, 99, 0, 1, "Box"},
        {P, S, M, "2024-04-05", "A 12", "PURC", "Apex Traders", 2, 3.0, 1.0, 0.0, 60, p1, 92, 0, 1, "Box"},
        {P, S, M, "2024-04-07", "Q 3", "QTN", "Bright Chemist", 2, none, none, none, 70, p2, 77, 0, 1, "Box"},
        {P, S, M, "2024-04-09", "B 7", "SALE", "Bright Chemist", 2, 0.5, 0.0, 2.5, 80, p3, 93, 0, 1, "Box"},
        {"PRODUCT 200", S, M, "2024-04-02", "", "OPST", "Opening Stock", 4, 4.0, 0.0, 0.0, 0, -1, 0, 0, noId, "Strip"},
    });
}

TEST_F(StockLedgerTest, SingleProductLeavesGroupAndEntryFieldsEmpty)
{
    const qint64 run = build(request(LedgerVariant::Single));
    const QString P = "Paracip 500 ";
    expectRows(run, {
        {P, kNull, kNull, "2024-04-02", "", "OPST", "Opening Stock", 20, 20.0, 0.0, 0.0, 5, noId, noId, noId, noId, kNull},
        {P, kNull, kNull, "2024-04-05", "A 12", "PURC", "Apex Traders", 20, 30.0, 10.0, 0.0, 6, noId, noId, noId, noId, kNull},
        {P, kNull, kNull, "2024-04-07", "Q 3", "QTN", "Bright Chemist", 20, none, none, none, 7, noId, noId, noId, noId, kNull},
        {P, kNull, kNull, "2024-04-09", "B 7", "SALE", "Bright Chemist", 20, 5.0, 0.0, 25.0, 8, noId, noId, noId, noId, kNull},
    });

    // A period that starts on the sale's day still lists it; the day before is in the opening.
    StockLedgerRequest r = request(LedgerVariant::Single);
    r.from = d(4, 9);
    r.to = d(4, 9);
    const qint64 again = build(r, run);
    EXPECT_EQ(again, run);  // the previous run held the largest id
    expectRows(again, {
        {P, kNull, kNull, "2024-04-09", "", "OPST", "Opening Stock", 30, 30.0, 0.0, 0.0, 5, noId, noId, noId, noId, kNull},
        {P, kNull, kNull, "2024-04-09", "B 7", "SALE", "Bright Chemist", 30, 5.0, 0.0, 25.0, 8, noId, noId, noId, noId, kNull},
    });
}

TEST_F(StockLedgerTest, FreeQuantityLedgerReadsTheDocumentsFreeGoods)
{
    const long sp = document(92, d(4, 5));
    year().execute("UPDATE SP SET DocPref = 'A', DocNo = 12, Act1Id = 501 WHERE SPId = ?", {sp});
    year().execute("INSERT INTO SPDet (SpId, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, PGdnId) "
                   "VALUES (?, 100, 10, 2, 1, 6, 12, 6, 1)", {sp});
    const long sale = document(93, d(4, 9));
    year().execute("INSERT INTO SPDet (SpId, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, PGdnId) "
                   "VALUES (?, 100, 25, 0, 1, 8, 25, 8, 1)", {sale});

    const qint64 run = build(request(LedgerVariant::FreeQty));
    expectRows(run, {
        {"PARACIP 500", "GENERAL", "TABLETS", "2024-04-05", "A12", "PURC", "Apex Traders", 0, 2.0, 2.0, 0.0, 6, sp, 92, 0,
         1, "Strip"},
    });
}

// Godown "Selected": the movement rows and the products of "All" follow the
// line godown, the opening follows the header godown (Q's bill names
// godown 1, its line godown 2).
TEST_F(StockLedgerTest, PartyLedgerOpensByTheHeaderGodownAndListsByTheLineGodown)
{
    StockLedgerRequest r = request(LedgerVariant::Party);
    r.partyId = 501;
    r.partyName = "Apex Traders";
    const Row pRow{"Paracip 500 ", kNull, kNull, "2024-04-05", "A 12", "PURC", "Apex Traders", 0, 10.0, 10.0, 0.0, 6,
                   noId, noId, noId, noId, kNull};
    const Row qOpening{"Product 200", kNull, kNull, "2024-04-02", "", "OPST", "Apex Traders", 4, 4.0, 0.0, 0.0, 0,
                       noId, noId, noId, noId, kNull};
    struct Case {
        long product;  // 0: every product the party moved
        int godown;
        std::vector<Row> rows;
    } const cases[] = {{0, 0, {pRow, qOpening}}, {0, 1, {pRow}}, {0, 2, {}}, {200, 1, {qOpening}}, {200, 2, {}}};
    qint64 run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "product " << c.product << ", godown " << c.godown);
        r.productId = c.product;
        r.godownId = c.godown;
        run = build(r, run);
        expectRows(run, c.rows);
    }
}

// The party's opening in a unit counts the lines of the working location;
// a product without the chosen unit opens with its base quantity of every
// location. Apex Traders also sent 3 of Q at location 2 before the period.
TEST_F(StockLedgerTest, PartyOpeningInBaseQuantityTakesEveryLocation)
{
    const long h = entry(92, d(4, 1), 501, "A", 14, 200, 3, 1, 5.5, 3, 5.5);
    year().execute("UPDATE SF1 SET LocId = 2 WHERE SF1Id = ?", {h});
    StockLedgerRequest r = request(LedgerVariant::Party);
    r.productId = 200;
    r.partyId = 501;
    r.partyName = "Apex Traders";
    struct Case {
        UnitChoice unit;
        double opening;
    } const cases[] = {{UnitChoice::Base, 4}, {UnitChoice::Second, 7}};
    qint64 run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(c.unit));
        r.unit = c.unit;
        run = build(r, run);
        expectRows(run, {{"Product 200", kNull, kNull, "2024-04-02", "", "OPST", "Apex Traders", c.opening, c.opening,
                          0.0, 0.0, 0, noId, noId, noId, noId, kNull}});
    }
}

// The ledgers of one product count their progress line by line: the plain
// ledger of the product's lines of the period in every godown, the FIFO
// ledger of the lines it lists; the party ledger of the party's lines it
// lists. Godown 1 chosen lists three lines of P's four (one more lies in
// godown 2); Apex Traders' two lines of P lie in godowns 1 and 2.
TEST_F(StockLedgerTest, LedgerProgressRunsPerLine)
{
    entry(92, d(4, 6), 501, "A", 13, 100, 5, 1, 6, 5, 6, /*line godown*/ 2);
    struct Case {
        const char* name;
        LedgerVariant variant;
        bool fifo;
        int godown;
        qint64 total;
        std::vector<qint64> done;
        int lines;
    } const cases[] = {
        {"single", LedgerVariant::Single, false, 1, 4, {1, 2, 3}, 3},
        {"fifo", LedgerVariant::Single, true, 1, 3, {1, 2, 3}, 3},
        {"party", LedgerVariant::Party, false, 0, 2, {1, 2}, 2},
        {"party, godown 2", LedgerVariant::Party, false, 2, 1, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockLedgerRequest r = request(c.variant);
        r.godownId = c.godown;
        r.partyId = 501;
        r.partyName = "Apex Traders";
        std::vector<std::pair<qint64, qint64>> seen;  // (done, total)
        const Progress progress = [&](const QString& step, qint64 done, qint64 total) {
            if (step == "Stock ledger")
                seen.emplace_back(done, total);
        };
        const auto result = c.fifo ? buildFifoLedger(year(), mst(), work(), kinds(), r, 0, progress)
                                   : buildStockLedger(year(), mst(), work(), kinds(), r, 0, progress);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), std::make_pair(c.done.back(), c.total));
        std::vector<qint64> done;
        for (const auto& [d, t] : seen)
            if (d > 0)
                done.push_back(d);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(work().query("SELECT count(*) FROM StkLdgr WHERE SLId = ? AND DocNo <> ''", {result.runId})
                      .field(0, 0)
                      .toInt(),
                  c.lines);
    }
}

TEST_F(StockLedgerTest, NothingTickedGivesANewRunWithoutRows)
{
    const qint64 first = build(request(LedgerVariant::Tree));
    StockLedgerRequest r = request(LedgerVariant::Tree);
    r.subGroups.clear();
    const qint64 second = build(r, first);
    EXPECT_EQ(work().query("SELECT count(*) FROM StkLdgr").field(0, 0).toInt(), 0);
    EXPECT_EQ(second, 1);
}

// FIFO layers: (TempId order) each line's layers as (quantity, rate).
class FifoLedgerTest : public vv::test::StockLedgerFixture {
protected:
    using Layers = std::vector<std::pair<double, double>>;
    struct Line {
        std::optional<double> cl;
        Layers layers;
    };
    StockLedgerResult fifo(long product, qint64 previous = 0)
    {
        StockLedgerRequest r = request(LedgerVariant::Single);
        r.productId = product;
        return buildFifoLedger(year(), mst(), work(), kinds(), r, previous);
    }
    static void expectLines(qint64 run, const std::vector<Line>& expected)
    {
        const db::Recordset lines = work().query("SELECT TempId, ClStk FROM StkLdgr WHERE SLId = ? ORDER BY TempId", {run});
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i + 1);
            EXPECT_EQ(opt(lines.rows()[i][1]), expected[i].cl);
            const db::Recordset rs = work().query(
                "SELECT BalQty, Rate FROM TempStkRate WHERE SLId = ? AND TempId = ? ORDER BY rowid",
                db::Params{run, lines.rows()[i][0]});
            Layers got;
            for (size_t k = 0; k < rs.size(); ++k)
                got.emplace_back(rs.rows()[k][0].toDouble(), rs.rows()[k][1].toDouble());
            EXPECT_EQ(got, expected[i].layers);
        }
    }
};

TEST_F(FifoLedgerTest, IssuesConsumeTheOldestLayers)
{
    const StockLedgerResult r = fifo(100);
    expectLines(r.runId, {
        {20.0, {{20, 5}}},
        {30.0, {{20, 5}, {10, 6}}},
        {none, {{20, 5}, {10, 6}}},  // the quotation passes the layers through
        {5.0, {{5, 6}}},
    });
    EXPECT_EQ(r.layers, 6);
}

TEST_F(FifoLedgerTest, AShortfallIsSettledByTheNextIssue)
{
    addProduct(300, 1);
    entry(93, d(4, 3), 502, "B", 1, 300, 4, 1, 7, 4, 7);
    entry(92, d(4, 4), 501, "A", 2, 300, 10, 1, 9, 10, 9);
    entry(93, d(4, 6), 502, "B", 3, 300, 3, 1, 7, 3, 7);
    expectLines(fifo(300).runId, {
        {-4.0, {{-4, 7}}},
        {6.0, {{-4, 7}, {10, 9}}},
        {3.0, {{3, 9}}},
    });
}

// A receipt joins the first layer whose rate equals its rate as the line
// stores it. Receipts of one box at 100.00, at 120.00, at 100.00: shown in
// boxes the third joins the first layer; shown in strips each layer holds
// 10.00 or 12.00 a strip, never the stored 100.00, so each starts its own.
TEST_F(FifoLedgerTest, AReceiptMeetsALayerAtTheRateItsLineStores)
{
    addProduct(400, 1, 2);
    addCnv(400, 2, 1, 10.0);
    entry(92, d(4, 3), 501, "A", 1, 400, 1, 2, 100, 10, 10);
    entry(92, d(4, 4), 501, "A", 2, 400, 1, 2, 120, 10, 12);
    entry(92, d(4, 5), 501, "A", 3, 400, 1, 2, 100, 10, 10);
    struct Case {
        UnitChoice unit;
        std::vector<Line> lines;
    } const cases[] = {
        {UnitChoice::Second, {{1.0, {{1, 100}}}, {2.0, {{1, 100}, {1, 120}}}, {3.0, {{2, 100}, {1, 120}}}}},
        {UnitChoice::Base, {{10.0, {{10, 10}}}, {20.0, {{10, 10}, {10, 12}}}, {30.0, {{10, 10}, {10, 12}, {10, 10}}}}},
    };
    qint64 run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(c.unit));
        StockLedgerRequest r = request(LedgerVariant::Single);
        r.productId = 400;
        r.unit = c.unit;
        run = buildFifoLedger(year(), mst(), work(), kinds(), r, run).runId;
        expectLines(run, c.lines);
    }
}

TEST_F(FifoLedgerTest, TheIssueThatEmptiesTheStockKeepsItsLine)
{
    addProduct(500, 1);
    opening(500, {1, 20, 0, 20}, 99);
    year().execute("UPDATE OpStk SET Rate = 5, BasRate = 5 WHERE PrdId = 500");
    entry(93, d(4, 3), 502, "B", 1, 500, 20, 1, 8, 20, 8);
    expectLines(fifo(500).runId, {
        {20.0, {{20, 5}}},
        {0.0, {}},
    });
}

TEST_F(FifoLedgerTest, ARunReplacesOnlyItsOwnRowsAndCloseDropsBoth)
{
    const qint64 other = build(request(LedgerVariant::Tree));  // another window's run
    const StockLedgerResult first = fifo(100);
    const StockLedgerResult second = fifo(100, first.runId);
    EXPECT_EQ(second.runId, first.runId);
    auto count = [](const char* table, qint64 run) {
        return work().query(QStringLiteral("SELECT count(*) FROM %1 WHERE SLId = ?").arg(table), {run}).field(0, 0).toInt();
    };
    EXPECT_EQ(count("StkLdgr", second.runId), 4);
    EXPECT_EQ(count("TempStkRate", second.runId), 6);
    EXPECT_EQ(count("StkLdgr", other), 5);

    dropStockLedger(work(), second.runId);
    EXPECT_EQ(count("StkLdgr", second.runId), 0);
    EXPECT_EQ(count("TempStkRate", second.runId), 0);
    EXPECT_EQ(count("StkLdgr", other), 5);
}

} // namespace

namespace {

// A write that fails part way (the work file refuses the third row of a new
// run, or a layer) rolls the new run back. Both ledgers delete the previous
// run (the FIFO ledger its lines and layers) in a transaction of their own
// first, so that run is gone.
TEST_F(StockLedgerTest, AWriteThatFailsPartWayRollsTheNewRunBack)
{
    struct Case {
        const char* table;
        bool fifo;
    } const cases[] = {{"StkLdgr", false}, {"StkLdgr", true}, {"TempStkRate", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << (c.fifo ? " fifo" : ""));
        work().execute("DROP TRIGGER IF EXISTS refuse");
        work().execute("DELETE FROM StkLdgr");
        work().execute("DELETE FROM TempStkRate");
        const StockLedgerRequest r = request(LedgerVariant::Single);
        auto run = [&](qint64 previous) {
            return c.fifo ? buildFifoLedger(year(), mst(), work(), kinds(), r, previous).runId
                          : buildStockLedger(year(), mst(), work(), kinds(), r, previous).runId;
        };
        const qint64 first = run(0);
        const int rows = work().query("SELECT count(*) FROM StkLdgr").field(0, 0).toInt();
        const int layers = work().query("SELECT count(*) FROM TempStkRate").field(0, 0).toInt();
        work().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN NEW.TempId >= 3 "
                                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                           .arg(c.table));
        EXPECT_ANY_THROW(run(first));
        ASSERT_GT(rows, 0);
        ASSERT_EQ(layers > 0, c.fifo);
        EXPECT_EQ(work().query("SELECT count(*) FROM StkLdgr WHERE SLId = ?", {first}).field(0, 0).toInt(), 0);
        EXPECT_EQ(work().query("SELECT count(*) FROM StkLdgr").field(0, 0).toInt(), 0);
        EXPECT_EQ(work().query("SELECT count(*) FROM TempStkRate").field(0, 0).toInt(), 0);
        EXPECT_FALSE(work().inTransaction());
    }
    work().execute("DROP TRIGGER IF EXISTS refuse");
}

} // namespace
