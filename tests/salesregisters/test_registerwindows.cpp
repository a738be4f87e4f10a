// The register windows opened from their menus and driven with the clerk's
// keys: the kind each Ok uses, the period checks in order, the all-or-selected
// choices, the party-wise groups, the cash submission's numbers, the outputs
// and the short register's TmpArea run.

#include "registers_fixture.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "masters/products/frmSrchPrdAll.h"
#include "platform/report/render.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "printing/golden.h"
#include "reports/sales/RptRegister.h"
#include "services/reports/arearegister.h"
#include "support/window_fit.h"

#include <QAbstractItemView>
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
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports::sales;
using vv::test::scripted;

namespace {

// Drives real windows in a logged-in main window. menu() opens a register and makes it m_window,
// and the helpers below it act on that window: period() and choose() fill it, pressOk() runs it.
// Afterwards its report object Cr still holds the template, title, filter and data files of the
// run, and the tests read them there. Keys go to whatever widget has the focus, so the active
// window and the focus are part of the state each test has to keep right.
class RegisterWindowTest : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        report::installTemplates(folder->path());
        threeBills();
        // showLoggedIn() can fail fatally, and a fatal failure in a called function does not stop
        // its caller. The macro ends SetUp here, and GoogleTest then skips the test body, which
        // would otherwise work on a main window that is not ready.
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }

    // The window a menu item shows, in front and active.
    RptRegister* menu(const char* item)
    {
        // A list left dropped is a popup and would take the next keys and clicks, so it is closed
        // before the menu is used.
        ui::closeDroppedLists();
        mainWindow->menuItem(item)->trigger();
        QApplication::processEvents();
        // The register is found as the active MDI child. If another type of window is in front,
        // the cast gives null, the failure is recorded and m_window keeps its former value, so
        // callers assert on the result before going on.
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<RptRegister*>(sub->widget()) : nullptr;
        EXPECT_TRUE(w) << item;
        if (w) {
            QApplication::processEvents();
            m_window = w;
        }
        return w;
    }
    // Looks the control up by object name anywhere below the current window. A missing name is
    // recorded as a failure but still returned as null, and a caller that uses the result directly
    // would then crash.
    template <class T = QWidget> T* find(const char* name)
    {
        T* c = m_window->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    ui::DatePicker* from() { return find<ui::DatePicker>("DTPFrDt"); }
    ui::DatePicker* to() { return find<ui::DatePicker>("DTPToDt"); }
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        // Focus changes and validation may be queued by the key, so the events are worked off
        // before the caller looks at the result.
        QApplication::processEvents();
    }
    // Sets the dates from code, not through the keyboard. The focus does not move, so the check
    // made on leaving a picker runs later, and only if a picker had the focus.
    void period(const QDate& f, const QDate& t)
    {
        from()->setValue(f);
        to()->setValue(t);
    }
    // Alt+O as the clerk presses it, the focus where it is.
    void pressOk()
    {
        // Guarded pointers are used because an Ok may end with the window gone. The loop below
        // then stops instead of reading a deleted button.
        QPointer<QPushButton> ok = m_window->cmdOk;
        ui::closeDroppedLists();
        key(Qt::Key_O, Qt::AltModifier);
        // A button pressed by its shortcut is animated: it stays down for a moment and clicks when
        // it comes up. The loop waits for that, for at most 500 x 10 ms, about five seconds.
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
        // The preview is looked at and closed; the clerk is back in the window.
        previewShown = false;
        if (QWidget* p = m_window->Cr.previewWindow()) {
            previewShown = true;
            // A preview that sits in an MDI frame is closed through the frame, otherwise an empty
            // frame would stay behind in the main window. A preview without a frame is closed
            // itself.
            auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
            (sub ? static_cast<QWidget*>(sub) : p)->close();
            QApplication::processEvents();
        }
        // Closing a preview can bring some other window to the front. The window under test is
        // made active again so that the next keys reach it.
        activate(m_window);
    }
    // Works for windows inside the MDI area. For a window of its own the parent is no sub window,
    // the cast gives null, and setActiveSubWindow(nullptr) leaves no sub window active. That is
    // why the product-wise tests call focusOk() before each Ok.
    void activate(RptRegister* w)
    {
        m_window = w;
        mainWindow->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
    }
    // Tells whether the last pressOk() found a preview window open. Failure tests use it to show
    // that a message was not followed by a report.
    bool previewShown = false;
    // Joins the values bound to the filter, in the order of the conditions, so one string checks
    // both the values and their order. The second date is the day after the period, because the
    // condition on it is "less than": a period to 30 April gives 2024-05-01 here.
    QString filterValues()
    {
        QStringList v;
        for (const db::Value& x : m_window->Cr.filter().values())
            v << x.toString();
        return v.join(u'|');
    }
    QString title() { return m_window->Cr.parameter("RptTitle").toString(); }
    // The file name without its folder, which differs from test to test. After Cr.reset() it is
    // empty until a run sets a report again.
    QString templateFile() { return QFileInfo(m_window->Cr.reportFileName()).fileName(); }
    QByteArray golden(const char* name)
    {
        QFile g(VV_FINDTESTDATA(QStringLiteral("golden/") + name));
        EXPECT_TRUE(g.open(QIODevice::ReadOnly)) << name;
        return g.readAll();
    }
    // Types a name into the list and leaves it.
    void choose(const char* list, const QString& name)
    {
        auto* c = find<QComboBox>(list);
        c->setFocus();
        QApplication::processEvents();
        ui::closeDroppedLists();
        // The old text is emptied first, because typing would otherwise be added to what the list
        // already shows.
        c->setEditText(QString());
        type(name);
        // Tab leaves the list, and leaving is what starts the look-up of the name. When the name
        // is refused the focus stays in the list, so a test that expects a refusal scripts the
        // message before it calls choose().
        key(Qt::Key_Tab);
        ui::closeDroppedLists();
    }

    // Becomes null by itself when the window is deleted, as can happen after a close.
    QPointer<RptRegister> m_window;
};

