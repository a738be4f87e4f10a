#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vv::ui;

namespace {

TEST(FlexGridSeed, KeysSeedTheEditorFromTheCell)
{
    struct Case {
        int key;
        QString cell;
        bool numeric;
        std::optional<QString> text;  // nullopt: nothing opens
        bool selectAll;
        NumberKeys keys = NumberKeys::Signed;
    };
    const Case cases[] = {
        {KeyAsciiSpace, "12.50", false, "12.50", true},
        {KeyAsciiSpace, "12.50", true, "12.50", true},  // Space wins over the numeric rule
        {KeyAsciiBack, "12.50", false, "12.5", false},
        {KeyAsciiBack, "x", false, "", false},
        {KeyAsciiBack, "", false, std::nullopt, false},
        {'a', "old", false, "a", false},
        {'a', "old", true, "", false},
        {'-', "", true, "-", false},   // 43 "+" to 57 "9" start a number
        {'9', "", true, "9", false},
        {'*', "", true, "", false},    // 42, just outside
        {0, "old", false, "", false},  // a swallowed key opens an empty editor
        // An amount starts with "." to "9" only: a sign opens it empty.
        {'-', "", true, "", false, NumberKeys::Amount},
        {'+', "", true, "", false, NumberKeys::Amount},
        {'.', "", true, ".", false, NumberKeys::Amount},
        {'5', "", true, "5", false, NumberKeys::Amount},
        {KeyAsciiBack, "12.50", true, "12.5", false, NumberKeys::Amount},
        {'-', "", false, "-", false, NumberKeys::Amount},  // a text cell takes any key
    };
    for (const Case& c : cases) {
        const std::optional<EditorSeed> seed = seedFromKey(c.key, c.cell, c.numeric, c.keys);
        SCOPED_TRACE(testing::Message() << "key " << c.key << " cell '" << c.cell.toStdString() << "'");
        ASSERT_EQ(seed.has_value(), c.text.has_value());
        if (seed) {
            EXPECT_EQ(seed->text, *c.text);
            EXPECT_EQ(seed->selectAll, c.selectAll);
        }
    }
}

TEST(FlexGridShape, FormatStringRowsAndTheFixedCells)
{
    FlexGrid fg;
    fg.setRows(2);
    fg.setFormatString("Sr.|Extra Field          |>Amount|^Mid|Id");
    EXPECT_EQ(fg.cols(), 5);
    EXPECT_EQ(fg.textMatrix(0, 0), "Sr.");
    EXPECT_EQ(fg.textMatrix(0, 1), "Extra Field          ");
    EXPECT_EQ(fg.textMatrix(0, 2), "Amount");
    EXPECT_EQ(fg.colAlignment(2), Qt::AlignRight);
    EXPECT_EQ(fg.colAlignment(3), Qt::AlignHCenter);
    EXPECT_EQ(fg.colAlignment(1), Qt::AlignLeft);
    EXPECT_GT(fg.colWidth(1), fg.colWidth(4));  // the blanks widen the column
    EXPECT_EQ(fg.model()->headerData(1, Qt::Horizontal).toString(), "Amount");

    fg.setTextMatrix(1, 0, "1");
    fg.setTextMatrix(1, 2, "10.00");
    fg.setRows(3);
    EXPECT_EQ(fg.textMatrix(2, 2), "");
    EXPECT_EQ(fg.model()->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(fg.model()->data(fg.model()->index(0, 1)).toString(), "10.00");

    // The clearing routine sets 1 row, then 2: the headings stay, the lines go.
    fg.setProperty("Rows", 1);
    fg.setProperty("Rows", 2);
    EXPECT_EQ(fg.rows(), 2);
    EXPECT_EQ(fg.textMatrix(0, 2), "Amount");
    EXPECT_EQ(fg.textMatrix(1, 0), "");
    EXPECT_EQ(fg.textMatrix(1, 2), "");
    EXPECT_EQ(fg.row(), 1);

    fg.setTextMatrix(1, 1, "x");
    fg.setCellBackColor(1, 1, Qt::red);
    fg.clear();
    EXPECT_EQ(fg.textMatrix(0, 2), "");
    EXPECT_EQ(fg.textMatrix(1, 1), "");
    EXPECT_FALSE(fg.cellBackColor(1, 1).isValid());
    EXPECT_EQ(fg.rows(), 2);

    fg.setProperty("Rows", 0);  // never fewer rows than the fixed one
    EXPECT_EQ(fg.rows(), 1);

    EXPECT_THROW(fg.textMatrix(1, 0), std::out_of_range);
    EXPECT_THROW(fg.setTextMatrix(0, 5, "x"), std::out_of_range);
}

TEST(FlexGridShape, WidthsInTwipsAndHiddenColumns)
{
    FlexGrid fg;
    fg.setCols(4);
    fg.setColWidth(1, 1500);
    fg.setColWidth(2, 0);
    fg.setColWidth(3, 1);
    EXPECT_EQ(fg.colWidth(1), 1500);
    EXPECT_EQ(fg.colWidth(2), 0);
    EXPECT_EQ(fg.colWidth(3), 1);
    // The view's sections are the columns after the serial one.
    EXPECT_EQ(fg.columnWidth(0), 100);  // pixels, 15 twips each
    EXPECT_TRUE(fg.isColumnHidden(1));
    EXPECT_FALSE(fg.isColumnHidden(2));  // width 1 stays visible

    fg.setColWidth(0, 0);  // the serial column is the row header
    EXPECT_FALSE(fg.verticalHeader()->isVisibleTo(&fg));
}

// A window with the grid and the editors the entry windows lay over it.
class GridWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(700, 300);
        fg = new FlexGrid(&window);
        fg->setObjectName("FG");
        fg->setGeometry(10, 20, 650, 250);
        fg->setRows(3);
        fg->setFormatString("Sr.|Prod.Code   |Product Name            |Hidden|>Qty      |Expiry Date   ");
        fg->setColWidth(3, 0);
        fg->setTextMatrix(1, 0, "1");
        fg->setTextMatrix(2, 0, "2");
        fg->setTextMatrix(1, 1, "AB12");
        fg->setTextMatrix(1, 2, "Paracetamol");
        fg->setTextMatrix(1, 4, "10");
        fg->setTextMatrix(1, 5, "05/Mar/2024");
        txtGrid = new QLineEdit(&window);
        cmbPrd = new QComboBox(&window);
        cmbPrd->setEditable(true);
        cmbPrd->addItems({"Aspirin", "Paracetamol"});
        dtpFg = new DatePicker(&window);
        dtpFg->setDate(QDate(2025, 1, 31));
        for (QWidget* w : std::initializer_list<QWidget*>{fg, txtGrid, cmbPrd, dtpFg})
            setTag(w, NoEnterTag);
        txtGrid->hide();
        cmbPrd->hide();
        dtpFg->hide();
        // As the entry windows do: a key on the grid opens the column's editor.
        QObject::connect(fg, &FlexGrid::keyPress, [this](int key) {
            keys.push_back(key);
            if (key == KeyAsciiEnter)
                return;
            switch (fg->col()) {
            case 1: opened = fg->openTextEditor(txtGrid, key); break;
            case 2: opened = fg->openListEditor(cmbPrd, key); break;
            case 4: opened = fg->openTextEditor(txtGrid, key, true); break;
            case 5: opened = fg->openDateEditor(dtpFg, key); break;
            default: opened = false; break;
            }
        });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        fg->setFocus();
    }

