/*
 * Works on the cells of a single purchase line in memory: each entry function writes the cells it
 * is given, then derives the dependent ones from the line itself. Order matters, because every
 * step reads back what earlier steps stored: actual rate first, then the amount and tax that use
 * it, and the line total last. Tax calls go through a small wrapper that collects failures in the
 * returned CellResult, so a line is always worked through to its total.
 */
#include "entries/purchase/purchasefill.h"

#include "platform/ui/messages.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"

namespace vv::entries::purchase {

namespace taxes = services::taxes;

namespace {

// The tax services as the line's steps call them: a failure is told and gives 0.
struct Taxes {
    // Refers to the caller's CellResult, which must therefore be declared before this object and
    // outlive it.
    CellResult& result;
    double tax(double amount, double rate, double value, int code)
    {
        try {
            return taxes::lineTax(amount, rate, value, code);
        } catch (...) {
            failed();
            return 0;
        }
    }
    double exclTax(double rate, double qty, double taxRate, int code)
    {
        try {
            return taxes::rateExclTax(rate, qty, taxRate, 0, code);
        } catch (...) {
            failed();
            return 0;
        }
    }
    void failed()
    {
        // Runs inside the catch blocks, while the exception is still current. Messages accumulate:
        // one unit change can report both a failed rate and a failed tax.
        result.messages.push_back({QStringLiteral("Error while calculating tax.\n")
                                       + services::describeCurrentError().description,
                                   ui::vbCritical, QStringLiteral("Calculation Error")});
    }
};

void clearDiscounts(PurchaseLine& l)
{
    // Rates go along with values; a rate left behind would bring its value back when FillPrdLine
    // recomputes the discounts.
    for (int col : {colDiscRate, colDiscVal, colDiscRate2, colDiscVal2})
        l.set(col, QStringLiteral("0"));
}

// The line's tax value with the tax in the products, its Add amount riding in it.
void productTax(PurchaseLine& l, const PurLineContext& c, Taxes& t)
{
    const double q = l.num(colQty), a = l.num(colActRate), m = l.num(colMRP), rate = l.num(colTaxRate);
    // Tax on rate is charged after discounts, tax on MRP ignores them. With Qty 2, actual rate
    // 100, MRP 120 and discounts of 20, the bases are 180 and 240.
    const double tax = c.settings.taxOnRate()
                           ? t.tax(q * a - (l.num(colDiscVal) + l.num(colDiscVal2)), rate, 0, 0)
                           : t.tax(q * m, rate, 0, int(l.num(colTaxTypeId)));
    // Add goes onto a freshly computed tax, never onto the old cell, so repeated calls do not pile
    // it up.
    l.put2(colTaxVal, tax + l.num(colAdd));
}

} // namespace

QString lineTaxName(int code)
{
    for (const PurchaseTaxType& t : kLineTaxTypes)
        if (t.code == code)
            return QString::fromLatin1(t.name);
    return {};
}

CellResult FillPrdLine(PurchaseLine& l, const PurchaseProduct& p, const itemdocs::LastPurchaseFill& f,
                       const PurLineContext& c)
{
    CellResult r;
    Taxes t{r};
    l.set(colPrdName, p.name);
    l.set(colPrdCode, p.code);
    l.putPlain(colPrdId, p.prdId);
    l.set(colBalStk, p.stockText);
    l.putPlain(colUnitId, p.unitId);
    l.set(colUnit, p.unitName);
    l.put2(colQty, 1);
    l.set(colBatchCtrl, p.batchCtrl.trimmed());
    // The copied amount, discount values, tax and total are worked out again below for Qty 1; the
    // rates are what carries through.
    if (f.fromLine) {
        l.putPlain(colUnitId, f.unitId);
        l.set(colUnit, f.unitName);
        l.put2(colActRate, f.actualRate);
        l.put2(colMRP, f.mrp);
        l.put2(colStkRate, f.stockistRate);
        l.put2(colRetRate, f.retailRate);
        l.set(colTaxTypeId, f.taxType.trimmed().left(1));
        const QString name = lineTaxName(int(l.num(colTaxTypeId)));
        if (!name.isEmpty())
            l.set(colTaxType, name);
        l.put2(colTaxRate, f.taxRate);
        l.put2(colDiscRate, f.discRate);
        l.put2(colDiscRate2, f.discRate2);
        l.put2(colDiscVal, f.discVal);
        l.put2(colDiscVal2, f.discVal2);
        if (f.taxIncluded)
            clearDiscounts(l);
        l.put2(colTaxVal, f.taxVal);
        l.put2(colRate, f.rate);
        l.put2(colAmount, f.amount);
        l.put2(colTotAmt, f.total);
    } else {
        for (int col : {colActRate, colRate, colMRP, colStkRate, colRetRate})
            l.set(col, QStringLiteral("0"));
        l.put2(colActRate, f.actualRate);
        l.put2(colRate, f.rate);
        // The product's dated tax, of a type the line's list offers.
        if (const QString name = lineTaxName(int(db::leadingNumber(f.taxType))); !name.isEmpty()) {
            // Code, name and percentage change together; for an unlisted type all three cells keep
            // their contents.
            l.set(colTaxTypeId, f.taxType.trimmed().left(1));
            l.set(colTaxType, name);
            l.put2(colTaxRate, f.taxRate);
        }
    }
    // Must come before the discount values are derived from their rates.
    if (TaxCodeInForce(l, c) == kTaxInclusive)
        clearDiscounts(l);
    const double q = l.num(colQty), a = l.num(colActRate);
    l.put2(colAmount, q * a);
    l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
    // The second discount applies to what the first leaves: on 200 with 10% and 5%, the values are
    // 20 and 9.
    l.put2(colDiscVal2, (l.num(colAmount) - l.num(colDiscVal)) * l.num(colDiscRate2) / 100);
    if (c.settings.taxInProducts()) {
        productTax(l, c, t);
    } else {
        l.put2(colTaxRate, 0);
        l.put2(colTaxVal, 0);
    }
    l.put2(colTotAmt, LineTotal(l, c.settings));
    return r;
}

CellResult ChangeLineUnit(PurchaseLine& l, int unitId, const QString& unitName, double rate, const PurLineContext& c)
{
    CellResult r;
    Taxes t{r};
    l.set(colUnit, unitName);
    l.putPlain(colUnitId, unitId);
    l.put2(colRate, rate);
    const double q = l.num(colQty);
    if (c.settings.taxOnRate()) {
        if (c.settings.taxInProducts()) {
            // productTax reads the actual rate, so this has to be stored first. If the tax service
            // fails, the rate becomes 0 and so does the amount.
            l.put2(colActRate, t.exclTax(l.num(colRate), q, l.num(colTaxRate), int(l.num(colTaxTypeId))));
            productTax(l, c, t);
        } else {
            // With no tax on the line, the footer's rate and type decide what is taken out of the
            // typed rate.
            l.put2(colActRate, t.exclTax(l.num(colRate), q, c.footerTaxRate, c.footerTaxType));
            l.put2(colTaxRate, 0);
            l.put2(colTaxVal, 0);
        }
    } else {
        l.put2(colActRate, l.num(colRate));
        if (c.settings.taxInProducts()) {
            productTax(l, c, t);
        } else {
            l.set(colTaxRate, QStringLiteral("0"));
            l.set(colTaxVal, QStringLiteral("0"));
        }
    }
    l.put2(colAmount, q * l.num(colActRate));
    l.put2(colTotAmt, LineTotal(l, c.settings));
    return r;
}

CellResult ChangeLineTaxType(PurchaseLine& l, int code, const QString& name, const PurLineContext& c)
{
    CellResult r;
    Taxes t{r};
    l.set(colTaxType, name);
    l.putPlain(colTaxTypeId, code);
    // Done before productTax, which subtracts the discount values when tax is on the rate.
    if (code == kTaxInclusive)
        clearDiscounts(l);
    const double q = l.num(colQty);
    if (c.settings.taxOnRate())
        l.put2(colActRate, t.exclTax(l.num(colRate), q, l.num(colTaxRate), code));
    else
        l.put2(colActRate, l.num(colRate));
    l.put2(colAmount, q * l.num(colActRate));
    productTax(l, c, t);
    l.put2(colTotAmt, LineTotal(l, c.settings));
    return r;
}

} // namespace vv::entries::purchase
