#pragma once
// What a sales bill needs in the open company (masters, settings and system
// files of the working context): a godown and a cost centre set as this
// computer's defaults, the party "Ramesh Stores" (code R1, id 40) in a debtors
// group, whose bills are adjusted bill by bill, and three products: "LOOSE
// TABS" (code LT, id 501, strips only), "BOXED SYRUP" (BS, 502, boxes of 12
// strips) and "BATCHED CAPS" (BC, 503, as BS with batches).

namespace vv::test {

void addSalesMasters();

// Entry-form options of the sales invoice: position 4 the tax position, 6 the tax base.
void setSalesFormOptions(int taxPos, int taxOnMRP);

// Company options: 4 rounding step, 18 the rate source, 23 general rate memory, 24 party rate memory.
void setSalesCompanyOptions(char rounding, char genMem, char prtyMem, char rateSys = '0');

} // namespace vv::test
