#pragma once
// The arithmetic of one sales return line, as its cells hold it (every
// computed cell in the two-decimal form, read back by its leading number):
//   line tax   column 15 = the tax of column 14 by the line's type (23) on
//              Qty x Rate - Disc Val (tax base 2) or Qty x MRP (otherwise)
//   line total column 16 = Amount - Disc Val, plus the line tax with the
//              tax per line; neither with no tax position. A change of the
//              tax rate, tax value, MRP, unit or tax type adds the line tax
//              whatever the position.
// The cells the clerk types (commitCell), a product put on a line, a unit,
// tax type or expiry chosen, a line copied from a sales bill, and a line
// gathered for the writer. Nothing here reads the database or shows a
// message; a refusal comes back for the window to show.

#include "entries/returns/srgrid.h"
#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <QString>

namespace vv::entries::returns {

// Calendar months from `from` to `to`, the days not counted (Jan to May: 4).
int calendarMonths(const QDate& from, const QDate& to);

// The deduction of a returned line by how near its expiry is to the return
// date: more than 3 calendar months after it 0; within 3 months either way
// 30; expired more than 3 months before it 100 (no credit: the line's rate
// and amount are then 0).
double ExpiryDiscRate(const QDate& expiry, const QDate& returnDate);
inline constexpr double kNoCredit = 100;

void lineTax(SRLine& l, const SRSettings& s);
// The line total by the tax position; `withTax` adds the line tax whatever it is.
void lineTotal(SRLine& l, const SRSettings& s, bool withTax = false);

struct SRCellResult {
    bool accepted = true;
    QString message;  // shown before the editor takes the focus back ("" none)
    QString title;
    int icon = 0;
};
// Enter in a cell's text editor with a text: the column's rule, and when it
// accepts, the cell takes the text (code and batch as typed, the quantity in
// its plain form, every other column in the two-decimal form). Columns
// without a rule accept. Quantity, rate and amount of 0 or less are refused
// without a message; a negative free quantity with "Quantity can not be
// negative.". The stock checks of a stored batch and the product and batch
// look-ups are the window's, before this.
SRCellResult commitCell(SRLine& l, int col, const QString& text, const SRSettings& s);

// A product put on a line by its code or from the product list.
struct SRProduct {
    qint64 prdId = 0;
    QString code, name, batchCtrl, unitName;
    int unitId = 0;      // its first unit
    QString stockText;   // the closing stock text of column 5
    double rate = 0;     // the default rate for the line's unit
};
void fillProductLine(SRLine& l, const SRProduct& p, const SRSettings& s);
// A unit of the product chosen, with the default rate for it.
void changeUnit(SRLine& l, int unitId, const QString& name, double rate, const SRSettings& s);
void changeTaxType(SRLine& l, int code, const QString& name, const SRSettings& s);
// An expiry date chosen in the date editor (an invalid one empties the cell).
void expiryTaken(SRLine& l, const QDate& expiry, const QDate& docDate, const SRSettings& s);

// A sales bill's line copied onto a return line; its product's code, name,
// batch control and unit name, the stock text, and the bill line's batch
// movement (batch id and its stockist and retail rates) or the batch found
// by number and expiry.
struct SRCopiedFrom {
    QString code, name, batchCtrl, unitName, stockText;
    qint64 batchId = 0;
    double stockistRate = 0, retailRate = 0;
};
// Refused (false) when its batch expired more than 3 months before the return date.
bool copyExpiryAllowed(const itemdocs::ItemLine& billLine, const QDate& returnDate);
void fillCopiedLine(SRLine& l, const itemdocs::ItemLine& billLine, const SRCopiedFrom& from, const QDate& returnDate,
                    const SRSettings& s);

// A grid line as the writer stores it in the document's godown: the tax per
// line only with the tax per line, the tax type in PrdExt5's first character
// ("0" with the tax in the footer), the stockist and retail rates in
// Disc2Rate and Disc2Val and the batch row's Rate1 and Rate2.
itemdocs::ItemLine gatherSalRetLine(const SRLine& l, const SRSettings& s, qint64 godownId);

} // namespace vv::entries::returns
