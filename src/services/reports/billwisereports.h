#pragma once
// The bill-wise reports of the work table TmpBW (pending bills of an account,
// its adjusted bills, the pending bills of an account group, the ageing of an
// account) and the reminder letters' table RemLet.
//
// An item is an AgA1 row; its balance is its DocAmt less every AdjAmt of its
// AgA2 rows, whatever their dates; the as-on date limits the items by their
// own date only. Each build reads with one set-based query on the year file
// (balances and self amounts by grouped subqueries) and writes its run
// through replaceRun. Run ids of TmpBW are shared by every bill-wise window.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <functional>
#include <QString>
#include <unordered_map>
#include <vector>

namespace vv::reports {

inline const WorkTable kTmpBW{QStringLiteral("TmpBW"), QStringLiteral("TmpBWId"), QString()};
inline const WorkTable kRemLet{QStringLiteral("RemLet"), QStringLiteral("RemLetId"), QString()};

// The document kinds by bill class (DocId values).
enum class BillKinds { Sales, Purchase };
const std::vector<int>& billKinds(BillKinds k);

struct BillWiseScope {
    int companyId = 1, yearId = 1, locId = 1;
    QDate asOn;
    QDate today = QDate::currentDate();  // DocDateA of the pending lines
};

// Pending bills of one account. Interest = days from DueDate to the as-on
// date × BalAmt × rate ÷ 100 ÷ 365, kept for sales kinds, negated for
// purchase kinds, 0 for every other kind; no rounding.
struct PendingRequest {
    enum class Bills { All, Sales, Purchase };
    qint64 actId = 0;
    Bills bills = Bills::All;
    double rate = 0;
    BillWiseScope scope;
};

// Pending bills of an account group, after the group re-stamp.
struct GroupRequest {
    enum class Side { Receivable, Payable, Both };
    qint64 groupId = 0;
    Side side = Side::Both;
    bool salesPurchaseOnly = false;
    BillWiseScope scope;
    // A failing re-stamp of the items' groups is handed its description
    // here and the build goes on (unset: the build throws it).
    std::function<void(const QString& description)> restampFailed;
};

struct AgeingRequest {
    qint64 actId = 0;
    bool receivable = true;
    BillWiseScope scope;
};

// What a build did: the new run id (the previous one dropped) and the items read.
struct BillWiseResult {
    qint64 runId = 0;
    qint64 itemsRead = 0;
    qint64 rows = 0;
};

// `defs` is the definitions file (DocIdDef's type codes).
BillWiseResult buildPendingBills(db::Connection& year, db::Connection& defs, db::Connection& work,
                                const PendingRequest& r, qint64 previousRun, const Progress& progress = {});
BillWiseResult buildAdjustedBills(db::Connection& year, db::Connection& defs, db::Connection& work, qint64 actId,
                                  const BillWiseScope& scope, qint64 previousRun, const Progress& progress = {});
BillWiseResult buildGroupBills(db::Connection& year, db::Connection& mst, db::Connection& defs, db::Connection& work,
                               const GroupRequest& r, qint64 previousRun, const Progress& progress = {});
BillWiseResult buildAgeing(db::Connection& year, db::Connection& defs, db::Connection& work, const AgeingRequest& r,
                           qint64 previousRun, const Progress& progress = {});

// Files every bill-wise row (AgA1 and AgA2) of the company's accounts under
// the account's present group: two statements in one transaction on the year
// file, the masters file attached for them.
void restampGroups(db::Connection& year, const QString& mastersPath, int companyId);

// The sundry debtors (account group 4) whose closing balance as on the date
// is a debit, in the masters file's order.
struct DebtorBalance {
    qint64 actId;
    QString name;
    double balance;
};
// `progress` hears the number of the group's accounts first (done 0), then
// each account done.
std::vector<DebtorBalance> debtorBalances(db::Connection& year, db::Connection& mst, const QDate& date,
                                          int companyId, int yearId, const Progress& progress = {});

// A run of the ticked parties (account and "Dr Bal" as listed).
// The letters' run: the previous run is deleted and committed first, then
// the ticked rows of the list are written in a transaction of their own; the
// progress counts every row of the list, ticked or not.
struct ReminderParty {
    qint64 actId;
    double drBal;
    bool ticked = true;
};
qint64 writeReminderRun(db::Connection& work, const std::vector<ReminderParty>& rows, qint64 previousRun,
                        const Progress& progress = {});

} // namespace vv::reports
