// Stored bills on the invoice: the arrows' edges, Search (chosen, cancelled),
// the edit/delete guard with the locked period, a batch line's cost when the
// bill is shown again, and Delete of every kind of bill, a failing step
// leaving every row in place.

#include "salesbatch_fixture.h"

#include "common/editguard.h"
#include "common/passwords.h"
#include "entries/common/frmSrchPhrmDoc.h"
#include "support/challan_fixture.h"

namespace vv::test {
namespace {

// Adds a known edit password to the sales batch fixture. Its tests store bills directly or save
// them through the window, drive the window's arrows, Search, Edit and Delete, and then compare
// the tables with what was there before. `rowsOf` gives the row counts that show a bill whole or
// gone, and `deleteShown` acts on the bill the window currently shows, so `showStored` has to come
// first.
class StoredBillsTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        // The settings hold the hash, while the tests answer the password question with the plain
        // "pw". Change one and the other has to follow.
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    }
    void TearDown() override
    {
        // One test locks April to June 2024. Setting the period back to a single day in 1900 takes
        // the 2024 bills out of it again, and it is done before the base class tears down.
        setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
        SalesBatchTest::TearDown();
    }
    // One line of 2 strips at 10, hence the net of 20. The result is the SPId that `showStored`
    // and `rowsOf` take.
    static qint64 loose(qint64 no) { return storeBill(no, {storedLine(1, Loose, Strip, 2, 10, 10)}, 20); }
    // Every row of a stored bill, table by table.
    static QStringList rowsOf(qint64 sp)
    {
        QStringList out;
        const db::Recordset links = year().query(
            "Select EngnId, EngnFrTrnId from MdlsDefM where MdlId = 20 and MdlFrTrnId = ? order by EngnId", {sp});
        // A link with EngnId 1 leads to the bill's File1 row, another one to its SF1 row. A bill
        // without such a link keeps 0 here.
        qint64 file1 = 0, sf1 = 0;
        for (size_t i = 0; i < links.size(); ++i)
            (links.field(i, 0).toInt() == 1 ? file1 : sf1) = links.field(i, 1).toInt();
        // Each id is bound twice: once for the match and once for `? > 0`, which makes an id of 0
        // count nothing. A bill without a stock entry therefore reads "SF1 0" and "SF2 0", even if
        // other rows hold 0 in that column.
        for (const auto& [table, where, id] :
             std::initializer_list<std::tuple<const char*, const char*, qint64>>{
                 {"SP", "SPId", sp},       {"SPDet", "SpId", sp},       {"PrdEntDet", "SpId", sp},
                 {"MdlsDefM", "MdlFrTrnId", sp}, {"SF1", "SF1Id", sf1}, {"SF2", "SF1Id", sf1},
                 {"File1", "File1Id", file1}, {"File2", "File1Id", file1}})
            out << QString("%1 %2").arg(table).arg(
                year().query(QString("Select count(*) from %1 where %2 = ? and ? > 0").arg(table, where), {id, id})
                    .field(0, 0)
                    .toInt());
        return out;
    }
    // F3 with the password and Yes.
    static void deleteShown(FrmSalesPhrmI& w)
    {
        // The password comes before the question. Both answers are queued ahead of the command
        // because they are asked for while `runCommand` is still running.
        scripted().expectInput("Password for edit / delete?", QString("pw"));
        scripted().expect("Are you sure to delete the bill?", ui::vbYes);
        w.runCommand(ItemDocWindow::CmdDelete);
    }
};

TEST_F(StoredBillsTest, ArrowsWalkTheSeriesAndStopAtItsEnds)
{
    FrmSalesPhrmI* w = open(93);
    // No bill has the prefix X, so the arrow finds nothing: the message appears, the window stays
    // idle and the series is not marked open.
    w->TxtDocPrefix->setText("X");
    scripted().expect("No records", ui::vbOK, "Search Bill");
    w->cmdUp->click();
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_FALSE(w->blnSeriesOpen);

    for (qint64 no : {1, 2, 3})
        loose(no);
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("3");
    w->cmdUp->click();  // the last shown: up opens the series on its first bill
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
    // Down on bill 1 gives the message and keeps number 1. Two ups then lead over 2 to 3, and a
    // third one meets the other end in the same way.
    scripted().expect("First Bill of the series");
    w->cmdDown->click();
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    w->cmdUp->click();
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "3");
    scripted().expect("Last Bill of the series");
    w->cmdUp->click();
    EXPECT_EQ(w->TxtDocNo->text(), "3");
}

