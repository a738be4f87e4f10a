/*
 * Recalculates one grid line after a cell, product, batch, unit or tax type changes, and sums the
 * lines into the bill's totals and the customers' amounts. Typed text enters through
 * CommitCntCell, which lets ValCntCell check the value and rework the dependent cells before the
 * typed cell gets its final text. Most changes run in one order, amount, discount, then tax and
 * total, because each step reads back the text the step before wrote. The functions keep no state
 * between calls: they work on the line, the footer and the context passed in.
 */
#include "entries/counter/counterline.h"

#include "common/libnum.h"
#include "platform/db/value.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

#include <cmath>

namespace vv::entries::counter {

namespace {

double round2(double v) { return RoundNum(v, 2); }

const QString kValidation = QStringLiteral("Validation message");

CntCellResult accepted() { return {}; }
// An empty message also leaves the title empty, so a refusal can carry nothing to show.
CntCellResult refused(const QString& message = {}) { return {false, message, message.isEmpty() ? QString() : kValidation}; }

// Quantity of `from` in `to` for the line's product (0: the first unit);
// without a converter every unit is the first unit.
double qtyIn(const CounterLine& l, int from, int to, double q, const CntLineContext& c)
{
    if (!c.units)
        return q;
    return c.units->qty(long(l.num(colPrdId)), from, to, q);
}

void amountFromQty(CounterLine& l) { l.put2(colAmount, l.num(colQty) * l.num(colRate)); }
void discountFromAmount(CounterLine& l) { l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100); }

// With quantity 2, rate 50, discount 10 and MRP 60, base 2 taxes 2 x 50 - 10 = 90 and any other
// base taxes 2 x 60 = 120. The first form multiplies afresh and does not read colAmount, so a new
// rate must be in its cell before this runs.
double taxable(const CounterLine& l, const CntLineContext& c)
{
    return c.intTaxBase == 2 ? l.num(colQty) * l.num(colRate) - l.num(colDiscVal) : l.num(colQty) * l.num(colMRP);
}

int taxCode(const CounterLine& l) { return int(l.num(colTaxCode)); }

void lineTotal(CounterLine& l)
{
    // A contained tax is already part of the amount.
    const double tax = taxCode(l) == services::taxes::kTaxIncluded ? 0 : l.num(colTaxVal);
    l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal) + tax);
}

// The batch line's issue (quantity plus free, in the first unit) against what is available to it.
bool withinAvailable(const CounterLine& l, double qty, double free, const CntLineContext& c)
{
    if (!l.batchControlled())
        return true;
    double needed = qty + free;
    try {
        needed = qtyIn(l, int(l.num(colUnitId)), 0, qty + free, c);
    } catch (const services::units::NoConversion&) {
        // Without a path the quantity counts as it stands.
    }
    // Both sides are rounded so that a binary fraction left by the conversion does not refuse a
    // quantity equal to the balance.
    return round2(needed) <= round2(l.num(colAvlQty));
}

} // namespace

// Position is the contract: entry n names column n of CntCol, so a new column goes into both at
// the same place and kCntGridCols grows with them.
const std::vector<QString>& cntColumnNames()
{
    static const std::vector<QString> names{
        "colSr",      "colCustNo",  "colPrdCode", "colPrdName", "colBatchNo",  "colExpiry",   "colUnit",
        "colQty",     "colFreeQty", "colRate",    "colAmount",  "colDiscRate", "colDiscVal",  "colTaxType",
        "colTaxRate", "colTaxVal",  "colTotAmt",  "colPrdId",   "colAvlQty",   "colUnitId",   "colNoCtrl",
        "colBasRate", "colPrdEntId", "colMRP",    "colTaxCode", "colBasMRP",   "colSalCntId", "colSalCntDetId"};
    return names;
}

const std::vector<CntTaxType>& cntTaxTypes()
{
    static const std::vector<CntTaxType> types{{1, QStringLiteral("VATE")},
                                               {2, QStringLiteral("CST")},
                                               {3, QStringLiteral("LST")},
                                               {4, QStringLiteral("RST")},
                                               {6, QStringLiteral("VATI")}};
    return types;
}

QString cntTaxTypeName(int code)
{
    for (const CntTaxType& t : cntTaxTypes())
        if (t.code == code)
            return t.name;
    return {};
}

QString CntPlain(double value)
{
    // Negative zero compares equal to 0 too, so it also comes out as "0".
    if (value == 0)
        return QStringLiteral("0");
    return db::numberText(value);
}

double CounterLine::num(int col) const { return db::leadingNumber(cell[size_t(col)]); }
void CounterLine::put2(int col, double value) { cell[size_t(col)] = FmtNum(value, 2); }
void CounterLine::putPlain(int col, double value) { cell[size_t(col)] = CntPlain(value); }

