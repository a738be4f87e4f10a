#pragma once
// The extra criteria groups of the register windows.
//   partyGroup     the parties (all or one), Summary / Detail, and in Detail
//                  a product main group and sub group
//   areaGroup,     all areas (salesmen) or one, found by name
//   salesmanGroup
//   numbersGroup   the cash submission's prefix and document numbers, shown
//                  only on a window loaded with intRetailSum
//   productGroup   the party and the product, each all or one; the product
//                  is checked first at Ok (patientProductGroup: the party)
//   cashCreditGroup the mode (by patient, or by patient and party) and the
//                  party and patient lists, each all or one chosen name
//   productListGroup all products, one, a product group or the products
//                  gathered with the multi-product search; all parties or one

#include "reports/sales/RptRegister.h"

namespace vv::reports::sales {

std::unique_ptr<RegisterGroup> partyGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> areaGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> salesmanGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> numbersGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> productGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> patientProductGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> cashCreditGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> productListGroup(RptRegister& w);
// The kind-served reports: all parties or one ('EMPLY' among the group
// types; the trading purchase report's own list reads 'EMPY'), all products
// or one, each the number in the list's tag; the excise box.
std::unique_ptr<RegisterGroup> kindPartyGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> purPartyGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> kindProductGroup(RptRegister& w);
std::unique_ptr<RegisterGroup> exciseGroup(RptRegister& w);

inline const QString kNoDocRange = QStringLiteral("There is no From Doc no. or To Doc no range.");
inline const QString kFromAboveTo = QStringLiteral("From Doc no. must be less than To Doc no.");

} // namespace vv::reports::sales
