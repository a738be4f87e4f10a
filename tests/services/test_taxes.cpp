// Line tax on top and included, the rate net of an included tax, tax-type
// names, the party types of the company and of an account, and the line tax
// a product's dated taxes give on a day.

#include "services/taxes/taxes.h"
#include "services_fixture.h"

using namespace vv;
using vv::test::scripted;

namespace {

TEST(TaxTest, TaxAmountsAndRates)
{
    struct Case {
        double amount, rate, tax;
        int type;
        double expected;
    } const cases[] = {
        {1000, 5, 0, 1, 50},  {1050, 5, 0, 6, 50},    // on top, included
        {1000, 0, 50, 1, 5},  {1050, 0, 50, 6, 5},    // the rate from the tax amount
        {1000, 0, 0, 1, 0},   {-1000, 0, 50, 1, 0},   // nothing to go by
        {1000, 5, 0, 3, 50},  {1000, 5, 0, 9, 50},    // every other type adds on top
        {1000, -5, 50, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " " << c.rate << " " << c.tax << " " << c.type);
        EXPECT_NEAR(CalcTax(c.amount, c.rate, c.tax, c.type), c.expected, 1e-9);
    }

    struct RateCase {
        double rate, qty, taxRate, tax;
        int type;
        double expected;
    } const rates[] = {{105, 10, 5, 0, 6, 100}, {105, 10, 0, 50, 6, 100}, {105, 10, 5, 0, 1, 105}, {105, 10, 0, 0, 6, 105},
                       {105, 0, 0, 0, 6, 105}};
    for (const RateCase& c : rates) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.qty << " " << c.taxRate << " " << c.tax << " " << c.type);
        EXPECT_NEAR(RateExclTax(c.rate, c.qty, c.taxRate, c.tax, c.type), c.expected, 1e-9);
    }

    const char* names[] = {"", "VATE", "CST", "LST", "RST", "Service Tax", "RSTI", ""};
    for (int code = 0; code <= 7; ++code)
        EXPECT_EQ(TaxTypeName(code), names[code]) << code;
}

TEST(TaxTest, ADivisionByZeroIsReportedAndGivesZero)
{
    scripted().expect("Error while calculating tax.\nDivision by zero", ui::vbOK, "Calculation Error");
    EXPECT_EQ(RateExclTax(105, 0, 5, 0, 6), 0);
    scripted().expect("Error while calculating tax.", ui::vbOK, "Calculation Error");
    EXPECT_EQ(CalcTax(50, 0, 50, 6), 0);  // the whole amount is tax
    EXPECT_EQ(scripted().shown().at(0).buttons, ui::vbCritical);
    scripted().verify();
}

class PartyTypeTest : public vv::test::ServicesTest {};

TEST_F(PartyTypeTest, CompanyAndAccountTypes)
{
    setNewRes1("000000000200");
    EXPECT_EQ(GetCompPartyType(&sys(), company()), 2);
    setNewRes1("000000000 00");
    EXPECT_EQ(GetCompPartyType(&sys(), company()), 0);
    setNewRes1("000000000");
    EXPECT_EQ(GetCompPartyType(&sys(), company()), 0);
    // The type is always the open company's, whatever company id is passed.
    setNewRes1("000000000300");
    EXPECT_EQ(GetCompPartyType(&sys(), 99), 3);

    mst().execute("INSERT INTO ActDet (ActId, MWLL) VALUES (501, '2 wholesale'), (502, ''), (503, NULL), (504, '3')");
    const std::pair<long, int> accounts[] = {{501, 2}, {502, 0}, {503, 0}, {504, 3}, {505, 0}};
    for (const auto& [account, type] : accounts)
        EXPECT_EQ(GetActPartyType(&mst(), account), type) << account;

    scripted().expect("(Party Type) Operation is not allowed when the object is closed. 3704", ui::vbOK,
                      "Information message");
    EXPECT_EQ(GetActPartyType(nullptr, 501), 0);
}

class ProductTaxTest : public vv::test::ServicesTest {
protected:
    static void taxSet(long product, const QString& date, std::initializer_list<std::tuple<int, double, double>> taxes,
                       int companyId = 1)
    {
        for (const auto& [taxId, rate, value] : taxes)
            mst().execute("INSERT INTO PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, TaxId, PrdTaxRate, "
                          "PrdTaxVal, PrdTaxExt) VALUES ((SELECT coalesce(max(PrdTaxId), 0) + 1 FROM PrdTax), ?, 1, "
                          "?, ?, ?, ?, ?, '')",
                          {companyId, product, date, taxId, rate, value});
    }
};

TEST_F(ProductTaxTest, TheSetInForceOnTheDayGivesTheLinesTax)
{
    taxSet(501, "2024-04-01", {{1, 5, 0}});
    taxSet(501, "2024-10-01", {{3, 4, 0}, {1, 12.5, 0}});  // a later set replaces the whole set
    taxSet(502, "2024-04-01", {{5, 10, 0}});               // Service Tax: the line's "S.Tax"
    taxSet(503, "2024-04-01", {{1, 0, 2.5}});              // a fixed value only: no line rate
    taxSet(504, "2024-04-01 00:00:00", {{6, 5, 0}});       // a date kept with its time
    taxSet(505, "2024-04-01", {{1, 5, 0}}, 2);             // another company's
    taxSet(506, "2024-04-01", {{1, 5, 0}});
    taxSet(506, "2024-06-01", {{1, 0, 3}});                // the set in force has no rate
    const struct Case {
        long product;
        QDate day;
        int type;  // 0: none
        double rate;
    } cases[] = {
        {501, {2024, 3, 31}, 0, 0}, {501, {2024, 4, 1}, 1, 5},  {501, {2024, 9, 30}, 1, 5},
        {501, {2024, 10, 1}, 1, 12.5}, {501, {2025, 3, 31}, 1, 12.5}, {502, {2024, 6, 1}, 9, 10},
        {503, {2024, 6, 1}, 0, 0},  {504, {2024, 4, 1}, 6, 5},  {505, {2024, 6, 1}, 0, 0},
        {506, {2024, 5, 31}, 1, 5}, {506, {2024, 6, 1}, 0, 0},  {507, {2024, 6, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " " << c.day.toString(Qt::ISODate).toStdString());
        const auto t = services::taxes::productTaxOn(mst(), company(), c.product, c.day);
        ASSERT_EQ(t.has_value(), c.type != 0);
        if (t) {
            EXPECT_EQ(t->type, c.type);
            EXPECT_EQ(t->rate, c.rate);
        }
    }
}

} // namespace
