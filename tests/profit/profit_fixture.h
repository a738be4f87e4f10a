#pragma once
// One small year for the product-wise profit. Groups: main " Tablets" with
// sub "General " (Paracip 500 kept in strips, 10 to the box; "Bought Only";
// "Idle", which has nothing) and main "Syrups" with sub "Cough" (Cofsil, in
// bottles).
//
// Paracip: an opening of 20 strips at 5.00; a purchase on the year's first
// day of 10 strips at 6.00 (A 11); a purchase of 2 boxes at 70.00 on 5 April
// (A 12, with a retail rate of 30.00 in Disc2Val, discounts 4.00 and 6.00,
// 10 % off and 5 % tax on the bill); a sale of 25 strips at 8.00 (B 7); a
// sales return, a challan, a GRN and a transfer out; 4 strips brought
// forward (kind 147) on 20 April; a sale of 1 box at 100.00 (B 8).
// Cofsil: an opening of 6 bottles at 11.00 and a sale of 4 at 12.00 (B 9).
// Bought Only: a purchase of 5 strips at 3.00 (A 13).

#include "../services/services_fixture.h"
#include "services/reports/profit.h"

#include <optional>

namespace vv::test {

struct ProfitRow {
    QString name, sub, main, date, docNo, type, party;
    double op, cl, rct, isu, rate, profit;
    qint64 trn, docId, docUnit;
    QString unit;
};

class ProfitFixture : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Strip");
        addUnit(2, "Box");
        addUnit(3, "Bottle");
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (1, ?, ' Tablets'), "
                      "(2, ?, 'Syrups')",
                      {company(), company()});
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (10, ?, 1, 'General '), "
                      "(20, ?, 2, 'Cough')",
                      {company(), company()});
        product(100, "Paracip 500 ", 10, 1, 2);
        addCnv(100, 2, 1, 10.0);
        product(200, "Cofsil", 20, 3);
        product(300, "Bought Only", 10, 1);
        product(400, "Idle", 10, 1);
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName) VALUES (501, ?, 'Apex Traders'), "
                      "(502, ?, 'Bright Chemist')",
                      {company(), company()});

        openingAt(100, 20, 1, 5);
        openingAt(200, 6, 3, 11);
        entry(92, d(4, 1), 501, "A", 11, 100, 10, 1, 6, 10, 6);                      // 1
        entry(92, d(4, 5), 501, "A", 12, 100, 2, 2, 70, 20, 7);                      // 2
        year().execute("UPDATE SPDet SET Disc1Val = 4, Disc2Val = 30, Disc3Val = 6 WHERE SpDetId = 2");
        year().execute("UPDATE SP SET DiscRate = 10, STaxRate = 5 WHERE SPId = 2");
        entry(92, d(4, 6), 501, "A", 13, 300, 5, 1, 3, 5, 3);                        // 3
        entry(93, d(4, 9), 502, "B", 7, 100, 25, 1, 8, 25, 8);                       // 4
        entry(96, d(4, 11), 502, "R", 1, 100, 5, 1, 8, 5, 8);                        // 5
        entry(95, d(4, 12), 502, "D", 1, 100, 3, 1, 8, 3, 8);                        // 6
        entry(94, d(4, 12), 501, "G", 1, 100, 4, 1, 6, 4, 6);                        // 7
        entry(191, d(4, 13), 0, "T", 1, 100, 2, 1, 6, 2, 6);                         // 8
        entry(147, d(4, 20), 0, "", 1, 100, 4, 1, 5, 4, 5);                          // 9
        entry(93, d(4, 22), 502, "B", 8, 100, 1, 2, 100, 10, 10);                    // 10
        entry(93, d(4, 15), 502, "B", 9, 200, 4, 3, 12, 4, 12);                      // 11
    }

    static void product(long id, const QString& name, int group, int unit1, int unit2 = 0)
    {
        addProduct(id, unit1, unit2);
        mst().execute("UPDATE PrdMst SET PrdName = ?, PrdGrpId = ? WHERE PrdId = ?", {name, group, id});
    }
    static void openingAt(long product, double qty, int unit, double rate)
    {
        opening(product, {unit, qty, 0, qty}, 99);
        year().execute("UPDATE OpStk SET Rate = ?, BasRate = ? WHERE PrdId = ?", {rate, rate, product});
    }
    // One document of one line, as the writer keeps it: the stock-engine
    // header and line, and the item-document header and line, of one id.
    static long entry(int kind, const QDate& date, long party, const QString& prefix, int no, long product, double qty,
                      int unit, double rate, double bas, double basRate)
    {
        const long h = year().query("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1").field(0, 0).toInt();
        year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, GdnId, CostId, DocId, DocDate, DocPrefix, DocNo, "
                       "PartyId) VALUES (?, ?, ?, 1, 1, 0, ?, ?, ?, ?, ?)",
                       {h, company(), yearId(), kind, date, prefix, no, party});
        year().execute("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, Qty1) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0)",
                       {h, h, product, qty, unit, rate, bas, basRate});
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, Act1Id, UpStk) "
                       "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, '1')",
                       {h, company(), yearId(), kind, date, prefix, no, party});
        year().execute("INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
                       {h, h, product, qty, unit, rate, bas, basRate});
        return h;
    }

    vv::reports::ProfitRequest request(const QDate& from = d(4, 2)) const
    {
        vv::reports::ProfitRequest r;
        r.companyId = company();
        r.yearId = yearId();
        r.yearFrom = ctx().gFinYrFrom;
        r.from = from;
        r.to = d(4, 30);
        r.subGroups = {10, 20};
        return r;
    }
    static services::stock::KindLists kinds() { return services::stock::KindLists::fromContext(); }
    static db::Connection& work() { return *ctx().gCnWork; }

    static void expectRows(qint64 run, const std::vector<ProfitRow>& expected)
    {
        const db::Recordset rs = work().query(
            "SELECT PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, DocType, PartyName, OpQty, ClStk, RctQty, IsuQty, "
            "Rate, Profit, TrnId, DocId, MdlId, DocUnitId, Unit FROM PrdPrft WHERE PrdPrftId = ? ORDER BY TempId",
            {run});
        ASSERT_EQ(rs.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i + 1);
            const ProfitRow& e = expected[i];
            const auto& r = rs.rows()[i];
            EXPECT_EQ(r[0].toString(), e.name);
            EXPECT_EQ(r[1].toString(), e.sub);
            EXPECT_EQ(r[2].toString(), e.main);
            EXPECT_EQ(r[3].toString(), e.date);
            EXPECT_EQ(r[4].toString(), e.docNo);
            EXPECT_EQ(r[5].toString(), e.type);
            EXPECT_EQ(r[6].toString(), e.party);
            EXPECT_DOUBLE_EQ(r[7].toDouble(), e.op);
            EXPECT_DOUBLE_EQ(r[8].toDouble(), e.cl);
            EXPECT_DOUBLE_EQ(r[9].toDouble(), e.rct);
            EXPECT_DOUBLE_EQ(r[10].toDouble(), e.isu);
            EXPECT_NEAR(r[11].toDouble(), e.rate, 1e-9);
            EXPECT_NEAR(r[12].toDouble(), e.profit, 1e-9);
            EXPECT_EQ(r[13].toInt(), e.trn);
            EXPECT_EQ(r[14].toInt(), e.docId);
            EXPECT_EQ(r[15].toInt(), 0);
            EXPECT_EQ(r[16].toInt(), e.docUnit);
            EXPECT_EQ(r[17].toString(), e.unit);
        }
    }
};

} // namespace vv::test
