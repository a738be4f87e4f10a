#pragma once
// mdlBillPrintMosset.PrintBill: the invoice-cum-delivery-challan of the
// trading sales bill as its window shows it (printing/trading/mosset.h).
// No print dialog or format offers it.

#include "printing/trading/mosset.h"

namespace vv::entries::trading {

class FrmSalesBill;

namespace mdlBillPrintMosset {
// The bill on the window: the party's name and address from the masters,
// every other value the window's controls as they stand, the grid's rows
// with a product name (the Discount column is the line's discount amount).
printing::trading::MossetBill billOf(const FrmSalesBill& w);
// Prints the bill of the open header-godown window; false when none is open
// or the print failed (shown).
bool PrintBill();
} // namespace mdlBillPrintMosset

} // namespace vv::entries::trading
