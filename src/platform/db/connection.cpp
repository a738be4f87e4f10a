/*
 * Wraps one SQLite handle: opens and configures the file, turns result codes into Error, and runs
 * statements whose rows come back as a copied set, one by one, or as a view on the live statement.
 * Each run goes through prepare, bind, step and release, and the statement is handed back even
 * when a step throws. Writes that belong together run in a Transaction, which waits for its turn
 * in the file's queue if there is one, takes SQLite's write lock and gives the turn back at the
 * end. Both waits share one busy timeout.
 */
#include "platform/db/connection.h"

#include "platform/db/aggregates.h"
#include "platform/db/filelayer.h"
#include "platform/db/jetfunctions.h"
#include "platform/db/transaction.h"
#include "platform/db/writequeue.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QStringEncoder>
#include <random>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace vv::db {

namespace {
constexpr size_t kCacheSize = 64;

// A working file's journal, kept between transactions, is cut back to this
// after a larger one: an ordinary save journals far less.
constexpr const char* kJournalLimit = "4194304";

// SQLite keeps just the latest message of a handle, so this has to be read before the next call on
// it.
QString sqliteMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }
} // namespace

Error::Error(Kind kind, int number, const QString& description, const QString& sql, const QString& file)
    : std::runtime_error(description.toStdString()), m_kind(kind), m_number(number),
      m_description(description), m_sql(sql), m_file(file)
{
}

// Turns a result code into an Error of a kind callers can act on. The order of the tests matters,
// since several codes share a primary code and the more exact case has to come first. An empty
// path gives the wording "The file" and rules out the search for a cause on disk.
Error makeError(int rc, int extended, const QString& message, const QString& sql, const QString& path)
{
    // The low byte is the primary code and the bits above it the detail: 1034 is 4 * 256 + 10, so
    // its primary code is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    if (extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE
        || extended == SQLITE_CONSTRAINT_ROWID) {
        // The saves recognise a clash by this text in the description.
        return Error(Error::Kind::KeyClash, extended,
                     QStringLiteral("Primary key constraint violated: ") + message, sql);
    }
    // A fault of the file as a whole is said in words: which file, and what
    // the clerk can do about it.
    const QString file = path.isEmpty() ? QStringLiteral("The file") : QStringLiteral("The file '%1'").arg(path);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return Error(Error::Kind::Locked, extended,
                     file + QStringLiteral(" is locked by another workstation. Try again when it has finished."), sql,
                     path);
    if (Error::isDamageNumber(extended) || Error::isDamageNumber(rc))
        return Error(Error::Kind::Other, extended,
                     file + QStringLiteral(" is damaged (") + message + QStringLiteral("). Restore it from a backup."),
                     sql, path);
    // Its primary code is SQLITE_READONLY, so further down it would be told as a read-only file.
    if (extended == SQLITE_READONLY_DBMOVED)
        return Error(Error::Kind::Other, extended,
                     file + QStringLiteral(" was replaced while the program had it open. Close the company and open "
                                           "it again."),
                     sql, path);
    // A file that cannot be written is told by what keeps it from it: the
    // file, its folder or its journal read-only, the disk full; a failing
    // disk only where none of those holds.
    const bool unwritable = primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR
                            || (primary == SQLITE_CANTOPEN && !path.isEmpty());
    // SQLITE_CANTOPEN counts as unwritable only with a path to look at. If no cause is found for
    // it, it falls through to SQLite's own message at the end.
    const QString cause = unwritable && !path.isEmpty() ? unwritableCause(path) : QString();
    // What is found on the disk outranks the code: SQLITE_FULL is told as a full disk unless the
    // file, folder or journal turns out to be read-only.
    if (cause == kDiskFull || (primary == SQLITE_FULL && cause.isEmpty()))
        return Error(Error::Kind::Other, extended,
                     file + QStringLiteral(" cannot be written: the disk is full. Make room on it, then try again."),
                     sql, path);
    if (!cause.isEmpty())
        return Error(Error::Kind::Other, extended,
                     file + QStringLiteral(" cannot be written: ") + cause
                         + QStringLiteral(". Let the program write it, then try again."),
                     sql, path);
    if (primary == SQLITE_READONLY)
        return Error(Error::Kind::Other, extended,
                     file + QStringLiteral(" cannot be written: it, or its folder, is read-only. Let the program "
                                           "write it, then try again."),
                     sql, path);
    if (primary == SQLITE_IOERR)
        return Error(Error::Kind::Other, extended,
                     file + QStringLiteral(" could not be read or written (") + message
                         + QStringLiteral("): the disk may be failing. Check it, then try again."),
                     sql, path);
    // SQLite gives a missing table no code of its own, so the message text has to tell it. Callers
    // that take such a table as empty depend on this kind.
    if (message.startsWith(QLatin1String("no such table"))) {
        return Error(Error::Kind::MissingTable, extended, message, sql);
    }
    return Error(Error::Kind::Other, extended, message, sql);
}

