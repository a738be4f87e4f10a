#pragma once
// Rates of a product on a date, each a read-only look-up:
// - the rate masters (masters file): a party's own rate (PrtyWRate type "2"),
//   a godown rate (PrdGdnRate), the general rate (PrtyWRate type "1"); a
//   source's row in the asked unit wins over a later row in another unit,
//   which is converted; a rate of 0 lets the next source through;
// - the last item-document line of given kinds up to a date (year file),
//   also as the landed rate after its discounts, tax and other charges;
// - the last trading sale line, and the opening stock's rate.
// Rows "up to a date" are those stored before the next day (ISO text), and
// of several rows on the latest day the one with the highest id wins.
//
// For the stock valuation every product's rate by one source comes from one
// query (the latest line or row of each product by a window function).
//
// The service functions throw; the library routines below them show their
// message and return 0.

#include "common/flatmap.h"
#include "common/liberrors.h"
#include "platform/db/connection.h"
#include "services/units/units.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vv {
class TrappedSteps;
}

namespace vv::services::rates {

// Told of a value a look-up cannot use (a Null rate, a division by a
// quantity of 0); the look-up goes on as it states.
using RateFault = std::function<void(const ErrInfo&)>;

// 1 purchase rate (PurRate), 2 sale rate (SalRate).
inline constexpr int kPurchase = 1;
inline constexpr int kSale = 2;

// A rate kept per `from` expressed per `to` (0 is the first unit): the rate
// rounded to two decimals when the units are the same as given, else divided
// by the number of `to` in one `from`; without a usable conversion the rate
// itself.
double convertedRate(const units::UnitConverter& units, long productId, int from, int to, double rate);
// The number of `to` in `quantity` of `from`; the quantity itself without a
// path, or, shown as "GetCnvQty ", with a factor that cannot be used.
double convertedQty(const units::UnitConverter& units, long productId, int from, int to, double quantity);

// The proposed rate of an entry line: the party's rate (party 1 or more), else
// the godown's (godown above 0), else the general rate. Another rate kind gives 0.
// A row that cannot give a rate (a Null rate, a conversion to 0 units) shows
// "GetPrdRate " with the error, and the next source is asked.
double productRate(db::Connection& mst, const QDate& date, long productId, int unitId, long partyId, int godownId,
                   int rateKind, int companyId);
// The general rate of the master alone; a row that cannot give a rate shows
// "PrdCurRateNo " with the error and gives 0.
double generalRate(db::Connection& mst, const QDate& date, long productId, int unitId, int rateKind, int companyId);
// The same two look-ups with each query a step of `step`: a query that fails
// (the connection not there, a table that cannot be read) is reported there
// and the next query is asked, as is a row that cannot give a rate.
double productRate(TrappedSteps& step, db::Connection* mst, const QDate& date, long productId, int unitId,
                   long partyId, int godownId, int rateKind, int companyId);
double generalRate(TrappedSteps& step, db::Connection* mst, const QDate& date, long productId, int unitId,
                   int rateKind, int companyId);

// The latest general (type "1") or party (type "2") sale rate, in whatever unit it is kept.
double generalSaleRate(db::Connection& mst, int companyId, long productId, const QDate& date);
double partySaleRate(db::Connection& mst, int companyId, long partyId, long productId, const QDate& date);
// The rate of the product's latest trading sale line (kind 7) of the company.
double lastSaleRate(db::Connection& year, int companyId, long productId, const QDate& date);

// Where the last line is looked for: the company's year, documents of the
// kinds up to the date, of the location (header) and godown (line) when above 0.
struct LineScope {
    int companyId = 0;
    int yearId = 0;
    std::vector<int> kinds;
    int godownId = 0;
    int locationId = 0;
};

// The rate of the product's last line, in the asked unit (0: the line's BasRate
// unless the line itself is in unit 0). A Null rate where it is read is told
// to `fault` and gives 0; so for the opening stock's rate. The landed rate of
// a line without quantity tells `fault` of the division and is the rate the
// line was read at.
double lastLineRate(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                    long productId, int unitId, const RateFault& fault = {});
// The landed rate of the product's last line: its value after the line's
// discounts, less the further discount, plus tax and other additions, less
// other deductions (per cent on the header), per unit. On purchase bills
// (kind 92) the second discount is Disc3Val/Disc3Rate: Disc2Rate and Disc2Val
// hold the stockist and retail rates there.
double landedRate(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                  long productId, int unitId, const RateFault& fault = {});
// The product's opening-stock rate (kinds 84, 85, 98, 99; the first row):
// unit 0 the row's BasRate, another unit its Rate converted.
double openingStockRate(db::Connection& year, db::Connection& mst, int companyId, int yearId, long productId,
                        int unitId, const RateFault& fault = {});

// Every asked product's rate by one source, keyed by product; a product
// without a row is missing. `unitOf` names the products and the unit each is
// wanted in.
using UnitOf = std::unordered_map<long, int>;
std::unordered_map<long, double> lastLineRates(db::Connection& year, db::Connection& mst, const LineScope& scope,
                                               const QDate& date, const UnitOf& unitOf);
// A last line without quantity in the asked unit keeps the rate it was read
// at, or gives 0 with `zeroWithoutQty` (for callers with fall-backs).
std::unordered_map<long, double> landedRates(db::Connection& year, db::Connection& mst, const LineScope& scope,
                                             const QDate& date, const UnitOf& unitOf, bool zeroWithoutQty = false);
// The net line rate (netRate of linevalues.h: Disc3Val as the second
// discount on purchase bills) of every asked product's last line, per asked
// unit. A last line without quantity gives 0, so the caller's fall-back is used.
std::unordered_map<long, double> netLastLineRates(db::Connection& year, db::Connection& mst, const LineScope& scope,
                                                  const QDate& date, const UnitOf& unitOf);
std::unordered_map<long, double> generalRates(db::Connection& mst, int companyId, const QDate& date, int rateKind,
                                              const UnitOf& unitOf);
// The same two sources in every godown at once (scope.godownId is not read):
// by product and the godown of its latest line there (godownPair).
using ByGodown = FlatMap<double>;
ByGodown lastLineRatesByGodown(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                               const UnitOf& unitOf);
ByGodown landedRatesByGodown(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                             const UnitOf& unitOf, bool zeroWithoutQty = false);
// The net rate per base unit of each product's latest line in each godown:
// unit-0 lines by their values plus the excise amount; others by base
// quantity and rate less the first and second discount and plus the excise
// percent, each on what the one before left; then the document's discount,
// tax and other charges. A latest line without quantity gives 0. Also by
// product over every godown of the scope.
std::unordered_map<long, double> revisedPurchaseRates(db::Connection& year, const LineScope& scope, const QDate& date,
                                                      const UnitOf& unitOf);
ByGodown revisedPurchaseRatesByGodown(db::Connection& year, const LineScope& scope, const QDate& date,
                                      const UnitOf& unitOf);
std::unordered_map<long, double> openingStockRates(db::Connection& year, db::Connection& mst, int companyId,
                                                   int yearId, const UnitOf& unitOf);
// The same through the caller's converter, which holds every product of `unitOf`.
std::unordered_map<long, double> openingStockRates(db::Connection& year, const units::UnitConverter& units,
                                                   int companyId, int yearId, const UnitOf& unitOf);

} // namespace vv::services::rates

