// Balances, bill-wise load and stock valuation over large years: one busy
// account's closing balance, every account's balance at once, the bill-wise
// dialog's load for a party with many open items, and the stock value of
// every product by the last purchase rate.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "gen/largeyear.h"
#include "gen/stockyear.h"
#include "gen/vouchers.h"
#include "services/balances/balances.h"
#include "services/valuation/valuation.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

// Times four reads over data that is built once and then shared. ledger() makes and opens one
// company on first use, and three of the benchmarks work on it through the connections and ids in
// ctx(), so they call ledger() before they touch the context. The stock valuation takes its own
// generated year from stockYear() and needs no open company. Building stays outside the timed
// loops, and a run that filters benchmarks out makes only the data its chosen ones ask for.
constexpr int kAccounts = 5000;
constexpr int kVoucherLines = 1000000;
constexpr int kBusyEntries = 100000;
constexpr int kOpenItems = 20000;

// One open company: 5,000 party accounts, 1,000,000 voucher lines (the busy
// account on 100,000 headers and lines), a party with 20,000 open items.
struct Ledger {
    bench::BenchFolder folder;
    bench::BenchFolder::Company company;
    qint64 busy = 0;
    qint64 party = 0;
    QDate from{2024, 4, 1};
    QDate to{2025, 3, 31};
    // Result of openCompany. ledger() does not try again after a failure, so the benchmarks that
    // use the ledger test this flag first and skip with an error.
    bool opened = false;
};

// Held by pointer, not as a function static like the stock year, so that the callback given to
// runBenchmarks can destroy it.
std::unique_ptr<Ledger> current;

Ledger& ledger()
{
    if (current)
        return *current;
    current = std::make_unique<Ledger>();
    Ledger& x = *current;
        x.company = x.folder.createCompany(QStringLiteral("Balance Traders"));
        {
            // Both building handles go out of scope with this block, before openCompany opens the
            // company for the program.
            auto mst = x.folder.masters(x.company.companyId);
            bench::addAccounts(*mst, x.company.companyId, kAccounts);
            std::vector<qint64> accounts;
            // The fixed order makes the two picks below repeatable: the lowest id becomes the busy
            // account, the next one the party. at() throws if fewer than two accounts were found.
            mst->forEach(QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND ActGrpId IN (4, 5) ORDER BY ActId"),
                         {x.company.companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                             accounts.push_back(r[0].toInt());
                             return true;
                         });
            x.busy = accounts.at(0);
            x.party = accounts.at(1);
            auto year = x.folder.year(x.company);
            // The bulk load need not wait for the disk. The setting belongs to this connection
            // alone and ends with it.
            year->execute(QStringLiteral("PRAGMA synchronous = OFF"));
            bench::addVouchers(*year, x.company.companyId, x.company.yearId, x.from, accounts,
                               {kVoucherLines, 4, x.busy, kBusyEntries});
            bench::addOpenItems(*year, x.company.companyId, x.company.yearId, x.from, x.party, kOpenItems);
        }
    x.opened = app::openCompany(x.company.companyId, x.company.yearId);
    return x;
}

void ZNActBalBusyAccount(benchmark::State& state)
{
    Ledger& l = ledger();
    if (!l.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZNActBal(l.busy, l.to, QStringLiteral("CL"), c.gCnYear.get(), c.gCnMst.get(),
                                          c.gNewId, c.gYearId, QString(), 0));
}
// Wall time is reported, so waiting for the file counts as well as processor work. The size in the
// name is plain text repeating kBusyEntries and has to be changed along with it.
BENCHMARK(ZNActBalBusyAccount)->Name("ZNActBal/100000")->Unit(benchmark::kMillisecond)->UseRealTime();

void AllBalances(benchmark::State& state)
{
    Ledger& l = ledger();
    if (!l.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    Context& c = ctx();
    size_t n = 0;
    for (auto _ : state) {
        auto all = balances::allBalances(*c.gCnYear, l.to, QStringLiteral("CL"), c.gNewId, c.gYearId, 0);
        n = all.size();
        benchmark::DoNotOptimize(all);
    }
    state.counters["accounts"] = static_cast<double>(n);
}
BENCHMARK(AllBalances)->Name("AllBalances/5000/1000000")->Unit(benchmark::kMillisecond)->UseRealTime();

void BillWiseDialogLoad(benchmark::State& state)
{
    Ledger& l = ledger();
    if (!l.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    billwise::DocIdentity doc;
    doc.companyId = ctx().gNewId;
    doc.yearId = ctx().gYearId;
    doc.docId = 21;
    doc.docPref = QStringLiteral("R");
    doc.docNo = 999999;
    doc.docDate = l.to;
    doc.dueDate = l.to;
    doc.actId = l.party;
    // The document stands on the credit side, so the items to list against it are debits.
    doc.ownEffect = billwise::Credit;
    doc.listEffect = billwise::Debit;
    doc.amount = 250000;
    // Made once, before timing: a pass measures PopGrid refilling the same window, not the
    // window's construction.
    entries::FrmBilAdjDoc window;
    for (auto _ : state) {
        window.PopGrid(doc, 1);
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BillWiseDialogLoad)->Name("BillWiseDialogLoad/20000")->Unit(benchmark::kMillisecond)->UseRealTime();

bench::StockYear& stockYear()
{
    static bench::StockYear y = [] {
        bench::StockYear s = bench::programStockYear();
        bench::addDocumentLines(s);
        return s;
    }();
    return y;
}

void StockValueLastPurchase(benchmark::State& state)
{
    bench::StockYear& y = stockYear();
    const services::stock::KindLists kinds{y.inKinds, y.outKinds};
    services::valuation::ValuationRequest r;
    r.companyId = y.companyId;
    r.yearId = y.yearId;
    r.yearFrom = y.from;
    r.date = y.to;
    r.kind = services::PosKind::Closing;
    r.basis = 1;
    r.locationId = 1;
    int walked = 0;
    for (auto _ : state) {
        // The callback keeps its first argument from the latest call, so the products counter is
        // the last progress figure received, or 0 if there was none.
        benchmark::DoNotOptimize(services::valuation::stockValue(*y.masters, *y.year, kinds, r,
                                                                 [&](int v, int) { walked = v; }));
    }
    state.counters["products"] = walked;
}
BENCHMARK(StockValueLastPurchase)->Name("GetStkVal/basis1/10000")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
