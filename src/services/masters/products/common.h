#pragma once
// Small pieces shared by the product master services.

#include "platform/db/connection.h"

#include <QString>

namespace vv::masters::products {

// The next id of a table: its largest id plus one (1 for an empty table). Read
// inside the saving transaction, so no other workstation takes it meanwhile.
int nextId(db::Connection& cn, const QString& table, const QString& idColumn);

// A save refused inside its transaction (a name taken meanwhile, a row gone):
// the window reports it as a failed save.
[[noreturn]] void refuseSave(const QString& description);

// The product's name ("" when there is no such product).
QString productName(db::Connection& mst, long productId);

// Names are compared trimmed and upper-cased; "empty" is empty after trimming.
inline bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace vv::masters::products
