#pragma once
// The short data repairs of "Update Database", over the open company's files.
// Each gives the same result when run again: a second run changes nothing.
// None shows a message: each returns what failed, one text per failure, and
// goes on where it can.

#include "platform/db/connection.h"

#include <QStringList>

namespace vv::utilities {

struct RepairScope {
    int companyId = 0;  // gNewId
    int yearId = 0;     // gYearId
    int locId = 1;      // gLocId
    int userId = 0;     // gUserId, -1 for the super user
};

// Batch headers that no movement row names are deleted, in one statement.
QStringList repairBatchNos(db::Connection& year);

// Item documents without lines lose their voucher, stock entry, movement rows
// and links, and then themselves: a few statements over all of them, in one
// transaction, so a failure leaves every document as it was. A document with
// two links of one engine is reported and left as it is.
QStringList repairEmptyDocs(db::Connection& year);

// Voucher kinds that read as 92 are trimmed and upper-cased; kind 0 of
// documents, vouchers and stock entries becomes 93. Failures are ignored.
void repairKindNumbers(db::Connection& year);

// Each opening-stock row of the year keeps one movement row, the one with the
// lowest id.
QStringList repairDupOpStkBatch(db::Connection& year, const RepairScope& scope);

// Account groups 23 and 24 and accounts 24 to 30 are added when missing, row
// by row; an existing row is left as it is, and a row that fails is named
// while the others are still added.
QStringList repairDefaultAccounts(db::Connection& mst, const RepairScope& scope);

// Cost centres and godowns not above 0 (Null included) become 1.
QStringList repairCostGdnIds(db::Connection& year);

// Lines with an excise rate and an empty tax type get type "1". Failures are ignored.
void repairPrdExt5(db::Connection& year);

} // namespace vv::utilities
