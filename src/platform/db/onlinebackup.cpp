#include "platform/db/onlinebackup.h"

#include "platform/db/connection.h"
#include "platform/db/filelayer.h"
#include "platform/files/files.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace vv::db {

namespace {
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

void open(Handle& h, const QString& path, int flags, int busyTimeoutMs)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, flags | SQLITE_OPEN_NOMUTEX, fileLayer());
    if (rc != SQLITE_OK)
        throw makeError(rc, h.db ? sqlite3_extended_errcode(h.db) : rc,
                        h.db ? QString::fromUtf8(sqlite3_errmsg(h.db)) : QStringLiteral("cannot open"), QString(), path);
    sqlite3_busy_timeout(h.db, busyTimeoutMs);
}
[[noreturn]] void failWith(const Handle& h, int rc, const QString& path)
{
    throw makeError(rc, sqlite3_extended_errcode(h.db), QString::fromUtf8(sqlite3_errmsg(h.db)), QString(), path);
}

[[noreturn]] void failRead(int rc, const QString& path)
{
    throw makeError(rc, rc, QString::fromUtf8(sqlite3_errstr(rc)), QString(), path);
}

[[noreturn]] void failWrite(const QString& path, int err)
{
    throw Error(Error::Kind::Other, err, path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
}

// A target file written with plain writes, closed when it goes.
struct Target {
    int fd = -1;
    ~Target()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

void writeAll(const Target& t, const char* data, size_t size, const QString& path)
{
    while (size > 0) {
        const ssize_t n = ::write(t.fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failWrite(path, n < 0 ? errno : ENOSPC);
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void syncAndClose(Target& t, const QString& path)
{
    if (::fsync(t.fd) != 0)
        failWrite(path, errno);
    const int fd = std::exchange(t.fd, -1);
    if (::close(fd) != 0)
        failWrite(path, errno);
}

// Pieces of the copy: large enough that the calls cost nothing, small
// enough that a piece read is still in the processor's cache when written.
constexpr int kPiece = 1 << 18;
} // namespace

void onlineBackup(const QString& source, const QString& target, int busyTimeoutMs, BackupTarget kind)
{
    Handle from, to;
    open(from, source, SQLITE_OPEN_READONLY, busyTimeoutMs);
    open(to, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs);
    if (kind == BackupTarget::Scratch) {
        sqlite3_exec(to.db, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(to.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(to.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    sqlite3_backup* b = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!b)
        throw makeError(sqlite3_errcode(to.db), sqlite3_extended_errcode(to.db), QString::fromUtf8(sqlite3_errmsg(to.db)),
                        QString(), target);
    int rc = sqlite3_backup_step(b, -1);
    // A busy lock is waited for as a statement would wait.
    for (int waited = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < busyTimeoutMs; waited += 50) {
        sqlite3_sleep(50);
        rc = sqlite3_backup_step(b, -1);
    }
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw makeError(rc, sqlite3_extended_errcode(to.db), QString::fromUtf8(sqlite3_errstr(rc)), QString(), target);
}

quint32 copyCommitted(const QString& source, const QString& target, int busyTimeoutMs)
{
    Handle from;
    // Read-write, so that a journal a killed writer left can be played back;
    // nothing else is written through it.
    open(from, source, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    // The first read of the transaction takes the shared lock, held until
    // the end: a writer elsewhere may prepare its save but not commit it.
    if (const int rc = sqlite3_exec(from.db, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        failWith(from, rc, source);
    sqlite3_file* file = nullptr;
    if (const int rc = sqlite3_file_control(from.db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
        rc != SQLITE_OK || !file || !file->pMethods)
        failWith(from, rc != SQLITE_OK ? rc : SQLITE_ERROR, source);
    sqlite3_int64 size = 0;
    if (const int rc = file->pMethods->xFileSize(file, &size); rc != SQLITE_OK)
        failRead(rc, source);
    std::unique_ptr<char[]> piece(new char[kPiece]);
    quint32 counter = 0;
    // The header's file format numbers are 2 in WAL mode.
    if (size >= 100) {
        if (const int rc = file->pMethods->xRead(file, piece.get(), 100, 0); rc != SQLITE_OK)
            failRead(rc, source);
        const auto* b = reinterpret_cast<const unsigned char*>(piece.get());
        counter = (quint32(b[24]) << 24) | (quint32(b[25]) << 16) | (quint32(b[26]) << 8) | quint32(b[27]);
        if (piece[18] == 2 || piece[19] == 2) {
            sqlite3_exec(from.db, "ROLLBACK", nullptr, nullptr, nullptr);
            onlineBackup(source, target, busyTimeoutMs, BackupTarget::Scratch);
            Target t{::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC)};
            if (t.fd < 0)
                failWrite(target, errno);
            syncAndClose(t, target);
            return counter;
        }
    }
    Target t{::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                    static_cast<mode_t>(files::kPrivateFileMode))};
    if (t.fd < 0)
        failWrite(target, errno);
    // A copy of a data file is as private as the file (whatever the creation mask let through).
    ::fchmod(t.fd, static_cast<mode_t>(files::kPrivateFileMode));
    for (sqlite3_int64 at = 0; at < size;) {
        const int n = size - at < kPiece ? static_cast<int>(size - at) : kPiece;
        if (const int rc = file->pMethods->xRead(file, piece.get(), n, at); rc != SQLITE_OK)
            failRead(rc, source);
        writeAll(t, piece.get(), static_cast<size_t>(n), target);
        at += n;
    }
    syncAndClose(t, target);
    sqlite3_exec(from.db, "COMMIT", nullptr, nullptr, nullptr);
    return counter;
}

} // namespace vv::db
