#pragma once
// Spare batch routines: a doctor's rate as on a date, whether a batch is
// still in use outside some documents, a batch balance part in one godown and
// location, and the balance and receipt of movements named by their tag text
// (Ext, compared trimmed and upper-cased) instead of their batch.
//
// These let their errors through to the caller, as the batch guards do.

#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vv::services::batches {

// What a tag's receipt carries beside one balance part of the tag.
struct ExtBatchInfo {
    double qty = 0;  // the part, in the receipt's unit
    int unitId = 0;
    double mrpRate = 0;
    double exPRate = 0;
};

} // namespace vv::services::batches

namespace vv {

// The doctor's rate of the latest DctrSet row dated on or before the date; 0 when none.
double GetDctrRate(db::Connection* cnMst, int companyId, long doctorId, const QDate& date, int locationId);

// True when the batch (product, number and expiry text, any case) moves on a
// document outside `documentIds` (or has an opening row) and its closing
// balance exceeds what those documents hold of it.
bool ChkBatchUsed(db::Connection* cnYear, int companyId, int yearId, const QString& documentIds, long productId,
                  const QString& batchNo, const QString& expiry, const QDate& date, int godownId, int locationId);

// One part (1 opening, 2 receipts, 3 issues) of the batch in exactly that
// godown and location; kind "Op" counts before the date, "Cl" up to it; any
// other kind or part gives 0.
double BalQtyGdn(db::Connection* cnYear, int part, int companyId, int yearId, long batchId, const QDate& date,
                 const QString& kind, int godownId, int locationId);

// One balance part of the movements carrying the tag, in the first unit;
// kind "OP"/"CL" in any case. The batch, godown and location are not used.
double BalQtyByExt(db::Connection* cnYear, int part, int companyId, int yearId, const QDate& date,
                   const QString& kind, const QString& tag, long batchId = 0, int godownId = 0, int locationId = 0);

// The part of BalQtyByExt converted to the unit of the tag's receipt, with
// that unit and the receipt's MRP and excise rates; nullopt when the tag has
// no receipt.
std::optional<services::batches::ExtBatchInfo> GetExtBatchInfo(db::Connection* cnYear, int part, int companyId,
                                                               int yearId, long batchId, const QDate& date,
                                                               const QString& kind, const QString& tag);

} // namespace vv
