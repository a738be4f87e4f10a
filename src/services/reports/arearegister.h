#pragma once
// The work rows of the sales registers.
//
// The short area-wise register groups a kind's documents of the year by area
// number: one TmpArea row per document (the run, the document's SPId and the
// number its header's RemvTime text reads, 0 for a blank or a text that is
// no number). The rows replace the window's previous run in one transaction
// (replaceRun): a failure anywhere writes nothing, previous run included.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

namespace vv::reports {

inline const WorkTable kTmpArea{QStringLiteral("TmpArea"), QStringLiteral("TAreaId"), QString()};

struct AreaRunRequest {
    int companyId = 0;
    int yearId = 0;
    int docId = 0;
};

// Reads the documents on `year` first, then writes on `work`; returns the new run id.
qint64 fillTmpArea(db::Connection& year, db::Connection& work, const AreaRunRequest& request, qint64 previousRun,
                   const Progress& progress = {});

} // namespace vv::reports
