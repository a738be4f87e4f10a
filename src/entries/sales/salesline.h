#pragma once
// The arithmetic of one sales invoice line: the row of the grid as its cells
// hold it (text), the recalculation run when a cell is accepted, the unit and
// tax-type changes, and the filling of a line when a product is chosen.
//
// Every figure is read from its cell by its leading number and written back
// as text (two decimals unless said otherwise), so a later step sees the
// rounded value an earlier step wrote. A step that fails (a division by zero)
// is skipped: its cell keeps what it held, the failure is kept as its message
// ("Validating " with the number and description), and the routine goes on;
// a tax that cannot be worked out is kept as the tax computation's message
// and counts as 0. Nothing here shows a message; what the user must see
// comes back as text.

#include "entries/sales/salesgrid.h"
#include "services/sales/linevalue.h"
#include "services/taxes/taxes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vv::services::units {
class UnitConverter;
}

namespace vv::entries::sales {

// A message a line routine leaves for the window to show; an empty title is
// the window's own.
struct LineNotice {
    QString text;
    int icon = 0;
    QString title;
};

// One grid row.
struct SalesLine {
    std::array<QString, kSalesGridCols> cell;
    // The messages of the steps that failed, in order (not a cell).
    std::vector<LineNotice> notices;

    double num(int col) const;                 // leading number; "" reads 0
    void set(int col, const QString& text) { cell[col] = text; }
    void put2(int col, double value);          // "#########0.00"
    void put3(int col, double value);          // "#########0.000"
    void putPlain(int col, double value);      // the number as it is
    bool hasProduct() const { return num(colPrdId) > 0; }
    bool batchControlled() const { return cell[colBatchCtrl] == QLatin1String("1"); }
};

// The number as plain text: no blanks, no grouping, as many decimals as it has.
QString PlainNum(double value);

// Settings of the window, read when it opens.
struct SalesSettings {
    int intLocalDocId = kWholesaleDocId;  // 93 wholesale, 210 retail
    int intTaxPos = 0;                    // 1 tax in the footer, 2 in the products, 0 not set
    int intTaxOnMRP = 0;                  // 1 tax on MRP, 2 tax on rate
    int intAddColOpt = 0;                 // 0 none, 1 add-other column, 2 add-on free goods
    QString strRateSys;                   // company option 18: "9" general, "A" party, else purchase-based
    QString roundingStep;                 // company option 4
    QString roundingStyle;                // company option 5
    // The older wholesale form: billed at the rate typed (no actual rate),
    // the tax by the line's own type on qty x rate - discount (option 6 = 2)
    // or on qty x MRP, an included tax on the rate shown but never added,
    // discounts kept on tax-inclusive lines, no quantity of 0, and a new
    // line keeps the row's discount, tax type and tax percent.
    bool olderForm = false;
    bool retail() const { return intLocalDocId == kRetailDocId; }
    bool taxInFooter() const { return intTaxPos == 1; }
    bool taxOnRate() const { return intTaxOnMRP == 2; }
    // Whether a line's own tax is part of the bill, and so kept on its line:
    // the older form's unless the tax sits in the footer (with no tax
    // position both places count), the invoice's only with the tax in the
    // products.
    bool lineTaxCounts() const { return olderForm ? !taxInFooter() : intTaxPos == 2; }
};

// What a line routine needs besides its row: the settings, the footer's tax
// (TxtSTaxRate and the code of CboTax) and the company's unit conversions
// (none: every unit counts as the first unit).
struct LineContext {
    const SalesSettings& settings;
    double footerTaxRate = 0;
    int footerTaxType = 0;
    const services::units::UnitConverter* units = nullptr;
};

// Answer of a routine the cell editor waits on. A refusal keeps the editor
// open; `message` (title `title`) is shown first when it is not empty.
struct CellResult {
    bool accepted = true;
    QString message;
    QString title;
};

// Line total: services/sales/linevalue.h.
using services::sales::CalTotAmt;
// The same over the row's own cells.
double LineTotal(const SalesLine& line, const SalesSettings& settings);

// Line profit: (rate - purchase rate per first unit in the line's unit) x qty.
// Throws when the conversion cannot be used.
double CalPrft(long prdId, double purRate, double rate, double qty, int unitId,
               const services::units::UnitConverter* units);

// The tax type that governs the line: the footer's with the tax in the footer, else the row's.
int LineTaxType(const SalesLine& line, const LineContext& ctx);

// The recalculation of the row after a value is accepted in a column (6, 7, 8,
// 10, 11, 12, 16, 17, 18); any other column is accepted as it is. Column 1 is
// the product choice by code, which the window runs itself. An accepted value
// is followed by the bill totals.
CellResult ValFGQty(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGFreeQty(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGRate(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGAmt(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGDiscRate(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGDiscVal(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGSTaxRate(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGSTaxVal(SalesLine& line, double v, const LineContext& ctx);
CellResult ValFGAddOnFG(SalesLine& line, double v, const LineContext& ctx);
CellResult ValidateFGCell(SalesLine& line, int col, const QString& text, const LineContext& ctx);

// Enter in the text editor of a cell: the column's routine on the typed text,
// then, when it is accepted and the text is not empty, the cell takes the
// text (columns 1 and 3 as typed, the quantity as a plain number, any other
// with two decimals). An empty editor runs the routine with 0 and writes nothing.
CellResult CommitGridCell(SalesLine& line, int col, const QString& text, const LineContext& ctx);

// The unit list's commit: the line's own quantity, free quantity, rate and
// MRP are converted from the line's unit to the new one, then the actual
// rate, amount, discount, tax, total and profit follow. An empty name clears
// the unit. Refused, the line unchanged, when no conversion joins the units.
CellResult ChangeLineUnit(SalesLine& line, int unitId, const QString& unitName, const LineContext& ctx);

// The tax-type list's commit (code 0 with an empty name clears the type and
// recomputes nothing).
void ChangeLineTaxType(SalesLine& line, int code, const QString& name, const LineContext& ctx);

// Retail lines carry no free quantity, add-other, less-other or MRP.
void ClrRetailFlds(SalesLine& line);

// ---- Product line entry -------------------------------------------------

// The stored history a new line is filled from, answered by the window
// through the rate and line-value services for the bill's date, party and godown.
class LineSources {
public:
    virtual ~LineSources() = default;
    // The product's latest purchase line (kinds "92") in the unit: mode 1 the
    // rate for the party's class, mode 2 the MRP.
    virtual double lastTrnRate(long prdId, int unitId, int mode) = 0;
    virtual double genSalRate(long prdId) = 0;    // general sale rate on the bill date
    virtual double partySalRate(long prdId) = 0;  // the party's own sale rate on the bill date
    virtual double purchaseRate(long prdId) = 0;  // per first unit, latest receipt up to the bill date
    // The tax type (selector 11) or tax rate (18) of the product's latest line of the kind.
    virtual double lastProductValue(long prdId, int kind, int selector) = 0;
    // The product's own dated tax in force on the bill date; none here.
    virtual std::optional<services::taxes::LineTaxOf> productTax(long prdId)
    {
        (void)prdId;
        return std::nullopt;
    }
};

enum class PickedBy { Code, Name };

struct PickedProduct {
    long prdId = 0;
    QString code;      // by name: the popup's code
    QString name;
    int unitId = 0;    // by code the product's first unit, by name the popup's unit
    QString unitName;
    QString batchCtrl; // PrdNoCtrl as text
    int rowNumber = 0; // by name: the current row's number
};

// The rate the rate source gives: "9" the general rate, "A" the party's rate,
// any other the purchase-based rate.
double RateBySource(const QString& strRateSys, double purchaseBased, LineSources& src, long prdId);
// A tax type or rate from the history: the bill's kind, then purchases (92),
// then the opening stock (99), each asked while nothing above 0 was found.
double ValueFromHistory(LineSources& src, long prdId, int billKind, int selector);

// Fills the row for the chosen product: product columns, default quantity,
// rate by the rate source, purchase rate, MRP, tax from history (by name,
// tax in the products; where the history gives no tax type, and by code on
// a row without one, the product's dated tax), actual rate, discount, tax, retail tax-reverse
// discount, total and profit. The window then runs the totals, adds the
// entry row and opens the batch picker for a batch-controlled product.
void FillProductLine(SalesLine& line, PickedBy by, const PickedProduct& product, LineSources& src,
                     const LineContext& ctx);

// The row recomputed after the batch picker wrote the batch into it; by name
// the rate source is applied again. (By name the window then completes the
// further batch rows and runs the totals.)
void RecalcBatchLine(SalesLine& line, PickedBy by, LineSources& src, const LineContext& ctx);

} // namespace vv::entries::sales
