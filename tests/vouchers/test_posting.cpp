/*
 * Saves vouchers into a year database and compares three things: the stored rows, what the save
 * wrote back into the caller's Voucher, and the PostingError thrown when it refuses. A header goes
 * to File1, its lines to File2 and the personal part of a line to File3, so a refusal is checked
 * by finding those tables empty or unchanged. Failures are told apart by the error's kind and
 * exact message, and several tests also check that no transaction stays open. Table-driven tests
 * delete the rows between cases, because the expected ids and row counts assume that a case starts
 * from empty tables.
 */
#include "vouchers_fixture.h"
#include "common/editguard.h"
#include "support/damaged_files.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <functional>
#include <limits>

using namespace vv;
using vouchers::PostingError;
using vouchers::VoucherLine;
using vv::test::dumpRows;

namespace {

// Adds the shared check for refusals to the voucher fixture. It fits errors of kind Refused; the
// tests for busy, damaged or deleted data catch the error themselves because they expect another
// kind or message.
class PostingTest : public test::VoucherTest {
protected:
    // The save refused with its message, and no transaction left open.
    void expectRefused(vouchers::Voucher& v, const QString& message)
    {
        try {
            save(v);
            // Reached when save() returns normally. Without this line a voucher wrongly accepted
            // would pass the test, since the checks in the handler would not run.
            ADD_FAILURE() << "saved";
        } catch (const PostingError& e) {
            EXPECT_EQ(e.kind(), PostingError::Kind::Refused);
            EXPECT_EQ(e.message(), message);
        }
        // A transaction left open would keep its lock on the file and swallow the next save, so
        // this is checked after the exception has passed out of save().
        EXPECT_FALSE(year().inTransaction());
    }
};

TEST_F(PostingTest, ABankReceiptInAnEmptyYearWritesTheRowsAsStored)
{
    // The header amount comes from the lines: 100 + 50.25 = 150.25 in the expected row. Both lines
    // carry effect 2, the side a receipt posts to its line accounts.
    auto v = voucher(67, Bank, {{PartyA, 0, 100}, {Rent, 0, 50.25}});
    v.docRmk = "June";
    v.chqNo = "CH123";
    v.chqDate = QDate(2024, 6, 9);
    v.drawnBank = OtherBank;
    v.depositList = 2;
    v.costId = 3;
    const auto r = save(v);
    // The new id comes back twice, in the result and in the voucher. The second matters for later
    // calls: a voucher that holds an id is saved as an edit.
    EXPECT_EQ(r.file1Id, 1);
    EXPECT_EQ(v.file1Id, 1);
    EXPECT_EQ(headers(), QStringList{"1|67|R|1|1|1|1|0|1|2024-06-10|00:00|3|40|1|150.25|June|CH123|2024-06-09|41|0|0|-1|3|2"});
    // The header's cheque number and drawn-on bank stay on the header. The lines keep an empty
    // number, bank 0 and the default cheque date, although CH123 and bank 41 were given.
    EXPECT_EQ(lines(), (QStringList{"1|1|4|50|2|100.00||2024-06-12|0|||<null>",
                                    "2|1|9|60|2|50.25||2024-06-12|0|||<null>"}));
    EXPECT_TRUE(personal().isEmpty());
}

TEST_F(PostingTest, ChequeFieldsFollowTheHeaderAccountsGroup)
{
    // A cash receipt forgets a cheque typed before; a journal never has one.
    auto cash = voucher(67, CashAct, {{PartyA, 0, 10}});
    // Both fields are filled on purpose. The save has to blank them in the row, and below also in
    // the voucher object, so that the caller shows what was stored.
    cash.chqNo = "CH9";
    cash.drawnBank = OtherBank;
    save(cash);
    auto jv = voucher(69, Rent, {{Salaries, 0, 10}}, "J");
    jv.chqNo = "CH10";
    save(jv);
    EXPECT_EQ(dumpRows(year(), "SELECT DocId, ChqNo, ChqDate, DrawnBank, File1Ext FROM File1 ORDER BY File1Id"),
              (QStringList{"67||2024-06-12|0|", "69||2024-06-12|0|"}));
    EXPECT_EQ(cash.chqNo, "");
    EXPECT_EQ(cash.drawnBank, 0);
}

TEST_F(PostingTest, ATakenNumberIsReplacedByTheNextOfItsPrefixWithoutAWord)
{
    // Numbers 5 and 9 leave a gap. The replacement further down is 10, one past the highest, and
    // not 6, the first free number after the one typed.
    auto a = voucher(67, CashAct, {{PartyA, 0, 10}}, "R", 5);
    save(a);
    auto b = voucher(67, CashAct, {{PartyA, 0, 10}}, "R", 9);
    save(b);
    // Number 5 under R is taken for kind 67 but free for kind 68, so this voucher keeps its
    // number.
    auto other = voucher(68, CashAct, {{PartyA, 0, 10}}, "R", 5);  // another kind: its own series
    EXPECT_FALSE(save(other).renumbered);

    // Prefixes are compared trimmed and without regard to case, so "r " falls into the R series
    // and finds 5 taken. The row still stores the prefix as typed, with its space. This is the
    // fourth save, hence File1Id 4.
    auto c = voucher(67, CashAct, {{PartyA, 0, 10}}, "r ", 5);
    const auto r = save(c);
    EXPECT_TRUE(r.renumbered);
    EXPECT_EQ(r.docNo, 10);
    EXPECT_EQ(c.docNo, 10);
    EXPECT_EQ(dumpRows(year(), "SELECT DocPref, DocNo FROM File1 WHERE File1Id = 4"), QStringList{"r |10"});
    // The renumbering is told to the caller through the result's flag and number; no message box
    // may appear on the way.
    EXPECT_TRUE(test::scripted().shown().empty());

    const auto bk = books();
    // The lookup ignores the leading space and the case as well, and returns the File1Id of the
    // second voucher saved, not a voucher number.
    EXPECT_EQ(vouchers::findByNumber(bk, 67, " r", 9), 2);
    EXPECT_EQ(vouchers::nextNumber(bk, 67, "R"), 11);
    EXPECT_EQ(vouchers::nextNumber(bk, 67, "X"), 1);
    // The kind's three vouchers share one date, so the highest File1Id decides: the last one
    // saved, whose prefix is "r ".
    EXPECT_EQ(vouchers::defaultPrefix(bk, 67), "r ");

    // The default prefix is the latest-dated voucher's of the kind, whatever its status.
    year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, DocDate) "
                   "VALUES (90, '67', 'Z', 1, ?, ?, '2', '2025-03-30'), (91, '68', 'Y', 1, ?, ?, '1', '2025-03-31')",
                   {ctx().gNewId, ctx().gYearId, ctx().gNewId, ctx().gYearId});
    // Row 90 wins with its date of 30 March 2025. Row 91 is a day later but belongs to kind 68, so
    // "Y" must not come back here.
    EXPECT_EQ(vouchers::defaultPrefix(bk, 67), "Z");
}

