#pragma once
// The node a clerk chooses in a tree: the one clicked, the one collapsed, or
// the one made current (moved to with the arrows, Home, End, the page keys or
// a typed letter). The first node that a tree without a current node makes
// current by itself when it gets the focus is no choice.

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vv::ui {

void onNodeChosen(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> chosen);

} // namespace vv::ui
