// The cash book and bank book windows driven with the clerk's keys: the
// pickers and refusals, "CashLedger.txt" and "BnkLedger.txt" reaching LPT1
// as their hand-written goldens, the file output, the cash ledger screen and
// the voucher behind a line, the bank book on the ledger screen and on the
// default printer, and a build that fails part way beside another
// workstation's run.

#include "cash_fixture.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/print_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "reports/books/RptLedgerCash.h"
#include "reports/books/frmLedger.h"
#include "reports/books/frmLedgerCash.h"
#include "reports/books/rptLedgerBank.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

QString S(int n) { return QString(n, ' '); }
const QString SI = "\x0f", SO = "\x12", DW = "\x0e";
const QString kRule = QString(80, '-');

const QString kNarration43 = "Cash received for bills 101 to 104 in full.";

// The heading lines every page 1 of these prints starts with.
QStringList head(const QString& title, const QString& period)
{
    return {"",
            S(23) + DW + "Tarnvale Medicals",
            S(26) + "12 Mill Road Near Bus Stand" + S(26),
            S(18) + "Kochi-682001, Kerala, . Phone: 0484 220011, " + S(18),
            "",
            title,
            period};
}

// "CashLedger.txt" of the example: opening 1000 Dr, receipt R1 of 500 on
// 10/05/2024 with a narration of 43 characters, payment P1 of 200 on 11/05.
QStringList cashGolden(bool daily)
{
    QStringList l = head(daily ? "  Daily Cash Ledger of Counter Cash" : "  Monthly Cash Ledger of Counter Cash",
                         "  From:01/04/2024  To:31/03/2025   Page 1 Of 1");
    l << kRule
      << SI + " Date    DocNo DocType " + SO + "Particulars" + S(14) + S(6) + "InnerCol " + S(6) + "Dr Amt " + S(6)
             + "Cr Amt"
      << kRule
      << SI + " 01/04/24" + S(9) + S(5) + SO + "Opening Balance" + S(10) + S(15) + S(5) + "1000.00" + " " + S(12)
      << SI + " 10/05/24" + " R1" + S(6) + "RCPT " + SO + "Arun Medicals" + S(12) + S(15) + S(6) + "500.00" + " "
             + S(12)
      << SI + S(23) + "Cash received for bills 101 to 104 in full" << SI + S(23) + ".";
    if (daily)
        l << SI + S(23) + SO + "Closing Balance C/F" + S(6) + S(11) + S(14) + " " + S(4) + "1500.00 Cr" << ""
          << SI + S(23) + SO + "Opening Balance B/F" + S(6) + S(11) + S(5) + "1500.00Dr" + " " + S(14);
    l << SI + " 11/05/24" + " P1" + S(6) + "PMNT " + SO + "Deepak Agencies" + S(10) + S(15) + S(12) + " " + S(6)
             + "200.00"
      << SI + S(23) + SO + "Closing Balance C/F" + S(6) + S(11) + S(14) + " " + S(4) + "1300.00 Cr" << SO + kRule
      << S(19) + "Page Total without opening balance :" + S(7) + "500.00" + " " + S(7) + "200.00"
      << S(22) + "Page Total with opening balance :" + S(6) + "1500.00" + " " + S(7) + "200.00" << kRule
      << SI + DW + S(27) + "Period Total:" + S(7) + "500.00" + " " + S(7) + "200.00"
      << SI + DW + S(28) + "Grand Total:" + S(6) + "1500.00" + " " + S(7) + "200.00";
    return l;
}

