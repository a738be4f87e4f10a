#pragma once
// The document-kind families of the kind-served report windows (the sales,
// date-wise, party-wise and product-wise reports of quotations, challans and
// trading documents): one table, tested in its order, the first family that
// holds the kind wins. The windows differ in two rows only: the general
// report also counts 146 and 148 as sales, and the date-wise report leaves
// 11 and 12 out of the return families.

#include <QString>

namespace vv::reports::sales {

enum class KindFamily { None, GoodsReceived, DeliveryChallan, Sales, Purchase, Quotation, SalesReturn, PurchaseReturn };

enum class FamilyWindow {
    General,      // RptSalesReport
    Datewise,     // RptSalesDatewise
    PartyProduct  // RptPartyWise, RptProductWise
};

KindFamily kindFamily(int docId, FamilyWindow window);

// The fixed kind lists: kind 7 stands for the sales kinds, kind 8 for the
// purchase kinds.
inline constexpr int kSalesKinds7[] = {2,   5,   7,   14,  87,  93,  108, 110, 112, 114,
                                       116, 118, 120, 122, 124, 135, 141, 146, 148, 186};
inline constexpr int kPurchaseKinds8[] = {1,   6,   8,   13,  86,  92,  107, 109, 111, 113,
                                          115, 117, 119, 121, 123, 134, 150, 151, 170};

// The tax position of the trading sales bill's entry-form setting (1 tax in
// the footer, 2 on each product line, 0 or less not defined) and its message.
int salesBillTaxPosition();
void showTaxPositionMessage();

} // namespace vv::reports::sales
