// The stock vouchers on a year of 1,000,000 stock lines: a batch-wise excess
// of 20 lines (ten batches stored, ten new) saved by the writer beside its
// floor (SQLite itself writing the same SF1, 20 SF2, 10 PrdEnt, 10 PrdEnt
// rewrites and 20 PrdEntDet rows in one transaction on the same file, with
// the program's file layer, journal, sync level and page cache); and the
// batch-wise search dialog's list of 100,000 vouchers, from the query to the
// shown list, beside a bare SELECT of the same rows into memory.

#include "common/context.h"
#include "entries/stock/stocksearch.h"
#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "platform/ui/reportlist.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kStored = 10;  // the first ten lines name a stored batch, the others a new one
constexpr int kListed = 100000;

bench::StockYear& year()
{
    static QTemporaryDir dir;
    static bench::StockYear y = [] {
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        if (!kept.isEmpty())
            QDir().mkpath(kept);
        bench::StockYear s = bench::makeStockYear(kept.isEmpty() ? dir.path() : kept);
        s.year->execute("PRAGMA synchronous=FULL");
        s.masters->execute("PRAGMA synchronous=FULL");
        s.year->useAsWorkingFile();
        s.masters->useAsWorkingFile();
        s.masters->execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        s.masters->execute("INSERT OR REPLACE INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Main')");
        bench::syncToDisk(s.year->path());
        bench::syncToDisk(s.masters->path());
        return s;
    }();
    return y;
}

// Excess E/1 of 1 December: products 101 to 120 in their first unit, 5 at
// 10.00; the first ten in their first stored batch (its number typed in
// lower case), the others in a batch not stored yet.
itemdocs::ItemDoc excess(bench::StockYear& y)
{
    itemdocs::ItemDoc d;
    d.DocPref = "E";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.CostId = 1;
    d.DocId = 101;
    d.DocDate = QDate(2024, 12, 1);
    d.UserId = -1;
    for (int i = 0; i < kLines; ++i) {
        const db::Recordset p = y.masters->query("SELECT PrdUnit1Id FROM PrdMst WHERE PrdId = ?", {101 + i});
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = int(p.field(0, 0).toInt());
        l.Qty = 5;
        l.Rate = 10;
        l.batchCtrl = true;
        if (i < kStored) {
            const db::Recordset b = y.year->query(
                "SELECT PrdEntId, RgEntNo, RgPgNo FROM PrdEnt WHERE PrdId = ? ORDER BY PrdEntId LIMIT 1", {101 + i});
            l.PrdEntId = b.field(0, 0).toInt();
            l.RgEntNo = b.field(0, 1).toString().toLower();
            l.RgPgNo = b.field(0, 2).toString();
        } else {
            l.RgEntNo = QStringLiteral("EXN%1").arg(i);
            l.RgPgNo = "31/Mar/2026";
        }
        d.lines.push_back(l);
    }
    return d;
}

void StockVoucherSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = excess(y);
    const auto& profile = itemdocs::stockVoucherProfile(101);
    for (auto _ : state) {
        const itemdocs::SaveResult r = w.save(d, profile);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        // The delete drops the ten batches nothing else uses.
        w.remove(r.SPId, profile);
        state.ResumeTiming();
    }
}
BENCHMARK(StockVoucherSave)->Name("StockVoucherSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for the voucher, under ids read inside the transaction.
void StockVoucherSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = excess(y);
    bench::RawYear raw(*y.year);
    sqlite3_stmt* nextSf1 = raw.prepare("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1");
    sqlite3_stmt* nextSf2 = raw.prepare("SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2");
    sqlite3_stmt* nextBatch = raw.prepare("SELECT coalesce(max(PrdEntId), 0) + 1 FROM PrdEnt");
    sqlite3_stmt* nextRow = raw.prepare("SELECT coalesce(max(PrdEntDetId), 0) + 1 FROM PrdEntDet");
    sqlite3_stmt* sf1 = raw.prepare(
        "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
        "DocDate, PartyId, LinkId, SttsId, SF1Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* sf2 = raw.prepare(
        "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* batch = raw.prepare(
        "INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
        "VALUES (?, ?, ?, ?, ?, '', '', '')");
    sqlite3_stmt* rewrite = raw.prepare(
        "UPDATE PrdEnt SET NewId = ?, PrdId = ?, RgEntNo = ?, PrdExt3 = '', PrdExt4 = '', PrdExt5 = '' "
        "WHERE PrdEntId = ?");
    sqlite3_stmt* row = raw.prepare(
        "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, SF2Id, "
        "DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString date = d.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        raw.exec("BEGIN IMMEDIATE");
        const qint64 sf1Id = raw.run(nextSf1, {});
        qint64 sf2Id = raw.run(nextSf2, {});
        qint64 batchId = raw.run(nextBatch, {});
        qint64 rowId = raw.run(nextRow, {});
        raw.run(sf1, {sf1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, 0, d.LocId, d.UserId, d.GdnId, d.CostId, 101, date,
                      0, 0, 1, QString()});
        for (const itemdocs::ItemLine& l : d.lines) {
            const qint64 thisSf2 = sf2Id++;
            raw.run(sf2, {thisSf2, sf1Id, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate, d.GdnId});
            qint64 thisBatch = l.PrdEntId;
            if (thisBatch == 0) {
                thisBatch = batchId++;
                raw.run(batch, {thisBatch, d.NewId, l.PrdId, l.RgEntNo, QStringLiteral("2026-03-31")});
            } else {
                raw.run(rewrite, {d.NewId, l.PrdId, l.RgEntNo, thisBatch});
            }
            raw.run(row, {rowId++, thisBatch, d.NewId, d.OldId, d.GdnId, d.LocId, 101, sf1Id, thisSf2, date,
                          d.DocPref, d.DocNo, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate});
        }
        raw.exec("COMMIT");
        state.PauseTiming();
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec("DELETE FROM PrdEnt WHERE RgEntNo LIKE 'EXN%'");
        raw.exec("COMMIT");
        state.ResumeTiming();
    }
}
BENCHMARK(StockVoucherSaveFloor)
    ->Name("StockVoucherSaveFloor/20lines/1000000")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// 100,000 batch-wise excess vouchers of the year, for the search list.
bool listedVouchers()
{
    static const bool made = [] {
        bench::StockYear& y = year();
        y.year->execute("BEGIN IMMEDIATE");
        y.year->execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
            "DocDate, PartyId, LinkId, SttsId, SF1Ext) SELECT (SELECT coalesce(max(SF1Id), 0) FROM SF1) + i, 'X', i, "
            "?, ?, 0, 1, -1, 1, 1, 101, date('2024-04-01', '+' || (i % 365) || ' days'), 0, 0, 1, '' FROM n",
            {kListed, y.companyId, y.yearId});
        y.year->execute("COMMIT");
        Context& c = ctx();
        c.gNewId = y.companyId;
        c.gYearId = y.yearId;
        c.gDocId = 101;
        c.gCnYear = std::make_unique<db::Connection>(y.year->path());
        return true;
    }();
    return made;
}

void StockSearchList(benchmark::State& state)
{
    listedVouchers();
    for (auto _ : state) {
        auto d = std::make_unique<entries::stock::frmSrchStkPhrm>();
        d->show();  // fills the list
        QCoreApplication::processEvents();
        if (d->list()->rowCount() != kListed || d->choice() <= 0)
            state.SkipWithError("the list does not hold the kind's vouchers");
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["vouchers"] = kListed;
}
BENCHMARK(StockSearchList)
    ->Name("StockSearchList/100000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same rows read into memory by a bare SELECT.
void StockSearchListFloor(benchmark::State& state)
{
    listedVouchers();
    bench::RawYear raw(*ctx().gCnYear);
    sqlite3_stmt* q = raw.prepare("SELECT SF1Id, DocPrefix, DocNo, DocDate FROM SF1 WHERE DocId = ? AND NewId = ? "
                                  "AND OldId = ? ORDER BY SF1Id");
    struct Row {
        qint64 id;
        QString pref;
        qint64 no;
        QString date;
    };
    for (auto _ : state) {
        std::vector<Row> rows;
        sqlite3_bind_int(q, 1, 101);
        sqlite3_bind_int(q, 2, ctx().gNewId);
        sqlite3_bind_int(q, 3, ctx().gYearId);
        while (sqlite3_step(q) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(q, 0),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))),
                            sqlite3_column_int64(q, 2),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 3)))});
        sqlite3_reset(q);
        if (rows.size() != size_t(kListed))
            state.SkipWithError("the rows are not the kind's vouchers");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(StockSearchListFloor)
    ->Name("StockSearchListFloor/100000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
