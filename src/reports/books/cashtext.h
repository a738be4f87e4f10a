#pragma once
// What the cash book's text print and screen make of a run: "CashLedger.txt"
// (the ledger's headings under the cash book's title, the body with its day
// or month breaks, the footer with the final carry-forward line and the
// totals) and the lines of the cash ledger screen. Both walk the run through
// walkCashBook().

#include "reports/books/ledgertext.h"
#include "reports/common/reportscreen.h"
#include "services/reports/cashperiods.h"

#include <QStringList>
#include <vector>

namespace vv::reports {

// "  Daily Cash Ledger of " or "  Monthly Cash Ledger of ".
QString cashTitle(CashPeriod period);

// The text of pages `firstPage` onwards; every row is on page 1.
QStringList cashText(const std::vector<LedgerRow>& rows, const LedgerHeading& heading, CashPeriod period,
                     int firstPage);

enum CashColumn { cashDate, cashDocNo, cashType, cashParticulars, cashInner, cashDebit, cashCredit, cashTrnId,
                  cashDocId, cashMdlId };
std::vector<ScreenColumn> cashColumns();
std::vector<ScreenLine> cashLines(const std::vector<LedgerRow>& rows, CashPeriod period);

} // namespace vv::reports
