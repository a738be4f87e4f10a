#pragma once
// What the cash book's text print and screen make of a run: "CashLedger.txt"
// (the ledger's headings under the cash book's title, the body with its day
// or month breaks, the footer with the final carry-forward line and the
// totals) and the lines of the cash ledger screen. Both walk the run through
// the cash book's walk as they read it.

#include "reports/books/ledgertext.h"
#include "reports/common/reportscreen.h"
#include "services/reports/cashperiods.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace vv::reports {

// "  Daily Cash Ledger of " or "  Monthly Cash Ledger of ".
QString cashTitle(CashPeriod period);

// The text of pages `firstPage` onwards; every row is on page 1. Each line
// goes to `line` as it is made, so a long book is never held whole.
void cashText(const LedgerRows& rows, const LedgerHeading& heading, CashPeriod period, int firstPage,
              const std::function<void(const QString&)>& line);
QStringList cashText(const std::vector<LedgerRow>& rows, const LedgerHeading& heading, CashPeriod period,
                     int firstPage);

enum CashColumn { cashDate, cashDocNo, cashType, cashParticulars, cashInner, cashDebit, cashCredit, cashTrnId,
                  cashDocId, cashMdlId };
std::vector<ScreenColumn> cashColumns();
// The screen's lines: a period break's three, a row's (the row, then its
// narration and cheque lines; `index` 0 is the opening row) and how many,
// and after the last row the final carry-forward line and the total line.
void cashBreakLines(const CarryForward& state, std::vector<ScreenLine>& out);
void cashRowLines(const LedgerRow& row, size_t index, std::vector<ScreenLine>& out);
int cashRowLineCount(bool hasNarration, bool hasCheque);
void cashClosingLines(const CarryForward& state, const LedgerSums& totals, std::vector<ScreenLine>& out);
constexpr int kCashBreakLines = 3;
constexpr int kCashClosingLines = 2;

} // namespace vv::reports
