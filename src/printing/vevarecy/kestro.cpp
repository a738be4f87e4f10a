// mdlKestro8X6 and mdlKestro5X6, formats "5" and "6": the retail invoice
// that names the patient and the doctor, without MRP, free or tax columns,
// on 8-inch or 5-inch stationery. The 5-inch twin writes most of its lines
// condensed after an indent of two blanks, with rules of 50. A sale reserves
// its 11 head and 9 foot lines besides the margins; the C/F line carries no
// free quantity, the B/F line does.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// What sets the twins apart.
struct Twin {
    bool narrow;  // the 5-inch form
    int ruleWidth;
};

const Twin kWide{false, 80};
const Twin kNarrow{true, 50};

// Begins the narrow form's lines that are to be condensed. It carries the mode code itself, so
// such a line does not depend on the mode the line before it ended in.
const QString kIndent = kCondensed + QStringLiteral("  ");

QString term(const BlockInput& in)
{
    // For other kinds the result is empty, and the head then prints its TERM: caption with nothing
    // after it.
    if (in.kind != 93 && in.kind != 210)
        return QString();
    return in.doc.party.cash ? QStringLiteral("CASH") : QStringLiteral("CREDIT");
}

// The widths have to stay equal to those in itemLines, or the captions drift away from their
// columns. With indent and separating blanks the wide row comes to 132 characters (2 + 122 + 8)
// and the narrow one to 81 (2 + 71 + 8), both in condensed type.
QString heading(const Twin& t)
{
    const QString b(u' ');
    if (!t.narrow)
        return kCondensed + QStringLiteral("  ") + L(5, QStringLiteral("Sr No")) + b + L(7, QStringLiteral("MFR BY")) + b
               + L(50, QStringLiteral("Medicine Name")) + b + L(6, QStringLiteral("Unit")) + b
               + L(14, QStringLiteral("Batch No")) + b + L(10, QStringLiteral("Exp.Date")) + b
               + R(8, QStringLiteral("Qty")) + b + R(10, QStringLiteral("Rate")) + b + R(12, QStringLiteral("Amount"));
    return kIndent + L(4, QStringLiteral("SrNo")) + b + L(6, QStringLiteral("MFR BY")) + b
           + L(20, QStringLiteral("Medicine Name")) + b + L(4, QStringLiteral("Unit")) + b
           + L(8, QStringLiteral("Batch No")) + b + L(7, QStringLiteral("Exp.Dt")) + b + R(5, QStringLiteral("Qty")) + b
           + R(8, QStringLiteral("Rate")) + b + R(9, QStringLiteral("Amount"));
}

// Both twins come to eleven lines: six in the first list, two from the branch for the tax numbers
// and licence, and three for the heading with its rules. The PrintHeader block and reserved both
// count on that 11.
QStringList head(const Twin& t, const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    // The wide form needs just a blank here, since its first address line has already switched
    // back to normal type; the narrow form condenses again on each line.
    const QString start = t.narrow ? kIndent : QString(u' ');
    QStringList out{rule(t.ruleWidth), kDoubleWidth + kCondensed + u' ' + c.gCompName,
                    (t.narrow ? kIndent : kNormal + u' ') + L(32, c.gCompAdd1) + QStringLiteral("  ")
                        + L(17, QStringLiteral("Inv. No:") + h.DocPref + QString::number(h.DocNo)) + u' '
                        + L(15, QStringLiteral("Date:") + dmy(h.DocDate)) + u' '
                        + L(11, QStringLiteral("TERM:") + term(in)),
                    start + L(32, c.gCompAdd2) + QStringLiteral("  ") + L(45, QStringLiteral("Pat Name: ") + h.TPTName),
                    start + L(32, companyCity(c)) + QStringLiteral("  ") + L(45, QStringLiteral("Dr. Name: ") + d.doctor),
                    start + L(32, companyPhone(c))};
    const QString dispatch = L(30, QStringLiteral("DEL/TRP.: ") + h.DispThrough);
    if (t.narrow)
        out << kIndent + L(78, c.gSstNo + u' ' + c.gCstNo)
            << kIndent + L(40, QStringLiteral("DL No.: ") + c.gExRegNo) + u' ' + Spc(8) + dispatch;
    else
        out << u' ' + kCondensed + L(58, c.gSstNo + u' ' + c.gCstNo)
            << kNormal + u' ' + kCondensed + L(58, QStringLiteral("DL No.: ") + c.gExRegNo) + u' ' + Spc(30) + dispatch;
    // The lines above leave the printer condensed, and a rule of 80 or 50 fills the paper's width
    // only in normal type. The heading condenses itself, so the second rule has to reset the mode
    // once more.
    out << kNormal + rule(t.ruleWidth) << heading(t) << kNormal + rule(t.ruleWidth);
    return out;
}

