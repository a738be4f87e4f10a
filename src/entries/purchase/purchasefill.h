#pragma once
// A purchase line filled from a chosen product, and the line after a unit
// or tax-type change: the cells the window writes, worked out here from the
// product, the look-up of its last purchase and the line's own cells. Each
// step that writes Tax Val with the tax in the products adds the line's Add
// amount, as the column checks do. Nothing here reads the database or shows
// a message; a tax service failure comes back as a message.

#include "entries/purchase/purchaseline.h"
#include "services/itemdocs/lastpurchase.h"

namespace vv::entries::purchase {

// The product as the look-up by code or name found it.
struct PurchaseProduct {
    long prdId = 0;
    QString code, name;
    int unitId = 0;        // PrdMst.PrdUnit1Id
    QString unitName;      // its short name
    QString batchCtrl;     // PrdMst.PrdNoCtrl
    QString stockText;     // the Bal. Stk. cell: closing stock and the first unit's name
};

// The line's name, code, product, stock, first unit, Qty 1 and batch flag,
// then the values of the product's last purchase (or its master rate), the
// amount, discounts, tax and total for the line's quantity. The batch
// number, expiry, stored batch and line ids and the note columns stay.
CellResult FillPrdLine(PurchaseLine& line, const PurchaseProduct& product, const itemdocs::LastPurchaseFill& fill,
                       const PurLineContext& ctx);

// The unit changed to `unitId` (named `unitName`) at the rate `rate` the
// rate masters give for it: actual rate, amount, tax and total follow; the
// discount values stay.
CellResult ChangeLineUnit(PurchaseLine& line, int unitId, const QString& unitName, double rate,
                          const PurLineContext& ctx);

// The tax type changed to `code` (named `name`): a tax-inclusive code clears
// the discounts; actual rate, amount, tax and total follow.
CellResult ChangeLineTaxType(PurchaseLine& line, int code, const QString& name, const PurLineContext& ctx);

// The line's tax type name in the grid's list ("" for a code not listed).
QString lineTaxName(int code);

} // namespace vv::entries::purchase
