#pragma once
// The report-style list of the list screens and pickers: columns with
// captions, widths (twips; width 0 hides a column) and alignment; one row per
// item, its text in column 0 and its sub items in columns 1 onwards; an
// optional tick box per row; per-cell colour and bold; sorting on one column
// as text, without regard to case. Rows are numbered from 0 in display order.
//
// itemCheck is raised when the user ticks or clears a row, never when the
// program does.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <optional>
#include <vector>

#include "platform/ui/numbers.h"
#include "platform/ui/runlist.h"

class QAbstractItemDelegate;
class QLineEdit;

namespace vv::ui {

class RowBlock;

// The delegate of the report lists: a left-aligned text that blanks push past
// its column is shown without them, at the column's right.
QAbstractItemDelegate* newPaddedTextDelegate(QObject* parent);

class ReportList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    // Columns. The default width is an inch (1440 twips).
    int addColumn(const QString& caption, int widthTwips = 1440, Qt::Alignment alignment = Qt::AlignLeft);
    void clearColumns();  // also removes the rows
    QString columnCaption(int col) const;
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    Qt::Alignment colAlignment(int col) const;

    // Rows. addItem returns the new row (its place after sorting, when the
    // list is sorted).
    int addItem(const QString& text);
    int addItem(const QStringList& texts);
    // Many rows at once, in this order (a sorted list then sorts them): one
    // insertion, however long the list.
    void addItems(const std::vector<QStringList>& rows);
    // The same for styled lines: each row's bold cells and colours are set
    // before it joins the list, so no cell is looked up in the list again.
    void addLines(const std::vector<ListLine>& lines);
    int rowCount() const { return topLevelItemCount(); }
    void removeItem(int row);
    void clearItems();

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // The text a cell shows at its column's width: a text that blanks push
    // past its column is shown without them, at the column's right, so its
    // words are never cut.
    QString shownText(int row, int col) const;
    QColor foreColor(int row, int col) const;  // invalid when never set
    void setForeColor(int row, int col, const QColor& color);
    bool isBold(int row, int col) const;
    void setBold(int row, int col, bool bold);

    bool checkBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool on);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    // -1 when no row is selected.
    int selectedRow() const;
    void setSelectedRow(int row);
    QList<int> selectedRows() const;
    void setMultiSelect(bool on);
    // Lines between the rows and between the columns.
    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool on);
    // The row under a point of the list's viewport, -1 for none.
    int hitTest(const QPoint& pos) const;

    // Sorting: once sorted, the list keeps its rows in order of the sort
    // column's text as rows are added and when the key or order changes.
    bool isSorted() const { return m_sorted; }
    void setSorted(bool on);
    int sortKey() const { return m_sortKey; }
    void setSortKey(int col);
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(Qt::SortOrder order);

    // Lets the user edit the row's text (column 0) in place.
    void startLabelEdit(int row);
    // The text edited in place is a number under the rule (nullopt: any
    // text): its keys filtered as a number box's, and Enter, Tab or the end
    // of the edit refuse what the rule refuses, the editor kept open with its
    // text selected; a number taken goes into the row as the figure it keeps.
    void setLabelRule(std::optional<NumberRule> rule) { m_labelRule = std::move(rule); }
    const std::optional<NumberRule>& labelRule() const { return m_labelRule; }
    // The editor of an edit in place still open, or nullptr.
    QLineEdit* labelEditor() const;
    // Ends an edit in place still open as Enter does; false, the refusal
    // shown and the editor kept, when the rule refuses its text.
    bool endLabelEdit();

signals:
    void itemCheck(int row);
    void columnClick(int col);
    void itemClick(int row);
    void itemDblClick(int row);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // A new row of these texts, in the block when one is given.
    QTreeWidgetItem* makeRow(const QStringList& texts, RowBlock* block) const;
    // Rows made by `make(i, block)` for i < n, put in with one insertion.
    template <class Make>
    void insertRows(size_t n, const Make& make);
    QTreeWidgetItem* item(int row) const;
    void checkCell(int row, int col) const;
    void sortNow();
    void onItemChanged(QTreeWidgetItem* item, int column);

    std::vector<int> m_widthTwips;
    std::vector<Qt::Alignment> m_align;
    bool m_checkBoxes = false;
    bool m_gridLines = false;
    bool m_sorted = false;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::optional<NumberRule> m_labelRule;
};

} // namespace vv::ui
