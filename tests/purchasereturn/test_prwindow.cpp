// The purchase return window driven with the clerk's keys: a return typed
// (a batch line by its code and the picker, the quantity lowered, a line
// without batches), saved with F6 into the supplier's debit and the batch's
// issue; found again by its number with the same figures, edited to the
// whole balance and saved, printed, walked to, deleted with the batch's
// balance back.
// The balance check before the save, the picker cancelled, the godown
// change, a failure part way and another workstation deleting the return.

#include "purchasereturn_fixture.h"

#include "common/libprint.h"
#include "platform/db/error.h"

#include <QRegularExpression>
#include <memory>

namespace vv::test {
namespace {

class PRWindowTest : public PurchaseReturnTest {
protected:
    // Line `row`: BATCHED CAPS by its code, the first batch listed taken.
    void batchLine(FrmPurRetPhrm& w, int row, QStringList* listed = nullptr)
    {
        pickListed(0, listed);
        typeCell(w, row, pr::colPrdCode, "bc");
        ASSERT_FALSE(w.FG->textMatrix(row, pr::colBatchNo).isEmpty());
    }
    // Line `row`: LOOSE TABS by its code, 4 at 10.00.
    void looseLine(FrmPurRetPhrm& w, int row)
    {
        typeCell(w, row, pr::colPrdCode, "lt");
        typeCell(w, row, pr::colRate, "10");
        typeCell(w, row, pr::colQty, "4");
    }
    void showNumber(FrmPurRetPhrm& w, const QString& no)
    {
        activate(w);
        typeIn(w.TxtDocNo, no);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    }
    static QStringList shown(const FrmPurRetPhrm& w)
    {
        QStringList out;
        for (int r = 1; r < w.FG->rows(); ++r)
            out << cells(w, r, {pr::colPrdCode, pr::colBatchNo, pr::colUnit, pr::colQty, pr::colRate, pr::colAmount,
                                pr::colTotAmt, pr::colMRP, pr::colBatchBal})
                       .join('|');
        for (const char* l : {"LblGross", "LblNet"})
            out << w.footer->label(l)->text();
        out << w.CmbParty->currentText() << w.CboGdn->currentText() << w.dispatch->TxtOrderNo->text()
            << w.TxtDcNo->text() << w.dispatch->TxtFrieghtValue->text();
        return out;
    }
};

TEST_F(PRWindowTest, ReturnTypedSavedFoundEditedAndDeleted)
{
    const long b = batch("B1", "2026-06-30", 12, 25, 18);
    FrmPurRetPhrm& w = openReturn();
    EXPECT_EQ(w.windowTitle(), "Purchase Return");
    startReturn(w, 1);
    EXPECT_EQ(w.CboGdn->currentText(), "MAIN GODOWN");
    typeIn(w.dispatch->TxtOrderNo, "PO-7");
    typeIn(w.TxtDcNo, "DC-3");
    QStringList listed;
    batchLine(w, 1, &listed);
    EXPECT_EQ(listed, QStringList{"B1|12|18.00"});
    // The whole balance in the first unit at the batch's purchase rate, its MRP.
    EXPECT_EQ(cells(w, 1, {pr::colUnit, pr::colQty, pr::colRate, pr::colAmount, pr::colMRP, pr::colBatchBal,
                           pr::colPrdEntId}),
              (QStringList{"Box", "12", "18.00", "216.00", "25.00", "12", QString::number(b)}));
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_EQ(w.FG->textMatrix(2, 0), "2");
    // More than the batch holds is refused and the editor stays; 5 is taken.
    scripted().expect("This is more than balance quantity!", ui::vbOK, "Validation message");
    typeCell(w, 1, pr::colQty, "13");
    scripted().verify();
    EXPECT_TRUE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    typeCell(w, 1, pr::colQty, "5");
    EXPECT_EQ(cells(w, 1, {pr::colQty, pr::colAmount, pr::colTotAmt}), (QStringList{"5", "90.00", "90.00"}));
    looseLine(w, 2);
    // The freight stays out of the net.
    typeIn(w.dispatch->TxtFrieghtValue, "500");
    EXPECT_EQ(w.footer->label("LblGross")->text(), "130.00");
    EXPECT_EQ(w.footer->label("LblNet")->text(), "130.00");
    ASSERT_TRUE(saveReturn(w));
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w.TxtDocPrefix->text(), "PR");

