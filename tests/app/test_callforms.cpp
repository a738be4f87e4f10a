#include "app/VUZIrudiv.h"
#include "app/callforms.h"
#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "window_doubles.h"

#include <QFile>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;
using vv::test::StandInWindow;

namespace {

const QString kNoWindow = "There is no entry window for this document.";

const QStringList kTargets = {"FrmPurPhrmI", "FrmSalesPhrmI", "FrmSalRetPhrm", "FrmPurRetPhrm", "frmCashDep",
                              "frmCashWi",   "frmRecVchrWP",  "frmPayVchrWP",  "frmJVWP",       "frmJVDbtWP",
                              "frmJVCdtWP",  "FrmSalesBill",  "FrmSalesBillDG", "frmDC",        "frmDCDG",
                              "frmQuotation"};

class CallFormsTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
        mainWindow->show();  // as the program shows it: its child windows load when they show
        Context& c = ctx();
        c.gMdiForm = mainWindow.get();
        logInAsSuperUser();
        c.gNewId = 1;
        c.gYearId = 1;
        ASSERT_TRUE(QFile::copy(folder->file("VXDATF.MDB"), folder->file("T11.sdb")));
        ASSERT_TRUE(QFile::copy(folder->file("VXDATS.MDB"), folder->file("X1.sdb")));
        c.gCnYear = folder->open("T11.sdb");
        c.gCnSet = folder->open("X1.sdb");
        c.gCnSet->execute("CREATE TABLE IF NOT EXISTS FormDef (FormDefId INTEGER PRIMARY KEY, NewId INTEGER, "
                          "OldId INTEGER, MenuListId INTEGER, FormListId INTEGER, MenuName TEXT, FormName TEXT, "
                          "Ext1 TEXT)");
        c.gCnSet->execute("DELETE FROM FormDef");
    }

    // A voucher of a kind (as the year file keeps it, in text), posted by item document `spId` when above 0.
    long voucher(const QString& kind, long spId = 0)
    {
        const long id = ++m_lastVoucher;
        ctx().gCnYear->execute("INSERT INTO File1 (File1Id, DocId, NewId, OldId) VALUES (?, ?, 1, 1)", {id, kind});
        if (spId > 0)
            link(id, spId);
        return id;
    }
    void link(long voucherId, long spId)
    {
        ctx().gCnYear->execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnDat, EngnFrTrnId) "
                               "VALUES (?, 20, ?, 1, 'FY042003.MDB', ?)",
                               {voucherId, spId, voucherId});
    }
    void entryForm(const QString& menu, const QString& formName)
    {
        ctx().gCnSet->execute("INSERT INTO FormDef (FormDefId, NewId, OldId, MenuName, FormName) "
                              "VALUES ((SELECT IFNULL(MAX(FormDefId), 0) + 1 FROM FormDef), 1, 1, ?, ?)",
                              {menu, formName});
    }
    void open(long voucherId) { app::CallForms(voucherId, ctx().gCnYear.get(), ctx().gCnMst.get()); }
    QList<StandInWindow*> shown(const QString& name) { return vv::test::shownWindows(*mainWindow, name); }
    int shownCount()
    {
        int n = 0;
        for (const QString& t : kTargets)
            n += static_cast<int>(shown(t).size());
        return n;
    }

    vv::test::Missing shell{{"frmSelAccPhrm", "frmLoginVevare", "frmCompInfo"}};
    vv::test::StandIns targets{kTargets};
    long m_lastVoucher = 0;
};

TEST_F(CallFormsTest, EachKindOpensItsWindowWithTheDocument)
{
    // window "" : nothing opens. linkedTo 0: a voucher of the voucher windows.
    struct Case { const char* kind; long linkedTo; const char* window; } cases[] = {
        {"67", 0, "frmRecVchrWP"},  {"136", 0, "frmRecVchrWP"}, {"68", 0, "frmPayVchrWP"},
        {"69", 0, "frmJVWP"},       {"138", 0, "frmJVWP"},      {"139", 0, "frmJVWP"},
        {"70", 0, "frmJVDbtWP"},    {"137", 0, "frmJVDbtWP"},   {"71", 0, "frmJVCdtWP"},
        {"62", 0, "frmCashDep"},    {"63", 0, "frmCashWi"},     {"93", 57, "FrmSalesPhrmI"},
        {"96", 58, "FrmSalRetPhrm"}, {"97", 59, "FrmPurRetPhrm"}, {"92", 60, "FrmPurPhrmI"},
        {"67", 61, "frmRecVchrWP"}, {"68", 65, "frmPayVchrWP"}, {"69", 66, "frmJVWP"},
        // A linked voucher still shows itself: a voucher window reads a
        // voucher's id, never the id of the document that posted it.
        {"138", 67, "frmJVWP"},
        {"210", 62, ""}, {"191", 63, ""}, {"192", 64, ""}, {"-1", 0, ""}, {"93", 0, ""}, {"92", 0, ""},
        {"7", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " linked to " + std::to_string(c.linkedTo));
        const long id = voucher(c.kind, c.linkedTo);
        // A document no window shows is said to be so.
        if (!*c.window)
            scripted().expect(kNoWindow, ui::vbOK, "Information Message");
        open(id);
        scripted().verify();
        EXPECT_EQ(ctx().gMdlTrnId, 0);
        if (!*c.window) {
            EXPECT_EQ(shownCount(), 0);
            continue;
        }
        ASSERT_EQ(shown(c.window).size(), 1);
        EXPECT_EQ(shownCount(), 1);
        StandInWindow* w = shown(c.window)[0];
        const bool voucherWindow = QString(c.window).startsWith("frm");
        EXPECT_EQ(w->documentAtLoad, c.linkedTo > 0 && !voucherWindow ? c.linkedTo : id);
        if (QString(c.kind) == "93") {
            EXPECT_EQ(w->property("intLocalDocId").toInt(), 93);
        }
        if (QString(c.kind) == "92") {
            EXPECT_EQ(w->property("localDocId").toInt(), 92);
            EXPECT_EQ(w->windowTitle(), "Purchase");
        }
        vv::test::closeAllWindows(*mainWindow);
    }
}

