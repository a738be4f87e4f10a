/*
 * Works out a sales return line in its cells: amount, discount value, line tax and total, each
 * read back by the next, so their order matters. Typed cells, a new product, a unit, a tax type
 * and an expiry date all feed that chain. A line copied from a bill is filled in one pass, its
 * discount raised by the expiry deduction, and gathering turns the cells into an item line.
 */
#include "entries/returns/srline.h"

#include "entries/common/itemgrid.h"
#include "services/batches/batches.h"
#include "platform/ui/messages.h"
#include "services/taxes/taxes.h"

namespace vv::entries::returns {

namespace {

int taxCode(const SRLine& l) { return int(l.num(colTaxTypeId)); }

double taxBase(const SRLine& l, const SRSettings& s)
{
    return s.taxOnRate() ? l.num(colQty) * l.num(colRate) - l.num(colDiscVal) : l.num(colQty) * l.num(colMRP);
}

void discountFromRate(SRLine& l) { l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100); }

// The common tail of a line change: the line tax and the line total.
void tail(SRLine& l, const SRSettings& s, bool withTax = false)
{
    lineTax(l, s);
    lineTotal(l, s, withTax);
}

SRCellResult refused() { return SRCellResult{false, {}, {}, 0}; }

} // namespace

// Days are ignored: 31 January to 1 February counts as 1 month, and the result is negative when
// `to` lies in an earlier month.
int calendarMonths(const QDate& from, const QDate& to)
{
    return (to.year() - from.year()) * 12 + (to.month() - from.month());
}

double ExpiryDiscRate(const QDate& expiry, const QDate& returnDate)
{
    // The months run from expiry to return. Goods expiring in June give 0 when returned in
    // February (-4), 30 from March (-3) to September (3), and kNoCredit from October (4) on.
    const int m = calendarMonths(expiry, returnDate);
    if (m < -3)
        return 0;
    if (m <= 3)
        return 30;
    return kNoCredit;
}

void lineTax(SRLine& l, const SRSettings& s)
{
    l.put2(colTaxVal, services::taxes::lineTax(taxBase(l, s), l.num(colTaxRate), 0, taxCode(l)));
}

// `withTax` adds the line tax whatever the tax position. Without it, and with the tax neither in
// the footer nor per line, the total cell keeps its text.
void lineTotal(SRLine& l, const SRSettings& s, bool withTax)
{
    if (withTax || s.taxPerLine())
        l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal) + l.num(colTaxVal));
    else if (s.taxInFooter())
        l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal));
}

SRCellResult commitCell(SRLine& l, int col, const QString& text, const SRSettings& s)
{
    const double typed = db::leadingNumber(text);
    switch (col) {
    case colPrdCode:
    case colBatchNo:
        l.set(col, text);
        return {};
    case colQty:
        if (typed <= 0)
            return refused();
        l.putPlain(colQty, typed);
        l.put2(colAmount, typed * l.num(colRate));
        discountFromRate(l);
        tail(l, s);
        return {};
    case colFreeQty:
        // A free quantity below 0 would take goods out of a return.
        if (typed < 0)
            return {false, QStringLiteral("Quantity can not be negative."), QStringLiteral("Validation Message"), ui::vbInformation};
        l.put2(colFreeQty, typed);
        return {};
    case colRate:
        if (typed <= 0)
            return refused();
        l.put2(colRate, typed);
        l.put2(colAmount, typed * l.num(colQty));
        discountFromRate(l);
        tail(l, s);
        return {};
    case colAmount:
        if (typed <= 0)
            return refused();
        // Without a quantity the rate keeps its text.
        if (l.num(colQty) != 0)
            l.put2(colRate, typed / l.num(colQty));
        // The typed amount stands even where the rounded rate does not give it back: 50 for
        // quantity 7 makes rate 7.14, and 7 x 7.14 is 49.98.
        l.put2(colAmount, typed);
        discountFromRate(l);
        tail(l, s);
        return {};
    case colDiscRate:
        l.put2(colDiscRate, typed);
        discountFromRate(l);
        tail(l, s);
        return {};
    case colDiscVal:
        l.put2(colDiscVal, typed);
        // With an amount of 0 there is nothing to divide by, so the discount rate keeps its former
        // text.
        if (l.num(colAmount) != 0)
            l.put2(colDiscRate, typed * 100 / l.num(colAmount));
        tail(l, s);
        return {};
    case colTaxRate:
        l.put2(colTaxRate, typed);
        tail(l, s, true);
        return {};
    case colTaxVal:
        l.put2(colTaxVal, typed);
        // Rate 0 with a value asks the tax routine for the rate instead of the tax.
        l.put2(colTaxRate, services::taxes::lineTax(taxBase(l, s), 0, typed, taxCode(l)));
        // The total is worked out directly, because tail would first recompute the tax from the
        // rounded rate and overwrite the typed value.
        lineTotal(l, s, true);
        return {};
    case colMRP:
        l.put2(colMRP, typed);
        tail(l, s, true);
        return {};
    default:
        // An empty text leaves the cell alone; other text is stored as its leading number in the
        // two-decimal form.
        if (!text.isEmpty())
            l.put2(col, typed);
        return {};
    }
}

