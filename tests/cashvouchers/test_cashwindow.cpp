// The cash deposit and withdrawal windows driven as a clerk drives them:
// numbers, the notes and coins grid, checks, save, show, edit, delete, the
// series walk, and the hand-over to the print dialog.

#include "cash_fixture.h"
#include "support/bad_inputs.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "entries/vouchers/frmCashDep.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vv::test {
namespace {

using vouchers::frmCashDep;
namespace cash = vouchers::cash;

// Row 0 is the heading, so the nine notes take rows 1 to 9 and the coins row 10. These positions
// hold for a new voucher's full grid. A shown voucher lists its stored rows alone, and an edited
// one puts those first, so tests on such grids use literal row numbers.
constexpr int Row500 = 2, RowCoins = 10;  // 1000, 500, 100, 50, 20, 10, 5, 2, 1, Coins

// The tests build their own windows through open() and bring them to the wanted state with the
// helpers. An ASSERT that fails inside a helper returns from that helper alone, so the test body
// carries on after it.
class CashWindowTest : public CashTest {
protected:
    std::unique_ptr<frmCashDep> open(int kind = 62) { return std::make_unique<frmCashDep>(kind); }
    // The number must not be stored yet: validating a stored one shows that voucher and asks
    // nothing, which would leave the queued answer unused. The answer is queued first because the
    // question comes up inside the validation. The date is set last, once the window has entered
    // the new voucher.
    void newVoucher(frmCashDep& w, const QString& pref, const QString& no)
    {
        w.txtDocNo[0]->setText(pref);
        w.txtDocNo[1]->setText(no);
        scripted().expect("Do you want to add new voucher?", ui::vbYes);
        ASSERT_TRUE(w.txtDocNo1_Validate());
        w.dtpDate->setValue(day);
    }
    void bank(frmCashDep& w, const QString& code)
    {
        w.txtBnkCode->setText(code);
        ASSERT_TRUE(w.txtBnkCode_Validate());
    }
    // Goes the way of the keyboard: the space key opens the editor over the cell, and the Enter
    // handler takes the figure into the grid. setText replaces the whole content and is not
    // filtered as typed keys are, so the filtering has a test of its own. It needs a window with a
    // grid, which a withdrawal has not.
    void count(frmCashDep& w, int row, const QString& text)
    {
        w.Fg->setCurrentCell(row, frmCashDep::ColNos);
        w.gridKeyPress(ui::KeyAsciiSpace);
        ASSERT_FALSE(w.txtGrid->isHidden());
        w.txtGrid->setText(text);
        w.txtGridEnter();
    }
    // The amount is formatted in SQL, so rows compare as text with two decimals and do not depend
    // on how a double is printed. Ordering by id gives the rows a fixed order.
    QStringList headers()
    {
        return dumpRows(year(), "SELECT File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, LocId, "
                                "CostId, DocDate, DocTime, GrpId, ActId, ActEffect, printf('%.2f', DocAmt), DocRmk, "
                                "ChqNo, ChqDate, DrawnBank, LnId, LinkId, UserId, File1Ext FROM File1 "
                                "ORDER BY File1Id");
    }
    QStringList lines()
    {
        return dumpRows(year(), "SELECT File2Id, File1Id, GrpId, ActId, ActEffect, printf('%.2f', Amt), DocRmk, "
                                "ChqNo, ChqDate, DrawnBank, File2Ext, ACostId FROM File2 ORDER BY File2Id");
    }
    // Nos is read as it is stored, without formatting, so 12.5 in coins reads "12.5" here while
    // the grid shows "12.50".
    QStringList notes() { return dumpRows(year(), "SELECT File4Id, File1Id, Note, Nos FROM File4 ORDER BY File4Id"); }
    // The table name is put into the text of the statement because SQL cannot bind a name as a
    // parameter; the callers pass literals.
    int rows(const char* table)
    {
        return int(year().query(QString("SELECT count(*) FROM %1").arg(table))[0].toInt());
    }
};

TEST_F(CashWindowTest, DepositOfNotesAndCoinsIsStoredRowForRow)
{
    auto w = open();
    newVoucher(*w, "D", "1");
    EXPECT_EQ(w->Fg->rows(), 11);
    EXPECT_EQ(w->Fg->textMatrix(RowCoins, frmCashDep::ColNote), "Coins");
    EXPECT_EQ(w->Fg->textMatrix(1, frmCashDep::ColNos), "0");
    EXPECT_EQ(w->Fg->textMatrix(1, frmCashDep::ColAmt), "0.00");
    // The code is found despite the spaces around it and the lower case.
    bank(*w, " sb ");
    EXPECT_EQ(w->cmbBnkName->currentText(), "State Bank");
    EXPECT_EQ(w->lblBalance->text(), "0.00 Dr");
    count(*w, Row500, "2");
    EXPECT_EQ(w->Fg->textMatrix(Row500, frmCashDep::ColNos), "2");
    EXPECT_EQ(w->Fg->textMatrix(Row500, frmCashDep::ColAmt), "1000.00");
    EXPECT_EQ(w->Fg->row(), Row500 + 1);  // on to the next denomination
    // In the coins row the figure is money, not a count, so number and amount are the same 12.50.
    // With 2 x 500 = 1000.00 above, the total becomes 1012.50, and the voucher's amount has to
    // agree with it.
    count(*w, RowCoins, "12.5");
    EXPECT_EQ(w->Fg->textMatrix(RowCoins, frmCashDep::ColNos), "12.50");
    EXPECT_EQ(w->Fg->textMatrix(RowCoins, frmCashDep::ColAmt), "12.50");
    EXPECT_EQ(w->lblTotal->text(), "1012.50");
    w->txtAmt->setText("1012.5");
    w->txtAmt_Validate();
    EXPECT_EQ(w->txtAmt->text(), "1012.50");
    w->txtRmk->setText("Counter cash");

    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->SaveCash());
    // With no cheque entered, the cheque date of both header and line is still filled, with
    // today's date and not the voucher's.
    const QString t = today();
    // The header carries the bank's account 40 with effect 1, and the line below carries account 1
    // with effect 2, so the two sides of the deposit oppose each other. A withdrawal swaps the two
    // effects.
    EXPECT_EQ(headers(), QStringList{"1|62|D|1|1|1|1|0|1|1|2024-06-10|00:00|3|40|1|1012.50|Counter cash||" + t
                                     + "|0|0|0|-1|"});
    EXPECT_EQ(lines(), QStringList{"1|1|2|1|2|1012.50|||" + t + "|0||<null>"});
    // The coins row is stored under note -1, with the money itself in Nos.
    EXPECT_EQ(notes(), (QStringList{"1|1|500|2", "2|1|-1|12.5"}));  // counts of 0 are not stored
    // The save leaves the new voucher's id and its amount in words in the shared context, where
    // the print dialog picks them up.
    EXPECT_EQ(ctx().gSpId, 1);
    EXPECT_EQ(ctx().gAmtInWords.right(5), " Only");

