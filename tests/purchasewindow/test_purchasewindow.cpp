// The purchase window driven as a clerk drives it: opening as a bill and as
// a goods-received note, the new-document question, a credit bill typed with
// the keyboard and saved, then shown again by its number with the same
// figures; a note saved without voucher; the checks before saving in their
// order; Search; the series arrows; delete and its guards; printing.

#include "purchasewindow_fixture.h"

#include "entries/purchase/purchasegrid.h"

#include "common/editguard.h"

#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::purchase;
using entries::ItemDocWindow;
using State = ItemDocWindow::DocState;

TEST_F(PurchaseWindowTest, OpensIdleAsBillAndAsNote)
{
    FrmPurPhrmI* bill = open(92);
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->windowTitle(), "Purchase");
    EXPECT_EQ(bill->docState(), State::Idle);
    EXPECT_EQ(ItemDocWindow::tagId(bill->CboGdn), 1);
    EXPECT_EQ(ItemDocWindow::tagId(bill->CboCost), 1);
    EXPECT_EQ(bill->FG->rows(), 2);
    EXPECT_EQ(bill->FG->textMatrix(1, 0), "1");
    EXPECT_EQ(bill->FG->textMatrix(0, colQty).trimmed(), "Qty");
    // The shipped customisation's captions land on their own columns.
    EXPECT_EQ(bill->FG->textMatrix(0, colAdd).trimmed(), "Add");
    EXPECT_EQ(bill->FG->textMatrix(0, colTaxType), "Tax Type");
    EXPECT_EQ(bill->FG->textMatrix(0, colRetRate), "Retail Rate");
    EXPECT_EQ(bill->FG->textMatrix(0, colGRNNo), "GRNNo");
    EXPECT_EQ(bill->FG->textMatrix(0, colBatchCtrl), "TaxId");
    // Tax in the products: the line's tax columns are shown, the footer's hidden.
    EXPECT_GT(bill->FG->colWidth(colTaxRate), 0);
    EXPECT_FALSE(bill->CboTax->isVisible());
    for (int col : {colPrdId, colUnitId, colPrdEntId, colTaxTypeId, colSpDetId, colBatchCtrl, colGRNId})
        EXPECT_EQ(bill->FG->colWidth(col), 0) << col;
    EXPECT_TRUE(bill->TxtBillNo->isVisible());
    EXPECT_TRUE(bill->ChkUpStk->isVisible());
    for (QWidget* off : std::initializer_list<QWidget*>{bill->DTPDate, bill->TxtParty, bill->FG, bill->CmdPrintLbl,
                                                        bill->button(ItemDocWindow::CmdSave),
                                                        bill->button(ItemDocWindow::CmdEdit),
                                                        bill->button(ItemDocWindow::CmdPrint)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(bill->button(ItemDocWindow::CmdSearch)->isEnabled());

    FrmPurPhrmI* note = open(94);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->windowTitle(), "GRN");
    EXPECT_EQ(note->localDocId, 94);
    for (QWidget* hidden : std::initializer_list<QWidget*>{note->txtGRNNo, note->CmdGRN, note->DTPGRNDate,
                                                           note->TxtBillNo, note->DTPBillDate, note->ChkUpStk})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(note->TxtOrderNo->isVisible());
}

// Tax in the footer hides the line's tax columns, never the Add column; the
// company type hides the stockist rate (2) and also the retail rate (3).
TEST_F(PurchaseWindowTest, SettingsHideColumns)
{
    setFormOptions(1, 2);
    setCompanyOptions('3');
    FrmPurPhrmI* w = open(92);
    for (int col : {colTaxType, colTaxRate, colTaxVal, colStkRate, colRetRate})
        EXPECT_EQ(w->FG->colWidth(col), 0) << col;
    EXPECT_GT(w->FG->colWidth(colAdd), 0);
    EXPECT_TRUE(w->CboTax->isVisible());
    EXPECT_TRUE(w->footer->rateBox(1)->isVisible());
}

