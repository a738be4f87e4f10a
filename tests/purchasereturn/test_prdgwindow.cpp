// The purchase return with a godown per line, driven with the clerk's keys:
// two lines of two batches from two godowns, each batch picked in its
// line's godown; the same batch refused on a second line; a godown without
// stock; saved into rows in each line's godown with the header in the
// first line's; the bill-wise dialog after the commit while another
// workstation writes; shown again, edited and saved, and deleted.

#include "purchasereturn_fixture.h"

#include "entries/returns/FrmPurRetPhrmDG.h"
#include "entries/common/dgline.h"

namespace vv::test {
namespace {

using entries::returns::FrmPurRetPhrmDG;
namespace dg = entries::dg;

class PRDGWindowTest : public PurchaseReturnTest {
protected:
    void SetUp() override
    {
        PurchaseReturnTest::SetUp();
        b1 = batch("B1", "2026-06-30", 12, 25, 18);
        // Batch B2 came into the side godown only: 8 boxes at MRP 30.00.
        b2 = batch("B2", "2026-09-30", 0);
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocDate, UpStk) "
                       "VALUES (50, 1, 1, 1, 2, 92, '2024-04-20', '1')");
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                       "DocDate, BasQty, UnitId, Qty1, BasRate, MRPRate) VALUES ((SELECT max(PrdEntDetId) + 1 FROM "
                       "PrdEntDet), ?, 1, 1, 2, 1, 92, 50, '2024-04-20', 8, 2, 0, 20, 30)",
                       {b2});
    }
    FrmPurRetPhrmDG& openDg()
    {
        FrmPurRetPhrm& w = openReturn("FrmPurRetPhrmDG");
        return *qobject_cast<FrmPurRetPhrmDG*>(&w);
    }
    void startDg(FrmPurRetPhrmDG& w)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, "PR");
        scripted().expect("Do you want to add new Purchase Voucher?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        scripted().verify();
        w.DTPDate->setValue(QDate(2024, 6, 1));
        w.DTPDueDate->setValue(QDate(2024, 6, 1));
        typeIn(w.TxtParty, "R1");
    }
    // The line's godown typed in its list and taken with Enter.
    static void chooseGodown(FrmPurRetPhrmDG& w, int row, const QString& name)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, dg::colGodown);
        QTest::keyClicks(w.FG, name.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboGdn->isVisible(); }, 2000));
        // The name typed over what the dropped list offers, the list folded, Enter.
        w.CboGdn->hidePopup();
        w.CboGdn->setEditText(name);
        QTest::keyClick(w.CboGdn, Qt::Key_Return);
        QTest::qWait(5);
    }
    static void typeDgCell(FrmPurRetPhrmDG& w, int row, int col, const QString& text)
    {
        typeCell(w, row, col, text);
    }
    long b1 = 0, b2 = 0;
};

