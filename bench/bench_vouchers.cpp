// The voucher posting service over a year of 100,000 vouchers: a ten-line
// journal without a party account through save.

#include "gen/benchmain.h"
#include "common/context.h"
#include "services/vouchers/voucherposting.h"
#include "gen/largeyear.h"
#include "gen/voucheryear.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vv;

namespace {

// Also printed as text in the benchmark's registered name, VoucherSave/journal10/100000, which
// does not follow this constant.
constexpr int kVouchers = 100000;
constexpr int kAccounts = 40;

// The folder is declared before the connections, so on destruction both connections close before
// the folder goes.
struct VoucherYear {
    bench::BenchFolder folder;
    bench::BenchFolder::Company company;
    std::unique_ptr<db::Connection> year, mst;
    qint64 firstAccount = 0;

    VoucherYear()
    {
        company = folder.createCompany(QStringLiteral("Vouchers"));
        mst = folder.masters(company.companyId);
        year = folder.year(company);
        // The new accounts take the ids after the highest in use: a maximum of 120 gives 121 to
        // 160.
        firstAccount = mst->query(QStringLiteral("Select Max(ActId) from ActMst")).field(0, 0).toInt() + 1;
        // Expense accounts: no party among them.
        db::Transaction tx(*mst);
        for (int i = 0; i < kAccounts; ++i)
            mst->execute(QStringLiteral("Insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, "
                                        "ActUsrCode1) values (?, ?, 1, 1, ?, 9, ?)"),
                         {firstAccount + i, company.companyId, QStringLiteral("Expense %1").arg(i),
                          QStringLiteral("E%1").arg(i)});
        // Committed before the vouchers are added, since those name these account ids.
        tx.commit();
        bench::addVouchers(*year, company.companyId, company.yearId, kVouchers, firstAccount, kAccounts);
    }
};

VoucherYear& voucherYear()
{
    // Built on the first call, which JournalSave makes before its timed loop, then kept for the
    // later repetitions.
    static VoucherYear y;
    return y;
}

void JournalSave(benchmark::State& state)
{
    VoucherYear& y = voucherYear();
    const vouchers::Books books{*y.year, *y.mst, y.company.companyId, y.company.yearId, QStringLiteral("1"), 1, -1,
                                QDate(2024, 9, 30), {QDate(2024, 4, 1), QDate(2025, 3, 31)}};
    qint64 no = 1000000;  // the next free number, as the window proposes it
    for (auto _ : state) {
        vouchers::Voucher v;
        v.docId = 69;
        v.docPref = QStringLiteral("J");
        v.docNo = no++;
        v.docDate = QDate(2024, 9, 30);
        v.actId = y.firstAccount;
        v.actEffect = QStringLiteral("1");
        v.docRmk = QStringLiteral("Monthly charges");
        // The header uses firstAccount and the lines the ten ids after it, within the 40 made
        // above. The line amounts 12.5, 25 and so on up to 125 come to 12.5 times 55, the 687.5
        // set as the amount below.
        for (int l = 1; l <= 10; ++l)
            v.lines.push_back({y.firstAccount + l, 0, 12.5 * l});
        v.amount = 687.5;
        const auto r = vouchers::save(books, v);
        if (!r.dialogs.empty())
            state.SkipWithError("a journal without a party asked for the bill-wise dialog");
    }
    state.counters["vouchers"] = kVouchers;
}
// A fixed count gives 500 saves over the five repetitions. Nothing here takes the saved vouchers
// out again, so the count bounds what a run adds to the year.
BENCHMARK(JournalSave)
    ->Name("VoucherSave/journal10/100000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv, true); }
