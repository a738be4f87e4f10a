/*
 * Converts quantities and rates between the units of a product, using the factors in UnitCnv.
 * conversionFactor does the search on rows already in memory; convertQty reads those rows on each
 * call that needs them, while UnitConverter loads them once and then answers without the database.
 * Unit 0 stands for the product's first unit and is resolved before units are compared in the
 * quantity routines. saveConversionPair writes a factor, and the library routines at the end work
 * on the context's master file and replace an exception with a fallback value.
 */
#include "services/units/units.h"

#include "common/context.h"
#include "common/libnum.h"
#include "platform/db/transaction.h"

namespace vv::services::units {

namespace {

// A Null factor is kept when rows are loaded and becomes an error only when the search picks that
// row, so one incomplete row does not block the product's other conversions.
double usable(const CnvRow& row)
{
    if (!row.factor)
        throw ServiceError(94, QStringLiteral("Invalid use of Null"));
    return *row.factor;
}

// For rows used against their direction, where the factor divides and 0 has no result.
double divisor(const CnvRow& row)
{
    const double f = usable(row);
    if (f == 0)
        throw ServiceError(11, QStringLiteral("Division by zero"));
    return f;
}

// The first match in row order wins, so among duplicate pairs the lowest UnitCnvId counts. The
// pointer leads into the vector and is good only while that vector stays unchanged.
const CnvRow* find(const std::vector<CnvRow>& rows, auto pred)
{
    for (const CnvRow& r : rows)
        if (pred(r))
            return &r;
    return nullptr;
}

// Takes the rows from first up to but not including last. Columns are read by position, so each
// SELECT passed here must keep the order PrdId, FrUnitId, ToUnitId, Factor.
std::vector<CnvRow> readRows(const db::Recordset& rs, size_t first, size_t last)
{
    std::vector<CnvRow> rows;
    for (size_t i = first; i < last; ++i) {
        const db::Value& f = rs.field(i, 3);
        rows.push_back({static_cast<int>(rs.field(i, 1).toInt()), static_cast<int>(rs.field(i, 2).toInt()),
                        f.isNull() ? std::nullopt : std::optional<double>(f.toDouble())});
    }
    return rows;
}

// rowsOf returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<CnvRow> kNoRows;

} // namespace

// A factor says how many `to` units one `from` unit holds. With a row 1 to 2 of factor 12, asking
// 1 to 2 gives 12 and 2 to 1 gives 1/12. A direct row is tried first, then the reversed one, and
// only then a chain through other units.
double conversionFactor(const std::vector<CnvRow>& rows, int from, int to)
{
    if (from == to)
        return 1;
    if (const CnvRow* r = find(rows, [&](const CnvRow& c) { return c.from == from && c.to == to; }))
        return usable(*r);
    if (const CnvRow* r = find(rows, [&](const CnvRow& c) { return c.from == to && c.to == from; }))
        return 1 / divisor(*r);

    // The walk remembers only the unit it came from, so a closed chain could
    // go round for ever: it ends after as many steps as there are rows.
    double factor = 1;
    int current = from;
    // With 0 here, the first step may go to any unit but 0.
    int cameFrom = 0;
    for (size_t step = 0; step < rows.size(); ++step) {
        // A row that ends at the target is preferred to the first row that merely leads on. Rows 1
        // to 2 of factor 10 and 2 to 3 of factor 12 take 1 to 3 in two steps: 10 * 12 = 120. A
        // step is not taken back later, so row order can decide the path.
        const CnvRow* fwd = find(rows, [&](const CnvRow& c) { return c.from == current && c.to == to && c.to != cameFrom; });
        if (!fwd)
            fwd = find(rows, [&](const CnvRow& c) { return c.from == current && c.to != cameFrom; });
        if (fwd) {
            factor *= usable(*fwd);
            cameFrom = fwd->from;
            current = fwd->to;
        } else {
            // Reached only when no forward row leads on; the row is then walked backwards and its
            // factor divides. Rows 1 to 2 of factor 10 and 3 to 2 of factor 5 give 1 to 3 as 10 /
            // 5 = 2.
            const CnvRow* rev =
                find(rows, [&](const CnvRow& c) { return c.to == current && c.from == to && c.from != cameFrom; });
            if (!rev)
                rev = find(rows, [&](const CnvRow& c) { return c.to == current && c.from != cameFrom; });
            if (!rev)
                break;
            factor /= divisor(*rev);
            cameFrom = rev->to;
            current = rev->from;
        }
        if (current == to)
            return factor;
    }
    // A type of its own, so that callers can tell a missing conversion from an unusable factor and
    // keep the quantity without a message.
    throw NoConversion();
}

int firstUnit(db::Connection& mst, long productId)
{
    const db::Recordset rs = mst.query(QStringLiteral("SELECT PrdUnit1Id FROM PrdMst WHERE PrdId = ?"), {productId});
    return rs.empty() ? 0 : static_cast<int>(rs.field(0, 0).toInt());
}

// A product's rows are found through the product index; "+NewId" keeps the
// planner off the company index, which holds every row of the company.
std::vector<CnvRow> conversionRows(db::Connection& mst, int companyId, long productId)
{
    const db::Recordset rs = mst.query(QStringLiteral("SELECT PrdId, FrUnitId, ToUnitId, Factor FROM UnitCnv "
                                                      "WHERE +NewId = ? AND PrdId = ? ORDER BY UnitCnvId"),
                                       {companyId, productId});
    return readRows(rs, 0, rs.size());
}

UnitConverter::UnitConverter(db::Connection& mst, int companyId)
{
    const db::Recordset rs = mst.query(QStringLiteral("SELECT PrdId, FrUnitId, ToUnitId, Factor FROM UnitCnv "
                                                      "WHERE NewId = ? ORDER BY PrdId, UnitCnvId"),
                                       {companyId});
    // Sorting by PrdId puts each product's rows in one run, from i up to j, and one pass groups
    // them. For products 7, 7, 9 the runs are 0 to 2 and 2 to 3. UnitCnvId as second key keeps the
    // order that find relies on.
    for (size_t i = 0; i < rs.size();) {
        const long product = static_cast<long>(rs.field(i, 0).toInt());
        size_t j = i;
        while (j < rs.size() && rs.field(j, 0).toInt() == product)
            ++j;
        m_rows.emplace(product, readRows(rs, i, j));
        i = j;
    }
    mst.forEach(QStringLiteral("SELECT PrdId, PrdUnit1Id FROM PrdMst"), {},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    m_first.emplace(static_cast<long>(row[0].toInt()), static_cast<int>(row[1].toInt()));
                    return true;
                });
}

