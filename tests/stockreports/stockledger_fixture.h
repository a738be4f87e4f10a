/*
 * Seeds the year described above by SQL and gives a test what it needs to build one ledger run and
 * check it. SetUp writes units, products, accounts, the opening and four entries through the year
 * and master connections. A test then adjusts request(), passes it to build(), and hands the run
 * id to expectRows(), which reads StkLdgr back from the work database. The entry ids kept by SetUp
 * are what a test compares with the TrnId column.
 */
#pragma once
// One small year for the stock ledgers: a product P kept in strips (a box is
// 10 strips) with an opening of 20 at 5.00, a purchase of 10 at 6.00 (free 2)
// from Apex Traders, a quotation line (a kind without direction) and a sale of
// 25 to Bright Chemist, and a product Q without second unit that Apex Traders
// sent on the year's first day into godown 2 on a bill whose header names
// godown 1. The ledger period starts on the second day.

#include "../services/services_fixture.h"
#include "services/reports/stockledger.h"

#include <optional>

namespace vv::test {

using vv::reports::LedgerVariant;
using vv::reports::StockLedgerRequest;
using vv::services::stock::KindLists;


// One expected StkLdgr row. An empty optional stands for NULL, which differs here from 0, and a
// null sub or unit QString also means NULL.
struct Row {
    QString name, sub, main, date, docNo, type, party;
    double op;
    std::optional<double> cl, rct, isu;
    double rate;
    std::optional<qint64> trn, docId, mdl, docUnit;
    QString unit;
};

class StockLedgerFixture : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Strip");
        addUnit(2, "Box");
        // The stray blanks in this name and the two below are stored as written, so expected rows
        // show whether the ledger keeps them.
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (1, ?, ' Tablets')", {company()});
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (10, ?, 1, 'General ')",
                      {company()});
        addProduct(100, 1, 2);
        addCnv(100, 2, 1, 10.0);
        addProduct(200, 1);
        // There is no WHERE, so this has to follow both addProduct calls to put both products into
        // group 10.
        mst().execute("UPDATE PrdMst SET PrdGrpId = 10");
        mst().execute("UPDATE PrdMst SET PrdName = 'Paracip 500 ' WHERE PrdId = 100");
        account(501, "Apex Traders");
        account(502, "Bright Chemist");

        opening(100, {1, 20, 0, 20}, 99);
        // This prices every opening row in the table, so it must run after opening().
        year().execute("UPDATE OpStk SET Rate = 5, BasRate = 5");
        // Dated 1 April, one day before request() starts, so these 4 lie before the period.
        q1 = entry(92, d(4, 1), 501, "A", 11, 200, 4, 1, 5.5, 4, 5.5, /*line godown*/ 2);
        p1 = entry(92, d(4, 5), 501, "A", 12, 100, 10, 1, 6, 10, 6, 1, 2);
        p2 = entry(77, d(4, 7), 502, "Q", 3, 100, 3, 1, 7, 3, 7);
        p3 = entry(93, d(4, 9), 502, "B", 7, 100, 25, 1, 8, 25, 8);
    }

    static void account(long id, const QString& name)
    {
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName) VALUES (?, ?, ?)", {id, company(), name});
    }
    // One stock entry of one line; header godown 1.
    static long entry(int kind, const QDate& date, long party, const QString& prefix, int no, long product, double qty,
                      int unit, double rate, double bas, double basRate, int lineGodown = 1, double free = 0)
    {
        // Ids rise in order of insertion, and the coalesce makes the first one 1 in an empty
        // table.
        const long h = year().query("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1").field(0, 0).toInt();
        year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, GdnId, CostId, DocId, DocDate, DocPrefix, DocNo, "
                       "PartyId) VALUES (?, ?, ?, 1, 1, 0, ?, ?, ?, ?, ?)",
                       {h, company(), yearId(), kind, date, prefix, no, party});
        // Nothing is converted here: the caller gives base quantity and rate itself. Two boxes at
        // 60 would need bas 20 and basRate 6.
        year().execute("INSERT INTO SF2 (SF1Id, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, Qty1) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {h, product, qty, unit, rate, bas, basRate, lineGodown, free});
        return h;
    }

    // The base request for tests to alter. Group 10 holds both products, while productId names 100
    // alone.
    StockLedgerRequest request(LedgerVariant v) const
    {
        StockLedgerRequest r;
        r.variant = v;
        r.companyId = company();
        r.yearId = yearId();
        r.locationId = 1;
        r.from = d(4, 2);
        r.to = d(4, 30);
        r.subGroups = {10};
        r.productId = 100;
        return r;
    }
    static KindLists kinds() { return KindLists::fromContext(); }

    qint64 build(const StockLedgerRequest& r, qint64 previous = 0)
    {
        return buildStockLedger(year(), mst(), work(), kinds(), r, previous).runId;
    }
    // Usable only once ServicesTest::SetUp has run, because the context's pointer is dereferenced
    // unchecked.
    static db::Connection& work() { return *ctx().gCnWork; }

    static std::optional<double> opt(const db::Value& v)
    {
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
    static std::optional<qint64> optInt(const db::Value& v)
    {
        return v.isNull() ? std::nullopt : std::optional<qint64>(v.toInt());
    }

    // A wrong row count ends this helper but not the calling test, since ASSERT returns only from
    // the function it stands in.
    static void expectRows(qint64 run, const std::vector<Row>& expected)
    {
        // Columns are read by position below, so a change to this list must be carried into every
        // index.
        const db::Recordset rs = work().query(
            "SELECT PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, DocType, PartyName, OpQty, ClStk, RctQty, IsuQty, "
            "Rate, TrnId, DocId, MdlId, DocUnitId, Unit FROM StkLdgr WHERE SLId = ? ORDER BY TempId",
            {run});
        ASSERT_EQ(rs.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i + 1);
            const Row& e = expected[i];
            const auto& r = rs.rows()[i];
            EXPECT_EQ(r[0].toString(), e.name);
            EXPECT_EQ(r[1].toString(), e.sub);
            // Qt treats a null and an empty string as equal, so NULL needs its own check.
            EXPECT_EQ(r[1].isNull(), e.sub.isNull());
            EXPECT_EQ(r[2].toString(), e.main);
            EXPECT_EQ(r[3].toString(), e.date);
            EXPECT_EQ(r[4].toString(), e.docNo);
            EXPECT_EQ(r[5].toString(), e.type);
            EXPECT_EQ(r[6].toString(), e.party);
            EXPECT_DOUBLE_EQ(r[7].toDouble(), e.op);
            // The optional quantities must match exactly; only the rate below is allowed a
            // rounding difference of 1e-9.
            EXPECT_EQ(opt(r[8]), e.cl);
            EXPECT_EQ(opt(r[9]), e.rct);
            EXPECT_EQ(opt(r[10]), e.isu);
            EXPECT_NEAR(r[11].toDouble(), e.rate, 1e-9);
            EXPECT_EQ(optInt(r[12]), e.trn);
            EXPECT_EQ(optInt(r[13]), e.docId);
            EXPECT_EQ(optInt(r[14]), e.mdl);
            EXPECT_EQ(optInt(r[15]), e.docUnit);
            EXPECT_EQ(r[16].toString(), e.unit);
            EXPECT_EQ(r[16].isNull(), e.unit.isNull());
        }
    }

    long q1 = 0, p1 = 0, p2 = 0, p3 = 0;
    // For Row's optional fields, to expect NULL.
    const std::optional<double> none;
    const std::optional<qint64> noId;
};

} // namespace vv::test
