/*
 * Makes damaged databases by two routes. Three of the functions write raw bytes over the file, two
 * of them after SQLite has done its part and its connection is closed; the last works through
 * SQLite's own schema table. The raw offsets take the page size to be 4096 bytes.
 */
#include "support/damaged_files.h"

#include "platform/db/connection.h"

#include <QFile>
#include <sqlite3.h>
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
        // Rolling back restores the database and ends the journal, so both copies are read before
        // it. They are written back only after the connection has closed, or SQLite would still be
        // working on the files.
        cn.execute(QStringLiteral("ROLLBACK"));
    }
    ASSERT_FALSE(kept.isEmpty());
    // SQLite takes a journal with a zeroed header as finished and would not play it back.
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
    // More than 8 pages means that at least the pages at index 3 and 7 are hit; a file of 12 pages
    // also loses index 11.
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
    // SQLite numbers pages from 1, so root page 5 starts at byte 16384.
    f.seek((root - 1) * 4096);
    f.write(QByteArray(4096, char(0x5a)));
    f.seek(24);
    QByteArray counter = f.read(4);
    // The change counter is four bytes at offset 24, highest byte first. Stepping the last one is
    // enough, as a connection only compares the counter with the value it saw before.
    counter[3] = char(counter[3] + 1);
    f.seek(24);
    f.write(counter);
}

void loseIndexRows(const QString& path)
{
    sqlite3* db = nullptr;
    // Each schema change is read afresh by a connection of its own.
    auto reopen = [&] {
        // Closing a null handle does nothing, which covers the first call. An ASSERT here leaves
        // only the lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        sqlite3_close(db);
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Defensive mode would refuse the direct writes to sqlite_schema below.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    };
    auto run = [&](const QString& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    };
    ASSERT_NO_FATAL_FAILURE(reopen());
    run("CREATE INDEX Lost ON OpBal (OpAmt)");
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'Lost'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int root = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // The index forgotten while rows go in, then known again as it was.
    run("PRAGMA writable_schema = ON");
    run("DELETE FROM sqlite_schema WHERE name = 'Lost'");
    // The new connection reads a schema without the index, so the insert leaves the index's pages
    // untouched.
    ASSERT_NO_FATAL_FAILURE(reopen());
    run("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (90001, 1, 1, 1, 5), (90002, 1, 1, 1, 6)");
    run("PRAGMA writable_schema = ON");
    run(QStringLiteral("INSERT INTO sqlite_schema VALUES ('index', 'Lost', 'OpBal', %1, "
                       "'CREATE INDEX Lost ON OpBal (OpAmt)')").arg(root));
    sqlite3_close(db);
}

} // namespace vv::test
