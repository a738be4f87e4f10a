#include "services/balances/receipts.h"

namespace vv::balances {

namespace {

// The company's latest receipts tried first: an active party's last receipt
// is nearly always among them, and a party without one costs only these.
constexpr int kRecentReceipts = 16;

LastReceipt fromRow(const db::Recordset& rs)
{
    LastReceipt last;
    if (rs.empty())
        return last;
    last.date = QDate::fromString(rs.field(0, 0).toString(), Qt::ISODate);
    last.amount = rs.field(0, 1).toDouble();
    return last;
}

} // namespace

LastReceipt lastReceipt(db::Connection& year, int companyId, qint64 partyId, const QDate& upTo)
{
    if (partyId == 0 || !upTo.isValid())
        return {};
    // Dates are ISO text and may carry a time: "on or before" is "before the
    // next day", and the day alone decides which receipt is the latest. Both
    // reads take the receipts in that order, the day then the highest File1Id.
    const QDate next = upTo.addDays(1);
    // The company's latest receipts from their index, newest first, each
    // looked up among the party's lines by its key: when one of them names
    // the party, the first that does is the party's last receipt.
    const db::Recordset recent = year.query(
        QStringLiteral("Select r.Day, f2.Amt from (Select File1Id, substr(DocDate, 1, 10) as Day from File1 "
                       "where NewId = ? And DocId = '67' And substr(DocDate, 1, 10) < ? "
                       "order by substr(DocDate, 1, 10) desc, File1Id desc limit ?) r "
                       "cross join File2 f2 on f2.ActId = ? And f2.File1Id = r.File1Id "
                       "order by r.Day desc, r.File1Id desc, f2.File2Id desc limit 1"),
        {companyId, next, kRecentReceipts, partyId});
    if (!recent.empty())
        return fromRow(recent);
    // Else the party's own lines, through their index.
    return fromRow(year.query(
        QStringLiteral("Select substr(f1.DocDate, 1, 10), f2.Amt from File2 f2 cross join File1 f1 "
                       "on f1.File1Id = f2.File1Id where f2.ActId = ? And f1.DocId = '67' And f1.NewId = ? "
                       "And f1.DocDate < ? order by substr(f1.DocDate, 1, 10) desc, f1.File1Id desc, "
                       "f2.File2Id desc limit 1"),
        {partyId, companyId, next}));
}

} // namespace vv::balances
