/*
 * Finds and saves the godown and cost centre that each computer starts with, and turns godown and
 * cost centre names into ids and back. The two database files stay apart: the defaults go through
 * the settings connection `set`, the names through the masters connection `mst`. Saving runs the
 * same lookup as reading, so both agree on which row belongs to a name.
 */
#include "masters/general/lclcostset.h"

#include "platform/db/transaction.h"
#include "platform/files/files.h"

#include <stdexcept>

namespace vv::masters {

namespace {

// The fields are read by position, so their order must match findLocalDefaults. If two rows match
// a name, the lowest LclCostSetId wins.
const QString kFindRow = QStringLiteral(
    "SELECT LclCostSetId, CompName, GdnId, CostId FROM LclCostSet "
    "WHERE NewId = ? AND UCase(Trim(CompName)) = UCase(Trim(?)) ORDER BY LclCostSetId LIMIT 1");

// The SQL must select the id first and the name second, and take the company id as its one
// parameter.
std::vector<NamedId> namedRows(db::Connection& mst, const QString& sql, int companyId)
{
    const db::Recordset rs = mst.query(sql, {companyId});
    std::vector<NamedId> out;
    out.reserve(rs.size());
    for (size_t r = 0; r < rs.size(); ++r)
        out.push_back({static_cast<int>(rs.field(r, 0).toInt()), rs.field(r, 1).toString()});
    return out;
}

// The SQL takes the company id, then the name; no match gives 0, the "none" of LocalDefaults.
int idByName(db::Connection& mst, const QString& sql, int companyId, const QString& name)
{
    const db::Recordset rs = mst.query(sql, {companyId, name});
    return rs.empty() ? 0 : static_cast<int>(rs.field(0, 0).toInt());
}

} // namespace

std::optional<LocalDefaults> findLocalDefaults(db::Connection& set, int companyId, const QString& computerName)
{
    const db::Recordset rs = set.query(kFindRow, {companyId, computerName});
    if (rs.empty())
        return std::nullopt;
    return LocalDefaults{static_cast<int>(rs.field(0, 0).toInt()), rs.field(0, 1).toString(),
                         static_cast<int>(rs.field(0, 2).toInt()), static_cast<int>(rs.field(0, 3).toInt())};
}

std::optional<LocalDefaults> computerDefaults(db::Connection& set, int companyId, const QString& computerName)
{
    // The trim only tests for a blank name; the query trims for itself.
    const QString name = computerName.trimmed().isEmpty() ? files::computerName() : computerName;
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return findLocalDefaults(set, companyId, name);
}

int saveLocalDefaults(db::Connection& set, int companyId, const QString& computerName, int gdnId, int costId)
{
    const QString stored = computerName.left(100);
    db::Transaction tx(set);
    int id = 0;
    if (const std::optional<LocalDefaults> row = findLocalDefaults(set, companyId, computerName)) {
        id = row->rowId;
        set.execute(QStringLiteral("UPDATE LclCostSet SET NewId = ?, CompName = ?, CostId = ?, GdnId = ? "
                                   "WHERE LclCostSetId = ?"),
                    {companyId, stored, costId, gdnId, id});
    } else {
        // The largest id is taken over all companies, so ids stay unique in the table: 1, 2 and 7
        // give 8, and an empty table gives 1.
        id = static_cast<int>(
            set.query(QStringLiteral("SELECT coalesce(max(LclCostSetId), 0) + 1 FROM LclCostSet"))[0].toInt());
        set.execute(QStringLiteral("INSERT INTO LclCostSet (LclCostSetId, NewId, CompName, CostId, GdnId) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {id, companyId, stored, costId, gdnId});
    }
    tx.commit();
    return id;
}

std::vector<NamedId> godownsInStoredOrder(db::Connection& mst, int companyId)
{
    return namedRows(mst, QStringLiteral("SELECT GdnId, GdnName FROM GdnMst WHERE NewId = ? ORDER BY rowid"), companyId);
}

std::vector<NamedId> costCentresInStoredOrder(db::Connection& mst, int companyId)
{
    return namedRows(mst, QStringLiteral("SELECT CostId, CostName FROM CostMst WHERE NewId = ? ORDER BY rowid"),
                     companyId);
}

int godownIdByName(db::Connection& mst, int companyId, const QString& name)
{
    // If several godowns share the name, the lowest GdnId is returned.
    return idByName(mst,
                    QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND UCase(Trim(GdnName)) = UCase(Trim(?)) "
                                   "ORDER BY GdnId LIMIT 1"),
                    companyId, name);
}

int costIdByName(db::Connection& mst, int companyId, const QString& name)
{
    return idByName(mst,
                    QStringLiteral("SELECT CostId FROM CostMst WHERE NewId = ? AND UCase(Trim(CostName)) = UCase(Trim(?)) "
                                   "ORDER BY CostId LIMIT 1"),
                    companyId, name);
}

} // namespace vv::masters
