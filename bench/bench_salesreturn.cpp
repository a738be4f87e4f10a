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
        bench::typedBatch(y, l, i, i < kStored, "SRN");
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
    bench::FloorStatements st(raw);
    const QString date = d.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        bench::FloorIds id = st.begin(true, true);
        raw.run(st.sp, bench::spRow(d, id.sp, 6, 2, id.file1));
        raw.run(st.sf1, bench::sf1Row(d, id.sf1, d.Act1Id));
        for (const itemdocs::ItemLine& l : d.lines) {
            const double basQty = l.Qty + l.Qty1;
            const qint64 thisDet = id.det++, thisSf2 = id.sf2++;
            raw.run(st.det, {thisDet, id.sp, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Rate, l.MRPRate,
                             QString(), 0.0, 0.0, l.Disc2Rate, l.Disc2Val, 0.0, 0.0, l.RgEntNo, l.RgPgNo, QString(),
                             QString(), l.PrdExt5, l.Qty1, 0.0, 0.0, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0,
                             0.0, 0.0, 0.0, 0.0, 0.0, db::Value()});
            raw.run(st.sf2, {thisSf2, id.sf1, l.SrNo, l.PrdId, basQty, l.UnitId, l.Rate, QString(), basQty, l.Rate,
                             l.PGdnId, l.Qty1});
            qint64 thisBatch = l.PrdEntId;
            if (thisBatch == 0) {
                thisBatch = id.batch++;
                raw.run(st.batch, {thisBatch, d.NewId, l.PrdId, l.RgEntNo, QStringLiteral("2026-03-31")});
            }
            raw.run(st.row, {id.row++, thisBatch, d.NewId, d.OldId, d.GdnId, d.LocId, 96, id.sp, thisDet, id.sf1,
                             thisSf2, date, d.DocPref, d.DocNo, basQty, l.UnitId, l.Rate, basQty, l.Rate, 0, 0, 0,
                             l.Rate1, l.Rate2, l.MRPRate, d.CostId, d.UserId, QString()});
        }
        raw.run(st.file1, bench::file1Row(d, id.file1, QStringLiteral("2")));
        raw.run(st.file2, bench::file2Row(d, id.file2, id.file1, 6, 2, QStringLiteral("1"), d.netAmount));
        raw.run(st.link, bench::linkRow(d, id.link, 20, id.sp, 1, id.file1));
        raw.run(st.link, bench::linkRow(d, id.link + 1, 20, id.sp, 2, id.sf1));
        raw.exec("COMMIT");
        state.PauseTiming();
        st.remove(id, 96, true, 2, "DELETE FROM PrdEnt WHERE RgEntNo LIKE 'SRN%'");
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