    // Idle again with the bank forgotten: the next voucher needs its own.
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_EQ(w->txtDocNo[0]->text(), "D");  // the latest deposit's prefix
    newVoucher(*w, "D", "2");
    w->txtAmt->setText("10");
    scripted().expect("Enter Account name.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w->SaveCash());
    EXPECT_EQ(rows("File1"), 1);
}

// When nothing is counted the amount is not compared with the grid, so 900 is accepted against a
// total of 0. One coins row with 0 is stored all the same, and showing the voucher gives a grid of
// the heading and that row.
TEST_F(CashWindowTest, DepositWithoutDenominationsKeepsThePlaceholderRow)
{
    auto w = open();
    newVoucher(*w, "D", "1");
    bank(*w, "SB");
    w->txtAmt->setText("900");
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->SaveCash());
    EXPECT_EQ(notes(), QStringList{"1|1|-1|0"});

    w->txtDocNo[0]->setText("D");
    w->txtDocNo[1]->setText("1");
    ASSERT_TRUE(w->txtDocNo1_Validate());
    EXPECT_EQ(w->Fg->rows(), 2);
    EXPECT_EQ(w->Fg->textMatrix(1, frmCashDep::ColNote), "Coins");
    EXPECT_EQ(w->Fg->textMatrix(1, frmCashDep::ColNos), "0");
    EXPECT_EQ(w->Fg->textMatrix(1, frmCashDep::ColAmt), "0.00");
    EXPECT_EQ(w->txtAmt->text(), "900.00");
    // Button 1 starts an edit and is open on a shown voucher; button 6 is one of the two saves and
    // stays shut until something is being entered.
    EXPECT_TRUE(w->cmdVchr[1]->isEnabled());
    EXPECT_FALSE(w->cmdVchr[6]->isEnabled());
    // A shown voucher's grid takes no keys.
    w->Fg->setCurrentCell(1, frmCashDep::ColNos);
    w->gridKeyPress('5');
    EXPECT_TRUE(w->txtGrid->isHidden());
}

