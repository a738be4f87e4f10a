#pragma once
// Ids are the largest existing id of the table plus one (1 for an empty
// table). Read them inside the saving transaction: BEGIN IMMEDIATE holds the
// file's write lock, so no other workstation takes the same id meanwhile.

#include "platform/db/connection.h"

#include <optional>

namespace vv::db {

// `table` and `column` are names from our own code, never typed text.
inline qint64 nextId(Connection& cn, const QString& table, const QString& column)
{
    const Recordset rs = cn.query(QStringLiteral("Select Max(%1) from %2").arg(column, table));
    return rs.empty() || rs[0].isNull() ? 1 : rs[0].toInt() + 1;
}

// The number after the largest one read (1 after none), or nullopt when the
// largest is already `most` or past it: nothing follows it, and adding one
// would wrap round to a negative number.
inline std::optional<qint64> numberAfter(const Value& largest, qint64 most)
{
    if (largest.isNull())
        return 1;
    if (largest.type() == Value::Type::Integer ? largest.toInt() >= most
                                               : !(largest.toDouble() < static_cast<double>(most)))
        return std::nullopt;
    return largest.toInt() + 1;
}

} // namespace vv::db
