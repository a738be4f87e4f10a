#include "support/damaged_files.h"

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
        cn.execute(QStringLiteral("ROLLBACK"));
    }
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_NE(kept.left(8), QByteArray(8, '\0'));
    QFile f(path), j(journal);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size());
    ASSERT_TRUE(j.open(QIODevice::WriteOnly | QIODevice::Truncate) && j.write(kept) == kept.size());
}

void damagePages(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GT(pages, 8);
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    for (qint64 page = 3; page < pages; page += 4) {
        f.seek(page * 4096);
        f.write(noise);
    }
}

void damageTable(const QString& path, const QString& table)
{
    qint64 root = 0;
    {
        db::Connection cn(path);
        const db::Recordset rs = cn.query(QStringLiteral("select rootpage from sqlite_master where name = ?"), {table});
        ASSERT_FALSE(rs.empty());
        root = rs[0].toInt();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((root - 1) * 4096);
    f.write(QByteArray(4096, char(0x5a)));
    f.seek(24);
    QByteArray counter = f.read(4);
    counter[3] = char(counter[3] + 1);
    f.seek(24);
    f.write(counter);
}

} // namespace vv::test
