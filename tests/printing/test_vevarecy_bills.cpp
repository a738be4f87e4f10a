// The vevarecy layouts printing saved bills: formats 3 and 18 against their
// golden files (a wholesale bill of four lines: a name of 100 characters, a
// product that is gone, lines at 5 % and 12.5 %, a line from a challan; and
// a retail cash bill with a patient and a doctor), what the reader gives the
// layouts (the party of a cash bill, its ledger balance, the patient), and a
// kind a layout does not print.

#include "printing/textbill/textbill.h"
#include "textbill_fixture.h"

using namespace vv;
using vv::test::readAll;
using vv::test::scripted;

namespace {

class VevarecyBills : public test::TextBillTest {
protected:
    void SetUp() override
    {
        TextBillTest::SetUp();
        mst().execute("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, 1, 'Paracetamol 500'), (2, 1, ?), "
                      "(3, 1, 'Cough Syrup 100 ml')",
                      {kLongName});
        mst().execute("INSERT INTO PrdMst4 (PrdId4, NewId, PrdName4) VALUES (1, 1, 'Cipla Limited')");
        mst().execute("UPDATE PrdMst SET PrdId1 = 1, PrdId4 = 1 WHERE PrdId = 501");
        mst().execute("UPDATE PrdMst SET PrdId1 = 2, PrdId4 = 1 WHERE PrdId = 601");
        mst().execute("UPDATE PrdMst SET PrdId1 = 3 WHERE PrdId = 502");
    }

    // S/5 to Ramesh Stores: goods 283.00, line taxes 16.65, a line discount
    // of 5, bill discount 10, tax 13, other additions 2, rounding 0.35: 300.00.
    qint64 savedWholesale()
    {
        itemdocs::ItemDoc d = creditBill();
        d.DiscVal = 10;
        d.STaxVal = 13;
        d.AddOthVal = 2;
        d.STaxType = "1";
        d.RoundUp = 0.35;
        d.DispThrough = "By Road";
        itemdocs::ItemLine a = line(1, Loose, Strip, 10, 0, 12.5);
        a.MRPRate = 15;
        a.ExRate = 5;
        a.ExPUnit = 6.25;
        itemdocs::ItemLine b = line(2, Long, Strip, 2, 1, 45);
        b.Disc1Val = 5;
        b.ExRate = 12.5;
        b.ExPUnit = 10;
        itemdocs::ItemLine gone = line(3, Boxed, Strip, 3, 0, 20);
        itemdocs::ItemLine fromChallan = line(4, Loose, Strip, 1, 0, 8);
        fromChallan.ExRate = 5;
        fromChallan.ExPUnit = 0.4;
        d.lines = {a, b, gone, fromChallan};
        d.netAmount = 300;
        const qint64 id = saved(d);
        year().execute("DELETE FROM PatInfo");
        // The third line's product is gone from the masters; the fourth came from challan DC7.
        year().execute("UPDATE SPDet SET PrdId = 999 WHERE SpId = ? AND SrNo = 3", {id});
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, UpStk) "
                       "VALUES (?, 1, 1, 1, 95, '2024-05-20', 'DC', 7, '1')",
                       {id + 100});
        year().execute("UPDATE SPDet SET LnkTrnId = ?, LnkDocNo = 'DC7' WHERE SpId = ? AND SrNo = 4", {id + 100, id});
        return id;
    }

    // R/1, cash, for Kiran Medicals (no address row), the doctor and the
    // patient typed on it: 100.50 and rounding -0.50.
    qint64 savedRetail()
    {
        itemdocs::ItemDoc d = retailBill();
        d.CNTId = 11;
        d.VehNo = "Dr. Menon";
        d.TPTName = "Anil Kumar";
        d.RoundUp = -0.5;
        itemdocs::ItemLine a = line(1, Loose, Strip, 4, 0, 2.5);
        a.ExRate = 5;
        a.ExPUnit = 0.5;
        itemdocs::ItemLine b = line(2, Boxed, Strip, 1, 0, 80);
        b.ExRate = 12.5;
        b.ExPUnit = 10;
        d.lines = {a, b};
        d.netAmount = 100;
        const qint64 id = saved(d);
        year().execute("DELETE FROM PatInfo");
        year().execute("INSERT INTO PatInfo (PatInfoId, SPId, PatName, PatAdd1, PatCity, DrName) "
                       "VALUES (1, ?, 'Anil Kumar', '7 Temple Road', 'Aluva', 'Dr. Menon')",
                       {id});
        return id;
    }
};

