#pragma once
// The batch-wise carry into the next year: the closing stock of every
// batch-controlled product that is no service, batch by batch and godown by
// godown of the working location, as the next year's opening stock (OpStk,
// kind 99) with its opening batch movement (PrdEntDet, kind 99, SpId the
// OpStkId) under the next year's batch (PrdEnt).
//
// A run first completes the open year's batch records (every line's batch
// and movement) and commits that, then carries in one transaction on the next
// year's file: a failure anywhere leaves the next year as it was.

#include "services/yearend/yearend.h"

#include "common/liberrors.h"

#include <QStringList>
#include <vector>

namespace vv::yearend {

// The carry step, inside a step of a run on the next year's file
// (`step.cn`), reading the open year of the working context. Rows found are
// updated in place and keep their ids; a godown whose balance is 0 loses its
// two rows (the batch stays); a negative balance is carried as it is.
// The opening movements are dated the next year's first day, the day after gFinYrTo.
void carryBatches(maintenance::MaintenanceStep& step, int nextYearId, RateBy rate);

// The whole Update of the batch-wise transfer: the completion of the open
// year's batch records (committed on its own; its failed lines come back in
// `failures`), then the carry in one step. Throws after the rollback.
struct BatchTransfer {
    QStringList failures;
    std::vector<ErrInfo> lookupFailures;  // told in the query routine's own box
};
BatchTransfer transferBatches(const NextYear& next, RateBy rate, maintenance::MaintenanceRun& run);

} // namespace vv::yearend
