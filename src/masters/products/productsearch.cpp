/*
 * Finds products by typed pattern, parts, extra-field values or supplier, and looks up the
 * suppliers themselves. For a typed search, filterPatternKey screens the keys while the text is
 * entered, readPattern sorts the finished text into a kind, and searchProducts turns that kind
 * into a condition. The product searches share one select and one row reader and differ in the
 * condition they add. Typed text is passed as bound values; only column names, part numbers and a
 * fixed type list are put into the SQL text.
 */
#include "masters/products/productsearch.h"

namespace vv::masters::products {

namespace {

constexpr int kApostrophe = 39;
constexpr int kStar = 42;
constexpr int kQuestion = 63;
constexpr int kBack = 8;
constexpr int kEnter = 13;

// Shared by findSource and sourceNames, so that an account listed by the one counts as a party in
// the other.
const char* const kPartyTypes = "('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH')";

std::vector<FoundProduct> readFound(db::Connection& mst, const QString& sql, const db::Params& params)
{
    std::vector<FoundProduct> out;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        // The positions follow selectFound: code, name, id. Changing the columns there means
        // changing them here.
        out.push_back({static_cast<long>(r[2].toInt()), r[0].toString(), r[1].toString()});
        return true;
    });
    return out;
}

// Ends inside the where clause, so callers add their condition with a leading "and", and the
// company must be their first bound value.
QString selectFound() { return QStringLiteral("select PrdCode, PrdName, PrdId from PrdMst where NewId = ?"); }

} // namespace

SearchPattern readPattern(const QString& typed)
{
    SearchPattern p;
    if (typed.isEmpty())
        return p;
    if (typed.contains(QLatin1Char('*'))) {
        p.kind = SearchPattern::Kind::Contains;
        // Drops the first character and the blanks around the rest: "* SOAP " gives SOAP.
        p.text = typed.mid(1).trimmed();
        return p;
    }
    if (typed.contains(QLatin1Char('?'))) {
        int n = 0;
        while (n < typed.size() && typed[n] == QLatin1Char('?'))
            ++n;
        // Looks for another question mark behind the leading ones: "?A?" has one leading mark and
        // a second at index 2, so it is refused.
        if (typed.indexOf(QLatin1Char('?'), n) >= 0) {
            p.kind = SearchPattern::Kind::Refused;
            return p;
        }
        p.kind = SearchPattern::Kind::Position;
        p.start = n + 1;
        p.length = static_cast<int>(typed.size()) - n;
        p.text = typed.mid(n).trimmed();
        return p;
    }
    p.text = typed.trimmed();
    p.length = static_cast<int>(typed.size());
    // Compared over the typed length: with blanks around the text only a name
    // that is the text itself has those first characters.
    p.kind = p.text.size() == typed.size() ? SearchPattern::Kind::Prefix : SearchPattern::Kind::Equal;
    return p;
}

int filterPatternKey(const QString& boxText, int keyAscii, bool& wasEmpty)
{
    // The flag is only set here and is cleared at the end, so it lasts across the keys that return
    // early.
    if (boxText.isEmpty())
        wasEmpty = true;
    if (keyAscii == kApostrophe)
        return 0;
    // Backspace and Enter pass before the star rules, otherwise a box blocked by them could not be
    // corrected or sent off.
    if (keyAscii == kBack || keyAscii == kEnter)
        return keyAscii;
    const bool hasStar = boxText.contains(QLatin1Char('*'));
    int key = keyAscii;
    if (key == kStar && boxText.contains(QLatin1Char('?')))
        key = 0;
    if (key == kQuestion && hasStar)
        key = 0;
    if (key == kStar && !wasEmpty)
        key = 0;
    // The search starts at index 1, so a leading star does no harm, while one further on drops
    // every key that gets this far.
    if (boxText.indexOf(QLatin1Char('*'), 1) >= 0)
        key = 0;
    // Cleared even when the key was dropped; a box that is still empty sets it again on the next
    // call.
    wasEmpty = false;
    return key;
}

std::optional<std::vector<FoundProduct>> searchProducts(db::Connection& mst, int companyId, SearchField field,
                                                        const QString& typed)
{
    const SearchPattern p = readPattern(typed);
    // No value means the pattern was refused, which a caller can tell from an empty list of
    // matches.
    if (p.kind == SearchPattern::Kind::Refused)
        return std::nullopt;
    if (p.kind == SearchPattern::Kind::Empty)
        return std::vector<FoundProduct>{};
    const QString col = field == SearchField::Name ? QStringLiteral("PrdName") : QStringLiteral("PrdCode");
    // The indexed key: the trimmed, upper-cased column.
    const QString key = QStringLiteral("upper(trim(%1))").arg(col);
    QString where;
    db::Params params{companyId};
    switch (p.kind) {
    case SearchPattern::Kind::Prefix:
        // The range lets the index find the first match; the substr keeps it exact.
        where = QStringLiteral(" and %1 >= upper(?) and %1 < upper(?) || char(1114111) and substr(%1, 1, ?) = upper(?)").arg(key);
        // Four values for four placeholders: the lower bound, the text that the upper bound
        // extends by the highest code point, the length and the exact text. For SO the range runs
        // from SO up to anything that starts with SO, and the substr compares two characters.
        params.insert(params.end(), {p.text, p.text, p.length, p.text});
        break;
    case SearchPattern::Kind::Equal:
        where = QStringLiteral(" and %1 = upper(?)").arg(key);
        params.emplace_back(p.text);
        break;
    case SearchPattern::Kind::Contains:
        // A star alone leaves no text and so adds no condition: the whole company is listed.
        if (!p.text.isEmpty()) {
            where = QStringLiteral(" and instr(%1, upper(?)) > 0").arg(key);
            params.emplace_back(p.text);
        }
        break;
    case SearchPattern::Kind::Position:
        where = QStringLiteral(" and upper(trim(substr(%1, ?, ?))) = upper(?)").arg(col);
        params.insert(params.end(), {p.start, p.length, p.text});
        break;
    default:
        break;
    }
    return readFound(mst, selectFound() + where + QStringLiteral(" order by %1, PrdId").arg(col), params);
}

