/*
 * Works out the figures of one bill line and the totals of the whole bill, on cells that hold
 * text. A TBCols value says where each figure sits; a column of -1 reads as 0 and is not written,
 * so the same rules serve both layouts. commitCell takes a typed figure before it is in its cell
 * and refreshes the cells that depend on it, and editorText then gives the text for the typed
 * cell. billTotals starts from finished line totals, so the lines have to be worked out first.
 */
#include "entries/trading/tradingline.h"

#include "common/libnum.h"
#include "platform/db/value.h"

namespace vv::entries::trading {


std::vector<QString> TBCols::names() const
{
    std::vector<QString> n(static_cast<size_t>(count));
    n[0] = QStringLiteral("colSrNo");
    const std::pair<int, const char*> named[] = {
        {code, "colPrdCode"},   {name, "colPrdName"},   {godown, "colGodown"},   {stock, "colStock"},
        {qty, "colQty"},        {free, "colFreeQty3"},  {unit, "colUnit"},       {rate, "colRate"},
        {amount, "colAmount"},  {discRate, "colDiscRate"}, {discVal, "colDiscVal"}, {taxType, "colTaxType"},
        {taxRate, "colLineTaxRate"}, {taxVal, "colLineTaxVal"}, {total, "colTotAmt"}, {prdId, "colPrdId"},
        {unitId, "colUnitId"},  {taxCode, "colTaxTypeId"}, {gdnId, "colGdnId"}};
    // A column the layout lacks is -1 and must be skipped, as it would index outside n.
    for (const auto& [c, text] : named)
        if (c >= 0)
            n[size_t(c)] = QString::fromLatin1(text);
    return n;
}

const TBCols& headerGodownCols()
{
    // The values go in by position, in the order TBCols declares its fields, with count last; a
    // field added there has to be added at the same place here and in lineGodownCols.
    static const TBCols c{1, 2, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1, 18};
    return c;
}

const TBCols& lineGodownCols()
{
    static const TBCols c{1, 2, 3, 4, 5, -1, 6, 7, 8, 9, 10, -1, -1, -1, 11, 12, 13, -1, 14, 15};
    return c;
}

double TBLine::num(int col) const { return col >= 0 && col < cell.size() ? db::leadingNumber(cell[col]) : 0.0; }

void TBLine::put2(int col, double v) { set(col, FmtNum(v, 2)); }

// With amount 1000, discount 10 per cent, tax 5 per cent and taxPos 2, this writes discount 100,
// tax 45 and total 945; with taxPos 1 the tax is 0 and the total 900.
void lineTail(TBLine& l, const TBCols& c, int taxPos)
{
    l.put2(c.discVal, l.num(c.amount) * l.num(c.discRate) / 100);
    if (c.taxVal < 0) {
        l.put2(c.total, l.num(c.amount) - l.num(c.discVal));
        return;
    }
    if (taxPos == 1) {
        l.set(c.taxVal, QStringLiteral("0"));
        l.put2(c.total, l.num(c.amount) - l.num(c.discVal));
    } else if (taxPos == 2) {
        l.put2(c.taxVal, (l.num(c.amount) - l.num(c.discVal)) * l.num(c.taxRate) / 100);
        l.put2(c.total, l.num(c.amount) - l.num(c.discVal) + l.num(c.taxVal));
    }
}

void recalcFromQty(TBLine& l, const TBCols& c, int taxPos)
{
    l.put2(c.amount, l.num(c.qty) * l.num(c.rate));
    lineTail(l, c, taxPos);
}

namespace {

// Tax and total after the discount amount, by the tax position.
void taxAndTotal(TBLine& l, const TBCols& c, int taxPos, double amount, double disc)
{
    if (c.taxVal < 0 || taxPos == 1) {
        if (c.taxVal >= 0)
            l.set(c.taxVal, QStringLiteral("0"));
        l.put2(c.total, amount - disc);
    } else if (taxPos == 2) {
        l.put2(c.taxVal, (amount - disc) * l.num(c.taxRate) / 100);
        l.put2(c.total, amount - disc + l.num(c.taxVal));
    }
}

} // namespace

TBCellResult commitCell(TBLine& l, const TBCols& c, int col, const QString& text, int taxPos)
{
    const double v = db::leadingNumber(text);
    if (col == c.qty || col == c.rate) {
        if (v <= 0)
            return {false, {}};
        // The typed cell still holds its old figure, so v is multiplied by the other factor: rate
        // 25 typed against quantity 4 gives 100.
        l.put2(c.amount, v * l.num(col == c.qty ? c.rate : c.qty));
        lineTail(l, c, taxPos);
    } else if (col == c.amount) {
        if (v <= 0)
            return {false, {}};
        // The rate follows the typed amount and the amount is not worked back from it: 100 for 3
        // pieces gives 33.33, which would return only 99.99.
        l.put2(c.rate, v / l.num(c.qty));
        l.put2(c.discVal, v * l.num(c.discRate) / 100);
        taxAndTotal(l, c, taxPos, v, l.num(c.discVal));
    } else if (col == c.discRate) {
        l.put2(c.discVal, v * l.num(c.amount) / 100);
        taxAndTotal(l, c, taxPos, l.num(c.amount), l.num(c.discVal));
    } else if (col == c.discVal) {
        l.put2(c.discRate, v * 100 / l.num(c.amount));
        // v is passed on because the discount cell still holds the figure before this entry.
        taxAndTotal(l, c, taxPos, l.num(c.amount), v);
    } else if (col >= 0 && col == c.taxRate) {
        if (l.num(c.taxCode) <= 0)
            return {false, QStringLiteral("Please select the tax type.")};
        l.put2(c.taxVal, (l.num(c.amount) - l.num(c.discVal)) * v / 100);
        l.put2(c.total, l.num(c.amount) - l.num(c.discVal) + l.num(c.taxVal));
    } else if (col >= 0 && col == c.taxVal) {
        l.put2(c.taxRate, v * 100 / (l.num(c.amount) - l.num(c.discVal)));
        l.put2(c.total, l.num(c.amount) - l.num(c.discVal) + v);
    }
    return {};
}

QString editorText(const TBCols& c, int col, const QString& text)
{
    if (col == c.code)
        return text;
    const double v = db::leadingNumber(text);
    if (col == c.qty)
        return db::numberText(v);
    return FmtNum(v, 2);
}

TBTotals billTotals(const std::vector<double>& lineTotals, FooterPairs& pairs, int editSrc, bool footerTaxCounts,
                    const std::function<double(double)>& roundNet)
{
    TBTotals t;
    for (double x : lineTotals)
        t.gross += x;
    t.gross = db::leadingNumber(FmtNum(t.gross, 2));
    FooterBases b;
    b.gross = t.gross;
    b.pairs = 4;
    // The pairs have to be worked out before the net, which reads their values.
    workFooterPairs(pairs, b, editSrc);
    const double net = t.gross - pairs.value[kPairDisc] + (footerTaxCounts ? pairs.value[kPairTax] : 0.0)
                       + pairs.value[kPairAddOther] - pairs.value[kPairLessOther];
    t.net = db::leadingNumber(FmtNum(net, 2));
    t.rounded = db::leadingNumber(FmtNum(roundNet ? roundNet(t.net) : t.net, 2));
    // The rounding is signed: a net of 100.40 rounded to 100 gives -0.40. Without a roundNet
    // function it is 0.
    t.round = db::leadingNumber(FmtNum(t.rounded - t.net, 2));
    return t;
}

} // namespace vv::entries::trading
