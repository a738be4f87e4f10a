// The batch-wise reports over a year of VEVARE_BENCH_BATCH_MOVES batch
// movements (1,000,000 unless told) over 250,000 batches (50,000 products of
// five batches each).
//
// BatchSummary/all fills TempTbl for every batch of the year (period the
// whole year, every godown, base unit); its floor is one GROUP BY PrdEntId,
// DocId over PrdEntDet joined to SP, read through raw SQLite.
// ExpiryAgeing/all fills the ageing run of every batch expiring from the
// year's last month on (all of them); its floor is the same grouped read
// restricted to those batches by their expiry month.

#include "common/context.h"
#include "data/layouts.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "gen/stockyear.h"
#include "services/reports/batchreports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vv;

namespace {

// Times two batch reports, and beside each the bare grouped query that reads the same movements.
// All four benchmarks share one Setup, made on first use: a generated stock year, and a work
// database that the context holds. The reports store their rows, in TempTbl on the year connection
// and in TmpMedExp in the work file, and the benchmarks count and then clear them after timing.
// The floors open a handle of their own and only step through the result, so their time holds no
// storing of rows.
struct Setup {
    bench::StockYear year;
    QString workPath, yearPath;
};

// The Qt call gives 0 for a variable that is unset or not a number, so these fall back to the
// default just as zero and negative values do: "500000" gives 500000, "abc" gives 1000000.
int batchMoves()
{
    const int n = qEnvironmentVariableIntValue("VEVARE_BENCH_BATCH_MOVES");
    return n > 0 ? n : 1000000;
}

Setup& setup()
{
    // Declared before the Setup so that it is destroyed after it; the temporary folder outlives
    // the connections held there.
    static QTemporaryDir dir;
    static Setup s = [] {
        Setup s;
        // A folder named here keeps the generated year after the run; otherwise the year goes into
        // the temporary folder. The work file is in the temporary folder either way.
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        const QString folder = kept.isEmpty() ? dir.path() : kept;
        QDir().mkpath(folder);
        bench::StockYearSize size;
        size.products = 50000;
        size.batchesPerProduct = 5;
        size.busyProductBatches = 5;
        size.stockLines = 100000;
        size.openingRows = 50000;
        size.movementRows = batchMoves();
        s.year = bench::makeStockYear(folder, size);
        s.yearPath = QDir(s.year.folder).filePath("year.db");
        // The generated files are pushed to disk first, so that leftover writing does not fall
        // into the measured reads.
        bench::syncToDisk(s.yearPath);
        bench::syncToDisk(QDir(s.year.folder).filePath("masters.db"));
        s.workPath = QDir(dir.path()).filePath("DataWork.mdb");
        QFile::remove(s.workPath);
        data::createFromLayout(s.workPath, "work");
        // The reset must come before the assignments below, or it would undo them. Company 1 and
        // year 1 are also written as literals in the floor queries.
        resetContext();
        Context& c = ctx();
        c.gNewId = 1;
        c.gYearId = 1;
        c.gCnWork = std::make_unique<db::Connection>(s.workPath);
        c.gCnWork->useAsWorkingFile();
        return s;
    }();
    return s;
}

// Takes the first column of the first row, so the statement must return one, as a count does.
qint64 count(db::Connection& cn, const char* sql) { return cn.query(QString::fromLatin1(sql))[0].toInt(); }

void BatchSummary(benchmark::State& state)
{
    Setup& s = setup();
    reports::BatchStockCriteria c;
    c.companyId = s.year.companyId;
    c.yearId = s.year.yearId;
    c.choice.companyId = s.year.companyId;
    c.from = c.yearStart = s.year.from;
    c.asOn = s.year.to;
    c.godownName = QStringLiteral("All Godowns");
    for (auto _ : state)
        reports::FillBatchStock(*s.year.year, *s.year.masters, c);
    state.counters["rows"] = static_cast<double>(count(*s.year.year, "SELECT count(*) FROM TempTbl"));
    // Emptied after counting, so the next repetition starts without these rows.
    s.year.year->execute("DELETE FROM TempTbl");
}
BENCHMARK(BatchSummary)->Name("BatchSummary/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void ExpiryAgeing(benchmark::State& state)
{
    Setup& s = setup();
    reports::ExpiryAgeingCriteria c;
    c.companyId = s.year.companyId;
    c.yearId = s.year.yearId;
    c.locationId = 1;
    c.asOn = s.year.to;
    c.limits[0] = 3;
    c.limits[1] = 6;
    c.limits[2] = 12;
    qint64 run = 0;
    // The returned run id selects the rows to count and then to drop. With one iteration per
    // repetition, the call is given 0.
    for (auto _ : state)
        run = reports::FillExpAgeing(*s.year.year, *s.year.masters, *ctx().gCnWork, c, run);
    state.counters["rows"] = static_cast<double>(
        ctx().gCnWork->query("SELECT count(*) FROM TmpMedExp WHERE MedExpId = ?", {run})[0].toInt());
    reports::dropRun(*ctx().gCnWork, reports::kTmpMedExp, run);
}
BENCHMARK(ExpiryAgeing)->Name("ExpiryAgeing/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Preparing happens before the loop, so a pass times only stepping and reading. The query must
// have its quantity total as the third column, which is summed to keep the reads from being
// optimised away.
void groupedFloor(benchmark::State& state, const char* sql)
{
    Setup& s = setup();
    sqlite3* yr = bench::openAsProgram(*s.year.year, true);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(yr, sql, -1, &sel, nullptr);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        double sum = 0;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            sum += sqlite3_column_double(sel, 2);
            ++rows;
        }
        // Rewinds the statement for another pass; finalizing must wait until after the loop, and
        // comes before the close because SQLite refuses to close a handle with live statements.
        sqlite3_reset(sel);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(sel);
    sqlite3_close(yr);
    state.counters["rows"] = static_cast<double>(rows);
}

void BatchSummaryFloor(benchmark::State& state)
{
    // The left join keeps kind 99 movements that have no SP row. Other kinds count only when their
    // SP row has UpStk '1'; without such a row UpStk is NULL and the movement drops out.
    groupedFloor(state, "SELECT d.PrdEntId, d.DocId, total(d.BasQty) FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId "
                        "WHERE d.NewId = 1 AND d.OldId = 1 AND (d.DocId = 99 OR s.UpStk = '1') "
                        "GROUP BY d.PrdEntId, d.DocId");
}
BENCHMARK(BatchSummaryFloor)->Name("BatchSummaryFloor/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void ExpiryAgeingFloor(benchmark::State& state)
{
    // The expiry bound is compared as text, which follows date order only for values written year
    // first. It is a literal, so it has to move if the generated year does.
    groupedFloor(state, "SELECT d.PrdEntId, d.DocId, total(d.BasQty) FROM PrdEnt e JOIN PrdEntDet d "
                        "ON d.PrdEntId = e.PrdEntId AND d.NewId = 1 AND d.OldId = 1 LEFT JOIN SP s ON s.SPId = d.SpId "
                        "WHERE e.NewId = 1 AND e.RgPgNo >= '2025-03-01' AND (d.DocId = 99 OR s.UpStk = '1') "
                        "GROUP BY d.PrdEntId, d.DocId");
}
BENCHMARK(ExpiryAgeingFloor)->Name("ExpiryAgeingFloor/all")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

// The library's plain main does no preparation, so setup() has to provide everything the reports
// need, the context included.
BENCHMARK_MAIN();
