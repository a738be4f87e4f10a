/*
 * Keeps one line of the sales invoice grid consistent: a typed value is checked, stored, and the
 * cells that depend on it are worked out again. The line's state is the text of its cells, which
 * small steps read as numbers and write back formatted, so a step sees the results of those before
 * it and their order matters. Settings, footer tax and unit converter come in through LineContext.
 * A refusal leaves the line untouched, while a calculation that fails adds a notice to the line
 * and the routine carries on. FillProductLine and RecalcBatchLine use the same steps for a newly
 * picked product or batch.
 */
#include "entries/sales/salesline.h"

#include "entries/common/lineunit.h"

#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "services/rates/linevalues.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

#include <cmath>
#include <stdexcept>

namespace vv::entries::sales {

namespace taxes = services::taxes;

namespace {

using services::ServiceError;

double div(double a, double b)
{
    // Floating-point division by zero would give infinity without an error. Throwing instead lets
    // step2 and step3 report it as a failed step.
    if (b == 0)
        throw ServiceError(11, QStringLiteral("Division by zero"));
    return a / b;
}

// A step that fails is told as "Validating " with the error's number and
// description; its cell keeps what it held and the routine goes on.
void stepFailed(SalesLine& l)
{
    const ErrInfo e = services::describeCurrentError();
    l.notices.push_back({QStringLiteral("Validating ") + QString::number(e.number) + QLatin1Char(' ') + e.description,
                         ui::vbInformation, QString()});
}

// The tax computation tells its own failure and answers 0.
template <typename F>
double taxOr0(SalesLine& l, F&& f)
{
    try {
        // The 0 answered on failure is an ordinary number to the step around it, so the cell is
        // overwritten with 0. That differs from a step's own failure, where the cell keeps its
        // value.
        return f();
    } catch (...) {
        l.notices.push_back({QStringLiteral("Error while calculating tax.\n") + services::describeCurrentError().description,
                             ui::vbCritical, QStringLiteral("Calculation Error")});
        return 0;
    }
}
double lineTax(SalesLine& l, double amount, double taxRate, double taxAmount, int taxType)
{
    // Works in two directions: callers pass a percent with a tax amount of 0 to get the tax, or a
    // percent of 0 with a tax amount to get the percent.
    return taxOr0(l, [&] { return taxes::lineTax(amount, taxRate, taxAmount, taxType); });
}
double rateExclTax(SalesLine& l, double rate, double qty, double taxRate, double taxAmount, int taxType)
{
    return taxOr0(l, [&] { return taxes::rateExclTax(rate, qty, taxRate, taxAmount, taxType); });
}

// One step of a routine: a value that cannot be worked out leaves the cell as it was.
template <typename F>
void step2(SalesLine& l, int col, F&& f)
{
    // A result that is infinite or not a number is dropped without a notice, and the cell keeps
    // its value. An exception keeps the cell too, but adds a notice.
    try {
        const double v = f();
        if (std::isfinite(v))
            l.put2(col, v);
    } catch (...) {
        stepFailed(l);
    }
}

template <typename F>
void step3(SalesLine& l, int col, F&& f)
{
    // The third decimal matters because the percent is multiplied back into an amount. At rate
    // 112, quantity 100 and 12% tax, 10.714 gives 1199.97, while 10.71 would give 1199.52 for a
    // true 1200.
    try {
        const double v = f();
        if (std::isfinite(v))
            l.put3(col, v);
    } catch (...) {
        stepFailed(l);
    }
}

const SalesSettings& S(const LineContext& c) { return c.settings; }

// Z: a tax-inclusive line takes no discount.
void noDiscountOnIncluded(SalesLine& l, const LineContext& c)
{
    // LineTaxType answers the footer's type when the tax sits there, so an inclusive footer tax
    // clears the line's discount as well.
    if (!S(c).olderForm && LineTaxType(l, c) == kTaxInclusive) {
        l.put2(colDiscRate, 0);
        l.put2(colDiscVal, 0);
    }
}

// R: the tax contained in the discounted retail rate, taken off like a discount.
void taxReverseDiscount(SalesLine& l, const LineContext& c)
{
    // Without a tax percent or a quantity there is nothing to work out, and both cells stay as
    // they are.
    if (!S(c).retail() || l.num(colTaxRate) <= 0 || l.num(colQty) <= 0)
        return;
    // Rate 112, quantity 1, no discount and 12% tax: base is 112, net is 100, and the percent is
    // 100 - 10000 / 112 = 10.714. A discount equal to the whole value makes base 0, so the
    // division fails and the cell is kept.
    step3(l, colDisc2Rate, [&] {
        const double base = l.num(colRate) - div(l.num(colDiscVal), l.num(colQty));
        const double net = base / (1 + l.num(colTaxRate) / 100);
        return 100 - div(net * 100, base);
    });
    // Reads the percent just stored, so it has to come second. In the same example 10.714% of 112
    // gives 12.00.
    step2(l, colDisc2Val, [&] {
        return l.num(colDisc2Rate) * (l.num(colRate) * l.num(colQty) - l.num(colDiscVal)) / 100;
    });
}

// A: the actual rate, the included tax taken out under tax on rate.
void actualRate(SalesLine& l, const LineContext& c)
{
    if (!S(c).taxOnRate() || S(c).olderForm) {
        l.put2(colActRate, l.num(colRate));
        return;
    }
    // Percent and type must come from the same place: both from the footer or both from the line.
    const double rate = S(c).taxInFooter() ? c.footerTaxRate : l.num(colTaxRate);
    const int type = S(c).taxInFooter() ? c.footerTaxType : static_cast<int>(l.num(colTaxTypeId));
    step2(l, colActRate, [&] { return rateExclTax(l, l.num(colRate), l.num(colQty), rate, 0, type); });
}

// T: the line's tax, on the discounted amount (tax on rate) or on the MRP value.
void lineTax(SalesLine& l, const LineContext& c)
{
    if (S(c).olderForm) {
        // By the line's own tax type: an included tax is taken out of the base.
        const double base = S(c).taxOnRate() ? l.num(colQty) * l.num(colRate) - l.num(colDiscVal)
                                             : l.num(colQty) * l.num(colMRP);
        step2(l, colTaxVal, [&] {
            return lineTax(l, base, l.num(colTaxRate), 0, static_cast<int>(l.num(colTaxTypeId)));
        });
        return;
    }
    // The base is built from the actual rate and both discount cells, which therefore have to be
    // current before this runs. Quantity 10 at 100 with a discount of 50 is taxed on 950. The type
    // is passed as 0 because an included tax has already been taken out of the actual rate. Tax on
    // the MRP ignores the discounts and passes the line's own type.
    if (S(c).taxOnRate())
        step2(l, colTaxVal, [&] {
            return lineTax(l, l.num(colQty) * l.num(colActRate) - (l.num(colDiscVal) + l.num(colDisc2Val)),
                                  l.num(colTaxRate), 0, 0);
        });
    else
        step2(l, colTaxVal, [&] {
            return lineTax(l, l.num(colQty) * l.num(colMRP), l.num(colTaxRate), 0,
                                  static_cast<int>(l.num(colTaxTypeId)));
        });
}

// F: the tax on the free goods, with the add-on-free-goods option.
void freeGoodsTax(SalesLine& l, const LineContext& c)
{
    if (S(c).intAddColOpt != 2)
        return;
    // Two free units at a price of 100 with 12% tax give 24.00. Under any other option the cell is
    // left alone.
    const double price = S(c).taxOnRate() ? l.num(colActRate) : l.num(colMRP);
    l.put2(colAddOnFG, l.num(colFreeQty) * price * l.num(colTaxRate) / 100);
}

// N: no line tax while the tax sits in the footer; the older form's line
// keeps its tax percent and works its tax out, which its total leaves out.
void noLineTax(SalesLine& l, const LineContext& c)
{
    if (S(c).olderForm) {
        lineTax(l, c);
        return;
    }
    l.put2(colTaxRate, 0);
    l.put2(colTaxVal, 0);
}

// The older form bills at the rate typed; the invoice at the actual rate.
void amount(SalesLine& l, const LineContext& c)
{
    l.put2(colAmount, l.num(colQty) * l.num(S(c).olderForm ? colRate : colActRate));
}
void discountFromAmount(SalesLine& l) { l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100); }
void discountFromRate(SalesLine& l)
{
    l.put2(colDiscVal, l.num(colDiscRate) * (l.num(colRate) * l.num(colQty)) / 100);
}
void total(SalesLine& l, const LineContext& c) { l.put2(colTotAmt, LineTotal(l, S(c))); }

void profit(SalesLine& l, const LineContext& c)
{
    // Based on the typed rate and not the actual one, and on no discount or tax cell. Routines
    // that change just a discount or a tax can therefore leave the profit as it is.
    step2(l, colProfit, [&] {
        return CalPrft(static_cast<long>(l.num(colPrdId)), l.num(colPurRate), l.num(colRate), l.num(colQty),
                       static_cast<int>(l.num(colUnitId)), c.units);
    });
}

// Quantity of the line's unit in the first unit; unchanged without a conversion.
double inFirstUnit(const SalesLine& l, double qty, const LineContext& c)
{
    if (!c.units)
        return qty;
    // If the conversion throws, the balance check goes on with the quantity as given, in the
    // line's unit.
    try {
        return c.units->qtyOrKeep(static_cast<long>(l.num(colPrdId)), static_cast<int>(l.num(colUnitId)), 0, qty);
    } catch (...) {
        return qty;
    }
}

// The balance check of a batch row: the row's whole issue, in the first unit,
// may not exceed the batch's balance.
bool withinBalance(const SalesLine& l, double qty, const LineContext& c)
{
    // Callers add the paid and free quantities before asking. With a balance of 15 pieces, 2 boxes
    // of 10 count as 20 and are refused; a product without batch control passes unchecked.
    return !l.batchControlled() || l.num(colBatchBal) >= inFirstUnit(l, qty, c);
}

CellResult refused() { return {false, {}, {}}; }
CellResult refused(const QString& message) { return {false, message, QStringLiteral("Validation message")}; }
CellResult accepted() { return {}; }

} // namespace

