/*
 * Adds up account balances and debit or credit totals from three parts: opening amounts in OpBal,
 * header amounts in File1 and line amounts in File2. A line is tested for company, year, cost
 * centre and date through the header it shares a File1Id with. Figures for one account are summed
 * inside SQL, from day totals in place of headers and lines where a balance finds the ActDay
 * table. The forms for many accounts at once scan the tables and add in memory, headers before
 * lines, because the headers decide which lines count. The outer functions at the end turn an
 * exception into a shown error and 0.
 */
#include "services/balances/balances.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"

#include <cmath>

namespace vv::balances {

namespace {

// The date condition on the header's DocDate. Dates are ISO text (a time of
// day may follow), so "up to and including" is "before the next day".
void dateCondition(const QString& kind, const QDate& date, QString& sql, db::Params& params)
{
    // A kind other than these two leaves both the statement and its parameters untouched, which is
    // how every date comes to count.
    const QString k = kind.toUpper();
    if (k == QLatin1String("OP")) {
        sql += QStringLiteral(" And f1.DocDate < ?");
        params.emplace_back(date);
    } else if (k == QLatin1String("CL")) {
        // For CL on 2024-03-31 the bound is 2024-04-01, so a voucher stored as "2024-03-31 17:20"
        // still counts; as text it sorts after the bare "2024-03-31" and a <= test would drop it.
        sql += QStringLiteral(" And f1.DocDate < ?");
        params.emplace_back(date.addDays(1));
    }
}

// Appends to a statement that already has a where clause and names File1 as f1. Placeholders are
// filled by position, so a caller must add conditions and values in the same order: its own first,
// then these, then the dates.
void headerConditions(int companyId, int yearId, int costId, QString& sql, db::Params& params)
{
    sql += QStringLiteral(" And f1.NewId = ? And f1.OldId = ?");
    params.emplace_back(companyId);
    params.emplace_back(yearId);
    if (costId != 0) {
        sql += QStringLiteral(" And f1.CostId = ?");
        params.emplace_back(costId);
    }
}

// Runs a statement that yields a single figure. SQLite's total() gives 0.0 rather than null when
// no row matches, so an account without vouchers adds nothing.
double number(db::Connection& cn, const QString& sql, const db::Params& params)
{
    const db::Recordset rs = cn.query(sql, params);
    return rs.empty() ? 0 : rs[0].toDouble();
}

// %1 is the effect column and %2 the amount. Rows of effect 1 with 500, effect 2 with 200 and
// effect 3 with 50 total 300: the second is subtracted and the third ignored.
const QString kSigned = QStringLiteral("total(CASE %1 WHEN '1' THEN %2 WHEN '2' THEN -%2 ELSE 0 END)");

// `sign` is a finished piece of SQL without placeholders, so it can go last without shifting the
// parameters; when it is empty, positive and negative openings are netted.
double openingPart(db::Connection& year, qint64 actId, int companyId, int yearId, int costId, const QString& sign)
{
    QString sql = QStringLiteral("Select total(OpAmt) from OpBal where ActId = ? And NewId = ? And OldId = ?");
    db::Params p{actId, companyId, yearId};
    if (costId != 0) {
        sql += QStringLiteral(" And CostId = ?");
        p.emplace_back(costId);
    }
    sql += sign;
    return number(year, sql, p);
}

} // namespace

double accountBalance(db::Connection& year, qint64 actId, const QDate& date, const QString& kind, int companyId,
                      int yearId, int costId)
{
    // No date is passed: the opening amount is part of the balance whatever the date and kind.
    const double opening = openingPart(year, actId, companyId, yearId, costId, QString());

    // The account's kept day totals: at most one row a day, whatever the
    // number of its vouchers.
    if (year.tableExists(QStringLiteral("ActDay"))) {
        QString sql = QStringLiteral("Select total(Amt) from ActDay where ActId = ? And NewId = ? And OldId = ?");
        db::Params p{actId, companyId, yearId};
        if (costId != 0) {
            sql += QStringLiteral(" And CostId = ?");
            p.emplace_back(costId);
        }
        // The same bounds as dateCondition sets, written again because this query reads DocDay and
        // has no f1. Keep the two alike, or a balance would depend on whether the table exists.
        const QString k = kind.toUpper();
        if (k == QLatin1String("OP") || k == QLatin1String("CL")) {
            sql += QStringLiteral(" And DocDay < ?");
            p.emplace_back(k == QLatin1String("OP") ? date : date.addDays(1));
        }
        return FmtNum(opening + number(year, sql, p), 2).toDouble();
    }

    // A voucher's header posts DocAmt to its own account, and its lines post Amt to theirs, each
    // with its own effect. An account can appear in either place, so both are summed.
    QString heads = QStringLiteral("Select ") + kSigned.arg(QStringLiteral("f1.ActEffect"), QStringLiteral("f1.DocAmt"))
                    + QStringLiteral(" from File1 f1 where f1.ActId = ?");
    db::Params hp{actId};
    headerConditions(companyId, yearId, costId, heads, hp);
    dateCondition(kind, date, heads, hp);

    // The account's lines come from their index in header order, each header by its key.
    QString lines = QStringLiteral("Select ") + kSigned.arg(QStringLiteral("f2.ActEffect"), QStringLiteral("f2.Amt"))
                    + QStringLiteral(" from File2 f2 cross join File1 f1 on f1.File1Id = f2.File1Id where f2.ActId = ?");
    db::Params lp{actId};
    headerConditions(companyId, yearId, costId, lines, lp);
    dateCondition(kind, date, lines, lp);

    return FmtNum(opening + number(year, heads, hp) + number(year, lines, lp), 2).toDouble();
}

// An account is in the result as soon as one row that counts names it, even when its amounts
// cancel out to 0.
std::unordered_map<qint64, double> allBalances(db::Connection& year, const QDate& date, const QString& kind,
                                               int companyId, int yearId, int costId)
{
    // Three sums per account, added as accountBalance adds them, so that both
    // give the same figure to the paisa.
    struct Parts {
        // The zeros matter: an account first met in a later pass is inserted by that pass, with
        // its other parts at nothing.
        double opening = 0, heads = 0, lines = 0;
    };
    std::unordered_map<qint64, Parts> parts;
    // The in-memory twin of kSigned; a change to how effects are signed has to be made in both.
    const auto signedAmount = [](const db::Value& effect, const db::Value& amount) {
        const QString e = effect.toString();
        return e == QLatin1String("1") ? amount.toDouble() : e == QLatin1String("2") ? -amount.toDouble() : 0.0;
    };

    QString sql = QStringLiteral("Select ActId, total(OpAmt) from OpBal where NewId = ? And OldId = ?");
    db::Params p{companyId, yearId};
    if (costId != 0) {
        sql += QStringLiteral(" And CostId = ?");
        p.emplace_back(costId);
    }
    // Has to come after the optional cost centre condition, since grouping follows the where
    // clause.
    sql += QStringLiteral(" group by ActId");
    year.forEach(sql, p, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        // Plain assignment is enough, as the grouping yields one row for each account.
        parts[row[0].toInt()].opening = row[1].toDouble();
        return true;
    });

