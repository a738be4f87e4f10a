#pragma once
// The master steps of a merge: account groups, accounts with their details,
// terms, units, product fields, then locations, godowns and cost centres,
// each source row copied by name through the service its window saves with.
// All steps run in one transaction on the open company's masters file; each
// row goes under its service's savepoint, so a refused or failed row leaves
// nothing behind and the others stay. Refused rows are named in the run.

#include "services/merge/mergerun.h"
#include "services/merge/source.h"

#include "platform/db/connection.h"
#include "services/maintenance/run.h"

namespace vv::merge {

// Runs the master steps as one step of `frame` on `mst`; the hook hears
// "masters <table>" as each table begins. A failure of the whole transaction
// rolls every master back and is thrown on.
void mergeMasters(MergeRun& run, MergeSource& src, db::Connection& mst, maintenance::MaintenanceRun& frame);

} // namespace vv::merge
