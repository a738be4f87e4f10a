// The stock ledgers over a year of VEVARE_BENCH_STOCK_LINES stock lines
// (1,000,000 unless told) and 50,000 products in 500 sub groups.
//
// TreeLedger/all builds the group-tree ledger of every sub group for the whole
// year; its floor runs the same ordered select of the period's lines through
// raw SQLite and inserts as many rows into StkLdgr with one prepared statement
// in one transaction, with the journal and synchronous settings a run of the
// work file commits with.
//
// FifoLedger/busy builds the FIFO ledger of the product of 2,000 lines
// (VEVARE_BENCH_BUSY_LINES sets another count), whose receipts carry 40 rates;
// its floor selects that product's lines through their product index and
// inserts as many ledger rows plus as many layer rows as the build wrote. Run
// at two year sizes, its time stays flat in the year and follows the
// product's lines.
//
// The movement reports over the same year, each against one set-based floor
// run through raw SQLite in the same program:
//   StockMovement/all/rate0   the movement run of every sub group for the
//       second half year, last purchase rate; floor: GROUP BY PrdId, DocId
//       over the period's lines and over the lines before it, and the latest
//       purchase line of each product by a window query.
//   StockValuation/50000/basis0   the valuation of every product as on the
//       year's last day; floor: the grouped position sum (opening stock and
//       the lines by product and kind) and the same latest-line query.
//   GodownStock/all   every product and godown pair; floor: GROUP BY PrdId,
//       PGdnId, DocId.
//   DateWiseMovement/100   100 ticked products day by day; floor: GROUP BY
//       PrdId, day, DocId over their lines of the period and the same rows
//       written to the work table in one transaction.

#include "gen/benchmain.h"
#include "common/context.h"
#include "data/layouts.h"
#include "data/workfile.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "gen/stockyear.h"
#include "services/reports/datewisemovement.h"
#include "services/reports/godownstock.h"
#include "services/reports/stockledger.h"
#include "services/reports/stockmovement.h"
#include "services/reports/stockvaluation.h"
#include "services/servicecommon.h"
#include "services/valuation/ratemethod.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string>

using namespace vv;

namespace {

// Sets the number of sub group rows, the spread of products over them and the ids the reports ask
// for, so the three stay in step. A masters file that already has groups is not seeded again, so a
// changed value needs a fresh folder.
constexpr int kSubGroups = 500;

// The state the benchmarks share: the open year, the paths of its file and of the work file, and
// the sub group ids 1 to 500 passed to the reports.
struct Setup {
    bench::StockYear year;
    QString workPath, yearPath;
    std::vector<int> subGroups;
};

// An unset or non-numeric variable reads as 0, so that case and a negative number both fall back
// to 1,000,000.
int stockLines()
{
    const int n = qEnvironmentVariableIntValue("VEVARE_BENCH_STOCK_LINES");
    return n > 0 ? n : 1000000;
}

// Builds the year, the product groups and the work file on the first call, then hands out the same
// object. It also points the global context at the new work file, which is where the benchmarks
// get their work connection, so it has to run before ctx().gCnWork is used.
Setup& setup()
{
    // Declared before the Setup because statics are destroyed in reverse order: the Setup goes
    // first, then the folder is removed.
    static QTemporaryDir dir;
    static Setup s = [] {
        Setup s;
        // With VEVARE_BENCH_YEAR set, the year is placed in that folder and outlasts the run;
        // otherwise it goes with the temporary folder. The work file is put in the temporary
        // folder in both cases.
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        const QString folder = kept.isEmpty() ? dir.path() : kept;
        QDir().mkpath(folder);
        bench::StockYearSize size;
        size.products = 50000;
        size.stockLines = stockLines();
        size.openingRows = 50000;
        size.movementRows = 1000;
        // Without a positive value the size keeps its own default for the busy product.
        if (const int busy = qEnvironmentVariableIntValue("VEVARE_BENCH_BUSY_LINES"); busy > 0)
            size.busyProductLines = busy;
        s.year = bench::makeStockYear(folder, size);
        db::Connection& mst = *s.year.masters;
        // Seeds the groups just once. A masters file kept from an earlier run already holds these
        // ids, and inserting them again would clash or double them.
        if (mst.query("SELECT count(*) FROM PrdGrpMst")[0].toInt() == 0) {
            mst.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                        "INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) SELECT i, 1, 'Main ' || i FROM n");
            // Sub group i falls under main group i % 10 + 1: 1 goes to main group 2, 9 to 10, and
            // 10 back to 1. That gives each of the ten main groups 50 sub groups.
            mst.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) "
                        "SELECT i, 1, (i % 10) + 1, 'Sub ' || i FROM n",
                        {kSubGroups});
            // Spreads the products evenly by id: product 499 lands in sub group 500, product 500
            // in sub group 1. The + 1 keeps the result within the ids 1 to 500 inserted above.
            mst.execute("UPDATE PrdMst SET PrdGrpId = (PrdId % ?) + 1", {kSubGroups});
        }
        // The busy product's receipts at 40 rates.
        s.year.year->execute("UPDATE SF2 SET Rate = 5 + (SF2Id % 40), BasRate = 5 + (SF2Id % 40) WHERE PrdId = ?",
                             {static_cast<qint64>(s.year.busyProduct)});
        // Kept in the Setup because movementSetup writes more rows to this file and has to sync it
        // a second time.
        s.yearPath = QDir(s.year.folder).filePath("year.db");
        bench::syncToDisk(s.yearPath);
        bench::syncToDisk(QDir(s.year.folder).filePath("masters.db"));
        // An SQLite file in spite of its extension: the floors open the same file through the raw
        // SQLite interface.
        s.workPath = QDir(dir.path()).filePath("DataWork.mdb");
        QFile::remove(s.workPath);
        data::createFromLayout(s.workPath, "work");
        // The reset comes before the assignments, which it would otherwise undo. Company 1 and
        // year 1 are the NewId and OldId written into the floor queries, so the two have to change
        // together.
        resetContext();
        Context& c = ctx();
        c.gNewId = 1;
        c.gYearId = 1;
        c.gCnWork = data::openWorkFile(s.workPath);  // as the program opens it
        for (int i = 1; i <= kSubGroups; ++i)
            s.subGroups.push_back(i);
        return s;
    }();
    return s;
}

