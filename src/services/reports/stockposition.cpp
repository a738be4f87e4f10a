/*
 * Compares each product's closing stock with its minimum and maximum levels and writes the
 * shortfall or excess to a work-table run. Products come from the query shared with the stock
 * movement run, stock from one call per report unit, and levels from a single query. Both are held
 * in maps by product id and joined in the final write pass, where a product missing from either
 * map counts as 0. The closing filter sees the stock alone, never the levels.
 */
#include "services/reports/stockposition.h"

#include "services/servicecommon.h"

#include <map>
#include <unordered_map>

namespace vv::reports {

namespace stk = services::stock;

qint64 FillStkPos(db::Connection& year, db::Connection& mst, db::Connection& work, const stk::KindLists& kinds,
                  const StockPositionCriteria& c, qint64 previousRun, const Progress& progress)
{
    const std::vector<ReportProduct> products = productsOfSubGroups(mst, c.companyId, c.subGroups, 0, c.unitChoice);
    std::map<int, std::vector<long>> byUnit;
    std::vector<long> ids;
    for (const ReportProduct& p : products) {
        byUnit[p.unitId].push_back(p.id);
        ids.push_back(p.id);
    }
    std::unordered_map<long, double> stock;
    for (const auto& [unit, list] : byUnit) {
        const stk::StockScope scope{c.companyId, c.yearId, c.godownId, c.locationId, 0, unit};
        for (const auto& [id, q] : stk::positions(year, mst, scope, kinds, services::PosKind::Closing, c.date, 0, list))
            stock[id] = q;
    }
    // The levels in one read: for every godown the sums over the product's
    // godown rows; for one godown that godown's first row alone.
    std::unordered_map<long, std::pair<double, double>> levels;
    // With no products there is nothing to look up; the run is still replaced, just without rows.
    if (!ids.empty()) {
        db::Params params{c.companyId, services::idList(ids)};
        QString sql;
        if (c.godownId > 0) {
            sql = QStringLiteral("SELECT PrdId, MinLevel, MaxLevel FROM PrdGdnSet WHERE NewId = ? "
                                 "AND PrdId IN (SELECT value FROM json_each(?)) AND GdnId = ? "
                                 "ORDER BY PrdId, PrdGdnSetId");
            params.push_back(c.godownId);
        } else {
            sql = QStringLiteral("SELECT PrdId, total(MinLevel), total(MaxLevel) FROM PrdGdnSet WHERE NewId = ? "
                                 "AND PrdId IN (SELECT value FROM json_each(?)) GROUP BY PrdId");
        }
        mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            // For a single godown the rows arrive in PrdGdnSetId order and try_emplace ignores a
            // key it already holds, so the lowest id wins. Plain assignment would keep the last
            // row instead.
            levels.try_emplace(static_cast<long>(r[0].toInt()), r[1].toDouble(), r[2].toDouble());
            return true;
        });
    }
    static const QString kInsert = QStringLiteral("INSERT INTO StkPos (StkPosId, PrdId, BalStk, MinLevel, MaxLevel, "
                                                  "Dificit, OverStk) VALUES (?, ?, ?, ?, ?, ?, ?)");
    return replaceRun(
        work, kStkPos, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Populating"), static_cast<qint64>(products.size()));
            for (const ReportProduct& p : products) {
                w.advance();
                const auto s = stock.find(p.id);
                const double bal = s == stock.end() ? 0.0 : s->second;
                if (!ChkClStk(c.closing, c.comparison, c.compareQty, bal))
                    continue;
                const auto l = levels.find(p.id);
                const double min = l == levels.end() ? 0.0 : l->second.first;
                const double max = l == levels.end() ? 0.0 : l->second.second;
                const double deficit = bal < min ? min - bal : 0.0;
                // The bal >= min test keeps the two results exclusive even when the maximum lies
                // below the minimum: stock 15 with min 20 and max 10 gives deficit 5 and over 0.
                // With min 10 and max 50, stock 4 gives deficit 6 and stock 60 gives over 10.
                // Without a level row both limits are 0, so stock 60 is all over.
                const double over = bal >= min && bal > max ? bal - max : 0.0;
                w.insert(kInsert, {w.runId(), static_cast<qint64>(p.id), bal, min, max, deficit, over});
            }
        },
        progress);
}

} // namespace vv::reports
