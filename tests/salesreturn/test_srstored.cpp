// A sales return copied from the party's wholesale bill by its typed number
// (the expiry deduction, a line expired too long refused, the serials kept),
// the guards that keep a returned batch since sold from being taken out
// again, and a return handed to the window by the document opener.

#include "salesreturn_fixture.h"

#include <functional>

namespace vv::test {
namespace {

class SRStoredTest : public SalesReturnTest {
protected:
    void SetUp() override
    {
        SalesReturnTest::SetUp();
        ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                              "VALUES (41, 1, 'Kiran Medicals', 100, 'K1')");
    }
    // A sales bill of the party (wholesale unless told), as the invoice's save writes it.
    static qint64 storeSale(const QString& pref, qint64 no, std::vector<itemdocs::ItemLine> lines, int docId = 93)
    {
        itemdocs::ItemDoc d;
        d.DocPref = pref;
        d.DocNo = no;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = docId;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = d.CNTId = Party;
        d.DueDays = "0";
        d.UserId = -1;
        for (itemdocs::ItemLine& l : lines)
            l.Qty4 = l.Rate;
        d.lines = std::move(lines);
        d.netAmount = 100;
        const itemdocs::SaveResult r =
            itemdocs::ItemDocWriter(year(), *ctx().gCnMst).save(d, itemdocs::salesProfile(docId));
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }
    static itemdocs::ItemLine soldBatch(int srNo, long batchId, const QString& no, const QString& expiry)
    {
        itemdocs::ItemLine l = returnLine(srNo, Batched, Box, 4, 25, no, expiry);
        l.Qty1 = 1;
        l.MRPRate = 40;
        l.Disc1Rate = 5;
        l.PrdExt5 = "1";
        l.PrdEntId = batchId;
        return l;
    }
    void newReturnWithoutParty(FrmSalRetPhrm& w)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, "SR");
        scripted().expect("Do you want to add new document?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        scripted().verify();
        w.DTPDate->setValue(QDate(2024, 6, 10));
        w.DTPDueDate->setValue(QDate(2024, 6, 10));
    }
};

