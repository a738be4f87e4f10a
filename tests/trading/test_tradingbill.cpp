// The trading sales bill driven with the clerk's keys: a credit bill with
// free quantity and a line in the second unit saved with its stock,
// voucher and links, shown again by number, printed, edited, deleted; a
// cash bill; the party and payment-mode checks; a bill made from a trading
// challan; the per-line-godown layout; a failure part way and another
// workstation deleting the bill meanwhile; the walk's edges.

#include "trading_fixture.h"

#include "app/callforms.h"
#include "common/libprint.h"
#include "entries/common/frmSearchDoc.h"
#include "platform/ui/reportlist.h"
#include "services/itemdocs/reader.h"

#include <QAbstractItemView>
#include <QTimer>

namespace vv::test {
namespace {

using entries::trading::headerGodownCols;
using entries::trading::lineGodownCols;

class TradingBillTest : public TradingTest {
protected:
    // Five strips of the tablets with two free; six strips of the syrup (12.00 a strip).
    void twoLines(FrmSalesBill& w)
    {
        const auto& c = headerGodownCols();
        typeCell(w, w.FG, 1, c.code, "LT");
        EXPECT_EQ(cells(w.FG, 1, {c.name, c.qty, c.unit, c.rate, c.amount, c.total}),
                  (QStringList{"LOOSE TABS", "1.00", "Str", "10.00", "10.00", "10.00"}));
        EXPECT_EQ(w.FG->textMatrix(1, c.stock), "0 Str");
        typeCell(w, w.FG, 1, c.qty, "5");
        typeCell(w, w.FG, 1, c.free, "2");
        typeCell(w, w.FG, 2, c.code, "BS");
        EXPECT_EQ(cells(w.FG, 2, {c.unit, c.rate}), (QStringList{"Box", "144.00"}));
        chooseUnit(w, w.FG, w.CboUnit1, 2, c.unit, "Str");
        EXPECT_EQ(cells(w.FG, 2, {c.unit, c.unitId, c.rate, c.amount}), (QStringList{"Str", "1", "12.00", "12.00"}));
        typeCell(w, w.FG, 2, c.qty, "6");
        EXPECT_EQ(w.footer->label("LblGross")->text(), "122.00");
    }
};

TEST_F(TradingBillTest, ACreditBillSavedShownPrintedEditedAndDeleted)
{
    FrmSalesBill& w = openBill();
    EXPECT_EQ(w.windowTitle(), "Sales Bill\\Invoice");
    EXPECT_EQ(w.FG->cols(), 18);
    EXPECT_TRUE(w.optCredit->isChecked());
    EXPECT_EQ(w.CboGdn->currentText(), "BACK GODOWN");  // the first by name
    startBill(w);
    typeIn(w.TxtParty, "r1 ");
    ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
    EXPECT_EQ(w.CmbParty->currentText(), "Ramesh Stores");
    w.CboGdn->setCurrentIndex(w.CboGdn->findData(1));
    ItemDocWindow::setTagId(w.CboGdn, 1);
    twoLines(w);
    typeIn(w.footer->rateBox(0), "10");
    EXPECT_EQ(w.footer->valueBox(0)->text(), "12.20");
    EXPECT_EQ(w.footer->label("LblNet")->text(), "109.80");
    ASSERT_TRUE(save(w));
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);

    const QString sp = rows("Select SPId from SP where DocId = 7").value(0);
    EXPECT_EQ(rows("Select DocPref, DocNo, GdnId, Grp1Id, Act1Id, CNTId, DiscRate, DiscVal, STaxType, UpStk, DCGRN "
                   "from SP where DocId = 7"),
              QStringList{"TB|1|1|100|40|40|10|12.2|1|1|0"});
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, UnitId, Rate, Qty3, BasQty, BasRate, PGdnId, PrdExt5 from SPDet order by SrNo"),
              (QStringList{"1|501|5|1|10|2|7|10|1|0", "2|502|6|1|12|0|0.5|144|1|0"}));
    EXPECT_EQ(rows("Select SrNo, Qty, BasQty from SF2 order by SrNo"), (QStringList{"1|7|7", "2|6|0.5"}));
    EXPECT_EQ(rows("Select DocId, GrpId, ActId, ActEffect, DocAmt from File1"), QStringList{"7|100|40|1|109.8"});
    EXPECT_EQ(rows("Select MdlId, EngnId from MdlsDefM order by EngnId"), (QStringList{"2|1", "2|2"}));
    const QStringList ids = rows("Select SF1Id from SF1") + rows("Select File1Id from File1")
                            + rows("Select MdlDefMId from MdlsDefM order by EngnId");

