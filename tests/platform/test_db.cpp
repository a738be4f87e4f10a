/*
 * Runs the database layer against real SQLite files in a temporary directory: binding and reading
 * values, sorting errors into kinds, locking between connections, transactions and the Jet-style
 * SQL functions. DbTest makes a new file with one table T for each test and keeps it open through
 * cn; a second Connection on the same path plays another workstation. HeldFileTest adds a lock
 * held by cn, and JetFunctionTest a helper that evaluates one SQL expression over cn. The DbValue
 * and ValueTest tests convert values in memory and need no file.
 */
#include "platform/db/connection.h"
#include "platform/db/jetfunctions.h"
#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace vv::db;

namespace {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("t.sdb");
        cn = Connection::create(path);
        cn->executeScript("CREATE TABLE T (TId INTEGER PRIMARY KEY, Name TEXT, DocDate TEXT, Amt REAL);");
    }
    // Declared before cn and so destroyed after it: the connection closes its file before the
    // directory is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Connection> cn;
};

TEST_F(DbTest, BoundValuesRoundTripWithNulls)
{
    // The quote and the semicolon would break the statement if the value were pasted into the SQL
    // text; bound, they come back unchanged.
    cn->execute("INSERT INTO T VALUES (?, ?, ?, ?)", {1, "O'Brien; DROP TABLE T", QDate(2025, 3, 31), 12.5});
    cn->execute("INSERT INTO T VALUES (?, ?, ?, ?)", {2, nullptr, QDate(), nullptr});
    Recordset rs = cn->query("SELECT * FROM T ORDER BY TId");
    ASSERT_EQ(rs.size(), 2u);
    // Field names are found whatever their case: "name" reads the column Name.
    EXPECT_EQ(rs["name"].toString(), "O'Brien; DROP TABLE T");
    EXPECT_EQ(rs["DocDate"].toString(), "2025-03-31");
    EXPECT_EQ(rs["DocDate"].toDate(), QDate(2025, 3, 31));
    EXPECT_DOUBLE_EQ(rs["Amt"].toDouble(), 12.5);
    rs.moveNext();
    EXPECT_TRUE(rs["Name"].isNull());
    EXPECT_TRUE(rs["DocDate"].isNull());  // an invalid date is stored as Null
    EXPECT_EQ(rs["Amt"].toDouble(), 0.0);
    EXPECT_EQ(rs["Name"].toString(), "");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Past the last row there is no current record, so reading a field throws instead of giving
    // Null.
    EXPECT_THROW(rs["Name"], Error);
}

TEST(DbValue, DatesAreWrittenAndReadAsIsoText)
{
    struct Case {
        QDate date;
        const char* text;
    };
    // Years are padded to four digits, 987 becoming "0987", which keeps the order of the texts the
    // same as the order of the dates.
    const Case cases[] = {
        {QDate(2025, 3, 31), "2025-03-31"}, {QDate(2024, 2, 29), "2024-02-29"}, {QDate(1, 1, 1), "0001-01-01"},
        {QDate(9999, 12, 31), "9999-12-31"}, {QDate(987, 10, 5), "0987-10-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.date).toString(), QString::fromLatin1(c.text));
        EXPECT_EQ(Value(c.text).toDate(), c.date) << c.text;
    }
    // A stored time after the date is ignored; anything not a date is no date.
    EXPECT_EQ(Value("2025-04-01 10:30:00").toDate(), QDate(2025, 4, 1));
    // "2025-3-31x" and "abcd-ef-gh" have the ten characters of a full ISO date, so a check of the
    // length alone would let them through.
    for (const char* bad : {"2025-02-30", "2025-13-01", "2025-00-10", "31/03/2025", "", "2025-3-31x", "abcd-ef-gh"})
        EXPECT_FALSE(Value(bad).toDate().isValid()) << bad;
    EXPECT_FALSE(Value(12).toDate().isValid());
}

TEST_F(DbTest, TextsAreBoundWholeAcrossNestedStatements)
{
    // Texts of every length and script, bound together, and a second
    // statement run while the first is still being read.
    const QString long1(5000, u'x');
    const QString hindi = QString::fromUtf8("\u0926\u0935\u093e \u20b9 12");
    cn->execute("INSERT INTO T VALUES (?, ?, ?, ?)", {1, long1, "", 1.0});
    cn->execute("INSERT INTO T VALUES (?, ?, ?, ?)", {2, hindi, QStringLiteral("a'b"), 2.0});
    std::vector<QString> seen;
    cn->forEach("SELECT Name FROM T WHERE Name <> ? ORDER BY TId", {QStringLiteral("none")},
                [&](const Recordset::Row& r, const std::vector<QString>&) {
                    const Recordset inner = cn->query("SELECT DocDate FROM T WHERE Name = ?", {r[0].toString()});
                    // The outer row is read again after the inner query has run, so its text must
                    // not be disturbed by a second statement on the same connection.
                    seen.push_back(r[0].toString() + u'|' + inner[0].toString());
                    return true;
                });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], long1 + u'|');
    EXPECT_EQ(seen[1], hindi + QStringLiteral("|a'b"));
    // A null QString has to be bound as empty text: a comparison with Null matches no row in SQL,
    // yet row 1, whose DocDate is "", must be found.
    EXPECT_TRUE(cn->query("SELECT TId FROM T WHERE DocDate = ?", {QString()}).size() == 1);
}

