/*
 * Checks that one database file can take another's place on disk only when no one is writing to it
 * and nothing has been saved to it since a copy was taken, and that damage to a file is reported
 * in words. Each test starts from two closed databases in a temporary folder, one with 300 long
 * rows and one with a single row. The tests put a file into a given state, call the replacement or
 * the damage check, then reopen the files to see which contents survived.
 */
#include "platform/db/filecheck.h"
#include "platform/db/onlinebackup.h"
#include "platform/db/transaction.h"
#include "support/damaged_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vv {
namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto old = db::Connection::create(path("old.sdb"));
        old->execute("CREATE TABLE OpBal (OpBalId INTEGER PRIMARY KEY, NewId INTEGER, OpRmk TEXT)");
        // Each row holds a 500-character zero-padded number, about 150,000 bytes in all, so the
        // table spans many pages. NewId starts at 1 in every row; the tests tell versions of the
        // file apart by it.
        old->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                     "INSERT INTO OpBal SELECT i, 1, printf('%0500d', i) FROM n");
        auto fresh = db::Connection::create(path("fresh.sdb"));
        fresh->execute("CREATE TABLE Fresh (Id INTEGER PRIMARY KEY)");
        fresh->execute("INSERT INTO Fresh VALUES (7)");
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QStringList tables(const QString& name)
    {
        QStringList out;
        db::Connection cn(path(name));
        // Sorted by name so that the result can be compared with a fixed list.
        const db::Recordset rs = cn.query("select name from sqlite_master where type = 'table' order by name");
        for (const auto& row : rs.rows())
            out << row[0].toString();
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(ReplaceFileTest, AJournalAKilledSaveLeftNeverMeetsTheNewFile)
{
    // Both copies are made first: the replacement below uses up fresh.sdb and overwrites old.sdb,
    // and the second half needs one of each.
    ASSERT_TRUE(QFile::copy(path("old.sdb"), path("gone.sdb")));
    ASSERT_TRUE(QFile::copy(path("fresh.sdb"), path("fresh2.sdb")));
    ASSERT_NO_FATAL_FAILURE(test::leaveHotJournal(path("old.sdb")));
    db::replaceDatabaseFile(path("fresh.sdb"), path("old.sdb"));
    EXPECT_FALSE(QFileInfo::exists(path("old.sdb-journal")));
    EXPECT_FALSE(QFileInfo::exists(path("fresh.sdb")));
    db::Connection cn(path("old.sdb"));
    EXPECT_EQ(cn.query("pragma integrity_check")[0].toString(), "ok");
    EXPECT_EQ(tables("old.sdb"), QStringList{"Fresh"});

    // A journal beside a file that is gone goes too.
    ASSERT_NO_FATAL_FAILURE(test::leaveHotJournal(path("gone.sdb")));
    ASSERT_TRUE(QFile::remove(path("gone.sdb")));
    db::replaceDatabaseFile(path("fresh2.sdb"), path("gone.sdb"));
    EXPECT_FALSE(QFileInfo::exists(path("gone.sdb-journal")));
    EXPECT_EQ(db::Connection(path("gone.sdb")).query("select Id from Fresh")[0].toInt(), 7);
}

TEST_F(ReplaceFileTest, AWorkstationKeepingTheFileOrSavingIntoItMeanwhileLeavesItAsItWas)
{
    {
        db::Connection other(path("old.sdb"));
        // The update stays uncommitted while the replacement is tried, so it has to fail with a
        // lock error.
        db::Transaction held(other);
        other.execute("UPDATE OpBal SET NewId = 2 WHERE OpBalId = 1");
        try {
            db::replaceDatabaseFile(path("fresh.sdb"), path("old.sdb"), 100);
            ADD_FAILURE() << "replaced under another workstation's save";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isLocked()) << e.description().toStdString();
        }
        held.commit();
    }
    EXPECT_EQ(tables("old.sdb"), QStringList{"OpBal"});

    // A copy taken, then a save committed to the file it was taken from.
    const quint32 at = db::copyCommitted(path("old.sdb"), path("copy.sdb"));
    EXPECT_EQ(at, db::changeCounter(path("old.sdb")));
    // This commit moves the file's change counter past the value in at, so the replacement below
    // must refuse.
    db::Connection(path("old.sdb")).execute("UPDATE OpBal SET NewId = 3 WHERE OpBalId = 1");
    try {
        db::replaceDatabaseFile(path("copy.sdb"), path("old.sdb"), 100, at);
        ADD_FAILURE() << "a save made after the copy was replaced";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description().toStdString(), "old.sdb was changed by another workstation meanwhile; try again.");
    }
    EXPECT_EQ(db::Connection(path("old.sdb")).query("select NewId from OpBal where OpBalId = 1")[0].toInt(), 3);
    EXPECT_TRUE(QFileInfo::exists(path("copy.sdb")));
    // With the current counter the same copy is accepted. It was taken when NewId was 2, so the
    // later 3 gives way to 2.
    db::replaceDatabaseFile(path("copy.sdb"), path("old.sdb"), 100, db::changeCounter(path("old.sdb")));
    EXPECT_EQ(db::Connection(path("old.sdb")).query("select NewId from OpBal where OpBalId = 1")[0].toInt(), 2);
}

TEST_F(ReplaceFileTest, DamageIsNamed)
{
    EXPECT_EQ(db::damageOf(path("old.sdb"), {"OpBal"}), "");
    EXPECT_EQ(db::damageOf(path("old.sdb"), {"OpBal", "SP"}), "the table SP is missing");
    QFile(path("old.sdb")).resize(0);
    EXPECT_EQ(db::damageOf(path("old.sdb"), {"OpBal"}), "the file is empty");
    QFile f(path("fresh.sdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(0);
    // Overwrites the 100-byte SQLite header, including the signature that marks a database, and
    // leaves the rest of the file in place.
    f.write(QByteArray(100, 'x'));
    f.close();
    EXPECT_EQ(db::damageOf(path("fresh.sdb"), {"Fresh"}), "file is not a database");
}

} // namespace
} // namespace vv
