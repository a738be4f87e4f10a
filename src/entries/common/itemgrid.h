#pragma once
// The item grid every item document shares: a flex grid whose cells hold
// plain text (figures written through FmtNum), with a column map by the
// columns' documented names, a kind per column (the editor a key opens), the
// overlay editors, the common key guards, the empty entry row kept last, line
// removal and the line check on leaving a row.
//
// A key on a cell runs, in order: nothing while the grid takes no keys (a
// document only shown); Enter goes to the kind's onEnter, and on a line's
// last cell then to the next line's first cell; the kind's own
// guards (keyGuard); nothing on a locked or hidden column; an apostrophe is
// dropped; then the editor of the column's kind opens: the text box for
// text and number columns, the kind's list (openList) for list columns, the
// date picker for date columns. Enter in the text box hands the text to the
// kind (commitText), which accepts (the editor closes) or refuses (it stays
// open); a number the column's rule refuses, and a discount larger than what
// it comes off (a rate above 100 per cent, a value above the line's amount),
// the grid refuses with its message before the kind sees it; leaving the
// text box without Enter drops what was typed, but for
// the focus going to a control that will commit it (keepEditorFor: the
// window's command buttons). commitOpenEditor takes the open editor's value
// as its Enter would, for the commands that act while a cell is typed.

#include "platform/ui/flexgrid.h"
#include "platform/ui/numbers.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;

namespace vv::ui {
class DatePicker;
}

namespace vv::entries {

// A discount comes to no more than what it comes off: a rate above 100 per
// cent, or a value above its amount, is refused with this, in a line's cells
// and in the footer alike.
inline const QString kDiscountTooLarge = QStringLiteral("Discount can not be greater or same as Amount.");

class ItemGrid : public ui::FlexGrid {
    Q_OBJECT
public:
    enum Kind { KindNone = -1, KindText = 0, KindNumber = 1, KindList = 2, KindLocked = 3, KindDate = 4 };

    explicit ItemGrid(QWidget* parent = nullptr);
    ~ItemGrid() override;

    // Column map: names[c] is the documented name of column c ("colQty").
    void setColumnNames(std::vector<QString> names);
    int colOf(const QString& name) const;  // -1 when the grid has no such column
    QString colName(int col) const;

    void setColKind(int col, int kind);
    int colKind(int col) const;  // KindNone for a column without a kind
    // A number column whose value may be negative: only there does a minus
    // sign that opened the editor stand. Elsewhere a number typed or pasted
    // is refused with its message when it is negative, holds anything but
    // digits and a point, or is too large for a figure of a document.
    void setColSigned(int col, bool on);
    bool colSigned(int col) const;
    // A number column of whole numbers (a customer number): a point typed or
    // pasted is refused with the column's message, as any other text is.
    void setColWhole(int col, bool on);
    bool colWhole(int col) const;
    // A number column that keeps the figure as typed, every decimal of it
    // (a quantity taken as the plain number), where the others keep two.
    void setColAsTyped(int col, bool on);
    bool colAsTyped(int col) const;
    // The rule a number typed into the column is held to; its heading names it.
    ui::NumberRule numberRule(int col) const override;

    // Keys reach the editors only while the grid takes them.
    void setAcceptsKeys(bool on) { m_acceptKeys = on; }
    bool acceptsKeys() const { return m_acceptKeys; }

    // The kind's parts of the key handling (see above). keyGuard may change
    // the key (0 swallows it) and returns false to end the handling.
    std::function<void(int row, int col)> onEnter;
    std::function<bool(int row, int col, int& keyAscii)> keyGuard;
    std::function<void(int row, int col, int keyAscii)> openList;
    std::function<bool(int row, int col, const QString& text)> commitText;
    // A number typed with more decimals than the cell keeps reaches
    // commitText as typed (the line's figures work on it); the cell shows
    // the figure kept. A figure kept as 0 reaches it as 0. Off: commitText
    // gets the figure kept.
    bool commitsTypedNumber = false;
    std::function<void(int row, int col)> afterDate;
    // The line check run when the cursor leaves a row for another and when
    // the focus leaves the grid; false keeps the cursor on that row.
    std::function<bool(int row)> rowCheck;

    // A date cell's text, "dd/MMM/yyyy" ("" for no date).
    static QString dateText(const QDate& d);
    // The company's headings of the batch and expiry columns.
    static QString batchCaption();
    static QString expiryCaption();

    // Back to the heading row and one line, of `cols` columns.
    void resetGrid(int cols);

