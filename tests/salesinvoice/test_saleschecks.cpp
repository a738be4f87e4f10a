// The checks before saving in their order, the header boxes and the
// numbering edge cases, and a retail bill typed by product name.

#include "salesinvoice_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

class SalesCheckTest : public SalesInvoiceTest {};

// Each step mends what the one before refused; the messages come in the
// order the checks run, and nothing is written until the last.
TEST_F(SalesCheckTest, ChecksRefuseInTheirOrder)
{
    FrmSalesPhrmI* w = newBill();
    struct Step {
        const char* message;
        const char* title;
        std::function<void()> mend;
    };
    const std::vector<Step> steps = {
        {"Please select the party.", "Validation message",
         [&] {
             w->optCredit->click();
             w->TxtParty->setText("R1");
             ASSERT_TRUE(w->TxtParty_Validate());
             w->TxtDocNo->clear();
         }},
        {"Please enter the document number.", "Validation message",
         [&] {
             w->TxtDocNo->setText("1");
             ItemDocWindow::setTagId(w->CboGdn, 0);
         }},
        {"Please select Godown.", "Message", [&] { ItemDocWindow::setTagId(w->CboGdn, 1); }},
        {"Please select at least one product.", "Validation message",
         [&] {
             typeCell(*w, 1, colPrdCode, "LT");
             typeCell(*w, 1, colQty, "0");
         }},
        {"Qty and Free Qty can not be zero.", "Validation Message", [&] { typeCell(*w, 1, colQty, "4"); }},
        {"Total Amount can not be zero.", "Validation Message",
         [&] {
             // Free goods only: the line passes, the bill is worth nothing.
             typeCell(*w, 1, colQty, "0");
             typeCell(*w, 1, colFreeQty, "2");
         }},
        {"The net value is zero.", "Validation message",
         [&] {
             typeCell(*w, 1, colQty, "4");
             typeCell(*w, 1, colRate, "2.5");
             w->DTPDueDate->setValue(QDate(2024, 5, 31));
         }},
        {"The due date should be greather than or equal to document date", "Validation message",
         [&] { w->DTPDueDate->setValue(QDate(2024, 6, 1)); }},
    };
    for (const Step& s : steps) {
        scripted().expect(QString::fromLatin1(s.message), ui::vbOK, QString::fromLatin1(s.title));
        w->runCommand(ItemDocWindow::CmdSave);
        EXPECT_FALSE(w->blnSaved) << s.message;
        EXPECT_FALSE(scripted().pending()) << s.message;
        EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select Count(*) from SP where DocId = 93"), QStringList{"0"});
        s.mend();
    }
    // A line check sends the cursor to the line.
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select DocNo, DueDays from SP where DocId = 93"), QStringList{"1|0"});
}

TEST_F(SalesCheckTest, DateOutsideTheYearIsBroughtInFirst)
{
    FrmSalesPhrmI* w = newBill();
    w->DTPDate->setValue(QDate(2025, 5, 1));
    scripted().expect("Date is after the selected financial year.");
    scripted().expect("Please select the party.");
    w->runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(w->DTPDate->value(), QDate(2025, 3, 31));
}

