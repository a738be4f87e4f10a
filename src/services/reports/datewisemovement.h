#pragma once
// The date-wise stock movement run (work table StkMntDtPrd): for each ticked
// product, one row per day of the period on which it was received or issued,
// with the stock before the day, the day's receipts and issues and the stock
// after them; a ticked product that moved on no day but had stock before the
// start date gets one row dated the start date. Quantities in the report
// unit, billed and free together, for the godown (0 every godown) and the
// location (0 every location).
//
// The stock before each day is carried from the stock before the start date
// through the days before it, which is what the position as on that day
// holds. Each window's run keeps its own id, so two workstations never print
// each other's rows.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"
#include "services/stock/stock.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::reports {

inline const WorkTable kStkMntDtPrd{QStringLiteral("StkMntDtPrd"), QStringLiteral("StdId"), QString()};

struct DateWiseProduct {
    long id = 0;
    QString name;  // as the product list shows it
};

struct DateWiseCriteria {
    int companyId = 0;
    int yearId = 0;
    QDate from, to;
    std::vector<DateWiseProduct> products;  // the ticked products, in list order
    int godownId = 0;
    int locationId = 0;
    int unitChoice = 0;  // 0 base, 1 second, 2 third unit
};

// InsertStockRecord: replaces the previous run; returns the new run id. Step
// "InsertStockRecord", advanced once per ticked product.
qint64 InsertStockRecord(db::Connection& year, db::Connection& mst, db::Connection& work,
                         const services::stock::KindLists& kinds, const DateWiseCriteria& c, qint64 previousRun,
                         const Progress& progress = {});

} // namespace vv::reports
