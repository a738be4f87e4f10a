#pragma once
// Ids are the largest existing id of the table plus one (1 for an empty
// table). Read them inside the saving transaction: BEGIN IMMEDIATE holds the
// file's write lock, so no other workstation takes the same id meanwhile.

#include "platform/db/connection.h"

namespace vv::db {

// `table` and `column` are names from our own code, never typed text.
inline qint64 nextId(Connection& cn, const QString& table, const QString& column)
{
    const Recordset rs = cn.query(QStringLiteral("Select Max(%1) from %2").arg(column, table));
    return rs.empty() || rs[0].isNull() ? 1 : rs[0].toInt() + 1;
}

} // namespace vv::db
