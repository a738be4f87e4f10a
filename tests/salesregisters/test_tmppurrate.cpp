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
    // Groups as read: 7 Tablets (Paracetamol 500), 8 Liquids (Cough Syrup),
    // 9 Capsules (Amoxicillin, specification "250 mg"); product 4 in no
    // group, product 5 in a group that does not exist.
    void purchases()
    {
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId, PrdSpec) VALUES "
                      "(3, 1, 1, 'Amoxicillin', 9, '250 mg'), (4, 1, 1, 'Loose', NULL, ''), "
                      "(5, 1, 1, 'Orphan', 99, NULL)");
        // P 5, 10/04: header discount 10 %, tax 5 %; Paracetamol twice at 100 and 110, Amoxicillin quantity 0.
        const qint64 p5 = document(92, "P", 5, {2024, 4, 10}, Bharat, "", 0,
                                   {{1, 10, 100}, {1, 5, 110}, {3, 0, 40}, {4, 1, 9}, {5, 1, 9}});
        year().execute("UPDATE SP SET DiscRate = 10, STaxRate = 5 WHERE SPId = ?", {p5});
        year().execute("UPDATE SPDet SET RgEntNo = 'B1', RgPgNo = '03/2026' WHERE SpId = ? AND SrNo = 1", {p5});
        // No prefix, 05/04: Disc2Val holds the retail rate, the second discount is Disc3Val.
        const qint64 p12 = document(92, "", 12, {2024, 4, 5}, Bharat, "", 0, {{1, 2, 90, 10}});
        year().execute("UPDATE SP SET DocPref = NULL WHERE SPId = ?", {p12});
        year().execute("UPDATE SPDet SET Disc2Val = 150, Disc3Val = 20 WHERE SpId = ?", {p12});
        // A purchase kind with a colour.
        const qint64 c1 = document(13, "C", 1, {2024, 4, 12}, Bharat, "", 0, {{2, 1, 45}});
        year().execute("UPDATE SPDet SET RgEntNo = 'Red' WHERE SpId = ?", {c1});
        // Not listed: a GRN, a purchase return, a sale, another company's purchase.
        document(94, "G", 1, {2024, 4, 11}, Bharat, "", 0, {{1, 3, 99}});
        document(97, "R", 1, {2024, 4, 11}, Bharat, "", 0, {{1, 3, 99}});
        document(93, "S", 1, {2024, 4, 11}, Arun, "", 0, {{1, 3, 99}});
        const qint64 other = document(92, "X", 1, {2024, 4, 11}, Bharat, "", 0, {{1, 3, 99}});
        year().execute("UPDATE SP SET NewId = 2 WHERE SPId = ?", {other});
    }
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
