#pragma once
// The stock position run (work table StkPos): for every product of the
// ticked sub groups that passes the stock filter, its stock at the end of the
// as-on date against its minimum and maximum levels (summed over the
// company's godown rows for every godown, the chosen godown's first row
// otherwise, 0 without a row), the deficit below the minimum and the stock
// above the maximum. The product source does not choose the rows.

#include "platform/db/connection.h"
#include "services/reports/stockmovement.h"

namespace vv::reports {

inline const WorkTable kStkPos{QStringLiteral("StkPos"), QStringLiteral("StkPosId"), QString()};

struct StockPositionCriteria {
    int companyId = 0;
    int yearId = 0;
    QDate date;
    std::vector<long> subGroups;
    int godownId = 0;
    int locationId = 0;
    int unitChoice = 0;
    ClosingFilter closing = ClosingFilter::All;
    int comparison = 0;
    double compareQty = 0;
};

qint64 FillStkPos(db::Connection& year, db::Connection& mst, db::Connection& work,
                  const services::stock::KindLists& kinds, const StockPositionCriteria& c, qint64 previousRun,
                  const Progress& progress = {});

} // namespace vv::reports
