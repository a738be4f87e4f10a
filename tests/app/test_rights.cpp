#include "app/UserMngPhama.h"
#include "app/appwindows.h"
#include "app/callforms.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/menus.h"
#include "app/rights.h"
#include "app/session.h"
#include "app/users/usersservice.h"
#include "common/context.h"
#include "common/passwords.h"
#include "masters/accounts/addparty.h"
#include "platform/ui/checktree.h"
#include "reports/final/frmActTally.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "window_doubles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace vv;
using vv::test::scripted;

namespace {

const QString kSection = QStringLiteral("Tarnvale - Vevare 1.3");

class RightsTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
        ctx().gMdiForm = mainWindow.get();
        mainWindow->show();
        app::CompanyInfo info;
        info.name = "A";
        info.from = QDate(2024, 4, 1);
        info.to = QDate(2025, 3, 31);
        info.typeId = 1;
        ASSERT_EQ(app::createCompany(info).status, app::CreateResult::Created);
        ASSERT_TRUE(app::openCompany(1, 1));
        ctx().gCnSys->execute("DELETE FROM VXCompSettings");
        ctx().gCnSys->execute("INSERT INTO VXCompSettings (usPass) VALUES (?)", {hashPassword("x")});
    }

    db::Connection& sec() { return *ctx().gCnSec; }
    app::VUZIrudiv& main() { return *mainWindow; }

    int addUser(const QString& name, const QString& pass)
    {
        app::users::UserInput in;
        in.name = name;
        in.password = pass;
        return app::users::saveUser(sec(), in, 1);
    }
    void grant(int userId, const QString& menu, const QString& right = "1", const QString& section = kSection,
               int company = 1)
    {
        const qint64 id = sec().query("select coalesce(max(UserRightsId), 0) + 1 from UserRights")[0].toInt();
        sec().execute("INSERT INTO UserRights (UserRightsId, NewId, UserId, SecCd, MdlName, MenuName, Rights)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {id, company, userId, section, section, menu, right});
    }
    void login(const QString& name, const QString& pass, app::LoginResult expected = app::LoginResult::User)
    {
        scripted().expect("Welcome " + name);
        ASSERT_EQ(app::attemptLogin(mainWindow.get(), name, pass), expected);
    }
    QAction* item(const QString& name)
    {
        QAction* a = main().menuItem(name);
        EXPECT_TRUE(a) << name.toStdString();
        return a;
    }
    // "e" enabled, "d" visible and disabled, "h" hidden and disabled.
    std::string state(const QString& name)
    {
        QAction* a = item(name);
        if (!a)
            return "?";
        return !a->isVisible() ? (a->isEnabled() ? "h+" : "h") : (a->isEnabled() ? "e" : "d");
    }
    int rows(int userId)
    {
        return int(sec().query("select count(*) from UserRights where UserId = ?", {userId})[0].toInt());
    }

    // The rights window, opened from its menu by the super user.
    app::UserMngPhama* openRightsWindow()
    {
        login("su", "x", app::LoginResult::SuperUser);
        item("mnuRights1")->trigger();
        auto* w = main().findChild<app::UserMngPhama*>("UserMngPhama");
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
};

// The rights window's controls, found by name.
struct RightsWindow {
    explicit RightsWindow(app::UserMngPhama* w)
        : w(w), user(w->findChild<QComboBox*>("Combo1")), section(w->findChild<QComboBox*>("Combo2")),
          pass(w->findChild<QLineEdit*>("Text1")), confirm(w->findChild<QLineEdit*>("Text2")),
          tree(w->findChild<ui::CheckTree*>("TreeView1")), show(w->findChild<QPushButton*>("cmdShow")),
          save(w->findChild<QPushButton*>("cmdSave")), cancel(w->findChild<QPushButton*>("cmdCancel"))
    {
    }
    void choose(const QString& name, const QString& sectionName = kSection)
    {
        user->setCurrentIndex(user->findText(name));
        section->setCurrentIndex(section->findText(sectionName));
    }
    // A tick or untick as the user gives it: the node selected, then the space bar.
    void tick(const QString& key)
    {
        const int node = tree->indexOfKey(key);
        ASSERT_GE(node, 0) << key.toStdString();
        tree->selectNode(node);
        QTest::keyClick(tree, Qt::Key_Space);
    }
    bool ticked(const QString& key) const { return tree->isChecked(tree->indexOfKey(key)); }
    QStringList tickedKeys() const
    {
        QStringList out;
        for (int i = 0; i < tree->nodeCount(); ++i)
            if (tree->isChecked(i))
                out << tree->key(i);
        return out;
    }
    app::UserMngPhama* w;
    QComboBox *user, *section;
    QLineEdit *pass, *confirm;
    ui::CheckTree* tree;
    QPushButton *show, *save, *cancel;
};

TEST(RightsCaptionTest, AccessKeysAreDroppedAndLiteralAmpersandsKept)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Main  ", "Main  "},
        {"Ta&x Register Purchase - P&roduct Wise", "Tax Register Purchase - Product Wise"},
        {"&Profit && Loss Account", "Profit & Loss Account"},
        {"Stock & Bank", "Stock & Bank"},
        {"Area Master", "Area Master"},
        {"End&", "End"},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(app::rightsCaption(caption), shown) << caption;
}

