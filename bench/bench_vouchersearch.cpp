// The voucher search dialog over a year holding 100,000 receipts (and as many
// vouchers of each of the four other kinds): from the query to the shown,
// sorted list with the first receipt highlighted.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "entries/vouchers/frmSearchVchr.h"
#include "gen/largeyear.h"
#include "gen/voucheryear.h"
#include "platform/ui/reportlist.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vv;

namespace {

constexpr int kPerKind = 100000;

struct SearchYear {
    bench::BenchFolder folder;
    bench::BenchFolder::Company company;
    bool opened = false;

    SearchYear()
    {
        company = folder.createCompany(QStringLiteral("Search Traders"));
        {
            auto year = folder.year(company);
            bench::addVouchers(*year, company.companyId, company.yearId, 5 * kPerKind, 1, 20);
        }
        opened = app::openCompany(company.companyId, company.yearId);
    }
};

SearchYear& searchYear()
{
    static SearchYear y;
    return y;
}

void ReceiptSearch(benchmark::State& state)
{
    if (!searchYear().opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    for (auto _ : state) {
        ctx().gDocId = 67;
        auto d = std::make_unique<vouchers::frmSearchVchrWP>();
        d->show();  // fills the list
        QCoreApplication::processEvents();
        if (d->list()->rowCount() != kPerKind || d->pick() <= 0)
            state.SkipWithError("the list does not hold the kind's vouchers");
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["vouchers"] = kPerKind;
}
BENCHMARK(ReceiptSearch)
    ->Name("VoucherSearch/receipts/100000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv, true); }
