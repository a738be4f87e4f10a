#pragma once
// Finding products of a company by a typed pattern, by their parts, by
// extra-field values and by supplier, for the "Search Product" dialogs.
//
// A typed pattern is one of:
//  - text: prefix search. The first m characters (m = the typed length,
//    blanks included) of the trimmed, upper-cased name (code) equal the
//    trimmed, upper-cased text; so " PARA " finds only "PARA" itself;
//  - "*" then text: the trimmed, upper-cased name contains the text ("*"
//    alone lists every product);
//  - n × "?" then text: the m characters of the name from position n + 1,
//    trimmed and upper-cased, equal the text (only "?" lists every product).
// A "?" after a character that is not "?" refuses the pattern. Prefix and
// equality are read through the trimmed, upper-cased name and code indexes;
// contains and position searches read every product of the company. Every
// typed text reaches SQL as a bound value.

#include "platform/db/connection.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vv::masters::products {

enum class SearchField { Name, Code };

struct SearchPattern {
    enum class Kind { Empty, Prefix, Equal, Contains, Position, Refused };
    Kind kind = Kind::Empty;
    QString text;    // the trimmed text to compare (upper-cased in the query, as the column)
    int start = 0;   // Position: the first character compared (1 based)
    int length = 0;  // Prefix and Position: how many characters are compared
};

// How a typed text reads as a pattern.
SearchPattern readPattern(const QString& typed);

// The key filter of the pattern boxes. `wasEmpty` is the box's flag that it
// was empty before a key; the call updates it. Returns the key to pass on
// (0 drops it): an apostrophe is dropped; "*" only as the first character of
// an empty box and never beside a "?"; "?" never beside a "*"; nothing after
// a "*" that does not stand first.
int filterPatternKey(const QString& boxText, int keyAscii, bool& wasEmpty);

struct FoundProduct {
    long id = 0;
    QString code, name;  // a Null shows as empty
};

// The products whose name (code) matches the typed pattern, ordered by the
// searched column; nullopt for a refused pattern; empty for an empty text.
std::optional<std::vector<FoundProduct>> searchProducts(db::Connection& mst, int companyId, SearchField field,
                                                        const QString& typed);

// The products having any one of the chosen parts (part N of the product is
// partIds[N-1]; ids of 0 or below are not chosen), ordered by name.
std::vector<FoundProduct> productsWithParts(db::Connection& mst, int companyId, const std::array<long, 5>& partIds);

struct FieldValue {
    long fieldId = 0;
    QString value;  // compared exactly as typed; an empty value is no criterion
};
// The products having, for any criterion, that extra field with exactly that
// value, each product once, ordered by name. No criterion lists every product
// that has a value row of any field.
std::vector<FoundProduct> productsWithFieldValues(db::Connection& mst, int companyId,
                                                  const std::vector<FieldValue>& criteria);

// The id of the entry of part list k (1 to 5) whose trimmed, upper-cased name
// equals the trimmed, upper-cased text; 0 when none.
long partIdByName(db::Connection& mst, int companyId, int k, const QString& text);

// A supplier looked up by its name or its code (ActUsrCode1).
struct SourceAccount {
    long actId = 0;
    QString name, code;
    bool party = false;  // its group type is ASST, LIAB, EMPY, PRTY or CASH
};
enum class SourceBy { Name, Code };
std::optional<SourceAccount> findSource(db::Connection& mst, int companyId, SourceBy by, const QString& text);
// The names of the accounts a supplier may be chosen from, ordered by name
// without regard to case.
std::vector<QString> sourceNames(db::Connection& mst, int companyId);
// The products with a supplier row of the account, ordered by name.
std::vector<FoundProduct> productsOfSource(db::Connection& mst, int companyId, long actId);

} // namespace vv::masters::products
