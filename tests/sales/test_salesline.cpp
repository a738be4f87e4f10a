// The arithmetic of one invoice line: the recalculation by column, the
// retail tax-reverse discount, refusals and divisions by zero, the batch
// balance check, the unit change and the filling of a line for a product.

#include "line_fixture.h"
#include "services/rates/linevalues.h"

#include <map>
#include <tuple>

using namespace vv::test::sales;
using vv::services::units::kNoConversionText;

namespace {

// A column and the number it must hold afterwards, kept in a vector so that each case can list its
// own. The fixture's expectCells takes an initializer_list, which a vector does not convert to, so
// the loops over expected pass one cell per call; its tolerance is 0.0001.
struct Expect {
    int col;
    double value;
};

// Types 11.25 as the rate of 10 pieces whose tax type 6 means the 12.5 % tax is already in the
// price. With the tax on the rate, the tax is taken out first: 11.25 / 1.125 = 10.00, amount
// 100.00, tax 12.50, total 112.50. With the tax on the MRP, the actual rate stays 11.25 and the
// 12.50 inside the amount of 112.50 is not added again.
TEST(SalesLine, RateOfATaxInclusiveLineInBothTaxBases)
{
    struct Case {
        const char* name;
        int taxOnMRP;
        // With 2 here, the free goods bear tax as well: 2 x 10.00 at 12.5 % gives the add-on of
        // 2.50, which raises the total from 112.50 to 115.00.
        int addColOpt;
        const char* free;
        const char* mrp;
        std::vector<Expect> expected;
    } const cases[] = {
        {"tax on rate", 2, 0, "", "",
         {{colActRate, 10.00}, {colAmount, 100.00}, {colTaxVal, 12.50}, {colTotAmt, 112.50}, {colProfit, 112.50}}},
        {"tax on rate, tax on free goods", 2, 2, "2", "",
         {{colActRate, 10.00}, {colAddOnFG, 2.50}, {colTaxVal, 12.50}, {colTotAmt, 115.00}}},
        {"tax on MRP", 1, 0, "", "11.25",
         {{colActRate, 11.25}, {colAmount, 112.50}, {colTaxVal, 12.50}, {colTotAmt, 112.50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalesSettings s = settings(2, c.taxOnMRP, kWholesaleDocId, c.addColOpt);
        const LineContext ctx{s};
        // The row starts with a 5 % discount so that the check for 0 below proves it was cleared,
        // not merely never set. No purchase rate is given, so the profit in the first case is the
        // full 112.50.
        SalesLine l = row({{colQty, "10"}, {colFreeQty, c.free}, {colMRP, c.mrp}, {colTaxTypeId, "6"},
                           {colTaxRate, "12.5"}, {colDiscRate, "5"}});
        ASSERT_TRUE(CommitGridCell(l, colRate, QStringLiteral("11.25"), ctx).accepted);
        // Compared as text: the typed rate must stay in its own cell, while the rate without tax
        // goes to colActRate with two decimals.
        EXPECT_EQ(l.cell[colRate], QStringLiteral("11.25"));
        EXPECT_EQ(l.cell[colActRate], QString::fromLatin1(c.taxOnMRP == 2 ? "10.00" : "11.25"));
        // A rate that includes the tax carries no discount.
        expectCells(l, {{colDiscRate, 0}, {colDiscVal, 0}});
        for (const Expect& e : c.expected)
            expectCells(l, {{e.col, e.value}});
    }
}

// With tax position 1 the line must lose the tax it carried, whichever of these four cells is
// typed. The totals are therefore the bare amounts: 4 x 10 = 40.00, 3 x 12 = 36.00, the typed
// 45.00, and an unchanged 30.00 when only the free quantity changes.
TEST(SalesLine, TaxInTheFooterLeavesNoTaxOnTheLine)
{
    const SalesSettings s = settings(1, 2);
    const LineContext ctx{s, 12.5, 1};
    struct Case {
        int col;
        const char* text;
        double total;
    } const cases[] = {
        {colQty, "4", 40.00}, {colFreeQty, "1", 30.00}, {colRate, "12", 36.00}, {colAmount, "45", 45.00}};
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col));
        // The row starts with 5 % tax, 1.50, and a total of 31.50, so a recalculation that skipped
        // the tax cells or the total would show up.
        SalesLine l = row({{colQty, "3"}, {colRate, "10"}, {colActRate, "10.00"}, {colAmount, "30.00"},
                           {colTaxTypeId, "1"}, {colTaxRate, "5"}, {colTaxVal, "1.50"}, {colTotAmt, "31.50"}});
        ASSERT_TRUE(CommitGridCell(l, c.col, QString::fromLatin1(c.text), ctx).accepted);
        expectCells(l, {{colTaxRate, 0}, {colTaxVal, 0}, {colTotAmt, c.total}});
    }
}

// Switching a line from type 1 to the included type treats the same 11.25 as a price with tax
// inside: the actual rate falls to 11.25 / 1.125 = 10.00 and the amount to 100.00, and the tax of
// 12.50 brings the total back to 112.50. The existing discount (5 % of 112.50, rounded to 5.63)
// must go, as an included tax carries none.
TEST(SalesLine, TaxTypeChangeToIncludedTakesTheTaxOutOfTheRate)
{
    const SalesSettings s = settings(2, 2);
    SalesLine l = row({{colQty, "10"}, {colRate, "11.25"}, {colActRate, "11.25"}, {colDiscRate, "5"},
                       {colDiscVal, "5.63"}, {colTaxTypeId, "1"}, {colTaxRate, "12.5"}});
    ChangeLineTaxType(l, kTaxInclusive, QStringLiteral("VATI"), LineContext{s});
    EXPECT_EQ(l.cell[colTaxType], QStringLiteral("VATI"));
    expectCells(l, {{colTaxTypeId, 6}, {colDiscRate, 0}, {colDiscVal, 0}, {colActRate, 10.00}, {colAmount, 100.00},
                    {colTaxVal, 12.50}, {colTotAmt, 112.50}});
}

// On a retail bill the second discount is the share of tax in a price that contains it: 12.5 /
// 112.5 = 11.111 %. It is worked out on the amount after the first discount: 3 x 45.50 = 136.50,
// less 10 % is 122.85, and 11.111 % of that is 13.65.
TEST(SalesLine, RetailTaxReverseDiscountIsTheTaxShareOfTheRate)
{
    struct Case {
        const char* name;
        int docId;
        int col;
        const char* text;
        double disc2Val;
    } const cases[] = {
        {"rate typed", kRetailDocId, colRate, "100", 11.11},
        {"quantity typed, discount on the amount", kRetailDocId, colQty, "3", 13.65},
        {"discount rate typed", kRetailDocId, colDiscRate, "10", 13.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalesSettings s = settings(2, 2, c.docId);
        const LineContext ctx{s};
        // When the rate is typed, the row starts without one, so both the rate and what follows
        // from it come from the commit. The other cases need a rate already there to have an
        // amount to discount.
        SalesLine l = c.col == colRate
                          ? row({{colQty, "1"}, {colTaxTypeId, "1"}, {colTaxRate, "12.5"}})
                          : row({{colQty, "3"}, {colRate, "45.50"}, {colActRate, "45.50"}, {colDiscRate, "10"},
                                 {colTaxTypeId, "1"}, {colTaxRate, "12.5"}});
        ASSERT_TRUE(CommitGridCell(l, c.col, QString::fromLatin1(c.text), ctx).accepted);
        // Compared as text because this percentage is kept to three decimals, unlike the two
        // decimals of the money cells.
        EXPECT_EQ(l.cell[colDisc2Rate], QStringLiteral("11.111"));
        expectCells(l, {{colDisc2Val, c.disc2Val}});
    }

    // A wholesale bill never gets the retail columns.
    const SalesSettings s = settings(2, 2, kWholesaleDocId);
    // The same input as the retail rate case, so the document id is what makes the difference: the
    // tax of 12.50 is added to 100.00 with no second discount to offset it.
    SalesLine l = row({{colQty, "1"}, {colTaxTypeId, "1"}, {colTaxRate, "12.5"}});
    ASSERT_TRUE(CommitGridCell(l, colRate, QStringLiteral("100"), LineContext{s}).accepted);
    EXPECT_TRUE(l.cell[colDisc2Rate].isEmpty());
    EXPECT_TRUE(l.cell[colDisc2Val].isEmpty());
    expectCells(l, {{colTaxVal, 12.50}, {colTotAmt, 112.50}});
}

// A division by zero in a step leaves its cell and is told as "Validating ";
// the tax computation that cannot be worked out is told as its own failure
// and counts as 0.
TEST(SalesLine, RefusalsLeaveTheRowAndDivisionsByZeroLeaveTheCell)
{
    // Two settings that differ only in the tax base, on the rate or on the MRP. The cases hold
    // pointers to them, so both must live as long as the table.
    const SalesSettings onRate = settings(2, 2);
    const SalesSettings onMRP = settings(2, 1);
    struct Case {
        const char* name;
        const SalesSettings* s;
        SalesLine line;
        int col;
        const char* text;
        bool accepted;
        // When this is a column, only that cell is checked, because the other cells of an accepted
        // entry may change.
        int keptCol;  // -1: the whole row is unchanged
        const char* told = "";  // the step's message, "" for none
        const char* cellAfter = nullptr;  // what keptCol holds after; nullptr: as before
    } const cases[] = {
        {"negative quantity", &onRate, row({{colQty, "2"}, {colRate, "5"}}), colQty, "-1", false, -1},
        {"negative free quantity", &onRate, row({{colQty, "2"}}), colFreeQty, "-1", false, -1},
        {"rate 0", &onRate, row({{colQty, "2"}, {colRate, "5"}}), colRate, "0", false, -1},
        {"empty rate", &onRate, row({{colQty, "2"}, {colRate, "5"}}), colRate, "", false, -1},
        {"amount 0", &onRate, row({{colQty, "2"}}), colAmount, "0", false, -1},
        {"negative tax value", &onRate, row({{colQty, "2"}}), colTaxVal, "-1", false, -1},
        {"negative add-on", &onRate, row({{colQty, "2"}}), colAddOnFG, "-2", false, -1},
        {"discount value on amount 0", &onRate,
         row({{colQty, "2"}, {colRate, "0"}, {colAmount, "0"}, {colDiscRate, "3.00"}}), colDiscVal, "5", true,
         colDiscRate, "Validating 11 Division by zero"},
        {"amount on quantity 0", &onRate, row({{colQty, "0"}, {colActRate, "7.00"}}), colAmount, "50", true,
         colActRate, "Validating 11 Division by zero"},
        // 9 x 0 / 1.125 / 0, and (10 / (10 - 10) - 1) x 100.
        {"included tax rate on quantity 0", &onRate,
         row({{colQty, "0"}, {colRate, "9"}, {colActRate, "9.00"}, {colTaxTypeId, "6"}}), colTaxRate, "12.5", true,
         colActRate, "Error while calculating tax.\nDivision by zero", "0.00"},
        {"included tax value equal to the MRP value", &onMRP,
         row({{colQty, "1"}, {colRate, "10"}, {colMRP, "10"}, {colTaxTypeId, "6"}, {colTaxRate, "5"}}), colTaxVal,
         "10", true, colTaxRate, "Error while calculating tax.\nDivision by zero", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesLine l = c.line;
        const CellResult r = CommitGridCell(l, c.col, QString::fromLatin1(c.text), LineContext{*c.s});
        EXPECT_EQ(r.accepted, c.accepted);
        // Empty for refusals too: these entries are turned down without a text. Failed divisions
        // are reported through the notices of the line, not through the result, since the entry
        // itself is accepted.
        EXPECT_TRUE(r.message.isEmpty());
        if (c.keptCol < 0) {
            EXPECT_EQ(l.cell, c.line.cell);
        } else {
            // A failed plain division leaves the old value: 50 / 0 keeps the actual rate at 7.00,
            // and 5 on an amount of 0 keeps the 3.00 percent. A failed tax computation instead
            // writes its result as 0.00.
            EXPECT_EQ(l.cell[c.keptCol], c.cellAfter ? QString::fromLatin1(c.cellAfter) : c.line.cell[c.keptCol]);
        }
        QStringList told;
        for (const LineNotice& n : l.notices)
            told << n.text;
        // The whole list is compared, so a refusal must leave no notice and a failed division
        // exactly one. An empty told stands for the empty list.
        EXPECT_EQ(told, *c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList{});
    }
}

// The batch balance counts first units while the line is in boxes, so the check must convert: 2
// boxes are 20 strips and just fit, 2.1 are 21 and do not. Free goods count with the quantity: 1 +
// 1 boxes fit, 1 + 1.5 make 25 strips and are refused.
TEST(SalesLine, BatchRowIssueMayReachButNotPassTheBalance)
{
    // Declared before the context, which takes a plain pointer to the converter; this object owns
    // the converter and its temporary masters file and must outlive every use of ctx.
    const BoxesOfStrips units;
    const SalesSettings s = settings(2, 2);
    const LineContext ctx{s, 0, 0, units.units()};
    struct Case {
        int col;
        const char* qty;
        const char* free;
        const char* typed;
        // Empty also means that the entry is expected to be accepted. The refusal for the free
        // quantity ends with the balance in strips, the one for the quantity does not.
        QString message;
    } const cases[] = {
        {colQty, "1", "0", "2", {}},  // 2 boxes = the 20 strips of the batch
        {colQty, "1", "0", "2.1", QStringLiteral("This is more than balance quantity!")},
        {colFreeQty, "1", "0", "1", {}},
        {colFreeQty, "1", "0", "1.5", QStringLiteral("This is more than balance quantity! 20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        const SalesLine before = row({{colBatchCtrl, "1"}, {colBatchBal, "20"}, {colUnitId, "2"}, {colQty, c.qty},
                                      {colFreeQty, c.free}, {colRate, "10"}, {colActRate, "10.00"}});
        SalesLine l = before;
        const CellResult r = CommitGridCell(l, c.col, QString::fromLatin1(c.typed), ctx);
        EXPECT_EQ(r.accepted, c.message.isEmpty());
        EXPECT_EQ(r.message, c.message);
        if (!r.accepted) {
            // A refused entry must not leave the new quantity or any half-finished recalculation
            // behind.
            EXPECT_EQ(l.cell, before.cell);
        }
    }
}

// Changing the unit multiplies quantities and divides prices by the same factor, so the money
// stays put: 2 boxes at 110.00 and 20 strips at 11.00 are both 220.00, less 22.00 discount, plus 5
// % of 198.00 = 9.90, total 207.90. Both directions are run to catch a factor applied the wrong
// way round.
TEST(SalesLine, UnitChangeConvertsTheLinesOwnFigures)
{
    const BoxesOfStrips units;
    const SalesSettings s = settings(2, 2);
    const LineContext ctx{s, 0, 0, units.units()};
    // The purchase rate of 9.00 is per strip in either unit, so the profit is 220.00 - 20 x 9.00 =
    // 40.00 both ways, with the free goods not costed. The batch balance of 50 is likewise not
    // converted.
    const auto line = [](const char* unitId, const char* qty, const char* free, const char* rate, const char* mrp) {
        return row({{colUnitId, unitId}, {colQty, qty}, {colFreeQty, free}, {colRate, rate}, {colActRate, rate},
                    {colMRP, mrp}, {colDiscRate, "10"}, {colTaxTypeId, "1"}, {colTaxRate, "5"}, {colPurRate, "9.00"},
                    {colBatchBal, "50"}});
    };
    struct Case {
        const char* name;
        SalesLine from;
        int unit;
        std::vector<Expect> expected;
    } const cases[] = {
        {"box to strip", line("2", "2", "1", "110.00", "120.00"), kStrip,
         {{colQty, 20}, {colFreeQty, 10}, {colRate, 11.00}, {colMRP, 12.00}, {colActRate, 11.00}, {colAmount, 220.00},
          {colDiscVal, 22.00}, {colTaxVal, 9.90}, {colTotAmt, 207.90}, {colProfit, 40.00}, {colBatchBal, 50}}},
        {"strip to box", line("1", "20", "10", "11.00", "12.00"), kBox,
         {{colQty, 2}, {colFreeQty, 1}, {colRate, 110.00}, {colMRP, 120.00}, {colAmount, 220.00}, {colDiscVal, 22.00},
          {colTotAmt, 207.90}, {colProfit, 40.00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesLine l = c.from;
        ASSERT_TRUE(ChangeLineUnit(l, c.unit, QStringLiteral("U"), ctx).accepted);
        EXPECT_EQ(l.num(colUnitId), c.unit);
        for (const Expect& e : c.expected)
            expectCells(l, {{e.col, e.value}});
    }

    // No conversion to the carton: refused, the line as it was.
    const SalesLine before = line("2", "2", "1", "110.00", "120.00");
    // Works on a copy so that the whole row can be compared after the refusal: the conversion has
    // to be found before any cell, the unit id included, is written.
    SalesLine l = before;
    const CellResult r = ChangeLineUnit(l, kCarton, QStringLiteral("Ctn"), ctx);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, kNoConversionText);
    EXPECT_EQ(l.cell, before.cell);
}

// Answers of the stored history for product 7.
class History : public LineSources {
public:
    // Distinct figures for each source, so the rate found on a line tells where it came from. The
    // party rate is 0, which stands for a party without one.
    double purchaseBased = 112, mrp = 0, general = 100, party = 0, purchase = 80;
    std::map<std::pair<int, int>, double> values;  // (kind, selector) -> value

    // Only mode 1 gives the purchase-based rate; any other mode gives the MRP.
    double lastTrnRate(long, int, int mode) override { return mode == 1 ? purchaseBased : mrp; }
    double genSalRate(long) override { return general; }
    double partySalRate(long) override { return party; }
    double purchaseRate(long) override { return purchase; }
    double lastProductValue(long, int kind, int selector) override
    {
        // An entry that is not listed answers 0, so a case with an empty map describes a product
        // without stored tax.
        const auto it = values.find({kind, selector});
        return it == values.end() ? 0 : it->second;
    }
};

constexpr int kType = vv::services::rates::kSelTaxType;
constexpr int kRate = vv::services::rates::kSelTaxRate;

// Fills a fresh row from a picked product and checks which source gave the rate and the tax. In
// the retail case the 12 % tax gives a second discount of 12 / 112 = 10.714 %, or 12.00; the tax
// on the remaining 100.00 is 12.00 again, so the total returns to 112.00, and the profit is 112 -
// 80 = 32.
TEST(SalesLine, ProductChoiceFillsTheLine)
{
    struct Case {
        const char* name;
        int docId;
        PickedBy by;
        // Chooses the rate source: "0" the purchase-based 112, "9" the general 100, "A" the party
        // rate. A missing party rate leaves the line at 0 and does not fall back to another
        // source.
        const char* rateSys;
        // The type and the rate of the tax are looked up separately, so they may come from
        // different kinds, as in the retail case. When picking by code, the history holds a 12 %
        // tax on purpose, to show that it is not taken.
        std::map<std::pair<int, int>, double> history;
        std::vector<Expect> expected;
        const char* taxType;
        const char* disc2Rate;
        const char* discLeft = "";  // discount percent an earlier product left on the row
    } const cases[] = {
        {"retail by name: tax from purchases, tax-reverse discount", kRetailDocId, PickedBy::Name, "0",
         {{{92, kType}, 1}, {{kRetailDocId, kRate}, 12}},
         {{colRate, 112}, {colActRate, 112}, {colAmount, 112}, {colDisc2Val, 12.00}, {colTaxVal, 12.00},
          {colTotAmt, 112.00}, {colProfit, 32}, {colTaxTypeId, 1}, {colSrNo, 4}},
         "VATE", "10.714"},
        {"by code: the row's tax stays, purchase-based rate", kWholesaleDocId, PickedBy::Code, "0",
         {{{92, kType}, 1}, {{92, kRate}, 12}},
         {{colRate, 112}, {colQty, 1}, {colTaxVal, 0}, {colTotAmt, 112.00}, {colSrNo, 0}}, "", ""},
        {"general rates", kWholesaleDocId, PickedBy::Name, "9", {},
         {{colRate, 100}, {colAmount, 100}, {colTotAmt, 100}}, "", ""},
        {"party rates without a party rate", kWholesaleDocId, PickedBy::Name, "A", {},
         {{colRate, 0}, {colAmount, 0}, {colTotAmt, 0}}, "", ""},
        {"tax from the opening stock, included in the rate", kWholesaleDocId, PickedBy::Name, "0",
         {{{99, kType}, 6}, {{99, kRate}, 12}},
         {{colRate, 112}, {colActRate, 100}, {colTaxVal, 12}, {colTotAmt, 112}, {colDiscRate, 0}, {colDiscVal, 0}},
         "VATI", "", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesSettings s = settings(2, 2, c.docId);
        s.strRateSys = QString::fromLatin1(c.rateSys);
        History src;
        src.values = c.history;
        PickedProduct p{7, QStringLiteral("P7"), QStringLiteral("PARACETAMOL"), kStrip, QStringLiteral("Strip"),
                        QStringLiteral("0"), 4};
        SalesLine l;
        // Puts back the discount of an earlier product. In the included-tax case this 10 % must be
        // cleared, while 112 / 1.12 = 100 becomes the actual rate.
        l.set(colDiscRate, QString::fromLatin1(c.discLeft));
        FillProductLine(l, c.by, p, src, LineContext{s});
        EXPECT_EQ(l.num(colPrdId), 7);
        // The code cell is written only when the product was picked by name; picked by code, it is
        // left as it was, here empty.
        EXPECT_EQ(l.cell[colPrdCode], c.by == PickedBy::Name ? QStringLiteral("P7") : QString());
        EXPECT_EQ(l.cell[colTaxType], QString::fromLatin1(c.taxType));
        EXPECT_EQ(l.cell[colDisc2Rate], QString::fromLatin1(c.disc2Rate));
        for (const Expect& e : c.expected)
            expectCells(l, {{e.col, e.value}});
    }
}

// A batch-controlled product is filled with quantity 0, where the plain product above gets 1,
// because the quantity comes with the batch. RecalcBatchLine then has to be called once the
// batch's quantity and rate are in the row.
TEST(SalesLine, BatchProductStartsWithoutQuantity)
{
    const SalesSettings s = settings(2, 2);
    History src;
    src.purchase = 8;
    PickedProduct p{7, {}, QStringLiteral("SYRUP"), kStrip, QStringLiteral("Strip"), QStringLiteral("1"), 1};
    SalesLine l;
    FillProductLine(l, PickedBy::Code, p, src, LineContext{s});
    expectCells(l, {{colQty, 0}, {colAmount, 0}, {colTotAmt, 0}});

    // The picker wrote two strips of a batch at 15.00; by name the rate source applies again.
    l.set(colQty, QStringLiteral("2"));
    l.set(colRate, QStringLiteral("15.00"));
    // Each way of picking gets its own copy, so the second recalculation does not start from the
    // results of the first.
    SalesLine byCode = l;
    RecalcBatchLine(byCode, PickedBy::Code, src, LineContext{s});
    // By code the batch's rate stands: 2 x 15.00 = 30.00, less the purchase cost 2 x 8, leaves a
    // profit of 14.
    expectCells(byCode, {{colRate, 15}, {colAmount, 30}, {colTotAmt, 30}, {colProfit, 14}});

    SalesSettings general = s;
    general.strRateSys = QStringLiteral("9");
    SalesLine byName = l;
    RecalcBatchLine(byName, PickedBy::Name, src, LineContext{general});
    // By name the general rate of 100 replaces the batch's 15.00, so the amount is 200 and the
    // profit 200 - 16 = 184.
    expectCells(byName, {{colRate, 100}, {colAmount, 200}, {colTotAmt, 200}, {colProfit, 184}});
}

} // namespace