TEST_F(StoredBillsTest, SearchShowsTheChosenBillAndACancelKeepsTheShownOne)
{
    for (qint64 no : {1, 2, 3})
        loose(no);
    FrmSalesPhrmI* w = open(93);
    // 5 is a marker that differs from the window's own 93. Search puts 93 in `gDocId` while its
    // dialog is open and has to restore the 5, after Cancel as well as after OK.
    ctx().gDocId = 5;
    // Nothing shown, cancelled: the window stays idle with an empty number box.
    onModal<entries::frmSrchPhrmDoc>([](entries::frmSrchPhrmDoc& d) { d.cancelButton()->click(); });
    w->runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(w->TxtDocNo->text(), "");
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(ctx().gDocId, 5);

    int docIdWhileShown = 0;
    onModal<entries::frmSrchPhrmDoc>([&docIdWhileShown](entries::frmSrchPhrmDoc& d) {
        // The value is read inside the dialog's handler, because by the time `runCommand` returns
        // it has been put back.
        docIdWhileShown = ctx().gDocId;
        d.list()->setFocus();
        // One step down from the first of the bills 1, 2 and 3 chooses number 2.
        QTest::keyClick(d.list(), Qt::Key_Down);
        d.okButton()->click();
    });
    w->runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(docIdWhileShown, 93);
    EXPECT_EQ(ctx().gDocId, 5);
    EXPECT_EQ(w->TxtDocNo->text(), "2");
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
    EXPECT_FALSE(w->TxtDocPrefix->isEnabled());
    EXPECT_TRUE(w->button(ItemDocWindow::CmdEdit)->isEnabled());
    EXPECT_EQ(w->FG->textMatrix(1, colPrdId), "501");

    onModal<entries::frmSrchPhrmDoc>([](entries::frmSrchPhrmDoc& d) { d.cancelButton()->click(); });
    w->runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(w->TxtDocNo->text(), "2");
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
}

