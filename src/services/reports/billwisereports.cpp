/*
 * Builds the bill-wise outstanding reports from the items in AgA1 and their adjustments in AgA2,
 * where an item's balance is its amount less the sum of its adjustments. The pending, adjusted and
 * ageing builds query the year file first and pass the rows to fill, which writes them one by one
 * to TmpBW under a new run id. The group build first brings the stored group ids up to date, then
 * writes its run with a single INSERT SELECT across attached databases. The debtor list only reads
 * balances, and the reminder run stores the ticked parties in a table of its own. Every builder
 * hands the previous run id to replaceRun, which returns the new one.
 */
#include "services/reports/billwisereports.h"

#include "platform/db/transaction.h"
#include "services/balances/balances.h"
#include "services/reports/accountnames.h"
#include "services/servicecommon.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace vv::reports {

namespace {

// These two lists filter the items and also decide the sign of the interest in the pending report,
// so adding a kind changes both. A kind in neither list is still reported when no filter is set,
// but with interest 0.
const std::vector<int> kSalesKinds{2, 5, 7, 14, 87, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 146, 148, 186};
const std::vector<int> kPurchaseKinds{1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170};

// Eighteen columns but seventeen bound values, because Ext is a literal empty string between
// BalAmt and CurDate. Callers must bind in exactly this order.
const QString kInsert = QStringLiteral(
    "INSERT INTO TmpBW (TmpBWId, AgId, DocPref, DocNo, DocDate, DocType, DueDate, DocAmt, BalAmt, Ext, CurDate, "
    "Interest, Account, DocPrefA, DocNoA, DocDateA, DocTypeA, AdjAmt) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?)");

// The items' columns with their balance and self amount.
const QString kItems = QStringLiteral(
    "SELECT a.AgA1Id, a.DocId, a.DocPref, a.DocNo, a.DocDate, a.DueDate, a.DocAmt, a.ActEffect, a.ActId, "
    "a.DocAmt - IFNULL((SELECT SUM(b.AdjAmt) FROM AgA2 b WHERE b.AgA1Id = a.AgA1Id), 0) AS Bal, "
    "IFNULL((SELECT s.DocAmt FROM AgA2 s WHERE s.DocId = a.DocId And s.DocPref IS a.DocPref And s.DocNo = a.DocNo "
    "And s.NewId = a.NewId And s.OldId = a.OldId ORDER BY s.AgA2Id LIMIT 1), 0) AS Self FROM AgA1 a WHERE ");
// Positions in the kItems select list; a column added or moved there must be added or moved here
// too.
enum Col { cId, cDocId, cPref, cNo, cDate, cDue, cAmt, cEffect, cAct, cBal, cSelf };

// Company, year, location and the as-on date, bound.
QString scopeCondition(const BillWiseScope& s, db::Params& p)
{
    // The bound is the day after the as-on date with a strict "<", so a document stored with a
    // time on the as-on day still counts: as-on 31 March gives DocDate < 1 April. The values are
    // appended to p, so the caller must already have bound every placeholder that stands earlier
    // in the SQL text.
    p.insert(p.end(), {s.companyId, s.yearId, s.locId, s.asOn.addDays(1)});
    return QStringLiteral("a.NewId = ? And a.OldId = ? And a.LocId = ? And a.DocDate < ?");
}

// Starts with " And", so it must follow another condition. Each kind adds its placeholder and its
// bound value together, which keeps text and parameters in step.
QString kindCondition(const std::vector<int>& kinds, db::Params& p)
{
    QStringList m;
    for (const int k : kinds) {
        m << QStringLiteral("?");
        p.emplace_back(k);
    }
    return QStringLiteral(" And a.DocId IN (") + m.join(u',') + QStringLiteral(")");
}

// Compares in whole hundredths, so the residue of floating-point subtraction does not keep a
// settled bill on the report: 0.004 rounds to 0 and is zero, 0.006 rounds to 1 and is not.
bool isZero(double v) { return std::llround(v * 100.0) == 0; }

bool inList(const std::vector<int>& kinds, int k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

// DocIdDef's type codes, read once.
class DocTypes {
public:
    explicit DocTypes(db::Connection& defs)
    {
        defs.forEach(QStringLiteral("SELECT DocId, DocType FROM DocIdDef ORDER BY DocIdDefId"), {},
                     [this](const db::Recordset::Row& r, const std::vector<QString>&) {
                         // emplace keeps the first entry for a DocId, so with duplicates the
                         // lowest DocIdDefId wins, the same choice the group report's subquery
                         // makes.
                         m_types.emplace(r[0].toInt(), r[1].toString());
                         return true;
                     });
    }
    QString operator()(const db::Value& kind) const
    {
        // An unknown kind gives an empty type, and the item is still listed.
        const auto it = m_types.find(kind.toInt());
        return it == m_types.end() ? QString() : it->second;
    }

private:
    std::unordered_map<qint64, QString> m_types;
};

// Keeps a missing date null instead of turning it into an invalid date.
db::Value dateOrNull(const db::Value& v) { return v.isNull() ? db::Value() : db::Value(v.toDate()); }

// One item line of the pending, group and ageing reports; `signedCredit`
// negates DocAmt and BalAmt of a credit item.
struct ItemLine {
    // Filled by position in the callers' braces, so the order of these fields matters. A value
    // left default-constructed is stored as null.
    db::Value interest, account, docPrefA, docNoA, docDateA, docTypeA, adjAmt;
};

void writeItem(RunWriter& w, const db::Recordset::Row& r, const DocTypes& types, const QDate& asOn, double docAmt,
               double bal, const ItemLine& extra)
{
    w.insert(kInsert, {w.runId(), db::Value(), r[cPref], r[cNo], dateOrNull(r[cDate]), types(r[cDocId]),
                       dateOrNull(r[cDue]), docAmt, bal, asOn, extra.interest, extra.account, extra.docPrefA,
                       extra.docNoA, extra.docDateA, extra.docTypeA, extra.adjAmt});
}

// The line callback writes the row itself and returns whether it did. itemsRead counts what the
// query gave, rows counts what was written, so the two differ when settled items are skipped.
BillWiseResult fill(db::Connection& work, qint64 previousRun, const db::Recordset& items, const Progress& progress,
                    const std::function<bool(RunWriter&, const db::Recordset::Row&)>& line)
{
    BillWiseResult result;
    result.itemsRead = static_cast<qint64>(items.size());
    result.runId = replaceRun(
        work, kTmpBW, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Populating"), result.itemsRead);
            for (const db::Recordset::Row& r : items.rows()) {
                if (line(w, r))
                    ++result.rows;
                // Skipped items advance too, otherwise the step would not reach its announced
                // total.
                w.advance();
            }
        },
        progress);
    return result;
}

} // namespace