TEST_F(RightsTest, TreeFollowsTheLiveMenus)
{
    auto* extra = new QWidget(&main());
    extra->setObjectName("cmdSpecialX");
    extra->setProperty("Tag", "Special button");
    const std::vector<app::RightsNode> nodes = app::rightsTree(main());
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes[0].key, "M");
    EXPECT_EQ(nodes[0].text, "MainMenu");
    QHash<QString, app::RightsNode> byKey;
    for (const app::RightsNode& n : nodes) {
        EXPECT_FALSE(byKey.contains(n.key)) << n.key.toStdString();
        if (!n.parentKey.isEmpty()) {
            EXPECT_TRUE(byKey.contains(n.parentKey)) << n.key.toStdString() << " comes before its parent";
        }
        byKey.insert(n.key, n);
    }
    // Every menu item with a level is there; the always-available ones are not.
    for (const QAction* a : app::menuItems(main())) {
        const QString name = a->objectName();
        const bool leveled = name.back() >= '0' && name.back() <= '5';
        EXPECT_EQ(byKey.contains(name), leveled) << name.toStdString();
    }
    EXPECT_FALSE(byKey.contains("mnuLogIn"));
    EXPECT_FALSE(byKey.contains("Toolbar1"));

    const app::RightsNode reports = byKey.value("mnuReports0");
    EXPECT_EQ(reports.parentKey, "M");
    EXPECT_EQ(reports.tag, "mnuReports0");
    EXPECT_EQ(reports.text, "Reports  ");
    const app::RightsNode ledger = byKey.value("mnuLedg2");
    EXPECT_EQ(ledger.parentKey, "mnuActRpts1");
    EXPECT_EQ(ledger.tag, "Reports  ");
    EXPECT_EQ(byKey.value("mnuActRpts1").parentKey, "mnuReports0");
    EXPECT_EQ(byKey.value("mnuPL2").text, "Profit & Loss Account");
    EXPECT_EQ(byKey.value("mnuSales1").parentKey, "OthEnt0");

    const app::RightsNode special = byKey.value("cmdSpecialX");
    EXPECT_EQ(special.parentKey, "M");
    EXPECT_EQ(special.text, "Special button");
    EXPECT_EQ(special.tag, "Special button");
    EXPECT_EQ(nodes.back().key, "cmdSpecialX");
}

TEST_F(RightsTest, LoginAppliesTheGrantsOfTheOpenCompanyAndSection)
{
    auto* extra = new QWidget(&main());
    extra->setObjectName("cmdSpecialX");
    const int ravi = addUser("ravi", "pw");
    const int mona = addUser("mona", "pw");
    grant(ravi, "M");
    grant(ravi, "mnuMain0");
    grant(ravi, "mnuRights1");
    grant(ravi, "mnuBWRpts1");
    grant(ravi, "mnuBWO2");
    grant(ravi, "mnuActMst1", "0");
    grant(ravi, "mnuPurch1", "0");
    grant(ravi, "mnuPurch1", "1");  // the last row read holds
    grant(ravi, "cmdSpecialX");
    grant(ravi, "mnuSales1", "1", "Another section");
    grant(ravi, "mnuDC1", "1", kSection, 2);
    grant(mona, "mnuSalRet1");

    // The super user first: everything, the toolbar and the other controls too.
    login("su", "x", app::LoginResult::SuperUser);
    EXPECT_TRUE(main().toolbar()->isEnabled());
    EXPECT_TRUE(extra->isEnabled());

    login("ravi", "pw");
    const std::pair<const char*, const char*> expected[] = {
        {"mnuRights1", "e"}, {"mnuUsrMst1", "d"}, {"mnuChPWD1", "d"},   // a level-1 item and its siblings
        {"mnuBWRpts1", "e"}, {"mnuBWO2", "e"},    {"mnuBWAge2", "d"},   // a submenu with one of its items
        {"mnuActMst1", "h"}, {"mnuPurch1", "e"},  {"mnuSalRet1", "d"},  // another user's grant is not his
        {"mnuSales1", "d"},  {"mnuDC1", "d"},                           // other section, other company
        {"mnuMain0", "e"},   {"mnuReports0", "e"}, {"mnuLogOut", "e"}, {"mnuSelComp", "e"}, {"mnuAbt", "e"},
    };
    for (const auto& [name, st] : expected)
        EXPECT_EQ(state(name), st) << name;
    EXPECT_TRUE(main().toolbar()->isVisible());
    EXPECT_FALSE(main().toolbar()->isEnabled());
    for (QAction* b : main().toolbar()->actions())
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(extra->isEnabled());
    EXPECT_EQ(main().panelText(3), "User: ravi");

    // A user without a single grant: every working item visible and disabled.
    sec().execute("DELETE FROM UserRights WHERE UserId = ?", {mona});
    login("mona", "pw");
    for (QAction* a : app::menuItems(main())) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->isEnabled(), !app::isWorkingItem(a->objectName()));
    }
    EXPECT_FALSE(main().toolbar()->isEnabled());
    EXPECT_FALSE(extra->isEnabled());

    // The super user again sees every item, the hidden one included.
    login("ravi", "pw");
    login("su", "x", app::LoginResult::SuperUser);
    EXPECT_EQ(state("mnuActMst1"), "e");
    EXPECT_TRUE(main().toolbar()->isEnabled());
}