TEST_F(PRDGWindowTest, TwoGodownsSavedShownEditedAndDeleted)
{
    // Cost centres of another location are not listed.
    ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 2, 'FAR COST')");
    FrmPurRetPhrmDG& w = openDg();
    QStringList costs;
    for (int i = 0; i < w.CboCost->count(); ++i)
        costs << w.CboCost->itemText(i);
    EXPECT_EQ(costs, QStringList{"MAIN"});
    EXPECT_EQ(w.windowTitle(), "Purchase Return");
    EXPECT_EQ(w.FG->cols(), 22);
    startDg(w);
    // Line 1: by code, then its godown; the picker lists the main godown's batch.
    typeDgCell(w, 1, dg::colPrdCode, "bc");
    EXPECT_EQ(cells(w, 1, {dg::colPrdName, dg::colUnit, dg::colQty}), (QStringList{"BATCHED CAPS", "Box", "0.00"}));
    // No godown yet: the batch cell asks for it.
    scripted().expect("Enter godown of the product.", ui::vbOK, "Validation Message");
    activate(w);
    w.FG->setCurrentCell(1, dg::colQty);
    QTest::keyClicks(w.FG, "5");
    scripted().verify();
    QStringList listed;
    pickListed<entries::common::frmPhrmQtyDG>(0, &listed);
    chooseGodown(w, 1, "main godown");
    EXPECT_EQ(listed, QStringList{"B1|12.00|25.00"});
    EXPECT_EQ(cells(w, 1, {dg::colGodown, dg::colGdnId, dg::colBatchNo, dg::colQty, dg::colRate, dg::colBatchBal,
                           dg::colPrdEntId}),
              (QStringList{"main godown", "1", "B1", "12.00", "25.00", "12.00", QString::number(b1)}));
    typeDgCell(w, 1, dg::colQty, "5");
    EXPECT_EQ(cells(w, 1, {dg::colAmount, dg::colTotAmt}), (QStringList{"125.00", "125.00"}));

    // Line 2 in the side godown: B1 is not there, B2 is; B1 again would be refused.
    typeDgCell(w, 2, dg::colPrdCode, "bc");
    pickListed<entries::common::frmPhrmQtyDG>(0, &listed);
    chooseGodown(w, 2, "SIDE GODOWN");
    EXPECT_EQ(listed.last(), "B2|8.00|30.00");
    EXPECT_EQ(cells(w, 2, {dg::colGdnId, dg::colBatchNo, dg::colQty, dg::colRate}),
              (QStringList{"2", "B2", "8.00", "30.00"}));
    // A line tax of 5 % on the side godown's line, a footer tax of 10 % on top.
    typeDgCell(w, 2, dg::colTaxRate, "5");
    EXPECT_EQ(cells(w, 2, {dg::colTaxVal, dg::colTotAmt}), (QStringList{"12.00", "252.00"}));
    activate(w);
    typeIn(w.footer->rateBox(1), "10");
    EXPECT_EQ(w.footer->label("LblGross")->text(), "377.00");
    EXPECT_EQ(w.footer->label("LblNet")->text(), "414.70");

    // This window's save leaves the date of the last saved document as it was.
    ctx().gLastDocDate = QDate(2024, 5, 15);
    // The dialog runs after the commit: another workstation writes meanwhile.
    bool written = false;
    QString dialog;
    onModal<QDialog>([&](QDialog& d) {
        dialog = d.objectName();
        db::Connection other(ctx().gCnYear->path());
        other.execute("PRAGMA busy_timeout = 0");
        other.execute("BEGIN IMMEDIATE");
        other.execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo) VALUES (77, 1, 1, 94, 'G', 1)");
        other.execute("COMMIT");
        written = true;
        d.reject();
    });
    activate(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(dialog, "FrmBilAdjDoc");
    ASSERT_TRUE(w.blnSaved);
    EXPECT_TRUE(written);
    EXPECT_EQ(ctx().gLastDocDate, QDate(2024, 5, 15));

    db::Connection& y = year();
    const QString sp = dumpRows(y, "Select SPId from SP where DocId = 97").value(0);
    EXPECT_EQ(dumpRows(y, "Select GdnId, STaxRate, STaxVal, STaxType from SP where DocId = 97"),
              QStringList{"1|10|37.7|"});
    EXPECT_EQ(dumpRows(y, "Select GdnId from SF1"), QStringList{"1"});
    // The rate typed is the rate stored: no typed rate apart, no free quantity.
    EXPECT_EQ(dumpRows(y, "Select SrNo, PGdnId, Qty, Rate, ExRate, ExPUnit, MRPRate, PrdExt5, Qty1, Qty2, Qty3, Qty4 "
                          "from SPDet where SpId = " + sp + " order by SrNo"),
              (QStringList{"1|1|5|25|0|0|0||0|0|0|0", "2|2|8|30|5|12|0||0|0|0|0"}));
    EXPECT_EQ(dumpRows(y, "Select PGdnId from SF2 order by SrNo"), (QStringList{"1", "2"}));
    EXPECT_EQ(dumpRows(y, "Select PrdEntId, GdnId, BasQty, MRPRate from PrdEntDet where DocId = 97 order by SpDetId"),
              (QStringList{QString::number(b1) + "|1|5|0", QString::number(b2) + "|2|8|0"}));
    EXPECT_EQ(dumpRows(y, "Select ActEffect, DocAmt from File1"), QStringList{"1|414.7"});
    EXPECT_DOUBLE_EQ(balance(b1, 1), 7);
    EXPECT_DOUBLE_EQ(balance(b2, 2), 0);

    // Shown again: each line's godown and the balance its batch has for the return.
    activate(w);
    typeIn(w.TxtDocNo, "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    EXPECT_EQ(cells(w, 1, {dg::colGodown, dg::colQty, dg::colBatchBal, dg::colBasRate, dg::colTotAmt}),
              (QStringList{"MAIN GODOWN", "5", "12", "25.00", "125.00"}));
    EXPECT_EQ(cells(w, 2, {dg::colGodown, dg::colQty, dg::colBatchBal, dg::colTaxVal, dg::colTotAmt}),
              (QStringList{"SIDE GODOWN", "8", "8", "12.00", "252.00"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "414.70");

    // Edited unchanged and saved again: its own quantities count back.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdSave);
    }
    scripted().verify();
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(dumpRows(y, "Select SPId from SP where DocId = 97"), QStringList{sp});

    activate(w);
    typeIn(w.TxtDocNo, "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdDelete);
    }
    scripted().verify();
    EXPECT_EQ(dumpRows(y, "Select count(*) from PrdEntDet where DocId = 97"), QStringList{"0"});
    EXPECT_DOUBLE_EQ(balance(b1, 1), 12);
    EXPECT_DOUBLE_EQ(balance(b2, 2), 8);
}

TEST_F(PRDGWindowTest, PickerRefusesATakenBatchAndAnEmptyGodownRemovesTheLine)
{
    FrmPurRetPhrmDG& w = openDg();
    startDg(w);
    typeDgCell(w, 1, dg::colPrdCode, "bc");
    pickListed<entries::common::frmPhrmQtyDG>(0);
    chooseGodown(w, 1, "MAIN GODOWN");
    ASSERT_EQ(w.FG->textMatrix(1, dg::colBatchNo), "B1");
    // B1 again on line 2 is refused in the picker, which the clerk then cancels: the line goes.
    typeDgCell(w, 2, dg::colPrdCode, "bc");
    scripted().expect("Product with same Batch No & expiry date already selected.", ui::vbOK, "Message");
    pickListed<entries::common::frmPhrmQtyDG>(0);
    chooseGodown(w, 2, "MAIN GODOWN");
    scripted().verify();
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_TRUE(w.FG->textMatrix(2, dg::colPrdId).isEmpty());
    // A godown no master has stays refused in its list.
    typeDgCell(w, 2, dg::colPrdCode, "lt");
    scripted().expect("Godwn not found in the master.", ui::vbOK, "Message");
    chooseGodown(w, 2, "NOWHERE");
    scripted().verify();
    EXPECT_EQ(w.FG->textMatrix(2, dg::colGdnId), "");
}

// A save failing part way and a delete failing part way leave nothing half
// done and the window as it was; another workstation deleting the return
// while it is edited refuses the save.
TEST_F(PRDGWindowTest, FailuresPartWayAndADeletedReturn)
{
    FrmPurRetPhrmDG& w = openDg();
    startDg(w);
    typeDgCell(w, 1, dg::colPrdCode, "bc");
    pickListed<entries::common::frmPhrmQtyDG>(0);
    chooseGodown(w, 1, "MAIN GODOWN");
    typeDgCell(w, 2, dg::colPrdCode, "bc");
    pickListed<entries::common::frmPhrmQtyDG>(0);
    chooseGodown(w, 2, "SIDE GODOWN");
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON PrdEntDet WHEN NEW.DocId = 97 AND NEW.GdnId = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("(Saving): disk is full", ui::vbOK, "Informative message");
    {
        ModalCloser none;
        w.runCommand(ItemDocWindow::CmdSave);
        EXPECT_EQ(none.closed, 0) << "no bill-wise dialog for a save that failed";
    }
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w.FG->textMatrix(2, dg::colBatchNo), "B2");
    for (const char* t : {"SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(dumpRows(year(), QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    year().execute("DROP TRIGGER fail");
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdSave);
    }
    ASSERT_TRUE(w.blnSaved);

    // A delete failing after its first rows: every row stays.
    activate(w);
    typeIn(w.TxtDocNo, "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    year().execute("CREATE TRIGGER fail BEFORE DELETE ON SF2 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    scripted().expect("Validating ", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    year().execute("DROP TRIGGER fail");
    EXPECT_EQ(dumpRows(year(), "Select count(*) from SPDet"), QStringList{"2"});
    EXPECT_EQ(dumpRows(year(), "Select count(*) from PrdEntDet where DocId = 97"), QStringList{"2"});
    EXPECT_DOUBLE_EQ(balance(b2, 2), 0);

    // Edited while another workstation deletes it.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    typeDgCell(w, 2, dg::colQty, "6");
    {
        db::Connection other(year().path());
        itemdocs::ItemDocWriter(other, *ctx().gCnMst).remove(w.lngTrnId, itemdocs::purchaseReturnDgProfile());
    }
    scripted().expect(itemdocs::kGoneText, ui::vbOK);
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(2, dg::colQty), "6");
    EXPECT_DOUBLE_EQ(balance(b2, 2), 8);
}

// The balance is checked in the line's own godown: an issue of the batch from
// another godown leaves the line's 8 standing; one from its godown refuses it.
TEST_F(PRDGWindowTest, TheBalanceIsTheLinesGodowns)
{
    FrmPurRetPhrmDG& w = openDg();
    startDg(w);
    typeDgCell(w, 1, dg::colPrdCode, "bc");
    pickListed<entries::common::frmPhrmQtyDG>(0);
    chooseGodown(w, 1, "SIDE GODOWN");
    ASSERT_EQ(cells(w, 1, {dg::colBatchNo, dg::colQty}), (QStringList{"B2", "8.00"}));
    // Another workstation issues B2 out of the main godown (where it never was) and from the side godown.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocDate, UpStk) "
                   "VALUES (60, 1, 1, 1, 2, 93, '2024-05-02', '1')");
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                   "BasQty, UnitId) VALUES (900, ?, 1, 1, 1, 1, 93, 60, '2024-05-02', 3, 2)",
                   {b2});
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                   "BasQty, UnitId) VALUES (901, ?, 1, 1, 2, 1, 93, 60, '2024-05-02', 1, 2)",
                   {b2});
    scripted().expect("Product Quantity is more than balance quantity", ui::vbOK, "Message");
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdSave);
    }
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    typeDgCell(w, 1, dg::colQty, "7");
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdSave);
    }
    EXPECT_TRUE(w.blnSaved);
    EXPECT_DOUBLE_EQ(balance(b2, 2), 0);
}

