// Unit conversion over a product's conversion rows: direct and reverse rows,
// the walk through other units, the first unit standing in for 0, the cases
// without a path, rates, short names and storing a pair.

#include "platform/db/transaction.h"
#include "services/rates/rates.h"
#include "services/units/units.h"
#include "services_fixture.h"

using namespace vv;
using namespace vv::services::units;
using vv::test::scripted;

namespace {

class UnitsTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(2, "Box");
        addUnit(3, "Cart");
        addProduct(10, 1, 2);     // 1 box = 10 nos
        addCnv(10, 2, 1, 10.0);
        addProduct(20, 1, 2, 3);  // 1 cart = 10 boxes, 1 box = 10 nos
        addCnv(20, 3, 2, 10.0);
        addCnv(20, 2, 1, 10.0);
        addProduct(30, 1, 2);     // no rows
        addProduct(40, 1, 2);     // a factor of 0
        addCnv(40, 2, 1, 0.0);
        addProduct(50, 1, 2, 3);  // a closed chain that never reaches unit 4
        addCnv(50, 1, 2, 2.0);
        addCnv(50, 2, 3, 3.0);
        addCnv(50, 3, 1, 0.5);
        addProduct(60, 1, 2, 3);  // a walk that stops at unit 2
        addCnv(60, 1, 2, 10.0);
    }
};

TEST_F(UnitsTest, QuantitiesConvertAsTheRowsSay)
{
    struct Case {
        long product;
        int from, to;
        double qty, expected;
        int handedFrom, handedTo;  // the units the caller gets back
        bool path;                 // the service finds a conversion
    } const cases[] = {
        {10, 2, 1, 3, 30, 2, 1, true},      // direct row
        {10, 1, 2, 30, 3, 1, 2, true},      // reverse row
        {20, 3, 1, 1, 100, 3, 1, true},     // two forward steps
        {20, 1, 3, 100, 1, 1, 3, true},     // two reverse steps
        {10, 0, 0, 5, 5, 1, 1, true},       // both 0: the first unit, quantity as it is
        {10, 0, 2, 30, 3, 1, 2, true},      // 0 stands for the first unit
        {10, 2, 1, 0, 0, 2, 1, true},       // nothing to convert
        {30, 1, 2, 7, 7, 1, 2, false},      // no rows: kept
        {50, 1, 4, 7, 7, 1, 4, false},      // closed chain: ends, kept
        {60, 1, 3, 7, 7, 1, 3, false},      // stops short: kept, not multiplied by the passed rows
    };
    const UnitConverter all(mst(), company());
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("product %1, %2 -> %3").arg(c.product).arg(c.from).arg(c.to).toStdString());
        int from = c.from, to = c.to;
        EXPECT_DOUBLE_EQ(GetCnvQty(company(), c.product, from, to, c.qty), c.expected);
        EXPECT_EQ(from, c.handedFrom);
        EXPECT_EQ(to, c.handedTo);
        EXPECT_DOUBLE_EQ(all.qtyOrKeep(c.product, c.from, c.to, c.qty), c.expected);
        from = c.from, to = c.to;
        if (c.path)
            EXPECT_DOUBLE_EQ(convertQty(mst(), company(), c.product, from, to, c.qty), c.expected);
        else
            EXPECT_THROW(convertQty(mst(), company(), c.product, from, to, c.qty), NoConversion);
    }
}

TEST_F(UnitsTest, RatesConvertAgainstTheQuantity)
{
    struct Case {
        long product;
        int from, to;
        double rate, expected;
    } const cases[] = {
        {10, 2, 1, 100, 10},         // 100 per box is 10 per piece
        {10, 1, 1, 12.345, 12.35},   // same unit: two decimals
        {999, 0, 0, 12.345, 12.35},  // both 0: no product needed
        {30, 1, 2, 12.345, 12.345},  // no rows: unchanged, unrounded
        {40, 2, 1, 12.5, 12.5},      // a conversion giving 0: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        int from = c.from, to = c.to;
        EXPECT_DOUBLE_EQ(CnvRate(company(), c.product, from, to, 1, c.rate), c.expected);
    }
    int from = 0, to = 0;
    CnvRate(company(), 999, from, to, 1, 5);
    EXPECT_EQ(from, 0);  // the rounded rate comes back before any unit is looked up
}

TEST_F(UnitsTest, AFactorThatCannotDivideIsReportedAndKeepsTheQuantity)
{
    int from = 1, to = 2;
    scripted().expect("GetCnvQty 11 Division by zero", ui::vbOK, "Information Message");
    EXPECT_DOUBLE_EQ(GetCnvQty(company(), 40, from, to, 8), 8);
    from = 1, to = 2;
    EXPECT_THROW(convertQty(mst(), company(), 40, from, to, 8), services::ServiceError);
}

// Every reader that converts through the shared converter shows the same
// message for a factor it cannot use (0 where it divides, Null), and the
// quantity stands.
TEST_F(UnitsTest, EveryReaderIsToldOfAFactorItCannotUse)
{
    addProduct(70, 1, 2);
    addCnv(70, 2, 1, 0.0);
    mst().execute("UPDATE UnitCnv SET Factor = NULL WHERE PrdId = 70");
    const UnitConverter all(mst(), company());
    const struct {
        long product;
        int from, to;
        const char* message;
    } cases[] = {
        {40, 1, 2, "GetCnvQty 11 Division by zero"},   // the reverse row divides by 0
        {70, 2, 1, "GetCnvQty 94 Invalid use of Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        scripted().expect(c.message, ui::vbOK, "Information Message");
        EXPECT_DOUBLE_EQ(all.qtyOrKeep(c.product, c.from, c.to, 8), 8);
        EXPECT_FALSE(scripted().pending());
        scripted().expect(c.message, ui::vbOK, "Information Message");
        EXPECT_DOUBLE_EQ(services::rates::convertedQty(all, c.product, c.from, c.to, 8), 8);
        EXPECT_FALSE(scripted().pending());
    }
}

TEST_F(UnitsTest, ShortNamesOfTheThreeUnits)
{
    EXPECT_EQ(GetUnit(20, 1), "Nos");
    EXPECT_EQ(GetUnit(20, 3), "Cart");
    EXPECT_EQ(GetUnit(20, 0), "");
    EXPECT_EQ(GetUnit(20, 4), "");
    EXPECT_EQ(GetUnit(10, 3), "");    // no third unit
    EXPECT_EQ(GetUnit(777, 1), "");   // no such product
}

TEST_F(UnitsTest, APairStoredTwiceKeepsOneRowWithTheNewFactor)
{
    const long id = saveConversionPair(mst(), company(), 30, 2, 1, 12);
    EXPECT_EQ(saveConversionPair(mst(), company(), 30, 2, 1, 24), id);
    EXPECT_EQ(vv::test::dumpRows(mst(), "SELECT UnitCnvId, NewId, FrUnitId, ToUnitId, Factor FROM UnitCnv WHERE PrdId = 30"),
              QStringList{QStringLiteral("%1|%2|2|1|24").arg(id).arg(company())});
    int from = 2, to = 1;
    EXPECT_DOUBLE_EQ(GetCnvQty(company(), 30, from, to, 2), 48);

    // The reverse pair is another row; inside a caller's transaction it goes
    // with the caller's rollback.
    {
        db::Transaction tx(mst());
        EXPECT_GT(saveConversionPair(mst(), company(), 30, 1, 2, 0.5), id);
    }
    EXPECT_EQ(mst().query("SELECT count(*) FROM UnitCnv WHERE PrdId = 30").field(0, 0).toInt(), 1);
}

} // namespace