// Looks at the file, its folder, its journal and the free space in that order, and returns the
// first obstacle, or an empty text when it finds none. The folder counts because SQLite makes the
// journal beside the file.
QString unwritableCause(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const QByteArray journal = file + "-journal";
    // Existence is tested first, since access also fails for a file that is not there.
    if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), W_OK) != 0)
        return QStringLiteral("the file is read-only");
    if (::access(folder.constData(), W_OK) != 0)
        return QStringLiteral("its folder is read-only");
    if (::access(journal.constData(), F_OK) == 0 && ::access(journal.constData(), W_OK) != 0)
        return QStringLiteral("its journal %1 is read-only").arg(QFileInfo(path).fileName() + QStringLiteral("-journal"));
    // f_bavail counts the blocks open to ordinary users, so a disk with nothing but reserved
    // blocks left is full here. If statvfs itself fails, the disk is not blamed.
    struct statvfs disk {};
    if (::statvfs(folder.constData(), &disk) == 0 && disk.f_bavail == 0)
        return kDiskFull;
    return {};
}

// Takes primary and extended numbers alike: 267 is 256 + 11, and its low byte 11 is
// SQLITE_CORRUPT.
bool Error::isDamageNumber(int number)
{
    const int primary = number & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Unlike makeError, this leaves out SQLITE_CANTOPEN, which a number alone cannot tell from a file
// that is not there.
bool Error::isUnwritableNumber(int number)
{
    const int primary = number & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

Connection::Connection() = default;

Connection::Connection(const QString& path, int busyTimeoutMs) : Connection(path, busyTimeoutMs, fileLayer()) {}

std::unique_ptr<Connection> Connection::openForReportRuns(const QString& path, int busyTimeoutMs)
{
    // A null layer makes SQLite use its default file layer instead of fileLayer().
    std::unique_ptr<Connection> cn(new Connection(path, busyTimeoutMs, nullptr));
    cn->m_unsyncedRuns = true;
    // Every run is a transaction: its journal is kept rather than made and
    // deleted for each.
    cn->persistJournal();
    return cn;
}

Connection::Connection(const QString& path, int busyTimeoutMs, const char* layer) : m_path(path)
{
    // Tested first for a plain message; the open flags below do not create a file either.
    if (!QFile::exists(path))
        throw Error(Error::Kind::Other, SQLITE_CANTOPEN,
                    QStringLiteral("Could not find file '%1'.").arg(path));
    const QByteArray p = path.toUtf8();
    // A connection serves one thread at a time, so SQLite need not lock it on
    // every call (each column read of a long list would).
    const int rc = sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, layer);
    // SQLite mostly returns a handle even when the open fails. It carries the message, so it is
    // read first and closed afterwards.
    if (rc != SQLITE_OK) {
        const QString msg = m_db ? sqliteMessage(m_db) : QStringLiteral("cannot open");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(Error::Kind::Other, rc, QStringLiteral("Could not open file '%1': %2").arg(path, msg));
    }
    // The destructor does not run for an object whose constructor throws, so the handle has to be
    // closed here.
    try {
        configure(busyTimeoutMs);
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

std::unique_ptr<Connection> Connection::openReadOnly(const QString& path, int busyTimeoutMs)
{
    if (!QFile::exists(path))
        throw Error(Error::Kind::Other, SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
    // The object is complete before the file is opened, so on any throw below its destructor
    // closes the handle; no cleanup is written out as in the constructor.
    std::unique_ptr<Connection> cn(new Connection());
    cn->m_path = path;
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &cn->m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, fileLayer());
    if (rc != SQLITE_OK) {
        const QString msg = cn->m_db ? sqliteMessage(cn->m_db) : QStringLiteral("cannot open");
        throw Error(Error::Kind::Other, rc, QStringLiteral("Could not open file '%1': %2").arg(path, msg));
    }
    cn->configure(busyTimeoutMs);
    return cn;
}

std::unique_ptr<Connection> Connection::create(const QString& path, int busyTimeoutMs)
{
    // Refuses a file that exists, because the open flags below would simply open it and a caller
    // would take old contents for a new file.
    if (QFile::exists(path))
        throw Error(Error::Kind::Other, SQLITE_CANTOPEN, QStringLiteral("File '%1' already exists.").arg(path));
    std::unique_ptr<Connection> cn(new Connection());
    cn->m_path = path;
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &cn->m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, fileLayer());
    if (rc != SQLITE_OK) {
        const QString msg = cn->m_db ? sqliteMessage(cn->m_db) : QStringLiteral("cannot create");
        throw Error(Error::Kind::Other, rc, QStringLiteral("Could not create file '%1': %2").arg(path, msg));
    }
    cn->configure(busyTimeoutMs);
    return cn;
}

void Connection::configure(int busyTimeoutMs)
{
    // Without extended codes, makeError could not tell a key clash from other broken constraints,
    // nor a replaced file from a read-only one.
    sqlite3_extended_result_codes(m_db, 1);
    // Each setting reads the file under a shared lock. While another
    // workstation holds the file, the settings share one busy timeout: the
    // open waits once, then fails at once with the locked error.
    QElapsedTimer clock;
    clock.start();
    auto setting = [&](const char* sql) {
        // With a timeout of 5000 ms and 4200 spent on the first setting, the second may wait 800.
        // At 0 SQLite does not wait at all.
        const qint64 left = busyTimeoutMs - clock.elapsed();
        sqlite3_busy_timeout(m_db, left > 0 ? static_cast<int>(left) : 0);
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            throw error(rc, sqliteMessage(m_db), QString::fromUtf8(sql));
    };
    // Rollback journal, not WAL: the files may lie on a shared folder.
    setting("PRAGMA journal_mode=DELETE");
    setting("PRAGMA synchronous=FULL");
    m_busy.timeout = std::chrono::milliseconds(busyTimeoutMs);
    // Has to come after the settings, since each sqlite3_busy_timeout call puts SQLite's own
    // handler in place of this one. SQLite keeps the address of m_busy, so the connection must not
    // move while the handle is open.
    sqlite3_busy_handler(m_db, &Connection::busyWait, &m_busy);
    // A distributor's year is some hundred megabytes: a page cache of 32 MiB
    // (filled only as pages are read) keeps the lines and headers that a bill
    // or a report looks up again in memory.
    sqlite3_exec(m_db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    // Functions belong to the handle, so each connection registers them anew before it prepares a
    // statement that uses them.
    registerJetFunctions(m_db);
    registerAggregates(m_db);
}

// Waits while another connection holds the file, in short sleeps that grow
// from a tenth of a millisecond to two, each drawn at random about its
// length, so that waiting writers do not retry in step and a commit waiting
// for readers to finish is not kept long. Gives up after the busy timeout.
int Connection::busyWait(void* wait, int count)
{
    using namespace std::chrono;
    auto& w = *static_cast<BusyWait*>(wait);
    const auto now = steady_clock::now();
    // Count is 0 on the first call of each wait. Time already spent in the write queue is
    // included: of 5000 ms with 3000 spent queueing, 2000 are left.
    if (count == 0)
        w.since = w.queuedSince.value_or(now);
    const auto left = w.timeout - (now - w.since);
    // Returning 0 makes SQLite give up, and the statement ends with SQLITE_BUSY.
    if (left <= steady_clock::duration::zero())
        return 0;
    thread_local std::minstd_rand random(std::random_device{}());
    const int step = 100 << (count < 4 ? count : 4);  // µs: 100, 200, 400, 800, 1600
    // Half the step plus a random part below a full step: at count 2 the step is 400, so the sleep
    // lies between 200 and 599 µs.
    const auto sleep = microseconds(step / 2 + static_cast<int>(random() % static_cast<unsigned>(step)));
    // The last sleep is cut to the time left, so the wait does not run past the timeout.
    std::this_thread::sleep_for(sleep < left ? steady_clock::duration(sleep) : left);
    return 1;
}

// The queue is made from the file name SQLite itself reports for the main file. Calling this again
// keeps the queue already there.
void Connection::useAsWorkingFile()
{
    persistJournal();
    if (!m_queue)
        m_queue = std::make_unique<WriteQueue>(sqlite3_db_filename(m_db, "main"));
}

void Connection::persistJournal()
{
    auto set = [&](const QString& sql, const QString& wanted) {
        const Recordset rs = query(sql);
        const QString got = rs.empty() ? QString() : rs.field(0, 0).toString();
        if (got.compare(wanted, Qt::CaseInsensitive) != 0)
            throw Error(Error::Kind::Other, SQLITE_ERROR,
                        QStringLiteral("The file '%1' could not be set up for saving (%2 gave \"%3\").")
                            .arg(m_path, sql, got),
                        sql);
    };
    set(QStringLiteral("PRAGMA journal_mode=PERSIST"), QStringLiteral("persist"));
    set(QStringLiteral("PRAGMA journal_size_limit=") + QLatin1String(kJournalLimit), QLatin1String(kJournalLimit));
}

// Starts a write transaction in two waits, first for a turn in the queue, then for SQLite's lock.
// When it returns, the caller owns both and has to end the transaction and then call endWrite;
// when it throws, it holds neither.
void Connection::beginWrite()
{
    const auto start = std::chrono::steady_clock::now();
    bool queued = false;
    // A connection already in a transaction fails at BEGIN as it is.
    if (m_queue && !inTransaction()) {
        switch (m_queue->wait(start + m_busy.timeout)) {
        case WriteQueue::Turn::Taken:
            queued = true;
            break;
        case WriteQueue::Turn::TimedOut:
            // Made to look like SQLite's own busy error, so callers handle both waits alike.
            throw makeError(SQLITE_BUSY, SQLITE_BUSY, QStringLiteral("database is locked"),
                            QStringLiteral("BEGIN IMMEDIATE"), m_path);
        // Without a working queue the write goes ahead, and SQLite's lock alone keeps the writers
        // apart.
        case WriteQueue::Turn::Unavailable:
            break;
        }
    }
    // Writers outside the queue (a single statement, another program) are
    // waited for by SQLite's lock, within what is left of the busy timeout.
    m_busy.queuedSince = start;
    try {
        // IMMEDIATE takes the write lock now rather than at the first change, so what the
        // transaction reads before it writes cannot be changed by another writer in between.
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        // If the start time stayed set, a later statement would count its wait from this old
        // moment and might give up at once. The turn is given back too, or the writers behind it
        // would go on waiting.
        m_busy.queuedSince.reset();
        if (queued)
            m_queue->leave();
        throw;
    }
    m_busy.queuedSince.reset();
}

// Has to follow COMMIT or ROLLBACK, so that the next writer in the queue finds the file unlocked.
void Connection::endWrite()
{
    if (m_queue)
        m_queue->leave();
}

Connection::~Connection()
{
    // The statements go first: sqlite3_close_v2 keeps a handle alive as long as one of its
    // statements is left.
    for (auto& c : m_cache)
        sqlite3_finalize(c.stmt);
    m_cache.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
}

// Has to be called right after the failing call, while the handle still holds its message.
void Connection::fail(int rc, const QString& sql) const { throw error(rc, sqliteMessage(m_db), sql); }

Error Connection::error(int rc, const QString& message, const QString& sql) const
{
    const int primary = rc & 0xff;
    const bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    // Only a lock can come from an attached file that another connection is writing, so only then
    // is the file searched for; other errors name the main file.
    return makeError(rc, sqlite3_extended_errcode(m_db), message, sql, locked ? busyFile() : m_path);
}

// The connection's own file, unless another file is attached to it: then the
// first of its files that another connection holds a write lock on, which is
// what this one waited for. A file this connection is writing itself is held
// by it, not by another. When no other holds one (a commit waiting for
// readers) it is the own file.
QString Connection::busyFile() const
{
    // SQLite numbers its files 0 for main, 1 for temp and from 2 on for attached ones. No name at
    // 2 means nothing is attached.
    if (!m_db || !sqlite3_db_name(m_db, 2))
        return m_path;
    for (int i = 0; const char* schema = sqlite3_db_name(m_db, i); ++i) {
        if (i == 1 || sqlite3_txn_state(m_db, schema) == SQLITE_TXN_WRITE)
            continue;  // "temp", or a file of this connection's own write
        sqlite3_file* file = nullptr;
        // A file that is not open has no methods to ask and is passed over.
        if (sqlite3_file_control(m_db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
            || !file->pMethods)
            continue;
        int reserved = 0;
        if (file->pMethods->xCheckReservedLock(file, &reserved) == SQLITE_OK && reserved)
            return i == 0 ? m_path : QString::fromUtf8(sqlite3_db_filename(m_db, schema));
    }
    return m_path;
}

// Hands out a statement ready for binding, from the cache when one with the same text is free. An
// entry in use is passed over, so a callback may run the SQL of the loop it is called from and
// gets a statement of its own. The caller has to give it back through release with the same
// fromCache.
sqlite3_stmt* Connection::prepare(const QString& sql, bool& fromCache)
{
    // The most recently used are last, and a statement run in a loop is
    // found at once.
    for (auto it = m_cache.rbegin(); it != m_cache.rend(); ++it) {
        if (!it->inUse && it->sql == sql) {
            it->inUse = true;
            sqlite3_stmt* const stmt = it->stmt;
            // Moves the entry found to the end: with A, B, C kept, a hit on A leaves B, C, A. The
            // iterator then points at another entry, which is why stmt was read first.
            if (it != m_cache.rbegin())
                std::rotate(std::prev(it.base()), it.base(), m_cache.end());
            fromCache = true;
            return stmt;
        }
    }
    sqlite3_stmt* stmt = nullptr;
    // The cache is searched by the text as the caller gave it, so a hit saves the rewriting as
    // well as the compiling.
    const QByteArray text = rewriteJetSql(sql).toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, sql);
    }
    if (!stmt)  // only blanks or a comment
        throw Error(Error::Kind::Other, SQLITE_MISUSE, QStringLiteral("Empty SQL statement."), sql);
    // A new statement enters the cache in release, not here, so it cannot be found while it runs.
    fromCache = false;
    return stmt;
}

// Ends a run and keeps the statement for the next one. Both resets are needed for a kept
// statement: the first ends its hold on the file, the second drops its pointers into the caller's
// text buffer, which is about to go.
void Connection::release(const QString& sql, sqlite3_stmt* stmt, bool fromCache)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (fromCache) {
        for (auto it = m_cache.rbegin(); it != m_cache.rend(); ++it)
            if (it->stmt == stmt) {
                it->inUse = false;
                break;
            }
        return;
    }
    // Statements that change the layout are not worth keeping.
    if (sqlite3_stmt_readonly(stmt) || sql.size() < kKeptWriteLength) {
        // Makes room by dropping the entry longest unused. Entries in use are left alone, so when
        // all of them are, the cache grows past its limit.
        if (m_cache.size() >= kCacheSize) {
            for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
                if (!it->inUse) {
                    sqlite3_finalize(it->stmt);
                    m_cache.erase(it);
                    break;
                }
            }
        }
        m_cache.push_back({sql, stmt, false});
    } else {
        sqlite3_finalize(stmt);
    }
}

