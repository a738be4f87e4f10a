// The older wholesale invoice window: a credit bill typed with a batch line
// (its free quantity) and a line without batches, saved, shown again by its
// number with the same figures, edited and deleted; the checks of its own
// before a save; a forced failure part way and another workstation's delete.

#include "salesbatch/salesbatch_fixture.h"

#include "app/windowregistry.h"
#include "common/libprint.h"
#include "common/libcombo.h"
#include "common/passwords.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/sales/FrmSalesPhrm.h"
#include "entries/sales/FrmSalesPhrmDG.h"
#include "masters/products/FrmPrdSelect.h"
#include "support/challan_fixture.h"
#include "support/clerk_keys.h"
#include "support/window_fit.h"
#include "platform/ui/twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace vv::test {
namespace {

using entries::common::frmPhrmQtyNew;
using entries::sales::FrmSalesPhrm;

class OlderInvoiceTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        olderOptions(1, 2);
    }
    // The older form's own entry-form options: 4 the tax position, 6 the tax base.
    static void olderOptions(int taxPos, int taxBase)
    {
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QChar('0' + taxPos);
        ext1[5] = QChar('0' + taxBase);
        db::Connection& set = *ctx().gCnSet;
        set.execute("DELETE FROM FormDef WHERE upper(FormName) = 'FRMSALESPHRM'");
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (901, 1, 1, 'FrmSalesPhrm', ?)",
                    {ext1});
    }
    FrmSalesPhrm* openOlder()
    {
        auto* w = new FrmSalesPhrm;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
        windows.push_back(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::qWait(1);
        return w;
    }
    FrmSalesPhrm* newOlderBill(int no = 1)
    {
        FrmSalesPhrm* w = openOlder();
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
    static void pickOlderRow(int row)
    {
        onModal<frmPhrmQtyNew>([row](frmPhrmQtyNew& p) {
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        });
    }
    // Batch B1 (20 boxes) on line 1 as 8 + 2 free at its MRP 25.00, and
    // LOOSE TABS on line 2, 3 strips at 10.00: gross and net 230.00.
    FrmSalesPhrm* typedBill(int no = 1)
    {
        batch("B1", "2025-12-31", 20);
        FrmSalesPhrm* w = newOlderBill(no);
        pickOlderRow(0);
        typeCell(*w, 1, 1, "BC");
        backFromPicker(*w);
        EXPECT_EQ(w->FG->textMatrix(1, 6), "20");  // the whole balance, then typed down
        typeCell(*w, 1, 6, "8");
        typeCell(*w, 1, 7, "2");
        typeCell(*w, 2, 1, "LT");
        EXPECT_EQ(w->FG->textMatrix(2, 6), "1.00");
        typeCell(*w, 2, 8, "10");
        typeCell(*w, 2, 6, "3");
        return w;
    }
    static void deleteShown(FrmSalesPhrmI& w)
    {
        scripted().expectInput("Password for edit / delete?", QString("pw"));
        scripted().expect("Are you sure to delete the bill?", ui::vbYes);
        w.runCommand(ItemDocWindow::CmdDelete);
    }
    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }
    // Every column of the rows `where` picks, one "Name=values" line each.
    static QString columnsOf(const QString& table, const QString& where, const QStringList& except = {})
    {
        QStringList out;
        const QStringList names = rows("Select name from pragma_table_info('" + table + "')");
        for (const QString& n : names)
            if (!except.contains(n))
                out << n + "=" + rows("Select " + n + " from " + table + " where " + where + " order by 1").join(',');
        return out.join('\n');
    }
    static void typeDcNo(FrmSalesPhrmI* w, const QString& text)
    {
        w->activateWindow();
        w->TxtDcNo->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDcNo->hasFocus(); }, 2000));
        w->TxtDcNo->selectAll();
        QTest::keyClicks(w->TxtDcNo, text);
        QTest::keyClick(w->TxtDcNo, Qt::Key_Return);
        QTest::qWait(1);
    }
    // Challan DC/1 of 20 May: 5 strips of LOOSE TABS at 12.00.
    static long challan()
    {
        Challan c;
        c.docNo = 1;
        c.docDate = QDate(2024, 5, 20);
        c.partyId = Party;
        c.lines.push_back({Loose, Strip, 5, 0, 12, 5, 0, 0, {}, {}});
        return writeChallan(year(), c);
    }
};

TEST_F(OlderInvoiceTest, ACreditBillIsSavedShownAgainByItsNumberAndDeleted)
{
    FrmSalesPhrm* w = typedBill();
    EXPECT_EQ(w->footer->figure("LblGross"), 230.0);
    EXPECT_EQ(w->footer->figure("LblNet"), 230.0);
    ASSERT_TRUE(save(*w));

    const qint64 sp = year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt();
    EXPECT_EQ(rows("Select DocPref, DocNo, CNTId, Act1Id, Grp1Id, GdnId, UpStk, DCGRN from SP where DocId = 93"),
              QStringList({"S|1|40|40|100|1|1|0"}));
    // The batch line: 8 billed and 2 free, in boxes; its base quantity holds both.
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, Qty4, Disc2Rate, PrdExt5, RgEntNo, "
                   "PGdnId from SPDet order by SrNo"),
              QStringList({"1|503|8|2|2|25|10|25|0|0|0|B1|1", "2|501|3|0|1|10|3|10|0|0|0||1"}));
    EXPECT_EQ(rows("Select Qty, BasQty from SF2 order by SrNo"), QStringList({"10|10", "3|3"}));
    EXPECT_EQ(rows("Select PrdEntId, PrdQty, BasQty, GdnId, DocId, Rate1, Rate2 from PrdEntDet where SpId = "
                   + QString::number(sp)),
              QStringList({"1|10|10|1|93|0|0"}));
    EXPECT_EQ(rows("Select DocAmt, ActId from File1"), QStringList({"230|40"}));

    // Shown again by its number: the same figures, the batch's stock with the
    // bill's own issue counted back (10 left + 10 issued).
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->showStored(sp));
    EXPECT_EQ(cells(*w, 1, {6, 7, 8, 9, 15, 17, 21}),
              QStringList({"8", "2", "25.00", "200.00", "200.00", "20", "1"}));
    EXPECT_EQ(cells(*w, 2, {6, 8, 15}), QStringList({"3", "10.00", "30.00"}));
    EXPECT_EQ(w->footer->figure("LblNet"), 230.0);

    deleteShown(*w);
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
    EXPECT_EQ(year().query("Select count(*) from PrdEntDet where DocId = 93").field(0, 0).toInt(), 0);
}

