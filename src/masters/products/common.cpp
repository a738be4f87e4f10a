/*
 * Hands out row ids and turns a refused save into a thrown db::Error that carries the message.
 */
#include "masters/products/common.h"

#include "platform/db/error.h"

namespace vv::masters::products {

int nextId(db::Connection& cn, const QString& table, const QString& idColumn)
{
    // An empty table gives 1; ids 3 and 8 give 9. Nothing is reserved, so insert within the same
    // transaction. Both names go into the SQL as text.
    return static_cast<int>(
        cn.query(QStringLiteral("select coalesce(max(%1), 0) + 1 from %2").arg(idColumn, table))[0].toInt());
}

void refuseSave(const QString& description)
{
    throw db::Error(db::Error::Kind::Other, 0, description);
}

} // namespace vv::masters::products
