// The vevarecy layouts of formats 3 to 12 and 16 to 18 rendered from
// documents held in memory: the pages of every breaking layout, the C/F and
// B/F forms, the wrapping of long names, the fields that vary with the
// document, the nets of the footers, and the lines after the last row that
// break like body lines.

#include "common/context.h"
#include "printing/textbill/fields.h"
#include "printing/textbill/frame.h"
#include "printing/textbill/layouts.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"
#include "textbill_company.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vv;
using namespace vv::printing;
using textbill::PrintDoc;
using textbill::PrintLine;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString c14(QChar(14)), c15(QChar(15)), c18(QChar(18));

QString sp(int n) { return QString(n, u' '); }
QString right(int w, const QString& t) { return sp(w - int(t.size())) + t; }

class VevarecyLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        test::setBillCompany(ctx());
        test::setBillS5(doc);
    }
    void TearDown() override { resetContext(); }

    // A line of one strip at 10.00 of a product named `name`, at 5 % tax.
    static PrintLine line(int srNo, const QString& name = "Paracetamol")
    {
        PrintLine l;
        l.item.SrNo = srNo;
        l.item.PrdId = 1;
        l.item.Qty = 2;
        l.item.Qty1 = 1;
        l.item.Rate = 10;
        l.item.ExRate = 5;
        l.name = name;
        l.parts = {name, "", "", "Cipla Ltd", ""};
        l.product = true;
        l.unit = "Strip";
        return l;
    }

    static const textbill::Layout& layout(const QString& name)
    {
        const textbill::Layout* l = textbill::findLayout(name);
        EXPECT_TRUE(l) << name.toStdString();
        return *l;
    }

    QStringList render(const QString& name, int kind = 93, int argument = 0, textbill::Margins m = {}) const
    {
        const textbill::Layout& l = layout(name);
        const textbill::KindPlan* plan = l.plan(kind);
        EXPECT_TRUE(plan);
        return textbill::render(l.frame, *plan, doc, ctx(), m, kind, argument);
    }

    void lines(int count)
    {
        doc.lines.clear();
        for (int i = 1; i <= count; ++i)
            doc.lines.push_back(line(i));
    }

    PrintDoc doc;
};

// Formats 3 to 12 and 16 to 18 each reach a layout the program prints.
TEST_F(VevarecyLayouts, EveryFormatHasItsLayout)
{
    for (const char* name : {"mdlCntr8X6Ph", "mdlPemrose8X6", "mdlKestro8X6", "mdlKestro5X6", "MdlAmberlo",
                             "mdlDulmarGen", "mdlDulmarDC", "mdlDulmarCash", "mdlSorvene", "mdlLintro"})
        EXPECT_TRUE(textbill::findLayout(QString::fromLatin1(name))) << name;
}

