// Saving a product from the entry window into a company of 50,000 products:
// the window's checks, the grid checks, the one-transaction save and the
// cached product lists brought up to date; and the next generated code in a
// sub group that holds 1,000 products (codes 1 to 1,000, so the whole run is
// walked).

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/cachedlists.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "services/masters/products/productentry.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using vv::bench::BenchFolder;
namespace db = vv::db;
namespace mp = vv::masters::products;

constexpr int kProducts = 50000;
constexpr int kSubGroup = 7;
constexpr int kInSubGroup = 1000;
const QString kPrefix = QStringLiteral("0307");

struct Company {
    BenchFolder folder;
    BenchFolder::Company company;
};

std::unique_ptr<Company> current;

Company& company()
{
    if (current)
        return *current;
    current = std::make_unique<Company>();
    Company& c = *current;
    c.company = c.folder.createCompany(QStringLiteral("Product Traders"));
    {
        auto mst = c.folder.masters(c.company.companyId);
        vv::bench::addProducts(*mst, c.company.companyId, kProducts);
        // One sub group of 1,000 products with generated codes.
        mst->execute(QStringLiteral("Update PrdMst set PrdGrpId = ?, PrdCode = ? || substr('000' || PrdId, -3) "
                                    "where PrdId < ?"),
                     {kSubGroup, kPrefix, kInSubGroup});
        mst->execute(QStringLiteral("Update PrdMst set PrdGrpId = ?, PrdCode = ? where PrdId = ?"),
                     {kSubGroup, kPrefix + QStringLiteral("1000"), kInSubGroup});
    }
    if (!vv::app::openCompany(c.company.companyId, c.company.yearId))
        throw std::runtime_error("the company did not open");
    vv::RequeryPrdLists();
    return c;
}

void ProductSaveWithChecksAndLists(benchmark::State& state)
{
    Company& c = company();
    vv::Context& cx = vv::ctx();
    static int n = 0;  // the benchmark runs several times over the same company
    for (auto _ : state) {
        mp::ProductEntry e;
        e.name = QStringLiteral("BENCH PRODUCT-%1").arg(++n);
        e.code = QStringLiteral("B%1").arg(n);
        e.subGroupId = 3;
        e.unit1 = 1;
        e.unit2 = 2;
        e.fields = {{1, QStringLiteral("0"), QStringLiteral("X")}, {2, QStringLiteral("3"), QStringLiteral("5")}};
        e.suppliers = {{QDate(2024, 5, 1), 4, QStringLiteral("S1")}};
        e.godowns = {{1, 5, 10}};
        mp::Refusal r = mp::FormValidating(*cx.gCnMst, c.company.companyId, e);
        if (!r)
            r = mp::ValidatePrdGrids(cx.gCnYear.get(), c.company.companyId, c.company.yearId, e, false).refusal;
        if (r) {
            state.SkipWithError(("the product was refused: " + r.message.toStdString()).c_str());
            return;
        }
        const int id = mp::SavePrdMst(*cx.gCnMst, c.company.companyId, 1, 0, e);
        mp::PutPrdInLists(*cx.gCnMst, id);
    }
    state.counters["products"] = static_cast<double>(cx.gRsPrd.size());
}
BENCHMARK(ProductSaveWithChecksAndLists)->Unit(benchmark::kMillisecond)->UseRealTime();

void NextCodeInSubGroup(benchmark::State& state)
{
    Company& c = company();
    for (auto _ : state) {
        const auto code = mp::nextProductCode(*vv::ctx().gCnMst, c.company.companyId, kPrefix, QStringLiteral("1"));
        if (code != kPrefix + QStringLiteral("001")) {
            state.SkipWithError("unexpected code");
            return;
        }
    }
    state.counters["codes"] = kInSubGroup;
}
BENCHMARK(NextCodeInSubGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, false, [] { current.reset(); });
}
