#pragma once
// What the ledger outputs make of a run's rows: the text print "Ledger.txt"
// (page heading, column heading and body, footer with the page and period
// sums) and the lines of the ledger screen. The bank book prints the same
// body under its own heading. Both take the run's rows as they are read.

#include "reports/common/reportscreen.h"
#include "services/reports/ledger.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vv::reports {

struct LedgerHeading {
    QString title = QStringLiteral("  Ledger of ");  // "  Bank Ledger of " for the bank book
    QString accountName;
    QDate from, to;
};

// The text of page groups `firstPage` onwards, each line handed to `line` as
// it is made: a long ledger is never held whole. Every row of a run is in
// page group 1, so a first page above 1 gives no line at all, and so does a
// run without rows.
void ledgerText(const LedgerRows& rows, const LedgerHeading& heading, int firstPage,
                const std::function<void(const QString&)>& line);

// The page heading of a page group: the first-page form (company lines,
// title, period and page) or the later-page form.
QStringList ledgerHeadingText(const LedgerHeading& heading, int page, int pages, bool firstPageForm);

// The texts of the amounts, as the prints and the screen show them.
QString innerText(double innerCol, bool plain);  // "" for 0; "600.00Dr", or "600Dr" when plain
QString amountText(double amount);               // "" for 0, else "#########0.00"
QString balanceText(double balance);             // "" for 0; "250.00Cr"

// The ledger screen: columns, and the lines of a run with the total lines.
enum LedgerColumn {
    colDate, colDocNo, colType, colParticulars, colInner, colDebit, colCredit, colBalance, colTrnId, colDocId, colMdlId
};
std::vector<ScreenColumn> ledgerColumns();
// The lines of one row (the row, then its narration and cheque lines), and
// how many they are; the two total lines after the last row.
void ledgerRowLines(const LedgerRow& row, std::vector<ScreenLine>& out);
int ledgerRowLineCount(bool hasNarration, bool hasCheque);
void ledgerTotalLines(const LedgerSums& sums, std::vector<ScreenLine>& out);
constexpr int kLedgerTotalLines = 2;

} // namespace vv::reports