// One page exactly, then one line more: the C/F line closes page 1 with its
// number, page 2 opens with the head again and the B/F line; every page is
// 36 lines.
TEST_F(VevarecyLayouts, PagesOfEveryBreakingLayout)
{
    // n lines of quantity 2, free 1 and amount 20 carried.
    auto form92 = [](const QString& caption, int n) {
        return c15 + right(92, caption) + right(6, textbill::amt(2.0 * n)) + " " + right(6, textbill::amt(n)) + sp(17)
               + right(10, textbill::amt(20.0 * n));
    };
    auto cntr = [](const QString& caption, int n) {
        return c15 + right(87, caption) + right(8, textbill::amt(2.0 * n)) + " " + c18 + right(25, textbill::amt(20.0 * n));
    };
    auto kestroCarried = [](const QString&, int n) {
        return c15 + right(100, " C/F   ") + right(8, textbill::amt(2.0 * n)) + sp(12) + right(12, textbill::amt(20.0 * n));
    };
    using Form = std::function<QString(const QString&, int)>;
    struct Case {
        const char* layout;
        int capacity;    // 36 less the head and foot lines
        int tableLines;  // the tax table after the last row (a rule, its heading, one row)
        int footEmpty;   // empty lines of the page foot
        int ruleWidth;
        Form carried, brought;
    };
    const std::vector<Case> cases = {
        {"mdlCntr8X6Ph", 36 - 22, 0, 8, 80, cntr, cntr},
        {"mdlPemrose8X6", 36 - 23, 0, 8, 80, form92, form92},
        {"MdlAmberlo", 36 - 23, 0, 8, 80, form92, form92},
        // Kestro: the C/F line without the free quantity, the B/F line with it.
        {"mdlKestro8X6", 36 - 20, 0, 5, 80, kestroCarried, form92},
        {"mdlKestro5X6", 36 - 20, 0, 5, 50, kestroCarried, form92},
        {"mdlDulmarGen", 36 - 22, 3, 8, 80, form92, form92},
        {"mdlLintro", 36 - 21, 0, 8, 80, form92, form92},
        {"mdlSorvene", 36 - 22, 3, 8, 80, form92, form92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const QString name = QString::fromLatin1(c.layout);
        lines(c.capacity - c.tableLines);
        const QStringList one = render(name);
        EXPECT_EQ(one.size(), 36);
        EXPECT_FALSE(one.join('\n').contains("Page No"));

        doc.lines.push_back(line(c.capacity - c.tableLines + 1));
        const QStringList two = render(name);
        ASSERT_EQ(two.size(), 72);
        // The lines on page 1: all of them, or where a table follows, those
        // before the table's last line.
        const int carried = c.tableLines ? c.capacity - 2 : c.capacity;
        const int foot = 4 + c.footEmpty;
        const int firstFoot = 36 - foot;
        EXPECT_EQ(two[firstFoot], c18 + QString(c.ruleWidth, '-'));
        EXPECT_EQ(two[firstFoot + 1], c.carried(" C/F ", carried));
        EXPECT_EQ(two[firstFoot + 2], c18 + QString(c.ruleWidth, '-'));
        for (int i = firstFoot + 3; i < 35; ++i)
            EXPECT_EQ(two[i], "") << i;
        EXPECT_EQ(two[35], c15 + sp(45) + right(57, "Page No 1") + c18);
        // Page 2 begins as page 1 did, then the B/F line.
        const int headLines = 36 - foot - c.capacity;
        EXPECT_EQ(two.mid(36, headLines), one.mid(0, headLines));
        EXPECT_EQ(two[36 + headLines], c.brought(" B/F ", carried));
        EXPECT_FALSE(two.mid(36).join('\n').contains("Page No"));
    }
}

// A long name on the line that fills the page: its continuation lines
// open the next page after the B/F line, like any body line, whether
// another line follows or it is the bill's last: no page runs past its body.
TEST_F(VevarecyLayouts, ALongNameBreaksThePageLikeAnyBodyLine)
{
    struct Case {
        const char* layout;
        int capacity;
        int nameLength;  // a two-line name: the part-list text and its two dashes
        int headLines;
    };
    const Case cases[] = {{"mdlPemrose8X6", 13, 60, 11}, {"mdlKestro8X6", 16, 60, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const QString name = QString::fromLatin1(c.layout);
        const QString longName(c.nameLength, 'x');
        lines(c.capacity - 1);
        doc.lines.push_back(line(c.capacity, longName));
        for (const bool follows : {false, true}) {
            SCOPED_TRACE(follows ? "another line follows" : "the last line");
            if (follows)
                doc.lines.push_back(line(c.capacity + 1));
            const QStringList bill = render(name);
            ASSERT_EQ(bill.size(), 72);
            EXPECT_TRUE(bill.join('\n').contains("Page No 1"));
            // Page 2: the B/F line, then the rest of the long name.
            EXPECT_TRUE(bill[36 + c.headLines].contains(" B/F "));
            EXPECT_TRUE(bill[36 + c.headLines + 1].trimmed().startsWith("x")) << bill[36 + c.headLines + 1].toStdString();
        }
    }
}

// Bottom margins: character 18 alone, or empty lines in the counter layout.
TEST_F(VevarecyLayouts, BottomMarginLines)
{
    lines(1);
    const QStringList pem = render("mdlPemrose8X6", 93, 0, {0, 2});
    EXPECT_EQ(pem.size(), 36);
    EXPECT_EQ(pem.mid(34), (QStringList{c18, c18}));
    const QStringList cntr = render("mdlCntr8X6Ph", 93, 0, {2, 2});
    EXPECT_EQ(cntr.size(), 36);
    EXPECT_EQ(cntr.mid(34), (QStringList{"", ""}));
    EXPECT_EQ(cntr.mid(0, 2), (QStringList{"", ""}));
}

TEST_F(VevarecyLayouts, LongNamesWrapByTheirLayout)
{
    struct Case {
        const char* layout;
        int length;
        int lines;
    };
    const std::vector<Case> cases = {
        {"mdlKestro8X6", 50, 1}, {"mdlKestro8X6", 51, 2}, {"mdlKestro8X6", 99, 3}, {"mdlKestro5X6", 20, 1},
        {"mdlKestro5X6", 21, 2}, {"mdlPemrose8X6", 40, 1}, {"mdlPemrose8X6", 41, 2}, {"mdlDulmarDC", 15, 1},
        {"mdlDulmarDC", 16, 2},  {"mdlDulmarCash", 30, 1}, {"mdlDulmarCash", 31, 2},
    };
    const textbill::Totals totals;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.length));
        const textbill::Layout& l = layout(QString::fromLatin1(c.layout));
        // The part-list names of these layouts are joined by dashes that
        // stay: the product text is part list 1 and two dashes.
        const QString layoutName = QString::fromLatin1(c.layout);
        const bool dashed = layoutName.startsWith("mdlKestro") || layoutName == "mdlPemrose8X6";
        const PrintLine item = line(1, QString(dashed ? c.length - 2 : c.length, 'x'));
        const textbill::BlockInput in{doc, ctx(), 93, 0, totals, 1, 1};
        EXPECT_EQ(l.frame.body.lines(in, item, 20).size(), c.lines);
    }
}