// "BnkLedger.txt": City Bank opens May with 2000 Dr; cash deposit D5 of 500 on 10/05/2024.
QStringList bankGolden()
{
    QStringList l = head("  Bank Ledger of City Bank", "  From:01/05/2024  To:31/05/2024   Page 1 Of 1");
    l << kRule << SI + " Date    DocNo DocType " + SO + "Particulars              InnerCo      Dr Amt       Cr Amt Bal Amt"
      << kRule
      << SI + " 01/05/24" + " " + S(9) + S(5) + SO + "Opening Balance" + S(10) + SI + " " + S(13) + SO + S(5)
             + "2000.00" + " " + S(12) + SI + " " + S(15)
      << SI + " 10/05/24" + " " + "D5" + S(7) + "CSDP " + SO + "Counter Cash" + S(13) + SI + " " + S(13) + SO + S(6)
             + "500.00" + " " + S(12) + SI + " " + S(6) + "2500.00Dr"
      << SO + kRule << S(9) + "Page Total without opening balance :" + S(7) + "500.00" + " " + S(9) + "0.00"
      << S(12) + "Page Total with opening balance :" + S(6) + "2500.00" + " " + S(9) + "0.00" << kRule
      << SI + DW + S(23) + "Period Total:" + S(7) + "500.00" + " " + S(9) + "0.00"
      << SI + DW + S(24) + "Grand Total:" + S(6) + "2500.00" + " " + S(9) + "0.00";
    return l;
}

QByteArray bytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

// The print's lines against the golden, the first differing line shown with its controls visible.
testing::AssertionResult sameText(const QByteArray& got, const QStringList& golden)
{
    if (got == bytes(golden))
        return testing::AssertionSuccess();
    const QStringList lines = QString::fromLatin1(got).split("\r\n");
    const auto show = [](QString l) {
        return l.replace(QChar(14), "<14>").replace(QChar(15), "<15>").replace(QChar(18), "<18>").toStdString();
    };
    for (int i = 0; i < std::max<int>(lines.size(), golden.size()); ++i)
        if (lines.value(i) != golden.value(i))
            return testing::AssertionFailure() << "line " << i + 1 << "\n  got:    [" << show(lines.value(i))
                                               << "]\n  golden: [" << show(golden.value(i)) << "]";
    return testing::AssertionFailure() << "same lines, other bytes";
}

class CashWindowTest : public test::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        m_previous = app::WindowRegistry::instance().add("frmPayVchrWP", [this](QWidget* p) {
            auto* w = new QWidget(p);
            w->setObjectName("frmPayVchrWP");
            opened.push_back(ctx().gMdlTrnId);
            return w;
        });
    }
    void TearDown() override
    {
        app::WindowRegistry::instance().remove("frmPayVchrWP");
        if (m_previous)
            app::WindowRegistry::instance().add("frmPayVchrWP", m_previous);
        CashTest::TearDown();
    }

    template <class W> QPointer<W> open(const char* name)
    {
        logInAsSuperUser();
        mainWindow->show();
        auto* w = qobject_cast<W*>(app::openRegisteredWindow(name));
        EXPECT_TRUE(w);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        QApplication::processEvents();
        m_window = w;
        return w;
    }
    template <class T = QWidget> T* find(const char* name)
    {
        T* c = m_window->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void chooseAccount(const QString& code)
    {
        ui::closeDroppedLists();
        find<QLineEdit>("txtActCode")->setFocus();
        type(code);
        key(Qt::Key_Return);
    }
    void back()
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
            mainWindow->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        find<QLineEdit>("txtActCode")->setFocus();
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
    void click(const char* option) { QTest::mouseClick(find<QRadioButton>(option), Qt::LeftButton, {}, QPoint(5, 5)); }
    QByteArray programFile(const QString& name) { return test::readAll(folder->file(name)); }
    qint64 runRows() { return test::dumpRows(work(), "SELECT COUNT(*) FROM ActLedg").value(0).toLongLong(); }

    // The window a menu item opens, as the clerk picks it.
    template <class W> QPointer<W> fromMenu(const char* item)
    {
        mainWindow->show();
        ctx().gLoggedIn = true;
        mainWindow->EnableAllMenus();
        QAction* a = mainWindow->menuItem(item);
        EXPECT_TRUE(a) << item;
        if (a)
            a->trigger();
        QApplication::processEvents();
        auto* sub = mainWindow->mdiArea()->activeSubWindow();
        m_window = sub ? qobject_cast<W*>(sub->widget()) : nullptr;
        EXPECT_TRUE(m_window) << item;
        return qobject_cast<W*>(m_window.data());
    }

    std::vector<long> opened;
    QPointer<reports::ReportCriteriaWindow> m_window;
    app::WindowFactory m_previous;
};

