/*
 * Tests the company preferences window against the two places it stores to: the option strings
 * NewRes1 and NewRes2 of NewMst in the system database, and the rows of PrintSet, RptHead and the
 * locked period in the company's settings file. The fixture swaps in a fake set of print queues
 * before a window opens, because the printer list is filled from it, and puts the earlier one back
 * afterwards. Tests set stored values, open the window, work its controls, save, and compare the
 * stored strings and rows. A refused save must leave both places unchanged.
 */
#include "app/windowregistry.h"
#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "common/printsettings.h"
#include "platform/print/printers.h"
#include "settings/frmPrdSet.h"
#include "settings/lockperiod.h"
#include "app/company.h"
#include "common/editguard.h"
#include "platform/ui/datepicker.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// Print queues as the test sets them; nothing is printed.
class FakeQueues : public print::PrinterSystem {
public:
    // The blank in the second name is deliberate: the save refuses printer names with blanks, and
    // the tests need such a queue to choose.
    QStringList queues{QStringLiteral("Epson_LX300"), QStringLiteral("HP LaserJet")};
    QString byDefault = QStringLiteral("Epson_LX300");

    QStringList installedPrinters() override { return queues; }
    QString defaultPrinter() override { return byDefault; }
    QString portDevice(const QString&) override { return {}; }
    void sendToQueue(const QString&, const QByteArray&, const QString&) override
    {
        // Throwing turns an attempt to print into an error instead of letting it pass unnoticed.
        throw print::PrintError(482, QStringLiteral("no printing here"));
    }
    double printableHeight() override { return 15840; }
    std::unique_ptr<print::PageCanvas> beginDocument(const QString&) override
    {
        throw print::PrintError(482, QStringLiteral("no printing here"));
    }
};

const QString kSpaces = QStringLiteral("Printer Name contains spaces. \nSelect another printer OR Change name of "
                                       "printer using printer properties.");

