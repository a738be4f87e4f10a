#pragma once
// The ledger of one account over a period, built into the work table ActLedg
// under a run of its own: the opening row, then each voucher that touches the
// account in date order with the running balance; a voucher with several
// matching lines gets a "(As per following detail)" row and one detail row
// per line. The cash and bank books build through the same function.
//
// Rows, columns and markers:
//   opening row   DocIND "0", "Opening Balance", the balance before the
//                 period on its side (DrAmt or CrAmt), BalAmt 0, TrnId 0
//   voucher row   DocIND " ", the other side's account, the amount on its
//                 side, BalAmt the running balance
//   detail rows   DocIND " " (first) and "1" (further), the line's account,
//                 InnerCol the line amount (plus credited, minus debited),
//                 no amounts, no balance
// Every row carries PageNo 1 and a RowNo counted up from the table's largest.
//
// A voucher whose header is another account and in which the account stands
// on two or more lines takes, on its voucher row, the net of the account's
// own lines on the side of that net: that is what the voucher did to it.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace vv::reports {

inline const QString kOpeningText = QStringLiteral("Opening Balance");
inline const QString kDetailText = QStringLiteral("(As per following detail)");

struct LedgerRequest {
    qint64 actId = 0;
    QDate from, to;  // both included
    int costId = 0;  // 0: every cost centre
    int companyId = 0, yearId = 0;
    QString sttsId = QStringLiteral("1");
};

// Reads the year file and the masters, writes the run through `work` in one
// transaction (the owner's previous run deleted in it) and returns the new
// run id. Throws; a failure leaves the table as it was.
qint64 buildLedger(db::Connection& year, db::Connection& mst, db::Connection& work, const LedgerRequest& request,
                   qint64 previousRun, const Progress& progress = {});

// One ActLedg row as the outputs read it.
struct LedgerRow {
    QDate docDate;  // invalid on detail rows
    QString docNo, docType, docInd, particulars, narration, chNo, chBank;
    double innerCol = 0, drAmt = 0, crAmt = 0, balAmt = 0;
    qint64 trnId = 0;
    int docId = 0;
    bool opening() const { return docInd.trimmed() == QLatin1String("0"); }
};

// The rows of a run in their order.
std::vector<LedgerRow> readLedger(db::Connection& work, qint64 runId);
// The same rows handed one by one to `row` as they are read, none kept: an
// output of a long run that writes as it reads.
void forEachLedgerRow(db::Connection& work, qint64 runId, const std::function<void(const LedgerRow&)>& row);
// The same for `count` rows from the one whose RowNo is `fromRowNo`: a screen
// reads the rows it shows by their number.
void forEachLedgerRowFrom(db::Connection& work, qint64 runId, qint64 fromRowNo, qint64 count,
                          const std::function<void(const LedgerRow&)>& row);

// The rows of a run, handed in their order to the function given: an output
// takes them so, whether they are read as it goes or held.
using LedgerRows = std::function<void(const std::function<void(const LedgerRow&)>&)>;
LedgerRows ledgerRows(db::Connection& work, qint64 runId);  // read from the work file as they are wanted
LedgerRows heldRows(const std::vector<LedgerRow>& rows);     // held rows, which must outlive the function

// The sums every output prints: the period's (without the opening row) and
// the grand ones (with it).
struct LedgerSums {
    double periodDr = 0, periodCr = 0, grandDr = 0, grandCr = 0;
    void add(const LedgerRow& row);
};

// "MAdd1 MAdd2 MCity MPhoneO" of the account, "" when any of them is empty.
QString ledgerAddress(db::Connection& mst, qint64 actId);

} // namespace vv::reports
