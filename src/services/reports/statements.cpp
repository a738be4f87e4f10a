/*
 * Turns account balances into the two-sided rows of a profit and loss account or a balance sheet,
 * and stores and reads back such runs. Balances are read debit positive; eachGroup bundles them by
 * account group, a writer lambda picks the side and the sign, and TwoSided picks the row. BuildPNL
 * and BuildBS finish placing before writeRun touches the work file. A group line has account id 0
 * and holds the whole total, while detail lines carry an account id, so the code that adds up rows
 * counts only lines with account id 0.
 */
#include "services/reports/statements.h"

#include "platform/db/nameorder.h"
#include "platform/db/transaction.h"
#include "services/balances/balances.h"
#include "services/balances/periods.h"

#include <cmath>
#include <map>
#include <unordered_map>

namespace vv::reports {

namespace {

// Rounds to the nearest whole paisa, halves away from zero. The zero tests go through it, so a
// leftover of 0.004 from adding doubles counts as nothing.
qint64 paise(double v) { return std::llround(v * 100.0); }

struct Account {
    qint64 id = 0;
    qint64 group = 0;
};

// `where` and `order` are joined into the SQL as they stand, so pass fixed text only. For
// eachGroup the order must begin with the group id. The join drops an account whose group has no
// row in ActGrpMst.
std::vector<Account> accounts(db::Connection& mst, const QString& where, const QString& order)
{
    std::vector<Account> out;
    mst.forEach(QStringLiteral("Select ActMst.ActId, ActMst.ActGrpId from ActMst, ActGrpMst "
                               "where ActMst.ActGrpId = ActGrpMst.ActGrpId and ")
                    + where + QStringLiteral(" order by ") + order,
                {}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    out.push_back({row[0].toInt(), row[1].toInt()});
                    return true;
                });
    return out;
}

// The direct-expense group's accounts, found by their group id alone: the
// group's own row is not needed.
std::vector<Account> directExpenseAccounts(db::Connection& mst)
{
    std::vector<Account> out;
    mst.forEach(QStringLiteral("Select ActId, ActGrpId from ActMst where ActGrpId = 8")
                    + db::nameOrder(QStringLiteral("ActName"), QStringLiteral("ActId")), {},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    out.push_back({row[0].toInt(), row[1].toInt()});
                    return true;
                });
    return out;
}

// Loads both name tables once, so that naming a line costs a map lookup and not a query. An
// unknown id gives an empty name.
struct Names {
    std::unordered_map<qint64, QString> accounts, groups;
    explicit Names(db::Connection& mst)
    {
        mst.forEach(QStringLiteral("Select ActId, ActName from ActMst"), {},
                    [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                        accounts.emplace(row[0].toInt(), row[1].toString());
                        return true;
                    });
        mst.forEach(QStringLiteral("Select ActGrpId, ActGrpName from ActGrpMst"), {},
                    [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                        groups.emplace(row[0].toInt(), row[1].toString());
                        return true;
                    });
    }
    QString account(qint64 id) const
    {
        const auto it = accounts.find(id);
        return it == accounts.end() ? QString() : it->second;
    }
    QString group(qint64 id) const
    {
        const auto it = groups.find(id);
        return it == groups.end() ? QString() : it->second;
    }
};

// One finished group of a step: its accounts' balances (debit positive) and total.
struct Group {
    qint64 id = 0;
    std::vector<std::pair<qint64, double>> accounts;
    double total = 0;
};

// Walks the list in its order and hands over each group as it ends.
template <typename Balance, typename Write>
void eachGroup(const std::vector<Account>& list, Balance balance, Write write, const QString& step,
               const Progress& progress)
{
    // An empty list still reports its step as 0 of 0, though `write` is then never called.
    if (progress)
        progress(step, 0, static_cast<qint64>(list.size()));
    Group g;
    for (size_t i = 0; i < list.size(); ++i) {
        const Account& a = list[i];
        g.id = a.group;
        const double b = balance(a.id);
        g.accounts.emplace_back(a.id, b);
        g.total += b;
        if (progress)
            progress(step, static_cast<qint64>(g.accounts.size()), static_cast<qint64>(list.size()));
        // A group ends at the last account or where the next one has another group: groups 3, 3, 5
        // are written after the second and the third account. The list must be sorted by group, or
        // one group would be handed over in pieces. The size test comes first, so list[i + 1] is
        // not read past the end.
        if (i + 1 == list.size() || list[i + 1].group != a.group) {
            write(g);
            g = Group{};
        }
    }
}

