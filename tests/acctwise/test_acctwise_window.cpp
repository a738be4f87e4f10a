// The account-wise bill windows driven with a clerk's keys: a kind-118 bill
// of two lines on two accounts with a batch line saved, shown again by its
// number with the same figures, edited and deleted; a kind-120 bill on its
// header account; the checks on a line and before a save; the picker; and a
// save failing part way or meeting another workstation's delete.

#include "acctwise_fixture.h"

#include "entries/common/dispatchfields.h"
#include "platform/ui/twips.h"
#include "support/window_fit.h"

#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace vv::test {
namespace {

class AcctWiseWindowTest : public AcctWiseTest {
protected:
    // Lines of the kind-118 bill: 4 loose tabs at the rate list's 10.00 on
    // the local sales, and batch B1's whole 10 boxes lowered to 5 at 6.00 on
    // the export sales; 10 % discount on the bill.
    void enterBill118(FrmSalPhrmAct& w)
    {
        startBill(w, 1);
        typeCell(w, 1, aw::colPrdCode, "lt");
        ASSERT_EQ(cells(w, 1, {aw::colPrdCode, aw::colPrdName, aw::colQty, aw::colUnit, aw::colRate, aw::colTotAmt}),
                  (QStringList{"lt", "LOOSE TABS", "1.00", "Str", "10.00", "10.00"}));
        EXPECT_EQ(w.FG->col(), aw::colPrdName);  // the code's Enter moves one column right
        typeCell(w, 1, aw::colQty, "4");
        typeCell(w, 1, w.kind.colActCode, "s1");
        ASSERT_EQ(cells(w, 1, {w.kind.colActName, w.kind.colActId}), (QStringList{"LOCAL SALES", "60"}));
        QStringList listed;
        pickBatch(0, &listed);
        typeCell(w, 2, aw::colPrdCode, "BC");
        backFromPicker(w);
        EXPECT_EQ(listed, QStringList{"B1|10.00"});
        // The batch's whole balance is the quantity.
        ASSERT_EQ(cells(w, 2, {aw::colBatchNo, aw::colExpiry, aw::colQty, w.kind.colBatchBal}),
                  (QStringList{"B1", "30/Jun/2026", "10.00", "10.00"}));
        scripted().expect("This is more than balance quantity!", ui::vbOK, "Validation message");
        typeCell(w, 2, aw::colQty, "11");
        scripted().verify();
        QTest::keyClicks(w.FG->txtGrid, QString());
        w.FG->txtGrid->selectAll();
        QTest::keyClicks(w.FG->txtGrid, "5");
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
        typeCell(w, 2, aw::colRate, "6");
        typeCell(w, 2, w.kind.colActCode, "S2");
        typeIn(w.footer->rateBox(0), "10");
    }
    static void backFromPicker(FrmSalPhrmAct& w) { activate(w); }
};

TEST_F(AcctWiseWindowTest, Kind118SavedShownEditedAndDeleted)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    EXPECT_EQ(w.windowTitle(), "Sales Bill\\Invoice");
    EXPECT_EQ(w.FG->cols(), 20);
    enterBill118(w);
    EXPECT_EQ(w.footer->label("LblGross")->text(), "70.00");
    EXPECT_EQ(w.footer->valueBox(0)->text(), "7.00");
    EXPECT_EQ(w.footer->label("LblNet")->text(), "63.00");
    EXPECT_EQ(cells(w, 1, {w.kind.colLineNet}), QStringList{"36.00"});
    EXPECT_EQ(cells(w, 2, {w.kind.colLineNet}), QStringList{"27.00"});
    QTest::keyClicks(w.dispatch->TxtDispTrue, "By Road");
    ASSERT_TRUE(saveBill(w));
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    // The dispatch-through text is kept twice.
    EXPECT_EQ(rowsOf("Select DispThrough, TPTName from SP"), QStringList{"By Road|By Road"});

