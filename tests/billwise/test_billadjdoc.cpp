/*
 * Exercises the window that spreads one document's amount over the party's open items of the
 * opposite direction, and the billwise functions beneath it. PopGrid is given the document with 1
 * for a new or 2 for an edited one, and proposes or reloads the amounts. Saving writes what was
 * settled to AgA2 and the rest to the document's own AgA1 item, and closing stores too, but
 * without the amounts changed in the window. Inside a caller's transaction a refusal or failure is
 * thrown instead of shown, and the rows stand or fall with the caller. In collecting mode nothing
 * is written and the caller saves the allocation itself.
 */
#include "billwise_fixture.h"
#include "support/bad_inputs.h"

#include "entries/billwise/FrmBilAdjDoc.h"
#include "platform/db/transaction.h"
#include "platform/ui/flexgrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <sqlite3.h>

using namespace vv;
using vv::test::dumpRows;
using entries::FrmBilAdjDoc;
using vv::test::scripted;

namespace {

const QDate Apr10(2024, 4, 10), May10(2024, 5, 10);

// Windows are made inside the tests, since some need a lock, a trigger or an open transaction in
// place beforehand. A test that types must call show() first; the others work on a window never
// put on the screen.
class BillAdjDocTest : public vv::test::BillwiseTest {
protected:
    // Row 0 of the grid is the header, so the first item stands in row 1.
    QString cell(FrmBilAdjDoc& w, int row, int col) { return w.grid()->textMatrix(row, col); }
    QString label(FrmBilAdjDoc& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }

    // Types a value into the adjusted column of a row, as a user does, and presses Enter.
    void typeAdjusted(FrmBilAdjDoc& w, int row, const QString& value)
    {
        w.grid()->setCurrentCell(row, FrmBilAdjDoc::ColAdjusted);
        // The grid opens its editor on the first character and the editor takes the others, so the
        // value must have at least one. After Enter the editor is either hidden, the amount taken,
        // or still open with the refused text.
        QTest::keyClick(w.grid(), value.at(0).toLatin1());
        ASSERT_TRUE(w.editor()->isVisible());
        QTest::keyClicks(w.editor(), value.mid(1));
        QTest::keyClick(w.editor(), Qt::Key_Return);
    }

    void show(FrmBilAdjDoc& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

TEST_F(BillAdjDocTest, NoOpenItemsLeavesTheWholeAmountOnTheDocumentsOwnItem)
{
    FrmBilAdjDoc w;
    // Here the document is handed over as separate values, where the other tests pass one built by
    // doc(). No item is seeded, so the grid has just its header.
    w.PopGrid(nullptr, nullptr, 1, 1, Party, "1", 1, 93, "SI", 1, QDate(2024, 6, 1), QDate(2024, 7, 1), "2", 77,
              1000, "1");
    EXPECT_EQ(w.grid()->rows(), 1);
    // The trailing blanks belong to the caption.
    EXPECT_EQ(w.grid()->textMatrix(0, 6), "Amt. Adjusted    ");
    EXPECT_EQ(label(w, "lblUnAdjust"), "1000.00");
    EXPECT_EQ(label(w, "lblAccount"), "Ramesh Stores");
    ASSERT_TRUE(w.CmdSaveClose_Click());
    // With nothing to settle, the full 1000 becomes the document's own open item, in its own
    // direction 1.
    EXPECT_EQ(dumpRows(year(), "SELECT DocId, DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, "
                               "DocAmt, DocRmk, AgA1Ext FROM AgA1"),
              QStringList{"93|SI|1|2024-06-01|2024-07-01|77|100|10|1|1000||"});
    EXPECT_TRUE(adjustments().isEmpty());
}

TEST_F(BillAdjDocTest, NewDocumentSettlesTheOldestItemsFirst)
{
    // Given the later date but the lower id, so the expected order can only come from the dates.
    item(1, 67, "RC", 2, May10, "2", 700);
    item(2, 67, "RC", 1, Apr10, "2", 600);
    item(3, 93, "SI", 9, Apr10, "1", 999);  // same direction: not listed
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
    ASSERT_EQ(w.grid()->rows(), 3);
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColDocNo), "RC1");
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColType), "RCPT");
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColDrCr), "Cr");
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAmount), "600.00");
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), "600.00");
    // The proposal fills the oldest item first: 600.00 of the 1000.00 goes to RC1 and the
    // remaining 400.00 to RC2, which could have taken 700.00.
    EXPECT_EQ(cell(w, 2, FrmBilAdjDoc::ColAdjusted), "400.00");
    EXPECT_EQ(cell(w, 2, FrmBilAdjDoc::ColItemId), "1");
    // An adjustment id of 0 marks a row that has nothing stored yet.
    EXPECT_EQ(cell(w, 2, FrmBilAdjDoc::ColAdjId), "0");
    EXPECT_EQ(w.grid()->colWidth(FrmBilAdjDoc::ColItemId), 0);
    EXPECT_EQ(label(w, "lblUnAdjust"), "0.00");
    EXPECT_EQ(label(w, "lblAdjust"), "1000.00");
    ASSERT_TRUE(w.CmdSaveClose_Click());
    EXPECT_EQ(adjustments(), QStringList({"2|93|SI|5|1|600.00", "1|93|SI|5|1|400.00"}));
    EXPECT_EQ(dumpRows(year(), "SELECT DocAmt, DocDate, File1Id FROM AgA2 ORDER BY AgA2Id"),
              QStringList({"1000|2024-06-01|77", "1000|2024-06-01|77"}));
    // The receipts keep their stored amounts and the adjustments are taken off when the open
    // amount is worked out, so RC2 has 700 - 400 = 300 left. Nothing of the 1000.00 remains, so
    // SI5 gets no item of its own.
    EXPECT_EQ(items(), QStringList({"67|RC|2|2|700.00", "67|RC|1|2|600.00", "93|SI|9|1|999.00"}));
    EXPECT_DOUBLE_EQ(outstanding(1), 300);
}