TEST_F(VevarecyLayouts, FieldsThatVaryWithTheDocument)
{
    lines(1);
    // The counter head centres a name of 25 characters after 24 blanks.
    ctx().gCompName = QString(25, 'N');
    EXPECT_EQ(render("mdlCntr8X6Ph").first(), c18 + sp(24) + c14 + c15 + QString(25, 'N') + c18);
    // The cash memo's name of 20 characters after 10 blanks.
    ctx().gCompName = QString(20, 'N');
    EXPECT_EQ(render("mdlDulmarCash", 210)[1], sp(10) + c18 + c14 + c15 + QString(20, 'N') + c18);

    // Amberlo's due date: the date and the leading number of DueDays.
    ctx().gCompName = "Tarnvale Medicals";
    for (const auto& [days, due] : {std::pair{"30", "01/07/2024"}, std::pair{"", "01/06/2024"},
                                    std::pair{"30 days", "01/07/2024"}, std::pair{"net", "01/06/2024"}}) {
        doc.header.DueDays = QString::fromLatin1(days);
        EXPECT_TRUE(render("MdlAmberlo")[3].endsWith(" Due Dt:" + QString::fromLatin1(due) + sp(17 - 17)))
            << days << " " << render("MdlAmberlo")[3].toStdString();
    }

    // The tax word: "5" and "" both give "VAT ".
    for (const char* type : {"5", "", "1"})
        EXPECT_EQ(textbill::taxWord(QString::fromLatin1(type)), "VAT ") << type;
    EXPECT_EQ(textbill::taxWord("3"), "CST ");

    // Lintro's title line cuts the company name to 46 beside the cash
    // title, to 44 beside the credit one; the ledger-balance line to 50.
    ctx().gCompName = QString(60, 'N');
    doc.party.cash = true;
    QStringList lintro = render("mdlLintro");
    EXPECT_EQ(lintro.first(), " " + c14 + c15 + QString(46, 'N') + " TAX INVOICE (CASH)");
    EXPECT_TRUE(lintro.join('\n').contains("Ledger Bal: 0.00 Dr" + sp(25 - 19) + " " + QString(50, 'N')));
    doc.party.cash = false;
    EXPECT_EQ(render("mdlLintro").first(), " " + c14 + c15 + QString(44, 'N') + " TAX INVOICE (CREDIT)");
}