    // The headers in one pass over the table; the ones that qualify are
    // marked by id for their lines, which are read in one pass as well.
    QString heads = QStringLiteral("Select f1.File1Id, f1.ActId, f1.ActEffect, f1.DocAmt from File1 f1 not indexed "
                                   "where 1 = 1");
    db::Params hp;
    // The "1 = 1" in the statement gives these conditions a where clause to continue with " And".
    headerConditions(companyId, yearId, costId, heads, hp);
    dateCondition(kind, date, heads, hp);
    std::vector<bool> qualifies;
    year.forEach(heads, hp, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        const qint64 id = row[0].toInt();
        if (id >= 0) {
            // The id is the index, so the size follows the highest id, not the number of headers.
            // Growing by half as much again keeps resizes few: from empty, id 9 makes 10 places,
            // then id 10 makes 10 + 1 + 5 = 16.
            if (static_cast<size_t>(id) >= qualifies.size())
                qualifies.resize(static_cast<size_t>(id) + 1 + qualifies.size() / 2);
            qualifies[static_cast<size_t>(id)] = true;
        }
        parts[row[1].toInt()].heads += signedAmount(row[2], row[3]);
        return true;
    });
    // With no header marked no line can count, and the pass over File2 is spared.
    if (!qualifies.empty()) {
        year.forEach(QStringLiteral("Select File1Id, ActId, ActEffect, Amt from File2"), {},
                     [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                         const qint64 id = row[0].toInt();
                         // The size test comes before the lookup because a line may belong to a
                         // header beyond the highest one marked. The amount goes to the line's
                         // account, not the header's.
                         if (id >= 0 && static_cast<size_t>(id) < qualifies.size() && qualifies[static_cast<size_t>(id)])
                             parts[row[1].toInt()].lines += signedAmount(row[2], row[3]);
                         return true;
                     });
    }

    std::unordered_map<qint64, double> out;
    out.reserve(parts.size());
    for (const auto& [act, v] : parts)
        out.emplace(act, FmtNum(v.opening + v.heads + v.lines, 2).toDouble());
    return out;
}

