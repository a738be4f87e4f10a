#pragma once
// The arithmetic of one purchase return line, as its cells hold it (every
// computed cell in the two-decimal form, read back by its leading number):
//   line tax   column 13 = the tax of column 12 by the line's type (22) on
//              Qty x Rate - Disc value (tax base 2) or Qty x MRP (otherwise)
//   line total column 14 = Amount - Disc value, plus the line tax with the
//              tax per line.
// The cells the clerk types (commitCell), a product put on a line, the unit
// and tax type chosen, the line worked out after the batch picker wrote into
// it, and a line gathered for the writer. Nothing here reads the database or
// shows a message; a refusal comes back for the window to show.

#include "entries/returns/prgrid.h"
#include "services/itemdocs/itemdoc.h"

#include <QString>
#include <functional>

namespace vv::entries::returns {

// The line's tax from its rate, then its total; the window's totals follow.
void prLineTail(PRLine& l, const PRSettings& s);

struct PRCellResult {
    bool accepted = true;
    QString message;  // shown before the editor takes the focus back ("" none)
    QString title;
    int icon = 0;
};

// A quantity in the line's unit as first units of its product (the window
// hands its unit conversion).
using ToFirstUnit = std::function<double(const PRLine&, double qty)>;

// Enter in a cell's text editor with a text that is not empty: the column's
// rule, and when it accepts, the cell takes the text (code and batch as
// typed, the quantity in its plain form, every other column in the
// two-decimal form) and the line is worked out. Quantity, rate and amount of
// 0 or less are refused without a message; a batch line's quantity above its
// batch's balance in first units with "This is more than balance quantity!".
PRCellResult commitCell(PRLine& l, int col, const QString& text, const PRSettings& s, const ToFirstUnit& toFirst);

// A product put on a line by its code or from the product list: the first
// unit, quantity 0.00 for a batch-controlled product (its batch still to be
// picked) else 1.00, and the rate proposed for the return.
struct PRProduct {
    qint64 prdId = 0;
    QString code, name, batchCtrl, unitName;
    int unitId = 0;
    double rate = 0;
};
void fillProductLine(PRLine& l, const PRProduct& p, const PRSettings& s);
// The line worked out again from the batch and quantity the picker wrote.
void pickedBatchLine(PRLine& l, const PRSettings& s);

// A unit chosen for the line. `perNewUnit` is how many of the new unit make
// one first unit of the product; `oldPerNew` how many of the new unit make
// one of the line's former unit. A batch line takes its whole balance in
// the new unit, its rate and MRP from their first-unit values; a line
// without batches keeps its own quantity and rate, converted from its
// former unit.
void changeUnit(PRLine& l, int unitId, const QString& name, double perNewUnit, double oldPerNew, const PRSettings& s);
void changeTaxType(PRLine& l, int code, const QString& name, const PRSettings& s);

// The footer-form or line-form of the tax and the tax type in PrdExt5's first
// character ("0" with the tax in the footer); the line moves in `godownId`.
itemdocs::ItemLine gatherPurRetLine(const PRLine& l, const PRSettings& s, qint64 godownId);

} // namespace vv::entries::returns