TEST_F(PurchaseWindowTest, NewQuestionYesStartsAndNoPutsBack)
{
    storeDocument(92, 4);
    FrmPurPhrmI* w = open(92);
    EXPECT_EQ(w->TxtDocPrefix->text(), "P");  // the latest document's prefix
    w->TxtDocNo->setText("4");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    EXPECT_EQ(w->docState(), State::Shown);
    w->TxtDocNo->setText("9");
    scripted().expect("Do you want to add new purchase voucher?", ui::vbNo, "Question");
    EXPECT_FALSE(w->TxtDocNo_Validate());
    EXPECT_EQ(w->TxtDocNo->text(), "4");
    EXPECT_FALSE(w->blnNewBill);

    // New proposes the next number of the prefix and asks.
    w->runCommand(ItemDocWindow::CmdCancel);
    scripted().expect("Do you want to add new purchase voucher?", ui::vbYes, "Question");
    w->runCommand(ItemDocWindow::CmdNew);
    EXPECT_EQ(w->TxtDocNo->text(), "5");
    EXPECT_EQ(w->docState(), State::New);
    EXPECT_TRUE(w->blnNewBill);
    EXPECT_TRUE(w->optCredit->isChecked());
    EXPECT_FALSE(w->TxtDocNo->isEnabled());
}

