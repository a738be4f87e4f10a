#pragma once
// The rate of each of a list of products by a rate method, one statement per
// rate source in use (never a look-up per product):
//   0 last purchase: the latest line of a purchase kind on or before the date;
//   1 last sale: the latest line of a sales kind;
//   2 master purchase, 3 master sale: the latest general rate of the master;
//   4 last revised: the landing rate of the latest purchase line, or (the bank
//     stock statement) the net rate of that line after its discounts and
//     charges.
// While a purchase method (0, 2, 4) finds 0 the report's fall-backs are tried
// in order: the opening-stock rate, then the latest line of kind 147. The
// sales methods have none. Every asked product is in the result, 0 when no
// source gives a rate.

#include "common/flatmap.h"
#include "platform/db/connection.h"

#include <QDate>
#include <unordered_map>
#include <vector>

namespace vv::services::valuation {

enum class RateFallBack {
    None,
    OpeningStock,          // movement, bank, slow, fast and non-moving items
    OpeningStockThen147,   // the stock valuation
};

enum class RevisedRate {
    Landing,  // the landing rate (valuation, movement)
    // The net line rate of the latest purchase; a latest line without
    // quantity gives none, so the fall-backs decide (bank statement, year-end carry).
    NetLine,
    // The year-end carry's revised purchase rate: the latest purchase line's
    // net rate per base unit with its excise (rates::revisedPurchaseRatesByGodown);
    // a latest line without quantity gives none.
    RevisedPurchase,
};

struct RateMethodRequest {
    int companyId = 0;
    int yearId = 0;
    QDate date;
    int godownId = 0;    // 0: every godown
    int locationId = 0;  // 0: every location
    int method = 0;      // 0..4; another method gives 0 for every product
    std::vector<int> purchaseKinds;
    std::vector<int> saleKinds;
    RateFallBack fallBack = RateFallBack::OpeningStockThen147;
    RevisedRate revised = RevisedRate::Landing;
};

// The fixed kind lists of the stock reports.
std::vector<int> purchaseKinds();
std::vector<int> saleKinds();
// The sales kinds of the movement report: retail bills (210) added.
std::vector<int> movementSaleKinds();

// Products and the unit each is wanted in (0: the first unit).
using UnitOf = std::unordered_map<long, int>;

std::unordered_map<long, double> methodRates(db::Connection& year, db::Connection& mst, const RateMethodRequest& r,
                                             const UnitOf& unitOf);

// methodRates in each of the godowns at once (r.godownId is not read): by
// product and godown (godownPair), every asked pair present. The line sources are read
// godown by godown in one statement each; the master rates and the
// fall-backs, which no godown changes, once.
using GodownRates = FlatMap<double>;
GodownRates methodRatesByGodown(db::Connection& year, db::Connection& mst, const RateMethodRequest& r,
                                const UnitOf& unitOf, const std::vector<int>& godowns);

} // namespace vv::services::valuation