    EXPECT_EQ(rowsOf("Select ActId, GrpId, ActEffect, Amt from File2 order by File2Id"),
              (QStringList{"60|6|2|36", "61|60|2|27"}));
    EXPECT_EQ(rowsOf("Select ActId, ActEffect, DocAmt from File1"), QStringList{"40|1|63"});
    // The bill reaches its voucher by the accounting link alone.
    EXPECT_EQ(rowsOf("Select File1Id from SP"), QStringList{"0"});
    EXPECT_EQ(rowsOf("Select EngnFrTrnId from MdlsDefM where EngnId = 1"), QStringList{"1"});
    EXPECT_EQ(rowsOf("Select PrdId, Qty, UnitId, Rate, BasQty, PGdnId from SF2 order by SF2Id"),
              (QStringList{"501|4|1|10|4|1", "503|5|2|6|5|1"}));
    EXPECT_EQ(rowsOf("Select PrdEntId, GdnId, BasQty from PrdEntDet where DocId = 118"), QStringList{"1|1|5"});
    EXPECT_EQ(rowsOf("Select PrdExt3 from SPDet order by SrNo"), (QStringList{"60", "61"}));

    // Shown again by its number with the same figures; the batch's balance
    // counts this bill's own issue back.
    showNumber(w, "A", 1);
    EXPECT_EQ(cells(w, 1, {aw::colPrdCode, aw::colQty, aw::colRate, aw::colTotAmt, w.kind.colActCode,
                           w.kind.colActName, w.kind.colLineNet}),
              (QStringList{"LT", "4", "10.00", "40.00", "S1", "LOCAL SALES", "36.00"}));
    EXPECT_EQ(cells(w, 2, {aw::colBatchNo, aw::colQty, aw::colTotAmt, w.kind.colBatchBal, w.kind.colLineNet}),
              (QStringList{"B1", "5", "30.00", "10.00", "27.00"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "63.00");
    EXPECT_EQ(w.footer->rateBox(0)->text(), "10.00");

    // Print hands the print dialog the bill.
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Sales Invoice Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 118);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId, long(w.lngTrnId));

    // Edited: the first line moves to the export sales; the credits follow.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    typeCell(w, 1, w.kind.colActCode, "S2");
    ASSERT_TRUE(saveBill(w));
    EXPECT_EQ(rowsOf("Select ActId, Amt from File2 order by File2Id"), (QStringList{"61|36", "61|27"}));
    EXPECT_EQ(rowsOf("Select count(*) from SP where DocId = 118"), QStringList{"1"});

    // Deleted: every row goes, the batch's stock comes back.
    showNumber(w, "A", 1);
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    for (const char* t : {"SP where DocId = 118", "SPDet", "SF1", "SF2", "PrdEntDet where DocId = 118", "File1", "File2",
                          "MdlsDefM"})
        EXPECT_EQ(rowsOf(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
}

// Freight terms other than "1" (To Pay) and "2" (Paid) show as stored, and
// an edit and save writes the header back column for column as it stood.
TEST_F(AcctWiseWindowTest, AStoredBillKeepsFreightTermsOfItsOwn)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    startBill(w, 1);
    typeCell(w, 1, aw::colPrdCode, "lt");
    typeCell(w, 1, aw::colQty, "4");
    typeCell(w, 1, w.kind.colActCode, "s1");
    ASSERT_TRUE(saveBill(w));
    ctx().gCnYear->execute("Update SP set FreightType = 'Ex Works' where DocId = 118");
    const auto header = [] {
        QStringList out;
        for (const QString& n : rowsOf("Select name from pragma_table_info('SP')"))
            out << n + "=" + rowsOf("Select " + n + " from SP where DocId = 118").join(',');
        return out.join('\n').toStdString();
    };
    const std::string stored = header();

    showNumber(w, "A", 1);
    auto* freight = w.findChild<QComboBox*>("CmbFrieghtType");
    ASSERT_TRUE(freight);
    EXPECT_EQ(freight->currentText(), "Ex Works");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_TRUE(saveBill(w));
    EXPECT_EQ(header(), stored);
}

// The apostrophe is dropped in the party and master boxes only; the
// challan number, the narration, the order and dispatch boxes keep it.
TEST_F(AcctWiseWindowTest, OnlyThePartyAndMasterBoxesDropTheApostrophe)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    startBill(w, 1);
    for (const auto& [name, dropped] : {std::pair{"TxtParty", true}, {"CmbParty", true}, {"TxtDcNo", false},
                                        {"txtRmk", false}, {"TxtOrderNo", false}, {"TxtDispTrue", false}}) {
        SCOPED_TRACE(name);
        QWidget* box = w.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(box);
        if (auto* list = qobject_cast<QComboBox*>(box))
            ui::setDropDownOnFocus(list, false);
        activate(w);
        ui::closeDroppedLists();
        box->setFocus();
        QLineEdit* line = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box)
                                                       : qobject_cast<QComboBox*>(box)->lineEdit();
        line->clear();
        QTest::keyClicks(box, "a'b");
        EXPECT_EQ(line->text(), dropped ? "ab" : "a'b");
        line->clear();
    }
}

