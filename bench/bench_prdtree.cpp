// The product master on the shared catalogue of 50,000 products in 500 sub
// groups: the tree data (three ordered queries), the window's rebuild of its
// tree from them, and the rename of a part value that 10,000 products use,
// which re-composes all their names in one transaction.

#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "masters/products/FrmProductMaster.h"
#include "masters/products/parts.h"
#include "masters/products/prdtree.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using vv::bench::BenchFolder;
namespace products = vv::masters::products;

struct Company {
    BenchFolder folder;
    BenchFolder::Company company;
    vv::bench::Catalogue catalogue;
};

std::unique_ptr<Company> current;

// One open company holding the catalogue, made once for every benchmark.
Company* open()
{
    if (!current) {
        auto c = std::make_unique<Company>();
        c->company = c->folder.createCompany(QStringLiteral("Product Traders"));
        {
            auto mst = c->folder.masters(c->company.companyId);
            c->catalogue = vv::bench::addCatalogue(*mst, c->company.companyId);
        }
        if (!vv::app::openCompany(c->company.companyId, c->company.yearId))
            return nullptr;
        current = std::move(c);
    }
    return current.get();
}

void TreeData(benchmark::State& state)
{
    Company* c = open();
    if (!c) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    for (auto _ : state) {
        const products::TreeData tree = products::loadTree(*vv::ctx().gCnMst, c->company.companyId);
        if (tree.products != c->catalogue.products) {
            state.SkipWithError("the tree does not hold every product");
            return;
        }
        benchmark::DoNotOptimize(tree.nodes.data());
    }
    state.counters["products"] = c->catalogue.products;
}
BENCHMARK(TreeData)->Unit(benchmark::kMillisecond)->UseRealTime();

void TreeWindowRebuild(benchmark::State& state)
{
    Company* c = open();
    if (!c) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    products::FrmProductMaster window;
    for (auto _ : state)
        window.PopTView();
}
BENCHMARK(TreeWindowRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each run renames the value there and back in turn, so every run changes the
// names of the 10,000 products that use it.
void PartRename(benchmark::State& state)
{
    Company* c = open();
    if (!c) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    vv::db::Connection& mst = *vv::ctx().gCnMst;
    const int id = static_cast<int>(c->catalogue.part1.front());
    const QString names[2] = {QStringLiteral("PARACIP"), QStringLiteral("PARACIP FORTE")};
    int turn = 0;
    for (auto _ : state) {
        products::PartSave save;
        save.list = 1;
        save.id = id;
        save.previousName = names[turn];
        save.name = names[1 - turn];
        products::savePart(mst, c->company.companyId, save);
        turn = 1 - turn;
    }
    const auto used = mst.query(QStringLiteral("select count(*) from PrdMst where PrdId1 = ?"), {id});
    state.counters["products"] = static_cast<double>(used[0].toInt());
}
BENCHMARK(PartRename)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    current.reset();
    return 0;
}
