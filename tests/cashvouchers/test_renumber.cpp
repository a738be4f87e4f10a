// Renumbering a series: vouchers and item documents get fresh numbers in date
// order, every copy of the number follows, a failure changes nothing; and the
// window's lists, checks and messages.

#include "cash_fixture.h"

#include "entries/vouchers/FrmReNumVchr.h"
#include "entries/vouchers/renumber.h"
#include "services/vouchers/voucherposting.h"
#include "services/billwise/billwise.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace vv::test {
namespace {

namespace rn = vouchers::renumber;

// The helpers write rows straight into the tables, so prefixes can have the case, spaces and
// clashes that the tests need. Each run is then judged by reading the numbers back.
class RenumberTest : public CashTest {
protected:
    // The year goes into OldId, and the company in NewId is fixed at 1. The kind is bound as text
    // here, whereas document() binds it as a number.
    void voucher(qint64 id, int kind, const QString& pref, qint64 no, const QString& date, int yearId = 1)
    {
        year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, DocDate) "
                       "VALUES (?, ?, ?, ?, 1, ?, '1', ?)",
                       {id, QString::number(kind), pref, no, yearId, date});
    }
    void document(qint64 id, int kind, const QString& pref, qint64 no, const QString& date)
    {
        year().execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, DocId, DocDate) "
                       "VALUES (?, ?, ?, 1, 1, '1', ?, ?)",
                       {id, pref, no, kind, date});
    }
    // A bill-wise item and an adjustment carrying a document's number.
    void billwise(qint64 id, int kind, const QString& pref, qint64 no, qint64 file1Id)
    {
        year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, File1Id, ActId) "
                       "VALUES (?, 1, 1, 1, ?, ?, ?, ?, 50)",
                       {id, kind, pref, no, file1Id});
        year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, DocId, DocPref, DocNo, File1Id, ActId) "
                       "VALUES (?, 1, 1, 1, ?, ?, ?, ?, 50)",
                       {id, kind, pref, no, file1Id});
    }
    // Ties a module's transaction to a row of an engine. In these tests engine 1 points to a File1
    // row and engine 2 to an SF1 row, and module 20 is the one whose links are followed for the SP
    // documents.
    void link(qint64 id, int module, qint64 spId, int engine, qint64 engineId)
    {
        year().execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) "
                       "VALUES (?, ?, ?, ?, ?)",
                       {id, module, spId, engine, engineId});
    }
    // Gives id|prefix|number in id order. The id column defaults to the table's name with Id
    // added; SF1 calls its prefix DocPrefix, hence the last parameter.
    QStringList numbers(const char* table, const char* id = nullptr, const char* pref = "DocPref")
    {
        const QString key = id ? id : QString(table) + "Id";
        return dumpRows(year(), QString("SELECT %1, %2, DocNo FROM %3 ORDER BY %1").arg(key, pref, table));
    }
    // No progress callback is set here, so runs made with it also show that the callback is
    // optional.
    rn::Run run(const QStringList& codes, const QString& oldPref, const QString& newPref, qint64 start)
    {
        rn::Run r;
        r.companyId = 1;
        r.yearId = 1;
        r.kinds = rn::kindsOf(*ctx().gCnDatSet, codes);
        r.oldPrefix = oldPref;
        r.newPrefix = newPref;
        r.startNo = start;
        return r;
    }
    // Receipts of two receipt kinds, other kinds, another year.
    void receipts()
    {
        voucher(1, 67, "R", 5, "2024-06-10");
        voucher(2, 67, "r ", 9, "2024-05-01");
        voucher(3, 67, "R", 3, "2024-07-01");
        voucher(4, 136, "R", 8, "2024-06-01");
        voucher(5, 67, "A", 1, "2024-06-05");
        voucher(6, 67, "B", 1, "2024-06-20");
        voucher(7, 67, "", 4, "2024-04-10");
        voucher(8, 67, "O'K", 2, "2024-04-02");
        voucher(9, 68, "R", 7, "2024-04-02");
        voucher(10, 67, "R", 1, "2024-04-02", 2);
        billwise(1, 67, "R", 5, 1);
        billwise(2, 67, "r ", 9, 2);
        billwise(3, 67, "R", 5, 99);  // another voucher's rows under the same number
    }
};

