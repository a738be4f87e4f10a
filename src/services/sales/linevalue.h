#pragma once
// The value of an item-document line as the sales and purchase windows total
// it while it is typed: rate x quantity less the discount, plus the line's
// tax with the tax in the products (but not for an included tax on MRP,
// which the rate already holds), plus (sales) the add-on value of free
// goods. The free quantity earns no value. A stored line's amounts are read
// through the one definition in services/sales/lineamounts.h, which a test
// holds equal to these routines.

#include <QString>

namespace vv::services::sales {

// The tax type code of an MRP-inclusive tax.
inline constexpr int kTaxInclusive = 6;

// Sales line. Add-other and less-other take no part.
double CalTotAmt(double dblRate, double dblQty, double dblDisc, double dblTax, int intTaxId, int iTaxPos,
                 int iMRPRate, double VXAddOnFG, double VXAddOth, double VXLessOth);
// Purchase line: the same without the add-on value.
double CalTotAmt(double rate, double qty, double discount, double tax, int taxCode, int taxPosition, int taxBase);

} // namespace vv::services::sales
