// The sales return window driven with the clerk's keys: a return typed (a
// stored batch by its number, a product without batches, a new batch with
// its expiry deduction), saved with F6 into the exact rows; found again by
// its number and by the arrows with the same figures; printed, edited and
// deleted. A failure part way and another workstation's delete leave the
// window as it was typed.

#include "salesreturn_fixture.h"

#include "app/windowregistry.h"
#include "common/libnum.h"
#include "common/libprint.h"

#include <QLineEdit>
#include <QPushButton>

namespace vv::test {
namespace {

class SRWindowTest : public SalesReturnTest {
protected:
    // The three lines: BATCHED CAPS batch b12 in boxes (10 and 2 free at
    // 25.00), LOOSE TABS 5 at 10.08, BATCHED CAPS new batch n7 expiring 31
    // July (30 % off): 4 at 10.00.
    void typeLines(FrmSalRetPhrm& w)
    {
        typeCell(w, 1, sr::colPrdCode, "bc");
        ASSERT_EQ(w.FG->textMatrix(1, sr::colPrdName), "BATCHED CAPS");
        ASSERT_EQ(w.FG->rows(), 3);
        typeCell(w, 1, sr::colBatchNo, "b12");
        typeCell(w, 1, sr::colQty, "10");
        typeCell(w, 1, sr::colFreeQty, "2");
        typeCell(w, 1, sr::colRate, "25");
        typeCell(w, 2, sr::colPrdCode, "lt");
        typeCell(w, 2, sr::colQty, "5");
        typeCell(w, 2, sr::colRate, "10.08");
        typeCell(w, 3, sr::colPrdCode, "bc");
        typeCell(w, 3, sr::colBatchNo, "n7");
        typeExpiry(w, 3, QDate(2024, 7, 31));
        // Enter on the expiry goes past the stock, which takes no typing, to the quantity.
        EXPECT_EQ(w.FG->col(), sr::colQty);
        typeCell(w, 3, sr::colQty, "4");
        typeCell(w, 3, sr::colRate, "10");
    }
    static QStringList lines(const FrmSalRetPhrm& w)
    {
        QStringList out;
        for (int r = 1; r < w.FG->rows(); ++r)
            out << cells(w, r, {sr::colSrNo, sr::colPrdCode, sr::colBatchNo, sr::colExpiry, sr::colQty, sr::colFreeQty,
                                sr::colUnit, sr::colRate, sr::colAmount, sr::colDiscRate, sr::colDiscVal,
                                sr::colTotAmt})
                       .join('|');
        for (const char* l : {"LblGross", "LblTotFG", "LblNet", "LblRndNet", "LblRound"})
            out << figure(w, l);
        out << w.TxtParty->text() << w.CmbParty->currentText() << w.CboGdn->currentText() << w.CboCost->currentText();
        return out;
    }
};

TEST_F(SRWindowTest, ReturnTypedSavedFoundWalkedPrintedEditedAndDeleted)
{
    const long b12 = batch("B12", "2024-08-31", 0);
    FrmSalRetPhrm& w = openReturn();
    QPointer<FrmSalRetPhrm> guard(&w);
    EXPECT_EQ(w.windowTitle(), "Sales Return");
    startReturn(w, 1);
    EXPECT_EQ(w.CboGdn->currentText(), "MAIN GODOWN");
    typeLines(w);
    EXPECT_EQ(cells(w, 1, {sr::colPrdEntId, sr::colExpiry}), (QStringList{QString::number(b12), "31/Aug/2024"}));
    EXPECT_EQ(w.FG->textMatrix(3, sr::colPrdEntId), "0");
    // The codes as typed; what was never typed (free quantity, discount rate) stays empty.
    EXPECT_EQ(lines(w), (QStringList{"1|bc|b12|31/Aug/2024|10|2.00|Box|25.00|250.00||0.00|250.00",
                                     "2|lt|||5||Str|10.08|50.40||0.00|50.40",
                                     "3|bc|n7|31/Jul/2024|4||Box|10.00|40.00|30.00|12.00|28.00",
                                     "4|||||||||||",
                                     "328.40", "50.00", "328.40", "328.00", "-0.40",
                                     "R1", "Ramesh Stores", "MAIN GODOWN", "MAIN"}))
        << lines(w).join('\n').toStdString();
    saveWithF6(w);
    ASSERT_TRUE(guard);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w.TxtDocPrefix->text(), "SR");
    // The words are those of the rounded net the party is credited with.
    EXPECT_EQ(ctx().gAmtInWords, VxToWords(328, 0));

