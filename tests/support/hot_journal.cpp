/*
 * Leaves a database as a process killed inside a transaction would: the file half changed and its
 * rollback journal beside it. Both are copied while the transaction is open, and the copies are
 * written back once the connection has gone.
 */
#include "support/hot_journal.h"

#include "platform/db/connection.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vv::test {

void leaveHotJournal(const QString& path, const QString& table)
{
    const QString journal = path + QStringLiteral("-journal");
    QByteArray file, kept;
    {
        db::Connection cn(path);
        // A small cache spills changed pages into the file before the commit.
        cn.execute(QStringLiteral("PRAGMA cache_size=5"));
        cn.execute(QStringLiteral("BEGIN IMMEDIATE"));
        cn.execute(QStringLiteral("UPDATE %1 SET NewId = -1").arg(table));
        cn.execute(QStringLiteral("DELETE FROM %1 WHERE rowid % 3 = 0").arg(table));
        // What a kill now leaves on the disk.
        QFile f(path), j(journal);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly) && j.open(QIODevice::ReadOnly));
        file = f.readAll();
        kept = j.readAll();
        // This undoes the changes and ends the journal on disk; only the copies in memory keep the
        // interrupted state.
        cn.execute(QStringLiteral("ROLLBACK"));
    }
    ASSERT_FALSE(kept.isEmpty());
    // SQLite does not roll back a journal whose header starts with zeros.
    ASSERT_NE(kept.left(8), QByteArray(8, '\0'));
    QFile f(path), j(journal);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size());
    ASSERT_TRUE(j.open(QIODevice::WriteOnly | QIODevice::Truncate) && j.write(kept) == kept.size());
}

} // namespace vv::test
