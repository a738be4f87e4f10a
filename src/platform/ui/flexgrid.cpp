/*
 * Shows a grid on a Qt table view whose callers number rows and columns with the fixed ones
 * included, and opens separate editor widgets over its current cell. The model stores cells under
 * those numbers and gives the view the part past the fixed counts. A key, click or setter changes
 * the view's current index; currentChanged then moves m_row and m_col, recolours the cells and
 * emits leaveCell and enterCell, while m_syncing mutes this during changes of shape. Each open
 * method works out a starting text and calls placeOver, and event filters on the editor handle
 * Enter, Escape and hiding. Putting the typed text into the cell is left to the caller.
 */
#include "platform/ui/flexgrid.h"

#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace vv::ui {

namespace {
// Given to columns that have had no width set, both at construction and when the column count
// grows.
constexpr int DefaultColWidthTwips = 960;

// The model indexes its vectors unchecked, so FlexGrid's public accessors test their arguments and
// end here before they reach it.
[[noreturn]] void outOfRange() { throw std::out_of_range("Subscript out of range"); }
} // namespace

// All cells, the fixed ones included; the view shows the fixed row and column
// as its headers.
class FlexGridModel : public QAbstractTableModel {
public:
    // The cell store must match the starting counts before a view asks for data.
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) { resizeCells(); }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    // Fixed rows are taken off: with 5 rows and 1 fixed, the view sees 4, and its row 0 is grid
    // row 1. A valid parent gets 0 because a table has no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows - m_fixedRows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cols - m_fixedCols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // View coordinates become grid coordinates here: with one fixed row and column, index (0,
        // 0) reads m_cells[1][1].
        const Cell& cell = m_cells[index.row() + m_fixedRows][index.column() + m_fixedCols];
        switch (role) {
        case Qt::DisplayRole: return cell.text;
        case Qt::BackgroundRole: return cell.back.isValid() ? QVariant(cell.back) : QVariant();
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(index.column() + m_fixedCols));
        default: return {};
        }
    }

    // A heading is read from the fixed cells. With one fixed row and column, horizontal section 0
    // takes cell (0, 1) and vertical section 0 takes cell (1, 0).
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool across = orientation == Qt::Horizontal;
        if ((across && m_fixedRows == 0) || (!across && m_fixedCols == 0))
            return {};
        const int r = across ? 0 : section + m_fixedRows;
        const int c = across ? section + m_fixedCols : 0;
        if (r >= m_rows || c >= m_cols)
            return {};
        if (role == Qt::DisplayRole)
            return m_cells[r][c].text;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(c));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // These lookups take grid coordinates and check no bounds; the caller must have done so.
    const QString& text(int r, int c) const { return m_cells[r][c].text; }
    const QColor& back(int r, int c) const { return m_cells[r][c].back; }
    // Stored values hold horizontal bits only, so the vertical centring is added on the way out.
    Qt::Alignment alignment(int c) const { return m_align[c] | Qt::AlignVCenter; }
    Qt::Alignment columnAlignment(int c) const { return m_align[c]; }

    void setText(int r, int c, const QString& text)
    {
        m_cells[r][c].text = text;
        cellChanged(r, c, Qt::DisplayRole);
    }

    void setBack(int r, int c, const QColor& color)
    {
        m_cells[r][c].back = color;
        cellChanged(r, c, Qt::BackgroundRole);
    }

    // Texts and colours go, in fixed cells too, while the counts and column alignments stay. Each
    // signal is guarded because an empty range would name a row or column of -1.
    void clearCells()
    {
        for (auto& r : m_cells)
            for (Cell& cell : r)
                cell = Cell{};
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    void setAlignment(int c, Qt::Alignment a)
    {
        // Vertical flags are dropped here, since alignment() supplies its own.
        m_align[c] = a & Qt::AlignHorizontal_Mask;
        if (c >= m_fixedCols) {
            if (rowCount() > 0)
                emit dataChanged(index(0, c - m_fixedCols), index(rowCount() - 1, c - m_fixedCols),
                                 {Qt::TextAlignmentRole});
            if (m_fixedRows > 0)
                emit headerDataChanged(Qt::Horizontal, c - m_fixedCols, c - m_fixedCols);
        } else if (rowCount() > 0) {
            // A fixed column has no model index, being the view's vertical header, so its change
            // is announced there.
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        }
    }

    // The count cannot fall below the fixed rows. The begin and end calls take view rows: growing
    // from 2 to 5 with one fixed row inserts 1 to 3, and shrinking back removes 1 to 3. Count and
    // store must change between the two calls, or the view would work from a shape that does not
    // match the cells.
    void setRows(int n)
    {
        n = std::max(n, m_fixedRows);
        if (n > m_rows) {
            beginInsertRows({}, m_rows - m_fixedRows, n - m_fixedRows - 1);
            m_rows = n;
            resizeCells();
            endInsertRows();
        } else if (n < m_rows) {
            beginRemoveRows({}, n - m_fixedRows, m_rows - m_fixedRows - 1);
            m_rows = n;
            resizeCells();
            endRemoveRows();
        }
    }

    // Works as setRows does, on columns; cells and alignments of the remaining columns keep their
    // values.
    void setCols(int n)
    {
        n = std::max(n, m_fixedCols);
        if (n > m_cols) {
            beginInsertColumns({}, m_cols - m_fixedCols, n - m_fixedCols - 1);
            m_cols = n;
            resizeCells();
            endInsertColumns();
        } else if (n < m_cols) {
            beginRemoveColumns({}, n - m_fixedCols, m_cols - m_fixedCols - 1);
            m_cols = n;
            resizeCells();
            endRemoveColumns();
        }
    }

    // A new fixed count shifts the view coordinates of the cells, which insert or remove signals
    // cannot express, hence the full reset. Cells keep their grid positions: a text at (1, 1)
    // stays there, whether it is shown as a heading or as data. The totals are raised if they
    // would not hold the fixed part.
    void setFixed(int fixedRows, int fixedCols)
    {
        beginResetModel();
        m_fixedRows = fixedRows;
        m_fixedCols = fixedCols;
        m_rows = std::max(m_rows, m_fixedRows);
        m_cols = std::max(m_cols, m_fixedCols);
        resizeCells();
        endResetModel();
    }

private:
    struct Cell {
        QString text;
        QColor back;
    };

    // Brings the store in line with the counts. Surviving cells keep their content, new ones are
    // empty and new columns are aligned left.
    void resizeCells()
    {
        m_cells.resize(m_rows);
        for (auto& r : m_cells)
            r.resize(m_cols);
        m_align.resize(m_cols, Qt::AlignLeft);
    }

    // Picks the signal by where the cell lies: fixed row, fixed column or data. The top-left cell
    // belongs to neither header and raises no signal, so FlexGrid repaints the corner itself.
    void cellChanged(int r, int c, int role)
    {
        if (r < m_fixedRows && c >= m_fixedCols)
            emit headerDataChanged(Qt::Horizontal, c - m_fixedCols, c - m_fixedCols);
        else if (r >= m_fixedRows && c < m_fixedCols)
            emit headerDataChanged(Qt::Vertical, r - m_fixedRows, r - m_fixedRows);
        else if (r >= m_fixedRows && c >= m_fixedCols) {
            const QModelIndex i = index(r - m_fixedRows, c - m_fixedCols);
            emit dataChanged(i, i, {role});
        }
    }

    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    // Indexed by grid row, then grid column, fixed ones included; each row holds m_cols cells.
    std::vector<std::vector<Cell>> m_cells;
    std::vector<Qt::Alignment> m_align;
};