    // Where the editor must stand: over the cell, in the window's coordinates.
    QRect cellInWindow(int row, int col) const
    {
        const QRect r = fg->cellRect(row, col);
        return QRect(fg->mapTo(&window, r.topLeft()), r.size());
    }

    QWidget window;
    FlexGrid* fg = nullptr;
    QLineEdit* txtGrid = nullptr;
    QComboBox* cmbPrd = nullptr;
    DatePicker* dtpFg = nullptr;
    std::vector<int> keys;
    bool opened = false;
};

TEST_F(GridWindow, TextEditorOpensOverTheCellSeededByTheKey)
{
    fg->setCurrentCell(1, 1);
    QTest::keyClick(fg, Qt::Key_Space);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(txtGrid->isVisible());
    EXPECT_TRUE(txtGrid->hasFocus());
    EXPECT_EQ(txtGrid->geometry(), cellInWindow(1, 1));
    EXPECT_EQ(txtGrid->text(), "AB12");
    EXPECT_EQ(txtGrid->selectedText(), "AB12");

    txtGrid->hide();
    fg->setFocus();
    QTest::keyClick(fg, Qt::Key_Backspace);
    EXPECT_EQ(txtGrid->text(), "AB1");
    EXPECT_EQ(txtGrid->selectedText(), "");
    EXPECT_EQ(txtGrid->cursorPosition(), 3);

    txtGrid->hide();
    fg->setFocus();
    QTest::keyClick(fg, Qt::Key_X);
    EXPECT_EQ(txtGrid->text(), "x");
    EXPECT_EQ(txtGrid->cursorPosition(), 1);
    EXPECT_EQ(fg->textMatrix(1, 1), "AB12");  // the cell waits for the commit

    // Space on an empty text cell opens the box on that cell's text: empty,
    // the space no character of it.
    txtGrid->hide();
    fg->setFocus();
    fg->setCurrentCell(2, 1);
    opened = false;
    QTest::keyClick(fg, Qt::Key_Space);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(txtGrid->isVisible());
    EXPECT_EQ(txtGrid->text(), "");
}

