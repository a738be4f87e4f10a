// The delivery challan with a godown per line, driven with the clerk's keys:
// two batch lines from two godowns, each batch picked in its line's godown,
// saved into rows in each line's godown with the header in the first
// line's, shown again, saved again under the same ids, deleted; the
// refusals of the grid and of the save; a failure part way and another
// workstation deleting the challan meanwhile.

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"

#include "common/libprint.h"
#include "entries/challans/FrmDCPhrmDG.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::test {
namespace {

using entries::challans::FrmDCPhrmDG;
namespace dg = entries::dg;

class DCDGWindowTest : public ItemDocWindowTest<SalesBatchTest, FrmDCPhrmDG> {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        entries::challans::registerChallanBatchPicker();
        addSideGodown();
        setEditPassword();
        standInPrint("RptPhrmBill");
        // B1: 12 boxes at MRP 25.00 in the main godown; B2: 8 boxes at MRP 30.00 in the side godown only.
        b1 = batch("B1", "2026-06-30", 12, 25, 18);
        b2 = batch("B2", "2026-09-30", 0);
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocDate, UpStk) "
                       "VALUES (50, 1, 1, 1, 2, 92, '2024-04-20', '1')");
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                       "DocDate, BasQty, UnitId, Qty1, BasRate, MRPRate) VALUES ((SELECT max(PrdEntDetId) + 1 FROM "
                       "PrdEntDet), ?, 1, 1, 2, 1, 92, 50, '2024-04-20', 8, 2, 0, 20, 30)",
                       {b2});
    }
    void TearDown() override
    {
        delete window.data();
        app::WindowRegistry::instance().remove("RptPhrmBill");
        entries::setBatchPicker(95, nullptr);
        entries::setBatchPicker(95, nullptr, entries::PickerLayout::GodownPerLine);
        SalesBatchTest::TearDown();
    }

    FrmDCPhrmDG& open() { return openWindow(QStringLiteral("FrmDCPhrmDG")); }
    static void chooseGodown(FrmDCPhrmDG& w, int row, const QString& name)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, dg::colGodown);
        QTest::keyClicks(w.FG, name.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboGdn->isVisible(); }, 2000));
        w.CboGdn->hidePopup();
        w.CboGdn->setEditText(name);
        QTest::keyClick(w.CboGdn, Qt::Key_Return);
        QTest::qWait(5);
    }
    static void chooseUnit(FrmDCPhrmDG& w, int row, const QString& typed) { chooseUnitIn(w, row, dg::colUnit, typed); }
    // The picker: the listed batches, then row `row` taken by OK (Cancel for -1).
    static void pick(int row, QStringList* listed = nullptr)
    {
        pickListed<entries::common::frmPhrmQtyDG>(row, listed);
    }
    void start(FrmDCPhrmDG& w) { startNew(w, "DC", "Do you want to add new DC?", QDate(2024, 6, 1)); }
    // Line 1: 5 of B1 from the main godown; line 2: all 8 of B2 from the side godown with 5 % tax.
    void twoLines(FrmDCPhrmDG& w, QStringList* listed = nullptr)
    {
        typeCell(w, 1, dg::colPrdCode, "bc");
        pick(0, listed);
        chooseGodown(w, 1, "main godown");
        typeCell(w, 1, dg::colQty, "5");
        typeCell(w, 2, dg::colPrdCode, "bc");
        pick(0, listed);
        chooseGodown(w, 2, "SIDE GODOWN");
        typeCell(w, 2, dg::colTaxRate, "5");
    }

    long b1 = 0, b2 = 0;
};