TEST_F(CashWindowTest, ChecksRefuseInOrderAndWriteNothing)
{
    // Each row breaks one rule and keeps the others, so the message names the check that refused
    // it. In the fourth, 2 x 500 = 1000 stands against an amount of 900. The focus column is the
    // object name of the box the clerk is sent back to.
    const struct {
        const char* bank;
        const char* amount;
        const char* notes500;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "100", "", "Enter Account name.", "txtBnkCode"},
        {"SB", "0", "", "Amount can not be zero.", "txtAmt"},
        {"SB", "", "", "Amount can not be zero.", "txtAmt"},
        {"SB", "900", "2", "Total Amount is not matching.", "txtAmt"},
        {"SB", "12345678901234567890123", "", "Amount is too large.", "txtAmt"},
    };
    for (const auto& c : cases) {
        // A refused save leaves the voucher open with its figures, so each case gets a fresh
        // window. Number 1 can be used again each time only because no case before it stored
        // anything.
        auto w = open();
        w->show();
        newVoucher(*w, "D", "1");
        if (*c.bank)
            bank(*w, c.bank);
        if (*c.notes500)
            count(*w, Row500, c.notes500);
        w->txtAmt->setText(c.amount);
        scripted().expect(c.message, ui::vbOK, "Validation Message");
        EXPECT_FALSE(w->SaveCash()) << c.message;
        EXPECT_TRUE(w->isNew()) << c.message;
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), c.focus)
            << c.message;
    }
    EXPECT_EQ(rows("File1"), 0);
    EXPECT_EQ(rows("File4"), 0);
}

TEST_F(CashWindowTest, CoinsTakePaiseNotesTakeDigits)
{
    auto w = open();
    newVoucher(*w, "D", "1");
    // Returns what is left of the keys after the editor's filter. The editor is emptied first so
    // that a figure already in the cell does not mix with the keys, and it is hidden without
    // Enter, so the grid keeps its old count.
    auto typed = [&](int row, const QString& keys) {
        w->Fg->setCurrentCell(row, frmCashDep::ColNos);
        w->gridKeyPress(ui::KeyAsciiSpace);
        w->txtGrid->clear();
        QTest::keyClicks(w->txtGrid, keys);
        const QString text = w->txtGrid->text();
        w->txtGrid->hide();
        return text;
    };
    // A note's row drops the point and the letter, so "1.5a" leaves the digits 15. The coins row
    // keeps the point and drops just the letter.
    EXPECT_EQ(typed(Row500, "1.5a"), "15");
    EXPECT_EQ(typed(RowCoins, "7.25x"), "7.25");
    // Other columns take no typing.
    w->Fg->setCurrentCell(1, frmCashDep::ColAmt);
    w->gridKeyPress('5');
    EXPECT_TRUE(w->txtGrid->isHidden());
}

// The counts typed by the keys with every bad input, into a note's row and
// the coins row: what is no count is refused with the column's message, the
// editor keeping it; what is taken is the figure the cell shows and stores.
TEST_F(CashWindowTest, CountsByTheKeysRefuseWhatNoNumberCellTakes)
{
    auto w = open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    newVoucher(*w, "D", "1");
    bank(*w, "sb");
    // Used between attempts to make the window active again: hasFocus() is true only for a widget
    // in the active window, so the wait for the editor below would time out without it.
    auto activate = [&w] {
        w->activateWindow();
        QTest::qWaitForWindowActive(w.get());
    };
    // The bad figures may bring up messages that are not listed one by one here. Leniency ends
    // after the loop, before the save, whose message is expected by its text.
    scripted().setLenient(true);
    // Each cell tried, then its count typed by the keys.
    for (const auto& [row, good] : {std::pair{Row500, "2"}, {RowCoins, "12.505"}}) {
        ASSERT_NO_FATAL_FAILURE(tryBadCellInputs(*w->Fg, w->txtGrid, row, frmCashDep::ColNos, false, activate));
        activate();
        w->Fg->setFocus();
        w->Fg->setCurrentCell(row, frmCashDep::ColNos);
        // The first character is typed on the grid, which opens the editor with it; the rest goes
        // into the editor. For "12.505" that is "1" and then "2.505", and for "2" nothing is left
        // but Enter.
        QTest::keyClicks(w->Fg, QString::fromLatin1(good).left(1));
        // The editor gets the keyboard some time after the first key, so the test waits for it;
        // the remaining keys would otherwise be sent too early.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtGrid->hasFocus(); }, 2000));
        QTest::keyClicks(w->txtGrid, QString::fromLatin1(good).mid(1));
        QTest::keyClick(w->txtGrid, Qt::Key_Return);
    }
    scripted().setLenient(false);
    EXPECT_EQ(w->Fg->textMatrix(Row500, frmCashDep::ColNos), "2");
    EXPECT_EQ(w->Fg->textMatrix(Row500, frmCashDep::ColAmt), "1000.00");
    // 12.505 is rounded to 12.51 when it is taken, and the rounded figure is what counts from then
    // on: in the amount, in the total of 1000.00 + 12.51 and in the stored row.
    EXPECT_EQ(w->Fg->textMatrix(RowCoins, frmCashDep::ColNos), "12.51");
    EXPECT_EQ(w->Fg->textMatrix(RowCoins, frmCashDep::ColAmt), "12.51");
    EXPECT_EQ(w->lblTotal->text(), "1012.51");
    w->txtAmt->setText("1012.51");
    ASSERT_TRUE(w->txtAmt_Validate());
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->SaveCash());
    EXPECT_EQ(notes(), (QStringList{"1|1|500|2", "2|1|-1|12.51"}));
}