TEST_F(RenumberTest, TypesStandForTheirKinds)
{
    const struct { const char* entry; std::vector<int> kinds; } cases[] = {
        {"Receipt Voucher", {15, 67, 136, 160, 175}}, {"Journal Voucher", {64, 69, 138, 139}},
        {"Cash Deposit", {62}},             {"Cash Withdrawal", {63}},
        {"Sales Invoice", {}},  // checked below: every SALE kind
    };
    for (const auto& c : cases) {
        const rn::DocType* t = nullptr;
        for (const auto* list : {&rn::itemTypes(), &rn::voucherTypes()})
            for (const auto& x : *list)
                if (QString(x.text) == c.entry)
                    t = &x;
        ASSERT_TRUE(t) << c.entry;
        const std::vector<int> kinds = rn::kindsOf(*ctx().gCnDatSet, t->codes);
        // An empty list marks the entry whose kinds are too many to spell out: two known members
        // and the ascending order are checked instead.
        if (c.kinds.empty()) {
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), 93), kinds.end());
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), 210), kinds.end());
            EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
        } else {
            EXPECT_EQ(kinds, c.kinds) << c.entry;
        }
    }
}

struct SeriesCase {
    const char* name;
    const char* oldPref;
    const char* newPref;
    qint64 start;
    // The full rows are listed, so vouchers outside the series are checked for staying as they
    // were.
    QStringList file1;  // id|prefix|number of every voucher afterwards
    QStringList aga1;
};

class RenumberSeriesTest : public RenumberTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(RenumberSeriesTest, VouchersInDateOrderWithTheirBillwiseRows)
{
    receipts();
    const SeriesCase& c = GetParam();
    int calls = 0;
    rn::Run r = run({"RCPT", "RVWP"}, c.oldPref, c.newPref, c.start);
    r.progress = [&](int, int) { ++calls; };
    rn::renumberVouchers(year(), r);
    EXPECT_EQ(numbers("File1"), c.file1);
    EXPECT_EQ(numbers("AgA1"), c.aga1);
    // Each AgA2 row was written with the same number and owner as its AgA1 row, so one expected
    // list serves both tables.
    EXPECT_EQ(numbers("AgA2"), c.aga1);
    EXPECT_GT(calls, 0);
}

// The numbers as receipts() writes them, in id order; the two have to be changed together.
const QStringList untouched{"1|R|5", "2|r |9", "3|R|3", "4|R|8", "5|A|1", "6|B|1", "7||4", "8|O'K|2", "9|R|7",
                            "10|R|1"};
// Row id sits at index id - 1, which holds because the ids run from 1 to 10 without a gap. For
// example {5, "B|10"} replaces out[4] with "5|B|10".
QStringList with(std::initializer_list<std::pair<int, const char*>> changes)
{
    QStringList out = untouched;
    for (const auto& [id, row] : changes)
        out[id - 1] = QString::number(id) + "|" + row;
    return out;
}

