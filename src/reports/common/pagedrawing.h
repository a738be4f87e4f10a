#pragma once
// The cash book and the bank book drawn on the default printer: a page loop
// at font size 10 in twips, the first-page and continuation headings, and the
// books' bodies and footers as tables of columns (position, width,
// alignment) drawn by one routine.
//
// Every line drawn after the first heading goes through the page-end test:
// when the line would reach the end of the sheet it goes to the top of the
// next one, under the continuation heading. The run totals start at 0 for
// every print.

#include "platform/print/pagecanvas.h"
#include "services/reports/cashperiods.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vv::reports {

enum class DrawnBook { Cash, Bank };

struct BookDrawing {
    DrawnBook book = DrawnBook::Cash;
    CashPeriod period = CashPeriod::Monthly;  // the cash book's breaks and title
    QString accountName;
    QDate from, to;
    int firstPage = 1;
};

// "       Daily Cash Ledger of ", "       Monthly Cash Ledger of " or "       Bank Ledger of ".
QString drawnTitle(const BookDrawing& d);

// Draws pages `firstPage` onwards of the run on `canvas` and ends the
// document, reading the rows as it draws them (the bank book twice: it
// counts its sheets first). Throws what the canvas throws.
void drawBook(print::PageCanvas& canvas, const LedgerRows& rows, const BookDrawing& d);
void drawBook(print::PageCanvas& canvas, const std::vector<LedgerRow>& rows, const BookDrawing& d);

// The same on the default printer. A printer that cannot be had or fails
// shows each drawing step's message ("(Print DetailW) ", …) and goes on.
void printBook(const LedgerRows& rows, const BookDrawing& d);
void printBook(const std::vector<LedgerRow>& rows, const BookDrawing& d);

} // namespace vv::reports