namespace {
// The top-left cell (heading of the serial column) sits on the view's corner.
class CornerPainter : public QObject {
public:
    // The corner widget becomes the parent and frees this object, so the grid keeps no pointer to
    // it.
    CornerPainter(QWidget* corner, const FlexGridModel* model) : QObject(corner), m_model(model)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Without both a fixed row and a fixed column, cell (0, 0) is not the corner's, and the
        // widget paints itself as usual.
        if (e->type() != QEvent::Paint || m_model->fixedRows() == 0 || m_model->fixedCols() == 0)
            return false;
        auto* corner = static_cast<QWidget*>(o);
        QPainter p(corner);
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        opt.rect = corner->rect();
        opt.text = m_model->text(0, 0);
        opt.textAlignment = m_model->alignment(0);
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.orientation = Qt::Horizontal;
        corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
        // Stops the corner's own painting, which would otherwise cover the heading just drawn.
        return true;
    }

private:
    const FlexGridModel* m_model;
};
} // namespace

// Decides what an editor starts with for the key that opened it; nullopt means it should not open.
// Space keeps the cell's text and selects it, so typing replaces it. Backspace on "125" gives
// "12", and on an empty cell gives nullopt. Other keys start a new text with their own character.
std::optional<EditorSeed> seedFromKey(int keyAscii, const QString& cellText, bool numeric, NumberKeys keys)
{
    if (keyAscii == KeyAsciiSpace)
        return EditorSeed{cellText, true};
    if (keyAscii == KeyAsciiBack) {
        if (cellText.isEmpty())
            return std::nullopt;
        return EditorSeed{cellText.chopped(1), false};
    }
    // Codes up to 57 end at the digit 9. Amount starts at 46, the point; the other choice starts
    // at 43 and so also takes plus, comma and minus. A numeric editor opened by a letter starts
    // from a default seed, without the letter.
    const int first = keys == NumberKeys::Amount ? 46 : 43;
    if (keyAscii <= 0 || (numeric && (keyAscii < first || keyAscii > 57)))
        return EditorSeed{};
    return EditorSeed{QString(QChar(keyAscii)), false};
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
    // The cursor is the view's current index, shown by the cell's stored back colour, so Qt's own
    // selection stays off.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Leaves Tab to move between controls instead of between cells.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    // The style's own minimum would otherwise keep narrow columns wider than their stored width.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Qt offers no accessor for the corner button, so it is found by its class name. If the search
    // fails, m_corner stays null, which is why its uses are guarded.
    for (auto* b : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->inherits("QTableCornerButton"))
            m_corner = b;
    if (m_corner)
        new CornerPainter(m_corner, m_model);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scrolled);
    // Must come before applyLayout, which reads one width for each column.
    m_colTwips.assign(m_model->cols(), DefaultColWidthTwips);
    applyLayout();
    syncCursor();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::rows() const { return m_model->rows(); }
