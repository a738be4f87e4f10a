// The purchase window with a godown per line driven as a clerk drives it:
// the godown and amount checks on leaving a line and at saving, a bill of
// three godowns typed, saved, shown along the series and deleted, the
// refused delete of a bill whose batch later documents use, and another
// workstation writing while the bill-wise dialog is open.

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/passwords.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/purchase/FrmPurPhrmDG.h"
#include "platform/ui/datepicker.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "support/clerk_keys.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::purchase::FrmPurPhrmDG;
using namespace entries::purchase::dg;

// Closes each modal dialog that opens (the bill-wise adjustment after a
// save) as the user closing it would, after running `whileOpen`.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(std::function<void()> whileOpen = {}) : m_whileOpen(std::move(whileOpen))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++closed;
                if (m_whileOpen)
                    m_whileOpen();
                d->reject();
            }
        });
        m_timer.start();
    }
    int closed = 0;

private:
    std::function<void()> m_whileOpen;
    QTimer m_timer;
};

class PurchaseDgWindowTest : public OpenCompanyTest {
protected:
    static constexpr qint64 Party = 40;
    static constexpr qint64 Loose = 501, Boxed = 502, Batched = 503;

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'MAIN GODOWN'), "
                  "(2, 1, 1, 'SECOND GODOWN'), (3, 1, 1, 'THIRD GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Creditors', 'PRTY')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                  "VALUES (40, 1, 'Kavya Pharma', 100, 'K1')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (2, 'Box', 'Box')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                  "(501, 1, 'LOOSE TABS', 'LT', 1, 0, '0'), (502, 1, 'BOXED SYRUP', 'BS', 2, 1, '0'), "
                  "(503, 1, 'BATCHED CAPS', 'BC', 2, 1, '1')");
        m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES "
                  "(1, 1, 502, 2, 1, 12), (2, 1, 503, 2, 1, 12)");
    }

    void TearDown() override
    {
        delete window.data();
        OpenCompanyTest::TearDown();
    }

    FrmPurPhrmDG* open()
    {
        window = new FrmPurPhrmDG;
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // A new bill "P"/1 on the party, dated 1 June 2024.
    void newBill(FrmPurPhrmDG& w)
    {
        w.TxtDocPrefix->setText("P");
        scripted().expect("Do you want to add new purchase voucher?", ui::vbYes, "Question");
        w.runCommand(ItemDocWindow::CmdNew);
        ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
        ASSERT_EQ(w.TxtDocNo->text(), "1");
        w.DTPDate->setValue(QDate(2024, 6, 1));
        w.TxtDueDays->setText("0");
        w.DTPDueDate->setValue(QDate(2024, 6, 1));
        w.TxtParty->setText("K1");
        ASSERT_TRUE(w.TxtParty_Validate());
        w.TxtBillNo->setText("KP-12");
    }

    // The closed list's popup may leave the offscreen platform without an
    // active window, as a clerk's click back on the window would not.
    static void activate(FrmPurPhrmDG& w)
    {
        if (QApplication::activeWindow() == &w)
            return;
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // A cell typed as a clerk types it: the cursor on the cell, the first
    // key opening the editor, the rest and Enter.
    static void typeCell(FrmPurPhrmDG& w, int row, int col, const QString& text)
    {
        activate(w);
        typeGridCell(w.FG, row, col, text);
    }

    // The godown cell: Space opens the line's godown list; the entry of
    // that godown is chosen with Enter.
    static void pickGodown(FrmPurPhrmDG& w, int row, const QString& name)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, colGodown);
        QTest::keyClick(w.FG, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboGdn->isVisible(); }, 2000));
        int found = -1;
        for (int i = 0; i < w.CboGdn->count(); ++i)
            if (w.CboGdn->itemText(i).startsWith(name))
                found = i;
        ASSERT_GE(found, 0) << name.toStdString();
        w.CboGdn->setCurrentIndex(found);
        QTest::keyClick(w.CboGdn, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->hasFocus(); }, 2000));
    }

    static void typeLine(FrmPurPhrmDG& w, int row, const QString& code, const QString& godown, const QString& qty,
                         const QString& rate, const QString& batch = QString())
    {
        typeCell(w, row, colPrdCode, code);
        if (!batch.isEmpty())
            typeCell(w, row, colBatchNo, batch);
        pickGodown(w, row, godown);
        typeCell(w, row, colQty, qty);
        typeCell(w, row, colRate, rate);
    }

    static QStringList rows(const QString& sql) { return dumpRows(*ctx().gCnYear, sql); }

    // A stored bill receiving 10 boxes of batch N1 on 1 June into the second
    // godown, of which a later sale issues 8 on 10 June; its SPId.
    static qint64 storeBillOfAUsedBatch()
    {
        itemdocs::ItemDoc d;
        d.DocPref = "P";
        d.DocNo = 3;
        d.NewId = d.OldId = 1;
        d.DocId = 92;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = d.CNTId = Party;
        d.DueDays = "0";
        d.CostId = 1;
        itemdocs::ItemLine l;
        l.SrNo = 1;
        l.PrdId = Batched;
        l.UnitId = 2;
        l.Qty = 10;
        l.Rate = 24;
        l.PGdnId = 2;
        l.batchCtrl = true;
        l.RgEntNo = "N1";
        d.lines.push_back(l);
        d.netAmount = 240;
        itemdocs::ItemDocWriter writer(*ctx().gCnYear, *ctx().gCnMst);
        const itemdocs::SaveResult saved = writer.save(d, itemdocs::purchaseDgProfile());
        EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
        // A later sale issues 8 boxes of the batch in the same godown.
        db::Connection& y = *ctx().gCnYear;
        y.execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, UpStk) "
                  "VALUES (50, 1, 1, 1, 93, '2024-06-10', 'S', 1, '1')");
        y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, DocDate, "
                  "PrdQty, UnitId, BasQty) SELECT 90, PrdEntId, 1, 1, 2, 1, 93, 50, 0, '2024-06-10', 8, 2, 8 "
                  "FROM PrdEnt WHERE RgEntNo = 'N1'");

        return saved.SPId;
    }

    QPointer<FrmPurPhrmDG> window;
};

