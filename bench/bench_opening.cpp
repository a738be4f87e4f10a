// Opening a company: the time of the whole opening (files, header values,
// cached lists, salesmen group) and of the cached lists alone, and how much
// the process grows over an open empty company. Arguments: products, accounts.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using vv::bench::BenchFolder;

// One program folder with an empty company and a large one; kept between the
// runs Google Benchmark makes of one size, made again for another size.
struct Opening {
    BenchFolder folder;
    BenchFolder::Company empty, large;
    int products = -1, accounts = -1;
};

std::unique_ptr<Opening> current;

Opening& opening(int products, int accounts)
{
    if (!current || current->products != products || current->accounts != accounts) {
        current.reset();
        current = std::make_unique<Opening>();
        current->empty = current->folder.createCompany(QStringLiteral("Empty Traders"));
        current->large = current->folder.createCompany(QStringLiteral("Large Distributors"));
        auto mst = current->folder.masters(current->large.companyId);
        vv::bench::addProducts(*mst, current->large.companyId, products);
        vv::bench::addAccounts(*mst, current->large.companyId, accounts);
        current->products = products;
        current->accounts = accounts;
    }
    return *current;
}

// The empty company open and freed memory handed back: what the large one is measured against.
long long baseline(const Opening& o)
{
    if (!vv::app::openCompany(o.empty.companyId, o.empty.yearId))
        return -1;
    malloc_trim(0);
    const long long rss = vv::bench::currentRss();
    vv::bench::resetPeakRss();
    return rss;
}

void reportMemory(benchmark::State& state, long long base)
{
    constexpr double mb = 1024.0 * 1024.0;
    state.counters["rss_growth_MB"] = static_cast<double>(vv::bench::currentRss() - base) / mb;
    state.counters["peak_growth_MB"] = static_cast<double>(vv::bench::peakRss() - base) / mb;
}

void CompanyOpening(benchmark::State& state)
{
    Opening& o = opening(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const long long base = baseline(o);
    if (base < 0) {
        state.SkipWithError("the empty company could not be opened");
        return;
    }
    for (auto _ : state) {
        if (!vv::app::openCompany(o.large.companyId, o.large.yearId)) {
            state.SkipWithError("the company could not be opened");
            return;
        }
    }
    reportMemory(state, base);
}
BENCHMARK(CompanyOpening)->Args({0, 0})->Args({50000, 20000})->Args({200000, 20000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The cached lists alone, read again with the large company open.
void CachedListLoad(benchmark::State& state)
{
    Opening& o = opening(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const long long base = baseline(o);
    if (base < 0 || !vv::app::openCompany(o.large.companyId, o.large.yearId)) {
        state.SkipWithError("the companies could not be opened");
        return;
    }
    for (auto _ : state)
        vv::app::LoadCachedLists();
    reportMemory(state, base);
}
BENCHMARK(CachedListLoad)->Args({50000, 20000})->Args({200000, 20000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, false, [] { current.reset(); });
}
