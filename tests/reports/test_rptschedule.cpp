// The schedule window and screen: the menus' group preset, the group choice
// and its refusals, a group without accounts, "Schedule.txt" to the
// company's text printer against its golden lines, the templates and the
// missing-template message.

#include "statement_fixture.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "reports/final/FrmSchedule.h"
#include "reports/final/RptSchedule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// The Schedule.txt page for the preset debtors group, one entry per printed line. The two
// accounts, 500.00 and 800.00, add up to 1300.00 in the group subtotal and again in the Total
// line. The control bytes are part of the comparison, so a changed printer code fails the tests
// just as a changed figure does.
const char* const kGolden[] = {
    "",
    "                       \x0e""Tarnvale Medicals",
    "                          12 Mill Road Near Bus Stand                          ",
    "                  Kochi-682001, Kerala, . Phone: 0484 220011,                   ",
    "",
    "\x0e\x0f""  Schedule of Sundry Debtors As on Date :31/03/2025",
    "\x12""--------------------------------------------------------------------------------",
    "   Particulars                                    Debit Balance Credit Balance",
    "--------------------------------------------------------------------------------",
    " Sundry Debtors                                                               ",
    "   Arun Medicals                                         500.00               ",
    "   Chetan Stores                                         800.00               ",
    "                                                ------------------------------",
    "                                                        1300.00               ",
    "                                                ------------------------------",
    "\x12""--------------------------------------------------------------------------------",
    "                                        Total :         1300.00           0.00",
    "\x12""--------------------------------------------------------------------------------",
};

// Completes the table to a whole page: the 18 lines above, blank lines to the page's foot, then
// the footer. Every line ends in CR LF, since the tests compare raw bytes.
QByteArray golden()
{
    QByteArray out;
    for (const char* l : kGolden)
        out += QByteArray(l) + "\r\n";
    // The body is filled to 65 lines: 18 are in the table, so 47 blank ones follow. The 18 is the
    // entry count of kGolden and must change with it, or the footer moves.
    for (int i = 0; i < 65 - 18; ++i)
        out += "\r\n";
    // The escape can stand in one literal with the rule because a hyphen is no hex digit and ends
    // it; a digit or a letter from A to F would be read into it.
    out += "\x12--------------------------------------------------------------------------------\r\n";
    out += "                                                                   Page No : 1\r\n";
    out += "\r\n";
    return out;
}