int FlexGrid::cols() const { return m_model->cols(); }
int FlexGrid::fixedRows() const { return m_model->fixedRows(); }
int FlexGrid::fixedCols() const { return m_model->fixedCols(); }

// Removing the current row makes the view choose another by itself. The flag keeps that from
// reaching callers as leaveCell and enterCell, and syncCursor then settles the position.
void FlexGrid::setRows(int rows)
{
    m_syncing = true;
    m_model->setRows(rows);
    m_syncing = false;
    syncCursor();
}

void FlexGrid::setCols(int cols)
{
    m_syncing = true;
    m_model->setCols(cols);
    m_syncing = false;
    // The size is read back from the model, which may have raised the requested count; m_colTwips
    // must have one entry per column.
    m_colTwips.resize(m_model->cols(), DefaultColWidthTwips);
    applyLayout();
    syncCursor();
}

void FlexGrid::setFixedRows(int fixedRows)
{
    m_syncing = true;
    // The view has one heading row to show, so the count is held to 0 or 1.
    m_model->setFixed(std::clamp(fixedRows, 0, 1), fixedCols());
    m_syncing = false;
    applyLayout();
    syncCursor();
}

void FlexGrid::setFixedCols(int fixedCols)
{
    m_syncing = true;
    m_model->setFixed(fixedRows(), std::clamp(fixedCols, 0, 1));
    m_syncing = false;
    // Fixing a column in a grid that had none raises the column count from 0 to 1, so the widths
    // may have to grow as well.
    m_colTwips.resize(m_model->cols(), DefaultColWidthTwips);
    applyLayout();
    syncCursor();
}

void FlexGrid::clear()
{
    m_model->clearCells();
    // The model's signals do not cover the corner, so it is repainted here.
    if (m_corner)
        m_corner->update();
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        outOfRange();
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        outOfRange();
    m_model->setText(row, col, text);
    if (row < fixedRows() && col < fixedCols() && m_corner)
        m_corner->update();
}

