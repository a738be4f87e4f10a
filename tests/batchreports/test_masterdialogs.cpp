// The master and stock-document print dialogs: each menu's dialog hands its
// template the filter on the company and its data files; the stock voucher
// dialog prints the entry of the voucher window on display.

#include "services/services_fixture.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "platform/report/render.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/twips.h"
#include "masters/products/FrmProductMaster.h"
#include "reports/books/masterlists.h"

#include <QApplication>
#include <algorithm>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace vv;
using namespace vv::reports;

namespace {

// Fixture with one product, one unit and two accounts in the master file, where account 901
// belongs to the next company id. The report templates lie in the program folder and the main
// window is logged in before a test body starts, so the tests can go straight to the menus.
class MasterDialogTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Strip");
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (1, ?, 'Tablets')", {company()});
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (10, ?, 1, 'Pain')",
                      {company()});
        addProduct(100, 1);
        // There is no WHERE, so every product row takes this name and group; a second product
        // added above would turn into Paracip too.
        mst().execute("UPDATE PrdMst SET PrdName = 'Paracip', PrdGrpId = 10");
        mst().execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName) VALUES (70, ?, 'Sundry Debtors')", {company()});
        // Both parties share group 70 and differ only in company, so a report that dropped its
        // company filter would print 'Other Company Party', which the first test looks for.
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (900, ?, 'Bright Chemist', 70), "
                      "(901, ?, 'Other Company Party', 70)",
                      {company(), company() + 1});
        // Templates are put in place anew for each test, which lets a test delete one without
        // harming the next.
        report::installTemplates(folder->path());
        ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    }
    // Triggers a menu item and returns the dialog it brought up, whether that is the active MDI
    // child or a visible window of its own. The result is null when neither is a MasterListWindow,
    // so callers assert it before use.
    MasterListWindow* fromMenu(const char* item)
    {
        ui::closeDroppedLists();
        mainWindow->menuItem(item)->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<MasterListWindow*>(sub->widget()) : nullptr;
        // Searched only while w is still null: a dialog found in the MDI area wins over a
        // top-level one.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!w && t->isVisible())
                w = qobject_cast<MasterListWindow*>(t);
        return w;
    }
    // Presses Ok with the space bar and then closes the preview, if one opened. The dialog itself
    // is left open, so its Cr can still be asked for the template, parameters and text of the run.
    static void pressOk(MasterListWindow* w)
    {
        w->cmdOk->setFocus();
        QTest::keyClick(w->cmdOk, Qt::Key_Space);
        QApplication::processEvents();
        // A preview held in an MDI frame is closed through that frame; a free-standing one is
        // closed directly.
        if (QWidget* p = w->Cr.previewWindow()) {
            auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
            (sub ? static_cast<QWidget*>(sub) : p)->close();
            QApplication::processEvents();
        }
    }
};

// Runs each dialog from its menu and reads the rendered text. The expected string in it matters as
// much as the absent ones: an empty report would also lack the other company's names.
TEST_F(MasterDialogTest, EachDialogKeepsToTheCompanyAndItsDataFiles)
{
    struct Case {
        const char* menu;
        const char* caption;
        const char* templ;
        QStringList files;  // data files, by alias
        const char* shows;
    };
    const std::vector<Case> cases{
        {"mnuPrdMstRpt2", "Product Master Report", "RptPrdMst.rpt", {"masters"}, "Paracip"},
        {"mnuActMstRpt2", "Account Master Report", "RptActMst.rpt", {"masters"}, "Bright Chemist"},
        {"mnuUnitRpt2", "Unit Master Report", "RptUnitMst.rpt", {"masters"}, "Strip unit"},
        {"mnuStkLog1", "Report View", "RptStkLog.rpt", {"stocklog"}, "Tarnvale"},
    };
    // The stock log has its own connection, so its rows are added here. Row 1 is the open
    // company's and must print; row 2 carries the next company id and must not.
    ctx().gCnStkLog->execute("INSERT INTO StkLog (StkLogId, NewId, LogParty, LogText) VALUES (1, ?, 'Tarnvale Stores', "
                             "'Issued above stock'), (2, ?, 'Elsewhere Ltd', 'Other company')",
                             {company(), company() + 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        MasterListWindow* w = fromMenu(c.menu);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), c.caption);
        pressOk(w);
        EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), c.templ);
        for (const QString& alias : c.files)
            EXPECT_FALSE(w->Cr.dataFile(alias).isEmpty()) << alias.toStdString();
        // Renders the report again from Cr, since pressOk has already closed the preview.
        const QString text = report::documentText(w->Cr.render());
        EXPECT_TRUE(text.contains(c.shows)) << text.toStdString();
        EXPECT_FALSE(text.contains("Other Company Party"));
        EXPECT_FALSE(text.contains("Elsewhere Ltd"));
        // The frame has to go along with the dialog, because fromMenu looks at the active MDI
        // child and could otherwise pick up the window of the previous case.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
        frame->close();
        // Keeps the event loop turning briefly so that whatever the close queued is done before
        // the next menu item is triggered.
        QTest::qWait(20);
    }
}

