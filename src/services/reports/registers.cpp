#include "services/reports/registers.h"

#include "services/reports/accountnames.h"

#include <unordered_set>

namespace vv::reports {

namespace {

const std::vector<RegisterKindSpec> kRegisterKinds{
    {RegisterKind::DayBook, {}, true},
    {RegisterKind::JV, {QStringLiteral("64"), QStringLiteral("69")}, false},
    {RegisterKind::DebitNote, {QStringLiteral("65"), QStringLiteral("70")}, false},
    {RegisterKind::CreditNote, {QStringLiteral("66"), QStringLiteral("71")}, false},
};

enum Col { cF1Id, cDate, cPref, cNo, cDocId, cAct, cEffect, cDocAmt, cRmk, cF2Id, cAct2, cAmt };

QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

const QString kDayBookInsert = QStringLiteral(
    "INSERT INTO JVTempReg (TempId, SrNo, File1Id, DocDate, DocNo, DocId, Particuler, DocRmk, DrAmt, CrAmt, OpAmt) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
const QString kRegisterInsert = QStringLiteral(
    "INSERT INTO JVTempReg (TempId, File1Id, DocDate, DocNo, Particuler, DocRmk, DrAmt, CrAmt) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

// The amount on the side an effect names, Null on the other (and on both for
// an effect that is neither "1" nor "2").
db::Value side(const QString& effect, const char* wanted, const db::Value& amount)
{
    return effect == QLatin1String(wanted) ? amount : db::Value();
}

// The day book's form: the amount on its side and 0 on the other; both Null
// for an effect that is neither "1" nor "2".
db::Value both(const QString& effect, const char* wanted, const db::Value& amount)
{
    if (effect != QLatin1String("1") && effect != QLatin1String("2"))
        return db::Value();
    return effect == QLatin1String(wanted) ? amount.toDouble() : 0.0;
}

} // namespace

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
    QString sql = QStringLiteral(
        "SELECT f1.File1Id, f1.DocDate, f1.DocPref, f1.DocNo, f1.DocId, f1.ActId, f1.ActEffect, f1.DocAmt, "
        "f1.DocRmk, f2.File2Id, f2.ActId, f2.Amt FROM File1 f1 LEFT JOIN File2 f2 ON f2.File1Id = f1.File1Id "
        "WHERE f1.NewId = ? And f1.OldId = ? And f1.SttsId = ? And f1.DocDate >= ? And f1.DocDate < ?");
    db::Params p{r.companyId, r.yearId, r.sttsId, r.from, r.to.addDays(1)};
    if (!spec.docIds.isEmpty()) {
        sql += QStringLiteral(" And f1.DocId IN (") + marks(static_cast<int>(spec.docIds.size())) + QStringLiteral(")");
        for (const QString& k : spec.docIds)
            p.emplace_back(k);
    }
    if (spec.dayBook && r.prefixFilter) {
        sql += QStringLiteral(" And upper(trim(IFNULL(f1.DocPref, ''))) = ?");
        p.emplace_back(r.prefix.trimmed().toUpper());
    }
    sql += spec.dayBook ? QStringLiteral(" ORDER BY f1.DocDate, f1.DocPref, f1.DocNo, f1.File1Id, f2.File2Id")
                        : QStringLiteral(" ORDER BY f1.DocDate, f1.File1Id, f2.File2Id");
    const db::Recordset source = year.query(sql, p);
    RegisterResult result;
    if (source.empty()) {
        dropRun(work, kJVTempReg, previousRun);
        return result;
    }
    const AccountNames names(mst);
    const std::vector<db::Recordset::Row>& rows = source.rows();
    result.runId = replaceRun(
        work, kJVTempReg, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Register"), static_cast<qint64>(rows.size()));
            qint64 serial = 0, current = -1;
            for (const db::Recordset::Row& v : rows) {
                const qint64 f1 = v[cF1Id].toInt();
                const QString effect = v[cEffect].toString();
                const QString docNo = v[cPref].toString().trimmed() + v[cNo].toString().remove(u' ');
                if (f1 != current) {
                    current = f1;
                    ++serial;
                    ++result.vouchers;
                    if (spec.dayBook)
                        w.insert(kDayBookInsert,
                                 {w.runId(), serial, f1, v[cDate].toDate(), docNo, v[cDocId].toString(),
                                  names(v[cAct]), v[cRmk].isNull() ? QString() : v[cRmk].toString(),
                                  both(effect, "1", v[cDocAmt]), both(effect, "2", v[cDocAmt])});
                    else
                        w.insert(kRegisterInsert, {w.runId(), f1, v[cDate].toDate(), docNo, names(v[cAct]), v[cRmk],
                                                   side(effect, "1", v[cDocAmt]), side(effect, "2", v[cDocAmt])});
                    if (v[cF2Id].isNull()) {
                        result.withoutLines.push_back(f1);
                        w.advance();
                        continue;
                    }
                }
                // A line: its account and Amt on the side opposite the header.
                if (spec.dayBook)
                    w.insert(kDayBookInsert,
                             {w.runId(), serial, f1, v[cDate].toDate(),
                              v[cPref].toString() + v[cNo].toString(), v[cDocId].toString(), names(v[cAct2]),
                              v[cRmk].isNull() ? QString() : v[cRmk].toString(),
                              both(effect, "2", v[cAmt]), both(effect, "1", v[cAmt])});
                else
                    w.insert(kRegisterInsert, {w.runId(), f1, db::Value(), db::Value(), names(v[cAct2]), v[cRmk],
                                               side(effect, "2", v[cAmt]), side(effect, "1", v[cAmt])});
                w.advance();
            }
        },
        progress);
    return result;
}

QStringList summaryDocIds(SummaryKind kind)
{
    return kind == SummaryKind::Income ? QStringList{QStringLiteral("15"), QStringLiteral("67")}
                                       : QStringList{QStringLiteral("16"), QStringLiteral("68")};
}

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
    std::unordered_set<qint64> wanted;
    mst.forEach(QStringLiteral("SELECT a.ActId, a.ActName FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId "
                               "WHERE upper(trim(g.ActGrpType)) = ? And a.NewId = ? ORDER BY a.ActName, a.ActId"),
                {summaryGroupType(r.kind), r.companyId},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    accounts.push_back({row[0].toInt(), row[1].toString()});
                    wanted.insert(row[0].toInt());
                    return true;
                });

    // Each posting of the period on its own account and side: the header's
    // account by its effect, a line's account by the line's effect (the
    // header's opposite when the line carries none).
    const QString cond = QStringLiteral(
        "f1.NewId = ? And f1.OldId = ? And f1.SttsId = ? And f1.DocDate >= ? And f1.DocDate < ? "
        "And f1.DocId IN (?, ?)");
    const QStringList kinds = summaryDocIds(r.kind);
    const db::Params c{r.companyId, r.yearId, r.sttsId, r.from, r.to.addDays(1), kinds[0], kinds[1]};
    db::Params p = c;
    p.insert(p.end(), c.begin(), c.end());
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
    SummaryResult result;
    for (const db::Recordset::Row& row : openings.rows())
        if (wanted.count(row[0].toInt()) && !row[1].isNull()) {
            opening[row[0].toInt()] = row[1].toDouble();
            result.anyOpening = true;
        }
    if (moved.empty()) {
        dropRun(work, kJVTempReg, previousRun);
        return result;
    }
    result.runId = replaceRun(
        work, kJVTempReg, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Summary"), static_cast<qint64>(accounts.size()));
            for (const Account& a : accounts) {
                w.advance();
                const auto it = moved.find(a.id);
                if (it == moved.end())
                    continue;
                const auto op = opening.find(a.id);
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
