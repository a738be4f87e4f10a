#pragma once
// The one order of every list ordered by a name: the name without regard to
// case (upper-cased: "alpha", "Beta", "Gamma"), then the id.

#include <QString>

namespace vv::db {

inline QString nameOrder(const QString& name, const QString& id)
{
    return QStringLiteral(" order by upper(") + name + QStringLiteral("), ") + id;
}

} // namespace vv::db
