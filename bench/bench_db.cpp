// The database layer against raw SQLite on the same file settings (rollback
// journal, full sync): inserting rows in one transaction, and looking rows up
// one by one by key. Argument: the number of rows.

#include "gen/benchmain.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// An INTEGER PRIMARY KEY is SQLite's own row id, so a lookup by Id walks the table's tree directly
// and needs no second index.
const char* const kLayout = "CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT, Qty REAL)";

QString rowName(int i) { return QStringLiteral("Product name %1").arg(i); }

// The folder is declared before the connection, so the connection closes first and the folder can
// then be deleted.
struct LayerFile {
    QTemporaryDir dir;
    std::unique_ptr<vv::db::Connection> cn;
    LayerFile()
    {
        cn = vv::db::Connection::create(QDir(dir.path()).filePath(QStringLiteral("layer.sdb")));
        cn->executeScript(QString::fromLatin1(kLayout));
    }
    // Ids always start at 1, so the table must be empty beforehand or the primary key rejects the
    // rows.
    void fill(int rows)
    {
        vv::db::Transaction tx(*cn);
        for (int i = 1; i <= rows; ++i)
            cn->execute(QStringLiteral("INSERT INTO T (Id, Name, Qty) VALUES (?, ?, ?)"), {i, rowName(i), i * 0.5});
        tx.commit();
    }
};

struct RawFile {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    RawFile()
    {
        const QByteArray path = QDir(dir.path()).filePath(QStringLiteral("raw.sdb")).toUtf8();
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, kLayout, nullptr, nullptr, nullptr);
        // Preparing needs the table to exist, so it comes after the layout. The statement is then
        // reused for every row.
        sqlite3_prepare_v2(db, "INSERT INTO T (Id, Name, Qty) VALUES (?, ?, ?)", -1, &insert, nullptr);
    }
    ~RawFile()
    {
        // sqlite3_close refuses while a statement is still open, so the statement goes first. The
        // folder, a member, is removed only after this body has run.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    void fill(int rows)
    {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 1; i <= rows; ++i) {
            const QByteArray name = rowName(i).toUtf8();
            sqlite3_bind_int64(insert, 1, i);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, as the name is gone at
            // the end of each pass.
            sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, i * 0.5);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

void DbInsertLayer(benchmark::State& state)
{
    LayerFile f;
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the table is kept out of the time, and it frees ids 1 to rows for the next
        // fill.
        f.cn->execute(QStringLiteral("DELETE FROM T"));
        state.ResumeTiming();
        f.fill(rows);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
// Wall time counts the waits for the disk, which processor time would miss.
BENCHMARK(DbInsertLayer)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void DbInsertRaw(benchmark::State& state)
{
    RawFile f;
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(f.db, "DELETE FROM T", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        f.fill(rows);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(DbInsertRaw)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keys visited in a scattered but fixed order.
int key(int i, int rows) { return static_cast<int>((static_cast<long long>(i) * 7919) % rows) + 1; }

void DbLookupLayer(benchmark::State& state)
{
    LayerFile f;
    const int rows = static_cast<int>(state.range(0));
    f.fill(rows);
    double sum = 0;
    for (auto _ : state) {
        // With 10000 rows key() visits each id once, as 7919 shares no factor with 10000: the
        // first keys are 1, 7920 and 5839. Its product is taken in 64 bits because an int would
        // overflow above i = 271181.
        for (int i = 0; i < rows; ++i) {
            const vv::db::Recordset rs =
                f.cn->query(QStringLiteral("SELECT Name, Qty FROM T WHERE Id = ?"), {key(i, rows)});
            sum += rs[1].toDouble() + rs[0].toString().size();
        }
    }
    // Using the sum keeps the compiler from dropping the reads as unused work.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(DbLookupLayer)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void DbLookupRaw(benchmark::State& state)
{
    RawFile f;
    const int rows = static_cast<int>(state.range(0));
    f.fill(rows);
    sqlite3_stmt* stmt = nullptr;
    // Prepared once outside the loop, so the timed part is only bind, step, read and reset.
    sqlite3_prepare_v2(f.db, "SELECT Name, Qty FROM T WHERE Id = ?", -1, &stmt, nullptr);
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) {
            sqlite3_bind_int64(stmt, 1, key(i, rows));
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                // The text is turned into a QString here too, so both sides pay for the
                // conversion.
                const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                                       sqlite3_column_bytes(stmt, 0));
                sum += sqlite3_column_double(stmt, 1) + name.size();
            }
            sqlite3_reset(stmt);
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(DbLookupRaw)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
