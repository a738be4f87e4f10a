// The ledger window and screen driven with the clerk's keys: the account
// lookups and the destination switches, the refusals, "Ledger.txt" to LPT1
// against its golden lines, the file output, the template run, the screen
// and its drill-down, and a build that fails part way.

#include "ledger_fixture.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "platform/print/printers.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "reports/books/RptLedger.h"
#include "reports/books/frmLedger.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// "Ledger.txt" of the 18.201 example with a narration of 100 characters and
// a cheque on the receipt, line by line as the text layout lays it out.
const char* const kGolden[] = {
    "",
    "                       \x0e""Tarnvale Medicals",
    "                          12 Mill Road Near Bus Stand                          ",
    "                  Kochi-682001, Kerala, . Phone: 0484 220011,                   ",
    "",
    "  Ledger of Arun Medicals",
    "  From:01/04/2024  To:31/03/2025   Page 1 Of 1",
    "--------------------------------------------------------------------------------",
    "\x0f"" Date    DocNo DocType \x12""Particulars              InnerCo      Dr Amt       Cr Amt Bal Amt",
    "--------------------------------------------------------------------------------",
    "\x0f"" 01/04/24               \x12""Opening Balance          \x0f""              \x12""      500.00             \x0f""                ",
    "\x0f"" 10/05/24 R1       RCPT \x12""(As per following detail)\x0f""              \x12""     1000.00             \x0f""       1500.00Dr",
    "\x0f""                       Received against bills 101 to 104 of April",
    "\x0f""                       , less the discount agreed with the party ",
    "\x0f""                       on the phone 22.",
    "\x0f""                       City Bank  Ch.No 456789",
    "\x0f""                        \x12""Bharat Pharma            \x0f""      600.00Dr\x12""                         \x0f""                ",
    "\x0f""                       first line",
    "\x0f""                       City Bank  Ch.No CH77",
    "\x0f""                        \x12""Chetan Stores            \x0f""      400.00Dr\x12""                         \x0f""                ",
    "\x0f"" 02/06/24 P1       PMNT \x12""Deepak Agencies          \x0f""              \x12""      200.00             \x0f""       1700.00Dr",
    "\x12""--------------------------------------------------------------------------------",
    "         Page Total without opening balance :      1200.00          0.00",
    "            Page Total with opening balance :      1700.00          0.00",
    "--------------------------------------------------------------------------------",
    "\x0f""\x0e""                       Period Total:      1200.00          0.00",
    "\x0f""\x0e""                        Grand Total:      1700.00          0.00",
};

QByteArray golden()
{
    QByteArray out;
    for (const char* l : kGolden)
        out += QByteArray(l) + "\r\n";
    return out;
}

const QString kNarration =
    "Received against bills 101 to 104 of April, less the discount agreed with the party on the phone 22.";

