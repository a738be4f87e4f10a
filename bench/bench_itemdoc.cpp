// The item-document writer and reader on a year of 1,000,000 lines: a new
// 20-line sales bill (half of its lines batch lines) saved, beside its floor
// (raw SQLite writing the same rows in one transaction with the same
// durability, through the same file layer and page cache), and a stored one shown (read with the balances of its
// batches); a 20-line purchase of new batches saved. Five workstations
// saving into one company: bench_fivewriters.

#include "gen/salesyear.h"
#include "platform/db/filelayer.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <sqlite3.h>

using namespace vv;

namespace {

bench::StockYear& year() { return bench::salesYear(); }

itemdocs::ItemDoc bill(bench::StockYear& y) { return bench::salesBill(y); }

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

// The tables the file's triggers write (the day totals): the floor's own
// rows fire the same triggers, so it writes none of their rows itself.
std::vector<std::string> triggerTables(sqlite3* db)
{
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT t.name FROM sqlite_schema t WHERE t.type = 'table' AND EXISTS (SELECT 1 FROM "
                       "sqlite_schema g WHERE g.type = 'trigger' AND (instr(upper(g.sql), 'INSERT INTO ' || "
                       "upper(t.name) || ' ') OR instr(upper(g.sql), 'UPDATE ' || upper(t.name) || ' ')))",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return tables;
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
    const std::vector<std::string> byTriggers = triggerTables(y.year->handle());
    const auto own = [&](const std::pair<std::string, sqlite3_int64>& row) {
        return std::find(byTriggers.begin(), byTriggers.end(), row.first) == byTriggers.end();
    };
    std::erase_if(year.inserted, std::not_fn(own));
    std::erase_if(year.changed, std::not_fn(own));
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

// The first failure of a floor's statements, in SQLite's words as it stepped.
std::string& floorFailure()
{
    static std::string failure;
    return failure;
}

bool run(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && floorFailure().empty())
        floorFailure() = std::string(sqlite3_errmsg(sqlite3_db_handle(st))) + " (" + sqlite3_sql(st) + ")";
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
    const char* error() const
    {
        return floorFailure().empty() ? sqlite3_errmsg(m_raw.handle()) : floorFailure().c_str();
    }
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
    Floor floor(y.year->path(), *rows, vv::db::fileLayer());  // the layer the save writes through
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
    Floor floor(y.year->path(), *rows, vv::db::fileLayer());  // the layer the save writes through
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