// The older forms' command buttons answer to their letters only: a function
// key presses none of them, at rest or while a bill is typed (a question or
// a check's message would fail the test), and Alt with the letter does.
TEST_F(OlderInvoiceTest, FunctionKeysPressNoButtonAndTheLettersDo)
{
    auto* dg = new entries::sales::FrmSalesPhrmDG;
    dg->setAttribute(Qt::WA_DeleteOnClose);
    dg->show();
    windows.push_back(dg);
    for (FrmSalesPhrm* w : {openOlder(), static_cast<FrmSalesPhrm*>(dg)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        activateWindowOf(*w);
        ASSERT_NO_FATAL_FAILURE(enterBox(w->TxtDocPrefix));
        w->TxtDocPrefix->setText("S");
        for (Qt::Key k : {Qt::Key_F8, Qt::Key_F7}) {
            QTest::keyClick(w->TxtDocPrefix, k);
            ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Idle) << k;
        }
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
        QTest::keyClick(w->TxtDocPrefix, Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::New; }, 3000));
        scripted().verify();
        const auto cursor = [w] {
            QWidget* at = QApplication::focusWidget();
            return at && w->isAncestorOf(at) ? at : static_cast<QWidget*>(w);
        };
        for (Qt::Key k : {Qt::Key_F6, Qt::Key_F12, Qt::Key_F7, Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F8,
                          Qt::Key_F9}) {
            QTest::keyClick(cursor(), k);
            ASSERT_EQ(w->docState(), ItemDocWindow::DocState::New) << k;
        }
        QPointer<QPushButton> cancel = w->button(ItemDocWindow::CmdCancel);
        QTest::keyClick(cursor(), Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::Idle; }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cancel->isDown(); }, 3000));
    }
    // F6 on a typed bill saves nothing; Alt+S saves it.
    FrmSalesPhrm* w = typedBill();
    activateWindowOf(*w);
    QTest::keyClick(w->FG, Qt::Key_F6);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(rows("Select count(*) from SP"), QStringList{"0"});
    ModalCloser billwise;
    QPointer<QPushButton> saveButton = w->button(ItemDocWindow::CmdSave);
    QTest::keyClick(w->FG, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->blnSaved && !saveButton->isDown(); }, 3000));
    EXPECT_EQ(rows("Select DocPref, DocNo from SP"), QStringList{"S|1"});
}

// Up (Page Up in the prefix box) on a prefix without bills says so and
// leaves every box empty, the prefix too; Down also puts back the latest
// bill's prefix, the first godown and Cash.
TEST_F(OlderInvoiceTest, AnEmptySeriesClearsOnUpAndResetsOnDown)
{
    FrmSalesPhrm* w = typedBill();
    ASSERT_TRUE(save(*w));
    ASSERT_EQ(w->TxtDocPrefix->text(), "S");
    w->activateWindow();
    w->TxtDocPrefix->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocPrefix->hasFocus(); }, 2000));

    w->TxtDocPrefix->setText("NONE");
    scripted().expect("No records", ui::vbOK, "Search Bill");
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_PageUp);
    EXPECT_EQ(w->TxtDocPrefix->text(), "");
    EXPECT_EQ(w->TxtDocNo->text(), "");
    EXPECT_EQ(w->CboGdn->currentIndex(), -1);

    w->optCredit->click();
    w->TxtDocPrefix->setText("NONE");
    scripted().expect("No records", ui::vbOK, "Search Bill");
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_PageDown);
    EXPECT_EQ(w->TxtDocPrefix->text(), "S");
    EXPECT_EQ(w->CboGdn->currentIndex(), 0);
    EXPECT_TRUE(w->optCash->isChecked());
}

// The checks before a save refuse under the information icon, from the
// header's checks to the totals'.
TEST_F(OlderInvoiceTest, TheChecksBeforeASaveShowTheInformationIcon)
{
    FrmSalesPhrm* w = newOlderBill();
    scripted().expect("Please select at least one product.", ui::vbOK, "Validation message");
    EXPECT_FALSE(save(*w));
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);

    typeCell(*w, 1, 1, "LT");
    typeCell(*w, 1, 8, "10");
    w->DTPDueDate->setValue(QDate(2024, 5, 31));
    scripted().expect("The due date should be greather than or equal to document date", ui::vbOK,
                      "Validation message");
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
}