    // Shown again by its number, with the same figures; printed.
    showNumber(w, "1");
    const auto& c = headerGodownCols();
    EXPECT_EQ(cells(w.FG, 1, {c.code, c.qty, c.free, c.unit, c.rate, c.amount, c.total}),
              (QStringList{"LT", "5.00", "2.00", "Str", "10.00", "50.00", "50.00"}));
    EXPECT_EQ(w.FG->textMatrix(1, c.stock), "-7.00 Str");
    EXPECT_EQ(w.footer->label("LblNet")->text(), "109.80");
    EXPECT_EQ(w.CmbParty->currentText(), "Ramesh Stores");
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Sales Invoice Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 7);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId, sp.toLong());
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].words, VxToWords(109.80, 0));

    // Edited: the same ids and number, the lines written again.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    typeCell(w, w.FG, 1, c.qty, "4");
    ASSERT_TRUE(save(w));
    EXPECT_EQ(rows("Select SPId, DocNo from SP where DocId = 7"), QStringList{sp + "|1"});
    EXPECT_EQ(rows("Select SF1Id from SF1") + rows("Select File1Id from File1")
                  + rows("Select MdlDefMId from MdlsDefM order by EngnId"),
              ids);
    EXPECT_EQ(rows("Select SrNo, Qty, BasQty from SF2 order by SrNo"), (QStringList{"1|6|6", "2|6|0.5"}));
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList{"100.8"});

    // Through the document opener: the same bill.
    ctx().gMdlTrnId = sp.toLong();
    delete bill.data();
    FrmSalesBill& again = openBill();
    EXPECT_EQ(again.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(again.TxtDocNo->text(), "1");
    EXPECT_EQ(again.footer->label("LblNet")->text(), "100.80");
    EXPECT_EQ(ctx().gMdlTrnId, 0);

    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    again.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    for (const char* t : {"SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(rows(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    // After the delete the up button has the focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.cmdUp->hasFocus(); }, 2000));
}

// A new company's entry-form setting names the vevarecy invoice for the sales
// menu; the ledger's drill-down into a trading bill's voucher still opens the
// bill, in the trading bill window, loaded with that bill. A drill-down into
// another bill's voucher shows that bill in the window already open.
TEST_F(TradingBillTest, TheLedgerDrillDownOpensTheBillInANewCompany)
{
    ASSERT_EQ(dumpRows(*ctx().gCnSet, "Select FormName from FormDef where MenuName = 'mnuSales1'"),
              QStringList{"FrmSalesPhrmI"});
    {
        FrmSalesBill& w = openBill();
        startBill(w);
        typeIn(w.TxtParty, "R1");
        twoLines(w);
        ASSERT_TRUE(save(w));
        // TB 2: one strip of the tablets at 10.00.
        startBill(w);
        typeIn(w.TxtParty, "R1");
        typeCell(w, w.FG, 1, headerGodownCols().code, "LT");
        ASSERT_TRUE(save(w));
        delete bill.data();
    }
    const QStringList sps = rows("Select SPId from SP where DocId = 7 order by DocNo");
    const QStringList vouchers = rows("Select File1Id from File1 where DocId = '7' order by DocAmt desc");
    ASSERT_EQ(sps.size(), 2);
    ASSERT_EQ(vouchers.size(), 2);
    const QString sp = sps[0];
    logInAsSuperUser();
    mainWindow->show();
    app::CallForms(vouchers[0].toLong(), ctx().gCnYear.get(), ctx().gCnMst.get());
    auto* shown = mainWindow->findChild<FrmSalesBill*>();
    ASSERT_TRUE(shown);
    bill = shown;
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_EQ(shown->docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(shown->lngTrnId, sp.toLong());
    EXPECT_EQ(shown->TxtDocNo->text(), "1");
    EXPECT_EQ(shown->footer->label("LblNet")->text(), "122.00");

    app::CallForms(vouchers[1].toLong(), ctx().gCnYear.get(), ctx().gCnMst.get());
    EXPECT_EQ(mainWindow->findChildren<FrmSalesBill*>().size(), 1);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_EQ(shown->docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(shown->lngTrnId, sps[1].toLong());
    EXPECT_EQ(shown->TxtDocNo->text(), "2");
    EXPECT_EQ(shown->footer->label("LblNet")->text(), "10.00");
}

TEST_F(TradingBillTest, ACashBillPostsTheCashAccountAndKeepsTheParty)
{
    FrmSalesBill& w = openBill();
    startBill(w);
    QTest::mouseClick(w.optCash, Qt::LeftButton);
    typeIn(w.TxtParty, "R1");
    typeCell(w, w.FG, 1, headerGodownCols().code, "LT");
    ASSERT_TRUE(save(w));
    EXPECT_EQ(rows("Select Grp1Id, Act1Id, CNTId from SP where DocId = 7"), QStringList{"2|1|40"});
    EXPECT_EQ(rows("Select GrpId, ActId, DocAmt from File1"), QStringList{"2|1|10"});
    EXPECT_EQ(rows("Select count(*) from AgA1"), QStringList{"0"});
    showNumber(w, "1");
    EXPECT_TRUE(w.optCash->isChecked());
    EXPECT_EQ(w.TxtParty->text(), "R1");
}

// The party by mode, the employee account, due days and due date.
TEST_F(TradingBillTest, PartyModeAndDueDate)
{
    FrmSalesBill& w = openBill();
    // Credit is chosen, yet the list filled at load is the cash bills': the
    // cash account among the party and the staff member.
    EXPECT_TRUE(w.optCredit->isChecked());
    for (const char* name : {"Cash", "Ramesh Stores", "Staff One"})
        EXPECT_GE(w.CmbParty->findText(name), 0) << name;
    startBill(w);
    // Credit refuses the cash account by name with the add question.
    scripted().expect("There is no party with this name.", ui::vbNo);
    typeIn(w.CmbParty, "Cash");
    scripted().verify();
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), 0);
    w.CmbParty->setEditText(QString());
    scripted().expect("There is no party with this code.");
    typeIn(w.TxtParty, "C1");
    scripted().verify();
    typeIn(w.TxtParty, "E1");
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), Staff);
    // Cash takes the cash account; switching the mode drops the party.
    QTest::mouseClick(w.optCash, Qt::LeftButton);
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), 0);
    typeIn(w.TxtParty, "C1");
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), 1);

    w.DTPDate->setValue(QDate(2024, 4, 1));
    typeIn(w.TxtDueDays, "30");
    EXPECT_EQ(w.DTPDueDate->value(), QDate(2024, 5, 1));
    w.DTPDueDate->setFocus();
    w.DTPDueDate->setValue(QDate(2024, 4, 25));
    EXPECT_EQ(w.TxtDueDays->text(), "24");
    // The apostrophe is dropped in the challan number.
    w.TxtDcNo->setFocus();
    QTest::keyClicks(w.TxtDcNo, "a'b");
    EXPECT_EQ(w.TxtDcNo->text(), "ab");
}

