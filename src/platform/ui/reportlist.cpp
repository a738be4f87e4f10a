/*
 * Rows enter through makeRow, which builds a ListRow that holds its texts itself; addItem gives a
 * row its own memory, while addItems and addLines go through insertRows, where the rows share one
 * RowBlock. What is drawn passes through PaddedTextDelegate, and the same delegate holds the
 * in-place editor to the list's label rule. The list's own setters block its signals while they
 * write, so a tick that still reaches onItemChanged did not come from them. Column widths and
 * alignments live in two vectors that must stay as long as the column count. Once sorting is on,
 * bulk additions and changes of key or order end in sortNow, and addItem searches for the place of
 * its one row.
 */
#include "platform/ui/reportlist.h"

#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QPainter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QSignalBlocker>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>

namespace vv::ui {

namespace {
// The tick as last seen, to tell the user's ticks from other changes of a row.
constexpr int LastCheckRole = Qt::UserRole + 1;

[[noreturn]] void outOfRange() { throw std::out_of_range("Index out of bounds"); }

// A cell's own margins on both sides, as the item views draw them.
int cellMargins(const QWidget* view)
{
    // The style's margin plus one pixel, on both sides: a margin of 2 gives 2 * (2 + 1) = 6
    // pixels. Painting and shownText both subtract this, so they agree on when a text no longer
    // fits.
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// Blanks that push a left-aligned text past its width are left out and the
// words shown at the right; any other text as it is. True when fitted.
bool fitPadded(QString& text, Qt::Alignment& alignment, const QFontMetrics& fm, int width)
{
    // Masking out AlignLeft leaves zero for left-aligned text and for text with no horizontal
    // alignment set; right, centred or justified text leaves a bit and is not touched.
    if (!text.startsWith(u' ') || (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft)
        || fm.horizontalAdvance(text) <= width)
        return false;
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    // A text of blanks alone becomes empty here.
    text = text.mid(first);
    // Only the horizontal bits are replaced; the vertical alignment stays as it was.
    alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    return true;
}

class PaddedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // An editor of a list whose text edited in place is a number is a number box.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The rule is found through the delegate's parent, so a delegate whose parent is not a
        // ReportList opens a plain text editor.
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        const auto* list = qobject_cast<const ReportList*>(this->parent());
        if (auto* e = qobject_cast<QLineEdit*>(w); e && list && list->labelRule())
            setNumberBox(e, *list->labelRule());
        return w;
    }
    // What the rule refuses never goes into the row; a number goes in as it is kept.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        const std::optional<NumberRule> rule = numberRuleOf(e);
        if (!rule) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Returning without writing leaves the row's former text in place.
        if (numberRefusal(e->text(), *rule))
            return;
        model->setData(index, numberShown(e->text(), *rule), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* e = qobject_cast<QLineEdit*>(watched);
        const std::optional<NumberRule> rule = numberRuleOf(e);
        // This applies only while the text stands refused. Enter and Tab are consumed after the
        // message, so the base class never sees them and cannot commit or close. On loss of focus
        // the base class would end the edit, so it is bypassed there too, which also covers focus
        // lost to the message itself. Other events, Esc among them, go on to the base class.
        if (rule && numberRefusal(e->text(), *rule)) {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                    checkNumber(e);
                    return true;
                }
            }
            // The refused text stays in its editor, to be typed over or given up with Esc.
            if (event->type() == QEvent::FocusOut)
                return false;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    // Only the style option of this one painting is changed; the text held in the row keeps its
    // blanks.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        fitPadded(option->text, option->displayAlignment, option->fontMetrics,
                  option->rect.width() - cellMargins(option->widget));
    }
};

} // namespace

// The parent should be the ReportList itself, as it is also where the delegate looks up the label
// rule.
QAbstractItemDelegate* newPaddedTextDelegate(QObject* parent) { return new PaddedTextDelegate(parent); }