    db::Connection& y = year();
    const QString sp = dumpRows(y, "Select SPId from SP where DocId = 97").value(0);
    EXPECT_EQ(dumpRows(y, "Select DocPref, DocNo, Act1Id, CNTId, Act2Id, Grp2Id, GdnId, PONo, DcNo, FreightType, "
                          "FreightVal, UpStk from SP where DocId = 97"),
              QStringList{"PR|1|40|0|3|7|1|PO-7|DC-3|1|500|1"});
    // No free or typed-rate quantities: Qty1 to Qty4 stay 0.
    EXPECT_EQ(dumpRows(y, "Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, MRPRate, Qty1, Qty2, Qty3, Qty4 from SPDet "
                          "where SpId = " + sp + " order by SrNo"),
              (QStringList{"1|503|5|2|18|5|25|0|0|0|0", "2|501|4|1|10|4|0|0|0|0|0"}));
    EXPECT_EQ(dumpRows(y, "Select PrdEntId, GdnId, BasQty, Rate1, Rate2 from PrdEntDet where DocId = 97"),
              QStringList{QString::number(b) + "|1|5|0|0"});
    EXPECT_EQ(dumpRows(y, "Select ActId, ActEffect, DocAmt from File1"), QStringList{"40|1|130"});
    EXPECT_EQ(dumpRows(y, "Select ActId, GrpId, ActEffect, Amt from File2"), QStringList{"3|7|2|130"});
    EXPECT_DOUBLE_EQ(balance(b), 7);

    // Found by its number: the same figures, the batch's balance counting the return's own 5.
    showNumber(w, "1");
    const QStringList figures{"BC|B1|Box|5|18.00|90.00|90.00|25.00|12",
                              "LT||Str|4|10.00|40.00|40.00|0.00|0",
                              "||||||||",
                              "130.00",
                              "130.00",
                              "Ramesh Stores",
                              "MAIN GODOWN",
                              "PO-7",
                              "DC-3",
                              "500.00"};
    EXPECT_EQ(shown(w), figures);
    // The MRP total, 5 x 25.00, is a plain number.
    EXPECT_EQ(w.footer->label("LblTotMRP")->text(), "125");
    // Print hands the shown return and the words of its net.
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Purchase Return Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 97);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId, sp.toLong());
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].words, VxToWords(130, 0));

    // Edited to the whole 12 (its own 5 count back) and saved again.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    typeCell(w, 1, pr::colQty, "12");
    ASSERT_TRUE(saveReturn(w));
    EXPECT_EQ(dumpRows(y, "Select SPId from SP where DocId = 97"), QStringList{sp});
    EXPECT_EQ(dumpRows(y, "Select DocAmt from File1"), QStringList{"256"});
    EXPECT_DOUBLE_EQ(balance(b), 0);

    // Walked to with the arrow, then deleted: the batch has its 12 back.
    activate(w);
    ASSERT_EQ(w.TxtDocPrefix->text(), "PR");
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.footer->label("LblNet")->text(), "256.00");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdDelete);
    }
    scripted().verify();
    for (const char* t : {"SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(dumpRows(y, QString("Select count(*) from %1 where 1").arg(t)), QStringList{"0"}) << t;
    EXPECT_DOUBLE_EQ(balance(b), 12);
}

// The balances are read again as the save begins: another workstation
// issuing from the batch meanwhile refuses the whole 12, and 11 passes.
TEST_F(PRWindowTest, SaveChecksEachBatchBalanceOnceMore)
{
    const long b = batch("B1", "2026-06-30", 12, 25, 18);
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    batchLine(w, 1);
    movement(b, 93, QDate(2024, 5, 2), 1);
    scripted().expect("Product Quantity is more than balance quantity", ui::vbOK, "Message");
    EXPECT_FALSE(saveReturn(w));
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId = 97"), QStringList{"0"});
    typeCell(w, 1, pr::colQty, "11");
    ASSERT_TRUE(saveReturn(w));
    EXPECT_DOUBLE_EQ(balance(b), 0);
}

TEST_F(PRWindowTest, CancelledPickerAndGodownChangeTakeTheLinesOff)
{
    batch("B1", "2026-06-30", 12, 25, 18);
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    // The picker cancelled: the line goes, one empty entry row stays.
    pickListed(-1);
    typeCell(w, 1, pr::colPrdCode, "bc");
    EXPECT_EQ(w.FG->rows(), 2);
    EXPECT_TRUE(w.FG->textMatrix(1, pr::colPrdId).isEmpty());
    // A key on the entry row beyond the name asks for the product first.
    scripted().expect("Please select the product first.", ui::vbOK, "Validation message");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, pr::colQty);
    QTest::keyClicks(w.FG, "3");
    scripted().verify();

    looseLine(w, 1);
    ASSERT_EQ(w.FG->rows(), 3);
    // Another godown: No keeps the lines and the former godown; Yes takes them off.
    w.CboGdn->setCurrentIndex(w.CboGdn->findText("SIDE GODOWN"));
    scripted().expect("Changing godown will remove all selected products.Do You want to proceed?", ui::vbNo);
    EXPECT_FALSE(w.CboGdn_Validate());
    scripted().verify();
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_EQ(w.intGdnId, 1);
    scripted().expect("Changing godown will remove all selected products.Do You want to proceed?", ui::vbYes);
    EXPECT_TRUE(w.CboGdn_Validate());
    scripted().verify();
    EXPECT_EQ(w.intGdnId, 2);
    EXPECT_EQ(w.FG->rows(), 2);
    EXPECT_EQ(w.FG->textMatrix(1, 0), "1");
    EXPECT_EQ(w.footer->label("LblGross")->text(), "0.00");
}

