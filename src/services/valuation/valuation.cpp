/*
 * Values stock as quantity times rate per product and adds up the holdings above 0. valuationRows
 * works in a fixed order: the products with their units first, then the quantities, then the
 * rates, both of these in the unit set by the first step. stockValue sums those rows, except for
 * the opening stock of all products on the first day of the year, which is summed straight from
 * OpStk. GetStkVal fills the request from the working context and turns any exception into a
 * message and 0.
 */
#include "services/valuation/valuation.h"

#include "common/context.h"
#include "common/libfun01.h"
#include "common/liberrors.h"
#include "services/rates/rates.h"

#include <map>

namespace vv::services::valuation {

namespace {

// Each opening row is valued at its own stored rate, so the basis and the unit choice play no
// part. Every optional condition adds its parameter at the same moment, because the question marks
// are matched by position.
double openingValue(db::Connection& year, const ValuationRequest& r)
{
    db::Params params{r.companyId, r.yearId};
    QString sql = QStringLiteral("SELECT sum(Qty * Rate) FROM OpStk WHERE NewId = ? AND OldId = ?");
    if (r.godownId != 0) {
        sql += QStringLiteral(" AND GdnId = ?");
        params.push_back(r.godownId);
    }
    if (r.costId != 0) {
        sql += QStringLiteral(" AND CostId = ?");
        params.push_back(r.costId);
    }
    // A single value: a failure shows the single-value look-up's own message
    // and the value is 0.
    return GetFldVal(&year, sql, params).toDouble();
}

std::vector<ValuationRow> productsOf(db::Connection& mst, const ValuationRequest& r)
{
    // A column name cannot be a bound parameter, so one of three fixed texts is put into the
    // statement. The literal 0 makes every row return unit 0, which stands for the product's first
    // unit.
    const char* unitColumn = r.unitChoice == 1 ? "PrdUnit1Id2" : r.unitChoice == 2 ? "PrdUnit1Id3" : "0";
    db::Params params{r.companyId};
    QString sql = QStringLiteral("SELECT PrdId, %1, PrdGrpId FROM PrdMst WHERE NewId = ?").arg(QLatin1String(unitColumn));
    if (r.subGroupId != 0) {
        sql += QStringLiteral(" AND PrdGrpId = ?");
        params.push_back(static_cast<qint64>(r.subGroupId));
    }
    // PrdId settles the order of products with the same name, so the rows come out alike on each
    // run.
    sql += QStringLiteral(" ORDER BY PrdName, PrdId");
    std::vector<ValuationRow> products;
    mst.forEach(sql, params, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        ValuationRow v;
        v.productId = static_cast<long>(row[0].toInt());
        v.unitId = static_cast<int>(row[1].toInt());
        v.groupId = static_cast<long>(row[2].toInt());
        products.push_back(v);
        return true;
    });
    return products;
}

// Quantities by one set-based position per unit in which products are valued.
void fillQuantities(db::Connection& mst, db::Connection& year, const stock::KindLists& kinds,
                    const ValuationRequest& r, std::vector<ValuationRow>& products)
{
    // A stock scope carries a single unit, so products are grouped by theirs: 300 products in unit
    // 0 and 20 in unit 4 take two position reads, not 320.
    std::map<int, std::vector<long>> byUnit;
    for (const ValuationRow& p : products)
        byUnit[p.unitId].push_back(p.productId);
    std::unordered_map<long, double> qty;
    for (const auto& [unit, ids] : byUnit) {
        const stock::StockScope scope{r.companyId, r.yearId, r.godownId, r.locationId, r.costId, unit};
        for (const auto& [id, q] : stock::positions(year, mst, scope, kinds, r.kind, r.date, 0, ids))
            qty[id] = q;
    }
    // The index operator gives 0 for a product the positions did not return, which keeps products
    // without stock in the list.
    for (ValuationRow& p : products)
        p.qty = qty[p.productId];
}

} // namespace

