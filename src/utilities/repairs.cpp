#include "utilities/repairs.h"

#include "common/liberrors.h"
#include "platform/db/transaction.h"

#include <map>

namespace vv::utilities {

namespace {

QString failure(const QString& step, const ErrInfo& e)
{
    QString text = QStringLiteral("(") + step + QStringLiteral(") ") + e.description;
    if (e.number != 0)
        text += QStringLiteral(" ") + QString::number(e.number);
    if (!e.source.isEmpty())
        text += QStringLiteral(" ") + e.source;
    return text;
}

// The first value of the query reads as a number above 0.
bool exists(db::Connection& cn, const QString& sql, int id)
{
    const db::Recordset rs = cn.query(sql, {id});
    return !rs.empty() && rs.field(0, 0).toDouble() > 0;
}

} // namespace

QStringList repairBatchNos(db::Connection& year)
{
    try {
        year.execute(QStringLiteral("Delete from PrdEnt where not exists "
                                    "(Select 1 from PrdEntDet d where d.PrdEntId = PrdEnt.PrdEntId)"));
    } catch (...) {
        return {failure(QStringLiteral("Updating Batch Nos"), currentErrInfo())};
    }
    return {};
}

QStringList repairEmptyDocs(db::Connection& year)
{
    const QString step = QStringLiteral("Deleting empty documents");
    QStringList failures;
    db::Recordset docs;
    try {
        docs = year.query(QStringLiteral("Select SPId, DocId from SP where not exists "
                                         "(Select 1 from SPDet d where d.SpId = SP.SPId) order by SPId"));
    } catch (...) {
        return {failure(step, currentErrInfo())};
    }
    for (const auto& doc : docs.rows()) {
        const qint64 spId = doc[0].toInt();
        try {
            const db::Recordset links = year.query(
                QStringLiteral("Select EngnId, EngnFrTrnId from MdlsDefM where MdlId in (20, 2) and MdlFrTrnId = ? "
                               "and EngnId in (1, 2) order by MdlDefMId"),
                {spId});
            std::map<qint64, qint64> entry;  // engine → entry
            bool twice = false;
            for (const auto& l : links.rows())
                twice = !entry.emplace(l[0].toInt(), l[1].toInt()).second || twice;
            if (twice) {
                failures << QStringLiteral("(%1) document %2 has two links to one engine and is left as it is")
                                .arg(step)
                                .arg(spId);
                continue;
            }
            db::Transaction tx(year);
            if (entry.count(1)) {
                year.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {entry[1]});
                year.execute(QStringLiteral("Delete from File1 where File1Id = ?"), {entry[1]});
            }
            if (entry.count(2)) {
                year.execute(QStringLiteral("Delete from SF2 where SF1Id = ?"), {entry[2]});
                year.execute(QStringLiteral("Delete from SF1 where SF1Id = ?"), {entry[2]});
            }
            year.execute(QStringLiteral("Delete from PrdEntDet where SpId = ? and DocId = ?"), {spId, doc[1]});
            year.execute(QStringLiteral("Delete from MdlsDefM where MdlId in (20, 2) and MdlFrTrnId = ?"), {spId});
            year.execute(QStringLiteral("Delete from SP where SPId = ?"), {spId});
            tx.commit();
        } catch (...) {
            failures << failure(step, currentErrInfo()) + QStringLiteral(" (document %1)").arg(spId);
        }
    }
    return failures;
}

void repairKindNumbers(db::Connection& year)
{
    const char* const statements[] = {
        "Update File1 set DocId = upper(trim(DocId)) where trim(DocId) <> '' and cast(trim(DocId) as real) = 92 "
        "and DocId <> upper(trim(DocId))",
        "Update SP set DocId = 93 where DocId = 0",
        "Update File1 set DocId = '93' where DocId = '0'",
        "Update SF1 set DocId = 93 where DocId = 0",
    };
    for (const char* sql : statements) {
        try {
            year.execute(QLatin1String(sql));
        } catch (...) {
            // A kind that cannot be set is left for the next run.
        }
    }
}