TEST_F(CashWindowTest, EditCompletesTheGridAndResaveReplacesTheNotes)
{
    const qint64 id = stored(62, "D", 4, 1012.5, 1, day, {{"500", 2}, {"-1", 12.5}});
    auto w = open();
    w->setFile1Id(id);
    w->ShowCash();
    // Shown, the grid has the heading and the two stored rows, in stored order. A stored count
    // appears as 12.5, without the second decimal that a typed one gets.
    EXPECT_EQ(w->Fg->rows(), 3);
    EXPECT_EQ(w->Fg->textMatrix(1, frmCashDep::ColNote), "500");
    EXPECT_EQ(w->Fg->textMatrix(2, frmCashDep::ColNos), "12.5");
    EXPECT_EQ(w->lblTotal->text(), "1012.50");
    password();
    w->cmdVchr_Click(1);
    ASSERT_TRUE(w->isEditing());
    QStringList types;
    for (int r = 1; r < w->Fg->rows(); ++r)
        types << w->Fg->textMatrix(r, frmCashDep::ColNote);
    // Editing keeps the stored rows on top and adds the missing denominations below with 0, from
    // the largest down. A row number therefore says nothing about the denomination: here 500 is
    // row 1, Coins row 2 and 1000 row 3.
    EXPECT_EQ(types, (QStringList{"500", "Coins", "1000", "100", "50", "20", "10", "5", "2", "1"}));
    EXPECT_EQ(w->Fg->textMatrix(3, frmCashDep::ColNos), "0");
    EXPECT_EQ(w->Fg->textMatrix(3, frmCashDep::ColAmt), "0.00");
    EXPECT_FALSE(w->txtDocNo[1]->isEnabled());
    EXPECT_FALSE(w->cmdUp->isEnabled());
    // The notes change while the amount stays: 1 x 1000 + 0 x 500 + 12.5 = 1012.50, which still
    // matches the voucher.
    count(*w, 3, "1");     // one note of 1000
    count(*w, 1, "0");     // no 500s any more
    count(*w, 2, "12.5");
    w->txtAmt->setText("1012.50");
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->SaveCash());
    EXPECT_EQ(dumpRows(year(), "SELECT File1Id, DocPref, DocNo, printf('%.2f', DocAmt) FROM File1"),
              QStringList{QString("%1|D|4|1012.50").arg(id)});
    // The old notes are deleted before the new ones are written, so with the table empty the ids
    // start from 1 again. The rows follow the grid's order, coins before 1000, and the 500 with a
    // count of 0 is gone.
    EXPECT_EQ(notes(), (QStringList{QString("1|%1|-1|12.5").arg(id), QString("2|%1|1000|1").arg(id)}));
    EXPECT_EQ(rows("File2"), 1);
}

TEST_F(CashWindowTest, EditOfADepositDeletedMeanwhileWritesNothing)
{
    const qint64 id = stored(62, "D", 1, 50);
    auto w = open();
    w->setFile1Id(id);
    w->ShowCash();
    password();
    w->cmdVchr_Click(1);
    // The rows vanish behind the open edit, as if another workstation had deleted the voucher. The
    // save must notice that there is no header left to update, and not write lines and notes for a
    // voucher that does not exist.
    year().execute("DELETE FROM File4");
    year().execute("DELETE FROM File2");
    year().execute("DELETE FROM File1");
    // Rolled back without a word: any message would fail the test.
    EXPECT_FALSE(w->SaveCash());
    // The window stays in the edit, so what was typed is not lost.
    EXPECT_TRUE(w->isEditing());
    EXPECT_EQ(rows("File1") + rows("File2") + rows("File4"), 0);
}

