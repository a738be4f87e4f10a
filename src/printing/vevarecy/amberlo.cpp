// MdlAmberlo, format "7": the compact tax invoice with the due date, the
// licence numbers of company and party, the maker and part-list name of each
// product and the declaration in four condensed lines. It prints the
// wholesale sale (93, breaking pages) and the purchase return (12); a retail
// sale is no kind of this layout. A sale reserves 11 head and 12 foot lines.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// The widths, with one blank before each column, add up to 134 and repeat those in itemLines:
// serial 5, maker 6, name 40, unit 5, batch 12 and so on to the amount in 10. Change a width here
// and there together, or the captions drift away from their figures.
QString heading()
{
    const QString b(u' ');
    return kCondensed + b + L(5, QStringLiteral("Sr No")) + b + L(6, QStringLiteral("MFR BY")) + b
           + L(40, QStringLiteral("Medicine Name")) + b + L(5, QStringLiteral("Unit")) + b
           + L(12, QStringLiteral("Batch No")) + b + L(9, QStringLiteral("Exp.Date")) + b
           + R(9, QStringLiteral("MRP Rate")) + b + R(6, QStringLiteral("Qty")) + b + R(6, QStringLiteral("Free")) + b
           + R(8, QStringLiteral("Rate")) + b + R(6, QStringLiteral("Tax")) + b + R(10, QStringLiteral("Amount"));
}

// Four lines here, four from companyAndParty and three around the column heading make the 11 that
// build() declares for saleHead and counts in reserved. companyAndParty gives four with or without
// party details, so the height holds for both.
QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    QStringList out{rule(80),
                    kDoubleWidth + kCondensed + u' ' + L(45, c.gCompName) + L(12, QStringLiteral("TAX INVOICE")),
                    kNormal + u' ' + L(32, c.gCompAdd1) + QStringLiteral("  ")
                        + L(24, QStringLiteral("Inv. No:") + h.DocPref + QString::number(h.DocNo)) + u' '
                        + L(20, QStringLiteral("Bill Date:") + dmy(h.DocDate)),
                    u' ' + L(32, c.gCompAdd2) + QStringLiteral("  ") + L(27, QStringLiteral("Name: ") + in.doc.party.name)
                        + u' ' + L(17, QStringLiteral("Due Dt:") + dmy(dueDate(h.DocDate, h.DueDays)))};
    // companyAndParty ends in condensed pitch, so the rule after it has to begin with kNormal. The
    // heading turns condensed on again and the last rule goes back to normal.
    out << companyAndParty(in) << kNormal + rule(80) << heading() << kNormal + rule(80);
    return out;
}

QStringList itemLines(const BlockInput&, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(partsName(l), 40, 38);
    QStringList out{Line()
                        .text(kCondensed)
                        .blanks(1)
                        .r(5, QString::number(i.SrNo) + u' ')
                        .blanks(1)
                        .l(6, maker(l, 6))
                        .blanks(1)
                        .l(40, name.first)
                        .blanks(1)
                        .l(5, l.unit.left(5))
                        .blanks(1)
                        .l(12, i.RgEntNo.left(12))
                        .blanks(1)
                        .l(9, expiry(i.RgPgNo, QStringLiteral("MMM/yyyy")))
                        .blanks(1)
                        .amount(9, i.MRPRate)
                        .blanks(1)
                        .amount(6, i.Qty)
                        .blanks(1)
                        .amount(6, i.Qty1)
                        .blanks(1)
                        .amount(8, i.Rate)
                        .blanks(1)
                        .r(6, plainNumber(i.ExRate) + u'%')
                        .blanks(1)
                        .amount(10, amount)};
    // The name column starts after 14 characters and is 40 wide. The rest of a long name is
    // indented two more, so 16 + 38 = 54 ends where the column ends.
    for (const QString& piece : name.pieces)
        out << Line().blanks(16).l(38, piece);
    return out;
}

// The 4 lines of footTotals and the 8 of footWordsAndDeclaration make the 12 that build() declares
// for saleFoot.
QStringList foot(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    const QString caption = h.STaxType == QLatin1String("1") ? QStringLiteral("Total VAT ") : taxWord(h.STaxType);
    FootTotals t;
    t.discount = h.DiscVal;
    t.tax = h.STaxVal + h.TOTVal;
    // Line discounts and line taxes go into the two printed sums; invoiceNet below does not read
    // them but starts from in.totals.amount. With DiscVal 10 and two lines of Disc1Val 5 and 3 the
    // foot shows a discount of 18, while invoiceNet subtracts the 10 alone.
    for (const PrintLine& l : in.doc.lines) {
        t.discount += l.item.Disc1Val;
        t.tax += l.item.ExPUnit;
    }
    t.taxCaption = L(10, caption) + QStringLiteral(": ");
    t.totalCaption = QStringLiteral("  Item :  ");
    t.totalWidth = 10;
    t.qty = amt(in.totals.qty);
    t.qtyWidth = 8;
    t.free = amt(in.totals.free);
    t.less = h.LessOthVal;
    t.net = invoiceNet(in);
    return footTotals(in, t) + footWordsAndDeclaration(in.company, netInWords(t.net));
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlAmberlo");
    l.file = QStringLiteral("Amberlo.txt");
    l.frame.marginLine = kNormal;
    l.frame.body = Body{nullptr, itemLines};
    l.frame.body.lineNet = definedNet;
    Family f;
    f.breakingSales = {93};
    f.reserved = 11 + 12;
    f.saleHead = Block{QStringLiteral("PrintRHeadS"), head, 11, true};
    f.saleFoot = Block{QStringLiteral("PrintFooter"), foot, 12};
    f.plainColumns = plainHeading(4, 14, 14);
    f.challanColumns = condensedHeading();
    // With 8 empty lines the page foot is 4 + 8 = 12 lines high, the same as the sale foot, so
    // either one fits the space kept in reserved. The gap of 17 spans the rate and tax columns
    // with their blanks: 1 + 8 + 1 + 6 + 1.
    f.carry = CarryShape{92, 6, 6, 17, 10, 8};
    f.broughtForward = f.carry;
    l.plans = familyPlans(f);
    return l;
}

} // namespace

const Layout& MdlAmberlo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
