#pragma once
// The purchase return on the sales bill's company (see the sales
// fixtures): the window's entry-form options, a second godown, the
// return's batch picker registered as at program start and the edit/delete
// password "pw"; helpers that type as a clerk does.

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"

#include "entries/common/dispatchfields.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/returns/FrmPurRetPhrm.h"
#include "entries/returns/prgrid.h"
#include "services/itemdocs/writer.h"

#include <QComboBox>
#include <QLabel>

namespace vv::test {

using entries::returns::FrmPurRetPhrm;
namespace pr = entries::returns::pr;

class PurchaseReturnTest : public ItemDocWindowTest<SalesBatchTest, FrmPurRetPhrm> {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        entries::returns::registerPurchaseReturnBatchPicker();
        addSideGodown();
        setEditPassword();
        setOptions(1, 2);
        standInPrint("RptPhrmBill");
    }
    void TearDown() override
    {
        delete window.data();
        app::WindowRegistry::instance().remove("RptPhrmBill");
        entries::setBatchPicker(97, nullptr);
        entries::setBatchPicker(97, nullptr, entries::PickerLayout::GodownPerLine);
        SalesBatchTest::TearDown();
    }

    // Entry-form options: position 4 the tax position, 6 the tax base.
    static void setOptions(int taxPos, int taxBase) { setFormOptions("FrmPurRetPhrm", 903, taxPos, taxBase); }

    FrmPurRetPhrm& openReturn(const QString& name = QStringLiteral("FrmPurRetPhrm")) { return openWindow(name); }
    static void chooseUnit(FrmPurRetPhrm& w, int row, const QString& typed) { chooseUnitIn(w, row, pr::colUnit, typed); }
    // A new return PR/no of 1 June for Ramesh Stores, as a clerk starts one.
    void startReturn(FrmPurRetPhrm& w, int no)
    {
        ASSERT_NO_FATAL_FAILURE(startNew(w, "PR", "Do you want to add new Purchase Return?", QDate(2024, 6, 1), no));
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
    }
    static bool saveReturn(FrmPurRetPhrm& w) { return saveAtCursor(w); }
    // The cell's editor opened with Space, its text rubbed out and Enter.
    static void emptyCell(FrmPurRetPhrm& w, int row, int col)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClick(w.FG, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << col;
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Backspace);
        ASSERT_TRUE(w.FG->txtGrid->text().isEmpty()) << col;
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
        EXPECT_FALSE(w.FG->txtGrid->isVisible()) << col;
        EXPECT_EQ(w.FG->col(), col);
    }
};

} // namespace vv::test
