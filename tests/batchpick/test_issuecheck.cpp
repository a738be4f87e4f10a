// The batch stock checks before a sale is saved: the year-end question with
// its stock-log row, the bill-date refusal, a bill moved later, and the lines
// that are not checked.

#include "batchpick_fixture.h"

#include "services/stock/issuecheck.h"

#include <functional>

using namespace vv;
using namespace vv::services::stock;
using vv::test::BatchPickTest;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

class IssueCheckTest : public BatchPickTest {
protected:
    long b = 0;
    void SetUp() override
    {
        BatchPickTest::SetUp();
        ctx().gUserId = -1;
        b = batch("B5", "2026-06-30");
    }
    IssueCheckInput bill(double qty, double free = 0, int unit = 0, long spId = 0)
    {
        IssueCheckInput in;
        in.companyId = 1;
        in.yearId = 1;
        in.docId = 93;
        in.spId = spId;
        in.billDate = d(6, 1);
        in.keptBillDate = d(6, 1);
        in.yearEnd = d(3, 31);
        in.godownId = Godown;
        in.locationId = 1;
        in.docPref = "S";
        in.docNo = 12;
        in.partyName = "Ramesh Stores";
        in.lines.push_back({1, "LOOSE", "", 700, 0, 0, 50, 0, false});  // not batch-controlled: never checked
        in.lines.push_back({2, "AMOXY CAPS", "B5", Caps, b, unit, qty, free, true});
        return in;
    }
    // A stored bill of 1 June issuing from the batch; returns its SPId.
    long storedBill(double basQty, const QDate& date = QDate())
    {
        return move(b, 93, date.isValid() ? date : d(6, 1), basQty);
    }
    static QStringList logRows()
    {
        return dumpRows(*ctx().gCnStkLog, "SELECT LogText, LogDocPref, LogDocNo, LogDocDate, LogParty, LogBalQty, "
                                          "LogIssQty FROM StkLog ORDER BY StkLogId");
    }
    static QString question(const QString& balance, const QString& qty)
    {
        return "Issuing quantity is more than balance quantity\rProduct Name : AMOXY CAPS\rBalance quantity : "
               + balance + "\rIssuing quantity : " + qty + "\rDo you want to continue";
    }
    bool check(const IssueCheckInput& in, int* row = nullptr) { return CheckSalBillStock(in, row); }
};

TEST_F(IssueCheckTest, ShortOnTheBillDateAsksLogsAndRefuses)
{
    receive(b, d(4, 5), 8);
    scripted().expect(question("8", "10"), ui::vbYes, "Message");
    scripted().expect("Product Quantity on Date 01-Jun-2024 is more than balance quantity. Batch No: B5 Product: "
                      "AMOXY CAPS Balance Qty: 8 Invoice Qty: 10",
                      ui::vbOK, "Message");
    int row = 0;
    EXPECT_FALSE(check(bill(10), &row));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(scripted().shown().at(0).buttons, ui::vbYesNo);
    EXPECT_EQ(scripted().shown().at(1).buttons, ui::vbCritical);
    EXPECT_EQ(logRows(), QStringList{"SALES|S|12|01-06-2024|Ramesh Stores|10|10"});
}

TEST_F(IssueCheckTest, ShortOnlyAtTheYearEndAsksLogsAndPasses)
{
    receive(b, d(4, 5), 12);
    move(b, 93, d(7, 1), 5);  // a later bill
    scripted().expect(question("7", "10"), ui::vbYes, "Message");
    EXPECT_TRUE(check(bill(10)));
    EXPECT_EQ(logRows(), QStringList{"SALES|S|12|01-06-2024|Ramesh Stores|10|10"});

    scripted().expect(question("7", "10"), ui::vbNo, "Message");
    int row = 0;
    EXPECT_FALSE(check(bill(10), &row)) << "No stops the save";
    EXPECT_EQ(row, 2);
    EXPECT_EQ(logRows().size(), 1);
}

