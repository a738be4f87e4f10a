/*
 * Stores and looks up which account each value type of a document kind posts to. A TaxSet1 row is
 * a dated header for a company, year and kind; its TaxSet2 rows hold one account per value type.
 * Saving writes the header of a day and then goes through the boxes in order. Lookups take the
 * latest header dated on or before the document and then its line, either by query or from the
 * maps that PostingDefinitions::load fills. An account of 0 means none is set.
 */
#include "services/settings/postingdefs.h"

#include "platform/db/nextid.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <stdexcept>

namespace vv::settings {

namespace {

PostingValueType tax(const char* code) { return {2, QString::fromLatin1(code)}; }
PostingValueType plain(int valType) { return {valType, QString()}; }

// A stored date is compared by calendar day: on the day means from its start
// up to the start of the next day, whatever time of day a row carries.
db::Value dayStart(const QDate& d) { return db::Value(d); }
db::Value nextDay(const QDate& d) { return db::Value(d.addDays(1)); }

// The key of a stored line: the tax type counts for value type 2 only.
PostingValueType lineType(const db::Value& valType, const db::Value& sTaxType)
{
    // Blanking the text for other value types gives each of them a single key: a row with ValType
    // 1 and some stray tax text still becomes {1, ""}, which is what plain(1) looks for.
    const int v = static_cast<int>(valType.toInt());
    return {v, v == 2 ? sTaxType.toString().trimmed() : QString()};
}


// The condition that finds the line of a value type in a header.
QString lineCondition(const PostingValueType& type)
{
    // The placeholders must agree in number and order with lineParams: three for value type 2, two
    // otherwise.
    return type.valType == 2 ? QStringLiteral("TaxSet1Id = ? And ValType = ? And Trim(STaxType) = ?")
                             : QStringLiteral("TaxSet1Id = ? And ValType = ?");
}

db::Params lineParams(qint64 headerId, const PostingValueType& type)
{
    db::Params p{headerId, type.valType};
    if (type.valType == 2)
        p.emplace_back(type.sTaxType);
    return p;
}

// Rows come in TaxSet2Id order and try_emplace keeps the first, so when a type is stored twice the
// lowest id wins, the same row postingAccount reads. Accounts are returned as stored, without the
// clamp to 0 applied there.
std::map<PostingValueType, qint64> readLines(db::Connection& cnSet, qint64 headerId)
{
    std::map<PostingValueType, qint64> lines;
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select ValType, STaxType, ValActId from TaxSet2 where TaxSet1Id = ? order by TaxSet2Id"),
        {headerId});
    for (const auto& row : rs.rows())
        lines.try_emplace(lineType(row[0], row[1]), row[2].toInt());
    return lines;
}

std::optional<PostingDefinition> definitionOf(db::Connection& cnSet, const db::Recordset& rs)
{
    if (rs.empty())
        return std::nullopt;
    PostingDefinition d;
    d.header.id = rs[0].toInt();
    d.header.taxDate = rs[1].toDate();
    d.header.docId = static_cast<int>(rs[2].toInt());
    d.accounts = readLines(cnSet, d.header.id);
    return d;
}

// definitionOf and listPostingDefinitions read these columns by position, so their order is fixed;
// the trailing blank separates the table name from the appended "where".
const QString kHeaderColumns = QStringLiteral("Select TaxSet1Id, TaxDt, DocId from TaxSet1 ");

} // namespace

// The position is a contract: savePostingDefinition stores accounts[i] under the type of boxes[i],
// so moving an entry moves its account to another type. Types must also stay distinct, or a later
// box would overwrite or delete the line of an earlier one. tax("1") and plain(1) do not clash,
// being {2, "1"} and {1, ""}.
const std::array<PostingBox, kPostingBoxCount>& postingBoxes()
{
    static const std::array<PostingBox, kPostingBoxCount> boxes{{
        {tax("1"), "cboVAT", "VAT"},
        {tax("2"), "cboCST", "CST"},
        {tax("3"), "cboLST", "LST"},
        {tax("4"), "cboRST", "RST"},
        {plain(1), "cboDisc", "Discount"},
        {plain(3), "cboTOT", "TOT"},
        {plain(4), "cboSur", "Surcharge"},
        {plain(5), "cboAddOth", "Add Other"},
        {plain(6), "cboLessOth", "Less Other"},
        {tax("10"), "cboST", "Service Tax"},
        {tax("12"), "cboEx", "Excise Duty"},
        {tax("13"), "cboEC", "Education Cess"},
        {tax("14"), "cboHse", "Higher Education Cess"},
        {plain(8), "cmbComm", "Commision"},
        {plain(9), "cmbHamali", " Hamali"},
        {plain(10), "cmbKiraya", "Kiraya"},
        {plain(11), "cmbTolai", "Tolai"},
        {plain(12), "cmbChatai", "Chatai "},
        {plain(13), "cmbWarai", "Warai "},
        {plain(14), "cmbOthExp", "Oth Expences"},
        {plain(15), "cmbAdv", "Advance"},
    }};
    return boxes;
}

