/*
 * Recalculates one challan row after a cell is typed, a unit or tax type is chosen, or a product
 * or batch is put on it. commitCell sends a typed number to its column's routine, which may refuse
 * it or work out the cells that depend on it. The row is the only state: the equations read their
 * operands from its cells and write results back there, so the order of calls decides the figures.
 * Actual Rate must be set before Amount, and discount and tax before Tot Amount. DCContext brings
 * the options, footer tax and unit conversions and is only read.
 */
#include "entries/challans/dcline.h"

#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

namespace vv::entries::challans {

namespace {

const QString kValidation = QStringLiteral("Validation message");

// Quantities compared after their sums: a hair's difference is none.
bool exceeds(double need, double balance) { return need - balance > 1e-9; }

// An empty message makes a silent refusal, so the title is left empty with it.
DCCellResult refused(const QString& message = QString())
{
    return {false, message, message.isEmpty() ? QString() : kValidation, ui::vbInformation};
}

long product(const DCLine& l) { return long(l.num(colPrdId)); }
int unitOf(const DCLine& l) { return int(l.num(colUnitId)); }

// One first unit in the line's unit (1 without a conversion).
double perFirstUnit(const DCLine& l, int unit, const DCContext& c)
{
    // Unit 0 means the product's first unit in these conversions.
    return c.units ? c.units->qtyOrKeep(product(l), 0, unit, 1) : 1;
}

// A rate per first unit as a rate per `unit`: rounded to two decimals in the
// first unit itself, else divided by the unit's count in one first unit.
double rateInUnit(const DCLine& l, int unit, double rate, const DCContext& c)
{
    // Without a converter the unit counts as the first one and the rate is only rounded. With 12
    // of the unit in one first unit, a rate of 120 becomes 10. The quotient is not rounded here,
    // and a conversion of 0 gives the rate back instead of dividing by it.
    const int first = c.units ? c.units->firstUnit(product(l)) : unit;
    if (unit == 0 || unit == first)
        return FmtNum(rate, 2).toDouble();
    const double n = perFirstUnit(l, unit, c);
    return n != 0 ? rate / n : rate;
}

bool taxOnRate(const DCContext& c) { return c.settings.taxOnRate(); }
int lineCode(const DCLine& l) { return int(l.num(colTaxTypeId)); }

// A line with no amount yet (no quantity, or no rate: a batch line before
// its batch is picked) has no tax in its rate; its tax follows once the
// quantity and the rate are there.
bool noAmountYet(const DCLine& l) { return l.num(colQty) == 0 || l.num(colRate) == 0; }

// The Actual Rate the rate gives under a tax rate and type.
void actualRateBy(DCLine& l, double taxRate, int type)
{
    if (noAmountYet(l)) {
        l.put2(colActRate, l.num(colRate));
        return;
    }
    // The 0 stands in the place of the tax value, as the tax is known by its rate here; taxValue
    // does the reverse.
    l.put2(colActRate, RateExclTax(l.num(colRate), l.num(colQty), taxRate, 0, type));
}

// The line tax on its own rate and type (the commits of the discount columns).
void taxOfLine(DCLine& l, const DCContext& c)
{
    // The base is the typed Rate, which may include the tax, so the line's own type goes along.
    // lineTax starts from the Actual Rate instead and passes type 0.
    if (taxOnRate(c))
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colRate) - l.num(colDiscVal), l.num(colTaxRate), 0,
                                  lineCode(l)));
    else
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colMRP), l.num(colTaxRate), 0, lineCode(l)));
}

// Both cells must go: with a rate left behind, the next discountAmount would bring the value back.
void noDiscount(DCLine& l)
{
    l.set(colDiscRate, QStringLiteral("0"));
    l.set(colDiscVal, QStringLiteral("0"));
}

DCCellResult quantity(DCLine& l, double v, const DCContext& c)
{
    if (v <= 0)
        return refused();
    // Free goods come out of the same batch, so both quantities are added and converted to first
    // units, the unit of the balance. With a balance of 10, 2 free and 9 typed, 11 is refused. The
    // checks stand before the first write, so a refusal leaves the row as it was.
    if (l.cell[colBatchCtrl] == QLatin1String("1") && exceeds(baseQuantity(l, v + l.num(colFreeQty), c), l.num(colBatchBal)))
        return refused(QStringLiteral("This is more than balance quantity!"));
    l.putPlain(colQty, v);
    // The Actual Rate is kept and the rest follows from it. For 3 at 100 with 10 % discount and 5
    // % tax per line on the rate: amount 300, discount 30, tax 13.50 on 270, total 283.50.
    taxIncludedRule(l, c);
    amount(l);
    discountAmount(l);
    lineTax(l, c);
    lineTotal(l, c);
    lineProfit(l, c);
    return {};
}