// The memory of rows added together: one allocation, given back when the
// last of its rows is deleted (and the adding is over).
class RowBlock {
public:
    // The block's own fields and its row slots lie in one malloc: the fields rounded up to the
    // strictest alignment, then `rows` slots of equal size. With an alignment of 16, a row size of
    // 40 takes a slot of 48.
    static RowBlock* make(size_t rows, size_t rowSize)
    {
        const size_t slot = slotSize(rowSize);
        void* p = std::malloc(dataOffset() + rows * slot);
        if (!p)
            throw std::bad_alloc();
        return new (p) RowBlock(rows, slot);
    }
    // A place for one more row; the block keeps itself while the row lives.
    void* take()
    {
        // A block never grows and a slot is never handed out twice, so asking for more rows than
        // it was made for fails like exhausted memory.
        if (m_used == m_rows)
            throw std::bad_alloc();
        auto* at = reinterpret_cast<unsigned char*>(this) + dataOffset() + m_used++ * m_slot;
        ++m_live;
        return at;
    }
    // One of its rows gone, or the adding over.
    void release()
    {
        // The count is one for each row taken plus one for the adding. For three rows it goes from
        // 1 to 4, falls to 3 when the adding ends, and reaches 0 with the last row deleted. The
        // object came from malloc and placement new, so it is destroyed and freed by hand, and
        // must not be touched after this call.
        if (--m_live == 0) {
            this->~RowBlock();
            std::free(this);
        }
    }
    static size_t slotSize(size_t rowSize) { return round(rowSize); }

private:
    RowBlock(size_t rows, size_t slot) : m_rows(rows), m_slot(slot) {}
    static size_t round(size_t n) { return (n + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t); }
    static size_t dataOffset() { return round(sizeof(RowBlock)); }

    size_t m_rows, m_slot;
    size_t m_used = 0;
    size_t m_live = 1;  // the adding holds it too
};

namespace {

// A row holds its texts as one shared list, not a value per cell, and takes
// its cells' alignment from its list's columns: a long list costs little more
// than its texts. Rows added together share one block of memory. Rows
// compare by the sort column's text, without regard to case, the same on
// every machine.
class ListRow : public QTreeWidgetItem {
public:
    // This type number is what lets textOf cast an item to ListRow, so no other item class may use
    // it.
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    explicit ListRow(const QStringList& texts) : QTreeWidgetItem(Type), m_texts(texts) {}

    // Each row's memory starts with the block it lies in, null for one of its own.
    static constexpr size_t kHeader = alignof(std::max_align_t);
    // The pointer to the block sits in a header in front of the object. The header is as wide as
    // the strictest alignment, so the object behind it stays properly aligned.
    static void* operator new(size_t size)
    {
        void* p = std::malloc(kHeader + size);
        if (!p)
            throw std::bad_alloc();
        *static_cast<RowBlock**>(p) = nullptr;
        return static_cast<unsigned char*>(p) + kHeader;
    }
    static void* operator new(size_t size, RowBlock* block)
    {
        if (!block)
            return operator new(size);
        void* p = block->take();
        *static_cast<RowBlock**>(p) = block;
        return static_cast<unsigned char*>(p) + kHeader;
    }
    // Steps back over the header to learn where the memory came from. QTreeWidgetItem's destructor
    // is virtual, so deleting a row through a base pointer, as the tree does, also arrives here.
    static void operator delete(void* row)
    {
        if (!row)
            return;
        void* p = static_cast<unsigned char*>(row) - kHeader;
        if (RowBlock* block = *static_cast<RowBlock**>(p))
            block->release();
        else
            std::free(p);
    }
    // Called by the language only when the constructor throws after the block form of new; it
    // gives back the hold that take() counted.
    static void operator delete(void* row, RowBlock*) { operator delete(row); }
    static size_t blockSize() { return kHeader + sizeof(ListRow); }

    // A cell's text as held, without a copy through QVariant.
    static QString textOf(const QTreeWidgetItem* item, int column)
    {
        // A row may hold fewer texts than the list has columns; the cells beyond them read as
        // empty.
        if (item->type() == Type) {
            const QStringList& texts = static_cast<const ListRow*>(item)->m_texts;
            return column < texts.size() ? texts.at(column) : QString();
        }
        return item->text(column);
    }

