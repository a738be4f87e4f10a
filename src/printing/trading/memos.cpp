// The memo layouts of the trading sale: each prints any kind it is handed
// (the kind only chooses the margin row), one head, the item lines with
// their own page breaks and one footer, 36 lines a page.
//   MdlPrint5X6 "7"     small bill, 9 head and 6 foot lines
//   MdlRetl5X6 "10"     retail memo, 8 head and 15 foot lines
//   MdlPrintTobrin "18" pre-printed small bill, 9 head and 3 foot lines
//   MdlRavellPrint "6"  values only, 3 head lines and a foot of 3
//   MdlTobrinSNR "21"   MdlPrintTobrin followed by the sale's return, 9 head and 4 foot lines
//   MdlRetlOskin "17"   pre-printed retail memo, values beside rows 1, 2 and 8 of the body

#include "common/context.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "printing/textbill/fields.h"
#include "printing/trading/blocks.h"
#include "printing/trading/trading.h"

#include <cmath>

namespace vv::printing::trading {

using namespace textbill;

namespace {

// Every kind: the memo layouts print whatever kind they are handed.
std::vector<int> anyKind()
{
    std::vector<int> kinds;
    // Both ends are included, which makes 256 entries; a kind above 255 or below 0 is not in the
    // list.
    for (int k = 0; k <= 255; ++k)
        kinds.push_back(k);
    return kinds;
}

// Sets what the memo plans have in common. The caller still has to supply the head, closing,
// carry, resume and B/F blocks, and reserved must equal the lines of its head plus those of its
// foot.
KindPlan memoPlan(int reserved)
{
    KindPlan p;
    p.kinds = anyKind();
    p.reserved = reserved;
    p.topMargin = p.bottomMargin = true;
    p.fill = Fill{Fill::To::Capacity, 0};
    p.breaks = true;
    return p;
}

QString ddMMyyyy(const QDate& d, QChar separator)
{
    // arg replaces both %1 marks with the separator: '-' gives the pattern dd-MM-yyyy, a blank
    // gives dd MM yyyy. An invalid date leaves the field empty.
    return d.isValid() ? d.toString(QStringLiteral("dd%1MM%1yyyy").arg(separator)) : QString();
}

// ---------------------------------------------------------------- MdlPrint5X6

namespace print5x6 {

// Only groups 2 and 3 have a fixed word; with any other value, 0 included, the party's name stands
// in the place of the pay mode.
QString payMode(const PrintDoc& d)
{
    if (d.header.Grp1Id == 2)
        return QStringLiteral("CASH");
    if (d.header.Grp1Id == 3)
        return QStringLiteral("CARD");
    return d.party.name;
}

// One shape for C/F and B/F, 20 + 7 + 21 = 48 columns, so the figures stand in the same place at
// the foot of one page and the top of the next.
QString carry(const QString& label, const Totals& t)
{
    return kNormal + R(20, label) + A(7, t.qty) + A(21, t.amount);
}

QStringList company(const Context& c)
{
    return {centredCompanyName(c.gCompName, 48),
            C(48, c.gCompAdd1 + QStringLiteral(", ") + c.gCompAdd2 + QStringLiteral(" , ") + c.gCompCity
                      + QStringLiteral(" - ") + c.gCompPin),
            C(48, QStringLiteral("Ph.No.:") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2)};
}

// The 23 blanks of the first line match the width of the pay mode in the second, so that the bill
// number and the date stand one under the other.
QStringList numbers(const PrintDoc& d)
{
    return {u' ' + Spc(23) + L(10, QStringLiteral("Bill No.: ")) + L(15, billNumber(d)),
            u' ' + L(23, payMode(d)) + L(10, QStringLiteral("Date:")) + L(15, ddMMyyyy(d.header.DocDate, u'-'))};
}

// The widths repeat those in items: after one blank of normal width come 3 + 35 condensed columns
// and four fields of 10, each after a blank, 82 in all. Change a width in both places.
QString columns()
{
    const QString b(u' ');
    return kNormal + b + kCondensed + L(3, QStringLiteral("Sr ")) + L(35, QStringLiteral("Item Name")) + b
           + R(10, QStringLiteral("Qty")) + b + R(10, QStringLiteral("Actual Rt")) + b + R(10, QStringLiteral("Rate"))
           + b + R(10, QStringLiteral("Amount"));
}

// 3 company lines, an empty one, 2 with the numbers and 3 for the column heads make the 9 lines
// the block declares.
QStringList head(const BlockInput& in)
{
    return company(in.company) + QStringList{QString()} + numbers(in.doc)
           + QStringList{kNormal + rule(50), columns(), kNormal + rule(50)};
}

// The same 9 lines with the empty one moved below the numbers. The count has to equal the first
// page's, since one reserved figure serves both.
QStringList resume(const BlockInput& in)
{
    return company(in.company) + numbers(in.doc) + QStringList{QString(), rule(50), columns(), rule(50)};
}

// As tall as the footer, 6 lines, so a page that breaks fills the form just as the last page does.
// The empty lines are part of that count.
QStringList pageBreak(const BlockInput& in)
{
    return {carry(QStringLiteral(" C/F "), in.totals), QString(), kNormal + R(47, pageNo(in.page)), QString(),
            QString(), QString()};
}

// Returns 6 lines whatever the bill holds: a missing message leaves an empty line and a missing
// discount a shorter one. There is only one line for the words, so beyond 80 characters just the
// "_" shows that they go on.
QStringList footer(const BlockInput& in)
{
    const double total = documentTotal(in);
    const double discount = discountTotal(in.doc);
    const QString words = wordsOnly(total);
    return {kNormal + rule(50),
            A(25, in.totals.qty) + (discount > 0 ? RL(25, QStringLiteral("Discount: "), discount) : QString()),
            QStringLiteral("  ") + L(15, QStringLiteral("Amount In Words"))
                + RL(33, QStringLiteral("Net Amount: "), total),
            u' ' + kCondensed + wordsFirst(words, 80),
            in.doc.memo.message.isNull() ? QString() : QStringLiteral("  ") + kCondensed + in.doc.memo.message.left(80),
            kNormal + Spc(30) + QStringLiteral("Thanks! Visit Again")};
}

// The serial counts the lines as they print, from 1.
QStringList items(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 35, 35);
    // The first blank is printed at normal width and the rest condensed, as in columns(), so that
    // the fields fall under their headings. Each piece of a long name repeats this lead and then 3
    // blanks, the width of the serial.
    const QString lead = kNormal + u' ' + kCondensed;
    QStringList out{Line()
                        .text(lead)
                        .l(3, QString::number(in.serial))
                        .l(35, name.first)
                        .blanks(1)
                        .r(10, amt(i.Qty) + u' ' + l.unit)
                        .blanks(1)
                        .amount(10, i.MRPRate)
                        .blanks(1)
                        .amount(10, i.Rate)
                        .blanks(1)
                        .amount(10, amount)};
    for (const QString& piece : name.pieces)
        out << Line().text(lead).blanks(3).l(35, piece);
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlPrint5X6");
    l.file = QStringLiteral("BillNuvel.txt");
    l.reads.memo = true;
    l.deletedText = QStringLiteral("Bill not found.");
    l.frame.body = Body{amountLessDiscount, items};
    // 15 is the 9 head lines and the 6 foot lines, which leaves 21 of the 36 for the body before
    // the margins. The block heights given below must add up to the same figure.
    KindPlan p = memoPlan(6 + 4 + 5);
    p.head = Block{QStringLiteral("PrintHead"), head, 9, true};
    p.closing = Block{QStringLiteral("PrintFooter"), footer, 6};
    p.carry = Block{QStringLiteral("PageBreak"), pageBreak, 6};
    p.resume = Block{QStringLiteral("PageBreak"), resume, 9, true};
    p.broughtForward = Block{QStringLiteral("PageBreak"),
                             [](const BlockInput& in) { return QStringList{carry(QStringLiteral(" B/F "), in.totals)}; },
                             1};
    l.plans = {p};
    return l;
}

} // namespace print5x6

// ---------------------------------------------------------------- MdlRetl5X6

namespace retl5x6 {

// The gap is 0 because the amount's 15 columns already hold the space after the quantity. The
// footer's total line uses 27, 7 and 15 as well, so the carried figures and the final ones stand
// in the same columns.
const CarryShape kCarry{27, 7, 0, 15};

// The comparison is exact, capitals included. An empty group type, or any other than CASH and
// BANK, makes the bill a credit memo.
QString memoKind(const PrintDoc& d)
{
    if (d.memo.groupType == QLatin1String("CASH"))
        return QStringLiteral("CASH MEMO");
    if (d.memo.groupType == QLatin1String("BANK"))
        return QStringLiteral("CARD MEMO");
    return QStringLiteral("CREDIT MEMO");
}

// Both forms have 8 lines; a continuation page differs only in one more blank before the bill
// number and the customer.
QStringList head(const BlockInput& in, bool first)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const QString b(u' ');
    const QString lead = first ? QString() : QStringLiteral(" ");
    return {centredCompanyName(c.gCompName, 48),
            kNormal + C(48, c.gCompAdd1 + QStringLiteral(", ") + c.gCompAdd2),
            kNormal + C(48, c.gCompCity + QStringLiteral(" - ") + c.gCompPin + QStringLiteral("  Ph: ") + c.gCompPhone
                                + QStringLiteral(", ") + c.gCompLine2),
            lead + QStringLiteral(" Bill No.:") + L(10, billNumber(d)) + C(11, memoKind(d)) + QStringLiteral(" Date: ")
                + dmy(d.header.DocDate),
            lead + QStringLiteral(" Customer : ") + d.memo.counterName,
            rule(50),
            kNormal + QStringLiteral(" Sr ") + L(25, QStringLiteral("PARTICULARS")) + b + R(4, QStringLiteral("QTY")) + b
                + R(6, QStringLiteral("RATE")) + b + R(7, QStringLiteral("AMOUNT")),
            kNormal + rule(50)};
}

QStringList pageBreak(const BlockInput& in)
{
    QStringList out{kNormal + rule(50), carryLine(kCarry, QStringLiteral(" C/F "), in.totals), rule(50),
                    R(48, pageNo(in.page))};
    // 4 lines with text and 11 empty ones make 15, the footer's height. A line added to the footer
    // needs one more here and in the reserved count.
    for (int i = 0; i < 11; ++i)
        out << QString();
    return out;
}

QStringList footer(const BlockInput& in)
{
    const Context& c = in.company;
    // By the time the footer prints, the running amount holds the lines of the whole bill, so this
    // is the final total. The words below are made from it and have two lines of 80 characters.
    const double total = documentTotal(in);
    const QString words = wordsOnly(total);
    const QString lead = QStringLiteral("  ") + kCondensed;
    return {kNormal + rule(50),
            R(27, discountText(discountTotal(in.doc)) + QStringLiteral(" Total: ")) + A(7, in.totals.qty)
                + A(15, total),
            rule(50),
            lead + wordsFirst(words, 80),
            lead + wordsSecond(words, 80),
            in.doc.memo.message.isNull() ? QString() : lead + in.doc.memo.message.left(80),
            kCondensed + QStringLiteral(". Goods once sold will not be taken back."),
            kCondensed + QStringLiteral(". No Complaint will be satlled without bill."),
            kCondensed + QStringLiteral(". No Guarantee of cloth/ Dry clean is recommended."),
            kCondensed + QStringLiteral(". Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction."),
            kCondensed + QStringLiteral(". E & O.E."),
            kCondensed + QStringLiteral("  ") + L(25, c.gSstNo) + u' ' + L(25, c.gCstNo) + QStringLiteral("     ")
                + QStringLiteral("Authorised Signature"),
            kNormal + QStringLiteral("  Salesman Name : ") + in.doc.memo.salesman,
            kNormal + rule(50),
            kCondensed + BillCreditText() + (in.page > 1 ? R(27, pageNo(in.page)) : QString()) + kNormal};
}

// The serial counts the lines as they print, from 1.
QStringList items(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 43, 43);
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
    // The 6 blanks are the 2 + 3 + 1 columns before the name in the first line, so the pieces line
    // up beneath it. Each one switches condensed print on for itself.
    for (const QString& piece : name.pieces)
        out << Line().text(kCondensed).blanks(6).l(43, piece);
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlRetl5X6");
    l.file = QStringLiteral("Retl5X6.txt");
    l.reads.memo = true;
    l.frame.body = Body{amountLessDiscount, items};
    // Head and foot take 23 of the 36 lines, so at most 13 are left for items, and the top and
    // bottom margins come off those.
    KindPlan p = memoPlan(8 + 15);
    p.head = Block{QStringLiteral("PrintHead"), [](const BlockInput& in) { return head(in, true); }, 8, true};
    p.closing = Block{QStringLiteral("PrintFooter"), footer, 15};
    p.carry = Block{QStringLiteral("PageBreak"), pageBreak, 15};
    p.resume = Block{QStringLiteral("PageBreak"), [](const BlockInput& in) { return head(in, false); }, 8, true};
    p.broughtForward = Block{
        QStringLiteral("PageBreak"),
        [](const BlockInput& in) { return QStringList{carryLine(kCarry, QStringLiteral(" B/F "), in.totals)}; }, 1};
    l.plans = {p};
    return l;
}

} // namespace retl5x6

