// mdlBillPrintDb, format "1": the plain bill. One page of 80 columns: the
// head, an item area of 25 lines (a longer bill runs on, without a break),
// a rule and the footer. It needs no margin row and prints no margins.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// Quantity 7, rate 12 and amount 13 are the widths itemLines and the totals line of footSale use,
// after 45 columns for serial and name. Together that is 77.
QString heading() { return plainHeading(7, 12, 13); }

// The sale head: an empty line, a title for the trading bill and the
// purchase return only, then 16 lines, or 17 when the terms of delivery run
// past 18 characters.
QStringList headSale(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    const bool det = d.party.hasDetail;
    // The empty line counts towards the height. With it the head has 17 to 19 lines: 1, a title or
    // none, and 16 or 17 more. This is why build() declares kVaries instead of a number.
    QStringList out{QString()};
    // Kinds 93 and 210 are printed by this function too, but they get no title line at all, not an
    // empty one.
    if (in.kind == 7)
        out << Spc(25) + kDoubleWidth + QStringLiteral("SALES INVOICE");
    else if (in.kind == 12)
        out << Spc(25) + kDoubleWidth + QStringLiteral("PURCHASE RETURN");
    // The three address rows below choose between a party with details and one without, and both
    // choices give one line. The right-hand column with dispatch and destination thus stays on the
    // same rows for a cash customer.
    out << rule(80) << companyLine(c)
        << kNormal + blockLine(c.gCompAdd1, QStringLiteral("DocNo"), documentNumber(d))
        << blockLine(c.gCompAdd2, QStringLiteral("Dated"), dmy(h.DocDate))
        << blockLine(companyCity(c), QStringLiteral("Delivery Note"),
                     h.DcNo + u' ' + (h.DcNo.isEmpty() ? QString() : dmy(h.DcDate)))
        << blockLine(companyPhone(c), QStringLiteral("Terms Of Payment"), h.DueDays)
        << rule(40) + QStringLiteral("  ") + L(18, QStringLiteral("Buyer's Order No")) + QStringLiteral(":  ")
               + L(18, h.PONo)
        << blockLine(QStringLiteral("Consignee"), QStringLiteral("Dated"), orderDate(d))
        << blockLine(partyName(d), QStringLiteral("Dispatch Doc No"), h.DispDocNo)
        << (det ? blockLine(partyAddress(d, 1), QStringLiteral("Dated"), dispatchDate(d))
                : blankLeftLine(QStringLiteral("Dated"), QStringLiteral(": "), dispatchDate(d)))
        << (det ? blockLine(partyAddress(d, 2), QStringLiteral("Dispatch Through"), h.DispThrough)
                : blankLeftLine(QStringLiteral("Dispatch Through"), QStringLiteral(": "), h.DispThrough))
        << (det ? blockLine(partyAddress(d, 3), QStringLiteral("Destination"), h.Destination)
                : blankLeftLine(QStringLiteral("Destination"), QStringLiteral(": "), h.Destination))
        << blankLeftLine(QStringLiteral("Terms of Delivery"), QStringLiteral(": "), h.TermsDelevary.left(18));
    // The first 18 characters already stand beside the caption, and the rest goes on its own line
    // under them. Terms of 25 characters give 18 and 7; terms of exactly 18 give no second line.
    if (h.TermsDelevary.size() > 18)
        out << Spc(50) + h.TermsDelevary.mid(18);
    out << rule(80) << heading() << rule(80);
    return out;
}

// Two blanks, the serial in 2, a blank, the name's first 40 characters, then
// quantity, rate and amount (77 columns); the rest of the name on lines of
// six blanks and 38 characters.
QStringList itemLines(const BlockInput&, const PrintLine& l, double amount)
{
    const WrappedName name = wrapName(productName(l), 40, 38);
    QStringList out{QStringLiteral("  ") + L(2, QString::number(l.item.SrNo)) + u' ' + L(40, name.first)
                    + A(7, l.item.Qty) + A(12, l.item.Rate) + A(13, amount)};
    // The first line takes up to 40 characters of the name, and wrapName puts the remainder into
    // pieces. A short name has no pieces, so the item is then a single line.
    for (const QString& piece : name.pieces)
        out << Spc(6) + L(38, piece);
    return out;
}

// The bill's net amount: what its voucher holds, the bill's turnover tax and
// rounding included.
double net(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // These are the terms of invoiceNet in blocks.cpp, so a change to one belongs in the other.
    // The footer shows TOTVal and RoundUp in the net alone, without rows of their own.
    return in.totals.amount - h.DiscVal + h.STaxVal + h.AddOthVal - h.LessOthVal + h.TOTVal + h.RoundUp;
}

