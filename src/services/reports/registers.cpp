/*
 * Builds the voucher registers and the income and expense summaries, both as runs of the same work
 * table. A register is made by a single SQL statement that reads the year and masters files
 * through attachments and inserts straight into the work table; its conditions, order and
 * parameters are put together first and shared by the count, the search for vouchers without lines
 * and the insert. A summary instead reads accounts, postings and openings into memory and inserts
 * row by row. When a build finds no vouchers or postings, it drops the previous run and leaves the
 * run id 0.
 */
#include "services/reports/registers.h"

#include "platform/db/connection.h"

#include <unordered_set>

namespace vv::reports {

namespace {

// The day book must stay first, as registerKind falls back to the front entry. An empty id list
// means no condition on DocId.
const std::vector<RegisterKindSpec> kRegisterKinds{
    {RegisterKind::DayBook, {}, true},
    {RegisterKind::JV, {QStringLiteral("64"), QStringLiteral("69")}, false},
    {RegisterKind::DebitNote, {QStringLiteral("65"), QStringLiteral("70")}, false},
    {RegisterKind::CreditNote, {QStringLiteral("66"), QStringLiteral("71")}, false},
};

// Gives the placeholders of an IN list: marks(2) is "?,?". As many values must be bound, in the
// same place.
QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

} // namespace

// The reference points into the constant table, so the caller may keep it.
const RegisterKindSpec& registerKind(RegisterKind kind)
{
    for (const RegisterKindSpec& s : kRegisterKinds)
        if (s.kind == kind)
            return s;
    return kRegisterKinds.front();
}

RegisterResult buildRegister(db::Connection& year, db::Connection& mst, db::Connection& work,
                             const RegisterRequest& r, qint64 previousRun, const Progress& progress)
{
    const RegisterKindSpec& spec = registerKind(r.kind);
    // The text is reused in three statements, so File1 must carry the alias f1 in each. Whatever
    // is added to cond needs its value added to p at the same position.
    QString cond = QStringLiteral(
        "f1.NewId = ? And f1.OldId = ? And f1.SttsId = ? And f1.DocDate >= ? And f1.DocDate < ?");
    // The end is exclusive and one day later: a period to 31 March binds 1 April, so a voucher
    // dated 31 March with a time of day still counts.
    db::Params p{r.companyId, r.yearId, r.sttsId, r.from, r.to.addDays(1)};
    if (!spec.docIds.isEmpty()) {
        cond += QStringLiteral(" And f1.DocId IN (") + marks(static_cast<int>(spec.docIds.size())) + QStringLiteral(")");
        for (const QString& k : spec.docIds)
            p.emplace_back(k);
    }
    // The other registers ignore the prefix even when the request carries one.
    if (spec.dayBook && r.prefixFilter) {
        cond += QStringLiteral(" And upper(trim(IFNULL(f1.DocPref, ''))) = ?");
        p.emplace_back(r.prefix.trimmed().toUpper());
    }
    // File1Id breaks ties, so the order is the same in each statement. The first entry of
    // withoutLines is therefore also the lowest numbered one in the insert.
    const QString order = spec.dayBook ? QStringLiteral("f1.DocDate, f1.DocPref, f1.DocNo, f1.File1Id")
                                       : QStringLiteral("f1.DocDate, f1.File1Id");
    RegisterResult result;
    result.vouchers = year.query(QStringLiteral("SELECT COUNT(*) FROM File1 f1 WHERE ") + cond, p)[0].toInt();
    if (result.vouchers == 0) {
        dropRun(work, kJVTempReg, previousRun);
        return result;
    }
    year.forEach(QStringLiteral("SELECT f1.File1Id FROM File1 f1 WHERE ") + cond
                     + QStringLiteral(" And NOT EXISTS (SELECT 1 FROM File2 f2 WHERE f2.File1Id = f1.File1Id) ORDER BY ")
                     + order,
                 p, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                     result.withoutLines.push_back(row[0].toInt());
                     return true;
                 });
    // The day book only reports such vouchers and goes on; the other registers stop at the first
    // of them.
    result.endedWithoutLines = !spec.dayBook && !result.withoutLines.empty();

