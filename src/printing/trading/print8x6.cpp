// MdlPrint8X6, format "14": 80 columns, pages of 36 lines with carried
// totals. A sale (7) or sales return (11) reserves its 8 head and 11 foot
// lines, a quotation (77) or goods-received note (9) 8 and 7, a challan (10,
// 171) 6 and 8; a full page ends with a carry block of the foot's height
// and the next begins with the continuation head and the B/F line.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/trading/blocks.h"
#include "printing/trading/trading.h"

namespace vv::printing::trading {

using namespace textbill;

namespace {

// The widths match totalLine: 40 + 7 + 18 + 12 = 77. The quantity ends in column 47 and the amount
// in column 77, just where the item lines end theirs (5 + 35 + 1 + 6 = 47), so totals stand under
// their columns.
const CarryShape kCarry{40, 7, 18, 12};

QString companyLine(const BlockInput& in) { return centredCompanyName(in.company.gCompName, 78); }

QString cityLine(const Context& c)
{
    return kNormal + C(78, c.gCompCity + QStringLiteral("  Ph : ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2);
}

// The heads spell the unit caption differently, "UNIT" or "Unit", so it is passed in. The field
// widths are those of itemLines, where 1 + 3 + 1 matches the five characters of "  Sr "; both add
// up to 77.
QStringList columnHeads(const QString& unit)
{
    const QString b(u' ');
    return {rule(80),
            kNormal + QStringLiteral("  Sr ") + L(35, QStringLiteral("PARTICULARS")) + b + R(6, QStringLiteral("QTY"))
                + b + L(5, unit) + b + R(10, QStringLiteral("RATE")) + b + R(12, QStringLiteral("AMOUNT")),
            kNormal + rule(80)};
}

// Lines 4 and 5 of the sale's head.
QStringList saleNumbers(const BlockInput& in)
{
    // Returns exactly two lines, which headSale and resumeBill count on for their height of 8. A
    // challan or order date prints when its number is present; with an empty number the caption
    // stays and the date is left blank.
    const itemdocs::ItemDoc& h = in.doc.header;
    return {QStringLiteral(" Bill No.: ") + L(15, billNumber(in.doc)) + QStringLiteral(" Date: ") + dmy(h.DocDate)
                + QStringLiteral("   ") + kCondensed + QStringLiteral("DC No   : ") + L(15, h.DcNo)
                + QStringLiteral(" Date: ") + (h.DcNo.isEmpty() ? QString() : dmy(h.DcDate)),
            kNormal + QStringLiteral(" Customer: ") + L(35, in.doc.customer.left(35)) + kCondensed
                + QStringLiteral("Order No: ") + L(15, h.PONo) + QStringLiteral(" Date: ")
                + (h.PONo.isEmpty() ? QString() : dmy(h.PODate)) + kNormal};
}

QString numberAndDate(const QString& caption, const PrintDoc& d)
{
    // Padding the number to 20 and adding 20 spaces puts the date 40 columns after the caption,
    // whatever the length of a number that fits its field.
    return caption + L(20, billNumber(d)) + Spc(20) + QStringLiteral("Date: ") + dmy(d.header.DocDate);
}

QStringList headSale(const BlockInput& in)
{
    return QStringList{C(78, memoTitle(in)), companyLine(in), cityLine(in.company)} + saleNumbers(in)
           + columnHeads(QStringLiteral("UNIT"));
}

QStringList headTitled(const BlockInput& in)
{
    // Centres a double-width title in 78 columns: n characters fill 2n, leaving 39 - n on each
    // side. A title of 12 gets 27 spaces, fills 24 columns and ends in column 51.
    const QString t = memoTitle(in);
    return QStringList{Spc(39 - int(t.size())) + kDoubleWidth + t + kNormal, companyLine(in), cityLine(in.company),
                       numberAndDate(QStringLiteral("  No.            : "), in.doc),
                       QStringLiteral("  Customer/Party : ") + in.doc.party.name}
           + columnHeads(QStringLiteral("Unit"));
}

// The whole caption comes from the caller, so numberAndDate gets an empty one. The 23 spaces
// centre the 16 double-width characters: 23 + 32 + 23 = 78. With the column heads the block is 6
// lines, on the first page and on later ones.
QStringList headChallan(const BlockInput& in, const QString& caption)
{
    return QStringList{caption + numberAndDate(QString(), in.doc),
                       QStringLiteral("  Customer/Party : ") + in.doc.party.name,
                       Spc(23) + kDoubleWidth + QStringLiteral("DELIVERY CHALLAN") + kNormal}
           + columnHeads(QStringLiteral("UNIT"));
}

// The continuation heads.
QStringList resumeBill(const BlockInput& in)
{
    QStringList out{kNormal + C(78, memoTitle(in)), companyLine(in), cityLine(in.company)};
    // A sale repeats its challan and order numbers on every page, while a return gets its number
    // and party. Both branches add two lines, so the head is 3 + 2 + 3 = 8 either way.
    if (in.kind == 7)
        out << saleNumbers(in);
    else
        out << numberAndDate(QStringLiteral("  Doc No.  : "), in.doc)
            << QStringLiteral("  Customer : ") + in.doc.party.name;
    return out + columnHeads(QStringLiteral("Unit"));
}

QStringList resumeTitled(const BlockInput& in)
{
    return QStringList{kNormal + C(78, memoTitle(in)), companyLine(in), cityLine(in.company),
                       numberAndDate(QStringLiteral("  Doc No.  : "), in.doc),
                       QStringLiteral("  Customer : ") + in.doc.party.name}
           + columnHeads(QStringLiteral("UNIT"));
}

// Adds up to 77 columns, the width of an item line. The 18 spaces pass over the unit and rate
// columns, which have no total.
QString totalLine(const BlockInput& in)
{
    return R(40, discountText(discountTotal(in.doc)) + QStringLiteral(" Total: ")) + A(7, in.totals.qty)
           + Spc(18) + A(12, documentTotal(in));
}

QStringList footBill(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const QString words = wordsOnly(documentTotal(in));
    const bool sale = in.kind == 7;
    const QString lead = kNormal + QStringLiteral("  ") + kCondensed;
    // Eleven entries, as sale.closing declares. Empty strings hold the places of the destination
    // and freight lines when they do not apply, so the lines below do not move up. The page
    // number, from page 2 on, ends in column 77: a caption of 20 and a field of 57.
    return {kNormal + rule(80),
            totalLine(in),
            rule(80),
            QStringLiteral("  Amount In Words : ") + (in.page > 1 ? R(57, pageNo(in.page)) : QString()),
            lead + wordsFirst(words, 100),
            lead + wordsSecond(words, 100),
            sale ? QStringLiteral("  ") + kCondensed + L(40, QStringLiteral("Destination : ") + h.Destination)
                       + QStringLiteral("  ") + L(40, QStringLiteral("Dispatch Through : ") + h.DispThrough)
                       + QStringLiteral("  Payment Terms: ") + h.DueDays + QStringLiteral(" Days")
                 : QString(),
            sale && h.FreightType.trimmed() == QLatin1String("1") && h.FreightVal > 0
                ? lead + QStringLiteral("Freight : ") + A(10, h.FreightVal)
                : QString(),
            lead + L(40, c.gSstNo),
            lead + L(40, c.gCstNo) + kNormal + u' ' + R(40, QStringLiteral("For ") + c.gCompName),
            kNormal + rule(80)};
}

// Seven lines, or 8 for a challan with its destination line, matching the two heights in build().
// Unlike footBill it has no line for the words caption, and the page number goes on the last line,
// after the credit text.
QStringList footShort(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    const QString words = wordsOnly(documentTotal(in));
    const QString lead = QStringLiteral("  ") + kCondensed;
    QStringList out{kNormal + rule(80), totalLine(in), rule(80), lead + wordsFirst(words, 100),
                    lead + wordsSecond(words, 100)};
    if (in.kind == 10 || in.kind == 171)
        out << lead + L(48, QStringLiteral("Destination : ") + h.Destination) + QStringLiteral("  ")
                   + L(48, QStringLiteral("Dispatch Through : ") + h.DispThrough);
    out << kNormal + rule(80)
        << kCondensed + BillCreditText() + (in.page > 1 ? R(57, pageNo(in.page)) : QString()) + kNormal;
    return out;
}

// Three lines, the page number and the empty lines make up the height of the foot replaced: 3 + 1
// + 7 = 11, 3 + 1 + 3 = 7 or 3 + 1 + 4 = 8. The page number prints on page 1 too, unlike in the
// feet.
QStringList carryBlock(const BlockInput& in, int empty, bool billForm)
{
    QStringList out{kNormal + rule(80), carryLine(kCarry, QStringLiteral(" C/F "), in.totals), rule(80)};
    // The page number stands where the matching foot has it: on the fourth line as in footBill, or
    // on the last as in footShort.
    if (billForm) {
        out << R(78, pageNo(in.page));
        for (int i = 0; i < empty; ++i)
            out << QString();
    } else {
        for (int i = 0; i < empty; ++i)
            out << QString();
        out << kCondensed + Spc(45) + R(57, pageNo(in.page)) + kNormal;
    }
    return out;
}

// The serial counts the lines as they print, from 1.
QStringList itemLines(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    // Both the first piece and the later ones are wrapped to 35, the width of the PARTICULARS
    // column. A name that fits leaves no pieces and prints one line.
    const WrappedName name = wrapName(productName(l), 35, 35);
    QStringList out{Line()
                        .blanks(1)
                        .r(3, QString::number(in.serial))
                        .blanks(1)
                        .l(35, name.first)
                        .blanks(1)
                        .amount(6, i.Qty)
                        .blanks(1)
                        .l(5, l.unit)
                        .blanks(1)
                        .amount(10, i.Rate)
                        .blanks(1)
                        .amount(12, amount)};
    // The indent of 5 is the serial column with its blanks, 1 + 3 + 1, so the rest of the name
    // stands under its start.
    for (const QString& piece : name.pieces)
        out << Line().blanks(5).l(35, piece);
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlPrint8X6");
    l.file = QStringLiteral("Bill8X6.txt");
    l.margins = MarginRule::Frmt1;
    // The sale's heads print doc.customer, the field this switch concerns.
    l.reads.customer = true;
    l.frame.body = Body{amountLessDiscount, itemLines};

    const Block broughtForward{
        QStringLiteral("B/F"),
        [](const BlockInput& in) { return QStringList{carryLine(kCarry, QStringLiteral(" B/F "), in.totals)}; }, 1};

    KindPlan sale;
    sale.kinds = {7};
    // Leaves 36 - 19 = 17 lines for the body, less the margins; the quotation plan leaves 21 and
    // the challan plan 22.
    sale.reserved = 8 + 11;
    sale.topMargin = sale.bottomMargin = true;
    sale.head = Block{QStringLiteral("PrintHead"), headSale, 8, true};
    sale.closing = Block{QStringLiteral("PrintFooter"), footBill, 11};
    sale.fill = Fill{Fill::To::Capacity, 0};
    sale.breaks = true;
    // The lambda fixes the arguments that a block's function does not receive, here seven empty
    // lines and the bill form. The count and the height of 11 must change together.
    sale.carry = Block{QStringLiteral("PageBreak"), [](const BlockInput& in) { return carryBlock(in, 7, true); }, 11};
    sale.resume = Block{QStringLiteral("PageBreak"), resumeBill, 8, true};
    sale.broughtForward = broughtForward;

    KindPlan salesReturn = sale;
    salesReturn.kinds = {11};
    salesReturn.head = Block{QStringLiteral("PrintDocHead"), headTitled, 8, true};

    // Copied from the return, so margins, fill, page breaks and the B/F line come along unchanged.
    // The carry block and the continuation head must be replaced here, since the foot is 7 lines
    // instead of 11 and footShort has its page number last.
    KindPlan quotation = salesReturn;
    quotation.kinds = {77, 9};
    quotation.reserved = 8 + 7;
    quotation.closing = Block{QStringLiteral("PrintDocFooter"), footShort, 7};
    quotation.carry =
        Block{QStringLiteral("DocPageBreak"), [](const BlockInput& in) { return carryBlock(in, 3, false); }, 7};
    quotation.resume = Block{QStringLiteral("DocPageBreak"), resumeTitled, 8, true};

    KindPlan challan = quotation;
    challan.kinds = {10, 171};
    challan.reserved = 6 + 8;
    challan.head = Block{QStringLiteral("PrintDcHead"),
                         [](const BlockInput& in) {
                             // The first page's caption begins by selecting normal type; the
                             // continuation caption below is passed without that code.
                             return headChallan(in, kNormal + QStringLiteral("  Bill No.       : "));
                         },
                         6, true};
    challan.closing = Block{QStringLiteral("PrintDocFooter"), footShort, 8};
    challan.carry =
        Block{QStringLiteral("DcPageBreak"), [](const BlockInput& in) { return carryBlock(in, 4, false); }, 8};
    challan.resume = Block{QStringLiteral("DcPageBreak"),
                           [](const BlockInput& in) { return headChallan(in, QStringLiteral("  Doc No.        : ")); },
                           6, true};

    l.plans = {sale, salesReturn, quotation, challan};
    return l;
}

} // namespace

const Layout& MdlPrint8X6()
{
    // Built once, on the first call; later calls return the same object, so callers can keep its
    // address.
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::trading
