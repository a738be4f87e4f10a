// The purchase return's line and footer arithmetic on small lines: the
// typed cells with their refusals, the units of a batch line and of a line
// without batches, the line tax by type and base, and the footer pairs.

#include "entries/returns/prline.h"
#include "entries/returns/prtotals.h"

#include <gtest/gtest.h>

namespace vv::test {
namespace {

using namespace entries::returns;
using entries::kPairDisc;
using entries::kPairAddOther;
using entries::kPairLessOther;
namespace pr = entries::returns::pr;

// 10 strips make a case; a line's unit 3 is the case, 1 the strip.
double toStrips(const PRLine& l, double qty) { return l.num(pr::colUnitId) == 3 ? qty * 10 : qty; }

PRLine batchLine(double balanceStrips, int unitId, double qty, double rate)
{
    PRLine l;
    l.putPlain(pr::colPrdId, 504);
    l.set(pr::colBatchCtrl, "1");
    l.putPlain(pr::colBatchBal, balanceStrips);
    l.putPlain(pr::colUnitId, unitId);
    l.putPlain(pr::colQty, qty);
    l.put2(pr::colRate, rate);
    l.put2(pr::colAmount, qty * rate);
    return l;
}

QStringList cells(const PRLine& l, std::initializer_list<int> cols)
{
    QStringList out;
    for (int c : cols)
        out << l.cell[size_t(c)];
    return out;
}

TEST(PurchaseReturnLines, TypedCellsAreCheckedAndWorkTheLineOut)
{
    const PRSettings footerTax{1, 2};
    struct Case {
        const char* name;
        PRLine line;
        int col;
        QString typed;
        bool accepted;
        QString message;
        QStringList qtyRateAmountDiscTotal;  // expected after an accepted commit
    };
    const std::vector<Case> cases{
        // A balance of 12 strips: 2 cases are 20 strips, 1 case is 10.
        {"two cases over a balance of 12 strips", batchLine(12, 3, 1, 50), pr::colQty, "2", false,
         "This is more than balance quantity!", {}},
        {"one case within it", batchLine(12, 3, 1, 50), pr::colQty, "1", true, "", {"1", "50.00", "50.00", "0.00", "50.00"}},
        {"the whole balance in strips", batchLine(12, 1, 5, 5), pr::colQty, "12", true, "",
         {"12", "5.00", "60.00", "0.00", "60.00"}},
        {"quantity 0", batchLine(12, 1, 5, 5), pr::colQty, "0", false, "", {}},
        {"negative rate", batchLine(12, 1, 5, 5), pr::colRate, "-3", false, "", {}},
        {"amount 0", batchLine(12, 1, 5, 5), pr::colAmount, "0", false, "", {}},
        // An amount of 250 on 10 gives the rate 25.00.
        {"amount typed", batchLine(12, 1, 10, 5), pr::colAmount, "250", true, "",
         {"10", "25.00", "250.00", "0.00", "250.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PRLine l = c.line;
        const PRCellResult r = commitCell(l, c.col, c.typed, footerTax, toStrips);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.message, c.message);
        if (c.accepted)
            EXPECT_EQ(cells(l, {pr::colQty, pr::colRate, pr::colAmount, pr::colDiscVal, pr::colTotAmt}),
                      c.qtyRateAmountDiscTotal);
        else
            EXPECT_EQ(l.cell, c.line.cell) << "a refused value changes nothing";
    }

    // A discount rate of 10 on 250 is 25.00; a value of 20 instead is a rate of 8.00.
    PRLine d = batchLine(100, 1, 10, 25);
    commitCell(d, pr::colDiscRate, "10", footerTax, toStrips);
    EXPECT_EQ(cells(d, {pr::colDiscVal, pr::colTotAmt}), (QStringList{"25.00", "225.00"}));
    commitCell(d, pr::colDiscVal, "20", footerTax, toStrips);
    EXPECT_EQ(cells(d, {pr::colDiscRate, pr::colTotAmt}), (QStringList{"8.00", "230.00"}));
}

TEST(PurchaseReturnLines, LineTaxByItsTypeAndBase)
{
    // Quantity 10, rate 20, discount 10, a tax rate of 5 of an exclusive type:
    // 9.50 on the discounted amount, 12.50 on Qty x MRP 25.
    for (const auto& [taxBase, expected, total] :
         {std::tuple{2, "9.50", "199.50"}, std::tuple{1, "12.50", "202.50"}}) {
        PRLine l = batchLine(100, 1, 10, 20);
        l.put2(pr::colDiscVal, 10);
        l.put2(pr::colMRP, 25);
        const PRSettings perLine{2, taxBase};
        changeTaxType(l, 1, "VATE", perLine);
        commitCell(l, pr::colTaxRate, "5", perLine, toStrips);
        EXPECT_EQ(l.cell[pr::colTaxVal], expected) << taxBase;
        EXPECT_EQ(l.cell[pr::colTotAmt], total) << taxBase;
    }
    // VATI 12.5 included in 1125 is 125.00; VATE 4 on 1000 is 40.00.
    for (const auto& [code, rate, amount, expected] :
         {std::tuple{6, "12.5", 1125.0, "125.00"}, std::tuple{1, "4", 1000.0, "40.00"}}) {
        PRLine l = batchLine(10000, 1, 1, amount);
        const PRSettings perLine{2, 2};
        changeTaxType(l, code, prTaxName(code), perLine);
        commitCell(l, pr::colTaxRate, rate, perLine, toStrips);
        EXPECT_EQ(l.cell[pr::colTaxVal], expected) << code;
    }
    // A typed tax value stays and gives its rate.
    PRLine v = batchLine(100, 1, 10, 100);
    const PRSettings perLine{2, 2};
    changeTaxType(v, 1, "VATE", perLine);
    commitCell(v, pr::colTaxVal, "50", perLine, toStrips);
    EXPECT_EQ(cells(v, {pr::colTaxRate, pr::colTaxVal, pr::colTotAmt}), (QStringList{"5.00", "50.00", "1050.00"}));
}

TEST(PurchaseReturnLines, AUnitChangeTakesTheBalanceOrConvertsTheLinesOwnFigures)
{
    const PRSettings s{1, 2};
    // A batch line takes its whole balance in the new unit: 12 strips are
    // 1.2 cases, 5.00 a strip 50.00 a case, the MRP likewise.
    PRLine b = batchLine(12, 1, 12, 5);
    b.put2(pr::colBasRate, 5);
    b.put2(pr::colBasMRP, 6);
    changeUnit(b, 3, "Cs", 0.1, 0.1, s);
    EXPECT_EQ(cells(b, {pr::colUnit, pr::colUnitId, pr::colQty, pr::colRate, pr::colMRP, pr::colAmount}),
              (QStringList{"Cs", "3", "1.2", "50.00", "60.00", "60.00"}));
    // A line without batches keeps its own quantity and rate: 5 strips at
    // 2.00 are half a case of 10 at 20.00, amount 10.00 (not a quantity of 0).
    PRLine p;
    p.putPlain(pr::colPrdId, 504);
    p.putPlain(pr::colUnitId, 1);
    p.putPlain(pr::colQty, 5);
    p.put2(pr::colRate, 2);
    p.put2(pr::colAmount, 10);
    changeUnit(p, 3, "Cs", 0.1, 0.1, s);
    EXPECT_EQ(cells(p, {pr::colQty, pr::colRate, pr::colAmount, pr::colTotAmt}),
              (QStringList{"0.5", "20.00", "10.00", "10.00"}));
}

TEST(PurchaseReturnTotals, FooterPairsFromTheSideTyped)
{
    const PRSettings s{1, 2};
    PRLine l;
    l.put2(pr::colTotAmt, 1000);
    std::vector<PRLine> rows{l, PRLine{}};
    PRFooter f;
    f.pairs.rate[kPairDisc] = 5;
    f.pairs.rate[kPairAddOther] = 2;
    PRTotals t = CalPurRetTotals(rows, f, -1, s);
    // Discount 50.00 on 1000; add other 2 % of 950 is 19.00; footer VATE taken.
    EXPECT_DOUBLE_EQ(f.pairs.value[kPairDisc], 50);
    EXPECT_DOUBLE_EQ(f.pairs.value[kPairAddOther], 19);
    EXPECT_EQ(f.taxType, 1);
    EXPECT_DOUBLE_EQ(t.net, 969);
    // A less-other value of 9.5 typed is a rate of 1.00 of 950.
    f.pairs.value[kPairLessOther] = 9.5;
    t = CalPurRetTotals(rows, f, 7, s);
    EXPECT_DOUBLE_EQ(f.pairs.rate[kPairLessOther], 1);
    EXPECT_DOUBLE_EQ(t.net, 959.5);
    // No tax position: the net stays as shown.
    EXPECT_DOUBLE_EQ(CalPurRetTotals(rows, f, -1, PRSettings{0, 2}, 123).net, 123);
}

} // namespace
} // namespace vv::test
