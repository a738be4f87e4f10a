#pragma once
// A tree of keyed nodes with a tick box on each (the product-group pickers of
// the reports), or without tick boxes (the group trees of the masters).
// Nodes are numbered from 0 in the order they were added, so a node added
// right after its parent has the parent's number plus one. Ticking a node
// changes no other node; nodeCheck lets the window decide.
//
// nodeCheck and nodeClick are raised for what the user does, never for what
// the program sets.

#include <QHash>
#include <QString>
#include <QTreeWidget>
#include <vector>

namespace vv::ui {

class CheckTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CheckTree(QWidget* parent = nullptr);

    // Adds a node under the node with parentKey (at the top when it is
    // empty); returns its number. A key already used, or an unknown parent,
    // throws std::invalid_argument.
    int addNode(const QString& parentKey, const QString& key, const QString& text);
    int nodeCount() const { return int(m_nodes.size()); }
    void clearNodes();

    int indexOfKey(const QString& key) const;  // -1 when no node has it
    QString key(int node) const;
    QString text(int node) const;
    int parentOf(int node) const;  // -1 for a top node
    int childCount(int node) const;
    int child(int node, int n) const;  // the node's n-th child, from 0

    bool checkBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool on);
    bool isChecked(int node) const;
    void setChecked(int node, bool checked);

    bool isNodeExpanded(int node) const;
    void setNodeExpanded(int node, bool expanded);

    int selectedNode() const;  // -1 for none
    void selectNode(int node);

signals:
    void nodeCheck(int node);
    void nodeClick(int node);
    void collapse(int node);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* nodeItem(int node) const;
    int numberOf(const QTreeWidgetItem* item) const;
    void onItemChanged(QTreeWidgetItem* item, int column);

    std::vector<QTreeWidgetItem*> m_nodes;
    QHash<QString, int> m_keys;
    bool m_checkBoxes = true;
};

} // namespace vv::ui
