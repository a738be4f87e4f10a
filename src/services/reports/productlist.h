#pragma once
// The work table PrdAdv: the products a window gathered with the
// multi-product search, one row per distinct product of a run, with its code
// and its name and specification ("Name  (Spec)"). The ids come as the
// window keeps them, whole numbers between commas in the order gathered; a
// product picked twice gives one row. Codes and names come from one PrdMst
// read, before the work file's write lock is taken.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QString>

namespace vv::reports {

inline const WorkTable kPrdAdv{QStringLiteral("PrdAdv"), QStringLiteral("Id"), QString()};

// Replaces the window's previous run (0: none); returns the new run id.
// The progress counts the ids read.
qint64 fillPrdAdv(db::Connection& mst, db::Connection& work, const QString& productIds, qint64 previousRun,
                  const Progress& progress = {});

} // namespace vv::reports