namespace vv {

// The library routines. The masters connection is the one given (the last
// sale rate reads the working year file); errors show the routine's message
// and give 0.
double GetPrdRate(db::Connection* cnMst, const QDate& date, long productId, int unitId, long partyId, int godownId,
                  long rateKind, int companyId, int lastSaleFlag);
// Source "Tns" (year file) or "Mst" (masters file), rate kind "Pur"/"Sal"
// (read by "Mst"), both trimmed and in any case. Another source shows
// "Enter parameters properly.".
double PrdCurRateNo(db::Connection* cn, int companyId, int yearId, const QDate& date, long productId,
                    const QString& kinds, const QString& source, const QString& rateKind, int godownId, int locationId,
                    int unitId);
// Both read the working company whatever company is given.
double GetGenSalRate(long productId, const QDate& date, int companyId, db::Connection* cnMst);
double GetPrtySalRate(long partyId, long productId, const QDate& date, int companyId, db::Connection* cnMst);
// The working company; the party is not used.
double GetLstSalRate(db::Connection* cn, const QDate& date, long productId, long partyId);
// Read from the working year file.
double GetOpStkRate(int companyId, int yearId, long productId, int unitId);
// The working company and year.
double LstRvsRate(const QDate& date, long productId, const QString& kinds, int godownId, int locationId, int unitId);

} // namespace vv
