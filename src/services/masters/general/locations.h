#pragma once
// Locations of a company (LocMst): the save of a location brought from
// another company by the merge. No window edits locations; a company starts
// with the one its creation writes.

#include "platform/db/connection.h"

#include <QString>
#include <vector>

namespace vv::masters {

// The text columns a copied location carries, in order; its remark is not
// among them (a copy starts with an empty remark).
const std::vector<QString>& locationCopyColumns();

struct LocationCopy {
    db::Params texts;  // follows locationCopyColumns()
    qint64 cityId = 0, stateId = 0, countryId = 0;
};

// Adds the location all or nothing (under a savepoint inside the caller's
// transaction) with the next id; returns the id.
int addCopiedLocation(db::Connection& mst, const LocationCopy& in, int companyId, int userId);

} // namespace vv::masters