    // One statement: each voucher's header row, then its lines in File2Id order,
    // the vouchers numbered in their order; names from the masters file.
    const QString header = spec.dayBook
        ? QStringLiteral("SELECT v.Sr AS Sr, 0 AS L, v.File1Id AS F1, substr(v.DocDate, 1, 10) AS DDate, "
                         "trim(IFNULL(v.DocPref, '')) || replace(IFNULL(v.DocNo, ''), ' ', '') AS DNo, v.DocId AS DId, "
                         "v.ActId AS Act, IFNULL(v.DocRmk, '') AS Rmk, "
                         "CASE v.ActEffect WHEN '1' THEN v.DocAmt WHEN '2' THEN 0 END AS Dr, "
                         "CASE v.ActEffect WHEN '2' THEN v.DocAmt WHEN '1' THEN 0 END AS Cr FROM v")
        : QStringLiteral("SELECT v.Sr AS Sr, 0 AS L, v.File1Id AS F1, substr(v.DocDate, 1, 10) AS DDate, "
                         "trim(IFNULL(v.DocPref, '')) || replace(IFNULL(v.DocNo, ''), ' ', '') AS DNo, NULL AS DId, "
                         "v.ActId AS Act, v.DocRmk AS Rmk, CASE WHEN v.ActEffect = '1' THEN v.DocAmt END AS Dr, "
                         "CASE WHEN v.ActEffect = '2' THEN v.DocAmt END AS Cr FROM v");
    // Lines take the side opposite to the header: a header of 500 with effect '1' is a debit of
    // 500, and its lines of 300 and 200 are credits. The second column is the File2Id, against 0
    // for the header, and sorts the rows within a voucher. UNION ALL matches by position, so the
    // columns must stay in the header's order. Outside the day book a line leaves date and number
    // null.
    const QString line = spec.dayBook
        ? QStringLiteral("SELECT v.Sr, f2.File2Id, v.File1Id, substr(v.DocDate, 1, 10), "
                         "IFNULL(v.DocPref, '') || IFNULL(v.DocNo, ''), v.DocId, f2.ActId, IFNULL(v.DocRmk, ''), "
                         "CASE v.ActEffect WHEN '2' THEN f2.Amt WHEN '1' THEN 0 END, "
                         "CASE v.ActEffect WHEN '1' THEN f2.Amt WHEN '2' THEN 0 END "
                         "FROM v JOIN regyr.File2 f2 ON f2.File1Id = v.File1Id")
        : QStringLiteral("SELECT v.Sr, f2.File2Id, v.File1Id, NULL, NULL, NULL, f2.ActId, v.DocRmk, "
                         "CASE WHEN v.ActEffect = '2' THEN f2.Amt END, CASE WHEN v.ActEffect = '1' THEN f2.Amt END "
                         "FROM v JOIN regyr.File2 f2 ON f2.File1Id = v.File1Id");
    // This list and picked below pair up by position, so a column added to one needs its value in
    // the other.
    const QString columns = spec.dayBook
        ? QStringLiteral("TempId, SrNo, File1Id, DocDate, DocNo, DocId, Particuler, DocRmk, DrAmt, CrAmt, OpAmt")
        : QStringLiteral("TempId, File1Id, DocDate, DocNo, Particuler, DocRmk, DrAmt, CrAmt");
    const QString picked = spec.dayBook
        ? QStringLiteral("?, Sr, F1, DDate, DNo, DId, IFNULL(m.ActName, ''), Rmk, Dr, Cr, 0")
        : QStringLiteral("?, F1, DDate, DNo, IFNULL(m.ActName, ''), Rmk, Dr, Cr");
    // Vouchers are numbered in v, and the final ORDER BY inserts them in that order, header first.
    // The left join keeps rows whose account is not in the masters, with an empty name. The
    // optional WHERE cuts the run: if the third of five vouchers has no lines, the rows are those
    // of vouchers 1 and 2 and the header of 3.
    const QString sql = QStringLiteral("WITH v AS (SELECT f1.*, row_number() OVER (ORDER BY ") + order
                        + QStringLiteral(") AS Sr FROM regyr.File1 f1 WHERE ") + cond
                        + QStringLiteral("), x AS (") + header + QStringLiteral(" UNION ALL ") + line
                        + QStringLiteral(") INSERT INTO JVTempReg (") + columns + QStringLiteral(") SELECT ") + picked
                        + QStringLiteral(" FROM x LEFT JOIN regmst.ActMst m ON m.ActId = x.Act")
                        + (result.endedWithoutLines
                               ? QStringLiteral(" WHERE x.Sr <= (SELECT v.Sr FROM v WHERE v.File1Id = ?)")
                               : QString())
                        + QStringLiteral(" ORDER BY Sr, L");

    // Both attachments must last until replaceRun returns, because the statement names their
    // tables as regyr and regmst.
    const db::Attachment books(work, year.path(), QStringLiteral("regyr"));
    const db::Attachment names(work, mst.path(), QStringLiteral("regmst"));
    result.runId = replaceRun(
        work, kJVTempReg, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Register"), 1);
            // The conditions come first in the statement, the run id after them.
            db::Params all = p;
            // The run id is known only inside the callback, hence the copy of p completed here.
            all.emplace_back(w.runId());
            // Bound under the same test that adds the WHERE clause, so placeholders and values
            // agree in number.
            if (result.endedWithoutLines)
                all.emplace_back(result.withoutLines.front());
            w.insertSelect(sql, all);
            w.advance();
        },
        progress);
    return result;
}

// Must return exactly two ids: buildSummary has two placeholders for them and reads entries 0 and
// 1.
QStringList summaryDocIds(SummaryKind kind)
{
    return kind == SummaryKind::Income ? QStringList{QStringLiteral("15"), QStringLiteral("67")}
                                       : QStringList{QStringLiteral("16"), QStringLiteral("68")};
}

