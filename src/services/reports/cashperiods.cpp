#include "services/reports/cashperiods.h"

#include <cmath>

namespace vv::reports {

CarryForward CarryForward::of(double balAmt)
{
    CarryForward s;
    s.credit = balAmt < 0;
    s.balance = std::fabs(balAmt);
    return s;
}

QString cashPeriodKey(const QDate& date, CashPeriod period)
{
    return date.toString(period == CashPeriod::Daily ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyyMM"));
}

void walkCashBook(const std::vector<LedgerRow>& rows, CashPeriod period, CashBookVisitor& visitor)
{
    CarryForward state;
    LedgerSums totals;
    QString stored;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LedgerRow& r = rows[i];
        const bool dated = r.docDate.isValid();
        const QString key = dated ? cashPeriodKey(r.docDate, period) : QString();
        if (dated && i >= 2 && key != stored)
            visitor.periodBreak(state);
        visitor.row(r, i);
        if (dated) {
            state = CarryForward::of(r.balAmt);
            if (i >= 1)
                stored = key;
        }
        totals.add(r);
    }
    visitor.closing(state, totals);
}

} // namespace vv::reports