TEST_F(RegisterWindowTest, GeneralRegisterToScreenAndToAFileEqualToItsGolden)
{
    auto* w = menu("mnuSalRegG2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Sales Report - General");
    EXPECT_EQ(from()->value(), QDate(2024, 4, 1));
    EXPECT_EQ(to()->value(), QDate(2025, 3, 31));  // today lies after the year
    EXPECT_EQ(from()->displayFormat(), "dd-MM-yyyy");
    EXPECT_EQ(find<QGroupBox>("frDest")->title(), "Out Put");
    EXPECT_TRUE(from()->hasFocus());

    period({2024, 4, 1}, {2024, 4, 30});
    pressOk();
    EXPECT_EQ(templateFile(), "RptPhDtWse.rpt");
    EXPECT_EQ(title(), "Date Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024");
    // The values are the first day, the day after the last, then 1 and 1 for the company and its
    // year, and last the kind 93 that this menu handed over.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-05-01|1|1|93");
    EXPECT_EQ(m_window->Cr.parameter("CompPhone1").toString(), "0484 220011");
    EXPECT_EQ(m_window->Cr.dataFile("masters"), ctx().gMstDbPath);
    EXPECT_EQ(find<QLabel>("lblRpt")->text(), m_window->Cr.reportFileName());
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(report::documentText(m_window->Cr.render()).contains("Paracetamol 500"));

    // File: an empty name runs nothing; a name writes the register's text.
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    EXPECT_TRUE(w->txtFileName->isEnabled());
    // After the reset the report has no file name, so finding it still empty below shows that the
    // Ok stopped before it prepared a run.
    m_window->Cr.reset();
    scripted().expect("Please enter correct file name.", ui::vbOK, "Validation message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(m_window->Cr.reportFileName().isEmpty());
    EXPECT_TRUE(w->txtFileName->hasFocus());
    // The refused Ok left the focus in the file name field, so the name can be typed without
    // setting the focus again.
    type("general.txt");
    scripted().expectWritten(folder->file("general.txt"));
    pressOk();
    QFile out(folder->file("general.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The golden file is the same one that the template test uses for this register and period.
    // Together they show that the window passes on the same criteria as a run built directly in
    // code.
    EXPECT_EQ(out.readAll().toStdString(), golden("RptPhDtWse.txt").toStdString());
}

TEST_F(RegisterWindowTest, ASecondMenuKeepsTheDatesAndTakesTheNewKind)
{
    auto* w = menu("mnuSalRegG2");
    ASSERT_TRUE(w);
    period({2024, 4, 10}, {2024, 6, 30});
    // The general registers share one window. The second menu shows the same instance again with a
    // new caption and kind, and leaves the dates as the clerk set them.
    auto* again = menu("mnuGRNReg2");
    EXPECT_EQ(again, w);
    EXPECT_EQ(w->windowTitle(), "GRN Report - General");
    EXPECT_EQ(from()->value(), QDate(2024, 4, 10));
    // A print dialog setting the kind meanwhile changes nothing.
    ctx().gDocId = 93;
    pressOk();
    EXPECT_EQ(templateFile(), "rptPhDtWseDc.rpt");
    EXPECT_EQ(title(), "Date Wise GRN Report - from 10/04/2024 to 30/06/2024");
    EXPECT_EQ(filterValues(), "2024-04-10|2024-07-01|1|1|94");
}

TEST_F(RegisterWindowTest, DailyCashCreditWindowsKeepTheirOwnDatesAndKinds)
{
    auto* general = menu("mnuGRNReg2");  // leaves kind 94 handed over
    ASSERT_TRUE(general);
    auto* first = menu("mnuPh5Retl2");
    ASSERT_TRUE(first);
    EXPECT_NE(first, general);
    EXPECT_EQ(first->windowTitle(), "Daily Cash Credit");
    period({2024, 4, 1}, {2024, 4, 30});
    // Each call of this menu makes a new window. The two must not share dates, so they are given
    // April and May and are run only after both have been set.
    auto* second = menu("mnuPh5Retl2");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    period({2024, 5, 1}, {2024, 5, 31});
    // Hands another kind to the general register between opening the daily windows and running
    // them. Their filters must still hold the three kinds 93, 96 and 210.
    menu("mnuPurRegG2");  // kind 92 to the general register
    for (auto [w, values] : {std::pair{first, "2024-04-01|2024-05-01|1|1|93|96|210"},
                             std::pair{second, "2024-05-01|2024-06-01|1|1|93|96|210"}}) {
        activate(w);
        pressOk();
        EXPECT_EQ(templateFile(), "RptDailyCashCrd.rpt");
        EXPECT_EQ(filterValues(), values);
        EXPECT_TRUE(title().startsWith("Daily Cash Credit Report - from "));
    }
    // The registry's shared instance is still the general register. The daily windows show the
    // same form but must not take its place, or the next register menu would bring up one of them.
    EXPECT_EQ(app::WindowRegistry::instance().shared("RptPhDtwse"), general);
}

TEST_F(RegisterWindowTest, PeriodChecksInTheirOrder)
{
    struct Case {
        const char* window;
        QDate from, to;
        const char* message;  // "" accepted
        const char* focus;
    };
    const char* const out = "Out of financial year.";
    const char* const order = "From Date Should not be Greater than To Date";
    const char* const invalid = "Date is out of financial year";
    // Some rows break two rules at once to fix which one is told. The second starts on 1 April
    // 2025, past the year's end of 31 March 2025 and also after its own end date, and the year
    // message must win. The area, salesman and short registers make the same checks with their own
    // wording.
    const Case cases[] = {
        {"mnuSalRegG2", {2024, 3, 31}, {2024, 4, 30}, out, "DTPFrDt"},
        {"mnuSalRegG2", {2025, 4, 1}, {2025, 3, 31}, out, "DTPFrDt"},
        {"mnuSalRegG2", {2024, 4, 1}, {2025, 4, 1}, out, "DTPToDt"},
        {"mnuSalRegG2", {2024, 4, 10}, {2024, 3, 31}, out, "DTPFrDt"},  // check 4 before check 5
        {"mnuSalRegG2", {2024, 4, 11}, {2024, 4, 10}, order, "cmdOk"},
        {"mnuSalRegG2", {2024, 4, 10}, {2024, 4, 10}, "", ""},
        {"mnuSalRegP2", {2024, 3, 1}, {2024, 4, 10}, out, "DTPFrDt"},
        {"mnuSalRegDat2", {2024, 4, 1}, {2025, 5, 1}, out, "DTPToDt"},
        {"mnuSalRegArea2", {2024, 3, 1}, {2024, 4, 10}, invalid, "DTPFrDt"},
        {"mnuSalRegArea2", {2024, 4, 1}, {2025, 5, 1}, invalid, "DTPToDt"},
        {"mnuSalRegSMan2", {2024, 4, 11}, {2024, 4, 10}, order, "cmdOk"},
        {"mnuArShort2", {2025, 4, 1}, {2025, 4, 2}, invalid, "DTPFrDt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.from.toString().toStdString() + " " + k.message);
        ASSERT_TRUE(menu(k.window));
        // The windows are used again from row to row, so the report name of an accepted row has to
        // be cleared before the next one is judged by it.
        m_window->Cr.reset();
        // The dates are set while the focus stands on Ok, so no picker is left with them.
        period({2024, 4, 1}, {2024, 4, 30});
        m_window->cmdOk->setFocus();
        QApplication::processEvents();
        period(k.from, k.to);
        // An empty message marks an accepted period. No message box is scripted for it, and the
        // report's file name shows that the run took place.
        if (*k.message)
            scripted().expect(QString::fromLatin1(k.message));
        pressOk();
        scripted().verify();
        if (*k.message) {
            EXPECT_TRUE(m_window->Cr.reportFileName().isEmpty());
            // A date outside the year sends the clerk to the picker named in the row. With the
            // dates in the wrong order neither picker is singled out, and the focus stays on Ok.
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), k.focus);
        } else {
            EXPECT_FALSE(m_window->Cr.reportFileName().isEmpty());
        }
        // Puts valid dates back before the next row opens a window, so a bad date of this row
        // can't bring up a message there.
        period({2024, 4, 1}, {2024, 4, 30});
    }
}

TEST_F(RegisterWindowTest, LeavingAPickerPullsTheDateIntoTheYear)
{
    ASSERT_TRUE(menu("mnuSalRegG2"));
    from()->setFocus();
    // The date is set while the picker has the focus, so the check runs when Enter leaves it. 1
    // February 2024 lies before the year, and the picker is set to its first day, 1 April.
    from()->setValue({2024, 2, 1});
    scripted().expect("Date is ealier than the selected financial year. 01-04-2024 will be assigned.");
    key(Qt::Key_Return);  // Enter in a picker moves on as Tab
    scripted().verify();
    EXPECT_EQ(from()->value(), QDate(2024, 4, 1));
    // The date was corrected, not refused, so the focus moves on to the next picker.
    EXPECT_TRUE(to()->hasFocus());
}

TEST_F(RegisterWindowTest, PartyWiseChoicesGroupsAndItsGolden)
{
    auto* w = menu("mnuSalRegP2");
    ASSERT_TRUE(w);
    auto* list = find<QComboBox>("CmbSelected");
    EXPECT_EQ(w->windowTitle(), "Sales Report - Party Wise");
    EXPECT_EQ(find<QGroupBox>("frDest")->title(), "Destination");
    EXPECT_FALSE(w->optFile->isVisible());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->itemText(0), "");  // the blank first entry
    // The group choices belong to the Detail form of the register. Summary is chosen when the
    // window opens, so they have to be out of sight.
    for (const char* hidden : {"chkSelPrdMn", "cmbPrdMn", "chkSelPrdSub", "cmbPrdSubGrp"})
        EXPECT_FALSE(find(hidden)->isVisible()) << hidden;

    // Summary, all parties, April and May: the golden text.
    period({2024, 4, 1}, {2024, 5, 31});
    pressOk();
    EXPECT_EQ(templateFile(), "RptSalPhPrtyWse13.rpt");
    EXPECT_EQ(report::documentTextBytes(w->Cr.render()).toStdString(), golden("RptSalPhPrtyWse13.txt").toStdString());

    // Printer: the same register printed.
    const QString pdf = folder->file("printed.pdf");
    // Replaces the factory for the whole process with one that prints to a PDF file. The former
    // factory is kept and put back right after the run, or later tests would print through this
    // one. The path is captured by copy, so the factory does not depend on this test's variable.
    const report::PrinterFactory previous = report::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    w->optPrinter->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(w->optPrinter->isChecked());
    pressOk();
    report::setPrinterFactory(previous);
    EXPECT_EQ(w->Cr.destination(), report::Destination::Printer);
    // Only the size is looked at, because the bytes of a PDF can differ from run to run. A file
    // that is not empty shows that the printer was really used.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    w->optScreen->setChecked(true);

    // Selected: a name not in the master keeps the focus; the apostrophe cannot be typed.
    find<QRadioButton>("OptSelected")->setChecked(true);
    EXPECT_TRUE(list->isEnabled());
    // The message is scripted before the name is typed, because the look-up runs inside choose(),
    // as Tab leaves the list.
    scripted().expect("Party Name does not found", ui::vbOK, "Validation Message");
    choose("CmbSelected", "Nobody");
    scripted().verify();
    EXPECT_TRUE(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));
    list->setEditText(QString());
    // The apostrophe is dropped as it is typed. The trailing blank and the lower case stay in the
    // text, and the look-up still finds the account, as the tag with Arun's id shows.
    type("ar'un medicals ");
    EXPECT_EQ(list->currentText(), "arun medicals ");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    EXPECT_EQ(ui::tag(list), QString::number(Arun));

    // Detail with both groups: party, main, sub in that order, both names in the title.
    find<QRadioButton>("OpDetail")->setChecked(true);
    auto* main = find<QComboBox>("cmbPrdMn");
    auto* subs = find<QComboBox>("cmbPrdSubGrp");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(subs->count(), 4);  // blank and all three sub groups
    // Ticking the box without choosing a group is an unfinished choice. Ok must ask for the group
    // rather than run without the condition.
    find<QCheckBox>("chkSelPrdMn")->setChecked(true);
    scripted().expect("Please Select the Main Group.", ui::vbOK, "Validation Message");
    pressOk();
    scripted().verify();
    main->setFocus();
    main->setCurrentIndex(main->findText("Allopathy"));
    // The sub groups are filled again when the main group is left, not when its entry changes. Tab
    // is therefore needed before counting them: the four entries become three.
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    EXPECT_EQ(subs->count(), 3);  // blank, Capsules, Tablets
    find<QCheckBox>("chkSelPrdSub")->setChecked(true);
    scripted().expect("Please Select the Sub Group.", ui::vbOK, "Validation Message");
    pressOk();
    scripted().verify();
    subs->setCurrentIndex(subs->findText("Tablets"));
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "RptSalPhDetPrtyWse13.rpt");
    // After the kind and the two ones come the party 101, the main group 3 and the sub group 7.
    // The order matters, since the values are bound to the conditions by position.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|101|3|7");
    EXPECT_EQ(title(), "Party Wise Sales Invoice Report - from 01/04/2024 to 31/05/2024 Main Product : Allopathy "
                       "Sub Product : Tablets");
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("Paracetamol 500"));
    EXPECT_FALSE(text.contains("Cough Syrup"));

    // Back to Summary: the groups cleared, the party alone.
    find<QRadioButton>("OptSummary")->setChecked(true);
    EXPECT_FALSE(find<QCheckBox>("chkSelPrdMn")->isChecked());
    pressOk();
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|101");

    // All clears the choice; Selected again with nothing chosen asks for one.
    find<QRadioButton>("OptAll")->setChecked(true);
    EXPECT_EQ(list->currentText(), "");
    find<QRadioButton>("OptSelected")->setChecked(true);
    scripted().expect("Please Select the Party.", ui::vbOK, "Validation Message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    // The list may be dropped for the clerk after the message. The focus can then be on the list,
    // on its edit line or in the opened view, and each of these counts as being back at the list.
    EXPECT_TRUE(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()) || list->view()->isVisible());
}

