#include "services/stock/bygodown.h"

#include "services/units/units.h"

#include <memory>
#include <unordered_set>

namespace vv::services::stock {

std::map<std::pair<long, int>, GodownQty> godownQuantities(db::Connection& year, db::Connection& mst,
                                                           const MoveScope& s, const KindLists& kinds,
                                                           const QDate& from, const QDate& to,
                                                           const ReportUnits& units)
{
    std::map<std::pair<long, int>, GodownQty> out;
    if (units.empty())
        return out;
    std::unordered_set<int> in(kinds.in.begin(), kinds.in.end()), isu(kinds.out.begin(), kinds.out.end());
    const db::Value start = isoDay(from), end = isoDayAfter(to);

    // Opening stock: kind -1, counted whatever its date.
    db::Params params{s.companyId, s.yearId};
    QString sql = QStringLiteral("SELECT PrdId, GdnId, -1, UnitId, 0, 1, sum(BasQty), sum(Qty) FROM OpStk "
                                 "WHERE NewId = ? AND OldId = ?");
    if (s.godownId > 0) {
        sql += QStringLiteral(" AND GdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND LocId = ?");
        params.push_back(s.locationId);
    }
    sql += QStringLiteral(" GROUP BY 1, 2, 4 UNION ALL SELECT SF2.PrdId, SF2.PGdnId, SF1.DocId, SF2.UnitId, "
                          "SF1.DocDate >= ?, SF1.DocDate < ?, sum(SF2.BasQty), sum(SF2.Qty) "
                          "FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? "
                          "AND (SF1.DocDate < ? OR SF1.DocId = 147)");
    params.insert(params.end(), {start, end, s.companyId, s.yearId, end});
    if (s.godownId > 0) {
        sql += QStringLiteral(" AND SF2.PGdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND SF1.LocId = ?");
        params.push_back(s.locationId);
    }
    sql += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6");

    std::unique_ptr<units::UnitConverter> cnv;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const long product = static_cast<long>(r[0].toInt());
        const auto unit = units.find(product);
        if (unit == units.end())
            return true;
        const int kind = static_cast<int>(r[2].toInt());
        const int lineUnit = static_cast<int>(r[3].toInt());
        const bool inPeriod = r[4].toInt() != 0, upToEnd = r[5].toInt() != 0;
        double q = 0;
        if (unit->second == 0) {
            q = r[6].toDouble();
        } else if (lineUnit == unit->second) {
            q = r[7].toDouble();
        } else {
            if (!cnv)
                cnv = std::make_unique<units::UnitConverter>(mst, s.companyId);
            q = cnv->qtyOrKeep(product, lineUnit, unit->second, r[7].toDouble());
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
