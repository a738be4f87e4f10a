// The delivery challan window driven with the clerk's keys: a challan typed
// (a batch line in strips by its code and the picker, a line without
// batches), saved with F6 into the exact rows; found again by its number
// and by the arrows with the same figures; billed by a sales bill by its
// number and by the challan list, the bills saved; then refused for Edit
// and Delete, naming the bill, as for a retail bill holding it. The
// batch stock question at the save, and the refusals of the grid's keys.

#include "challans_fixture.h"

#include "entries/common/FrmMultiDocSrch.h"
#include "platform/ui/reportlist.h"
#include "support/challan_fixture.h"

#include <QPushButton>

namespace vv::test {
namespace {

namespace dc = entries::challans;
namespace sales = entries::sales;

class DCWindowTest : public ChallanTest {
protected:
    // A new challan DC/no of 1 June for the party, as a clerk starts one:
    // the prefix typed, the number proposed taken with Enter and the question
    // answered, the party's code typed.
    void startChallan(FrmDCPhrm& w, int no)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, "DC");
        ASSERT_EQ(w.TxtDocNo->text(), QString::number(no));
        ASSERT_TRUE(w.TxtDocNo->hasFocus());
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        scripted().verify();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.DTPDate->hasFocus(); }, 2000));
        w.DTPDate->setValue(QDate(2024, 6, 1));
        w.DTPDueDate->setValue(QDate(2024, 6, 1));
        typeIn(w.TxtParty, "R1");
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
    }
    // Line `row`: BATCHED CAPS by its code, batch B1 taken in the picker,
    // then in strips, 10 and 2 free.
    void batchLine(FrmDCPhrm& w, int row)
    {
        pickRow(0);
        typeCell(w, row, dc::colPrdCode, "bc");
        ASSERT_EQ(w.FG->textMatrix(row, dc::colBatchNo), "B1");
        chooseUnit(w, row, "str");
        typeCell(w, row, dc::colQty, "10");
        typeCell(w, row, dc::colFreeQty, "2");
    }
    // Line `row`: LOOSE TABS by its code, 10.00 a strip, 4 of them.
    void looseLine(FrmDCPhrm& w, int row)
    {
        typeCell(w, row, dc::colPrdCode, "lt");
        typeCell(w, row, dc::colRate, "10");
        typeCell(w, row, dc::colQty, "4");
    }
    static void saveWithF6(FrmDCPhrm& w)
    {
        activate(w);
        QTest::keyClick(w.FG, Qt::Key_F6);
    }
    // The stored challan of that number shown by typing it.
    void showNumber(FrmDCPhrm& w, const QString& no)
    {
        activate(w);
        typeIn(w.TxtDocNo, no);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    }
    static QStringList shownFigures(const FrmDCPhrm& w)
    {
        QStringList out;
        for (int r = 1; r < w.FG->rows(); ++r)
            out << cells(w, r, {dc::colPrdCode, dc::colBatchNo, dc::colExpiry, dc::colUnit, dc::colQty,
                                dc::colFreeQty, dc::colRate, dc::colActRate, dc::colAmount, dc::colTotAmt,
                                dc::colBatchBal, dc::colProfit})
                       .join('|');
        for (const char* l : {"LblGross", "LblNet", "LblRndNet", "LblTotFG", "LblNetPrft"})
            out << w.findChild<QLabel*>(l)->text();
        out << w.TxtParty->text() << w.CmbParty->currentText() << w.CboGdn->currentText() << w.CboCost->currentText()
            << w.dispatch->TxtOrderNo->text() << w.dispatch->CmbFrieghtType->currentText()
            << w.dispatch->TxtFrieghtValue->text();
        return out;
    }
    // Edit and Delete of the challan shown, both refused with these messages.
    static void refusedEditAndDelete(FrmDCPhrm& w, const QString& edit, const QString& del, const QString& delTitle)
    {
        scripted().expect(edit, ui::vbOK);
        w.runCommand(ItemDocWindow::CmdEdit);
        EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
        scripted().expectInput("Password for edit / delete?", QString("pw"));
        scripted().expect(del, ui::vbOK, delTitle);
        w.runCommand(ItemDocWindow::CmdDelete);
        scripted().verify();
        EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
        EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where SPId = " + QString::number(w.lngTrnId)),
                  QStringList{"1"});
    }
    static QString billSold(qint64 no)
    {
        return dumpRows(year(), "Select SPId from SP where DocId = 93 and DocNo = " + QString::number(no)).value(0);
    }
};

