// The inter cost-centre transfer on a year of 1,000,000 lines: a new 20-line
// transfer (half of them batch lines) saved by the writer as its out and in
// documents in one transaction, beside its floor (SQLite itself writing the
// same rows of both documents in one transaction on the same file, with the
// program's file layer, journal, sync level and page cache); and a stored
// transfer read back as the window shows it (both documents, the batch
// balances of its lines) beside the bare selects of the same rows.

#include "entries/transfer/trnshow.h"
#include "gen/benchmain.h"
#include "gen/itemdocfloor.h"
#include "gen/itemdocyear.h"
#include "gen/largeyear.h"
#include "gen/salesyear.h"
#include "services/itemdocs/reader.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace vv;

namespace {

constexpr int kLines = 20;

// The sales benchmarks' year (ten batch-controlled products among 101 to
// 120, opened as the program opens a company's working files), with the
// second godown and the To account.
bench::StockYear& year()
{
    static bench::StockYear& y = [&]() -> bench::StockYear& {
        bench::StockYear& s = bench::salesYear();
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (11, 1, 'To', 100)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (2, 1, 1, 'Side')");
        bench::syncToDisk(s.masters->path());
        return s;
    }();
    return y;
}

// Transfer T/1 of 1 December from godown 1, cost centre 1, account 10 to
// godown 2, cost centre 2, account 11: the first batch of products 101 to
// 110, and products 111 to 120 without batches, every third line in the
// product's second unit.
std::pair<itemdocs::ItemDoc, itemdocs::ItemDoc> transfer(bench::StockYear& y)
{
    itemdocs::ItemDoc d = bench::documentHead(y, "T", 191);
    d.FreightType = "1";
    d.DcDate = d.PODate = d.DispDocDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.netAmount = 1000;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, i % 3 == 0 ? 2 : 1, 5, 10);
        l.MRPRate = 12;
        l.Disc2Rate = l.Rate1 = 8;
        l.Disc2Val = l.Rate2 = 9;
        l.PGdnId = 1;
        l.PrdExt5 = "1";
        if (i < kLines / 2) {
            const bench::StoredBatch b = bench::firstBatch(y, l.PrdId);
            l.batchCtrl = true;
            l.PrdEntId = b.id;
            l.RgEntNo = b.number;
            l.RgPgNo = "01/Jun/2026";
        }
        d.lines.push_back(l);
    }
    itemdocs::ItemDoc in = d;
    in.DocId = 192;
    in.GdnId = 2;
    in.CostId = 2;
    in.Act1Id = 11;
    for (itemdocs::ItemLine& l : in.lines)
        l.PGdnId = 2;
    return {d, in};
}

void TransferSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const auto [out, in] = transfer(y);
    for (auto _ : state) {
        const itemdocs::PairResult r =
            w.savePair(out, in, itemdocs::transferOutProfile(), itemdocs::transferInProfile());
        if (!r.ok()) {
            state.SkipWithError(r.out.message.toStdString().c_str());
            break;
        }
        // The year stays as generated.
        state.PauseTiming();
        w.removePair(r.out.SPId, r.in.SPId, itemdocs::transferOutProfile(), itemdocs::transferInProfile());
        state.ResumeTiming();
    }
}
BENCHMARK(TransferSave)->Name("TransferSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for both documents: two headers, their lines,
// stock entries, batch rows, vouchers and links, under ids read once inside
// the one transaction.
void TransferSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const auto [out, in] = transfer(y);
    // Waits for a lock as the program's connection does.
    bench::RawYear raw(*y.year, 5000);
    bench::FloorStatements st(raw, bench::kBatchRowInsertIdsFirst);
    sqlite3_stmt* spFile1 = raw.prepare("UPDATE SP SET File1Id = ? WHERE SPId = ?");
    const QString date = out.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        bench::FloorIds id = st.begin(false, true, true);
        const qint64 firstSp = id.sp, firstSf1 = id.sf1, firstFile1 = id.file1, firstLink = id.link;
        for (const itemdocs::ItemDoc* d : {&out, &in}) {
            const bool isOut = d->DocId == 191;
            const qint64 thisSp = id.sp++, thisSf1 = id.sf1++, thisFile1 = id.file1++;
            raw.runAll(st.sp, bench::spRow(*d, thisSp, isOut ? 6 : 7, isOut ? 2 : 3, 0));
            raw.runAll(st.sf1, bench::sf1Row(*d, thisSf1, d->Act1Id));
            for (const itemdocs::ItemLine& l : d->lines) {
                const double basQty = l.UnitId == 2 ? l.Qty : l.Qty / 10;
                const qint64 thisDet = id.det++, thisSf2 = id.sf2++;
                raw.runAll(st.det, {thisDet, thisSp, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Rate,
                                    l.MRPRate, QString(), 0.0, 0.0, l.Disc2Rate, l.Disc2Val, 0.0, 0.0, l.RgEntNo,
                                    l.RgPgNo, QString(), QString(), l.PrdExt5, 0.0, 0.0, 0.0, 0.0, QString(), l.PGdnId,
                                    0.0, 0.0, QString(), 0, 0.0, 0.0, 0.0, 0.0, 0.0, db::Value()});
                raw.runAll(st.sf2, {thisSf2, thisSf1, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), basQty,
                                    l.Rate, l.PGdnId, 0.0});
                if (l.batchCtrl)
                    raw.runAll(st.row, {id.row++, l.PrdEntId, d->NewId, d->OldId, d->GdnId, d->LocId, thisSp, thisDet,
                                        thisSf1, thisSf2, d->DocId, date, d->DocPref, d->DocNo, l.Qty, l.Rate, l.UnitId,
                                        basQty, l.Rate, 0, 0, 0, l.Rate1, l.Rate2, l.MRPRate, d->CostId, d->UserId,
                                        QString()});
            }
            raw.runAll(st.file1, bench::file1Row(*d, thisFile1, isOut ? QStringLiteral("1") : QStringLiteral("2")));
            raw.runAll(spFile1, {thisFile1, thisSp});
            raw.runAll(st.file2, bench::file2Row(*d, id.file2++, thisFile1, isOut ? 6 : 7, isOut ? 2 : 3,
                                                 isOut ? QStringLiteral("2") : QStringLiteral("1"), d->netAmount));
            raw.runAll(st.link, bench::linkRow(*d, id.link++, 20, thisSp, 1, thisFile1));
            raw.runAll(st.link, bench::linkRow(*d, id.link++, 20, thisSp, 2, thisSf1));
        }
        raw.exec("COMMIT");
        // The year stays as generated.
        state.PauseTiming();
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId IN (%1, %2)").arg(firstSp).arg(firstSp + 1));
        raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SpId IN (%1, %2) AND DocId IN (191, 192)")
                     .arg(firstSp)
                     .arg(firstSp + 1));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id IN (%1, %2)").arg(firstSf1).arg(firstSf1 + 1));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id IN (%1, %2)").arg(firstSf1).arg(firstSf1 + 1));
        raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id IN (%1, %2)").arg(firstFile1).arg(firstFile1 + 1));
        raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id IN (%1, %2)").arg(firstFile1).arg(firstFile1 + 1));
        raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId >= %1").arg(firstLink));
        raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId IN (%1, %2)").arg(firstSp).arg(firstSp + 1));
        raw.exec("COMMIT");
        state.ResumeTiming();
    }
}
BENCHMARK(TransferSaveFloor)->Name("TransferSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// A stored transfer for the show benchmarks: saved once, kept for the run.
std::pair<qint64, qint64> storedTransfer()
{
    static const std::pair<qint64, qint64> ids = [] {
        bench::StockYear& y = year();
        itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
        const auto [out, in] = transfer(y);
        const itemdocs::PairResult r =
            w.savePair(out, in, itemdocs::transferOutProfile(), itemdocs::transferInProfile());
        if (!r.ok())
            throw std::runtime_error(r.out.message.toStdString());
        return std::pair{r.out.SPId, r.in.SPId};
    }();
    return ids;
}

// What the window reads to show the pair: the out document with its lines,
// the in document by prefix and number, the batch balances of its lines.
void TransferShow(benchmark::State& state)
{
    bench::StockYear& y = year();
    const qint64 outId = storedTransfer().first;
    size_t lines = 0;
    for (auto _ : state) {
        const std::optional<itemdocs::ItemDoc> out = itemdocs::readDocument(*y.year, *y.masters, outId);
        const entries::transfer::StoredTransfer rest =
            entries::transfer::readTransferRest(*y.year, *y.masters, *out, y.to, 1);
        lines += out->lines.size() + (rest.in ? rest.in->lines.size() : 0) + rest.available.size();
    }
    benchmark::DoNotOptimize(lines);
}
BENCHMARK(TransferShow)->Name("TransferShow/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The bare selects of the same rows: both headers with their lines, their
// batch rows and links, the in document found by its number, and the
// batches' balances at the year's end in one grouped query.
void TransferShowFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const qint64 outId = storedTransfer().first;
    bench::RawYear raw(*y.year, 5000);
    sqlite3_stmt* head = raw.prepare("SELECT * FROM SP WHERE SPId = ?");
    sqlite3_stmt* lines = raw.prepare("SELECT * FROM SPDet WHERE SpId = ? ORDER BY SrNo");
    sqlite3_stmt* batchRows = raw.prepare("SELECT SpDetId, PrdEntId FROM PrdEntDet WHERE SpId = ? AND +DocId = ?");
    sqlite3_stmt* links = raw.prepare("SELECT EngnId, EngnFrTrnId FROM MdlsDefM WHERE MdlFrTrnId = ? AND MdlId = 20");
    sqlite3_stmt* byNumber = raw.prepare(
        "SELECT SPId FROM SP WHERE NewId = ? AND OldId = ? AND DocId = 192 AND upper(trim(DocPref)) = 'T' AND DocNo = 1");
    sqlite3_stmt* balances = raw.prepare(
        "SELECT d.PrdEntId, total(CASE WHEN d.DocId = 99 THEN d.BasQty "
        "WHEN s.UpStk = '1' AND d.DocId IN (92, 94, 96, 101, 117, 119, 192) THEN d.BasQty "
        "WHEN s.UpStk = '1' AND d.DocId IN (93, 95, 97, 100, 118, 120, 191, 210) THEN -d.BasQty END) "
        "FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId "
        "WHERE d.PrdEntId IN (SELECT PrdEntId FROM PrdEntDet WHERE SpId = ?1 AND +DocId = 191) AND d.NewId = ?2 "
        "AND d.OldId = ?3 AND d.GdnId = 1 AND d.LocId = 1 AND (d.DocId = 99 OR d.DocDate < ?4) GROUP BY d.PrdEntId");
    const QString end = y.to.addDays(1).toString(Qt::ISODate);
    for (auto _ : state) {
        raw.runAll(head, {outId});
        raw.runAll(lines, {outId});
        raw.runAll(batchRows, {outId, 191});
        raw.runAll(links, {outId});
        const qint64 inId = raw.runAll(byNumber, {y.companyId, y.yearId});
        raw.runAll(head, {inId});
        raw.runAll(lines, {inId});
        raw.runAll(batchRows, {inId, 192});
        raw.runAll(links, {inId});
        raw.runAll(balances, {outId, y.companyId, y.yearId, end});
    }
    benchmark::DoNotOptimize(raw.taken());
}
BENCHMARK(TransferShowFloor)->Name("TransferShowFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
