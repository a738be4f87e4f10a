#include "services/stock/daily.h"

#include "services/units/units.h"

#include <map>
#include <memory>
#include <unordered_set>

namespace vv::services::stock {

namespace {

// Up to this many products are read through the product index; more are
// read in one pass over the period's documents.
constexpr size_t kFewProducts = 1000;

} // namespace

DailyMoves dailyMovements(db::Connection& year, db::Connection& mst, const MoveScope& s, const KindLists& kinds,
                          const QDate& from, const QDate& to, const ReportUnits& units)
{
    DailyMoves out;
    for (const auto& [id, unit] : units)
        out.opening.emplace(id, 0.0);
    if (units.empty())
        return out;
    const std::unordered_set<int> in(kinds.in.begin(), kinds.in.end()), isu(kinds.out.begin(), kinds.out.end());

    std::vector<long> ids;
    ids.reserve(units.size());
    for (const auto& [id, unit] : units)
        ids.push_back(id);
    const bool few = ids.size() <= kFewProducts;
    const QString start = isoDay(from).toString();
    const db::Value end = isoDayAfter(to);
    // The opening stock (kind -1) and every line up to the end, by day; kind
    // 147 counts whatever its date, as in the position.
    db::Params params{s.companyId, s.yearId};
    QString sql = QStringLiteral("SELECT PrdId, '', -1, UnitId, sum(BasQty), sum(Qty) FROM OpStk "
                                 "WHERE NewId = ? AND OldId = ?");
    if (few) {
        sql += QStringLiteral(" AND PrdId IN (SELECT value FROM json_each(?))");
        params.push_back(idList(ids));
    }
    if (s.godownId > 0) {
        sql += QStringLiteral(" AND +GdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND LocId = ?");
        params.push_back(s.locationId);
    }
    sql += QStringLiteral(" GROUP BY 1, 4 UNION ALL SELECT SF2.PrdId, substr(SF1.DocDate, 1, 10), SF1.DocId, "
                          "SF2.UnitId, sum(SF2.BasQty), sum(SF2.Qty) FROM ")
           + (few ? QStringLiteral("SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id")
                  : QStringLiteral("SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id"))
           + QStringLiteral(" WHERE SF1.NewId = ? AND SF1.OldId = ? AND (SF1.DocDate < ? OR SF1.DocId = 147)");
    params.insert(params.end(), {s.companyId, s.yearId, end});
    if (few) {
        sql += QStringLiteral(" AND SF2.PrdId IN (SELECT value FROM json_each(?))");
        params.push_back(idList(ids));
    }
    if (s.godownId > 0) {
        sql += QStringLiteral(" AND +SF2.PGdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND SF1.LocId = ?");
        params.push_back(s.locationId);
    }
    sql += QStringLiteral(" GROUP BY 1, 2, 3, 4");

    std::unique_ptr<units::UnitConverter> cnv;
    const auto converter = [&]() -> const units::UnitConverter& {
        if (!cnv)
            cnv = few ? std::make_unique<units::UnitConverter>(mst, s.companyId, ids)
                      : std::make_unique<units::UnitConverter>(mst, s.companyId);
        return *cnv;
    };
    const QString last = isoDay(to).toString();
    std::unordered_map<long, std::map<QString, DayMove>> days;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const long product = static_cast<long>(r[0].toInt());
        const auto unit = units.find(product);
        if (unit == units.end())
            return true;
        const int kind = static_cast<int>(r[2].toInt());
        const int lineUnit = static_cast<int>(r[3].toInt());
        double q = 0;
        if (unit->second == 0)
            q = r[4].toDouble();
        else if (lineUnit == unit->second)
            q = r[5].toDouble();
        else
            q = converter().qtyOrKeep(product, lineUnit, unit->second, r[5].toDouble());
        double& opening = out.opening[product];
        if (kind == -1) {
            opening += q;
            return true;
        }
        const QString day = r[1].toString();
        const bool isIn = in.count(kind) != 0, isOut = isu.count(kind) != 0;
        if (kind == 147)
            opening += q;
        if (day < start) {
            opening += (isIn ? q : 0) - (isOut ? q : 0);
            return true;
        }
        if (day > last || (!isIn && !isOut))
            return true;
        DayMove& m = days[product][day];
        if (!m.day.isValid())
            m.day = QDate::fromString(day, Qt::ISODate);
        if (isIn)
            m.in += q;
        if (isOut)
            m.out += q;
        return true;
    });
    for (auto& [product, byDay] : days) {
        std::vector<DayMove>& list = out.days[product];
        list.reserve(byDay.size());
        for (auto& [day, m] : byDay)
            list.push_back(m);
    }
    return out;
}

} // namespace vv::services::stock
