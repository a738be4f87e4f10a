#include "app/VUZIrudiv.h"
#include "app/menus.h"
#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "window_doubles.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;
using vv::test::shownWindows;
using vv::test::StandIns;
using vv::test::StandInWindow;

namespace {

const QString kNotAvailable = QStringLiteral("This window is not available yet.");

class MainWindowTest : public vv::test::ProgramTest {
protected:
    // The shell member is built with the fixture, before SetUp, so the windows it names are
    // already out of the way when start() runs.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
        mainWindow->show();  // as the program shows it: its child windows load when they show
        ctx().gMdiForm = mainWindow.get();
    }
    app::VUZIrudiv& main() { return *mainWindow; }
    // A click on a menu item, with the items enabled as for the super user.
    void click(const QString& name)
    {
        // QAction::trigger does nothing on a disabled item, so the items are enabled before each
        // click. This leaves gLoggedIn true, so anything about the logged-out state has to be
        // checked before the first click. The ASSERT leaves only this helper, not the test that
        // called it.
        ctx().gLoggedIn = true;
        main().EnableAllMenus();
        QAction* a = main().menuItem(name);
        ASSERT_TRUE(a) << name.toStdString();
        a->trigger();
    }
    QList<StandInWindow*> shown(const QString& name) { return shownWindows(main(), name); }

    // The shell's own windows stay out, so that start-up and the tests show only stand-ins.
    vv::test::Missing shell{{"frmSelAccPhrm", "frmLoginVevare", "frmCompInfo"}};
};

// Named menu items with the depth at which they sit.
void walk(const QMenu* menu, int depth, QList<std::pair<QAction*, int>>& out)
{
    for (QAction* a : menu->actions()) {
        if (!a->objectName().isEmpty())
            out.push_back({a, depth});
        if (a->menu())
            walk(a->menu(), depth + 1, out);
    }
}

QList<std::pair<QAction*, int>> namedItems(app::VUZIrudiv& w)
{
    QList<std::pair<QAction*, int>> out;
    for (QAction* a : w.menuBar()->actions()) {
        // The top menus are depth 0 and are added without a name check. Each must have a menu,
        // because walk() uses the pointer straight away.
        out.push_back({a, 0});
        walk(a->menu(), 1, out);
    }
    return out;
}

TEST_F(MainWindowTest, EveryItemNameCarriesItsLevelForTheRights)
{
    const QSet<QString> alwaysAvailable = {"mnuLogIn", "mnuLogOut", "mnuSelComp", "mnuExit",
                                           "mnuWind",  "mnuAbout",  "mnuAbt"};
    const auto items = namedItems(main());
    EXPECT_EQ(items.size(), 185);  // seven menus and their 178 items
    QSet<QString> seen;
    for (const auto& [a, depth] : items) {
        const QString name = a->objectName();
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(seen.contains(name));
        seen.insert(name);
        // The last character of a name is its depth: mnuLedg2 sits in mnuActRpts1, which sits in
        // mnuReports0, so it is at depth 2. An item moved to another level must be renamed with
        // it. Names without a digit must be in the fixed list above.
        const QChar last = name.back();
        if (last.isDigit())
            EXPECT_EQ(last.digitValue(), depth);
        else
            EXPECT_TRUE(alwaysAvailable.contains(name));
        // Only the digits 1 to 5 make a working item. The top menus end in 0 and the always
        // available ones in a letter, so neither kind is switched by the login.
        EXPECT_EQ(app::isWorkingItem(name), last >= '1' && last <= '5');
    }
    // The menu-order walk that the rights use gives the same items in the same order.
    const QList<QAction*> ordered = app::menuItems(main());
    // Asserted, not just expected, because the loop below indexes both lists with the same number.
    ASSERT_EQ(ordered.size(), items.size());
    for (int i = 0; i < ordered.size(); ++i)
        EXPECT_EQ(ordered[i], items[i].first);
}

