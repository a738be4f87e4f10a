// The receipt and payment windows driven as a clerk drives them: numbers,
// series walk, header and line checks, save with the bill-wise dialog after
// the commit, the guard of Edit and the hand-over to the print dialog.

#include "vouchers_fixture.h"
#include "support/bad_inputs.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "common/passwords.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "entries/vouchers/frmVchrWP.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <sqlite3.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vv::test {
namespace {

using vouchers::frmVchrWP;
using vouchers::VoucherLine;

class VchrWindowTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
    }
    std::unique_ptr<frmVchrWP> open(int kind)
    {
        auto w = std::make_unique<frmVchrWP>(kind);
        return w;
    }
    qint64 stored(int kind, qint64 header, std::vector<VoucherLine> lines, const QString& pref, qint64 no)
    {
        vouchers::Voucher v = voucher(kind, header, std::move(lines), pref, no);
        v.actEffect = kind == 67 ? "1" : "2";
        if (header == Bank) {
            v.chqNo = "1";
            v.drawnBank = OtherBank;
        }
        vouchers::SaveResult r = save(v);
        onAccount(r);
        return r.file1Id;
    }
    // Types a new voucher's number and answers Yes.
    void newVoucher(frmVchrWP& w, const QString& pref, const QString& no)
    {
        w.txtDocNo[0]->setText(pref);
        w.txtDocNo[1]->setText(no);
        scripted().expect("Do you want to add new voucher?", ui::vbYes);
        ASSERT_TRUE(w.txtDocNo1_Validate());
        w.dtpDate->setValue(day);
    }
    void typeCell(frmVchrWP& w, int row, int col, const QString& text)
    {
        w.Fg->setCurrentCell(row, col);
        w.gridKeyPress(ui::KeyAsciiSpace);
        w.txtGrid->setText(text);
        w.txtGridEnter();
    }
};

TEST_F(VchrWindowTest, NumbersProposeFindAndRefuse)
{
    auto w = open(67);
    // A kind with no vouchers: empty prefix, number 1.
    EXPECT_EQ(w->txtDocNo[0]->text(), "");
    w->cmdVchr[0]->isEnabled();
    w->txtDocNo0_Validate();
    EXPECT_EQ(w->txtDocNo[1]->text(), "1");

    const qint64 id7 = stored(67, Bank, {{Rent, 0, 100}}, "r ", 7);
    stored(67, Bank, {{Salaries, 0, 50}}, "R", 8);
    w->Reset();
    const struct { const char* pref; const char* no; qint64 found; } finds[] = {
        {"R", "007", id7}, {" r", "7", id7}, {"r", "8", id7 + 1}};
    for (const auto& c : finds) {
        w->txtDocNo[0]->setText(c.pref);
        w->txtDocNo[1]->setText(c.no);
        EXPECT_TRUE(w->txtDocNo1_Validate()) << c.pref << c.no;
        EXPECT_EQ(w->file1Id(), c.found) << c.pref << c.no;
        EXPECT_TRUE(w->cmdVchr[1]->isEnabled());
    }
    // Both spellings of the prefix are one series.
    w->txtDocNo[0]->setText("R ");
    w->txtDocNo0_Validate();
    EXPECT_EQ(w->txtDocNo[1]->text(), "9");

    scripted().expect("Voucher number is too large.");
    w->txtDocNo[1]->setText("2147483648");
    EXPECT_FALSE(w->txtDocNo1_Validate());

    // A series at the largest number proposes none.
    stored(67, Bank, {{Rent, 0, 10}}, "Z", 2147483647);
    w->txtDocNo[0]->setText("Z");
    scripted().expect("No number is left in this series. Please use another prefix.", ui::vbOK,
                      "Validation Message");
    EXPECT_TRUE(w->txtDocNo0_Validate());
    EXPECT_EQ(w->txtDocNo[1]->text(), "");

    // No to a new number puts back the voucher on screen.
    w->txtDocNo[0]->setText("R");
    w->txtDocNo[1]->setText("7");
    w->txtDocNo1_Validate();
    w->txtDocNo[1]->setText("55");
    scripted().expect("Do you want to add new voucher?", ui::vbNo);
    EXPECT_FALSE(w->txtDocNo1_Validate());
    EXPECT_EQ(w->txtDocNo[1]->text(), "7");

    // An empty number leaves nothing to edit, delete or print.
    w->txtDocNo[1]->clear();
    w->txtDocNo1_Validate();
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_FALSE(w->cmdVchr[1]->isEnabled());
    EXPECT_FALSE(w->cmdVchr[2]->isEnabled());
    EXPECT_FALSE(w->cmdVchr[4]->isEnabled());
}