// The tax value is written first because lineTotal reads it back from its cell.
void CntLineTaxTotal(CounterLine& l, const CntLineContext& c)
{
    l.put2(colTaxVal, services::taxes::lineTax(taxable(l, c), l.num(colTaxRate), 0, taxCode(l)));
    lineTotal(l);
}

CntCellResult ValCntCell(CounterLine& l, int col, double v, const CntLineContext& c)
{
    // Refusals return before the first write, so a refused value leaves the line as it was. Cases
    // that break go on to the shared tax and total step; those that return have already worked out
    // their own.
    switch (col) {
    case colQty:
        if (v <= 0)
            return refused();
        if (!withinAvailable(l, v, l.num(colFreeQty), c))
            return refused(QStringLiteral("This is more than balance quantity!"));
        l.putPlain(colQty, v);
        amountFromQty(l);
        discountFromAmount(l);
        break;
    // The free quantity is checked but not stored here; CommitCntCell writes the cell afterwards.
    // It adds nothing to the amount, yet counts against the batch's available quantity.
    case colFreeQty:
        if (v < 0)
            return refused();
        if (!withinAvailable(l, l.num(colQty), v, c))
            return refused(QStringLiteral("This is more than balance quantity! ") + CntPlain(l.num(colAvlQty)));
        amountFromQty(l);
        discountFromAmount(l);
        break;
    case colRate:
        if (v <= 0)
            return refused();
        l.putPlain(colRate, v);
        amountFromQty(l);
        discountFromAmount(l);
        break;
    // The amount cell still holds its old text here, so discount and total are taken from v; the
    // shared step would total the old amount. The rate follows from it: 100 for quantity 3 gives
    // 33.33. With quantity 0 the rate stays as it is.
    case colAmount: {
        if (v <= 0)
            return refused();
        const double q = l.num(colQty);
        if (q != 0)
            l.put2(colRate, v / q);
        l.put2(colDiscVal, v * l.num(colDiscRate) / 100);
        l.put2(colTaxVal, services::taxes::lineTax(taxable(l, c), l.num(colTaxRate), 0, taxCode(l)));
        const double tax = taxCode(l) == services::taxes::kTaxIncluded ? 0 : l.num(colTaxVal);
        l.put2(colTotAmt, v - l.num(colDiscVal) + tax);
        return accepted();
    }
    case colDiscRate:
        l.putPlain(colDiscRate, v);
        l.put2(colDiscVal, v * l.num(colAmount) / 100);
        break;
    // Works backwards from the value: 25 off an amount of 200 gives 12.5 percent. An amount of 0
    // keeps the percent already there.
    case colDiscVal: {
        l.putPlain(colDiscVal, v);
        const double amount = l.num(colAmount);
        if (amount != 0)
            l.put2(colDiscRate, v * 100 / amount);
        break;
    }
    case colTaxRate:
        l.putPlain(colTaxRate, v);
        break;
    // The percent is derived from the typed tax, and the case returns early because the shared
    // step would recompute the tax from that rounded percent and could replace what the clerk
    // typed.
    case colTaxVal: {
        l.putPlain(colTaxVal, v);
        double rate = 0;
        try {
            rate = services::taxes::lineTax(taxable(l, c), 0, v, taxCode(l));
        } catch (const std::exception&) {
            rate = 0;  // a tax on nothing has no percent
        }
        l.put2(colTaxRate, rate);
        lineTotal(l);
        return accepted();
    }
    default:
        return accepted();
    }
    CntLineTaxTotal(l, c);
    return accepted();
}

CntCellResult CommitCntCell(CounterLine& l, int col, const QString& text, const CntLineContext& c)
{
    const QString typed = text.trimmed();
    const CntCellResult r = ValCntCell(l, col, db::leadingNumber(typed), c);
    if (!r.accepted || typed.isEmpty())
        return r;
    // Must follow the routine: a typed amount or free quantity gets its cell text only here, as
    // does a customer number, which the routine accepts without a check.
    if (col == colQty || col == colCustNo)
        l.putPlain(col, db::leadingNumber(typed));
    else
        l.put2(col, db::leadingNumber(typed));
    return r;
}

void FillCntLine(CounterLine& l, const CntProduct& p, const CntLineContext& c)
{
    l.set(colPrdId, QString::number(p.prdId));
    l.set(colPrdCode, p.code);
    l.set(colPrdName, p.name);
    l.set(colUnitId, QString::number(p.firstUnit));
    l.set(colUnit, p.unitShortName);
    // Has to be set before the quantity, since batchControlled() reads this cell. Discount
    // percent, tax type, tax rate and MRP are not set here, so what the line already holds goes
    // into the amounts.
    l.set(colNoCtrl, p.noCtrl);
    l.set(colQty, l.batchControlled() ? QStringLiteral("0.00") : QStringLiteral("1.00"));
    l.put2(colRate, p.rate);
    amountFromQty(l);
    discountFromAmount(l);
    CntLineTaxTotal(l, c);
}

