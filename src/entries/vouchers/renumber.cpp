/*
 * Gives the documents of a series consecutive numbers in date order, and carries the new prefix
 * and number to the rows that repeat them. For each kind a run first collects one Doc per document
 * with the ids of its dependent rows, and then lets rewrite update them by id. That order is
 * essential: bill-wise rows are found by the old prefix and number, which the writes replace. One
 * transaction spans all kinds of a run. An exception drops it and leaves through fail, so callers
 * see a RenumberError whatever went wrong.
 */
#include "entries/vouchers/renumber.h"

#include "common/liberrors.h"
#include "services/vouchers/voucherposting.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

#include <optional>
#include <unordered_map>

namespace vv::vouchers::renumber {

namespace {

// A bound list for "in (Select value from json_each(?))": numbers, or texts
// for File1, whose DocId is text.
db::Value listValue(const std::vector<int>& kinds, bool asText)
{
    // Kinds 7 and 8 become [7,8] for a number column and ["7","8"] for a text one. An empty list
    // becomes [], which matches no row.
    QStringList parts;
    for (const int k : kinds)
        parts << (asText ? QStringLiteral("\"%1\"").arg(k) : QString::number(k));
    return QStringLiteral("[") + parts.join(QLatin1Char(',')) + QStringLiteral("]");
}

// The stored prefix as the queries compare it, with null taken as empty. key() prepares the bound
// value the same way, so the two must be changed together.
const QString kPref = QStringLiteral("upper(trim(coalesce(DocPref, '')))");

// " ab " becomes "AB", the form kPref gives the column.
QString key(const QString& prefix) { return prefix.trimmed().toUpper(); }

// To be called from inside a catch block: the bare throw raises the exception being handled again
// so that it can be sorted by type. A RenumberError passes unchanged, and a database error keeps
// its own description and number.
[[noreturn]] void fail()
{
    try {
        throw;
    } catch (const RenumberError&) {
        throw;
    } catch (const db::Error& e) {
        throw RenumberError(e.description(), e.number());
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        throw RenumberError(e.description, e.number);
    }
}

// An empty callback is allowed. The callback runs while the transaction is open, so an exception
// it throws undoes the run.
void report(const Run& run, int done, int count)
{
    if (run.progress)
        run.progress(done, count);
}

// One renumbered document and the ids of the rows that carry its number.
struct Doc {
    // File1Id in a voucher run, SPId in a document run.
    qint64 id = 0;
    qint64 file1Id = 0;  // item documents: their voucher, 0 without one
    // Stock entry linked to an item document, 0 when there is none.
    qint64 sf1Id = 0;
    // Ids of the bill-wise rows, gathered while they still carry the old number.
    std::vector<qint64> aga1, aga2;
};

// Names cannot be bound, so table and columns go into the text while the values are bound. The
// prefix column is a parameter because SF1 calls it DocPrefix. An empty id list writes nothing.
void rewrite(db::Connection& year, const QString& table, const QString& idCol, const QString& prefCol,
             const std::vector<qint64>& ids, const QString& pref, qint64 no)
{
    const QString sql = QStringLiteral("Update %1 set %2 = ?, DocNo = ? where %3 = ?").arg(table, prefCol, idCol);
    for (const qint64 id : ids)
        year.execute(sql, {pref, no, id});
}

// Collects the first column of the result, so the query must select the id first.
std::vector<qint64> ids(db::Connection& year, const QString& sql, const db::Params& p)
{
    std::vector<qint64> out;
    year.forEach(sql, p, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out.push_back(r[0].toInt());
        return true;
    });
    return out;
}

} // namespace

const std::vector<DocType>& itemTypes()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<DocType> t{
        {"Sales Invoice", 1, {"SALE"}},     {"Purchase Voucher", 2, {"PURC"}}, {"Delivery Challan", 3, {"DLCH"}},
        {"GRN", 4, {"MRNS"}},               {"Sales Return", 5, {"SLRT"}},     {"Purchase Return", 6, {"PRRT"}},
    };
    return t;
}