TEST_F(DbTest, WrongNumberOfValuesIsRefused)
{
    // One placeholder and no value: the call throws instead of quietly storing Null.
    EXPECT_THROW(cn->execute("INSERT INTO T (TId) VALUES (?)", {}), Error);
}

TEST_F(DbTest, ErrorsAreClassified)
{
    cn->execute("INSERT INTO T (TId) VALUES (1)");
    try {
        cn->execute("INSERT INTO T (TId) VALUES (1)");
        FAIL() << "no clash";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isKeyClash());
        EXPECT_TRUE(e.description().contains("Primary key constraint"));
        EXPECT_NE(e.number(), 0);
    }
    try {
        cn->query("SELECT * FROM NoSuchTable");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isMissingTable());
    }
    try {
        // A syntax error is neither a key clash nor a missing table, so it falls into the general
        // kind.
        cn->query("SELEC 1");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Other);
    }
}

TEST_F(DbTest, SecondWorkstationIsToldTheFileIsLocked)
{
    // The 50 ms busy timeout keeps the test short, since the lock is not released until tx
    // commits.
    Connection other(path, 50);
    Transaction tx(*cn);
    cn->execute("INSERT INTO T (TId) VALUES (7)");
    try {
        // A Transaction must take the write lock when it is constructed, not at its first write,
        // so the refusal is expected from this line.
        Transaction tx2(other);
        FAIL() << "second writer got in";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLocked()) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
        EXPECT_EQ(e.file(), path);
    }
    tx.commit();
    Transaction tx3(other);  // free again once committed
    EXPECT_EQ(other.query("SELECT TId FROM T").size(), 1u);
}

// Whatever call meets a file another workstation holds, the locked error
// names the file that was busy: the connection's own, or the attached one
// the other holds while the own file is free.
struct LockedCase {
    const char* name;
    bool attachedHeld;  // the other holds the attached file, not the own
    const char* hold;   // how it holds it
    std::function<void(Connection&)> call;
};

