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
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QByteArray>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vv::test {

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

    QStringList saved(const QString& sql) const { return dumpRows(*ctx().gCnYear, sql); }

    QPointer<entries::ItemDocWindow> window;
    QMdiArea* mdi = nullptr;
    QMdiSubWindow* frame = nullptr;
};

} // namespace vv::test