// The print system owns the fake once it is handed over; queues is a plain pointer through which
// tests change the printer list, valid until TearDown.
class PrefsTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        auto fake = std::make_unique<FakeQueues>();
        queues = fake.get();
        // The system in use before is returned and kept, so that it can be put back.
        previous = print::setPrinterSystem(std::move(fake));
    }
    void TearDown() override
    {
        // The window is destroyed while the fake queues it was opened with are still in place.
        window.reset();
        print::setPrinterSystem(std::move(previous));
        OpenCompanyTest::TearDown();
    }

    settings::frmPrdSet& open()
    {
        // The assignment destroys an earlier window only after the new one is built. Pointers to
        // controls taken from the earlier window are dead from then on and have to be looked up
        // again.
        window = std::make_unique<settings::frmPrdSet>();
        window->show();
        return *window;
    }
    template <class T> T* ctl(const char* name)
    {
        T* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QCheckBox* box(const char* name) { return ctl<QCheckBox>(name); }
    QRadioButton* opt(const char* name) { return ctl<QRadioButton>(name); }
    QComboBox* cbo(const char* name) { return ctl<QComboBox>(name); }
    QLineEdit* txt(const char* name) { return ctl<QLineEdit>(name); }
    void choose(const char* combo, const QString& item)
    {
        QComboBox* c = cbo(combo);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
    }
    // A document kind on the heading tab, by its number.
    void kind(int docId)
    {
        QComboBox* c = cbo("CboDoc");
        // Looked up by the number held as item data, so the tests do not depend on the wording or
        // order of the list.
        const int i = c->findData(docId);
        ASSERT_GE(i, 0) << docId;
        c->setCurrentIndex(i);
    }
    void type(const char* name, const QString& text)
    {
        QLineEdit* e = txt(name);
        e->setFocus();
        // Selecting everything first makes the typed text replace what the field held.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Save that must pass.
    void saved()
    {
        scripted().expect("Settings Saved", ui::vbOK, "Product Master Settings");
        EXPECT_TRUE(window->save());
        // The buttons value recorded with a message also tells its kind: information here,
        // critical for refusals.
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
        // A successful save closes the window, but the fixture still owns the object, so it lives
        // on hidden until the next open or TearDown.
        EXPECT_FALSE(window->isVisible());
    }

    db::Connection& sys() { return *ctx().gCnSys; }
    db::Connection& set() { return *ctx().gCnSet; }
    QString res1() { return sys().query("Select NewRes1 from NewMst where NewId = 1")[0].toString(); }
    QString res2() { return sys().query("Select NewRes2 from NewMst where NewId = 1")[0].toString(); }
    void setOptions(const QString& r1, const QString& r2)
    {
        // Written straight to the table, so it has to come before open for the window to show it.
        sys().execute("Update NewMst set NewRes1 = ?, NewRes2 = ? where NewId = 1", {r1, r2});
    }
    // Columns are joined by "|" in the order id, company, printer name, folder, spare.
    // "1|1|LPT1||" is a row with an empty folder and an empty spare column.
    QStringList printRows() { return vv::test::dumpRows(set(), "Select * from PrintSet order by PrintSetId"); }
    QStringList headRows() { return vv::test::dumpRows(set(), "Select * from RptHead order by RptHeadId"); }

    FakeQueues* queues = nullptr;
    std::unique_ptr<print::PrinterSystem> previous;
    std::unique_ptr<settings::frmPrdSet> window;
};

// Radio buttons that start unchosen when the option string is too short to reach their positions.
const char* const kAllOptions[] = {"optPrdCode7", "optPrdCode8", "optPrdCodeNo", "optRateSys7", "optRateSys8",
                                   "optFromPur", "optPrnTxt", "optPrnWP", "optPrnWS", "optPrnUsual",
                                   "optPrnTxtRetail", "optPrnWPRetail", "optPrnWSRetail", "optPrnURetail"};

TEST_F(PrefsTest, NeverSavedCompanyOpensFromTheMenuAndStoresZerosAroundTheType)
{
    // Ten characters with the type at position 10: nothing behind it has been stored yet.
    ASSERT_EQ(res1(), "0000000001");
    ctx().gLoggedIn = true;
    mainWindow->EnableAllMenus();
    mainWindow->menuItem("mnuPref1")->trigger();
    // The window deletes itself after closing; the guarded pointer turns null then, which the test
    // checks further down.
    QPointer<settings::frmPrdSet> w = mainWindow->findChild<settings::frmPrdSet*>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Company Preferences Setting");
    auto* tabs = w->findChild<QTabWidget*>("SSTab1");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(1), " &Printer / Other");

    const auto checked = [&](const char* name) { return w->findChild<QAbstractButton*>(name)->isChecked(); };
    // These two boxes are checked on "0" and store "1" when unchecked, the reverse of the other
    // boxes, so a company with nothing but zeros shows them on.
    EXPECT_TRUE(checked("ChPrdCode"));
    EXPECT_TRUE(checked("ChDupPrd"));
    for (const char* name : {"ChEnbNoCtrl", "ChkPurRate", "ChRound", "chkUpRatePrty", "chkbCompWsSet", "ChkPrn"})
        EXPECT_FALSE(checked(name)) << name;
    for (const char* name : {"CboRound", "CboRndStyle"}) {
        EXPECT_EQ(w->findChild<QComboBox*>(name)->currentIndex(), -1) << name;
        EXPECT_FALSE(w->findChild<QComboBox*>(name)->isEnabled()) << name;
    }
    // Of the two rate buttons this is the default when position 11 is missing.
    EXPECT_TRUE(checked("OptMstRate"));
    EXPECT_FALSE(checked("OptPurRate"));
    for (const char* name : kAllOptions)
        EXPECT_FALSE(checked(name)) << name;
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdCompSet")->isEnabled());
    auto* printer = w->findChild<QComboBox*>("CboPrinter");
    EXPECT_EQ(printer->currentIndex(), -1);
    // Two queues followed by ten ports, LPT1 to LPT9 and PRN.
    ASSERT_EQ(printer->count(), 12);
    EXPECT_EQ(printer->itemText(2), "LPT1");  // the ports always offered, after the queues
    EXPECT_EQ(printer->itemText(11), "PRN");
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtFldr")->text(), "");
    auto* docs = w->findChild<QComboBox*>("CboDoc");
    EXPECT_EQ(docs->count(), ctx().gCnDatSet->query("Select count(*) from DocIdDef")[0].toInt());
    EXPECT_EQ(docs->currentIndex(), -1);

    printer->setCurrentIndex(printer->findText("LPT1"));
    scripted().expect("Settings Saved", ui::vbOK, "Product Master Settings");
    EXPECT_TRUE(w->save());
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions waiting when no event loop is running, so they are
    // sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);  // closed with its frame

    // Nine zeros, the type "1" kept at position 10, "2" at 11 for OptMstRate, then 23 zeros make
    // 34. Position 35 is left off because no optPrn button of that group is chosen; a "0" there
    // would mean optPrnTxt.
    EXPECT_EQ(res1(), "000000000" "1" "2" + QString(23, u'0'));
    EXPECT_EQ(res1().size(), 34);
    EXPECT_EQ(res2(), QString(34, u'0'));
    EXPECT_EQ(printRows(), QStringList{"1|1|LPT1||"});
    EXPECT_TRUE(headRows().isEmpty());
    EXPECT_EQ(ctx().gPrnFldr, ctx().gAppPath);  // a blank folder is the program folder
}

