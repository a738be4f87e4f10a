// A bill the counter saved (kind 93, the empty prefix) opens in the wholesale
// sales invoice by its number with the figures the counter gave it.

#include "salesinvoice_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/counter/countersave.h"
#include "entries/sales/salesgrid.h"
#include "masters/patients/patinfo.h"

#include <QLabel>
#include <QRadioButton>

namespace vv::test {
namespace {

using entries::ItemDocWindow;

// Saves a two-line bill through the counter's own save path, then opens the wholesale window and
// finds the bill by typing its number, so both sides are tested against the same stored rows. The
// customer is added first because its ids go into the lines and the save. The window's checks then
// compare the grid and footer with the figures the counter supplied.
TEST_F(SalesInvoiceTest, ACounterBillOpensByItsNumber)
{
    namespace cnt = entries::counter;
    Context& c = ctx();
    masters::patients::PatInfoEntry e;
    e.patName = "Asha";
    e.drName = "Dr Rao";
    const auto customer = masters::patients::AddCntCust(*c.gCnWork, *c.gCnYear, e, QDate(2024, 6, 1), 1);

    // 5 strips at 10.00 and 2 boxes at 120.50 less 10 %: 266.90.
    auto line = [&](int sr, long prd, int unit, const char* qty, const char* rate, const char* amount,
                    const char* discRate, const char* discVal, const char* total) {
        cnt::CounterLine l;
        l.set(cnt::colSr, QString::number(sr));
        l.set(cnt::colPrdId, QString::number(prd));
        l.set(cnt::colUnitId, QString::number(unit));
        l.set(cnt::colQty, qty);
        l.set(cnt::colRate, rate);
        l.set(cnt::colAmount, amount);
        l.set(cnt::colDiscRate, discRate);
        l.set(cnt::colDiscVal, discVal);
        l.set(cnt::colTotAmt, total);
        l.set(cnt::colNoCtrl, "0");
        l.set(cnt::colSalCntId, QString::number(customer.salCntId));
        return l;
    };
    const std::vector<cnt::CounterLine> lines{line(1, Loose, Strip, "5", "10.00", "50.00", "0.00", "0.00", "50.00"),
                                              line(2, Boxed, Box, "2", "120.50", "241.00", "10.00", "24.10", "216.90")};
    cnt::CntBillHeader h;
    h.billDate = QDate(2024, 6, 1);
    h.today = h.billDate;
    h.companyId = c.gNewId;
    h.yearId = c.gYearId;
    // The sum of the line totals after discount, 50.00 + 216.90, so gross and net agree.
    h.gross = h.net = 266.9;
    h.patName = "Asha";
    h.drName = "Dr Rao";
    const cnt::CntSaveOutcome out = cnt::SaveCntBill(*c.gCnYear, *c.gCnMst, c.gWorkDbPath, cnt::CntBillDoc(lines, h),
                                                     customer.salCntId, customer.patInfoId);
    ASSERT_TRUE(out.result.ok()) << out.result.message.toStdString();

    // The leading empty field is the prefix; the last 1 is the cash account, which is why the
    // window later shows the Cash option.
    EXPECT_EQ(dumpRows(*c.gCnYear, "Select DocPref, DocNo, DocId, NewId, OldId, Act1Id from SP"), QStringList{"|1|93|1|1|1"});
    FrmSalesPhrmI* w = open(93);
    QPointer<FrmSalesPhrmI> guard(w);
    // The empty prefix, then the number typed into its box.
    w->activateWindow();
    w->TxtDocNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocNo->hasFocus(); }, 2000));
    EXPECT_EQ(w->TxtDocPrefix->text(), "");
    // Typing replaces whatever number the box already holds instead of adding a digit to it.
    w->TxtDocNo->selectAll();
    QTest::keyClicks(w->TxtDocNo, "1");
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::Shown; }, 2000));
    using namespace entries::sales;
    // The heading row, the two lines and the empty entry row.
    EXPECT_EQ(w->FG->rows(), 4);
    EXPECT_TRUE(w->optCash->isChecked());
    EXPECT_EQ(w->DTPDate->value(), QDate(2024, 6, 1));
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "LOOSE TABS");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "50.00");
    EXPECT_EQ(w->FG->textMatrix(2, colUnit), "Box");
    EXPECT_EQ(w->FG->textMatrix(2, colRate), "120.50");
    EXPECT_EQ(w->FG->textMatrix(2, colTotAmt), "216.90");
    EXPECT_EQ(w->footer->label("LblGross")->text(), "266.90");
    EXPECT_EQ(w->footer->label("LblRndNet")->text(), "266.90");
}

} // namespace
} // namespace vv::test
