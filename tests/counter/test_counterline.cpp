// The counter line and bill arithmetic over cells of text: the line
// recalculations per committed column, the contained tax (code 6) not added
// twice, the available-quantity check on quantity plus free, the unit change
// of a batch line, and the bill's charges from the side the clerk typed.

#include "entries/counter/counterline.h"
#include "common/context.h"
#include "services/units/units.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace vv::test {
namespace {

using namespace entries::counter;

CounterLine lineOf(double qty, double rate, double taxRate, int code, double mrp = 0)
{
    CounterLine l;
    l.set(colPrdId, "1");
    l.set(colUnitId, "1");
    l.putPlain(colQty, qty);
    l.put2(colRate, rate);
    l.put2(colAmount, qty * rate);
    l.put2(colTaxRate, taxRate);
    if (code > 0)
        l.set(colTaxCode, QString::number(code));
    l.put2(colMRP, mrp);
    return l;
}

struct TaxCase {
    const char* name;
    int taxBase;
    int code;
    double mrp;
    const char* tax;
    const char* total;
};

TEST(CounterLine, TaxAndTotalByBaseAndCode)
{
    const TaxCase cases[] = {
        // 12 % contained in 112.00: the tax is shown, the total stays 112.00.
        {"contained on the rate", 2, 6, 0, "12.00", "112.00"},
        {"added on the rate", 2, 1, 0, "13.44", "125.44"},
        // On quantity x MRP unless the base is 2; no MRP, no tax.
        {"no MRP", 0, 1, 0, "0.00", "112.00"},
        {"on the MRP", 0, 1, 120, "14.40", "126.40"},
    };
    for (const TaxCase& c : cases) {
        CounterLine l = lineOf(1, 112, 12, c.code, c.mrp);
        CntLineTaxTotal(l, {c.taxBase, nullptr});
        EXPECT_EQ(l.cell[colTaxVal], c.tax) << c.name;
        EXPECT_EQ(l.cell[colTotAmt], c.total) << c.name;
    }
}

struct CellCase {
    const char* name;
    int col;
    const char* typed;
    bool accepted;
    std::vector<std::pair<int, const char*>> cells;  // after the commit
};

TEST(CounterLine, CommitPerColumn)
{
    const CellCase cases[] = {
        {"quantity", colQty, "3", true, {{colQty, "3"}, {colAmount, "30.00"}, {colTotAmt, "30.00"}}},
        {"quantity 0", colQty, "0", false, {{colQty, "2"}}},
        {"free 0 passes", colFreeQty, "0", true, {{colFreeQty, "0.00"}, {colAmount, "20.00"}}},
        {"free below 0", colFreeQty, "-1", false, {{colFreeQty, ""}}},
        {"rate", colRate, "12.5", true, {{colRate, "12.50"}, {colAmount, "25.00"}}},
        {"rate 0", colRate, "0", false, {{colRate, "10.00"}}},
        // The typed amount stays; the rate follows it.
        {"amount", colAmount, "25", true, {{colAmount, "25.00"}, {colRate, "12.50"}, {colTotAmt, "25.00"}}},
        {"discount percent", colDiscRate, "10", true, {{colDiscVal, "2.00"}, {colTotAmt, "18.00"}}},
        {"discount value", colDiscVal, "5", true, {{colDiscRate, "25.00"}, {colTotAmt, "15.00"}}},
        {"tax percent", colTaxRate, "5", true, {{colTaxVal, "1.00"}, {colTotAmt, "21.00"}}},
        {"tax value 0 clears the percent", colTaxVal, "0", true, {{colTaxRate, "0.00"}, {colTotAmt, "20.00"}}},
        {"tax value", colTaxVal, "2", true, {{colTaxRate, "10.00"}, {colTotAmt, "22.00"}}},
    };
    for (const CellCase& c : cases) {
        CounterLine l = lineOf(2, 10, 0, 1);
        const CntCellResult r = CommitCntCell(l, c.col, QString::fromLatin1(c.typed), {2, nullptr});
        EXPECT_EQ(r.accepted, c.accepted) << c.name;
        EXPECT_TRUE(r.message.isEmpty()) << c.name;
        for (const auto& [col, text] : c.cells)
            EXPECT_EQ(l.cell[size_t(col)], text) << c.name << " column " << col;
    }
}

class CounterLineUnits : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES (7, 1, 'Tabs', 3, 1, '1')");
        m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (1, 1, 7, 1, 3, 10)");
        units = std::make_unique<services::units::UnitConverter>(m, 1, 7L);
    }
    // A batch line in tablets: 100 available at 2.50 a tablet, MRP 3.00.
    static CounterLine batchLine()
    {
        CounterLine l;
        l.set(colPrdId, "7");
        l.set(colUnitId, "3");
        l.set(colNoCtrl, "1");
        l.set(colAvlQty, "100.00");
        l.set(colBasRate, "2.50");
        l.set(colBasMRP, "3.00");
        l.set(colQty, "100.00");
        l.set(colRate, "2.50");
        return l;
    }
    std::unique_ptr<services::units::UnitConverter> units;
};