TEST_F(MainWindowTest, MenusCaptionsShortcutsAndOrder)
{
    QStringList top;
    for (QAction* a : main().menuBar()->actions())
        top << a->objectName() + "=" + a->text();
    // The blanks after some captions are part of the text, and so is each "&", which marks the
    // shortcut letter.
    EXPECT_EQ(top, QStringList({"mnuMain0=&Main  ", "OthEnt0=&Entries", "mnuReports0=&Reports  ", "mnuMIS0=M.&I.S.",
                                "mnuUtil0=&Utilities", "mnuAbout=A&bout", "mnuWind=&Window"}));

    // Captions are compared as stored, so "&&" stands for the one ampersand that Qt shows. Empty
    // keys mean that the item must have no shortcut.
    struct Case { const char* name; const char* caption; const char* keys; const char* parent; } cases[] = {
        {"mnuLogIn", "Log &In", "Ctrl+I", "mnuMain0"},
        {"mnuLogOut", "Log &Out", "Ctrl+O", "mnuMain0"},
        {"mnuExit", "E&xit", "Ctrl+Q", "mnuMain0"},
        {"mnuLedg2", "&Ledger", "Ctrl+L", "mnuActRpts1"},
        {"mnuTL2", "&Trial Balance", "Ctrl+T", "mnuActRpts1"},
        {"mnuPL2", "&Profit && Loss Account", "Ctrl+P", "mnuActRpts1"},
        {"mnuBalSht2", "&Balance Sheet", "Ctrl+B", "mnuActRpts1"},
        {"mnuQuickStk2", "&Quick Stock", "Ctrl+S", "mnuStkRpts1"},
        {"mnuTaxRegPurPrd2", "Ta&x Register Purchase - P&roduct Wise", "", "mnuTaxRpts1"},
        {"mnuStkLdrFIFO2", "Stock Ledger - &FIFO ", "", "mnuStkRpts1"},
        {"mnuPref1", "&Settings - Rounding, Print && Other", "", "mnuUtil0"},
        {"mnuPrdRate2", "&Product Rates", "", "mnuStkMIS1"},
        {"mnuPrdProfit2", "&Product Wise Profit", "", "mnuACTMIS1"},
        {"mnuAbt", "&About", "", "mnuAbout"},
        {"mnuSalRptsRetl1", "Sales Reports - &Retail", "", "mnuReports0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* a = main().menuItem(c.name);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), c.caption);
        // An empty string makes an empty QKeySequence, which equals the shortcut of an action that
        // has none, so one comparison serves both kinds of row.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString(c.keys)));
        auto* parent = qobject_cast<QMenu*>(a->parent());
        if (a->menu())  // a submenu's own action belongs to the submenu
            parent = qobject_cast<QMenu*>(a->menu()->parent());
        ASSERT_TRUE(parent);
        EXPECT_EQ(parent->objectName(), c.parent);
    }

    // One whole menu, separators included, in its order.
    QStringList entries;
    for (QAction* a : main().findChild<QMenu*>("OthEnt0")->actions())
        entries << (a->isSeparator() ? QString("-") : a->objectName());
    EXPECT_EQ(entries, QStringList({"mnuDC1", "mnuSales1", "mnuSalCNT1", "mnuSalCntr1", "mnuSalRet1", "-", "mnuMRN1",
                                    "mnuPurch1", "mnuPurRet1", "-", "mnuGdnTrn1", "mnuBillsAdjust1", "-", "mnuQtn1", "-",
                                    "mnuRctVoc1", "mnuPayVoc1", "mnuCashDep1", "mnuCashWith1", "-", "mnuJV1", "mnuDbNt1",
                                    "mnuCrNt1", "mnuActStk1", "-", "mnuOpStk1"}));
    // A separator between two submenus of the Reports menu sits in that menu, not in a submenu.
    QStringList reports;
    for (QAction* a : main().findChild<QMenu*>("mnuReports0")->actions())
        reports << (a->isSeparator() ? QString("-") : a->objectName());
    EXPECT_EQ(reports, QStringList({"mnuBWRpts1", "mnuDCRpts1", "mnuSalRpts1", "mnuSalRptsRetl1", "mnuSalRetRpt1",
                                    "mnuTaxRpts1", "-", "mnuQtnRtps1", "-", "mnuGRNRpts1", "mnuPurRpts1",
                                    "mnuPurRetRpt1", "-", "mnuActRpts1", "-", "mnuStkRpts1", "-", "mnuMstRpts1"}));
    EXPECT_EQ(main().toolbar()->objectName(), "Toolbar1");
    EXPECT_EQ(main().toolbar()->actions().size(), 2);
    // Picture buttons: a picture each, no caption beside or under it.
    for (QAction* b : main().toolbar()->actions()) {
        // The toolbar makes a button for each action itself; widgetForAction is the way to reach
        // it.
        auto* button = qobject_cast<QToolButton*>(main().toolbar()->widgetForAction(b));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(button->icon().isNull());
    }
}

TEST_F(MainWindowTest, WorkingItemsStayDisabledUntilALogin)
{
    // The state expected of an item follows from its name alone: enabled if somebody is logged in
    // or if it is not a working item. No item is ever hidden, and the toolbar stays enabled in
    // both states because its buttons make their own check when pressed.
    auto check = [&](bool loggedIn) {
        for (QAction* a : app::menuItems(main())) {
            SCOPED_TRACE(a->objectName().toStdString());
            EXPECT_TRUE(a->isVisible());
            EXPECT_EQ(a->isEnabled(), loggedIn || !app::isWorkingItem(a->objectName()));
        }
        EXPECT_TRUE(main().toolbar()->isEnabled());
    };
    check(false);
    EXPECT_EQ(main().panelText(3), "User: Not log in");
    // The login asks for it by name.
    ASSERT_TRUE(QMetaObject::invokeMethod(&main(), "EnableAllMenus"));
    check(true);
    // Disabling must bring back exactly the state before the login, so the same check runs again
    // with false.
    main().DisableMenus();
    check(false);
}

TEST_F(MainWindowTest, SharedReportWindowTakesTheLastMenusKindAndCaption)
{
    StandIns s({"RptPhDtwse"});
    click("mnuSalRegG2");
    ASSERT_EQ(shown("RptPhDtwse").size(), 1);
    // docIdAtLoad is the value of gDocId when the window loaded, so the menu has to set the kind
    // before it opens the window.
    EXPECT_EQ(shown("RptPhDtwse")[0]->docIdAtLoad, 93);
    EXPECT_EQ(shown("RptPhDtwse")[0]->windowTitle(), "Sales Report - General");
    click("mnuPurRegG2");
    ASSERT_EQ(shown("RptPhDtwse").size(), 1);
    // The second menu reuses the open window: one window, one load, but the new caption and gDocId
    // 92 in place of 93.
    StandInWindow* w = shown("RptPhDtwse")[0];
    EXPECT_EQ(w->windowTitle(), "Purchase Report - General");
    EXPECT_EQ(ctx().gDocId, 92);
    EXPECT_EQ(w->loads, 1);
    // The window is a child of the main window, and the Window menu lists it.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    auto* list = main().findChild<QMenu*>("mnuWind");
    // The list is filled when the menu is about to open. The test never opens it on screen, so it
    // sends the signal by hand.
    emit list->aboutToShow();
    ASSERT_EQ(list->actions().size(), 1);
    // Only the end is compared, which leaves room for whatever stands before the caption in the
    // entry.
    EXPECT_TRUE(list->actions()[0]->text().endsWith("Purchase Report - General"));
    // Closed, it loads afresh the next time.
    vv::test::closeAllWindows(main());
    // A load count of 1 and kind 94 show a new window; the old one kept alive would still report
    // 93 from its first load.
    click("mnuGRNReg2");
    ASSERT_EQ(shown("RptPhDtwse").size(), 1);
    EXPECT_EQ(shown("RptPhDtwse")[0]->loads, 1);
    EXPECT_EQ(shown("RptPhDtwse")[0]->docIdAtLoad, 94);
}

TEST_F(MainWindowTest, NewInstanceItemsOpenAFurtherWindowEachTime)
{
    StandIns s({"FrmSalesPhrmI", "RptPhDtwse", "RptPhPrdWse", "frmPhrmQtyI"});
    click("mnuSales1");
    click("mnuSales1");
    click("mnuSalCNT1");
    const auto sales = shown("FrmSalesPhrmI");
    ASSERT_EQ(sales.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The windows come in the order of the clicks, so the third is the one from mnuSalCNT1. It
        // differs from the other two in its kind, its cash flag and the end of its caption.
        const bool retail = i == 2;
        EXPECT_EQ(sales[i]->property("intLocalDocId").toInt(), retail ? 210 : 93);
        EXPECT_EQ(sales[i]->property("pubSalCash").toInt(), retail ? 1 : 0);
        EXPECT_EQ(sales[i]->windowTitle().endsWith(" Walk In"), retail);
        EXPECT_EQ(sales[i]->loads, 1);
    }

    // A retail report beside the shared register window; the daily cash report keeps gDocId.
    click("mnuSalRegG2");
    // 55 belongs to none of the menus used here, so any write to gDocId by the daily cash item
    // would show. The three windows are the shared register and one for each of the two clicks.
    ctx().gDocId = 55;
    click("mnuPh5Retl2");
    click("mnuPh5Retl2");
    EXPECT_EQ(shown("RptPhDtwse").size(), 3);
    EXPECT_EQ(ctx().gDocId, 55);
    EXPECT_EQ(shown("RptPhDtwse").back()->property("intDailyCash").toInt(), 1);
    EXPECT_EQ(shown("RptPhDtwse").back()->windowTitle(), "Daily Cash Credit");

    // Product-wise retail statements stand on their own over the main window.
    click("mnuPh1Rtl2");
    click("mnuPh7Retl2");
    const auto statements = shown("RptPhPrdWse");
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0]->docIdAtLoad, 210);
    EXPECT_EQ(statements[0]->property("intRetailSal").toInt(), 1);
    EXPECT_EQ(statements[1]->docIdAtLoad, 96);
    EXPECT_EQ(statements[1]->property("intSalReCrePrdWise").toInt(), 1);
    EXPECT_EQ(statements[1]->windowTitle(), "Sales Return Credit Product Wise");
    for (StandInWindow* w : statements) {
        // A window with the main window as its parent can still be top-level. These are not inside
        // the MDI area, unlike the shared register, whose parent is a QMdiSubWindow.
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->parentWidget(), &main());
    }
    click("mnuQuickStk2");
    click("mnuQuickStk2");
    ASSERT_EQ(shown("frmPhrmQtyI").size(), 2);
    // The second window is looked at, so the value has to be set on each new instance and not just
    // on the first.
    EXPECT_EQ(shown("frmPhrmQtyI")[1]->property("intDecide").toInt(), 1);
}

