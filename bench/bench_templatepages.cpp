// A long template report through the report window's own output, against
// its floor in the same run (PairedTimes, the sides alternating).
//
// DayBookPages/First/N: the day book (RptDayBook.rpt) over a day book run of
// N vouchers (a head row and a line row each in JVTempReg, as the build
// writes them), as the register window hands it to its template: the
// preview opened and its first page painted. Its floor: the same query
// written raw into a table of a scratch file (the work table), one page's
// rows read back and the table read through once (the counting pass).
// DayBookPages/Last/N: the same preview taken to its last page (its Ctrl+End)
// and painted; floor as First plus a second read to the last page's rows.
// DayBookPages/Text/N: the run written to a text file; its floor reads the
// same query raw and writes each row's text.
// Targets, as ratios in one run: First and Text within 1.5x of their floors;
// the process grows by under 100 MB at 1,000,000 vouchers
// ("peak_growth_MB", over the open company, the preview to its last page and
// then the text file).

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "platform/report/preview.h"
#include "platform/report/query.h"
#include "platform/report/reportjob.h"
#include "reports/common/templaterun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>

using namespace vv;

namespace {

struct Company {
    bench::BenchFolder folder{QStringLiteral("templatepages")};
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
    const auto made = c.folder.generated() ? c.folder.company(QStringLiteral("Page Traders")) : std::nullopt;
    c.company = made ? *made : c.folder.createCompany(QStringLiteral("Page Traders"));
    if (!made)
        c.folder.markGenerated();
    c.opened = app::openCompany(c.company.companyId, c.company.yearId);
    if (c.opened && !QFileInfo::exists(QDir(ctx().gAppPath).filePath(QStringLiteral("RptDayBook.rpt"))))
        report::installTemplates(ctx().gAppPath);
    return c;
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

// The preview as the window opens it, its first page painted (and then its
// last, when asked); the pages it counted.
int preview(bool toLast)
{
    report::ReportJob job;
    reports::fillTemplateJob(job, dayBookRun(), report::Destination::Preview);
    job.run();
    QPointer<QWidget> w = job.previewWindow();
    auto* p = qobject_cast<report::ReportPreview*>(w.data());
    if (!p)
        return 0;
    p->repaint();
    QApplication::processEvents();
    if (toLast) {
        // What Ctrl+End does.
        p->findChild<QAction*>(QStringLiteral("actLast"))->trigger();
        QApplication::processEvents();
        p->repaint();
        if (p->currentPage() != p->pageCount())
            return 0;
    }
    const int pages = p->pageCount();
    delete w.data();
    QApplication::processEvents();
    return pages;
}

QString textPath() { return QDir(ctx().gAppPath).filePath(QStringLiteral("DayBook.txt")); }

qint64 toText()
{
    report::ReportJob job;
    reports::fillTemplateJob(job, dayBookRun(), report::Destination::Preview);
    job.setDestination(report::Destination::File);
    job.setFileName(textPath());
    job.setTellsFile(false);
    job.run();
    return QFileInfo(textPath()).size();
}

// The template's query over the run, in its order.
QByteArray query()
{
    const report::ReportTemplate t = report::loadTemplate(ctx().gAppPath, QStringLiteral("RptDayBook.rpt"));
    db::Params values;
    const QString sql = report::expandQuery(
        t.query, [](const QString&) { return db::Value(); }, QStringLiteral("JVTempReg.TempId = ?"), {kRun}, values);
    return ("SELECT * FROM (\n" + sql + "\n) ORDER BY \"Ord\"").toUtf8();
}

sqlite3* scratch(const QString& path)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QByteArray attach = "ATTACH '" + ctx().gWorkDbPath.toUtf8() + "' AS work";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA main.journal_mode = OFF; PRAGMA main.synchronous = OFF", nullptr, nullptr, nullptr);
    return db;
}

// Rows of the work table from `first` on, `count` of them, each column read.
qint64 readRows(sqlite3* db, qint64 first, qint64 count)
{
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM w WHERE rowid >= ?1 ORDER BY rowid", -1, &q, nullptr);
    sqlite3_bind_int64(q, 1, first + 1);
    qint64 rows = 0, bytes = 0;
    while ((count < 0 || rows < count) && sqlite3_step(q) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(q); ++c)
            bytes += sqlite3_column_type(q, c) == SQLITE_TEXT ? sqlite3_column_bytes(q, c) : 1;
        ++rows;
    }
    sqlite3_finalize(q);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

// The floor of the preview: the work table written, a page's rows read, the
// table read through (and the last page's rows read, when asked).
qint64 floorPages(bool toLast, qint64 rows)
{
    const QString path = QDir(ctx().gAppPath).filePath(QStringLiteral("floor.sdb"));
    sqlite3* db = scratch(path);
    const QByteArray q = query();
    sqlite3_exec(db, "CREATE TABLE w (c0, c1, c2, c3, c4, c5, c6, c7, c8, c9)", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO w " + q).constData(), -1, &ins, nullptr);
    sqlite3_bind_int64(ins, 1, kRun);
    sqlite3_step(ins);
    sqlite3_finalize(ins);
    qint64 read = readRows(db, 0, 60);
    read += readRows(db, 0, -1);
    if (toLast)
        read += readRows(db, std::max<qint64>(0, rows - 60), 60);
    sqlite3_close(db);
    QFile::remove(path);
    return read;
}

// The floor of the text: the same query read raw and each row's text written.
qint64 floorText()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const QByteArray attach = "ATTACH '" + ctx().gWorkDbPath.toUtf8() + "' AS work";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, query().constData(), -1, &q, nullptr);
    sqlite3_bind_int64(q, 1, kRun);
    const QString path = QDir(ctx().gAppPath).filePath(QStringLiteral("floor.txt"));
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    char line[256];
    while (sqlite3_step(q) == SQLITE_ROW) {
        const auto text = [&](int c) { return reinterpret_cast<const char*>(sqlite3_column_text(q, c)); };
        const int n = std::snprintf(line, sizeof line, "%-10.10s %-10.10s %-30.30s %12.12s %12.12s %-21.21s\r\n",
                                    text(2) ? text(2) : "", text(3), text(4), text(6), text(7), text(5));
        std::fwrite(line, 1, static_cast<size_t>(std::min<int>(n, sizeof line - 1)), out);
    }
    std::fflush(out);
    fsync(fileno(out));
    std::fclose(out);
    sqlite3_finalize(q);
    sqlite3_close(db);
    const qint64 size = QFileInfo(path).size();
    QFile::remove(path);
    return size;
}