// ---------------------------------------------------------------- MdlPrintTobrin

namespace tobrin {

// Prints values only, for a form that already has its captions: the number after 43 blanks, the
// date after 39 and the customer on the fifth line after 22. The empty lines do the positioning,
// so taking one out would move whatever follows it on the form.
QStringList head(const BlockInput& in)
{
    const PrintDoc& d = in.doc;
    return {kNormal + Spc(43) + billNumber(d),
            kNormal + Spc(39) + ddMMyyyy(d.header.DocDate, u'-'),
            QString(),
            QString(),
            kNormal + Spc(22) + d.customer,
            QString(),
            QString(),
            QString(),
            QString()};
}

// 55 + 15 + 15 = 85 columns, where the amount of an item line ends as well (3 + 3 + 1 + 32 + 1 +
// 15 + 1 + 14 + 1 + 14). No quantity is carried in this layout.
QString carry(const QString& label, const Totals& t)
{
    return kCondensed + Spc(55) + L(15, label) + A(15, t.amount);
}

// The words of an amount taken as a currency value, without " Only".
QString currencyWords(double amount) { return VxToWords(std::round(amount * 10000.0) / 10000.0, 0); }

// The footer's words become the working context's amount in words.
QString words(const BlockInput& in) { return currencyWords(documentTotal(in)); }

QStringList footer(const BlockInput& in)
{
    const double total = documentTotal(in);
    // The words are cut at 45 characters, 1 to 45 beside the total and 46 to 90 below it; what
    // goes beyond 90 is not printed, and no "_" marks the cut. Both amounts end on column 85 like
    // those of the items.
    const QString words = currencyWords(total);
    return {kCondensed + R(70, QStringLiteral("Discount : ")) + A(15, discountTotal(in.doc)),
            kCondensed + Spc(10) + L(45, words.left(45)) + Spc(15) + A(15, total),
            kCondensed + Spc(10) + L(45, Mid(words, 46, 45))};
}

// Quantity and unit share one field of 15, as on the form's column; the
// serial counts the lines of the list as they print, from 1.
QStringList lines(const BlockInput& in, const PrintLine& l, const QString& unit, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 30, 32);
    QStringList out{Line()
                        .text(kCondensed)
                        .blanks(3)
                        .l(3, QString::number(in.serial))
                        .blanks(1)
                        .l(32, name.first)
                        .blanks(1)
                        .r(15, amt(i.Qty) + u' ' + unit)
                        .blanks(1)
                        .amount(14, i.Rate)
                        .blanks(1)
                        .amount(14, amount)};
    // 3 + 3 + 1 = 7 blanks pass over the serial and put the piece under the name.
    for (const QString& piece : name.pieces)
        out << Line().text(kCondensed).blanks(7).l(32, piece);
    return out;
}

