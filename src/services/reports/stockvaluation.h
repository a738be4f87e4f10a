#pragma once
// The stock valuation run (work table TempTbl1): one row per product of the
// choice, in PrdName order, with its closing stock at the end of the as-on
// date in the report unit, its rate by the chosen method (valuation rows of
// src/services/valuation) and TotQty 0. Products without stock are included.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"
#include "services/stock/stock.h"

#include <QDate>

namespace vv::reports {

inline const WorkTable kTempTbl1{QStringLiteral("TempTbl1"), QStringLiteral("TempTbl1Id"), QString()};

struct StockValuationRequest {
    int companyId = 0;
    int yearId = 0;
    QDate yearFrom;
    QDate date;           // as on
    long groupId = 0;     // 0: every product of the company
    int godownId = 0;     // 0: every godown
    int locationId = 0;
    int unitChoice = 0;   // 0 base, 1 second, 2 third unit
    int method = 0;       // 0..4
};

// Replaces the previous run, whose delete is committed first, on its own;
// returns the new run id. Step "PopTempTbl", advanced once per product written.
qint64 buildStockValuation(db::Connection& year, db::Connection& mst, db::Connection& work,
                           const services::stock::KindLists& kinds, const StockValuationRequest& r,
                           qint64 previousRun, const Progress& progress = {});

// The slow, fast and non-moving items runs (the same table): every product
// of the choice by name with TotQty = receipts + issues of the period over
// every stock-in and stock-out kind, BalQty its stock at the end of the to
// date and its rate as on the to date (opening-stock fall-back only); the
// non-moving run keeps only products that neither received nor issued, with
// BalQty their stock before the from date and TotQty 0.
enum class MovingItems { Slow, Fast, NonMoving };

struct MovingItemsRequest {
    int companyId = 0;
    int yearId = 0;
    QDate yearFrom;
    QDate from, to;
    long groupId = 0;
    int godownId = 0;
    int locationId = 0;
    int unitChoice = 0;
    int method = 0;
};

qint64 PopTemTbl(db::Connection& year, db::Connection& mst, db::Connection& work,
                 const services::stock::KindLists& kinds, MovingItems which, const MovingItemsRequest& r,
                 qint64 previousRun, const Progress& progress = {});

} // namespace vv::reports
