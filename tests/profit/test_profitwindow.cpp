// "Product Wise Profit" driven with the clerk's keys: its state at load, the
// method switching the rate frame, the period checks, the run on the list
// screen in both modes (every line, its colours, the hidden columns), an
// empty run, the file of each method against its golden text, the menu item,
// and the run dropped on close.

#include "profit_fixture.h"

#include "app/appwindows.h"
#include "app/VUZIrudiv.h"
#include "common/libnum.h"
#include "platform/report/reportjob.h"
#include "platform/ui/checktree.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "printing/golden.h"
#include "reports/common/producttree.h"
#include "reports/sales/LVWPrdPrft.h"
#include "support/on_shown.h"
#include "platform/ui/twips.h"
#include "reports/sales/RptPrdWsePrft.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vv;
using namespace vv::reports;
using vv::test::scripted;

namespace {

// Each test drives the real window and then looks at two things: what the screen shows and which
// rows are left in the work table PrdPrft. The static helpers send the keys; open() gives a window
// whose period is already set, so a test that needs the state at load must open the window itself.
class ProfitWindowTest : public vv::test::ProfitFixture {
protected:
    // The base set-up runs first; the templates are then installed with the same folder from which
    // expectGolden() later reads the written files.
    void SetUp() override
    {
        ProfitFixture::SetUp();
        report::installTemplates(folder->path());
    }
    // Closing a profit window deletes its run from the work database, so the windows have to go,
    // and their events be handled, while the base fixture still stands.
    void TearDown() override
    {
        if (mainWindow)
            mainWindow->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        ProfitFixture::TearDown();
    }
    // The lookup is only an EXPECT because gtest's ASSERT macros need a function returning void.
    // The result can therefore be null, and the callers assert it themselves before using it.
    RptPrdWsePrft* open()
    {
        logInAsSuperUser();
        mainWindow->show();
        auto* w = qobject_cast<RptPrdWsePrft*>(app::openRegisteredWindow(QStringLiteral("RptPrdWsePrft")));
        QApplication::processEvents();
        EXPECT_TRUE(w);
        if (w) {
            // Starting on 2 April puts Paracip's purchase of 1 April into the opening quantity;
            // from 1 April it would be a row of its own.
            w->date("dtpStartDate")->setValue(d(4, 2));
            w->date("dtpEndDate")->setValue(d(4, 30));
        }
        return w;
    }
    // The key goes to whichever widget has the focus, so the caller sets the focus first.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    // The clerk moves to a control and presses Space (an option, a box).
    static void space(QWidget* w)
    {
        ui::closeDroppedLists();
        w->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_Space);
        QApplication::processEvents();
    }
    // Alt+O reaches the button as a shortcut, which Qt answers with an animated click: the button
    // stays down for a moment and fires on release. The loop waits for that release, at most 500
    // times 10 ms. A modal list runs inside this wait, so whatever is to answer a list or a
    // message must be set up before the call.
    static void pressOk(ReportCriteriaWindow* w)
    {
        // The guarded pointer turns null if the button is destroyed during the wait, which the
        // loop checks before each isDown().
        QPointer<QPushButton> ok = w->cmdOk;
        ui::closeDroppedLists();
        w->cmdOk->setFocus();
        key(Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    // A window inside the MDI area is closed through its frame, otherwise an empty subwindow would
    // stay behind. processEvents() does not carry out deferred deletes, so these are sent
    // explicitly; after that, a window that deletes itself on close is really gone.
    static void closeWindow(QWidget* w)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Focus on a child counts as well, since a compound control can hand its focus to an inner
    // editor.
    static bool hasFocus(QWidget* control)
    {
        QApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        return f && (f == control || control->isAncestorOf(f));
    }
    // Counts the rows of all runs together, with no run id, so an exact number also proves that no
    // earlier run was left behind.
    static int count() { return work().query("SELECT count(*) FROM PrdPrft").field(0, 0).toInt(); }
    // Turns each list row into one string of all its cells, hidden columns included, so one
    // comparison covers order, text and row count.
    static QStringList shown(const LVWPrdPrft& s)
    {
        QStringList lines;
        for (int r = 0; r < s.list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < kProfitColumns; ++c)
                cells << s.list->text(r, c);
            lines << cells.join('|');
        }
        return lines;
    }
    // Compares byte by byte, line ends included, as neither file is opened in text mode. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void expectGolden(const QString& file, const char* golden)
    {
        QFile out(folder->file(file));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        QFile g(VV_FINDTESTDATA(QString::fromLatin1(golden)));
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll().toStdString(), g.readAll().toStdString());
    }
};

