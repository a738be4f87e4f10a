#include "services/stock/bygodown.h"

#include "services/units/units.h"

#include <memory>
#include <unordered_set>

namespace vv::services::stock {

GodownQuantities godownQuantities(db::Connection& year, db::Connection& mst, const MoveScope& s,
                                  const KindLists& kinds, const QDate& from, const QDate& to,
                                  const ReportUnits& units)
{
    GodownQuantities out;
    if (units.empty())
        return out;
    out.reserve(units.size() * 4);
    std::unordered_set<int> in(kinds.in.begin(), kinds.in.end()), isu(kinds.out.begin(), kinds.out.end());
    const db::Value start = isoDay(from), end = isoDayAfter(to);

    // Lines are told apart by unit only where a product is asked in a unit
    // of its own; in the first unit BasQty serves every line.
    bool byUnit = false;
    for (const auto& [id, unit] : units)
        byUnit = byUnit || unit != 0;

    // Columns: product, godown, kind, unit, BasQty and Qty up to the end,
    // BasQty and Qty within the period. Kind -1 counts to the closing alone:
    // the opening stock whatever its date, and kind 147 after the end. The
    // lines up to the end are grouped by kind only, the period's share summed
    // beside them, so a product and godown gives one row per kind.
    const QString unitColumn = byUnit ? QStringLiteral("UnitId") : QStringLiteral("-1");
    const QString lineUnit = byUnit ? QStringLiteral("SF2.UnitId") : QStringLiteral("-1");
    const QString lineQty = byUnit ? QStringLiteral("sum(SF2.Qty)") : QStringLiteral("0");
    db::Params params{s.companyId, s.yearId};
    QString sql = QStringLiteral("SELECT PrdId, GdnId, -1, %1, sum(BasQty), %2, 0, 0 FROM OpStk "
                                 "WHERE NewId = ? AND OldId = ?")
                      .arg(unitColumn, byUnit ? QStringLiteral("sum(Qty)") : QStringLiteral("0"));
    const auto scopeFilters = [&](const QString& godown, const QString& location) {
        if (s.godownId > 0) {
            sql += QStringLiteral(" AND ") + godown + QStringLiteral(" = ?");
            params.push_back(s.godownId);
        }
        if (s.locationId > 0) {
            sql += QStringLiteral(" AND ") + location + QStringLiteral(" = ?");
            params.push_back(s.locationId);
        }
    };
    scopeFilters(QStringLiteral("GdnId"), QStringLiteral("LocId"));
    sql += QStringLiteral(" GROUP BY 1, 2, 4 UNION ALL SELECT SF2.PrdId, SF2.PGdnId, SF1.DocId, %1, sum(SF2.BasQty), "
                          "%2, total(iif(SF1.DocDate >= ?, SF2.BasQty, 0)), %3 FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
                          "WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate < ?")
               .arg(lineUnit, lineQty,
                    byUnit ? QStringLiteral("total(iif(SF1.DocDate >= ?, SF2.Qty, 0))") : QStringLiteral("0"));
    params.push_back(start);
    if (byUnit)
        params.push_back(start);
    params.insert(params.end(), {s.companyId, s.yearId, end});
    scopeFilters(QStringLiteral("SF2.PGdnId"), QStringLiteral("SF1.LocId"));
    sql += QStringLiteral(" GROUP BY 1, 2, 3, 4 UNION ALL SELECT SF2.PrdId, SF2.PGdnId, -1, %1, sum(SF2.BasQty), %2, 0, 0 "
                          "FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? "
                          "AND SF1.DocId = 147 AND NOT coalesce(SF1.DocDate < ?, 0)")
               .arg(lineUnit, lineQty);
    params.insert(params.end(), {s.companyId, s.yearId, end});
    scopeFilters(QStringLiteral("SF2.PGdnId"), QStringLiteral("SF1.LocId"));
    sql += QStringLiteral(" GROUP BY 1, 2, 4");

    std::unique_ptr<units::UnitConverter> cnv;
    // The quantity of a row's pair of columns in the product's report unit.
    const auto qtyOf = [&](long product, int asked, int lineUnit, double basQty, double qty) {
        if (asked == 0)
            return basQty;
        if (lineUnit == asked)
            return qty;
        if (!cnv)
            cnv = std::make_unique<units::UnitConverter>(mst, s.companyId);
        return cnv->qtyOrKeep(product, lineUnit, asked, qty);
    };
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const long product = static_cast<long>(r[0].toInt());
        const auto unit = units.find(product);
        if (unit == units.end())
            return true;
        const int kind = static_cast<int>(r[2].toInt());
        const int lineUnit = static_cast<int>(r[3].toInt());
        const double upToEnd = qtyOf(product, unit->second, lineUnit, r[4].toDouble(), r[5].toDouble());
        GodownQty& g = out[{product, static_cast<int>(r[1].toInt())}];
        if (kind == -1) {
            g.closing += upToEnd;
            return true;
        }
        const bool isIn = in.count(kind) != 0, isOut = isu.count(kind) != 0;
        // As the position counts a line: kind 147 always, the kind lists up to the day.
        const int sign = (kind == 147 ? 1 : 0) + (isIn ? 1 : 0) - (isOut ? 1 : 0);
        g.closing += sign * upToEnd;
        if (isIn || isOut) {
            const double inPeriod = qtyOf(product, unit->second, lineUnit, r[6].toDouble(), r[7].toDouble());
            if (isIn)
                g.in += inPeriod;
            if (isOut)
                g.out += inPeriod;
        }
        return true;
    });
    return out;
}

} // namespace vv::services::stock
