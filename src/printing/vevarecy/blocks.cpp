/*
 * Builds the printed lines that the vevarecy layouts share, and the plans that tell which lines
 * each document kind gets. The functions keep no state: they read a BlockInput or a part of it and
 * return strings, and the heads are put together from the small line helpers. familyPlans wraps
 * heads and feet in blocks that are called later, when a document is printed. Where a block states
 * a fixed height, its function must return exactly that many lines. Printer pitch carries over
 * from one line to the next, so the order of lines and their pitch codes matter.
 */
#include "printing/vevarecy/blocks.h"

#include "common/context.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "services/balances/balances.h"
#include "printing/textbill/fields.h"

#include <cmath>

namespace vv::printing::vevarecy {

using namespace textbill;

// Leaves the printer in double width and condensed. The line printed after it has to begin with
// kNormal, as the one in opening() does.
QString companyLine(const Context& c) { return kDoubleWidth + kCondensed + QStringLiteral("  ") + c.gCompName; }

// The two halves fill 80 columns: 2 + 38 on the left, then 2 + 18 + 2 + 18 for caption and value.
QString blockLine(const QString& left, const QString& caption, const QString& value)
{
    return QStringLiteral("  ") + L(38, left) + QStringLiteral("  ") + L(18, caption) + QStringLiteral(": ")
           + L(18, value);
}

// The left half of blockLine without the right one, for rows that have no caption and value.
QString shortLine(const QString& text) { return QStringLiteral("  ") + L(38, text); }

// Draws a rule across the left 40 columns in place of the text, so it closes the company's address
// while the caption and value on the right go on in their usual columns.
QString orderLine(const QString& caption, const QString& value)
{
    return rule(40) + QStringLiteral("  ") + L(18, caption) + QStringLiteral(": ") + L(18, value);
}

// Keeps the right half in place when there is nothing to print on the left: 42 blanks, caption 18,
// a separator of two characters and value 18 make 80. The separator is left to the caller, since
// headPurchase prints its date without a colon.
QString blankLeftLine(const QString& caption, const QString& separator, const QString& value)
{
    return Spc(42) + L(18, caption) + separator + L(18, value);
}

// Puts a blank between prefix and number. The heads of MdlAmberlo and mdlBill8X6 do not use this
// function and join the two directly.
QString documentNumber(const PrintDoc& d) { return d.header.DocPref + u' ' + QString::number(d.header.DocNo); }

QString companyCity(const Context& c) { return c.gCompCity + QStringLiteral(" - ") + c.gCompPin; }

QString companyPhone(const Context& c)
{
    return QStringLiteral("Phone : ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2;
}

QString partyName(const PrintDoc& d) { return QStringLiteral(" M/s. ") + d.party.name; }

QString partyAddress(const PrintDoc& d, int line)
{
    switch (line) {
    case 1:
        return u' ' + d.party.add1;
    case 2:
        return u' ' + d.party.add2;
    default:
        return u' ' + d.party.city + QStringLiteral(" - ") + d.party.pin;
    }
}

// The date follows the order number: without a number the field stays blank, whatever date the
// document holds. dispatchDate does the same with the dispatch number.
QString orderDate(const PrintDoc& d) { return d.header.PONo.isEmpty() ? QString() : dmy(d.header.PODate); }

QString dispatchDate(const PrintDoc& d)
{
    return d.header.DispDocNo.isEmpty() ? QString() : dmy(d.header.DispDocDate);
}

// The serial and the name take 5 + 40 = 45 columns, as wide as the total caption in footGoods. The
// other three widths come from the layout: 7, 12 and 13 or 4, 14 and 14, both of which give a line
// of 77.
QString plainHeading(int qty, int rate, int amount)
{
    return R(5, QStringLiteral(" Sr ")) + L(40, QStringLiteral("Particulars")) + R(qty, QStringLiteral("Qty"))
           + R(rate, QStringLiteral("Rate")) + R(amount, QStringLiteral("Amount"));
}

// Switches to condensed and does not switch back, so a caller that needs normal pitch after it has
// to say so.
QString condensedHeading()
{
    const QString b(u' ');
    return kCondensed + L(4, QStringLiteral(" Sr ")) + L(40, QStringLiteral("Medicine Name")) + b
           + L(4, QStringLiteral("Unit")) + b + L(10, QStringLiteral("Batch No")) + b
           + L(10, QStringLiteral("Exp. Date")) + b + L(10, QStringLiteral("MRP Rate")) + b
           + R(7, QStringLiteral("Qty")) + b + R(6, QStringLiteral("Scm")) + b + R(10, QStringLiteral("Rate")) + b
           + R(10, QStringLiteral("Amount"));
}

namespace {

QString title(int blanks, const QString& text) { return Spc(blanks) + kDoubleWidth + text; }

// The lines every one of these heads begins with: an empty line, the title,
// a rule, the company line and the first block line (character 18 first).
QStringList opening(const BlockInput& in, int blanks, const QString& text)
{
    const Context& c = in.company;
    // These are six lines. The address line begins with kNormal because companyLine before it
    // leaves the printer in double width.
    return {QString(), title(blanks, text), rule(80), companyLine(c),
            kNormal + blockLine(c.gCompAdd1, QStringLiteral("DocNo"), documentNumber(in.doc)),
            blockLine(c.gCompAdd2, QStringLiteral("Dated"), dmy(in.doc.header.DocDate))};
}

void closingLines(QStringList& out, const QString& heading)
{
    // Appends three lines to the caller's list. It has to be called last, since the column heading
    // must stand directly above the items.
    out << rule(80) << heading << rule(80);
}

void addressLines(QStringList& out, const PrintDoc& d)
{
    // Adds three lines or none, so heads that use it differ in height from party to party. Their
    // blocks are declared with kVaries for that reason.
    if (d.party.hasDetail)
        for (int i = 1; i <= 3; ++i)
            out << shortLine(partyAddress(d, i));
}

} // namespace

QStringList headSalesReturn(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    QStringList out = opening(in, 25, QStringLiteral("SALES RETURN"));
    // Five lines here, six from opening() and three from closingLines make 14, or 17 when the
    // party has details.
    out << blockLine(companyCity(c), QStringLiteral("Terms Of Payment"), d.header.DueDays) << shortLine(companyPhone(c))
        << rule(40) << shortLine(QStringLiteral("Consignee")) << shortLine(partyName(d));
    addressLines(out, d);
    closingLines(out, heading);
    return out;
}

QStringList headGoodsReceived(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    QStringList out = opening(in, 23, QStringLiteral("GOODS RECEIVED NOTE"));
    // The same height as the sales return, 14 or 17 lines. It differs in the right half, which
    // also shows the order number and its date.
    out << blockLine(companyCity(c), QStringLiteral("Terms Of Payment"), d.header.DueDays)
        << blockLine(companyPhone(c), QStringLiteral("Order No"), d.header.PONo)
        << orderLine(QStringLiteral("Dated"), orderDate(d)) << shortLine(QStringLiteral("Consignee"))
        << shortLine(partyName(d));
    addressLines(out, d);
    closingLines(out, heading);
    return out;
}

QStringList headChallan(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    QStringList out = opening(in, 25, QStringLiteral("DELIVERY CHALLAN"));
    out << blockLine(companyCity(c), QStringLiteral("Terms Of Payment"), h.DueDays)
        << blockLine(companyPhone(c), QStringLiteral("Buyer's Order No"), h.PONo)
        << orderLine(QStringLiteral("Dated"), orderDate(d))
        << blockLine(QStringLiteral("Consignee"), QStringLiteral("Dispatch Doc No"), h.DispDocNo)
        << blockLine(partyName(d), QStringLiteral("Dated"), dispatchDate(d));
    // The field beside the caption holds 18 characters; what is left over gets a line of its own
    // further down.
    const QString terms = h.TermsDelevary.left(18);
    // Both branches add three lines, so party details do not change the height of this head. It
    // has 17 lines, or 18 when the terms run on.
    if (d.party.hasDetail) {
        out << blockLine(partyAddress(d, 1), QStringLiteral("Dispatch Through"), h.DispThrough)
            << blockLine(partyAddress(d, 2), QStringLiteral("Destination"), h.Destination)
            << blockLine(partyAddress(d, 3), QStringLiteral("Terms of Delivery"), terms);
    } else {
        out << blankLeftLine(QStringLiteral("Dispatch Through"), QStringLiteral(": "), h.DispThrough)
            << blankLeftLine(QStringLiteral("Destination"), QStringLiteral(":  "), h.Destination)
            << blankLeftLine(QStringLiteral("Terms of Delivery"), QStringLiteral(": "), terms);
    }
    // Spc(50) plus the rest of the terms. Qt's mid counts from 0, so mid(18) begins with the 19th
    // character, right after what left(18) took.
    if (h.TermsDelevary.size() > 18)
        out << Spc(50) + h.TermsDelevary.mid(18);
    closingLines(out, heading);
    return out;
}

QStringList headPurchase(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    // A date without its number is left out, so an empty DcNo or BlockInput without a BillNo does
    // not bring a stray date onto the voucher.
    const QString grnDate = h.DcNo.isEmpty() ? QString() : dmy(h.DcDate);
    const QString billDate = h.BillNo.isEmpty() ? QString() : dmy(h.BillDate);
    QStringList out = opening(in, 25, QStringLiteral("PURCHASE VOUCHER"));
    out << blockLine(companyCity(c), QStringLiteral("GRN No & Date"), h.DcNo + u' ' + grnDate)
        << blockLine(companyPhone(c), QStringLiteral("Terms Of Payment"), h.DueDays)
        << orderLine(QStringLiteral("Order No"), h.PONo)
        << blockLine(QStringLiteral("Consignee"), QStringLiteral("Dated"), orderDate(d))
        << blockLine(partyName(d), QStringLiteral("Party Bill No"), h.BillNo);
    // A party with details takes three lines here and one without takes a single line, because the
    // bill date has to be printed in both cases. The head is 17 or 15 lines high.
    if (d.party.hasDetail)
        out << blockLine(partyAddress(d, 1), QStringLiteral("Dated"), billDate) << shortLine(partyAddress(d, 2))
            << shortLine(partyAddress(d, 3));
    else
        out << blankLeftLine(QStringLiteral("Dated"), QStringLiteral("  "), billDate);
    closingLines(out, heading);
    return out;
}

double goodsNet(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // Leaves out the turnover tax and the rounding. invoiceNet adds those two, so a new charge
    // that belongs to both nets is entered here once.
    return in.totals.amount - h.DiscVal + h.STaxVal + h.AddOthVal - h.LessOthVal;
}

// Rounds to four decimals first, to clear the tiny remainders that sums of doubles leave: 0.1 +
// 0.2 is held as 0.30000000000000004 and becomes 0.3 again. std::round takes halves away from
// zero.
QString netInWords(double net) { return VxToWords(std::round(net * 10000.0) / 10000.0, 0); }

// Returns 15 lines whatever the amount, which is the height its blocks state. The parameter
// changes the widths of the first line and nothing else.
QStringList footGoods(const BlockInput& in, GoodsTotalLine first)
{
    const Context& c = in.company;
    const QString words = netInWords(goodsNet(in));
    const QString total = first == GoodsTotalLine::Reference
                              ? R(45, QStringLiteral("Total : ")) + P(4, in.totals.qty)
                                    + R(14, QStringLiteral("Net Amount : ")) + A(14, in.totals.amount)
                              : R(45, QStringLiteral("Total : ")) + A(7, in.totals.qty)
                                    + R(12, QStringLiteral("Net Amount : ")) + A(13, in.totals.amount);
    // The words are cut at 65 characters: 1 to 65, 66 to 130, and the rest from 131. The three
    // lines are printed even if the words fit on the first, which keeps the height fixed.
    return {total,
            rule(80),
            L(70, QStringLiteral("  Amount Chargable (In Words)")),
            L(70, QStringLiteral("  ") + words.left(65)),
            L(70, QStringLiteral("   ") + Mid(words, 66, 65)),
            L(70, QStringLiteral("   ") + Mid(words, 131)),
            L(70, QStringLiteral("  Received in good condition")),
            rule(80),
            QString(),
            QString(),
            QString(),
            QString(),
            kNormal + QStringLiteral("  ") + L(45, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction"))
                + R(35, QStringLiteral("Authorised Signatory  ")),
            kNormal + QStringLiteral("  ") + R(80, c.gCompName + QStringLiteral("  ")),
            rule(80)};
}

QStringList printHead(const BlockInput& in)
{
    const Context& c = in.company;
    // In double width a character covers two columns, so 40 less the length centres the name in
    // 80: ten characters start after 30 columns and end at 50. The sum needs a name of at most 40
    // characters.
    return {QString(), Spc(40 - int(c.gCompName.size())) + kDoubleWidth + c.gCompName,
            C(80, c.gCompAdd1 + u' ' + c.gCompAdd2),
            C(80, c.gCompCity + u'-' + c.gCompPin + QStringLiteral(", ") + c.gCompState + QStringLiteral(", ")
                      + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2),
            rule(80)};
}

QStringList printFooter(const BlockInput& in)
{
    const Context& c = in.company;
    // Eight lines, the last one empty. The text is condensed; the jurisdiction line goes back to
    // kNormal before the signature, so the rule after it is drawn in normal pitch.
    return {R(80, c.gCompName),
            kCondensed + QStringLiteral(" Payment must be made within 8 days, afterwords int. will be charged at 24%"),
            kCondensed + QStringLiteral(" I/We hereby certify that my/our registration certificate under the"),
            kCondensed + QStringLiteral(" Bombay Sales Tax Act 1959 is in force on the date on which the sale "),
            kCondensed + QStringLiteral(" of the goods specified in this Bills/Cash Memo is made by me/us."),
            kCondensed + QStringLiteral(" Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction only.") + kNormal
                + Spc(35) + QStringLiteral("Signature"),
            rule(80),
            QString()};
}

// Used at both ends of a page break: pageFoot prints the totals so far with the caption of the
// shape, and the next page begins with them under B/F. Using one function keeps both in the same
// form.
QString carryLine(const CarryShape& s, const QString& caption, const Totals& t)
{
    Line line;
    line.text(kCondensed).r(s.caption, caption).amount(s.qty, t.qty);
    // A layout without a free column sets free to 0, and then the blank before the column goes
    // too. The gap alone must then bridge the space up to the amount.
    if (s.free > 0)
        line.blanks(1).amount(s.free, t.free);
    line.blanks(s.gap);
    // The switch comes after the gap, so the blanks are still condensed and the amount alone is
    // printed in normal pitch.
    if (s.amountInNormal)
        line.text(kNormal);
    return line.amount(s.amount, t.amount);
}

// The line count is 4 plus shape.emptyLines: two rules, the totals and the page number.
// familyPlans and mdlBill8X6 state the block height with the same sum, so another line here has to
// be added in both.
QStringList pageFoot(const BlockInput& in, const CarryShape& shape)
{
    QStringList out{kNormal + rule(shape.ruleWidth), carryLine(shape, shape.carryCaption, in.totals),
                    kNormal + rule(shape.ruleWidth)};
    for (int i = 0; i < shape.emptyLines; ++i)
        out << QString();
    // Ends with kNormal, so the condensed pitch of the page number does not run on into the next
    // page.
    out << kCondensed + Spc(45) + R(57, QStringLiteral("Page No ") + QString::number(in.page)) + kNormal;
    return out;
}

QString partsName(const PrintLine& l)
{
    if (!l.product)
        return QString();
    // Joins the first three parts with hyphens even when one is empty, so A, nothing and C give
    // A--C. namedParts is the variant that skips empty parts.
    return l.parts[0] + u'-' + l.parts[1] + u'-' + l.parts[2];
}

QString namedParts(const PrintLine& l, const QString& separator)
{
    if (!l.product)
        return QString();
    QString name = l.parts[0];
    // Part 3 is passed over because maker() prints it in a column of its own. Empty parts bring no
    // separator: Para, nothing, 500 and Tab in places 0, 1, 2 and 4 give Para 500 Tab. The first
    // part is taken as it is, empty or not.
    for (const size_t i : {size_t(1), size_t(2), size_t(4)})
        if (!l.parts[i].isEmpty())
            name += separator + l.parts[i];
    return name;
}

// Cut to the width of the column. A line without a product gives an empty text, which keeps the
// column but leaves it blank.
QString maker(const PrintLine& l, int width) { return l.product ? l.parts[3].left(width) : QString(); }

double counterLineAmount(const itemdocs::ItemLine& l)
{
    // ExPUnit is added once for the line and is not multiplied by the quantity. For 10 at 12.50
    // with a first discount of 5 and ExPUnit 6 the amount is 125 - 5 + 6 = 126.
    return l.Qty * l.Rate - l.Disc1Val - l.Disc2Val - l.Disc3Val + l.ExPUnit;
}

double invoiceNet(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // With an amount of 1000, discount 50, tax 40, turnover tax 10 and rounding 0.30, goodsNet
    // gives 990 and this gives 1000.30. Taxes and discounts held on the lines are not looked at
    // here; taxSummaryFoot adds them itself.
    return goodsNet(in) + h.TOTVal + h.RoundUp;
}

// Returns four lines in both branches, which heads with a fixed height count on. The last line
// ends in condensed pitch, so the caller has to go on with kNormal.
QStringList companyAndParty(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const PrintParty& p = d.party;
    const QString city = u' ' + L(32, companyCity(c));
    const QString phone = u' ' + L(32, companyPhone(c));
    // Begins with kNormal because the line printed before it ends condensed. The first blank is
    // then a normal one, as on the city and phone lines.
    const QString licence = kNormal + u' ' + kCondensed + L(58, QStringLiteral("DL No.: ") + c.gExRegNo) + u' ';
    const QString dispatch = L(30, QStringLiteral("DEL/TRP.: ") + d.header.DispThrough);
    // Without party details the right-hand side is empty except for the transport text. Spc(30)
    // takes the place of the party's licence number, so that text stands in the same column as in
    // the other branch.
    if (!p.hasDetail)
        return {city, phone, u' ' + kCondensed + L(58, c.gSstNo + u' ' + c.gCstNo), licence + Spc(30) + dispatch};
    return {city + QStringLiteral("  ") + L(45, p.add2), phone + QStringLiteral("  ") + L(45, p.city),
            u' ' + kCondensed + L(58, c.gCstNo + u' ' + c.gSstNo) + u' '
                + L(75, QStringLiteral("B.S.T. No.: ") + p.bstNo + QStringLiteral("  C.S.T. No.: ") + p.cstNo) + u' ',
            licence + L(30, QStringLiteral("DL No.: ") + p.exRegNo) + dispatch};
}

// The widths add up to 132, the same as a line of productLines. The caption of the tax column is
// the caller's and has 6 characters of room.
QString productHeading(const QString& taxCaption)
{
    const QString b(u' ');
    return kCondensed + b + L(5, QStringLiteral("Sr No")) + b + L(6, QStringLiteral("Mfg")) + b
           + L(40, QStringLiteral("Product")) + b + L(5, QStringLiteral("Pack")) + b + L(12, QStringLiteral("Batch No"))
           + b + L(8, QStringLiteral("Exp.Date")) + b + R(8, QStringLiteral("MRP")) + b + R(6, QStringLiteral("Qty")) + b
           + R(6, QStringLiteral("Free")) + b + R(8, QStringLiteral("Rate")) + b + R(6, taxCaption) + b
           + R(10, QStringLiteral("Amount"));
}

QStringList productLines(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(namedParts(l, QStringLiteral(" ")), 40, 38);
    Line line;
    // The serial comes from in.serial and not from the item's own SrNo, which the item lines of
    // the other layouts print. The blank after it is part of the five columns.
    line.text(kCondensed).blanks(1).r(5, QString::number(in.serial) + u' ').blanks(1).l(6, maker(l, 6)).blanks(1)
        .l(40, name.first).blanks(1).l(5, l.unit.left(5));
    // Without a product row the batch stands one column to the left.
    if (l.product)
        line.blanks(2).l(11, i.RgEntNo.left(10));
    else
        line.blanks(1).l(12, i.RgEntNo.left(10));
    // The retail price is given 9 columns without a blank before it, where productHeading has a
    // blank and 8. The sum is the same, and a price may use the blank when it is long.
    line.blanks(1)
        .l(8, expiry(i.RgPgNo, QStringLiteral("MM/yyyy")))
        .amount(9, i.MRPRate)
        .blanks(1)
        .r(6, wholePart(i.Qty))
        .blanks(1)
        .r(6, wholePart(i.Qty1))
        .blanks(1)
        .amount(8, i.Rate)
        .blanks(1)
        .r(6, plainNumber(i.ExRate) + u'%')
        .blanks(1)
        .amount(10, amount);
    QStringList out{line};
    for (const QString& piece : name.pieces)
        out << Line().blanks(16).l(38, piece);
    return out;
}

// The two lists belong together by position, so labels needs at least as many entries as classes.
// The table is 37 wide after the indent, which fits labels of five characters: 5 + 1 + 15 + 1 +
// 15.
QStringList taxTable(const std::vector<RateTotal>& classes, const QStringList& labels)
{
    bool any = false;
    for (const RateTotal& t : classes)
        any = any || t.any();
    // With nothing in any class there is no table, not even its heading. The height thus goes from
    // 0 to 2 plus the number of classes with values.
    if (!any)
        return {};
    QStringList out{Spc(5) + rule(37), Spc(5) + QStringLiteral("  Tax ") + R(15, QStringLiteral("Basic Value")) + u' '
                                           + R(15, QStringLiteral("Tax Amt"))};
    for (size_t k = 0; k < classes.size(); ++k)
        if (classes[k].any())
            out << Spc(5) + labels[qsizetype(k)] + u' ' + A(15, classes[k].taxable) + u' '
                       + A(15, classes[k].tax);
    return out;
}

// The left part is condensed and the company name normal. The kNormal stands before the name, so
// the rule that follows needs no code of its own.
QString jurisdictionLine(const Context& c)
{
    return QStringLiteral("  ") + kCondensed
           + L(45, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction")) + QStringLiteral("  ")
           + kNormal + R(50, c.gCompName + QStringLiteral("  "));
}

QStringList declarationLines(const QString& d)
{
    QStringList out;
    // Start and count of each piece, counted from 1, without gap or overlap: 1 + 129 = 130, 130 +
    // 132 = 262, 262 + 131 = 393. The last piece ends at character 522 and later text is not
    // printed. Four lines come out even for a short declaration, so the height of the foot is
    // fixed.
    for (const auto& [from, count] : {std::pair{1, 129}, std::pair{130, 132}, std::pair{262, 131}, std::pair{393, 130}})
        out << kCondensed + QStringLiteral("  ") + L(132, Mid(d, from, count));
    return out;
}

// Four lines: a rule, two rows of figures and a rule. The caller decides what goes into discount,
// tax, less and net, while AddOthVal and the gross amount are taken from the input. Nothing is
// added up here, so figures that must agree have to be worked out before the call.
QStringList footTotals(const BlockInput& in, const FootTotals& t)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // The first row starts in normal pitch and turns condensed for the quantity totals, hence the
    // kNormal at the start of the second. The tax caption has to bring its own colon and padding.
    return {kNormal + rule(80),
            Line()
                .text(kNormal)
                .blanks(1)
                .l(10, QStringLiteral("Discount"))
                .text(QStringLiteral(": "))
                .amount(10, t.discount)
                .blanks(2)
                .text(t.taxCaption)
                .amount(10, t.tax)
                .blanks(1)
                .text(kCondensed)
                .r(t.totalWidth, t.totalCaption)
                .r(t.qtyWidth, t.qty)
                .blanks(1)
                .r(6, t.free)
                .blanks(17)
                .amount(10, in.totals.amount),
            kNormal + u' ' + L(12, t.addCaption) + A(10, h.AddOthVal) + QStringLiteral("  ")
                + L(12, QStringLiteral("Less Other: ")) + A(10, t.less) + QStringLiteral("  ")
                + L(12, QStringLiteral("Net Amount: ")) + A(10, t.net),
            kNormal + rule(80)};
}

QStringList footWordsAndDeclaration(const Context& c, const QString& words)
{
    // Eight lines, four here and four of the declaration. The words are shown from character 1 to
    // 45 and from 46 to 121.
    return QStringList{QStringLiteral("  Amount Chargable (In Words) : ") + L(47, words.left(45)),
                       QStringLiteral("  ") + L(76, Mid(words, 46, 76)), jurisdictionLine(c), rule(80)}
           + declarationLines(vatDeclarationText());
}

QStringList taxSummaryFoot(const BlockInput& in, bool withBalance, bool blanksBeforeName)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    // Here taxes and discounts are kept on the lines and the net has to take them in, unlike the
    // foot of MdlAmberlo, which uses invoiceNet as it is.
    const double tax = lineTaxes(in.doc.lines);
    const double disc = lineDiscounts(in.doc.lines);
    // The net is the amount the footer prints, rounded as printed.
    const double net = amt(invoiceNet(in) + tax - disc).toDouble();
    const QString words = netInWords(net);
    QString amountLine = QStringLiteral("  Amount: ") + L(45, words.left(45));
    // The balance is appended to the same line, so the foot has 12 lines with or without it.
    if (withBalance)
        amountLine += QStringLiteral(" Total bal: ") + FmtDrCr(in.doc.balance);
    const QString name = blanksBeforeName ? QStringLiteral("  ") + c.gCompName : c.gCompName + QStringLiteral("  ");
    FootTotals t;
    t.discount = disc;
    // Goes condensed for the filler and back to kNormal at the end, because footTotals prints the
    // tax amount right after this caption.
    t.taxCaption = L(4, taxWord(h.STaxType)) + kCondensed + QStringLiteral("             :") + kNormal;
    t.tax = tax + h.STaxVal + h.TOTVal;
    t.qty = wholePart(in.totals.qty);
    t.free = wholePart(in.totals.free);
    // The discount field already holds the line discounts, so the document's own discount is shown
    // under less. With amount 1000, line tax 60, line discount 20 and DiscVal 10 the foot shows
    // 20, 60 and 10, and the net is 1000 - 20 + 60 - 10 = 1030.
    t.less = h.DiscVal + h.LessOthVal;
    t.net = net;
    return footTotals(in, t)
           + QStringList{amountLine, QStringLiteral("  ") + L(76, Mid(words, 46, 76)),
                         QStringLiteral("  ") + kCondensed
                             + L(45, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction"))
                             + QStringLiteral("  ") + kNormal + R(50, name),
                         rule(80)}
           + declarationLines(creditedDeclaration(in.doc.creditText));
}

// Makes the plans for the sales, purchase, sales return, goods note and challan out of what a
// Family sets. Plans are built by copying an earlier one and changing it, so a setting added to
// one also reaches those copied from it afterwards.
std::vector<KindPlan> familyPlans(const Family& f)
{
    // Copies for the lambdas below to capture. The caller's Family can be a local, as in
    // MdlAmberlo, and is gone when the blocks are called from the finished layout.
    const CarryShape carryShape = f.carry;
    const CarryShape bfShape = f.broughtForward;
    const Block carry{QStringLiteral("PageBreakSI"), [carryShape](const BlockInput& in) { return pageFoot(in, carryShape); },
                      4 + carryShape.emptyLines};
    const Block broughtForward{QStringLiteral("PageBreakSI"),
                               [bfShape](const BlockInput& in) {
                                   return QStringList{carryLine(bfShape, QStringLiteral(" B/F "), in.totals)};
                               },
                               1};
    // Binds a shared head to the column heading of this family. Both are captured by value for the
    // same reason as the carry shapes.
    auto head = [](const char* name, QStringList (*fn)(const BlockInput&, const QString&), QString columns) {
        return Block{QString::fromLatin1(name), [fn, columns](const BlockInput& in) { return fn(in, columns); },
                     kVaries};
    };
    const Block goodsFoot{QStringLiteral("PrintDCFooter"),
                          [](const BlockInput& in) { return footGoods(in, GoodsTotalLine::Reference); }, 15};

    std::vector<KindPlan> plans;
    KindPlan sale;
    sale.kinds = f.breakingSales;
    sale.reserved = f.reserved;
    sale.topMargin = sale.bottomMargin = true;
    sale.head = f.saleHead;
    sale.closing = f.saleFoot;
    sale.fill = Fill{Fill::To::Capacity, 0};
    sale.breaks = true;
    sale.carry = carry;
    sale.resume = f.saleHead;
    sale.broughtForward = broughtForward;
    // The plan is filled in before this test even when it is not used, because the other sales are
    // copied from it and the purchase takes its fill.
    if (!sale.kinds.empty())
        plans.push_back(sale);

    KindPlan other = sale;
    other.kinds = f.otherSales;
    // These sales keep the reserve, margins, head and foot of the breaking ones. The carry blocks
    // are copied along, but with breaks off the bill is meant to run on.
    other.breaks = false;
    if (!other.kinds.empty())
        plans.push_back(other);

    // Starts from a fresh plan and not from sale, so the reserve and the top margin keep their
    // defaults. The foot is the one of the sale.
    KindPlan purchase;
    purchase.kinds = {8};
    purchase.bottomMargin = true;
    purchase.head = head("PrintPurHeader", headPurchase, f.plainColumns);
    purchase.closing = f.saleFoot;
    purchase.fill = sale.fill;
    plans.push_back(purchase);

    KindPlan salesReturn = purchase;
    salesReturn.kinds = {11};
    salesReturn.head = head("PrintSRHeader", headSalesReturn, f.plainColumns);
    salesReturn.breaks = true;
    salesReturn.carry = carry;
    // A family can name a separate head for the later pages of a return. Without one they begin
    // with the sale head, although the first page had the sales return head.
    salesReturn.resume = f.returnResume ? f.returnResume : f.saleHead;
    salesReturn.broughtForward = broughtForward;
    plans.push_back(salesReturn);

    // Again a fresh plan: neither margins, reserve nor page breaks are set, and the closing block
    // is the goods foot of 15 lines.
    KindPlan goods;
    goods.kinds = {9};
    goods.head = head("PrintGRNHeader", headGoodsReceived, f.plainColumns);
    goods.closing = goodsFoot;
    goods.fill = sale.fill;
    plans.push_back(goods);

    KindPlan challan = goods;
    challan.kinds = {10};
    // The challan has its own column heading, which a family can set apart from the plain one used
    // for the goods note.
    challan.head = head("PrintDCHeader", headChallan, f.challanColumns);
    plans.push_back(challan);
    return plans;
}

} // namespace vv::printing::vevarecy
