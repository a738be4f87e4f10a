// The bill-wise runs of TmpBW (pending bills with interest, adjusted bills,
// an account group's bills after the re-stamp, the ageing side), the day
// counts' check, and the reminder letters' debtors and RemLet runs.

#include "ledger_fixture.h"

#include "reports/books/billwisewindows.h"
#include "services/reports/billwisereports.h"
#include "services/reports/daybook.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace vv;
using vv::test::scripted;

namespace {

// Stores open items and their adjustments straight into the year file, runs a report build against
// them, and compares the rows it leaves in the work file as text. An item keeps its full amount in
// AgA1 while payments against it sit in AgA2, so the balances the tests expect are worked out by
// the build and not stored by the helpers. Each build returns a run id, which picks its rows out
// of the work table and, handed to the next build as the previous run, has them replaced. The id
// counters are members, so they start from 0 in each test.
class BillWiseBuildTest : public test::LedgerTest {
protected:
    // An open item of an account (its group as stored when it was saved).
    qint64 item(qint64 act, int kind, const QString& pref, int no, QDate date, QDate due, double amt,
                const char* effect, int grp = 4)
    {
        const qint64 id = ++m_item;
        // The amount goes in unsigned and the side is carried by ActEffect, "1" debit or "2"
        // credit. A negative amount in a report is therefore the build's doing.
        year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, GrpId, "
                       "ActId, ActEffect, DocAmt) VALUES (?, 1, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, kind, pref, no, date, due, grp, act, effect, amt});
        return id;
    }
    // An adjustment against an item by a document of `docAmt`.
    void adjust(qint64 item, qint64 act, int kind, const QString& pref, int no, QDate date, double adj, double docAmt,
                int grp = 4)
    {
        // Holds two amounts: AdjAmt is the part set against this item, DocAmt the whole of the
        // adjusting document. They differ when a document covers more than this item, as 300 out
        // of 800.
        year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, GrpId, "
                       "ActId, DocAmt, AdjAmt) VALUES (?, ?, 1, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {++m_adj, item, kind, pref, no, date, grp, act, docAmt, adj});
    }
    // The as-on date and today differ on purpose: the pending bills show the first in CurDate and
    // the second in DocDateA, so a build that mixed them up would fail.
    reports::BillWiseScope scope(QDate asOn = {2024, 5, 31})
    {
        reports::BillWiseScope s;
        s.asOn = asOn;
        s.today = {2024, 6, 5};
        return s;
    }
    // Ordering by rowid gives the rows as the build inserted them, so the comparisons check the
    // order of the report as well as its content.
    QStringList rows(qint64 run, const QString& columns)
    {
        return test::dumpRows(work(), "SELECT " + columns + " FROM TmpBW WHERE TmpBWId = " + QString::number(run)
                                          + " ORDER BY rowid");
    }
    db::Connection& defs() { return *ctx().gCnDatSet; }
    qint64 m_item = 0, m_adj = 0;
};

TEST_F(BillWiseBuildTest, PendingBillsCarryTheirSignedBalanceTheLargerSelfAmountAndInterestByKind)
{
    // B's purchase bill of 1000.00 (kind 92), due 1 May, 400.00 paid on it.
    const qint64 pur = item(B, 92, "P", 11, {2024, 4, 20}, {2024, 5, 1}, 1000, "2");
    // Leaves 1000 - 400 = 600 open, shown as -600.00 because the bill is a credit item.
    adjust(pur, B, 68, "PM", 3, {2024, 5, 20}, 400, 400);
    // A sales bill of 500.00 (kind 93) whose own document also adjusted an advance: that document's 800.00 shows.
    const qint64 sal = item(B, 93, "S", 4, {2024, 5, 10}, {2024, 5, 21}, 500, "1");
    const qint64 adv = item(B, 67, "R", 2, {2024, 5, 2}, {2024, 5, 2}, 300, "2");
    // Uses up the whole advance of 300, so R2 gets no line. The same row is where the 800.00 shown
    // for S4 comes from, while S4's balance stays at its own 500.00.
    adjust(adv, B, 93, "S", 4, {2024, 5, 10}, 300, 800);
    // A receipt left open (interest 0), a bill paid in full, one paid after the as-on date, one dated after it.
    item(B, 67, "R", 5, {2024, 5, 25}, {2024, 5, 25}, 120, "2");
    const qint64 paid = item(B, 92, "P", 12, {2024, 5, 1}, {2024, 5, 1}, 250, "2");
    // 250 against 250 leaves nothing open, and an item with a zero balance is not listed.
    adjust(paid, B, 68, "PM", 4, {2024, 5, 3}, 250, 250);
    const qint64 late = item(B, 92, "P", 13, {2024, 5, 2}, {2024, 5, 2}, 90, "2");
    // Dated 15 June, after the as-on date of 31 May, yet it still lowers the balance: 90 - 40 =
    // 50. The as-on date keeps out later items, not later adjustments.
    adjust(late, B, 68, "PM", 9, {2024, 6, 15}, 40, 40);
    item(B, 92, "P", 14, {2024, 6, 2}, {2024, 6, 2}, 77, "2");

    reports::PendingRequest r;
    r.actId = B;
    r.rate = 18;
    r.scope = scope();
    const reports::BillWiseResult res = reports::buildPendingBills(year(), defs(), work(), r, 0);
    // Counts the items read, not the lines written: six are read for the four lines below, since
    // settled items are read before they are left out.
    EXPECT_EQ(res.itemsRead, 6);
    // Lines come in the order the items were stored, not by due date: P13, due 2 May, stands after
    // R5, due 25 May. Debit items are positive and credit items negative.
    EXPECT_EQ(rows(res.runId, "DocPref, DocNo, DocDate, DocType, DueDate, printf('%.2f', DocAmt), printf('%.2f', BalAmt), "
                              "CurDate, Account, DocPrefA, DocNoA, DocDateA, DocTypeA, AdjAmt, Ext"),
              QStringList({"P|11|2024-04-20|PURC|2024-05-01|-1000.00|-600.00|2024-05-31|||0|2024-06-05||0|",
                           "S|4|2024-05-10|SALE|2024-05-21|800.00|500.00|2024-05-31|||0|2024-06-05||0|",
                           "R|5|2024-05-25|RCPT|2024-05-25|-120.00|-120.00|2024-05-31|||0|2024-06-05||0|",
                           "P|13|2024-05-02|PURC|2024-05-02|-90.00|-50.00|2024-05-31|||0|2024-06-05||0|"}))
        << rows(res.runId, "DocPref, DocNo, CurDate, Account, DocPrefA, DocNoA, DocDateA, DocTypeA, AdjAmt, Ext")
               .join('\n')
               .toStdString();
    const QStringList interest = rows(res.runId, "Interest");
    ASSERT_EQ(interest.size(), 4);
    // 30 × (−600 × 18 ÷ 100 ÷ 365), negated for a purchase: 8.8767…
    EXPECT_NEAR(interest[0].toDouble(), 30.0 * (600.0 * 18 / 100 / 365), 1e-9);
    // 21 May to 31 May is 10 days on 500.00, about 2.47. The days run from the due date, not from
    // the document date of 10 May.
    EXPECT_NEAR(interest[1].toDouble(), 10.0 * (500.0 * 18 / 100 / 365), 1e-9);
    EXPECT_EQ(interest[2].toDouble(), 0.0);
    // 29 days from 2 May on the 50.00 left after the June payment, about 0.72. Like P11, the
    // balance is negative but the interest comes out positive.
    EXPECT_NEAR(interest[3].toDouble(), 29.0 * (50.0 * 18 / 100 / 365), 1e-9);

    // "Sales bills only" and "Purchase bills only" take their kind lists.
    r.bills = reports::PendingRequest::Bills::Sales;
    const reports::BillWiseResult sales = reports::buildPendingBills(year(), defs(), work(), r, res.runId);
    EXPECT_EQ(rows(sales.runId, "DocPref || DocNo"), QStringList({"S4"}));
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM TmpBW"), QStringList({"1"}));  // the previous run is gone
    r.bills = reports::PendingRequest::Bills::Purchase;
    const reports::BillWiseResult purchases = reports::buildPendingBills(year(), defs(), work(), r, sales.runId);
    // The open receipt R5 is in neither list: it shows only when the bills are not narrowed to a
    // kind.
    EXPECT_EQ(rows(purchases.runId, "DocPref || DocNo"), QStringList({"P11", "P13"}));
}

TEST_F(BillWiseBuildTest, AdjustedBillsAreOneLinePerAdjustmentInItemOrderWithTheItemsBalance)
{
    const qint64 bill = item(A, 93, "S", 1, {2024, 4, 10}, {2024, 4, 30}, 1000, "1");
    adjust(bill, A, 67, "R", 7, {2024, 4, 20}, 600, 600);
    // The paying document is of 900, but only the 400 set against this bill is expected in AdjAmt.
    adjust(bill, A, 67, "R", 8, {2024, 6, 20}, 400, 900);  // after the as-on date: listed too
    item(A, 93, "S", 2, {2024, 4, 12}, {2024, 4, 30}, 300, "1");  // no adjustment: no line
    const reports::BillWiseResult r = reports::buildAdjustedBills(year(), defs(), work(), A, scope(), 0);
    // The balance is the item's final one, 1000 - 600 - 400 = 0, repeated on both lines and not
    // run down from 400 to 0. A settled bill is listed here, unlike in the pending bills. CurDate
    // stays null, which the query turns into "-".
    EXPECT_EQ(rows(r.runId, "AgId, DocPref, DocNo, DocType, printf('%.2f', DocAmt), printf('%.2f', BalAmt), DocPrefA, "
                            "DocNoA, DocDateA, DocTypeA, printf('%.2f', AdjAmt), IFNULL(CurDate, '-')"),
              QStringList({QString::number(bill) + "|S|1|SALE|1000.00|0.00|R|7|2024-04-20|RCPT|600.00|-",
                           QString::number(bill) + "|S|1|SALE|1000.00|0.00|R|8|2024-06-20|RCPT|400.00|-"}));
}

TEST_F(BillWiseBuildTest, TheGroupReportFilesBillsUnderTheAccountsPresentGroupAndTakesBothKindListsUnderBoth)
{
    // A and C (sundry debtors, group 4) have bills stamped 4; A then moves to group 16.
    item(A, 93, "S", 1, {2024, 4, 10}, {2024, 4, 25}, 700, "1");
    const qint64 aPur = item(A, 92, "P", 2, {2024, 4, 11}, {2024, 4, 20}, 500, "2");
    adjust(aPur, A, 68, "PM", 1, {2024, 4, 15}, 100, 100);
    item(A, 67, "R", 3, {2024, 4, 12}, {2024, 4, 12}, 50, "2");
    item(C, 93, "S", 9, {2024, 4, 13}, {2024, 4, 22}, 300, "1");
    // Changes the account master only. A's stored items and its adjustment still say group 4 until
    // a group report re-stamps them.
    mst().execute("UPDATE ActMst SET ActGrpId = 16 WHERE ActId = ?", {A});

    // Makes a fresh request for each call, so no setting carries over from one case to the next.
    // With the previous run left at 0 the older rows stay in TmpBW, and rows() tells the runs
    // apart by id.
    auto run = [&](qint64 group, reports::GroupRequest::Side side, bool billsOnly, qint64 previous = 0) {
        reports::GroupRequest r;
        r.groupId = group;
        r.side = side;
        r.salesPurchaseOnly = billsOnly;
        r.scope = scope();
        return reports::buildGroupBills(year(), mst(), defs(), work(), r, previous);
    };
    using Side = reports::GroupRequest::Side;
    // This first run has to re-stamp before it selects; otherwise A's three items would still be
    // listed under group 4 beside S9.
    const reports::BillWiseResult g4 = run(4, Side::Both, false);
    EXPECT_EQ(rows(g4.runId, "Account, DocPref || DocNo"), QStringList({"Chetan Stores|S9"}));
    // UNION ALL keeps one value from each table. A plain UNION would merge the two equal 16s into
    // a single row and hide which table was stamped. Account 101 is A.
    EXPECT_EQ(test::dumpRows(year(), "SELECT DISTINCT GrpId FROM AgA1 WHERE ActId = 101 UNION ALL "
                                     "SELECT DISTINCT GrpId FROM AgA2 WHERE ActId = 101"),
              QStringList({"16", "16"}));
    // In due-date order; credit items negated under "Both", receivables positive.
    const reports::BillWiseResult both = run(16, Side::Both, true, g4.runId);
    EXPECT_EQ(rows(both.runId, "Account, DocPref || DocNo, printf('%.2f', DocAmt), printf('%.2f', BalAmt), CurDate"),
              QStringList({"Arun Medicals|P2|-500.00|-400.00|2024-05-31", "Arun Medicals|S1|700.00|700.00|2024-05-31"}));
    struct Case {
        Side side;
        bool billsOnly;
        QStringList docs;
    };
    // Limiting to sales and purchase bills drops only R3, so it makes no difference to the
    // receivable side, where S1 is A's one debit item. R3 leads the lists it is in because it is
    // due first, on 12 April.
    for (const Case& c : {Case{Side::Receivable, true, {"S1"}}, Case{Side::Receivable, false, {"S1"}},
                          Case{Side::Payable, true, {"P2"}}, Case{Side::Payable, false, {"R3", "P2"}},
                          Case{Side::Both, false, {"R3", "P2", "S1"}}}) {
        const reports::BillWiseResult r = run(16, c.side, c.billsOnly);
        EXPECT_EQ(rows(r.runId, "DocPref || DocNo"), c.docs) << static_cast<int>(c.side) << c.billsOnly;
    }
    // The re-stamping's progress counts the company's accounts, then the items follow.
    const qint64 accounts = mst().query("SELECT COUNT(*) FROM ActMst WHERE NewId = 1")[0].toInt();
    std::vector<std::tuple<QString, qint64, qint64>> seen;
    reports::GroupRequest r;
    r.groupId = 16;
    r.scope = scope();
    reports::buildGroupBills(year(), mst(), defs(), work(), r, 0, [&](const QString& step, qint64 done, qint64 total) {
        seen.emplace_back(step, done, total);
    });
    // Stops the test here if there are too few calls, as the lines below index into the list and
    // take its last entry.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_tuple(QString("Updating Group"), qint64(0), accounts));
    // The re-stamp reports once at the start and once when complete, with no steps in between, so
    // the second call already has the full count.
    EXPECT_EQ(seen[1], std::make_tuple(QString("Updating Group"), accounts, accounts));
    EXPECT_EQ(std::get<2>(seen.back()), 3);  // R3, P2 and S1 read
}

TEST_F(BillWiseBuildTest, TheAgeingTakesOneSideWithStoredSignsAndTheDayCountsAreChecked)
{
    item(A, 93, "S", 1, {2024, 3, 10}, {2024, 3, 20}, 700, "1");
    // Kind -1 is shown as OPBL. Its prefix is empty and its number 0, so prefix and number joined
    // read just "0".
    item(A, -1, "", 0, {2024, 4, 1}, {2024, 4, 1}, 150, "1");  // an opening item
    item(A, 67, "R", 3, {2024, 4, 12}, {2024, 4, 12}, 50, "2");
    reports::AgeingRequest r;
    r.actId = A;
    r.scope = scope();
    const reports::BillWiseResult rec = reports::buildAgeing(year(), defs(), work(), r, 0);
    EXPECT_EQ(rows(rec.runId, "DocPref || DocNo, DocType, printf('%.2f', DocAmt), printf('%.2f', BalAmt), CurDate"),
              QStringList({"S1|SALE|700.00|700.00|2024-05-31", "0|OPBL|150.00|150.00|2024-05-31"}));
    // The credit side shows R3 as 50.00, the amount as stored, where the pending bills and the
    // group report under "Both" would negate it.
    r.receivable = false;
    const reports::BillWiseResult pay = reports::buildAgeing(year(), defs(), work(), r, rec.runId);
    EXPECT_EQ(rows(pay.runId, "DocPref || DocNo, printf('%.2f', DocAmt)"), QStringList({"R3|50.00"}));

    struct Case {
        const char *a, *b, *c;
        const char* message;  // nullptr: accepted
    };
    // The refused cases also fix the order of the checks: "0/60/-1" breaks the rising order too,
    // but gets the message about negative days. Three zeros pass although they do not rise, while
    // 30/30 is refused. An empty third count after 30 and 60 fails as not being more than the
    // second.
    for (const Case& c : {Case{"30", "60", "90", nullptr}, Case{"0", "0", "0", nullptr}, Case{"0", "60", "90", nullptr},
                          Case{"", "", "", "Please enter the ageing days."},
                          Case{"30", "30", "90", "Second ageing days sould be more than first."},
                          Case{"30", "60", "45", "Third ageing days sould be more than second."},
                          Case{"30", "60", "", "Third ageing days sould be more than second."},
                          Case{"-5", "60", "90", "Ageing days should not be less than zero"},
                          Case{"0", "60", "-1", "Ageing days should not be less than zero"}}) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + "/" + c.c);
        // Set before the call, because the check itself shows the message while it runs.
        if (c.message)
            scripted().expect(c.message);
        EXPECT_EQ(reports::ageingDaysValid(c.a, c.b, c.c), c.message == nullptr);
        scripted().verify();
    }
}