TEST_F(VevarecyLayouts, DulmarBalanceByFormat)
{
    lines(1);
    doc.balance = -1234.5;
    auto amountLine = [&](int format) {
        const QStringList bill = render("mdlDulmarGen", 93, format);
        for (const QString& l : bill)
            if (l.startsWith("  Amount: "))
                return l;
        return QString();
    };
    EXPECT_TRUE(amountLine(8).endsWith(" Total bal: 1234.50 Cr")) << amountLine(8).toStdString();
    doc.balance = 20;
    EXPECT_TRUE(amountLine(12).endsWith(" Total bal: 20.00 Dr"));
    EXPECT_FALSE(amountLine(16).contains("Total bal"));
}

// The counter and Kestro footers print the voucher's net: 998.70 of lines
// and 0.30 of rounding print 999.00, and the words say it.
TEST_F(VevarecyLayouts, TheFootersNetHoldsTurnoverTaxAndRounding)
{
    lines(1);
    doc.lines[0].item.Qty = 1;
    doc.lines[0].item.Qty1 = 0;
    doc.lines[0].item.Rate = 998.70;
    doc.lines[0].item.ExRate = 0;
    doc.header.RoundUp = 0.30;
    const QString words = vevarecy::netInWords(999);
    for (const char* name : {"mdlCntr8X6Ph", "mdlKestro8X6", "mdlKestro5X6"}) {
        SCOPED_TRACE(name);
        const QString bill = render(QString::fromLatin1(name)).join('\n');
        EXPECT_TRUE(bill.contains("999.00"));
        EXPECT_TRUE(bill.contains(words.left(40)));
    }
    doc.header.RoundUp = 0;
    doc.header.TOTVal = 1.30;
    EXPECT_TRUE(render("mdlCntr8X6Ph").join('\n').contains(right(22, "1000.00")));
}

// The tax caption names the stored tax type "1" to "4" exactly; any other
// text, a blank or a padded one among them, reads VAT.
TEST_F(VevarecyLayouts, TheTaxCaptionByTheStoredTaxType)
{
    lines(1);
    const std::pair<const char*, const char*> cases[] = {
        {"1", "VAT"}, {"2", "LST"}, {"3", "CST"}, {"4", "RST"}, {"", "VAT"}, {"5", "VAT"}, {" 3", "VAT"}, {"3 ", "VAT"},
    };
    for (const auto& [type, word] : cases) {
        SCOPED_TRACE(std::string("\"") + type + '"');
        doc.header.STaxType = type;
        const QString caption = QString::fromLatin1(word) + ' ';
        EXPECT_TRUE(render("mdlKestro8X6").join('\n').contains(caption.leftJustified(10) + ": " + right(10, "0.00")));
        EXPECT_TRUE(render("mdlBill8X6").join('\n').contains(c18 + ("  " + caption).leftJustified(13) + right(17, "0.00")));
    }
}