void fillProductLine(SRLine& l, const SRProduct& p, const SRSettings& s)
{
    l.set(colPrdId, QString::number(p.prdId));
    l.set(colPrdCode, p.code);
    l.set(colPrdName, p.name);
    l.set(colBalStk, p.stockText);
    l.set(colUnitId, QString::number(p.unitId));
    l.set(colUnit, p.unitName);
    l.put2(colQty, 1);
    l.put2(colRate, p.rate);
    l.put2(colAmount, l.num(colQty) * l.num(colRate));
    discountFromRate(l);
    // The tax needs amount and discount in place, and the total below needs the tax.
    lineTax(l, s);
    l.set(colBatchCtrl, p.batchCtrl);
    lineTotal(l, s);
}

void changeUnit(SRLine& l, int unitId, const QString& name, double rate, const SRSettings& s)
{
    l.set(colUnit, name);
    l.set(colUnitId, QString::number(unitId));
    l.put2(colRate, rate);
    // The quantity is not converted: 3 at a new rate of 20 becomes 60.00, so the caller must pass
    // the rate for the new unit.
    l.put2(colAmount, l.num(colQty) * l.num(colRate));
    discountFromRate(l);
    tail(l, s, true);
}

void changeTaxType(SRLine& l, int code, const QString& name, const SRSettings& s)
{
    l.set(colTaxType, name);
    // The code has to be stored before tail, since the line tax reads it from this cell.
    l.set(colTaxTypeId, QString::number(code));
    tail(l, s);
}

void expiryTaken(SRLine& l, const QDate& expiry, const QDate& docDate, const SRSettings& s)
{
    if (!expiry.isValid()) {
        l.set(colExpiry, QString());
        return;
    }
    l.set(colExpiry, ItemGrid::dateText(expiry));
    const double rate = ExpiryDiscRate(expiry, docDate);
    // The exact comparison holds because ExpiryDiscRate hands the constant back unchanged. Rate
    // and amount are zeroed before the discount is worked out, so the discount value comes to 0.
    if (rate == kNoCredit) {
        l.set(colRate, QStringLiteral("0"));
        l.set(colAmount, QStringLiteral("0"));
    }
    l.put2(colDiscRate, rate);
    discountFromRate(l);
    tail(l, s);
}

// A blank or unreadable expiry does not block the copy. A readable one may lie at most 3 calendar
// months before the return, the same limit at which ExpiryDiscRate turns to kNoCredit, so lines
// checked here first do not meet that constant in fillCopiedLine.
bool copyExpiryAllowed(const itemdocs::ItemLine& billLine, const QDate& returnDate)
{
    const QDate expiry = services::batches::parseExpiry(billLine.RgPgNo);
    return billLine.RgPgNo.trimmed().isEmpty() || !expiry.isValid() || calendarMonths(expiry, returnDate) <= 3;
}

