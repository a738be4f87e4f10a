#pragma once
// A party's own stock with us: what its stock-engine documents (header party)
// received from it less what they issued to it, per product, before a date.
// A godown is the document's own (the header godown). In a unit the lines of
// the asked location count, each converted; the base quantity (unit 0) sums
// every location.

#include "platform/db/connection.h"
#include "services/stock/stock.h"

#include <QDate>
#include <unordered_map>

namespace vv::services::stock {

struct PartyScope {
    int companyId = 0;
    int yearId = 0;
    long partyId = 0;
    int godownId = 0;    // 0 or less: every godown (the header godown)
    int locationId = 0;  // 0 or less: every location; unit 0 takes every one
};

// Net quantity of every product the party moved before `before`, each in the
// unit `unitOf` gives it (0 or missing: the first unit, BasQty). One grouped
// statement by product and unit; `products` limits the products read.
std::unordered_map<long, double> partyPositions(db::Connection& year, db::Connection& mst, const PartyScope& scope,
                                                const KindLists& kinds, const QDate& before,
                                                const std::unordered_map<long, int>& unitOf,
                                                const ProductIds& products = std::nullopt);

} // namespace vv::services::stock
