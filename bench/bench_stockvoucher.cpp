// The stock vouchers on a year of 1,000,000 stock lines: a batch-wise excess
// of 20 lines (ten batches stored, ten new) saved by the writer beside its
// floor (SQLite itself writing the same SF1, 20 SF2, 10 PrdEnt, 10 PrdEnt
// rewrites and 20 PrdEntDet rows in one transaction on the same file, with
// the program's file layer, journal, sync level and page cache); and the
// batch-wise search dialog's list of 100,000 vouchers, from the query to the
// shown list, beside a bare SELECT of the same rows into memory.

#include "gen/benchmain.h"
#include "common/context.h"
#include "entries/stock/stocksearch.h"
#include "gen/itemdocfloor.h"
#include "gen/itemdocyear.h"
#include "platform/ui/reportlist.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kStored = 10;  // the first ten lines name a stored batch, the others a new one
constexpr int kListed = 100000;

bench::StockYear& year()
{
    static bench::StockYear y = bench::makeWorkingYear(false, [](bench::StockYear& s) {
        s.masters->execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        s.masters->execute("INSERT OR REPLACE INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Main')");
    });
    return y;
}

// Excess E/1 of 1 December: products 101 to 120 in their first unit, 5 at
// 10.00; the first ten in their first stored batch (its number typed in
// lower case), the others in a batch not stored yet.
itemdocs::ItemDoc excess(bench::StockYear& y)
{
    itemdocs::ItemDoc d = bench::documentHead(y, "E", 101, 0);
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, bench::firstUnit(y, 101 + i), 5, 10);
        l.batchCtrl = true;
        bench::typedBatch(y, l, i, i < kStored, "EXN");
        d.lines.push_back(l);
    }
    return d;
}

void StockVoucherSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    // The delete drops the ten batches nothing else uses.
    bench::timeSaves(state, w, excess(y), itemdocs::stockVoucherProfile(101));
}
BENCHMARK(StockVoucherSave)->Name("StockVoucherSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for the voucher, under ids read inside the transaction.
void StockVoucherSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = excess(y);
    bench::RawYear raw(*y.year);
    sqlite3_stmt* nextSf1 = bench::prepareNextId(raw, "SF1Id", "SF1");
    sqlite3_stmt* nextSf2 = bench::prepareNextId(raw, "SF2Id", "SF2");
    sqlite3_stmt* nextBatch = bench::prepareNextId(raw, "PrdEntId", "PrdEnt");
    sqlite3_stmt* nextRow = bench::prepareNextId(raw, "PrdEntDetId", "PrdEntDet");
    sqlite3_stmt* sf1 = raw.prepare(bench::kSf1Insert);
    sqlite3_stmt* sf2 = raw.prepare(bench::kSf2InsertNoFree);
    sqlite3_stmt* batch = raw.prepare(bench::kBatchInsert);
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
        raw.run(sf1, bench::sf1Row(d, sf1Id, 0));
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

// 100,000 batch-wise excess vouchers of the year, for the search list; a
// kept year holds them from the run before, and one that holds other than
// these has them made again.
bool listedVouchers()
{
    static const bool made = [] {
        bench::StockYear& y = year();
        const db::Recordset held = y.year->query(
            "SELECT count(*), sum(DocPrefix = 'X') FROM SF1 WHERE DocId = 101 AND NewId = ? AND OldId = ?",
            {y.companyId, y.yearId});
        const bool kept = held[0].toInt() == kListed && held[1].toInt() == kListed;
        y.year->execute("BEGIN IMMEDIATE");
        if (!kept) {
            y.year->execute("DELETE FROM SF1 WHERE DocId = 101 AND NewId = ? AND OldId = ?", {y.companyId, y.yearId});
            y.year->execute(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
                "DocDate, PartyId, LinkId, SttsId, SF1Ext) SELECT (SELECT coalesce(max(SF1Id), 0) FROM SF1) + i, 'X', i, "
                "?, ?, 0, 1, -1, 1, 1, 101, date('2024-04-01', '+' || (i % 365) || ' days'), 0, 0, 1, '' FROM n",
                {kListed, y.companyId, y.yearId});
        }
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
        if (d->list()->rowCount() != kListed || d->choice() <= 0) {
            state.SkipWithError("the list does not hold the kind's vouchers");
            break;
        }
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
        if (rows.size() != size_t(kListed)) {
            state.SkipWithError("the rows are not the kind's vouchers");
            break;
        }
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

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv, true); }
