#include "services/stock/stock.h"

#include "common/context.h"
#include "platform/ui/messages.h"
#include "services/units/units.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace vv::services::stock {

namespace {

// One group of summed lines: a product's lines in one unit (unit -1 when the
// lines were not told apart by unit).
struct Group {
    long productId = 0;
    int unitId = -1;
    double bas = 0;   // BasQty, first unit
    double qty = 0;   // Qty, the lines' unit
    double free = 0;  // Qty1, the lines' unit
};

// Where the figures must be converted: the asked unit, or the free
// quantities, which are kept in each line's own unit.
bool needsUnits(int unitId, int mode) { return unitId != 0 || mode == 1 || mode == 2; }

// Up to this many products are read through the product index; more are
// read in one pass over the year's documents.
constexpr size_t kFewProducts = 1000;

// A pass over every document line is taken when the documents asked are at
// least one in this many of the year's; fewer are read through the lines'
// document index. A line read through the index costs about three times a
// line read in a pass.
constexpr qint64 kWholeScanShare = 3;

QString productCondition(const QString& column, const ProductIds& products, std::optional<long> one,
                         db::Params& params)
{
    if (one) {
        params.push_back(*one);
        return QStringLiteral(" AND %1 = ?").arg(column);
    }
    if (products && products->size() <= kFewProducts) {
        params.push_back(idList(*products));
        return QStringLiteral(" AND %1 IN (SELECT value FROM json_each(?))").arg(column);
    }
    return {};
}

void appendIds(db::Params& params, const std::vector<int>& ids)
{
    for (int id : ids)
        params.push_back(id);
}

QString scopeFilters(int godownId, int locationId, int costId, const QString& godownColumn, const QString& table,
                     db::Params& params)
{
    QString sql;
    if (godownId > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(godownColumn);
        params.push_back(godownId);
    }
    if (locationId > 0) {
        sql += QStringLiteral(" AND %1.LocId = ?").arg(table);
        params.push_back(locationId);
    }
    if (costId > 0) {
        sql += QStringLiteral(" AND %1.CostId = ?").arg(table);
        params.push_back(costId);
    }
    return sql;
}

// Sums by product and unit. Product ids are small dense numbers: a table by
// id finds a product's sums without hashing (a far id goes to a hash map).
class GroupSums {
public:
    Group& at(long product, int unit)
    {
        int* head = nullptr;
        if (product >= 0 && product < kDirect) {
            if (static_cast<size_t>(product) >= m_heads.size())
                m_heads.resize(std::max<size_t>(static_cast<size_t>(product) + 1, m_heads.size() * 2), -1);
            head = &m_heads[static_cast<size_t>(product)];
        } else {
            head = &m_far.try_emplace(product, -1).first->second;
        }
        for (int i = *head; i >= 0; i = m_next[static_cast<size_t>(i)])
            if (m_groups[static_cast<size_t>(i)].unitId == unit)
                return m_groups[static_cast<size_t>(i)];
        m_groups.push_back({product, unit});
        m_next.push_back(*head);
        *head = static_cast<int>(m_groups.size() - 1);
        return m_groups.back();
    }
    std::vector<Group> take() { return std::move(m_groups); }

private:
    static constexpr long kDirect = 1 << 22;
    std::vector<int> m_heads;
    std::unordered_map<long, int> m_far;
    std::vector<Group> m_groups;
    std::vector<int> m_next;
};

// How a row counts. The statements give a code: kAdd adds the row, kTakeOff
// takes it off, any other code is 2 x kind + (1 when dated before the bound)
// and leaves the sign to the kind lists, so that the lists are not tested in
// SQL for every line.
class Signs {
public:
    static constexpr qint64 kAdd = -(qint64(1) << 40);
    static constexpr qint64 kTakeOff = kAdd - 1;