    // Cells as text.
    double num(int row, int col) const;                // the leading number; "" reads 0
    void setNum(int row, int col, double value, int decimals = 2);  // FmtNum
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList& cells);
    // A row as the kind's line type (its `cell` array in column order), and
    // back: only the cells that changed are written.
    template <class Line>
    Line lineAt(int row) const
    {
        Line l;
        for (size_t c = 0; c < l.cell.size(); ++c)
            l.cell[c] = textMatrix(row, int(c));
        return l;
    }
    template <class Line>
    void putLine(int row, const Line& l)
    {
        for (size_t c = 0; c < l.cell.size(); ++c)
            if (textMatrix(row, int(c)) != l.cell[c])
                setTextMatrix(row, int(c), l.cell[c]);
    }

    // Every row below the heading (the entry row too) as the kind's lines.
    template <class Line>
    std::vector<Line> lines() const
    {
        std::vector<Line> all;
        all.reserve(size_t(rows()));
        for (int r = 1; r < rows(); ++r)
            all.push_back(lineAt<Line>(r));
        return all;
    }

    // The lines written back, from row 1 on.
    template <class Line>
    void putLines(const std::vector<Line>& all)
    {
        for (int r = 1; r < rows() && size_t(r - 1) < all.size(); ++r)
            putLine(r, all[size_t(r - 1)]);
    }

    // Lines are rows 1 to Rows - 2; the last row is the empty entry row.
    int lineCount() const { return rows() - 2; }
    // Adds the entry row, numbered, when the last row holds something in `idCol`.
    bool ensureEntryRow(int idCol);
    // Back to the heading row and one empty row numbered 1.
    void resetLines();

    // Moves the rows below `row` up over columns 1 to lastCol (column 0 keeps
    // its numbers) and drops the last row.
    void RemoveGridRow(int row, int lastLine, int lastCol);
    // RemoveGridRow over every line and column.
    void removeLine(int row) { RemoveGridRow(row, rows() - 2, cols() - 1); }

    // A key kept beside a line's cells (the stored line it shows), moving with
    // the line when lines are removed; 0 for none. Emptied with the lines.
    qint64 rowKey(int row) const;
    void setRowKey(int row, qint64 key);
    void clearRowKeys() { m_rowKeys.clear(); }

    // The text box editor opened over the current cell (numeric: only "." to "9").
    bool openText(int keyAscii, bool numeric);
    bool openDate(int keyAscii);
    // An overlay editor of the kind (a list); the focus going to an editor
    // is no leaving of the grid. `commit` takes its value as its Enter does
    // (false: refused, the editor stays open).
    void addEditor(QWidget* editor, std::function<bool()> commit = {});
    // A list laid over a cell drops down when it gets the focus and goes
    // when it loses it without its Enter (its own dropped list and a
    // command that commits it are no leaving), the grid taking the keyboard.
    void dropsAndGoesWhenLeft(QComboBox* list);
    // Takes the value of the editor open over the cell as its Enter would;
    // false when its check refused (the editor stays open with the focus).
    bool commitOpenEditor();
    std::function<bool(const QWidget* newFocus)> keepEditorFor;
    // The focus is going to a control that commits the open editor.
    bool keepsEditor() const;
    bool isEditor(const QWidget* w) const;
    // Hides every overlay editor of the grid.
    void hideEditors();
    // An editor is open over a cell.
    bool editorOpen() const;
    // Esc in an editor: it closes without taking what was typed, and the
    // row is as it was before the key that opened it.
    void cancelEdit();
    bool cellDone() const { return m_cellDone; }
    void setCellDone(bool done) { m_cellDone = done; }

    QLineEdit* txtGrid;
    ui::DatePicker* DTPFgDate;

protected:
    void editorEscaped(QWidget* editor) override;
    // Getting the focus on a hidden first column (the code, in a retail
    // bill) moves one cell right, where typing opens an editor.
    void focusInEvent(QFocusEvent* event) override;

private:
    void onKeyPress(int keyAscii);
    void nextLineAfterLastCell(int row, int col);
    bool textEnter();
    bool dateEnter();
    // A refused text stays in the editor, selected, to be typed over.
    bool refuseText();
    void closeTextEditor();
    bool discountTooLarge(int row, int col, double value) const;

    std::vector<QWidget*> m_editors;
    std::vector<std::pair<QWidget*, std::function<bool()>>> m_listCommits;
    std::vector<QString> m_names;
    std::vector<int> m_kinds;
    std::vector<bool> m_signed;
    std::vector<bool> m_whole;
    std::vector<bool> m_asTyped;
    // The row as it stood before the key that opened the editor.
    int m_editRow = -1;
    QStringList m_editCells;
    std::vector<qint64> m_rowKeys;  // by row
    bool m_acceptKeys = false;
    bool m_cellDone = false;
    bool m_numericEditor = false;
    int m_rowLeft = 0;
    int m_quiet = 0;  // rows changed by code: no line check
    struct Quiet;
};

} // namespace vv::entries
