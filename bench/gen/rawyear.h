#pragma once
// A floor's year file: SQLite itself through the program's file layer, its
// journal kept as the program keeps a working file's, with the program's sync level
// and page cache, writing rows by prepared statements; and openAsProgram for
// any floor that reads or writes a file of the program raw.

#include "platform/db/connection.h"
#include "platform/db/filelayer.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace vv::bench {

// SQLite itself on the file of one of the program's connections, opened as
// that connection has it: through the same file layer, with the same page
// cache, journal and sync level (a report work file's runs commit unsynced,
// as the program's do), so a floor meets the file on the program's terms.
// Throws std::runtime_error when the file cannot be opened.
inline sqlite3* openAsProgram(db::Connection& programs, bool readOnly = false)
{
    sqlite3_vfs* vfs = nullptr;
    sqlite3_file_control(programs.handle(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs);
    const QByteArray path = QFile::encodeName(programs.path());
    sqlite3* db = nullptr;
    // One thread uses it, as the program's connections, which SQLite does not lock on every call.
    if (sqlite3_open_v2(path.constData(), &db,
                        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX,
                        vfs ? vfs->zName : nullptr)
        != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw std::runtime_error("the floor could not open " + path.toStdString());
    }
    const QString sync = programs.reportRunsUnsynced() ? QStringLiteral("OFF")
                                                       : programs.query("PRAGMA synchronous")[0].toString();
    QStringList pragmas{"cache_size=" + programs.query("PRAGMA cache_size")[0].toString()};
    if (!readOnly)
        pragmas << "journal_mode=" + programs.query("PRAGMA journal_mode")[0].toString()
                << "journal_size_limit=" + programs.query("PRAGMA journal_size_limit")[0].toString()
                << "synchronous=" + sync;
    for (const QString& pragma : pragmas)
        if (sqlite3_exec(db, ("PRAGMA " + pragma).toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string error = sqlite3_errmsg(db);
            sqlite3_close_v2(db);
            throw std::runtime_error(error);
        }
    return db;
}

class RawYear {
public:
    // `busyTimeoutMs` 0: a locked file fails at once.
    explicit RawYear(db::Connection& programs, int busyTimeoutMs = 0) : m_db(openAsProgram(programs))
    {
        if (busyTimeoutMs > 0)
            sqlite3_busy_timeout(m_db, busyTimeoutMs);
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
    // Binds the values in order and runs the statement; the first column of its row, if any.
    qint64 run(sqlite3_stmt* s, const db::Params& values)
    {
        bind(s, values);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const qint64 first = rc == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        // Reset at once: a statement left on its row would keep this
        // connection reading after COMMIT and block another's commit.
        sqlite3_reset(s);
        return first;
    }
    // Binds the values in order and steps through the statement's rows,
    // taking every value of each as a reader takes them (counted in
    // taken()); the first column of its first row, if any.
    qint64 runAll(sqlite3_stmt* s, const db::Params& values)
    {
        bind(s, values);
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
            for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
                m_taken += sqlite3_column_type(s, c) == SQLITE_TEXT ? sqlite3_column_bytes(s, c)
                                                                    : int(sqlite3_column_int64(s, c) != 0);
        }
        return first;
    }
    long long taken() const { return m_taken; }

private:
    void bind(sqlite3_stmt* s, const db::Params& values)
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
    }
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    long long m_taken = 0;
};

} // namespace vv::bench
