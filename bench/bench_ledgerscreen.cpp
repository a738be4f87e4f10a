// The ledger screen over a long run, against its floor in the same run.
//
// LedgerScreen/N opens frmLedger on a ledger run of N entries (N rows of
// ActLedg: voucher rows, every tenth row's voucher in detail rows, a
// narration on every tenth row and a cheque on every twentieth), as the
// ledger window shows it, and waits until its first page is drawn; its
// floor reads the columns the screen reads of the same rows raw, in their
// order, and one screen of whole rows (PairedTimes, the two sides
// alternating). Target: within 1.5x of the
// floor at 200,000 entries, and the same ratio from 10,000 to 1,000,000
// (linear). At 1,000,000 it also measures how far the process grows over
// the open company while the screen is open and taken to its last line
// ("screen_peak_growth_MB") and while the same run is written as
// "Ledger.txt" ("text_peak_growth_MB"). Target: under 100 MB each.
//
// The runs are written by bulk SQL in ActLedg's layout into the work file of
// an open company, as the ledger's build leaves them (one run id, RowNo
// counted up in write order).

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "platform/ui/runlist.h"
#include "reports/books/RptLedger.h"
#include "reports/books/frmLedger.h"
#include "reports/common/textreport.h"
#include "services/reports/workrun.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>

using namespace vv;

namespace {

struct Company {
    bench::BenchFolder folder{QStringLiteral("ledgerscreen")};
    bench::BenchFolder::Company company;
    bool opened = false;
};
std::unique_ptr<Company> current;

Company& company()
{
    if (current)
        return *current;
    current = std::make_unique<Company>();
    Company& c = *current;
    const auto made = c.folder.generated() ? c.folder.company(QStringLiteral("Screen Traders")) : std::nullopt;
    c.company = made ? *made : c.folder.createCompany(QStringLiteral("Screen Traders"));
    if (!made)
        c.folder.markGenerated();
    c.opened = app::openCompany(c.company.companyId, c.company.yearId);
    return c;
}

// A run of `entries` rows written as the ledger's build writes them; its id.
qint64 writeRun(int entries)
{
    db::Connection& w = *ctx().gCnWork;
    w.execute(QStringLiteral("DELETE FROM ActLedg"));
    const qint64 run = 1;
    w.execute(QStringLiteral("BEGIN IMMEDIATE"));
    w.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                  "INSERT INTO ActLedg (ActLedgId, PageNo, DocDate, DocNo, DocType, DocIND, Particulars, Narration, "
                  "ChNo, ChBank, InnerCol, DrAmt, CrAmt, BalAmt, TrnId, DocId, MdlId, DocPref, DocNoRpt, RowNo) "
                  "SELECT ?2, 1, "
                  "CASE WHEN i % 10 IN (8, 9) THEN NULL ELSE date('2024-04-01', '+' || (i * 365 / ?1) || ' days') END, "
                  "CASE WHEN i = 0 OR i % 10 IN (8, 9) THEN '' ELSE 'R' || i END, "
                  "CASE WHEN i = 0 OR i % 10 IN (8, 9) THEN '' ELSE 'RCPT' END, "
                  "CASE WHEN i = 0 THEN '0' WHEN i % 10 = 9 THEN '1' ELSE ' ' END, "
                  "CASE WHEN i = 0 THEN 'Opening Balance' WHEN i % 10 = 7 THEN '(As per following detail)' "
                  "ELSE 'Party Account ' || (i % 5000) END, "
                  "CASE WHEN i % 10 = 3 THEN 'Received against bill ' || i ELSE '' END, "
                  "CASE WHEN i % 20 = 5 THEN 'CH' || i ELSE '' END, "
                  "CASE WHEN i % 20 = 5 THEN 'City Bank' ELSE '' END, "
                  "CASE WHEN i % 10 IN (8, 9) THEN (i % 1000) + 0.25 ELSE 0 END, "
                  "CASE WHEN i % 10 IN (8, 9) OR i % 2 = 1 THEN 0 ELSE (i % 1000) + 0.5 END, "
                  "CASE WHEN i % 10 IN (8, 9) OR i % 2 = 0 THEN 0 ELSE (i % 700) + 0.75 END, "
                  "CASE WHEN i % 10 IN (8, 9) OR i = 0 THEN 0 ELSE (i % 9000) - 4500.5 END, "
                  "CASE WHEN i = 0 THEN 0 ELSE i - i % 10 + 1 END, CASE WHEN i = 0 THEN 0 ELSE 67 END, "
                  "CASE WHEN i = 0 THEN 0 ELSE 14 END, 'R', i, i + 1 FROM n"),
              {entries, run});
    w.execute(QStringLiteral("COMMIT"));
    bench::syncToDisk(ctx().gWorkDbPath);
    return run;
}