TEST_F(GridWindow, NothingOpensOnAnEmptyCellForBackspaceOrOnAHiddenColumn)
{
    fg->setCurrentCell(2, 1);
    QTest::keyClick(fg, Qt::Key_Backspace);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(txtGrid->isVisible());

    fg->setCurrentCell(1, 3);  // width 0
    EXPECT_FALSE(fg->openTextEditor(txtGrid, 'a'));
    EXPECT_FALSE(txtGrid->isVisible());
}

TEST_F(GridWindow, NumericColumnStartsEmptyForALetter)
{
    fg->setCurrentCell(1, 4);
    QTest::keyClick(fg, Qt::Key_A);
    ASSERT_TRUE(opened);
    EXPECT_EQ(txtGrid->text(), "");
    txtGrid->hide();
    fg->setFocus();
    QTest::keyClick(fg, Qt::Key_Minus);
    EXPECT_EQ(txtGrid->text(), "-");
}

TEST_F(GridWindow, ListAndDateEditorsKeepTheirOwnHeight)
{
    fg->setCurrentCell(1, 2);
    QTest::keyClick(fg, Qt::Key_Backspace);
    ASSERT_TRUE(opened);
    const QRect cell = cellInWindow(1, 2);
    EXPECT_EQ(cmbPrd->pos(), cell.topLeft());
    EXPECT_EQ(cmbPrd->width(), cell.width());
    EXPECT_EQ(cmbPrd->currentText(), "Paracetamo");
    cmbPrd->hide();

    // Space on a dated cell sets the picker to that date ...
    fg->setFocus();
    fg->setCurrentCell(1, 5);
    QTest::keyClick(fg, Qt::Key_Space);
    ASSERT_TRUE(opened);
    EXPECT_EQ(dtpFg->pos(), cellInWindow(1, 5).topLeft());
    EXPECT_EQ(dtpFg->date(), QDate(2024, 3, 5));
    dtpFg->hide();
    // ... any other key too, and that key starts a new typed date over it
    // (never a date the picker held from elsewhere) ...
    dtpFg->setDate(QDate(2025, 1, 31));
    fg->setFocus();
    QTest::keyClick(fg, Qt::Key_1);
    EXPECT_EQ(dtpFg->date(), QDate(2024, 3, 5));
    EXPECT_EQ(dtpFg->findChild<QLineEdit*>()->text(), "1");
    dtpFg->hide();
    // ... and an empty cell leaves a picker that cannot be empty on its last date.
    dtpFg->setDate(QDate(2025, 1, 31));
    fg->setFocus();
    fg->setCurrentCell(2, 5);
    QTest::keyClick(fg, Qt::Key_Space);
    EXPECT_TRUE(opened);
    EXPECT_EQ(dtpFg->date(), QDate(2025, 1, 31));
}

TEST_F(GridWindow, EnterStaysInTheGridAndReachesItsHandler)
{
    setEnterAsTab(&window);
    fg->setCurrentCell(1, 1);
    QTest::keyClick(fg, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), fg);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], KeyAsciiEnter);
}

