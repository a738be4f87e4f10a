/*
 * Adds up debits and credits from voucher headers (File1), their lines (File2) and the opening
 * rows (OpBal), by account, month or day. Header and line amounts are summed by separate
 * statements and then combined, each amount going to the account its own row names. The month and
 * day functions walk the calendar in step with date-sorted sums and carry one running balance, so
 * postings dated before the window still move it. Their balances are rounded on output, never
 * while they accumulate. dayLines stands apart: it lists single lines instead of sums and takes
 * account names from the master database.
 */
#include "services/balances/periods.h"

#include "common/libnum.h"

#include <cmath>
#include <map>

namespace vv::balances {

namespace {

// Call this once the statement has a WHERE with a condition and File1 under the alias f1, but
// before any "group by" or "order by" is added. The values go to the end of p, so those of all
// earlier placeholders must already be there.
void scopeConditions(const Scope& s, QString& sql, db::Params& p)
{
    sql += QStringLiteral(" And f1.NewId = ? And f1.OldId = ?");
    p.emplace_back(s.companyId);
    p.emplace_back(s.yearId);
    if (s.costId != 0) {
        sql += QStringLiteral(" And f1.CostId = ?");
        p.emplace_back(s.costId);
    }
}

// The opening amounts of accounts: debit = sum of the non-negative ones,
// credit = size of the sum of the negative ones, net = their sum.
struct Opening {
    double dr = 0, cr = 0, net = 0;
};

// An actId of 0 reads every account. An account with no opening row gets no entry, so callers must
// allow for a missing key.
std::unordered_map<qint64, Opening> openings(db::Connection& year, const Scope& s, qint64 actId)
{
    QString sql = QStringLiteral("Select ActId, total(CASE WHEN OpAmt >= 0 THEN OpAmt ELSE 0 END), "
                                 "total(CASE WHEN OpAmt < 0 THEN OpAmt ELSE 0 END), total(OpAmt) from OpBal "
                                 "where NewId = ? And OldId = ?");
    db::Params p{s.companyId, s.yearId};
    if (s.costId != 0) {
        sql += QStringLiteral(" And CostId = ?");
        p.emplace_back(s.costId);
    }
    if (actId != 0) {
        sql += QStringLiteral(" And ActId = ?");
        p.emplace_back(actId);
    }
    sql += QStringLiteral(" group by ActId");
    std::unordered_map<qint64, Opening> out;
    year.forEach(sql, p, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        // The SQL sum of the negative amounts is itself negative, so fabs turns it into a credit
        // size. Rows of 500 and -200 give dr 500, cr 200 and net 300.
        out[row[0].toInt()] = {row[1].toDouble(), std::fabs(row[2].toDouble()), row[3].toDouble()};
        return true;
    });
    return out;
}

// %1 is the side column and %2 the amount: side '1' is a debit and '2' a credit, while any other
// value adds to neither. total() yields 0 rather than null when nothing matches.
const QString kDr = QStringLiteral("total(CASE %1 WHEN '1' THEN %2 ELSE 0 END)");
const QString kCr = QStringLiteral("total(CASE %1 WHEN '2' THEN %2 ELSE 0 END)");

// Header and line sums of one account grouped by a key of the date
// (substr(DocDate, 1, n)), up to `before` (exclusive).
struct Sums {
    double headDr = 0, headCr = 0, lineDr = 0, lineCr = 0;
};

// A keyLength of 7 groups by month ("2024-05") and 10 by day ("2024-05-03"). ISO keys sort as
// dates, and the callers' single forward walk relies on that map order.
std::map<QString, Sums> groupedSums(db::Connection& year, qint64 actId, int keyLength, const QDate& before,
                                    const Scope& s)
{
    std::map<QString, Sums> out;
    const QString key = QStringLiteral("substr(f1.DocDate, 1, %1)").arg(keyLength);
    QString heads = QStringLiteral("Select ") + key + QStringLiteral(", ")
                    + kDr.arg(QStringLiteral("f1.ActEffect"), QStringLiteral("f1.DocAmt")) + QStringLiteral(", ")
                    + kCr.arg(QStringLiteral("f1.ActEffect"), QStringLiteral("f1.DocAmt"))
                    + QStringLiteral(" from File1 f1 where f1.ActId = ? And f1.DocDate < ?");
    db::Params hp{actId, before};
    scopeConditions(s, heads, hp);
    heads += QStringLiteral(" group by 1");
    year.forEach(heads, hp, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        Sums& x = out[row[0].toString()];
        x.headDr = row[1].toDouble();
        x.headCr = row[2].toDouble();
        return true;
    });
    // SQLite keeps the table order of a cross join, so the account's lines are read first and each
    // one's header is then looked up by File1Id.
    QString lines = QStringLiteral("Select ") + key + QStringLiteral(", ")
                    + kDr.arg(QStringLiteral("f2.ActEffect"), QStringLiteral("f2.Amt")) + QStringLiteral(", ")
                    + kCr.arg(QStringLiteral("f2.ActEffect"), QStringLiteral("f2.Amt"))
                    + QStringLiteral(" from File2 f2 cross join File1 f1 on f1.File1Id = f2.File1Id "
                                     "where f2.ActId = ? And f1.DocDate < ?");
    db::Params lp{actId, before};
    scopeConditions(s, lines, lp);
    lines += QStringLiteral(" group by 1");
    year.forEach(lines, lp, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        // This finds the entry the headers made for the key, or creates a zeroed one. Plain
        // assignment is enough because "group by" returns each key once.
        Sums& x = out[row[0].toString()];
        x.lineDr = row[1].toDouble();
        x.lineCr = row[2].toDouble();
        return true;
    });
    return out;
}

