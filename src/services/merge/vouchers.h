#pragma once
// Accounting vouchers of a merge: the source year's vouchers of a group of
// kinds, dated inside the open year, copied column by column (header, lines,
// personal lines, a deposit's notes) under a savepoint of their own inside
// the year step's transaction. A copy keeps its kind, prefix, number, date,
// time, salesman, amounts, remarks, cheques and links; accounts, banks and
// cost centres are found by name in the open company, 0 when it has no
// namesake (the import puts its fixed cost centre on header and lines). The
// party accounts' bill-wise items take the whole amount on account.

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
    bool cash = false;   // cash deposit or withdrawal: lines on cash, no personal lines or items
    bool notes = false;  // its notes and coins (File4) come too
};

// The accounting groups in the run's order: cash deposit, cash withdrawal,
// receipt, payment, journal, debit note, credit note.
const std::vector<VoucherGroup>& voucherGroups();

// Copies the group's vouchers; returns how many were written. A voucher the
// open year already has (kind, number, prefix trimmed and upper-cased) or
// that is a document's accounting entry is passed over; one whose rows fail
// to write is left out whole and named in run.refusals and run.errors.
qint64 mergeVouchers(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     const VoucherGroup& group, maintenance::MaintenanceStep& step);

} // namespace vv::merge
