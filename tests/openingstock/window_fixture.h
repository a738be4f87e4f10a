#pragma once
// The opening-stock window as the menu opens it, on the opening-stock
// company, with the clerk's ways of typing into it.

#include "opening_fixture.h"

#include "app/windowregistry.h"
#include "entries/common/itemgrid.h"
#include "entries/openingstock/FrmOpStkPhrm.h"
#include "platform/ui/datepicker.h"
#include "support/clerk_keys.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace vv::test {

using entries::FrmOpStkPhrm;
using Col = entries::FrmOpStkPhrm::Col;

class OpStkWindowTest : public OpeningTest {
protected:
    void TearDown() override
    {
        delete window.data();
        OpeningTest::TearDown();
    }

    FrmOpStkPhrm& open()
    {
        QWidget* made = app::WindowRegistry::instance().create(QStringLiteral("FrmOpStkPhrm"), nullptr);
        window = qobject_cast<FrmOpStkPhrm*>(made);
        EXPECT_TRUE(window);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    static void activate(QWidget& w) { activateWindowOf(w); }
    // A cost centre and a godown chosen from their lists and accepted.
    static void choose(FrmOpStkPhrm& w, const QString& cost, const QString& godown)
    {
        w.CboCost->setCurrentIndex(w.CboCost->findText(cost));
        ASSERT_TRUE(w.CboCost_Validate());
        w.CboGdn->setCurrentIndex(w.CboGdn->findText(godown));
        ASSERT_TRUE(w.CboGdn_Validate());
    }
    // A cell typed: the cursor on it, the first key opening its editor, the rest, Enter.
    static void typeCell(FrmOpStkPhrm& w, int row, int col, const QString& text)
    {
        activate(w);
        typeGridCell(w.Fg, row, col, text);
    }
    // A product chosen by its name in the list over the name cell.
    static void typeName(FrmOpStkPhrm& w, int row, const QString& name)
    {
        activate(w);
        w.Fg->setFocus();
        w.Fg->setCurrentCell(row, Col::ColPrdName);
        QTest::keyClicks(w.Fg, name.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbPrd->isVisible(); }, 2000));
        QTest::keyClicks(w.cmbPrd, name.mid(1));
        QTest::keyClick(w.cmbPrd, Qt::Key_Return);
    }
    // An expiry typed into the picker over the date cell ("31032026").
    static void typeExpiry(FrmOpStkPhrm& w, int row, const QString& digits)
    {
        activate(w);
        w.Fg->setFocus();
        w.Fg->setCurrentCell(row, Col::ColExpDate);
        QTest::keyClicks(w.Fg, digits.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Fg->DTPFgDate->isVisible(); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), digits.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static void press(FrmOpStkPhrm& w, int key)
    {
        activate(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key(key));
    }
    static QStringList row(const FrmOpStkPhrm& w, int r, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << w.Fg->textMatrix(r, c);
        return out;
    }
    // Stored rows of godown 1, cost centre 1: `n` rows of LOOSE TABS, batch
    // Rnn, with their movements.
    static void storeRows(int n, int firstId = 1)
    {
        for (int i = 0; i < n; ++i) {
            const int id = firstId + i;
            year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, "
                           "PrdExt2, Qty, UnitId, Rate, BasQty, BasRate, TaxType, TaxRate, TaxVal, RefId, CostId, "
                           "Rate1, Rate2, Rate3, Qty1) VALUES (?, 1, 1, 1, 1, 99, ?, 501, ?, '31/Mar/2026', 2, 1, 3, "
                           "2, 3, '0', 0, 0, 1, 1, 0, 0, 0, 0)",
                           {id, i + 1, QStringLiteral("R%1").arg(id, 2, 10, QChar('0'))});
            year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                           "SpDetId, DocDate, PrdQty, UnitId, BasQty, CostId) VALUES (?, 0, 1, 1, 1, 1, 99, ?, 0, "
                           "'2024-04-01', 2, 1, 2, 1)",
                           {1000 + id, id});
        }
    }

    QPointer<FrmOpStkPhrm> window;
};

} // namespace vv::test
