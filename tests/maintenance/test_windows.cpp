// "Recalculate Utility" and "Delete Data", driven by the clerk's keys from
// the Main menu.

#include "fixture.h"
#include "utilities/FrmRecalc.h"
#include "utilities/frmDelDat.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vv {
namespace {

using test::dumpRows;

// The message boxes are answered from a queue in test::scripted(), so a test has to queue the
// expected texts, in the order they appear, before the press that raises them. The press runs the
// button's handler to its end before it returns, which is why the checks can follow at once.
class MaintenanceWindowTest : public test::MaintenanceTest {
protected:
    void SetUp() override
    {
        test::MaintenanceTest::SetUp();
        // A fatal failure inside a helper ends only that helper, so the macro is needed to end
        // SetUp as well when the main window does not come up.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    template <class W>
    W* openFromMenu(const char* item, const char* name)
    {
        // The trigger runs the menu handler synchronously, so the window can be looked up straight
        // after. It is found as a descendant of the main window by type and object name. Null
        // comes back both when it is absent and when it is hidden, so one ASSERT_NE in the test
        // covers both.
        mainWindow->menuItem(item)->trigger();
        auto* w = mainWindow->findChild<W*>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    template <class C>
    C* child(QWidget* w, const char* name)
    {
        C* c = w->findChild<C*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void press(QWidget* control)
    {
        control->setFocus();
        // Space toggles a check box, selects a radio button and clicks a push button, so one
        // helper serves all three. Pressing a ticked check box again unticks it.
        QTest::keyClick(control, Qt::Key_Space);
    }
    // A sale A1 of 1000.00 and a purchase P1 of 500.00, as typed before.
    void twoBills()
    {
        doc({.id = 1});
        line({1, 10, 100});
        doc({.id = 2, .kind = 92, .pref = "P", .party = Creditor, .own = Purchase});
        line({2, 5, 100});
    }
};

TEST_F(MaintenanceWindowTest, RecalculateRunsTheTickedClassesInOrderAndStopsOnNo)
{
    twoBills();
    auto* w = openFromMenu<utilities::FrmRecalc>("mnuRecalc1", "FrmRecalc");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Recalculate Utility");
    EXPECT_FALSE(child<QCheckBox>(w, "ChkDc")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "ChkGRN")->isEnabled());
    EXPECT_FALSE(child<QProgressBar>(w, "ProgressBar1")->isVisible());
    auto* sales = child<QCheckBox>(w, "ChkSales");
    auto* purchase = child<QCheckBox>(w, "ChkPur");
    press(sales);
    press(purchase);
    // The question comes between two ticked classes, after the first is finished. Answering No
    // stops the purchases but does not take back the sales already posted.
    test::scripted().expect("Sales Recalulation is Complited.\rAre you want to continue Purchase Recalulation?",
                            ui::vbNo);
    press(child<QPushButton>(w, "CmdReCalc"));
    // The boxes record what is left to do: a finished class is unticked and disabled, while one
    // not reached stays ticked for the next click.
    EXPECT_FALSE(sales->isChecked());
    EXPECT_FALSE(sales->isEnabled());
    EXPECT_TRUE(purchase->isChecked());
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1000.00"}));

    // The next click runs only what is still ticked.
    test::scripted().expect("Recalculation done successfully.", ui::vbOK);
    // With one class left there is nothing to ask about in between, so only the closing message is
    // queued.
    press(child<QPushButton>(w, "CmdReCalc"));
    EXPECT_FALSE(purchase->isChecked());
    EXPECT_FALSE(purchase->isEnabled());
    // The sales voucher must still be there exactly once, with the purchase added after it as
    // voucher 2 for 5 x 100 = 500.00.
    EXPECT_EQ(voucherRows(), QStringList({"1|93|A|1|100|1|1000.00", "2|92|P|1|101|2|500.00"}));
    EXPECT_FALSE(child<QProgressBar>(w, "ProgressBar1")->isVisible());
    EXPECT_FALSE(child<QProgressBar>(w, "ProgressBar2")->isVisible());
    EXPECT_TRUE(w->isEnabled());

    // Nothing left ticked.
    test::scripted().expect("There is no record for Recalculation", ui::vbOK);
    press(child<QPushButton>(w, "CmdReCalc"));
}

TEST_F(MaintenanceWindowTest, RecalculateSaysWhatIsUnsetAndAFailureKeepsTheClass)
{
    twoBills();
    // With this option string a click on the button raises four informative messages first, and
    // the run still goes on after them.
    setOptions("0000000000");
    auto* w = openFromMenu<utilities::FrmRecalc>("mnuRecalc1", "FrmRecalc");
    ASSERT_NE(w, nullptr);
    auto* returns = child<QCheckBox>(w, "ChkSalRet");
    auto* sales = child<QCheckBox>(w, "ChkSales");
    press(sales);
    // The trigger makes SQLite reject inserts into File2, which forces a failure in the middle of
    // posting bill A1.
    year().execute("CREATE TRIGGER refuse BEFORE INSERT ON File2 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const char* unset[] = {"You have not defined that how the discount is to be calculated.Please go the menu",
                           "You had not defined where you want tax, in footer or in products.Please go the menu",
                           "You have not defined Free Qty should be given or not.Please go the menu",
                           "You have not defined Exempted Rate should be or not.Please go the menu 'Utlities"};
    for (const char* m : unset)
        test::scripted().expect(m, ui::vbOK, "Informative message");
    test::scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (Recalc I.M.R)");
    press(child<QPushButton>(w, "CmdReCalc"));
    // A failed class keeps its tick and stays enabled so that it can be run again. No voucher row
    // may remain, and the error text has to name the bill that failed.
    EXPECT_TRUE(sales->isChecked());
    EXPECT_TRUE(sales->isEnabled());
    EXPECT_TRUE(voucherRows().isEmpty());
    EXPECT_TRUE(test::scripted().shown().back().text.contains("A1"));

    // A return ticked alone leaves the sales box as it is.
    press(sales);
    press(returns);
    for (const char* m : unset)
        test::scripted().expect(m, ui::vbOK, "Informative message");
    test::scripted().expect("There is no record for Recalculation", ui::vbOK);
    press(child<QPushButton>(w, "CmdReCalc"));
    // The data holds no sales return, yet the class counts as done and its box is disabled. Sales
    // was not ticked for this run, so its box stays enabled.
    EXPECT_FALSE(returns->isEnabled());
    EXPECT_FALSE(sales->isChecked());
    EXPECT_TRUE(sales->isEnabled());
}

// The first bar counts line rows, so a bill of three lines moves it three
// steps; the close button is "C&lose".
TEST_F(MaintenanceWindowTest, RecalculateCountsEveryLineRowOnTheBar)
{
    doc({.id = 1});
    line({1, 1, 100});
    line({1, 2, 100});
    line({1, 3, 100});
    doc({.id = 2, .no = 2});
    line({2, 4, 100});
    auto* w = openFromMenu<utilities::FrmRecalc>("mnuRecalc1", "FrmRecalc");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(child<QPushButton>(w, "cmdClose")->text(), "C&lose");
    auto* bar1 = child<QProgressBar>(w, "ProgressBar1");
    QStringList steps;
    // Changes made while the maximum is 1 or less are skipped, so just the steps of the real count
    // are collected. Passing w as context ties the connection to the window's lifetime.
    QObject::connect(bar1, &QProgressBar::valueChanged, w, [&](int v) {
        if (bar1->maximum() > 1)
            steps << QStringLiteral("%1/%2").arg(v).arg(bar1->maximum());
    });
    press(child<QCheckBox>(w, "ChkSales"));
    test::scripted().expect("Recalculation done successfully.", ui::vbOK);
    press(child<QPushButton>(w, "CmdReCalc"));
    // The maximum is the 3 + 1 line rows of both bills. The bar moves once per bill by that bill's
    // number of lines, so it jumps from 0 to 3 and then to 4.
    EXPECT_EQ(steps, QStringList({"3/4", "4/4"}));
    EXPECT_FALSE(bar1->isVisible());
}

TEST_F(MaintenanceWindowTest, RecalculatePostsThePattis)
{
    definition(220, "2024-04-01", {{8, "", Tds}});
    year().execute("INSERT INTO Patti1 (Patti1Id, NewId, OldId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, "
                   "NetAmt, ComAmt) VALUES (1, 1, 1, 220, 'PT', 1, '2024-08-01', 5, 101, 900, 100)");
    auto* w = openFromMenu<utilities::FrmRecalc>("mnuRecalc1", "FrmRecalc");
    ASSERT_NE(w, nullptr);
    auto* patti = child<QCheckBox>(w, "chkPatti");
    press(patti);
    test::scripted().expect("Recalculation done successfully.", ui::vbOK);
    press(child<QPushButton>(w, "CmdReCalc"));
    EXPECT_FALSE(patti->isEnabled());
    // The first line carries 1000.00, which is the NetAmt of 900 plus the ComAmt of 100, and the
    // second carries the 100.00 by itself.
    EXPECT_EQ(lineRows(), QStringList({"1|7|30|1|1000.00|", "1|8|29|2|100.00|25"}));
}

TEST_F(MaintenanceWindowTest, DeleteAsksFirstAndNoChangesNothing)
{
    twoBills();
    auto* w = openFromMenu<utilities::frmDelDat>("mnuDelDat1", "frmDelDat");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Delete Data");
    EXPECT_TRUE(child<QRadioButton>(w, "optActTrn")->isChecked());
    // Shown with one ampersand.
    EXPECT_EQ(child<QRadioButton>(w, "optActTrn")->text(), "Accounts && Transactions");
    EXPECT_FALSE(child<QCheckBox>(w, "ChkRec")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "This will delete complete data of the selected year.\r\n\r\nAre you "
                                                  "sure you want to delete complete data?");
    test::scripted().expect("Are you sure you want to delete data?", ui::vbNo, "Question");
    press(child<QPushButton>(w, "cmdYes"));
    EXPECT_TRUE(w->isVisible());
    // After No the window stays open and both bills are still in SP.
    EXPECT_EQ(dumpRows(year(), "SELECT count(*) FROM SP"), QStringList({"2"}));

    // The cash boxes open only with the cash option.
    press(child<QRadioButton>(w, "optCashTrn"));
    EXPECT_TRUE(child<QCheckBox>(w, "ChkRec")->isEnabled());
    // Besides closing the cash boxes again, this leaves optTrn as the choice that the deletion
    // below acts on.
    press(child<QRadioButton>(w, "optTrn"));
    EXPECT_FALSE(child<QCheckBox>(w, "ChkRec")->isEnabled());

    test::scripted().expect("Are you sure you want to delete data?", ui::vbYes, "Question");
    test::scripted().expect("Deleted sucessfully complete data.", ui::vbOK, "Confirmation message");
    // The window may be destroyed when it closes, which would leave w dangling. The QPointer turns
    // null in that case, so the last check accepts a window that is either gone or hidden.
    QPointer<QWidget> open(w);
    press(child<QPushButton>(w, "cmdYes"));
    EXPECT_EQ(dumpRows(year(), "SELECT count(*) FROM SP"), QStringList({"0"}));
    // With optTrn the bills are deleted but the accounts stay, so party 100 must still be in
    // ActMst.
    EXPECT_EQ(dumpRows(mst(), "SELECT count(*) FROM ActMst WHERE ActId = 100"), QStringList({"1"}));
    EXPECT_TRUE(!open || !open->isVisible());
}

TEST_F(MaintenanceWindowTest, DeleteCashAsksForAReceiptFromABillAndReportsARefusalAfterTheCommit)
{
    // Row 5 is bill A 1 with 400 received, and row 10 is the challan C3 that the user will try to
    // delete.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, "
                   "AmtRct) VALUES (5, 1, 1, 1, 93, 'A', 1, '2024-06-10', 4, 100, 400), "
                   "(10, 1, 1, 1, 10, 'C', 3, '2024-07-01', 2, 1, 0)");
    // DCGRN = 10 makes bill B9 refer to row 10, and that reference is what blocks the deletion of
    // C3.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, DCGRN) "
                   "VALUES (11, 1, 1, 1, 7, 'B', 9, '2024-07-01', 4, 100, 10)");
    year().execute("INSERT INTO File1 (File1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, GrpId, ActId, "
                   "ActEffect, DocAmt) VALUES (1, 1, 1, 1, '15', 'R', 1, '2024-06-11', 2, 1, '1', 400)");
    // This row links SP row 5 to File1 row 1, so receipt R1 is recognised as entered from bill A 1
    // and needs its own confirmation.
    year().execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, EngnId, MdlFrTrnId, EngnFrTrnId) VALUES (1, 20, 1, 5, 1)");
    auto* w = openFromMenu<utilities::frmDelDat>("mnuDelDat1", "frmDelDat");
    ASSERT_NE(w, nullptr);
    press(child<QRadioButton>(w, "optCashTrn"));
    press(child<QCheckBox>(w, "ChkRec"));
    press(child<QCheckBox>(w, "ChkDC"));
    test::scripted().expect("Are you sure you want to delete data?", ui::vbYes, "Question");
    test::scripted().expect("Receipt Voucher 'R1' Dated 11-06-2024 is entered from Sales Bill 'A 1'", ui::vbYes, "Warning");
    // The refusal concerns C3 alone: the receipt is still deleted and the closing message still
    // follows.
    test::scripted().expect("Can't Delete DC 'C3' Dated 01-07-2024. Sales bill 'B9 Dated 01-07-2024'", ui::vbOK);
    test::scripted().expect("Deleted sucessfully complete data.", ui::vbOK, "Confirmation message");
    press(child<QPushButton>(w, "cmdYes"));
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM File1").isEmpty());
    // Deleting the receipt takes its 400 off bill 5, which drops from 400 to 0.00, while rows 10
    // and 11 both survive. Row 11 was inserted without AmtRct, and SQLite's printf shows a null as
    // 0.00 too.
    EXPECT_EQ(dumpRows(year(), "SELECT SPId, printf('%.2f', AmtRct) FROM SP ORDER BY SPId"),
              QStringList({"5|0.00", "10|0.00", "11|0.00"}));
}

TEST_F(MaintenanceWindowTest, DeleteShowsAFailureAfterBothFilesRolledBack)
{
    twoBills();
    // The bills have line rows, so the trigger fires and aborts the deletion partway through.
    year().execute("CREATE TRIGGER refuse BEFORE DELETE ON SPDet BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto* w = openFromMenu<utilities::frmDelDat>("mnuDelDat1", "frmDelDat");
    ASSERT_NE(w, nullptr);
    test::scripted().expect("Are you sure you want to delete data?", ui::vbYes, "Question");
    test::scripted().expect("(Deleteing transactions) ", ui::vbOK, "Information message");
    press(child<QPushButton>(w, "cmdYes"));
    EXPECT_EQ(dumpRows(year(), "SELECT count(*) FROM SP"), QStringList({"2"}));
    // The option selected on opening covers accounts as well, and those live in a different
    // database from the bills. The four accounts above 30 must therefore survive along with the
    // two bills.
    EXPECT_EQ(dumpRows(mst(), "SELECT count(*) FROM ActMst WHERE ActId > 30"), QStringList({"4"}));
    EXPECT_TRUE(w->isVisible());
}

} // namespace
} // namespace vv
