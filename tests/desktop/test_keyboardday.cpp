// A clerk's day by the keyboard alone, on the desktop: no mouse event from
// the first window to the last. Each step keeps a picture of the screen
// when VEVARE_SHOTS names a folder.
//
// The day: the company chosen, the super user's login, the product
// master opened from the menus, a main group, a sub group under it and a
// product in that, a customer and a supplier, a godown and a cost centre, a
// purchase of the product from the supplier and a sale of it to the
// customer, each ended by its bill-wise adjustment; the sale's print to the
// screen on a company whose printer cannot be reached; a sales return copied
// from the bill; a receipt from the customer against the bill through the
// voucher's grid; the customer's ledger and the trial balance on the screen.

#include "app/VUZIrudiv.h"
#include "common/print_fixture.h"
#include "common/context.h"
#include "common/passwords.h"
#include "entries/common/itemdocwindow.h"
#include "entries/common/itemgrid.h"
#include "entries/purchase/purchasegrid.h"
#include "entries/sales/salesgrid.h"
#include "platform/db/connection.h"
#include "platform/report/reportjob.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/runlist.h"
#include "support/desktop_fixture.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The computer's printers for the day, put back after it: none (no port's
// device, no print queue).
struct PrinterSystemHeld {
    PrinterSystemHeld() : previous(vv::print::setPrinterSystem(std::make_unique<vv::test::FakePrinters>())) {}
    ~PrinterSystemHeld() { vv::print::setPrinterSystem(std::move(previous)); }
    std::unique_ptr<vv::print::PrinterSystem> previous;
};

class KeyboardDayTest : public vv::test::DesktopTest {
protected:
    // One step of keys: when `ready` holds, `act` presses them (from the
    // event loop, so that a window it opens waits in its own loop and the
    // next step still runs).
    struct Step {
        const char* what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // Runs the steps in order and waits until `done` holds after the last;
    // the step it stopped at ("" when all ran and done holds).
    std::string runSteps(const std::vector<Step>& steps, const std::function<bool()>& done = [] { return true; })
    {
        size_t next = 0;
        // The step acting: its keys run until they end, or until a window
        // they opened waits for the clerk in a loop of its own.
        bool acting = false;
        QPointer<QWidget> modalBefore;
        const bool ok = watch(
            [&] {
                if (acting && QApplication::activeModalWidget() == modalBefore)
                    return false;
                acting = false;
                if (next == steps.size())
                    return done();
                if (!steps[next].ready())
                    return false;
                acting = true;
                modalBefore = QApplication::activeModalWidget();
                later([&acting, act = steps[next].act] {
                    act();
                    acting = false;
                });
                ++next;
                return false;
            },
            30000);
        if (ok)
            return {};
        return next == 0 ? steps[0].what : steps[next - 1].what;
    }

    // Enter from box to box through a document's header into its grid, as
    // a clerk does: the text given for a box typed into it first; Enter
    // passes over the header's search buttons. The boxes the keyboard went
    // through.
    static QStringList enterToGrid(const QWidget* window, const std::vector<std::pair<const char*, const char*>>& typed = {})
    {
        QStringList went{focusName()};
        for (int i = 0; i < 30 && focusName() != "FG" && hasKeyboard(window); ++i) {
            for (const auto& [box, text] : typed)
                if (focusName() == QLatin1String(box))
                    type(QString::fromLatin1(text));
            key(Qt::Key_Return);
            went << focusName();
        }
        return went;
    }

    // The screen a report's criteria window ran, with the keyboard in its
    // list (nullptr when another window came or none).
    static QWidget* screenOf(const QWidget* criteria, const char* name, const char* list)
    {
        QWidget* screen = waitForOtherWindow(criteria);
        EXPECT_TRUE(screen && screen->objectName() == QLatin1String(name)) << name;
        if (!screen || screen->objectName() != QLatin1String(name))
            return nullptr;
        EXPECT_EQ(focusName(), list);
        return screen;
    }

    static qint64 accountId(const char* name)
    {
        const auto rs = vv::ctx().gCnMst->query("SELECT ActId FROM ActMst WHERE ActName = ?", {QString::fromLatin1(name)});
        return rs.empty() ? 0 : rs[0].toInt();
    }

    // A party in Account Master, opened from the menus: Alt+N, the name
    // typed, Enter to its group, the group typed into its list, Enter
    // through every box to Save and Enter on it; the keyboard is back on New
    // and the masters hold the party once; Escape closes the window.
    void addParty(const char* name, const char* group, const char* typedShot, const char* savedShot)
    {
        SCOPED_TRACE(name);
        QWidget* accounts = openByMenuKeys(QStringLiteral("mnuActMst1"));
        ASSERT_TRUE(accounts);
        EXPECT_EQ(accounts->objectName(), "frmActMst");
        ASSERT_TRUE(waitFor([&] { return hasKeyboard(accounts); }));
        key(Qt::Key_N, Qt::AltModifier, 100);
        ASSERT_TRUE(waitFor([] { return focusName() == "txtActName"; })) << focusName().toStdString();
        type(QString::fromLatin1(name));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), "cmbGrp");
        auto* under = accounts->findChild<QComboBox*>(QStringLiteral("cmbGrp"));
        type(QString::fromLatin1(group));
        key(Qt::Key_Return);
        EXPECT_EQ(focusName(), "CboMType");
        EXPECT_EQ(under->currentText(), group);
        for (int i = 0; i < 40 && focusName() != "cmdSave" && hasKeyboard(accounts); ++i)
            key(Qt::Key_Return);
        ASSERT_EQ(focusName(), "cmdSave");
        if (typedShot)
            shot(QString::fromLatin1(typedShot));
        key(Qt::Key_Return, Qt::NoModifier, 200);
        EXPECT_TRUE(waitFor([] { return focusName() == "cmdNew"; })) << focusName().toStdString();
        const auto party = vv::ctx().gCnMst->query("SELECT count(*) FROM ActMst WHERE ActName = ?", {QString::fromLatin1(name)});
        EXPECT_EQ(party[0].toInt(), 1);
        shot(QString::fromLatin1(savedShot));
        key(Qt::Key_Escape, Qt::NoModifier, 200);
        EXPECT_TRUE(waitFor([] { return !activeWindow(); }));
    }
};