TEST_F(TradingBillTest, ABillMadeFromAChallan)
{
    // Challan T/1 of 28 May to the party from the back godown: 4 tablets at 0
    // (the party has no rate: the general 10.00), 3 of the gel with no rate at all (1).
    itemdocs::ItemDoc dc;
    dc.DocPref = "T";
    dc.DocNo = 1;
    dc.NewId = dc.OldId = 1;
    dc.DocId = 10;
    dc.GdnId = 2;
    dc.CostId = 1;
    dc.DocDate = QDate(2024, 5, 28);
    dc.Act1Id = Party;
    dc.Destination = "PUNE";
    dc.DueDays = "0";
    dc.UserId = -1;
    for (auto [sr, prd, qty] : {std::tuple{1, Loose, 4.0}, std::tuple{2, NoRate, 3.0}}) {
        itemdocs::ItemLine l;
        l.SrNo = sr;
        l.PrdId = prd;
        l.UnitId = Strip;
        l.Qty = qty;
        l.PGdnId = 2;
        dc.lines.push_back(l);
    }
    const itemdocs::SaveResult saved =
        itemdocs::ItemDocWriter(year(), *ctx().gCnMst).save(dc, itemdocs::tradingChallanProfile(false));
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();

    FrmSalesBill& w = openBill();
    startBill(w);
    typeIn(w.TxtDcNo, " t1");
    const auto& c = headerGodownCols();
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtDcNo), saved.SPId);
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
    EXPECT_EQ(w.dispatch->TxtDestination->text(), "PUNE");
    EXPECT_EQ(w.CboGdn->currentText(), "BACK GODOWN");
    EXPECT_EQ(cells(w.FG, 1, {c.code, c.qty, c.rate, c.amount, c.total}),
              (QStringList{"LT", "4", "10.00", "40.00", "40.00"}));
    EXPECT_EQ(cells(w.FG, 2, {c.code, c.qty, c.rate, c.total}), (QStringList{"NR", "3", "1.00", "3.00"}));
    EXPECT_EQ(w.FG->rows(), 4);
    EXPECT_TRUE(w.ChkUpStk->isChecked());
    EXPECT_FALSE(w.ChkUpStk->isEnabled());
    // Another party chosen: the save refuses the mismatch.
    typeIn(w.TxtParty, "E1");
    scripted().expect("Party Name is not matching with party of DC.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(save(w));
    scripted().verify();
    typeIn(w.TxtParty, "R1");
    ASSERT_TRUE(save(w));
    EXPECT_EQ(rows("Select DCGRN, UpStk, GdnId from SP where DocId = 7"),
              QStringList{QString::number(saved.SPId) + "|2|2"});
    EXPECT_EQ(rows("Select count(*) from SF1 where DocId = 7"), QStringList{"0"});
    EXPECT_EQ(rows("Select EngnFrTrnId from MdlsDefM where EngnId = 2 and MdlFrTrnId <> " + QString::number(saved.SPId)),
              QStringList{"0"});
    EXPECT_EQ(rows("Select LinkId from SP where DocId = 10"), QStringList{"0"});  // nothing written into the challan

    // Billed: another bill is refused it; the bill itself may type it again.
    startNew(w, w.TxtDocPrefix, w.TxtDocNo, "TB", "Do you want to add new Sales bill?", w.DTPDate);
    scripted().expect("Invoice is already prepared from this DC.", ui::vbOK, "Validation Message");
    typeIn(w.TxtDcNo, "T1");
    scripted().verify();
    w.runCommand(ItemDocWindow::CmdCancel);
    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    EXPECT_FALSE(w.ChkUpStk->isEnabled());
    typeIn(w.TxtDcNo, "T1");
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtDcNo), saved.SPId);

    // A cash challan switches a bill to Cash.
    scripted().expect("The entry has not been saved. Are you sure to cancel it?", ui::vbYes, "Confirmation Message");
    w.runCommand(ItemDocWindow::CmdCancel);
    dc.DocNo = 2;
    dc.Act1Id = 1;
    ASSERT_TRUE(itemdocs::ItemDocWriter(year(), *ctx().gCnMst).save(dc, itemdocs::tradingChallanProfile(false)).ok());
    startNew(w, w.TxtDocPrefix, w.TxtDocNo, "TB", "Do you want to add new Sales bill?", w.DTPDate);
    typeIn(w.TxtDcNo, "T2");
    EXPECT_TRUE(w.optCash->isChecked());
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), 1);
}