TEST_F(VchrWindowTest, SeriesWalk)
{
    const qint64 a = stored(67, Bank, {{Rent, 0, 10}}, "R", 1);
    const qint64 b = stored(67, Bank, {{Rent, 0, 20}}, "R", 2);
    auto w = open(67);
    w->txtDocNo[0]->setText("R");
    w->txtDocNo[1]->setText("2");
    w->cmdUp_Click();  // from the last, the first time: the first
    EXPECT_EQ(w->file1Id(), a);
    w->cmdUp_Click();
    EXPECT_EQ(w->file1Id(), b);
    scripted().expect("Last record of the series");
    w->cmdUp_Click();
    EXPECT_EQ(w->file1Id(), b);
    w->cmdDown_Click();
    scripted().expect("First record of the series");
    w->cmdDown_Click();
    EXPECT_EQ(w->file1Id(), a);

    // A prefix without vouchers: "No records", nothing left on screen.
    w->cmdVchr_Click(7);
    w->txtDocNo[0]->setText("X");
    scripted().expect("No records");
    w->cmdUp_Click();
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_FALSE(w->cmdVchr[1]->isEnabled());
}

TEST_F(VchrWindowTest, ShowFillsHeaderLinesAndTotal)
{
    const qint64 id = stored(68, CashAct, {{Rent, 0, 100.5}, {Person, Salaries, 20}}, "P", 3);
    auto w = open(68);
    w->setFile1Id(id);
    w->Show();
    EXPECT_EQ(ctx().gSpId, id);
    EXPECT_EQ(w->lblTotal->text(), "120.50");
    EXPECT_EQ(w->Fg->rows(), 4);  // two lines and the entry row
    EXPECT_EQ(w->Fg->textMatrix(2, 2), "Mohan");
    EXPECT_EQ(w->Fg->textMatrix(2, 6), "Salaries");
    EXPECT_EQ(w->Fg->textMatrix(2, 10), "PERS");
    EXPECT_EQ(w->Fg->textMatrix(3, 0), "3");
    EXPECT_EQ(w->Fg->textMatrix(3, 8), "");
    // The hidden copy of each amount is its plain number.
    EXPECT_EQ(w->Fg->textMatrix(1, 4), "100.50");
    EXPECT_EQ(w->Fg->textMatrix(1, 11), "100.5");
    EXPECT_EQ(w->Fg->textMatrix(2, 11), "20");
    // Typing on a shown voucher changes nothing.
    w->Fg->setCurrentCell(1, 4);
    w->gridKeyPress('9');
    EXPECT_TRUE(w->txtGrid->isHidden());
    EXPECT_EQ(w->Fg->textMatrix(1, 4), "100.50");

    // Deleted meanwhile: said, and the window is idle.
    year().execute("DELETE FROM File2");
    year().execute("DELETE FROM File1");
    scripted().expect("Somebody else has deleted this record.");
    w->Show();
    EXPECT_EQ(w->file1Id(), 0);
}

