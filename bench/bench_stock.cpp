// Stock and batch services over a large year: every product's closing
// position at once, one busy product's position, a product's batch balances
// for the picker, and the edit/delete guard of a receipt with many issues after it.

#include "gen/benchmain.h"
#include "gen/stockyear.h"
#include "services/batches/batches.h"
#include "services/stock/stock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;
using namespace vv::services;

namespace {

// The year is built on the first call and shared by the benchmarks here. They call this before
// their timed loop, so the build itself stays out of the timings.
bench::StockYear& year()
{
    static bench::StockYear y = bench::programStockYear();
    return y;
}

// Builds a new KindLists from the shared year on each call. The two position benchmarks over the
// whole product list call it inside the timed loop, GetPosBusyProduct once before it.
stock::KindLists kinds()
{
    return {year().inKinds, year().outKinds};
}

void StockPositions(benchmark::State& state)
{
    bench::StockYear& y = year();
    const stock::StockScope scope{y.companyId, y.yearId};
    // Prepared before the loop, so turning the year's product list into ProductIds is not
    // measured.
    const stock::ProductIds products = y.products;
    for (auto _ : state) {
        auto all = stock::positions(*y.year, *y.masters, scope, kinds(), PosKind::Closing, y.to, 0, products);
        benchmark::DoNotOptimize(all);
    }
    state.counters["products"] = static_cast<double>(y.products.size());
}
BENCHMARK(StockPositions)->Name("StockPositions/10000")->Unit(benchmark::kMillisecond);

void StockPositionsFreeInBoxes(benchmark::State& state)
{
    bench::StockYear& y = year();
    // The last scope field is 2 and the mode passed below is 1, the unit2 and mode1 of the
    // benchmark's name. The other arguments match StockPositions, so the gap between the two
    // timings is the cost of these two settings.
    const stock::StockScope scope{y.companyId, y.yearId, 0, 0, 0, 2};
    const stock::ProductIds products = y.products;
    for (auto _ : state) {
        auto all = stock::positions(*y.year, *y.masters, scope, kinds(), PosKind::Closing, y.to, 1, products);
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(StockPositionsFreeInBoxes)->Name("StockPositions/10000/unit2/mode1")->Unit(benchmark::kMillisecond);

void GetPosBusyProduct(benchmark::State& state)
{
    bench::StockYear& y = year();
    const stock::StockScope scope{y.companyId, y.yearId, 0, 1};
    const stock::KindLists k = kinds();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            stock::position(*y.year, *y.masters, scope, k, y.busyProduct, PosKind::Closing, y.to, 0));
}
BENCHMARK(GetPosBusyProduct)->Name("GetPos/2000")->Unit(benchmark::kMicrosecond);

void BatchBalances(benchmark::State& state)
{
    bench::StockYear& y = year();
    const batches::BatchScope scope{y.companyId, y.yearId, 1, 1, 0};
    size_t n = 0;
    for (auto _ : state) {
        auto rows = batches::productBatchBalances(*y.year, *y.masters, scope, y.batchProduct, y.to);
        // Overwritten on each pass, so the counter shows the batches of one call and not a sum
        // over the iterations.
        n = rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["batches"] = static_cast<double>(n);
}
BENCHMARK(BatchBalances)->Name("BatchBalances/200")->Unit(benchmark::kMicrosecond);

void AllowEditDelGuard(benchmark::State& state)
{
    bench::StockYear& y = year();
    // The receipt line is put together once outside the loop, which leaves checkEditDel as the
    // timed work.
    const batches::ReceiptLine line{{y.companyId, y.yearId, 1, 1, 0}, y.busyProduct, y.guardBatch, {y.guardReceipt}, 92};
    for (auto _ : state)
        benchmark::DoNotOptimize(batches::checkEditDel(*y.year, *y.masters, line, y.from, 0));
}
BENCHMARK(AllowEditDelGuard)->Name("AllowEditDel/2000")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