TEST_F(CashWindowTest, CashBookPicksCashAccountsOnlyAndRefusesInOrder)
{
    cashExample();
    auto w = fromMenu<reports::RptLedgerCash>("mnuCashBk2");  // "&Cash Book"
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Cash Ledger");
    EXPECT_EQ(find<ui::DatePicker>("DTPFrDt")->value(), QDate(2024, 4, 1));
    EXPECT_EQ(find<ui::DatePicker>("DTPToDt")->value(), QDate(2025, 3, 31));
    EXPECT_FALSE(find<QRadioButton>("optBal_0")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("optBal_1")->isChecked());
    EXPECT_EQ(find<QGroupBox>("frBal")->title(), "Balances");
    EXPECT_FALSE(find<QProgressBar>("pg")->isVisible());
    // Cash accounts alone.
    EXPECT_GE(find<QComboBox>("cmbActName")->findText("Counter Cash"), 0);
    EXPECT_EQ(find<QComboBox>("cmbActName")->findText("Arun Medicals"), -1);

    // A party's code is no cash account: the message, and the focus stays.
    scripted().expect("There is no Account with this code!", ui::vbOK, "Validation message");
    chooseAccount("A01");
    QApplication::processEvents();
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("txtActCode"));
    find<QLineEdit>("txtActCode")->clear();
    chooseAccount("cs1");
    EXPECT_EQ(w->account()->id(), Cash);
    EXPECT_EQ(ui::tag(find<QComboBox>("cmbActName")), "2");  // the account's group

    // A date outside the year; then a run built before "Selected Pages" finds its box empty.
    find<ui::DatePicker>("DTPFrDt")->setValue({2024, 3, 1});
    scripted().expect("Date is out of financial year", ui::vbOK, "Validation Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->lngActLedgId(), 0);
    find<ui::DatePicker>("DTPFrDt")->setValue({2024, 4, 1});
    click("optPrinter");
    find<QCheckBox>("chSelPg")->setChecked(true);
    scripted().expect("Enter Page No.");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(find<QLineEdit>("txtPgNo")->hasFocus());
    EXPECT_GT(w->lngActLedgId(), 0);
    EXPECT_FALSE(QFile::exists(folder->file("CashLedger.txt")));
    // A file output without a name.
    click("optFile");
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk();
    scripted().verify();
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// The cash book's run shows its progress bar alone, no step strip beside it;
// its cost-centre list drops down on focus, the bank book's does not.
TEST_F(CashWindowTest, TheBooksRunShowsTheBarAloneAndOnlyTheCashBooksCostListDrops)
{
    cashExample();
    test::SettingsPort lpt;
    auto w = open<reports::RptLedgerCash>("RptLedgerCash");
    ShowCounter strip(find<QLabel>("picMsg"));
    ShowCounter bar(find<QProgressBar>("pg"));
    chooseAccount("CS1");
    click("optPrinter");
    pressOk();
    ASSERT_GT(w->lngActLedgId(), 0);
    EXPECT_GT(bar.shows, 0);
    EXPECT_EQ(strip.shows, 0);
    ui::closeDroppedLists();
    find<QComboBox>("cboCost")->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return find<QComboBox>("cboCost")->view()->isVisible(); }, 2000));
    ui::closeDroppedLists();

    auto bank = open<reports::rptLedgerBank>("rptLedgerBank");
    ASSERT_TRUE(bank);
    find<QComboBox>("cboCost")->setFocus();
    QTest::qWait(50);
    EXPECT_FALSE(find<QComboBox>("cboCost")->view()->isVisible());
}