TEST_F(DCDGWindowTest, TwoGodownsSavedShownSavedAgainAndDeleted)
{
    // Cost centres of another location are not listed.
    ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 2, 'FAR COST')");
    FrmDCPhrmDG& w = open();
    ASSERT_EQ(w.CboCost->count(), 1);
    EXPECT_EQ(w.CboCost->itemText(0), "MAIN");
    EXPECT_EQ(w.windowTitle(), "Delivery Challan");
    EXPECT_EQ(w.FG->cols(), 22);
    start(w);
    QStringList listed;
    twoLines(w, &listed);
    // Each picker lists the batches of its line's godown only.
    EXPECT_EQ(listed, (QStringList{"B1|12.00|25.00", "B2|8.00|30.00"}));
    EXPECT_EQ(cells(w, 1, {dg::colGodown, dg::colGdnId, dg::colBatchNo, dg::colQty, dg::colRate, dg::colTotAmt}),
              (QStringList{"main godown", "1", "B1", "5", "25.00", "125.00"}));
    EXPECT_EQ(cells(w, 2, {dg::colGdnId, dg::colBatchNo, dg::colQty, dg::colRate, dg::colTaxVal, dg::colTotAmt}),
              (QStringList{"2", "B2", "8.00", "30.00", "12.00", "252.00"}));
    activate(w);
    typeIn(w.footer->rateBox(1), "10");
    EXPECT_EQ(w.footer->label("LblGross")->text(), "377.00");
    EXPECT_EQ(w.footer->label("LblNet")->text(), "414.70");

    activate(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_TRUE(w.blnSaved);
    db::Connection& y = year();
    const QString sp = dumpRows(y, "Select SPId from SP where DocId = 95").value(0);
    EXPECT_EQ(dumpRows(y, "Select DocPref, DocNo, GdnId, CNTId, STaxRate, STaxVal, STaxType, Act2Id, Grp2Id "
                          "from SP where DocId = 95"),
              QStringList{"DC|1|1|0|10|37.7||2|6"});
    EXPECT_EQ(dumpRows(y, "Select GdnId, DocPrefix, DocNo from SF1"), QStringList{"1|DC|1"});
    EXPECT_EQ(dumpRows(y, "Select SrNo, PGdnId, Qty, Rate, BasQty, BasRate, ExRate, ExPUnit, MRPRate from SPDet "
                          "where SpId = " + sp + " order by SrNo"),
              (QStringList{"1|1|5|25|5|25|0|0|0", "2|2|8|30|8|30|5|12|0"}));
    EXPECT_EQ(dumpRows(y, "Select PGdnId, Qty, Rate from SF2 order by SrNo"), (QStringList{"1|5|25", "2|8|30"}));
    EXPECT_EQ(dumpRows(y, "Select PrdEntId, GdnId, BasQty from PrdEntDet where DocId = 95 order by SpDetId"),
              (QStringList{QString::number(b1) + "|1|5", QString::number(b2) + "|2|8"}));
    EXPECT_EQ(dumpRows(y, "Select MdlId, EngnId, MdlFrTrnId from MdlsDefM"), QStringList{"20|2|" + sp});
    EXPECT_EQ(dumpRows(y, "Select count(*) from File1"), QStringList{"0"});
    EXPECT_DOUBLE_EQ(balance(b1, 1), 7);
    EXPECT_DOUBLE_EQ(balance(b2, 2), 0);
    const QStringList ids = dumpRows(y, "Select SF1Id from SF1") + dumpRows(y, "Select MdlDefMId from MdlsDefM");

    // Shown again: each line's godown and the balance its batch has for this challan.
    showNumber(w, "1");
    EXPECT_EQ(cells(w, 1, {dg::colGodown, dg::colQty, dg::colBatchBal, dg::colBasRate, dg::colTotAmt}),
              (QStringList{"MAIN GODOWN", "5", "12", "25.00", "125.00"}));
    EXPECT_EQ(cells(w, 2, {dg::colGodown, dg::colQty, dg::colBatchBal, dg::colTaxVal, dg::colTotAmt}),
              (QStringList{"SIDE GODOWN", "8", "8", "12.00", "252.00"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "414.70");
    // Print hands the shown challan and the words of its net.
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Delivery Challan Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 95);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId, sp.toLong());
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].words, VxToWords(414.70, 0));

    // Saved again unchanged: the same ids, its own quantities counted back.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(dumpRows(y, "Select SPId from SP where DocId = 95"), QStringList{sp});
    EXPECT_EQ(dumpRows(y, "Select SF1Id from SF1") + dumpRows(y, "Select MdlDefMId from MdlsDefM"), ids);
    EXPECT_EQ(dumpRows(y, "Select count(*) from SPDet"), QStringList{"2"});
    EXPECT_DOUBLE_EQ(balance(b1, 1), 7);

    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the DC?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    for (const char* t : {"SPDet", "SF1", "SF2", "MdlsDefM"})
        EXPECT_EQ(dumpRows(y, QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    EXPECT_DOUBLE_EQ(balance(b1, 1), 12);
    EXPECT_DOUBLE_EQ(balance(b2, 2), 8);

    // Close asks nothing.
    w.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
}

// The stored header and line of a challan, column by column as the challan
// keeps them: the dispatched-through text also names the transporter, and a
// line keeps its rate as typed in Rate alone (no typed rate, free quantity,
// MRP, retail code or tax-type code of its own).
TEST_F(DCDGWindowTest, TheStoredRowsColumnByColumn)
{
    FrmDCPhrmDG& w = open();
    start(w);
    auto* through = w.findChild<QLineEdit*>("TxtDispTrue");
    ASSERT_TRUE(through);
    typeIn(through, "CITY ROADWAYS");
    typeCell(w, 1, dg::colPrdCode, "bc");
    pick(0);
    chooseGodown(w, 1, "main godown");
    typeCell(w, 1, dg::colQty, "4");
    typeCell(w, 1, dg::colRate, "22.5");
    typeCell(w, 1, dg::colDiscRate, "10");
    activate(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_TRUE(w.blnSaved);
    db::Connection& y = year();
    EXPECT_EQ(dumpRows(y, "Select DispThrough, TPTName, CNTId, DcNo, STaxType, TOTRate, TOTVal, RoundUp, IssTime, "
                          "VehNo, UpStk, DCGRN, LinkId from SP where DocId = 95"),
              QStringList{"CITY ROADWAYS|CITY ROADWAYS|0|||0|0|0|00:00||1|0|0"});
    // 4 at 22.50 = 90.00, 10 % off = 9.00.
    EXPECT_EQ(dumpRows(y, "Select SrNo, Qty, Rate, Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, "
                          "MRPRate, RetlCode, PrdExt3, PrdExt4, PrdExt5, Qty1, Qty2, Qty3, Qty4, SpDetExt, BasQty, "
                          "BasRate, PGdnId, RgEntNo from SPDet"),
              QStringList{"1|4|22.5|10|9|0|0|0|0|0|||||0|0|0|0||4|22.5|1|B1"});
}

// The grid's refusals: a batch quantity above the line godown's balance when
// typed and (after another workstation issued meanwhile) at the save; a
// cancelled picker removes the line; a godown no master has.
TEST_F(DCDGWindowTest, RefusalsOfTheGridAndOfTheSave)
{
    FrmDCPhrmDG& w = open();
    start(w);
    // A name no product bears: its message with the information icon; the list stays.
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, dg::colPrdName);
    QTest::keyClicks(w.FG, "z");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbPrd->isVisible(); }, 2000));
    w.cmbPrd->hidePopup();
    w.cmbPrd->setEditText("zz syrup");
    scripted().expect("The following product not found in master.", ui::vbOK, "Informative message");
    QTest::keyClick(w.cmbPrd, Qt::Key_Return);
    scripted().verify();
    EXPECT_EQ(scripted().shown().back().text, QStringLiteral("The following product not found in master.\r\nzz syrup"));
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    EXPECT_TRUE(w.cmbPrd->isVisible());
    w.cmbPrd->setEditText(QString());
    QTest::keyClick(w.cmbPrd, Qt::Key_Return);

    typeCell(w, 1, dg::colPrdCode, "bc");
    pick(0);
    chooseGodown(w, 1, "MAIN GODOWN");
    scripted().expect("This is more than balance quantity!", ui::vbOK, "Validation message");
    typeCell(w, 1, dg::colQty, "13");
    scripted().verify();
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    typeCell(w, 1, dg::colQty, "10");
    EXPECT_EQ(w.FG->textMatrix(1, dg::colQty), "10");

    // Cancel in the picker gives the line up.
    typeCell(w, 2, dg::colPrdCode, "bc");
    pick(-1);
    chooseGodown(w, 2, "MAIN GODOWN");
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_TRUE(w.FG->textMatrix(2, dg::colPrdId).isEmpty());
    EXPECT_EQ(w.FG->col(), dg::colBatchNo) << "one cell right of the godown, as after any choice";

    // A godown no master has, and an empty one.
    typeCell(w, 2, dg::colPrdCode, "bs");
    scripted().expect("Godwn not found in the master.", ui::vbOK, "Message");
    chooseGodown(w, 2, "NOWHERE");
    scripted().verify();
    scripted().expect("Please Select Godown", ui::vbOK);
    QTest::keyClick(w.CboGdn, Qt::Key_Backspace);
    w.CboGdn->setEditText(QString());
    QTest::keyClick(w.CboGdn, Qt::Key_Return);
    scripted().verify();
    w.CboGdn->hide();

    chooseGodown(w, 2, "MAIN GODOWN");
    typeCell(w, 2, dg::colRate, "24");

    // Another workstation issues 3 of B1 from the main godown: 10 no longer stand.
    movement(b1, 93, QDate(2024, 5, 1), 3);
    scripted().expect("Product Quantity is more than balance quantity", ui::vbOK, "Message");
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SPDet"), QStringList{"0"});
}

