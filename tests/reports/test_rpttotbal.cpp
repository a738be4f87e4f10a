// The trial balance window, its screen and the drill-down, driven with the
// clerk's keys: the small handlers and refusals, "TotBal.txt" to LPT1 against
// its golden lines, the file and template outputs, a build failing part way,
// the screen's rows, and the drill-down from a group and from an account down
// to the voucher and back up.

#include "statement_fixture.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "reports/final/frmActTally.h"
#include "reports/final/frmTotBal.h"
#include "reports/final/rptTotBal.h"
#include "reports/final/totbaltext.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// "TotBal.txt" of the fixture's year as on 31/03/2025, every cost centre.
const char* const kGolden[] = {
    "",
    "                       \x0e""Tarnvale Medicals",
    "                          12 Mill Road Near Bus Stand                          ",
    "                  Kochi-682001, Kerala, . Phone: 0484 220011,                   ",
    "",
    "\x0e\x0f""  Trial Balance As on Date :31/03/2025",
    "\x12""--------------------------------------------------------------------------------",
    "   Particulars                                    Debit Balance Credit Balance",
    "--------------------------------------------------------------------------------",
    "                                                                              ",
    "   Zeta Suspense                                                        250.00",
    "   Misc Deposits                                         250.00               ",
    "                                                ------------------------------",
    "                                                                              ",
    "                                                ------------------------------",
    " Bank Accounts                                                                ",
    "   City Bank                                                            800.00",
    "                                                ------------------------------",
    "                                                                        800.00",
    "                                                ------------------------------",
    " Sundry Debtors                                                               ",
    "   Arun Medicals                                         500.00               ",
    "   Chetan Stores                                         800.00               ",
    "                                                ------------------------------",
    "                                                        1300.00               ",
    "                                                ------------------------------",
    " Sundry Creditors                                                             ",
    "   Bharat Pharma                                                        300.00",
    "                                                ------------------------------",
    "                                                                        300.00",
    "                                                ------------------------------",
    "\x12""--------------------------------------------------------------------------------",
    "                                        Total :         1550.00        1350.00",
    "\x12""--------------------------------------------------------------------------------",
};

QByteArray golden()
{
    QByteArray out;
    for (const char* l : kGolden)
        out += QByteArray(l) + "\r\n";
    for (int i = 0; i < 65 - 34; ++i)
        out += "\r\n";
    out += "\x12--------------------------------------------------------------------------------\r\n";
    out += "                                                                   Page No : 1\r\n";
    out += "\r\n";
    return out;
}