TEST_F(DCWindowTest, ChallanTypedSavedFoundBilledAndThenHeld)
{
    const long b = batch("B1", "2026-06-30", 2, 25, 18);
    FrmDCPhrm& w = openChallan();
    QPointer<FrmDCPhrm> guard(&w);
    EXPECT_EQ(w.windowTitle(), "DC");
    startChallan(w, 1);
    // The first godown and cost centre, with their ids.
    EXPECT_EQ(w.CboGdn->currentText(), "MAIN GODOWN");
    EXPECT_EQ(w.CboCost->currentText(), "Main");
    typeIn(w.dispatch->TxtOrderNo, "PO-7");
    typeIn(w.dispatch->TxtDispTrue, "Road");
    typeIn(w.dispatch->TxtFrieghtValue, "50");
    batchLine(w, 1);
    // The batch's rate and MRP (25.00 a box) in strips.
    EXPECT_EQ(cells(w, 1, {dc::colUnit, dc::colQty, dc::colFreeQty, dc::colRate, dc::colActRate, dc::colAmount,
                           dc::colMRP, dc::colBatchBal, dc::colPrdEntId}),
              (QStringList{"Str", "10", "2.00", "2.08", "2.08", "20.80", "2.08", "2", QString::number(b)}));
    looseLine(w, 2);
    EXPECT_EQ(w.footer->label("LblGross")->text(), "60.80");
    EXPECT_EQ(w.footer->label("LblTotFG")->text(), "4.16");
    // Profit: 2.08 less 1.50 (18.00 a box) on 10 strips, and 10.00 on 4 never bought.
    EXPECT_EQ(w.footer->label("LblNetPrft")->text(), "45.80");
    saveWithF6(w);
    ASSERT_TRUE(guard);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w.TxtDocPrefix->text(), "DC");

    db::Connection& y = year();
    const QString sp = dumpRows(y, "Select SPId from SP where DocId = 95").value(0);
    EXPECT_EQ(dumpRows(y, "Select DocPref, DocNo, Act1Id, CNTId, Grp2Id, Act2Id, GdnId, CostId, UpStk, LinkId, DCGRN, "
                          "PONo, DispThrough, FreightType, FreightVal, STaxType, DcNo, IssTime, VehNo, File1Id "
                          "from SP where DocId = 95"),
              QStringList{"DC|1|40|40|6|2|1|3|1|0|0|PO-7|Road|1|50|1|0|0||0"});
    EXPECT_EQ(dumpRows(y, "Select SrNo, PrdId, Qty, UnitId, Rate, Qty1, Qty4, BasQty, BasRate, MRPRate, RgEntNo, "
                          "RgPgNo, PrdExt5, PGdnId from SPDet where SpId = " + sp + " order by SrNo"),
              (QStringList{"1|503|10|1|2.08|2|2.08|1|24.96|2.08|B1|30/Jun/2026|0|1",
                           "2|501|4|1|10|0|10|4|10|0|||0|1"}));
    EXPECT_EQ(dumpRows(y, "Select f.PartyId, f.GdnId, f.CostId, d.SrNo, d.Qty, d.Qty1 from SF1 f join SF2 d on "
                          "d.SF1Id = f.SF1Id where f.DocId = 95 order by d.SrNo"),
              (QStringList{"40|1|3|1|12|2", "40|1|3|2|4|0"}));
    EXPECT_EQ(dumpRows(y, "Select PrdEntId, PrdQty, BasQty, Rate1, Rate2 from PrdEntDet where DocId = 95"),
              QStringList{QString::number(b) + "|12|1|0|0"});
    EXPECT_EQ(dumpRows(y, "Select MdlId, EngnId from MdlsDefM where MdlFrTrnId = " + sp), QStringList{"20|2"});
    EXPECT_EQ(dumpRows(y, "Select count(*) from File1"), QStringList{"0"});

    // Found by its number: the figures as typed, the batch's balance with the challan's own issue back.
    showNumber(w, "1");
    const QStringList figures = shownFigures(w);
    EXPECT_EQ(figures,
              (QStringList{"BC|B1|30/Jun/2026|Str|10|2|2.08|2.08|20.80|20.80|2|5.80",
                           "LT|||Str|4|0|10.00|10.00|40.00|40.00|0|40.00", "|||||||||||", "60.80", "60.80", "60.80",
                           "4.16", "45.80", "R1", "Ramesh Stores", "MAIN GODOWN", "Main", "PO-7", "To Pay", "50.00"}));
    EXPECT_FALSE(w.FG->acceptsKeys());
    EXPECT_TRUE(w.button(ItemDocWindow::CmdPrint)->isEnabled());

    // The arrows: up to the next challan, down back to this one.
    Challan other;
    other.docNo = 2;
    other.docDate = QDate(2024, 6, 2);
    other.partyId = Party;
    other.lines.push_back({Loose, Strip, 1, 0, 10, 1, 0, 0, {}, {}});
    writeChallan(y, other);
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    w.cmdDown->click();
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    EXPECT_EQ(shownFigures(w), figures);
    scripted().expect("First Bill of the series");
    w.cmdDown->click();

    // Billed by its number in a wholesale bill, which saves.
    FrmSalesPhrmI* bill = newBill(1);
    QPointer<FrmSalesPhrmI> billGuard(bill);
    activate(*bill);
    scripted().expect("Do you want to copy contents of DC.", ui::vbYes, "Message");
    typeIn(bill->TxtDcNo, "dc1");
    scripted().verify();
    EXPECT_EQ(bill->FG->textMatrix(1, sales::colPrdEntId), QString::number(b));
    EXPECT_EQ(bill->FG->textMatrix(2, sales::colPrdId), "501");
    ASSERT_TRUE(save(*bill));
    ASSERT_TRUE(billGuard);
    EXPECT_EQ(dumpRows(y, "Select DCGRN, UpStk from SP where SPId = " + billSold(1)), QStringList{sp + "|2"});

    // The challan is now the bill's: Edit and Delete refused, naming it.
    showNumber(w, "1");
    refusedEditAndDelete(w, "Can't Edit/Update. Sales bill 'S1 Dated 01-06-2024' is prepared using this challan.",
                         "Can't delete. Sales has been made from this DC.", "Message");
}