TEST_F(VevarecyBills, BillsPrintAsTheirGoldenFiles)
{
    struct Case {
        QString layout, file;
        bool wholesale;
        int format = 0;
        QString golden = {};
    };
    const std::vector<Case> cases = {
        {"mdlCntr8X6Ph", "Cntr8X6.txt", true},
        {"mdlCntr8X6Ph", "Cntr8X6.txt", false},
        {"mdlLintro", "Lintro.txt", true},
        {"mdlLintro", "Lintro.txt", false},
        {"mdlDulmarGen", "DulmarGen.txt", true, 8},
        {"mdlDulmarGen", "DulmarGen.txt", false, 8},
        // Format 12 prints as 8, format 16 without the ledger balance.
        {"mdlDulmarGen", "DulmarGen.txt", true, 12, "wholesale.txt"},
        {"mdlDulmarGen", "DulmarGen.txt", true, 16, "wholesale_16.txt"},
        {"mdlDulmarGen", "DulmarGen.txt", false, 12, "retail.txt"},
        {"mdlDulmarGen", "DulmarGen.txt", false, 16, "retail_16.txt"},
        {"mdlDulmarCash", "DulmarCash.txt", true},
        {"mdlDulmarCash", "DulmarCash.txt", false},
        {"mdlPemrose8X6", "Pemrose.txt", true},
        {"mdlPemrose8X6", "Pemrose.txt", false},
        {"mdlKestro8X6", "Kestro8X6.txt", true},
        {"mdlKestro8X6", "Kestro8X6.txt", false},
        {"mdlKestro5X6", "Kestro5X6.txt", true},
        {"mdlKestro5X6", "Kestro5X6.txt", false},
        {"MdlAmberlo", "Amberlo.txt", true},
        // A cash bill for a party without an address row: a head one line
        // shorter leaves the body one line more.
        {"mdlSorvene", "Sorvene.txt", true},
        {"mdlSorvene", "Sorvene.txt", false},
        {"mdlDulmarDC", "DulmarDC.txt", true, 9},
        {"mdlDulmarDC", "DulmarDC.txt", true, 11},
    };
    for (const Case& c : cases) {
        const QString name = !c.golden.isEmpty() ? c.golden : c.wholesale ? "wholesale.txt" : "retail.txt";
        SCOPED_TRACE((c.layout + "/" + name + " " + QString::number(c.format)).toStdString());
        resetYear();
        clearPort();
        const qint64 id = c.wholesale ? savedWholesale() : savedRetail();
        ASSERT_TRUE(printing::textbill::printBill({c.layout, c.format, c.wholesale ? 93 : 210, id}));
        const QByteArray expected = golden(c.layout, name);
        EXPECT_EQ(readAll(billFile(c.file)), expected);
        EXPECT_EQ(sent(), expected);
    }
}

// The vevarecy challan DC/7 in the Dulmar challan layout: the company block,
// the receipt and the jurisdiction in format 9 only.
TEST_F(VevarecyBills, TheDulmarChallanOfAVevarecyChallan)
{
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, Act1Id, CNTId, UpStk) "
                   "VALUES (70, 1, 1, 1, 95, '2024-05-20', 'DC', 7, 10, 10, '1')");
    year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Qty1, UnitId, Rate, MRPRate, ExRate, ExPUnit) "
                   "VALUES (701, 70, 1, 501, 5, 1, 1, 10, 12, 5, 2.5), (702, 70, 2, 999, 2, 0, 1, 7.5, 0, 0, 0)");
    for (const int format : {9, 11}) {
        SCOPED_TRACE(format);
        clearPort();
        ASSERT_TRUE(printing::textbill::printBill({"mdlDulmarDC", format, 95, 70}));
        const QByteArray expected = golden("mdlDulmarDC", QString("challan_%1.txt").arg(format));
        EXPECT_EQ(readAll(billFile("DulmarDC.txt")), expected);
        EXPECT_EQ(sent(), expected);
    }
}

// A wholesale bill of 15 lines in format 8: 14 fill page 1, the last line
// and the tax summary open page 2; both pages are 36 lines.
TEST_F(VevarecyBills, ADulmarBillOfTwoPages)
{
    const qint64 id = saved(linesBill(15));
    ASSERT_TRUE(printing::textbill::printBill({"mdlDulmarGen", 8, 93, id}));
    const QList<QByteArray> lines = linesOf(sent());
    ASSERT_EQ(lines.size(), 72);
    EXPECT_TRUE(lines[35].contains("Page No 1"));
    EXPECT_TRUE(lines[46].contains(" B/F "));
    EXPECT_TRUE(lines[47].contains("   15 "));
    EXPECT_TRUE(lines.last().trimmed().endsWith("been paid or shall be paid."));
}

// Amberlo and the Dulmar challan print no retail bill: the message, no bill
// file and nothing sent.
TEST_F(VevarecyBills, AKindALayoutDoesNotPrintSendsNothing)
{
    const qint64 id = savedRetail();
    for (const auto& [layout, file] : {std::pair{"MdlAmberlo", "Amberlo.txt"}, std::pair{"mdlDulmarDC", "DulmarDC.txt"}}) {
        SCOPED_TRACE(layout);
        scripted().expect("Either selected printing format is not valid OR format not selected.", ui::vbOK);
        EXPECT_FALSE(print(layout, 210, id));
        EXPECT_FALSE(QFile::exists(billFile(file)));
        EXPECT_TRUE(sent().isEmpty());
    }
}

// The Kestro doctor: the account IssTime leads with, empty when that
// account is gone, and VehNo when IssTime leads with no id.
TEST_F(VevarecyBills, TheKestroDoctorByIssTime)
{
    struct Case {
        const char* issTime;
        QByteArray doctor;
    };
    for (const Case& c : {Case{"11", "Kiran Medicals"}, Case{"999", ""}, Case{"00:00", "Dr. Menon"}, Case{"", "Dr. Menon"}}) {
        SCOPED_TRACE(c.issTime);
        resetYear();
        const qint64 id = savedRetail();
        year().execute("UPDATE SP SET IssTime = ? WHERE SPId = ?", {QString::fromLatin1(c.issTime), id});
        ASSERT_TRUE(print("mdlKestro8X6", 210, id));
        const QList<QByteArray> lines = linesOf(readAll(billFile("Kestro8X6.txt")));
        ASSERT_GT(lines.size(), 4);
        const QByteArray expected = "Dr. Name: " + c.doctor;
        EXPECT_EQ(lines[4].mid(35).trimmed(), expected.trimmed());
    }
}

} // namespace
