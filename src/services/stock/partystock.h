#pragma once
// A party's own stock with us: what its stock-engine documents (header party)
// received from it less what they issued to it, per product, before a date.
// Lines count by their line godown and the document's location whatever unit
// is asked, as every other stock figure does.

#include "platform/db/connection.h"
#include "services/stock/stock.h"

#include <QDate>
#include <unordered_map>

namespace vv::services::stock {

struct PartyScope {
    int companyId = 0;
    int yearId = 0;
    long partyId = 0;
    int godownId = 0;    // 0 or less: every godown
    int locationId = 0;  // 0 or less: every location
};

// Net quantity of every product the party moved before `before`, each in the
// unit `unitOf` gives it (0 or missing: the first unit, BasQty). One grouped
// statement by product and unit; `products` limits the products read.
std::unordered_map<long, double> partyPositions(db::Connection& year, db::Connection& mst, const PartyScope& scope,
                                                const KindLists& kinds, const QDate& before,
                                                const std::unordered_map<long, int>& unitOf,
                                                const ProductIds& products = std::nullopt);

} // namespace vv::services::stock
