// A clerk who holds the rights of three windows only (the wholesale invoice,
// the ledger and the receipt voucher), on a clerk's desktop: no other window
// opens by any road (its menu item, a shortcut key, a drill-down from the
// ledger's lines, the party quick add), while those three open by the keys; and a new
// receipt dated inside the locked period is refused by Alt+S with nothing
// stored.

#include "app/VUZIrudiv.h"
#include "app/callforms.h"
#include "app/rights.h"
#include "app/session.h"
#include "app/users/usersservice.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "entries/vouchers/vouchershell.h"
#include "masters/accounts/addparty.h"
#include "masters/general/lclcostset.h"
#include "platform/ui/datepicker.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

const QString kSection = QStringLiteral("Tarnvale - Vevare 1.3");

class LimitedUserTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        Context& c = ctx();
        db::Connection& m = *c.gCnMst;
        m.execute("UPDATE ActMst SET ActUsrCode1 = 'CASH' WHERE ActId = 1");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) VALUES "
                  "(50, 1, 'Ramesh Stores', 'RS', 4), (60, 1, 'Rent', 'RN', 9)");
        m.execute("INSERT OR IGNORE INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT OR IGNORE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'MAIN GODOWN')");
        qputenv("COMPUTERNAME", "DESK");
        masters::saveLocalDefaults(*c.gCnSet, 1, QStringLiteral("Desk"), 1, 1);
        // A payment of rent in cash, in the year file as the payment window stores it.
        db::Connection& y = *c.gCnYear;
        y.execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocDate, GrpId, "
                  "ActId, ActEffect, DocAmt, DocRmk, UserId, CostId) VALUES "
                  "(1, '68', 'P', 1, 1, 1, '1', 1, '2024-05-10', 2, 1, '2', 200, '', -1, 1)");
        y.execute("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId) VALUES "
                  "(1, 1, 9, 60, '1', 200, 1)");

        app::users::UserInput in;
        in.name = QStringLiteral("clerk");
        in.password = QStringLiteral("pw");
        const int user = app::users::saveUser(*c.gCnSec, in, 1);
        // The three items ticked in the rights tree, with the menus above them.
        QStringList granted;
        for (const char* item : {"mnuSales1", "mnuLedg2", "mnuRctVoc1"}) {
            granted << QString::fromLatin1(item);
            for (QObject* m = mainWindow->menuItem(item)->parent(); qobject_cast<QMenu*>(m); m = m->parent())
                if (!granted.contains(m->objectName()))
                    granted << m->objectName();
        }
        int id = 0;
        for (const QString& menu : granted)
            c.gCnSec->execute("INSERT INTO UserRights (UserRightsId, NewId, UserId, SecCd, MdlName, MenuName, Rights)"
                              " VALUES (?, 1, ?, ?, ?, ?, '1')",
                              {++id, user, kSection, kSection, menu});
        closeAllWindows();
        scripted().expect("Welcome clerk");
        ASSERT_EQ(app::attemptLogin(mainWindow.get(), "clerk", "pw"), app::LoginResult::User);
        mainWindow->activateWindow();
        ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == mainWindow.get(); }));
    }

    // The windows shown in the main window, by name.
    QStringList shown() const
    {
        QStringList names;
        for (QMdiSubWindow* s : mainWindow->mdiArea()->subWindowList())
            if (s->widget() && s->isVisible())
                names << s->widget()->objectName();
        return names;
    }
    static int vouchers() { return int(ctx().gCnYear->query("SELECT count(*) FROM File1")[0].toInt()); }
    // A button pressed by its Alt key is drawn down and clicks as it comes up.
    static void alt(Qt::Key k, QPushButton* button)
    {
        key(k, Qt::KeyboardModifiers(Qt::AltModifier));
        waitFor([button] { return !button->isDown(); });
    }
};

