// Opening balances and account deletion on large data: a cost centre of
// 5,000 opening rows shown in the window, the same rows saved (the bill-wise
// hand-overs returned, no dialog shown), and the decision whether an unused
// account may be deleted over three years of 200,000 voucher lines each
// (the whole scan runs, since nothing uses it).

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "masters/accounts/actdelete.h"
#include "masters/openbal/FrmOpenBal.h"
#include "services/masters/openbal/openbal.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "platform/ui/flexgrid.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

using vv::bench::BenchFolder;
namespace db = vv::db;

// Three benchmarks share one generated company, held in current and built by the first call to
// prepare(). That step makes the accounts, opens the company so that vv::ctx() has its
// connections, adds two earlier years, fills all three with vouchers and saves one set of opening
// rows. Each benchmark therefore calls prepare() before it touches the context, who() or
// openingRows(). The show benchmark reads the saved rows back through the window, the save
// benchmark writes the same rows again, and the deletion benchmark asks about an account outside
// the generated range.
constexpr int kAccounts = 5000;
// The 31 is a starting value that prepare() overwrites from the masters file, so openingRows() and
// addVouchers() give the right accounts only after that has happened.
int kFirstAccount = 31;  // the first of the accounts addAccounts made

struct Large {
    BenchFolder folder;
    BenchFolder::Company company;
};
std::unique_ptr<Large> current;

// Reads both current and the context, so it can be called only once prepare() has opened the
// company.
vv::masters::OpBalWho who()
{
    vv::masters::OpBalWho w;
    w.companyId = current->company.companyId;
    w.yearId = current->company.yearId;
    w.locId = 1;
    w.userId = -1;
    w.yearFrom = vv::ctx().gFinYrFrom;
    return w;
}

// The rows depend on nothing but their index, so repeated saves get identical input. Amounts run
// from 100 to 1096 and start again at i = 997; rows 0, 3, 6 and so on are credits, 1,667 of the
// 5,000.
std::vector<vv::masters::OpRow> openingRows()
{
    std::vector<vv::masters::OpRow> rows;
    for (int i = 0; i < kAccounts; ++i) {
        vv::masters::OpRow r;
        r.actId = kFirstAccount + i;
        r.amount = 100 + i % 997;
        r.credit = i % 3 == 0;
        r.remark = QStringLiteral("opening");
        rows.push_back(r);
    }
    return rows;
}

// 200,000 voucher lines under 20,000 headers of one year, naming the accounts in turn.
void addVouchers(db::Connection& year, int companyId, int yearId)
{
    // One transaction spans the 220,000 inserts; without it each insert would be committed by
    // itself.
    db::Transaction tx(year);
    // The header ids below are fixed at 1 to 20,000, so whatever the file already holds is cleared
    // first, lines before headers.
    year.execute(QStringLiteral("DELETE FROM File2"));
    year.execute(QStringLiteral("DELETE FROM File1"));
    for (int h = 1; h <= 20000; ++h) {
        year.execute(QStringLiteral("INSERT INTO File1 (File1Id, NewId, OldId, DocId, DocNo, ActId, SManId, DrawnBank) "
                                    "VALUES (?, ?, ?, 8, ?, ?, 0, 0)"),
                     {h, companyId, yearId, h, kFirstAccount + h % kAccounts});
        // Line l of header h takes offset (h * 10 + l) % 5000: header 1 names offsets 10 to 19,
        // header 500 names 0 to 9. Over the year each account gets 40 lines.
        for (int l = 0; l < 10; ++l)
            year.execute(QStringLiteral("INSERT INTO File2 (File1Id, ActId, DrawnBank) VALUES (?, ?, 0)"),
                         {h, kFirstAccount + (h * 10 + l) % kAccounts});
    }
    tx.commit();
}

