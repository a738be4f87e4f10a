#pragma once
// The menu tree of the main window and the two menu-state operations that do
// not depend on a user's rights. The names of the items are fixed: the menu
// rights read their last character ("0" a top-level menu, "1" to "5" the level
// of a working item, "X" further controlled items; anything else is always
// available).

#include "app/windowregistry.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace vv::app {

class VUZIrudiv;

struct MenuEntry {
    enum class Kind {
        Menu,       // a top-level menu or a submenu
        Separator,
        Window,     // opens a window
        Command,    // log in, log out, select company, exit
    };
    Kind kind = Kind::Window;
    int depth = 0;  // 0 a top-level menu, 1 its items, 2 the items of a level-1 submenu…
    QString name;
    QString caption;
    QKeySequence shortcut;
    QString window;                   // the window a Window item opens
    Instance instance = Instance::Shared;
    std::optional<int> docId;         // gDocId, set before the window is looked up
    std::optional<int> taxRegKind;    // gTaxRegKind, likewise
    HandOver handOver;                // what the window gets before it shows
};

// Every menu, item and separator of the main window in display order, each
// item after its parent.
const std::vector<MenuEntry>& menuTree();
const MenuEntry* findMenuEntry(const QString& name);

// True for a name that the menu rights control: it ends in "1" to "5", "x" or "X".
bool isWorkingItem(const QString& name);

// The named menu items of the main window in menu order, each after its
// parent, top-level menus included.
QList<QAction*> menuItems(const VUZIrudiv& w);

// The window's own controls other than its menus: not the windows inside the
// work area nor the windows of their own over it.
QList<QWidget*> otherControls(const VUZIrudiv& w);

// Before anybody is logged in: every working item visible and disabled, any
// other control of the window whose name ends in "X" too, and panel 3 reads
// "User: Not log in". Passes over every error.
void DisableMenus(VUZIrudiv& w);
// For the super user: every menu item and the toolbar visible and enabled,
// and any other control whose name ends in "X".
void EnableAllMenus(VUZIrudiv& w);

} // namespace vv::app
