// Update Database over large years: the three engine checks with nothing to
// repair and with 1% of the documents gone; a second batch movement rebuild
// with nothing missing; the bill-wise repair with nothing to repair.

#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/repairyear.h"
#include "services/batches/rebuild.h"
#include "utilities/bwrepair.h"
#include "utilities/integrity.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

using namespace vv;

namespace {

constexpr int kDocuments = 100000;
constexpr int kLinesPerDocument = 10;

// One program folder for every benchmark, with one company per data set.
bench::BenchFolder& folder()
{
    static bench::BenchFolder f;
    return f;
}

struct YearFile {
    bench::BenchFolder::Company company;
    QString path;
    QString pristine;  // a copy as generated
};

template <typename Fill>
YearFile makeYear(const QString& name, Fill&& fill)
{
    YearFile y;
    y.company = folder().createCompany(name);
    {
        auto cn = folder().year(y.company);
        fill(*cn, y.company);
        y.path = cn->path();
    }
    y.pristine = y.path + QStringLiteral(".pristine");
    QFile::remove(y.pristine);
    if (!QFile::copy(y.path, y.pristine))
        throw std::runtime_error("the year file could not be copied");
    return y;
}

std::unique_ptr<db::Connection> restored(const YearFile& y)
{
    QFile::remove(y.path);
    if (!QFile::copy(y.pristine, y.path))
        throw std::runtime_error("the year file could not be restored");
    return std::make_unique<db::Connection>(y.path);
}

const YearFile& engineYear()
{
    static const YearFile y = makeYear(QStringLiteral("Engine checks"), [](db::Connection& cn, auto c) {
        bench::addEngineDocuments(cn, c.companyId, c.yearId, kDocuments, kLinesPerDocument);
    });
    return y;
}

void runChecks(db::Connection& cn)
{
    utilities::ChkStkEntries(nullptr, &cn);
    utilities::ChkActEntries(nullptr, &cn);
    utilities::ChkDupEntries(nullptr, &cn);
}

void useCompany(const bench::BenchFolder::Company& c)
{
    ctx().gNewId = c.companyId;
    ctx().gYearId = c.yearId;
    ctx().gLocId = 1;
}

void EngineChecksNothingToRepair(benchmark::State& state)
{
    const YearFile& y = engineYear();
    useCompany(y.company);
    auto cn = std::make_unique<db::Connection>(y.path);
    for (auto _ : state)
        runChecks(*cn);
    state.counters["documents"] = kDocuments;
}
BENCHMARK(EngineChecksNothingToRepair)->Name("EngineChecks/clean/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

void EngineChecksOnePercentOrphans(benchmark::State& state)
{
    const YearFile& y = engineYear();
    useCompany(y.company);
    std::unique_ptr<db::Connection> cn;
    qint64 removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cn.reset();
        cn = restored(y);
        // Every hundredth document deleted without its engine rows.
        cn->execute("Delete from SP where SPId % 100 = 0");
        state.ResumeTiming();
        runChecks(*cn);
        state.PauseTiming();
        removed = kDocuments * 2 - cn->query("Select Count(*) from MdlsDefM").field(0, 0).toInt();
        state.ResumeTiming();
    }
    state.counters["links_removed"] = double(removed);
}
BENCHMARK(EngineChecksOnePercentOrphans)->Name("EngineChecks/orphans1pct/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

void RebuildNothingMissing(benchmark::State& state)
{
    static const YearFile y = makeYear(QStringLiteral("Batch rebuild"), [](db::Connection& cn, auto c) {
        bench::addBatchDocuments(cn, c.companyId, c.yearId, 50000, kLinesPerDocument);
    });
    auto cn = std::make_unique<db::Connection>(y.path);
    auto mst = folder().masters(y.company.companyId);
    const services::batches::RebuildScope scope{y.company.companyId, y.company.yearId, 1, QDate(2024, 4, 1)};
    int added = 0;
    for (auto _ : state) {
        const auto r = services::batches::rebuildMovements(*cn, mst.get(), scope);
        added += r.rowsAdded + r.batchesAdded;
    }
    if (added != 0)
        state.SkipWithError("the rebuild added rows to a complete year");
    state.counters["lines"] = 500000;
}
BENCHMARK(RebuildNothingMissing)->Name("Rebuild/second/500000")->Unit(benchmark::kMillisecond)->Iterations(3);

void BillWiseNothingToRepair(benchmark::State& state)
{
    static const YearFile y = makeYear(QStringLiteral("Bill wise"), [](db::Connection& cn, auto c) {
        bench::addBillWise(cn, c.companyId, c.yearId, 60000, 40000, 150000);
    });
    auto cn = std::make_unique<db::Connection>(y.path);
    const utilities::BwScope scope{y.company.companyId, y.company.yearId, 1, QDate(2024, 4, 1), QDate(2025, 3, 31)};
    qint64 failures = 0;
    for (auto _ : state)
        failures += utilities::checkBillWise(*cn, scope).size();
    const qint64 changes = cn->query("Select Count(*) from AgA1").field(0, 0).toInt();
    if (failures != 0 || changes != 100000)
        state.SkipWithError("the repair changed a year with nothing to repair");
    state.counters["items"] = 100000;
    state.counters["adjustments"] = 150000;
}
BENCHMARK(BillWiseNothingToRepair)->Name("ChkBWAdj/clean/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