TEST_F(PurchaseDgWindowTest, LinesNeedAGodownAndAnAmount)
{
    FrmPurPhrmDG& w = *open();
    EXPECT_EQ(w.windowTitle(), "Purchase");
    EXPECT_EQ(w.FG->cols(), 20);
    for (int col = colPrdId; col <= colPrdEntId; ++col)
        EXPECT_EQ(w.FG->colWidth(col), 0) << col;
    EXPECT_EQ(w.FG->textMatrix(0, colGodown).trimmed(), "Godown");
    newBill(w);
    typeCell(w, 1, colPrdCode, "LT");
    EXPECT_EQ(w.FG->textMatrix(1, colPrdName), "LOOSE TABS");
    EXPECT_EQ(w.FG->textMatrix(1, colQty), "1.00");
    EXPECT_EQ(w.FG->textMatrix(1, colUnit), "Str");
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_EQ(w.FG->textMatrix(2, colSrNo), "2");

    // No godown: refused at saving and when the cursor leaves the line.
    scripted().expect("Select Godown of the product.", ui::vbOK, "Validation Message");
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().expect("Select Godown of the product.", ui::vbOK, "Validation message");
    w.FG->setFocus();
    w.FG->setCurrentCell(2, colPrdCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->row() == 1; }, 2000));

    // The godown list shows each godown's stock; the blank entry gives no godown.
    w.FG->setCurrentCell(1, colGodown);
    QTest::keyClick(w.FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboGdn->isVisible(); }, 2000));
    ASSERT_EQ(w.CboGdn->count(), 4);
    EXPECT_EQ(w.CboGdn->itemText(0), "MAIN GODOWN 0.00 Str");
    EXPECT_EQ(w.CboGdn->itemText(3), " ");
    w.CboGdn->setCurrentIndex(3);
    QTest::keyClick(w.CboGdn, Qt::Key_Return);
    EXPECT_EQ(w.FG->textMatrix(1, colGdnId), "0");

    // A godown, but no rate (none in the masters): the amount is refused.
    pickGodown(w, 1, "SECOND");
    EXPECT_EQ(w.FG->textMatrix(1, colGdnId), "2");
    EXPECT_EQ(w.FG->textMatrix(1, colGodown), "SECOND GODOWN 0.00 Str");
    EXPECT_EQ(w.FG->num(1, colTotAmt), 0);
    scripted().expect("Amount should not be less than or zero.", ui::vbOK, "Validation message");
    w.FG->setCurrentCell(2, colPrdCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->row() == 1; }, 2000));
    scripted().expect("Total Amount can not be zero.", ui::vbOK, "Validation Message");
    w.runCommand(ItemDocWindow::CmdSave);
    // A rate of 0 is not taken; the editor stays open.
    typeCell(w, 1, colRate, "0");
    EXPECT_TRUE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
    QTest::keyClicks(w.FG->txtGrid, "12.5");
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    EXPECT_EQ(w.FG->textMatrix(1, colAmount), "12.50");
    EXPECT_EQ(w.FG->textMatrix(1, colTotAmt), "12.50");
    EXPECT_EQ(w.footer->figure("LblGross"), 12.5);
    EXPECT_EQ(w.DTPDate->value(), QDate(2024, 6, 1));
    scripted().expect("The entry has not been saved. Are you sure to cancel it?", ui::vbYes, "Confirmation Message");
    w.runCommand(ItemDocWindow::CmdCancel);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w.FG->rows(), 2);
}