TEST_F(LimitedUserTest, NoWindowOutsideTheRightsOpensByAnyRoad)
{
    // The menu: an item outside the rights is shut, and running it opens nothing.
    for (const char* item : {"mnuPayVoc1", "mnuActMst1", "mnuTL2"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(mainWindow->menuItem(item)->isEnabled() && mainWindow->menuItem(item)->isVisible());
        mainWindow->menuItem(item)->trigger();
        EXPECT_EQ(waitForOtherWindow(nullptr, 500), nullptr);
    }
    EXPECT_TRUE(shown().isEmpty());

    // A shortcut key: Ctrl+T is the trial balance's, outside the rights; Ctrl+L the ledger's.
    key(QKeySequence("Ctrl+T"));
    EXPECT_EQ(waitForOtherWindow(nullptr, 1000), nullptr);
    EXPECT_TRUE(shown().isEmpty());
    key(QKeySequence("Ctrl+L"));
    QWidget* ledger = waitForOtherWindow(nullptr);
    ASSERT_TRUE(ledger);
    EXPECT_EQ(shown(), QStringList{"RptLedger"});

    // A drill-down from the ledger into the payment, through the document
    // opener the ledger's lines call: refused, and nothing more opens.
    scripted().expect(app::noRightsText(), ui::vbOK, "Informative message");
    app::CallForms(1, ctx().gCnYear.get(), ctx().gCnMst.get());
    EXPECT_TRUE(waitFor([] { return !scripted().pending(); }));
    scripted().verify();
    EXPECT_FALSE(shown().contains("frmPayVchrWP"));
    closeAllWindows();

    // The party quick add (as the invoice's name box calls it): the account master is outside the rights.
    scripted().expect(app::noRightsText(), ui::vbOK, "Informative message");
    masters::AddParty("NEW PARTY", 4);
    EXPECT_TRUE(waitFor([] { return !scripted().pending(); }));
    EXPECT_TRUE(shown().isEmpty());

    // The rights held open their windows by the keys.
    QWidget* invoice = openByMenuKeys("mnuSales1");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->objectName(), "FrmSalesPhrmI");
    closeAllWindows();
    QWidget* receipt = openByMenuKeys("mnuRctVoc1");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->objectName(), "frmRecVchrWP");
}

TEST_F(LimitedUserTest, ANewReceiptInALockedMonthIsRefusedByAltS)
{
    setLockedPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    QWidget* w = openByMenuKeys("mnuRctVoc1");
    ASSERT_TRUE(w);
    auto* receipt = qobject_cast<vouchers::VoucherShell*>(w);
    ASSERT_TRUE(receipt);
    // Its number: prefix, number and Enter, Yes to the new voucher.
    receipt->txtDocNo[0]->setFocus();
    ASSERT_TRUE(waitFor([&] { return receipt->txtDocNo[0]->hasFocus(); }));
    type("R");
    key(Qt::Key_Return);
    type("1");
    scripted().expect("Do you want to add new voucher?", ui::vbYes);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return !scripted().pending(); }));
    receipt->dtpDate->setValue(QDate(2024, 5, 20));
    receipt->txtRmk->setFocus();
    ASSERT_TRUE(waitFor([&] { return receipt->txtRmk->hasFocus(); }));
    type("rent received");
    scripted().expect("Data has been lock for the period from 01-May-2024 to 31-May-2024", ui::vbOK,
                      "Validation message");
    alt(Qt::Key_S, receipt->cmdVchr[6]);
    EXPECT_TRUE(waitFor([] { return !scripted().pending(); }));
    scripted().verify();
    EXPECT_EQ(vouchers(), 1);  // the payment alone
    EXPECT_TRUE(receipt->cmdVchr[6]->isEnabled()) << "the voucher stays to be mended";
    // The day after the period is not held: the receipt's own checks answer.
    receipt->dtpDate->setValue(QDate(2024, 6, 1));
    receipt->txtRmk->setFocus();
    scripted().setLenient(true);
    const size_t before = scripted().shown().size();
    alt(Qt::Key_S, receipt->cmdVchr[6]);
    ASSERT_GT(scripted().shown().size(), before);
    for (size_t i = before; i < scripted().shown().size(); ++i)
        EXPECT_FALSE(scripted().shown()[i].text.contains("Data has been lock"));
    scripted().setLenient(false);
}