// A credit bill typed with the keyboard: a loose line with free goods and a
// line of a new batch with tax; F6 saves it with its voucher, batch and the
// supplier's adjustment; by its number it shows the same figures.
TEST_F(PurchaseWindowTest, TypedCreditPurchaseSavesAndShowsAgain)
{
    FrmPurPhrmI* w = open(92);
    QPointer<FrmPurPhrmI> guard(w);
    newDocument(*w, "P");
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "r1");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), Party);
    EXPECT_EQ(w->CmbParty->currentText(), "Ramesh Pharma");
    QTest::keyClicks(w->TxtDueDays, "15");
    EXPECT_EQ(w->DTPDueDate->value(), QDate(2024, 6, 16));
    w->TxtBillNo->setText("SB-1");

    typeCell(*w, 1, colPrdCode, "lt");
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "LOOSE TABS");
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "1.00");
    EXPECT_EQ(w->FG->textMatrix(1, colUnit), "Str");
    EXPECT_EQ(w->FG->textMatrix(1, colBalStk), "0.00 Str");
    EXPECT_EQ(w->FG->col(), colPrdName);
    EXPECT_EQ(w->FG->rows(), 3);
    EXPECT_EQ(w->FG->textMatrix(2, 0), "2");
    typeCell(*w, 1, colQty, "10");
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "10");  // the quantity as a plain number
    EXPECT_EQ(w->FG->col(), colFreeQty);
    typeCell(*w, 1, colFreeQty, "2");
    typeCell(*w, 1, colRate, "5");
    typeCell(*w, 1, colMRP, "8");
    EXPECT_EQ(w->FG->textMatrix(1, colAmount), "50.00");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "50.00");

    typeCell(*w, 2, colPrdCode, "BC");
    EXPECT_EQ(w->FG->textMatrix(2, colUnit), "Box");
    typeCell(*w, 2, colBatchNo, "N1");
    typeExpiry(*w, 2, QDate(2026, 12, 31));
    EXPECT_EQ(w->FG->textMatrix(2, colExpiry), "31/Dec/2026");
    typeCell(*w, 2, colQty, "5");
    typeCell(*w, 2, colRate, "24");
    typeCell(*w, 2, colMRP, "48");
    // The tax type from its list, then the rate.
    w->FG->setCurrentCell(2, colTaxType);
    QTest::keyClick(w->FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cboTaxType->isVisible(); }, 2000));
    w->cboTaxType->setCurrentIndex(0);
    QTest::keyClick(w->cboTaxType, Qt::Key_Return);
    EXPECT_EQ(w->FG->textMatrix(2, colTaxType), "VATE");
    EXPECT_EQ(w->FG->textMatrix(2, colTaxTypeId), "1");
    typeCell(*w, 2, colTaxRate, "12");
    EXPECT_EQ(w->FG->textMatrix(2, colTaxVal), "14.40");
    EXPECT_EQ(w->FG->textMatrix(2, colTotAmt), "134.40");
    EXPECT_EQ(label(*w, "LblGross"), "184.40");
    EXPECT_EQ(label(*w, "LblTotFG"), "10.00");  // 2 free at the actual rate 5.00
    EXPECT_EQ(label(*w, "LblNet"), "184.40");
    EXPECT_EQ(label(*w, "LblRndNet"), "184.40");

    ModalCloser billwise;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F6);
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(billwise.closed, 1);
    EXPECT_EQ(w->docState(), State::Idle);
    EXPECT_FALSE(ctx().gAmtInWords.isEmpty());

    EXPECT_EQ(rows("Select DocPref, DocNo, DocId, DocDate, Grp1Id, Act1Id, CNTId, DueDays, BillNo, GdnId, UpStk, "
                   "File1Id > 0 from SP"),
              QStringList{"P|1|92|2024-06-01|100|40|40|15|SB-1|1|1|1"});
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, Qty1, UnitId, Rate, Qty4, MRPRate, RgEntNo, RgPgNo, ExRate, ExPUnit, "
                   "substr(PrdExt5, 1, 1) from SPDet order by SrNo"),
              (QStringList{"1|501|10|2|1|5|5|8|||0|0|", "2|503|5|0|2|24|24|48|N1|31/Dec/2026|12|14.4|1"}));
    EXPECT_EQ(rows("Select DocAmt, ActId, ActEffect from File1"), QStringList{"184.4|40|2"});
    EXPECT_EQ(rows("Select PrdId, RgEntNo from PrdEnt"), QStringList{"503|N1"});

    // By its number: the same figures.
    w->TxtDocPrefix->setText("P");
    w->TxtDocNo->setText("1");
    w->activateWindow();
    w->TxtDocNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == State::Shown; }, 2000));
    EXPECT_EQ(w->FG->rows(), 4);
    EXPECT_EQ(w->CmbParty->currentText(), "Ramesh Pharma");
    EXPECT_TRUE(w->optCredit->isChecked());
    EXPECT_EQ(w->TxtBillNo->text(), "SB-1");
    EXPECT_EQ(w->TxtDueDays->text(), "15");
    EXPECT_EQ(w->FG->textMatrix(1, colFreeQty), "2");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "50.00");
    EXPECT_EQ(w->FG->textMatrix(2, colBatchNo), "N1");
    EXPECT_EQ(w->FG->textMatrix(2, colExpiry), "31/Dec/2026");
    EXPECT_EQ(w->FG->textMatrix(2, colTaxType), "VATE");
    EXPECT_EQ(w->FG->textMatrix(2, colTaxVal), "14.40");
    EXPECT_EQ(w->FG->textMatrix(2, colTotAmt), "134.40");
    EXPECT_GT(w->FG->num(2, colPrdEntId), 0);
    EXPECT_GT(w->FG->num(2, colSpDetId), 0);
    EXPECT_EQ(label(*w, "LblGross"), "184.40");
    EXPECT_EQ(label(*w, "LblRndNet"), "184.40");
    for (auto c : {ItemDocWindow::CmdEdit, ItemDocWindow::CmdDelete, ItemDocWindow::CmdPrint})
        EXPECT_TRUE(w->button(c)->isEnabled());
    // Shown only: the grid takes no keys.
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colQty);
    QTest::keyClicks(w->FG, "9");
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
}

