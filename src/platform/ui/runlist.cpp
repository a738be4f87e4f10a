/*
 * Shows a long run of lines in a table view while holding only some of them. RunModel fetches
 * lines from its LineSource in blocks and keeps the recently used ones; RunList sets up the view
 * and offers range-checked reading on top. Painting and the readers share RunModel::line, so even
 * a plain read may fetch a block and push another out. The line count is taken once, in setSource,
 * and every row check relies on it.
 */
#include "platform/ui/runlist.h"

#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <algorithm>
#include <list>
#include <stdexcept>

namespace vv::ui {

namespace {
[[noreturn]] void outOfRange() { throw std::out_of_range("Index out of bounds"); }

bool has(const std::vector<int>& columns, int col)
{
    return std::find(columns.begin(), columns.end(), col) != columns.end();
}
} // namespace

// The lines of the source a block at a time, the blocks last asked for kept.
class RunModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int kBlock = 256;
    // With 256 lines a block, at most 4096 lines stay held between calls.
    static constexpr size_t kKeptBlocks = 16;

    // The width stays in twips, so colWidth gives back the number set and not one rounded to
    // pixels.
    struct Column {
        QString caption;
        int widthTwips;
        Qt::Alignment alignment;
    };
    std::vector<Column> columns;

    void addColumn(const Column& c)
    {
        const int at = static_cast<int>(columns.size());
        // The view must be told the new column's place before the vector grows, so columnCount()
        // still gives the old number here.
        beginInsertColumns(QModelIndex(), at, at);
        columns.push_back(c);
        endInsertColumns();
    }