    db::Connection& y = year();
    const QString sp = dumpRows(y, "Select SPId from SP where DocId = 96").value(0);
    EXPECT_EQ(dumpRows(y, "Select DocPref, DocNo, Act1Id, CNTId, Grp2Id, Act2Id, GdnId, CostId, STaxType, RoundUp, "
                          "UpStk, BillNo from SP where DocId = 96"),
              QStringList{"SR|1|40|0|6|2|1|1|1|-0.4|1|"});
    EXPECT_EQ(dumpRows(y, "Select SrNo, PrdId, Qty, Qty1, UnitId, Rate, Disc1Rate, Disc1Val, RgEntNo, RgPgNo, PrdExt5, "
                          "PGdnId from SPDet where SpId = " + sp + " order by SrNo"),
              (QStringList{"1|503|10|2|2|25|0|0|b12|31/Aug/2024|0|1", "2|501|5|0|1|10.08|0|0|||0|1",
                           "3|503|4|0|2|10|30|12|n7|31/Jul/2024|0|1"}));
    EXPECT_EQ(dumpRows(y, "Select RgEntNo, RgPgNo from PrdEnt order by PrdEntId"),
              (QStringList{"b12|31/Aug/2024", "n7|31/Jul/2024"}));
    EXPECT_EQ(dumpRows(y, "Select e.RgEntNo, d.PrdQty, d.Qty1, d.GdnId from PrdEntDet d join PrdEnt e on e.PrdEntId = "
                          "d.PrdEntId where d.DocId = 96 order by d.PrdEntDetId"),
              (QStringList{"b12|12|0|1", "n7|4|0|1"}));
    EXPECT_EQ(dumpRows(y, "Select ActId, ActEffect, DocAmt from File1"), QStringList{"40|2|328"});
    EXPECT_EQ(dumpRows(y, "Select ActId, GrpId, ActEffect, Amt from File2"), QStringList{"2|6|1|328"});

    // Found by its number: the figures as stored, the footer as saved, the free
    // goods value as typing shows it.
    showNumber(w, "1");
    const QStringList shown{"1|BC|b12|31/Aug/2024|10|2|Box|25.00|250.00|0.00|0.00|250.00",
                            "2|LT|||5|0|Str|10.08|50.40|0.00|0.00|50.40",
                            "3|BC|n7|31/Jul/2024|4|0|Box|10.00|40.00|30.00|12.00|28.00",
                            "4|||||||||||",
                            "328.40", "50.00", "328.40", "328.00", "-0.40",
                            "R1", "Ramesh Stores", "MAIN GODOWN", "MAIN"};
    EXPECT_EQ(lines(w), shown) << lines(w).join('\n').toStdString();
    EXPECT_FALSE(w.FG->acceptsKeys());
    EXPECT_TRUE(w.button(ItemDocWindow::CmdPrint)->isEnabled());

    // The arrows, in SPId order: up to the next return, down back; the ends say so.
    storeReturn(2, QDate(2024, 6, 12), {returnLine(1, Loose, Strip, 1, 10)}, 10);
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    scripted().expect("Last document of the series");
    w.cmdUp->click();
    scripted().verify();
    w.cmdDown->click();
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    EXPECT_EQ(lines(w), shown);
    scripted().expect("First document of the series");
    w.cmdDown->click();
    scripted().verify();

    // Print hands the shown return and the words of its rounded net.
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Sales Return Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 96);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId, sp.toLong());
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].words, VxToWords(328, 0));

    // Edited: 7 of the loose tabs; saved under the same ids.
    askPassword();
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    typeCell(w, 2, sr::colQty, "7");
    EXPECT_EQ(figure(w, "LblRndNet"), "349.00");  // 348.56
    saveWithF6(w);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(dumpRows(y, "Select SPId from SP where DocId = 96 and DocNo = 1"), QStringList{sp});
    EXPECT_EQ(dumpRows(y, "Select Qty from SPDet where SpId = " + sp + " order by SrNo"),
              (QStringList{"10", "7", "4"}));
    EXPECT_EQ(dumpRows(y, "Select DocAmt from File1 where DocNo = 1"), QStringList{"349"});
    EXPECT_EQ(dumpRows(y, "Select count(*) from File1"), QStringList{"2"});

    // Deleted: every row goes, the batches stay.
    showNumber(w, "1");
    askPassword();
    scripted().expect("Are you sure to delete the document?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    for (const char* t : {"SPDet", "PrdEntDet", "SF2", "File2"})
        EXPECT_EQ(dumpRows(y, QStringLiteral("Select count(*) from %1 where %2").arg(t).arg(
                                  QLatin1String(t) == QLatin1String("File2") ? "File1Id not in (Select File1Id from File1)"
                                  : QLatin1String(t) == QLatin1String("SF2") ? "SF1Id not in (Select SF1Id from SF1)"
                                                                             : "SpId = " + sp)),
                  QStringList{"0"})
            << t;
    EXPECT_EQ(dumpRows(y, "Select count(*) from SP where SPId = " + sp), QStringList{"0"});
    EXPECT_EQ(dumpRows(y, "Select count(*) from MdlsDefM where MdlFrTrnId = " + sp), QStringList{"0"});
    EXPECT_EQ(dumpRows(y, "Select RgEntNo from PrdEnt order by PrdEntId"), (QStringList{"b12", "n7"}));
}

