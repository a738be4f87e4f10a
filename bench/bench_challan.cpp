// The delivery challan on a year of 1,000,000 lines: a new 20-line batch
// challan saved by the writer beside its floor (SQLite itself writing the
// same rows in one transaction on the same file, with the program's file
// layer, journal, sync level and page cache), and the challan's 20 batch
// balance checks beside theirs (one hand-written grouped query of those
// batches' movements).

#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/stock/issuecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace vv;

namespace {

constexpr int kLines = 20;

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
        s.year->execute("PRAGMA synchronous=FULL");
        s.masters->execute("PRAGMA synchronous=FULL");
        // As the program opens a company's working files.
        s.year->useAsWorkingFile();
        s.masters->useAsWorkingFile();
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        bench::syncToDisk(s.year->path());
        bench::syncToDisk(s.masters->path());
        return s;
    }();
    return y;
}

// The first batch of each of products 101 to 120.
std::vector<std::pair<qint64, QString>> batches(bench::StockYear& y)
{
    std::vector<std::pair<qint64, QString>> out;
    for (int i = 0; i < kLines; ++i) {
        const db::Recordset b =
            y.year->query("SELECT PrdEntId, RgEntNo FROM PrdEnt WHERE PrdId = ? ORDER BY PrdEntId LIMIT 1", {101 + i});
        out.emplace_back(b.field(0, 0).toInt(), b.field(0, 1).toString());
    }
    return out;
}

// Challan DC/1 of 1 December: 20 batch lines, every third in the product's second unit.
itemdocs::ItemDoc challan(bench::StockYear& y)
{
    itemdocs::ItemDoc d;
    d.DocPref = "DC";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.CostId = 1;
    d.DocId = 95;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = 10;
    d.DueDays = "0";
    d.DcNo = "0";
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.IssTime = "0";
    d.STaxType = "1";
    d.FreightType = "1";
    d.UserId = -1;
    d.netAmount = 1000;
    const auto b = batches(y);
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = i % 3 == 0 ? 2 : 1;
        l.Qty = 5;
        l.Qty1 = 1;
        l.Qty4 = l.Rate = 10;
        l.MRPRate = 12;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.batchCtrl = true;
        l.PrdEntId = b[size_t(i)].first;
        l.RgEntNo = b[size_t(i)].second;
        l.RgPgNo = "01/Jun/2026";
        d.lines.push_back(l);
    }
    return d;
}

void ChallanSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = challan(y);
    const auto& profile = itemdocs::challanProfile();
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
BENCHMARK(ChallanSave)->Name("ChallanSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for the challan: its header, lines, stock
// entry, batch rows and stock link, under ids read inside the transaction.
void ChallanSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = challan(y);
    bench::RawYear raw(*y.year);
    sqlite3_stmt* nextSp = raw.prepare("SELECT coalesce(max(SPId), 0) + 1 FROM SP");
    sqlite3_stmt* nextDet = raw.prepare("SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet");
    sqlite3_stmt* nextSf1 = raw.prepare("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1");
    sqlite3_stmt* nextSf2 = raw.prepare("SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2");
    sqlite3_stmt* nextRow = raw.prepare("SELECT coalesce(max(PrdEntDetId), 0) + 1 FROM PrdEntDet");
    sqlite3_stmt* nextLink = raw.prepare("SELECT coalesce(max(MdlDefMId), 0) + 1 FROM MdlsDefM");
    sqlite3_stmt* sp = raw.prepare(
        "INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, SManId, DocId, DocDate, Grp1Id, "
        "Act1Id, Grp2Id, Act2Id, CNTId, DueDays, DcNo, DcDate, PONo, PODate, DispThrough, DispDocNo, DispDocDate, "
        "Destination, TermsDelevary, BillNo, BillDate, DiscRate, DiscVal, STaxRate, STaxVal, SurRate, SurVal, TOTRate, "
        "TOTVal, AddOthRate, AddOthVal, LessOthRate, LessOthVal, STaxType, AmtRct, LinkId, RoundUp, IssDate, IssTime, "
        "RemvDate, RemvTime, DocRmk, File1Id, VehNo, LRNo, LRDate, FreightType, FreightVal, TPTName, UpStk, DCGRN, "
        "UserId, CostId, SpExt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* det = raw.prepare(
        "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
        "Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, "
        "Qty2, Qty3, Qty4, SpDetExt, PGdnId, ExumRate, SalRate, LnkDocNo, LnkTrnId, AddOnFG, AddOth, LessOth, "
        "Disc3Rate, Disc3Val, ExVal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* sf1 = raw.prepare(
        "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
        "DocDate, PartyId, LinkId, SttsId, SF1Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* sf2 = raw.prepare(
        "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId, Qty1) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* row = raw.prepare(
        "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, SF1Id, SF2Id, DocId, "
        "DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, "
        "CostId, UserId, Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* link = raw.prepare(
        "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, EngnId, "
        "EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString date = d.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        raw.exec("BEGIN IMMEDIATE");
        const qint64 spId = raw.run(nextSp, {});
        qint64 detId = raw.run(nextDet, {});
        const qint64 sf1Id = raw.run(nextSf1, {});
        qint64 sf2Id = raw.run(nextSf2, {});
        qint64 rowId = raw.run(nextRow, {});
        const qint64 linkId = raw.run(nextLink, {});
        raw.run(sp, {spId, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.GdnId, 0, 95, date, 100,
                     d.Act1Id, 6, 2, d.CNTId, d.DueDays, d.DcNo, date, QString(), date, QString(), QString(), date,
                     QString(), QString(), QString(), date, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                     0.0, d.STaxType, 0.0, 0, 0.0, date, d.IssTime, date, d.RemvTime, QString(), 0, QString(),
                     QString(), date, d.FreightType, 0.0, QString(), d.UpStk, 0, d.UserId, d.CostId, QString()});
        raw.run(sf1, {sf1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, 0, d.LocId, d.UserId, d.GdnId, d.CostId, 95, date,
                      d.CNTId, 0, 1, QString()});
        for (const itemdocs::ItemLine& l : d.lines) {
            const double basQty = l.Qty + l.Qty1;
            const qint64 thisDet = detId++, thisSf2 = sf2Id++;
            raw.run(det, {thisDet, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Qty4, l.MRPRate,
                          QString(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, l.RgEntNo, l.RgPgNo, QString(), QString(),
                          l.PrdExt5, l.Qty1, 0.0, 0.0, l.Qty4, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0,
                          0.0, 0.0, 0.0, db::Value()});
            raw.run(sf2, {thisSf2, sf1Id, l.SrNo, l.PrdId, basQty, l.UnitId, l.Rate, QString(), basQty, l.Qty4,
                          l.PGdnId, l.Qty1});
            raw.run(row, {rowId++, l.PrdEntId, d.NewId, d.OldId, d.GdnId, d.LocId, spId, thisDet, sf1Id, thisSf2, 95,
                          date, d.DocPref, d.DocNo, basQty, l.Rate, l.UnitId, basQty, l.Qty4, 0, 0, 0, 0.0, 0.0,
                          l.MRPRate, d.CostId, d.UserId, QString()});
        }
        raw.run(link, {linkId, 20, QStringLiteral("1"), date, date, spId, spId, 2, QStringLiteral("FY042003.MDB"),
                       QStringLiteral("1"), sf1Id, sf1Id});
        raw.exec("COMMIT");
        // The year stays as generated.
        state.PauseTiming();
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SpId = %1 AND DocId = 95").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId = %1").arg(linkId));
        raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        raw.exec("COMMIT");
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
