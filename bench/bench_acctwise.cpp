// The account-wise sales bill (kind 118) on a year of 1,000,000 lines: a
// new 20-line bill, ten of its lines batch lines, its lines crediting three
// sales accounts, saved by the writer beside its floor (SQLite itself writing
// the same rows in one transaction on the same file, with the program's file
// layer, journal, sync level and page cache: SP, 20 SPDet, SF1, 20 SF2, 10
// PrdEntDet, File1, 20 File2 and two MdlsDefM), each save followed by the
// floor's transaction so that both meet the disk alike.

#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "gen/rawyear.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kBatchLines = 10;  // the first ten lines issue their product's first batch
constexpr int kAccounts = 3;     // the lines credit sales accounts 201, 202 and 203 in turn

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
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                  "(100, 1, 'Debtors', 'PRTY'), (6, 1, 'Sales', 'SALE'), (60, 1, 'Export Sales', 'SALE')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100), "
                  "(201, 1, 'Local Sales', 6), (202, 1, 'Export Sales', 60), (203, 1, 'Other Sales', 6)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        bench::syncToDisk(s.year->path());
        bench::syncToDisk(s.masters->path());
        return s;
    }();
    return y;
}

qint64 groupOf(qint64 account) { return account == 202 ? 60 : 6; }

// Bill A/1 of 1 December to the party from godown 1: products 101 to 120
// in their first unit, 5 at 10.00 each, line i on account 201 + i % 3; the
// first ten in their first stored batch. No charges: each line nets 50.00.
itemdocs::ItemDoc bill(bench::StockYear& y)
{
    itemdocs::ItemDoc d;
    d.DocPref = "A";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.CostId = 1;
    d.DocId = 118;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.DueDays = "0";
    d.BillDate = d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.FreightType = "1";
    d.UserId = -1;
    d.netAmount = 50.0 * kLines;
    for (int i = 0; i < kLines; ++i) {
        const db::Recordset p = y.masters->query("SELECT PrdUnit1Id FROM PrdMst WHERE PrdId = ?", {101 + i});
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = int(p.field(0, 0).toInt());
        l.Qty = 5;
        l.Rate = 10;
        l.PGdnId = 1;
        l.CrActId = 201 + i % kAccounts;
        l.PrdExt3 = QString::number(l.CrActId);
        l.CrAmt = 50;
        if (i < kBatchLines) {
            const db::Recordset b = y.year->query(
                "SELECT PrdEntId, RgEntNo, RgPgNo FROM PrdEnt WHERE PrdId = ? ORDER BY PrdEntId LIMIT 1", {101 + i});
            l.batchCtrl = true;
            l.PrdEntId = b.field(0, 0).toInt();
            l.RgEntNo = b.field(0, 1).toString();
            l.RgPgNo = b.field(0, 2).toString();
        }
        d.lines.push_back(l);
    }
    return d;
}


