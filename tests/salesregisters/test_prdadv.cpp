// PrdAdv: the gathered products of a run, each once in the order first
// gathered, with code and "Name  (Spec)"; the window's previous run replaced,
// other runs left alone, nothing written when a write fails part way.

#include "registers_fixture.h"

#include "platform/db/error.h"
#include "services/reports/productlist.h"

#include <gtest/gtest.h>

using namespace vv;
using namespace vv::reports;

namespace {

class PrdAdvTest : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        mst().execute("UPDATE PrdMst SET PrdCode = 'PCM', PrdSpec = '500 mg' WHERE PrdId = 1");
        mst().execute("UPDATE PrdMst SET PrdCode = 'CS' WHERE PrdId = 2");  // no specification
    }
    QStringList all() { return test::dumpRows(work(), "SELECT Id, PrdId, PrdCode, PrdName FROM PrdAdv ORDER BY rowid"); }
};

TEST_F(PrdAdvTest, EachProductOnceWithItsCodeAndName)
{
    work().execute("INSERT INTO PrdAdv (Id, PrdId) VALUES (4, 9)");  // another window's run
    // Two searches appended, the first product picked again in the second.
    const qint64 run = fillPrdAdv(mst(), work(), "2,1,2", 0);
    EXPECT_EQ(run, 5);
    EXPECT_EQ(all(), (QStringList{"4|9|<null>|<null>", "5|2|CS|Cough Syrup  ()", "5|1|PCM|Paracetamol 500  (500 mg)"}));
    // The next run replaces this one and leaves the other.
    const qint64 next = fillPrdAdv(mst(), work(), "1", run);
    EXPECT_EQ(all(), (QStringList{"4|9|<null>|<null>", QString("%1|1|PCM|Paracetamol 500  (500 mg)").arg(next)}));
}

TEST_F(PrdAdvTest, AFailurePartWayKeepsThePreviousRun)
{
    const qint64 run = fillPrdAdv(mst(), work(), "1", 0);
    const QStringList before = all();
    work().execute("CREATE TRIGGER second BEFORE INSERT ON PrdAdv WHEN (SELECT COUNT(*) FROM PrdAdv "
                   "WHERE Id = NEW.Id) = 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(fillPrdAdv(mst(), work(), "1,2", run), db::Error);
    EXPECT_EQ(all(), before);
    EXPECT_FALSE(work().inTransaction());
}

} // namespace
