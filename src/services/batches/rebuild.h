#pragma once
// Rebuild of the batch movement rows: every line of the stock kinds' item
// documents and every batch-wise opening-stock row of the company gets its
// movement row (PrdEntDet), and the batch (PrdEnt) it names when that is
// missing too. Rows that exist are never changed or deleted.
//
// The whole rebuild is one write transaction on the year file; each line or
// opening row is all or nothing inside it (a batch it makes is written with
// its row in one savepoint), so a line whose writes fail is rolled back
// whole (no batch without its row, no row naming batch 0), reported, and the
// rebuild goes on with the next line. The rebuild reads each batch, each
// document's stock entry and each batch's receipts once, and works in one
// ordered pass: its time grows with the lines, however they share batches.

#include "common/liberrors.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QProgressBar;

namespace vv::services::batches {

struct RebuildScope {
    int companyId = 0;  // NewId
    int yearId = 0;     // OldId of the rows written
    int locId = 1;
    QDate yearStart;    // date of the opening rows' movements
    // The year-end completion reads the documents of the file whatever
    // their company, and leaves the opening rows alone.
    bool everyCompany = false;
    bool openingRows = true;
    // The year-end completion also gives a line that has its movement the
    // batch it names when that is missing, and tells a failed line without
    // naming it (the bar shows where the run is).
    bool batchForMovedLines = false;
    bool failuresNameTheLine = true;
};

struct RebuildResult {
    int documents = 0;     // documents of the stock kinds walked
    int openingRows = 0;   // batch-wise opening rows walked
    int batchesAdded = 0;
    int rowsAdded = 0;
    QStringList failures;  // "Updating Entries <number> <description>" (and " (…)" naming it), one per failed line
    // Look-ups that failed (a document with more than one stock link): each
    // is shown as GetFldVal's message, and the document's lines carry stock
    // ids 0.
    std::vector<ErrInfo> lookupFailures;
};

// value, maximum: the bar's position; maximum is documents + opening rows.
using RebuildProgress = std::function<void(int value, int maximum)>;

// The document kinds whose lines carry movement rows.
inline constexpr const char* kRebuildKinds = "92, 93, 210, 94, 95, 96, 97";

// `mst` converts a batch rate to the line's unit; null leaves rates as stored.
RebuildResult rebuildMovements(db::Connection& year, db::Connection* mst, const RebuildScope& scope,
                               const RebuildProgress& progress = {});

// The latest rate of a batch from its receiving movement rows up to a date,
// converted to the asked unit. which: 1 PrdRate, 2 MRPRate, 3 Rate1, 4 Rate2.
// Godown and location restrict only when above 0. 0 when no row qualifies.
double batchRate(db::Connection& year, db::Connection* mst, int companyId, int yearId, long batchId,
                 const QDate& date, int unitId, int godownId, int locId, int which);

} // namespace vv::services::batches

namespace vv {

// Library routine: the rebuild for the working context on the bar given, made
// visible. Failed lines are shown after the rebuild is committed.
void UpdatingEntries(QProgressBar* pg);

// The bar's callback of the two entry points.
services::batches::RebuildProgress progressOn(QProgressBar* pg);

} // namespace vv
