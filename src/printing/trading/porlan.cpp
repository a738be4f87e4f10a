// MdlPorlan8X6, format "20": MdlPrint8X6 whose sale and sales return print
// as the tax invoice with a litre column, the line amounts before their
// discounts, and the long VAT certificate beside the totals, into
// "Brune8X6.txt". The plan reserves its 12 head and 15 foot lines and its
// carry block is as high as the footer, so every page is 36 lines.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/trading/blocks.h"
#include "printing/trading/trading.h"

#include <algorithm>

namespace vv::printing::trading {

using namespace textbill;

namespace {

// Built once and cut by certificateLine into pieces of 80 characters. The text is longer than 400
// and shorter than 480 characters, so the six pieces the footer asks for hold it all; anything
// past 480 would not print. A change in length moves every later cut.
const QString& certificate()
{
    static const QString text = QStringLiteral("I /We hereby certify that my/our registration  certificate under")
                                + QStringLiteral("the Maharashtra Value Added  Tax Act 2005 is in force on the date ")
                                + QStringLiteral("on which the sale of goods specified in this Tax Invoice made by me/us")
                                + QStringLiteral("and that the transaction of sale covered by this tax invoice has beed ")
                                + QStringLiteral("effected by me/us and it shall be accounted for in the turnover of sales ")
                                + QStringLiteral("while filling of return and the due tax. If any, payable on the sale has ")
                                + QStringLiteral("been paid or shall be paid.");
    return text;
}

// The columns add up to 77 and must keep the widths used in itemLines. "Sr" ends in column 4,
// where the right-aligned serial ends too.
QString columns()
{
    const QString b(u' ');
    return kNormal + QStringLiteral("  Sr ") + L(30, QStringLiteral("PARTICULARS")) + b + R(6, QStringLiteral("QTY")) + b
           + L(4, QStringLiteral("UNIT")) + b + R(7, QStringLiteral("LTR")) + b + R(8, QStringLiteral("RATE")) + b
           + R(12, QStringLiteral("AMOUNT"));
}

// Pieces count from 0 while Mid counts characters from 1, so piece 2 starts at character 161. The
// last piece is padded to 80, and the closing kNormal lets the total beside it print in normal
// pitch.
QString certificateLine(int piece)
{
    return kNormal + QStringLiteral("  ") + kCondensed + L(80, Mid(certificate(), piece * 80 + 1, 80)) + QStringLiteral("  ")
           + kNormal;
}

// Returns 15 lines, the height build gives the foot block; the two have to change together.
QStringList footer(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    // Both sums run over all lines of the document, not just those of the current page. Gross is
    // taken before discounts, so it agrees with the amounts itemLines prints: 10 at 5.50 adds
    // 55.00 whatever the line's discount.
    double gross = 0, litres = 0;
    for (const PrintLine& l : in.doc.lines) {
        gross += l.item.Qty * l.item.Rate;
        litres += l.item.Qty2;
    }
    // The label and amount beside the certificate take 1 + 14 + 12 columns on each of the five
    // lines that have them. captions[2] names the AddOthVal line and relies on build asking for
    // the captions. The page number appears from page 2 on.
    return {kNormal + rule(80),
            certificateLine(0) + QStringLiteral(" Total        :") + A(12, gross),
            certificateLine(1) + u' ' + L(14, QStringLiteral("Discount     :")) + A(12, discountTotal(in.doc)),
            certificateLine(2) + u' ' + L(14, taxLabel(h)) + A(12, h.STaxVal),
            certificateLine(3) + u' ' + L(14, in.doc.captions[2]) + A(12, h.AddOthVal),
            certificateLine(4) + u' ' + L(14, QStringLiteral("Net Amount   :")) + A(12, documentTotal(in)),
            certificateLine(5),
            kNormal + rule(80),
            kNormal + QStringLiteral("  ") + kCondensed + L(37, c.gCstNo) + QStringLiteral("   ") + L(37, c.gSstNo)
                + QStringLiteral("  "),
            kNormal + QStringLiteral("  Total:Qty=") + plainNumber(in.totals.qty).leftJustified(6)
                + QStringLiteral(",Ltr=") + plainNumber(litres).leftJustified(7)
                + R(45, QStringLiteral("For ") + c.gCompName),
            QString(),
            kNormal + Spc(19) + L(33, in.doc.reportLine1),
            kNormal + QStringLiteral("  Customer's Sign: ") + L(33, in.doc.reportLine2)
                + QStringLiteral("     Authorised Signatory"),
            kNormal + rule(80),
            kCondensed + BillCreditText() + R(42, QStringLiteral("E. & O.E."))
                + (in.page > 1 ? R(57, pageNo(in.page)) : QString()) + kNormal};
}

// Gives one line with the figures and one more for each further piece of a wrapped name, so an
// item's height varies. The unnamed number is part of the signature but is not used here.
QStringList itemLines(const BlockInput& in, const PrintLine& l, double)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 30, 30);
    // The serial counts the lines as they print. The printed amount is
    // before the line discount; the carried figures are net of it.
    QStringList out{Line()
                        .blanks(1)
                        .r(3, QString::number(in.serial))
                        .blanks(1)
                        .l(30, name.first)
                        .blanks(1)
                        .amount(6, i.Qty)
                        .blanks(1)
                        .l(4, l.unit)
                        .blanks(1)
                        .amount(7, i.Qty2)
                        .blanks(1)
                        .amount(8, i.Rate)
                        .blanks(1)
                        .amount(12, i.Qty * i.Rate)};
    // Five blanks equal the 1 + 3 + 1 columns around the serial, so the pieces stand under the
    // start of the name.
    for (const QString& piece : name.pieces)
        out << Line().blanks(5).l(30, piece);
    return out;
}

// Works on its own copy of the MdlPrint8X6 layout, so the changes do not touch that one. Whatever
// is not replaced below is taken over from it.
Layout build()
{
    Layout l = MdlPrint8X6();
    l.name = QStringLiteral("MdlPorlan8X6");
    l.file = QStringLiteral("Brune8X6.txt");
    // The footer reads captions[2], so this must stay on.
    l.reads.captions = true;
    l.frame.body = Body{amountLessDiscount, itemLines};
    const Block head{QStringLiteral("PrintHeadLines"), [](const BlockInput& in) { return taxInvoiceHead(in, columns()); },
                     12, true};
    const Block foot{QStringLiteral("PrintFooter"), footer, 15};
    // The inherited plans go before the new ones are added; a later pass could also take out a new
    // plan that starts with one of these kinds. Only a plan's first kind is tested, and front()
    // needs that list not to be empty.
    l.plans.erase(std::remove_if(l.plans.begin(), l.plans.end(),
                                 [](const KindPlan& p) { return p.kinds.front() == 7 || p.kinds.front() == 11; }),
                  l.plans.end());
    // A sales return opens under its titled head "SALES RETURN".
    l.plans.insert(l.plans.begin(), salesReturnPlan(head, foot, 11, "PrintTitledHead"));
    // Inserted last at the front, so the tax invoice plan comes first, the sales return second and
    // the inherited plans after them.
    l.plans.insert(l.plans.begin(), taxInvoicePlan(head, foot, 11));
    return l;
}

} // namespace

// The layout is built on the first call and shared by later ones, so the reference stays valid
// until the program ends.
const Layout& MdlPorlan8X6()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::trading
