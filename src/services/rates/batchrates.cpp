/*
 * Finds the rate of a batch or product from its latest movement up to a date, restricted to given
 * document kinds and, where asked, to one godown and location. Most batch functions share
 * latestMovement and differ in the kinds, the column and whether the rate is converted to another
 * unit; the product lookups query the document lines instead. No row found gives 0, so callers
 * cannot tell a missing rate from a zero one. The functions at the end are wrappers that take
 * plain ids, build the scope and supply the open connections.
 */
#include "services/rates/batchrates.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "services/rates/rates.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

namespace vv::services::rates {

namespace {

// Lets the fixed arrays of kinds be bound as a single parameter, which the queries unfold with
// json_each.
template <size_t N>
db::Value kindList(const std::array<int, N>& kinds)
{
    return idList(std::vector<int>(kinds.begin(), kinds.end()));
}

// Adds the SQL text and its parameters together, so it must run after the parameters of the
// earlier placeholders are in place, and its text must stand behind them. With godown 3 and
// location 0 it returns one GdnId condition and appends 3; an id of 0 or less means no
// restriction.
QString scopeFilter(const BatchRateScope& scope, const QString& table, db::Params& params)
{
    QString sql;
    if (scope.godownId > 0) {
        sql += QStringLiteral(" AND %1.GdnId = ?").arg(table);
        params.push_back(scope.godownId);
    }
    if (scope.locationId > 0) {
        sql += QStringLiteral(" AND %1.LocId = ?").arg(table);
        params.push_back(scope.locationId);
    }
    return sql;
}

// The batch's latest movement of the kinds up to the date: the columns asked.
db::Recordset latestMovement(db::Connection& year, const BatchRateScope& scope, long batchId, const QDate& date,
                             const db::Value& kinds, const QString& columns, const QString& order)
{
    // The date bound is the day after, exclusive: for the 5th it is the 6th, so a movement stamped
    // 18:30 on the 5th still counts.
    db::Params params{batchId, scope.companyId, scope.yearId, isoDayAfter(date), kinds};
    const QString filter = scopeFilter(scope, QStringLiteral("PrdEntDet"), params);
    // Sorting goes by day without the time, so among movements of one day the caller's order
    // decides. Columns and order are spliced in as SQL text, not bound, and must be fixed strings
    // from this code.
    return year.query(QStringLiteral("SELECT %1 FROM PrdEntDet WHERE PrdEntId = ? AND NewId = ? AND OldId = ? "
                                     "AND DocDate < ? AND DocId IN (SELECT value FROM json_each(?))%2 "
                                     "ORDER BY substr(DocDate, 1, 10) DESC, %3 LIMIT 1")
                          .arg(columns, filter, order),
                      params);
}

// Within one day the row entered last wins.
const QString kById = QStringLiteral("PrdEntDetId DESC");

// Gives 0 when the batch has no row.
long batchProduct(db::Connection& year, long batchId)
{
    const db::Recordset rs = year.query(QStringLiteral("SELECT PrdId FROM PrdEnt WHERE PrdEntId = ?"), {batchId});
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

} // namespace

// The parameter which picks 1 PrdRate, 2 MRPRate, 3 Rate1 or 4 Rate2; anything else gives 0. If
// several receipts fall on the latest day, the one with the highest Rate1 is taken, then the
// highest Rate2, and the id decides last. This differs from the functions that sort by kById.
double batchRate(db::Connection& year, db::Connection& mst, const BatchRateScope& scope, long batchId,
                 const QDate& date, int unitId, int which)
{
    const db::Recordset rs = latestMovement(year, scope, batchId, date, kindList(kBatchRateReceipts),
                                            QStringLiteral("UnitId, PrdRate, MRPRate, Rate1, Rate2"),
                                            QStringLiteral("Rate1 DESC, Rate2 DESC, PrdEntDetId DESC"));
    if (rs.empty() || which < 1 || which > 4)
        return 0;
    const int rowUnit = static_cast<int>(rs.field(0, 0).toInt());
    // UnitId is column 0, so which is itself the column index. A zero in the latest receipt is
    // returned as it is; older receipts are not searched for a better one.
    const double rate = rs.field(0, which).toDouble();
    if (rate > 0 && rowUnit != unitId) {
        // The product is looked up here because the caller does not pass it, and only when a
        // conversion is due.
        const long product = batchProduct(year, batchId);
        const units::UnitConverter units(mst, scope.companyId, product);
        return convertedRate(units, product, rowUnit, unitId, rate);
    }
    return rate;
}

// Here which counts 1 MRPRate, 2 Rate1, 3 Rate2, one less than in batchRate for the same column.
// The result is a rate per first unit (unit 0), not per a unit the caller chooses.
double batchDocRate(db::Connection& year, db::Connection& mst, const BatchRateScope& scope, long productId,
                    long batchId, const QDate& date, int which)
{
    const db::Recordset rs = latestMovement(year, scope, batchId, date, kindList(kBatchDocReceipts),
                                            QStringLiteral("UnitId, MRPRate, Rate1, Rate2"), kById);
    if (rs.empty() || which < 1 || which > 3)
        return 0;
    const int rowUnit = static_cast<int>(rs.field(0, 0).toInt());
    const double rate = rs.field(0, which).toDouble();
    if (rate > 0) {
        const units::UnitConverter units(mst, scope.companyId, productId);
        return convertedRate(units, productId, rowUnit, 0, rate);
    }
    return rate;
}

// Does the work of batchDocRate for many batches in one query. A batch without a receipt is
// missing from the map rather than present with 0, and an unusable which returns an empty map.
std::map<long, double> batchDocRates(db::Connection& year, db::Connection& mst, const BatchRateScope& scope,
                                     const std::vector<std::pair<long, long>>& batchProducts, const QDate& date,
                                     int which)
{
    std::map<long, double> out;
    if (batchProducts.empty() || which < 1 || which > 3)
        return out;
    std::vector<long> batches, products;
    std::map<long, long> productOf;
    for (const auto& [batch, product] : batchProducts) {
        // The first product named for a batch is kept. The pairs (7, 2) and (7, 5) query batch 7
        // once and convert its rate as product 2, although both products go to the converter.
        if (productOf.emplace(batch, product).second)
            batches.push_back(batch);
        products.push_back(product);
    }
    db::Params params{idList(batches), scope.companyId, scope.yearId, isoDayAfter(date), kindList(kBatchDocReceipts)};
    const QString filter = scopeFilter(scope, QStringLiteral("PrdEntDet"), params);
    // One converter is built for the whole list of products, so the row callback below does not
    // build one per batch.
    const units::UnitConverter units(mst, scope.companyId, products);
    // Each batch's latest receipt, as batchDocRate takes it.
    year.forEach(QStringLiteral("SELECT PrdEntId, UnitId, MRPRate, Rate1, Rate2 FROM (SELECT PrdEntId, UnitId, MRPRate, "
                                "Rate1, Rate2, row_number() OVER (PARTITION BY PrdEntId ORDER BY substr(DocDate, 1, 10) "
                                "DESC, PrdEntDetId DESC) AS n FROM PrdEntDet WHERE PrdEntId IN (SELECT value FROM "
                                "json_each(?)) AND NewId = ? AND OldId = ? AND DocDate < ? AND DocId IN (SELECT value "
                                "FROM json_each(?))%1) WHERE n = 1")
                     .arg(filter),
                 params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     const long batch = static_cast<long>(r[0].toInt());
                     // The columns are batch, unit, then the three rates, so which 1 reads r[2],
                     // the MRPRate.
                     const double rate = r[1 + which].toDouble();
                     const long product = productOf[batch];
                     out[batch] = rate > 0 ? convertedRate(units, product, static_cast<int>(r[1].toInt()), 0, rate)
                                           : rate;
                     return true;
                 });
    return out;
}

// With a batch, its latest purchase movement answers and the product is not used; without one, the
// product's latest purchase line does. Both return BasRate without unit conversion.
double batchPurchaseRate(db::Connection& year, const BatchRateScope& scope, long productId, long batchId,
                         const QDate& date)
{
    if (batchId > 0) {
        const db::Recordset rs = latestMovement(year, scope, batchId, date, kindList(kBatchPurchases),
                                                QStringLiteral("BasRate"), kById);
        return rs.empty() ? 0 : rs.field(0, 0).toDouble();
    }
    // The company comes first here because this query places its product condition after the
    // company and year. The scope's godown and location are tested on the document header s, not
    // on the line.
    db::Params params{scope.companyId, scope.yearId, productId, isoDayAfter(date), kindList(kBatchPurchases)};
    const QString filter = scopeFilter(scope, QStringLiteral("s"), params);
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT d.BasRate FROM SPDet d JOIN SP s ON s.SPId = d.SpId WHERE s.NewId = ? AND s.OldId = ? "
                       "AND d.PrdId = ? AND s.DocDate < ? AND s.DocId IN (SELECT value FROM json_each(?))%1 "
                       "ORDER BY substr(s.DocDate, 1, 10) DESC, s.SPId DESC, d.SpDetId DESC LIMIT 1")
            .arg(filter),
        params);
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

