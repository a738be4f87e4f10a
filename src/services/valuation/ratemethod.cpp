/*
 * Builds a table with a 0 for each asked product, or each product and godown, and lets rate
 * sources fill it in turn. The request's method picks the first source; for the purchase methods
 * the opening-stock rate and, if asked for, the latest kind-147 line are then read for what is
 * still 0. A rate once found is not replaced by a later source, so the order of the reads is the
 * order of priority. The godown version takes the same steps on pair keys and passes the master
 * methods to the plain version.
 */
#include "services/valuation/ratemethod.h"

#include "services/rates/landing.h"
#include "services/rates/rates.h"
#include "services/servicecommon.h"
#include "services/valuation/valuation.h"

namespace vv::services::valuation {

namespace {

std::vector<int> kindsOf(const QString& text)
{
    std::vector<int> ids;
    for (long id : parseIdList(text))
        ids.push_back(static_cast<int>(id));
    return ids;
}

} // namespace

std::vector<int> purchaseKinds() { return kindsOf(kPurchaseKinds); }
std::vector<int> saleKinds() { return kindsOf(kSaleKinds); }
std::vector<int> movementSaleKinds()
{
    std::vector<int> kinds = saleKinds();
    // saleKinds builds a new list at each call, so adding 210 here leaves the sales kinds of the
    // valuation as they are.
    kinds.push_back(210);
    return kinds;
}

std::unordered_map<long, double> methodRates(db::Connection& year, db::Connection& mst, const RateMethodRequest& r,
                                             const UnitOf& unitOf)
{
    std::unordered_map<long, double> rate;
    // The zeros must be in place before a source is read: take fills existing entries only, and
    // valuationRows looks its products up with at(), which throws for a missing key.
    for (const auto& [id, unit] : unitOf)
        rate.emplace(id, 0.0);
    const auto wanting = [&] {
        UnitOf left;
        for (const auto& [id, unit] : unitOf)
            if (rate[id] == 0)
                left.emplace(id, unit);
        return left;
    };
    // Ids nobody asked for are dropped, and an earlier rate stands: with 12.5 in place, an 11 from
    // a later source changes nothing.
    const auto take = [&](const std::unordered_map<long, double>& found) {
        for (const auto& [id, value] : found)
            if (auto it = rate.find(id); it != rate.end() && it->second == 0)
                it->second = value;
    };
    const rates::LineScope purchases{r.companyId, r.yearId, r.purchaseKinds, r.godownId, r.locationId};

    bool purchaseMethod = true;
    switch (r.method) {
    case 0:
        take(rates::lastLineRates(year, mst, purchases, r.date, unitOf));
        break;
    case 1:
        take(rates::lastLineRates(year, mst, {r.companyId, r.yearId, r.saleKinds, r.godownId, r.locationId}, r.date,
                                  unitOf));
        purchaseMethod = false;
        break;
    case 2:
        take(rates::generalRates(mst, r.companyId, r.date, rates::kPurchase, unitOf));
        break;
    case 3:
        take(rates::generalRates(mst, r.companyId, r.date, rates::kSale, unitOf));
        purchaseMethod = false;
        break;
    case 4:
        if (r.revised == RevisedRate::RevisedPurchase) {
            take(rates::revisedPurchaseRates(year, purchases, r.date, unitOf));
        } else if (r.revised == RevisedRate::NetLine) {
            // A latest line without quantity gives no net rate: the fall-backs decide.
            take(rates::landedRates(year, mst, purchases, r.date, unitOf, true));
        } else {
            std::vector<long> kinds(r.purchaseKinds.begin(), r.purchaseKinds.end());
            const rates::LandingQuery q{r.companyId, r.yearId, r.date, 0, kinds, r.godownId, r.locationId, 0};
            take(rates::landingRates(year, mst, q, unitOf));
        }
        break;
    default:
        // An unknown method leaves before the fall-backs, so every product stays at 0 even if it
        // has an opening-stock rate. stockValue relies on this when it passes -1.
        return rate;
    }
    if (!purchaseMethod || r.fallBack == RateFallBack::None)
        return rate;
    if (const UnitOf left = wanting(); !left.empty())
        take(rates::openingStockRates(year, mst, r.companyId, r.yearId, left));
    // The list of products still at 0 is made afresh: if three were left and the opening stock
    // priced two, only the third is looked up here.
    if (r.fallBack == RateFallBack::OpeningStockThen147)
        if (const UnitOf left = wanting(); !left.empty())
            take(rates::lastLineRates(year, mst, {r.companyId, r.yearId, {147}, r.godownId, r.locationId}, r.date,
                                      left));
    return rate;
}

GodownRates methodRatesByGodown(db::Connection& year, db::Connection& mst, const RateMethodRequest& r,
                                const UnitOf& unitOf, const std::vector<int>& godowns)
{
    GodownRates rate(unitOf.size() * godowns.size());
    for (const auto& [id, unit] : unitOf)
        for (const int g : godowns)
            rate[godownPair(id, g)] = 0.0;
    // Sets the product's godowns still without a rate to `value`.
    const auto fill = [&](long id, double value) {
        for (const int g : godowns)
            if (double* v = rate.find(godownPair(id, g)); v && *v == 0)
                *v = value;
    };
    // These rates do not depend on a godown, so one product rate is copied to each pair. With
    // godown 0 in the copied request, the kind-147 fall-back of method 2 also reads over every
    // godown.
    if (r.method == 2 || r.method == 3) {
        RateMethodRequest any = r;
        any.godownId = 0;
        for (const auto& [id, value] : methodRates(year, mst, any, unitOf))
            for (const int g : godowns)
                if (double* v = rate.find(godownPair(id, g)))
                    *v = value;
        return rate;
    }
    const auto take = [&](const rates::ByGodown& found) {
        found.forEach([&](qint64 pair, double value) {
            if (double* v = rate.find(pair); v && *v == 0)
                *v = value;
        });
    };
    const rates::LineScope purchases{r.companyId, r.yearId, r.purchaseKinds, 0, r.locationId};
    bool purchaseMethod = true;
    switch (r.method) {
    case 0:
        take(rates::lastLineRatesByGodown(year, mst, purchases, r.date, unitOf));
        break;
    case 1:
        take(rates::lastLineRatesByGodown(year, mst, {r.companyId, r.yearId, r.saleKinds, 0, r.locationId}, r.date,
                                          unitOf));
        purchaseMethod = false;
        break;
    case 4:
        // This return also passes over the fall-backs, so every pair is still 0 when the caller
        // gets the table.
        if (r.revised == RevisedRate::Landing)
            return rate;  // the landing rate is read godown by godown through methodRates
        if (r.revised == RevisedRate::RevisedPurchase)
            take(rates::revisedPurchaseRatesByGodown(year, purchases, r.date, unitOf));
        else
            take(rates::landedRatesByGodown(year, mst, purchases, r.date, unitOf, true));
        break;
    default:
        return rate;
    }
    if (!purchaseMethod || r.fallBack == RateFallBack::None)
        return rate;
    // One godown at 0 is enough to list the product, and break avoids testing the rest. The
    // pointer from find is used untested because every pair was seeded at the top; keep that
    // seeding if the key changes.
    const auto wanting = [&] {
        UnitOf left;
        for (const auto& [id, unit] : unitOf)
            for (const int g : godowns)
                if (*rate.find(godownPair(id, g)) == 0) {
                    left.emplace(id, unit);
                    break;
                }
        return left;
    };
    // Opening-stock rates come per product. With a rate of 40 and godowns at 38 and 0, the first
    // keeps 38 and the second gets 40.
    if (const UnitOf left = wanting(); !left.empty())
        for (const auto& [id, value] : rates::openingStockRates(year, mst, r.companyId, r.yearId, left))
            fill(id, value);
    if (r.fallBack == RateFallBack::OpeningStockThen147)
        if (const UnitOf left = wanting(); !left.empty())
            take(rates::lastLineRatesByGodown(year, mst, {r.companyId, r.yearId, {147}, 0, r.locationId}, r.date, left));
    return rate;
}

} // namespace vv::services::valuation