// The number of values has to match exactly, since SQLite would read a parameter left unbound as
// Null without an error.
void Connection::bind(sqlite3_stmt* stmt, const Params& params, const QString& sql, TextBuffer& text)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        throw Error(Error::Kind::Other, SQLITE_RANGE,
                    QStringLiteral("The statement expects %1 values but %2 were given.")
                        .arg(expected).arg(params.size()), sql);
    // All texts go into one buffer sized once, so nothing moves after a
    // value is bound to it.
    QStringEncoder utf8(QStringEncoder::Utf8);
    qsizetype room = 0;
    // requiredSpace gives the most the text can need, so the writing below stays inside the
    // buffer.
    for (const Value& v : params)
        if (v.type() == Value::Type::Text)
            room += utf8.requiredSpace(std::get<QString>(v.raw()).size());
    text.resize(room);
    char* out = text.data();
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case Value::Type::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case Value::Type::Integer:
            rc = sqlite3_bind_int64(stmt, i + 1, std::get<qint64>(v.raw()));
            break;
        case Value::Type::Real:
            rc = sqlite3_bind_double(stmt, i + 1, std::get<double>(v.raw()));
            break;
        case Value::Type::Text: {
            char* const begin = out;
            out = utf8.appendToBuffer(out, std::get<QString>(v.raw()));
            // SQLITE_STATIC means SQLite keeps the pointer and takes no copy, so the buffer has to
            // stand until release clears the bindings. The length is given, so no closing zero is
            // needed. Parameters count from 1, hence i + 1.
            rc = sqlite3_bind_text(stmt, i + 1, begin, static_cast<int>(out - begin), SQLITE_STATIC);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(rc, sql);
    }
}