TEST_F(PRDGWindowTest, TheLinesArithmeticAndATaxValueOnNothingTaxable)
{
    using namespace entries;
    auto none = [](const DGLine&, double q) { return q; };
    DGLine l;
    l.putPlain(dg::colQty, 10);
    l.put2(dg::colRate, 20);
    dgLineAmounts(l);
    commitDgCell(l, dg::colDiscRate, "5", none);
    commitDgCell(l, dg::colTaxRate, "5", none);
    // 200 less 10 discount, 5 % tax of 190 is 9.50.
    EXPECT_EQ(l.cell[dg::colTaxVal], "9.50");
    EXPECT_EQ(l.cell[dg::colTotAmt], "199.50");
    commitDgCell(l, dg::colDiscRate, "100", none);
    const DGCellResult r = commitDgCell(l, dg::colTaxVal, "3", none);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, "Amount and Discount can not be same.");
}

// A new party from the name box: group 4 for a name no account bears,
// group 5 for one an account of another group type bears.
TEST_F(PRDGWindowTest, AddPartyGroupByTheNameTyped)
{
    logInAsSuperUser();
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
              "(4, 1, 'Sundry Creditors', 'PRTY'), (5, 1, 'Sundry Debtors', 'PRTY'), (60, 1, 'Expenses', 'EXPN')");
    m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (70, 1, 'RENT PAID', 60)");
    FrmPurRetPhrmDG& w = openDg();
    startDg(w);
    for (const auto& [name, group] : {std::pair{"New Supplier", "Sundry Creditors"}, std::pair{"Rent Paid", "Sundry Debtors"}}) {
        w.CmbParty->setEditText(name);
        scripted().expect("There is no party with this name.\n Do you want to add new one?", ui::vbYes);
        EXPECT_FALSE(w.CmbParty_Validate());
        scripted().verify();
        QWidget* master = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (master = app::WindowRegistry::instance().shared("frmActMst")) != nullptr; }, 2000));
        auto* groups = master->findChild<QComboBox*>("cmbGrp");
        ASSERT_TRUE(groups);
        EXPECT_EQ(groups->currentText(), group) << name;
        delete master;
    }
}