// Several codes under one entry gather several kinds: "Payment Voucher" covers PMNT and PVWP. A
// run still starts each of those kinds at its own start number.
const std::vector<DocType>& voucherTypes()
{
    // The journal's kinds carry "JV" in the definitions file.
    static const std::vector<DocType> t{
        {"Payment Voucher", 7, {"PMNT", "PVWP"}}, {"Receipt Voucher", 8, {"RCPT", "RVWP"}},
        {"Cash Withdrawal", 9, {"CSWT"}},         {"Cash Deposit", 10, {"CSDP"}},
        {"Debit Note", 11, {"DRNT", "DNWP"}},     {"Credit Note", 12, {"CRNT", "CNWP"}},
        {"Journal Voucher", 13, {"JV", "JRVH", "JVWP"}},
    };
    return t;
}

QString RenumberError::message() const
{
    // A description "Voucher number is too large." with number 0 reads "(ReNumber) Voucher number
    // is too large. 0".
    return QStringLiteral("(ReNumber) ") + m_description + QStringLiteral(" ") + QString::number(m_number);
}

bool startNoRefused(const QString& typed)
{
    // Empty text and text that is no number both convert to 0 below and are refused with it.
    QString digits = typed.trimmed();
    // Leading zeros go first so that the length test counts real digits: "00000000012" is accepted
    // as 12. One digit is kept, so "000" becomes "0".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // Ten digits fit a 64-bit number, so the conversion below cannot overflow.
    if (digits.size() > 10)
        return true;
    const qint64 n = digits.toLongLong();
    return n <= 0 || n > kLargestVoucherNo;
}

std::vector<int> kindsOf(db::Connection& definitions, const QStringList& codes)
{
    // The codes are put between quotation marks as they stand, so they must hold no quotation mark
    // or backslash themselves.
    QStringList quoted;
    for (const QString& c : codes)
        quoted << QStringLiteral("\"%1\"").arg(c.trimmed().toUpper());
    // A kind defined on several matching rows comes out once; an empty code list gives no kinds.
    std::vector<int> out;
    definitions.forEach(QStringLiteral("Select distinct DocId from DocIdDef where upper(trim(DocType)) in "
                                       "(Select value from json_each(?)) order by DocId"),
                        {QStringLiteral("[") + quoted.join(QLatin1Char(',')) + QStringLiteral("]")},
                        [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                            out.push_back(int(r[0].toInt()));
                            return true;
                        });
    return out;
}

QStringList prefixes(db::Connection& year, const std::vector<int>& kinds, bool itemDocuments)
{
    QStringList out;
    // File1 keeps DocId as text and SP as a number, which is why the table also decides how the
    // kinds are listed below. Spellings stay apart here: "ab" and "AB" are two entries, though a
    // run treats them as one series.
    const QString table = itemDocuments ? QStringLiteral("SP") : QStringLiteral("File1");
    // Every prefix of the kinds in the year file, whatever company and year a row names.
    year.forEach(QStringLiteral("Select distinct coalesce(DocPref, '') from %1 "
                                "where DocId in (Select value from json_each(?)) order by 1")
                     .arg(table),
                 {listValue(kinds, !itemDocuments)},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     out << r[0].toString();
                     return true;
                 });
    return out;
}