    explicit Signs(const KindLists& kinds)
    {
        for (int k : kinds.in)
            m_byKind[k] += 1;
        for (int k : kinds.out)
            m_byKind[k] -= 1;
    }
    int of(qint64 code) const
    {
        if (code == kAdd)
            return 1;
        if (code == kTakeOff)
            return -1;
        const qint64 kind = code >> 1;  // rounds down for negative kinds too
        int sign = kind == 147 ? 1 : 0;
        if (code & 1) {
            const auto it = m_byKind.find(kind);
            if (it != m_byKind.end())
                sign += it->second;
        }
        return sign;
    }

private:
    std::unordered_map<qint64, int> m_byKind;
};

// Sums the rows of a statement that yields product, sign code and BasQty
// (and, by unit, the unit, Qty and Qty1), by product (and unit), keeping
// only the asked products.
std::vector<Group> sumRows(db::Connection& year, const QString& sql, const db::Params& params, bool byUnit,
                           const ProductIds& products, const Signs& signs)
{
    GroupSums sums;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const int sign = signs.of(r[1].toInt());
        if (sign == 0)
            return true;
        Group& g = sums.at(static_cast<long>(r[0].toInt()), byUnit ? static_cast<int>(r[3].toInt()) : -1);
        g.bas += sign * r[2].toDouble();
        if (byUnit) {
            g.qty += sign * r[4].toDouble();
            g.free += sign * r[5].toDouble();
        }
        return true;
    });
    std::vector<Group> groups = sums.take();
    if (products && products->size() > kFewProducts) {
        const std::unordered_set<long> asked(products->begin(), products->end());
        std::erase_if(groups, [&](const Group& g) { return !asked.count(g.productId); });
    }
    return groups;
}

// The units of one product or of the company, read when first needed.
class LazyUnits {
public:
    LazyUnits(db::Connection& mst, int companyId, std::optional<long> one, const ProductIds* few = nullptr)
        : m_mst(mst), m_companyId(companyId), m_one(one), m_few(few) {}
    const units::UnitConverter& get()
    {
        if (!m_cnv)
            m_cnv = m_one ? std::make_unique<units::UnitConverter>(m_mst, m_companyId, *m_one)
                    : m_few ? std::make_unique<units::UnitConverter>(m_mst, m_companyId, **m_few)
                            : std::make_unique<units::UnitConverter>(m_mst, m_companyId);
        return *m_cnv;
    }

private:
    db::Connection& m_mst;
    int m_companyId;
    std::optional<long> m_one;
    const ProductIds* m_few;  // a few asked products: only their conversions are read
    std::unique_ptr<units::UnitConverter> m_cnv;
};

// Total and free quantity of each product in the asked unit. A line whose
// unit cannot be converted keeps its quantity, as the readers expect.
std::unordered_map<long, std::pair<double, double>> convert(const std::vector<Group>& groups, int unitId, bool withFree,
                                                            LazyUnits& units)
{
    std::unordered_map<long, std::pair<double, double>> out;
    for (const Group& g : groups) {
        auto& [total, free] = out[g.productId];
        if (unitId == 0) {
            total += g.bas;
            if (withFree && g.free != 0)
                free += units.get().qtyOrKeep(g.productId, g.unitId, 0, g.free);
        } else {
            const auto& cnv = units.get();
            total += g.unitId == unitId ? g.qty : cnv.qtyOrKeep(g.productId, g.unitId, unitId, g.qty);
            if (withFree && g.free != 0)
                free += g.unitId == unitId ? g.free : cnv.qtyOrKeep(g.productId, g.unitId, unitId, g.free);
        }
    }
    return out;
}

double byPositionMode(const std::pair<double, double>& q, int mode)
{
    switch (mode) {
    case 0:
        return q.first;
    case 1:
        return q.first - q.second;
    case 2:
        return q.second;
    default:
        return 0;
    }
}

double byMoveMode(const std::pair<double, double>& q, int mode)
{
    return mode == 1 ? q.first - q.second : mode == 2 ? q.second : q.first;
}

// The columns sumRows reads, with the sign a line counts with.
QString lineColumns(bool byUnit, const QString& sign)
{
    return QStringLiteral("SF2.PrdId, %1, SF2.BasQty").arg(sign)
           + (byUnit ? QStringLiteral(", SF2.UnitId, SF2.Qty, SF2.Qty1") : QString());
}

