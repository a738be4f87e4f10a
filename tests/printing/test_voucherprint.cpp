// The voucher text layouts against their golden files: receipts of one and
// two pages, long names and the pieces of a name at a full page, a journal
// by its two sides, a deposit by its denominations, a withdrawal, the notes,
// the 5-inch layout; the page invariant under margins; what a print refuses.

#include "printing/textbill/fields.h"
#include "printing/vouchers/vouchers.h"
#include "voucherprint_fixture.h"

#include <QRegularExpression>

using namespace vv;
using namespace vv::printing;
using vv::test::readAll;
using vv::test::scripted;

namespace {

class VoucherPrint : public test::VoucherPrintTest {
protected:
    static const vouchers::VoucherLayout& layout(const QString& name)
    {
        return name == "MdlLotPrint5X6" ? vouchers::MdlLotPrint5X6() : vouchers::MdlLotPrint8X6();
    }
    static std::vector<VLine> times(int count, VLine line) { return std::vector<VLine>(size_t(count), line); }
};

TEST_F(VoucherPrint, VouchersPrintAsTheirGoldenFiles)
{
    struct Case {
        QString layout, golden, file;
        std::function<Spec()> voucher;
    };
    const QString l8 = "MdlLotPrint8X6", l5 = "MdlLotPrint5X6";
    const auto twoPages = [] { return receipt(2, times(15, {Ramesh, 10})); };
    const auto three = [] { return receipt(1, {{Ramesh, 100}, {Kiran, 200}, {Anand, 300}}); };
    const auto journal = [] {
        Spec s;
        s.kind = 69;
        s.pref = "J";
        s.act = Bank;
        s.amount = 1000;
        s.remark = "Being the transfer of dues";
        s.lines = {{Ramesh, 600, "2"}, {Kiran, 400, "2"}};
        return s;
    };
    const auto note = [](int kind) {
        Spec s;
        s.kind = kind;
        s.pref = kind == 70 ? "DN" : "CN";
        s.act = Ramesh;
        s.amount = 250;
        s.remark = "Rate difference on bill S/5";
        s.lines = {{Kiran, 250, kind == 70 ? "2" : "1"}};
        return s;
    };
    const auto payment = [] {
        Spec s;
        s.kind = 68;
        s.pref = "P";
        s.act = Bank;
        s.effect = "2";
        s.amount = 123456;
        s.chqNo = "445566";
        s.chqDate = QDate(2024, 6, 4);
        s.remark = "Being payment of bills";
        s.lines = {{Ramesh, 123456, "1"}};
        return s;
    };
    const std::vector<Case> cases = {
        {l8, "receipt_three.txt", "RptRVWP.txt", three},
        {l8, "payment.txt", "RptPVWP.txt", payment},
        {l5, "payment.txt", "RptPVWP5.txt", payment},
        {l8, "receipt_two_pages.txt", "RptRVWP.txt", twoPages},
        {l8, "receipt_long_name.txt", "RptRVWP.txt", [] { return receipt(3, {{LongAct, 105}}); }},
        // The eleventh and last line fills page 1 with the first 47
        // characters of its name; the other 13 are not printed and no page
        // follows for them.
        {l8, "receipt_last_name_cut.txt", "RptRVWP.txt",
         [] {
             std::vector<VLine> lines = times(10, {Ramesh, 10});
             lines.push_back({SixtyAct, 10});
             return receipt(4, lines);
         }},
        {l8, "receipt_no_cheque.txt", "RptRVWP.txt",
         [] {
             Spec s = receipt(5, {{Ramesh, 1001}});
             s.chqNo.clear();
             s.chqDate = QDate();
             return s;
         }},
        {l8, "journal.txt", "RptJVWP.txt", journal},
        // Page 1 holds the header and fourteen debits; the credit opens page 2
        // under a B/F line carrying both sides.
        {l8, "journal_debits.txt", "RptJVWP.txt",
         [] {
             Spec s;
             s.kind = 69;
             s.pref = "J";
             s.no = 2;
             s.act = Bank;
             s.amount = 100;
             s.lines = times(14, {Ramesh, 10, "1"});
             s.lines.push_back({Kiran, 240, "2"});
             return s;
         }},
        // Stored out of order: printed highest note first, the coins last.
        {l8, "deposit.txt", "RptCD.txt",
         [] {
             Spec s;
             s.kind = 62;
             s.pref = "D";
             s.act = Bank;
             s.amount = 1357.5;
             s.remark = "Cash paid in";
             s.notes = {{"10", 5}, {"-1", 7.5}, {"500", 2}, {"100", 3}};
             return s;
         }},
        {l8, "withdrawal.txt", "RptCW.txt",
         [] {
             Spec s;
             s.kind = 63;
             s.pref = "W";
             s.act = Bank;
             s.amount = 5000;
             s.chqNo = "778899";
             s.remark = "Being the amount withdrawn for the salaries of June\r\nand the rent of the godown at "
                        "Ernakulam North\nfor the quarter ending September, paid in cash to staff";
             return s;
         }},
        {l8, "debit_note.txt", "RptDrNtWP.txt", [note] { return note(70); }},
        {l8, "credit_note.txt", "RptCrNtWP.txt", [note] { return note(71); }},
        {l5, "receipt_three.txt", "RptRVWP5.txt", three},
        {l5, "receipt_two_pages.txt", "RptRVWP5.txt", twoPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.layout + "/" + c.golden).toStdString());
        resetVouchers();
        clearPort();
        const Spec s = c.voucher();
        const qint64 id = store(s);
        ASSERT_TRUE(vouchers::PrintVoucher(layout(c.layout), s.kind, id));
        const QByteArray expected = golden(c.layout, c.golden);
        EXPECT_EQ(readAll(billFile(c.file)), expected);
        EXPECT_EQ(sent(), expected);
        // Every page of a voucher that breaks is 36 lines, its page number
        // closing the carry block of each full page.
        const QList<QByteArray> lines = linesOf(expected);
        const qsizetype pages = expected.count("Page No ") / 2 + 1;
        if (expected.contains("Page No 2")) {
            EXPECT_EQ(lines.size(), 36 * pages);
            for (int p = 1; p < pages; ++p)
                EXPECT_TRUE(lines.value(36 * p - 1).endsWith("Page No " + QByteArray::number(p))) << p;
        } else if (s.kind != 63) {
            EXPECT_EQ(lines.size(), 36);
        }
    }
}

