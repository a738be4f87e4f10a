// The VAT computation on the generated year of 1,000,000 lines (100,000
// bills), its lines given tax kinds, rates and taxes and its bills parties:
//   VatScreen/100000    the standard break-up of "Sales All" for the whole
//                       year into a filled report list, against one grouped
//                       query over the same lines giving the same sums
//                       (target: within 2x);
//   VatWorkbook/100000  the standard workbook of the same, saved, against
//                       the same grouped query over the lines and
//                       libxlsxwriter writing the same cells (target:
//                       within 1.5x).
// Both sides of a pair are timed in turn in one run (gen/paired.h).

#include "gen/benchmain.h"
#include "gen/paired.h"
#include "gen/stockyear.h"

#include "platform/db/transaction.h"
#include "platform/files/workbook.h"
#include "platform/ui/reportlist.h"
#include "platform/workbook/cellwriter.h"
#include "reports/tax/taxscreens.h"
#include "reports/tax/vatworkbook.h"
#include "services/reports/tax/taxcolumns.h"
#include "services/reports/tax/vatbreakup.h"
#include "services/sales/lineamounts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <xlsxwriter.h>

using namespace vv;

namespace {

constexpr int kParties = 1000;

// The year's lines with VAT at 0, 4, 5, 12.5 and 13.5 %, CST on every tenth
// and no tax kind on every tenth but one; the bills with parties, add, less
// and round amounts. Done once per year folder.
void addTaxes(bench::StockYear& y)
{
    db::Connection& yr = *y.year;
    if (yr.query(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM SPDet WHERE PrdExt5 IS NOT NULL LIMIT 1)")).field(0, 0).toInt() > 0)
        return;
    {
        db::Transaction tx(yr);
        yr.execute(QStringLiteral(
            "UPDATE SPDet SET PrdExt5 = CASE SpDetId % 10 WHEN 0 THEN '2' WHEN 1 THEN '0' ELSE '1' END, "
            "ExRate = CASE SpDetId % 5 WHEN 0 THEN 0 WHEN 1 THEN 4 WHEN 2 THEN 5 WHEN 3 THEN 12.5 ELSE 13.5 END, "
            "Disc2Val = (SpDetId % 3) * 0.5"));
        yr.execute(QStringLiteral("UPDATE SPDet SET ExPUnit = round(Qty * Rate * ExRate / 100, 2)"));
        yr.execute(QStringLiteral("UPDATE SP SET DocPref = 'S', DocNo = SPId, Act1Id = 1 + SPId % ?, TOTVal = 0, "
                                  "AddOthVal = SPId % 7, DiscVal = SPId % 5, LessOthVal = 0, RoundUp = (SPId % 10) * 0.1"),
                   {kParties});
        tx.commit();
    }
    db::Connection& m = *y.masters;
    db::Transaction tx(m);
    for (int p = 1; p <= kParties; ++p) {
        m.execute(QStringLiteral("INSERT OR REPLACE INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES (?, ?, 1, 1, ?, 4)"),
                  {p, y.companyId, QStringLiteral("Party %1").arg(p)});
        m.execute(QStringLiteral("INSERT OR REPLACE INTO ActDet (ActId, BSTNo, CSTNo) VALUES (?, ?, ?)"),
                  {p, QStringLiteral("LST%1").arg(p), QStringLiteral("CST%1").arg(p)});
    }
    tx.commit();
}

bench::StockYear& taxYear()
{
    static QTemporaryDir dir;
    static bench::StockYear y = [] {
        // A folder of its own under VEVARE_BENCH_YEAR: its lines carry taxes no other benchmark expects.
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        const QString folder = kept.isEmpty() ? dir.path() : QDir(kept).filePath(QStringLiteral("tax"));
        QDir().mkpath(folder);
        bench::StockYear s = bench::makeStockYear(folder);
        bench::addDocumentLines(s);
        addTaxes(s);
        s.year->execute(QStringLiteral("PRAGMA wal_checkpoint"));
        return s;
    }();
    return y;
}

reports::VatQuery salesYear(const bench::StockYear& y)
{
    return {1, y.from, y.to, y.companyId, y.yearId, reports::kAllTax, -1};
}

// One grouped query over the same lines with the same sums, read in place;
// with `buckets`, each bill's eleven bucket sums as well. A line's taxable
// value, tax and rate are those of the one definition of a line's amounts;
// the generated bills keep no tax in their footers.
double groupedFloor(db::Connection& year, const reports::VatQuery& q, qint64& bills,
                    std::vector<std::array<double, 11>>* buckets = nullptr)
{
    QStringList kinds;
    for (int k : reports::vatClassKinds(q.docClass))
        kinds << QString::number(k);
    const QString vat = QStringLiteral("D.PrdExt5 >= '1' AND D.PrdExt5 < '2'");
    const QString cst = QStringLiteral("D.PrdExt5 >= '2' AND D.PrdExt5 < '3'");
    const services::lines::LineSql line =
        services::lines::lineSql(QStringLiteral("S"), QStringLiteral("D"), services::lines::currentLineRules());
    const QString v = line.taxable;
    const QString x = line.tax;
    const QString sql =
        QStringLiteral("SELECT S.SPId, S.DocId, S.TOTVal + S.AddOthVal, S.DiscVal + S.LessOthVal, 0, S.RoundUp, "
                       "SUM(CASE WHEN (%5 = 0 AND %1) OR NOT IFNULL(D.PrdExt5 >= '1' AND D.PrdExt5 < '3', 0) THEN %3 END), "
                       "SUM(CASE WHEN %5 = 4 AND %1 THEN %3 END), SUM(CASE WHEN %5 = 4 AND %1 THEN %6 END), "
                       "SUM(CASE WHEN %5 = 5 AND %1 THEN %3 END), SUM(CASE WHEN %5 = 5 AND %1 THEN %6 END), "
                       "SUM(CASE WHEN %5 = 12.5 AND %1 THEN %3 END), SUM(CASE WHEN %5 = 12.5 AND %1 THEN %6 END), "
                       "SUM(CASE WHEN (%5 IS NULL OR %5 NOT IN (0, 4, 5, 12.5)) AND %1 THEN %3 END), "
                       "SUM(CASE WHEN (%5 IS NULL OR %5 NOT IN (0, 4, 5, 12.5)) AND %1 THEN %6 END), "
                       "SUM(CASE WHEN %2 THEN %3 END), SUM(CASE WHEN %2 THEN %6 END) "
                       "FROM SP S NOT INDEXED JOIN SPDet D ON D.SpId = S.SPId WHERE S.NewId = ? AND S.OldId = ? AND S.DocId IN (%4) "
                       "AND S.DocDate >= ? AND S.DocDate < ? GROUP BY S.SPId ORDER BY substr(S.DocDate, 1, 10), S.SPId")
            .arg(vat, cst, v, kinds.join(QLatin1Char(',')), line.taxRate, x);
    double net = 0;
    bills = 0;
    year.scan(sql, {q.companyId, q.yearId, q.from.toString(Qt::ISODate), q.to.addDays(1).toString(Qt::ISODate)},
              [&](const db::Connection::RowView& r) {
                  // A line's second discount is in its taxable value: the less amount is the header's.
                  const double less = r.real(3);
                  double sum = r.real(2) + r.real(5);
                  for (int c = 6; c <= 16; ++c)
                      sum += r.real(c);
                  if (buckets) {
                      std::array<double, 11>& b = buckets->emplace_back();
                      for (int c = 6; c <= 16; ++c)
                          b[static_cast<size_t>(c - 6)] = r.real(c);
                  }
                  net += sum - less;
                  ++bills;
                  return true;
              });
    return net;
}

void VatScreen(benchmark::State& state)
{
    bench::StockYear& y = taxYear();
    const reports::VatQuery q = salesYear(y);
    const reports::TaxColumns columns = *reports::taxColumns(*y.year);
    qint64 bills = 0;
    std::vector<std::array<double, 11>> floorBuckets;
    const double floorNet = groupedFloor(*y.year, q, bills, &floorBuckets);
    const reports::VatBreakup ours = reports::standardBreakup(*y.year, y.masters->path(), q);
    const double net = reports::amountOf(ours.totals, reports::TaxField::NetAmt);
    if (std::llround(net * 100) != std::llround(floorNet * 100) || ours.bills.size() != floorBuckets.size()) {
        state.SkipWithError("the floor's sums differ");
        return;
    }
    // Every bill's bucket sums to the last bit: the floor sums by SUM(CASE ...).
    using F = reports::TaxField;
    static const F order[] = {F::Vat0Bas, F::Vat4Bas,  F::Vat4Val,   F::Vat5Bas,   F::Vat5Val, F::Vat12Bas,
                              F::Vat12Val, F::VatOthBas, F::VatOthVal, F::CSTBas, F::CSTVal};
    for (size_t i = 0; i < floorBuckets.size(); ++i)
        for (size_t k = 0; k < 11; ++k)
            if (reports::amountOf(ours.bills[i].sums, order[k]) != floorBuckets[i][k]) {
                state.SkipWithError("a bill's bucket sum differs from the floor's");
                return;
            }
    bench::PairedTimes times;
    for (auto _ : state) {
        const bool ok = times.round(
            state,
            [&] {
                const reports::VatBreakup r = reports::standardBreakup(*y.year, y.masters->path(), q);
                const reports::TaxScreenContent content = reports::standardScreenContent(columns, q.docClass, r);
                ui::ReportList list;
                reports::addScreenColumns(list, content.columns);
                reports::fillScreenList(list, content.lines);
                benchmark::DoNotOptimize(list.rowCount());
                return list.rowCount() == static_cast<int>(bills) + 2;
            },
            [&] {
                qint64 n = 0;
                benchmark::DoNotOptimize(groupedFloor(*y.year, q, n));
                return n == bills;
            });
        if (!ok) {
            state.SkipWithError("a side failed");
            return;
        }
    }
    times.report(state);
    state.counters["bills"] = static_cast<double>(bills);
}
BENCHMARK(VatScreen)->Name("VatScreen/100000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The cells of the standard workbook, as the floor writes them.
struct Cell {
    int row, col;
    std::string text;
};

void VatWorkbook(benchmark::State& state)
{
    bench::StockYear& y = taxYear();
    const reports::VatQuery q = salesYear(y);
    const std::optional<reports::TaxColumns> columns = reports::taxColumns(*y.year);
    const reports::VatSheetCriteria criteria{q.from, q.to, 1, QStringLiteral("All Tax"), QString()};
    QTemporaryDir dir;
    // The floor's cells: those of our workbook, read back from it before timing.
    std::vector<Cell> cells;
    {
        const reports::VatBreakup r = reports::standardBreakup(*y.year, y.masters->path(), q);
        workbook::CellWriter w;
        reports::writeStandardSheet(w, columns, r, criteria);
        const QString probe = dir.filePath(QStringLiteral("probe.xlsx"));
        w.save(probe);
        const files::Workbook b = files::Workbook::open(probe);
        for (int row = 1; row <= b.lastRow(); ++row)
            for (int col = 0; col < reports::kTaxFieldCount; ++col)
                if (const QString t = b.cell(row, col); !t.isEmpty())
                    cells.push_back({row, col, t.toStdString()});
        QFile::remove(probe);
    }
    const QByteArray ours = QFile::encodeName(dir.filePath(QStringLiteral("ours.xlsx")));
    const QByteArray floorName = QFile::encodeName(dir.filePath(QStringLiteral("floor.xlsx")));
    bench::PairedTimes times;
    for (auto _ : state) {
        const bool ok = times.round(
            state,
            [&] {
                const reports::VatBreakup r = reports::standardBreakup(*y.year, y.masters->path(), q);
                workbook::CellWriter w;
                reports::writeStandardSheet(w, columns, r, criteria);
                w.save(QFile::decodeName(ours));
                return QFile::exists(QFile::decodeName(ours));
            },
            [&] {
                // The lines the workbook is made from, read and summed by bill.
                qint64 n = 0;
                std::vector<std::array<double, 11>> buckets;
                benchmark::DoNotOptimize(groupedFloor(*y.year, q, n, &buckets));
                if (n <= 0 || buckets.empty())
                    return false;
                lxw_workbook_options options{};
                options.constant_memory = LXW_TRUE;
                lxw_workbook* wb = workbook_new_opt(floorName.constData(), &options);
                lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
                for (const Cell& c : cells)
                    worksheet_write_string(ws, static_cast<lxw_row_t>(c.row - 1), static_cast<lxw_col_t>(c.col),
                                           c.text.c_str(), nullptr);
                return workbook_close(wb) == LXW_NO_ERROR;
            });
        if (!ok) {
            state.SkipWithError("a side failed");
            return;
        }
    }
    times.report(state);
    state.counters["cells"] = static_cast<double>(cells.size());
    // Where our side's time goes, once: the break-up (and, for comparison, the
    // break-up read by one statement), the cells, the save.
    {
        const auto ms = [](auto since) {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
        };
        auto t = std::chrono::steady_clock::now();
        const reports::VatBreakup r = reports::standardBreakup(*y.year, y.masters->path(), q);
        state.counters["breakup_ms"] = ms(t);
        t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reports::standardBreakup(*y.year, y.masters->path(), q, 1).bills.size());
        state.counters["breakup_one_statement_ms"] = ms(t);
        t = std::chrono::steady_clock::now();
        workbook::CellWriter w;
        reports::writeStandardSheet(w, columns, r, criteria);
        state.counters["cells_ms"] = ms(t);
        t = std::chrono::steady_clock::now();
        w.save(QFile::decodeName(ours));
        state.counters["save_ms"] = ms(t);
    }
}
BENCHMARK(VatWorkbook)->Name("VatWorkbook/100000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv, true); }
