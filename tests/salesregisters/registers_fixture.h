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
//
// purchases() instead writes the purchase lines of the purchase rates (see there).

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

    // Groups as read: 7 Tablets (Paracetamol 500), 8 Liquids (Cough Syrup),
    // 9 Capsules (Amoxicillin, specification "250 mg"); product 4 in no
    // group, product 5 in a group that does not exist.
    void purchases()
    {
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, LocId, PrdName, PrdGrpId, PrdSpec) VALUES "
                      "(3, 1, 1, 'Amoxicillin', 9, '250 mg'), (4, 1, 1, 'Loose', NULL, ''), "
                      "(5, 1, 1, 'Orphan', 99, NULL)");
        // P 5, 10/04: header discount 10 %, tax 5 %; Paracetamol twice at 100 and 110, Amoxicillin quantity 0.
        const qint64 p5 = document(92, "P", 5, {2024, 4, 10}, Bharat, "", 0,
                                   {{1, 10, 100}, {1, 5, 110}, {3, 0, 40}, {4, 1, 9}, {5, 1, 9}});
        year().execute("UPDATE SP SET DiscRate = 10, STaxRate = 5 WHERE SPId = ?", {p5});
        year().execute("UPDATE SPDet SET RgEntNo = 'B1', RgPgNo = '03/2026' WHERE SpId = ? AND SrNo = 1", {p5});
        // No prefix, 05/04: Disc2Val holds the retail rate, the second discount is Disc3Val.
        const qint64 p12 = document(92, "", 12, {2024, 4, 5}, Bharat, "", 0, {{1, 2, 90, 10}});
        year().execute("UPDATE SP SET DocPref = NULL WHERE SPId = ?", {p12});
        year().execute("UPDATE SPDet SET Disc2Val = 150, Disc3Val = 20 WHERE SpId = ?", {p12});
        // A purchase kind with a colour.
        const qint64 c1 = document(13, "C", 1, {2024, 4, 12}, Bharat, "", 0, {{2, 1, 45}});
        year().execute("UPDATE SPDet SET RgEntNo = 'Red' WHERE SpId = ?", {c1});
        // Not listed: a GRN, a purchase return, a sale, another company's purchase.
        document(94, "G", 1, {2024, 4, 11}, Bharat, "", 0, {{1, 3, 99}});
        document(97, "R", 1, {2024, 4, 11}, Bharat, "", 0, {{1, 3, 99}});
        document(93, "S", 1, {2024, 4, 11}, Arun, "", 0, {{1, 3, 99}});
        const qint64 other = document(92, "X", 1, {2024, 4, 11}, Bharat, "", 0, {{1, 3, 99}});
        year().execute("UPDATE SP SET NewId = 2 WHERE SPId = ?", {other});
    }
    qint64 m_doc = 0, m_line = 0;
};

} // namespace vv::test