TEST_F(SalesCheckTest, PrefixProposesTheNextNumberOfItsSeries)
{
    for (qint64 no = 1; no <= 7; ++no)
        storeBill(no, {storedLine(1, Loose, Strip, 1, 10, 10)}, 10);
    // A later-dated bill of another prefix with a lower number sets the default prefix.
    ctx().gCnYear->execute("UPDATE SP SET DocDate = '2024-03-01' WHERE DocId = 93");
    ctx().gCnYear->execute("UPDATE SP SET DocPref = 'X', DocDate = '2024-09-01' WHERE DocNo = 2");
    FrmSalesPhrmI* w = open(93);
    EXPECT_EQ(w->TxtDocPrefix->text(), "X");
    struct Case {
        const char* prefix;
        const char* next;
    } cases[] = {{"S", "8"}, {" s ", "8"}, {"X", "3"}, {"NEW", "1"}};
    for (const Case& c : cases) {
        w->TxtDocNo->clear();  // leaving an empty number box asks nothing
        w->TxtDocPrefix->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocPrefix->hasFocus(); }, 2000));
        w->TxtDocPrefix->setText(QString::fromLatin1(c.prefix));
        w->TxtDocNo->setText("99");
        QTest::keyClick(w->TxtDocPrefix, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
        EXPECT_EQ(w->TxtDocNo->text(), c.next) << c.prefix;
    }
    // A free number answered No: the number of the bill on the window comes back
    // (none shown: both boxes empty) and the focus stays in the number box.
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("50");
    scripted().expect("Do you want to add new Sales bill?", ui::vbNo);
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scripted().pending(); }, 2000));
    QTest::qWait(20);
    EXPECT_TRUE(w->TxtDocNo->hasFocus());
    EXPECT_EQ(w->TxtDocNo->text(), "");
    EXPECT_EQ(w->TxtDocPrefix->text(), "");
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
}

TEST_F(SalesCheckTest, APrefixWithNoNumberLeftSaysSoAndProposesNone)
{
    ctx().gCnYear->execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) VALUES "
                           "(50, 1, 1, 93, 'S', 9223372036854775807, '2024-05-01')");
    FrmSalesPhrmI* w = open(93);
    w->TxtDocNo->clear();
    w->TxtDocPrefix->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocPrefix->hasFocus(); }, 2000));
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("99");
    scripted().expect("No number is left in this series. Please use another prefix.", ui::vbOK,
                      "Validation message");
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scripted().pending(); }, 2000));
    EXPECT_EQ(w->TxtDocNo->text(), "");
}

TEST_F(SalesCheckTest, PartyBoxesFollowTheCashOrCreditOption)
{
    ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                          "(41, 1, 'Till Two', 2, 'T2')");
    FrmSalesPhrmI* w = newBill();
    // Cash: entering the code box takes the cash account.
    EXPECT_TRUE(w->optCash->isChecked());
    w->TxtParty_GotFocus();
    EXPECT_EQ(w->TxtParty->text(), "CASH");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 1);
    // A cash-type account is a party of a cash bill, not of a credit bill.
    w->CmbParty->setEditText("Till Two");
    EXPECT_TRUE(w->CmbParty_Validate());
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 41);
    w->optCredit->click();
    EXPECT_EQ(w->TxtParty->text(), "");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 0);
    w->CmbParty->setEditText("Till Two");
    scripted().expect("There is no party with this name.\n Do you want to add new one?", ui::vbNo);
    EXPECT_FALSE(w->CmbParty_Validate());
    w->TxtParty->setText("nobody");
    scripted().expect("There is no party with this code.");
    EXPECT_FALSE(w->TxtParty_Validate());
    w->TxtParty->setText(" r1 ");
    EXPECT_TRUE(w->TxtParty_Validate());
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), Party);
}

// A cash bill typed through its party code box: the "CASH" the box puts in
// is the cash account and Enter moves on without a word.
TEST_F(SalesCheckTest, CashCodeTheBoxPutsInIsTakenByEnter)
{
    FrmSalesPhrmI* w = newBill();
    ASSERT_TRUE(w->optCash->isChecked());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->TxtParty->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtParty->hasFocus(); }, 2000));
    EXPECT_EQ(w->TxtParty->text(), "CASH");
    QTest::keyClick(w->TxtParty, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->TxtParty->hasFocus(); }, 2000));
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 1);
    EXPECT_EQ(w->CmbParty->currentText(), "Cash Account");
    // Typed on a credit bill the same code names no party.
    w->optCredit->click();
    w->TxtParty->setText("CASH");
    scripted().expect("There is no party with this code.");
    EXPECT_FALSE(w->TxtParty_Validate());
}