// ---- Cells ----------------------------------------------------------------

double SalesLine::num(int col) const { return db::leadingNumber(cell[col]); }
void SalesLine::put2(int col, double value) { cell[col] = FmtNum(value, 2); }
void SalesLine::put3(int col, double value) { cell[col] = FmtNum(value, 3); }
void SalesLine::putPlain(int col, double value) { cell[col] = PlainNum(value); }

QString PlainNum(double value)
{
    // Negative zero compares equal to 0 as well, so it is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    return db::numberText(value);
}

// ---- Line total and profit ---------------------------------------------------

double LineTotal(const SalesLine& l, const SalesSettings& s)
{
    // Quantity 10 at 50 with a discount of 20 makes 480. A tax of 57.60 raises it to 537.60 if
    // line taxes count, but with tax type 6 on the rate the total stays 480.
    if (s.olderForm) {
        // An included tax on the rate is already in the amount: shown, never added.
        double total = l.num(colQty) * l.num(colRate) - l.num(colDiscVal);
        const bool included = s.taxOnRate() && static_cast<int>(l.num(colTaxTypeId)) == kTaxInclusive;
        if (s.lineTaxCounts() && !included)
            total += l.num(colTaxVal);
        return total;
    }
    // The contained retail tax is passed together with the ordinary discount, as one deduction.
    return CalTotAmt(l.num(colActRate), l.num(colQty), l.num(colDiscVal) + l.num(colDisc2Val), l.num(colTaxVal),
                     static_cast<int>(l.num(colTaxTypeId)), s.intTaxPos, s.intTaxOnMRP, l.num(colAddOnFG),
                     l.num(colAddOther), l.num(colLessOther));
}