TEST_F(VchrWindowTest, HeaderAndLineChecks)
{
    auto w = open(67);
    newVoucher(*w, "R", "1");
    // Cash header: no cheque, no drawn-on bank.
    w->txtActCode->setText(" cash ");
    ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CASH' WHERE ActId = 1");
    EXPECT_TRUE(w->txtActCode_Validate());
    EXPECT_FALSE(w->txtChqNo->isEnabled());
    EXPECT_FALSE(w->txtBnkCode->isEnabled());
    w->txtActCode->setText("sb");
    EXPECT_TRUE(w->txtActCode_Validate());
    EXPECT_TRUE(w->txtChqNo->isEnabled());
    EXPECT_EQ(w->cmbActName->currentText(), "State Bank");

    const struct { const char* code; const char* message; } refused[] = {
        {"ZZ", "There is no Account with this code!"},
        {"SB", "Account Name already selected."},
        {"MO", "There is no Account with this code!"},  // personal accounts are never offered
    };
    for (const auto& c : refused) {
        scripted().expect(c.message);
        typeCell(*w, 1, 1, c.code);
        EXPECT_FALSE(w->txtGrid->isHidden()) << c.code;
        EXPECT_EQ(w->Fg->textMatrix(1, 5), "") << c.code;
    }
    w->txtGrid->hide();
    typeCell(*w, 1, 1, "rs");
    EXPECT_EQ(w->Fg->textMatrix(1, 2), "Ramesh Stores");
    EXPECT_EQ(w->Fg->textMatrix(1, 3), "0.00 Dr");
    EXPECT_EQ(w->Fg->rows(), 3);
    EXPECT_EQ(w->Fg->textMatrix(2, 0), "2");
    // Amount: 0 refused silently; the row cannot be left without one.
    typeCell(*w, 1, 4, "0");
    EXPECT_FALSE(w->txtGrid->isHidden());
    w->txtGrid->hide();
    scripted().expect("Credit Amount should not be zero.");
    EXPECT_FALSE(w->ChkGridRow(1));
    // An amount never starts with a sign: "-" opens the box empty.
    w->Fg->setCurrentCell(1, 4);
    w->gridKeyPress('-');
    EXPECT_FALSE(w->txtGrid->isHidden());
    EXPECT_EQ(w->txtGrid->text(), "");
    w->txtGrid->hide();
    w->gridKeyPress('7');
    EXPECT_EQ(w->txtGrid->text(), "7");
    w->txtGrid->hide();
    typeCell(*w, 1, 4, "250.5");
    EXPECT_EQ(w->Fg->textMatrix(1, 4), "250.50");
    EXPECT_EQ(w->Fg->col(), 1);
    EXPECT_EQ(w->lblTotal->text(), "250.50");
    scripted().expect("This account is already selected.");
    typeCell(*w, 2, 1, "RS");
    w->txtGrid->hide();
    scripted().expect("Please select the Account first.");
    w->Fg->setCurrentCell(2, 4);
    w->gridKeyPress('5');
    // The header account on a line is refused by name too.
    w->cmbActName->setEditText("Kiran Medicals");
    scripted().expect("There is no Account with this name!");
    EXPECT_FALSE(w->cmbActName_Validate());
    // Emptying a line's code removes it; the grid keeps its entry row.
    w->Fg->setCurrentCell(1, 1);
    typeCell(*w, 1, 1, "");
    EXPECT_EQ(w->Fg->rows(), 2);
    EXPECT_EQ(w->Fg->textMatrix(1, 0), "1");
    EXPECT_EQ(w->lblTotal->text(), "");

    scripted().expect("Cost Name not found in the master.");
    w->CboCost->setEditText("Nowhere");
    EXPECT_FALSE(w->CboCost_Validate());

    // No cost centre: the account is taken, its balance is not shown.
    w->CboCost->setEditText("");
    EXPECT_TRUE(w->CboCost_Validate());
    w->txtActCode->setText("CB");
    scripted().expect("Plesae check whether you have selected the cost center?");
    EXPECT_TRUE(w->txtActCode_Validate());
    EXPECT_EQ(w->cmbActName->currentText(), "Canara Bank");
    EXPECT_EQ(w->lblBalance->text(), "");
}

// The line amount typed by the keys with every bad input: what is no
// amount is refused with the column's message, the editor keeping it
// selected; a typed 0 is refused without a word, the editor keeping what
// was typed; what only rounds to 0 is taken as 0.00; a figure taken is the
// figure the cell shows and the total adds.
TEST_F(VchrWindowTest, TheLineAmountRefusesWhatNoNumberCellTakes)
{
    auto w = open(67);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    newVoucher(*w, "R", "1");
    w->txtActCode->setText("sb");
    ASSERT_TRUE(w->txtActCode_Validate());
    typeCell(*w, 1, 1, "rs");
    ASSERT_EQ(w->Fg->textMatrix(1, 2), "Ramesh Stores");
    scripted().setLenient(true);
    ASSERT_NO_FATAL_FAILURE(tryBadCellInputs(
        *w->Fg, w->txtGrid, 1, 4, false,
        [&w] {
            w->activateWindow();
            QTest::qWaitForWindowActive(w.get());
        },
        true));
    scripted().setLenient(false);
    // The last figure taken: 0.0000001 as 0.00.
    EXPECT_EQ(w->Fg->textMatrix(1, 4), "0.00");
    EXPECT_EQ(w->lblTotal->text(), "0.00");
}