// Batch numbers are kept as typed, however long: two batches alike in their
// first twenty characters stay two batches with their own expiry and stock,
// and the bill shown again has each number whole.
TEST_F(PurchaseWindowTest, LongBatchNumbersAreKeptWhole)
{
    const QString first = "MFG2026-LINE-A-LOT-000117";
    const QString second = "MFG2026-LINE-A-LOT-000118";
    FrmPurPhrmI* w = open(92);
    QPointer<FrmPurPhrmI> guard(w);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "r1");
    struct Line { int row; QString batch; QDate expiry; const char* qty; };
    for (const Line& l : {Line{1, first, QDate(2026, 12, 31), "5"}, Line{2, second, QDate(2027, 6, 30), "3"}}) {
        typeCell(*w, l.row, colPrdCode, "BC");
        typeCell(*w, l.row, colBatchNo, l.batch);
        typeExpiry(*w, l.row, l.expiry);
        typeCell(*w, l.row, colQty, l.qty);
        typeCell(*w, l.row, colRate, "24");
        typeCell(*w, l.row, colMRP, "48");
        EXPECT_EQ(w->FG->textMatrix(l.row, colBatchNo), l.batch);
    }
    ModalCloser billwise;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F6);
    ASSERT_TRUE(guard);
    ASSERT_TRUE(w->blnSaved);
    EXPECT_EQ(rows("Select SrNo, RgEntNo, RgPgNo, Qty from SPDet order by SrNo"),
              (QStringList{"1|" + first + "|31/Dec/2026|5", "2|" + second + "|30/Jun/2027|3"}));
    EXPECT_EQ(rows("Select PrdId, RgEntNo, RgPgNo from PrdEnt order by RgEntNo"),
              (QStringList{"503|" + first + "|31/Dec/2026", "503|" + second + "|30/Jun/2027"}));

    w->TxtDocPrefix->setText("P");
    w->TxtDocNo->setText("1");
    w->activateWindow();
    w->TxtDocNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == State::Shown; }, 2000));
    EXPECT_EQ(w->FG->textMatrix(1, colBatchNo), first);
    EXPECT_EQ(w->FG->textMatrix(2, colBatchNo), second);
    EXPECT_NE(w->FG->num(1, colPrdEntId), w->FG->num(2, colPrdEntId));
}

// A key handler of another window that begins a write and then fails: the
// library's box tells the error, what it wrote is rolled back, and the
// program goes on with the bill typed in the purchase window as it was,
// which then saves.
TEST_F(PurchaseWindowTest, AHandlerThatFailsLeavesTheProgramAndTheTypedBill)
{
    FrmPurPhrmI* w = open(92);
    QPointer<FrmPurPhrmI> guard(w);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "r1");
    typeCell(*w, 1, colPrdCode, "lt");
    typeCell(*w, 1, colQty, "10");
    typeCell(*w, 1, colRate, "5");

    class Failing : public QLineEdit {
    protected:
        void keyPressEvent(QKeyEvent*) override
        {
            db::Connection& year = *ctx().gCnYear;
            year.execute("BEGIN IMMEDIATE");
            year.execute("CREATE TABLE HandlerRows (x)");
            year.execute("INSERT INTO HandlerRows VALUES (1)");
            year.execute("SELECT * FROM NoSuchTable");
        }
    } other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error");
    QTest::keyClick(&other, Qt::Key_A);
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_TRUE(scripted().shown().back().text.contains("no such table: NoSuchTable"));
    EXPECT_FALSE(ctx().gCnYear->inTransaction());
    EXPECT_FALSE(ctx().gCnYear->tableExists("HandlerRows"));

    ASSERT_TRUE(guard);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "LOOSE TABS");
    EXPECT_EQ(w->FG->textMatrix(1, colAmount), "50.00");
    ModalCloser billwise;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F6);
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(rows("Select DocPref, DocNo, Act1Id from SP"), QStringList{"P|1|40"});
    EXPECT_EQ(rows("Select PrdId, Qty, Rate from SPDet"), QStringList{"501|10|5"});
}

// A goods-received note: no voucher, no accounting link, no bill-wise item.
TEST_F(PurchaseWindowTest, NoteSavesWithoutVoucher)
{
    FrmPurPhrmI* w = open(94);
    newDocument(*w, "G");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colQty, "3");
    typeCell(*w, 1, colRate, "7");
    typeCell(*w, 1, colMRP, "9");
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(billwise.closed, 0);
    EXPECT_EQ(rows("Select DocId, File1Id, Grp2Id, Act2Id, Act1Id from SP"), QStringList{"94|0|7|3|40"});
    EXPECT_EQ(count("File1") + count("File2"), 0);
    EXPECT_EQ(rows("Select EngnId from MdlsDefM"), QStringList{"2"});
    EXPECT_EQ(rows("Select Qty, BasQty from SF2"), QStringList{"3|3"});
}

