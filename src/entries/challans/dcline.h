#pragma once
// The arithmetic of one delivery challan line: the seven line equations,
// the checks and recalculations of the cells the clerk types (quantity,
// free quantity, rate, amount, discount, tax), the unit and tax-type
// choices, and the filling of a line from a product and from its batch.
//
// The equations, in the order the routines apply them:
//   1. a tax-included type (6) leaves the line without discount;
//   2. Actual Rate: with the tax on the rate the typed rate less the tax it
//      includes (footer tax with the tax in the footer, the line's own
//      otherwise), else the rate itself;
//   3. Amount = Qty x Actual Rate;
//   4. Disc value = Amount x Disc Rate / 100;
//   5. line tax: none with the tax in the footer; else on the discounted
//      amount, added (tax on rate), or on Qty x MRP by the line's type;
//   6. Tot Amount = Qty x Actual Rate - Disc value, plus the line tax with
//      the tax per line (not for an included tax on the MRP);
//   7. Profit = (Rate - purchase rate in the line's unit) x Qty.
// Every result is written with two decimals and read back from its cell.
// Nothing here shows a message of its own, but for the tax routines'
// calculation errors; a refusal comes back for the window to show.

#include "entries/challans/dcgrid.h"

#include <QString>

namespace vv::services::units {
class UnitConverter;
}

namespace vv::entries::challans {

// What a line routine needs besides the row: the options, the footer's
// tax (TxtSTaxRate, TxtSTaxVal and the code of CboTax) and the products'
// unit conversions (none: every unit counts as the first unit).
struct DCContext {
    const DCSettings& settings;
    double footerTaxRate = 0;
    double footerTaxValue = 0;
    int footerTaxType = 0;
    const services::units::UnitConverter* units = nullptr;
};

// A refusal keeps the cell's editor open; its message (when not empty) is shown first.
struct DCCellResult {
    bool accepted = true;
    QString message;
    QString title;
    int icon = 0;
};

double CalcDCLineTot(double actRate, double qty, double disc, double tax, int mode, int taxPos, int taxOn);
double CalcDCLineProfit(long prdId, double purRate, double rate, double qty, int unitId,
                        const services::units::UnitConverter* units);

// The equations by their numbers above.
void taxIncludedRule(DCLine& l, const DCContext& c);  // 1
void actualRate(DCLine& l, const DCContext& c);       // 2
void amount(DCLine& l);                               // 3
void discountAmount(DCLine& l);                       // 4
void lineTax(DCLine& l, const DCContext& c);          // 5
void lineTotal(DCLine& l, const DCContext& c);        // 6
void lineProfit(DCLine& l, const DCContext& c);       // 7

// The tax type that governs the line: the footer's with the tax in the footer, else the line's own.
int applicableTaxType(const DCLine& l, const DCContext& c);
// Quantity or free quantity in the product's first unit.
double baseQuantity(const DCLine& l, double quantity, const DCContext& c);

// Enter in a cell's text editor: the column's check (columns 6, 7, 8, 10,
// 11, 12, 14 and 15; any other column accepts) and, when it accepts a text
// that is not empty, the cell takes it (column 3 as typed, the quantity as
// a plain number, every other column with two decimals). An empty text
// runs the check with 0 (the quantities then change nothing) and is accepted.
DCCellResult commitCell(DCLine& l, int col, const QString& text, const DCContext& c);

// A unit of the product chosen for the line: the whole batch balance in
// that unit, no free quantity, the batch rate and the MRP in that unit,
// and the line worked out again (the profit kept).
void changeUnit(DCLine& l, int unitId, const QString& unitName, const DCContext& c);
// A tax type chosen for the line.
void changeTaxType(DCLine& l, int code, const QString& name, const DCContext& c);

// A product put on the line, with the rates proposed for it: its columns,
// the quantity 1.00 (0.00 when its batch is still to be picked), the rates
// and the line worked out.
struct DCProduct {
    long prdId = 0;
    QString code, name, unitName, batchCtrl;
    int unitId = 0;  // the product's first unit
    double rate = 0, mrp = 0, purRate = 0;
};
void fillProductLine(DCLine& l, const DCProduct& p, const DCContext& c);
// The line worked out again from what the batch picker wrote into it.
void recalcPickedBatch(DCLine& l, const DCContext& c);

} // namespace vv::entries::challans
