#pragma once
// The condensed tax-invoice and challan layouts, each a description on the
// text-bill frame in its repeated-foot page mode: every page the head, the
// body and the foot with the totals reached so far. They print whatever
// document kind they are given.

#include "printing/textbill/layouts.h"

#include <vector>

namespace vv::printing::condensed {

// Format "13": the 72-line tax invoice with the party's account summary.
const textbill::Layout& mdlPrintTaxInv();
// Format "14": the same without the account summary, seven tax classes.
const textbill::Layout& mdlPrintTaxInvNew();
// Format "19": gross line amounts, line discounts and tax as totals of their own.
const textbill::Layout& mdlPrintTaxInvWyndor();
// Format "20": the 72-line delivery challan with batch columns, no prices.
const textbill::Layout& mdlPrintDCWyndor();
// Format "22": the 48-line sales invoice.
const textbill::Layout& FerrolinSal();
// Format "23": the 48-line delivery challan.
const textbill::Layout& FerrolinDC();
// Format "15": the 24-line hospital memo, written in the program folder.
const textbill::Layout& Mdl4X6Corvesh();

std::vector<const textbill::Layout*> layouts();

} // namespace vv::printing::condensed