    QVariant data(int column, int role) const override
    {
        if (isText(role) && column >= 0 && column < m_texts.size())
            return m_texts.at(column);
        if (role == Qt::TextAlignmentRole) {
            // An alignment set on the cell itself wins over its column's.
            QVariant own = QTreeWidgetItem::data(column, role);
            if (own.isValid())
                return own;
            // Left and centred on the line is what a cell shows unset.
            const auto* list = qobject_cast<const ReportList*>(treeWidget());
            // The column is checked before colAlignment is asked, since that throws for a column
            // the list does not have.
            if (list && column >= 0 && column < list->columnCount() && list->colAlignment(column) != Qt::AlignLeft)
                return QVariant::fromValue(list->colAlignment(column) | Qt::AlignVCenter);
            return own;
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        // Writing past the last text fills the gap with empty ones: a row of one text written at
        // column 3 then holds four. The texts are updated before the base call, because that call
        // announces the change and a listener may read the cell at once.
        if (isText(role) && column >= 0) {
            if (column >= m_texts.size())
                m_texts.resize(column + 1);
            m_texts[column] = value.toString();
        }
        // The item's own store also tells the list of the change.
        QTreeWidgetItem::setData(column, role, value);
    }

    QTreeWidgetItem* clone() const override
    {
        // The base assignment does not know of m_texts, so the texts go in through the
        // constructor. The copy gets memory of its own, whatever block the original lies in.
        auto* copy = new ListRow(m_texts);
        static_cast<QTreeWidgetItem&>(*copy) = *this;  // its other roles and its flags
        return copy;
    }

    // sortNow and addItem compare keys themselves and do not call this, so a change to the
    // ordering rule has to be made in those places too.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::compare(text(col), other.text(col), Qt::CaseInsensitive) < 0;
    }

private:
    static bool isText(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }
    QStringList m_texts;
};
} // namespace

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // With no triggers, neither a click nor a key opens an editor; startLabelEdit does.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(newPaddedTextDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    // A higher minimum from the style would widen very narrow columns beyond the width they were
    // given.
    header()->setMinimumSectionSize(1);
    connect(header(), &QHeaderView::sectionClicked, this, &ReportList::columnClick);
    connect(this, &QTreeWidget::itemChanged, this, &ReportList::onItemChanged);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i, int) { emit itemClick(indexOfTopLevelItem(i)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* i, int) { emit itemDblClick(indexOfTopLevelItem(i)); });
}

int ReportList::addColumn(const QString& caption, int widthTwips, Qt::Alignment alignment)
{
    const int col = columnCount();
    setColumnCount(col + 1);
    // Both vectors must have their entry for the new column before setColWidth and the header
    // alignment index them.
    m_widthTwips.push_back(std::max(0, widthTwips));
    // Vertical bits are dropped here, so ListRow::data can compare the stored value with plain
    // AlignLeft.
    m_align.push_back(alignment & Qt::AlignHorizontal_Mask);
    headerItem()->setText(col, caption);
    headerItem()->setTextAlignment(col, m_align[col] | Qt::AlignVCenter);
    setColWidth(col, widthTwips);
    return col;
}

void ReportList::clearColumns()
{
    clear();
    setColumnCount(0);
    m_widthTwips.clear();
    m_align.clear();
}

QString ReportList::columnCaption(int col) const
{
    if (col < 0 || col >= columnCount())
        outOfRange();
    return headerItem()->text(col);
}

int ReportList::colWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        outOfRange();
    // The width last set in twips, not the one on screen: a column dragged wider by the user still
    // reports its old value.
    return m_widthTwips[col];
}

void ReportList::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        outOfRange();
    // A negative width counts as 0. Whatever converts to 0 pixels hides the column, and a later
    // positive width shows it again.
    m_widthTwips[col] = std::max(0, twips);
    const int px = twipsToPixels(m_widthTwips[col]);
    setColumnHidden(col, px == 0);
    if (px > 0)
        setColumnWidth(col, px);
}

Qt::Alignment ReportList::colAlignment(int col) const
{
    if (col < 0 || col >= columnCount())
        outOfRange();
    return m_align[col];
}

int ReportList::addItem(const QString& text) { return addItem(QStringList{text}); }

QTreeWidgetItem* ReportList::makeRow(const QStringList& texts, RowBlock* block) const
{
    // Checked before the row is allocated, so a refusal leaves nothing to give back. Fewer texts
    // than columns are allowed.
    if (texts.size() > columnCount())
        outOfRange();
    auto* row = new (block) ListRow(texts);
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    if (m_checkBoxes) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        // The remembered tick starts equal to the shown one, so the first change of any other kind
        // is not mistaken for a tick.
        row->setData(0, LastCheckRole, false);
    }
    return row;
}