// Account 13, moved among the parties: only the cash party list of the
// header-godown form leaves it out; its credit list and both lists of the
// per-line-godown form hold it.
TEST_F(OlderInvoiceTest, OnlyTheFirstFormsCashListLeavesOutAccount13)
{
    ctx().gCnMst->execute("UPDATE ActMst SET NewId = 1, ActGrpId = (SELECT ActGrpId FROM ActMst WHERE ActId = 40) "
                          "WHERE ActId = 13");
    const QString name = "Opening Balance Difference";
    auto startBill = [](FrmSalesPhrm* w) {
        w->TxtDocPrefix->setText("S");
        w->TxtDocNo->setText("1");
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
        w->runCommand(ItemDocWindow::CmdNew);
        return w;
    };
    FrmSalesPhrm* older = startBill(openOlder());
    auto* dg = new entries::sales::FrmSalesPhrmDG;
    dg->setAttribute(Qt::WA_DeleteOnClose);
    dg->show();
    windows.push_back(dg);
    startBill(dg);
    struct Case {
        FrmSalesPhrm* w;
        bool cash, listed;
    } const cases[] = {{older, true, false}, {older, false, true}, {dg, true, true}, {dg, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w->objectName().toStdString() + (c.cash ? " cash" : " credit"));
        (c.cash ? c.w->optCredit : c.w->optCash)->click();
        (c.cash ? c.w->optCash : c.w->optCredit)->click();
        EXPECT_EQ(c.w->CmbParty->findText(name) >= 0, c.listed);
        EXPECT_GE(c.w->CmbParty->findText("Ramesh Stores"), 0);
    }
}

// The party lists offer the group type "EMPLY"; the checks of a typed name
// take "EMPY". The narration keeps what it holds when the focus comes to it.
TEST_F(OlderInvoiceTest, ThePartyListsOfferEmplyAndTheNarrationKeepsItsText)
{
    db::Connection& mst = *ctx().gCnMst;
    mst.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (904, 1, 'Employees', 'EMPLY')");
    mst.execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) VALUES "
                "(801, 1, 1, 1, 'Sita Clerk', 904, 'SC1'), (802, 1, 1, 1, 'Ravi Salesman', 23, 'RS2')");
    FrmSalesPhrm* w = openOlder();
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("1");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
    w->runCommand(ItemDocWindow::CmdNew);
    for (QAbstractButton* kind : {static_cast<QAbstractButton*>(w->optCredit), static_cast<QAbstractButton*>(w->optCash)}) {
        SCOPED_TRACE(kind->objectName().toStdString());
        kind->click();
        EXPECT_GE(w->CmbParty->findText("Sita Clerk"), 0);
        EXPECT_LT(w->CmbParty->findText("Ravi Salesman"), 0);
    }
    w->TxtParty->setText("RS2");
    EXPECT_TRUE(w->TxtParty_Validate());
    EXPECT_EQ(w->CmbParty->currentText(), "Ravi Salesman");

    w->txtRmk->setText("Deliver");
    w->txtRmk->setFocus(Qt::TabFocusReason);  // as Enter or Tab brings it
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtRmk->hasFocus(); }, 2000));
    EXPECT_FALSE(w->txtRmk->hasSelectedText());
    QTest::keyClicks(w->txtRmk, " today");
    EXPECT_EQ(w->txtRmk->text(), "Deliver today");
}

// The picker writes the row it was opened on, below a line already typed.
TEST_F(OlderInvoiceTest, ABatchLineBelowAnotherLineTakesItsBatch)
{
    batch("B1", "2025-12-31", 20);
    FrmSalesPhrm* w = newOlderBill();
    typeCell(*w, 1, 1, "LT");
    typeCell(*w, 1, 8, "10");
    pickOlderRow(0);
    typeCell(*w, 2, 1, "BC");
    backFromPicker(*w);
    EXPECT_EQ(cells(*w, 2, {1, 2, 3, 6, 8, 15, 16, 17, 21}),
              QStringList({"BC", "BATCHED CAPS", "B1", "20", "25.00", "500.00", "503", "20", "1"}));
    EXPECT_EQ(w->FG->rows(), 4);
}

// The save refuses a line issuing more than its batch holds, counting the
// free quantity with it (balance 20: 18 + 3 free is refused, 18 + 2 passes).
TEST_F(OlderInvoiceTest, TheBatchTestCountsTheFreeQuantity)
{
    FrmSalesPhrm* w = typedBill();
    typeCell(*w, 1, 6, "18");
    w->FG->setTextMatrix(1, 7, "3");  // past the cell's own check, as a loaded line could be
    // Each line is checked whole before the next: line 1's stock is told
    // before line 2's total of nothing.
    w->FG->setTextMatrix(2, 15, "0");
    scripted().expect("Product Quantity is more than balance quantity", ui::vbOK, "Message");
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(w->FG->row(), 1);
    EXPECT_EQ(year().query("Select count(*) from SP where DocId = 93").field(0, 0).toInt(), 0);
    EXPECT_EQ(w->FG->textMatrix(1, 6), "18");
    typeCell(*w, 2, 6, "3");
    typeCell(*w, 1, 7, "2");
    EXPECT_TRUE(save(*w));
}

// Enter in a cell's editor takes the value and moves one column right: the
// code on to the product's name, the quantity to the free quantity, the
// rate to the amount (not to the next line); so does a name chosen.
TEST_F(OlderInvoiceTest, EnterInACellMovesOneColumnRight)
{
    FrmSalesPhrm* w = newOlderBill();
    const struct {
        int col;
        const char* typed;
        int next;
    } steps[] = {{1, "LT", 2}, {6, "3", 7}, {8, "10", 9}, {10, "5", 11}};
    for (const auto& s : steps) {
        typeCell(*w, 1, s.col, s.typed);
        EXPECT_EQ(w->FG->row(), 1) << s.col;
        EXPECT_EQ(w->FG->col(), s.next) << s.col;
    }
    EXPECT_EQ(cells(*w, 1, {6, 8, 9, 11, 15}), QStringList({"3", "10.00", "30.00", "1.50", "28.50"}));
    // A name is typed into the name list over the name cell: a name no
    // product bears is told with the name after a line break and the list
    // stays; a name found (any case) moves on to the batch column.
    w->FG->setFocus();
    w->FG->setCurrentCell(2, 2);
    QTest::keyClicks(w->FG, "l");
    auto* names = w->findChild<QComboBox*>("cmbPrd");
    ASSERT_TRUE(names);
    ASSERT_TRUE(QTest::qWaitFor([&] { return names->isVisible(); }, 2000));
    names->hidePopup();
    names->setEditText("zz");
    scripted().expect("The following product not found in master.", ui::vbOK, "Informative message");
    QTest::keyClick(names, Qt::Key_Return);
    scripted().verify();
    EXPECT_EQ(scripted().shown().back().text, QStringLiteral("The following product not found in master.\r\nzz"));
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    EXPECT_TRUE(names->isVisible());
    names->setEditText("loose tabs");
    QTest::keyClick(names, Qt::Key_Return);
    EXPECT_EQ(w->FG->textMatrix(2, 16), "501");
    EXPECT_EQ(w->FG->row(), 2);
    EXPECT_EQ(w->FG->col(), 3);
}

