// The older wholesale invoice with a godown on every line, driven with the
// clerk's keys: three lines in three godowns (two batch lines, each batch
// picked in its line's godown), saved into rows in each line's godown with
// the header in the first line's, shown again by number with the same
// figures and balances, edited and deleted; the picker's refusals; the
// footer pairs; a failure part way and another workstation's delete.

#include "salesbatch/salesbatch_fixture.h"

#include "common/passwords.h"
#include "entries/common/footerpairs.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/common/linegodown.h"
#include "entries/sales/FrmSalesPhrmDG.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QLabel>

namespace vv::test {
namespace {

using entries::common::frmPhrmQtyDG;
using entries::sales::FrmSalesPhrmDG;
namespace dg = entries::sales::dg;

class SalesDgTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        registerSalesDgBatchPicker();
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        db::Connection& m = *ctx().gCnMst;
        // LOOSE TABS sells at 10.00 a strip from the third godown.
        m.execute("INSERT INTO PrdGdnRate (PGRId, NewId, PrdId, GdnId, UnitId, RateDate, SalRate) "
                  "VALUES (1, 1, 501, 3, 1, '2024-04-01', 10)");
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SIDE GODOWN')");
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (3, 1, 'THIRD GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 2, 'ELSEWHERE')");
        // B1: 20 boxes in the main godown at MRP 25. B2: 8 boxes into the side godown at MRP 30.
        b1 = batch("B1", "2025-12-31", 20);
        b2 = batch("B2", "2025-11-30", 0);
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocDate, UpStk) "
                       "VALUES (50, 1, 1, 1, 2, 92, '2024-04-20', '1')");
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                       "DocDate, BasQty, UnitId, Qty1, BasRate, MRPRate) VALUES ((SELECT max(PrdEntDetId) + 1 FROM "
                       "PrdEntDet), ?, 1, 1, 2, 1, 92, 50, '2024-04-20', 8, 2, 0, 20, 30)",
                       {b2});
    }
    void TearDown() override
    {
        entries::setBatchPicker(93, nullptr, entries::PickerLayout::GodownPerLine);
        SalesBatchTest::TearDown();
    }
    FrmSalesPhrmDG* openDg()
    {
        auto* w = new FrmSalesPhrmDG;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
        windows.push_back(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::qWait(1);
        return w;
    }
    FrmSalesPhrmDG* newDgBill(int no = 1)
    {
        FrmSalesPhrmDG* w = openDg();
        w->TxtDocPrefix->setText("S");
        w->TxtDocNo->setText(QString::number(no));
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
        w->runCommand(ItemDocWindow::CmdNew);
        w->DTPDate->setValue(QDate(2024, 6, 1));
        w->DTPDueDate->setValue(QDate(2024, 6, 1));
        w->optCredit->click();
        w->TxtParty->setText("R1");
        EXPECT_TRUE(w->TxtParty_Validate());
        return w;
    }
    // The line's godown typed in its list and taken with Enter.
    static void chooseGodown(FrmSalesPhrmDG& w, int row, const QString& name)
    {
        w.activateWindow();
        w.FG->setFocus();
        w.FG->setCurrentCell(row, dg::colGodown);
        QTest::keyClicks(w.FG, name.left(1));
        QComboBox* list = w.godownList->list();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        list->hidePopup();
        list->setEditText(name);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::qWait(5);
    }
    static void pickDgRow(int row)
    {
        onModal<frmPhrmQtyDG>([row](frmPhrmQtyDG& p) {
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        });
    }
    // Line 1 B1 in the main godown, 8 boxes at 25.00; line 2 B2 in the side
    // godown, 5 boxes at 30.00 less 10 %, 5 % tax; line 3 LOOSE TABS in the
    // third godown, 3 strips at its rate there, 10.00. Gross 200 + 141.75 + 30 = 371.75.
    FrmSalesPhrmDG* typedBill(int no = 1)
    {
        FrmSalesPhrmDG* w = newDgBill(no);
        typeCell(*w, 1, 1, "BC");
        pickDgRow(0);
        chooseGodown(*w, 1, "main godown");
        backFromPicker(*w);
        EXPECT_EQ(cells(*w, 1, {3, 4, 7, 8, 19}), QStringList({"main godown", "B1", "20.00", "25.00", "1"}));
        typeCell(*w, 1, 7, "8");
        typeCell(*w, 2, 1, "BC");
        pickDgRow(0);
        chooseGodown(*w, 2, "SIDE GODOWN");
        backFromPicker(*w);
        EXPECT_EQ(cells(*w, 2, {4, 7, 8, 19}), QStringList({"B2", "8.00", "30.00", "2"}));
        typeCell(*w, 2, 7, "5");
        typeCell(*w, 2, 10, "10");
        typeCell(*w, 2, 12, "5");
        typeCell(*w, 3, 1, "LT");
        chooseGodown(*w, 3, "THIRD GODOWN");
        backFromPicker(*w);
        // Without batches: quantity 1.00, the rate of the line's godown.
        EXPECT_EQ(cells(*w, 3, {7, 8, 14}), QStringList({"1.00", "10.00", "10.00"}));
        typeCell(*w, 3, 7, "3");
        return w;
    }
    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }
    long b1 = 0, b2 = 0;
};