// A computer without a print queue: the ports are offered, and the clerk
// chooses one by keys and saves; the bills then go to that port.
TEST_F(PrefsTest, WithoutAPrintQueueAPortIsChosenByKeysAndSaved)
{
    // This has to happen before open, which reads the queues.
    queues->queues.clear();
    queues->byDefault.clear();
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QComboBox* printer = cbo("CboPrinter");
    QStringList offered;
    for (int i = 0; i < printer->count(); ++i)
        offered << printer->itemText(i);
    EXPECT_EQ(offered, (QStringList{"LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "PRN"}));

    // Save with no choice keeps the check.
    scripted().expect("Select Printer Nmae");
    EXPECT_FALSE(window->save());
    EXPECT_EQ(ctl<QTabWidget>("SSTab1")->currentIndex(), 1);
    ASSERT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), "CboPrinter");
    // With the list closed, the keys below change the combo itself instead of moving a highlight
    // in a popup.
    printer->hidePopup();
    // End goes to the last port, Up to the one before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(printer->currentText(), "LPT9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(printer->currentText(), "PRN");
    saved();
    EXPECT_EQ(printRows(), QStringList{"1|1|PRN||"});
    // Reads the choice back through the function, to show that the port name comes out as it was
    // stored.
    EXPECT_EQ(GetPrnName(1), "PRN");  // every offered port is kept as chosen
}

TEST_F(PrefsTest, EveryOwnedPositionIsStoredAndShownAgainWhateverTheStringsHeld)
{
    // Junk everywhere, type 3, more than 35 characters: only the type survives.
    setOptions(QString(9, u'9') + "3" + QString(40, u'9'), QString(40, u'9'));
    // The string set above has "9" at nearly all positions. Values that mean nothing at theirs
    // fall back: no rounding at 4 and 5, and OptMstRate at 11.
    open();
    EXPECT_TRUE(opt("optRateSys7")->isChecked());  // "9" at 18 is a value of its own
    EXPECT_TRUE(opt("OptMstRate")->isChecked());
    EXPECT_FALSE(box("ChRound")->isChecked());

    box("ChPrdCode")->setChecked(false);
    box("ChEnbNoCtrl")->setChecked(true);
    box("ChkPurRate")->setChecked(true);
    box("ChRound")->setChecked(true);
    EXPECT_EQ(cbo("CboRound")->currentText(), "5 Paise");  // checking proposes the first items
    EXPECT_EQ(cbo("CboRndStyle")->currentText(), "Full Rounding");
    choose("CboRound", "1 Rupee");
    choose("CboRndStyle", "Half Rounding");
    box("ChDupPrd")->setChecked(false);
    opt("optPrdCode8")->setChecked(true);
    opt("optRateSys8")->setChecked(true);
    box("chkUpRatePrty")->setChecked(true);
    opt("OptPurRate")->setChecked(true);
    choose("CboPrinter", "LPT1");
    opt("optPrnWS")->setChecked(true);
    opt("optPrnURetail")->setChecked(true);
    box("chkbCompWsSet")->setChecked(true);
    EXPECT_TRUE(ctl<QPushButton>("cmdCompSet")->isEnabled());
    saved();

    // Positions 4 and 5 hold "62" for 1 Rupee and half rounding, 10 keeps the type "3", 11 and 12
    // are "13" for OptPurRate and optPrdCode8, 18 is "A" for optRateSys8 and 35 is "2" for
    // optPrnWS. The positions no control owns are written as "0", and what lay beyond 35 is
    // dropped.
    EXPECT_EQ(res1(), "111620100" "3" "13" "00000" "A" "00000" "1" "0000000000" "2");
    // Position 26 holds "3" for optPrnURetail. The switch for per-computer settings is the "1" at
    // position 34.
    EXPECT_EQ(res2(), QString(25, u'0') + "3" + QString(7, u'0') + "1");

    open();
    EXPECT_FALSE(box("ChPrdCode")->isChecked());
    EXPECT_TRUE(box("ChEnbNoCtrl")->isChecked());
    EXPECT_TRUE(box("ChkPurRate")->isChecked());
    EXPECT_TRUE(box("ChRound")->isChecked());
    EXPECT_EQ(cbo("CboRound")->currentText(), "1 Rupee");
    EXPECT_EQ(cbo("CboRndStyle")->currentText(), "Half Rounding");
    EXPECT_FALSE(box("ChDupPrd")->isChecked());
    EXPECT_TRUE(opt("optPrdCode8")->isChecked());
    EXPECT_TRUE(opt("optRateSys8")->isChecked());
    EXPECT_TRUE(box("chkUpRatePrty")->isChecked());
    EXPECT_TRUE(opt("OptPurRate")->isChecked());
    EXPECT_EQ(cbo("CboPrinter")->currentText(), "LPT1");
    EXPECT_FALSE(box("ChkPrn")->isChecked());
    EXPECT_TRUE(opt("optPrnWS")->isChecked());
    EXPECT_TRUE(opt("optPrnURetail")->isChecked());
    EXPECT_TRUE(box("chkbCompWsSet")->isChecked());
    EXPECT_TRUE(ctl<QPushButton>("cmdCompSet")->isEnabled());

    // Unchecking the rounding clears both lists and stores "00".
    box("ChRound")->setChecked(false);
    // Index -1 clears the proposal, so the next check starts again from the first items.
    EXPECT_EQ(cbo("CboRound")->currentIndex(), -1);
    EXPECT_FALSE(cbo("CboRndStyle")->isEnabled());
    saved();
    EXPECT_EQ(res1().mid(3, 2), "00");
    EXPECT_EQ(printRows(), QStringList{"1|1|LPT1||"});  // the row is updated in place
}

// The position counts from 1, and second tells which of the two strings holds it. Some values are
// "0", so a chosen button cannot always be told from a position filled with zero by looking at the
// string alone.
TEST_F(PrefsTest, EachOptionValueIsStoredAtItsPositionAndChosenAgain)
{
    struct Case {
        const char* control;
        bool second;  // NewRes2
        int position;
        const char* value;
    } cases[] = {
        {"optPrdCode7", false, 12, "1"},     {"optPrdCodeNo", false, 12, "2"},   {"optPrdCode8", false, 12, "3"},
        {"optRateSys7", false, 18, "9"},     {"optFromPur", false, 18, "0"},     {"optRateSys8", false, 18, "A"},
        {"optPrnTxt", false, 35, "0"},       {"optPrnWP", false, 35, "1"},       {"optPrnUsual", false, 35, "3"},
        {"optPrnTxtRetail", true, 26, "0"},  {"optPrnWPRetail", true, 26, "1"},  {"optPrnWSRetail", true, 26, "2"},
        {"OptMstRate", false, 11, "2"},      {"OptPurRate", false, 11, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Going back to the ten-character string keeps one case's choice from showing up in the
        // next.
        setOptions("0000000001", "");
        open();
        choose("CboPrinter", "Epson_LX300");
        opt(c.control)->setChecked(true);
        saved();
        const QString stored = c.second ? res2() : res1();
        EXPECT_EQ(stored.mid(c.position - 1, 1), c.value);
        // Only a choice at position 35 of NewRes1 makes the string 35 long; even the "0" of
        // optPrnTxt counts as a choice.
        EXPECT_EQ(res1().size(), c.position == 35 && !c.second ? 35 : 34);
        open();
        EXPECT_TRUE(opt(c.control)->isChecked());
        // ChkPrn has no stored position in this table: it is checked when the printer shown equals
        // the default queue.
        EXPECT_TRUE(box("ChkPrn")->isChecked());  // the stored printer is the default one
    }
    // Rounding: step and style from their lists.
    struct Round {
        const char *step, *style, *stored;
    } rounds[] = {{"1 Rupee", "Half Rounding", "62"}, {"5 Paise", "Full Rounding", "11"}, {"25 Paise", "Half Rounding", "42"}};
    // The strings are not reset here and the printer is still stored from the cases above, so no
    // printer has to be chosen. From the second round on the rounding box is already checked and
    // the picks replace the old values.
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.step);
        open();
        box("ChRound")->setChecked(true);
        choose("CboRound", r.step);
        choose("CboRndStyle", r.style);
        saved();
        EXPECT_EQ(res1().mid(3, 2), r.stored);
    }
}

