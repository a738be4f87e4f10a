// The godown-wise run: a row for every product and godown pair, the opening
// derived from closing, receipts and issues, one godown chosen, one group.

#include "services/services_fixture.h"

#include "services/reports/godownstock.h"

using namespace vv;
using namespace vv::reports;
using vv::services::stock::KindLists;

namespace {

class GodownStockTest : public vv::test::ServicesTest {
protected:
    static qint64 run(long group = 0, int godown = 0)
    {
        GodownStockCriteria c;
        c.companyId = company();
        c.yearId = yearId();
        c.from = d(5, 1);
        c.to = d(5, 31);
        c.groupId = group;
        c.godownId = godown;
        c.locationId = 1;
        return PopStkMntGdn(year(), mst(), *ctx().gCnWork, KindLists::parse("92", "93"), c, 0);
    }
    static QStringList rows(qint64 id, const QString& where = QStringLiteral("1"))
    {
        return test::dumpRows(*ctx().gCnWork, QStringLiteral("SELECT PrdId, GdnId, OpQty, RctQty, IsuQty, ClStk, Rate "
                                                             "FROM StkMntGdn WHERE StkGdnId = %1 AND %2 ORDER BY rowid")
                                                  .arg(id)
                                                  .arg(where));
    }
};

TEST_F(GodownStockTest, EveryProductAndGodownPairHasItsRow)
{
    addUnit(1, "Str");
    mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, ?, 1, 'Main'), (2, ?, 2, 'Back'), "
                  "(3, ?, 1, 'Annexe')",
                  {company(), company(), company()});
    for (long p = 1; p <= 100; ++p) {
        addProduct(p, 1);
        mst().execute("UPDATE PrdMst SET PrdGrpId = ? WHERE PrdId = ?", {p == 7 ? 5 : 6, p});
    }
    // Product 7 in godown 1: 10 before the period, bought 50 and sold 20 in it.
    stock(92, d(4, 20), 7, {1, 10, 0, 10, 1});
    stock(92, d(5, 3), 7, {1, 50, 0, 50, 1});
    stock(93, d(5, 9), 7, {1, 20, 0, 20, 1});
    stock(92, d(5, 9), 7, {1, 3, 0, 3, 3});

    const qint64 all = run();
    EXPECT_EQ(rows(all).size(), 300);
    // Godowns by name: Annexe (3), Back (2), Main (1), every location.
    EXPECT_EQ(rows(all, "PrdId = 7"), QStringList({"7|3|0|3|0|3|0", "7|2|0|0|0|0|0", "7|1|10|50|20|40|0"}));

    EXPECT_EQ(rows(run(5, 1)), QStringList({"7|1|10|50|20|40|0"}));
    EXPECT_EQ(rows(run(6, 2)).size(), 99);
    EXPECT_TRUE(rows(run(99)).isEmpty());
}

} // namespace