TEST_F(MainWindowTest, MenusHandOverMembersControlsAndProceduresInOrder)
{
    StandIns s({"RptTaxVorn", "FrmPurPhrmI", "RptSchedule"});
    click("mnuTaxRegPurPrd2");
    ASSERT_EQ(shown("RptTaxVorn").size(), 1);
    StandInWindow* tax = shown("RptTaxVorn")[0];
    EXPECT_EQ(ctx().gTaxRegKind, 2);
    EXPECT_EQ(tax->windowTitle(), "Tax Register - Purchase");
    EXPECT_EQ(tax->findChild<QAbstractButton*>("optSal")->text(), "Purchase");
    EXPECT_EQ(tax->findChild<QAbstractButton*>("optSalRet")->text(), "Purchase Return");
    ASSERT_EQ(tax->salOrPur.size(), 1);
    // The first argument is the tax register kind: 2 for purchase here, 1 for sales in the next
    // click. The calls add up on the same window, so the second click leaves two of them.
    EXPECT_EQ(tax->salOrPur[0].args, QVariantList({2, 1}));
    EXPECT_FALSE(tax->salOrPur[0].shown);  // called before the window shows
    click("mnuTaxRegSalPrd2");
    EXPECT_EQ(ctx().gTaxRegKind, 1);
    // The window is still open from the purchase click, so the sales item has to write its button
    // captions back. Left alone they would still say "Purchase Return".
    EXPECT_EQ(tax->findChild<QAbstractButton*>("optSalRet")->text(), "Sales Return");
    ASSERT_EQ(tax->salOrPur.size(), 2);
    EXPECT_EQ(tax->salOrPur[1].args, QVariantList({1, 1}));

    click("mnuMRN1");
    click("mnuPurch1");
    const auto purchase = shown("FrmPurPhrmI");
    ASSERT_EQ(purchase.size(), 2);
    // Both items open the same kind of window, each its own instance. The document kind sits on
    // the window and not only in the shared context, so the GRN keeps 94 while the purchase beside
    // it has 92.
    EXPECT_EQ(purchase[0]->property("localDocId").toInt(), 94);
    EXPECT_EQ(purchase[0]->windowTitle(), "GRN");
    ASSERT_EQ(purchase[0]->formDef.size(), 1);
    EXPECT_TRUE(purchase[0]->formDef[0].shown);  // called once the window shows
    EXPECT_EQ(purchase[1]->property("localDocId").toInt(), 92);
    EXPECT_EQ(purchase[1]->windowTitle(), "Purchase");
    // Only the GRN item makes the formDef call; the purchase item must leave it out.
    EXPECT_TRUE(purchase[1]->formDef.isEmpty());

    click("mnuOutCrd2");
    ASSERT_EQ(shown("RptSchedule").size(), 1);
    EXPECT_EQ(shown("RptSchedule")[0]->property("lngActGrpId").toInt(), 5);
    EXPECT_EQ(shown("RptSchedule")[0]->windowTitle(), "Outstanding List - Sundry Crditors.");
    // The schedule window is reused, so the plain item has to write 0. Otherwise the group 5 of
    // the outstanding list would stay in force.
    click("mnuSchedul2");
    EXPECT_EQ(shown("RptSchedule")[0]->property("lngActGrpId").toInt(), 0);
}

