// The invoice's footer charges as a clerk types them: the side typed drives
// the other while typing, an empty bill's amount boxes take no keys, and any
// key but Enter marks the box typed in as the given side.

#include "salesinvoice_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"

#include <QLabel>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

class SalesFooterTest : public SalesInvoiceTest {};

TEST_F(SalesFooterTest, TheSideTypedDrivesTheOtherWhileTyping)
{
    FrmSalesPhrmI* w = open(93);
    w->TxtDocPrefix->setText("S");
    w->TxtDocNo->setText("1");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
    w->runCommand(ItemDocWindow::CmdNew);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::New);
    w->DTPDate->setValue(QDate(2024, 6, 1));
    entries::ChargeFooter& f = *w->footer;
    QLineEdit* discRate = f.rateBox(0);
    QLineEdit* discVal = f.valueBox(0);
    QLineEdit* aoRate = f.rateBox(2);

    // An empty bill: the discount amount takes no key, yet the key marks it.
    const QString discValBefore = discVal->text();
    discVal->setFocus();
    QTest::keyClicks(discVal, "5");
    EXPECT_EQ(discVal->text(), discValBefore);
    EXPECT_EQ(f.intEditSrc, 1);
    // A letter is dropped and still marks the box it was typed in.
    aoRate->setFocus();
    const QString aoRateBefore = aoRate->text();
    QTest::keyClicks(aoRate, "x");
    EXPECT_EQ(aoRate->text(), aoRateBefore);
    EXPECT_EQ(f.intEditSrc, 4);

    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colRate, "1000");
    ASSERT_EQ(f.label("LblGross")->text(), "1000.00");
    // 10 % of 1000.00 while typing; then 50 typed as the amount is 5 %.
    discRate->setFocus();
    QTest::keyClicks(discRate, "10");
    EXPECT_EQ(discVal->text(), "100.00");
    discVal->setFocus();
    discVal->selectAll();
    QTest::keyClicks(discVal, "50");
    EXPECT_EQ(discRate->text(), "5.00");
    // Leaving a box writes it with two decimals.
    aoRate->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return aoRate->hasFocus(); }, 2000));
    EXPECT_EQ(discVal->text(), "50.00");
}

} // namespace
} // namespace vv::test
