// The profit share window and its table: shares typed with the clerk's keys
// over the two grids, the totals checked in hundredths, the save replacing
// the account's rows in one transaction (a forced failure keeps the earlier
// ones), and the balance sheet reading what was saved.

#include "statements_fixture.h"

#include "app/appwindows.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/twips.h"
#include "reports/final/FrmProfitShrDist11.h"
#include "services/reports/shares.h"
#include "services/reports/statements.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <tuple>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

class ProfitShareTest : public test::TradingTest {
protected:
    void SetUp() override
    {
        TradingTest::SetUp();
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (3, 1, 1, 'Counter')");
    }
    QStringList rows()
    {
        return test::dumpRows(mst(), "SELECT ActExtId, ActId, CostId, printf('%.2f', CapShare) FROM ActExt ORDER BY 1");
    }
    static void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    }
    // Each key to the widget that has the focus then, as a clerk's keys go.
    static void type(const QString& s)
    {
        for (const QChar c : s) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    }
};

TEST(Shares, TotalsAreCheckedInHundredths)
{
    using reports::shareHundredths;
    EXPECT_EQ(shareHundredths("33.33") + shareHundredths("33.33") + shareHundredths("33.34"), 10000);
    EXPECT_EQ(shareHundredths("0.10") + shareHundredths("0.20"), shareHundredths("0.30"));
    EXPECT_EQ(shareHundredths("12.5/3"), 1250);
    EXPECT_FALSE(reports::shareTotalRefusal(10000));
    EXPECT_EQ(reports::shareTotalRefusal(9999).value_or(""),
              "Total Share Should be equal to 100\nThis Given Share Value is '99.99\nWhich is Less then 100");
    EXPECT_EQ(reports::shareTotalRefusal(10001).value_or(""),
              "Total Share Should be equal to 100\nThis Given Share Value is '100.01\nWhich is More then 100");
    EXPECT_EQ(reports::costShareRefusal(5050), "Total Cost Center Share Should be equal to ' 50.5 '");
}

// Over every cost centre an account's share is the sum of its rows; for one
// cost centre it is the first row stored for that cost centre, a second row
// of the same cost centre left out.
TEST_F(ProfitShareTest, OneCostCentreTakesItsFirstRowAndAllCostCentresTheSum)
{
    share(Sita, 1, 50);
    share(Sita, 1, 10);
    share(Sita, 2, 25);
    share(Ravi, 2, 33.33);
    const std::tuple<int, qint64, qint64> cases[] = {
        // cost centre, Sita, Ravi (hundredths; -1 for no share)
        {0, 8500, 3333},
        {1, 5000, -1},
        {2, 2500, 3333},
        {3, -1, -1},
    };
    for (const auto& [cost, sita, ravi] : cases) {
        SCOPED_TRACE(cost);
        const auto shares = reports::capitalShares(mst(), cost);
        EXPECT_EQ(shares.count(Sita) ? shares.at(Sita) : -1, sita);
        EXPECT_EQ(shares.count(Ravi) ? shares.at(Ravi) : -1, ravi);
    }
}

