#pragma once
// The landed cost of one unit of a product from its latest purchase line of
// the year: the line's rate less its two trade discounts, plus its excise,
// then less the bill's discount, plus the bill's tax and other additions,
// less its other deductions, each a percentage of the amount reached so far.
// An empty percentage adds or takes nothing.

#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QDate>
#include <QString>
#include <unordered_map>
#include <vector>

namespace vv::services::rates {

struct LandingQuery {
    int companyId = 0;
    int yearId = 0;
    QDate date;              // lines dated on or before it
    long productId = 0;
    std::vector<long> kinds; // the purchase document kinds
    int godownId = 0;        // 0 or less: every godown (the line's PGdnId)
    int locationId = 0;      // 0 or less: every location (the document's LocId)
    int unitId = 0;          // 0: per base unit
};

// From the latest line (latest date, then the highest document id); 0 when none.
// `mst` is read only when the line's unit has to be converted.
double landingRate(db::Connection& year, db::Connection& mst, const LandingQuery& q);

// The landing rate of many products from one statement (the latest line of
// each by a window function): products without a line are missing; `unitOf`
// names the products and the unit each is wanted in. q.productId and
// q.unitId are not read.
std::unordered_map<long, double> landingRates(db::Connection& year, db::Connection& mst, const LandingQuery& q,
                                              const std::unordered_map<long, int>& unitOf);

} // namespace vv::services::rates

namespace vv {

// On the working context's company, year and files; `kinds` is a
// comma-separated list of document kinds.
double GetLandingRate(const QDate& date, long productId, const QString& kinds, int godownId, int locationId,
                      int unitId);

} // namespace vv
