// The sales registers over the year of 1,000,000 item lines.
//
// Register/General/month renders one month of sales invoices (kind 93)
// through the date-wise register template into a text file, as the general
// register window does; its floor steps the template's own query with the
// same bound values through raw SQLite and writes each row as a line of the
// same width into a file.
//
// TmpAreaFill/100000 writes the short area-wise register's run for a kind of
// 100,000 documents; its floor inserts the same rows by one prepared
// statement in one transaction on the work file, with the same journal and
// synchronous settings.
//
// PurRateFill/year fills TmpPurRate with every purchase line of the year
// (the product purchase rates); its floor steps one select of the same lines
// in the same order through raw SQLite and inserts the same number of rows by
// one prepared statement in one transaction on the work file, with the same
// journal and synchronous settings.

#include "gen/benchmain.h"
#include "common/context.h"
#include "data/layouts.h"
#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "gen/rawreport.h"
#include "gen/rawyear.h"
#include "platform/db/transaction.h"
#include "platform/report/query.h"
#include "platform/report/reportjob.h"
#include "platform/report/template.h"
#include "platform/ui/messages.h"
#include "reports/common/templaterun.h"
#include "reports/sales/registers.h"
#include "services/reports/arearegister.h"
#include "services/reports/purchaserates.h"
#include "services/rates/linevalues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace vv;
using namespace vv::reports::sales;

namespace {

// Times three pieces of report work and, for each, a floor that does like work through raw SQLite,
// so that a pair can be compared within one run. setup() builds the stock year on its first call,
// opens the work file and puts the connections into the global context. Each benchmark calls it
// before its loop, so that cost stays out of the timing, and then works from the context or from
// the file paths in Setup. The area and rate benchmarks share the work file and take their own
// rows out of it again.
constexpr int kAreaDocs = 100000;
constexpr int kAreaKind = 118;  // a kind the generator writes none of

// Prints each message to stderr and answers it with OK, so a run is never held up by a box waiting
// for a click. An input request gets an empty optional, that is, no text.
struct CountedMessages : ui::MessageService {
    int shown = 0;
    int msgBox(const QString& prompt, int, const QString& title) override
    {
        ++shown;
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
        return ui::vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&, bool) override { return {}; }
};

// What the benchmarks share besides the context. The two connections inside `year` are moved into
// the context during setup, so later code reaches them through ctx() and uses the paths here to
// open files of its own. `messages` does not own its object; the installed message service does.
struct Setup {
    bench::StockYear year;
    QString folder, yearPath, mastersPath, workPath;
    CountedMessages* messages = nullptr;
};

// kAreaDocs headers of their own kind with area texts as the sales window keeps them.
void addAreaDocuments(db::Connection& yr)
{
    if (yr.query("SELECT 1 FROM SP WHERE DocId = ? LIMIT 1", {kAreaKind}).size() > 0)
        return;
    const qint64 first = yr.query("SELECT MAX(SPId) + 1 FROM SP")[0].toInt();
    // One statement counts i from 0 to 99,999 and writes a header for each, with ids that run on
    // from the largest so none collides. The area text takes three shapes: empty, a digit after a
    // zero, and a plain number. For i = 7 it is empty, for i = 8 it is '08', and for i = 725,
    // where 725 % 7 is 4, it is '5' and the date is 5 days after 1 April.
    yr.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               "INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, RemvTime) "
               "SELECT ? + i, 1, 1, 1, ?, date('2024-04-01', '+' || (i % 360) || ' days'), 'A', i + 1, "
               "CASE i % 7 WHEN 0 THEN '' WHEN 1 THEN '0' || (i % 9) ELSE CAST(i % 40 AS TEXT) END FROM n",
               {kAreaDocs, first, kAreaKind});
}