// 0.004 is no 0: the cell takes it as 0.00, and the row is refused when
// the cursor leaves it.
TEST_F(VchrWindowTest, AnAmountThatRoundsToZeroIsRefusedWhenTheRowIsLeft)
{
    auto w = open(67);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    newVoucher(*w, "R", "1");
    w->txtActCode->setText("sb");
    ASSERT_TRUE(w->txtActCode_Validate());
    typeCell(*w, 1, 1, "rs");
    ASSERT_EQ(w->Fg->textMatrix(1, 2), "Ramesh Stores");
    // Taken, the cursor goes on out of the row, and the row check holds it.
    scripted().expect("Credit Amount should not be zero.", ui::vbOK, "Validation message");
    typeCell(*w, 1, 4, "0.004");
    scripted().verify();
    EXPECT_TRUE(w->txtGrid->isHidden());
    EXPECT_EQ(w->Fg->textMatrix(1, 4), "0.00");
    EXPECT_EQ(w->lblTotal->text(), "0.00");
    scripted().expect("Credit Amount should not be zero.", ui::vbOK, "Validation message");
    EXPECT_FALSE(w->ChkGridRow(1));
}

// A header look-up whose query fails shows the query library's message and
// finds nothing, so the not-found message follows; nothing leaves the window.
TEST_F(VchrWindowTest, AFailingHeaderLookUpIsTrappedAndFindsNothing)
{
    auto w = open(67);
    newVoucher(*w, "R", "1");
    ctx().gCnMst->execute("Alter table ActGrpMst rename to ActGrpMstAway");
    for (const bool byCode : {true, false}) {
        SCOPED_TRACE(byCode ? "by code" : "by name");
        scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
        if (byCode) {
            w->txtActCode->setText("sb");
            scripted().expect("There is no Account with this code!", ui::vbOK, "Validation message");
            EXPECT_FALSE(w->txtActCode_Validate());
        } else {
            w->cmbActName->setEditText("State Bank");
            scripted().expect("There is no Account with this name!", ui::vbOK, "Validation message");
            EXPECT_FALSE(w->cmbActName_Validate());
        }
        scripted().verify();
    }
    ctx().gCnMst->execute("Alter table ActGrpMstAway rename to ActGrpMst");
}

TEST_F(VchrWindowTest, PaymentPersonalLineNeedsUnderAccount)
{
    const qint64 id = stored(68, CashAct, {{Person, Salaries, 20}}, "P", 1);
    auto w = open(68);
    w->setFile1Id(id);
    w->Show();
    w->Fg->setTextMatrix(1, 9, "");
    scripted().expect("Enter Under Account name.");
    EXPECT_FALSE(w->ChkGridRow(1));
}

TEST_F(VchrWindowTest, DateOutsideTheYearMovesToItsEnd)
{
    auto w = open(67);
    newVoucher(*w, "R", "1");
    w->dtpDate->setValue(ctx().gFinYrFrom.addDays(-3));
    scripted().expect("Date is ealier than the selected financial year.");
    w->dtpDate_Validate();
    EXPECT_EQ(w->dtpDate->value(), ctx().gFinYrFrom);
    w->dtpDate->setValue(ctx().gFinYrTo.addDays(1));
    scripted().expect("Date is after the selected financial year.");
    w->dtpDate_Validate();
    EXPECT_EQ(w->dtpDate->value(), ctx().gFinYrTo);
}

TEST_F(VchrWindowTest, EditAndDeleteAreGuardedInALockedPeriod)
{
    const qint64 id = stored(67, Bank, {{Rent, 0, 10}}, "R", 1);
    auto w = open(67);
    w->setFile1Id(id);
    w->Show();
    ctx().gUserId = 5;
    setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    for (int button : {1, 2}) {
        scripted().expect("Data has been lock for the period from");
        w->cmdVchr_Click(button);
        EXPECT_TRUE(w->cmdVchr[1]->isEnabled()) << button;
        EXPECT_FALSE(w->dtpDate->isEnabled()) << button;
    }
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 1);
}

// A stand-in print dialog: reads what the window handed over.
struct Handed { int docId = 0; long spId = 0; QString words; int opened = 0; };
Handed handed;

