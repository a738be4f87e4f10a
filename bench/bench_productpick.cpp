// Picking and finding products in a company of 50,000: the selection popup
// positioned on typed letters (its page read and its list filled), the
// search by prefix, by "*" contains and "?" position patterns, and every
// product ("*") into the search dialog's result list. Argument: products.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "masters/products/FrmPrdSelect.h"
#include "masters/products/frmSrchPrdAll.h"
#include "masters/products/productsearch.h"
#include "platform/ui/reportlist.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using vv::bench::BenchFolder;
namespace products = vv::masters::products;

// Times product lookups against one generated company that the benchmarks share through current.
// Each benchmark calls open first, which builds the company on the first call and hands the same
// one back while the product count stays equal. The count of -1 matches no benchmark argument, so
// a company whose building was cut short by an exception is built again. Popup and dialog are
// created before their timed loops, so only their refilling is measured.
struct Products {
    BenchFolder folder;
    BenchFolder::Company company;
    int count = -1;
};

std::unique_ptr<Products> current;

// The old company is released before the next is created, so two generated folders never stand
// side by side. The count is stored only after addProducts has returned.
bool open(int count)
{
    if (!current || current->count != count) {
        current.reset();
        current = std::make_unique<Products>();
        current->company = current->folder.createCompany(QStringLiteral("Product Traders"));
        auto mst = current->folder.masters(current->company.companyId);
        vv::bench::addProducts(*mst, current->company.companyId, count);
        current->count = count;
        if (!vv::app::openCompany(current->company.companyId, current->company.yearId))
            return false;
    }
    return true;
}

// Typed letters spread over the list, so no run is served by a warm page.
const char* const kTyped[] = {"PARA", "CRO", "AM", "SY", "B", "ZI", "VIT", "D"};

void PopupPositionedOnTypedLetters(benchmark::State& state)
{
    if (!open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    products::FrmPrdSelect popup;
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps after the eight entries: the ninth pass types "PARA" again.
        popup.txtPrd->setText(QString::fromLatin1(kTyped[i++ % std::size(kTyped)]));
        popup.Activate();
        benchmark::DoNotOptimize(popup.cmbPrd);
    }
}
BENCHMARK(PopupPositionedOnTypedLetters)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One body serves the three captures below; the pattern is the only difference between them.
void SearchPattern(benchmark::State& state, const char* pattern)
{
    if (!open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    size_t found = 0;
    for (auto _ : state) {
        const auto rows = products::searchProducts(*vv::ctx().gCnMst, vv::ctx().gNewId,
                                                   products::SearchField::Name, QString::fromLatin1(pattern));
        // An empty result object counts as 0, so in the counter it looks the same as a search
        // without matches.
        found = rows ? rows->size() : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(SearchPattern, Prefix, "PARA")->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SearchPattern, Contains, "*SYR")->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SearchPattern, Position, "??RA")->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

void SearchAllIntoResultList(benchmark::State& state)
{
    if (!open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    products::frmSrchPrdAll dialog;
    for (auto _ : state) {
        dialog.txtPrdName->setText(QStringLiteral("*"));
        // setText does not move the focus, so the handler is called directly.
        dialog.nameLeft();
        // Compared with the benchmark argument: for 50000 the list must hold exactly 50,000 rows.
        if (dialog.lvwPrd->rowCount() != state.range(0))
            state.SkipWithError("not every product was listed");
    }
}
BENCHMARK(SearchAllIntoResultList)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The callback lets the company go before main returns; left alone, the static pointer would
    // hold it until static destruction.
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