QStringList itemLines(const Twin& t, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    // The first line of a name fills the whole name column, while the further pieces are two
    // characters shorter because they are printed two columns further in.
    const int nameWidth = t.narrow ? 20 : 50;
    const int piece = t.narrow ? 18 : 48;
    const WrappedName name = wrapName(partsName(l), nameWidth, piece);
    Line line;
    // The serial number takes a trailing blank before it is right-aligned, so 12 becomes " 12 " in
    // the narrow column of four and leaves room for three digits there, four in the wide column of
    // five.
    if (t.narrow)
        line.text(kIndent)
            .r(4, QString::number(i.SrNo) + u' ')
            .blanks(1)
            .l(6, maker(l, 6))
            .blanks(1)
            .l(20, name.first)
            .blanks(1)
            .l(4, l.unit.left(4))
            .blanks(1)
            .l(8, i.RgEntNo.left(8))
            .blanks(1)
            .l(7, expiry(i.RgPgNo, QStringLiteral("MM/yyyy")))
            .blanks(1)
            .amount(5, i.Qty)
            .blanks(1)
            .amount(8, i.Rate)
            .blanks(1)
            .amount(9, amount);
    else
        line.text(kCondensed)
            .blanks(2)
            .r(5, QString::number(i.SrNo) + u' ')
            .blanks(1)
            .l(7, maker(l, 7))
            .blanks(1)
            .l(50, name.first)
            .blanks(1)
            .l(6, l.unit.left(l.product ? 6 : 5))
            .blanks(1)
            .l(14, i.RgEntNo.left(10))
            .blanks(1)
            .l(10, expiry(i.RgPgNo, QStringLiteral("MM/yyyy")))
            .blanks(1)
            .amount(8, i.Qty)
            .blanks(1)
            .amount(10, i.Rate)
            .blanks(1)
            .amount(12, amount);
    QStringList out{line};
    // The pieces end where the name column ends. Narrow: the column starts after 14 characters and
    // is 20 wide, the piece starts after 2 + 14 = 16 and is 18 wide, so both end at 34. Wide: 16 +
    // 50 and 18 + 48 both give 66. The wide piece sends no mode code and relies on the condensed
    // type left on by the item's first line.
    for (const QString& p : name.pieces)
        out << (t.narrow ? Line().text(kIndent).blanks(14).l(18, p) : Line().blanks(18).l(48, p));
    return out;
}