enum class Figure { First, Last, Text };

void DayBookPages(benchmark::State& state, Figure figure)
{
    Company& c = company();
    if (!c.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const int vouchers = static_cast<int>(state.range(0));
    writeRun(vouchers);
    const qint64 rows = 2LL * vouchers;
    bench::PairedTimes times;
    int pages = 0;
    for (auto _ : state) {
        bool ok = false;
        try {
            ok = times.round(
                state,
                [&] {
                    if (figure == Figure::Text)
                        return toText() > 0;
                    pages = preview(figure == Figure::Last);
                    return pages > 0;
                },
                [&] { return figure == Figure::Text ? floorText() > 0 : floorPages(figure == Figure::Last, rows) > rows; });
        } catch (const report::ReportError& e) {
            state.SkipWithError(qPrintable(e.description()));
            return;
        }
        if (!ok) {
            state.SkipWithError("a side failed");
            return;
        }
    }
    times.report(state);
    state.counters["vouchers"] = vouchers;
    state.counters["pages"] = pages;
    if (figure == Figure::Last) {
        // The preview to its last page, then the same run as a text file.
        malloc_trim(0);
        const long long base = bench::currentRss();
        bench::resetPeakRss();
        preview(true);
        malloc_trim(0);
        toText();
        state.counters["peak_growth_MB"] = double(bench::peakRss() - base) / (1024.0 * 1024.0);
    }
    QFile::remove(textPath());
}

void DayBookFirst(benchmark::State& state) { DayBookPages(state, Figure::First); }
void DayBookLast(benchmark::State& state) { DayBookPages(state, Figure::Last); }
void DayBookText(benchmark::State& state) { DayBookPages(state, Figure::Text); }

BENCHMARK(DayBookFirst)->Name("DayBookPages/First")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(DayBookLast)->Name("DayBookPages/Last")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(DayBookText)->Name("DayBookPages/Text")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