// Margins take their lines from every page's detail area; the pages stay 36 lines.
TEST_F(VoucherPrint, EveryPageHoldsThirtySixLinesUnderMargins)
{
    for (const auto& [top, bottom] : {std::pair{2, 1}, std::pair{0, 3}, std::pair{4, 0}}) {
        SCOPED_TRACE(std::to_string(top) + "/" + std::to_string(bottom));
        for (const auto* l : {&vouchers::MdlLotPrint8X6(), &vouchers::MdlLotPrint5X6()}) {
            resetVouchers();
            setMargins(67, top, bottom);
            const Spec s = receipt(7, times(20, {Ramesh, 10}));
            const qint64 id = store(s);
            const vouchers::VoucherKind* k = l->find(67);
            const QStringList lines = vouchers::renderVoucher(
                *l, *k, *vouchers::readVoucher(year(), mst(), id, false), ctx(), {top, bottom});
            ASSERT_EQ(lines.size() % 36, 0) << lines.size();
            for (qsizetype p = 0; p < lines.size() / 36; ++p) {
                for (int i = 0; i < top; ++i)
                    EXPECT_TRUE(lines[p * 36 + i].isEmpty()) << p;
                EXPECT_TRUE(lines[p * 36 + top].contains("Tarnvale Medicals")) << p;
            }
            EXPECT_TRUE(lines[lines.size() - 1 - bottom].endsWith(textbill::rule(l->condensed ? 50 : 80)));
        }
    }
    setMargins(67, 0, 0);
}