TEST_F(SalesCheckTest, ChangingTheGodownAsksOnlyWithLines)
{
    ctx().gCnMst->execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SHOP')");
    FrmSalesPhrmI* w = newBill();
    w->CboGdn->setCurrentIndex(w->CboGdn->findText("SHOP"));
    EXPECT_TRUE(w->CboGdn_Validate());  // no line yet: nothing asked
    EXPECT_EQ(w->intGdnId, 2);
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "4");
    w->CboGdn->setCurrentIndex(w->CboGdn->findText("MAIN GODOWN"));
    scripted().expect("Changing godown will remove all selected products.Do You want to proceed?", ui::vbNo);
    EXPECT_FALSE(w->CboGdn_Validate());
    EXPECT_EQ(w->intGdnId, 2);
    EXPECT_EQ(w->FG->rows(), 3);
    scripted().expect("Changing godown will remove all selected products.", ui::vbYes);
    EXPECT_TRUE(w->CboGdn_Validate());
    EXPECT_EQ(w->intGdnId, 1);
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_EQ(w->FG->textMatrix(1, 0), "1");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "0.00");
    w->CboGdn->setEditText("NOWHERE");
    scripted().expect("Godown Name not found in the master.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w->CboGdn_Validate());
}

TEST_F(SalesCheckTest, GridGuardsAndLineRemoval)
{
    FrmSalesPhrmI* w = newBill();
    // A column beyond the name needs a product.
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colQty);
    scripted().expect("Please select the product first.", ui::vbOK, "Validation message");
    QTest::keyClicks(w->FG, "5");
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
    scripted().expect("There is no product with this code!", ui::vbOK, "Validation message");
    typeCell(*w, 1, colPrdCode, "nope");
    // An unknown code keeps the editor open with the text typed.
    EXPECT_TRUE(w->FG->txtGrid->isVisible());
    EXPECT_EQ(w->FG->txtGrid->text(), "nope");
    w->FG->txtGrid->hide();
    typeCell(*w, 1, colPrdCode, " lt ");
    EXPECT_EQ(w->FG->textMatrix(1, colPrdId), "501");
    typeCell(*w, 1, colRate, "10");
    typeCell(*w, 2, colPrdCode, "BS");
    typeCell(*w, 2, colRate, "30");
    typeCell(*w, 3, colPrdCode, "LT");
    typeCell(*w, 3, colRate, "1");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "41.00");
    // Letters never reach a number cell.
    w->FG->setCurrentCell(1, colQty);
    QTest::keyClicks(w->FG, "7");
    QTest::keyClicks(w->FG->txtGrid, "x2");
    EXPECT_EQ(w->FG->txtGrid->text(), "72");
    QTest::keyClick(w->FG->txtGrid, Qt::Key_Escape);
    w->FG->txtGrid->hide();
    // The tax-reverse columns are never typed.
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colDisc2Rate);
    scripted().expect("This is Tax reverse calculated discount. You can not change it.");
    QTest::keyClicks(w->FG, "1");
    // Delete on line 2: asked, removed, the lines renumber nothing.
    w->FG->setCurrentCell(2, colPrdName);
    scripted().expect("Are you sure to delete the product?", ui::vbYes);
    QTest::keyClick(w->FG, Qt::Key_Delete);
    EXPECT_EQ(w->FG->rows(), 4);
    EXPECT_EQ(w->FG->textMatrix(2, colPrdName), "LOOSE TABS");
    EXPECT_EQ(w->FG->textMatrix(2, 0), "2");
    EXPECT_EQ(w->FG->textMatrix(3, 0), "3");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "11.00");
    // Delete beyond the name column does nothing.
    w->FG->setCurrentCell(1, colQty);
    QTest::keyClick(w->FG, Qt::Key_Delete);
    EXPECT_EQ(w->FG->rows(), 4);
    // A line with neither quantity keeps the cursor when it is left.
    typeCell(*w, 1, colQty, "0");
    scripted().expect("Qty and Free Qty both can not zero.", ui::vbOK, "Message");
    w->FG->setCurrentCell(2, colQty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->FG->row() == 1; }, 2000));
}

