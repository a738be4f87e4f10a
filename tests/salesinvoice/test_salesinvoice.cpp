// The sales invoice window driven as a clerk drives it: opening in both
// modes, typing a bill line by line with Enter, the checks before saving in
// their order, saving and showing the bill again by its number.

#include "salesinvoice_fixture.h"

#include "app/windowregistry.h"
#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"
#include "platform/ui/twips.h"
#include "services/itemdocs/reader.h"

#include "common/libnum.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

TEST_F(SalesInvoiceTest, WholesaleOpensIdle)
{
    FrmSalesPhrmI* w = open(93);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w->TxtDocPrefix->text(), "");
    for (QWidget* on : std::initializer_list<QWidget*>{w->TxtDocPrefix, w->TxtDocNo, w->cmdUp, w->cmdDown,
                                                       w->button(ItemDocWindow::CmdNew),
                                                       w->button(ItemDocWindow::CmdCancel),
                                                       w->button(ItemDocWindow::CmdClose)})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (QWidget* off : std::initializer_list<QWidget*>{
             w->DTPDate, w->TxtParty, w->CmbParty, w->CboGdn, w->FG, w->txtRmk, w->ChkUpStk,
             w->button(ItemDocWindow::CmdSave), w->button(ItemDocWindow::CmdSavePrint),
             w->button(ItemDocWindow::CmdEdit), w->button(ItemDocWindow::CmdDelete),
             w->button(ItemDocWindow::CmdPrint)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(w->fremDoctor->isVisible());
    // The computer's godown and cost centre are chosen.
    EXPECT_EQ(ItemDocWindow::tagId(w->CboGdn), 1);
    EXPECT_EQ(ItemDocWindow::tagId(w->CboCost), 1);
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_EQ(w->FG->textMatrix(1, 0), "1");
    // F6 in the idle state does nothing.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F6);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
}

TEST_F(SalesInvoiceTest, RetailOpensNewWithCashAccountAndWalkIn)
{
    FrmSalesPhrmI* w = open(210);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::New);
    EXPECT_TRUE(w->blnNewBill);
    EXPECT_EQ(w->intCashActId, 1);
    EXPECT_EQ(w->CmbParty->currentText(), "Cash Account");
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), 1);
    EXPECT_EQ(w->CboPatName->currentText(), "Walk In");
    EXPECT_TRUE(w->fremDoctor->isVisible());
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    EXPECT_EQ(w->DTPDate->value(), std::clamp(QDate::currentDate(), ctx().gFinYrFrom, ctx().gFinYrTo));
    // Retail hides the code, free quantity, MRP and the wholesale header.
    EXPECT_EQ(w->FG->colWidth(colPrdCode), 0);
    EXPECT_EQ(w->FG->colWidth(colFreeQty), 0);
    EXPECT_EQ(w->FG->colWidth(colMRP), 0);
    EXPECT_FALSE(w->CboGdn->isVisible());
    EXPECT_FALSE(w->TxtDueDays->isVisible());
    // The patient frame stands 200 twips below the party label and 100 twips
    // left of it, clear of the grid.
    const QPoint below = w->LblPrty->mapTo(w, QPoint(0, w->LblPrty->height()));
    const QPoint frameAt(below.x() - ui::twipsToPixels(100), below.y() + ui::twipsToPixels(200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->fremDoctor->mapTo(w, QPoint(0, 0)) == frameAt; }, 2000))
        << w->fremDoctor->mapTo(w, QPoint(0, 0)).y() << " for " << frameAt.y();
    EXPECT_LE(w->fremDoctor->mapTo(w, QPoint(0, w->fremDoctor->height())).y(), w->FG->mapTo(w, QPoint(0, 0)).y());
    // Cancel: idle, with the walk-in caption.
    w->runCommand(ItemDocWindow::CmdCancel);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w->windowTitle(), "Sales Bill/ Invoice - Walk In");
    EXPECT_EQ(w->CboPatName->currentText(), "Walk In");
}


// New (F8) on a retail bill puts the cursor into the patient's name; the
// grid, given the focus on its hidden code column, moves one cell right to
// the product name, where the first key opens the editor.
TEST_F(SalesInvoiceTest, RetailNewGoesToThePatientAndTheGridToTheProductName)
{
    FrmSalesPhrmI* w = open(210);
    w->runCommand(ItemDocWindow::CmdCancel);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    w->TxtDocPrefix->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocPrefix->hasFocus(); }, 2000));
    // The bill takes today's date; leaving it for the patient brings a day
    // outside the test year into it, with the library's notice.
    if (QDate::currentDate() > ctx().gFinYrTo)
        scripted().expect("Date is after the selected financial year.");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::New);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->CboPatName->hasFocus(); }, 2000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");

    w->FG->setCurrentCell(1, colPrdCode);
    w->FG->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->FG->hasFocus(); }, 2000));
    EXPECT_EQ(w->FG->row(), 1);
    EXPECT_EQ(w->FG->col(), colPrdName);
}

// The retail menu's hand-over: the kind and mode set on a new window, " Walk In"
// after the caption the window has.
TEST_F(SalesInvoiceTest, RetailMenuHandOverNamesTheWindow)
{
    ASSERT_TRUE(app::WindowRegistry::instance().contains("FrmSalesPhrmI"));
    app::HandOver h;
    h.members.emplace_back(QByteArrayLiteral("intLocalDocId"), 210);
    h.members.emplace_back(QByteArrayLiteral("pubSalCash"), 1);
    h.captionSuffix = QStringLiteral(" Walk In");
    QPointer<QWidget> created = app::WindowRegistry::instance().create("FrmSalesPhrmI", nullptr);
    auto* w = qobject_cast<FrmSalesPhrmI*>(created.data());
    ASSERT_NE(w, nullptr);
    windows.push_back(w);
    app::applyHandOver(w, h);
    EXPECT_EQ(w->windowTitle(), "Sales Bill\\Invoice Walk In");
    EXPECT_EQ(w->intLocalDocId, 210);
    EXPECT_TRUE(w->retail());
    if (QDate::currentDate() > ctx().gFinYrTo)
        scripted().setLenient(true);  // the date notice of a day outside the test year
    w->show();
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::New);
}

