/*
 * Reads the pages and group lists of a product popup and resolves typed names to ids or to a whole
 * product. The three page functions differ only in a condition, its values and a direction; page()
 * builds the statement from them and readPage() collects the rows. No cursor is held between
 * calls: a page goes on from the key and id of a row that an earlier page returned, so the caller
 * has to keep its first and last rows.
 */
#include "masters/products/productpopup.h"

#include <algorithm>

namespace vv::masters::products {

namespace {

// The same expression is selected, compared and sorted by. If one use differed, a row's key would
// no longer mark its place in the list and paging could skip or repeat rows.
const QString kKey = QStringLiteral("upper(trim(PrdName))");

// The filter's condition and its values, after the company's.
QString filterSql(const GroupFilter& f, db::Params& params)
{
    // The sub group wins: with main group 3 and sub group 7 only the 7 is bound. Each branch adds
    // exactly one value for its one placeholder, and no filter adds neither.
    if (f.subGroupId > 0) {
        params.emplace_back(static_cast<long long>(f.subGroupId));
        return QStringLiteral(" and PrdGrpId = ?");
    }
    if (f.mainGroupId > 0) {
        params.emplace_back(static_cast<long long>(f.mainGroupId));
        return QStringLiteral(" and PrdGrpId in (select PrdGrpId from PrdGrpMst where PrdGrpMnId = ?)");
    }
    return {};
}

std::vector<PopupRow> readPage(db::Connection& mst, const QString& sql, const db::Params& params, bool reversed)
{
    std::vector<PopupRow> out;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out.push_back({static_cast<long>(r[0].toInt()), r[1].toString(), r[2].toString()});
        return true;
    });
    // A backward page arrives nearest row first; turning it round gives the caller list order in
    // both directions.
    if (reversed)
        std::reverse(out.begin(), out.end());
    return out;
}

std::vector<PopupRow> page(db::Connection& mst, int companyId, const GroupFilter& filter, const QString& condition,
                           db::Params values, bool backwards, int count)
{
    // Values are bound by position, so they are added in the order of the text: company, filter,
    // condition, count. Sub group 7 after the row SOAP with id 12, 20 rows, binds the company, 7,
    // SOAP, 12, 20.
    db::Params params{companyId};
    const QString f = filterSql(filter, params);
    params.insert(params.end(), values.begin(), values.end());
    params.emplace_back(count);
    // Going backwards, both columns must descend so that the limit keeps the rows next to the
    // starting row. With keys A to E, two rows before D are read as C, B and handed back as B, C;
    // ascending order would have given A, B.
    const QString order = backwards ? QStringLiteral(" order by %1 desc, PrdId desc").arg(kKey)
                                    : QStringLiteral(" order by %1, PrdId").arg(kKey);
    return readPage(mst,
                    QStringLiteral("select PrdId, PrdName, %1 from PrdMst where NewId = ?").arg(kKey) + f + condition
                        + order + QStringLiteral(" limit ?"),
                    params, backwards);
}

std::vector<GroupRow> readGroups(db::Connection& mst, const QString& sql, const db::Params& params)
{
    std::vector<GroupRow> out;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out.push_back({static_cast<long>(r[0].toInt()), r[1].toString()});
        return true;
    });
    return out;
}

long firstId(db::Connection& mst, const QString& sql, const db::Params& params)
{
    const db::Recordset rs = mst.query(sql, params);
    // 0 stands for no match. Put into a GroupFilter it means not chosen, so an unknown name does
    // not narrow the list.
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

} // namespace

std::vector<PopupRow> popupPageFrom(db::Connection& mst, int companyId, const GroupFilter& filter,
                                    const QString& typed, int count)
{
    if (typed.trimmed().isEmpty())
        return page(mst, companyId, filter, {}, {}, false, count);
    // The text is trimmed and upper-cased by the database, as the column is, so both sides follow
    // the same rules.
    return page(mst, companyId, filter, QStringLiteral(" and %1 >= upper(trim(?))").arg(kKey), {typed}, false, count);
}

