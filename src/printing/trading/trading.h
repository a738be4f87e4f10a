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

// The memo layouts: any kind, the kind choosing only the margin row.
const textbill::Layout& MdlPrint5X6();     // "7"
const textbill::Layout& MdlRetl5X6();      // "10"
const textbill::Layout& MdlPrintTobrin();  // "18"
const textbill::Layout& MdlRavellPrint();  // "6"

// Every trading layout, for the table of layouts.
std::vector<const textbill::Layout*> tradingLayouts();

} // namespace vv::printing::trading