namespace {
Value columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, i));
    default: {
        // The text is asked for before its length, because fetching it may convert the cell and
        // change the number of bytes. A blob also comes this way and is read as UTF-8.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const int len = sqlite3_column_bytes(stmt, i);
        return Value(QString::fromUtf8(text, len));
    }
    }
}

// Returns the statement to the cache however the step ends.
struct StatementUse {
    std::function<void()> done;
    ~StatementUse() { done(); }
};
} // namespace

// Runs one statement to its end and returns the rows changed. The number means something only
// after an insert, update or delete, since SQLite leaves the earlier count standing after other
// statements.
int Connection::execute(const QString& sql, const Params& params)
{
    TextBuffer text;  // outlives the statement's use below
    bool cached = false;
    sqlite3_stmt* stmt = prepare(sql, cached);
    // Set up before bind, so a wrong number of values still gives the statement back. It is
    // destroyed before the text buffer, which was declared earlier.
    StatementUse use{[&] { release(sql, stmt, cached); }};
    bind(stmt, params, sql, text);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return sqlite3_changes(m_db);
}

// Hands the whole text to SQLite as it is, without parameters, the cache or rewriteJetSql. If one
// statement fails, those before it keep their effect unless the script or its caller opened a
// transaction.
void Connection::executeScript(const QString& script)
{
    char* err = nullptr;
    const QByteArray text = script.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // SQLite allocated err, so it is copied first and freed before the throw.
        const QString msg = err ? QString::fromUtf8(err) : sqliteMessage(m_db);
        sqlite3_free(err);
        throw error(rc, msg, {});
    }
}

