// The short area-wise register's TmpArea run: one row per document of the
// kind in the year under a fresh run, the previous run of the same window
// replaced, other runs left alone, and nothing written when a write fails.

#include "registers_fixture.h"

#include "platform/db/error.h"
#include "services/reports/arearegister.h"

#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports;

namespace {

class TmpAreaTest : public test::RegistersTest {
protected:
    QStringList rows(qint64 run)
    {
        return test::dumpRows(work(), QStringLiteral("SELECT SpId, TmpAreaID FROM TmpArea WHERE TAreaId = %1 "
                                                     "ORDER BY SpId")
                                          .arg(run));
    }
    QStringList all() { return test::dumpRows(work(), "SELECT TAreaId, SpId, TmpAreaID FROM TmpArea ORDER BY rowid"); }
    qint64 fill(qint64 previous, int kind = 93) { return fillTmpArea(year(), work(), {1, 1, kind}, previous); }
};

TEST_F(TmpAreaTest, OneRowPerDocumentOfTheKindWithTheNumberItsTextReads)
{
    threeBills();
    document(93, "S", 4, {2025, 3, 31}, Arun, "", 0, {{1, 1, 1}});      // blank: area 0
    document(93, "S", 5, {2024, 6, 1}, Arun, "North", 0, {{1, 1, 1}});  // no number: area 0
    document(93, "S", 6, {2024, 6, 2}, Arun, " 12abc", 0, {{1, 1, 1}}); // its leading number
    year().execute("UPDATE SP SET RemvTime = NULL WHERE SPId = 5");
    document(210, "R", 1, {2024, 4, 5}, 1, "7", 0, {{1, 1, 1}});        // another kind
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, RemvTime) VALUES (90, 2, 1, 93, '7')");  // another company
    const qint64 run = fill(0);
    EXPECT_EQ(run, 1);
    // Every document of the kind in the year, whatever its date.
    EXPECT_EQ(rows(run), (QStringList{"1|7", "3|2", "4|7", "5|0", "6|0", "7|12"}));
}

TEST_F(TmpAreaTest, ASecondOkLeavesOnlyTheSecondRunAndOtherRunsStay)
{
    threeBills();
    // Another window's run (another workstation's), written before.
    work().execute("INSERT INTO TmpArea (TAreaId, SpId, TmpAreaID) VALUES (5, 99, 3)");
    const qint64 first = fill(0);
    EXPECT_EQ(first, 6);
    document(93, "S", 4, {2024, 6, 1}, Bharat, "2", 0, {{1, 1, 1}});
    const qint64 second = fill(first);
    // The first run is gone (its id may be drawn again), the other run stays.
    EXPECT_EQ(all(), (QStringList{"5|99|3", QString("%1|1|7").arg(second), QString("%1|3|2").arg(second),
                                  QString("%1|4|7").arg(second), QString("%1|5|2").arg(second)}));

    // The window's close drops its run alone.
    dropRun(work(), kTmpArea, second);
    EXPECT_EQ(all(), QStringList{"5|99|3"});
}

TEST_F(TmpAreaTest, NoDocumentsWritesNoRows)
{
    const qint64 run = fill(0, 95);
    EXPECT_EQ(run, 1);
    EXPECT_TRUE(all().isEmpty());
}

TEST_F(TmpAreaTest, AFailurePartWayWritesNothingAndKeepsThePreviousRun)
{
    threeBills();
    const qint64 first = fill(0);
    const QStringList before = all();
    work().execute("CREATE TRIGGER third BEFORE INSERT ON TmpArea WHEN (SELECT COUNT(*) FROM TmpArea "
                   "WHERE TAreaId = NEW.TAreaId) = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(fill(first), db::Error);
    EXPECT_EQ(all(), before);
    EXPECT_FALSE(work().inTransaction());
}

TEST_F(TmpAreaTest, TwoWorkstationsNeverShareARun)
{
    threeBills();
    auto other = folder->open("DataWork.mdb");
    const qint64 mine = fill(0);
    const qint64 theirs = fillTmpArea(year(), *other, {1, 1, 93}, 0);
    EXPECT_NE(mine, theirs);
    // My next run replaces mine and leaves theirs.
    const qint64 again = fill(mine);
    EXPECT_EQ(rows(theirs).size(), 3);
    EXPECT_TRUE(rows(mine).isEmpty());
    EXPECT_EQ(rows(again).size(), 3);
}

} // namespace
