// Whole bills of the vevarecy tax-invoice layouts, line by line, for one
// small bill worked by hand: S/5 of 01/06/2024, 30 days, party Ramesh Stores
// with an address row, margins 0, two lines:
//   1: Paracetamol 500-Tab (maker Cipla Ltd), 10 strips + 1 free at 12.50,
//      discount 5.00, tax 5 % 6.00, MRP 15, batch B123456789XYZ, expiry 06/2026;
//   2: a three-part name of 55 characters (maker Sun Pharmaceutical), 3 at
//      40.00, tax 12.5 % 15.00, MRP 50, batch A77, no expiry;
// bill discount 10, tax 2, add 3, less 1, turnover tax 0.50, rounding 0.50.
// Gross 245.00; line amounts with tax 126.00 and 135.00 (261.00); net
// 261 - 10 + 2 + 3 - 1 + 0.50 + 0.50 = 256.00.

#include "common/context.h"
#include "common/libprint.h"
#include "printing/textbill/frame.h"
#include "printing/textbill/layouts.h"
#include "textbill_company.h"

#include <gtest/gtest.h>

using namespace vv;
using namespace vv::printing;
using textbill::PrintDoc;
using textbill::PrintLine;
using textbill::PrintParty;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString c14(QChar(14)), c15(QChar(15)), c18(QChar(18));

QString sp(int n) { return QString(n, u' '); }
// A text cut to n and padded after (in n) or before (right n).
QString in(int n, const QString& t) { return t.left(n).leftJustified(n); }
QString rt(int n, const QString& t) { return t.left(n).rightJustified(n); }
QString dashes(int n) { return QString(n, u'-'); }

const QString kDeclaration = QStringLiteral(
    "I /We hereby certify that my/our registration certificate under "
    "the Maharashtra Value Added Tax Act 2005 is in force on the date "
    "on which the sale of goods specified in this Tax Invoice made by me/us "
    "and that the transaction of sale covered by this tax invoice has been "
    "effected by me/us and it shall be accounted for in the turnover of sales "
    "while filling of return and the due tax. If any, payable on the sale has "
    "been paid or shall be paid.");

QStringList declarationLines()
{
    return {c15 + "  " + in(132, kDeclaration.mid(0, 129)), c15 + "  " + in(132, kDeclaration.mid(129, 132)),
            c15 + "  " + in(132, kDeclaration.mid(261, 131)), c15 + "  " + in(132, kDeclaration.mid(392, 130))};
}

class VevarecySheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        test::setBillCompany(ctx());
        test::setBillS5(doc);
        itemdocs::ItemDoc& h = doc.header;
        h.DispThrough = "By Road";
        h.STaxType = "1";
        h.DiscVal = 10;
        h.STaxVal = 2;
        h.AddOthVal = 3;
        h.LessOthVal = 1;
        h.TOTVal = 0.5;
        h.RoundUp = 0.5;
        h.TPTName = "Anu Joseph";
        PrintParty& p = doc.party;
        p.add3 = "Near Temple";
        p.bstNo = "B-11";
        p.cstNo = "C-22";
        p.exRegNo = "KL-DL-9";
        doc.balance = 1234.5;
        doc.doctor = "Dr. Rao";

        PrintLine a;
        a.item.SrNo = 1;
        a.item.PrdId = 1;
        a.item.Qty = 10;
        a.item.Qty1 = 1;
        a.item.Rate = 12.5;
        a.item.Disc1Val = 5;
        a.item.ExRate = 5;
        a.item.ExPUnit = 6;
        a.item.MRPRate = 15;
        a.item.RgEntNo = "B123456789XYZ";
        a.item.RgPgNo = "30/Jun/2026";
        a.parts = {"Paracetamol 500", "Tab", "", "Cipla Ltd", ""};
        a.product = true;
        a.unit = "Strip";
        PrintLine b;
        b.item.SrNo = 2;
        b.item.PrdId = 2;
        b.item.Qty = 3;
        b.item.Rate = 40;
        b.item.ExRate = 12.5;
        b.item.ExPUnit = 15;
        b.item.MRPRate = 50;
        b.item.RgEntNo = "A77";
        b.parts = {"Amoxicillin Clavulanate Dispersible", "Tablets IP", "228.5 mg", "Sun Pharmaceutical", "Strip"};
        b.product = true;
        b.unit = "Strip";
        doc.lines = {a, b};
    }
    void TearDown() override { resetContext(); }

    QStringList render(const char* name, int kind = 93) const
    {
        const textbill::Layout* l = textbill::findLayout(QString::fromLatin1(name));
        EXPECT_TRUE(l);
        const textbill::KindPlan* plan = l->plan(kind);
        EXPECT_TRUE(plan);
        return textbill::render(l->frame, *plan, doc, ctx(), {}, kind, 0);
    }

    static void expectLines(const QStringList& got, const QStringList& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (qsizetype i = 0; i < want.size(); ++i)
            EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    }

    // The company and party lines 5 to 8 of the Pemrose and Amberlo heads.
    static QStringList companyAndParty()
    {
        return {" " + in(32, "Kochi - 682001") + "  " + in(45, "Ernakulam North"),
                " " + in(32, "Phone : 0484 220011, ") + "  " + in(45, "Kochi"),
                " " + c15 + in(58, "CST-5678 LST-1234") + " " + in(75, "B.S.T. No.: B-11  C.S.T. No.: C-22") + " ",
                c18 + " " + c15 + in(58, "DL No.: DL-20/123") + " " + in(30, "DL No.: KL-DL-9")
                    + in(30, "DEL/TRP.: By Road")};
    }

    static QStringList wordsAndDeclaration(const QString& words)
    {
        return QStringList{"  Amount Chargable (In Words) : " + in(47, words.left(45)), "  " + in(76, words.mid(45, 76)),
                           "  " + c15 + in(45, "Subject to Kochi Jurisdiction") + "  " + c18
                               + rt(50, "Tarnvale Medicals  "),
                           dashes(80)}
               + declarationLines();
    }

    PrintDoc doc;
};