// The screen open on the run, its first page drawn.
std::unique_ptr<reports::frmLedger> openScreen(qint64 run)
{
    auto s = std::make_unique<reports::frmLedger>();
    s->showRun(run, QStringLiteral("  Ledger of Party Account 1"), QStringLiteral("  "));
    s->show();
    QApplication::processEvents();
    return s;
}

// The columns the screen reads of every row of the run (its index pass),
// raw, in their order; then one screen of whole rows from the top.
qint64 rawRead(qint64 run)
{
    sqlite3* db = ctx().gCnWork->handle();
    qint64 rows = 0, bytes = 0;
    double sum = 0;
    const auto read = [&](const char* sql, int limit) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
        sqlite3_bind_int64(q, 1, run);
        int n = 0;
        while ((limit < 0 || n < limit) && sqlite3_step(q) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(q); ++c) {
                if (sqlite3_column_type(q, c) == SQLITE_TEXT)
                    bytes += sqlite3_column_bytes(q, c);
                else
                    sum += sqlite3_column_double(q, c);
            }
            ++n;
        }
        sqlite3_finalize(q);
        return n;
    };
    rows = read("SELECT RowNo, DocDate, DocIND, length(Narration) > 0, length(ChNo) > 0, DrAmt, CrAmt, BalAmt "
                "FROM ActLedg WHERE ActLedgId = ? ORDER BY RowNo",
                -1);
    read("SELECT * FROM ActLedg WHERE ActLedgId = ? ORDER BY RowNo", 60);
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(sum);
    return rows;
}

void LedgerScreen(benchmark::State& state)
{
    Company& c = company();
    if (!c.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const int entries = static_cast<int>(state.range(0));
    const qint64 run = writeRun(entries);
    bench::PairedTimes times;
    int lines = 0;
    for (auto _ : state) {
        const bool ok = times.round(
            state,
            [&] {
                auto s = openScreen(run);
                lines = s->lvwLedger()->rowCount();
                return s->lvwLedger()->text(0, 3) == QLatin1String("Opening Balance");
            },
            [&] { return rawRead(run) == entries; });
        if (!ok) {
            state.SkipWithError("a side failed");
            return;
        }
    }
    times.report(state);
    state.counters["rows"] = entries;
    state.counters["lines"] = lines;
    if (entries >= 1000000) {
        // The screen open and taken to its last line, then the same run as text.
        malloc_trim(0);
        long long base = bench::currentRss();
        bench::resetPeakRss();
        {
            auto s = openScreen(run);
            s->lvwLedger()->setFocus();
            s->lvwLedger()->setSelectedRow(s->lvwLedger()->rowCount() - 1);
            QApplication::processEvents();
            benchmark::DoNotOptimize(s->lvwLedger()->text(s->lvwLedger()->rowCount() - 1, 4));
            state.counters["screen_peak_growth_MB"] = double(bench::peakRss() - base) / (1024.0 * 1024.0);
        }
        QApplication::processEvents();
        malloc_trim(0);
        base = bench::currentRss();
        bench::resetPeakRss();
        reports::LedgerHeading h;
        h.accountName = QStringLiteral("Party Account 1");
        h.from = ctx().gFinYrFrom;
        h.to = ctx().gFinYrTo;
        reports::writeTextReport(reports::textReportPath({QStringLiteral("Ledger.txt")}),
                                 reports::ledgerTextOf(run, h, 1));
        state.counters["text_peak_growth_MB"] = double(bench::peakRss() - base) / (1024.0 * 1024.0);
    }
    reports::dropRun(*ctx().gCnWork, reports::kActLedg, run);
}
BENCHMARK(LedgerScreen)
    ->Name("LedgerScreen")
    ->Arg(10000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