TEST_F(DbTest, EveryLockedErrorNamesTheBusyFile)
{
    const QString attached = dir.filePath("m.sdb");
    // The temporary connection closes at the end of this statement, leaving the attached file free
    // for the cases below.
    Connection::create(attached)->executeScript("CREATE TABLE M (TId INTEGER)");
    const LockedCase cases[] = {
        {"a statement", false, "BEGIN IMMEDIATE", [](Connection& c) { c.execute("INSERT INTO T (TId) VALUES (5)"); }},
        {"a script", false, "BEGIN IMMEDIATE",
         [](Connection& c) { c.executeScript("INSERT INTO T (TId) VALUES (5); INSERT INTO T (TId) VALUES (6);"); }},
        {"a read", false, "BEGIN EXCLUSIVE", [](Connection& c) { c.query("SELECT count(*) FROM T"); }},
        {"a commit while the other reads", false, "BEGIN; SELECT count(*) FROM T;",
         [](Connection& c) {
             Transaction tx(c);
             c.execute("INSERT INTO T (TId) VALUES (5)");
             // In SQLite a reader's shared lock does not stop another connection from preparing
             // changes, but the commit needs the file to itself, so this is where the busy error
             // is due.
             tx.commit();
         }},
        {"an open", false, "BEGIN EXCLUSIVE", [&](Connection&) { Connection again(path, 50); }},
        {"a transaction over the attached file", true, "BEGIN IMMEDIATE",
         [](Connection& c) {
             Transaction tx(c);
             c.execute("INSERT INTO mst.M VALUES (5)");
             tx.commit();
         }},
        {"a read of the attached file", true, "BEGIN EXCLUSIVE",
         [](Connection& c) { c.query("SELECT count(*) FROM T JOIN mst.M USING (TId)"); }},
    };
    for (const LockedCase& c : cases) {
        // Opened and attached before the other connection takes its hold. In the other order an
        // exclusive lock would already stop the opening, outside the try block and before the call
        // under test.
        Connection mine(path, 50);
        mine.attach(attached, "mst");
        Connection other(c.attachedHeld ? attached : path);
        // The BEGIN in the script is left open, so the lock lasts until the ROLLBACK at the end of
        // the round. For the reading case it is the SELECT after BEGIN that takes the shared lock.
        other.executeScript(c.hold);
        const QString busy = c.attachedHeld ? attached : path;
        try {
            c.call(mine);
            // ADD_FAILURE records the miss and goes on, where FAIL would leave the test and skip
            // the remaining cases.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.isLocked()) << c.name << ": " << e.description().toStdString();
            EXPECT_EQ(e.file(), busy) << c.name;
            EXPECT_TRUE(e.description().contains(busy)) << c.name << ": " << e.description().toStdString();
        }
        // Cases that build a Transaction must have rolled it back while the error passed through,
        // even when commit itself failed.
        EXPECT_FALSE(mine.inTransaction()) << c.name;
        // The next round opens new connections on the same files, so the hold has to end here.
        other.execute("ROLLBACK");
    }
}

// Another workstation holds the file: an exclusive lock and a change not yet committed.
class HeldFileTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base goes first, as it creates cn and the table used below.
        DbTest::SetUp();
        // Begun with a plain statement and not a Transaction object, which would roll back at the
        // end of SetUp and free the file before the test starts.
        cn->execute("BEGIN EXCLUSIVE");
        cn->execute("INSERT INTO T (TId) VALUES (1)");
    }
};

TEST_F(HeldFileTest, OpeningWaitsOneBusyTimeoutThenNamesTheFile)
{
    // Long enough that a loaded machine's scheduling delay is small beside it.
    constexpr int timeout = 1000;
    QElapsedTimer clock;
    clock.start();
    try {
        Connection other(path, timeout);
        FAIL() << "a held file was opened";
    } catch (const Error& e) {
        const qint64 waited = clock.elapsed();
        EXPECT_TRUE(e.isLocked()) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
        // One wait for the whole open, not one per setting.
        EXPECT_GE(waited, timeout / 2);
        // With a timeout of 1000 the wait must lie between 500 and 1800 ms; two full waits in a
        // row would take about 2000 and fail here.
        EXPECT_LT(waited, timeout * 1.8);
    }
}

TEST_F(HeldFileTest, OpeningGoesOnWhenTheFileIsFreedDuringTheWait)
{
    // The thread alone uses cn until it is joined, while the test's own thread works with the
    // other connection. It commits after 100 ms, well inside the 5000 ms the opening may wait.
    std::thread holder([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cn->execute("COMMIT");
    });
    std::unique_ptr<Connection> other;
    EXPECT_NO_THROW(other = std::make_unique<Connection>(path, 5000));
    // Joined before the ASSERT below can leave the test: destroying a std::thread that is still
    // joinable ends the whole program.
    holder.join();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->query("SELECT TId FROM T").size(), 1u);
}

TEST_F(DbTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Goes out of scope without a commit, so its destructor must undo the insert.
        Transaction tx(*cn);
        cn->execute("INSERT INTO T (TId) VALUES (1)");
    }
    EXPECT_TRUE(cn->query("SELECT * FROM T").empty());
    EXPECT_FALSE(cn->inTransaction());
    {
        Transaction tx(*cn);
        cn->execute("INSERT INTO T (TId) VALUES (2)");
        tx.commit();
    }
    EXPECT_EQ(cn->query("SELECT * FROM T").size(), 1u);
}