// The term, the makers, the part-list names cut at 40 with the rest on a
// line of 16 blanks, the batch cut to 10, the expiry as MM/yyyy, the fill
// to 13 body lines, and the footer's discount and tax of the header only.
TEST_F(VevarecySheets, PemroseTaxInvoice)
{
    const QString words = VxToWords(256, 0);
    QStringList want{
        dashes(80),
        c14 + c15 + " Tarnvale Medicals",
        c18 + " " + in(32, "12 Mill Road") + "  " + in(17, "Inv. No:S5") + " " + in(15, "Date:01/06/2024") + " "
            + in(11, "TERM:CREDIT"),
        " " + in(32, "Near Bus Stand") + "  " + in(45, "Name: Ramesh Stores")};
    want << companyAndParty();
    want << c18 + dashes(80)
         << c15 + " " + in(5, "Sr No") + " " + in(6, "MFR BY") + " " + in(40, "Medicine Name") + " " + in(5, "Unit") + " "
                + in(12, "Batch No") + " " + in(8, "Exp.Date") + " " + rt(8, "MRP Rate") + " " + rt(6, "Qty") + " "
                + rt(6, "Fr Qty") + " " + rt(8, "Rate") + " " + rt(6, "Tax Rt") + " " + rt(10, "Amount")
         << c18 + dashes(80);
    want << c15 + " " + rt(5, "1 ") + " " + in(6, "Cipla ") + " " + in(40, "Paracetamol 500-Tab-") + " " + "Strip" + " "
                + in(12, "B123456789") + " " + in(8, "06/2026") + rt(9, "15.00") + " " + rt(6, "10.00") + " "
                + rt(6, "1.00") + " " + rt(8, "12.50") + " " + rt(6, "5%") + " " + rt(10, "126.00")
         << c15 + " " + rt(5, "2 ") + " " + "Sun Ph" + " " + "Amoxicillin Clavulanate Dispersible-Tabl" + " " + "Strip"
                + " " + in(12, "A77") + " " + sp(8) + rt(9, "50.00") + " " + rt(6, "3.00") + " " + rt(6, "0.00") + " "
                + rt(8, "40.00") + " " + rt(6, "12.5%") + " " + rt(10, "135.00")
         << sp(16) + in(38, "ets IP-228.5 mg");
    for (int i = 0; i < 36 - 23 - 3; ++i)
        want << QString();
    want << c18 + dashes(80)
         << c18 + " " + in(10, "Discount") + ": " + rt(10, "10.00") + "  " + in(10, "VAT ") + ": " + rt(10, "2.50") + " "
                + c15 + "  Total:" + rt(6, "13.00") + " " + rt(6, "1.00") + sp(17) + rt(10, "261.00")
         << c18 + " " + in(12, "Add Other: ") + rt(10, "3.00") + "  " + in(12, "Less Other: ") + rt(10, "1.00") + "  "
                + in(12, "Net Amount: ") + rt(10, "256.00")
         << c18 + dashes(80);
    want << wordsAndDeclaration(words);
    expectLines(render("mdlPemrose8X6"), want);

    // A party of a cash group: the term reads CASH.
    doc.party.cash = true;
    EXPECT_EQ(render("mdlPemrose8X6")[2].right(11), in(11, "TERM:CASH"));
    // A kind 12 document prints its own term, none, never the last bill's.
    doc.party.cash = false;
    render("mdlPemrose8X6");
    EXPECT_EQ(render("mdlPemrose8X6", 12)[2].right(11), in(11, "TERM:"));
}

