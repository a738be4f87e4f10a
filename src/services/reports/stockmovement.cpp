/*
 * Computes stock figures per product and writes them as the rows of one work-table run. Both fill
 * functions first load the products, group their ids by report unit and make their position and
 * movement calls group by group, because those calls take a single unit. The results land in maps
 * keyed by product id, where a missing product counts as 0. Only then does replaceRun start the
 * write, and one pass over the products applies the filters and inserts what passes. The product
 * query and the closing filter also serve the stock position run.
 */
#include "services/reports/stockmovement.h"

#include "services/servicecommon.h"
#include "services/valuation/ratemethod.h"

#include <map>
#include <unordered_map>

namespace vv::reports {

namespace stk = services::stock;
namespace val = services::valuation;

namespace {

using Product = ReportProduct;

// Any choice other than 1 or 2 falls back to the first unit's column. The result is spliced into
// SQL as a column name, so it has to stay one of these literals.
const char* unitColumn(int choice)
{
    return choice == 1 ? "PrdUnit1Id2" : choice == 2 ? "PrdUnit1Id3" : "PrdUnit1Id";
}

// Turns a type list into movement kinds. The plain words IN and OUT are answered from the lists
// passed in, so datSet is needed only for type codes. An empty result makes the caller skip its
// movements call, and that column is then written as 0.
std::vector<int> kindsOf(const QString& types, const stk::KindLists& kinds, db::Connection* datSet)
{
    const QString t = types.trimmed();
    if (t.isEmpty())
        return {};
    if (t == QLatin1String("IN"))
        return kinds.in;
    if (t == QLatin1String("OUT"))
        return kinds.out;
    return stk::kindsOfTypes(services::opened(datSet), stk::parseTypeCodes(t));
}

} // namespace

// The products of the sub groups (and source) with their names and the
// report unit's id and short name, in one read.
std::vector<ReportProduct> productsOfSubGroups(db::Connection& mst, int companyId, const std::vector<long>& subGroups,
                                               long sourceId, int unitChoice)
{
    if (subGroups.empty())
        return {};
    db::Params params{companyId, services::idList(subGroups)};
    // %1 becomes the unit id handed to the stock calls, %2 the column joined for the unit's name.
    // For the base unit the id is the constant 0, while the name still comes from PrdUnit1Id. A
    // product whose second or third unit is null also gets 0 and so shares that group. The left
    // joins keep products whose group or unit row is missing, with empty names.
    QString sql = QStringLiteral(
                      "SELECT p.PrdId, %1, upper(trim(coalesce(p.PrdName, ''))), "
                      "trim(coalesce(g.PrdGrpName, '')), trim(coalesce(m.PrdGrpMnName, '')), coalesce(u.UnitSName, '') "
                      "FROM PrdMst p LEFT JOIN PrdGrpMst g ON g.PrdGrpId = p.PrdGrpId "
                      "LEFT JOIN PrdGrpMn m ON m.PrdGrpMnId = g.PrdGrpMnId LEFT JOIN UnitMst u ON u.UnitId = p.%2 "
                      "WHERE p.NewId = ? AND p.PrdGrpId IN (SELECT value FROM json_each(?))")
                      .arg(unitChoice == 1 || unitChoice == 2
                               ? QStringLiteral("coalesce(p.%1, 0)").arg(QLatin1String(unitColumn(unitChoice)))
                               : QStringLiteral("0"),
                           QLatin1String(unitColumn(unitChoice)));
    if (sourceId != 0) {
        // Placeholders are positional: this clause comes after the company and the id list, so its
        // value must be pushed last. EXISTS, unlike a join, returns a product once even if
        // PrdSource holds the same pair twice.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM PrdSource s WHERE s.PrdId = p.PrdId AND s.ActId = ?)");
        params.push_back(static_cast<qint64>(sourceId));
    }
    sql += QStringLiteral(" ORDER BY p.PrdId");
    std::vector<ReportProduct> out;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out.push_back({static_cast<long>(r[0].toInt()), static_cast<int>(r[1].toInt()), r[2].toString(),
                       r[3].toString(), r[4].toString(), r[5].toString()});
        return true;
    });
    return out;
}

bool ChkClStk(ClosingFilter filter, int comparison, double compareQty, double closing)
{
    switch (filter) {
    // Negative stock goes with zero: a closing of -3 passes Zero and fails NonZero.
    case ClosingFilter::Zero:
        return closing <= 0;
    case ClosingFilter::NonZero:
        return closing > 0;
    case ClosingFilter::All:
        return true;
    case ClosingFilter::Quantity:
        switch (comparison) {
        case 0:
            return closing == compareQty;
        case 1:
            return closing < compareQty;
        case 2:
            return closing > compareQty;
        default:
            return false;
        }
    }
    return false;
}