    void setSource(std::unique_ptr<LineSource> source)
    {
        beginResetModel();
        m_source = std::move(source);
        // Blocks are known by their first row alone: one left from the old source would pass for
        // the new one's.
        m_blocks.clear();
        m_count = m_source ? m_source->lineCount() : 0;
        endResetModel();
    }
    // The model keeps ownership; the pointer dies when the next setSource replaces the source.
    LineSource* source() const { return m_source.get(); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    // The line as held (fetching its block when it is not on hand).
    const ListLine& line(int row) const
    {
        // Row 600 gives 600 / 256 * 256 = 512, and its line is number 88 of that block. The caller
        // must have checked the row against the line count. The reference returned lasts only
        // while its block is kept.
        const int first = row / kBlock * kBlock;
        auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [first](const Block& b) { return b.first == first; });
        if (it == m_blocks.end()) {
            Block b{first, {}};
            // The last block may be short: of 600 lines, the block at 512 holds 88.
            const int n = std::min(kBlock, m_count - first);
            b.lines.reserve(static_cast<size_t>(n));
            m_source->lines(first, n, b.lines);
            b.lines.resize(static_cast<size_t>(n));  // a source that gave too few shows blank lines
            // The front is the block used last, so the one dropped from the back is the one unused
            // the longest.
            m_blocks.push_front(std::move(b));
            if (m_blocks.size() > kKeptBlocks)
                m_blocks.pop_back();
            it = m_blocks.begin();
        } else if (it != m_blocks.begin()) {
            // Relinks the block at the front without copying its lines.
            m_blocks.splice(m_blocks.begin(), m_blocks, it);
            it = m_blocks.begin();
        }
        return it->lines[static_cast<size_t>(row - first)];
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_count || index.column() >= columnCount())
            return {};
        const int col = index.column();
        switch (role) {
        case Qt::DisplayRole:
            // value() gives an empty text when the line has fewer cells than the list has columns.
            return line(index.row()).cells.value(col);
        case Qt::FontRole:
            if (has(line(index.row()).boldColumns, col)) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::ForegroundRole: {
            const QColor c = colourOf(line(index.row()), col);
            // No colour set gives an empty answer, which leaves the text in the view's own colour.
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columns[static_cast<size_t>(col)].alignment | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return columns[static_cast<size_t>(section)].caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(columns[static_cast<size_t>(section)].alignment | Qt::AlignVCenter);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // A cell's fore colour: red, or another colour set for it; the last set wins.
    static QColor colourOf(const ListLine& l, int col)
    {
        // With column 2 in redColumns and also paired with blue in colours, the result is blue;
        // with neither it stays invalid.
        QColor c;
        if (has(l.redColumns, col))
            c = QColor(Qt::red);
        for (const auto& [at, colour] : l.colours)
            if (at == col)
                c = colour;
        return c;
    }

private:
    // `first` is a multiple of kBlock and serves as the key that line() looks for.
    struct Block {
        int first;
        std::vector<ListLine> lines;
    };
    std::unique_ptr<LineSource> m_source;
    int m_count = 0;
    // Mutable because line() is const yet fetches, reorders and drops blocks.
    mutable std::list<Block> m_blocks;
};

// The view is the model's parent and deletes it, so m_model is a plain pointer.
RunList::RunList(QWidget* parent) : QTableView(parent), m_model(new RunModel(this))
{
    setModel(m_model);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(newPaddedTextDelegate(this));
    verticalHeader()->hide();
    // Every line as high as a line of the list's font: the view needs no line measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsMovable(false);
    // A column 1 twip wide comes to 1 pixel; a larger minimum from the style would widen it.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit itemClick(i.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { emit itemDblClick(i.row()); });
}

RunList::~RunList() = default;

int RunList::addColumn(const QString& caption, int widthTwips, Qt::Alignment alignment)
{
    // Read before the column is added, the count is the new column's index.
    const int col = columnCount();
    // Only the horizontal part is kept, as the model adds the vertical centring itself.
    m_model->addColumn({caption, std::max(0, widthTwips), alignment & Qt::AlignHorizontal_Mask});
    // 1440 twips give (1440 + 14) / 15 = 96 pixels.
    const int px = twipsToPixels(std::max(0, widthTwips));
    setColumnHidden(col, px == 0);
    if (px > 0)
        setColumnWidth(col, px);
    return col;
}

int RunList::columnCount() const { return m_model->columnCount(); }

QString RunList::columnCaption(int col) const
{
    if (col < 0 || col >= columnCount())
        outOfRange();
    return m_model->columns[static_cast<size_t>(col)].caption;
}

int RunList::colWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        outOfRange();
    return m_model->columns[static_cast<size_t>(col)].widthTwips;
}

Qt::Alignment RunList::colAlignment(int col) const
{
    if (col < 0 || col >= columnCount())
        outOfRange();
    return m_model->columns[static_cast<size_t>(col)].alignment;
}

void RunList::setSource(std::unique_ptr<LineSource> source) { m_model->setSource(std::move(source)); }

LineSource* RunList::source() const { return m_model->source(); }

int RunList::rowCount() const { return m_model->rowCount(); }

void RunList::checkCell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        outOfRange();
}

// Returns a copy, which stays good after the block it came from is dropped.
ListLine RunList::line(int row) const
{
    if (row < 0 || row >= rowCount())
        outOfRange();
    return m_model->line(row);
}

QString RunList::text(int row, int col) const
{
    checkCell(row, col);
    return m_model->line(row).cells.value(col);
}

bool RunList::isBold(int row, int col) const
{
    checkCell(row, col);
    return has(m_model->line(row).boldColumns, col);
}

QColor RunList::foreColor(int row, int col) const
{
    checkCell(row, col);
    // The same rule that painting uses, so the answer is the colour the model gives the view.
    return RunModel::colourOf(m_model->line(row), col);
}

int RunList::selectedRow() const
{
    // A selected line yields an index for each of its cells, all of one row, so the first is
    // enough.
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    return cells.isEmpty() ? -1 : cells.first().row();
}

// A negative row clears the selection, matching the -1 of selectedRow. No itemClick is raised from
// here, as that follows only the view's clicked signal.
void RunList::setSelectedRow(int row)
{
    if (row < 0) {
        clearSelection();
        return;
    }
    if (row >= rowCount())
        outOfRange();
    const QModelIndex i = m_model->index(row, 0);
    setCurrentIndex(i);
    // Selects the whole line explicitly, replacing whatever was selected before.
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

} // namespace vv::ui
