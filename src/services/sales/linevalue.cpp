/*
 * Totals a line without rounding it; the sales form calls the purchase form, so one tax condition
 * serves both.
 */
#include "services/sales/linevalue.h"

namespace vv::services::sales {

double CalTotAmt(double dblRate, double dblQty, double dblDisc, double dblTax, int intTaxId, int iTaxPos,
                 int iMRPRate, double VXAddOnFG, double /*VXAddOth*/, double /*VXLessOth*/)
{
    return CalTotAmt(dblRate, dblQty, dblDisc, dblTax, intTaxId, iTaxPos, iMRPRate) + VXAddOnFG;
}

double CalTotAmt(double rate, double qty, double discount, double tax, int taxCode, int taxPosition, int taxBase)
{
    double total = rate * qty - discount;
    // With 2 x 50, discount 10 and tax 5, position 2 gives 95, but base 1 with code 6 gives 90.
    if (taxPosition == 2 && !(taxBase == 1 && taxCode == kTaxInclusive))
        total += tax;
    return total;
}

} // namespace vv::services::sales
