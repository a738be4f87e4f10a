// Windows that list every account of a company: the posting-definition window
// (its 21 account boxes filled from one read) and the account search dialog.
// Each run makes the window as its menu does, on an open company with the
// given number of party accounts. Argument: accounts.

#include "gen/benchmain.h"
#include "app/company.h"
#include "gen/largeyear.h"
#include "masters/accounts/frmSrchAct.h"
#include "settings/frmActSetPrdNo.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using vv::bench::BenchFolder;

struct Accounts {
    BenchFolder folder;
    BenchFolder::Company company;
    int count = -1;
};

std::unique_ptr<Accounts> current;

// One open company holding `count` accounts; made again only for another size.
bool open(int count)
{
    if (!current || current->count != count) {
        current.reset();
        current = std::make_unique<Accounts>();
        current->company = current->folder.createCompany(QStringLiteral("Account Traders"));
        auto mst = current->folder.masters(current->company.companyId);
        vv::bench::addAccounts(*mst, current->company.companyId, count);
        current->count = count;
        if (!vv::app::openCompany(current->company.companyId, current->company.yearId))
            return false;
    }
    return true;
}

void PostingDefinitionWindowOpen(benchmark::State& state)
{
    if (!open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    for (auto _ : state) {
        vv::settings::frmActSetPrdNo window;
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(PostingDefinitionWindowOpen)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void AccountSearchFill(benchmark::State& state)
{
    if (!open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    for (auto _ : state) {
        vv::masters::frmSrchAct dialog(nullptr);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(AccountSearchFill)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