TEST_F(GridWindow, CursorMovesPastHiddenColumnsAndTellsWhichCellItLeft)
{
    std::vector<std::pair<int, int>> left, entered;
    QObject::connect(fg, &FlexGrid::leaveCell, [&] { left.emplace_back(fg->row(), fg->col()); });
    QObject::connect(fg, &FlexGrid::enterCell, [&] { entered.emplace_back(fg->row(), fg->col()); });
    fg->setCurrentCell(1, 2);
    fg->moveRight();  // over hidden column 3
    EXPECT_EQ(fg->col(), 4);
    fg->moveRight();
    fg->moveRight();  // nothing to the right of the last column
    EXPECT_EQ(fg->col(), 5);
    fg->moveHome();
    fg->moveDown();
    fg->moveDown();  // no row below the last
    EXPECT_EQ(fg->row(), 2);
    EXPECT_EQ(fg->col(), 1);
    fg->moveEnd();
    fg->moveLeft();
    fg->moveLeft();
    EXPECT_EQ(fg->col(), 2);

    const std::vector<std::pair<int, int>> wantEntered = {{1, 2}, {1, 4}, {1, 5}, {1, 1}, {2, 1}, {2, 5}, {2, 4}, {2, 2}};
    EXPECT_EQ(entered, wantEntered);
    ASSERT_EQ(left.size(), entered.size());
    for (size_t i = 1; i < left.size(); ++i)
        EXPECT_EQ(left[i], entered[i - 1]);

    // The keys move the same way.
    QTest::keyClick(fg, Qt::Key_Right);
    EXPECT_EQ(fg->col(), 4);
}

TEST_F(GridWindow, CurrentCellIsLightCyanAndTurnsWhiteWhenLeft)
{
    fg->setCurrentCell(1, 1);
    EXPECT_EQ(fg->cellBackColor(1, 1), QColor(192, 255, 255));
    fg->setCurrentCell(2, 2);
    EXPECT_EQ(fg->cellBackColor(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(fg->cellBackColor(2, 2), QColor(192, 255, 255));
    EXPECT_EQ(fg->model()->data(fg->model()->index(1, 1), Qt::BackgroundRole).value<QColor>(),
              QColor(192, 255, 255));

    // Getting the focus paints the current cell again.
    fg->setCellBackColor(2, 2, QColor(255, 255, 255));
    txtGrid->show();
    txtGrid->setFocus();
    fg->setFocus();
    EXPECT_EQ(fg->cellBackColor(2, 2), QColor(192, 255, 255));
}

TEST_F(GridWindow, HandlerMayPutTheCursorBackOnTheRowItLeft)
{
    int lastLeftRow = 0;
    QObject::connect(fg, &FlexGrid::leaveCell, [&] { lastLeftRow = fg->row(); });
    QObject::connect(fg, &FlexGrid::enterCell, [&] {
        if (fg->row() != lastLeftRow && lastLeftRow == 1)
            fg->setRow(1);  // the line check refuses to leave row 1
    });
    fg->setCurrentCell(1, 2);
    fg->moveDown();
    EXPECT_EQ(fg->row(), 1);
    EXPECT_EQ(fg->col(), 2);
    EXPECT_EQ(fg->currentIndex().row(), 0);  // the view agrees
}

} // namespace

namespace {

TEST_F(GridWindow, TypingIntoTheDroppedListGoesIntoItsText)
{
    cmbPrd->clear();
    cmbPrd->addItems({"Amit Medicals", "Ram Traders", "Raman Stores"});
    fg->setCurrentCell(1, 2);
    QTest::keyClick(fg, Qt::Key_R);
    ASSERT_TRUE(opened);
    dropDown(cmbPrd);
    ASSERT_TRUE(cmbPrd->view()->isVisible());
    QTest::keyClicks(cmbPrd->view(), "am");
    EXPECT_EQ(cmbPrd->lineEdit()->text(), "ram");
    QTest::keyClick(cmbPrd->view(), Qt::Key_Return);
    EXPECT_EQ(cmbPrd->currentText(), "Ram Traders");
}

TEST_F(GridWindow, KeysAnEditorInsideTheGridLeavesDoNotMoveTheGrid)
{
    auto* inside = new QLineEdit(fg);
    inside->hide();
    fg->setCurrentCell(2, 1);
    ASSERT_TRUE(fg->openTextEditor(inside, KeyAsciiSpace));
    QTest::keyClick(inside, Qt::Key_Up);  // a line edit leaves Up to its parent
    EXPECT_EQ(fg->row(), 2);
    EXPECT_EQ(inside->geometry().topLeft(), cellInWindow(2, 1).topLeft());
}

} // namespace