// A save that fails part way writes nothing and keeps what was typed; a
// stored return another workstation deleted is refused at its save.
// The free goods rate is left as it was typed; a figure typed again as it
// stands works nothing out again. The other boxes are rewritten in two decimals.
TEST_F(SRWindowTest, TheFreeGoodsRateStaysAsTypedAndTheSameFigureAgainCountsNothing)
{
    batch("B12", "2024-08-31", 0);
    FrmSalRetPhrm& w = openReturn();
    startReturn(w, 1);
    typeLines(w);
    ASSERT_EQ(figure(w, "LblTotFG"), "50.00");
    int workedOut = 0;
    const std::function<void()> totals = w.footer->recalc;
    w.footer->recalc = [&] {
        ++workedOut;
        totals();
    };
    QLineEdit* rate = w.footer->rateBox(entries::kPairFreeGoods);
    typeIn(rate, "5");
    EXPECT_EQ(rate->text(), "5");
    EXPECT_EQ(w.footer->valueBox(entries::kPairFreeGoods)->text(), "2.50");
    EXPECT_EQ(workedOut, 1);
    typeIn(rate, "5");
    EXPECT_EQ(rate->text(), "5");
    EXPECT_EQ(workedOut, 1);
    typeIn(w.footer->rateBox(entries::kPairAddOther), "5");
    EXPECT_EQ(w.footer->rateBox(entries::kPairAddOther)->text(), "5.00");
    EXPECT_EQ(workedOut, 2);
    EXPECT_EQ(rate->text(), "5") << "the add other's working out leaves the free goods rate as typed";
    // A free goods value typed changes the rate's figure, written as every figure is.
    typeIn(w.footer->valueBox(entries::kPairFreeGoods), "3");
    EXPECT_EQ(rate->text(), "6.00");
}

TEST_F(SRWindowTest, FailedSaveAndAReturnDeletedMeanwhileKeepTheWindow)
{
    batch("B12", "2024-08-31", 0);
    FrmSalRetPhrm& w = openReturn();
    startReturn(w, 1);
    typeLines(w);
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet WHEN NEW.SrNo = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving): disk is full", ui::vbOK, "Informative message");
    saveWithF6(w);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w.FG->rows(), 5);
    EXPECT_EQ(w.FG->textMatrix(3, sr::colBatchNo), "n7");
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId = 96"), QStringList{"0"});
    EXPECT_EQ(dumpRows(year(), "Select count(*) from PrdEnt"), QStringList{"1"});
    year().execute("DROP TRIGGER fail");
    saveWithF6(w);
    ASSERT_TRUE(w.blnSaved);

    // Another workstation deletes the return while it is edited here.
    showNumber(w, "1");
    askPassword();
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    typeCell(w, 2, sr::colQty, "7");
    {
        db::Connection other(year().path());
        ASSERT_TRUE(itemdocs::ItemDocWriter(other, *ctx().gCnMst)
                        .remove(w.lngTrnId, itemdocs::salesReturnProfile())
                        .ok());
    }
    scripted().expect("Can't save. Somebody else has deleted this record.");
    saveWithF6(w);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(2, sr::colQty), "7");
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId = 96"), QStringList{"0"});
}

