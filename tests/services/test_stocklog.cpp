// The stock log of over-issues confirmed by the clerk.

#include "services/stock/stocklog.h"
#include "services_fixture.h"

#include "common/context.h"

using namespace vv;
using namespace vv::services::stock;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

class StockLogTest : public vv::test::ServicesTest {
protected:
    // Dereferences the context's connection afresh on each call, so it can't be used once a test
    // has reset gCnStkLog.
    static db::Connection& log() { return *ctx().gCnStkLog; }
};

TEST_F(StockLogTest, RowsInColumnOrder)
{
    ctx().gUserId = -1;  // the super user has no UserMst row
    SaveStkLog("SALES", "A", 17, QDate(2024, 5, 5), "D'Souza & Co", "Product 500", 3, 5);
    SaveStkLog("SALES", "A", 17, QDate(2024, 5, 5), "D'Souza & Co", "Product 501", 0, 2);
    const QStringList rows = dumpRows(log(), "SELECT * FROM StkLog ORDER BY StkLogId");
    ASSERT_EQ(rows.size(), 2);
    const QString today = QDate::currentDate().toString("dd-MM-yyyy");
    // The two-argument arg() fills %2 and %3 in one pass, so a percent sign in the company name is
    // not taken for a place marker. The compared text stops after the log date because the time of
    // day differs from run to run.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1|%1|%2|SALES|A|17|05-05-2024|D'Souza & Co|3|5|%3|")
                                       .arg(company())
                                       .arg(ctx().gCompName, today)))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith("|")) << "the super user's name is empty";
    EXPECT_TRUE(rows[1].startsWith("2|")) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains("|A|17|05-05-2024|"));
}

TEST_F(StockLogTest, TimeAndUserOfTheRow)
{
    ctx().gCnSec->execute("INSERT INTO UserMst (UserId, NewId, UserName) VALUES (5, ?, 'Meera')", {company()});
    // The entry carries the user's name, not the id, so the name is looked up before the row is
    // written.
    const StockLogEntry e{company(), "Test Traders", "DC", "", 4, QDate(2024, 6, 1), "Cash", 1, 2,
                          logUserName(ctx().gCnSec.get(), 5)};
    // Passing the moment in makes the stored time exact: 14:09:30 is kept as 14:09, without the
    // seconds.
    EXPECT_EQ(writeStockLog(log(), e, QDateTime(QDate(2024, 6, 2), QTime(14, 9, 30))), 1);
    EXPECT_EQ(dumpRows(log(), "SELECT LogDate, LogTime, LogUser FROM StkLog"), QStringList{"02-06-2024|14:09|Meera"});
    EXPECT_EQ(logUserName(ctx().gCnSec.get(), -1), "");
}

// The user's name cannot be read (no security file, a file without its
// table): the library's message, and the event is still logged, without a user.
TEST_F(StockLogTest, AnUnreadableSecurityFileStillLogsTheEvent)
{
    // An ordinary user id, so that saving has to look the name up in the security file.
    ctx().gUserId = 5;
    ctx().gCnSec->execute("DROP TABLE UserMst");
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    SaveStkLog("DC", "B", 8, QDate(2024, 7, 1), "Cash", "Product 500", 2, 3);
    // The second failure: now the connection itself is gone, not just its table.
    ctx().gCnSec.reset();
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    SaveStkLog("DC", "B", 9, QDate(2024, 7, 1), "Cash", "Product 500", 2, 3);
    scripted().verify();
    // Both rows are there with consecutive ids and an empty user, so neither failed look-up cost
    // an entry.
    EXPECT_EQ(dumpRows(log(), "SELECT StkLogId, LogText, LogDocNo, LogUser FROM StkLog ORDER BY StkLogId"),
              (QStringList{"1|DC|8|", "2|DC|9|"}));
}

TEST_F(StockLogTest, MissingLogFileIsReportedOnce)
{
    ctx().gCnStkLog.reset();
    // 3704 is ADO's number for an operation on a closed object, shown here for the absent log
    // connection.
    scripted().expect("(SaveStkLog) 3704-", ui::vbOK, "Information");
    SaveStkLog("SALES", "A", 1, QDate(2024, 5, 5), "Cash", "Product 500", 0, 1);
}

} // namespace