std::vector<FoundProduct> productsWithParts(db::Connection& mst, int companyId, const std::array<long, 5>& partIds)
{
    QStringList any;
    db::Params params{companyId};
    for (int n = 1; n <= 5; ++n) {
        // Condition and value are added in the same pass, so they stay in step: parts {0, 4, 0, 9,
        // 0} give PrdId2 = ? or PrdId4 = ? with 4 and 9.
        if (partIds[n - 1] <= 0)
            continue;
        any << QStringLiteral("PrdId%1 = ?").arg(n);
        params.emplace_back(static_cast<long long>(partIds[n - 1]));
    }
    // With no part chosen the brackets below would be empty, which is not valid SQL.
    if (any.isEmpty())
        return {};
    // The brackets are needed because "and" binds tighter than "or"; without them later parts
    // would match products of other companies.
    return readFound(mst, selectFound() + QStringLiteral(" and (") + any.join(QStringLiteral(" or "))
                              + QStringLiteral(") order by PrdName, PrdId"),
                     params);
}

std::vector<FoundProduct> productsWithFieldValues(db::Connection& mst, int companyId,
                                                  const std::vector<FieldValue>& criteria)
{
    QStringList any;
    db::Params params{companyId};
    for (const FieldValue& c : criteria) {
        if (c.value.isEmpty())
            continue;
        // Field and value must stand in the same row; a value found under another field does not
        // count.
        any << QStringLiteral("(PrdFldId = ? and PrdFldVal = ?)");
        params.emplace_back(static_cast<long long>(c.fieldId));
        params.emplace_back(c.value);
    }
    // No value given: every product that has a value row of any field.
    const QString where = any.isEmpty() ? QString() : QStringLiteral(" where ") + any.join(QStringLiteral(" or "));
    // A product with several matching rows comes once, because the rows are only tested with "in"
    // and not joined.
    return readFound(mst, selectFound() + QStringLiteral(" and PrdId in (select PrdId from PrdDetFld") + where
                              + QStringLiteral(") order by PrdName, PrdId"),
                     params);
}

long partIdByName(db::Connection& mst, int companyId, int k, const QString& text)
{
    // k becomes part of table and column names, so a number outside the five lists must not reach
    // the SQL.
    if (k < 1 || k > 5)
        return 0;
    const db::Recordset rs = mst.query(
        QStringLiteral("select PrdId%1 from PrdMst%1 where NewId = ? and upper(trim(PrdName%1)) = upper(trim(?)) "
                       "order by PrdId%1 limit 1")
            .arg(k),
        {companyId, text});
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

std::optional<SourceAccount> findSource(db::Connection& mst, int companyId, SourceBy by, const QString& text)
{
    const QString col = by == SourceBy::Name ? QStringLiteral("ActName") : QStringLiteral("ActUsrCode1");
    // The left join keeps an account without a group row; its type is then Null, and coalesce
    // turns the test into 0. Accounts of other types are found too, so a caller that needs a party
    // has to look at the flag.
    const db::Recordset rs = mst.query(
        QStringLiteral("select ActMst.ActId, ActMst.ActName, ActMst.ActUsrCode1, "
                       "coalesce(ActGrpMst.ActGrpType in %2, 0) from ActMst "
                       "left join ActGrpMst on ActGrpMst.ActGrpId = ActMst.ActGrpId "
                       "where ActMst.NewId = ? and upper(trim(ActMst.%1)) = upper(trim(?)) "
                       "order by ActMst.ActId limit 1")
            .arg(col, QLatin1String(kPartyTypes)),
        {companyId, text});
    if (rs.empty())
        return std::nullopt;
    return SourceAccount{static_cast<long>(rs.field(0, 0).toInt()), rs.field(0, 1).toString(),
                         rs.field(0, 2).toString(), rs.field(0, 3).toInt() != 0};
}

std::vector<QString> sourceNames(db::Connection& mst, int companyId)
{
    std::vector<QString> out;
    // Unlike findSource, this join leaves out accounts without a group row or of another type.
    mst.forEach(QStringLiteral("select ActMst.ActName from ActMst, ActGrpMst where ActMst.ActGrpId = ActGrpMst.ActGrpId "
                               "and ActMst.NewId = ? and ActGrpMst.ActGrpType in %1 order by upper(ActMst.ActName), ActMst.ActId")
                    .arg(QLatin1String(kPartyTypes)),
                {companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    out.push_back(r[0].toString());
                    return true;
                });
    return out;
}

std::vector<FoundProduct> productsOfSource(db::Connection& mst, int companyId, long actId)
{
    return readFound(mst, selectFound() + QStringLiteral(" and PrdId in (select PrdId from PrdSource where ActId = ?) "
                                                         "order by PrdName, PrdId"),
                     {companyId, static_cast<long long>(actId)});
}

} // namespace vv::masters::products
