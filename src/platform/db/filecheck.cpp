#include "platform/db/filecheck.h"

#include "platform/db/filelayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace vv::db {

namespace {

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

[[noreturn]] void fail(const Handle& h, int rc, const QString& path)
{
    throw makeError(rc, h.db ? sqlite3_extended_errcode(h.db) : rc,
                    h.db ? QString::fromUtf8(sqlite3_errmsg(h.db)) : QString::fromUtf8(sqlite3_errstr(rc)), QString(),
                    path);
}

void open(Handle& h, const QString& path, int flags, int busyTimeoutMs)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, flags | SQLITE_OPEN_NOMUTEX, fileLayer());
    if (rc != SQLITE_OK)
        fail(h, rc, path);
    sqlite3_extended_result_codes(h.db, 1);
    sqlite3_busy_timeout(h.db, busyTimeoutMs);
}

quint32 counterOf(const Handle& h, const QString& path)
{
    sqlite3_file* file = nullptr;
    if (const int rc = sqlite3_file_control(h.db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
        rc != SQLITE_OK || !file || !file->pMethods)
        fail(h, rc != SQLITE_OK ? rc : SQLITE_ERROR, path);
    unsigned char b[4] = {0, 0, 0, 0};
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) == SQLITE_OK && size >= 28)
        if (const int rc = file->pMethods->xRead(file, b, 4, 24); rc != SQLITE_OK)
            fail(h, rc, path);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

void syncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void renameInto(const QString& fresh, const QString& target)
{
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0)
        throw Error(Error::Kind::Other, SQLITE_CANTOPEN,
                    QStringLiteral("%1 could not be put in place: %2")
                        .arg(QFileInfo(target).fileName(), QString::fromLocal8Bit(std::strerror(errno))));
    syncFolder(target);
}

} // namespace

QString damageReason(const Error& e) { return QString::fromUtf8(sqlite3_errstr(e.number())); }

QString sourceReason(const Error& e) { return e.isDamaged() ? damageReason(e) : e.description(); }

namespace {
const char* const kQuickCheck = "PRAGMA quick_check(1)";
const char* const kFullCheck = "PRAGMA integrity_check(1)";

// `tables` present and, with `check`, SQLite's check of that name clean.
QString checkWith(Connection& cn, const QStringList& tables, const char* check)
{
    try {
        if (check) {
            const Recordset rs = cn.query(QString::fromLatin1(check));
            const QString verdict = rs.empty() ? QString() : rs[0].toString();
            if (verdict != QLatin1String("ok")) {
                // The check's first finding, without its "*** in database main ***" heading.
                QStringList lines = verdict.split(u'\n', Qt::SkipEmptyParts);
                lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("***")); });
                QString damage = QStringLiteral("database disk image is malformed");
                if (!lines.isEmpty())
                    damage += QStringLiteral(": ") + lines.join(QStringLiteral("; "));
                return damage;
            }
        }
        for (const QString& table : tables)
            if (!cn.tableExists(table))
                return QStringLiteral("the table %1 is missing").arg(table);
    } catch (const Error& e) {
        if (!e.isDamaged())
            throw;
        return damageReason(e);
    }
    return {};
}

QString checkPath(const QString& path, const QStringList& tables, const char* check)
{
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0 && !tables.isEmpty())
        return QStringLiteral("the file is empty");
    try {
        std::unique_ptr<Connection> cn;
        try {
            cn = Connection::openReadOnly(path);
        } catch (const Error& e) {
            if (e.isLocked())
                throw;
            return e.isDamaged() ? damageReason(e) : e.description();
        }
        return checkWith(*cn, tables, check);
    } catch (const Error& e) {
        if (e.number() != SQLITE_READONLY_ROLLBACK)
            throw;
    }
    // A save killed part way left its journal, which only a connection that
    // may write plays back: the file is first put back as it was before that
    // save, as every workstation's first read of it would, and then checked.
    try {
        Connection cn(path);
        return checkWith(cn, tables, check);
    } catch (const Error& e) {
        // SQLite says only that it cannot open the journal, or cannot write:
        // the file, its folder or the journal is named.
        const QString cause = unwritableCause(path);
        if (cause.isEmpty() && !Error::isUnwritableNumber(e.number()))
            throw;
        throw Error(Error::Kind::Other, e.number(),
                    QStringLiteral("The file '%1' holds a save that did not finish, and it cannot be put back as "
                                   "it was before that save: %2. Let the program write it, then try again.")
                        .arg(path, cause.isEmpty() ? e.description() : cause),
                    e.sql(), path);
    }
}