TEST_F(SRStoredTest, WholesaleBillCopiedByItsNumberWithTheExpiryDeduction)
{
    // Return date 10 June: b1 expired 1 March (3 months, copied, 30 % more), b2 on 28 February (4, refused).
    const long b1 = batch("b1", "2024-03-01", 10);
    const long b2 = batch("b2", "2024-02-28", 10);
    // The batches' selling rates as received, which the bill's batch rows carry.
    year().execute("UPDATE PrdEntDet SET Rate1 = 20, Rate2 = 30 WHERE DocId = 99");
    itemdocs::ItemLine loose = returnLine(3, Loose, Strip, 10, 5);
    storeSale("A", 12, {soldBatch(1, b1, "b1", "01/Mar/2024"), soldBatch(2, b2, "b2", "28/Feb/2024"), loose});
    // "A1" + "2" reads as "A12" too: the bill stored first is taken.
    storeSale("A1", 2, {returnLine(1, Loose, Strip, 1, 99)});
    storeSale("R", 5, {returnLine(1, Loose, Strip, 1, 99)}, 210);

    FrmSalRetPhrm& w = openReturn();
    newReturnWithoutParty(w);
    // A retail bill is never copied: no question.
    typeIn(w.TxtBillNo, "r5");
    EXPECT_EQ(w.FG->rows(), 2);
    // Another party chosen: the question, and No changes nothing.
    typeIn(w.TxtParty, "K1");
    scripted().expect("Do you want to copy the contents of the bill?", ui::vbYes);
    scripted().expect("This Bill no. is not of selected party. Do you want to copy and change the party name.",
                      ui::vbNo);
    typeIn(w.TxtBillNo, " a12 ");
    scripted().verify();
    EXPECT_EQ(w.TxtParty->text(), "K1");
    EXPECT_EQ(w.FG->rows(), 2);

    scripted().expect("Do you want to copy the contents of the bill?", ui::vbYes);
    scripted().expect("This Bill no. is not of selected party.", ui::vbYes);
    scripted().expect("Can't return. Following Medicine is expired before 3 months.\n'BATCHED CAPS'", ui::vbOK,
                      "Message");
    typeIn(w.TxtBillNo, "a12");
    scripted().verify();
    EXPECT_EQ(w.TxtParty->text(), "R1");
    EXPECT_EQ(w.dtpBillDt->value(), QDate(2024, 6, 1));
    ASSERT_EQ(w.FG->rows(), 4);
    EXPECT_EQ(cells(w, 1, {sr::colSrNo, sr::colPrdCode, sr::colBatchNo, sr::colExpiry, sr::colQty, sr::colFreeQty,
                           sr::colUnit, sr::colRate, sr::colAmount, sr::colDiscRate, sr::colDiscVal, sr::colTaxType,
                           sr::colTotAmt, sr::colStkRate, sr::colRetRate, sr::colMRP, sr::colPrdEntId,
                           sr::colBatchCtrl}),
              (QStringList{"1", "BC", "b1", "01/Mar/2024", "4.00", "1", "Box", "25.00", "100.00", "35.00", "35.00",
                           "VATE", "65.00", "20.00", "30.00", "40.00", QString::number(b1), "1"}));
    // The serials stay the bill's; a line without an expiry has nothing to
    // expire and takes no deduction: 10 x 5.00 = 50.00 whole.
    EXPECT_EQ(cells(w, 2, {sr::colSrNo, sr::colPrdCode, sr::colQty, sr::colUnit, sr::colDiscRate, sr::colTotAmt,
                           sr::colStkRate, sr::colPrdEntId}),
              (QStringList{"3", "LT", "10.00", "Str", "0.00", "50.00", "0.00", "0"}));
    EXPECT_EQ(cells(w, 3, {sr::colSrNo, sr::colPrdId}), (QStringList{"3", ""}));
    EXPECT_EQ(figure(w, "LblGross"), "115.00");
    EXPECT_EQ(figure(w, "LblRndNet"), "115.00");

    saveWithF6(w);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(dumpRows(year(), "Select BillNo, BillDate, Act1Id from SP where DocId = 96"),
              QStringList{"a12|2024-06-01|40"});
    EXPECT_EQ(dumpRows(year(), "Select d.SrNo, d.PrdId, d.Qty, d.Qty1, d.Disc1Rate, d.Disc2Rate, e.PrdEntId from SPDet d "
                               "join SP s on s.SPId = d.SpId left join PrdEntDet e on e.SpDetId = d.SpDetId and "
                               "e.DocId = 96 where s.DocId = 96 order by d.SrNo"),
              (QStringList{"1|503|4|1|35|20|" + QString::number(b1), "3|501|10|0|0|0|<null>"}));
}

// A look-up of the copy that fails is reported under "Validating " and the
// copy goes on: here the unit names cannot be read, so the lines come
// without them, their figures and the footer whole.
TEST_F(SRStoredTest, BillCopyGoesOnPastAFailedLookUp)
{
    storeSale("A", 12, {returnLine(1, Loose, Strip, 10, 5)});
    FrmSalRetPhrm& w = openReturn();
    newReturnWithoutParty(w);
    ctx().gCnMst->execute("ALTER TABLE UnitMst RENAME TO UnitMstGone");
    scripted().expect("Do you want to copy the contents of the bill?", ui::vbYes);
    // The unit names, then the stock column (its unit's short name).
    scripted().expect("Validating ", ui::vbOK, "Information Message");
    scripted().expect("Validating ", ui::vbOK, "Information Message");
    typeIn(w.TxtBillNo, "a12");
    ctx().gCnMst->execute("ALTER TABLE UnitMstGone RENAME TO UnitMst");
    scripted().verify();
    EXPECT_EQ(w.TxtParty->text(), "R1");
    ASSERT_EQ(w.FG->rows(), 3);
    EXPECT_EQ(cells(w, 1, {sr::colSrNo, sr::colPrdCode, sr::colQty, sr::colUnit, sr::colRate, sr::colTotAmt}),
              (QStringList{"1", "LT", "10.00", "", "5.00", "50.00"}));
    EXPECT_EQ(figure(w, "LblGross"), "50.00");
}

