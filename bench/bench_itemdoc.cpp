// The item-document writer and reader on a year of 1,000,000 lines: a new
// 20-line sales bill (half of its lines batch lines) saved, beside its floor
// (raw SQLite writing the same rows in one transaction with the same
// durability), and a stored one shown (read with the balances of its
// batches); a 20-line purchase of new batches saved; five workstations
// saving bills into one company at once.

#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "platform/db/filelayer.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <sqlite3.h>

using namespace vv;

namespace {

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
        // The generator writes without waiting for the disk; saves are measured as the program writes.
        s.year->execute("PRAGMA synchronous=FULL");
        s.masters->execute("PRAGMA synchronous=FULL");
        // As the program opens a company's working files.
        s.year->useAsWorkingFile();
        s.masters->useAsWorkingFile();
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
        m.execute("UPDATE PrdMst SET PrdNoCtrl = CASE WHEN PrdId BETWEEN 101 AND 110 THEN '1' ELSE '0' END "
                  "WHERE PrdId BETWEEN 101 AND 120");
        // Timed saves write only their own pages.
        for (const char* name : {"masters.db", "year.db", "definitions.db"})
            bench::syncToDisk(QDir(s.folder).filePath(name));
        return s;
    }();
    return y;
}

itemdocs::ItemDoc bill(db::Connection& year, int companyId, int yearId)
{
    itemdocs::ItemDoc d;
    d.DocPref = "S";
    d.DocNo = 1;  // taken: the number check gives the next one
    d.NewId = companyId;
    d.OldId = yearId;
    d.GdnId = 1;
    d.DocId = 93;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = 10;
    d.DueDays = "30";
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.UserId = -1;
    d.netAmount = 2000;
    for (int i = 0; i < 20; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = i % 3 == 0 ? 2 : 1;
        l.Qty = 5;
        l.Qty4 = l.Rate = 10;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        if (i < 10) {
            l.batchCtrl = true;
            const db::Recordset b = year.query("SELECT PrdEntId, RgEntNo FROM PrdEnt WHERE PrdId = ? LIMIT 1", {l.PrdId});
            l.PrdEntId = b.field(0, 0).toInt();
            l.RgEntNo = b.field(0, 1).toString();
        }
        d.lines.push_back(l);
    }
    return d;
}

itemdocs::ItemDoc bill(bench::StockYear& y) { return bill(*y.year, y.companyId, y.yearId); }

// Saves and removes a few bills untimed, so a benchmark starts with the
// pages a save reads in memory whatever ran before it.
void warmUp(itemdocs::ItemDocWriter& w, const itemdocs::ItemDoc& d, const itemdocs::DocProfile& profile)
{
    for (int i = 0; i < 3; ++i) {
        const itemdocs::SaveResult r = w.save(d, profile);
        if (r.ok())
            w.remove(r.SPId, profile);
    }
}

// ---- the floor: the rows of one save, written by raw SQLite

// One row as a save left it (or, for a row it changed, as it was before).
struct RowImage {
    std::string table;
    sqlite3_int64 rowid = 0;
    std::vector<std::string> columns;
    std::vector<sqlite3_value*> values;  // owned
};

struct SavedRows {
    std::vector<RowImage> inserted;
    std::vector<RowImage> changed, changedBefore;
    ~SavedRows()
    {
        for (auto* list : {&inserted, &changed, &changedBefore})
            for (RowImage& r : *list)
                for (sqlite3_value* v : r.values)
                    sqlite3_value_free(v);
    }
};

struct Written {
    std::vector<std::pair<std::string, sqlite3_int64>> inserted, changed;
    int deleted = 0;
};