TEST_F(PostingTest, AnEditKeepsIdPrefixAndNumberAndRewritesPersonalLinesWithTheirEffect)
{
    // Person P (70) under account U (61): posted on U with U's group, P in File3.
    for (const int kind : {68, 67}) {
        SCOPED_TRACE(kind);
        // With the three tables emptied, ids start from 1 again, and both passes can expect the
        // same ids.
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM File2");
        year().execute("DELETE FROM File3");
        // The second value of a line is the account a person stands under, and 0 where the line
        // posts directly. The person's line therefore appears in File2 under account 61 and in
        // File3 under person 70.
        auto v = voucher(kind, CashAct, {{Rent, 0, 20}, {Person, Salaries, 30}}, "P", 7);
        save(v);
        // A payment (68) posts its lines with effect 1 and a receipt (67) with effect 2. The
        // personal row must carry the same effect as its line, also after an edit.
        const QString effect = kind == 68 ? "1" : "2";
        EXPECT_EQ(personal(), QStringList{"1|2|1|70|" + effect + "|30.00||2024-06-12|0|"});

        v.docPref = "Q";  // an edit does not renumber
        v.docNo = 99;
        // The line and the voucher's amount are separate fields, so both are changed: 20 + 35 =
        // 55.
        v.lines[1].amount = 35;
        v.amount = 55;
        const auto r = save(v);
        EXPECT_EQ(r.file1Id, 1);
        EXPECT_EQ(dumpRows(year(), "SELECT File1Id, DocPref, DocNo, printf('%.2f', DocAmt) FROM File1"),
                  QStringList{"1|P|7|55.00"});
        // The save puts the stored prefix back into the voucher, so the "Q" typed over it does not
        // linger in the caller's copy.
        EXPECT_EQ(v.docPref, "P");
        // The stored lines go first, so their ids are taken afresh.
        EXPECT_EQ(lines(), (QStringList{"1|1|9|60|" + effect + "|20.00||2024-06-12|0|||<null>",
                                        "2|1|9|61|" + effect + "|35.00||2024-06-12|0|||<null>"}));
        EXPECT_EQ(personal(), QStringList{"1|2|1|70|" + effect + "|35.00||2024-06-12|0|"});
    }
}

