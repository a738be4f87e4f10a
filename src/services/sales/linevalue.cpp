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
    if (taxPosition == 2 && !(taxBase == 1 && taxCode == kTaxInclusive))
        total += tax;
    return total;
}

QString lineValueSql(const QString& d, int taxPosition, int taxBase, bool addOn)
{
    // The tax code is the number in the first character (a letter reads 0).
    QString tax;
    if (taxPosition == 2)
        tax = taxBase == 1 ? QStringLiteral(" + CASE WHEN CAST(substr(coalesce(%1.PrdExt5, ''), 1, 1) AS INTEGER) = %2 "
                                            "THEN 0 ELSE coalesce(%1.ExPUnit, 0) END")
                                 .arg(d)
                                 .arg(kTaxInclusive)
                           : QStringLiteral(" + coalesce(%1.ExPUnit, 0)").arg(d);
    const QString add = addOn ? QStringLiteral(" + coalesce(%1.AddOnFG, 0)").arg(d) : QString();
    return QStringLiteral("(coalesce(%1.Rate, 0) * coalesce(%1.Qty, 0) - (coalesce(%1.Disc1Val, 0) + "
                          "coalesce(%1.Disc3Val, 0))%2%3)")
        .arg(d, tax, add);
}

} // namespace vv::services::sales