DCCellResult freeQuantity(DCLine& l, double v, const DCContext& c)
{
    if (v < 0)
        return refused(QStringLiteral("Quantity can not be negative."));
    if (l.cell[colBatchCtrl] == QLatin1String("1") && exceeds(baseQuantity(l, v + l.num(colQty), c), l.num(colBatchBal)))
        return refused(QStringLiteral("This is more than balance quantity! ") + DCLine::plainText(l.num(colBatchBal)));
    taxIncludedRule(l, c);
    amount(l);
    discountAmount(l);
    lineTax(l, c);
    lineTotal(l, c);
    lineProfit(l, c);
    // None of the equations above reads the free quantity, so it can be stored after them.
    l.putPlain(colFreeQty, v);
    return {};
}

// The rate cell's steps 2 and 3: the Actual Rate and the line tax; the
// discount amount stays as it was.
void rateAndTax(DCLine& l, const DCContext& c)
{
    if (taxOnRate(c)) {
        actualRate(l, c);
    } else {
        l.put2(colActRate, l.num(colRate));
    }
    lineTax(l, c);
}

void rate(DCLine& l, double v, const DCContext& c)
{
    l.put2(colRate, v);
    // The discount has to be cleared before the tax is worked out, because lineTax takes the
    // discount value off its base.
    taxIncludedRule(l, c);
    rateAndTax(l, c);
    amount(l);
    lineTotal(l, c);
    lineProfit(l, c);
}

void amountTyped(DCLine& l, double v, const DCContext& c)
{
    // Works backwards from the amount: 1000 for 10 gives an Actual Rate of 100, and an included
    // line tax of 50 on the rate makes the Rate 1050 / 10 = 105. Without a quantity nothing is
    // divided; the Actual Rate stays and is copied to the Rate.
    const double qty = l.num(colQty);
    l.put2(colAmount, v);
    if (qty != 0)
        l.put2(colActRate, v / qty);
    taxIncludedRule(l, c);
    discountAmount(l);
    double withTax = 0;
    bool included = false;
    if (c.settings.taxInFooter()) {
        l.set(colTaxRate, QStringLiteral("0"));
        l.set(colTaxVal, QStringLiteral("0"));
        included = c.footerTaxType == kTaxIncluded;
        withTax = v + c.footerTaxValue;
    } else {
        lineTax(l, c);
        included = lineCode(l) == kTaxIncluded;
        withTax = v + l.num(colTaxVal);
    }
    // The rate typed includes the tax when the type says so and the tax is on the rate.
    if (included && taxOnRate(c) && qty != 0)
        l.put2(colRate, withTax / qty);
    else
        l.put2(colRate, l.num(colActRate));
    // The total starts from the rounded Actual Rate, not from the typed amount: 100 for 3 gives
    // 33.33, hence 99.99 before discount and tax.
    lineTotal(l, c);
    lineProfit(l, c);
}

void discountRate(DCLine& l, double v, const DCContext& c)
{
    l.putPlain(colDiscRate, v);
    l.put2(colDiscVal, v * l.num(colAmount) / 100);
    taxOfLine(l, c);
    // Profit is left alone, since lineProfit reads neither the discount nor the tax.
    lineTotal(l, c);
}

// A value without an amount leaves no percent.
void discountValue(DCLine& l, double v, const DCContext& c)
{
    l.putPlain(colDiscVal, v);
    const double amt = l.num(colAmount);
    l.put2(colDiscRate, amt != 0 ? v * 100 / amt : 0);
    taxOfLine(l, c);
    lineTotal(l, c);
}

void taxRate(DCLine& l, double v, const DCContext& c)
{
    l.putPlain(colTaxRate, v);
    if (applicableTaxType(l, c) == kTaxIncluded)
        noDiscount(l);
    if (!taxOnRate(c)) {
        l.put2(colActRate, l.num(colRate));
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colMRP), v, 0, lineCode(l)));
    } else if (c.settings.taxInFooter()) {
        actualRateBy(l, c.footerTaxRate, c.footerTaxType);
    } else {
        actualRateBy(l, v, lineCode(l));
        // The included tax has already been taken out of the Actual Rate, so type 0 adds the tax
        // on top; the line's type would take it out a second time.
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colActRate) - l.num(colDiscVal), v, 0, 0));
    }
    amount(l);
    lineTotal(l, c);
}