TEST_F(CashWindowTest, AVoucherGoneMeanwhileIsSaidOnShowAndDelete)
{
    const qint64 id = stored(62, "D", 1, 50);
    auto w = open();
    w->setFile1Id(id);
    w->ShowCash();
    // The File4 row is left in place on purpose. stored() writes one even when it is given no
    // notes, and that row must survive a delete that finds no header.
    year().execute("DELETE FROM File2");
    year().execute("DELETE FROM File1");
    password();
    scripted().expect("Are you sure to delete this Voucher?", ui::vbYes);
    scripted().expect("Somebody else has deleted this record.");
    w->cmdVchr_Click(2);
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_EQ(rows("File4"), 1);  // a delete of nothing writes nothing
    // The same message comes when a vanished id is shown, and the window falls back to idle with
    // id 0 and no Edit.
    w->setFile1Id(id);
    scripted().expect("Somebody else has deleted this record.");
    w->ShowCash();
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_FALSE(w->cmdVchr[1]->isEnabled());
}

TEST_F(CashWindowTest, DeleteRemovesNotesLineAndHeader)
{
    // A second voucher with its own line and notes shows that the delete is limited to the chosen
    // id in all three tables.
    const qint64 keep = stored(62, "D", 1, 20, 1, day, {{"10", 2}});
    const qint64 id = stored(62, "D", 2, 500, 1, day, {{"500", 1}});
    auto w = open();
    w->setFile1Id(id);
    w->ShowCash();
    password();
    scripted().expect("Are you sure to delete this Voucher?", ui::vbYes, "Confirmation Message");
    scripted().expect("Voucher Deleted.");
    w->cmdVchr_Click(2);
    EXPECT_EQ(dumpRows(year(), "SELECT File1Id FROM File1"), QStringList{QString::number(keep)});
    EXPECT_EQ(dumpRows(year(), "SELECT DISTINCT File1Id FROM File2"), QStringList{QString::number(keep)});
    EXPECT_EQ(dumpRows(year(), "SELECT DISTINCT File1Id FROM File4"), QStringList{QString::number(keep)});
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_FALSE(w->cmdVchr[1]->isEnabled());
}

TEST_F(CashWindowTest, SeriesWalk)
{
    const qint64 a = stored(62, "D", 1, 10);
    const qint64 b = stored(62, "D", 2, 20);
    stored(63, "D", 3, 30);  // a withdrawal is not in the deposits' series
    auto w = open();
    // The lower-case prefix finds series D. The number 2 is typed but no voucher is shown yet, and
    // the first step up does not start from it.
    w->txtDocNo[0]->setText("d");
    w->txtDocNo[1]->setText("2");
    w->cmdUp_Click();  // from the last, the first time: the first
    EXPECT_EQ(w->file1Id(), a);
    w->cmdUp_Click();
    EXPECT_EQ(w->file1Id(), b);
    EXPECT_EQ(w->txtAmt->text(), "20.00");
    // If withdrawals were counted in, the step after 2 would show number 3 and not this message.
    scripted().expect("Last record of the series");
    w->cmdUp_Click();
    EXPECT_EQ(w->file1Id(), b);
    w->cmdDown_Click();
    scripted().expect("First record of the series");
    w->cmdDown_Click();
    EXPECT_EQ(w->file1Id(), a);
    // From the first the first time, down stays on the first.
    w->cmdVchr_Click(7);
    w->txtDocNo[0]->setText("D");
    w->txtDocNo[1]->setText("1");
    w->cmdDown_Click();
    EXPECT_EQ(w->file1Id(), a);

    w->cmdVchr_Click(7);
    w->txtDocNo[0]->setText("X");
    scripted().expect("No records", ui::vbOK, "Search Cash Deposit");
    w->cmdDown_Click();
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_EQ(w->txtDocNo[0]->text(), "D");  // reset to idle
}

