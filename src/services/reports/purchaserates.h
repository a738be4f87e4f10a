#pragma once
// The work table TmpPurRate: every purchase line of the open year, product by
// product, with the document's date and number, the line's rate and its net
// unit rate. The table holds one run at a time (no run column): each fill
// replaces the whole table, and the window empties it on close.
//
// Rows come in the order of the company's product groups as read, their
// products as read, and each product's lines by document date and line
// number; a product in no existing group is not listed. Groups and products
// are read once each, the lines in one query ordered by product, all before
// the work file's write lock is taken.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QString>

namespace vv::reports {

inline const WorkTable kTmpPurRate{QStringLiteral("TmpPurRate"), QString(), QStringLiteral("TmpPurRateId")};

// The purchase kinds whose lines are listed.
inline constexpr int kPurRateKinds[] = {1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170};

struct PurRateRequest {
    int companyId = 0;
    int yearId = 0;
    qint64 productId = 0;  // 0: every product
    QString batchCaption, expiryCaption;  // "Batch No.     ", "Expiry Date   "
};

// The product text of a line: the name, its specification in brackets, and
// the line's colour (kinds 13, 113, 115) or batch and expiry (92, 117, 119).
QString purRateProduct(const QString& name, const QString& spec, int kind, const QString& entNo, const QString& pgNo,
                       const PurRateRequest& r);

// Replaces the table's rows; returns the rows written. The progress counts
// products done. Throws after the rollback (the previous rows kept).
qint64 fillTmpPurRate(db::Connection& mst, db::Connection& year, db::Connection& work, const PurRateRequest& r,
                      const Progress& progress = {});

// Empties the table (the window's close).
void clearTmpPurRate(db::Connection& work);

} // namespace vv::reports
