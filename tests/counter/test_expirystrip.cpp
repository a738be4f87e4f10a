// The expiring-stock strip: the characters fed one per tick into a window of
// 70 from the right, the messages following each other with their 25 blanks,
// "No Medicine" without any, and the batches listed by their expiry month
// and stock as of the working day.

#include "counter/counter_fixture.h"

#include "entries/counter/expirystrip.h"

namespace vv::test {
namespace {

using namespace entries::counter;

TEST(ExpiryStrip, FeedsOneCharacterATick)
{
    ExpiryStrip s;
    EXPECT_EQ(s.tick(), kNoMedicineText);
    EXPECT_EQ(s.tick(), kNoMedicineText) << "for as long as there is nothing";

    s.setMessages({"P1" + QString(3, ' '), "Q"});
    EXPECT_EQ(s.buffer(), QString(70, ' '));
    EXPECT_EQ(s.tick(), QString(69, ' ') + "P");
    EXPECT_EQ(s.tick(), QString(68, ' ') + "P1");
    for (int i = 0; i < 3; ++i)
        s.tick();
    EXPECT_EQ(s.tick(), QString(64, ' ') + "P1   Q") << "the next message follows the first one's blanks";
    EXPECT_EQ(s.tick(), QString(63, ' ') + "P1   QP") << "and the list starts again";
}

class ExpiryStripBuild : public CounterTest {
protected:
    std::vector<QString> build(const QDate& today, int months)
    {
        return BuildExpStrip(year(), mst(), {1, 1, 1, today, months});
    }
};

TEST_F(ExpiryStripBuild, TheMonthsAheadAndTheStock)
{
    // T1 (100 tablets) expires 31/Dec/2025; B1 (10 boxes) 30/Jun/2026; a batch of
    // December 2025 with no stock is left out.
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (21, 1, 510, 'T0', '2025-12-01')");
    const QString t1 = "Tabs Ten (Batch No.:T1, Exp.Date:Dec/2025, Stock:100.00 Tab)" + QString(25, ' ');
    const QString b1 = "Batched Caps (Batch No.:B1, Exp.Date:Jun/2026, Stock:10.00 Box)" + QString(25, ' ');
    EXPECT_EQ(build(QDate(2025, 12, 31), 0), std::vector<QString>{t1}) << "0 months: the current month only";
    EXPECT_EQ(build(QDate(2025, 10, 5), 2), std::vector<QString>{t1});
    EXPECT_EQ(build(QDate(2025, 10, 5), 8), (std::vector<QString>{t1, b1})) << "soonest first";
    EXPECT_TRUE(build(QDate(2025, 10, 5), 1).empty());
    EXPECT_EQ(ExpiringCaption(QDate(2025, 10, 5), 3), "Expiring By:Jan/2026");
}

} // namespace
} // namespace vv::test