TEST_F(KeyboardDayTest, AClerksDayByKeys)
{
    // The super user's password, as an earlier day left it.
    vv::ctx().gCnSys->execute("DELETE FROM VXCompSettings");
    vv::ctx().gCnSys->execute("INSERT INTO VXCompSettings (usPass) VALUES (?)", {vv::hashPassword("day pass")});
    // The report templates, as the program's start puts them in its folder.
    vv::report::installTemplates(vv::ctx().gAppPath);
    // A fresh company prints its bills as text straight to its printer
    // (LPT1), and this computer has no printer at all.
    const PrinterSystemHeld noPrinters;

    // The company: Main > Select Company, down to its year, Enter to OK, Enter.
    QWidget* selection = openByMenuKeys(QStringLiteral("mnuSelComp"));
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->objectName(), "frmSelAccPhrm");
    ASSERT_TRUE(waitFor([] { return focusName() == "TvwNewOld"; })) << focusName().toStdString();
    auto* tree = selection->findChild<QTreeWidget*>(QStringLiteral("TvwNewOld"));
    for (int i = 0; i < 3 && !(tree->currentItem() && tree->currentItem()->parent()); ++i)
        key(Qt::Key_Down);
    shot(QStringLiteral("day-01-company"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "cmdOk");
    key(Qt::Key_Return, Qt::NoModifier, 200);

    // The login: the user name stands as "su"; Enter, the password, Enter to OK, Enter.
    QWidget* login = nullptr;
    ASSERT_TRUE(waitFor([&] {
        login = activeWindow();
        return login && login->objectName() == "frmLoginVevare" && hasKeyboard(login);
    }));
    EXPECT_EQ(focusName(), "txtUserName");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtPassword");
    type(QStringLiteral("day pass"));
    shot(QStringLiteral("day-02-login"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "cmdOK");
    vv::test::scripted().expect(QStringLiteral("Welcome su"));
    key(Qt::Key_Return, Qt::NoModifier, 300);
    ASSERT_TRUE(waitFor([] { return vv::ctx().gLoggedIn && QApplication::activeWindow() && !activeWindow(); }))
        << "focus " << focusName().toStdString();
    EXPECT_EQ(vv::ctx().gUserId, -1);
    shot(QStringLiteral("day-03-logged-in"));

    // The product master from the menus, with the keyboard in its tree.
    QWidget* products = openByMenuKeys(QStringLiteral("mnuPrdmst1"));
    ASSERT_TRUE(products);
    EXPECT_EQ(products->objectName(), "FrmProductMaster");
    EXPECT_TRUE(waitFor([&] { return hasKeyboard(products); })) << focusName().toStdString();
    shot(QStringLiteral("day-04-product-master"));

    // A main group: Alt+M opens its window over the master (a window of its
    // own that waits for its answer), the name typed, Alt+S saves it.
    enum { Asking, Typed, Closing, Done } stage = Asking;
    later([] { key(Qt::Key_M, Qt::AltModifier, 30); });
    const bool saved = watch([&] {
        QWidget* active = activeWindow();
        switch (stage) {
        case Asking:
            if (!active || active->objectName() != "FrmMGroupAddMaster" || focusName() != "TxtName")
                return false;
            type(QStringLiteral("TABLETS"));
            shot(QStringLiteral("day-05-main-group"));
            stage = Typed;
            later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
            return false;
        case Typed:
            if (active && active->objectName() == "FrmMGroupAddMaster")
                return false;
            stage = Done;
            return false;
        case Closing:
        case Done: return hasKeyboard(products);
        }
        return true;
    });
    ASSERT_TRUE(saved) << "stage " << stage << " focus " << focusName().toStdString();
    auto* groups = products->findChild<QTreeWidget*>(QStringLiteral("TView1"));
    ASSERT_TRUE(groups);
    EXPECT_FALSE(groups->findItems(QStringLiteral("TABLETS"), Qt::MatchContains | Qt::MatchRecursive).isEmpty());
    shot(QStringLiteral("day-06-main-group-saved"));

    // A sub group under it: Down to the main group, Alt+S opens the group
    // window with the main group standing and the keyboard in the name, the
    // name typed, Alt+S saves it; the master shows it under its main group.
    ASSERT_EQ(focusName(), "TView1");
    for (int i = 0; i < 3 && !(groups->currentItem() && groups->currentItem()->text(0).contains("TABLETS")); ++i)
        key(Qt::Key_Down);
    ASSERT_TRUE(groups->currentItem() && groups->currentItem()->text(0).contains("TABLETS"));
    QString standingGroup;
    stage = Asking;
    later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
    const bool subSaved = watch([&] {
        QWidget* active = activeWindow();
        switch (stage) {
        case Asking:
            if (!active || active->objectName() != "frmAddPrdGrp" || focusName() != "TxtName")
                return false;
            if (auto* box = active->findChild<QComboBox*>(QStringLiteral("CboGroup")))
                standingGroup = box->currentText();
            type(QStringLiteral("STRIPS"));
            shot(QStringLiteral("day-07-sub-group"));
            stage = Typed;
            later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
            return false;
        case Typed:
            if (active && active->objectName() == "frmAddPrdGrp")
                return false;
            stage = Done;
            return false;
        case Closing:
        case Done: return hasKeyboard(products);
        }
        return true;
    });
    ASSERT_TRUE(subSaved) << "stage " << stage << " focus " << focusName().toStdString();
    EXPECT_EQ(standingGroup, "TABLETS");
    const auto subs = groups->findItems(QStringLiteral("STRIPS"), Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(subs.size(), 1);
    ASSERT_TRUE(subs.front()->parent());
    EXPECT_TRUE(subs.front()->parent()->text(0).contains("TABLETS"));
    shot(QStringLiteral("day-08-sub-group-saved"));

    // A product in it: Down to the sub group, Alt+A opens the product form
    // with the keyboard on the standing main group; Enter past both groups,
    // the product's name typed as its first part (new to the master: Yes, add
    // it), Alt+S saves; its unit conversion comes up with the keyboard and
    // Escape leaves it; the form stands clear for the next product and Escape
    // closes it; the master shows the product under its sub group.
    for (int i = 0; i < 3 && !(groups->currentItem() && groups->currentItem()->text(0).contains("STRIPS")); ++i)
        key(Qt::Key_Down);
    ASSERT_TRUE(groups->currentItem() && groups->currentItem()->text(0).contains("STRIPS"));
    QStringList path;
    QPointer<QWidget> form;
    stage = Asking;
    later([] { key(Qt::Key_A, Qt::AltModifier, 30); });
    const bool productSaved = watch([&] {
        QWidget* active = activeWindow();
        switch (stage) {
        case Asking:
            if (!active || active->objectName() != "FrmProductAddMaster" || !hasKeyboard(active))
                return false;
            path << focusName();
            key(Qt::Key_Return);
            path << focusName();
            key(Qt::Key_Return);
            path << focusName();
            type(QStringLiteral("PARACETAMOL"));
            vv::test::scripted().expect(QStringLiteral("not found in the master"), vv::ui::vbYes);
            key(Qt::Key_Return, Qt::NoModifier, 100);
            path << focusName();
            shot(QStringLiteral("day-09-product"));
            form = active;
            stage = Typed;
            later([] { key(Qt::Key_S, Qt::AltModifier, 30); });
            return false;
        case Typed:
            // Saved: the unit conversion of the new product comes up.
            if (!active || active->objectName() != "FrmUnitCnv" || !hasKeyboard(active))
                return false;
            EXPECT_EQ(focusName(), "CboUnit1");
            shot(QStringLiteral("day-10-product-units"));
            stage = Closing;
            later([] { key(Qt::Key_Escape, Qt::NoModifier, 30); });
            return false;
        case Closing:
            // Back in the form, clear for the next product: Escape closes it.
            if (!form || active != form || !hasKeyboard(form))
                return false;
            EXPECT_EQ(focusName(), "cmbPrd1");
            stage = Done;
            later([] { key(Qt::Key_Escape, Qt::NoModifier, 30); });
            return false;
        case Done: return (!form || !form->isVisible()) && hasKeyboard(products);
        }
        return true;
    });
    ASSERT_TRUE(productSaved) << "stage " << stage << " focus " << focusName().toStdString();
    EXPECT_EQ(path, (QStringList{"cboMGroup", "CboGroup", "cmbPrd1", "cmbPrd2"}));
    const auto made = groups->findItems(QStringLiteral("PARACETAMOL"), Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(made.size(), 1);
    ASSERT_TRUE(made.front()->parent());
    EXPECT_TRUE(made.front()->parent()->text(0).contains("STRIPS"));
    shot(QStringLiteral("day-11-product-saved"));
    // Escape closes it through its Close, which asks first.
    vv::test::scripted().expect(QStringLiteral("Are you sure to Quit?"), vv::ui::vbYes);
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));

    // The day's customer and its supplier, each in Account Master.
    ASSERT_NO_FATAL_FAILURE(addParty("RAMESH MEDICALS", "Sundry Debtors", "day-12-party", "day-13-party-saved"));
    ASSERT_NO_FATAL_FAILURE(addParty("SHAH PHARMA", "Sundry Creditors", nullptr, "day-14-supplier-saved"));

    // A godown and a cost centre, each in its master from the menus: Alt+N,
    // the code, Enter, the name, Alt+S; Alt+C closes the master.
    for (const auto& [menu, emptyMaster, savedText, name] :
         {std::tuple{"mnuGdnMst1", "There is no record in the Godown master", "Godown Entry Saved.", "MAIN STORE"},
          std::tuple{"mnuCostMst1", "There is no record in the Cost master", "Cost Entry Saved.", "COUNTER"}}) {
        SCOPED_TRACE(menu);
        vv::test::scripted().expect(QString::fromLatin1(emptyMaster));
        QWidget* master = openByMenuKeys(QString::fromLatin1(menu));
        ASSERT_TRUE(master);
        ASSERT_TRUE(waitFor([&] { return hasKeyboard(master); }));
        key(Qt::Key_N, Qt::AltModifier, 100);
        ASSERT_TRUE(waitFor([] { return focusName() == "TxtCode"; })) << focusName().toStdString();
        type(QStringLiteral("M1"));
        key(Qt::Key_Return);
        type(QString::fromLatin1(name));
        vv::test::scripted().expect(QString::fromLatin1(savedText));
        key(Qt::Key_S, Qt::AltModifier, 200);
        ASSERT_TRUE(waitFor([] { return !vv::test::scripted().pending(); })) << "not saved";
        ASSERT_TRUE(waitFor([&] { return hasKeyboard(master); })) << focusName().toStdString();
        key(Qt::Key_C, Qt::AltModifier, 200);
        EXPECT_TRUE(waitFor([] { return !activeWindow(); })) << focusName().toStdString();
    }
    EXPECT_EQ(vv::ctx().gCnMst->query("SELECT GdnName FROM GdnMst")[0].toString(), "MAIN STORE");
    EXPECT_EQ(vv::ctx().gCnMst->query("SELECT CostName FROM CostMst")[0].toString(), "COUNTER");
    const qint64 supplier = accountId("SHAH PHARMA");
    const qint64 customer = accountId("RAMESH MEDICALS");
    ASSERT_GT(supplier, 0);
    ASSERT_GT(customer, 0);
    const qint64 paracetamol = vv::ctx().gCnMst->query("SELECT PrdId FROM PrdMst WHERE PrdName = 'PARACETAMOL'")[0].toInt();

    // A purchase of PARACETAMOL from the supplier, from the menus: Enter on
    // the prefix and the number (Yes, a new one), Enter past the date and
    // Credit, Enter on the empty party code drops the party list, the
    // supplier typed, Enter; Enter through the header boxes with the party's
    // bill number typed (past the goods-received notes' button) into the grid.
    // This computer has no godown and cost centre of its own: the first ones are taken.
    const QString noComputerDefaults = QStringLiteral("You had not set Cost center and Godown for this computer.");
    vv::test::scripted().expect(noComputerDefaults);
    QWidget* purchase = openByMenuKeys(QStringLiteral("mnuPurch1"));
    ASSERT_TRUE(purchase);
    ASSERT_EQ(purchase->objectName(), "FrmPurPhrmI");
    ASSERT_TRUE(waitFor([] { return focusName() == "TxtDocPrefix"; })) << focusName().toStdString();
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "TxtDocNo");
    vv::test::scripted().expect(QStringLiteral("Do you want to add new purchase voucher?"), vv::ui::vbYes);
    vv::test::scripted().expect(noComputerDefaults);
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "DTPDate");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "optCredit");
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "TxtParty");
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "CmbParty");
    type(QStringLiteral("SHAH"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    const QStringList header = enterToGrid(purchase, {{"TxtBillNo", "SP101"}});
    EXPECT_EQ(header, (QStringList{"TxtDueDays", "DTPDueDate", "TxtBillNo", "DTPBillDate", "TxtOrderNo", "DTPOrderDate",
                                   "txtGRNNo", "DTPGRNDate", "CboGdn", "CboCost", "ChkUpStk", "FG"}));
    auto* grid = purchase->findChild<vv::entries::ItemGrid*>(QStringLiteral("FG"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(focusName(), "FG");
    shot(QStringLiteral("day-15-purchase-header"));
    EXPECT_EQ(purchase->findChild<QComboBox*>(QStringLiteral("CmbParty"))->currentText(), "SHAH PHARMA");

    // The line: Right to the product's name, its first letter typed brings
    // up the window's own product list over the cell, the rest of the name
    // typed, Enter takes PARACETAMOL; the batch and its expiry
    // typed (Enter goes past the stock), 10 typed as the quantity, Enter past the
    // free quantity and the unit, 12.50 as the rate, Enter past the actual
    // rate, 20.00 as the MRP; Enter on to the end of
    // the line brings the next line.
    key(Qt::Key_Right);
    ASSERT_EQ(grid->col(), 2);
    const auto modalIs = [](const char* name) {
        return [name] {
            QWidget* m = QApplication::activeModalWidget();
            return m && m->objectName() == QLatin1String(name) && hasKeyboard(m);
        };
    };
    std::string stopped = runSteps(
        {{"the first letter", [] { return true; }, [] { type(QStringLiteral("P")); }},
         {"the rest of the name", [] { return focusName() == "cmbPrd"; }, [] { type(QStringLiteral("ARACETAMOL")); }},
         {"the product taken", [] { return true; },
          [] {
              shot(QStringLiteral("day-16-purchase-product-list"));
              key(Qt::Key_Return, Qt::NoModifier, 100);
          }}},
        [&] { return focusName() == "FG" && hasKeyboard(purchase); });
    ASSERT_EQ(stopped, "") << focusName().toStdString();
    EXPECT_EQ(grid->num(1, vv::entries::purchase::colPrdId), paracetamol);
    EXPECT_EQ(grid->col(), vv::entries::purchase::colBatchNo);
    const std::pair<int, const char*> cells[] = {
        {vv::entries::purchase::colBatchNo, "B101"}, {vv::entries::purchase::colExpiry, "31/12/2026"},
        {vv::entries::purchase::colQty, "10"},
        {vv::entries::purchase::colFreeQty, ""},     {vv::entries::purchase::colUnit, ""},
        {vv::entries::purchase::colRate, "12.50"},   {vv::entries::purchase::colActRate, ""},
        {vv::entries::purchase::colMRP, "20.00"}};
    for (const auto& [column, typed] : cells) {
        ASSERT_EQ(grid->row(), 1);
        ASSERT_EQ(grid->col(), column) << typed;
        type(QString::fromLatin1(typed));
        key(Qt::Key_Return, Qt::NoModifier, 60);
    }
    for (int i = 0; i < 30 && grid->row() == 1; ++i)
        key(Qt::Key_Return, Qt::NoModifier, 40);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_TRUE(hasKeyboard(grid)) << focusName().toStdString();
    shot(QStringLiteral("day-17-purchase"));

    // F6 saves: the supplier's bill-wise adjustment comes up with the
    // keyboard, Alt+S ("Save & Close") ends it, the window stands ready for
    // the next purchase with the keyboard in its prefix.
    vv::test::scripted().expect(noComputerDefaults);
    QString adjustmentFocus;
    stopped = runSteps({{"F6", [] { return true; }, [] { key(Qt::Key_F6, Qt::NoModifier, 100); }},
                        {"Save & Close", modalIs("FrmBilAdjDoc"),
                         [&] {
                             adjustmentFocus = focusName();
                             shot(QStringLiteral("day-18-purchase-bill-wise"));
                             key(Qt::Key_S, Qt::AltModifier, 100);
                         }}},
                       [&] { return !QApplication::activeModalWidget() && focusName() == "TxtDocPrefix"; });
    ASSERT_EQ(stopped, "") << focusName().toStdString();
    EXPECT_EQ(adjustmentFocus, "FG");
    EXPECT_TRUE(hasKeyboard(purchase));
    shot(QStringLiteral("day-19-purchase-saved"));
    // The bill as typed, its supplier's open item, and the stock it brought in.
    const QString sup = QString::number(supplier), prd = QString::number(paracetamol);
    vv::db::Connection& year = *vv::ctx().gCnYear;
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocId, DocNo, CNTId, BillNo from SP"), QStringList{"92|1|" + sup + "|SP101"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select PrdId, Qty, Rate, MRPRate, RgEntNo, RgPgNo from SPDet"),
              QStringList{prd + "|10|12.5|20|B101|31/Dec/2026"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocAmt, ActId, ActEffect from File1"), QStringList{"125|" + sup + "|2"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocId, DocNo, ActId, ActEffect, DocAmt from AgA1"),
              QStringList{"92|1|" + sup + "|2|125"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select PrdId, BasQty from SF2"), QStringList{prd + "|10"});

    // Escape closes the purchase window through its Close, which asks first.
    vv::test::scripted().expect(QStringLiteral("Are uou sure to exit?"), vv::ui::vbYes);
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));

    // A sale of 4 to the customer at 20.00, from the menus: Enter on the
    // prefix and the number (Yes, a new bill), Enter past the date; the bill
    // stands on Cash, Space on Credit chooses it; Enter past the empty party
    // code drops the party list, the customer's name typed, Enter; Enter
    // through the header (past the challans' button) into the grid.
    vv::test::scripted().expect(noComputerDefaults);
    QWidget* sale = openByMenuKeys(QStringLiteral("mnuSales1"));
    ASSERT_TRUE(sale);
    ASSERT_EQ(sale->objectName(), "FrmSalesPhrmI");
    ASSERT_TRUE(waitFor([] { return focusName() == "TxtDocPrefix"; })) << focusName().toStdString();
    key(Qt::Key_Return);
    vv::test::scripted().expect(QStringLiteral("Do you want to add new Sales bill?"), vv::ui::vbYes);
    vv::test::scripted().expect(noComputerDefaults);
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "DTPDate");
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "optCredit");
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "TxtParty");
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "CmbParty");
    type(QStringLiteral("RAMESH MEDICALS"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    EXPECT_EQ(enterToGrid(sale),
              (QStringList{"TxtDueDays", "DTPDueDate", "CboGdn", "CboCost", "CboArea", "TxtSalCode", "CboSalName", "TxtDcNo",
                           "DTPDCDate", "TxtOrderNo", "DTPOrderDate", "TxtDispDocNo", "DTPDispDocDate",
                           "TxtDispTrue", "TxtDestination", "TxtTermDelevary", "ChkUpStk", "FG"}));
    auto* bill = sale->findChild<vv::entries::ItemGrid*>(QStringLiteral("FG"));
    ASSERT_TRUE(bill);
    ASSERT_EQ(focusName(), "FG");

    // The line: Right to the product's name, its first letters and the
    // product list, Enter takes PARACETAMOL;
    // Enter past the batch, the expiry and the unit, 4 as the quantity (its
    // Enter writes the cell and the cursor stays; Enter again goes on), Enter
    // past the free quantity, 20.00 as the rate, Enter: the
    // next line; Enter on its empty product cell goes on to the footer.
    key(Qt::Key_Right);
    ASSERT_EQ(bill->col(), vv::entries::sales::colPrdName);
    stopped = runSteps(
        {{"the first letter", [] { return true; }, [] { type(QStringLiteral("P")); }},
         {"the rest of the name", modalIs("FrmPrdSelect"), [] { type(QStringLiteral("ARA")); }},
         {"the product taken", [] { return true; }, [] { key(Qt::Key_Return, Qt::NoModifier, 100); }}},
        [&] { return !QApplication::activeModalWidget() && hasKeyboard(sale); });
    ASSERT_EQ(stopped, "") << focusName().toStdString();
    EXPECT_EQ(bill->num(1, vv::entries::sales::colPrdId), paracetamol);
    const std::pair<int, const char*> saleCells[] = {
        {vv::entries::sales::colPrdName, ""}, {vv::entries::sales::colBatchNo, ""}, {vv::entries::sales::colExpiry, ""},
        {vv::entries::sales::colUnit, ""},    {vv::entries::sales::colQty, "4"},    {vv::entries::sales::colQty, ""},
        {vv::entries::sales::colFreeQty, ""},
        {vv::entries::sales::colRate, "20.00"}};
    for (const auto& [column, typed] : saleCells) {
        ASSERT_EQ(bill->row(), 1);
        ASSERT_EQ(bill->col(), column) << typed;
        type(QString::fromLatin1(typed));
        key(Qt::Key_Return, Qt::NoModifier, 60);
    }
    EXPECT_EQ(bill->row(), 2);
    EXPECT_EQ(bill->col(), vv::entries::sales::colPrdName);
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtRmk");
    EXPECT_EQ(sale->findChild<QLabel*>(QStringLiteral("LblRndNet"))->text(), "80.00");
    shot(QStringLiteral("day-20-sale"));

    // F6 saves: the customer's bill-wise adjustment comes up with the
    // keyboard; Tab to "Save & Close" and Enter end it (the bill stands open
    // on the party, whole); the window is ready for the next bill with the
    // keyboard in its prefix.
    QStringList adjustmentWalk;
    vv::test::scripted().expect(noComputerDefaults);
    stopped = runSteps({{"F6", [] { return true; }, [] { key(Qt::Key_F6, Qt::NoModifier, 100); }},
                        {"to Save & Close", modalIs("FrmBilAdjDoc"),
                         [&] {
                             shot(QStringLiteral("day-21-sale-bill-wise"));
                             adjustmentWalk << focusName();
                             for (int i = 0; i < 8 && focusName() != "CmdSaveClose"; ++i) {
                                 key(Qt::Key_Tab);
                                 adjustmentWalk << focusName();
                             }
                             key(Qt::Key_Return, Qt::NoModifier, 100);
                         }}},
                       [&] { return !QApplication::activeModalWidget() && focusName() == "TxtDocPrefix"; });
    ASSERT_EQ(stopped, "") << focusName().toStdString();
    EXPECT_EQ(adjustmentWalk.value(0), "FG");
    EXPECT_EQ(adjustmentWalk.back(), "CmdSaveClose");
    EXPECT_TRUE(hasKeyboard(sale));
    shot(QStringLiteral("day-22-sale-saved"));
    const QString cus = QString::number(customer);
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocId, DocNo, CNTId from SP where DocId = 93"), QStringList{"93|1|" + cus});
    EXPECT_EQ(vv::test::dumpRows(year, "Select PrdId, Qty, Rate from SPDet where SpId = (Select SPId from SP where DocId = 93)"),
              QStringList{prd + "|4|20"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocAmt, ActId, ActEffect from File1 where DocId = 93"), QStringList{"80|" + cus + "|1"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocId, DocNo, ActId, ActEffect, DocAmt from AgA1 where DocId = 93"),
              QStringList{"93|1|" + cus + "|1|80"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select count(*) from AgA2"), QStringList{"0"});

    // The bill's print to the screen on the fresh company: Enter on the
    // prefix, its number typed and Enter show the saved bill (the keyboard
    // goes on to New); F5 prints it to the company's printer, which leads
    // nowhere: the message says so and the print dialog comes up with the
    // keyboard on Screen; Alt+O runs the bill to the screen, its preview
    // behind the dialog; Escape closes the dialog and the preview has the
    // keyboard; Escape closes the preview and the keyboard is back on New in
    // the bill.
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "TxtDocNo");
    type(QStringLiteral("1"));
    key(Qt::Key_Return, Qt::NoModifier, 200);
    auto* saleWindow = qobject_cast<vv::entries::ItemDocWindow*>(sale);
    ASSERT_TRUE(saleWindow);
    EXPECT_EQ(saleWindow->docState(), vv::entries::ItemDocWindow::DocState::Shown);
    ASSERT_EQ(focusName(), "CmdNew");
    QString dialogFocus;
    QPointer<QWidget> preview;
    vv::test::scripted().expect(QStringLiteral("Invalid Printer Name.\nThe printer port LPT1 leads to no device"));
    stopped = runSteps(
        {{"F5", [] { return true; }, [] { key(Qt::Key_F5, Qt::NoModifier, 100); }},
         {"Alt+O", modalIs("RptPhrmBill"),
          [&] {
              dialogFocus = focusName();
              shot(QStringLiteral("day-23-sale-print-dialog"));
              key(Qt::Key_O, Qt::AltModifier, 300);
          }},
         {"Escape on the dialog",
          [&] {
              for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
                  if (sub->widget() && sub->widget()->objectName() == "ReportPreview" && sub->isVisible())
                      preview = sub->widget();
              return bool(preview);
          },
          [] { key(Qt::Key_Escape, Qt::NoModifier, 200); }}},
        [&] { return !QApplication::activeModalWidget() && preview && hasKeyboard(preview); });
    ASSERT_EQ(stopped, "") << focusName().toStdString();
    EXPECT_EQ(dialogFocus, "optScreen");
    EXPECT_EQ(preview->windowTitle(), "Sales Invoice");
    shot(QStringLiteral("day-24-sale-preview"));
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
    EXPECT_TRUE(waitFor([] { return focusName() == "CmdNew"; })) << focusName().toStdString();
    EXPECT_TRUE(hasKeyboard(sale));
    vv::test::scripted().expect(QStringLiteral("Are uou sure to exit?"), vv::ui::vbYes);
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));

    // One strip of the bill comes back: Sales Return from the menus; Enter on
    // the prefix and the number (Yes, a new one), Enter through the header to
    // "Old Bill No :", the bill's number 1 typed and Enter: Yes, its contents
    // are copied, and Yes, the bill's customer takes the place of the cash
    // account the return stood on (the line of 4 at 20.00); in the grid the
    // quantity typed over as 1. F6 saves: the customer's bill-wise adjustment
    // comes up with the 20.00 against the bill it came from, Alt+S ends it.
    QWidget* salesReturn = openByMenuKeys(QStringLiteral("mnuSalRet1"));
    ASSERT_TRUE(salesReturn);
    ASSERT_EQ(salesReturn->objectName(), "FrmSalRetPhrm");
    ASSERT_TRUE(waitFor([] { return focusName() == "TxtDocPrefix"; })) << focusName().toStdString();
    key(Qt::Key_Return);
    vv::test::scripted().expect(QStringLiteral("Do you want to add new document?"), vv::ui::vbYes);
    key(Qt::Key_Return, Qt::NoModifier, 100);
    QStringList returnWalk{focusName()};
    for (int i = 0; i < 12 && focusName() != "TxtBillNo" && hasKeyboard(salesReturn); ++i) {
        key(Qt::Key_Return, Qt::NoModifier, 60);
        returnWalk << focusName();
    }
    ASSERT_EQ(focusName(), "TxtBillNo") << returnWalk.join(' ').toStdString();
    type(QStringLiteral("1"));
    vv::test::scripted().expect(QStringLiteral("Do you want to copy the contents of the bill?"), vv::ui::vbYes);
    vv::test::scripted().expect(QStringLiteral("This Bill no. is not of selected party. Do you want to copy and change "
                                               "the party name."),
                                vv::ui::vbYes);
    key(Qt::Key_Return, Qt::NoModifier, 200);
    auto* back = salesReturn->findChild<vv::entries::ItemGrid*>(QStringLiteral("FG"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->num(1, back->colOf(QStringLiteral("colPrdId"))), paracetamol);
    EXPECT_EQ(salesReturn->findChild<QComboBox*>(QStringLiteral("CmbParty"))->currentText(), "RAMESH MEDICALS");
    EXPECT_EQ(returnWalk, (QStringList{"DTPDate", "TxtParty", "CmbParty", "TxtDueDays", "DTPDueDate", "CboGdn", "CboCost",
                                       "TxtBillNo"}));
    shot(QStringLiteral("day-25-return-copied"));
    // Enter past the bill's date into the grid, Up to the copied line and
    // Right to its quantity: 1 typed over the 4, Enter.
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_TRUE(waitFor([&] { return focus() == back; })) << focusName().toStdString();
    for (int i = 0; i < 3 && back->row() > 1; ++i)
        key(Qt::Key_Up);
    for (int i = 0; i < 12 && back->col() < back->colOf(QStringLiteral("colQty")); ++i)
        key(Qt::Key_Right);
    ASSERT_EQ(back->row(), 1);
    ASSERT_EQ(back->col(), back->colOf(QStringLiteral("colQty")));
    type(QStringLiteral("1"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    EXPECT_EQ(back->num(1, back->colOf(QStringLiteral("colQty"))), 1);
    EXPECT_EQ(salesReturn->findChild<QLabel*>(QStringLiteral("LblNet"))->text(), "20.00");
    QString returnAdjustment;
    stopped = runSteps({{"F6", [] { return true; }, [] { key(Qt::Key_F6, Qt::NoModifier, 100); }},
                        {"Save & Close", modalIs("FrmBilAdjDoc"),
                         [&] {
                             returnAdjustment = focusName();
                             shot(QStringLiteral("day-26-return-bill-wise"));
                             key(Qt::Key_S, Qt::AltModifier, 100);
                         }}},
                       [&] { return !QApplication::activeModalWidget() && focusName() == "TxtDocPrefix"; });
    ASSERT_EQ(stopped, "") << focusName().toStdString();
    EXPECT_EQ(returnAdjustment, "FG");
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocNo, Act1Id from SP where DocId = 96"), QStringList{"1|" + cus});
    EXPECT_EQ(vv::test::dumpRows(year, "Select PrdId, Qty, Rate from SPDet where SpId = (Select SPId from SP where DocId = 96)"),
              QStringList{prd + "|1|20"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select DocAmt, ActId, ActEffect from File1 where DocId = 96"), QStringList{"20|" + cus + "|2"});
    vv::test::scripted().expect(QStringLiteral("exit?"), vv::ui::vbYes);
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));

    // A receipt of 50.00 from the customer against the bill: Receipt
    // Voucher from the menus; Enter on the prefix and the number (Yes, a new
    // voucher), Enter on the date (it lies after the year: its last day is
    // taken); Enter on the empty account code drops the list, "Cash" typed,
    // Enter; Enter past the deposit list, the narration and the cost centre
    // beside it (as they are read) into the grid; Right to the account's name, "R" drops its list and Esc
    // gives it up, the cell as it was; the customer's name typed into its
    // list, Enter: its balance shows 60.00 Dr; Enter to the amount, 50 typed,
    // Enter: the keyboard is on the next line's code. Alt+S saves: the bill-wise adjustment shows the bill,
    // Alt+A ("Auto Adjust") adjusts the 50.00 against it, Alt+S ("Save &
    // Close") ends it; the voucher is saved and the keyboard is back in the
    // prefix.
    QWidget* receipt = openByMenuKeys(QStringLiteral("mnuRctVoc1"));
    ASSERT_TRUE(receipt);
    ASSERT_EQ(receipt->objectName(), "frmRecVchrWP");
    ASSERT_TRUE(waitFor([] { return focusName() == "txtDocNo_0"; })) << focusName().toStdString();
    key(Qt::Key_Return);
    vv::test::scripted().expect(QStringLiteral("Do you want to add new voucher?"), vv::ui::vbYes);
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "dtpDate");
    vv::test::scripted().expect(QStringLiteral("Date is after the selected financial year. 31-03-2025 will be assigned."));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "txtActCode");
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "cmbActName");
    type(QStringLiteral("Cash"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    EXPECT_EQ(receipt->findChild<QComboBox*>(QStringLiteral("cmbActName"))->currentText(), "Cash Account");
    QStringList voucherWalk{focusName()};
    for (int i = 0; i < 6 && focusName() != "Fg" && hasKeyboard(receipt); ++i) {
        key(Qt::Key_Return, Qt::NoModifier, 60);
        voucherWalk << focusName();
    }
    EXPECT_EQ(voucherWalk, (QStringList{"cboBnkList", "txtRmk", "CboCost", "Fg"}));
    auto* lines = receipt->findChild<vv::ui::FlexGrid*>(QStringLiteral("Fg"));
    ASSERT_TRUE(lines);
    ASSERT_EQ(focusName(), "Fg");
    key(Qt::Key_Right);
    type(QStringLiteral("R"));
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget(); }));
    key(Qt::Key_Escape, Qt::NoModifier, 100);
    ASSERT_TRUE(waitFor([&] { return focus() == lines && !QApplication::activePopupWidget(); })) << focusName().toStdString();
    EXPECT_EQ(lines->textMatrix(1, 2), "");
    type(QStringLiteral("RAMESH MEDICALS"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    EXPECT_EQ(lines->textMatrix(1, 2), "RAMESH MEDICALS");
    EXPECT_EQ(lines->textMatrix(1, 3), "60.00 Dr");
    key(Qt::Key_Return);
    ASSERT_EQ(lines->col(), 4);
    type(QStringLiteral("50"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    EXPECT_EQ(lines->textMatrix(1, 4), "50.00");
    EXPECT_TRUE(hasKeyboard(lines));
    EXPECT_EQ(lines->row(), 2);
    EXPECT_EQ(lines->col(), 1);
    shot(QStringLiteral("day-25-receipt"));
    vv::test::scripted().expect(QStringLiteral("Voucher Saved."));
    stopped = runSteps({{"Alt+S", [] { return true; }, [] { key(Qt::Key_S, Qt::AltModifier, 100); }},
                        {"Auto Adjust, Save & Close", modalIs("FrmBilAdjDoc"),
                         [] {
                             key(Qt::Key_A, Qt::AltModifier, 200);
                             shot(QStringLiteral("day-26-receipt-bill-wise"));
                             key(Qt::Key_S, Qt::AltModifier, 100);
                         }}},
                       [&] { return !QApplication::activeModalWidget() && focusName() == "txtDocNo_0"; });
    ASSERT_EQ(stopped, "") << focusName().toStdString();
    EXPECT_TRUE(hasKeyboard(receipt));
    shot(QStringLiteral("day-27-receipt-saved"));
    EXPECT_EQ(vv::test::dumpRows(year, "Select f1.DocNo, f1.DocAmt, f2.ActId, f2.ActEffect, f2.Amt from File1 f1 "
                                       "join File2 f2 on f2.File1Id = f1.File1Id where f1.DocId = '67'"),
              QStringList{"1|50|" + cus + "|2|50"});
    EXPECT_EQ(vv::test::dumpRows(year, "Select a1.DocId, a1.DocNo, a2.DocId, a2.DocNo, a2.ActId, a2.AdjAmt from AgA2 a2 "
                                       "join AgA1 a1 on a1.AgA1Id = a2.AgA1Id"),
              (QStringList{"93|1|96|1|" + cus + "|20", "93|1|67|1|" + cus + "|50"}));
    vv::test::scripted().expect(QStringLiteral("Are you sure to quit?"), vv::ui::vbYes);
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));

    // A list screen's lines, each as its cells joined by "|".
    const auto linesOf = [](const QWidget* screen, const char* list) {
        QStringList out;
        const auto add = [&out](const auto* l) {
            for (int r = 0; l && r < l->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < l->columnCount(); ++c)
                    cells << l->text(r, c).trimmed();
                out << cells.join(QLatin1Char('|'));
            }
        };
        // A long run's screen (the ledger) shows its lines through a run list.
        if (screen) {
            add(screen->findChild<vv::ui::ReportList*>(QString::fromLatin1(list)));
            add(screen->findChild<vv::ui::RunList*>(QString::fromLatin1(list)));
        }
        return out;
    };

    // The customer's ledger on the screen: Ledger from the menus, with the
    // keyboard in its account code; Enter on the empty code drops the name
    // list, the name typed, Enter drops the cost centre's list, Alt+O shows
    // the ledger with the keyboard in its lines: the sale of 80.00, the
    // return of 20.00 and the receipt of 50.00 leave 10.00 Dr. Escape closes the ledger, the
    // keyboard goes back to the cost centre without dropping its list again
    // (the window is only activated again), and Escape closes the window.
    QWidget* ledger = openByMenuKeys(QStringLiteral("mnuLedg2"));
    ASSERT_TRUE(ledger);
    ASSERT_EQ(ledger->objectName(), "RptLedger");
    ASSERT_EQ(focusName(), "txtActCode");
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "cmbActName");
    type(QStringLiteral("RAMESH MEDICALS"));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "cboCost");
    shot(QStringLiteral("day-28-ledger-criteria"));
    key(Qt::Key_O, Qt::AltModifier, 300);
    QWidget* ledgerScreen = screenOf(ledger, "frmLedger", "lvwLedger");
    ASSERT_TRUE(ledgerScreen);
    // Date, number, kind, account, narration, debit, credit, balance.
    QStringList ledgerLines;
    for (const QString& line : linesOf(ledgerScreen, "lvwLedger"))
        ledgerLines << line.section(QLatin1Char('|'), 0, 7);
    EXPECT_TRUE(ledgerLines.contains("31/03/2025|1|SALE|Sales Account||80.00||80.00Dr")) << ledgerLines.join('\n').toStdString();
    EXPECT_TRUE(ledgerLines.contains("31/03/2025|1|SLRT|Sales Account|||20.00|60.00Dr")) << ledgerLines.join('\n').toStdString();
    EXPECT_TRUE(ledgerLines.contains("31/03/2025|1|RCPT|Cash Account|||50.00|10.00Dr")) << ledgerLines.join('\n').toStdString();
    shot(QStringLiteral("day-29-ledger"));
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([&] { return focusName() == "cboCost" && hasKeyboard(ledger); })) << focusName().toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));

    // The trial balance on the screen: Trial Balance from the menus, with
    // the keyboard in the cost centre's list; Enter to the date (it lies
    // after the year: its last day is taken), Enter to Screen, Enter to OK,
    // Enter shows it with the keyboard in its lines. By hand: cash 50.00 Dr
    // (the receipt), the customer 10.00 Dr (80.00 sold less 20.00 returned
    // and 50.00 received), the supplier 125.00 Cr, sales 60.00 Cr (80.00 less
    // the return) and purchases 125.00 Dr; both sides 185.00. Escape closes it with the keyboard back on OK, Escape
    // the window.
    QWidget* trial = openByMenuKeys(QStringLiteral("mnuTL2"));
    ASSERT_TRUE(trial);
    ASSERT_EQ(trial->objectName(), "rptTotBal");
    ASSERT_EQ(focusName(), "cboCost");
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "DTPFrDt");
    vv::test::scripted().expect(QStringLiteral("Date is after the selected financial year. 31-03-2025 will be assigned."));
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "optScreen");
    key(Qt::Key_Return, Qt::NoModifier, 100);
    ASSERT_EQ(focusName(), "cmdOk");
    shot(QStringLiteral("day-30-trial-balance-criteria"));
    key(Qt::Key_Return, Qt::NoModifier, 300);
    QWidget* trialScreen = screenOf(trial, "frmTotBal", "lvwTotBal");
    ASSERT_TRUE(trialScreen);
    QStringList balances;
    for (const QString& line : linesOf(trialScreen, "lvwTotBal"))
        if (line.contains(QLatin1String(".00")) && !line.startsWith(QLatin1String("Total(")))
            balances << line.section(QLatin1Char('|'), 0, 2);
    EXPECT_EQ(balances, (QStringList{"Cash Account|50.00Dr|", "RAMESH MEDICALS|10.00Dr|", "SHAH PHARMA||125.00Cr",
                                     "Sales Account||60.00Cr", "Purchase Account|125.00Dr|",
                                     "Total Amount :|185.00Dr|185.00Cr"}));
    shot(QStringLiteral("day-31-trial-balance"));
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([&] { return focusName() == "cmdOk" && hasKeyboard(trial); })) << focusName().toStdString();
    key(Qt::Key_Escape, Qt::NoModifier, 200);
    EXPECT_TRUE(waitFor([] { return !activeWindow(); }));
}


} // namespace
