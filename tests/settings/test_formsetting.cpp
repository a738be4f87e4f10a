/*
 * Drives the form settings window through its real controls and compares what a save leaves in
 * FormDef, mainly the 50-character option string Ext1 and the 31-character CapCol1. A test picks a
 * menu, may pick an entry window, sets controls and saves; the message boxes are scripted
 * beforehand because a save reports through them. Rows are found by company, year and menu, so the
 * year in the shared context decides which row a test sees. Two tests also open the window from
 * the main menu, as an instance separate from the fixture's.
 */
#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "settings/entryforms.h"
#include "settings/frmFormSetting.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// Six characters, 3 blanks, 16 characters and 25 blanks make the 50 of Ext1. Counted from 1,
// position 4 is "2" (tax in products) and position 6 is "1" (tax on MRP). Several expected strings
// are built from this one by changing single positions.
const QString kShipped = QStringLiteral("000221   2210000000000000") + QString(25, u' ');
const char* const kWholesale = "Sales Invoice - Wholesale";
const char* const kCounter = "Sales Counter - 2";
const char* const kChallan = "Delivery Challan";
const char* const kVevareNew = "Sales Invoice - Vevare - New";
const char* const kStandard = "Sales Invoice - Standard with settings";

// Controls are found by object name, so renaming one in the window breaks these tests at run time,
// not at build time.
class FormSettingTest : public vv::test::OpenCompanyTest {
public:
    // The window goes first, while everything the base fixture set up is still there for its
    // destructor. An override has to call the base version itself, or that cleanup is skipped.
    void TearDown() override
    {
        window.reset();
        OpenCompanyTest::TearDown();
    }

