#pragma once
// What some layouts print besides the document and its party, read in the
// same reading step before the bill file is touched: the account of the
// document's contact (SP.CNTId) with its third address line, the posted
// account's balance at the bill date and its last receipt, the user who saved
// the document, the installation's credit line, and the time of the print.
// Reading only. Failures are thrown (db::Error), except the balance, which
// ZNActBal reports itself and counts as 0.

#include "printing/textbill/printdoc.h"

#include <QTime>
#include <functional>

namespace vv::printing::textbill {

void readExtras(PrintDoc& doc, const ReadNeeds& needs);

// The user name of the id: "Super User" for -1, "" for an id without a row.
QString preparedBy(int userId);

// The installation setting the feet print as their credit line; "" unless set.
inline const QString kCreditTextKey = QStringLiteral("BillCreditText");

// The time of day a print carries; the clock is the computer's unless a test
// puts another. setPrintClock returns the one it replaces; an empty one puts
// the computer's back.
QTime printTime();
std::function<QTime()> setPrintClock(std::function<QTime()> clock);

} // namespace vv::printing::textbill