TEST_F(RightsTest, LogOutDisablesTheWorkingMenusAndTheToolbar)
{
    login("su", "x", app::LoginResult::SuperUser);
    scripted().expect("Are you sure you want to log out?", ui::vbYes);
    ASSERT_TRUE(app::LogOut(mainWindow.get()));
    for (QAction* a : app::menuItems(main())) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->isEnabled(), !app::isWorkingItem(a->objectName()));
    }
    EXPECT_TRUE(main().toolbar()->isVisible());
    EXPECT_FALSE(main().toolbar()->isEnabled());
    EXPECT_EQ(main().panelText(3), "User: Not log in.");
    EXPECT_FALSE(ctx().gLoggedIn);
    // The start-up settings are in force again.
    EXPECT_EQ(ctx().gSttsId, "1");
    EXPECT_EQ(ctx().gLocId, 1);
}

TEST_F(RightsTest, NothingWorksWhileNobodyIsLoggedIn)
{
    vv::test::StandIns s({"frmUserMaster", "frmActMst", "frmPayVchrWP"});
    const app::MenuEntry* users = app::findMenuEntry("mnuUsrMst1");
    ASSERT_TRUE(users);
    // A disabled item does not answer its shortcut or a trigger; called directly it refuses.
    item("mnuUsrMst1")->trigger();
    scripted().expect("Nobody is logged in", ui::vbOK);
    main().runMenu(*users);
    // A company is open but nobody logged in: the toolbar refuses as well.
    ASSERT_EQ(ctx().gNewId, 1);
    scripted().expect("Nobody is logged in", ui::vbOK);
    main().toolbarClick(1);
    // After a failed attempt too.
    scripted().expect("User name or Password is not correct..!");
    EXPECT_EQ(app::attemptLogin(mainWindow.get(), "su", "wrong"), app::LoginResult::Failed);
    scripted().expect("Nobody is logged in", ui::vbOK);
    main().runMenu(*users);
    EXPECT_TRUE(vv::test::shownWindows(main(), "frmUserMaster").isEmpty());
    EXPECT_TRUE(vv::test::shownWindows(main(), "frmPayVchrWP").isEmpty());

    // A user opens what was granted and nothing else, however it is asked for.
    const int ravi = addUser("ravi", "pw");
    grant(ravi, "mnuActMst1");
    login("ravi", "pw");
    main().runMenu(*users);
    EXPECT_TRUE(vv::test::shownWindows(main(), "frmUserMaster").isEmpty());
    main().toolbarClick(1);
    main().toolbar()->actions()[0]->trigger();
    EXPECT_TRUE(vv::test::shownWindows(main(), "frmPayVchrWP").isEmpty());
    main().runMenu(*app::findMenuEntry("mnuActMst1"));
    EXPECT_EQ(vv::test::shownWindows(main(), "frmActMst").size(), 1);
}

// The windows open to everybody, logged in or not: the login, the company
// selection, and About, whose menu item the rights never control.
const QStringList kEveryones = {"frmLoginVevare", "frmSelAccPhrm", "frmAbout"};

// Every road to a window, for every registered window: a user who holds the
// window's right gets it, a user who does not gets "You have no rights for
// this window." (or, on a menu item or a button the rights disabled, nothing
// at all), and in neither case is any other window opened or handed the
// document. A window that belongs to nothing is the super user's alone.
class EveryRoad : public RightsTest {
protected:
    struct Road {
        QString name;                 // as the trace shows it
        QString window;               // what opens when the right holds ("" nothing, for any user but su)
        QString right;                // the menu item granted for the "held" row ("*" every item)
        std::function<void()> go;
        bool saysNoRights = true;     // refused with the message, else silently
        bool everyones = false;       // opens without any right
    };