class RptTotBalTest : public test::StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompPhone = "0484 220011";
        c.gCompLine1.clear();
        c.gCompLine2.clear();
        c.gSttsId = "1";
        report::installTemplates(folder->path());
        m_previous = app::WindowRegistry::instance().add("frmRecVchrWP", [this](QWidget* p) {
            auto* w = new QWidget(p);
            w->setObjectName("frmRecVchrWP");
            opened.push_back(ctx().gMdlTrnId);
            return w;
        });
        year3();
    }
    void TearDown() override
    {
        app::WindowRegistry::instance().remove("frmRecVchrWP");
        if (m_previous)
            app::WindowRegistry::instance().add("frmRecVchrWP", m_previous);
        StatementTest::TearDown();
    }

    QPointer<reports::rptTotBal> open()
    {
        mainWindow->show();
        logInAsSuperUser();
        auto* w = qobject_cast<reports::rptTotBal*>(app::openRegisteredWindow("rptTotBal"));
        EXPECT_TRUE(w);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        QApplication::processEvents();
        m_window = w;
        w->date("DTPFrDt")->setValue({2025, 3, 31});
        return w;
    }
    template <class T = QWidget> T* find(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void pressOk()
    {
        QPointer<QPushButton> ok = m_window ? m_window->cmdOk : nullptr;
        ui::closeDroppedLists();
        key(Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    void backToWindow()
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
            mainWindow->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        m_window->cmdOk->setFocus();
    }
    void chooseCost(const QString& name)
    {
        auto* cost = find<QComboBox>(m_window, "cboCost");
        cost->setCurrentIndex(cost->findText(name));
    }
    QByteArray programFile(const QString& name)
    {
        QFile f(folder->file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static reports::frmTotBal* screen()
    {
        return qobject_cast<reports::frmTotBal*>(app::WindowRegistry::instance().shared("frmTotBal"));
    }
    static reports::frmActTally* drill()
    {
        return qobject_cast<reports::frmActTally*>(app::WindowRegistry::instance().shared("frmActTally"));
    }
    // Enter on a row of a list that has the focus.
    static void enterOn(ui::ReportList* l, int row)
    {
        l->setFocus();
        l->setSelectedRow(row);
        key(Qt::Key_Return);
    }
    static QStringList row(ui::ReportList* l, int r)
    {
        QStringList out;
        for (int c = 0; c < l->columnCount(); ++c)
            out << l->text(r, c);
        return out;
    }

    std::vector<long> opened;
    QPointer<reports::rptTotBal> m_window;
    app::WindowFactory m_previous;
};

TEST_F(RptTotBalTest, SmallHandlersAndRefusalsBuildTheRunFirst)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "`");
    EXPECT_EQ(find<QComboBox>(w, "cboCost")->currentText(), "All cost centres");
    auto* setting = find<QGroupBox>(w, "Frame2");
    auto* pages = find<QCheckBox>(w, "chSelPg");
    auto* pageNo = find<QLineEdit>(w, "txtPgNo");
    EXPECT_FALSE(find<QGroupBox>(w, "frPrMode")->isEnabled());
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    EXPECT_TRUE(setting->isEnabled());
    find<QRadioButton>(w, "optWinMode")->setChecked(true);
    EXPECT_FALSE(setting->isEnabled());
    find<QRadioButton>(w, "optTextMode")->setChecked(true);
    EXPECT_TRUE(setting->isEnabled());

    // The page box takes digits only, and is emptied when the choice is cleared.
    pages->setChecked(true);
    pageNo->setFocus();
    type("2a3");
    EXPECT_EQ(pageNo->text(), "23");
    pages->setChecked(false);
    EXPECT_TRUE(pageNo->text().isEmpty());
    EXPECT_FALSE(pageNo->isEnabled());

    // Selected pages without a page: the run is built, then the message.
    pages->setChecked(true);
    scripted().expect("Enter Page No.");
    pressOk();
    scripted().verify();
    EXPECT_NE(w->lngTBWrkId(), 0);
    EXPECT_TRUE(pageNo->hasFocus());
    const qint64 first = w->lngTBWrkId();

    // File without a name: built again, then its message.
    find<QRadioButton>(w, "optFile")->setChecked(true);
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    backToWindow();
    pressOk();
    scripted().verify();
    EXPECT_NE(w->lngTBWrkId(), 0);
    EXPECT_TRUE(test::dumpRows(work(), QString("SELECT * FROM TBStd WHERE TBStdId = %1").arg(first)).isEmpty()
                || first == w->lngTBWrkId());

    // Leaving the date puts it into the year with its message.
    auto* date = w->date("DTPFrDt");
    date->setFocus();
    date->setValue({2025, 6, 1});
    scripted().expect("Date is after the selected financial year. 31-03-2025 will be assigned.");
    find<QComboBox>(w, "cboCost")->setFocus();
    scripted().verify();
    EXPECT_EQ(date->value(), QDate(2025, 3, 31));

    // Closing drops the run.
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(test::dumpRows(work(), "SELECT * FROM TBStd").isEmpty());
}

TEST_F(RptTotBalTest, TextModeSendsTotBalTxtToLpt1AsItsGoldenAndAFileHoldsTheSame)
{
    test::LptFile lpt;
    auto w = open();
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    pressOk();
    EXPECT_EQ(programFile("TotBal.txt"), golden());
    EXPECT_EQ(lpt.sent(), golden());

    // The same text into a named file; the page setting applies as it stands.
    find<QRadioButton>(w, "optFile")->setChecked(true);
    find<QLineEdit>(w, "txtFileName")->setText("tb53.txt");
    backToWindow();
    pressOk();
    EXPECT_EQ(programFile("tb53.txt"), golden());
    // A name without an extension is written as typed, and nothing is said.
    find<QLineEdit>(w, "txtFileName")->setText("tb54");
    backToWindow();
    pressOk();
    EXPECT_EQ(programFile("tb54"), golden());
    EXPECT_FALSE(QFileInfo::exists(folder->file("tb54.txt")));

    // No non-zero balance as on the year's first day: an empty file, still sent.
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    year().execute("DELETE FROM OpBal");
    w->date("DTPFrDt")->setValue({2024, 4, 1});
    QFile(lpt.device).remove();
    QFile(lpt.device).open(QIODevice::WriteOnly);
    backToWindow();
    pressOk();
    EXPECT_TRUE(QFileInfo::exists(folder->file("TotBal.txt")));
    EXPECT_TRUE(programFile("TotBal.txt").isEmpty());
}

TEST_F(RptTotBalTest, WindowModeHandsTheTemplateTheRunAndAFailedBuildOutputsNothing)
{
    auto w = open();
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    find<QRadioButton>(w, "optWinMode")->setChecked(true);
    QTemporaryDir out;
    const QString pdf = out.filePath("printed.pdf");
    const report::PrinterFactory previous = report::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    pressOk();
    report::setPrinterFactory(previous);
    EXPECT_EQ(w->Cr.destination(), report::Destination::Printer);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const report::ReportJob& job = w->Cr;
    EXPECT_EQ(QFileInfo(job.reportFileName()).fileName(), "RptTotBal.rpt");
    EXPECT_EQ(job.parameter("CompName").toString(), "Tarnvale Medicals");
    EXPECT_EQ(job.parameter("Address").toString(), "12 Mill Road Near Bus Stand");
    EXPECT_EQ(job.parameter("City").toString(), "Kochi - 682001");
    EXPECT_EQ(job.parameter("OnDate").toString(), "31/03/2025");
    // The four formulas and no more company lines.
    for (const char* other : {"CompAdd1", "CompAdd2", "CompCity", "CompPin", "CompPhone"})
        EXPECT_TRUE(job.parameter(other).isNull()) << other;
    EXPECT_EQ(job.filter().sql(), "TBStd.TBStdId = ?");
    EXPECT_EQ(job.filter().values()[0].toInt(), w->lngTBWrkId());
    EXPECT_EQ(job.dataFile("work"), ctx().gWorkDbPath);
    EXPECT_EQ(job.dataFile("masters"), ctx().gMstDbPath);
    const QString text = report::documentText(w->Cr.render());
    for (const char* s : {"Sundry Debtors", "Chetan Stores", "1300.00", "1550.00", "1350.00"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();

    // A build failing part way: its step under "Information Message", nothing
    // printed; the previous run was deleted on its own before the build.
    const qint64 kept = w->lngTBWrkId();
    work().execute("CREATE TRIGGER third BEFORE INSERT ON TBStd WHEN (SELECT COUNT(*) FROM TBStd "
                   "WHERE TBStdId = NEW.TBStdId) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    find<QRadioButton>(w, "optTextMode")->setChecked(true);
    QFile::remove(folder->file("TotBal.txt"));
    scripted().expect("(Building Trial Balance) ", ui::vbOK, "Information message");
    backToWindow();
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->lngTBWrkId(), kept);
    EXPECT_TRUE(test::dumpRows(work(), "SELECT * FROM TBStd ORDER BY rowid").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder->file("TotBal.txt")));
}

TEST_F(RptTotBalTest, ScreenRowsAndTheDrillDownFromAGroupAndAnAccount)
{
    auto w = open();
    pressOk();
    reports::frmTotBal* s = screen();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Trial Balance of  - All cost centres");
    ui::ReportList* l = s->lvwTotBal();
    const QString pad(10, ' ');
    const QStringList expected[] = {
        {"Bank Accounts", " ", " ", "G3"},
        {pad + "City Bank", " ", "800.00Cr", "A106"},
        {pad + "Total(Bank Accounts)", " ", "800.00Cr", "G3"},
        {" ", " ", " ", ""},
        {"Sundry Debtors", " ", " ", "G4"},
        {pad + "Arun Medicals", "500.00Dr", " ", "A101"},
        {pad + "Chetan Stores", "800.00Dr", " ", "A103"},
        {pad + "Total(Sundry Debtors)", "1300.00Dr", " ", "G4"},
        {" ", " ", " ", ""},
        {"Sundry Creditors", " ", " ", "G5"},
        {pad + "Bharat Pharma", " ", "300.00Cr", "A102"},
        {pad + "Total(Sundry Creditors)", " ", "300.00Cr", "G5"},
        {" ", " ", " ", ""},
        {"Misc Deposits", "250.00Dr", " ", "A108"},
        {"Zeta Suspense", " ", "250.00Cr", "A107"},
        {QString(90, ' ') + "   Total Amount :", "1550.00Dr", "1350.00Cr", ""},
    };
    ASSERT_EQ(l->rowCount(), int(std::size(expected)));
    for (int r = 0; r < l->rowCount(); ++r)
        EXPECT_EQ(row(l, r), expected[r]) << r;
    EXPECT_TRUE(l->isBold(0, 0));
    EXPECT_FALSE(l->isBold(1, 0));
    EXPECT_EQ(l->foreColor(7, 1), QColor(Qt::blue));
    EXPECT_EQ(l->foreColor(7, 2), QColor(Qt::red));
    EXPECT_TRUE(l->isBold(13, 0));
    EXPECT_EQ(l->foreColor(15, 0), QColor(Qt::magenta));
    // The grand total's words show whole at the right of their column; an
    // indented account that fits keeps its blanks.
    EXPECT_EQ(l->shownText(15, 0), "Total Amount :");
    QFont bold = l->font();
    bold.setBold(true);
    EXPECT_LT(QFontMetrics(bold).horizontalAdvance(l->shownText(15, 0)), l->columnWidth(0));
    EXPECT_EQ(l->shownText(1, 0), pad + "City Bank");

    // Enter on the grand total and on a separator: nothing.
    enterOn(l, 15);
    enterOn(l, 3);
    EXPECT_FALSE(drill() && drill()->isVisible());

    // Enter on a group: its accounts, Eshan's equal sides with 0.00 Dr.
    enterOn(l, 4);
    reports::frmActTally* d = drill();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_EQ(d->visibleList(), d->lwAct);
    EXPECT_EQ(d->txtAct_0->text(), "ACT");
    EXPECT_EQ(d->lblGrp->text(), "Sundry Debtors");
    EXPECT_EQ(d->lblCostName->text(), "All cost centres");
    ASSERT_EQ(d->lwAct->rowCount(), 3);
    // The fill is over: its bar is gone, its last words stay.
    EXPECT_FALSE(d->pg->isVisible());
    EXPECT_TRUE(d->picMsg->text().startsWith("Completed ")) << d->picMsg->text().toStdString();
    EXPECT_EQ(row(d->lwAct, 0), QStringList({"Arun Medicals", "500.00", "0.00", "500.00 Dr", "101", ""}));
    EXPECT_EQ(row(d->lwAct, 2), QStringList({"Eshan Traders", "800.00", "800.00", "0.00 Dr", "105", ""}));

    // Down to Arun's year: April carries the opening; twelve months April to March, charted.
    d->lwAct->setSelectedRow(0);
    key(Qt::Key_Return);
    ASSERT_EQ(d->visibleList(), d->lwYear);
    EXPECT_TRUE(d->chrt1->isVisible());
    ASSERT_EQ(d->lwYear->rowCount(), 12);
    EXPECT_FALSE(d->pg->isVisible());
    EXPECT_EQ(row(d->lwYear, 0), QStringList({"April", "500.00", "0.00", "500.00 Dr", "4", "2024"}));
    EXPECT_EQ(row(d->lwYear, 11), QStringList({"March", "0.00", "0.00", "500.00 Dr", "3", "2025"}));
    // The chart labels each month-end balance with its month's name.
    const QList<QAbstractAxis*> x = d->chrt1->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(x.size(), 1);
    const QStringList months = qobject_cast<QBarCategoryAxis*>(x.front())->categories();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.front(), "April");
    EXPECT_EQ(months.back(), "March");
    // Esc from the year entered at the group goes back to the list, Esc there closes.
    key(Qt::Key_Escape);
    EXPECT_EQ(d->visibleList(), d->lwAct);
    EXPECT_FALSE(d->chrt1->isVisible());
    // Any letter in the list opens the selected account's year as Enter does.
    d->lwAct->setSelectedRow(1);
    type("x");
    EXPECT_EQ(d->visibleList(), d->lwYear);
    EXPECT_EQ(d->lblAct->text(), "Chetan Stores");
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());

    // Esc on the screen's list closes the screen, as its Close does.
    QPointer<reports::frmTotBal> shown = s;
    ASSERT_TRUE(shown->isVisible());
    QTest::keyClick(l, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!shown || !shown->isVisible());
}

