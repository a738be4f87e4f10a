// The product-wise profit over a year of VEVARE_BENCH_STOCK_LINES stock lines
// (1,000,000 unless told) and 50,000 products in 500 sub groups.
//
// ProfitAll/all builds "All Transactions" for every sub group over the whole
// year; its floor runs one ordered select of the period's lines through raw
// SQLite and inserts as many PrdPrft rows as the build wrote with one
// prepared statement in one transaction, with the work file's journal and
// synchronous settings. Target: within 1.5x of the floor.

#include "common/context.h"
#include "data/layouts.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "gen/stockyear.h"
#include "services/reports/profit.h"
#include "services/reports/workrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vv;

namespace {

// Times a product-wise profit build over a whole year and, beside it, a hand-written SQLite pass
// that sets its floor. Both call setup(), which makes the stock year, the work file and the
// context once per process. ProfitAll leaves its row count in g_rows, and ProfitAllFloor inserts
// that many rows, so the build has to run earlier in the same process; the order of registration
// sees to that. Each side removes its own rows from PrdPrft outside the timing.
constexpr int kSubGroups = 500;

struct Setup {
    bench::StockYear year;
    QString workPath, yearPath;
    std::vector<int> subGroups;
};

// An unset variable or one that is not a whole number reads as 0, and like a negative value it
// falls back to the default. "250000" gives 250,000 lines, "1e6" gives 1,000,000 by way of the
// fallback.
int stockLines()
{
    const int n = qEnvironmentVariableIntValue("VEVARE_BENCH_STOCK_LINES");
    return n > 0 ? n : 1000000;
}

// The function-local statics build everything on the first call and return the same object
// afterwards. dir is declared before s, so it is destroyed after it, and the folder outlasts the
// connections held in s.
Setup& setup()
{
    static QTemporaryDir dir;
    static Setup s = [] {
        Setup s;
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        // A folder named in the environment keeps the year between runs. The work file below goes
        // into the temporary folder either way and starts empty.
        const QString folder = kept.isEmpty() ? dir.path() : kept;
        QDir().mkpath(folder);
        bench::StockYearSize size;
        size.products = 50000;
        size.stockLines = stockLines();
        size.openingRows = 50000;
        size.movementRows = 1000;
        s.year = bench::makeStockYear(folder, size);
        db::Connection& mst = *s.year.masters;
        // Groups are added only while the table is empty, so a kept year is not grouped twice.
        if (mst.query("SELECT count(*) FROM PrdGrpMst")[0].toInt() == 0) {
            mst.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                        "INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) SELECT i, 1, 'Main ' || i FROM n");
            // Sub group i goes to main group (i % 10) + 1: 9 goes to 10, and 10 goes to 1. The 500
            // sub groups thus fall evenly, 50 to each main group.
            mst.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) "
                        "SELECT i, 1, (i % 10) + 1, 'Sub ' || i FROM n",
                        {kSubGroups});
            // Product 499 lands in sub group 500 and product 500 in sub group 1, so the remainder
            // never yields a group outside 1 to 500.
            mst.execute("UPDATE PrdMst SET PrdGrpId = (PrdId % ?) + 1", {kSubGroups});
        }
        s.yearPath = QDir(s.year.folder).filePath("year.db");
        bench::syncToDisk(s.yearPath);
        bench::syncToDisk(QDir(s.year.folder).filePath("masters.db"));
        s.workPath = QDir(dir.path()).filePath("DataWork.mdb");
        QFile::remove(s.workPath);
        data::createFromLayout(s.workPath, "work");
        resetContext();
        Context& c = ctx();
        // These ids agree with the 1s written into the group rows above and into the floor's
        // select; change them together.
        c.gNewId = 1;
        c.gYearId = 1;
        c.gCnWork = std::make_unique<db::Connection>(s.workPath);
        c.gCnWork->useAsWorkingFile();
        for (int i = 1; i <= kSubGroups; ++i)
            s.subGroups.push_back(i);
        return s;
    }();
    return s;
}

// The initialiser calls setup(), so setup() must not call kinds(): re-entering a static that is
// still being initialised is undefined behaviour.
const services::stock::KindLists& kinds()
{
    static const services::stock::KindLists k{setup().year.inKinds, setup().year.outKinds};
    return k;
}

// Overwritten by each repetition of the build, so the floor works to the last one.
qint64 g_rows = 0;