int renumberVouchers(db::Connection& year, const Run& run)
{
    int renumbered = 0;
    // Held in an optional so that it can be started inside the try and ended in the catch block
    // before fail throws. A failure to start is thus reported like any other.
    std::optional<db::Transaction> t;
    try {
        t.emplace(year);
        for (const int kind : run.kinds) {
            // The order follows the question marks of the where text below. Old prefix "A" and new
            // prefix "b" give the keys "A" and "B", so documents already under the new prefix are
            // numbered along and cannot clash with the ones moved there.
            const db::Params series{run.companyId, run.yearId, QString::number(kind), key(run.oldPrefix),
                                    key(run.newPrefix)};
            const QString where = QStringLiteral("f.NewId = ? And f.OldId = ? And f.DocId = ? And "
                                                 "upper(trim(coalesce(f.DocPref, ''))) in (?, ?)");
            // The whole series first, in date order (one date by File1Id).
            std::vector<Doc> docs;
            // Position in docs by File1Id, to bring bill-wise rows to their voucher.
            std::unordered_map<qint64, size_t> at;
            year.forEach(QStringLiteral("Select f.File1Id from File1 f where ") + where
                             + QStringLiteral(" order by f.DocDate, f.File1Id"),
                         series, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                             // Must come before the push: the present size is the index the new
                             // element will get.
                             at[r[0].toInt()] = docs.size();
                             docs.push_back({r[0].toInt(), r[0].toInt(), 0, {}, {}});
                             return true;
                         });
            // A kind without documents reports no progress and does not end the run.
            if (docs.empty())
                continue;
            // Its bill-wise rows: those of the voucher under its old prefix and number.
            for (const QString& table : {QStringLiteral("AgA1"), QStringLiteral("AgA2")}) {
                // The five values of the series come first because the where text stands before
                // the three conditions on the bill-wise table. The kind is bound as a number here
                // and as text for File1.
                db::Params p = series;
                p.insert(p.end(), {run.companyId, run.yearId, kind});
                year.forEach(QStringLiteral("Select a.%1Id, f.File1Id from %1 a join File1 f on a.File1Id = f.File1Id "
                                            "And a.DocNo = f.DocNo And upper(trim(coalesce(a.DocPref, ''))) = "
                                            "upper(trim(coalesce(f.DocPref, ''))) where ")
                                     .arg(table)
                                 + where + QStringLiteral(" And a.NewId = ? And a.OldId = ? And a.DocId = ?"),
                             p, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                                 // The same where text filled docs, so the voucher of a row found
                                 // here is in the map.
                                 Doc& d = docs[at[r[1].toInt()]];
                                 (table == QLatin1String("AgA1") ? d.aga1 : d.aga2).push_back(r[0].toInt());
                                 return true;
                             });
            }
            // The last number given is startNo + count - 1: three documents from 100 take 100, 101
            // and 102. The test below moves the count to the other side, so no large sum is
            // formed.
            const int count = int(docs.size());
            // Every number given must fit the number box: none past the largest.
            if (run.startNo - 1 > kLargestVoucherNo - count)
                throw RenumberError(QStringLiteral("Voucher number is too large."), 0);
            report(run, 0, count);
            // Starts afresh for each kind.
            qint64 no = run.startNo;
            for (int i = 0; i < count; ++i, ++no) {
                const Doc& d = docs[size_t(i)];
                // Rows are reached by the ids gathered above. When two vouchers numbered 2 and 1
                // become 1 and 2, the first is already 1 while the second still is, and neither
                // takes the other's rows.
                rewrite(year, QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), QStringLiteral("DocPref"), d.aga1,
                        run.newPrefix, no);
                rewrite(year, QStringLiteral("AgA2"), QStringLiteral("AgA2Id"), QStringLiteral("DocPref"), d.aga2,
                        run.newPrefix, no);
                rewrite(year, QStringLiteral("File1"), QStringLiteral("File1Id"), QStringLiteral("DocPref"), {d.id},
                        run.newPrefix, no);
                ++renumbered;
                report(run, i + 1, count);
            }
        }
        // Committed once after the last kind, so a failure in a later kind also undoes the earlier
        // ones.
        t->commit();
    } catch (...) {
        // Ends the uncommitted transaction before the error leaves, so the caller finds the year
        // file as it was.
        t.reset();
        fail();
    }
    return renumbered;
}

