/*
 * Nets a party's document lines per product in two stages. One SQL statement signs, filters and
 * sums them by product, unit and location flag; the groups are then folded in memory, where each
 * product's unit picks the base sum or the converted quantity. Parameters are positional, so they
 * must be pushed in the order their marks appear in the text.
 */
#include "services/stock/partystock.h"

#include "services/rates/rates.h"
#include "services/units/units.h"

namespace vv::services::stock {

std::unordered_map<long, double> partyPositions(db::Connection& year, db::Connection& mst, const PartyScope& scope,
                                                const KindLists& kinds, const QDate& before,
                                                const std::unordered_map<long, int>& unitOf,
                                                const ProductIds& products)
{
    std::unordered_map<long, double> out;
    // With no kind at all the expression would be CASE without a WHEN, which SQL rejects.
    if (kinds.in.empty() && kinds.out.empty())
        return out;
    db::Params params;
    QString sign = QStringLiteral("CASE");
    if (!kinds.in.empty()) {
        sign += QStringLiteral(" WHEN SF1.DocId IN (%1) THEN 1").arg(placeholders(kinds.in.size()));
        for (int k : kinds.in)
            params.push_back(k);
    }
    if (!kinds.out.empty()) {
        sign += QStringLiteral(" WHEN SF1.DocId IN (%1) THEN -1").arg(placeholders(kinds.out.size()));
        for (int k : kinds.out)
            params.push_back(k);
    }
    // Other kinds are not filtered out: their lines add 0, so a product only they name still gets
    // a 0 entry in the base unit.
    sign += QStringLiteral(" ELSE 0 END");
    // Each group also says whether its lines lie in the asked location: a
    // unit's sum keeps those alone, the base sum takes every location.
    const bool located = scope.locationId > 0;
    QString sql = QStringLiteral("SELECT SF2.PrdId, SF2.UnitId, sum(%1 * coalesce(SF2.Qty, 0)), "
                                 "sum(%1 * coalesce(SF2.BasQty, 0)), %2 FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
                                 "WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.PartyId = ? AND SF1.DocDate < ?")
                      .arg(sign, located ? QStringLiteral("coalesce(SF1.LocId = ?, 0)") : QStringLiteral("1"));
    // The sign expression appears twice: its parameters are bound twice.
    const db::Params signParams = params;
    // Inserting from a copy, as a vector cannot insert a range of itself. With in {1,2} and out
    // {3} the list becomes 1,2,3,1,2,3.
    params.insert(params.end(), signParams.begin(), signParams.end());
    // This mark stands in the select list, hence before the WHERE values.
    if (located)
        params.push_back(scope.locationId);
    params.push_back(scope.companyId);
    params.push_back(scope.yearId);
    params.push_back(static_cast<qint64>(scope.partyId));
    params.push_back(isoDay(before));
    if (scope.godownId > 0) {
        sql += QStringLiteral(" AND SF1.GdnId = ?");
        params.push_back(scope.godownId);
    }
    if (products) {
        sql += QStringLiteral(" AND SF2.PrdId IN (SELECT value FROM json_each(?))");
        params.push_back(idList(*products));
    }
    // 5 is the fifth result column, the location flag.
    sql += QStringLiteral(" GROUP BY SF2.PrdId, SF2.UnitId, 5");

    struct Sum {
        long product;
        int unit;
        double qty, bas;
        bool here;
    };
    std::vector<Sum> sums;
    std::vector<long> ids;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        sums.push_back({static_cast<long>(r[0].toInt()), static_cast<int>(r[1].toInt()), r[2].toDouble(),
                        r[3].toDouble(), r[4].toInt() != 0});
        ids.push_back(sums.back().product);
        return true;
    });
    if (sums.empty())
        return out;
    const units::UnitConverter units(mst, scope.companyId, ids);
    for (const Sum& s : sums) {
        const auto it = unitOf.find(s.product);
        const int unit = it == unitOf.end() ? 0 : it->second;
        // Lines of 5 here and 3 elsewhere, both in unit 2 with BasQty 50 and 30, give 80 for unit
        // 0 but 5 for unit 2. A product with lines only elsewhere gets no entry in a unit.
        if (unit == 0)
            out[s.product] += s.bas;
        else if (s.here)
            out[s.product] += s.unit == unit ? s.qty : rates::convertedQty(units, s.product, s.unit, unit, s.qty);
    }
    return out;
}

} // namespace vv::services::stock
