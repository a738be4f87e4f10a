// Typing in an item window's cells as a clerk does: a space typed as the
// first key of an empty text cell opens its editor empty; Ctrl+A selects
// the whole text of a cell editor and of a dropped list's box; a list that
// takes no typing takes the entry its typed text names. A window closed
// while a cell editor has the keyboard goes without ending the program.

#include "itemwindow_fixture.h"

#include "platform/ui/datepicker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::ItemGrid;

class CellTypingTest : public ItemWindowBase {
protected:
    // A new document T/1 of the window, for party R1, LOOSE TABS on line 1.
    void firstLine(const char* registered, const Members& members, const char* question)
    {
        ItemDocWindow& w = openItemWindow(registered, members);
        w.TxtDocPrefix->setText("T");
        scripted().expect(QString::fromLatin1(question), ui::vbYes, "Question");
        w.runCommand(ItemDocWindow::CmdNew);
        ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
        control<ui::DatePicker>("DTPDate")->setValue(QDate(2024, 6, 1));
        auto* party = control<QLineEdit>("TxtParty");
        party->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return party->hasFocus(); }, 2000));
        QTest::keyClicks(party, "R1");
        grid().setFocus();
        typeCell(1, col("colPrdCode"), "LT", true);
        ASSERT_EQ(grid().num(1, col("colPrdId")), 501);
    }
    // The list over the cell opened by its first key; the rest typed into it.
    QComboBox* typeList(const char* cell, const char* listName, const QString& text)
    {
        ItemGrid& g = grid();
        auto* list = control<QComboBox>(listName);
        window->activateWindow();
        g.setFocus();
        g.setCurrentCell(1, col(cell));
        QTest::keyClicks(&g, text.left(1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000)) << listName;
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        return list;
    }
};

TEST_F(CellTypingTest, ASpaceFirstOpensTheEmptyCellCtrlASelectsAndAListTakesTheEntryTyped)
{
    // A purchase with the tax in the products, where the tax type is a list.
    setTaxPosition('2');
    firstLine("FrmPurPhrmI", {{"localDocId", 92}}, "Do you want to add new purchase voucher?");
    ItemGrid& g = grid();
    // " b01 ": the space opens the editor on the empty cell's text, and the
    // rest typed is the batch number, its trailing blank kept.
    typeCell(1, col("colBatchNo"), " b01 ", true);
    EXPECT_EQ(g.textMatrix(1, col("colBatchNo")), "b01 ");

    // Ctrl+A in the cell editor, also of a number cell.
    typeCell(1, col("colQty"), "12", false);
    QTest::keyClick(g.txtGrid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(g.txtGrid->selectedText(), "12");
    QTest::keyClick(g.txtGrid, Qt::Key_Escape);
    EXPECT_FALSE(g.txtGrid->isVisible());

    // Ctrl+A in the dropped unit list's box.
    QComboBox* units = typeList("colUnit", "CboUnit1", "Str");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(units->lineEdit()->selectedText(), "Str");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !units->isVisible(); }, 2000));

    // "VATI" typed into the tax types, which take no typing: VATI, past VATE.
    // The line needs its amount before its tax.
    typeCell(1, col("colRate"), "10", true);
    ASSERT_EQ(g.num(1, col("colAmount")), 10);
    QComboBox* types = typeList("colTaxType", "cboTaxType", "VATI");
    EXPECT_EQ(types->view()->currentIndex().data().toString(), "VATI");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !types->isVisible(); }, 2000));
    EXPECT_EQ(g.textMatrix(1, col("colTaxType")), "VATI");
    EXPECT_EQ(g.num(1, col("colTaxTypeId")), 6);
}

// A rate of 0 is refused by the sales line's own rule without a word on
// Enter; F6 with it in the cell is stopped, and says why.
TEST_F(CellTypingTest, ASaveACellStopsSaysWhy)
{
    firstLine("FrmSalesPhrmI", {{"intLocalDocId", 93}, {"pubSalCash", 0}}, "Do you want to add new Sales bill?");
    typeCell(1, col("colRate"), "0", false);
    scripted().expect("Rate can not be zero.", ui::vbOK, "Validation Message");
    QTest::keyClick(grid().txtGrid, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(window->docState(), ItemDocWindow::DocState::New);
    EXPECT_TRUE(grid().txtGrid->isVisible());
    EXPECT_EQ(saved("Select count(*) from SP"), QStringList{"0"});
}

// The window deleted (as its close deletes it) while a cell editor laid
// over the grid has the keyboard, a text cell's and a date cell's.
TEST_F(CellTypingTest, AWindowGoesWhileACellEditorHasTheKeyboard)
{
    for (const char* cell : {"colQty", "colExpiry"}) {
        SCOPED_TRACE(cell);
        firstLine("FrmPurPhrmI", {{"localDocId", 92}}, "Do you want to add new purchase voucher?");
        ItemGrid& g = grid();
        QPointer<QWidget> editor = cell == std::string("colQty") ? static_cast<QWidget*>(g.txtGrid)
                                                                  : static_cast<QWidget*>(g.DTPFgDate);
        window->activateWindow();
        g.setFocus();
        g.setCurrentCell(1, col(cell));
        QTest::keyClicks(&g, "1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 2000));
        delete window.data();
        EXPECT_TRUE(editor.isNull()) << "the editor outlived its window";
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace vv::test
