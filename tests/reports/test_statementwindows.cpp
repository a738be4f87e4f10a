// The profit and loss and balance-sheet windows and their screen, driven with
// the clerk's keys: the stock boxes and StkSet, the refusals, the screen's
// lines and its drill-down through lstAct, and the texts sent to LPT1.

#include "statements_fixture.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "reports/final/FrmPNL.h"
#include "reports/final/RptPNL.h"
#include "reports/final/frmActTally.h"
#include "services/reports/stkset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

class StatementWindowTest : public test::TradingTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the calls below write into the books and the context it
        // prepares.
        TradingTest::SetUp();
        ctx().gSttsId = "1";
        trading();
        capital();
        // Equal shares in the one centre used, so the profit of 5150.00 gives each partner
        // 2575.00.
        share(Ravi, 1, 50);
        share(Sita, 1, 50);
    }
    // Logs in and opens the window by its registered name, as the program does. The returned
    // pointer turns null when the window is destroyed, so a test can hold it across a close.
    template <class W> QPointer<W> open(const char* name)
    {
        mainWindow->show();
        logInAsSuperUser();
        auto* w = qobject_cast<W*>(app::openRegisteredWindow(name));
        EXPECT_TRUE(w);
        w->activateWindow();
        // Keys are sent to the focus widget, and there is none until a window of the application
        // is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        QApplication::processEvents();
        // pressOk works on the window opened last; a test with two windows has to finish with the
        // first before it opens the second.
        m_window = w;
        return w;
    }
    // The text goes wherever the focus is, so the caller sets the focus first.
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void pressOk()
    {
        // An earlier Ok may have brought a statement screen to the front. The Alt+O below has to
        // reach this window, so its subwindow is made the active one again.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
            mainWindow->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        m_window->cmdOk->setFocus();
        ui::closeDroppedLists();
        // Guarded because the Ok handler runs while the loop below waits, and the button could go
        // with its window.
        QPointer<QPushButton> ok = m_window->cmdOk;
        key(Qt::Key_O, Qt::AltModifier);
        // Qt answers a button's shortcut with an animated click: the button stays down for a
        // moment and clicks on release. The loop waits for that release, at most 500 times 10 ms.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    // Null when no window of that name is open or it is of another class; a test uses this to show
    // that a drill-down opened nothing.
    template <class S> static S* shared(const char* name)
    {
        return qobject_cast<S*>(app::WindowRegistry::instance().shared(name));
    }
    // The four columns are name and amount of the left side, then of the right.
    static QStringList line(ui::ReportList* l, int r)
    {
        QStringList out;
        for (int c = 0; c < 4; ++c)
            out << l->text(r, c);
        return out;
    }
    QByteArray printFile(const QString& name)
    {
        QFile f(ctx().gPrnFldr + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Typed as the common base, so the helpers serve the profit and loss and the balance-sheet
    // window alike.
    QPointer<reports::StatementWindow> m_window;
};

TEST_F(StatementWindowTest, ProfitAndLossStoresTheStockAndShowsTheStatement)
{
    auto w = open<reports::RptPNL>("RptPNL");
    // No StkSet row exists yet, so the boxes start at 0.
    EXPECT_EQ(w->TxtOpStk->text(), "0");
    EXPECT_EQ(w->TxtClStk->text(), "0");
    EXPECT_TRUE(w->destination()->OptA4->isChecked());
    w->date("DTPToDt")->setValue({2025, 3, 31});

    // The stock boxes take digits, "." and "/".
    w->TxtClStk->setFocus();
    // The letter and the minus sign are swallowed, the rest stays: "400/7".
    type("4a0-0/7");
    EXPECT_EQ(w->TxtClStk->text(), "400/7");

    // From after To: refused, focus on From, nothing stored.
    w->date("DTPFrDt")->setValue({2025, 3, 31});
    w->date("DTPToDt")->setValue({2024, 4, 2});
    // The answer has to be scripted before Ok is pressed, as the message comes up while the click
    // is handled.
    scripted().expect("From Date can not be greater than To Date", ui::vbOK, "Message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(w->date("DTPFrDt")->hasFocus());
    EXPECT_FALSE(reports::ReadStkSet(*ctx().gCnSet, 1, 1));

    w->date("DTPFrDt")->setValue({2024, 4, 1});
    w->date("DTPToDt")->setValue({2025, 3, 31});
    // Nothing may follow the number: "400/7" is refused, 400 taken.
    scripted().expect("Closing Stock Value should be a number.", ui::vbOK, "Validation Message");
    pressOk();
    scripted().verify();
    // The check of the stock comes before the save: a refused number leaves StkSet without a row.
    EXPECT_FALSE(reports::ReadStkSet(*ctx().gCnSet, 1, 1));
    w->TxtClStk->setFocus();
    // End, then two backspaces take the "/7" off.
    QTest::keyClick(w->TxtClStk, Qt::Key_End);
    QTest::keyClick(w->TxtClStk, Qt::Key_Backspace);
    QTest::keyClick(w->TxtClStk, Qt::Key_Backspace);
    EXPECT_EQ(w->TxtClStk->text(), "400");
    pressOk();
    const auto stored = reports::ReadStkSet(*ctx().gCnSet, 1, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->closing, 400.0);

    auto* screen = shared<reports::FrmPNL>("FrmPNL");
    ASSERT_TRUE(screen);
    // A caption shows its text as it stands: both ampersands.
    EXPECT_EQ(screen->windowTitle(), "Profit && Loss Amount");
    ui::ReportList* l = screen->LvwPNL();
    // Three rows of section 1, gross profit, totals, a spacer, the gross profit brought forward,
    // one row of section 2, net profit and totals make 10. The figures: 13300 - 7300 = 6000 gross;
    // 6000 + 650 = 6650 on the right, less 1500 leaves 5150 net.
    ASSERT_EQ(l->rowCount(), 10);
    EXPECT_EQ(line(l, 0), QStringList({"Purchase Accounts", "5000.00 Dr", "Sales Accounts", "9900.00 Cr"}));
    EXPECT_EQ(line(l, 2), QStringList({"Direct Expenses", "300.00 Dr", "Closing stock", "400.00 Cr"}));
    EXPECT_EQ(line(l, 3), QStringList({"Gross Profit", "6000.00", " ", " "}));
    EXPECT_EQ(line(l, 4), QStringList({" ", "13300.00", " ", "13300.00"}));
    EXPECT_EQ(line(l, 6), QStringList({" ", " ", "Gross Profit", "6000.00"}));
    EXPECT_EQ(line(l, 7), QStringList({"Indirect Expenses", "1500.00 Dr", "Indirect Incomes", "650.00 Cr"}));
    EXPECT_EQ(line(l, 8), QStringList({"Net Profit", "5150.00", " ", " "}));
    EXPECT_EQ(line(l, 9), QStringList({" ", "6650.00", " ", "6650.00"}));
    // The strip and the bar stay shown at the build's last step.
    EXPECT_TRUE(w->pg->isVisible());
    EXPECT_TRUE(w->picMsg->isVisible());
    EXPECT_EQ(w->picMsg->text(), "Step 5 of 5...");
    EXPECT_TRUE(l->isBold(0, 1));
    EXPECT_EQ(l->foreColor(0, 1), QColor(Qt::blue));
    EXPECT_EQ(l->foreColor(0, 3), QColor(Qt::red));

    // Enter on a group line: both names in lstAct; Enter on the second opens
    // the group's account list; Esc hides the list, a second Esc closes.
    l->setFocus();
    l->setSelectedRow(7);
    key(Qt::Key_Return);
    ASSERT_TRUE(screen->lstAct->isVisible());
    EXPECT_EQ(screen->lstAct->count(), 2);
    // The tag has one letter for each entry of the list, left side first: G for a group, A for an
    // account and 0 for an empty half.
    EXPECT_EQ(screen->lstAct->property("Tag").toString(), "GG");
    screen->lstAct->setCurrentRow(1);
    key(Qt::Key_Return);
    auto* drill = shared<reports::frmActTally>("frmActTally");
    ASSERT_TRUE(drill);
    // A group opens the tally at its account list, "ACT", with the group's id filled in; an
    // account opens it at "YER" instead.
    EXPECT_EQ(drill->txtAct_0->text(), "ACT");
    EXPECT_EQ(drill->txtActGrp->text(), "11");
    drill->close();
    QApplication::processEvents();

    w->close();
    QApplication::processEvents();
    // Closing the window removes its run from both tables, so the shared work file does not
    // collect old statements.
    EXPECT_TRUE(test::dumpRows(work(), "SELECT * FROM PLStd").isEmpty());
    EXPECT_TRUE(test::dumpRows(work(), "SELECT * FROM PLStdDiff").isEmpty());
}

TEST_F(StatementWindowTest, TheOutputsCarryTheirWindowsCaptions)
{
    struct Case {
        const char* window;
        const char* printer;
    } cases[] = {{"RptPNL", "&Printer"}, {"RptBS", "&Print / Preview"}};
    for (const Case& c : cases) {
        // Opened through the base class, because the three buttons are looked up by object name
        // and both windows have them.
        auto w = open<reports::StatementWindow>(c.window);
        ASSERT_TRUE(w) << c.window;
        EXPECT_EQ(w->findChild<QRadioButton*>("optPrinter")->text(), c.printer) << c.window;
        EXPECT_EQ(w->findChild<QRadioButton*>("optTextMode")->text(), "Text Mode") << c.window;
        EXPECT_EQ(w->findChild<QRadioButton*>("optWinMode")->text(), "Window Mode") << c.window;
        // Closed before the next round, so that each window is opened and read by itself.
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(StatementWindowTest, ACompanyWithoutCostCentresIsToldSoWhenTheWindowOpens)
{
    // Has to happen before the window opens, since the message comes up during the opening.
    ctx().gCnMst->execute("DELETE FROM CostMst");
    scripted().expect("You have not yet created any cost centre.", ui::vbOK, "Information message");
    auto w = open<reports::RptPNL>("RptPNL");
    scripted().verify();
    // The list stays empty; the build reads 0, every cost centre.
    EXPECT_EQ(w->cboCost->count(), 0);
    EXPECT_EQ(w->costId(), 0);
}

TEST_F(StatementWindowTest, AnEmptyLeftSideGivesAnEmptyFirstEntryAndTheDrillDownTakesTheRunsCostCentre)
{
    // The run is written by hand, which gives a row with an account on the left alone and one with
    // a group on the right alone. The screen reads PLStd by run id and needs no build before it.
    work().execute("INSERT INTO PLStd (PLStdId, SrNo, Sec, Part1, val1, Part2, val2, GrpId1, ActId1, GrpId2, ActId2, Ext) "
                   "VALUES (9, 1, 1, 'Rent', 1500, ' ', 0, 9, 207, 0, 0, ''), "
                   "(9, 2, 1, ' ', 0, 'Sales Accounts', 900, 0, 0, 6, 0, '')");
    mainWindow->show();
    logInAsSuperUser();
    auto* screen = qobject_cast<reports::FrmBS*>(app::openRegisteredWindow("FrmBS"));
    ASSERT_TRUE(screen);
    screen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    // Set before the run is shown; the drill-down hands it on, and it returns below as
    // intCostIdACT.
    screen->intCostIdPNL = 2;
    screen->showRun(9, {2025, 3, 31}, "Godown");
    ui::ReportList* l = screen->LvwPNL();
    // The balance sheet shows side 1 as credits: 1500 on the left is " Cr".
    EXPECT_EQ(line(l, 0), QStringList({"    Rent", "1500.00 Cr", " ", " "}));
    EXPECT_EQ(line(l, 1), QStringList({" ", " ", "Sales Accounts", "900.00 Dr"}));
    // The left total is 0.00 although 1500.00 stands above it: Rent is an account line, and
    // account lines are not added.
    EXPECT_EQ(line(l, 2), QStringList({" ", "0.00", " ", "900.00"}));

    l->setFocus();
    l->setSelectedRow(1);
    key(Qt::Key_Return);
    // The empty half keeps its place as an entry, so the position in the list still tells the side
    // and matches the letter in the tag.
    ASSERT_EQ(screen->lstAct->count(), 2);
    EXPECT_TRUE(screen->lstAct->item(0)->text().isEmpty());
    EXPECT_EQ(screen->lstAct->property("Tag").toString(), "0G");
    key(Qt::Key_Return);  // the empty entry opens nothing
    EXPECT_FALSE(shared<reports::frmActTally>("frmActTally"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(screen->lstAct->isVisible());

    l->setFocus();
    l->setSelectedRow(0);
    key(Qt::Key_Return);
    EXPECT_EQ(screen->lstAct->property("Tag").toString(), "A0");
    EXPECT_EQ(screen->lstAct->item(0)->text(), "Rent");
    // A mouse button pressed on the entry opens it, as Enter does.
    QListWidget* names = screen->lstAct;
    // A press without a release is enough. The point is taken from the entry's own rectangle, so
    // it does not depend on font or row height.
    QTest::mousePress(names->viewport(), Qt::LeftButton, {}, names->visualItemRect(names->item(0)).center());
    auto* drill = shared<reports::frmActTally>("frmActTally");
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->intCostIdACT, 2);
    EXPECT_EQ(drill->txtAct_0->text(), "YER");
    // An account line passes both ids on: account 207 and its group 9.
    EXPECT_EQ(drill->txtAct_1->text(), "207");
    EXPECT_EQ(drill->txtActGrp->text(), "9");
}

// Fills with blanks on the right and cuts what is too long, so each printed column keeps its
// place.
QString l(int w, const QString& s) { return s.leftJustified(w, ' ', true); }
QString r(int w, const QString& s) { return s.rightJustified(w, ' ', true); }
QString sp(int n) { return QString(n, ' '); }

TEST_F(StatementWindowTest, BalanceSheetTextReachesLpt1AsItsGoldenAndStoresTheProfit)
{
    // Set up before the window prints; sent() gives back the bytes that went to the port.
    test::LptFile lpt;
    auto w = open<reports::RptBS>("RptBS");
    // The balance sheet shows its closing stock with two decimals where the profit and loss window
    // shows a bare 0. Its date needs no setting here: the expected title has 31/03/2025.
    EXPECT_EQ(w->TxtClStk->text(), "0.00");
    EXPECT_TRUE(w->TxtOpStk->text().isEmpty());
    w->TxtClStk->setFocus();
    // Selects the "0.00", so that the typed 400 replaces it and is not added to it.
    w->TxtClStk->selectAll();
    type("400");
    w->findChild<QRadioButton*>("optPrinter")->setChecked(true);
    pressOk();
    // The strip and the bar stay shown at the build's last step.
    EXPECT_TRUE(w->pg->isVisible());
    EXPECT_TRUE(w->picMsg->isVisible());
    EXPECT_EQ(w->picMsg->text(), "Step 2 of 2 ...");

    const QString c15 = QString(QChar(15)) + "  ";
    const QString dash80(80, '-');
    const QString sep = c15 + sp(50) + QString(15, '-') + sp(52) + QString(15, '-');
    QStringList want = {"",
                        "\x12" + sp(29) + "\x0e\x0f" "Tarnvale Medicals\x12",
                        "                          12 Mill Road Near Bus Stand                          ",
                        "                  Kochi-682001, Kerala, . Phone: 0484 220011,                   ",
                        "",
                        "\x0e\x0f  Balance Sheet As on Date :31/03/2025",
                        "\x12" + dash80,
                        "  " + l(27, "Liabilities") + r(10, "Amount") + "  " + l(27, "Assets     ") + r(10, "Amount"),
                        dash80};
    // A line with an empty right half: the 65 blanks are the 50 of the name and the 15 of the
    // amount.
    const auto side1 = [&](const QString& text, const QString& amt) { return c15 + l(50, text) + r(15, amt) + "  " + sp(65); };
    // Cash is 15000 of capital plus 4750 from trading, 19750; with the stock of 400 the right side
    // comes to 20150, the same as capital plus profit on the left.
    want << c15 + l(50, "Capital Account") + r(15, "20150.00 Cr") + "  " + l(50, "Cash-in-Hand") + r(15, "19750.00 Dr")
         << side1("   Ravi 's Capital", "12575.00 Cr") << side1("   Balance = 10000.00 Cr", "0.00 Dr")
         << side1("   Add profit 50% = 2575", "0.00 Dr") << side1("   Sita 's Capital", "7575.00 Cr")
         << side1("   Balance = 5000.00 Cr", "0.00 Dr") << side1("   Add profit 50% = 2575", "0.00 Dr")
         << c15 + sp(65) + "  " + l(50, "Closing stock value.") + r(15, "400.00 Dr") << sep
         << c15 + sp(50) + r(15, "20150.00   ") + sp(52) + r(15, "20150.00   ") << sep;
    while (want.size() < 65)
        want << "";
    want << "\x12" + dash80 << sp(60) + r(18, "Page No : 1") << "";
    // Compared as Latin-1, one character for each byte, so the control characters count as well.
    // Lines end in CR LF, the last one too.
    EXPECT_EQ(QString::fromLatin1(lpt.sent()), want.join("\r\n") + "\r\n");

    // The same text into a file of the program folder, named as typed: no
    // extension added and nothing said.
    w->findChild<QRadioButton*>("optFile")->setChecked(true);
    w->findChild<QLineEdit*>("txtFileName")->setText("bs2025");
    pressOk();
    QFile named(folder->file("bs2025"));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(named.readAll()), want.join("\r\n") + "\r\n");
    EXPECT_FALSE(QFileInfo::exists(folder->file("bs2025.txt")));

    const auto stored = reports::ReadStkSet(*ctx().gCnSet, 1, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->closing, 400.0);
    // The sheet's Ok stores the profit beside the closing stock: 12900 - 7300 + 400 - 1500 + 650 =
    // 5150.
    EXPECT_EQ(stored->profit, 5150.0);
    EXPECT_EQ(w->txtHidPNL->text(), "5150.00");
}

TEST_F(StatementWindowTest, WindowModeHandsBothTemplatesTheirRunAndFormulas)
{
    // The templates are placed in the test's folder before a window asks for them.
    report::installTemplates(folder->path());
    QTemporaryDir out;
    const QString pdf = out.filePath("printed.pdf");
    // The factory is global, so the old one is kept and put back after the second print. The
    // lambda holds its own copy of the path, and printing goes to a PDF file in the temporary
    // folder, not to a printer.
    const report::PrinterFactory previous = report::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    auto bs = open<reports::RptBS>("RptBS");
    bs->TxtClStk->setText("400");
    bs->findChild<QRadioButton*>("optPrinter")->setChecked(true);
    bs->findChild<QRadioButton*>("optWinMode")->setChecked(true);
    pressOk();
    EXPECT_EQ(QFileInfo(bs->Cr.reportFileName()).fileName(), "RptBS.rpt");
    EXPECT_EQ(bs->Cr.parameter("OnDate").toString(), "31/03/2025");
    EXPECT_EQ(bs->Cr.parameter("CurDiff").toDouble(), 5150.0);
    // PLStd may hold several runs at once; the filter on the run id keeps the report to the rows
    // of this window.
    EXPECT_EQ(bs->Cr.filter().values()[0].toInt(), bs->lngPLStdId());
    // Renders the report again to get at its text, which shows that the filter and the parameters
    // reach the page.
    QString text = report::documentText(bs->Cr.render());
    for (const char* s : {"Capital Account", "20150.00 Cr", "Add profit 50% = 2575", "Closing stock value."})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();

    // The balance sheet stored its closing stock: the profit and loss window starts with it.
    auto pnl = open<reports::RptPNL>("RptPNL");
    EXPECT_EQ(pnl->TxtClStk->text(), "400");
    pnl->date("DTPToDt")->setValue({2025, 3, 31});
    pnl->findChild<QRadioButton*>("optPrinter")->setChecked(true);
    pnl->findChild<QRadioButton*>("optWinMode")->setChecked(true);
    // Works on the profit and loss window, because open() has made it the current one.
    pressOk();
    report::setPrinterFactory(previous);
    // The same parameter name carries a single date on the balance sheet and the whole period
    // here.
    EXPECT_EQ(pnl->Cr.parameter("OnDate").toString(), "From 01/04/2024  To 31/03/2025");
    text = report::documentText(pnl->Cr.render());
    for (const char* s : {"Purchase Accounts", "5000.00 Dr", "Indirect Incomes", "Closing stock", "Gross Profit b/f 6000.00"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
}

// The figures are those of the screen test above, so screen and paper are held to the same
// statement. Here the closing stock is the last line of section 1 on the right, beside the direct
// expenses.
TEST_F(StatementWindowTest, ProfitAndLossTextReachesLpt1AsItsGolden)
{
    test::LptFile lpt;
    auto w = open<reports::RptPNL>("RptPNL");
    w->date("DTPToDt")->setValue({2025, 3, 31});
    w->TxtClStk->setFocus();
    w->TxtClStk->selectAll();
    type("400");
    w->findChild<QRadioButton*>("optPrinter")->setChecked(true);
    pressOk();

    const QString c15 = QString(QChar(15)) + "  ";
    const QString dash80(80, '-');
    const QString sep = c15 + sp(50) + QString(15, '-') + sp(52) + QString(15, '-');
    // One printed line with both halves filled: 50 and 15 on each side with two blanks between,
    // after the control character and its two blanks.
    const auto both = [&](const QString& a, const QString& av, const QString& b, const QString& bv) {
        return c15 + l(50, a) + r(15, av) + "  " + l(50, b) + r(15, bv);
    };
    QStringList want = {"",
                        "\x12" + sp(29) + "\x0e\x0f" "Tarnvale Medicals\x12",
                        "                          12 Mill Road Near Bus Stand                          ",
                        "                  Kochi-682001, Kerala, . Phone: 0484 220011,                   ",
                        "",
                        "\x0e\x0f  Profit & Loss Amount   From 01/04/2024  To 31/03/2025",
                        "\x12" + dash80,
                        "  " + l(27, "Particulars") + r(10, "Amount") + "  " + l(27, "Particulars") + r(10, "Amount"),
                        dash80};
    // The 67 blanks before the second "Gross Profit" are the empty left half of 65 and the gap of
    // 2. The totals line is the larger side: 13300.00 in section 1 and 6000 + 650 = 6650.00 in
    // section 2.
    want << both("Purchase Accounts", "5000.00 Dr", "Sales Accounts", "9900.00 Cr")
         << both("Purchase Outstation", "2000.00 Dr", "Sales Outstation", "3000.00 Cr")
         << both("Direct Expenses", "300.00 Dr", "Closing stock", "400.00 Cr")
         << c15 + l(50, "Gross Profit") + r(15, "6000.00   ") << sep
         << c15 + sp(50) + r(15, "13300.00   ") + sp(52) + r(15, "13300.00   ") << sep << "  "
         << c15 + sp(67) + l(50, "Gross Profit") + r(15, "6000.00   ")
         << both("Indirect Expenses", "1500.00 Dr", "Indirect Incomes", "650.00 Cr")
         << c15 + l(50, "Net Profit") + r(15, "5150.00   ") << sep
         << c15 + sp(50) + r(15, "6650.00   ") + sp(52) + r(15, "6650.00   ") << sep;
    // Filled up to the page length of 65; the rule, the page number and a blank line follow below
    // it.
    while (want.size() < 65)
        want << "";
    want << "\x12" + dash80 << sp(60) + r(18, "Page No : 1") << "";
    EXPECT_EQ(QString::fromLatin1(lpt.sent()), want.join("\r\n") + "\r\n");
}

} // namespace