void noteRow(void* out, int op, const char*, const char* table, sqlite3_int64 rowid)
{
    auto& w = *static_cast<Written*>(out);
    const std::pair<std::string, sqlite3_int64> row{table, rowid};
    if (op == SQLITE_DELETE)
        ++w.deleted;
    else if (op == SQLITE_INSERT)
        w.inserted.push_back(row);
    else if (std::find(w.inserted.begin(), w.inserted.end(), row) == w.inserted.end()
             && std::find(w.changed.begin(), w.changed.end(), row) == w.changed.end())
        w.changed.push_back(row);
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

RowImage readRow(sqlite3* db, const std::string& table, sqlite3_int64 rowid)
{
    RowImage r;
    r.table = table;
    r.rowid = rowid;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT * FROM " + quoted(table) + " WHERE rowid = ?";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, rowid);
    if (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            r.columns.emplace_back(sqlite3_column_name(st, i));
            r.values.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
        }
    }
    sqlite3_finalize(st);
    return r;
}

// Saves one bill with SQLite's change hook on both files, reads the rows it
// wrote, removes it and reads the changed rows as they are again.
std::unique_ptr<SavedRows> rowsOfOneSave(bench::StockYear& y, QString& problem)
{
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const auto& profile = itemdocs::salesProfile(93);
    Written year, masters;
    sqlite3_update_hook(y.year->handle(), noteRow, &year);
    sqlite3_update_hook(y.masters->handle(), noteRow, &masters);
    const itemdocs::SaveResult r = w.save(bill(y), profile);
    sqlite3_update_hook(y.year->handle(), nullptr, nullptr);
    sqlite3_update_hook(y.masters->handle(), nullptr, nullptr);
    if (!r.ok()) {
        problem = r.message;
        return nullptr;
    }
    auto rows = std::make_unique<SavedRows>();
    for (const auto& [table, rowid] : year.inserted)
        rows->inserted.push_back(readRow(y.year->handle(), table, rowid));
    for (const auto& [table, rowid] : year.changed)
        rows->changed.push_back(readRow(y.year->handle(), table, rowid));
    w.remove(r.SPId, profile);
    for (const auto& [table, rowid] : year.changed)
        rows->changedBefore.push_back(readRow(y.year->handle(), table, rowid));
    // The floor writes one file in one transaction, as the save does.
    if (year.deleted > 0 || !masters.inserted.empty() || !masters.changed.empty() || masters.deleted > 0)
        problem = QStringLiteral("the save deletes rows or writes the masters file: the floor no longer matches it");
    return rows;
}

// The rows for a floor, or null with the benchmark skipped and told why.
std::unique_ptr<SavedRows> floorRows(benchmark::State& state, bench::StockYear& y)
{
    QString problem;
    std::unique_ptr<SavedRows> rows = rowsOfOneSave(y, problem);
    if (!rows || !problem.isEmpty()) {
        state.SkipWithError(problem.toStdString().c_str());
        return nullptr;
    }
    return rows;
}

// The year opened by SQLite alone (or through our file layer), with the
// durability and page cache of a company's working file.
class RawYear {
public:
    RawYear(const QString& path, const char* layer)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, layer);
        sqlite3_busy_timeout(m_db, 5000);
        for (const char* sql : {"PRAGMA journal_mode=PERSIST", "PRAGMA synchronous=FULL",
                                "PRAGMA journal_size_limit=4194304", "PRAGMA cache_size=-32768"})
            sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    }
    ~RawYear()
    {
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    // A statement bound to the row's values, kept for the whole run.
    sqlite3_stmt* insert(const RowImage& r)
    {
        std::string columns, marks;
        for (const std::string& c : r.columns) {
            columns += (columns.empty() ? "" : ", ") + quoted(c);
            marks += marks.empty() ? "?" : ", ?";
        }
        return bound("INSERT INTO " + quoted(r.table) + " (" + columns + ") VALUES (" + marks + ")", r);
    }
    sqlite3_stmt* update(const RowImage& r)
    {
        std::string set;
        for (const std::string& c : r.columns)
            set += (set.empty() ? "" : ", ") + quoted(c) + " = ?";
        sqlite3_stmt* st = bound("UPDATE " + quoted(r.table) + " SET " + set + " WHERE rowid = ?", r);
        sqlite3_bind_int64(st, static_cast<int>(r.values.size()) + 1, r.rowid);
        return st;
    }
    sqlite3_stmt* remove(const std::string& table)
    {
        return prepared("DELETE FROM " + quoted(table) + " WHERE rowid = ?");
    }
    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3_stmt* prepared(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr);
        m_statements.push_back(st);
        return st;
    }
    sqlite3_stmt* bound(const std::string& sql, const RowImage& r)
    {
        sqlite3_stmt* st = prepared(sql);
        for (size_t i = 0; i < r.values.size(); ++i)
            sqlite3_bind_value(st, static_cast<int>(i) + 1, r.values[i]);
        return st;
    }

    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