// A second challan typed on the window, taken into a bill from the challan
// list: held by its link; a retail bill holding a challan by its number
// holds it as a wholesale bill does.
TEST_F(DCWindowTest, ChallanTakenFromTheListOrByARetailBillIsHeld)
{
    batch("B1", "2026-06-30", 2, 25, 18);
    FrmDCPhrm& w = openChallan();
    startChallan(w, 1);
    looseLine(w, 1);
    saveWithF6(w);
    ASSERT_TRUE(w.blnSaved);

    FrmSalesPhrmI* bill = newBill(1);
    onModal<entries::FrmMultiDocSrch>([](entries::FrmMultiDocSrch& list) {
        ui::ReportList* l = list.list();
        ASSERT_EQ(l->rowCount(), 1);
        EXPECT_EQ(l->text(0, entries::FrmMultiDocSrch::ColDocNo), "DC1");
        l->setChecked(0, true);
        list.okButton()->click();
    });
    activate(*bill);
    QTest::mouseClick(bill->CmdDC, Qt::LeftButton);
    EXPECT_EQ(bill->FG->textMatrix(1, sales::colPrdId), "501");
    ASSERT_TRUE(save(*bill));
    const QString dc1 = dumpRows(year(), "Select SPId from SP where DocId = 95 and DocNo = 1").value(0);
    EXPECT_EQ(dumpRows(year(), "Select LinkId from SP where SPId = " + dc1), QStringList{billSold(1)});

    showNumber(w, "1");
    refusedEditAndDelete(w, "Can't Edit/Update. Sales bill 'S1 Dated 01-06-2024' is prepared using this challan.",
                         "Can't Delete. Sales bill 'S1 Dated 01-06-2024' is prepared using this challan.", "");

    // A retail bill made from challan DC/2.
    Challan c;
    c.docNo = 2;
    c.docDate = QDate(2024, 6, 1);
    c.partyId = Party;
    c.lines.push_back({Loose, Strip, 1, 0, 10, 1, 0, 0, {}, {}});
    const long dc2 = writeChallan(year(), c);
    const qint64 retail = storeBill(9, {storedLine(1, Loose, Strip, 1, 10, 10)}, 10, 210);
    year().execute("UPDATE SP SET DCGRN = ? WHERE SPId = ?", {qint64(dc2), retail});
    showNumber(w, "2");
    refusedEditAndDelete(w, "Can't Edit/Update. Sales bill 'S9 Dated 01-06-2024' is prepared using this challan.",
                         "Can't delete. Sales has been made from this DC.", "Message");
}