// The retail invoice keeps a line's second discount (the tax inside the
// rate among them) in Disc3Val, the counter bill in Disc2Val: the counter
// and Kestro lines take off both, so a retail bill prints its voucher's
// amount. 4 x 2.50 with 0.48 of tax inside the rate is 10.00; a second
// discount of 1.00 kept in Disc2Val makes it 9.00.
TEST_F(VevarecyLayouts, CounterAndKestroLinesTakeOffEitherSecondDiscount)
{
    lines(1);
    itemdocs::ItemLine& i = doc.lines[0].item;
    i.Qty = 4;
    i.Qty1 = 0;
    i.Rate = 2.5;
    i.ExPUnit = 0.48;
    i.Disc3Val = 0.48;
    struct Case {
        const char* layout;
        int head;  // the first body line
    };
    for (const Case& c : {Case{"mdlCntr8X6Ph", 10}, Case{"mdlKestro8X6", 11}, Case{"mdlKestro5X6", 11}}) {
        SCOPED_TRACE(c.layout);
        i.Disc2Val = 0;
        QStringList bill = render(QString::fromLatin1(c.layout));
        EXPECT_TRUE(bill[c.head].endsWith(" 10.00")) << bill[c.head].toStdString();
        i.Disc2Val = 1;
        bill = render(QString::fromLatin1(c.layout));
        EXPECT_TRUE(bill[c.head].endsWith(" 9.00")) << bill[c.head].toStdString();
    }
}

// Sorvene and the Dulmar bill, margins 0: 13 lines at 12.5 % fill 13 of
// their 14 body lines; the tax table's rule is the fourteenth, and its
// heading and row open page 2 after the B/F line: the table breaks like any
// body line, so no page runs past its 36 lines.
TEST_F(VevarecyLayouts, TheTaxTableBreaksLikeABodyLine)
{
    for (const char* name : {"mdlSorvene", "mdlDulmarGen"}) {
        SCOPED_TRACE(name);
        lines(13);
        for (PrintLine& l : doc.lines) {
            l.item.ExRate = 12.5;
            l.item.ExPUnit = 2.5;
        }
        const QStringList bill = render(QString::fromLatin1(name));
        ASSERT_EQ(bill.size(), 72);
        const int head = 10;
        EXPECT_EQ(bill[head + 13], sp(5) + QString(37, '-'));
        EXPECT_TRUE(bill[head + 14].startsWith(c18 + QString(80, '-')));
        EXPECT_TRUE(bill[36 + head].contains(" B/F "));
        EXPECT_EQ(bill[36 + head + 1], sp(5) + "  Tax " + right(15, "Basic Value") + " " + right(15, "Tax Amt"));
        EXPECT_EQ(bill[36 + head + 2], sp(5) + "12.5% " + right(15, "260.00") + " " + right(15, "32.50"));
    }
}

// The challan reference lines: one before the first line of each challan,
// the lines without a challan first and without a reference.
TEST_F(VevarecyLayouts, ChallanReferencesOpenTheirLines)
{
    lines(3);
    doc.lines[0].item.LnkTrnId = 9;
    doc.lines[0].item.LnkDocNo = "DC7";
    doc.lines[0].challanDate = QDate(2024, 5, 20);
    doc.lines[1].item.LnkTrnId = 9;
    doc.lines[1].item.LnkDocNo = "DC7";
    doc.lines[1].challanDate = QDate(2024, 5, 20);
    const QStringList bill = render("mdlDulmarGen");
    const int head = 10;
    // The typed line (SrNo 3) comes first and is numbered 1.
    EXPECT_TRUE(bill[head].startsWith(c15 + "    1  Cipla "));
    EXPECT_EQ(bill[head + 1], c15 + " DC No. : DC7 , DC Date : 20-05-2024");
    EXPECT_TRUE(bill[head + 2].startsWith(c15 + "    2  Cipla "));
    EXPECT_TRUE(bill[head + 3].startsWith(c15 + "    3  Cipla "));
}