// A line whose godown was never chosen, saved with F6 from the grid: the
// save's checks ask for no godown, and the line is stored in godown 0 (the
// challan's header takes its first line's godown, 0 too).
TEST_F(DCDGWindowTest, ALineWithoutItsGodownIsStoredInGodownNought)
{
    // The syrup's general sale rate: 24.00 a box, whatever the godown.
    ctx().gCnMst->execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                          "PurRate, SalRate) VALUES (900, 1, 502, 2, '1', '2024-04-01', 0, 20, 24)");
    FrmDCPhrmDG& w = open();
    start(w);
    typeCell(w, 1, dg::colPrdCode, "bs");
    ASSERT_EQ(w.FG->textMatrix(1, dg::colTotAmt), "24.00");
    activate(w);
    w.FG->setFocus();
    QTest::keyClick(w.FG, Qt::Key_F6);
    ASSERT_TRUE(w.blnSaved);
    db::Connection& y = year();
    EXPECT_EQ(dumpRows(y, "Select GdnId from SP where DocId = 95"), QStringList{"0"});
    EXPECT_EQ(dumpRows(y, "Select PGdnId, Qty from SPDet"), QStringList{"0|1"});
    EXPECT_EQ(dumpRows(y, "Select PGdnId, Qty from SF2"), QStringList{"0|1"});
    EXPECT_EQ(dumpRows(y, "Select GdnId from SF1"), QStringList{"0"});
}

