// mdlDulmarGen, formats "8", "12" and "16": the tax invoice of the cash or
// credit memo with a line for each challan its lines were taken over from,
// the tax summary by rate after the lines and the party's ledger balance
// after the words (format 16 leaves the balance out). A cash bill prints the
// party chosen on it. A sale reserves 10 head and 12 foot lines.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// Gives ten lines whichever branch runs: three, then four for the company and party, then the
// column heading between its two rules. That is the 10 stated for the PrintHeader block and
// counted in reserved, so a line added here has to be added in both places.
QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const PrintParty& p = d.party;
    const itemdocs::ItemDoc& h = d.header;
    const QString type = p.cash ? QStringLiteral("CASH") : QStringLiteral("CREDIT");
    QStringList out{kDoubleWidth + kCondensed + u' ' + c.gCompName + Spc(6) + QStringLiteral("TAX INVOICE (") + type
                        + QStringLiteral(" MEMO)"),
                    kNormal + u' ' + L(32, c.gCompAdd1) + QStringLiteral("  ")
                        + L(20, QStringLiteral("Inv. No:") + h.DocPref + QString::number(h.DocNo)) + u' '
                        + L(20, QStringLiteral("Date:") + dmy(h.DocDate)),
                    u' ' + L(32, c.gCompAdd2) + QStringLiteral("  ") + L(45, QStringLiteral("Name: ") + p.name)};
    const QString city = u' ' + L(32, companyCity(c));
    const QString phone = u' ' + L(32, companyPhone(c));
    // The line printed before this one ends in condensed type, so this one returns to normal for
    // its first blank and then condenses again.
    const QString licence = kNormal + u' ' + kCondensed + L(58, QStringLiteral("DL No.: ") + c.gExRegNo) + u' ';
    const QString dispatch = L(30, QStringLiteral("DEL/TRP.: ") + h.DispThrough);
    if (!p.hasDetail) {
        out << city << phone << u' ' + kCondensed + L(58, c.gSstNo + u' ' + c.gCstNo) << licence + Spc(30) + dispatch;
    } else {
        // An invalid date turns into empty text here, which leaves the DueDate caption standing
        // alone.
        const QString due = dueDate(h.DocDate, h.DueDays).toString(QStringLiteral("dd-MM-yyyy"));
        // Each joined address is cut to its 45 columns. The comma and the dash are printed even
        // when the parts beside them are empty.
        out << city + QStringLiteral("  ") + L(45, (p.add1 + QStringLiteral(", ") + p.add2).left(45))
            << phone + QStringLiteral("  ") + L(45, (p.add3 + QStringLiteral(", ") + p.city + u'-' + p.pin).left(45))
            << u' ' + kCondensed + L(58, c.gCstNo + u' ' + c.gSstNo) + u' '
                   + L(75, QStringLiteral("BST No: ") + p.bstNo + QStringLiteral("  CST No: ") + p.cstNo
                               + QStringLiteral("  DueDate: ") + due)
                   + u' '
            << licence + L(30, QStringLiteral("DL No.: ") + p.exRegNo) + dispatch;
    }
    out << kNormal + rule(80) << productHeading(QStringLiteral("   Tax")) << kNormal + rule(80);
    return out;
}

// Totals and labels are matched by position: the four rates in order, then a last label for lines
// at some other rate. A new rate needs its entry at the same place in both lists, with the label
// padded to five characters like the others.
QStringList summary(const BlockInput& in)
{
    return taxTable(rateTotals(in.doc.lines, {0, 4, 5, 12.5}, true),
                    {QStringLiteral("   0%"), QStringLiteral("   4%"), QStringLiteral("   5%"), QStringLiteral("12.5%"),
                     QStringLiteral(" Oth%")});
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlDulmarGen");
    l.file = QStringLiteral("DulmarGen.txt");
    l.reads.challans = true;
    l.reads.creditText = true;
    l.reads.cashPartyFromCnt = true;
    l.reads.balance = ReadNeeds::Balance::Cnt;
    l.frame.marginLine = kNormal;
    // The challan callback receives last by reference and hands it on, so challanReference can
    // carry a value from one line to the next.
    l.frame.body = Body{grossAmount, productLines, true,
                        [](const BlockInput&, const PrintLine& line, qint64& last) {
                            return challanReference(line, last);
                        },
                        summary};
    Family f;
    f.reserved = 10 + 12;
    f.saleHead = Block{QStringLiteral("PrintHeader"), head, 10, true};
    // For an argument of 8 or 12 the comparison is true and the balance is printed; for 16 it is
    // false. The balance is requested in reads for all three, because one layout serves them.
    f.saleFoot = Block{QStringLiteral("PrintFooter"),
                       [](const BlockInput& in) { return taxSummaryFoot(in, in.argument != 16, false); }, 12};
    f.plainColumns = plainHeading(4, 14, 14);
    f.challanColumns = condensedHeading();
    f.carry = CarryShape{92, 6, 6, 17, 10, 8};
    f.broughtForward = f.carry;
    l.plans = familyPlans(f);
    return l;
}

} // namespace

const Layout& mdlDulmarGen()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