TEST_F(TradingBillTest, APerLineGodownBill)
{
    ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 2, 'FAR COST')");
    FrmSalesBill& w = openBill(true);
    EXPECT_EQ(w.objectName(), "FrmSalesBillDG");
    EXPECT_EQ(w.FG->cols(), 15);
    const auto& c = lineGodownCols();
    // The cost centres of the working location only; another's refused by name.
    ASSERT_EQ(w.CboCost->count(), 1);
    EXPECT_EQ(w.CboCost->itemText(0), "MAIN");
    startBill(w);
    scripted().expect("Cost Name not found in the master.");
    typeIn(w.CboCost, "FAR COST");
    scripted().verify();
    typeIn(w.CboCost, "MAIN");
    EXPECT_EQ(ItemDocWindow::tagId(w.CboCost), 1);
    typeIn(w.TxtParty, "R1");
    typeCell(w, w.FG, 1, c.code, "LT");
    // The godown list shows each godown's stock; the blank entry last.
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, c.godown);
    QTest::keyClicks(w.FG, "x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboGdn->isVisible(); }, 2000));
    EXPECT_EQ(w.CboGdn->itemText(0), "BACK GODOWN (0.00 Str)");
    EXPECT_EQ(w.CboGdn->itemText(2), " ");
    // An entry picked by the mouse takes nothing; the Enter after it takes it.
    const QStringList before = cells(w.FG, 1, {c.godown, c.gdnId, c.rate});
    QAbstractItemView* view = w.CboGdn->view();
    if (!view->isVisible())
        w.CboGdn->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 2000));
    EXPECT_EQ(w.CboGdn->currentIndex(), 1);
    EXPECT_EQ(cells(w.FG, 1, {c.godown, c.gdnId, c.rate}), before);
    activate(w);
    ASSERT_TRUE(w.CboGdn->isVisible());
    w.CboGdn->setFocus();
    QTest::keyClick(w.CboGdn, Qt::Key_Return);
    EXPECT_EQ(cells(w.FG, 1, {c.godown, c.gdnId, c.rate, c.total}),
              (QStringList{"MAIN GODOWN (0.00 Str)", "1", "10.00", "10.00"}));
    typeCell(w, w.FG, 1, c.qty, "3");
    typeCell(w, w.FG, 2, c.code, "BS");
    ASSERT_TRUE(save(w));
    EXPECT_EQ(rows("Select GdnId, STaxType from SP where DocId = 7"), QStringList{"0|"});
    EXPECT_EQ(rows("Select GdnId from SF1"), QStringList{"0"});
    EXPECT_EQ(rows("Select SrNo, PGdnId, Qty3, PrdExt5, BasQty from SPDet order by SrNo"),
              (QStringList{"1|1|0||3", "2|0|0||1"}));
    showNumber(w, "1");
    EXPECT_EQ(cells(w.FG, 1, {c.godown, c.stock, c.qty, c.total}), (QStringList{"MAIN GODOWN", "-3.00 Str", "3.00", "30.00"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "174.00");
}

// The two layouts keep the same bills. The layout with a godown on every
// line edits a bill of the header-godown layout and keeps what its lines hold
// that it does not show (free quantity, tax type), and refuses one with line
// tax; the header-godown layout refuses a bill whose lines have godowns of
// their own. A refused edit asks no password and changes nothing.
TEST_F(TradingBillTest, EachLayoutKeepsWhatTheOthersLinesHoldOrRefusesTheEdit)
{
    const auto& h = headerGodownCols();
    const auto& g = lineGodownCols();
    setBillOptions(2, 1);  // the tax in the products, free quantity given
    const auto refused = [&](FrmSalesBill& w, const QString& what) {
        scripted().expect("Can't Edit/Update. The lines of this document hold " + what
                              + ", which this window does not show.",
                          ui::vbOK, "Validation Message");
        w.runCommand(ItemDocWindow::CmdEdit);
        scripted().verify();
        EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    };
    const auto showIn = [&](bool perLine, const QString& no) -> FrmSalesBill& {
        delete bill.data();
        FrmSalesBill& w = openBill(perLine);
        typeIn(w.TxtDocPrefix, "TB");
        showNumber(w, no);
        return w;
    };
    const QString lineRows = "Select SrNo, PrdId, Qty, Qty3, BasQty, Disc2Rate, Disc2Val, PrdExt5, PGdnId from SPDet "
                             "order by SPId, SrNo";

    const auto chooseCst = [&](FrmSalesBill& w) {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(1, h.taxType);
        QTest::keyClicks(w.FG, "c");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.cboTaxType->isVisible(); }, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(w.FG->textMatrix(1, h.taxCode), "2");
    };

    // TB/1 in the header godown MAIN: 5 strips with 2 free, CST at no tax.
    {
        FrmSalesBill& w = openBill();
        startBill(w);
        typeIn(w.TxtParty, "R1");
        w.CboGdn->setCurrentIndex(w.CboGdn->findData(1));
        ItemDocWindow::setTagId(w.CboGdn, 1);
        typeCell(w, w.FG, 1, h.code, "LT");
        typeCell(w, w.FG, 1, h.qty, "5");
        typeCell(w, w.FG, 1, h.free, "2");
        chooseCst(w);
        ASSERT_TRUE(save(w));
    }
    const QStringList header = rows("Select STaxType, GdnId from SP where DocId = 7");
    ASSERT_EQ(rows(lineRows), QStringList{"1|501|5|2|7|0|0|2|1"});

    // Edited in the godown-per-line layout: 4 strips now; the free 2 and CST stay.
    {
        FrmSalesBill& w = showIn(true, "1");
        EXPECT_EQ(cells(w.FG, 1, {g.godown, g.qty, g.total}), (QStringList{"MAIN GODOWN", "5.00", "50.00"}));
        scripted().expectInput("Password for edit / delete?", QString("pw"));
        w.runCommand(ItemDocWindow::CmdEdit);
        scripted().verify();
        ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
        typeCell(w, w.FG, 1, g.qty, "4");
        ASSERT_TRUE(save(w));
    }
    EXPECT_EQ(rows(lineRows), QStringList{"1|501|4|2|6|0|0|2|1"});
    EXPECT_EQ(rows("Select Qty, BasQty, PGdnId from SF2"), QStringList{"6|6|1"});
    EXPECT_EQ(rows("Select STaxType from SP where DocId = 7"), QStringList{header.value(0).section('|', 0, 0)});
    // Back in the header-godown layout, whole: its lines stand in the header's godown.
    {
        FrmSalesBill& w = showIn(false, "1");
        EXPECT_EQ(cells(w.FG, 1, {h.qty, h.free, h.taxType}), (QStringList{"4.00", "2.00", "CST"}));
    }

    // TB/2 with 5 % tax on its line: the godown-per-line layout can't work it out.
    {
        FrmSalesBill& w = showIn(false, "1");
        startBill(w);
        typeIn(w.TxtParty, "R1");
        typeCell(w, w.FG, 1, h.code, "LT");
        chooseCst(w);
        typeCell(w, w.FG, 1, h.taxRate, "5");
        ASSERT_EQ(w.FG->textMatrix(1, h.taxVal), "0.50");
        ASSERT_TRUE(save(w));
    }
    const auto stored = [&] { return rows(lineRows) + rows("Select File1Id, DocAmt from File1 order by File1Id"); };
    const QStringList withSecond = stored();
    refused(showIn(true, "2"), "line tax");
    EXPECT_EQ(stored(), withSecond);

    // TB/3 with its line in BACK GODOWN: the header-godown layout can't show it.
    {
        FrmSalesBill& w = showIn(true, "2");
        startBill(w);
        typeIn(w.TxtParty, "R1");
        typeCell(w, w.FG, 1, g.code, "LT");
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(1, g.godown);
        QTest::keyClicks(w.FG, "x");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboGdn->isVisible(); }, 2000));
        w.CboGdn->hidePopup();
        w.CboGdn->setCurrentIndex(w.CboGdn->findData(2));
        QTest::keyClick(w.CboGdn, Qt::Key_Return);
        ASSERT_EQ(w.FG->textMatrix(1, g.gdnId), "2");
        ASSERT_TRUE(save(w));
    }
    const QStringList withThird = stored();
    refused(showIn(false, "3"), "godowns of their own");
    EXPECT_EQ(stored(), withThird);
}