double CalPrft(long prdId, double purRate, double rate, double qty, int unitId,
               const services::units::UnitConverter* units)
{
    // The purchase rate per first unit, expressed per unit of the line.
    double converted = 0;
    if (unitId == 0) {
        converted = FmtNum(purRate, 2).toDouble();
    } else {
        // Asks how many line units one first unit makes. At a purchase rate of 10 per piece and
        // boxes of 12 that is 1/12, so a box costs 120; two boxes sold at 150 give a profit of 60.
        // Unit id 0 stands for the first unit, and an answer of 0 leaves the purchase rate
        // unconverted.
        const double q = units ? units->qtyOrKeep(prdId, 0, unitId, 1) : 1;
        converted = q != 0 ? purRate / q : purRate;
    }
    return (rate - converted) * qty;
}

int LineTaxType(const SalesLine& l, const LineContext& c)
{
    return S(c).taxInFooter() ? c.footerTaxType : static_cast<int>(l.num(colTaxTypeId));
}

// ---- Column routines ------------------------------------------------------------

CellResult ValFGQty(SalesLine& l, double v, const LineContext& c)
{
    // A quantity of 0 is refused on the older form but accepted on the invoice.
    if (v < 0 || (S(c).olderForm && v == 0))
        return refused();
    if (!withinBalance(l, v + l.num(colFreeQty), c))
        return refused(QStringLiteral("This is more than balance quantity!"));
    l.putPlain(colQty, v);
    noDiscountOnIncluded(l, c);
    // The actual rate is used as it stands. Quantity 3 at 100 with a 10% discount gives an amount
    // of 300 and a discount of 30, so a tax on the rate is taken on 270 in wholesale. The amount
    // must precede the discount, and both discount cells the tax.
    amount(l, c);
    discountFromAmount(l);
    taxReverseDiscount(l, c);
    if (S(c).taxInFooter()) {
        noLineTax(l, c);
    } else {
        lineTax(l, c);
        freeGoodsTax(l, c);
    }
    total(l, c);
    profit(l, c);
    return accepted();
}

