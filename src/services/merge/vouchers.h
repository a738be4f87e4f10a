#pragma once
// Accounting vouchers of a merge: the source year's vouchers of a group of
// kinds, dated inside the open year, each saved through its posting service
// under that service's savepoint inside the year step's transaction. Accounts,
// banks and cost centres are found by name in the open company; the bill-wise
// items of the party accounts take the whole amount on account.

#include "services/maintenance/run.h"
#include "services/merge/mergerun.h"
#include "services/merge/source.h"

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::merge {

struct OpenYear;

// One box of the merge window: its caption, the log's text and its kinds.
struct VoucherGroup {
    QString caption;
    QString logText;
    std::vector<int> kinds;
    bool cash = false;  // cash deposit or withdrawal (the cash posting)
};

// The accounting groups in the run's order: cash deposit, cash withdrawal,
// receipt, payment, journal, debit note, credit note.
const std::vector<VoucherGroup>& voucherGroups();

// Copies the group's vouchers; returns how many were written. A voucher the
// open year already has (kind, number, prefix trimmed and upper-cased) or
// that is a document's accounting entry is passed over; one naming an account
// the company lacks, or refused by its posting service, is named in
// run.refusals.
qint64 mergeVouchers(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     const VoucherGroup& group, maintenance::MaintenanceStep& step);

} // namespace vv::merge