TEST_F(BillWiseBuildTest, RemindersListDebitBalancesOfGroupFourAndTwoRunsLeaveOne)
{
    opening(A, 100);
    // The receipt credits A with 100 against its opening of 100 Dr. The header account 1 only
    // takes the other side.
    voucher("67", "R", 1, {2024, 5, 10}, 1, "1", 100, {{A, "2", 100}});  // A settles: 0
    opening(C, -50);                                                      // C in credit
    opening(E, 0.01);                                                     // E owes a paisa
    opening(B, 900);                                                      // B: group 5
    voucher("67", "R", 2, {2024, 5, 12}, 1, "1", 0.01, {{E, "2", 0.01}});  // after the date
    // As on 11 May only E is left: A is settled, C is in credit, B is in another group, and the
    // receipt that clears E is dated a day later.
    const std::vector<reports::DebtorBalance> d = reports::debtorBalances(year(), mst(), {2024, 5, 11}, 1, 1);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].actId, E);
    EXPECT_EQ(d[0].name, "Eshan Traders");
    EXPECT_DOUBLE_EQ(d[0].balance, 0.01);
    // Postings of the date itself count.
    EXPECT_TRUE(reports::debtorBalances(year(), mst(), {2024, 5, 12}, 1, 1).empty());

    // Rows given without a third value count as ticked, so both are written.
    const qint64 first = reports::writeReminderRun(work(), {{E, 0.01}, {C, 5}}, 0);
    const qint64 second = reports::writeReminderRun(work(), {{E, 0.01}}, first);
    // The query has no run filter, so the one row also proves that both rows of the first run are
    // gone. Account 105 is E.
    EXPECT_EQ(test::dumpRows(work(), "SELECT RemLetId, ActId, printf('%.2f', DrBal) FROM RemLet"),
              QStringList({QString::number(second) + "|105|0.01"}));
}