// Takes the line's own unit even when it is empty; lines() has the unit as a parameter so that
// MdlTobrinSNR can put another in its place.
QStringList items(const BlockInput& in, const PrintLine& l, double amount) { return lines(in, l, l.unit, amount); }

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlPrintTobrin");
    l.file = QStringLiteral("TobrinBill.txt");
    // The bill's own bottom margin ends the condensed print line by line; a
    // page break's is empty lines.
    l.frame.closingMarginLine = kNormal;
    // The head prints doc.customer, so the customer has to be read with the document.
    l.reads.customer = true;
    l.frame.body = Body{amountLessDiscount, items};
    // 12 lines are reserved, which leaves 24 for the body before the margins. The carry block has
    // the footer's 3 lines: an empty one, the C/F line and another empty one.
    KindPlan p = memoPlan(9 + 3);
    p.head = Block{QStringLiteral("PrintHead"), head, 9, true};
    p.closing = Block{QStringLiteral("PrintFooter"), footer, 3};
    p.wordsHandedBack = words;
    p.carry = Block{QStringLiteral("MemoPageBreak"),
                    [](const BlockInput& in) {
                        return QStringList{QString(), carry(QStringLiteral("C/F"), in.totals), QString()};
                    },
                    3};
    p.resume = p.head;
    p.broughtForward = Block{QStringLiteral("MemoPageBreak"),
                             [](const BlockInput& in) { return QStringList{carry(QStringLiteral("B/F"), in.totals)}; },
                             1};
    l.plans = {p};
    return l;
}

