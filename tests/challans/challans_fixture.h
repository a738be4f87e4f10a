#pragma once
// The delivery challan on the sales bill's company (see the sales
// fixtures): the challan window's entry-form options, cost centres whose
// first by name is "Main" (id 3), batches of "BATCHED CAPS" (503, first
// unit Box of 12 Strips) in the opening stock, the challan's and the
// invoice's batch pickers registered as at program start, and the
// edit/delete password "pw".

#include "salesbatch/salesbatch_fixture.h"

#include "app/windowregistry.h"
#include "common/passwords.h"
#include "entries/challans/FrmDCPhrm.h"
#include "entries/challans/dcgrid.h"
#include "entries/common/dispatchfields.h"

#include <QComboBox>
#include <QLabel>

namespace vv::test {

using entries::challans::FrmDCPhrm;

class ChallanTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        entries::challans::registerChallanBatchPicker();
        db::Connection& m = *ctx().gCnMst;
        m.execute("DELETE FROM CostMst");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (3, 1, 1, 'Main'), (5, 1, 1, 'Store')");
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (2, 1, 'SIDE GODOWN')");
        masters::saveLocalDefaults(*ctx().gCnSet, 1, QStringLiteral("SalesDesk"), 1, 3);
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        setChallanOptions(1, 2);
    }
    void TearDown() override
    {
        delete challanWindow.data();
        entries::setBatchPicker(95, nullptr);
        SalesBatchTest::TearDown();
    }

    // Entry-form options of the challan: position 4 the tax position, 6 the tax base.
    static void setChallanOptions(int taxPos, int taxOn)
    {
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QChar('0' + taxPos);
        ext1[5] = QChar('0' + taxOn);
        db::Connection& set = *ctx().gCnSet;
        set.execute("DELETE FROM FormDef WHERE upper(FormName) = 'FRMDCPHRM'");
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (901, 1, 1, 'FrmDCPhrm', ?)",
                    {ext1});
    }

    // The challan window as the menu opens it: made by its registered name, shown and active.
    FrmDCPhrm& openChallan()
    {
        QWidget* made = app::WindowRegistry::instance().create(QStringLiteral("FrmDCPhrm"), nullptr);
        challanWindow = qobject_cast<FrmDCPhrm*>(made);
        EXPECT_TRUE(challanWindow);
        challanWindow->setAttribute(Qt::WA_DeleteOnClose);
        challanWindow->show();
        challanWindow->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(challanWindow));
        return *challanWindow;
    }
    static void activate(QWidget& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::qWait(1);
    }
    // Types into a box as a clerk does: the box entered, its text typed over, Enter.
    static void typeIn(QWidget* box, const QString& text)
    {
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000)) << box->objectName().toStdString();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        // The box's check runs as the focus leaves it.
        QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000);
        QTest::qWait(1);
    }
    // A cell typed: the cursor on it, the first key opening its editor, the rest, Enter.
    static void typeCell(FrmDCPhrm& w, int row, int col, const QString& text)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClicks(w.FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClicks(w.FG->txtGrid, text.mid(1));
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    }
    // A unit chosen in the unit list opened on the line's unit cell.
    static void chooseUnit(FrmDCPhrm& w, int row, const QString& typed)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, entries::challans::colUnit);
        QTest::keyClicks(w.FG, typed.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboUnit1->isVisible(); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static QStringList cells(const FrmDCPhrm& w, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << w.FG->textMatrix(row, c);
        return out;
    }

    QPointer<FrmDCPhrm> challanWindow;
};

} // namespace vv::test