TEST_F(StoredBillsTest, LockedPeriodRefusesEditAndDeleteForAUserAndAsksTheSuperUser)
{
    const qint64 sp = loose(1);
    FrmSalesPhrmI* w = open(93);
    ASSERT_TRUE(w->showStored(sp));
    // The lock is set once the bill is on show, so what is tested here is the guard on Edit and
    // Delete and not the showing of the bill.
    setLockedPeriod(QDate(2024, 4, 1), QDate(2024, 6, 30));
    // User 5 gets the lock message and no password question. User -1, further down, is asked for
    // the password in the same locked period and may edit with the right one.
    ctx().gUserId = 5;
    const QString locked = "Data has been lock for the period from 01-Apr-2024 to 30-Jun-2024";
    scripted().expect(locked, ui::vbOK, "Validation message");
    w->runCommand(ItemDocWindow::CmdEdit);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
    scripted().expect(locked, ui::vbOK, "Validation message");
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(rowsOf(sp).first(), "SP 1");
    // A wrong password refuses too.
    ctx().gUserId = -1;
    scripted().expectInput("Password for edit / delete?", QString("no"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    w->runCommand(ItemDocWindow::CmdEdit);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    // The number stays fixed while a stored bill is edited, but the stock box can be changed.
    EXPECT_FALSE(w->TxtDocNo->isEnabled());
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
}

TEST_F(StoredBillsTest, ABatchLineShownAgainCostsWhatItsBatchFirstCameInAt)
{
    const long b = batch("B1", "2025-12-31", 10);  // opening stock at 18 a box
    FrmSalesPhrmI* w = newBill();
    pickRow(0);
    typeCell(*w, 1, colPrdCode, "BC");
    backFromPicker(*w);
    typeCell(*w, 1, colQty, "4");
    ASSERT_TRUE(save(*w));
    const qint64 sp = year().query("Select SPId from SP where DocId = 93").field(0, 0).toInt();
    // A customer's return of the batch at the sale rate, dated before the bill.
    movement(b, 96, QDate(2024, 5, 10), 2, 25, 25);
    ASSERT_TRUE(w->showStored(sp));
    // 4 boxes at 25 are 100, less 4 at the opening cost of 18, which is 72: profit 28. Had the
    // return at 25 been taken as the cost, the profit would be 0.
    EXPECT_EQ(cells(*w, 1, {colPurRate, colProfit}), QStringList({"18.00", "28.00"}));
    EXPECT_EQ(w->footer->label("LblNetPrft")->text(), "28.00");
    // Edited and saved again, the line keeps that cost.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    ASSERT_TRUE(save(*w));
    // The line's cost is stored in Disc2Rate, so 18 here shows that the second save did not pick
    // up the 25 either.
    EXPECT_EQ(dumpRows(year(), "Select Disc2Rate from SPDet"), QStringList{"18"});
}

TEST_F(StoredBillsTest, DeleteRemovesEveryRowOfEachKindOfBill)
{
    // A credit bill saved through the window (its bill-wise item with it).
    FrmSalesPhrmI* w = newBill();
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "10");
    ASSERT_TRUE(save(*w));
    const qint64 credit = year().query("Select max(SPId) from SP").field(0, 0).toInt();
    // A cash bill, a "Don't Update Stock" bill holding a batch, a bill from two challans.
    const qint64 cash = storeBill(2, {storedLine(1, Loose, Strip, 1, 10, 10)}, 10);
    // The bill becomes a cash bill by its Grp1Id, set straight in the table.
    year().execute("Update SP set Grp1Id = 2 where SPId = ?", {cash});
    // The batch row has to exist first, as the line below refers to it by its id 70.
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (70, 1, 503, 'B7', "
                   "'2025-12-31')");
    itemdocs::ItemLine batched = storedLine(1, Batched, Box, 1, 25, 25);
    batched.batchCtrl = true;
    batched.PrdEntId = 70;
    batched.RgEntNo = "B7";
    batched.RgPgNo = "31/Dec/2025";
    // Built by hand and saved through the writer, since this bill needs UpStk "2", the value for
    // "Don't Update Stock", together with a batch line.
    const qint64 dus = [&] {
        itemdocs::ItemDoc d;
        d.DocPref = "S";
        d.DocNo = 3;
        d.NewId = d.OldId = 1;
        d.GdnId = d.CostId = 1;
        d.DocId = 93;
        d.DocDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.Act1Id = d.CNTId = Party;
        d.DueDays = "0";
        d.UpStk = "2";
        d.lines = {batched};
        d.netAmount = 25;
        return itemdocs::ItemDocWriter(year(), *ctx().gCnMst).save(d, itemdocs::salesProfile(93)).SPId;
    }();
    ASSERT_GT(dus, 0);
    std::vector<long> challans;
    for (long no : {1, 2}) {
        Challan c;
        c.docNo = no;
        c.docDate = QDate(2024, 5, 20);
        c.partyId = Party;
        c.lines.push_back({Loose, Strip, 1, 0, 10, 1, 0, 0, {}, {}});
        challans.push_back(writeChallan(year(), c));
    }
    std::vector<itemdocs::ItemLine> taken;
    for (int i = 0; i < 2; ++i) {
        itemdocs::ItemLine l = storedLine(i + 1, Loose, Strip, 1, 10, 10);
        // The challan's id on the line is what ties the two together: the save writes the bill's
        // id into the LinkId of both challans, as the check below shows.
        l.LnkTrnId = challans[size_t(i)];
        l.LnkDocNo = QString("DC%1").arg(i + 1);
        taken.push_back(l);
    }
    const qint64 fromChallans = storeBill(4, taken, 20);
    EXPECT_EQ(dumpRows(year(), "Select LinkId from SP where DocId = 95 order by SPId"),
              QStringList({QString::number(fromChallans), QString::number(fromChallans)}));

    // Same tables in the same order as `rowsOf` lists them; a table added there needs its entry
    // here.
    const QStringList gone{"SP 0", "SPDet 0", "PrdEntDet 0", "MdlsDefM 0", "SF1 0", "SF2 0", "File1 0", "File2 0"};
    for (const qint64 sp : {credit, cash, dus, fromChallans}) {
        SCOPED_TRACE(sp);
        // Without this check a bill that was never stored would pass as deleted.
        ASSERT_EQ(rowsOf(sp).first(), "SP 1");
        ASSERT_TRUE(w->showStored(sp));
        deleteShown(*w);
        EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
        EXPECT_EQ(w->lngTrnId, 0);
        EXPECT_EQ(rowsOf(sp), gone);
    }
    // `rowsOf` does not look at AgA1, so its rows are counted here for the four bills together.
    EXPECT_EQ(year().query("Select count(*) from AgA1 where DocId = 93").field(0, 0).toInt(), 0);
    // Deleting the bill sets the LinkId of its challans back to 0 but leaves the challans
    // themselves.
    EXPECT_EQ(dumpRows(year(), "Select LinkId from SP where DocId = 95 order by SPId"), QStringList({"0", "0"}));
    // A sale never created its batch: the batch stays.
    EXPECT_EQ(dumpRows(year(), "Select RgEntNo from PrdEnt where PrdEntId = 70"), QStringList{"B7"});
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
}

TEST_F(StoredBillsTest, AFailingStepLeavesEveryRowAndTheBillShown)
{
    const qint64 sp = loose(1);
    const QStringList before = rowsOf(sp);
    ASSERT_EQ(before.first(), "SP 1");
    // The trigger makes the delete fail at File2, one of the linked tables. Rows removed before
    // that step must come back, which the comparison of the eight counts shows.
    year().execute("CREATE TRIGGER forced BEFORE DELETE ON File2 BEGIN SELECT RAISE(ABORT, 'forced'); END");
    FrmSalesPhrmI* w = open(93);
    ASSERT_TRUE(w->showStored(sp));
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    scripted().expect("Deleting ", ui::vbOK, "Information Message");
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(rowsOf(sp), before);
    EXPECT_EQ(w->lngTrnId, sp);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w->FG->textMatrix(1, colPrdId), "501");
    year().execute("DROP TRIGGER forced");
}

} // namespace
} // namespace vv::test

