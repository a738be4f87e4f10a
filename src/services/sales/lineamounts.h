#pragma once
// What a stored item-document line is worth, by document kind: its gross,
// its discounts, its taxable value, its tax and its net, and what the
// document's header adds to the nets of its lines. This is the one
// definition every register, template, tax report and report service reads;
// none of them writes its own line arithmetic.
//
// The line columns do not mean the same on every kind, which is why the
// definition goes by kind:
//   - second discount: Disc3Val where this program's windows keep it (the
//     purchase window's second discount, the retail bill's tax-reverse
//     discount; 0 on the wholesale bill); Disc2Val only on the kinds of the
//     previous version brought in by the import, where it is a discount.
//     On the purchase bill and goods-received note Disc2Val is the retail
//     rate, on the sales return and the transfers a rate too, on the sales
//     invoice a value carried back unchanged, on the trading bill the tax.
//   - line tax: ExPUnit, but Disc2Val (rate Disc2Rate) on the trading bill.
//     The net adds it, except a tax included in the MRP (type 6 with the
//     tax reckoned on the MRP) on the sales invoice, the purchase window
//     and the challan, whose net leaves it out, and except the imported
//     kinds, whose documents were worth their lines before tax.
//   - the sales invoice adds its lines' "Add On FG" values.
// Every figure is rounded to paise as the windows round the line total.
//
//   Gross   = Qty x Rate
//   Taxable = Gross - Disc1 - Disc2
//   Net     = Taxable + the tax the net adds + AddOn
//   a document's net = its lines' Net + its charges:
//     - DiscVal + STaxVal + SurVal + AddOthVal - LessOthVal + free goods + RoundUp
//   where the free goods (TOTVal) count except on a sales invoice or trading
//   bill that keeps its tax in the products, the trading bill keeps its
//   footer tax out then too, and an imported document takes no RoundUp.
//
// The same definition is given twice, as SQL over a stored line (for
// templates and set-based services) and as a routine over one line (for the
// printed bills); a test holds the two equal.

#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"

#include <QString>

namespace vv::services::lines {

// What the company's entry forms say about the tax of their lines: where it
// sits (1 in the footer, 2 in the products) and what it is reckoned on
// (1 the MRP, 2 the rate). A form without settings counts as 2 and 2.
struct LineRules {
    int salesTaxPosition = 2, salesTaxBase = 2;        // the sales invoice (93, 210)
    int purchaseTaxBase = 2;                           // the purchase window (92, 94)
    int challanTaxBase = 2;                            // the challan (95)
    int tradingTaxPosition = 2;                        // the trading bill (7)
};

// The rules of the company and year from its entry-form settings.
LineRules lineRulesOf(db::Connection& settings, int companyId, int yearId);
// The rules of the open company (ctx()); the defaults without one.
LineRules currentLineRules();

// The kinds this program's own windows write (the rest came in from the previous version).
bool ownKind(int docId);
// Whether the kind keeps a line's second discount in Disc3Rate/Disc3Val, as
// this program's windows do, rather than in Disc2Rate/Disc2Val.
bool secondDiscountInDisc3(int docId);

// The figures of one line.
struct LineAmounts {
    double gross = 0, disc1 = 0, disc2 = 0, taxable = 0;
    double taxRate = 0, tax = 0;  // the line's own tax (a tax in the footer is the header's)
    double taxAdded = 0;          // the part of it the net adds
    double addOn = 0;
    double net = 0;
};
LineAmounts lineAmounts(int docId, const itemdocs::ItemLine& line, const LineRules& rules = {});
// What the document's header adds to the nets of its lines.
double documentCharges(const itemdocs::ItemDoc& doc, const LineRules& rules = {});

// SQL expressions over a line `d` of document `s` (table aliases); Nulls
// count as 0, but for the tax rate, which stays as stored.
struct LineSql {
    QString freeQty;   // the free quantity (Qty3 on the trading bill, else Qty1)
    QString baseQty;   // the billed quantity in the product's first unit
    QString gross, disc1, disc2, taxable, taxRate, tax, taxAdded, addOn, net;
    QString charges;   // the document's charges (once per document: see the view's DocCharges)
};
LineSql lineSql(const QString& s, const QString& d, const LineRules& rules);

// Whether the header's tax (STaxVal) of document `s` is the tax of its line
// `d`: the document holds a tax on its header and the line names no tax kind
// of its own ("1" VAT, "2" CST; a bill taxed in the footer writes "0"). Such
// a line is of the header's kind and rate, and the header's tax counts, once
// for the document, only when one of its lines is such a line: a document
// that keeps the tax on its lines (and, as the previous version's kinds do,
// their total on its header too) counts its lines' tax alone. The VAT
// computation and the view's DocTax read this one rule.
QString headerTaxedSql(const QString& s, const QString& d);

// The name of the view and the statement that makes it, as TEMP VIEW, over
// `schema`.SP and `schema`.SPDet: every SPDet column, and DocId, FreeQty,
// BaseQty, Gross, Disc1, Disc2, Taxable, TaxRate, Tax, AddOn, Net; the
// document's Charges on each of its lines (a document's net is its lines'
// Net and its Charges once); and FirstLine (1 on the document's first line
// by SrNo, then SpDetId) with DocCharges and DocTax on that line only, so
// that the lines' Net + DocCharges sum to the documents' nets over any
// grouping of whole documents. DocTax is the header's tax where it is the
// tax of a line (headerTaxedSql), else 0: the lines' Tax + DocTax count a
// document's tax once.
inline const QString kLineView = QStringLiteral("LineAmt");
QString lineViewSql(const QString& schema, const LineRules& rules);
// Makes the view on `cn` for the tables of `schema` (replacing one made before).
void createLineView(db::Connection& cn, const QString& schema, const LineRules& rules);

} // namespace vv::services::lines
