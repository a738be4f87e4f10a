/*
 * Shared helpers for the product masters: id numbering, a refusal raised as a db::Error so that it
 * leaves the saving code as a database failure would, and a name lookup.
 */
#include "services/masters/products/common.h"

#include "platform/db/nextid.h"

#include "platform/db/error.h"

namespace vv::masters::products {

int nextId(db::Connection& cn, const QString& table, const QString& idColumn)
{
    return static_cast<int>(db::nextId(cn, table, idColumn));
}

void refuseSave(const QString& description)
{
    throw db::Error(db::Error::Kind::Other, 0, description);
}

QString productName(db::Connection& mst, long productId)
{
    const db::Recordset rs = mst.query(QStringLiteral("select PrdName from PrdMst where PrdId = ?"), {productId});
    return rs.empty() ? QString() : rs[0].toString();
}

} // namespace vv::masters::products