// MdlTobrinSNR: the sale, then under its heading the sales return its
// LinkId names, taken off the amount; the salesman under the totals.
namespace tobrinSNR {

// Covers only the header figures of the return, with the same signs as headerPart; the amounts of
// its lines are not added here. Without a linked return it is 0, and that test must come before
// the header is dereferenced.
double returnPart(const PrintDoc& d)
{
    if (!d.linkedHeader)
        return 0;
    const itemdocs::ItemDoc& r = *d.linkedHeader;
    return r.TOTVal + r.SurVal + r.STaxVal + r.AddOthVal - r.LessOthVal + r.RoundUp - r.DiscVal;
}

// With a document total of 900 and a return whose tax is 12 and discount 2, the return part is 10
// and the bill comes to 890.
double total(const BlockInput& in) { return documentTotal(in) - returnPart(in.doc); }

// Uses the same total as the footer, so the words handed back agree with the printed ones.
QString words(const BlockInput& in) { return currencyWords(total(in)); }

QStringList footer(const BlockInput& in)
{
    // The qualified name is needed: the local variable hides the function from its own initializer
    // on. The discount line below counts the sale's header discount but not that of the return's
    // header, which is already inside returnPart.
    const double total = tobrinSNR::total(in);
    const QString words = currencyWords(total);
    return {kCondensed + R(70, QStringLiteral("Discount : ")) + A(15, discountTotal(in.doc)),
            kCondensed + Spc(10) + L(45, words.left(45)) + Spc(15) + A(15, total),
            kCondensed + Spc(10) + L(45, Mid(words, 46, 45)),
            kCondensed + Spc(60) + L(20, in.doc.memo.salesman.left(20))};
}

// A line whose unit names no unit prints the product's first unit.
QStringList items(const BlockInput& in, const PrintLine& l, double amount)
{
    return lines(in, l, l.unit.isEmpty() ? l.firstUnit : l.unit, amount);
}

Layout build()
{
    // Starts from a full copy of MdlPrintTobrin, so the file name, the margin line, the head and
    // the B/F line are its own; a change there reaches this layout too. What depends on the return
    // or on the taller foot is replaced below.
    Layout l = tobrin::build();
    l.name = QStringLiteral("MdlTobrinSNR");
    l.frame.body = Body{amountLessDiscount, items};
    l.reads.memo = true;
    l.reads.linked = true;
    // The copied layout has exactly one plan, for all kinds. The reference points into the vector,
    // so no plan may be added while it is in use.
    KindPlan& p = l.plans.front();
    // The salesman's line makes the foot 4 lines, so the body has one line less than in
    // MdlPrintTobrin, and the carry block gets a second empty line at its end to match.
    p.reserved = 9 + 4;
    p.closing = Block{QStringLiteral("PrintFooter"), footer, 4};
    // Inside this namespace the name means the version that takes the return off. Left as copied,
    // the plan would hand back the words of the amount before the return.
    p.wordsHandedBack = words;
    p.carry = Block{QStringLiteral("MemoPageBreak"),
                    [](const BlockInput& in) {
                        return QStringList{QString(), tobrin::carry(QStringLiteral("C/F"), in.totals), QString(),
                                           QString()};
                    },
                    4};
    p.linkedHead = Block{QStringLiteral("PrintReturnTitle"),
                         [](const BlockInput&) {
                             // kNormal ends the condensed print of the item lines above, so the
                             // heading is centred in 50 columns of normal width.
                             return QStringList{kNormal + C(50, QStringLiteral("--------------------")),
                                                C(50, QStringLiteral("    Sales Return    "))};
                         },
                         2};
    p.linkedKeep = 2;
    return l;
}

} // namespace tobrinSNR

} // namespace tobrin

