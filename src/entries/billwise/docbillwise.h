#pragma once
// The bill-wise adjustment of a saved item document's party item, shown
// after the save's commit. What needs no user (the item of a former party
// removed, an item cut to a smaller amount) ran inside the save.

#include <QString>

namespace vv::itemdocs {
struct ItemDoc;
struct SaveResult;
}

namespace vv::entries {

// `ownEffect` and `partyEffect` are the sides the adjustment window takes
// ("1" and "2" for a sale, "2" and "1" for a purchase). Nothing is shown when
// the save names no party item or already cut it; true when shown. A failure
// is shown under `errorTitle` and lets the window go.
bool adjustSavedDocument(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r, const QString& ownEffect,
                         const QString& partyEffect, const QString& errorTitle);

} // namespace vv::entries