// The checks before saving, in their order: each case breaks one thing of
// a bill that would save; the first failing check shows its message.
TEST_F(PurchaseWindowTest, ChecksBeforeSavingInOrder)
{
    struct Case {
        const char* name;
        std::function<void(FrmPurPhrmI&)> breakIt;
        const char* message;
        int answer;
    };
    const std::vector<Case> cases = {
        {"party", [](FrmPurPhrmI& w) { ItemDocWindow::setTagId(w.TxtParty, 0); }, "Please select the party.", ui::vbOK},
        {"number", [](FrmPurPhrmI& w) { w.TxtDocNo->clear(); }, "Please enter the document number.", ui::vbOK},
        {"godown", [](FrmPurPhrmI& w) { ItemDocWindow::setTagId(w.CboGdn, 0); }, "Please select Godown.", ui::vbOK},
        {"no line", [](FrmPurPhrmI& w) { w.FG->resetLines(); }, "Please select at least one product.", ui::vbOK},
        {"batch number", [](FrmPurPhrmI& w) { w.FG->setTextMatrix(2, colBatchNo, ""); },
         "Please enter the batch number of BATCHED CAPS", ui::vbOK},
        {"rate", [](FrmPurPhrmI& w) { w.FG->setTextMatrix(1, colRate, "0"); }, "Rate can not be zero.", ui::vbOK},
        {"expiry", [](FrmPurPhrmI& w) { w.FG->setTextMatrix(2, colExpiry, "01/Jan/2024"); },
         "The expiry date of batch No. N1 is before the document date. Do you want to save?", ui::vbNo},
        {"bill number", [](FrmPurPhrmI& w) { w.TxtBillNo->setText(" b-4 "); },
         "Party Bill No. b-4 is already entered in purchase voucher P4. Do you want to save?", ui::vbNo},
        {"gross", [](FrmPurPhrmI& w) { w.footer->setFigure("LblGross", 0); }, "The gross value of voucher is zero.",
         ui::vbOK},
        {"net", [](FrmPurPhrmI& w) { w.footer->setFigure("LblNet", -1); }, "The net value is negative.", ui::vbOK},
        {"due date", [](FrmPurPhrmI& w) { w.DTPDueDate->setValue(QDate(2024, 5, 1)); },
         "The due date should be greather than or equal to document date", ui::vbOK},
    };
    storeDocument(92, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmPurPhrmI* w = open(92);
        newDocument(*w, "Q");
        w->DTPDate->setValue(QDate(2024, 6, 1));
        w->DTPDueDate->setValue(QDate(2024, 6, 1));
        partyByCode(*w, "R1");
        typeCell(*w, 1, colPrdCode, "LT");
        typeCell(*w, 1, colRate, "5");
        typeCell(*w, 1, colMRP, "8");
        typeCell(*w, 2, colPrdCode, "BC");
        typeCell(*w, 2, colBatchNo, "N1");
        typeExpiry(*w, 2, QDate(2026, 12, 31));
        typeCell(*w, 2, colRate, "24");
        typeCell(*w, 2, colMRP, "48");
        c.breakIt(*w);
        scripted().expect(c.message, c.answer);
        EXPECT_FALSE(w->ValidatePurBill());
        EXPECT_FALSE(scripted().pending());
        delete w;
    }
    EXPECT_EQ(count("SP"), 1);
}