Setup& setup()
{
    static QTemporaryDir dir;
    static Setup s = [] {
        Setup s;
        s.year = bench::programStockYear();
        bench::addItemLines(s.year);
        addAreaDocuments(*s.year.year);
        s.yearPath = QDir(s.year.folder).filePath("year.db");
        s.mastersPath = QDir(s.year.folder).filePath("masters.db");
        bench::syncToDisk(s.yearPath);
        bench::syncToDisk(s.mastersPath);

        s.folder = dir.path();
        s.workPath = QDir(s.folder).filePath("DataWork.mdb");
        QFile::remove(s.workPath);
        data::createFromLayout(s.workPath, "work");
        report::installTemplates(s.folder);
        auto messages = std::make_unique<CountedMessages>();
        s.messages = messages.get();
        ui::setMessageService(std::move(messages));
        resetContext();
        Context& c = ctx();
        c.gAppPath = s.folder;
        c.gNewId = 1;
        c.gYearId = 1;
        c.gFinYrFrom = s.year.from;
        c.gFinYrTo = s.year.to;
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompCity = "Pune";
        c.gCompPhone = "020 2211";
        c.gYearDbPath = s.yearPath;
        c.gMstDbPath = s.mastersPath;
        c.gWorkDbPath = s.workPath;
        // From here the context owns the year and masters connections. The dates and paths were
        // taken out of `s.year` above; its connections are no longer to be used.
        c.gCnYear = std::move(s.year.year);
        c.gCnMst = std::move(s.year.masters);
        c.gCnWork = std::make_unique<db::Connection>(s.workPath);
        c.gCnWork->useAsWorkingFile();
        return s;
    }();
    return s;
}

RegisterCriteria june()
{
    RegisterCriteria c;
    c.layout = RegisterLayout::General;
    c.docId = 93;
    c.companyId = 1;
    c.yearId = 1;
    c.from = {2024, 6, 1};
    c.to = {2024, 6, 30};
    return c;
}

// The lambda keeps its own copy of the criteria. RegisterGeneralMonth passes a temporary that is
// gone before the job is filled and run, so a reference would not last.
reports::TemplateRun generalRun(const RegisterCriteria& c)
{
    reports::TemplateRun t;
    t.templateName = registerTemplate(c);
    t.company = reports::CompanySet::Phone1;
    t.parameters = {{"RptTitle", registerTitle(c)}};
    t.conditions = [c](report::ReportFilter& f) { f = registerConditions(c); };
    t.dataFiles = {"year", "masters"};
    return t;
}

