// A purchase bill typed into the purchase window and printed by the Purchase
// Register to a file, in the program as a clerk runs it: the line amounts and
// the bill total are the ones the window showed, whatever else the line
// keeps (the retail rate typed on the line is no discount), also in a program
// folder that still held the register's template as shipped before.
//
//   P/1  01/06/2024  Ramesh Pharma
//        1 AMOXY 500    100 strips x 10.00  (MRP 18.00, retail rate 15.00)  = 1000.00
//        2 PARACIP 650   50 strips x  4.50  (MRP 6.00)                      =  225.00
//                                                      Bill Total  1225.00
#include "app/VUZIrudiv.h"
#include "purchasewindow/purchasewindow_fixture.h"
#include "entries/purchase/purchasegrid.h"
#include "platform/report/reportjob.h"
#include "platform/ui/keyboard.h"
#include "printing/golden.h"
#include "reports/sales/RptRegister.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace vv::test {
namespace {

using namespace entries::purchase;

class LineAmountsDesktopTest : public PurchaseWindowTest {
protected:
    void SetUp() override
    {
        PurchaseWindowTest::SetUp();
        ctx().gCnMst->execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) "
                              "VALUES (601, 1, 'AMOXY 500', 'AM5', 1, 0, '0'), (602, 1, 'PARACIP 650', 'PC6', 1, 0, '0')");
        // The folder of a program installed before keeps the register's
        // template as shipped then; the next start gives it the corrected one.
        QFile::remove(folder->file("RptPhDtWse.rpt"));
        ASSERT_TRUE(QFile::copy(VV_FINDTESTDATA("../platform/data/RptPhDtWse-earlier.rpt"), folder->file("RptPhDtWse.rpt")));
        report::installTemplates(folder->path());
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }

    // The window a menu item shows, in front and active.
    template <class W>
    W* menu(const char* item)
    {
        ui::closeDroppedLists();
        mainWindow->menuItem(item)->trigger();
        QMdiSubWindow* sub = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                sub = mainWindow->mdiArea()->activeSubWindow();
                return sub && qobject_cast<W*>(sub->widget());
            },
            5000))
            << item;
        W* w = sub ? qobject_cast<W*>(sub->widget()) : nullptr;
        if (w)
            QApplication::processEvents();
        return w;
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
};

TEST_F(LineAmountsDesktopTest, ThePurchaseRegisterPrintsTheBillAsTheWindowShowedIt)
{
    auto* w = menu<FrmPurPhrmI>("mnuPurch1");
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(newDocument(*w, "P"));
    w->DTPDate->setValue(QDate(2024, 6, 1));
    w->DTPDueDate->setValue(QDate(2024, 6, 1));
    ASSERT_NO_FATAL_FAILURE(partyByCode(*w, "R1"));
    typeCell(*w, 1, colPrdCode, "AM5");
    typeCell(*w, 1, colQty, "100");
    typeCell(*w, 1, colRate, "10");
    typeCell(*w, 1, colMRP, "18");
    typeCell(*w, 1, colRetRate, "15");
    typeCell(*w, 2, colPrdCode, "PC6");
    typeCell(*w, 2, colQty, "50");
    typeCell(*w, 2, colRate, "4.50");
    typeCell(*w, 2, colMRP, "6");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "1000.00");
    EXPECT_EQ(w->FG->textMatrix(2, colTotAmt), "225.00");
    EXPECT_EQ(w->footer->label("LblNet")->text(), "1225.00");
    {
        ModalCloser billwise;
        w->FG->setFocus();
        key(Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->blnSaved; }, 5000));
    }
    // The retail rate is kept on the line, where the register once took it for a discount.
    ASSERT_EQ(rows("Select SrNo, Disc2Val from SPDet order by SrNo"), (QStringList{"1|15", "2|0"}));

    auto* r = menu<reports::sales::RptRegister>("mnuPurRegG2");
    ASSERT_TRUE(r);
    r->findChild<ui::DatePicker*>("DTPFrDt")->setValue(QDate(2024, 6, 1));
    r->findChild<ui::DatePicker*>("DTPToDt")->setValue(QDate(2024, 6, 30));
    r->optFile->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(r->optFile->isChecked());
    r->txtFileName->setFocus();
    QTest::keyClicks(r->txtFileName, "purchases.txt");
    vv::test::scripted().expectWritten(folder->file("purchases.txt"));
    key(Qt::Key_O, Qt::AltModifier);
    QFile out(folder->file("purchases.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.exists() && out.size() > 0; }, 10000));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    // Each line with its blanks run together, as read on the sheet.
    QStringList lines;
    for (const QString& l : text.split(QRegularExpression("\r?\n")))
        lines << l.simplified();
    for (const char* expected : {"1 AMOXY 500 100 10.00 1000.00", "2 PARACIP 650 50 4.50 225.00", "Bill Total 1225.00",
                                 "Net Amount 1225.00", "Report Total 1225.00"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("985.00") || text.contains("1210.00")) << text.toStdString();
}

} // namespace
} // namespace vv::test
