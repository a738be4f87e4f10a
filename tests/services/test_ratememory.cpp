// The rate memory of sales: the decision between adding a dated rate row,
// overwriting the bill day's row and writing nothing, party and general
// memories, rows per unit, and the memory taken from the committed bill only.

#include "doclines.h"
#include "platform/db/transaction.h"
#include "services/rates/ratememory.h"
#include "services/rates/rates.h"

using namespace vv;
using namespace vv::services::rates;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

class RateMemoryTest : public vv::test::DocLinesTest {
protected:
    void SetUp() override
    {
        DocLinesTest::SetUp();
        addUnit(2, "Box");
        addProduct(500, 1, 2);
    }
    static void stored(const QString& type, long act, const QDate& date, double rate, int unit = 1)
    {
        row(mst(), "PrtyWRate", "PrtyWRateId",
            {{"NewId", company()}, {"PrdId", 500}, {"UnitId", unit}, {"RateType", type}, {"RateDate", date},
             {"ActId", act}, {"SalRate", rate}, {"PurRate", 7.0}});
    }
    static QStringList rows()
    {
        return dumpRows(mst(), "SELECT PrtyWRateId, RateType, ActId, UnitId, RateDate, SalRate, PurRate FROM PrtyWRate "
                               "ORDER BY PrtyWRateId");
    }
    // A bill of the lines, committed, and its memory.
    static long bill(const std::vector<RateLine>& lines, long account, int general, int party, const QDate& date)
    {
        long sp = 0;
        {
            db::Transaction tx(year());
            sp = header(93, date, {{"CNTId", account}});
            int srNo = 1;
            for (const RateLine& l : lines)
                line(sp, l.productId, {{"SrNo", srNo++}, {"UnitId", l.unitId}, {"Qty4", l.rate}});
            tx.commit();
        }
        UpRatePrd(&year(), &mst(), sp, {company(), date, {account}, general, party});
        return sp;
    }
};

TEST_F(RateMemoryTest, DecisionAgainstTheValidRate)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QDate, double>> before;  // party rows of account 40
        QDate billDate;
        double rate;
        QStringList after;
    };
    const QDate may1(2024, 5, 1), may5(2024, 5, 5), may9(2024, 5, 9);
    const Case cases[] = {
        {"no row yet", {}, may5, 12, {"1|2|40|1|2024-05-05|12|<null>"}},
        {"earlier day, same rate", {{may1, 12}}, may5, 12, {"1|2|40|1|2024-05-01|12|7"}},
        {"earlier day, other rate", {{may1, 12}}, may5, 13,
         {"1|2|40|1|2024-05-01|12|7", "2|2|40|1|2024-05-05|13|<null>"}},
        {"the bill day", {{may5, 12}}, may5, 13, {"1|2|40|1|2024-05-05|13|7"}},
        {"before every row", {{may9, 12}}, may5, 12, {"1|2|40|1|2024-05-09|12|7", "2|2|40|1|2024-05-05|12|<null>"}},
    };
    for (const Case& c : cases) {
        mst().execute("DELETE FROM PrtyWRate");
        for (const auto& [date, rate] : c.before)
            stored("2", 40, date, rate);
        bill({{500, 1, c.rate}}, 40, 0, 1, c.billDate);
        EXPECT_EQ(rows(), c.after) << c.name;
    }
}

TEST_F(RateMemoryTest, PartyThenGeneralAndTheLastLineStays)
{
    bill({{500, 1, 12}, {500, 1, 14}}, 40, 1, 1, d(5, 5));
    EXPECT_EQ(rows(), (QStringList{"1|2|40|1|2024-05-05|14|<null>", "2|1|0|1|2024-05-05|14|<null>"}));

    // A cash bill with only the party memory on writes nothing, nor flags
    // other than 1.
    mst().execute("DELETE FROM PrtyWRate");
    bill({{500, 1, 12}}, 0, 0, 1, d(5, 5));
    bill({{500, 1, 12}}, 40, 2, 0, d(5, 5));
    bill({{500, 1, 12}}, 40, 0, 2, d(5, 5));
    EXPECT_TRUE(rows().isEmpty());

    // Salesman and party of one bill: each account its row, the general one once.
    UpRatePrd(&year(), &mst(), bill({{500, 1, 12}}, 40, 0, 0, d(5, 6)), {company(), d(5, 6), {30, 40}, 1, 1});
    EXPECT_EQ(rows(), (QStringList{"1|2|30|1|2024-05-06|12|<null>", "2|1|0|1|2024-05-06|12|<null>",
                                   "3|2|40|1|2024-05-06|12|<null>"}));
}

TEST_F(RateMemoryTest, RatesArePerTheLineUnit)
{
    stored("1", 0, d(5, 1), 12, 1);
    bill({{500, 2, 120}}, 0, 1, 0, d(5, 5));
    // The box rate does not replace the rate per piece; each unit reads its own.
    const auto valid = [&](int unit, const QDate& date) {
        return mst()
            .query("SELECT SalRate FROM PrtyWRate WHERE NewId = ? AND PrdId = 500 AND RateType = '1' AND UnitId = ? "
                   "AND RateDate < ? ORDER BY RateDate DESC LIMIT 1",
                   {company(), unit, db::Value(date.addDays(1))})
            .field(0, 0)
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(valid(1, d(5, 5)), 12);
    EXPECT_DOUBLE_EQ(valid(2, d(5, 5)), 120);
    // The entry line's proposed rate reads the row of its own unit back.
    EXPECT_DOUBLE_EQ(productRate(mst(), d(5, 5), 500, 2, 0, 0, kSale, company()), 120);
    EXPECT_DOUBLE_EQ(productRate(mst(), d(5, 5), 500, 1, 0, 0, kSale, company()), 12);
    // A second bill in pieces at 12 changes nothing.
    bill({{500, 1, 12}}, 0, 1, 0, d(5, 7));
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(RateMemoryTest, OnlyTheCommittedBillIsRemembered)
{
    long sp = 0;
    {
        db::Transaction tx(year());
        sp = header(93, d(5, 5));
        line(sp, 500, {{"UnitId", 1}, {"Qty4", 12.0}});
    }  // rolled back
    UpRatePrd(&year(), &mst(), sp, {company(), d(5, 5), {40}, 1, 1});
    EXPECT_TRUE(rows().isEmpty());

    // A failing memory is reported and the bill stays saved.
    mst().execute("ALTER TABLE PrtyWRate RENAME TO PrtyWRateAway");
    scripted().expect("(ZNUtil01.UpRatePrd) ", ui::vbOK, "Informative message");
    const long saved = bill({{500, 1, 12}}, 40, 1, 1, d(5, 5));
    EXPECT_FALSE(mst().inTransaction());
    EXPECT_EQ(year().query("SELECT count(*) FROM SPDet WHERE SpId = ?", {saved}).field(0, 0).toInt(), 1);
}

} // namespace