const std::vector<int>& billKinds(BillKinds k) { return k == BillKinds::Sales ? kSalesKinds : kPurchaseKinds; }

BillWiseResult buildPendingBills(db::Connection& year, db::Connection& defs, db::Connection& work,
                                const PendingRequest& r, qint64 previousRun, const Progress& progress)
{
    // The parameters follow the order of the placeholders: account, then scope, then the optional
    // kinds.
    db::Params p{r.actId};
    QString sql = kItems + QStringLiteral("a.ActId = ? And ") + scopeCondition(r.scope, p);
    if (r.bills == PendingRequest::Bills::Sales)
        sql += kindCondition(kSalesKinds, p);
    else if (r.bills == PendingRequest::Bills::Purchase)
        sql += kindCondition(kPurchaseKinds, p);
    const db::Recordset items = year.query(sql + QStringLiteral(" ORDER BY a.AgA1Id"), p);
    const DocTypes types(defs);
    return fill(work, previousRun, items, progress, [&](RunWriter& w, const db::Recordset::Row& i) {
        const double bal = i[cBal].toDouble();
        if (isZero(bal))
            return false;
        // A bill whose own document also adjusted other items shows that document's amount.
        double docAmt = std::max(i[cAmt].toDouble(), i[cSelf].toDouble());
        // Effect "2" marks a credit item, whose amount and balance are shown negative.
        const bool credit = i[cEffect].toString() == QLatin1String("2");
        const double balAmt = credit ? -bal : bal;
        if (credit)
            docAmt = -docAmt;
        const int kind = static_cast<int>(i[cDocId].toInt());
        // Without a due date the days are 0 and so is the interest. An item not yet due gives
        // negative days, which turns the sign of the interest.
        const qint64 days = i[cDue].isNull() ? 0 : i[cDue].toDate().daysTo(r.scope.asOn);
        // Simple interest on the open balance at a yearly rate over 365 days: 36500 at 10 percent
        // is 10 a day, so 300 after 30 days overdue.
        double interest = static_cast<double>(days) * (balAmt * r.rate / 100.0 / 365.0);
        // A purchase bill held as a credit has a negative balance, so its interest comes out
        // negative and is turned positive here: a balance of -36500 in the example above gives
        // -300, stored as 300.
        if (inList(kPurchaseKinds, kind))
            interest = -interest;
        else if (!inList(kSalesKinds, kind))
            interest = 0;
        writeItem(w, i, types, r.scope.asOn, docAmt, balAmt,
                  {interest, QString(), QString(), 0, r.scope.today, QString(), 0.0});
        return true;
    });
}