bool prepare()
{
    // Google Benchmark may call a benchmark function more than once to settle its iteration count;
    // later calls reuse the same data.
    if (current)
        return true;
    current = std::make_unique<Large>();
    current->company = current->folder.createCompany(QStringLiteral("Opening Traders"));
    const int company = current->company.companyId;
    {
        auto mst = current->folder.masters(company);
        vv::bench::addAccounts(*mst, company, kAccounts);
        // Works because the generated accounts hold the highest ids without gaps: a maximum of
        // 5030 gives 5030 - 5000 + 1 = 31.
        kFirstAccount = static_cast<int>(mst->query(QStringLiteral("SELECT max(ActId) FROM ActMst"))[0].toInt()) - kAccounts + 1;
        // Leaves the company with MAIN alone, as id 1: the saves pass that id and the window
        // benchmark looks the name up.
        mst->execute(QStringLiteral("DELETE FROM CostMst WHERE NewId = ?"), {company});
        mst->execute(QStringLiteral("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, ?, 1, 'MAIN')"), {company});
    }
    if (!vv::app::openCompany(company, current->company.yearId))
        return false;
    // Two earlier years, copies of the open year's file, each with its own vouchers.
    const QString yearPath = vv::ctx().gYearDbPath;
    // The number serves as year id and as date offset: 101 covers April 2022 to March 2023, 102
    // the year after.
    for (int y : {101, 102}) {
        const QString name = QStringLiteral("OpenBalBench%1.vdb").arg(y);
        if (!vv::files::copyFile(yearPath, current->folder.file(name), false).isEmpty())
            return false;
        db::Connection cn(current->folder.file(name));
        addVouchers(cn, company, y);
        vv::ctx().gCnSys->execute(
            QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (?, ?, ?, ?, ?)"),
            {y, company, QDate(2022 + y - 101, 4, 1), QDate(2023 + y - 101, 3, 31), name});
    }
    // Filled after the copies are taken, so the earlier years do not start from these vouchers.
    addVouchers(*vv::ctx().gCnYear, company, current->company.yearId);
    // Gives the window its rows to show, and lets the timed saves meet a year that already holds
    // them.
    vv::masters::saveOpBal(*vv::ctx().gCnYear, *vv::ctx().gCnMst, who(), 1, openingRows(), 1234.5, QDate(2024, 4, 2));
    return true;
}

void OpeningRowsShown(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("the company could not be prepared");
        return;
    }
    vv::masters::FrmOpenBal window;
    auto* cost = window.findChild<QComboBox*>(QStringLiteral("CboCost"));
    cost->setCurrentIndex(cost->findText(QStringLiteral("MAIN")));
    for (auto _ : state) {
        window.cmdShow_Click();
        benchmark::DoNotOptimize(window.grid()->rows());
    }
    // 5,000 opening rows and two further grid rows make 5,002. The check stands after the loop, so
    // it is not timed.
    if (window.grid()->rows() != kAccounts + 2)
        state.SkipWithError("not every row was shown");
}
BENCHMARK(OpeningRowsShown)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpeningRowsSaved(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("the company could not be prepared");
        return;
    }
    // Built before the loop so that making the rows does not count as saving them.
    const std::vector<vv::masters::OpRow> rows = openingRows();
    for (auto _ : state) {
        const auto items =
            vv::masters::saveOpBal(*vv::ctx().gCnYear, *vv::ctx().gCnMst, who(), 1, rows, 1234.5, QDate(2024, 4, 2));
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(OpeningRowsSaved)->Unit(benchmark::kMillisecond)->UseRealTime();

void AccountDeletionDecided(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("the company could not be prepared");
        return;
    }
    // An account no voucher, balance or master names.
    vv::ctx().gCnMst->execute(QStringLiteral("INSERT OR IGNORE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (99999, ?, 'UNUSED', 4)"),
                              {current->company.companyId});
    const vv::masters::ActDelFiles files{*vv::ctx().gCnSys, *vv::ctx().gCnMst, *vv::ctx().gCnSet, current->folder.path()};
    for (auto _ : state) {
        const bool free = vv::masters::CanDelAct(files, current->company.companyId, 99999);
        // A refusal could come before all the years were read, and the time would then not be that
        // of the whole scan.
        if (!free)
            state.SkipWithError("the unused account was found in use");
        benchmark::DoNotOptimize(free);
    }
}
BENCHMARK(AccountDeletionDecided)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The callback lets the shared company be dropped by runBenchmarks instead of waiting for
    // static destruction.
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
