/*
 * Writes the full grid of products by godowns for a period. The products with their report units
 * and the godowns are read from the masters file, and one call then fetches the quantities keyed
 * by product and godown. The grid is walked inside replaceRun, looking up each pair, so the order
 * of the two lists sets the order of the rows. An empty list on either side gives a run without
 * rows.
 */
#include "services/reports/godownstock.h"

#include "services/reports/rowbatch.h"
#include "services/servicecommon.h"
#include "services/stock/bygodown.h"

#include <map>
#include <unordered_map>

namespace vv::reports {

namespace stk = services::stock;

qint64 PopStkMntGdn(db::Connection& year, db::Connection& mst, db::Connection& work, const stk::KindLists& kinds,
                    const GodownStockCriteria& c, qint64 previousRun, const Progress& progress)
{
    // Any choice other than 1 or 2 selects the constant 0, so every product is reported with unit
    // 0. A product whose second or third unit is null also gets 0.
    const char* unitColumn = c.unitChoice == 1 ? "coalesce(PrdUnit1Id2, 0)"
                             : c.unitChoice == 2 ? "coalesce(PrdUnit1Id3, 0)"
                                                 : "0";
    // Values are bound by position: the company comes first and the group is added only together
    // with its condition.
    db::Params params{c.companyId};
    QString sql = QStringLiteral("SELECT PrdId, %1 FROM PrdMst WHERE NewId = ?").arg(QLatin1String(unitColumn));
    if (c.groupId != 0) {
        sql += QStringLiteral(" AND PrdGrpId = ?");
        params.push_back(static_cast<qint64>(c.groupId));
    }
    sql += QStringLiteral(" ORDER BY PrdName, PrdId");
    std::vector<std::pair<long, int>> products;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        products.emplace_back(static_cast<long>(r[0].toInt()), static_cast<int>(r[1].toInt()));
        return true;
    });
    std::vector<int> godowns;
    // A chosen godown is looked up by its id alone; an id that GdnMst does not hold leaves the
    // list empty.
    const db::Recordset g =
        c.godownId > 0 ? mst.query(QStringLiteral("SELECT GdnId FROM GdnMst WHERE GdnId = ?"), {c.godownId})
                       : mst.query(QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? ORDER BY GdnName, GdnId"),
                                   {c.companyId});
    for (const auto& row : g.rows())
        godowns.push_back(static_cast<int>(row[0].toInt()));

    // One grouped read of every product and godown.
    stk::ReportUnits units;
    for (const auto& [product, unit] : products)
        units.emplace(product, unit);
    const stk::MoveScope scope{c.companyId, c.yearId, c.godownId, c.locationId, 0};
    const auto qty = stk::godownQuantities(year, mst, scope, kinds, c.from, c.to, units);

    return replaceRun(
        work, kStkMntGdn, previousRun,
        [&](RunWriter& w) {
            // The total is the size of the grid: 200 products and 3 godowns make 600.
            w.step(QStringLiteral("PopStkMntGdn"), static_cast<qint64>(products.size() * godowns.size()));
            // Rate is a literal 0 in the row text, so eight columns take only seven values.
            RowBatch rows(w,
                          QStringLiteral("INSERT INTO StkMntGdn (StkGdnId, PrdId, GdnId, OpQty, ClStk, RctQty, IsuQty, "
                                         "Rate) VALUES "),
                          QStringLiteral("(?,?,?,?,?,?,?,0)"), 7, true);
            for (const auto& [product, unit] : products)
                for (int gdn : godowns) {
                    // A pair without an entry counts as all zeros and still gets its row.
                    const auto found = qty.find({product, gdn});
                    const stk::GodownQty q = found == qty.end() ? stk::GodownQty{} : found->second;
                    // Opening is worked back from closing: 12 at the end with 5 received and 3
                    // issued gives 12 - 5 + 3 = 10.
                    rows.add({w.runId(), static_cast<qint64>(product), gdn, q.closing - q.in + q.out, q.closing,
                              q.in, q.out});
                }
            rows.flush();
        },
        progress, PreviousRun::DeletedFirst);
}

} // namespace vv::reports