CellResult ValFGFreeQty(SalesLine& l, double v, const LineContext& c)
{
    if (v < 0)
        return refused();
    if (!withinBalance(l, v + l.num(colQty), c))
        return refused(QStringLiteral("This is more than balance quantity! ") + PlainNum(l.num(colBatchBal)));
    l.put2(colFreeQty, v);
    noDiscountOnIncluded(l, c);
    amount(l, c);
    discountFromAmount(l);
    if (S(c).taxInFooter()) {
        noLineTax(l, c);
    } else {
        lineTax(l, c);
        freeGoodsTax(l, c);
    }
    taxReverseDiscount(l, c);
    total(l, c);
    profit(l, c);
    // The steps above worked with two decimals; the typed quantity now goes back in unformatted.
    l.putPlain(colFreeQty, v);
    return accepted();
}

CellResult ValFGRate(SalesLine& l, double v, const LineContext& c)
{
    if (v <= 0)
        return refused();
    l.putPlain(colRate, v);
    // The discount is settled before the tax, whose base it reduces. It is taken from rate times
    // quantity, because the actual rate and the amount still belong to the old rate here.
    if (LineTaxType(l, c) == kTaxInclusive && !S(c).olderForm)
        noDiscountOnIncluded(l, c);
    else
        discountFromRate(l);
    taxReverseDiscount(l, c);
    // The actual rate has to be renewed before the line tax, which reads it under tax on rate, and
    // before the amount further down.
    if (S(c).taxOnRate()) {
        actualRate(l, c);
        if (S(c).taxInFooter()) {
            noLineTax(l, c);
        } else {
            lineTax(l, c);
            freeGoodsTax(l, c);
        }
    } else {
        l.put2(colActRate, l.num(colRate));
        if (S(c).taxInFooter()) {
            noLineTax(l, c);
        } else {
            lineTax(l, c);
            freeGoodsTax(l, c);
        }
    }
    amount(l, c);
    total(l, c);
    profit(l, c);
    return accepted();
}

CellResult ValFGAmt(SalesLine& l, double v, const LineContext& c)
{
    if (v <= 0)
        return refused();
    l.putPlain(colAmount, v);
    // Works backwards from the typed amount: 250 for 4 units gives a rate of 62.50. With a
    // quantity of 0 the division fails, a notice is added and the old actual rate stays. The
    // amount is not computed again afterwards, since 100 for 3 units would turn into 3 x 33.33 =
    // 99.99.
    step2(l, colActRate, [&] { return div(v, l.num(colQty)); });
    noDiscountOnIncluded(l, c);
    discountFromAmount(l);
    if (S(c).taxInFooter() && !S(c).olderForm) {
        l.set(colTaxRate, QStringLiteral("0"));
        l.set(colTaxVal, QStringLiteral("0"));
        l.put2(colRate, l.num(colActRate));
    } else {
        // The older form's tax is worked out on the new rate.
        if (S(c).olderForm)
            l.put2(colRate, l.num(colActRate));
        lineTax(l, c);
        freeGoodsTax(l, c);
        // For an inclusive tax the shown rate must contain the tax again: amount 100 plus tax 12
        // for one unit gives 112. This needs the tax from the step above.
        if (static_cast<int>(l.num(colTaxTypeId)) == kTaxInclusive && S(c).taxOnRate() && !S(c).olderForm)
            step2(l, colRate, [&] { return div(l.num(colAmount) + l.num(colTaxVal), l.num(colQty)); });
        else
            l.put2(colRate, l.num(colActRate));
    }
    taxReverseDiscount(l, c);
    total(l, c);
    profit(l, c);
    return accepted();
}