// Reads every row before returning, so the statement no longer holds the file and the caller may
// write while going through the set. For long lists forEach and scan need less memory.
Recordset Connection::query(const QString& sql, const Params& params)
{
    TextBuffer text;  // outlives the statement's use below
    bool cached = false;
    sqlite3_stmt* stmt = prepare(sql, cached);
    StatementUse use{[&] { release(sql, stmt, cached); }};
    bind(stmt, params, sql, text);
    const int n = sqlite3_column_count(stmt);
    std::vector<QString> columns;
    columns.reserve(static_cast<size_t>(n));
    // The names are taken before the first step, so an empty result still knows its columns.
    for (int i = 0; i < n; ++i)
        columns.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    // Each row is built in place and moved into the set, not copied.
    std::vector<Recordset::Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Recordset::Row& row = rows.emplace_back();
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row.push_back(columnValue(stmt, i));
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return Recordset(std::move(columns), std::move(rows));
}

void Connection::forEach(const QString& sql, const Params& params,
                         const std::function<bool(const Recordset::Row&, const std::vector<QString>&)>& fn)
{
    TextBuffer text;  // outlives the statement's use below
    bool cached = false;
    sqlite3_stmt* stmt = prepare(sql, cached);
    StatementUse use{[&] { release(sql, stmt, cached); }};
    bind(stmt, params, sql, text);
    const int n = sqlite3_column_count(stmt);
    std::vector<QString> columns;
    columns.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        columns.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    // One row is filled again for each step, so fn has to copy what it wants to keep.
    Recordset::Row row(static_cast<size_t>(n));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            row[static_cast<size_t>(i)] = columnValue(stmt, i);
        // False from fn ends the reading early; StatementUse still resets the statement and so
        // ends its hold on the file.
        if (!fn(row, columns))
            return;
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
}

