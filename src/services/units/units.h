#pragma once
// Unit conversion of a product's quantities and rates over its UnitCnv rows
// (masters file): one FrUnitId is Factor ToUnitId. Unit 0 stands for the
// product's first unit. The service functions throw; the library routines
// below them (GetCnvQty, CnvRate, GetUnit) show their message and go on.

#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vv::services::units {

// What the windows that store a base quantity show when they refuse a line.
inline const QString kNoConversionText =
    QStringLiteral("No unit conversion is defined for this product between these units.");

// No conversion path between two units of a product: no rows, a walk that
// stops short, or a closed chain that never reaches the unit.
class NoConversion : public ServiceError {
public:
    NoConversion() : ServiceError(0, kNoConversionText) {}
};

struct CnvRow {
    int from = 0;
    int to = 0;
    std::optional<double> factor;  // nullopt when the stored Factor is Null
};

// The factor that turns a quantity of `from` into one of `to` over one
// product's rows (in id order): a direct row, else a reverse row, else a walk
// from unit to unit that ends after as many steps as there are rows. Throws
// NoConversion without a path, ServiceError for a Factor that cannot be used.
double conversionFactor(const std::vector<CnvRow>& rows, int from, int to);

// The product's first unit (PrdUnit1Id); 0 when the product or the unit is missing.
int firstUnit(db::Connection& mst, long productId);
// One product's conversion rows of the company, in id order.
std::vector<CnvRow> conversionRows(db::Connection& mst, int companyId, long productId);

// Conversions of one company, its UnitCnv rows and its products' first units
// read once (or those of one product), for callers that convert many lines.
class UnitConverter {
public:
    UnitConverter(db::Connection& mst, int companyId);                  // every product
    UnitConverter(db::Connection& mst, int companyId, long productId);  // one product
    UnitConverter(db::Connection& mst, int companyId, const std::vector<long>& productIds);  // these products

    int firstUnit(long productId) const;
    // `from`/`to` 0 are replaced by the first unit. Throws NoConversion.
    double qty(long productId, int from, int to, double quantity) const;
    // The readers' value: the quantity unchanged where no path exists; a
    // factor that cannot be used shows "GetCnvQty " with the error and the
    // quantity stands.
    double qtyOrKeep(long productId, int from, int to, double quantity) const;

private:
    const std::vector<CnvRow>& rowsOf(long productId) const;
    std::unordered_map<long, std::vector<CnvRow>> m_rows;
    std::unordered_map<long, int> m_first;
};

// Quantity of `from` expressed in `to`. A 0 in either unit is replaced by the
// product's first unit and handed back. Throws NoConversion without a path.
double convertQty(db::Connection& mst, int companyId, long productId, int& from, int& to, double quantity);

// A rate per `to` from a rate per `from` (callers pass quantity 1): the rate
// rounded to two decimals when the units are equal as passed, else the rate
// over the converted quantity (the rate itself when that is 0). Throws as convertQty.
double convertRate(db::Connection& mst, int companyId, long productId, int& from, int& to, double quantity,
                   double rate);

// Short name of the product's unit number 1, 2 or 3; "" for another number,
// a missing product or unit.
QString unitShortName(db::Connection& mst, long productId, int unitNumber);

// Stores one conversion of a product: the company/product/from/to row gets
// the new factor, else a row with the next UnitCnvId is added. Runs inside
// the caller's transaction when one is open, else in one of its own.
// Returns the row's id.
long saveConversionPair(db::Connection& mst, int companyId, long productId, int from, int to, double factor);

} // namespace vv::services::units

namespace vv {

// The library routines (masters connection of the working context). Errors
// show their message and the quantity, rate or name comes back as the rules
// give it; a missing conversion leaves the quantity unchanged.
double GetCnvQty(int companyId, long productId, int& fromUnit, int& toUnit, double quantity);
double CnvRate(int companyId, long productId, int& fromUnit, int& toUnit, double quantity, double rate);
QString GetUnit(long productId, int unitNumber);

} // namespace vv