TEST_F(BillAdjDocTest, ItemsOfOneDateComeByTheirIds)
{
    item(7, 67, "RC", 7, Apr10, "2", 100);
    item(3, 67, "RC", 3, Apr10, "2", 100);
    // Asks the loading function directly, without a window. Item 7 is stored first but item 3
    // comes first: it takes 100 of the 150 and item 7 gets the last 50.
    const billwise::Allocation a = billwise::loadNew(year(), mst(), doc(93, "SI", 1, "1", 150));
    ASSERT_EQ(a.rows.size(), 2u);
    EXPECT_EQ(a.rows[0].item.itemId, 3);
    EXPECT_DOUBLE_EQ(a.rows[0].adjusted, 100);
    EXPECT_DOUBLE_EQ(a.rows[1].adjusted, 50);
}

// An invoice SI5 of 1000.00 that settled 300.00 of a receipt item of 500.00;
// its own item holds 700.00; another receipt is open for 100.00.
class EditedDocTest : public BillAdjDocTest {
protected:
    void SetUp() override
    {
        BillAdjDocTest::SetUp();
        item(3, 67, "RC", 1, Apr10, "2", 500);
        item(4, 93, "SI", 5, May10, "1", 700);
        item(5, 67, "RC", 2, Apr10, "2", 100);
        // The prefix is stored in small letters with a trailing blank, so the tests below also
        // prove that a document finds its adjustments whatever the case and blanks around its
        // prefix.
        adj(1, 3, 93, "si ", 5, May10, "1", 1000, 300);
    }
};

TEST_F(EditedDocTest, ShowsItsOwnAdjustmentsFirstWithWhatTheItemWouldHaveOpen)
{
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, " SI", 5, "1", 1000), 2);
    ASSERT_EQ(w.grid()->rows(), 3);
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColItemId), "3");
    // The receipt has 200.00 open, and this document's own 300.00 is counted back in, since that
    // much could be settled again: 500.00 is the most this row may take.
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAmount), "500.00");
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), "300.00");
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjId), "1");
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColStoredAdj), "300");
    EXPECT_EQ(cell(w, 2, FrmBilAdjDoc::ColItemId), "5");
    // An edited document gets no proposal for further items, though 700.00 is still free. The
    // empty stored amount tells such a row from one already saved.
    EXPECT_EQ(cell(w, 2, FrmBilAdjDoc::ColAdjusted), "0.00");
    EXPECT_EQ(cell(w, 2, FrmBilAdjDoc::ColStoredAdj), "");
    // The former total is the own item plus what it settled, 700 + 300. No other document has
    // settled any of SI5, hence the 0 below.
    EXPECT_DOUBLE_EQ(w.previousAmount(), 1000);
    EXPECT_DOUBLE_EQ(w.unadjusted(), 700);
    EXPECT_DOUBLE_EQ(w.adjustedBy(), 0);
}