    void SetUp() override
    {
        RightsTest::SetUp();
        m_user = addUser("clerk", "pw");
        m_windows = app::WindowRegistry::instance().names();
        m_standIns = std::make_unique<vv::test::StandIns>(m_windows);
    }
    void TearDown() override
    {
        vv::test::closeAllWindows(main());
        m_standIns.reset();
        RightsTest::TearDown();
    }
    // The user's grants: the one item ("*" every working item; none: another
    // item, so that the user holds some).
    void holding(const QString& right)
    {
        sec().execute("DELETE FROM UserRights");
        if (right == "*") {
            for (const QAction* a : app::menuItems(main()))
                if (app::isWorkingItem(a->objectName()))
                    grant(m_user, a->objectName());
        } else {
            grant(m_user, right.isEmpty() ? QString(m_other) : right);
        }
        ctx().gLoggedIn = true;
        ctx().gUserId = m_user;
        main().ApplyUserRights(m_user);
    }
    // A voucher of a kind in the year file, posted by item document `spId` when above 0.
    long voucher(int kind, long spId)
    {
        const long id = ++m_voucher;
        ctx().gCnYear->execute("INSERT INTO File1 (File1Id, DocId, NewId, OldId) VALUES (?, ?, 1, 1)",
                               {id, QString::number(kind)});
        if (spId > 0)
            ctx().gCnYear->execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnDat, EngnFrTrnId) "
                                   "VALUES (?, 20, ?, 1, 'FY042003.MDB', ?)",
                                   {id, spId, id});
        return id;
    }
    std::vector<Road> roads()
    {
        std::vector<Road> out;
        for (const app::MenuEntry& e : app::menuTree()) {
            if (e.kind != app::MenuEntry::Kind::Window || !app::isWorkingItem(e.name))
                continue;
            const QString item = e.name;
            out.push_back({"menu " + item, e.window, item, [this, item] { this->item(item)->trigger(); }, false});
        }
        // Through the window opener, as a window opening another opens it.
        for (const QString& w : m_windows) {
            const QStringList rights = app::windowRights(w);
            auto open = [w] { app::openRegisteredWindow(w); };
            const QString name = "opened by another window: " + w;
            if (kEveryones.contains(w))
                out.push_back({name, w, QString(), open, true, true});
            else if (rights.isEmpty())
                out.push_back({name, "", "*", open});  // held: every item, and still the super user's
            else
                out.push_back({name, w, rights.last(), open});
        }
        // The document opener, a kind at a time; an item document's window is the menu's that hands its kind.
        struct Kind { int kind; long spId; const char* window; const char* right; } kinds[] = {
            {67, 0, "frmRecVchrWP", "mnuRctVoc1"}, {136, 0, "frmRecVchrWP", "mnuRctVoc1"},
            {68, 0, "frmPayVchrWP", "mnuPayVoc1"}, {62, 0, "frmCashDep", "mnuCashDep1"},
            {63, 0, "frmCashWi", "mnuCashWith1"},  {69, 0, "frmJVWP", "mnuJV1"},
            {70, 0, "frmJVDbtWP", "mnuDbNt1"},     {71, 0, "frmJVCdtWP", "mnuCrNt1"},
            {68, 40, "frmPayVchrWP", "mnuPayVoc1"}, {92, 41, "FrmPurPhrmI", "mnuPurch1"},
            {93, 42, "FrmSalesPhrmI", "mnuSales1"}, {96, 43, "FrmSalRetPhrm", "mnuSalRet1"},
            {97, 44, "FrmPurRetPhrm", "mnuPurRet1"}, {7, 45, "FrmSalesBill", "mnuSales1"},
            {10, 46, "frmDC", "mnuDC1"},
        };
        for (const Kind& k : kinds) {
            const long id = voucher(k.kind, k.spId);
            auto open = [id] { app::CallForms(id, ctx().gCnYear.get(), ctx().gCnMst.get()); };
            const QString name = QString("document opener, kind %1%2").arg(k.kind).arg(k.spId ? " (linked)" : "");
            out.push_back({name, k.window, k.right, open});
        }
        // The purchase bill is the purchase menu's, not the goods-received note's; the
        // wholesale bill the wholesale menu's, not the retail one's.
        const long purchase = voucher(92, 47), sale = voucher(93, 48);
        out.push_back({"document opener, a purchase for the GRN's right", "", "mnuMRN1",
                       [purchase] { app::CallForms(purchase, ctx().gCnYear.get(), nullptr); }});
        out.push_back({"document opener, a wholesale bill for the retail right", "", "mnuSalCNT1",
                       [sale] { app::CallForms(sale, ctx().gCnYear.get(), nullptr); }});
        out.push_back({"quick add of a party", "frmActMst", "mnuActMst1", [] { masters::AddParty("NEW PARTY", 4); }});
        // The toolbar is the super user's alone.
        out.push_back({"toolbar button 1", "", "mnuPayVoc1", [this] { main().toolbar()->actions()[0]->trigger(); }, false});
        out.push_back({"toolbar button 2", "", "mnuRctVoc1", [this] { main().toolbar()->actions()[1]->trigger(); }, false});
        return out;
    }
    // What the road opened: the names of the stand-ins shown.
    QStringList opened()
    {
        QStringList names;
        for (const QString& w : m_windows)
            for (int n = int(vv::test::shownWindows(main(), w).size()); n > 0; --n)
                names << w;
        return names;
    }

    int m_user = 0;
    long m_voucher = 0;
    const char* m_other = "mnuAbt";
    QStringList m_windows;
    std::unique_ptr<vv::test::StandIns> m_standIns;
};

