// mdlPemrose8X6, format "4": the tax invoice with the payment term, the
// product named by its part lists with its maker, and the expiry as month and
// year. A sale reserves its 11 head and 12 foot lines besides the margins.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// The widths mirror itemLines column by column and add up to 132 condensed characters: 120 for the
// columns, 11 blanks between them and one in front. Change a width in both places.
QString heading()
{
    const QString b(u' ');
    return kCondensed + b + L(5, QStringLiteral("Sr No")) + b + L(6, QStringLiteral("MFR BY")) + b
           + L(40, QStringLiteral("Medicine Name")) + b + L(5, QStringLiteral("Unit")) + b
           + L(12, QStringLiteral("Batch No")) + b + L(8, QStringLiteral("Exp.Date")) + b
           + R(8, QStringLiteral("MRP Rate")) + b + R(6, QStringLiteral("Qty")) + b + R(6, QStringLiteral("Fr Qty")) + b
           + R(8, QStringLiteral("Rate")) + b + R(6, QStringLiteral("Tax Rt")) + b + R(10, QStringLiteral("Amount"));
}

// The term of a sale is its party's: cash or credit. The other kinds print none.
QString term(const BlockInput& in)
{
    if (in.kind != 93 && in.kind != 210)
        return QString();
    return in.doc.party.cash ? QStringLiteral("CASH") : QStringLiteral("CREDIT");
}

// Eleven lines: four here, four from companyAndParty and three for the heading with its rules. The
// PrintRHeadS block and reserved depend on that number.
QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    QStringList out{rule(80), kDoubleWidth + kCondensed + u' ' + c.gCompName,
                    kNormal + u' ' + L(32, c.gCompAdd1) + QStringLiteral("  ")
                        + L(17, QStringLiteral("Inv. No:") + h.DocPref + QString::number(h.DocNo)) + u' '
                        + L(15, QStringLiteral("Date:") + dmy(h.DocDate)) + u' '
                        + L(11, QStringLiteral("TERM:") + term(in)),
                    u' ' + L(32, c.gCompAdd2) + QStringLiteral("  ") + L(45, QStringLiteral("Name: ") + in.doc.party.name)};
    out << companyAndParty(in) << kNormal + rule(80) << heading() << kNormal + rule(80);
    return out;
}

QStringList itemLines(const BlockInput&, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    // The first line may use the full 40 columns of the name; further pieces get 38 because they
    // are indented by two.
    const WrappedName name = wrapName(partsName(l), 40, 38);
    // The MRP amount is 9 wide with no blank before it, where the heading has a blank and 8
    // columns; the total is the same, so the columns after it still line up.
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
                        .l(12, i.RgEntNo.left(10))
                        .blanks(1)
                        .l(8, expiry(i.RgPgNo, QStringLiteral("MM/yyyy")))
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
    // The name column starts after 14 characters and ends at 54; 16 blanks and a piece of 38 end
    // there too. No mode code is sent, so the piece relies on the condensed type set by the item's
    // first line.
    for (const QString& piece : name.pieces)
        out << Line().blanks(16).l(38, piece);
    return out;
}

QStringList foot(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    FootTotals t;
    t.discount = h.DiscVal;
    t.taxCaption = L(10, taxWord(h.STaxType)) + QStringLiteral(": ");
    // Both taxes are printed as one figure under the caption chosen by STaxType: an STaxVal of 40
    // with a TOTVal of 5 shows 45.
    t.tax = h.STaxVal + h.TOTVal;
    t.qty = amt(in.totals.qty);
    t.free = amt(in.totals.free);
    t.addCaption = QStringLiteral("Add Other: ");
    // Holds LessOthVal alone, since the discount has its own field above; adding DiscVal here
    // would show it twice.
    t.less = h.LessOthVal;
    // Set before the return because the words are made from this same field, which keeps figure
    // and words in step.
    t.net = invoiceNet(in);
    return footTotals(in, t) + footWordsAndDeclaration(in.company, netInWords(t.net));
}

Layout build()
{
    Layout l;
    // Not derived from the layout's name, which also carries the paper size.
    l.name = QStringLiteral("mdlPemrose8X6");
    l.file = QStringLiteral("Pemrose.txt");
    l.frame.marginLine = kNormal;
    // The first slot, where a function for the line amount can go, stays null; this layout sets
    // lineNet on the next line instead.
    l.frame.body = Body{nullptr, itemLines};
    l.frame.body.lineNet = definedNet;
    Family f;
    // Has to equal the head and foot counts given to the two blocks below; change them together.
    f.reserved = 11 + 12;
    f.saleHead = Block{QStringLiteral("PrintRHeadS"), head, 11, true};
    f.saleFoot = Block{QStringLiteral("PrintFooter"), foot, 12};
    f.plainColumns = plainHeading(4, 14, 14);
    f.challanColumns = condensedHeading();
    f.carry = CarryShape{92, 6, 6, 17, 10, 8};
    f.broughtForward = f.carry;
    l.plans = familyPlans(f);
    return l;
}

} // namespace

const Layout& mdlPemrose8X6()
{
    // Created on the first call and reused afterwards, so it must hold nothing that belongs to a
    // single invoice.
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
