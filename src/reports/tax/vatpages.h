#pragma once
// The A4 pages of the standard VAT computation: one line per bill with the
// switched-on columns of the A4 tables (Date, Doc No, the supplier's Bill No
// for "Purchase All", Party and the amounts, without the 5 % and the party's
// tax numbers), the page header, a " P.T.O. " footer at each page end and the
// grand-total line after the last bill. Pages are numbered from 1.
//
// Window mode draws on a page canvas in twips: the company lines centred
// between 360 and 11880, rules from 360 to 11520, the columns at their
// widths plus 70; a page ends when the next three lines would pass its foot.
// A wider page (landscape) moves the right-hand positions out by what it
// adds to the A4 width. Amount columns that do not fit up to the right edge
// continue on a following set of pages, which repeats the bill's own
// columns, prints its own grand totals and goes on with the page numbers.
// Text mode lays the same pages out as lines of the dot-matrix printer: a
// 12-line header, a page of 70 lines holding 55 bills and the footer line.

#include "platform/print/pagecanvas.h"
#include "services/reports/tax/taxcolumns.h"
#include "services/reports/tax/vatbreakup.h"

#include <QDate>
#include <QStringList>

namespace vv::reports {

struct VatPagesCriteria {
    QDate from, to;
    int docClass = 1;
    TaxColumns columns;
};

// Draws every page on the canvas; the caller ends the document. Throws what the canvas throws.
void drawVatPages(print::PageCanvas& canvas, const VatBreakup& r, const VatPagesCriteria& c);
// The same on the default printer, the document ended; a failure shows
// "(Displaying) " with its number and description.
void printVatPages(const VatBreakup& r, const VatPagesCriteria& c);

// The text-mode lines.
QStringList vatA4Lines(const VatBreakup& r, const VatPagesCriteria& c);
inline const QString kVatA4File = QStringLiteral("TaxA4.txt");
// Writes the lines as "TaxA4.txt" in the print folder and sends it to the
// company's text printer; false when the send failed (the file stays).
// Throws print::PrintError when the file cannot be written.
bool printVatA4Text(const VatBreakup& r, const VatPagesCriteria& c);

} // namespace vv::reports