// The letters' run counts every row of the list, ticked or not, and writes
// the ticked ones only.
TEST_F(BillWiseBuildTest, TheLettersRunCountsEveryListRowAndWritesTheTickedOnes)
{
    std::vector<qint64> done;
    const qint64 run = reports::writeReminderRun(work(), {{A, 70, false}, {C, 80, true}, {E, 5, false}}, 0,
                                                 [&](const QString&, qint64 d, qint64 total) {
                                                     EXPECT_EQ(total, 3);
                                                     done.push_back(d);
                                                 });
    // One call with 0 before the first row, then one after each row, including the unticked A and
    // E, so the count ends at the total.
    EXPECT_EQ(done, (std::vector<qint64>{0, 1, 2, 3}));
    EXPECT_EQ(test::dumpRows(work(), "SELECT RemLetId, ActId, printf('%.2f', DrBal) FROM RemLet"),
              QStringList({QString::number(run) + "|" + QString::number(C) + "|80.00"}));
}

// A re-stamp of the groups that fails is handed its description and the
// report goes on with the items as they are stamped.
TEST_F(BillWiseBuildTest, AFailingRestampIsToldAndTheGroupReportGoesOn)
{
    item(C, 93, "S", 9, {2024, 4, 13}, {2024, 4, 22}, 300, "1");
    mst().execute("UPDATE ActMst SET ActGrpId = 16 WHERE ActId = ?", {C});
    // Makes every update of an item fail, which stops the re-stamp while reading the items still
    // works.
    year().execute("CREATE TRIGGER stuck BEFORE UPDATE ON AgA1 BEGIN SELECT RAISE(ABORT, 'file is locked'); END");
    QStringList told;
    reports::GroupRequest r;
    r.groupId = 4;
    r.scope = scope();
    r.restampFailed = [&](const QString& description) { told << description; };
    const reports::BillWiseResult g = reports::buildGroupBills(year(), mst(), defs(), work(), r, 0);
    year().execute("DROP TRIGGER stuck");
    // The failure is told once for the whole re-stamp. The check must stop the test when nothing
    // was told, since the next line reads the first entry.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("file is locked")) << told[0].toStdString();
    // The item is still stamped with its former group.
    EXPECT_EQ(rows(g.runId, "DocPref || DocNo"), QStringList({"S9"}));
    // The failed re-stamp must not leave its transaction open on the year file, where later writes
    // would fall into it.
    EXPECT_FALSE(year().inTransaction());
}