// The opening stock and the engine lines of the position, each with the sign
// it is counted with: opening and kind 147 whatever their date, the in and
// out kinds before the bound. A line whose kind is in two lists counts for each.
std::vector<Group> positionGroups(db::Connection& year, const StockScope& s, const KindLists& kinds, PosKind kind,
                                  const QDate& date, bool byUnit, const ProductIds& products,
                                  std::optional<long> one)
{
    const db::Value bound = positionBound(kind, date);
    db::Params params{s.companyId, s.yearId};
    QString sql = QStringLiteral("SELECT PrdId, %1, BasQty").arg(Signs::kAdd) + (byUnit ? QStringLiteral(", UnitId, Qty, Qty1") : QString())
                  + QStringLiteral(" FROM OpStk WHERE NewId = ? AND OldId = ?");
    sql += productCondition(QStringLiteral("PrdId"), products, one, params);
    const bool few = one || (products && products->size() <= kFewProducts);
    // Products asked by their ids are found through their lines: the godown
    // is a filter then ("+"), never the index, which would read every line
    // the godown holds.
    const QString opGodown = few ? QStringLiteral("+OpStk.GdnId") : QStringLiteral("OpStk.GdnId");
    sql += scopeFilters(s.godownId, s.locationId, s.costId, opGodown, QStringLiteral("OpStk"), params);

    if (few) {
        // Through the product's lines, each header looked up by its key.
        sql += QStringLiteral(" UNION ALL SELECT ")
               + lineColumns(byUnit, QStringLiteral("2 * SF1.DocId + coalesce(SF1.DocDate < ?, 0)"))
               + QStringLiteral(" FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ?");
        params.push_back(bound);
        params.push_back(s.companyId);
        params.push_back(s.yearId);
        sql += productCondition(QStringLiteral("SF2.PrdId"), products, one, params);
        sql += scopeFilters(s.godownId, s.locationId, s.costId, QStringLiteral("+SF2.PGdnId"), QStringLiteral("SF1"), params);
    } else {
        // One pass over the headers: each kind is tested once per document.
        const auto branch = [&](const QString& sign, const QString& kindTest) {
            sql += QStringLiteral(" UNION ALL SELECT ") + lineColumns(byUnit, sign)
                   + QStringLiteral(" FROM SF1 NOT INDEXED CROSS JOIN SF2 ON SF2.SF1Id = SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? AND ")
                   + kindTest;
            params.push_back(s.companyId);
            params.push_back(s.yearId);
        };
        branch(QString::number(Signs::kAdd), QStringLiteral("SF1.DocId = 147"));
        sql += scopeFilters(s.godownId, s.locationId, s.costId, QStringLiteral("SF2.PGdnId"), QStringLiteral("SF1"), params);
        branch(QString::number(Signs::kAdd), QStringLiteral("SF1.DocId IN (%1) AND SF1.DocDate < ?").arg(placeholders(kinds.in.size())));
        appendIds(params, kinds.in);
        params.push_back(bound);
        sql += scopeFilters(s.godownId, s.locationId, s.costId, QStringLiteral("SF2.PGdnId"), QStringLiteral("SF1"), params);
        branch(QString::number(Signs::kTakeOff), QStringLiteral("SF1.DocId IN (%1) AND SF1.DocDate < ?").arg(placeholders(kinds.out.size())));
        appendIds(params, kinds.out);
        params.push_back(bound);
        sql += scopeFilters(s.godownId, s.locationId, s.costId, QStringLiteral("SF2.PGdnId"), QStringLiteral("SF1"), params);
    }
    return sumRows(year, sql, params, byUnit, products, Signs(kinds));
}