TEST_F(CashWindowTest, CashLedgerTxtReachesLpt1AsItsGoldensMonthlyWhenNeitherIsChosen)
{
    cashExample(kNarration43);
    test::SettingsPort lpt;
    auto w = open<reports::RptLedgerCash>("RptLedgerCash");
    chooseAccount("CS1");
    click("optPrinter");
    pressOk();
    EXPECT_TRUE(sameText(lpt.sent(), cashGolden(false)));
    EXPECT_TRUE(sameText(programFile("CashLedger.txt"), cashGolden(false)));

    back();
    key(Qt::Key_D, Qt::AltModifier);  // "&Daily", which clicks as it comes up
    for (int i = 0; i < 100 && !find<QRadioButton>("optBal_0")->isChecked(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(find<QRadioButton>("optBal_0")->isChecked());
    QFile(lpt.device).resize(0);
    pressOk();
    EXPECT_TRUE(sameText(lpt.sent(), cashGolden(true)));

    // The file output: the named file in the program folder, nothing sent; a name with a path refused.
    QFile(lpt.device).resize(0);
    click("optFile");
    find<QLineEdit>("txtFileName")->setText("../cash55.txt");
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk();
    scripted().verify();
    find<QLineEdit>("txtFileName")->setText("cash.txt");
    scripted().expectWritten(folder->file("cash.txt"));
    pressOk();
    EXPECT_TRUE(sameText(programFile("cash.txt"), cashGolden(true)));
    EXPECT_EQ(lpt.sent(), QByteArray());

    // Window Mode draws the book on the default printer.
    test::ScopedPrinters printers;
    back();
    click("optPrinter");
    click("optWinMode");
    pressOk();
    EXPECT_EQ(printers->documents, 1);
    bool title = false;
    for (const auto& d : printers->drawn)
        title |= d.text == "       Daily Cash Ledger of Counter Cash";
    EXPECT_TRUE(title) << (printers->drawn.size() > 4 ? printers->drawn[4].text.toStdString() : std::string("none"));
}

TEST_F(CashWindowTest, TheScreenShowsTheExampleLineByLineAndEnterOpensThePayment)
{
    cashExample();
    auto w = open<reports::RptLedgerCash>("RptLedgerCash");
    chooseAccount("CS1");
    click("optBal_0");
    pressOk();
    auto* s = qobject_cast<reports::frmLedgerCash*>(app::WindowRegistry::instance().shared("frmLedgerCash"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Cash Ledger");
    EXPECT_FALSE(s->findChild<QPushButton*>("cmdPrint"));
    EXPECT_EQ(s->lblHdng()->text(), "  Ledger of Counter Cash  From : 01/04/2024  To : 31/03/2025  ");
    ui::RunList* l = s->lvwLedger();
    const QString b = " ", r = QString::number(m_receipt), p = QString::number(m_payment);
    struct Line {
        QStringList cells;  // the seven shown columns and TrnId
        std::vector<int> bold, red;
    } lines[] = {
        {{"01/04/2024", "", "", "Opening Balance", b, "1000", b, "0"}, {3, 4, 5, 6}, {}},
        {{"10/05/2024", "R1", "RCPT", "Arun Medicals", b, "500", b, r}, {}, {}},
        {{b, b, b, "Closing Balance C/F", b, b, "1500 Cr", b}, {3, 5, 6}, {6}},
        {{b, b, b, b, b, b, b, b}, {}, {}},
        {{"", b, b, "Opening Balance B/F", b, "1500 Dr", b, b}, {3, 5, 6}, {6}},
        {{"11/05/2024", "P1", "PMNT", "Deepak Agencies", b, b, "200", p}, {}, {}},
        {{b, b, b, "Closing Balance C/F", b, b, "1300 Cr", b}, {3, 5, 6}, {6}},
        {{"", b, b, b, "Period Total", "500", "200", b}, {4, 5, 6}, {}},
    };
    ASSERT_EQ(l->rowCount(), 8);
    for (int row = 0; row < 8; ++row) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(l->text(row, c), lines[row].cells[c]) << row << "/" << c;
            const bool bold = std::find(lines[row].bold.begin(), lines[row].bold.end(), c) != lines[row].bold.end();
            EXPECT_EQ(l->isBold(row, c), bold) << row << "/" << c;
            if (std::find(lines[row].red.begin(), lines[row].red.end(), c) != lines[row].red.end())
                EXPECT_EQ(l->foreColor(row, c), QColor(Qt::red)) << row << "/" << c;
        }
    }

    // Enter on a break line or the opening opens nothing; on the payment its voucher window.
    l->setFocus();
    for (int row : {0, 2, 7}) {
        l->setSelectedRow(row);
        key(Qt::Key_Return);
    }
    EXPECT_TRUE(opened.empty());
    l->setSelectedRow(5);
    key(Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], m_payment);

    // Closing the screen leaves the run; closing the cash book drops it.
    const qint64 run = w->lngActLedgId();
    s->close();
    QApplication::processEvents();
    EXPECT_EQ(rows(run).size(), 3);
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(rows(run).isEmpty());
}

TEST_F(CashWindowTest, TheScreenKeepsItsLinesWhenTheCashBookClosesFirst)
{
    cashExample();
    auto w = open<reports::RptLedgerCash>("RptLedgerCash");
    chooseAccount("CS1");
    click("optBal_0");
    pressOk();
    auto* s = qobject_cast<reports::frmLedgerCash*>(app::WindowRegistry::instance().shared("frmLedgerCash"));
    ASSERT_TRUE(s);
    const qint64 run = w->lngActLedgId();
    // The run is gone with its window; the screen still shows every line of it.
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(rows(run).isEmpty());
    ui::RunList* l = s->lvwLedger();
    ASSERT_EQ(l->rowCount(), 8);
    EXPECT_EQ(l->text(5, 3), "Deepak Agencies");
    EXPECT_EQ(l->text(7, 4), "Period Total");
    // Closing the screen leaves nothing of the run in the work file.
    s->close();
    QApplication::processEvents();
    EXPECT_EQ(work().query("SELECT count(*) FROM ActLedg")[0].toInt(), 0);
}

TEST_F(CashWindowTest, BankBookChecksTheDateOrderOnlyAndPrintsItsGolden)
{
    opening(Bank, 2000);
    voucher("62", "D", 5, {2024, 5, 10}, Bank, "1", 500, {{Cash, "2", 500}});
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                  "VALUES (120, 1, 1, 1, 'Old OD', 22, 'OD1')");
    auto w = fromMenu<reports::rptLedgerBank>("mnuBankBk2");  // "&Bank Book"
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Bank Ledger");
    EXPECT_EQ(find<ui::DatePicker>("DTPFrDt")->value(), QDate::currentDate());  // today, even outside the year
    EXPECT_EQ(find<ui::DatePicker>("DTPToDt")->value(), QDate::currentDate());
    EXPECT_TRUE(find<QProgressBar>("pg")->isVisible());  // the bank book's bar stands shown
    EXPECT_EQ(find<QComboBox>("cmbActName")->count(), 2);  // both bank groups
    scripted().expect("There is no Account with this code!", ui::vbOK, "Validation message");
    chooseAccount("CS1");
    scripted().verify();
    find<QLineEdit>("txtActCode")->clear();

    // From after To: the message, nothing written.
    find<ui::DatePicker>("DTPFrDt")->setValue({2024, 6, 1});
    find<ui::DatePicker>("DTPToDt")->setValue({2024, 5, 1});
    scripted().expect("ToDate Should be Greater than From Date");
    pressOk();
    scripted().verify();
    EXPECT_EQ(runRows(), 0);
    // No account: the opening row of account 0 alone, on the ledger screen under the bank's headings.
    find<ui::DatePicker>("DTPFrDt")->setValue({2024, 5, 1});
    find<ui::DatePicker>("DTPToDt")->setValue({2024, 5, 31});
    pressOk();
    EXPECT_EQ(rows(w->lngActLedgId()), QStringList({"0|Opening Balance|0|0|0|0|0"}));
    EXPECT_EQ(ctx().gDocId, 2);
    EXPECT_TRUE(find<QProgressBar>("pg")->isVisible());  // Ok does not hide it

    back();
    chooseAccount("BK1");
    pressOk();
    auto* s = qobject_cast<reports::frmLedger*>(app::WindowRegistry::instance().shared("frmLedger"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lblHdng()->text(),
              "  Ledger of City Bank  From : 01-05-2024  To : 31-05-2024. Cost Centre: All cost centres");
    EXPECT_EQ(s->lvwLedger()->text(1, 7), "2500.00Dr");

    test::SettingsPort lpt;
    back();
    click("optPrinter");
    pressOk();
    EXPECT_TRUE(sameText(lpt.sent(), bankGolden()));
    EXPECT_TRUE(sameText(programFile("BnkLedger.txt"), bankGolden()));

    // Window Mode draws the bank book on the default printer.
    test::ScopedPrinters printers;
    back();
    click("optWinMode");
    pressOk();
    ASSERT_EQ(printers->documents, 1);
    QStringList texts;
    for (const auto& d : printers->drawn)
        texts << d.text.trimmed();
    EXPECT_TRUE(texts.contains("Bank Ledger of City Bank"));
    EXPECT_TRUE(texts.contains("2500 Dr"));

    // A failing build names the bank book's step; the run stays as it was.
    const qint64 kept = w->lngActLedgId();
    work().execute("CREATE TRIGGER full BEFORE INSERT ON ActLedg BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    back();
    scripted().expect("(Pros Ledg) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->lngActLedgId(), kept);
    EXPECT_EQ(printers->documents, 1);
}

TEST_F(CashWindowTest, AFailedBuildKeepsThePreviousRunBesideAnotherWorkstationsRun)
{
    cashExample();
    auto w = open<reports::RptLedgerCash>("RptLedgerCash");
    chooseAccount("CS1");
    pressOk();  // a first run, on the screen
    const qint64 first = w->lngActLedgId();
    const QStringList before = rows(first);

    // Another workstation builds its own cash book into the same work file meanwhile.
    auto other = std::make_unique<db::Connection>(ctx().gWorkDbPath);
    const qint64 theirs = reports::buildLedger(year(), mst(), *other, request(Cash), 0);
    EXPECT_GT(theirs, first);
    const QStringList theirRows = rows(theirs);

    work().execute("CREATE TRIGGER third BEFORE INSERT ON ActLedg WHEN (SELECT COUNT(*) FROM ActLedg "
                   "WHERE ActLedgId = NEW.ActLedgId) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    test::SettingsPort lpt;
    back();
    click("optPrinter");
    scripted().expect("(ProsLedg) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    EXPECT_EQ(w->lngActLedgId(), first);
    EXPECT_EQ(rows(first), before);
    EXPECT_EQ(rows(theirs), theirRows);
    EXPECT_EQ(lpt.sent(), QByteArray());
    EXPECT_FALSE(QFile::exists(folder->file("CashLedger.txt")));

    // Closing drops our run alone.
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(rows(first).isEmpty());
    EXPECT_EQ(rows(theirs), theirRows);
}

// A fill that fails shows its step with the error number twice, then the
// description, and leaves the list empty.
TEST_F(CashWindowTest, AFailedFillNamesItsStepAndTheNumberTwice)
{
    work().execute("INSERT INTO ActLedg (ActLedgId, RowNo) VALUES (999, NULL)");  // no order number
    reports::frmLedgerCash s;
    scripted().expect("(PopListView) ", ui::vbOK, "Information Message");
    s.showRun(999, 1, {2024, 4, 1}, {2025, 3, 31}, reports::CashPeriod::Daily);
    scripted().verify();
    const QString text = scripted().shown().empty() ? QString() : scripted().shown().back().text;
    const QRegularExpression form(QStringLiteral("^\\(PopListView\\) (-?\\d+) \\1 \\S"));
    EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(s.lvwLedger()->rowCount(), 0);
}

} // namespace