TEST_F(RegisterWindowTest, PartyWiseDetailOfAMainGroupEqualsItsGolden)
{
    auto* w = menu("mnuSalRegP2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    // The choices are made with Space, as the clerk would make them, so the handlers for a real
    // change of the buttons run.
    find<QRadioButton>("OpDetail")->setFocus();
    key(Qt::Key_Space);
    find<QCheckBox>("chkSelPrdMn")->setFocus();
    key(Qt::Key_Space);
    auto* main = find<QComboBox>("cmbPrdMn");
    main->setFocus();
    ui::closeDroppedLists();
    main->setCurrentIndex(main->findText("Allopathy"));
    // Setting the index does not leave the list. Moving the focus to Ok does, and the main group
    // is then complete when the run starts.
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(templateFile(), "RptSalPhDetPrtyWse13.rpt");
    EXPECT_EQ(report::documentTextBytes(w->Cr.render()).toStdString(),
              golden("RptSalPhDetPrtyWse13.txt").toStdString());
}

TEST_F(RegisterWindowTest, AreaAndSalesmanChoices)
{
    auto* w = menu("mnuSalRegArea2");
    ASSERT_TRUE(w);
    // The menu sets no caption: the window shows its own, as its twin does.
    EXPECT_EQ(w->windowTitle(), "Sales Man wise Report");
    EXPECT_EQ(find<QGroupBox>("fraAllOrSelected")->title(), "Sales Man");
    auto* list = find<QComboBox>("CmbSelected");
    EXPECT_EQ(list->itemText(0), "North Zone");  // no blank entry
    period({2024, 4, 1}, {2024, 5, 31});
    find<QRadioButton>("OptSelected")->setChecked(true);
    // With nothing chosen the Ok itself asks for an area. The next message comes from another
    // place, the look-up made on leaving the list with an unknown name.
    scripted().expect("Please Select the Area name.", ui::vbOK, "Validation Message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    scripted().expect("Area Name does not found", ui::vbOK, "Validation Message");
    choose("CmbSelected", "West");
    scripted().verify();
    list->setEditText(QString());
    // The blank in front and the lower case are no bar to the look-up. The tag takes the area's
    // number, which is the 7 at the end of the filter.
    type(" north zone");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    pressOk();
    EXPECT_EQ(templateFile(), "RptPhAreaWse.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|7");
    EXPECT_EQ(title(), "Area Wise Sales Invoice Report - from 01/04/2024 to 31/05/2024");
    // "07" and "7" are both area 7.
    QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("S1") && text.contains("S3"));
    EXPECT_FALSE(text.contains("S2"));
    // All keeps the text and tag but selects every area.
    find<QRadioButton>("OptAll")->setChecked(true);
    // Here All leaves the choice standing, unlike the party-wise register, which clears it. The
    // filter must therefore go by the option button and not by the tag: the 7 is gone from the
    // values although the tag still holds it.
    EXPECT_EQ(list->currentText(), "North Zone");
    EXPECT_EQ(ui::tag(list), "7");
    pressOk();
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1");

    auto* s = menu("mnuSalRegSMan2");
    ASSERT_TRUE(s);
    period({2024, 4, 1}, {2024, 5, 31});
    find<QRadioButton>("OptSelected")->setChecked(true);
    scripted().expect("SalesMan Name does not found", ui::vbOK, "Validation Message");
    choose("CmbSelected", "Arun Medicals");  // an account, but no salesman
    scripted().verify();
    // The refused name is still in the list and has to be removed before the right one is typed.
    m_window->findChild<QComboBox*>("CmbSelected")->setEditText(QString());
    type("RAVI KUMAR");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    pressOk();
    EXPECT_EQ(templateFile(), "RptPhSManWse.rpt");
    // 201 is the salesman's account, found although the name was typed in capitals.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|201");
    EXPECT_EQ(title(), "Sales Man Wise Sales Invoice Report - from 01/04/2024 to 31/05/2024");
}

TEST_F(RegisterWindowTest, AMissingTemplateIsReportedInEachWindowsForm)
{
    struct Case {
        const char* menu;
        const char* file;
        const char* message;
        const char* title;
    };
    // The four windows tell the same event in three ways: the general register and the summary
    // give number 20507, the latter with "Report engine" in front of the description, while the
    // party-wise and salesman registers say that a file is missing. Both the text and the box
    // title are checked.
    const Case cases[] = {
        {"mnuSalRegG2", "RptPhDtWse.rpt", "Reporting : 20507 : File not found: ", "Informative Message"},
        {"mnuSalRegDat2", "rptPhSummary.rpt", "Reporting : 20507 : Report engine : File not found: ",
         "Informative Message"},
        {"mnuSalRegP2", "RptSalPhPrtyWse13.rpt", "Following file is missing.", "Information message"},
        {"mnuSalRegSMan2", "RptPhSManWse.rpt", "Following file is missing.", "Information message"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.menu);
        // The file is removed from the test's own folder, where SetUp installed the templates, so
        // the next test finds it there again.
        ASSERT_TRUE(QFile::remove(folder->file(k.file)));
        ASSERT_TRUE(menu(k.menu));
        scripted().expect(k.message, ui::vbOK, k.title);
        pressOk();
        scripted().verify();
        EXPECT_FALSE(previewShown);
    }
}

TEST_F(RegisterWindowTest, AMasterThatCannotBeReadSaysSoAndKeepsTheWindow)
{
    ASSERT_TRUE(menu("mnuSalRegArea2"));
    find<QRadioButton>("OptSelected")->setChecked(true);
    // Dropping the table makes the look-up fail in the database, which is not the same as a name
    // that isn't found. The message names the handler, and the tag stays empty, so no area is
    // taken from a failed read.
    mst().execute("DROP TABLE AreaMst");
    scripted().expect("(Validating)", ui::vbOK, "Information Message");
    choose("CmbSelected", "North Zone");
    scripted().verify();
    EXPECT_EQ(ui::tag(find<QComboBox>("CmbSelected")), "");

    ASSERT_TRUE(menu("mnuSalRegP2"));
    // The main and sub groups come from separate reads. With this table gone the main list holds
    // its blank entry alone, while the sub groups still fill with a blank and three names.
    mst().execute("DROP TABLE PrdGrpMn");
    scripted().expect("(PopComboPrdMn) ", ui::vbOK, "Information");
    find<QRadioButton>("OpDetail")->setChecked(true);
    scripted().verify();
    EXPECT_EQ(find<QComboBox>("cmbPrdMn")->count(), 1);  // the blank entry alone
    EXPECT_EQ(find<QComboBox>("cmbPrdSubGrp")->count(), 4);
}

TEST_F(RegisterWindowTest, CashSubmissionNumbersAndItsKindFromCreation)
{
    auto* w = menu("mnuPh2Retl2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Cash Submission");
    auto* pref = find<QLineEdit>("txtPrefix");
    auto* lo = find<QLineEdit>("TxtFrom");
    auto* hi = find<QLineEdit>("TxtTo");
    EXPECT_TRUE(lo->isVisible());
    // The summary register menu meanwhile hands over kind 93 to the shared window.
    auto* shared = menu("mnuSalRegDat2");
    ASSERT_TRUE(shared);
    EXPECT_NE(shared, w);
    EXPECT_FALSE(shared->findChild<QLineEdit*>("TxtFrom")->isVisible());
    activate(w);

    w->cmdOk->setFocus();
    scripted().expect("There is no From Doc no. or To Doc no range.", ui::vbOK, "Informative message...");
    pressOk();
    scripted().verify();

    lo->setFocus();
    // Non-digits are refused while typing, so "1x2" leaves 12 in the field.
    type("1x2");  // letters have no effect
    EXPECT_EQ(lo->text(), "12");
    key(Qt::Key_Tab);
    // The range is checked on leaving the second field. 12 to 5 runs backwards, so the message
    // comes and the focus stays there for a correction.
    type("5");
    scripted().expect("From Doc no. must be less than To Doc no.", ui::vbOK, "Informative message...");
    key(Qt::Key_Tab);
    scripted().verify();
    EXPECT_TRUE(hi->hasFocus());
    // One Backspace removes the single digit 5. The range then becomes 12 to 12, and equal ends
    // are accepted.
    key(Qt::Key_Backspace);
    type("12");
    key(Qt::Key_Tab);
    pref->setFocus();
    type(" ab ");
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "rptPhSumNew.rpt");
    EXPECT_EQ(title(), "  Cash submission Report - from Doc no.  12 to 12");
    // Each question mark is matched by one value in the line below: the two dates, 1 and 1, the
    // kind 210, the prefix and both numbers. The prefix was typed as " ab " and is bound as AB,
    // since the condition compares the trimmed upper-case form of the stored one.
    EXPECT_EQ(m_window->Cr.filter().sql().toStdString(),
              "(SP.DocDate >= ?) AND (SP.DocDate < ?) AND (SP.NewId = ?) AND (SP.OldId = ?) AND (SP.DocId = ?) "
              "AND (upper(trim(SP.DocPref)) = ?) AND (SP.DocNo BETWEEN ? AND ?)");
    EXPECT_EQ(filterValues(), "2024-04-01|2025-04-01|1|1|210|AB|12|12");

    auto* invoice = menu("mnuPh3Retl2");
    ASSERT_TRUE(invoice);
    // The cash invoice window is the same form without the number range. It goes by dates alone,
    // so its filter ends with the kind and its title names the period in place of the numbers.
    EXPECT_FALSE(find<QLineEdit>("TxtFrom")->isVisible());
    pressOk();
    EXPECT_EQ(templateFile(), "RptCashInvoice.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2025-04-01|1|1|210");
    EXPECT_EQ(title(), "  Cash Invoice Summary Report - from 01/04/2024 to 31/03/2025");
}

// ---- product-wise register, its retail statements and the patient register ----

class ProductWiseWindowTest : public RegisterWindowTest {
protected:
    // The product-wise register is a window of its own beside the main
    // window: the one a menu shows, made active for the clerk's keys.
    RptRegister* ownMenu(const char* item)
    {
        ui::closeDroppedLists();
        // The windows that exist before the click are noted so that a new one can be told from
        // them afterwards.
        const QList<RptRegister*> before = mainWindow->findChildren<RptRegister*>();
        mainWindow->menuItem(item)->trigger();
        QApplication::processEvents();
        // A retail menu makes a new window; a register menu shows the one instance.
        RptRegister* w = qobject_cast<RptRegister*>(app::WindowRegistry::instance().shared("RptPhPrdWse"));
        for (RptRegister* r : mainWindow->findChildren<RptRegister*>())
            if (r->isWindow() && r->isVisible() && !before.contains(r))
                w = r;
        EXPECT_TRUE(w) << item;
        if (w) {
            m_window = w;
            w->activateWindow();
            // Activation by the window system comes with a delay, and QApplication::focusWidget()
            // belongs to the active window. Without the wait the next keys could still go to the
            // main window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            QApplication::processEvents();
        }
        return w;
    }
    // To be called before pressOk() for a window of its own, because the end of the last pressOk()
    // activates MDI sub windows only and does not bring this one to the front.
    void focusOk()
    {
        m_window->activateWindow();
        QApplication::processEvents();
        m_window->cmdOk->setFocus();
    }
    // Stores a patient row for a bill by its SPId. The name goes in exactly as given, so tests can
    // use leading blanks and blank names.
    void patient(qint64 sale, const QString& name)
    {
        year().execute("INSERT INTO PatInfo (SPId, PatName, DrName) VALUES (?, ?, 'Dr Nair')", {sale, name});
    }
    // The sales product list of April and May (its window in `sub`), with
    // the first product the advance search lists ticked as the clerk ticks
    // it, and the keyboard on its Ok.
    RptRegister* productListWithOneTicked(QMdiSubWindow*& sub)
    {
        ctx().gDocId = 93;
        mainWindow->openWindow("RptPrdWseAdv");
        QApplication::processEvents();
        sub = mainWindow->mdiArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<RptRegister*>(sub->widget()) : nullptr;
        if (!w) {
            ADD_FAILURE() << "RptPrdWseAdv did not open";
            return nullptr;
        }
        m_window = w;
        period({2024, 4, 1}, {2024, 5, 31});
        find<QRadioButton>("OptSelected")->setChecked(true);
        // The click on CmdAdvance opens a modal window and does not return until that closes, so
        // nothing after it could fill the window in. A timer started beforehand looks every 20 ms
        // for the modal window and works it from within its own event loop.
        QTimer picker;
        picker.setInterval(20);
        QObject::connect(&picker, &QTimer::timeout, [&picker] {
            if (auto* d = qobject_cast<masters::products::frmSrchMultiPrd*>(QApplication::activeModalWidget())) {
                // Stopped first, because the steps below may run events and the timer would
                // otherwise enter the same window a second time.
                picker.stop();
                d->txtPrdName->setText("*");
                // Called directly to do what leaving the name field does, which fills the list.
                // The first row can be ticked only after that.
                d->nameLeft();
                d->lvwPrd->setChecked(0, true);
                d->cmdOk->click();
            }
        });
        picker.start();
        find<QPushButton>("CmdAdvance")->click();
        mainWindow->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
        activate(w);
        w->cmdOk->setFocus();
        // The main window becomes active again some time after the modal one has closed. The wait,
        // of at most two seconds, makes sure that the caller's Alt+O reaches this window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdOk->hasFocus(); }, 2000));
        return w;
    }
};