void CntLineAfterPick(CounterLine& l, const CntLineContext& c)
{
    amountFromQty(l);
    discountFromAmount(l);
    CntLineTaxTotal(l, c);
}

CntCellResult ChangeCntUnit(CounterLine& l, int unitId, const QString& name, const CntLineContext& c)
{
    if (name.trimmed().isEmpty()) {
        l.set(colUnitId, QString());
        l.set(colUnit, QString());
        return accepted();
    }
    // Asked for before any cell changes, so a missing conversion leaves the old unit and figures
    // whole. For a unit of 10 first units, 25 available gives quantity 2.5, and a base rate of 4
    // gives rate 40.
    double perUnit = 1;  // first units in one of the new unit
    try {
        perUnit = qtyIn(l, unitId, 0, 1, c);
    } catch (const services::units::NoConversion& e) {
        return refused(e.description());
    }
    l.set(colUnit, name);
    l.set(colUnitId, QString::number(unitId));
    l.putPlain(colQty, perUnit != 0 ? l.num(colAvlQty) / perUnit : 0);
    l.set(colFreeQty, QStringLiteral("0"));
    l.put2(colRate, l.num(colBasRate) * perUnit);
    l.put2(colMRP, l.num(colBasMRP) * perUnit);
    amountFromQty(l);
    discountFromAmount(l);
    CntLineTaxTotal(l, c);
    return accepted();
}

void ChangeCntTaxType(CounterLine& l, int code, const QString& name, const CntLineContext& c)
{
    if (name.trimmed().isEmpty()) {
        l.set(colTaxType, QString());
        l.set(colTaxCode, QString());
        return;
    }
    l.set(colTaxType, name);
    l.set(colTaxCode, QString::number(code));
    CntLineTaxTotal(l, c);
}

CntTotals CalCntTotals(const std::vector<CounterLine>& rows, CntFooter& f, int mode)
{
    double total = 0;
    for (const CounterLine& l : rows)
        total += l.num(colTotAmt);
    total = round2(total);
    CntTotals t;
    t.gross = total;
    enum { Disc = 0, Tax = 1, AddOth = 2, LessOth = 3 };
    // Takes its own base because the discount has just changed when it runs: gross 1000 less 10
    // percent leaves 900, and a 5 percent tax is 45. The base below it serves only the modes that
    // leave the discount alone.
    auto dependents = [&] {
        const double base = total - f.value[Disc];
        for (int p : {Tax, AddOth, LessOth})
            f.value[size_t(p)] = round2(base * f.rate[size_t(p)] / 100);
    };
    const double base = total - f.value[Disc];
    switch (mode) {
    case -1:
    case 0:
        f.value[Disc] = round2(total * f.rate[Disc] / 100);
        dependents();
        break;
    // The discount value was typed: 50 on a gross of 1000 gives 5 percent, then the other three
    // values follow from 950.
    case 1:
        if (total > 0) {
            f.rate[Disc] = round2(f.value[Disc] * 100 / total);
            dependents();
        }
        break;
    default: {
        // Mode 4 is the rate of pair 2 and mode 5 its value; only the other side of that pair is
        // reworked. Mode 8 would be pair 4, past the last one, and changes no charge.
        const size_t pair = size_t(mode / 2);
        if (pair >= size_t(kCntPairs))
            break;
        if (mode % 2 == 0)
            f.value[pair] = round2(base * f.rate[pair] / 100);
        else if (total > 0 && base != 0)
            f.rate[pair] = round2(f.value[pair] * 100 / base);
        break;
    }
    }
    t.net = round2(t.gross - f.value[Disc] + f.value[Tax] + f.value[AddOth] - f.value[LessOth]);
    return t;
}

// The sums come back in the order of custNos, so the caller can match them by index; a number
// without product lines gets 0.
std::vector<double> CalCustAmts(const std::vector<CounterLine>& rows, const std::vector<int>& custNos)
{
    std::vector<double> sums;
    sums.reserve(custNos.size());
    for (const int no : custNos) {
        double sum = 0;
        for (const CounterLine& l : rows)
            if (l.hasProduct() && int(l.num(colCustNo)) == no)
                sum += l.num(colTotAmt);
        sums.push_back(round2(sum));
    }
    return sums;
}

} // namespace vv::entries::counter
