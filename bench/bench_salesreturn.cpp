// The sales return on a year of 1,000,000 lines: a new 20-line return (10
// batches stored, 10 new) saved by the writer beside its floor (SQLite
// itself writing the same rows in one transaction on the same file, with
// the program's file layer, journal, sync level and page cache: SP, 20
// SPDet, SF1, 20 SF2, 10 PrdEnt, 20 PrdEntDet, File1, File2 and two
// MdlsDefM), and the stock column of the 20 lines read in one query.

#include "gen/benchmain.h"
#include "gen/itemdocfloor.h"
#include "gen/itemdocyear.h"
#include "services/stock/stock.h"

#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kStored = 10;  // the first ten lines name a stored batch, the others a new one

bench::StockYear& year()
{
    static bench::StockYear y =
        bench::makeWorkingYear(true, [](bench::StockYear& s) { bench::addPartyAndGodown(*s.masters); });
    return y;
}

// Return SR/1 of 1 December from the party: products 101 to 120 in their
// first unit, 5 and 1 free at 10.00; the first ten in their first stored
// batch (its number typed in lower case), the others in a batch not stored yet.
itemdocs::ItemDoc salesReturn(bench::StockYear& y)
{
    itemdocs::ItemDoc d = bench::documentHead(y, "SR", 96);
    d.DueDays = "0";
    d.BillNo = "S12";
    d.BillDate = d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.STaxType = "1";
    d.netAmount = 1000;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, bench::firstUnit(y, 101 + i), 5, 10);
        l.Qty1 = 1;
        l.MRPRate = 12;
        l.Disc2Rate = l.Rate1 = 8;
        l.Disc2Val = l.Rate2 = 11;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.batchCtrl = true;
        if (i < kStored) {
            const bench::StoredBatch b = bench::firstBatch(y, l.PrdId);
            l.PrdEntId = b.id;
            l.RgEntNo = b.number.toLower();
            l.RgPgNo = b.expiry;
        } else {
            l.RgEntNo = QStringLiteral("SRN%1").arg(i);
            l.RgPgNo = "31/Mar/2026";
        }
        d.lines.push_back(l);
    }
    return d;
}

// The year as generated again: the return's rows and the batches it made.
void undo(bench::StockYear& y, qint64 spId)
{
    itemdocs::ItemDocWriter(*y.year, *y.masters, {y.from, y.to}).remove(spId, itemdocs::salesReturnProfile());
    y.year->execute("DELETE FROM PrdEnt WHERE RgEntNo LIKE 'SRN%'");
}

void SalesReturnSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    bench::timeSaves(state, w, salesReturn(y), itemdocs::salesReturnProfile(), [&](qint64 spId) { undo(y, spId); });
}
BENCHMARK(SalesReturnSave)->Name("SalesReturnSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for the return, under ids read inside the transaction.
void SalesReturnSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = salesReturn(y);
    bench::RawYear raw(*y.year);
    sqlite3_stmt* nextSp = bench::prepareNextId(raw, "SPId", "SP");
    sqlite3_stmt* nextDet = bench::prepareNextId(raw, "SpDetId", "SPDet");
    sqlite3_stmt* nextSf1 = bench::prepareNextId(raw, "SF1Id", "SF1");
    sqlite3_stmt* nextSf2 = bench::prepareNextId(raw, "SF2Id", "SF2");
    sqlite3_stmt* nextBatch = bench::prepareNextId(raw, "PrdEntId", "PrdEnt");
    sqlite3_stmt* nextRow = bench::prepareNextId(raw, "PrdEntDetId", "PrdEntDet");
    sqlite3_stmt* nextFile1 = bench::prepareNextId(raw, "File1Id", "File1");
    sqlite3_stmt* nextFile2 = bench::prepareNextId(raw, "File2Id", "File2");
    sqlite3_stmt* nextLink = bench::prepareNextId(raw, "MdlDefMId", "MdlsDefM");
    sqlite3_stmt* sp = raw.prepare(bench::kSpInsert);
    sqlite3_stmt* det = raw.prepare(bench::kSpDetInsert);
    sqlite3_stmt* sf1 = raw.prepare(bench::kSf1Insert);
    sqlite3_stmt* sf2 = raw.prepare(bench::kSf2Insert);
    sqlite3_stmt* batch = raw.prepare(bench::kBatchInsert);
    sqlite3_stmt* row = raw.prepare(bench::kBatchRowInsert);
    sqlite3_stmt* file1 = raw.prepare(bench::kFile1Insert);
    sqlite3_stmt* file2 = raw.prepare(bench::kFile2Insert);
    sqlite3_stmt* link = raw.prepare(bench::kLinkInsert);
    const QString date = d.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        raw.exec("BEGIN IMMEDIATE");
        const qint64 spId = raw.run(nextSp, {});
        qint64 detId = raw.run(nextDet, {});
        const qint64 sf1Id = raw.run(nextSf1, {});
        qint64 sf2Id = raw.run(nextSf2, {});
        qint64 batchId = raw.run(nextBatch, {});
        qint64 rowId = raw.run(nextRow, {});
        const qint64 file1Id = raw.run(nextFile1, {});
        const qint64 file2Id = raw.run(nextFile2, {});
        const qint64 linkId = raw.run(nextLink, {});
        raw.run(sp, bench::spRow(d, spId, 6, 2, file1Id));
        raw.run(sf1, bench::sf1Row(d, sf1Id, d.Act1Id));
        for (const itemdocs::ItemLine& l : d.lines) {
            const double basQty = l.Qty + l.Qty1;
            const qint64 thisDet = detId++, thisSf2 = sf2Id++;
            raw.run(det, {thisDet, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Rate, l.MRPRate,
                          QString(), 0.0, 0.0, l.Disc2Rate, l.Disc2Val, 0.0, 0.0, l.RgEntNo, l.RgPgNo, QString(),
                          QString(), l.PrdExt5, l.Qty1, 0.0, 0.0, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0,
                          0.0, 0.0, 0.0, 0.0, 0.0, db::Value()});
            raw.run(sf2, {thisSf2, sf1Id, l.SrNo, l.PrdId, basQty, l.UnitId, l.Rate, QString(), basQty, l.Rate,
                          l.PGdnId, l.Qty1});
            qint64 thisBatch = l.PrdEntId;
            if (thisBatch == 0) {
                thisBatch = batchId++;
                raw.run(batch, {thisBatch, d.NewId, l.PrdId, l.RgEntNo, QStringLiteral("2026-03-31")});
            }
            raw.run(row, {rowId++, thisBatch, d.NewId, d.OldId, d.GdnId, d.LocId, 96, spId, thisDet, sf1Id, thisSf2,
                          date, d.DocPref, d.DocNo, basQty, l.UnitId, l.Rate, basQty, l.Rate, 0, 0, 0, l.Rate1,
                          l.Rate2, l.MRPRate, d.CostId, d.UserId, QString()});
        }
        raw.run(file1, bench::file1Row(d, file1Id, QStringLiteral("2")));
        raw.run(file2, bench::file2Row(d, file2Id, file1Id, 6, 2, QStringLiteral("1"), d.netAmount));
        raw.run(link, bench::linkRow(d, linkId, 20, spId, 1, file1Id));
        raw.run(link, bench::linkRow(d, linkId + 1, 20, spId, 2, sf1Id));
        raw.exec("COMMIT");
        state.PauseTiming();
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SpId = %1 AND DocId = 96").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId IN (%1, %2)").arg(linkId).arg(linkId + 1));
        raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        raw.exec("DELETE FROM PrdEnt WHERE RgEntNo LIKE 'SRN%'");
        raw.exec("COMMIT");
        state.ResumeTiming();
    }
}
BENCHMARK(SalesReturnSaveFloor)->Name("SalesReturnSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The stock column of the 20 lines: their closing stock in the godown on
// the return's date, as the window reads it, in one set-based query.
void SalesReturnStockColumn(benchmark::State& state)
{
    bench::StockYear& y = year();
    services::stock::StockScope scope;
    scope.companyId = y.companyId;
    scope.yearId = y.yearId;
    scope.godownId = 1;
    scope.locationId = 1;
    services::stock::KindLists kinds{y.inKinds, y.outKinds};
    std::vector<long> products;
    for (int i = 0; i < kLines; ++i)
        products.push_back(101 + i);
    double total = 0;
    for (auto _ : state) {
        const auto pos = services::stock::positions(*y.year, *y.masters, scope, kinds, services::PosKind::Closing,
                                                    QDate(2024, 12, 1), 0, products);
        for (const auto& [id, qty] : pos)
            total += qty;
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(SalesReturnStockColumn)->Name("SalesReturnStockColumn/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