TEST_F(VchrWindowTest, PrintHandsTheVoucherToThePrintDialog)
{
    const qint64 id = stored(67, Bank, {{Rent, 0, 1250}}, "R", 1);
    auto old = app::WindowRegistry::instance().add("RptVoucherWP", [](QWidget* p) {
        handed = {ctx().gDocId, ctx().gSpId, ctx().gAmtInWords, handed.opened + 1};
        auto* d = new QDialog(p);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    auto w = open(67);
    w->setFile1Id(id);
    w->Show();
    ctx().gSpId = 999;  // another window showed something else since
    ctx().gDocId = 1;
    w->cmdVchr_Click(4);
    EXPECT_EQ(handed.opened, 1);
    EXPECT_EQ(handed.docId, 67);
    EXPECT_EQ(handed.spId, id);
    EXPECT_TRUE(handed.words.endsWith(" Only"));
    EXPECT_TRUE(handed.words.contains("Thousand", Qt::CaseInsensitive)) << handed.words.toStdString();
    app::WindowRegistry::instance().remove("RptVoucherWP");

    // Without the dialog: said, and nothing else changes.
    scripted().expect("This window is not available yet.");
    w->cmdVchr_Click(4);
    EXPECT_EQ(w->file1Id(), id);
    if (old)
        app::WindowRegistry::instance().add("RptVoucherWP", old);
}

TEST_F(VchrWindowTest, SaveWithAPartyLineOpensTheBillwiseDialogAfterTheCommit)
{
    auto w = open(67);
    newVoucher(*w, "R", "1");
    w->txtActCode->setText("SB");
    ASSERT_TRUE(w->txtActCode_Validate());
    w->txtChqNo->setText("123456");
    w->txtBnkCode->setText("CB");
    ASSERT_TRUE(w->txtBnkCode_Validate());
    typeCell(*w, 1, 1, "RS");
    typeCell(*w, 1, 4, "500");
    typeCell(*w, 2, 1, "RN");
    typeCell(*w, 2, 4, "20");

    int dialogs = 0, headersWhileOpen = -1;
    std::function<void()> onDialog = [&] {
        auto* d = qobject_cast<entries::FrmBilAdjDoc*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(0, onDialog);
            return;
        }
        ++dialogs;
        headersWhileOpen = year().query("SELECT count(*) FROM File1")[0].toInt();
        d->QDialog::done(QDialog::Rejected);  // gone without storing anything
    };
    QTimer::singleShot(0, onDialog);
    scripted().expect("Voucher Saved.");
    scripted().expect("Bill-wise adjustment not saved for: Ramesh Stores. Please adjust it through Bills Adjustment.");
    EXPECT_TRUE(w->Saving());
    EXPECT_EQ(dialogs, 1);       // the party line only
    EXPECT_EQ(headersWhileOpen, 1);  // already committed
    EXPECT_TRUE(w->saved());
    EXPECT_EQ(w->file1Id(), 0);  // idle again: saving twice cannot store it twice
    EXPECT_EQ(ctx().gSpId, year().query("SELECT File1Id FROM File1")[0].toInt());
    EXPECT_EQ(dumpRows(year(), "SELECT DocPref, DocNo, ActId, printf('%.2f', DocAmt), ChqNo, DrawnBank FROM File1"),
              QStringList{"R|1|40|520.00|123456|41"});
    EXPECT_EQ(dumpRows(year(), "SELECT ActId, ActEffect, printf('%.2f', Amt) FROM File2 ORDER BY File2Id"),
              (QStringList{"50|2|500.00", "60|2|20.00"}));
}

TEST_F(VchrWindowTest, RefusedSaveKeepsTheVoucherOnScreen)
{
    auto w = open(67);
    newVoucher(*w, "R", "1");
    w->txtActCode->setText("SB");
    ASSERT_TRUE(w->txtActCode_Validate());
    typeCell(*w, 1, 1, "RN");
    typeCell(*w, 1, 4, "20");
    scripted().expect("Enter Cheque No.");
    EXPECT_FALSE(w->Saving());
    EXPECT_TRUE(w->isNew());
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 0);
}

