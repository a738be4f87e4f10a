/*
 * Gives many products their stock before a period and their receipts and issues on each day of it.
 * One SQL statement puts the opening stock and the document lines together, grouped by day, kind
 * and unit; each row is then converted to its product's report unit and added to the opening, to a
 * day, or to neither. Days travel as yyyymmdd numbers, so comparing two numbers compares the
 * dates. Day totals gather in a map ordered by that number, which gives the result its date order.
 */
#include "services/stock/daily.h"

#include "services/units/units.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>

namespace vv::services::stock {

namespace {

// Up to this many products are read through the product index; more are
// read in one pass over the period's documents.
constexpr size_t kFewProducts = 1000;

// 5 March 2024 becomes 20240305; the text overload below must give the same number for the same
// day, since the two are compared.
int dayNumber(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

// "yyyy-MM-dd" as the number yyyymmdd, read in place; 0 for other text.
int dayNumber(QByteArrayView t)
{
    // A time after the tenth character is ignored. The digits are not checked against the
    // calendar, and a result of 0 sorts before every real day.
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return 0;
    int n = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char c = t[i];
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

DailyMoves dailyMovements(db::Connection& year, db::Connection& mst, const MoveScope& s, const KindLists& kinds,
                          const QDate& from, const QDate& to, const ReportUnits& units)
{
    DailyMoves out;
    // Every asked product gets its entry here, so one without a single row still reports an
    // opening of 0.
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
    // The end is exclusive: the query asks for dates below the day after `to`, so a stored date
    // carrying a time on the last day still counts.
    const db::Value end = isoDayAfter(to);
    // The quantity in the line's unit and the unit itself are read only when
    // a product is asked in a unit other than its first.
    const bool anyUnit = std::any_of(units.begin(), units.end(), [](const auto& u) { return u.second != 0; });
    const QString unit = anyUnit ? QStringLiteral("UnitId") : QStringLiteral("0");
    const QString qty = anyUnit ? QStringLiteral("sum(Qty)") : QStringLiteral("0");
    // The opening stock (kind -1) and every line up to the end, by day; kind
    // 147 counts whatever its date, as in the position.
    db::Params params{s.companyId, s.yearId};
    // Both halves of the union must give the same six columns: product, day, kind, unit, BasQty,
    // Qty. The opening stock has no day, hence the empty text.
    QString sql = QStringLiteral("SELECT PrdId, '', -1, %1, sum(BasQty), %2 FROM OpStk "
                                 "WHERE NewId = ? AND OldId = ?")
                      .arg(unit, qty);
    if (few) {
        sql += QStringLiteral(" AND PrdId IN (SELECT value FROM json_each(?))");
        params.push_back(idList(ids));
    }
    if (s.godownId > 0) {
        // The unary plus keeps SQLite from choosing an index on the godown column; the filter
        // itself is unchanged.
        sql += QStringLiteral(" AND +GdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND LocId = ?");
        params.push_back(s.locationId);
    }
    // CROSS JOIN fixes SQLite's join order, so for few products the lines are looked up first and
    // their documents after. Otherwise the planner is free to choose.
    sql += (anyUnit ? QStringLiteral(" GROUP BY 1, 4") : QStringLiteral(" GROUP BY 1"))
           + QStringLiteral(" UNION ALL SELECT SF2.PrdId, substr(SF1.DocDate, 1, 10), SF1.DocId, %1, sum(SF2.BasQty), "
                            "%2 FROM ")
                 .arg(anyUnit ? QStringLiteral("SF2.UnitId") : unit, anyUnit ? QStringLiteral("sum(SF2.Qty)") : qty)
           + (few ? QStringLiteral("SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id")
                  : QStringLiteral("SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id"))
           + QStringLiteral(" WHERE SF1.NewId = ? AND SF1.OldId = ? AND (SF1.DocDate < ? OR SF1.DocId = 147)");
    // Parameters are bound by position, so they are appended in the order in which the question
    // marks enter the text.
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
    sql += anyUnit ? QStringLiteral(" GROUP BY 1, 2, 3, 4") : QStringLiteral(" GROUP BY 1, 2, 3");

    std::unique_ptr<units::UnitConverter> cnv;
    const auto converter = [&]() -> const units::UnitConverter& {
        // Made at the first row that needs converting, then kept; a report in first units never
        // builds one.
        if (!cnv)
            cnv = few ? std::make_unique<units::UnitConverter>(mst, s.companyId, ids)
                      : std::make_unique<units::UnitConverter>(mst, s.companyId);
        return *cnv;
    };
    const int first = dayNumber(from), last = dayNumber(to);
    std::unordered_map<long, std::map<int, DayMove>> days;
    year.scan(sql, params, [&](const db::Connection::RowView& r) {
        const long product = static_cast<long>(r.integer(0));
        const auto unit = units.find(product);
        if (unit == units.end())
            return true;
        const int kind = static_cast<int>(r.integer(2));
        const int lineUnit = static_cast<int>(r.integer(3));
        double q = 0;
        if (unit->second == 0)
            q = r.real(4);
        else if (lineUnit == unit->second)
            q = r.real(5);
        else
            q = converter().qtyOrKeep(product, lineUnit, unit->second, r.real(5));
        double& opening = out.opening[product];
        if (kind == -1) {
            opening += q;
            return true;
        }
        const int day = dayNumber(r.utf8(1));
        const bool isIn = in.count(kind) != 0, isOut = isu.count(kind) != 0;
        // Kind 147 goes into the opening even when dated within or after the period.
        if (kind == 147)
            opening += q;
        if (day < first) {
            // A kind named in both lists cancels out here, while within the period it shows as
            // both a receipt and an issue.
            opening += (isIn ? q : 0) - (isOut ? q : 0);
            return true;
        }
        // Days after the period can still arrive, because the query takes kind 147 without a date
        // limit.
        if (day > last || (!isIn && !isOut))
            return true;
        DayMove& m = days[product][day];
        // Several rows may share a day, one per kind and unit, so the date is set once: 20240305
        // splits into 2024, 3 and 5.
        if (!m.day.isValid())
            m.day = QDate(day / 10000, day / 100 % 100, day % 100);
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