// Starts each test with the company header set, the templates installed and the user logged in. A
// test opens the window through fromMenu, which also fills m_window, so pressOk may only be called
// after it.
class RptScheduleTest : public test::StatementTest {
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
        // With both extra lines empty, nothing follows the comma after the phone number in the
        // golden heading.
        c.gCompLine1.clear();
        c.gCompLine2.clear();
        // Puts the templates into the test's own program folder, so a test can delete one there
        // without touching the others' copy.
        report::installTemplates(folder->path());
        year3();
        // A fatal failure inside a helper only leaves that helper; this wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    // The window as its menu item opens it.
    QPointer<reports::RptSchedule> fromMenu(const char* item)
    {
        // Goes through the menu action instead of building the window directly, because the item
        // decides the title and the group preset. The checks here are EXPECTs since a gtest ASSERT
        // needs a void function; the callers assert the result themselves.
        QAction* a = mainWindow->menuItem(item);
        EXPECT_TRUE(a);
        a->trigger();
        QApplication::processEvents();
        auto* w = qobject_cast<reports::RptSchedule*>(app::WindowRegistry::instance().shared("RptSchedule"));
        EXPECT_TRUE(w);
        m_window = w;
        QApplication::processEvents();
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
    // Presses Ok by Alt+O as a clerk does. It first brings the window to the front, because the
    // schedule screen of an earlier Ok may be the active one and keys go to whatever holds the
    // focus.
    void pressOk()
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
            mainWindow->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        m_window->cmdOk->setFocus();
        // Guarded, as the events handled during the wait could destroy the button.
        QPointer<QPushButton> ok = m_window->cmdOk;
        // An open combo list would take the key press itself.
        ui::closeDroppedLists();
        key(Qt::Key_O, Qt::AltModifier);
        // Waits until the button comes up again, at most 500 times 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    static reports::FrmSchedule* screen()
    {
        // Null when the screen is not open or the shared window is of another type.
        return qobject_cast<reports::FrmSchedule*>(app::WindowRegistry::instance().shared("FrmSchedule"));
    }
    // One list row with all its columns, including the key in the last, so a whole line is
    // compared at once.
    static QStringList row(ui::ReportList* l, int r)
    {
        QStringList out;
        for (int c = 0; c < l->columnCount(); ++c)
            out << l->text(r, c);
        return out;
    }
    QPointer<reports::RptSchedule> m_window;
};

TEST_F(RptScheduleTest, SundryDebtorsOpenWithTheGroupPresetAndShowTheirSchedule)
{
    auto w = fromMenu("mnuOUTDbt2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Outstanding List - Sundry Debitors");
    // The same 4 comes back as the key "G4" of the group row below.
    EXPECT_EQ(w->lngActGrpId, 4);
    EXPECT_FALSE(find<QLineEdit>(w, "txtActCode")->isVisible());
    EXPECT_FALSE(find<QComboBox>(w, "cmbActName")->isVisible());
    EXPECT_FALSE(find<QLabel>(w, "lblActGrp")->isVisible());
    EXPECT_EQ(w->date("DTPFrDt")->value(), QDate(2025, 3, 31));  // today lies after the year
    pressOk();
    reports::FrmSchedule* s = screen();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lblHdng()->text(), "Outstanding List - Sundry Debitors As on Date : 31-03-2025");
    ui::ReportList* l = s->lvwTotBal();
    const QString pad(10, ' ');
    // The last column is the row's key: G and the group id, or A and the account id. Total and
    // blank rows have an empty key, while their unused amount cells hold a single space.
    const QStringList expected[] = {
        {"Sundry Debtors", " ", " ", "G4"},
        {pad + "Arun Medicals", "500.00Dr", " ", "A101"},
        {pad + "Chetan Stores", "800.00Dr", " ", "A103"},
        {pad + "Total(Sundry Debtors)", "1300.00Dr", " ", ""},
        {" ", " ", " ", ""},
        {QString(90, ' ') + "   Total Amount :", "1300.00Dr", "0.00Cr", ""},
    };
    // Fatal, because the loop below indexes expected by the list's own row count.
    ASSERT_EQ(l->rowCount(), int(std::size(expected)));
    for (int r = 0; r < l->rowCount(); ++r)
        EXPECT_EQ(row(l, r), expected[r]) << r;
    // Print needs a mode; a click opens nothing.
    scripted().expect("Please select 'Text mode' for dot matrix printer", ui::vbOK, "Information message");
    s->cmdPrint->click();
    scripted().verify();
    // Row 1 is Arun Medicals with key A101, so even a row that stands for an account opens no
    // tally window.
    emit l->itemClick(1);
    EXPECT_FALSE(app::WindowRegistry::instance().shared("frmActTally"));

    // Closing the window drops its run.
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(test::dumpRows(work(), "SELECT * FROM TBStd").isEmpty());
}

