// The register, day-book, bill-wise, letter and master-list windows driven
// with the clerk's keys: each opens from its menu (the income and expense
// windows by name), hands its template the run or the conditions, titles and
// data files of its criteria, refuses bad input with nothing written, and
// drops its run when it closes. Hand-worked goldens: the receipt register's
// lines, the pending bills' lines and the 5 X 6 letter as a file.

#include "ledger_fixture.h"
#include "support/bad_inputs.h"
#include "support/damaged_files.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "reports/books/RptRmndLtr.h"
#include "reports/books/billwisewindows.h"
#include "reports/books/masterlists.h"
#include "reports/books/registerwindows.h"
#include "reports/books/rptDayBook.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// The box a window shows while it opens when its default date lies past the books' last day. The
// text carries 31-03-2025, so it holds only while the fixture's year ends on that day. A test
// either scripts it before opening the window or opens the window in lenient mode.
const char* const kYearEndMoved = "Date is after the selected financial year. 31-03-2025 will be assigned.";

// A line of a text page: each text at its column, blanks between, none after.
QString at(std::initializer_list<std::pair<int, QString>> parts)
{
    // leftJustified pads a short line with blanks but cuts nothing off, so the parts must come in
    // rising column order. {{0, "Date"}, {11, "Doc No"}} gives "Date", seven blanks and "Doc No".
    // A text that runs past the next column pushes the following one to the right, and the
    // comparison with the report then fails.
    QString line;
    for (const auto& [col, text] : parts) {
        line = line.leftJustified(col, u' ');
        line += text;
    }
    return line;
}

// Puts a company, its templates and two more accounts on top of the ledger fixture and offers the
// clerk's gestures as helpers. A test opens a window with fromMenu or byName, fills it with
// typeInto and dates, and starts it with pressOk. It then reads the window's report job, the
// message boxes gathered by scripted() and the rows left in the work file.
class ReportWindowsTest : public test::LedgerTest {
protected:
    // The ids of the two accounts that SetUp inserts with literal numbers, so the enum and the SQL
    // must change together. Commission goes into the group whose accounts the income reports list,
    // Rent into the one of the expense reports.
    enum : qint64 { Commission = 120, Rent = 130 };