// Search: the picked document is shown; cancelled with nothing shown, the
// number box empties.
TEST_F(PurchaseWindowTest, SearchShowsThePick)
{
    storeDocument(92, 1);
    storeDocument(92, 2, "K1");
    storeDocument(94, 3);
    FrmPurPhrmI* w = open(92);
    QTimer pick;
    int clicks = 0;
    QObject::connect(&pick, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget())
            if (auto* ok = m->findChild<QPushButton*>("cmdDoc_0")) {
                ++clicks;
                ok->click();
            }
    });
    pick.start(20);
    w->runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w->docState(), State::Shown);
    EXPECT_EQ(w->TxtDocNo->text(), "1");  // the first listed, the lowest SPId of the kind
    EXPECT_EQ(ctx().gDocId, 0);            // the kind handed over is put back
    pick.stop();

    // Cancel while showing: the same document stays.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget())
            if (auto* b = m->findChild<QPushButton*>("cmdDoc_1"))
                b->click();
    });
    cancel.start(20);
    w->runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    w->runCommand(ItemDocWindow::CmdCancel);
    w->runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(w->docState(), State::Idle);
    EXPECT_EQ(w->TxtDocNo->text(), "");
}

// The series arrows: an empty number starts at the first document; the ends
// stay silently once, then say so; a prefix limits the series.
TEST_F(PurchaseWindowTest, SeriesArrowsAndTheirEnds)
{
    FrmPurPhrmI* w = open(92);
    w->TxtDocPrefix->setText("P");
    scripted().expect("No records", ui::vbOK, "Search Bill");
    w->cmdDown->click();
    EXPECT_FALSE(w->blnSeriesOpen);
    EXPECT_EQ(w->docState(), State::Idle);

    storeDocument(92, 1);
    storeDocument(92, 2);
    storeDocument(92, 3);
    w->TxtDocPrefix->setText(" p ");
    w->TxtDocNo->clear();
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    w->cmdUp->click();
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "3");
    scripted().expect("Last Bill of the series");
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "3");
    for (auto c : {ItemDocWindow::CmdEdit, ItemDocWindow::CmdDelete, ItemDocWindow::CmdPrint})
        EXPECT_TRUE(w->button(c)->isEnabled());

    // A first press from a number: Down goes before it, at the first silently.
    w->runCommand(ItemDocWindow::CmdCancel);
    EXPECT_FALSE(w->blnSeriesOpen);
    w->TxtDocPrefix->setText("P");
    w->TxtDocNo->setText("1");
    w->cmdDown->click();
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    scripted().expect("First Bill of the series");
    w->cmdDown->click();
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    // A number no document holds starts at the first.
    w->runCommand(ItemDocWindow::CmdCancel);
    w->TxtDocPrefix->setText("P");
    w->TxtDocNo->setText("77");
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    // Another prefix holds nothing.
    w->runCommand(ItemDocWindow::CmdCancel);
    w->TxtDocPrefix->setText("X");
    scripted().expect("No records", ui::vbOK, "Search Bill");
    w->cmdUp->click();
}

