#pragma once
// A trading company for the two-sided statements, on the statement fixture's
// masters (the ready-made accounts removed). Every posting is against
// "Cash in Hand", so the books tally.
//
//   group                       account            posted (cost centre)
//   7  Purchase Accounts  PURC  Local Purchase     5000 Dr (1)
//   30 Purchase Outstation PURC Import Purchase    2000 Dr (1)
//   8  Direct Expenses          Freight Inward      300 Dr (1)
//   6  Sales Accounts     SALE  Local Sales       10000 Cr (1)
//                               Sales Returns       100 Dr (1)
//   31 Sales Outstation   SALE  Outstation Sales   3000 Cr (1)
//   9  Indirect Expenses  EXPN  Rent               1500 Dr (2)
//   10 Direct Incomes     INCO  Discount Received   200 Cr, Discount Reversed 200 Dr (2)
//   11 Indirect Incomes   INCO  Interest Received   700 Cr (2), Commission 50 Dr (2)
//   1  Capital Account    LIAB  Ravi 10000 Cr, Sita 5000 Cr (opening, cost 1)
//   2  Cash-in-Hand       CASH  Cash in Hand: the other side of everything

#include "statement_fixture.h"

namespace vv::test {

class TradingTest : public StatementTest {
public:
    using LedgerTest::opening;
    enum : qint64 {
        LocalPur = 201, ImportPur, Freight, LocalSales, Returns, OutSales, Rent, DiscRcvd, DiscRev, Interest,
        Commission, Ravi = 301, Sita, Cash = 310
    };

    void SetUp() override
    {
        StatementTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompPhone = "0484 220011";
        c.gCompLine1.clear();
        c.gCompLine2.clear();
        mst().execute("INSERT INTO ActGrpMst VALUES (30, 0, 0, 0, 'Purchase Outstation', 'PURC', 'PO', 0, '1', 0), "
                      "(31, 0, 0, 0, 'Sales Outstation', 'SALE', 'SO', 0, '1', 0)");
        for (auto [id, name, grp] : std::vector<std::tuple<qint64, QString, int>>{
                 {LocalPur, "Local Purchase", 7}, {ImportPur, "Import Purchase", 30}, {Freight, "Freight Inward", 8},
                 {LocalSales, "Local Sales", 6}, {Returns, "Sales Returns", 6}, {OutSales, "Outstation Sales", 31},
                 {Rent, "Rent", 9}, {DiscRcvd, "Discount Received", 10}, {DiscRev, "Discount Reversed", 10},
                 {Interest, "Interest Received", 11}, {Commission, "Commission", 11}, {Ravi, "Ravi", 1},
                 {Sita, "Sita", 1}, {Cash, "Cash in Hand", 2}})
            mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                          "VALUES (?, 1, 1, 1, ?, ?, '')",
                          {id, name, grp});
    }

    // amount > 0 debits the account, < 0 credits it; cash takes the other side.
    void post(qint64 act, double amount, int cost = 1, const QDate& d = {2024, 6, 1})
    {
        const bool dr = amount > 0;
        voucher("66", "J", static_cast<int>(++m_no), d, act, dr ? "1" : "2", std::abs(amount),
                {{Cash, dr ? "2" : "1", std::abs(amount)}}, {}, {}, 0, cost);
    }

    void trading()
    {
        post(LocalPur, 5000);
        post(ImportPur, 2000);
        post(Freight, 300);
        post(LocalSales, -10000);
        post(Returns, 100);
        post(OutSales, -3000);
        post(Rent, 1500, 2);
        post(DiscRcvd, -200, 2);
        post(DiscRev, 200, 2);
        post(Interest, -700, 2);
        post(Commission, 50, 2);
    }
    void capital()
    {
        opening(Ravi, -10000, 1);
        opening(Sita, -5000, 1);
        opening(Cash, 15000, 1);
    }
    void share(qint64 act, int cost, double s)
    {
        mst().execute("INSERT INTO ActExt (ActExtId, ActId, CostId, CapShare) VALUES "
                      "((SELECT IFNULL(MAX(ActExtId), 0) + 1 FROM ActExt), ?, ?, ?)",
                      {act, cost, s});
    }

    QStringList rows(qint64 run)
    {
        return dumpRows(work(), QStringLiteral("SELECT SrNo, Sec, Part1, printf('%.2f', val1), GrpId1, ActId1, Part2, "
                                               "printf('%.2f', val2), GrpId2, ActId2 FROM PLStd WHERE PLStdId = %1 "
                                               "ORDER BY SrNo")
                                    .arg(run));
    }

    qint64 m_no = 100;
};

} // namespace vv::test
