#pragma once
// How every output of the cash book reads a run of ActLedg: where the days or
// months break, what the carry-forward and brought-forward lines show, and
// the two kinds of totals. The text, the drawing and the screen walk a run
// through walkCashBook() and keep no period key or balance state of their own.
//
// Rules:
//   - the period key of a dated row is its date as "yyyyMMdd" (daily) or
//     "yyyyMM" (monthly); detail rows carry no date and take no part;
//   - rows are counted from 1; a break falls before a dated row from the
//     third on whose key differs from the stored one; a dated row from the
//     second on stores its key. So no break ever falls between the opening
//     row and the first voucher, whatever their dates;
//   - after each dated row (the opening row too) the carry-forward state is
//     taken from its BalAmt: a balance B below 0 gives |B| with " Dr" on the
//     debit side, else B with " Cr" on the credit side. The opening row's
//     BalAmt is 0, a zero balance;
//   - the carry-forward line shows the balance on the side opposite to it,
//     the brought-forward line on its own side; a zero balance shows none;
//   - after the last row one more carry-forward line;
//   - totals: with the opening row all rows, without it those whose trimmed
//     DocIND is not "0".

#include "services/reports/ledger.h"

#include <QString>
#include <vector>

namespace vv::reports {

enum class CashPeriod { Daily, Monthly };

// The carry-forward state after a dated row.
struct CarryForward {
    double balance = 0;    // the absolute balance
    bool credit = false;   // a credit (negative) balance: " Dr", on the debit side
    double debitSide() const { return credit ? balance : 0.0; }
    double creditSide() const { return credit ? 0.0 : balance; }
    // " Dr" or " Cr" after the balance written by the output's own form.
    QString label() const { return credit ? QStringLiteral(" Dr") : QStringLiteral(" Cr"); }

    static CarryForward of(double balAmt);
};

QString cashPeriodKey(const QDate& date, CashPeriod period);

// What a walk hands out, in order: a break before a row (with the state the
// carry-forward line shows), each row, and after the last row the closing
// state with the run's totals.
class CashBookVisitor {
public:
    virtual ~CashBookVisitor() = default;
    virtual void periodBreak(const CarryForward& state) = 0;
    // `index` counts from 0; the opening row is 0.
    virtual void row(const LedgerRow& row, size_t index) = 0;
    virtual void closing(const CarryForward& state, const LedgerSums& totals) = 0;
};

// The same walk fed one row at a time, for an output that reads the run as
// it goes: add() each row in order, then finish() once.
class CashBookWalk {
public:
    CashBookWalk(CashPeriod period, CashBookVisitor& visitor) : m_period(period), m_visitor(visitor) {}
    void add(const LedgerRow& row);
    void finish();

private:
    CashPeriod m_period;
    CashBookVisitor& m_visitor;
    CarryForward m_state;
    LedgerSums m_totals;
    qint64 m_stored = 0;  // the stored period key, as a number (0: none yet)
    size_t m_index = 0;
};

void walkCashBook(const std::vector<LedgerRow>& rows, CashPeriod period, CashBookVisitor& visitor);

} // namespace vv::reports