// The type has to be asked before a getter converts the cell, since SQLite leaves it undefined
// afterwards.
bool Connection::RowView::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

bool Connection::RowView::isText(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT; }

bool Connection::RowView::isInteger(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER;
}

// SQLite converts where needed: a Null gives 0, and the text "12ab" gives 12.
qint64 Connection::RowView::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

double Connection::RowView::real(int column) const { return sqlite3_column_double(m_stmt, column); }

// The bytes belong to SQLite and last until the next step or a conversion of the same cell. A Null
// gives a null view.
QByteArrayView Connection::RowView::utf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

Value Connection::RowView::value(int column) const { return columnValue(m_stmt, column); }

// Fills a string the caller uses again from row to row. Cells that are not text go through Value,
// so numbers look the same as from value().
void Connection::RowView::textInto(int column, QString& out) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT) {
        out = value(column).toString();
        return;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_column_text(m_stmt, column));
    const int n = sqlite3_column_bytes(m_stmt, column);
    unsigned char high = 0;
    // Joins the bits of all bytes, so one test tells whether any lies outside ASCII: "kg" gives
    // 0x6b | 0x67 = 0x6f with the top bit clear, while each byte of an accented letter has it set.
    for (int i = 0; i < n; ++i)
        high |= text[i];
    if (high & 0x80) {
        out = QString::fromUtf8(reinterpret_cast<const char*>(text), n);
        return;
    }
    // In pure ASCII each byte is one character, so n is the exact length and the bytes can be
    // widened without decoding.
    out.resize(n);
    QChar* p = out.data();
    for (int i = 0; i < n; ++i)
        p[i] = QChar(char16_t(text[i]));
}