// The batch came down on another workstation after the line was typed: the
// save asks, naming the issue it counts (10 and 2 free: 12); No keeps the
// challan on the window, Yes logs the over-issue and saves.
TEST_F(DCWindowTest, BatchShortAtTheSaveIsAskedAboutAndLogged)
{
    const long b = batch("B1", "2026-06-30", 1, 25, 18);
    FrmDCPhrm& w = openChallan();
    startChallan(w, 1);
    batchLine(w, 1);  // 12 strips: the whole box
    movement(b, 93, QDate(2024, 6, 1), 1.0 / 12);  // a strip sold meanwhile
    const QString question = "Issuing quantity is more than balance quantity\rProduct Name : BATCHED CAPS\r"
                             "Balance quantity : 0.92\rIssuing quantity : 12\rDo you want to continue";
    scripted().expect(question, ui::vbNo, "Message");
    saveWithF6(w);
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(dumpRows(*ctx().gCnStkLog, "Select count(*) from StkLog"), QStringList{"0"});
    scripted().expect(question, ui::vbYes, "Message");
    saveWithF6(w);
    EXPECT_TRUE(w.blnSaved);
    EXPECT_EQ(dumpRows(*ctx().gCnStkLog, "Select LogText, LogDocPref, LogDocNo, LogParty, LogBalQty, LogIssQty from StkLog"),
              QStringList{"DC|DC|1|Ramesh Stores|1|10"});
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId = 95"), QStringList{"1"});
}

