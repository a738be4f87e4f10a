/*
 * Gathers the product, unit and batch ids of a bill's lines into sets, reads each set with a
 * single "in (...)" query into a map, then walks the lines again and builds one entry per line
 * from the maps. Product and unit names come from mst, the bill's own quantities and the purchase
 * rates from year. Balances are keyed by godown and batch: the service's figures are assigned
 * first and the bill's own issue is added on top, so that order has to stay. An id that a map does
 * not hold leaves the entry's defaults.
 */
#include "entries/sales/shownlines.h"

#include "platform/db/connection.h"
#include "services/batches/batches.h"

#include <map>
#include <set>

namespace vv::entries::sales {

namespace {

// "?, ?, ..." for the ids, each bound.
template <class Id>
QString placeholders(const std::set<Id>& ids, db::Params& params)
{
    // The set yields the same order for the marks and the values: ids 4 and 9 give "?, ?" and
    // append 4, then 9. Values already in params stay in front. The callers skip an empty set,
    // which would put nothing between the brackets.
    QStringList marks;
    for (const Id id : ids) {
        marks << QStringLiteral("?");
        params.push_back(qint64(id));
    }
    return marks.join(QStringLiteral(", "));
}

} // namespace

std::vector<ShownLine> readShownLines(db::Connection& year, db::Connection& mst, const itemdocs::ItemDoc& doc,
                                      const ShownScope& scope)
{
    // Sets, so a product repeated on ten lines is asked for once. A line whose PrdEntId is 0 or
    // less names no batch.
    std::set<qint64> products;
    std::set<int> units;
    std::set<long> batches;
    for (const itemdocs::ItemLine& x : doc.lines) {
        products.insert(x.PrdId);
        units.insert(x.UnitId);
        if (x.PrdEntId > 0)
            batches.insert(long(x.PrdEntId));
    }
    struct Product {
        QString code, name, batchCtrl;
    };
    std::map<qint64, Product> prd;
    std::map<int, QString> unitName;
    std::map<long, double> pur;
    if (!products.empty()) {
        db::Params p;
        const QString in = placeholders(products, p);
        const db::Recordset rs = mst.query(
            QStringLiteral("Select PrdId, PrdCode, PrdName, PrdNoCtrl from PrdMst where PrdId in (%1)").arg(in), p);
        for (const auto& r : rs.rows())
            prd[r[0].toInt()] = {r[1].toString(), r[2].toString(), r[3].toString().trimmed()};
    }
    if (!units.empty()) {
        db::Params p;
        const QString in = placeholders(units, p);
        const db::Recordset rs =
            mst.query(QStringLiteral("Select UnitId, UnitSName from UnitMst where UnitId in (%1)").arg(in), p);
        for (const auto& r : rs.rows())
            unitName[int(r[0].toInt())] = r[1].toString();
    }
    // Balances by godown and batch: one set-based read per godown the lines name.
    const auto godownOf = [&](const itemdocs::ItemLine& x) {
        // Reading and looking up both go through this key; were they to differ, a line would not
        // find its balance.
        return scope.perLineGodown ? int(x.PGdnId) : scope.godownId;
    };
    std::map<std::pair<int, long>, double> bal;
    if (!batches.empty()) {
        std::map<int, std::set<long>> byGodown;
        for (const itemdocs::ItemLine& x : doc.lines)
            if (x.PrdEntId > 0)
                byGodown[godownOf(x)].insert(long(x.PrdEntId));
        for (const auto& [gdn, ids] : byGodown) {
            const services::batches::BatchScope bs{scope.companyId, scope.yearId, gdn, scope.locationId, 0};
            for (const services::batches::BatchBalance& b : services::batches::balancesOfBatches(
                     year, mst, bs, std::vector<long>(ids.begin(), ids.end()), scope.yearEnd))
                bal[{gdn, b.batchId}] = b.parts.balance();
        }
        // Only a bill kept with stock holds its issue back from the batch.
        if (doc.updatesStock()) {
            const db::Recordset own = year.query(
                QStringLiteral("Select GdnId, PrdEntId, Sum(BasQty) from PrdEntDet where SpId = ? and +DocId = ? "
                               "group by GdnId, PrdEntId"),
                {doc.SPId, doc.DocId});
            // Without perLineGodown the stored godown is ignored and its sum goes to
            // scope.godownId. That is why += is used: 3 and 2 of one batch stored under two
            // godowns add 5 to the same balance.
            for (const auto& r : own.rows())
                bal[{scope.perLineGodown ? int(r[0].toInt()) : scope.godownId, long(r[1].toInt())}] +=
                    r[2].toDouble();
        }
        // A receipt of each batch up to the bill date (the first found), by
        // the batch: the kinds would scan every receipt of the year.
        db::Params p{doc.DocDate};
        // The bill date is already the first parameter, matching the first "?" inside the
        // subquery; the batch ids have to follow it.
        const QString in = placeholders(batches, p);
        const db::Recordset rates = year.query(
            QStringLiteral("Select e.PrdEntId, (Select d.BasRate from PrdEntDet d where d.PrdEntId = e.PrdEntId "
                           "and d.DocDate <= ? and +d.DocId in (92, 94, 96, 99, 101, 117, 119) limit 1) "
                           "from PrdEnt e where e.PrdEntId in (%1)")
                .arg(in),
            p);
        for (const auto& r : rates.rows())
            pur[long(r[0].toInt())] = r[1].toDouble();
    }
    std::vector<ShownLine> out;
    out.reserve(doc.lines.size());
    for (const itemdocs::ItemLine& x : doc.lines) {
        ShownLine s;
        if (const auto it = prd.find(x.PrdId); it != prd.end()) {
            s.code = it->second.code;
            s.name = it->second.name;
            s.batchCtrl = it->second.batchCtrl;
        }
        if (const auto it = unitName.find(x.UnitId); it != unitName.end())
            s.unitName = it->second;
        if (x.PrdEntId > 0) {
            const auto b = bal.find({godownOf(x), long(x.PrdEntId)});
            s.batchBal = b != bal.end() ? b->second : 0;
            // Tested with count first, because [] alone would insert an entry for a batch that has
            // no rate.
            s.purRate = pur.count(long(x.PrdEntId)) ? pur[long(x.PrdEntId)] : 0;
        }
        out.push_back(s);
    }
    return out;
}

} // namespace vv::entries::sales