void taxValue(DCLine& l, double v, const DCContext& c)
{
    l.putPlain(colTaxVal, v);
    if (!taxOnRate(c)) {
        l.put2(colActRate, l.num(colRate));
        // CalcTax is asked for the rate here: the rate is passed as 0 and the typed value is
        // given.
        l.put2(colTaxRate, CalcTax(l.num(colMRP) * l.num(colQty), 0, v, lineCode(l)));
    } else if (c.settings.taxInFooter()) {
        actualRateBy(l, c.footerTaxRate, c.footerTaxType);
    } else if (noAmountYet(l)) {
        l.put2(colActRate, l.num(colRate));
    } else {
        l.put2(colActRate, RateExclTax(l.num(colRate), l.num(colQty), 0, v, lineCode(l)));
        // Needs the Actual Rate from the step before as its base: a tax of 50 on 10 x 100 gives 5
        // percent.
        l.put2(colTaxRate, CalcTax(l.num(colActRate) * l.num(colQty), 0, v, 0));
    }
    amount(l);
    lineTotal(l, c);
}

} // namespace

double CalcDCLineTot(double actRate, double qty, double disc, double tax, int mode, int taxPos, int taxOn)
{
    // The tax counts only when it is kept per line (taxPos 2). 10 x 100 less 50 with a tax of
    // 47.50 gives 997.50; with type 6 and the tax on the MRP (taxOn not 2) it gives 950.
    const bool withTax = taxPos == 2 && !(taxOn != 2 && mode == kTaxIncluded);
    return qty * actRate - disc + (withTax ? tax : 0);
}

double CalcDCLineProfit(long prdId, double purRate, double rate, double qty, int unitId,
                        const services::units::UnitConverter* units)
{
    // A scratch line carrying just the product, because rateInUnit looks the product up from a
    // line.
    DCLine l;
    l.putPlain(colPrdId, double(prdId));
    const DCSettings none;
    const DCContext c{none, 0, 0, 0, units};
    return (rate - rateInUnit(l, unitId, purRate, c)) * qty;
}

int applicableTaxType(const DCLine& l, const DCContext& c)
{
    return c.settings.taxInFooter() ? c.footerTaxType : lineCode(l);
}

double baseQuantity(const DCLine& l, double quantity, const DCContext& c)
{
    return c.units ? c.units->qtyOrKeep(product(l), unitOf(l), 0, quantity) : quantity;
}

void taxIncludedRule(DCLine& l, const DCContext& c)
{
    if (applicableTaxType(l, c) == kTaxIncluded)
        noDiscount(l);
}

void actualRate(DCLine& l, const DCContext& c)
{
    if (!taxOnRate(c)) {
        l.put2(colActRate, l.num(colRate));
        return;
    }
    if (c.settings.taxInFooter())
        actualRateBy(l, c.footerTaxRate, c.footerTaxType);
    else
        actualRateBy(l, l.num(colTaxRate), lineCode(l));
}

void amount(DCLine& l) { l.put2(colAmount, l.num(colQty) * l.num(colActRate)); }

void discountAmount(DCLine& l) { l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100); }

void lineTax(DCLine& l, const DCContext& c)
{
    // The tax rate is cleared along with the value, so a caller that still needs the line's rate
    // must read it before this step.
    if (!c.settings.taxPerLine()) {
        l.put2(colTaxRate, 0);
        l.put2(colTaxVal, 0);
        return;
    }
    if (taxOnRate(c))
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colActRate) - l.num(colDiscVal), l.num(colTaxRate), 0, 0));
    else
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colMRP), l.num(colTaxRate), 0, lineCode(l)));
}

void lineTotal(DCLine& l, const DCContext& c)
{
    l.put2(colTotAmt, CalcDCLineTot(l.num(colActRate), l.num(colQty), l.num(colDiscVal), l.num(colTaxVal), lineCode(l),
                                    c.settings.intTaxPos, c.settings.intTaxOn));
}

void lineProfit(DCLine& l, const DCContext& c)
{
    // The purchase rate goes in unrounded: 100 per first unit of 12 against a rate of 10 gives
    // 20.00 on 12, where 8.33 would give 20.04.
    l.put2(colProfit, (l.num(colRate) - rateInUnit(l, unitOf(l), l.num(colPurRate), c)) * l.num(colQty));
}