std::vector<ValuationRow> valuationRows(db::Connection& mst, db::Connection& year, const stock::KindLists& kinds,
                                        const ValuationRequest& r, int method, RateFallBack fallBack,
                                        const QDate& rateDate)
{
    std::vector<ValuationRow> products = productsOf(mst, r);
    if (products.empty())
        return products;
    fillQuantities(mst, year, kinds, r, products);
    UnitOf unitOf;
    // The rate is asked for in the same unit the quantity was read in; otherwise rate times
    // quantity would mix units.
    for (const ValuationRow& p : products)
        unitOf.emplace(p.productId, p.unitId);
    RateMethodRequest m;
    m.companyId = r.companyId;
    m.yearId = r.yearId;
    // Only the rates move to rateDate; the quantities above were read as on the request's date.
    m.date = rateDate.isValid() ? rateDate : r.date;
    m.godownId = r.godownId;
    m.locationId = r.locationId;
    m.method = method;
    m.purchaseKinds = purchaseKinds();
    m.saleKinds = saleKinds();
    m.fallBack = fallBack;
    const auto rates = methodRates(year, mst, m, unitOf);
    // at() depends on methodRates returning every asked product, with 0 where no source has a
    // rate.
    for (ValuationRow& p : products)
        p.rate = rates.at(p.productId);
    return products;
}

double stockValue(db::Connection& mst, db::Connection& year, const stock::KindLists& kinds,
                  const ValuationRequest& r, const Progress& progress)
{
    // All three conditions are needed: openingValue has no filter for a product group and knows
    // only the stock at the start of the year. Any other request is valued product by product.
    if (r.kind == PosKind::Opening && r.date == r.yearFrom && r.subGroupId == 0)
        return openingValue(year, r);

    // The methods are numbered from 0; basis 1..5 is method 0..4, any other basis no rate.
    const int method = r.basis >= 1 && r.basis <= 5 ? r.basis - 1 : -1;
    // The defaults apply here: both fall-backs are allowed and the rates are taken on the
    // request's date.
    const std::vector<ValuationRow> rows = valuationRows(mst, year, kinds, r, method);
    const int count = static_cast<int>(rows.size());
    // No product: the value is 0 and the progress is not touched.
    if (count == 0)
        return 0;
    if (progress)
        progress(0, count);
    double total = 0;
    for (int i = 0; i < count; ++i) {
        // For three products the calls are (0,3), (1,3), (2,3) and (3,3); products without stock
        // are counted too.
        if (progress)
            progress(i + 1, count);
        const ValuationRow& p = rows[static_cast<size_t>(i)];
        // A negative stock does not reduce the total: 10 at 5 and -4 at 20 give 50, not -30.
        if (p.qty > 0)
            total += p.rate * p.qty;
    }
    return total;
}

} // namespace vv::services::valuation

namespace vv {

double GetStkVal(db::Connection* cnMst, db::Connection* cnYear, const QDate& date, int basis, long subGroupId,
                 int godownId, int locationId, int unitChoice, int costId, const QString& kind,
                 const services::valuation::Progress& progress)
{
    try {
        // Parsing inside the try lets a wrong kind take the same way out as a database error: a
        // message and 0.
        const auto k = services::parsePosKind(kind);
        if (!k)
            throw services::ServiceError(
                5, QStringLiteral("The position kind \"%1\" is neither \"OP\" nor \"CL\".").arg(kind));
        const Context& c = ctx();
        // The values are matched to the fields of ValuationRequest by position. Several neighbours
        // are plain int, so a changed field order there could compile and still swap, say, godown
        // and location.
        const services::valuation::ValuationRequest r{c.gNewId, c.gYearId, c.gFinYrFrom, date,    *k,
                                                      basis,    subGroupId, godownId,   locationId, unitChoice,
                                                      costId};
        return services::valuation::stockValue(services::opened(cnMst), services::opened(cnYear),
                                               services::stock::KindLists::fromContext(), r, progress);
    } catch (...) {
        showNamedError(QStringLiteral("GetStkVal"), services::describeCurrentError());
        return 0;
    }
}

} // namespace vv