// Save & Print prints nothing when the save is refused, and the saved
// return (the window already cleared) when it is not.
TEST_F(PRWindowTest, SaveAndPrintPrintsOnlyASavedReturn)
{
    batch("B1", "2026-06-30", 12, 25, 18);
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    scripted().expect("Please select at least one product.", ui::vbOK, "Validation message");
    w.runCommand(ItemDocWindow::CmdSavePrint);
    scripted().verify();
    EXPECT_TRUE(ReturnPrintStandIn::runs().empty());
    looseLine(w, 1);
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdSavePrint);
    }
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Purchase Return Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId,
              dumpRows(year(), "Select SPId from SP where DocId = 97").value(0).toLong());
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].words, VxToWords(40, 0));
}

// Another unit: a batch line takes its whole balance in it; a line without
// batches keeps its own quantity and amount.
TEST_F(PRWindowTest, AUnitChangeOfEachKindOfLine)
{
    batch("B1", "2026-06-30", 12, 25, 18);
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    batchLine(w, 1);
    chooseUnit(w, 1, "str");
    EXPECT_EQ(cells(w, 1, {pr::colUnit, pr::colQty, pr::colRate, pr::colAmount, pr::colMRP}),
              (QStringList{"Str", "144", "1.50", "216.00", "2.08"}));
    typeCell(w, 2, pr::colPrdCode, "bs");
    typeCell(w, 2, pr::colRate, "24");
    chooseUnit(w, 2, "str");
    EXPECT_EQ(cells(w, 2, {pr::colUnit, pr::colQty, pr::colRate, pr::colAmount, pr::colTotAmt}),
              (QStringList{"Str", "12", "2.00", "24.00", "24.00"}));
    EXPECT_EQ(w.footer->label("LblGross")->text(), "240.00");
}

TEST_F(PRWindowTest, AFailedSaveKeepsTheWindowAndADeletedReturnIsNotSaved)
{
    const long b = batch("B1", "2026-06-30", 12, 25, 18);
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    batchLine(w, 1);
    looseLine(w, 2);
    const QStringList typed = shown(w);
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet WHEN NEW.SrNo = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving): disk is full", ui::vbOK, "Informative message");
    EXPECT_FALSE(saveReturn(w));
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(shown(w), typed);
    for (const char* t : {"SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(dumpRows(year(), QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    EXPECT_EQ(dumpRows(year(), "Select count(*) from PrdEntDet where DocId = 97"), QStringList{"0"});
    year().execute("DROP TRIGGER fail");
    ASSERT_TRUE(saveReturn(w));

    // Another workstation deletes the return while it is edited.
    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    typeCell(w, 1, pr::colQty, "6");
    {
        db::Connection other(year().path());
        const qint64 spId = w.lngTrnId;
        itemdocs::ItemDocWriter(other, *ctx().gCnMst).remove(spId, itemdocs::purchaseReturnProfile());
    }
    scripted().expect(itemdocs::kGoneText, ui::vbOK);
    EXPECT_FALSE(saveReturn(w));
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(1, pr::colQty), "6");
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId = 97"), QStringList{"0"});
    EXPECT_DOUBLE_EQ(balance(b), 12);
}

