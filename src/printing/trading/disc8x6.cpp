// MdlPrint8X6Disc, format "16": 80 columns, 36-line pages. The sales bill
// (7) carries a discount-percent column and reserves its 8 head and 13 foot
// lines; the challan (10, 171) reserves 8 and 10. A full page ends with a
// carry block of the foot's height; the next page opens with the head again
// and the B/F line. A long name whose last piece fills the last page's body
// breaks that page all the same, so the footer stands on a page of its own.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/trading/blocks.h"
#include "printing/trading/trading.h"

namespace vv::printing::trading {

using namespace textbill;

namespace {

// The widths follow itemLines: 35 is the serial, its blanks and the 30-column name, 7 the blank
// and quantity, 24 the unit, rate and Disc% with their blanks. footBill repeats 35, 7, 24 and 12
// in its total line, so a change here belongs there too.
const CarryShape kBillCarry{35, 7, 24, 12};
// Without the Disc% column the name is 35 wide, which gives 40, and the gap is 1 + 5 + 1 + 10 + 1
// = 18. The line ends on column 77 with the challan's item lines.
const CarryShape kChallanCarry{40, 7, 18, 12};

bool isChallan(int kind) { return kind == 10 || kind == 171; }

QString title(const BlockInput& in)
{
    if (isChallan(in.kind))
        return QStringLiteral("DELIVERY CHALLAN");
    return in.doc.party.cash ? QStringLiteral("CASH MEMO") : QStringLiteral("CREDIT MEMO");
}

QString cityLine(const Context& c)
{
    return kNormal + C(78, c.gCompCity + QStringLiteral("  Ph : ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2);
}

// The party is passed in because the two heads name it from different fields: the bill from
// doc.customer, the challan from party.name. The order date prints only beside an order number.
QString orderLine(const BlockInput& in, const QString& party)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    return kNormal + QStringLiteral(" Customer: ") + L(35, party) + kCondensed + QStringLiteral("Order No: ")
           + L(15, h.PONo) + QStringLiteral(" Date: ") + (h.PONo.isEmpty() ? QString() : dmy(h.PODate)) + kNormal;
}

// The bill's totals: the lines and the header's adjustments without tax and
// rounding, which the footer adds for the net.
double billTotal(const BlockInput& in)
{
    // With lines of 1000, a header discount of 50, tax of 47.50 and rounding of 0.50, this gives
    // 950 and footBill's net 998, the same figure documentTotal would give.
    const itemdocs::ItemDoc& h = in.doc.header;
    return h.TOTVal - h.DiscVal + h.AddOthVal - h.LessOthVal + h.SurVal + in.totals.amount;
}

// Serves the first page and the continuation pages. Both forms must stay 8 lines, the count given
// in the head and resume blocks and reserved by the plan.
QStringList headBill(const BlockInput& in, bool resumed)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    const QString b(u' ');
    return {(resumed ? kNormal : QString()) + C(78, title(in)),
            centredCompanyName(in.company.gCompName, 78),
            cityLine(in.company),
            QStringLiteral(" Bill No.: ") + L(15, billNumber(in.doc)) + QStringLiteral(" Date: ") + dmy(h.DocDate)
                + QStringLiteral("   ") + kCondensed + QStringLiteral("DC No   : ") + L(15, h.DcNo)
                + QStringLiteral(" Date: ") + (h.DcNo.isEmpty() ? QString() : dmy(h.DcDate)),
            orderLine(in, in.doc.customer),
            rule(80),
            kNormal + QStringLiteral("  Sr ") + L(30, QStringLiteral("PARTICULARS")) + b + R(6, QStringLiteral("QTY")) + b
                + L(5, resumed ? QStringLiteral("Unit") : QStringLiteral("UNIT")) + b + R(10, QStringLiteral("RATE")) + b
                + R(5, QStringLiteral("Disc%")) + b + R(resumed ? 11 : 12, QStringLiteral("AMOUNT")),
            kNormal + rule(80)};
}

QStringList headChallan(const BlockInput& in)
{
    const QString b(u' ');
    return {C(78, title(in)),
            centredCompanyName(in.company.gCompName, 78),
            cityLine(in.company),
            QStringLiteral(" DC No.: ") + L(15, billNumber(in.doc)) + QStringLiteral(" Date: ") + dmy(in.doc.header.DocDate),
            orderLine(in, in.doc.party.name),
            rule(80),
            kNormal + QStringLiteral("  Sr ") + L(35, QStringLiteral("PARTICULARS")) + b + R(6, QStringLiteral("QTY")) + b
                + L(5, QStringLiteral("UNIT")) + b + R(10, QStringLiteral("RATE")) + b + R(12, QStringLiteral("AMOUNT")),
            kNormal + rule(80)};
}

// Comes to 4 + empty lines: three with the totals, the empty ones and the page number. It has to
// be as tall as the foot it stands in for, or a broken page would no longer be 36 lines: 9 empty
// lines make the bill's 13, 6 the challan's 10.
QStringList carryBlock(const BlockInput& in, const CarryShape& shape, int empty)
{
    QStringList out{kNormal + rule(80), carryLine(shape, QStringLiteral(" C/F "), in.totals), rule(80)};
    for (int i = 0; i < empty; ++i)
        out << QString();
    out << kCondensed + Spc(45) + R(57, pageNo(in.page)) + kNormal;
    return out;
}

// Switches condensed print on and does not end it, so text after it that needs the normal width
// must begin with kNormal, as the signature in footChallan does.
QString wordsLead() { return QStringLiteral("  ") + kCondensed; }

QString destination(const itemdocs::ItemDoc& h)
{
    return wordsLead() + L(40, QStringLiteral("Destination : ") + h.Destination) + QStringLiteral("  ")
           + L(40, QStringLiteral("Dispatch Through : ") + h.DispThrough);
}

// The last 4 lines of both feet: 9 + 4 make the bill's 13, 6 + 4 the challan's 10. The page number
// appears from page 2 on, so a bill of one page carries none.
QStringList registrations(const BlockInput& in)
{
    const Context& c = in.company;
    return {kCondensed + QStringLiteral("  ") + L(40, c.gSstNo),
            kCondensed + QStringLiteral("  ") + L(40, c.gCstNo) + kNormal + u' ' + R(50, QStringLiteral("For ") + c.gCompName),
            kNormal + rule(80),
            kCondensed + BillCreditText() + (in.page > 1 ? R(57, pageNo(in.page)) : QString()) + kNormal};
}

QStringList footBill(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    const double total = billTotal(in);
    // Tax and rounding each have a line of their own between the total and the net, so they are
    // added only here. The words are made from the net, not from the total above it.
    const double net = total + h.STaxVal + h.RoundUp;
    const QString words = wordsOnly(net);
    return QStringList{kNormal + rule(80),
                       R(35, QStringLiteral(" Total: ")) + A(7, in.totals.qty) + Spc(24) + A(12, total),
                       R(66, in.doc.captions[1] + QStringLiteral(" : ")) + A(12, h.STaxVal),
                       R(66, QStringLiteral("Round Off : ")) + A(12, h.RoundUp),
                       R(66, QStringLiteral("Net Amount : ")) + A(12, net),
                       rule(80),
                       wordsLead() + wordsFirst(words, 100),
                       wordsLead() + wordsSecond(words, 100),
                       destination(h) + QStringLiteral("  Payment Terms: ") + h.DueDays + QStringLiteral(" Days")}
           + registrations(in);
}

QStringList footChallan(const BlockInput& in)
{
    // The challan's foot has no lines for tax or rounding, so its one total already includes them,
    // unlike the bill's. The discount text sits inside the 40-column label and vanishes when there
    // is no discount.
    const double total = documentTotal(in);
    const QString words = wordsOnly(total);
    return QStringList{kNormal + rule(80),
                       R(40, discountText(discountTotal(in.doc)) + QStringLiteral(" Total: ")) + A(7, in.totals.qty)
                           + Spc(18) + A(12, total),
                       rule(80),
                       wordsLead() + wordsFirst(words, 100),
                       wordsLead() + wordsSecond(words, 100),
                       destination(in.doc.header) + kNormal + QStringLiteral("  Receivers Signature")}
           + registrations(in);
}

QStringList itemLines(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    // The bill gives up 5 columns of the name and 1 of the amount to make room for a 5-column
    // Disc% and its blank, so both kinds of line end on column 77. Further pieces of a long name
    // start under the name, after 1 + 3 + 1 = 5 columns.
    const int width = isChallan(in.kind) ? 35 : 30;
    const WrappedName name = wrapName(productName(l), width, width);
    Line item;
    item.blanks(1).r(3, QString::number(in.serial)).blanks(1).l(width, name.first).blanks(1).amount(6, i.Qty).blanks(1)
        .l(5, l.unit).blanks(1).amount(10, i.Rate).blanks(1);
    if (isChallan(in.kind))
        item.amount(12, amount);
    else
        item.amount(5, i.Disc1Rate).blanks(1).amount(11, amount);
    QStringList out{item};
    for (const QString& piece : name.pieces)
        out << Line().blanks(5).l(width, piece);
    return out;
}

// The shape is captured by value because the block outlives this call. Passing the shape used for
// C/F puts the carried figures in the same columns on both pages.
Block broughtForward(const CarryShape& shape)
{
    return Block{QStringLiteral("B/F"),
                 [shape](const BlockInput& in) { return QStringList{carryLine(shape, QStringLiteral(" B/F "), in.totals)}; },
                 1};
}

} // namespace

// The challan of the discount layouts, shared by MdlSal8X6Vitrek.
KindPlan discChallanPlan()
{
    KindPlan challan;
    challan.kinds = {10, 171};
    // Head plus foot. Of the 36 lines, 18 are left for the body before the margins come off; the
    // sum must follow the line counts of the two blocks below.
    challan.reserved = 8 + 10;
    challan.topMargin = challan.bottomMargin = true;
    challan.head = Block{QStringLiteral("PrintDcHead"), headChallan, 8, true};
    challan.closing = Block{QStringLiteral("PrintDcFooter"), footChallan, 10};
    challan.fill = Fill{Fill::To::Capacity, 0};
    challan.breaks = true;
    challan.fullAtEnd = FullAtEnd::BreaksAfterNamePiece;
    challan.carry = Block{QStringLiteral("DcPageBreak"),
                          [](const BlockInput& in) { return carryBlock(in, kChallanCarry, 6); }, 10};
    // Copied after the head is filled in; an earlier copy would give the continuation pages an
    // empty head.
    challan.resume = challan.head;
    challan.broughtForward = broughtForward(kChallanCarry);
    return challan;
}

// Lets another layout use these lines. They choose their widths by kind, so any kind but 10 and
// 171 gets the 30-column name and the Disc% column.
ItemLines discItemLines() { return itemLines; }

namespace {

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlPrint8X6Disc");
    l.file = QStringLiteral("BillDisc8X6.txt");
    l.reads.customer = true;
    l.reads.captions = true;
    l.frame.body = Body{amountLessDiscount, itemLines};

    KindPlan bill;
    bill.kinds = {7};
    bill.reserved = 8 + 13;
    bill.topMargin = bill.bottomMargin = true;
    bill.head = Block{QStringLiteral("PrintHead"), [](const BlockInput& in) { return headBill(in, false); }, 8, true};
    bill.closing = Block{QStringLiteral("PrintFooter"), footBill, 13};
    bill.fill = Fill{Fill::To::Capacity, 0};
    bill.breaks = true;
    bill.fullAtEnd = FullAtEnd::BreaksAfterNamePiece;
    bill.carry =
        Block{QStringLiteral("PageBreak"), [](const BlockInput& in) { return carryBlock(in, kBillCarry, 9); }, 13};
    // Has its own block, where the challan copies its head, because headBill must be told that the
    // page is a continuation.
    bill.resume = Block{QStringLiteral("PageBreak"), [](const BlockInput& in) { return headBill(in, true); }, 8, true};
    bill.broughtForward = broughtForward(kBillCarry);

    l.plans = {bill, discChallanPlan()};
    return l;
}

} // namespace

const Layout& MdlPrint8X6Disc()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::trading
