#pragma once
// What the "Product Selection" popup lists and hands back. Its product lists
// are never read whole: they come in pages, in list order (the trimmed,
// upper-cased name, then the id), read through the name index from the first
// name not below the typed text; a page goes on from the row before or after
// it. A group filter narrows a list to one main group or one sub group.

#include "platform/db/connection.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vv::masters::products {

struct PopupRow {
    long id = 0;
    QString name;  // as stored
    QString key;   // the list order: the trimmed, upper-cased name
};

// 0: not chosen. A sub group narrows to its products, a main group alone to
// the products of all its sub groups.
struct GroupFilter {
    long mainGroupId = 0;
    long subGroupId = 0;
};

// Up to `count` rows from the first whose name, trimmed and upper-cased, is
// not below the typed text trimmed and upper-cased.
std::vector<PopupRow> popupPageFrom(db::Connection& mst, int companyId, const GroupFilter& filter,
                                    const QString& typed, int count);
// Up to `count` rows after `last` (in list order), and before `first` (in list order too).
std::vector<PopupRow> popupPageAfter(db::Connection& mst, int companyId, const GroupFilter& filter,
                                     const PopupRow& last, int count);
std::vector<PopupRow> popupPageBefore(db::Connection& mst, int companyId, const GroupFilter& filter,
                                      const PopupRow& first, int count);

struct GroupRow {
    long id = 0;
    QString name;
};
// The company's main groups, and the sub groups of one main group, by name.
std::vector<GroupRow> popupMainGroups(db::Connection& mst, int companyId);
std::vector<GroupRow> popupSubGroups(db::Connection& mst, int companyId, long mainGroupId);
// A typed group name (trimmed, upper-cased) to its id; 0 when none. A sub
// group is the first of that name under any main group, whichever is chosen.
long mainGroupIdByName(db::Connection& mst, int companyId, const QString& text);
long subGroupIdByName(db::Connection& mst, int companyId, const QString& text);

// The product a typed name picks: its name trimmed and upper-cased equals the
// text trimmed and upper-cased (the lowest id when several do).
struct PickedProduct {
    long id = 0;
    QString name, code;
    long unit1 = 0;
    QString noCtrl;
    std::array<long, 5> partIds{};
    std::array<QString, 5> partNames;
};
std::optional<PickedProduct> pickProduct(db::Connection& mst, int companyId, const QString& text);

} // namespace vv::masters::products
