// The sales library routines: the last wholesale sale of a product to a
// party, what a party bought or sold in a period by kind group, targets, the
// party's side of a kind, the effective rate of a line and the product whose
// code range holds a number.

#include "doclines.h"
#include "services/sales/sales.h"

using namespace vv;
using vv::test::Cols;
using vv::test::scripted;

namespace {

// Products 500 and 501 exist in every test, but the helper below sells only 500, so 501 stands for
// a known product without sales unless a test gives it a line itself.
class SalesTest : public vv::test::DocLinesTest {
protected:
    void SetUp() override
    {
        DocLinesTest::SetUp();
        addProduct(500, 1);
        addProduct(501, 1);
    }
    // Writes a header and one line of product 500, and returns the header id. The party goes into
    // both CNTId and Act1Id, so the row is found whichever of the two a routine filters on.
    static long sale(int kind, const QDate& date, long party, double qty, double rate, const QString& pref = "S",
                     long no = 1)
    {
        const long sp = header(kind, date, {{"CNTId", party}, {"Act1Id", party}, {"DocPref", pref}, {"DocNo", no}});
        line(sp, 500, {{"Qty", qty}, {"Rate", rate}});
        return sp;
    }
};

TEST_F(SalesTest, LastSaleOfAProductToAParty)
{
    // Asked before any sale exists: the answer is a sentence to show, not an empty string.
    EXPECT_EQ(ShowLstSal(500, 40, &year(), d(5, 10)), "Not found last sales of this product to this party.");

    // The prefix is stored with spaces around it and the expected text has "A17", so prefix and
    // number must be joined after trimming.
    sale(93, d(5, 5), 40, 5, 12.5, " A ", 17);
    sale(93, d(5, 20), 40, 9, 99);      // after the bill date
    sale(210, d(5, 8), 40, 7, 77);      // a retail sale
    sale(93, d(5, 9), 41, 3, 55);       // another party
    // Of the four sales only the one of 5 May passes every filter; each of the others breaks a
    // single condition, so dropping any one filter would change the quantity and rate in the text.
    EXPECT_EQ(ShowLstSal(500, 40, &year(), d(5, 10)),
              "Last sales of Product 500 Qty: 5, Rate: 12.5, Doc.No.A17, Date: 05-May-2024");
    EXPECT_EQ(ShowLstSal(501, 40, &year(), d(5, 10)), "Not found last sales of this product to this party.");
    // With the bill date moved to 20 May the sale of that same day is found, so the date limit is
    // inclusive.
    EXPECT_TRUE(ShowLstSal(500, 40, &year(), d(5, 20)).contains("Qty: 9, Rate: 99"));
}

TEST_F(SalesTest, PartyValueAndQuantityByKindGroup)
{
    // Quantities differ from sale to sale, so a wrong group shows in the sum. Group 1 is 2 x 10 +
    // 3 x 10 = 50, and group 3 is 3 x 10 + 4 x 10 = 70 with quantity 3 + 4 = 7.
    sale(93, d(5, 5), 40, 2, 10);    // group 1
    sale(142, d(5, 6), 40, 3, 10);   // groups 1 and 3
    sale(90, d(5, 7), 40, 4, 10);    // group 3
    sale(92, d(5, 8), 40, 5, 10);    // group 2
    sale(93, d(6, 1), 40, 100, 10);  // outside the period
    sale(93, d(5, 5), 41, 100, 10);  // another account
    const auto val = [&](int group) { return GetPrtyPrdVal(40, 500, company(), yearId(), d(5, 5), d(5, 31), &year(), group); };
    const auto qty = [&](int group) { return GetPrtyPrdQty(40, 500, company(), yearId(), d(5, 5), d(5, 31), &year(), group); };
    EXPECT_DOUBLE_EQ(val(1), 50);
    EXPECT_DOUBLE_EQ(val(3), 70);
    EXPECT_DOUBLE_EQ(qty(3), 7);
    EXPECT_DOUBLE_EQ(qty(2), 5);
    // Group 4 is a known group without sales here: it gives 0 and no message is scripted for it,
    // unlike the groups in the loop below.
    EXPECT_DOUBLE_EQ(qty(4), 0);
    // An unknown group: the library's message, then 0.
    for (const int group : {0, 9}) {
        // Each call raises its own message, so the value and the quantity call need one
        // expectation apiece, set just before the call.
        scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
        EXPECT_DOUBLE_EQ(val(group), 0);
        scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
        EXPECT_DOUBLE_EQ(qty(group), 0);
    }
    // A period of one day includes both its ends: only the sale of 3 on 6 May counts.
    EXPECT_DOUBLE_EQ(GetPrtyPrdQty(40, 500, company(), yearId(), d(5, 6), d(5, 6), &year(), 1), 3);
}

TEST_F(SalesTest, TargetsOfAPeriod)
{
    // Every target carries the account, its group, the product and both product groups, so one set
    // of rows can be summed at any level.
    const auto target = [&](const QDate& from, const QDate& to, long act, long grp, long prd, long sub, long main,
                            double value) {
        row(mst(), "Target", "rowid",
            {{"FrDt", from}, {"ToDt", to}, {"ActId", act}, {"ActGrpId", grp}, {"PrdId", prd}, {"PrdGrpId", sub},
             {"PrdGrpMnId", main}, {"TrgtVal", value}});
    };
    target(d(4, 1), d(4, 30), 40, 7, 500, 60, 70, 100);
    target(d(5, 1), d(5, 31), 40, 7, 501, 61, 70, 50);
    target(d(5, 1), d(5, 31), 41, 7, 500, 60, 70, 25);
    target(d(3, 1), d(3, 31), 40, 7, 500, 60, 70, 1000);  // outside the period

    struct Case {
        int actLevel;
        long actId;
        int prdLevel;
        long prdId;
        double expected;
    };
    // Account level 1 matches ActId and 2 matches ActGrpId. Product level 0 sets no product
    // condition, while 1, 2 and 3 match PrdId, PrdGrpId and PrdGrpMnId. For example {2, 7, 2, 60}
    // adds 100 + 25 = 125, leaving out the 50 of product group 61.
    const Case cases[] = {
        {1, 40, 0, 0, 150}, {2, 7, 0, 0, 175}, {1, 40, 1, 500, 100}, {2, 7, 2, 60, 125},
        {2, 7, 3, 70, 175}, {1, 99, 0, 0, 0},  {3, 40, 0, 0, 0},     {1, 40, 4, 500, 0},
    };
    for (const Case& c : cases) {
        // A level we do not know: the library's message, then 0.
        const bool unknownLevel = c.actLevel < 1 || c.actLevel > 2 || c.prdLevel < 0 || c.prdLevel > 3;
        // Account 99 is unknown too, but at a valid level, so it gives 0 without a message.
        if (unknownLevel)
            scripted().expect("Vantrel library detected following error.", ui::vbOK,
                              "Vantrel internal error (LibFun01/01)");
        EXPECT_DOUBLE_EQ(GetTrgtVal(d(4, 1), d(5, 31), c.actId, c.actLevel, &mst(), c.prdLevel, c.prdId), c.expected)
            << c.actLevel << " " << c.actId << " " << c.prdLevel << " " << c.prdId;
        // Checked inside the loop, so a message that never appeared is reported with its own case
        // and not carried into the next.
        EXPECT_FALSE(scripted().pending());
    }
}

TEST_F(SalesTest, PartySideOfAKind)
{
    // The result is 1 or 2 for a kind with a party side and 0 for the rest, including kind 0.
    const std::pair<int, int> cases[] = {{92, 2}, {90, 2}, {15, 2}, {93, 1}, {12, 1}, {75, 1},
                                         {142, 2}, {94, 0}, {64, 0}, {99, 0}, {200, 0}, {0, 0}};
    for (const auto& [kind, side] : cases)
        EXPECT_EQ(GetPrtyEffect(kind), side) << kind;
}

TEST_F(SalesTest, EffectiveRateOfALine)
{
    // Line 10 x 100 less 100 = 90 a unit; charges 10 - 20 over 20 units = -0.5.
    const long sp = header(93, d(5, 5), {{"STaxVal", 10.0}, {"DiscVal", 20.0}});
    // This line matters only through its quantity: it raises the document total to 20, over which
    // the charges are spread. With the line of product 500 alone the share would be -10 / 10 = -1
    // and the rate 89.
    line(sp, 501, {{"Qty", 10.0}, {"Rate", 1.0}});
    line(sp, 500, {{"Qty", 10.0}, {"Rate", 100.0}, {"Disc1Val", 100.0}, {"Disc2Val", 0.0}});
    EXPECT_NEAR(GetERateRetl(sp, 500, &year(), {}, {}, 1), 89.50, 1e-9);
    // Three ways to find nothing, each giving 0 without a message: a product not on the document,
    // a document id that has no header, and a last argument other than 1 or 2.
    EXPECT_DOUBLE_EQ(GetERateRetl(sp, 502, &year(), {}, {}, 1), 0);
    EXPECT_DOUBLE_EQ(GetERateRetl(sp + 1, 500, &year(), {}, {}, 1), 0);
    EXPECT_DOUBLE_EQ(GetERateRetl(sp, 500, &year(), {}, {}, 3), 0);

    // An order: its empty charge columns count 0, and Qty3 is no part of its total.
    const long ord = row(year(), "SPOrd", "SPOrdId", {{"STaxVal", 10.0}, {"DiscVal", 20.0}, {"PackChrgVal", nullptr}});
    // If Qty3 were counted, the total would be 70 and the rate about 89.86 instead of 89.50.
    row(year(), "SPOrdDet", "SPOrdDetId", {{"SPOrdId", ord}, {"PrdId", 501}, {"Qty", 10.0}, {"Qty3", 50.0}});
    row(year(), "SPOrdDet", "SPOrdDetId",
        {{"SPOrdId", ord}, {"PrdId", 500}, {"Qty", 10.0}, {"Rate", 100.0}, {"Disc1Val", 100.0}});
    // The last argument picks the tables: 1 reads the sale document, 2 the order. Equal figures
    // must give an equal rate.
    EXPECT_NEAR(GetERateRetl(ord, 500, &year(), {}, {}, 2), 89.50, 1e-9);

    const long empty = header(93, d(5, 5));
    line(empty, 500, {{"Qty", 0.0}, {"Rate", 10.0}});
    // The only line has quantity 0, so the rate cannot be divided out; the error is shown to the
    // user and the call returns 0.
    scripted().expect("GetERateRetl 11 Division by zero", ui::vbOK, "Informatin Message");
    EXPECT_DOUBLE_EQ(GetERateRetl(empty, 500, &year(), {}, {}, 1), 0);
}

TEST_F(SalesTest, ProductByCodeRange)
{
    // A range is two rows of one product: field 6 holds its first number and field 7 its last,
    // both as text and possibly with spaces, as in " 100".
    const auto field = [&](long prd, int fld, const QString& value) {
        row(mst(), "PrdDetFld", "PrdDetFldId", {{"PrdId", prd}, {"PrdFldId", fld}, {"PrdFldVal", value}});
    };
    field(3, 6, "100");
    field(3, 7, "120");  // ends below
    field(7, 6, " 100");
    field(7, 7, "199");
    field(9, 6, "90");
    field(9, 7, "300");  // a later product that also fits
    field(2, 6, "160");  // starts above
    field(2, 7, "400");
    // Both 7 (100 to 199) and 9 (90 to 300) hold 150, and 7 is returned. The bounds must compare
    // as numbers, since as text "90" sorts after "150".
    EXPECT_EQ(GetPrdCodeRange(150), 7);
    // The first number belongs to the range: 3, 7 and 9 all hold 100, and 3 is returned.
    EXPECT_EQ(GetPrdCodeRange(100), 3);
    // 500 lies above the highest end, 400, so no product fits and the result is 0.
    EXPECT_EQ(GetPrdCodeRange(500), 0);
    EXPECT_DOUBLE_EQ(GetOpExciseVal(5), 0);
}

} // namespace