// A deposit never breaks its page: one of more denominations than its 13
// lines prints every one of them, no fill, and runs past 36 lines; a
// withdrawal is its short page in both layouts.
TEST_F(VoucherPrint, ADepositRunsOnAndAWithdrawalStaysShort)
{
    Spec deposit;
    deposit.kind = 62;
    deposit.act = Bank;
    for (const char* note : {"150", "140", "130", "120", "110", "100", "90", "80", "70", "60", "50", "40", "30", "20",
                             "10"}) {
        deposit.notes.push_back({note, 1});
        deposit.amount += QByteArray(note).toInt();
    }
    const qint64 id = store(deposit);
    Spec withdrawal;
    withdrawal.kind = 63;
    withdrawal.act = Bank;
    withdrawal.amount = 100;
    const qint64 cw = store(withdrawal);
    for (const auto* l : {&vouchers::MdlLotPrint8X6(), &vouchers::MdlLotPrint5X6()}) {
        const QStringList lines =
            vouchers::renderVoucher(*l, *l->find(62), *vouchers::readVoucher(year(), mst(), id, true), ctx(), {});
        ASSERT_EQ(lines.size(), 7 + 5 + 15 + 11);
        EXPECT_TRUE(lines[12].endsWith("150    X              1    =         150.00"));
        EXPECT_TRUE(lines[26].endsWith("10    X              1    =          10.00"));
        EXPECT_TRUE(lines[27].endsWith(textbill::rule(72)));  // the footer at once
        const QStringList short_ =
            vouchers::renderVoucher(*l, *l->find(63), *vouchers::readVoucher(year(), mst(), cw, false), ctx(), {1, 2});
        ASSERT_EQ(short_.size(), 1 + 7 + 14 + 2);
        EXPECT_EQ(short_[8], (l->condensed ? "\x0f" : "") + QString("     Withdrawal from Bank: Canara Bank"));
        EXPECT_EQ(short_[11], (l->condensed ? "\x0f" : "") + QString("          Rupees One Hundred"));  // no " Only"
        EXPECT_EQ(short_[21], (l->condensed ? "\x12" : "") + textbill::rule(80));
    }
}

// A name runs on in pieces of 47 after 13 blanks; the page full at one of
// its pieces breaks when a line follows, and otherwise the rest of that last
// name is not printed.
TEST_F(VoucherPrint, ALongNameStopsAtAFullPageOnlyOnTheLastLine)
{
    struct Case {
        const char* what;
        std::vector<VLine> lines;
        qsizetype total;
        int at;              // 0-based line of the file
        QString expected;    // without the condensed code
    };
    const QString footRule = QString(5, ' ') + textbill::rule(72);
    std::vector<VLine> lastLong = times(9, {Ramesh, 10});
    lastLong.push_back({LongAct, 10});
    std::vector<VLine> sixtyThenMore = times(10, {Ramesh, 10});
    sixtyThenMore.push_back({SixtyAct, 10});
    sixtyThenMore.push_back({Ramesh, 10});
    const std::vector<Case> cases = {
        // Item line 10, its second piece on line 11 fills the page: the last 6 characters are dropped.
        {"last name cut at its second piece", lastLong, 36, 22, QString(13, ' ') + kLongName.mid(47, 47)},
        {"the footer follows at once", lastLong, 36, 23, footRule},
        // A line follows: the rest of the name opens page 2 under the B/F line.
        {"rest on page 2", sixtyThenMore, 72, 45, QString(13, ' ') + textbill::L(47, kSixtyName.mid(47))},
        {"then the next line", sixtyThenMore, 72, 46,
         "          12 Ramesh Stores" + QString(34, ' ') + QString(10, ' ') + "10.00"},
    };
    for (const auto* l : {&vouchers::MdlLotPrint8X6(), &vouchers::MdlLotPrint5X6()})
        for (const Case& c : cases) {
            SCOPED_TRACE((l->name + ": " + c.what).toStdString());
            resetVouchers();
            const qint64 id = store(receipt(8, c.lines));
            const QStringList lines = vouchers::renderVoucher(
                *l, *l->find(67), *vouchers::readVoucher(year(), mst(), id, false), ctx(), {});
            ASSERT_EQ(lines.size(), c.total) << lines.join('\n').toStdString();
            EXPECT_EQ(lines[c.at], (l->condensed ? "\x0f" : "") + c.expected);
            EXPECT_EQ(lines.filter("Page No 2").size(), c.total == 36 ? 0 : 1);
        }
}

