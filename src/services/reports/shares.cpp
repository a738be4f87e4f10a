/*
 * Reads how profit is split among capital accounts and cost centres, saves one account's split,
 * and words the refusals for totals that do not match. Shares move through the code as whole
 * hundredths of a percent; the queries round to them when reading and SaveShare divides by 100
 * when writing. Totals can therefore be compared exactly, with no tolerance.
 */
#include "services/reports/shares.h"

#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "services/reports/statements.h"

#include <cmath>
#include <unordered_map>

namespace vv::reports {

std::vector<ShareLine> capitalAccountShares(db::Connection& mst, int companyId)
{
    const auto shares = capitalShares(mst, 0);
    std::vector<ShareLine> out;
    mst.forEach(QStringLiteral("Select ActId, ActName From ActMst Where ActMst.ActGrpId = 1 and ActMst.NewId = ?"),
                {companyId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    // The left side of the result is ActMst, so an account with no ActExt row is
                    // still listed, with share 0.
                    const qint64 id = row[0].toInt();
                    const auto it = shares.find(id);
                    out.push_back({id, row[1].toString(), it == shares.end() ? 0 : it->second});
                    return true;
                });
    return out;
}

std::vector<ShareLine> costCentreShares(db::Connection& mst, int companyId, qint64 actId)
{
    std::unordered_map<qint64, qint64> own;
    // CAST alone cuts off decimals, so a product stored as 3332.9999 would become 3332; ROUND
    // first gives 3333.
    mst.forEach(QStringLiteral("Select CostId, CAST(ROUND(CapShare * 100) AS INTEGER) from ActExt Where ActId = ?"),
                {actId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    own[row[0].toInt()] = row[1].toInt();
                    return true;
                });
    std::vector<ShareLine> out;
    mst.forEach(QStringLiteral("Select CostId, CostName From CostMst Where NewId = ?"), {companyId},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    const qint64 id = row[0].toInt();
                    const auto it = own.find(id);
                    out.push_back({id, row[1].toString(), it == own.end() ? 0 : it->second});
                    return true;
                });
    return out;
}

void SaveShare(db::Connection& mst, qint64 actId, const std::vector<ShareLine>& costShares)
{
    db::Transaction t(mst);
    // The old rows go first, so an empty list leaves the account with none.
    mst.execute(QStringLiteral("Delete from ActExt Where ActId = ?"), {actId});
    // MAX without GROUP BY yields one row even on an empty table, so the first id is 1 and each
    // insert sees the one before it.
    for (const ShareLine& s : costShares)
        mst.execute(QStringLiteral("Insert into ActExt (ActExtId, ActId, CapShare, CostId, Message, ActExtExt1, "
                                   "ActExtExt2, ActExtExt3, ActExtExt4) "
                                   "Select IFNULL(MAX(ActExtId), 0) + 1, ?, ?, ?, '', 0, 0, '', '' from ActExt"),
                    {actId, s.share / 100.0, s.id});
    t.commit();
}

qint64 shareHundredths(const QString& text)
{
    return std::llround(db::Value(text.section(QLatin1Char('/'), 0, 0)).toDouble() * 100.0);
}

QString shareText(qint64 h)
{
    // The sign is set apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05".
    const qint64 a = h < 0 ? -h : h;
    return (h < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

std::optional<QString> shareTotalRefusal(qint64 total)
{
    if (total == 10000)
        return std::nullopt;
    return QStringLiteral("Total Share Should be equal to 100\nThis Given Share Value is '") + shareText(total)
           + (total > 10000 ? QStringLiteral("\nWhich is More then 100") : QStringLiteral("\nWhich is Less then 100"));
}

QString costShareRefusal(qint64 expected)
{
    return QStringLiteral("Total Cost Center Share Should be equal to ' ") + plainHundredths(expected)
           + QStringLiteral(" '");
}

} // namespace vv::reports
