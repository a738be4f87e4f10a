// The challan's line arithmetic and totals on their own: the cells' checks
// against the batch balance, the tax-included rate, a unit chosen, the
// typed amount and discount, and the footer worked out from the side typed.

#include "challans_fixture.h"

#include "entries/challans/dcline.h"
#include "entries/challans/dctotals.h"
#include "services/units/units.h"

namespace vv::test {
namespace {

using namespace entries::challans;
namespace dc = entries::challans;

class DCLinesTest : public ChallanTest {
protected:
    // A batch line of BATCHED CAPS in strips: 1 box (12 strips) left in its batch,
    // rate 2.50 a strip, batch rate 25.00 and MRP 30.00 a box, bought at 18.00 a box.
    static DCLine batchLine()
    {
        DCLine l;
        l.putPlain(dc::colPrdId, Batched);
        l.set(dc::colBatchCtrl, "1");
        l.putPlain(dc::colUnitId, Strip);
        l.putPlain(dc::colBatchBal, 1);
        l.put2(dc::colQty, 6);
        l.put2(dc::colRate, 2.5);
        l.put2(dc::colActRate, 2.5);
        l.put2(dc::colBasRate, 25);
        l.put2(dc::colBasMRP, 30);
        l.put2(dc::colPurRate, 18);
        return l;
    }
    DCContext context(const DCSettings& s)
    {
        units = std::make_unique<services::units::UnitConverter>(*ctx().gCnMst, 1, long(Batched));
        DCContext c{s};
        c.units = units.get();
        return c;
    }
    static QStringList cells(const DCLine& l, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << l.cell[size_t(c)];
        return out;
    }
    std::unique_ptr<services::units::UnitConverter> units;
};

// Quantity and free quantity in the line's unit against the balance in the
// first unit; no quantity of 0, no negative free quantity.
TEST_F(DCLinesTest, QuantityCellsAreCheckedAgainstTheBatchBalance)
{
    DCSettings s;
    s.intTaxPos = 1;
    s.intTaxOn = 2;
    const DCContext c = context(s);
    struct Case {
        const char* name;
        int col;
        QString typed;
        double otherQty;  // the free quantity (or the quantity) already on the line
        QString message;  // "" accepted; "-" refused without a message
        QString qty, free, amount;
    };
    const Case cases[] = {
        {"10 and 2 free: the whole box", dc::colQty, "10", 2, "", "10", "2", "25.00"},
        {"11 and 2 free: more than the box", dc::colQty, "11", 2, "This is more than balance quantity!", "6.00", "2", ""},
        {"no quantity", dc::colQty, "0", 0, "-", "6.00", "0", ""},
        {"2 free with 10", dc::colFreeQty, "2", 10, "", "10", "2.00", "25.00"},
        {"3 free with 10", dc::colFreeQty, "3", 10, "This is more than balance quantity! 1", "10", "0", ""},
        {"a negative free quantity", dc::colFreeQty, "-1", 10, "Quantity can not be negative.", "10", "0", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DCLine l = batchLine();
        if (k.col == dc::colQty)
            l.putPlain(dc::colFreeQty, k.otherQty);
        else
            l.putPlain(dc::colQty, k.otherQty);
        if (l.cell[dc::colFreeQty].isEmpty())
            l.set(dc::colFreeQty, "0");
        const DCCellResult r = commitCell(l, k.col, k.typed, c);
        EXPECT_EQ(r.accepted, k.message.isEmpty());
        EXPECT_EQ(r.message, k.message == "-" ? QString() : k.message);
        if (!r.accepted && !r.message.isEmpty()) {
            EXPECT_EQ(r.title, "Validation message");
            EXPECT_EQ(r.icon, ui::vbInformation);
        }
        EXPECT_EQ(l.cell[dc::colQty], k.qty);
        EXPECT_EQ(l.cell[dc::colFreeQty], k.free);
        if (!k.amount.isEmpty())
            EXPECT_EQ(l.cell[dc::colAmount], k.amount);
    }
}

// With the tax in the footer on the rate, "VATI" at 12 %: the rate typed
// includes the tax, the lines and the footer lose their discount.
TEST_F(DCLinesTest, TaxIncludedFooterTaxTakesTheTaxOutOfTheRate)
{
    DCSettings s;
    s.intTaxPos = 1;
    s.intTaxOn = 2;
    s.roundingStep = "0";
    const DCContext c = context(s);
    DCLine l = batchLine();
    l.putPlain(dc::colQty, 1);
    l.put2(dc::colRate, 112);
    l.put2(dc::colDiscRate, 5);
    l.put2(dc::colDiscVal, 5.6);
    std::vector<DCLine> rows{l, DCLine{}};
    DCFooter f;
    f.taxType = 6;
    f.rate = {5, 12, 0, 0, 0};
    f.value = {5, 0, 0, 0, 0};
    const DCTotals t = CalcDCPhrmTotals(rows, f, -1, c);
    EXPECT_EQ(rows[0].cell[dc::colActRate], "100.00");
    EXPECT_EQ(rows[0].cell[dc::colAmount], "100.00");
    EXPECT_EQ(rows[0].cell[dc::colDiscRate], "0");
    EXPECT_EQ(rows[0].cell[dc::colDiscVal], "0.00");
    EXPECT_EQ(rows[0].cell[dc::colTotAmt], "100.00");
    EXPECT_TRUE(t.discountCleared);
    EXPECT_EQ(f.rate[0], 0);
    EXPECT_EQ(f.value[0], 0);
    // The footer tax on the gross, added.
    EXPECT_EQ(t.gross, 100);
    EXPECT_EQ(f.value[1], 12);
    EXPECT_EQ(t.net, 112);
}

// Another unit for a batch line: the whole balance in it, no free
// quantity, the batch rate and MRP in it; an amount typed gives the rate.
TEST_F(DCLinesTest, UnitChosenAndAmountTyped)
{
    DCSettings s;
    s.intTaxPos = 2;
    s.intTaxOn = 2;
    const DCContext c = context(s);
    DCLine l = batchLine();
    l.putPlain(dc::colUnitId, Box);
    l.putPlain(dc::colBatchBal, 2);
    l.putPlain(dc::colFreeQty, 1);
    changeUnit(l, Strip, "Str", c);
    EXPECT_EQ(cells(l, {dc::colUnit, dc::colUnitId, dc::colQty, dc::colFreeQty, dc::colRate, dc::colMRP, dc::colActRate, dc::colAmount}),
              (QStringList{"Str", "1", "24", "0", "2.08", "2.50", "2.08", "49.92"}));

    // A "VATI" line at 12 % with its tax on the rate: 224.00 typed for 2.
    DCLine t = batchLine();
    t.putPlain(dc::colQty, 2);
    t.putPlain(dc::colTaxTypeId, 6);
    t.put2(dc::colTaxRate, 12);
    ASSERT_TRUE(commitCell(t, dc::colAmount, "224", c).accepted);
    EXPECT_EQ(cells(t, {dc::colAmount, dc::colActRate, dc::colTaxVal, dc::colRate, dc::colTotAmt}),
              (QStringList{"224.00", "112.00", "26.88", "125.44", "250.88"}));
    // The discount typed as a value gives its percent on the amount, the tax follows.
    ASSERT_TRUE(commitCell(t, dc::colDiscVal, "22.4", c).accepted);
    EXPECT_EQ(cells(t, {dc::colDiscRate, dc::colDiscVal}), (QStringList{"10.00", "22.40"}));
    // Profit: the rate less the purchase rate a strip (18.00 a box) times the quantity.
    EXPECT_NEAR(CalcDCLineProfit(long(Batched), 18, 2.08, 10, Strip, c.units), 5.8, 1e-9);
}

// The footer worked out from the side the clerk typed.
TEST_F(DCLinesTest, FooterFollowsTheSideTyped)
{
    DCSettings s;
    s.intTaxPos = 1;
    s.intTaxOn = 2;
    s.roundingStep = "6";
    s.roundingStyle = "2";
    const DCContext c = context(s);
    struct Case {
        int editSrc;
        std::array<double, 5> rate, value;
        std::array<double, 5> wantRate, wantValue;
        double net;
    };
    // Gross 200.00 from one line of 8 at 25.00 and 2 free, MRP 30.00.
    const Case cases[] = {
        {-1, {10, 5, 2, 1, 50}, {0, 0, 0, 0, 0}, {10, 5, 2, 1, 50}, {20, 9, 3.6, 1.8, 25}, 215.8},
        {1, {0, 5, 2, 1, 0}, {30, 0, 0, 0, 0}, {15, 5, 2, 1, 0}, {30, 8.5, 3.4, 1.7, 0}, 180.2},
        {3, {0, 0, 0, 0, 0}, {0, 20, 0, 0, 0}, {0, 10, 0, 0, 0}, {0, 20, 0, 0, 0}, 220},
        {5, {0, 0, 0, 0, 0}, {0, 0, 10, 0, 0}, {0, 0, 5, 0, 0}, {0, 0, 10, 0, 0}, 210},
        {9, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 5}, {0, 0, 0, 0, 10}, {0, 0, 0, 0, 5}, 205},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.editSrc);
        DCLine l = batchLine();
        l.putPlain(dc::colQty, 8);
        l.putPlain(dc::colFreeQty, 2);
        l.put2(dc::colRate, 25);
        l.put2(dc::colMRP, 30);
        std::vector<DCLine> rows{l};
        DCFooter f;
        f.taxType = 1;
        f.rate = k.rate;
        f.value = k.value;
        const DCTotals t = CalcDCPhrmTotals(rows, f, k.editSrc, c);
        EXPECT_EQ(t.gross, 200);
        EXPECT_EQ(t.totFG, 50);
        EXPECT_EQ(f.rate, k.wantRate);
        EXPECT_EQ(f.value, k.wantValue);
        EXPECT_DOUBLE_EQ(t.net, k.net);
        EXPECT_DOUBLE_EQ(t.rndNet, std::round(k.net));
    }
}

} // namespace
} // namespace vv::test
