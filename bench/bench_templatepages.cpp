// The day book (RptDayBook.rpt) through its window's own output beside its
// floors in the same run (gen/templatepages.h says what each side does).
//
// DayBookPages/<figure>/N: a day book run of N vouchers (a head row and a
// line row each in JVTempReg, as the build writes them), as the register
// window hands it to its template: First (the preview's first page), Last
// (its last page) and Text (the run as a text file).
// Targets, as ratios in one run: First and Text within 1.5x of their floors;
// the process grows by under 100 MB at 1,000,000 vouchers
// ("peak_growth_MB", over the open company, the preview to its last page and
// then the text file).

#include "gen/benchmain.h"
#include "common/context.h"
#include "gen/templatepages.h"
#include "reports/common/templaterun.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace vv;

namespace {

std::unique_ptr<bench::pages::PageCompany> current;

bench::pages::PageCompany& company()
{
    if (!current)
        current = std::make_unique<bench::pages::PageCompany>(QStringLiteral("templatepages"),
                                                              QStringLiteral("Page Traders"));
    return *current;
}

constexpr qint64 kRun = 7;

// A day book run of `vouchers` vouchers: a head row (date, number, kind,
// party, remark, the amount on its side) and a line row each.
void writeRun(int vouchers)
{
    db::Connection& w = *ctx().gCnWork;
    w.execute(QStringLiteral("DELETE FROM JVTempReg"));
    w.execute(QStringLiteral("BEGIN IMMEDIATE"));
    w.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1 * 2) "
                  "INSERT INTO JVTempReg (TempId, SrNo, File1Id, DocDate, DocNo, DocId, Particuler, DocRmk, DrAmt, "
                  "CrAmt, OpAmt) SELECT ?2, i / 2 + 1, i / 2 + 1, "
                  "CASE WHEN i % 2 = 0 THEN date('2024-04-01', '+' || (i / 2 * 365 / ?1) || ' days') END, "
                  "CASE WHEN i % 2 = 0 THEN 'R' || (i / 2) ELSE '' END, 'RCPT', "
                  "CASE WHEN i % 2 = 0 THEN 'Party Account ' || (i / 2 % 5000) ELSE '   Cash Account' END, "
                  "CASE WHEN i % 6 = 0 THEN 'Against bill ' || i ELSE '' END, "
                  "CASE WHEN i % 2 = 0 THEN (i % 100000) / 100.0 + 10 ELSE 0 END, "
                  "CASE WHEN i % 2 = 1 THEN ((i - 1) % 100000) / 100.0 + 10 ELSE 0 END, 0 FROM n"),
              {vouchers, kRun});
    w.execute(QStringLiteral("COMMIT"));
    bench::syncToDisk(ctx().gWorkDbPath);
}

reports::TemplateRun dayBookRun()
{
    reports::TemplateRun t;
    t.templateName = QStringLiteral("RptDayBook.rpt");
    t.company = reports::CompanySet::Registers;
    t.parameters = {{QStringLiteral("RptTitle"), QStringLiteral("Day Book  ")}};
    t.runColumn = QStringLiteral("JVTempReg.TempId");
    t.runId = kRun;
    return t;
}

void DayBookPages(benchmark::State& state, bench::pages::Figure figure)
{
    bench::pages::PageCompany& c = company();
    if (!c.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const int vouchers = static_cast<int>(state.range(0));
    writeRun(vouchers);
    bench::pages::measure(state, figure, dayBookRun(), 2LL * vouchers);
    state.counters["vouchers"] = vouchers;
}

void DayBookFirst(benchmark::State& state) { DayBookPages(state, bench::pages::Figure::First); }
void DayBookLast(benchmark::State& state) { DayBookPages(state, bench::pages::Figure::Last); }
void DayBookText(benchmark::State& state) { DayBookPages(state, bench::pages::Figure::Text); }

BENCHMARK(DayBookFirst)->Name("DayBookPages/First")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(DayBookLast)->Name("DayBookPages/Last")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(DayBookText)->Name("DayBookPages/Text")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