UnitConverter::UnitConverter(db::Connection& mst, int companyId, const std::vector<long>& productIds)
{
    // The ids travel as one bound JSON list, so the statement text is the same however many
    // products are asked.
    const db::Value list = idList(productIds);
    // "+NewId" keeps the look-up on the product index.
    const db::Recordset rs = mst.query(QStringLiteral("SELECT PrdId, FrUnitId, ToUnitId, Factor FROM UnitCnv WHERE PrdId IN "
                                                      "(SELECT value FROM json_each(?)) AND +NewId = ? "
                                                      "ORDER BY PrdId, UnitCnvId"),
                                       {list, companyId});
    for (size_t i = 0; i < rs.size();) {
        const long product = static_cast<long>(rs.field(i, 0).toInt());
        size_t j = i;
        while (j < rs.size() && rs.field(j, 0).toInt() == product)
            ++j;
        m_rows.emplace(product, readRows(rs, i, j));
        i = j;
    }
    mst.forEach(QStringLiteral("SELECT PrdId, PrdUnit1Id FROM PrdMst WHERE PrdId IN (SELECT value FROM json_each(?))"),
                {list}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    m_first.emplace(static_cast<long>(row[0].toInt()), static_cast<int>(row[1].toInt()));
                    return true;
                });
}

// Holds one product only: any other id later looks like a product without rows whose first unit is
// 0. The qualified name in the second call is needed because the member firstUnit hides the free
// function.
UnitConverter::UnitConverter(db::Connection& mst, int companyId, long productId)
{
    m_rows.emplace(productId, conversionRows(mst, companyId, productId));
    m_first.emplace(productId, units::firstUnit(mst, productId));
}

int UnitConverter::firstUnit(long productId) const
{
    const auto it = m_first.find(productId);
    return it == m_first.end() ? 0 : it->second;
}

const std::vector<CnvRow>& UnitConverter::rowsOf(long productId) const
{
    const auto it = m_rows.find(productId);
    return it == m_rows.end() ? kNoRows : it->second;
}

// Zeros are resolved before the comparison, so a line in unit 0 asked in the product's first unit
// returns unchanged without needing a row. An unknown product with both units 0 also keeps its
// quantity.
double UnitConverter::qty(long productId, int from, int to, double quantity) const
{
    if (from == 0)
        from = firstUnit(productId);
    if (to == 0)
        to = firstUnit(productId);
    if (from == to)
        return quantity;
    return quantity * conversionFactor(rowsOf(productId), from, to);
}

double UnitConverter::qtyOrKeep(long productId, int from, int to, double quantity) const
{
    try {
        return qty(productId, from, to, quantity);
    } catch (const NoConversion&) {
        // A missing conversion is an expected case and stays silent.
        return quantity;
    } catch (const ServiceError&) {
        // A factor that cannot be used (Null, or 0 where it divides) is shown.
        showNamedError(QStringLiteral("GetCnvQty"), describeCurrentError());
        return quantity;
    }
}