// The company and "TAX INVOICE" on one line, the due date, the expiry as
// MMM/yyyy, the batch cut to 12, and the footer's discount and tax that
// add the lines' to the header's: discount 5 + 10, tax 6 + 15 + 2 + 0.50.
TEST_F(VevarecySheets, AmberloTaxInvoice)
{
    const QString words = VxToWords(256, 0);
    QStringList want{
        dashes(80), c14 + c15 + " " + in(45, "Tarnvale Medicals") + in(12, "TAX INVOICE"),
        c18 + " " + in(32, "12 Mill Road") + "  " + in(24, "Inv. No:S5") + " " + in(20, "Bill Date:01/06/2024"),
        " " + in(32, "Near Bus Stand") + "  " + in(27, "Name: Ramesh Stores") + " " + in(17, "Due Dt:01/07/2024")};
    want << companyAndParty();
    want << c18 + dashes(80)
         << c15 + " " + in(5, "Sr No") + " " + in(6, "MFR BY") + " " + in(40, "Medicine Name") + " " + in(5, "Unit") + " "
                + in(12, "Batch No") + " " + in(9, "Exp.Date") + " " + rt(9, "MRP Rate") + " " + rt(6, "Qty") + " "
                + rt(6, "Free") + " " + rt(8, "Rate") + " " + rt(6, "Tax") + " " + rt(10, "Amount")
         << c18 + dashes(80);
    want << c15 + " " + rt(5, "1 ") + " " + in(6, "Cipla ") + " " + in(40, "Paracetamol 500-Tab-") + " " + "Strip" + " "
                + "B123456789XY" + " " + in(9, "Jun/2026") + " " + rt(9, "15.00") + " " + rt(6, "10.00") + " "
                + rt(6, "1.00") + " " + rt(8, "12.50") + " " + rt(6, "5%") + " " + rt(10, "126.00")
         << c15 + " " + rt(5, "2 ") + " " + "Sun Ph" + " " + "Amoxicillin Clavulanate Dispersible-Tabl" + " " + "Strip"
                + " " + in(12, "A77") + " " + sp(9) + " " + rt(9, "50.00") + " " + rt(6, "3.00") + " " + rt(6, "0.00")
                + " " + rt(8, "40.00") + " " + rt(6, "12.5%") + " " + rt(10, "135.00")
         << sp(16) + in(38, "ets IP-228.5 mg");
    for (int i = 0; i < 36 - 23 - 3; ++i)
        want << QString();
    want << c18 + dashes(80)
         << c18 + " " + in(10, "Discount") + ": " + rt(10, "15.00") + "  " + in(10, "Total VAT ") + ": "
                + rt(10, "23.50") + " " + c15 + rt(10, "  Item :  ") + rt(8, "13.00") + " " + rt(6, "1.00") + sp(17)
                + rt(10, "261.00")
         << c18 + " " + in(12, "Add Other : ") + rt(10, "3.00") + "  " + in(12, "Less Other: ") + rt(10, "1.00") + "  "
                + in(12, "Net Amount: ") + rt(10, "256.00")
         << c18 + dashes(80);
    want << wordsAndDeclaration(words);
    expectLines(render("MdlAmberlo"), want);
}

