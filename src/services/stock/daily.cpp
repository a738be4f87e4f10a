#include "services/stock/daily.h"

#include "services/units/units.h"

#include <map>
#include <memory>

namespace vv::services::stock {

namespace {

// Up to this many products are read through the product index; more are
// read in one pass over the period's documents.
constexpr size_t kFewProducts = 1000;

} // namespace

std::unordered_map<long, std::vector<DayMove>> dailyMovements(db::Connection& year, db::Connection& mst,
                                                              const MoveScope& s, const KindLists& kinds,
                                                              const QDate& from, const QDate& to,
                                                              const ReportUnits& units)
{
    std::unordered_map<long, std::vector<DayMove>> out;
    if (units.empty() || (kinds.in.empty() && kinds.out.empty()))
        return out;
    std::unordered_map<int, int> signIn, signOut;
    for (int k : kinds.in)
        signIn[k] = 1;
    for (int k : kinds.out)
        signOut[k] = 1;

    std::vector<long> ids;
    ids.reserve(units.size());
    for (const auto& [id, unit] : units)
        ids.push_back(id);
    const bool few = ids.size() <= kFewProducts;
    db::Params params{s.companyId, s.yearId, isoDay(from), isoDayAfter(to)};
    QString sql = QStringLiteral(
                      "SELECT SF2.PrdId, substr(SF1.DocDate, 1, 10), SF1.DocId, SF2.UnitId, sum(SF2.BasQty), "
                      "sum(SF2.Qty) FROM ")
                  + (few ? QStringLiteral("SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id")
                         : QStringLiteral("SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id"))
                  + QStringLiteral(" WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? AND SF1.DocDate < ?");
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
    std::unordered_map<long, std::map<QString, DayMove>> days;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const long product = static_cast<long>(r[0].toInt());
        const auto unit = units.find(product);
        if (unit == units.end())
            return true;
        const int kind = static_cast<int>(r[2].toInt());
        const bool in = signIn.count(kind) != 0, isOut = signOut.count(kind) != 0;
        if (!in && !isOut)
            return true;
        const int lineUnit = static_cast<int>(r[3].toInt());
        double q = 0;
        if (unit->second == 0)
            q = r[4].toDouble();
        else if (lineUnit == unit->second)
            q = r[5].toDouble();
        else
            q = converter().qtyOrKeep(product, lineUnit, unit->second, r[5].toDouble());
        const QString day = r[1].toString();
        DayMove& m = days[product][day];
        if (!m.day.isValid())
            m.day = QDate::fromString(day, Qt::ISODate);
        if (in)
            m.in += q;
        if (isOut)
            m.out += q;
        return true;
    });
    for (auto& [product, byDay] : days) {
        std::vector<DayMove>& list = out[product];
        list.reserve(byDay.size());
        for (auto& [day, m] : byDay)
            list.push_back(m);
    }
    return out;
}

} // namespace vv::services::stock