TEST_F(PurchaseDgWindowTest, BillOfThreeGodownsIsSavedShownAndDeleted)
{
    FrmPurPhrmDG& w = *open();
    newBill(w);
    typeLine(w, 1, "LT", "MAIN", "10", "5");
    typeLine(w, 2, "BC", "SECOND", "4", "30", "N1");
    typeLine(w, 3, "BS", "THIRD", "2", "40");
    // Tax on the third line: 5 % of 80.00.
    typeCell(w, 3, colTaxRate, "5");
    EXPECT_EQ(w.FG->textMatrix(3, colTaxVal), "4.00");
    EXPECT_EQ(w.FG->textMatrix(3, colTotAmt), "84.00");
    EXPECT_EQ(w.footer->figure("LblGross"), 254);
    // 10 % discount typed in the footer.
    w.footer->rateBox(0)->setFocus();
    QTest::keyClicks(w.footer->rateBox(0), "10");
    EXPECT_EQ(w.footer->value(0), 25.4);
    EXPECT_EQ(w.footer->figure("LblNet"), 228.6);

    // The last modal dialog closed: its name, caption and the document it was handed.
    QString lastModal;
    ModalCloser closer([&] {
        QWidget* d = QApplication::activeModalWidget();
        lastModal = d->objectName() + "|" + d->windowTitle() + "|" + QString::number(ctx().gDocId) + "|"
                    + QString::number(ctx().gSpId);
    });
    w.runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(closer.closed, 1);  // the bill-wise dialog, after the commit
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(ctx().gSpId, 1);
    // The party is the bill's account; CNTId holds 0.
    EXPECT_EQ(rows("Select SPId, DocPref, DocNo, GdnId, Act1Id, CNTId, BillNo, DiscVal, UpStk, DCGRN from SP"),
              QStringList{"1|P|1|1|40|0|KP-12|25.4|1|0"});
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, Rate, ExRate, ExPUnit, RgEntNo, PGdnId from SPDet order by SrNo"),
              (QStringList{"1|501|10|5|0|0||1", "2|503|4|30|0|0|N1|2", "3|502|2|40|5|4||3"}));
    EXPECT_EQ(rows("Select SrNo, PGdnId from SF2 order by SrNo"), (QStringList{"1|1", "2|2", "3|3"}));
    EXPECT_EQ(rows("Select GdnId from SF1"), QStringList{"1"});
    EXPECT_EQ(rows("Select GdnId, PrdQty from PrdEntDet"), QStringList{"2|4"});
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList{"228.6"});

    // Shown again along the series: each line with its godown's name.
    w.cmdUp->click();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.lngTrnId, 1);
    EXPECT_EQ(w.FG->rows(), 5);
    EXPECT_EQ(w.FG->textMatrix(1, colGodown), "MAIN GODOWN");
    EXPECT_EQ(w.FG->textMatrix(2, colGodown), "SECOND GODOWN");
    EXPECT_EQ(w.FG->textMatrix(3, colGodown), "THIRD GODOWN");
    EXPECT_EQ(w.FG->textMatrix(2, colBalStk), "4.00 Box");
    EXPECT_EQ(w.FG->textMatrix(3, colGdnId), "3");
    EXPECT_GT(w.FG->num(2, colPrdEntId), 0);
    EXPECT_EQ(w.FG->textMatrix(3, colTotAmt), "84.00");
    EXPECT_EQ(w.footer->figure("LblNet"), 228.6);
    EXPECT_EQ(w.TxtParty->text(), "K1");
    EXPECT_EQ(w.TxtBillNo->text(), "KP-12");
    scripted().expect("Last Bill of the series");
    w.cmdUp->click();

    // Edited: a quantity changed, the bill saved again with every line
    // written anew and its header ids kept.
    ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    typeCell(w, 1, colQty, "12");
    EXPECT_EQ(w.FG->textMatrix(1, colAmount), "60.00");
    EXPECT_EQ(w.footer->figure("LblNet"), 237.6);  // 264.00 less 10 %
    w.runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(closer.closed, 2);
    EXPECT_EQ(rows("Select SpDetId, SrNo, Qty, PGdnId from SPDet order by SrNo"),
              (QStringList{"4|1|12|1", "5|2|4|2", "6|3|2|3"}));
    EXPECT_EQ(rows("Select SPId, File1Id from SP"), QStringList{"1|1"});
    EXPECT_EQ(rows("Select SF1Id from SF1"), QStringList{"1"});
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList{"237.6"});
    w.cmdUp->click();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Shown);

    // Print opens the bill print dialog on the bill shown.
    w.runCommand(ItemDocWindow::CmdPrint);
    EXPECT_EQ(closer.closed, 3);
    EXPECT_EQ(lastModal, "RptPhrmBill|Purchase Voucher Report|92|1");

    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEnt", "PrdEntDet", "File1", "File2", "MdlsDefM"})
        EXPECT_EQ(rows(QStringLiteral("Select count(*) from ") + t), QStringList{"0"}) << t;
}

