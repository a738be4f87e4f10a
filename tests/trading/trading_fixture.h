/*
 * Builds a small trading company in the databases before a test and drives the real windows with
 * key events, so a test reads as a clerk's session. The usual path is to open a window, start or
 * show a document, type into boxes and cells, save, and then compare rows or cells. Messages a
 * window will raise are queued beforehand, because the window asks while the key or command is
 * still being handled. The open windows and the replaced print dialogs are held in members, so
 * that the teardown can undo them.
 */
#pragma once
// A company for trading bills and quotations: two godowns, a cost centre,
// a debtor, a staff member (an employee account), the cash account, three
// products without batches (one unit; box and strip, 1 box = 12 strips;
// one with no rate), their general rates, two terms, the entry-form
// options of the trading bill, the rounding setting and the edit/delete
// password "pw"; the print dialogs stand in; helpers that type as a clerk.

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/passwords.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/trading/FrmSalesBill.h"
#include "entries/trading/frmQuotation.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "support/clerk_keys.h"
#include "support/modal_closer.h"
#include "support/print_standin.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

using entries::ItemDocWindow;
using entries::trading::FrmSalesBill;
using entries::trading::frmQuotation;

// Several helpers use fatal assertions, which end only the helper: the calling test goes on unless
// it checks for the failure itself.
class TradingTest : public OpenCompanyTest {
protected:
    // These ids are written out again as literals in the inserts of SetUp; change both together.
    static constexpr qint64 Party = 40, Staff = 41;
    static constexpr qint64 Loose = 501, Boxed = 502, NoRate = 503;
    static constexpr int Strip = 1, Box = 2;

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        db::Connection& m = *c.gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'MAIN GODOWN'), "
                  "(2, 1, 1, 'BACK GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                  "(100, 1, 'Debtors', 'PRTY'), (101, 1, 'Staff', 'EMPY'), (2, 1, 'Cash', 'CASH')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(1, 1, 'Cash', 2, 'C1'), (40, 1, 'Ramesh Stores', 100, 'R1'), (41, 1, 'Staff One', 101, 'E1')");
        // OR REPLACE overwrites a row that already has the same key, so these inserts hold
        // whatever units the base company brought.
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str'), (2, 'Box', 'Box')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                  "(501, 1, 'LOOSE TABS', 'LT', 1, 0, '0'), (502, 1, 'BOXED SYRUP', 'BS', 2, 1, '0'), "
                  "(503, 1, 'NO RATE GEL', 'NR', 1, 0, '0')");
        // One box is 12 strips, so the syrup's 144.00 a box comes to 12.00 a strip. NoRate gets no
        // row in the rates below.
        m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (1, 1, 502, 2, 1, 12)");
        // General rates: the tablets 10.00 a strip; the syrup 144.00 a box to sell, 114.00 to buy.
        m.execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, SalRate) "
                  "VALUES (1, 1, 501, 1, '1', '2024-04-01', 0, 8, 10), (2, 1, 502, 2, '1', '2024-04-01', 0, 114, 144)");
        m.execute("INSERT INTO TermMst (TermId, TermName) VALUES (1, 'PAYMENT'), (2, 'DELIVERY')");
        // Only the hash is stored; a test answers the password question with the plain "pw".
        c.gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        // Starting values for the tests; a test that needs others calls the two setters again,
        // which overwrite these.
        setBillOptions(1, 1);
        setRounding('0', '1');
        // The list of runs is shared between tests, so it is emptied here or a count would include
        // the prints of an earlier test.
        ReturnPrintStandIn::runs().clear();
        // Registering a name hands back the factory it had before, which is empty if there was
        // none. That is kept with the name for TearDown.
        for (const char* d : {"RptSales", "RptQuotBill"})
            formerDialogs.emplace_back(d, app::WindowRegistry::instance().add(
                                              d, [](QWidget* p) { return new ReturnPrintStandIn(p); }));
    }
    void TearDown() override
    {
        // The windows go before the base class closes the company. A window already closed has
        // deleted itself and left its pointer null, and deleting null does nothing.
        delete bill.data();
        delete quotation.data();
        // The print dialogs as the program registered them.
        for (const auto& [name, factory] : formerDialogs)
            if (factory)
                app::WindowRegistry::instance().add(name, factory);
            else
                app::WindowRegistry::instance().remove(name);
        formerDialogs.clear();
        delete masters::products::FrmPrdSelect::shared();
        OpenCompanyTest::TearDown();
    }

    static db::Connection& year() { return *ctx().gCnYear; }
    // Reads the year's database, one string a row with the fields joined by a bar, as in "T|1".
    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }

    // The trading bill's options: position 4 the tax position, 5 the free quantity.
    static void setBillOptions(int taxPos, int freeQty)
    {
        // Positions count from 1 and indexes from 0, so position 4 is index 3: options 1 and 1
        // give "00011" followed by fifteen zeros. Each option must be a single digit, 0 to 9.
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QChar('0' + taxPos);
        ext1[4] = QChar('0' + freeQty);
        db::Connection& set = *ctx().gCnSet;
        // The pattern also takes out rows for names that go on after FRMSALESBILL, such as the
        // per-line layout's, so the row inserted next is the only one left.
        set.execute("DELETE FROM FormDef WHERE upper(FormName) like 'FRMSALESBILL%'");
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (907, 1, 1, 'frmSalesBill', ?)",
                    {ext1});
    }
    // The company's rounding: character 4 the step, 5 the style.
    static void setRounding(char step, char style)
    {
        // Step '6' with style '1' gives "00061" and then thirty zeros. In the arithmetic tests
        // that pair takes 123.01 up to 124, style '2' takes 123.49 down to 123, and step '0'
        // leaves the net alone.
        QString res1(35, QLatin1Char('0'));
        res1[3] = QLatin1Char(step);
        res1[4] = QLatin1Char(style);
        ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = ? WHERE NewId = 1", {res1});
    }

    // The window is made without a parent, so the fixture owns it through the pointer passed in.
    // Closing deletes the window and clears that pointer.
    template <class W>
    W& open(const QString& name, QPointer<W>& held)
    {
        QWidget* made = app::WindowRegistry::instance().create(name, nullptr);
        held = qobject_cast<W*>(made);
        EXPECT_TRUE(held) << name.toStdString();
        held->setAttribute(Qt::WA_DeleteOnClose);
        held->show();
        held->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(held));
        return *held;
    }
    // Both layouts are the same class under two registered names and share one pointer, so a test
    // keeps one bill open at a time.
    FrmSalesBill& openBill(bool perLine = false)
    {
        return open(perLine ? QStringLiteral("FrmSalesBillDG") : QStringLiteral("FrmSalesBill"), bill);
    }
    frmQuotation& openQuotation() { return open(QStringLiteral("frmQuotation"), quotation); }

    static void activate(QWidget& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::qWait(1);
    }
    static void typeIn(QWidget* box, const QString& text)
    {
        // The list must not drop when the box gains focus, or it would come between the keys and
        // the box; it is switched on again at the end.
        if (auto* c = qobject_cast<QComboBox*>(box))
            ui::setDropDownOnFocus(c, false);
        ASSERT_NO_FATAL_FAILURE(enterBox(box));
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        // The combo box must be editable, as lineEdit() is null otherwise. Selecting all makes the
        // typed text replace the old.
        if (auto* c = qobject_cast<QComboBox*>(box))
            c->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        // The wait for the focus to leave has its result dropped on purpose: a box that refuses
        // its text keeps the focus, and the test then checks that itself.
        QTest::keyClick(box, Qt::Key_Return);
        (void)QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000);
        QTest::qWait(1);
        if (auto* c = qobject_cast<QComboBox*>(box))
            ui::setDropDownOnFocus(c, true);
    }
    static void typeCell(entries::ItemDocForm& w, entries::ItemGrid* grid, int row, int col, const QString& text)
    {
        activate(w);
        ui::closeDroppedLists();
        grid->setFocus();
        grid->setCurrentCell(row, col);
        // The first character goes to the grid, which opens an editor, and the rest go to whatever
        // widget then has the focus: for "LT", L to the grid and T to the editor. An empty text
        // opens nothing and fails after two seconds.
        QTest::keyClicks(grid, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != grid; }, 2000)) << col;
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(1);
    }
    static void chooseUnit(entries::ItemDocForm& w, entries::ItemGrid* grid, QComboBox* units, int row, int col,
                           const QString& typed)
    {
        activate(w);
        ui::closeDroppedLists();
        grid->setFocus();
        grid->setCurrentCell(row, col);
        // This letter only opens the list; setEditText below then puts in the whole text, whatever
        // the letter selected.
        QTest::keyClicks(grid, typed.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return units->isVisible(); }, 2000));
        units->hidePopup();
        units->setEditText(typed);
        QTest::keyClick(units, Qt::Key_Return);
        QTest::qWait(1);
    }
    // A new document of that prefix, answered Yes, dated 1 June 2024.
    static void startNew(ItemDocWindow& w, QLineEdit* prefix, QLineEdit* number, const QString& pref,
                         const QString& question, ui::DatePicker* date)
    {
        activate(w);
        typeIn(prefix, pref);
        // Queued before Return is pressed, since the question comes up while that key is handled.
        scripted().expect(question, ui::vbYes, "Question");
        ui::closeDroppedLists();
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        scripted().verify();
        // A fixed date keeps results independent of the day of the run, and it lies after the
        // general rates' date of 1 April 2024.
        date->setValue(QDate(2024, 6, 1));
    }
    static void startBill(FrmSalesBill& w)
    {
        startNew(w, w.TxtDocPrefix, w.TxtDocNo, "TB", "Do you want to add new Sales bill?", w.DTPDate);
        w.DTPDueDate->setValue(QDate(2024, 6, 1));
    }
    static bool save(entries::ItemDocForm& w)
    {
        // Made before the command and alive until the function returns, because a modal dialog
        // would otherwise hold up runCommand. A refused save gives false and does not fail the
        // test here.
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdSave);
        return w.blnSaved;
    }
    static void showNumber(ItemDocWindow& w, const QString& no)
    {
        activate(w);
        ui::closeDroppedLists();
        w.TxtDocNo->setFocus();
        // Only the number is replaced; the prefix is the one already in the window. A number that
        // brings up no stored document fails after two seconds.
        w.TxtDocNo->setText(no);
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Shown; }, 2000));
    }
    // The texts come back in the order the columns are named, not in grid order.
    static QStringList cells(const entries::ItemGrid* g, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << g->textMatrix(row, c);
        return out;
    }

    // An empty factory means the name was not registered before, so TearDown removes it instead of
    // putting one back.
    std::vector<std::pair<QString, app::WindowFactory>> formerDialogs;
    QPointer<FrmSalesBill> bill;
    QPointer<frmQuotation> quotation;
};

} // namespace vv::test