// ---------------------------------------------------------------- MdlRetlOskin

namespace oskin {

// Adds up the document's lines rather than taking the running totals, because row 8 shows the full
// quantity on the page while later lines may still be waiting to print.
double totalQty(const PrintDoc& d)
{
    double q = 0;
    for (const PrintLine& l : d.lines)
        q += l.item.Qty;
    return q;
}

// The bill's net: the header part and every line's net.
double net(const PrintDoc& d)
{
    // Independent of in.totals for the same reason: a page break in the middle of the bill already
    // prints the full net. For three lines of 100 and a header part of 20 it gives 320 on
    // whichever page it is asked for.
    double n = headerPart(d);
    for (const PrintLine& l : d.lines)
        n += amountLessDiscount(l.item);
    return n;
}

QString bigCondensed(const QString& text) { return kDoubleWidth + kCondensed + Spc(8) + text; }

// The value the form's side column takes on rows 1, 2 and 8 of the body.
QString side(const BlockInput& in)
{
    // onPage is the row within the page's body, so the three values come again on each page. Item
    // lines and filler lines both call this, and the other rows get nothing.
    switch (in.onPage) {
    case 1:
        return bigCondensed(billNumber(in.doc));
    case 2:
        return bigCondensed(ddMMyyyy(in.doc.header.DocDate, u'-'));
    case 8:
        return bigCondensed(amt(totalQty(in.doc)));
    default:
        return QString();
    }
}

QStringList head(const BlockInput& in)
{
    // The form has three short lines for the name: characters 1 to 17, 18 to 34 and 35 to 51.
    // Anything longer is cut off, and a short name leaves blanks so that the date stays on the
    // fourth line.
    const QString& name = in.doc.memo.counterName;
    return {Spc(10) + L(17, Mid(name, 1, 17)),
            Spc(10) + L(17, Mid(name, 18, 17)),
            Spc(10) + L(17, Mid(name, 35, 17)),
            Spc(10) + ddMMyyyy(in.doc.header.DocDate, u'-'),
            Spc(10) + in.doc.memo.counterCode,
            Spc(10) + billNumber(in.doc),
            QString(),
            QString(),
            QString()};
}

// The fields add up to 5 + 10 + 2 + 50 + 1 + 13 + 1 + 18 = 100 columns, like an item line, so the
// amounts stand under each other and the side column begins after them. The label is printed
// twice, before the quantity and before the amount.
QString carry(const QString& label, const Totals& t)
{
    return kCondensed + Spc(5) + RL(10, label, t.qty) + QStringLiteral("  ") + Spc(50) + u' ' + R(13, label) + u' '
           + A(18, t.amount);
}

// 8 lines, as in the footer. The C/F figures are those reached so far, whereas the large figure
// beside them is the net of the whole bill.
QStringList pageBreak(const BlockInput& in)
{
    return {carry(QStringLiteral("C/F "), in.totals),
            kCondensed + Spc(100) + bigCondensed(amt(net(in.doc))),
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            kCondensed + R(98, pageNo(in.page))};
}

QStringList footer(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    const double n = net(in.doc);
    const QString words = wordsOnly(n);
    // The second line of words begins at character 66, after the 65 of the first. With a discount
    // the words give up 15 of their 77 columns to its caption; both forms are 5 + 77 + 18 = 5 + 62
    // + 15 + 18 = 100 columns, so the net that follows stays in the side column.
    const QString second = h.DiscVal > 0 ? kCondensed + Spc(5) + L(62, Mid(words, 66, 62)) + R(15, QStringLiteral("Disc : "))
                                               + A(18, h.DiscVal)
                                         : kCondensed + Spc(5) + L(77, Mid(words, 66, 77)) + Spc(18);
    // A charge of 0 or less prints nothing, but its line stays in the list and the foot keeps its
    // 8 lines. Surcharge and rounding have no line here, although the net includes them through
    // headerPart.
    auto charge = [](const QString& caption, double value) {
        return value > 0 ? R(15, caption) + A(18, value) : QString();
    };
    return {kCondensed + Spc(11) + L(65, words.left(65)) + (words.size() > 65 ? QStringLiteral("_") : QStringLiteral(" "))
                + Spc(5) + A(18, in.totals.amount),
            second + bigCondensed(amt(n)),
            kCondensed + Spc(67) + charge(QStringLiteral("STax : "), h.STaxVal),
            Spc(67) + charge(QStringLiteral("Add Other : "), h.AddOthVal),
            Spc(67) + charge(QStringLiteral("Less Other : "), h.LessOthVal),
            QString(),
            Spc(82) + A(18, n),
            kCondensed + R(98, in.page > 1 ? pageNo(in.page) : QString())};
}

QStringList items(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 50, 50);
    QStringList out{Line()
                        .text(kCondensed)
                        .blanks(5)
                        .amount(10, i.Qty)
                        .blanks(2)
                        .l(50, name.first)
                        .blanks(1)
                        .amount(13, i.Rate)
                        .blanks(1)
                        .amount(18, amount)
                        .text(side(in))};
    for (const QString& piece : name.pieces)
        out << Line().text(kCondensed).blanks(17).l(50, piece);
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlRetlOskin");
    l.file = QStringLiteral("RetlOskin8X6.txt");
    l.reads.memo = true;
    l.frame.marginLine = kNormal;
    l.frame.topMarginLine = kNormal;
    l.frame.body = Body{amountLessDiscount, items};
    KindPlan p = memoPlan(9 + 8);
    p.head = Block{QStringLiteral("PrintHead"), head, 9, true};
    p.closing = Block{QStringLiteral("PrintFooter"), footer, 8};
    // A bill with a single item would otherwise lose the date and the quantity, which belong to
    // rows 2 and 8. The 100 blanks bring the value to the column it has beside an item. This has
    // to be set after memoPlan, which assigns the whole fill.
    p.fill.line = [](const BlockInput& in) { return kCondensed + Spc(100) + side(in); };
    p.carry = Block{QStringLiteral("PageBreak"), pageBreak, 8};
    p.resume = p.head;
    p.broughtForward = Block{QStringLiteral("PageBreak"),
                             [](const BlockInput& in) { return QStringList{carry(QStringLiteral("B/F "), in.totals)}; },
                             1};
    l.plans = {p};
    return l;
}

} // namespace oskin