balances::Scope scopeOf(int companyId, int yearId, int costId, const QDate& yearFrom)
{
    balances::Scope s;
    s.companyId = companyId;
    s.yearId = yearId;
    s.costId = costId;
    s.yearFrom = yearFrom;
    return s;
}

// The placeholders follow the order of the values in writeRun; change both together.
const QString kInsertRow = QStringLiteral(
    "INSERT INTO PLStd (PLStdId, SrNo, Sec, Part1, val1, Part2, val2, GrpId1, ActId1, GrpId2, ActId2, Ext) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");

// The rows are written under the build's last step, which the strip keeps.
qint64 writeRun(db::Connection& work, qint64 previousRun, const std::vector<StatementRow>& rows,
                const QString& lastStep, const Progress& progress)
{
    // Worked out from the rows in memory, before the run is replaced.
    const std::vector<SectionDiff> diffs = FillPLStdDiff(rows);
    return replaceRun(
        work, kPLStd, previousRun,
        [&](RunWriter& w) {
            // kPLStd names only the PLStd table, so the rows of PLStdDiff are cleared here. The
            // new id is cleared too, so that it starts without leftovers.
            w.connection().execute(QStringLiteral("Delete from PLStdDiff where PLStdId = ? or PLStdId = ?"),
                                   {previousRun, w.runId()});
            w.step(lastStep, static_cast<qint64>(rows.size()));
            // One advance for each row brings the step to the total announced above; the PLStdDiff
            // rows are not counted.
            for (const StatementRow& r : rows) {
                w.insert(kInsertRow, {w.runId(), r.srNo, r.sec, r.part1, r.val1, r.part2, r.val2, r.grpId1,
                                      r.actId1, r.grpId2, r.actId2});
                w.advance();
            }
            for (const SectionDiff& d : diffs)
                w.insert(QStringLiteral("INSERT INTO PLStdDiff (PLStdId, Sec, PreDiff) VALUES (?, ?, ?)"),
                         {w.runId(), d.sec, d.preDiff});
        },
        progress);
}

} // namespace

// ---- placing -------------------------------------------------------------

namespace {
// Touches one side only, so a debit and a credit entry can share a row. Whatever that side held
// before is overwritten.
void setSide(StatementRow& row, int side, const TwoSided::Entry& e)
{
    if (side == 1) {
        row.part1 = e.part;
        row.val1 = e.val;
        row.grpId1 = e.grpId;
        row.actId1 = e.actId;
    } else {
        row.part2 = e.part;
        row.val2 = e.val;
        row.grpId2 = e.grpId;
        row.actId2 = e.actId;
    }
}
bool sideInUse(const StatementRow& row, int side)
{
    // The ids decide, not the amount: a text line with amount 0 and an account id is in use, while
    // a stock line with both ids 0 reads as free.
    return side == 1 ? (row.grpId1 != 0 || row.actId1 != 0) : (row.grpId2 != 0 || row.actId2 != 0);
}
} // namespace

void TwoSided::appendRow(int sec, int side, const Entry& e)
{
    StatementRow row;
    // Numbered from 1 in the order of appending, so reading by SrNo gives back the order of
    // placing.
    row.srNo = static_cast<qint64>(m_rows.size()) + 1;
    row.sec = sec;
    setSide(row, side, e);
    m_rows.push_back(row);
}

void TwoSided::appendDebit(int sec, const Entry& e) { appendRow(sec, 1, e); }

void TwoSided::placeCredit(int sec, const Entry& e)
{
    // Sections must come one after the other. Going back to an earlier one would start again at
    // its first row and overwrite the credits there.
    if (m_creditSec != sec) {
        // The section's first credit entry goes into the section's first row.
        m_creditSec = sec;
        // Past the end unless a row of the section is found, so a section without debits gets a
        // new row.
        m_nextCredit = m_rows.size();
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].sec == sec) {
                m_nextCredit = i;
                break;
            }
    }
    // With three debit rows in the section, credits one to three go beside them and the fourth
    // gets a new row. The test of sec keeps a credit out of another section's rows.
    if (m_nextCredit < m_rows.size() && m_rows[m_nextCredit].sec == sec)
        setSide(m_rows[m_nextCredit], 2, e);
    else {
        appendRow(sec, 2, e);
        // Points at the row just added, so that the increment below moves past it.
        m_nextCredit = m_rows.size() - 1;
    }
    ++m_nextCredit;
}