// Writes a row per adjustment, repeating the item's own columns. The inner join leaves out items
// without adjustments, while fully settled items stay in. Amounts keep their stored sign, with no
// negation for credit items.
BillWiseResult buildAdjustedBills(db::Connection& year, db::Connection& defs, db::Connection& work, qint64 actId,
                                  const BillWiseScope& scope, qint64 previousRun, const Progress& progress)
{
    db::Params p{actId};
    const QString sql = QStringLiteral(
        "SELECT a.AgA1Id, a.DocId, a.DocPref, a.DocNo, a.DocDate, a.DueDate, a.DocAmt, "
        "a.DocAmt - (SELECT SUM(t.AdjAmt) FROM AgA2 t WHERE t.AgA1Id = a.AgA1Id), "
        "b.DocId, b.DocPref, b.DocNo, b.DocDate, b.AdjAmt FROM AgA1 a JOIN AgA2 b ON b.AgA1Id = a.AgA1Id "
        "WHERE a.ActId = ? And ") + scopeCondition(scope, p) + QStringLiteral(" ORDER BY a.AgA1Id, b.AgA2Id");
    const db::Recordset rows = year.query(sql, p);
    const DocTypes types(defs);
    return fill(work, previousRun, rows, progress, [&](RunWriter& w, const db::Recordset::Row& j) {
        w.insert(kInsert, {w.runId(), j[0], j[2], j[3], dateOrNull(j[4]), types(j[1]), dateOrNull(j[5]), j[6], j[7],
                           db::Value(), db::Value(), db::Value(), j[9], j[10], dateOrNull(j[11]), types(j[8]),
                           j[12]});
        return true;
    });
}

void restampGroups(db::Connection& year, const QString& mastersPath, int companyId)
{
    // Declared before the transaction so that it is destroyed after it; the masters stay attached
    // for as long as the transaction lives.
    const db::Attachment masters(year, mastersPath, QStringLiteral("bwmst"));
    db::Transaction t(year);
    for (const char* table : {"AgA1", "AgA2"}) {
        const QString name = QString::fromLatin1(table);
        // IS NOT also compares nulls: an item with no group yet is updated when its account has
        // group 7, where "<>" would yield null and skip it. Rows already right are not rewritten.
        year.execute(QStringLiteral("UPDATE ") + name
                         + QStringLiteral(" SET GrpId = m.ActGrpId FROM bwmst.ActMst AS m WHERE m.ActId = ") + name
                         + QStringLiteral(".ActId And m.NewId = ? And ") + name
                         + QStringLiteral(".GrpId IS NOT m.ActGrpId"),
                     {companyId});
    }
    // Both tables are committed together, so items and adjustments do not end up with different
    // groups.
    t.commit();
}