// Follows the same plan as the voucher run, but starts from SP and has to look up the voucher and
// stock entry of each document through its links.
int renumberDocuments(db::Connection& year, const Run& run)
{
    int renumbered = 0;
    std::optional<db::Transaction> t;
    try {
        t.emplace(year);
        for (const int kind : run.kinds) {
            // The old prefix and number are kept per document because its bill-wise rows are found
            // by them.
            struct Row {
                qint64 spId;
                QString pref;
                qint64 no;
            };
            std::vector<Row> rows;
            year.forEach(QStringLiteral("Select SPId, coalesce(DocPref, ''), DocNo from SP where NewId = ? And "
                                        "OldId = ? And DocId = ? And ")
                             + kPref + QStringLiteral(" in (?, ?) order by DocDate, SPId"),
                         {run.companyId, run.yearId, kind, key(run.oldPrefix), key(run.newPrefix)},
                         [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                             rows.push_back({r[0].toInt(), r[1].toString(), r[2].toInt()});
                             return true;
                         });
            if (rows.empty())
                continue;
            // The whole series first: each document's voucher, stock entry and bill-wise rows.
            std::vector<Doc> docs;
            docs.reserve(rows.size());
            for (const Row& row : rows) {
                Doc d;
                d.id = row.spId;
                // Only the item documents' own links count (modules 20 and 2).
                year.forEach(QStringLiteral("Select EngnId, EngnFrTrnId from MdlsDefM where MdlId in (20, 2) "
                                            "And MdlFrTrnId = ? order by MdlDefMId"),
                             {row.spId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                                 const qint64 engine = r[0].toInt(), id = r[1].toInt();
                                 // The first link of each engine wins, in MdlDefMId order, since a
                                 // later one finds the field filled. A voucher link counts only if
                                 // that File1 row exists and is of this kind; otherwise a later
                                 // link may still supply the voucher.
                                 if (engine == 2 && d.sf1Id == 0)
                                     d.sf1Id = id;
                                 else if (engine == 1 && d.file1Id == 0
                                          && !year.query(QStringLiteral("Select File1Id from File1 where "
                                                                        "File1Id = ? And cast(DocId as integer) = ?"),
                                                         {id, kind})
                                                  .empty())
                                     d.file1Id = id;
                                 return true;
                             });
                for (const QString& table : {QStringLiteral("AgA1"), QStringLiteral("AgA2")}) {
                    // Matched by the document's own old prefix, not by both keys, because the
                    // series may mix two prefixes that use the same number. Without a voucher the
                    // search is for rows whose File1Id is 0.
                    std::vector<qint64> found =
                        ids(year,
                            QStringLiteral("Select %1Id from %1 where NewId = ? And OldId = ? And DocId = ? And "
                                           "File1Id = ? And DocNo = ? And ")
                                    .arg(table)
                                + kPref + QStringLiteral(" = ?"),
                            {run.companyId, run.yearId, kind, d.file1Id, row.no, key(row.pref)});
                    (table == QLatin1String("AgA1") ? d.aga1 : d.aga2) = std::move(found);
                }
                docs.push_back(std::move(d));
            }
            const int count = int(docs.size());
            report(run, 0, count);
            qint64 no = run.startNo;
            for (int i = 0; i < count; ++i, ++no) {
                const Doc& d = docs[size_t(i)];
                // An id of 0 means the document has no voucher, and likewise no stock entry below.
                if (d.file1Id > 0)
                    rewrite(year, QStringLiteral("File1"), QStringLiteral("File1Id"), QStringLiteral("DocPref"),
                            {d.file1Id}, run.newPrefix, no);
                if (d.sf1Id > 0)
                    rewrite(year, QStringLiteral("SF1"), QStringLiteral("SF1Id"), QStringLiteral("DocPrefix"),
                            {d.sf1Id}, run.newPrefix, no);
                // Batch movements point to the document by SpId, so they need no ids gathered
                // beforehand.
                year.execute(QStringLiteral("Update PrdEntDet set DocPref = ?, DocNo = ? where NewId = ? And "
                                            "OldId = ? And SpId = ?"),
                             {run.newPrefix, no, run.companyId, run.yearId, d.id});
                rewrite(year, QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), QStringLiteral("DocPref"), d.aga1,
                        run.newPrefix, no);
                rewrite(year, QStringLiteral("AgA2"), QStringLiteral("AgA2Id"), QStringLiteral("DocPref"), d.aga2,
                        run.newPrefix, no);
                rewrite(year, QStringLiteral("SP"), QStringLiteral("SPId"), QStringLiteral("DocPref"), {d.id},
                        run.newPrefix, no);
                ++renumbered;
                report(run, i + 1, count);
            }
        }
        // As with vouchers, one commit covers all kinds.
        t->commit();
    } catch (...) {
        t.reset();
        fail();
    }
    return renumbered;
}

} // namespace vv::vouchers::renumber