// Compared with the trimmed, upper-cased type of the group, so the value has to be in capitals.
QString summaryGroupType(SummaryKind kind)
{
    return kind == SummaryKind::Income ? QStringLiteral("INCO") : QStringLiteral("EXPN");
}

SummaryResult buildSummary(db::Connection& year, db::Connection& mst, db::Connection& work, const SummaryRequest& r,
                           qint64 previousRun, const Progress& progress)
{
    struct Account {
        qint64 id;
        QString name;
    };
    std::vector<Account> accounts;
    // The sums and openings below cover accounts of other group types too; this set picks out the
    // wanted ones.
    std::unordered_set<qint64> wanted;
    mst.forEach(QStringLiteral("SELECT a.ActId, a.ActName FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId "
                               "WHERE upper(trim(g.ActGrpType)) = ? And a.NewId = ? ORDER BY a.ActName, a.ActId"),
                {summaryGroupType(r.kind), r.companyId},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    accounts.push_back({row[0].toInt(), row[1].toString()});
                    wanted.insert(row[0].toInt());
                    return true;
                });
    SummaryResult result;
    result.accounts = static_cast<qint64>(accounts.size());

    // Each posting of the period on its own account and side: the header's
    // account by its effect, a line's account by the line's effect (the
    // header's opposite when the line carries none).
    const QString cond = QStringLiteral(
        "f1.NewId = ? And f1.OldId = ? And f1.SttsId = ? And f1.DocDate >= ? And f1.DocDate < ? "
        "And f1.DocId IN (?, ?)");
    const QStringList kinds = summaryDocIds(r.kind);
    const db::Params c{r.companyId, r.yearId, r.sttsId, r.from, r.to.addDays(1), kinds[0], kinds[1]};
    // The condition stands in both halves of the union, so its values are bound twice, in the same
    // order.
    db::Params p = c;
    p.insert(p.end(), c.begin(), c.end());
    // A header of 500 with effect '1' adds 500 to the debit of its account; a line without an
    // effect of its own then counts as '2' and adds to the credit of its account. A posting whose
    // side comes out null enters neither sum.
    const db::Recordset sums = year.query(
        QStringLiteral("SELECT ActId, SUM(CASE WHEN Eff = '1' THEN Amt ELSE 0 END), "
                       "SUM(CASE WHEN Eff = '2' THEN Amt ELSE 0 END) FROM ("
                       "SELECT f1.ActId AS ActId, f1.ActEffect AS Eff, f1.DocAmt AS Amt FROM File1 f1 WHERE ")
            + cond
            + QStringLiteral(" UNION ALL SELECT f2.ActId, CASE WHEN f2.ActEffect IN ('1', '2') THEN f2.ActEffect "
                             "WHEN f1.ActEffect = '1' THEN '2' WHEN f1.ActEffect = '2' THEN '1' END, f2.Amt "
                             "FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id WHERE ")
            + cond + QStringLiteral(") GROUP BY ActId"),
        p);
    const db::Recordset openings = year.query(
        QStringLiteral("SELECT ActId, SUM(OpAmt) FROM OpBal WHERE NewId = ? And OldId = ? And DocDate >= ? "
                       "And DocDate < ? GROUP BY ActId"),
        {r.companyId, r.yearId, r.from, r.to.addDays(1)});

    std::unordered_map<qint64, std::pair<double, double>> moved;
    for (const db::Recordset::Row& row : sums.rows())
        if (wanted.count(row[0].toInt()))
            moved[row[0].toInt()] = {row[1].toDouble(), row[2].toDouble()};
    std::unordered_map<qint64, double> opening;
    // SUM gives null when an account's opening rows hold no amount; such an account does not set
    // anyOpening.
    for (const db::Recordset::Row& row : openings.rows())
        if (wanted.count(row[0].toInt()) && !row[1].isNull()) {
            opening[row[0].toInt()] = row[1].toDouble();
            result.anyOpening = true;
        }
    // Openings alone write no rows, but anyOpening may already be set, so hasRows can be true with
    // a run id of 0.
    if (moved.empty()) {
        dropRun(work, kJVTempReg, previousRun);
        return result;
    }
    result.runId = replaceRun(
        work, kJVTempReg, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Summary"), static_cast<qint64>(accounts.size()));
            for (const Account& a : accounts) {
                // Advances before the skip, so the progress reaches the number of accounts
                // announced in step.
                w.advance();
                const auto it = moved.find(a.id);
                if (it == moved.end())
                    continue;
                const auto op = opening.find(a.id);
                // File1Id holds the account id here, not a voucher's id as in a register run. Rows
                // follow the account names, as the accounts were read in that order.
                w.insert(QStringLiteral("INSERT INTO JVTempReg (TempId, File1Id, Particuler, OpAmt, DrAmt, CrAmt) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {w.runId(), a.id, a.name, op == opening.end() ? 0.0 : op->second, it->second.first,
                          it->second.second});
                ++result.rows;
            }
        },
        progress);
    return result;
}

} // namespace vv::reports
