#include "services/reports/godownstock.h"

#include "services/servicecommon.h"

#include <map>
#include <unordered_map>

namespace vv::reports {

namespace stk = services::stock;

qint64 PopStkMntGdn(db::Connection& year, db::Connection& mst, db::Connection& work, const stk::KindLists& kinds,
                    const GodownStockCriteria& c, qint64 previousRun, const Progress& progress)
{
    const char* unitColumn = c.unitChoice == 1 ? "coalesce(PrdUnit1Id2, 0)"
                             : c.unitChoice == 2 ? "coalesce(PrdUnit1Id3, 0)"
                                                 : "0";
    db::Params params{c.companyId};
    QString sql = QStringLiteral("SELECT PrdId, %1 FROM PrdMst WHERE NewId = ?").arg(QLatin1String(unitColumn));
    if (c.groupId != 0) {
        sql += QStringLiteral(" AND PrdGrpId = ?");
        params.push_back(static_cast<qint64>(c.groupId));
    }
    sql += QStringLiteral(" ORDER BY PrdName, PrdId");
    std::vector<std::pair<long, int>> products;
    std::map<int, std::vector<long>> byUnit;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        products.emplace_back(static_cast<long>(r[0].toInt()), static_cast<int>(r[1].toInt()));
        byUnit[static_cast<int>(r[1].toInt())].push_back(static_cast<long>(r[0].toInt()));
        return true;
    });
    std::vector<int> godowns;
    const db::Recordset g =
        c.godownId > 0 ? mst.query(QStringLiteral("SELECT GdnId FROM GdnMst WHERE GdnId = ?"), {c.godownId})
                       : mst.query(QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? ORDER BY GdnName, GdnId"),
                                   {c.companyId});
    for (const auto& row : g.rows())
        godowns.push_back(static_cast<int>(row[0].toInt()));

    struct Qty {
        double closing = 0, in = 0, out = 0;
    };
    // Keyed by godown, then product.
    std::unordered_map<int, std::unordered_map<long, Qty>> qty;
    if (!products.empty())
        for (int gdn : godowns)
            for (const auto& [unit, ids] : byUnit) {
                auto& q = qty[gdn];
                const stk::StockScope scope{c.companyId, c.yearId, gdn, c.locationId, 0, unit};
                const stk::MoveScope move{c.companyId, c.yearId, gdn, c.locationId, unit};
                for (const auto& [id, v] : stk::positions(year, mst, scope, kinds, services::PosKind::Closing, c.to, 0, ids))
                    q[id].closing = v;
                if (!kinds.in.empty())
                    for (const auto& [id, v] : stk::movements(year, mst, move, kinds.in, c.from, c.to, 0, ids))
                        q[id].in = v;
                if (!kinds.out.empty())
                    for (const auto& [id, v] : stk::movements(year, mst, move, kinds.out, c.from, c.to, 0, ids))
                        q[id].out = v;
            }

    static const QString kInsert = QStringLiteral("INSERT INTO StkMntGdn (StkGdnId, PrdId, GdnId, OpQty, ClStk, RctQty, "
                                                  "IsuQty, Rate) VALUES (?, ?, ?, ?, ?, ?, ?, 0)");
    return replaceRun(
        work, kStkMntGdn, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("PopStkMntGdn"), static_cast<qint64>(products.size() * godowns.size()));
            for (const auto& [product, unit] : products)
                for (int gdn : godowns) {
                    const Qty q = qty[gdn][product];
                    w.insert(kInsert, {w.runId(), static_cast<qint64>(product), gdn, q.closing - q.in + q.out,
                                       q.closing, q.in, q.out});
                    w.advance();
                }
        },
        progress);
}

} // namespace vv::reports
