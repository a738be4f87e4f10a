/*
 * Keeps the five numbered part tables through one set of functions, where the list number k
 * selects the table and column names put into the SQL. Each public function therefore passes k to
 * checkList before it builds a statement. savePart checks, writes and re-composes product names in
 * one unit of work, and deletePart asks partInUse before it removes an entry. Both change shared
 * data that PrdMst rows refer to by id.
 */
#include "services/masters/products/parts.h"

#include "services/masters/products/common.h"
#include "platform/db/nameorder.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

namespace vv::masters::products {

namespace {
// Table and column names cannot be bound as SQL parameters, so they are built from k, which must
// already be within 1 to 5.
QString table(int k) { return QStringLiteral("PrdMst%1").arg(k); }
QString idCol(int k) { return QStringLiteral("PrdId%1").arg(k); }
QString nameCol(int k) { return QStringLiteral("PrdName%1").arg(k); }

void checkList(int k)
{
    if (k < 1 || k > 5)
        refuseSave(QStringLiteral("There is no part list %1.").arg(k));
}

// The composed name of a PrdMst row: part 1, then "-" and each further
// non-empty part; a part whose entry is missing or not chosen is empty.
QString composedNameSql()
{
    // The coalesce matters: joining NULL with || gives NULL, so one absent part would otherwise
    // wipe out the whole name. Parts "Bolt", none, "M8" give "Bolt-M8"; the caller does the
    // upper-casing.
    QString sql = QStringLiteral("coalesce((select PrdName1 from PrdMst1 where PrdId1 = PrdMst.PrdId1 and PrdMst.PrdId1 > 0), '')");
    for (int j = 2; j <= 5; ++j)
        sql += QStringLiteral(" || coalesce((select '-' || %2 from %1 where %3 = PrdMst.%3 and PrdMst.%3 > 0 and %2 <> ''), '')")
                   .arg(table(j), nameCol(j), idCol(j));
    return sql;
}
} // namespace

std::vector<PartEntry> listParts(db::Connection& mst, int companyId, int k)
{
    checkList(k);
    const db::Recordset rs = mst.query((QStringLiteral("select %1, %2 from %3 where NewId = ?") + db::nameOrder(QStringLiteral("%2"), QStringLiteral("%1")))
                                           .arg(idCol(k), nameCol(k), table(k)),
                                       {companyId});
    std::vector<PartEntry> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({static_cast<int>(rs.field(i, 0).toInt()), rs.field(i, 1).toString()});
    return out;
}

bool partNameTaken(db::Connection& mst, int companyId, int k, const QString& name, int exceptId)
{
    checkList(k);
    if (isBlank(name))
        return false;
    return !mst.query(QStringLiteral("select %1 from %2 where NewId = ? and upper(trim(%3)) = upper(trim(?)) and %1 <> ? limit 1")
                          .arg(idCol(k), table(k), nameCol(k)),
                      {companyId, name, exceptId})
                .empty();
}

int savePart(db::Connection& mst, int companyId, const PartSave& in)
{
    const int k = in.list;
    checkList(k);
    if (isBlank(in.name))
        refuseSave(QStringLiteral("Enter name of Product."));
    int id = 0;
    db::allOrNothing(mst, QStringLiteral("part_save"), [&] {
        id = in.id;
        // An id that is no longer stored counts as new: the entry gets a fresh id below and no row
        // is excluded from the name check.
        const bool exists = id > 0
            && !mst.query(QStringLiteral("select %1 from %2 where %1 = ?").arg(idCol(k), table(k)), {id}).empty();
        if (partNameTaken(mst, companyId, k, in.name, exists ? id : 0))
            refuseSave(QStringLiteral("Product Name already entered."));
        if (exists) {
            mst.execute(QStringLiteral("update %1 set NewId = ?, %2 = ? where %3 = ?").arg(table(k), nameCol(k), idCol(k)),
                        {companyId, in.name, id});
            // A case-only change leaves the products as they are.
            if (in.name.trimmed().toUpper() != in.previousName.trimmed().toUpper())
                mst.execute(QStringLiteral("update PrdMst set PrdName = UCase(") + composedNameSql()
                                + QStringLiteral(") where %1 = ?").arg(idCol(k)),
                            {id});
        } else {
            id = nextId(mst, table(k), idCol(k));
            mst.execute(QStringLiteral("insert into %1 (%2, NewId, %3) values (?, ?, ?)").arg(table(k), idCol(k), nameCol(k)),
                        {id, companyId, in.name});
        }
    });
    return id;
}

bool partInUse(db::Connection& mst, int k, int id)
{
    checkList(k);
    return !mst.query(QStringLiteral("select PrdId from PrdMst where %1 = ? and PrdId > 0 limit 1").arg(idCol(k)), {id}).empty();
}

bool deletePart(db::Connection& mst, int k, int id)
{
    checkList(k);
    db::Transaction tx(mst);
    // Leaving here skips the commit, and nothing has been written yet.
    if (partInUse(mst, k, id))
        return false;
    mst.execute(QStringLiteral("delete from %1 where %2 = ?").arg(table(k), idCol(k)), {id});
    tx.commit();
    return true;
}

} // namespace vv::masters::products
