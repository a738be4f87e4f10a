/*
 * Writes valued stock rows, one per product, to a work table shared by the valuation run and the
 * moving-items runs. Both functions fill a valuation request, let valuationRows supply quantity,
 * unit and rate, and then copy the rows in the order received. The moving-items run also adds up
 * the period's receipts and issues, which it stores as the total or uses to drop products that
 * moved. Reading is finished before replaceRun begins to write.
 */
#include "services/reports/stockvaluation.h"

#include "services/valuation/valuation.h"

#include <map>
#include <unordered_map>

namespace vv::reports {

qint64 buildStockValuation(db::Connection& year, db::Connection& mst, db::Connection& work,
                           const services::stock::KindLists& kinds, const StockValuationRequest& r,
                           qint64 previousRun, const Progress& progress)
{
    namespace val = services::valuation;
    val::ValuationRequest v;
    v.companyId = r.companyId;
    v.yearId = r.yearId;
    v.yearFrom = r.yearFrom;
    v.date = r.date;
    v.kind = services::PosKind::Closing;
    v.subGroupId = r.groupId;
    v.godownId = r.godownId;
    v.locationId = r.locationId;
    v.unitChoice = r.unitChoice;
    // Read before the work file's lock: the run's transaction only writes.
    const std::vector<val::ValuationRow> rows = val::valuationRows(mst, year, kinds, v, r.method);
    // TotQty is the literal 0 in the statement, so only five values are bound; the insert in
    // PopTemTbl binds six.
    static const QString kInsert = QStringLiteral(
        "INSERT INTO TempTbl1 (TempTbl1Id, PrdGrpId, PrdId, BalQty, Rate, TotQty) VALUES (?, ?, ?, ?, ?, 0)");
    return replaceRun(
        work, kTempTbl1, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("PopTempTbl"), static_cast<qint64>(rows.size()));
            for (const val::ValuationRow& p : rows) {
                w.insert(kInsert, {w.runId(), static_cast<qint64>(p.groupId), static_cast<qint64>(p.productId), p.qty,
                                   p.rate});
                w.advance();
            }
        },
        progress, PreviousRun::DeletedFirst);
}

qint64 PopTemTbl(db::Connection& year, db::Connection& mst, db::Connection& work,
                 const services::stock::KindLists& kinds, MovingItems which, const MovingItemsRequest& r,
                 qint64 previousRun, const Progress& progress)
{
    namespace val = services::valuation;
    namespace stk = services::stock;
    // This is the only distinction made between the choices: Slow and Fast take the same path and
    // write the same rows in the same order.
    const bool nonMoving = which == MovingItems::NonMoving;
    val::ValuationRequest v;
    v.companyId = r.companyId;
    v.yearId = r.yearId;
    v.yearFrom = r.yearFrom;
    v.kind = nonMoving ? services::PosKind::Opening : services::PosKind::Closing;
    v.date = nonMoving ? r.from : r.to;
    v.subGroupId = r.groupId;
    v.godownId = r.godownId;
    v.locationId = r.locationId;
    v.unitChoice = r.unitChoice;
    // The last argument dates the rate apart from the stock. For NonMoving the quantity is the
    // opening at r.from while the rate is still as on r.to; for the others both dates are r.to.
    const std::vector<val::ValuationRow> rows =
        val::valuationRows(mst, year, kinds, v, r.method, val::RateFallBack::OpeningStock, r.to);
    std::map<int, std::vector<long>> byUnit;
    // Movements are asked for in the unit each valuation row was given, so that TotQty and BalQty
    // of a row are in the same unit.
    for (const val::ValuationRow& p : rows)
        byUnit[p.unitId].push_back(p.productId);
    std::unordered_map<long, double> moved;
    for (const auto& [unit, ids] : byUnit) {
        const stk::MoveScope move{r.companyId, r.yearId, r.godownId, r.locationId, unit};
        // Both directions add into the same entry, so 12 received and 8 issued give 20, not 4. The
        // += matters: assignment would leave only the issues for a product found in both lists. An
        // empty list is skipped and adds nothing.
        for (const std::vector<int>* list : {&kinds.in, &kinds.out})
            if (!list->empty())
                for (const auto& [id, q] : stk::movements(year, mst, move, *list, r.from, r.to, 0, ids))
                    moved[id] += q;
    }
    static const QString kInsert = QStringLiteral(
        "INSERT INTO TempTbl1 (TempTbl1Id, PrdGrpId, PrdId, BalQty, Rate, TotQty) VALUES (?, ?, ?, ?, ?, ?)");
    return replaceRun(
        work, kTempTbl1, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("PopTemTbl"), static_cast<qint64>(rows.size()));
            for (const val::ValuationRow& p : rows) {
                // Advanced before the non-moving test, so that dropped products still count
                // towards the total set from rows.
                w.advance();
                const auto it = moved.find(p.productId);
                const double total = it == moved.end() ? 0.0 : it->second;
                // A product that received and issued nothing moved nothing (receipts and issues are not negative).
                if (nonMoving && total != 0)
                    continue;
                w.insert(kInsert, {w.runId(), static_cast<qint64>(p.groupId), static_cast<qint64>(p.productId), p.qty,
                                   p.rate, nonMoving ? 0.0 : total});
            }
        },
        progress, PreviousRun::DeletedFirst);
}

} // namespace vv::reports