// "Don't Update Stock" issues nothing: no batch test, no stock entry, the
// batch row still written with stock ids 0.
TEST_F(OlderInvoiceTest, DontUpdateStockSkipsTheBatchTest)
{
    FrmSalesPhrm* w = typedBill();
    w->FG->setTextMatrix(1, 6, "30");
    w->ChkUpStk->setChecked(true);
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(rows("Select UpStk from SP where DocId = 93"), QStringList{"2"});
    EXPECT_EQ(year().query("Select count(*) from SF2").field(0, 0).toInt(), 0);
    EXPECT_EQ(rows("Select SF1Id, SF2Id, PrdQty from PrdEntDet where DocId = 93"), QStringList{"0|0|32"});
}

// A failure part way through the save leaves nothing and the bill typed;
// another workstation deleting the bill meanwhile refuses the re-save.
TEST_F(OlderInvoiceTest, AFailedSaveKeepsTheBillAndADeletedBillIsRefused)
{
    FrmSalesPhrm* w = typedBill();
    year().execute("CREATE TRIGGER forced BEFORE INSERT ON File2 BEGIN SELECT RAISE(ABORT, 'forced'); END");
    scripted().setLenient(true);
    EXPECT_FALSE(save(*w));
    scripted().setLenient(false);
    ASSERT_FALSE(scripted().shown().empty());  // the failure was told
    year().execute("DROP TRIGGER forced");
    EXPECT_EQ(year().query("Select count(*) from SP").field(0, 0).toInt(), 0);
    EXPECT_EQ(year().query("Select count(*) from PrdEntDet where DocId = 93").field(0, 0).toInt(), 0);
    EXPECT_EQ(cells(*w, 1, {6, 7}), QStringList({"8", "2.00"}));
    ASSERT_TRUE(save(*w));

    const qint64 sp = year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt();
    ASSERT_TRUE(w->showStored(sp));
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    {
        // Another workstation removes the bill.
        itemdocs::ItemDocWriter other(year(), *ctx().gCnMst);
        ASSERT_TRUE(other.remove(sp, itemdocs::olderSalesProfile()).ok());
    }
    scripted().expect("Can't save. Somebody else has deleted this record.");
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w->FG->num(1, 6), 8);
    EXPECT_EQ(w->FG->num(1, 7), 2);
}

// A challan copied by its number is billed once, whichever invoice window
// tries again: the bill holds it by number and its lines name it.
TEST_F(OlderInvoiceTest, ACopiedChallanIsLinkedAndNeverBilledTwice)
{
    const long dc = challan();
    // The rate as typed on the challan is not the one the bill takes.
    year().execute("UPDATE SPDet SET Qty4 = 15 WHERE SpId = ?", {qint64(dc)});
    FrmSalesPhrm* w = newOlderBill(1);
    scripted().expect("Do you want to copy contents of DC.", ui::vbYes);
    typeDcNo(w, "DC1");
    EXPECT_EQ(cells(*w, 1, {1, 6, 8, 15}), QStringList({"LT", "5", "12.00", "60.00"}));
    EXPECT_TRUE(w->ChkUpStk->isChecked());
    EXPECT_FALSE(w->ChkUpStk->isEnabled());
    ASSERT_TRUE(save(*w));
    const qint64 bill = year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt();
    EXPECT_EQ(rows("Select DCGRN, UpStk from SP where DocId = 93"), QStringList({QString("%1|2").arg(dc)}));
    EXPECT_EQ(rows("Select LnkTrnId, trim(LnkDocNo) from SPDet where SpId = " + QString::number(bill)),
              QStringList({QString("%1|DC1").arg(dc)}));
    EXPECT_EQ(rows("Select LinkId from SP where DocId = 95"), QStringList({QString::number(bill)}));

    // Shown again: the same line and figures.
    ASSERT_TRUE(w->showStored(bill));
    EXPECT_EQ(cells(*w, 1, {6, 8, 15}), QStringList({"5", "12.00", "60.00"}));
    EXPECT_EQ(w->footer->figure("LblNet"), 60.0);

    // Another older bill, and the invoice, are refused the same challan.
    FrmSalesPhrm* second = newOlderBill(2);
    scripted().expect("Do you want to copy contents of DC.", ui::vbYes);
    scripted().expect("Sales Invoice is already prepared from this DC.");
    typeDcNo(second, "DC1");
    EXPECT_EQ(second->FG->rows(), 2);
    second->runCommand(ItemDocWindow::CmdCancel);
    FrmSalesPhrmI* live = newBill(3);
    scripted().expect("Do you want to copy contents of DC.", ui::vbYes);
    scripted().expect("Sales Invoice is already prepared from this DC.");
    typeDcNo(live, "DC1");
    EXPECT_EQ(live->FG->rows(), 2);
}