TEST_F(DbTest, CachedStatementsCanNest)
{
    for (int i = 1; i <= 3; ++i)
        cn->execute("INSERT INTO T (TId, Name) VALUES (?, ?)", {i, QString::number(i)});
    int inner = 0;
    cn->forEach("SELECT TId FROM T ORDER BY TId", {}, [&](const Recordset::Row&, const auto&) {
        // This is the very text of the outer statement. A statement cache that handed out the one
        // still being read would restart or cut short the outer loop; with separate statements, 3
        // outer rows times 3 inner rows give 9.
        inner += static_cast<int>(cn->query("SELECT TId FROM T ORDER BY TId").size());
        return true;
    });
    EXPECT_EQ(inner, 9);
}

// The in-place read gives what the values would: Null as 0 and "", numbers,
// texts of any script as stored; it stops when told, nests, and a failing
// statement throws.
TEST_F(DbTest, ScanReadsEachRowInPlace)
{
    const QString hindi = QStringLiteral("\u0926\u0935\u093e\u0908");
    cn->execute("INSERT INTO T (TId, Name, DocDate) VALUES (1, NULL, '2026-03-31'), (2, ?, ''), (3, 'x', NULL), "
                "(4, 'stop', NULL)",
                {hindi});
    QStringList seen;
    cn->scan("SELECT TId, Name, DocDate FROM T WHERE TId >= ? ORDER BY TId", {1}, [&](const Connection::RowView& r) {
        // Returning false ends the scan before row 4 is recorded, which is why only three rows are
        // expected.
        if (r.text(1) == u"stop")
            return false;
        const int inner = int(cn->query("SELECT Count(*) FROM T WHERE TId < ?", {r.integer(0)})[0].toInt());
        // Row 2 gives "2|text|", the Hindi name, "||0|1": the id, a name that is not Null, an
        // empty date, 0 for the name read as a number, and one row with a smaller id.
        seen << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(r.integer(0))
                    .arg(r.isNull(1) ? "null" : "text", r.text(1), QString::fromUtf8(r.utf8(2)))
                    .arg(r.integer(1))
                    .arg(inner);
        return true;
    });
    EXPECT_EQ(seen, (QStringList{"1|null||2026-03-31|0|0", "2|text|" + hindi + "||0|1", "3|text|x||0|2"}));
    EXPECT_THROW(cn->scan("SELECT NoSuchColumn FROM T", {}, [](const Connection::RowView&) { return true; }), Error);

    // Numbers read as reals: stored reals, integers, Null as 0.
    std::vector<double> reals;
    // The last column is text and still reads as 2.5.
    cn->scan("SELECT 12.345, 7, NULL, '2.5'", {}, [&](const Connection::RowView& r) {
        for (int c = 0; c < 4; ++c)
            reals.push_back(r.real(c));
        return true;
    });
    EXPECT_EQ(reals, (std::vector<double>{12.345, 7.0, 0.0, 2.5}));
}

TEST_F(DbTest, InspectTellsOneReadingStatementFromTheRest)
{
    // A closing semicolon, blanks and comments do not count as a second statement, and a leading
    // WITH does not make a DELETE a read. When more follows, readOnly speaks for the first
    // statement alone: "SELECT ...; DELETE ..." gives single false but readOnly true, so a caller
    // that wants one harmless read must test both.
    struct Case { const char* sql; bool single; bool readOnly; } cases[] = {
        {"SELECT Name FROM T", true, true},
        {"SELECT Name FROM T; -- closed\n ;", true, true},
        {"WITH x AS (SELECT 1) DELETE FROM T", true, false},
        {"SELECT Name FROM T; DELETE FROM T", false, true},
        {"SELECT Name FROM T; not sql at all", false, true},
        {"INSERT INTO T (TId) VALUES (1)", true, false},
    };
    for (const Case& c : cases) {
        const Connection::StatementShape shape = cn->inspect(c.sql);
        EXPECT_EQ(shape.single, c.single) << c.sql;
        EXPECT_EQ(shape.readOnly, c.readOnly) << c.sql;
    }
    EXPECT_TRUE(cn->query("SELECT * FROM T").empty());  // nothing was run
    // The first statement must compile, or inspect throws; text after it need not, as the "not sql
    // at all" case shows.
    EXPECT_THROW(cn->inspect("SELEC 1"), Error);
}