// The product windows are loaded hidden at a login, ahead of use: never for
// a user without their right. The super user's login before the clerk's
// loaded both; the clerk's login took the product master away, and the road
// that brought it to the screen (Reprocess Data, its locked-period message,
// Close) shows nothing. The log-out takes the rest.
TEST_F(LimitedUserTest, NoProductWindowOutsideTheRightsIsLoadedOrShown)
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    auto loaded = [&](const char* name) { return registry.shared(QString::fromLatin1(name)) != nullptr; };
    const int clerk = ctx().gUserId;
    ctx().gUserId = -1;
    mainWindow->EnableAllMenus();
    app::PreloadProductWindows();
    ASSERT_TRUE(loaded("FrmPrdSelect") && loaded("FrmProductMaster"));
    scripted().expect("Welcome clerk");
    ASSERT_EQ(app::attemptLogin(mainWindow.get(), "clerk", "pw"), app::LoginResult::User);
    ASSERT_EQ(ctx().gUserId, clerk);
    EXPECT_FALSE(loaded("FrmProductMaster"));
    // What the login window does next: the picker of the clerk's invoice alone.
    app::PreloadProductWindows();
    EXPECT_TRUE(loaded("FrmPrdSelect"));
    EXPECT_FALSE(loaded("FrmProductMaster"));

    // The clerk may reprocess the data as well.
    Context& c = ctx();
    int id = int(c.gCnSec->query("SELECT max(UserRightsId) FROM UserRights")[0].toInt());
    for (const char* menu : {"mnuRepro1", "mnuUtil0"})
        c.gCnSec->execute("INSERT INTO UserRights (UserRightsId, NewId, UserId, SecCd, MdlName, MenuName, Rights)"
                          " VALUES (?, 1, ?, ?, ?, ?, '1')",
                          {++id, c.gUserId, kSection, kSection, QString::fromLatin1(menu)});
    mainWindow->ApplyUserRights(c.gUserId);

    // Reprocess Data by the keys, refused by the locked period, closed by Alt+L.
    setLockedPeriod(QDate(2024, 4, 1), QDate(2025, 3, 31));
    // A day after the open year puts its last day in, and says so.
    if (QDate::currentDate() > QDate(2025, 3, 31))
        scripted().expect("Date is after the selected financial year. 31-03-2025 will be assigned.");
    QWidget* reprocess = openByMenuKeys("mnuRepro1");
    ASSERT_TRUE(reprocess);
    ASSERT_EQ(reprocess->objectName(), "frmReproc");
    scripted().expect("Data has been lock for the period from 01-Apr-2024 to 31-Mar-2025", ui::vbOK,
                      "Validation message");
    alt(Qt::Key_P, reprocess->findChild<QPushButton*>("cmdProc"));
    ASSERT_TRUE(waitFor([] { return !scripted().pending(); }));
    scripted().verify();
    const QPointer<QWidget> closing(reprocess);
    alt(Qt::Key_L, reprocess->findChild<QPushButton*>("cmdClose"));
    ASSERT_TRUE(waitFor([&] { return closing.isNull() || !closing->isVisible(); }));
    QApplication::processEvents();
    EXPECT_TRUE(shown().isEmpty()) << shown().join(", ").toStdString();
    for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
        EXPECT_FALSE(sub->isVisible()) << sub->windowTitle().toStdString();

    // Nobody logged in holds no right to either.
    setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
    ASSERT_TRUE(app::UserLogout(mainWindow.get()));
    EXPECT_FALSE(loaded("FrmPrdSelect") || loaded("FrmProductMaster"));
}

} // namespace
} // namespace vv::test