TEST_F(CounterLineUnits, AvailableQuantityCountsTheFreeToo)
{
    const CntLineContext c{2, units.get()};
    CounterLine l = batchLine();
    l.set(colQty, "9");
    l.set(colFreeQty, "1");
    EXPECT_TRUE(CommitCntCell(l, colQty, "99", c).accepted) << "99 + 1 free is all of 100";
    CntCellResult r = CommitCntCell(l, colQty, "100", c);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, "This is more than balance quantity!");
    EXPECT_EQ(r.title, "Validation message");
    r = CommitCntCell(l, colFreeQty, "2", c);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, "This is more than balance quantity! 100");
    // In strips: 9 strips and 1 free are 100 tablets.
    l.set(colUnitId, "1");
    l.set(colFreeQty, "1");
    EXPECT_TRUE(CommitCntCell(l, colQty, "9", c).accepted);
    EXPECT_FALSE(CommitCntCell(l, colQty, "10", c).accepted);
}

TEST_F(CounterLineUnits, ASecondUnitTakesTheAvailableQuantityInIt)
{
    CounterLine l = batchLine();
    const CntCellResult r = ChangeCntUnit(l, 1, "Strip", {2, units.get()});
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(l.cell[colQty], "10");
    EXPECT_EQ(l.cell[colFreeQty], "0");
    EXPECT_EQ(l.cell[colRate], "25.00") << "ten times the rate per tablet";
    EXPECT_EQ(l.cell[colMRP], "30.00");
    EXPECT_EQ(l.cell[colAmount], "250.00");
    EXPECT_EQ(l.cell[colUnit], "Strip");
    EXPECT_EQ(l.cell[colUnitId], "1");
    // No conversion between the units: refused, the line as it was.
    CounterLine other = batchLine();
    EXPECT_FALSE(ChangeCntUnit(other, 9, "Box", {2, units.get()}).accepted);
    EXPECT_EQ(other.cell[colUnitId], "3");
}

TEST(CounterLine, TaxTypeChoiceAndItsClearing)
{
    CounterLine l = lineOf(1, 100, 10, 0);
    ChangeCntTaxType(l, 1, "VATE", {2, nullptr});
    EXPECT_EQ(l.cell[colTaxVal], "10.00");
    EXPECT_EQ(l.cell[colTotAmt], "110.00");
    ChangeCntTaxType(l, 0, "", {2, nullptr});
    EXPECT_EQ(l.cell[colTaxCode], "");
    EXPECT_EQ(l.cell[colTaxVal], "10.00") << "clearing the type leaves the tax";
    EXPECT_EQ(cntTaxTypeName(6), "VATI");
    EXPECT_EQ(cntTaxTypeName(5), "");
}

std::vector<CounterLine> rowsTotalling(std::initializer_list<const char*> totals)
{
    std::vector<CounterLine> rows;
    for (const char* t : totals) {
        CounterLine l;
        l.set(colTotAmt, QString::fromLatin1(t));
        rows.push_back(l);
    }
    return rows;
}

TEST(CounterTotals, ChargesFromTheTypedSide)
{
    // 10 % discount on 200.00, then 5 % tax on what is left.
    CntFooter f;
    f.rate = {10, 5, 0, 0};
    CntTotals t = CalCntTotals(rowsTotalling({"150.00", "50.00", ""}), f, -1);
    EXPECT_EQ(t.gross, 200);
    EXPECT_EQ(f.value[0], 20);
    EXPECT_EQ(f.value[1], 9);
    EXPECT_EQ(t.net, 189);

    // A discount value typed: its percent follows, then the others.
    f = {};
    f.value = {50, 0, 0, 0};
    f.rate = {0, 0, 10, 0};
    t = CalCntTotals(rowsTotalling({"200.00"}), f, 1);
    EXPECT_EQ(f.rate[0], 25);
    EXPECT_EQ(f.value[2], 15);
    EXPECT_EQ(t.net, 165);

    // A less-other value typed while the gross equals the discount: no percent.
    f = {};
    f.value = {200, 0, 0, 5};
    f.rate = {0, 0, 0, 7};
    t = CalCntTotals(rowsTotalling({"200.00"}), f, 7);
    EXPECT_EQ(f.rate[3], 7) << "no division by zero";
    EXPECT_EQ(t.net, -5);

    // Nothing typed: the net is the gross; a discount value on a gross of 0 keeps its percent.
    f = {};
    t = CalCntTotals(rowsTotalling({}), f, -1);
    EXPECT_EQ(t.net, 0);
    f.value = {5, 0, 0, 0};
    f.rate = {3, 0, 0, 0};
    t = CalCntTotals(rowsTotalling({}), f, 1);
    EXPECT_EQ(f.rate[0], 3);
    EXPECT_EQ(t.net, -5);
}

TEST(CounterTotals, CustomerAmountsFollowTheirNumbers)
{
    std::vector<CounterLine> rows(3);
    rows[0].set(colPrdId, "1");
    rows[0].set(colCustNo, "1");
    rows[0].set(colTotAmt, "112.00");
    rows[1].set(colPrdId, "1");
    rows[1].set(colCustNo, "2");
    rows[1].set(colTotAmt, "10.50");
    rows[2].set(colPrdId, "1");
    rows[2].set(colCustNo, "1");
    rows[2].set(colTotAmt, "1.25");
    EXPECT_EQ(CalCustAmts(rows, {2, 1, 3}), (std::vector<double>{10.5, 113.25, 0}));
    EXPECT_EQ(CntPlain(1250.5), "1250.5");
    EXPECT_EQ(CntPlain(0), "0");
}

} // namespace
} // namespace vv::test
