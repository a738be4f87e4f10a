#include "platform/db/onlinebackup.h"

#include "platform/db/connection.h"
#include "platform/db/filelayer.h"

#include <QFile>
#include <sqlite3.h>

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

} // namespace vv::db
