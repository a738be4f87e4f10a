// Update Database over large years: the three engine checks with nothing to
// repair and with 1% of the documents gone; a second batch movement rebuild
// with nothing missing; the bill-wise repair with nothing to repair; and the
// whole run beside its floor on a year of 100,000 documents without lines,
// and on years of 10,000 and 100,000 lines without their movement rows whose
// lines sit on a few batches, a third of them on one.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/repairyear.h"
#include "platform/db/jetfunctions.h"
#include "services/batches/rebuild.h"
#include "utilities/bwrepair.h"
#include "utilities/frmUpDatPhrm.h"
#include "utilities/integrity.h"
#include "utilities/layoutupgrade.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

using namespace vv;

namespace {

// Times the repairs of Update Database one by one and as a whole run. makeYear generates each data
// set once and keeps a pristine copy beside it; a benchmark that changes the year starts every
// iteration from that copy. The whole runs come in pairs: the floor is measured first and leaves
// its mean in floorSeconds() under a key, and the program's run then looks that key up and reports
// the ratio. A pair must therefore share its key and its year, and the floor must be registered
// first. The open company and its connections sit in the global context.
constexpr int kDocuments = 100000;
// RebuildNothingMissing depends on this as well: its 50,000 documents at 10 lines each make up the
// 500,000 lines it reports as a fixed number.
constexpr int kLinesPerDocument = 10;

// One program folder for every benchmark, with one company per data set.
bench::BenchFolder& folder()
{
    static bench::BenchFolder f;
    return f;
}

// Holds ids and paths but no connection, so the file at `path` can be replaced between iterations.
// The pristine copy is copied from and never opened.
struct YearFile {
    bench::BenchFolder::Company company;
    QString path;
    QString pristine;  // a copy as generated
};

template <typename Fill>
YearFile makeYear(const QString& name, Fill&& fill)
{
    YearFile y;
    y.company = folder().createCompany(name);
    {
        // The connection lives in this block alone. It must be closed before the file is copied,
        // so that the copy holds everything the generator wrote, whatever the journal mode.
        auto cn = folder().year(y.company);
        fill(*cn, y.company);
        y.path = cn->path();
    }
    y.pristine = y.path + QStringLiteral(".pristine");
    // QFile::copy does not overwrite, so a copy already there has to go first.
    QFile::remove(y.pristine);
    if (!QFile::copy(y.path, y.pristine))
        throw std::runtime_error("the year file could not be copied");
    bench::syncToDisk(y.path);
    bench::syncToDisk(y.pristine);
    return y;
}

// The year file as generated again, on the disk before anything is timed.
void restore(const YearFile& y)
{
    // No connection may have the file open at this point. Depending on the platform the removal
    // would fail, or the old connection would go on with the removed file.
    QFile::remove(y.path);
    if (!QFile::copy(y.pristine, y.path))
        throw std::runtime_error("the year file could not be restored");
    bench::syncToDisk(y.path);
}

std::unique_ptr<db::Connection> restored(const YearFile& y)
{
    restore(y);
    return std::make_unique<db::Connection>(y.path);
}

const YearFile& engineYear()
{
    static const YearFile y = makeYear(QStringLiteral("Engine checks"), [](db::Connection& cn, auto c) {
        bench::addEngineDocuments(cn, c.companyId, c.yearId, kDocuments, kLinesPerDocument);
    });
    return y;
}

void runChecks(db::Connection& cn)
{
    utilities::ChkStkEntries(nullptr, &cn);
    utilities::ChkActEntries(nullptr, &cn);
    utilities::ChkDupEntries(nullptr, &cn);
}

// Sets the ids alone and opens nothing. The checks are handed a connection but no ids, so the
// context has to name the company and year before they run.
void useCompany(const bench::BenchFolder::Company& c)
{
    ctx().gNewId = c.companyId;
    ctx().gYearId = c.yearId;
    ctx().gLocId = 1;
}

void EngineChecksNothingToRepair(benchmark::State& state)
{
    const YearFile& y = engineYear();
    useCompany(y.company);
    // The file is used as it stands, without a restore. The benchmarks that change this year are
    // registered after this one, and checks with nothing to repair leave it as generated.
    auto cn = std::make_unique<db::Connection>(y.path);
    for (auto _ : state)
        runChecks(*cn);
    state.counters["documents"] = kDocuments;
}
BENCHMARK(EngineChecksNothingToRepair)->Name("EngineChecks/clean/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

void EngineChecksOnePercentOrphans(benchmark::State& state)
{
    const YearFile& y = engineYear();
    useCompany(y.company);
    std::unique_ptr<db::Connection> cn;
    qint64 removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The old connection is dropped before restored() is called. The assignment on its own
        // would close it only after the file had been replaced.
        cn.reset();
        cn = restored(y);
        // Every hundredth document deleted without its engine rows.
        cn->execute("Delete from SP where SPId % 100 = 0");
        state.ResumeTiming();
        runChecks(*cn);
        state.PauseTiming();
        // Counts two links a document, 200,000 in the generated year. If 198,000 are left after
        // the checks, 2,000 were removed, which is two for each of 1,000 deleted documents.
        removed = kDocuments * 2 - cn->query("Select Count(*) from MdlsDefM").field(0, 0).toInt();
        state.ResumeTiming();
    }
    state.counters["links_removed"] = double(removed);
}
BENCHMARK(EngineChecksOnePercentOrphans)->Name("EngineChecks/orphans1pct/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

// The generated year already has its batches and movement rows, so the rebuild finds no gaps to
// fill. As it adds nothing, all iterations can use the same open connection with no restore
// between them.
void RebuildNothingMissing(benchmark::State& state)
{
    static const YearFile y = makeYear(QStringLiteral("Batch rebuild"), [](db::Connection& cn, auto c) {
        bench::addBatchDocuments(cn, c.companyId, c.yearId, 50000, kLinesPerDocument);
    });
    auto cn = std::make_unique<db::Connection>(y.path);
    auto mst = folder().masters(y.company.companyId);
    const services::batches::RebuildScope scope{y.company.companyId, y.company.yearId, 1, QDate(2024, 4, 1)};
    int added = 0;
    for (auto _ : state) {
        const auto r = services::batches::rebuildMovements(*cn, mst.get(), scope);
        added += r.rowsAdded + r.batchesAdded;
    }
    if (added != 0)
        state.SkipWithError("the rebuild added rows to a complete year");
    state.counters["lines"] = 500000;
}
BENCHMARK(RebuildNothingMissing)->Name("Rebuild/second/500000")->Unit(benchmark::kMillisecond)->Iterations(3);

void BillWiseNothingToRepair(benchmark::State& state)
{
    static const YearFile y = makeYear(QStringLiteral("Bill wise"), [](db::Connection& cn, auto c) {
        bench::addBillWise(cn, c.companyId, c.yearId, 60000, 40000, 150000);
    });
    auto cn = std::make_unique<db::Connection>(y.path);
    const utilities::BwScope scope{y.company.companyId, y.company.yearId, 1, QDate(2024, 4, 1), QDate(2025, 3, 31)};
    qint64 failures = 0;
    for (auto _ : state)
        failures += utilities::checkBillWise(*cn, scope).size();
    const qint64 changes = cn->query("Select Count(*) from AgA1").field(0, 0).toInt();
    // The 60,000 and 40,000 given to the generator make the 100,000 rows expected in AgA1. A count
    // that differs, or one reported failure, means the year was not left as it was, and the time
    // would be that of other work.
    if (failures != 0 || changes != 100000)
        state.SkipWithError("the repair changed a year with nothing to repair");
    state.counters["items"] = 100000;
    state.counters["adjustments"] = 150000;
}
BENCHMARK(BillWiseNothingToRepair)->Name("ChkBWAdj/clean/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The whole run, and its floor ----
//
// The engine year (every document without lines) as the program runs Update
// Database on it, and beside it the set-based SQL of each of its steps, run
// by SQLite itself on the same files with the same durability: each step in
// one transaction, as the run does. The run is timed against that floor.

// A floor run's mean by its year, for the ratio of the run on that year.
std::map<QString, double>& floorSeconds()
{
    static std::map<QString, double> seconds;
    return seconds;
}

// How the program writes one of the open company's files: its journal mode
// and sync level, and its page cache, which decides how often a large
// change spills to the file before its commit.
struct WriteSettings {
    QString journalMode;
    QString synchronous;
    QString cacheSize;
};

// Asks the program's own connection, because synchronous and cache_size are settings of a
// connection rather than of the file. A new connection to the same file would start with SQLite's
// defaults, and the floor would write under other conditions.
WriteSettings settingsOf(db::Connection& cn)
{
    return {cn.query("PRAGMA journal_mode")[0].toString(), cn.query("PRAGMA synchronous")[0].toString(),
            cn.query("PRAGMA cache_size")[0].toString()};
}

// A file opened by SQLite itself, with our SQL functions so stored texts run as written.
class RawFile {
public:
    RawFile(const QString& path, const WriteSettings& w)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the floor could not open " + path.toStdString());
        // The program's connections to the same files stay open beside this one, so a lock is
        // waited for, up to 5 seconds, before a statement fails.
        sqlite3_busy_timeout(m_db, 5000);
        db::registerJetFunctions(m_db);
        for (const QString& setting : {"journal_mode=" + w.journalMode, "synchronous=" + w.synchronous,
                                       "cache_size=" + w.cacheSize})
            if (!run("PRAGMA " + setting))
                throw std::runtime_error("the floor could not set " + setting.toStdString());
    }
    ~RawFile() { sqlite3_close_v2(m_db); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // Runs one statement to its end; false when SQLite refuses it.
    bool run(const QString& sql, const db::Params& params = {})
    {
        // The rows a statement returns are stepped over and dropped, so a select is carried out in
        // full and its cost counts. The text should be one statement, as only the first in it
        // would be prepared. A false result covers both a refusal to prepare and an error while
        // stepping.
        sqlite3_stmt* st = nullptr;
        const QByteArray text = db::rewriteJetSql(sql).toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            return false;
        for (size_t i = 0; i < params.size(); ++i) {
            const int at = int(i) + 1;
            if (params[i].type() == db::Value::Type::Integer)
                sqlite3_bind_int64(st, at, params[i].toInt());
            else {
                const QByteArray v = params[i].toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy: `v` is gone at the end of this
                // block, before the statement is stepped.
                sqlite3_bind_text(st, at, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }
    // One step's statements in one write transaction; any refusal is an error.
    void step(const std::vector<std::pair<QString, db::Params>>& statements)
    {
        // Takes the write lock at the start rather than at the first change. If a statement
        // throws, COMMIT is not reached, and closing the file rolls the open transaction back.
        must("BEGIN IMMEDIATE", {});
        for (const auto& [sql, params] : statements)
            must(sql, params);
        must("COMMIT", {});
    }

private:
    void must(const QString& sql, const db::Params& params)
    {
        if (!run(sql, params))
            throw std::runtime_error("the floor's statement failed: " + sql.toStdString() + ": " + sqlite3_errmsg(m_db));
    }
    sqlite3* m_db = nullptr;
};

// The company's four files as the run finds them.
struct FloorFiles {
    // Each handle is owned here, so letting the struct go closes all four files. The layout
    // statements name their file by a LayoutFile, which of() turns into the handle.
    std::unique_ptr<RawFile> masters, year, settings, system;
    RawFile& of(utilities::LayoutFile f)
    {
        switch (f) {
        case utilities::LayoutFile::Masters: return *masters;
        case utilities::LayoutFile::Year: return *year;
        case utilities::LayoutFile::Settings: return *settings;
        case utilities::LayoutFile::System: return *system;
        }
        return *year;
    }
};

FloorFiles openFloorFiles()
{
    Context& c = ctx();
    return {std::make_unique<RawFile>(c.gMstDbPath, settingsOf(*c.gCnMst)),
            std::make_unique<RawFile>(c.gCnYear->path(), settingsOf(*c.gCnYear)),
            std::make_unique<RawFile>(c.gSetDbPath, settingsOf(*c.gCnSet)),
            std::make_unique<RawFile>(c.gSysDbPath, settingsOf(*c.gCnSys))};
}

void runFloor(FloorFiles& f, const bench::BenchFolder::Company& c)
{
    const qint64 n = c.companyId, y = c.yearId;
    const db::Params scope{n, y, qint64(1)};
    const QString trade = QLatin1String(utilities::kBwTradeKinds);
    RawFile& year = *f.year;

    // 1 to 4. The layout statements, each on its own; those whose work is done fail.
    for (const utilities::LayoutStatement& st : utilities::layoutStatements())
        f.of(st.file).run(st.sql, st.bindsCompany ? db::Params{n} : db::Params{});
    // 5. Batches without movements.
    year.step({{"Delete from PrdEnt where not exists (Select 1 from PrdEntDet d where d.PrdEntId = PrdEnt.PrdEntId)", {}}});
    // 6. The lines without a movement row get their batch and their row, set
    // by set: each line's batch, stock entry and line by one look-up, its
    // rates by one over an index of the receipts (those the step adds among
    // them); the opening rows as the lines.
    const QString missing = "from SP s join SPDet d on d.SpId = s.SPId where s.NewId = ?1 and s.DocId in "
                            "(92, 93, 210, 94, 95, 96, 97) and not exists (Select 1 from PrdEntDet p "
                            "where p.SpId = s.SPId and p.SpDetId = d.SpDetId)";
    // A batch fits a line when company and product agree, RgEntNo agrees without regard to case or
    // outer spaces, and the first ten characters of RgPgNo agree. So ' ab12 ' fits 'AB12', and
    // '2025-03-31 00:00' fits '2025-03-31'.
    const QString match = "e.NewId = ?1 and e.PrdId = d.PrdId and upper(trim(coalesce(e.RgEntNo, ''))) = "
                          "upper(trim(coalesce(d.RgEntNo, ''))) and substr(e.RgPgNo, 1, 10) = substr(d.RgPgNo, 1, 10)";
    // Gives a line the rates of the newest receipt of its batch up to the end of its own day: a
    // line of 10 June takes receipts before 11 June, so one stored with a time on 10 June still
    // counts. On equal days the higher Rate1 wins, then the higher Rate2. %1 can narrow the
    // receipts to a godown and %2 picks the lines. With no receipt the rates become null, which
    // the insert turns into 0.
    const QString rates = "Update lines set (Rate1, Rate2) = (Select round(r.Rate1, 2), round(r.Rate2, 2) "
                          "from receipts r where r.batch = lines.batch %1 and r.day < date(lines.DocDate, '+1 day') "
                          "order by r.day desc, r.Rate1 desc, r.Rate2 desc limit 1) where %2";
    // The order of these statements matters. The missing batches come first, so that the lines can
    // find them. `lines` is gathered while the movement rows are still missing, and its ids run on
    // from the largest: after 500 the first is 501, and in an empty table it is 1. `receipts`
    // takes in the lines' own receipts, so it follows `lines`, and both indexes exist before the
    // rates are looked up. The opening rows number on from the lines' rows, so they are inserted
    // after them.
    year.step({{"Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
                "Select (Select ifnull(Max(PrdEntId), 0) from PrdEnt) + row_number() over (), ?1, PrdId, no, day, '', "
                "'', '' from (Select distinct d.PrdId, d.RgEntNo as no, substr(d.RgPgNo, 1, 10) as day " + missing
                    + " and not exists (Select 1 from PrdEnt e where " + match + "))",
                {n}},
               {"Create temp table lines as Select (Select ifnull(Max(PrdEntDetId), 0) from PrdEntDet) + row_number() "
                "over (order by s.SPId, d.SpDetId) as id, (Select e.PrdEntId from PrdEnt e where " + match
                    + " order by e.PrdEntId limit 1) as batch, (Select m.EngnFrTrnId from MdlsDefM m where "
                      "m.MdlId = 20 and m.EngnId = 2 and m.MdlFrTrnId = s.SPId order by m.MdlDefMId limit 1) as SF1Id, "
                      "0 as SF2Id, s.SPId, d.SpDetId, d.SrNo, d.PrdId, d.PGdnId, s.DocId, s.DocDate, s.DocPref, "
                      "s.DocNo, d.Qty + d.Qty1 as PrdQty, d.Rate, d.UnitId, d.BasQty, d.BasRate, d.MRPRate, s.CostId, "
                      "s.UserId, 0.0 as Rate1, 0.0 as Rate2 " + missing,
                {n}},
               {"Update lines set SF2Id = ifnull((Select f.SF2Id from SF2 f where f.SF1Id = lines.SF1Id and "
                "f.PrdId = lines.PrdId and (lines.SrNo <= 0 or coalesce(f.SrNo, 0) <= 0 or f.SrNo = lines.SrNo) "
                "order by f.SF2Id limit 1), 0) where SF1Id is not null",
                {}},
               {"Create temp table receipts as Select PrdEntId as batch, GdnId as gdn, DocDate as day, Rate1, Rate2 "
                "from PrdEntDet where NewId = ?1 and OldId = ?2 and LocId = 1 and DocId in "
                "(92, 94, 96, 99, 101, 117, 119, 192) union all Select batch, PGdnId, DocDate, 0, 0 from lines "
                "where DocId in (92, 94, 96)",
                {n, y}},
               {"Create index temp.receipts_godown on receipts (batch, gdn, day, Rate1, Rate2)", {}},
               {"Create index temp.receipts_any on receipts (batch, day, Rate1, Rate2)", {}},
               {rates.arg("and r.gdn = lines.PGdnId", "PGdnId > 0"), {}},
               {rates.arg("", "PGdnId <= 0"), {}},
               {"Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, SF1Id, SF2Id, "
                "DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, "
                "Rate2, MRPRate, CostId, UserId, Ext) Select id, batch, ?1, ?2, PGdnId, 1, SPId, SpDetId, "
                "ifnull(SF1Id, 0), SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, Rate, UnitId, BasQty, BasRate, 0, 0, "
                "0, ifnull(Rate1, 0), ifnull(Rate2, 0), MRPRate, CostId, UserId, '' from lines",
                {n, y}},
               {"Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, SF1Id, SF2Id, "
                "DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, "
                "Rate2, MRPRate, CostId, UserId, Ext) Select (Select ifnull(Max(PrdEntDetId), 0) from PrdEntDet) + "
                "row_number() over (order by o.OpStkId), (Select e.PrdEntId from PrdEnt e where e.NewId = ?1 and "
                "e.PrdId = o.PrdId and upper(trim(coalesce(e.RgEntNo, ''))) = upper(trim(coalesce(o.PrdExt1, ''))) "
                "order by e.PrdEntId limit 1), ?1, ?2, o.GdnId, 1, o.OpStkId, 0, 0, 0, 99, '2024-04-01', '', 0, o.Qty, "
                "o.Rate, o.UnitId, o.BasQty, o.BasRate, 0, 0, 0, 0, 0, o.Rate3, o.CostId, o.UserId, '' from OpStk o "
                "where o.NewId = ?1 and o.DocId = 99 and not exists (Select 1 from PrdEntDet p where p.SpId = o.OpStkId "
                "and p.DocId = 99)",
                {n, y}},
               {"Drop table receipts", {}},
               {"Drop table lines", {}}});
    // 7. Documents without lines, with their engine rows, movements and links.
    // Work tables keyed, so SQLite looks their rows up rather than walking them.
    year.step({{"Create temp table gone (SPId integer primary key, DocId)", {}},
               {"Insert into gone Select SPId, DocId from SP where not exists (Select 1 from SPDet d "
                "where d.SpId = SP.SPId) and not exists (Select 1 from MdlsDefM m where m.MdlId in (20, 2) "
                "and m.MdlFrTrnId = SP.SPId and m.EngnId in (1, 2) group by m.EngnId having Count(*) > 1)",
                {}},
               {"Create temp table entries as Select m.EngnId as engine, m.EngnFrTrnId as id from gone g "
                "join MdlsDefM m on m.MdlFrTrnId = g.SPId where m.MdlId in (20, 2) and m.EngnId in (1, 2)",
                {}},
               {"Delete from File2 where File1Id in (Select id from entries where engine = 1)", {}},
               {"Delete from File1 where File1Id in (Select id from entries where engine = 1)", {}},
               {"Delete from SF2 where SF1Id in (Select id from entries where engine = 2)", {}},
               {"Delete from SF1 where SF1Id in (Select id from entries where engine = 2)", {}},
               {"Delete from PrdEntDet where PrdEntDetId in (Select p.PrdEntDetId from gone g join PrdEntDet p "
                "on p.SpId = g.SPId and p.DocId = g.DocId)",
                {}},
               {"Delete from MdlsDefM where MdlId in (20, 2) and MdlFrTrnId in (Select SPId from gone)", {}},
               {"Delete from SP where SPId in (Select SPId from gone)", {}},
               {"Drop table entries", {}},
               {"Drop table gone", {}}});
    // 8. Kinds.
    year.step({{"Update File1 set DocId = upper(trim(DocId)) where trim(DocId) <> '' and cast(trim(DocId) as real) = 92 "
                "and DocId <> upper(trim(DocId))",
                {}},
               {"Update SP set DocId = 93 where DocId = 0", {}},
               {"Update File1 set DocId = '93' where DocId = '0'", {}},
               {"Update SF1 set DocId = 93 where DocId = 0", {}}});
    // 9. Opening rows' second movements.
    year.step({{"Delete from PrdEntDet where NewId = ? and OldId = ? and DocId = 99 and exists (Select 1 from PrdEntDet k "
                "where k.SpId = PrdEntDet.SpId and k.NewId = ? and k.OldId = ? and k.DocId = 99 "
                "and k.PrdEntDetId < PrdEntDet.PrdEntDetId)",
                {n, y, n, y}}});
    // 10. The default groups and accounts, all there already.
    f.masters->step({{"Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName) Select column1, ?, ?, column2 "
                      "from (values (23, 'Salesmen'), (24, 'Duties & Taxes')) v where not exists "
                      "(Select 1 from ActGrpMst g where g.ActGrpId = v.column1)",
                      {n, y}},
                     {"Insert into ActMst (ActId, NewId, OldId, ActName) Select column1, ?, ?, column2 from (values "
                      "(24, 'Interest on Excise'), (25, 'Profit & Loss Account'), (26, 'Rounding'), (27, 'VAT'), "
                      "(28, 'Excise'), (29, 'TDS'), (30, 'Patti Account')) v where not exists "
                      "(Select 1 from ActMst a where a.ActId = v.column1)",
                      {n, y}}});
    // 11. Engine entries whose document is gone, then later links of one document and engine.
    const auto orphans = [&](const char* header, const char* lines, const char* key, int engine, const QString& kinds) {
        // The table first takes each entry with the lowest id among its links. Entries without a
        // link, and those whose link still leads to a document, are then taken off the list, so
        // just the entries of a vanished document remain. If entry 40 has link 7 and the document
        // of link 7 is gone, entry 40, its lines and link 7 are deleted; with the document there,
        // or without a link, it stays.
        const QString h = QLatin1String(header), l = QLatin1String(lines), k = QLatin1String(key);
        // The plain `?` are bound in the order they stand in the text, so the engine number of the
        // inner select comes before the company and the year.
        year.step({{"Create temp table orphans (id integer primary key, link integer)", {}},
                   {QStringLiteral("Insert into orphans Select e.%1, (Select Min(m.MdlDefMId) from MdlsDefM m "
                                   "where m.EngnFrTrnId = e.%1 and m.EngnId = ?) from %2 e where e.NewId = ? "
                                   "and e.OldId = ? and e.DocId in (%3)")
                        .arg(k, h, kinds),
                    {qint64(engine), n, y}},
                   {"Delete from orphans where link is null or exists (Select 1 from MdlsDefM m join SP d "
                    "on d.SPId = m.MdlFrTrnId where m.MdlDefMId = orphans.link)",
                    {}},
                   {QStringLiteral("Delete from %1 where %2 in (Select id from orphans)").arg(l, k), {}},
                   {QStringLiteral("Delete from %1 where %2 in (Select id from orphans)").arg(h, k), {}},
                   {"Delete from MdlsDefM where MdlDefMId in (Select link from orphans)", {}},
                   {"Drop table orphans", {}}});
    };
    // The kinds are pasted into the SQL as they stand. SF1 gets bare numbers and File1 quoted
    // texts, matching how step 8 writes DocId in each table.
    orphans("SF1", "SF2", "SF1Id", 2, "95, 93, 210, 96, 94, 92, 97");
    orphans("File1", "File2", "File1Id", 1,
            "'2', '5', '7', '14', '87', '93', '108', '110', '112', '114', '116', '118', '120', '122', '124', '135', "
            "'141', '142', '146', '148', '162', '163', '165', '186', '210', '224', '228', '1', '6', '8', '13', '86', "
            "'92', '107', '109', '111', '113', '115', '117', '119', '121', '123', '134', '150', '151', '170', '225', "
            "'229', '11', '80', '90', '96', '12', '81', '91', '97'");
    // A link is listed when a lower one exists for the same MdlId, document and engine, and spared
    // again when a link off the list leads to the same entry, so that no entry is removed while a
    // kept link needs it. Take links 3 and 8 of one document and engine. If 8 leads to an entry of
    // its own, that entry and link 8 go; if both lead to the same entry, both links stay.
    year.step({{"Create temp table dups (id integer primary key, engine integer, entry integer)", {}},
               {"Insert into dups Select m.MdlDefMId, m.EngnId, m.EngnFrTrnId from MdlsDefM m where m.EngnId in (1, 2) and m.MdlDefMId > (Select Min(k.MdlDefMId) from MdlsDefM k "
                "where k.MdlId = m.MdlId and k.MdlFrTrnId = m.MdlFrTrnId and k.EngnId = m.EngnId)",
                {}},
               {"Delete from dups where exists (Select 1 from MdlsDefM k where k.EngnFrTrnId = dups.entry "
                "and k.EngnId = dups.engine and k.MdlDefMId not in (Select id from dups))",
                {}},
               {"Delete from File2 where File1Id in (Select entry from dups where engine = 1)", {}},
               {"Delete from File1 where File1Id in (Select entry from dups where engine = 1)", {}},
               {"Delete from SF2 where SF1Id in (Select entry from dups where engine = 2)", {}},
               {"Delete from SF1 where SF1Id in (Select entry from dups where engine = 2)", {}},
               {"Delete from MdlsDefM where MdlDefMId in (Select id from dups)", {}},
               {"Drop table dups", {}}});
    // 12. Bill-wise: this year has no bill-wise rows, so each check's floor is
    // the query that finds its rows.
    const QString adj = "Select Count(*) from AgA2 r where r.NewId = ? and r.OldId = ? and r.LocId = ? and ";
    const QString item = "Select Count(*) from AgA1 r where r.NewId = ? and r.OldId = ? and r.LocId = ? and ";
    const QString lines = "Select Count(*) from File1 h join File2 l on l.File1Id = h.File1Id where h.NewId = ? "
                          "and h.OldId = ? and h.DocId = '90'";
    // The counts themselves are thrown away by run(); what matters is that SQLite has to look for
    // the rows. Each query gets a transaction of its own, and all use the same three values from
    // `scope`.
    for (const QString& sql :
         {adj + QStringLiteral("r.DocId in (%1) and not exists (Select 1 from SP d where d.DocId = r.DocId "
                               "and d.DocNo = r.DocNo and d.Act1Id = r.ActId)").arg(trade),
          item + QStringLiteral("r.DocId in (%1) and exists (Select 1 from SP d where d.DocId = r.DocId "
                                "and d.DocNo = r.DocNo and d.Act1Id <> r.ActId)").arg(trade),
          adj + QStringLiteral("r.DocId in (67, 68, 69, 70, 71) and not exists (Select 1 from File2 l "
                               "where l.File1Id = r.File1Id and l.ActId = r.ActId)"),
          item + QStringLiteral("r.DocId in (67, 68, 69, 70, 71) and not exists (Select 1 from File2 l "
                                "where l.File1Id = r.File1Id and l.ActId = r.ActId)"),
          item + QStringLiteral("(r.DocId = 0 or r.DocId in (67, 68, 69, 70, 71) and exists (Select 1 from File1 h "
                                "where h.ActId = r.ActId and h.DocNo = r.DocNo and h.ActEffect <> r.ActEffect))"),
          item + QStringLiteral("exists (Select 1 from AgA2 a where a.DocId = r.DocId and a.DocNo = r.DocNo "
                                "and a.ActId = r.ActId)"),
          item + QStringLiteral("r.DocId in (%1) and exists (Select 1 from AgA2 a where a.AgA1Id = r.AgA1Id "
                                "and a.ActId <> r.ActId)").arg(trade),
          adj + QStringLiteral("r.DocId = -1 and not exists (Select 1 from OpBal o where o.ActId = r.ActId)"),
          item + QStringLiteral("r.DocId = -1 and not exists (Select 1 from OpBal o where o.ActId = r.ActId)")})
        year.step({{sql, scope}});
    for (int check = 0; check < 3; ++check)
        year.step({{lines, {n, y}}});
    // The `1` closes the open `and` with a condition that is true for every row, so all
    // adjustments in scope are counted.
    year.step({{adj + QStringLiteral("1"), scope}});
    // Dates are compared as text, which works because year, month and day stand in that order with
    // fixed widths. The bounds are written into the query, so this floor belongs to the year from
    // 1 April 2024 to 31 March 2025.
    year.step({{QStringLiteral("Select Count(*) from AgA1 where NewId = ? and LocId = 1 and DocId in (%1) and "
                               "DocDate <> '' and (substr(DocDate, 1, 10) < '2024-04-01' or substr(DocDate, 1, 10) > "
                               "'2025-03-31')").arg(trade),
                {n}}});
    // 13 and 14. Cost centres and godowns, and the lines' tax types.
    std::vector<std::pair<QString, db::Params>> ids;
    // Each text names a table and a column, split at the dot: "OpBal.CostId" becomes an update of
    // OpBal that sets CostId to 1 where it is null, 0 or negative. The eleven updates are
    // collected first and then run in one transaction.
    for (const char* column : {"OpBal.CostId", "File1.CostId", "File2.ACostId", "OpStk.CostId", "OpStk.GdnId",
                               "SF1.CostId", "SF1.GdnId", "SF2.PGdnId", "SP.CostId", "SP.GdnId", "SPDet.PGdnId"}) {
        const QStringList tc = QString::fromLatin1(column).split('.');
        ids.push_back({QStringLiteral("Update %1 set %2 = 1 where %2 is null or %2 <= 0").arg(tc[0], tc[1]), {}});
    }
    year.step(ids);
    // A null PrdExt5 does not equal '' in SQL, so such a line is not touched, and neither is one
    // whose ExRate is 0 or less.
    year.step({{"Update SPDet set PrdExt5 = '1' where PrdExt5 = '' and ExRate > 0", {}}});
}

// Closes the company, puts its year file back as generated, and opens it again.
void reopenRestored(const YearFile& y)
{
    // The connections go first, since the file under them is about to be replaced. Just the year
    // file goes back to its generated state; what a run wrote into the masters, settings or system
    // file is still there for the next iteration.
    ctx().closeCompanyConnections();
    restore(y);
    if (!app::openCompany(y.company.companyId, y.company.yearId))
        throw std::runtime_error("the company could not be opened");
}

qint64 documentsLeft() { return ctx().gCnYear->query("Select Count(*) from SP")[0].toInt(); }

using Clock = std::chrono::steady_clock;

// The floor of Update Database on a year, its mean kept under `key`; the
// year keeps `documents` documents (those with lines).
void floorOn(benchmark::State& state, const YearFile& y, const QString& key, qint64 documents)
{
    // A clock of its own runs inside the timed part, because the mean has to be handed to runOn.
    // It covers runFloor alone: restoring the year, opening the files and counting afterwards stay
    // out of it.
    double seconds = 0;
    // Starts at -1 so that a loop that never counted cannot pass for a year with 0 documents,
    // which is what the engine year expects.
    qint64 left = -1;
    for (auto _ : state) {
        state.PauseTiming();
        reopenRestored(y);
        FloorFiles files = openFloorFiles();
        state.ResumeTiming();
        const auto start = Clock::now();
        runFloor(files, y.company);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        left = documentsLeft();
        state.ResumeTiming();
    }
    ctx().closeCompanyConnections();
    if (left != documents)
        state.SkipWithError("the floor kept other documents than those with lines");
    floorSeconds()[key] = seconds / double(state.iterations());
}

// The program's run of Update Database on a year, against the floor under
// `key`; the year keeps `documents` documents and ends with `movements` rows.
void runOn(benchmark::State& state, const YearFile& y, const QString& key, qint64 documents, qint64 movements)
{
    // The timing follows floorOn, so that the two means can be divided: 3 seconds a run over a
    // floor of 2 gives x_floor 1.5. When no floor was measured under the key, as when a filter
    // leaves it out, the counter is missing and the run is still checked.
    double seconds = 0;
    QStringList failures;
    qint64 left = -1, rows = -1;
    for (auto _ : state) {
        state.PauseTiming();
        reopenRestored(y);
        utilities::frmUpDatPhrm window;
        state.ResumeTiming();
        const auto start = Clock::now();
        failures = window.runUpdate();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        left = documentsLeft();
        rows = ctx().gCnYear->query("Select Count(*) from PrdEntDet")[0].toInt();
        state.ResumeTiming();
    }
    ctx().closeCompanyConnections();
    // The result stands only if the run reported no failure, kept the expected documents and left
    // the expected number of movement rows. A run that skipped work would otherwise look fast.
    if (!failures.isEmpty() || left != documents || rows != movements)
        state.SkipWithError(("the run failed, kept other documents or missed movements: " + failures.join("; "))
                                .toStdString()
                                .c_str());
    // Against the floor measured just before in this program: the target is at most 2.
    if (const auto floor = floorSeconds().find(key); floor != floorSeconds().end() && floor->second > 0)
        state.counters["x_floor"] = seconds / double(state.iterations()) / floor->second;
}

void UpdateDatabaseFloor(benchmark::State& state)
{
    floorOn(state, engineYear(), QStringLiteral("engine"), 0);
    state.counters["documents"] = kDocuments;
}
BENCHMARK(UpdateDatabaseFloor)->Name("UpdateDatabaseFloor/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

void UpdateDatabaseWholeRun(benchmark::State& state)
{
    runOn(state, engineYear(), QStringLiteral("engine"), 0, 0);
    state.counters["documents"] = kDocuments;
}
BENCHMARK(UpdateDatabaseWholeRun)->Name("UpdateDatabase/100000")->Unit(benchmark::kMillisecond)->Iterations(3);

// A year of `lines` lines on a few batches, every movement row missing.
const YearFile& fewBatchYear(int lines)
{
    // Each size is generated once and shared by the floor and the run. The returned reference
    // stays good when another size is added, since a std::map does not move its elements.
    static std::map<int, YearFile> years;
    if (const auto it = years.find(lines); it != years.end())
        return it->second;
    const YearFile y = makeYear(QStringLiteral("Few batches %1").arg(lines), [lines](db::Connection& cn, auto c) {
        bench::addFewBatchLines(cn, c.companyId, c.yearId, lines);
    });
    return years.emplace(lines, y).first->second;
}

void UpdateDatabaseFewBatchesFloor(benchmark::State& state)
{
    const int lines = int(state.range(0));
    // Ten lines a document: 10,000 lines belong to 1,000 documents, and all of them are to be kept
    // because they have lines.
    floorOn(state, fewBatchYear(lines), QStringLiteral("few batches %1").arg(lines), lines / 10);
    state.counters["lines"] = lines;
}
BENCHMARK(UpdateDatabaseFewBatchesFloor)
    ->Name("UpdateDatabaseFloor/fewbatches")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void UpdateDatabaseFewBatches(benchmark::State& state)
{
    const int lines = int(state.range(0));
    // The last figure is the movement rows expected at the end: the year starts with none and
    // gains one for each line, so 10,000 lines end with 10,000 rows.
    runOn(state, fewBatchYear(lines), QStringLiteral("few batches %1").arg(lines), lines / 10, lines);
    state.counters["lines"] = lines;
}
BENCHMARK(UpdateDatabaseFewBatches)
    ->Name("UpdateDatabase/fewbatches")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv, true); }