// The retail invoices: the patient and the doctor in the head, no MRP,
// free or tax column, names cut at 50 (8 inch) or 20 (5 inch). Their net
// holds the turnover tax and the rounding: 256.00.
TEST_F(VevarecySheets, KestroTwins)
{
    const QString words = VxToWords(256, 0);
    const QStringList wide = render("mdlKestro8X6");
    ASSERT_EQ(wide.size(), 36);
    const QStringList wideHead{
        dashes(80),
        c14 + c15 + " Tarnvale Medicals",
        c18 + " " + in(32, "12 Mill Road") + "  " + in(17, "Inv. No:S5") + " " + in(15, "Date:01/06/2024") + " "
            + in(11, "TERM:CREDIT"),
        " " + in(32, "Near Bus Stand") + "  " + in(45, "Pat Name: Anu Joseph"),
        " " + in(32, "Kochi - 682001") + "  " + in(45, "Dr. Name: Dr. Rao"),
        " " + in(32, "Phone : 0484 220011, "),
        " " + c15 + in(58, "LST-1234 CST-5678"),
        c18 + " " + c15 + in(58, "DL No.: DL-20/123") + " " + sp(30) + in(30, "DEL/TRP.: By Road"),
        c18 + dashes(80),
        c15 + "  " + in(5, "Sr No") + " " + in(7, "MFR BY") + " " + in(50, "Medicine Name") + " " + in(6, "Unit") + " "
            + in(14, "Batch No") + " " + in(10, "Exp.Date") + " " + rt(8, "Qty") + " " + rt(10, "Rate") + " "
            + rt(12, "Amount"),
        c18 + dashes(80)};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(wide[i], wideHead[i]) << "line " << i + 1;
    EXPECT_EQ(wide[11], c15 + "  " + rt(5, "1 ") + " " + "Cipla L" + " " + in(50, "Paracetamol 500-Tab-") + " "
                            + in(6, "Strip") + " " + in(14, "B123456789") + " " + in(10, "06/2026") + " "
                            + rt(8, "10.00") + " " + rt(10, "12.50") + " " + rt(12, "126.00"));
    EXPECT_EQ(wide[12], c15 + "  " + rt(5, "2 ") + " " + "Sun Pha" + " "
                            + "Amoxicillin Clavulanate Dispersible-Tablets IP-228" + " " + in(6, "Strip") + " "
                            + in(14, "A77") + " " + sp(10) + " " + rt(8, "3.00") + " " + rt(10, "40.00") + " "
                            + rt(12, "135.00"));
    EXPECT_EQ(wide[13], sp(18) + in(48, ".5 mg"));
    const QStringList wideFoot{
        c18 + dashes(80),
        c18 + " " + in(10, "Discount") + ": " + rt(10, "10.00") + "  " + in(10, "VAT ") + ": " + rt(10, "2.00") + "  "
            + c15 + rt(15, "  Total:  ") + rt(9, "13.00") + sp(12) + rt(12, "261.00"),
        c18 + " " + in(12, "Add Other: ") + rt(10, "3.00") + "  " + in(12, "Less Other: ") + rt(10, "1.00") + "  "
            + in(12, "Net Amount: ") + rt(16, "256.00"),
        c18 + dashes(80),
        "  Amount Chargable (In Words) : " + in(47, words.left(45)),
        "  " + in(76, words.mid(45, 76)),
        "  " + in(76, words.mid(121, 76)),
        "  " + c15 + in(45, "Subject to Kochi Jurisdiction") + "  " + c18 + rt(50, "Tarnvale Medicals  "),
        c18 + dashes(80)};
    EXPECT_EQ(wide.mid(14, 36 - 20 - 3), QStringList(13, QString()));
    EXPECT_EQ(wide.mid(27), wideFoot);

    const QString ind = c15 + "  ";
    const QStringList narrow = render("mdlKestro5X6");
    ASSERT_EQ(narrow.size(), 36);
    EXPECT_EQ(narrow[0], dashes(50));
    EXPECT_EQ(narrow[2], ind + in(32, "12 Mill Road") + "  " + in(17, "Inv. No:S5") + " " + in(15, "Date:01/06/2024")
                             + " " + in(11, "TERM:CREDIT"));
    EXPECT_EQ(narrow[6], ind + in(78, "LST-1234 CST-5678"));
    EXPECT_EQ(narrow[7], ind + in(40, "DL No.: DL-20/123") + " " + sp(8) + in(30, "DEL/TRP.: By Road"));
    EXPECT_EQ(narrow[9], ind + in(4, "SrNo") + " " + in(6, "MFR BY") + " " + in(20, "Medicine Name") + " "
                             + in(4, "Unit") + " " + in(8, "Batch No") + " " + in(7, "Exp.Dt") + " " + rt(5, "Qty") + " "
                             + rt(8, "Rate") + " " + rt(9, "Amount"));
    EXPECT_EQ(narrow[11], ind + rt(4, "1 ") + " " + "Cipla " + " " + "Paracetamol 500-Tab-" + " " + "Stri" + " "
                              + "B1234567" + " " + "06/2026" + " " + rt(5, "10.00") + " " + rt(8, "12.50") + " "
                              + rt(9, "126.00"));
    EXPECT_EQ(narrow[12], ind + rt(4, "2 ") + " " + "Sun Ph" + " " + "Amoxicillin Clavulan" + " " + "Stri" + " "
                              + in(8, "A77") + " " + sp(7) + " " + rt(5, "3.00") + " " + rt(8, "40.00") + " "
                              + rt(9, "135.00"));
    EXPECT_EQ(narrow[13], ind + sp(14) + "ate Dispersible-Ta");
    EXPECT_EQ(narrow[14], ind + sp(14) + in(18, "blets IP-228.5 mg"));
    EXPECT_EQ(narrow.mid(15, 36 - 20 - 4), QStringList(12, QString()));
    const QStringList narrowFoot{
        c18 + dashes(50),
        ind + in(12, "Discount: ") + rt(10, "10.00") + " " + in(12, "VAT : ") + rt(10, "2.00") + " " + " Total: "
            + rt(5, "13.00") + sp(10) + rt(9, "261.00"),
        ind + in(12, "Add Other: ") + rt(10, "3.00") + " " + in(12, "Less Other: ") + rt(10, "1.00") + " "
            + " Net Amount:" + "  " + c18 + rt(10, "256.00"),
        c18 + dashes(50),
        ind + " Amount Chargable (In Words) : " + in(47, words.left(45)),
        ind + " " + in(76, words.mid(45, 76)),
        ind + " " + in(76, words.mid(121, 76)),
        ind + " " + in(35, "Subject to Kochi Jurisdiction") + "  " + rt(40, "Tarnvale Medicals  "),
        c18 + dashes(50)};
    EXPECT_EQ(narrow.mid(27), narrowFoot);
}