// The per-line-godown form's DC number is plain text: a challan's number
// typed there copies nothing, asks nothing and is saved as typed.
TEST_F(OlderInvoiceTest, ThePerLineGodownFormsDcNumberIsPlainText)
{
    challan();
    auto* w = new entries::sales::FrmSalesPhrmDG;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->activateWindow();
    windows.push_back(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("1");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
    w->runCommand(ItemDocWindow::CmdNew);
    w->DTPDate->setValue(QDate(2024, 6, 1));
    typeDcNo(w, "DC1");
    EXPECT_FALSE(scripted().pending());
    EXPECT_EQ(w->TxtDcNo->text(), "DC1");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), 0);
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
    EXPECT_FALSE(w->ChkUpStk->isChecked());
}

// A challan's number typed while a stored bill is edited is looked up and
// copied as into a new bill; typed again into the bill that holds it, it is
// asked for again and not refused as billed elsewhere.
TEST_F(OlderInvoiceTest, AChallanTypedWhileEditingIsCopiedToo)
{
    const long dc = challan();
    FrmSalesPhrm* w = newOlderBill(1);
    typeCell(*w, 1, 1, "LT");
    typeCell(*w, 1, 8, "10");
    ASSERT_TRUE(save(*w));
    const qint64 sp = year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(w->showStored(sp));
        scripted().expectInput("Password for edit / delete?", QString("pw"));
        w->runCommand(ItemDocWindow::CmdEdit);
        ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Edit);
        scripted().expect("Do you want to copy contents of DC.", ui::vbYes);
        typeDcNo(w, "DC1");
        EXPECT_FALSE(scripted().pending());
        EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), dc);
        EXPECT_EQ(cells(*w, 1, {1, 6, 8, 15}), QStringList({"LT", "5", "12.00", "60.00"}));
        EXPECT_EQ(w->FG->rows(), 3);
        EXPECT_TRUE(w->ChkUpStk->isChecked());
        EXPECT_FALSE(w->ChkUpStk->isEnabled());
        ASSERT_TRUE(save(*w));
        EXPECT_EQ(rows("Select DCGRN, UpStk from SP where DocId = 93"), QStringList({QString("%1|2").arg(dc)}));
    }
}

// No to the copy empties the grid to one empty row and forgets the challan.
TEST_F(OlderInvoiceTest, DecliningTheCopyEmptiesTheGrid)
{
    challan();
    FrmSalesPhrm* w = newOlderBill(1);
    typeCell(*w, 1, 1, "LT");
    typeCell(*w, 1, 8, "10");
    scripted().expect("Do you want to copy contents of DC.", ui::vbNo);
    typeDcNo(w, "DC1");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtDcNo), 0);
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_EQ(cells(*w, 1, {1, 8, 15}), QStringList({"", "", ""}));
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
    typeCell(*w, 1, 1, "LT");
    typeCell(*w, 1, 8, "10");
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(rows("Select DCGRN, UpStk from SP where DocId = 93"), QStringList({"0|1"}));
}

// A copied challan is worked out from the footer box last typed in (3.00
// of discount on its 60.00 is 5.00 %); its lines carry no line tax with the
// tax in the footer, and the tax of their rate with the tax in the
// products. A declined copy leaves the bill's figures as they stood.
TEST_F(OlderInvoiceTest, ACopiedChallanKeepsTheTypedDiscountAndItsLinesTaxAsStated)
{
    // The challan's footer tax of 5 %: counted in the net with the tax in the
    // footer (60.00 - 3.00 + 2.85), not again with the tax in the products.
    struct Case {
        int taxPos;
        QStringList cells;  // columns 13, 14, 15
        const char* discRate;
        double net;
    } const cases[] = {{1, {"0", "0", "60.00"}, "5.00", 59.85}, {2, {"5.00", "3.00", "63.00"}, "4.76", 60.00}};
    int no = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taxPos);
        olderOptions(c.taxPos, 2);
        const long dc = challan();
        year().execute("UPDATE SPDet SET ExRate = 5, PrdExt5 = '1' WHERE SpId = ?", {qint64(dc)});
        year().execute("UPDATE SP SET STaxRate = 5, STaxType = '1' WHERE SPId = ?", {qint64(dc)});
        FrmSalesPhrm* w = newOlderBill(++no);
        typeCell(*w, 1, 1, "LT");  // a line the copy replaces, for the discount to stand on
        typeCell(*w, 1, 8, "10");
        QLineEdit* discount = w->findChild<QLineEdit*>("TxtDiscVal");
        w->activateWindow();
        discount->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return discount->hasFocus(); }, 2000));
        QTest::keyClicks(discount, "3");
        QTest::keyClick(discount, Qt::Key_Return);
        scripted().expect("Do you want to copy contents of DC.", ui::vbYes);
        typeDcNo(w, "DC" + QString::number(no));  // each challan takes the next number
        scripted().verify();
        EXPECT_EQ(cells(*w, 1, {13, 14, 15}), c.cells);
        EXPECT_EQ(discount->text(), "3.00");
        EXPECT_EQ(w->findChild<QLineEdit*>("TxtDiscRate")->text(), c.discRate);
        EXPECT_EQ(w->footer->figure("LblNet"), c.net);
        scripted().expect("Are you sure to cancel it?", ui::vbYes);
        w->runCommand(ItemDocWindow::CmdCancel);
    }

    // Declined: the grid is emptied, the figures stay until the next working out.
    olderOptions(1, 2);
    challan();
    FrmSalesPhrm* w = newOlderBill(++no);
    typeCell(*w, 1, 1, "LT");
    typeCell(*w, 1, 8, "10");
    const double net = w->footer->figure("LblNet");
    ASSERT_GT(net, 0);
    scripted().expect("Do you want to copy contents of DC.", ui::vbNo);
    typeDcNo(w, "DC3");
    scripted().verify();
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_EQ(w->footer->figure("LblNet"), net);
    EXPECT_EQ(w->footer->figure("LblGross"), net);
}

