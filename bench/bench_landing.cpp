// The landing rate of a product with many purchase lines, in a year of other
// documents: 50,000 documents of ten lines over 2,000 products, and one
// product bought on 5,000 lines of purchases and goods-received notes spread
// over the year.

#include "gen/largeyear.h"
#include "platform/db/transaction.h"
#include "services/rates/landing.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

// Times one landing rate query over and over against a generated year. The first run of
// LandingRate has landingYear fill the year, and later runs share it, so a benchmark added here
// must leave its rows as they are. kBusy lies outside the filler's products 1 to 2000, so only the
// second loop's lines carry it.
constexpr long kBusy = 999999;

struct LandingYear {
    bench::BenchFolder folder;
    bench::BenchFolder::Company company;
    // Declared after the folder so that both connections are destroyed before it.
    std::unique_ptr<db::Connection> masters, year;
};

LandingYear& landingYear()
{
    // The static runs the build once, however often the library calls the benchmark to settle its
    // iteration count.
    static const std::unique_ptr<LandingYear> y = [] {
        auto made = std::make_unique<LandingYear>();
        LandingYear& l = *made;
        l.company = l.folder.createCompany(QStringLiteral("Landing Traders"));
        l.masters = l.folder.masters(l.company.companyId);
        l.year = l.folder.year(l.company);
        db::Connection& cn = *l.year;
        const QDate from(2024, 4, 1);
        const QString head = QStringLiteral(
            "INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk, DiscRate, STaxRate, AddOthRate, "
            "LessOthRate) VALUES (?, ?, ?, 1, ?, ?, '1', 2, 12.5, 0, 0)");
        const QString line = QStringLiteral(
            "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasRate, Disc1Rate, Disc3Rate, ExRate, "
            "PGdnId) VALUES (?, ?, ?, ?, 10, 1, ?, ?, 5, 2, 0, 1)");
        static const int kinds[] = {93, 92, 93, 94, 210, 86, 93, 95};
        db::Transaction tx(cn);
        long sp = 0;
        long det = 0;
        for (int doc = 0; doc < 50000; ++doc) {
            cn.execute(head, {++sp, l.company.companyId, l.company.yearId, kinds[doc % 8], from.addDays(doc % 365)});
            // Document 285 gives (1995 + 10) % 2000 + 1 = 6 for its tenth line, so products wrap
            // round.
            for (int n = 1; n <= 10; ++n)
                cn.execute(line, {++det, sp, n, static_cast<long>((doc * 7 + n) % 2000 + 1), 10.0 + n, 10.0 + n});
        }
        for (int doc = 0; doc < 5000; ++doc) {
            // 37 shares no factor with 365, so successive documents jump about the year yet reach
            // every day of it.
            cn.execute(head, {++sp, l.company.companyId, l.company.yearId, doc % 2 ? 92 : 94,
                              from.addDays((doc * 37) % 365)});
            cn.execute(line, {++det, sp, 1, kBusy, 100.0 + doc % 50, 100.0 + doc % 50});
        }
        tx.commit();
        // Run once the tables are full, so the planner's statistics describe these rows.
        cn.execute(QStringLiteral("ANALYZE"));
        return made;
    }();
    return *y;
}

void LandingRate(benchmark::State& state)
{
    // Fetched before the loop, which keeps the build out of the timing.
    LandingYear& y = landingYear();
    const services::rates::LandingQuery q{y.company.companyId, y.company.yearId, QDate(2025, 1, 15), kBusy,
                                          {92, 94, 86, 121, 123}, 1, 0, 1};
    for (auto _ : state) {
        const double rate = services::rates::landingRate(*y.year, *y.masters, q);
        benchmark::DoNotOptimize(rate);
    }
    // A fixed number that must follow the second loop's count in landingYear.
    state.counters["lines"] = 5000;
}
BENCHMARK(LandingRate)->Name("GetLandingRate/5000")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
