#pragma once
// Dated account-posting definitions: for one document kind of a company and
// year, from which date on which accounts take the tax amounts, the discount,
// the other charges of a document and the charges of a patti entry. A header
// TaxSet1 per (company, year, kind, date) with one TaxSet2 line per value
// type, in the company settings file. The definition in force on a date is
// the latest one of its kind dated on or before it.
//
// Saves run in one transaction and throw db::Error; nothing is stored then.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vv::settings {

// A value type: ValType, and for ValType 2 the tax type STaxType ("" otherwise).
struct PostingValueType {
    int valType = 0;
    QString sTaxType;
    bool operator==(const PostingValueType&) const = default;
    bool operator<(const PostingValueType& o) const
    {
        return valType != o.valType ? valType < o.valType : sTaxType < o.sTaxType;
    }
};

// The value types the posting definition window stores, in its order, with
// the name of the box and its label.
struct PostingBox {
    PostingValueType type;
    const char* box;
    const char* label;
};
inline constexpr int kPostingBoxCount = 21;
const std::array<PostingBox, kPostingBoxCount>& postingBoxes();

// The document kinds offered for definitions, in order: name shown, kind.
struct PostingDocKind {
    const char* name;
    int docId;
};
const std::array<PostingDocKind, 21>& postingDocKinds();

// An account of each box, in the order of postingBoxes(); 0 for none.
using PostingAccounts = std::array<qint64, kPostingBoxCount>;

struct PostingHeader {
    qint64 id = 0;
    QDate taxDate;
    int docId = 0;
};

struct PostingDefinition {
    PostingHeader header;
    std::map<PostingValueType, qint64> accounts;  // the lines, by value type
};

// The definition saved for exactly this kind and date; nothing when there is none.
std::optional<PostingDefinition> findPostingDefinition(db::Connection& cnSet, int companyId, int yearId, int docId,
                                                       const QDate& date);
// A definition by its header id (of this company and year); nothing when there is none.
std::optional<PostingDefinition> readPostingDefinition(db::Connection& cnSet, int companyId, int yearId,
                                                       qint64 headerId);
// The headers of a company and year, by date.
std::vector<PostingHeader> listPostingDefinitions(db::Connection& cnSet, int companyId, int yearId);

// True when at least one box holds an account: a definition without any would
// hide the older one of its kind from the readers.
bool anyPostingAccount(const PostingAccounts& accounts);

// Stores the definition of a kind and date: the header is added when missing
// (an existing one stays as it is), each box with an account updates or adds
// its line, each box without one deletes the line of its value type. Returns
// the header id. Throws std::invalid_argument for a kind of 0 or less or when
// no box holds an account; db::Error on a database failure (rolled back).
qint64 savePostingDefinition(db::Connection& cnSet, int companyId, int yearId, int docId, const QDate& date,
                             const PostingAccounts& accounts);

// The header id of the definition in force for a kind on a date; nothing when
// the kind has no definition dated on or before it.
std::optional<qint64> definitionInForce(db::Connection& cnSet, int companyId, int yearId, int docId,
                                        const QDate& date);
// The account of a value type in a definition; 0 when the definition has no
// line of it.
qint64 postingAccount(db::Connection& cnSet, qint64 headerId, const PostingValueType& type);
// The account of a value type for a kind on a date: the line of the definition
// in force; 0 when there is no definition or no line.
qint64 postingAccountOn(db::Connection& cnSet, int companyId, int yearId, int docId, const QDate& date,
                        const PostingValueType& type);

// Every definition of a company and year read at once (two queries), for the
// rebuilding of postings over many stored documents.
class PostingDefinitions {
public:
    static PostingDefinitions load(db::Connection& cnSet, int companyId, int yearId);

    // The header id in force for a kind on a date; nothing when none.
    std::optional<qint64> inForce(int docId, const QDate& date) const;
    // The account of a value type for a kind on a date; 0 when none.
    qint64 accountOn(int docId, const QDate& date, const PostingValueType& type) const;

private:
    // Per kind, the headers by date (the larger id last on one date).
    std::map<int, std::vector<std::pair<QDate, qint64>>> m_headers;
    std::map<qint64, std::map<PostingValueType, qint64>> m_lines;
};

} // namespace vv::settings