void TwoSided::placeFromTop(int side, const Entry& e)
{
    // Searches upwards for the last row in use on this side and takes the one after it; 0 means
    // the side is still empty. With side 1 used in rows 0 to 3 and side 2 in rows 0 and 1, the
    // next entry of side 2 goes into row 2 and the next of side 1 into a new row.
    size_t free = 0;
    for (size_t i = m_rows.size(); i > 0; --i)
        if (sideInUse(m_rows[i - 1], side)) {
            free = i;
            break;
        }
    if (free < m_rows.size())
        setSide(m_rows[free], side, e);
    else
        appendRow(1, side, e);
}

// ---- profit and loss -------------------------------------------------------

std::vector<StatementRow> placePNL(db::Connection& year, db::Connection& mst, const PNLRequest& r,
                                   const Progress& progress)
{
    const auto totals = balances::periodTotals(year, r.from, r.to, scopeOf(r.companyId, r.yearId, r.costId, r.yearFrom));
    // Debit minus credit, so sales and incomes normally come out negative. An account without
    // movements in the period counts as 0.
    const auto balance = [&](qint64 id) {
        const auto it = totals.find(id);
        return it == totals.end() ? 0.0 : it->second.dr - it->second.cr;
    };
    const Names names(mst);
    TwoSided out;

    if (r.openingStock > 0)
        out.appendDebit(1, {QStringLiteral("Opening stock"), r.openingStock, 0, 0});

    const auto debitGroup = [&](int sec) {
        // `sec` is captured by value because the outer lambda has returned by the time eachGroup
        // calls this one; the other captures live as long as placePNL.
        return [&, sec](const Group& g) {
            // Tests the group's total, so a group whose accounts cancel out, such as 50 and -50,
            // shows no line at all, not even in detail.
            if (paise(g.total) == 0)
                return;
            out.appendDebit(sec, {names.group(g.id), g.total, g.id, 0});
            if (r.detail)
                for (const auto& [id, b] : g.accounts)
                    if (paise(b) != 0)
                        out.appendDebit(sec, {names.account(id), b, g.id, id});
        };
    };
    const auto creditGroup = [&](int sec) {
        return [&, sec](const Group& g) {
            if (paise(g.total) == 0)
                return;
            // Turns the sign round, so that sales of -1000 appear as 1000 on the credit side. An
            // account in debit within the group shows as a negative amount.
            out.placeCredit(sec, {names.group(g.id), -g.total, g.id, 0});
            if (r.detail)
                for (const auto& [id, b] : g.accounts)
                    if (paise(b) != 0)
                        out.placeCredit(sec, {names.account(id), -b, g.id, id});
        };
    };

    // The order of the steps matters: the debits of a section come before its credits, which fill
    // the rows beside them, and section 1 is complete before section 2 begins. A late row of
    // section 1 would get a higher SrNo than section 2, and readStatement would see an extra
    // change of section.
    eachGroup(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('PURC')"), QStringLiteral("ActMst.ActGrpId, upper(ActName), ActMst.ActId")),
              balance, debitGroup(1), QStringLiteral("Step 1 of 5"), progress);
    eachGroup(directExpenseAccounts(mst), balance, debitGroup(1),
              QStringLiteral("Step 2 of 5..."), progress);
    eachGroup(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('SALE')"),
                       QStringLiteral("ActGrpMst.ActGrpId, upper(ActName), ActMst.ActId")),
              balance, creditGroup(1), QStringLiteral("Step 3 of 5..."), progress);
    if (r.closingStock > 0)
        out.placeCredit(1, {QStringLiteral("Closing stock"), r.closingStock, 0, 0});
    // Group 8 was already placed in section 1 by step 2; without the exclusion it could be charged
    // twice.
    eachGroup(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('EXPN') and ActGrpMst.ActGrpId <> 8"),
                       QStringLiteral("ActGrpMst.ActGrpId, upper(ActName), ActMst.ActId")),
              balance, debitGroup(2), QStringLiteral("Step 4 of 5..."), progress);
    eachGroup(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('INCO')"),
                       QStringLiteral("ActGrpMst.ActGrpId, upper(ActName), ActMst.ActId")),
              balance, creditGroup(2), QStringLiteral("Step 5 of 5..."), progress);
    return out.rows();
}

qint64 BuildPNL(db::Connection& year, db::Connection& mst, db::Connection& work, const PNLRequest& r,
                qint64 previousRun, const Progress& progress)
{
    // placePNL runs as an argument, so its rows are complete, or it has thrown, before writeRun
    // begins.
    return writeRun(work, previousRun, placePNL(year, mst, r, progress), QStringLiteral("Step 5 of 5..."), progress);
}

