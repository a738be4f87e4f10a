// The counter on a year of 1,000,000 lines. A customer's 20 lines (half of
// them batch lines) saved as a cash bill, with the customer's billed mark in
// the attached work file in the same commit, beside its floor (the same rows
// written by hand in one transaction over both files, with the same journal
// and sync level); 50 waiting customers of 10 lines each loaded with their
// available quantities beside the bare grouped balance query of their
// batches; and the expiring-stock strip of 5000 batches beside one grouped
// sum of those batches' movements.

#include "gen/benchmain.h"
#include "common/context.h"
#include "data/layouts.h"
#include "entries/counter/counterstage.h"
#include "entries/counter/countersave.h"
#include "entries/counter/expirystrip.h"
#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "platform/db/transaction.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/servicecommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vv;
using namespace vv::entries::counter;

namespace {

// CntBillDoc gets this many lines in both save benchmarks, so the timed save and its floor write
// the same number of rows.
constexpr int kLines = 20;
// This number splits the batches by id. Ids 1 to 5000 get the February expiry and belong to the
// strip, while stageDay takes its batches from the ids above, so the two sets never overlap.
constexpr int kStripBatches = 5000;
// The bills, the staged customers and the load all use this one date. It has to fall inside the
// working year, because the save checks it.
const QDate kDay{2024, 12, 1};

// The work file is kept both as a path and as an open connection: SaveCntBill and the floor's
// attachment take the path, while staging and resetting customers go through the connection.
struct CounterYear {
    bench::StockYear stock;
    QString workPath;
    std::unique_ptr<db::Connection> work;
};

// The first call builds everything and later calls return the same object, so all benchmarks share
// one year and each must leave it as it found it. The temporary folder is declared before the
// year, so it is destroyed after it, once the connections into it are closed.
CounterYear& year()
{
    static QTemporaryDir dir;
    static CounterYear y = [] {
        // VEVARE_BENCH_YEAR names a folder that keeps the generated year between
        // runs; the counter changes some expiries, so it keeps a year of its own there.
        QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
        if (!kept.isEmpty())
            kept = QDir(kept).filePath(QStringLiteral("counter"));
        const QString folder = kept.isEmpty() ? dir.path() : kept;
        QDir().mkpath(folder);
        CounterYear c;
        c.stock = bench::makeStockYear(folder);
        bench::addItemLines(c.stock);
        db::Connection& m = *c.stock.masters;
        // Replacing by fixed id lets a kept folder be prepared again on the next run. Group 2 and
        // account 1 are the ids the floor writes into its own header and voucher rows.
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (2, 1, 'Cash', 'CASH')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (1, 1, 'Cash', 2)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        // The strip's batches: the first 5000 expire in February 2025.
        c.stock.year->execute("UPDATE PrdEnt SET RgPgNo = '2025-02-15' WHERE PrdEntId <= ?", {kStripBatches});
        c.workPath = QDir(folder).filePath(QStringLiteral("DataWork.mdb"));
        // A kept folder already holds the work file of an earlier run, which is used again with
        // whatever customers it contains.
        if (!QFile::exists(c.workPath))
            data::createFromLayout(c.workPath, QStringLiteral("work"));
        c.work = std::make_unique<db::Connection>(c.workPath);
        for (db::Connection* cn : {c.stock.year.get(), c.stock.masters.get()}) {
            cn->useAsWorkingFile();
            // This runs after useAsWorkingFile, so FULL is the level in force whatever that call
            // chose. The floor sets the same level on its attached work file.
            cn->execute("PRAGMA synchronous=FULL");
        }
        bench::syncToDisk(c.stock.year->path());
        bench::syncToDisk(c.stock.masters->path());
        // The save checks its date against the open year of the working context.
        ctx().gFinYrFrom = c.stock.from;
        ctx().gFinYrTo = c.stock.to;
        return c;
    }();
    return y;
}

// The first batch of a product.
qint64 firstBatch(CounterYear& y, long product)
{
    // Ordering by id makes the choice the same on every run. The first row is read without a
    // check, so the product must own at least one batch.
    return y.stock.year->query("SELECT PrdEntId FROM PrdEnt WHERE PrdId = ? ORDER BY PrdEntId LIMIT 1", {qint64(product)})
        .field(0, 0)
        .toInt();
}

// A fresh open customer of the day, with nothing staged.
qint64 newCustomer(CounterYear& y, int srNo)
{
    db::Connection& w = *y.work;
    // On an empty table max() is NULL and coalesce turns it into 0, so the first id is 1. Google
    // Benchmark calls a benchmark function several times while it looks for an iteration count, so
    // each call adds another customer with a higher id.
    const qint64 id = w.query("SELECT coalesce(max(SalCntId), 0) + 1 FROM SalCnt").field(0, 0).toInt();
    // Billed '2' is the state the floor's final update looks for, and the one both benchmarks
    // restore after every pass.
    w.execute("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, DocDate, CustName, PatName, DrName, PatAge, PatInfoId, Billed) "
              "VALUES (?, ?, ?, ?, '', 'Walk In', 'Dr', 0, 0, '2')",
              {id, srNo, srNo, db::Value(kDay)});
    return id;
}

// 20 lines of products 101 to 120, the odd ones from their first batch.
std::vector<CounterLine> billLines(CounterYear& y, qint64 salCntId)
{
    std::vector<CounterLine> lines;
    for (int i = 0; i < kLines; ++i) {
        CounterLine l;
        const long product = 101 + i;
        // The index counts from 0, so the batch lines are serials 2, 4 and so on to 20, which are
        // products 102 to 120 in steps of two: ten lines of twenty.
        const bool batch = i % 2 == 1;
        l.set(colSr, QString::number(i + 1));
        l.set(colPrdId, QString::number(product));
        l.set(colUnitId, "1");
        l.set(colQty, "2");
        l.set(colFreeQty, "0");
        l.set(colRate, "10.00");
        // The amounts are written out, not worked out: 2 at 10.00 gives 20.00. A change of
        // quantity or rate has to be carried into both amounts here and into the header's total.
        l.set(colAmount, "20.00");
        l.set(colTotAmt, "20.00");
        l.set(colMRP, "12.00");
        l.set(colNoCtrl, batch ? "1" : "0");
        l.set(colPrdEntId, batch ? QString::number(firstBatch(y, product)) : "0");
        l.set(colBatchNo, batch ? "B" : "");
        l.set(colSalCntId, QString::number(salCntId));
        lines.push_back(l);
    }
    return lines;
}

CntBillHeader billHeader()
{
    CntBillHeader h;
    h.billDate = kDay;
    h.today = kDay;
    h.companyId = 1;
    h.yearId = 1;
    h.userId = -1;
    // Twenty lines of 20.00 make 400. This does not follow kLines or the line amounts by itself.
    h.gross = h.net = 400;
    h.patName = "Walk In";
    h.drName = "Dr";
    return h;
}

void CounterSave(benchmark::State& state)
{
    CounterYear& y = year();
    const qint64 customer = newCustomer(y, 1);
    // The customer and the bill are prepared before the loop, so neither the batch lookups nor the
    // building of the document is timed.
    const itemdocs::ItemDoc bill = CntBillDoc(billLines(y, customer), billHeader());
    // This writer only takes the saved bill out again between passes; the timed call does not use
    // it.
    itemdocs::ItemDocWriter writer(*y.stock.year, *y.stock.masters, {y.stock.from, y.stock.to});
    for (auto _ : state) {
        const CntSaveOutcome out = SaveCntBill(*y.stock.year, *y.stock.masters, y.workPath, bill, customer, 0);
        // The first failed save ends the run with its message, so no time is reported for saves
        // that stored nothing.
        if (!out.result.ok()) {
            state.SkipWithError(out.result.message.toStdString().c_str());
            break;
        }
        // The year and the customer stay as they were.
        state.PauseTiming();
        writer.remove(out.result.SPId, itemdocs::counterProfile());
        // The billed mark lives in the work file, apart from the year's rows, so it is put back
        // separately. Otherwise the next pass would start from a customer already marked as
        // billed.
        y.work->execute("UPDATE SalCnt SET Billed = '2' WHERE SalCntId = ?", {customer});
        state.ResumeTiming();
    }
}
// The last part of the name is only a label for the size of the year; no argument is passed and
// the function reads none.
BENCHMARK(CounterSave)->Name("CounterSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same rows by hand: header, lines, stock entry, batch rows, voucher,
// links and the mark, ids read inside one transaction over both files.
void CounterSaveFloor(benchmark::State& state)
{
    CounterYear& y = year();
    db::Connection& yr = *y.stock.year;
    const qint64 customer = newCustomer(y, 2);
    // The document comes from the same two helpers as in CounterSave, so both benchmarks store the
    // same lines and amounts.
    const itemdocs::ItemDoc d = CntBillDoc(billLines(y, customer), billHeader());
    // Attaching the work file to the year's connection lets one transaction cover both files. The
    // statements below spell the alias out as cntwork, so they must agree with kWorkAlias.
    const db::Attachment work(yr, y.workPath, kWorkAlias);
    yr.query("PRAGMA cntwork.journal_mode=PERSIST");
    // SQLite refuses to change this level inside a transaction, so it is set before the loop opens
    // one.
    yr.execute("PRAGMA cntwork.synchronous=FULL");
    const db::Value date(d.DocDate);
    for (auto _ : state) {
        db::Transaction tx(yr);
        // Gives the next free id of a table, or 1 if it is empty. Names cannot be bound as
        // parameters, so they go into the text: the column fills %1 and the table %2, the reverse
        // of the argument order.
        auto next = [&](const char* table, const char* id) {
            return yr.query(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(id, table)).field(0, 0).toInt();
        };
        const qint64 sp = next("SP", "SPId");
        qint64 det = next("SPDet", "SpDetId");
        const qint64 sf1 = next("SF1", "SF1Id");
        qint64 sf2 = next("SF2", "SF2Id");
        qint64 row = next("PrdEntDet", "PrdEntDetId");
        const qint64 f1 = next("File1", "File1Id");
        const qint64 f2 = next("File2", "File2Id");
        const qint64 link = next("MdlsDefM", "MdlDefMId");
        // The bill number is a series apart from the row ids: it counts only bills of this
        // company, year and document type whose prefix is blank after trimming.
        const qint64 no = yr.query("SELECT coalesce(max(DocNo), 0) + 1 FROM SP WHERE NewId = 1 AND OldId = 1 AND DocId = 93 "
                                   "AND upper(trim(DocPref)) = ''")
                              .field(0, 0)
                              .toInt();
        // File1Id starts as 0 because the voucher is inserted later; an update fills it in once
        // that row exists.
        yr.execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, SManId, DocId, DocDate, "
                   "Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, IssTime, RemvTime, VehNo, TPTName, UpStk, CostId, UserId, "
                   "File1Id) VALUES (?, '', ?, 1, 1, '1', 1, 1, 0, 93, ?, 2, 1, 6, 2, 1, '0', '00:00', 'Dr', "
                   "'Walk In', '1', 1, -1, 0)",
                   {sp, no, date});
        yr.execute("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
                   "DocDate, PartyId, LinkId, SttsId, SF1Ext) VALUES (?, '', ?, 1, 1, 0, 1, -1, 1, 1, 93, ?, 1, 0, 1, '')",
                   {sf1, no, date});
        for (const itemdocs::ItemLine& l : d.lines) {
            // These two ids move on with every line, but the batch row id only with a batch line.
            // One bill therefore adds 20 rows each to SPDet and SF2 and 10 to PrdEntDet.
            const qint64 thisDet = det++, thisSf2 = sf2++;
            yr.execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, "
                       "RgEntNo, RgPgNo, PrdExt5, Qty1, Qty4, PGdnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1)",
                       {thisDet, sp, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty + l.Qty1, l.Rate, l.MRPRate,
                        l.RgEntNo, l.RgPgNo, l.PrdExt5, l.Qty1});
            // SPDet keeps Qty and Qty1 apart and their sum in BasQty; the stock line stores the
            // sum in both of its quantity columns.
            yr.execute("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, 1)",
                       {thisSf2, sf1, l.SrNo, l.PrdId, l.Qty + l.Qty1, l.UnitId, l.Rate, l.Qty + l.Qty1, l.Rate});
            // A batch row carries the ids of the sale line and the stock line just written, so it
            // comes after both.
            if (l.batchCtrl)
                yr.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, "
                           "SF1Id, SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, "
                           "Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) VALUES (?, ?, 1, 1, 1, 1, ?, ?, "
                           "?, ?, 93, ?, '', ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, 1, -1, '')",
                           {row++, l.PrdEntId, sp, thisDet, sf1, thisSf2, date, no, l.Qty + l.Qty1, l.Rate, l.UnitId,
                            l.Qty + l.Qty1, l.Rate, l.MRPRate});
        }
        yr.execute("INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, DocDate, "
                   "DocTime, DocId, GrpId, ActId, ActEffect, DocAmt, CostId) VALUES (?, '', ?, 1, 1, '1', 1, -1, 0, ?, "
                   "'00:00', '93', 2, 1, '1', ?, 1)",
                   {f1, no, date, d.netAmount});
        yr.execute("UPDATE SP SET File1Id = ? WHERE SPId = ?", {f1, sp});
        yr.execute("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId) VALUES (?, ?, 6, 2, '2', ?, 1)",
                   {f2, f1, d.netAmount});
        // The first pass links the bill to the voucher as engine 1, the second to the stock entry
        // as engine 2, under two consecutive ids.
        for (int e = 1; e <= 2; ++e)
            yr.execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, "
                       "EngnId, EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) VALUES (?, 20, '1', ?, ?, ?, ?, ?, "
                       "'FY042003.MDB', '1', ?, ?)",
                       {link + e - 1, date, date, sp, sp, e, e == 1 ? f1 : sf1, e == 1 ? f1 : sf1});
        // The condition on Billed means a customer who is already billed is left alone.
        yr.execute("UPDATE cntwork.SalCnt SET BillAmt = ?, Billed = '1' WHERE SalCntId = ? AND Billed = '2'",
                   {d.netAmount, customer});
        // This commit makes the bill and the mark permanent in both files together, and it is the
        // last step that is timed.
        tx.commit();
        state.PauseTiming();
        {
            // The undo has a transaction and a scope of its own, so it is finished before the
            // clock starts again.
            db::Transaction undo(yr);
            // The unary plus stops SQLite from using an index on DocId, so the rows are found
            // through SpId. Details go before their header.
            for (const char* sql : {"DELETE FROM SPDet WHERE SpId = ?", "DELETE FROM PrdEntDet WHERE SpId = ? AND +DocId = 93",
                                    "DELETE FROM MdlsDefM WHERE MdlFrTrnId = ? AND MdlId = 20",
                                    "DELETE FROM SP WHERE SPId = ?"})
                yr.execute(QString::fromLatin1(sql), {sp});
            yr.execute("DELETE FROM SF2 WHERE SF1Id = ?", {sf1});
            yr.execute("DELETE FROM SF1 WHERE SF1Id = ?", {sf1});
            yr.execute("DELETE FROM File2 WHERE File1Id = ?", {f1});
            yr.execute("DELETE FROM File1 WHERE File1Id = ?", {f1});
            yr.execute("UPDATE cntwork.SalCnt SET Billed = '2' WHERE SalCntId = ?", {customer});
            undo.commit();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(CounterSaveFloor)->Name("CounterSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// 50 waiting customers with 10 lines each, every line from a batch of its own.
std::vector<long> stageDay(CounterYear& y)
{
    // The list doubles as the sign that staging is done: the second caller gets the same batches
    // back without touching the work file, so the load and its floor cover the same set.
    static std::vector<long> batches;
    if (!batches.empty())
        return batches;
    db::Connection& w = *y.work;
    // Customers left waiting by the save benchmarks carry the same date and low ids, and would mix
    // with the fifty staged here.
    w.execute("DELETE FROM SalCntDet");
    w.execute("DELETE FROM SalCnt");
    const db::Recordset rs = y.stock.year->query(
        "SELECT PrdEntId, PrdId FROM PrdEnt WHERE PrdEntId > ? ORDER BY PrdEntId LIMIT 500", {kStripBatches});
    // One transaction holds all 550 inserts, so they do not each pay for a commit.
    db::Transaction tx(w);
    for (int c = 0; c < 50; ++c) {
        w.execute("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, DocDate, CustName, PatName, Billed) "
                  "VALUES (?, ?, ?, ?, '', 'Walk In', '2')",
                  {c + 1, c + 1, c + 1, db::Value(kDay)});
        for (int i = 0; i < 10; ++i) {
            // Customer and line give one running position: customer index 3, line index 4 is row
            // 34 of the batch list and becomes detail id 35. The query must therefore return all
            // 500 rows.
            const int at = c * 10 + i;
            const long batch = long(rs.field(at, 0).toInt());
            batches.push_back(batch);
            w.execute("INSERT INTO SalCntDet (SalCntDetId, SalCntId, SrNo, PrdId, BatchNo, ExpDate, Qty, UnitId, Rate, "
                      "MRPRate, Qty1, Disc1Rate, Disc1Val, TaxType, TaxRate, TaxVal, PrdEntId, NoCtrl, BasQty, BasRate) "
                      "VALUES (?, ?, ?, ?, 'B', '2026-01-01', 1, 1, 10, 12, 0, 0, 0, '1', 0, 0, ?, '1', 1, 10)",
                      {at + 1, c + 1, i + 1, rs.field(at, 1).toInt(), qint64(batch)});
        }
    }
    tx.commit();
    return batches;
}

void CounterLoad(benchmark::State& state)
{
    CounterYear& y = year();
    stageDay(y);
    CntLoadArgs a;
    a.day = kDay;
    a.companyId = 1;
    a.yearId = 1;
    // The floor takes its balances as of the same day, the last of the year.
    a.asOf = y.stock.to;
    size_t lines = 0;
    for (auto _ : state)
        lines = LoadCntItems(*y.work, *y.stock.year, *y.stock.masters, a).size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(CounterLoad)->Name("CounterLoad/50x10/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The balances of a set of batches in godown 1, location 1, as of the year's
// end, in one grouped query.
const QString kBalances = QStringLiteral(
    "SELECT d.PrdEntId, total(CASE WHEN d.DocId = 99 THEN d.BasQty "
    "WHEN s.UpStk = '1' AND d.DocId IN (92, 94, 96, 101, 117, 119, 192) THEN d.BasQty "
    "WHEN s.UpStk = '1' AND d.DocId IN (93, 95, 97, 100, 118, 120, 191, 210) THEN -d.BasQty END) "
    "FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId "
    "WHERE d.PrdEntId IN (SELECT value FROM json_each(?)) AND d.NewId = 1 AND d.OldId = 1 AND d.GdnId = 1 "
    "AND d.LocId = 1 AND d.DocDate < ? GROUP BY d.PrdEntId");

void CounterLoadFloor(benchmark::State& state)
{
    CounterYear& y = year();
    // The ids travel as one bound value that json_each unpacks, so the statement is the same for
    // 500 batches or 5000. Type 99 movements count without a sales header; the others need UpStk
    // '1' to add or subtract. A type 99 row of 10 and such a type 93 row of 2 give 8.
    const db::Value ids = services::idList(stageDay(y));
    // The query asks for dates before its limit, so passing the following day includes the last
    // day of the year.
    const db::Value end = services::isoDayAfter(y.stock.to);
    size_t rows = 0;
    for (auto _ : state)
        rows = y.stock.year->query(kBalances, {ids, end}).size();
    state.counters["batches"] = double(rows);
}
BENCHMARK(CounterLoadFloor)->Name("CounterLoadFloor/50x10/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

void ExpiryStripBuild(benchmark::State& state)
{
    CounterYear& y = year();
    size_t shown = 0;
    // The strip is asked for as of 1 February 2025, in the same month as the 15 February expiry
    // that year() gave its batches.
    for (auto _ : state)
        shown = BuildExpStrip(*y.stock.year, *y.stock.masters, {1, 1, 1, QDate(2025, 2, 1), 0}).size();
    state.counters["messages"] = double(shown);
}
BENCHMARK(ExpiryStripBuild)->Name("ExpiryStrip/5000/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

void ExpiryStripFloor(benchmark::State& state)
{
    CounterYear& y = year();
    std::vector<long> ids;
    // These ids must match the ones whose expiry year() changes, since both rely on batch ids
    // running from 1 to kStripBatches.
    for (long i = 1; i <= kStripBatches; ++i)
        ids.push_back(i);
    const db::Value list = services::idList(ids);
    // Movements after 1 February are left out, to match the strip's date and not the year's end as
    // in the load floor.
    const db::Value end = services::isoDayAfter(QDate(2025, 2, 1));
    size_t rows = 0;
    for (auto _ : state)
        rows = y.stock.year->query(kBalances, {list, end}).size();
    state.counters["batches"] = double(rows);
}
BENCHMARK(ExpiryStripFloor)->Name("ExpiryStripFloor/5000/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