// The printer is checked before the rounding style, as the case with both missing shows. The first
// refusal ends the save, so one message is expected per attempt.
TEST_F(PrefsTest, SaveChecksRefuseInOrderWithTabAndFocusAndWriteNothing)
{
    struct Case {
        const char* name;
        QString storedRes1;   // a "6" at 4 without a style leaves the style list without a choice
        QString defaultQueue;
        const char* printer;  // chosen from the list; "" none
        bool byDefaultBox;    // chosen through "Default Printer"
        QString message;
        int tab;
        const char* focus;
    } cases[] = {
        {"no printer", "0000000001", "Epson_LX300", "", false, "Select Printer Nmae", 1, "CboPrinter"},
        {"no printer before no style", "0006000001", "Epson_LX300", "", false, "Select Printer Nmae", 1, "CboPrinter"},
        {"no style", "0006000001", "Epson_LX300", "LPT1", false, "Please select the method of rounding.", 0,
         "CboRndStyle"},
        {"blank in the name", "0000000001", "Epson_LX300", "HP LaserJet", false, kSpaces, 1, "CboPrinter"},
        {"blank in the default", "0000000001", "HP LaserJet", "", true, kSpaces, 1, "CboPrinter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOptions(c.storedRes1, "");
        queues->byDefault = c.defaultQueue;
        open();
        // An empty name means that the list is left as it opened, without a choice.
        if (*c.printer)
            choose("CboPrinter", c.printer);
        if (c.byDefaultBox) {
            box("ChkPrn")->setChecked(true);
            EXPECT_EQ(cbo("CboPrinter")->currentText(), c.defaultQueue);
        }
        // A tab that none of the refusals belongs to is put in front, so the tab found afterwards
        // must have been brought up by the refusal.
        ctl<QTabWidget>("SSTab1")->setCurrentIndex(3);
        scripted().expect(c.message, ui::vbOK, "Message");
        EXPECT_FALSE(window->save());
        EXPECT_EQ(scripted().shown().back().text, c.message);
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);
        EXPECT_EQ(ctl<QTabWidget>("SSTab1")->currentIndex(), c.tab);
        EXPECT_EQ(window->focusWidget(), ctl<QWidget>(c.focus));
        // A disabled style list could not take the focus or a choice, and the clerk would have no
        // way out of the refusal.
        EXPECT_TRUE(window->focusWidget()->isEnabled());
        EXPECT_TRUE(window->isVisible());
        // The raw string is compared, so even filling it up to 34 characters would count as a
        // write.
        EXPECT_EQ(res1(), c.storedRes1);
        EXPECT_TRUE(printRows().isEmpty());
    }
    // The style list opens for the choice asked for; with a style the same entries pass.
    setOptions("0006000001", "");
    open();
    choose("CboPrinter", "LPT1");
    scripted().expect("Please select the method of rounding.");
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(cbo("CboRndStyle")->isEnabled());
    choose("CboRndStyle", "Half Rounding");
    saved();
    // The stored step "6" is kept and the style "2" joins it at position 5.
    EXPECT_EQ(res1().left(5), "00062");
}