// Enter on an emptied cell editor still runs the column's check on the empty
// text: an emptied tax rate is 0 with no tax on the line, an emptied free
// quantity 0; the cursor stays on the cell.
TEST_F(SRWindowTest, AnEmptiedCellIsCheckedAsEmpty)
{
    setReturnOptions(2, 2);  // the tax columns shown
    FrmSalRetPhrm& w = openReturn();
    startReturn(w, 1);
    typeCell(w, 1, sr::colPrdCode, "lt");
    typeCell(w, 1, sr::colQty, "5");
    typeCell(w, 1, sr::colFreeQty, "2");
    typeCell(w, 1, sr::colRate, "10");
    typeCell(w, 1, sr::colTaxRate, "10");
    ASSERT_EQ(cells(w, 1, {sr::colTaxRate, sr::colTaxVal, sr::colTotAmt}), (QStringList{"10.00", "5.00", "55.00"}));
    for (const int col : {sr::colTaxRate, sr::colFreeQty}) {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(1, col);
        QTest::keyClick(w.FG, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
        ASSERT_TRUE(w.FG->txtGrid->text().isEmpty()) << col;
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
        EXPECT_EQ(w.FG->col(), col);
    }
    EXPECT_EQ(cells(w, 1, {sr::colFreeQty, sr::colTaxRate, sr::colTaxVal, sr::colTotAmt}),
              (QStringList{"0.00", "0.00", "0.00", "50.00"}));
    EXPECT_EQ(figure(w, "LblNet"), "50.00");
}

// A header look-up that fails is said under "Validating " and then counts as
// not found: the box refuses with its own message and keeps the focus, and
// the return keeps the party, godown and cost centre it had.
TEST_F(SRWindowTest, AFailedHeaderLookUpCountsAsNotFound)
{
    FrmSalRetPhrm& w = openReturn();
    startReturn(w, 1);
    const qint64 gdn = ItemDocWindow::tagId(w.CboGdn);
    const qint64 cost = ItemDocWindow::tagId(w.CboCost);
    struct Box {
        QWidget* box;
        const char* table;
        const char* typed;
        const char* refusal;
    };
    const Box boxes[] = {
        {w.TxtParty, "ActMst", "R9", "There is no party with this code."},
        {w.CmbParty, "ActMst", "RAMESH STORES", "There is no party with this name.\n Do you want to add new one?"},
        {w.CboGdn, "GdnMst", "SIDE GODOWN", "Godown Name not found in the master."},
        {w.CboCost, "CostMst", "MAIN", "Cost Name not found in the master."},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        activate(w);
        auto* list = qobject_cast<QComboBox*>(b.box);
        if (list)
            ui::setDropDownOnFocus(list, false);
        ASSERT_NO_FATAL_FAILURE(enterBox(b.box));
        if (list)
            list->lineEdit()->selectAll();
        else
            static_cast<QLineEdit*>(b.box)->selectAll();
        QTest::keyClicks(b.box, b.typed);
        // The master cannot be read once the box is left.
        ctx().gCnMst->execute(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(QLatin1String(b.table)));
        scripted().expect("Validating ");
        scripted().expect(b.refusal, ui::vbNo);
        QTest::keyClick(b.box, Qt::Key_Return);
        (void)QTest::qWaitFor([] { return !scripted().pending(); }, 2000);
        ctx().gCnMst->execute(QStringLiteral("ALTER TABLE Gone RENAME TO %1").arg(QLatin1String(b.table)));
        scripted().verify();
        if (list)
            ui::setDropDownOnFocus(list, true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.box->hasFocus() || b.box->isAncestorOf(QApplication::focusWidget()); }, 2000));
        EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
        EXPECT_EQ(ItemDocWindow::tagId(w.CboGdn), b.box == w.CboGdn ? 0 : gdn);
        EXPECT_EQ(ItemDocWindow::tagId(w.CboCost), b.box == w.CboCost ? 0 : cost);
        // Back to the return's own.
        typeIn(w.TxtParty, "R1");
        typeIn(w.CboGdn, "MAIN GODOWN");
        typeIn(w.CboCost, "MAIN");
    }
}

// With no tax position set the net is neither worked out nor written: an
// empty net stays empty as lines come.
TEST_F(SRWindowTest, NoTaxPositionLeavesTheNetAsItWas)
{
    setReturnOptions(0, 2);
    scripted().expect("You had not defined where you want tax");
    FrmSalRetPhrm& w = openReturn();
    scripted().verify();
    startReturn(w, 1);
    ASSERT_EQ(figure(w, "LblNet"), "");
    typeCell(w, 1, sr::colPrdCode, "lt");
    typeCell(w, 1, sr::colQty, "5");
    typeCell(w, 1, sr::colRate, "10");
    EXPECT_EQ(w.FG->textMatrix(1, sr::colAmount), "50.00");
    EXPECT_EQ(figure(w, "LblNet"), "");
}

// No to the offer of a new party ends the adding: a known party typed next
// is taken as it stands in the list, not added to it a second time.
TEST_F(SRWindowTest, NoToTheNewPartyOfferEndsTheAdding)
{
    logInAsSuperUser();  // the account master opens on its own right
    FrmSalRetPhrm& w = openReturn();
    startReturn(w, 1);
    const QString offer = QStringLiteral("There is no party with this name.\n Do you want to add new one?");
    scripted().expect(offer, ui::vbYes);
    typeIn(w.CmbParty, "Mohan Medicals");
    scripted().verify();
    QWidget* master = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (master = app::WindowRegistry::instance().shared("frmActMst")); }, 2000));
    scripted().setLenient(true);
    delete master;
    scripted().setLenient(false);
    scripted().expect(offer, ui::vbNo);
    typeIn(w.CmbParty, "Nobody");
    scripted().verify();
    typeIn(w.CmbParty, "Ramesh Stores");
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
    int listed = 0;
    for (int i = 0; i < w.CmbParty->count(); ++i)
        listed += w.CmbParty->itemText(i).compare("Ramesh Stores", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(listed, 1);
}

} // namespace
} // namespace vv::test