TEST_F(RptScheduleTest, ChoosingTheGroupAndAGroupWithoutAccounts)
{
    auto w = fromMenu("mnuSchedul2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Schedules");
    auto* code = find<QLineEdit>(w, "txtActCode");
    auto* name = find<QComboBox>(w, "cmbActName");
    EXPECT_TRUE(code->isVisible());
    // The company's groups in the table's order, not by name.
    ASSERT_GE(name->count(), 3);
    // By name, Bank Accounts would come first; here it is third.
    EXPECT_EQ(QStringList({name->itemText(0), name->itemText(1), name->itemText(2)}),
              QStringList({"Capital Account", "Cash-in-Hand", "Bank Accounts"}));
    scripted().expect("Select Account Group.", ui::vbOK, "Validation Message");
    pressOk();
    scripted().verify();
    // Still 0: the refusal came before any run was made.
    EXPECT_EQ(w->lngTBWrkId(), 0);

    struct Case { QWidget* box; QString typed; QString message; } cases[] = {
        {code, "ZZ", "There is no Account Group with this code!"},
        {name, "Nobody", "There is no Account Group with this name!"},
    };
    for (const Case& c : cases) {
        ui::closeDroppedLists();
        c.box->setFocus();
        // The answer is scripted before the keys are typed, since the message comes up while Tab
        // is being handled.
        scripted().expect(c.message, ui::vbOK, "Validation message");
        type(c.typed);
        key(Qt::Key_Tab);
        scripted().verify();
        // Both boxes are emptied, so the next case starts without the text that was just refused.
        name->hidePopup();
        code->clear();
        name->setEditText(QString());
    }
    ui::closeDroppedLists();
    code->setFocus();
    // Typed in lower case on purpose: the lookup must still find the group.
    type("sd");
    key(Qt::Key_Return);
    EXPECT_EQ(name->currentText(), "Sundry Debtors");
    pressOk();
    const qint64 first = w->lngTBWrkId();
    ASSERT_NE(first, 0);
    // Six rows: the group, its two accounts, the group total, a blank line and the grand total.
    ASSERT_EQ(screen()->lvwTotBal()->rowCount(), 6);

    // A group without accounts: the earlier run goes, an empty one shows.
    ui::closeDroppedLists();
    code->setFocus();
    // Selecting first makes "DT" replace the earlier code instead of being added to it.
    code->selectAll();
    type("DT");
    key(Qt::Key_Return);
    EXPECT_EQ(name->currentText(), "Duties & Taxes");
    w->setWindowTitle("Schedules");
    pressOk();
    EXPECT_TRUE(test::dumpRows(work(), QString("SELECT * FROM TBStd WHERE TBStdId = %1").arg(first)).isEmpty());
    ui::ReportList* l = screen()->lvwTotBal();
    // Only the blank line and the grand total remain, with zero on both sides.
    ASSERT_EQ(l->rowCount(), 2);
    EXPECT_EQ(row(l, 0), QStringList({" ", " ", " ", ""}));
    EXPECT_EQ(l->text(1, 1), "0.00Dr");
    EXPECT_EQ(l->text(1, 2), "0.00Cr");
    EXPECT_TRUE(w->text(1).isEmpty());
}

TEST_F(RptScheduleTest, ScheduleTxtReachesTheTextPrinterAndTheTemplatesTakeTheRun)
{
    test::LptFile lpt;
    auto w = fromMenu("mnuOUTDbt2");
    ASSERT_TRUE(w);
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    pressOk();
    EXPECT_EQ(lpt.sent(), golden());

    // The same text into a file of the program folder, named as typed: no
    // extension added and nothing said.
    find<QRadioButton>(w, "optFile")->setChecked(true);
    find<QLineEdit>(w, "txtFileName")->setText("debtors");
    pressOk();
    QFile named(folder->file("debtors"));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly));
    EXPECT_EQ(named.readAll(), golden());
    EXPECT_FALSE(QFileInfo::exists(folder->file("debtors.txt")));
    // Window mode is a way of printing, so the destination must be the printer again before it is
    // chosen.
    find<QRadioButton>(w, "optPrinter")->setChecked(true);

    QTemporaryDir out;
    const QString pdf = out.filePath("printed.pdf");
    // Printing goes to a PDF in a temporary folder, so no real printer is needed. The factory is
    // shared by the whole program, so the previous one is kept and put back at the end of the
    // test.
    const report::PrinterFactory previous = report::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    find<QRadioButton>(w, "optWinMode")->setChecked(true);
    find<QCheckBox>(w, "ChkPhone")->setChecked(true);
    // Account 103 is Chetan Stores, row key A103 on the screen. Its phone number can be found in
    // the rendered text only if the phone template and its data are really used.
    mst().execute("INSERT INTO ActDet (ActId, MPhoneO) VALUES (103, '0484 555123')");
    pressOk();
    const report::ReportJob& job = w->Cr;
    EXPECT_EQ(QFileInfo(job.reportFileName()).fileName(), "RptSchedulePh.rpt");
    EXPECT_EQ(job.parameter("RptHdng").toString(), "Scedule of Sundry Debtors ");
    EXPECT_EQ(job.parameter("FrmCall").toString(), "2");
    // The template is filtered to the run just built, by its id.
    EXPECT_EQ(job.filter().values()[0].toInt(), w->lngTBWrkId());
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("0484 555123")) << text.toStdString();
    EXPECT_TRUE(text.contains("1300.00"));
    // A PDF with content shows that Ok printed the job and did not merely prepare it.
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // A template missing from the program folder ends the Ok with the files to copy.
    QFile::remove(folder->file("RptSchedulePh.rpt"));
    scripted().expect("Missing file(s). \nPlease copy files 'RptSchedulePh.rpt' and 'RptTotBal.rpt'", ui::vbOK,
                      "Informative message");
    pressOk();
    scripted().verify();
    report::setPrinterFactory(previous);
}