// A line in the product's second unit, "Don't Update Stock", and the number
// typed taken meanwhile by another workstation's bill.
TEST_F(PurchaseDgWindowTest, SecondUnitNoStockAndATakenNumber)
{
    FrmPurPhrmDG& w = *open();
    newBill(w);
    typeCell(w, 1, colPrdCode, "BS");
    EXPECT_EQ(w.FG->textMatrix(1, colUnit), "Box");
    pickGodown(w, 1, "THIRD");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, colUnit);
    QTest::keyClick(w.FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboUnit1->isVisible(); }, 2000));
    ASSERT_EQ(w.CboUnit1->count(), 2);
    w.CboUnit1->setEditText("str");
    QTest::keyClick(w.CboUnit1, Qt::Key_Return);
    EXPECT_EQ(w.FG->textMatrix(1, colUnit), "Str");
    EXPECT_EQ(w.FG->textMatrix(1, colUnitId), "1");
    typeCell(w, 1, colQty, "6");
    typeCell(w, 1, colRate, "3.5");
    w.ChkUpStk->setChecked(true);

    // Another workstation saves "P"/1 first.
    itemdocs::ItemDoc other;
    other.DocPref = "P";
    other.DocNo = 1;
    other.NewId = other.OldId = 1;
    other.DocId = 92;
    other.DocDate = QDate(2024, 6, 1);
    other.Act1Id = other.CNTId = Party;
    itemdocs::ItemLine l;
    l.SrNo = 1;
    l.PrdId = Loose;
    l.UnitId = 1;
    l.Qty = 1;
    l.Rate = 1;
    l.PGdnId = 1;
    other.lines.push_back(l);
    other.netAmount = 1;
    ASSERT_TRUE(itemdocs::ItemDocWriter(*ctx().gCnYear, *ctx().gCnMst).save(other, itemdocs::purchaseDgProfile()).ok());

    ModalCloser closer;
    w.runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(rows("Select DocNo, UpStk, GdnId from SP where SPId = 2"), QStringList{"2|2|3"});
    EXPECT_EQ(w.TxtDocNo->text(), "2");  // the number the bill took
    // 6 strips are half a box at 42.00 a box.
    EXPECT_EQ(rows("Select Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SPDet where SpId = 2"),
              QStringList{"6|1|3.5|0.5|42|3"});
    EXPECT_EQ(rows("Select count(*) from SF1"), QStringList{"1"});  // the other bill's only
    EXPECT_EQ(rows("Select EngnFrTrnId from MdlsDefM where MdlFrTrnId = 2 and EngnId = 2"), QStringList{"0"});
}

