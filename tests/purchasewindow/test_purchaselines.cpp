// The purchase window's lines and stored documents: the guards of a key in
// the grid and of the Delete key, Enter leaving the grid, the grid's lists
// opening on the line's own unit and tax type, a stored bill edited and saved
// again in place, a stored bill shown with its tax counted once, its cash
// supplier and its footer totals, and one whose line in another godown holds
// a used batch kept from editing.

#include "purchasewindow_fixture.h"

#include "common/libnum.h"
#include "entries/purchase/purchasegrid.h"

#include <QCheckBox>
#include <algorithm>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::purchase;
using entries::ItemDocWindow;
using State = ItemDocWindow::DocState;

class PurchaseLinesTest : public PurchaseWindowTest {
protected:
    // A new bill with one loose line at Qty 1, Rate 5, MRP 8 (or the given rate and MRP).
    FrmPurPhrmI* billWithOneLine(const char* rate = "5", const char* mrp = "8")
    {
        FrmPurPhrmI* w = open(92);
        newDocument(*w, "P");
        w->DTPDate->setValue(QDate(2024, 6, 1));
        partyByCode(*w, "R1");
        typeCell(*w, 1, colPrdCode, "LT");
        typeCell(*w, 1, colRate, rate);
        typeCell(*w, 1, colMRP, mrp);
        return w;
    }
    // Types into a footer box and leaves it by Tab.
    static void typeBox(QLineEdit* box, const char* text)
    {
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000));
    }
    static void keyOn(FrmPurPhrmI& w, int row, int col, char key)
    {
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClick(w.FG, key);
    }
};

TEST_F(PurchaseLinesTest, KeysInTheGridAreGuarded)
{
    FrmPurPhrmI* w = billWithOneLine();
    struct Case {
        const char* name;
        std::function<void(FrmPurPhrmI&)> prepare;
        int row, col;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no product", {}, 2, colBatchNo, "Please select the product first."},
        {"no quantity",
         [](FrmPurPhrmI& w) {
             w.FG->setTextMatrix(1, colQty, "0");
             w.FG->setTextMatrix(1, colFreeQty, "0");
         },
         1, colRate, "Quantity can not be zero."},
        {"no amount", [](FrmPurPhrmI& w) { w.FG->setTextMatrix(1, colAmount, "0"); }, 1, colDiscRate,
         "Amount can not be zero."},
        {"no MRP", [](FrmPurPhrmI& w) { w.FG->setTextMatrix(1, colMRP, "0"); }, 1, colTaxRate,
         "Please enter MRP Rate of the product."},
        {"line of a note",
         [](FrmPurPhrmI& w) {
             w.FG->setTextMatrix(1, colGRNId, "9");
             w.FG->setTextMatrix(1, colGRNNo, "G1");
         },
         1, colQty, "Can't Edit or Delete product.\nThis product is imported from GRN: 'G1'"},
        {"bill from a note", [](FrmPurPhrmI& w) { ItemDocWindow::setTagId(w.txtGRNNo, 9); }, 1, colUnit,
         "Can't Edit/Delete product name.\nProduct is imported from selected GRN."},
    };
    const QStringList cells = w->FG->rowCells(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->FG->setRowCells(1, cells);
        ItemDocWindow::setTagId(w->txtGRNNo, 0);
        if (c.prepare)
            c.prepare(*w);
        scripted().expect(c.message);
        keyOn(*w, c.row, c.col, '5');
        EXPECT_FALSE(scripted().pending());
        EXPECT_FALSE(w->FG->txtGrid->isVisible());
    }
    w->FG->setRowCells(1, cells);
    ItemDocWindow::setTagId(w->txtGRNNo, 0);
    // Read-only columns take no key; a number column takes no letter.
    keyOn(*w, 1, colTotAmt, '5');
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
    keyOn(*w, 1, colQty, '7');
    ASSERT_TRUE(w->FG->txtGrid->isVisible());
    QTest::keyClicks(w->FG->txtGrid, "a/");
    EXPECT_EQ(w->FG->txtGrid->text(), "7/");
    QTest::keyClick(w->FG->txtGrid, Qt::Key_Escape);
}