BillWiseResult buildGroupBills(db::Connection& year, db::Connection& mst, db::Connection& defs, db::Connection& work,
                               const GroupRequest& r, qint64 previousRun, const Progress& progress)
{
    // The re-stamping counts the company's accounts on the progress.
    const qint64 accounts =
        mst.query(QStringLiteral("SELECT COUNT(*) FROM ActMst WHERE NewId = ?"), {r.scope.companyId})[0].toInt();
    const QString restamp = QStringLiteral("Updating Group");
    if (progress)
        progress(restamp, 0, accounts);
    try {
        restampGroups(year, mst.path(), r.scope.companyId);
    } catch (...) {
        // Without a handler the failure ends the report. With one, the handler receives the
        // description and the report goes on with the group ids as stored.
        if (!r.restampFailed)
            throw;
        r.restampFailed(services::describeCurrentError().description);
    }
    if (progress)
        progress(restamp, accounts, accounts);
    // The same condition and parameters serve the count below and the insert, so they must not be
    // changed between the two.
    db::Params p{r.groupId};
    QString cond = QStringLiteral("a.GrpId = ? And ") + scopeCondition(r.scope, p);
    if (r.side == GroupRequest::Side::Receivable)
        cond += QStringLiteral(" And a.ActEffect = '1'");
    else if (r.side == GroupRequest::Side::Payable)
        cond += QStringLiteral(" And a.ActEffect = '2'");
    // The kinds follow the side: sales for receivable, purchases for payable, both lists when
    // neither side is chosen. The list is therefore never empty.
    if (r.salesPurchaseOnly) {
        std::vector<int> kinds;
        if (r.side != GroupRequest::Side::Payable)
            kinds = kSalesKinds;
        if (r.side != GroupRequest::Side::Receivable)
            kinds.insert(kinds.end(), kPurchaseKinds.begin(), kPurchaseKinds.end());
        cond += kindCondition(kinds, p);
    }
    BillWiseResult result;
    // Counts before the zero-balance test, so it can exceed the number of rows written.
    result.itemsRead = year.query(QStringLiteral("SELECT COUNT(*) FROM AgA1 a WHERE ") + cond, p)[0].toInt();

    // One statement: the group's items with their balances from one grouped
    // sum of the adjustments, credit items negated, in due-date order.
    const QString sql = QStringLiteral(
        "INSERT INTO TmpBW (TmpBWId, DocPref, DocNo, DocDate, DocType, DueDate, DocAmt, BalAmt, Ext, CurDate, Account) "
        "SELECT ?, a.DocPref, a.DocNo, substr(a.DocDate, 1, 10), "
        "(SELECT d.DocType FROM bwdef.DocIdDef d WHERE d.DocId = a.DocId ORDER BY d.DocIdDefId LIMIT 1), "
        "substr(a.DueDate, 1, 10), CASE WHEN a.ActEffect = '2' THEN -a.DocAmt ELSE a.DocAmt END, "
        "CASE WHEN a.ActEffect = '2' THEN -(a.DocAmt - IFNULL(t.Adj, 0)) ELSE a.DocAmt - IFNULL(t.Adj, 0) END, "
        "'', ?, IFNULL(m.ActName, '') FROM bwyr.AgA1 a "
        "LEFT JOIN (SELECT AgA1Id, SUM(AdjAmt) AS Adj FROM bwyr.AgA2 GROUP BY AgA1Id) t ON t.AgA1Id = a.AgA1Id "
        "LEFT JOIN bwmst.ActMst m ON m.ActId = a.ActId WHERE ")
        + cond + QStringLiteral(" And round((a.DocAmt - IFNULL(t.Adj, 0)) * 100) <> 0 ORDER BY a.DueDate, a.AgA1Id");
    // The insert runs on the work connection, so the year, masters and definitions files are
    // attached to it under the prefixes used in the SQL. They have to stay attached until
    // replaceRun has returned.
    const db::Attachment books(work, year.path(), QStringLiteral("bwyr"));
    const db::Attachment names(work, mst.path(), QStringLiteral("bwmst"));
    const db::Attachment types(work, defs.path(), QStringLiteral("bwdef"));
    result.runId = replaceRun(
        work, kTmpBW, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("ProsRpt"), result.itemsRead);
            // The run id and the as-on date are bound first because their placeholders stand in
            // the select list, ahead of those in the condition.
            db::Params all{w.runId(), r.scope.asOn};
            all.insert(all.end(), p.begin(), p.end());
            result.rows = w.insertSelect(sql, all);
            // One statement writes everything, so the progress jumps to the end in a single move.
            w.advance(result.itemsRead);
        },
        // The previous run goes in a transaction of its own before the new id is taken.
        progress, PreviousRun::DeletedFirst);
    return result;
}