TEST_F(ProfitShareTest, SaveReplacesTheAccountsRowsAndAFailureKeepsThem)
{
    share(Sita, 1, 50);
    reports::SaveShare(mst(), Ravi, {{1, "Shop", 3333}, {2, "Godown", 3333}, {3, "Counter", 3334}});
    EXPECT_EQ(rows(), QStringList({"1|302|1|50.00", "2|301|1|33.33", "3|301|2|33.33", "4|301|3|33.34"}));
    EXPECT_EQ(reports::capitalShares(mst(), 0).at(Ravi), 10000);

    mst().execute("CREATE TRIGGER full BEFORE INSERT ON ActExt WHEN NEW.CostId = 3 "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_ANY_THROW(reports::SaveShare(mst(), Ravi, {{1, "Shop", 5000}, {2, "Godown", 5000}, {3, "Counter", 0}}));
    EXPECT_EQ(rows(), QStringList({"1|302|1|50.00", "2|301|1|33.33", "3|301|2|33.33", "4|301|3|33.34"}));
}

// A share is read whole at Enter: what is no share of two decimals is
// refused with the column's message, the box keeping it; a share with more
// decimals is kept rounded as the cell shows it, and that is what is saved.
TEST_F(ProfitShareTest, TypedSharesAreHeldToTheNumberRule)
{
    logInAsSuperUser();
    mainWindow->show();
    QPointer<reports::FrmProfitShrDist11> w =
        qobject_cast<reports::FrmProfitShrDist11*>(app::openRegisteredWindow("FrmProfitShrDist11"));
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->Fg->setFocus();
    w->Fg->setCurrentCell(1, 2);
    type("12.345");
    key(Qt::Key_Return);
    EXPECT_EQ(w->Fg->textMatrix(1, 2), "12.35");
    ASSERT_TRUE(w->FgCost->hasFocus());
    w->FgCost->setCurrentCell(1, 2);
    bool first = true;
    for (const auto& [typed, why] : {std::pair{"1.2.3", "Share should be a number."},
                                     std::pair{"5/2", "Share should be a number."},
                                     std::pair{"1234567890123", "Share is too large."}}) {
        SCOPED_TRACE(typed);
        if (!first)
            w->TxtGridCost->selectAll();
        first = false;
        type(typed);
        scripted().expect(why, ui::vbOK, "Validation Message");
        key(Qt::Key_Return);
        scripted().verify();
        EXPECT_TRUE(w->TxtGridCost->isVisible());
        EXPECT_EQ(w->TxtGridCost->text(), typed);
        EXPECT_EQ(w->FgCost->textMatrix(1, 2), "0.00");
    }
    w->TxtGridCost->selectAll();
    type("12.345");
    key(Qt::Key_Return);
    EXPECT_FALSE(w->TxtGridCost->isVisible());
    EXPECT_EQ(w->FgCost->textMatrix(1, 2), "12.35");
    w->Fg->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(rows(), QStringList({"1|301|1|12.35", "2|301|2|0.00", "3|301|3|0.00"}));
    delete w.data();
}

TEST_F(ProfitShareTest, TypedSharesAreSavedAndTheBalanceSheetSplitsByThem)
{
    logInAsSuperUser();  // no menu or window opens it: the super user's alone
    mainWindow->show();
    QPointer<reports::FrmProfitShrDist11> w =
        qobject_cast<reports::FrmProfitShrDist11*>(app::openRegisteredWindow("FrmProfitShrDist11"));
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    EXPECT_EQ(w->Fg->textMatrix(1, 1), "Ravi");
    EXPECT_EQ(w->Fg->textMatrix(1, 2), "0.00");
    EXPECT_EQ(w->FgCost->textMatrix(3, 1), "Counter");
    EXPECT_EQ(w->LblNet->text(), "0.00");

    // Ravi 60: the focus moves to the cost centres.
    w->Fg->setFocus();
    w->Fg->setCurrentCell(1, 2);
    type("6x0");
    key(Qt::Key_Return);
    EXPECT_EQ(w->Fg->textMatrix(1, 2), "60.00");
    EXPECT_EQ(w->LblNet->text(), "60.00");
    EXPECT_TRUE(w->FgCost->hasFocus());
    for (const auto& [r, s] : {std::pair{1, "20.10"}, {2, "20.10"}, {3, "19.70"}}) {
        w->FgCost->setCurrentCell(r, 2);
        type(s);
        key(Qt::Key_Return);
    }
    // 59.90 against 60: refused, the focus stays, nothing saved.
    scripted().expect("Total Cost Center Share Should be equal to ' 60 '");
    w->Fg->setFocus();
    QApplication::processEvents();
    QTest::qWait(20);
    scripted().verify();
    EXPECT_TRUE(w->FgCost->hasFocus());
    EXPECT_TRUE(rows().isEmpty());

    w->FgCost->setCurrentCell(3, 2);
    type("19.80");
    key(Qt::Key_Return);
    w->Fg->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(rows(), QStringList({"1|301|1|20.10", "2|301|2|20.10", "3|301|3|19.80"}));

    // Closing with 60.00 in all: refused and kept open.
    scripted().expect("Total Share Should be equal to 100\nThis Given Share Value is '60.00\nWhich is Less then 100");
    w->close();
    scripted().verify();
    EXPECT_TRUE(w->isVisible());

    // Sita 40 in one cost centre; then the window closes.
    w->Fg->setFocus();
    w->Fg->setCurrentCell(2, 2);
    type("40");
    key(Qt::Key_Return);
    w->FgCost->setCurrentCell(2, 2);
    type("40");
    key(Qt::Key_Return);
    w->Fg->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->LblNet->text(), "100.00");
    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(w && w->isVisible());

    // The balance sheet splits a profit of 5150 by the saved shares.
    trading();
    capital();
    const reports::BSRequest r{{2025, 3, 31}, 0, false, 0, 400, 1, 1, {2024, 4, 1}};
    const reports::BSResult bs = reports::placeBS(year(), mst(), r);
    EXPECT_EQ(bs.rows.at(3).part1, "Add profit 60% = 3090");
    EXPECT_EQ(bs.rows.at(6).part1, "Add profit 40% = 2060");
}