// The tax in the footer or in the products, on the bill and its lines; a
// cash bill posted to the cash account and still naming its party.
TEST_F(OlderInvoiceTest, TaxPlacesAndACashBillAsStored)
{
    struct Case {
        const char* name;
        int taxPos;
        bool cash;
        QStringList sp, lines, voucher;
    } const cases[] = {
        {"footer tax", 1, false, {"5|1.5|1"}, {"0|0|0|31.5"}, {"31.5|40|100"}},
        {"tax in the products", 2, false, {"0|0|1"}, {"5|1.5|1|31.5"}, {"31.5|40|100"}},
        {"cash bill", 1, true, {"5|1.5|1"}, {"0|0|0|31.5"}, {"31.5|1|2"}},
        // With no tax position both places count, so the line keeps the tax
        // its total holds.
        {"no tax position", 0, false, {"0|0|1"}, {"5|1.5|1|31.5"}, {"31.5|40|100"}},
    };
    int no = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        olderOptions(c.taxPos, 2);
        if (c.taxPos == 0)
            scripted().expect("You had not defined where you want tax, in footer or in products.", ui::vbOK,
                              "Informative message");
        FrmSalesPhrm* w = newOlderBill(++no);
        if (c.cash) {
            w->optCash->click();
            w->TxtParty->setText("R1");
            ASSERT_TRUE(w->TxtParty_Validate());
        }
        typeCell(*w, 1, 1, "LT");
        typeCell(*w, 1, 8, "10");
        typeCell(*w, 1, 6, "3");
        if (c.taxPos != 1) {
            SetCboVal(w->cboTaxType, 1, QString());
            w->FG->setTextMatrix(1, 23, "1");
            w->FG->setTextMatrix(1, 12, "VATE");
            typeCell(*w, 1, 13, "5");
        } else {
            w->footer->setPair(1, 5, 0);
            w->footer->intEditSrc = 2;
            w->CalBillTotals();
        }
        EXPECT_EQ(w->footer->figure("LblNet"), 31.5);
        ASSERT_TRUE(save(*w));
        const QString sp = QString::number(year().query("Select max(SPId) from SP").field(0, 0).toInt());
        EXPECT_EQ(rows("Select STaxRate, STaxVal, STaxType from SP where SPId = " + sp), c.sp);
        EXPECT_EQ(rows("Select d.ExRate, d.ExPUnit, d.PrdExt5, f.DocAmt from SPDet d join SP s on s.SPId = d.SpId "
                       "join File1 f on f.File1Id = s.File1Id where d.SpId = " + sp),
                  c.lines);
        EXPECT_EQ(rows("Select f.DocAmt, f.ActId, f.GrpId from File1 f join SP s on s.File1Id = f.File1Id "
                       "where s.SPId = " + sp),
                  c.voucher);
        EXPECT_EQ(rows("Select CNTId from SP where SPId = " + sp), QStringList{"40"});
        // Shown again, the bill holds the net it was saved with.
        ASSERT_TRUE(w->showStored(sp.toLong()));
        EXPECT_EQ(w->footer->figure("LblNet"), 31.5);
        scripted().expect("Are uou sure to exit?", ui::vbYes);
        w->close();
    }
}

// A stored bill's doctor (an account, else the name kept) and patient are
// shown and written back by a re-save.
TEST_F(OlderInvoiceTest, AStoredBillKeepsItsDoctorAndPatient)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 2, 10, 0)}, 20);
    year().execute("Update SP set IssTime = '0', VehNo = 'DR RAO', TPTName = 'ANIL' where SPId = ?", {sp});
    FrmSalesPhrm* w = openOlder();
    ASSERT_TRUE(w->showStored(sp));
    EXPECT_EQ(w->lblDoctor->text(), "DR RAO");
    EXPECT_EQ(w->lblPatient->text(), "ANIL");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(rows("Select IssTime, VehNo, TPTName from SP where SPId = " + QString::number(sp)),
              QStringList{"0|DR RAO|ANIL"});
    year().execute("Update SP set IssTime = '40' where SPId = ?", {sp});
    ASSERT_TRUE(w->showStored(sp));
    EXPECT_EQ(w->lblDoctor->text(), "Ramesh Stores");
}

// A stored bill shows the footer charges, round-off and net it was saved
// with, not ones worked out again: 10 strips at 20.00 (gross 200.00) less
// 10.40, plus tax 20.00 and add-other 25.00, less 6.00: net 228.60, rounded
// by 0.40 to 229.00.
TEST_F(OlderInvoiceTest, AStoredBillShowsTheChargesItWasSavedWith)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 10, 20, 20)}, 229);
    year().execute("Update SP set DiscRate = 5, DiscVal = 10.40, STaxRate = 10, STaxVal = 20, AddOthRate = 10, "
                   "AddOthVal = 25, LessOthRate = 0, LessOthVal = 6, TOTRate = 0, TOTVal = 0, RoundUp = 0.40 "
                   "where SPId = ?",
                   {sp});
    FrmSalesPhrm* w = openOlder();
    ASSERT_TRUE(w->showStored(sp));
    const struct { const char* name; double value; } figures[] = {
        {"LblGross", 200}, {"LblNet", 228.60}, {"LblRound", 0.40}, {"LblRndNet", 229}};
    for (const auto& f : figures)
        EXPECT_DOUBLE_EQ(w->footer->figure(f.name), f.value) << f.name;
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtDiscVal")->text(), "10.40");
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtAOVal")->text(), "25.00");
}