// SQLite itself writing the rows the writer writes for the bill, under ids
// read inside the transaction, and taking them away again.
class Floor {
public:
    Floor(db::Connection& year, const itemdocs::ItemDoc& bill) : m_raw(year), d(bill)
    {
        nextSp = m_raw.prepare("SELECT coalesce(max(SPId), 0) + 1 FROM SP");
        nextDet = m_raw.prepare("SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet");
        nextSf1 = m_raw.prepare("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1");
        nextSf2 = m_raw.prepare("SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2");
        nextRow = m_raw.prepare("SELECT coalesce(max(PrdEntDetId), 0) + 1 FROM PrdEntDet");
        nextFile1 = m_raw.prepare("SELECT coalesce(max(File1Id), 0) + 1 FROM File1");
        nextFile2 = m_raw.prepare("SELECT coalesce(max(File2Id), 0) + 1 FROM File2");
        nextLink = m_raw.prepare("SELECT coalesce(max(MdlDefMId), 0) + 1 FROM MdlsDefM");
        sp = m_raw.prepare(
            "INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, SManId, DocId, DocDate, Grp1Id, "
            "Act1Id, Grp2Id, Act2Id, CNTId, DueDays, DcNo, DcDate, PONo, PODate, DispThrough, DispDocNo, DispDocDate, "
            "Destination, TermsDelevary, BillNo, BillDate, DiscRate, DiscVal, STaxRate, STaxVal, SurRate, SurVal, TOTRate, "
            "TOTVal, AddOthRate, AddOthVal, LessOthRate, LessOthVal, STaxType, AmtRct, LinkId, RoundUp, IssDate, IssTime, "
            "RemvDate, RemvTime, DocRmk, File1Id, VehNo, LRNo, LRDate, FreightType, FreightVal, TPTName, UpStk, DCGRN, "
            "UserId, CostId, SpExt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        det = m_raw.prepare(
            "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
            "Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, "
            "Qty2, Qty3, Qty4, SpDetExt, PGdnId, ExumRate, SalRate, LnkDocNo, LnkTrnId, AddOnFG, AddOth, LessOth, "
            "Disc3Rate, Disc3Val, ExVal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sf1 = m_raw.prepare(
            "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
            "DocDate, PartyId, LinkId, SttsId, SF1Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sf2 = m_raw.prepare(
            "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId, Qty1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        row = m_raw.prepare(
            "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, SF2Id, "
            "DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, "
            "CostId, UserId, Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        file1 = m_raw.prepare(
            "INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, DocDate, DocTime, "
            "DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, CostId, File1Ext) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        file2 = m_raw.prepare(
            "INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank, DocRmk, "
            "File2Ext, ACostId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        link = m_raw.prepare(
            "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, EngnId, "
            "EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }

    void write()
    {
        const QString date = d.DocDate.toString(Qt::ISODate);
        m_raw.exec("BEGIN IMMEDIATE");
        spId = m_raw.run(nextSp, {});
        qint64 detId = m_raw.run(nextDet, {});
        sf1Id = m_raw.run(nextSf1, {});
        qint64 sf2Id = m_raw.run(nextSf2, {});
        qint64 rowId = m_raw.run(nextRow, {});
        file1Id = m_raw.run(nextFile1, {});
        qint64 file2Id = m_raw.run(nextFile2, {});
        linkId = m_raw.run(nextLink, {});
        // The id reads let go of the file, as the writer's do, so the save that follows is not kept waiting.
        for (sqlite3_stmt* next : {nextSp, nextDet, nextSf1, nextSf2, nextRow, nextFile1, nextFile2, nextLink})
            sqlite3_reset(next);
        m_raw.run(sp, {spId, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.GdnId, 0, 118, date, 100,
                     d.Act1Id, 6, 2, 0, d.DueDays, QString(), date, QString(), date, QString(), QString(), date,
                     QString(), QString(), QString(), date, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                     0.0, QString(), 0.0, 0, 0.0, date, d.IssTime, date, d.RemvTime, QString(), file1Id, QString(),
                     QString(), date, d.FreightType, 0.0, QString(), d.UpStk, 0, d.UserId, d.CostId, QString()});
        m_raw.run(sf1, {sf1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, 0, d.LocId, d.UserId, d.GdnId, d.CostId, 118, date,
                      d.Act1Id, 0, 1, QString()});
        for (const itemdocs::ItemLine& l : d.lines) {
            const qint64 thisDet = detId++, thisSf2 = sf2Id++;
            m_raw.run(det, {thisDet, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0.0, QString(),
                          0.0, 0.0, 0.0, 0.0, 0.0, 0.0, l.RgEntNo, l.RgPgNo, l.PrdExt3, QString(), QString(), 0.0,
                          0.0, 0.0, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0, 0.0, 0.0, 0.0,
                          db::Value()});
            m_raw.run(sf2, {thisSf2, sf1Id, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate,
                          l.PGdnId, 0.0});
            if (l.batchCtrl)
                m_raw.run(row, {rowId++, l.PrdEntId, d.NewId, d.OldId, d.GdnId, d.LocId, 118, spId, thisDet, sf1Id,
                              thisSf2, date, d.DocPref, d.DocNo, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0, 0, 0, 0.0,
                              0.0, 0.0, d.CostId, d.UserId, QString()});
        }
        m_raw.run(file1, {file1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.UserId, 0, date,
                        QStringLiteral("00:00"), QStringLiteral("118"), 100, d.Act1Id, QStringLiteral("1"),
                        d.netAmount, QString(), QString(), date, 0, 0, 0, d.CostId, QString()});
        for (const itemdocs::ItemLine& l : d.lines)
            m_raw.run(file2, {file2Id++, file1Id, groupOf(l.CrActId), l.CrActId, QStringLiteral("2"), l.CrAmt,
                            QString(), date, 0, QString(), QString(), d.CostId});
        m_raw.run(link, {linkId, 20, QStringLiteral("1"), date, date, spId, spId, 1, QStringLiteral("FY042003.MDB"),
                       QStringLiteral("1"), file1Id, file1Id});
        m_raw.run(link, {linkId + 1, 20, QStringLiteral("1"), date, date, spId, spId, 2, QStringLiteral("FY042003.MDB"),
                       QStringLiteral("1"), sf1Id, sf1Id});
        m_raw.exec("COMMIT");
    }

    void undo()
    {
        m_raw.exec("BEGIN IMMEDIATE");
        m_raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        m_raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SpId = %1 AND DocId = 118").arg(spId));
        m_raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        m_raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        m_raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id = %1").arg(file1Id));
        m_raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id = %1").arg(file1Id));
        m_raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId IN (%1, %2)").arg(linkId).arg(linkId + 1));
        m_raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        m_raw.exec("COMMIT");
    }

private:
    bench::RawYear m_raw;
    const itemdocs::ItemDoc& d;
    sqlite3_stmt *nextSp, *nextDet, *nextSf1, *nextSf2, *nextRow, *nextFile1, *nextFile2, *nextLink, *sp, *det, *sf1, *sf2, *row, *file1, *file2, *link;
    qint64 spId = 0, sf1Id = 0, file1Id = 0, linkId = 0;
};

// The rows the writer writes for the bill, under ids read inside the transaction.
void AcctWiseSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = bill(y);
    Floor floor(*y.year, d);
    for (auto _ : state) {
        floor.write();
        state.PauseTiming();
        floor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(AcctWiseSaveFloor)->Name("AcctWiseSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The save, each followed by its floor's transaction, so both meet the same
// disk (a shared disk's syncs vary more from one second to the next than the
// two differ): the save's own time, the median floor ("floor_ms") and the
// median save over the median floor ("vs_floor").
void AcctWiseSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = bill(y);
    Floor floor(*y.year, d);
    const auto& profile = itemdocs::accountWiseSalesProfile(118);
    std::vector<double> saves, floors;
    for (auto _ : state) {
        const auto start = Clock::now();
        const itemdocs::SaveResult r = w.save(d, profile);
        const double saved = millisSince(start);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        state.SetIterationTime(saved / 1000);
        saves.push_back(saved);
        w.remove(r.SPId, profile);
        const auto floorStart = Clock::now();
        floor.write();
        floors.push_back(millisSince(floorStart));
        floor.undo();
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["vs_floor"] = median(floors) > 0 ? median(saves) / median(floors) : 0;
}
BENCHMARK(AcctWiseSave)->Name("AcctWiseSave/20lines/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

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
