// mdlBill8X6, format "2": the 8 x 6 tax invoice. Pages of 36 lines: 80
// normal-pitch columns, item lines of 133 condensed columns. A sale reserves
// its 13 head and 14 foot lines besides the margins; a full page of a sale
// (93, 210) or of a sales return (11) ends with the page foot and the next
// begins with the head again and the B/F line.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

const QString& vatDeclaration() { return vatDeclarationText(); }

namespace {

// Set to the columns of heading(): 87 reaches up to the quantity (5 + 40 + 1 + 5 + 1 + 10 + 1 + 12
// + 1 + 10 + 1), then quantity and scheme in 8, a gap of 14 over the rate (1 + 12 + 1) and the
// amount in 15. The carried totals so stand under their own columns, and the line ends at 133 like
// an item line.
const CarryShape kCarry{87, 8, 8, 14, 15, 10};

// The serial takes 5 columns here, which itemLines fills as a blank, 3 for the number and a blank.
// From there on both use the same widths up to 133, so they have to be changed together.
QString heading()
{
    const QString b(u' ');
    return kCondensed + L(5, QStringLiteral(" Sr  ")) + L(40, QStringLiteral("Medicine Name")) + b
           + L(5, QStringLiteral("Unit")) + b + L(10, QStringLiteral("Batch No")) + b
           + L(12, QStringLiteral("Exp. Date")) + b + R(10, QStringLiteral("MRP Rate")) + b
           + R(8, QStringLiteral("Qty")) + b + R(8, QStringLiteral("Scm")) + b + R(12, QStringLiteral("Rate")) + b
           + R(15, QStringLiteral("Amount"));
}

// The tax-invoice head: a title for the sales and the purchase return, then 12 lines.
QStringList headSale(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    QStringList out;
    // The title is what makes this head 13 lines high instead of 12. Kinds 93, 210 and 12 get one;
    // kind 11, which comes here for the later pages of a sales return, gets none. That is why
    // build() declares the same function twice, as titled with 13 and as untitled with 12.
    if (in.kind == 93 || in.kind == 210)
        out << (d.party.cash ? Spc(30) + kDoubleWidth + QStringLiteral("CASH TAX INVOICE")
                             : Spc(28) + kDoubleWidth + QStringLiteral("CREDIT TAX INVOICE"));
    else if (in.kind == 12)
        out << Spc(25) + kDoubleWidth + QStringLiteral("PURCHASE RETURN");
    // companyLine switches to double width and condensed and does not switch back, so the address
    // line after it must begin with kNormal. The party line takes one row with or without details,
    // which keeps the count at 12.
    out << rule(80) << companyLine(c)
        << kNormal + blockLine(c.gCompAdd1, QStringLiteral("DocNo"), h.DocPref + QString::number(h.DocNo))
        << blockLine(c.gCompAdd2, QStringLiteral("Dated"), dmy(h.DocDate))
        << blockLine(companyCity(c), QStringLiteral("Delivery Note"),
                     h.DcNo + u' ' + (h.DcNo.isEmpty() ? QString() : dmy(h.DcDate)))
        << blockLine(companyPhone(c), QStringLiteral("Buyer's Order No"), h.PONo)
        << orderLine(QStringLiteral("Dated"), orderDate(d))
        << blockLine(partyName(d), QStringLiteral("Dispatch Doc No"), h.DispDocNo)
        << (d.party.hasDetail ? blockLine(partyAddress(d, 3), QStringLiteral("Dated"), dispatchDate(d))
                              : blankLeftLine(QStringLiteral("Dated"), QStringLiteral(": "), dispatchDate(d)))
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
                        .number(3, i.SrNo)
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
                        .amount(8, i.Qty1)
                        .blanks(1)
                        .amount(12, i.Rate)
                        .blanks(1)
                        .amount(15, amount)};
    // The name column covers characters 6 to 45. A continuation line is indented by 7, two more
    // than the column, and its 38 characters end at 45 as well.
    for (const QString& piece : name.pieces)
        out << Line().blanks(7).l(38, piece);
    return out;
}

// A stored type other than 2, 3 or 4, the empty one included, is captioned VAT.
QString taxCaption(const QString& type)
{
    const QString& t = type;  // as stored
    if (t == QLatin1String("2"))
        return QStringLiteral("  LST ");
    if (t == QLatin1String("3"))
        return QStringLiteral("  CST ");
    if (t == QLatin1String("4"))
        return QStringLiteral("  RST ");
    return QStringLiteral("  VAT ");
}

// The bill's net amount: what its voucher holds, the turnover tax and the
// rounding included.
double net(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // The same sum as invoiceNet in blocks.cpp, so a new charge has to go into both. The foot has
    // no row for TOTVal or RoundUp: with amount 1000, discount 50, tax 40, turnover tax 10 and
    // rounding 0.30 the rows shown lead to 990, and the net printed is 1000.30.
    return in.totals.amount - h.DiscVal + h.STaxVal + h.AddOthVal - h.LessOthVal + h.TOTVal + h.RoundUp;
}

