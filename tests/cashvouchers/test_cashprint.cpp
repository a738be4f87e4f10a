// A cash deposit typed on its window and saved with Save & Print, printed in
// the company's voucher format "9" (the 5-inch layout), reaches LPT1 as its
// golden file.

#include "cash_fixture.h"
#include "vouchers/clerk_keys.h"
#include "vouchers/voucher_print_keys.h"

#include "entries/vouchers/frmCashDep.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include "printing/golden.h"

namespace vv::test {
namespace {

using vouchers::frmCashDep;

class CashPrintTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CSH' WHERE ActId = 1");
        w = std::make_unique<frmCashDep>(62);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. As a member it would otherwise
        // live until the fixture object is destroyed, which gtest does after TearDown.
        w.reset();
        CashTest::TearDown();
    }
    std::unique_ptr<frmCashDep> w;
};

TEST_F(CashPrintTest, SaveAndPrintInFormatNineSendsTheDepositToLpt1)
{
    LptToFile lpt;
    ctx().gCnSet->execute("UPDATE PrnFrmt SET FrmtName = '9' WHERE NewId = 1 AND DocId = 62 AND OldId = 2");
    w->txtDocNo[0]->setText("D");
    w->txtDocNo[1]->setText("1");
    scripted().expect("Do you want to add new voucher?", ui::vbYes);
    ASSERT_TRUE(w->txtDocNo1_Validate());
    w->dtpDate->setValue(day);
    w->txtBnkCode->setText("SB");
    ASSERT_TRUE(w->txtBnkCode_Validate());
    w->txtAmt->setFocus();
    typeKeys("1000");
    w->Fg->setFocus();
    w->Fg->setCurrentCell(2, frmCashDep::ColNos);  // the notes of 500
    // Two notes of 500 make 1000, the amount typed above; a count that disagreed with the amount
    // would have the save refused.
    typeKeys("2");
    int shown = 0;
    // This has to be set up before the key press, because Save & Print opens the dialog while that
    // press is still being handled.
    printTextWhenShown("RptVoucherWP", shown);
    scripted().expect("Voucher Saved.");
    pressAlt(w->cmdVchr[5], Qt::Key_A);
    // The dialog must have come up exactly once before the bytes are compared, so that a missing
    // dialog is not reported as a wrong printout.
    ASSERT_EQ(shown, 1);
    QFile f(VV_FINDTESTDATA("../printing/golden/MdlLotPrint5X6/window_deposit.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(lpt.sent(), f.readAll());
}

} // namespace
} // namespace vv::test