// The units are references: a 0 is replaced by the first unit in the caller's variable too, even
// when the conversion then throws. The rows are read only if the resolved units differ.
double convertQty(db::Connection& mst, int companyId, long productId, int& from, int& to, double quantity)
{
    if (from == 0 || to == 0) {
        const int first = firstUnit(mst, productId);
        if (from == 0)
            from = first;
        if (to == 0)
            to = first;
    }
    if (from == to)
        return quantity;
    return quantity * conversionFactor(conversionRows(mst, companyId, productId), from, to);
}

double convertRate(db::Connection& mst, int companyId, long productId, int& from, int& to, double quantity,
                   double rate)
{
    if (from == to)
        return FmtNum(rate, 0).toDouble();
    // The rate is taken as the price of the whole quantity: quantity 1, factor 12 and rate 120
    // give 120 / 12 = 10 per target unit. A converted quantity of 0 leaves the rate as it is.
    const double q = convertQty(mst, companyId, productId, from, to, quantity);
    return q != 0 ? rate / q : rate;
}

QString unitShortName(db::Connection& mst, long productId, int unitNumber)
{
    static const char* const kColumns[] = {"PrdUnit1Id", "PrdUnit1Id2", "PrdUnit1Id3"};
    // This range test guards the array index below. A column name cannot be a bound parameter, so
    // it is put into the text, and only from the fixed list.
    if (unitNumber < 1 || unitNumber > 3)
        return {};
    const db::Recordset rs = mst.query(
        QStringLiteral("SELECT u.UnitSName FROM PrdMst p JOIN UnitMst u ON u.UnitId = p.%1 WHERE p.PrdId = ?")
            .arg(QLatin1String(kColumns[unitNumber - 1])),
        {productId});
    return rs.empty() ? QString() : rs.field(0, 0).toString();
}

// Updates the row with the lowest UnitCnvId for the pair, the same one conversionFactor would
// find, or inserts one. Only this direction is written; a row for the opposite direction keeps its
// factor.
long saveConversionPair(db::Connection& mst, int companyId, long productId, int from, int to, double factor)
{
    // Opens a transaction only when the caller has none. Inside the caller's transaction nothing
    // is committed here, so the returned id holds only once the caller commits.
    std::optional<db::Transaction> tx;
    if (!mst.inTransaction())
        tx.emplace(mst);
    const db::Recordset rs = mst.query(QStringLiteral("SELECT UnitCnvId FROM UnitCnv WHERE +NewId = ? AND PrdId = ? "
                                                      "AND FrUnitId = ? AND ToUnitId = ? ORDER BY UnitCnvId LIMIT 1"),
                                       {companyId, productId, from, to});
    long id = 0;
    if (!rs.empty()) {
        id = static_cast<long>(rs.field(0, 0).toInt());
        mst.execute(QStringLiteral("UPDATE UnitCnv SET Factor = ? WHERE UnitCnvId = ?"), {factor, id});
    } else {
        id = static_cast<long>(
            mst.query(QStringLiteral("SELECT coalesce(max(UnitCnvId), 0) + 1 FROM UnitCnv")).field(0, 0).toInt());
        mst.execute(QStringLiteral("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, companyId, productId, from, to, factor});
    }
    if (tx)
        tx->commit();
    return id;
}

} // namespace vv::services::units

namespace vv {

namespace {
// Called within the try blocks below, so that a failure to get the connection is reported like any
// other.
db::Connection& masters() { return services::opened(ctx().gCnMst.get()); }
} // namespace

double GetCnvQty(int companyId, long productId, int& fromUnit, int& toUnit, double quantity)
{
    try {
        return services::units::convertQty(masters(), companyId, productId, fromUnit, toUnit, quantity);
    } catch (const services::units::NoConversion&) {
        return quantity;
    } catch (...) {
        showNamedError(QStringLiteral("GetCnvQty"), services::describeCurrentError());
        return quantity;
    }
}

// Unlike convertRate, this does not throw on a missing conversion: GetCnvQty hands back the
// quantity as it was, and the rate is divided by that.
double CnvRate(int companyId, long productId, int& fromUnit, int& toUnit, double quantity, double rate)
{
    try {
        if (fromUnit == toUnit)
            return FmtNum(rate, 0).toDouble();
        // The quantity routine reports its own failures and keeps the quantity.
        const double q = GetCnvQty(companyId, productId, fromUnit, toUnit, quantity);
        return q != 0 ? rate / q : rate;
    } catch (...) {
        showStepError(QStringLiteral("Conversion rate"), services::describeCurrentError());
        return 0;
    }
}

// An empty name comes back for a number outside 1 to 3, for a product or unit without a row, and
// after a failure; only the failure shows a message.
QString GetUnit(long productId, int unitNumber)
{
    try {
        return services::units::unitShortName(masters(), productId, unitNumber);
    } catch (...) {
        showNamedError(QStringLiteral("GetUnit"), services::describeCurrentError());
        return {};
    }
}

} // namespace vv
