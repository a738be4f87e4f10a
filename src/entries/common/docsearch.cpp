/*
 * Lists stored documents by joining two databases in code: the headers come from the year
 * connection, the names from the masters connection. Where the rows can differ in whom they name,
 * the row callback notes one id per row and gathers the distinct ids, one lookup fetches their
 * names, and a last pass fills them in by position. The rows and their noted ids must therefore
 * stay in step. A list for a single party skips the gathering. The date functions at the middle
 * stand apart from the queries and turn a date into display text or into text that sorts by date.
 */
#include "entries/common/docsearch.h"

#include "platform/db/connection.h"

#include <unordered_map>
#include <unordered_set>

namespace vv::entries {

namespace {

constexpr qint64 kCashAccount = 1;

bool isTransferKind(int docId) { return docId == 183 || docId == 204; }

using Names = std::unordered_map<qint64, QString>;

// The names of a set of ids in one query: the ids go in as one bound JSON array.
Names namesOf(db::Connection& mst, const QString& sql, const std::unordered_set<qint64>& ids)
{
    Names out;
    // With no ids there is nothing to name, so the masters file isn't queried.
    if (ids.empty())
        return out;
    QString json = QStringLiteral("[");
    for (qint64 id : ids) {
        // The text is longer than the opening bracket only after a first id, so the comma goes
        // between ids: 5 and 9 give [5,9], which json_each turns into one row per id.
        if (json.size() > 1)
            json += u',';
        json += QString::number(id);
    }
    json += u']';
    mst.forEach(sql, {json}, [&out](const db::Recordset::Row& r, const std::vector<QString>&) {
        // Keyed by id, so the order in which the rows come back doesn't matter; if an id came
        // twice, emplace would keep the first name.
        out.emplace(r[0].toInt(), r[1].toString());
        return true;
    });
    return out;
}

Names accountNames(db::Connection& mst, const std::unordered_set<qint64>& ids)
{
    return namesOf(mst,
                   QStringLiteral("SELECT ActId, ActName FROM ActMst WHERE ActId IN (SELECT value FROM json_each(?))"),
                   ids);
}

Names godownNames(db::Connection& mst, const std::unordered_set<qint64>& ids)
{
    return namesOf(mst,
                   QStringLiteral("SELECT GdnId, GdnName FROM GdnMst WHERE GdnId IN (SELECT value FROM json_each(?))"),
                   ids);
}

QString nameOr(const Names& names, qint64 id)
{
    // An id with no master row gives a null string, so the document is still listed, with a blank
    // name.
    const auto it = names.find(id);
    return it == names.end() ? QString() : it->second;
}

// The number goes through an integer and no separator is added: prefix "A/" and number 12 give
// "A/12", without leading zeros.
QString docNo(const db::Value& pref, const db::Value& no) { return pref.toString() + QString::number(no.toInt()); }

} // namespace

// Written digit by digit: a list of a year's documents formats one date per
// row, and the format parser costs more than the rest of the row.
namespace {
// Fills exactly count characters from the right, padding with zeros: 7 in two places is "07".
// Digits beyond count are dropped, a negative value would not give digits, and no terminator is
// written.
void putDigits(char* at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
}
// Bounds the years that fill four places exactly. It also fails for an invalid date, so callers
// test isValid again to tell "no date" from a year that needs Qt's formatter.
bool fourDigitYear(const QDate& d) { return d.isValid() && d.year() >= 1000 && d.year() <= 9999; }
} // namespace

QString docDateShown(const QDate& date)
{
    if (!fourDigitYear(date))
        return date.isValid() ? date.toString(QStringLiteral("dd/MMM/yyyy")) : QString();
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // Exactly the length of "05/Mar/2024", with no room for a terminator, which is why the length
    // is passed to fromLatin1.
    char text[11];
    putDigits(text, date.day(), 2);
    text[2] = text[6] = '/';
    // Each month name takes three characters of the table, so March starts at (3 - 1) * 3 = 6.
    for (int i = 0; i < 3; ++i)
        text[3 + i] = months[(date.month() - 1) * 3 + i];
    putDigits(text + 7, date.year(), 4);
    return QString::fromLatin1(text, 11);
}

// Year, month and day run from the largest unit down with fixed widths, so comparing the texts
// compares the dates: 5 March 2024 is "20240305", before "20240401". The shown form would put
// "01/Apr/2024" first.
QString docDateKey(const QDate& date)
{
    if (!fourDigitYear(date))
        return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
    char text[8];
    putDigits(text, date.year(), 4);
    putDigits(text + 4, date.month(), 2);
    putDigits(text + 6, date.day(), 2);
    return QString::fromLatin1(text, 8);
}

std::vector<DocSearchRow> phrmDocRows(db::Connection& year, db::Connection& mst, const DocSearchScope& scope)
{
    std::vector<DocSearchRow> rows;
    // Runs parallel to rows: party[i] is the account of rows[i], kept aside because DocSearchRow
    // has no field for it.
    std::vector<qint64> party;
    std::unordered_set<qint64> ids;
    // The subquery takes the patient with the lowest PatInfoId, so a document with several
    // patients is still one row, and one with none is listed with no patient name.
    year.forEach(QStringLiteral("SELECT s.SPId, s.DocPref, s.DocNo, s.DocDate, s.Act1Id, s.BillNo, "
                                "(SELECT p.PatName FROM PatInfo p WHERE p.SPId = s.SPId ORDER BY p.PatInfoId LIMIT 1) "
                                "FROM SP s WHERE s.DocId = ? AND s.NewId = ? AND s.OldId = ? ORDER BY s.SPId"),
                 {scope.docId, scope.companyId, scope.yearId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     DocSearchRow row;
                     row.id = r[0].toInt();
                     row.docNo = docNo(r[1], r[2]);
                     row.docDate = r[3].toDate();
                     row.billNo = r[5].toString();
                     row.patName = r[6].toString();
                     rows.push_back(std::move(row));
                     party.push_back(r[4].toInt());
                     // The set drops repeats, so a party with fifty documents is asked for once.
                     ids.insert(r[4].toInt());
                     return true;
                 });
    const Names names = accountNames(mst, ids);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].name = nameOr(names, party[i]);
    return rows;
}