CellResult ValFGDiscRate(SalesLine& l, double v, const LineContext& c)
{
    l.putPlain(colDiscRate, v);
    // Uses the percent as typed, before any formatting to two decimals.
    l.put2(colDiscVal, v * (l.num(colRate) * l.num(colQty)) / 100);
    taxReverseDiscount(l, c);
    lineTax(l, c);
    freeGoodsTax(l, c);
    total(l, c);
    return accepted();
}

CellResult ValFGDiscVal(SalesLine& l, double v, const LineContext& c)
{
    l.putPlain(colDiscVal, v);
    // The typed value stays and the percent follows from it: 30 on an amount of 300 gives 10.00.
    // An amount of 0 makes the step fail, so the percent keeps its old value.
    step2(l, colDiscRate, [&] { return div(v * 100, l.num(colAmount)); });
    taxReverseDiscount(l, c);
    lineTax(l, c);
    freeGoodsTax(l, c);
    total(l, c);
    return accepted();
}

CellResult ValFGSTaxRate(SalesLine& l, double v, const LineContext& c)
{
    l.putPlain(colTaxRate, v);
    noDiscountOnIncluded(l, c);
    // Reads the percent stored above, and its result lowers the base of the line tax that follows.
    taxReverseDiscount(l, c);
    if (S(c).taxOnRate()) {
        actualRate(l, c);
        if (!S(c).taxInFooter() || S(c).olderForm) {
            lineTax(l, c);
            freeGoodsTax(l, c);
        }
    } else {
        l.put2(colActRate, l.num(colRate));
        lineTax(l, c);
        freeGoodsTax(l, c);
    }
    // The actual rate may have changed with the percent, so amount and total are renewed after it.
    // The discount value is not derived again from the new amount.
    amount(l, c);
    total(l, c);
    return accepted();
}

CellResult ValFGSTaxVal(SalesLine& l, double v, const LineContext& c)
{
    if (v < 0)
        return refused();
    l.putPlain(colTaxVal, v);
    if (S(c).olderForm) {
        const double base = S(c).taxOnRate() ? l.num(colQty) * l.num(colRate) - l.num(colDiscVal)
                                             : l.num(colQty) * l.num(colMRP);
        // A percent of 0 with the typed tax asks for the percent that belongs to that tax on this
        // base.
        step2(l, colTaxRate, [&] { return lineTax(l, base, 0, v, static_cast<int>(l.num(colTaxTypeId))); });
    } else if (S(c).taxOnRate()) {
        if (S(c).taxInFooter()) {
            step2(l, colActRate, [&] {
                return rateExclTax(l, l.num(colRate), l.num(colQty), c.footerTaxRate, 0, c.footerTaxType);
            });
        } else {
            // The actual rate is found from the typed tax first, because the percent below is
            // measured on actual rate times quantity.
            step2(l, colActRate, [&] {
                return rateExclTax(l, l.num(colRate), l.num(colQty), 0, v, static_cast<int>(l.num(colTaxTypeId)));
            });
            step2(l, colTaxRate, [&] { return lineTax(l, l.num(colActRate) * l.num(colQty), 0, v, 0); });
        }
    } else {
        l.put2(colActRate, l.num(colRate));
        step2(l, colTaxRate, [&] {
            return lineTax(l, l.num(colMRP) * l.num(colQty), 0, v, static_cast<int>(l.num(colTaxTypeId)));
        });
    }
    amount(l, c);
    total(l, c);
    return accepted();
}

CellResult ValFGAddOnFG(SalesLine& l, double v, const LineContext& c)
{
    if (v < 0)
        return refused();
    taxReverseDiscount(l, c);
    // A typed value holds until a routine that runs freeGoodsTax computes the cell again under the
    // add-on option.
    l.putPlain(colAddOnFG, v);
    total(l, c);
    return accepted();
}

