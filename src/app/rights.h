#pragma once
// Menu rights: the grants of a user (UserRights of the company's security
// file, one row per granted menu item and section), the tree of the main
// window's menus they are ticked in, and how they are applied to the main
// window at login and taken away at log-out. The section is the caption of
// the main window.

#include "app/windowregistry.h"
#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vv::app {

class VUZIrudiv;

// A menu caption as the rights tree shows it: the access-key "&" dropped,
// "&&" shown as "&", and an "&" with a blank on each side kept.
QString rightsCaption(const QString& caption);

// One node of the rights tree. The root ("M", "MainMenu") comes first; every
// other node follows its parent. The tag ties a node to its top-level menu:
// a top-level node carries its own name, the items below it the text of the
// top-level node.
struct RightsNode {
    QString key;
    QString text;
    QString tag;
    QString parentKey;  // empty for the root
    int level = -1;     // -1 the root, 0 a top-level menu, 1 to 5 deeper items; -2 another control
};
std::vector<RightsNode> rightsTree(const VUZIrudiv& w);

// The menu names granted to a user for a section and company, in the order stored.
QStringList userRights(db::Connection& sec, int userId, const QString& section, int companyId);

// Replaces every grant of the user for the section and company with one row
// per name given, in that order, and sets the user's password when one is
// given, all in one transaction. A user who is no longer in the user master
// gets nothing (a user made later under the same id must not inherit the
// grants): the answer is then false. A failure throws and changes nothing.
bool saveUserRights(db::Connection& sec, int userId, const QString& section, int companyId,
                    const QStringList& menuNames, const std::optional<QString>& password = std::nullopt);

// At the login of a user other than the super user: every working menu item
// and the toolbar take the user's grant (visible and enabled, or hidden and
// disabled by a "0" right); an item the user was not granted is visible and
// disabled. A user without any grant gets DisableMenus.
void ApplyUserRights(int userId, const QString& section, db::Connection* cnSec, VUZIrudiv& w, int companyId);

// The menus after a log-out: every working item and the toolbar visible and disabled.
void disableWorkingItems(VUZIrudiv& w);

// Whether the user holds the right of a menu item. An item the rights do not
// control (Log In, Select Company, About…) is everyone's; a working item is
// the super user's always, another user's when it was granted (its item on
// the main window is then shown and enabled), and nobody's while no login holds.
bool holdsMenuRight(const VUZIrudiv& w, const QString& menuName);

// The menu items whose right opens a window: the items of the menu tree that
// open it, kept to those that give it what `handOver` gives (the purchase
// window handed document kind 92 is the purchase menu's, not the
// goods-received note's), and for the entry windows the entry-form setting
// names for a menu, that menu. A window no menu item opens (a report's
// screen, a picker, a search dialog, an entry dialog) stands on the rights
// of the windows it belongs to. Empty for a window that belongs to nothing:
// it is the super user's alone.
QStringList windowRights(const QString& window, const HandOver& handOver = {});

// The windows open to everyone, logged in or not: the login and the company
// selection.
bool isOpenToAll(const QString& window);

// The one test of every road to a window (menu, toolbar, shortcut key,
// document opener, quick add, a window opening another): a hand-over that
// names the right it stands on needs that right; any other needs one of the
// window's rights. A window without rights opens for the super user only;
// with nobody logged in only the windows open to all and those of the items
// the rights never control open.
bool mayOpenWindow(const VUZIrudiv& w, const QString& window, const HandOver& handOver = {});

// "You have no rights for this window."
QString noRightsText();

} // namespace vv::app
