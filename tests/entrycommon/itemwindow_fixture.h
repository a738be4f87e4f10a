#pragma once
// The company every item window's shared tests type into: a godown and a
// cost centre set as this computer's defaults, a party "R1" Ramesh Traders,
// LOOSE TABS ("LT", strips) and BOXED SYRUP ("BS", boxes of 12 strips), no
// rounding, and the entry-form options of the windows that read them. A
// window is opened by its registered name with what its menu hands over,
// deleted on close; its grid typed as a clerk types it.

#include "app/windowregistry.h"
#include "common/context.h"
#include "entries/common/itemdocwindow.h"
#include "entries/common/itemgrid.h"
#include "masters/general/lclcostset.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/ui/datepicker.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vv::test {

// An item window as its menu opens it (its registered name, what the menu
// hands over) and the question its New asks.
struct ItemWindowKind {
    const char* name;
    const char* registered;
    std::vector<std::pair<QByteArray, QVariant>> members;
    const char* newQuestion;
};

// Every item window that types lines into the shared grid.
inline const std::vector<ItemWindowKind>& itemWindowKinds()
{
    static const std::vector<ItemWindowKind> kinds = {
        {"Sales", "FrmSalesPhrmI", {{"intLocalDocId", 93}, {"pubSalCash", 0}}, "Do you want to add new Sales bill?"},
        {"Purchase", "FrmPurPhrmI", {{"localDocId", 92}}, "Do you want to add new purchase voucher?"},
        {"GoodsReceivedNote", "FrmPurPhrmI", {{"localDocId", 94}}, "Do you want to add new purchase voucher?"},
        {"PurchaseGodownPerLine", "FrmPurPhrmDG", {}, "Do you want to add new purchase voucher?"},
        {"DeliveryChallan", "FrmDCPhrm", {}, "Do you want to add new Sales bill?"},
        {"DeliveryChallanGodownPerLine", "FrmDCPhrmDG", {}, "Do you want to add new DC?"},
        {"TradingChallan", "frmDC", {}, "Do you want to add new delivery challan?"},
        {"TradingChallanGodownPerLine", "frmDCDG", {}, "Do you want to add new delivery challan?"},
        {"SalesReturn", "FrmSalRetPhrm", {}, "Do you want to add new document?"},
        {"PurchaseReturn", "FrmPurRetPhrm", {}, "Do you want to add new Purchase Return?"},
        {"PurchaseReturnGodownPerLine", "FrmPurRetPhrmDG", {}, "Do you want to add new Purchase Voucher?"},
        {"TradingBill", "FrmSalesBill", {}, "Do you want to add new Sales bill?"},
        {"TradingBillGodownPerLine", "FrmSalesBillDG", {}, "Do you want to add new Sales bill?"},
        {"Quotation", "frmQuotation", {}, "Do you want to add new Quotation?"},
        {"Transfer", "FrmGdn191", {}, "Do you want to add new transfer?"},
        {"ShortageVoucher", "FrmShortStk", {}, "Do you want to add new record?"},
        {"ExcessVoucher", "FrmExcsStk", {}, "Do you want to add new record?"},
        {"OlderInvoice", "FrmSalesPhrm", {}, "Do you want to add new Sales bill?"},
        {"AccountPerLineBill", "FrmSalPhrmAct", {}, "Do you want to add new Sales bill?"},
        {"AccountBill", "FrmSalPhrmN", {}, "Do you want to add new Sales bill?"},
    };
    return kinds;
}

inline void PrintTo(const ItemWindowKind& w, std::ostream* os) { *os << w.name; }