// ---------------------------------------------------------------- MdlRavellPrint

namespace ravell {

// Only values are printed, the date with blanks between its parts. The two empty lines complete
// the 3 that the plan reserves for the head.
QStringList head(const BlockInput& in)
{
    return {Spc(10) + L(20, billNumber(in.doc)) + Spc(7) + L(10, ddMMyyyy(in.doc.header.DocDate, u' ')), QString(),
            QString()};
}

QString carry(const QString& label, const Totals& t)
{
    return kNormal + R(20, label) + A(7, t.qty) + A(21, t.amount);
}

// The narration, the bill discount when there is one, the totals. Without a
// discount its line stays empty, so that the page keeps its 36 lines and the
// next bill starts at the top of its form.
QStringList footer(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // These are always 3 lines. The discount (28 + 10 + 10) and the total (25 + 7 + 6 + 10) both
    // end on column 48, where the amount of the carry line ends too. The total includes tax and
    // the other header charges, though only the discount is shown.
    return {kCondensed + Spc(5) + QStringLiteral("  Narration : ") + VxRemSpc(h.DocRmk),
            h.DiscVal > 0 ? kNormal + Spc(28) + QStringLiteral("Discount: ") + A(10, h.DiscVal) : QString(),
            kNormal + Spc(25) + L(7, amt(in.totals.qty)) + Spc(6) + A(10, documentTotal(in))};
}

// Has no serial, so the block input is not used. The name begins after 6 blanks in the first row
// and in the further pieces alike.
QStringList items(const BlockInput&, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), 27, 27);
    QStringList out{Line()
                        .text(kCondensed)
                        .blanks(6)
                        .l(27, name.first)
                        .blanks(1)
                        .r(13, amt(i.Qty) + u' ' + l.unit)
                        .blanks(1)
                        .amount(14, i.Rate)
                        .blanks(1)
                        .amount(20, amount)};
    for (const QString& piece : name.pieces)
        out << Line().text(kCondensed).blanks(6).l(27, piece);
    return out;
}