// Does the work of value() into a Value the caller keeps, so that a column of texts need not
// allocate a string for every row.
void Connection::RowView::valueInto(int column, Value& into) const
{
    // The column's value found once; a connection serves one thread, so the
    // value need not be guarded while it is read.
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        into = Value();
        return;
    case SQLITE_INTEGER:
        into = Value(static_cast<long long>(sqlite3_value_int64(v)));
        return;
    case SQLITE_FLOAT:
        into = Value(sqlite3_value_double(v));
        return;
    case SQLITE_TEXT: {
        const auto* text = sqlite3_value_text(v);
        const int n = sqlite3_value_bytes(v);
        unsigned char high = 0;
        for (int i = 0; i < n; ++i)
            high |= text[i];
        // If the caller kept a copy of the last text, the two share their letters. An empty string
        // then takes its place below, so resize does not first copy letters that are about to be
        // overwritten.
        QString& out = into.textToFill();
        if (high & 0x80) {
            out = QString::fromUtf8(reinterpret_cast<const char*>(text), n);
            return;
        }
        // Room of its own, used again from row to row.
        if (!out.isDetached())
            out = QString();
        out.resize(n);
        QChar* p = out.data();
        for (int i = 0; i < n; ++i)
            p[i] = QChar(char16_t(text[i]));
        return;
    }
    default:
        textInto(column, into.textToFill());
        return;
    }
}

// Reads the common form, four digits, two and two with hyphens, straight from the bytes and
// ignores what follows the tenth. Other texts go through Value; a cell that is not text gives a
// null date.
QDate Connection::RowView::date(int column) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT)
        return {};
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int n = sqlite3_column_bytes(m_stmt, column);
    const auto digit = [&](int i) { return t[i] >= '0' && t[i] <= '9'; };
    // The length is tested first, so no index runs past the text. A month such as 13 passes the
    // digit test and gives an invalid QDate.
    if (n >= 10 && t[4] == '-' && t[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6)
        && digit(8) && digit(9))
        return QDate((t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0'),
                     (t[5] - '0') * 10 + (t[6] - '0'), (t[8] - '0') * 10 + (t[9] - '0'));
    return value(column).toDate();
}

// Text is converted by Value, not by SQLite's own rule; other cells are read directly, a Null as
// 0.
double Connection::RowView::number(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT ? value(column).toDouble()
                                                              : sqlite3_column_double(m_stmt, column);
}

qint64 Connection::RowView::whole(int column) const
{
    // SQLite cuts a Real towards zero, so 2.9 gives 2.
    return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT ? value(column).toInt()
                                                              : sqlite3_column_int64(m_stmt, column);
}

// Answers only for a cell stored as text and leaves utf8 untouched otherwise. The view ends with
// the row.
bool Connection::RowView::storedText(int column, QByteArrayView& utf8) const
{
    sqlite3_value* const v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    utf8 = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    return true;
}

// Converts nothing: a Real cell holding 5.0 gives false, and number keeps its old value.
bool Connection::RowView::storedWhole(int column, qint64& number) const
{
    sqlite3_value* const v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) != SQLITE_INTEGER)
        return false;
    number = sqlite3_value_int64(v);
    return true;
}

// A Null and an empty text both come back as a null QString.
QString Connection::RowView::text(int column) const
{
    const QByteArrayView bytes = utf8(column);
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes);
}

// The leanest way to read: no row is built, and fn takes from the view just the cells it needs.
// The view reads whatever row the statement stands on, so neither it nor its bytes may be kept
// after fn returns.
void Connection::scan(const QString& sql, const Params& params, const std::function<bool(const RowView&)>& fn)
{
    TextBuffer text;  // outlives the statement's use below
    bool cached = false;
    sqlite3_stmt* stmt = prepare(sql, cached);
    StatementUse use{[&] { release(sql, stmt, cached); }};
    bind(stmt, params, sql, text);
    const RowView row(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (!fn(row))
            return;
    if (rc != SQLITE_DONE)
        fail(rc, sql);
}

// Compiles the text without stepping it and tells whether it holds one statement and whether that
// one only reads. A text of blanks or comments gives the default shape.
Connection::StatementShape Connection::inspect(const QString& sql)
{
    StatementShape shape;
    const QByteArray text = rewriteJetSql(sql).toUtf8();
    const char* const end = text.constData() + text.size();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, sql);
    }
    if (!stmt)  // only blanks or comments
        return shape;
    shape.readOnly = sqlite3_stmt_readonly(stmt) != 0;
    sqlite3_finalize(stmt);
    // After the statement only empty ones may follow (blanks, comments, ";").
    shape.single = true;
    // "select 1; -- end" leaves a tail without a statement and stays single; "select 1; delete
    // from t" yields a second one and does not.
    while (tail && tail < end) {
        const char* next = nullptr;
        stmt = nullptr;
        rc = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &stmt, &next);
        const bool another = stmt != nullptr;
        sqlite3_finalize(stmt);
        // A tail that fails to compile also counts as more than one statement. The test on next
        // keeps the loop from standing still.
        if (rc != SQLITE_OK || another || !next || next <= tail) {
            shape.single = false;
            break;
        }
        tail = next;
    }
    return shape;
}