TEST_F(PostingTest, AVoucherThatCannotStandIsRefusedAndNothingWritten)
{
    // Several cases break two rules at once, and the expected message shows which check comes
    // first. Kind 71 with no lines and a declared 10 reports the total, not the missing line. A
    // total is compared in paise: 60 + 40.004 rounds to 10000 paise and matches 100, while 99.99
    // gives 9999 and does not.
    struct Case {
        int kind;
        qint64 header;
        std::vector<VoucherLine> lines;
        double amount;  // < 0: the lines' sum
        const char* message;
        // Held in 64 bits so that a case can give 2147483648, one more than the largest 32-bit
        // signed number.
        qint64 no = 1;
    } cases[] = {
        {69, Rent, {{PartyA, 0, 99.99}}, 100, "Total Amount is not matching with entered Amout."},
        {69, Rent, {{PartyA, 0, 60}, {PartyB, 0, 40.004}}, 100, nullptr},  // sums in paise
        {67, CashAct, {{PartyA, 0, 0}}, -1, "Credit Amount should not be zero."},
        {68, CashAct, {{PartyA, 0, 20}, {Rent, 0, -5}}, -1, "Debit Amount should not be zero."},
        {67, CashAct, {}, -1, "Enter atleast one credit transaction."},
        // A declared amount is checked before the lines.
        {71, PartyA, {}, 10, "Total Amount is not matching with entered Amout."},
        {69, Rent, {}, 0, "Amount can not be zero."},
        {70, PartyA, {{PartyB, 0, 0}}, 5, "Total Amount is not matching with entered Amout."},
        {67, 0, {{PartyA, 0, 10}}, -1, "Enter Account name."},
        {67, Bank, {{PartyA, 0, 10}}, -1, "Enter Cheque No."},
        // The header's cheque is checked before the lines.
        {67, Bank, {}, -1, "Enter Cheque No."},
        {68, Bank, {{Rent, 0, 0}}, -1, "Enter Cheque No."},
        {67, CashAct, {{PartyA, 0, 10}}, -1, "Voucher number is too large.", 2147483648LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "ok");
        auto v = voucher(c.kind, c.header, c.lines, "R", c.no);
        // Zero is a real declared amount with its own message, so a negative value marks the cases
        // that keep the sum of the lines.
        if (c.amount >= 0)
            v.amount = c.amount;
        if (!c.message) {
            EXPECT_NO_THROW(save(v));
            // The accepted voucher is removed again, because the cases after it expect to find no
            // header at all.
            year().execute("DELETE FROM File1");
            year().execute("DELETE FROM File2");
            continue;
        }
        expectRefused(v, c.message);
        EXPECT_TRUE(headers().isEmpty());
    }
    // A bank receipt needs the drawn-on bank too.
    auto v = voucher(67, Bank, {{PartyA, 0, 10}});
    // The cheque number is filled in to get past "Enter Cheque No.", which would otherwise be
    // reported in place of the missing bank.
    v.chqNo = "1";
    try {
        save(v);
        ADD_FAILURE();
    } catch (const PostingError& e) {
        EXPECT_EQ(e.message(), "Enter Bank Name.");
    }
}