TEST_F(EveryRoad, EachWindowOpensForItsRightAndForNoOther)
{
    const std::vector<Road> all = roads();
    for (const Road& r : all) {
        for (const bool held : {true, false}) {
            SCOPED_TRACE((r.name + (held ? ", right held" : ", right not held")).toStdString());
            // The other grant: a working item that opens another window.
            m_other = r.right == "mnuStkLog1" ? "mnuBkUp1" : "mnuStkLog1";
            holding(held ? r.right : QString());
            const bool opens = (held || r.everyones) && !r.window.isEmpty();
            if (!opens && r.saysNoRights)
                scripted().expect(app::noRightsText(), ui::vbOK, "Informative message");
            r.go();
            scripted().verify();
            EXPECT_EQ(opened(), opens ? QStringList{r.window} : QStringList());
            EXPECT_EQ(ctx().gMdlTrnId, 0);
            vv::test::closeAllWindows(main());
        }
    }
    // The super user holds every right: every window opens by the generic road.
    ctx().gUserId = -1;
    main().EnableAllMenus();
    for (const QString& w : m_windows) {
        SCOPED_TRACE(w.toStdString());
        app::openRegisteredWindow(w);
        EXPECT_EQ(opened(), QStringList{w});
        vv::test::closeAllWindows(main());
    }
}

// With nobody logged in (a company open or not) the window opener opens the
// login, the company selection and About, and nothing else.
TEST_F(EveryRoad, NobodyLoggedInOpensOnlyTheLoginAndTheCompanyWindows)
{
    for (const int company : {1, 0}) {
        ctx().gNewId = company;
        ctx().gLoggedIn = false;
        ctx().gUserId = 0;
        main().DisableMenus();
        for (const QString& w : m_windows) {
            SCOPED_TRACE(w.toStdString() + (company ? ", a company open" : ", no company"));
            const bool opens = kEveryones.contains(w);
            if (!opens)
                scripted().expect(app::noRightsText(), ui::vbOK, "Informative message");
            app::openRegisteredWindow(w);
            scripted().verify();
            EXPECT_EQ(opened(), opens ? QStringList{w} : QStringList());
            vv::test::closeAllWindows(main());
        }
    }
}

// Windows opened under one login stay that login's: a new login waits until they are closed.
TEST_F(EveryRoad, NoOtherLoginBeginsWhileWindowsAreOpen)
{
    login("su", "x", app::LoginResult::SuperUser);
    item("mnuPayVoc1")->trigger();
    ASSERT_EQ(opened(), QStringList{"frmPayVchrWP"});
    scripted().expect("Vantrel Detector has detected that the Entry Window(s) or Report(s) listed", ui::vbOK,
                      "Some forms are opened.");
    EXPECT_EQ(app::attemptLogin(mainWindow.get(), "clerk", "pw"), app::LoginResult::Failed);
    EXPECT_TRUE(ctx().gLoggedIn);
    EXPECT_EQ(ctx().gUserId, -1);
    vv::test::closeAllWindows(main());
    login("clerk", "pw");
    EXPECT_EQ(ctx().gUserId, m_user);
}

