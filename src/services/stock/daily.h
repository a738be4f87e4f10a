#pragma once
// The stock moved day by day: for each asked product, every day of a period
// on which it was received or issued, with the day's receipts (the "IN"
// kinds) and issues (the "OUT" kinds) in the product's report unit, free
// quantities included. One grouped statement by product, day, kind and unit
// serves all the products; lines of other kinds give no day.

#include "platform/db/connection.h"
#include "services/stock/stock.h"

#include <QDate>
#include <unordered_map>
#include <vector>

namespace vv::services::stock {

struct DayMove {
    QDate day;
    double in = 0;
    double out = 0;
};

// The report unit of each asked product (0: its first unit).
using ReportUnits = std::unordered_map<long, int>;

struct DailyMoves {
    // The stock before `from`, as positions() counts it ("OP"), of every asked product.
    std::unordered_map<long, double> opening;
    // Days in date order; a product that moved on no day has no entry.
    std::unordered_map<long, std::vector<DayMove>> days;
};

// The scope's unit is not read: each product has its own in `units`. The
// opening comes from the same statement as the days.
DailyMoves dailyMovements(db::Connection& year, db::Connection& mst, const MoveScope& scope, const KindLists& kinds,
                          const QDate& from, const QDate& to, const ReportUnits& units);

} // namespace vv::services::stock
