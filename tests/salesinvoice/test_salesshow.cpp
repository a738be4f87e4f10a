// Stored bills shown on the window: from the document opener, the lines
// rebuilt with the entry row after them, a bill saved under other tax
// settings, and a line whose rate includes its tax.

#include "salesinvoice_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"

#include <QLabel>
#include <QPushButton>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

TEST_F(SalesInvoiceTest, OpenerShowsTheBillOfThreeLinesAsFourRows)
{
    const qint64 id = storeBill(7,
                                {storedLine(1, Loose, Strip, 5, 10, 10), storedLine(2, Boxed, Strip, 6, 3, 3),
                                 storedLine(3, Boxed, Box, 1, 30, 0)},
                                98);
    ctx().gMdlTrnId = id;
    FrmSalesPhrmI* w = open(93);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w->lngTrnId, id);
    EXPECT_EQ(w->TxtDocNo->text(), "7");
    EXPECT_EQ(w->FG->rows(), 5);  // heading, three lines and the entry row numbered 4
    EXPECT_EQ(w->FG->textMatrix(4, 0), "4");
    EXPECT_EQ(w->FG->textMatrix(4, colPrdId), "");
    EXPECT_EQ(w->FG->textMatrix(2, colUnit), "Str");
    EXPECT_EQ(w->FG->textMatrix(2, colQty), "6");
    EXPECT_EQ(w->FG->textMatrix(2, colOldQty), "6");
    // A typed rate of 0 shows the stored rate in both rate columns.
    EXPECT_EQ(w->FG->textMatrix(3, colRate), "30.00");
    EXPECT_EQ(w->FG->textMatrix(3, colActRate), "30.00");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "98.00");
    EXPECT_EQ(w->footer->label("LblRndNet")->text(), "98.00");
    EXPECT_FALSE(w->button(ItemDocWindow::CmdSave)->isEnabled());
    EXPECT_TRUE(w->button(ItemDocWindow::CmdNew)->isEnabled());

    // The opener hands another bill to the window already open.
    const qint64 other = storeBill(8, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20);
    ctx().gMdlTrnId = other;
    w->setProperty("intLocalDocId", 93);
    w->takeHandOver();
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_EQ(w->lngTrnId, other);
    EXPECT_EQ(w->TxtDocNo->text(), "8");
    EXPECT_EQ(w->FG->rows(), 3);
}

// A look-up that fails while a stored line is shown says so; the line's
// other cells, and its line key, are filled all the same.
TEST_F(SalesInvoiceTest, AFailingLookUpOfAShownLineLeavesOnlyItsOwnCell)
{
    itemdocs::ItemLine l = storedLine(1, Loose, Strip, 5, 10, 10);
    l.Disc2Val = 1.25;
    l.LnkDocNo = "DC4";
    const qint64 id = storeBill(7, {l}, 50);
    ASSERT_EQ(dumpRows(*ctx().gCnYear, "Select BasRate, Disc2Val, LnkDocNo from SPDet"), QStringList{"10|1.25|DC4"});
    // The unit's name can no longer be read.
    ctx().gCnMst->execute("Alter table UnitMst rename to UnitMstAway");
    ctx().gMdlTrnId = id;
    scripted().setLenient(true);
    const size_t from = scripted().shown().size();
    FrmSalesPhrmI* w = open(93);
    scripted().setLenient(false);
    ASSERT_TRUE(w);
    bool said = false;
    for (size_t i = from; i < scripted().shown().size(); ++i)
        said = said || (scripted().shown()[i].text.startsWith("Displaying ")
                        && scripted().shown()[i].title == "Inforamtion Message");
    EXPECT_TRUE(said);
    EXPECT_EQ(w->FG->textMatrix(1, colUnit), "");
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "5");
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "10.00");
    EXPECT_EQ(w->FG->textMatrix(1, colBasRate), "10");
    EXPECT_EQ(w->FG->textMatrix(1, colSavedDisc2Val), "1.25");
    EXPECT_EQ(w->FG->textMatrix(1, colDCNo), "DC4");
    EXPECT_NE(w->FG->rowKey(1), 0);
    ctx().gCnMst->execute("Alter table UnitMstAway rename to UnitMst");
}