std::vector<DocSearchRow> searchDocRows(db::Connection& year, db::Connection& mst, const DocSearchScope& scope,
                                        int intInd)
{
    // Both statements return their columns in the same order, so one callback serves orders and
    // documents alike.
    const bool orders = intInd == 3 || intInd == 4;
    const QString sql = orders ? QStringLiteral("SELECT SPOrdId, DocPref, DocNo, DocDate, Act1Id, CNTId, GdnId FROM SPOrd "
                                                "WHERE DocId = ? AND NewId = ? AND OldId = ? ORDER BY SPOrdId")
                               : QStringLiteral("SELECT SPId, DocPref, DocNo, DocDate, Act1Id, CNTId, GdnId FROM SP "
                                                "WHERE DocId = ? AND NewId = ? AND OldId = ? ORDER BY SPId");
    const bool byGodown = isTransferKind(scope.docId);
    std::vector<DocSearchRow> rows;
    std::vector<qint64> key;  // the account or godown each row is named by
    std::unordered_set<qint64> ids;
    year.forEach(sql, {scope.docId, scope.companyId, scope.yearId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     DocSearchRow row;
                     row.id = r[0].toInt();
                     row.docNo = docNo(r[1], r[2]);
                     row.docDate = r[3].toDate();
                     rows.push_back(std::move(row));
                     const qint64 act1 = r[4].toInt();
                     // The transfer test comes first, so a transfer is named by its godown even
                     // when Act1Id is 1. Otherwise Act1Id 1 with CNTId 52 gives key 52, and Act1Id
                     // 30 gives 30 whatever CNTId holds.
                     const qint64 k = byGodown ? r[6].toInt() : act1 == kCashAccount ? r[5].toInt() : act1;
                     key.push_back(k);
                     ids.insert(k);
                     return true;
                 });
    // The kind is fixed for the whole list, so the keys are either all godowns or all accounts and
    // one lookup is enough; cash customers are looked up in the account table as well.
    const Names names = byGodown ? godownNames(mst, ids) : accountNames(mst, ids);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].name = nameOr(names, key[i]);
    return rows;
}

std::vector<DocSearchRow> multiDocRows(db::Connection& year, db::Connection& mst, const DocSearchScope& scope,
                                       qint64 partyId, const QDate& upTo)
{
    std::vector<DocSearchRow> rows;
    // Without a valid date there is no upper limit to search by, so the list is empty and neither
    // file is read.
    if (!upTo.isValid())
        return rows;
    // "On or before the day" as "before the next day", so a stored time of day changes nothing.
    std::unordered_set<qint64> ids;
    year.forEach(QStringLiteral("SELECT SPId, DocPref, DocNo, DocDate FROM SP WHERE DocId = ? AND NewId = ? AND "
                                "OldId = ? AND Act1Id = ? AND LinkId = 0 AND DocDate < ? ORDER BY SPId"),
                 {scope.docId, scope.companyId, scope.yearId, partyId, upTo.addDays(1)},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     DocSearchRow row;
                     row.id = r[0].toInt();
                     row.docNo = docNo(r[1], r[2]);
                     row.docDate = r[3].toDate();
                     rows.push_back(std::move(row));
                     return true;
                 });
    // The query has already limited the rows to one party, so a single name serves them all, and
    // it is looked up only when there is a row to show it.
    if (!rows.empty()) {
        const Names names = accountNames(mst, {partyId});
        for (DocSearchRow& row : rows)
            row.name = nameOr(names, partyId);
    }
    return rows;
}

} // namespace vv::entries
