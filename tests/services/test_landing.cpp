// Values read back from stored lines: the latest tax type and rate of a
// product, the net rate of a document's line, and the landing rate from the
// latest purchase line.

#include "doclines.h"
#include "services/rates/landing.h"
#include "services/rates/linevalues.h"

using namespace vv;
using vv::test::Cols;
using vv::test::scripted;

namespace {

class LandingTest : public vv::test::DocLinesTest {
protected:
    void SetUp() override
    {
        DocLinesTest::SetUp();
        addUnit(2, "Box");
        addProduct(500, 1, 2);
        addCnv(500, 2, 1, 10.0);
    }
    static long purchase(const QDate& date, const Cols& lineCols, const Cols& headCols = {}, int kind = 92)
    {
        const long sp = header(kind, date, headCols);
        line(sp, 500, lineCols);
        return sp;
    }
    static double lastVal(int kind, int selector)
    {
        return GetLastPrdVal2(&year(), 500, kind, company(), yearId(), 1, selector, d(5, 10));
    }
    static double landing(const QDate& date, int unit = 1, int godown = 0, const QString& kinds = "92, 86")
    {
        return GetLandingRate(date, 500, kinds, godown, 0, unit);
    }
};

TEST_F(LandingTest, LatestTaxTypeAndRate)
{
    for (int kind : {93, 92, 99})
        EXPECT_DOUBLE_EQ(lastVal(kind, 11), 0) << kind;

    purchase(d(5, 20), {{"PrdExt5", "3x"}, {"ExRate", 12.5}});
    purchase(d(5, 5), {{"PrdExt5", "2"}, {"ExRate", 4.0}});
    EXPECT_DOUBLE_EQ(lastVal(92, 11), 3);  // also for a bill of 10 May
    EXPECT_DOUBLE_EQ(lastVal(92, 18), 12.5);
    EXPECT_DOUBLE_EQ(lastVal(92, 7), 0);

    opening(500, {}, 99);
    year().execute("UPDATE OpStk SET TaxType = NULL, TaxRate = 12.5");
    EXPECT_DOUBLE_EQ(lastVal(99, 11), 0);
    EXPECT_DOUBLE_EQ(lastVal(99, 18), 12.5);
    year().execute("UPDATE OpStk SET TaxType = '4 VAT'");
    EXPECT_DOUBLE_EQ(lastVal(99, 11), 4);

    purchase(d(5, 25), {{"PrdExt5", nullptr}, {"ExRate", 5.0}}, {}, 93);
    scripted().expect("(Fun 01/18) Invalid use of Null 94");
    EXPECT_DOUBLE_EQ(lastVal(93, 11), 0);
}

TEST_F(LandingTest, NetRateOfADocumentLine)
{
    const long sp = header(93, d(5, 5), {{"DiscRate", 10.0}, {"STaxRate", 4.0}});
    line(sp, 500, {{"Qty", 10.0}, {"Rate", 20.0}, {"Disc1Val", 10.0}, {"Disc2Val", 0.0}});
    EXPECT_NEAR(GetNetLineRate(sp, 500, &year()), 17.86, 1e-9);
    EXPECT_DOUBLE_EQ(GetNetLineRate(sp, 501, &year()), 0);

    const long zero = header(93, d(5, 5), {{"DiscRate", 10.0}});
    line(zero, 500, {{"Qty", 0.0}, {"Rate", 20.0}, {"Disc1Val", -50.0}});
    EXPECT_NEAR(GetNetLineRate(zero, 500, &year()), 45, 1e-9);

    // A purchase keeps its second discount in Disc3Val; Disc2Val is no discount there.
    const long pur = header(92, d(5, 5));
    line(pur, 500, {{"Qty", 10.0}, {"Rate", 20.0}, {"Disc1Val", 10.0}, {"Disc2Val", 150.0}, {"Disc3Val", 10.0}});
    EXPECT_NEAR(GetNetLineRate(pur, 500, &year()), 18, 1e-9);
}

TEST_F(LandingTest, LandingRateFromTheLatestPurchase)
{
    // 100 -> 90 -> 81 -> 91.125
    purchase(d(5, 5), {{"UnitId", 1}, {"Rate", 100.0}, {"Disc1Rate", 10.0}, {"Disc3Rate", 10.0}, {"ExRate", 0.0}},
             {{"STaxRate", 12.5}, {"DiscRate", 0.0}});
    EXPECT_NEAR(landing(d(5, 5)), 91.125, 1e-9);
    EXPECT_DOUBLE_EQ(landing(d(5, 4)), 0);  // a later purchase is never used

    // The latest purchase up to the date gives the rate, not the first one of
    // the year: stock stands at its last revised purchase rate.
    purchase(d(6, 20), {{"UnitId", 1}, {"Rate", 50.0}, {"Disc1Rate", nullptr}});  // empty percentages count 0
    EXPECT_NEAR(landing(d(6, 30)), 50, 1e-9);
    EXPECT_NEAR(landing(d(6, 19)), 91.125, 1e-9);

    // Of two purchases of one day the higher document id.
    purchase(d(7, 1), {{"UnitId", 1}, {"Rate", 60.0}});
    purchase(d(7, 1), {{"UnitId", 1}, {"Rate", 70.0}});
    EXPECT_NEAR(landing(d(7, 1)), 70, 1e-9);

    // Kinds, godown and location as asked.
    year().execute("UPDATE SPDet SET PGdnId = 1");
    purchase(d(7, 2), {{"UnitId", 1}, {"Rate", 80.0}, {"PGdnId", 2}}, {}, 86);
    EXPECT_NEAR(landing(d(7, 2)), 80, 1e-9);
    EXPECT_NEAR(landing(d(7, 2), 1, 1), 70, 1e-9);
    EXPECT_NEAR(landing(d(7, 2), 1, 0, "92"), 70, 1e-9);
}

TEST_F(LandingTest, LandingRateInTheAskedUnit)
{
    purchase(d(5, 5), {{"UnitId", 2}, {"Rate", 120.0}, {"BasRate", 11.0}});
    EXPECT_NEAR(landing(d(5, 5), 2), 120, 1e-9);
    EXPECT_NEAR(landing(d(5, 5), 1), 12, 1e-9);  // a box is 10 units
    EXPECT_NEAR(landing(d(5, 5), 0), 11, 1e-9);  // per base unit

    scripted().expect("(Calculating landing rate) ", ui::vbOK, "Informative message");
    EXPECT_DOUBLE_EQ(landing(d(5, 5), 1, 0, "92; DROP TABLE SP"), 0);
    EXPECT_TRUE(year().tableExists("SP"));
}

} // namespace
