#pragma once
// The godown-wise product stock run (work table StkMntGdn): a row for every
// pair of product (of the company or of one group, by name) and godown (of
// the company whatever its location, or the one chosen, by name), also when
// all its quantities are 0: receipts and issues of the period over every
// stock-in and stock-out kind, closing at the end date, opening = closing −
// receipts + issues, in the report unit, Rate 0. Positions and movements of
// every product and godown come from one grouped read.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"
#include "services/stock/stock.h"

#include <QDate>

namespace vv::reports {

inline const WorkTable kStkMntGdn{QStringLiteral("StkMntGdn"), QStringLiteral("StkGdnId"), QString()};

struct GodownStockCriteria {
    int companyId = 0;
    int yearId = 0;
    QDate from, to;
    long groupId = 0;   // 0: every product
    int godownId = 0;   // 0: every godown
    int locationId = 0;
    int unitChoice = 0;
};

// Replaces the previous run; returns the new run id. Step "PopStkMntGdn",
// advanced once per row written.
qint64 PopStkMntGdn(db::Connection& year, db::Connection& mst, db::Connection& work,
                    const services::stock::KindLists& kinds, const GodownStockCriteria& c, qint64 previousRun,
                    const Progress& progress = {});

} // namespace vv::reports