TEST_F(RptTotBalTest, DrillDownFromAnAccountToItsVoucherUnderACostCentre)
{
    auto w = open();
    chooseCost("Shop");
    pressOk();
    reports::frmTotBal* s = screen();
    ASSERT_TRUE(s);
    ui::ReportList* l = s->lvwTotBal();
    int chetan = -1;
    for (int r = 0; r < l->rowCount(); ++r)
        if (l->text(r, 3) == "A103")
            chetan = r;
    ASSERT_GE(chetan, 0);
    enterOn(l, chetan);
    reports::frmActTally* d = drill();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_EQ(d->lblCostName->text(), "Shop");
    ASSERT_EQ(d->visibleList(), d->lwYear);
    EXPECT_EQ(row(d->lwYear, 1), QStringList({"May", "800.00", "0.00", "800.00 Dr", "5", "2024"}));

    // May's days, the day's voucher lines, the voucher.
    enterOn(d->lwYear, 1);
    ASSERT_EQ(d->visibleList(), d->lwMonth);
    ASSERT_EQ(d->lwMonth->rowCount(), 1);
    EXPECT_EQ(row(d->lwMonth, 0), QStringList({"10-May-2024", "800", "0", "800.00 Dr", "10-May-2024"}));
    key(Qt::Key_Return);
    ASSERT_EQ(d->visibleList(), d->lwDay);
    ASSERT_EQ(d->lwDay->rowCount(), 1);
    EXPECT_EQ(row(d->lwDay, 0), QStringList({"10-May-2024", "SB 12", "RCPT", "Eshan Traders", "800", "0",
                                             QString::number(m_v1), "1"}));
    EXPECT_EQ(d->lwDay->columnWidth(0), ui::twipsToPixels(1200));
    key(Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<long>({static_cast<long>(m_v1)}));

    // Back up: day to month to year; Esc in a year entered at the account closes.
    d->activateWindow();
    enterOn(d->lwDay, 0);  // once more: the voucher again
    d->lwDay->setFocus();
    key(Qt::Key_Escape);
    EXPECT_EQ(d->visibleList(), d->lwMonth);
    key(Qt::Key_Escape);
    EXPECT_EQ(d->visibleList(), d->lwYear);
    EXPECT_TRUE(d->chrt1->isVisible());

    // A second opening by a click, for every cost centre, refills the open window and says so.
    chooseCost("All cost centres");
    backToWindow();
    pressOk();
    QApplication::processEvents();
    l->setSelectedRow(chetan);
    emit l->itemClick(chetan);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->lblCostName->text(), "All cost centres");
    d->lwYear->setFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(RptTotBalTest, DrillDownOfAGroupWithoutAccountsAndAnUnknownLevel)
{
    logInAsSuperUser();  // as the trial balance's lines open it
    mainWindow->show();
    scripted().expect("There are no accounts under this gruop.", ui::vbOK, "Informative message");
    reports::frmActTally* d = reports::showDrillDown({0, "act", 24, 24});
    scripted().verify();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_EQ(d->visibleList(), d->lwAct);
    EXPECT_EQ(d->lwAct->rowCount(), 0);
    EXPECT_EQ(d->lblGrp->text(), "Duties & Taxes");
    // Enter in the empty list does nothing.
    QTest::keyClick(d->lwAct, Qt::Key_Return);
    EXPECT_EQ(d->visibleList(), d->lwAct);
    // "MON" leaves the window as it is; a code of no level closes it.
    d->txtAct_0->setText("MON");
    d->DecideDisp();
    EXPECT_TRUE(d->isVisible());
    d->txtAct_0->setText("XYZ");
    d->DecideDisp();
    QApplication::processEvents();
    EXPECT_FALSE(drill() && drill()->isVisible());
}