TEST_F(TradingBillTest, AFailurePartWayAndABillDeletedMeanwhile)
{
    FrmSalesBill& w = openBill();
    startBill(w);
    typeIn(w.TxtParty, "R1");
    typeCell(w, w.FG, 1, headerGodownCols().code, "LT");
    typeCell(w, w.FG, 2, headerGodownCols().code, "BS");
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SF2 WHEN NEW.SrNo = 2 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("disk is full");
    EXPECT_FALSE(save(w));
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w.FG->textMatrix(2, headerGodownCols().code), "BS");
    for (const char* t : {"SP where DocId = 7", "SPDet", "SF1", "SF2", "File1", "MdlsDefM"})
        EXPECT_EQ(rows(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    year().execute("DROP TRIGGER fail");
    ASSERT_TRUE(save(w));

    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    typeCell(w, w.FG, 1, headerGodownCols().qty, "9");
    {
        db::Connection other(year().path());
        ASSERT_TRUE(itemdocs::ItemDocWriter(other, *ctx().gCnMst).remove(w.lngTrnId, itemdocs::tradingProfile()).ok());
    }
    scripted().expect(itemdocs::kGoneText);
    EXPECT_FALSE(save(w));
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(1, headerGodownCols().qty), "9");
}

TEST_F(TradingBillTest, WalkingTheSeries)
{
    FrmSalesBill& w = openBill();
    scripted().expect("No records", ui::vbOK, "Search Bill");
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    scripted().verify();
    for (int no : {1, 2}) {
        startBill(w);
        typeIn(w.TxtParty, "R1");
        typeCell(w, w.FG, 1, headerGodownCols().code, "LT");
        ASSERT_TRUE(save(w)) << no;
    }
    w.TxtDocNo->setText("2");
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    EXPECT_EQ(w.TxtDocNo->text(), "2");  // the last one stays
    scripted().expect("Last Bill of the series");
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    scripted().verify();
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    scripted().expect("First Bill of the series");
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    scripted().verify();

    // Search lists the trading bills: the second one picked is shown; a
    // cancelled search shows the bill on screen again, and with none empties the number.
    auto search = [&](bool pickSecond) {
        bool ran = false;
        auto* timer = new QTimer(&w);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* d = qobject_cast<entries::frmSearchDoc*>(QApplication::activeModalWidget());
            if (!d)
                return;
            timer->stop();
            ran = true;
            EXPECT_EQ(d->list()->rowCount(), 2);
            if (pickSecond) {
                QTest::keyClick(d->list(), Qt::Key_Down);
                d->okButton()->click();
            } else {
                d->cancelButton()->click();
            }
        });
        timer->start();
        w.runCommand(ItemDocWindow::CmdSearch);
        EXPECT_TRUE(ran);
    };
    search(true);
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    search(false);
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    w.runCommand(ItemDocWindow::CmdCancel);
    search(false);
    EXPECT_TRUE(w.TxtDocNo->text().isEmpty());
}

} // namespace
} // namespace vv::test

