#pragma once
// The stored figures of an item-document line recomputed from its quantity,
// rate, discount rates, tax rate and tax type, as the recalculation of stored
// documents writes them. The same rule twice: a routine for one line, and
// SQL expressions over the SPDet columns for the one UPDATE of many lines.
// Both round each figure to two decimals, halves away from zero.
//
//   gross G     = Qty x Rate (not rounded)
//   discount D1 = round(G x Disc1Rate / 100)
//   discount D3 = round((G - D1) x Disc3Rate / 100)
//   line tax    = round((G - D1 - D3) x ExRate / 100) for tax type "1" (T1)
//                 or "2" (T2), the first character of PrdExt5; none for another
//   line net N  = round(G - D1 - D3 + T1 + T2 + AddOnFG)
// A CST (type "2") line keeps its tax in ExPUnit and in the line net, as the
// bill total carries it.

#include <QString>

namespace vv::services::sales {

struct RecalcLineIn {
    double qty = 0, rate = 0, disc1Rate = 0, disc3Rate = 0, exRate = 0, addOn = 0;
    QString prdExt5;
};

struct RecalcLineOut {
    double gross = 0, disc1 = 0, disc3 = 0, tax1 = 0, tax2 = 0, net = 0;
    double exPUnit() const { return tax1 + tax2; }
};

RecalcLineOut recalcLine(const RecalcLineIn& in);

// SQL over the SPDet columns of a line (Null counts as 0); `exRate` names the
// tax rate as read before any write.
struct RecalcLineSql {
    QString gross, disc1, disc3, tax1, tax2, tax;  // tax = tax1 + tax2
};
const RecalcLineSql& recalcLineSql();

// The line net of a line already written by the recalculation, from its
// stored Disc1Val, Disc3Val, ExPUnit and AddOnFG; and its type-"1" and
// type-"2" taxes from ExPUnit.
QString storedLineNetSql();
QString storedTax1Sql();
QString storedTax2Sql();

} // namespace vv::services::sales
