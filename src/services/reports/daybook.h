#pragma once
// The traditional day book of one date (work table DayBook): the sales and
// purchase accounts condensed to one row each with the day's debits and
// credits, then every voucher header and every voucher line of the day on
// the other accounts, each row carrying the cash account's balance before
// the day (OpBal) and at its end (ClBal). Company, year and date are tested
// on the voucher header; status and cost centre are not.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>

namespace vv::reports {

inline const WorkTable kDayBook{QStringLiteral("DayBook"), QStringLiteral("DBId"), QString()};

// The account whose balances the book carries.
inline constexpr qint64 kCashAccount = 1;

struct DayBookRequest {
    QDate date;
    int companyId = 1, yearId = 1;
};

// Replaces the previous run; returns the new run id (a run without rows for
// a day without postings). Steps " Stage 1 of 3 ..." to " Stage 3 of 3 ...".
qint64 buildDayBook(db::Connection& year, db::Connection& mst, db::Connection& work, const DayBookRequest& r,
                    qint64 previousRun, const Progress& progress = {});

} // namespace vv::reports