// The number is what TaxSet1.DocId holds. Saving does not check against this list; it accepts any
// positive kind.
const std::array<PostingDocKind, 21>& postingDocKinds()
{
    static const std::array<PostingDocKind, 21> kinds{{
        {"Sales invoice - Standard", 7},
        {"Cash memo", 5},
        {"Sales invoice - Excise Trading", 2},
        {"Sales invoice - Excise Mfg", 224},
        {"Sales invoice - Appliances", 87},
        {"Sales invoice - Vevare(Wholesale)", 93},
        {"Sales invoice - Vevare(Retail)", 210},
        {"Sales return - Standard", 11},
        {"Sales return - Appliances", 90},
        {"Sales return - Vevare", 96},
        {"Purchase - Standard", 8},
        {"Purchase - Excise Trading", 1},
        {"Purchase - Excise Mfg", 225},
        {"Purchase - Standard 150", 150},
        {"Purchase - Appliances", 86},
        {"Purchase - Appliances 151", 151},
        {"Purchase - Vevare", 92},
        {"Purchase Return - Standard", 12},
        {"Purchase Return - Appliances", 91},
        {"Purchase Return - Vevare", 97},
        {"Patti - Entry", 220},
    }};
    return kinds;
}

// Finds a header dated on that very day, unlike definitionInForce, which also accepts earlier
// ones. NewId carries the company and OldId the year. If a day has several headers, the lowest id
// is taken, the same one a save would update.
std::optional<PostingDefinition> findPostingDefinition(db::Connection& cnSet, int companyId, int yearId, int docId,
                                                       const QDate& date)
{
    return definitionOf(cnSet, cnSet.query(kHeaderColumns
                                               + QStringLiteral("where NewId = ? And OldId = ? And DocId = ? "
                                                                "And TaxDt >= ? And TaxDt < ? order by TaxSet1Id"),
                                           {companyId, yearId, docId, dayStart(date), nextDay(date)}));
}

// Company and year are tested along with the id, so a header belonging to another company or year
// gives nullopt.
std::optional<PostingDefinition> readPostingDefinition(db::Connection& cnSet, int companyId, int yearId,
                                                       qint64 headerId)
{
    return definitionOf(cnSet,
                        cnSet.query(kHeaderColumns + QStringLiteral("where TaxSet1Id = ? And NewId = ? And OldId = ?"),
                                    {headerId, companyId, yearId}));
}

std::vector<PostingHeader> listPostingDefinitions(db::Connection& cnSet, int companyId, int yearId)
{
    std::vector<PostingHeader> list;
    const db::Recordset rs = cnSet.query(
        kHeaderColumns + QStringLiteral("where NewId = ? And OldId = ? order by TaxDt, TaxSet1Id"), {companyId, yearId});
    for (const auto& row : rs.rows())
        list.push_back({row[0].toInt(), row[1].toDate(), static_cast<int>(row[2].toInt())});
    return list;
}

bool anyPostingAccount(const PostingAccounts& accounts)
{
    return std::any_of(accounts.begin(), accounts.end(), [](qint64 a) { return a > 0; });
}

// Creates or updates the definition of one day and returns its header id. The arguments are
// checked before the transaction opens, so a refused call writes nothing. Lines whose type has no
// box are left as they are.
qint64 savePostingDefinition(db::Connection& cnSet, int companyId, int yearId, int docId, const QDate& date,
                             const PostingAccounts& accounts)
{
    if (docId <= 0)
        throw std::invalid_argument("a posting definition needs a document kind");
    if (!anyPostingAccount(accounts))
        throw std::invalid_argument("a posting definition needs an account");
    if (!date.isValid())
        throw std::invalid_argument("a posting definition needs a date");

    db::Transaction tx(cnSet);
    const db::Recordset found = cnSet.query(
        QStringLiteral("Select TaxSet1Id from TaxSet1 where NewId = ? And OldId = ? And DocId = ? "
                       "And TaxDt >= ? And TaxDt < ? order by TaxSet1Id"),
        {companyId, yearId, docId, dayStart(date), nextDay(date)});
    qint64 headerId = 0;
    if (found.empty()) {
        headerId = db::nextId(cnSet, QStringLiteral("TaxSet1"), QStringLiteral("TaxSet1Id"));
        cnSet.execute(QStringLiteral("Insert into TaxSet1 (TaxSet1Id, NewId, OldId, TaxDt, DocId, TaxRmk, TaxExt) "
                                     "values (?, ?, ?, ?, ?, ?, ?)"),
                      {headerId, companyId, yearId, db::Value(date), docId, QString(), QString()});
    } else {
        // The header row itself is not rewritten, so saving twice on one day keeps the id and
        // replaces only the lines.
        headerId = found[0].toInt();
    }

    const auto& boxes = postingBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PostingValueType& type = boxes[i].type;
        const qint64 account = accounts[i];
        // An emptied box removes its line instead of storing 0; where no line exists the delete
        // simply matches nothing.
        if (account <= 0) {
            cnSet.execute(QStringLiteral("Delete from TaxSet2 where ") + lineCondition(type), lineParams(headerId, type));
            continue;
        }
        // The account goes first because the "?" of the Set clause precedes those of the
        // condition.
        db::Params update{account};
        const db::Params where = lineParams(headerId, type);
        update.insert(update.end(), where.begin(), where.end());
        // The insert depends on this count being of rows matched, not rows altered: if an
        // unchanged account counted as 0, saving the same definition again would add a second
        // line.
        if (cnSet.execute(QStringLiteral("Update TaxSet2 set ValActId = ? where ") + lineCondition(type), update) > 0)
            continue;
        cnSet.execute(QStringLiteral("Insert into TaxSet2 (TaxSet2Id, TaxSet1Id, ValType, STaxType, ValActId, "
                                     "TaxSet2Ext1, TaxSet2Ext2) values (?, ?, ?, ?, ?, ?, ?)"),
                      {db::nextId(cnSet, QStringLiteral("TaxSet2"), QStringLiteral("TaxSet2Id")), headerId, type.valType,
                       type.sTaxType, account, 0, QString()});
    }
    tx.commit();
    return headerId;
}