std::vector<Group> movementGroups(db::Connection& year, const MoveScope& s, const std::vector<int>& kinds,
                                  const QDate& from, const QDate& to, bool byUnit, const ProductIds& products,
                                  std::optional<long> one)
{
    const bool few = one || (products && products->size() <= kFewProducts);
    db::Params params;
    QString sql = QStringLiteral("SELECT ") + lineColumns(byUnit, QString::number(Signs::kAdd))
                  + (few ? QStringLiteral(" FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id")
                         : QStringLiteral(" FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id"))
                  + QStringLiteral(" WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocId IN (%1) "
                                   "AND SF1.DocDate >= ? AND SF1.DocDate < ?")
                        .arg(placeholders(kinds.size()));
    params.push_back(s.companyId);
    params.push_back(s.yearId);
    appendIds(params, kinds);
    params.push_back(isoDay(from));
    params.push_back(isoDayAfter(to));
    sql += productCondition(QStringLiteral("SF2.PrdId"), products, one, params);
    sql += scopeFilters(s.godownId, s.locationId, 0, QStringLiteral("SF2.PGdnId"), QStringLiteral("SF1"), params);
    return sumRows(year, sql, params, byUnit, products, Signs({}));
}

std::vector<int> parseKinds(const QString& text)
{
    std::vector<int> ids;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

} // namespace

KindLists KindLists::parse(const QString& inIds, const QString& outIds) { return {parseKinds(inIds), parseKinds(outIds)}; }

KindLists KindLists::fromContext() { return parse(ctx().gInDocIds, ctx().gOutDocIds); }

double position(db::Connection& year, db::Connection& mst, const StockScope& scope, const KindLists& kinds,
                long productId, PosKind kind, const QDate& date, int mode)
{
    if (mode < 0 || mode > 2)
        return 0;
    const bool byUnit = needsUnits(scope.unitId, mode);
    const auto groups = positionGroups(year, scope, kinds, kind, date, byUnit, std::nullopt, productId);
    LazyUnits units(mst, scope.companyId, productId);
    const auto sums = convert(groups, scope.unitId, mode != 0, units);
    const auto it = sums.find(productId);
    return it == sums.end() ? 0 : byPositionMode(it->second, mode);
}

// One statement: the opening stock and the product's engine lines summed in
// SQL by godown and by the sign code of their kind and date.
std::map<int, double> godownPositions(db::Connection& year, const StockScope& scope, const KindLists& kinds,
                                      long productId, PosKind kind, const QDate& date)
{
    db::Params params{scope.companyId, scope.yearId, qint64(productId)};
    QString sql = QStringLiteral("SELECT GdnId, %1, total(BasQty) FROM OpStk WHERE NewId = ? AND OldId = ? AND PrdId = ?")
                      .arg(Signs::kAdd);
    sql += scopeFilters(0, scope.locationId, scope.costId, QString(), QStringLiteral("OpStk"), params);
    sql += QStringLiteral(" GROUP BY GdnId UNION ALL SELECT SF2.PGdnId, 2 * SF1.DocId + coalesce(SF1.DocDate < ?, 0), "
                          "total(SF2.BasQty) FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id "
                          "WHERE SF2.PrdId = ? AND SF1.NewId = ? AND SF1.OldId = ?");
    params.push_back(positionBound(kind, date));
    params.push_back(qint64(productId));
    params.push_back(scope.companyId);
    params.push_back(scope.yearId);
    sql += scopeFilters(0, scope.locationId, scope.costId, QString(), QStringLiteral("SF1"), params);
    sql += QStringLiteral(" GROUP BY 1, 2");
    const Signs signs(kinds);
    std::map<int, double> out;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const int sign = signs.of(r[1].toInt());
        if (sign != 0)
            out[int(r[0].toInt())] += sign * r[2].toDouble();
        else
            out.try_emplace(int(r[0].toInt()), 0.0);
        return true;
    });
    return out;
}

std::unordered_map<long, double> positions(db::Connection& year, db::Connection& mst, const StockScope& scope,
                                           const KindLists& kinds, PosKind kind, const QDate& date, int mode,
                                           const ProductIds& products)
{
    std::unordered_map<long, double> out;
    if (products)
        for (long id : *products)
            out[id] = 0;
    if (mode < 0 || mode > 2)
        return out;
    const bool byUnit = needsUnits(scope.unitId, mode);
    const auto groups = positionGroups(year, scope, kinds, kind, date, byUnit, products, std::nullopt);
    const bool few = products && products->size() <= kFewProducts;
    LazyUnits units(mst, scope.companyId, std::nullopt, few ? &products : nullptr);
    for (const auto& [id, q] : convert(groups, scope.unitId, mode != 0, units))
        out[id] = byPositionMode(q, mode);
    return out;
}

