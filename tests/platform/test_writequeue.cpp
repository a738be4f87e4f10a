// Writers of a working file take their turns in the order they came: the
// writer that has just committed queues behind those already waiting, and a
// writer whose turn does not come within its busy timeout is told which file
// was busy.

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace vv::db;

namespace {

class WriteQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("T11.sdb");
        holder = Connection::create(path);
        holder->executeScript("CREATE TABLE Turn (Seq INTEGER PRIMARY KEY, Who TEXT)");
        holder->useAsWorkingFile();
    }

    // Another workstation: its own connection to the working file, saving one row.
    static void save(const QString& file, const QString& who)
    {
        Connection cn(file, 10000);
        cn.useAsWorkingFile();
        Transaction tx(cn);
        cn.execute("INSERT INTO Turn (Who) VALUES (?)", {who});
        tx.commit();
    }

    QStringList turns()
    {
        QStringList out;
        const Recordset rs = holder->query("SELECT Who FROM Turn ORDER BY Seq");
        for (size_t i = 0; i < rs.size(); ++i)
            out << rs.field(i, 0).toString();
        return out;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Connection> holder;
};

TEST_F(WriteQueueTest, WritersTakeTheirTurnsInTheOrderTheyCame)
{
    std::vector<std::thread> writers;
    {
        Transaction held(*holder);
        holder->execute("INSERT INTO Turn (Who) VALUES ('holder')");
        // Each comes well after the one before is waiting.
        for (const char* who : {"first", "second", "third"}) {
            writers.emplace_back(&WriteQueueTest::save, path, QString::fromLatin1(who));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        held.commit();
        // The holder saves again at once: the others were there before it.
        Transaction again(*holder);
        holder->execute("INSERT INTO Turn (Who) VALUES ('holder again')");
        again.commit();
    }
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(turns(), QStringList({"holder", "first", "second", "third", "holder again"}));
}

TEST_F(WriteQueueTest, AWriterWhoseTurnDoesNotComeIsToldWhichFileWasBusy)
{
    Connection other(path, 300);
    other.useAsWorkingFile();
    {
        Transaction held(*holder);
        QElapsedTimer clock;
        clock.start();
        try {
            Transaction tx(other);
            FAIL() << "a second writer got in";
        } catch (const Error& e) {
            EXPECT_TRUE(e.isLocked()) << e.description().toStdString();
            EXPECT_EQ(e.file(), path);
            EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
        }
        EXPECT_GE(clock.elapsed(), 250);  // it waited its busy timeout
        EXPECT_FALSE(other.inTransaction());
        held.commit();
    }
    // Its turn left nothing held: both write again.
    Transaction tx(other);
    other.execute("INSERT INTO Turn (Who) VALUES ('other')");
    tx.commit();
    save(path, "next");
    EXPECT_EQ(turns(), QStringList({"other", "next"}));
}

} // namespace