// With headers of 1 April and 1 July, a document of 30 June gets the April one and a document of 1
// July the July one. A date before the first header gives nullopt, and headers of another year are
// not considered.
std::optional<qint64> definitionInForce(db::Connection& cnSet, int companyId, int yearId, int docId,
                                        const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select TaxSet1Id from TaxSet1 where NewId = ? And OldId = ? And DocId = ? And TaxDt < ? "
                       "order by TaxDt desc, TaxSet1Id desc limit 1"),
        {companyId, yearId, docId, nextDay(date)});
    if (rs.empty())
        return std::nullopt;
    return rs[0].toInt();
}

// No line and a stored negative account both come back as 0, so callers need only test for a
// positive id.
qint64 postingAccount(db::Connection& cnSet, qint64 headerId, const PostingValueType& type)
{
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select ValActId from TaxSet2 where ") + lineCondition(type) + QStringLiteral(" order by TaxSet2Id"),
        lineParams(headerId, type));
    if (rs.empty())
        return 0;
    return std::max<qint64>(0, rs[0].toInt());
}

// Only the header in force is asked. If it has no line for the type the result is 0, even when an
// earlier header has one.
qint64 postingAccountOn(db::Connection& cnSet, int companyId, int yearId, int docId, const QDate& date,
                        const PostingValueType& type)
{
    const std::optional<qint64> id = definitionInForce(cnSet, companyId, yearId, docId, date);
    return id ? postingAccount(cnSet, *id, type) : 0;
}

// Reads all headers and lines of the company and year with two queries, so later lookups need no
// database. The result is a snapshot: a definition saved afterwards is not seen until load runs
// again.
PostingDefinitions PostingDefinitions::load(db::Connection& cnSet, int companyId, int yearId)
{
    PostingDefinitions all;
    for (const PostingHeader& h : listPostingDefinitions(cnSet, companyId, yearId))
        all.m_headers[h.docId].emplace_back(h.taxDate, h.id);
    // Pairs compare by date and then by id; the binary search in inForce needs this order.
    for (auto& [kind, headers] : all.m_headers)
        std::stable_sort(headers.begin(), headers.end());
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select TaxSet2.TaxSet1Id, ValType, STaxType, ValActId from TaxSet2 inner join TaxSet1 on "
                       "TaxSet1.TaxSet1Id = TaxSet2.TaxSet1Id where NewId = ? And OldId = ? order by TaxSet2Id"),
        {companyId, yearId});
    // As in readLines, the first row in TaxSet2Id order wins for a repeated type.
    for (const auto& row : rs.rows())
        all.m_lines[row[0].toInt()].try_emplace(lineType(row[1], row[2]), row[3].toInt());
    return all;
}

std::optional<qint64> PostingDefinitions::inForce(int docId, const QDate& date) const
{
    const auto kind = m_headers.find(docId);
    if (kind == m_headers.end() || !date.isValid())
        return std::nullopt;
    const auto& headers = kind->second;
    // The last header dated on or before the date.
    auto after = std::upper_bound(headers.begin(), headers.end(), date,
                                  [](const QDate& d, const std::pair<QDate, qint64>& h) { return d < h.first; });
    if (after == headers.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

qint64 PostingDefinitions::accountOn(int docId, const QDate& date, const PostingValueType& type) const
{
    const std::optional<qint64> id = inForce(docId, date);
    if (!id)
        return 0;
    const auto lines = m_lines.find(*id);
    if (lines == m_lines.end())
        return 0;
    // The key has to be built the way lineType builds it, with the text blank for types other than
    // 2, or the lookup would miss the stored line.
    const auto line = lines->second.find({type.valType, type.valType == 2 ? type.sTaxType.trimmed() : QString()});
    return line == lines->second.end() ? 0 : std::max<qint64>(0, line->second);
}

} // namespace vv::settings