TEST_F(CashWindowTest, NumbersProposeFindAndMoveOnWhenTaken)
{
    auto w = open();
    EXPECT_EQ(w->txtDocNo[0]->text(), "");
    // With no voucher stored under the empty prefix, the proposal starts at 1. Once number 7 is
    // stored under D, it is one more than the highest: 7 + 1 = 8.
    w->txtDocNo0_Validate();
    EXPECT_EQ(w->txtDocNo[1]->text(), "1");
    stored(62, "D", 7, 10);
    w->txtDocNo[0]->setText(" d");
    w->txtDocNo0_Validate();
    EXPECT_EQ(w->txtDocNo[1]->text(), "8");
    // The text is read as a number, so leading zeros do not matter and "007" shows voucher 7.
    w->txtDocNo[1]->setText("007");
    ASSERT_TRUE(w->txtDocNo1_Validate());
    EXPECT_EQ(w->txtAmt->text(), "10.00");
    // 2147483648 is one more than a signed 32-bit integer can hold (2147483647), and it is refused
    // before anything is looked up or asked.
    w->txtDocNo[1]->setText("2147483648");
    scripted().expect("Voucher number is too large.");
    EXPECT_FALSE(w->txtDocNo1_Validate());
    w->txtDocNo[1]->setText("9");
    scripted().expect("Do you want to add new voucher?", ui::vbNo);
    EXPECT_FALSE(w->txtDocNo1_Validate());
    // After a No the refused 9 does not stay in the box; it goes back to 7.
    EXPECT_EQ(w->txtDocNo[1]->text(), "7");

    // Taken by another workstation after it was proposed: the next free one.
    newVoucher(*w, "D", "8");
    // Stored after the window has accepted 8 and before it saves. The save finds 8 taken and moves
    // on to 9 by itself, without a question.
    stored(62, "D", 8, 5);
    bank(*w, "SB");
    w->txtAmt->setText("40");
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->SaveCash());
    EXPECT_EQ(dumpRows(year(), "SELECT DocNo, printf('%.2f', DocAmt) FROM File1 ORDER BY File1Id"),
              (QStringList{"7|10.00", "8|5.00", "9|40.00"}));
}

TEST_F(CashWindowTest, BankByCodeAndName)
{
    // Account 1 gets a code so that it can be typed. It is then found and refused for being the
    // cash account, with a message different from that of an unknown code.
    ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CSH', NewId = 1 WHERE ActId = 1");
    auto w = open();
    newVoucher(*w, "D", "1");
    const struct { const char* code; const char* message; } refused[] = {
        {"ZZ", "There is no Account with this code!"},
        {"csh", "Cash Account can not be selected."},
        {"RS", "There is no Account with this code!"},
    };
    for (const auto& c : refused) {
        w->txtBnkCode->setText(c.code);
        scripted().expect(c.message, ui::vbOK, "Validation message");
        EXPECT_FALSE(w->txtBnkCode_Validate()) << c.code;
    }
    // Another cash account is taken by its code, not by its name.
    w->txtBnkCode->setText("PC");
    EXPECT_TRUE(w->txtBnkCode_Validate());
    EXPECT_EQ(w->cmbBnkName->currentText(), "Petty Cash");
    w->cmbBnkName->setEditText("Petty Cash");
    scripted().expect("There is no Account with this name!");
    EXPECT_FALSE(w->cmbBnkName_Validate());
    w->cmbBnkName->setEditText("canara bank");
    EXPECT_TRUE(w->cmbBnkName_Validate());
    EXPECT_EQ(w->txtBnkCode->text(), "CB");
    // An empty name is valid and clears code and balance with it. Leaving the field is therefore
    // no proof that a bank was chosen, and the save has to check again.
    w->cmbBnkName->setEditText("");
    EXPECT_TRUE(w->cmbBnkName_Validate());
    EXPECT_EQ(w->txtBnkCode->text(), "");
    EXPECT_EQ(w->lblBalance->text(), "");
    w->txtAmt->setText("5");
    scripted().expect("Enter Account name.");
    EXPECT_FALSE(w->SaveCash());
}

TEST_F(CashWindowTest, BalanceIsTheChosenCostCentres)
{
    stored(62, "D", 1, 100, 2);  // into State Bank at WEST
    stored(62, "D", 2, 30, 1);   // and at MAIN
    auto w = open();
    newVoucher(*w, "D", "3");
    // A chosen cost centre limits the balance to its own vouchers, and the empty one takes them
    // together: 100 + 30 = 130. The name is matched without regard to case.
    const struct { const char* cost; const char* balance; } cases[] = {
        {"MAIN", "30.00 Dr"}, {"west", "100.00 Dr"}, {"", "130.00 Dr"}};
    for (const auto& c : cases) {
        w->CboCost->setEditText(c.cost);
        ASSERT_TRUE(w->CboCost_Validate());
        // The bank is validated again after each change of cost centre, before its balance is
        // read.
        bank(*w, "SB");
        EXPECT_EQ(w->lblBalance->text(), c.balance) << c.cost;
    }
    w->txtAmt->setText("5");
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->SaveCash());
    // The last case left the cost centre empty, and that is stored as 0.
    EXPECT_EQ(year().query("SELECT CostId FROM File1 WHERE DocNo = 3")[0].toInt(), 0);
    // Shown: the voucher's own cost centre.
    w->txtDocNo[0]->setText("D");
    w->txtDocNo[1]->setText("1");
    ASSERT_TRUE(w->txtDocNo1_Validate());
    EXPECT_EQ(w->CboCost->currentText(), "WEST");
    // The voucher's own cost centre decides the balance again: WEST has 100, without the 30 at
    // MAIN or the 5 saved with no cost centre.
    EXPECT_EQ(w->lblBalance->text(), "100.00 Dr");
}