// No page test follows the header account of a journal: its three lines
// (35, 35 and 10 characters) on a page that holds two or three body lines
// break nothing, and the lines after them run on to the footer.
TEST_F(VoucherPrint, AJournalHeaderAccountBreaksNoPage)
{
    const QString name = QString("Kottayam District Co-operative Wholesale Consumer Stores Ltd Branch No 17 Ponkunnam")
                             .left(80);  // 80 characters
    ASSERT_EQ(name.size(), 80);
    mst().execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (706, 1, ?, 100)", {name});
    Spec s;
    s.kind = 69;
    s.pref = "J";
    s.act = 706;
    s.amount = 1000;
    s.lines = {{Ramesh, 600, "2"}, {Kiran, 400, "2"}};
    const qint64 id = store(s);
    // Body lines a page holds: 36 - margins - 11 footer - 7 head - 3 column heading.
    for (const auto& [top, bottom] : {std::pair{6, 6}, std::pair{7, 6}}) {
        SCOPED_TRACE(std::to_string(top) + "/" + std::to_string(bottom));
        const QStringList lines = vouchers::renderVoucher(vouchers::MdlLotPrint8X6(),
                                                          *vouchers::MdlLotPrint8X6().find(69),
                                                          *vouchers::readVoucher(year(), mst(), id, false), ctx(),
                                                          {top, bottom});
        ASSERT_EQ(lines.size(), top + 7 + 3 + 3 + 2 + 11 + bottom) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.filter("C/F").isEmpty());
        const int first = top + 10;
        EXPECT_EQ(lines[first], "       1  " + name.left(35) + "        1000.00");
        EXPECT_EQ(lines[first + 1], QString(13, ' ') + name.mid(35, 35));
        EXPECT_EQ(lines[first + 2], QString(13, ' ') + textbill::L(35, name.mid(70)));
        EXPECT_EQ(lines[first + 3], "       2  Ramesh Stores" + QString(22, ' ') + QString(15, ' ') + "         600.00");
        EXPECT_EQ(lines[first + 4], "       3  Kiran Medicals" + QString(21, ' ') + QString(15, ' ') + "         400.00");
        EXPECT_EQ(lines[first + 5], QString(5, ' ') + textbill::rule(72));
    }
}

// On 5-inch stationery a name printed condensed at double width takes six
// fifths of a column a character and is centred in 50 columns: 40
// characters (48 columns) take one blank before them, 41 (49) none, on the
// first page and on a continuation page alike.
TEST_F(VoucherPrint, TheFiveInchHeadCentresTheWideNameInFiftyColumns)
{
    const qint64 id = store(receipt(6, times(15, {Ramesh, 10})));
    for (const auto& [length, lead] : {std::pair{40, 1}, std::pair{41, 0}, std::pair{17, 15}}) {
        SCOPED_TRACE(length);
        ctx().gCompName = QString(length, 'M');
        const QStringList lines = vouchers::renderVoucher(
            vouchers::MdlLotPrint5X6(), *vouchers::MdlLotPrint5X6().find(67),
            *vouchers::readVoucher(year(), mst(), id, false), ctx(), {});
        ASSERT_EQ(lines.size(), 72);
        const QString expected = "\x12" + QString(lead, ' ') + "\x0e\x0f" + ctx().gCompName + "\x12";
        EXPECT_EQ(lines[0], expected);
        EXPECT_EQ(lines[36], expected);
        EXPECT_EQ(lines[36 + 2], "\x12" + QString(16, ' ') + "\x0e\x0fRECEIPT VOUCHER\x12");
        EXPECT_EQ(lines[36 + 4], "     No.:    R6" + QString(13, ' ') + "    Date: 05/06/2024");
    }
}