std::vector<PopupRow> popupPageAfter(db::Connection& mst, int companyId, const GroupFilter& filter,
                                     const PopupRow& last, int count)
{
    // The pair is compared name first, then id. After SOAP with id 12 comes SOAP with id 15, and
    // row 12 itself is not repeated. It needs the row's key, not its name as stored.
    return page(mst, companyId, filter, QStringLiteral(" and (%1, PrdId) > (?, ?)").arg(kKey),
                {last.key, static_cast<long long>(last.id)}, false, count);
}

std::vector<PopupRow> popupPageBefore(db::Connection& mst, int companyId, const GroupFilter& filter,
                                      const PopupRow& first, int count)
{
    return page(mst, companyId, filter, QStringLiteral(" and (%1, PrdId) < (?, ?)").arg(kKey),
                {first.key, static_cast<long long>(first.id)}, true, count);
}

std::vector<GroupRow> popupMainGroups(db::Connection& mst, int companyId)
{
    return readGroups(mst, QStringLiteral("select PrdGrpMnId, PrdGrpMnName from PrdGrpMn where NewId = ? "
                                          "order by PrdGrpMnName, PrdGrpMnId"),
                      {companyId});
}

std::vector<GroupRow> popupSubGroups(db::Connection& mst, int companyId, long mainGroupId)
{
    return readGroups(mst, QStringLiteral("select PrdGrpId, PrdGrpName from PrdGrpMst where NewId = ? and PrdGrpMnId = ? "
                                          "order by PrdGrpName, PrdGrpId"),
                      {companyId, static_cast<long long>(mainGroupId)});
}

long mainGroupIdByName(db::Connection& mst, int companyId, const QString& text)
{
    return firstId(mst, QStringLiteral("select PrdGrpMnId from PrdGrpMn where NewId = ? and "
                                       "upper(trim(PrdGrpMnName)) = upper(trim(?)) order by PrdGrpMnId limit 1"),
                   {companyId, text});
}

long subGroupIdByName(db::Connection& mst, int companyId, const QString& text)
{
    return firstId(mst, QStringLiteral("select PrdGrpId from PrdGrpMst where NewId = ? and "
                                       "upper(trim(PrdGrpName)) = upper(trim(?)) order by PrdGrpId limit 1"),
                   {companyId, text});
}

std::optional<PickedProduct> pickProduct(db::Connection& mst, int companyId, const QString& text)
{
    // Without this a blank text could pick a product whose name is blank.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QString parts;
    // Each round adds two columns, the id and the name of part k, and every %1 takes the same k.
    // The name comes from a subquery, so a product without that part still yields its row, with 0
    // and no name.
    for (int k = 1; k <= 5; ++k)
        parts += QStringLiteral(", coalesce(PrdId%1, 0), (select PrdName%1 from PrdMst%1 where PrdMst%1.PrdId%1 = "
                                "PrdMst.PrdId%1)")
                     .arg(k);
    const db::Recordset rs = mst.query(
        QStringLiteral("select PrdId, PrdName, PrdCode, PrdUnit1Id, PrdNoCtrl") + parts
            + QStringLiteral(" from PrdMst where NewId = ? and upper(trim(PrdName)) = upper(trim(?)) "
                             "order by PrdId limit 1"),
        {companyId, text});
    if (rs.empty())
        return std::nullopt;
    PickedProduct p;
    p.id = static_cast<long>(rs.field(0, 0).toInt());
    p.name = rs.field(0, 1).toString();
    p.code = rs.field(0, 2).toString();
    p.unit1 = static_cast<long>(rs.field(0, 3).toInt());
    p.noCtrl = rs.field(0, 4).toString();
    for (int k = 0; k < 5; ++k) {
        // Five columns stand before the parts, so part k has its id at 5 + 2k and its name at 6 +
        // 2k: 5 and 6 for the first, 13 and 14 for the last. A column added ahead of them shifts
        // both.
        p.partIds[k] = static_cast<long>(rs.field(0, 5 + 2 * k).toInt());
        p.partNames[k] = rs.field(0, 6 + 2 * k).toString();
    }
    return p;
}

} // namespace vv::masters::products