// FillStkMnt passes receipts plus issues, not their difference, so 5 in and 5 out count as 10
// moved and the product passes Moved.
bool AddMovRec(MovementFilter filter, double moved)
{
    switch (filter) {
    case MovementFilter::Moved:
        return moved > 0;
    case MovementFilter::NonMoving:
        return moved <= 0;
    case MovementFilter::All:
        break;
    }
    return true;
}

qint64 FillStkMnt(db::Connection& year, db::Connection& mst, db::Connection* datSet, db::Connection& work,
                  const stk::KindLists& kinds, const StockMovementCriteria& c, qint64 previousRun,
                  const Progress& progress)
{
    // Everything is read before the work file's lock; the run's transaction only writes.
    const std::vector<Product> products = productsOfSubGroups(mst, c.companyId, c.subGroups, c.sourceId, c.unitChoice);

    std::map<int, std::vector<long>> byUnit;
    val::UnitOf unitOf;
    for (const Product& p : products) {
        byUnit[p.unitId].push_back(p.id);
        unitOf.emplace(p.id, p.unitId);
    }
    const std::vector<int> receiptKinds = kindsOf(c.receiptTypes, kinds, datSet);
    const std::vector<int> issueKinds = kindsOf(c.issueTypes, kinds, datSet);
    // 'SALE' is a quoted type code, so asking for the quantity sold needs datSet even when the
    // receipt and issue lists are plain IN and OUT.
    const std::vector<int> saleKinds = c.salesQty ? kindsOf(QStringLiteral("'SALE'"), kinds, datSet) : std::vector<int>{};
    std::unordered_map<long, double> opening, closing, receipts, issues, sold;
    const auto merge = [](std::unordered_map<long, double>& into, const std::unordered_map<long, double>& from) {
        for (const auto& [id, q] : from)
            into[id] = q;
    };
    // A product row carries one unit id and so falls into one group; the plain assignment in merge
    // therefore does not overwrite a figure from another unit.
    for (const auto& [unit, ids] : byUnit) {
        const stk::StockScope scope{c.companyId, c.yearId, c.godownId, c.locationId, 0, unit};
        const stk::MoveScope move{c.companyId, c.yearId, c.godownId, c.locationId, unit};
        merge(closing, stk::positions(year, mst, scope, kinds, services::PosKind::Closing, c.to, c.qtyMode, ids));
        // The opening is read on its own, not worked out from the closing. When the type lists
        // leave some kinds out, opening plus receipts less issues need not give the closing: 10 +
        // 5 - 3 can stand beside a closing of 20.
        merge(opening, stk::positions(year, mst, scope, kinds, services::PosKind::Opening, c.from, c.qtyMode, ids));
        if (!receiptKinds.empty())
            merge(receipts, stk::movements(year, mst, move, receiptKinds, c.from, c.to, c.qtyMode, ids));
        if (!issueKinds.empty())
            merge(issues, stk::movements(year, mst, move, issueKinds, c.from, c.to, c.qtyMode, ids));
        if (!saleKinds.empty())
            merge(sold, stk::movements(year, mst, move, saleKinds, c.from, c.to, c.qtyMode, ids));
    }
    const auto at = [](const std::unordered_map<long, double>& m, long id) {
        const auto it = m.find(id);
        return it == m.end() ? 0.0 : it->second;
    };
    // One request serves both rate calls below and only its method differs, so each block sets the
    // method just before its own call. Rates are as on the period's last date.
    val::RateMethodRequest rate;
    rate.companyId = c.companyId;
    rate.yearId = c.yearId;
    rate.date = c.to;
    rate.godownId = c.godownId;
    rate.locationId = c.locationId;
    rate.purchaseKinds = val::purchaseKinds();
    rate.saleKinds = val::movementSaleKinds();
    rate.fallBack = val::RateFallBack::OpeningStock;
    std::unordered_map<long, double> rates, saleRates;
    // When no rate is asked for, the map stays empty and the lookup writes Rate as 0.
    if (c.withRate && !unitOf.empty()) {
        rate.method = c.method;
        rates = val::methodRates(year, mst, rate, unitOf);
    }
    if (c.salesQty && !unitOf.empty()) {
        // The sales rate uses method 1 whatever method was chosen for the Rate column.
        rate.method = 1;
        saleRates = val::methodRates(year, mst, rate, unitOf);
    }

    static const QString kInsert = QStringLiteral(
        "INSERT INTO StkMnt (StkId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, OpQty, RctQty, IsuQty, ClStk, Rate, Unit, "
        "SalQty, SalRate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return replaceRun(
        work, kStkMnt, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Insert Stock Record"), static_cast<qint64>(products.size()));
            for (const Product& p : products) {
                // Counted before the filters, so skipped products advance the progress too and it
                // reaches the total given to step.
                w.advance();
                const double cl = at(closing, p.id);
                if (!ChkClStk(c.closing, c.comparison, c.compareQty, cl))
                    continue;
                const double in = at(receipts, p.id), out = at(issues, p.id);
                if (!AddMovRec(c.movement, in + out))
                    continue;
                // The values follow the column order of kInsert. Most are plain numbers, so two
                // swapped quantities would be stored without an error.
                w.insert(kInsert, {w.runId(), static_cast<qint64>(p.id), p.name, p.subGroup, p.mainGroup,
                                   at(opening, p.id), in, out, cl, at(rates, p.id), p.unit, at(sold, p.id),
                                   at(saleRates, p.id)});
            }
        },
        progress, PreviousRun::DeletedFirst);
}