TEST_F(DbTest, AttachedFilesJoin)
{
    auto other = Connection::create(dir.filePath("m.sdb"));
    other->executeScript("CREATE TABLE M (TId INTEGER, Label TEXT); INSERT INTO M VALUES (1, 'one');");
    // Closes the second file, so that cn attaches one no other connection has open.
    other.reset();
    cn->execute("INSERT INTO T (TId) VALUES (1)");
    cn->attach(dir.filePath("m.sdb"), "mst");
    EXPECT_EQ(cn->query("SELECT Label FROM T JOIN mst.M USING (TId)")["Label"].toString(), "one");
    // A schema name that is more than a plain name is refused, so it cannot carry further SQL into
    // the statement.
    EXPECT_THROW(cn->attach(dir.filePath("m.sdb"), "x; DROP TABLE T"), Error);
}

TEST(ValueTest, TextToNumberReadsLeadingDigits)
{
    // Blanks are skipped even between digits, so " 1 2 3" is 123. Reading stops at the first
    // character that cannot belong to a number, and an e without digits after it is dropped: "7e"
    // is 7 but "1.5e2" is 150.
    struct Case { const char* text; double number; } cases[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {" 1 2 3", 123}, {"-4.5kg", -4.5}, {"1.5e2", 150}, {"7e", 7}, {".5", 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Value(c.text).toDouble(), c.number) << c.text;
    EXPECT_EQ(Value(nullptr).toInt(), 0);
    EXPECT_EQ(Value(2.0).toString(), "2");
    EXPECT_EQ(Value(0).toString(), "0");
}

// A figure written as text never takes an exponent, however small or large.
TEST(ValueTest, NumberToTextWritesEveryDigitWithoutAnExponent)
{
    // In binary, 0.1 + 0.2 is 0.30000000000000004, so the text must be rounded enough to hide that
    // error and still keep all ten digits of -1234567.125.
    struct Case { double number; const char* text; } cases[] = {
        {0.0000001, "0.0000001"},
        {999999999999, "999999999999"},
        {1e12, "1000000000000"},
        {1e20, "100000000000000000000"},
        {-1234567.125, "-1234567.125"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.3"},
        {-0.00001, "-0.00001"},
        {0, "0"},
    };
    for (const Case& c : cases) {
        // numberText and Value::toString must agree, so that a figure reads the same whichever way
        // it becomes text.
        EXPECT_EQ(vv::db::numberText(c.number), c.text) << c.text;
        EXPECT_EQ(Value(c.number).toString(), c.text) << c.text;
    }
}

// The Jet-style functions as the SQL texts use them.
class JetFunctionTest : public DbTest {
protected:
    // The expression becomes part of the SQL text and only the values in p are bound. The result
    // is the first column of the single row.
    Value eval(const QString& expr, const Params& p = {}) { return cn->query("SELECT " + expr, p)[0]; }
};

TEST_F(JetFunctionTest, FormatOnStoredDates)
{
    // Minutes are written nn, as mm stands for the month; mmm gives its short English name. Text
    // that is not a date comes back unchanged.
    struct Case { const char* value; const char* pattern; const char* expected; } cases[] = {
        {"2025-03-31", "yyyyMMdd", "20250331"},
        {"2025-03-31 14:05:09", "yyyyMMdd", "20250331"},
        {"2025-03-31", "yyyy-MM-dd", "2025-03-31"},
        {"2025-03-31", "yyyyMM", "202503"},
        {"2025-03-01", "dd/mmm/yyyy", "01/Mar/2025"},
        {"2025-03-01", "dd-mmm-yyyy", "01-Mar-2025"},
        {"2025-03-31 14:05:09", "hh:nn:ss", "14:05:09"},
        {"not a date", "yyyyMMdd", "not a date"},
        {"", "yyyyMMdd", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval("Format(?, ?)", {c.value, c.pattern}).toString(), c.expected) << c.value << " " << c.pattern;
    EXPECT_TRUE(eval("Format(NULL, 'yyyyMMdd')").isNull());
    EXPECT_EQ(eval("Format(2.345, '0.00')").toString(), "2.35");
    // Halves round away from zero: rounding to the even neighbour would give -2.
    EXPECT_EQ(eval("Format(-2.5, '0')").toString(), "-3");
}

// A figure held as a real number and read as text by the text functions is
// written as every figure is: no exponent, no ".0" after a whole number.
TEST_F(JetFunctionTest, AFigureReadAsTextTakesNoExponent)
{
    struct Case { double number; const char* text; } cases[] = {
        {0.0000001, "0.0000001"},
        {-0.0000001, "-0.0000001"},
        {1234567.5, "1234567.5"},
        {1e12, "1000000000000"},
        {999999999999.99, "999999999999.99"},
        {12.0, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Bound as a real. SQLite's own conversion would turn 12.0 into "12.0" and 0.0000001 into
        // "1.0e-07", so each function has to write the number itself before working on it.
        const Params p{c.number};
        EXPECT_EQ(eval("Trim(?)", p).toString(), c.text);
        EXPECT_EQ(eval("UCase(?)", p).toString(), c.text);
        EXPECT_EQ(eval("Format(?)", p).toString(), c.text);
        EXPECT_EQ(eval("Mid(?, 1)", p).toString(), c.text);
        // Len counts the characters of the written figure, so 12.0 has length 2.
        EXPECT_EQ(eval("Len(?)", p).toInt(), QByteArray(c.text).size());
    }
    // A figure kept as text stays as it was written.
    EXPECT_EQ(eval("Trim(?)", {QStringLiteral("1.0e-07")}).toString(), "1.0e-07");
}

TEST_F(JetFunctionTest, TextFunctionsKeepNullsAndHandleEmptyText)
{
    // A start past the end gives empty text, and a length beyond the text gives all of it.
    // Function names work in any case and may nest, as in Trim(Ucase(' in')).
    struct Case { const char* expr; const char* expected; } cases[] = {
        {"UCase('abc')", "ABC"},
        {"Trim('  a b  ')", "a b"},
        {"Trim(Ucase(' in'))", "IN"},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid('abcdef', 4)", "def"},
        {"Mid('abc', 5, 2)", ""},
        {"Left('abcdef', 2)", "ab"},
        {"Right('abcdef', 2)", "ef"},
        {"Left('', 2)", ""},
        {"Right('ab', 5)", "ab"},
        {"Nz(NULL, 'x')", "x"},
        {"Val('12abc')", "12"},
        {"Val('')", "0"},
        {"Val('3.25')", "3.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.expr).toString(), c.expected) << c.expr;
    // Null passes through as Null, also for Val, although Val('') is 0.
    for (const char* expr : {"UCase(NULL)", "Trim(NULL)", "Mid(NULL, 1, 2)", "Left(NULL, 1)", "Right(NULL, 1)", "Val(NULL)"})
        EXPECT_TRUE(eval(expr).isNull()) << expr;
    EXPECT_EQ(eval("IsNull(NULL)").toInt(), 1);
    EXPECT_EQ(eval("IsNull('')").toInt(), 0);
}

TEST_F(JetFunctionTest, LeftJoinIsNotTakenForAFunction)
{
    cn->execute("INSERT INTO T (TId, Name) VALUES (1, 'Left(x)')");
    // One statement holds Left as a function, LEFT as a join word and Left( inside a quoted text;
    // only the first may be treated as a call. The join looks for TId 2, which does not exist, so
    // b.TId is Null.
    Recordset rs = cn->query("SELECT Left(T.Name, 4) AS L, b.TId FROM T LEFT JOIN T b ON b.TId = T.TId + 1 "
                             "WHERE T.Name = 'Left(x)'");
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs["L"].toString(), "Left");
    EXPECT_TRUE(rs["TId"].isNull());
    // The call is renamed even with a blank before its bracket, while the quoted 'Right(' stays as
    // it is.
    EXPECT_EQ(rewriteJetSql("select 'Right(' , Right (a,1) from t"), "select 'Right(' , JetRight (a,1) from t");
}

} // namespace