// The drill-down lists a group's accounts by name whatever the letter case,
// names each account in its label as it is read and moves the bar to the
// count read as each row is listed; the month view passes every day of the
// month through its label and bar; the day view leaves the label as it
// stands. Any character key in the account list opens the year.
TEST_F(RptTotBalTest, TheDrillDownTellsEachAccountAndDayAsItGoes)
{
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(109, 1, 1, 1, 'apex Traders', 4, 'X01')");
    opening(109, 100);
    logInAsSuperUser();
    mainWindow->show();
    reports::frmActTally* d = reports::showDrillDown({0, "ACT", 0, 4});
    ASSERT_TRUE(d);
    std::vector<std::pair<int, QString>> seen;  // bar value, label
    QObject::connect(d->pg, &QProgressBar::valueChanged, d,
                     [&](int v) {
                         if (v > 0)  // a level's fill starts the bar at 0
                             seen.emplace_back(v, d->picMsg->text());
                     });
    d->DecideDisp();
    ASSERT_EQ(d->lwAct->rowCount(), 4);
    QStringList names;
    for (int r = 0; r < 4; ++r)
        names << d->lwAct->text(r, 0);
    EXPECT_EQ(names, QStringList({"apex Traders", "Arun Medicals", "Chetan Stores", "Eshan Traders"}));
    EXPECT_EQ(seen, (std::vector<std::pair<int, QString>>{
                        {1, "apex Traders"}, {2, "Arun Medicals"}, {3, "Chetan Stores"}, {4, "Eshan Traders"}}));
    EXPECT_EQ(d->picMsg->text(), "Completed 4 A/c");

    // Backspace is a character key too: Chetan's year.
    d->lwAct->setSelectedRow(2);
    QTest::keyClick(d->lwAct, Qt::Key_Backspace);
    ASSERT_EQ(d->visibleList(), d->lwYear);
    EXPECT_EQ(d->lblAct->text(), "Chetan Stores");

    // May: 31 days through the label and the bar, one row.
    seen.clear();
    d->lwYear->setSelectedRow(1);
    QTest::keyClick(d->lwYear, Qt::Key_Return);
    ASSERT_EQ(d->visibleList(), d->lwMonth);
    ASSERT_EQ(d->lwMonth->rowCount(), 1);
    ASSERT_EQ(seen.size(), 31u);
    EXPECT_EQ(seen[9], std::make_pair(10, QString("10-May-2024")));
    EXPECT_EQ(seen[30], std::make_pair(31, QString("31-May-2024")));
    EXPECT_EQ(d->picMsg->text(), "31-May-2024");

    // The day's one line: the bar at 1 of 1, the label untouched.
    d->lwMonth->setSelectedRow(0);
    QTest::keyClick(d->lwMonth, Qt::Key_Return);
    ASSERT_EQ(d->visibleList(), d->lwDay);
    ASSERT_EQ(d->lwDay->rowCount(), 1);
    EXPECT_EQ(d->pg->maximum(), 1);
    EXPECT_EQ(d->pg->value(), 1);
    EXPECT_EQ(d->picMsg->text(), "31-May-2024");

    // A day without lines: the list is emptied, the bar keeps the month's
    // range and value and the label stays as it stands.
    QTest::keyClick(d->lwDay, Qt::Key_Escape);
    ASSERT_EQ(d->visibleList(), d->lwMonth);
    ASSERT_EQ(d->pg->maximum(), 31);
    ASSERT_EQ(d->pg->value(), 31);
    d->txtDay->setText("11-May-2024");
    d->DispDay();
    EXPECT_EQ(d->visibleList(), d->lwDay);
    EXPECT_EQ(d->lwDay->rowCount(), 0);
    EXPECT_EQ(d->lblDay->text(), "11-May-2024");
    EXPECT_EQ(d->pg->maximum(), 31);
    EXPECT_EQ(d->pg->value(), 31);
    EXPECT_EQ(d->picMsg->text(), "31-May-2024");
    d->close();
}

