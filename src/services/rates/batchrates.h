#pragma once
// The rates at which a batch came in or went out, read from its movement
// rows (PrdEntDet), and the rate at which a product last moved for a party,
// read from the item documents. Of several rows up to a date the latest day
// wins, then the highest id (GetBatchRate: the highest Rate1, then Rate2).
//
// The service functions throw. GetBatchRate shows its message and gives 0;
// the other library routines let an error through to the calling window.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace vv::services::rates {

inline constexpr std::array<int, 8> kBatchRateReceipts{92, 94, 96, 99, 101, 117, 119, 192};
inline constexpr std::array<int, 7> kBatchDocReceipts{92, 94, 96, 99, 101, 117, 119};
inline constexpr std::array<int, 3> kBatchPurchases{92, 94, 96};
inline constexpr std::array<int, 4> kBatchIssues{93, 95, 97, 210};

// Where batch rows are looked for: the company's year, the godown and
// location when above 0.
struct BatchRateScope {
    int companyId = 0;
    int yearId = 0;
    int godownId = 0;
    int locationId = 0;
};

// Which 1 PrdRate, 2 MRPRate, 3 Rate1, 4 Rate2 of the batch's latest receipt
// (transfers in included), in the asked unit; another which gives 0.
double batchRate(db::Connection& year, db::Connection& mst, const BatchRateScope& scope, long batchId,
                 const QDate& date, int unitId, int which);
// Which 1 MRPRate, 2 Rate1, 3 Rate2 of the batch's latest receipt (no
// transfers), per first unit; another which gives 0.
double batchDocRate(db::Connection& year, db::Connection& mst, const BatchRateScope& scope, long productId,
                    long batchId, const QDate& date, int which);
// The same for many batches at once (batch id and its product), in one query:
// the rate of each batch that has a receipt up to the date.
std::map<long, double> batchDocRates(db::Connection& year, db::Connection& mst, const BatchRateScope& scope,
                                     const std::vector<std::pair<long, long>>& batchProducts, const QDate& date,
                                     int which);
// The base rate at which the batch (batch 0 or less: the product, from the
// documents) came in by purchase, goods received or sales return.
double batchPurchaseRate(db::Connection& year, const BatchRateScope& scope, long productId, long batchId,
                         const QDate& date);
// The base rate of the batch's first receipt up to the date (its receipts and
// its opening stock, kBatchDocReceipts; the earliest day, then the lowest id),
// in whatever godown it came in: the batch's cost as a sale's purchase rate.
double batchFirstReceiptRate(db::Connection& year, int companyId, int yearId, long batchId, const QDate& date);
// The base rate of the batch's latest inward movement up to the date (its
// receipts and its opening stock, kBatchDocReceipts).
double batchInwardRate(db::Connection& year, const BatchRateScope& scope, long batchId, const QDate& date);
// The base rate of the batch's latest issue (sale, challan, purchase return, retail sale).
double batchIssueRate(db::Connection& year, const BatchRateScope& scope, long batchId, const QDate& date);

// The rate of the product's latest line among documents of the kinds, in the
// asked unit: which 1 by the party's type (equal to the company's type: the
// line's own rate; 0 none: MRP; 2 stockist: Disc2Rate; 3 retail: Disc2Val),
// which 2 the MRP. With position 11 of the company's options "2", the rate
// master's party sale rate instead.
double lastTransactionRate(db::Connection& sys, db::Connection& mst, db::Connection& year, int companyId, int yearId,
                           const QDate& date, long productId, const std::vector<int>& kinds, long partyId,
                           int godownId, int locationId, int unitId, int which);

} // namespace vv::services::rates

namespace vv {

// Always reads the working year file; the connection given is not used.
double GetBatchRate(db::Connection* cn, int companyId, int yearId, long batchId, const QDate& date, int unitId,
                    int godownId, int locationId, int which);
double GetBatchDocRate(db::Connection* cn, int companyId, int yearId, long productId, long batchId, const QDate& date,
                       int godownId, int locationId, int which);
double GetBatchPurRate(db::Connection* cn, int companyId, int yearId, long productId, long batchId, const QDate& date,
                       int godownId, int locationId);
double GetBatchBasRate(db::Connection* cn, int companyId, int yearId, long productId, long batchId, const QDate& date,
                       int godownId, int locationId);
// `kinds` is a comma list of document kinds ("92").
double GetLastTrnRate(db::Connection* cnSys, db::Connection* cnMst, db::Connection* cnYear, int companyId, int yearId,
                      const QDate& date, long productId, const QString& kinds, long partyId, int godownId,
                      int locationId, int unitId, int which);

} // namespace vv