// A window no menu item opens stands on the rights of the windows that open
// it; the windows nothing opens are the super user's alone.
TEST(WindowRightsTest, EveryRegisteredWindowStandsOnItsOpenersRights)
{
    const std::pair<const char*, QStringList> owned[] = {
        {"frmUserEntry", {"mnuUsrMst1"}},
        {"frmUnitEntry", {"mnuUnitMst1"}},
        {"frmLedger", {"mnuLedg2"}},
        {"frmLclCostSet", {"mnuPref1"}},
        {"frmSrchActGrp", {"mnuActMst1", "mnuActGrpMst1"}},
        {"frmActTally", {"mnuTL2", "mnuPL2", "mnuBalSht2"}},
        {"frmSearchVchr", {"mnuCashDep1", "mnuCashWith1"}},
        {"frmSrchPrd", {"mnuPrdmst1", "mnuStkLeg2", "mnuStkLdrFIFO2", "mnuStkLedgPrty2"}},
        {"frmLabel", {"mnuMRN1", "mnuPurch1"}},
        // Every entry window that picks products, and the product master's own dialogs.
        {"FrmPrdSelect", {"mnuSales1", "mnuSalCNT1", "mnuMRN1", "mnuPurch1", "mnuSalRet1", "mnuPurRet1", "mnuDC1",
                          "mnuGdnTrn1", "mnuQtn1", "mnuQuickStk2", "mnuPrdmst1"}},
        {"RptPhrmBill", {"mnuSales1", "mnuSalCNT1", "mnuMRN1", "mnuPurch1", "mnuSalRet1", "mnuPurRet1", "mnuDC1",
                         "mnuGdnTrn1"}},
        {"RptVoucherWP", {"mnuRctVoc1", "mnuPayVoc1", "mnuJV1", "mnuDbNt1", "mnuCrNt1", "mnuCashDep1", "mnuCashWith1"}},
    };
    for (const auto& [window, rights] : owned) {
        QStringList got = app::windowRights(window);
        got.sort();
        QStringList want = rights;
        want.sort();
        EXPECT_EQ(got, want) << window;
    }

    const QStringList nobodys = {
        "FrmDCPhrmDG", "FrmPurPhrmDG", "FrmPurRetPhrmDG", "FrmSalesPhrm", "FrmSalesPhrmDG", "FrmSalPhrmAct",
        "FrmSalPhrmN", "frmPhrmQty", "FrmShortStk", "FrmExcsStk", "FrmShortStkPhrm", "FrmExcsStkPhrm", "RptStock",
        "FrmProfitShrDist11", "frmActDefByDn", "frmTxtFrmtSet", "frmPrdExtFldMst", "PrdExtFldMstEntry", "RptPendDC",
        "RptGdnTransfer", "RptPur150", "RptPrdWseAdv", "RptSummary", "RptPurReport", "RptPrtyWsePur", "RptPrdWsePur",
        "RptPurDatewise", "frmPurRegGen", "frmPurRegParty", "frmIncoRpt", "frmExpeRpt", "frmIncoSummRpt",
        "frmExpeSummRpt"};
    QStringList withoutRights;
    for (const QString& w : app::WindowRegistry::instance().names())
        if (app::windowRights(w).isEmpty() && !app::isOpenToAll(w))
            withoutRights << w;
    auto sorted = [](QStringList l) {
        l.sort(Qt::CaseInsensitive);
        return l;
    };
    EXPECT_EQ(sorted(withoutRights), sorted(nobodys));
    EXPECT_EQ(app::windowRights("frmAbout"), QStringList{"mnuAbt"});
}

// The statements' drill-down is filled before it shows: a user who may not
// open it is refused before anything is made, so no hidden copy stays.
TEST_F(RightsTest, TheStatementsDrillDownIsMadeOnlyForAUserWhoMayOpenIt)
{
    const int clerk = addUser("clerk", "pw");
    grant(clerk, "mnuStkLog1");
    login("clerk", "pw");
    const auto drillDowns = [] {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            n += qobject_cast<reports::frmActTally*>(w) ? 1 : 0;
        return n;
    };
    scripted().expect(app::noRightsText(), ui::vbOK, "Informative message");
    EXPECT_EQ(reports::showDrillDown({0, "ACT", 0, 24}), nullptr);
    scripted().verify();
    EXPECT_EQ(drillDowns(), 0);
    EXPECT_FALSE(app::WindowRegistry::instance().shared("frmActTally"));

    // With the trial balance's right it is made and shown.
    grant(clerk, "mnuTL2");
    main().ApplyUserRights(clerk);
    scripted().setLenient(true);  // what the group's list says is not this test's
    reports::frmActTally* d = reports::showDrillDown({0, "ACT", 0, 24});
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(drillDowns(), 1);
}

TEST_F(RightsTest, WindowStatesAndItsChecks)
{
    addUser("ravi", "pw");
    app::UserMngPhama* w = openRightsWindow();
    ASSERT_TRUE(w);
    RightsWindow r(w);
    EXPECT_EQ(w->windowTitle(), "User Rights");
    ASSERT_EQ(r.user->count(), 1);
    EXPECT_EQ(r.user->itemText(0), "ravi");
    ASSERT_EQ(r.section->count(), 1);
    EXPECT_EQ(r.section->itemText(0), kSection);
    auto ready = [&] {
        EXPECT_EQ(r.user->currentIndex(), -1);
        EXPECT_EQ(r.section->currentIndex(), -1);
        EXPECT_EQ(r.tree->nodeCount(), 0);
        EXPECT_FALSE(r.save->isEnabled());
        EXPECT_FALSE(r.cancel->isEnabled());
        EXPECT_FALSE(r.pass->isEnabled());
        EXPECT_FALSE(r.confirm->isEnabled());
        EXPECT_FALSE(w->findChild<QWidget*>("lblNewPass")->isEnabled());
        EXPECT_TRUE(r.show->isEnabled());
        EXPECT_TRUE(r.show->isDefault());
    };
    ready();
    EXPECT_EQ(r.pass->echoMode(), QLineEdit::Password);

    scripted().expect("Select User ", ui::vbOK);
    QTest::mouseClick(r.show, Qt::LeftButton);
    r.user->setCurrentIndex(0);
    scripted().expect("Select Section ", ui::vbOK);
    QTest::mouseClick(r.show, Qt::LeftButton);
    EXPECT_TRUE(r.show->isEnabled());
    EXPECT_EQ(r.tree->nodeCount(), 0);

    r.choose("ravi");
    QTest::keyClick(w, Qt::Key_Return);  // the default button
    EXPECT_FALSE(r.show->isEnabled());
    EXPECT_TRUE(r.save->isEnabled() && r.save->isDefault());
    EXPECT_TRUE(r.pass->isEnabled() && r.confirm->isEnabled());
    EXPECT_EQ(r.tree->nodeCount(), int(app::rightsTree(main()).size()));
    EXPECT_EQ(r.tree->text(0), "MainMenu");
    EXPECT_TRUE(r.tree->isNodeExpanded(r.tree->indexOfKey("mnuBWRpts1")));
    EXPECT_TRUE(r.tickedKeys().isEmpty());

    QTest::mouseClick(r.cancel, Qt::LeftButton);
    ready();
}

