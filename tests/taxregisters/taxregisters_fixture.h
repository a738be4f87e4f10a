#pragma once
// A company open with its year 1 April 2024 - 31 March 2025 and these
// documents written straight into the year file:
//
//   S1  93  05/04/2024  Arun Medicals (TIN-101)  account Sales A/c  cost Main Shop
//       tax type "1", rate 12.5, discount 10.00
//       Paracetamol 500  10 x 12.50          = 125.00  VAT 12.5 %  15.63
//       Cough Syrup       2 x 45.00 - 5.00   =  85.00  VAT 4 %      3.40
//   R1  210 20/04/2024  Bharat Pharma (TIN-102)  account Counter Sales  cost Branch
//       tax type "1", rate 4
//       Paracetamol 500   4 x 12.50          =  50.00  VAT 4 %      2.00
//   S2  93  02/05/2024  Arun Medicals  account Sales A/c  cost Main Shop
//       tax type "2", rate 12.5
//       Cough Syrup       1 x 45.00          =  45.00  CST 12.5 %   5.63
//   P1  92  10/04/2024  Bharat Pharma  account Purchase A/c   Paracetamol 8 x 10.00 = 80.00  VAT 4 %  3.20
//   T1  96  12/04/2024  Arun Medicals   Paracetamol 1 x 12.50 = 12.50, no tax type
//   C1  5   15/04/2024  Cash memo, Bharat Pharma  Amoxicillin 2 x 20.00 = 40.00, no tax
//
// Products: 1 Paracetamol 500 (group 7 Tablets, main group 3), 2 Cough Syrup
// (group 8 Liquids, main group 4), 3 Amoxicillin (group 9 Capsules, main group 3).

#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::test {

class TaxRegistersTest : public OpenCompanyTest {
protected:
    enum : qint64 { Arun = 101, Bharat = 102, SalesAc = 301, CounterAc = 302, PurchaseAc = 311 };

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        mst().execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                      "(901, 1, 'Sales Accounts', 'SALE'), (902, 1, 'Purchase Accounts', 'PURC')");
        for (auto [id, name, grp] : std::vector<std::tuple<qint64, QString, int>>{{Arun, "Arun Medicals", 4},
                                                                                 {Bharat, "Bharat Pharma", 5},
                                                                                 {SalesAc, "Sales A/c", 901},
                                                                                 {CounterAc, "Counter Sales", 901},
                                                                                 {PurchaseAc, "Purchase A/c", 902}})
            mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES (?, 1, 1, 1, ?, ?)",
                          {id, name, grp});
        mst().execute("INSERT INTO ActDet (ActId, BSTNo) VALUES (101, 'TIN-101'), (102, 'TIN-102')");
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (3, 1, 'Allopathy'), "
                      "(4, 1, 'Ayurveda')");
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (7, 1, 3, 'Tablets'), "
                      "(8, 1, 4, 'Liquids'), (9, 1, 3, 'Capsules')");
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId) VALUES "
                      "(1, 1, 1, 'Paracetamol 500', 7), (2, 1, 1, 'Cough Syrup', 8), (3, 1, 1, 'Amoxicillin', 9)");
        mst().execute("INSERT INTO CostMst (CostId, NewId, CostName) VALUES (1, 1, 'Main Shop'), (2, 1, 'Branch')");
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }
    db::Connection& work() { return *ctx().gCnWork; }

    struct Line {
        qint64 prd;
        double qty, rate, disc1, exRate, exPUnit;
        QString prdExt5;
    };
    struct Bill {
        int kind;
        QString pref;
        int no;
        QDate date;
        qint64 party, account, cost;
        QString taxType;
        double taxRate, disc = 0;
        std::vector<Line> lines;
    };

    qint64 bill(const Bill& b)
    {
        const qint64 id = ++m_doc;
        year().execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocId, DocDate, Act1Id, "
                       "Act2Id, CostId, STaxType, STaxRate, DiscVal, TOTVal, AddOthVal, LessOthVal, RoundUp, UpStk) "
                       "VALUES (?, ?, ?, 1, 1, '1', 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, '1')",
                       {id, b.pref, b.no, b.kind, b.date, b.party, b.account, b.cost, b.taxType, b.taxRate, b.disc});
        int sr = 0;
        for (const Line& l : b.lines)
            year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Rate, Disc1Val, Disc2Rate, ExRate, "
                           "ExPUnit, PrdExt5) VALUES (?, ?, ?, ?, ?, ?, ?, 99, ?, ?, ?)",
                           {++m_line, id, ++sr, l.prd, l.qty, l.rate, l.disc1, l.exRate, l.exPUnit, l.prdExt5});
        return id;
    }

    void bills()
    {
        bill({93, "S", 1, {2024, 4, 5}, Arun, SalesAc, 1, "1", 12.5, 10,
              {{1, 10, 12.50, 0, 12.5, 15.63, "1"}, {2, 2, 45.00, 5.00, 4, 3.40, "1"}}});
        bill({210, "R", 1, {2024, 4, 20}, Bharat, CounterAc, 2, "1", 4, 0, {{1, 4, 12.50, 0, 4, 2.00, "1"}}});
        bill({93, "S", 2, {2024, 5, 2}, Arun, SalesAc, 1, "2", 12.5, 0, {{2, 1, 45.00, 0, 12.5, 5.63, "2"}}});
        bill({92, "P", 1, {2024, 4, 10}, Bharat, PurchaseAc, 1, "1", 4, 0, {{1, 8, 10.00, 0, 4, 3.20, "1"}}});
        bill({96, "T", 1, {2024, 4, 12}, Arun, SalesAc, 1, "", 0, 0, {{1, 1, 12.50, 0, 0, 0, ""}}});
        bill({5, "C", 1, {2024, 4, 15}, Bharat, SalesAc, 1, "", 0, 0, {{3, 2, 20.00, 0, 0, 0, ""}}});
    }

    // Paracetamol: its own 5 %; Cough Syrup: its own 13.5 % from 15/04
    // (after the period's first day), so its group's 4 %.
    void definitions()
    {
        mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateDate, DefType, TaxType, TaxRate) VALUES "
                      "(1, 1, 1, '2024-01-01', '1', '1', 5), (2, 1, 2, '2024-04-15', '1', '1', 13.5), "
                      "(3, 1, 8, '2024-03-01', '2', '1', 4)");
    }

    qint64 m_doc = 0, m_line = 0;
};

} // namespace vv::test