// In RtoR, kind 67 gives id 2 (1 May) number 1, id 1 (10 June) number 2 and id 3 (1 July) number
// 3, while id 4 of kind 136 counts from 1 by itself. In AtoB the start is 10, so id 5 (5 June)
// becomes 10 and id 6 (20 June) 11. In AtoEmpty, id 7 (10 April) comes before id 5.
INSTANTIATE_TEST_SUITE_P(
    Series, RenumberSeriesTest,
    ::testing::Values(
        // Each receipt kind from 1 by date; the payment and the other year keep theirs.
        SeriesCase{"RtoR", "R", "R", 1, with({{2, "R|1"}, {1, "R|2"}, {3, "R|3"}, {4, "R|1"}}),
                   {"1|R|2", "2|R|1", "3|R|5"}},
        // B already in use: both series merge by date under B.
        SeriesCase{"AtoB", "A", "B", 10, with({{5, "B|10"}, {6, "B|11"}}), {"1|R|5", "2|r |9", "3|R|5"}},
        // An empty new prefix takes in the vouchers without one.
        SeriesCase{"AtoEmpty", "A", "", 1, with({{7, "|1"}, {5, "|2"}}), {"1|R|5", "2|r |9", "3|R|5"}},
        // Apostrophes are values like any other text.
        SeriesCase{"Apostrophe", "O'K", "N'W", 3, with({{8, "N'W|3"}}), {"1|R|5", "2|r |9", "3|R|5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenumberTest, SalesInvoiceTakesEveryCopyChallanItsStockRows)
{
    // The two invoices share a date, and their old numbers 7 and 3 would order them the other way
    // round. By id they become 1 and 2.
    document(1, 93, "S", 7, "2024-06-10");
    document(2, 93, "s", 3, "2024-06-10");  // same date: by id
    document(3, 95, "S", 5, "2024-06-01");  // a challan
    voucher(12, 67, "S", 7, "2024-06-10");  // a receipt linked to the bill is not its voucher
    voucher(11, 93, "S", 7, "2024-06-10");
    year().execute("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, DocId) VALUES "
                   "(21, 'S', 7, 1, 1, 93), (22, 'Q', 1, 1, 1, 0), (23, 'S', 5, 1, 1, 95)");
    link(1, 20, 1, 1, 12);
    link(2, 20, 1, 1, 11);
    link(3, 20, 1, 2, 21);
    link(4, 17, 1, 2, 22);  // another module's row under the same id counts for nothing
    link(5, 20, 3, 2, 23);
    // These rows point to their document by SpId. Rows 1 and 2 belong to invoice 1 and both follow
    // it; row 3 is the challan's, and row 4 is of another year and keeps S 7 although the rest
    // matches.
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, NewId, OldId, DocId, SpId, DocPref, DocNo) VALUES "
                   "(1, 1, 1, 93, 1, 'S', 7), (2, 1, 1, 93, 1, 'S', 7), (3, 1, 1, 95, 3, 'S', 5), "
                   "(4, 1, 2, 93, 1, 'S', 7)");
    billwise(1, 93, "S", 7, 11);

    rn::renumberDocuments(year(), run({"SALE"}, "S", "T", 1));
    EXPECT_EQ(numbers("SP", "SPId"), (QStringList{"1|T|1", "2|T|2", "3|S|5"}));
    EXPECT_EQ(numbers("File1"), (QStringList{"11|T|1", "12|S|7"}));
    EXPECT_EQ(numbers("SF1", "SF1Id", "DocPrefix"), (QStringList{"21|T|1", "22|Q|1", "23|S|5"}));
    EXPECT_EQ(numbers("PrdEntDet"), (QStringList{"1|T|1", "2|T|1", "3|S|5", "4|S|7"}));
    EXPECT_EQ(numbers("AgA1"), QStringList{"1|T|1"});
    EXPECT_EQ(numbers("AgA2"), QStringList{"1|T|1"});

    // A run for challans touches their own document, stock row and detail row; the T numbers given
    // to the invoices before stay as they are.
    rn::renumberDocuments(year(), run({"DLCH"}, "S", "C", 1));
    EXPECT_EQ(numbers("SP", "SPId"), (QStringList{"1|T|1", "2|T|2", "3|C|1"}));
    EXPECT_EQ(numbers("SF1", "SF1Id", "DocPrefix"), (QStringList{"21|T|1", "22|Q|1", "23|C|1"}));
    EXPECT_EQ(numbers("PrdEntDet"), (QStringList{"1|T|1", "2|T|1", "3|C|1", "4|S|7"}));
}

TEST_F(RenumberTest, RenumberedReceiptIsStillFoundByItsEditAndDelete)
{
    vouchers::Voucher v;
    v.docId = 67;
    v.docPref = "R";
    v.docNo = 8;
    v.docDate = day;
    v.actId = CashAct;
    v.lines = {{PartyA, 0, 100}};
    v.amount = 100;
    const vouchers::SaveResult saved = vouchers::save(books(), v);
    // Saving the receipt hands back the bill-wise dialogs a clerk would see. Each is loaded,
    // accepted on account and saved, which writes the AgA1 item this test depends on.
    for (const auto& d : saved.dialogs) {
        billwise::Allocation a = billwise::loadNew(year(), *ctx().gCnMst, d.doc);
        billwise::acceptOnAccount(a);
        billwise::save(year(), *ctx().gCnMst, a);
    }
    ASSERT_EQ(dumpRows(year(), "SELECT DocPref, DocNo FROM AgA1"), QStringList{"R|8"});
    rn::renumberVouchers(year(), run({"RCPT"}, "R", "X", 1));
    EXPECT_EQ(dumpRows(year(), "SELECT DocPref, DocNo FROM AgA1"), QStringList{"X|1"});

    // Edited: its own item is found (no second item), then deleted with it.
    std::optional<vouchers::ShownVoucher> s = vouchers::load(books(), saved.file1Id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->v.docPref, "X");
    s->v.lines[0].amount = 80;
    s->v.amount = 80;
    const vouchers::SaveResult edited = vouchers::save(books(), s->v);
    ASSERT_EQ(edited.dialogs.size(), 1u);
    const billwise::Allocation a = billwise::loadEdited(year(), *ctx().gCnMst, edited.dialogs[0].doc);
    // 100 is the amount before the edit to 80. It can come only from the stored item, so the
    // lookup under X 1 found it; had the item kept R 8, the new number would not lead to it.
    EXPECT_DOUBLE_EQ(a.preAmt, 100);
    vouchers::remove(books(), saved.file1Id);
    EXPECT_EQ(dumpRows(year(), "SELECT count(*) FROM AgA1"), QStringList{"0"});
}

TEST_F(RenumberTest, AFailureHalfwayChangesNothing)
{
    receipts();
    document(1, 93, "S", 7, "2024-06-10");
    document(2, 93, "S", 3, "2024-06-11");
    year().execute("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, DocId) VALUES (21, 'S', 3, 1, 1, 93)");
    link(1, 20, 2, 2, 21);
    // By date the third receipt is the one that gets 3, so the run fails after other vouchers have
    // had their turn, and their changes must be undone as well.
    year().execute("CREATE TRIGGER stop1 BEFORE UPDATE OF DocNo ON File1 WHEN NEW.DocNo = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'stopped by the test'); END");
    // Stops the linked SF1 row of document 2, so the second run fails on a copy of the number and
    // not on the document itself.
    year().execute("CREATE TRIGGER stop2 BEFORE UPDATE OF DocNo ON SF1 "
                   "BEGIN SELECT RAISE(ABORT, 'stopped by the test'); END");
    try {
        rn::renumberVouchers(year(), run({"RCPT"}, "R", "R", 1));
        // Without this the test would pass silently if nothing were thrown.
        ADD_FAILURE() << "no failure";
    } catch (const rn::RenumberError& e) {
        EXPECT_TRUE(e.message().startsWith("(ReNumber) stopped by the test ")) << e.message().toStdString();
    }
    EXPECT_EQ(numbers("File1"), untouched);
    EXPECT_EQ(numbers("AgA1"), (QStringList{"1|R|5", "2|r |9", "3|R|5"}));
    EXPECT_EQ(numbers("AgA2"), (QStringList{"1|R|5", "2|r |9", "3|R|5"}));
    EXPECT_THROW(rn::renumberDocuments(year(), run({"SALE"}, "S", "T", 1)), rn::RenumberError);
    EXPECT_EQ(numbers("SP", "SPId"), (QStringList{"1|S|7", "2|S|3"}));
    // The failed run must also close its transaction; one left open would hold the next work on
    // this connection inside it.
    EXPECT_FALSE(year().inTransaction());

    // The window reports it and leaves every number as it was.
    vouchers::FrmReNumVchr w;
    w.CboDocFile1->setCurrentIndex(w.CboDocFile1->findText("Receipt Voucher"));
    w.CmdShowFile1_Click();
    // The prefix and the start are entered after Show List, because listing empties the start
    // number.
    w.TxtNewPref->setText("R");
    w.TxtDocNo->setText("1");
    w.LstPref->setCurrentRow(w.LstPref->row(w.LstPref->findItems("R", Qt::MatchExactly).value(0)));
    scripted().expect("(ReNumber) stopped by the test", ui::vbOK, "Message");
    w.CmdReNum_Click();
    EXPECT_EQ(numbers("File1"), untouched);
    EXPECT_TRUE(w.PrgBar1->isHidden());
}

// Series R of kind 67 holds three receipts in year 1: numbered from a start,
// the last takes start + 2, and none may pass the largest voucher number.
TEST_F(RenumberTest, NoVoucherIsNumberedPastTheLargestNumber)
{
    receipts();
    const QStringList untouched = numbers("File1");
    QString refused;
    try {
        // Three numbers from 2147483646 would end at 2147483648, one past the limit, so the whole
        // run is refused and not just the last voucher.
        rn::renumberVouchers(year(), run({"RCPT"}, "R", "R", 2147483646));
    } catch (const rn::RenumberError& e) {
        refused = e.message();
    }
    EXPECT_EQ(refused, "(ReNumber) Voucher number is too large. 0");
    EXPECT_EQ(numbers("File1"), untouched);
    EXPECT_FALSE(year().inTransaction());

    // One lower, the three receipts end exactly at 2147483647 and the run goes through. The result
    // of 4 agrees with those three and the one R receipt of kind 136.
    EXPECT_EQ(rn::renumberVouchers(year(), run({"RCPT"}, "R", "R", 2147483645)), 4);
    EXPECT_EQ(dumpRows(year(), "SELECT Max(DocNo) FROM File1 WHERE DocId = '67' AND OldId = 1 "
                               "AND upper(trim(DocPref)) = 'R'"),
              QStringList{"2147483647"});
}

TEST_F(RenumberTest, WindowListsPrefixesChecksTheStartAndRenumbers)
{
    receipts();
    voucher(20, 69, "J", 1, "2024-05-01");
    voucher(21, 138, "JS", 1, "2024-05-01");
    voucher(22, 69, "OTHER", 1, "2024-05-01", 2);  // another year's prefix in the file is listed too
    vouchers::FrmReNumVchr w;
    EXPECT_EQ(w.CboDocSP->currentText(), "Sales Invoice");
    EXPECT_EQ(w.CboDocFile1->currentText(), "Payment Voucher");
    EXPECT_EQ(w.CboDocFile1->count(), 7);
    EXPECT_TRUE(w.PrgBar1->isHidden());
    QTest::keyClicks(w.TxtDocNo, "1a2.");
    EXPECT_EQ(w.TxtDocNo->text(), "12");  // digits only

    // Nothing listed yet: ReNumber does nothing.
    w.TxtDocNo->setText("1");
    w.CmdReNum_Click();
    // Just the first ten rows are compared, since vouchers 20 to 22 were added after those of
    // receipts().
    EXPECT_EQ(numbers("File1").mid(0, 10), untouched);

    w.CboDocFile1->setCurrentIndex(w.CboDocFile1->findText("Journal Voucher"));
    w.CmdShowFile1_Click();
    QStringList listed;
    for (int i = 0; i < w.LstPref->count(); ++i)
        listed << w.LstPref->item(i)->text();
    // The prefixes of kinds 69 and 138 come in one sorted list, because both kinds belong to the
    // journal entry.
    EXPECT_EQ(listed, (QStringList{"J", "JS", "OTHER"}));
    EXPECT_EQ(w.LstPref->currentRow(), 0);
    EXPECT_TRUE(w.CmdReNum->isEnabled());
    EXPECT_EQ(w.TxtDocNo->text(), "");  // emptied by Show List

    // No prefix in use: nothing to renumber.
    w.CboDocSP->setCurrentIndex(w.CboDocSP->findText("GRN"));
    w.CmdShowSp_Click();
    EXPECT_EQ(w.LstPref->count(), 0);
    EXPECT_FALSE(w.CmdReNum->isEnabled());

    w.CboDocFile1->setCurrentIndex(w.CboDocFile1->findText("Receipt Voucher"));
    w.CmdShowFile1_Click();
    w.LstPref->setCurrentRow(w.LstPref->row(w.LstPref->findItems("A", Qt::MatchExactly).value(0)));
    w.TxtNewPref->setText("B");
    // "000" is filled in but still means 0, and 2147483648 is one past the largest number; both
    // are refused with the same message as an empty box. The listed prefixes stay, so the next
    // attempt needs no new Show List.
    for (const char* start : {"", "0", "000", "2147483648"}) {
        w.TxtDocNo->setText(start);
        scripted().expect("Enter Number To Start From.", ui::vbOK, "Message");
        w.CmdReNum_Click();
    }
    EXPECT_EQ(numbers("File1").mid(0, 10), untouched);
    w.TxtDocNo->setText("10");
    scripted().expect("Vouchers Renumbered.", ui::vbOK, "Message");
    w.CmdReNum_Click();
    // A holds id 5 and B already holds id 6, so the two merge by date from 10.
    EXPECT_EQ(numbers("File1").mid(0, 10), with({{5, "B|10"}, {6, "B|11"}}));
    EXPECT_TRUE(w.PrgBar1->isHidden());

    // Item documents: the bar is hidden again when the run ends.
    document(1, 93, "S", 7, "2024-06-10");
    w.CboDocSP->setCurrentIndex(0);
    w.CmdShowSp_Click();
    w.TxtDocNo->setText("4");
    scripted().expect("Vouchers Renumbered.");
    w.CmdReNum_Click();
    // B was typed as the new prefix for the run before, yet this document ends with an empty one:
    // the box does not carry its text over to the next list.
    EXPECT_EQ(numbers("SP", "SPId"), QStringList{"1||4"});
    EXPECT_TRUE(w.PrgBar1->isHidden());
    // One document was renumbered, and the bar stands at 1 when it is hidden.
    EXPECT_EQ(w.PrgBar1->value(), 1);
}

} // namespace
} // namespace vv::test
