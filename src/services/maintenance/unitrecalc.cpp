#include "services/maintenance/unitrecalc.h"

#include "services/itemdocs/profile.h"
#include "services/units/units.h"

#include <set>

namespace vv::maintenance {

namespace {

// The stock entries whose lines are recomputed: those linked to the year's
// documents, and the excess and shortage vouchers of the year.
const QString kStockEntries = QStringLiteral(
    "SELECT m.EngnFrTrnId FROM MdlsDefM m JOIN SP s ON s.SPId = m.MdlFrTrnId "
    "WHERE m.EngnId = 2 AND m.MdlId IN (20, 2) AND s.NewId = ?1 AND s.OldId = ?2 "
    "UNION SELECT SF1Id FROM SF1 WHERE NewId = ?1 AND OldId = ?2 AND DocId IN (52, 53, 82, 83, 100, 101, 102, 103)");

} // namespace

void fillUnitFactors(db::Connection& y, db::Connection& mst, int companyId, const QString& pairsSql,
                     const db::Params& params)
{
    std::set<std::pair<long, int>> pairs;
    y.scan(pairsSql, params, [&](const db::Connection::RowView& r) {
        pairs.emplace(long(r.integer(0)), int(r.integer(1)));
        return true;
    });
    y.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS unit_factor (PrdId INTEGER, UnitId INTEGER, "
                             "Factor REAL, PRIMARY KEY (PrdId, UnitId))"));
    y.execute(QStringLiteral("DELETE FROM temp.unit_factor"));
    for (const auto& [product, unit] : pairs) {
        double f = 1;
        if (unit != 0) {
            try {
                int a = unit, b = 0;
                f = services::units::convertQty(mst, companyId, product, a, b, 1);
            } catch (const services::units::NoConversion&) {
                f = 1;  // no path: the quantity as it stands
            }
        }
        y.execute(QStringLiteral("INSERT INTO temp.unit_factor (PrdId, UnitId, Factor) VALUES (?, ?, ?)"),
                  {qint64(product), unit, f});
    }
}