// Sets up columns from segments split at the bar. "<Name|>Total" gives two columns, Name aligned
// left and Total right; "^" centres, and no mark means left. An empty string still yields one
// empty segment, hence one column.
void FlexGrid::setFormatString(const QString& format)
{
    const QStringList segments = format.split(u'|');
    // The columns must exist before the loop, whose setters throw for a column out of range.
    setCols(int(segments.size()));
    for (int c = 0; c < int(segments.size()); ++c) {
        QString segment = segments[c];
        Qt::Alignment align = Qt::AlignLeft;
        if (segment.startsWith(u'<') || segment.startsWith(u'^') || segment.startsWith(u'>')) {
            align = segment[0] == u'>' ? Qt::AlignRight : segment[0] == u'^' ? Qt::AlignHCenter : Qt::AlignLeft;
            segment.remove(0, 1);
        }
        setColAlignment(c, align);
        if (fixedRows() > 0)
            setTextMatrix(0, c, segment);
        // The width is fitted to the heading plus 8 pixels, even when there is no fixed row to
        // show it in.
        setColWidth(c, pixelsToTwips(fontMetrics().horizontalAdvance(segment) + 8));
    }
}

bool FlexGrid::isDataCell(int row, int col) const
{
    return row >= fixedRows() && row < rows() && col >= fixedCols() && col < cols();
}

// Gives an invalid index for fixed cells and for positions outside the grid; syncCursor relies on
// this to clear the view's cursor when there are no data cells.
QModelIndex FlexGrid::indexOf(int row, int col) const
{
    return isDataCell(row, col) ? m_model->index(row - fixedRows(), col - fixedCols()) : QModelIndex();
}

// A width of 0 is how a column is hidden, so the stored width alone answers this.
bool FlexGrid::isShownCol(int col) const { return col >= 0 && col < cols() && m_colTwips[col] > 0; }

// After a change of shape: the cursor stays where it was when it can, else on
// the nearest cell; no cell is entered or left.
void FlexGrid::syncCursor()
{
    // A cursor on row 9 lands on row 4 when the grid shrinks to 5 rows. With no data rows m_row
    // keeps its old value, so users of the cursor test isDataCell first.
    if (rows() > fixedRows())
        m_row = std::clamp(m_row, fixedRows(), rows() - 1);
    if (cols() > fixedCols())
        m_col = std::clamp(m_col, fixedCols(), cols() - 1);
    m_syncing = true;
    selectionModel()->setCurrentIndex(indexOf(m_row, m_col), QItemSelectionModel::NoUpdate);
    m_syncing = false;
}

// Clicks, page keys and the setters all meet here, which keeps m_row, m_col, the colours and the
// signals in step.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    const int r = current.row() + fixedRows();
    const int c = current.column() + fixedCols();
    if (r == m_row && c == m_col)
        return;
    // m_row and m_col still name the old cell at this point, so a leaveCell handler can read and
    // write the cell being left.
    if (isDataCell(m_row, m_col)) {
        paintCurrent(LeftCellColor);
        emit leaveCell();
        // Moving the cursor in the handler runs this method again, to its end, for the new target.
        // Going on here would put m_row and m_col back on a cell the view has already left.
        if (selectionModel()->currentIndex() != current)
            return;  // the handler moved the cursor itself
    }
    m_row = r;
    m_col = c;
    paintCurrent(CurrentCellColor);
    emit enterCell();
}

// The colour is written into the cell itself and so replaces one set with setCellBackColor.
void FlexGrid::paintCurrent(const QColor& color)
{
    if (m_highlight && isDataCell(m_row, m_col))
        m_model->setBack(m_row, m_col, color);
}

void FlexGrid::setRow(int row) { setCurrentCell(row, m_col); }
void FlexGrid::setCol(int col) { setCurrentCell(m_row, col); }

// Throws for fixed cells as well as for those outside the grid. The cursor members are not set
// here: currentChanged does it, after leaveCell has been sent.
void FlexGrid::setCurrentCell(int row, int col)
{
    if (!isDataCell(row, col))
        outOfRange();
    // The index is compared too, because the view may have lost it while m_row and m_col stayed.
    // Setting it again then restores it, and currentChanged sends no signals for an unchanged
    // cell.
    if (row == m_row && col == m_col && selectionModel()->currentIndex() == indexOf(row, col))
        return;
    selectionModel()->setCurrentIndex(indexOf(row, col), QItemSelectionModel::NoUpdate);
}

