#pragma once
// One connection per database file, opened by path. Every outside value reaches
// SQL as a bound parameter; statements are prepared once and kept in a cache.

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vv::db {

using Params = std::vector<Value>;

class WriteQueue;

class Connection {
public:
    // Statements that write are kept prepared for their next use when their
    // text is shorter than this; read-only statements always are.
    static constexpr int kKeptWriteLength = 2000;

    // Opens an existing file; a missing file is an error (files are created
    // only by the provisioning code, through create()). While another
    // workstation holds the file, the open waits at most `busyTimeoutMs` in
    // all, then throws a locked error naming the file.
    explicit Connection(const QString& path, int busyTimeoutMs = 5000);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file for reading only (SQLITE_OPEN_READONLY): nothing
    // can be written through it, and it takes no write lock.
    static std::unique_ptr<Connection> openReadOnly(const QString& path, int busyTimeoutMs = 5000);

    // Creates a new, empty database file (it must not exist yet).
    static std::unique_ptr<Connection> create(const QString& path, int busyTimeoutMs = 5000);

    const QString& path() const { return m_path; }

    // Runs one statement; returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs a script of several statements without parameters (table layouts).
    void executeScript(const QString& script);
    // Runs a query and reads all its rows.
    Recordset query(const QString& sql, const Params& params = {});
    // Runs a query and hands each row to the callback without keeping them;
    // the callback returns false to stop early.
    void forEach(const QString& sql, const Params& params,
                 const std::function<bool(const Recordset::Row&, const std::vector<QString>&)>& fn);

    // A row read in place, column by column, for long reads that need no
    // values kept: numbers and texts straight from the statement, valid only
    // inside the callback.
    class RowView {
    public:
        explicit RowView(sqlite3_stmt* stmt) : m_stmt(stmt) {}
        bool isNull(int column) const;
        bool isText(int column) const;     // stored as text (ask before reading the column another way)
        bool isInteger(int column) const;  // stored as a whole number
        qint64 integer(int column) const;  // Null → 0; text by SQLite's own rule
        double real(int column) const;     // Null → 0; text by SQLite's own rule
        QString text(int column) const;    // Null → ""
        QByteArrayView utf8(int column) const;  // the text's bytes, as stored
        Value value(int column) const;          // the column as forEach reads it
        // The same read as value(column).toString(), into `out`: plain ASCII
        // text reuses the string's buffer, so a long read makes no string
        // per row.
        void textInto(int column, QString& out) const;
        // The same read as value(column), into `into`: plain ASCII text
        // reuses the buffer of the text it holds when nothing shares it.
        void valueInto(int column, Value& into) const;
        // The same reads as value(column).toDate(), toDouble() and toInt(),
        // without a Value.
        QDate date(int column) const;
        double number(int column) const;
        qint64 whole(int column) const;
        // One read of the column for long reads: its bytes when stored as
        // text (true), or its number when stored as a whole number (true).
        bool storedText(int column, QByteArrayView& utf8) const;
        bool storedWhole(int column, qint64& number) const;
    private:
        sqlite3_stmt* m_stmt;
    };
    // Runs a query and hands each row in place to the callback; it returns
    // false to stop early.
    void scan(const QString& sql, const Params& params, const std::function<bool(const RowView&)>& fn);

    // How SQLite reads a statement text, found by preparing it without running it.
    struct StatementShape {
        bool single = false;    // one statement, with only blanks and comments after it
        bool readOnly = false;  // the (first) statement changes no file
    };
    StatementShape inspect(const QString& sql);

    // Attaches another file under an alias so one query can join both; a
    // read-only attachment refuses every write to that file.
    void attach(const QString& path, const QString& alias, bool readOnly = false);
    void detach(const QString& alias);

    bool inTransaction() const;
    // For a company's working files, which every save writes: the journal is
    // kept between transactions, its header zeroed and synced at each commit
    // (journal_mode=PERSIST, synchronous=FULL), and cut back to 4 MiB after a
    // larger transaction. Creating, growing and deleting a journal on every
    // save would cost more than the save. Transactions also queue for their
    // turn with the other writers of the file (see WriteQueue).
    void useAsWorkingFile();
    // Opens the report work file, whose rows every run rebuilds: a
    // transaction begun for a run's rows (Transaction::Commit::RunRows)
    // commits without waiting for the disk (synchronous=OFF for that
    // transaction only); every other write of the file stays synced
    // (synchronous=FULL). The rollback journal stays, so a run killed part
    // way still rolls back; it is kept between transactions as a working
    // file's is (journal_mode=PERSIST, cut back to 4 MiB). Its files go
    // through the system's own layer, each journal write straight to the
    // file: our layer gathers journal writes until the journal's sync, and
    // an unsynced commit has none.
    static std::unique_ptr<Connection> openForReportRuns(const QString& path, int busyTimeoutMs = 5000);
    bool reportRunsUnsynced() const { return m_unsyncedRuns; }
    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);

    sqlite3* handle() const { return m_db; }

private:
    friend class Transaction;

    Connection();
    Connection(const QString& path, int busyTimeoutMs, const char* layer);
    void configure(int busyTimeoutMs);
    // journal_mode=PERSIST with the journal cut back after a larger transaction.
    void persistJournal();
    // BEGIN IMMEDIATE once it is this writer's turn; endWrite, after COMMIT or
    // ROLLBACK, lets the next writer in.
    void beginWrite();
    void endWrite();
    sqlite3_stmt* prepare(const QString& sql, bool& fromCache);
    void release(const QString& sql, sqlite3_stmt* stmt, bool fromCache);
    // Text values are written as UTF-8 into `text`, which must outlive the
    // statement's use (until it is reset); they are bound without a copy.
    using TextBuffer = QVarLengthArray<char, 4096>;
    void bind(sqlite3_stmt* stmt, const Params& params, const QString& sql, TextBuffer& text);
    [[noreturn]] void fail(int rc, const QString& sql) const;
    // The error of a failed call; a locked error names the file that was busy.
    Error error(int rc, const QString& message, const QString& sql) const;
    QString busyFile() const;

    struct CachedStatement {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    // What the busy handler needs: the longest wait, and when the present
    // one began (a write that queued counts its time in the queue).
    struct BusyWait {
        std::chrono::milliseconds timeout{0};
        std::chrono::steady_clock::time_point since;
        std::optional<std::chrono::steady_clock::time_point> queuedSince;
    };
    static int busyWait(void* wait, int count);

    QString m_path;
    sqlite3* m_db = nullptr;
    std::vector<CachedStatement> m_cache;  // most recently used last
    BusyWait m_busy;
    std::unique_ptr<WriteQueue> m_queue;  // working files only
    bool m_unsyncedRuns = false;
};

// Classifies an SQLite result code and message into one of our error kinds; a
// locked error names the file when `path` is given.
Error makeError(int rc, int extended, const QString& message, const QString& sql, const QString& path = {});

// Another file attached to a connection for the length of one read, so one
// query can join both; detached again when it goes.
class Attachment {
public:
    Attachment(Connection& cn, const QString& path, const QString& alias, bool readOnly = false)
        : m_cn(cn), m_alias(alias)
    {
        m_cn.attach(path, alias, readOnly);
    }
    ~Attachment()
    {
        try {
            m_cn.detach(m_alias);
        } catch (...) {
        }
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

private:
    Connection& m_cn;
    QString m_alias;
};

} // namespace vv::db