TEST_F(PrefsTest, StoredPrinterIsShownOrReportedMissing)
{
    set().execute("Insert into PrintSet (PrintSetId, NewId, PrintName, LocFldr, PrintExt1) values (4, 1, ?, ?, 'x')",
                  {"Epson_LX300", "/tmp/bills"});
    open();
    // The stored name equals the default queue, so the box is checked as well; the box and the
    // list follow each other in both directions below.
    EXPECT_EQ(cbo("CboPrinter")->currentText(), "Epson_LX300");
    EXPECT_TRUE(box("ChkPrn")->isChecked());
    EXPECT_EQ(txt("TxtFldr")->text(), "/tmp/bills");
    choose("CboPrinter", "LPT1");  // leaving the default unchecks the box
    EXPECT_FALSE(box("ChkPrn")->isChecked());
    box("ChkPrn")->setChecked(true);
    EXPECT_EQ(cbo("CboPrinter")->currentText(), "Epson_LX300");

    // Both changes are needed: the stored printer disappears from the list, and no default is left
    // that could be shown in its place.
    queues->queues.removeAll("Epson_LX300");
    queues->byDefault.clear();
    // Queued before open, because the missing printer is reported while the window opens.
    scripted().expect("Printer Epson_LX300 not found in the collection.", ui::vbOK, "Message");
    open();
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);
    EXPECT_EQ(cbo("CboPrinter")->currentIndex(), -1);
    EXPECT_FALSE(box("ChkPrn")->isChecked());
    // The missing printer was not chosen, so the save treats it like no choice at all.
    scripted().expect("Select Printer Nmae");
    EXPECT_FALSE(window->save());
    choose("CboPrinter", "LPT1");
    txt("TxtFldr")->clear();
    saved();
    EXPECT_EQ(printRows(), QStringList{"4|1|LPT1||"});  // updated in place, spare column emptied
}

TEST_F(PrefsTest, LocalFolderIsCreatedOrNamedWhenItCannotBe)
{
    QTemporaryDir dir;
    const QString made = dir.filePath("bills");
    // Its parent folders do not exist either, and the save does not create a chain of folders, so
    // this one cannot be made.
    const QString impossible = dir.filePath("no/such/parent");

    open();
    choose("CboPrinter", "LPT1");
    type("TxtFldr", impossible);
    const QString message = "The local working folder " + impossible + " can not be created.";
    scripted().expect(message, ui::vbOK, "Message");
    EXPECT_FALSE(window->save());
    EXPECT_EQ(ctl<QTabWidget>("SSTab1")->currentIndex(), 1);
    EXPECT_EQ(window->focusWidget(), txt("TxtFldr"));
    // The folder is tried before anything is stored; a failure there leaves both the row and the
    // option string as they were.
    EXPECT_TRUE(printRows().isEmpty());
    EXPECT_EQ(res1(), "0000000001");

    type("TxtFldr", made);
    saved();
    EXPECT_TRUE(QDir(made).exists());
    EXPECT_EQ(printRows(), QStringList{"1|1|LPT1|" + made + "|"});
    EXPECT_EQ(ctx().gPrnFldr, made);

    open();
    EXPECT_EQ(txt("TxtFldr")->text(), made);
    // Three blanks count as no folder when gPrnFldr is set, though the row keeps them.
    type("TxtFldr", "   ");
    saved();
    EXPECT_EQ(printRows(), QStringList{"1|1|LPT1|   |"});  // stored as typed
    EXPECT_EQ(ctx().gPrnFldr, ctx().gAppPath);
}

