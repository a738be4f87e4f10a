/*
 * Works out a purchase return line held entirely in its text cells, so each step reads back the
 * figures the step before wrote. A change to the line writes its own cells first; then amount,
 * discount value, line tax and total follow in that order, as far as the change reaches them. The
 * settings decide the tax base and whether the total takes the tax.
 */
#include "entries/returns/prline.h"

#include "platform/ui/messages.h"
#include "services/taxes/taxes.h"

namespace vv::entries::returns {

using namespace pr;

namespace {

// Refused without a message: the editor keeps the typed text.
PRCellResult refused() { return PRCellResult{false, QString(), QString(), 0}; }

double taxBase(const PRLine& l, const PRSettings& s)
{
    // Quantity 10, rate 5, discount 2 and MRP 7 give 48 with tax base 2 and 70 otherwise; the
    // discount never lowers the MRP base.
    return s.taxOnRate() ? l.num(colQty) * l.num(colRate) - l.num(colDiscVal) : l.num(colQty) * l.num(colMRP);
}

int taxCode(const PRLine& l) { return int(l.num(colTaxTypeId)); }

void lineTotal(PRLine& l, const PRSettings& s)
{
    // The line tax counts only with the tax per line: amount 100, discount 10 and tax 4.50 total
    // 94.50 there, 90.00 otherwise.
    const double net = l.num(colAmount) - l.num(colDiscVal);
    l.put2(colTotAmt, s.taxPerLine() ? net + l.num(colTaxVal) : net);
}

void amountAndDiscount(PRLine& l)
{
    // The amount goes in first because the discount is taken from the amount cell.
    l.put2(colAmount, l.num(colQty) * l.num(colRate));
    l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
}

} // namespace

void prLineTail(PRLine& l, const PRSettings& s)
{
    const double base = taxBase(l, s);
    const double rate = l.num(colTaxRate);
    // No rate, no tax (the tax routine would read a rate off the value).
    l.put2(colTaxVal, rate > 0 ? services::taxes::lineTax(base, rate, 0, taxCode(l)) : 0);
    lineTotal(l, s);
}

PRCellResult commitCell(PRLine& l, int col, const QString& text, const PRSettings& s, const ToFirstUnit& toFirst)
{
    const double v = db::leadingNumber(text);
    switch (col) {
    case colPrdCode:
    case colBatchNo:
        l.set(col, text);
        return {};
    case colQty:
        if (v <= 0)
            return refused();
        // The balance is in first units, so the typed figure is converted first: 3 that convert to
        // 30 are refused against a balance of 25. No cell is written before this test, so a
        // refusal leaves the line as it was.
        if (l.cell[colBatchCtrl] == QLatin1String("1") && toFirst(l, v) > l.num(colBatchBal))
            return {false, QStringLiteral("This is more than balance quantity!"), QStringLiteral("Validation message"),
                    ui::vbInformation};
        l.putPlain(colQty, v);
        amountAndDiscount(l);
        break;
    case colRate:
        if (v <= 0)
            return refused();
        l.put2(colRate, v);
        amountAndDiscount(l);
        break;
    case colAmount:
        if (v <= 0)
            return refused();
        l.put2(colRate, v / l.num(colQty));
        // The typed amount is kept, not worked out again from the rounded rate: 100 for quantity 3
        // gives rate 33.33, which would bring back 99.99.
        l.put2(colAmount, v);
        l.put2(colDiscVal, v * l.num(colDiscRate) / 100);
        break;
    case colDiscRate:
        l.put2(colDiscRate, v);
        l.put2(colDiscVal, v * l.num(colAmount) / 100);
        break;
    case colDiscVal:
        l.put2(colDiscVal, v);
        l.put2(colDiscRate, l.num(colAmount) > 0 ? v * 100 / l.num(colAmount) : 0);
        break;
    case colTaxRate:
        l.put2(colTaxRate, v);
        break;
    case colTaxVal: {
        // The typed value stays; the rate is the one that gives it.
        const double base = taxBase(l, s);
        l.put2(colTaxVal, v);
        l.put2(colTaxRate, base != 0 && v != 0 ? services::taxes::lineTax(base, 0, v, taxCode(l)) : 0);
        // Only the total follows, since prLineTail would work the tax out again from the rounded
        // rate and replace the typed value.
        lineTotal(l, s);
        return {};
    }
    default:
        l.set(col, text);
        return {};
    }
    prLineTail(l, s);
    return {};
}

void fillProductLine(PRLine& l, const PRProduct& p, const PRSettings& s)
{
    l.putPlain(colPrdId, double(p.prdId));
    l.set(colPrdCode, p.code);
    l.set(colPrdName, p.name);
    l.putPlain(colUnitId, p.unitId);
    l.set(colUnit, p.unitName);
    l.set(colBatchCtrl, p.batchCtrl);
    l.put2(colQty, p.batchCtrl == QLatin1String("1") ? 0 : 1);
    l.put2(colRate, p.rate);
    amountAndDiscount(l);
    prLineTail(l, s);
}

void pickedBatchLine(PRLine& l, const PRSettings& s)
{
    amountAndDiscount(l);
    prLineTail(l, s);
}

void changeUnit(PRLine& l, int unitId, const QString& name, double perNewUnit, double oldPerNew, const PRSettings& s)
{
    l.set(colUnit, name);
    l.putPlain(colUnitId, unitId);
    if (l.cell[colBatchCtrl] == QLatin1String("1")) {
        // With 10 of the new unit to a first unit, a balance of 5 becomes quantity 50 and a
        // first-unit rate of 20 becomes 2.00.
        l.putPlain(colQty, l.num(colBatchBal) * perNewUnit);
        l.put2(colRate, perNewUnit != 0 ? l.num(colBasRate) / perNewUnit : l.num(colBasRate));
    } else if (oldPerNew != 0) {
        // A line without batches has no balance: its own quantity and rate in the new unit.
        l.putPlain(colQty, l.num(colQty) * oldPerNew);
        l.put2(colRate, l.num(colRate) / oldPerNew);
    }
    // Starting from the first-unit MRP, not the one shown, keeps rounding from piling up over
    // several unit changes.
    l.put2(colMRP, perNewUnit != 0 ? l.num(colBasMRP) / perNewUnit : l.num(colBasMRP));
    amountAndDiscount(l);
    prLineTail(l, s);
}

void changeTaxType(PRLine& l, int code, const QString& name, const PRSettings& s)
{
    if (name.trimmed().isEmpty()) {
        l.set(colTaxTypeId, QString());
        l.set(colTaxType, QString());
        return;
    }
    l.set(colTaxType, name);
    // The code must be in its cell before prLineTail, which reads the tax type there.
    l.putPlain(colTaxTypeId, code);
    prLineTail(l, s);
}

itemdocs::ItemLine gatherPurRetLine(const PRLine& l, const PRSettings& s, qint64 godownId)
{
    itemdocs::ItemLine x;
    x.SrNo = int(l.num(colSrNo));
    x.PrdId = qint64(l.num(colPrdId));
    x.UnitId = int(l.num(colUnitId));
    x.Qty = l.num(colQty);
    x.Rate = l.num(colRate);
    x.MRPRate = l.num(colMRP);
    x.Disc1Rate = l.num(colDiscRate);
    x.Disc1Val = l.num(colDiscVal);
    if (!s.taxInFooter()) {
        x.ExRate = l.num(colTaxRate);
        x.ExPUnit = l.num(colTaxVal);
    }
    x.PrdExt5 = s.taxInFooter() ? QStringLiteral("0") : l.cell[colTaxTypeId].trimmed().left(1);
    x.RgEntNo = l.cell[colBatchNo];
    x.RgPgNo = l.cell[colExpiry];
    x.batchCtrl = l.cell[colBatchCtrl] == QLatin1String("1");
    // Without batch control the batch id goes out as 0, whatever the cell holds.
    x.PrdEntId = x.batchCtrl ? qint64(l.num(colPrdEntId)) : 0;
    x.PGdnId = godownId;
    return x;
}

} // namespace vv::entries::returns