TEST_F(AcctWiseWindowTest, Kind120CreditsItsHeaderAccount)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmN");
    EXPECT_EQ(w.FG->cols(), 16);
    ASSERT_TRUE(w.txtActCode && w.cmbActName);
    startBill(w, 1);
    // A name no sales account bears is offered to the account master; No keeps the focus.
    scripted().expect(QStringLiteral("There is no account with this name.\n Do you want to add new one?"), ui::vbNo);
    typeIn(w.cmbActName, "FREIGHT");
    scripted().verify();
    EXPECT_TRUE(w.cmbActName->hasFocus());
    w.cmbActName->setEditText(QString());
    // Not a sales account, then one.
    scripted().expect("There is no party with this code.");
    typeIn(w.txtActCode, "E1");
    scripted().verify();
    typeIn(w.txtActCode, "s2");
    ASSERT_EQ(ItemDocWindow::tagId(w.txtActCode), ExportSales);
    EXPECT_EQ(w.cmbActName->currentText(), "EXPORT SALES");
    typeCell(w, 1, aw::colPrdCode, "lt");
    typeCell(w, 1, aw::colQty, "3");
    ASSERT_TRUE(saveBill(w));
    EXPECT_EQ(rowsOf("Select ActId, GrpId, Amt from File2"), QStringList{"61|60|30"});
    EXPECT_EQ(rowsOf("Select File1Id from SP"), QStringList{"0"});
    EXPECT_EQ(rowsOf("Select coalesce(PrdExt3, '') from SPDet"), QStringList{""});

    showNumber(w, "A", 1);
    EXPECT_EQ(w.txtActCode->text(), "S2");
    EXPECT_EQ(w.cmbActName->currentText(), "EXPORT SALES");
    EXPECT_EQ(cells(w, 1, {aw::colQty, aw::colTotAmt}), (QStringList{"3", "30.00"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "30.00");
}

// Enter on an emptied batch number keeps the number and the column.
TEST_F(AcctWiseWindowTest, AnEmptiedBatchNumberKeepsItsText)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    startBill(w, 1);
    typeCell(w, 1, aw::colPrdCode, "lt");  // no batches: the number is typed
    typeCell(w, 1, aw::colBatchNo, "X1");
    ASSERT_EQ(w.FG->textMatrix(1, aw::colBatchNo), "X1");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, aw::colBatchNo);
    QTest::keyClick(w.FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000));
    ASSERT_EQ(w.FG->txtGrid->text(), "X1");
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
    ASSERT_EQ(w.FG->txtGrid->text(), "");
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    EXPECT_EQ(w.FG->textMatrix(1, aw::colBatchNo), "X1");
    EXPECT_EQ(w.FG->col(), aw::colBatchNo);
}