CellResult ValidateFGCell(SalesLine& l, int col, const QString& text, const LineContext& c)
{
    const double v = db::leadingNumber(text);
    switch (col) {
    case colQty:
        return ValFGQty(l, v, c);
    case colFreeQty:
        return ValFGFreeQty(l, v, c);
    case colRate:
        return ValFGRate(l, v, c);
    case colAmount:
        return ValFGAmt(l, v, c);
    case colDiscRate:
        return ValFGDiscRate(l, v, c);
    case colDiscVal:
        return ValFGDiscVal(l, v, c);
    case colTaxRate:
        return ValFGSTaxRate(l, v, c);
    case colTaxVal:
        return ValFGSTaxVal(l, v, c);
    case colAddOnFG:
        return ValFGAddOnFG(l, v, c);
    // Columns without a routine are accepted here but not stored; CommitGridCell does the storing.
    default:
        return accepted();
    }
}

CellResult CommitGridCell(SalesLine& l, int col, const QString& text, const LineContext& c)
{
    const CellResult r = ValidateFGCell(l, col, text, c);
    // An emptied cell still goes through its routine, but its text is not written here.
    if (!r.accepted || text.isEmpty())
        return r;
    // Codes and batch numbers stay text, since reading them as numbers would lose letters and
    // leading zeros. The quantity keeps its own decimals, and other columns end with two, after
    // the routine has calculated with the value as typed.
    if (col == colPrdCode || col == colBatchNo)
        l.set(col, text);
    else if (col == colQty)
        l.putPlain(col, db::leadingNumber(text));
    else
        l.put2(col, db::leadingNumber(text));
    return r;
}

// ---- Unit and tax type ------------------------------------------------------------

CellResult ChangeLineUnit(SalesLine& l, int unitId, const QString& unitName, const LineContext& c)
{
    // A blank unit name clears the unit and leaves quantity, rate and total alone.
    if (unitName.trimmed().isEmpty()) {
        l.set(colUnitId, QString());
        l.set(colUnit, QString());
        return accepted();
    }
    const long prd = static_cast<long>(l.num(colPrdId));
    // Reads the old unit from the line, so it must come before the new id is stored.
    const LineUnitFactor f = lineUnitFactor(c.units, prd, static_cast<int>(l.num(colUnitId)), unitId);
    if (!f.ok)
        return {false, f.message, QStringLiteral("Informative message")};
    const double factor = f.factor;
    l.set(colUnit, unitName);
    l.putPlain(colUnitId, unitId);
    if (S(c).olderForm && l.batchControlled()) {
        // A batch line of the older form: the batch's balance in the new
        // unit, no free quantity, rate and MRP from their first-unit values.
        double perNew = 1;  // first units in one new unit
        if (unitId != 0 && c.units)
            try {
                perNew = c.units->qty(static_cast<long>(l.num(colPrdId)), unitId, 0, 1);
            } catch (...) {
                perNew = 1;
            }
        // A conversion that gives 0 or no finite number counts as 1, which also keeps the division
        // below from failing.
        if (perNew == 0 || !std::isfinite(perNew))
            perNew = 1;
        // A balance of 120 pieces in boxes of 12 becomes a quantity of 10, and a base rate of 10
        // per piece becomes 120 per box.
        l.putPlain(colQty, l.num(colBatchBal) / perNew);
        l.set(colFreeQty, QStringLiteral("0"));
        l.put2(colRate, l.num(colBasRate) * perNew);
        l.put2(colMRP, l.num(colBasMRP) * perNew);
    } else {
        // Quantities are multiplied and prices divided, so the line's value is kept apart from
        // rounding. Going from 2 boxes at 120 to pieces with factor 12 gives 24 at 10.
        l.putPlain(colQty, l.num(colQty) * factor);
        l.putPlain(colFreeQty, l.num(colFreeQty) * factor);
        l.put2(colRate, l.num(colRate) / factor);
        l.put2(colMRP, l.num(colMRP) / factor);
    }

    // The actual rate first, so that amount and discount follow the converted rate.
    if (S(c).taxOnRate())
        actualRate(l, c);
    else
        l.put2(colActRate, l.num(colRate));
    amount(l, c);
    discountFromAmount(l);
    taxReverseDiscount(l, c);
    if (S(c).taxInFooter())
        noLineTax(l, c);
    else
        lineTax(l, c);
    total(l, c);
    profit(l, c);
    return accepted();
}