// All rows are made before any joins the list, so an exception from `make` leaves the list as it
// was.
template <class Make>
void ReportList::insertRows(size_t n, const Make& make)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(n));
    RowBlock* block = n == 0 ? nullptr : RowBlock::make(n, ListRow::blockSize());
    try {
        for (size_t i = 0; i < n; ++i)
            items.append(make(i, block));
    } catch (...) {
        // The rows give up their holds on the block first; the release after them drops the
        // adding's own hold and frees it.
        qDeleteAll(items);
        if (block)
            block->release();
        throw;
    }
    if (block)
        block->release();
    // This silences the list's own signals only. The model behind it is another object and still
    // tells the view of the new rows.
    const QSignalBlocker quiet(this);
    addTopLevelItems(items);
    if (m_sorted)
        sortNow();
}

void ReportList::addItems(const std::vector<QStringList>& rows)
{
    insertRows(rows.size(), [&](size_t i, RowBlock* block) { return makeRow(rows[i], block); });
}

void ReportList::addLines(const std::vector<ListLine>& lines)
{
    const int columns = columnCount();
    insertRows(lines.size(), [&](size_t i, RowBlock* block) {
        const ListLine& l = lines[i];
        const auto check = [columns](int c) {
            if (c < 0 || c >= columns)
                outOfRange();
        };
        // The columns are checked before makeRow, because a throw after it would lose a row that
        // is not yet in insertRows' list.
        for (int c : l.boldColumns)
            check(c);
        for (int c : l.redColumns)
            check(c);
        for (const auto& [c, colour] : l.colours)
            check(c);
        QTreeWidgetItem* row = makeRow(l.cells, block);
        for (int c : l.boldColumns) {
            QFont f = row->font(c);
            f.setBold(true);
            row->setFont(c, f);
        }
        for (int c : l.redColumns)
            row->setForeground(c, QColor(Qt::red));
        // Applied after the red columns, so a column named in both ends with its own colour.
        for (const auto& [c, colour] : l.colours)
            row->setForeground(c, colour);
        return row;
    });
}

int ReportList::addItem(const QStringList& texts)
{
    QTreeWidgetItem* row = makeRow(texts, nullptr);
    const QSignalBlocker quiet(this);
    // With a sort key that is no column of the list, the row simply goes to the end.
    if (m_sorted && m_sortKey >= 0 && m_sortKey < columnCount()) {
        // Into its place in the order (after its equals), without sorting the whole list again.
        const QString key = ListRow::textOf(row, m_sortKey);
        // A binary search that relies on the rows already standing in order. Ascending, "B" put
        // into a, b, b, d: mid 2 is equal, so lo becomes 3; mid 3 is greater, so hi becomes 3; the
        // row goes in at 3, after both equals.
        int lo = 0, hi = topLevelItemCount();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const int cmp = QString::compare(ListRow::textOf(topLevelItem(mid), m_sortKey), key, Qt::CaseInsensitive);
            const bool before = m_sortOrder == Qt::AscendingOrder ? cmp <= 0 : cmp >= 0;
            if (before)
                lo = mid + 1;
            else
                hi = mid;
        }
        insertTopLevelItem(lo, row);
    } else {
        addTopLevelItem(row);
    }
    return indexOfTopLevelItem(row);
}

// Deleting an item also takes it out of its tree; a row that does not exist throws first.
void ReportList::removeItem(int row) { delete item(row); }

void ReportList::clearItems() { clear(); }

QTreeWidgetItem* ReportList::item(int row) const
{
    QTreeWidgetItem* i = row >= 0 ? topLevelItem(row) : nullptr;
    if (!i)
        outOfRange();
    return i;
}

void ReportList::checkCell(int row, int col) const
{
    // Called only for its throw on a bad row.
    item(row);
    if (col < 0 || col >= columnCount())
        outOfRange();
}

QString ReportList::text(int row, int col) const
{
    checkCell(row, col);
    return ListRow::textOf(item(row), col);
}

QString ReportList::shownText(int row, int col) const
{
    QString shown = text(row, col);
    Qt::Alignment alignment = colAlignment(col);
    // Uses the cell's own font, bold included, and the column's present width in pixels, so the
    // answer follows a column the user has resized.
    fitPadded(shown, alignment, QFontMetrics(item(row)->font(col)), columnWidth(col) - cellMargins(this));
    return shown;
}

