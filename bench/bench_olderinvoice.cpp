// The older wholesale invoice's show on a year of 1,000,000 lines: a stored
// 20-line bill, every line a batch line, read by the reader with its lines'
// names, batch balances and purchase rates read for the whole bill at once,
// beside its floor: the reader's read of the same bill and one read of the
// balances of its 20 batches.

#include "entries/sales/shownlines.h"
#include "gen/salesyear.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

// The stored bill: the generator's 20-line bill with every line on the first
// batch of its product, saved once per process.
qint64 storedBill()
{
    static const qint64 spId = [] {
        bench::StockYear& y = bench::salesYear();
        y.masters->execute("UPDATE PrdMst SET PrdNoCtrl = '1' WHERE PrdId BETWEEN 101 AND 120");
        itemdocs::ItemDoc d = bench::salesBill(y);
        for (itemdocs::ItemLine& l : d.lines) {
            l.Qty4 = 0;
            l.Qty = 1;
            l.batchCtrl = true;
            const db::Recordset b =
                y.year->query("SELECT PrdEntId, RgEntNo FROM PrdEnt WHERE PrdId = ? LIMIT 1", {l.PrdId});
            l.PrdEntId = b.field(0, 0).toInt();
            l.RgEntNo = b.field(0, 1).toString();
        }
        itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
        const itemdocs::SaveResult r = w.save(d, itemdocs::olderSalesProfile());
        return r.ok() ? r.SPId : qint64(0);
    }();
    return spId;
}

void OlderInvoiceShow(benchmark::State& state)
{
    bench::StockYear& y = bench::salesYear();
    const qint64 sp = storedBill();
    if (sp <= 0) {
        state.SkipWithError("the bill was not saved");
        return;
    }
    const entries::sales::ShownScope scope{y.companyId, y.yearId, 1, 1, y.to};
    for (auto _ : state) {
        const auto d = itemdocs::readDocument(*y.year, *y.masters, sp);
        const auto lines = entries::sales::readShownLines(*y.year, *y.masters, *d, scope);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(OlderInvoiceShow)->Name("OlderInvoiceShow/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

void OlderInvoiceShowFloor(benchmark::State& state)
{
    bench::StockYear& y = bench::salesYear();
    const qint64 sp = storedBill();
    if (sp <= 0) {
        state.SkipWithError("the bill was not saved");
        return;
    }
    const services::batches::BatchScope scope{y.companyId, y.yearId, 1, 1, 0};
    for (auto _ : state) {
        const auto d = itemdocs::readDocument(*y.year, *y.masters, sp);
        std::vector<long> ids;
        for (const itemdocs::ItemLine& l : d->lines)
            ids.push_back(long(l.PrdEntId));
        const auto balances = services::batches::balancesOfBatches(*y.year, *y.masters, scope, ids, y.to);
        benchmark::DoNotOptimize(balances.data());
    }
}
BENCHMARK(OlderInvoiceShowFloor)
    ->Name("OlderInvoiceShowFloor/20lines/1000000")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