TEST_F(PurchaseLinesTest, DeleteKeyRemovesALineAndEnterLeavesTheGrid)
{
    FrmPurPhrmI* w = billWithOneLine();
    typeCell(*w, 2, colPrdCode, "BC");
    typeCell(*w, 2, colBatchNo, "N1");
    typeCell(*w, 2, colRate, "24");
    typeCell(*w, 2, colMRP, "48");
    ASSERT_EQ(w->FG->rows(), 4);
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colPrdName);
    scripted().expect("Are you sure to delete the LOOSE TABS", ui::vbNo);
    QTest::keyClick(w->FG, Qt::Key_Delete);
    EXPECT_EQ(w->FG->rows(), 4);
    scripted().expect("Are you sure to delete the LOOSE TABS", ui::vbYes);
    QTest::keyClick(w->FG, Qt::Key_Delete);
    EXPECT_EQ(w->FG->rows(), 3);
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "BATCHED CAPS");
    EXPECT_EQ(w->FG->textMatrix(1, 0), "1");
    EXPECT_EQ(w->removedLines, std::vector<qint64>{0});
    EXPECT_EQ(w->footer->label("LblGross")->text(), "24.00");
    // The entry row is never removed; Enter on its empty name leaves the grid.
    w->FG->setCurrentCell(2, colPrdName);
    QTest::keyClick(w->FG, Qt::Key_Delete);
    EXPECT_EQ(w->FG->rows(), 3);
    QTest::keyClick(w->FG, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->FG->hasFocus(); }, 2000));
    EXPECT_EQ(w->FG->col(), colPrdName + 1) << "one cell right before the grid is left";
    // Enter in the last shown column before the ids goes to the next line's code.
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colRetRate);
    QTest::keyClick(w->FG, Qt::Key_Return);
    EXPECT_EQ(w->FG->row(), 2);
    EXPECT_EQ(w->FG->col(), colPrdCode);
    // On the last row it goes to that row's own code.
    w->FG->setCurrentCell(2, colRetRate);
    QTest::keyClick(w->FG, Qt::Key_Return);
    EXPECT_EQ(w->FG->row(), 2);
    EXPECT_EQ(w->FG->col(), colPrdCode);
    // Elsewhere Enter moves right, over hidden columns.
    w->FG->setCurrentCell(1, colQty);
    QTest::keyClick(w->FG, Qt::Key_Return);
    EXPECT_EQ(w->FG->col(), colFreeQty);
}

// Edit of a stored bill: the guards pass with the password, a quantity is
// changed, and the save keeps the document's and the lines' ids.
TEST_F(PurchaseLinesTest, EditedBillSavesInPlace)
{
    const qint64 id = storeDocument(92, 1, "K1");
    const QStringList before = rows("Select SpDetId, SrNo, PrdExt4 from SPDet order by SrNo");
    const QStringList file1 = rows("Select File1Id from File1");
    FrmPurPhrmI* w = open(92);
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    password();
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), State::Edit);
    EXPECT_FALSE(w->TxtDocNo->isEnabled());
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
    typeCell(*w, 1, colQty, "12");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "156.00");
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    EXPECT_EQ(rows("Select SPId, DocNo from SP"), QStringList{QString::number(id) + "|1"});
    EXPECT_EQ(rows("Select SpDetId, SrNo, PrdExt4 from SPDet order by SrNo"), before);
    EXPECT_EQ(rows("Select Qty from SPDet order by SrNo"), (QStringList{"12", "4"}));
    EXPECT_EQ(rows("Select File1Id from File1"), file1);
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList{"156"});
    EXPECT_EQ(count("PrdEnt"), 1);
}

