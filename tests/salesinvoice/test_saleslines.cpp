// Line entry through the window's editors and services: the unit list, a
// batch-controlled product with and without a batch picker, the rate memory
// after the commit, and Close.

#include "salesinvoice_fixture.h"

#include "entries/common/batchpicker.h"
#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

// Shared ground for the line tests. A batch picker is registered by document kind, not by window,
// so the fixture clears kind 93 after each test; the test without a picker relies on that.
class SalesLineEntryTest : public SalesInvoiceTest {
protected:
    void TearDown() override
    {
        entries::setBatchPicker(93, nullptr);
        SalesInvoiceTest::TearDown();
    }
    // A credit bill with party R1 accepted, ready for its first line. The code is validated by a
    // direct call, so no focus change is needed. The check is an EXPECT because gtest's ASSERT
    // macros work only in functions that return void.
    FrmSalesPhrmI* newCreditBill()
    {
        FrmSalesPhrmI* w = newBill();
        w->optCredit->click();
        w->TxtParty->setText("R1");
        EXPECT_TRUE(w->TxtParty_Validate());
        return w;
    }
};

TEST_F(SalesLineEntryTest, UnitListConvertsTheLineAndRefusesAnotherUnit)
{
    FrmSalesPhrmI* w = newCreditBill();
    typeCell(*w, 1, colPrdCode, "BS");
    typeCell(*w, 1, colQty, "2");
    typeCell(*w, 1, colRate, "120");
    EXPECT_EQ(w->FG->textMatrix(1, colUnit), "Box");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colUnit);
    // The key that opens the unit list is also its first text, which is why the refusal below
    // names "x".
    QTest::keyClicks(w->FG, "x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CboUnit1->isVisible(); }, 2000));
    EXPECT_EQ(w->CboUnit1->count(), 2);
    // The answer is scripted before Enter, because the message comes up while the key is being
    // handled.
    scripted().expect("The following Unit not found in master.\r\nx", ui::vbOK, "Informative message");
    QTest::keyClick(w->CboUnit1->lineEdit(), Qt::Key_Return);
    // A refused unit leaves the list open, so the next unit is typed into the same editor.
    EXPECT_TRUE(w->CboUnit1->isVisible());
    // Typed in capitals on purpose: the unit is found without regard to case and the grid shows
    // the master's spelling, "Str".
    w->CboUnit1->setEditText("STR");
    QTest::keyClick(w->CboUnit1->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(w->CboUnit1->isVisible());
    // 2 boxes at 120.00 are 24 strips at 10.00: the same amount.
    EXPECT_EQ(w->FG->textMatrix(1, colUnit), "Str");
    EXPECT_EQ(w->FG->textMatrix(1, colUnitId), "1");
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "24");
    EXPECT_EQ(w->FG->textMatrix(1, colRate), "10.00");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "240.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "240.00");
}

TEST_F(SalesLineEntryTest, BatchProductWithoutAPickerIsGivenUp)
{
    FrmSalesPhrmI* w = newCreditBill();
    typeCell(*w, 1, colPrdCode, "BC");
    // Still the heading and one entry row: an accepted product would have added the next entry row
    // and made it 3.
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_EQ(w->FG->textMatrix(1, colPrdId), "");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "0.00");
    // The batch columns stay locked until a product without batches is chosen.
    EXPECT_EQ(w->FG->colKind(colBatchNo), entries::ItemGrid::KindLocked);
    // The given-up row is used again, which shows that nothing of the batch product stays behind
    // to block it.
    typeCell(*w, 1, colPrdCode, "LT");
    EXPECT_EQ(w->FG->colKind(colBatchNo), entries::ItemGrid::KindText);
    EXPECT_EQ(w->FG->colKind(colExpiry), entries::ItemGrid::KindDate);
}