// A receipt into a cash account keeps no cheque: the save's check empties
// the cheque boxes on the window, also when a later check refuses the save.
// (With no cost centre chosen the cash account is taken without its
// balance, and so without the boxes' own clearing.)
TEST_F(VchrWindowTest, RefusedSaveOfACashReceiptEmptiesItsChequeBoxes)
{
    ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CASH' WHERE ActId = 1");
    auto w = open(67);
    newVoucher(*w, "R", "1");
    w->txtActCode->setText("SB");
    ASSERT_TRUE(w->txtActCode_Validate());
    w->txtChqNo->setText("123456");
    w->txtBnkCode->setText("CB");
    ASSERT_TRUE(w->txtBnkCode_Validate());
    w->CboCost->setCurrentIndex(-1);
    w->txtActCode->setText("CASH");
    scripted().expect("Plesae check whether you have selected the cost center?");
    ASSERT_TRUE(w->txtActCode_Validate());
    ASSERT_EQ(w->txtChqNo->text(), "123456");
    w->dtpCheque->setValue(day.addDays(-3));
    scripted().expect("Enter atleast one credit transaction.", ui::vbOK, "validation Message");
    EXPECT_FALSE(w->Saving());
    EXPECT_EQ(w->txtChqNo->text(), "");
    EXPECT_EQ(w->dtpCheque->value(), QDate::currentDate());
    EXPECT_EQ(w->txtBnkCode->text(), "");
    EXPECT_EQ(w->cmbBnkName->currentText(), "");
    EXPECT_TRUE(w->isNew());
}

// A save is dated inside the open year: a date past its end is moved to the
// end, with its own message, and the voucher is saved.
TEST_F(VchrWindowTest, SaveMovesADateOutsideTheYearIntoItAndSaves)
{
    auto w = open(68);
    newVoucher(*w, "P", "1");
    w->txtActCode->setText("SB");
    ASSERT_TRUE(w->txtActCode_Validate());
    w->txtChqNo->setText("1");
    typeCell(*w, 1, 1, "RN");
    typeCell(*w, 1, 4, "20");
    w->dtpDate->setValue(ctx().gFinYrTo.addDays(2));
    scripted().expect("Date is after the selected financial year. " + ctx().gFinYrTo.toString("dd-MM-yyyy")
                          + " will be assigned.",
                      ui::vbOK, "Validation message");
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->Saving());
    EXPECT_EQ(year().query("SELECT DocDate FROM File1")[0].toDate(), ctx().gFinYrTo);
}

// A save that fails in the database keeps the voucher on screen and says why:
// another workstation in the way and a failed commit as help, anything else
// as a warning; nothing is written.
TEST_F(VchrWindowTest, AFailedSaveIsToldByItsCause)
{
    struct Case {
        const char* name;
        std::function<void(db::Connection&)> hold, release;
        QString text, title;
        int icon;
    };
    const QString busy = "Someone else on network is working on same bill OR same data. "
                         "Please save this bill after some time.";
    const QString help = "Help message - Save bill after some time";
    const Case cases[] = {
        {"file held", [](db::Connection& o) { o.execute("BEGIN IMMEDIATE"); },
         [](db::Connection& o) { o.execute("ROLLBACK"); }, busy, help, ui::vbInformation},
        {"commit refused",
         [](db::Connection& o) {
             o.execute("BEGIN");
             o.query("SELECT count(*) FROM File1");
         },
         [](db::Connection& o) { o.execute("ROLLBACK"); }, "\nData not saved, try saving later on", help,
         ui::vbInformation},
        {"other failure",
         [this](db::Connection&) {
             year().execute("CREATE TRIGGER no_lines BEFORE INSERT ON File2 BEGIN "
                            "SELECT RAISE(ABORT, 'disk I/O error'); END");
         },
         [this](db::Connection&) { year().execute("DROP TRIGGER no_lines"); }, "(Saving): disk I/O error ",
         "Informative message", ui::vbExclamation},
    };
    sqlite3_busy_timeout(year().handle(), 50);
    auto other = folder->open(QFileInfo(year().path()).fileName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(68);
        newVoucher(*w, "P", "1");
        w->txtActCode->setText("SB");
        ASSERT_TRUE(w->txtActCode_Validate());
        w->txtChqNo->setText("1");
        typeCell(*w, 1, 1, "RN");
        typeCell(*w, 1, 4, "20");
        c.hold(*other);
        scripted().expect(c.text, ui::vbOK, c.title);
        EXPECT_FALSE(w->Saving());
        c.release(*other);
        ASSERT_FALSE(scripted().shown().empty());
        const auto& m = scripted().shown().back();
        if (c.text.startsWith("(Saving)"))
            EXPECT_TRUE(m.text.startsWith(c.text)) << m.text.toStdString();
        else
            EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.buttons & 0x70, c.icon);
        EXPECT_TRUE(w->isNew());
        EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 0);
    }
}