// The keys walk the account grid: each row entered makes its account
// current with its own cost-centre shares; the empty last row has no account,
// so its cost-centre grid is empty, leaving it is no refusal and nothing is
// written over the stored shares of the account entered before it.
TEST_F(ProfitShareTest, TheEmptyAccountRowHasNoAccountAndSavesNothing)
{
    share(Ravi, 1, 60);
    share(Ravi, 2, 0);
    share(Ravi, 3, 0);
    share(Sita, 1, 0);
    share(Sita, 2, 40);
    share(Sita, 3, 0);
    const QStringList stored = rows();
    logInAsSuperUser();
    mainWindow->show();
    QPointer<reports::FrmProfitShrDist11> w =
        qobject_cast<reports::FrmProfitShrDist11*>(app::openRegisteredWindow("FrmProfitShrDist11"));
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->Fg->setFocus();
    w->Fg->setCurrentCell(1, 2);
    QApplication::processEvents();
    const auto costShares = [&] {
        QStringList out;
        for (int r = 1; r < w->FgCost->rows(); ++r)
            out << w->FgCost->textMatrix(r, 1) + "=" + w->FgCost->textMatrix(r, 2);
        return out;
    };
    EXPECT_EQ(costShares(), QStringList({"Shop=60.00", "Godown=0.00", "Counter=0.00", "="}));
    key(Qt::Key_Down);
    EXPECT_EQ(costShares(), QStringList({"Shop=0.00", "Godown=40.00", "Counter=0.00", "="}));
    key(Qt::Key_Down);  // the empty row
    ASSERT_EQ(w->Fg->row(), 3);
    EXPECT_EQ(costShares(), QStringList({"="}));
    // Into the cost centres and out again: no refusal, nothing written.
    w->FgCost->setFocus();
    QApplication::processEvents();
    type("0");
    key(Qt::Key_Return);
    EXPECT_FALSE(w->TxtGridCost->isVisible());
    w->Fg->setFocus();
    QApplication::processEvents();
    scripted().verify();
    EXPECT_TRUE(w->Fg->hasFocus());
    EXPECT_EQ(rows(), stored);
    // Back up to Sita: her shares again, still hers alone.
    key(Qt::Key_Up);
    EXPECT_EQ(costShares(), QStringList({"Shop=0.00", "Godown=40.00", "Counter=0.00", "="}));
    w->FgCost->setFocus();
    QApplication::processEvents();
    w->Fg->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(test::dumpRows(mst(), "SELECT ActId, CostId, printf('%.2f', CapShare) FROM ActExt ORDER BY ActId, CostId"),
              QStringList({"301|1|60.00", "301|2|0.00", "301|3|0.00", "302|1|0.00", "302|2|40.00", "302|3|0.00"}));
    EXPECT_EQ(w->LblNet->text(), "100.00");
    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(w && w->isVisible());
    delete w.data();
}