// A spacer row has thirteen cells of one space each, not empty strings.
const QString blank = " | | | | | | | | | | | | ";

TEST_F(ProfitWindowTest, LoadStateAndTheMethodSwitchingTheRateFrame)
{
    logInAsSuperUser();
    auto* w = qobject_cast<RptPrdWsePrft*>(app::openRegisteredWindow(QStringLiteral("RptPrdWsePrft")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Product Wise Profit");
    EXPECT_EQ(w->date("dtpStartDate")->value(), ctx().gFinYrFrom);
    // The end date depends on the day the test runs, so the expected value is worked out by the
    // same function instead of being written down.
    EXPECT_EQ(w->date("dtpEndDate")->value(), GoToDate(QDate::currentDate()));
    EXPECT_TRUE(w->OptAll->isChecked());
    EXPECT_TRUE(w->OptPurRate->isChecked());
    EXPECT_FALSE(w->FrRate->isEnabled());
    EXPECT_TRUE(w->optScreen->isChecked());
    EXPECT_FALSE(w->pg->isVisible());
    EXPECT_EQ(w->findChild<QPushButton*>("cmdCancel")->text(), "&Cancel");
    EXPECT_FALSE(w->findChild<QWidget*>("fraGdn"));  // no godown, unit or source
    EXPECT_FALSE(w->tree->CboUnit);

    space(w->OptSale);
    EXPECT_TRUE(w->OptSale->isChecked());
    EXPECT_TRUE(w->FrRate->isEnabled());
    // The basis is changed while the frame is enabled, then the method is switched away and back:
    // disabling the frame must not reset the choice, and request() must still carry it.
    space(w->OptMstRate);
    space(w->OptAll);
    EXPECT_FALSE(w->FrRate->isEnabled());
    EXPECT_TRUE(w->OptMstRate->isChecked());  // the basis is kept
    space(w->OptSale);
    EXPECT_EQ(w->request().basis, CostBasis::MasterPurchase);
}

TEST_F(ProfitWindowTest, PeriodChecksInOrder)
{
    auto* w = open();
    ASSERT_TRUE(w);
    // With the products ticked, the period is the only thing left that can stop the run.
    space(w->tree->chSel);
    struct Case {
        QDate start, end;
        const char* message;
        const char* title;
        const char* focus;
    } const cases[] = {
        {d(3, 31).addYears(-1), d(4, 30), "Date is out of financial year", "Validation Message", "dtpStartDate"},
        {d(4, 2), d(4, 1).addYears(1), "Date is out of financial year", "Validation Message", "dtpEndDate"},
        {d(4, 30), d(4, 2), "Start Date should not be greater than end date", "Billing..", "dtpEndDate"},
    };
    // The cases share one window, so both dates are set anew each time. The first breaks only the
    // start, the second only the end (1 April 2025, a day past the year); in the third both dates
    // lie in the year but are reversed, and the focus goes to the end date.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        w->date("dtpStartDate")->setValue(c.start);
        w->date("dtpEndDate")->setValue(c.end);
        // The answer has to be scripted before Ok is pressed, because the message appears during
        // the press; verify() then checks the expectation.
        scripted().expect(c.message, ui::vbOK, c.title);
        pressOk(w);
        scripted().verify();
        EXPECT_TRUE(hasFocus(w->date(c.focus)));
        // A refused period stops before the build, so no row has been written.
        EXPECT_EQ(count(), 0);
    }
    // Equal dates pass.
    w->date("dtpStartDate")->setValue(d(4, 9));
    w->date("dtpEndDate")->setValue(d(4, 9));
    test::OnShown<LVWPrdPrft> list([](LVWPrdPrft&) {});
    pressOk(w);
    EXPECT_EQ(list.ran, 1);
    // Bought Only has an opening here, unlike in a run from 2 April, because its 5 strips came in
    // on 6 April, before this start.
    EXPECT_EQ(count(), 4);  // the three openings and Paracip's sale of the day
}

TEST_F(ProfitWindowTest, BothMethodsOnTheListScreen)
{
    auto* w = open();
    ASSERT_TRUE(w);
    space(w->tree->chSel);
    // The list is shown modally, 11880 twips wide with a Date column of
    // 1100; Ok ends when it closes.
    test::OnShown<LVWPrdPrft> first([&](LVWPrdPrft& screen) {
    EXPECT_TRUE(screen.isModal());
    EXPECT_EQ(screen.width(), ui::twipsToPixels(11880));
    EXPECT_EQ(screen.list->colWidth(pfDate), 1100);
    LVWPrdPrft* s = &screen;
    EXPECT_EQ(ctx().gDocId, 1);
    EXPECT_EQ(s->objectName(), "LVWPrdPrft");
    EXPECT_EQ(s->windowTitle(), "Ledger");
    EXPECT_EQ(s->heading(0)->text(), " Product wise profit  From : 02/04/2024 To : 30/04/2024  ");
    EXPECT_FALSE(s->cmdPrint);
    // Syrups before Tablets; the profit cell runs within the product; the
    // opening quantity shows as received and is not in the totals.
    const QStringList all{
        " | | |SYRUPS| | | | | | | | | ",
        " | | |COUGH| | | | | | | | | ",
        " | | |COFSIL| | | | | | | | | ",
        "02-04-2024| |OPST|Opening Stock|6.00|11.00| | |6.00|-66.00|-1|99|0",
        "15-04-2024|B 9|SALE|Bright Chemist| | |4.00|12.00|2.00|-18.00|11|93|0",
        " | | |Product Total|0.00| |4.00| | |-18.00| | | ",
        " | | |Sub Group Total|0.00| |4.00| | |-18.00| | | ",
        " | | |Main Group Total|0.00| |4.00| | |-18.00| | | ",
        blank,
        " | | |TABLETS| | | | | | | | | ",
        " | | |GENERAL| | | | | | | | | ",
        " | | |BOUGHT ONLY| | | | | | | | | ",
        "06-04-2024|A 13|PURC|Apex Traders|5.00|3.00| | |5.00|-15.00|3|92|0",
        " | | |Product Total|5.00| |0.00| | |-15.00| | | ",
        blank,
        " | | |PARACIP 500| | | | | | | | | ",
        "02-04-2024| |OPST|Opening Stock|34.00|6.00| | |34.00|-204.00|-1|99|0",
        "05-04-2024|A 12|PURC|Apex Traders|20.00|7.00| | |54.00|-344.00|2|92|0",
        "09-04-2024|B 7|SALE|Bright Chemist| | |25.00|8.00|29.00|-144.00|4|93|0",
        "22-04-2024|B 8|SALE|Bright Chemist| | |10.00|10.00|19.00|-44.00|10|93|0",
        " | | |Product Total|20.00| |35.00| | |-44.00| | | ",
        " | | |Sub Group Total|25.00| |35.00| | |-59.00| | | ",
        " | | |Main Group Total|25.00| |35.00| | |-59.00| | | ",
        blank,
        " | | | Total Profit| | | | | |-77.00| | | ",
    };
    // Paracip's profit cell runs -204, -204 - 140 = -344, + 200 = -144, + 100 = -44. Tablets then
    // come to -15 - 44 = -59 and the grand total to -18 - 59 = -77. The received total of 25 is 5
    // + 20, without the opening 34.
    EXPECT_EQ(shown(*s), all);
    const int last = s->list->rowCount() - 1;
    // The sign picks the colour: -77 is red here, while 59 and 0 further down are dark green.
    EXPECT_EQ(s->list->foreColor(last, pfProfit), QColor(Qt::red));
    EXPECT_TRUE(s->list->isBold(last, pfProfit));
    EXPECT_TRUE(s->list->isBold(last, pfParticulars));
    // Row 1 is the sub group COUGH, row 2 the product COFSIL and row 5 that product's total, as
    // placed in the list above.
    EXPECT_TRUE(s->list->isBold(1, pfParticulars));
    EXPECT_EQ(s->list->foreColor(1, pfParticulars), QColor(Qt::magenta));
    EXPECT_EQ(s->list->foreColor(2, pfParticulars), QColor(Qt::blue));
    for (int c : {pfParticulars, pfRecQty, pfIsuQty, pfProfit})
        EXPECT_EQ(s->list->foreColor(5, c), QColor(Qt::blue)) << c;
    EXPECT_EQ(s->list->columnCaption(pfRecRate), "Rec Rate");
    EXPECT_GT(s->list->colWidth(pfRecQty), 0);
    // Hidden means a width of zero; the cell keeps its text, which is why shown() still returns
    // it.
    EXPECT_EQ(s->list->colWidth(pfTrnId), 0);
    });
    pressOk(w);
    // Without this check a list that never opened would pass, as none of the expectations in the
    // handler would have run.
    EXPECT_EQ(first.ran, 1);
    // The closed list is deleted by a posted event, which must be delivered before screen() can be
    // expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->screen());
    EXPECT_TRUE(w->pg->isVisible());  // the bar stays once the list is closed

    // Profit as per Sales on the last purchase: a new list in the new mode.
    // Rec Qty and Bal Qty are hidden, the cost rate is "Pur Rate", each row
    // shows its own profit.
    space(w->OptSale);
    test::OnShown<LVWPrdPrft> second([&](LVWPrdPrft& screen) {
    LVWPrdPrft* s = &screen;
    EXPECT_EQ(ctx().gDocId, 2);
    const QStringList sale{
        " | | |SYRUPS| | | | | | | | | ",
        " | | |COUGH| | | | | | | | | ",
        " | | |COFSIL| | | | | | | | | ",
        "15-04-2024|B 9|SALE|Bright Chemist|4.00|11.00|4.00|12.00|2.00|4.00|11|93|0",
        " | | |Product Total|4.00| |4.00| | |4.00| | | ",
        " | | |Sub Group Total|4.00| |4.00| | |4.00| | | ",
        " | | |Main Group Total|4.00| |4.00| | |4.00| | | ",
        blank,
        " | | |TABLETS| | | | | | | | | ",
        " | | |GENERAL| | | | | | | | | ",
        " | | |PARACIP 500| | | | | | | | | ",
        "09-04-2024|B 7|SALE|Bright Chemist|25.00|7.00|25.00|8.00|9.00|25.00|4|93|0",
        "22-04-2024|B 8|SALE|Bright Chemist|10.00|7.00|10.00|10.00|-1.00|30.00|10|93|0",
        " | | |Product Total|35.00| |35.00| | |55.00| | | ",
        " | | |Sub Group Total|35.00| |35.00| | |55.00| | | ",
        " | | |Main Group Total|35.00| |35.00| | |55.00| | | ",
        blank,
        " | | | Total Profit| | | | | |59.00| | | ",
    };
    // Profit is quantity times sale rate less cost: 25 x (8 - 7) = 25 and 10 x (10 - 7) = 30, with
    // 4 x (12 - 11) = 4 for Cofsil, 59 in all. The balance takes off sales only, 34 - 25 - 10 =
    // -1, because purchases are no rows in this method.
    EXPECT_EQ(shown(*s), sale);
    EXPECT_EQ(s->list->foreColor(s->list->rowCount() - 1, pfProfit), QColor(0, 128, 0));
    EXPECT_EQ(s->list->columnCaption(pfRecRate), "Pur Rate");
    EXPECT_EQ(s->list->colWidth(pfRecQty), 0);
    EXPECT_EQ(s->list->colWidth(pfBalQty), 0);
    EXPECT_EQ(count(), 3);  // the first run was replaced
    });
    pressOk(w);
    EXPECT_EQ(second.ran, 1);

    // Nothing ticked: an empty run, its total 0.00 in dark green.
    space(w->tree->chSel);
    test::OnShown<LVWPrdPrft> third([&](LVWPrdPrft& s) {
    EXPECT_EQ(shown(s), QStringList({blank, " | | | Total Profit| | | | | |0.00| | | "}));
    EXPECT_EQ(s.list->foreColor(1, pfProfit), QColor(0, 128, 0));
    // The empty run still replaces the one before it, so its three rows are gone.
    EXPECT_EQ(count(), 0);
    });
    pressOk(w);
    EXPECT_EQ(third.ran, 1);
}

// Both methods write to the same file name, so the first file must be compared before the second
// run overwrites it.
TEST_F(ProfitWindowTest, FileOfEachMethodIsItsGoldenText)
{
    auto* w = open();
    ASSERT_TRUE(w);
    space(w->tree->chSel);
    space(w->optFile);
    scripted().expectWritten(folder->file("PrdWsePrft.doc"));
    pressOk(w);
    expectGolden("PrdWsePrft.doc", "golden/PrdWsePrftAll.txt");
    space(w->OptSale);
    scripted().expectWritten(folder->file("PrdWsePrft.doc"));
    pressOk(w);
    expectGolden("PrdWsePrft.doc", "golden/PrdWsePrftSale.txt");
    // After a file the progress bar is hidden again, unlike after the list.
    EXPECT_FALSE(w->pg->isVisible());

    // "Print Preview" shows the method's template in the preview.
    space(w->optPrinter);
    pressOk(w);
    QWidget* preview = w->Cr.previewWindow();
    ASSERT_TRUE(preview);
    // The sale method is still chosen from the step before, so its template is the one expected.
    EXPECT_TRUE(w->Cr.reportFileName().endsWith("RptPrdPrftSale.rpt")) << w->Cr.reportFileName().toStdString();
    // The preview may sit in an MDI frame or stand alone; whichever is the outer window is closed.
    auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    (sub ? static_cast<QWidget*>(sub) : preview)->close();
}

TEST_F(ProfitWindowTest, MenuItemShowsTheOneWindowAndClosingDropsItsRun)
{
    // The login flag is set directly, and the menus are then enabled, since this test opens the
    // window through its menu action and not through open().
    ctx().gLoggedIn = true;
    mainWindow->EnableAllMenus();
    mainWindow->show();
    QAction* a = mainWindow->menuItem(QStringLiteral("mnuPrdProfit2"));
    ASSERT_TRUE(a);
    a->trigger();
    QApplication::processEvents();
    QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
    ASSERT_TRUE(sub);
    auto* w = qobject_cast<RptPrdWsePrft*>(sub->widget());
    ASSERT_TRUE(w);
    w->date("dtpStartDate")->setValue(d(4, 2));
    w->date("dtpEndDate")->setValue(d(4, 30));
    space(w->tree->chSel);
    test::OnShown<LVWPrdPrft> list([](LVWPrdPrft&) {});
    pressOk(w);
    EXPECT_EQ(list.ran, 1);
    EXPECT_EQ(count(), 7);  // closing the list keeps the run
    // A second trigger must bring back the existing window with its run, not create another one.
    a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(mainWindow->mdiArea()->activeSubWindow()->widget(), w);  // the single instance
    closeWindow(w);
    // The run belongs to the window: closing the list kept its 7 rows, closing the window deletes
    // them.
    EXPECT_EQ(count(), 0);
}

} // namespace
