// A party's last receipt on or before a date, as the bills' account
// summaries print it.

#include "common/context.h"
#include "services/balances/receipts.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace vv::test {
namespace {

class LastReceiptTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        db::Connection& y = *ctx().gCnYear;
        // Headers: receipts (67) of company 1 unless said; the lines name the party.
        y.execute("INSERT INTO File1 (File1Id, DocId, NewId, OldId, DocDate, ActId, ActEffect, DocAmt) VALUES "
                  "(2, '67', 1, 1, '2024-05-10', 1, '1', 300), (3, '67', 1, 1, '2024-05-20', 1, '1', 200), "
                  "(4, '67', 1, 1, '2024-06-02', 1, '1', 50), (5, '68', 1, 1, '2024-05-25', 1, '2', 999), "
                  "(6, '67', 2, 1, '2024-05-28', 1, '1', 888), "
                  "(8, '67', 1, 1, '2024-05-15', 1, '1', 20), (9, '67', 1, 1, '2024-05-15', 1, '1', 30), "
                  "(7, '67', 1, 1, '2024-05-16', 1, '1', 40), "
                  "(11, '67', 1, 1, '2024-05-15 18:00:00', 1, '1', 5), (12, '67', 1, 1, '2024-05-15 08:00:00', 1, '1', 6)");
        y.execute("INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) VALUES "
                  "(1, 2, 40, '2', 300), (2, 3, 40, '2', 200), (3, 4, 40, '2', 50), (4, 5, 40, '1', 999), "
                  "(5, 6, 40, '2', 888), (19, 8, 42, '2', 20), (11, 9, 42, '2', 30), (12, 7, 44, '2', 40), "
                  "(13, 11, 43, '2', 5), (14, 12, 43, '2', 6)");
    }
};

TEST_F(LastReceiptTest, LatestReceiptOnOrBeforeTheDateAndOnASharedDayTheHighestVoucher)
{
    const struct Case {
        qint64 party;
        QDate upTo;
        double amount;
        QDate date;  // invalid: none
    } cases[] = {
        {40, QDate(2024, 6, 1), 200, QDate(2024, 5, 20)},  // not the later receipt, the payment, another company's
        {40, QDate(2024, 5, 20), 200, QDate(2024, 5, 20)},  // the day itself counts
        {40, QDate(2024, 5, 19), 300, QDate(2024, 5, 10)},
        {40, QDate(2024, 5, 9), 0, QDate()},
        {41, QDate(2024, 6, 1), 0, QDate()},                 // a party with no receipt
        {42, QDate(2024, 6, 1), 30, QDate(2024, 5, 15)},     // two of one day: the higher File1Id
        {43, QDate(2024, 5, 15), 6, QDate(2024, 5, 15)},     // the day decides, not the time of day
        {44, QDate(2024, 5, 15), 0, QDate()},
        {0, QDate(2024, 6, 1), 0, QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.party).arg(c.upTo.toString(Qt::ISODate)).toStdString());
        const balances::LastReceipt r = balances::lastReceipt(*ctx().gCnYear, 1, c.party, c.upTo);
        EXPECT_DOUBLE_EQ(r.amount, c.amount);
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.found(), c.date.isValid());
    }
}

// The company's latest receipts are looked through first; a party whose last
// receipt lies behind them, even on the same day as the last one looked
// through, is found among its own lines.
TEST_F(LastReceiptTest, AReceiptBehindTheCompanysLatestOnesIsFoundAsWell)
{
    db::Connection& y = *ctx().gCnYear;
    // Twenty receipts of other parties, 100 to 119, all on 1 July after the
    // ones of the fixture; party 45 has a line on 100 and on 118 (both 1 July),
    // party 46 on 100 only, party 47 on 119 and on an older voucher.
    for (int i = 0; i < 20; ++i) {
        y.execute("INSERT INTO File1 (File1Id, DocId, NewId, OldId, DocDate, ActId, ActEffect, DocAmt) "
                  "VALUES (?, '67', 1, 1, '2024-07-01', 1, '1', 10)",
                  {100 + i});
        y.execute("INSERT INTO File2 (File1Id, ActId, ActEffect, Amt) VALUES (?, 50, '2', 10)", {100 + i});
    }
    y.execute("INSERT INTO File2 (File1Id, ActId, ActEffect, Amt) VALUES (100, 45, '2', 1), (118, 45, '2', 2), "
              "(100, 46, '2', 3), (119, 47, '2', 4), (2, 47, '2', 5)");
    const struct Case {
        qint64 party;
        QDate upTo;
        double amount;
        QDate date;
    } cases[] = {
        {45, QDate(2024, 7, 1), 2, QDate(2024, 7, 1)},   // the higher of two on the day, among the latest
        {46, QDate(2024, 7, 1), 3, QDate(2024, 7, 1)},   // behind the latest sixteen of the same day
        {47, QDate(2024, 7, 1), 4, QDate(2024, 7, 1)},
        {47, QDate(2024, 6, 30), 5, QDate(2024, 5, 10)},  // the day's receipts come after the date
        {40, QDate(2024, 7, 1), 50, QDate(2024, 6, 2)},
        {41, QDate(2024, 7, 1), 0, QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.party).arg(c.upTo.toString(Qt::ISODate)).toStdString());
        const balances::LastReceipt r = balances::lastReceipt(y, 1, c.party, c.upTo);
        EXPECT_DOUBLE_EQ(r.amount, c.amount);
        EXPECT_EQ(r.date, c.date);
    }
}

} // namespace
} // namespace vv::test
