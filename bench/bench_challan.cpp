// The delivery challan on a year of 1,000,000 lines: a new 20-line batch
// challan saved by the writer beside its floor (SQLite itself writing the
// same rows in one transaction on the same file, with the program's file
// layer, journal, sync level and page cache), and the challan's 20 batch
// balance checks beside theirs (one hand-written grouped query of those
// batches' movements).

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
    static bench::StockYear y =
        bench::makeWorkingYear(true, [](bench::StockYear& s) { bench::addPartyAndGodown(*s.masters); });
    return y;
}

// Challan DC/1 of 1 December: 20 batch lines of products 101 to 120, each
// out of its product's first batch, every third in the product's second unit.
itemdocs::ItemDoc challan(bench::StockYear& y)
{
    itemdocs::ItemDoc d = bench::documentHead(y, "DC", 95);
    d.CNTId = 10;
    d.DueDays = "0";
    d.DcNo = "0";
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.IssTime = "0";
    d.STaxType = "1";
    d.FreightType = "1";
    d.netAmount = 1000;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, i % 3 == 0 ? 2 : 1, 5, 10);
        const bench::StoredBatch b = bench::firstBatch(y, l.PrdId);
        l.Qty1 = 1;
        l.Qty4 = 10;
        l.MRPRate = 12;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.batchCtrl = true;
        l.PrdEntId = b.id;
        l.RgEntNo = b.number;
        l.RgPgNo = "01/Jun/2026";
        d.lines.push_back(l);
    }
    return d;
}

void ChallanSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    bench::timeSaves(state, w, challan(y), itemdocs::challanProfile());
}
BENCHMARK(ChallanSave)->Name("ChallanSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for the challan: its header, lines, stock
// entry, batch rows and stock link, under ids read inside the transaction.
void ChallanSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = challan(y);
    bench::RawYear raw(*y.year);
    bench::FloorStatements st(raw, bench::kBatchRowInsertIdsFirst);
    const QString date = d.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        bench::FloorIds id = st.begin(false, false);
        raw.run(st.sp, bench::spRow(d, id.sp, 6, 2, 0));
        raw.run(st.sf1, bench::sf1Row(d, id.sf1, d.CNTId));
        for (const itemdocs::ItemLine& l : d.lines) {
            const double basQty = l.Qty + l.Qty1;
            const qint64 thisDet = id.det++, thisSf2 = id.sf2++;
            raw.run(st.det, {thisDet, id.sp, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Qty4, l.MRPRate,
                             QString(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, l.RgEntNo, l.RgPgNo, QString(), QString(),
                             l.PrdExt5, l.Qty1, 0.0, 0.0, l.Qty4, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0,
                             0.0, 0.0, 0.0, db::Value()});
            raw.run(st.sf2, {thisSf2, id.sf1, l.SrNo, l.PrdId, basQty, l.UnitId, l.Rate, QString(), basQty, l.Qty4,
                             l.PGdnId, l.Qty1});
            raw.run(st.row, {id.row++, l.PrdEntId, d.NewId, d.OldId, d.GdnId, d.LocId, id.sp, thisDet, id.sf1, thisSf2,
                             95, date, d.DocPref, d.DocNo, basQty, l.Rate, l.UnitId, basQty, l.Qty4, 0, 0, 0, 0.0, 0.0,
                             l.MRPRate, d.CostId, d.UserId, QString()});
        }
        raw.run(st.link, bench::linkRow(d, id.link, 20, id.sp, 2, id.sf1));
        raw.exec("COMMIT");
        // The year stays as generated.
        state.PauseTiming();
        st.remove(id, 95, false, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(ChallanSaveFloor)->Name("ChallanSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

services::stock::IssueCheckInput checkInput(bench::StockYear& y)
{
    services::stock::IssueCheckInput in;
    in.mode = services::stock::IssueCheckInput::Mode::Challan;
    in.companyId = y.companyId;
    in.yearId = y.yearId;
    in.docId = 95;
    in.billDate = QDate(2024, 12, 1);
    in.yearEnd = y.to;
    in.godownId = 1;
    in.locationId = 1;
    in.docPref = "DC";
    in.docNo = 1;
    in.partyName = "Party";
    const itemdocs::ItemDoc d = challan(y);
    for (const itemdocs::ItemLine& l : d.lines)
        in.lines.push_back({l.SrNo, QString(), l.RgEntNo, long(l.PrdId), long(l.PrdEntId), l.UnitId, l.Qty, l.Qty1,
                            true});
    return in;
}

// Every line's year-end question worked out (none shown).
void ChallanChecks(benchmark::State& state)
{
    bench::StockYear& y = year();
    const services::stock::IssueCheckInput in = checkInput(y);
    int asked = 0;
    for (auto _ : state) {
        services::stock::IssueCheck check(*y.year, *y.masters, in);
        for (services::stock::IssueCheckOutcome o = check.next();
             o.kind != services::stock::IssueCheckOutcome::Kind::Pass; o = check.next())
            ++asked;
    }
    state.counters["asked"] = double(asked) / double(state.iterations());
}
BENCHMARK(ChallanChecks)->Name("ChallanChecks/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The 20 batches' balances at the year's end in the godown and location, in one grouped query.
void ChallanChecksFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const services::stock::IssueCheckInput in = checkInput(y);
    QStringList ids;
    for (const auto& l : in.lines)
        ids << QString::number(l.batchId);
    const QString sql = QStringLiteral(
        "SELECT d.PrdEntId, total(CASE WHEN d.DocId = 99 THEN d.BasQty "
        "WHEN s.UpStk = '1' AND d.DocId IN (92, 94, 96, 101, 117, 119, 192) THEN d.BasQty "
        "WHEN s.UpStk = '1' AND d.DocId IN (93, 95, 97, 100, 118, 120, 191, 210) THEN -d.BasQty END) "
        "FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId "
        "WHERE d.PrdEntId IN (%1) AND d.NewId = ? AND d.OldId = ? AND d.GdnId = 1 AND d.LocId = 1 "
        "AND (d.DocId = 99 OR d.DocDate < ?) GROUP BY d.PrdEntId").arg(ids.join(QLatin1Char(',')));
    double total = 0;
    for (auto _ : state) {
        y.year->forEach(sql, {y.companyId, y.yearId, y.to.addDays(1).toString(Qt::ISODate)},
                        [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                            total += r[1].toDouble();
                            return true;
                        });
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(ChallanChecksFloor)->Name("ChallanChecksFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