TEST_F(ProductWiseWindowTest, RegisterBothAllEqualsItsGoldenAndTheChoicesNarrowIt)
{
    auto* w = ownMenu("mnuSalPrd2");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), "Product Wise Report");
    EXPECT_FALSE(w->optFile->isVisible());
    auto* party = find<QComboBox>("cmbPrtySelected");
    auto* product = find<QComboBox>("CmbSelected");
    EXPECT_FALSE(party->isEnabled());
    EXPECT_FALSE(product->isEnabled());
    EXPECT_EQ(party->itemText(0), "");                 // the party list's blank first entry
    EXPECT_EQ(product->itemText(0), "Cough Syrup");    // products by name, no blank entry
    EXPECT_EQ(from()->value(), QDate(2024, 4, 1));

    period({2024, 4, 1}, {2024, 5, 31});
    focusOk();
    pressOk();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(templateFile(), "RptPhPrdWse.rpt");
    // Five values mean the dates, the kind and the company's pair, with no product and no party
    // condition.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1");
    EXPECT_EQ(title(), "Product Wise Sales Invoice Report  - from 01/04/2024 to 31/05/2024");
    EXPECT_EQ(report::documentTextBytes(w->Cr.render()).toStdString(), golden("RptPhPrdWse.txt").toStdString());
    EXPECT_TRUE(w->lblRpt->text().endsWith("RptPhPrdWse.rpt"));

    // Both Selected, nothing chosen: the product is asked for first.
    find<QRadioButton>("OptPrtySelected")->setChecked(true);
    find<QRadioButton>("OptSelected")->setChecked(true);
    // With both choices open this register asks for the product, and only when that is settled for
    // the party. The patient register asks in the other order, so the two must not be merged
    // without care.
    scripted().expect("Please Select the product.", ui::vbOK, "Validation Message");
    focusOk();
    pressOk();
    scripted().verify();

    // The product list drops a typed apostrophe; a name in another case with blanks is found.
    scripted().expect("Product Name doesn't found", ui::vbOK, "Validation Message");
    choose("CmbSelected", "Aspirin");
    scripted().verify();
    product->setEditText(QString());
    type(" para'cetamol 500 ");
    EXPECT_EQ(product->currentText(), " paracetamol 500 ");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    // The typed text had a blank at each end, lower case and an apostrophe that was dropped. It
    // still finds product 1.
    EXPECT_EQ(ui::tag(product), "1");

    scripted().expect("Please Select the Party.", ui::vbOK, "Validation Message");
    focusOk();
    pressOk();
    scripted().verify();
    // The party list takes the apostrophe as an ordinary character.
    scripted().expect("Party Name does not found", ui::vbOK, "Validation Message");
    // This list lets the apostrophe through, so the look-up really gets "Arun's". It must come
    // back as a name not found and not as a database error, and the text must stay for the clerk
    // to correct.
    choose("cmbPrtySelected", "Arun's");
    scripted().verify();
    EXPECT_EQ(party->currentText(), "Arun's");
    choose("cmbPrtySelected", "arun medicals");
    EXPECT_EQ(ui::tag(party), QString::number(Arun));
    focusOk();
    pressOk();
    // The last two values are the product, 1, and the party, 101, in that order. The 1 and 1
    // before them belong to the company and year.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|1|101");
    // The names as the lists show them once found.
    EXPECT_EQ(title(), "Product Wise Sales Invoice Report For the Product : Paracetamol 500  Party : Arun Medicals - "
                       "from 01/04/2024 to 31/05/2024");
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("Paracetamol 500"));
    EXPECT_FALSE(text.contains("Bharat Pharma"));
    EXPECT_FALSE(text.contains("Cough Syrup"));

    // All only disables a list: its choice stays for later, no condition goes.
    find<QRadioButton>("OptAll")->setChecked(true);
    EXPECT_FALSE(product->isEnabled());
    EXPECT_EQ(ui::tag(product), "1");
    focusOk();
    pressOk();
    // The product's 1 has gone although its tag is still set, and the party's 101 has moved up.
    // The option button decides, not the tag.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|101");

    // A second register menu re-sets the kind and caption of the same window, keeping the criteria.
    EXPECT_EQ(ownMenu("mnuPurRegParty2"), w);
    EXPECT_EQ(w->windowTitle(), "Purchase Report - Product Wise");
    focusOk();
    pressOk();
    // The kind has changed from 93 to 92 with the menu, while the dates and the party are those
    // set before.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|92|1|1|101");
    EXPECT_EQ(title(), "Product Wise Purchase Voucher Report For the Party : Arun Medicals - from 01/04/2024 to "
                       "31/05/2024");
}

TEST_F(ProductWiseWindowTest, RetailStatementsKeepTheirKindsAndFlagsAfterARegisterMenu)
{
    // Account 1 is the cash account here, so the first bill is a cash sale and the second, to
    // Bharat, is a credit sale. Their numbers R1 and R2 tell the statements apart below.
    document(210, "R", 1, {2024, 4, 8}, 1, "", 0, {{1, 3, 12.50}});       // cash sale
    document(210, "R", 2, {2024, 4, 9}, Bharat, "", 0, {{2, 1, 45.00}});  // on credit
    auto* credit = ownMenu("mnuPh6Retl2");
    ASSERT_TRUE(credit);
    EXPECT_EQ(credit->windowTitle(), "Product Wise Credit Sales Statement");
    auto* sales = ownMenu("mnuPh1Rtl2");
    ASSERT_TRUE(sales);
    EXPECT_NE(sales, credit);
    // Opened last on purpose. The register's menu hands over kind 96, and the two statements
    // opened before it must keep their own kind 210.
    auto* register_ = ownMenu("mnuSalRetPrd2");  // the register, kind 96
    ASSERT_TRUE(register_);
    EXPECT_NE(register_, credit);
    EXPECT_NE(register_, sales);

    struct Case {
        RptRegister* w;
        const char* file;
        const char* values;
        const char* title;
        bool cashSale;
    };
    // The credit statement's filter has a sixth value, 1, the cash account. With it R1 stays out
    // and R2 is printed. The sales statement has no such value and shows R1. The register finds no
    // bill of kind 96 and so shows neither.
    const Case cases[] = {
        {credit, "RptCreditSal.rpt", "2024-04-01|2024-05-01|210|1|1|1",
         "Product Wise Credit Sales Statement Report - from 01/04/2024 to 30/04/2024", false},
        {sales, "rptProdWiseSalNew.rpt", "2024-04-01|2024-05-01|210|1|1",
         "Product Wise Sales Statement Report  - from 01/04/2024 to 30/04/2024", true},
        {register_, "RptPhPrdWse.rpt", "2024-04-01|2024-05-01|96|1|1",
         "Product Wise Sales Return Report  - from 01/04/2024 to 30/04/2024", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        m_window = k.w;
        period({2024, 4, 1}, {2024, 4, 30});
        focusOk();
        pressOk();
        EXPECT_EQ(templateFile(), k.file);
        EXPECT_EQ(filterValues(), k.values);
        EXPECT_EQ(title(), k.title);
        EXPECT_EQ(report::documentText(k.w->Cr.render()).contains("R1"), k.cashSale);
    }
    EXPECT_TRUE(report::documentText(credit->Cr.render()).contains("R2"));
}

TEST_F(ProductWiseWindowTest, PatientRegisterAsksForThePartyFirstAndShowsThePatients)
{
    const qint64 sale = document(210, "R", 1, {2024, 4, 8}, Arun, "", 0, {{1, 3, 12.50}});
    patient(sale, " RAM KUMAR");
    auto* w = menu("mnuSalRetlPrdWise2");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isWindow());  // a child of the main window
    EXPECT_EQ(w->windowTitle(), "Sales retail - Product wise");
    // This window has no label for the template's path, unlike the product-wise register, so code
    // shared by both must allow for a null lblRpt.
    EXPECT_EQ(w->lblRpt, nullptr);
    find<QRadioButton>("OptPrtySelected")->setChecked(true);
    find<QRadioButton>("OptSelected")->setChecked(true);
    // Both choices are open again, and here the party is asked for first.
    scripted().expect("Please Select the Party.", ui::vbOK, "Validation Message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    find<QRadioButton>("OptPrtyAll")->setChecked(true);
    find<QRadioButton>("OptAll")->setChecked(true);
    period({2024, 4, 1}, {2024, 4, 30});
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "RptPhPrdWsePnt13.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-05-01|210|1|1");
    EXPECT_EQ(title(), "Product Wise Sales Invoice Report - from 01/04/2024 to 30/04/2024");
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("RAM KUMAR"));
    EXPECT_FALSE(text.contains("Bharat Pharma"));  // the kind-93 bills stay out
}

