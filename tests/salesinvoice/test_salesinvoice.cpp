// The sales invoice window driven as a clerk drives it: opening in both
// modes, typing a bill line by line with Enter, the checks before saving in
// their order, saving and showing the bill again by its number.

#include "salesinvoice_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"
#include "services/itemdocs/reader.h"

#include "common/libnum.h"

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
    QTest::keyClick(w, Qt::Key_F6);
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
    EXPECT_EQ(w->DTPDate->value(), QDate::currentDate());
    // Retail hides the code, free quantity, MRP and the wholesale header.
    EXPECT_EQ(w->FG->colWidth(colPrdCode), 0);
    EXPECT_EQ(w->FG->colWidth(colFreeQty), 0);
    EXPECT_EQ(w->FG->colWidth(colMRP), 0);
    EXPECT_FALSE(w->CboGdn->isVisible());
    EXPECT_FALSE(w->TxtDueDays->isVisible());
    // Cancel: idle, with the walk-in caption.
    w->runCommand(ItemDocWindow::CmdCancel);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(w->windowTitle(), "Sales Bill/ Invoice - Walk In");
    EXPECT_EQ(w->CboPatName->currentText(), "Walk In");
}

} // namespace
} // namespace vv::test