// A stored bill with the tax included in the MRP shows its total once (not
// the stored tax added again), and a cash bill shows its supplier with Cash.
TEST_F(PurchaseLinesTest, StoredBillShowsTaxInMRPOnceAndCashSupplier)
{
    setFormOptions(2, 1);
    storeDocument(92, 1, QString(), QDate(2024, 6, 1), [](itemdocs::ItemDoc& d) {
        itemdocs::ItemLine& l = d.lines[0];
        l.Qty = 10;
        l.Rate = l.Qty4 = 100;
        l.MRPRate = 150;
        l.ExRate = 12;
        l.ExPUnit = 160.71;
        l.PrdExt5 = "6";
        d.Act1Id = 1;
        d.netAmount = 1000;
    });
    FrmPurPhrmI* w = open(92);
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    EXPECT_EQ(w->FG->textMatrix(1, colTaxType), "VATI");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), "160.71");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "1000.00");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "1000.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "1000.00");
    EXPECT_TRUE(w->optCash->isChecked());
    EXPECT_EQ(w->CmbParty->currentText(), "Ramesh Pharma");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), Party);
    EXPECT_EQ(rows("Select Act1Id, Grp1Id, CNTId from SP"), QStringList{"1|2|40"});
}

// A stored bill whose batch a later sale drew on: in the edit its product and
// batch cells change only after a question, its godown and a later date are
// refused, each after the batch check's own message.
TEST_F(PurchaseLinesTest, EditOfAUsedBatchIsGuarded)
{
    ctx().gCnMst->execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SIDE GODOWN')");
    storeDocument(92, 1, "K1");
    db::Connection& y = *ctx().gCnYear;
    const qint64 batch = y.query("Select PrdEntId from PrdEnt").field(0, 0).toInt();
    y.execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, UpStk) "
              "VALUES (50, 1, 1, 1, 93, '2024-06-10', 'S', 1, '1')");
    y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, DocDate, "
              "PrdQty, UnitId, BasQty) VALUES (90, ?, 1, 1, 1, 1, 93, 50, 0, '2024-06-10', 2, 2, 2)",
              {batch});
    FrmPurPhrmI* w = open(92);
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    ASSERT_EQ(w->FG->num(2, colPrdEntId), batch);
    password();
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), State::Edit);

    // The clerk is asked; No keeps the cell, Yes opens its editor.
    const QString question = "Are you sure you want to delete " + w->FG->textMatrix(2, colPrdName);
    scripted().expect("will go negative.");
    scripted().expect(question, ui::vbNo, "Confirmation question");
    keyOn(*w, 2, colBatchNo, 'x');
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
    EXPECT_EQ(w->FG->textMatrix(2, colBatchNo), "K1");
    scripted().expect("will go negative.");
    scripted().expect(question, ui::vbYes, "Confirmation question");
    keyOn(*w, 2, colBatchNo, 'x');
    EXPECT_TRUE(w->FG->txtGrid->isVisible());
    QTest::keyClick(w->FG->txtGrid, Qt::Key_Escape);
    w->FG->hideEditors();
    EXPECT_EQ(w->FG->textMatrix(2, colBatchNo), "K1");
    // The Delete key asks the same under its own title, then the removal question.
    scripted().expect("will go negative.");
    scripted().expect(question, ui::vbYes, "Confirmation");
    scripted().expect("Are you sure to delete the " + w->FG->textMatrix(2, colPrdName), ui::vbNo);
    w->FG->setFocus();
    w->FG->setCurrentCell(2, colPrdCode);
    QTest::keyClick(w->FG, Qt::Key_Delete);
    EXPECT_EQ(w->FG->num(2, colPrdEntId), batch);
    // The loose line is free to change.
    keyOn(*w, 1, colPrdCode, 'x');
    EXPECT_TRUE(w->FG->txtGrid->isVisible());
    QTest::keyClick(w->FG->txtGrid, Qt::Key_Escape);
    w->FG->hideEditors();

    w->DTPDate->setValue(QDate(2024, 6, 15));
    w->DTPDueDate->setValue(QDate(2024, 6, 15));
    scripted().expect("Date can not be changed. Balance quantity is becoming 'Negative'", ui::vbOK, "Message");
    EXPECT_FALSE(w->ValidatePurBill());
    w->DTPDate->setValue(QDate(2024, 6, 1));

    w->CboGdn->setCurrentIndex(w->CboGdn->findData(2));
    scripted().expect("will go negative.");
    scripted().expect("Can't Change godown. Some Transactions are using this entry.");
    EXPECT_FALSE(w->CboGdn_Validate());
    w->CboGdn->setCurrentIndex(w->CboGdn->findData(1));
    EXPECT_TRUE(w->CboGdn_Validate());
}

