#include "services/reports/stockvaluation.h"

#include "services/valuation/valuation.h"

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
        progress);
}

} // namespace vv::reports