// Freight terms other than "1" (To Pay) and "2" (Paid) are shown as stored
// and a re-save writes the bill back column for column as it stood (its
// lines written again under new ids).
TEST_F(OlderInvoiceTest, AStoredBillKeepsFreightTermsOfItsOwnOnAResave)
{
    {
        FrmSalesPhrm* typed = newOlderBill();
        typeCell(*typed, 1, 1, "LT");
        typeCell(*typed, 1, 8, "10");
        typeCell(*typed, 1, 6, "3");
        ASSERT_TRUE(save(*typed));
        scripted().expect("Are uou sure to exit?", ui::vbYes);
        typed->close();
    }
    const qint64 sp = year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt();
    year().execute("Update SP set FreightType = '3', FreightVal = 15 where SPId = ?", {sp});
    const QString id = QString::number(sp);
    const QString header = columnsOf("SP", "SPId = " + id);
    const QString lines = columnsOf("SPDet", "SpId = " + id, {"SpDetId"});
    FrmSalesPhrm* w = openOlder();
    ASSERT_TRUE(w->showStored(sp));
    auto* freight = w->findChild<QComboBox*>("CmbFrieghtType");
    ASSERT_TRUE(freight);
    EXPECT_EQ(freight->currentText(), "3");
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtFrieghtValue")->text(), "15.00");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(columnsOf("SP", "SPId = " + id).toStdString(), header.toStdString());
    EXPECT_EQ(columnsOf("SPDet", "SpId = " + id, {"SpDetId"}).toStdString(), lines.toStdString());

    // The emptied window is back on "To Pay", the stored terms no longer listed.
    EXPECT_EQ(freight->currentText(), "To Pay");
    EXPECT_EQ(freight->count(), 2);
}

// The print dialog as the bill hands it over: its caption, the kind, the
// bill and the amount in words; it closes as soon as it shows.
struct PrintSeen {
    QString caption, words;
    int docId = 0;
    long spId = 0;
};
std::vector<PrintSeen>& printsSeen()
{
    static std::vector<PrintSeen> seen;
    return seen;
}
// While it stands, the bill dialog is that stand-in, its list emptied
// first; the registered dialog is back after.
class BillDialogStandIn {
public:
    BillDialogStandIn()
    {
        printsSeen().clear();
        m_real = app::WindowRegistry::instance().add("RptPhrmBill", [](QWidget* p) {
            auto* d = new QDialog(p);
            d->setObjectName("RptPhrmBill");
            QTimer::singleShot(0, d, [d] {
                printsSeen().push_back({d->windowTitle(), ctx().gAmtInWords, ctx().gDocId, ctx().gSpId});
                d->reject();
            });
            return d;
        });
    }
    ~BillDialogStandIn()
    {
        app::WindowRegistry::instance().remove("RptPhrmBill");
        if (m_real)
            app::WindowRegistry::instance().add("RptPhrmBill", m_real);
    }
    BillDialogStandIn(const BillDialogStandIn&) = delete;
    BillDialogStandIn& operator=(const BillDialogStandIn&) = delete;

private:
    app::WindowFactory m_real;
};

TEST_F(OlderInvoiceTest, PrintAndSaveAndPrintHandTheBillToTheBillDialog)
{
    long sp = 0;
    {
        const BillDialogStandIn dialog;
        FrmSalesPhrm* w = typedBill();
        {
            ModalCloser billwise;
            w->runCommand(ItemDocWindow::CmdSavePrint);
        }
        sp = long(year().query("Select max(SPId) from SP where DocId = 93").field(0, 0).toInt());
        ASSERT_TRUE(w->showStored(sp));
        w->runCommand(ItemDocWindow::CmdPrint);
    }
    ASSERT_EQ(printsSeen().size(), 2u);
    EXPECT_EQ(printsSeen()[0].caption, "Sales Invoice Report");
    EXPECT_EQ(printsSeen()[1].caption, "Sales Invoice");
    for (const PrintSeen& p : printsSeen()) {
        EXPECT_EQ(p.docId, 93);
        EXPECT_EQ(p.spId, sp);
        EXPECT_TRUE(p.words.contains("Thirty", Qt::CaseInsensitive)) << p.words.toStdString();
    }
}

// Print words the "Net" label (228.60), not the rounded net (229).
TEST_F(OlderInvoiceTest, PrintWordsTheNetNotTheRoundedNet)
{
    const qint64 sp = storeBill(1, {storedLine(1, Loose, Strip, 10, 20, 20)}, 229);
    year().execute("Update SP set DiscRate = 5, DiscVal = 10.40, STaxRate = 10, STaxVal = 20, AddOthRate = 10, "
                   "AddOthVal = 25, LessOthRate = 0, LessOthVal = 6, TOTRate = 0, TOTVal = 0, RoundUp = 0.40 "
                   "where SPId = ?",
                   {sp});
    {
        const BillDialogStandIn dialog;
        FrmSalesPhrm* w = openOlder();
        ASSERT_TRUE(w->showStored(sp));
        w->runCommand(ItemDocWindow::CmdPrint);
    }
    ASSERT_EQ(printsSeen().size(), 1u);
    EXPECT_EQ(printsSeen()[0].words, VxToWords(228.60, 0));
    EXPECT_NE(printsSeen()[0].words, VxToWords(229, 0));
}