TEST_F(AcctWiseWindowTest, ChecksOfALineAndOfTheBill)
{
    // 118: a product line without its account cannot be left.
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    startBill(w, 1);
    typeCell(w, 1, aw::colPrdCode, "lt");
    scripted().expect("Enter Account Name.", ui::vbOK, "Validation message");
    activate(w);
    w.FG->setCurrentCell(2, aw::colPrdCode);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.FG->row() == 1; }, 2000));
    scripted().verify();
    // An account outside the sales groups is refused by code.
    scripted().expect("There is no Account with this Code.", ui::vbOK, "validation Message");
    typeCell(w, 1, w.kind.colActCode, "E1");
    scripted().verify();
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    // The same product on a second line is refused.
    typeCell(w, 1, w.kind.colActCode, "S1");
    scripted().expect("This product is already selected!", ui::vbOK, "Validation message");
    typeCell(w, 2, aw::colPrdCode, "LT");
    scripted().verify();
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    // The picker closed without a batch takes the line off.
    pickBatch(-1);
    typeCell(w, 2, aw::colPrdCode, "bc");
    activate(w);
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_TRUE(w.FG->textMatrix(2, w.kind.colPrdId).isEmpty());

    // 120 without its sales account is refused.
    FrmSalPhrmAct& n = openBill("FrmSalPhrmN");
    startBill(n, 1);
    typeCell(n, 1, aw::colPrdCode, "lt");
    scripted().expect("Enter Account Name.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(saveBill(n));
    scripted().verify();
    EXPECT_EQ(rowsOf("Select count(*) from SP where DocId = 120"), QStringList{"0"});
}

TEST_F(AcctWiseWindowTest, PickerListsBalancesToThePaisa)
{
    // A batch left with 0.004 is not listed, one with 0.01 is.
    const long tiny = batch("T4", "2026-06-30", 0.004);
    const long penny = batch("T1", "2026-06-30", 0.01);
    (void)tiny;
    (void)penny;
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    startBill(w, 1);
    QStringList listed;
    pickBatch(1, &listed);
    typeCell(w, 1, aw::colPrdCode, "bc");
    activate(w);
    EXPECT_EQ(listed, (QStringList{"B1|10.00", "T1|0.01"}));
    EXPECT_EQ(cells(w, 1, {aw::colBatchNo, aw::colQty}), (QStringList{"T1", "0.01"}));
}

// A save failing part way leaves nothing and the window as typed; a bill
// another workstation deleted meanwhile is refused.
TEST_F(AcctWiseWindowTest, FailurePartWayAndADeletedBill)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    enterBill118(w);
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON File2 WHEN NEW.ActId = 61 "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving): disk is full", ui::vbOK, "Informative message");
    {
        ModalCloser none;
        w.runCommand(ItemDocWindow::CmdSave);
        EXPECT_EQ(none.closed, 0);
    }
    scripted().verify();
    year().execute("DROP TRIGGER fail");
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(cells(w, 2, {aw::colBatchNo, aw::colQty, w.kind.colActCode}), (QStringList{"B1", "5", "S2"}));
    for (const char* t : {"SP where DocId = 118", "SPDet", "SF2", "PrdEntDet where DocId = 118", "File1", "File2"})
        EXPECT_EQ(rowsOf(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    ASSERT_TRUE(saveBill(w));

    showNumber(w, "A", 1);
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    typeCell(w, 1, aw::colQty, "6");
    {
        db::Connection other(year().path());
        ASSERT_TRUE(itemdocs::ItemDocWriter(other, *ctx().gCnMst)
                        .remove(w.lngTrnId, itemdocs::accountWiseSalesProfile(118))
                        .ok());
    }
    scripted().expect(itemdocs::kGoneText, ui::vbOK);
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(1, aw::colQty), "6");
    EXPECT_EQ(rowsOf("Select count(*) from SP where DocId = 118"), QStringList{"0"});
}

// Deleting a bill another workstation deleted meanwhile deletes nothing
// more, says nothing and leaves the window empty.
TEST_F(AcctWiseWindowTest, DeletingABillAnotherWorkstationDeletedSaysNothing)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    enterBill118(w);
    ASSERT_TRUE(saveBill(w));
    showNumber(w, "A", 1);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    {
        db::Connection other(year().path());
        ASSERT_TRUE(itemdocs::ItemDocWriter(other, *ctx().gCnMst)
                        .remove(w.lngTrnId, itemdocs::accountWiseSalesProfile(118))
                        .ok());
    }
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_TRUE(w.TxtDocNo->text().isEmpty());
}