TEST_F(SalesDgTest, ThreeGodownsSavedShownEditedAndDeleted)
{
    FrmSalesPhrmDG* w = typedBill();
    EXPECT_EQ(w->FG->cols(), 22);
    EXPECT_EQ(w->CboCost->count(), 1);  // the working location's cost centre only
    EXPECT_EQ(cells(*w, 2, {9, 11, 13, 14}), QStringList({"150.00", "15.00", "6.75", "141.75"}));
    EXPECT_EQ(w->footer->figure("LblGross"), 371.75);
    EXPECT_EQ(w->footer->figure("LblNet"), 371.75);
    ASSERT_TRUE(save(*w));

    const qint64 sp = year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt();
    EXPECT_EQ(rows("Select GdnId, SManId, IssTime, RemvTime, DCGRN from SP where SPId = " + QString::number(sp)),
              QStringList({"1|0|00:00|00:00|0"}));
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, Qty1, UnitId, Rate, BasQty, ExRate, ExPUnit, MRPRate, PrdExt5, RgEntNo, "
                   "PGdnId from SPDet where SPId = " + QString::number(sp) + " order by SrNo"),
              QStringList({"1|503|8|0|2|25|8|0|0|0||B1|1", "2|503|5|0|2|30|5|5|6.75|0||B2|2",
                           "3|501|3|0|1|10|3|0|0|0|||3"}));
    EXPECT_EQ(rows("Select PGdnId, BasQty from SF2 order by SrNo"), QStringList({"1|8", "2|5", "3|3"}));
    EXPECT_EQ(rows("Select GdnId from SF1 where DocId = 93"), QStringList({"1"}));
    EXPECT_EQ(rows("Select PrdEntId, GdnId, BasQty from PrdEntDet where DocId = 93 order by PrdEntId"),
              QStringList({QString::number(b1) + "|1|8", QString::number(b2) + "|2|5"}));
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList({"371.75"}));

    // Shown again by number: the same figures, each batch's balance in its
    // own godown with the bill's own issue counted back, its MRP per box.
    ASSERT_TRUE(w->showStored(sp));
    EXPECT_EQ(cells(*w, 1, {3, 4, 7, 8, 14, 16, 19, 20}),
              QStringList({"MAIN GODOWN", "B1", "8", "25.00", "200.00", "20", "1", "25.00"}));
    EXPECT_EQ(cells(*w, 2, {3, 7, 11, 13, 14, 16, 19, 20}),
              QStringList({"SIDE GODOWN", "5", "15.00", "6.75", "141.75", "8", "2", "30.00"}));
    EXPECT_EQ(cells(*w, 3, {3, 7, 14, 19}), QStringList({"THIRD GODOWN", "3", "30.00", "3"}));
    EXPECT_EQ(w->footer->figure("LblNet"), 371.75);

    // Edited: line 1 down to 6 boxes, saved under the same header ids.
    const QStringList ids = rows("Select SPId, LinkId from SP where SPId = " + QString::number(sp))
                            + rows("Select SF1Id from SF1 where DocId = 93");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    backFromPicker(*w);
    typeCell(*w, 1, 7, "6");
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(rows("Select SPId, LinkId from SP where DocId = 93") + rows("Select SF1Id from SF1 where DocId = 93"), ids);
    EXPECT_EQ(rows("Select GdnId, BasQty from PrdEntDet where DocId = 93 order by PrdEntId"),
              QStringList({"1|6", "2|5"}));

    ASSERT_TRUE(w->showStored(sp));
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
    EXPECT_EQ(year().query("Select count(*) from PrdEntDet where DocId = 93").field(0, 0).toInt(), 0);
}

