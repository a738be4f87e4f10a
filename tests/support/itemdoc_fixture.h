#pragma once
// What the item-document window fixtures share on top of their company
// fixture `Base` (a SalesBatchTest or one below it): the window opened as
// the menu opens it, the clerk's keys in its boxes and grid, a new document
// started and a stored one shown by its number, the save key, the batch
// picker answered, a batch's balance, and the company's settings every
// window's tests set (entry-form options, the edit/delete password, a
// second godown, a stand-in print dialog). `Window` is an item-document
// window with its grid FG (cell editor txtGrid) and unit list CboUnit1.

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/passwords.h"
#include "entries/common/frmPhrmQtyNew.h"
#include "entries/common/itemdocwindow.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "services/batches/batches.h"
#include "support/clerk_keys.h"
#include "support/modal_closer.h"
#include "support/print_standin.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace vv::test {

template <class Base, class Window>
class ItemDocWindowTest : public Base {
protected:
    using DocState = entries::ItemDocWindow::DocState;

    // The window registered as `name`, made as the menu makes it, deleted
    // on close, shown and active; kept in `window`.
    template <class W = Window>
    W& openWindow(const QString& name)
    {
        QWidget* made = app::WindowRegistry::instance().create(name, nullptr);
        auto* w = qobject_cast<W*>(made);
        EXPECT_TRUE(w);
        window = w;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *w;
    }
    static void activate(QWidget& w) { activateWindowOf(w); }
    // Types into a box as a clerk does: the box entered, its text typed
    // over, Enter; the box's check runs as the focus leaves it. The offscreen
    // platform hands a dropped list the focus as another window's: a list is
    // typed into with its drop-down off.
    static void typeIn(QWidget* box, const QString& text)
    {
        auto* list = qobject_cast<QComboBox*>(box);
        if (list)
            ui::setDropDownOnFocus(list, false);
        ASSERT_NO_FATAL_FAILURE(enterBox(box));
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        if (list)
            list->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        (void)QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000);
        QTest::qWait(1);
        if (list)
            ui::setDropDownOnFocus(list, true);
    }
    // A cell typed in the active window.
    static void typeCell(Window& w, int row, int col, const QString& text)
    {
        activate(w);
        typeGridCell(w.FG, row, col, text);
    }
    // A unit chosen in the unit list opened on the line's unit cell (column `unitCol`).
    static void chooseUnitIn(Window& w, int row, int unitCol, const QString& typed)
    {
        activate(w);
        ui::closeDroppedLists();
        w.FG->setFocus();
        w.FG->setCurrentCell(row, unitCol);
        QTest::keyClicks(w.FG, typed.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboUnit1->isVisible(); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static QStringList cells(const Window& w, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << w.FG->textMatrix(row, c);
        return out;
    }
    // A new document as a clerk starts one: the prefix typed (the number
    // proposed checked when `proposed` is given), the number taken with
    // Enter and `question` answered Yes, dated `date` and due the same day,
    // for the party typed as "R1".
    static void startNew(Window& w, const QString& prefix, const QString& question, const QDate& date,
                         int proposed = 0)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, prefix);
        if (proposed > 0) {
            ASSERT_EQ(w.TxtDocNo->text(), QString::number(proposed));
        }
        scripted().expect(question, ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == DocState::New; }, 2000));
        scripted().verify();
        w.DTPDate->setValue(date);
        w.DTPDueDate->setValue(date);
        typeIn(w.TxtParty, "R1");
    }
    // The stored document of the number shown by typing it.
    static void showNumber(Window& w, const QString& no)
    {
        activate(w);
        typeIn(w.TxtDocNo, no);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == DocState::Shown; }, 2000));
    }
    // F6 where the clerk's cursor stands (the grid when it is outside the
    // window), the bill-wise dialog after the commit closed; whether it saved.
    static bool saveAtCursor(Window& w)
    {
        ModalCloser billwise;
        activate(w);
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at && w.isAncestorOf(at) ? at : w.FG, Qt::Key_F6);
        return w.blnSaved;
    }
    // The batch picker `Picker`: the listed batches (their texts in
    // `columns`, joined by "|"), then row `row` taken by OK, or Cancel when
    // `row` is -1. A refused batch keeps the picker open: the clerk cancels it.
    template <class Picker = entries::common::frmPhrmQtyNew>
    static void pickListed(int row, QStringList* listed = nullptr, std::vector<int> columns = {0, 2, 3})
    {
        Base::template onModal<Picker>([row, listed, columns](entries::common::frmPhrmQtyNew& p) {
            if (listed)
                for (int i = 0; i < p.lvwClrQty->rowCount(); ++i) {
                    QStringList texts;
                    for (int c : columns)
                        texts << p.lvwClrQty->text(i, c);
                    *listed << texts.join(QLatin1Char('|'));
                }
            if (row < 0) {
                QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
                return;
            }
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
            if (p.isVisible())
                QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
        });
    }
    // The batch's balance in first units in a godown of location 1 at the year's end.
    static double balance(long batchId, int godown = 1)
    {
        db::Connection* year = &Base::year();
        const QDate end = ctx().gFinYrTo;
        return BalQty(year, 1, 1, 1, batchId, end, godown, 1, 0, "CL")
               + BalQty(year, 2, 1, 1, batchId, end, godown, 1, 0, "CL")
               - BalQty(year, 3, 1, 1, batchId, end, godown, 1, 0, "CL");
    }

    // The entry-form options of form `formName`: position 4 the tax
    // position, 6 the tax base.
    static void setFormOptions(const QString& formName, int formDefId, int taxPos, int taxBase)
    {
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QChar('0' + taxPos);
        ext1[5] = QChar('0' + taxBase);
        db::Connection& set = *ctx().gCnSet;
        set.execute("DELETE FROM FormDef WHERE upper(FormName) = upper(?)", {formName});
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (?, 1, 1, ?, ?)",
                    {formDefId, formName, ext1});
    }
    // The edit/delete password "pw".
    static void setEditPassword()
    {
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    }
    // Godown 2 "SIDE GODOWN".
    static void addSideGodown()
    {
        ctx().gCnMst->execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SIDE GODOWN')");
    }
    // The print dialog registered as `name` replaced by the stand-in, its runs cleared.
    static void standInPrint(const char* name)
    {
        ReturnPrintStandIn::runs().clear();
        app::WindowRegistry::instance().add(name, [](QWidget* p) { return new ReturnPrintStandIn(p); });
    }

    QPointer<Window> window;
};

} // namespace vv::test
