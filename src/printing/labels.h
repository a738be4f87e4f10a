#pragma once
// Shelf labels of a stored purchase or goods-received note: the document's
// lines as the label window lists them, and the label rows written into the
// work file's TblPrintLbl for the label sheets to print.
//
// The work file is shared by every workstation of the program folder, so each
// label run keeps to its own rows: one block of PrintIds, written in one
// BEGIN IMMEDIATE transaction (the write lock makes "largest plus one" safe),
// printed through a filter on that block, and removed by the next run of the
// same window or when it closes. Another workstation's rows are never touched.

#include "platform/db/connection.h"

#include <QString>
#include <functional>
#include <vector>

namespace vv::printing {

// One line of the document as the label list shows it.
struct LabelSource {
    QString qty;        // the line's Qty as text: the starting number of labels
    QString retlCode;   // SPDet.RetlCode
    QString prdName;    // PrdMst.PrdName
    QString batchNo;    // RgEntNo
    QString expiry;     // RgPgNo as text
    qint64 prdId = 0;
    qint64 spDetId = 0;
};

// The lines of document `spId` (year connection), product names from the masters.
std::vector<LabelSource> labelSources(db::Connection& year, db::Connection& masters, qint64 spId);

// The number of labels for a typed count: rounded to a whole number, a half
// to the even neighbour (2.5 gives 2, 3.5 gives 4); 0 for text that is no
// number or a count of 0 or fewer.
int labelCount(const QString& text);

// One ticked list row: its line, product, retail code and number of labels.
struct LabelRequest {
    qint64 spDetId = 0;
    qint64 prdId = 0;
    QString retlCode;
    int count = 0;
};

// The PrintIds of one run, both ends included; empty when first > last.
struct LabelBlock {
    qint64 first = 0;
    qint64 last = -1;
    bool empty() const { return first > last; }
    qint64 size() const { return empty() ? 0 : last - first + 1; }
};

// Writes one row per label, the rows of a line after each other, in one
// transaction on the work connection. The MRP of each line is read from the
// year file before the transaction (0 when the line is gone). `progress` is
// called after each request (written or not) with the number done. Throws
// db::Error; on a failure nothing of the run stays.
LabelBlock writeLabels(db::Connection& work, db::Connection& year, const std::vector<LabelRequest>& requests,
                       const std::function<void(int)>& progress = {});

// Removes the rows of one run (nothing when it is empty). Throws db::Error.
void removeLabels(db::Connection& work, const LabelBlock& block);

} // namespace vv::printing