TEST_F(RightsTest, TickingABranchItsItemsAndTheRoot)
{
    addUser("ravi", "pw");
    app::UserMngPhama* w = openRightsWindow();
    ASSERT_TRUE(w);
    RightsWindow r(w);
    r.choose("ravi");
    QTest::mouseClick(r.show, Qt::LeftButton);

    // The keys below a top-level menu, by their tag.
    QStringList reportsBranch;
    for (const app::RightsNode& n : app::rightsTree(main()))
        if (n.tag == "Reports  ")
            reportsBranch << n.key;
    ASSERT_GT(reportsBranch.size(), 50);

    r.tick("mnuReports0");
    EXPECT_EQ(r.tickedKeys(), QStringList{"M"} + QStringList{"mnuReports0"} + reportsBranch);
    r.tick("mnuReports0");
    EXPECT_EQ(r.tickedKeys(), QStringList{"M"});

    // A submenu of nine items ticks all nine, and the menus above it.
    r.tick("mnuSalRpts1");
    const QStringList nine = {"mnuSalCsCr2", "mnuSalRegG2", "mnuSalRegP2", "mnuSalPrd2", "mnuSalRegParty2",
                              "mnuSalRegDat2", "mnuSalRegArea2", "mnuArShort2", "mnuSalRegSMan2"};
    EXPECT_EQ(r.tickedKeys(), QStringList({"M", "mnuReports0", "mnuSalRpts1"}) + nine);
    // Unticking a leaf leaves everything above it ticked.
    r.tick("mnuArShort2");
    EXPECT_FALSE(r.ticked("mnuArShort2"));
    EXPECT_TRUE(r.ticked("mnuSalRpts1") && r.ticked("mnuReports0") && r.ticked("M"));
    EXPECT_TRUE(r.ticked("mnuSalRegSMan2"));
    // Ticking an item of another menu ticks its own menus only.
    r.tick("mnuActMst1");
    EXPECT_TRUE(r.ticked("mnuMain0"));
    EXPECT_FALSE(r.ticked("mnuUsrMst1"));

    // The root, ticked as the menus above the items, passes its state to every node.
    r.tick("M");
    EXPECT_TRUE(r.tickedKeys().isEmpty());
    r.tick("M");
    EXPECT_EQ(r.tickedKeys().size(), r.tree->nodeCount());
}