std::unordered_map<qint64, double> accountBalances(db::Connection& year, const std::vector<qint64>& actIds,
                                                   const QDate& date, const QString& kind, int companyId, int yearId,
                                                   int costId)
{
    // A document names a few accounts: each is read from its own indexes,
    // which is cheaper than a pass over every header of the year.
    std::unordered_map<qint64, double> out;
    for (const qint64 id : actIds) {
        // Skips an account named twice. One whose balance was 0 is not in the map, so a repeat of
        // it is read again, with the same outcome.
        if (out.count(id))
            continue;
        const double balance = accountBalance(year, id, date, kind, companyId, yearId, costId);
        // Tested after rounding, so a remainder of 0.004 is left out too. Unlike in allBalances,
        // an account whose vouchers cancel out is missing here; callers must read missing as 0.
        if (balance != 0)
            out.emplace(id, balance);
    }
    return out;
}

std::unordered_map<qint64, std::unordered_map<qint64, double>>
balancesByCostCentre(db::Connection& year, const QDate& date, const QString& kind, int companyId, int yearId,
                     const std::vector<qint64>& costIds)
{
    // allBalances' three sums, kept by cost centre and account, from one pass
    // over each table: a cost centre's figure is the one allBalances gives
    // for it, to the paisa.
    struct Parts {
        double opening = 0, heads = 0, lines = 0;
    };
    // Filled with the cost centres asked before any row is read; from then on its keys are the
    // filter, and a centre asked twice is kept once.
    std::unordered_map<qint64, std::unordered_map<qint64, Parts>> parts;
    for (const qint64 cost : costIds)
        parts[cost];
    const auto signedAmount = [](const db::Value& effect, const db::Value& amount) {
        const QString e = effect.toString();
        return e == QLatin1String("1") ? amount.toDouble() : e == QLatin1String("2") ? -amount.toDouble() : 0.0;
    };
    // Uses find rather than [], which would insert a centre nobody asked for and let it into the
    // result.
    const auto slot = [&](const db::Value& cost) -> std::unordered_map<qint64, Parts>* {
        const auto it = parts.find(cost.toInt());
        return it == parts.end() ? nullptr : &it->second;
    };

    year.forEach(QStringLiteral("Select CostId, ActId, total(OpAmt) from OpBal where NewId = ? And OldId = ? "
                                "group by CostId, ActId"),
                 {companyId, yearId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                     // The query groups all cost centres of the company and year; those not asked
                     // are dropped here.
                     if (auto* p = slot(row[0]))
                         (*p)[row[1].toInt()].opening = row[2].toDouble();
                     return true;
                 });

    QString heads = QStringLiteral("Select f1.File1Id, f1.ActId, f1.ActEffect, f1.DocAmt, f1.CostId from File1 f1 not indexed "
                                   "where 1 = 1");
    db::Params hp;
    // Cost centre 0 adds no condition, so one scan reads the headers of every centre and slot
    // picks out the ones asked.
    headerConditions(companyId, yearId, 0, heads, hp);
    dateCondition(kind, date, heads, hp);
    // The cost centre of each qualifying header, by id, for its lines.
    std::vector<std::unordered_map<qint64, Parts>*> costOf;
    year.forEach(heads, hp, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        // A header of another centre leaves its place in costOf null, so its lines are passed over
        // later.
        auto* p = slot(row[4]);
        if (!p)
            return true;
        const qint64 id = row[0].toInt();
        if (id >= 0) {
            // New places start as null, meaning "does not count". The stored pointers stay good
            // while accounts are added, because unordered_map does not move its elements when it
            // grows.
            if (static_cast<size_t>(id) >= costOf.size())
                costOf.resize(static_cast<size_t>(id) + 1 + costOf.size() / 2, nullptr);
            costOf[static_cast<size_t>(id)] = p;
        }
        (*p)[row[1].toInt()].heads += signedAmount(row[2], row[3]);
        return true;
    });
    if (!costOf.empty()) {
        year.forEach(QStringLiteral("Select File1Id, ActId, ActEffect, Amt from File2"), {},
                     [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                         const qint64 id = row[0].toInt();
                         // The line is booked under its header's cost centre but its own account.
                         if (id >= 0 && static_cast<size_t>(id) < costOf.size() && costOf[static_cast<size_t>(id)])
                             (*costOf[static_cast<size_t>(id)])[row[1].toInt()].lines += signedAmount(row[2], row[3]);
                         return true;
                     });
    }

    std::unordered_map<qint64, std::unordered_map<qint64, double>> out;
    for (const auto& [cost, byAct] : parts) {
        // Makes the entry before looking at the accounts, so a centre asked that has no rows comes
        // back as an empty map instead of missing.
        auto& o = out[cost];
        for (const auto& [act, v] : byAct)
            o.emplace(act, FmtNum(v.opening + v.heads + v.lines, 2).toDouble());
    }
    return out;
}