FlatMap<double> positionsByGodown(db::Connection& year, const StockScope& scope, const KindLists& kinds, PosKind kind,
                                  const QDate& date)
{
    // Each kind's sign for lines before the bound (in less out, a kind in
    // both lists counting for each); kind 147 adds one whatever its date.
    // Only kinds with a sign are read.
    std::unordered_map<int, int> sign;
    for (int k : kinds.in)
        sign[k] += 1;
    for (int k : kinds.out)
        sign[k] -= 1;
    sign.try_emplace(147, 0);
    QString signs = QStringLiteral("[");
    for (const auto& [k, s] : sign)
        if (s != 0 || k == 147)
            signs += QStringLiteral("[%1,%2],").arg(k).arg(s);
    signs.chop(1);
    signs += u']';
    // The opening rows, then the lines, each read in place and summed here
    // by product and godown (no sort of the year's rows as a GROUP BY would
    // make): a pair is there once any row names it, its Null quantities
    // adding nothing, as total() sums them.
    FlatMap<double> out(1 << 16);
    const auto add = [&](const db::Connection::RowView& r) {
        double& sum = out[godownKey(static_cast<long>(r.integer(0)), static_cast<int>(r.integer(1)))];
        if (!r.isNull(2))
            sum += r.real(2);
        return true;
    };
    db::Params params{scope.companyId, scope.yearId};
    QString location;
    if (scope.locationId > 0) {
        location = QStringLiteral(" AND LocId = ?");
        params.push_back(scope.locationId);
    }
    year.scan(QStringLiteral("SELECT PrdId, GdnId, BasQty FROM OpStk WHERE NewId = ? AND OldId = ?") + location, params,
              add);
    // The scope's documents of a kind with a sign, each with what its lines
    // count as: their sign before the bound, plus one for kind 147. A line
    // counting 0 still names its pair.
    const QString kindsTable = QStringLiteral(
        "(SELECT json_extract(value, '$[0]') AS d, json_extract(value, '$[1]') AS s FROM json_each(?)) k CROSS JOIN SF1 "
        "ON SF1.DocId = k.d");
    params = {positionBound(kind, date), signs, scope.companyId, scope.yearId};
    QString where = QStringLiteral(" WHERE SF1.NewId = ? AND SF1.OldId = ?");
    if (scope.locationId > 0) {
        where += QStringLiteral(" AND SF1.LocId = ?");
        params.push_back(scope.locationId);
    }
    const QString factorOf = QStringLiteral("((SF1.DocId = 147) + coalesce(SF1.DocDate < ?, 0) * k.s)");
    std::vector<std::pair<qint64, int>> factors;
    year.scan(QStringLiteral("SELECT SF1.SF1Id, %1 FROM %2").arg(factorOf, kindsTable) + where, params,
              [&](const db::Connection::RowView& r) {
                  factors.emplace_back(r.integer(0), static_cast<int>(r.integer(1)));
                  return true;
              });
    const IdTable<int> factor(factors);
    if (factor.empty())
        return out;
    // When those documents are a large share of the year's, every line is
    // read once in the table's order and kept when its document is one of
    // them: no look-up per document. A narrow scope (a location of several,
    // a few kinds) reads its documents' lines through the lines' document
    // index.
    const qint64 documents = year.query(QStringLiteral("SELECT count(*) FROM SF1"))[0].toInt();
    if (static_cast<qint64>(factor.size()) * kWholeScanShare >= documents) {
        year.scan(QStringLiteral("SELECT SF1Id, PrdId, PGdnId, BasQty FROM SF2"), {},
                  [&](const db::Connection::RowView& r) {
                      if (r.isNull(0))
                          return true;
                      const int* f = factor.find(r.integer(0));
                      if (!f)
                          return true;
                      double& sum = out[godownKey(static_cast<long>(r.integer(1)), static_cast<int>(r.integer(2)))];
                      if (!r.isNull(3))
                          sum += r.real(3) * *f;
                      return true;
                  });
        return out;
    }
    year.scan(QStringLiteral("SELECT SF2.PrdId, SF2.PGdnId, SF2.BasQty * %1 FROM %2 CROSS JOIN SF2 ON SF2.SF1Id = "
                             "SF1.SF1Id")
                      .arg(factorOf, kindsTable)
                  + where,
              params, add);
    return out;
}