// The grid's keys: nothing before the product, no quantity 0, a product
// code no product has, a line given up when its batch is not picked.
TEST_F(DCWindowTest, GridKeysRefuseWhatTheLineCannotTake)
{
    batch("B1", "2026-06-30", 1, 25, 18);
    FrmDCPhrm& w = openChallan();
    startChallan(w, 1);
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, dc::colQty);
    scripted().expect("Please select the product first.", ui::vbOK, "Validation message");
    QTest::keyClicks(w.FG, "5");
    scripted().verify();

    scripted().expect("There is no product with this code!", ui::vbOK, "Validation message");
    typeCell(w, 1, dc::colPrdCode, "zz");
    scripted().verify();
    EXPECT_TRUE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    w.FG->hideEditors();

    // The batch picker cancelled: the line goes, the entry row stays numbered 1.
    onModal<entries::common::frmPhrmQtyI>([](entries::common::frmPhrmQtyI& p) { p.cmdCancel->click(); });
    typeCell(w, 1, dc::colPrdCode, "bc");
    EXPECT_EQ(w.FG->rows(), 2);
    EXPECT_EQ(cells(w, 1, {dc::colSrNo, dc::colPrdId, dc::colPrdName}), (QStringList{"1", "", ""}));

    looseLine(w, 1);
    scripted().expect("Free Qty can not be negative.", ui::vbOK, "Validation Message");
    typeCell(w, 1, dc::colFreeQty, "-2");
    scripted().verify();
    EXPECT_EQ(w.FG->textMatrix(1, dc::colFreeQty), "");
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    w.FG->hideEditors();
    // A quantity of 0 is refused without a message, and then the free quantity too.
    typeCell(w, 1, dc::colQty, "0");
    EXPECT_EQ(w.FG->textMatrix(1, dc::colQty), "4");
    w.FG->hideEditors();
}

// With the tax per line: a tax rate wants the line's tax type first, and
// nothing after the discount goes in while it takes the whole amount.
TEST_F(DCWindowTest, TaxPerLineWantsItsTypeAndADiscountBelowTheAmount)
{
    setChallanOptions(2, 2);
    FrmDCPhrm& w = openChallan();
    startChallan(w, 1);
    looseLine(w, 1);
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, dc::colTaxRate);
    scripted().expect("Please Select Tax Type.", ui::vbOK, "Validation Message");
    QTest::keyClicks(w.FG, "5");
    scripted().verify();
    typeCell(w, 1, dc::colDiscVal, "40");
    EXPECT_EQ(cells(w, 1, {dc::colDiscRate, dc::colDiscVal, dc::colTotAmt}), (QStringList{"100.00", "40.00", "0.00"}));
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, dc::colTaxType);
    scripted().expect("Discount can not be greater or same as Amount.", ui::vbOK, "Validation Message");
    QTest::keyClicks(w.FG, "v");
    scripted().verify();
    EXPECT_FALSE(w.cboTaxType->isVisible());
}

// With the tax in the footer, VATI at 12.5 % and the tax on the rate, a
// batch product typed by its code has no amount before its batch is picked:
// its tax is none and nothing is said. The tax follows the figures: the
// batch's 25.00 a box holds 22.22 before tax; 1 box at 22.50 is 20.00 and
// 2.50 of tax, 22.50 in all.
TEST_F(DCWindowTest, TaxOfALineWithoutAnAmountYetIsNoneUntilItsFiguresCome)
{
    batch("B1", "2026-06-30", 2, 25, 18);
    FrmDCPhrm& w = openChallan();
    startChallan(w, 1);
    w.CboTax->setCurrentIndex(w.CboTax->findData(6));
    typeIn(w.footer->rateBox(1), "12.5");
    pickRow(0);
    typeCell(w, 1, dc::colPrdCode, "bc");
    ASSERT_EQ(w.FG->textMatrix(1, dc::colBatchNo), "B1");
    const std::initializer_list<int> figures{dc::colQty, dc::colRate, dc::colActRate, dc::colAmount};
    EXPECT_EQ(cells(w, 1, figures), (QStringList{"2", "25.00", "22.22", "44.44"}));
    typeCell(w, 1, dc::colQty, "1");
    EXPECT_EQ(cells(w, 1, figures), (QStringList{"1", "25.00", "22.22", "22.22"}));
    typeCell(w, 1, dc::colRate, "22.5");
    EXPECT_EQ(cells(w, 1, figures), (QStringList{"1", "22.50", "20.00", "20.00"}));
    EXPECT_EQ(w.footer->label("LblGross")->text(), "20.00");
    EXPECT_EQ(w.footer->valueBox(1)->text(), "2.50");
    EXPECT_EQ(w.footer->label("LblNet")->text(), "22.50");
}

} // namespace
} // namespace vv::test
