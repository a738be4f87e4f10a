// The inter cost-centre transfer on a year of 1,000,000 lines: a new 20-line
// transfer (half of them batch lines) saved by the writer as its out and in
// documents in one transaction, beside its floor (SQLite itself writing the
// same rows of both documents in one transaction on the same file, with the
// program's file layer, journal, sync level and page cache); and a stored
// transfer read back as the window shows it (both documents, the batch
// balances of its lines) beside the bare selects of the same rows.

#include "entries/transfer/trnshow.h"
#include "gen/largeyear.h"
#include "gen/salesyear.h"
#include "platform/db/filelayer.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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
    itemdocs::ItemDoc d;
    d.DocPref = "T";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.CostId = 1;
    d.DocId = 191;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.FreightType = "1";
    d.DcDate = d.PODate = d.DispDocDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.UserId = -1;
    d.netAmount = 1000;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = i % 3 == 0 ? 2 : 1;
        l.Qty = 5;
        l.Rate = 10;
        l.MRPRate = 12;
        l.Disc2Rate = l.Rate1 = 8;
        l.Disc2Val = l.Rate2 = 9;
        l.PGdnId = 1;
        l.PrdExt5 = "1";
        if (i < kLines / 2) {
            const db::Recordset b = y.year->query(
                "SELECT PrdEntId, RgEntNo FROM PrdEnt WHERE PrdId = ? ORDER BY PrdEntId LIMIT 1", {101 + i});
            l.batchCtrl = true;
            l.PrdEntId = b.field(0, 0).toInt();
            l.RgEntNo = b.field(0, 1).toString();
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

// The year file opened by SQLite itself through the program's file layer,
// its journal kept spare as the program keeps it, with the program's sync
// level and page cache; the rows written by prepared statements.
class RawYear {
public:
    explicit RawYear(db::Connection& programs)
    {
        const QByteArray path = QFile::encodeName(programs.path());
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, db::fileLayer()) != SQLITE_OK)
            throw std::runtime_error("the floor could not open the year");
        sqlite3_busy_timeout(m_db, 5000);
        // The durability and page cache of a company's working file.
        for (const char* sql : {"PRAGMA journal_mode=PERSIST", "PRAGMA synchronous=FULL",
                                "PRAGMA journal_size_limit=4194304", "PRAGMA cache_size=-32768"})
            exec(QString::fromLatin1(sql));
    }
    ~RawYear()
    {
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close_v2(m_db);
    }
    void exec(const QString& sql)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_statements.push_back(s);
        return s;
    }
    // Binds the values in order and steps through the statement's rows; the
    // first column of its first row, if any.
    qint64 run(sqlite3_stmt* s, const db::Params& values)
    {
        sqlite3_reset(s);
        for (size_t i = 0; i < values.size(); ++i) {
            const int at = int(i) + 1;
            const db::Value& v = values[i];
            switch (v.type()) {
            case db::Value::Type::Integer: sqlite3_bind_int64(s, at, v.toInt()); break;
            case db::Value::Type::Real: sqlite3_bind_double(s, at, v.toDouble()); break;
            case db::Value::Type::Null: sqlite3_bind_null(s, at); break;
            default: {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(s, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        qint64 first = 0;
        bool any = false;
        for (;;) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                throw std::runtime_error(sqlite3_errmsg(m_db));
            if (!any)
                first = sqlite3_column_int64(s, 0);
            any = true;
            // Every value of the row taken, as a reader takes them.
            for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
                m_taken += sqlite3_column_type(s, c) == SQLITE_TEXT ? sqlite3_column_bytes(s, c)
                                                                    : int(sqlite3_column_int64(s, c) != 0);
        }
        return first;
    }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;

public:
    long long m_taken = 0;
};

// The rows the writer writes for both documents: two headers, their lines,
// stock entries, batch rows, vouchers and links, under ids read once inside
// the one transaction.
void TransferSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const auto [out, in] = transfer(y);
    RawYear raw(*y.year);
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
        "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, SF1Id, SF2Id, DocId, "
        "DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, "
        "CostId, UserId, Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* file1 = raw.prepare(
        "INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, DocDate, DocTime, "
        "DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, CostId, File1Ext) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* spFile1 = raw.prepare("UPDATE SP SET File1Id = ? WHERE SPId = ?");
    sqlite3_stmt* file2 = raw.prepare(
        "INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank, DocRmk, "
        "File2Ext, ACostId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* link = raw.prepare(
        "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, EngnId, "
        "EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString date = out.DocDate.toString(Qt::ISODate);
    for (auto _ : state) {
        raw.exec("BEGIN IMMEDIATE");
        qint64 spId = raw.run(nextSp, {});
        qint64 detId = raw.run(nextDet, {});
        qint64 sf1Id = raw.run(nextSf1, {});
        qint64 sf2Id = raw.run(nextSf2, {});
        qint64 rowId = raw.run(nextRow, {});
        qint64 file1Id = raw.run(nextFile1, {});
        qint64 file2Id = raw.run(nextFile2, {});
        qint64 linkId = raw.run(nextLink, {});
        const qint64 firstSp = spId, firstSf1 = sf1Id, firstFile1 = file1Id, firstLink = linkId;
        for (const itemdocs::ItemDoc* d : {&out, &in}) {
            const bool isOut = d->DocId == 191;
            const qint64 thisSp = spId++, thisSf1 = sf1Id++, thisFile1 = file1Id++;
            raw.run(sp, {thisSp, d->DocPref, d->DocNo, d->NewId, d->OldId, d->SttsId, d->LocId, d->GdnId, 0,
                         d->DocId, date, 100, d->Act1Id, isOut ? 6 : 7, isOut ? 2 : 3, 0, QString(), QString(), date,
                         QString(), date, QString(), QString(), date, QString(), QString(), QString(), date, 0.0, 0.0,
                         0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, QString(), 0.0, 0, 0.0, date, d->IssTime,
                         date, d->RemvTime, QString(), 0, QString(), QString(), date, d->FreightType, 0.0, QString(),
                         d->UpStk, 0, d->UserId, d->CostId, QString()});
            raw.run(sf1, {thisSf1, d->DocPref, d->DocNo, d->NewId, d->OldId, 0, d->LocId, d->UserId, d->GdnId,
                          d->CostId, d->DocId, date, d->Act1Id, 0, 1, QString()});
            for (const itemdocs::ItemLine& l : d->lines) {
                const double basQty = l.UnitId == 2 ? l.Qty : l.Qty / 10;
                const qint64 thisDet = detId++, thisSf2 = sf2Id++;
                raw.run(det, {thisDet, thisSp, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Rate, l.MRPRate,
                              QString(), 0.0, 0.0, l.Disc2Rate, l.Disc2Val, 0.0, 0.0, l.RgEntNo, l.RgPgNo, QString(),
                              QString(), l.PrdExt5, 0.0, 0.0, 0.0, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0,
                              0.0, 0.0, 0.0, 0.0, 0.0, db::Value()});
                raw.run(sf2, {thisSf2, thisSf1, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), basQty, l.Rate,
                              l.PGdnId, 0.0});
                if (l.batchCtrl)
                    raw.run(row, {rowId++, l.PrdEntId, d->NewId, d->OldId, d->GdnId, d->LocId, thisSp, thisDet,
                                  thisSf1, thisSf2, d->DocId, date, d->DocPref, d->DocNo, l.Qty, l.Rate, l.UnitId,
                                  basQty, l.Rate, 0, 0, 0, l.Rate1, l.Rate2, l.MRPRate, d->CostId, d->UserId,
                                  QString()});
            }
            raw.run(file1, {thisFile1, d->DocPref, d->DocNo, d->NewId, d->OldId, d->SttsId, d->LocId, d->UserId, 0,
                            date, QStringLiteral("00:00"), QString::number(d->DocId), 100, d->Act1Id,
                            isOut ? QStringLiteral("1") : QStringLiteral("2"), d->netAmount, QString(), QString(),
                            date, 0, 0, 0, d->CostId, QString()});
            raw.run(spFile1, {thisFile1, thisSp});
            raw.run(file2, {file2Id++, thisFile1, isOut ? 6 : 7, isOut ? 2 : 3,
                            isOut ? QStringLiteral("2") : QStringLiteral("1"), d->netAmount, QString(), date, 0,
                            QString(), QString(), d->CostId});
            raw.run(link, {linkId++, 20, QStringLiteral("1"), date, date, thisSp, thisSp, 1,
                           QStringLiteral("FY042003.MDB"), QStringLiteral("1"), thisFile1, thisFile1});
            raw.run(link, {linkId++, 20, QStringLiteral("1"), date, date, thisSp, thisSp, 2,
                           QStringLiteral("FY042003.MDB"), QStringLiteral("1"), thisSf1, thisSf1});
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
    RawYear raw(*y.year);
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
        raw.run(head, {outId});
        raw.run(lines, {outId});
        raw.run(batchRows, {outId, 191});
        raw.run(links, {outId});
        const qint64 inId = raw.run(byNumber, {y.companyId, y.yearId});
        raw.run(head, {inId});
        raw.run(lines, {inId});
        raw.run(batchRows, {inId, 192});
        raw.run(links, {inId});
        raw.run(balances, {outId, y.companyId, y.yearId, end});
    }
    benchmark::DoNotOptimize(raw.m_taken);
}
BENCHMARK(TransferShowFloor)->Name("TransferShowFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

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