// Delete: guarded by the password, it removes the document with its stock,
// batch rows, voucher and the batch no other document moves.
TEST_F(PurchaseWindowTest, DeleteRemovesTheDocumentAndItsBatch)
{
    const qint64 id = storeDocument(92, 1, "K1");
    FrmPurPhrmI* w = open(92);
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    password();
    scripted().expect("Are you sure to delete the bill?", ui::vbNo);
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(count("SP"), 1);
    // A wrong password deletes nothing.
    scripted().expectInput("Password for edit / delete?", QString("wrong"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(count("SP"), 1);
    password();
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(w->docState(), State::Idle);
    EXPECT_EQ(w->lngTrnId, 0);
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "PrdEnt", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(count(t), 0) << t;
    (void)id;
}

// A batch that a later sale drew on keeps its receipt: the batch check's
// message, then the refusal; a locked period refuses before the password.
TEST_F(PurchaseWindowTest, DeleteRefusedForAUsedBatchAndALockedDate)
{
    const qint64 id = storeDocument(92, 1, "K1");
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
    password();
    scripted().expect("will go negative.");
    scripted().expect("Can't Delete. Some Transactions are using this entry.");
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(count("SP"), 2);
    EXPECT_EQ(w->docState(), State::Shown);

    ctx().gUserId = 5;
    setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    scripted().expect("Data has been lock for the period from");
    w->runCommand(ItemDocWindow::CmdDelete);
    scripted().expect("Data has been lock for the period from");
    w->runCommand(ItemDocWindow::CmdEdit);
    EXPECT_EQ(w->docState(), State::Shown);
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    EXPECT_EQ(count("SP"), 2);
    (void)id;
}

// A note a purchase was made from cannot be edited or deleted; the two
// spellings of the refusal.
TEST_F(PurchaseWindowTest, NoteTakenIntoAPurchaseIsGuarded)
{
    const qint64 note = storeDocument(94, 1);
    const qint64 bill = storeDocument(92, 7);
    ctx().gCnYear->execute("UPDATE SP SET DCGRN = ? WHERE SPId = ?", {note, bill});
    FrmPurPhrmI* w = open(94);
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    const QString tail = "'\nis prepared using this GRN.\n\nTo edit/delete this GRN, first you need to delete the "
                         "purchase voucher.";
    scripted().expect("Can't Edit/Update/Delete, becuase purchase voucher 'P7 Dated 01-06-2024" + tail, ui::vbOK,
                      "Validation message");
    w->runCommand(ItemDocWindow::CmdEdit);
    scripted().expect("Can't Edit/Update/Delete, because purchase voucher 'P7 Dated 01-06-2024" + tail);
    w->runCommand(ItemDocWindow::CmdDelete);
    // Lines imported: the note's own LinkId names the purchase.
    ctx().gCnYear->execute("UPDATE SP SET DCGRN = 0 WHERE SPId = ?", {bill});
    ctx().gCnYear->execute("UPDATE SP SET LinkId = ? WHERE SPId = ?", {bill, note});
    scripted().expect("Can't Edit/Update/Delete, because purchase voucher 'P7  Dated: 01-06-2024" + tail);
    w->runCommand(ItemDocWindow::CmdEdit);
    EXPECT_EQ(w->docState(), State::Shown);
    EXPECT_EQ(count("SP"), 2);
}

// Print and Save&Print open the bill print dialog, "Report View", on the
// document: the shown one, and the one just saved.
TEST_F(PurchaseWindowTest, PrintAndSavePrintOpenTheBillPrintDialog)
{
    // Each modal dialog that opens, by name and caption with the document it
    // was handed, closed as the clerk closes it.
    QStringList opened;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << d->objectName() + "|" + d->windowTitle() + "|" + QString::number(ctx().gDocId) + "|"
                          + QString::number(ctx().gSpId);
            d->reject();
        }
    });
    closer.start();

    // A goods-received note and a purchase bill, each shown in its window.
    const qint64 note = storeDocument(94, 1);
    FrmPurPhrmI* grn = open(94);
    grn->TxtDocNo->setText("1");
    ASSERT_TRUE(grn->TxtDocNo_Validate());
    grn->runCommand(ItemDocWindow::CmdPrint);
    EXPECT_EQ(opened, QStringList{"RptPhrmBill|Purchase Voucher Report|94|" + QString::number(note)});
    scripted().expect("Are uou sure to exit?", ui::vbYes);
    grn->close();

    opened.clear();
    const qint64 stored = storeDocument(92, 1);
    FrmPurPhrmI* w = open(92);
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    w->runCommand(ItemDocWindow::CmdPrint);
    EXPECT_EQ(opened, QStringList{"RptPhrmBill|Purchase Voucher Report|92|" + QString::number(stored)});
    EXPECT_EQ(ctx().gDocId, 92);
    EXPECT_EQ(ctx().gSpId, w->lngTrnId);

    // The window active again after the modal dialog.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->runCommand(ItemDocWindow::CmdCancel);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    w->DTPDueDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "5");
    typeCell(*w, 1, colMRP, "8");
    opened.clear();
    w->runCommand(ItemDocWindow::CmdSavePrint);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(count("SP"), 3);
    // The bill-wise adjustment after the commit, then the print dialog on the new bill.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], "RptPhrmBill|Purchase Voucher Report|92|" + QString::number(stored + 1));
}

} // namespace
} // namespace vv::test
