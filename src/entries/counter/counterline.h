#pragma once
// The counter grid's columns and the arithmetic of its lines and of the bill
// at its foot. Every figure lives as text in its cell or box: it is read back
// by its leading number and written with two decimals (plain where said), so
// each step works on the rounded values the step before wrote. Nothing here
// shows a message; a refusal the clerk must see comes back as text.

#include <QString>
#include <array>
#include <vector>

namespace vv::services::units {
class UnitConverter;
}

namespace vv::entries::counter {

inline constexpr int kCounterDocId = 93;
inline constexpr int kCntGridCols = 28;

enum CntCol {
    colSr = 0,
    colCustNo = 1,
    colPrdCode = 2,
    colPrdName = 3,
    colBatchNo = 4,
    colExpiry = 5,
    colUnit = 6,
    colQty = 7,
    colFreeQty = 8,
    colRate = 9,
    colAmount = 10,
    colDiscRate = 11,
    colDiscVal = 12,
    colTaxType = 13,
    colTaxRate = 14,
    colTaxVal = 15,
    colTotAmt = 16,
    colPrdId = 17,
    colAvlQty = 18,   // quantity available to the line, in the product's first unit
    colUnitId = 19,
    colNoCtrl = 20,   // "1": batch-controlled
    colBasRate = 21,  // the batch's MRP per first unit
    colPrdEntId = 22,
    colMRP = 23,
    colTaxCode = 24,
    colBasMRP = 25,
    colSalCntId = 26,
    colSalCntDetId = 27,
};

// The documented names of the columns, in column order (the grid's column map).
const std::vector<QString>& cntColumnNames();

// The counter's tax types: 1 "VATE", 2 "CST", 3 "LST", 4 "RST", 6 "VATI"
// (code 6: the tax is contained in the taxed value).
struct CntTaxType {
    int code;
    QString name;
};
const std::vector<CntTaxType>& cntTaxTypes();
QString cntTaxTypeName(int code);  // "" for another code

// The number as plain text: no grouping, as many decimals as it has.
QString CntPlain(double value);

struct CounterLine {
    std::array<QString, kCntGridCols> cell;

    double num(int col) const;  // leading number; "" reads 0
    void set(int col, const QString& text) { cell[size_t(col)] = text; }
    void put2(int col, double value);
    void putPlain(int col, double value);
    bool hasProduct() const { return num(colPrdId) > 0; }
    bool batchControlled() const { return cell[colNoCtrl] == QLatin1String("1"); }
};

// What the line routines need besides the row: the tax base (2: tax on the
// amount less the discount; any other: on quantity x MRP) and the company's
// unit conversions (none: every unit is the first unit).
struct CntLineContext {
    int intTaxBase = 0;
    const services::units::UnitConverter* units = nullptr;
};

struct CntCellResult {
    bool accepted = true;
    QString message;
    QString title;
};

// The line's tax value and total from what its cells hold: a tax of code 6
// is contained in the taxed value and is not added to the total again.
void CntLineTaxTotal(CounterLine& line, const CntLineContext& ctx);

// The recalculation after a value is accepted in a column (7 to 12, 14, 15);
// any other column is accepted as it is.
CntCellResult ValCntCell(CounterLine& line, int col, double value, const CntLineContext& ctx);

// Enter in the text editor of a number cell: the column's routine on the
// typed text, then, when accepted and the text is not empty, the cell takes
// it (quantity plain, any other figure with two decimals). An empty editor
// runs the routine with 0 and writes nothing.
CntCellResult CommitCntCell(CounterLine& line, int col, const QString& text, const CntLineContext& ctx);

// A product put on a line (by code or by name): ids, unit, batch flag, the
// quantity it starts with (1.00, or 0.00 for a batch product, whose picker
// fills it), its rate and the amounts.
struct CntProduct {
    long prdId = 0;
    QString code;
    QString name;
    int firstUnit = 0;
    QString unitShortName;
    QString noCtrl;  // PrdNoCtrl as text
    double rate = 0;
};
void FillCntLine(CounterLine& line, const CntProduct& product, const CntLineContext& ctx);

// The amounts after the picker wrote a batch into the line.
void CntLineAfterPick(CounterLine& line, const CntLineContext& ctx);

// The unit list's commit: quantity, rate and MRP from the available quantity,
// base rate and first-unit MRP, expressed in the new unit; free quantity 0.
// An empty name clears the unit. Refused without a conversion.
CntCellResult ChangeCntUnit(CounterLine& line, int unitId, const QString& name, const CntLineContext& ctx);

// The tax-type list's commit; an empty name clears the type and keeps the
// tax value and total.
void ChangeCntTaxType(CounterLine& line, int code, const QString& name, const CntLineContext& ctx);

// The bill at the foot: four charges (discount, tax, add other, less other),
// each a rate and a value, in ChargeFooter's pair order; intAmtMode names the
// box being typed (2n the rate, 2n + 1 the value of pair n; -1 none).
inline constexpr int kCntPairs = 4;
struct CntFooter {
    std::array<double, kCntPairs> rate{};
    std::array<double, kCntPairs> value{};
};
struct CntTotals {
    double gross = 0;
    double net = 0;
};
// Sums the line totals of the rows (the entry row counts 0), works out the
// side of the charges the clerk did not type and the net; writes back every
// charge rounded to two decimals. A percent that would divide by zero keeps
// what it held.
CntTotals CalCntTotals(const std::vector<CounterLine>& rows, CntFooter& footer, int intAmtMode);

// Each listed customer's amount: the line totals of the rows with its number.
std::vector<double> CalCustAmts(const std::vector<CounterLine>& rows, const std::vector<int>& custNos);

} // namespace vv::entries::counter