TEST_F(PrefsTest, HeadingLinesOfEveryEditedKindAreStoredAndShownAgain)
{
    // Kind 7 already has a row: it is updated in place; kind 2 gets the next id.
    set().execute("Insert into RptHead (RptHeadId, NewId, DocId, Line1, Line2) values (5, 1, 7, 'Old', Null)");
    set().execute("Insert into RptHead (RptHeadId, NewId, DocId, Line1) values (6, 2, 2, 'Other company')");
    // The second row belongs to company 2: it must neither be shown nor changed, but its id still
    // counts when the next one is given out.
    open();
    EXPECT_FALSE(txt("TxtLine1")->isEnabled());  // no kind chosen yet
    kind(7);
    // Line2 is Null in the row and is shown as an empty text.
    EXPECT_EQ(txt("TxtLine1")->text(), "Old");
    EXPECT_EQ(txt("TxtLine2")->text(), "");
    type("TxtLine1", "Subject to Pune jurisdiction");
    kind(2);
    for (const char* line : {"TxtLine1", "TxtLine2", "TxtLine3", "TxtLine4", "TxtLine5"})
        EXPECT_EQ(txt(line)->text(), "") << line;  // a kind without a row shows five empty lines
    type("TxtLine2", QString(120, u'x'));
    // The field stops at 100 characters, so 20 of the 120 typed are dropped before the save sees
    // them.
    EXPECT_EQ(txt("TxtLine2")->text().size(), 100);
    type("TxtLine5", "E. & O. E.");
    kind(93);  // only looked at: no row for it
    // Switching kinds keeps the typed lines in memory, and one save then writes all the edited
    // kinds.
    kind(7);
    EXPECT_EQ(txt("TxtLine1")->text(), "Subject to Pune jurisdiction");  // kept until Save
    kind(2);
    choose("CboPrinter", "LPT1");
    saved();

    // Kind 7 keeps id 5, and its Null lines become empty texts. Kind 2 of this company gets 7, one
    // more than the highest id 6 of the other company. Kind 93 was shown but not edited and has no
    // row.
    EXPECT_EQ(headRows(), (QStringList{"5|1|7|Subject to Pune jurisdiction||||",
                                       "6|2|2|Other company|<null>|<null>|<null>|<null>",
                                       "7|1|2||" + QString(100, u'x') + "|||E. & O. E."}));
    open();
    kind(2);
    EXPECT_EQ(txt("TxtLine2")->text(), QString(100, u'x'));
    EXPECT_EQ(txt("TxtLine5")->text(), "E. & O. E.");
}

TEST_F(PrefsTest, MissingCompanyRowIsRefusedWithNothingWritten)
{
    QTemporaryDir dir;
    open();
    choose("CboPrinter", "LPT1");
    type("TxtFldr", dir.filePath("bills"));
    kind(7);
    type("TxtLine1", "Thank you");
    // The row goes after the window has opened, so it is the save and not the opening that finds
    // it missing.
    sys().execute("Delete from NewMst where NewId = 1");
    scripted().expect("The requested company information can not be retrieved. (LibFun01/20)", ui::vbOK,
                      "Internal working error");
    EXPECT_FALSE(window->save());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(printRows().isEmpty());
    EXPECT_TRUE(headRows().isEmpty());
    // The folder could have been created, so its absence shows that the company row is looked up
    // before the folder is made.
    EXPECT_FALSE(QDir(dir.filePath("bills")).exists());
}

TEST_F(PrefsTest, FailedStoreReportsItKeepsTheEntriesAndWritesTheFileWhollyOrNotAtAll)
{
    open();
    choose("CboPrinter", "LPT1");
    opt("optPrnWP")->setChecked(true);
    kind(7);
    type("TxtLine1", "Thank you");
    set().execute("Alter table RptHead rename to RptHeadAway");
    scripted().expect("(Saving) ");
    // The renamed table makes the heading lines fail. They share one transaction with the printer
    // row, so neither may remain.
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(printRows().isEmpty());  // the printer row went back with the heading lines
    EXPECT_EQ(txt("TxtLine1")->text(), "Thank you");
    EXPECT_EQ(cbo("CboPrinter")->currentText(), "LPT1");

    set().execute("Alter table RptHeadAway rename to RptHead");
    // The entries were kept through the failure, so the retry stores them without typing. The
    // length is 35 this time because optPrnWP fills the last position.
    saved();
    EXPECT_EQ(res1().size(), 35);
    EXPECT_EQ(printRows(), QStringList{"1|1|LPT1||"});
    EXPECT_EQ(headRows(), QStringList{"1|1|7|Thank you||||"});
}