// A picker that writes batch B1 through the caller's column map.
class FakePicker : public entries::BatchPicker {
public:
    // Stands in for the picker's window: it notes what it was asked, fills the row and returns
    // true for a batch chosen. Columns are looked up by name through the caller's map, so the
    // picker needs none of the sales grid's column numbers. It leaves the line's amount alone; the
    // window works that out afterwards, 3 x 25.00 = 75.00.
    bool pick(QWidget*, ui::FlexGrid& grid, int row, const entries::BatchColumnMap& col,
              const entries::BatchPickRequest& req) override
    {
        asked = req;
        // Read during the call, since the caller sets the global document kind only while the
        // picker runs.
        docIdDuring = ctx().gDocId;
        grid.setTextMatrix(row, col("colBatchNo"), "B1");
        grid.setTextMatrix(row, col("colExpiry"), "30-Jun-2026");
        grid.setTextMatrix(row, col("colQty"), "3");
        grid.setTextMatrix(row, col("colRate"), "25.00");
        grid.setTextMatrix(row, col("colBasRate"), "25.00");
        grid.setTextMatrix(row, col("colBatchBal"), "10");
        // The id of the PrdEnt row that the test inserts; the saved stock row must carry the same
        // 7.
        grid.setTextMatrix(row, col("colPrdEntId"), "7");
        return true;
    }
    entries::BatchPickRequest asked;
    // Starts at 0, so a picker that was never called fails the check for 93.
    int docIdDuring = 0;
};

TEST_F(SalesLineEntryTest, RegisteredPickerWritesTheBatchAndTheSaveKeepsIt)
{
    ctx().gCnYear->execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES "
                           "(7, 1, 503, 'B1', '30/Jun/2026')");
    // Ten in stock from the opening, so the save's batch stock check passes.
    ctx().gCnYear->execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                           "DocDate, BasQty, UnitId) VALUES (1, 7, 1, 1, 1, 1, 99, 0, '2024-04-01', 10, 2)");
    auto owned = std::make_unique<FakePicker>();
    // The registration takes over the picker; this plain pointer only reads what was recorded and
    // must not be used once kind 93 is given another picker or none.
    FakePicker* picker = owned.get();
    entries::setBatchPicker(93, std::move(owned));
    // Any value other than 93 would do: it lets the test tell a restored kind from one left as the
    // picker saw it.
    ctx().gDocId = 5;
    FrmSalesPhrmI* w = newCreditBill();
    typeCell(*w, 1, colPrdCode, "BC");
    EXPECT_EQ(picker->asked.prdId, Batched);
    EXPECT_EQ(picker->asked.gdnId, 1);
    EXPECT_EQ(picker->asked.partyId, Party);
    EXPECT_EQ(picker->asked.yearEnd, ctx().gFinYrTo);
    EXPECT_EQ(picker->docIdDuring, 93);
    EXPECT_EQ(ctx().gDocId, 5);  // put back after the picker
    EXPECT_EQ(w->FG->textMatrix(1, colBatchNo), "B1");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "75.00");
    EXPECT_EQ(w->FG->rows(), 3);
    // Must exist before the save: a credit bill opens the party's adjustment as a modal window
    // after the commit, and the test would otherwise wait in it.
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    // The opening stock row has SpId 0 and DocId 99, so only the movement written by this save is
    // counted.
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select PrdEntId, BasQty, DocId from PrdEntDet where SpId > 0 and DocId = 93"),
              QStringList{"7|3|93"});
    // The grid held the expiry as 30-Jun-2026; the saved line has it with slashes, in the form the
    // PrdEnt row uses.
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select RgEntNo, RgPgNo from SPDet"), QStringList{"B1|30/Jun/2026"});
}

TEST_F(SalesLineEntryTest, RatesAreRememberedAfterTheCommit)
{
    setCompanyOptions("0", "1", "1");
    FrmSalesPhrmI* w = newCreditBill();
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "12.5");
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    // One typed rate gives two rows: RateType 1 under account 0, and RateType 2 under the bill's
    // party, account 40.
    EXPECT_EQ(dumpRows(*ctx().gCnMst, "Select PrdId, UnitId, RateType, RateDate, ActId, SalRate from PrtyWRate "
                                      "order by RateType"),
              (QStringList{"501|1|1|2024-06-01|0|12.5", "501|1|2|2024-06-01|40|12.5"}));
}

TEST_F(SalesLineEntryTest, CloseAsksAndTheWindowGoes)
{
    // A guarded pointer, because the window deletes itself after Yes; it turns null then and must
    // stay set after No.
    QPointer<FrmSalesPhrmI> w = open(93);
    scripted().expect("Are uou sure to exit?", ui::vbNo);
    w->runCommand(ItemDocWindow::CmdClose);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    scripted().expect("Are uou sure to exit?", ui::vbYes);
    w->runCommand(ItemDocWindow::CmdClose);
    // The deletion may come only when events are processed, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 2000));
}

} // namespace
} // namespace vv::test

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