TEST_F(ProductWiseWindowTest, CashCreditByPatientAndPartyEqualsItsGolden)
{
    const qint64 retail = document(210, "R", 1, {2024, 4, 8}, 1, "", 0, {{1, 3, 12.50}});  // to cash
    // Every bill first gets its own account as the customer. The cash sale is then given to Arun,
    // so it is booked to cash but can still be found under his name.
    year().execute("UPDATE SP SET CntId = Act1Id");
    year().execute("UPDATE SP SET CntId = ? WHERE SPId = ?", {Arun, retail});  // the cash sale's customer
    patient(1, " RAM KUMAR");
    patient(3, " SITA");
    patient(retail, " RAM KUMAR");
    patient(2, "   ");  // the purchase's blank name: not listed
    auto* w = menu("mnuSalCsCr2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Sales Report Cash-Credit");
    auto* parties = find<QComboBox>("CmbPrt");
    auto* patients = find<QComboBox>("CmbPnt");
    EXPECT_FALSE(find<QGroupBox>("fraParty")->isEnabled());
    EXPECT_FALSE(patients->isEnabled());
    EXPECT_FALSE(patients->isEditable());
    // Three named rows give two entries, because RAM KUMAR has two bills and is listed once. The
    // purchase's name of blanks gives no entry.
    EXPECT_EQ(patients->count(), 2);
    EXPECT_EQ(patients->itemText(0), " RAM KUMAR");
    EXPECT_EQ(parties->itemText(0), "Arun Medicals");  // no blank entry

    // The date checks in their order.
    period({2024, 5, 2}, {2024, 5, 1});
    // 2 May to 1 May lies wholly inside the year, so the message is the one for the order of the
    // dates, in this window's own wording.
    scripted().expect("To Date should not be smaller than from date");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();

    // Patient And PArty, both All: the second template, the golden text.
    period({2024, 4, 1}, {2024, 5, 31});
    find<QRadioButton>("OptParty")->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(find<QRadioButton>("OptParty")->isChecked());
    // Choosing the party form brings its frame into use with All set, so Ok can be pressed at once
    // without a party.
    EXPECT_TRUE(find<QRadioButton>("OptPrtAll")->isChecked());
    EXPECT_FALSE(parties->isEnabled());
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "RptSalCsCrPnt2.rpt");
    EXPECT_EQ(m_window->Cr.parameter("DateRange").toString(), "From : 01-04-2024   To : 31-05-2024");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|1|1|93|210");
    EXPECT_EQ(report::documentTextBytes(w->Cr.render()).toStdString(), golden("RptSalCsCrPnt2.txt").toStdString());

    // A patient as stored, leading blank and all, and one party.
    find<QRadioButton>("OptPntSelected")->setChecked(true);
    patients->setCurrentIndex(0);
    find<QRadioButton>("OptPrtSelected")->setChecked(true);
    parties->setCurrentIndex(parties->findText("Arun Medicals"));
    w->cmdOk->setFocus();
    pressOk();
    // The party goes into this filter by name and not by number, and the patient keeps the blank
    // in front. Trimming the chosen name would make it differ from the stored one and the bill
    // would not be found.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|1|1|93|210|Arun Medicals| RAM KUMAR");
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("R1"));  // the cash sale of the party's customer
    EXPECT_FALSE(text.contains("S3"));
    EXPECT_FALSE(text.contains("Bharat Pharma"));

    // Back to Patient: the party frame out of use, the first template.
    find<QRadioButton>("OptPatient")->setChecked(true);
    // Neither party button stays set while the frame is out of use. The filter below shows the
    // effect: the party's name is gone and the patient remains.
    EXPECT_FALSE(find<QRadioButton>("OptPrtAll")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("OptPrtSelected")->isChecked());
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "RptSalCsCrPnt1.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|1|1|93|210| RAM KUMAR");
}