Layout build()
{
    // Sets none of the optional reads: head, lines and footer take nothing from the customer, the
    // captions or the memo data. A field added from one of those needs its flag here as well.
    Layout l;
    l.name = QStringLiteral("MdlRavellPrint");
    l.file = QStringLiteral("RavellBill6X6.txt");
    l.frame.body = Body{amountLessDiscount, items};
    // The smallest reserve of the memo layouts, 6 lines, which leaves 30 of the 36 for the body
    // before the margins.
    KindPlan p = memoPlan(3 + 3);
    p.head = Block{QStringLiteral("PrintHead"), head, 3, true};
    p.closing = Block{QStringLiteral("PrintFooter"), footer, 3};
    p.carry = Block{QStringLiteral("PageBreak"),
                    [](const BlockInput& in) {
                        return QStringList{carry(QStringLiteral(" C/F "), in.totals), QString(),
                                           kNormal + R(47, pageNo(in.page))};
                    },
                    3};
    p.resume = p.head;
    p.broughtForward = Block{QStringLiteral("PageBreak"),
                             [](const BlockInput& in) { return QStringList{carry(QStringLiteral(" B/F "), in.totals)}; },
                             1};
    l.plans = {p};
    return l;
}

} // namespace ravell

} // namespace

// Like the accessors after it, builds its layout on the first call and then returns the same
// constant object. A variant has to copy it and change the copy, as MdlTobrinSNR does with the
// result of tobrin::build.
const Layout& MdlRetlOskin()
{
    static const Layout layout = oskin::build();
    return layout;
}

const Layout& MdlRavellPrint()
{
    static const Layout layout = ravell::build();
    return layout;
}

const Layout& MdlPrint5X6()
{
    static const Layout layout = print5x6::build();
    return layout;
}

const Layout& MdlRetl5X6()
{
    static const Layout layout = retl5x6::build();
    return layout;
}

const Layout& MdlPrintTobrin()
{
    static const Layout layout = tobrin::build();
    return layout;
}

const Layout& MdlTobrinSNR()
{
    static const Layout layout = tobrin::tobrinSNR::build();
    return layout;
}

} // namespace vv::printing::trading