// A build that fails is told in the Ok step's form (description, source and
// number, one a line, under "Informative message") and sends nothing out;
// the previous run was deleted on its own before the build began.
TEST_F(RptScheduleTest, AFailingBuildIsToldInTheOkFormAndSendsNothingOut)
{
    auto w = fromMenu("mnuOUTDbt2");
    ASSERT_TRUE(w);
    find<QRadioButton>(w, "optFile")->setChecked(true);
    find<QLineEdit>(w, "txtFileName")->setText("first");
    // The bar alone, no label beside it, while the schedule builds.
    int moves = 0;
    // A value of 0 is skipped, so only real progress is checked. The moves are counted because the
    // checks inside would pass unnoticed if the bar never moved.
    QObject::connect(w->pg, &QProgressBar::valueChanged, w, [&](int v) {
        if (v == 0)
            return;
        ++moves;
        EXPECT_TRUE(w->pg->isVisible());
        EXPECT_FALSE(w->picMsg->isVisible()) << w->picMsg->text().toStdString();
    });
    pressOk();
    EXPECT_GT(moves, 0);
    ASSERT_TRUE(QFileInfo::exists(folder->file("first")));
    const qint64 first = w->lngTBWrkId();
    // Tied to the first run's id, so the same query can tell after the failure whether that run is
    // still there.
    const QString count = QString("SELECT COUNT(*) FROM TBStd WHERE TBStdId = %1").arg(first);
    EXPECT_EQ(test::dumpRows(work(), count), QStringList({"2"}));

    // Makes every insert into the run table fail, while deleting from it still works.
    work().execute("CREATE TRIGGER full BEFORE INSERT ON TBStd BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    find<QLineEdit>(w, "txtFileName")->setText("second");
    // Gives only the description and its line break; the source and the number are checked below
    // from the message as shown.
    scripted().expect("disk full\n", ui::vbOK, "Informative message");
    pressOk();
    scripted().verify();
    work().execute("DROP TRIGGER full");
    const auto& told = scripted().shown().back();
    const QStringList parts = told.text.split('\n');
    ASSERT_EQ(parts.size(), 3) << told.text.toStdString();
    EXPECT_EQ(parts[0], "disk full");
    EXPECT_FALSE(parts[1].isEmpty());  // the source
    bool number = false;
    parts[2].toInt(&number);
    EXPECT_TRUE(number) << parts[2].toStdString();
    // The mask 0x70 keeps the icon bits and drops the button bits; the information icon is 0x40.
    EXPECT_EQ(told.buttons & 0x70, int(ui::vbInformation));
    EXPECT_FALSE(QFileInfo::exists(folder->file("second")));
    // The 2 rows counted before are gone although the new build failed, unlike the ledger window,
    // which keeps its previous run.
    EXPECT_EQ(test::dumpRows(work(), count), QStringList({"0"}));
}

} // namespace