class ItemWindowBase : public OpenCompanyTest {
public:
    using Members = std::vector<std::pair<QByteArray, QVariant>>;

protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        db::Connection& m = *c.gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'MAIN GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Parties', 'PRTY')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                  "VALUES (40, 1, 'Ramesh Traders', 100, 'R1')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (2, 'Box', 'Box')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                  "(501, 1, 'LOOSE TABS', 'LT', 1, 0, '0'), (502, 1, 'BOXED SYRUP', 'BS', 2, 1, '0')");
        m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (1, 1, 502, 2, 1, 12)");
        qputenv("COMPUTERNAME", "DESK");
        masters::saveLocalDefaults(*c.gCnSet, 1, QStringLiteral("Desk"), 1, 1);
        setTaxPosition('1');
        // No rounding; company type 1.
        QString res1(35, QLatin1Char('0'));
        res1[4] = QLatin1Char('1');
        res1[9] = QLatin1Char('1');
        c.gCnSys->execute("UPDATE NewMst SET NewRes1 = ?, NewRes2 = ? WHERE NewId = 1",
                          {res1, QString(34, QLatin1Char('0'))});
    }

    void TearDown() override
    {
        delete window.data();
        delete mdi;
        delete masters::products::FrmPrdSelect::shared();
        OpenCompanyTest::TearDown();
    }

    // Entry-form options: the tax in the footer ('1') or in the products ('2'), on the rate.
    static void setTaxPosition(char position)
    {
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QLatin1Char(position);
        ext1[5] = QLatin1Char('2');
        db::Connection& set = *ctx().gCnSet;
        // The trading bill reads its free-quantity choice from position 5.
        QString trading = ext1;
        trading[4] = QLatin1Char('1');
        set.execute("DELETE FROM FormDef WHERE FormDefId IN (900, 901, 902, 903)");
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES "
                    "(900, 1, 1, 'FrmSalesPhrmI', ?), (901, 1, 1, 'FrmPurPhrmI', ?), (902, 1, 1, 'FrmDCPhrm', ?), "
                    "(903, 1, 1, 'frmSalesBill', ?)",
                    {ext1, ext1, ext1, trading});
    }

    // The window registered as `registered`, as its menu makes it, shown
    // and active (in an MDI frame when asked); kept in `window`.
    entries::ItemDocWindow& openItemWindow(const char* registered, const Members& members, bool inFrame = false)
    {
        QWidget* made = app::WindowRegistry::instance().create(QString::fromLatin1(registered), nullptr);
        window = qobject_cast<entries::ItemDocWindow*>(made);
        EXPECT_TRUE(window) << registered;
        app::HandOver h;
        h.members = members;
        app::applyHandOver(window, h);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QWidget* top = window;
        if (inFrame) {
            mdi = new QMdiArea;
            mdi->resize(1200, 800);
            frame = mdi->addSubWindow(window);
            top = mdi;
        }
        top->show();
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        return *window;
    }

    template <class T>
    T* control(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    entries::ItemGrid& grid() const { return *control<entries::ItemGrid>("FG"); }
    int col(const char* name) const { return grid().colOf(QString::fromLatin1(name)); }

    // Types a cell as a clerk does: the cursor on it, the first key opening
    // the editor, the rest; Enter only when asked.
    void typeCell(int row, int c, const QString& text, bool enter)
    {
        window->activateWindow();
        entries::ItemGrid& g = grid();
        g.setFocus();
        g.setCurrentCell(row, c);
        QTest::keyClicks(&g, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.txtGrid->hasFocus(); }, 2000)) << c;
        QTest::keyClicks(g.txtGrid, text.mid(1));
        if (enter)
            QTest::keyClick(g.txtGrid, Qt::Key_Return);
    }

    // The window's own events run before the clerk's next key, as they do
    // between a clerk's keys (a refused box taking the keyboard back).
    void activate()
    {
        window->activateWindow();
        QTest::qWaitForWindowActive(window);
        QCoreApplication::processEvents();
    }

    // The sales account "S1" a line of the account-per-line bill asks for.
    static void addLocalSalesAccount()
    {
        ctx().gCnMst->execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) "
                              "VALUES (6, 1, 'Sales', 'SALE')");
        ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                              "VALUES (60, 1, 'LOCAL SALES', 6, 'S1')");
    }

    // LOOSE TABS on line 1 of the window registered as `registered`: its
    // first godown, the figures typed into the figure cells the line shows,
    // the sales account where the line takes one, the purchase line's MRP
    // before the cursor leaves it; the grid keeps the keyboard.
    void typeLooseTabsLine(const char* registered, std::initializer_list<std::pair<const char*, const char*>> figures,
                           const QString& purchaseMrp)
    {
        typeCell(1, col("colPrdCode"), "LT", true);
        ASSERT_EQ(grid().num(1, col("colPrdId")), 501);
        ASSERT_NO_FATAL_FAILURE(chooseFirstLineGodown(1));
        for (const auto& [name, figure] : figures) {
            const int c = col(name);
            if (c >= 0 && grid().colWidth(c) > 0 && grid().colKind(c) == entries::ItemGrid::KindNumber)
                ASSERT_NO_FATAL_FAILURE(typeCell(1, c, QString::fromLatin1(figure), true));
        }
        if (const int account = col("colActCode"); account >= 0 && grid().colWidth(account) > 0)
            ASSERT_NO_FATAL_FAILURE(typeCell(1, account, QStringLiteral("S1"), true));
        if (std::string(registered) == "FrmPurPhrmI")
            ASSERT_NO_FATAL_FAILURE(typeCell(1, col("colMRP"), purchaseMrp, true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid().hasFocus() && !grid().txtGrid->isVisible(); }, 2000));
    }

    // A new document "T"/1 of 1 June 2024 on the party "R1", where the
    // window has a party box (left for the grid, so its check runs).
    void newDocument(const char* question)
    {
        entries::ItemDocWindow& w = *window;
        if (w.docState() != entries::ItemDocWindow::DocState::New) {
            w.TxtDocPrefix->setText("T");
            scripted().expect(QString::fromLatin1(question), ui::vbYes, "Question");
            w.runCommand(entries::ItemDocWindow::CmdNew);
        }
        ASSERT_EQ(w.docState(), entries::ItemDocWindow::DocState::New);
        if (auto* date = control<ui::DatePicker>("DTPDate"))
            date->setValue(QDate(2024, 6, 1));
        if (auto* party = control<QLineEdit>("TxtParty"); party && party->isVisible() && party->isEnabled()) {
            party->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return party->hasFocus(); }, 2000));
            party->selectAll();
            QTest::keyClicks(party, "R1");
            grid().setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !party->hasFocus(); }, 2000));
            QTest::qWait(1);
        }
    }

    // The line's first godown, where the line has a godown cell: its list
    // dropped by Space on the cell, the first entry taken by Enter.
    void chooseFirstLineGodown(int row)
    {
        entries::ItemGrid& g = grid();
        const int godown = col("colGodown");
        if (godown < 0 || g.colWidth(godown) == 0)
            return;
        // The line's list, also once a first line laid it over the grid
        // (beside the header's godown box of the same name).
        QComboBox* list = g.findChild<QComboBox*>(QStringLiteral("CboGdn"));
        for (QComboBox* c : window->findChildren<QComboBox*>(QStringLiteral("CboGdn")))
            if (!list && g.isEditor(c))
                list = c;
        ASSERT_TRUE(list);
        g.setFocus();
        g.setCurrentCell(row, godown);
        QTest::keyClick(&g, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        list->hidePopup();
        list->setCurrentIndex(0);
        if (list->isEditable())
            list->setEditText(list->itemText(0));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
        // What the line's godown brings (its rate, a batch) is done first.
        QTest::qWait(50);
    }

    QStringList saved(const QString& sql) const { return dumpRows(*ctx().gCnYear, sql); }

    QPointer<entries::ItemDocWindow> window;
    QMdiArea* mdi = nullptr;
    QMdiSubWindow* frame = nullptr;
};

} // namespace vv::test