// The unit list: an unknown unit is refused with the list left open; another
// unit of the product takes its rate from the rate masters.
TEST_F(PurchaseLinesTest, UnitChangedFromItsList)
{
    FrmPurPhrmI* w = open(92);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    typeCell(*w, 1, colPrdCode, "BC");
    typeCell(*w, 1, colQty, "3");
    typeCell(*w, 1, colRate, "24");
    ASSERT_EQ(w->FG->textMatrix(1, colUnit), "Box");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colUnit);
    QTest::keyClick(w->FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CboUnit1->isVisible(); }, 2000));
    EXPECT_EQ(w->CboUnit1->count(), 2);
    w->CboUnit1->setEditText("kg");
    scripted().expect("The following Unit not found in master.\r\nkg", ui::vbOK, "Informative message");
    QTest::keyClick(w->CboUnit1, Qt::Key_Return);
    EXPECT_TRUE(w->CboUnit1->isVisible());
    w->CboUnit1->setEditText(" str ");
    QTest::keyClick(w->CboUnit1, Qt::Key_Return);
    EXPECT_FALSE(w->CboUnit1->isVisible());
    EXPECT_EQ(w->FG->textMatrix(1, colUnit), "Str");
    EXPECT_EQ(w->FG->textMatrix(1, colUnitId), "1");
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "0.00");  // no purchase rate in the masters
    EXPECT_EQ(w->FG->textMatrix(1, colAmount), "0.00");
}

// The supplier boxes: a code of another group type, an unknown code and an
// unknown name.
TEST_F(PurchaseLinesTest, SupplierByCodeAndName)
{
    ctx().gCnMst->execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (101, 1, 'Sales', 'SALE')");
    ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES (41, 1, 'Sales A/c', 101, 'S1')");
    FrmPurPhrmI* w = open(92);
    newDocument(*w, "P");
    w->TxtParty->setText("s1");
    w->CmbParty->setEditText("Something");
    scripted().expect("There is no party with this code.");
    EXPECT_FALSE(w->TxtParty_Validate());
    EXPECT_EQ(w->CmbParty->currentText(), "");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 0);
    w->TxtParty->setText("zz");
    scripted().expect("There is no party with this code.");
    EXPECT_FALSE(w->TxtParty_Validate());
    w->TxtParty->setText("r1");
    EXPECT_TRUE(w->TxtParty_Validate());
    EXPECT_EQ(w->CmbParty->currentText(), "Ramesh Pharma");
    w->CmbParty->setEditText("nobody");
    scripted().expect("There is no party with this name.\n Do you want to add new one?", ui::vbNo);
    EXPECT_FALSE(w->CmbParty_Validate());
    w->CmbParty->setEditText(" ramesh pharma ");
    EXPECT_TRUE(w->CmbParty_Validate());
    EXPECT_EQ(w->TxtParty->text(), "R1");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), Party);
}

// The line's Add amount rides in its tax value through every later step:
// Qty 1, Rate 100, 5 % on the rate, Add 10, then Qty 2 gives 220.00.
TEST_F(PurchaseLinesTest, AddStaysInTheLineTotal)
{
    FrmPurPhrmI* w = open(92);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "100");
    typeCell(*w, 1, colMRP, "120");
    typeCell(*w, 1, colTaxRate, "5");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "105.00");
    typeCell(*w, 1, colAdd, "10");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), "15.00");
    typeCell(*w, 1, colQty, "2");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), "20.00");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "220.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "220.00");
}

// A product never bought, whose tax is set only in its dated taxes (VAT 5 %
// from the first day of the year), takes that tax type and rate on its new
// line: 40 x 12.00 with the tax on the rate is 24.00 tax, 504.00.
TEST_F(PurchaseLinesTest, AProductsDatedTaxIsTheNewLinesTax)
{
    ctx().gCnMst->execute("INSERT INTO PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, TaxId, PrdTaxRate, PrdTaxVal, "
                          "PrdTaxExt) VALUES (1, 1, 1, 501, '2024-04-01', 1, 5, 0, '')");
    FrmPurPhrmI* w = open(92);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    typeCell(*w, 1, colPrdCode, "LT");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxType), "VATE");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxTypeId), "1");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxRate), "5.00");
    typeCell(*w, 1, colQty, "40");
    typeCell(*w, 1, colRate, "12");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), "24.00");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "504.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "504.00");
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    EXPECT_EQ(rows("Select ExRate, ExPUnit, substr(PrdExt5, 1, 1) from SPDet"), QStringList{"5|24|1"});
}