TEST_F(SalesLineEntryTest, TaxInTheProductsThroughTheTaxTypeList)
{
    // Set before the window opens, as are the options in the other tests; the tax type column then
    // has a width.
    setFormOptions(2, 2);
    FrmSalesPhrmI* w = newCreditBill();
    EXPECT_GT(w->FG->colWidth(colTaxType), 0);
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colQty, "10");
    typeCell(*w, 1, colRate, "11.25");
    typeCell(*w, 1, colDiscRate, "10");
    // 10 x 11.25 is 112.50, and 10 % of that is 11.25.
    EXPECT_EQ(w->FG->textMatrix(1, colDiscVal), "11.25");
    typeCell(*w, 1, colTaxRate, "12.5");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colTaxType);
    QTest::keyClicks(w->FG, " ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cboTaxType->isVisible(); }, 2000));
    w->cboTaxType->setCurrentIndex(w->cboTaxType->findText("VATI"));
    QTest::keyClick(w->cboTaxType, Qt::Key_Return);
    EXPECT_FALSE(w->cboTaxType->isVisible());
    // The tax-inclusive type clears the discount; the rate holds the tax.
    EXPECT_EQ(w->FG->textMatrix(1, colTaxType), "VATI");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxTypeId), "6");
    EXPECT_EQ(w->FG->textMatrix(1, colDiscRate), "0.00");
    EXPECT_EQ(w->FG->textMatrix(1, colDiscVal), "0.00");
    // The typed 11.25 includes 12.5 % tax: 11.25 / 1.125 = 10.00 before tax. Ten of them are
    // 100.00, the tax is 12.50, and the total comes back to 112.50.
    EXPECT_EQ(w->FG->textMatrix(1, colActRate), "10.00");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), "12.50");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "112.50");
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    // Rate keeps the price before tax and Qty4 the rate as typed; the tax rate, tax amount and tax
    // type id follow.
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select Rate, Qty4, ExRate, ExPUnit, PrdExt5 from SPDet"),
              QStringList{"10|11.25|12.5|12.5|6"});
    // The tax belongs to the line, so the bill's own tax rate and amount stay 0.
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select STaxRate, STaxVal, DocId from SP"), QStringList{"0|0|93"});
}

// A product whose tax is set only in its dated taxes (VAT 5 % from the
// first day of the year) and was never billed with a tax takes that tax on a
// new line, picked by name or by code: 40 x 12.00 with the tax on the rate
// is VAT 24.00, 504.00. A product billed with a tax keeps its history's.
TEST_F(SalesLineEntryTest, AProductsDatedTaxIsTheNewLinesTaxWhereItsHistoryHasNone)
{
    setFormOptions(2, 2);
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) "
              "VALUES (504, 1, 'PLAIN CAPS', 'PC', 1, 0, '0')");
    // All three products get the same dated 5 %, so the 4 % expected for LOOSE TABS can only come
    // from its earlier bill.
    m.execute("INSERT INTO PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, TaxId, PrdTaxRate, PrdTaxVal, PrdTaxExt) "
              "VALUES (1, 1, 1, 504, '2024-04-01', 1, 5, 0, ''), (2, 1, 1, 502, '2024-04-01', 1, 5, 0, ''), "
              "(3, 1, 1, 501, '2024-04-01', 1, 5, 0, '')");
    itemdocs::ItemLine billed = storedLine(1, Loose, Strip, 1, 10, 10);
    billed.PrdExt5 = "3";
    billed.ExRate = 4;
    // The id is kept to leave this bill out of the rows read after the save.
    const qint64 earlier = storeBill(7, {billed}, 10.4);
    FrmSalesPhrmI* w = newCreditBill();
    const auto byName = [&](int row, const QString& name) {
        // The popup's handler is set up before the key that opens it. Afterwards the invoice is
        // made active again, as the next cell is typed there.
        whilePopupShown([name](masters::products::FrmPrdSelect& p) { pickInPopup(p, name); });
        w->FG->setFocus();
        w->FG->setCurrentCell(row, colPrdName);
        QTest::keyClicks(w->FG, name.left(1).toLower());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };
    const struct Row {
        bool byName;
        const char *product, *type, *typeId, *rate, *tax, *total;
    } expected[] = {{true, "PLAIN CAPS", "VATE", "1", "5", "24.00", "504.00"},
                    {false, "BS", "VATE", "1", "5", "24.00", "504.00"},
                    {true, "LOOSE TABS", "LST", "3", "4", "19.20", "499.20"}};
    // Grid row 0 is the heading, so row 1 takes the first expectation. Each accepted product adds
    // the entry row that the next pass types into.
    for (int row = 1; row <= 3; ++row) {
        const Row& e = expected[row - 1];
        SCOPED_TRACE(e.product);
        if (e.byName)
            byName(row, e.product);
        else
            typeCell(*w, row, colPrdCode, e.product);
        typeCell(*w, row, colQty, "40");
        typeCell(*w, row, colRate, "12");
        EXPECT_EQ(w->FG->textMatrix(row, colTaxType), e.type);
        EXPECT_EQ(w->FG->textMatrix(row, colTaxTypeId), e.typeId);
        EXPECT_EQ(w->FG->textMatrix(row, colTaxRate), e.rate);
        EXPECT_EQ(w->FG->textMatrix(row, colTaxVal), e.tax);
        EXPECT_EQ(w->FG->textMatrix(row, colTotAmt), e.total);
    }
    // 504.00 + 504.00 + 499.20.
    EXPECT_EQ(w->footer->label("LblNet")->text(), "1507.20");
    ModalCloser billwise;
    w->runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w->blnSaved);
    EXPECT_EQ(dumpRows(*ctx().gCnYear, "Select SrNo, ExRate, ExPUnit, PrdExt5 from SPDet where SpId <> "
                                           + QString::number(earlier) + " order by SrNo"),
              (QStringList{"1|5|24|1", "2|5|24|1", "3|4|19.2|3"}));
}

