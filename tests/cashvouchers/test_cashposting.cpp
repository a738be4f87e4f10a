// The cash deposit and withdrawal service refusing what no window can store:
// each refusal with its message, nothing written, no transaction left open.

#include "cash_fixture.h"

#include <functional>
#include <limits>

namespace vv::test {
namespace {

namespace cash = vouchers::cash;
using vouchers::PostingError;

// Each refusal case starts from the valid voucher of deposit() and changes only what it needs, so
// the message can be put down to that change.
class CashPostingTest : public CashTest {
protected:
    cash::CashVoucher deposit()
    {
        cash::CashVoucher v;
        v.docId = cash::Deposit;
        v.docPref = "D";
        v.docNo = 1;
        v.docDate = day;
        v.bankActId = Bank;
        v.amount = 1000;
        // 500 x 2 plus coins of 0 makes 1000, equal to the amount. The "-1" line is the coins,
        // whose count is itself the money value.
        v.notes = {{"500", 2}, {"-1", 0}};
        return v;
    }
    qint64 rows(const char* table)
    {
        // A table name cannot be a bound parameter, so it is joined into the SQL; callers pass
        // literals.
        return year().query(QStringLiteral("Select Count(*) from ") + QLatin1String(table)).field(0, 0).toInt();
    }
};

TEST_F(CashPostingTest, WhatNoWindowCanStoreIsRefusedAndNothingWritten)
{
    // Must stay constexpr: the lambdas below capture nothing and can read a local only as a
    // constant.
    constexpr double typed23 = 12345678901234567890123.0;  // 23 digits typed into the amount box
    const struct {
        const char* name;
        std::function<void(cash::CashVoucher&)> change;
        const char* message;  // nullptr where the save goes through
    } cases[] = {
        {"amount of 23 digits", [](cash::CashVoucher& v) { v.amount = typed23; }, "Amount is too large."},
        {"amount of 23 digits, notes of as much", [](cash::CashVoucher& v) {
             v.amount = typed23;
             // The coins equal the amount, so the size is refused even when the totals agree.
             v.notes = {{"-1", typed23}};
         },
         "Amount is too large."},
        {"amount not a number",
         [](cash::CashVoucher& v) { v.amount = std::numeric_limits<double>::quiet_NaN(); },
         "Amount is not a number."},
        {"notes counted past range", [](cash::CashVoucher& v) { v.notes = {{"500", 3e12}, {"100", -3e12}}; },
         "Amount of the notes is too large."},
        {"coins not a number",
         [](cash::CashVoucher& v) { v.notes = {{"-1", std::numeric_limits<double>::infinity()}}; },
         "Amount of the notes is not a number."},
        {"dated the day after the year", [](cash::CashVoucher& v) { v.docDate = QDate(2025, 4, 1); },
         "Date is out of financial year"},
        {"withdrawal dated 2030",
         [](cash::CashVoucher& v) {
             v.docId = cash::Withdrawal;
             // With a cheque number and no notes, the date is left as the reason for refusal.
             v.chqNo = "C1";
             v.notes.clear();
             v.docDate = QDate(2030, 6, 1);
         },
         "Date is out of financial year"},
        {"bank not in the masters", [](cash::CashVoucher& v) { v.bankActId = 99; }, "Bank not found in the master."},
        // What may be stored.
        {"a lakh crore on the first day of the year",
         [](cash::CashVoucher& v) {
             v.amount = 1e12;
             // Notes of 1000 would not add up to this amount, so they are taken out; a deposit may
             // be saved without them.
             v.notes.clear();
             v.docDate = QDate(2024, 4, 1);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the counts below belong to this case alone and number 1 of the
        // series is free again.
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM File2");
        year().execute("DELETE FROM File4");
        cash::CashVoucher v = deposit();
        c.change(v);
        if (!c.message) {
            EXPECT_NO_THROW(cash::save(books(), v));
            EXPECT_EQ(rows("File1"), 1);
            continue;
        }
        // Only PostingError is caught; another exception ends the test as a failure.
        try {
            cash::save(books(), v);
            ADD_FAILURE() << "saved";
        } catch (const PostingError& e) {
            EXPECT_EQ(e.kind(), PostingError::Kind::Refused);
            EXPECT_EQ(e.message(), c.message);
        }
        // Checked in all three tables, as a refusal halfway through a save could leave rows in one
        // of them.
        EXPECT_EQ(rows("File1"), 0);
        EXPECT_EQ(rows("File2"), 0);
        EXPECT_EQ(rows("File4"), 0);
        EXPECT_FALSE(year().inTransaction());
    }
}

TEST_F(CashPostingTest, ASeriesAtTheLargestNumberHasNoNextAndNothingIsWritten)
{
    cash::CashVoucher last = deposit();
    // 2147483647 is the largest signed 32-bit value; it can still be stored itself.
    last.docNo = 2147483647;
    cash::save(books(), last);
    cash::CashVoucher again = deposit();
    // The number is already taken and there is none after it to move to, so the save must refuse
    // instead of wrapping round.
    again.docNo = 2147483647;
    try {
        cash::save(books(), again);
        ADD_FAILURE() << "saved";
    } catch (const PostingError& e) {
        EXPECT_EQ(e.kind(), PostingError::Kind::Refused);
        EXPECT_EQ(e.message(), "No number is left in this series. Please use another prefix.");
    }
    EXPECT_EQ(rows("File1"), 1);
    // The first voucher leaves one row, its 500 notes; the coins line of 0 is not stored beside
    // them.
    EXPECT_EQ(rows("File4"), 1);
    EXPECT_FALSE(year().inTransaction());
}

} // namespace
} // namespace vv::test
