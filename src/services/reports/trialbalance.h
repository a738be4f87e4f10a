#pragma once
// The trial balance and schedule runs of TBStd (work file): one row per
// account whose closing balance as on the date is not 0.00, Amt signed
// (debit positive), under a run of the window that builds it.
//
// The balances come from one balances::allBalances pass over the year file,
// never one query per account. Everything is read before the work file's
// write lock is taken. The window's previous run is deleted and committed on
// its own first; the new rows then go in under a new id in one transaction,
// so a failure leaves neither run.
//
// Order numbers (SrNo):
//   trial balance  the account's place in the scan, counted from 0: the
//                  grouped accounts by group id and name, then the ungrouped
//                  ones by name; an account with a 0.00 balance keeps its
//                  number, so there are gaps.
//   schedule       1, 2, 3 over the rows written, in name order.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::reports {

inline const WorkTable kTBStd{QStringLiteral("TBStd"), QStringLiteral("TBStdId"), QStringLiteral("SrNo")};

struct BalanceRequest {
    QDate asOn;
    int costId = 0;  // 0: every cost centre
    int companyId = 1;
    int yearId = 1;
};

qint64 BuildTrialBalance(db::Connection& year, db::Connection& mst, db::Connection& work, const BalanceRequest& r,
                         qint64 previousRun, const Progress& progress = {});

// The accounts of one group, every cost centre. A group without accounts
// still replaces the previous run, by an empty one.
qint64 BuildSchedule(db::Connection& year, db::Connection& mst, db::Connection& work, const BalanceRequest& r,
                     qint64 groupId, qint64 previousRun, const Progress& progress = {});

struct TBRow {
    qint64 srNo = 0;
    double amt = 0;
    qint64 actId = 0;
    qint64 actGrpId = 0;
    QString actName;  // "" when the account is gone
    QString grpName;  // "" for group 0 or a group that is gone
};

enum class TBOrder {
    GroupAccount,   // ActGrpId, ActId: the texts
    ScreenGrouped,  // ActGrpId, SrNo with ungrouped accounts (group 0) last: the screens
};

// A run with its names, read from the masters in one read each.
std::vector<TBRow> readTBRun(db::Connection& work, db::Connection& mst, qint64 runId, TBOrder order);

} // namespace vv::reports