namespace {
// Attach and detach put the alias into the SQL unquoted, so it has to be a bare name: "stock_1"
// passes, "1st" and "a-b" do not.
bool isIdentifier(const QString& s)
{
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == u'_'))
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}
} // namespace

void Connection::attach(const QString& path, const QString& alias, bool readOnly)
{
    if (!isIdentifier(alias))
        throw Error(Error::Kind::Other, SQLITE_MISUSE, QStringLiteral("Bad alias '%1'.").arg(alias));
    // On a connection opened with the create flag, ATTACH would make a new file instead of
    // failing.
    if (!QFile::exists(path))
        throw Error(Error::Kind::Other, SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
    if (readOnly) {
        // SQLite takes the file as a URI here; the path's own characters are escaped.
        const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                            + QStringLiteral("?mode=ro");
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {uri});
        return;
    }
    execute(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {path});
}

void Connection::detach(const QString& alias)
{
    if (!isIdentifier(alias))
        throw Error(Error::Kind::Other, SQLITE_MISUSE, QStringLiteral("Bad alias '%1'.").arg(alias));
    execute(QStringLiteral("DETACH DATABASE ") + alias);
}

// Asks SQLite instead of keeping a flag, because SQLite can roll back by itself after a serious
// error such as a full disk.
bool Connection::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

// Looks in the main file only, not in attached ones; a view counts as a table.
bool Connection::tableExists(const QString& table)
{
    return !query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"),
                  {table}).empty();
}

bool Connection::columnExists(const QString& table, const QString& column)
{
    // A table that does not exist gives no rows, so the answer is false and not an error.
    return !query(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                  {table, column}).empty();
}

// ---- Recordset ----

int Recordset::columnIndex(const QString& column) const
{
    // When two columns share a name, as in a join, the first one is found.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Searches the names anew at each call, so a long loop does better to call columnIndex once and
// read by position.
const Value& Recordset::field(size_t row, const QString& column) const
{
    const int i = columnIndex(column);
    if (i < 0)
        throw Error(Error::Kind::Other, SQLITE_RANGE,
                    QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    return field(row, i);
}

// Returns a reference into the set, which is good only while the Recordset stands.
const Value& Recordset::field(size_t row, int index) const
{
    if (row >= m_rows.size())
        throw Error(Error::Kind::Other, SQLITE_RANGE,
                    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (index < 0 || static_cast<size_t>(index) >= m_columns.size())
        throw Error(Error::Kind::Other, SQLITE_RANGE,
                    QStringLiteral("Item cannot be found in the collection: %1").arg(index));
    return m_rows[row][static_cast<size_t>(index)];
}

// ---- Transaction ----

Transaction::Transaction(Connection& cn, Commit commit) : m_cn(cn)
{
    // The safety level cannot change inside a transaction; a connection
    // already in one fails at BEGIN as it is.
    if (commit == Commit::RunRows && m_cn.reportRunsUnsynced() && !m_cn.inTransaction()) {
        m_cn.execute(QStringLiteral("PRAGMA synchronous=OFF"));
        m_unsynced = true;
    }
    // If beginWrite throws, the destructor does not run, so the safety level is put back here.
    try {
        m_cn.beginWrite();
    } catch (...) {
        resync();
        throw;
    }
    m_active = true;
}

// Leaving the scope without commit undoes the work. An error of the rollback is swallowed, since a
// destructor must not throw.
Transaction::~Transaction()
{
    if (m_active) {
        try {
            rollback();
        } catch (...) {
        }
    }
    resync();
}

void Transaction::resync()
{
    // Inside a transaction the level cannot be changed, so m_unsynced stays set and a later call
    // tries again.
    if (!m_unsynced || m_cn.inTransaction())
        return;
    // Back to the level every other write of the file commits with.
    sqlite3_exec(m_cn.handle(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    m_unsynced = false;
}

void Transaction::commit()
{
    if (!m_active)
        return;
    // If COMMIT throws, m_active is still true: the caller may try again, and otherwise the
    // destructor rolls back. The queue turn is kept until then.
    m_cn.execute(QStringLiteral("COMMIT"));
    m_active = false;
    m_cn.endWrite();
    resync();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Cleared first, so that the destructor does not repeat a rollback that failed.
    m_active = false;
    // Gives back the queue turn and the safety level even when ROLLBACK throws.
    struct Turn {
        Transaction& t;
        ~Turn()
        {
            t.m_cn.endWrite();
            t.resync();
        }
    } turn{*this};
    // After an error SQLite may have ended the transaction already, and ROLLBACK would then fail.
    if (m_cn.inTransaction())
        m_cn.execute(QStringLiteral("ROLLBACK"));
}

} // namespace vv::db