// The picker: a batch another line holds is refused and the picker stays
// open; Cancel gives the new line up and nothing else; a godown without the
// product's batches lists nothing, OK disabled.
TEST_F(SalesDgTest, ThePickerRefusesATakenBatchAndCancelRemovesTheLine)
{
    FrmSalesPhrmDG* w = newDgBill();
    typeCell(*w, 1, 1, "BC");
    pickDgRow(0);
    chooseGodown(*w, 1, "MAIN GODOWN");
    backFromPicker(*w);
    typeCell(*w, 2, 1, "BC");
    bool stayedOpen = false;
    QStringList captions;
    onModal<frmPhrmQtyDG>([&](frmPhrmQtyDG& p) {
        for (const QLabel* l : p.findChildren<QLabel*>())
            captions << l->text();
        p.lvwClrQty->setSelectedRow(0);
        scripted().expect("Product with same Batch No & expiry date already selected.", ui::vbOK, "Message");
        QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        stayedOpen = p.isVisible();
        QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
    });
    chooseGodown(*w, 2, "MAIN GODOWN");
    backFromPicker(*w);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(captions.contains("Product Name :  ") && captions.contains("Unit :  ")) << captions.join('|').toStdString();
    EXPECT_EQ(w->FG->rows(), 3);  // line 1 and the entry row
    EXPECT_EQ(cells(*w, 1, {4, 7, 19}), QStringList({"B1", "20.00", "1"}));

    typeCell(*w, 2, 1, "BC");
    bool okEnabled = true;
    int listed = -1;
    onModal<frmPhrmQtyDG>([&](frmPhrmQtyDG& p) {
        okEnabled = p.cmdOk->isEnabled();
        listed = p.lvwClrQty->rowCount();
        QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
    });
    chooseGodown(*w, 2, "THIRD GODOWN");
    backFromPicker(*w);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(w->FG->rows(), 3);
}

// The godown list keeps an empty or unknown name, or another location's
// godown, open with its message. A godown stored without a location is
// offered by the list for every location, so the look-up finds it too.
TEST_F(SalesDgTest, AnEmptyOrUnknownGodownKeepsTheListOpen)
{
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (4, 1, 2, 'FAR GODOWN')");
    ASSERT_EQ(ctx().gLocId, 1);
    ASSERT_EQ(dumpRows(m, "Select count(*) from GdnMst where GdnId = 3 and LocId is null"), QStringList({"1"}));
    FrmSalesPhrmDG* w = newDgBill();
    typeCell(*w, 1, 1, "LT");
    QComboBox* list = w->godownList->list();
    scripted().expect("Please Select Godown");
    chooseGodown(*w, 1, " ");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->findText("FAR GODOWN"), -1);
    for (const char* name : {"NO SUCH", "FAR GODOWN"}) {
        SCOPED_TRACE(name);
        list->setEditText(name);
        scripted().expect("Godwn not found in the master.", ui::vbOK, "Message");
        QTest::keyClick(list, Qt::Key_Return);
        scripted().verify();
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(w->FG->num(1, dg::colGdnId), 0);
    }
    EXPECT_EQ(w->FG->textMatrix(1, 2), "LOOSE TABS");
    // Picked from the list: the godown without a location.
    const int third = list->findText("THIRD GODOWN");
    ASSERT_GE(third, 0);
    list->setCurrentIndex(third);
    QTest::keyClick(list, Qt::Key_Return);
    backFromPicker(*w);
    EXPECT_EQ(cells(*w, 1, {3, 19}), QStringList({"THIRD GODOWN", "3"}));
}

