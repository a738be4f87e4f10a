/*
 * Repairs a company's data with SQL run over an open connection, each repair a free function that
 * keeps nothing between calls. Database errors are caught inside the repair that met them: some
 * functions turn them into report lines, where an empty list means nothing to tell, and two drop
 * them. The conditions pick only rows that still need the change, so a second run passes over what
 * the first one mended. Only the removal of empty documents opens a transaction here, because its
 * deletes depend on each other.
 */
#include "utilities/repairs.h"

#include "common/liberrors.h"
#include "platform/db/transaction.h"
#include "utilities/worktables.h"

namespace vv::utilities {

namespace {

// Builds one report line, leaving out a zero number and an empty source: step "Updating accounts",
// description "table is locked" and number 6 give "(Updating accounts) table is locked 6".
QString failure(const QString& step, const ErrInfo& e)
{
    QString text = QStringLiteral("(") + step + QStringLiteral(") ") + e.description;
    if (e.number != 0)
        text += QStringLiteral(" ") + QString::number(e.number);
    if (!e.source.isEmpty())
        text += QStringLiteral(" ") + e.source;
    return text;
}

} // namespace

// Removes PrdEnt rows that no PrdEntDet row refers to. With "not exists", a null PrdEntId among
// the details does no harm, whereas "not in" would then match nothing.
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

// Finds the documents without lines, notes their ids and engine entries in temporary tables, then
// deletes from those notes. The returned list mixes documents left alone with a database error, so
// a non-empty list does not mean that nothing was deleted.
QStringList repairEmptyDocs(db::Connection& year)
{
    const QString step = QStringLiteral("Deleting empty documents");
    // Documents of every kind and year in the file whose lines are all gone.
    const QString empty = QStringLiteral("not exists (Select 1 from SPDet d where d.SpId = SP.SPId)");
    // Two links of one engine leave it open which entry is the document's, so
    // such a document is reported and left as it is.
    const QString twice = QStringLiteral(
        "exists (Select 1 from MdlsDefM m where m.MdlId in (20, 2) and m.MdlFrTrnId = SP.SPId and m.EngnId in (1, 2) "
        "group by m.EngnId having Count(*) > 1)");
    QStringList failures;
    try {
        // One transaction: the documents go with all their rows, or nothing does.
        db::Transaction tx(year);
        // The count is taken per engine: one link to engine 1 and one to engine 2 is normal, while
        // two links to engine 1 put the document in this list and keep it out of the work table
        // below.
        const db::Recordset left =
            year.query(QStringLiteral("Select SPId from SP where ") + empty + QStringLiteral(" and ") + twice
                       + QStringLiteral(" order by SPId"));
        for (const auto& doc : left.rows())
            failures << QStringLiteral("(%1) document %2 has two links to one engine and is left as it is")
                            .arg(step)
                            .arg(doc[0].toInt());
        // DocId is kept beside SPId because the batch movements are matched on both.
        makeWorkTable(year, QStringLiteral("vv_empty_docs"), QStringLiteral("SPId integer primary key, DocId"));
        year.execute(QStringLiteral("Insert into temp.vv_empty_docs (SPId, DocId) Select SPId, DocId from SP where ")
                     + empty + QStringLiteral(" and not ") + twice);
        // Entry ids are copied before any delete, since the links that hold them are deleted too.
        // A link from document 50 to engine 1 with entry 700 later removes the File2 and File1
        // rows whose File1Id is 700; engine 2 leads to SF2 and SF1 in the same way.
        makeWorkTable(year, QStringLiteral("vv_empty_entries"), QStringLiteral("EngnId integer, EntryId integer"));
        year.execute(QStringLiteral("Insert into temp.vv_empty_entries (EngnId, EntryId) Select m.EngnId, m.EngnFrTrnId "
                                    "from temp.vv_empty_docs e join MdlsDefM m on m.MdlFrTrnId = e.SPId "
                                    "where m.MdlId in (20, 2) and m.EngnId in (1, 2)"));
        // The engine rows first, then the batch movements, the links that
        // named them and the documents.
        const char* const statements[] = {
            "Delete from File2 where File1Id in (Select EntryId from temp.vv_empty_entries where EngnId = 1)",
            "Delete from File1 where File1Id in (Select EntryId from temp.vv_empty_entries where EngnId = 1)",
            "Delete from SF2 where SF1Id in (Select EntryId from temp.vv_empty_entries where EngnId = 2)",
            "Delete from SF1 where SF1Id in (Select EntryId from temp.vv_empty_entries where EngnId = 2)",
            "Delete from PrdEntDet where PrdEntDetId in (Select p.PrdEntDetId from temp.vv_empty_docs e "
            "join PrdEntDet p on p.SpId = e.SPId and p.DocId = e.DocId)",
            "Delete from MdlsDefM where MdlId in (20, 2) and MdlFrTrnId in (Select SPId from temp.vv_empty_docs)",
            "Delete from SP where SPId in (Select SPId from temp.vv_empty_docs)",
        };
        for (const char* sql : statements)
            year.execute(QLatin1String(sql));
        dropWorkTable(year, QStringLiteral("vv_empty_entries"));
        dropWorkTable(year, QStringLiteral("vv_empty_docs"));
        tx.commit();
    } catch (...) {
        // Reached before the commit, so the deletes do not stand; lines already gathered about
        // documents left alone stay in the list.
        failures << failure(step, currentErrInfo());
    }
    return failures;
}

// Brings DocId values to one form. In File1 the column is compared as text, and the cast reads
// only the leading number: " 92a " counts as 92 and becomes "92A", while "921" is not touched.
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
        // The try sits inside the loop so that one failing statement does not keep the others from
        // running.
        try {
            year.execute(QLatin1String(sql));
        } catch (...) {
            // A kind that cannot be set is left for the next run.
        }
    }
}

