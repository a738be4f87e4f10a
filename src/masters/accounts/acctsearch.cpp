/*
 * Reads the id, name and code rows behind the account and group search lists. Both public
 * functions only supply a query, and one shared reader turns its result into rows.
 */
#include "masters/accounts/acctsearch.h"

#include "services/masters/accounts/actgrpservice.h"

namespace vv::masters {

namespace {
// The query must select id, name and code in that order and hold one placeholder, which takes the
// company id.
std::vector<SearchRow> rows(db::Connection& mst, const QString& sql, int companyId)
{
    const db::Recordset rs = mst.query(sql, {companyId});
    std::vector<SearchRow> out;
    out.reserve(rs.size());
    for (const db::Recordset::Row& r : rs.rows())
        out.push_back({static_cast<int>(r[0].toInt()), r[1].toString().trimmed(), r[2].toString()});
    return out;
}
} // namespace

std::vector<SearchRow> accountSearchRows(db::Connection& mst, int companyId)
{
    // Accounts of the same name keep a fixed order through ActId.
    return rows(mst,
                QStringLiteral("select ActId, ActName, ActUsrCode1 from ActMst where NewId = ? and ActGrpId <> 0 "
                               "order by upper(ActName), ActId"),
                companyId);
}

std::vector<SearchRow> groupSearchRows(db::Connection& mst, int companyId)
{
    return rows(mst,
                QStringLiteral("select ActGrpId, ActGrpName, ActGrpCode from ActGrpMst where NewId = ?")
                    + QLatin1String(kGroupNameOrder),
                companyId);
}

} // namespace vv::masters
