// The spare batch routines: a doctor's rate on a date, whether a batch is in
// use outside some documents, a balance part of one godown, and balances and
// receipts of movements named by their tag.

#include "doclines.h"
#include "services/batches/spare.h"

#include <algorithm>

using namespace vv;
using vv::test::Cols;

namespace {

// Product 500 has base unit 1 and second unit 2, with 10 base units to one of unit 2. The tag test
// relies on this factor.
class SpareTest : public vv::test::DocLinesTest {
protected:
    void SetUp() override
    {
        DocLinesTest::SetUp();
        addUnit(2, "Box");
        addProduct(500, 1, 2);
        addCnv(500, 2, 1, 10.0);
    }
    // Adds one stock movement in base units. The quantity is positive for issues as well as
    // receipts; the kind in DocId decides the direction.
    static long move(long batchId, int kind, const QDate& date, double bas, long spId, const Cols& cols = {})
    {
        Cols all{{"PrdEntId", batchId}, {"NewId", company()}, {"OldId", yearId()}, {"GdnId", 1}, {"LocId", 1},
                 {"DocId", kind},       {"SpId", spId},        {"DocDate", date},   {"BasQty", bas}};
        // A column given by the caller replaces the default of the same name, so no column is
        // named twice in the insert: GdnId 2 overwrites 1, while Ext, which has no default, is
        // appended.
        for (const auto& c : cols) {
            auto it = std::find_if(all.begin(), all.end(), [&](const auto& a) { return a.first == c.first; });
            if (it != all.end())
                it->second = c.second;
            else
                all.push_back(c);
        }
        return row(year(), "PrdEntDet", "PrdEntDetId", all);
    }
};

TEST_F(SpareTest, DoctorRateInForceOnADate)
{
    // The doctor is fixed at 8, so a query for 9 finds no row.
    const auto rate = [&](int loc, const QDate& date, double value) {
        mst().execute("INSERT INTO DctrSet (NewId, LocId, DctrId, DctrDate, DctrRate) VALUES (?, ?, 8, ?, ?)",
                      {company(), loc, date, value});
    };
    rate(1, d(4, 1), 10);
    rate(1, d(5, 1), 12);
    rate(2, d(4, 20), 99);
    // On 25 April the May rate has not begun, and the later 99 of 20 April belongs to location 2,
    // so the rate of 1 April still holds.
    EXPECT_DOUBLE_EQ(GetDctrRate(&mst(), company(), 8, d(4, 25), 1), 10);
    // A rate applies from its own date on; before the first one, as on 31 March, the result is 0.
    EXPECT_DOUBLE_EQ(GetDctrRate(&mst(), company(), 8, d(5, 1), 1), 12);
    EXPECT_DOUBLE_EQ(GetDctrRate(&mst(), company(), 8, QDate(2024, 3, 31), 1), 0);
    EXPECT_DOUBLE_EQ(GetDctrRate(&mst(), company(), 9, d(5, 1), 1), 0);
}

TEST_F(SpareTest, BatchInUseOutsideDocuments)
{
    // Batch number and expiry are stored with other spacing and letter case than the query below
    // uses, so the match must ignore both.
    const long b = batch(500, " B12 ", "15/jun/2026");
    // An opening row has no document, hence SpId 0.
    move(b, 99, d(4, 1), 10, 0);
    const long own = document(92, d(5, 5));
    move(b, 92, d(5, 5), 20, own);
    const long other = document(86, d(5, 6));
    move(b, 86, d(5, 6), 5, other);
    // The documents to leave out are passed as text, their ids separated by commas.
    const auto used = [&](const QString& docs, const QDate& date) {
        return ChkBatchUsed(&year(), company(), yearId(), docs, 500, "b12", " 15/JUN/2026 ", date, 0, 0);
    };
    // Balance 30 on 10 May, 20 of it on the own purchase.
    EXPECT_TRUE(used(QString::number(own), d(5, 10)));
    // Nothing moves it outside these documents.
    EXPECT_FALSE(used(QStringLiteral("%1,%2").arg(own).arg(other), d(5, 10)));
    // After a sale of 25 the own purchase holds more than the balance.
    move(b, 93, d(5, 12), 25, document(93, d(5, 12)));
    // Opening 10 plus purchase 20 less sale 25 leaves 5, below the 20 of the own purchase, so the
    // answer is false although the sale is not in the list.
    EXPECT_FALSE(used(QString::number(own), d(5, 12)));
    // No batch B13 exists, which also counts as not in use.
    EXPECT_FALSE(ChkBatchUsed(&year(), company(), yearId(), QString::number(own), 500, "B13", "15/Jun/2026", d(5, 10),
                              0, 0));
}

TEST_F(SpareTest, BalancePartOfOneGodown)
{
    const long b = batch(500, "B1", "2026-06-15");
    move(b, 99, d(4, 1), 10, 0);
    move(b, 99, d(4, 1), 7, 0, {{"GdnId", 2}});
    move(b, 92, d(5, 5), 20, document(92, d(5, 5)));
    move(b, 210, d(5, 6), 4, document(210, d(5, 6)));
    move(b, 93, d(5, 7), 3, document(93, d(5, 7), "0"));  // moves no stock
    move(b, 192, d(5, 8), 50, document(192, d(5, 8)));     // not a receipt here
    // Part 1 is the opening quantity, 2 the receipts and 3 the issues, each returned as a positive
    // number.
    const auto part = [&](int p, const QString& kind, const QDate& date, int gdn) {
        return BalQtyGdn(&year(), p, company(), yearId(), b, date, kind, gdn, 1);
    };
    EXPECT_DOUBLE_EQ(part(1, "Op", d(5, 5), 1), 10);
    EXPECT_DOUBLE_EQ(part(1, "Cl", d(5, 5), 2), 7);
    EXPECT_DOUBLE_EQ(part(1, "Cl", d(5, 5), 0), 0);  // godown 0 matches only rows of godown 0
    // "Op" stops before the given date and "Cl" includes it, so the purchase of 5 May is 0 in the
    // first and 20 in the second.
    EXPECT_DOUBLE_EQ(part(2, "Op", d(5, 5), 1), 0);
    EXPECT_DOUBLE_EQ(part(2, "Cl", d(5, 5), 1), 20);
    // Stays at 20, not 70, because the 50 of kind 192 is left out.
    EXPECT_DOUBLE_EQ(part(2, "Cl", d(5, 31), 1), 20);
    // Only the retail 4 counts; with the sale of 3 it would be 7.
    EXPECT_DOUBLE_EQ(part(3, "Cl", d(5, 31), 1), 4);
    EXPECT_DOUBLE_EQ(part(2, "CL", d(5, 31), 1), 0);  // only "Op" and "Cl"
    EXPECT_DOUBLE_EQ(part(4, "Cl", d(5, 31), 1), 0);
}

TEST_F(SpareTest, BalanceAndReceiptByTag)
{
    const long b = batch(500, "B1", "2026-06-15");
    // The tag is written differently in each row, and the query " tag1" must find them all, so
    // spaces and case are ignored.
    move(b, 99, d(4, 1), 10, 0, {{"Ext", "tag1 "}, {"UnitId", 1}, {"MRPRate", 5.0}});
    const long pur = document(92, d(5, 5));
    move(b, 92, d(5, 5), 20, pur, {{"Ext", " TAG1"}, {"UnitId", 2}, {"MRPRate", 150.0}, {"ExPRate", 8.0}});
    move(b, 93, d(5, 6), 5, document(93, d(5, 6)), {{"Ext", "Tag1"}});
    // Same batch under another tag, and later than the tagged purchase: it must neither add to the
    // sums nor be taken as the latest receipt.
    move(b, 92, d(5, 6), 100, document(92, d(5, 6)), {{"Ext", "TAG2"}});
    const auto part = [&](int p, const QString& kind, const QDate& date) {
        return BalQtyByExt(&year(), p, company(), yearId(), date, kind, " tag1");
    };
    // Here the kind is also read without regard to case or spaces, unlike BalQtyGdn, where "CL"
    // gives 0. An unknown kind such as "XX" still gives 0.
    EXPECT_DOUBLE_EQ(part(1, "op", d(5, 1)), 10);
    EXPECT_DOUBLE_EQ(part(2, " CL ", d(5, 5)), 20);
    EXPECT_DOUBLE_EQ(part(2, "OP", d(5, 5)), 0);
    EXPECT_DOUBLE_EQ(part(3, "CL", d(5, 6)), 5);
    EXPECT_DOUBLE_EQ(part(2, "XX", d(5, 6)), 0);

    // The purchase is the receipt: 20 in boxes of 10.
    auto info = GetExtBatchInfo(&year(), 2, company(), yearId(), b, d(5, 6), "CL", "tag1");
    // Stops the test if no receipt was found, since the lines below read through the result.
    ASSERT_TRUE(info);
    // The quantity comes back in the receipt's own unit: 20 base units / 10 = 2 of unit 2. The
    // opening row below is in unit 1, so its 10 stays 10.
    EXPECT_DOUBLE_EQ(info->qty, 2);
    EXPECT_EQ(info->unitId, 2);
    EXPECT_DOUBLE_EQ(info->mrpRate, 150);
    EXPECT_DOUBLE_EQ(info->exPRate, 8);
    // Before the purchase the opening row is the receipt.
    info = GetExtBatchInfo(&year(), 1, company(), yearId(), b, d(5, 1), "CL", "TAG1");
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->qty, 10);
    EXPECT_EQ(info->unitId, 1);
    EXPECT_DOUBLE_EQ(info->mrpRate, 5);
    // A tag that no row carries gives an empty result, not one filled with zeros.
    EXPECT_FALSE(GetExtBatchInfo(&year(), 1, company(), yearId(), b, d(5, 1), "CL", "TAG9"));
}

} // namespace