// With the series closed, the first Up on the last return of the series
// shows the first; later presses walk on and stop at the last.
TEST_F(PRWindowTest, FirstUpOnTheLastReturnShowsTheFirst)
{
    // Three stored returns PR/1 to PR/3, a line of LOOSE TABS each.
    for (int no : {1, 2, 3}) {
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocPref, DocNo, DocDate, Act1Id, "
                       "UpStk) VALUES (?, ?, ?, 1, 1, 97, 'PR', ?, '2024-06-01', 40, '1')",
                       {80 + no, ctx().gNewId, ctx().gYearId, no});
        year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate) "
                       "VALUES (?, ?, 1, 501, 1, 1, 10)",
                       {80 + no, 80 + no});
    }
    FrmPurRetPhrm& w = openReturn();
    activate(w);
    w.TxtDocPrefix->setText("PR");
    w.TxtDocNo->setText("3");
    w.cmdUp->click();

    EXPECT_EQ(w.TxtDocNo->text(), "1");
    w.cmdUp->click();
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "3");
    scripted().expect("Last Bill of the series");
    w.cmdUp->click();
    scripted().verify();
    EXPECT_EQ(w.TxtDocNo->text(), "3");
}

// A line without batches takes a typed batch number until a batch-controlled
// product is entered; from then on no line's batch or expiry cell takes a
// key, on this return and the next, until the window is opened again.
TEST_F(PRWindowTest, BatchCellsLockOnceABatchProductIsEntered)
{
    batch("B1", "2026-06-30", 12, 25, 18);
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    looseLine(w, 1);
    typeCell(w, 1, pr::colBatchNo, "L7");
    EXPECT_EQ(w.FG->textMatrix(1, pr::colBatchNo), "L7");
    batchLine(w, 2);
    const auto keyOn = [&](int row, int col) {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClick(w.FG, Qt::Key_Space);
        return w.FG->txtGrid->isVisible() || w.FG->DTPFgDate->isVisible();
    };
    EXPECT_FALSE(keyOn(1, pr::colBatchNo));
    EXPECT_FALSE(keyOn(1, pr::colExpiry));
    EXPECT_EQ(w.FG->textMatrix(1, pr::colBatchNo), "L7");

    scripted().expect("The entry has not been saved. Are you sure to cancel it?", ui::vbYes, "Confirmation Message");
    w.runCommand(ItemDocWindow::CmdCancel);
    scripted().verify();
    startReturn(w, 1);
    looseLine(w, 1);
    EXPECT_FALSE(keyOn(1, pr::colBatchNo));
    EXPECT_FALSE(keyOn(1, pr::colExpiry));
}

// Enter on an emptied cell still runs the column's check on the empty text:
// an emptied discount or tax rate is 0 and the line is worked out again; an
// emptied quantity leaves the line as it was.
TEST_F(PRWindowTest, AnEmptiedCellIsCheckedAsEmpty)
{
    setOptions(2, 2);  // the tax in the lines, on the rate less the discount
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    looseLine(w, 1);
    typeCell(w, 1, pr::colDiscRate, "10");
    typeCell(w, 1, pr::colTaxRate, "5");
    // 4 x 10.00 = 40.00, less 4.00, tax 5 % of 36.00 = 1.80.
    ASSERT_EQ(cells(w, 1, {pr::colDiscVal, pr::colTaxVal, pr::colTotAmt}), (QStringList{"4.00", "1.80", "37.80"}));
    const struct {
        int col;
        QStringList after;  // disc rate, disc value, tax rate, tax value, qty, total
    } cases[] = {
        {pr::colDiscRate, {"0.00", "0.00", "5.00", "2.00", "4", "42.00"}},
        {pr::colTaxRate, {"0.00", "0.00", "0.00", "0.00", "4", "40.00"}},
        {pr::colQty, {"0.00", "0.00", "0.00", "0.00", "4", "40.00"}},
    };
    for (const auto& c : cases) {
        emptyCell(w, 1, c.col);
        EXPECT_EQ(cells(w, 1, {pr::colDiscRate, pr::colDiscVal, pr::colTaxRate, pr::colTaxVal, pr::colQty,
                               pr::colTotAmt}),
                  c.after)
            << c.col;
    }
    EXPECT_EQ(w.footer->label("LblNet")->text(), "40.00");
}

// The tax-type list opens on the line's own tax type: Enter on another
// line's list after a change of the first takes that line's type back.
TEST_F(PRWindowTest, TheTaxTypeListOpensOnTheLinesOwnType)
{
    setOptions(2, 2);
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    typeCell(w, 1, pr::colPrdCode, "lt");
    typeCell(w, 1, pr::colRate, "10");
    typeCell(w, 2, pr::colPrdCode, "bs");
    typeCell(w, 2, pr::colRate, "24");
    const auto openList = [&](int row, const char* key) {
        activate(w);
        ui::closeDroppedLists();
        w.FG->setFocus();
        w.FG->setCurrentCell(row, pr::colTaxType);
        QTest::keyClicks(w.FG, key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.cboTaxType->isVisible(); }, 2000));
    };
    openList(2, "l");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(cells(w, 2, {pr::colTaxType, pr::colTaxTypeId}), (QStringList{"LST", "3"}));
    openList(1, "c");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cells(w, 1, {pr::colTaxType, pr::colTaxTypeId}), (QStringList{"CST", "2"}));
    openList(2, " ");
    EXPECT_EQ(w.cboTaxType->currentText(), "LST");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cells(w, 2, {pr::colTaxType, pr::colTaxTypeId}), (QStringList{"LST", "3"}));
}

