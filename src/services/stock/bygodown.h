#pragma once
// The stock of many products in every godown at once: for each product and
// godown, the closing position at the end of a day (as positions() counts it:
// opening stock and kind 147 whatever their date, the "IN" and "OUT" kinds up
// to the day) and what the "IN" and "OUT" kinds moved in a period, in each
// product's report unit, billed and free together. One grouped statement by
// product, godown, kind and unit over the opening stock and the year's lines.

#include "platform/db/connection.h"
#include "services/stock/daily.h"
#include "services/stock/stock.h"

#include <QDate>
#include <functional>
#include <unordered_map>
#include <utility>

namespace vv::services::stock {

struct GodownQty {
    double closing = 0, in = 0, out = 0;
};

struct ProductGodownHash {
    size_t operator()(const std::pair<long, int>& k) const noexcept
    {
        return std::hash<qint64>()((static_cast<qint64>(k.first) << 20) ^ k.second);
    }
};
using GodownQuantities = std::unordered_map<std::pair<long, int>, GodownQty, ProductGodownHash>;

// Keyed by (product, godown); a pair without rows is missing. The scope's
// godown (above 0) keeps that godown alone; its unit is not read.
GodownQuantities godownQuantities(db::Connection& year, db::Connection& mst,
                                  const MoveScope& scope, const KindLists& kinds, const QDate& from,
                                  const QDate& to, const ReportUnits& units);

} // namespace vv::services::stock