std::vector<SectionDiff> FillPLStdDiff(const std::vector<StatementRow>& rows)
{
    // The map is sorted by section, which the carrying below relies on.
    std::map<int, std::pair<qint64, qint64>> sums;  // sec -> (a, b)
    for (const StatementRow& r : rows) {
        auto& s = sums[r.sec];
        // Counts group and stock lines only; a detail line is already part of its group's total.
        if (r.actId1 == 0)
            s.first += paise(r.val1);
        if (r.actId2 == 0)
            s.second += paise(r.val2);
    }
    std::vector<SectionDiff> out;
    qint64 carried = 0;
    for (const auto& [sec, s] : sums) {
        // Stored before `carried` is renewed, so each section gets the result of the one before
        // it. With debits of 700 and credits of 1000 in section 1, section 1 gets 0 and section 2
        // gets 300. The last section's own result is not stored.
        out.push_back({sec, carried / 100.0});
        carried = s.second - s.first;
    }
    return out;
}

void dropStatementRun(db::Connection& work, qint64 runId)
{
    // Id 0 stands for no run, so there is nothing to delete.
    if (runId == 0)
        return;
    db::Transaction t(work);
    work.execute(QStringLiteral("Delete from PLStd where PLStdId = ?"), {runId});
    work.execute(QStringLiteral("Delete from PLStdDiff where PLStdId = ?"), {runId});
    t.commit();
}

std::vector<StatementRow> readStatementRows(db::Connection& work, qint64 runId)
{
    std::vector<StatementRow> rows;
    // The columns are read by position below; keep the two lists in step.
    work.forEach(QStringLiteral("Select SrNo, Sec, Part1, val1, Part2, val2, GrpId1, ActId1, GrpId2, ActId2 "
                                "from PLStd where PLStdId = ? order by SrNo, Sec"),
                 {runId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                     StatementRow r;
                     r.srNo = row[0].toInt();
                     r.sec = static_cast<int>(row[1].toInt());
                     r.part1 = row[2].toString();
                     r.val1 = row[3].toDouble();
                     r.part2 = row[4].toString();
                     r.val2 = row[5].toDouble();
                     r.grpId1 = row[6].toInt();
                     r.actId1 = row[7].toInt();
                     r.grpId2 = row[8].toInt();
                     r.actId2 = row[9].toInt();
                     rows.push_back(r);
                     return true;
                 });
    return rows;
}

std::vector<StatementItem> readStatement(const std::vector<StatementRow>& rows)
{
    // The items point into `rows`, so the vector must outlive them and must not be changed
    // meanwhile. Without rows the result is a single Net item of 0.
    std::vector<StatementItem> out;
    qint64 d = 0, c = 0;
    bool seen = false;
    int current = 0;
    for (const StatementRow& r : rows) {
        // `seen` keeps the first row from counting as a change of section.
        if (seen && r.sec != current) {
            const qint64 result = c - d;
            // The item keeps the section's totals as they stood; only then is the result carried
            // over. A profit opens the next section as a credit and a loss as a debit: 700 against
            // 1000 gives 300, and the next section starts with c = 300 and d = 0.
            out.push_back({StatementItem::Gross, nullptr, result, d, c});
            if (result >= 0) {
                c = result;
                d = 0;
            } else {
                d = -result;
                c = 0;
            }
        }
        if (r.actId1 == 0)
            d += paise(r.val1);
        if (r.actId2 == 0)
            c += paise(r.val2);
        current = r.sec;
        seen = true;
        // The totals already include this row.
        out.push_back({StatementItem::Row, &r, 0, d, c});
    }
    // The last section's totals contain the carried gross result, so this is the result of the
    // whole statement: a carried 300 with expenses of 120 leaves 180.
    out.push_back({StatementItem::Net, nullptr, c - d, d, c});
    return out;
}

// ---- balance sheet ---------------------------------------------------------

