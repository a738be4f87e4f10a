// MdlPrint6X6, format "5": 50 columns, pages of 36 lines with carried
// totals, item lines condensed. A sale (7) or sales return (11) reserves its
// 8 head and 11 foot lines, a quotation (77) or goods-received note (9) 8
// and 8, a challan (10, 171) 6 and 9; a full page ends with a carry block of
// the foot's height and the next begins with the continuation head and the
// B/F line.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/trading/blocks.h"
#include "printing/trading/trading.h"

namespace vv::printing::trading {

using namespace textbill;

namespace {

// The widths match those in totalLine: 27 for the label, 7 for the quantity, no gap and 15 for the
// amount, 49 in all. The quantity then ends in column 34 and the amount in column 49, the right
// edges of QTY and AMOUNT in columnHeads, so change the three together.
const CarryShape kCarry{27, 7, 0, 15};

QString companyLine(const BlockInput& in) { return centredCompanyName(in.company.gCompName, 48); }

// Returns three lines, which each head below counts in its height. The fields add up to 4 + 25 + 1
// + 4 + 1 + 6 + 1 + 7 = 49 columns, within the rule of 50.
QStringList columnHeads()
{
    const QString b(u' ');
    return {rule(50),
            kNormal + QStringLiteral(" Sr ") + L(25, QStringLiteral("PARTICULARS")) + b + R(4, QStringLiteral("QTY")) + b
                + R(6, QStringLiteral("RATE")) + b + R(7, QStringLiteral("AMOUNT")),
            kNormal + rule(50)};
}

QString numberAndDate(const QString& caption, const PrintDoc& d)
{
    return caption + billNumber(d) + QStringLiteral("          Date: ") + dmy(d.header.DocDate);
}

// Five lines here and three from columnHeads make the 8 that build() declares for sale.head. A
// line added here needs that number and sale.reserved raised with it.
QStringList headSale(const BlockInput& in)
{
    const Context& c = in.company;
    return QStringList{C(48, memoTitle(in)), companyLine(in),
                       kNormal + C(48, c.gCompCity + QStringLiteral(". Ph. ") + c.gCompPhone + QStringLiteral(", ")
                                       + c.gCompLine2),
                       numberAndDate(QStringLiteral("  Bill No.:"), in.doc),
                       QStringLiteral("  Customer : ") + in.doc.customer}
           + columnHeads();
}

QStringList headTitled(const BlockInput& in)
{
    const QString t = memoTitle(in);
    // A double-width character takes two columns, so a title of n characters is centred in 48
    // columns by 24 - n spaces: 12 characters get 12 spaces and fill 24 columns. The indent stays
    // at zero or above for titles of up to 24 characters.
    return QStringList{Spc(24 - int(t.size())) + kDoubleWidth + t + kNormal, companyLine(in),
                       kNormal + C(48, in.company.gCompCity), numberAndDate(QStringLiteral("  No.:"), in.doc),
                       QStringLiteral("  Customer/Party : ") + in.doc.party.name}
           + columnHeads();
}

// Serves as both the first and the continuation head of a challan; the two differ in the caption
// and the indent that build() passes. Three lines and the column heads make 6, with no company
// name or city.
QStringList headChallan(const BlockInput& in, const QString& caption, int indent)
{
    return QStringList{numberAndDate(caption, in.doc), QStringLiteral("  Customer/Party : ") + in.doc.party.name,
                       Spc(indent) + kDoubleWidth + QStringLiteral("DELIVERY CHALLAN") + kNormal}
           + columnHeads();
}

// The continuation head of a sale or return: the city alone on its third line.
QStringList resumeBill(const BlockInput& in)
{
    // The sales return plan inherits this block from the sale, so both kinds arrive here. Each
    // takes the name from the field its first-page head used: customer in headSale, party.name in
    // headTitled.
    const QString party = in.kind == 7 ? in.doc.customer : in.doc.party.name;
    return QStringList{kNormal + C(48, memoTitle(in)), companyLine(in), kNormal + C(48, in.company.gCompCity),
                       numberAndDate(QStringLiteral("  Doc No.:"), in.doc), QStringLiteral("  Customer : ") + party}
           + columnHeads();
}

QStringList resumeTitled(const BlockInput& in)
{
    return QStringList{kNormal + C(48, memoTitle(in)), companyLine(in), C(48, in.company.gCompCity),
                       numberAndDate(QStringLiteral("  Doc No.:"), in.doc),
                       QStringLiteral("  Customer : ") + in.doc.party.name}
           + columnHeads();
}

// The quantity is the running total that the carry lines also receive, while the amount is
// documentTotal, the same value both feet put into words.
QString totalLine(const BlockInput& in)
{
    return R(27, discountText(discountTotal(in.doc)) + QStringLiteral(" Total: ")) + A(7, in.totals.qty)
           + A(15, documentTotal(in));
}

QString wordsCaption(const BlockInput& in)
{
    // The page number appears from page 2 on, so a one-page document shows none. The caption's 20
    // characters and the field of 27 end in column 47.
    return QStringLiteral("  Amount In Words : ") + (in.page > 1 ? R(27, pageNo(in.page)) : QString());
}

QString destinationLine(const itemdocs::ItemDoc& h)
{
    return QStringLiteral("  ") + kCondensed + L(38, QStringLiteral("Dest : ") + h.Destination) + QStringLiteral("  ")
           + L(38, QStringLiteral("Disp Thru :  ") + h.DispThrough);
}

QStringList footBill(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const QString words = wordsOnly(documentTotal(in));
    const bool sale = in.kind == 7;
    const QString lead = kNormal + QStringLiteral("  ") + kCondensed;
    // The list must keep 11 entries, the height of sale.closing. A return, or a sale without
    // freight, therefore gets empty strings in place of the destination and freight lines. Freight
    // prints for a sale whose type is "1" and whose value is above zero.
    return {kNormal + rule(50),
            totalLine(in),
            rule(50),
            wordsCaption(in),
            lead + wordsFirst(words, 80),
            lead + wordsSecond(words, 80),
            sale ? kNormal + destinationLine(h) : QString(),
            sale && h.FreightType.trimmed() == QLatin1String("1") && h.FreightVal > 0
                ? lead + QStringLiteral("Freight : ") + A(10, h.FreightVal)
                : QString(),
            lead + L(30, c.gSstNo),
            lead + L(30, c.gCstNo) + kNormal + u' ' + R(30, QStringLiteral("For ") + c.gCompName),
            kNormal + rule(50)};
}

QStringList footShort(const BlockInput& in)
{
    const QString words = wordsOnly(documentTotal(in));
    const QString lead = QStringLiteral("  ") + kCondensed;
    QStringList out{kNormal + rule(50), totalLine(in), rule(50), wordsCaption(in), lead + wordsFirst(words, 80),
                    lead + wordsSecond(words, 80)};
    // The destination line makes a challan's foot 9 lines; the other kinds get 8. That is why
    // build() gives this one function two heights.
    if (in.kind == 10 || in.kind == 171)
        out << destinationLine(in.doc.header);
    out << kNormal + rule(50) << kCondensed + BillCreditText() + kNormal;
    return out;
}

// Four printed lines and the empty ones must equal the height of the foot they stand in for: 4 + 7
// = 11 for bills, 4 + 4 = 8 for quotations, 4 + 5 = 9 for challans.
QStringList carryBlock(const BlockInput& in, int empty)
{
    QStringList out{kNormal + rule(50), carryLine(kCarry, QStringLiteral(" C/F "), in.totals), rule(50),
                    R(48, pageNo(in.page))};
    for (int i = 0; i < empty; ++i)
        out << QString();
    return out;
}

// The serial counts the lines as they print, from 1.
QStringList itemLines(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 43, 43);
    // The fields add up to 83 characters, more than the 50 columns of the rules, hence the
    // condensed type.
    QStringList out{Line()
                        .text(kCondensed)
                        .blanks(2)
                        .r(3, u' ' + QString::number(in.serial))
                        .blanks(1)
                        .l(43, name.first)
                        .blanks(1)
                        .amount(8, i.Qty)
                        .blanks(1)
                        .amount(11, i.Rate)
                        .blanks(1)
                        .amount(12, amount)};
    // Each further piece of a long name takes a line of its own, indented by 2 + 3 + 1 = 6 to
    // stand under the first. An item can therefore use several body lines.
    for (const QString& piece : name.pieces)
        out << Line().text(kCondensed).blanks(6).l(43, piece);
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlPrint6X6");
    l.file = QStringLiteral("Bill6X6.txt");
    l.margins = MarginRule::Frmt1;
    l.reads.customer = true;
    // The frame gets the amount rule and the line printer as a pair; the amount that itemLines
    // prints is handed to it.
    l.frame.body = Body{amountLessDiscount, itemLines};

