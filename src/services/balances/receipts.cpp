#include "services/balances/receipts.h"

namespace vv::balances {

LastReceipt lastReceipt(db::Connection& year, int companyId, qint64 partyId, const QDate& upTo)
{
    LastReceipt last;
    if (partyId == 0 || !upTo.isValid())
        return last;
    // Dates are ISO text and may carry a time: "on or before" is "before the
    // next day", and the day alone decides which receipt is the latest.
    const db::Recordset rs = year.query(
        QStringLiteral("Select substr(f1.DocDate, 1, 10), f2.Amt from File2 f2 cross join File1 f1 "
                       "on f1.File1Id = f2.File1Id where f2.ActId = ? And f1.DocId = '67' And f1.NewId = ? "
                       "And f1.DocDate < ? order by substr(f1.DocDate, 1, 10) desc, f1.File1Id desc, "
                       "f2.File2Id desc limit 1"),
        {partyId, companyId, upTo.addDays(1)});
    if (rs.empty())
        return last;
    last.date = QDate::fromString(rs.field(0, 0).toString(), Qt::ISODate);
    last.amount = rs.field(0, 1).toDouble();
    return last;
}

} // namespace vv::balances