// The voucher service's last line of defence: whoever is not the super user
// saves no voucher dated inside the locked period, and changes or deletes no
// stored one dated inside it. Nothing is written then.
TEST_F(PostingTest, TheLockedPeriodHoldsEveryUserButTheSuperUser)
{
    enum class Act { SaveNew, Edit, Delete };
    // An edit is tested against two dates, the stored one and the new one. Either of them inside
    // the period is enough to refuse a clerk, so a voucher can be moved neither out of a locked
    // month nor into one.
    struct Case {
        const char* name;
        int user;
        Act act;
        QDate stored;  // the voucher the super user stored before (Edit, Delete)
        QDate dated;   // the date saved under (SaveNew, Edit)
        bool refused;
    } cases[] = {
        {"a clerk's new voucher inside", 5, Act::SaveNew, {}, QDate(2024, 6, 1), true},
        {"a clerk's new voucher the day after", 5, Act::SaveNew, {}, QDate(2024, 7, 1), false},
        {"the super user's new voucher inside", -1, Act::SaveNew, {}, QDate(2024, 6, 30), false},
        {"a clerk moving a stored voucher out", 5, Act::Edit, QDate(2024, 6, 10), QDate(2024, 7, 1), true},
        {"a clerk moving a voucher in", 5, Act::Edit, QDate(2024, 7, 1), QDate(2024, 6, 10), true},
        {"the super user editing inside", -1, Act::Edit, QDate(2024, 6, 10), QDate(2024, 6, 11), false},
        {"a clerk deleting inside", 5, Act::Delete, QDate(2024, 6, 10), {}, true},
        {"a clerk deleting outside", 5, Act::Delete, QDate(2024, 7, 1), {}, false},
    };
    // The first day belongs to the period: a clerk's voucher of 1 June is refused. The day after
    // the last, 1 July, is free.
    setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM File2");
        auto v = voucher(69, Rent, {{PartyA, 0, 100}});
        // A default QDate is invalid, which marks the cases that start without a stored voucher.
        if (c.stored.isValid()) {
            // The voucher is stored as the super user, since a clerk could not put one inside the
            // period. The case's own user is set only afterwards.
            ctx().gUserId = -1;
            v.docDate = c.stored;
            onAccount(save(v));
        }
        ctx().gUserId = c.user;
        // Taken after the preparing save, so that a refused edit or delete can be compared with
        // the full stored row and not just with a row count.
        const QStringList before = headers();
        try {
            if (c.act == Act::Delete) {
                vouchers::remove(books(), v.file1Id);
            } else {
                // The same call serves both acts: after the preparing save v holds an id and is
                // edited, otherwise it is new.
                v.docDate = c.dated;
                onAccount(save(v));
            }
            // Control gets here only when nothing was thrown, so a case that should have been
            // refused fails at this point.
            EXPECT_FALSE(c.refused);
            EXPECT_EQ(dumpRows(year(), "SELECT DocDate FROM File1"),
                      c.act == Act::Delete ? QStringList() : QStringList{c.dated.toString(Qt::ISODate)});
        } catch (const PostingError& e) {
            EXPECT_TRUE(c.refused) << e.message().toStdString();
            EXPECT_EQ(int(e.kind()), int(PostingError::Kind::Refused));
            EXPECT_EQ(e.message(), "Data has been lock for the period from 01-Jun-2024 to 30-Jun-2024");
            EXPECT_EQ(headers(), before);
        }
        EXPECT_FALSE(year().inTransaction());
    }
    // Moves the period to a single day long before the year and returns to the super user, so that
    // the lock holds nothing after this test.
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    ctx().gUserId = -1;
}

