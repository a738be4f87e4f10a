// mdlCntr8X6Ph, format "3": the counter-sale tax invoice of a retail
// chemist on the 8 x 6 page. The company block is centred, the doctor and
// the patient stand in place of the party, the item lines show the tax rate,
// and the footer sets the total beside the VAT declaration. A sale reserves
// its 10 head and 12 foot lines besides the margins.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

#include <cmath>

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// The name in double width condensed: each character takes about six
// fifths of a column, and the line is centred on 78 columns.
QString centredName(const Context& c)
{
    const int width = int(std::lround(c.gCompName.size() * 6.0 / 5.0));
    const int blanks = std::max(0, (78 - width) / 2);
    return kNormal + Spc(blanks) + kDoubleWidth + kCondensed + c.gCompName + kNormal;
}

QString heading()
{
    const QString b(u' ');
    return kCondensed + L(5, QStringLiteral(" Sr  ")) + L(40, QStringLiteral("Medicine Name")) + b
           + L(5, QStringLiteral("Unit")) + b + L(10, QStringLiteral("Batch No")) + b
           + L(12, QStringLiteral("Exp. Date")) + b + R(10, QStringLiteral("MRP Rate")) + b
           + R(8, QStringLiteral("Qty")) + b + R(12, QStringLiteral("Rate")) + b + R(8, QStringLiteral("Tax Rate")) + b
           + R(15, QStringLiteral("Amount"));
}

QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    QStringList out{centredName(c), kNormal + C(78, c.gCompAdd1 + QStringLiteral(", ") + c.gCompAdd2),
                    kNormal + C(78, c.gCompCity + QStringLiteral("  Ph : ") + c.gCompPhone + QStringLiteral(", ")
                                        + c.gCompLine2)};
    if (in.kind == 93 || in.kind == 210)
        out << (in.doc.party.cash ? Spc(30) + kDoubleWidth + QStringLiteral("CASH TAX INVOICE")
                                  : Spc(28) + kDoubleWidth + QStringLiteral("CREDIT TAX INVOICE"));
    else if (in.kind == 12)
        out << Spc(25) + kDoubleWidth + QStringLiteral("PURCHASE RETURN");
    out << kNormal + rule(80)
        << kNormal + QStringLiteral("  ") + L(50, QStringLiteral("Dr. Name    : ") + h.VehNo) + QStringLiteral("  ")
               + L(25, QStringLiteral("DocNo: ") + h.DocPref + QString::number(h.DocNo))
        << kNormal + QStringLiteral("  ") + L(50, QStringLiteral("Patient Name: ") + h.TPTName) + QStringLiteral("  ")
               + L(25, QStringLiteral("Dated: ") + dmy(h.DocDate))
        << kNormal + rule(80) << heading() << kNormal + rule(80);
    return out;
}

QStringList itemLines(const BlockInput&, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 40, 38);
    QStringList out{Line()
                        .text(kCondensed)
                        .blanks(1)
                        .l(3, QString::number(i.SrNo))
                        .blanks(1)
                        .l(40, name.first)
                        .blanks(1)
                        .l(5, l.unit)
                        .blanks(1)
                        .l(10, i.RgEntNo)
                        .blanks(1)
                        .l(12, i.RgPgNo)
                        .blanks(1)
                        .amount(10, i.MRPRate)
                        .blanks(1)
                        .amount(8, i.Qty)
                        .blanks(1)
                        .amount(12, i.Rate)
                        .blanks(1)
                        .r(8, amt(i.ExRate) + QStringLiteral(" %"))
                        .blanks(1)
                        .amount(15, amount)};
    for (const QString& piece : name.pieces)
        out << Line().blanks(7).l(38, piece);
    return out;
}

// The total and the net beside the declaration, cut at fixed places. The
// net is the voucher's: the turnover tax and the rounding are in it.
QStringList foot(const BlockInput& in)
{
    const Context& c = in.company;
    const QString& D = vatDeclaration();
    const double net = invoiceNet(in);
    const QString words = netInWords(net);
    return {kNormal + rule(80),
            kCondensed + L(77, QStringLiteral("  ") + D.left(68)) + R(10, QStringLiteral("  Total : "))
                + A(8, in.totals.qty) + u' ' + kNormal + A(22, net),
            kCondensed + QStringLiteral("  ") + L(135, Mid(D, 69, 134)),
            kCondensed + QStringLiteral("  ") + L(135, Mid(D, 203, 134)),
            kCondensed + QStringLiteral("  ") + L(135, Mid(D, 337, 134)),
            kNormal + rule(80),
            QStringLiteral("  Amount Chargable (In Words) : ") + L(47, words.left(45)),
            QStringLiteral("  ") + L(76, Mid(words, 46, 76)),
            kNormal + QStringLiteral("  ") + kCondensed + QStringLiteral("LST No. : ") + c.gSstNo
                + QStringLiteral(" ,  SST No. : ") + c.gCstNo,
            kNormal + QStringLiteral("  ") + kCondensed + L(45, QStringLiteral("Drug License No. : ") + c.gExRegNo)
                + kNormal + QStringLiteral("  ") + R(50, c.gCompName + QStringLiteral("  ")),
            kNormal + QStringLiteral("  ")
                + L(45, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction")) + u' '
                + R(32, QStringLiteral("Authorised Signatory  ")),
            rule(80)};
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlCntr8X6Ph");
    l.file = QStringLiteral("Cntr8X6.txt");
    l.frame.body = Body{counterLineAmount, itemLines};
    Family f;
    f.reserved = 10 + 12;
    // With the title of the sales and the purchase return 10 lines; a sales
    // return's continuation pages have no title.
    f.saleHead = Block{QStringLiteral("PrintRHeadS"), head, 10, true};
    f.returnResume = Block{QStringLiteral("PrintRHeadS"), head, 9, true};
    f.saleFoot = Block{QStringLiteral("PrintFooter"), foot, 12};
    f.plainColumns = plainHeading(4, 14, 14);
    f.challanColumns = condensedHeading();
    f.carry = CarryShape{87, 8, 0, 1, 25, 8, 80, true};
    f.broughtForward = f.carry;
    l.plans = familyPlans(f);
    return l;
}

} // namespace

const Layout& mdlCntr8X6Ph()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
