/*
 * Keeps one numbering of nodes in step across three places: m_nodes turns a number into its item,
 * m_keys a key into its number, and NumberRole leads from an item Qt reports back to its number.
 * Nodes are only appended or all cleared together, so a number stays valid until clearNodes. Qt's
 * signals are turned into nodeCheck, nodeClick and collapse, while the methods that change the
 * tree hold a QSignalBlocker so that their own changes raise none of them.
 */
#include "platform/ui/checktree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <stdexcept>

namespace vv::ui {

namespace {
constexpr int NumberRole = Qt::UserRole + 1;
// The tick last announced or set by the program. onItemChanged compares with it, because
// itemChanged also fires for changes that are not ticks.
constexpr int LastCheckRole = Qt::UserRole + 2;

[[noreturn]] void outOfRange() { throw std::out_of_range("Index out of bounds"); }

void showTick(QTreeWidgetItem* i, bool on)
{
    if (on) {
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(0, Qt::Unchecked);
        i->setData(0, LastCheckRole, false);
    } else {
        i->setFlags(i->flags() & ~Qt::ItemIsUserCheckable);
        // Dropping the flag alone would leave the box drawn: Qt paints one as long as the item has
        // a check state.
        i->setData(0, Qt::CheckStateRole, QVariant());
        i->setData(0, LastCheckRole, QVariant());
    }
}
} // namespace

CheckTree::CheckTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::itemChanged, this, &CheckTree::onItemChanged);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i, int) { emit nodeClick(numberOf(i)); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { emit collapse(numberOf(i)); });
}

int CheckTree::addNode(const QString& parentKey, const QString& key, const QString& text)
{
    // Both checks come before the item is made, so a throw leaves the tree unchanged. An empty key
    // is never stored in m_keys, so several nodes may go without one.
    if (m_keys.contains(key))
        throw std::invalid_argument("Key is not unique in collection");
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        const int p = indexOfKey(parentKey);
        if (p < 0)
            throw std::invalid_argument("Element not found");
        parent = m_nodes[p];
    }
    const int number = nodeCount();
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, NumberRole, number);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    const QSignalBlocker quiet(this);
    if (m_checkBoxes)
        showTick(item, true);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_nodes.push_back(item);
    if (!key.isEmpty())
        m_keys.insert(key, number);
    item->setData(0, Qt::UserRole, key);
    return number;
}

void CheckTree::clearNodes()
{
    const QSignalBlocker quiet(this);
    // This deletes the items, so the pointers in m_nodes must go with them; the next node added is
    // number 0 again.
    clear();
    m_nodes.clear();
    m_keys.clear();
}

QTreeWidgetItem* CheckTree::nodeItem(int node) const
{
    if (node < 0 || node >= nodeCount())
        outOfRange();
    return m_nodes[node];
}

int CheckTree::numberOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, NumberRole).toInt() : -1;
}

int CheckTree::indexOfKey(const QString& key) const { return m_keys.value(key, -1); }

QString CheckTree::key(int node) const { return nodeItem(node)->data(0, Qt::UserRole).toString(); }

QString CheckTree::text(int node) const { return nodeItem(node)->text(0); }

int CheckTree::parentOf(int node) const
{
    QTreeWidgetItem* p = nodeItem(node)->parent();
    return p ? numberOf(p) : -1;
}

int CheckTree::childCount(int node) const { return nodeItem(node)->childCount(); }

int CheckTree::child(int node, int n) const
{
    QTreeWidgetItem* c = nodeItem(node)->child(n);
    if (!c)
        outOfRange();
    return numberOf(c);
}

void CheckTree::setCheckBoxes(bool on)
{
    // Switching on unticks every node, even when the boxes were already on.
    m_checkBoxes = on;
    const QSignalBlocker quiet(this);
    for (QTreeWidgetItem* i : m_nodes)
        showTick(i, on);
}

bool CheckTree::isChecked(int node) const { return nodeItem(node)->checkState(0) == Qt::Checked; }

void CheckTree::setChecked(int node, bool checked)
{
    QTreeWidgetItem* i = nodeItem(node);
    if (!m_checkBoxes)
        return;
    const QSignalBlocker quiet(this);
    i->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // Recorded here too, so that the user's next change of the tick differs from it and is
    // announced.
    i->setData(0, LastCheckRole, checked);
}

void CheckTree::onItemChanged(QTreeWidgetItem* i, int column)
{
    if (column != 0 || !m_checkBoxes)
        return;
    const bool now = i->checkState(0) == Qt::Checked;
    if (i->data(0, LastCheckRole).toBool() == now)
        return;
    // Stored before the emit: this write raises itemChanged again, and the nested call must find
    // both values equal and stop. A tick by the user (stored false, now true) thus gives one
    // nodeCheck.
    i->setData(0, LastCheckRole, now);
    emit nodeCheck(numberOf(i));
}

bool CheckTree::isNodeExpanded(int node) const { return nodeItem(node)->isExpanded(); }

void CheckTree::setNodeExpanded(int node, bool expanded)
{
    QTreeWidgetItem* i = nodeItem(node);
    const QSignalBlocker quiet(this);
    i->setExpanded(expanded);
}

int CheckTree::selectedNode() const
{
    const QList<QTreeWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? -1 : numberOf(sel.first());
}

void CheckTree::selectNode(int node)
{
    if (node < 0) {
        const QSignalBlocker quiet(this);
        // Only the selection goes; the current item stays, so the arrow keys carry on from there.
        clearSelection();
        return;
    }
    QTreeWidgetItem* i = nodeItem(node);
    const QSignalBlocker quiet(this);
    setCurrentItem(i);
    scrollToItem(i);
}

// Moving the selection with the keys counts as clicking the node reached.
void CheckTree::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    // A key that leaves the current item alone, such as Down on the last node, gives no click.
    if (after && after != before)
        emit nodeClick(numberOf(after));
}

} // namespace vv::ui