// What no window can store: refused before the transaction, nothing written.
TEST_F(PostingTest, WhatNoWindowCanStoreIsRefusedAndNothingWritten)
{
    // In paise this is about 1.2e24, far beyond the 9.2e18 a 64-bit integer can hold, so the size
    // has to be checked before the amount is converted.
    constexpr double typed23 = 12345678901234567890123.0;  // 23 digits typed into an amount box
    struct Case {
        const char* name;
        int kind;
        qint64 header;
        std::vector<VoucherLine> lines;
        // Runs on the finished voucher, for values voucher() does not take. One case sets the
        // amount to NaN, which compares false with any limit and so needs a check of its own. An
        // empty function means no change; calling it would throw, hence the test before the call.
        std::function<void(vouchers::Voucher&)> change;
        const char* message;  // nullptr where the save goes through
    } cases[] = {
        {"journal of a 23-digit amount", 69, Rent, {{PartyA, 0, typed23}}, {}, "Amount is too large."},
        {"receipt line of a 23-digit amount", 67, CashAct, {{PartyA, 0, 10}, {Rent, 0, typed23}}, {},
         "Amount is too large."},
        {"payment line far below zero", 68, CashAct, {{Rent, 0, -2e12}}, {}, "Amount is too large."},
        {"declared amount not a number", 71, PartyA, {{PartyB, 0, 10}},
         [](vouchers::Voucher& v) { v.amount = std::numeric_limits<double>::quiet_NaN(); },
         "Amount is not a number."},
        {"dated the day before the year", 67, CashAct, {{PartyA, 0, 10}},
         [](vouchers::Voucher& v) { v.docDate = QDate(2024, 3, 31); }, "Date is out of financial year"},
        {"dated 2030", 69, Rent, {{PartyA, 0, 10}}, [](vouchers::Voucher& v) { v.docDate = QDate(2030, 6, 1); },
         "Date is out of financial year"},
        {"header account not in the masters", 70, 99, {{PartyB, 0, 10}}, {}, "Account not found in the master."},
        {"line account not in the masters", 68, CashAct, {{Rent, 0, 10}, {98, 0, 5}}, {},
         "Account of line 2 not found in the master."},
        {"personal line under an account not in the masters", 68, CashAct, {{Person, 97, 30}}, {},
         "Account of line 1 not found in the master."},
        {"drawn-on bank not in the masters", 67, Bank, {{PartyA, 0, 10}},
         [](vouchers::Voucher& v) {
             // With a cheque number and a nonzero bank the "Enter" checks are satisfied, and the
             // lookup in the masters is what refuses.
             v.chqNo = "CH1";
             v.drawnBank = 96;
         },
         "Bank not found in the master."},
        // What may be stored.
        {"a lakh crore on the last day of the year", 69, Rent, {{Salaries, 0, 1e12}},
         [](vouchers::Voucher& v) { v.docDate = QDate(2025, 3, 31); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM File2");
        auto v = voucher(c.kind, c.header, c.lines);
        if (c.change)
            c.change(v);
        if (!c.message) {
            EXPECT_NO_THROW(save(v));
            EXPECT_EQ(headers().size(), 1);
            continue;
        }
        expectRefused(v, c.message);
        EXPECT_TRUE(headers().isEmpty());
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_TRUE(personal().isEmpty());
    }
}

// Voucher numbers are long integers: a series at the largest has no next number.
TEST_F(PostingTest, ASeriesAtTheLargestNumberHasNoNextAndNothingIsWritten)
{
    // The largest 32-bit signed number, 2^31 - 1, is itself a valid voucher number; what fails is
    // the step to the one after it.
    auto last = voucher(67, CashAct, {{PartyA, 0, 10}}, "R", 2147483647);
    save(last);
    // One below the largest, in a series of its own: its next number is the last that can be given
    // out.
    auto before = voucher(67, CashAct, {{PartyA, 0, 10}}, "Q", 2147483646);
    save(before);
    const QStringList stored = headers();
    EXPECT_EQ(vouchers::nextNumber(books(), 67, "Q"), 2147483647);
    // The second round shows that a refusal changes nothing: the same question gets the same
    // answer and the stored rows stay as they were.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        try {
            vouchers::nextNumber(books(), 67, " r");
            ADD_FAILURE() << "numbered";
        } catch (const PostingError& e) {
            EXPECT_EQ(e.kind(), PostingError::Kind::Refused);
            EXPECT_EQ(e.message(), "No number is left in this series. Please use another prefix.");
        }
        // The largest number typed again: the save looks for the next one and is refused.
        auto again = voucher(67, CashAct, {{PartyA, 0, 10}}, "R", 2147483647);
        expectRefused(again, "No number is left in this series. Please use another prefix.");
        EXPECT_EQ(headers(), stored);
    }
}