TEST_F(PrefsTest, KeyboardMovesOnAndTheOtherButtons)
{
    logInAsSuperUser();  // the per-computer window opens for whoever holds the preferences' right
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    box("ChPrdCode")->setFocus();
    // Enter acts like Tab here: it moves to the next control instead of pressing a button.
    QTest::keyClick(box("ChPrdCode"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), box("ChEnbNoCtrl"));

    // Each tab puts the focus on its first control.
    QTest::keyClick(window->focusWidget(), Qt::Key_F, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(ctl<QTabWidget>("SSTab1")->currentIndex(), 2);
    EXPECT_EQ(window->focusWidget(), cbo("CboDoc"));
    // The P comes from the "&" in the tab's title. The key goes to whatever has the focus, as it
    // would from the keyboard.
    QTest::keyClick(window->focusWidget(), Qt::Key_P, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), box("ChkPrn"));
    QTest::keyClick(box("ChkPrn"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), cbo("CboPrinter"));

    // The per-computer window comes through the registry.
    box("chkbCompWsSet")->setChecked(true);
    ctl<QPushButton>("cmdCompSet")->click();
    // The window is fetched from the registry by name because it does not belong to this fixture's
    // window.
    QWidget* local = app::WindowRegistry::instance().shared("frmLclCostSet");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->windowTitle(), "Local Settings");
    local->close();

    // Cancel stores nothing.
    choose("CboPrinter", "LPT1");
    // Saved, this change would turn a zero of the option string into "1", so the unchanged string
    // below proves that Cancel drops it.
    box("ChPrdCode")->setChecked(false);
    ctl<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(res1(), "0000000001");
    EXPECT_TRUE(printRows().isEmpty());
}

// The locked period: the super user's alone to see and set; kept in the
// company's settings file, it locks a clerk out at once and again when the
// company opens; blanking both dates unlocks.
TEST_F(PrefsTest, SuperUserSetsTheLockedPeriodAndTheGuardLocksAClerkOut)
{
    // The tests take -1 for the super user and 5 for a clerk; the window looks at this when it
    // opens, so it is set before open.
    ctx().gUserId = 5;
    open();
    EXPECT_FALSE(window->findChild<QGroupBox*>("fraLock")->isVisible());  // a clerk does not see it
    window.reset();

    ctx().gUserId = -1;
    open();
    ASSERT_TRUE(window->findChild<QGroupBox*>("fraLock")->isVisible());
    choose("CboPrinter", "Epson_LX300");
    auto* from = window->findChild<ui::DatePicker*>("DTPLockFrom");
    auto* to = window->findChild<ui::DatePicker*>("DTPLockTo");
    EXPECT_FALSE(from->value().isValid());
    EXPECT_FALSE(to->value().isValid());
    // One date alone is refused and nothing kept.
    from->setValue(QDate(2024, 4, 1));
    scripted().expect("Please give both dates of the locked period, or neither.");
    EXPECT_FALSE(window->save());
    // An empty result means that no period is stored, which is different from one with blank
    // dates.
    EXPECT_FALSE(settings::readLockPeriod(*ctx().gCnSet, 1));
    to->setValue(QDate(2024, 6, 30));
    scripted().expect("Settings Saved", vv::ui::vbOK, "Product Master Settings");
    ASSERT_TRUE(window->save());

    // The guard locks the period at once for a clerk, and the super user is asked as always.
    ctx().gUserId = 5;
    scripted().expect("Data has been lock for the period from 01-Apr-2024 to 30-Jun-2024", vv::ui::vbOK,
                      "Validation message");
    // The date asked for is the last day of the period, so the check shows that the end day is
    // locked too.
    EXPECT_FALSE(vv::ChkEditDelPass(5, QDate(2024, 6, 30)));

    // Opening the company again brings the period back from its settings file.
    vv::setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    // The period in memory was overwritten just before, so the dates found afterwards can only
    // have come from the settings file.
    ASSERT_TRUE(app::openCompany(1, 1));
    EXPECT_EQ(vv::lockedPeriod().first, QDate(2024, 4, 1));
    EXPECT_EQ(vv::lockedPeriod().last, QDate(2024, 6, 30));

    // Shown again to the super user, and cleared by blanking both.
    ctx().gUserId = -1;
    open();
    choose("CboPrinter", "Epson_LX300");
    // open built a new window, so the earlier picker pointers no longer point to anything and are
    // fetched again.
    from = window->findChild<ui::DatePicker*>("DTPLockFrom");
    to = window->findChild<ui::DatePicker*>("DTPLockTo");
    EXPECT_EQ(from->value(), QDate(2024, 4, 1));
    EXPECT_EQ(to->value(), QDate(2024, 6, 30));
    // An invalid QDate is how a picker is blanked. Both have to be blank, since one alone would be
    // refused.
    from->setValue(QDate());
    to->setValue(QDate());
    scripted().expect("Settings Saved", vv::ui::vbOK, "Product Master Settings");
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(vv::lockedPeriod().isSet());
}

} // namespace

