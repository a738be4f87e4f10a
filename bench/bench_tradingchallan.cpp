// The trading challan on a year of 1,000,000 lines: a new 20-line challan
// from the header's godown saved by the writer beside its floor (SQLite
// itself writing the same SP, SPDet, SF1, SF2 and MdlsDefM rows in one
// transaction on the same file, with the program's file layer, journal, sync
// level and page cache); and the godown list of the challan with a godown per
// line for a product held in 50 godowns beside its floor (one hand-written
// grouped query of that product's stock by godown: opening stock plus stock
// lines).

#include "entries/challans/frmDCDG.h"
#include "gen/benchmain.h"
#include "gen/itemdocfloor.h"
#include "gen/itemdocyear.h"

#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kGodowns = 50;

QString idList(const std::vector<int>& ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// The year of this program is kept (under VEVARE_BENCH_YEAR) apart from the
// others', since it spreads a product over 50 godowns.
bench::StockYear& year()
{
    static bench::StockYear y = bench::makeWorkingYear(
        false,
        [](bench::StockYear& s) {
            db::Connection& m = *s.masters;
            bench::addPartyAndGodown(m);
            for (int g = 1; g <= kGodowns; ++g)
                m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (?, 1, 1, ?)",
                          {g, QStringLiteral("Godown %1").arg(g)});
            // The busy product's 2,000 stock lines and an opening row in each of the 50 godowns.
            db::Connection& yr = *s.year;
            yr.execute("UPDATE SF2 SET PGdnId = 1 + SF2Id % 50 WHERE PrdId = ?", {qint64(s.busyProduct)});
            yr.execute("DELETE FROM OpStk WHERE PrdId = ? AND OpStkId >= 900000", {qint64(s.busyProduct)});
            for (int g = 1; g <= kGodowns; ++g)
                yr.execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, "
                           "BasQty, CostId) VALUES (?, 1, 1, ?, 1, 84, ?, 100, 1, 0, 100, 0)",
                           {900000 + g, g, qint64(s.busyProduct)});
        },
        QStringLiteral("tradingchallan"));
    return y;
}

// Challan T/1 of 1 December from godown 1: 20 lines of products 101 to 120 in their first unit.
itemdocs::ItemDoc challan(const bench::StockYear& y)
{
    itemdocs::ItemDoc d = bench::documentHead(y, "T", 10);
    d.LocId = 1;
    d.DueDays = "0";
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.IssTime = d.RemvTime = "00:00";
    d.FreightType = "2";
    d.UpStk = "1";
    d.DiscRate = 10;
    d.DiscVal = 100;
    d.netAmount = 900;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, 1, 5, 10);
        l.PGdnId = 1;
        d.lines.push_back(l);
    }
    return d;
}

void TradingChallanSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    bench::timeSaves(state, w, challan(y), itemdocs::tradingChallanProfile(false));
}
BENCHMARK(TradingChallanSave)->Name("TradingChallanSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes: header, lines, stock entry and stock link, under ids read inside the
// transaction, written by raw SQLite (write) and taken out again (undo).
class ChallanFloor {
public:
    ChallanFloor(bench::StockYear& y, const itemdocs::ItemDoc& d) : d(d), raw(*y.year)
    {
        nextSp = bench::prepareNextId(raw, "SPId", "SP");
        nextDet = bench::prepareNextId(raw, "SpDetId", "SPDet");
        nextSf1 = bench::prepareNextId(raw, "SF1Id", "SF1");
        nextSf2 = bench::prepareNextId(raw, "SF2Id", "SF2");
        nextLink = bench::prepareNextId(raw, "MdlDefMId", "MdlsDefM");
        number = raw.prepare(
            "SELECT count(*) FROM SP WHERE NewId = 1 AND OldId = 1 AND DocId = 10 AND upper(trim(DocPref)) = 'T' AND DocNo = 1");
        sp = raw.prepare(bench::kSpInsert);
        det = raw.prepare(
            "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
            "Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, "
            "Qty2, Qty3, Qty4, SpDetExt, PGdnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?)");
        sf1 = raw.prepare(bench::kSf1Insert);
        sf2 = raw.prepare(bench::kSf2InsertNoFree);
        link = raw.prepare(bench::kLinkInsert);
    }
    bool write()
    {
        raw.exec("BEGIN IMMEDIATE");
        raw.run(number, {});
        spId = raw.run(nextSp, {});
        qint64 detId = raw.run(nextDet, {});
        sf1Id = raw.run(nextSf1, {});
        qint64 sf2Id = raw.run(nextSf2, {});
        linkId = raw.run(nextLink, {});
        raw.run(sp, bench::spRow(d, spId, 6, 2, 0));
        raw.run(sf1, bench::sf1Row(d, sf1Id, d.Act1Id));
        for (const itemdocs::ItemLine& l : d.lines) {
            raw.run(det, {detId++, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0.0, QString(), 0.0,
                          0.0, 0.0, 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), QString(), 0.0, 0.0,
                          0.0, 0.0, QString(), l.PGdnId});
            raw.run(sf2, {sf2Id++, sf1Id, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate,
                          l.PGdnId});
        }
        raw.run(link, bench::linkRow(d, linkId, 2, spId, 2, sf1Id));
        raw.exec("COMMIT");
        return true;
    }
    void undo()
    {
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId = %1").arg(linkId));
        raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        raw.exec("COMMIT");
    }

private:
    const itemdocs::ItemDoc d;
    bench::RawYear raw;
    sqlite3_stmt *nextSp, *nextDet, *nextSf1, *nextSf2, *nextLink, *number, *sp, *det, *sf1, *sf2, *link;
    qint64 spId = 0, sf1Id = 0, linkId = 0;
};

void TradingChallanSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    ChallanFloor floor(y, challan(y));
    bench::timeFloor(state, floor);
}
BENCHMARK(TradingChallanSaveFloor)->Name("TradingChallanSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The save and its floor in turn: the save's wall time, with the floor's
// and both CPU times as counters.
void TradingChallanSavePaired(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = challan(y);
    ChallanFloor floor(y, d);
    bench::timePaired(state, w, d, itemdocs::tradingChallanProfile(false), floor);
}
BENCHMARK(TradingChallanSavePaired)->Name("TradingChallanSavePaired/20lines/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

// The godown list's texts of the product, as the window builds them when a Godown cell opens.
void TradingGodownList(benchmark::State& state)
{
    bench::StockYear& y = year();
    services::stock::KindLists kinds;
    kinds.in = y.inKinds;
    kinds.out = y.outKinds;
    const services::stock::StockScope scope{y.companyId, y.yearId, 0, 1, 0, 0};
    size_t n = 0;
    for (auto _ : state) {
        const auto texts =
            entries::challans::godownStockTexts(*y.year, *y.masters, scope, kinds, y.busyProduct, QDate(2024, 12, 1), "Str");
        n = texts.size();
    }
    state.counters["godowns"] = double(n);
}
BENCHMARK(TradingGodownList)->Name("TradingGodownList/50godowns/1000000")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// One grouped query: the product's opening stock and its stock lines up to the date, by godown.
void TradingGodownListFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const QString sql = QStringLiteral(
        "SELECT g, total(q) FROM (SELECT GdnId AS g, BasQty AS q FROM OpStk WHERE NewId = ? AND OldId = ? AND PrdId = ? "
        "AND LocId = 1 UNION ALL SELECT SF2.PGdnId, CASE WHEN SF1.DocId IN (%1) THEN SF2.BasQty "
        "WHEN SF1.DocId IN (%2) THEN -SF2.BasQty ELSE 0 END FROM SF2 JOIN SF1 ON SF1.SF1Id = SF2.SF1Id "
        "WHERE SF2.PrdId = ? AND SF1.NewId = ? AND SF1.OldId = ? AND SF1.LocId = 1 AND SF1.DocDate <= ?) GROUP BY g")
                            .arg(idList(y.inKinds), idList(y.outKinds));
    double total = 0;
    for (auto _ : state) {
        y.year->forEach(sql, {y.companyId, y.yearId, qint64(y.busyProduct), qint64(y.busyProduct), y.companyId,
                              y.yearId, QStringLiteral("2024-12-01")},
                        [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                            total += r[1].toDouble();
                            return true;
                        });
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(TradingGodownListFloor)->Name("TradingGodownListFloor/50godowns/1000000")->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
