/*
 * Turns the accounts' closing balances into numbered rows of the work file and reads such a run
 * back with its names. The two builders first list accounts from the masters, then get the
 * balances as a map by account id, and only then call replaceRun, whose callback does the
 * inserting. The list alone decides which accounts count and in what order; the map only supplies
 * amounts, so an account it lacks is treated like one at zero. Names are not stored with a run:
 * readTBRun looks them up, so an old run shows an account's present name.
 */
#include "services/reports/trialbalance.h"

#include "platform/db/nameorder.h"
#include "services/balances/balances.h"

#include <unordered_map>

namespace vv::reports {

namespace {

struct Account {
    qint64 id = 0;
    qint64 group = 0;
};

// The SQL must select the account id first and the group id second, as columns are read by
// position. Its order by becomes the order of the run's numbers.
std::vector<Account> accounts(db::Connection& mst, const QString& sql, const db::Params& params)
{
    std::vector<Account> out;
    mst.forEach(sql, params, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        out.push_back({row[0].toInt(), row[1].toInt()});
        return true;
    });
    return out;
}

// Both builders' value lists must follow this column order: run id, order number, amount, account,
// group.
const QString kInsert =
    QStringLiteral("INSERT INTO TBStd (TBStdId, SrNo, Amt, ActId, ActGrpId) VALUES (?, ?, ?, ?, ?)");

} // namespace

qint64 BuildTrialBalance(db::Connection& year, db::Connection& mst, db::Connection& work, const BalanceRequest& r,
                         qint64 previousRun, const Progress& progress)
{
    if (progress)
        progress(QStringLiteral("Reading accounts"), 0, 0);
    // The scan: grouped accounts by group and name, then the ungrouped ones by name.
    const std::vector<Account> grouped = accounts(
        mst,
        QStringLiteral("Select ActId, ActGrpId from ActMst where ActGrpId <> 0 order by ActGrpId, upper(ActName), ActId"),
        {});
    const std::vector<Account> ungrouped = accounts(
        mst,
        QStringLiteral("Select ActId, ActGrpId from ActMst where ActGrpId = 0")
            + db::nameOrder(QStringLiteral("ActName"), QStringLiteral("ActId")),
        {});
    if (progress)
        progress(QStringLiteral("Reading balances"), 0, 0);
    const auto balances =
        balances::allBalances(year, r.asOn, QStringLiteral("CL"), r.companyId, r.yearId, r.costId);

    // A previousRun of 0 deletes nothing. The callback runs inside the new run's transaction, so
    // it only looks up what was read above.
    return replaceRun(
        work, kTBStd, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Trial Balance"), static_cast<qint64>(grouped.size()));
            qint64 srNo = 0;
            const auto write = [&](const Account& a) {
                const auto it = balances.find(a.id);
                if (it != balances.end() && it->second != 0)
                    w.insert(kInsert, {w.runId(), srNo, it->second, a.id, a.group});
                // Counts outside the test, so balances of 100, 0 and -50 give rows numbered 0 and
                // 2. The counter runs on into the ungrouped accounts: after three grouped ones the
                // first ungrouped is 3.
                ++srNo;
            };
            for (const Account& a : grouped) {
                write(a);
                w.advance();
            }
            // The bar's range becomes the ungrouped accounts' number; the bar stays where it is.
            if (!ungrouped.empty())
                w.rescale(static_cast<qint64>(ungrouped.size()));
            for (const Account& a : ungrouped)
                write(a);
        },
        // The previous run goes in a transaction of its own before the new id is taken.
        progress, PreviousRun::DeletedFirst);
}

// r.costId is not used here.
qint64 BuildSchedule(db::Connection& year, db::Connection& mst, db::Connection& work, const BalanceRequest& r,
                     qint64 groupId, qint64 previousRun, const Progress& progress)
{
    const std::vector<Account> group = accounts(
        mst,
        QStringLiteral("Select ActId, ActGrpId from ActMst where ActGrpId = ?")
            + db::nameOrder(QStringLiteral("ActName"), QStringLiteral("ActId")),
        {groupId});
    std::unordered_map<qint64, double> balances;
    // An empty group skips the pass over the year file, but replaceRun below must still run to
    // clear the previous run.
    if (!group.empty())
        balances = balances::allBalances(year, r.asOn, QStringLiteral("CL"), r.companyId, r.yearId, 0);

    return replaceRun(
        work, kTBStd, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Schedule"), static_cast<qint64>(group.size()));
            qint64 srNo = 0;
            for (const Account& a : group) {
                const auto it = balances.find(a.id);
                // The number rises only when a row is written, so balances of 100, 0 and -50 give
                // rows 1 and 2.
                if (it != balances.end() && it->second != 0)
                    w.insert(kInsert, {w.runId(), ++srNo, it->second, a.id, a.group});
                // Advances for skipped accounts too, as the step's total counts accounts, not
                // rows.
                w.advance();
            }
        },
        // The previous run goes in a transaction of its own before the new id is taken.
        progress, PreviousRun::DeletedFirst);
}

std::vector<TBRow> readTBRun(db::Connection& work, db::Connection& mst, qint64 runId, TBOrder order)
{
    // ActGrpId = 0 sorts as 0 when false and 1 when true, so groups 0, 3 and 7 come out as 3, 7,
    // 0.
    const QString orderBy = order == TBOrder::GroupAccount
                                ? QStringLiteral(" order by ActGrpId, ActId")
                                : QStringLiteral(" order by ActGrpId = 0, ActGrpId, SrNo");
    std::vector<TBRow> rows;
    work.forEach(QStringLiteral("Select SrNo, Amt, ActId, ActGrpId from TBStd where TBStdId = ?") + orderBy, {runId},
                 [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                     rows.push_back({row[0].toInt(), row[1].toDouble(), row[2].toInt(), row[3].toInt(), {}, {}});
                     return true;
                 });
    // An empty run needs no names, so the masters are not read.
    if (rows.empty())
        return rows;
    std::unordered_map<qint64, QString> names, groups;
    mst.forEach(QStringLiteral("Select ActId, ActName from ActMst"), {},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    names.emplace(row[0].toInt(), row[1].toString());
                    return true;
                });
    mst.forEach(QStringLiteral("Select ActGrpId, ActGrpName from ActGrpMst"), {},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    groups.emplace(row[0].toInt(), row[1].toString());
                    return true;
                });
    for (TBRow& r : rows) {
        if (const auto it = names.find(r.actId); it != names.end())
            r.actName = it->second;
        if (const auto it = groups.find(r.actGrpId); it != groups.end())
            r.grpName = it->second;
    }
    return rows;
}

} // namespace vv::reports