double rounded(double v) { return FmtNum(v, 2).toDouble(); }

// Running balance of grouped sums: the keys up to and including `upTo`.
struct Running {
    double heads = 0, lines = 0;
    // Debits count as positive, so a credit balance comes out negative.
    void add(const Sums& x)
    {
        heads += x.headDr - x.headCr;
        lines += x.lineDr - x.lineCr;
    }
};

} // namespace

// Opening amounts, header sums and line sums all accumulate in the same map entry. An account
// found in none of the three is missing from the result.
std::unordered_map<qint64, DrCr> periodTotals(db::Connection& year, const QDate& from, const QDate& to,
                                             const Scope& s)
{
    std::unordered_map<qint64, DrCr> out;
    if (from == s.yearFrom) {
        for (const auto& [act, o] : openings(year, s, 0)) {
            out[act].dr = o.dr;
            out[act].cr = o.cr;
        }
    }
    QString heads = QStringLiteral("Select f1.ActId, ") + kDr.arg(QStringLiteral("f1.ActEffect"), QStringLiteral("f1.DocAmt"))
                    + QStringLiteral(", ") + kCr.arg(QStringLiteral("f1.ActEffect"), QStringLiteral("f1.DocAmt"))
                    + QStringLiteral(" from File1 f1 where f1.DocDate >= ? And f1.DocDate < ?");
    // The bound is the day after `to`, compared with "<", so a document of the last day counts
    // even if its stored date carries a time.
    db::Params hp{from, to.addDays(1)};
    scopeConditions(s, heads, hp);
    heads += QStringLiteral(" group by f1.ActId");
    std::unordered_map<qint64, DrCr> lineSums;
    year.forEach(heads, hp, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        DrCr& x = out[row[0].toInt()];
        x.dr += row[1].toDouble();
        x.cr += row[2].toDouble();
        return true;
    });
    // Here the period is the filter, so File1 leads the cross join and the lines follow from each
    // header.
    QString lines = QStringLiteral("Select f2.ActId, ") + kDr.arg(QStringLiteral("f2.ActEffect"), QStringLiteral("f2.Amt"))
                    + QStringLiteral(", ") + kCr.arg(QStringLiteral("f2.ActEffect"), QStringLiteral("f2.Amt"))
                    + QStringLiteral(" from File1 f1 cross join File2 f2 on f2.File1Id = f1.File1Id "
                                     "where f1.DocDate >= ? And f1.DocDate < ?");
    db::Params lp{from, to.addDays(1)};
    scopeConditions(s, lines, lp);
    lines += QStringLiteral(" group by f2.ActId");
    year.forEach(lines, lp, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        DrCr& x = out[row[0].toInt()];
        x.dr += row[1].toDouble();
        x.cr += row[2].toDouble();
        return true;
    });
    return out;
}

