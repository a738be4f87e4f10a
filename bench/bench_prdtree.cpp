// The product master on the shared catalogue of 50,000 products in 500 sub
// groups: the tree data (three ordered queries), the window's rebuild of its
// tree from them, and the rename of a part value that 10,000 products use,
// which re-composes all their names in one transaction; and a product's
// latest rate set when every product has rate sets on two dates, for two
// parties and a godown, and one more unit on the later date.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "masters/products/FrmProductMaster.h"
#include "services/masters/products/parts.h"
#include "services/masters/products/prdrates.h"
#include "masters/products/prdtree.h"
#include "platform/db/transaction.h"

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

// Rate sets of every product, in the tables' layouts: general and two party
// rows of unit 1 on two dates, a godown row on each, and unit 2's general row
// on the later date (the latest row, so the latest set is unit 2's).
void addRates(vv::db::Connection& mst, int companyId, qint64 firstProduct, int products)
{
    vv::bench::addAccounts(mst, companyId, 20);
    mst.execute(QStringLiteral("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnCode, GdnName) VALUES (900, ?, 1, 'GB', 'Bench Store')"),
                {companyId});
    const qint64 firstAct = mst.query(QStringLiteral("SELECT Min(ActId) FROM ActMst WHERE NewId = ? AND ActGrpId IN (4, 5)"),
                                      {companyId})[0]
                                .toInt();
    const QString rate = QStringLiteral("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                                        "PurRate, SalRate, PrtyWRateExt, UserId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', 1)");
    const QString godown = QStringLiteral("INSERT INTO PrdGdnRate (PGRId, NewId, PrdId, LocId, GdnId, UnitId, RateDate, "
                                          "PurRate, SalRate, PrdGdnExt, UserId) VALUES (?, ?, ?, 1, 900, 1, ?, ?, ?, '', 1)");
    const QDate dates[2] = {QDate(2024, 4, 1), QDate(2024, 10, 1)};
    qint64 id = 1, gid = 1;
    vv::db::Transaction tx(mst);
    for (int i = 0; i < products; ++i) {
        const qint64 prd = firstProduct + i;
        for (const QDate& d : dates) {
            const double base = 10 + i % 90;
            mst.execute(rate, {id++, companyId, prd, 1, QStringLiteral("1"), d, 0, base, base * 1.2});
            for (int p = 0; p < 2; ++p)
                mst.execute(rate, {id++, companyId, prd, 1, QStringLiteral("2"), d, firstAct + (i + p) % 20, base, base * 1.1});
            mst.execute(godown, {gid++, companyId, prd, d, base, base * 1.15});
        }
        mst.execute(rate, {id++, companyId, prd, 2, QStringLiteral("1"), dates[1], 0, 100.0, 120.0});
    }
    tx.commit();
}

// One open company holding the catalogue, made once for every benchmark.
Company* open()
{
    if (!current) {
        auto c = std::make_unique<Company>();
        c->company = c->folder.createCompany(QStringLiteral("Product Traders"));
        {
            auto mst = c->folder.masters(c->company.companyId);
            c->catalogue = vv::bench::addCatalogue(*mst, c->company.companyId);
            addRates(*mst, c->company.companyId, c->catalogue.firstProduct, c->catalogue.products);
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

// Each run opens another product, as the rate window does on opening.
void LatestRateSet(benchmark::State& state)
{
    Company* c = open();
    if (!c) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    vv::db::Connection& mst = *vv::ctx().gCnMst;
    const long first = static_cast<long>(c->catalogue.firstProduct);
    const long count = c->catalogue.products;
    long step = 0;
    for (auto _ : state) {
        const long product = first + step;
        const auto set = products::latestRateSet(mst, c->company.companyId, product);
        if (!set || set->unitId != 2) {
            state.SkipWithError("the latest set is not the later date's unit 2");
            return;
        }
        benchmark::DoNotOptimize(set->purRate);
        step = (step + 7919) % count;
    }
}
BENCHMARK(LatestRateSet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