    const Block broughtForward{
        QStringLiteral("B/F"),
        [](const BlockInput& in) { return QStringList{carryLine(kCarry, QStringLiteral(" B/F "), in.totals)}; }, 1};

    KindPlan sale;
    sale.kinds = {7};
    // Head and foot leave 36 - 19 = 17 lines for the body, less the margins. The sum must follow
    // the heights in sale.head and sale.closing.
    sale.reserved = 8 + 11;
    sale.topMargin = sale.bottomMargin = true;
    sale.head = Block{QStringLiteral("PrintHead"), headSale, 8, true};
    sale.closing = Block{QStringLiteral("PrintFooter"), footBill, 11};
    sale.fill = Fill{Fill::To::Capacity, 0};
    sale.breaks = true;
    sale.carry = Block{QStringLiteral("PageBreak"), [](const BlockInput& in) { return carryBlock(in, 7); }, 11};
    sale.resume = Block{QStringLiteral("PageBreak"), resumeBill, 8, true};
    sale.broughtForward = broughtForward;

    // Each plan starts as a copy of the one before and replaces what differs, so a change to sale
    // reaches all the later plans unless they override it. The return keeps the sale's foot, carry
    // block, continuation head and B/F line.
    KindPlan salesReturn = sale;
    salesReturn.kinds = {11};
    salesReturn.head = Block{QStringLiteral("PrintDocHead"), headTitled, 8, true};