// A returned batch sold since cannot be taken out again: not its product,
// batch or expiry, not a lower quantity, not by Delete, not by a later date;
// an earlier date passes.
TEST_F(SRStoredTest, ReturnedBatchSoldSinceIsGuarded)
{
    const qint64 sp = storeReturn(1, QDate(2024, 6, 10),
                                  {returnLine(1, Batched, Box, 10, 25, "N1", "31/Aug/2024"),
                                   returnLine(2, Loose, Strip, 5, 10)},
                                  300);
    const long n1 = long(year().query("Select PrdEntId from PrdEnt where RgEntNo = 'N1'").field(0, 0).toInt());
    movement(n1, 93, QDate(2024, 6, 15), 8);  // 8 of the 10 boxes sold on the 15th

    FrmSalRetPhrm& w = openReturn();
    ASSERT_TRUE(w.showStored(sp));
    askPassword();
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    const QString negative = "will go negative.";
    for (int col : {sr::colPrdCode, sr::colBatchNo}) {
        scripted().expect(negative, ui::vbOK, "Information message");
        refusedKey(w, 1, col, "x", "Can't Delete/Change. Some Transactions are using this entry.");
    }
    // 10 down to 7 leaves the sale 1 short; down to 8 it is covered.
    scripted().expect(negative);
    scripted().expect("New Quantity results in  negative stock.", ui::vbOK, "Message");
    typeCell(w, 1, sr::colQty, "7");
    scripted().verify();
    EXPECT_TRUE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    w.FG->hideEditors();
    typeCell(w, 1, sr::colQty, "8");
    EXPECT_EQ(w.FG->textMatrix(1, sr::colQty), "8");
    // Delete on the line's code.
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, sr::colPrdCode);
    scripted().expect(negative);
    scripted().expect("Can't Delete. Some Transactions are using this entry.");
    QTest::keyClick(w.FG, Qt::Key_Delete);
    scripted().verify();
    EXPECT_EQ(w.FG->rows(), 4);
    // The goods cannot go to another godown while the sale needs them in this one.
    w.CboGdn->setCurrentIndex(w.CboGdn->findText("SIDE GODOWN"));
    scripted().expect(negative);
    scripted().expect("Can't Change. Some Transactions are using this entry.");
    EXPECT_FALSE(w.CboGdn_Validate());
    scripted().verify();
    w.CboGdn->setCurrentIndex(w.CboGdn->findText("MAIN GODOWN"));
    EXPECT_TRUE(w.CboGdn_Validate());
    // The line without batches goes after the question.
    w.FG->setCurrentCell(2, sr::colPrdCode);
    scripted().expect("Are you sure to delete the product?", ui::vbYes);
    QTest::keyClick(w.FG, Qt::Key_Delete);
    scripted().verify();
    EXPECT_EQ(w.FG->rows(), 3);

    // Dated after the sale the batch would have been short on the 15th.
    w.DTPDate->setValue(QDate(2024, 6, 20));
    w.DTPDueDate->setValue(QDate(2024, 6, 20));
    scripted().expect("Date can not be changed. Balance quantity is becoming 'Negative'", ui::vbOK, "Message");
    saveWithF6(w);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    w.DTPDate->setValue(QDate(2024, 6, 5));
    w.DTPDueDate->setValue(QDate(2024, 6, 5));
    saveWithF6(w);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(dumpRows(year(), "Select DocDate from SP where SPId = " + QString::number(sp)), QStringList{"2024-06-05"});
    EXPECT_EQ(dumpRows(year(), "Select Qty from SPDet where SpId = " + QString::number(sp)), QStringList{"8"});

    // Delete of the whole return is refused while the sale needs its batch.
    ASSERT_TRUE(w.showStored(sp));
    askPassword();
    scripted().expect(negative);
    scripted().expect("Can't Delete. Some Transactions are using this entry.");
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where SPId = " + QString::number(sp)), QStringList{"1"});
}