namespace vv::test {
namespace {

// The entry-form options: undefined ones are said at load and the window
// opens all the same; tax in the products shows the line tax columns and
// hides the footer's; free-quantity option 2 hides its column.
TEST_F(TradingBillTest, EntryFormOptionsShapeTheGridAndFooter)
{
    const auto& c = headerGodownCols();
    setBillOptions(0, 0);
    scripted().expect("You had not defined where you want tax, in footer or in products.", ui::vbOK,
                      "Informative message");
    scripted().expect("You have not defined Free Qty should be given or not.", ui::vbOK, "Informative message");
    FrmSalesBill& w = openBill();
    scripted().verify();
    EXPECT_GT(w.FG->colWidth(c.free), 0);
    EXPECT_GT(w.FG->colWidth(c.taxRate), 0);  // hidden only with the tax in the footer
    delete bill.data();

    setBillOptions(2, 2);
    FrmSalesBill& products = openBill();
    EXPECT_EQ(products.FG->colWidth(c.free), 0);
    EXPECT_GT(products.FG->colWidth(c.taxRate), 0);
    EXPECT_TRUE(products.CboTax->isHidden());
    EXPECT_TRUE(products.footer->rateBox(1)->isHidden());
    // With the tax in the products the line tax reaches the net through the line total.
    startBill(products);
    typeIn(products.TxtParty, "R1");
    typeCell(products, products.FG, 1, c.code, "LT");
    activate(products);
    products.FG->setFocus();
    products.FG->setCurrentCell(1, c.taxType);
    QTest::keyClicks(products.FG, "c");
    ASSERT_TRUE(QTest::qWaitFor([&] { return products.cboTaxType->isVisible(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeCell(products, products.FG, 1, c.taxRate, "5");
    EXPECT_EQ(cells(products.FG, 1, {c.taxType, c.taxCode, c.taxVal, c.total}),
              (QStringList{"CST", "2", "0.50", "10.50"}));
    EXPECT_EQ(products.footer->label("LblNet")->text(), "10.50");
    ASSERT_TRUE(save(products));
    EXPECT_EQ(rows("Select Disc2Rate, Disc2Val, PrdExt5 from SPDet"), QStringList{"5|0.5|2"});
}

// A rate typed with three decimals: the cell shows 10.33, the line's figures
// work on 10.333 (3 x 10.333 = 30.999, amount 31.00; discount 10 % of 31.00 =
// 3.10; tax 4 % of 27.90 = 1.116, 1.12; total 31.00 - 3.10 + 1.12 = 29.02).
TEST_F(TradingBillTest, ATypedRateWorksTheLineOnTheFigureTyped)
{
    const auto& c = headerGodownCols();
    setBillOptions(2, 1);
    FrmSalesBill& w = openBill();
    startBill(w);
    typeIn(w.TxtParty, "R1");
    typeCell(w, w.FG, 1, c.code, "LT");
    typeCell(w, w.FG, 1, c.qty, "3");
    typeCell(w, w.FG, 1, c.rate, "10.333");
    EXPECT_EQ(cells(w.FG, 1, {c.rate, c.amount}), (QStringList{"10.33", "31.00"}));
    typeCell(w, w.FG, 1, c.discRate, "10");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, c.taxType);
    QTest::keyClicks(w.FG, "v");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.cboTaxType->isVisible(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeCell(w, w.FG, 1, c.taxRate, "4");
    EXPECT_EQ(cells(w.FG, 1, {c.rate, c.amount, c.discVal, c.taxVal, c.total}),
              (QStringList{"10.33", "31.00", "3.10", "1.12", "29.02"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "29.02");
}

// The stock beside a new line: the figure, a blank and the first unit's
// short name; a product without a first unit shows the bare figure with two
// decimals.
TEST_F(TradingBillTest, TheStockOfAProductWithoutAFirstUnitIsTheBareFigure)
{
    ctx().gCnMst->execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdNoCtrl) "
                          "VALUES (504, 1, 'NO UNIT OIL', 'NU', 0, '0')");
    const auto& c = headerGodownCols();
    FrmSalesBill& w = openBill();
    startBill(w);
    typeCell(w, w.FG, 1, c.code, "LT");
    typeCell(w, w.FG, 2, c.code, "NU");
    EXPECT_EQ(w.FG->textMatrix(1, c.stock), "0 Str");
    EXPECT_EQ(w.FG->textMatrix(2, c.stock), "0.00");
}

// A product name typed in another case and with blanks finds the product:
// the name cell keeps the text as typed, the code comes from the master, and
// the bill stores the product.
TEST_F(TradingBillTest, AProductNameTypedInAnotherCaseKeepsItsText)
{
    const auto& c = headerGodownCols();
    FrmSalesBill& w = openBill();
    startBill(w);
    typeIn(w.TxtParty, "R1");
    chooseUnit(w, w.FG, w.cmbPrd, 1, c.name, "loose Tabs ");
    EXPECT_EQ(cells(w.FG, 1, {c.code, c.name, c.prdId, c.qty, c.rate, c.total}),
              (QStringList{"LT", "loose Tabs ", "501", "1.00", "10.00", "10.00"}));
    EXPECT_FALSE(w.cmbPrd->isVisible());
    EXPECT_EQ(w.FG->rows(), 3);
    ASSERT_TRUE(save(w));
    EXPECT_EQ(rows("Select PrdId, Qty, Rate from SPDet"), QStringList{"501|1|10"});
}


// The bill's own captions, its grid's font and its quit question, which
// defaults to No.
TEST_F(TradingBillTest, CaptionsFontAndTheQuitQuestion)
{
    FrmSalesBill& w = openBill();
    EXPECT_EQ(w.button(ItemDocWindow::CmdPrint)->text(), "&Print");
    EXPECT_EQ(w.button(ItemDocWindow::CmdSavePrint)->text(), "S&ave&&Print");
    EXPECT_EQ(w.button(ItemDocWindow::CmdClose)->text(), "C&lose");
    EXPECT_EQ(w.FG->font().family(), "Verdana");
    EXPECT_EQ(w.FG->txtGrid->font().family(), "Verdana");
    scripted().expect("Are you sure to Quit?", ui::vbNo);
    w.runCommand(ItemDocWindow::CmdClose);
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
}

// Enter on an emptied cell editor runs the cell's rule on nothing and closes
// it: the cell keeps its text; the quantity refuses, so nothing changes; an
// emptied discount per cent takes the discount out of the line.
TEST_F(TradingBillTest, AnEmptiedCellRunsItsRuleOnNothing)
{
    const auto& c = headerGodownCols();
    FrmSalesBill& w = openBill();
    startBill(w);
    typeIn(w.TxtParty, "R1");
    typeCell(w, w.FG, 1, c.code, "LT");
    typeCell(w, w.FG, 1, c.qty, "10");
    typeCell(w, w.FG, 1, c.discRate, "10");
    ASSERT_EQ(cells(w.FG, 1, {c.amount, c.discVal, c.total}), (QStringList{"100.00", "10.00", "90.00"}));
    auto emptied = [&](int col) {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(1, col);
        QTest::keyClicks(w.FG, "5");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.FG->txtGrid->isVisible(); }, 2000)) << col;
        EXPECT_EQ(w.FG->col(), col);
    };
    emptied(c.qty);
    EXPECT_EQ(cells(w.FG, 1, {c.qty, c.amount, c.discVal, c.total}), (QStringList{"10", "100.00", "10.00", "90.00"}));
    emptied(c.discRate);
    EXPECT_EQ(cells(w.FG, 1, {c.discRate, c.discVal, c.total}), (QStringList{"10.00", "0.00", "100.00"}));
    EXPECT_EQ(w.footer->label("LblGross")->text(), "100.00");
}

// The apostrophe is dropped in the boxes whose text goes into a lookup (the
// prefix, the challan number, the party boxes) and kept in the notes: the
// narration, the order and dispatch boxes, the party's reference.
TEST_F(TradingBillTest, EachBoxDropsTheApostropheOrKeepsIt)
{
    struct Box {
        const char* name;
        bool dropped;
    };
    auto check = [](ItemDocWindow& w, std::initializer_list<Box> boxes) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            QWidget* box = w.findChild<QWidget*>(QString::fromLatin1(b.name));
            ASSERT_TRUE(box);
            if (auto* list = qobject_cast<QComboBox*>(box))
                ui::setDropDownOnFocus(list, false);
            activate(w);
            ui::closeDroppedLists();
            box->setFocus();
            auto* line = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box)
                                                      : qobject_cast<QComboBox*>(box)->lineEdit();
            line->clear();
            QTest::keyClicks(box, "a'b");
            EXPECT_EQ(line->text(), b.dropped ? "ab" : "a'b");
            line->clear();
        }
    };
    FrmSalesBill& w = openBill();
    check(w, {{"TxtDocPrefix", true}});
    startBill(w);
    check(w, {{"TxtDcNo", true}, {"TxtParty", true}, {"CmbParty", true}, {"txtRmk", false},
              {"TxtOrderNo", false}, {"TxtDispDocNo", false}, {"TxtDispTrue", false}, {"TxtDestination", false},
              {"TxtTermDelevary", false}});