// A chosen patient longer than 48 characters holds the list against typed
// keys; a shorter one lets a key choose. A run that fails is told as
// "(Printing)  " with its description and its number twice.
TEST_F(ProductWiseWindowTest, CashCreditLongNamesHoldTheListAndAFailedRunIsTold)
{
    // The word with its blank has 13 characters, so four of them make 52, and trimming the last
    // blank leaves 51. That is above the limit of 48.
    const QString longName = QString("RAMACHANDRAN ").repeated(4).trimmed();  // 51 characters
    ASSERT_GT(longName.length(), 48);
    patient(1, longName);
    patient(3, "SITA");
    auto* w = menu("mnuSalCsCr2");
    ASSERT_TRUE(w);
    auto* patients = find<QComboBox>("CmbPnt");
    find<QRadioButton>("OptPntSelected")->setChecked(true);
    ASSERT_TRUE(patients->isEnabled());
    patients->setFocus();
    ui::closeDroppedLists();
    patients->setCurrentIndex(patients->findText(longName));
    // S would normally jump to SITA. The long name that is chosen holds the list, so the entry
    // stays.
    QTest::keyClick(patients, Qt::Key_S);
    EXPECT_EQ(patients->currentText(), longName);
    patients->setCurrentIndex(patients->findText("SITA"));
    // SITA has four characters, so here the key works as usual and R jumps to the long name.
    QTest::keyClick(patients, Qt::Key_R);
    EXPECT_EQ(patients->currentText(), longName);

    // The window opens in its patient form, which uses the first template, so that is the file to
    // take away.
    ASSERT_TRUE(QFile::remove(folder->file("RptSalCsCrPnt1.rpt")));
    period({2024, 4, 1}, {2024, 5, 31});
    scripted().expect("(Printing)  ", ui::vbOK, "Information message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    EXPECT_TRUE(scripted().shown().back().text.startsWith("(Printing)  "));
}

TEST_F(ProductWiseWindowTest, ProductListGroupsAndItsChecks)
{
    ctx().gDocId = 93;  // left by the last menu; nothing opens the window but a caller
    mainWindow->openWindow("RptPrdWseAdv");
    QApplication::processEvents();
    QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
    auto* w = sub ? qobject_cast<RptRegister*>(sub->widget()) : nullptr;
    ASSERT_TRUE(w);
    m_window = w;
    EXPECT_EQ(w->windowTitle(), "Product Wise Sales Report");
    auto* mainGroups = find<QComboBox>("cmbMnGrp");
    auto* subGroups = find<QComboBox>("cmbGrp");
    EXPECT_FALSE(mainGroups->isVisible());
    EXPECT_FALSE(find<QPushButton>("CmdAdvance")->isVisible());
    EXPECT_EQ(mainGroups->itemText(0), "All main groups");

    period({2024, 4, 1}, {2024, 5, 31});
    find<QRadioButton>("optMnGrp")->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(mainGroups->isVisible());
    mainGroups->setCurrentIndex(mainGroups->findText("Allopathy"));
    EXPECT_EQ(subGroups->count(), 3);  // All sub groups, Capsules, Tablets
    subGroups->setCurrentIndex(subGroups->findText("Tablets"));
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "RptPrdWseGrp.rpt");
    // Only the sub group's id 7 goes into the filter. The main group's 3 is not added when a sub
    // group is chosen.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|7");
    EXPECT_EQ(title(), "Product Wise Sales report - from 01/04/2024 to 31/05/2024");
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("Tablets"));
    EXPECT_FALSE(text.contains("Cough Syrup"));

    // All main groups puts the sub groups back: no stale sub group goes with the plain template.
    mainGroups->setCurrentIndex(0);
    // One entry is left, the one for all sub groups. Had Tablets stayed chosen, its 7 would be
    // sent with a template that is not the grouped one.
    EXPECT_EQ(subGroups->count(), 1);
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "RptPrdWseAdv.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1");

    // Selected Advance with nothing gathered, then a party asked for.
    find<QRadioButton>("OptSelected")->setChecked(true);
    EXPECT_TRUE(find<QPushButton>("CmdAdvance")->isVisible());
    EXPECT_FALSE(mainGroups->isVisible());
    // The clerk may press Ok before gathering any product. The register must ask for them rather
    // than print an empty or a full list.
    scripted().expect("Select the products.", ui::vbOK, "Validation Message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    find<QRadioButton>("optOneProduct")->setChecked(true);
    find<QRadioButton>("optSelectedPrty")->setChecked(true);
    scripted().expect("Select the Party.", ui::vbOK, "Validation message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();

    // Leaving the party list looks nothing up; a name not in it is no party at Ok.
    choose("cmbPrtySelected", "Arun's");
    EXPECT_EQ(find<QComboBox>("cmbPrtySelected")->currentText(), "Arun's");
    // The unknown name was accepted without a word when the list was left, so it is Ok that has to
    // turn it down.
    scripted().expect("Select the Party.", ui::vbOK, "Validation message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    choose("cmbPrtySelected", "Arun Medicals");
    w->cmdOk->setFocus();
    pressOk();
    // The party 101 is followed by 0, as no product was picked for the single-product choice. The
    // run goes ahead with 0 and gives no message.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|101|0");
}

// The party is the one found for the name left in the list, also when the
// list still has another entry chosen (a salesman's account is in no list).
TEST_F(ProductWiseWindowTest, PatientRegisterFiltersOnThePartyFoundForItsName)
{
    auto* w = menu("mnuSalRetlPrdWise2");
    ASSERT_TRUE(w);
    find<QRadioButton>("OptPrtySelected")->setChecked(true);
    period({2024, 4, 1}, {2024, 4, 30});
    choose("cmbPrtySelected", "Arun Medicals");
    // The second name replaces the text but is not an entry of the list. The tag must follow the
    // name that was found, Ravi's 201, and not Arun's entry chosen before.
    choose("cmbPrtySelected", "ravi kumar");
    EXPECT_EQ(ui::tag(find<QComboBox>("cmbPrtySelected")), QString::number(Ravi));
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(filterValues(), "2024-04-01|2024-05-01|210|1|1|201");
    // The title prints the name as it was typed, in lower case. The product-wise register differs
    // here and shows the name as its list has it.
    EXPECT_TRUE(title().contains("For the Party : ravi kumar - from 01/04/2024 to 30/04/2024")) << title().toStdString();
}

// Leaving the main-group list fills its sub groups afresh, also when the
// main group stayed: the sub group chosen before goes out of the formula.
TEST_F(ProductWiseWindowTest, LeavingTheMainGroupAgainStartsItsSubGroupsAfresh)
{
    ctx().gDocId = 93;
    mainWindow->openWindow("RptPrdWseAdv");
    QApplication::processEvents();
    QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
    auto* w = sub ? qobject_cast<RptRegister*>(sub->widget()) : nullptr;
    ASSERT_TRUE(w);
    m_window = w;
    period({2024, 4, 1}, {2024, 5, 31});
    find<QRadioButton>("optMnGrp")->setChecked(true);
    auto* mainGroups = find<QComboBox>("cmbMnGrp");
    auto* subGroups = find<QComboBox>("cmbGrp");
    mainGroups->setFocus();
    QApplication::processEvents();
    ui::closeDroppedLists();
    mainGroups->setCurrentIndex(mainGroups->findText("Allopathy"));
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    ASSERT_EQ(subGroups->count(), 3);
    subGroups->setCurrentIndex(subGroups->findText("Tablets"));
    // Goes back to the main group and leaves it again with Allopathy unchanged. That alone has to
    // put the sub group back to the entry for all.
    mainGroups->setFocus();
    QApplication::processEvents();
    ui::closeDroppedLists();
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    EXPECT_EQ(subGroups->currentText(), "All sub groups");
    w->cmdOk->setFocus();
    pressOk();
    EXPECT_EQ(templateFile(), "RptPrdWseGrp.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|3");  // the main group's id
}

// The register reads the kind when Ok is pressed: a window that set
// another meanwhile gives the next Ok that kind's template and title.
TEST_F(ProductWiseWindowTest, AnOpenReportTakesTheKindLeftWhenOkIsPressed)
{
    auto* w = menu("mnuQtnRptDt2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 4, 30});
    ctx().gDocId = 93;  // a bill that printed or searched since
    w->cmdOk->setFocus();
    pressOk();
    // Kind 93 set after the window was opened gives the sales template and not the quotation one,
    // so the kind must be read at Ok and not stored at load.
    EXPECT_EQ(templateFile(), "RptSales.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-05-01|1|1|93");
}

// A gathered list that cannot be written is told in the Ok's own words.
TEST_F(ProductWiseWindowTest, AProductListThatCannotBeWrittenIsToldAsTheOksError)
{
    QMdiSubWindow* sub = nullptr;
    RptRegister* w = productListWithOneTicked(sub);
    ASSERT_TRUE(w);
    // The trigger makes SQLite refuse each insert with the given text. The table can still be
    // read, so only the writing of the gathered products fails.
    work().execute("CREATE TRIGGER refused BEFORE INSERT ON PrdAdv BEGIN SELECT RAISE(ABORT, 'file locked'); END");
    scripted().expect("file locked \r\n\r\n", ui::vbOK, "Help message");
    pressOk();
    scripted().verify();
    // The bits under 0x70 of a message box style hold its icon. The mask drops the button bits, so
    // the check is on the information icon alone.
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, ui::vbInformation);
    work().execute("DROP TRIGGER refused");
}

// The gathered products of a run that will not go when the window closes:
// the product list's own words for it.
TEST_F(ProductWiseWindowTest, ProductListRowsThatWillNotGoAreNamed)
{
    QMdiSubWindow* sub = nullptr;
    ASSERT_TRUE(productListWithOneTicked(sub));
    pressOk();
    // Shows that the Ok really left one gathered row behind. Without it the close would have
    // nothing to delete and the trigger below would never fire.
    ASSERT_EQ(test::dumpRows(work(), "SELECT COUNT(*) FROM PrdAdv"), QStringList{"1"});
    work().execute("CREATE TRIGGER kept BEFORE DELETE ON PrdAdv BEGIN SELECT RAISE(ABORT, 'file locked'); END");
    scripted().expect("FormUnload(). Err. number = ", ui::vbOK, "Informative message...");
    // The rows are removed while the window closes, so the failure is told during this call and
    // the message must be scripted before it.
    sub->close();
    QApplication::processEvents();
    scripted().verify();
    const QString text = scripted().shown().back().text;
    EXPECT_TRUE(text.contains(" Description = file locked") && text.contains("Sourch =")) << text.toStdString();
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, ui::vbInformation);
    work().execute("DROP TRIGGER kept");
}

TEST_F(ProductWiseWindowTest, AMissingTemplateIsNamed)
{
    ASSERT_TRUE(QFile::remove(folder->file("RptCreditSal.rpt")));
    ASSERT_TRUE(ownMenu("mnuPh6Retl2"));
    scripted().expect("Following file is missing.", ui::vbOK, "Information message");
    focusOk();
    pressOk();
    scripted().verify();
    EXPECT_FALSE(previewShown);
}

// The product-wise register and its patient twin tell their failures each in
// its own words: the lists' fill, the party's look-up, the run.
TEST_F(ProductWiseWindowTest, EachTwinTellsAFailureInItsOwnWords)
{
    // The table is renamed and not dropped, so it can be put back with its rows for the second
    // half of the test.
    mst().execute("ALTER TABLE PrdMst RENAME TO PrdMstAway");
    scripted().expect("(ComboDist) ", ui::vbOK, "Information Message");
    QPointer<RptRegister> own = ownMenu("mnuSalPrd2");
    ASSERT_TRUE(own);
    scripted().verify();
    own->close();
    // The closed window was a top-level one of its own. The main window has to be active again
    // before its child can get the focus and the keys.
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    scripted().expect("(ComboDisl) ", ui::vbOK, "Information Message");
    auto* w = menu("mnuSalRegParty2");
    ASSERT_TRUE(w);
    scripted().verify();
    mst().execute("ALTER TABLE PrdMstAway RENAME TO PrdMst");

    find<QRadioButton>("OptPrtySelected")->setChecked(true);
    mst().execute("ALTER TABLE ActMst RENAME TO ActMstAway");
    scripted().expect("(cmbPrtySelected Validating) ", ui::vbOK, "Information Message");
    choose("cmbPrtySelected", "Arun Medicals");
    scripted().verify();
    mst().execute("ALTER TABLE ActMstAway RENAME TO ActMst");
    // The failed look-up left no party. All is chosen so that Ok does not stop to ask for one and
    // gets as far as the missing template.
    find<QRadioButton>("OptPrtyAll")->setChecked(true);

    // The patient register names no missing file: the engine's error in its own form.
    ASSERT_TRUE(QFile::remove(folder->file("RptPhPrdWsePnt13.rpt")));
    scripted().expect("(Printing) 20507 ", ui::vbOK, "Information Message");
    w->cmdOk->setFocus();
    pressOk();
    scripted().verify();
    EXPECT_FALSE(previewShown);
}

// Adds a look at TmpArea, the work table through which the short register passes its figures to
// the template. Each Ok writes a run with its own TAreaId, and the window keeps that id in its
// lngTAreaId property so that it can later remove its own rows and no others.
class ShortRegisterTest : public RegisterWindowTest {
protected:
    // Gives one line for each run in the form "id|rows", sorted by id. An empty list means that no
    // run is left in the table.
    QStringList runs()
    {
        return test::dumpRows(work(), "SELECT TAreaId, COUNT(*) FROM TmpArea GROUP BY TAreaId ORDER BY TAreaId");
    }
};

TEST_F(ShortRegisterTest, EachOkReplacesTheWindowsRunAndCloseDropsIt)
{
    auto* w = menu("mnuArShort2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    pressOk();
    const qint64 first = w->property("lngTAreaId").toLongLong();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(templateFile(), "RptPhAreaWseSort.rpt");
    EXPECT_EQ(m_window->Cr.dataFile("work"), ctx().gWorkDbPath);
    EXPECT_EQ(report::documentTextBytes(w->Cr.render()).toStdString(), golden("RptPhAreaWseSort.txt").toStdString());

    // Another workstation's run meanwhile; the second Ok replaces mine only.
    auto other = folder->open("DataWork.mdb");
    const qint64 theirs = reports::fillTmpArea(year(), *other, {1, 1, 93}, 0);
    pressOk();
    const qint64 second = w->property("lngTAreaId").toLongLong();
    // Each run has three rows. The other station's run has kept its own, the window's first run is
    // gone, and its second stands last with the higher id.
    EXPECT_EQ(runs(), (QStringList{QString("%1|3").arg(theirs), QString("%1|3").arg(second)}));
    // The template keeps to the window's own run.
    EXPECT_TRUE(report::documentText(w->Cr.render()).contains("Total"));
    // The table now holds six rows in two runs, yet the text equals the same golden file as
    // before. Without the condition on TAreaId the other run's figures would be printed too.
    EXPECT_EQ(report::documentTextBytes(w->Cr.render()).toStdString(), golden("RptPhAreaWseSort.txt").toStdString());

    w->cmdClose->setFocus();
    key(Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(runs(), QStringList{QString("%1|3").arg(theirs)});
}

TEST_F(ShortRegisterTest, RowsThatWillNotGoOnCloseAreToldAndTheWindowCloses)
{
    // Held by a guarded pointer because closing may delete the window. The check after the close
    // accepts both a deleted and a hidden one.
    QPointer<RptRegister> w = menu("mnuArShort2");
    ASSERT_TRUE(w);
    period({2024, 4, 1}, {2024, 5, 31});
    pressOk();
    work().execute("CREATE TRIGGER kept BEFORE DELETE ON TmpArea BEGIN SELECT RAISE(ABORT, 'file locked'); END");
    scripted().expect("(Unloading) ", ui::vbOK, "Information Message");
    w->cmdClose->setFocus();
    key(Qt::Key_Space);
    QApplication::processEvents();
    scripted().verify();
    EXPECT_TRUE(scripted().shown().back().text.endsWith("file locked")) << scripted().shown().back().text.toStdString();
    EXPECT_TRUE(!w || !w->isVisible());
    work().execute("DROP TRIGGER kept");
}

TEST_F(ShortRegisterTest, ARunThatFailsPartWayWritesNothingAndStartsNoTemplate)
{
    auto* w = menu("mnuArShort2");
    ASSERT_TRUE(w);
    pressOk();
    const qint64 first = w->property("lngTAreaId").toLongLong();
    const QStringList before = runs();
    // The condition counts the rows already written for the new run. The first two go in and the
    // third is refused, so the failure comes in the middle of a three-row run.
    work().execute("CREATE TRIGGER third BEFORE INSERT ON TmpArea WHEN (SELECT COUNT(*) FROM TmpArea "
                   "WHERE TAreaId = NEW.TAreaId) = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    m_window->Cr.reset();
    scripted().expect("(Printing) disk full");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(m_window->Cr.reportFileName().isEmpty());
    // The table is exactly as before: the two rows already written are undone, and the former run
    // has not been removed. The old rows may therefore go only together with a successful new run.
    EXPECT_EQ(runs(), before);
    // The window still knows the id of the run that exists, so a later Ok or the close can find
    // and remove its rows.
    EXPECT_EQ(w->property("lngTAreaId").toLongLong(), first);
}

} // namespace

// ---- the kind-served reports and the trading purchase reports ----

class KindReportWindowTest : public RegisterWindowTest {
protected:
    // A window no menu opens, shown by a caller with the kind left in gDocId.
    RptRegister* open(const char* name, int kind)
    {
        // The kind is set before the window opens, since the window takes it over while loading.
        ctx().gDocId = kind;
        mainWindow->openWindow(name);
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<RptRegister*>(sub->widget()) : nullptr;
        EXPECT_TRUE(w) << name;
        m_window = w;
        return w;
    }
    // The kind a caller leaves for the next Ok of the open window.
    void handOver(int kind)
    {
        ctx().gDocId = kind;
        // Makes the open window take the kind from gDocId again, as if a caller had shown it anew,
        // without opening a second one.
        m_window->takeHandOver();
    }
    void taxPosition(const char* digit)
    {
        db::Connection& set = *ctx().gCnSet;
        // Earlier settings of this form are deleted first, so that one row is left and it is clear
        // which one is read.
        set.execute("DELETE FROM FormDef WHERE FormName = 'frmSalBilNew'");
        // The new id is one above the highest. On an empty table max() gives null, coalesce turns
        // that into 0, and the row gets id 1. The tax position is the fourth character of Ext1:
        // for the digit 2 the stored text is 11121.
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) SELECT coalesce(max(FormDefId), 0) + 1, "
                    "1, 1, 'frmSalBilNew', ? FROM FormDef",
                    {QStringLiteral("111") + QString::fromLatin1(digit) + QStringLiteral("1")});
    }
    static constexpr const char* kTaxMessage = "You had not defined where you want tax, in footer or in products."
                                               "Please go the menu 'Utilities\\Entry Form Settings' and select "
                                               "'Discount options'";
};

TEST_F(KindReportWindowTest, QuotationReportMovesItsDatesAtOkAndASalesKindNeedsTheTaxPosition)
{
    // No tax position: the message at load, and the window opens all the same.
    scripted().expect(kTaxMessage, ui::vbOK, "Informative message");
    auto* w = menu("mnuQtnRptGen2");
    ASSERT_TRUE(w);
    scripted().verify();
    EXPECT_EQ(w->windowTitle(), "Quotation Report");
    EXPECT_EQ(from()->value(), QDate(2024, 4, 1));
    EXPECT_EQ(to()->value(), QDate::currentDate());  // today, though it lies after the year
    EXPECT_EQ(from()->displayFormat(), "dd/MM/yyyy");
    document(77, "Q", 1, {2024, 6, 1}, Arun, "", 0, {{1, 2, 12.50}});

    // This window opens with today's date even when that is past the year. The correction comes at
    // Ok, which moves the date to 31 March 2025 and then goes on with the run.
    scripted().expect("Date is after the selected financial year. 31-03-2025 will be assigned.");
    pressOk();
    scripted().verify();
    EXPECT_EQ(to()->value(), QDate(2025, 3, 31));
    EXPECT_EQ(templateFile(), "rptQuotReport.rpt");
    EXPECT_EQ(title(), "Quotation report from 01/04/2024 To 31/03/2025");
    EXPECT_EQ(filterValues(), "2024-04-01|2025-04-01|77|1|1");
    EXPECT_TRUE(report::documentText(m_window->Cr.render()).contains("Q1"));

    // From after to: its own message, nothing run; the same day runs.
    m_window->Cr.reset();
    period({2024, 4, 11}, {2024, 4, 10});
    scripted().expect("ToDate Should be Greater than From Date");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(m_window->Cr.reportFileName().isEmpty());
    // The same day on both sides is a valid period. The filter turns it into one whole day, from
    // the 10th up to but not including the 11th.
    period({2024, 4, 10}, {2024, 4, 10});
    pressOk();
    EXPECT_EQ(templateFile(), "rptQuotReport.rpt");

    // A sales kind without the tax position names no template: the setting is named, nothing runs.
    handOver(7);
    m_window->Cr.reset();
    scripted().expect(kTaxMessage, ui::vbOK, "Informative message");
    pressOk();
    scripted().verify();
    EXPECT_TRUE(m_window->Cr.reportFileName().isEmpty());
    // A kind of no family: the file it would read is named.
    handOver(210);
    scripted().expect("Following file is missing.", ui::vbOK, "Information message");
    pressOk();
    scripted().verify();
    EXPECT_FALSE(previewShown);
}

TEST_F(KindReportWindowTest, SalesReportByTheTaxPositionReadAtLoad)
{
    // Stored before the menu is used, because the window reads the setting while it loads. Set
    // later, it would have no effect on this window.
    taxPosition("2");
    ASSERT_TRUE(menu("mnuQtnRptGen2"));  // no message at load
    handOver(7);
    period({2024, 4, 1}, {2024, 5, 31});
    pressOk();
    EXPECT_EQ(templateFile(), "RptSalRptPrdTax.rpt");
    EXPECT_EQ(title(), "Sales report from 01/04/2024 To 31/05/2024");
    // The single kind 7 is widened to the whole family of twenty sales kinds. Kind 93 is among
    // them, which is why the fixture's bill S3 is printed, and the purchase kind 92 is not.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|2|5|7|14|87|93|108|110|112|114|116|118|120|122|124|135|141|146|"
                              "148|186|1|1");
    const QString text = report::documentText(m_window->Cr.render());
    EXPECT_TRUE(text.contains("S3"));
    EXPECT_FALSE(text.contains("P1"));  // the purchase is no sales kind
}