// Steps over hidden columns: with column 3 at width 0, the cursor goes from 2 to 4. If no shown
// column follows, it stays.
void FlexGrid::moveRight()
{
    if (!isDataCell(m_row, m_col))
        return;
    for (int c = m_col + 1; c < cols(); ++c)
        if (isShownCol(c))
            return setCurrentCell(m_row, c);
}

void FlexGrid::moveLeft()
{
    if (!isDataCell(m_row, m_col))
        return;
    for (int c = m_col - 1; c >= fixedCols(); --c)
        if (isShownCol(c))
            return setCurrentCell(m_row, c);
}

void FlexGrid::moveHome()
{
    if (!isDataCell(m_row, m_col))
        return;
    // The search starts past the fixed columns, which the cursor may not enter.
    for (int c = fixedCols(); c < cols(); ++c)
        if (isShownCol(c))
            return setCurrentCell(m_row, c);
}

void FlexGrid::moveEnd()
{
    if (!isDataCell(m_row, m_col))
        return;
    for (int c = cols() - 1; c >= fixedCols(); --c)
        if (isShownCol(c))
            return setCurrentCell(m_row, c);
}

void FlexGrid::moveDown()
{
    // The test keeps the last row from ending in the exception of setCurrentCell.
    if (isDataCell(m_row + 1, m_col))
        setCurrentCell(m_row + 1, m_col);
}

void FlexGrid::moveUp()
{
    if (isDataCell(m_row - 1, m_col))
        setCurrentCell(m_row - 1, m_col);
}

// Hidden columns do not count: a column followed only by columns of width 0 is the last one.
bool FlexGrid::IsLastCol(int col) const
{
    for (int c = col + 1; c < cols(); ++c)
        if (isShownCol(c))
            return false;
    return true;
}

// Returns the stored twips, not the pixel width, so a value read back has no rounding in it.
int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        outOfRange();
    return m_colTwips[col];
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        outOfRange();
    // A negative width is taken as 0, which hides the column.
    m_colTwips[col] = std::max(0, twips);
    applyLayout();
}

// Widths and the headers' presence from the stored widths and fixed counts.
void FlexGrid::applyLayout()
{
    horizontalHeader()->setVisible(fixedRows() > 0);
    // The fixed column is drawn as the vertical header, so its width sets the header's width, and
    // a width of 0 hides the header.
    const bool serialShown = fixedCols() > 0 && m_colTwips[0] > 0;
    verticalHeader()->setVisible(serialShown);
    if (serialShown)
        verticalHeader()->setFixedWidth(twipsToPixels(m_colTwips[0]));
    // Sections count from the first data column: with one fixed column, column 3 is section 2.
    for (int c = fixedCols(); c < cols(); ++c) {
        const int section = c - fixedCols();
        const int px = twipsToPixels(m_colTwips[c]);
        setColumnHidden(section, px == 0);
        if (px > 0)
            setColumnWidth(section, px);
    }
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    if (col < 0 || col >= cols())
        outOfRange();
    return m_model->columnAlignment(col);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols())
        outOfRange();
    m_model->setAlignment(col, alignment);
    if (col < fixedCols() && m_corner)
        m_corner->update();
}

int FlexGrid::rowHeightMin() const { return m_rowHeightMinTwips; }

// Rows are only ever raised: those lower than the new minimum grow to it, and taller ones keep
// their height, as they do when the minimum is reduced. The default size is raised too, for rows
// added later.
void FlexGrid::setRowHeightMin(int twips)
{
    m_rowHeightMinTwips = std::max(0, twips);
    // Even a minimum of 0 twips leaves rows one pixel high.
    const int px = std::max(1, twipsToPixels(m_rowHeightMinTwips));
    QHeaderView* v = verticalHeader();
    v->setMinimumSectionSize(px);
    if (v->defaultSectionSize() < px)
        v->setDefaultSectionSize(px);
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (rowHeight(r) < px)
            setRowHeight(r, px);
    horizontalHeader()->setMinimumHeight(px);
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        outOfRange();
    return m_model->back(row, col);
}

// An invalid QColor removes the colour, since the model then reports no background.
void FlexGrid::setCellBackColor(int row, int col, const QColor& color)
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        outOfRange();
    m_model->setBack(row, col, color);
}