// A wholesale credit bill typed with the keyboard: prefix and number, Enter
// into the new bill, party by code, lines by code with quantity and rate,
// F6; then the bill opened again by its number shows the same figures.
TEST_F(SalesInvoiceTest, TypedWholesaleCreditBillSavesAndOpensAgain)
{
    FrmSalesPhrmI* w = open(93);
    QPointer<FrmSalesPhrmI> guard(w);
    w->TxtDocPrefix->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocPrefix->hasFocus(); }, 2000));
    QTest::keyClicks(w->TxtDocPrefix, "s");
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::New; }, 2000));
    EXPECT_FALSE(w->TxtDocNo->isEnabled());
    EXPECT_TRUE(w->button(ItemDocWindow::CmdSave)->isEnabled());
    QTest::qWait(20);
    EXPECT_TRUE(w->DTPDate->hasFocus());  // the new bill starts at its date
    w->DTPDate->setValue(QDate(2024, 6, 1));
    w->optCredit->click();
    w->TxtParty->setFocus();
    QTest::keyClicks(w->TxtParty, "r1");
    QTest::keyClick(w->TxtParty, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->TxtParty->hasFocus(); }, 2000));
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), Party);
    EXPECT_EQ(w->CmbParty->currentText(), "Ramesh Stores");
    QTest::keyClicks(w->TxtDueDays, "30");
    EXPECT_EQ(w->DTPDueDate->value(), QDate(2024, 7, 1));

    typeCell(*w, 1, colPrdCode, "lt");
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "LOOSE TABS");
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "1.00");
    EXPECT_EQ(w->FG->textMatrix(1, colUnit), "Str");
    EXPECT_EQ(w->FG->rows(), 3);  // the entry row follows
    EXPECT_EQ(w->FG->textMatrix(2, 0), "2");
    typeCell(*w, 1, colQty, "5");
    // Enter on the grid moves on to the free quantity, then the rate.
    QTest::keyClick(w->FG, Qt::Key_Return);
    EXPECT_EQ(w->FG->col(), colFreeQty);
    typeCell(*w, 1, colRate, "10");
    // After the rate the cursor stands on the next line's product name.
    EXPECT_EQ(w->FG->row(), 2);
    EXPECT_EQ(w->FG->col(), colPrdName);
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "50.00");
    typeCell(*w, 2, colPrdCode, "BS");
    typeCell(*w, 2, colQty, "2");
    typeCell(*w, 2, colRate, "120.5");
    typeCell(*w, 2, colDiscRate, "10");
    EXPECT_EQ(w->FG->textMatrix(2, colDiscVal), "24.10");
    EXPECT_EQ(w->FG->textMatrix(2, colTotAmt), "216.90");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "266.90");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "266.90");

    ModalCloser billwise;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F6);
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->blnSaved);
    EXPECT_EQ(billwise.closed, 1);  // the party's adjustment after the commit
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w->TxtDocPrefix->text(), "s");  // the prefix of the latest bill
    EXPECT_EQ(w->TxtDocNo->text(), "");
    EXPECT_EQ(ctx().gAmtInWords.isEmpty(), false);

    db::Connection& y = *ctx().gCnYear;
    EXPECT_EQ(dumpRows(y, "Select DocPref, DocNo, DocDate, Act1Id, CNTId, DueDays, GdnId, CostId, UpStk from SP "
                          "where DocId = 93"),
              QStringList{"s|1|2024-06-01|40|40|30|1|1|1"});
    EXPECT_EQ(dumpRows(y, "Select SrNo, PrdId, Qty, UnitId, Rate, Qty4, Disc1Rate, Disc1Val from SPDet order by SrNo"),
              (QStringList{"1|501|5|1|10|10|0|0", "2|502|2|2|120.5|120.5|10|24.1"}));
    EXPECT_EQ(dumpRows(y, "Select DocAmt from File1"), QStringList{"266.9"});

    // Opened again by its number: the same figures.
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("1");
    w->activateWindow();
    w->TxtDocNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::Shown; }, 2000));
    EXPECT_EQ(w->FG->rows(), 4);
    EXPECT_EQ(w->FG->textMatrix(3, 0), "3");
    EXPECT_EQ(w->CmbParty->currentText(), "Ramesh Stores");
    EXPECT_TRUE(w->optCredit->isChecked());
    EXPECT_EQ(w->DTPDate->value(), QDate(2024, 6, 1));
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "LOOSE TABS");
    EXPECT_EQ(w->FG->textMatrix(2, colUnit), "Box");
    EXPECT_EQ(w->FG->textMatrix(2, colRate), "120.50");
    EXPECT_EQ(w->FG->textMatrix(2, colTotAmt), "216.90");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "266.90");
    EXPECT_EQ(w->footer->label("LblRndNet")->text(), "266.90");
    // Shown only: the grid takes no keys.
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colQty);
    QTest::keyClicks(w->FG, "9");
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
    EXPECT_EQ(w->FG->textMatrix(1, colQty), "5");
}

} // namespace
} // namespace vv::test