namespace {

// The locked period typed on the General tab is kept whichever tab is in
// front when Save is pressed, and refused from there as well.
TEST_F(PrefsTest, TheLockedPeriodTypedIsSavedFromEveryTab)
{
    struct Case {
        Qt::Key tabKey;  // Alt + this brings the tab to the front
        int tab;
        const char* from;
        const char* to;
        QDate first, last;
    };
    // Each case has a month of its own, so a save that did nothing would leave the previous case's
    // dates and fail the comparison.
    const Case cases[] = {
        {Qt::Key_G, 0, "01042024", "30042024", QDate(2024, 4, 1), QDate(2024, 4, 30)},
        {Qt::Key_P, 1, "01052024", "31052024", QDate(2024, 5, 1), QDate(2024, 5, 31)},
        {Qt::Key_F, 2, "01062024", "30062024", QDate(2024, 6, 1), QDate(2024, 6, 30)},
        {Qt::Key_H, 3, "01072024", "31072024", QDate(2024, 7, 1), QDate(2024, 7, 31)},
    };
    ctx().gUserId = -1;
    auto typeDate = [this](const char* picker, const char* keys) {
        auto* d = ctl<ui::DatePicker>(picker);
        d->setFocus(Qt::TabFocusReason);
        // The digits are day, month and year: "01042024" gives 1 April 2024. Return then finishes
        // the entry.
        QTest::keyClicks(d, keys);
        QTest::keyClick(d, Qt::Key_Return);
    };
    auto press = [this](Qt::Key k) {
        // Sent to the control with the focus, so the Alt key takes the same way as from the
        // keyboard, whichever tab holds that control.
        QTest::keyClick(window->focusWidget(), k, Qt::AltModifier);
        QCoreApplication::processEvents();
    };
    // A button pressed by its Alt key clicks as it comes up: the save has then shown its message.
    auto save = [&] {
        press(Qt::Key_S);
        // The click comes after the key event, so the test waits for the scripted messages to be
        // used up. Checking at once could look before the save has run.
        EXPECT_TRUE(QTest::qWaitFor([] { return !scripted().pending(); }));
        scripted().verify();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        open();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        choose("CboPrinter", "Epson_LX300");
        typeDate("DTPLockFrom", c.from);
        typeDate("DTPLockTo", c.to);
        press(c.tabKey);
        // Stops here if the tab did not change; otherwise the save would be tested from the wrong
        // tab and still pass.
        ASSERT_EQ(ctl<QTabWidget>("SSTab1")->currentIndex(), c.tab);
        scripted().expect("Settings Saved", ui::vbOK, "Product Master Settings");
        save();
        EXPECT_FALSE(window->isVisible());
        const std::optional<settings::LockDates> stored = settings::readLockPeriod(set(), 1);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->from, c.first);
        EXPECT_EQ(stored->to, c.last);
        EXPECT_EQ(vv::lockedPeriod().first, c.first);
        EXPECT_EQ(vv::lockedPeriod().last, c.last);
    }

    // One date taken away on the General tab, Save pressed on the Pharma tab:
    // refused there too, the General tab brought back and nothing changed.
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    choose("CboPrinter", "Epson_LX300");
    auto* to = ctl<ui::DatePicker>("DTPLockTo");
    to->setFocus(Qt::TabFocusReason);
    // Empties the picker, which leaves the first date without its partner.
    QTest::keyClick(to, Qt::Key_Delete);
    press(Qt::Key_H);
    scripted().expect("Please give both dates of the locked period, or neither.");
    save();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ctl<QTabWidget>("SSTab1")->currentIndex(), 0);
    // The last case stored July, and the refused save must leave that end date in place.
    EXPECT_EQ(settings::readLockPeriod(set(), 1)->to, QDate(2024, 7, 31));
}

} // namespace

namespace {

// A locked period typed with its end year first is no date: the save key
// meets the picker's refusal, nothing is kept and no one is locked out.
TEST_F(PrefsTest, ALockedPeriodTypedYearFirstIsRefusedAndNotSaved)
{
    ctx().gUserId = -1;
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    choose("CboPrinter", "Epson_LX300");
    auto* from = ctl<ui::DatePicker>("DTPLockFrom");
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(from, "01062024");
    QTest::keyClick(from, Qt::Key_Return);
    auto* to = ctl<ui::DatePicker>("DTPLockTo");
    to->setFocus(Qt::TabFocusReason);
    // The separators and the leading year do not fit the day, month, year order the picker
    // expects.
    QTest::keyClicks(to, "2024-06-30");
    // The message comes from the picker and not from the save, so it has to be queued before the
    // Alt key is sent.
    scripted().expect("is not a valid date", ui::vbOK, "Validation Message");
    QTest::keyClick(to, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !scripted().pending(); }));
    // The Alt key of a button presses it and clicks as it comes up: not pressed at all.
    EXPECT_FALSE(ctl<QPushButton>("cmdSave")->isDown());
    scripted().verify();
    EXPECT_TRUE(window->isVisible());
    // The focus stays on the faulty date, so it can be corrected without looking for the field.
    EXPECT_EQ(QApplication::focusWidget(), to);
    // The valid first date is not stored by itself either, and the period in memory stays unset.
    EXPECT_FALSE(settings::readLockPeriod(set(), 1));
    EXPECT_FALSE(vv::lockedPeriod().isSet());
}

} // namespace
