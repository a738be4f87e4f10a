// The item-document writer and reader on a year of 1,000,000 lines: a new
// 20-line sales bill (half of its lines batch lines) saved, and a stored
// one shown (read with the balances of its batches); a 20-line purchase
// of new batches saved.

#include "gen/itemyear.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

bench::StockYear& year()
{
    static QTemporaryDir dir;
    static bench::StockYear y = [] {
        // VEVARE_BENCH_YEAR names a folder that keeps the generated year between runs.
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        if (!kept.isEmpty())
            QDir().mkpath(kept);
        bench::StockYear s = bench::makeStockYear(kept.isEmpty() ? dir.path() : kept);
        bench::addItemLines(s);
        // The generator writes without waiting for the disk; saves are measured as the program writes.
        s.year->execute("PRAGMA synchronous=FULL");
        s.masters->execute("PRAGMA synchronous=FULL");
        // As the program opens a company's working files.
        s.year->useAsWorkingFile();
        s.masters->useAsWorkingFile();
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        m.execute("UPDATE PrdMst SET PrdNoCtrl = CASE WHEN PrdId BETWEEN 101 AND 110 THEN '1' ELSE '0' END "
                  "WHERE PrdId BETWEEN 101 AND 120");
        return s;
    }();
    return y;
}

itemdocs::ItemDoc bill(bench::StockYear& y)
{
    itemdocs::ItemDoc d;
    d.DocPref = "S";
    d.DocNo = 1;  // taken: the number check gives the next one
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.DocId = 93;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = 10;
    d.DueDays = "30";
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.UserId = -1;
    d.netAmount = 2000;
    for (int i = 0; i < 20; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = i % 3 == 0 ? 2 : 1;
        l.Qty = 5;
        l.Qty4 = l.Rate = 10;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        if (i < 10) {
            l.batchCtrl = true;
            const db::Recordset b = y.year->query("SELECT PrdEntId, RgEntNo FROM PrdEnt WHERE PrdId = ? LIMIT 1", {l.PrdId});
            l.PrdEntId = b.field(0, 0).toInt();
            l.RgEntNo = b.field(0, 1).toString();
        }
        d.lines.push_back(l);
    }
    return d;
}

void ItemDocSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = bill(y);
    const auto& profile = itemdocs::salesProfile(93);
    for (auto _ : state) {
        const itemdocs::SaveResult r = w.save(d, profile);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        // The year stays as generated.
        state.PauseTiming();
        w.remove(r.SPId, profile);
        state.ResumeTiming();
    }
}
BENCHMARK(ItemDocSave)->Name("ItemDocSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

void ItemDocShow(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const auto& profile = itemdocs::salesProfile(93);
    const itemdocs::SaveResult saved = w.save(bill(y), profile);
    if (!saved.ok()) {
        state.SkipWithError(saved.message.toStdString().c_str());
        return;
    }
    const services::batches::BatchScope scope{y.companyId, y.yearId, 1, 1, 0};
    for (auto _ : state) {
        const auto d = itemdocs::readDocument(*y.year, *y.masters, saved.SPId);
        double balances = 0;
        for (const itemdocs::ItemLine& l : d->lines)
            if (l.batchCtrl)
                balances += services::batches::batchBalance(*y.year, *y.masters, scope, long(l.PrdEntId),
                                                            services::PosKind::Closing, y.to)
                                .balance();
        benchmark::DoNotOptimize(balances);
    }
    w.remove(saved.SPId, profile);
}
BENCHMARK(ItemDocShow)->Name("ItemDocShow/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// A 20-line purchase from the supplier, every line a new batch with its
// retail code (scheme "4"): batches created, serials counted on.
itemdocs::ItemDoc purchase(bench::StockYear& y, int run)
{
    itemdocs::ItemDoc d;
    d.DocPref = "P";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.DocId = 92;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = 10;
    d.DueDays = "30";
    d.BillNo = "SB-1";
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DispDocDate = d.DocDate;
    d.UserId = -1;
    d.netAmount = 2000;
    d.retail.scheme = "4";
    d.retail.yearDigit = 4;
    for (int i = 0; i < 20; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = i % 3 == 0 ? 2 : 1;
        l.Qty = 5;
        l.Qty4 = l.Rate = 10;
        l.MRPRate = 15;
        l.Disc2Rate = l.Rate1 = 11;
        l.Disc2Val = l.Rate2 = 12;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.batchCtrl = true;
        l.RgEntNo = QStringLiteral("NB%1-%2").arg(run).arg(i);
        l.RgPgNo = "2026-12-31";
        d.lines.push_back(l);
    }
    return d;
}

void PurchaseSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const auto& profile = itemdocs::purchaseProfile(92);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const itemdocs::ItemDoc d = purchase(y, ++run);
        state.ResumeTiming();
        const itemdocs::SaveResult r = w.save(d, profile);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        // The year stays as generated: the bill and its new batches go.
        state.PauseTiming();
        w.remove(r.SPId, profile);
        state.ResumeTiming();
    }
}
BENCHMARK(PurchaseSave)->Name("PurchaseSave/20newbatches/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
