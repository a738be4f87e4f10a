/*
 * Checks that work done through allOrNothing or a Savepoint is kept or undone as a unit, inside a
 * caller's Transaction or without one. Each test starts with an empty table T in a new database
 * file and counts rows on the writing connection, so uncommitted rows count too.
 */
#include "platform/db/connection.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv::db;

namespace {

class SavepointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cn = Connection::create(dir.filePath("t.sdb"));
        cn->executeScript("CREATE TABLE T (TId INTEGER PRIMARY KEY, Name TEXT);");
    }
    int count() { return int(cn->query("SELECT count(*) FROM T")[0].toInt()); }
    // Declared before cn, so the connection is destroyed before the directory holding its file is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<Connection> cn;
};

TEST_F(SavepointTest, FailureUndoesOnlyItsOwnWorkAndKeepsTheCallersTransaction)
{
    Transaction outer(*cn);
    cn->execute("INSERT INTO T VALUES (1, 'caller')");
    EXPECT_THROW(allOrNothing(*cn, "inner", [&] {
                     cn->execute("INSERT INTO T VALUES (2, 'inner')");
                     // TId 2 is already taken, so the primary key refuses this row; the 'inner'
                     // row goes too, leaving only row 1.
                     cn->execute("INSERT INTO T VALUES (2, 'clash')");
                 }),
                 Error);
    ASSERT_TRUE(cn->inTransaction());
    EXPECT_EQ(count(), 1);
    outer.commit();
    EXPECT_EQ(count(), 1);
}

TEST_F(SavepointTest, CommittedWorkBelongsToTheCallersTransaction)
{
    {
        Transaction outer(*cn);
        allOrNothing(*cn, "inner", [&] { cn->execute("INSERT INTO T VALUES (2, 'inner')"); });
        EXPECT_TRUE(cn->inTransaction());
        // The caller rolls back: the released savepoint's rows go with it.
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(SavepointTest, WithoutTransactionItCommitsOrRollsBackItsOwn)
{
    allOrNothing(*cn, "own", [&] { cn->execute("INSERT INTO T VALUES (1, 'a')"); });
    EXPECT_FALSE(cn->inTransaction());
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(allOrNothing(*cn, "own", [&] {
                     cn->execute("INSERT INTO T VALUES (2, 'b')");
                     // An exception that is not a database Error must also roll back, and reach
                     // the caller with its type unchanged.
                     throw std::runtime_error("stop");
                 }),
                 std::runtime_error);
    EXPECT_FALSE(cn->inTransaction());
    EXPECT_EQ(count(), 1);
}

TEST_F(SavepointTest, NestedSavepointsAndNames)
{
    Transaction outer(*cn);
    Savepoint a(*cn, "a");
    cn->execute("INSERT INTO T VALUES (1, 'a')");
    {
        // b leaves scope uncommitted, which undoes row 2 but not row 1, written under a before b
        // began.
        Savepoint b(*cn, "b_2");
        cn->execute("INSERT INTO T VALUES (2, 'b')");
    }
    a.commit();
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(Savepoint(*cn, "x; DROP TABLE T"), Error);
    EXPECT_THROW(Savepoint(*cn, ""), Error);
}

} // namespace
