// TmpPurRate: every purchase line of the year, product by product in the
// order of the groups and products as read, each with its own net unit rate;
// the whole table replaced at each fill and nothing written when a write
// fails part way.

#include "registers_fixture.h"

#include "platform/db/error.h"
#include "services/reports/purchaserates.h"

#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports;

namespace {

class TmpPurRateTest : public test::RegistersTest {
protected:
    PurRateRequest request(qint64 product = 0)
    {
        return {1, 1, product, QStringLiteral("Batch No.     "), QStringLiteral("Expiry Date   ")};
    }
    qint64 fill(qint64 product = 0) { return fillTmpPurRate(mst(), year(), work(), request(product)); }
    QStringList rows()
    {
        return test::dumpRows(work(), "SELECT TmpPurRateId, DocDate, DocNo, PrdId, Product, printf('%.2f', PurRate), "
                                      "printf('%.2f', FinalRate) FROM TmpPurRate ORDER BY TmpPurRateId");
    }
};

TEST_F(TmpPurRateTest, EveryPurchaseLineInGroupProductAndLineOrderWithItsOwnRate)
{
    purchases();
    EXPECT_EQ(fill(), 5);
    const QString batch = QStringLiteral(" Batch No.      : ");
    const QString expiry = QStringLiteral(" Expiry Date    : ");
    EXPECT_EQ(rows(), (QStringList{
                          // (180 - 10 - 20) / 2: the retail rate in Disc2Val is no discount
                          "1|2024-04-05| 12|1|Paracetamol 500" + batch + expiry + "|90.00|75.00",
                          // (1000 - 100 + 50) / 10 and (550 - 55 + 27.50) / 5: each line its own
                          "2|2024-04-10|P 5|1|Paracetamol 500" + batch + "B1" + expiry + "03/2026|100.00|95.00",
                          "3|2024-04-10|P 5|1|Paracetamol 500" + batch + expiry + "|110.00|104.50",
                          "4|2024-04-12|C 1|2|Cough Syrup Color : Red|45.00|45.00",
                          // quantity 0: the net amount over 1
                          "5|2024-04-10|P 5|3|Amoxicillin   ( 250 mg )" + batch + expiry + "|40.00|0.00",
                      }));
}

TEST_F(TmpPurRateTest, EachFillReplacesTheWholeTableAndAProductNarrowsIt)
{
    purchases();
    // Rows left by another workstation's run go as well: the table holds one run.
    work().execute("INSERT INTO TmpPurRate (TmpPurRateId, PrdId, Product) VALUES (40, 9, 'stale')");
    EXPECT_EQ(fill(2), 1);
    EXPECT_EQ(rows(), QStringList{"1|2024-04-12|C 1|2|Cough Syrup Color : Red|45.00|45.00"});
    EXPECT_EQ(fill(), 5);
    EXPECT_EQ(rows().front().left(2), "1|");
    clearTmpPurRate(work());
    EXPECT_TRUE(rows().isEmpty());
    // No purchases: nothing written.
    year().execute("DELETE FROM SPDet");
    EXPECT_EQ(fill(), 0);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(TmpPurRateTest, AFailurePartWayKeepsThePreviousRows)
{
    purchases();
    fill(2);
    const QStringList before = rows();
    work().execute("CREATE TRIGGER third BEFORE INSERT ON TmpPurRate WHEN (SELECT COUNT(*) FROM TmpPurRate) = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(fill(), db::Error);
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(work().inTransaction());
}

} // namespace