void ChangeLineTaxType(SalesLine& l, int code, const QString& name, const LineContext& c)
{
    // Clearing the type stops here, so rate, tax and total keep their values.
    if (name.isEmpty()) {
        l.set(colTaxTypeId, QString());
        l.set(colTaxType, QString());
        return;
    }
    l.set(colTaxType, name);
    l.putPlain(colTaxTypeId, code);
    if (code == kTaxInclusive && !S(c).olderForm) {
        l.put2(colDiscRate, 0);
        l.put2(colDiscVal, 0);
    }
    if (S(c).taxOnRate() && !S(c).olderForm) {
        step2(l, colActRate, [&] {
            return rateExclTax(l, l.num(colRate), l.num(colQty), l.num(colTaxRate), 0, code);
        });
    } else {
        l.put2(colActRate, l.num(colRate));
    }
    // The tax reads quantity and rates but not the amount cell, so it may come before the amount;
    // the total needs the results of both.
    lineTax(l, c);
    amount(l, c);
    total(l, c);
}

void ClrRetailFlds(SalesLine& l)
{
    // Just the four cells are reset. Tax and total follow when a column routine next runs on the
    // line.
    l.set(colFreeQty, QStringLiteral("0"));
    l.set(colAddOther, QStringLiteral("0"));
    l.set(colLessOther, QStringLiteral("0"));
    l.set(colMRP, QStringLiteral("0"));
}

// ---- Product line entry ------------------------------------------------------------