// The footer pairs on a gross of 1000.00: from their rates after a line
// change, then from the discount value typed.
TEST_F(SalesDgTest, TheFooterPairsFollowTheSideTyped)
{
    FrmSalesPhrmDG* w = newDgBill();
    typeCell(*w, 1, 1, "LT");
    chooseGodown(*w, 1, "THIRD GODOWN");
    backFromPicker(*w);
    typeCell(*w, 1, 7, "100");  // 100 strips at 10.00
    for (int p = 0; p < 4; ++p)
        w->footer->setPair(p, std::array<double, 4>{10, 5, 2, 1}[size_t(p)], 0);
    w->footer->intEditSrc = -1;
    w->CalBillTotals();
    EXPECT_EQ(w->footer->figure("LblGross"), 1000.0);
    EXPECT_EQ(w->footer->value(0), 100.0);
    EXPECT_EQ(w->footer->value(1), 45.0);
    EXPECT_EQ(w->footer->value(2), 18.0);
    EXPECT_EQ(w->footer->value(3), 9.0);
    EXPECT_EQ(w->footer->figure("LblNet"), 954.0);

    w->footer->valueBox(0)->setFocus();
    w->footer->valueBox(0)->selectAll();
    QTest::keyClicks(w->footer->valueBox(0), "50");
    QTest::keyClick(w->footer->valueBox(0), Qt::Key_Return);
    EXPECT_EQ(w->footer->rate(0), 5.0);
    EXPECT_EQ(w->footer->value(1), 47.5);
    EXPECT_EQ(w->footer->value(2), 19.0);
    EXPECT_EQ(w->footer->value(3), 9.5);
    EXPECT_EQ(w->footer->figure("LblNet"), 1007.0);
    EXPECT_TRUE(save(*w));
    EXPECT_EQ(rows("Select STaxRate, STaxVal from SP where DocId = 93"), QStringList({"5|47.5"}));
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList({"1007"}));
}

// The save's checks: a line without a godown; one batch on two lines; a
// batch beyond its stock in its line's godown; "Don't Update Stock" skips it.
TEST_F(SalesDgTest, TheSaveChecksEachLineInItsGodown)
{
    FrmSalesPhrmDG* w = typedBill();
    const QString gdn = w->FG->textMatrix(3, dg::colGdnId);
    w->FG->setTextMatrix(3, dg::colGdnId, "0");  // as a stored line without a godown
    scripted().expect("Enter Godown of the product.", ui::vbOK, "Message");
    EXPECT_FALSE(save(*w));
    w->FG->setTextMatrix(3, dg::colGdnId, gdn);

    w->FG->setTextMatrix(1, 7, "21");  // B1 holds 20 in the main godown
    scripted().expect("Product Quantity is more than balance quantity", ui::vbOK, "Message");
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
    w->ChkUpStk->setChecked(true);
    EXPECT_TRUE(save(*w));
    EXPECT_EQ(rows("Select UpStk from SP where DocId = 93"), QStringList{"2"});
}

