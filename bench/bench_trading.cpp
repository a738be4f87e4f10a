// The trading sales bill and the quotation on a year of 1,000,000 lines,
// each beside its floor (SQLite itself writing the same rows in one
// transaction on the same file, with the program's file layer, journal,
// sync level and page cache): a new 20-line credit bill (SP, 20 SPDet, SF1,
// 20 SF2, File1, File2 and two MdlsDefM) and a new 20-line quotation with
// five terms (SP, 20 SPDet, 5 SPTerm).

#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "gen/rawyear.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kTerms = 5;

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
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        bench::syncToDisk(s.year->path());
        bench::syncToDisk(s.masters->path());
        return s;
    }();
    return y;
}

// Bill TB/1 (or quotation Q/1) of 1 December to the party: products 101 to
// 120 in their first unit, 5 at 10.00 (the bill with 1 free).
itemdocs::ItemDoc document(bench::StockYear& y, int docId)
{
    itemdocs::ItemDoc d;
    d.DocPref = docId == 7 ? "TB" : "Q";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = docId == 7 ? 1 : 0;
    d.CostId = docId == 7 ? 1 : 0;
    d.DocId = docId;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = docId == 7 ? 10 : 0;
    d.DueDays = docId == 7 ? "0" : "";
    d.BillDate = d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.STaxType = docId == 7 ? "1" : "";
    d.UserId = -1;
    d.netAmount = 1000;
    for (int i = 0; i < kLines; ++i) {
        const db::Recordset p = y.masters->query("SELECT PrdUnit1Id FROM PrdMst WHERE PrdId = ?", {101 + i});
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = int(p.field(0, 0).toInt());
        l.Qty = 5;
        l.Rate = 10;
        if (docId == 7) {
            l.Qty3 = 1;
            l.PGdnId = 1;
            l.PrdExt5 = "0";
        }
        d.lines.push_back(l);
    }
    if (docId == 77)
        for (int t = 1; t <= kTerms; ++t)
            d.terms.push_back({t, QStringLiteral("Term value %1").arg(t)});
    return d;
}