TEST_F(EditedDocTest, ARowSetToZeroDeletesItsAdjustmentAndTheAmountGoesBackOnAccount)
{
    FrmBilAdjDoc w;
    ASSERT_NO_FATAL_FAILURE(show(w));
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 2);
    // Zero is a valid amount in this column; on saving it removes the stored row.
    ASSERT_NO_FATAL_FAILURE(typeAdjusted(w, 1, "0"));
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), "0.00");
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(label(w, "lblUnAdjust"), "1000.00");
    ASSERT_TRUE(w.CmdSaveClose_Click());
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_DOUBLE_EQ(outstanding(3), 500);
    // The freed 300.00 joins the 700.00 already on the document's own item. items() lists by id,
    // so that item, number 4, is the second.
    EXPECT_EQ(items()[1], "93|SI|5|1|1000.00");
}

TEST_F(EditedDocTest, AHigherAmountGrowsTheOwnItemAndAdjustmentsKeepTheirIds)
{
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 1200), 2);
    ASSERT_TRUE(w.CmdSaveClose_Click());
    // The 200.00 added to the document all goes to its own item, 1200 - 300 = 900. The adjustment
    // is updated in place under id 1, with the new total and with the prefix as the document now
    // has it.
    EXPECT_EQ(adjustments(), QStringList{"3|93|SI|5|1|300.00"});
    EXPECT_EQ(dumpRows(year(), "SELECT AgA2Id, DocAmt FROM AgA2"), QStringList{"1|1200"});
    EXPECT_EQ(items()[1], "93|SI|5|1|900.00");
}

TEST_F(BillAdjDocTest, AcceptOnAccountStoresNoAdjustment)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
    // Ticking the box clears the proposed 600.00 and disables the button that would propose it
    // again.
    w.chZero()->setChecked(true);
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), "0.00");
    EXPECT_FALSE(w.findChild<QPushButton*>("CmdAdjust")->isEnabled());
    ASSERT_TRUE(w.CmdSaveClose_Click());
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(items(), QStringList({"67|RC|1|2|600.00", "93|SI|5|1|1000.00"}));
}

TEST_F(BillAdjDocTest, AnItemPartlyAdjustedByOthersKeepsWhatTheyAdjusted)
{
    item(10, 93, "SI", 7, Apr10, "1", 1000);
    // This one points the other way: a receipt has settled 300.00 of this invoice's own item, so
    // the invoice can place only 1000 - 300 = 700.00 itself.
    adj(5, 10, 67, "RC", 9, May10, "2", 300, 300);
    item(11, 71, "CN", 1, May10, "2", 700);
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 7, "1", 1000), 2);
    EXPECT_EQ(label(w, "lblAdjBy"), "300.00");
    EXPECT_EQ(label(w, "lblUnAdjust"), "700.00");
    // An edited document starts with nothing proposed for new items, so the amounts are spread on
    // request.
    w.CmdAdjust_Click();
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), "700.00");
    EXPECT_EQ(label(w, "lblUnAdjust"), "0.00");
    ASSERT_TRUE(w.CmdSaveClose_Click());
    // The own item is stored as 1000 - 700 = 300.00, still including the part the receipt settled.
    // Taking off that 300.00 leaves nothing open.
    EXPECT_EQ(items(), QStringList({"93|SI|7|1|300.00", "71|CN|1|2|700.00"}));
    EXPECT_DOUBLE_EQ(outstanding(10), 0);
    EXPECT_DOUBLE_EQ(outstanding(11), 0);
}

// One try at typing an amount: the document's total, the grid row counted from 1, the text and the
// message expected. The text must be a whole number, because the accepted case is compared with
// ".00" added.
struct EditCase {
    double total;
    int row;
    const char* typed;
    const char* refusal;  // nullptr: accepted
};