QRect FlexGrid::cellRect(int row, int col) const
{
    const QModelIndex index = indexOf(row, col);
    if (!index.isValid())
        return {};
    // visualRect counts from the viewport, which starts past the headers; the shift gives
    // coordinates of the grid widget, as placeOver needs for its mapping.
    return visualRect(index).translated(viewport()->pos());
}

namespace {
// Property that marks a widget as a cell editor; placeOver sets it and isCellEditor reads it.
const char* const kCellEditor = "vvCellEditor";
// Object name by which placeOver finds a filter from an earlier opening, so that a reused editor
// does not collect a second one.
const char* const kEditorHideName = "vvEditorHide";

// The focus may lie on a child of the editor, such as the line edit inside an editable list.
bool within(const QWidget* w, const QWidget* editor) { return w && (w == editor || editor->isAncestorOf(w)); }

// A cell editor put away while it has the keyboard gives the keyboard back
// to its grid, never to the box after it in the tab order (the window's
// footer): also while a message or dialog over the window has the keyboard,
// so that the window comes back to the grid, on the line the grid shows.
class EditorHide : public QObject {
public:
    EditorHide(QWidget* editor, FlexGrid* grid) : QObject(editor), m_editor(editor), m_grid(grid)
    {
        setObjectName(QLatin1String(kEditorHideName));
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only the editor's own hiding: its window closing takes the grid along.
        if (e->type() != QEvent::Hide || watched != m_editor || !m_editor->isHidden() || !m_grid)
            return false;
        // The second test covers a message or dialog in front: the application's focus is then
        // elsewhere, but the editor's window still remembers the editor as its focus widget.
        const bool hasKeyboard = within(QApplication::focusWidget(), m_editor)
                                 || within(m_editor->window()->focusWidget(), m_editor);
        if (hasKeyboard && m_grid->isVisible() && m_grid->isEnabled() && m_grid->window() == m_editor->window())
            m_grid->setFocus(Qt::OtherFocusReason);
        // The hiding is only watched; the event goes on to the editor.
        return false;
    }

private:
    QWidget* m_editor;
    QPointer<FlexGrid> m_grid;
};

const char* const kEditorEscapeName = "vvEditorEscape";

// Esc in a cell editor, or in the list it dropped, is the editor's: the
// grid gives the edit up before the window sees the key.
class EditorEscape : public QObject {
public:
    EditorEscape(QWidget* editor, FlexGrid* grid, std::function<void(QWidget*)> escaped)
        : QObject(editor), m_editor(editor), m_grid(grid), m_escaped(std::move(escaped))
    {
        setObjectName(QLatin1String(kEditorEscapeName));
        editor->installEventFilter(this);
        // While the list is dropped, keys go to its view and not to the combo box, so both are
        // watched.
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The callback works on the grid, so it must not run once the grid is gone.
        if (e->type() != QEvent::KeyPress || !m_grid)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_escaped(m_editor);
        // The swallowed key does not travel on to the parent widgets, where the Escape rule of the
        // window would close it.
        return true;
    }

private:
    QWidget* m_editor;
    QPointer<FlexGrid> m_grid;
    std::function<void(QWidget*)> m_escaped;
};
} // namespace

// Gives up the edit without touching the cell. The dropped list is closed first, then the editor
// is hidden, and the grid takes the keyboard if it can.
void FlexGrid::editorEscaped(QWidget* editor)
{
    if (auto* list = qobject_cast<QComboBox*>(editor); list && list->view()->isVisible())
        list->hidePopup();
    editor->hide();
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

// Looks upwards from the control, so that a part inside an editor counts as well. The walk ends at
// the window.
bool isCellEditor(const QWidget* control)
{
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(kCellEditor).toBool())
            return true;
    return false;
}