template <int DocId>
void Save(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = document(y, DocId);
    const auto& profile = DocId == 7 ? itemdocs::tradingProfile() : itemdocs::quotationProfile();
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
BENCHMARK(Save<7>)->Name("TradingBillSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Save<77>)->Name("QuotationSave/20lines5terms")->Unit(benchmark::kMillisecond)->Repetitions(5);

const char* const kSpInsert =
    "INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, SManId, DocId, DocDate, Grp1Id, "
    "Act1Id, Grp2Id, Act2Id, CNTId, DueDays, DcNo, DcDate, PONo, PODate, DispThrough, DispDocNo, DispDocDate, "
    "Destination, TermsDelevary, BillNo, BillDate, DiscRate, DiscVal, STaxRate, STaxVal, SurRate, SurVal, TOTRate, "
    "TOTVal, AddOthRate, AddOthVal, LessOthRate, LessOthVal, STaxType, AmtRct, LinkId, RoundUp, IssDate, IssTime, "
    "RemvDate, RemvTime, DocRmk, File1Id, VehNo, LRNo, LRDate, FreightType, FreightVal, TPTName, UpStk, DCGRN, "
    "UserId, CostId, SpExt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kDetInsert =
    "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
    "Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, "
    "Qty2, Qty3, Qty4, SpDetExt, PGdnId, ExumRate, SalRate, LnkDocNo, LnkTrnId, AddOnFG, AddOth, LessOth, "
    "Disc3Rate, Disc3Val, ExVal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The bill's rows and the quotation's, under ids read inside the
// transaction, written by raw SQLite (write) and taken out again (undo).
class Floor {
public:
    Floor(bench::StockYear& y, const itemdocs::ItemDoc& d) : m_d(d), m_bill(d.DocId == 7), m_raw(*y.year)
    {
        bench::RawYear& raw = m_raw;
        nextSp = raw.prepare("SELECT coalesce(max(SPId), 0) + 1 FROM SP");
        nextDet = raw.prepare("SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet");
        nextSf1 = raw.prepare("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1");
        nextSf2 = raw.prepare("SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2");
        nextFile1 = raw.prepare("SELECT coalesce(max(File1Id), 0) + 1 FROM File1");
        nextFile2 = raw.prepare("SELECT coalesce(max(File2Id), 0) + 1 FROM File2");
        nextLink = raw.prepare("SELECT coalesce(max(MdlDefMId), 0) + 1 FROM MdlsDefM");
        nextTerm = raw.prepare("SELECT coalesce(max(SPTermId), 0) + 1 FROM SPTerm");
        sp = raw.prepare(kSpInsert);
        det = raw.prepare(kDetInsert);
        sf1 = raw.prepare(
            "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
            "DocDate, PartyId, LinkId, SttsId, SF1Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sf2 = raw.prepare(
            "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId, Qty1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        file1 = raw.prepare(
            "INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, DocDate, DocTime, "
            "DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, CostId, File1Ext) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        file2 = raw.prepare(
            "INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank, DocRmk, "
            "File2Ext, ACostId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        link = raw.prepare(
            "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, EngnId, "
            "EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        term = raw.prepare("INSERT INTO SPTerm (SPTermId, SPId, TermId, TermVal) VALUES (?, ?, ?, ?)");
    }
    bool write()
    {
        const itemdocs::ItemDoc& d = m_d;
        const bool bill = m_bill;
        const int DocId = d.DocId;
        bench::RawYear& raw = m_raw;
        const QString date = d.DocDate.toString(Qt::ISODate);
        raw.exec("BEGIN IMMEDIATE");
        spId = raw.run(nextSp, {});
        qint64 detId = raw.run(nextDet, {});
        sf1Id = bill ? raw.run(nextSf1, {}) : 0;
        qint64 sf2Id = bill ? raw.run(nextSf2, {}) : 0;
        file1Id = bill ? raw.run(nextFile1, {}) : 0;
        const qint64 file2Id = bill ? raw.run(nextFile2, {}) : 0;
        linkId = bill ? raw.run(nextLink, {}) : 0;
        qint64 termId = bill ? 0 : raw.run(nextTerm, {});
        raw.run(sp, {spId, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.GdnId, 0, DocId, date, 100,
                     d.Act1Id, 6, 2, d.CNTId, d.DueDays, QString(), date, QString(), date, QString(), QString(), date,
                     QString(), QString(), QString(), date, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                     0.0, d.STaxType, 0.0, 0, 0.0, date, d.IssTime, date, d.RemvTime, QString(), file1Id, QString(),
                     QString(), date, QString(), 0.0, QString(), d.UpStk, 0, d.UserId, d.CostId, QString()});
        if (bill)
            raw.run(sf1, {sf1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, 0, d.LocId, d.UserId, d.GdnId, d.CostId, DocId,
                          date, d.Act1Id, 0, 1, QString()});
        for (const itemdocs::ItemLine& l : d.lines) {
            const double basQty = l.Qty + l.Qty3;
            raw.run(det, {detId++, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Rate, 0.0, QString(), 0.0,
                          0.0, 0.0, 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), l.PrdExt5, 0.0, 0.0,
                          l.Qty3, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0, 0.0, 0.0, 0.0,
                          db::Value()});
            if (bill)
                raw.run(sf2, {sf2Id++, sf1Id, l.SrNo, l.PrdId, basQty, l.UnitId, l.Rate, QString(), basQty, l.Rate,
                              l.PGdnId, 0.0});
        }
        for (const itemdocs::DocTerm& t : d.terms)
            raw.run(term, {termId++, spId, t.TermId, t.TermVal});
        if (bill) {
            raw.run(file1, {file1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.UserId, 0, date,
                            QStringLiteral("00:00"), QStringLiteral("7"), 100, d.Act1Id, QStringLiteral("1"),
                            d.netAmount, QString(), QString(), date, 0, 0, 0, d.CostId, QString()});
            raw.run(file2, {file2Id, file1Id, 6, 2, QStringLiteral("2"), d.netAmount, QString(), date, 0, QString(),
                            QString(), d.CostId});
            raw.run(link, {linkId, 2, QStringLiteral("1"), date, date, spId, spId, 1, QStringLiteral("FY042003.MDB"),
                           QStringLiteral("1"), file1Id, file1Id});
            raw.run(link, {linkId + 1, 2, QStringLiteral("1"), date, date, spId, spId, 2,
                           QStringLiteral("FY042003.MDB"), QStringLiteral("1"), sf1Id, sf1Id});
        }
        raw.exec("COMMIT");
        return true;
    }
    void undo()
    {
        bench::RawYear& raw = m_raw;
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SPTerm WHERE SPId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId IN (%1, %2)").arg(linkId).arg(linkId + 1));
        raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        raw.exec("COMMIT");
    }

private:
    const itemdocs::ItemDoc m_d;
    const bool m_bill;
    bench::RawYear m_raw;
    sqlite3_stmt *nextSp, *nextDet, *nextSf1, *nextSf2, *nextFile1, *nextFile2, *nextLink, *nextTerm;
    sqlite3_stmt *sp, *det, *sf1, *sf2, *file1, *file2, *link, *term;
    qint64 spId = 0, sf1Id = 0, file1Id = 0, linkId = 0;
};

template <int DocId>
void SaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    Floor floor(y, document(y, DocId));
    for (auto _ : state) {
        floor.write();
        state.PauseTiming();
        floor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(SaveFloor<7>)->Name("TradingBillSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(SaveFloor<77>)->Name("QuotationSaveFloor/20lines5terms")->Unit(benchmark::kMillisecond)->Repetitions(5);


// The save and its floor in turn within one benchmark (bench/gen/paired.h):
// the save's wall time, with the floor's and both CPU times as counters.
template <int DocId>
void SavePaired(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = document(y, DocId);
    const auto& profile = DocId == 7 ? itemdocs::tradingProfile() : itemdocs::quotationProfile();
    Floor floor(y, d);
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
BENCHMARK(SavePaired<7>)->Name("TradingBillSavePaired/20lines/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);
BENCHMARK(SavePaired<77>)->Name("QuotationSavePaired/20lines5terms")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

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
