#pragma once
// A product's unit conversions as its conversion window keeps them, and the
// same units and factors given to every product of a sub group in one step.
// The rows are UnitCnv of the masters file: one FrUnitId is Factor ToUnitId,
// at most one row per company, product and pair of units (the pair writer of
// services/units), and never a pair beside its reverse.
//
// A factor is a number above 0 typed whole: "1/4" or "1.2.3" would be read
// only in part, so they are refused like 0, "" and ".".

#include "services/masters/products/common.h"
#include "platform/db/connection.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vv::masters::products {

// A unit as the conversion windows offer it: its id and UnitName.
struct UnitChoice {
    int id = 0;
    QString name;
};

// The company's product of that name (trimmed and upper-cased on both sides); 0 when none.
long productIdByName(db::Connection& mst, int companyId, const QString& name);
// The product's units in their order: the first, then the second and the
// third when above 0. A product without a first unit offers none.
std::vector<UnitChoice> productUnits(db::Connection& mst, long productId);
// Every unit, in id order.
std::vector<UnitChoice> allUnits(db::Connection& mst);

// The value of a factor box; nullopt unless the trimmed text is a number
// (digits with at most one point) above 0.
std::optional<double> factorOf(const QString& text);

struct ConversionLine {
    long id = 0;  // UnitCnvId
    int from = 0;
    int to = 0;
    double factor = 0;
    QString text;  // "Box = 10 X Strip"
};
// The company's conversions of the product, in id order.
std::vector<ConversionLine> productConversions(db::Connection& mst, int companyId, long productId);
std::optional<ConversionLine> findConversion(db::Connection& mst, long conversionId);

// The first check a conversion of one product fails, in the order they are made.
enum class CnvFault {
    None,
    NoFromUnit,      // "Select Unit."
    NoToUnit,        // "Select Unit."
    NoFactor,        // "Enter factor value."
    SameUnit,        // "Covnersion Definition can not have same unit on both side."
    ReverseDefined,  // "Unt conversion already defined."
};
QString cnvFaultText(CnvFault fault);

struct CnvInput {
    int from = 0;  // unit ids; 0 when none is chosen
    int to = 0;
    QString factor;  // as typed
};
CnvFault checkConversion(db::Connection& mst, int companyId, long productId, const CnvInput& in);
// Stores the pair (a re-save replaces the factor) all or nothing (in one
// transaction, or under a savepoint inside the caller's), with
// the checks made again inside it; a check failed meanwhile refuses the
// save. Returns the row's id.
long saveConversion(db::Connection& mst, int companyId, long productId, const CnvInput& in);
// False when the row is no longer there.
bool deleteConversion(db::Connection& mst, long conversionId);

// PrdGrpName of the sub group; "" when there is none.
QString subGroupName(db::Connection& mst, long subGroupId);

// The units and factors given to the products of one sub group. A pair is
// complete when both its units are chosen and its factor is not blank; an
// incomplete pair is left out.
struct SubGroupCnv {
    long subGroupId = 0;
    int base = 0, second = 0, third = 0;  // 0: no choice
    QString factor1;                      // second units per base unit
    QString factor2;                      // third units per second unit
    bool all = false;  // every product (its conversions replaced), else only those without any
    bool firstComplete() const;
    bool secondComplete() const;
};

// The first refusal of a sub-group run, before anything is written.
enum class ApplyFault {
    None,
    Factor1,      // "Enter factor value."
    SameUnit1,    // base and second unit equal
    Factor2,      // "Enter factor value."
    SameUnit2,    // second and third unit equal
    ThirdIsBase,  // "Unt conversion already defined.": the second pair would reverse the first
};
ApplyFault checkApply(const SubGroupCnv& in);
QString applyFaultText(ApplyFault fault);

struct ApplyOutcome {
    int products = 0;  // products of the sub group
    int changed = 0;   // products written
};
// Called after each product with the number done and the count.
using ApplyProgress = std::function<void(int done, int count)>;
// Runs over the company's products of the sub group, each product in a
// transaction of its own: a failure stops the run at that product, the
// products before it stay written. With `all`, each product loses its conversions and gets
// the complete pairs, its units set from them; otherwise only a product
// without any conversion gets them, and only when the first pair is complete.
// Refuses (throws) input that checkApply refuses.
ApplyOutcome applyToSubGroup(db::Connection& mst, int companyId, const SubGroupCnv& in,
                             const ApplyProgress& progress = {});

} // namespace vv::masters::products
