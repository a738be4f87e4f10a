#pragma once
// A finalised counter customer saved as a cash bill of kind 93: the checks
// before the save, the bill gathered from the grid lines and the footer, and
// the save itself.
//
// The bill and the customer's billed mark are one transaction over two
// files: the work file is attached to the year connection (in the year
// file's journal mode, PERSIST with synchronous FULL), the writer saves the
// bill inside that transaction and the mark follows before the one commit,
// which SQLite makes atomic over both files. A failure anywhere leaves the
// bill unwritten and the customer open. The patient record follows after the
// commit in its own transaction; its failure is reported, the bill stays.

#include "entries/counter/counterline.h"
#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::entries::counter {

// The bill-level values the save reads besides the lines.
struct CntBillHeader {
    QDate billDate;
    QDate today;
    int companyId = 0, yearId = 0, locationId = 1, userId = 0;
    QString sttsId = QStringLiteral("1");
    CntFooter footer;
    double gross = 0, net = 0;
    QString narration;
    QString patName, drName;
    QString drActId;  // the doctor's account id as the label's tag holds it
};

// The refusal of ValidateCntBill: its message, title and icon, and the grid
// row the cursor goes to (0: the grid itself).
struct CntBillCheck {
    bool ok = true;
    int row = 0;
    QString message, title;
    bool errorIcon = false;
};
// The checks in order: lines at all; each line's total, its batch not taken
// twice and its issue (quantity plus free, first unit) within the batch's
// balance at the year's end (godown 1, the location); the gross; the net.
// The balances of every batch line are read in one query.
CntBillCheck ValidateCntBill(db::Connection& year, db::Connection& mst, const std::vector<CounterLine>& lines,
                             const CntBillHeader& h, const QDate& yearEnd);

// The bill as the writer stores it: the empty prefix with number 0 (the
// series' next), cash against sales, godown and cost centre 1.
itemdocs::ItemDoc CntBillDoc(const std::vector<CounterLine>& lines, const CntBillHeader& h);

struct CntSaveOutcome {
    itemdocs::SaveResult result;
    bool customerGone = false;    // no longer open: billed or purged meanwhile
    QString followUpFailure;      // the patient record's update failed: its description
};
// Saves the bill and marks the customer `salCntId` billed with the net amount
// (see above); then the patient record `patInfoId` takes the bill's id and
// amount when the year file holds it.
CntSaveOutcome SaveCntBill(db::Connection& year, db::Connection& mst, const QString& workPath,
                           const itemdocs::ItemDoc& bill, qint64 salCntId, qint64 patInfoId);

} // namespace vv::entries::counter