class VchrEditTest : public VchrWindowTest {
protected:
    void SetUp() override
    {
        VchrWindowTest::SetUp();
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("Sesame")});
    }
    void password() { scripted().expectInput("Password for edit / delete?", QString("Sesame")); }
};

TEST_F(VchrEditTest, EditResavesTheSameVoucher)
{
    const qint64 id = stored(68, CashAct, {{Rent, 0, 40}}, "P", 4);
    auto w = open(68);
    w->setFile1Id(id);
    w->Show();
    password();
    w->cmdVchr_Click(1);
    EXPECT_TRUE(w->dtpDate->isEnabled());
    EXPECT_FALSE(w->txtDocNo[1]->isEnabled());
    EXPECT_FALSE(w->txtChqNo->isEnabled());  // cash: no cheque
    typeCell(*w, 1, 4, "45");
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w->Saving());
    EXPECT_EQ(dumpRows(year(), "SELECT File1Id, DocPref, DocNo, printf('%.2f', DocAmt) FROM File1"),
              QStringList{QString("%1|P|4|45.00").arg(id)});
}

// The payment's under account typed by name may be personal.
TEST_F(VchrEditTest, PaymentUnderAccountByNameTakesAPersonalOne)
{
    const qint64 id = stored(68, CashAct, {{Person, Salaries, 20}}, "P", 4);
    auto w = open(68);
    w->setFile1Id(id);
    w->Show();
    password();
    w->cmdVchr_Click(1);
    for (const auto& [name, expected] : {std::pair{"Mohan", Person}, std::pair{"Rent", Rent}}) {
        SCOPED_TRACE(name);
        w->Fg->setCurrentCell(1, 6);
        w->gridKeyPress(ui::KeyAsciiSpace);
        w->cmbUnderAct->setEditText(name);
        w->cmbUnderActEnter();
        EXPECT_TRUE(w->cmbUnderAct->isHidden());
        EXPECT_EQ(w->Fg->textMatrix(1, 9), QString::number(expected));
    }
}

TEST_F(VchrEditTest, EditOfAVoucherDeletedMeanwhileWritesNothing)
{
    const qint64 id = stored(68, CashAct, {{Rent, 0, 40}}, "P", 4);
    auto w = open(68);
    w->setFile1Id(id);
    w->Show();
    password();
    w->cmdVchr_Click(1);
    year().execute("DELETE FROM File2");
    year().execute("DELETE FROM File1");
    // Rolled back without a word: any message would fail the test.
    EXPECT_FALSE(w->Saving());
    EXPECT_TRUE(w->isEditing());
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 0);
}

TEST_F(VchrEditTest, DeleteAsksThenRemoves)
{
    const qint64 id = stored(67, CashAct, {{Rent, 0, 40}}, "R", 1);
    stored(67, CashAct, {{Rent, 0, 50}}, "R", 2);
    auto w = open(67);
    w->setFile1Id(id);
    w->Show();
    password();
    scripted().expect("Are you sure to delete this Voucher?", ui::vbNo);
    w->cmdVchr_Click(2);
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 2);
    EXPECT_EQ(w->file1Id(), id);

    password();
    scripted().expect("Are you sure to delete this Voucher?", ui::vbYes);
    scripted().expect("Voucher Deleted.");
    w->cmdVchr_Click(2);
    EXPECT_EQ(year().query("SELECT count(*) FROM File1 WHERE File1Id = ?", {id})[0].toInt(), 0);
    EXPECT_EQ(w->file1Id(), 0);
    EXPECT_FALSE(w->cmdVchr[1]->isEnabled());
    EXPECT_EQ(w->txtDocNo[0]->text(), "R");  // the default prefix again

    // A wrong password changes nothing.
    w->txtDocNo[1]->setText("2");
    w->txtDocNo1_Validate();
    scripted().expectInput("Password for edit / delete?", QString("nope"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    w->cmdVchr_Click(2);
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 1);
}