TEST_F(VoucherPrint, WhatAPrintRefusesWritesNothing)
{
    const qint64 id = store(receipt(1, {{Ramesh, 100}}));
    ASSERT_TRUE(vouchers::PrintVoucher(vouchers::MdlLotPrint8X6(), 67, id));
    const QByteArray before = readAll(billFile("RptRVWP.txt"));
    clearPort();

    // Deleted on another workstation.
    scripted().expect("Somebody else has deleted this record.");
    EXPECT_FALSE(vouchers::PrintVoucher(vouchers::MdlLotPrint8X6(), 67, id + 50));
    EXPECT_EQ(readAll(billFile("RptRVWP.txt")), before);

    // No margin row for the kind.
    ctx().gCnFrmt->execute("DELETE FROM Frmt1 WHERE DocId = 67");
    scripted().expect("Please define settings of Voucher printing.", ui::vbOK, "Validation message.");
    EXPECT_FALSE(vouchers::PrintVoucher(vouchers::MdlLotPrint5X6(), 67, id));
    EXPECT_FALSE(QFile::exists(billFile("RptRVWP5.txt")));

    // A read that fails: said, nothing written.
    year().execute("ALTER TABLE File2 RENAME TO File2Gone");
    ctx().gCnFrmt->execute("INSERT INTO Frmt1 (FrmtId, DocId, TopMargin, BotMargin) VALUES (90, 67, 0, 0)");
    scripted().expect("Print Voucher ", ui::vbOK, "Information Message");
    EXPECT_FALSE(vouchers::PrintVoucher(vouchers::MdlLotPrint8X6(), 67, id));
    year().execute("ALTER TABLE File2Gone RENAME TO File2");
    EXPECT_EQ(readAll(billFile("RptRVWP.txt")), before);

    // A kind outside the table: its margins are read first, and without
    // them it is told so; with them it prints nothing and says nothing.
    ctx().gCnFrmt->execute("DELETE FROM Frmt1 WHERE DocId = 93");
    scripted().expect("Please define settings of Voucher printing.", ui::vbOK, "Validation message.");
    EXPECT_FALSE(vouchers::PrintVoucher(vouchers::MdlLotPrint8X6(), 93, id));
    scripted().verify();
    ctx().gCnFrmt->execute("INSERT INTO Frmt1 (FrmtId, DocId, TopMargin, BotMargin) VALUES (91, 93, 0, 0)");
    EXPECT_FALSE(vouchers::PrintVoucher(vouchers::MdlLotPrint8X6(), 93, id));
    EXPECT_TRUE(sent().isEmpty());
}

// A deposit without denominations (one moved in from another year file)
// prints its voucher: the heads, an empty list, its amount as the total.
TEST_F(VoucherPrint, ADepositWithoutDenominationsPrintsItsVoucher)
{
    Spec deposit;
    deposit.kind = 62;
    deposit.act = Bank;
    deposit.amount = 100;
    const qint64 bare = store(deposit);
    ASSERT_TRUE(vouchers::PrintVoucher(vouchers::MdlLotPrint8X6(), 62, bare));
    const QStringList lines = QString::fromLatin1(readAll(billFile("RptCD.txt"))).split("\r\n");
    EXPECT_TRUE(lines.join('\n').contains("CASH DEPOSIT"));
    EXPECT_EQ(lines.filter("    =").size(), 1);  // the column heading alone
    EXPECT_EQ(lines.filter(QRegularExpression("Total: +100\\.00$")).size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter("In Words: Rupees One Hundred Only").size(), 1);
    EXPECT_EQ(sent(), readAll(billFile("RptCD.txt")));
}

} // namespace
