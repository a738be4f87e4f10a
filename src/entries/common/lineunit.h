#pragma once
// A line moved to another unit of its product keeps what it holds: its
// quantities multiply, and its rates divide, by how many of the new unit
// make one of its former unit. Shared by the item grids whose lines change
// unit by their own figures (a sales line, a return line without batches).

#include <QString>

namespace vv::services::units {
class UnitConverter;
}

namespace vv::entries {

struct LineUnitFactor {
    bool ok = true;
    double factor = 1;  // new units in one former unit
    QString message;    // why there is none (no conversion joins the units)
};

// The factor from `oldUnit` to `newUnit` of the product; 1 for the same unit.
LineUnitFactor lineUnitFactor(const services::units::UnitConverter* units, long productId, int oldUnit, int newUnit);

} // namespace vv::entries
