#pragma once
// The five part lists (PrdMst1 to PrdMst5) of which product names are composed.
// A product names one entry of each list in PrdId1 to PrdId5 (0: none); its
// PrdName is part 1, then "-" and each further non-empty part, upper-cased.

#include "platform/db/connection.h"

#include <QString>
#include <vector>

namespace vv::masters::products {

struct PartEntry {
    int id = 0;
    QString name;
};

// The company's entries of list k (1 to 5), by name.
std::vector<PartEntry> listParts(db::Connection& mst, int companyId, int k);

// Whether another entry of list k of the company (an id other than exceptId)
// has the same trimmed, upper-cased text. A blank text is never taken.
bool partNameTaken(db::Connection& mst, int companyId, int k, const QString& name, int exceptId);

struct PartSave {
    int list = 1;           // k, 1 to 5
    int id = 0;             // 0 (or an id no longer there) adds a new entry
    QString name;           // stored as typed
    QString previousName;   // the text when the entry was chosen
};
// Adds or renames an entry and, when its trimmed, upper-cased text changed,
// re-composes the names of the products using it, all in one transaction.
// Returns the entry's id. A name taken meanwhile refuses the save.
int savePart(db::Connection& mst, int companyId, const PartSave& input);

// Deletes an entry no product uses; false (nothing deleted) while one does.
bool partInUse(db::Connection& mst, int k, int id);
bool deletePart(db::Connection& mst, int k, int id);

} // namespace vv::masters::products
