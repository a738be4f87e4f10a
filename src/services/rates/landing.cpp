/*
 * Picks the newest qualifying document line in SQL, brings its rate to the wanted unit and then
 * applies seven percentages one after another. The one-product and many-product paths spell out
 * the same selection order, unit choice and chain separately, so a change to one has to be made in
 * the other for the two to agree. The routine on the working context parses the kind list, opens
 * both files, and turns an exception into a message and 0.
 */
#include "services/rates/landing.h"

#include "common/context.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

namespace vv::services::rates {

double landingRate(db::Connection& year, db::Connection& mst, const LandingQuery& q)
{
    // The latest line first, by ids alone, so that only its own row is read whole.
    db::Params params{q.productId, q.companyId, q.yearId, isoDayAfter(q.date), idList(q.kinds)};
    // The date test is strict against the day after q.date, so a DocDate that carries a time of
    // day on q.date itself still counts.
    QString sql = QStringLiteral(
        "SELECT d.SpDetId FROM SPDet d JOIN SP s ON s.SPId = d.SpId WHERE d.PrdId = ? AND s.NewId = ? "
        "AND s.OldId = ? AND s.DocDate < ? AND s.DocId IN (SELECT value FROM json_each(?))");
    // Each optional filter adds its text and its parameter together, because the placeholders are
    // bound by position.
    if (q.godownId > 0) {
        sql += QStringLiteral(" AND d.PGdnId = ?");
        params.push_back(q.godownId);
    }
    if (q.locationId > 0) {
        sql += QStringLiteral(" AND s.LocId = ?");
        params.push_back(q.locationId);
    }
    // The line id comes last in the order, so when a product stands twice on the newest document
    // its later line is the one taken.
    sql += QStringLiteral(" ORDER BY s.DocDate DESC, s.SPId DESC, d.SpDetId DESC LIMIT 1");
    const db::Recordset latest = year.query(sql, params);
    if (latest.empty())
        return 0;
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT d.UnitId, d.Rate, d.BasRate, coalesce(d.Disc1Rate, 0), coalesce(d.Disc3Rate, 0), "
                       "coalesce(d.ExRate, 0), coalesce(s.DiscRate, 0), coalesce(s.STaxRate, 0), "
                       "coalesce(s.AddOthRate, 0), coalesce(s.LessOthRate, 0) FROM SPDet d JOIN SP s "
                       "ON s.SPId = d.SpId WHERE d.SpDetId = ?"),
        {latest.field(0, 0)});
    const auto v = [&](int c) { return rs.field(0, c).toDouble(); };

    // Equal units are tested first: a line in unit 0 asked in unit 0 gives Rate, and BasRate is
    // used only when unit 0 is asked of a line in another unit.
    const int lineUnit = static_cast<int>(rs.field(0, 0).toInt());
    double r = 0;
    if (lineUnit == q.unitId) {
        r = v(1);
    } else if (q.unitId != 0) {
        int from = lineUnit;
        int to = q.unitId;
        r = units::convertRate(mst, q.companyId, q.productId, from, to, 1, v(1));
    } else {
        r = v(2);
    }
    // Each step works on what the one before left. A rate of 100 with 10 and 5 off, 12 excise, 2
    // bill discount, 5 tax, 1 added and 0 deducted runs 90, 85.5, 95.76, 93.8448, 98.53704 and
    // ends at 99.5224104.
    const double a = r - r * v(3) / 100;
    const double b = a - a * v(4) / 100;
    const double c = b + b * v(5) / 100;
    const double d = c - c * v(6) / 100;
    const double e = d + d * v(7) / 100;
    const double f = e + e * v(8) / 100;
    return f - f * v(9) / 100;
}

std::unordered_map<long, double> landingRates(db::Connection& year, db::Connection& mst, const LandingQuery& q,
                                              const std::unordered_map<long, int>& unitOf)
{
    std::unordered_map<long, double> out;
    if (unitOf.empty() || q.kinds.empty())
        return out;
    std::vector<long> ids;
    ids.reserve(unitOf.size());
    for (const auto& [id, unit] : unitOf)
        ids.push_back(id);
    db::Params params{q.companyId, q.yearId, isoDayAfter(q.date), idList(q.kinds), idList(ids)};
    QString where = QStringLiteral("s.NewId = ? AND s.OldId = ? AND s.DocDate < ? AND s.DocId IN (SELECT value FROM "
                                   "json_each(?)) AND d.PrdId IN (SELECT value FROM json_each(?))");
    if (q.godownId > 0) {
        where += QStringLiteral(" AND d.PGdnId = ?");
        params.push_back(q.godownId);
    }
    if (q.locationId > 0) {
        where += QStringLiteral(" AND s.LocId = ?");
        params.push_back(q.locationId);
    }
    // Built once before the rows are read, for the named products only, so that no row needs a
    // look-up of its own.
    const units::UnitConverter units(mst, q.companyId, ids);
    // The window's order has to match the ORDER BY in landingRate, or the two would pick different
    // lines for one product.
    year.forEach(
        QStringLiteral("SELECT * FROM (SELECT d.PrdId, d.UnitId, d.Rate, d.BasRate, coalesce(d.Disc1Rate, 0), "
                       "coalesce(d.Disc3Rate, 0), coalesce(d.ExRate, 0), coalesce(s.DiscRate, 0), "
                       "coalesce(s.STaxRate, 0), coalesce(s.AddOthRate, 0), coalesce(s.LessOthRate, 0), "
                       "row_number() OVER (PARTITION BY d.PrdId ORDER BY s.DocDate DESC, s.SPId DESC, "
                       "d.SpDetId DESC) AS rn FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE %1) WHERE rn = 1")
            .arg(where),
        params, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
            const long product = static_cast<long>(row[0].toInt());
            const auto it = unitOf.find(product);
            if (it == unitOf.end())
                return true;
            const auto v = [&](int c) { return row[c].toDouble(); };
            // The unit choice of landingRate again, with convertedRate in place of
            // units::convertRate; it keeps the line's rate when the conversion factor is 0.
            const int lineUnit = static_cast<int>(row[1].toInt());
            double r = 0;
            if (lineUnit == it->second)
                r = v(2);
            else if (it->second != 0)
                r = convertedRate(units, product, lineUnit, it->second, v(2));
            else
                r = v(3);
            // The same chain as in landingRate; the columns stand one place further on because the
            // product id leads the row.
            const double a = r - r * v(4) / 100;
            const double b = a - a * v(5) / 100;
            const double c = b + b * v(6) / 100;
            const double d = c - c * v(7) / 100;
            const double e = d + d * v(8) / 100;
            const double f = e + e * v(9) / 100;
            out.emplace(product, f - f * v(10) / 100);
            return true;
        });
    return out;
}

} // namespace vv::services::rates

namespace vv {

double GetLandingRate(const QDate& date, long productId, const QString& kinds, int godownId, int locationId,
                      int unitId)
{
    // The context and both connections are read inside the try, so a file that cannot be opened is
    // reported like a failed query.
    try {
        const auto& c = ctx();
        const services::rates::LandingQuery q{c.gNewId,   c.gYearId,  date,      productId, services::parseIdList(kinds),
                                              godownId, locationId, unitId};
        return services::rates::landingRate(services::opened(c.gCnYear.get()), services::opened(c.gCnMst.get()), q);
    } catch (...) {
        showStepError(QStringLiteral("Calculating landing rate"), services::describeCurrentError(),
                      QStringLiteral("Informative message"));
        return 0;
    }
}

} // namespace vv