// Tax in the footer: the footer boxes typed in order work out their values
// on the gross (1000.00 at 10 % discount, 5 % VAT, 2 % add other: 963.00),
// and the save stores them with no tax on the lines.
TEST_F(PurchaseLinesTest, FooterChargesTypedWithTaxInTheFooter)
{
    setFormOptions(1, 2);
    FrmPurPhrmI* w = open(92);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    w->DTPDueDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colQty, "10");
    typeCell(*w, 1, colRate, "100");
    typeCell(*w, 1, colMRP, "120");
    ASSERT_EQ(w->footer->label("LblGross")->text(), "1000.00");
    typeBox(w->footer->rateBox(0), "10");
    typeBox(w->footer->rateBox(1), "5");
    typeBox(w->footer->rateBox(2), "2");
    EXPECT_EQ(w->footer->valueBox(0)->text(), "100.00");
    EXPECT_EQ(w->footer->valueBox(1)->text(), "45.00");
    EXPECT_EQ(w->footer->valueBox(2)->text(), "18.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "963.00");
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    EXPECT_EQ(rows("Select DiscRate, DiscVal, STaxRate, STaxVal, STaxType, AddOthRate, AddOthVal from SP"),
              QStringList{"10|100|5|45|1|2|18"});
    EXPECT_EQ(rows("Select ExRate, ExPUnit, PrdExt5 from SPDet"), QStringList{"0|0|0"});
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList{"963"});
}

// The supplier list names the group type EMPLY: an account of group type
// EMPY is not offered, yet taken when its code is typed.
TEST_F(PurchaseLinesTest, SupplierListLeavesOutEmployeeTypeTakenWhenTyped)
{
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (101, 1, 'Staff', 'EMPY'), "
              "(102, 1, 'Agents', 'EMPLY')");
    m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
              "(41, 1, 'SUNIL STAFF', 101, 'S1'), (42, 1, 'ANIL AGENT', 102, 'A1')");
    FrmPurPhrmI* w = open(92);
    EXPECT_GE(w->CmbParty->findText("Ramesh Pharma"), 0);
    EXPECT_EQ(w->CmbParty->findText("SUNIL STAFF"), -1);
    EXPECT_GE(w->CmbParty->findText("ANIL AGENT"), 0);
    newDocument(*w, "P");
    partyByCode(*w, "s1");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 41);
}

// The footer tax chosen as included in the rate empties the footer discount:
// its rate box shows "0", its value worked out again "0.00"; the line's rate
// of 105.00 at a footer rate of 5 is an actual rate of 100.00.
TEST_F(PurchaseLinesTest, AnIncludedFooterTaxEmptiesTheFooterDiscount)
{
    setFormOptions(1, 2);
    FrmPurPhrmI* w = billWithOneLine("105", "120");
    typeBox(w->footer->rateBox(0), "10");
    typeBox(w->footer->rateBox(1), "5");
    ASSERT_EQ(w->footer->valueBox(0)->text(), "10.50");
    w->CboTax->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CboTax->hasFocus(); }, 2000));
    w->CboTax->setCurrentIndex(w->CboTax->findData(6));
    QTest::keyClick(w->CboTax, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->CboTax->hasFocus(); }, 2000));
    EXPECT_EQ(w->FG->textMatrix(1, colActRate), "100.00");
    EXPECT_EQ(w->footer->rateBox(0)->text(), "0");
    EXPECT_EQ(w->footer->valueBox(0)->text(), "0.00");
}