TEST_F(CashWindowTest, WithdrawalDiffers)
{
    // Kind 63 uses the same class with fewer parts: the notes grid and the series arrows are null
    // pointers, so code shared by both kinds has to test them before use.
    auto w = open(63);
    EXPECT_EQ(w->objectName(), "frmCashWi");
    EXPECT_EQ(w->windowTitle(), "Cash Withdraw");
    EXPECT_EQ(w->Fg, nullptr);
    EXPECT_EQ(w->cmdUp, nullptr);
    newVoucher(*w, "O'K", "1");
    bank(*w, "SB");
    w->txtAmt->setText("250");
    scripted().expect("Enter Cheque No.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w->SaveCash());
    // The cheque number is kept exactly as typed, spaces and apostrophe included, in the header
    // and again when the voucher is shown.
    w->txtChq->setText("  00'7 ");
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->SaveCash());
    const QString t = today();
    // The effects are the reverse of a deposit's: 2 on the bank in the header and 1 on account 1
    // in the line.
    EXPECT_EQ(headers(), QStringList{"1|63|O'K|1|1|1|1|0|1|1|2024-06-10|00:00|3|40|2|250.00||  00'7 |" + t
                                     + "|0|0|0|-1|"});
    EXPECT_EQ(lines(), QStringList{"1|1|2|1|1|250.00|||" + t + "|0||<null>"});
    EXPECT_EQ(rows("File4"), 0);
    EXPECT_EQ(ctx().gSpId, 1);

    // The apostrophe prefix: default prefix, next number and the number check.
    EXPECT_EQ(w->txtDocNo[0]->text(), "O'K");
    w->txtDocNo0_Validate();
    EXPECT_EQ(w->txtDocNo[1]->text(), "2");
    w->txtDocNo[1]->setText("1");
    ASSERT_TRUE(w->txtDocNo1_Validate());
    EXPECT_EQ(w->txtChq->text(), "  00'7 ");
    // Shown: every button but the two saves.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w->cmdVchr[i]->isEnabled(), i != 5 && i != 6) << i;
    EXPECT_FALSE(w->txtAmt->isEnabled());

    // Delete: also any notes of its id.
    year().execute("INSERT INTO File4 (File4Id, File1Id, Note, Nos) VALUES (9, 1, '-1', 0)");
    password();
    scripted().expect("Are you sure to delete this Voucher?", ui::vbYes);
    scripted().expect("Voucher Deleted.");
    w->cmdVchr_Click(2);
    EXPECT_EQ(rows("File1") + rows("File2") + rows("File4"), 0);
    EXPECT_EQ(w->file1Id(), 0);
}

TEST_F(CashWindowTest, EditAndDeleteAreGuardedByTheStoredDate)
{
    const qint64 id = stored(63, "W", 1, 10);
    auto w = open(63);
    w->setFile1Id(id);
    w->ShowCash();
    ctx().gUserId = 5;
    // The period is locked while the voucher is already shown, so the guard has to act at the
    // click. Both buttons are refused with the message alone, and the voucher stays shown and is
    // not being edited.
    setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    for (int button : {1, 2}) {
        scripted().expect("Data has been lock for the period from");
        w->cmdVchr_Click(button);
        EXPECT_TRUE(w->cmdVchr[1]->isEnabled()) << button;
        EXPECT_FALSE(w->isEditing()) << button;
    }
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    EXPECT_EQ(rows("File1"), 1);
}

// A stand-in print dialog: reads what the window handed over.
struct Handed { int docId = 0; long spId = 0; QString words; int opened = 0; };
Handed handed;