// Returns 20 lines, the height build() states for saleFoot. The count does not depend on the bill,
// because a short amount in words still fills its three rows.
QStringList footSale(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const double netAmount = net(in);
    // Split over the left side of three rows: characters 1 to 43, 44 to 85 and the rest from 86.
    // Two blanks and 43 characters, or three blanks and 42, fill the 45 columns before the
    // caption. When one cut moves, the start of the next has to move with it.
    const QString words = netInWords(netAmount);
    // The left text takes 45 columns, the caption 18 and the value 14, so the figures of the four
    // rows and of the net amount line stand below each other.
    auto row = [](const QString& left, const QString& caption, double value) {
        return L(45, left) + L(18, caption) + A(14, value);
    };
    return {R(45, QStringLiteral("Total : ")) + A(7, in.totals.qty) + R(12, QStringLiteral("Gross : "))
                + A(13, in.totals.amount),
            rule(80),
            row(QStringLiteral("  Amount Chargable (In Words)"), QStringLiteral("  Discount Value"), h.DiscVal),
            row(QStringLiteral("  ") + words.left(43), QStringLiteral("  Sales Tax Value"), h.STaxVal),
            row(QStringLiteral("   ") + Mid(words, 44, 42), QStringLiteral("  Add Other Value"), h.AddOthVal),
            row(QStringLiteral("   ") + Mid(words, 86), QStringLiteral("  Less Other Val"), h.LessOthVal),
            L(45, QStringLiteral("  Received in good condition")) + rule(33),
            Spc(45) + L(18, QStringLiteral("  Net Amount")) + A(14, netAmount),
            rule(80),
            kCondensed + QStringLiteral("  Once sold will not be taken back. 24% interest p.a. after"),
            kCondensed + QStringLiteral("  30 days of due date. Warranty void if cheque bounces "),
            kCondensed + QStringLiteral("  or signature removed from our product. "),
            kCondensed + QStringLiteral("  Local Sales tax No. : ") + c.gSstNo,
            kCondensed + QStringLiteral("  Inter State Sales tax No. : ") + c.gCstNo,
            kCondensed + QStringLiteral("  Declaration : "),
            kCondensed + QStringLiteral("  We declare that this invoice shows the actual price of"),
            kCondensed + QStringLiteral("  the goods described and that all particulars are true and correct"),
            kNormal + QStringLiteral("  ") + L(45, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction"))
                + R(35, QStringLiteral("Authorised Signatory  ")),
            kNormal + QStringLiteral("  ") + R(80, c.gCompName + QStringLiteral("  ")),
            rule(80)};
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlBillPrintDb");
    l.file = QStringLiteral("pur.txt");
    l.margins = MarginRule::None;
    // This layout names an amount function of its own here; mdlBill8X6 and MdlAmberlo pass null in
    // this place and set lineNet.
    l.frame.body = Body{amountLessDiscount, itemLines};

    const Block sale{QStringLiteral("PrintRHeadS"), headSale, kVaries};
    const Block saleFoot{QStringLiteral("PrintRFoot"), footSale, 20};
    // PlainBill selects a total line of 45, 7, 12 and 13 columns, which matches heading(). The
    // Reference form has other widths and would stand beside the captions.
    const Block goodsFoot{QStringLiteral("PrintRFooterGD"),
                          [](const BlockInput& in) { return footGoods(in, GoodsTotalLine::PlainBill); }, 15};
    // The pointer fn is captured by value, because the block outlives build(). The shared heads
    // take the column heading as a parameter, and this wrapper hands them the one of the plain
    // bill.
    auto head = [](const char* name, QStringList (*fn)(const BlockInput&, const QString&)) {
        return Block{QString::fromLatin1(name), [fn](const BlockInput& in) { return fn(in, heading()); }, kVaries};
    };
    // Gives the plans what they have in common: the rule of one line after the items and an item
    // area of 25 lines. The blocks come in by value, so moving them uses up a copy and saleFoot
    // can be passed to three plans.
    auto plan = [](std::vector<int> kinds, Block h, Block closing) {
        KindPlan p;
        p.kinds = std::move(kinds);
        p.head = std::move(h);
        p.afterBody = Block{QStringLiteral("PrintDetails"), [](const BlockInput&) { return QStringList{rule(80)}; }, 1};
        p.closing = std::move(closing);
        p.fill = Fill{Fill::To::Lines, 25};
        return p;
    };
    // The four kinds of the first plan share headSale, which tells them apart by in.kind. Kinds 8
    // and 11 have their own heads but close with the sale footer.
    l.plans = {plan({7, 12, 93, 210}, sale, saleFoot),
               plan({8}, head("PrintRHeadP", headPurchase), saleFoot),
               plan({11}, head("PrintRHeadSR", headSalesReturn), saleFoot),
               plan({9}, head("PrintRHeadG", headGoodsReceived), goodsFoot),
               plan({10}, head("PrintRHeadD", headChallan), goodsFoot)};
    return l;
}

} // namespace

const Layout& mdlBillPrintDb()
{
    // Created on the first call and reused from then on; the reference stays good for the life of
    // the program.
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