// Fills one request for both ledgers. The sub groups and the busy product are set whatever the
// variant, so the callers differ just in the variant they pass.
reports::StockLedgerRequest request(const Setup& s, reports::LedgerVariant v)
{
    reports::StockLedgerRequest r;
    r.variant = v;
    r.companyId = s.year.companyId;
    r.yearId = s.year.yearId;
    r.from = s.year.from;
    r.to = s.year.to;
    r.subGroups = s.subGroups;
    r.productId = s.year.busyProduct;
    return r;
}

// Built once from the shared Setup and returned by reference, so calling it inside a timed loop
// costs next to nothing after the first call.
const services::stock::KindLists& kinds()
{
    static const services::stock::KindLists k{setup().year.inKinds, setup().year.outKinds};
    return k;
}

// Filled by the two ledger benchmarks and read by their floors, which insert as many rows as the
// build did. This relies on the builds being registered, and so run, first. If a filter selects a
// floor alone, the counts are 0 and it reads the lines without inserting a row.
qint64 g_treeRows = 0, g_fifoRows = 0, g_fifoLayers = 0;

void TreeLedger(benchmark::State& state)
{
    Setup& s = setup();
    db::Connection& work = *ctx().gCnWork;
    qint64 run = 0;
    const auto r = request(s, reports::LedgerVariant::Tree);
    for (auto _ : state) {
        // The previous run is dropped outside the timing, as the floor drops its rows.
        state.PauseTiming();
        // Run id 0 means nothing has been built yet. With the single iteration this benchmark is
        // registered with, the drop here does not fire, and the one after the loop clears the
        // rows.
        if (run != 0)
            reports::dropStockLedger(work, run);
        state.ResumeTiming();
        const auto res = reports::buildStockLedger(*s.year.year, *s.year.masters, work, kinds(), r, 0);
        run = res.runId;
        // The floor repeats this number of inserts, so it must come from the same year and request
        // as the timed build.
        g_treeRows = res.rows;
    }
    reports::dropStockLedger(work, run);
    state.counters["rows"] = static_cast<double>(g_treeRows);
}
// One iteration per repetition: each of the three samples is a single build of the whole ledger.
BENCHMARK(TreeLedger)->Name("TreeLedger/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void FifoLedger(benchmark::State& state)
{
    Setup& s = setup();
    db::Connection& work = *ctx().gCnWork;
    qint64 run = 0;
    // The single variant is the one meant for productId, which request() has set to the busy
    // product.
    const auto r = request(s, reports::LedgerVariant::Single);
    for (auto _ : state) {
        // The previous run is dropped outside the timing, as the floor drops its rows.
        state.PauseTiming();
        // The iteration count is left to the library here, so later passes do find a previous run.
        // Dropping it keeps the work tables from growing between passes.
        if (run != 0)
            reports::dropStockLedger(work, run);
        state.ResumeTiming();
        const auto res = reports::buildFifoLedger(*s.year.year, *s.year.masters, work, kinds(), r, 0);
        run = res.runId;
        g_fifoRows = res.rows;
        // Kept apart from the ledger rows because the floor writes the two kinds to different
        // tables, StkLdgr and TempStkRate.
        g_fifoLayers = res.layers;
    }
    reports::dropStockLedger(work, run);
    state.counters["rows"] = static_cast<double>(g_fifoRows);
    state.counters["layers"] = static_cast<double>(g_fifoLayers);
}
BENCHMARK(FifoLedger)->Name("FifoLedger/busy")->Unit(benchmark::kMillisecond)->Repetitions(5);

// Reads the lines of `sql` and inserts `ledgerRows` ledger rows and
// `layerRows` layer rows in one transaction.
void floorRun(benchmark::State& state, const char* sql, qint64 product, qint64 ledgerRows, qint64 layerRows)
{
    Setup& s = setup();
    // Both files as the program has them: layer, page cache, journal, sync.
    sqlite3* yr = bench::openAsProgram(*s.year.year, true);
    // A second connection to the work file, beside the one the context holds open. The floor's
    // write lock therefore needs the program's connection to have no transaction open.
    sqlite3* db = bench::openAsProgram(*ctx().gCnWork);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(yr, sql, -1, &sel, nullptr);
    sqlite3_stmt* ins = nullptr;
    // The fixed SLId 999999 marks the floor's rows, and the cleanup after each pass deletes by it.
    // The same number stands in the layer insert and in both deletes.
    sqlite3_prepare_v2(db,
                       "INSERT INTO StkLdgr (SLId, TempId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, DocType, "
                       "PartyName, OpQty, ClStk, RctQty, IsuQty, Rate, TrnId, DocId, MdlId, DocUnitId, Unit) "
                       "VALUES (999999, ?, ?, 'PRODUCT', 'SUB', 'MAIN', ?, 'A 1', 'SALE', 'Party', 0, ?, ?, 0, ?, ?, ?, 0, 1, 'Strip')",
                       -1, &ins, nullptr);
    sqlite3_stmt* lay = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TempStkRate (SLId, TempId, BalQty, Rate) VALUES (999999, ?, ?, ?)", -1, &lay,
                       nullptr);
    for (auto _ : state) {
        // One transaction around the inserts means one commit per pass. Without it SQLite would
        // commit each row by itself, and the floor would mostly measure syncing.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Product 0 stands for the query over all products, which has no parameter to bind.
        if (product)
            sqlite3_bind_int64(sel, 1, product);
        qint64 written = 0;
        double sum = 0;
        // The loop reads to the end even when enough rows have been written, so the floor pays for
        // the whole select. The column numbers used in it follow the select lists of kAllLines and
        // kProductLines: 0 product, 1 date, 5 quantity, 6 document kind, 7 rate, 11 SF1Id.
        while (sqlite3_step(sel) == SQLITE_ROW) {
            sum += sqlite3_column_double(sel, 5);
            if (written < ledgerRows) {
                sqlite3_bind_int64(ins, 1, written + 1);
                sqlite3_bind_int64(ins, 2, sqlite3_column_int64(sel, 0));
                // SQLITE_TRANSIENT makes SQLite take its own copy of the date, since the column's
                // pointer is valid only until the select is stepped again.
                sqlite3_bind_text(ins, 3, reinterpret_cast<const char*>(sqlite3_column_text(sel, 1)), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(ins, 4, sum);
                sqlite3_bind_double(ins, 5, sqlite3_column_double(sel, 5));
                sqlite3_bind_double(ins, 6, sqlite3_column_double(sel, 7));
                sqlite3_bind_int64(ins, 7, sqlite3_column_int64(sel, 11));
                sqlite3_bind_int64(ins, 8, sqlite3_column_int64(sel, 6));
                sqlite3_step(ins);
                sqlite3_reset(ins);
                ++written;
            }
        }
        sqlite3_reset(sel);
        for (; written < ledgerRows; ++written) {  // the opening rows
            // Just the row number is bound anew. A reset keeps the other bindings, so these rows
            // repeat the values of the last line read. With 2,000 lines and 2,001 ledger rows, one
            // row is written here.
            sqlite3_bind_int64(ins, 1, written + 1);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        for (qint64 i = 0; i < layerRows; ++i) {
            // Puts 20 layers under each ledger row number: layers 0 to 19 go to row 1, 20 to 39 to
            // row 2.
            sqlite3_bind_int64(lay, 1, i / 20 + 1);
            sqlite3_bind_double(lay, 2, 1.0);
            sqlite3_bind_double(lay, 3, 5.0);
            sqlite3_step(lay);
            sqlite3_reset(lay);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // Empties the floor's rows outside the timing, so that each pass inserts into tables of
        // the same size.
        sqlite3_exec(db, "DELETE FROM StkLdgr WHERE SLId = 999999; DELETE FROM TempStkRate WHERE SLId = 999999", nullptr,
                     nullptr, nullptr);
        state.ResumeTiming();
    }
    // The statements go before their connections, because sqlite3_close refuses to close a
    // connection that still has unfinalized statements.
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
    sqlite3_finalize(lay);
    sqlite3_close(db);
    sqlite3_close(yr);
    // Ledger and layer rows added together, while FifoLedger reports them as two counters. Compare
    // this figure with the sum of those two.
    state.counters["rows"] = static_cast<double>(ledgerRows + layerRows);
}

// The period is half open: a last-day date that carries a time still sorts below '2025-04-01' as
// text and is included. floorRun reads the columns by position, so the select list here and in
// kProductLines must keep the same order.
const char* const kAllLines =
    "SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, SF2.Qty, SF1.DocId, SF2.Rate, SF2.UnitId, "
    "SF2.BasQty, SF2.BasRate, SF1.SF1Id FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
    "WHERE SF1.NewId = 1 AND SF1.OldId = 1 AND SF1.DocDate >= '2024-04-01' AND SF1.DocDate < '2025-04-01' "
    "ORDER BY SF2.PrdId, SF1.DocDate, SF1.SF1Id, SF2.rowid";
// CROSS JOIN keeps SQLite from reordering the tables, so the product's SF2 lines are found first
// and their SF1 heads looked up by id. Left to choose, it could walk the whole year's heads
// instead. json_array turns the one bound id into a list of one.
const char* const kProductLines =
    "SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, SF2.Qty, SF1.DocId, SF2.Rate, SF2.UnitId, "
    "SF2.BasQty, SF2.BasRate, SF1.SF1Id FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id "
    "WHERE SF1.NewId = 1 AND SF1.OldId = 1 AND SF1.DocDate >= '2024-04-01' AND SF1.DocDate < '2025-04-01' "
    "AND SF2.PrdId IN (SELECT value FROM json_each(json_array(?))) ORDER BY SF2.PrdId, SF1.DocDate, SF1.SF1Id, SF2.rowid";

// Product 0 leaves the query without a binding, and the layer count is 0 because the tree ledger
// reports no layers.
void TreeLedgerFloor(benchmark::State& state) { floorRun(state, kAllLines, 0, g_treeRows, 0); }
BENCHMARK(TreeLedgerFloor)->Name("TreeLedgerFloor/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void FifoLedgerFloor(benchmark::State& state)
{
    floorRun(state, kProductLines, setup().year.busyProduct, g_fifoRows, g_fifoLayers);
}
BENCHMARK(FifoLedgerFloor)->Name("FifoLedgerFloor/busy")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The movement reports also read the item document lines (rates) and the
// godown master.
Setup& movementSetup()
{
    // A reference to the Setup the ledgers use, not a copy: the rows are added to the same open
    // year on the first call, and later calls return at once.
    static Setup& s = [&]() -> Setup& {
        Setup& s = setup();
        bench::addDocumentLines(s.year);
        db::Connection& mst = *s.year.masters;
        // Guarded like the groups, so a kept masters file does not get the three godowns twice.
        if (mst.query("SELECT count(*) FROM GdnMst")[0].toInt() == 0)
            mst.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main'), (2, 1, 1, 'Back'), "
                        "(3, 1, 1, 'Shop')");
        // Repeated because both files may have been written to since setup() synced them.
        bench::syncToDisk(s.yearPath);
        bench::syncToDisk(QDir(s.year.folder).filePath("masters.db"));
        return s;
    }();
    return s;
}

// Splits the year into two halves. Lines before it count towards the opening position, those from
// it up to the year's end as movement.
const QDate kHalf{2024, 10, 1};

// The Setup holds the ids as int and the movement criteria want long; the iterator pair converts
// them one by one.
std::vector<long> longIds(const std::vector<int>& ids) { return {ids.begin(), ids.end()}; }

// Feeds the benchmark's own counter. The movement floor just reads, so unlike the ledger floors it
// needs no row count.
qint64 g_movementRows = 0;

void StockMovement(benchmark::State& state)
{
    Setup& s = movementSetup();
    db::Connection& work = *ctx().gCnWork;
    reports::StockMovementCriteria c;
    c.companyId = s.year.companyId;
    c.yearId = s.year.yearId;
    c.from = kHalf;
    c.to = s.year.to;
    c.subGroups = longIds(s.subGroups);
    c.locationId = 1;
    c.receiptTypes = QStringLiteral("IN");
    c.issueTypes = QStringLiteral("OUT");
    c.withRate = true;
    // Method 0 is the rate0 of the benchmark's name; the floor covers it with the latest purchase
    // query.
    c.method = 0;
    qint64 run = 0;
    qint64 rows = 0;
    // Each call overwrites rows with the progress so far, so after the run it holds the last value
    // reported, shown as the products counter.
    const reports::Progress progress = [&](const QString&, qint64 done, qint64) { rows = done; };
    for (auto _ : state)
        run = reports::FillStkMnt(*s.year.year, *s.year.masters, nullptr, work, kinds(), c, run, progress);
    // Counted before dropRun, which takes the run's rows away.
    g_movementRows = work.query("SELECT count(*) FROM StkMnt WHERE StkId = ?", {run})[0].toInt();
    reports::dropRun(work, reports::kStkMnt, run);
    state.counters["rows"] = static_cast<double>(g_movementRows);
    state.counters["products"] = static_cast<double>(rows);
}
BENCHMARK(StockMovement)->Name("StockMovement/all/rate0")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void StockValuation(benchmark::State& state)
{
    Setup& s = movementSetup();
    db::Connection& work = *ctx().gCnWork;
    reports::StockValuationRequest r;
    r.companyId = s.year.companyId;
    r.yearId = s.year.yearId;
    r.yearFrom = s.year.from;
    // The floor expresses the same cut-off as a date before 1 April, the day after.
    r.date = s.year.to;
    r.locationId = 1;
    r.method = 0;
    qint64 run = 0;
    for (auto _ : state)
        run = reports::buildStockValuation(*s.year.year, *s.year.masters, work, kinds(), r, run);
    state.counters["rows"] = work.query("SELECT count(*) FROM TempTbl1 WHERE TempTbl1Id = ?", {run})[0].toDouble();
    reports::dropRun(work, reports::kTempTbl1, run);
}
BENCHMARK(StockValuation)->Name("StockValuation/50000/basis0")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void GodownStock(benchmark::State& state)
{
    Setup& s = movementSetup();
    db::Connection& work = *ctx().gCnWork;
    reports::GodownStockCriteria c;
    c.companyId = s.year.companyId;
    c.yearId = s.year.yearId;
    c.from = kHalf;
    c.to = s.year.to;
    c.locationId = 1;
    qint64 run = 0;
    // Hands the id of the previous run back in, 0 on the first pass. The drop after the count
    // clears the last one.
    for (auto _ : state)
        run = reports::PopStkMntGdn(*s.year.year, *s.year.masters, work, kinds(), c, run);
    state.counters["rows"] = work.query("SELECT count(*) FROM StkMntGdn WHERE StkGdnId = ?", {run})[0].toDouble();
    reports::dropRun(work, reports::kStkMntGdn, run);
}
BENCHMARK(GodownStock)->Name("GodownStock/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The ticked products of the date-wise run: 100 spread over the company.
std::vector<long> tickedProducts()
{
    std::vector<long> ids;
    // Multiples of 499 run from 499 to 49,900 and so stay inside the 50,000 products. The
    // benchmark and its floor both take their list from here, which keeps them on the same
    // products.
    for (long p = 1; p <= 100; ++p)
        ids.push_back(p * 499);
    return ids;
}

void DateWiseMovement(benchmark::State& state)
{
    Setup& s = movementSetup();
    db::Connection& work = *ctx().gCnWork;
    reports::DateWiseCriteria c;
    c.companyId = s.year.companyId;
    c.yearId = s.year.yearId;
    c.from = s.year.from;
    c.to = s.year.to;
    c.locationId = 1;
    // The floor builds the same text for the name, so both write names of equal length.
    for (long id : tickedProducts())
        c.products.push_back({id, QStringLiteral("Product %1").arg(id)});
    qint64 run = 0;
    for (auto _ : state)
        run = reports::InsertStockRecord(*s.year.year, *s.year.masters, work, kinds(), c, run);
    state.counters["rows"] = work.query("SELECT count(*) FROM StkMntDtPrd WHERE StdId = ?", {run})[0].toDouble();
    reports::dropRun(work, reports::kStkMntDtPrd, run);
}
BENCHMARK(DateWiseMovement)->Name("DateWiseMovement/100")->Unit(benchmark::kMillisecond)->Repetitions(5);

// Steps every row of each statement with its bound values.
void queryFloor(benchmark::State& state, const std::vector<std::pair<const char*, std::vector<db::Value>>>& queries)
{
    // Called for its side effect too: the purchase query needs the document lines, also when a
    // floor is run alone.
    Setup& s = movementSetup();
    sqlite3* yr = bench::openAsProgram(*s.year.year, true);
    std::vector<sqlite3_stmt*> stmts;
    for (const auto& [sql, values] : queries) {
        sqlite3_stmt* st = nullptr;
        // After SkipWithError the timed loop makes no pass. The null statement still joins the
        // list, which does no harm because sqlite3_finalize accepts null.
        if (sqlite3_prepare_v2(yr, sql, -1, &st, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(yr));
        int i = 0;
        for (const db::Value& v : values) {
            // SQLite numbers parameters from 1, so the index is raised before the bind.
            ++i;
            // Anything but text is bound as a whole number; the floors below pass just text. The
            // UTF-8 bytes are a temporary that dies with the statement, so SQLite has to copy
            // them.
            if (v.type() == db::Value::Type::Text)
                sqlite3_bind_text(st, i, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(st, i, v.toInt());
        }
        stmts.push_back(st);
    }
    // Adds up over the iterations and is divided by their number at the end, so the counter gives
    // the rows of one pass.
    qint64 rows = 0;
    for (auto _ : state) {
        double sum = 0;
        for (sqlite3_stmt* st : stmts) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                // Each floor query has to keep a number in its third column, a quantity or a rate.
                // The sum forces that column to be read.
                sum += sqlite3_column_double(st, 2);
                ++rows;
            }
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(sum);
    }
    for (sqlite3_stmt* st : stmts)
        sqlite3_finalize(st);
    sqlite3_close(yr);
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}

// Gives the ids separated by commas. The callers put brackets round them to make the JSON array
// that json_each expects; an empty list becomes [] and matches no line.
QString purchaseKindList()
{
    QStringList k;
    for (int id : services::valuation::purchaseKinds())
        k << QString::number(id);
    return k.join(u',');
}

const char* const kPeriodByKind =
    "SELECT SF2.PrdId, SF1.DocId, sum(SF2.BasQty) FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
    "WHERE SF1.NewId = 1 AND SF1.OldId = 1 AND SF1.LocId = 1 AND SF1.DocDate >= ? AND SF1.DocDate < ? "
    "GROUP BY SF2.PrdId, SF1.DocId";
// Has no lower bound, so the date passed decides its use: 1 October gives the stock before the
// movement period, 1 April 2025 the lines up to the year's end.
const char* const kBeforeByKind =
    "SELECT SF2.PrdId, SF1.DocId, sum(SF2.BasQty) FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
    "WHERE SF1.NewId = 1 AND SF1.OldId = 1 AND SF1.LocId = 1 AND SF1.DocDate < ? GROUP BY SF2.PrdId, SF1.DocId";
// The constant fills the kind column, so the rows have the same product, kind and quantity shape
// as the grouped line queries.
const char* const kOpening =
    "SELECT PrdId, 84, sum(BasQty) FROM OpStk WHERE NewId = 1 AND OldId = 1 AND LocId = 1 GROUP BY PrdId";
// Numbers each product's purchase lines from the newest and keeps number 1. On equal dates the
// higher SPId wins, then the higher SpDetId: of two bills on one day with SPId 10 and 12, the rate
// comes from 12.
const char* const kLatestPurchase =
    "SELECT * FROM (SELECT d.PrdId, s.DocId, d.Rate, row_number() OVER (PARTITION BY d.PrdId ORDER BY s.DocDate "
    "DESC, s.SPId DESC, d.SpDetId DESC) AS rn FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.NewId = 1 AND "
    "s.OldId = 1 AND s.DocDate < ? AND s.DocId IN (SELECT value FROM json_each(?))) WHERE rn = 1";
// The godown comes last in the select list so that the sum stays in the third column, where
// queryFloor reads it.
const char* const kGodownByKind =
    "SELECT SF2.PrdId, SF1.DocId, sum(SF2.BasQty), SF2.PGdnId FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
    "WHERE SF1.NewId = 1 AND SF1.OldId = 1 AND SF1.DocDate < ? GROUP BY SF2.PrdId, SF2.PGdnId, SF1.DocId";
// The substr cuts a time off the date, so lines of one day fall into one group. GROUP BY 1, 4, 2
// means product, day, kind, giving one row per kind for each day a product moved.
const char* const kProductDays =
    "SELECT SF2.PrdId, SF1.DocId, sum(SF2.BasQty), substr(SF1.DocDate, 1, 10) FROM SF2 CROSS JOIN SF1 "
    "ON SF1.SF1Id = SF2.SF1Id WHERE SF1.NewId = 1 AND SF1.OldId = 1 AND SF1.DocDate >= ? AND SF1.DocDate < ? "
    "AND SF2.PrdId IN (SELECT value FROM json_each(?)) GROUP BY 1, 4, 2";

// The day after the year's last day, used as an exclusive upper bound.
const QString kYearEnd = QStringLiteral("2025-04-01");

void StockMovementFloor(benchmark::State& state)
{
    // ISO text, because the queries compare DocDate as text and this form sorts in date order.
    const QString half = kHalf.toString(Qt::ISODate);
    queryFloor(state, {{kPeriodByKind, {half, kYearEnd}},
                       {kBeforeByKind, {half}},
                       {kLatestPurchase, {kYearEnd, QStringLiteral("[%1]").arg(purchaseKindList())}}});
}
BENCHMARK(StockMovementFloor)->Name("StockMovementFloor/all/rate0")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void StockValuationFloor(benchmark::State& state)
{
    // Opening stock plus the year's lines gives the position, and the third query the rate.
    // Opening stock is a query of its own because it lies in OpStk, not among the lines.
    queryFloor(state, {{kOpening, {}},
                       {kBeforeByKind, {kYearEnd}},
                       {kLatestPurchase, {kYearEnd, QStringLiteral("[%1]").arg(purchaseKindList())}}});
}
BENCHMARK(StockValuationFloor)->Name("StockValuationFloor/50000/basis0")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void GodownStockFloor(benchmark::State& state) { queryFloor(state, {{kGodownByKind, {kYearEnd}}}); }
BENCHMARK(GodownStockFloor)->Name("GodownStockFloor/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The rows the date-wise run writes, in raw SQLite: the ticked products'
// opening and their lines of the period by product, day and kind read, then
// in one transaction of the work file (as the program opens it) the previous
// run deleted and a row written per product and day with its running stock
// (one row on the first day for a product with stock that did not move).
void DateWiseMovementFloor(benchmark::State& state)
{
    Setup& s = movementSetup();
    QStringList ids;
    for (long id : tickedProducts())
        ids << QString::number(id);
    // One JSON array, [499,998,...,49900], bound as a single parameter to both reading queries.
    const QByteArray list = "[" + ids.join(u',').toUtf8() + "]";
    // Sets, so that each row's kind is looked up quickly; they are built outside the timed loop.
    const std::set<int> in(kinds().in.begin(), kinds().in.end()), out(kinds().out.begin(), kinds().out.end());
    sqlite3* yr = bench::openAsProgram(*s.year.year, true);
    sqlite3* wk = bench::openAsProgram(*ctx().gCnWork);
    sqlite3_stmt *opening = nullptr, *days = nullptr, *drop = nullptr, *insert = nullptr;
    // The chain stops at the first statement that fails to prepare.
    const bool prepared =
        sqlite3_prepare_v2(yr,
                           "SELECT PrdId, total(BasQty) FROM OpStk WHERE NewId = 1 AND OldId = 1 AND LocId = 1 AND "
                           "PrdId IN (SELECT value FROM json_each(?1)) GROUP BY PrdId",
                           -1, &opening, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(yr, kProductDays, -1, &days, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(wk, "DELETE FROM StkMntDtPrd WHERE StdId = ?", -1, &drop, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(wk,
                              "INSERT INTO StkMntDtPrd (StdId, PrdId, PrdName, DocDate, OpQty, RctQty, IsuQty, ClStk) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              -1, &insert, nullptr)
               == SQLITE_OK;
    if (!prepared) {
        state.SkipWithError(sqlite3_errmsg(wk));
        return;
    }
    // These byte arrays and the product list outlive the loop and do not change, which is what
    // allows SQLITE_STATIC below: SQLite keeps the pointers without copying.
    const QByteArray from = "2024-04-01", to = kYearEnd.toUtf8();
    struct Day {
        std::string day;
        double in = 0, out = 0;
    };
    // Each pass deletes the run numbered here, raises the number and writes under the new one. The
    // first pass deletes 1000000 and writes 1000001, the second deletes 1000001 and writes
    // 1000002.
    qint64 run = 1000000, rows = 0;
    for (auto _ : state) {
        std::map<long, double> stock;
        sqlite3_bind_text(opening, 1, list.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(opening) == SQLITE_ROW)
            stock[static_cast<long>(sqlite3_column_int64(opening, 0))] = sqlite3_column_double(opening, 1);
        sqlite3_reset(opening);
        std::map<long, std::vector<Day>> moved;
        sqlite3_bind_text(days, 1, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(days, 2, to.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(days, 3, list.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(days) == SQLITE_ROW) {
            std::vector<Day>& d = moved[static_cast<long>(sqlite3_column_int64(days, 0))];
            const char* day = reinterpret_cast<const char*>(sqlite3_column_text(days, 3));
            // A new entry starts when the day differs from the product's last one, so the kinds of
            // one day must arrive next to each other to be added together. The column's text is
            // copied into the entry before the next step makes its pointer invalid.
            if (d.empty() || d.back().day != day)
                d.push_back({day});
            const int kind = sqlite3_column_int(days, 1);
            const double q = sqlite3_column_double(days, 2);
            // A kind in neither list adds nothing, though its day already has an entry. Such a day
            // stays at 0 in and 0 out and is passed over when the rows are written.
            if (in.count(kind))
                d.back().in += q;
            else if (out.count(kind))
                d.back().out += q;
        }
        sqlite3_reset(days);
        // Opened after both reads are done, so the write lock is held just for the delete and the
        // inserts, which share one commit.
        sqlite3_exec(wk, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(drop, 1, run);
        sqlite3_step(drop);
        sqlite3_reset(drop);
        ++run;
        // Captures run by reference and so writes under the number just raised. The closing stock
        // is worked out here: 10 before, 5 received and 3 issued are stored with a closing stock
        // of 12.
        const auto write = [&](long product, const std::string& name, const std::string& day, double before,
                               double rct, double isu) {
            sqlite3_bind_int64(insert, 1, run);
            sqlite3_bind_int64(insert, 2, product);
            sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, day.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 5, before);
            sqlite3_bind_double(insert, 6, rct);
            sqlite3_bind_double(insert, 7, isu);
            sqlite3_bind_double(insert, 8, before + rct - isu);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            ++rows;
        };
        for (long id : tickedProducts()) {
            const std::string name = "Product " + std::to_string(id);
            // A product without opening rows is missing from the map and starts at 0.
            double held = stock.count(id) ? stock[id] : 0.0;
            const auto m = moved.find(id);
            if (m == moved.end()) {
                // No movement and no stock gives no row at all.
                if (held != 0)
                    write(id, name, from.toStdString(), held, 0, 0);
                continue;
            }
            for (const Day& d : m->second) {
                if (d.in == 0 && d.out == 0)
                    continue;
                write(id, name, d.day, held, d.in, d.out);
                // Carried on after the row is written, because the row needs the stock before the
                // day. After the 10, 5 and 3 above, the product's next day opens at 12.
                held += d.in - d.out;
            }
        }
        // A failed commit marks the benchmark as failed and leaves the loop, but the clean-up
        // below still runs.
        if (sqlite3_exec(wk, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(wk));
            break;
        }
    }
    // Takes away the last run, which no later pass would delete. The statement was reset after its
    // use in the loop, so it can be bound again.
    sqlite3_bind_int64(drop, 1, run);
    sqlite3_step(drop);
    for (sqlite3_stmt* st : {opening, days, drop, insert})
        sqlite3_finalize(st);
    sqlite3_close(yr);
    sqlite3_close(wk);
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK(DateWiseMovementFloor)->Name("DateWiseMovementFloor/100")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