qint64 CalcBSProfit(db::Connection& year, db::Connection& mst, const BSRequest& r, const Progress& progress)
{
    // Runs from the first day of the year, not from a chosen start, so the profit covers the year
    // up to the as-on date.
    const auto totals =
        balances::periodTotals(year, r.yearFrom, r.asOn, scopeOf(r.companyId, r.yearId, r.costId, r.yearFrom));
    // Each step's bar runs from 0 to the number of accounts of its list.
    const auto sum = [&](const std::vector<Account>& list, const QString& step) {
        const auto n = static_cast<qint64>(list.size());
        if (progress)
            progress(step, 0, n);
        double s = 0;
        qint64 done = 0;
        for (const Account& a : list) {
            // An account without movements adds nothing but still advances the progress.
            if (const auto it = totals.find(a.id); it != totals.end())
                s += it->second.dr - it->second.cr;
            if (progress)
                progress(step, ++done, n);
        }
        return s;
    };
    const QString byGroup = QStringLiteral("ActGrpMst.ActGrpId, ActName");
    const double p = sum(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('PURC')"), byGroup),
                         QStringLiteral("Step 1 of 5"));
    const double dx = sum(directExpenseAccounts(mst),
                          QStringLiteral("Step 2 of 5..."));
    // Sales and incomes are credits: signed as the profit and loss account
    // counts them, so a sales account in debit (returns) lowers the profit.
    const double s = -sum(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('SALE')"), byGroup),
                          QStringLiteral("Step 3 of 5..."));
    // Gross result: sales of 1000, opening stock 100, purchases 600, direct expenses 50 and
    // closing stock 200 give 450. With other expenses of 150 and incomes of 30 the function
    // returns 33000 paise.
    const double g = s - (r.openingStock + p + dx) + r.closingStock;
    const double e = sum(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('EXPN') and ActGrpMst.ActGrpId <> 8"),
                                  byGroup),
                         QStringLiteral("Step 4 of 5..."));
    const double i = -sum(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('INCO')"), byGroup),
                          QStringLiteral("Step 5 of 5..."));
    // Rounded once, at the end, so that roundings of the single sums do not add up.
    return paise(g - e + i);
}

std::unordered_map<qint64, qint64> capitalShares(db::Connection& mst, int costId)
{
    std::unordered_map<qint64, qint64> out;
    // Over every cost centre an account's shares are summed; for one cost
    // centre its share is the first row stored for it.
    const QString sql =
        costId < 1 ? QStringLiteral("Select ActId, SUM(CAST(ROUND(CapShare * 100) AS INTEGER)) from ActExt "
                                    "where ? < 1 group by ActId")
                   : QStringLiteral("Select ActId, CAST(ROUND(CapShare * 100) AS INTEGER) from ActExt e where CostId = ? "
                                    "and ActExtId = (Select MIN(ActExtId) from ActExt "
                                    "where ActId = e.ActId and CostId = e.CostId)");
    // Both statements take one parameter, so a single call serves them. In the summing one `? < 1`
    // is true whenever that branch is chosen and only uses up the value.
    mst.forEach(sql, {costId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    out[row[0].toInt()] = row[1].toInt();
                    return true;
                });
    return out;
}

QString plainHundredths(qint64 v)
{
    const qint64 a = v < 0 ? -v : v;
    QString text = (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100);
    const qint64 f = a % 100;
    // Drops a trailing zero and keeps a leading one: 3300 gives "33", 3350 gives "33.5" and 3305
    // gives "33.05".
    if (f != 0)
        text += f % 10 == 0 ? QStringLiteral(".%1").arg(f / 10) : QStringLiteral(".%1").arg(f, 2, 10, QLatin1Char('0'));
    return text;
}