TEST(TotBalLines, AnEmptyRunAndAGroupNettingToZero)
{
    const auto cells = [](const std::vector<reports::ScreenLine>& lines) {
        std::vector<QStringList> out;
        for (const auto& l : lines)
            out.push_back(l.cells);
        return out;
    };
    const QString total = QString(90, ' ') + "   Total Amount :";
    EXPECT_EQ(cells(reports::totBalLines({})),
              std::vector<QStringList>({{" ", " ", " ", ""}, {total, "0.00Dr", "0.00Cr", ""}}));
    const std::vector<reports::TBRow> zero{{0, 100, 101, 4, "Arun Medicals", "Sundry Debtors"},
                                           {1, -100, 103, 4, "Chetan Stores", "Sundry Debtors"}};
    const auto lines = cells(reports::totBalLines(zero));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], QStringList({QString(10, ' ') + "Total(Sundry Debtors)", " ", " ", "G4"}));
    // The schedule's group total carries no id and no separator follows it before the last.
    const auto schedule = cells(reports::scheduleLines(zero));
    ASSERT_EQ(schedule.size(), 6u);
    EXPECT_EQ(schedule[3][3], "");
    EXPECT_EQ(schedule[5], QStringList({total, "100.00Dr", "100.00Cr", ""}));
}

} // namespace