// The row stays where it is even if its sort text changes; the next full sort moves it.
void ReportList::setText(int row, int col, const QString& text)
{
    checkCell(row, col);
    const QSignalBlocker quiet(this);
    item(row)->setText(col, text);
}

QColor ReportList::foreColor(int row, int col) const
{
    checkCell(row, col);
    const QVariant v = item(row)->data(col, Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void ReportList::setForeColor(int row, int col, const QColor& color)
{
    checkCell(row, col);
    const QSignalBlocker quiet(this);
    item(row)->setForeground(col, color);
}

bool ReportList::isBold(int row, int col) const
{
    checkCell(row, col);
    return item(row)->font(col).bold();
}

void ReportList::setBold(int row, int col, bool bold)
{
    checkCell(row, col);
    QTreeWidgetItem* i = item(row);
    // Starts from the cell's present font, so its other traits survive the change of weight.
    QFont f = i->font(col);
    f.setBold(bold);
    const QSignalBlocker quiet(this);
    i->setFont(col, f);
}

void ReportList::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    const QSignalBlocker quiet(this);
    for (int r = 0; r < rowCount(); ++r) {
        QTreeWidgetItem* i = topLevelItem(r);
        if (on) {
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            // Turning the boxes on clears every tick, even when they were already on.
            i->setCheckState(0, Qt::Unchecked);
            i->setData(0, LastCheckRole, false);
        } else {
            i->setFlags(i->flags() & ~Qt::ItemIsUserCheckable);
            // An empty value, unlike Unchecked, removes the box itself from the cell.
            i->setData(0, Qt::CheckStateRole, QVariant());
            i->setData(0, LastCheckRole, QVariant());
        }
    }
}

bool ReportList::isChecked(int row) const { return item(row)->checkState(0) == Qt::Checked; }

void ReportList::setChecked(int row, bool checked)
{
    // Looked up before the test for tick boxes, so a bad row throws even in a list without them.
    QTreeWidgetItem* i = item(row);
    if (!m_checkBoxes)
        return;
    const QSignalBlocker quiet(this);
    i->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // Kept in step with the tick; otherwise the next change to column 0, such as an edited text,
    // would be reported as the user's tick.
    i->setData(0, LastCheckRole, checked);
}

void ReportList::onItemChanged(QTreeWidgetItem* i, int column)
{
    if (column != 0 || !m_checkBoxes)
        return;
    const bool now = i->checkState(0) == Qt::Checked;
    // Any change to column 0 arrives here, a new text or colour too; only a tick that differs from
    // the remembered one goes further.
    if (i->data(0, LastCheckRole).toBool() == now)
        return;
    // This write raises itemChanged again and re-enters this method, which then finds both values
    // equal and returns. So one tick gives one itemCheck.
    i->setData(0, LastCheckRole, now);
    emit itemCheck(indexOfTopLevelItem(i));
}

int ReportList::selectedRow() const
{
    const QList<QTreeWidgetItem*> sel = selectedItems();
    // With several rows selected this is the first one Qt lists, which need not be the topmost;
    // selectedRows gives them in display order.
    if (!sel.isEmpty())
        return indexOfTopLevelItem(sel.first());
    return -1;
}

void ReportList::setSelectedRow(int row)
{
    // Any negative row clears the selection, while a row past the end throws.
    if (row < 0) {
        clearSelection();
        return;
    }
    QTreeWidgetItem* i = item(row);
    setCurrentItem(i);
    if (selectionMode() != QAbstractItemView::SingleSelection)
        i->setSelected(true);
    scrollToItem(i);
}

QList<int> ReportList::selectedRows() const
{
    QList<int> rows;
    for (QTreeWidgetItem* i : selectedItems())
        rows.push_back(indexOfTopLevelItem(i));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ReportList::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ReportList::setGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

void ReportList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cells are painted first, so that their backgrounds do not cover the lines.
    QTreeWidget::drawRow(painter, option, index);
    if (!m_gridLines)
        return;
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    for (int col = 0; col < header()->count(); ++col) {
        if (header()->isSectionHidden(col) || header()->sectionSize(col) == 0)
            continue;
        // The last pixel inside the column: one that starts at 100 and is 60 wide gets its line at
        // 159. The position is relative to the viewport, so the lines follow horizontal scrolling.
        const int x = header()->sectionViewportPosition(col) + header()->sectionSize(col) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->restore();
}

int ReportList::hitTest(const QPoint& pos) const
{
    QTreeWidgetItem* i = itemAt(pos);
    return i ? indexOfTopLevelItem(i) : -1;
}

void ReportList::setSorted(bool on)
{
    // Turning sorting off leaves the rows in the order they have.
    m_sorted = on;
    if (on)
        sortNow();
}

void ReportList::setSortKey(int col)
{
    // The key is stored unchecked; sortNow does nothing while it names no column, so it may be set
    // before the columns exist.
    m_sortKey = col;
    if (m_sorted)
        sortNow();
}

void ReportList::setSortOrder(Qt::SortOrder order)
{
    m_sortOrder = order;
    if (m_sorted)
        sortNow();
}

// A stable sort on the column's case-folded text, each key made once; the
// current and selected rows stay so.
void ReportList::sortNow()
{
    if (m_sortKey < 0 || m_sortKey >= columnCount())
        return;
    // Set before the test for order, so the header follows a new key or direction even when no row
    // has to move.
    header()->setSortIndicator(m_sortKey, m_sortOrder);
    // Rows put in already in order (a sorted query) need no sort.
    const int n = rowCount();
    bool inOrder = true;
    QString prev = n > 0 ? ListRow::textOf(topLevelItem(0), m_sortKey) : QString();
    for (int r = 1; r < n && inOrder; ++r) {
        QString next = ListRow::textOf(topLevelItem(r), m_sortKey);
        const int cmp = QString::compare(prev, next, Qt::CaseInsensitive);
        inOrder = m_sortOrder == Qt::AscendingOrder ? cmp <= 0 : cmp >= 0;
        prev = std::move(next);
    }
    if (inOrder)
        return;
    const QSignalBlocker quiet(this);
    // Taking the rows out of the tree drops the current row and the selection, so both are
    // remembered as item pointers, which stay valid through the move.
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // The rows belong to no tree from here until addChildren puts them back.
    QList<QTreeWidgetItem*> rows = invisibleRootItem()->takeChildren();
    std::vector<std::pair<QString, QTreeWidgetItem*>> keyed;
    keyed.reserve(size_t(rows.size()));
    for (QTreeWidgetItem* i : rows)
        keyed.emplace_back(ListRow::textOf(i, m_sortKey).toCaseFolded(), i);
    // Descending order swaps the comparison instead of reversing the result, so rows with equal
    // keys, such as "Ab" and "ab", keep their relative order in both directions.
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    for (qsizetype r = 0; r < rows.size(); ++r)
        rows[r] = keyed[size_t(r)].second;
    invisibleRootItem()->addChildren(rows);
    // NoUpdate makes the row current without selecting it; the selection is then restored from its
    // own list.
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* i : selected)
        i->setSelected(true);
}

void ReportList::startLabelEdit(int row)
{
    QTreeWidgetItem* i = item(row);
    {
        const QSignalBlocker quiet(this);
        // Rows are made without the editable flag, and editItem opens no editor without it.
        // closeEditor takes it away again.
        i->setFlags(i->flags() | Qt::ItemIsEditable);
    }
    editItem(i, 0);
}

QLineEdit* ReportList::labelEditor() const
{
    // An editor already closed is hidden at once but deleted later, so it can still be among the
    // children; only a visible one counts.
    for (QLineEdit* e : viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

bool ReportList::endLabelEdit()
{
    QLineEdit* editor = labelEditor();
    if (!editor)
        return true;
    if (numberRuleOf(editor) && !checkNumber(editor))
        return false;
    QAbstractItemDelegate* delegate = itemDelegate();
    // Commit comes before close, because the text is read from the editor. The view listens to
    // these delegate signals, so the text goes through setModelData just as it does on Enter.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void ReportList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    const QSignalBlocker quiet(this);
    // Which row was being edited is not recorded, so the flag is cleared on all of them. This runs
    // however the edit ends, Esc included.
    for (int r = 0; r < rowCount(); ++r) {
        QTreeWidgetItem* i = topLevelItem(r);
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    }
}

} // namespace vv::ui