// The window stands 500 twips from the left and 2500 from the top of the
// main window's area, its columns as wide as their padded captions; with
// capital accounts and cost centres it closes only at a total of 100, no
// share typed yet too; without a cost centre nothing can be shared and it
// closes at 0. A share typed in the account grid and left without Enter is
// dropped; cost-centre shares are checked and saved when the keyboard moves
// to another control of the window, not to another window.
TEST_F(ProfitShareTest, TheWindowStandsInItsPlaceAndClosesAtATotalOfAHundredOnly)
{
    logInAsSuperUser();
    mainWindow->show();
    QPointer<reports::FrmProfitShrDist11> w =
        qobject_cast<reports::FrmProfitShrDist11*>(app::openRegisteredWindow("FrmProfitShrDist11"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->property("vvPlacement").toPoint(), QPoint(ui::twipsToPixels(500), ui::twipsToPixels(2500)));
    // Each column as wide as its caption padded with blanks, in the grid's font, with a small margin.
    const auto padded = [](ui::FlexGrid* g, const char* caption, int chars) {
        return ui::pixelsToTwips(g->fontMetrics().horizontalAdvance(QString::fromLatin1(caption).leftJustified(chars)));
    };
    for (const auto& [g, name, chars] : {std::tuple{w->Fg, "Account Name", 70}, std::tuple{w->FgCost, "Cost Centre", 74}}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(g->colWidth(0), padded(g, "Sr.", 5), 150);
        EXPECT_NEAR(g->colWidth(1), padded(g, name, chars), 150);
        EXPECT_NEAR(g->colWidth(2), padded(g, "Share", 16), 150);
        EXPECT_EQ(g->colWidth(3), 0);
    }
    EXPECT_EQ(w->LblNet->text(), "0.00");
    // A share typed and left without Enter is dropped, the keyboard back in the account grid.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->Fg->setFocus();
    w->Fg->setCurrentCell(1, 2);
    type("25");
    ASSERT_TRUE(w->txtGrid->isVisible());
    w->CmdClose->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w->txtGrid->isVisible());
    EXPECT_TRUE(w->txtGrid->text().isEmpty());
    EXPECT_EQ(w->Fg->textMatrix(1, 2), "0.00");
    EXPECT_TRUE(w->Fg->hasFocus());
    scripted().expect("Total Share Should be equal to 100\nThis Given Share Value is '0.00\nWhich is Less then 100");
    w->close();
    scripted().verify();
    EXPECT_TRUE(w && w->isVisible());
    // Leaving the cost centres for the Close button with matching shares saves them.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->Fg->setFocus();
    w->Fg->setCurrentCell(1, 2);
    type("100");
    key(Qt::Key_Return);
    ASSERT_TRUE(w->FgCost->hasFocus());
    w->FgCost->setCurrentCell(1, 2);
    type("100");
    key(Qt::Key_Return);
    // Another window taking the keyboard is no leaving: nothing is checked or saved.
    {
        QLineEdit other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        QApplication::processEvents();
        EXPECT_TRUE(rows().isEmpty());
    }
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->CmdClose->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(rows(), QStringList({"1|301|1|100.00", "2|301|2|0.00", "3|301|3|0.00"}));
    EXPECT_TRUE(w->CmdClose->hasFocus());  // Tab reaches Close
    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(w && w->isVisible());
    delete w.data();

    mst().execute("DELETE FROM CostMst");
    mst().execute("DELETE FROM ActExt");
    w = qobject_cast<reports::FrmProfitShrDist11*>(app::openRegisteredWindow("FrmProfitShrDist11"));
    ASSERT_TRUE(w);
    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(w && w->isVisible());
    delete w.data();
}

} // namespace
