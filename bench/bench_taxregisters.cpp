// The tax registers over the year of 1,000,000 item lines.
//
// TaxRegister/ProductShort/month writes one month of the product-wise sales
// register (every line of the sales kinds, "Short") through its template into
// a text file, as the register window does with "&File"; its floor steps the
// template's own query with the same bound values through raw SQLite, in the
// register's order, and writes each row as a line of the same width into a
// file. Target: within 2x of the floor.
//
// TaxRegister/BillWise/month does the same for the bill-wise sales register
// (a line per bill, and its summary by tax rate); its floor steps the main
// query alone.

#include "gen/benchmain.h"
#include "common/context.h"
#include "data/layouts.h"
#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "gen/rawreport.h"
#include "platform/report/query.h"
#include "platform/report/reportjob.h"
#include "platform/report/template.h"
#include "platform/ui/messages.h"
#include "reports/common/templaterun.h"
#include "services/reports/tax/register.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace vv;
using namespace vv::reports::tax;

namespace {

struct QuietMessages : ui::MessageService {
    int msgBox(const QString& prompt, int, const QString& title) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
        return ui::vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&, bool) override { return {}; }
};

struct Setup {
    bench::StockYear year;
    QString folder, yearPath, mastersPath, workPath;
};

Setup& setup()
{
    static QTemporaryDir dir;
    static Setup s = [] {
        Setup s;
        s.year = bench::programStockYear();
        bench::addItemLines(s.year);
        s.yearPath = QDir(s.year.folder).filePath("year.db");
        s.mastersPath = QDir(s.year.folder).filePath("masters.db");
        bench::syncToDisk(s.yearPath);
        bench::syncToDisk(s.mastersPath);
        s.folder = dir.path();
        s.workPath = QDir(s.folder).filePath("DataWork.mdb");
        QFile::remove(s.workPath);
        data::createFromLayout(s.workPath, "work");
        report::installTemplates(s.folder);
        ui::setMessageService(std::make_unique<QuietMessages>());
        resetContext();
        Context& c = ctx();
        c.gAppPath = s.folder;
        c.gNewId = 1;
        c.gYearId = 1;
        c.gFinYrFrom = s.year.from;
        c.gFinYrTo = s.year.to;
        c.gCompName = "Tarnvale Medicals";
        c.gYearDbPath = s.yearPath;
        c.gMstDbPath = s.mastersPath;
        c.gWorkDbPath = s.workPath;
        c.gCnYear = std::move(s.year.year);
        c.gCnMst = std::move(s.year.masters);
        c.gCnWork = std::make_unique<db::Connection>(s.workPath);
        return s;
    }();
    return s;
}

TaxRegisterCriteria june(RegisterWindow w, int kind)
{
    TaxRegisterCriteria c;
    c.window = w;
    c.kind = kind;
    c.from = {2024, 6, 1};
    c.to = {2024, 6, 30};
    c.accountName = "All Account";
    c.compName = "Tarnvale Medicals";
    return c;
}

void toFile(benchmark::State& state, const TaxRegisterCriteria& c)
{
    Setup& s = setup();
    const QString out = QDir(s.folder).filePath("register.txt");
    const TaxRegisterJob j = taxRegisterJob(c);
    reports::TemplateRun t;
    t.templateName = j.templateName;
    t.company = reports::CompanySet::Registers;
    t.parameters = j.parameters;
    t.conditions = [&j](report::ReportFilter& f) { f = j.filter; };
    t.dataFiles = j.dataFiles;
    qint64 bytes = 0;
    for (auto _ : state) {
        report::ReportJob job;
        reports::fillTemplateJob(job, t, report::Destination::File, out);
        if (j.summary) {
            report::SubreportSettings& sub = job.subreport("Summary");
            sub.filter = j.summaryFilter;
            sub.setDataFile("year", s.yearPath);
        }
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

// The template's query alone, in its order, a formatted line per row into a
// file: the text columns the register prints (`texts`, by position) and the
// last four columns (taxable, rate, tax, net) as amounts.
void floor(benchmark::State& state, const TaxRegisterCriteria& c, const char* order, std::vector<int> texts)
{
    Setup& s = setup();
    const TaxRegisterJob j = taxRegisterJob(c);
    const report::ReportTemplate tpl = report::loadTemplate(s.folder, j.templateName);
    db::Params values;
    std::map<QString, db::Value> params(j.parameters.begin(), j.parameters.end());
    QString sql = report::expandQuery(
        tpl.query, [&params](const QString& name) { return params.count(name) ? params[name] : db::Value(); },
        j.filter.sql(), j.filter.values(), values);
    sql = "SELECT * FROM (\n" + sql + "\n) ORDER BY " + order;
    const QByteArray out = QDir(s.folder).filePath("floor.txt").toLocal8Bit();
    qint64 rows = 0;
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
        char line[200];
        rows = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            int w = 0;
            for (int col : texts)
                w += std::snprintf(line + w, sizeof line - static_cast<size_t>(w), "%-16.16s ",
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
            w += std::snprintf(line + w, sizeof line - static_cast<size_t>(w), "%9.2f %6.2f %7.2f %9.2f\r\n",
                               sqlite3_column_double(st, n - 4), sqlite3_column_double(st, n - 3),
                               sqlite3_column_double(st, n - 2), sqlite3_column_double(st, n - 1));
            std::fwrite(line, 1, static_cast<size_t>(w), f);
            ++rows;
        }
        std::fclose(f);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void ProductShortMonth(benchmark::State& state) { toFile(state, june(RegisterWindow::ProductWise, 1)); }
BENCHMARK(ProductShortMonth)->Name("TaxRegister/ProductShort/month")->Unit(benchmark::kMillisecond)->Repetitions(5);

void ProductShortMonthFloor(benchmark::State& state)
{
    // Date, bill, party, TIN, product.
    floor(state, june(RegisterWindow::ProductWise, 1), "\"DocDate\", \"SPId\", \"SrNo\", \"SpDetId\"", {1, 2, 3, 4, 5});
}
BENCHMARK(ProductShortMonthFloor)
    ->Name("TaxRegisterFloor/ProductShort/month")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BillWiseMonth(benchmark::State& state) { toFile(state, june(RegisterWindow::BillWise, 3)); }
BENCHMARK(BillWiseMonth)->Name("TaxRegister/BillWise/month")->Unit(benchmark::kMillisecond)->Repetitions(5);

void BillWiseMonthFloor(benchmark::State& state)
{
    // Date, bill, party.
    floor(state, june(RegisterWindow::BillWise, 3), "\"DocDate\", \"SPId\"", {1, 2, 3});
}
BENCHMARK(BillWiseMonthFloor)->Name("TaxRegisterFloor/BillWise/month")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