TEST_F(KindReportWindowTest, DatewiseSalesToAFileEqualsItsGolden)
{
    auto* w = menu("mnuQtnRptDt2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Date Wise Quotation Report");
    EXPECT_EQ(find<QGroupBox>("frDest")->title(), "Out Put");
    handOver(93);
    period({2024, 4, 1}, {2024, 4, 30});
    w->optFile->setFocus();
    w->optFile->setChecked(true);
    w->txtFileName->setFocus();
    type("datewise.txt");
    scripted().expectWritten(folder->file("datewise.txt"));
    pressOk();
    EXPECT_EQ(templateFile(), "RptSales.rpt");
    // The datewise report filters on the one kind handed over and does not widen it to a family,
    // as the general report does.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-05-01|1|1|93");
    QFile out(folder->file("datewise.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), golden("RptSales.txt").toStdString());

    // Kind 11 is of no family here.
    handOver(11);
    // The file destination is left first, so the missing template is what stops the run and not
    // anything about the file name.
    w->optScreen->setFocus();
    w->optScreen->setChecked(true);
    scripted().expect("Following file is missing.", ui::vbOK, "Information message");
    pressOk();
    scripted().verify();
}

TEST_F(KindReportWindowTest, PartyWiseAndProductWiseTakeTheTagsNumber)
{
    scripted().expect(kTaxMessage, ui::vbOK, "Informative message");
    auto* w = menu("mnuQtnRptPrty2");
    ASSERT_TRUE(w);
    scripted().verify();
    EXPECT_EQ(w->windowTitle(), "Party Wise Quotation Report");
    EXPECT_EQ(find<QGroupBox>("frDest")->title(), "Destination");
    EXPECT_FALSE(w->optFile->isVisible());
    auto* list = find<QComboBox>("CmbSelected");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->itemText(0), "Arun Medicals");  // no blank first entry
    handOver(93);
    period({2024, 4, 1}, {2024, 5, 31});
    find<QRadioButton>("OptSelected")->setChecked(true);
    scripted().expect("Party Name does not found", ui::vbOK, "Validation Message");
    choose("CmbSelected", "Nobody");
    scripted().verify();
    // The focus is kept on the list after the refused name, so the next text can be typed straight
    // into it.
    EXPECT_TRUE(list->hasFocus());
    list->setEditText(QString());
    type("  arun medicals ");
    key(Qt::Key_Tab);
    ui::closeDroppedLists();
    pressOk();
    // No tax position: the sales kind takes the template of tax on products.
    EXPECT_EQ(templateFile(), "RptPrtyWisTaxPrd.rpt");
    EXPECT_EQ(title(), "Party Wise Sales report - from 01/04/2024 to 31/05/2024");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|93|1|1|101");
    const QString text = report::documentText(m_window->Cr.render());
    EXPECT_TRUE(text.contains("S3"));
    EXPECT_FALSE(text.contains("Bharat Pharma"));
    // All prints every party; the choice stays for Selected again.
    find<QRadioButton>("OptAll")->setChecked(true);
    // The handed-over kind changes the template, the title and the filter of the window that is
    // already open. With All chosen the party's 101 is left out although the list still shows the
    // name.
    handOver(142);
    pressOk();
    EXPECT_EQ(templateFile(), "RptPartyWiseSal.rpt");
    EXPECT_EQ(title(), "Party Wise Sales Return report - from 01/04/2024 to 31/05/2024");
    EXPECT_EQ(filterValues(), "2024-04-01|2024-06-01|142|1|1");
    EXPECT_EQ(list->currentText(), "Arun Medicals");
    // Selected again reuses the number the last look-up left in the tag.
    find<QRadioButton>("OptSelected")->setChecked(true);
    handOver(8);
    pressOk();
    // Only the end is compared: the last kinds of the family, 1 and 1, and the party 101 from the
    // tag. It shows that the number comes back without a new look-up.
    EXPECT_TRUE(filterValues().endsWith("|150|151|170|1|1|101"));

    auto* p = menu("mnuQtnRptPrd2");  // no tax position read here
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Product Wise Quotation Report");
    find<QRadioButton>("OptSelected")->setChecked(true);
    scripted().expect("Product Name doesn't found", ui::vbOK, "Validation Message");
    choose("CmbSelected", "Aspirin");
    scripted().verify();
    // Nothing found: the empty tag is 0, an empty report and no message.
    pressOk();
    EXPECT_EQ(templateFile(), "RptPrdWiseQuot.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2025-04-01|77|1|1|0");
    choose("CmbSelected", "cough syrup");
    handOver(93);
    pressOk();
    EXPECT_EQ(templateFile(), "RptProductWiseSal.rpt");
    EXPECT_EQ(filterValues(), "2024-04-01|2025-04-01|93|1|1|2");
    const QString lines = report::documentText(m_window->Cr.render());
    EXPECT_TRUE(lines.contains("Cough Syrup"));
    EXPECT_FALSE(lines.contains("Paracetamol"));

    // A kind of no family names no template: the window's own warning says so.
    handOver(150);
    const size_t before = scripted().shown().size();
    // The wording of the warning is not fixed by this test, so messages are let through without a
    // script. The count taken before makes sure that exactly one came, and its icon and title are
    // then checked.
    scripted().setLenient(true);
    pressOk();
    scripted().setLenient(false);
    ASSERT_EQ(scripted().shown().size(), before + 1);
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, ui::vbExclamation);
    EXPECT_EQ(scripted().shown().back().title.toStdString(), "Informative message");
    EXPECT_FALSE(scripted().shown().back().text.startsWith("Following file is missing."));
    EXPECT_FALSE(previewShown);
}