// The unit and tax-type lists open on the line's own unit and tax type, not
// on the first entry nor on what another line chose last.
TEST_F(PurchaseLinesTest, TheUnitAndTaxTypeListsOpenOnTheLinesOwn)
{
    FrmPurPhrmI* w = open(92);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    auto openList = [&](QComboBox* list, int row, int col) {
        keyOn(*w, row, col, ' ');
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    };
    auto choose = [&](QComboBox* list, int row, int col, int index) {
        openList(list, row, col);
        list->setCurrentIndex(index);
        if (list->isEditable())
            list->setEditText(list->itemText(index));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
    };
    // The batched line in strips, its second unit.
    typeCell(*w, 1, colPrdCode, "BC");
    choose(w->CboUnit1, 1, colUnit, 1);
    ASSERT_EQ(w->FG->textMatrix(1, colUnitId), QString::number(Strip));
    typeCell(*w, 1, colQty, "3");
    typeCell(*w, 1, colRate, "2");
    typeCell(*w, 1, colMRP, "4");

    typeCell(*w, 2, colPrdCode, "LT");
    typeCell(*w, 2, colRate, "5");
    typeCell(*w, 2, colMRP, "8");
    choose(w->cboTaxType, 1, colTaxType, 1);
    ASSERT_EQ(w->FG->textMatrix(1, colTaxType), "CST");
    choose(w->cboTaxType, 2, colTaxType, 0);
    ASSERT_EQ(w->FG->textMatrix(2, colTaxType), "VATE");
    openList(w->cboTaxType, 1, colTaxType);
    EXPECT_EQ(w->cboTaxType->currentText(), "CST");
    QTest::keyClick(w->cboTaxType, Qt::Key_Return);
    EXPECT_EQ(w->FG->textMatrix(1, colTaxType), "CST");

    // The unit list opens on strips, not on the product's first unit.
    openList(w->CboUnit1, 1, colUnit);
    EXPECT_EQ(w->CboUnit1->currentData().toInt(), Strip);
    QTest::keyClick(w->CboUnit1, Qt::Key_Return);
    EXPECT_EQ(w->FG->textMatrix(1, colUnitId), QString::number(Strip));
}

// A stored bill shown: the footer's free-goods total values the free
// quantity at the rate billed with the tax on the rate and at the MRP with
// the tax on the MRP; the MRP total is the lines' quantity at their MRP.
TEST_F(PurchaseLinesTest, AStoredBillShowsItsFreeGoodsAndMRPTotals)
{
    struct Case {
        int taxOnMRP;
        const char* freeGoods;
    };
    // 2 free at Rate 5, MRP 8.
    for (const Case& k : {Case{2, "10.00"}, Case{1, "16.00"}}) {
        SCOPED_TRACE(k.taxOnMRP);
        setFormOptions(2, k.taxOnMRP);
        ctx().gCnYear->execute("DELETE FROM SPDet");
        ctx().gCnYear->execute("DELETE FROM SP");
        storeDocument(92, 1, "K1", QDate(2024, 6, 1), [](itemdocs::ItemDoc& d) { d.lines[0].Qty1 = 2; });
        FrmPurPhrmI* w = open(92);
        w->TxtDocNo->setText("1");
        ASSERT_TRUE(w->TxtDocNo_Validate());
        EXPECT_EQ(w->footer->label("LblTotFG")->text(), k.freeGoods);
        EXPECT_EQ(w->footer->label("LblTotMRP")->text(), "272.00");  // 10 x 8 + 4 x 48
        EXPECT_EQ(w->footer->label("LblGross")->text(), "146.00");
        delete w;
    }
}