// Keeps the row with the lowest PrdEntDetId for each SpId among the DocId 99 rows of this company
// and year. Of rows 4, 7 and 9 with one SpId, 4 stays and the others go, in whatever order they
// are visited, because 4 is never deleted. The scope is bound twice, for the outer row and for the
// one it is compared with.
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

// Adds the fixed groups and accounts that are missing, under the ids written here. Accounts 27 and
// 28 belong to group 24, which is why groups come first; group 24 and account 24 are in different
// tables and do not clash.
QStringList repairDefaultAccounts(db::Connection& mst, const RepairScope& scope)
{
    struct Group {
        int id;
        const char* name;
        const char* type;
        const char* code;
    };
    const Group groups[] = {{23, "Salesmen", "EMPY", "SM01"}, {24, "Duties & Taxes", "LIAB", "DT"}};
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
    // Each row is tested and added on its own, groups first: a row whose id
    // is there stays as it is, whatever it holds, and a row whose test or
    // insert fails is named while the next one is still tried.
    const QString step = QStringLiteral("Updating accounts");
    QStringList failures;
    const auto ensure = [&](const QString& exists, qint64 id, const QString& insert, const db::Params& values) {
        bool present = false;
        try {
            present = !mst.query(exists, {id}).empty();
        } catch (...) {
            // With the test failed it is unknown whether the row exists, so no insert is tried.
            failures << failure(step, currentErrInfo());
            return;
        }
        if (present)
            return;
        try {
            mst.execute(insert, values);
        } catch (...) {
            failures << failure(step, currentErrInfo());
        }
    };
    for (const Group& g : groups)
        ensure(QStringLiteral("Select ActGrpId from ActGrpMst where ActGrpId = ?"), g.id,
               QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpRes, ActGrpName, ActGrpType, "
                              "ActGrpCode, MnGrpId, ActGrpExt, UserId) values (?, ?, ?, 0, ?, ?, ?, 0, '', 0)"),
               {g.id, scope.companyId, scope.yearId, QString::fromUtf8(g.name), QString::fromUtf8(g.type),
                QString::fromUtf8(g.code)});
    for (const Account& a : accounts)
        ensure(QStringLiteral("Select ActId from ActMst where ActId = ?"), a.id,
               QStringLiteral("Insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, "
                              "ActUsrCode1, ActUsrCode2, Mstts, UserId) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
               {a.id, scope.companyId, scope.yearId, scope.locId, QString::fromUtf8(a.name), QString::fromUtf8(a.type),
                a.group, QString::fromUtf8(a.code), scope.userId});
    return failures;
}

// Sets missing or non-positive ids to 1 in the listed columns, for all companies and years in the
// file.
QStringList repairCostGdnIds(db::Connection& year)
{
    const char* const columns[][2] = {{"OpBal", "CostId"}, {"File1", "CostId"}, {"File2", "ACostId"},
                                      {"OpStk", "CostId"}, {"OpStk", "GdnId"},  {"SF1", "CostId"},
                                      {"SF1", "GdnId"},    {"SF2", "PGdnId"},   {"SP", "CostId"},
                                      {"SP", "GdnId"},     {"SPDet", "PGdnId"}};
    QStringList failures;
    for (const auto& c : columns) {
        try {
            // Table and column names cannot be bound as parameters, so they are put into the text,
            // and every %2 is replaced: the third pair gives "Update File2 set ACostId = 1 where
            // ACostId is null or ACostId <= 0". Null needs its own test because a comparison with
            // it is never true.
            year.execute(QStringLiteral("Update %1 set %2 = 1 where %2 is null or %2 <= 0")
                             .arg(QLatin1String(c[0]), QLatin1String(c[1])));
        } catch (...) {
            // This step names the failure by its description alone.
            failures << QStringLiteral("(Updating data) ") + currentErrInfo().description;
        }
    }
    return failures;
}

// Rows with a null PrdExt5 are not matched by the equality and stay null, as do rows whose ExRate
// is zero, negative or null.
void repairPrdExt5(db::Connection& year)
{
    try {
        year.execute(QStringLiteral("Update SPDet set PrdExt5 = '1' where PrdExt5 = '' and ExRate > 0"));
    } catch (...) {
        // Left for the next run.
    }
}

} // namespace vv::utilities