// LPT1 of the program settings is a file of the test; the company header of the prints.
class LptToFile {
public:
    explicit LptToFile(bool exists = true)
    {
        const QString ini = m_dir.filePath("vevare.ini");
        device = m_dir.filePath("lpt1.dev");
        if (exists)
            QFile(device).open(QIODevice::WriteOnly);
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Ports/LPT1", device);
        s.sync();
        m_previous = print::setPrinterSystem(std::make_unique<print::SystemPrinters>(ini));
    }
    ~LptToFile() { print::setPrinterSystem(std::move(m_previous)); }
    QByteArray sent() const
    {
        QFile f(device);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString device;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<print::PrinterSystem> m_previous;
};

class RptLedgerTest : public test::LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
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
        report::installTemplates(folder->path());
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Main Shop'), "
                      "(2, 1, 1, 'Branch')");
        m_previous = app::WindowRegistry::instance().add("frmRecVchrWP", [this](QWidget* p) {
            auto* w = new QWidget(p);
            w->setObjectName("frmRecVchrWP");
            opened.push_back(ctx().gMdlTrnId);
            return w;
        });
    }
    void TearDown() override
    {
        app::WindowRegistry::instance().remove("frmRecVchrWP");
        if (m_previous)
            app::WindowRegistry::instance().add("frmRecVchrWP", m_previous);
        LedgerTest::TearDown();
    }

    // The example with the long narration and the cheque on the receipt.
    void fixture()
    {
        opening(A, 500);
        m_receipt = voucher("67", "R", 1, {2024, 5, 10}, A, "1", 1000,
                            {{B, "2", 600, "first line", "CH77", Bank}, {C, "2", 400}}, kNarration, "456789", Bank);
        m_payment = voucher("68", "P", 1, {2024, 6, 2}, D, "2", 200, {{A, "1", 200}});
    }

    QPointer<reports::RptLedger> open()
    {
        mainWindow->show();
        logInAsSuperUser();
        auto* w = qobject_cast<reports::RptLedger*>(app::openRegisteredWindow("RptLedger"));
        EXPECT_TRUE(w);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        QApplication::processEvents();
        m_window = w;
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
        QApplication::processEvents();  // Enter moves the focus once its handlers are done
    }
    // The account typed by its code, as a clerk starts the window.
    void chooseAccount(reports::RptLedger* w, const QString& code)
    {
        ui::closeDroppedLists();
        find<QLineEdit>(w, "txtActCode")->setFocus();
        type(code);
        key(Qt::Key_Return);
    }
    // The ledger window to the front again, as the clerk clicks it behind the screen.
    void backToLedger()
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
            mainWindow->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        m_window->findChild<QLineEdit*>("txtActCode")->setFocus();
    }
    // A button pressed by its Alt key is drawn down and clicks as it comes up.
    void pressOk()
    {
        QPointer<QPushButton> ok = m_window ? m_window->cmdOk : nullptr;
        ui::closeDroppedLists();
        key(Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    reports::frmLedger* screen()
    {
        return qobject_cast<reports::frmLedger*>(app::WindowRegistry::instance().shared("frmLedger"));
    }
    QByteArray programFile(const QString& name)
    {
        QFile f(folder->file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::vector<long> opened;
    QPointer<reports::RptLedger> m_window;
    app::WindowFactory m_previous;
};

TEST_F(RptLedgerTest, LookupsByCodeOrNameAndTheDestinationSwitches)
{
    auto w = open();
    auto* code = find<QLineEdit>(w, "txtActCode");
    auto* name = find<QComboBox>(w, "cmbActName");
    EXPECT_EQ(w->windowTitle(), "Ledger");
    EXPECT_EQ(find<ui::DatePicker>(w, "DTPFrDt")->value(), QDate(2024, 4, 1));
    EXPECT_EQ(find<ui::DatePicker>(w, "DTPToDt")->value(), QDate(2025, 3, 31));  // today lies after the year
    EXPECT_EQ(find<QComboBox>(w, "cboCost")->currentText(), "All cost centres");

    // Code, then name, each found trimmed and upper-cased; the other box filled; the apostrophe dropped.
    chooseAccount(w, " b'01 ");
    EXPECT_EQ(code->text(), "B01");
    EXPECT_EQ(name->currentText(), "Bharat Pharma");
    EXPECT_EQ(w->account()->id(), B);
    code->clear();
    name->setFocus();
    name->setEditText(QString());
    type("chetan stores");
    key(Qt::Key_Tab);
    EXPECT_EQ(code->text(), "C01");
    EXPECT_EQ(w->account()->id(), C);

    // A code or name that matches nothing: its message, and the focus stays.
    struct Case { QWidget* box; QString typed; QString message; } cases[] = {
        {code, "Z9", "There is no Account with this code!"},
        {name, "Nobody", "There is no Account with this name!"},
    };
    for (const Case& c : cases) {
        c.box->setFocus();
        if (auto* l = qobject_cast<QLineEdit*>(c.box))
            l->clear();
        else
            name->setEditText(QString());
        scripted().expect(c.message, ui::vbOK, "Validation message");
        type(c.typed);
        key(Qt::Key_Tab);
        QApplication::processEvents();
        // Back in the box (the name combo drops its list down as it gets the focus again).
        EXPECT_TRUE(c.box->hasFocus() || c.box->isAncestorOf(QApplication::focusWidget())
                    || (c.box == name && name->view()->isVisible()))
            << c.message.toStdString();
        name->hidePopup();
        scripted().verify();
        if (auto* l = qobject_cast<QLineEdit*>(c.box))
            l->clear();
        else
            name->setEditText(QString());
    }

    // Destinations: Screen both off; Printer the frame; File the box; Selected Pages the page box.
    auto* frame = find<QGroupBox>(w, "frPrMode");
    auto* file = find<QLineEdit>(w, "txtFileName");
    auto* pages = find<QCheckBox>(w, "chSelPg");
    auto* pageNo = find<QLineEdit>(w, "txtPgNo");
    struct Switch { const char* option; bool frame, file; } table[] = {
        {"optPrinter", true, false}, {"optFile", false, true}, {"optScreen", false, false}};
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(file->isEnabled());
    for (const Switch& s : table) {
        QTest::mouseClick(find<QRadioButton>(w, s.option), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(frame->isEnabled(), s.frame) << s.option;
        EXPECT_EQ(file->isEnabled(), s.file) << s.option;
    }
    EXPECT_TRUE(find<QRadioButton>(w, "optTextMode")->isChecked());
    EXPECT_FALSE(pageNo->isEnabled());
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    pages->setChecked(true);
    EXPECT_TRUE(pageNo->isEnabled());
    pages->setChecked(false);
    EXPECT_FALSE(pageNo->isEnabled());
}

TEST_F(RptLedgerTest, RefusalsComeInOrderAndLeaveNothingOutput)
{
    fixture();
    auto w = open();
    scripted().expect("Please select account.", ui::vbOK, "Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->lngActLedgId(), 0);

    chooseAccount(w, "A01");
    auto* from = find<ui::DatePicker>(w, "DTPFrDt");
    auto* to = find<ui::DatePicker>(w, "DTPToDt");
    from->setValue({2024, 3, 31});
    scripted().expect("Date is out of financial year", ui::vbOK, "Validation Message");
    pressOk();
    from->setValue({2024, 9, 1});
    to->setValue({2024, 8, 1});
    scripted().expect("ToDate Should be Greater than From Date");
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->lngActLedgId(), 0);
    EXPECT_TRUE(from->hasFocus());
    // Leaving a picker keeps its date in the year, with the message of the move.
    to->setFocus();
    to->setValue({2025, 5, 1});
    scripted().expect("Date is after the selected financial year. 31-03-2025 will be assigned.");
    find<QLineEdit>(w, "txtActCode")->setFocus();
    scripted().verify();
    EXPECT_EQ(to->value(), QDate(2025, 3, 31));
    from->setValue({2024, 4, 1});

    // File names: empty, or one that leads out of the program folder.
    find<QRadioButton>(w, "optFile")->setChecked(true);
    auto* file = find<QLineEdit>(w, "txtFileName");
    for (const QString& name : {QString(), QString("../ledger52.txt"), QString("..\\ledger52.txt"), QString("sub/x.txt")}) {
        file->setText(name);
        scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
        pressOk();
        scripted().verify();
        EXPECT_TRUE(file->hasFocus());
    }
    EXPECT_FALSE(QFile::exists(QDir(folder->path()).filePath("../ledger52.txt")));
    // The build ran before the name was refused: the window holds a fresh run.
    EXPECT_GT(w->lngActLedgId(), 0);

    // The page box: empty refused; a page that is no whole number, or one
    // past its range, refused with its message (never read as 0, every page).
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    find<QCheckBox>(w, "chSelPg")->setChecked(true);
    scripted().expect("Enter Page No.");
    pressOk();
    scripted().verify();
    auto* page = find<QLineEdit>(w, "txtPgNo");
    EXPECT_TRUE(page->hasFocus());
    LptToFile lpt;
    for (const auto& [typed, refusal] : {std::pair{"1st", "From Page No. should be a number."},
                                         std::pair{"99999999999999999999", "From Page No. is too large."}}) {
        page->setText(QString::fromLatin1(typed));
        scripted().expect(QString::fromLatin1(refusal), ui::vbOK, "Validation Message");
        pressOk();
        scripted().verify();
        EXPECT_TRUE(page->hasFocus());
        EXPECT_EQ(page->selectedText(), page->text());
    }
    EXPECT_TRUE(lpt.sent().isEmpty());
    page->setText("1");
    pressOk();
    EXPECT_EQ(lpt.sent(), golden());
}

TEST_F(RptLedgerTest, TextModeSendsLedgerTxtToLpt1AsItsGoldenAndAFileHoldsTheSame)
{
    fixture();
    LptToFile lpt;
    auto w = open();
    chooseAccount(w, "A01");
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    pressOk();
    EXPECT_EQ(lpt.sent(), golden());
    EXPECT_EQ(programFile("Ledger.txt"), golden());

    // Selected pages from 2: nothing, since every row is in page 1.
    find<QCheckBox>(w, "chSelPg")->setChecked(true);
    find<QLineEdit>(w, "txtPgNo")->setText("2");
    pressOk();
    EXPECT_EQ(programFile("Ledger.txt"), QByteArray());

    // The file destination: the named file in the program folder, from page 1, nothing sent.
    QFile(lpt.device).resize(0);
    find<QRadioButton>(w, "optFile")->setChecked(true);
    find<QLineEdit>(w, "txtFileName")->setText("arun.txt");
    scripted().expectWritten(folder->file("arun.txt"));
    pressOk();
    EXPECT_EQ(programFile("arun.txt"), golden());
    EXPECT_EQ(lpt.sent(), QByteArray());
}

TEST_F(RptLedgerTest, AFailedSendKeepsLedgerTxtAndSaysNothing)
{
    fixture();
    LptToFile lpt(false);  // the port leads to no device
    auto w = open();
    chooseAccount(w, "A01");
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    pressOk();
    EXPECT_EQ(programFile("Ledger.txt"), golden());
    EXPECT_TRUE(scripted().shown().empty());
}

TEST_F(RptLedgerTest, WindowModeHandsTheTemplateItsTypedParametersAndTheRun)
{
    fixture();
    ctx().gCompName = "Sri Durga's Medicals";
    ctx().gCompLine2 = "9447";
    auto w = open();
    chooseAccount(w, "A01");
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    find<QRadioButton>(w, "optWinMode")->setChecked(true);
    pressOk();
    const report::ReportJob& job = w->Cr;
    EXPECT_EQ(QFileInfo(job.reportFileName()).fileName(), "rptLedger.rpt");
    EXPECT_EQ(job.parameter("CompName").toString(), "Sri Durga's Medicals");
    EXPECT_EQ(job.parameter("CompPhone").toString(), "0484 220011,9447");
    EXPECT_EQ(job.parameter("RptTitle").toString(), "Ledger of Arun Medicals from 01-Apr-2024 to 31-Mar-2025");
    EXPECT_EQ(job.filter().sql(), "ActLedg.ActLedgId = ?");
    ASSERT_EQ(job.filter().values().size(), 1u);
    EXPECT_EQ(job.filter().values()[0].toInt(), w->lngActLedgId());
    EXPECT_EQ(job.dataFile("work"), ctx().gWorkDbPath);
    EXPECT_EQ(job.windowState(), report::WindowState::Maximised);
    EXPECT_EQ(find<QLabel>(w, "lblRpt")->text(), job.reportFileName());
    // The template shows the run's rows with the apostrophe as typed.
    const report::Document doc = job.render();
    const QString text = report::documentText(doc);
    EXPECT_TRUE(text.contains("Sri Durga's Medicals"));
    EXPECT_TRUE(text.contains("(As per following detail)"));
    EXPECT_TRUE(text.contains("Bharat Pharma")) << text.toStdString();
    EXPECT_TRUE(text.contains("1700.00Dr"));

    find<QCheckBox>(w, "chkDlyBal")->setChecked(true);
    backToLedger();
    pressOk();
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "rptLedgDlyBal.rpt") << report::documentText(w->Cr.render()).toStdString();
    const QString daily = report::documentText(w->Cr.render());
    // Per day: 10/05 Dr 1,000 to 1,500 Dr; 02/06 Dr 200 to 1,700 Dr; the opening day 500 Dr.
    EXPECT_TRUE(daily.contains("01/04/2024")) << daily.toStdString();
    EXPECT_TRUE(daily.contains("1500.00Dr"));
    EXPECT_TRUE(daily.contains("1700.00Dr"));
}

TEST_F(RptLedgerTest, ScreenShowsTheRunRefillsOnOkAndOpensTheVoucherBehindALine)
{
    fixture();
    opening(E, -250);
    auto w = open();
    chooseAccount(w, "A01");
    pressOk();
    EXPECT_EQ(ctx().gDocId, 1);
    reports::frmLedger* s = screen();
    ASSERT_TRUE(s);
    ui::RunList* l = s->lvwLedger();
    EXPECT_EQ(s->lblHdng()->text(),
              "  Ledger of Arun Medicals  From : 01-04-2024  To : 31-03-2025. Cost Centre: All cost centres");
    EXPECT_EQ(s->lblHdng2()->text(), "  ");  // the account has no address
    // Opening, voucher with its narration and cheque, the first detail row with
    // the line's remark and cheque, the second, the payment, two totals.
    ASSERT_EQ(l->rowCount(), 11);
    EXPECT_EQ(l->text(0, 5), "500.00");
    EXPECT_EQ(l->text(0, 7), " ");
    EXPECT_EQ(l->text(1, 0), "10/05/2024");
    EXPECT_EQ(l->text(1, 3), "(As per following detail)");
    EXPECT_EQ(l->text(1, 7), "1500.00Dr");
    EXPECT_EQ(l->text(2, 3), kNarration);
    EXPECT_EQ(l->text(3, 3), "City Bank  Ch.No. 456789");
    EXPECT_EQ(l->text(4, 4), "600Dr");
    EXPECT_EQ(l->text(5, 3), "first line");
    EXPECT_EQ(l->text(6, 3), "City Bank  Ch.No. CH77");
    EXPECT_EQ(l->text(7, 4), "400Dr");
    EXPECT_EQ(l->text(7, 7), " ");
    EXPECT_EQ(l->text(9, 4), "Period Total");
    EXPECT_EQ(l->text(9, 5), "1200");
    EXPECT_EQ(l->text(9, 6), "0");
    EXPECT_EQ(l->text(10, 4), "Grand Total");
    EXPECT_EQ(l->text(10, 5), "1700");
    EXPECT_TRUE(l->isBold(10, 4));
    EXPECT_TRUE(l->isBold(10, 5));

    // Enter on a total line or a narration line opens nothing; on a detail row its receipt.
    l->setFocus();
    for (int row : {9, 2, 0}) {
        l->setSelectedRow(row);
        key(Qt::Key_Return);
    }
    EXPECT_TRUE(opened.empty());
    l->setSelectedRow(7);
    key(Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], m_receipt);

    // Another Ok while the screen is open refills it: heading and lines agree.
    backToLedger();
    chooseAccount(w, "E01");
    pressOk();
    ASSERT_EQ(screen(), s);
    EXPECT_TRUE(s->lblHdng()->text().contains("Eshan Traders"));
    ASSERT_EQ(l->rowCount(), 3);
    EXPECT_EQ(l->text(0, 6), "250.00");
    // A credit running balance is red with Cr.
    voucher("68", "P", 2, {2024, 6, 3}, E, "2", 100, {{B, "1", 100}});
    backToLedger();
    pressOk();
    EXPECT_EQ(l->text(1, 7), "350.00Cr");
    EXPECT_EQ(l->foreColor(1, 7), QColor(Qt::red));
    EXPECT_EQ(l->text(3, 6), "350");

    // Closing the ledger window drops its run.
    const qint64 run = w->lngActLedgId();
    ASSERT_GT(run, 0);
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(rows(run).isEmpty());
}

TEST_F(RptLedgerTest, ABuildFailingPartWayOutputsNothingAndKeepsThePreviousRun)
{
    fixture();
    LptToFile lpt;
    auto w = open();
    chooseAccount(w, "A01");
    pressOk();  // a first run, on the screen
    const qint64 first = w->lngActLedgId();
    const QStringList before = rows(first);
    work().execute("CREATE TRIGGER third BEFORE INSERT ON ActLedg WHEN (SELECT COUNT(*) FROM ActLedg "
                   "WHERE ActLedgId = NEW.ActLedgId) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    backToLedger();
    find<QRadioButton>(w, "optPrinter")->setChecked(true);
    scripted().expect("(Validating 4th Part) ", ui::vbOK, "Information message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->lngActLedgId(), first);
    EXPECT_EQ(rows(first), before);
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM ActLedg"), QStringList({"5"}));
    EXPECT_EQ(lpt.sent(), QByteArray());
    EXPECT_FALSE(QFile::exists(folder->file("Ledger.txt")));
}

} // namespace
