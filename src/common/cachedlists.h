#pragma once
// Reading the cached lists of the open company from its masters file, and
// reading them again when a window needs the masters added since opening.

#include "common/cachedlist.h"

#include <memory>

namespace vv::db {
class Connection;
}

namespace vv {

// The company's products by upper-cased name, name and code in capitals;
// `expectedRows` (the size of a list it replaces) is room made beforehand.
std::shared_ptr<const ProductList> ReadPrdList(db::Connection& masters, int companyId, size_t expectedRows = 0);
// The company's party accounts by name.
std::shared_ptr<const PartyList> ReadPartyList(db::Connection& masters, int companyId);
// Every unit of the masters file by short name.
std::shared_ptr<const UnitList> ReadUnitList(db::Connection& masters);

// Read a list of the open company again into the working context: the
// product list into gRsPrd, gRsPrd2 and gRsPrd3 (one list, three cursors at
// its start), the parties into gRsParty, the units into gRsUnit. Each new
// list replaces the old one whole; a failed read throws and leaves it.
void RequeryPrdLists();
void RequeryPartyList();
void RequeryUnitList();

// Lets go of every cached list of the working context.
void ClearCachedLists();

} // namespace vv