TEST_F(MainWindowTest, ThreeProductWiseRegistersShowModal)
{
    StandIns s({"RptPhPrdWse"});
    struct Case { const char* item; bool modal; int kind; } cases[] = {
        {"mnuGRNPrd2", true, 94}, {"mnuPurRegPrd2", true, 97}, {"mnuDCPrdWise2", true, 95},
        {"mnuSalPrd2", false, 93}, {"mnuSalRetPrd2", false, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The click returns with the window still up, even for the modal ones. Modal here is a
        // property of the shown window, and the menu does not wait for it to close.
        click(c.item);
        ASSERT_EQ(shown("RptPhPrdWse").size(), 1);
        StandInWindow* w = shown("RptPhPrdWse")[0];
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->isModal(), c.modal);
        EXPECT_EQ(w->docIdAtLoad, c.kind);
        // Each round needs an empty start: the next click must leave exactly one window, with the
        // modal state and kind of its own menu item.
        vv::test::closeAllWindows(main());
    }
}

TEST_F(MainWindowTest, MenuOfAWindowNotYetBuiltSaysSoAndHandsNothingOver)
{
    vv::test::Missing m({"RptPhDtwse", "FrmSalesPhrmI"});
    // mnuPurRegG2 sets gDocId to 92 when its window exists. Finding 5 afterwards shows that the
    // window is looked for before anything is handed over.
    ctx().gDocId = 5;
    for (const char* item : {"mnuPurRegG2", "mnuSales1"}) {
        scripted().expect(kNotAvailable, ui::vbOK, "Information message");
        click(item);
    }
    EXPECT_EQ(ctx().gDocId, 5);
    EXPECT_TRUE(main().mdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, ToolbarButtonsWantACompany)
{
    StandIns s({"frmPayVchrWP", "frmRecVchrWP"});
    const QList<QAction*> buttons = main().toolbar()->actions();
    ASSERT_EQ(buttons.size(), 2);
    // No company is chosen yet, so each button gives the message and opens nothing. After gNewId
    // is set and the super user is in, the same buttons work.
    for (QAction* b : buttons) {
        scripted().expect("Please select the company then proceed.", ui::vbOK, "Informative message.");
        b->trigger();
    }
    EXPECT_TRUE(main().mdiArea()->subWindowList().isEmpty());
    ctx().gNewId = 1;
    logInAsSuperUser();
    buttons[0]->trigger();
    // Pressing the first button again must bring back the window already open, not add a second
    // one.
    buttons[0]->trigger();
    buttons[1]->trigger();
    EXPECT_EQ(shown("frmPayVchrWP").size(), 1);
    EXPECT_EQ(shown("frmRecVchrWP").size(), 1);
    EXPECT_EQ(main().mdiArea()->activeSubWindow()->widget(), shown("frmRecVchrWP")[0]);
}

TEST_F(MainWindowTest, ShowFormOpensTheWindowOfTheEntryFormSetting)
{
    StandIns s({"frmQuotation", "FrmSalesBill", "frmDCDG"});
    QFile::copy(folder->file("VXDATS.MDB"), folder->file("X1.sdb"));
    auto cn = folder->open("X1.sdb");
    // The copied data file may or may not have the table already, so it is created only if absent.
    cn->execute("CREATE TABLE IF NOT EXISTS FormDef (FormDefId INTEGER PRIMARY KEY, NewId INTEGER, OldId INTEGER, "
                "MenuListId INTEGER, FormListId INTEGER, MenuName TEXT, FormName TEXT, Ext1 TEXT)");
    // A setting counts only for the current company and year. The rows below are written with
    // NewId 1 and keep the year in OldId, so only those with year 4 apply.
    ctx().gNewId = 1;
    ctx().gYearId = 4;
    logInAsSuperUser();
    const QString noSetting = "You have not defined which entry form you want to work on.Please go to menu "
                              "'Utilities\\Entry Form Setting' then start working.";
    // The last column has three meanings: null expects the "not defined" message, an empty string
    // expects no window and no message, and a name expects that window. A row of year 3 thus
    // counts as no setting, while "frmdcdg" is a setting that matches no window because of its
    // case.
    struct Case { const char* name; const char* menu; int year; const char* formName; const char* opens; } cases[] = {
        {"no row", "mnuSales1", 0, nullptr, nullptr},
        {"a row of another year only", "mnuSales1", 3, "frmSalesBill", nullptr},
        {"the trading bill", "mnuSales1", 4, "frmSalesBill", "FrmSalesBill"},
        {"the stored quotation name", "mnuDC1", 4, "frmQuatation", "frmQuotation"},
        {"the window's own name opens nothing", "mnuDC1", 4, "frmQuotation", ""},
        {"stored names compare with case", "mnuDC1", 4, "frmdcdg", ""},
        {"the challan with godowns", "mnuDC1", 4, "frmDCDG", "frmDCDG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows all use FormDefId 1, the primary key, so the old one must go before the next
        // insert. It also keeps the previous case from deciding this one.
        cn->execute("DELETE FROM FormDef");
        if (c.formName)
            cn->execute("INSERT INTO FormDef (FormDefId, NewId, OldId, MenuName, FormName) VALUES (1, 1, ?, ?, ?)",
                        {c.year, c.menu, c.formName});
        if (!c.opens)
            scripted().expect(noSetting, ui::vbOK, "Informative message");
        // The stored form name picks the window and need not equal its name: "frmQuatation" opens
        // frmQuotation, while "frmQuotation" opens nothing.
        main().ShowForm(cn.get(), nullptr, c.menu);
        if (c.opens && *c.opens)
            EXPECT_EQ(shown(c.opens).size(), 1);
        else
            EXPECT_TRUE(main().mdiArea()->subWindowList().isEmpty());
        vv::test::closeAllWindows(main());
    }
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error");
    // Without a connection ShowForm must report the error through the message box and return, not
    // fail on the null pointer.
    main().ShowForm(nullptr, nullptr, "mnuSales1");
}

TEST_F(MainWindowTest, AboutWindow)
{
    click("mnuAbt");
    auto* about = main().findChild<QWidget*>("frmAbout");
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isWindow());
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->size(), QSize(604, 473));
    // A second click while the window is open must not make another; the count covers hidden
    // children as well.
    click("mnuAbt");
    EXPECT_EQ(main().findChildren<QWidget*>("frmAbout").size(), 1);
    about->findChild<QPushButton*>("cmdOk")->click();
    // The window is deleted through a deferred event, which has to be sent by hand here. Until
    // then findChild would still find the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main().findChild<QWidget*>("frmAbout"));
}