TEST_F(CallFormsTest, PurchaseOpensAFurtherWindowAndOthersComeToTheFrontUnchanged)
{
    const long p1 = voucher("92", 70), p2 = voucher("92", 71);
    open(p1);
    open(p2);
    const auto purchases = shown("FrmPurPhrmI");
    ASSERT_EQ(purchases.size(), 2);
    EXPECT_EQ(purchases[0]->documentAtLoad, 70);
    EXPECT_EQ(purchases[1]->documentAtLoad, 71);

    const long j1 = voucher("69"), j2 = voucher("138");
    open(j1);
    open(j2);
    ASSERT_EQ(shown("frmJVWP").size(), 1);
    StandInWindow* journal = shown("frmJVWP")[0];
    EXPECT_EQ(journal->loads, 1);
    EXPECT_EQ(journal->documentAtLoad, j1);
    EXPECT_EQ(mainWindow->mdiArea()->activeSubWindow()->widget(), journal);
    // The second voucher was not left behind for the next window that loads.
    EXPECT_EQ(ctx().gMdlTrnId, 0);
}

TEST_F(CallFormsTest, TradingKindsOpenTheWindowOfTheEntryFormSetting)
{
    const QString noSetting = "You have not defined which entry form you want to work on.";
    scripted().expect(noSetting, ui::vbOK, "Informative message");
    open(voucher("7", 80));
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(ctx().gMdlTrnId, 0);

    // A setting that names a window of the document's kind opens that window.
    entryForm("mnuSales1", "frmSalesBillDG");
    entryForm("mnuDC1", "frmDCDG");
    entryForm("mnuPurch1", "frmQuatation");
    struct Case { const char* kind; long spId; const char* window; } cases[] = {
        {"7", 81, "FrmSalesBillDG"}, {"10", 82, "frmDCDG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        open(voucher(c.kind, c.spId));
        ASSERT_EQ(shown(c.window).size(), 1);
        EXPECT_EQ(shown(c.window)[0]->documentAtLoad, c.spId);
        EXPECT_EQ(shownCount(), 1);
        vv::test::closeAllWindows(*mainWindow);
    }
    // A quotation window cannot show a trading purchase, and no window here can.
    scripted().expect(kNoWindow, ui::vbOK, "Information Message");
    open(voucher("8", 83));
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
}

// The settings of a new company name the vevarecy windows for the sales and
// challan menus: the trading documents still open, in the first window of
// their own kind.
TEST_F(CallFormsTest, ASettingOfAnotherKindOpensTheFirstWindowOfTheDocumentsKind)
{
    entryForm("mnuSales1", "FrmSalesPhrmI");
    entryForm("mnuDC1", "FrmDCPhrm");
    struct Case { const char* kind; long spId; const char* window; } cases[] = {
        {"7", 84, "FrmSalesBill"}, {"10", 85, "frmDC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        open(voucher(c.kind, c.spId));
        ASSERT_EQ(shown(c.window).size(), 1);
        EXPECT_EQ(shown(c.window)[0]->documentAtLoad, c.spId);
        EXPECT_EQ(shownCount(), 1);
        EXPECT_EQ(ctx().gMdlTrnId, 0);
        vv::test::closeAllWindows(*mainWindow);
    }
}

TEST_F(CallFormsTest, VouchersWithoutARowOrAWindowOpenNothing)
{
    // A line whose voucher was deleted on another workstation since the list
    // was drawn, with its link or without: said, nothing opened.
    link(500, 90);
    scripted().expect("Somebody else has deleted this record.", ui::vbOK);
    open(500);
    scripted().expect("Somebody else has deleted this record.", ui::vbOK);
    open(501);
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    // A line without a voucher (0) opens nothing and says nothing.
    open(0);
    // A window that is not part of the program yet says so.
    {
        vv::test::Missing m({"frmCashDep"});
        scripted().expect("This window is not available yet.");
        open(voucher("62"));
    }
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
}

TEST_F(CallFormsTest, RefusedQueriesAreReportedAndOpenNothing)
{
    // A year connection without the engine tables.
    auto bare = db::Connection::create(folder->file("bare.sdb"));
    scripted().expect("Call Forms ", ui::vbOK, "Information Message");
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    app::CallForms(3, bare.get(), nullptr);
    scripted().expect("Call Forms 3704", ui::vbOK, "Information Message");
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    app::CallForms(3, nullptr, nullptr);
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(ctx().gMdlTrnId, 0);

    // A linked voucher whose kind cannot be read: the library's message alone, kind 0.
    bare->executeScript("CREATE TABLE MdlsDefM (MdlDefMId INTEGER, MdlId INTEGER, MdlFrTrnId INTEGER, EngnId INTEGER, "
                        "EngnDat TEXT, EngnFrTrnId INTEGER); INSERT INTO MdlsDefM VALUES (1, 20, 57, 1, '', 3);");
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    app::CallForms(3, bare.get(), nullptr);
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(ctx().gMdlTrnId, 0);
}

} // namespace