// A stored bill with a line in another godown than the first line's, whose
// batch a later sale drew on there, may not be edited; without that sale it may.
TEST_F(PurchaseLinesTest, ALineInAnotherGodownWithAUsedBatchKeepsTheBillFromEditing)
{
    ctx().gCnMst->execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SIDE GODOWN')");
    for (const bool used : {true, false}) {
        SCOPED_TRACE(used);
        db::Connection& y = *ctx().gCnYear;
        for (const char* table : {"PrdEntDet", "PrdEnt", "SPDet", "SP", "File2", "File1"})
            y.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        storeDocument(92, 1, "K1", QDate(2024, 6, 1), [](itemdocs::ItemDoc& d) { d.lines[1].PGdnId = 2; });
        if (used) {
            const qint64 batch = y.query("Select PrdEntId from PrdEnt").field(0, 0).toInt();
            y.execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, UpStk) "
                      "VALUES (50, 1, 1, 1, 93, '2024-06-10', 'S', 1, '1')");
            y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                      "DocDate, PrdQty, UnitId, BasQty) VALUES (90, ?, 1, 1, 2, 1, 93, 50, 0, '2024-06-10', 2, 2, 2)",
                      {batch});
        }
        FrmPurPhrmI* w = open(92);
        w->TxtDocNo->setText("1");
        // The batch check of that line says so as the bill is shown.
        if (used)
            scripted().expect("Stock of batch No. K1 31/Dec/2026 will go negative.");
        ASSERT_TRUE(w->TxtDocNo_Validate());
        password();
        if (used)
            scripted().expect("This document is saved as multiple godown product. Editing this may result in "
                              "negative balance quantity.",
                              ui::vbOK, "Message");
        w->runCommand(ItemDocWindow::CmdEdit);
        EXPECT_EQ(w->docState(), used ? State::Shown : State::Edit);
        if (!used) {
            // The stored bill's lines are on the window being edited: Cancel asks first.
            scripted().expect("The entry has not been saved. Are you sure to cancel it?", ui::vbYes);
            w->runCommand(ItemDocWindow::CmdCancel);
        }
        delete w;
    }
}

// A stored line without its movement row takes its batch by product, number
// and expiry, also when the product has since lost its batch control.
TEST_F(PurchaseLinesTest, AShownLineFindsItsBatchWithoutItsMovementRow)
{
    storeDocument(92, 1, "K1");
    db::Connection& y = *ctx().gCnYear;
    const qint64 batch = y.query("Select PrdEntId from PrdEnt").field(0, 0).toInt();
    ASSERT_GT(batch, 0);
    y.execute("DELETE FROM PrdEntDet");
    ctx().gCnMst->execute("UPDATE PrdMst SET PrdNoCtrl = '0' WHERE PrdId = ?", {Batched});
    FrmPurPhrmI* w = open(92);
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    EXPECT_EQ(w->FG->num(2, colPrdEntId), batch);
    EXPECT_EQ(w->FG->num(1, colPrdEntId), 0) << "the loose line has no batch";
}

// A product by name comes from the window's own list over the name cell,
// every product of the company by name: a name no product bears is told and
// the list stays; a name found fills the line when the list is left by Tab
// as by Enter, the name as typed and the code the master's.
TEST_F(PurchaseLinesTest, AProductByNameFromTheCellsOwnList)
{
    FrmPurPhrmI* w = billWithOneLine();
    w->FG->setFocus();
    w->FG->setCurrentCell(2, colPrdName);
    QTest::keyClicks(w->FG, "b");
    auto* names = w->findChild<QComboBox*>("cmbPrd");
    ASSERT_TRUE(names);
    ASSERT_TRUE(QTest::qWaitFor([&] { return names->isVisible(); }, 2000));
    QStringList listed;
    for (int i = 0; i < names->count(); ++i)
        listed << names->itemText(i);
    EXPECT_TRUE(listed.contains("BATCHED CAPS") && listed.contains("LOOSE TABS")) << listed.join('|').toStdString();
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    names->hidePopup();
    names->setEditText("zz");
    scripted().expect("The following product not found in master.\r\nzz", ui::vbOK, "Informative message");
    QTest::keyClick(names, Qt::Key_Return);
    scripted().verify();
    EXPECT_TRUE(names->isVisible());
    names->setEditText("batched caps");
    QTest::keyClick(names, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !names->isVisible(); }, 2000));
    EXPECT_EQ((QStringList{w->FG->textMatrix(2, colPrdCode), w->FG->textMatrix(2, colPrdName)}),
              (QStringList{"BC", "batched caps"}));
    EXPECT_GT(w->FG->num(2, colPrdId), 0);
    EXPECT_EQ(w->FG->rows(), 4) << "the next entry row";
}

} // namespace
} // namespace vv::test