// A retail bill: the product by name through the popup, the quantity and
// rate typed; after the save the window goes on to the next bill.
TEST_F(SalesCheckTest, RetailBillByNameSavesAndStartsTheNext)
{
    // Retail rates from the general rate definition: 45.00 a box.
    setCompanyOptions("0", "0", "0", "9");
    ctx().gCnMst->execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                          "PurRate, SalRate) VALUES (1, 1, 502, 2, '1', '2024-04-01', 0, 0, 45)");
    FrmSalesPhrmI* w = open(210);
    w->DTPDate->setValue(QDate(2024, 6, 2));
    whilePopupShown([](masters::products::FrmPrdSelect& p) { pickInPopup(p, "BOXED SYRUP"); });
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colPrdName);
    QTest::keyClicks(w->FG, "b");
    EXPECT_EQ(w->FG->textMatrix(1, colPrdId), "502");
    EXPECT_EQ(w->FG->textMatrix(1, colUnit), "Box");
    EXPECT_EQ(w->FG->col(), colQty);  // retail goes on to the quantity
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "45.00");
    // The window comes back to the front as the popup hides.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::qWait(1);
    EXPECT_EQ(w->FG->col(), colQty);
    typeCell(*w, 1, colQty, "3");
    EXPECT_EQ(w->FG->row(), 2);       // and after it to the next line
    EXPECT_EQ(w->FG->textMatrix(1, colFreeQty), "0");
    EXPECT_EQ(w->FG->textMatrix(1, colMRP), "0");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "135.00");
    w->runCommand(ItemDocWindow::CmdSave);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select DocNo, Act1Id, Grp1Id, CNTId, DocDate from SP where DocId = 210"),
              QStringList{"1|1|2|1|2024-06-02"});
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select PrdId, Qty, UnitId, Qty4, Qty1, MRPRate from SPDet"),
              QStringList{"502|3|2|45|0|0"});
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select count(*) from AgA1"), QStringList{"0"});
    // Straight on to bill 2 of the cash account.
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w->TxtDocNo->text(), "2");
    EXPECT_EQ(w->windowTitle(), "Sales Bill/ Invoice - Walk In");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 1);
    EXPECT_EQ(w->CboPatName->currentText().trimmed(), "Walk In");
    EXPECT_EQ(w->FG->rows(), 2);
    // Cancel from the date of the next bill goes idle without a word.
    w->DTPDate->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->DTPDate->hasFocus(); }, 2000));
    QTest::mouseClick(w->button(ItemDocWindow::CmdCancel), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_NE(w->docState(), ItemDocWindow::DocState::New);
    // And by its key from the date of a new bill: the cash party's code box
    // the focus passes on the way is not checked. (New leaves the date for
    // the patient: a day outside the test year brings its notice.)
    if (QDate::currentDate() > ctx().gFinYrTo)
        scripted().expect("Date is after the selected financial year.");
    w->runCommand(ItemDocWindow::CmdNew);
    QTest::qWait(20);
    w->DTPDate->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->DTPDate->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QTest::qWait(50);
    EXPECT_NE(w->docState(), ItemDocWindow::DocState::New);
}

} // namespace
} // namespace vv::test

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