// Lists one account's open items of one side, effect "1" for receivable and "2" for payable. As a
// run holds a single side, amounts are written without negation, and the interest, account and
// adjustment columns stay null.
BillWiseResult buildAgeing(db::Connection& year, db::Connection& defs, db::Connection& work, const AgeingRequest& r,
                           qint64 previousRun, const Progress& progress)
{
    db::Params p{r.actId, r.receivable ? QStringLiteral("1") : QStringLiteral("2")};
    const QString sql = kItems + QStringLiteral("a.ActId = ? And a.ActEffect = ? And ") + scopeCondition(r.scope, p)
                        + QStringLiteral(" ORDER BY a.AgA1Id");
    const db::Recordset items = year.query(sql, p);
    const DocTypes types(defs);
    return fill(work, previousRun, items, progress, [&](RunWriter& w, const db::Recordset::Row& i) {
        const double bal = i[cBal].toDouble();
        if (isZero(bal))
            return false;
        writeItem(w, i, types, r.scope.asOn, i[cAmt].toDouble(), bal,
                  {db::Value(), db::Value(), db::Value(), db::Value(), db::Value(), db::Value(), db::Value()});
        return true;
    });
}

std::vector<DebtorBalance> debtorBalances(db::Connection& year, db::Connection& mst, const QDate& date,
                                          int companyId, int yearId, const Progress& progress)
{
    // Closing balances are fetched once for all accounts and looked up by id below, instead of a
    // query per debtor.
    const std::unordered_map<qint64, double> balances =
        balances::allBalances(year, date, QStringLiteral("CL"), companyId, yearId, 0);
    std::vector<DebtorBalance> out;
    qint64 total = 0, done = 0;
    // The count serves only as the progress total, so it is skipped when nobody listens.
    if (progress) {
        const db::Recordset n = mst.query(QStringLiteral("SELECT COUNT(*) FROM ActMst WHERE ActGrpId = 4"));
        total = n.empty() ? 0 : n[0].toInt();
        progress(QString(), 0, total);
    }
    mst.forEach(QStringLiteral("SELECT ActId, ActName FROM ActMst WHERE ActGrpId = 4"), {},
                [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    const auto it = balances.find(r[0].toInt());
                    // An account missing from the map, or whose balance rounds to zero or below in
                    // hundredths, is left out: 0.004 is dropped, 0.01 is kept.
                    if (it != balances.end() && std::llround(it->second * 100.0) > 0)
                        out.push_back({r[0].toInt(), r[1].toString(), it->second});
                    if (progress)
                        progress(QString(), ++done, total);
                    return true;
                });
    return out;
}

// Stores the ticked parties with the balances given by the caller, without reading them again.
// With nothing ticked the run has no rows, but its id is still returned.
qint64 writeReminderRun(db::Connection& work, const std::vector<ReminderParty>& rows, qint64 previousRun,
                        const Progress& progress)
{
    return replaceRun(
        work, kRemLet, previousRun,
        [&](RunWriter& w) {
            // The total covers unticked parties too, matching the advance made for every row.
            w.step(QString(), qint64(rows.size()));
            for (const ReminderParty& row : rows) {
                if (row.ticked)
                    w.insert(QStringLiteral("INSERT INTO RemLet (RemLetId, ActId, DrBal) VALUES (?, ?, ?)"),
                             {w.runId(), row.actId, row.drBal});
                w.advance();
            }
        },
        progress, PreviousRun::DeletedFirst);
}

} // namespace vv::reports