TEST_F(MainWindowTest, LogInAndSelectCompanyStartWhereTheCompaniesStand)
{
    StandIns s({"frmCompInfo", "frmSelAccPhrm", "frmLoginVevare"});
    // No company at all: company creation, and creation knows it came from the login.
    click("mnuLogIn");
    EXPECT_EQ(shown("frmCompInfo").size(), 1);
    EXPECT_TRUE(ctx().gNewCompFromLogin);
    vv::test::closeAllWindows(main());
    click("mnuSelComp");
    EXPECT_EQ(shown("frmCompInfo").size(), 1);
    vv::test::closeAllWindows(main());

    // A company now exists but none is chosen, since gNewId is not set yet, so both items lead to
    // the selection instead of the creation.
    ctx().gCnSys->execute("INSERT INTO NewMst (NewId, NewName) VALUES (1, 'A')");
    click("mnuLogIn");
    EXPECT_EQ(shown("frmSelAccPhrm").size(), 1);
    vv::test::closeAllWindows(main());
    click("mnuSelComp");
    EXPECT_EQ(shown("frmSelAccPhrm").size(), 1);
    vv::test::closeAllWindows(main());

    // With a company chosen the login window comes at once, and the selection must not open beside
    // it.
    ctx().gNewId = 1;
    click("mnuLogIn");
    EXPECT_EQ(shown("frmLoginVevare").size(), 1);
    EXPECT_TRUE(shown("frmSelAccPhrm").isEmpty());

    // click() has just set gLoggedIn, yet the answer is that nobody is logged in, so the log-out
    // does not go by that flag alone.
    scripted().expect("Nobody is logged in", ui::vbOK);
    click("mnuLogOut");
}

TEST_F(MainWindowTest, ExitAsksFirstAndClosingOffersTheBackup)
{
    main().show();
    // With No the backup question must not come: it is not in the script at this point, and the
    // window stays visible.
    scripted().expect("Are you sure you want to Exit?", ui::vbNo, "Confirmation question.");
    click("mnuExit");
    EXPECT_TRUE(main().isVisible());
    scripted().expect("Are you sure you want to Exit?", ui::vbYes, "Confirmation question.");
    // Both questions are queued before the click because one exit raises them in turn. The answer
    // No declines only the backup and does not stop the window from closing.
    scripted().expect("Do you want to take backup?", ui::vbNo, "Do you want to take back u?");
    click("mnuExit");
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(ctx().gCnDatSet);
    // Backups go into folders named AutoBack-*, so an empty list shows that the refusal was kept.
    EXPECT_TRUE(QDir(folder->path()).entryList({"AutoBack-*"}, QDir::Dirs).isEmpty());
}

} // namespace