    settings::frmFormSetting& open()
    {
        // The new window is built before the assignment destroys the old one, so both exist for a
        // moment. Calling window.reset() first avoids that.
        window = std::make_unique<settings::frmFormSetting>();
        window->show();
        return *window;
    }
    template <class T> T* ctl(const char* name)
    {
        // EXPECT records a missing control but does not stop, so null is returned and the caller's
        // next use of it crashes after the name has been logged.
        T* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QCheckBox* box(const char* name) { return ctl<QCheckBox>(name); }
    QComboBox* cbo(const char* name) { return ctl<QComboBox>(name); }
    void menu(const char* text)
    {
        auto* list = ctl<QListWidget>("lstFrmSet");
        const auto found = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        // ASSERT leaves this helper and not the calling test, so after a failure here the test
        // goes on with whichever menu was current before.
        ASSERT_EQ(found.size(), 1) << text;
        list->setCurrentItem(found[0]);
    }
    // A pick in the entry-screen list, as the user makes it.
    void screen(const char* text)
    {
        QComboBox* c = cbo("cboFrmSet");
        const int i = c->findText(QString::fromLatin1(text));
        ASSERT_GE(i, 0) << text;
        c->setCurrentIndex(i);
        // Qt emits activated when a user picks an item, not on setCurrentIndex, so the signal is
        // sent by hand for code that listens to it.
        emit c->activated(i);
    }
    void choose(const char* combo, const char* item)
    {
        QComboBox* c = cbo(combo);
        const int i = c->findText(QString::fromLatin1(item));
        ASSERT_GE(i, 0) << item;
        // No activated is sent here, unlike in screen: the change of index alone has to be enough,
        // as when a new tax choice hides optOth2.
        c->setCurrentIndex(i);
    }
    void saved()
    {
        // Both messages are queued before the call because save shows them while it runs, in this
        // order.
        scripted().expect("Record saved", ui::vbOK);
        scripted().expect("You need to edit the vouchers", ui::vbOK, "Help message");
        EXPECT_TRUE(window->save());
    }

    db::Connection& set() { return *ctx().gCnSet; }
    // Ext1 of the menu's row for the open company and year.
    QString ext1(int menuListId)
    {
        // The year comes from the context, so the same call reads another row once gYearId
        // changes. The marker text keeps a missing row apart from an Ext1 that is empty.
        const auto row = settings::findFormDefByMenu(set(), 1, ctx().gYearId, menuListId);
        return row ? row->ext1 : QStringLiteral("<no row>");
    }
    // Fixed to company 1 and year 1, and the result is used unchecked, so the row has to exist.
    QString capCol1(int menuListId) { return settings::findFormDefByMenu(set(), 1, 1, menuListId)->capCol1; }
    // There is no condition on the year: the menu's rows of all years get the value.
    void store(int menuListId, const QString& value)
    {
        set().execute("Update FormDef set Ext1 = ? where MenuListId = ?", {value, menuListId});
    }
    int rows(int menuListId)
    {
        return int(set().query("Select count(*) from FormDef where MenuListId = ?", {menuListId})[0].toInt());
    }

    std::unique_ptr<settings::frmFormSetting> window;
};

// Position p (1 the first) of a string set to c.
QString with(QString s, int p, QChar c)
{
    // p must lie within the string; p = 4 changes index 3. The string is taken by value, so
    // kShipped itself stays as it is.
    s[p - 1] = c;
    return s;
}

// An empty before or action is skipped. The expected string is compared whole, so a position that
// should have been left alone is checked along with the changed ones.
struct Case {
    const char* name;
    const char* menu;
    int menuListId;
    std::function<void(db::Connection&)> before;  // the stored state
    const char* screen;                           // nullptr: keep the stored window
    std::function<void(FormSettingTest&)> action;
    QString expected;
};

TEST_F(FormSettingTest, SavedOptionStringsFollowTheShownControlsAndKeepTheRest)
{
    // The lambdas below hold this by reference, so it has to live until the loop ends. Fifty equal
    // characters show which positions a save rewrites: 7 to 9 and 26 to 50 turn blank, 4, 6, 13
    // and 21 turn to "0", and the rest keep their "7".
    const QString sevens = QString(50, u'7');
    const std::vector<Case> cases = {
        {"no row, saved untouched: tax in products and on MRP", kWholesale, 1,
         [](db::Connection& cn) { cn.execute("Delete from FormDef"); }, kVevareNew, {}, kShipped},
        {"stored empty string shows the second items", kWholesale, 1,
         [](db::Connection& cn) { cn.execute("Update FormDef set Ext1 = ''"); }, nullptr, {}, kShipped},
        {"hidden positions keep their stored characters; fixed ones are written", kChallan, 4,
         [&](db::Connection& cn) { cn.execute("Update FormDef set Ext1 = ? where MenuListId = 4", {sevens}); },
         nullptr, {},
         // 4 and 6 hold no item of their lists: nothing shown, "0" written.
         QStringLiteral("777070   7770777777707777") + QString(25, u' ')},
        {"positions 1 and 3 stay equal", kChallan, 4,
         [&](db::Connection& cn) {
             // Position 1 holds "0" and position 3 now "4". The save gives the shipped string
             // back, so it is position 1 that decides for both.
             cn.execute("Update FormDef set Ext1 = ? where MenuListId = 4", {with(kShipped, 3, u'4')});
         },
         nullptr, {}, kShipped},
        {"tax in footer and on rate", kChallan, 4, {}, nullptr,
         [](FormSettingTest& t) {
             // The footer turns position 4 from "2" to "1", and the rate turns position 6 from "1"
             // to "2".
             t.choose("cboTaxOpt", "Tax in footer.");
             t.choose("cboTaxWhat", "Tax on Rate.");
         },
         with(with(kShipped, 4, u'1'), 6, u'2')},
        {"counter: product list only; its 4 and 6 stay", kCounter, 3, {}, nullptr,
         [](FormSettingTest& t) { t.box("chkPrdList")->setChecked(true); }, with(kShipped, 18, u'1')},
        {"standard sales bill: every check box of its own", kWholesale, 1, {}, kStandard,
         [](FormSettingTest& t) {
             // Eleven boxes give eleven positions with "1": 5, 10, 11, 14, 15, 16, 18 and 22 to
             // 25. Of these, 5, 10 and 11 hold "2" in the shipped string, so unchecked is not "0"
             // everywhere.
             for (const char* name : {"chkFreeQty", "chkTaxExump", "chkMRP", "chkExcise", "chkIns", "chkDisc2",
                                      "chkPrdList", "chkRateForAdd", "chkDCMore", "chkQty2Sys", "chkQtyBreak"})
                 t.box(name)->setChecked(true);
             // The two lists account for "434" at positions 1 to 3, where 1 and 3 are alike, and
             // the typed decimal lands at position 17.
             t.choose("cboEntColOpt", "Liters & Remarks");
             t.choose("cboDiscOpt", "Discount on Quantity");
             QTest::keyClicks(t.ctl<QLineEdit>("txtDecRate"), "3");
         },
         QStringLiteral("434211   1110111310001111") + QString(25, u' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the shipped rows.
        set().execute("Delete from FormDef");
        set().execute("Insert into FormDef (FormDefId, NewId, OldId, MenuListId, MenuName, FormListId, FormName, "
                      "Ext1, CapCol1, CapQty1) values (1, 1, 1, 1, 'mnuSales1', 8, 'FrmSalesPhrmI', ?, ?, ''), "
                      "(2, 1, 1, 3, 'mnuSalCntr1', 10, 'FrmSalCounter', ?, ?, ''), "
                      "(3, 1, 1, 4, 'mnuDC1', 3, 'FrmDCPhrm', ?, ?, '')",
                      {kShipped, QString(30, u' ') + "0", kShipped, QString(30, u' ') + "0", kShipped,
                       QString(30, u' ') + "0"});
        // This has to run after the shipped rows are inserted and before the window opens, since
        // the window shows what it finds stored.
        if (c.before)
            c.before(set());
        open();
        menu(c.menu);
        if (c.screen)
            screen(c.screen);
        if (c.action)
            c.action(*this);
        saved();
        EXPECT_EQ(ext1(c.menuListId), c.expected);
        EXPECT_EQ(ext1(c.menuListId).size(), 50);
        window.reset();
    }
}

TEST_F(FormSettingTest, StoredChoicesComeBackInTheirControls)
{
    open();
    menu(kWholesale);
    screen(kStandard);
    box("chkPack")->setCheckState(Qt::PartiallyChecked);
    QTest::keyClicks(ctl<QLineEdit>("txtPack"), "Pack");
    box("chkIns")->setChecked(true);
    box("chkAddInTot")->setChecked(true);
    QTest::keyClicks(ctl<QLineEdit>("txtCol1"), "  Freight and cartage charges");  // 27 after the trim
    choose("cboTaxOpt", "Tax in footer.");
    set().execute("Update FormDef set CapCol1 = 'ABCDEFGHIJ' where MenuListId = 1");
    // CapCol1 was changed in the table after the menu had been shown. Its ten characters survive,
    // so the save works from the row as it is now, not as it was when displayed.
    saved();
    // The third state is stored as "2" although Qt numbers PartiallyChecked 1 and Checked 2, and a
    // checked box is stored as "1". A plain cast of the check state would store the wrong
    // character.
    EXPECT_EQ(ext1(1).mid(18, 1), "2");
    EXPECT_EQ(ext1(1).mid(14, 1), "1");
    // Characters 1 to 10 are kept, 11 to 30 take the caption cut to 20 ("charges" falls away), and
    // character 31 is the chkAddInTot flag.
    EXPECT_EQ(capCol1(1), "ABCDEFGHIJ" "Freight and cartage " "1");
    EXPECT_EQ(set().query("Select FormName, FormListId, CapQty1 from FormDef where MenuListId = 1")[0].toString(),
              "frmSalBilNew");

    window.reset();
    open();
    menu(kWholesale);
    EXPECT_EQ(window->chosenWindow(), "frmSalBilNew");
    EXPECT_EQ(cbo("cboFrmSet")->currentText(), kStandard);
    EXPECT_EQ(ctl<QLineEdit>("txtFrmSet")->text(),
              "Settings of the standard sales bill read by the sales reports and the recalculation of postings.");
    EXPECT_EQ(box("chkPack")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(ctl<QLineEdit>("txtPack")->text(), "Pack");
    EXPECT_TRUE(box("chkIns")->isChecked());
    EXPECT_TRUE(box("chkAddInTot")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("txtCol1")->text().trimmed(), "Freight and cartage");
    EXPECT_EQ(cbo("cboTaxOpt")->currentText(), "Tax in footer.");
    EXPECT_EQ(cbo("cboTaxWhat")->isHidden(), true);  // not an option of this window

    // Unchecked, character 31 goes back to "0".
    box("chkAddInTot")->setChecked(false);
    saved();
    EXPECT_EQ(capCol1(1).size(), 31);
    EXPECT_EQ(capCol1(1).right(1), "0");
}

TEST_F(FormSettingTest, AddOnFreeGoodsOnlyWithTaxInProductsAndPosition20RepeatsThePreviousSave)
{
    // At position 20 "2" stands for optOth2 and "1" for optOth3.
    store(1, with(kShipped, 20, u'2'));
    open();
    menu(kWholesale);
    auto* optOth2 = ctl<QRadioButton>("optOth2");
    EXPECT_FALSE(optOth2->isHidden());
    EXPECT_TRUE(optOth2->isChecked());
    choose("cboTaxOpt", "Tax in footer.");
    EXPECT_TRUE(optOth2->isHidden());
    EXPECT_FALSE(optOth2->isChecked());
    saved();
    // The stored "2" is not kept here: with no button chosen the position follows the last save of
    // this window, and before a first save that is "0".
    EXPECT_EQ(ext1(1).mid(19, 1), "0");  // nothing saved yet since the window opened

    choose("cboTaxOpt", "Tax in products");
    EXPECT_FALSE(optOth2->isHidden());
    ctl<QRadioButton>("optOth3")->setChecked(true);
    saved();
    EXPECT_EQ(ext1(1).mid(19, 1), "1");
    // Qt does not let the checked button of an exclusive group be unchecked by code, so the
    // exclusiveness is switched off to reach the state with none chosen.
    ctl<QRadioButton>("optOth3")->setAutoExclusive(false);
    ctl<QRadioButton>("optOth3")->setChecked(false);
    saved();
    EXPECT_EQ(ext1(1).mid(19, 1), "1");  // none chosen: as the previous save
}

TEST_F(FormSettingTest, HiddenControlsOfTheMenuShownBeforeNeverReachAnotherMenu)
{
    open();
    menu(kWholesale);
    choose("cboTaxOpt", "Tax in footer.");
    choose("cboTaxWhat", "Tax on Rate.");
    saved();
    // Positions 4 to 6: "1" for the footer, the untouched "2", then "2" for the rate.
    EXPECT_EQ(ext1(1).mid(3, 3), "122");

    menu(kCounter);
    EXPECT_TRUE(cbo("cboTaxOpt")->isHidden());
    EXPECT_FALSE(box("chkPrdList")->isHidden());
    saved();
    // The tax lists still hold the footer and rate chosen for the other menu, but they are hidden
    // here, so the stored "2" and "1" stay.
    EXPECT_EQ(ext1(3), kShipped);

    // A menu without a row writes what a freshly opened window writes.
    set().execute("Delete from FormDef where MenuListId = 3");
    saved();
    // With no row to keep characters from, the hidden tax lists give "0" at positions 4 and 6.
    EXPECT_EQ(ext1(3), QStringLiteral("000020   2210000000000000") + QString(25, u' '));
    EXPECT_EQ(set().query("Select CapCol1 from FormDef where MenuListId = 3")[0].toString(), QString(30, u' ') + "0");
}

TEST_F(FormSettingTest, AMenuHasOneRowPerYearAndTheReaderTakesTheFirstByWindowName)
{
    open();
    menu(kWholesale);
    saved();
    saved();
    // The second save updates the row the first one wrote instead of adding another.
    EXPECT_EQ(rows(1), 1);
    const int maxId = int(set().query("Select max(FormDefId) from FormDef")[0].toInt());

    window.reset();
    ctx().gYearId = 2;  // another financial year of the company
    open();
    menu(kWholesale);
    EXPECT_EQ(cbo("cboFrmSet")->currentText(), "");  // nothing chosen in this year yet
    scripted().expect("Please select item form combo", ui::vbOK);
    EXPECT_FALSE(window->save());
    screen(kVevareNew);
    saved();
    EXPECT_EQ(rows(1), 2);
    // The row for the new year gets the highest id in the table plus one; field(1, 0) is the id in
    // the second row.
    EXPECT_EQ(set().query("Select FormDefId, OldId from FormDef where MenuListId = 1 order by FormDefId")
                  .field(1, 0).toInt(), maxId + 1);
    ctx().gYearId = 1;

    // Two menus of one window: readers take the lowest id; "" beyond the end or without a row.
    store(2, with(kShipped, 4, u'1'));
    set().execute("Update FormDef set Ext1 = '0002' where MenuListId = 1");
    // Menu 1 holds "0002" and menu 2 has "1" at position 4, so "2" proves that the lower id wins.
    // The name is matched without regard to case or surrounding blanks, unlike the text typed in
    // the window.
    EXPECT_EQ(settings::entryFormOption(set(), 1, 1, " frmsalesphrmi ", 4), "2");
    // "0002" has 4 characters, so position 6 lies beyond its end; the numeric reader turns that
    // into 0.
    EXPECT_EQ(settings::entryFormOption(set(), 1, 1, "FrmSalesPhrmI", 6), "");
    EXPECT_EQ(settings::entryFormOptionValue(set(), 1, 1, "FrmSalesPhrmI", 6), 0);
    EXPECT_EQ(settings::entryFormOption(set(), 1, 1, "FrmDCPhrm", 6), "1");
    EXPECT_EQ(settings::entryFormOption(set(), 1, 1, "NoSuchWindow", 1), "");
    EXPECT_EQ(settings::entryFormOption(set(), 1, 3, "FrmDCPhrm", 6), "");  // a year never saved
}

TEST_F(FormSettingTest, RefusalsAndAFailedSaveStoreNothing)
{
    open();
    menu(kWholesale);
    // A typed name that is no entry window of the menu's type.
    cbo("cboFrmSet")->setEditText("Purchase (Vevare)");
    scripted().expect("Please select item form combo", ui::vbOK);
    EXPECT_FALSE(window->save());
    // The typed text is taken as it stands: blanks around a window's name name no window.
    cbo("cboFrmSet")->setEditText(QStringLiteral(" ") + kVevareNew);
    scripted().expect("Please select item form combo", ui::vbOK);
    EXPECT_FALSE(window->save());
    cbo("cboFrmSet")->setEditText("");
    scripted().expect("Please select item form combo", ui::vbOK);
    EXPECT_FALSE(window->save());

    // Taken after the three refusals and before the failing save, so the comparison covers that
    // save alone.
    const QStringList before = vv::test::dumpRows(set(), "Select * from FormDef order by FormDefId");
    screen(kVevareNew);
    choose("cboTaxOpt", "Tax in footer.");
    set().execute("Create trigger refuse before update on FormDef begin select raise(abort, 'disk full'); end");
    scripted().expect("(Saving) disk full");
    EXPECT_FALSE(window->save());
    // An open transaction here would leave later statements on the shared connection inside it.
    EXPECT_FALSE(set().inTransaction());
    EXPECT_EQ(vv::test::dumpRows(set(), "Select * from FormDef order by FormDefId"), before);
    set().execute("Drop trigger refuse");
    // Nothing is chosen again: the window kept the footer choice through the failure, and the
    // retry stores it.
    saved();
    EXPECT_EQ(ext1(1).mid(3, 1), "1");
}

// The decimals in rate typed and pasted as a clerk does, in the window as
// its menu opens it: one digit, anything else refused at the box with its
// name and again at the save, where nothing is stored; an empty box is 0.
TEST_F(FormSettingTest, DecimalsInRateAreOneDigitAndWhatTheRuleRefusesIsNeverStored)
{
    // The menu item opens its own window, so the fixture's window stays null and helpers such as
    // ctl and saved cannot be used in this test.
    ctx().gLoggedIn = true;
    mainWindow->show();
    mainWindow->EnableAllMenus();
    mainWindow->menuItem("mnuEntFrmSet1")->trigger();
    const auto all = mainWindow->findChildren<settings::frmFormSetting*>();
    ASSERT_EQ(all.size(), 1);
    settings::frmFormSetting* w = all[0];
    auto activate = [w] {
        w->window()->activateWindow();
        QTest::qWaitForWindowActive(w->window());
    };
    activate();
    auto* list = w->findChild<QListWidget*>("lstFrmSet");
    list->setCurrentItem(list->findItems(QString::fromLatin1(kWholesale), Qt::MatchExactly).value(0));
    auto* combo = w->findChild<QComboBox*>("cboFrmSet");
    const int standard = combo->findText(QString::fromLatin1(kStandard));
    ASSERT_GE(standard, 0);
    combo->setCurrentIndex(standard);
    emit combo->activated(standard);
    auto* decimals = w->findChild<QLineEdit*>("txtDecRate");
    ASSERT_TRUE(decimals && !decimals->isHidden());

    // Lenient mode covers the shared bad-input helper alone; the refusals further down are
    // scripted with their exact texts.
    scripted().setLenient(true);
    vv::test::tryBadNumberBox(decimals, activate);
    scripted().setLenient(false);

    // Read after the helper has run, so the loop compares with the state just before the pasting.
    const QString before = ext1(1);
    // Pasted: the box takes what its keys would not.
    const std::pair<QString, QString> pasted[] = {{"x", "Decimal in rate should be a number."},
                                                  {"2.5", "Decimal in rate should be a number."},
                                                  {"23", "Decimal in rate is too large."}};
    for (const auto& [text, refusal] : pasted) {
        SCOPED_TRACE(text.toStdString());
        QApplication::clipboard()->setText(text);
        decimals->selectAll();
        // Pasting gets past the check on single keys, which leaves the save as the last barrier.
        // "2.5" fails as not a number and "23" as too large, since the option string has one
        // character for it.
        QTest::keyClick(decimals, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(decimals->text(), text);
        scripted().expect(refusal, ui::vbOK, "Validation Message");
        EXPECT_FALSE(w->save());
        EXPECT_EQ(ext1(1), before);
    }
    decimals->selectAll();
    // The letter is refused at the box and the digit replaces the selected text.
    QTest::keyClicks(decimals, "a4");
    EXPECT_EQ(decimals->text(), "4");
    scripted().expect("Record saved", ui::vbOK);
    scripted().expect("You need to edit the vouchers", ui::vbOK, "Help message");
    EXPECT_TRUE(w->save());
    EXPECT_EQ(ext1(1).mid(16, 1), "4");
}

TEST_F(FormSettingTest, OpensFromItsMenuAsOneWindowAndEnterMovesOn)
{
    ctx().gLoggedIn = true;
    mainWindow->EnableAllMenus();
    mainWindow->menuItem("mnuEntFrmSet1")->trigger();
    // Choosing the menu item again must bring back the open window, not build a second one.
    mainWindow->menuItem("mnuEntFrmSet1")->trigger();
    const auto all = mainWindow->findChildren<settings::frmFormSetting*>();
    ASSERT_EQ(all.size(), 1);
    settings::frmFormSetting* w = all[0];
    EXPECT_EQ(w->windowTitle(), "Form Setting");
    auto* list = w->findChild<QListWidget*>("lstFrmSet");
    EXPECT_EQ(list->count(), 10);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(w->chosenWindow(), "FrmSalesPhrmI");
    EXPECT_TRUE(w->findChild<QLineEdit*>("txtFrmSet")->isReadOnly());


    open();
    window->activateWindow();
    // Without an active window QApplication::focusWidget() can be null, and the key below would
    // have no receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* tax = cbo("cboTaxOpt");
    tax->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), cbo("cboTaxWhat"));
}

} // namespace
