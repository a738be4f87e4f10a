// Opening a company: the whole opening (files, header values, cached lists,
// salesmen group) timed in turn with its floor, the raw read of what it
// loads: the three list queries stepped by SQLite itself on the masters file
// opened as the program opens it, every id and text taken and held
// ("vs_floor" of the medians, "vs_floor_cpu" of the CPU times and
// "vs_floor_fastest" of each side's fastest round, the one to read on a busy
// machine: the rounds alternate, so both sides meet the same load); the cached
// lists alone read again; and how much the process grows over an open empty
// company. Arguments: products, accounts. The folders are kept under
// VEVARE_BENCH_YEAR.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/cachedlists.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "gen/rawyear.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using vv::bench::BenchFolder;

// One program folder with an empty company and a large one; kept between the
// runs Google Benchmark makes of one size, made again for another size.
struct Opening {
    Opening(int p, int a) : folder(QStringLiteral("opening-%1-%2").arg(p).arg(a)), products(p), accounts(a) {}
    BenchFolder folder;
    BenchFolder::Company empty, large;
    int products, accounts;
};

std::unique_ptr<Opening> current;

Opening& opening(int products, int accounts)
{
    if (current && current->products == products && current->accounts == accounts)
        return *current;
    current.reset();
    current = std::make_unique<Opening>(products, accounts);
    Opening& o = *current;
    const auto empty = o.folder.generated() ? o.folder.company(QStringLiteral("Empty Traders")) : std::nullopt;
    const auto large = o.folder.generated() ? o.folder.company(QStringLiteral("Large Distributors")) : std::nullopt;
    if (empty && large) {
        o.empty = *empty;
        o.large = *large;
        return o;
    }
    o.empty = o.folder.createCompany(QStringLiteral("Empty Traders"));
    o.large = o.folder.createCompany(QStringLiteral("Large Distributors"));
    {
        auto mst = o.folder.masters(o.large.companyId);
        vv::bench::addProducts(*mst, o.large.companyId, products);
        vv::bench::addAccounts(*mst, o.large.companyId, accounts);
    }
    vv::bench::syncToDisk(o.folder.file(vv::app::companyFileName('M', o.large.companyId)));
    o.folder.markGenerated();
    return o;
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

// What the lists hold, read raw: each row's ids and the bytes of its texts.
struct RawLists {
    std::vector<qint64> ids;
    std::string texts;
};

void rawList(sqlite3* db, const char* sql, const std::vector<int>& idColumns, const std::vector<int>& textColumns,
             int companyId, RawLists& out)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    if (companyId)
        sqlite3_bind_int(st, 1, companyId);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (const int c : idColumns)
            out.ids.push_back(sqlite3_column_int64(st, c));
        for (const int c : textColumns)
            out.texts.append(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                             size_t(sqlite3_column_bytes(st, c)));
    }
    sqlite3_finalize(st);
}

// The floor: the masters file opened raw as the program opens it, the three
// lists' queries read whole, the file closed.
size_t rawOpening(int companyId)
{
    sqlite3* db = vv::bench::openAsProgram(*vv::ctx().gCnMst, true);
    RawLists lists;
    rawList(db,
            "Select PrdId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst where NewId = ? "
            "Order by upper(PrdName), PrdId",
            {0, 3, 4, 5}, {1, 2}, companyId, lists);
    rawList(db,
            "Select ActId, ActName from ActMst, ActGrpMst where ActMst.NewId = ? And ActMst.ActGrpId = "
            "ActGrpMst.ActGrpId and ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by ActName",
            {0}, {1}, companyId, lists);
    rawList(db, "Select UnitId, UnitName, UnitSName from UnitMst Order by UnitSName", {0}, {1, 2}, 0, lists);
    sqlite3_close_v2(db);
    return lists.ids.size() + lists.texts.size();
}

void CompanyOpening(benchmark::State& state)
{
    Opening& o = opening(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!vv::app::openCompany(o.large.companyId, o.large.yearId)) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    vv::bench::PairedTimes times;
    for (auto _ : state) {
        const bool ok = times.round(
            state, [&] { return vv::app::openCompany(o.large.companyId, o.large.yearId); },
            [&] { return rawOpening(o.large.companyId) > 0; });
        if (!ok) {
            state.SkipWithError("the company could not be opened");
            return;
        }
    }
    times.reportFastest(state);
    // The growth of one more opening over an open empty company.
    const long long base = baseline(o);
    if (base < 0 || !vv::app::openCompany(o.large.companyId, o.large.yearId)) {
        state.SkipWithError("the companies could not be opened");
        return;
    }
    reportMemory(state, base);
}
BENCHMARK(CompanyOpening)
    ->Args({10000, 2500})
    ->Args({100000, 25000})
    ->Args({200000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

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
BENCHMARK(CachedListLoad)->Args({200000, 50000})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, false, [] { current.reset(); });
}
