/*
 * Keeps the figures of one grid line in step after a cell or the unit changes, adds lines up into
 * footer totals, and copies a line into the record for storage. Figures run from quantity and rate
 * to amount, discount, tax and total. A typed amount, discount value or tax value also sets its
 * rate by working backwards. The line's cells are the shared state, and later steps read back what
 * earlier ones wrote, so the order of the writes matters.
 */
#include "entries/common/dgline.h"

#include "common/libnum.h"
#include "platform/ui/messages.h"

namespace vv::entries {

using namespace dg;

namespace {

// Refused without a message: the editor keeps the typed text.
DGCellResult refused() { return DGCellResult{false, QString(), QString(), 0}; }
double taxable(const DGLine& l) { return l.num(colAmount) - l.num(colDiscVal); }

void taxAndTotal(DGLine& l)
{
    // The tax goes in first because the total reads its cell: amount 200, discount 20 and tax rate
    // 5 give tax 9 and total 189.
    l.put2(colTaxVal, taxable(l) * l.num(colTaxRate) / 100);
    l.put2(colTotAmt, taxable(l) + l.num(colTaxVal));
}
} // namespace

void dgLineAmounts(DGLine& l)
{
    l.put2(colAmount, l.num(colQty) * l.num(colRate));
    l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
    taxAndTotal(l);
}

DGCellResult commitDgCell(DGLine& l, int col, const QString& text,
                            const std::function<double(const DGLine&, double)>& toFirst)
{
    const double v = db::leadingNumber(text);
    // A discount or tax cell keeps the plain number its check writes when
    // the editor was emptied; a typed figure shows two decimals.
    const auto putTyped = [&l, &text, v](int c) {
        if (text.isEmpty())
            l.putPlain(c, v);
        else
            l.put2(c, v);
    };
    switch (col) {
    case colPrdCode:
    case colBatchNo:
        l.set(col, text);
        return {};
    case colQty:
        if (v <= 0)
            return refused();
        // The balance is in first units, so the quantity is converted before comparing; one equal
        // to the balance passes. Nothing is written yet, so a refusal leaves the line as it was.
        if (l.cell[colBatchCtrl] == QLatin1String("1") && toFirst(l, v) > l.num(colBatchBal))
            return {false, QStringLiteral("This is more than balance quantity!"), QStringLiteral("Validation message"),
                    ui::vbInformation};
        l.putPlain(colQty, v);
        dgLineAmounts(l);
        return {};
    case colRate:
        if (v <= 0)
            return refused();
        l.put2(colRate, v);
        dgLineAmounts(l);
        return {};
    case colAmount:
        if (v <= 0)
            return refused();
        // Quantity 0 keeps the old rate instead of dividing by it. dgLineAmounts is not used here,
        // as it would replace the typed amount: 100 for 3 gives rate 33.33, and 3 x 33.33 is
        // 99.99.
        l.put2(colRate, l.num(colQty) != 0 ? v / l.num(colQty) : l.num(colRate));
        l.put2(colAmount, v);
        l.put2(colDiscVal, v * l.num(colDiscRate) / 100);
        taxAndTotal(l);
        return {};
    case colDiscRate:
        putTyped(colDiscRate);
        l.put2(colDiscVal, v * l.num(colAmount) / 100);
        taxAndTotal(l);
        return {};
    case colDiscVal:
        putTyped(colDiscVal);
        // A discount of 20 on 200 gives rate 10; an amount of 0 gives rate 0, avoiding the
        // division.
        l.put2(colDiscRate, l.num(colAmount) != 0 ? v * 100 / l.num(colAmount) : 0);
        taxAndTotal(l);
        return {};
    case colTaxRate:
        putTyped(colTaxRate);
        taxAndTotal(l);
        return {};
    case colTaxVal:
        // A rate needs something to be taxed.
        if (taxable(l) == 0)
            return {false, QStringLiteral("Amount and Discount can not be same."), QStringLiteral("Validation Message"),
                    ui::vbExclamation};
        putTyped(colTaxVal);
        // Tax 9 on 180 gives rate 5. The check above has ruled out a zero divisor.
        l.put2(colTaxRate, v * 100 / taxable(l));
        l.put2(colTotAmt, taxable(l) + v);
        return {};
    default:
        l.set(col, text);
        return {};
    }
}

void changeDgUnit(DGLine& l, int unitId, const QString& name, double perNewUnit, double oldPerNew)
{
    l.set(colUnit, name);
    l.putPlain(colUnitId, unitId);
    if (l.cell[colBatchCtrl] == QLatin1String("1")) {
        // A balance of 5 first units at 12 new units each becomes 60, replacing the line's former
        // quantity; a base rate of 240 becomes 20.
        l.putPlain(colQty, l.num(colBatchBal) * perNewUnit);
        l.put2(colRate, perNewUnit != 0 ? l.num(colBasRate) / perNewUnit : l.num(colBasRate));
    } else if (oldPerNew != 0) {
        // 3 at rate 120 with 12 new units in a former one become 36 at 10. With oldPerNew 0 both
        // stay as they are.
        l.putPlain(colQty, l.num(colQty) * oldPerNew);
        l.put2(colRate, l.num(colRate) / oldPerNew);
    }
    dgLineAmounts(l);
}

DGTotals calcDGTotals(const std::vector<DGLine>& rows, FooterPairs& pairs, int intFtrEdit)
{
    double gross = 0;
    for (const DGLine& l : rows)
        gross += l.num(colTotAmt);
    DGTotals t;
    t.gross = FmtNum(gross, 2).toDouble();
    FooterBases b;
    b.gross = t.gross;
    b.pairs = 4;
    workFooterPairs(pairs, b, intFtrEdit);
    t.net = footerNet(pairs, t.gross, true);
    return t;
}

itemdocs::ItemLine gatherDGLine(const DGLine& l)
{
    itemdocs::ItemLine x;
    x.SrNo = int(l.num(colSrNo));
    x.PrdId = qint64(l.num(colPrdId));
    x.UnitId = int(l.num(colUnitId));
    x.Qty = l.num(colQty);
    x.Rate = l.num(colRate);
    // The rate typed is the rate stored: these windows keep no typed rate apart (Qty4 stays 0).
    x.Qty4 = 0;
    x.MRPRate = 0;
    x.Disc1Rate = l.num(colDiscRate);
    x.Disc1Val = l.num(colDiscVal);
    // The line's tax travels in ExRate (rate) and ExPUnit (value).
    x.ExRate = l.num(colTaxRate);
    x.ExPUnit = l.num(colTaxVal);
    x.PrdExt5 = QString();
    x.RgEntNo = l.cell[colBatchNo];
    x.RgPgNo = l.cell[colExpiry];
    x.batchCtrl = l.cell[colBatchCtrl] == QLatin1String("1");
    // A line without batch control stores 0, whatever its colPrdEntId cell holds.
    x.PrdEntId = x.batchCtrl ? qint64(l.num(colPrdEntId)) : 0;
    x.PGdnId = qint64(l.num(colGdnId));
    return x;
}

} // namespace vv::entries
