#pragma once
// The ledger fixture with a cash account, two expense accounts and a sales
// account, the company header of the prints, and the day-to-day example of
// the cash book: an opening of 1000 Dr, a receipt of 500 on 10/05/2024 and a
// payment of 200 on the next day.

#include "ledger_fixture.h"

namespace vv::test {

class CashTest : public LedgerTest {
protected:
    enum : qint64 { Cash = 110, Rent, Wages, Sales };

    void SetUp() override
    {
        LedgerTest::SetUp();
        for (auto [id, code, name, grp] : std::vector<std::tuple<qint64, QString, QString, int>>{
                 {Cash, "CS1", "Counter Cash", 2},
                 {Rent, "EX1", "Shop Rent", 9},
                 {Wages, "EX2", "Wages", 9},
                 {Sales, "SL1", "Counter Sales", 6}}) {
            mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                          "VALUES (?, 1, 1, 1, ?, ?, ?)",
                          {id, name, grp, code});
        }
        mst().execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'Main Shop')");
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
    }

    void cashExample(const QString& narration = QString())
    {
        opening(Cash, 1000);
        m_receipt = voucher("67", "R", 1, {2024, 5, 10}, Cash, "1", 500, {{A, "2", 500}}, narration);
        m_payment = voucher("68", "P", 1, {2024, 5, 11}, Cash, "2", 200, {{D, "1", 200}});
    }
};

} // namespace vv::test