std::vector<PeriodRow> monthTotals(db::Connection& year, qint64 actId, const Scope& s)
{
    const QDate first(s.yearFrom.year(), s.yearFrom.month(), 1);
    // A year from 2024-04-01 gives the window 2024-04-01 up to, but not including, 2025-04-01.
    const QDate end = first.addMonths(12);
    const std::map<QString, Sums> sums = groupedSums(year, actId, 7, end, s);
    const auto op = openings(year, s, actId);
    const Opening opening = op.count(actId) ? op.at(actId) : Opening{};

    std::vector<PeriodRow> out;
    Running run;
    // The iterator is never reset, so each key enters the running balance exactly once.
    auto next = sums.begin();
    for (int m = 0; m < 12; ++m) {
        const QDate month = first.addMonths(m);
        const QString key = month.toString(QStringLiteral("yyyy-MM"));
        PeriodRow r;
        r.date = month;
        // Every month up to this one, earlier ones included (a posting
        // dated before the year still counts in the balance).
        for (; next != sums.end() && next->first <= key; ++next) {
            run.add(next->second);
            // With a year from 2024-04, a posting in 2024-03 moves April's balance but stays out
            // of April's debit and credit.
            if (next->first == key) {
                r.dr = next->second.headDr + next->second.lineDr;
                r.cr = next->second.headCr + next->second.lineCr;
            }
        }
        if (month == s.yearFrom) {
            r.dr += opening.dr;
            r.cr += opening.cr;
        }
        // The opening net is not part of the running sums, so it is added afresh to every row.
        r.balance = rounded(opening.net + run.heads + run.lines);
        out.push_back(r);
    }
    return out;
}

std::vector<PeriodRow> dayTotals(db::Connection& year, qint64 actId, const QDate& month, const Scope& s)
{
    const QDate first(month.year(), month.month(), 1);
    const QDate end = first.addMonths(1);
    const std::map<QString, Sums> sums = groupedSums(year, actId, 10, end, s);
    const auto op = openings(year, s, actId);
    const Opening opening = op.count(actId) ? op.at(actId) : Opening{};

    std::vector<PeriodRow> out;
    Running run;
    auto next = sums.begin();
    for (QDate day = first; day < end; day = day.addDays(1)) {
        const QString key = day.toString(Qt::ISODate);
        PeriodRow r;
        r.date = day;
        // The first day's turn also takes in every key before the month, which brings the balance
        // forward.
        for (; next != sums.end() && next->first <= key; ++next) {
            run.add(next->second);
            if (next->first == key) {
                r.dr = next->second.headDr + next->second.lineDr;
                r.cr = next->second.headCr + next->second.lineCr;
            }
        }
        if (day == s.yearFrom) {
            r.dr += opening.dr;
            r.cr += opening.cr;
        }
        // A skipped day has already been added to the running balance, so the next listed day
        // includes it. The openings are added before this test, so a first day with nothing else
        // is still listed.
        if (rounded(r.dr) == 0 && rounded(r.cr) == 0)
            continue;
        r.balance = rounded(opening.net + run.heads + run.lines);
        out.push_back(r);
    }
    return out;
}

std::vector<DayLine> dayLines(db::Connection& year, db::Connection& mst, qint64 actId, const QDate& day,
                              const QString& sttsId, const Scope& s)
{
    QString sql = QStringLiteral(
        "Select f1.File1Id, f1.ActEffect, f2.ActEffect, f1.ActId, f2.ActId, f1.DocPref, f1.DocNo, f1.DocId, "
        "f2.Amt, f2.File2Id from File1 f1 cross join File2 f2 on f2.File1Id = f1.File1Id "
        "where f1.SttsId = ? And (f1.ActId = ? Or f2.ActId = ?) And f1.DocDate >= ? And f1.DocDate < ?");
    // The account is bound twice, once for the header test and once for the line test.
    db::Params p{sttsId, actId, actId, day, day.addDays(1)};
    scopeConditions(s, sql, p);
    sql += QStringLiteral(" order by f1.DocDate, f1.File1Id, f2.File2Id");
    std::vector<DayLine> out;
    year.forEach(sql, p, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        DayLine l;
        l.file1Id = row[0].toInt();
        // When header and line both name the account, the header wins: the side comes from the
        // header and the other account is the account itself.
        const bool header = row[3].toInt() == actId;
        l.otherActId = header ? row[4].toInt() : row[3].toInt();
        l.debit = (header ? row[1] : row[2]).toString().trimmed() == QLatin1String("1");
        l.docPref = row[5].toString();
        l.docNo = row[6].toInt();
        l.docId = static_cast<int>(row[7].toInt());
        l.amt = row[8].toDouble();
        l.file2Id = row[9].toInt();
        out.push_back(l);
        return true;
    });
    if (out.empty())
        return out;
    std::unordered_map<qint64, QString> names;
    // All names are read in one pass instead of one look-up per line. A line whose account has no
    // master row keeps an empty name.
    mst.forEach(QStringLiteral("Select ActId, ActName from ActMst"), {},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    names.emplace(row[0].toInt(), row[1].toString());
                    return true;
                });
    for (DayLine& l : out)
        if (const auto it = names.find(l.otherActId); it != names.end())
            l.otherName = it->second;
    return out;
}

} // namespace vv::balances