// The run description is made once, and each iteration builds and runs a new job from it. A report
// error ends the loop and marks the benchmark as failed.
void RegisterGeneralMonth(benchmark::State& state)
{
    Setup& s = setup();
    const QString out = QDir(s.folder).filePath("register.txt");
    const reports::TemplateRun t = generalRun(june());
    qint64 bytes = 0;
    for (auto _ : state) {
        report::ReportJob job;
        reports::fillTemplateJob(job, t, report::Destination::File, out);
        try {
            job.run();
        } catch (const report::ReportError& e) {
            state.SkipWithError(qPrintable(e.description()));
            break;
        }
        bytes = QFileInfo(out).size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(RegisterGeneralMonth)->Name("Register/General/month")->Unit(benchmark::kMillisecond)->Repetitions(5);

// Loading the template and expanding its query happen once, before the loop. Opening the session,
// preparing, stepping, writing and closing are done in every iteration, so they are part of the
// floor's time.
void RegisterGeneralMonthFloor(benchmark::State& state)
{
    Setup& s = setup();
    const RegisterCriteria c = june();
    const report::ReportTemplate tpl = report::loadTemplate(s.folder, registerTemplate(c));
    const report::ReportFilter filter = registerConditions(c);
    db::Params values;
    QString sql = report::expandQuery(
        tpl.query, [](const QString&) { return db::Value(); }, filter.sql(), filter.values(), values);
    // In the order the register prints: its group, then its sort.
    sql = "SELECT * FROM (\n" + sql + "\n) ORDER BY \"DocKey\", \"SrNo\", \"SpDetId\"";
    const QByteArray out = QDir(s.folder).filePath("floor.txt").toLocal8Bit();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        try {
            db = bench::openRawReportSession(s.yearPath, s.mastersPath);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        sqlite3_stmt* st = nullptr;
        const QByteArray q = sql.toUtf8();
        if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            break;
        }
        for (size_t i = 0; i < values.size(); ++i)
            bench::bindValue(st, static_cast<int>(i + 1), values[i]);
        FILE* f = std::fopen(out.constData(), "wb");
        char line[128];
        // The columns are read by position, so the numbers used below depend on the column order
        // of the template's query.
        while (sqlite3_step(st) == SQLITE_ROW) {
            // A line of 80 characters: date, bill, product, quantity, rate, amount.
            const int n = std::snprintf(line, sizeof line, "%-10.10s %-12.12s %-32.32s %9.2f %6.2f %7.2f\r\n",
                                        reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                        reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                        reinterpret_cast<const char*>(sqlite3_column_text(st, 7)),
                                        sqlite3_column_double(st, 8), sqlite3_column_double(st, 9),
                                        sqlite3_column_double(st, 10));
            std::fwrite(line, 1, static_cast<size_t>(n), f);
        }
        std::fclose(f);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}
BENCHMARK(RegisterGeneralMonthFloor)->Name("RegisterFloor/General/month")->Unit(benchmark::kMillisecond)->Repetitions(5);

void TmpAreaFill(benchmark::State& state)
{
    setup();
    Context& c = ctx();
    for (auto _ : state) {
        // Only the fill is timed. Its run is dropped with the clock stopped, so each iteration
        // starts with none of the rows of the one before.
        const qint64 run = reports::fillTmpArea(*c.gCnYear, *c.gCnWork, {1, 1, kAreaKind}, 0);
        state.PauseTiming();
        reports::dropRun(*c.gCnWork, reports::kTmpArea, run);
        state.ResumeTiming();
    }
}
BENCHMARK(TmpAreaFill)->Name("TmpAreaFill/100000")->Unit(benchmark::kMillisecond)->Repetitions(5);

void TmpAreaFillFloor(benchmark::State& state)
{
    Setup& s = setup();
    Context& c = ctx();
    std::vector<std::pair<qint64, double>> rows;
    // The rows are gathered before the loop, so the floor times the inserts and the commit alone.
    // Val makes a number of the area text, '08' giving 8 and an empty text 0, and coalesce lets a
    // null count as empty.
    c.gCnYear->forEach("SELECT SPId, Val(coalesce(RemvTime, '')) FROM SP WHERE NewId = 1 AND OldId = 1 AND DocId = ?",
                       {kAreaKind}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                           rows.emplace_back(r[0].toInt(), r[1].toDouble());
                           return true;
                       });
    sqlite3* db = bench::openAsProgram(*c.gCnWork);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TmpArea (TAreaId, SpId, TmpAreaID) VALUES (?, ?, ?)", -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& [sp, area] : rows) {
            sqlite3_bind_int64(st, 1, 999999);
            sqlite3_bind_int64(st, 2, sp);
            sqlite3_bind_double(st, 3, area);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM TmpArea WHERE TAreaId = 999999", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(TmpAreaFillFloor)->Name("TmpAreaFillFloor/100000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The stock year's products belong to no group, and a product in no group
// is not listed: 100 groups, the products spread over them.
void addProductGroups(db::Connection& mst)
{
    // Once the company has groups, nothing is done. Groups and products are committed in one
    // transaction, so groups put here mean that the products were spread as well.
    if (mst.query("SELECT COUNT(*) FROM PrdGrpMst WHERE NewId = 1")[0].toInt() > 0)
        return;
    db::Transaction t(mst);
    for (int g = 1; g <= 100; ++g)
        mst.execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (?, 1, 1, ?)",
                    {g, QStringLiteral("Group %1").arg(g)});
    // PrdId % 100 + 1 stays within 1 to 100, the ids just inserted: product 250 goes to group 51
    // and product 300 to group 1.
    mst.execute("UPDATE PrdMst SET PrdGrpId = PrdId % 100 + 1 WHERE NewId = 1");
    t.commit();
}

void PurRateFill(benchmark::State& state)
{
    setup();
    Context& c = ctx();
    addProductGroups(*c.gCnMst);
    const reports::PurRateRequest r{1, 1, 0, QStringLiteral("Batch No.     "), QStringLiteral("Expiry Date   ")};
    qint64 rows = 0;
    for (auto _ : state)
        rows = reports::fillTmpPurRate(*c.gCnMst, *c.gCnYear, *c.gCnWork, r);
    state.counters["rows"] = static_cast<double>(rows);
    reports::clearTmpPurRate(*c.gCnWork);
}
BENCHMARK(PurRateFill)->Name("PurRateFill/year")->Unit(benchmark::kMillisecond)->Repetitions(5);

// One prepared select on the year file feeds one prepared insert on the work file, both kept for
// all iterations. Preparing them is outside the timing; emptying the table, copying the lines and
// committing are inside.
void PurRateFillFloor(benchmark::State& state)
{
    Setup& s = setup();
    Context& c = ctx();
    QStringList kinds;
    for (int k : reports::kPurRateKinds)
        kinds << QString::number(k);
    // The same columns in the same order as the fill reads them.
    const QByteArray select =
        ("SELECT d.PrdId, s.DocDate, coalesce(s.DocPref, '') || ' ' || coalesce(s.DocNo, ''), s.DocId, "
         "coalesce(d.RgEntNo, ''), coalesce(d.RgPgNo, ''), coalesce(d.Rate, 0), "
         + services::rates::lineRateColumns("s", "d")
         + " FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.NewId = 1 AND s.OldId = 1 AND s.DocId IN ("
         + kinds.join(", ") + ") ORDER BY d.PrdId, s.DocDate, d.SrNo, d.SpDetId")
            .toUtf8();
    // Both files as the program has them: layer, page cache, journal, sync.
    sqlite3* yr = bench::openAsProgram(*c.gCnYear, true);
    sqlite3* db = bench::openAsProgram(*c.gCnWork);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(yr, select.constData(), -1, &sel, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TmpPurRate (TmpPurRateId, DocDate, DocNo, PrdId, Product, PurRate, FinalRate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &ins, nullptr);
    qint64 rows = 0;
    for (auto _ : state) {
        // The old rows go in the same transaction as the new ones come, so ids can start at 1
        // again without meeting those of the iteration before.
        sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM TmpPurRate", nullptr, nullptr, nullptr);
        rows = 0;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            // Seven columns, 0 to 6, are written out in the select, so 8 is the second of those
            // that lineRateColumns adds. A column put in ahead of them moves this index.
            const double qty = sqlite3_column_double(sel, 8);
            const double rate = sqlite3_column_double(sel, 6);
            sqlite3_bind_int64(ins, 1, ++rows);
            sqlite3_bind_value(ins, 2, sqlite3_column_value(sel, 1));
            sqlite3_bind_value(ins, 3, sqlite3_column_value(sel, 2));
            sqlite3_bind_int64(ins, 4, sqlite3_column_int64(sel, 0));
            sqlite3_bind_value(ins, 5, sqlite3_column_value(sel, 4));
            sqlite3_bind_double(ins, 6, rate);
            // A line without a positive `qty` keeps its rate as PurRate but gets 0 as FinalRate:
            // rate 12.5 with quantity 0 is stored as 12.5 and 0.
            sqlite3_bind_double(ins, 7, qty > 0 ? rate : 0);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        // Takes the select back to its first row for the next iteration and ends its read of the
        // year file before the commit.
        sqlite3_reset(sel);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_exec(db, "DELETE FROM TmpPurRate", nullptr, nullptr, nullptr);
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
    sqlite3_close(yr);
    sqlite3_close(db);
}
BENCHMARK(PurRateFillFloor)->Name("PurRateFillFloor/year")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
