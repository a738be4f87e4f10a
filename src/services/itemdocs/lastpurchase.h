#pragma once
// A purchase or goods-received line pre-filled from the product's latest
// line in a document of the same kind of the open year, dated on or before
// the document date (of one day the highest SPId, then the latest line):
// its unit, rates, MRP, discounts, tax type and tax, for one unit. Without
// such a line only the rates are given, from the rate masters (the party's,
// else the godown's, else the general purchase rate). The party is no
// condition of the look-up; another supplier's line serves as well. With the
// tax in the products, where the line gives no tax type (or there is no
// line), the tax type and rate are the product's dated tax on the date.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vv::itemdocs {

// Where the tax of the window sits and what it is reckoned on.
struct PurchaseTaxLayout {
    int position = 2;       // 1 in the footer, 2 in the products
    int base = 2;           // 1 "Tax on MRP", 2 "Tax on Rate."
    QString footerTaxCode;  // the footer tax type's code (item data); "6" includes the tax
};

struct LastPurchaseQuery {
    int companyId = 0;
    int yearId = 0;
    qint64 productId = 0;
    qint64 partyId = 0;  // for the rate masters only
    int unitId = 0;      // the product's first unit, for the rate masters
    qint64 godownId = 0; // for the rate masters only
    QDate date;
    int docId = 92;      // 92 purchase bill, 94 goods-received note
};

// The stored line the look-up takes, as it stands.
struct LastPurchaseLine {
    qint64 spId = 0, spDetId = 0;
    int unitId = 0;
    double typedRate = 0;   // Qty4
    double rate = 0;        // the actual rate
    double mrp = 0;
    double disc1Rate = 0, disc3Rate = 0;
    double stockistRate = 0, retailRate = 0;  // Disc2Rate, Disc2Val
    double taxRate = 0;     // ExRate
    QString taxType;        // first character of PrdExt5
};

// The values of the line's cells for quantity 1, each rounded to two
// decimals as the cell shows it.
struct LastPurchaseFill {
    bool fromLine = false;  // false: only the rates and the dated tax are set; the rest stays as it was
    bool taxIncluded = false;  // discounts cleared: the cells show "0"
    int unitId = 0;
    QString unitName;       // UnitMst.UnitSName
    double rate = 0;        // "Rate": the rate as typed
    double actualRate = 0;
    double mrp = 0;
    double amount = 0;
    double discRate = 0, discVal = 0;
    double discRate2 = 0, discVal2 = 0;
    QString taxType;        // the tax type's code
    double taxRate = 0, taxVal = 0;
    double total = 0;
    double stockistRate = 0, retailRate = 0;
};

// One indexed query on the year file; nullopt when the year has no such line.
std::optional<LastPurchaseLine> lastPurchaseLine(db::Connection& year, const LastPurchaseQuery& q);

// The line's values from the latest line, else the rates from the masters.
// Throws what the look-ups throw.
LastPurchaseFill GetLstPurRate(db::Connection& mst, db::Connection& year, const LastPurchaseQuery& q,
                               const PurchaseTaxLayout& tax);

} // namespace vv::itemdocs