bool run(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

// The save's rows written and taken out again by raw SQLite, each in one
// transaction of its own.
class Floor {
public:
    Floor(const QString& path, const SavedRows& rows, const char* layer) : m_raw(path, layer)
    {
        for (const RowImage& r : rows.inserted) {
            m_inserts.push_back(m_raw.insert(r));
            m_removes.push_back(m_raw.remove(r.table));
        }
        for (const RowImage& r : rows.changed)
            m_changes.push_back(m_raw.update(r));
        for (const RowImage& r : rows.changedBefore)
            m_restores.push_back(m_raw.update(r));
        m_made.resize(m_inserts.size());
    }
    bool write()
    {
        bool ok = m_raw.exec("BEGIN IMMEDIATE");
        for (size_t i = 0; i < m_inserts.size(); ++i) {
            ok = run(m_inserts[i]) && ok;
            m_made[i] = sqlite3_last_insert_rowid(m_raw.handle());
        }
        for (sqlite3_stmt* st : m_changes)
            ok = run(st) && ok;
        return m_raw.exec("COMMIT") && ok;
    }
    bool undo()
    {
        bool ok = m_raw.exec("BEGIN IMMEDIATE");
        for (size_t i = 0; i < m_removes.size(); ++i) {
            sqlite3_bind_int64(m_removes[i], 1, m_made[i]);
            ok = run(m_removes[i]) && ok;
        }
        for (sqlite3_stmt* st : m_restores)
            ok = run(st) && ok;
        return m_raw.exec("COMMIT") && ok;
    }
    // A few rounds untimed, as warmUp does for the save.
    void warmUp()
    {
        for (int i = 0; i < 3 && write(); ++i)
            undo();
    }
    const char* error() const { return sqlite3_errmsg(m_raw.handle()); }
    size_t rows() const { return m_inserts.size() + m_changes.size(); }

private:
    RawYear m_raw;
    std::vector<sqlite3_stmt*> m_inserts, m_removes, m_changes, m_restores;
    std::vector<sqlite3_int64> m_made;
};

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

void ItemDocSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const std::unique_ptr<SavedRows> rows = floorRows(state, y);
    if (!rows)
        return;
    Floor floor(y.year->path(), *rows, nullptr);
    floor.warmUp();
    for (auto _ : state) {
        if (!floor.write()) {
            state.SkipWithError(floor.error());
            break;
        }
        state.PauseTiming();
        floor.undo();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(floor.rows());
}
BENCHMARK(ItemDocSaveFloor)->Name("ItemDocSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The save, with its floor written in turn with it (each save followed by
// the floor's transaction), so both meet the same disk: a shared disk's
// syncs vary more from one second to the next than the two differ. Besides
// the save's own time: the median floor ("floor_ms") and the median save
// over the median floor ("vs_floor").
void ItemDocSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    const std::unique_ptr<SavedRows> rows = floorRows(state, y);
    if (!rows)
        return;
    Floor floor(y.year->path(), *rows, nullptr);
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = bill(y);
    const auto& profile = itemdocs::salesProfile(93);
    warmUp(w, d, profile);
    floor.warmUp();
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
        // The year stays as generated.
        w.remove(r.SPId, profile);
        const auto floorStart = Clock::now();
        if (!floor.write()) {
            state.SkipWithError(floor.error());
            break;
        }
        floors.push_back(millisSince(floorStart));
        floor.undo();
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["vs_floor"] = median(floors) > 0 ? median(saves) / median(floors) : 0;
}
BENCHMARK(ItemDocSave)->Name("ItemDocSave/20lines/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

// What keeps our file layer: the floor's transaction through it (the
// journal's small writes gathered) in turn with the same through SQLite's
// own layer, both with the working files' journal (PERSIST, FULL). Medians
// of each ("gathered_ms", "plain_ms") and their ratio ("vs_plain"); the
// layer stays only while the ratio is below 1.
void JournalGathering(benchmark::State& state)
{
    bench::StockYear& y = year();
    const std::unique_ptr<SavedRows> rows = floorRows(state, y);
    if (!rows)
        return;
    Floor plain(y.year->path(), *rows, nullptr), gathered(y.year->path(), *rows, vv::db::fileLayer());
    plain.warmUp();
    gathered.warmUp();
    std::vector<double> plainMs, gatheredMs;
    bool plainFirst = true;  // each goes first in every other round
    for (auto _ : state) {
        for (Floor* f : plainFirst ? std::array{&plain, &gathered} : std::array{&gathered, &plain}) {
            const auto start = Clock::now();
            if (!f->write()) {
                state.SkipWithError(f->error());
                return;
            }
            (f == &plain ? plainMs : gatheredMs).push_back(millisSince(start));
            f->undo();
        }
        plainFirst = !plainFirst;
    }
    state.counters["plain_ms"] = median(plainMs);
    state.counters["gathered_ms"] = median(gatheredMs);
    state.counters["vs_plain"] = median(plainMs) > 0 ? median(gatheredMs) / median(plainMs) : 0;
}
BENCHMARK(JournalGathering)->Name("JournalGathering/20lines/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300)->Repetitions(3);

void ItemDocShow(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const auto& profile = itemdocs::salesProfile(93);
    const itemdocs::SaveResult saved = w.save(bill(y), profile);
    if (!saved.ok()) {
        state.SkipWithError(saved.message.toStdString().c_str());
        return;
    }
    const services::batches::BatchScope scope{y.companyId, y.yearId, 1, 1, 0};
    for (auto _ : state) {
        const auto d = itemdocs::readDocument(*y.year, *y.masters, saved.SPId);
        double balances = 0;
        for (const itemdocs::ItemLine& l : d->lines)
            if (l.batchCtrl)
                balances += services::batches::batchBalance(*y.year, *y.masters, scope, long(l.PrdEntId),
                                                            services::PosKind::Closing, y.to)
                                .balance();
        benchmark::DoNotOptimize(balances);
    }
    w.remove(saved.SPId, profile);
}
BENCHMARK(ItemDocShow)->Name("ItemDocShow/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// A 20-line purchase from the supplier, every line a new batch with its
// retail code (scheme "4"): batches created, serials counted on.
itemdocs::ItemDoc purchase(bench::StockYear& y, int run)
{
    itemdocs::ItemDoc d;
    d.DocPref = "P";
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.DocId = 92;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = 10;
    d.CNTId = 10;
    d.DueDays = "30";
    d.BillNo = "SB-1";
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DispDocDate = d.DocDate;
    d.UserId = -1;
    d.netAmount = 2000;
    d.retail.scheme = "4";
    d.retail.yearDigit = 4;
    for (int i = 0; i < 20; ++i) {
        itemdocs::ItemLine l;
        l.SrNo = i + 1;
        l.PrdId = 101 + i;
        l.UnitId = i % 3 == 0 ? 2 : 1;
        l.Qty = 5;
        l.Qty4 = l.Rate = 10;
        l.MRPRate = 15;
        l.Disc2Rate = l.Rate1 = 11;
        l.Disc2Val = l.Rate2 = 12;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.batchCtrl = true;
        l.RgEntNo = QStringLiteral("NB%1-%2").arg(run).arg(i);
        l.RgPgNo = "2026-12-31";
        d.lines.push_back(l);
    }
    return d;
}

void PurchaseSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const auto& profile = itemdocs::purchaseProfile(92);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const itemdocs::ItemDoc d = purchase(y, ++run);
        state.ResumeTiming();
        const itemdocs::SaveResult r = w.save(d, profile);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        // The year stays as generated: the bill and its new batches go.
        state.PauseTiming();
        w.remove(r.SPId, profile);
        state.ResumeTiming();
    }
}
BENCHMARK(PurchaseSave)->Name("PurchaseSave/20newbatches/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- five workstations saving into one company

constexpr const char* kWriterArgument = "--save-bills";

// A workstation of the test (a process of its own): saves bills into the
// company in `folder` as fast as it can for `seconds`, as the program opens
// and writes a company's working files, and writes one line per save to
// `out` once the save has returned: "SPId DocNo took waited" (nanoseconds
// from the call to the return, and to the start of its transaction, after
// its turn came), or "failed" and the message.
int saveBills(const QString& folder, int seconds, const QString& out)
{
    const QDir dir(folder);
    db::Connection masters(dir.filePath("masters.db"));
    db::Connection year(dir.filePath("year.db"));
    masters.useAsWorkingFile();
    year.useAsWorkingFile();
    const bench::StockYear generated;  // the generator's company, year and period
    itemdocs::ItemDocWriter w(year, masters, {generated.from, generated.to});
    const auto& profile = itemdocs::salesProfile(93);
    const itemdocs::ItemDoc d = bill(year, generated.companyId, generated.yearId);
    Clock::time_point begun;
    sqlite3_trace_v2(
        year.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* at, void*, void* sql) {
            if (std::strncmp(static_cast<const char*>(sql), "BEGIN", 5) == 0)
                *static_cast<Clock::time_point*>(at) = Clock::now();
            return 0;
        },
        &begun);
    std::FILE* f = std::fopen(QFile::encodeName(out).constData(), "w");
    if (!f)
        return 1;
    auto nanos = [](Clock::duration t) {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t).count());
    };
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        const auto start = Clock::now();
        const itemdocs::SaveResult r = w.save(d, profile);
        const auto took = Clock::now() - start;
        if (r.ok())
            std::fprintf(f, "%lld %lld %lld %lld\n", static_cast<long long>(r.SPId), static_cast<long long>(r.DocNo),
                         nanos(took), nanos(begun - start));
        else
            std::fprintf(f, "failed %s\n", r.message.simplified().toUtf8().constData());
        std::fflush(f);
    }
    std::fclose(f);
    return 0;
}