// The tax summary footer. Its net is the voucher's: the turnover tax and
// the rounding are in it.
QStringList foot(const Twin& t, const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    // Computed once and used for both the figure and the words, so the two cannot differ.
    const double net = invoiceNet(in);
    const QString words = netInWords(net);
    const QString tax = taxWord(h.STaxType);
    // The words are split over three lines of 45, 76 and 76 characters. The starts 46 and 122
    // follow from that (45 + 1, 46 + 76), so changing one length means moving the later starts;
    // text beyond character 197 is not printed.
    if (!t.narrow)
        return {kNormal + rule(80),
                kNormal + u' ' + L(10, QStringLiteral("Discount")) + QStringLiteral(": ") + A(10, h.DiscVal)
                    + QStringLiteral("  ") + L(10, tax) + QStringLiteral(": ") + A(10, h.STaxVal)
                    + QStringLiteral("  ") + kCondensed + R(15, QStringLiteral("  Total:  ")) + A(9, in.totals.qty)
                    + Spc(12) + A(12, in.totals.amount),
                kNormal + u' ' + L(12, QStringLiteral("Add Other: ")) + A(10, h.AddOthVal) + QStringLiteral("  ")
                    + L(12, QStringLiteral("Less Other: ")) + A(10, h.LessOthVal) + QStringLiteral("  ")
                    + L(12, QStringLiteral("Net Amount: ")) + A(16, net),
                kNormal + rule(80),
                QStringLiteral("  Amount Chargable (In Words) : ") + L(47, words.left(45)),
                QStringLiteral("  ") + L(76, Mid(words, 46, 76)),
                QStringLiteral("  ") + L(76, Mid(words, 122, 76)),
                jurisdictionLine(c),
                kNormal + rule(80)};
    // The same nine lines as the wide form, which the PrintFooter block and reserved rely on. Only
    // the net figure is switched to normal type, which makes it stand out from the condensed
    // captions; the following rule resets the mode in any case.
    return {kNormal + rule(50),
            kIndent + L(12, QStringLiteral("Discount: ")) + A(10, h.DiscVal) + u' ' + L(12, tax + QStringLiteral(": "))
                + A(10, h.STaxVal) + u' ' + R(8, QStringLiteral(" Total: ")) + A(5, in.totals.qty) + Spc(10)
                + A(9, in.totals.amount),
            kIndent + L(12, QStringLiteral("Add Other: ")) + A(10, h.AddOthVal) + u' '
                + L(12, QStringLiteral("Less Other: ")) + A(10, h.LessOthVal) + u' '
                + L(12, QStringLiteral(" Net Amount: ")) + QStringLiteral("  ") + kNormal + A(10, net),
            kNormal + rule(50),
            kIndent + QStringLiteral(" Amount Chargable (In Words) : ") + L(47, words.left(45)),
            kIndent + u' ' + L(76, Mid(words, 46, 76)),
            kIndent + u' ' + L(76, Mid(words, 122, 76)),
            kIndent + u' ' + L(35, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction"))
                + QStringLiteral("  ") + R(40, c.gCompName + QStringLiteral("  ")),
            kNormal + rule(50)};
}

// Builds either twin. The callbacks capture t by value, so the finished layout holds its own copy
// of the twin's settings.
Layout build(const Twin& t, const char* name, const char* file)
{
    Layout l;
    l.name = QString::fromLatin1(name);
    l.file = QString::fromLatin1(file);
    // The head prints the doctor's name, so it has to be asked for here.
    l.reads.doctor = true;
    l.frame.marginLine = kNormal;
    l.frame.body = Body{counterLineAmount,
                        [t](const BlockInput&, const PrintLine& line, double amount) { return itemLines(t, line, amount); }};
    Family f;
    // Must stay the sum of the line counts given to the two blocks below.
    f.reserved = 11 + 9;
    f.saleHead = Block{QStringLiteral("PrintHeader"), [t](const BlockInput& in) { return head(t, in); }, 11, true};
    f.saleFoot = Block{QStringLiteral("PrintFooter"), [t](const BlockInput& in) { return foot(t, in); }, 9};
    f.plainColumns = plainHeading(4, 14, 14);
    f.challanColumns = condensedHeading();
    // The rule width comes from the twin, so the carry line fits the 50-column paper as well as
    // the 80-column one. The brought-forward shape below is the same for both twins and is not
    // given a width.
    f.carry = CarryShape{100, 8, 0, 12, 12, 5, t.ruleWidth, false, QStringLiteral(" C/F   ")};
    f.broughtForward = CarryShape{92, 6, 6, 17, 10, 5};
    l.plans = familyPlans(f);
    return l;
}

} // namespace

const Layout& mdlKestro8X6()
{
    // Each twin keeps its own static layout, built on the first call and then shared by later
    // callers as a constant.
    static const Layout layout = build(kWide, "mdlKestro8X6", "Kestro8X6.txt");
    return layout;
}

const Layout& mdlKestro5X6()
{
    static const Layout layout = build(kNarrow, "mdlKestro5X6", "Kestro5X6.txt");
    return layout;
}

} // namespace vv::printing::vevarecy