// Takes the earliest receipt instead of the latest: ascending by day, then the lowest id. It has
// no godown or location filter, so a receipt anywhere in the company's year qualifies.
double batchFirstReceiptRate(db::Connection& year, int companyId, int yearId, long batchId, const QDate& date)
{
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT BasRate FROM PrdEntDet WHERE PrdEntId = ? AND NewId = ? AND OldId = ? AND DocDate < ? "
                       "AND DocId IN (SELECT value FROM json_each(?)) ORDER BY substr(DocDate, 1, 10), PrdEntDetId "
                       "LIMIT 1"),
        {batchId, companyId, yearId, isoDayAfter(date), kindList(kBatchDocReceipts)});
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

// Shares its kinds with batchDocRate but returns BasRate as stored, without conversion.
double batchInwardRate(db::Connection& year, const BatchRateScope& scope, long batchId, const QDate& date)
{
    const db::Recordset rs =
        latestMovement(year, scope, batchId, date, kindList(kBatchDocReceipts), QStringLiteral("BasRate"), kById);
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

// The same lookup over issues, so the rate is the one at which the batch last went out.
double batchIssueRate(db::Connection& year, const BatchRateScope& scope, long batchId, const QDate& date)
{
    const db::Recordset rs =
        latestMovement(year, scope, batchId, date, kindList(kBatchIssues), QStringLiteral("BasRate"), kById);
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

double lastTransactionRate(db::Connection& sys, db::Connection& mst, db::Connection& year, int companyId, int yearId,
                           const QDate& date, long productId, const std::vector<int>& kinds, long partyId,
                           int godownId, int locationId, int unitId, int which)
{
    // The 11th character of NewRes1 chooses the source of the rate. When it is 2, the rate list
    // answers at once, and the document kinds, the location and which play no part.
    const db::Recordset opt =
        sys.query(QStringLiteral("SELECT substr(NewRes1, 11, 1) FROM NewMst WHERE NewId = ?"), {companyId});
    if (!opt.empty() && opt.field(0, 0).toInt() == 2)
        return productRate(mst, date, productId, unitId, partyId, godownId, kSale, companyId);
    const int partyType = taxes::accountPartyType(mst, partyId);
    const int companyType = taxes::companyPartyType(sys, companyId);

    // The optional conditions below append to both the text and the parameters, location before
    // godown; the two orders must stay the same.
    db::Params params{productId, companyId, yearId, isoDayAfter(date), idList(kinds)};
    QString sql = QStringLiteral("SELECT d.UnitId, d.Rate, d.BasRate, d.MRPRate, d.Disc2Rate, d.Disc2Val "
                                 "FROM SPDet d JOIN SP s ON s.SPId = d.SpId WHERE d.PrdId = ? AND s.NewId = ? "
                                 "AND s.OldId = ? AND s.DocDate < ? AND s.DocId IN (SELECT value FROM json_each(?))");
    if (locationId > 0) {
        sql += QStringLiteral(" AND s.LocId = ?");
        params.push_back(locationId);
    }
    // The godown is compared with the line's PGdnId, unlike the purchase lookup, which filters on
    // the header's GdnId.
    if (godownId > 0) {
        sql += QStringLiteral(" AND d.PGdnId = ?");
        params.push_back(godownId);
    }
    sql += QStringLiteral(" ORDER BY substr(s.DocDate, 1, 10) DESC, s.SPId DESC, d.SpDetId DESC LIMIT 1");
    const db::Recordset rs = year.query(sql, params);
    if (rs.empty())
        return 0;
    const int rowUnit = static_cast<int>(rs.field(0, 0).toInt());
    const bool sameUnit = rowUnit == unitId;
    const units::UnitConverter units(mst, companyId, productId);

    // The column by which the rate is taken, turned into a rate per first
    // unit when the line is in another unit than the one asked.
    const auto perFirstUnit = [&](int column) {
        // A line at 120 in a unit of 12 first units gives 10 here; asked for a unit of 6, the last
        // step turns that into 60. When the units agree, the stored value passes through both
        // steps untouched.
        const double v = rs.field(0, column).toDouble();
        return sameUnit ? v : convertedRate(units, productId, rowUnit, 0, v);
    };
    double result = 0;
    // 2 asks for the MRPRate and 1 for the rate that suits the party's type. Another value, or a
    // party type without a branch, leaves 0.
    if (which == 2) {
        result = perFirstUnit(3);
    } else if (which == 1) {
        // The order of the tests matters: type 0 takes the MRPRate even if the company's type is 0
        // too, and a party of the company's own type takes Rate, or BasRate when the units differ,
        // before types 2 and 3 are tried. BasRate is not converted at this point because it is
        // treated as a rate per first unit.
        if (partyType == 0)
            result = perFirstUnit(3);
        else if (partyType == companyType)
            result = rs.field(0, sameUnit ? 1 : 2).toDouble();
        else if (partyType == 2)
            result = perFirstUnit(4);
        else if (partyType == 3)
            result = perFirstUnit(5);
    }
    // By now the result is per first unit in every branch that found a rate, so one conversion
    // from unit 0 serves them all.
    if (!sameUnit)
        result = convertedRate(units, productId, 0, unitId, result);
    return result;
}

} // namespace vv::services::rates

namespace vv {

using namespace services::rates;

namespace {
db::Connection& yearFile() { return services::opened(ctx().gCnYear.get()); }
db::Connection& mastersFile() { return services::opened(ctx().gCnMst.get()); }
} // namespace

// Ignores the connection passed in and reads the year and masters files of the context. An
// exception is shown to the user and becomes 0; the other wrappers below let it travel to their
// caller.
double GetBatchRate(db::Connection* /*cn*/, int companyId, int yearId, long batchId, const QDate& date, int unitId,
                    int godownId, int locationId, int which)
{
    try {
        return batchRate(yearFile(), mastersFile(), {companyId, yearId, godownId, locationId}, batchId, date, unitId,
                         which);
    } catch (...) {
        showStepError(QStringLiteral("Reading batch rate"), services::describeCurrentError());
        return 0;
    }
}

// The year file is the caller's connection, but units are still read from the context's masters
// file.
double GetBatchDocRate(db::Connection* cn, int companyId, int yearId, long productId, long batchId, const QDate& date,
                       int godownId, int locationId, int which)
{
    return batchDocRate(services::opened(cn), mastersFile(), {companyId, yearId, godownId, locationId}, productId,
                        batchId, date, which);
}

double GetBatchPurRate(db::Connection* cn, int companyId, int yearId, long productId, long batchId, const QDate& date,
                       int godownId, int locationId)
{
    return batchPurchaseRate(services::opened(cn), {companyId, yearId, godownId, locationId}, productId, batchId, date);
}

// Returns the rate of the latest issue, not of a receipt. The product is accepted but not used,
// since the batch alone selects the rows.
double GetBatchBasRate(db::Connection* cn, int companyId, int yearId, long /*productId*/, long batchId,
                       const QDate& date, int godownId, int locationId)
{
    return batchIssueRate(services::opened(cn), {companyId, yearId, godownId, locationId}, batchId, date);
}

double GetLastTrnRate(db::Connection* cnSys, db::Connection* cnMst, db::Connection* cnYear, int companyId, int yearId,
                      const QDate& date, long productId, const QString& kinds, long partyId, int godownId,
                      int locationId, int unitId, int which)
{
    // The kinds arrive as text and are narrowed to int, the type the lookup takes.
    std::vector<int> ids;
    for (long id : services::parseIdList(kinds))
        ids.push_back(static_cast<int>(id));
    return lastTransactionRate(services::opened(cnSys), services::opened(cnMst), services::opened(cnYear), companyId,
                               yearId, date, productId, ids, partyId, godownId, locationId, unitId, which);
}

} // namespace vv
