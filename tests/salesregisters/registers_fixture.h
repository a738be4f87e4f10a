#pragma once
// A company open with its year 1 April 2024 - 31 March 2025 and three sales
// invoices (kind 93) written straight into the year file as the sales window
// stores them, with one purchase that no sales register may show:
//
//   S1  05/04/2024  Arun Medicals  area "07"  salesman Ravi
//       1 Paracetamol 500  10 x 12.50           = 125.00
//       2 Cough Syrup       2 x 45.00 - 5.00    =  85.00
//       discount 10.00, tax 12.00               net 212.00
//   S2  20/04/2024  Bharat Pharma  area "2"
//       1 Paracetamol 500   4 x 12.50           =  50.00
//       tax 2.50, round up 0.50                 net  53.00
//   S3  02/05/2024  Arun Medicals  area "7"  salesman Ravi
//       1 Cough Syrup       1 x 45.00           =  45.00   net 45.00
//   P1  10/04/2024  Bharat Pharma  (purchase, kind 92)  100.00

#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::test {

class RegistersTest : public OpenCompanyTest {
protected:
    enum : qint64 { Arun = 101, Bharat = 102, Ravi = 201 };

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompPhone = "0484 220011";
        for (auto [id, name, grp] : std::vector<std::tuple<qint64, QString, int>>{
                 {Arun, "Arun Medicals", 4}, {Bharat, "Bharat Pharma", 5}, {Ravi, "Ravi Kumar", 23}})
            mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES (?, 1, 1, 1, ?, ?)",
                          {id, name, grp});
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (3, 1, 'Allopathy'), "
                      "(4, 1, 'Ayurveda')");
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (7, 1, 3, 'Tablets'), "
                      "(8, 1, 4, 'Liquids'), (9, 1, 3, 'Capsules')");
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId) VALUES "
                      "(1, 1, 1, 'Paracetamol 500', 7), (2, 1, 1, 'Cough Syrup', 8)");
        mst().execute("INSERT INTO AreaMst (AreaId, NewId, AreaName) VALUES (7, 1, 'North Zone'), (2, 1, 'South Zone')");
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }
    db::Connection& work() { return *ctx().gCnWork; }

    struct Line {
        qint64 prd;
        double qty, rate, disc1 = 0;
    };

    qint64 document(int kind, const QString& pref, int no, const QDate& date, qint64 party, const QString& area,
                    qint64 salesman, const std::vector<Line>& lines, double disc = 0, double tax = 0,
                    double roundUp = 0)
    {
        const qint64 id = ++m_doc;
        year().execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocId, DocDate, Act1Id, "
                       "RemvTime, SManId, DiscVal, STaxVal, RoundUp) VALUES (?, ?, ?, 1, 1, '1', 1, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, pref, no, kind, date, party, area, salesman, disc, tax, roundUp});
        int sr = 0;
        for (const Line& l : lines)
            year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Rate, Disc1Val) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {++m_line, id, ++sr, l.prd, l.qty, l.rate, l.disc1});
        return id;
    }

    void threeBills()
    {
        document(93, "S", 1, {2024, 4, 5}, Arun, "07", Ravi, {{1, 10, 12.50}, {2, 2, 45.00, 5.00}}, 10, 12);
        document(92, "P", 1, {2024, 4, 10}, Bharat, "", 0, {{1, 8, 12.50}});
        document(93, "S", 2, {2024, 4, 20}, Bharat, "2", 0, {{1, 4, 12.50}}, 0, 2.50, 0.50);
        document(93, "S", 3, {2024, 5, 2}, Arun, "7", Ravi, {{2, 1, 45.00}});
    }

    qint64 m_doc = 0, m_line = 0;
};

} // namespace vv::test