// The document opener hands a return to the open window: shown when idle
// or showing one; while a return is entered, after the question, No keeping
// the one entered.
TEST_F(SRStoredTest, HandedReturnIsShownAskingWhileOneIsBeingEntered)
{
    const qint64 first = storeReturn(1, QDate(2024, 6, 10), {returnLine(1, Loose, Strip, 5, 10)}, 50);
    const qint64 second = storeReturn(2, QDate(2024, 6, 11), {returnLine(1, Loose, Strip, 2, 10)}, 20);
    ctx().gMdlTrnId = first;
    FrmSalRetPhrm& w = openReturn();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    ctx().gMdlTrnId = second;
    w.takeHandOver();
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    EXPECT_EQ(w.lngTrnId, second);

    const QString question = "The document on the screen is not saved. Leave it and show the document asked for?";
    startReturn(w, 3);
    ctx().gMdlTrnId = first;
    scripted().expect(question, ui::vbNo, "Confirmation Message");
    w.takeHandOver();
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w.TxtDocNo->text(), "3");
    EXPECT_EQ(ctx().gMdlTrnId, 0);

    ctx().gMdlTrnId = first;
    scripted().expect(question, ui::vbYes, "Confirmation Message");
    w.takeHandOver();
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    EXPECT_EQ(w.lngTrnId, first);
}

// A stored return without lines is no return to show: its number asks for a
// new document as a free number does.
TEST_F(SRStoredTest, AStoredHeaderWithoutLinesCountsAsNoReturn)
{
    const qint64 shown = storeReturn(1, QDate(2024, 6, 10), {returnLine(1, Loose, Strip, 5, 10)}, 50);
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocPref, DocNo, DocDate, Act1Id, UpStk) "
                   "VALUES (90, 1, 1, 1, 1, 96, 'SR', 2, '2024-06-11', ?, '1')",
                   {Party});
    FrmSalRetPhrm& w = openReturn();
    activate(w);
    typeIn(w.TxtDocPrefix, "SR");
    typeIn(w.TxtDocNo, "1");
    ASSERT_EQ(w.lngTrnId, shown);
    scripted().expect("Do you want to add new document?", ui::vbNo, "Question");
    typeIn(w.TxtDocNo, "2");
    scripted().verify();
    EXPECT_EQ(w.lngTrnId, shown);
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
}

// A stored return that cannot be read is reported under the command that
// asked for it: the opening, the number box, the up and down buttons.
TEST_F(SRStoredTest, AFailedReadOfAStoredReturnIsReportedByTheAskingCommand)
{
    const qint64 id = storeReturn(1, QDate(2024, 6, 10), {returnLine(1, Loose, Strip, 5, 10)}, 50);
    year().execute("Alter table SPDet rename to SPDetAway");
    const auto saidUnder = [](size_t from, const QString& label) {
        int n = 0;
        for (size_t i = from; i < scripted().shown().size(); ++i) {
            const auto& m = scripted().shown()[i];
            if (m.title == "Information Message" && m.text.startsWith(label))
                ++n;
            EXPECT_FALSE(m.text.startsWith("Displaying ")) << m.text.toStdString();
        }
        return n;
    };
    scripted().setLenient(true);
    size_t from = scripted().shown().size();
    ctx().gMdlTrnId = id;
    FrmSalRetPhrm& w = openReturn();
    EXPECT_EQ(saidUnder(from, "Loding "), 1);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_NE(w.docState(), ItemDocWindow::DocState::Shown);

    struct Road {
        const char* label;
        std::function<void()> press;
    };
    const Road roads[] = {
        {"Validating ",
         [&] {
             typeIn(w.TxtDocPrefix, "SR");
             w.TxtDocNo->setText("1");
             QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
         }},
        {"Up Click ", [&] { QTest::keyClick(w.TxtDocPrefix, Qt::Key_PageUp); }},
        {"Down Click ", [&] { QTest::keyClick(w.TxtDocPrefix, Qt::Key_PageDown); }},
    };
    for (const Road& r : roads) {
        activate(w);
        w.TxtDocNo->clear();
        w.TxtDocPrefix->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtDocPrefix->hasFocus(); }, 2000));
        from = scripted().shown().size();
        r.press();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scripted().shown().size() > from; }, 2000)) << r.label;
        EXPECT_EQ(saidUnder(from, r.label), 1) << r.label;
        EXPECT_NE(w.docState(), ItemDocWindow::DocState::Shown) << r.label;
    }
    scripted().setLenient(false);
    year().execute("Alter table SPDetAway rename to SPDet");
}

} // namespace
} // namespace vv::test
