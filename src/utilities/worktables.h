#pragma once
// Work tables of the Update Database checks: the rows a check selects once,
// kept in the connection's temp schema while its one transaction is open.
// Made inside the check's transaction, they go with it when it rolls back;
// a check drops its own before it commits.

#include "platform/db/connection.h"

#include <QString>

namespace vv::utilities {

// `name` and `columns` are our own texts, never typed ones.
inline void makeWorkTable(db::Connection& cn, const QString& name, const QString& columns)
{
    cn.execute(QStringLiteral("Drop table if exists temp.%1").arg(name));
    cn.execute(QStringLiteral("Create temp table %1 (%2)").arg(name, columns));
}

inline void dropWorkTable(db::Connection& cn, const QString& name)
{
    cn.execute(QStringLiteral("Drop table if exists temp.%1").arg(name));
}

} // namespace vv::utilities
