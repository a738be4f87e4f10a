#pragma once
// Repair of the bill-wise rows of the open year: open items (AgA1) and the
// adjustments set against them (AgA2) are brought back in line with the
// documents, vouchers and opening balances they name, in twelve steps; and
// the removal of trade items dated outside the open year.
//
// Nothing here shows a message: each routine returns what failed, one text
// per failure, and goes on. Each check is one unit of work, a few set-based
// statements in one transaction: a failure inside it leaves all of its rows as
// they were, and the next check goes on.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;

namespace vv::utilities {

struct BwScope {
    int companyId = 0;  // NewId
    int yearId = 0;     // OldId
    int locId = 1;      // LocId
    QDate yearFrom, yearTo;
};

struct BwProgress {
    std::function<void(const QString&)> label;  // "Checking step 1 of 12..."
    std::function<void(int rows)> done;         // a check went over rows (above 0), all done
    std::function<void(int value, int maximum)> at;  // a run of units: `value` of `maximum` done
};

// The trade kinds whose rows are checked against the item documents.
extern const char* const kBwTradeKinds;

// The twelve steps. A release gives every adjustment against an item back to
// the adjusting document's own open item of the same party (increased, or
// created) and deletes the adjustment rows, and the item except in step 7.
QStringList checkBillWise(db::Connection& year, const BwScope& scope, const BwProgress& progress = {});

// The three checks of the voucher lines of one kind against their bill-wise rows.
QStringList ChkExcessAdj(db::Connection& year, const BwScope& scope, int docKind, const BwProgress& progress = {});
QStringList ChkShortAdj(db::Connection& year, const BwScope& scope, int docKind, const BwProgress& progress = {});
QStringList ChkMissingAdj(db::Connection& year, const BwScope& scope, int docKind, const BwProgress& progress = {});

struct LastYearResult {
    int removed = 0;
    int failed = 0;
    QStringList failures;
    // "Removing of last year bill wise adjustments are removed." or, after
    // failures, how many items were not removed.
    QString message() const;
};

// Trade items of the company and location dated outside the open year are
// released and deleted, each item in a transaction of its own.
LastYearResult removeLastYearItems(db::Connection& year, const BwScope& scope, const BwProgress& progress = {});

// The working context's scope and the window's bar and label.
BwScope bwScope();
BwProgress bwProgressOn(QProgressBar* pg, QLabel* lblinfo);

} // namespace vv::utilities