// Returns the size of one side, positive for credit as for debit, and unlike the balances does not
// round it. A side other than DR or CR gives 0 without any query.
double periodTotal(db::Connection& year, qint64 actId, const QDate& from, const QDate& to, const QString& side,
                   int companyId, int yearId, int mode, int costId, const QDate& yearFrom)
{
    const QString s = side.trimmed().toUpper();
    QString effect;
    QString openingSign;
    if (s == QLatin1String("DR")) {
        effect = QStringLiteral("1");
        // The sign is tested on each OpBal row, not on the net: openings of 700 and -200 give 700
        // on the debit side and, once fabs drops the minus, 200 on the credit side.
        openingSign = QStringLiteral(" And OpAmt >= 0");
    } else if (s == QLatin1String("CR")) {
        effect = QStringLiteral("2");
        openingSign = QStringLiteral(" And OpAmt < 0");
    } else {
        return 0;
    }
    double opening = 0;
    if (from == yearFrom)
        opening = std::fabs(openingPart(year, actId, companyId, yearId, costId, openingSign));

    // Shared by both statements so that headers and lines cover the same period; other modes add
    // no condition.
    auto dates = [&](QString& sql, db::Params& p) {
        if (mode == 1) {
            sql += QStringLiteral(" And f1.DocDate >= ? And f1.DocDate < ?");
            p.emplace_back(from);
            p.emplace_back(to.addDays(1));
        } else if (mode == 2) {
            // A year file holds one financial year: each month occurs once in it.
            const QDate first(from.year(), from.month(), 1);
            // For a `from` of 15 February 2024 the range runs from 1 February up to, not
            // including, 1 March. The day in `from` and the whole of `to` play no part.
            sql += QStringLiteral(" And f1.DocDate >= ? And f1.DocDate < ?");
            p.emplace_back(first);
            p.emplace_back(first.addMonths(1));
        }
    };
    QString heads = QStringLiteral("Select total(f1.DocAmt) from File1 f1 where f1.ActId = ? And f1.ActEffect = ?");
    // Values in the order of the placeholders: account and effect here, then company, year and
    // cost centre, then dates.
    db::Params hp{actId, effect};
    headerConditions(companyId, yearId, costId, heads, hp);
    dates(heads, hp);
    QString lines = QStringLiteral("Select total(f2.Amt) from File2 f2 join File1 f1 on f1.File1Id = f2.File1Id "
                                   "where f2.ActId = ? And f2.ActEffect = ?");
    db::Params lp{actId, effect};
    headerConditions(companyId, yearId, costId, lines, lp);
    dates(lines, lp);
    return opening + number(year, heads, hp) + number(year, lines, lp);
}

} // namespace vv::balances

namespace vv {

// Lets no error from the calculation through: it is shown and 0 returned, so a caller cannot tell
// a failed balance from a true 0 by the value.
double ZNActBal(qint64 actId, const QDate& date, const QString& kind, db::Connection* cnYear, db::Connection*,
                int companyId, int yearId, const QString&, int costId)
{
    try {
        // Thrown inside the try on purpose of order: a null connection is then reported like any
        // other failure instead of being dereferenced below.
        if (!cnYear)
            throw db::Error(db::Error::Kind::Other, 3704,
                            QStringLiteral("Operation is not allowed when the object is closed."));
        return balances::accountBalance(*cnYear, actId, date, kind, companyId, yearId, costId);
    } catch (...) {
        showNamedError(QStringLiteral("ZNActBal"), currentErrInfo());
        return 0;
    }
}

double ZNActOrCr(qint64 actId, const QDate& from, const QDate& to, const QString& side, db::Connection* cnYear,
                 db::Connection*, int companyId, int yearId, const QString&, int mode, int costId)
{
    try {
        if (!cnYear)
            throw db::Error(db::Error::Kind::Other, 3704,
                            QStringLiteral("Operation is not allowed when the object is closed."));
        // The year's first day comes from the working context, not from the connection, and
        // decides whether the opening side is added.
        return balances::periodTotal(*cnYear, actId, from, to, side, companyId, yearId, mode, costId,
                                     ctx().gFinYrFrom);
    } catch (...) {
        showNamedError(QStringLiteral("ZNActOrCr"), currentErrInfo());
        return 0;
    }
}

// The suffix carries the sign, so the minus is removed first: -12.5 becomes "12.50 Cr", and 0
// becomes "0.00 Dr".
QString FmtDrCr(double amount)
{
    if (amount < 0)
        return FmtNum(std::fabs(amount), 2) + QStringLiteral(" Cr");
    return FmtNum(amount, 2) + QStringLiteral(" Dr");
}

} // namespace vv