// Needs a current data cell and does nothing otherwise. With takeCellHeight false the editor keeps
// its own height and takes just the cell's width.
void FlexGrid::placeOver(QWidget* editor, bool takeCellHeight)
{
    if (!editor || !isDataCell(m_row, m_col))
        return;
    // Scrolling comes first because the rectangle read next depends on the scroll position.
    scrollTo(indexOf(m_row, m_col));
    const QRect cell = cellRect(m_row, m_col);
    QWidget* host = editor->parentWidget();
    // An editor inside the grid would hand the keys it leaves to the grid a second time.
    if (host && (host == this || isAncestorOf(host)) && parentWidget()) {
        editor->setParent(parentWidget());
        host = parentWidget();
    }
    QPoint at;
    // mapTo works only towards an ancestor. Other hosts are reached through screen coordinates,
    // and an editor without a parent is placed on the screen directly.
    if (host && host->isAncestorOf(this))
        at = mapTo(host, cell.topLeft());
    else if (host)
        at = host->mapFromGlobal(mapToGlobal(cell.topLeft()));
    else
        at = mapToGlobal(cell.topLeft());
    editor->setProperty(kCellEditor, true);
    if (!editor->findChild<EditorHide*>(QLatin1String(kEditorHideName), Qt::FindDirectChildrenOnly))
        new EditorHide(editor, this);
    if (!editor->findChild<EditorEscape*>(QLatin1String(kEditorEscapeName), Qt::FindDirectChildrenOnly))
        new EditorEscape(editor, this, [this](QWidget* e) { editorEscaped(e); });
    editor->move(at);
    editor->resize(cell.width(), takeCellHeight ? cell.height() : editor->height());
    // The editor can be a sibling of the grid and would lie beneath it without this. It is shown
    // before it gets the focus, as a hidden widget cannot take the keyboard at once.
    editor->raise();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

namespace {
const char* const kNumberEnterName = "vvNumberEnter";

// Enter in a number editor reaches the window only with a number the
// column's rule takes. Installed again at each opening, so that it sees the
// key before the window's own handlers of the editor.
class NumberEnter : public QObject {
public:
    NumberEnter(QLineEdit* editor, FlexGrid* grid) : QObject(editor), m_editor(editor), m_grid(grid)
    {
        setObjectName(QLatin1String(kNumberEnterName));
    }
    // Set at each opening, since one editor can serve number and text columns in turn.
    bool numeric = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !numeric || !m_grid || !m_editor->isVisible())
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // A refused number swallows Enter, so the handlers behind this filter do not see it; an
        // accepted one lets the key through.
        return !m_grid->takeNumber(m_editor);
    }

private:
    QLineEdit* m_editor;
    QPointer<FlexGrid> m_grid;
};
} // namespace

// The column's heading serves as the label in the rule. Without a fixed row, or with an empty
// heading, the label keeps its default.
NumberRule FlexGrid::numberRule(int col) const
{
    NumberRule rule;
    const QString heading = col >= 0 && col < cols() && fixedRows() > 0 ? textMatrix(0, col).trimmed() : QString();
    if (!heading.isEmpty())
        rule.label = heading;
    rule.digits = 12;
    rule.decimals = 2;
    return rule;
}

// Checks the text against the rule of the cursor's column and returns whether it may be used. A
// refusal shows the reason and selects the text, so that the next key replaces it.
bool FlexGrid::takeNumber(QLineEdit* editor)
{
    if (!editor)
        return true;
    const NumberRule rule = numberRule(m_col);
    const QString typed = editor->text();
    if (const std::optional<QString> why = numberRefusal(typed, rule)) {
        MsgBox(*why, vbInformation, kNumberTitle);
        // The editor may have been hidden while the message was open, and must then not be given
        // the focus.
        if (editor->isVisible()) {
            editor->setFocus(Qt::ActiveWindowFocusReason);
            editor->selectAll();
        }
        return false;
    }
    const QString shown = numberShown(typed, rule);
    // An accepted number is rewritten in its display form. The typed form is stored before
    // setText, because that call emits textChanged at once; an unchanged text sends no signal.
    if (shown != typed) {
        m_numberTyped = typed;
        editor->setText(shown);
    }
    return true;
}