class AllocationEditTest : public BillAdjDocTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(AllocationEditTest, ChecksTheTypedAmount)
{
    const EditCase c = GetParam();
    item(1, 67, "RC", 1, Apr10, "2", 600);
    item(2, 67, "RC", 2, May10, "2", 700);
    FrmBilAdjDoc w;
    ASSERT_NO_FATAL_FAILURE(show(w));
    w.PopGrid(doc(93, "SI", 5, "1", c.total), 1);
    // Taken after loading, so it is the proposed amount that a refusal has to leave in the cell.
    const QString before = cell(w, c.row, FrmBilAdjDoc::ColAdjusted);
    if (c.refusal)
        scripted().expect(c.refusal, ui::vbOK, "Validation Message");
    ASSERT_NO_FATAL_FAILURE(typeAdjusted(w, c.row, c.typed));
    if (c.refusal) {
        EXPECT_TRUE(w.editor()->isVisible());
        EXPECT_EQ(w.editor()->text(), c.typed);
        EXPECT_EQ(cell(w, c.row, FrmBilAdjDoc::ColAdjusted), before);
        // The refused figure is selected to be typed over, and Ctrl+A
        // selects it again after the cursor moved.
        EXPECT_EQ(w.editor()->selectedText(), c.typed);
        QTest::keyClick(w.editor(), Qt::Key_End);
        QTest::keyClick(w.editor(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(w.editor()->selectedText(), c.typed);
        // With the whole text selected, the new figure replaces the refused one instead of being
        // added to it.
        QTest::keyClicks(w.editor(), "50");
        EXPECT_EQ(w.editor()->text(), "50");
    } else {
        EXPECT_FALSE(w.editor()->isVisible());
        EXPECT_EQ(cell(w, c.row, FrmBilAdjDoc::ColAdjusted), QString(c.typed) + ".00");
    }
}

// The items are 600.00 and 700.00. 650 is over the first item; 600 fits the second item but not a
// total of 500; 500 fits both, yet with the 600.00 proposed in row 1 makes 1100 against 1000. 300
// brings the sum to 900 and is accepted, so a document need not be placed in full.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllocationEditTest,
    ::testing::Values(EditCase{1000, 1, "650", "Adjusted amount can not be more than Doc Amount."},
                      EditCase{500, 2, "600", "Adjusted amount can not be more than Total Amount."},
                      EditCase{1000, 2, "500", "Total Adjusted amount can not be more than Total Amount."},
                      EditCase{1000, 2, "300", nullptr}));

// The adjusted amount is read whole at Enter: what is no amount of two
// decimals is refused with the column's message before the window's own
// checks, the editor keeping it; a figure with more decimals is taken
// rounded as the cell then shows it, and that is the amount stored.
TEST_F(BillAdjDocTest, TypedAmountsAreHeldToTheNumberRule)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    FrmBilAdjDoc w;
    ASSERT_NO_FATAL_FAILURE(show(w));
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
    ASSERT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), "600.00");
    // The loop reads its messages back from shown(), so they are not announced.
    scripted().setLenient(true);
    int tried = 0;
    for (const vv::test::BadInput& in : vv::test::kBadInputs) {
        const QString text = QString::fromUtf8(in.text);
        // The editor opens on a digit and takes no paste.
        if (in.pasted || !text.at(0).isDigit() || (!*in.refusal && !in.kept))
            continue;
        SCOPED_TRACE(in.name);
        ++tried;
        const QString before = cell(w, 1, FrmBilAdjDoc::ColAdjusted);
        const size_t from = scripted().shown().size();
        ASSERT_NO_FATAL_FAILURE(typeAdjusted(w, 1, text));
        // There is no separate case for figures that become zero, since this column accepts zero;
        // they follow the path of the amounts taken.
        if (*in.refusal) {
            EXPECT_TRUE(vv::test::shownSince(from, "Amt. Adjusted" + QString::fromUtf8(in.refusal)))
                << w.editor()->text().toStdString();
            EXPECT_TRUE(w.editor()->isVisible());
            EXPECT_EQ(w.editor()->text(), text);
            EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), before);
            // Escape drops the refused text and leaves the cell as it was; the short wait lets the
            // focus change settle before the next entry.
            QTest::keyClick(w.editor(), Qt::Key_Escape);
            w.grid()->setFocus();
            QTest::qWait(1);
            continue;
        }
        EXPECT_EQ(scripted().shown().size(), from);
        EXPECT_FALSE(w.editor()->isVisible());
        EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), FmtNum(QByteArray(in.kept).toDouble(), 2));
    }
    EXPECT_GE(tried, 6);
    // Typed once more outside the loop, so the stored result does not depend on which entry came
    // last. 1000 - 12.35 leaves 987.65.
    ASSERT_NO_FATAL_FAILURE(typeAdjusted(w, 1, "12.345"));
    EXPECT_EQ(cell(w, 1, FrmBilAdjDoc::ColAdjusted), "12.35");
    EXPECT_EQ(label(w, "lblUnAdjust"), "987.65");
    ASSERT_TRUE(w.CmdSaveClose_Click());
    EXPECT_EQ(adjustments(), QStringList{"1|93|SI|5|1|12.35"});
}