TEST_F(VchrWindowTest, SaveAndPrintOpensThePrintDialogOnlyAfterASave)
{
    int opened = 0;
    long spId = 0;
    auto old = app::WindowRegistry::instance().add("RptVoucherWP", [&](QWidget* p) {
        ++opened;
        spId = ctx().gSpId;
        auto* d = new QDialog(p);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    auto w = open(67);
    newVoucher(*w, "R", "1");
    w->txtActCode->setText("SB");
    ASSERT_TRUE(w->txtActCode_Validate());
    typeCell(*w, 1, 1, "RN");
    typeCell(*w, 1, 4, "20");
    scripted().expect("Enter Cheque No.");
    w->cmdVchr_Click(5);
    EXPECT_EQ(opened, 0);
    w->txtChqNo->setText("9");
    w->txtBnkCode->setText("CB");
    ASSERT_TRUE(w->txtBnkCode_Validate());
    scripted().expect("Voucher Saved.");
    w->cmdVchr_Click(5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(spId, year().query("SELECT File1Id FROM File1")[0].toInt());
    app::WindowRegistry::instance().remove("RptVoucherWP");
    if (old)
        app::WindowRegistry::instance().add("RptVoucherWP", old);
}

TEST_F(VchrWindowTest, SearchPicksTheHighlightedVoucherAndShowsIt)
{
    stored(67, Bank, {{Rent, 0, 10}}, "R", 1);
    const qint64 second = stored(67, Bank, {{Rent, 0, 20}}, "R", 2);
    auto w = open(67);
    w->show();
    // The dialog opens on the first by prefix and number; Down moves to the second, Enter picks it.
    bool driven = false;
    QTimer::singleShot(0, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_TRUE(dlg);
        QWidget* list = dlg->findChild<QWidget*>("lvwDoc");
        ASSERT_TRUE(list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        driven = true;
    });
    w->cmdVchr_Click(3);
    EXPECT_TRUE(driven);
    EXPECT_EQ(ctx().gDocId, 67);
    EXPECT_EQ(w->file1Id(), second);
    EXPECT_EQ(w->txtDocNo[1]->text(), "2");
    EXPECT_EQ(w->lblTotal->text(), "20.00");
}

// A clerk types the header and drawn-on bank by code, then presses Enter
// through their dropped name lists: the accounts typed stay.
TEST_F(VchrWindowTest, EnterThroughTheDroppedNameListKeepsTheAccountTypedByCode)
{
    auto w = open(67);
    w->show();
    newVoucher(*w, "R", "1");
    const struct { QLineEdit* code; QComboBox* names; const char* typed; const char* name; } cases[] = {
        {w->txtActCode, w->cmbActName, "SB", "State Bank"}, {w->txtBnkCode, w->cmbBnkName, "CB", "Canara Bank"}};
    for (const auto& c : cases) {
        c.code->setText(c.typed);
        ASSERT_TRUE(c.code == w->txtActCode ? w->txtActCode_Validate() : w->txtBnkCode_Validate());
        c.names->showPopup();
        QAbstractItemView* list = c.names->view();
        list->setFocus();
        EXPECT_EQ(list->currentIndex().data().toString(), c.name) << c.typed;
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(c.names->currentText(), c.name) << c.typed;
    }
    EXPECT_TRUE(w->cmbActName_Validate());
    EXPECT_TRUE(w->cmbBnkName_Validate());
    EXPECT_EQ(w->txtActCode->text(), "SB");
    EXPECT_EQ(w->txtBnkCode->text(), "CB");
}

// The line's account list dropped by the first letter typed stays open while
// its drop-down has the focus, so the clerk can go on typing the name.
TEST_F(VchrWindowTest, LineAccountListStaysOpenWhileItsDropDownHasTheFocus)
{
    for (int kind : {67, 68}) {
        auto w = open(kind);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        newVoucher(*w, "R", "1");
        w->Fg->setFocus();
        w->Fg->setCurrentCell(1, 2);
        w->gridKeyPress('S');
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), w->cmbAct->view()->window()) << kind;
        EXPECT_TRUE(w->cmbAct->isVisible()) << kind;
        // Typing the name on and Enter take the account.
        QTest::keyClicks(w->cmbAct->view(), "al");
        QTest::keyClick(w->cmbAct->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(w->Fg->textMatrix(1, 2), "Salaries") << kind;
        EXPECT_EQ(w->Fg->textMatrix(1, w->kind().idCol), QString::number(Salaries)) << kind;
    }
}

} // namespace
} // namespace vv::test
