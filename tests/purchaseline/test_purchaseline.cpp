// The column checks of a purchase line: what each refuses, what it
// recomputes in each tax mode, the Add amount riding in Tax Val, the stock
// check of a stored batch, and the failures a check reports and goes past.

#include "purchase_fixture.h"

#include "platform/ui/messages.h"

using namespace vv::test::purchase;

namespace {

// One cell is typed into a line whose other figures already agree, and the recomputed cells are
// compared as text, so the number of decimals counts too.
TEST(PurchaseLine, TaxIncludedInTheRateOrInTheMRP)
{
    // Worked at 12 %: a rate of 112.00 is 100.00 x 1.12, so 12.00 of it is tax. Ten pieces at an
    // MRP of 150.00 make 1500.00; the tax inside that is 1500.00 x 12 / 112 = 160.71, the tax
    // added onto it is 180.00.
    struct Case {
        const char* name;
        int base;
        const char* code;
        int col;
        const char* typed;
        std::initializer_list<Cell> expected;
    } const cases[] = {
        // 112.00 including 12 %: costed at 100.00, the tax 12.00 on top, no discount.
        {"in the rate", OnRate, "6", colRate, "112",
         {{colActRate, "100.00"}, {colAmount, "100.00"}, {colDiscRate, "0"}, {colDiscVal, "0.00"}, {colDiscVal2, "0.00"},
          {colTaxVal, "12.00"}, {colTotAmt, "112.00"}}},
        // Included in 10 x 150.00 at 12 %: the tax is shown and left out of the total.
        {"in the MRP", OnMRP, "6", colMRP, "150",
         {{colActRate, "100.00"}, {colTaxVal, "160.71"}, {colTotAmt, "1000.00"}}},
        {"on the MRP, added", OnMRP, "1", colMRP, "150", {{colTaxVal, "180.00"}, {colTotAmt, "1180.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PurchaseSettings s = settings(Products, c.base);
        const PurLineContext ctx{s};
        const bool rate = c.col == colRate;
        // The discount rate of 5 has no discount value beside it. With the tax in the rate it must
        // be cleared to 0. On the MRP with code 1 it stays without effect, since the total comes
        // to 1000.00 + 180.00 and not to 950.00 + 180.00: a typed MRP does not work the discounts
        // out again.
        PurchaseLine l = row({{colQty, rate ? "1" : "10"}, {colRate, "100"}, {colActRate, "100.00"},
                              {colAmount, rate ? "100.00" : "1000.00"}, {colDiscRate, "5"}, {colTaxRate, "12"},
                              {colTaxTypeId, c.code}});
        const CellResult r = CommitGridCell(l, c.col, c.typed, ctx);
        // A failed ASSERT leaves the whole test, so the later cases do not run; a failed EXPECT
        // goes on to the next one. The trace set above names the case in either message.
        ASSERT_TRUE(r.accepted);
        EXPECT_TRUE(r.messages.empty());
        expectCells(l, c.expected);
    }
}

// With the tax in the footer a line carries no tax of its own.
TEST(PurchaseLine, TaxInTheFooterLeavesNoTaxOnTheLine)
{
    const PurchaseSettings s = settings(Footer, OnRate);
    // The last value is the tax code in force for the footer. The line's own code counts only
    // while the tax sits in the products.
    const PurLineContext ctx{s, 5, 1};
    // What is typed repeats what the line already holds, or is a discount of 0. Whichever column
    // runs its check, the total therefore has to be 10 x 100.00 = 1000.00.
    const struct { int col; const char* typed; } cases[] = {
        {colQty, "10"}, {colRate, "100"}, {colMRP, "150"}, {colAmount, "1000"}, {colDiscRate, "0"}, {colDiscVal2, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        // The line starts with 12 % and 120.00 of tax left in it, so a check that merely failed to
        // add tax, without clearing these cells, would be caught.
        PurchaseLine l = row({{colQty, "10"}, {colRate, "100"}, {colActRate, "100.00"}, {colMRP, "150"},
                              {colAmount, "1000.00"}, {colTaxRate, "12"}, {colTaxVal, "120.00"}, {colTaxTypeId, "1"}});
        ASSERT_TRUE(CommitGridCell(l, c.col, c.typed, ctx).accepted);
        EXPECT_EQ(l.num(colTaxRate), 0);
        EXPECT_EQ(l.num(colTaxVal), 0);
        expectCells(l, {{colTotAmt, "1000.00"}});
    }
}

// The Add amount stays in Tax Val and in the total through every later check.
TEST(PurchaseLine, AddStaysInTheTotalWhateverIsTypedNext)
{
    {
        // The steps run on one line and each starts from the figures of the one before, so their
        // order matters. Tax Val is the tax worked out afresh plus the 10.00 of Add: 5.00 + 10.00
        // = 15.00 here.
        SCOPED_TRACE("5 % on the rate");
        const PurchaseSettings s = settings(Products, OnRate);
        const PurLineContext ctx{s};
        PurchaseLine l = row({{colQty, "1"}, {colRate, "100"}, {colActRate, "100.00"}, {colAmount, "100.00"},
                              {colTaxRate, "5"}, {colTaxVal, "5.00"}, {colTotAmt, "105.00"}, {colTaxTypeId, "1"}});
        ASSERT_TRUE(CommitGridCell(l, colAdd, "10", ctx).accepted);
        expectCells(l, {{colAdd, "10.00"}, {colTaxVal, "15.00"}, {colTotAmt, "115.00"}});
        // Only the tax grows with the quantity: 5 % of 200.00 is 10.00, and with the same 10.00 of
        // Add that is 20.00. Scaling the old Tax Val would have given 30.00.
        ASSERT_TRUE(CommitGridCell(l, colQty, "2", ctx).accepted);
        expectCells(l, {{colAmount, "200.00"}, {colTaxVal, "20.00"}, {colTotAmt, "220.00"}});
        ASSERT_TRUE(CommitGridCell(l, colRate, "50", ctx).accepted);
        expectCells(l, {{colAmount, "100.00"}, {colTaxVal, "15.00"}, {colTotAmt, "115.00"}});
        // The tax falls on what the discount leaves, and Add is not discounted: 5 % of 90.00 is
        // 4.50, plus 10.00 is 14.50, and 90.00 + 14.50 = 104.50.
        ASSERT_TRUE(CommitGridCell(l, colDiscRate, "10", ctx).accepted);
        expectCells(l, {{colDiscVal, "10.00"}, {colTaxVal, "14.50"}, {colTotAmt, "104.50"}});
        // A typed amount works backwards to the rate, 200.00 / 2 = 100.00, then forwards again: 10
        // % off is 20.00, 5 % of 180.00 is 9.00, and Add makes it 19.00.
        ASSERT_TRUE(CommitGridCell(l, colAmount, "200", ctx).accepted);
        expectCells(l, {{colRate, "100.00"}, {colDiscVal, "20.00"}, {colTaxVal, "19.00"}, {colTotAmt, "199.00"}});
        // At 12 % the tax on 180.00 is 21.60, so Tax Val is 31.60 and the total 180.00 + 31.60 =
        // 211.60.
        ASSERT_TRUE(CommitGridCell(l, colTaxRate, "12", ctx).accepted);
        expectCells(l, {{colTaxVal, "31.60"}, {colTotAmt, "211.60"}});
    }
    {
        // Tax Val shows 160.71 + 10.00 = 170.71, but just the Add part reaches the total, because
        // the tax is already inside the MRP: 1000.00 + 10.00.
        SCOPED_TRACE("included in the MRP");
        const PurchaseSettings s = settings(Products, OnMRP);
        const PurLineContext ctx{s};
        PurchaseLine l = row({{colQty, "10"}, {colRate, "100"}, {colActRate, "100.00"}, {colAmount, "1000.00"},
                              {colMRP, "150"}, {colTaxRate, "12"}, {colTaxTypeId, "6"}});
        ASSERT_TRUE(CommitGridCell(l, colAdd, "10", ctx).accepted);
        expectCells(l, {{colTaxVal, "170.71"}, {colTotAmt, "1010.00"}});
        // Typing the same quantity again runs the check a second time. The figures must not move,
        // which shows that Add is taken from its own cell and not piled onto the old Tax Val.
        ASSERT_TRUE(CommitGridCell(l, colQty, "10", ctx).accepted);
        expectCells(l, {{colTaxVal, "170.71"}, {colTotAmt, "1010.00"}});
    }
    {
        SCOPED_TRACE("tax in the footer: Add counts nowhere");
        const PurchaseSettings s = settings(Footer, OnRate);
        const PurLineContext ctx{s, 5, 1};
        PurchaseLine l = row({{colQty, "1"}, {colRate, "100"}, {colActRate, "100.00"}, {colAmount, "100.00"},
                              {colTaxTypeId, "1"}});
        // Add is accepted as a cell value even here, but neither this check nor the quantity check
        // after it brings the 10 into the total.
        ASSERT_TRUE(CommitGridCell(l, colAdd, "10", ctx).accepted);
        expectCells(l, {{colTotAmt, "100.00"}});
        ASSERT_TRUE(CommitGridCell(l, colQty, "1", ctx).accepted);
        expectCells(l, {{colTaxVal, "0.00"}, {colTotAmt, "100.00"}});
    }
}

// A typed Tax Val is the tax and the Add amount: the rate is the tax's alone.
TEST(PurchaseLine, TypedTaxValueDerivesTheRateOfTheTax)
{
    // Add comes off before the rate is derived: (30 - 10) / 200.00 is 10 %. With the tax inside
    // the rate the base is what remains of it, 12 / (112 - 12) = 12 %. On the MRP the base is 10 x
    // 150.00, so 180 / 1500.00 = 12 %.
    struct Case {
        const char* name;
        int base;
        const char* code;
        const char* rate;
        const char* qty;
        const char* add;
        const char* typed;
        std::initializer_list<Cell> expected;
    } const cases[] = {
        {"on the rate, with Add", OnRate, "1", "100", "2", "10", "30",
         {{colTaxRate, "10.00"}, {colActRate, "100.00"}, {colAmount, "200.00"}, {colTaxVal, "30.00"},
          {colTotAmt, "230.00"}}},
        {"included in the rate", OnRate, "6", "112", "1", "", "12",
         {{colTaxRate, "12.00"}, {colActRate, "100.00"}, {colAmount, "100.00"}, {colTotAmt, "112.00"}}},
        {"on the MRP", OnMRP, "1", "100", "10", "", "180",
         {{colTaxRate, "12.00"}, {colAmount, "1000.00"}, {colTotAmt, "1180.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PurchaseSettings s = settings(Products, c.base);
        const PurLineContext ctx{s};
        // The actual rate and the amount are not given, so the expected values show that the check
        // fills them in itself. An empty Add counts as 0. The MRP is set in the cases on the rate
        // as well, where using it as the base would give a different rate.
        PurchaseLine l = row({{colQty, c.qty}, {colRate, c.rate}, {colMRP, "150"}, {colAdd, c.add},
                              {colTaxTypeId, c.code}});
        ASSERT_TRUE(CommitGridCell(l, colTaxVal, c.typed, ctx).accepted);
        expectCells(l, c.expected);
    }
}

// The second discount is taken from what the first leaves, so changing the first moves the value
// of the second while its rate stays.
TEST(PurchaseLine, DiscountsFromRatesAndValuesBothWays)
{
    const PurchaseSettings s = settings(Products, OnRate);
    const PurLineContext ctx{s};
    const auto line = [] {
        // With a tax rate of 0 the total is the amount less both discounts. The second rate of 5
        // has no value yet; the first step has to work it out.
        return row({{colQty, "2"}, {colRate, "50"}, {colActRate, "50.00"}, {colAmount, "100.00"}, {colDiscRate2, "5"},
                    {colTaxRate, "0"}, {colTaxTypeId, "1"}});
    };
    struct Step {
        int col;
        const char* typed;
        std::initializer_list<Cell> expected;
    };
    // Run in order on one line of 100.00. 10 % leaves 90.00, and 5 % of that is 4.50. A second
    // value of 18 is 18 / 90.00 = 20 %. A first value of 25 leaves 75.00, of which the kept 20 %
    // is 15.00, giving 60.00.
    const Step steps[] = {
        {colDiscRate, "10", {{colDiscVal, "10.00"}, {colDiscVal2, "4.50"}, {colTotAmt, "85.50"}}},
        {colDiscRate2, "10", {{colDiscVal2, "9.00"}, {colTotAmt, "81.00"}}},
        {colDiscVal2, "18", {{colDiscRate2, "20.00"}, {colDiscVal, "10.00"}, {colTotAmt, "72.00"}}},
        {colDiscVal, "25", {{colDiscRate, "25.00"}, {colDiscVal2, "15.00"}, {colTotAmt, "60.00"}}},
        // The whole amount off: 100 per cent and no second discount.
        {colDiscVal, "100", {{colDiscRate, "100.00"}, {colDiscVal2, "0.00"}, {colTotAmt, "0.00"}}},
    };
    PurchaseLine l = line();
    for (const Step& st : steps) {
        SCOPED_TRACE(st.typed);
        const CellResult r = CommitGridCell(l, st.col, st.typed, ctx);
        ASSERT_TRUE(r.accepted);
        EXPECT_TRUE(r.messages.empty());
        expectCells(l, st.expected);
    }
    // A second discount while the first takes the whole amount divides by
    // nothing: told, the second rate kept, the value taken.
    const CellResult r = ValidCol_DiscVal2(l, 0, ctx);
    // The check is called directly, not through CommitGridCell. The last step took 100.00 of
    // 100.00 off, so the rate would be 0 / 0; the derived rate keeps its 20.00 and the line is
    // still accepted.
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(texts(r), QStringList{"Validating 11 Division by zero"});
    EXPECT_EQ(r.messages[0].title, "Information Message");
    expectCells(l, {{colDiscRate2, "20.00"}, {colDiscVal, "100.00"}});

    // Refused without a word: negative, over 100 per cent, over the amount it comes off.
    const struct { int col; const char* typed; } refused[] = {
        {colDiscRate, "-1"},      {colDiscRate, "100.01"},  {colDiscVal, "-1"}, {colDiscVal, "100.01"},
        {colDiscRate2, "-1"},     {colDiscRate2, "101"},    {colDiscVal2, "-1"},
        {colDiscVal2, "100.01"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
        // Each refused value gets a line of its own, and the whole row is compared with a copy
        // taken before: a refusal must leave no half-finished figures in other columns. The limits
        // are tried just past the edge, at 100.01, while exactly 100 was accepted above.
        PurchaseLine fresh = line();
        const PurchaseLine before = fresh;
        const CellResult rr = CommitGridCell(fresh, c.col, c.typed, ctx);
        EXPECT_FALSE(rr.accepted);
        EXPECT_TRUE(rr.messages.empty());
        EXPECT_EQ(fresh.cell, before.cell);
    }
    // Past a first discount, the second may take only what is left.
    PurchaseLine after = line();
    // 40 % of 100.00 leaves 60.00. A second value of 60.01 is over that and refused; 60 is all of
    // it, so its rate is 100 % and the total 0.00.
    ASSERT_TRUE(CommitGridCell(after, colDiscRate, "40", ctx).accepted);
    EXPECT_FALSE(CommitGridCell(after, colDiscVal2, "60.01", ctx).accepted);
    EXPECT_TRUE(CommitGridCell(after, colDiscVal2, "60", ctx).accepted);
    expectCells(after, {{colDiscRate2, "100.00"}, {colTotAmt, "0.00"}});
}

// A line whose tax code in force is 6 takes no discount, typed or derived.
TEST(PurchaseLine, TaxInclusiveLineKeepsEveryDiscountAtZero)
{
    // Which code is in force depends on the tax position: the line's own in the products, the
    // footer's in the footer. The second mode gives the line code 1 to show that it is ignored
    // there.
    const struct { const char* name; int pos; const char* code; int footerCode; } modes[] = {
        {"line code 6", Products, "6", 1}, {"footer code 6", Footer, "1", 6}};
    for (const auto& m : modes) {
        const PurchaseSettings s = settings(m.pos, OnRate);
        const PurLineContext ctx{s, 5, m.footerCode};
        for (int col : {colDiscRate, colDiscVal, colDiscRate2, colDiscVal2}) {
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(col));
            PurchaseLine l = row({{colQty, "1"}, {colRate, "105"}, {colActRate, "100.00"}, {colAmount, "100.00"},
                                  {colTaxRate, "5"}, {colTaxTypeId, m.code}});
            // The typed 5 is accepted and then brought to 0. This differs from a value out of
            // range, which is refused and leaves the line as it was.
            ASSERT_TRUE(CommitGridCell(l, col, "5", ctx).accepted);
            for (int d : {colDiscRate, colDiscVal, colDiscRate2, colDiscVal2})
                EXPECT_EQ(l.num(d), 0) << d;
            // The rate of 105 holds 5 % tax, so the actual rate is 105 / 1.05 = 100.00. In the
            // products the line adds the 5.00 back; in the footer it carries no tax and stays at
            // 100.00.
            expectCells(l, {{colActRate, "100.00"}, {colTotAmt, m.pos == Products ? "105.00" : "100.00"}});
        }
    }
}

TEST(PurchaseLine, RateDiscountsAreOnTheTypedRateAndRefusals)
{
    const PurchaseSettings s = settings(Products, OnRate);
    const PurLineContext ctx{s};
    // The amount of 1.00 does not fit the line on purpose: the discounts and the tax must come
    // from the new 200.00 and not from the amount found in the cell.
    PurchaseLine l = row({{colQty, "4"}, {colDiscRate, "10"}, {colDiscRate2, "5"}, {colTaxRate, "5"},
                          {colTaxTypeId, "1"}, {colMRP, "80"}, {colAmount, "1.00"}});
    ASSERT_TRUE(CommitGridCell(l, colRate, "50", ctx).accepted);
    expectCells(l, {{colRate, "50.00"}, {colActRate, "50.00"}, {colDiscVal, "20.00"}, {colDiscVal2, "9.00"},
                    {colAmount, "200.00"}, {colTaxVal, "8.55"}, {colTotAmt, "179.55"}});

    // Silently refused: a rate or amount of 0 or less, an MRP of 0; a negative MRP passes.
    const struct { int col; const char* typed; bool ok; } cases[] = {
        {colRate, "0", false}, {colRate, "-5", false}, {colAmount, "0", false}, {colAmount, "-1", false},
        {colMRP, "0", false},  {colMRP, "-5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
        // Every case starts from a copy of the line just worked out, so the accepted negative MRP
        // cannot carry over into another case.
        PurchaseLine t = l;
        const CellResult r = CommitGridCell(t, c.col, c.typed, ctx);
        EXPECT_EQ(r.accepted, c.ok);
        EXPECT_TRUE(r.messages.empty());
        if (!c.ok)
            EXPECT_EQ(t.cell, l.cell);
    }
    // The MRP moves only the tax on MRP; on the rate the figures stay.
    PurchaseLine t = l;
    ASSERT_TRUE(CommitGridCell(t, colMRP, "90", ctx).accepted);
    expectCells(t, {{colMRP, "90.00"}, {colTaxVal, "8.55"}, {colTotAmt, "179.55"}});
}

// An amount on a line of free goods only: told, the old actual rate kept, the amount taken.
TEST(PurchaseLine, AmountOnALineWithoutQuantityIsTakenAfterTheMessage)
{
    const PurchaseSettings s = settings(Products, OnRate);
    const PurLineContext ctx{s};
    PurchaseLine l = row({{colQty, "0"}, {colFreeQty, "5"}, {colRate, "40.00"}, {colActRate, "40.00"},
                          {colTaxRate, "5"}, {colTaxTypeId, "1"}});
    // The actual rate would be 200 / 0. The failed division is told and skipped, and the check
    // goes on: Tax Val is written as 0.00, not as the 10.00 that 5 % of the typed amount would be.
    const CellResult r = CommitGridCell(l, colAmount, "200", ctx);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(texts(r), QStringList{"Validating 11 Division by zero"});
    EXPECT_EQ(r.messages[0].buttons, vv::ui::vbInformation);
    expectCells(l, {{colAmount, "200.00"}, {colActRate, "40.00"}, {colRate, "40.00"}, {colTaxVal, "0.00"}});

    // A rate including its tax, derived back from a typed amount: the amount and the tax a unit.
    const PurchaseSettings none = settings(0, OnRate);
    // A tax position of 0 is neither the footer nor the products. The tax is still worked out and
    // shown on the line, but the total leaves it out.
    const PurLineContext unset{none};
    PurchaseLine v = row({{colQty, "2"}, {colTaxRate, "12"}, {colTaxTypeId, "6"}});
    ASSERT_TRUE(CommitGridCell(v, colAmount, "200", unset).accepted);
    // 200 / 2 is an actual rate of 100.00; 12 % of 200.00 is 24.00, or 12.00 a unit, so the rate
    // including its tax is 112.00. The total stays at 200.00.
    expectCells(v, {{colActRate, "100.00"}, {colTaxVal, "24.00"}, {colRate, "112.00"}, {colTotAmt, "200.00"}});
}

TEST(PurchaseLine, QuantitiesOfAStoredBatchAskTheStockCheck)
{
    const PurchaseSettings s = settings(Products, OnRate);
    std::vector<double> asked;
    bool answer = false;
    const PurLineContext ctx{s, 0, 0, [&](const PurchaseLine&, double q) {
                                 asked.push_back(q);
                                 return answer;
                             }};
    const auto line = [](const char* batch) {
        return row({{colQty, "10"}, {colFreeQty, "2"}, {colRate, "10"}, {colActRate, "10.00"}, {colAmount, "100.00"},
                    {colTaxVal, "0"}, {colTotAmt, "100.00"}, {colTaxTypeId, "1"}, {colPrdEntId, batch}});
    };
    // The stock check is asked about the paid and free quantity together, with the new value in
    // place: 15 + 2 = 17, 10 + 4 = 14, 8 + 2 = 10. A batch that is empty or "0" is not asked
    // about, so the answer false does not matter. A negative quantity is refused before any
    // question. The two stock messages differ by one space and are compared exactly.
    struct Case {
        const char* batch;
        int col;
        const char* typed;
        bool answer;
        std::vector<double> asked;
        bool accepted;
        QStringList messages;
    } const cases[] = {
        {"", colQty, "15", false, {}, true, {}},
        {"0", colFreeQty, "4", false, {}, true, {}},
        {"33", colQty, "15", false, {17}, false, {"New Quantity results in  negative stock."}},
        {"33", colFreeQty, "4", false, {14}, false, {"New Quantity results in negative stock."}},
        {"33", colQty, "8", true, {10}, true, {}},
        {"33", colQty, "-1", true, {}, false, {"Quantity can not be negative."}},
        {"", colFreeQty, "-2", true, {}, false, {"Quantity can not be negative."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.batch) + " " + std::to_string(c.col) + " " + c.typed);
        // The record is emptied for each case, so an empty list proves that this case asked
        // nothing.
        asked.clear();
        answer = c.answer;
        PurchaseLine l = line(c.batch);
        const PurchaseLine before = l;
        const CellResult r = CommitGridCell(l, c.col, c.typed, ctx);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(texts(r), c.messages);
        for (const LineMessage& m : r.messages)
            EXPECT_EQ(m.title, "Message");
        if (!c.accepted)
            EXPECT_EQ(l.cell, before.cell);
    }
    // A free quantity moves only itself.
    PurchaseLine l = line("");
    PurchaseLine before = l;
    ASSERT_TRUE(CommitGridCell(l, colFreeQty, "3", ctx).accepted);
    // The copy taken before gets just the expected new cell, and then the whole rows are compared.
    // Amount, tax and total must all be unchanged.
    before.set(colFreeQty, "3.00");
    EXPECT_EQ(l.cell, before.cell);
}

// A tax service that cannot work tells it and gives 0, which the check writes.
TEST(PurchaseLine, FailedTaxServiceIsToldAndWritesZero)
{
    const PurchaseSettings s = settings(Products, OnRate);
    const PurLineContext ctx{s};
    // With a quantity of 0 the tax inside the rate cannot be worked out. The 9.00 is there to be
    // overwritten: unlike a failed division after a typed amount, which keeps the old actual rate,
    // this failure writes 0.00.
    PurchaseLine l = row({{colQty, "0"}, {colTaxRate, "12"}, {colTaxTypeId, "6"}, {colActRate, "9.00"}});
    const CellResult r = CommitGridCell(l, colRate, "112", ctx);
    EXPECT_TRUE(r.accepted);
    // This has to be an ASSERT, because the next lines read the first message, and with an empty
    // list there would be none.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].text.startsWith("Error while calculating tax."));
    EXPECT_EQ(r.messages[0].title, "Calculation Error");
    expectCells(l, {{colActRate, "0.00"}, {colRate, "112.00"}});
}

// A quantity stays as typed, while free quantity and the rates are shown with two decimals, so
// 12.345 becomes 12.35. Text columns pass through unchanged.
TEST(PurchaseLine, EditorWritesTheCellAsItsColumnShowsIt)
{
    const PurchaseSettings s = settings(Products, OnRate);
    const PurLineContext ctx{s};
    const struct { int col; const char* typed; const char* cell; } cases[] = {
        {colQty, "2.5", "2.5"},
        {colFreeQty, "1", "1.00"},
        {colRate, "12.345", "12.35"},
        {colStkRate, "45", "45.00"},
        {colRetRate, "45.5", "45.50"},
        // The batch number is kept as typed, however long.
        {colBatchNo, "B-0001/ABCDEFGHIJKLMNOP", "B-0001/ABCDEFGHIJKLMNOP"},
        {colPrdCode, "para500", "para500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        PurchaseLine l = row({{colQty, "1"}, {colTaxTypeId, "1"}});
        ASSERT_TRUE(CommitGridCell(l, c.col, c.typed, ctx).accepted);
        EXPECT_EQ(l.cell[c.col].toStdString(), c.cell);
    }
    // An empty editor runs the check on 0 and writes nothing itself.
    PurchaseLine l = row({{colQty, "1"}, {colRate, "10.00"}, {colTaxTypeId, "1"}});
    const PurchaseLine before = l;
    // Empty counts as a rate of 0, which the rate check refuses, so the 10.00 already in the cell
    // stays.
    EXPECT_FALSE(CommitGridCell(l, colRate, "", ctx).accepted);
    EXPECT_EQ(l.cell, before.cell);
}

// The line is 10 x 100.00 less two discounts of 5.00, which is 990.00. Tax Val already holds the
// Add amount, so adding it gives 1190.00 and not 1200.00. With the tax included in the MRP only
// the 10 of Add is added, giving 1000.00.
TEST(PurchaseLine, LineTotalOfTheRowsOwnCells)
{
    struct Case {
        int pos, base;
        const char* code;
        double total;
    } const cases[] = {
        // An included tax on MRP stays out of the total, its Add does not.
        {Products, OnRate, "1", 1190}, {Products, OnRate, "6", 1190}, {Products, OnMRP, "1", 1190},
        {Products, OnMRP, "6", 1000},  {Footer, OnRate, "1", 990},    {Footer, OnMRP, "6", 990},
        {0, OnRate, "1", 990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos) + "/" + std::to_string(c.base) + "/" + c.code);
        const PurchaseLine l = row({{colQty, "10"}, {colActRate, "100.00"}, {colDiscVal, "5.00"}, {colDiscVal2, "5.00"},
                                    {colAdd, "10"}, {colTaxVal, "200.00"}, {colTaxTypeId, c.code}});
        EXPECT_DOUBLE_EQ(LineTotal(l, settings(c.pos, c.base)), c.total);
    }
    // 100 x 10 less 10 is 990, and the tax of 120 makes it 1110. The tax is left out for code 6 on
    // the MRP and for a tax in the footer; code 6 with a tax base of 0 still adds it. No Add
    // amount is passed here, so the MRP case ends at 990.
    EXPECT_DOUBLE_EQ(CalTotAmt(100, 10, 10, 120, 1, 2, 2), 1110);
    EXPECT_DOUBLE_EQ(CalTotAmt(100, 10, 10, 120, 6, 2, 1), 990);
    EXPECT_DOUBLE_EQ(CalTotAmt(100, 10, 10, 120, 6, 2, 0), 1110);
    EXPECT_DOUBLE_EQ(CalTotAmt(100, 10, 10, 120, 1, 1, 2), 990);
}

} // namespace