// Save & Print prints the bill just saved; the series walks from its first
// bill to its last; a caller hands a stored bill over in gMdlTrnId.
TEST_F(AcctWiseWindowTest, SaveAndPrintTheSeriesAndAHandedBill)
{
    FrmSalPhrmAct& w = openBill("FrmSalPhrmAct");
    for (int no = 1; no <= 2; ++no) {
        startBill(w, no);
        typeCell(w, 1, aw::colPrdCode, "lt");
        typeCell(w, 1, aw::colQty, QString::number(no));
        typeCell(w, 1, w.kind.colActCode, "s1");
        ModalCloser billwise;
        w.runCommand(no == 1 ? ItemDocWindow::CmdSave : ItemDocWindow::CmdSavePrint);
        ASSERT_TRUE(w.blnSaved);
    }
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    const qint64 second = year().query("Select SPId from SP where DocId = 118 and DocNo = 2").field(0, 0).toInt();
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Sales Invoice Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 118);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId, long(second));
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].words.trimmed().isEmpty(), false);
    // The new bill's defaults: the latest bill's prefix, no godown or cost centre, "To Pay".
    EXPECT_EQ(w.TxtDocPrefix->text(), "A");
    EXPECT_EQ(ItemDocWindow::tagId(w.CboGdn), 0);
    EXPECT_EQ(w.dispatch->CmbFrieghtType->currentText(), "To Pay");

    // With the number box empty the first Up shows the series' first bill.
    activate(w);
    w.TxtDocNo->clear();
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    ASSERT_EQ(w.TxtDocNo->text(), "1");
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    EXPECT_EQ(w.FG->textMatrix(1, aw::colQty), "2");
    scripted().expect("Last Bill of the series");
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    scripted().verify();
    EXPECT_EQ(w.TxtDocNo->text(), "2");

    // Opened on a bill a caller hands over; the hand-over is spent.
    w.close();
    delete &w;
    const qint64 first = year().query("Select SPId from SP where DocId = 118 and DocNo = 1").field(0, 0).toInt();
    ctx().gMdlTrnId = long(first);
    FrmSalPhrmAct& again = openBill("FrmSalPhrmAct");
    EXPECT_EQ(again.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(again.TxtDocNo->text(), "1");
    EXPECT_EQ(again.FG->textMatrix(1, again.kind.colActName), "LOCAL SALES");
    EXPECT_EQ(ctx().gMdlTrnId, 0);
}


// Both kinds' windows are 11745 twips wide (6825 and 7005 high), every
// control inside and none over another; the buttons carry their own captions.
TEST_F(AcctWiseWindowTest, BothKindsTakeTheirSizeWithEveryControlInside)
{
    for (const auto& [name, height] : {std::pair{"FrmSalPhrmAct", 6825}, std::pair{"FrmSalPhrmN", 7005}}) {
        SCOPED_TRACE(name);
        FrmSalPhrmAct& w = openBill(name);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), QSize(ui::twipsToPixels(11745), ui::twipsToPixels(height)));
        EXPECT_EQ(controlsOutOfPlace(&w), QStringList());
        QStringList captions;
        for (const auto c : {ItemDocWindow::CmdNew, ItemDocWindow::CmdEdit, ItemDocWindow::CmdDelete,
                             ItemDocWindow::CmdPrint, ItemDocWindow::CmdSave, ItemDocWindow::CmdSavePrint,
                             ItemDocWindow::CmdCancel, ItemDocWindow::CmdSearch, ItemDocWindow::CmdClose})
            captions << w.button(c)->text();
        EXPECT_EQ(captions, (QStringList{"&New", "&Edit", "&Delete", "&Print", "&Save", "S&ave&&Print", "&Cancel",
                                         "Sea&rch", "C&lose"}));
    }
}

} // namespace
} // namespace vv::test