    frmQuotation& q = openQuotation();
    startNew(q, q.TxtDocPrefix, q.TxtDocNo, "Q", "Do you want to add new Quotation?", q.DTPDate);
    check(q, {{"TxtParty", true}, {"CmbParty", true}, {"txtRmk", false}, {"TxtBillNo", false}});
}


// A party added through the add question and saved in the account master
// joins the name list as its name upper-cased, with no account id beside it;
// the party still reaches the code box through the name.
TEST_F(TradingBillTest, APartyAddedFromTheNameBoxJoinsTheListByName)
{
    logInAsSuperUser();
    FrmSalesBill& w = openBill();
    startBill(w);
    w.CmbParty->setEditText("New Shop");
    scripted().expect("There is no party with this name.\n Do you want to add new one?", ui::vbYes);
    EXPECT_FALSE(w.CmbParty_Validate());
    scripted().verify();
    QWidget* master = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (master = app::WindowRegistry::instance().shared("frmActMst")) != nullptr; }, 2000));
    delete master;
    // The master saved it.
    ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                          "VALUES (42, 1, 'New Shop', 100, 'N1')");
    w.CmbParty->setEditText("New Shop");
    EXPECT_TRUE(w.CmbParty_Validate());
    const int at = w.CmbParty->findText("NEW SHOP");
    ASSERT_GE(at, 0);
    EXPECT_FALSE(w.CmbParty->itemData(at).isValid());
    EXPECT_EQ(w.TxtParty->text(), "N1");
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), 42);
}

} // namespace
} // namespace vv::test