// A unit change: a line without batches keeps its own quantity and rate,
// converted (2 boxes at 24.00 → 24 strips at 2.00); a batch line takes its
// whole balance at the batch MRP in the new unit (12 boxes → 144 strips at 25.00 / 12).
TEST_F(DCDGWindowTest, AUnitChangeOfEachKindOfLine)
{
    FrmDCPhrmDG& w = open();
    start(w);
    typeCell(w, 1, dg::colPrdCode, "bs");
    chooseGodown(w, 1, "MAIN GODOWN");
    typeCell(w, 1, dg::colQty, "2");
    typeCell(w, 1, dg::colRate, "24");
    chooseUnit(w, 1, "Str");
    EXPECT_EQ(cells(w, 1, {dg::colUnit, dg::colQty, dg::colRate, dg::colAmount}),
              (QStringList{"Str", "24", "2.00", "48.00"}));
    typeCell(w, 2, dg::colPrdCode, "bc");
    pick(0);
    chooseGodown(w, 2, "MAIN GODOWN");
    chooseUnit(w, 2, "Str");
    EXPECT_EQ(cells(w, 2, {dg::colUnit, dg::colQty, dg::colRate}), (QStringList{"Str", "144", "2.08"}));
}

// A save failing part way leaves nothing written and the window as typed;
// another workstation deleting the challan while it is edited refuses the save.
TEST_F(DCDGWindowTest, FailurePartWayAndADeletedChallan)
{
    FrmDCPhrmDG& w = open();
    start(w);
    twoLines(w);
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON PrdEntDet WHEN NEW.DocId = 95 AND NEW.GdnId = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving): disk is full", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w.FG->textMatrix(2, dg::colBatchNo), "B2");
    for (const char* t : {"SPDet", "SF1", "SF2", "MdlsDefM"})
        EXPECT_EQ(dumpRows(year(), QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SP where DocId = 95"), QStringList{"0"});
    year().execute("DROP TRIGGER fail");
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);

    // A delete failing part way keeps every row.
    showNumber(w, "1");
    year().execute("CREATE TRIGGER fail BEFORE DELETE ON SF2 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the DC?", ui::vbYes);
    scripted().expect("Deleting ", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    year().execute("DROP TRIGGER fail");
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SPDet"), QStringList{"2"});
    EXPECT_DOUBLE_EQ(balance(b2, 2), 0);

    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    typeCell(w, 2, dg::colQty, "6");
    {
        db::Connection other(year().path());
        itemdocs::ItemDocWriter(other, *ctx().gCnMst).remove(w.lngTrnId, itemdocs::challanDgProfile());
    }
    scripted().expect(itemdocs::kGoneText, ui::vbOK);
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(2, dg::colQty), "6");
}

// A challan an invoice took is neither edited nor deleted.
TEST_F(DCDGWindowTest, AChallanAnInvoiceTookIsKept)
{
    FrmDCPhrmDG& w = open();
    start(w);
    twoLines(w);
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    const QString sp = dumpRows(year(), "Select SPId from SP where DocId = 95").value(0);
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, DCGRN) "
                   "VALUES (90, 1, 1, 93, 'S', 4, '2024-06-03', ?)",
                   {sp.toLongLong()});
    showNumber(w, "1");
    scripted().expect("Can't Edit/Update. Sales bill 'S4 Dated 03-06-2024' is prepared using this challan.", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Can't delete. Sales has been made from this DC.", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SPDet where SpId = " + sp), QStringList{"2"});
}

} // namespace
} // namespace vv::test