double RateBySource(const QString& strRateSys, double purchaseBased, LineSources& src, long prdId)
{
    if (strRateSys == QLatin1String("9"))
        return src.genSalRate(prdId);
    if (strRateSys.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        return src.partySalRate(prdId);
    return purchaseBased;
}

double ValueFromHistory(LineSources& src, long prdId, int billKind, int selector)
{
    // A tax type counts from 1, a rate from anything above 0.
    const auto found = [&](double v) { return selector == services::rates::kSelTaxType ? v >= 1 : v > 0; };
    // Falls back step by step: the bill's own kind, then 92, then 99. The last answer is returned
    // even if it does not count as found, so the caller has to test it.
    double v = src.lastProductValue(prdId, billKind, selector);
    if (!found(v))
        v = src.lastProductValue(prdId, 92, selector);
    if (!found(v))
        v = src.lastProductValue(prdId, 99, selector);
    return v;
}

namespace {

// The tax of a new line (tax in the footer: none on the line).
void newLineTax(SalesLine& l, const LineContext& c, bool addOn)
{
    if (S(c).taxInFooter() && !S(c).olderForm) {
        l.put2(colTaxRate, 0);
        l.put2(colTaxVal, 0);
    } else {
        lineTax(l, c);
    }
    if (addOn && S(c).intAddColOpt == 2) {
        const double price = S(c).taxOnRate() ? l.num(colActRate) : l.num(colMRP);
        step2(l, colAddOnFG, [&] { return lineTax(l, l.num(colFreeQty) * price, l.num(colTaxRate), 0, 0); });
    }
}

// Actual rate and tax of a row that has its batch, rate and quantity.
void batchRateAndTax(SalesLine& l, const LineContext& c)
{
    if (S(c).taxOnRate()) {
        step2(l, colActRate, [&] {
            return rateExclTax(l, l.num(colRate), l.num(colQty), l.num(colTaxRate), 0,
                                      static_cast<int>(l.num(colTaxTypeId)));
        });
    } else {
        l.put2(colActRate, l.num(colRate));
    }
    lineTax(l, c);
}

} // namespace

void FillProductLine(SalesLine& l, PickedBy by, const PickedProduct& p, LineSources& src, const LineContext& c)
{
    const bool byName = by == PickedBy::Name;
    l.putPlain(colPrdId, p.prdId);
    l.set(colPrdName, p.name);
    l.putPlain(colUnitId, p.unitId);
    l.set(colUnit, p.unitName);
    if (byName) {
        l.putPlain(colSrNo, p.rowNumber);
        l.set(colPrdCode, p.code);
    }
    l.set(colBatchCtrl, p.batchCtrl);

    // A batch-controlled product starts at 0, since no batch has been chosen yet; other products
    // start at 1.
    l.put2(colQty, l.batchControlled() ? 0 : 1);
    l.put2(colRate, RateBySource(S(c).strRateSys, src.lastTrnRate(p.prdId, p.unitId, 1), src, p.prdId));
    l.put2(colPurRate, src.purchaseRate(p.prdId));
    l.put2(colMRP, src.lastTrnRate(p.prdId, p.unitId, 2));
    l.put2(colActRate, l.num(colRate));

    if (S(c).intTaxPos == 2 && !S(c).olderForm) {
        // With a type of 0, or a code missing from the list, the type's name cell keeps what it
        // held.
        const auto putTax = [&](double type, double rate) {
            l.putPlain(colTaxTypeId, type);
            l.putPlain(colTaxRate, rate);
            if (type > 0)
                for (const SalesTaxType& t : kSalesTaxTypes)
                    if (t.code == static_cast<int>(type))
                        l.set(colTaxType, QString::fromLatin1(t.name));
        };
        // History is asked for a pick by name. A pick by code goes by the type already in the
        // line, and the dated tax steps in when that is below 1.
        if (byName)
            putTax(ValueFromHistory(src, p.prdId, S(c).intLocalDocId, services::rates::kSelTaxType),
                   ValueFromHistory(src, p.prdId, S(c).intLocalDocId, services::rates::kSelTaxRate));
        // A product never billed with a tax type takes the tax it is given by date.
        if (l.num(colTaxTypeId) < 1)
            if (const auto dated = src.productTax(p.prdId))
                putTax(dated->type, dated->rate);
    }
    // A rate that includes the tax is billed without it, as every other path
    // of the line does; otherwise the tax would be added on top once more.
    if (!S(c).taxInFooter() && S(c).taxOnRate() && !S(c).olderForm)
        step2(l, colActRate, [&] {
            return rateExclTax(l, l.num(colRate), l.num(colQty), l.num(colTaxRate), 0,
                                      static_cast<int>(l.num(colTaxTypeId)));
        });

    noDiscountOnIncluded(l, c);
    if (byName)
        taxReverseDiscount(l, c);
    amount(l, c);
    discountFromAmount(l);
    newLineTax(l, c, !byName);
    // Run after the discount has been derived from the amount, because it reads that discount
    // value; the total then deducts both.
    taxReverseDiscount(l, c);
    total(l, c);
    profit(l, c);
}

void RecalcBatchLine(SalesLine& l, PickedBy by, LineSources& src, const LineContext& c)
{
    if (S(c).olderForm) {
        // Amount and discount first, so that the tax is taken on the discounted amount.
        l.put2(colActRate, l.num(colRate));
        amount(l, c);
        discountFromAmount(l);
        if (S(c).taxInFooter())
            noLineTax(l, c);
        else
            lineTax(l, c);
        total(l, c);
        profit(l, c);
        return;
    }
    const long prd = static_cast<long>(l.num(colPrdId));
    if (by == PickedBy::Code) {
        // The actual rate is settled first, since the free goods tax and the amount both read it.
        // A pick by code keeps the rate already in the line.
        batchRateAndTax(l, c);
        if (S(c).intAddColOpt == 2) {
            const double price = S(c).taxOnRate() ? l.num(colActRate) : l.num(colMRP);
            step2(l, colAddOnFG, [&] { return lineTax(l, l.num(colFreeQty) * price, l.num(colTaxRate), 0, 0); });
        }
        amount(l, c);
        discountFromAmount(l);
    } else {
        discountFromAmount(l);
        taxReverseDiscount(l, c);
        // Only these two settings have a rate source of their own. Under any other, RateBySource
        // would hand back the 0 passed here and wipe the line's rate.
        if (S(c).strRateSys == QLatin1String("9") || S(c).strRateSys.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
            l.put2(colRate, RateBySource(S(c).strRateSys, 0, src, prd));
        batchRateAndTax(l, c);
        amount(l, c);
    }
    // Total and profit close both paths, once rate, tax, amount and discount are in place.
    total(l, c);
    profit(l, c);
}

} // namespace vv::entries::sales
