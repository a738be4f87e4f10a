#pragma once
// The report work file ("DataWork.mdb"): report runs, rebuilt by every run,
// and the counter-sale tables.

#include "platform/db/connection.h"

#include <QString>
#include <memory>

namespace vv::data {

// Opens the work file for its report runs (Connection::openForReportRuns).
// A run commits without syncing the disk, so a power cut can leave the file
// damaged: a file that fails SQLite's quick check, or is no database at all,
// is replaced by a new one from the layout, into which the counter-sale rows
// are carried as far as they still read. A file another workstation holds
// is not touched: the open fails with the locked error.
std::unique_ptr<db::Connection> openWorkFile(const QString& path);

} // namespace vv::data
