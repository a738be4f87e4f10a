#pragma once
// The flexible grid of the entry windows: a table of text cells addressed by
// row and column, the fixed heading row and fixed serial column counted in,
// as the windows' code reads it (row 0 holds the headings, lines are rows 1 to
// Rows - 1, column 0 the serial numbers). The fixed row and column stay in
// view when the grid scrolls.
//
// Cells are never edited in place. A key on the grid is handed to the window
// (keyPress, keyDown); the window opens one of its own editors over the
// current cell (openTextEditor, openListEditor, openDateEditor), seeded from
// the key: Space the cell's text, Backspace the text less its last character
// (nothing opens on an empty cell), any other key that character.
//
// The current cell is painted light cyan when it is entered and when the grid
// gets the focus, and white again when it is left. Column widths and row
// heights are in twips; a column of width 0 is hidden and the cursor moves
// past it.

#include "platform/ui/numbers.h"

#include <QColor>
#include <QString>
#include <QTableView>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace vv::ui {

class DatePicker;
class FlexGridModel;

inline const QColor CurrentCellColor = QColor(192, 255, 255);  // light cyan
inline const QColor LeftCellColor = QColor(255, 255, 255);     // white

// The keys a numeric editor starts with: a signed figure "+" to "9" (43 to
// 57), or an amount, "." to "9" (46 to 57), which never starts with a sign.
enum class NumberKeys { Signed, Amount };

// What an editor opened by a key starts with; nullopt when it does not open
// (Backspace on an empty cell). key 0 (a swallowed key) starts it empty; so
// does a key outside its NumberKeys in a numeric editor.
struct EditorSeed {
    QString text;
    bool selectAll = false;  // Space in a text box selects the whole text
};
std::optional<EditorSeed> seedFromKey(int keyAscii, const QString& cellText, bool numeric,
                                      NumberKeys keys = NumberKeys::Signed);

// Whether the control is (or lies inside) an editor a grid opened over one
// of its cells.
bool isCellEditor(const QWidget* control);

class FlexGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int Rows READ rows WRITE setRows)
    Q_PROPERTY(int Cols READ cols WRITE setCols)

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Counts include the fixed row and column. Fewer rows drop the last ones
    // with their text; more rows come empty. Never fewer than the fixed ones.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    // 0 or 1 each (one heading row, one serial column: the default).
    int fixedRows() const;
    void setFixedRows(int fixedRows);
    int fixedCols() const;
    void setFixedCols(int fixedCols);

    // Empties every cell, headings included, and drops the cell colours.
    void clear();

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // "Sr.|Product Name      |>Qty   ": one column per segment, the segment's
    // text (blanks included) is the heading of row 0 and sets the width;
    // a leading "<", "^" or ">" aligns the column left, centre or right.
    void setFormatString(const QString& format);

    // The current cell; never a fixed cell. Moving it raises leaveCell for
    // the old cell and then enterCell for the new one (row() and col() tell
    // the old cell during leaveCell).
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    void setCurrentCell(int row, int col);

    // Key strokes of the cursor, taken directly: one cell right or left (past
    // columns of width 0; nothing at the last), up, down, the row's first and
    // last shown column.
    void moveRight();
    void moveLeft();
    void moveUp();
    void moveDown();
    void moveHome();
    void moveEnd();

    // True when no shown column follows `col`: the line's last cell.
    bool IsLastCol(int col) const;

    int colWidth(int col) const;  // twips; 0 when hidden
    void setColWidth(int col, int twips);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    int rowHeightMin() const;  // twips
    void setRowHeightMin(int twips);

    QColor cellBackColor(int row, int col) const;  // invalid when never painted
    void setCellBackColor(int row, int col, const QColor& color);
    bool highlightsCurrentCell() const { return m_highlight; }
    void setHighlightsCurrentCell(bool on) { m_highlight = on; }

    // The cell's rectangle in the grid's own coordinates (empty for a fixed
    // cell or one out of range).
    QRect cellRect(int row, int col) const;

    // Lays an editor over the current cell (its left, top and width, and its
    // height too when asked), shows it in front and gives it the focus. Put
    // away while it has the keyboard, the editor gives it back to the grid.
    void placeOver(QWidget* editor, bool takeCellHeight);
    // The overlay editors; false when nothing opened (hidden column, or
    // Backspace on an empty cell). A text box takes the cell's height; Space
    // opens it on the cell's text, all of it selected (an empty cell: an
    // empty box). A list takes the seed as its text when it is
    // editable. A date picker takes the cell's date on Space (when the cell
    // holds one) and otherwise keeps its last date.
    // A numeric text editor holds what is typed to the column's number rule:
    // Enter on a text the rule refuses shows the refusal and leaves the text
    // selected in the editor, Enter goes nowhere else; on a text it takes,
    // the editor shows the figure kept before Enter goes on to the window.
    bool openTextEditor(QLineEdit* editor, int keyAscii, bool numeric = false,
                        NumberKeys keys = NumberKeys::Signed);
    bool openListEditor(QComboBox* editor, int keyAscii, bool numeric = false);
    bool openDateEditor(DatePicker* editor, int keyAscii);

    // The rule a number typed into the column is held to: its heading names
    // it; a figure of a document stays below a million million and keeps two
    // decimals.
    virtual NumberRule numberRule(int col) const;
    // The number editor's text held to the current column's rule, as its
    // Enter is: true when taken (the editor then shows the figure kept).
    bool takeNumber(QLineEdit* editor);
    // The text typed into the number editor where takeNumber showed it as
    // the figure kept; empty where it showed what was typed.
    const QString& numberTyped() const { return m_numberTyped; }

signals:
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyPress(int keyAscii);
    void enterCell();
    void leaveCell();
    void scrolled();

protected:
    // Esc in an editor laid over a cell (its dropped list included) gives the
    // edit up: the list closes, the editor goes and the grid has the keyboard
    // again; the cell keeps what it held. A grid whose editors write into
    // its cells as they go puts them back here.
    virtual void editorEscaped(QWidget* editor);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool isDataCell(int row, int col) const;
    bool isShownCol(int col) const;
    QModelIndex indexOf(int row, int col) const;
    void syncCursor();
    void paintCurrent(const QColor& color);
    void applyLayout();

    FlexGridModel* m_model;
    QWidget* m_corner = nullptr;
    std::vector<int> m_colTwips;  // the serial column shows as the row header
    int m_rowHeightMinTwips = 0;
    int m_row = 1;
    int m_col = 1;
    QString m_numberTyped;
    bool m_highlight = true;
    bool m_syncing = false;
};

} // namespace vv::ui
