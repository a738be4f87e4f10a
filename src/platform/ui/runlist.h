#pragma once
// The report-style list of a long run (a ledger, a book): the same columns,
// captions, widths (twips; 0 hides a column), alignments and per-cell bold
// and colour as the report list, over a model that asks its source for the
// lines as they come into view, a block at a time, and keeps a few blocks.
// No widget item per line: a run of a million lines costs what its source
// keeps (an index) and the blocks on hand.
//
// Lines are numbered from 0; the selection is one whole line. A click on a
// line raises itemClick.

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <memory>
#include <utility>
#include <vector>

namespace vv::ui {

// One line as a list shows it: its cells' texts (column 0 first) and their
// styling.
struct ListLine {
    QStringList cells;
    std::vector<int> boldColumns;
    std::vector<int> redColumns;
    std::vector<std::pair<int, QColor>> colours;  // any other fore colour of a cell
};

// Where a long list's lines come from.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int lineCount() const = 0;
    // Lines [first, first + count) in order, appended to `out`; the range lies
    // within lineCount().
    virtual void lines(int first, int count, std::vector<ListLine>& out) = 0;
};

class RunModel;

class RunList : public QTableView {
    Q_OBJECT
public:
    explicit RunList(QWidget* parent = nullptr);
    ~RunList() override;

    // Columns, as the report list takes them. The default width is an inch.
    int addColumn(const QString& caption, int widthTwips = 1440, Qt::Alignment alignment = Qt::AlignLeft);
    int columnCount() const;
    QString columnCaption(int col) const;
    int colWidth(int col) const;
    Qt::Alignment colAlignment(int col) const;

    // The lines: a new source replaces the old (nullptr: none).
    void setSource(std::unique_ptr<LineSource> source);
    LineSource* source() const;
    int rowCount() const;

    // Reading a line as shown; throws std::out_of_range outside the list.
    ListLine line(int row) const;
    QString text(int row, int col) const;
    bool isBold(int row, int col) const;
    QColor foreColor(int row, int col) const;  // invalid when none is set

    // -1 when no line is selected.
    int selectedRow() const;
    void setSelectedRow(int row);

signals:
    void itemClick(int row);
    void itemDblClick(int row);

private:
    void checkCell(int row, int col) const;

    RunModel* m_model = nullptr;
};

} // namespace vv::ui