struct Saves {
    std::vector<double> took, waited;     // milliseconds, every save
    std::vector<double> perWorkstation;   // saves of each
    std::vector<std::pair<qint64, qint64>> bills;  // SPId, DocNo
    int failed = 0;
    bool finished = true;
};

// Starts `writers` workstations at once on the company and gathers their saves.
Saves runWorkstations(const QString& folder, int writers, int seconds)
{
    Saves saves;
    QTemporaryDir outs;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < writers; ++i) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(),
                     {kWriterArgument, folder, QString::number(seconds), outs.filePath(QString::number(i))});
        children.push_back(std::move(child));
    }
    for (int i = 0; i < writers; ++i) {
        QProcess& child = *children[static_cast<size_t>(i)];
        saves.finished = child.waitForFinished((seconds + 120) * 1000) && child.exitStatus() == QProcess::NormalExit
                         && child.exitCode() == 0 && saves.finished;
        QFile f(outs.filePath(QString::number(i)));
        if (!f.open(QIODevice::ReadOnly)) {
            saves.finished = false;
            continue;
        }
        int count = 0;
        while (!f.atEnd()) {
            const QList<QByteArray> parts = f.readLine().trimmed().split(' ');
            if (parts.size() != 4 || parts[0] == "failed") {
                ++saves.failed;
                continue;
            }
            ++count;
            saves.bills.emplace_back(parts[0].toLongLong(), parts[1].toLongLong());
            saves.took.push_back(parts[2].toLongLong() / 1e6);
            saves.waited.push_back(parts[3].toLongLong() / 1e6);
        }
        saves.perWorkstation.push_back(count);
    }
    return saves;
}