    KindPlan quotation = salesReturn;
    quotation.kinds = {77, 9};
    quotation.reserved = 8 + 8;
    quotation.closing = Block{QStringLiteral("PrintDocFooter"), footShort, 8};
    quotation.carry =
        Block{QStringLiteral("QuotPageBreak"), [](const BlockInput& in) { return carryBlock(in, 4); }, 8};
    quotation.resume = Block{QStringLiteral("QuotPageBreak"), resumeTitled, 8, true};

    KindPlan challan = quotation;
    challan.kinds = {10, 171};
    challan.reserved = 6 + 9;
    challan.head = Block{QStringLiteral("PrintDcHead"),
                         [](const BlockInput& in) { return headChallan(in, QStringLiteral("  Bill No.:"), 9); }, 6,
                         true};
    challan.closing = Block{QStringLiteral("PrintDocFooter"), footShort, 9};
    challan.carry =
        Block{QStringLiteral("ChallanPageBreak"), [](const BlockInput& in) { return carryBlock(in, 5); }, 9};
    challan.resume = Block{QStringLiteral("ChallanPageBreak"),
                           [](const BlockInput& in) { return headChallan(in, QStringLiteral("  Doc No.:"), 12); }, 6,
                           true};

    l.plans = {sale, salesReturn, quotation, challan};
    return l;
}

} // namespace

const Layout& MdlPrint6X6()
{
    // Built on the first call and kept until the program ends, so the address that
    // tradingLayouts() takes stays valid.
    static const Layout layout = build();
    return layout;
}

std::vector<const Layout*> tradingLayouts()
{
    // The vector holds addresses of layouts that belong to their accessors, so the caller must not
    // delete them. A new layout needs its accessor added here.
    return {&MdlPrint8X6(), &MdlPrint6X6(), &MdlPrint5X6(), &MdlRetl5X6(), &MdlPrintTobrin(), &MdlRavellPrint(), &MdlPrint8X6Disc(), &MdlSal8X6Vitrek(), &MdlBrune8X6(), &MdlHalvik8X6(), &MdlPorlan8X6(), &MdlTobrinSNR(), &MdlRetlOskin()};
}

} // namespace vv::printing::trading
