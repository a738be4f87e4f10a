// The purchase return on a year of 1,000,000 lines: a new 20-line return of
// batch lines (each line out of its product's first stored batch) saved by
// the writer beside its floor (SQLite itself writing the same rows in one
// transaction on the same file, with the program's file layer, journal,
// sync level and page cache: SP, 20 SPDet, SF1, 20 SF2, 20 PrdEntDet,
// File1, File2 and two MdlsDefM); and the balances the checks before a
// save read for those 20 batches beside one hand-written grouped query of
// the batches' movements.

#include "gen/benchmain.h"
#include "gen/itemdocfloor.h"
#include "gen/itemdocyear.h"
#include "services/stock/issuecheck.h"

#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;

bench::StockYear& year()
{
    static bench::StockYear y = bench::makeWorkingYear(
        true, [](bench::StockYear& s) { bench::addPartyAndGodown(*s.masters, "Creditors", "Supplier"); });
    return y;
}

// Return PR/1 of 1 December to the supplier: products 101 to 120 in their
// first unit, 1 of each at 10.00 out of its first stored batch.
itemdocs::ItemDoc purchaseReturn(bench::StockYear& y)
{
    itemdocs::ItemDoc d = bench::documentHead(y, "PR", 97);
    d.CNTId = 0;
    d.DueDays = "0";
    d.BillDate = d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.STaxType = "1";
    d.FreightType = "1";
    d.UpStk = "1";
    d.netAmount = 200;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, bench::firstUnit(y, 101 + i), 1, 10);
        const bench::StoredBatch b = bench::firstBatch(y, l.PrdId);
        l.Qty4 = 10;
        l.MRPRate = 12;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.batchCtrl = true;
        l.PrdEntId = b.id;
        l.RgEntNo = b.number;
        l.RgPgNo = b.expiry;
        d.lines.push_back(l);
    }
    return d;
}

void PurchaseReturnSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    bench::timeSaves(state, w, purchaseReturn(y), itemdocs::purchaseReturnProfile());
}
BENCHMARK(PurchaseReturnSave)->Name("PurchaseReturnSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for the return, under ids read inside the transaction.
void PurchaseReturnSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = purchaseReturn(y);
    bench::RawYear raw(*y.year);
    bench::FloorStatements st(raw);
    const QString date = d.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        bench::FloorIds id = st.begin(false, true);
        raw.run(st.sp, bench::spRow(d, id.sp, 7, 3, id.file1));
        raw.run(st.sf1, bench::sf1Row(d, id.sf1, d.Act1Id));
        for (const itemdocs::ItemLine& l : d.lines) {
            const qint64 thisDet = id.det++, thisSf2 = id.sf2++;
            raw.run(st.det, {thisDet, id.sp, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, l.MRPRate,
                             QString(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, l.RgEntNo, l.RgPgNo, QString(), QString(),
                             l.PrdExt5, 0.0, 0.0, 0.0, l.Qty4, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0,
                             0.0, 0.0, 0.0, db::Value()});
            raw.run(st.sf2, {thisSf2, id.sf1, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate,
                             l.PGdnId, 0.0});
            raw.run(st.row, {id.row++, l.PrdEntId, d.NewId, d.OldId, d.GdnId, d.LocId, 97, id.sp, thisDet, id.sf1,
                             thisSf2, date, d.DocPref, d.DocNo, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0, 0, 0, 0.0,
                             0.0, l.MRPRate, d.CostId, d.UserId, QString()});
        }
        raw.run(st.file1, bench::file1Row(d, id.file1, QStringLiteral("1")));
        raw.run(st.file2, bench::file2Row(d, id.file2, id.file1, 7, 3, QStringLiteral("2"), d.netAmount));
        raw.run(st.link, bench::linkRow(d, id.link, 20, id.sp, 1, id.file1));
        raw.run(st.link, bench::linkRow(d, id.link + 1, 20, id.sp, 2, id.sf1));
        raw.exec("COMMIT");
        state.PauseTiming();
        st.remove(id, 97, true, 2);
        state.ResumeTiming();
    }
}
BENCHMARK(PurchaseReturnSaveFloor)->Name("PurchaseReturnSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The checks' balances of the return's 20 batches in the godown at the year's end.
void PurchaseReturnBalances(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = purchaseReturn(y);
    services::stock::IssueCheckInput in;
    in.mode = services::stock::IssueCheckInput::Mode::Return;
    in.companyId = y.companyId;
    in.yearId = y.yearId;
    in.docId = 97;
    in.billDate = d.DocDate;
    in.yearEnd = y.to;
    in.godownId = 1;
    in.locationId = 1;
    int row = 0;
    for (const itemdocs::ItemLine& l : d.lines)
        in.lines.push_back({++row, QString(), l.RgEntNo, long(l.PrdId), long(l.PrdEntId), l.UnitId, l.Qty, 0, true});
    int refusals = 0;
    for (auto _ : state) {
        services::stock::IssueCheck check(*y.year, *y.masters, in);
        if (check.next().kind != services::stock::IssueCheckOutcome::Kind::Pass)
            ++refusals;
    }
    benchmark::DoNotOptimize(refusals);
}
BENCHMARK(PurchaseReturnBalances)->Name("PurchaseReturnBalances/20batches/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// One grouped query of the 20 batches' movements: receipts in, issues out.
void PurchaseReturnBalancesFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = purchaseReturn(y);
    QStringList ids;
    for (const itemdocs::ItemLine& l : d.lines)
        ids << QString::number(l.PrdEntId);
    const QString sql = QStringLiteral(
                            "SELECT d.PrdEntId, total(CASE WHEN d.DocId IN (92, 94, 96, 99, 101, 117, 119, 192) "
                            "THEN d.BasQty ELSE -d.BasQty END) FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId "
                            "WHERE d.PrdEntId IN (%1) AND d.NewId = ? AND d.OldId = ? AND d.GdnId = 1 AND "
                            "d.LocId = 1 AND d.DocDate < ? AND (d.DocId = 99 OR s.UpStk = '1') GROUP BY d.PrdEntId")
                            .arg(ids.join(QStringLiteral(", ")));
    double total = 0;
    for (auto _ : state) {
        y.year->forEach(sql, {y.companyId, y.yearId, QStringLiteral("2025-04-01")},
                        [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                            total += r[1].toDouble();
                            return true;
                        });
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(PurchaseReturnBalancesFloor)->Name("PurchaseReturnBalancesFloor/20batches/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
