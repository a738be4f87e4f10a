#include "services/valuation/valuation.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "services/rates/rates.h"

#include <map>

namespace vv::services::valuation {

namespace {

struct Product {
    long id = 0;
    int unitId = 0;
    double qty = 0;
    double rate = 0;
};

std::vector<int> kindsOf(const QString& text)
{
    std::vector<int> ids;
    for (long id : parseIdList(text))
        ids.push_back(static_cast<int>(id));
    return ids;
}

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
    return year.query(sql, params).field(0, 0).toDouble();
}

std::vector<Product> productsOf(db::Connection& mst, const ValuationRequest& r)
{
    const char* unitColumn = r.unitChoice == 1 ? "PrdUnit1Id2" : r.unitChoice == 2 ? "PrdUnit1Id3" : "0";
    db::Params params{r.companyId};
    QString sql = QStringLiteral("SELECT PrdId, %1 FROM PrdMst WHERE NewId = ?").arg(QLatin1String(unitColumn));
    if (r.subGroupId != 0) {
        sql += QStringLiteral(" AND PrdGrpId = ?");
        params.push_back(static_cast<qint64>(r.subGroupId));
    }
    sql += QStringLiteral(" ORDER BY PrdName, PrdId");
    std::vector<Product> products;
    mst.forEach(sql, params, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        products.push_back({static_cast<long>(row[0].toInt()), static_cast<int>(row[1].toInt())});
        return true;
    });
    return products;
}

// Quantities by one set-based position per unit in which products are valued.
void fillQuantities(db::Connection& mst, db::Connection& year, const stock::KindLists& kinds,
                    const ValuationRequest& r, std::vector<Product>& products)
{
    std::map<int, std::vector<long>> byUnit;
    for (const Product& p : products)
        byUnit[p.unitId].push_back(p.id);
    std::unordered_map<long, double> qty;
    for (const auto& [unit, ids] : byUnit) {
        const stock::StockScope scope{r.companyId, r.yearId, r.godownId, r.locationId, r.costId, unit};
        for (const auto& [id, q] : stock::positions(year, mst, scope, kinds, r.kind, r.date, 0, ids))
            qty[id] = q;
    }
    for (Product& p : products)
        p.qty = qty[p.id];
}

} // namespace

double stockValue(db::Connection& mst, db::Connection& year, const stock::KindLists& kinds,
                  const ValuationRequest& r, const Progress& progress)
{
    if (r.kind == PosKind::Opening && r.date == r.yearFrom && r.subGroupId == 0)
        return openingValue(year, r);

    std::vector<Product> products = productsOf(mst, r);
    const int count = static_cast<int>(products.size());
    if (progress)
        progress(0, count);
    if (products.empty())
        return 0;
    fillQuantities(mst, year, kinds, r, products);

    // The products still without a rate that hold stock, and the unit each is valued in.
    const auto wanting = [&] {
        rates::UnitOf unitOf;
        for (const Product& p : products)
            if (p.qty > 0 && p.rate == 0)
                unitOf.emplace(p.id, p.unitId);
        return unitOf;
    };
    const auto take = [&](const std::unordered_map<long, double>& found) {
        for (Product& p : products)
            if (p.qty > 0 && p.rate == 0)
                if (const auto it = found.find(p.id); it != found.end())
                    p.rate = it->second;
    };
    const rates::LineScope purchases{r.companyId, r.yearId, kindsOf(kPurchaseKinds), r.godownId, r.locationId};
    const auto fallBack = [&] {
        if (auto unitOf = wanting(); !unitOf.empty())
            take(rates::openingStockRates(year, mst, r.companyId, r.yearId, unitOf));
        if (auto unitOf = wanting(); !unitOf.empty())
            take(rates::lastLineRates(year, mst, {r.companyId, r.yearId, {147}, r.godownId, r.locationId}, r.date,
                                      unitOf));
    };
    if (const auto unitOf = wanting(); !unitOf.empty()) {
        switch (r.basis) {
        case 1:
            take(rates::lastLineRates(year, mst, purchases, r.date, unitOf));
            fallBack();
            break;
        case 2:
            take(rates::lastLineRates(year, mst, {r.companyId, r.yearId, kindsOf(kSaleKinds), r.godownId, r.locationId},
                                      r.date, unitOf));
            break;
        case 3:
            take(rates::generalRates(mst, r.companyId, r.date, rates::kPurchase, unitOf));
            fallBack();
            break;
        case 4:
            take(rates::generalRates(mst, r.companyId, r.date, rates::kSale, unitOf));
            break;
        case 5:
            take(rates::landedRates(year, mst, purchases, r.date, unitOf));
            fallBack();
            break;
        default:
            break;
        }
    }

    double total = 0;
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(i + 1, count);
        const Product& p = products[static_cast<size_t>(i)];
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
        const auto k = services::parsePosKind(kind);
        if (!k)
            throw services::ServiceError(
                5, QStringLiteral("The position kind \"%1\" is neither \"OP\" nor \"CL\".").arg(kind));
        const Context& c = ctx();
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