TEST_F(RightsTest, SavingReplacesTheGrantsAndShowTicksThemAgain)
{
    const int ravi = addUser("ravi", "pw");
    const int mona = addUser("mona", "pw");
    const QString oldPass = sec().query("select UserPass from UserMst where UserId = ?", {ravi})[0].toString();
    grant(ravi, "mnuStale1");
    grant(ravi, "mnuOther1", "1", "Another section");
    grant(ravi, "mnuElse1", "1", kSection, 2);
    grant(mona, "mnuSalRet1");
    app::UserMngPhama* w = openRightsWindow();
    ASSERT_TRUE(w);
    RightsWindow r(w);
    r.choose("ravi");
    QTest::mouseClick(r.show, Qt::LeftButton);
    EXPECT_TRUE(r.tickedKeys().isEmpty());  // a stored name that no menu carries ticks nothing

    r.tick("mnuBWRpts1");
    r.tick("mnuRights1");
    const QStringList saved = r.tickedKeys();
    EXPECT_EQ(saved, QStringList({"M", "mnuMain0", "mnuRights1", "mnuReports0", "mnuBWRpts1", "mnuBWO2", "mnuBWOGrp2",
                                  "mnuBWAge2", "mnuBWAdj2"}));
    scripted().expect("Rights saved.", ui::vbOK, "Information");
    QTest::mouseClick(r.save, Qt::LeftButton);
    EXPECT_TRUE(r.show->isEnabled());
    EXPECT_FALSE(r.save->isEnabled());
    EXPECT_TRUE(r.cancel->isDefault());

    // One row per ticked node in tree order, after the ids already taken.
    const db::Recordset rs = sec().query("select * from UserRights where UserId = ? and SecCd = ? and NewId = 1"
                                         " order by UserRightsId",
                                         {ravi, kSection});
    ASSERT_EQ(rs.size(), size_t(saved.size()));
    for (size_t i = 0; i < rs.size(); ++i) {
        EXPECT_EQ(rs.field(i, "MenuName").toString(), saved[int(i)]);
        EXPECT_EQ(rs.field(i, "MdlName").toString(), kSection);
        EXPECT_EQ(rs.field(i, "Rights").toString(), "1");
        EXPECT_EQ(rs.field(i, "UserRightsId").toInt(), qint64(5 + i));
    }
    // Other sections, companies and users keep theirs; the password stays.
    EXPECT_EQ(rows(ravi), saved.size() + 2);
    EXPECT_EQ(rows(mona), 1);
    EXPECT_EQ(sec().query("select UserPass from UserMst where UserId = ?", {ravi})[0].toString(), oldPass);

    // Shown again: exactly what was saved; saved again with less, the rest is gone.
    QTest::mouseClick(r.show, Qt::LeftButton);
    EXPECT_EQ(r.tickedKeys(), saved);
    r.tick("mnuReports0");
    scripted().expect("Rights saved.");
    QTest::mouseClick(r.save, Qt::LeftButton);
    EXPECT_EQ(app::userRights(sec(), ravi, kSection, 1), QStringList({"M", "mnuMain0", "mnuRights1"}));

    // And they are what the next login of the user gets.
    vv::test::closeAllWindows(main());  // no other login begins while it is open
    login("ravi", "pw");
    EXPECT_EQ(state("mnuRights1"), "e");
    EXPECT_EQ(state("mnuBWO2"), "d");
}

TEST_F(RightsTest, PasswordFieldsOfTheRightsWindow)
{
    const int ravi = addUser("ravi", "pw");
    app::UserMngPhama* w = openRightsWindow();
    ASSERT_TRUE(w);
    RightsWindow r(w);
    r.choose("ravi");
    QTest::mouseClick(r.show, Qt::LeftButton);
    r.tick("mnuRights1");

    QTest::keyClicks(r.pass, "new");
    QTest::keyClicks(r.confirm, "New");
    scripted().expect("Password not Confirmed", ui::vbOK);
    QTest::mouseClick(r.save, Qt::LeftButton);
    EXPECT_EQ(rows(ravi), 0);
    EXPECT_TRUE(r.save->isEnabled());
    EXPECT_EQ(r.confirm->selectedText(), "New");

    r.pass->setText(" new ");
    r.confirm->setText(" new ");
    scripted().expect("Rights saved.");
    QTest::mouseClick(r.save, Qt::LeftButton);
    const QString stored = sec().query("select UserPass from UserMst where UserId = ?", {ravi})[0].toString();
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(verifyPassword(stored, "new"));
    EXPECT_FALSE(verifyPassword(stored, "pw"));
    EXPECT_EQ(rows(ravi), 3);
    vv::test::closeAllWindows(main());  // no other login begins while it is open
    login("ravi", "new");
}

TEST_F(RightsTest, ADeletedUsersIdCarriesNoGrantsToTheNextUser)
{
    const int ravi = addUser("ravi", "pw");
    app::UserMngPhama* w = openRightsWindow();
    ASSERT_TRUE(w);
    RightsWindow r(w);
    r.choose("ravi");
    QTest::mouseClick(r.show, Qt::LeftButton);
    r.tick("mnuReports0");
    scripted().expect("Rights saved.");
    QTest::mouseClick(r.save, Qt::LeftButton);
    ASSERT_GT(rows(ravi), 0);

    // The user goes while the window still holds it: its grants go too, and a save gives none back.
    app::users::deleteUser(sec(), ravi);
    EXPECT_EQ(rows(ravi), 0);
    QTest::mouseClick(r.show, Qt::LeftButton);
    r.tick("mnuMain0");
    scripted().expect("The user is no longer in the user master.", ui::vbOK, "Information");
    QTest::mouseClick(r.save, Qt::LeftButton);
    EXPECT_EQ(rows(ravi), 0);
    EXPECT_TRUE(r.save->isEnabled());

    // The next user takes the same id and starts with nothing.
    ASSERT_EQ(addUser("kiran", "pw"), ravi);
    vv::test::closeAllWindows(main());  // no other login begins while it is open
    login("kiran", "pw");
    for (QAction* a : app::menuItems(main())) {
        if (app::isWorkingItem(a->objectName())) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
}

} // namespace
