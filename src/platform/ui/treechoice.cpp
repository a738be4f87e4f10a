#include "platform/ui/treechoice.h"

#include <QEvent>
#include <QMetaObject>
#include <QTreeWidget>

namespace vv::ui {

namespace {

// Notes when the tree gets the focus without a current node: the node it
// then makes current itself is not the clerk's.
class FocusWatch : public QObject {
public:
    explicit FocusWatch(QTreeWidget* tree) : QObject(tree), m_tree(tree) {}
    bool pending = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && !m_tree->currentItem()) {
            pending = true;
            // An empty tree makes nothing current: the note lapses once the focus is in.
            QMetaObject::invokeMethod(this, [this] { pending = false; }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget* m_tree;
};

} // namespace

void onNodeChosen(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> chosen)
{
    if (!tree || !chosen)
        return;
    auto* watch = new FocusWatch(tree);
    tree->installEventFilter(watch);
    const auto take = [chosen](QTreeWidgetItem* item) {
        if (item)
            chosen(item);
    };
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [take](QTreeWidgetItem* item) { take(item); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, take);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [watch, take](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
                         const bool byItself = watch->pending && !previous;
                         watch->pending = false;
                         if (!byItself)
                             take(item);
                     });
}

} // namespace vv::ui