TEST_F(KindReportWindowTest, TradingPurchaseReportsCheckTheYearAndNeverMoveADate)
{
    // Adds an account in a group of type EMPY. The last check of this test looks for it in the
    // party list.
    mst().execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (90, 1, 'Staff', 'EMPY')");
    mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES (301, 1, 1, 1, "
                  "'Clerk Account', 90)");
    struct Case {
        const char* window;
        QDate from, to;
        const char* message;
        const char* focus;
    };
    const char* const out = "Out of financial year.";
    // The third row has an end date before the year as well as before its start. These windows
    // send the focus to the end date for it, while the general sales register sends it to the
    // start for the same two dates.
    const Case cases[] = {
        {"RptPurDatewise", {2024, 3, 31}, {2024, 4, 30}, out, "DTPFrDt"},
        {"RptPurReport", {2024, 4, 1}, {2025, 4, 1}, out, "DTPToDt"},
        {"RptPrtyWsePur", {2024, 4, 10}, {2024, 3, 31}, out, "DTPToDt"},
        {"RptPrdWsePur", {2024, 4, 11}, {2024, 4, 10}, "From Date Should not be Greater than To Date", "cmdOk"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        ASSERT_TRUE(open(k.window, 92));
        m_window->Cr.reset();
        m_window->cmdOk->setFocus();
        QApplication::processEvents();
        period(k.from, k.to);
        scripted().expect(QString::fromLatin1(k.message));
        pressOk();
        scripted().verify();
        EXPECT_TRUE(m_window->Cr.reportFileName().isEmpty());
        // The date that was refused must still be there for the clerk to see. The quotation report
        // is different and corrects such a date itself.
        EXPECT_EQ(from()->value(), k.from);  // never moved
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), k.focus);
        // Left with dates of the year, the focus on Ok, before the next window opens.
        period({2024, 4, 1}, {2024, 4, 30});
        m_window->cmdOk->setFocus();
        QApplication::processEvents();
    }
    struct Run {
        const char* window;
        int kind;
        const char* file;
        const char* title;
        const char* values;
    };
    // The kinds are varied on purpose. Each window keeps its one template and title whichever kind
    // it is given, and only the value in the filter changes.
    const Run runs[] = {
        {"RptPurReport", 92, "rptPurReport150.rpt", "Purchase report from 01/04/2024 To 30/04/2024",
         "2024-04-01|2024-05-01|92|1|1"},
        {"RptPurDatewise", 150, "rptPur150.rpt", "Date Wise Purchase report - from 01/04/2024 to 30/04/2024",
         "2024-04-01|2024-05-01|1|1|150"},
        {"RptPrdWsePur", 8, "RptPrdWse150.rpt", "Product Wise Purchase report - from 01/04/2024 to 30/04/2024",
         "2024-04-01|2024-05-01|8|1|1"},
        {"RptPrtyWsePur", 97, "RptPrtyWse150.rpt", "Party Wise Purchase report - from 01/04/2024 to 30/04/2024",
         "2024-04-01|2024-05-01|97|1|1"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.window);
        ASSERT_TRUE(open(r.window, r.kind));
        period({2024, 4, 1}, {2024, 4, 30});
        pressOk();
        EXPECT_EQ(templateFile(), r.file);
        EXPECT_EQ(title(), r.title);
        EXPECT_EQ(filterValues(), r.values);
    }
    // The purchase report of kind 92 prints the purchase; kind 150 has no documents of ours.
    ASSERT_TRUE(open("RptPurReport", 92));
    pressOk();
    EXPECT_TRUE(report::documentText(m_window->Cr.render()).contains("P1"));
    // The party list of the trading purchase report holds the EMPY group's account.
    ASSERT_TRUE(open("RptPrtyWsePur", 92));
    EXPECT_GE(find<QComboBox>("CmbSelected")->findText("Clerk Account"), 0);
}

TEST_F(KindReportWindowTest, VoucherRegisterByKindAndExciseBox)
{
    // This register reads File1, not the bills of the fixture. One row has kind 224 and number M4,
    // the other kind 93 and number S9, so each run below can show one and must leave out the
    // other.
    year().execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, ActId, DocAmt) VALUES "
                   "(1, '224', 'M', 4, 1, 1, '2024-04-06', 101, 300), (2, '93', 'S', 9, 1, 1, '2024-04-07', 102, 80)");
    auto* w = open("RptSummary", 7);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Date Wise Sales Report");
    period({2024, 4, 1}, {2024, 4, 30});
    auto* box = find<QCheckBox>("ChkExcise");
    EXPECT_EQ(box->text(), "Excise Manifacturing");
    box->setChecked(true);
    pressOk();
    EXPECT_EQ(templateFile(), "RptSummaryVch.rpt");
    EXPECT_EQ(title(), "Date Wise Sales Manufacturing report - from 01/04/2024 to 30/04/2024");
    // With the box ticked the filter holds kind 224, not the 7 the window was opened with. The
    // word Manufacturing in the title comes from the same box.
    EXPECT_EQ(filterValues(), "2024-04-01|2024-05-01|1|1|224");
    EXPECT_EQ(find<QLabel>("lblRpt")->text(), m_window->Cr.reportFileName());
    QString text = report::documentText(m_window->Cr.render());
    EXPECT_TRUE(text.contains("M4"));
    EXPECT_FALSE(text.contains("S9"));
    // Without the tick the kind handed over counts again. The 93 must now reach the filter, and S9
    // is printed with the name of its account, 102.
    box->setChecked(false);
    handOver(93);
    pressOk();
    EXPECT_EQ(title(), "Date Wise Sales report - from 01/04/2024 to 30/04/2024");
    text = report::documentText(m_window->Cr.render());
    EXPECT_TRUE(text.contains("S9"));
    EXPECT_TRUE(text.contains("Bharat Pharma"));
}

TEST_F(KindReportWindowTest, PurchaseRegistersOfferOnlyClose)
{
    for (const char* name : {"frmPurRegParty", "frmPurRegGen"}) {
        SCOPED_TRACE(name);
        mainWindow->openWindow(name);
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub);
        QPointer<QWidget> w = sub->widget();
        ASSERT_EQ(w->objectName(), name);
        // The party form has a list of account names and the general form has none, which is the
        // one difference checked between the two.
        EXPECT_EQ(w->findChild<QComboBox*>("cboActName") != nullptr, std::string(name) == "frmPurRegParty");
        // Ok does nothing: no message, no report, the window stays.
        auto* ok = w->findChild<QPushButton*>("cmdOk");
        ok->setFocus();
        key(Qt::Key_Space);
        EXPECT_TRUE(w && w->isVisible());
        auto* close = w->findChild<QPushButton*>("cmdClose");
        EXPECT_EQ(close->text(), "C&lose");
        close->setFocus();
        key(Qt::Key_Space);
        EXPECT_TRUE(!w || !w->isVisible());
    }
}

TEST_F(KindReportWindowTest, ARunThatFailsIsReportedInEachWindowsForm)
{
    // A template that cannot be read: the general and product-wise reports
    // say so in their own forms, the others in the frame's.
    struct Case {
        const char* menu;
        const char* file;
        const char* text;
        int icon;
        const char* title;
    };
    const Case cases[] = {
        {"mnuQtnRptGen2", "rptQuotReport.rpt", " \r\n\r\n", ui::vbInformation, "Help message"},
        {"mnuQtnRptPrd2", "RptPrdWiseQuot.rpt", "", ui::vbExclamation, "Informative message"},
        {"mnuQtnRptDt2", "rptQuot.rpt", "(Printing) ", ui::vbInformation, "Information message"},
        {"mnuQtnRptPrty2", "RptPartyWiseQuot.rpt", "(Printing) ", ui::vbInformation, "Information message"},
    };
    scripted().setLenient(true);  // the tax-position messages at load
    for (const Case& k : cases) {
        SCOPED_TRACE(k.menu);
        QFile f(folder->file(k.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is there but can't be read as a template. The check for a missing file passes,
        // and the failure comes from the engine, which each window has to tell in its own form.
        f.write("{ not a template");
        f.close();
        ASSERT_TRUE(menu(k.menu));
        period({2024, 4, 1}, {2024, 4, 30});
        const size_t before = scripted().shown().size();
        pressOk();
        ASSERT_EQ(scripted().shown().size(), before + 1);
        const auto& shown = scripted().shown().back();
        // The product-wise case has an empty text, which any message contains, so there the icon
        // and the title carry the check.
        EXPECT_TRUE(shown.text.contains(QString::fromLatin1(k.text))) << shown.text.toStdString();
        EXPECT_EQ(shown.buttons & 0x70, k.icon);
        EXPECT_EQ(shown.title.toStdString(), k.title);
        EXPECT_FALSE(previewShown);
    }
    // The product list report (opened by a caller) has the general report's form.
    QFile f(folder->file("RptPrdWseAdv.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ not a template");
    f.close();
    ASSERT_TRUE(open("RptPrdWseAdv", 93));
    period({2024, 4, 1}, {2024, 4, 30});
    // Switched back to strict, so the last message has to be the scripted one and an unexpected
    // second box would fail the test.
    scripted().setLenient(false);
    scripted().expect(" \r\n\r\n", ui::vbOK, "Help message");
    pressOk();
    scripted().verify();
}

namespace {

// Each sales register window opens at its size and place in twips, every
// control it shows whole inside it and none over another.
TEST_F(RegisterWindowTest, EachRegisterWindowTakesItsSizeAndPlaceWithEveryControlInside)
{
    // Each row gives a window's left, top, width and height in twips, 1440 to the inch. At 96 dots
    // per inch one pixel is 15 twips, so the width of 5340 comes to 356 pixels. A control added to
    // one of these forms has to fit its given size, or the size must be changed here as well.
    test::expectRegisteredWindowsInPlace({
        {"RptPhDtwse", {2500, 1500, 5340, 4140}},   {"RptPhPrtyWse", {2500, 1500, 6405, 5000}},
        {"RptPhSummary", {2500, 1500, 5760, 4665}}, {"RptPhAreaWse", {2500, 1500, 6135, 4305}},
        {"RptPhPrdWse", {2500, 1200, 6075, 4665}},  {"rptSalCsCrPrhm", {2500, 300, 5340, 7200}},
        {"RptPrdWseAdv", {2500, 1200, 6030, 6225}}, {"RptPhPrdWsePnt13", {2500, 1200, 6075, 4320}},
    });
}

} // namespace