quint32 bigEndian(const unsigned char* b, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[i];
    return v;
}
} // namespace

QString damageOf(Connection& cn, const QStringList& tables, bool readWhole)
{
    return checkWith(cn, tables, readWhole ? kQuickCheck : nullptr);
}

QString damageOf(const QString& path, const QStringList& tables, bool readWhole)
{
    return checkPath(path, tables, readWhole ? kQuickCheck : nullptr);
}

QString lengthFault(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = f.size();
    const QByteArray head = f.read(100);
    if (head.size() < 100 || !head.startsWith("SQLite format 3"))
        return {};  // no database at all: its open says so
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    const quint32 rawPage = bigEndian(b + 16, 2);
    const qint64 page = rawPage == 1 ? 65536 : rawPage;
    if (page < 512 || (page & (page - 1)) != 0)
        return {};
    if (size % page != 0)
        return QStringLiteral("the file is cut short: %1 bytes, not a whole number of its %2-byte pages")
            .arg(size)
            .arg(page);
    // The header's page count holds while its "valid for" number is the
    // change counter of the commit that wrote it.
    const quint32 pages = bigEndian(b + 28, 4);
    if (pages != 0 && bigEndian(b + 24, 4) == bigEndian(b + 92, 4) && qint64(pages) * page != size)
        return QStringLiteral("the file is %1 bytes long, but its header counts %2 pages of %3 bytes")
            .arg(size)
            .arg(pages)
            .arg(page);
    return {};
}

QString fullDamageOf(const QString& path, const QStringList& tables)
{
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0 && !tables.isEmpty())
        return QStringLiteral("the file is empty");
    if (const QString cut = lengthFault(path); !cut.isEmpty())
        return cut;
    return checkPath(path, tables, kFullCheck);
}

quint32 changeCounter(const QString& path, int busyTimeoutMs)
{
    Handle h;
    open(h, path, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    if (const int rc = sqlite3_exec(h.db, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        fail(h, rc, path);
    const quint32 counter = counterOf(h, path);
    sqlite3_exec(h.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return counter;
}

FileReplacement::FileReplacement(const QString& fresh, const QString& target, int busyTimeoutMs,
                                 std::optional<quint32> unchangedSince)
    : m_fresh(fresh), m_target(target)
{
    const QString name = QFileInfo(target).fileName();
    const auto changed = [&] {
        return Error(Error::Kind::Other, SQLITE_BUSY,
                     QStringLiteral("%1 was changed by another workstation meanwhile; try again.").arg(name));
    };
    // No data of the target's is left to play a journal back into: an old
    // journal beside it belongs to nothing.
    if (!QFileInfo(target).isFile() || QFileInfo(target).size() == 0) {
        if (unchangedSince)
            throw changed();
        return;
    }
    Handle h;
    try {
        open(h, target, SQLITE_OPEN_READWRITE, busyTimeoutMs);
        // Taking the lock reads the header first: a journal a killed writer
        // left is played back into the old file then, under the lock.
        if (const int rc = sqlite3_exec(h.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            fail(h, rc, target);
    } catch (const Error& e) {
        // A file that is no database holds nothing a journal could be played
        // back into, and no workstation can be saving into it.
        if (!e.isDamaged())
            throw;
        if (unchangedSince)
            throw changed();
        return;
    }
    if (unchangedSince && counterOf(h, target) != *unchangedSince)
        throw changed();
    m_lock = std::exchange(h.db, nullptr);
}

FileReplacement::FileReplacement(FileReplacement&& o) noexcept
    : m_fresh(std::move(o.m_fresh)), m_target(std::move(o.m_target)), m_lock(std::exchange(o.m_lock, nullptr))
{
}

FileReplacement::~FileReplacement() { sqlite3_close_v2(m_lock); }

void FileReplacement::putInPlace()
{
    // Under the exclusive lock nobody writes the journal: what is left of it
    // (a kept journal's empty header) goes before the new file takes the name.
    const QString journal = m_target + QStringLiteral("-journal");
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        throw Error(Error::Kind::Other, SQLITE_CANTOPEN,
                    QStringLiteral("%1 could not be removed.").arg(QFileInfo(journal).fileName()));
    renameInto(m_fresh, m_target);
    sqlite3_close_v2(std::exchange(m_lock, nullptr));
}

void replaceDatabaseFile(const QString& fresh, const QString& target, int busyTimeoutMs,
                         std::optional<quint32> unchangedSince)
{
    FileReplacement(fresh, target, busyTimeoutMs, unchangedSince).putInPlace();
}

} // namespace vv::db
