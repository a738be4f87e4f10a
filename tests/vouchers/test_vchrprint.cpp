// A receipt typed on the receipt window and saved with Save & Print, printed
// in text mode through the voucher print dialog, reaches LPT1 as its golden
// file; a receipt its checks refuse opens no dialog and prints nothing.

#include "clerk_keys.h"
#include "voucher_print_keys.h"
#include "vouchers_fixture.h"

#include "entries/vouchers/frmVchrWP.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include "printing/golden.h"

namespace vv::test {
namespace {

using vouchers::frmVchrWP;

class VchrPrintTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CASH' WHERE ActId = 1");
        w = std::make_unique<frmVchrWP>(67);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        VoucherTest::TearDown();
    }

    // A new receipt R/1 into cash of 10/06/2024, Rent typed on its first line.
    void newReceipt(const QString& account)
    {
        w->txtDocNo[0]->setText("R");
        w->txtDocNo[1]->setText("1");
        scripted().expect("Do you want to add new voucher?", ui::vbYes);
        ASSERT_TRUE(w->txtDocNo1_Validate());
        w->dtpDate->setValue(day);
        w->txtActCode->setText(account);
        ASSERT_TRUE(w->txtActCode_Validate());
        w->Fg->setFocus();
        w->Fg->setCurrentCell(1, 1);
        typeKeys("RN");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(w->Fg->textMatrix(1, 2), "Rent");
    }
    static QByteArray golden(const QString& layout, const QString& name)
    {
        QFile f(VV_FINDTESTDATA("../printing/golden/" + layout + "/" + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

    std::unique_ptr<frmVchrWP> w;
};

TEST_F(VchrPrintTest, SaveAndPrintInTextModeSendsTheReceiptToLpt1)
{
    LptToFile lpt;
    newReceipt("CASH");
    w->Fg->setCurrentCell(1, 4);
    typeKeys("250");
    int shown = 0;
    printTextWhenShown("RptVoucherWP", shown);
    scripted().expect("Voucher Saved.");
    pressAlt(w->cmdVchr[5], Qt::Key_A);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(lpt.sent(), golden("MdlLotPrint8X6", "window_receipt.txt"));
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 1);
}

// The save's checks refuse the receipt: no dialog opens, nothing reaches the printer.
TEST_F(VchrPrintTest, SaveAndPrintOfARefusedReceiptPrintsNothing)
{
    LptToFile lpt;
    newReceipt("SB");  // into the bank, without its cheque
    w->Fg->setCurrentCell(1, 4);
    typeKeys("20");
    StandInPrintDialog dialog;
    scripted().expect("Enter Cheque No.");
    pressAlt(w->cmdVchr[5], Qt::Key_A);
    EXPECT_EQ(dialog.opened, 0);
    EXPECT_TRUE(lpt.sent().isEmpty());
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 0);
}

} // namespace
} // namespace vv::test