void fillCopiedLine(SRLine& l, const itemdocs::ItemLine& x, const SRCopiedFrom& from, const QDate& returnDate,
                    const SRSettings& s)
{
    const QDate expiry = x.RgPgNo.trimmed().isEmpty() ? QDate() : services::batches::parseExpiry(x.RgPgNo);
    l.set(colSrNo, QString::number(x.SrNo));
    l.set(colPrdCode, from.code);
    l.set(colPrdName, from.name);
    l.set(colBatchNo, x.RgEntNo);
    l.set(colExpiry, ItemGrid::dateText(expiry));
    l.set(colBalStk, from.stockText);
    l.put2(colQty, x.Qty);
    l.putPlain(colFreeQty, x.Qty1);
    l.put2(colRate, x.Rate);
    l.put2(colMRP, x.MRPRate);
    l.put2(colAmount, x.Qty * l.num(colRate));
    // Only the first character is the tax type: "6" shows VATI, while "0", stored for a footer
    // tax, has no name and leaves the type blank. Both cells are set before lineTax reads the
    // code.
    const QString code = x.PrdExt5.left(1);
    l.set(colTaxTypeId, code);
    l.set(colTaxType, srTaxName(int(db::leadingNumber(code))));
    // A line without an expiry (a product without batches, a typed batch)
    // takes no expiry deduction: there is nothing to expire.
    l.put2(colDiscRate, x.Disc1Rate + (expiry.isValid() ? ExpiryDiscRate(expiry, returnDate) : 0));
    // A bill discount of 5 with an expiry deduction of 30 makes 35, which takes 70.00 off 10 at
    // 20.
    l.put2(colDiscVal, x.Qty * x.Rate * l.num(colDiscRate) / 100);
    l.put2(colTaxRate, x.ExRate);
    lineTax(l, s);
    l.put2(colTotAmt, l.num(colAmount) - l.num(colDiscVal) + l.num(colTaxVal));
    l.set(colPrdId, QString::number(x.PrdId));
    l.set(colUnitId, QString::number(x.UnitId));
    l.set(colUnit, from.unitName);
    l.set(colPrdEntId, QString::number(from.batchId));
    l.put2(colStkRate, from.stockistRate);
    l.put2(colRetRate, from.retailRate);
    l.set(colBatchCtrl, from.batchCtrl);
}

itemdocs::ItemLine gatherSalRetLine(const SRLine& l, const SRSettings& s, qint64 godownId)
{
    itemdocs::ItemLine x;
    x.SrNo = int(l.num(colSrNo));
    x.PrdId = qint64(l.num(colPrdId));
    x.UnitId = int(l.num(colUnitId));
    x.Qty = l.num(colQty);
    x.Qty1 = l.num(colFreeQty);
    x.Rate = l.num(colRate);
    x.MRPRate = l.num(colMRP);
    x.Disc1Rate = l.num(colDiscRate);
    x.Disc1Val = l.num(colDiscVal);
    // The stockist and retail rates each go into two fields, so the Disc2 pair carries prices
    // here, not a second discount.
    x.Disc2Rate = x.Rate1 = l.num(colStkRate);
    x.Disc2Val = x.Rate2 = l.num(colRetRate);
    if (s.taxPerLine()) {
        x.ExRate = l.num(colTaxRate);
        x.ExPUnit = l.num(colTaxVal);
    }
    x.RgEntNo = l.cell[colBatchNo];
    const QString expiry = l.cell[colExpiry].trimmed();
    // The expiry is parsed and written again so that it is stored in the grid's date form, however
    // the cell spelled it.
    x.RgPgNo = expiry.isEmpty() ? QString() : ItemGrid::dateText(services::batches::parseExpiry(expiry));
    x.PrdExt5 = s.taxInFooter() ? QStringLiteral("0") : l.cell[colTaxTypeId].trimmed();
    x.PGdnId = godownId;
    x.PrdEntId = qint64(l.num(colPrdEntId));
    x.batchCtrl = l.cell[colBatchCtrl].trimmed() == QLatin1String("1");
    return x;
}

} // namespace vv::entries::returns