double moved(db::Connection& year, db::Connection& mst, const MoveScope& scope, const std::vector<int>& kinds,
             long productId, const QDate& from, const QDate& to, int mode)
{
    if (kinds.empty())
        return 0;
    const bool withFree = mode == 1 || mode == 2;
    const auto groups =
        movementGroups(year, scope, kinds, from, to, needsUnits(scope.unitId, mode), std::nullopt, productId);
    LazyUnits units(mst, scope.companyId, productId);
    const auto sums = convert(groups, scope.unitId, withFree, units);
    const auto it = sums.find(productId);
    return it == sums.end() ? 0 : byMoveMode(it->second, mode);
}

std::unordered_map<long, double> movements(db::Connection& year, db::Connection& mst, const MoveScope& scope,
                                           const std::vector<int>& kinds, const QDate& from, const QDate& to,
                                           int mode, const ProductIds& products)
{
    std::unordered_map<long, double> out;
    if (products)
        for (long id : *products)
            out[id] = 0;
    if (kinds.empty())
        return out;
    const bool withFree = mode == 1 || mode == 2;
    const auto groups =
        movementGroups(year, scope, kinds, from, to, needsUnits(scope.unitId, mode), products, std::nullopt);
    LazyUnits units(mst, scope.companyId, std::nullopt);
    for (const auto& [id, q] : convert(groups, scope.unitId, withFree, units))
        out[id] = byMoveMode(q, mode);
    return out;
}

std::vector<int> kindsOfClass(const QString& documentClass, const KindLists& kinds, db::Connection* datSet)
{
    // The class is compared upper-cased, blanks included. A class without
    // any document kind is an error as much as an unknown one.
    const QString c = documentClass.toUpper();
    const auto some = [&](std::vector<int> ids) {
        if (ids.empty())
            throw ServiceError(5, QStringLiteral("No document kind counts for the class \"%1\".").arg(documentClass));
        return ids;
    };
    if (c == QLatin1String("REC") || c == QLatin1String("STKIN"))
        return some(kinds.in);
    if (c == QLatin1String("ISS") || c == QLatin1String("STKOUT"))
        return some(kinds.out);
    static const std::pair<const char*, const char*> kTypes[] = {{"PUR", "PURC"}, {"GRN", "MRNS"}, {"SRET", "SLRT"},
                                                                 {"SAL", "SALE"}, {"DC", "DLCH"},  {"PRET", "PRRT"}};
    for (const auto& [cls, type] : kTypes)
        if (c == QLatin1String(cls))
            return some(kindsOfTypes(opened(datSet), {QString::fromLatin1(type)}));
    throw ServiceError(5, QStringLiteral("Unknown document class \"%1\".").arg(documentClass));
}

std::vector<int> kindsOfTypes(db::Connection& datSet, const QStringList& typeCodes)
{
    if (typeCodes.isEmpty())
        return {};
    db::Params params;
    for (const QString& code : typeCodes)
        params.push_back(code.trimmed().toUpper());
    std::vector<int> ids;
    datSet.forEach(QStringLiteral("SELECT DocId FROM DocIdDef WHERE upper(trim(DocType)) IN (%1)")
                       .arg(placeholders(params.size())),
                   params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                       ids.push_back(static_cast<int>(r[0].toInt()));
                       return true;
                   });
    return ids;
}

QStringList parseTypeCodes(const QString& text)
{
    QStringList codes;
    for (QString part : text.split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part.startsWith(u'\'') || part.startsWith(u'"'))
            part.remove(0, 1);
        if (part.endsWith(u'\'') || part.endsWith(u'"'))
            part.chop(1);
        part = part.trimmed().toUpper();
        if (!part.isEmpty())
            codes << part;
    }
    return codes;
}

