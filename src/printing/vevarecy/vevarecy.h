#pragma once
// The vevarecy text layouts, each a description on the text-bill frame.

#include "printing/textbill/layouts.h"

namespace vv::printing::vevarecy {

// Format "1": the plain 80-column bill, one page, its item area filled to 25 lines.
const textbill::Layout& mdlBillPrintDb();
// Format "2": the 8 x 6 tax invoice, 36-line pages with carried totals.
const textbill::Layout& mdlBill8X6();

// The VAT declaration of the tax-invoice footers (443 characters).
const QString& vatDeclaration();

} // namespace vv::printing::vevarecy
