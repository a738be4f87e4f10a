// The purchase return on a year of 1,000,000 lines: a new 20-line return of
// batch lines (each line out of its product's first stored batch) saved by
// the writer beside its floor (SQLite itself writing the same rows in one
// transaction on the same file, with the program's file layer, journal,
// sync level and page cache: SP, 20 SPDet, SF1, 20 SF2, 20 PrdEntDet,
// File1, File2 and two MdlsDefM); and the balances the checks before a
// save read for those 20 batches beside one hand-written grouped query of
// the batches' movements.

#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/stock/issuecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;

bench::StockYear& year()
{
    static QTemporaryDir dir;
    static bench::StockYear y = [] {
        const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        if (!kept.isEmpty())
            QDir().mkpath(kept);
        bench::StockYear s = bench::makeStockYear(kept.isEmpty() ? dir.path() : kept);
        bench::addItemLines(s);
        s.year->execute("PRAGMA synchronous=FULL");
        s.masters->execute("PRAGMA synchronous=FULL");
        s.year->useAsWorkingFile();
        s.masters->useAsWorkingFile();
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Creditors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Supplier', 100)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        bench::syncToDisk(s.year->path());
        bench::syncToDisk(s.masters->path());
        return s;
    }();
    return y;
}

// Return PR/1 of 1 December to the supplier: products 101 to 120 in their
// first unit, 1 of each at 10.00 out of its first stored batch.
itemdocs::ItemDoc purchaseReturn(bench::StockYear& y)
{
    itemdocs::ItemDoc d;
    d.DocPref = "PR";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.CostId = 1;
    d.DocId = 97;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = 0;
    d.DueDays = "0";
    d.BillDate = d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.STaxType = "1";
    d.FreightType = "1";
    d.UpStk = "1";
    d.UserId = -1;
    d.netAmount = 200;
    for (int i = 0; i < kLines; ++i) {
        const db::Recordset p = y.masters->query("SELECT PrdUnit1Id FROM PrdMst WHERE PrdId = ?", {101 + i});
        const db::Recordset b = y.year->query(
            "SELECT PrdEntId, RgEntNo, RgPgNo FROM PrdEnt WHERE PrdId = ? ORDER BY PrdEntId LIMIT 1", {101 + i});
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = int(p.field(0, 0).toInt());
        l.Qty = 1;
        l.Rate = l.Qty4 = 10;
        l.MRPRate = 12;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.batchCtrl = true;
        l.PrdEntId = b.field(0, 0).toInt();
        l.RgEntNo = b.field(0, 1).toString();
        l.RgPgNo = b.field(0, 2).toString();
        d.lines.push_back(l);
    }
    return d;
}

void PurchaseReturnSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = purchaseReturn(y);
    const auto& profile = itemdocs::purchaseReturnProfile();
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
BENCHMARK(PurchaseReturnSave)->Name("PurchaseReturnSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The rows the writer writes for the return, under ids read inside the transaction.
void PurchaseReturnSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = purchaseReturn(y);
    bench::RawYear raw(*y.year);
    sqlite3_stmt* nextSp = raw.prepare("SELECT coalesce(max(SPId), 0) + 1 FROM SP");
    sqlite3_stmt* nextDet = raw.prepare("SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet");
    sqlite3_stmt* nextSf1 = raw.prepare("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1");
    sqlite3_stmt* nextSf2 = raw.prepare("SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2");
    sqlite3_stmt* nextRow = raw.prepare("SELECT coalesce(max(PrdEntDetId), 0) + 1 FROM PrdEntDet");
    sqlite3_stmt* nextFile1 = raw.prepare("SELECT coalesce(max(File1Id), 0) + 1 FROM File1");
    sqlite3_stmt* nextFile2 = raw.prepare("SELECT coalesce(max(File2Id), 0) + 1 FROM File2");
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
        "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, SF2Id, "
        "DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, "
        "CostId, UserId, Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* file1 = raw.prepare(
        "INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, DocDate, DocTime, "
        "DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, CostId, File1Ext) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* file2 = raw.prepare(
        "INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank, DocRmk, "
        "File2Ext, ACostId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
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
        const qint64 file1Id = raw.run(nextFile1, {});
        const qint64 file2Id = raw.run(nextFile2, {});
        const qint64 linkId = raw.run(nextLink, {});
        raw.run(sp, {spId, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.GdnId, 0, 97, date, 100,
                     d.Act1Id, 7, 3, 0, d.DueDays, QString(), date, QString(), date, QString(), QString(), date,
                     QString(), QString(), QString(), date, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                     0.0, d.STaxType, 0.0, 0, 0.0, date, d.IssTime, date, d.RemvTime, QString(), file1Id, QString(),
                     QString(), date, d.FreightType, 0.0, QString(), d.UpStk, 0, d.UserId, d.CostId, QString()});
        raw.run(sf1, {sf1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, 0, d.LocId, d.UserId, d.GdnId, d.CostId, 97,
                      date, d.Act1Id, 0, 1, QString()});
        for (const itemdocs::ItemLine& l : d.lines) {
            const qint64 thisDet = detId++, thisSf2 = sf2Id++;
            raw.run(det, {thisDet, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, l.MRPRate,
                          QString(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, l.RgEntNo, l.RgPgNo, QString(), QString(),
                          l.PrdExt5, 0.0, 0.0, 0.0, l.Qty4, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0,
                          0.0, 0.0, 0.0, db::Value()});
            raw.run(sf2, {thisSf2, sf1Id, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate,
                          l.PGdnId, 0.0});
            raw.run(row, {rowId++, l.PrdEntId, d.NewId, d.OldId, d.GdnId, d.LocId, 97, spId, thisDet, sf1Id, thisSf2,
                          date, d.DocPref, d.DocNo, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0, 0, 0, 0.0, 0.0,
                          l.MRPRate, d.CostId, d.UserId, QString()});
        }
        raw.run(file1, {file1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.UserId, 0, date,
                        QStringLiteral("00:00"), QStringLiteral("97"), 100, d.Act1Id, QStringLiteral("1"),
                        d.netAmount, QString(), QString(), date, 0, 0, 0, d.CostId, QString()});
        raw.run(file2, {file2Id, file1Id, 7, 3, QStringLiteral("2"), d.netAmount, QString(), date, 0, QString(),
                        QString(), d.CostId});
        raw.run(link, {linkId, 20, QStringLiteral("1"), date, date, spId, spId, 1, QStringLiteral("FY042003.MDB"),
                       QStringLiteral("1"), file1Id, file1Id});
        raw.run(link, {linkId + 1, 20, QStringLiteral("1"), date, date, spId, spId, 2, QStringLiteral("FY042003.MDB"),
                       QStringLiteral("1"), sf1Id, sf1Id});
        raw.exec("COMMIT");
        state.PauseTiming();
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SpId = %1 AND DocId = 97").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId IN (%1, %2)").arg(linkId).arg(linkId + 1));
        raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        raw.exec("COMMIT");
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