TEST_F(CashWindowTest, PrintAndSaveAndPrintHandTheVoucherOver)
{
    // add() returns the opener registered under this name before, and the end of the test puts it
    // back if there was one.
    auto old = app::WindowRegistry::instance().add("RptVoucherWP", [](QWidget* p) {
        handed = {ctx().gDocId, ctx().gSpId, ctx().gAmtInWords, handed.opened + 1};
        auto* d = new QDialog(p);
        // The dialog has to close once its event loop runs. Accepting it right here would come
        // before it is executed, and the click would then wait for a clerk.
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    for (const int kind : {62, 63}) {
        // The counter starts again for each kind: 1 after Save & Print, 2 after Print.
        handed = {};
        auto w = open(kind);
        newVoucher(*w, "P", "1");
        bank(*w, "SB");
        w->txtAmt->setText("1250");
        // A deposit has no cheque box, and its pointer is null; a withdrawal cannot be saved
        // without a number.
        if (w->txtChq)
            w->txtChq->setText("9");
        scripted().expect("Voucher Saved.");
        w->cmdVchr_Click(5);
        EXPECT_EQ(handed.opened, 1) << kind;
        EXPECT_EQ(handed.docId, kind);
        const qint64 id = year().query("SELECT max(File1Id) FROM File1")[0].toInt();
        EXPECT_EQ(handed.spId, id) << kind;
        EXPECT_TRUE(handed.words.contains("Thousand", Qt::CaseInsensitive)) << handed.words.toStdString();

        w->setFile1Id(id);
        w->ShowCash();
        // Print must hand over the voucher this window shows, so it has to set the shared id again
        // and not rely on the value left there.
        ctx().gSpId = 999;  // another window showed something else since
        w->cmdVchr_Click(4);
        EXPECT_EQ(handed.opened, 2);
        EXPECT_EQ(handed.spId, id) << kind;
        EXPECT_TRUE(handed.words.endsWith(" Only"));
    }
    // Without the dialog: said, and nothing else changes.
    app::WindowRegistry::instance().remove("RptVoucherWP");
    auto w = open();
    w->setFile1Id(1);
    w->ShowCash();
    scripted().expect("This window is not available yet.");
    w->cmdVchr_Click(4);
    if (old)
        app::WindowRegistry::instance().add("RptVoucherWP", old);
}

TEST_F(CashWindowTest, SearchShowsThePickedVoucher)
{
    stored(62, "D", 1, 10);
    const qint64 b = stored(62, "D", 2, 20);
    for (const int kind : {62, 63}) {
        if (kind == 63)
            stored(63, "W", 1, 30);
        auto w = open(kind);
        // Held in a std::function so that it can post itself again until the search dialog is up.
        // End and Return then pick the last entry. It is captured by reference, and it outlives
        // the click that uses it.
        std::function<void()> pick = [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) {
                QTimer::singleShot(0, pick);
                return;
            }
            QWidget* list = d->findChild<QWidget*>("lvwDoc");
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Return);
        };
        // Posted before the click, because the click does not return until the search dialog is
        // closed.
        QTimer::singleShot(0, pick);
        w->cmdVchr_Click(3);
        // Ids 1 and 2 are the deposits and 3 the withdrawal stored in the second round. The last
        // entry is thus the last of the window's own kind.
        EXPECT_EQ(w->file1Id(), kind == 62 ? b : 3) << kind;
        EXPECT_EQ(w->txtDocNo[1]->text(), kind == 62 ? "2" : "1");
        EXPECT_TRUE(w->cmdVchr[1]->isEnabled());
    }
}

// A clerk types a stored voucher's number and presses Enter: the voucher is
// shown and the keyboard stays in the window.
TEST_F(CashWindowTest, EnterOnAStoredNumberKeepsTheFocusInTheWindow)
{
    for (int kind : {62, 63}) {
        stored(kind, "C", 1, 500);
        auto w = open(kind);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get())) << kind;
        w->txtDocNo[0]->setText("C");
        w->txtDocNo[1]->setFocus();
        w->txtDocNo[1]->setText("1");
        QTest::keyClick(w->txtDocNo[1], Qt::Key_Return);
        // Lets focus changes that are still queued take place before the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(w->file1Id(), year().query("SELECT max(File1Id) FROM File1")[0].toInt()) << kind;
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f) << kind;
        // Showing a voucher disables entry boxes, so the focus must end on an enabled widget of
        // this window; otherwise the clerk's next key would go nowhere.
        EXPECT_TRUE(f->isEnabled() && w->isAncestorOf(f)) << kind;
    }
}

TEST_F(CashWindowTest, RegisteredUnderTheirNames)
{
    for (const char* name : {"frmCashDep", "frmCashWi", "FrmReNumVchr"}) {
        std::unique_ptr<QWidget> w(app::WindowRegistry::instance().create(name, nullptr));
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->objectName(), name);
    }
    // The document opener hands a stored voucher over as the window first shows.
    const qint64 id = stored(63, "W", 4, 75);
    // The id is left in the shared context before the window is shown. The window takes it at its
    // first show and sets it back to 0, so that the next window opened does not show the same
    // voucher.
    ctx().gMdlTrnId = id;
    std::unique_ptr<QWidget> w(app::WindowRegistry::instance().create("frmCashWi", nullptr));
    w->show();
    EXPECT_EQ(w->property("lngFile1Id").toLongLong(), id);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_EQ(static_cast<frmCashDep*>(w.get())->txtAmt->text(), "75.00");
}

} // namespace
} // namespace vv::test