// The line's issue is its quantity and free quantity in the first unit (the
// question names it so, in the line's unit),
// compared with its issue as loaded.
TEST_F(IssueCheckTest, WhatIsChecked)
{
    struct Case {
        const char* name;
        double received;
        double stored;  // the stored bill's issue, 0 for a new bill
        double qty, free;
        int unit;
        bool dontUpdate;
        QString question;  // "" for none
        bool result;
    };
    const Case cases[] = {
        {"enough stock", 10, 0, 10, 0, 0, false, "", true},
        {"free goods only", 3, 0, 0, 5, 0, false, question("3", "5"), false},
        {"free goods raised", 10, 10, 10, 2, 0, false, question("10", "12"), false},
        {"quantity lowered", 10, 10, 8, 0, 0, false, "", true},
        {"quantity kept though the stock is gone", 5, 10, 10, 0, 0, false, "", true},
        {"a box of ten strips", 8, 0, 1, 0, Box, false, question("8", "1"), false},
        {"Don't Update Stock", 0, 0, 50, 0, 0, true, "", true},
    };
    for (const Case& c : cases) {
        year().execute("DELETE FROM PrdEntDet");
        year().execute("DELETE FROM SP");
        receive(b, d(4, 5), c.received);
        const long sp = c.stored > 0 ? storedBill(c.stored) : 0;
        IssueCheckInput in = bill(c.qty, c.free, c.unit, sp);
        in.dontUpdateStock = c.dontUpdate;
        if (!c.question.isEmpty())
            scripted().expect(c.question, ui::vbNo, "Message");
        EXPECT_EQ(check(in), c.result) << c.name;
        scripted().verify();
    }
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(IssueCheckTest, ABillMovedLaterIsCheckedOnItsNewDate)
{
    receive(b, d(6, 1), 10);
    receive(b, d(6, 20), 5);
    const long sp = storedBill(8, d(6, 5));
    move(b, 93, d(6, 10), 5);  // another bill between
    IssueCheckInput in = bill(8, 0, 0, sp);
    in.keptBillDate = d(6, 5);
    in.billDate = d(6, 15);  // balance then: 10 - 5 (the bill's own 8 added back)
    scripted().expect("Product Quantity is more than balance quantity. Product: AMOXY CAPS Balance Qty: 5 Invoice "
                      "Qty: 8",
                      ui::vbOK, "Message");
    EXPECT_FALSE(check(in));

    in.billDate = d(6, 25);  // after the second receipt: 10
    EXPECT_TRUE(check(in));
    in.billDate = d(6, 3);   // moved earlier: no check
    EXPECT_TRUE(check(in));
}

// A challan's checks: every batch line against the batch's balance at the
// year's end, quantity and free quantity in the first unit, the challan's
// own earlier issue up to its date added back; Yes logs a "DC" row.
TEST_F(IssueCheckTest, ChallanAsksAboutEveryLineShortAtTheYearEnd)
{
    struct Case {
        const char* name;
        std::function<long()> prepare;  // the stored challan, 0 for a new one
        double qty, free;
        QString question;               // "" for none
    };
    const Case cases[] = {
        {"12 left, 13 asked", [this] { receive(b, d(4, 5), 12); return 0L; }, 13, 0, question("12", "13")},
        {"12 left, 12 issued", [this] { receive(b, d(4, 5), 12); return 0L; }, 12, 0, ""},
        {"free quantity counted", [this] { receive(b, d(4, 5), 11); return 0L; }, 10, 2, question("11", "12")},
        {"a later issue counts", [this] {
             receive(b, d(4, 5), 12);
             move(b, 93, d(7, 1), 5);
             return 0L;
         }, 10, 0, question("7", "10")},
        {"stock that comes later is there", [this] { receive(b, d(7, 1), 12); return 0L; }, 10, 0, ""},
        {"the stored challan's own issue comes back", [this] {
             receive(b, d(4, 5), 10);
             return move(b, 95, d(6, 1), 8);
         }, 10, 0, ""},
        {"its own issue dated after it does not", [this] {
             receive(b, d(4, 5), 10);
             return move(b, 95, d(6, 2), 8);
         }, 10, 0, question("2", "10")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        year().execute("DELETE FROM PrdEntDet");
        year().execute("DELETE FROM SP");
        IssueCheckInput in = bill(c.qty, c.free, 0, c.prepare());
        in.mode = IssueCheckInput::Mode::Challan;
        in.docId = 95;
        in.docPref = "DC";
        in.keptBillDate = d(5, 1);  // a later date refuses nothing on a challan
        if (!c.question.isEmpty())
            scripted().expect(c.question, ui::vbNo, "Message");
        EXPECT_EQ(check(in), c.question.isEmpty());
        scripted().verify();
    }
    EXPECT_TRUE(logRows().isEmpty());

    // Yes goes on and logs the issue in the first unit beside the quantity typed.
    year().execute("DELETE FROM PrdEntDet");
    receive(b, d(4, 5), 11);
    IssueCheckInput in = bill(10, 2);
    in.mode = IssueCheckInput::Mode::Challan;
    in.docId = 95;
    in.docPref = "DC";
    scripted().expect(question("11", "12"), ui::vbYes, "Message");
    EXPECT_TRUE(check(in));
    EXPECT_EQ(logRows(), QStringList{"DC|DC|12|01-06-2024|Ramesh Stores|12|10"});
}

} // namespace
