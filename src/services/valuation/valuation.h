#pragma once
// The value of the stock held on a date: every product's quantity (stock
// positions) times a rate chosen by a rate basis, summed; on the first day of
// the year the opening stock at its own rates. Read only.
//
// Rate bases, each source tried only while the rate found so far is 0:
//   1 last purchase line, then the opening-stock rate, then the last kind-147 line;
//   2 last sale line;
//   3 general purchase rate of the master, then as basis 1;
//   4 general sale rate of the master;
//   5 landed rate of the last purchase line, then as basis 1;
//   any other basis values every product at 0.
//
// stockValue throws; GetStkVal shows "GetStkVal " with the error and gives 0.

#include "platform/db/connection.h"
#include "services/servicecommon.h"
#include "services/stock/stock.h"
#include "services/valuation/ratemethod.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace vv::services::valuation {

// The kinds whose last line gives the purchase and the sale rate.
inline const QString kPurchaseKinds = QStringLiteral("1,6,8,13,86,92,107,109,111,113,115,117,119,121,123,134,150,151,170");
inline const QString kSaleKinds =
    QStringLiteral("2,5,7,14,87,93,108,110,112,114,116,118,120,122,124,135,141,146,148,161,165");

struct ValuationRequest {
    int companyId = 0;
    int yearId = 0;
    QDate yearFrom;    // first day of the open year
    QDate date;
    PosKind kind = PosKind::Closing;
    int basis = 1;
    long subGroupId = 0;  // 0: every product of the company
    int godownId = 0;     // 0: every godown
    int locationId = 0;
    int unitChoice = 0;   // 1 the second unit, 2 the third, anything else the first
    int costId = 0;       // 0: every cost centre
};

// Told the number of products before the walk (value 0) and each product
// valued (value 1..maximum).
using Progress = std::function<void(int value, int maximum)>;

// One product of a valuation: its group, the unit it is valued in (0 the
// first), its stock and its rate by the method.
struct ValuationRow {
    long productId = 0;
    long groupId = 0;
    int unitId = 0;
    double qty = 0;
    double rate = 0;
};

// Every product of the choice (by PrdName; products without stock included):
// one grouped position read per unit in use and one statement per rate source.
// `method` is 0..4 (ratemethod.h); request.basis is not read. The rates are
// taken as on `rateDate` (invalid: the request's date).
std::vector<ValuationRow> valuationRows(db::Connection& mst, db::Connection& year, const stock::KindLists& kinds,
                                        const ValuationRequest& request, int method,
                                        RateFallBack fallBack = RateFallBack::OpeningStockThen147,
                                        const QDate& rateDate = QDate());

// The sum of qty × rate over the rows of valuationRows (basis − 1 as the
// method) whose stock is above 0.
double stockValue(db::Connection& mst, db::Connection& year, const stock::KindLists& kinds,
                  const ValuationRequest& request, const Progress& progress = {});

} // namespace vv::services::valuation

namespace vv {

// The working company and year; `kind` "OP" or "CL" (trimmed, any case).
double GetStkVal(db::Connection* cnMst, db::Connection* cnYear, const QDate& date, int basis, long subGroupId,
                 int godownId, int locationId, int unitChoice, int costId, const QString& kind,
                 const services::valuation::Progress& progress = {});

} // namespace vv
