#pragma once
// A company open with its year 1 April 2024 - 31 March 2025, three parties,
// and bills written straight into the year file as the entry windows store
// them: a header in SP, lines in SPDet with the tax kind in PrdExt5, the rate
// in ExRate and the tax in ExPUnit.
//
//   Arun Medicals  (101)  LST "LST-101", CST "CST-101"
//   Bharat Pharma  (102)  LST "LST-102", CST ""
//   Cash           (103)  no detail row

#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QString>
#include <cmath>
#include <vector>

namespace vv::test {

struct VatLine {
    QString kind;  // PrdExt5; "<null>" for Null
    double rate;   // ExRate
    double value;  // Qty 1 x Rate value
    double tax;    // ExPUnit
    double disc2 = 0;
    double disc3 = 0;  // Disc3Val
};
struct VatHeader {
    double totVal = 0, addOth = 0, disc = 0, lessOth = 0, roundUp = 0;
    double sTaxRate = -1;  // -1: Null, the tax entered per line
    QString billNo;
    QString billDate;  // ISO
    QString sTaxType;   // STaxType; empty for Null
    double sTaxVal = 0;  // the footer's tax
};


class VatTest : public OpenCompanyTest {
protected:
    enum : qint64 { Arun = 101, Bharat = 102, Cash = 103 };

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
        c.gCompLine1.clear();
        c.gCompLine2.clear();
        for (auto [id, name] : std::vector<std::pair<qint64, QString>>{
                 {Arun, "Arun Medicals"}, {Bharat, "Bharat Pharma"}, {Cash, "Cash"}})
            mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES (?, 1, 1, 1, ?, 4)",
                          {id, name});
        mst().execute("INSERT INTO ActDet (ActId, BSTNo, CSTNo) VALUES (101, 'LST-101', 'CST-101'), (102, 'LST-102', NULL)");
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }

    using Line = VatLine;
    using Header = VatHeader;

    qint64 bill(int kind, const QString& pref, int no, const QString& isoDate, qint64 party,
                const std::vector<Line>& lines, const Header& h = {}, qint64 act2 = 0)
    {
        const qint64 id = ++m_doc;
        year().execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocId, DocDate, Act1Id, Act2Id, "
                       "TOTVal, AddOthVal, DiscVal, LessOthVal, RoundUp, STaxRate, BillNo, BillDate, STaxType, STaxVal) "
                       "VALUES (?, ?, ?, 1, 1, '1', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, pref, no, kind, isoDate, party, act2, h.totVal, h.addOth, h.disc, h.lessOth, h.roundUp,
                        h.sTaxRate < 0 ? db::Value() : db::Value(h.sTaxRate), h.billNo.isNull() ? db::Value() : db::Value(h.billNo),
                        h.billDate.isEmpty() ? db::Value() : db::Value(h.billDate),
                        h.sTaxType.isEmpty() ? db::Value() : db::Value(h.sTaxType), h.sTaxVal});
        int sr = 0;
        for (const Line& l : lines)
            year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Rate, Disc1Val, Disc2Val, ExRate, ExPUnit, "
                           "PrdExt5, Disc3Val) VALUES (?, ?, ?, 1, 1, ?, 0, ?, ?, ?, ?, ?)",
                           {++m_line, id, ++sr, l.value, l.disc2, l.rate, l.tax,
                            l.kind == "<null>" ? db::Value() : db::Value(l.kind), l.disc3});
        return id;
    }

    void clearBills()
    {
        year().execute("DELETE FROM SPDet");
        year().execute("DELETE FROM SP");
    }

    static qint64 paise(double v) { return std::llround(v * 100.0); }

    qint64 m_doc = 0, m_line = 0;
};

} // namespace vv::test
