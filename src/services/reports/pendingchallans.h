#pragma once
// The pending delivery challans (work table SPTmp, by run id): the challans
// of kinds 10 and 89 of a period that no invoice of kind 7 or 87 names in
// its challan reference DCGRN.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>

namespace vv::reports {

inline const WorkTable kSPTmp{QStringLiteral("SPTmp"), QStringLiteral("TmpId"), QString()};

struct PendingChallanCriteria {
    int companyId = 0;
    int yearId = 0;
    QDate from, to;
};

// Replaces the previous run by a row per pending challan (SourceId 0), by
// date and id, in one query; returns the new run id. The previous run's
// delete is committed first, on its own. Step "FillPendDC", one
// per challan.
qint64 FillPendDC(db::Connection& year, db::Connection& work, const PendingChallanCriteria& c, qint64 previousRun,
                  const Progress& progress = {});

} // namespace vv::reports
