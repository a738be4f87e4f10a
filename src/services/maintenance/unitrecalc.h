#pragma once
// Recalculating the first-unit figures of the open year after unit
// conversions changed: BasQty and BasRate of the opening-stock entry's rows
// (OpStk, RefId 1), the item-document lines (SPDet), the stock lines of their
// stock entries (links of module 20 and of module 2) and of the excess and
// shortage vouchers (SF2), and the batch movements of the year (PrdEntDet).
//
// The distinct (product, unit) pairs are read once, their factors taken from
// the unit service into a temporary table, and each table is changed by one
// UPDATE joined with it, all in one transaction on the year file. A unit
// without a conversion path keeps factor 1 (the quantity as it stands).
// SPDet, SF2 and OpStk hold their figures with two decimals; PrdEntDet keeps
// them unrounded, as the writer stores them.

#include "services/maintenance/run.h"

namespace vv::maintenance {

struct UnitScope {
    int companyId = 0;
    int yearId = 0;
};

// The rows changed, by table, for the caller's information.
struct UnitRecalcResult {
    int opening = 0, lines = 0, stockLines = 0, batchRows = 0;
};

// Unit factors for set-based statements: fills temp.unit_factor (PrdId,
// UnitId, Factor: the first-unit quantity of one unit; 1 without a path or
// for unit 0) for the (product, unit) pairs `pairsSql` returns.
void fillUnitFactors(db::Connection& year, db::Connection& mst, int companyId, const QString& pairsSql,
                     const db::Params& params);

// Inside a step of a run on the year file (`step.cn`); `mst` gives the factors.
UnitRecalcResult recalcUnits(MaintenanceStep& step, db::Connection& mst, const UnitScope& scope);

} // namespace vv::maintenance