DCCellResult commitCell(DCLine& l, int col, const QString& text, const DCContext& c)
{
    const bool empty = text.isEmpty();
    const double v = db::leadingNumber(text);
    DCCellResult r;
    switch (col) {
    case colQty:
        if (empty)
            return {};
        r = quantity(l, v, c);
        break;
    case colFreeQty:
        if (empty)
            return {};
        r = freeQuantity(l, v, c);
        break;
    case colRate: rate(l, v, c); break;
    case colAmount: amountTyped(l, v, c); break;
    case colDiscRate: discountRate(l, v, c); break;
    case colDiscVal: discountValue(l, v, c); break;
    case colTaxRate: taxRate(l, v, c); break;
    case colTaxVal: taxValue(l, v, c); break;
    default: break;
    }
    // Neither a refused nor an empty text is written below, though the routine of a rate, amount,
    // discount or tax column has already worked with 0 for the empty one.
    if (!r.accepted || empty)
        return r;
    // Codes and batch numbers need not be numeric, so they keep their text. For the other columns
    // this last write settles the format: a discount rate of 12.5 ends as 12.50.
    if (col == colPrdCode || col == colBatchNo)
        l.set(col, text);
    else if (col == colQty)
        l.putPlain(col, v);
    else
        l.put2(col, v);
    return r;
}

void changeUnit(DCLine& l, int unitId, const QString& unitName, const DCContext& c)
{
    l.set(colUnit, unitName);
    l.putPlain(colUnitId, unitId);
    // The balance is held in first units: 5 of them at 12 to one fill in 60.
    l.putPlain(colQty, c.units ? c.units->qtyOrKeep(product(l), 0, unitId, l.num(colBatchBal)) : l.num(colBatchBal));
    l.set(colFreeQty, QStringLiteral("0"));
    // Starts from the batch's base rate rather than the Rate cell, so switching units back and
    // forth does not pile up rounding.
    l.put2(colRate, rateInUnit(l, unitId, l.num(colBasRate), c));
    l.put2(colMRP, rateInUnit(l, unitId, l.num(colBasMRP), c));
    rateAndTax(l, c);
    amount(l);
    discountAmount(l);
    lineTotal(l, c);
}

void changeTaxType(DCLine& l, int code, const QString& name, const DCContext& c)
{
    l.set(colTaxType, name);
    // The code must be in its cell before lineTotal, which reads the type from there.
    l.putPlain(colTaxTypeId, code);
    if (code == kTaxIncluded)
        noDiscount(l);
    if (taxOnRate(c)) {
        actualRateBy(l, l.num(colTaxRate), code);
        l.put2(colTaxVal,
               CalcTax(l.num(colQty) * l.num(colActRate) - l.num(colDiscVal), l.num(colTaxRate), 0, 0));
    } else {
        l.put2(colActRate, l.num(colRate));
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colMRP), l.num(colTaxRate), 0, code));
    }
    amount(l);
    lineTotal(l, c);
}

void fillProductLine(DCLine& l, const DCProduct& p, const DCContext& c)
{
    // The cells are filled first because the equations below take every operand from them.
    l.putPlain(colPrdId, double(p.prdId));
    l.set(colPrdCode, p.code);
    l.set(colPrdName, p.name);
    l.putPlain(colUnitId, p.unitId);
    l.set(colUnit, p.unitName);
    l.set(colBatchCtrl, p.batchCtrl);
    l.set(colQty, p.batchCtrl == QLatin1String("1") ? QStringLiteral("0.00") : QStringLiteral("1.00"));
    l.put2(colRate, p.rate);
    l.put2(colPurRate, p.purRate);
    l.put2(colMRP, p.mrp);
    // The proposed rate is taken whole as the Actual Rate; no included tax is taken out at this
    // point.
    l.put2(colActRate, l.num(colRate));
    taxIncludedRule(l, c);
    amount(l);
    discountAmount(l);
    lineTax(l, c);
    lineTotal(l, c);
    lineProfit(l, c);
}

// With the tax on the rate the line's own tax takes the included tax out, even with the tax in the footer.
void recalcPickedBatch(DCLine& l, const DCContext& c)
{
    // Runs before lineTax, which sets the line's tax rate to 0 when the tax is in the footer.
    if (taxOnRate(c))
        actualRateBy(l, l.num(colTaxRate), lineCode(l));
    else
        l.put2(colActRate, l.num(colRate));
    lineTax(l, c);
    amount(l);
    discountAmount(l);
    lineTotal(l, c);
    lineProfit(l, c);
}

} // namespace vv::entries::challans