    void SetUp() override
    {
        // The base fixture comes first because the steps below write into its context, its folder
        // and its masters file.
        LedgerTest::SetUp();
        Context& c = ctx();
        // These values come back as report parameters and in the printed letter, so a changed one
        // breaks expected texts further down. The golden letter even depends on their lengths:
        // "Tarnvale Medicines" has 18 characters and stands centred over a rule of 50, at column
        // (50 - 18) / 2 = 16.
        c.gCompName = "Tarnvale Medicines";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompPhone = "0484 220011";
        // The templates go into the test's own folder, which lets single tests rename or remove
        // one there to make a report fail.
        report::installTemplates(folder->path());
        mst().execute("UPDATE ActMst SET NewId = 1 WHERE ActId IN (1, 2, 3)");
        mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES "
                      "(120, 1, 1, 1, 'Commission Received', 11), (130, 1, 1, 1, 'Shop Rent', 9)");
        // Account 105 is E, the party of the golden letter. Its empty second address line leaves
        // no blank line in the letter: "4 Temple Street" is followed at once by "Thrissur".
        mst().execute("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MCity) VALUES (105, '4 Temple Street', '', 'Thrissur')");
    }
    void TearDown() override
    {
        // The windows close before the base fixture is torn down, and the events they leave behind
        // are run while the books still stand, since some windows delete their run in the work
        // file as they close.
        if (mainWindow)
            mainWindow->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        LedgerTest::TearDown();
    }
    // The registers' books: two receipts (cash and bank, the second on cheque list 2), a payment,
    // a deposit, a withdrawal and a journal.
    void books()
    {
        // The cash account is debited with 1250 = 600 + 400 + 250. The first line alone carries a
        // cheque number, and the line on Commission makes this one voucher serve both the receipt
        // register and the income reports.
        m_r1 = voucher("67", "R", 1, {2024, 5, 10}, 1, "1", 1250,
                       {{A, "2", 600, "", "CH77"}, {C, "2", 400}, {Commission, "2", 250}});
        m_r2 = voucher("67", "R", 2, {2024, 5, 12}, Bank, "1", 250, {{B, "2", 250}});
        year().execute("UPDATE File1 SET File1Ext = '2' WHERE File1Id = ?", {m_r2});
        voucher("68", "P", 1, {2024, 5, 15}, 1, "2", 500, {{Rent, "1", 500}});
        // The deposit debits the bank with 900 and the withdrawal credits it with 300. The amounts
        // differ so that the case of one register can demand its own figure and rule out the
        // other's.
        voucher("62", "CD", 1, {2024, 5, 16}, Bank, "1", 900, {{1, "2", 900}});
        voucher("63", "CW", 1, {2024, 5, 17}, Bank, "2", 300, {{1, "1", 300}});
        // D is posted to by this journal alone, so "Deepak Agencies" in a report shows that the
        // journal was taken in, and its absence from the receipt register that journals stay out.
        voucher("69", "J", 1, {2024, 5, 18}, A, "1", 70, {{D, "2", 70}});
    }

    // Opens a window as the clerk does and returns the widget inside the active MDI frame. A
    // window that opens outside the main window is not found this way; the callers fetch it from
    // the WindowRegistry. A missing menu item is recorded as a failure and gives null, so callers
    // assert on the result.
    QWidget* fromMenu(const char* item)
    {
        ctx().gLoggedIn = true;
        // The menus are enabled first because QAction::trigger does nothing on an action that was
        // explicitly disabled.
        mainWindow->EnableAllMenus();
        mainWindow->show();
        QAction* a = mainWindow->menuItem(QString::fromLatin1(item));
        EXPECT_TRUE(a) << item;
        if (!a)
            return nullptr;
        a->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // Opens a window by its registered name, for windows without a menu item and for tests that
    // don't care about the way in. It hands back the window itself, whether or not that window
    // became the active one.
    QWidget* byName(const char* name)
    {
        mainWindow->show();
        logInAsSuperUser();
        QWidget* w = app::openRegisteredWindow(QString::fromLatin1(name));
        QApplication::processEvents();
        return w;
    }
    // Looks through the whole tree below the window, and the name must match in case. ASSERT can't
    // be used in a function that returns a value, so a missing control is recorded under its name
    // and null comes back. Where a control may rightly be absent, the tests call findChild
    // directly.
    template <class T = QWidget> T* find(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Keys go to whatever widget has the focus at that moment, not to a named box. The focus must
    // therefore be set beforehand, and a window that moves it decides where the next key lands.
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    // Types into a box and leaves it with Enter, as a clerk does.
    void typeInto(QWidget* w, const char* name, const QString& text)
    {
        // A list still dropped down would take the keys meant for the box. Selecting the old text
        // makes the typing replace it, but this works for a plain line edit only: with a combo box
        // the caller empties the text first, or the new characters would join the old ones.
        ui::closeDroppedLists();
        QWidget* box = find(w, name);
        box->setFocus();
        QApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        type(text);
        key(Qt::Key_Return);
    }
    void pressOk(printing::dialogs::PrintDialog* w)
    {
        // Alt+O works through the button's mnemonic, which Qt answers with an animated click: the
        // button goes down and is released by a timer a moment later. The click handler has thus
        // not run when the key call returns. The loop waits for the release, at most 500 times 10
        // ms, and the QPointer ends it if the button is destroyed meanwhile.
        QPointer<QPushButton> ok = w->cmdOk;
        ui::closeDroppedLists();
        w->cmdOk->setFocus();
        key(Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    static void dates(reports::ReportCriteriaWindow* w, const char* from, QDate f, const char* to, QDate t)
    {
        // Null for the first name sets the second date alone. The values are put straight into the
        // pickers, without keys and without moving the focus.
        if (from)
            w->date(from)->setValue(f);
        w->date(to)->setValue(t);
    }
    // Closes a window of the main window as the clerk does, by its frame.
    static void closeWindow(QWidget* w)
    {
        // A window inside the main window sits in a QMdiSubWindow, and it is this frame that has
        // to be closed. A window of its own has no such parent and is closed directly.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        QApplication::processEvents();
        // The frame goes now, so that the next opening makes a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Closes a window with Esc, its "&Close".
    void closeWithEsc(printing::dialogs::PrintDialog* w)
    {
        // With a list dropped down, Esc would just close the list. The focus is then put on a
        // plain option button, from which Esc reaches the dialog and its close button. The last
        // step carries out deferred deletions, so the window is gone when this returns and the
        // caller must not use its pointer again.
        ui::closeDroppedLists();
        w->optScreen->setFocus();
        key(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString rendered(const report::ReportJob& job) { return report::documentText(job.render()); }

    qint64 m_r1 = 0, m_r2 = 0;
};

// Holds the ways in and the outward names together: the object name must equal the registered
// name, and the caption must match to the character, with its double and trailing blanks and its
// own spelling.
TEST_F(ReportWindowsTest, EveryWindowOpensFromItsMenuOrByNameWithItsCaption)
{
    struct Case {
        const char* menu;  // nullptr: reached by name only
        const char* name;
        const char* caption;
        bool moved;  // its default date is moved into the year with the message
    };
    const Case cases[] = {
        {"mnuDayBk2", "frmDayBookRpt", "Day Book", false},
        {"mnuDayBkVX2", "rptDayBook", "Day Book", false},
        {"mnuRctReg2", "frmRcptRegRpt", "Receipt Register", true},
        {"mnuPmtReg2", "frmPayRegRpt", "Payment Register", false},
        {"mnuCashDepRpt2", "frmCshDepRegRpt", "Cash Deposit Register", true},
        {"mnuCashWithReg2", "frmCshWthRegRpt", "Cash Withdrawal Register", true},
        {"mnuJVReg2", "frmJVRegRpt", "J V  Register ", true},
        {"mnuDbNtReg2", "frmDebitNoteRegRpt", "Debit Note Register ", true},
        {"mnuCrNtRpt2", "frmCreditNoteRegRpt", "Credit Note Register ", true},
        {"mnuRmdLtd2", "RptRmndLtr", "Reminder Letters for Payment", false},
        {"mnuBWO2", "rptBWOST", "Bill Wise Outstanding", true},
        {"mnuBWOGrp2", "rptBWOSTGrp", "Bill Wise Outstanding Group", true},
        {"mnuBWAge2", "rptBWAgin", "Bill Wise Aging Analysis", true},
        {"mnuBWAdj2", "RptBWDetl", "Bill Wise Outstanding Detail Report", false},
        {"mnuOpBalReg2", "RptOpBal", "Report of Opening Balance", false},
        {"mnuTrmRpt2", "RptTermMst", "Term Master Report", false},
        {nullptr, "frmIncoRpt", "Income Report", false},
        {nullptr, "frmExpeRpt", "Expences Register", false},
        {nullptr, "frmIncoSummRpt", "Income Summary  ", false},
        {nullptr, "frmExpeSummRpt", "Expences Summary  ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message has to be scripted before the window is opened, because the box comes up
        // during the opening. The verify() further down then checks that it was indeed shown.
        if (c.moved)
            scripted().expect(kYearEndMoved);
        if (c.menu)
            fromMenu(c.menu);
        // The menu's window, inside the main window or (the opening balances) a window of its own.
        QWidget* w = c.menu ? app::WindowRegistry::instance().shared(c.name) : byName(c.name);
        scripted().verify();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), c.name);
        EXPECT_EQ(w->windowTitle(), c.caption);
        // The window is closed before the next case, so that each case is judged on a window
        // opened by its own menu item or name.
        closeWindow(w);
        QApplication::processEvents();
    }
}

// Each case opens a window, sets the year's dates, applies its criteria, presses Ok and then reads
// the report job: template, title, company parameters, data files, filter and rendered text. The
// names in shown must appear in the text. Those in hidden belong to vouchers the register or the
// selection leaves out, which shows that the filter works and not just the printing.
TEST_F(ReportWindowsTest, EachRegisterHandsItsTemplateTheTitleDataFilesAndSelectionOfItsCriteria)
{
    books();
    struct Case {
        const char* name;
        std::function<void(reports::VoucherRegisterWindow*)> criteria;
        const char* templ;
        QString title;
        QStringList shown, hidden;  // names the rendered report holds or not
    };
    // The common end of most titles. Inside this test the name hides the fixture's year() method,
    // so the year file is reached through the context instead.
    const QString year = "  From  01/04/2024 to 31/03/2025";
    // The option comes before the typing, as the clerk would do it: "Selected" first, then the
    // account's number in the box beside it.
    auto selectCash = [this](reports::VoucherRegisterWindow* w, const char* id) {
        find<QRadioButton>(w, "optselected")->setChecked(true);
        typeInto(w, "txtaccount", id);
    };
    const std::vector<Case> cases{
        {"frmRcptRegRpt", {}, "RptRcptReg.rpt", "Receipt Register for  All" + year,
         {"Arun Medicals", "Bharat Pharma", "CH77"}, {"Shop Rent", "Deepak Agencies"}},
        {"frmRcptRegRpt",
         [&](auto* w) {
             selectCash(w, "1");
             find<QRadioButton>(w, "optdrselected")->setChecked(true);
             typeInto(w, "txtdraccount", "103");
         },
         "RptRcptReg.rpt", "Receipt Register for  Cash Account" + year, {"Chetan Stores"}, {"Arun Medicals", "Bharat Pharma"}},
        {"frmRcptRegRpt", [&](auto* w) { find<QRadioButton>(w, "optSortNo")->setChecked(true); }, "RptRcptRegNo.rpt",
         "Receipt Register for  All" + year, {"Arun Medicals"}, {}},
        {"frmRcptRegRpt", [&](auto* w) { w->cmbList->setCurrentIndex(1); }, "RptChqDep1.rpt",
         "Cheque deposit list - 2  All  From  01-Apr-2024 to 31-Mar-2025", {"Bharat Pharma"}, {"Arun Medicals"}},
        {"frmPayRegRpt", {}, "RptPayReg.rpt", "Payment Register for  All" + year, {"Shop Rent"}, {"Arun Medicals"}},
        {"frmCshDepRegRpt", [&](auto* w) { typeInto(w, "txtaccount", "106"); }, "RptCshDepReg.rpt",
         "Cash Deposit Register for  City Bank" + year, {"Cash Account", "900.00"}, {"300.00"}},
        {"frmCshWthRegRpt", [&](auto* w) { typeInto(w, "txtaccount", "106"); }, "RptWithdrawalReg.rpt",
         "Cash Withdrawal Register for  City Bank" + year, {"300.00"}, {"900.00"}},
        {"frmIncoRpt", {}, "RptInco.rpt", "Income Report for  All" + year, {"Commission Received"}, {"Arun Medicals"}},
        {"frmExpeRpt", {}, "RptExpe.rpt", "Expences Report for  All" + year, {"Shop Rent"}, {"Commission Received"}},
        {"frmJVRegRpt", {}, "RptJVReg.rpt", "J  V  Register  From  01/04/2024 to 31/03/2025", {"Deepak Agencies"},
         {"Shop Rent"}},
        {"frmDayBookRpt", {}, "RptDayBook.rpt", "Day Book  From  01/04/2024 to 31/03/2025",
         {"Shop Rent", "Deepak Agencies", "City Bank"}, {}},
        {"frmIncoSummRpt", {}, "RptIncoSumm.rpt", "Income Summary  From  01/04/2024 to 31/03/2025",
         {"Commission Received"}, {"Shop Rent"}},
        {"frmExpeSummRpt", {}, "RptExpeSumm.rpt", "Expences Summary  From  01/04/2024 to 31/03/2025", {"Shop Rent"},
         {"Commission Received"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        // Some of these windows open with the message about the moved date and some without it, so
        // boxes are let pass during the opening. Strictness returns at once, as no later box is
        // expected here.
        scripted().setLenient(true);  // the date moved into the year
        auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName(c.name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
        // An empty function means the window's default criteria. It has to be tested for, since
        // calling an empty std::function throws.
        if (c.criteria)
            c.criteria(w);
        pressOk(w);
        // The job is a member of the window and is held by reference, so everything is read from
        // it before the window is closed at the end of the loop.
        const report::ReportJob& job = w->Cr;
        EXPECT_EQ(QFileInfo(job.reportFileName()).fileName(), c.templ);
        EXPECT_EQ(job.parameter("RptTitle").toString(), c.title);
        EXPECT_EQ(job.parameter("CompName").toString(), "Tarnvale Medicines");
        EXPECT_EQ(job.parameter("CompPin").toString(), "682001");
        EXPECT_EQ(job.windowState(), report::WindowState::Maximised);
        // Two ways for the data to reach a template. A register of the Selection source reads the
        // vouchers straight from the year and masters files. The others first write a run into
        // JVTempReg of the work file, and their template is pointed at that file.
        if (w->profile().source == reports::RegisterSource::Selection) {
            EXPECT_EQ(job.dataFile("year"), ctx().gYearDbPath);
            EXPECT_EQ(job.dataFile("masters"), ctx().gMstDbPath);
        } else {
            EXPECT_EQ(job.dataFile("work"), ctx().gWorkDbPath);
            // The table can hold the runs of several windows at once, so the filter binds the id
            // of this window's run. Without it the report would print foreign rows too.
            EXPECT_EQ(job.filter().sql(), "JVTempReg.TempId = ?");
            ASSERT_EQ(job.filter().values().size(), 1u);
            EXPECT_EQ(job.filter().values()[0].toInt(), w->lngTempId());
        }
        const QString text = rendered(job);
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        // The income and expense windows make one run per opening.
        EXPECT_EQ(w->cmdOk->isEnabled(), !w->profile().okOnce);
        closeWithEsc(w);
        QApplication::processEvents();
    }
    // Every run was dropped by its window's "&Close".
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM JVTempReg"), QStringList({"0"}));
}

// As each register opens: its destination frame's names and captions, the
// labels of its account boxes, and the receipt register's other side, which
// opens empty and which "All" leaves as it stands.
TEST_F(ReportWindowsTest, EachRegisterOpensWithItsOwnDestinationFrameAndAccountLabels)
{
    // What differs between the registers as they open. The button names are part of it: the day
    // book has cmdOk and cmdClose where the others have cmdok and cmdclose, and findChild tells
    // upper from lower case. A dropsDown of 1 means the list opens on focus, 0 that it stays
    // closed.
    struct Case {
        const char* name;
        const char* fileOption;
        bool fileLabel;
        const char *ok, *close;
        std::vector<std::pair<const char*, const char*>> labels;  // the id box and its label
        int dropsDown;  // the account combo drops its list down on focus (-1: no account)
    } const cases[] = {
        {"frmRcptRegRpt", "File Name", false, "cmdok", "cmdclose", {}, 1},
        {"frmPayRegRpt", "File", true, "cmdok", "cmdclose", {{"txtaccount", "Account "}, {"txtcraccount", "Account"}}, 0},
        {"frmCshDepRegRpt", "File", true, "cmdok", "cmdclose", {{"txtaccount", "Account "}}, 1},
        {"frmIncoRpt", "File", true, "cmdok", "cmdclose", {{"txtaccount", "Account "}}, 0},
        {"frmJVRegRpt", "File", true, "cmdok", "cmdclose", {}, -1},
        {"frmDayBookRpt", "File", true, "cmdOk", "cmdClose", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted().setLenient(true);
        auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName(c.name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        EXPECT_EQ(find<QGroupBox>(w, "Frame2")->title(), "Destination");
        EXPECT_EQ(find<QRadioButton>(w, "optscreen")->text(), "Screen");
        EXPECT_EQ(find<QRadioButton>(w, "optprinter")->text(), "Printer");
        EXPECT_EQ(find<QRadioButton>(w, "optfile")->text(), c.fileOption);
        EXPECT_TRUE(find<QLineEdit>(w, "txtfilename"));
        // The label exists in each of these windows and is merely hidden in the receipt register.
        // isHidden reports the control's own state, whereas isVisible would also be false when a
        // parent is not shown.
        EXPECT_EQ(!find<QLabel>(w, "lblFileName")->isHidden(), c.fileLabel);
        EXPECT_EQ(find<QPushButton>(w, c.ok)->text(), "&Ok");
        EXPECT_EQ(find<QPushButton>(w, c.close)->text(), "&Close");
        for (const auto& [box, text] : c.labels) {
            QLabel* label = nullptr;
            // A label is recognised by its buddy, the box it stands for, so the check needs no
            // object name for it and also proves that the mnemonic link is set.
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->buddy() == find(w, box))
                    label = l;
            ASSERT_TRUE(label) << box;
            EXPECT_EQ(label->text(), text) << box;
        }
        if (std::string(c.name) == "frmRcptRegRpt") {
            auto* box = find<QLineEdit>(w, "txtdraccount");
            auto* combo = find<QComboBox>(w, "cbodraccount");
            EXPECT_FALSE(box->isEnabled() || combo->isEnabled());
            EXPECT_EQ(combo->currentText(), "");
            EXPECT_EQ(find<QComboBox>(w, "cboAccount")->currentText(), "All");
            // Traces the receipt register's second side: choosing "Selected" opens the boxes, 103
            // finds Chetan Stores, and going back to "All" keeps both texts and leaves the boxes
            // enabled. The texts alone thus don't tell whether an account is selected; the option
            // does.
            find<QRadioButton>(w, "optdrselected")->setChecked(true);
            typeInto(w, "txtdraccount", "103");
            ASSERT_EQ(combo->currentText(), "Chetan Stores");
            find<QRadioButton>(w, "optdrall")->setChecked(true);
            EXPECT_TRUE(box->isEnabled() && combo->isEnabled());
            EXPECT_EQ(box->text(), "103");
            EXPECT_EQ(combo->currentText(), "Chetan Stores");
        }
        if (std::string(c.name) == "frmPayRegRpt") {
            EXPECT_EQ(find<QComboBox>(w, "cbocraccount")->currentText(), "All");
            EXPECT_FALSE(find<QComboBox>(w, "cbocraccount")->isEnabled());
        }
        if (c.dropsDown >= 0) {
            // The option is looked up without find because its absence is no failure here. Where
            // it exists it is chosen before the combo box gets the focus, so that the account
            // entry is open when the list is tested.
            if (auto* selected = w->findChild<QRadioButton*>("optselected"))
                selected->setChecked(true);
            auto* combo = find<QComboBox>(w, "cboAccount");
            combo->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(combo->view()->isVisible(), c.dropsDown == 1);
            // The list is closed again, as it would take the keys and clicks of the following
            // steps.
            ui::closeDroppedLists();
        }
        if (auto* list = w->findChild<QComboBox*>("cmbList")) {
            list->setFocus();
            QApplication::processEvents();
            EXPECT_TRUE(list->view()->isVisible());
            ui::closeDroppedLists();
        }
        closeWindow(w);
    }
}

// The account frames list their accounts in the masters file's order. The
// name takes any account of the company (the number box only those of its
// types); the other box shows what the entry finds, so an emptied or unknown
// number empties the name and an unknown name the number.
TEST_F(ReportWindowsTest, TheAccountNameTakesAnyAccountAndAnEmptiedNumberEmptiesIt)
{
    scripted().setLenient(true);
    auto* r = byName("frmRcptRegRpt");
    scripted().setLenient(false);
    ASSERT_TRUE(r);
    find<QRadioButton>(r, "optdrselected")->setChecked(true);
    auto* others = find<QComboBox>(r, "cbodraccount");
    // The order checked is that of the ids, 105, 106 and 120. By name City Bank would come before
    // Eshan Traders, so a sorted list fails. findText gives -1 for a missing name; testing the
    // first index against 0 is enough, since the others must be greater still.
    const int eshan = others->findText("Eshan Traders"), bank = others->findText("City Bank"),
              commission = others->findText("Commission Received");
    EXPECT_TRUE(eshan >= 0 && eshan < bank && bank < commission) << eshan << " " << bank << " " << commission;
    closeWindow(r);

    scripted().setLenient(true);
    auto* w = byName("frmCshDepRegRpt");
    scripted().setLenient(false);
    ASSERT_TRUE(w);
    auto* number = find<QLineEdit>(w, "txtaccount");
    auto* name = find<QComboBox>(w, "cboAccount");
    EXPECT_EQ(name->findText("Shop Rent"), -1);  // the list holds the bank accounts
    // The list holds bank accounts, yet a typed name is looked up among the company's accounts in
    // any case, so "shop rent" gives 130. The same 130 typed into the number box is refused in the
    // next step, because that box accepts the accounts of its own type.
    typeInto(w, "cboAccount", "shop rent");
    EXPECT_EQ(number->text(), "130");
    scripted().expect("Could not find name corresponding to 130", ui::vbOK, "Information");
    typeInto(w, "txtaccount", "130");
    scripted().verify();
    EXPECT_EQ(name->currentText(), "");
    ui::closeDroppedLists();  // the name's list dropped as the focus passed it
    QApplication::processEvents();
    // After the refusal the number box keeps the focus for another try. The income register
    // behaves differently and lets the focus go on.
    EXPECT_TRUE(number->hasFocus());
    typeInto(w, "txtaccount", "106");
    EXPECT_EQ(name->currentText(), "City Bank");
    number->setFocus();
    // typeInto with an empty text would leave the old number selected but still there. Deleting it
    // with Backspace is what really empties the box before Enter leaves it.
    number->selectAll();
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(number->text(), "");
    EXPECT_EQ(name->currentText(), "");
    typeInto(w, "txtaccount", "106");
    ASSERT_EQ(name->currentText(), "City Bank");
    // The opposite direction: an unknown name has to empty the number, here the 106 just found.
    // Otherwise the window would show one account's number beside another name.
    scripted().expect("Could not find name Nobody", ui::vbOK, "Information");
    name->setFocus();
    name->setEditText(QString());
    type("Nobody");
    key(Qt::Key_Return);
    scripted().verify();
    EXPECT_EQ(number->text(), "");
}

// "Selected" in a company without a cash or bank account: the step's box
// with the error of taking the first of no accounts, and an empty list.
TEST_F(ReportWindowsTest, SelectedWithoutACashOrBankAccountSaysSoUnderItsStep)
{
    // The accounts go but their groups stay, so the window still knows the types it looks for and
    // finds no account of them.
    mst().execute("DELETE FROM ActMst WHERE ActGrpId IN "
                  "(SELECT ActGrpId FROM ActGrpMst WHERE ActGrpType IN ('CASH', 'BANK'))");
    for (const auto& [window, step] : {std::pair{"frmRcptRegRpt", "(Option Selected) "},
                                       std::pair{"frmPayRegRpt", "(Option Selection) "}}) {
        SCOPED_TRACE(window);
        scripted().setLenient(true);
        auto* w = byName(window);
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        scripted().expect(QString::fromLatin1(step) + "3021 Either BOF or EOF is True", ui::vbOK, "Information Message");
        // click() emits the clicked signal as a mouse press does; setChecked would change the
        // option without it.
        find<QRadioButton>(w, "optselected")->click();
        scripted().verify();
        EXPECT_EQ(find<QComboBox>(w, "cboAccount")->count(), 0);
        closeWindow(w);
    }
}

// The income register's frame: the id box takes a cash or bank account, the
// list offers the income accounts, and a refused entry lets the focus go on.
// The chosen account is taken on either side of the vouchers.
TEST_F(ReportWindowsTest, TheIncomeRegisterListsIncomeAccountsAndARefusedEntryMovesOn)
{
    books();
    scripted().setLenient(true);
    auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName("frmIncoRpt"));
    scripted().setLenient(false);
    ASSERT_TRUE(w);
    find<QRadioButton>(w, "optselected")->setChecked(true);
    auto* number = find<QLineEdit>(w, "txtaccount");
    auto* name = find<QComboBox>(w, "cboAccount");
    EXPECT_GE(name->findText("Commission Received"), 0);
    EXPECT_EQ(name->findText("City Bank"), -1);
    EXPECT_EQ(name->findText("Shop Rent"), -1);
    // The refusals in both boxes: a number of the wrong kind of account, an entry that isn't a
    // number, and an unknown name. The title differs with the kind, "Validation message" for the
    // malformed entry and "Information" for a failed lookup.
    struct Case {
        const char* box;
        QString typed, message, title;
    } refusals[] = {
        {"txtaccount", "130", "Could not find name corresponding to 130", "Information"},
        {"txtaccount", "x1", "Please enter the numeric code.", "Validation message"},
        {"cboAccount", "Nobody", "Could not find name Nobody", "Information"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message.toStdString());
        scripted().expect(c.message, ui::vbOK, c.title);
        if (std::string(c.box) == "cboAccount")
            name->setEditText(QString());
        typeInto(w, c.box, c.typed);
        scripted().verify();
        QWidget* box = find(w, c.box);
        // Neither the box nor a widget inside it may hold the focus, as a combo box contains an
        // edit field of its own.
        EXPECT_FALSE(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
    }
    name->setEditText(QString());
    typeInto(w, "cboAccount", "commission received");
    EXPECT_EQ(number->text(), "120");
    dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
    pressOk(w);
    // The title shows the name as the masters file has it, not in the small letters that were
    // typed. Of receipt R1 with its 1250.00 just the commission line of 250.00 is printed, so the
    // parties of the other lines must be missing.
    EXPECT_EQ(w->Cr.parameter("RptTitle").toString(), "Income Report for  Commission Received  From  01/04/2024 to 31/03/2025");
    const QString text = rendered(w->Cr);
    EXPECT_TRUE(text.contains("Commission Received")) << text.toStdString();
    EXPECT_TRUE(text.contains("250.00")) << text.toStdString();
    EXPECT_FALSE(text.contains("Arun Medicals")) << text.toStdString();
}

// Compares the printed page line by line. The amounts end in the same column: "600.00" starts at
// 83 and "1500.00", one character longer, at 82. A line without a cheque number leaves that column
// blank, and the total is 600 + 400 + 250 + 250 = 1500.
TEST_F(ReportWindowsTest, TheReceiptRegistersLinesAreLaidOutByColumn)
{
    books();
    scripted().setLenient(true);
    auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName("frmRcptRegRpt"));
    scripted().setLenient(false);
    ASSERT_TRUE(w);
    dates(w, "dtpfrom", {2024, 5, 1}, "dtpto", {2024, 5, 31});
    pressOk(w);
    const QStringList lines = rendered(w->Cr).split("\r\n");
    const int head = static_cast<int>(lines.indexOf(at({{0, "Date"}, {11, "Doc No"}, {22, "Cash / Bank"},
                                                        {43, "Received From"}, {66, "Cheque No"}, {83, "Amount"}})));
    // indexOf looks for a line equal to the heading as a whole and gives -1 when there is none.
    // The test stops here then, since the comparison below counts its lines from this position.
    ASSERT_GE(head, 0) << lines.join('\n').toStdString();
    const QStringList expected{
        QString(100, '-'),
        at({{0, "10/05/2024"}, {11, "R1"}, {22, "Cash Account"}, {43, "Arun Medicals"}, {66, "CH77"}, {83, "600.00"}}),
        at({{0, "10/05/2024"}, {11, "R1"}, {22, "Cash Account"}, {43, "Chetan Stores"}, {83, "400.00"}}),
        at({{0, "10/05/2024"}, {11, "R1"}, {22, "Cash Account"}, {43, "Commission Received"}, {83, "250.00"}}),
        at({{0, "12/05/2024"}, {11, "R2"}, {22, "City Bank"}, {43, "Bharat Pharma"}, {83, "250.00"}}),
        QString(100, '-'),
        at({{43, "Total"}, {82, "1500.00"}}),
        QString(100, '-'),
    };
    EXPECT_EQ(lines.mid(head + 1, expected.size()), expected) << lines.join('\n').toStdString();
}

// Covers the two sorts of refusal: criteria rejected before the build, and a period in which the
// build finds nothing. In both the report job must stay without a template and the window without
// a run.
TEST_F(ReportWindowsTest, RefusalsComeBeforeAnythingIsWrittenAndAnEmptyPeriodRunsNothing)
{
    books();
    struct Case {
        const char* name;
        std::function<void(reports::VoucherRegisterWindow*)> criteria;
        const char* message;
    };
    const std::vector<Case> cases{
        {"frmCshDepRegRpt", {}, "Invalid selection"},
        {"frmRcptRegRpt", [](reports::VoucherRegisterWindow* w) { w->cashBank->optSelected->setChecked(true); },
         "Invalid selection"},
        {"frmPayRegRpt", [](auto* w) { dates(w, "dtpfrom", {2024, 6, 2}, "dtpto", {2024, 6, 1}); },
         "ToDate Should be Greater than From Date"},
        {"frmIncoRpt", [](auto* w) { dates(w, "dtpfrom", {2024, 6, 2}, "dtpto", {2024, 6, 1}); },
         "ToDate Should be Greater than From Date"},
        {"frmJVRegRpt", [](auto* w) { dates(w, "dtpfrom", {2024, 7, 1}, "dtpto", {2024, 7, 31}); }, "No record found"},
        {"frmIncoSummRpt", [](auto* w) { dates(w, "dtpfrom", {2024, 7, 1}, "dtpto", {2024, 7, 31}); },
         "No records found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        scripted().setLenient(true);
        auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName(c.name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        // The whole year is set first where the case itself doesn't supply the period or overrides
        // it later. The income report and the summary skip this step and take their dates from
        // their case alone.
        if (w->profile().source != reports::RegisterSource::Summary && std::string(c.name) != "frmIncoRpt")
            dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
        else if (std::string(c.name) == "frmIncoSummRpt")
            ;  // the case sets the dates
        if (c.criteria)
            c.criteria(w);
        scripted().expect(c.message);
        pressOk(w);
        scripted().verify();
        // The job was fresh when the window opened, so an empty file name proves that the refusal
        // came before the template was chosen.
        EXPECT_TRUE(w->Cr.reportFileName().isEmpty()) << "no template was run";
        EXPECT_EQ(w->runId(), 0);
        // A refused selection or date range leaves the focus where Ok had it.
        if (std::string(c.message) == "Invalid selection" || std::string(c.name) == "frmPayRegRpt")
            EXPECT_EQ(QApplication::focusWidget(), w->cmdOk);
        // A refusal leaves "&Ok" for the next try.
        EXPECT_TRUE(w->cmdOk->isEnabled());
        closeWindow(w);
        QApplication::processEvents();
    }
    // The windows above were closed by their frames, which leaves a register's run in place. A
    // count of zero therefore means that no run was written, not that one was cleaned up.
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM JVTempReg"), QStringList({"0"}));
}

// The income and expense reports run once per opening: past an accepted
// selection "&Ok" is given up, also when the file name is then refused; a
// refused selection keeps it.
TEST_F(ReportWindowsTest, TheIncomeAndExpenseReportsGiveUpOkOnceTheSelectionIsAccepted)
{
    books();
    struct Case {
        const char* name;
        bool selectedWithoutAccount;  // else "&File" without a name
        const char* message;
        const char* title;
        bool okAfter;
    };
    // The pairs show the order of the checks in these two windows. A selection without an account
    // is refused first and Ok stays enabled. With an accepted selection Ok is disabled, and the
    // missing file name is noticed after that, so Ok stays disabled although no report ran.
    for (const Case& c : {Case{"frmIncoRpt", true, "Invalid selection", "Information", true},
                          Case{"frmExpeRpt", true, "Invalid selection", "Information", true},
                          Case{"frmIncoRpt", false, "Please enter correct file name.", "Validation message", false},
                          Case{"frmExpeRpt", false, "Please enter correct file name.", "Validation message", false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.message);
        scripted().setLenient(true);
        auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName(c.name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
        if (c.selectedWithoutAccount)
            w->cashBank->optSelected->setChecked(true);
        else
            w->optFile->setChecked(true);
        scripted().expect(c.message, ui::vbOK, c.title);
        pressOk(w);
        scripted().verify();
        EXPECT_TRUE(w->Cr.reportFileName().isEmpty()) << "no template was run";
        EXPECT_EQ(w->cmdOk->isEnabled(), c.okAfter);
        closeWindow(w);
    }
}

// A work register builds its run before it asks for the file name; the run
// stays until the next Ok or "&Close", and closing the window by its frame
// leaves it.
TEST_F(ReportWindowsTest, AWorkRegisterBuildsBeforeAskingTheFileNameAndOnlyCloseDropsTheRun)
{
    books();
    struct Case {
        const char* name;
        // A voucher gives one row for its header and one for each line. The journal makes 1 + 1 =
        // 2 rows, the day book 6 headers and 3 + 1 + 1 + 1 + 1 + 1 = 8 lines, together 14.
        int rows;  // header and line rows of the year's vouchers
    };
    // The journal: one voucher of one line; the day book: six vouchers of 3, 1, 1, 1, 1 and 1 lines.
    for (const Case& c : {Case{"frmJVRegRpt", 2}, Case{"frmDayBookRpt", 14}}) {
        SCOPED_TRACE(c.name);
        auto runRows = [this](qint64 id) {
            return test::dumpRows(work(), QStringLiteral("SELECT COUNT(*) FROM JVTempReg WHERE TempId = %1").arg(id))
                .value(0)
                .toInt();
        };
        scripted().setLenient(true);
        auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName(c.name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
        w->optFile->setChecked(true);
        scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
        pressOk(w);
        scripted().verify();
        EXPECT_TRUE(w->Cr.reportFileName().isEmpty()) << "no template was run";
        // The run is already there although the report was refused, so the window holds its id and
        // reports rows. The focus has gone to the file name, the entry that is missing.
        const qint64 refused = w->lngTempId();
        ASSERT_NE(refused, 0);
        EXPECT_TRUE(w->blnTempRows());
        EXPECT_EQ(runRows(refused), c.rows);
        EXPECT_EQ(QApplication::focusWidget(), w->txtFileName);
        closeWindow(w);
        EXPECT_EQ(runRows(refused), c.rows) << "the frame's closing leaves the run";

        scripted().setLenient(true);
        // The reopened window starts without a run of its own and knows nothing of the one left
        // behind. Its Ok therefore writes a second run beside the first, and its "&Close" deletes
        // that second run by its id while the older rows stay.
        w = qobject_cast<reports::VoucherRegisterWindow*>(byName(c.name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
        pressOk(w);
        const qint64 shown = w->lngTempId();
        ASSERT_NE(shown, 0);
        EXPECT_EQ(runRows(shown), c.rows);
        closeWithEsc(w);
        EXPECT_EQ(runRows(shown), 0) << "\"&Close\" drops the run";
        EXPECT_EQ(runRows(refused), c.rows);
        // Removes the run that no window owns any more, so that the next register starts with an
        // empty table.
        work().execute("DELETE FROM JVTempReg");
    }

    // The traditional day book of 10 May: the receipt's cash side and its three lines.
    auto* d = qobject_cast<reports::rptDayBook*>(fromMenu("mnuDayBkVX2"));
    ASSERT_TRUE(d);
    d->date("dtpDate")->setValue({2024, 5, 10});
    d->optFile->setChecked(true);
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk(d);
    scripted().verify();
    EXPECT_TRUE(d->Cr.reportFileName().isEmpty());
    // The traditional day book behaves in the same way with its own table: the rows are written
    // under a new DBId before the file name is asked for.
    ASSERT_NE(d->DBId(), 0);
    EXPECT_EQ(test::dumpRows(work(), QStringLiteral("SELECT COUNT(*) FROM DayBook WHERE DBId = %1").arg(d->DBId())),
              QStringList({"4"}));
    EXPECT_EQ(QApplication::focusWidget(), d->txtFileName);
}

// The journal register ends at a voucher without lines: one message, no
// report; the day book names each such voucher and goes on.
TEST_F(ReportWindowsTest, AJournalWithoutLinesEndsTheRegisterWithOneMessage)
{
    books();
    // Two vouchers without lines in a row, followed by a complete one. J3 would bring a second
    // message and J4 two more rows if the build went on after J2, so both the count of boxes and
    // the rows show where it ended.
    voucher("69", "J", 2, {2024, 5, 19}, B, "1", 40, {});
    voucher("69", "J", 3, {2024, 5, 19}, C, "1", 30, {});
    voucher("69", "J", 4, {2024, 5, 20}, C, "2", 25, {{E, "1", 25}});
    scripted().setLenient(true);
    auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName("frmJVRegRpt"));
    scripted().setLenient(false);
    ASSERT_TRUE(w);
    dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
    // The list of shown boxes also holds those from the opening of the window, so the test
    // compares with the count taken just before Ok.
    const size_t before = scripted().shown().size();
    scripted().expect("Missing records in File2", ui::vbOK, "Information");
    pressOk(w);
    scripted().verify();
    ASSERT_EQ(scripted().shown().size(), before + 1);
    EXPECT_EQ(scripted().shown().back().text, "Missing records in File2");
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty()) << "no template was run";
    EXPECT_TRUE(w->cmdOk->isEnabled());
    // J1's two rows and the header of J2, where the build ended.
    EXPECT_EQ(test::dumpRows(work(), QStringLiteral("SELECT Particuler, DrAmt, CrAmt FROM JVTempReg WHERE TempId = %1 "
                                                    "ORDER BY rowid")
                                         .arg(w->lngTempId())),
              QStringList({"Arun Medicals|70|<null>", "Deepak Agencies|<null>|70", "Bharat Pharma|40|<null>"}));
    // A run that ended early belongs to the window like a complete one, and "&Close" removes its
    // three rows as well.
    closeWithEsc(w);
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM JVTempReg"), QStringList({"0"}));
}

// An income summary of a company without income accounts: the build's "No
// record found", then the window's "No records found".
TEST_F(ReportWindowsTest, AnIncomeSummaryWithoutIncomeAccountsShowsBothMessages)
{
    books();
    mst().execute("DELETE FROM ActMst WHERE ActGrpId IN (SELECT ActGrpId FROM ActGrpMst WHERE "
                  "upper(trim(ActGrpType)) = 'INCO')");
    auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName("frmIncoSummRpt"));
    ASSERT_TRUE(w);
    dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
    // Two boxes from one Ok, scripted in the order in which they come: first the build's, then the
    // window's. Afterwards Ok must still be enabled.
    scripted().expect("No record found", ui::vbOK, "Information").expect("No records found", ui::vbOK, "Information");
    pressOk(w);
    scripted().verify();
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
    EXPECT_TRUE(w->cmdOk->isEnabled());
}

// A first Ok builds a good run, then a trigger makes the second build fail in the middle. The
// window must keep the id and rows of the first run. That requires the deletion of the old run and
// the writing of the new one to stand or fall together.
TEST_F(ReportWindowsTest, ARegisterBuildFailingPartWayKeepsThePreviousRunAndRunsNoTemplate)
{
    books();
    scripted().setLenient(true);
    auto* w = qobject_cast<reports::VoucherRegisterWindow*>(byName("frmDayBookRpt"));
    scripted().setLenient(false);
    ASSERT_TRUE(w);
    dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
    pressOk(w);
    const qint64 first = w->lngTempId();
    const QStringList before = test::dumpRows(work(), "SELECT * FROM JVTempReg ORDER BY rowid");
    ASSERT_FALSE(before.isEmpty());
    // The trigger lets two rows of a run through and aborts the third. RAISE(ABORT) undoes just
    // the failing statement, so the first two rows would stay in the table if the build didn't
    // roll back its transaction.
    work().execute("CREATE TRIGGER third BEFORE INSERT ON JVTempReg WHEN (SELECT COUNT(*) FROM JVTempReg "
                   "WHERE TempId = NEW.TempId) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Clears the job of the first report, so that an empty template name after the second Ok
    // proves that nothing was run for the failed build.
    w->Cr.reset();
    scripted().expect("(Into Temp) ", ui::vbOK, "Information message");
    pressOk(w);
    scripted().verify();
    EXPECT_EQ(w->lngTempId(), first);
    EXPECT_EQ(test::dumpRows(work(), "SELECT * FROM JVTempReg ORDER BY rowid"), before);
    EXPECT_TRUE(w->Cr.reportFileName().isEmpty());
    EXPECT_FALSE(work().inTransaction());
}

// B's bills as on 31 May 2024: a purchase of 1000.00 with 400.00 paid, and a sales bill of 500.00.
class BillWiseWindowsTest : public ReportWindowsTest {
protected:
    void SetUp() override
    {
        ReportWindowsTest::SetUp();
        // ActEffect decides the sign in the outstanding report: P11 with '2' is printed as
        // -1000.00 and S4 with '1' as 500.00. The due dates give round day counts up to 31 May
        // 2024, 30 days for P11 and 10 for S4, on which the interest figures below rest.
        year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, GrpId, "
                       "ActId, ActEffect, DocAmt) VALUES "
                       "(1, 1, 1, 1, 92, 'P', 11, '2024-04-20', '2024-05-01', 5, 102, '2', 1000), "
                       "(2, 1, 1, 1, 93, 'S', 4, '2024-05-10', '2024-05-21', 5, 102, '1', 500)");
        // The second value ties this payment to bill 1, which is P11. Its AdjAmt of 400 leaves
        // 1000 - 400 = 600 open, while S4 stays open with its full 500.
        year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, GrpId, "
                       "ActId, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 68, 'PM', 3, '2024-05-20', 5, 102, 400, 400)");
    }
    reports::BillWiseWindow* open(const char* menu)
    {
        scripted().setLenient(true);  // the date moved into the year
        auto* w = qobject_cast<reports::BillWiseWindow*>(fromMenu(menu));
        scripted().setLenient(false);
        EXPECT_TRUE(w);
        return w;
    }
};

// The bill-wise outstanding run shows its progress bar alone: no step strip
// comes up beside it.
TEST_F(BillWiseWindowsTest, TheOutstandingRunShowsTheBarAlone)
{
    auto* w = open("mnuBWO2");
    ASSERT_TRUE(w);
    typeInto(w, "txtActCode", "B01");
    w->date("DTPToDt")->setValue({2024, 5, 31});
    int strip = 0, bar = 0;
    // Counts the Show events of one widget through an event filter. Returning false passes the
    // event on, so watching doesn't change what the window does. The filters are installed after
    // the criteria are entered and so count nothing but what Ok brings up.
    struct Shows : QObject {
        int& count;
        Shows(QWidget* watched, int& c) : count(c) { watched->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                ++count;
            return false;
        }
    } stripShows(find<QLabel>(w, "picMsg"), strip), barShows(find<QProgressBar>(w, "pg"), bar);
    pressOk(w);
    // A run id shows that the build really took place; without it a strip count of zero would
    // prove nothing.
    ASSERT_NE(w->runId(), 0);
    EXPECT_GT(bar, 0);
    EXPECT_EQ(strip, 0);
    closeWithEsc(w);
}

// The interest rate is held to the number rule: what is no rate is refused
// at the box with its message; a rate of more decimals is kept rounded as
// the box then shows it, and that is the rate the report works with.
TEST_F(BillWiseWindowsTest, TheInterestRateIsHeldToTheNumberRule)
{
    auto* w = open("mnuBWO2");
    ASSERT_TRUE(w);
    typeInto(w, "txtActCode", "B01");
    w->date("DTPToDt")->setValue({2024, 5, 31});
    w->chkInt->setChecked(true);
    scripted().setLenient(true);
    // The callback brings the window back to the front and waits until it is active, because typed
    // keys reach the box only in an active window.
    test::tryBadNumberBox(w->txtIntRate, [w] {
        w->activateWindow();
        QTest::qWaitForWindowActive(w->window());
    });
    scripted().setLenient(false);
    typeInto(w, "txtIntRate", "18.004");
    EXPECT_EQ(w->txtIntRate->text(), "18.00");
    pressOk(w);
    EXPECT_EQ(w->Cr.parameter("Interest").toString(), "Int @ 18.00%");
    // 30 × 600 × 18 ÷ 100 ÷ 365 = 8.88 on the purchase, at 18.00 and not 18.004.
    EXPECT_TRUE(report::documentText(w->Cr.render()).contains("8.88"));
}

// Walks one window through a refusal, a report on screen, a report to a file and the two ways of
// closing. The same books and date are used throughout, so the figures stay the same.
TEST_F(BillWiseWindowsTest, PendingBillsWithInterestGoToTheTemplateAndTheNamedFile)
{
    auto* w = open("mnuBWO2");
    ASSERT_TRUE(w);
    typeInto(w, "txtActCode", "B01");
    EXPECT_EQ(w->account()->nameText(), "Bharat Pharma");
    w->date("DTPToDt")->setValue({2024, 5, 31});
    w->chkInt->setChecked(true);
    scripted().expect("You have asked to calculate interest but you have not given rate interest.", ui::vbOK,
                      "Help message");
    pressOk(w);
    scripted().verify();
    // Interest was asked for without a rate, so Ok ended before the build and the window has no
    // run yet.
    EXPECT_EQ(w->runId(), 0);
    typeInto(w, "txtIntRate", "18");
    pressOk(w);
    const report::ReportJob& job = w->Cr;
    EXPECT_EQ(QFileInfo(job.reportFileName()).fileName(), "rptBillWisRpt.rpt");
    EXPECT_EQ(job.parameter("AccountName").toString(), "Bharat Pharma");
    EXPECT_EQ(job.parameter("OnDate").toString(), "31-May-2024");
    EXPECT_EQ(job.parameter("Interest").toString(), "Int @ 18%");
    EXPECT_EQ(job.parameter("CompPhone").toString(), "0484 220011 / ");
    EXPECT_EQ(job.parameter("CompAdd2").toString(), "Near Bus Stand");
    EXPECT_EQ(job.filter().sql(), "TmpBW.TmpBWId = ?");
    const QStringList lines = report::documentText(job.render()).split("\r\n");
    const int head = static_cast<int>(lines.indexOf(at({{0, "Doc No"}, {11, "Date"}, {23, "Type"}, {29, "Due Date"},
                                                        {44, "Bill Amount"}, {63, "Balance"}, {76, "Int @ 18%"}})));
    ASSERT_GE(head, 0) << lines.join('\n').toStdString();
    // Interest: 30 × 600 × 18 ÷ 100 ÷ 365 = 8.88 on the purchase; 10 × 500 × 18 ÷ 100 ÷ 365 = 2.47 on the sale.
    const QStringList expected{
        QString(96, '-'),
        at({{0, "P11"}, {11, "20-Apr-2024"}, {23, "PURC"}, {29, "01-May-2024"}, {47, "-1000.00"}, {63, "-600.00"}, {81, "8.88"}}),
        at({{0, "S4"}, {11, "10-May-2024"}, {23, "SALE"}, {29, "21-May-2024"}, {49, "500.00"}, {64, "500.00"}, {81, "2.47"}}),
        QString(96, '-'),
        at({{11, "Total"}, {48, "-500.00"}, {63, "-100.00"}, {80, "11.34"}}),
    };
    // The totals are -1000 + 500 = -500 and -600 + 500 = -100. The interest total adds the
    // unrounded amounts, 8.877 + 2.466 = 11.342, and prints 11.34; adding the printed 8.88 and
    // 2.47 would give 11.35. Rounding each bill before the sum would thus break this line.
    EXPECT_EQ(lines.mid(head + 1, expected.size()), expected) << lines.join('\n').toStdString();

    // "&File" writes the named file; an empty name is refused first.
    w->optFile->setChecked(true);
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk(w);
    scripted().verify();
    typeInto(w, "txtFileName", "pending.txt");
    // A bare file name lands in the test's folder, so the full path is expected there although
    // "pending.txt" was typed.
    scripted().expectWritten(folder->file("pending.txt"));
    pressOk(w);
    QFile f(folder->file("pending.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("-1000.00"));
    // Closing the window by its frame leaves the run; "&Close" drops it.
    const qint64 run = w->runId();
    ASSERT_NE(run, 0);
    const QString runRows = QStringLiteral("SELECT COUNT(*) FROM TmpBW WHERE TmpBWId = %1").arg(run);
    closeWindow(w);
    QApplication::processEvents();
    // The two rows are the two pending bills. They outlive the window, and since the next window
    // writes under an id of its own, they are still the sole run after that one is closed with
    // Esc.
    EXPECT_EQ(test::dumpRows(work(), runRows), QStringList({"2"}));
    w = open("mnuBWO2");
    ASSERT_TRUE(w);
    typeInto(w, "txtActCode", "B01");
    w->date("DTPToDt")->setValue({2024, 5, 31});
    pressOk(w);
    const qint64 next = w->runId();
    ASSERT_NE(next, 0);
    closeWithEsc(w);
    EXPECT_EQ(test::dumpRows(work(), "SELECT TmpBWId, COUNT(*) FROM TmpBW GROUP BY TmpBWId"),
              QStringList({QStringLiteral("%1|2").arg(run)}));
}

// A build that fails names its step, with the error's number and text under
// "Information Message"; no report runs and the run stays as it was.
TEST_F(BillWiseWindowsTest, AFailingBuildNamesItsStep)
{
    // Makes the first row written to the table fail, whichever build writes it, and stays in force
    // for the whole test.
    work().execute("CREATE TRIGGER full BEFORE INSERT ON TmpBW BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    struct Case {
        const char* menu;
        const char* code;
        bool adjusted;
        const char* step;
    };
    // The step named in the box depends on the build that was running: the outstanding window has
    // one for its normal listing and another when the adjustment option is chosen, and the group
    // window uses a third. A changed step name has to be changed here too.
    for (const Case& c : {Case{"mnuBWO2", "B01", false, "(Populating) "}, Case{"mnuBWO2", "B01", true, "(ProsRptAd) "},
                          Case{"mnuBWOGrp2", "SC", false, "(ProsRpt) "}}) {
        SCOPED_TRACE(c.step);
        auto* w = open(c.menu);
        ASSERT_TRUE(w);
        typeInto(w, "txtActCode", c.code);
        w->date("DTPToDt")->setValue({2024, 5, 31});
        if (c.adjusted)
            w->optAdj->setChecked(true);
        scripted().expect(c.step, ui::vbOK, "Information Message");
        pressOk(w);
        scripted().verify();
        EXPECT_TRUE(scripted().shown().back().text.startsWith(c.step));
        EXPECT_TRUE(w->Cr.reportFileName().isEmpty()) << "no template was run";
        EXPECT_EQ(w->runId(), 0);
        closeWithEsc(w);
    }
}

// The group window opens both dates on the same day and takes a typed group
// of a type its list leaves out.
TEST_F(BillWiseWindowsTest, TheGroupWindowOpensOnOneDayAndTakesAGroupOfAnyType)
{
    // Gives one cash group of the company a code that can be typed. The inner query picks a single
    // row, so the code stays unique and the lookup below has one possible answer.
    mst().execute("UPDATE ActGrpMst SET ActGrpCode = 'CSHG' WHERE ActGrpId = (SELECT ActGrpId FROM ActGrpMst "
                  "WHERE ActGrpType = 'CASH' AND NewId = 1 ORDER BY ActGrpId LIMIT 1)");
    const QStringList cash =
        test::dumpRows(mst(), "SELECT ActGrpId, ActGrpName FROM ActGrpMst WHERE ActGrpCode = 'CSHG'");
    ASSERT_EQ(cash.size(), 1);
    auto* g = open("mnuBWOGrp2");
    ASSERT_TRUE(g);
    // Today lies after the year and no document was saved: the year's last day in both.
    EXPECT_EQ(g->date("DTPFrDt")->value(), QDate(2025, 3, 31));
    EXPECT_EQ(g->date("DTPToDt")->value(), QDate(2025, 3, 31));
    // Typed in small letters, while the group's code is in capitals, so the search must ignore
    // case.
    typeInto(g, "txtActCode", "cshg");
    EXPECT_EQ(find<QComboBox>(g, "cmbActName")->currentText(), cash[0].section('|', 1));
    // The found group's id is kept in the tag of the code box. cash[0] reads "id|name", so section
    // 0 is the id and the rest from section 1 on is the name shown in the combo box.
    EXPECT_EQ(ui::tag(find<QLineEdit>(g, "txtActCode")), cash[0].section('|', 0, 0));
}

// An account is listed and found through its group: one whose group row is
// missing is neither in the list nor taken by its code or name, in the
// ledger, the outstanding and the adjustment windows alike.
TEST_F(BillWiseWindowsTest, AnAccountWithoutItsGroupRowIsNeitherListedNorFound)
{
    // The account is complete, with a name and a code, but no group has the id 9999. An inner join
    // with the groups drops such a row, and the list and both lookups must agree on that.
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                  "VALUES (140, 1, 1, 1, 'Orphan Traders', 9999, 'O01')");
    for (const char* name : {"RptLedger", "rptBWOST", "RptBWDetl"}) {
        SCOPED_TRACE(name);
        scripted().setLenient(true);  // the date moved into the year
        auto* w = qobject_cast<reports::ReportCriteriaWindow*>(byName(name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        auto* combo = find<QComboBox>(w, "cmbActName");
        EXPECT_GE(combo->findText("Bharat Pharma"), 0);
        EXPECT_EQ(combo->findText("Orphan Traders"), -1);
        // Each refused as it is left; the focus stays in its box.
        auto* code = find<QLineEdit>(w, "txtActCode");
        // Declared inside the loop because it points at the boxes of the window opened in this
        // round.
        struct Refusal { QWidget* box; const char* typed; const char* message; } refusals[] = {
            {code, "O01", "There is no Account with this code!"},
            {combo, "Orphan Traders", "There is no Account with this name!"},
        };
        for (const Refusal& r : refusals) {
            ui::closeDroppedLists();
            r.box->setFocus();
            QApplication::processEvents();
            scripted().expect(r.message, ui::vbOK, "Validation message");
            type(r.typed);
            key(Qt::Key_Tab);
            scripted().verify();
            // An id of 0 stands for no account. Looking at the boxes wouldn't do, since the
            // refused text may still stand there.
            EXPECT_EQ(w->account()->id(), 0) << r.message;
            combo->hidePopup();
            // The refused entry is removed before the other box is tried, so that the next message
            // can come from that box alone.
            if (r.box == code)
                code->clear();
            else
                combo->setEditText(QString());
        }
        closeWindow(w);
    }
}

// The bill options stand "Show all documents", "Sales bills only",
// "Purchase bills only", on the screen and in the tab order.
TEST_F(BillWiseWindowsTest, TheBillOptionsStandAllThenSalesThenPurchase)
{
    auto* w = open("mnuBWO2");
    ASSERT_TRUE(w);
    auto* frame = find<QGroupBox>(w, "Frame2");
    QStringList shown;
    // The order in the layout is the order on the screen. Labels, spacers and other items are
    // skipped, since the cast gives null for whatever is no option button.
    for (int i = 0; i < frame->layout()->count(); ++i)
        if (auto* o = qobject_cast<QRadioButton*>(frame->layout()->itemAt(i)->widget()))
            shown << o->text();
    EXPECT_EQ(shown, QStringList({"Show all documents", "Sales bills only", "Purchase bills only"}));
    QStringList tabs;
    // Follows the focus chain from the first option and notes the widgets reachable with Tab until
    // there are three. Another control standing between the options would show up in the list and
    // fail the comparison.
    for (QWidget* f = w->optAll; tabs.size() < 3; f = f->nextInFocusChain())
        if (f->focusPolicy() & Qt::TabFocus)
            tabs << f->objectName();
    EXPECT_EQ(tabs, QStringList({"optAll", "optSal", "optPur"}));
}

// Ok deletes the ageing's previous run on its own before the build: a build
// that then fails leaves neither run. A failing delete is Ok's, told under
// its step, and the new run is built and reported all the same.
TEST_F(BillWiseWindowsTest, TheAgeingDeletesThePreviousRunFirstUnderOk)
{
    auto* a = open("mnuBWAge2");
    ASSERT_TRUE(a);
    typeInto(a, "txtActCode", "B01");
    a->date("DTPToDt")->setValue({2024, 5, 31});
    pressOk(a);
    const qint64 first = a->runId();
    const QString rowsOf = "SELECT TmpBWId, DocPref || DocNo FROM TmpBW ORDER BY TmpBWId";
    // With the default option just the sales bill S4 is aged; the purchase P11 appears in a later
    // test that chooses the payable option.
    ASSERT_EQ(test::dumpRows(work(), rowsOf), QStringList({QString::number(first) + "|S4"}));

    work().execute("CREATE TRIGGER full BEFORE INSERT ON TmpBW BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(ProsRpt) ", ui::vbOK, "Information Message");
    pressOk(a);
    scripted().verify();
    work().execute("DROP TRIGGER full");
    // The old run was deleted before the build and the new one failed, so the table is empty. The
    // registers in JVTempReg behave the other way and keep their previous run when a build fails.
    EXPECT_TRUE(test::dumpRows(work(), rowsOf).isEmpty());

    pressOk(a);
    const qint64 second = a->runId();
    ASSERT_EQ(test::dumpRows(work(), rowsOf), QStringList({QString::number(second) + "|S4"}));
    a->Cr.reset();
    // Now the deletion fails instead of the writing. The message names Ok's step, the build still
    // runs, and the table ends up with the second run that couldn't be deleted and the new third
    // one.
    work().execute("CREATE TRIGGER stuck BEFORE DELETE ON TmpBW BEGIN SELECT RAISE(ABORT, 'file is locked'); END");
    scripted().expect("(Ok Click) ", ui::vbOK, "Information Message");
    pressOk(a);
    scripted().verify();
    work().execute("DROP TRIGGER stuck");
    EXPECT_TRUE(scripted().shown().back().text.endsWith("file is locked")) << scripted().shown().back().text.toStdString();
    const qint64 third = a->runId();
    EXPECT_GT(third, second);
    EXPECT_EQ(test::dumpRows(work(), rowsOf),
              QStringList({QString::number(second) + "|S4", QString::number(third) + "|S4"}));
    EXPECT_EQ(QFileInfo(a->Cr.reportFileName()).fileName(), "rptBillWisAge.rpt");
    closeWindow(a);
}

// The trial balance and the ageing have no label beside their bar: the bar
// alone shows while the build runs.
TEST_F(BillWiseWindowsTest, TheBarStandsAloneWhileTheTrialBalanceOrTheAgeingBuilds)
{
    for (const char* name : {"rptTotBal", "rptBWAgin"}) {
        SCOPED_TRACE(name);
        scripted().setLenient(true);  // the date moved into the year
        auto* w = qobject_cast<reports::ReportCriteriaWindow*>(byName(name));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        // The ageing needs a party and a date; the trial balance can run with the criteria it
        // opens with.
        if (std::string(name) == "rptBWAgin") {
            typeInto(w, "txtActCode", "B01");
            w->date("DTPToDt")->setValue({2024, 5, 31});
        }
        int moves = 0;
        // The checks run inside the build, at each step of the bar. A value of 0 is the reset and
        // is skipped, as the bar need not be visible then. Naming the window as context ends the
        // connection together with it.
        QObject::connect(w->pg, &QProgressBar::valueChanged, w, [&](int v) {
            if (v == 0)
                return;
            ++moves;
            EXPECT_TRUE(w->pg->isVisible());
            EXPECT_FALSE(w->picMsg->isVisible()) << w->picMsg->text().toStdString();
        });
        pressOk(w);
        // Guards against an empty proof: if the bar never moved, none of the checks in the handler
        // would have run.
        EXPECT_GT(moves, 0);
        closeWindow(w);
        QApplication::processEvents();
    }
}

// Takes the group, ageing and adjustment windows in turn and checks the texts they compose for
// their templates, then the refusals special to each.
TEST_F(BillWiseWindowsTest, GroupAgeingAndAdjustmentWindowsHandOverTheirFormulas)
{
    auto* g = open("mnuBWOGrp2");
    ASSERT_TRUE(g);
    typeInto(g, "txtActCode", "SC");
    g->date("DTPToDt")->setValue({2024, 5, 31});
    // The chosen option goes into the heading: "Bills payable of" is put before the group's name.
    g->optPay->setChecked(true);
    pressOk(g);
    EXPECT_EQ(QFileInfo(g->Cr.reportFileName()).fileName(), "rptBillWisGrp.rpt");
    EXPECT_EQ(g->Cr.parameter("AccountName").toString(), "Bills payable of Sundry Creditors");
    EXPECT_TRUE(report::documentText(g->Cr.render()).contains("Bharat Pharma"));
    closeWindow(g);

    auto* a = open("mnuBWAge2");
    ASSERT_TRUE(a);
    QStringList bounds;  // shown as they read: one "&" between the two bounds
    for (const QLabel* l : a->findChild<QGroupBox*>("Frame4")->findChildren<QLabel*>())
        bounds << l->text();
    EXPECT_EQ(bounds.filter("<").join(" | "), "<= | > & <= | > & <=");
    typeInto(a, "txtActCode", "B01");
    a->date("DTPToDt")->setValue({2024, 5, 31});
    // The three limits make four columns, and their headings are built from the numbers: below 15,
    // 15 to 45, 45 to 90, above 90. In the second box the "-" and the "x" are dropped as they are
    // typed, which leaves 45.
    for (auto [box, text] : {std::pair{"txtAge1", "15"}, {"txtAge2", "4-5x"}, {"txtAge3", "90"}})
        typeInto(a, box, text);
    EXPECT_EQ(a->txtAge2->text(), "45");  // a minus sign or a letter has no effect
    a->optPay->setChecked(true);
    pressOk(a);
    const report::ReportJob& job = a->Cr;
    EXPECT_EQ(QFileInfo(job.reportFileName()).fileName(), "rptBillWisAge.rpt");
    for (auto [name, value] : {std::pair{"Days1", " 15"}, {"Days2", " 45"}, {"Days3", " 90"}, {"txtAmt1", "below 15"},
                               {"txtAmt2", "15 to 45"}, {"txtAmt3", "45 to 90"}, {"txtAmt4", "above 90"}})
        EXPECT_EQ(job.parameter(name).toString(), value) << name;
    // The purchase is 41 days old from its bill date: its balance stands in the column "15 to 45".
    const QString text = report::documentText(job.render());
    // From 20 April to 31 May are 10 + 31 = 41 days, counted from the bill date; from the due date
    // it would be 30. The balance of 600.00 is positive here, while the outstanding report shows
    // the same bill as -600.00.
    EXPECT_TRUE(text.contains(at({{0, "P11"}, {11, "20-Apr-2024"}, {23, "PURC"}, {32, "41"}, {42, "600.00"},
                                  {59, "0.00"}, {72, "600.00"}, {89, "0.00"}, {104, "0.00"}})))
        << text.toStdString();
    // setText goes past the filter that drops a minus sign from the keyboard, and so the negative
    // number reaches the check made by Ok.
    a->txtAge1->setText("-5");
    scripted().expect("Ageing days should not be less than zero");
    pressOk(a);
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), a->cmdOk) << "a refused day count leaves the focus on Ok";
    closeWindow(a);

    scripted().setLenient(true);
    auto* d = qobject_cast<reports::BillWiseWindow*>(fromMenu("mnuBWAdj2"));
    scripted().setLenient(false);
    ASSERT_TRUE(d);
    // A cash account is no party: its code is refused.
    scripted().expect("There is no Account with this code!", ui::vbOK, "Validation message");
    typeInto(d, "txtActCode", "CASH");
    scripted().verify();
    EXPECT_EQ(d->account()->id(), 0);
    typeInto(d, "txtActCode", "B01");
    d->date("DTPFrDt")->setValue({2024, 6, 1});
    d->date("DTPToDt")->setValue({2024, 5, 31});
    scripted().expect("ToDate can not be smaller than From Date");
    pressOk(d);
    scripted().verify();
    // Moving the first date back to April makes the period valid again; the second is still 31
    // May, so the payment PM3 of 20 May lies inside it.
    d->date("DTPFrDt")->setValue({2024, 4, 1});
    pressOk(d);
    EXPECT_EQ(QFileInfo(d->Cr.reportFileName()).fileName(), "RptAgAAdj.rpt");
    EXPECT_EQ(d->Cr.dataFile("definitions"), ctx().gDatSetDbPath);
    const QString adj = report::documentText(d->Cr.render());
    EXPECT_TRUE(adj.contains("PM3")) << adj.toStdString();
    // One day before the payment. The row must vanish although the bill it pays is older, so the
    // period is applied to the date of the adjusting document.
    d->date("DTPToDt")->setValue({2024, 5, 19});  // before the payment: left out
    pressOk(d);
    EXPECT_FALSE(report::documentText(d->Cr.render()).contains("PM3"));
}

// A letter run whose write fails is told under its step and no letter is
// run: the template would print from what failed.
TEST_F(ReportWindowsTest, AFailedLetterWriteIsToldAndNoLettersRun)
{
    opening(E, 1234.5);
    auto* w = qobject_cast<reports::RptRmndLtr*>(fromMenu("mnuRmdLtd2"));
    ASSERT_TRUE(w);
    w->DTPDate->setValue({2024, 5, 11});
    find<QPushButton>(w, "cmdShow")->click();
    ASSERT_EQ(w->LVWAct->rowCount(), 1);
    w->LVWAct->setChecked(0, true);
    // The window and its list are already filled when the trigger is set, so it is the writing of
    // the letters' run that fails and not the listing.
    work().execute("CREATE TRIGGER full BEFORE INSERT ON RemLet BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(PopTemTbl) ", ui::vbOK, "Information Message");
    w->CmdPreVw->click();
    QApplication::processEvents();
    scripted().verify();
    work().execute("DROP TRIGGER full");
    EXPECT_TRUE(w->CR.reportFileName().isEmpty()) << "no letter was run";
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM RemLet"), QStringList({"0"}));
    w->close();
    QApplication::processEvents();
}

// The group's balances are read in one pass: a damaged year file is told in
// one box under the listing's step and nothing is listed, not a box for
// every account of the group.
TEST_F(ReportWindowsTest, ADamagedYearFileIsToldOnceAndListsNoLetters)
{
    // Two accounts with balances, so that reading them one by one would bring up two boxes instead
    // of one.
    opening(E, 1234.5);
    opening(A, 300);
    auto* w = qobject_cast<reports::RptRmndLtr*>(fromMenu("mnuRmdLtd2"));
    ASSERT_TRUE(w);
    // The file is damaged after the window has opened, so the fault is met by the listing. A fatal
    // failure inside a helper ends the helper alone, so the macro is needed to stop the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(test::damageTable(year().path(), "OpBal"));
    w->DTPDate->setValue({2024, 5, 11});
    const std::size_t before = scripted().shown().size();
    scripted().expect("(PopListView) ", ui::vbOK, "Information Message");
    w->cmdShow->click();
    QApplication::processEvents();
    scripted().verify();
    ASSERT_EQ(scripted().shown().size(), before + 1);
    const QString told = scripted().shown().back().text;
    EXPECT_TRUE(QRegularExpression("^\\(PopListView\\) \\d+ \\S").match(told).hasMatch()) << told.toStdString();
    // The mask 0x70 keeps the bits of the message box code that choose the icon and ignores those
    // for the buttons.
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, int(ui::vbInformation));
    EXPECT_EQ(w->LVWAct->rowCount(), 0);
    EXPECT_FALSE(w->CmdPreVw->isEnabled());
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    EXPECT_FALSE(w->PrgBar->isVisible());
    closeWindow(w);
    QApplication::processEvents();
}

// Follows one letter from the list to the file: balances are listed, a row is ticked, the run is
// written to RemLet, and the template for the chosen paper prints it. The list has two rows
// because the account with -50 is in credit and owes nothing.
TEST_F(ReportWindowsTest, TheReminderListTicksGiveTheRunAndTheFiveBySixLetterFileIsItsGolden)
{
    opening(E, 1234.5);
    opening(C, -50);
    opening(A, 300);
    auto* w = qobject_cast<reports::RptRmndLtr*>(fromMenu("mnuRmdLtd2"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->CmdPreVw->isEnabled());
    w->DTPDate->setValue({2024, 5, 11});
    find<QPushButton>(w, "cmdShow")->click();
    ASSERT_EQ(w->LVWAct->rowCount(), 2);
    EXPECT_FALSE(w->cmdShow->isEnabled());
    // The bar ran over the group's three accounts, the one in credit too, and is hidden again.
    EXPECT_EQ(w->PrgBar->maximum(), 3);
    EXPECT_EQ(w->PrgBar->value(), 3);
    EXPECT_FALSE(w->PrgBar->isVisible());
    EXPECT_EQ(w->LVWAct->text(0, 0) + "|" + w->LVWAct->text(0, 1), "Arun Medicals|300.00");
    EXPECT_EQ(w->LVWAct->text(1, 0) + "|" + w->LVWAct->text(1, 1), "Eshan Traders|1234.50");
    // Row 1 is Eshan Traders, so the run must hold account 105 alone although Arun Medicals is
    // listed too.
    w->LVWAct->setChecked(1, true);
    w->CboPpr->setCurrentIndex(2);
    ASSERT_TRUE(w->PopTemTbl());
    const qint64 first = w->runId();
    ASSERT_TRUE(w->PopTemTbl());  // a second print: one run left
    EXPECT_EQ(test::dumpRows(work(), "SELECT RemLetId, ActId, printf('%.2f', DrBal) FROM RemLet"),
              QStringList({QString::number(w->runId()) + "|105|1234.50"}));
    // The id may be used again once the first run is deleted, so either the ids are equal or no
    // row is left under the first one. Both mean that one run remains.
    EXPECT_TRUE(first == w->runId() || test::dumpRows(work(), "SELECT COUNT(*) FROM RemLet WHERE RemLetId = "
                                                                  + QString::number(first)) == QStringList({"0"}));
    const reports::TemplateRun t = w->templateRun();
    EXPECT_EQ(t.templateName, "RptRemLet5X6.Rpt");
    const QString path = folder->file("letter.txt");
    scripted().expectWritten(path);
    ASSERT_TRUE(reports::runTemplate(w->CR, t, report::Destination::File, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList golden{
        at({{16, "Tarnvale Medicines"}}),
        at({{19, "12 Mill Road"}}),
        at({{18, "Kochi - 682001"}}),
        QString(50, '-'),
        at({{33, "Date : 11-05-2024"}}),
        "To,",
        "Eshan Traders",
        "4 Temple Street",
        "Thrissur",
        "",
        "Dear Sir,",
        "An amount of Rs. 1234.50 is due from",
        "you as on 11-05-2024. Kindly arrange",
        "the payment at the earliest.",
        "",
        at({{28, "For Tarnvale Medicines"}}),
    };
    // The whole file is compared, so the line ends count too: CR and LF between the lines and once
    // more after the last.
    EXPECT_EQ(QString::fromLatin1(f.readAll()), golden.join("\r\n") + "\r\n");
    // Print Preview runs the template of the chosen paper on the new run.
    w->CmdPreVw->click();
    QApplication::processEvents();
    // Compared in small letters, since the case of the template's name is not the point here.
    EXPECT_EQ(QFileInfo(w->CR.reportFileName()).fileName().toLower(), "rptremlet5x6.rpt");
    EXPECT_EQ(w->CR.parameter("OnDate").toString(), "11-05-2024");
    EXPECT_EQ(w->CR.parameter("CompState").toString(), "Kerala");
    closeWindow(w);
    QApplication::processEvents();
    // Unlike the registers, this window deletes its run even when it is closed by its frame.
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM RemLet"), QStringList({"0"}));
}

// Writing the letters' run moves the bar by one for every listed row, ticked
// or not; a deletion failing at unloading is told once, with its number and
// description.
TEST_F(ReportWindowsTest, TheLettersBarCountsEveryRowAndAFailedUnloadIsToldOnce)
{
    opening(E, 1234.5);
    opening(A, 300);
    auto* w = qobject_cast<reports::RptRmndLtr*>(fromMenu("mnuRmdLtd2"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->LVWAct->gridLines());
    w->DTPDate->setValue({2024, 5, 11});
    w->cmdShow->click();
    ASSERT_EQ(w->LVWAct->rowCount(), 2);
    w->LVWAct->setChecked(1, true);
    QList<int> values;
    // The lambda writes into a local list, so it is disconnected as soon as the writing is done.
    // What counts is the part after the last 0, where the bar was reset: 1 and 2 for two listed
    // rows, although just one is ticked.
    const auto seen = QObject::connect(w->PrgBar, &QProgressBar::valueChanged, [&](int v) { values << v; });
    ASSERT_TRUE(w->PopTemTbl());
    QObject::disconnect(seen);
    ASSERT_TRUE(values.contains(0));
    EXPECT_EQ(values.mid(values.lastIndexOf(0) + 1), (QList<int>{1, 2}));

    // With the table renamed the deletion made on closing fails. The name is put back after the
    // check, so that the work file is whole again for the teardown.
    work().execute("ALTER TABLE RemLet RENAME TO RemLetGone");
    scripted().expect("(Form Unload) ", ui::vbOK, "Information Message");
    closeWindow(w);
    QApplication::processEvents();
    scripted().verify();
    work().execute("ALTER TABLE RemLetGone RENAME TO RemLet");
    const QString told = scripted().shown().back().text;
    EXPECT_TRUE(QRegularExpression("^\\(Form Unload\\) \\d+ \\S").match(told).hasMatch()) << told.toStdString();
}

// Checks what windows with simpler criteria pass on: the day book for a single day, the opening
// balances, and one window that serves four master lists. Their parameters are compared both ways,
// those that must be there and those that must not.
TEST_F(ReportWindowsTest, TheTraditionalDayBookAndTheMasterListsHandOverTheirRunsAndData)
{
    books();
    // The day of the last document saved, as every window's date opens.
    ctx().gLastDocDate = QDate(2024, 5, 7);
    auto* w = qobject_cast<reports::rptDayBook*>(fromMenu("mnuDayBkVX2"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->date("dtpDate")->value(), QDate(2024, 5, 7));
    w->date("dtpDate")->setValue({2024, 5, 10});
    pressOk(w);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptDayBook2.rpt");
    EXPECT_EQ(w->Cr.parameter("DateRange").toString(), "10-05-2024");
    EXPECT_EQ(w->Cr.parameter("CompPhone1").toString(), "0484 220011");
    EXPECT_EQ(w->Cr.dataFile("masters"), ctx().gMstDbPath);
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("Commission Received")) << text.toStdString();
    EXPECT_TRUE(text.contains("Cash Opening Balance"));
    ASSERT_NE(w->DBId(), 0);
    // The traditional day book deletes its rows when it is closed by its frame, while the
    // registers of JVTempReg leave theirs.
    closeWindow(w);
    QApplication::processEvents();
    EXPECT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM DayBook"), QStringList({"0"}));

    opening(A, 300);
    fromMenu("mnuOpBalReg2");
    // This window opens outside the main window's MDI area, so the result of fromMenu can't be
    // used and the window is taken from the registry.
    auto* ob = qobject_cast<reports::MasterListWindow*>(app::WindowRegistry::instance().shared("RptOpBal"));
    ASSERT_TRUE(ob);
    pressOk(ob);
    EXPECT_EQ(QFileInfo(ob->Cr.reportFileName()).fileName(), "RptOpBal.rpt");
    // The company's name and address, nothing more.
    for (const char* p : {"CompName", "CompAdd1", "CompAdd2", "CompCity", "CompPin"})
        EXPECT_TRUE(ob->Cr.hasParameter(p)) << p;
    for (const char* p : {"CompState", "CompPhone"})
        EXPECT_FALSE(ob->Cr.hasParameter(p)) << p;
    EXPECT_EQ(ob->Cr.parameter("CompAdd2").toString(), "Near Bus Stand");
    EXPECT_TRUE(report::documentText(ob->Cr.render()).contains("Arun Medicals"));
    // Its preview stands in front of it, a window of its own: closed before the next window.
    ASSERT_TRUE(ob->Cr.previewWindow());
    EXPECT_EQ(ob->Cr.previewWindow()->parentWidget(), ob);
    ob->Cr.previewWindow()->findChild<QAction*>("actClose")->trigger();
    // Gives the window system a moment to hand the activation back after the preview has closed.
    QTest::qWait(20);
    EXPECT_TRUE(ob->isActiveWindow());  // the keyboard back in the report window
    // A failed report is told as its description, number and source.
    QFile::remove(folder->file("RptOpBal.rpt"));
    // The blanks around the number matter: in this window's message the number stands in the
    // middle, after the description and before the source, and no step goes before it.
    scripted().expect(" 20507 ", ui::vbOK, "Informative message");
    pressOk(ob);
    scripted().verify();
    EXPECT_FALSE(scripted().shown().back().text.startsWith("(Printing)"));
    EXPECT_FALSE(scripted().shown().back().text.contains("Following file is missing."));
    closeWindow(ob);
    mainWindow->activateWindow();
    // The following windows open inside the main window and are driven by keys, so it must be the
    // active window again first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    struct Case {
        int docId;
        const char* templ;
    };
    for (const Case& c : {Case{2, "RptGdnMst.rpt"}, Case{4, "RptCostMst.rpt"}, Case{1, "RptLocMst.rpt"},
                          Case{3, "RptStoreMst.rpt"}}) {
        // One registered window serves four lists and picks its template by gDocId, so the number
        // has to be set before the window is opened.
        ctx().gDocId = c.docId;
        auto* l = qobject_cast<reports::MasterListWindow*>(byName("RptLocMst"));
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->CmdFile->isEnabled());
        l->optFile->setChecked(true);
        EXPECT_TRUE(l->CmdFile->isEnabled());
        // Back to the screen, as Ok with the file option would need a file name. The two lines
        // before show that CmdFile follows the option.
        l->optScreen->setChecked(true);
        pressOk(l);
        EXPECT_EQ(QFileInfo(l->Cr.reportFileName()).fileName(), c.templ);
        EXPECT_FALSE(l->Cr.hasParameter("CompState"));
        EXPECT_NO_THROW(l->Cr.render());
        closeWindow(l);
        QApplication::processEvents();
    }
}

// Each window tells a failed run of its template (here a missing one) in its
// own handler's form: its step or none, number and description or
// description, number and source, under its own title, and stays open for
// the next Ok. The adjustment report, the reminder letters and the
// traditional day book tell a failed build under their own step too; their
// templates get the company header of their kind.
TEST_F(ReportWindowsTest, LettersAdjustmentsAndTheDayBookTellFailuresUnderTheirOwnSteps)
{
    const auto lastShown = [] { return scripted().shown().empty() ? QString() : scripted().shown().back().text; };
    // Checks the form of the last box: the step in brackets, a number that may be negative, then
    // the rest. Both arguments go into the pattern as they are, so a step with special characters
    // would have to be escaped. The name of the source must not appear in this form.
    const auto expectStep = [&](const char* step, const char* rest) {
        const QRegularExpression form(QStringLiteral("^\\(%1\\) -?\\d+ %2").arg(QString::fromLatin1(step),
                                                                              QString::fromLatin1(rest)));
        EXPECT_TRUE(form.match(lastShown()).hasMatch()) << lastShown().toStdString();
        EXPECT_FALSE(lastShown().contains("Report engine")) << lastShown().toStdString();
    };
    books();
    opening(E, 1234.5);

    // The two orders of a failure message. NumberFirst gives step, number, description; WithSource
    // gives step, description, number and the source at the end.
    enum Form { NumberFirst, WithSource };
    struct Row {
        const char* name;
        std::function<void(reports::ReportCriteriaWindow*)> criteria;
        const char* templ;
        const char* step;  // "" for none
        Form form;
        const char* title;
    };
    const auto wholeYear = [](reports::ReportCriteriaWindow* w) {
        dates(w, "dtpfrom", {2024, 4, 1}, "dtpto", {2025, 3, 31});
    };
    // The deposit and withdrawal registers refuse to run without a bank account, so 106 is
    // entered; otherwise the refusal would come before the missing template is noticed.
    const auto bank = [&](reports::ReportCriteriaWindow* w) {
        wholeYear(w);
        typeInto(w, "txtaccount", "106");
    };
    // Returns a function bound to one code. The code is captured by value, because the parameter
    // is gone by the time the function is called.
    const auto party = [&](const char* code) {
        return [this, code](reports::ReportCriteriaWindow* w) {
            typeInto(w, "txtActCode", code);
            w->date("DTPToDt")->setValue({2024, 5, 31});
        };
    };
    const auto windowMode = [](reports::ReportCriteriaWindow* w) {
        w->findChild<QRadioButton*>("optPrinter")->setChecked(true);
        w->findChild<QRadioButton*>("optWinMode")->setChecked(true);
    };
    const Row rows[] = {
        {"RptLedger",
         [&](auto* w) {
             typeInto(w, "txtActCode", "B01");
             windowMode(w);
         },
         "rptLedger.rpt", "Printing", WithSource, "Information message"},
        {"frmDayBookRpt", wholeYear, "RptDayBook.rpt", "Ok Click", NumberFirst, "Information Message"},
        {"frmJVRegRpt", wholeYear, "RptJVReg.rpt", "", WithSource, "Informative message"},
        {"frmRcptRegRpt", wholeYear, "RptRcptReg.rpt", "", WithSource, "Information message"},
        {"frmPayRegRpt", wholeYear, "RptPayReg.rpt", "", WithSource, "Information message"},
        {"frmCshDepRegRpt", bank, "RptCshDepReg.rpt", "", WithSource, "Informative message"},
        {"frmCshWthRegRpt", bank, "RptWithdrawalReg.rpt", "", WithSource, "Informative message"},
        {"frmIncoRpt", wholeYear, "RptInco.rpt", "", WithSource, "Information message"},
        {"rptBWOST", party("B01"), "rptBillWisRpt.rpt", "Printing", NumberFirst, "Information Message"},
        {"rptBWOSTGrp", party("SC"), "rptBillWisGrp.rpt", "Printing", NumberFirst, "Information Message"},
        {"rptBWAgin", party("B01"), "rptBillWisAge.rpt", "Ok Click", NumberFirst, "Information Message"},
        {"rptTotBal", windowMode, "RptTotBal.rpt", "Printing", WithSource, "Information message"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        scripted().setLenient(true);  // the date moved into the year
        auto* w = qobject_cast<reports::ReportCriteriaWindow*>(byName(r.name));
        ASSERT_TRUE(w);
        r.criteria(w);
        const QString file = QDir(ctx().gAppPath).filePath(r.templ);
        ASSERT_TRUE(QFile::exists(file));
        // The template is taken away after the window has opened and its criteria are entered, so
        // that the report itself is what fails. It is put back right after Ok, before the checks.
        QFile::rename(file, file + ".away");
        const std::size_t before = scripted().shown().size();
        pressOk(w);  // other messages of the run (an empty report's) pass
        scripted().setLenient(false);
        QFile::rename(file + ".away", file);
        ASSERT_GT(scripted().shown().size(), before);
        const auto& told = scripted().shown().back();
        const QString named = *r.step ? QStringLiteral("(%1) ").arg(r.step) : QString();
        const QString description = "File not found: " + QDir::toNativeSeparators(file);
        // For rptBWOST this gives "(Printing) 20507 File not found: " and the path, for
        // frmJVRegRpt "File not found: ", the path and " 20507 Report engine", with no step in
        // front. The whole text is compared, so a changed order or blank fails the case.
        const QString expected = r.form == NumberFirst ? named + "20507 " + description
                                                       : named + description + " 20507 Report engine";
        EXPECT_EQ(told.text.toStdString(), expected.toStdString());
        EXPECT_EQ(told.title.toStdString(), r.title);
        EXPECT_EQ(told.buttons & 0x70, int(ui::vbInformation));
        EXPECT_TRUE(w->isVisible());  // the window goes on
        closeWindow(w);
        QApplication::processEvents();
    }

    scripted().setLenient(true);
    auto* d = qobject_cast<reports::BillWiseWindow*>(fromMenu("mnuBWAdj2"));
    scripted().setLenient(false);
    ASSERT_TRUE(d);
    typeInto(d, "txtActCode", "B01");
    d->date("DTPFrDt")->setValue({2024, 6, 1});
    d->date("DTPToDt")->setValue({2024, 5, 31});
    scripted().expect("ToDate can not be smaller than From Date");
    pressOk(d);
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), d->cmdOk);  // the box moves no focus
    d->date("DTPFrDt")->setValue({2024, 4, 1});
    // The first Ok succeeds and provides the company parameters to look at. Then the template is
    // removed, and the same criteria fail on the second Ok.
    pressOk(d);
    EXPECT_EQ(d->Cr.parameter("CompPhone").toString(), "0484 220011 / ");
    EXPECT_FALSE(d->Cr.hasParameter("CompState"));
    QFile::remove(folder->file("RptAgAAdj.rpt"));
    scripted().expect("(Reporting) 20507 ", ui::vbOK, "Information Message");
    pressOk(d);
    scripted().verify();
    expectStep("Reporting", "\\S");
    closeWindow(d);

    auto* w = qobject_cast<reports::RptRmndLtr*>(fromMenu("mnuRmdLtd2"));
    ASSERT_TRUE(w);
    for (const char* button : {"cmdShow", "CmdPreVw", "cmdPrint", "cmdClose"})
        EXPECT_TRUE(w->findChild<QPushButton*>(button)) << button;
    EXPECT_EQ(w->OptPlain1->text(), "On Plai&n Paper");
    EXPECT_EQ(w->OptLtrHead1->text(), "On Letter &Head");
    w->DTPDate->setValue({2024, 5, 11});
    w->cmdShow->click();
    ASSERT_GE(w->LVWAct->rowCount(), 1);
    w->LVWAct->setChecked(0, true);
    QFile::remove(folder->file("RptRemLet.rpt"));
    for (const auto& [button, step] :
         {std::pair{w->cmdPrint, "Printing"}, std::pair{w->CmdPreVw, "Preview"}}) {
        // No printer, or no template: the first failure the run meets.
        scripted().expect(QStringLiteral("(%1) ").arg(step), ui::vbOK, "Information Message");
        button->click();
        QApplication::processEvents();
        scripted().verify();
        expectStep(step, "\\S");
    }
    // The template is still missing, yet the message names PopTemTbl: the run is written before
    // the template is looked for, so the earlier failure is the one that is told.
    work().execute("CREATE TRIGGER full BEFORE INSERT ON RemLet BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(PopTemTbl) ", ui::vbOK, "Information Message");
    w->cmdPrint->click();
    QApplication::processEvents();
    scripted().verify();
    expectStep("PopTemTbl", ".*disk full");
    work().execute("DROP TRIGGER full");
    closeWindow(w);

    auto* b = qobject_cast<reports::rptDayBook*>(fromMenu("mnuDayBkVX2"));
    ASSERT_TRUE(b);
    b->date("dtpDate")->setValue({2024, 5, 10});
    pressOk(b);
    for (const char* p : {"CompName", "CompAdd1", "CompAdd2", "CompCity", "CompPin", "CompPhone1", "DateRange"})
        EXPECT_TRUE(b->Cr.hasParameter(p)) << p;
    for (const char* p : {"CompState", "CompPhone"})
        EXPECT_FALSE(b->Cr.hasParameter(p)) << p;
    // The failure is put into the build first. Once the trigger is dropped and the template
    // removed, the build passes and the same Ok fails later, under "Ok click" instead of
    // "PopTempTbl".
    work().execute("CREATE TRIGGER full BEFORE INSERT ON DayBook BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(PopTempTbl) ", ui::vbOK, "Information Message");
    pressOk(b);
    scripted().verify();
    expectStep("PopTempTbl", ".*disk full");
    work().execute("DROP TRIGGER full");
    QFile::remove(folder->file("RptDayBook2.rpt"));
    scripted().expect("(Ok click) 20507 ", ui::vbOK, "Information Message");
    pressOk(b);
    scripted().verify();
    expectStep("Ok click", "\\S");
    closeWindow(b);
}

} // namespace