// Returns 14 lines, the height build() declares for foot. The totals line and the five rows after
// it carry the VAT declaration on the left in condensed pitch and the figures on the right.
QStringList footSale(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const QString& D = vatDeclaration();
    const double netAmount = net(in);
    // Printed on two lines below, characters 1 to 45 and then 46 to 121; Mid counts from 1. Text
    // beyond that does not appear.
    const QString words = netInWords(netAmount);
    // The starts passed in go up by 75, the length of a strip: 1 on the totals line, then 76, 151,
    // 226, 301 and 376. A row added or taken out shifts the declaration, which is printed up to
    // character 450. The switch back to kNormal comes before the caption, so that the amounts
    // print in normal pitch.
    auto row = [&](int from, const QString& caption, double value) {
        return kCondensed + QStringLiteral("  ") + L(80, Mid(D, from, 75)) + u' ' + kNormal + L(13, caption)
               + A(17, value);
    };
    return {kNormal + rule(80),
            kCondensed + L(77, Mid(D, 1, 75) + QStringLiteral("  ")) + R(10, QStringLiteral("  Total : "))
                + A(8, in.totals.qty) + u' ' + A(8, in.totals.free) + R(14, QStringLiteral("Gross : "))
                + A(15, in.totals.amount),
            row(76, QStringLiteral("  Discount "), h.DiscVal),
            row(151, taxCaption(h.STaxType), h.STaxVal),
            row(226, QStringLiteral("  Add Other "), h.AddOthVal),
            row(301, QStringLiteral("  Less Other"), h.LessOthVal),
            row(376, QStringLiteral("  Net Amount"), netAmount),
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
    l.name = QStringLiteral("mdlBill8X6");
    l.file = QStringLiteral("Bill8X6.txt");
    l.margins = MarginRule::Frmt1;
    l.frame.body = Body{nullptr, itemLines};
    l.frame.body.lineNet = definedNet;

    // The heights 13, 12 and 14 are stated by hand and must equal the number of lines the
    // functions return. A line added to headSale or footSale has to be counted here and, for the
    // sale, in reserved too.
    const Block titled{QStringLiteral("PrintRHeadS"), headSale, 13, true};
    const Block untitled{QStringLiteral("PrintRHeadS"), headSale, 12, true};
    const Block foot{QStringLiteral("PrintFooter"), footSale, 14};
    const Block goodsFoot{QStringLiteral("PrintRFootGD"),
                          [](const BlockInput& in) { return footGoods(in, GoodsTotalLine::Reference); }, 15};
    // The page foot is 4 + 10 = 14 lines, as high as footSale, so a page that breaks and the page
    // that closes the bill need the same room.
    const Block carry{QStringLiteral("PageBreakSI"), [](const BlockInput& in) { return pageFoot(in, kCarry); },
                      4 + kCarry.emptyLines};
    const Block broughtForward{
        QStringLiteral("PageBreakSI"),
        [](const BlockInput& in) { return QStringList{carryLine(kCarry, QStringLiteral(" B/F "), in.totals)}; }, 1};
    // The function pointer and the column heading are captured by value. The block ends up in a
    // static Layout and is called long after build() has returned, when a reference to a local
    // would be dead.
    auto head = [](const char* name, QStringList (*fn)(const BlockInput&, const QString&), QString columns) {
        return Block{QString::fromLatin1(name), [fn, columns](const BlockInput& in) { return fn(in, columns); },
                     kVaries};
    };
    // Widths 4, 14 and 14 are those of the Reference total line in footGoods, so the totals of a
    // goods note stand under these captions.
    const QString plain = plainHeading(4, 14, 14);

    KindPlan sale;
    sale.kinds = {93, 210};
    sale.reserved = 13 + 14;
    sale.topMargin = sale.bottomMargin = true;
    sale.head = titled;
    sale.closing = foot;
    sale.fill = Fill{Fill::To::Capacity, 0};
    sale.breaks = true;
    sale.carry = carry;
    sale.resume = titled;
    sale.broughtForward = broughtForward;

    // A copy of the finished sale plan, so it must come after all the settings above. It keeps the
    // reserve of 27, the margins and the titled head, where headSale chooses the title by kind 12;
    // page breaking alone is switched off.
    KindPlan purchaseReturn = sale;
    purchaseReturn.kinds = {12};
    purchaseReturn.breaks = false;

    KindPlan purchase;
    purchase.kinds = {8};
    purchase.bottomMargin = true;
    purchase.head = head("PrintRHeadP", headPurchase, plain);
    purchase.closing = foot;
    purchase.fill = sale.fill;

    // A sales return reserves only its margins; its continuation pages go
    // under the tax-invoice head without a title.
    KindPlan salesReturn = purchase;
    // Copied from purchase, so it closes with the tax invoice foot. The first page has the sales
    // return head with plain columns, the later ones headSale with the condensed heading.
    salesReturn.kinds = {11};
    salesReturn.head = head("PrintRHeadSR", headSalesReturn, plain);
    salesReturn.breaks = true;
    salesReturn.carry = carry;
    salesReturn.resume = untitled;
    salesReturn.broughtForward = broughtForward;

    KindPlan goods;
    goods.kinds = {9};
    goods.head = head("PrintRHeadG", headGoodsReceived, plain);
    goods.closing = goodsFoot;
    goods.fill = sale.fill;

    // Shares the goods foot and fill with the goods note and differs in the head, which shows the
    // condensed columns.
    KindPlan challan = goods;
    challan.kinds = {10};
    challan.head = head("PrintRHeadD", headChallan, condensedHeading());

    // Each kind number stands in one plan here. A kind added to two of them would leave it open
    // which one applies.
    l.plans = {sale, purchaseReturn, purchase, salesReturn, goods, challan};
    return l;
}

} // namespace

const Layout& mdlBill8X6()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