// A save leaves the words of the "Net" label (29.60) for the print, not
// those of the rounded net (30).
TEST_F(OlderInvoiceTest, ASaveWordsTheNetNotTheRoundedNet)
{
    setSalesCompanyOptions('6', '0', '0');  // the net rounded to the rupee
    FrmSalesPhrm* w = newOlderBill();
    typeCell(*w, 1, 1, "LT");
    typeCell(*w, 1, 8, "10");
    typeCell(*w, 1, 6, "3");
    auto* disc = w->findChild<QLineEdit*>("TxtDiscVal");
    ASSERT_TRUE(disc);
    disc->setFocus();
    disc->selectAll();
    QTest::keyClicks(disc, "0.40");
    QTest::keyClick(disc, Qt::Key_Return);
    ASSERT_DOUBLE_EQ(w->footer->figure("LblNet"), 29.60);
    ASSERT_DOUBLE_EQ(w->footer->figure("LblRndNet"), 30);
    ctx().gAmtInWords.clear();
    ASSERT_TRUE(save(*w));
    EXPECT_EQ(ctx().gAmtInWords, VxToWords(29.60, 0));
    EXPECT_NE(ctx().gAmtInWords, VxToWords(30, 0));
}

// Without a tax position the window says so once and shows both tax places.
TEST_F(OlderInvoiceTest, AMissingTaxPositionIsToldOnceAndBothPlacesShow)
{
    olderOptions(0, 2);
    scripted().expect("You had not defined where you want tax, in footer or in products.", ui::vbOK,
                      "Informative message");
    FrmSalesPhrm* w = openOlder();
    EXPECT_FALSE(scripted().pending());
    EXPECT_GT(w->FG->colWidth(entries::sales::older::colTaxRate), 0);
    EXPECT_TRUE(w->CboTax->isVisibleTo(w));
    w->runCommand(ItemDocWindow::CmdCancel);
}

// A footer box takes its keys while the gross is nothing; it works nothing
// out from them, and leaving it writes the value with two decimals.
TEST_F(OlderInvoiceTest, AFooterBoxTakesItsKeysWhileTheGrossIsNothing)
{
    FrmSalesPhrm* w = newOlderBill();
    QLineEdit* addOther = w->findChild<QLineEdit*>("TxtAOVal");
    w->activateWindow();
    addOther->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return addOther->hasFocus(); }, 2000));
    QTest::keyClicks(addOther, "50");
    EXPECT_EQ(addOther->text(), "50");
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtAORate")->text(), "");
    QTest::keyClick(addOther, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !addOther->hasFocus(); }, 2000));
    EXPECT_EQ(addOther->text(), "50.00");
}

// The free-goods percent works its value out on the free goods total (2
// free boxes at 25.00: 50.00) and keeps its text as typed when it is left.
TEST_F(OlderInvoiceTest, TheFreeGoodsPercentKeepsItsTextAsTyped)
{
    FrmSalesPhrm* w = typedBill();
    ASSERT_EQ(w->footer->figure("LblTotFG"), 50.0);
    QLineEdit* rate = w->findChild<QLineEdit*>("TxtFGRate");
    w->activateWindow();
    rate->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rate->hasFocus(); }, 2000));
    QTest::keyClicks(rate, "5");
    QTest::keyClick(rate, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rate->hasFocus(); }, 2000));
    EXPECT_EQ(rate->text(), "5");
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtFGVal")->text(), "2.50");
}

// Both older forms are 11745 twips wide (7170 and 6825 high) and every
// control they show lies whole inside the window, none over another; the
// command buttons carry their own captions, no key hints, and the footer's
// figures those of the form.
TEST_F(OlderInvoiceTest, BothFormsTakeTheirSizeWithEveryControlInside)
{
    auto* dg = new entries::sales::FrmSalesPhrmDG;
    dg->setAttribute(Qt::WA_DeleteOnClose);
    dg->show();
    windows.push_back(dg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dg));
    struct Case {
        FrmSalesPhrm* w;
        int height;
    } const cases[] = {{openOlder(), 7170}, {dg, 6825}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        QCoreApplication::processEvents();
        EXPECT_EQ(c.w->size(), QSize(ui::twipsToPixels(11745), ui::twipsToPixels(c.height)));
        for (const QWidget* part : std::initializer_list<const QWidget*>{c.w->FG, c.w->footer})
            EXPECT_TRUE(c.w->rect().contains(QRect(part->mapTo(c.w, QPoint(0, 0)), part->size())))
                << part->objectName().toStdString() << " is not inside the window";
        EXPECT_EQ(controlsOutOfPlace(c.w), QStringList());
        QStringList captions;
        for (const auto cmd : {ItemDocWindow::CmdNew, ItemDocWindow::CmdEdit, ItemDocWindow::CmdDelete,
                               ItemDocWindow::CmdSearch, ItemDocWindow::CmdCancel, ItemDocWindow::CmdClose,
                               ItemDocWindow::CmdPrint, ItemDocWindow::CmdSave, ItemDocWindow::CmdSavePrint})
            captions << c.w->button(cmd)->text();
        EXPECT_EQ(captions, (QStringList{"&New", "&Edit", "&Delete", "Sea&rch", "&Cancel", "C&lose", "&Print", "&Save",
                                         "S&ave&&Print"}));
        // Every caption shown, none but the form's own (a figure's label is
        // empty while no bill is shown).
        QStringList shown;
        for (const QLabel* l : c.w->findChildren<QLabel*>())
            if (l->isVisibleTo(c.w) && !l->text().isEmpty())
                shown << l->text();
        shown.sort();
        QStringList expected{"Prefix", "No", "Date", "Party", "DueDays", "DueDate", "Cost", "DC No", "DC Date",
                             "Order No", "Order Date", "Dispatch Doc No", "Dispatch Date", "Dispatch Through",
                             "Destination", "Terms Of Delivery", "Narration", "Frieght Type", "Frieght Value",
                             " Discount ", "Add Other", "Less Other", "Gross", "Net"};
        if (c.height == 7170)
            expected << "Godown" << "Sales Area" << "Sales Man" << "Add on Free Goods" << "Rounded Net"
                     << "Free Goods Total" << "Total Profit";
        else
            expected << "S.Tax ";
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
} // namespace vv::test