// The item lines of the Lintro and Sorvene bills: the part names joined by
// blanks (part 5 too), whole quantities, the gross as the line amount.
QStringList lintroItems()
{
    return {c15 + " " + rt(5, "1 ") + " " + in(6, "Cipla ") + " " + in(40, "Paracetamol 500 Tab") + " " + "Strip" + "  "
                + in(11, "B123456789") + " " + "06/2026 " + rt(9, "15.00") + " " + rt(6, "10") + " " + rt(6, "1") + " "
                + rt(8, "12.50") + " " + rt(6, "5%") + " " + rt(10, "125.00"),
            c15 + " " + rt(5, "2 ") + " " + "Sun Ph" + " " + "Amoxicillin Clavulanate Dispersible Tabl" + " " + "Strip"
                + "  " + in(11, "A77") + " " + sp(8) + rt(9, "50.00") + " " + rt(6, "3") + " " + rt(6, "0") + " "
                + rt(8, "40.00") + " " + rt(6, "12.5%") + " " + rt(10, "120.00"),
            sp(16) + in(38, "ets IP 228.5 mg Strip")};
}

QString productHeading()
{
    return c15 + " " + in(5, "Sr No") + " " + in(6, "Mfg") + " " + in(40, "Product") + " " + in(5, "Pack") + " "
           + in(12, "Batch No") + " " + in(8, "Exp.Date") + " " + rt(8, "MRP") + " " + rt(6, "Qty") + " "
           + rt(6, "Free") + " " + rt(8, "Rate") + " " + rt(6, "Tax") + " " + rt(10, "Amount");
}

// A row of the tax table of the Sorvene and Dulmar memos: the class, its basic value and its tax.
QString memoTaxRow(const QString& rate, const QString& basic, const QString& tax)
{
    return sp(5) + rate + " " + rt(15, basic) + " " + rt(15, tax);
}

// What follows the heading of the Sorvene and Dulmar memos: the items, the
// tax table of these rows, blank lines down to the foot, the totals of the
// bill, the amount in words with the balance, the company's name in 50 as
// the layout places it, and the declaration.
QStringList memoAfterHeading(const QStringList& taxRows, const QString& signature)
{
    const QString words = VxToWords(256, 0);
    QStringList want = lintroItems();
    want << sp(5) + dashes(37) << memoTaxRow("  Tax", "Basic Value", "Tax Amt") << taxRows;
    for (int i = 0; i < 36 - 22 - 7; ++i)
        want << QString();
    want << c18 + dashes(80)
         << c18 + " " + in(10, "Discount") + ": " + rt(10, "5.00") + "  " + "VAT " + c15 + "             :" + c18
                + rt(10, "23.50") + " " + c15 + "  Total:" + rt(6, "13") + " " + rt(6, "1") + sp(17) + rt(10, "245.00")
         << c18 + " " + in(12, "Add Other : ") + rt(10, "3.00") + "  " + in(12, "Less Other: ") + rt(10, "11.00") + "  "
                + in(12, "Net Amount: ") + rt(10, "256.00")
         << c18 + dashes(80) << "  Amount: " + in(45, words.left(45)) + " Total bal: 1234.50 Dr"
         << "  " + in(76, words.mid(45, 76))
         << "  " + c15 + in(45, "Subject to Kochi Jurisdiction") + "  " + c18 + rt(50, signature) << dashes(80);
    want << declarationLines();
    return want;
}

// Lintro: the credit title beside the name cut to 44, the party block with
// the short dates, the 5 % and 12.5 % classes beside discount 5, tax 21,
// rounding and the net 245 - 10 + 2 + 3 - 1 + 0.50 + 0.50 + 21 - 5 = 256.00,
// the ledger balance and the declaration.
TEST_F(VevarecySheets, LintroTaxInvoice)
{
    const QString words = VxToWords(256, 0);
    QStringList want{" " + c14 + c15 + in(44, "Tarnvale Medicals") + " TAX INVOICE (CREDIT)",
                     c18 + " " + in(32, "12 Mill Road") + "  " + in(25, "To:Ramesh Stores") + " " + in(15, "Inv. No:S5"),
                     " " + in(32, "Kochi - 682001") + "  " + "4 Market Lane, Ernakulam " + " " + in(15, "Date:01/06/24"),
                     " " + in(32, "Phone : 0484 220011, ") + "  " + in(25, "Kochi-682018") + " "
                         + in(15, "DueDt:01/07/24"),
                     " " + c15 + in(57, "CST-5678 LST-1234") + " " + in(44, "BST No: B-11  CST No: C-22") + " "
                         + in(26, "DEL/TRP.: By Road"),
                     "  " + c15 + in(57, "DL No.: DL-20/123") + " " + in(44, "DL No.: KL-DL-9"),
                     c18 + dashes(80),
                     productHeading(),
                     c18 + dashes(80)};
    want << lintroItems();
    for (int i = 0; i < 36 - 21 - 3; ++i)
        want << QString();
    const QString left = "  " + c15;
    want << c18 + dashes(55) + sp(3) + in(10, "GR.AMT : ") + rt(10, "245.00")
         << left + rt(4, "Tax") + " " + rt(10, "Bas Value") + " " + rt(8, "Tax Amt") + c18 + sp(19) + "Discount :"
                + rt(10, "5.00") + sp(3) + in(10, "Add Oth : ") + rt(10, "3.00")
         << left + rt(4, "5%") + " " + rt(10, "120.00") + " " + rt(8, "6.00") + c18 + sp(19) + in(10, "TAX : ")
                + rt(10, "21.00") + sp(3) + "Less Oth :" + rt(10, "11.00")
         << left + rt(4, "12.5") + " " + rt(10, "120.00") + " " + rt(8, "15.00") + c18 + sp(19) + "Round Up :"
                + rt(10, "0.50") + sp(3) + in(10, "Net Amt : ") + rt(10, "256.00")
         << "  " + in(53, "Amount: " + words.left(45)) << "  " + in(53, words.mid(45))
         << "  " + in(25, "Ledger Bal: 1234.50 Dr") + " " + rt(50, "Tarnvale Medicals") << dashes(80);
    want << declarationLines();
    expectLines(render("mdlLintro"), want);

    // Without a line at 5 % the 5 % row is 35 blanks before its captions.
    doc.lines[0].item.ExRate = 0;
    EXPECT_EQ(render("mdlLintro")[36 - 12 + 2],
              sp(35) + in(10, "TAX : ") + rt(10, "21.00") + sp(3) + "Less Oth :" + rt(10, "11.00"));
}