TEST_F(PurchaseDgWindowTest, BatchUsedLaterRefusesTheDelete)
{
    const qint64 bill = storeBillOfAUsedBatch();
    FrmPurPhrmDG& w = *open();
    ASSERT_TRUE(w.showStored(bill));
    ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("will go negative.");
    scripted().expect("Can't Delete. Some Transactions are using this entry.");
    w.runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(rows("Select count(*) from SPDet where SpId = 1"), QStringList{"1"});
}

// The bill moved to a date after the sale that drew on its batch would leave
// the batch short between the two dates: the save is refused and the bill
// keeps its date.
TEST_F(PurchaseDgWindowTest, StoredBillMovedPastALaterIssueIsRefused)
{
    const qint64 bill = storeBillOfAUsedBatch();
    FrmPurPhrmDG& w = *open();
    ASSERT_TRUE(w.showStored(bill));
    ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    // A second line without a godown, as a line stored without one shows:
    // each line is checked whole in turn, so the first line's batch is
    // refused before the second line's godown.
    ASSERT_EQ(w.FG->rows(), 3);
    w.FG->setRows(4);
    w.FG->setTextMatrix(2, colPrdId, QString::number(Loose));
    w.FG->setTextMatrix(2, colQty, "1");
    w.FG->setTextMatrix(2, colTotAmt, "5.00");
    w.FG->setTextMatrix(2, colGdnId, "0");
    w.FG->setCurrentCell(1, colQty);
    w.DTPDate->setValue(QDate(2024, 6, 15));
    w.DTPDueDate->setValue(QDate(2024, 6, 15));
    scripted().expect("Date can not be changed. Balance quantity is becoming 'Negative'", ui::vbOK, "Message");
    w.runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(rows("Select DocDate from SP where SPId = " + QString::number(bill)), QStringList{"2024-06-01"});
    for (int col : {colPrdId, colQty, colTotAmt, colGdnId})
        w.FG->setTextMatrix(2, col, QString());
    w.FG->setRows(3);
    // Earlier is no harm to the sale: that is saved.
    w.DTPDate->setValue(QDate(2024, 5, 20));
    w.DTPDueDate->setValue(QDate(2024, 5, 20));
    ModalCloser billwise;
    w.runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(rows("Select DocDate from SP where SPId = " + QString::number(bill)), QStringList{"2024-05-20"});
}

// The supplier's bill-wise item of a new bill stands on the side its voucher
// posts the supplier on, as a purchase's does.
TEST_F(PurchaseDgWindowTest, SuppliersBillwiseItemIsOnTheVouchersSide)
{
    FrmPurPhrmDG& w = *open();
    newBill(w);
    typeLine(w, 1, "LT", "MAIN", "10", "5");
    ModalCloser billwise;
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_EQ(billwise.closed, 1);
    // The voucher credits the supplier with the bill's amount.
    EXPECT_EQ(rows("Select ActId, ActEffect, DocAmt from File1"), QStringList{"40|2|50"});
    EXPECT_EQ(rows("Select ActId, ActEffect, DocAmt from AgA1"), QStringList{"40|2|50"});
}

TEST_F(PurchaseDgWindowTest, AnotherWorkstationWritesWhileTheBillwiseDialogIsOpen)
{
    FrmPurPhrmDG& w = *open();
    newBill(w);
    typeLine(w, 1, "LT", "MAIN", "10", "5");
    bool written = false;
    ModalCloser closer([&] {
        db::Connection other(ctx().gCnYear->path());
        other.execute("PRAGMA busy_timeout = 0");
        other.execute("BEGIN IMMEDIATE");
        other.execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo) VALUES (77, 1, 1, 94, 'G', 1)");
        other.execute("COMMIT");
        written = true;
    });
    w.runCommand(ItemDocWindow::CmdSave);
    EXPECT_EQ(closer.closed, 1);
    EXPECT_TRUE(written);
    EXPECT_EQ(rows("Select SPId, DocId from SP order by SPId"), (QStringList{"1|92", "77|94"}));
}

TEST_F(PurchaseDgWindowTest, RegisteredByNameOnly)
{
    QWidget* w = app::WindowRegistry::instance().create("FrmPurPhrmDG", nullptr);
    ASSERT_NE(qobject_cast<FrmPurPhrmDG*>(w), nullptr);
    delete w;
}

} // namespace
} // namespace vv::test