BSResult placeBS(db::Connection& year, db::Connection& mst, const BSRequest& r, const Progress& progress)
{
    BSResult result;
    // Must come before the capital group is placed, as the `capital` lambda reads the profit from
    // `result`.
    result.profit = CalcBSProfit(year, mst, r, progress);
    const auto closing = balances::allBalances(year, r.asOn, QStringLiteral("CL"), r.companyId, r.yearId, r.costId);
    const auto balance = [&](qint64 id) {
        const auto it = closing.find(id);
        return it == closing.end() ? 0.0 : it->second;
    };
    const Names names(mst);
    TwoSided out;
    const QString byAccountGroup = QStringLiteral("ActMst.ActGrpId, upper(ActName), ActMst.ActId");

    const auto capital = [&](const Group& g) {
        const qint64 p = result.profit;
        // A credit balance is negative, so subtracting it adds it to the profit: a profit of
        // 1000.00 and a balance of -5000.00 make 6000.00.
        out.placeFromTop(1, {names.group(1), (p - paise(g.total)) / 100.0, 1, 0});
        const auto shares = capitalShares(mst, r.costId);
        for (const auto& [id, b] : g.accounts) {
            const qint64 bp = paise(b);
            if (bp == 0)
                continue;
            const auto it = shares.find(id);
            const qint64 s = it == shares.end() ? 0 : it->second;
            // Profit in paise times share in hundredths of a percent, so 10000 is the whole:
            // 100000 paise at 3333 give 33330. With a balance of -50000 paise the capital line
            // below shows 833.30.
            const qint64 a = std::llround(static_cast<double>(p) * static_cast<double>(s) / 10000.0);
            out.placeFromTop(1, {names.account(id) + QStringLiteral(" 's Capital"), (a - bp) / 100.0, 1, id});
            // These two text lines have amount 0, since the capital line already holds the
            // figures. They carry the account id so that placeFromTop sees the row as taken and
            // does not write over it.
            out.placeFromTop(1, {QStringLiteral("Balance = ") + FmtDrCr(bp / 100.0), 0, 1, id});
            out.placeFromTop(1, {(p >= 0 ? QStringLiteral("Add profit ") : QStringLiteral("Deduct loss "))
                                     + plainHundredths(s) + (p >= 0 ? QStringLiteral("% = ") : QStringLiteral("% ="))
                                     + plainHundredths(a),
                                 0, 1, id});
        }
    };
    const auto write = [&](const Group& g) {
        const qint64 total = paise(g.total);
        if (total == 0)
            return;
        // The sign of the total picks the side, not the type of the group: a liability group in
        // debit goes to side 2. Detail lines stay on their group's side, so an account of the
        // opposite sign shows as negative there.
        const int side = total < 0 ? 1 : 2;
        const double sign = side == 1 ? -1.0 : 1.0;
        out.placeFromTop(side, {names.group(g.id), sign * g.total, g.id, 0});
        if (r.detail)
            for (const auto& [id, b] : g.accounts)
                if (paise(b) != 0)
                    out.placeFromTop(side, {names.account(id), sign * b, g.id, id});
    };

    if (progress)
        progress(QStringLiteral("Step 1 of 2 ..."), 0, 0);
    const std::vector<Account> capitals =
        accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('LIAB') and ActGrpMst.ActGrpId = 1"), byAccountGroup);
    // With no capital account eachGroup has nothing to hand over, so no line carries the profit;
    // the flag tells the caller.
    result.hasCapital = !capitals.empty();
    if (!result.hasCapital && r.noCapital)
        r.noCapital();
    // The capital group always carries the profit, whatever the sign of its
    // balance, so the two sides agree.
    eachGroup(capitals, balance, capital, QStringLiteral("Step 1 of 2 ..."), progress);
    // Group 1 is left out because it was placed just above with the profit added.
    eachGroup(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('LIAB') and ActGrpMst.ActGrpId <> 1"),
                       byAccountGroup),
              balance, write, QStringLiteral("Step 1 of 2 ..."), progress);
    eachGroup(accounts(mst, QStringLiteral("ActGrpMst.ActGrpType in ('ASST','CASH','BANK') and ActMst.ActId <> 14"),
                       QStringLiteral("ActGrpMst.ActGrpId, upper(ActName), ActMst.ActId")),
              balance, write, QStringLiteral("Step 2 of 2 ..."), progress);

    // Appended and not placed from the top: its ids are 0, so its side would still read as free
    // and a later placeFromTop could overwrite it. Keep these rows after the last eachGroup.
    out.appendRow(1, 2, {QStringLiteral("Closing stock value."), r.closingStock, 0, 0});
    // A credit on account 13 goes to side 1 and a debit to side 2, both as positive amounts: -2500
    // paise show as 25.00 on side 1. Zero adds no row.
    const qint64 diff = paise(balance(13));
    if (diff < 0)
        out.appendRow(1, 1, {QStringLiteral("Opening Balance Difference "), -diff / 100.0, 0, 0});
    else if (diff > 0)
        out.appendRow(1, 2, {QStringLiteral("Opening Balance Difference "), diff / 100.0, 0, 0});
    result.rows = out.rows();
    return result;
}

BSRun BuildBS(db::Connection& year, db::Connection& mst, db::Connection& work, const BSRequest& r,
              qint64 previousRun, const Progress& progress)
{
    BSResult placed = placeBS(year, mst, r, progress);
    BSRun run;
    run.profit = placed.profit;
    run.hasCapital = placed.hasCapital;
    // Uses the text of placeBS's last step, so that writing goes on under the same label.
    run.runId = writeRun(work, previousRun, placed.rows, QStringLiteral("Step 2 of 2 ..."), progress);
    return run;
}

} // namespace vv::reports