namespace vv::test {
namespace {

// A walk-in bill carries no footer tax and no free goods charge: one stored
// with them, edited and saved again, keeps its line total as its net.
TEST_F(StoredBillsTest, AWalkInBillSavedAgainKeepsNoFooterTaxOrFreeGoods)
{
    setFormOptions(1, 2);
    // The stored net of 107 is the line's 100 plus the tax of 5 and the free goods charge of 2 set
    // below.
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 1, 100, 100)}, 107, 210);
    year().execute("Update SP set STaxRate = 5, STaxVal = 5, TOTRate = 2, TOTVal = 2, STaxType = '1' where SPId = ?",
                   {sp});
    FrmSalesPhrmI* w = open(210);
    w->runCommand(ItemDocWindow::CmdCancel);
    ASSERT_TRUE(w->showStored(sp));
    // The extra 7 is already dropped when the bill is shown, before any edit.
    EXPECT_EQ(w->footer->label("LblNet")->text(), "100.00");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    ASSERT_TRUE(save(*w));
    // File1Id is selected as the fifth field but cut off by `section`, leaving the four values
    // that must be 0.
    EXPECT_EQ(dumpRows(year(), QString("Select STaxRate, STaxVal, TOTRate, TOTVal, File1Id from SP where SPId = %1").arg(sp))
                  .first()
                  .section('|', 0, 3),
              "0|0|0|0");
    // The account entry has to follow the new net: 100 and not the stored 107.
    EXPECT_EQ(dumpRows(year(), QString("Select DocAmt from File1 where File1Id = (Select File1Id from SP where SPId = %1)")
                                   .arg(sp)),
              QStringList{"100"});
}

} // namespace
} // namespace vv::test