TEST_F(SalesInvoiceTest, BillSavedWithTaxInProductsShownWithTaxInFooterSaysSo)
{
    itemdocs::ItemLine taxed = storedLine(1, Loose, Strip, 10, 10, 10);
    taxed.ExRate = 5;
    taxed.ExPUnit = 5;
    taxed.PrdExt5 = "1";
    storeBill(3, {taxed}, 105);
    FrmSalesPhrmI* w = open(93);
    w->TxtDocNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("3");
    scripted().expect("This bill was saved in different settings. To keep this setting you must edit and save this "
                      "document, other wise the the data will be saved as per earlier setting olny.",
                      ui::vbOK, "Informative message");
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::Shown; }, 2000));
    EXPECT_EQ(w->FG->textMatrix(1, colTaxRate), "0");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), "0");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "100.00");
    EXPECT_FALSE(w->blnOtherSettings);
}

TEST_F(SalesInvoiceTest, LineWithTaxIncludedInItsRateCountsTheTaxOnce)
{
    setFormOptions(2, 2);  // tax in the products, on the rate
    // Rate 11.25 including 12.5 % (VATI), quantity 10: actual rate 10.00, tax 12.50.
    itemdocs::ItemLine incl = storedLine(1, Loose, Strip, 10, 10, 11.25);
    incl.ExRate = 12.5;
    incl.ExPUnit = 12.5;
    incl.PrdExt5 = "6";
    const qint64 id = storeBill(4, {incl}, 112.5);
    ctx().gMdlTrnId = id;
    FrmSalesPhrmI* w = open(93);
    EXPECT_EQ(w->FG->textMatrix(1, colTaxType), "VATI");
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "11.25");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "112.50");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "112.50");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "112.50");
}


// A footer discount typed as an amount is shown as saved: its rate is kept
// with two decimals only (13.33 on 266.90 is 4.99 %, which gives 13.32).
TEST_F(SalesInvoiceTest, FooterDiscountIsShownWithTheAmountSaved)
{
    const qint64 id = storeBill(5, {storedLine(1, Loose, Strip, 1, 266.9, 266.9)}, 253.57);
    ctx().gCnYear->execute("UPDATE SP SET DiscRate = 4.99, DiscVal = 13.33 WHERE SPId = ?", {id});
    ctx().gMdlTrnId = id;
    FrmSalesPhrmI* w = open(93);
    EXPECT_EQ(w->footer->label("LblGross")->text(), "266.90");
    EXPECT_EQ(w->footer->valueBox(0)->text(), "13.33");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "253.57");
}

TEST_F(SalesInvoiceTest, ArrowsWalkTheSeriesOfThePrefix)
{
    for (qint64 no = 1; no <= 3; ++no)
        storeBill(no, {storedLine(1, Loose, Strip, double(no), 10, 10)}, 10.0 * double(no));
    ctx().gCnYear->execute("UPDATE SP SET DocPref = 'X' WHERE DocNo = 2");
    FrmSalesPhrmI* w = open(93);
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->clear();
    w->cmdUp->click();  // the number box empty: the first bill
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    w->cmdUp->click();  // bill 2 has another prefix
    EXPECT_EQ(w->TxtDocNo->text(), "3");
    scripted().expect("Last Bill of the series");
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "3");
    w->cmdDown->click();
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    scripted().expect("First Bill of the series");
    w->cmdDown->click();
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "1");
    // An empty prefix walks every bill of the kind; a first press of up on
    // the last bill shows the first.
    w->TxtDocPrefix->clear();
    w->blnSeriesOpen = false;
    w->TxtDocNo->setText("3");
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocPrefix->text(), "X");
    // A series with no bill.
    w->TxtDocPrefix->setText("NONE");
    w->blnSeriesOpen = false;
    scripted().expect("No records", ui::vbOK, "Search Bill");
    w->cmdDown->click();
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
}

} // namespace
} // namespace vv::test
