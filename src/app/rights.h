#pragma once
// Menu rights: the grants of a user (UserRights of the company's security
// file, one row per granted menu item and section), the tree of the main
// window's menus they are ticked in, and how they are applied to the main
// window at login and taken away at log-out. The section is the caption of
// the main window.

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

} // namespace vv::app