UnitRecalcResult recalcUnits(MaintenanceStep& step, db::Connection& mst, const UnitScope& scope)
{
    db::Connection& y = step.cn;
    const db::Params both{scope.companyId, scope.yearId};
    fillUnitFactors(
        y, mst, scope.companyId,
        QStringLiteral("SELECT PrdId, coalesce(UnitId, 0) FROM OpStk WHERE NewId = ?1 AND OldId = ?2 AND RefId = 1 "
                       "UNION SELECT d.PrdId, coalesce(d.UnitId, 0) FROM SPDet d JOIN SP s ON s.SPId = d.SpId "
                       "WHERE s.NewId = ?1 AND s.OldId = ?2 "
                       "UNION SELECT PrdId, coalesce(UnitId, 0) FROM SF2 WHERE SF1Id IN (")
            + kStockEntries
            // The batch rows' pairs by batch first (read from an index), then by product.
            + QStringLiteral(") UNION SELECT e.PrdId, m.UnitId FROM (SELECT DISTINCT PrdEntId, coalesce(UnitId, 0) "
                             "AS UnitId FROM PrdEntDet WHERE NewId = ?1 AND OldId = ?2) m "
                             "JOIN PrdEnt e ON e.PrdEntId = m.PrdEntId"),
        both);
    // The same factors by batch, so the batch rows join them without a
    // look-up of their batch each.
    y.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS batch_factor (PrdEntId INTEGER, UnitId INTEGER, "
                             "Factor REAL, PRIMARY KEY (PrdEntId, UnitId))"));
    y.execute(QStringLiteral("DELETE FROM temp.batch_factor"));
    y.execute(QStringLiteral("INSERT INTO temp.batch_factor (PrdEntId, UnitId, Factor) SELECT e.PrdEntId, f.UnitId, "
                             "f.Factor FROM PrdEnt e JOIN temp.unit_factor f ON f.PrdId = e.PrdId"));
    step.progress(1, 5);

    // The rate per first unit: the rate over the factor (the rate itself
    // for a factor of 0). Rows that already hold the figures are not
    // written: after a change of a few conversions only their lines are.
    struct Set {
        QString assign, changed;
    };
    const auto set = [](const QString& t, const QString& qty, const QString& rate, bool rounded,
                        const QString& qtyExpr = QString()) {
        QString q = (qtyExpr.isEmpty() ? QStringLiteral("%1.%2").arg(t, qty) : qtyExpr) + QStringLiteral(" * f.Factor");
        QString r = QStringLiteral("CASE WHEN f.Factor = 0 THEN %1.%2 ELSE %1.%2 / f.Factor END").arg(t, rate);
        if (rounded) {
            q = QStringLiteral("round(%1, 2)").arg(q);
            r = QStringLiteral("round(%1, 2)").arg(r);
        }
        return Set{QStringLiteral("BasQty = %1, BasRate = %2").arg(q, r),
                   QStringLiteral(" AND (%1.BasQty IS NOT %2 OR %1.BasRate IS NOT %3)").arg(t, q, r)};
    };
    const Set opening = set(QStringLiteral("OpStk"), QStringLiteral("Qty"), QStringLiteral("Rate"), true);
    // A line's base quantity counts its free goods, as the writer stores it
    // and as its stock and batch rows hold it: the trading bill keeps them
    // in Qty3, every other kind in Qty1.
    const QString lineQty = QStringLiteral("(SPDet.Qty + CASE WHEN s.DocId = %1 THEN coalesce(SPDet.Qty3, 0) "
                                           "ELSE coalesce(SPDet.Qty1, 0) END)")
                                .arg(itemdocs::tradingProfile().DocId);
    const Set line = set(QStringLiteral("SPDet"), QString(), QStringLiteral("Rate"), true, lineQty);
    const Set stock = set(QStringLiteral("SF2"), QStringLiteral("Qty"), QStringLiteral("Rate"), true);
    const Set batch = set(QStringLiteral("PrdEntDet"), QStringLiteral("PrdQty"), QStringLiteral("PrdRate"), false);
    UnitRecalcResult out;
    out.opening = y.execute(QStringLiteral("UPDATE OpStk SET ") + opening.assign
                                + QStringLiteral(" FROM temp.unit_factor f WHERE f.PrdId = OpStk.PrdId "
                                                 "AND f.UnitId = coalesce(OpStk.UnitId, 0) AND OpStk.NewId = ?1 "
                                                 "AND OpStk.OldId = ?2 AND OpStk.RefId = 1")
                                + opening.changed,
                            both);
    out.lines = y.execute(QStringLiteral("UPDATE SPDet SET ") + line.assign
                              + QStringLiteral(" FROM temp.unit_factor f, SP s WHERE f.PrdId = SPDet.PrdId "
                                               "AND f.UnitId = coalesce(SPDet.UnitId, 0) AND s.SPId = SPDet.SpId "
                                               "AND s.NewId = ?1 AND s.OldId = ?2")
                              + line.changed,
                          both);
    out.stockLines = y.execute(QStringLiteral("UPDATE SF2 SET ") + stock.assign
                                   + QStringLiteral(" FROM temp.unit_factor f WHERE f.PrdId = SF2.PrdId "
                                                    "AND f.UnitId = coalesce(SF2.UnitId, 0) AND SF2.SF1Id IN (")
                                   + kStockEntries + QStringLiteral(")") + stock.changed,
                               both);
    out.batchRows = y.execute(QStringLiteral("UPDATE PrdEntDet SET ") + batch.assign
                                  + QStringLiteral(" FROM temp.batch_factor f WHERE f.PrdEntId = PrdEntDet.PrdEntId "
                                                   "AND f.UnitId = coalesce(PrdEntDet.UnitId, 0) "
                                                   "AND PrdEntDet.NewId = ?1 AND PrdEntDet.OldId = ?2")
                                  + batch.changed,
                              both);
    step.progress(5, 5);
    y.execute(QStringLiteral("DELETE FROM temp.unit_factor"));
    y.execute(QStringLiteral("DELETE FROM temp.batch_factor"));
    reachedMaintenanceStep(QStringLiteral("units written"));
    return out;
}

} // namespace vv::maintenance