TEST_F(SalesCheckTest, GridEdgesOfTheEntryRowAndTheButtons)
{
    FrmSalesPhrmI* w = newBill();
    w->optCredit->click();
    w->TxtParty->setText("R1");
    ASSERT_TRUE(w->TxtParty_Validate());
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "10");
    ASSERT_EQ(w->FG->row(), 2);
    ASSERT_EQ(w->FG->col(), colPrdName);
    // Enter on the empty entry row's name leaves the grid.
    QTest::keyClick(w->FG, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->FG->hasFocus(); }, 2000));
    // A key on a hidden column opens nothing.
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colPrdId);
    QTest::keyClicks(w->FG, "1");
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
    // "-" opens a number editor with it; Backspace on an empty cell opens nothing.
    w->FG->setCurrentCell(1, colFreeQty);
    QTest::keyClick(w->FG, Qt::Key_Backspace);
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
    QTest::keyClicks(w->FG, "-");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->FG->txtGrid->hasFocus(); }, 2000));
    EXPECT_EQ(w->FG->txtGrid->text(), "-");
    QTest::keyClicks(w->FG->txtGrid, "-+");
    EXPECT_EQ(w->FG->txtGrid->text(), "-");
    // Left without Enter: dropped.
    w->FG->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->FG->txtGrid->isVisible(); }, 2000));
    EXPECT_EQ(w->FG->textMatrix(1, colFreeQty), "");
    // Enter on an empty editor (a letter opens a number cell empty) runs the
    // cell's routine and closes whatever it answers: an empty rate changes
    // nothing, an empty quantity makes it 0 and the line follows.
    const auto emptyEnter = [&](int col) {
        w->FG->setFocus();
        w->FG->setCurrentCell(1, col);
        QTest::keyClicks(w->FG, "a");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->FG->txtGrid->hasFocus(); }, 2000));
        ASSERT_EQ(w->FG->txtGrid->text(), "");
        QTest::keyClick(w->FG->txtGrid, Qt::Key_Return);
        EXPECT_FALSE(w->FG->txtGrid->isVisible());
        EXPECT_TRUE(w->FG->hasFocus());
    };
    emptyEnter(colRate);
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "10.00");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "10.00");
    emptyEnter(colQty);
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "0");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "0.00");
    // A line with neither quantity: Cancel is pressed without the line check.
    typeCell(*w, 1, colQty, "0");
    w->button(ItemDocWindow::CmdCancel)->setFocus();
    QTest::qWait(20);
    scripted().expect("The entry has not been saved. Are you sure to cancel it?", ui::vbYes, "Confirmation Message");
    w->button(ItemDocWindow::CmdCancel)->click();
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w->FG->rows(), 2);
}

TEST_F(SalesCheckTest, SalesmanAndDueDaysFollowEachOther)
{
    ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                          "(60, 1, 'Suresh', 23, 'SM1')");
    FrmSalesPhrmI* w = newBill();
    w->TxtSalCode->setText("sm1");
    EXPECT_TRUE(w->TxtSalCode_Validate());
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtSalCode), 60);
    EXPECT_EQ(w->CboSalName->currentText(), "Suresh");
    // Emptying the code leaves name and id.
    w->TxtSalCode->clear();
    EXPECT_TRUE(w->TxtSalCode_Validate());
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtSalCode), 60);
    // Emptying the name clears the code and the id.
    w->CboSalName->setEditText("");
    w->TxtSalCode->setText("SM1");
    EXPECT_TRUE(w->CboSalName_Validate());
    EXPECT_EQ(w->TxtSalCode->text(), "");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtSalCode), 0);
    w->CboSalName->setEditText("Nobody");
    scripted().expect("Sales Man Name not found in the master.", ui::vbOK, "Message");
    EXPECT_FALSE(w->CboSalName_Validate());
    // Due days typed move the due date; the date after the year comes back into it.
    w->TxtDueDays->setFocus();
    QTest::keyClicks(w->TxtDueDays, "15");
    EXPECT_EQ(w->DTPDueDate->value(), QDate(2024, 6, 16));
    QTest::keyClicks(w->TxtDueDays, "x");
    EXPECT_EQ(w->TxtDueDays->text(), "15");
    w->DTPDate->setValue(QDate(2025, 4, 2));
    scripted().expect("Date is after the selected financial year.");
    EXPECT_TRUE(w->DTPDate_Validate());
    EXPECT_EQ(w->DTPDate->value(), QDate(2025, 3, 31));
    EXPECT_EQ(w->DTPDueDate->value(), QDate(2025, 4, 15));
    // An apostrophe typed into the party box is dropped.
    w->TxtParty->clear();
    w->TxtParty->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtParty->hasFocus(); }, 2000));
    w->TxtParty->clear();
    QTest::keyClicks(w->TxtParty, "R'1");
    EXPECT_EQ(w->TxtParty->text(), "R1");
}

} // namespace
} // namespace vv::test