TEST_F(BillAdjDocTest, TheGridTakesNoEditingWhileTheWholeAmountIsOnAccount)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    FrmBilAdjDoc w;
    ASSERT_NO_FATAL_FAILURE(show(w));
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
    w.chZero()->setChecked(true);
    w.grid()->setCurrentCell(1, FrmBilAdjDoc::ColAdjusted);
    // Without the tick this digit would open the editor.
    QTest::keyClick(w.grid(), '5');
    EXPECT_FALSE(w.editor()->isVisible());
}

TEST_F(EditedDocTest, AnAmountBelowWhatIsAdjustedIsRefusedAndTooLow)
{
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 200), 2);
    // 200.00 is less than the 300.00 already settled, so the rest is negative. It is the
    // document's own settling that no longer fits, not what others settled of it, which is why
    // just the first of the two checks below is true.
    EXPECT_EQ(label(w, "lblUnAdjust"), "-100.00");
    EXPECT_TRUE(billwise::tooLowByUnadjusted(w.allocation()));
    EXPECT_FALSE(billwise::tooLowByAdjustedBy(w.allocation()));
    scripted().expect("Amount is not adjusted properly", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w.CmdSaveClose_Click());
    // The prefix still reads "si ", which shows that the refused save did not even rewrite the
    // row.
    EXPECT_EQ(adjustments(), QStringList{"3|93|si |5|1|300.00"});
}

TEST_F(EditedDocTest, InsideTheCallersTransactionARefusedCheckIsAnErrorNotABox)
{
    db::Transaction callers(year());
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 200), 2);
    // A box would keep the caller's transaction open while it waits for the user. The exception
    // leaves the decision to the caller, whose transaction is still running afterwards.
    EXPECT_THROW(w.CmdSaveClose_Click(), std::runtime_error);
    EXPECT_TRUE(year().inTransaction());
}

// Closing stores: a saved document without bill-wise rows would be missing
// from the outstanding lists while its ledger holds it.
TEST_F(BillAdjDocTest, ClosingANewDocumentPutsItWholeOnAccount)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    FrmBilAdjDoc w;
    ASSERT_NO_FATAL_FAILURE(show(w));
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
    // Closing without saving drops the proposed 600.00 and stores the full 1000.00 as the
    // document's own item.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(items()[1], "93|SI|5|1|1000.00");
}

TEST_F(EditedDocTest, ClosingKeepsTheStoredAdjustments)
{
    FrmBilAdjDoc w;
    ASSERT_NO_FATAL_FAILURE(show(w));
    w.PopGrid(doc(93, "SI", 5, "1", 900), 2);
    // This change is not saved, so closing ignores it. The stored 300.00 stays and the new total
    // is still applied: 900 - 300 = 600.00.
    w.chZero()->setChecked(true);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(adjustments(), QStringList{"3|93|SI|5|1|300.00"});
    EXPECT_EQ(items()[1], "93|SI|5|1|600.00");
}

TEST_F(EditedDocTest, ClosingStaysWhenTheStoredAdjustmentsNoLongerFit)
{
    FrmBilAdjDoc w;
    ASSERT_NO_FATAL_FAILURE(show(w));
    w.PopGrid(doc(93, "SI", 5, "1", 200), 2);
    scripted().expect("Amount is not adjusted properly", ui::vbOK, "Validation Message");
    // close() gives false when the window declines to close. Storing 200.00 under 300.00 of
    // adjustments would leave a negative item, so the old 700.00 is kept.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(items()[1], "93|SI|5|1|700.00");
}