QStringList repairDupOpStkBatch(db::Connection& year, const RepairScope& scope)
{
    try {
        year.execute(QStringLiteral("Delete from PrdEntDet where NewId = ? and OldId = ? and DocId = 99 and exists "
                                    "(Select 1 from PrdEntDet k where k.SpId = PrdEntDet.SpId and k.NewId = ? "
                                    "and k.OldId = ? and k.DocId = 99 and k.PrdEntDetId < PrdEntDet.PrdEntDetId)"),
                     {scope.companyId, scope.yearId, scope.companyId, scope.yearId});
    } catch (...) {
        return {failure(QStringLiteral("Opening stock batches"), currentErrInfo())};
    }
    return {};
}

QStringList repairDefaultAccounts(db::Connection& mst, const RepairScope& scope)
{
    const QString step = QStringLiteral("Updating accounts");
    QStringList failures;
    struct Group {
        int id;
        const char* name;
        const char* type;
        const char* code;
    };
    for (const Group& g : {Group{23, "Salesmen", "EMPY", "SM01"}, Group{24, "Duties & Taxes", "LIAB", "DT"}}) {
        try {
            if (exists(mst, QStringLiteral("Select ActGrpId from ActGrpMst where ActGrpId = ?"), g.id))
                continue;
            mst.execute(QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpRes, ActGrpName, "
                                       "ActGrpType, ActGrpCode, MnGrpId, ActGrpExt, UserId) "
                                       "values (?, ?, ?, 0, ?, ?, ?, 0, '', 0)"),
                        {g.id, scope.companyId, scope.yearId, QString::fromUtf8(g.name), QString::fromUtf8(g.type),
                         QString::fromUtf8(g.code)});
        } catch (...) {
            failures << failure(step, currentErrInfo());
        }
    }
    struct Account {
        int id;
        const char* name;
        const char* type;
        int group;
        const char* code;
    };
    const Account accounts[] = {{24, "Interest on Excise", "EXPN", 8, "INT"}, {25, "Profit & Loss Account", "", 0, "PNL"},
                                {26, "Rounding", "", 8, "RND"},               {27, "VAT", "", 24, "VAT"},
                                {28, "Excise", "", 24, "EX"},                 {29, "TDS", "", 8, "TDS"},
                                {30, "Patti Account", "", 7, "PATTI"}};
    for (const Account& a : accounts) {
        try {
            if (exists(mst, QStringLiteral("Select ActId from ActMst where ActId = ?"), a.id))
                continue;
            mst.execute(QStringLiteral("Insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, "
                                       "ActUsrCode1, ActUsrCode2, Mstts, UserId) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
                        {a.id, scope.companyId, scope.yearId, scope.locId, QString::fromUtf8(a.name),
                         QString::fromUtf8(a.type), a.group, QString::fromUtf8(a.code), scope.userId});
        } catch (...) {
            failures << failure(step, currentErrInfo());
        }
    }
    return failures;
}

QStringList repairCostGdnIds(db::Connection& year)
{
    const char* const columns[][2] = {{"OpBal", "CostId"}, {"File1", "CostId"}, {"File2", "ACostId"},
                                      {"OpStk", "CostId"}, {"OpStk", "GdnId"},  {"SF1", "CostId"},
                                      {"SF1", "GdnId"},    {"SF2", "PGdnId"},   {"SP", "CostId"},
                                      {"SP", "GdnId"},     {"SPDet", "PGdnId"}};
    QStringList failures;
    for (const auto& c : columns) {
        try {
            year.execute(QStringLiteral("Update %1 set %2 = 1 where %2 is null or %2 <= 0")
                             .arg(QLatin1String(c[0]), QLatin1String(c[1])));
        } catch (...) {
            failures << failure(QStringLiteral("Updating data"), currentErrInfo());
        }
    }
    return failures;
}

void repairPrdExt5(db::Connection& year)
{
    try {
        year.execute(QStringLiteral("Update SPDet set PrdExt5 = '1' where PrdExt5 = '' and ExRate > 0"));
    } catch (...) {
        // Left for the next run.
    }
}

} // namespace vv::utilities
