#pragma once
// Correcting a batch's number and expiry in the open year: the batch itself
// (PrdEnt), the product's document lines (SPDet) and opening rows (OpStk)
// that carry the old number (trimmed, any case) with an expiry in the old
// month, in one transaction on the year file. Batch movements name the batch
// by its id and are not touched. Every value is bound.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::services::batches {

struct BatchListRow {
    long batchId = 0;
    long productId = 0;
    QString productName;  // "" when the product is not in the masters
    QString batchNo;
    QDate expiry;          // invalid for none
    QString expiryText;    // as stored, for an expiry that is no date
};

// Every batch of the company that has at least one movement, in batch id
// order, with its product's name: three sequential reads (the movements' batch
// ids, the batches, the names).
std::vector<BatchListRow> batchesWithMovements(db::Connection& year, db::Connection& mst, int companyId);

// True when another batch of the product has the number (trimmed, any case)
// with an expiry in the month of `expiry` (with none, for an invalid date).
bool duplicateBatch(db::Connection& year, long productId, long batchId, const QString& batchNo, const QDate& expiry);

struct BatchCorrection {
    long productId = 0;
    long batchId = 0;
    QString oldBatchNo;
    QDate oldExpiry;  // its month finds the lines and rows; invalid: those without an expiry
    QString newBatchNo;
    QDate newExpiry;  // invalid: the batch keeps no expiry ("" in all three tables)
};
struct CorrectionCounts {
    int lines = 0;    // SPDet rows changed
    int opening = 0;  // OpStk rows changed
};
// Throws on a failure, after rolling back.
CorrectionCounts correctBatch(db::Connection& year, const BatchCorrection& c);

} // namespace vv::services::batches
