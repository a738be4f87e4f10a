#pragma once
// The pieces the condensed layouts share, each written once: the company's
// enlarged name and town line, the contact's address values, the 13-line
// head of the 72-line invoices and challan, the tax-invoice item line, the
// tax classes with their summary, the registration lines and the sums over
// the lines a page has printed so far.

#include "printing/textbill/fields.h"
#include "printing/textbill/frame.h"

#include <QString>
#include <QStringList>

namespace vv::printing::condensed {

using textbill::BlockInput;
using textbill::PrintDoc;
using textbill::PrintLine;

// ---- values ----
// The town line: city, " Pin - " pin, ", " state, ", " line 1, ". Phone: " phone, line 2.
QString townLine(const Context& c);
// `lead`, then (40 - length) / 2 blanks rounded half to even (none at 0 or less), then the name uncut.
QString enlargedName(const Context& c, const QString& lead);
// "dd-MM-yyyy"; empty for no date.
QString dashDate(const QDate& date);
// A batch expiry ("dd/MMM/yyyy" as stored) in another form; empty when it reads as no date.
QString expiry(const QString& stored, const QString& format);
// DocPref followed by DocNo.
QString docNumber(const PrintDoc& d);
// The contact's city line: city " - " pin; with `add3` first add3 and " ". Empty without the account.
QString contactTown(const PrintDoc& d, bool add3);
// Whole paise above zero.
bool aboveZero(double amount);

// The sum of `f` over the document lines printed so far.
template <class F>
double sumPrinted(const BlockInput& in, F f)
{
    double s = 0;
    for (int i = 0; i < in.totals.items && i < int(in.doc.lines.size()); ++i)
        s += f(in.doc.lines[size_t(i)].item);
    return s;
}

// ---- the 13-line head of the 72-line layouts ----
struct HeadShape {
    QString title;          // line 4, double width
    QString numberCaption;  // line 6: "Inv. No." or "DC. No."
    bool dueDate = true;    // line 7 carries the due date
    bool add3 = false;      // line 10 is add3 " " city " - " pin, not city " - " pin
    QString columns;        // line 12, its control character first
};
QStringList head72(const BlockInput& in, const HeadShape& shape);
// The column line of the tax invoices (136 condensed columns).
QString taxInvoiceColumns();

// The item line of the tax invoices: serial, part names, batch, expiry,
// quantities, unit, rate, discount, tax rate and the amount given.
QString taxInvoiceLine(const BlockInput& in, const PrintLine& l, double amount);

// ---- tax classes ----
enum class TaxClass { Vat0, Vat4, Vat5, Vat125, Cst, STax, Other, None };
// First match wins: code "1" at 0, 4, (5,) 12.5; "2"; "9"; any tax amount.
TaxClass taxClass(const itemdocs::ItemLine& l, bool vat5);
struct SummaryShape {
    int indent, caption, amount, rule;
    bool vat5;
};
// Written only when some class has tax; the "VAT 0%" row when it has a
// taxable amount, the others when they have tax. Over every line.
QStringList taxSummary(const PrintDoc& d, const SummaryShape& shape, double (*amount)(const itemdocs::ItemLine&));

// ---- feet ----
// VAT TIN / CST TIN / For; the licence number (and the name on from its 31st
// character when it has 51 or more); the registered office. Three lines.
QStringList registrationLines(const Context& c);
// The five lines of the VAT declaration.
const QStringList& vatDeclarationLines();
// The net in words with " Only".
QString wordsOnly(double net);

} // namespace vv::printing::condensed