// Sorvene: the memo title, the party's five lines, the tax table after the
// lines (5 % falls in "other"), the tax word in 4 and the header's tax with
// the lines', the balance after the words.
TEST_F(VevarecySheets, SorveneTaxInvoice)
{
    QStringList want{c14 + c15 + " Tarnvale Medicals" + sp(25) + "TAX INVOICE (CREDIT MEMO)",
                     c18 + " " + in(32, "12 Mill Road") + "  " + in(18, "Inv. No:S5") + " " + in(22, "To:Ramesh Stores"),
                     " " + in(32, "Near Bus Stand") + "  " + in(18, "Date:01/06/2024") + " " + "4 Market Lane, Ernakul",
                     " " + in(32, "Kochi - 682001") + "  " + in(18, "DueDate:01-07-2024") + " " + "Near Temple, Kochi-682",
                     " " + in(32, "Phone : 0484 220011, ") + "  " + sp(20) + c15 + "BST No: B-11  CST No: ",
                     " " + c15 + in(64, "CST-5678 LST-1234") + " " + sp(28) + in(44, "DL No.: KL-DL-9"),
                     " " + c15 + in(64, "DL No.: DL-20/123") + " " + sp(28) + in(44, "DEL/TRP.: By Road"),
                     c18 + dashes(80),
                     productHeading(),
                     c18 + dashes(80)};
    want << memoAfterHeading({memoTaxRow("12.5%", "120.00", "15.00"), memoTaxRow(" Oth%", "120.00", "6.00")},
                             "  Tarnvale Medicals");
    expectLines(render("mdlSorvene"), want);
}

// The cash memo's lines under its heading: quantity and unit in 8, the
// part names joined by dashes cut at 30 with the rest on lines of 11
// blanks, the maker in 7, the batch in 9, the expiry as "MMM yy"; a line
// whose product is gone runs quantity and unit together right-aligned, with
// blank name and maker. No fill: the memo is as long as its lines.
TEST_F(VevarecySheets, DulmarCashMemoLines)
{
    PrintLine gone;
    gone.item.SrNo = 3;
    gone.item.PrdId = 99;
    gone.item.Qty = 100;
    gone.item.Rate = 1;
    gone.item.RgEntNo = "C1";
    gone.unit = "Boxes";
    doc.lines.push_back(gone);
    const QStringList memo = render("mdlDulmarCash", 210);
    const int head = 13;
    ASSERT_EQ(memo.size(), head + 5 + 5);
    EXPECT_EQ(memo[head], c15 + "  " + "10 Strip" + "  " + in(30, "Paracetamol 500-Tab") + " " + "Cipla L" + " "
                              + "B12345678" + " " + "Jun 26" + " " + rt(8, "126.00"));
    EXPECT_EQ(memo[head + 1], c15 + "  " + in(8, "3 Strip") + "  " + "Amoxicillin Clavulanate Disper" + " " + "Sun Pha"
                                  + " " + in(9, "A77") + " " + sp(6) + " " + rt(8, "135.00"));
    EXPECT_EQ(memo[head + 2], sp(11) + "sible-Tablets IP-228.5 mg-Stri");
    EXPECT_EQ(memo[head + 3], sp(11) + in(30, "p"));
    EXPECT_EQ(memo[head + 4], c15 + "  " + "100Boxes" + "  " + sp(30) + " " + sp(7) + " " + in(9, "C1") + " " + sp(6) + " "
                                  + rt(8, "100.00"));
    EXPECT_EQ(memo[head + 5], c18 + dashes(45));
    // A line's amount is the bill's own line figure: its free goods add-on
    // of 5.00 counts, as it does in the bill's total.
    doc.lines[0].item.AddOnFG = 5;
    EXPECT_EQ(render("mdlDulmarCash", 210)[head].right(8), rt(8, "131.00"));
}