// Enter on an emptied cell runs the column's check on the empty text: an
// emptied discount or tax cell holds the plain 0 and the line is worked out
// again; an emptied quantity leaves the line as it was.
TEST_F(PRDGWindowTest, AnEmptiedCellIsCheckedAsEmpty)
{
    FrmPurRetPhrmDG& w = openDg();
    startDg(w);
    typeDgCell(w, 1, dg::colPrdCode, "lt");
    chooseGodown(w, 1, "MAIN GODOWN");
    ASSERT_EQ(w.FG->textMatrix(1, dg::colGdnId), "1");
    typeDgCell(w, 1, dg::colRate, "10");
    typeDgCell(w, 1, dg::colQty, "4");
    typeDgCell(w, 1, dg::colDiscRate, "10");
    typeDgCell(w, 1, dg::colTaxRate, "5");
    // 4 x 10.00 = 40.00, less 4.00, tax 5 % of 36.00 = 1.80.
    ASSERT_EQ(cells(w, 1, {dg::colDiscVal, dg::colTaxVal, dg::colTotAmt}), (QStringList{"4.00", "1.80", "37.80"}));
    const struct {
        int col;
        QStringList after;  // disc rate, disc value, tax rate, tax value, qty, total
    } cases[] = {
        {dg::colDiscVal, {"0.00", "0", "5.00", "2.00", "4", "42.00"}},
        {dg::colDiscRate, {"0", "0.00", "5.00", "2.00", "4", "42.00"}},
        {dg::colTaxVal, {"0", "0.00", "0.00", "0", "4", "40.00"}},
        {dg::colTaxRate, {"0", "0.00", "0", "0.00", "4", "40.00"}},
        {dg::colQty, {"0", "0.00", "0", "0.00", "4", "40.00"}},
    };
    for (const auto& c : cases) {
        emptyCell(w, 1, c.col);
        EXPECT_EQ(cells(w, 1, {dg::colDiscRate, dg::colDiscVal, dg::colTaxRate, dg::colTaxVal, dg::colQty,
                               dg::colTotAmt}),
                  c.after)
            << c.col;
    }
    EXPECT_EQ(w.footer->label("LblNet")->text(), "40.00");
}

TEST_F(PRDGWindowTest, RegisteredByNameOnly)
{
    EXPECT_TRUE(app::WindowRegistry::instance().contains("FrmPurRetPhrmDG"));
}

} // namespace
} // namespace vv::test