TEST_F(SalesDgTest, OneBatchOnTwoLinesIsRefused)
{
    FrmSalesPhrmDG* w = typedBill();
    w->FG->setTextMatrix(2, 21, QString::number(b1));  // B1 again, as a stored bill could hold it
    scripted().expect("Product with same Batch no & Expiry date.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
}

// A failure part way leaves nothing and the bill typed; another
// workstation deleting the bill meanwhile refuses the re-save.
TEST_F(SalesDgTest, AFailedSaveKeepsTheBillAndADeletedBillIsRefused)
{
    FrmSalesPhrmDG* w = typedBill();
    year().execute("CREATE TRIGGER forced BEFORE INSERT ON PrdEntDet WHEN NEW.GdnId = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    scripted().setLenient(true);
    EXPECT_FALSE(save(*w));
    scripted().setLenient(false);
    ASSERT_FALSE(scripted().shown().empty());
    year().execute("DROP TRIGGER forced");
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "File1", "File2"})
        EXPECT_EQ(year().query(QString("Select count(*) from %1").arg(t)).field(0, 0).toInt(), t == QString("SP") ? 1 : 0)
            << t;
    EXPECT_EQ(year().query("Select count(*) from PrdEntDet where DocId = 93").field(0, 0).toInt(), 0);
    EXPECT_EQ(cells(*w, 2, {3, 7, 19}), QStringList({"SIDE GODOWN", "5", "2"}));
    ASSERT_TRUE(save(*w));

    const qint64 sp = year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt();
    ASSERT_TRUE(w->showStored(sp));
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    {
        itemdocs::ItemDocWriter other(year(), *ctx().gCnMst);
        ASSERT_TRUE(other.remove(sp, itemdocs::olderSalesDgProfile()).ok());
    }
    scripted().expect("Can't save. Somebody else has deleted this record.");
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w->FG->num(2, 7), 5);
}

// A line without batches changes unit by converting its own quantity and
// rate; it is saved in the second unit with its base quantity from the
// quantity alone (2 boxes at 120.00 = 24 strips at 10.00, base 2 boxes).
TEST_F(SalesDgTest, AUnitChangeConvertsALineWithoutBatches)
{
    ctx().gCnMst->execute("INSERT INTO PrdGdnRate (PGRId, NewId, PrdId, GdnId, UnitId, RateDate, SalRate) "
                          "VALUES (2, 1, 502, 3, 2, '2024-04-01', 120)");
    FrmSalesPhrmDG* w = newDgBill();
    typeCell(*w, 1, 1, "BS");
    EXPECT_EQ(w->FG->col(), 2);  // the code's Enter moves on to the product's name
    chooseGodown(*w, 1, "THIRD GODOWN");
    backFromPicker(*w);
    EXPECT_EQ(w->FG->textMatrix(1, 8), "120.00");
    typeCell(*w, 1, 7, "2");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, 6);
    QTest::keyClicks(w->FG, "S");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CboUnit1->isVisible(); }, 2000));
    w->CboUnit1->setEditText("STR");
    QTest::keyClick(w->CboUnit1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cells(*w, 1, {6, 7, 8, 9, 14, 17}), QStringList({"Str", "24", "10.00", "240.00", "240.00", "1"}));
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(rows("Select Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SPDet"), QStringList({"24|1|10|2|120|3"}));
    EXPECT_EQ(rows("Select Qty, BasQty, PGdnId from SF2"), QStringList({"24|2|3"}));
}

// The same product typed again on its line keeps its godown and batch;
// another product starts without them.
TEST_F(SalesDgTest, TheSameProductAgainKeepsItsGodownAndBatch)
{
    FrmSalesPhrmDG* w = newDgBill();
    typeCell(*w, 1, 1, "BC");
    pickDgRow(0);
    chooseGodown(*w, 1, "MAIN GODOWN");
    backFromPicker(*w);
    typeCell(*w, 1, 1, "BC");
    EXPECT_EQ(cells(*w, 1, {3, 4, 19, 21}), QStringList({"MAIN GODOWN", "B1", "1", QString::number(b1)}));
    typeCell(*w, 1, 1, "LT");
    EXPECT_EQ(cells(*w, 1, {2, 3, 4, 19, 21}), QStringList({"LOOSE TABS", "", "", "", ""}));
}

} // namespace
} // namespace vv::test