// The heads of the goods-received note, the delivery challan and the
// purchase voucher of the second family (here the 8-inch retail invoice):
// the two-column lines of 38 and 18, the order date under a rule of 40,
// the party's address lines only with its address row, the challan's three
// dispatch lines 42 blanks in without one and the terms of delivery past
// 18 characters on a line of their own, an empty GRN number still printing
// its blank.
TEST_F(VevarecySheets, SecondFamilyHeads)
{
    itemdocs::ItemDoc& h = doc.header;
    h.PONo = "PO-77";
    h.PODate = QDate(2024, 5, 28);
    h.Destination = "Kochi";
    h.TermsDelevary = "Door delivery within two days";
    h.BillNo = "INV-9";
    h.BillDate = QDate(2024, 5, 25);
    auto two = [](const QString& left, const QString& caption, const QString& value) {
        return "  " + in(38, left) + "  " + in(18, caption) + ": " + in(18, value);
    };
    auto shortLine = [](const QString& text) { return "  " + in(38, text); };
    const QString company = c14 + c15 + "  Tarnvale Medicals";
    const QString plainHeading = rt(5, " Sr ") + in(40, "Particulars") + rt(4, "Qty") + rt(14, "Rate") + rt(14, "Amount");
    const QStringList opening{dashes(80), company, c18 + two("12 Mill Road", "DocNo", "S 5"),
                              two("Near Bus Stand", "Dated", "01/06/2024")};
    const QString address1 = " 4 Market Lane", address2 = " Ernakulam North", address3 = " Kochi - 682018";

    QStringList grn{QString(), sp(23) + c14 + "GOODS RECEIVED NOTE"};
    grn << opening << two("Kochi - 682001", "Terms Of Payment", "30")
        << two("Phone : 0484 220011, ", "Order No", "PO-77") << dashes(40) + "  " + in(18, "Dated") + ": " + in(18, "28/05/2024")
        << shortLine("Consignee") << shortLine(" M/s. Ramesh Stores") << shortLine(address1) << shortLine(address2)
        << shortLine(address3) << dashes(80) << plainHeading << dashes(80);
    EXPECT_EQ(render("mdlKestro8X6", 9).mid(0, 17), grn);

    QStringList voucher{QString(), sp(25) + c14 + "PURCHASE VOUCHER"};
    voucher << opening << two("Kochi - 682001", "GRN No & Date", " ")
            << two("Phone : 0484 220011, ", "Terms Of Payment", "30")
            << dashes(40) + "  " + in(18, "Order No") + ": " + in(18, "PO-77") << two("Consignee", "Dated", "28/05/2024")
            << two(" M/s. Ramesh Stores", "Party Bill No", "INV-9") << two(address1, "Dated", "25/05/2024")
            << shortLine(address2) << shortLine(address3) << dashes(80) << plainHeading << dashes(80);
    EXPECT_EQ(render("mdlKestro8X6", 8).mid(0, 17), voucher);

    doc.party.hasDetail = false;
    QStringList challan{QString(), sp(25) + c14 + "DELIVERY CHALLAN"};
    challan << opening << two("Kochi - 682001", "Terms Of Payment", "30")
            << two("Phone : 0484 220011, ", "Buyer's Order No", "PO-77")
            << dashes(40) + "  " + in(18, "Dated") + ": " + in(18, "28/05/2024") << two("Consignee", "Dispatch Doc No", "")
            << two(" M/s. Ramesh Stores", "Dated", "") << sp(42) + in(18, "Dispatch Through") + ": " + in(18, "By Road")
            << sp(42) + in(18, "Destination") + ":  " + in(18, "Kochi")
            << sp(42) + in(18, "Terms of Delivery") + ": " + "Door delivery with" << sp(50) + "in two days" << dashes(80)
            << c15 + " Sr " + in(40, "Medicine Name") + " " + in(4, "Unit") + " " + in(10, "Batch No") + " "
                   + in(10, "Exp. Date") + " " + in(10, "MRP Rate") + " " + rt(7, "Qty") + " " + rt(6, "Scm") + " "
                   + rt(10, "Rate") + " " + rt(10, "Amount")
            << dashes(80);
    EXPECT_EQ(render("mdlKestro8X6", 10).mid(0, 18), challan);

    // Without the address row the note has no address lines: its rule follows the name.
    const QStringList bare = render("mdlKestro8X6", 9);
    EXPECT_EQ(bare[10], shortLine(" M/s. Ramesh Stores"));
    EXPECT_EQ(bare[11], dashes(80));
}