// A new line's tax comes from the product's latest line of the bill's kind,
// then of the purchases: a latest bill line without its tax type (brought in
// from elsewhere) is told "(Fun 01/18) " and answers nothing, and the
// purchase's type 3 stands; the tax rate 4 % of that bill line stands, so
// 40 x 12.00 is 480.00 + 19.20.
TEST_F(SalesLineEntryTest, AHistoryLineWithoutItsTaxTypeIsToldAndThePurchaseAnswers)
{
    setFormOptions(2, 2);
    itemdocs::ItemLine billed = storedLine(1, Loose, Strip, 1, 10, 10);
    billed.ExRate = 4;
    storeBill(7, {billed}, 10.4);
    db::Connection& y = *ctx().gCnYear;
    // Must run before the purchase is inserted: it clears the tax type of every stored line, and
    // the purchase has to keep its 3.
    y.execute("UPDATE SPDet SET PrdExt5 = NULL");
    y.execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate) VALUES (900, 1, 1, 92, '2024-05-01')");
    // The purchase's rate of 12.5 differs from the bill line's 4, so the result shows which line
    // each value came from: type 3 from here, rate 4 from the bill.
    y.execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, PrdExt5, ExRate) VALUES (900, 900, 501, '3', 12.5)");
    FrmSalesPhrmI* w = newCreditBill();
    scripted().expect("(Fun 01/18) Invalid use of Null 94", ui::vbOK, "Information message");
    whilePopupShown([](masters::products::FrmPrdSelect& p) { pickInPopup(p, "LOOSE TABS"); });
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colPrdName);
    QTest::keyClicks(w->FG, "l");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Checked before quantity and rate are typed, so the notice must have come from choosing the
    // product.
    scripted().verify();
    typeCell(*w, 1, colQty, "40");
    typeCell(*w, 1, colRate, "12");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxTypeId), "3");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxType), "LST");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxRate), "4");
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), "19.20");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "499.20");
}

TEST_F(SalesLineEntryTest, CustomisationHidesAColumnInBothModes)
{
    db::Connection& set = *ctx().gCnSet;
    set.execute("INSERT INTO FormDef1 (FormDef1Id, NewId, FormName, DocId) VALUES (1, 1, 'FrmSalesPhrmI', 93)");
    // CtrlName2 holds the grid's column number. Required 0 hides the column, here MRP; Required 1
    // keeps it and gives it the caption.
    set.execute("INSERT INTO FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, Required, CtrlCaption) "
                "VALUES (1, 1, 'FG', 'FG', '28', 0, 'MRP'), (2, 1, 'FG', 'FG', '6', 1, 'Quantity')");
    for (int kind : {93, 210}) {
        FrmSalesPhrmI* w = open(kind);
        EXPECT_EQ(w->FG->colWidth(colMRP), 0) << kind;
        // Retail hides MRP by itself, so for kind 210 it is this caption that shows the settings
        // stored under 93 apply there too.
        EXPECT_EQ(w->FG->textMatrix(0, colQty), "Quantity") << kind;
    }
}

} // namespace
} // namespace vv::test
