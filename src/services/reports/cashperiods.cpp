/*
 * Drives a cash book visitor over ledger rows: each row is tested for a period break, handed out,
 * and only then taken into the state and totals. walkCashBook feeds a whole vector through the
 * same CashBookWalk that callers can feed row by row.
 */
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

namespace {
// The period key as a number: the same order and equality as its text.
qint64 periodNumber(const QDate& d, CashPeriod period)
{
    const qint64 month = qint64(d.year()) * 100 + d.month();
    return period == CashPeriod::Daily ? month * 100 + d.day() : month;
}
} // namespace

void CashBookWalk::add(const LedgerRow& r)
{
    const size_t i = m_index++;
    const bool dated = r.docDate.isValid();
    const qint64 key = dated ? periodNumber(r.docDate, m_period) : 0;
    // The index counts from 0. With row 1 on 31 March and row 2 on 1 April, daily keys 20240331
    // and 20240401 differ, so the break comes before row 2.
    if (dated && i >= 2 && key != m_stored)
        m_visitor.periodBreak(m_state);
    m_visitor.row(r, i);
    if (dated) {
        // Set after the break test, so a break shows the balance before the new period.
        m_state = CarryForward::of(r.balAmt);
        if (i >= 1)
            m_stored = key;
    }
    m_totals.add(r);
}

void CashBookWalk::finish() { m_visitor.closing(m_state, m_totals); }

void walkCashBook(const std::vector<LedgerRow>& rows, CashPeriod period, CashBookVisitor& visitor)
{
    CashBookWalk walk(period, visitor);
    for (const LedgerRow& r : rows)
        walk.add(r);
    walk.finish();
}

} // namespace vv::reports