// A build failing part way leaves no transaction open. The pending bills
// and the day book keep the previous run as it was; the group report and
// the letters delete it first, in a transaction of their own, so neither run
// is left.
TEST_F(BillWiseBuildTest, ABuildFailingPartWayKeepsOrHasAlreadyDroppedThePreviousRunAndLeavesNoTransactionOpen)
{
    item(A, 93, "S", 1, {2024, 4, 10}, {2024, 4, 25}, 700, "1");
    item(A, 93, "S", 2, {2024, 4, 11}, {2024, 4, 25}, 300, "1");
    item(A, 92, "P", 3, {2024, 4, 12}, {2024, 4, 25}, 200, "2");
    opening(A, 100);
    opening(C, 100);
    // Two lines, 30 and 20, against a debit of 50 give the day book more than one row to write,
    // which the failure below depends on.
    voucher("67", "R", 1, {2024, 4, 10}, 1, "1", 50, {{A, "2", 30}, {C, "2", 20}});
    reports::PendingRequest pending;
    pending.actId = A;
    pending.scope = scope();
    reports::GroupRequest group;
    group.groupId = 4;
    group.scope = scope();
    reports::DayBookRequest day;
    day.date = {2024, 4, 10};
    struct Case {
        const char* table;
        const char* runColumn;
        std::function<qint64(qint64)> build;
        // True where the previous run is deleted in a transaction of its own, so a later failure
        // cannot bring it back.
        bool previousGoesFirst;
    };
    const std::vector<Case> cases{
        {"TmpBW", "TmpBWId",
         [&](qint64 previous) { return reports::buildPendingBills(year(), defs(), work(), pending, previous).runId; },
         false},
        {"TmpBW", "TmpBWId",
         [&](qint64 previous) {
             return reports::buildGroupBills(year(), mst(), defs(), work(), group, previous).runId;
         },
         true},
        {"DayBook", "DBId", [&](qint64 previous) { return reports::buildDayBook(year(), mst(), work(), day, previous); },
         false},
        {"RemLet", "RemLetId",
         [&](qint64 previous) { return reports::writeReminderRun(work(), {{A, 70}, {C, 80}, {E, 5}}, previous); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const qint64 first = c.build(0);
        // Reads the whole table and not one run, so a row left behind by the failed build would
        // show up in the comparison.
        const QString all = QString("SELECT * FROM %1 ORDER BY rowid").arg(c.table);
        const QStringList before = test::dumpRows(work(), all);
        // The trigger strikes at the second row of a run. A build that writes a single row would
        // finish and the case would prove nothing.
        ASSERT_GE(before.size(), 2);
        // The disk fills as the second row of the next run goes in.
        work().execute(QString("CREATE TRIGGER full BEFORE INSERT ON %1 WHEN (SELECT COUNT(*) FROM %1 WHERE %2 = "
                               "NEW.%2) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                           .arg(c.table, c.runColumn));
        // The trigger counts only rows with the new run's id, so rows kept from the previous run
        // do not set it off early. The first row goes in and the second aborts.
        EXPECT_ANY_THROW(c.build(first));
        // Where the previous run is kept, equality with the earlier rows also shows that the one
        // row already inserted was rolled back.
        EXPECT_EQ(test::dumpRows(work(), all), c.previousGoesFirst ? QStringList{} : before);
        EXPECT_FALSE(work().inTransaction());
        // Must go before the next case, whose own first build would otherwise fail when it uses
        // the same table, and whose trigger has the same name.
        work().execute("DROP TRIGGER full");
        // Clears what is left of the first run. Two cases share TmpBW, and rows left over would
        // mix into the next case's whole-table comparison.
        reports::dropRun(work(), {c.table, c.runColumn, QString()}, first);
    }
}

} // namespace