// Each dialog's Ok tells a failure of its report in its own words and title,
// a template missing from the program folder too; the product and unit lists
// stand 5340 x 3120 twips.
TEST_F(MasterDialogTest, EachDialogTellsAFailedReportInItsOwnWords)
{
    struct Case {
        const char* menu;
        const char* templ;
        const char* text;
        const char* title;
    } const cases[] = {
        {"mnuPrdMstRpt2", "RptPrdMst.rpt", "(Ok Click) ", "Information Message"},
        {"mnuUnitRpt2", "RptUnitMst.rpt", "Command Ok Click ", "Information Message"},
        {"mnuStkLog1", "RptStkLog.rpt", "(Printing) ", "Informative message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        MasterListWindow* w = fromMenu(c.menu);
        ASSERT_TRUE(w);
        // The height the main window's frame lifts to what the controls need.
        if (QString(c.menu) != "mnuStkLog1")
            EXPECT_EQ(w->width(), ui::twipsToPixels(5340));
        // Removed after the dialog is open and before Ok, so the missing template is met by the
        // report run and not by the opening of the window.
        QFile::remove(folder->file(c.templ));
        // The message has to be announced before Ok is pressed, as it comes up during the press;
        // verify() then checks that it came.
        vv::test::scripted().expect(c.text, ui::vbOK, c.title);
        pressOk(w);
        vv::test::scripted().verify();
        // The last message shown must be the dialog's own wording and not the general missing-file
        // text.
        EXPECT_FALSE(vv::test::scripted().shown().back().text.contains("Following file is missing."));
        QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
        frame->close();
        QTest::qWait(20);
    }
}

// The Print button of the product master and the menu item lead to one shared window, registered
// as RptPrdMst. The button titles it "Product Master"; the menu then finds the same window and
// gives it the longer title.
TEST_F(MasterDialogTest, TheProductMastersPrintTitlesTheDialogAndEachMenuItsOwnReport)
{
    masters::products::FrmProductMaster products;
    products.show();
    QApplication::processEvents();
    products.CmdPrint->click();
    QApplication::processEvents();
    auto* shown = qobject_cast<MasterListWindow*>(app::WindowRegistry::instance().shared("RptPrdMst"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), "Product Master");
    MasterListWindow* w = fromMenu("mnuPrdMstRpt2");
    // Comparing pointers proves that the menu reused the open window; a second window with the
    // right title would fail here.
    ASSERT_EQ(w, shown);
    EXPECT_EQ(w->windowTitle(), "Product Master Report");
    pressOk(w);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptPrdMst.rpt");
}

// A report window carries the title its menu item sets: a window that several
// menu items show takes the title of the item that showed it last; an item
// that sets none leaves the caption as it stands.
TEST_F(MasterDialogTest, EveryMenuShowsItsReportWindowUnderItsOwnTitle)
{
    struct Case {
        const char* menu;
        const char* window;
        const char* title;
    };
    // The order of the rows is part of the test, because windows stay open from one row to the
    // next. mnuSalPrd2 expects the purchase title only because mnuPurRegParty2 ran just before it,
    // and mnuPrdMstRpt2 comes again after mnuActMstRpt2 to show that the title changes back.
    const Case cases[] = {
        {"mnuPurRegParty2", "RptPhPrdWse", "Purchase Report - Product Wise"},
        // The sales menu sets no caption: the open window keeps the one it has.
        {"mnuSalPrd2", "RptPhPrdWse", "Purchase Report - Product Wise"},
        {"mnuSalRetPrd2", "RptPhPrdWse", "Sales Return- Product wise "},
        {"mnuPrdMstRpt2", "RptPrdMst", "Product Master Report"},
        {"mnuActMstRpt2", "RptPrdMst", "Account Master Report"},
        {"mnuPrdMstRpt2", "RptPrdMst", "Product Master Report"},
        {"mnuSalRegG2", "RptPhDtwse", "Sales Report - General"},
        {"mnuPurRegG2", "RptPhDtwse", "Purchase Report - General"},
        {"mnuOUTDbt2", "RptSchedule", "Outstanding List - Sundry Debitors"},
        {"mnuSchedul2", "RptSchedule", "Schedules"},
        // The area-wise menus set no caption: their windows show their own.
        {"mnuSalRegArea2", "RptPhAreaWse", "Sales Man wise Report"},
        {"mnuArShort2", "RptPhAreaWseShort", "Sales Man wise Report"},
        {"mnuSalRegSMan2", "RptPhSManWse", "Sales Man wise Report"},
        {"mnuStkMntDtWise2", "rptStkMntDtPrd", "Stock Movement - Date Wise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        ui::closeDroppedLists();
        mainWindow->menuItem(c.menu)->trigger();
        QApplication::processEvents();
        // Looked up by its registry name, so a menu item that opened some other window fails even
        // if the title matches.
        QWidget* w = app::WindowRegistry::instance().shared(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.title));
    }
}

TEST_F(MasterDialogTest, StockVoucherDialogPrintsTheVoucherOnDisplay)
{
    // A stand-in voucher window showing entry 2 of two.
    for (int i = 1; i <= 2; ++i) {
        year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate, DocPrefix, DocNo) VALUES (?, ?, ?, 82, ?, "
                       "'S', ?)",
                       {i, company(), yearId(), d(4, 5), i});
        // Quantities are 11 for entry 1 and 22 for entry 2. At rate 2 entry 1 is worth 22 as well,
        // so the check that 11.00 is absent is the one that rules entry 1 out.
        year().execute("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, Rate, SrNo) VALUES (?, ?, 100, ?, 2, 1)",
                       {i, i, i * 11});
    }
    app::WindowRegistry::instance().add("FrmShortStk", [](QWidget* p) {
        auto* w = new QWidget(p);
        // The id of the entry on display, held as a dynamic property; 2 picks the second of the
        // two entries above.
        w->setProperty("lngTemp", qint64(2));
        return w;
    });
    // Created without a parent, so the unique_ptr owns the window and deletes it when the test
    // ends.
    std::unique_ptr<QWidget> voucher(app::WindowRegistry::instance().sharedOrCreate("FrmShortStk", nullptr));
    // openWindow is given no document kind, so it is set in the context first. It equals the DocId
    // of both entries; the last check shows that kind 83 has another caption.
    ctx().gDocId = 82;
    auto* w = qobject_cast<MasterListWindow*>(mainWindow->openWindow("RptStock", app::Instance::New, {}));
    ASSERT_TRUE(w);
    w->setWindowTitle("Shortage Stock Report");
    w->activateWindow();
    QApplication::processEvents();
    QApplication::setActiveWindow(w->window());
    QApplication::processEvents();
    pressOk(w);
    EXPECT_EQ(QFileInfo(w->Cr.reportFileName()).fileName(), "RptShortStk.rpt");
    EXPECT_EQ(w->Cr.parameter("RptHdng").toString(), "Shortage Of Stock");
    const QString text = report::documentText(w->Cr.render());
    EXPECT_TRUE(text.contains("22.00")) << text.toStdString();
    EXPECT_FALSE(text.contains("11.00"));
    EXPECT_EQ(MasterListWindow::stockCaption(83), "Excess Of Stock");
    // The registry is one instance for the whole program, so the factory is taken out again to
    // keep it from later tests.
    app::WindowRegistry::instance().remove("FrmShortStk");
}

} // namespace