TEST_F(PostingTest, AFailureAfterTheHeaderLeavesNoRowBehind)
{
    // The header row is already in File1 when the first line sets off this trigger. ABORT undoes
    // just the failing statement and leaves the transaction open in SQLite, so the header
    // disappears only if the save rolls back.
    year().execute("CREATE TRIGGER no_lines BEFORE INSERT ON File2 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    auto v = voucher(67, CashAct, {{PartyA, 0, 10}});
    try {
        save(v);
        ADD_FAILURE();
    } catch (const PostingError& e) {
        EXPECT_EQ(e.kind(), PostingError::Kind::Other);
        // The start and the end of the message are compared separately, leaving out the error
        // number that stands between them.
        EXPECT_TRUE(e.message().startsWith("(Saving): disk I/O error "));
        EXPECT_TRUE(e.message().endsWith("SQLite\r\rPlease save this bill after some time."));
    }
    EXPECT_TRUE(headers().isEmpty());
    // The id must not be handed to the voucher before the commit has succeeded, or a second try
    // would be taken as an edit of a row that does not exist.
    EXPECT_EQ(v.file1Id, 0);
    EXPECT_FALSE(year().inTransaction());
}

// What no window's box gives is refused by the save itself, with nothing
// written; what the boxes give at their longest is stored whole.
TEST_F(PostingTest, NumbersTextsAndDatesBeyondTheWindowsBoxesAreRefused)
{
    // 10 << 20 is 10,485,760 characters, well past both the 20 of a prefix and the 32767 of a
    // narration.
    const QString tenMegabytes(10 << 20, u'x');
    const struct {
        const char* name;
        std::function<void(vouchers::Voucher&)> spoil;
        const char* message;
    } cases[] = {
        {"negative number", [](vouchers::Voucher& v) { v.docNo = -7; }, "Voucher number can not be negative."},
        {"long prefix", [&](vouchers::Voucher& v) { v.docPref = tenMegabytes; }, "Prefix can be at most 20 characters."},
        {"long narration", [&](vouchers::Voucher& v) { v.docRmk = tenMegabytes; },
         "Narration can be at most 32767 characters."},
        {"NUL in the narration", [](vouchers::Voucher& v) { v.docRmk = QString("June") + QChar(0) + "rent"; },
         "Narration holds a NUL character, which cannot be stored."},
        {"cheque date of 1800", [](vouchers::Voucher& v) { v.chqDate = QDate(1800, 6, 9); },
         "Cheque date 09/Jun/1800 is out of range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A bank receipt, complete with cheque number and bank, so that the spoiled field is the
        // one thing wrong. A cash receipt would not do, as it drops its cheque fields.
        auto v = voucher(67, Bank, {{PartyA, 0, 100}});
        v.chqNo = "CH123";
        v.drawnBank = OtherBank;
        c.spoil(v);
        expectRefused(v, c.message);
        EXPECT_TRUE(headers().isEmpty());
    }
    // Exactly at both limits, 20 and 32767 characters; the lengths read back show that nothing was
    // cut off.
    auto v = voucher(67, Bank, {{PartyA, 0, 100}}, QString(20, u'P'));
    v.chqNo = "CH123";
    v.drawnBank = OtherBank;
    v.docRmk = QString(32767, u'n');
    save(v);
    EXPECT_EQ(dumpRows(year(), "SELECT length(DocPref), length(DocRmk) FROM File1"), QStringList{"20|32767"});
}

TEST_F(PostingTest, ADamagedYearFileIsSaidInWordsWithoutAskingToSaveLater)
{
    // A fatal assertion inside a helper ends just that helper. The wrapper stops this test as
    // well, so that it does not go on with an undamaged file.
    ASSERT_NO_FATAL_FAILURE(test::damageTable(year().path(), "File2"));
    auto v = voucher(67, CashAct, {{PartyA, 0, 10}});
    try {
        save(v);
        ADD_FAILURE();
    } catch (const PostingError& e) {
        // Result code 11 is SQLite's code for a corrupt file. Trying again cannot cure that, so
        // the whole text is compared to make sure the request to save later is absent.
        EXPECT_EQ(e.message().toStdString(), ("(Saving): The file '" + year().path()
                                              + "' is damaged (database disk image is malformed). Restore it from a "
                                                "backup. 11 SQLite")
                                                 .toStdString());
    }
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(PostingTest, AFileHeldByAnotherWorkstationIsReportedAndNothingWritten)
{
    // Waits 50 milliseconds for the lock before giving up, which keeps the test short.
    sqlite3_busy_timeout(year().handle(), 50);
    auto other = folder->open(QFileInfo(year().path()).fileName());
    // IMMEDIATE takes the write lock at once, without writing anything, so the save is kept from
    // starting its own write.
    other->execute("BEGIN IMMEDIATE");
    auto v = voucher(67, CashAct, {{PartyA, 0, 10}});
    try {
        save(v);
        ADD_FAILURE();
    } catch (const PostingError& e) {
        EXPECT_EQ(e.kind(), PostingError::Kind::Busy);
        EXPECT_EQ(e.message(), "Someone else on network is working on same bill OR same data. "
                               "Please save this bill after some time.");
    }
    other->execute("ROLLBACK");
    EXPECT_TRUE(headers().isEmpty());

    // A reader that holds the file at the commit: the commit fails, nothing stays.
    other->execute("BEGIN");
    // A plain BEGIN takes no lock; this read does, and holds it until the transaction ends. The
    // save can still write its rows, but the commit needs the file to itself and fails.
    other->query("SELECT count(*) FROM File1");
    try {
        save(v);
        ADD_FAILURE();
    } catch (const PostingError& e) {
        EXPECT_EQ(e.kind(), PostingError::Kind::NotCommitted);
        EXPECT_EQ(e.message(), "\nData not saved, try saving later on");
    }
    other->execute("ROLLBACK");
    EXPECT_TRUE(headers().isEmpty());
    // A COMMIT that fails as busy leaves the transaction open in SQLite, so the save has to roll
    // it back itself.
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(PostingTest, AVoucherDeletedMeanwhileIsNeitherSavedNorDeletedNorShown)
{
    auto v = voucher(67, CashAct, {{PartyA, 0, 10}});
    save(v);
    // Deletes the rows behind the voucher's back: v keeps its id, as a window would while another
    // user deletes the record.
    year().execute("DELETE FROM File1");
    year().execute("DELETE FROM File2");
    v.lines[0].amount = 12;
    v.amount = 12;
    try {
        save(v);
        ADD_FAILURE();
    } catch (const PostingError& e) {
        EXPECT_EQ(e.kind(), PostingError::Kind::Deleted);
        EXPECT_EQ(e.message(), "Can't save. Somebody else has deleted this record.");
    }
    // No lines may be written for a header that is gone, or they would belong to no voucher.
    EXPECT_TRUE(lines().isEmpty());
    try {
        vouchers::remove(books(), v.file1Id);
        ADD_FAILURE();
    } catch (const PostingError& e) {
        EXPECT_EQ(e.message(), "Somebody else has deleted this record.");
    }
    // Loading a missing voucher is no error: it returns an empty optional, where save and remove
    // throw.
    EXPECT_FALSE(vouchers::load(books(), v.file1Id).has_value());
}

TEST_F(PostingTest, TheNumberCheckAndTheSeriesReadTheirIndexes)
{
    // EXPLAIN QUERY PLAN describes how SQLite would run the statement without running it, so the
    // test needs no rows. The plan's text names the index chosen.
    auto plan = [&](const QString& sql) {
        return dumpRows(year(), "EXPLAIN QUERY PLAN " + sql).join("\n");
    };
    // A plain index on DocPref is of no use once the column is wrapped in upper(trim()), so the
    // index must cover that same expression. A change to the comparison in the query needs the
    // matching change in the index.
    EXPECT_TRUE(plan("SELECT File1Id FROM File1 WHERE NewId = 1 AND OldId = 1 AND DocId = '67' "
                     "AND upper(trim(DocPref)) = 'R' AND SttsId = '1' AND DocNo = 5")
                    .contains("idx_File1_NewId_OldId_DocId_TPref_DocNo"));
    // With the date as the last part of the index, the latest voucher of a kind can be read from
    // its end instead of sorting the kind's vouchers to keep one.
    EXPECT_TRUE(plan("SELECT DocPref FROM File1 WHERE NewId = 1 AND OldId = 1 AND DocId = '67' "
                     "ORDER BY DocDate DESC, File1Id DESC LIMIT 1")
                    .contains("idx_File1_NewId_OldId_DocId_DocDate"));
}

} // namespace
