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
    const QString unitColumn = byUnit ? QStringLiteral("UnitId") : QStringLiteral("-1");

    // Opening stock: kind -1, counted whatever its date. The lines: period
    // code 0 before the start, 1 within the period, 2 after it (kind 147 only).
    db::Params params{s.companyId, s.yearId};
    QString sql = QStringLiteral("SELECT PrdId, GdnId, -1, %1, 0, sum(BasQty), sum(Qty) FROM OpStk "
                                 "WHERE NewId = ? AND OldId = ?")
                      .arg(unitColumn);
    if (s.godownId > 0) {
        sql += QStringLiteral(" AND GdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND LocId = ?");
        params.push_back(s.locationId);
    }
    sql += QStringLiteral(" GROUP BY 1, 2, 4 UNION ALL SELECT SF2.PrdId, SF2.PGdnId, SF1.DocId, %1, "
                          "(SF1.DocDate >= ?) + (SF1.DocDate >= ?), sum(SF2.BasQty), sum(SF2.Qty) "
                          "FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? "
                          "AND (SF1.DocDate < ? OR SF1.DocId = 147)")
               .arg(byUnit ? QStringLiteral("SF2.UnitId") : QStringLiteral("-1"));
    params.insert(params.end(), {start, end, s.companyId, s.yearId, end});
    if (s.godownId > 0) {
        sql += QStringLiteral(" AND SF2.PGdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND SF1.LocId = ?");
        params.push_back(s.locationId);
    }
    sql += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5");

    std::unique_ptr<units::UnitConverter> cnv;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const long product = static_cast<long>(r[0].toInt());
        const auto unit = units.find(product);
        if (unit == units.end())
            return true;
        const int kind = static_cast<int>(r[2].toInt());
        const int lineUnit = static_cast<int>(r[3].toInt());
        const qint64 period = r[4].toInt();
        const bool inPeriod = period == 1, upToEnd = period != 2;
        double q = 0;
        if (unit->second == 0) {
            q = r[5].toDouble();
        } else if (lineUnit == unit->second) {
            q = r[6].toDouble();
        } else {
            if (!cnv)
                cnv = std::make_unique<units::UnitConverter>(mst, s.companyId);
            q = cnv->qtyOrKeep(product, lineUnit, unit->second, r[6].toDouble());
        }
        GodownQty& g = out[{product, static_cast<int>(r[1].toInt())}];
        if (kind == -1) {
            g.closing += q;
            return true;
        }
        const bool isIn = in.count(kind) != 0, isOut = isu.count(kind) != 0;
        // As the position counts a line: kind 147 always, the kind lists up to the day.
        int sign = kind == 147 ? 1 : 0;
        if (upToEnd)
            sign += (isIn ? 1 : 0) - (isOut ? 1 : 0);
        g.closing += sign * q;
        if (inPeriod && upToEnd) {
            if (isIn)
                g.in += q;
            if (isOut)
                g.out += q;
        }
        return true;
    });
    return out;
}

} // namespace vv::services::stock
