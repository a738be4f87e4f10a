#pragma once
// The vevarecy text layouts, each a description on the text-bill frame.

#include "printing/textbill/layouts.h"

namespace vv::printing::vevarecy {

// Format "1": the plain 80-column bill, one page, its item area filled to 25 lines.
const textbill::Layout& mdlBillPrintDb();
// Format "2": the 8 x 6 tax invoice, 36-line pages with carried totals.
const textbill::Layout& mdlBill8X6();

// Format "3": the counter-sale tax invoice with the doctor and the patient.
const textbill::Layout& mdlCntr8X6Ph();
// Format "4": the tax invoice with the term, the makers and the part-list names.
const textbill::Layout& mdlPemrose8X6();
// Formats "5" and "6": the retail invoices with the patient and the doctor, 8 and 5 inches wide.
const textbill::Layout& mdlKestro8X6();
const textbill::Layout& mdlKestro5X6();
// Format "7": the compact tax invoice with the due date and the licences.
const textbill::Layout& MdlAmberlo();
// Formats "8", "12" and "16": the cash or credit memo with the tax summary.
const textbill::Layout& mdlDulmarGen();
// Formats "9" and "11": the record and customer copies side by side.
const textbill::Layout& mdlDulmarDC();
// Format "10": the chemist's cash memo.
const textbill::Layout& mdlDulmarCash();
// Format "17": the memo with the five-line party block and the tax table.
const textbill::Layout& mdlSorvene();
// Format "18": the cash or credit tax invoice with the rate classes in its footer.
const textbill::Layout& mdlLintro();

// The VAT declaration of the tax-invoice footers (443 characters).
const QString& vatDeclaration();

} // namespace vv::printing::vevarecy