double percentile(std::vector<double> v, int p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(p) / 100)];
}

double mean(const std::vector<double>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Five workstations save 20-line bills into one company for a minute, after
// one saving alone for ten seconds on the same year. Against the mean save
// alone ("alone_ms"): how long the five's saves waited for their turn (from
// the call to the start of the save's transaction, so with the save's own
// reads before it), at the 99th percentile and at the longest, and, for the
// disk's part, the same of the whole save and the longest save alone. Then
// the slowest workstation's saves against the mean workstation's, saves that
// failed, acknowledged bills not there in full (header, 20 lines, 20 stock
// lines), numbers given twice, and the year's integrity check (1 for "ok").
void ItemDocSaveFiveWriters(benchmark::State& state)
{
    bench::StockYear& y = year();
    // A copy of the company, so the bills saved here stay out of the other benchmarks' year.
    QTemporaryDir copy;
    for (const char* name : {"masters.db", "year.db", "definitions.db"}) {
        if (!QFile::copy(QDir(y.folder).filePath(name), copy.filePath(name))) {
            state.SkipWithError("the year could not be copied");
            return;
        }
        bench::syncToDisk(copy.filePath(name));
    }
    Saves alone, five;
    for (auto _ : state) {
        alone = runWorkstations(copy.path(), 1, 10);
        five = runWorkstations(copy.path(), 5, 60);
    }
    if (!alone.finished || !five.finished || alone.took.empty() || five.took.empty()) {
        state.SkipWithError("a workstation did not finish");
        return;
    }
    const double aloneMean = mean(alone.took);

    db::Connection check(copy.filePath("year.db"));
    check.executeScript("CREATE TEMP TABLE Acked (SPId INTEGER, DocNo INTEGER)");
    {
        db::Transaction tx(check);
        for (const auto* s : {&alone, &five})
            for (const auto& [spId, docNo] : s->bills)
                check.execute("INSERT INTO temp.Acked VALUES (?, ?)", {spId, docNo});
        tx.commit();
    }
    const int missing = static_cast<int>(check.query(
        "SELECT count(*) FROM temp.Acked a WHERE NOT EXISTS (SELECT 1 FROM SP WHERE SPId = a.SPId AND DocNo = a.DocNo) "
        "OR (SELECT count(*) FROM SPDet WHERE SpId = a.SPId) <> 20 "
        "OR (SELECT count(*) FROM SF2 WHERE SF1Id IN (SELECT EngnFrTrnId FROM MdlsDefM WHERE MdlId = ? "
        "AND MdlFrTrnId = a.SPId AND EngnId = 2)) <> 20",
        {itemdocs::salesProfile(93).MdlId}).field(0, 0).toInt());
    const int twice = static_cast<int>(check.query(
        "SELECT count(*) FROM (SELECT 1 FROM SP WHERE NewId = 1 AND OldId = 1 AND DocId = 93 "
        "GROUP BY upper(trim(DocPref)), DocNo HAVING count(*) > 1)").field(0, 0).toInt());
    const bool sound = check.query("PRAGMA integrity_check").field(0, 0).toString() == "ok";

    state.counters["alone_ms"] = aloneMean;
    state.counters["saves"] = static_cast<double>(five.took.size());
    state.counters["failed"] = alone.failed + five.failed;
    state.counters["wait_p99_x"] = percentile(five.waited, 99) / aloneMean;
    state.counters["wait_max_x"] = percentile(five.waited, 100) / aloneMean;
    state.counters["save_p99_x"] = percentile(five.took, 99) / aloneMean;
    state.counters["save_max_x"] = percentile(five.took, 100) / aloneMean;
    state.counters["alone_max_x"] = percentile(alone.took, 100) / aloneMean;
    state.counters["slowest_share"] =
        *std::min_element(five.perWorkstation.begin(), five.perWorkstation.end()) / mean(five.perWorkstation);
    state.counters["missing"] = missing;
    state.counters["duplicates"] = twice;
    state.counters["integrity_ok"] = sound ? 1 : 0;
}
BENCHMARK(ItemDocSaveFiveWriters)->Name("ItemDocSaveFiveWriters/20lines/60s")->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::string(argv[1]) == kWriterArgument)
        return saveBills(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