TEST_F(BillAdjDocTest, ASaveFailureIsShownByItsKindAndWritesNothing)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    {
        // Another workstation holds the year file.
        auto other = folder->open(QFileInfo(ctx().gYearDbPath).fileName());
        // Held by a second connection until the end of this block, so the save below cannot write,
        // while the later part of the test meets only the trigger.
        db::Transaction hold(*other);
        // Shortens SQLite's wait for the lock to 20 milliseconds, so the save gives up at once.
        sqlite3_busy_timeout(year().handle(), 20);
        FrmBilAdjDoc w;
        w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
        scripted().expect("Someone else on network is working on same bill OR same data. Please save this bill "
                          "after some time. ",
                          ui::vbOK, "Help message - Save bill after some time");
        EXPECT_FALSE(w.CmdSaveClose_Click());
        // The message stands alone, without the busy file.
        EXPECT_EQ(scripted().shown().back().text, "Someone else on network is working on same bill OR same data. "
                                                  "Please save this bill after some time. ");
        EXPECT_FALSE(w.saved());
    }
    // Makes any new item fail with a text of its own, to show that an error other than a busy file
    // is reported with the database's words.
    year().execute("CREATE TRIGGER refuse BEFORE INSERT ON AgA1 BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
    w.chZero()->setChecked(true);
    scripted().expect("(Saving): disk says no", ui::vbOK, "Informative message");
    EXPECT_FALSE(w.CmdSaveClose_Click());
    // The announced text is just a part of the message, so its ending is checked separately.
    EXPECT_TRUE(scripted().shown().back().text.endsWith("\r\rPlease save this bill after some time."));
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(BillAdjDocTest, AFailureInsideTheCallersTransactionUndoesOnlyTheBillWiseRows)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    // The condition limits the refusal to the invoice's own item, so the save gets past the
    // adjustment before it fails.
    year().execute("CREATE TRIGGER refuse BEFORE INSERT ON AgA1 WHEN NEW.DocId = 93 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db::Transaction callers(year());
    // Stands for work the caller did before the bill-wise save; it must outlive the failure and
    // still be there to commit.
    year().execute("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, 1, 1, 10, 5)");
    FrmBilAdjDoc w;
    w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
    // 600.00 is adjusted, then the own item of 400.00 is refused.
    EXPECT_THROW(w.CmdSaveClose_Click(), db::Error);
    ASSERT_TRUE(year().inTransaction());
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(dumpRows(year(), "SELECT count(*) FROM OpBal"), QStringList{"1"});
    callers.commit();
    EXPECT_EQ(dumpRows(year(), "SELECT count(*) FROM OpBal"), QStringList{"1"});
}

TEST_F(BillAdjDocTest, InsideTheCallersTransactionTheRowsAreTheCallersToKeep)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    {
        // Never committed, so it rolls back at the end of the block and takes along the rows the
        // window reported as saved. The receipt seeded before it remains.
        db::Transaction callers(year());
        FrmBilAdjDoc w;
        w.PopGrid(doc(93, "SI", 5, "1", 1000), 1);
        ASSERT_TRUE(w.CmdSaveClose_Click());
        EXPECT_EQ(adjustments().size(), 1);
        // The caller's save fails afterwards and rolls back.
    }
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(items().size(), 1);
}

TEST_F(BillAdjDocTest, CollectedAllocationIsSavedByTheCallerUnderTheFinalIdentity)
{
    item(1, 67, "RC", 1, Apr10, "2", 600);
    FrmBilAdjDoc w;
    // Set before loading. The bill has no number yet, as the 0 below shows, so rows stored now
    // would carry the wrong identity.
    w.setCollectOnly(true);
    w.PopGrid(doc(7, "TB", 0, "1", 1000), 1);
    // Reports success although nothing is written, and switches the collecting mode off again, so
    // the mode holds for one use.
    ASSERT_TRUE(w.CmdSaveClose_Click());
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_FALSE(w.collectOnly());
    // A copy, so giving it the number leaves the window's own allocation alone.
    billwise::Allocation a = w.allocation();
    a.doc.docNo = 41;  // the number the caller's save gave the bill
    db::Transaction callers(year());
    billwise::save(year(), mst(), a);
    callers.commit();
    EXPECT_EQ(adjustments(), QStringList{"1|7|TB|41|1|600.00"});
    // The 400.00 left over from 1000 - 600 is stored under number 41 as well, so item and
    // adjustment name the same bill.
    EXPECT_EQ(items()[1], "7|TB|41|1|400.00");
}

} // namespace