// The Dulmar memo: the credit title, the party's address lines with the
// due date after its registrations, the tax summary of the 5 % and 12.5 %
// classes after the lines, the balance after the words in formats 8 and 12
// and none in format 16.
TEST_F(VevarecySheets, DulmarGeneralInvoice)
{
    const QString words = VxToWords(256, 0);
    QStringList want{c14 + c15 + " Tarnvale Medicals" + sp(6) + "TAX INVOICE (CREDIT MEMO)",
                     c18 + " " + in(32, "12 Mill Road") + "  " + in(20, "Inv. No:S5") + " " + in(20, "Date:01/06/2024"),
                     " " + in(32, "Near Bus Stand") + "  " + in(45, "Name: Ramesh Stores"),
                     " " + in(32, "Kochi - 682001") + "  " + in(45, "4 Market Lane, Ernakulam North"),
                     " " + in(32, "Phone : 0484 220011, ") + "  " + in(45, "Near Temple, Kochi-682018"),
                     " " + c15 + in(58, "CST-5678 LST-1234") + " "
                         + in(75, "BST No: B-11  CST No: C-22  DueDate: 01-07-2024") + " ",
                     c18 + " " + c15 + in(58, "DL No.: DL-20/123") + " " + in(30, "DL No.: KL-DL-9")
                         + in(30, "DEL/TRP.: By Road"),
                     c18 + dashes(80),
                     productHeading(),
                     c18 + dashes(80)};
    want << memoAfterHeading({memoTaxRow("   5%", "120.00", "6.00"), memoTaxRow("12.5%", "120.00", "15.00")},
                             "Tarnvale Medicals  ");
    const textbill::Layout* l = textbill::findLayout("mdlDulmarGen");
    ASSERT_TRUE(l);
    auto bill = [&](int format) { return textbill::render(l->frame, *l->plan(93, format), doc, ctx(), {}, 93, format); };
    expectLines(bill(8), want);
    EXPECT_EQ(bill(12), want);
    EXPECT_EQ(bill(16)[36 - 12 + 4], "  Amount: " + in(45, words.left(45)));
}

// The Dulmar challan layout's invoice: the centred memo title, both copies
// of a line side by side (quantities as stored, the customer copy's rate
// the line amount over its quantity), the rest of a name in pieces of 15
// under the name of both copies, no margin, no fill and no page break.
TEST_F(VevarecySheets, DulmarTwoCopyInvoice)
{
    const QString words = VxToWords(256, 0);
    QStringList want{sp(13) + c14 + "TAX INVOICE  (CREDIT MEMO)",
                     c18 + dashes(80),
                     c14 + c15 + " Tarnvale Medicals",
                     c18 + " " + in(32, "12 Mill Road") + "  " + in(20, "Inv. No:S5") + " " + in(20, "Date:01/06/2024"),
                     " " + in(32, "Near Bus Stand") + "  " + in(45, "Name: Ramesh Stores")};
    want << companyAndParty();
    want << c18 + dashes(80)
         << c15 + " " + in(5, "Sr No") + " " + in(6, "Mfg") + " " + in(40, "Product") + " " + in(5, "Pack") + " "
                + in(12, "Batch No") + " " + in(8, "Exp.Date") + " " + rt(8, "MRP") + " " + rt(6, "Qty") + " "
                + rt(6, "Free") + " " + rt(8, "Rate") + " " + rt(6, "Tax Rt") + " " + rt(10, "Amount")
         << c18 + dashes(80);
    const QString bar = "  |  ";
    want << c15 + "  " + "Paracetamol 500" + " " + "B1234567" + " " + rt(4, "10") + " " + rt(3, "1") + " " + rt(6, "15")
                + bar + in(3, "1") + " " + "Cipl" + " " + "Paracetamol 500" + " " + "Strip" + " " + "B1234567" + " "
                + "06/26" + " " + rt(4, "10") + " " + rt(3, "1") + " " + rt(6, "15.00") + " " + rt(6, "12.60") + " "
                + "126.00" + " " + rt(4, "5")
         << c15 + "  " + in(15, "-Tab") + sp(39) + in(15, "-Tab")
         << c15 + "  " + "Amoxicillin Cla" + " " + in(8, "A77") + " " + rt(4, "3") + " " + rt(3, "0") + " " + rt(6, "50")
                + bar + in(3, "2") + " " + "Sun " + " " + "Amoxicillin Cla" + " " + "Strip" + " " + in(8, "A77") + " "
                + sp(5) + " " + rt(4, "3") + " " + rt(3, "0") + " " + rt(6, "50.00") + " " + rt(6, "45.00") + " "
                + "135.00" + " " + rt(4, "12.5");
    for (const char* piece : {"vulanate Disper", "sible-Tablets I", "P-228.5 mg-Stri", "p"})
        want << c15 + "  " + in(15, piece) + sp(39) + in(15, piece);
    want << c18 + dashes(80)
         << c18 + " " + in(10, "Discount") + ": " + rt(10, "10.00") + "  " + "VAT " + c15 + "(Free Good)" + c18 + ": "
                + rt(10, "2.50") + " " + c15 + "  Total:" + rt(6, "13.00") + " " + rt(6, "1.00") + sp(17)
                + rt(10, "261.00")
         << c18 + " " + in(12, "Add Other : ") + rt(10, "3.00") + "  " + in(12, "Less Other: ") + rt(10, "1.00") + "  "
                + in(12, "Net Amount: ") + rt(10, "256.00")
         << c18 + dashes(80);
    want << wordsAndDeclaration(words);
    const textbill::Layout* l = textbill::findLayout("mdlDulmarDC");
    ASSERT_TRUE(l);
    expectLines(textbill::render(l->frame, *l->plan(93, 9), doc, ctx(), {3, 3}, 93, 9), want);
}

} // namespace
