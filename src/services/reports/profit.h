#pragma once
// Product-wise profit (work table PrdPrft): for every product of the ticked
// sub groups, what its sales of a period bring in against what it cost.
//
//   - FillPrftAll ("All Transactions"): an "OPST" row for the opening
//     quantity (valued at the opening rate, negative), then every sale
//     (positive) and purchase (negative) line of the period at its own rate,
//     with the running quantity.
//   - FillPrftSale ("Profit as per Sales"): every sale line of the period
//     with its cost rate per unit in Profit, the same for all of a product's
//     lines: the basis's rate as on the end date, else the opening-stock rate.
//
// Every figure is in the product's first unit (BasQty, BasRate): a sale of 2
// boxes at 100.00 against a cost of 8.00 a strip (10 to the box) gains
// 200.00 - 160.00. Only lines of type SALE and PURC are rows; returns,
// challans, GRNs and transfers neither give rows nor move the running
// quantity; kind 147 counts in the opening quantity, whatever its date. A
// SALE or PURC line of a kind without stock direction is a row with no
// quantity and no profit.
//
// Set-based: products with their groups in one read, openings from one
// positions call, each rate source once for all products, the period's lines
// in one ordered read, one prepared insert, all in one replaceRun (the
// previous run deleted, TempId counted up from the table's largest).

#include "platform/db/connection.h"
#include "services/reports/workrun.h"
#include "services/stock/stock.h"

#include <QDate>
#include <vector>

namespace vv::reports {

inline const WorkTable kPrdPrft{QStringLiteral("PrdPrft"), QStringLiteral("PrdPrftId"), QStringLiteral("TempId")};

// The cost-rate basis of "Profit as per Sales".
enum class CostBasis { LastPurchase, MasterPurchase, RevisedPurchase };

struct ProfitRequest {
    int companyId = 1, yearId = 1;
    QDate yearFrom;  // the open year's first day
    QDate from, to;
    std::vector<int> subGroups;  // the ticked sub groups
    CostBasis basis = CostBasis::LastPurchase;
};

struct ProfitResult {
    qint64 runId = 0;
    qint64 rows = 0;
};

// `kinds` gives each kind's direction (the definitions' IN and OUT kinds).
ProfitResult FillPrftAll(db::Connection& year, db::Connection& mst, db::Connection& work,
                         const services::stock::KindLists& kinds, const ProfitRequest& r, qint64 previousRun,
                         const Progress& progress = {});
ProfitResult FillPrftSale(db::Connection& year, db::Connection& mst, db::Connection& work,
                          const services::stock::KindLists& kinds, const ProfitRequest& r, qint64 previousRun,
                          const Progress& progress = {});

} // namespace vv::reports