// A challan reference line that fills the page: the page breaks before
// the line it introduces, and the C/F line carries only the lines printed
// on that page (14 lines of quantity 2, free 1 and amount 20), the B/F line
// the same; the line's own figures count on page 2.
TEST_F(VevarecyLayouts, TheCarriedTotalsHoldOnlyTheLinesOfTheirPage)
{
    lines(15);
    doc.lines[14].item.LnkTrnId = 9;
    doc.lines[14].item.LnkDocNo = "DC7";
    doc.lines[14].challanDate = QDate(2024, 5, 20);
    const QString carried = right(92, " C/F ") + right(6, "28.00") + " " + right(6, "14.00") + sp(17) + right(10, "280.00");
    const QStringList bill = render("mdlLintro");
    ASSERT_EQ(bill.size(), 72);
    const int head = 9;
    EXPECT_EQ(bill[head + 14], c15 + " DC No. : DC7 , DC Date : 20-05-2024");
    EXPECT_EQ(bill[head + 16], c15 + carried);
    EXPECT_EQ(bill[36 + head], c15 + QString(carried).replace(" C/F ", " B/F "));
    EXPECT_TRUE(bill[36 + head + 1].startsWith(c15 + "   15 "));
}

// A Lintro bill without a line at 5 % or 12.5 % prints the gross and goes
// straight to the words; the three lines it leaves out are empty lines
// before the footer, so the bill still ends at the foot of its page.
TEST_F(VevarecyLayouts, LintroWithoutItsRateClassesKeepsItsPage)
{
    lines(2);
    for (PrintLine& l : doc.lines)
        l.item.ExRate = 0;
    const QStringList bill = render("mdlLintro");
    ASSERT_EQ(bill.size(), 36);
    const int gross = 36 - 9;
    EXPECT_TRUE(bill[gross].contains("GR.AMT : ")) << bill[gross].toStdString();
    EXPECT_TRUE(bill[gross + 1].startsWith("  Amount: "));
    EXPECT_EQ(bill.mid(9 + 2, 36 - 9 - 9 - 2), QStringList(36 - 9 - 9 - 2, QString()));
}

// Every kind of every layout renders with and without the party's address
// row, each block writing the lines it declares (the frame throws otherwise).
TEST_F(VevarecyLayouts, EveryKindOfEveryLayoutRenders)
{
    lines(3);
    doc.lines[1].product = false;
    for (const textbill::Layout* l : textbill::allLayouts())
        for (const textbill::KindPlan& plan : l->plans)
            for (const int kind : plan.kinds)
                for (const bool detail : {true, false}) {
                    SCOPED_TRACE(l->name.toStdString() + " " + std::to_string(kind) + (detail ? " address" : ""));
                    doc.party.hasDetail = detail;
                    for (const int argument : {0, 9, 11, 16}) {
                        QStringList out;
                        EXPECT_NO_THROW(out = textbill::render(l->frame, plan, doc, ctx(), {}, kind, argument));
                        EXPECT_FALSE(out.isEmpty());
                    }
                }
}

// The supplier's credit text follows the declaration's last sentence; the
// four pieces print up to the 522nd character.
TEST_F(VevarecyLayouts, TheDeclarationWithTheCreditText)
{
    const QString credit = " Software by Tarnvale" + QString(100, '.');
    const QStringList pieces = vevarecy::declarationLines(textbill::creditedDeclaration(credit));
    ASSERT_EQ(pieces.size(), 4);
    const QString all = textbill::vatDeclarationText() + credit;
    EXPECT_EQ(pieces[0], c15 + "  " + all.mid(0, 129) + sp(3));
    EXPECT_EQ(pieces[1], c15 + "  " + all.mid(129, 132));
    EXPECT_EQ(pieces[2], c15 + "  " + all.mid(261, 131) + sp(1));
    EXPECT_EQ(pieces[3], c15 + "  " + all.mid(392, 130) + sp(2));
    EXPECT_EQ(textbill::vatDeclarationText().size(), 443);
    const QStringList plain = vevarecy::declarationLines(textbill::creditedDeclaration(""));
    EXPECT_TRUE(plain[3].trimmed().endsWith("been paid or shall be paid."));
}

} // namespace
