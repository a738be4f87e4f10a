#pragma once
// The trading text layouts (trading sales bill, sales return, quotation,
// goods-received note, challans), each a description on the text-bill frame.

#include "printing/textbill/layouts.h"

namespace vv::printing::trading {

// Format "14": 80 columns, 36-line pages with carried totals.
const textbill::Layout& MdlPrint8X6();
// Format "5": 50 columns, 36-line pages with carried totals.
const textbill::Layout& MdlPrint6X6();
// Format "16": 80 columns, the bill with a discount-percent column, and the challan.
const textbill::Layout& MdlPrint8X6Disc();
// The challan plan and item lines of the discount layouts.
textbill::KindPlan discChallanPlan();
textbill::ItemLines discItemLines();
// Format "33": the discount layout's challan, and a plain sales bill of its own.
const textbill::Layout& MdlSal8X6Vitrek();

// Format "19": the sales bill as a tax invoice with the VAT certificate.
const textbill::Layout& MdlBrune8X6();
// Format "25": MdlPrint8X6 with the sale and return as that tax invoice.
const textbill::Layout& MdlHalvik8X6();
// Format "20": the tax invoice with a litre column and its certificate beside the totals.
const textbill::Layout& MdlPorlan8X6();

// The pieces of the tax invoice: its 12 head lines with a column line of
// the layout's, the 13-line footer, and the kind plan of a head and footer.
QStringList taxInvoiceHead(const textbill::BlockInput& in, const QString& columns);
QStringList taxInvoiceFooter(const textbill::BlockInput& in);
QStringList taxInvoiceCarry(const textbill::BlockInput& in, int empty);
QString taxLabel(const itemdocs::ItemDoc& h);
textbill::KindPlan taxInvoicePlan(const textbill::Block& head, const textbill::Block& footer, int empty);
// The sales return's plan: the titled head "SALES RETURN" (named `titledHead`)
// on its first page, then the tax invoice's head, carry and footer.
textbill::KindPlan salesReturnPlan(const textbill::Block& head, const textbill::Block& footer, int empty,
                                   const char* titledHead);

// The memo layouts: any kind, the kind choosing only the margin row.
const textbill::Layout& MdlPrint5X6();     // "7"
const textbill::Layout& MdlRetl5X6();      // "10"
const textbill::Layout& MdlPrintTobrin();  // "18"
const textbill::Layout& MdlRavellPrint();  // "6"
const textbill::Layout& MdlTobrinSNR();    // "21"
const textbill::Layout& MdlRetlOskin();    // "17"

// Every trading layout, for the table of layouts.
std::vector<const textbill::Layout*> tradingLayouts();

} // namespace vv::printing::trading