bool FlexGrid::openTextEditor(QLineEdit* editor, int keyAscii, bool numeric, NumberKeys keys)
{
    if (!editor || !isDataCell(m_row, m_col) || !isShownCol(m_col))
        return false;
    auto* enter = editor->findChild<NumberEnter*>(QLatin1String(kNumberEnterName), Qt::FindDirectChildrenOnly);
    if (!enter)
        enter = new NumberEnter(editor, this);
    // Qt asks the filter installed last first, so taking it out and putting it back moves it to
    // the front.
    editor->removeEventFilter(enter);
    editor->installEventFilter(enter);
    enter->numeric = numeric;
    m_numberTyped.clear();
    // A number editor is no box of free text: what is pasted into it is the number's to refuse.
    setNumberRule(editor, numeric ? std::optional<NumberRule>(numberRule(m_col)) : std::nullopt);
    const QString cell = textMatrix(m_row, m_col);
    // For a cell holding "120", the key 5 starts with "5" and Space with "120" selected.
    const std::optional<EditorSeed> seed = seedFromKey(keyAscii, cell, numeric, keys);
    if (!seed)
        return false;
    placeOver(editor, true);
    // A text cell's editor takes text under the text rule, named by its column.
    setNumberEditing(editor, numeric);
    setBoxLabel(editor, fixedRows() > 0 ? textMatrix(0, m_col).trimmed() : QString());
    // setText clears the selection and moves the cursor, so both are set after it.
    editor->setText(seed->text);
    if (seed->selectAll)
        editor->selectAll();
    else
        editor->setCursorPosition(int(seed->text.size()));
    return true;
}

// Returns false and leaves the list closed when there is no shown data cell, or for Backspace on
// an empty cell.
bool FlexGrid::openListEditor(QComboBox* editor, int keyAscii, bool numeric)
{
    if (!editor || !isDataCell(m_row, m_col) || !isShownCol(m_col))
        return false;
    const std::optional<EditorSeed> seed = seedFromKey(keyAscii, textMatrix(m_row, m_col), numeric);
    if (!seed)
        return false;
    // The key that opened a list that takes no typing picks its first entry
    // of that letter, before the list drops down on it.
    if (!editor->isEditable() && !seed->selectAll && !seed->text.isEmpty()) {
        // The match ignores case, so "s" finds "Sales". When nothing matches, the current entry
        // stays.
        const int i = editor->findText(seed->text, Qt::MatchStartsWith);
        if (i >= 0)
            editor->setCurrentIndex(i);
    }
    placeOver(editor, false);
    // The keys typed next go on from the one that opened the list.
    typeIntoDroppedList(editor, !editor->isEditable() && !seed->selectAll ? seed->text : QString());
    if (editor->isEditable()) {
        editor->setEditText(seed->text);
        editor->lineEdit()->setCursorPosition(int(seed->text.size()));
    }
    return true;
}

// The key is judged here without seedFromKey: Backspace on an empty cell opens nothing, and on a
// filled one it opens the picker on the cell's date.
bool FlexGrid::openDateEditor(DatePicker* editor, int keyAscii)
{
    if (!editor || !isDataCell(m_row, m_col) || !isShownCol(m_col))
        return false;
    const QString cell = textMatrix(m_row, m_col);
    if (keyAscii == KeyAsciiBack && cell.isEmpty())
        return false;
    placeOver(editor, false);
    // The picker starts from the cell's own date (none for an empty cell), and
    // a typed key is the first character of a new date.
    editor->setValue(parseDisplayDate(cell));
    // Codes up to Space only open the picker; a higher one is passed on as typed.
    if (keyAscii > KeyAsciiSpace)
        editor->beginTyping(QChar(keyAscii));
    return true;
}

// keyDown is sent before the key acts, so a handler still sees the cursor on the old cell. The
// page keys go to the base class, whose move comes back through currentChanged.
void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key(), event->modifiers());
    switch (event->key()) {
    case Qt::Key_Left: moveLeft(); return event->accept();
    case Qt::Key_Right: moveRight(); return event->accept();
    case Qt::Key_Up: moveUp(); return event->accept();
    case Qt::Key_Down: moveDown(); return event->accept();
    case Qt::Key_Home: moveHome(); return event->accept();
    case Qt::Key_End: moveEnd(); return event->accept();
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return QTableView::keyPressEvent(event);
    default: break;
    }
    const int ascii = keyAscii(event);
    // Tab and keys without a character code send no keyPress and are ignored, which passes them on
    // to the parent widget.
    if (ascii != 0 && ascii != KeyAsciiTab) {
        emit keyPress(ascii);
        // Escape on the grid itself is the window's: it closes the window.
        if (ascii == KeyAsciiEscape)
            return event->ignore();
        return event->accept();
    }
    event->ignore();
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // syncCursor moves the cursor without colouring the cell, so the highlight is written again
    // when the grid gets the keyboard.
    paintCurrent(CurrentCellColor);
}

} // namespace vv::ui
