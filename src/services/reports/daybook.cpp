/*
 * Builds the day book from reads that all finish before replaceRun starts writing. The cash
 * balances come first, then the list of sale and purchase accounts, which decides how each posting
 * is shown. Postings to those accounts are summed into one row per account, while the others are
 * copied row by row from the voucher headers and lines. The same membership test separates the two
 * paths, so a posting appears either in a total or as its own row.
 */
#include "services/reports/daybook.h"

#include "common/doctypes.h"
#include "services/balances/balances.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vv::reports {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO DayBook (DBId, DocNo, DocType, ActId, DbtAmt, CdtAmt, OpBal, ClBal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

// Takes four values in this order: company, year, the day and the day after. The upper bound is
// exclusive, so a DocDate with a time of day still falls on its date.
const QString kDay = QStringLiteral("f1.NewId = ? And f1.OldId = ? And f1.DocDate >= ? And f1.DocDate < ?");

} // namespace

qint64 buildDayBook(db::Connection& year, db::Connection& mst, db::Connection& work, const DayBookRequest& r,
                    qint64 previousRun, const Progress& progress)
{
    // Both cash balances are read once and repeated on every row of the run.
    const double opBal = balances::accountBalance(year, kCashAccount, r.date, QStringLiteral("OP"), r.companyId,
                                                  r.yearId, 0);
    const double clBal = balances::accountBalance(year, kCashAccount, r.date, QStringLiteral("CL"), r.companyId,
                                                  r.yearId, 0);
    // The vector keeps the read order and gives the stage 1 count; the set answers the membership
    // test made for each posting.
    std::vector<qint64> condensed;
    std::unordered_set<qint64> isCondensed;
    mst.forEach(QStringLiteral("SELECT ActMst.ActId FROM ActMst, ActGrpMst WHERE ActMst.ActGrpId = ActGrpMst.ActGrpId "
                               "And ActGrpType IN ('SALE', 'PURC')"),
                {}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    condensed.push_back(row[0].toInt());
                    isCondensed.insert(row[0].toInt());
                    return true;
                });
    const db::Params day{r.companyId, r.yearId, r.date, r.date.addDays(1)};
    // The totals query holds the day condition twice, once in each half of its UNION ALL, so the
    // four values are bound twice. UNION ALL also matters for the sums: a plain UNION would merge
    // equal postings into one.
    db::Params twice = day;
    twice.insert(twice.end(), day.begin(), day.end());

    // Stage 1: the day's totals of every account, headers and lines, in one
    // grouped read; the sales and purchase accounts are taken from it.
    const db::Recordset totals = year.query(
        QStringLiteral("SELECT ActId, SUM(CASE WHEN Eff = '1' THEN Amt ELSE 0 END), "
                       "SUM(CASE WHEN Eff = '2' THEN Amt ELSE 0 END) FROM ("
                       "SELECT f1.ActId AS ActId, f1.ActEffect AS Eff, f1.DocAmt AS Amt FROM File1 f1 WHERE ")
            + kDay
            + QStringLiteral(" UNION ALL SELECT f2.ActId, f2.ActEffect, f2.Amt FROM File2 f2 "
                             "JOIN File1 f1 ON f1.File1Id = f2.File1Id WHERE ")
            + kDay + QStringLiteral(") GROUP BY ActId"),
        twice);
    // The query totals every account of the day; only the condensed ones are kept.
    std::unordered_map<qint64, std::pair<double, double>> dayTotals;
    for (const db::Recordset::Row& row : totals.rows())
        if (isCondensed.count(row[0].toInt()))
            dayTotals[row[0].toInt()] = {row[1].toDouble(), row[2].toDouble()};
    // Stages 2 and 3: headers, then lines, of the other accounts.
    const db::Recordset headers = year.query(
        QStringLiteral("SELECT f1.DocPref, f1.DocNo, f1.DocId, f1.ActId, f1.ActEffect, f1.DocAmt FROM File1 f1 WHERE ")
            + kDay + QStringLiteral(" ORDER BY f1.File1Id"),
        day);
    // The column order matches the headers query, with account, effect and amount taken from the
    // line, so one loop can write both sets.
    const db::Recordset lines = year.query(
        QStringLiteral("SELECT f1.DocPref, f1.DocNo, f1.DocId, f2.ActId, f2.ActEffect, f2.Amt FROM File2 f2 "
                       "JOIN File1 f1 ON f1.File1Id = f2.File1Id WHERE ")
            + kDay + QStringLiteral(" ORDER BY f1.File1Id, f2.File2Id"),
        day);

    return replaceRun(
        work, kDayBook, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral(" Stage 1 of 3 ..."), static_cast<qint64>(condensed.size()));
            for (const qint64 act : condensed) {
                w.advance();
                const auto it = dayTotals.find(act);
                // Accounts without postings, or with neither total above 0, get no row but have
                // already been counted in the progress. Debits of 0 and credits of 500 still give
                // a row.
                if (it == dayTotals.end() || (it->second.first <= 0 && it->second.second <= 0))
                    continue;
                // The row stands for many vouchers, so document number and type stay empty.
                w.insert(kInsert, {w.runId(), QString(), QString(), act, it->second.first, it->second.second, opBal,
                                   clBal});
            }
            int stage = 2;
            // The headers are written completely before the lines, as stages 2 and 3.
            for (const db::Recordset* rs : {&headers, &lines}) {
                w.step(QStringLiteral(" Stage %1 of 3 ...").arg(stage++), static_cast<qint64>(rs->size()));
                for (const db::Recordset::Row& row : rs->rows()) {
                    w.advance();
                    // Already included in a stage 1 total; a row here would count the amount
                    // twice.
                    if (isCondensed.count(row[3].toInt()))
                        continue;
                    // Effect "1" puts the amount on the debit side and any other value on the
                    // credit side: 250 with effect "1" gives 250 and 0.
                    const bool debit = row[4].toString() == QLatin1String("1");
                    const double amt = row[5].toDouble();
                    w.insert(kInsert, {w.runId(), row[0].toString() + QStringLiteral(" ") + row[1].toString(),
                                       GetDocType(static_cast<int>(row[2].toInt())), row[3].toInt(),
                                       debit ? amt : 0.0, debit ? 0.0 : amt, opBal, clBal});
                }
            }
        },
        progress);
}

} // namespace vv::reports