QString negativeStockOption(db::Connection& sys, int companyId)
{
    const db::Recordset rs =
        sys.query(QStringLiteral("SELECT substr(NewRes1, 8, 1) FROM NewMst WHERE NewId = ?"), {companyId});
    return rs.empty() ? QString() : rs.field(0, 0).toString();
}

} // namespace vv::services::stock

namespace vv {

using namespace services::stock;

double GetPos(const QDate& firstDate, const QDate& secondDate, long productId, db::Connection* cn,
              const QString& kind, int companyId, int yearId, int godownId, int locationId, int unitId,
              int costId, int mode)
{
    try {
        const auto k = services::parsePosKind(kind);
        if (!k)
            throw services::ServiceError(5, QStringLiteral("The position kind \"%1\" is neither \"OP\" nor \"CL\".").arg(kind));
        const StockScope scope{companyId, yearId, godownId, locationId, costId, unitId};
        // An empty direction list leaves its movements out: each total read
        // from it (the quantity and the free quantity, one read when the rows
        // are converted to a unit) fails with a message and counts 0.
        const KindLists lists = KindLists::fromContext();
        for (const bool empty : {lists.in.empty(), lists.out.empty()}) {
            if (!empty)
                continue;
            for (int read = 0; read < (unitId == 0 ? 2 : 1); ++read)
                showNamedError(QStringLiteral("GetPos"),
                               ErrInfo{5, QStringLiteral("A list of stock document kinds is empty."), QString()});
        }
        return position(services::opened(cn), services::opened(ctx().gCnMst.get()), scope, lists, productId, *k,
                        *k == services::PosKind::Opening ? firstDate : secondDate, mode);
    } catch (...) {
        showNamedError(QStringLiteral("GetPos"), services::describeCurrentError());
        return 0;
    }
}

double P_ReclssQty(const QDate& fromDate, const QDate& toDate, long productId, db::Connection* cn,
                   const QString& documentClass, int companyId, int yearId, int godownId, int locationId,
                   int unitId)
{
    try {
        const std::vector<int> kinds = kindsOfClass(documentClass, KindLists::fromContext(), ctx().gCnDatSet.get());
        return moved(services::opened(cn), services::opened(ctx().gCnMst.get()), {companyId, yearId, godownId, locationId, unitId}, kinds,
                     productId, fromDate, toDate, 0);
    } catch (...) {
        showNamedError(QStringLiteral("P_ReclssQty"), services::describeCurrentError());
        return 0;
    }
}

double P_ReclssType(const QDate& fromDate, const QDate& toDate, long productId, db::Connection* cn, int companyId,
                    int yearId, const QString& kind, int godownId, int locationId, int unitId, int mode)
{
    try {
        const KindLists lists = KindLists::fromContext();
        std::vector<int> kinds;
        if (kind == QLatin1String("OUT"))
            kinds = lists.out;
        else if (kind == QLatin1String("IN"))
            kinds = lists.in;
        else
            kinds = kindsOfTypes(services::opened(ctx().gCnDatSet.get()), parseTypeCodes(kind));
        return moved(services::opened(cn), services::opened(ctx().gCnMst.get()), {companyId, yearId, godownId, locationId, unitId}, kinds,
                     productId, fromDate, toDate, mode);
    } catch (...) {
        showNamedError(QStringLiteral("P_ReclssType"), services::describeCurrentError());
        return 0;
    }
}

bool AllowNegativePrdStock(db::Connection* cn, int companyId, double stock, double qtyIn, double qtyOut)
{
    QString option;
    try {
        option = negativeStockOption(services::opened(cn), companyId);
    } catch (...) {
        showNamedError(QStringLiteral("Allow Negative PrdStock"), services::describeCurrentError());
    }
    if (stock + qtyIn - qtyOut >= 0)
        return true;
    if (option == QLatin1String("1") || option == QLatin1String("0")) {
        ui::MsgBox(QStringLiteral("Product Stock is going negative."), ui::vbExclamation, QStringLiteral("Message"));
        return option == QLatin1String("0");
    }
    return false;
}

} // namespace vv
