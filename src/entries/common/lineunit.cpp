/*
 * Works out how many new units make one former unit of a product, and returns a failed conversion
 * as a message instead of an exception.
 */
#include "entries/common/lineunit.h"

#include "services/servicecommon.h"
#include "services/units/units.h"

#include <cmath>
#include <exception>

namespace vv::entries {

LineUnitFactor lineUnitFactor(const services::units::UnitConverter* units, long productId, int oldUnit, int newUnit)
{
    if (oldUnit == newUnit)
        return {};
    double factor = 0;
    try {
        if (!units)
            throw services::units::NoConversion();
        factor = units->qty(productId, oldUnit, newUnit, 1);
    } catch (const std::exception& e) {
        const auto* se = dynamic_cast<const services::ServiceError*>(&e);
        return {false, 0, se ? se->description() : QString::fromStdString(e.what())};
    }
    // Callers divide rates by this factor, so zero or a non-finite value counts as no conversion.
    if (factor == 0 || !std::isfinite(factor))
        return {false, 0, services::units::kNoConversionText};
    return {true, factor, QString()};
}

} // namespace vv::entries
