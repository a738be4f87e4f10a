// The trading challan on a year of 1,000,000 lines: a new 20-line challan
// from the header's godown saved by the writer beside its floor (SQLite
// itself writing the same SP, SPDet, SF1, SF2 and MdlsDefM rows in one
// transaction on the same file, with the program's file layer, journal, sync
// level and page cache); and the godown list of the challan with a godown per
// line for a product held in 50 godowns beside its floor (one hand-written
// grouped query of that product's stock by godown: opening stock plus stock
// lines).

#include "entries/challans/frmDCDG.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "gen/rawyear.h"
#include "gen/stockyear.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

bench::StockYear& year()
{
    static QTemporaryDir dir;
    static bench::StockYear y = [] {
        // VEVARE_BENCH_YEAR names a folder that keeps the generated year between
        // runs; this program keeps its own below it, since it spreads a product over 50 godowns.
        QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        if (!kept.isEmpty()) {
            kept += QStringLiteral("/tradingchallan");
            QDir().mkpath(kept);
        }
        bench::StockYear s = bench::makeStockYear(kept.isEmpty() ? dir.path() : kept);
        s.year->execute("PRAGMA synchronous=FULL");
        s.masters->execute("PRAGMA synchronous=FULL");
        s.year->useAsWorkingFile();
        s.masters->useAsWorkingFile();
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100)");
        for (int g = 1; g <= kGodowns; ++g)
            m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (?, 1, 1, ?)",
                      {g, QStringLiteral("Godown %1").arg(g)});
        // The busy product's 2,000 stock lines and an opening row in each of the 50 godowns.
        db::Connection& yr = *s.year;
        yr.execute("UPDATE SF2 SET PGdnId = 1 + SF2Id % 50 WHERE PrdId = ?", {qint64(s.busyProduct)});
        yr.execute("DELETE FROM OpStk WHERE PrdId = ? AND OpStkId >= 900000", {qint64(s.busyProduct)});
        for (int g = 1; g <= kGodowns; ++g)
            yr.execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, BasQty, "
                       "CostId) VALUES (?, 1, 1, ?, 1, 84, ?, 100, 1, 0, 100, 0)",
                       {900000 + g, g, qint64(s.busyProduct)});
        bench::syncToDisk(s.year->path());
        bench::syncToDisk(s.masters->path());
        return s;
    }();
    return y;
}

// Challan T/1 of 1 December from godown 1: 20 lines of products 101 to 120 in their first unit.
itemdocs::ItemDoc challan(const bench::StockYear& y)
{
    itemdocs::ItemDoc d;
    d.DocPref = "T";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.CostId = 1;
    d.LocId = 1;
    d.DocId = 10;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.DueDays = "0";
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.IssTime = d.RemvTime = "00:00";
    d.FreightType = "2";
    d.UpStk = "1";
    d.UserId = -1;
    d.DiscRate = 10;
    d.DiscVal = 100;
    d.netAmount = 900;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = 1;
        l.Qty = 5;
        l.Rate = 10;
        l.PGdnId = 1;
        d.lines.push_back(l);
    }
    return d;
}

void TradingChallanSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = challan(y);
    const auto& profile = itemdocs::tradingChallanProfile(false);
    for (auto _ : state) {
        const itemdocs::SaveResult r = w.save(d, profile);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        w.remove(r.SPId, profile);
        state.ResumeTiming();
    }
}
BENCHMARK(TradingChallanSave)->Name("TradingChallanSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes: header, lines, stock entry and stock link, under ids read inside the
// transaction, written by raw SQLite (write) and taken out again (undo).
class ChallanFloor {
public:
    ChallanFloor(bench::StockYear& y, const itemdocs::ItemDoc& d) : d(d), raw(*y.year)
    {
        nextSp = raw.prepare("SELECT coalesce(max(SPId), 0) + 1 FROM SP");
        nextDet = raw.prepare("SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet");
        nextSf1 = raw.prepare("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1");
        nextSf2 = raw.prepare("SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2");
        nextLink = raw.prepare("SELECT coalesce(max(MdlDefMId), 0) + 1 FROM MdlsDefM");
        number = raw.prepare(
            "SELECT count(*) FROM SP WHERE NewId = 1 AND OldId = 1 AND DocId = 10 AND upper(trim(DocPref)) = 'T' AND DocNo = 1");
        sp = raw.prepare(
            "INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, SManId, DocId, DocDate, Grp1Id, "
            "Act1Id, Grp2Id, Act2Id, CNTId, DueDays, DcNo, DcDate, PONo, PODate, DispThrough, DispDocNo, DispDocDate, "
            "Destination, TermsDelevary, BillNo, BillDate, DiscRate, DiscVal, STaxRate, STaxVal, SurRate, SurVal, TOTRate, "
            "TOTVal, AddOthRate, AddOthVal, LessOthRate, LessOthVal, STaxType, AmtRct, LinkId, RoundUp, IssDate, IssTime, "
            "RemvDate, RemvTime, DocRmk, File1Id, VehNo, LRNo, LRDate, FreightType, FreightVal, TPTName, UpStk, DCGRN, "
            "UserId, CostId, SpExt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        det = raw.prepare(
            "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
            "Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, "
            "Qty2, Qty3, Qty4, SpDetExt, PGdnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?)");
        sf1 = raw.prepare(
            "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
            "DocDate, PartyId, LinkId, SttsId, SF1Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sf2 = raw.prepare(
            "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        link = raw.prepare(
            "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, EngnId, "
            "EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }
    bool write()
    {
        const QString date = d.DocDate.toString(Qt::ISODate);
        raw.exec("BEGIN IMMEDIATE");
        raw.run(number, {});
        spId = raw.run(nextSp, {});
        qint64 detId = raw.run(nextDet, {});
        sf1Id = raw.run(nextSf1, {});
        qint64 sf2Id = raw.run(nextSf2, {});
        linkId = raw.run(nextLink, {});
        raw.run(sp, {spId, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.GdnId, 0, 10, date, 100,
                     d.Act1Id, 6, 2, 0, d.DueDays, QString(), date, QString(), date, QString(), QString(), date,
                     QString(), QString(), QString(), date, d.DiscRate, d.DiscVal, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                     0.0, 0.0, 0.0, QString(), 0.0, 0, 0.0, date, d.IssTime, date, d.RemvTime, QString(), 0,
                     QString(), QString(), date, d.FreightType, 0.0, QString(), d.UpStk, 0, d.UserId, d.CostId,
                     QString()});
        raw.run(sf1, {sf1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, 0, d.LocId, d.UserId, d.GdnId, d.CostId, 10, date,
                      d.Act1Id, 0, 1, QString()});
        for (const itemdocs::ItemLine& l : d.lines) {
            raw.run(det, {detId++, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0.0, QString(), 0.0,
                          0.0, 0.0, 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), QString(), 0.0, 0.0,
                          0.0, 0.0, QString(), l.PGdnId});
            raw.run(sf2, {sf2Id++, sf1Id, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate,
                          l.PGdnId});
        }
        raw.run(link, {linkId, 2, QStringLiteral("1"), date, date, spId, spId, 2, QStringLiteral("FY042003.MDB"),
                       QStringLiteral("1"), sf1Id, sf1Id});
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
    for (auto _ : state) {
        floor.write();
        state.PauseTiming();
        floor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(TradingChallanSaveFloor)->Name("TradingChallanSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The save and its floor in turn within one benchmark (bench/gen/paired.h):
// the save's wall time, with the floor's and both CPU times as counters.
void TradingChallanSavePaired(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = challan(y);
    const auto& profile = itemdocs::tradingChallanProfile(false);
    ChallanFloor floor(y, d);
    // A few rounds untimed, so both sides start with their pages in memory.
    for (int i = 0; i < 3; ++i) {
        const itemdocs::SaveResult r = w.save(d, profile);
        if (r.ok())
            w.remove(r.SPId, profile);
        floor.write();
        floor.undo();
    }
    bench::PairedTimes times;
    itemdocs::SaveResult r;
    for (auto _ : state) {
        const bool ok = times.round(
            state, [&] { r = w.save(d, profile); return r.ok(); }, [&] { return floor.write(); });
        if (!ok) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        // The year stays as generated.
        w.remove(r.SPId, profile);
        floor.undo();
    }
    times.report(state);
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