// The unit list that cannot be filled is said under "Popunit " and the list
// still opens, empty.
TEST_F(PRWindowTest, AFailedUnitListSaysPopunit)
{
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    typeCell(w, 1, pr::colPrdCode, "lt");
    typeCell(w, 1, pr::colRate, "10");
    ctx().gCnMst->execute("ALTER TABLE UnitMst RENAME TO UnitMstGone");
    scripted().expect("Popunit ");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, pr::colUnit);
    QTest::keyClick(w.FG, Qt::Key_Space);
    ctx().gCnMst->execute("ALTER TABLE UnitMstGone RENAME TO UnitMst");
    scripted().verify();
    EXPECT_EQ(w.CboUnit1->count(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// The footer's charges are worked out while typed once the gross is not 0,
// whatever the MRP total: here a line without an MRP, 4 at 10.00, and a
// tax rate of 5 % typed (not yet left) gives 2.00 on the gross of 40.00.
TEST_F(PRWindowTest, TheFooterTaxIsWorkedWhileTypedOnAGrossWithoutMRP)
{
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    looseLine(w, 1);
    w.FG->setTextMatrix(1, pr::colMRP, "0.00");
    w.CalPurRetTotals();
    ASSERT_DOUBLE_EQ(w.footer->figure("LblGross"), 40);
    ASSERT_DOUBLE_EQ(w.footer->label("LblTotMRP")->text().toDouble(), 0);
    QLineEdit* rate = w.footer->rateBox(1);
    activate(w);
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, "5");
    EXPECT_TRUE(rate->hasFocus());
    EXPECT_DOUBLE_EQ(w.footer->value(1), 2);
    EXPECT_DOUBLE_EQ(w.footer->figure("LblNet"), 42);
}

// A message service that fails the one question `text`, as a failing step
// would, and hands every other message to the scripted service.
class FailingQuestion : public ui::MessageService {
public:
    explicit FailingQuestion(QString text) : m_text(std::move(text)) {}
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (prompt == m_text)
            throw db::Error(db::Error::Kind::Other, 3021, QStringLiteral("No current record."));
        return scripted().msgBox(prompt, buttons, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    bool password) override
    {
        return scripted().inputBox(prompt, title, defaultText, password);
    }

private:
    QString m_text;
};

// The grid's steps fail under their own words: the product list read
// after a pick ("FGPrdName "), the Delete key's removal ("Key Down "); the
// line stays as it was.
TEST_F(PRWindowTest, TheProductListAndTheDeleteKeySayTheirOwnSteps)
{
    FrmPurRetPhrm& w = openReturn();
    startReturn(w, 1);
    whilePopupShown([](masters::products::FrmPrdSelect& p) {
        pickInPopup(p, "LOOSE TABS");
        ctx().gCnMst->execute("ALTER TABLE UnitMst RENAME TO UnitMstGone");
    });
    scripted().expect("FGPrdName ");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, pr::colPrdName);
    QTest::keyClicks(w.FG, "l");
    ctx().gCnMst->execute("ALTER TABLE UnitMstGone RENAME TO UnitMst");
    scripted().verify();
    EXPECT_TRUE(QRegularExpression("^FGPrdName \\d+ \\S").match(scripted().shown().back().text).hasMatch())
        << scripted().shown().back().text.toStdString();
    EXPECT_EQ(w.FG->num(1, pr::colPrdId), 0);
    masters::products::setModalRunner({});

    looseLine(w, 1);
    ASSERT_GT(w.FG->num(1, pr::colPrdId), 0);
    const int rows = w.FG->rows();
    std::unique_ptr<ui::MessageService> scriptedService =
        ui::setMessageService(std::make_unique<FailingQuestion>("Are you sure to delete the product?"));
    scripted().expect("Key Down 3021 No current record.");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, pr::colPrdCode);
    QTest::keyClick(w.FG, Qt::Key_Delete);
    ui::setMessageService(std::move(scriptedService));
    scripted().verify();
    EXPECT_EQ(w.FG->rows(), rows);
    EXPECT_GT(w.FG->num(1, pr::colPrdId), 0);
}

} // namespace
} // namespace vv::test