qint64 FillBnkStkSt(db::Connection& year, db::Connection& mst, db::Connection& work, const stk::KindLists& kinds,
                    const BankStockCriteria& c, qint64 previousRun, const Progress& progress)
{
    StockMovementCriteria m;
    m.companyId = c.companyId;
    m.yearId = c.yearId;
    m.from = c.from;
    m.to = c.to;
    m.subGroups = c.subGroups;
    m.godownId = c.godownId;
    m.locationId = c.locationId;
    m.unitChoice = c.unitChoice;
    const std::vector<Product> products = productsOfSubGroups(mst, c.companyId, c.subGroups, 0, c.unitChoice);
    std::map<int, std::vector<long>> byUnit;
    val::UnitOf unitOf;
    for (const Product& p : products) {
        byUnit[p.unitId].push_back(p.id);
        unitOf.emplace(p.id, p.unitId);
    }
    std::unordered_map<long, double> closing, receipts, issues;
    for (const auto& [unit, ids] : byUnit) {
        const stk::StockScope scope{c.companyId, c.yearId, c.godownId, c.locationId, 0, unit};
        const stk::MoveScope move{c.companyId, c.yearId, c.godownId, c.locationId, unit};
        // The quantity mode is fixed at 0 in this run, for the closing and both movements alike;
        // the opening derived from them later relies on all three counting the same quantities.
        for (const auto& [id, q] : stk::positions(year, mst, scope, kinds, services::PosKind::Closing, c.to, 0, ids))
            closing[id] = q;
        if (!kinds.in.empty())
            for (const auto& [id, q] : stk::movements(year, mst, move, kinds.in, c.from, c.to, 0, ids))
                receipts[id] = q;
        if (!kinds.out.empty())
            for (const auto& [id, q] : stk::movements(year, mst, move, kinds.out, c.from, c.to, 0, ids))
                issues[id] = q;
    }
    std::unordered_map<long, double> rates;
    if (c.withRate && !unitOf.empty()) {
        val::RateMethodRequest r;
        r.companyId = c.companyId;
        r.yearId = c.yearId;
        r.date = c.to;
        r.godownId = c.godownId;
        r.locationId = c.locationId;
        r.method = c.method;
        r.purchaseKinds = val::purchaseKinds();
        // The sale kinds and the revised-rate setting differ from those in FillStkMnt, so the same
        // method need not give the same rate in both runs.
        r.saleKinds = val::saleKinds();
        r.fallBack = val::RateFallBack::OpeningStock;
        r.revised = val::RevisedRate::NetLine;
        rates = val::methodRates(year, mst, r, unitOf);
    }
    const auto at = [](const std::unordered_map<long, double>& map, long id) {
        const auto it = map.find(id);
        return it == map.end() ? 0.0 : it->second;
    };
    // These criteria carry no comparison or quantity. Left as Quantity, the filter would run with
    // the zeros passed below and keep only products whose closing equals 0.
    const ClosingFilter filter = c.closing == ClosingFilter::Quantity ? ClosingFilter::All : c.closing;
    static const QString kInsert = QStringLiteral(
        "INSERT INTO StkMnt (StkId, PrdId, OpQty, RctQty, IsuQty, ClStk, Rate) VALUES (?, ?, ?, ?, ?, ?, ?)");
    return replaceRun(
        work, kStkMnt, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("FillBnkStkSt"), static_cast<qint64>(products.size()));
            for (const Product& p : products) {
                w.advance();
                const double cl = at(closing, p.id);
                if (!ChkClStk(filter, 0, 0, cl))
                    continue;
                const double in = at(receipts, p.id), out = at(issues, p.id);
                double rate = at(rates, p.id);
                // A rate of 200 with percent 5 becomes 200 + 200 * 5 / 100 = 210; a negative
                // percent lowers it. A product without a rate stays at 0.
                if (c.percent != 0)
                    rate += rate * c.percent / 100;
                // The opening is worked back from the closing: 40 closing, 25 received and 10
                // issued give 40 - 25 + 10 = 25. Here the row always balances, unlike in
                // FillStkMnt.
                w.insert(kInsert, {w.runId(), static_cast<qint64>(p.id), cl - in + out, in, out, cl, rate});
            }
        },
        progress, PreviousRun::DeletedFirst);
}

} // namespace vv::reports