void ProfitAll(benchmark::State& state)
{
    Setup& s = setup();
    db::Connection& work = *ctx().gCnWork;
    reports::ProfitRequest r;
    r.companyId = s.year.companyId;
    r.yearId = s.year.yearId;
    r.yearFrom = s.year.from;
    r.from = s.year.from;
    r.to = s.year.to;
    r.subGroups = s.subGroups;
    qint64 run = 0;
    for (auto _ : state) {
        // The previous run is dropped outside the timing, as the floor drops its rows.
        state.PauseTiming();
        reports::dropRun(work, reports::kPrdPrft, run);
        state.ResumeTiming();
        const auto res = reports::FillPrftAll(*s.year.year, *s.year.masters, work, kinds(), r, 0);
        run = res.runId;
        g_rows = res.rows;
    }
    // With one iteration per repetition, the drop inside the loop only ever sees run 0; this one
    // takes away the run just built, before the next repetition or the floor starts.
    reports::dropRun(work, reports::kPrdPrft, run);
    state.counters["rows"] = static_cast<double>(g_rows);
}
BENCHMARK(ProfitAll)->Name("ProfitAll/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The floor reads these columns by position (0, 1, 5, 7, 8 and 9), so their order matters. The
// upper date is exclusive: 31 March 2025 is in, 1 April is out. The dates are literals, whereas
// ProfitAll takes its period from the generated year, and the two must cover the same days.
const char* const kAllLines =
    "SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, SF1.DocId, SF2.UnitId, SF2.BasQty, "
    "SF2.BasRate, SF1.SF1Id FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
    "WHERE SF1.NewId = 1 AND SF1.OldId = 1 AND SF1.DocDate >= '2024-04-01' AND SF1.DocDate < '2025-04-01' "
    "AND SF1.DocId <> 147 ORDER BY SF2.PrdId, SF1.DocDate, SF1.SF1Id, SF2.rowid";

void ProfitAllFloor(benchmark::State& state)
{
    Setup& s = setup();
    // Both files as the program has them: layer, page cache, journal, sync.
    sqlite3* yr = bench::openAsProgram(*s.year.year, true);
    sqlite3* db = bench::openAsProgram(*ctx().gCnWork);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(yr, kAllLines, -1, &sel, nullptr);
    sqlite3_stmt* ins = nullptr;
    // The fixed PrdPrftId 999999 marks the floor's rows so that the delete below finds them, while
    // TempId numbers them from 1. Names and texts are constants, so no lookups are timed.
    sqlite3_prepare_v2(db,
                       "INSERT INTO PrdPrft (PrdPrftId, TempId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, "
                       "DocType, PartyName, OpQty, ClStk, RctQty, IsuQty, Rate, Profit, TrnId, DocId, MdlId, "
                       "DocUnitId, Unit) VALUES (999999, ?, ?, 'PRODUCT', 'SUB', 'MAIN', ?, 'A 1', 'SALE', 'Party', "
                       "0, ?, ?, 0, ?, ?, ?, ?, 0, 1, 'Strip')",
                       -1, &ins, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        qint64 written = 0;
        double sum = 0;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            // Added up for every line, even once enough rows are written, so the whole select is
            // always read. The sum runs on across products: quantities 10 and 5 store 10, then 15,
            // as ClStk.
            sum += sqlite3_column_double(sel, 7);
            if (written < g_rows) {
                sqlite3_bind_int64(ins, 1, written + 1);
                sqlite3_bind_int64(ins, 2, sqlite3_column_int64(sel, 0));
                // SQLite must copy the text, because the column pointer dies at the next step of
                // sel while the binding outlives the reset of ins.
                sqlite3_bind_text(ins, 3, reinterpret_cast<const char*>(sqlite3_column_text(sel, 1)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_double(ins, 4, sum);
                sqlite3_bind_double(ins, 5, sqlite3_column_double(sel, 7));
                sqlite3_bind_double(ins, 6, sqlite3_column_double(sel, 8));
                sqlite3_bind_double(ins, 7, sqlite3_column_double(sel, 7) * sqlite3_column_double(sel, 8));
                sqlite3_bind_int64(ins, 8, sqlite3_column_int64(sel, 9));
                sqlite3_bind_int64(ins, 9, sqlite3_column_int64(sel, 5));
                sqlite3_step(ins);
                sqlite3_reset(ins);
                ++written;
            }
        }
        sqlite3_reset(sel);
        // Makes up the difference when the build wrote more rows than the select returned:
        // 1,050,000 against 1,000,000 leaves 50,000. Only the row number is bound anew; a reset
        // keeps the other bindings, so these rows repeat the last line's values.
        for (; written < g_rows; ++written) {  // the opening rows
            sqlite3_bind_int64(ins, 1, written + 1);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        // The commit stays inside the timing; the clean-up after it does not.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM PrdPrft WHERE PrdPrftId = 999999", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    // Statements are finalized first, since sqlite3_close refuses a connection that still has open
    // ones.
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
    sqlite3_close(db);
    sqlite3_close(yr);
    state.counters["rows"] = static_cast<double>(g_rows);
}
BENCHMARK(ProfitAllFloor)->Name("ProfitAllFloor/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
