// MdlBrune8X6, format "19": the trading sales bill (7) as a tax invoice in
// 80 columns, "Brune8X6.txt". Its 12 head lines repeat on every page; the
// body holds 36 less the margins and 25 lines; the footer carries the VAT
// certificate beside the tax and other charges, the grand total in figures
// and words and the signature lines. The sales return (11), quotation (77),
// goods-received note (9) and challans (10, 171) print with the titled and
// challan heads, short footer and page breaks of MdlPrint8X6, each line with
// its exempt rate.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/trading/blocks.h"
#include "printing/trading/trading.h"

#include <algorithm>

namespace vv::printing::trading {

using namespace textbill;

namespace {

const CarryShape kCarry{40, 7, 18, 12};

QString ddMMyyyy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

QString columnsSr35()
{
    const QString b(u' ');
    return kNormal + QStringLiteral("  Sr ") + L(35, QStringLiteral("PARTICULARS")) + b + R(6, QStringLiteral("QTY")) + b
           + L(5, QStringLiteral("UNIT")) + b + R(10, QStringLiteral("RATE")) + b + R(12, QStringLiteral("AMOUNT"));
}

} // namespace

QStringList taxInvoiceHead(const BlockInput& in, const QString& columns)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const PrintDoc::CustomerDetail& det = in.doc.customerDetail;
    const QString b(u' ');
    const QString due = ddMMyyyy(dueDate(h.DocDate, h.DueDays));
    return {Spc(40 - int(c.gCompName.size())) + kDoubleWidth + c.gCompName,
            kNormal + C(80, c.gCompAdd1 + u' ' + c.gCompAdd2),
            C(80, c.gCompCity + u'-' + c.gCompPin + QStringLiteral(", ") + c.gCompState + QStringLiteral(", ") + c.gCompLine1
                      + QStringLiteral(". Phone: ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2),
            rule(80),
            kDoubleWidth + C(40, QStringLiteral("TAX INVOICE")),
            QStringLiteral("  ") + L(32, QStringLiteral("M/s. ") + in.doc.customer) + QStringLiteral(" Bill No : ")
                + L(10, billNumber(in.doc)) + QStringLiteral("   ") + QStringLiteral(" D.C. No.: ") + h.DcNo,
            (det.found ? QStringLiteral("  ") + L(32, det.add1) : Spc(34)) + QStringLiteral(" Date    : ")
                + ddMMyyyy(h.DocDate) + QStringLiteral("   ") + QStringLiteral(" D.C.Date: ")
                + (h.DcNo.isEmpty() ? QString() : ddMMyyyy(h.DcDate)),
            (det.found ? QStringLiteral("  ") + L(32, det.city) : Spc(34)) + QStringLiteral(" Due Date: ") + due
                + QStringLiteral("   ") + QStringLiteral(" Truck No: ") + L(10, h.DispThrough),
            (det.found ? QStringLiteral("  ")
                             + L(32, QStringLiteral("CST:") + det.cstNo + u' ' + QStringLiteral("BST:") + det.bstNo)
                             + Spc(24) + QStringLiteral(" Destination: ")
                       : Spc(58) + QStringLiteral(" Destinatn: "))
                + L(10, h.Destination),
            rule(80),
            columns,
            kNormal + rule(80)};
}

QStringList taxInvoiceCarry(const BlockInput& in, int empty)
{
    QStringList out{kNormal + rule(80), carryLine(kCarry, QStringLiteral(" C/F "), in.totals), rule(80)};
    for (int i = 0; i < empty; ++i)
        out << QString();
    out << kCondensed + Spc(45) + R(57, pageNo(in.page)) + kNormal;
    return out;
}

QString taxLabel(const itemdocs::ItemDoc& h)
{
    const QString type = h.STaxType.trimmed();
    if (type == QLatin1String("1"))
        return QStringLiteral("VAT ") + plainNumber(h.STaxRate) + QStringLiteral(" %");
    if (type == QLatin1String("2"))
        return QStringLiteral("CST");
    if (type == QLatin1String("3"))
        return QStringLiteral("LST");
    if (type == QLatin1String("4"))
        return QStringLiteral("RST");
    return QString();
}

namespace {

const QString& certificate()
{
    static const QString text =
        QStringLiteral("I/ We here by Certify that my/our Registration Certificate under the Maharashtra Value Added "
                       "Tax Act. 2005 is ")
        + QStringLiteral("in force on the date of Issue of this bill. ");
    return text;
}

} // namespace

QStringList taxInvoiceFooter(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const double total = documentTotal(in);
    const QString words = wordsOnly(total);
    const QString& cert = certificate();
    const QString lead = kNormal + QStringLiteral("  ") + kCondensed;
    return {kNormal + rule(80),
            lead + L(77, Mid(cert, 1, 77)) + QStringLiteral("  ") + kNormal + QStringLiteral(" Total      : ")
                + A(15, in.totals.amount),
            lead + L(76, Mid(cert, 78, 75)) + QStringLiteral("   ") + kNormal + u' ' + L(11, taxLabel(h))
                + QStringLiteral(": ") + A(15, h.STaxVal),
            lead + L(37, c.gCstNo) + QStringLiteral("   ") + L(37, c.gSstNo) + QStringLiteral("  ") + kNormal + u' '
                + L(11, in.doc.captions[2]) + QStringLiteral(": ") + A(15, h.AddOthVal),
            kNormal + Spc(49) + QStringLiteral("Grand Total: ") + A(15, total),
            kNormal + rule(80),
            kNormal + QStringLiteral("  Rs. In Words : ") + kCondensed + wordsFirst(words, 100),
            kNormal + R(75, QStringLiteral("For ") + c.gCompName),
            QString(),
            kNormal + Spc(27) + L(25, in.doc.reportLine1),
            kNormal + QStringLiteral("  Customer's Sign") + Spc(10) + QStringLiteral("E. & O.E") + Spc(25)
                + QStringLiteral("Authorised Signatory"),
            kNormal + rule(80),
            kCondensed + BillCreditText() + (in.page > 1 ? R(57, pageNo(in.page)) : QString()) + kNormal};
}

namespace {

// The serial counts the lines as they print, from 1.
QStringList itemLines(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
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
    for (const QString& piece : name.pieces)
        out << Line().blanks(5).l(35, piece);
    if (i.ExumRate > 0)
        out << QStringLiteral("     Exempt rate: ") + amt(i.ExumRate);
    return out;
}

} // namespace

// The tax invoice's kind plan: its head on every page, the carry block of
// the footer's height with `empty` lines, and the B/F line.
KindPlan taxInvoicePlan(const Block& head, const Block& footer, int empty)
{
    KindPlan bill;
    bill.kinds = {7};
    bill.reserved = head.lines + footer.lines;
    bill.topMargin = bill.bottomMargin = true;
    bill.head = head;
    bill.closing = footer;
    bill.fill = Fill{Fill::To::Capacity, 0};
    bill.breaks = true;
    bill.carry = Block{QStringLiteral("PageBreak"), [empty](const BlockInput& in) { return taxInvoiceCarry(in, empty); },
                       4 + empty};
    bill.resume = bill.head;
    bill.broughtForward = Block{
        QStringLiteral("PageBreak"),
        [](const BlockInput& in) { return QStringList{carryLine(kCarry, QStringLiteral(" B/F "), in.totals)}; }, 1};
    return bill;
}

KindPlan salesReturnPlan(const Block& head, const Block& footer, int empty, const char* titledHead)
{
    KindPlan salesReturn = taxInvoicePlan(head, footer, empty);
    salesReturn.kinds = {11};
    Block titled = MdlPrint8X6().plan(11)->head;
    titled.name = QString::fromLatin1(titledHead);
    salesReturn.head = titled;
    salesReturn.reserved = salesReturn.head.lines + footer.lines;
    salesReturn.resumeReserved = salesReturn.resume.lines + footer.lines;
    return salesReturn;
}

Block taxInvoiceHeadBlock()
{
    return Block{QStringLiteral("PrintHead"), [](const BlockInput& in) { return taxInvoiceHead(in, columnsSr35()); }, 12,
                 true};
}

namespace {

Block named(Block b, const char* name)
{
    b.name = QString::fromLatin1(name);
    return b;
}

// The other kinds: the heads, short footer and page breaks of MdlPrint8X6
// over this layout's lines. A sales return (11) opens with the titled head
// and closes with the tax invoice's footer; its continuation pages carry
// the tax-invoice head. Its first page gives the body the four lines its
// head is shorter than that one, so every page stays 36 lines.
std::vector<KindPlan> otherKinds(const Block& footer)
{
    const Layout& plain = MdlPrint8X6();
    KindPlan salesReturn = salesReturnPlan(taxInvoiceHeadBlock(), footer, 9, "Print HeadSR");

    KindPlan quotation = *plain.plan(77);
    quotation.head = named(quotation.head, "Print HeadSR");
    quotation.closing = named(quotation.closing, "Print FootDC");
    quotation.carry = named(quotation.carry, "Page BreakGRN");
    quotation.resume = named(quotation.resume, "Page BreakGRN");

    // Both challan kinds break their pages alike.
    KindPlan challan = *plain.plan(10);
    challan.head = named(challan.head, "PrintHeadDc");
    challan.closing = named(challan.closing, "Print FootDC");
    challan.carry = named(challan.carry, "Page Break DC");
    challan.resume = named(challan.resume, "Page Break DC");
    return {salesReturn, quotation, challan};
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlBrune8X6");
    l.file = QStringLiteral("Brune8X6.txt");
    l.reads.customer = true;
    l.reads.captions = true;
    l.frame.body = Body{amountLessDiscount, itemLines};
    const Block footer{QStringLiteral("Print FootSi"), taxInvoiceFooter, 13};
    l.plans = {taxInvoicePlan(taxInvoiceHeadBlock(), footer, 9)};
    for (const KindPlan& p : otherKinds(footer))
        l.plans.push_back(p);
    // The page test comes before the next row is taken, so a body full on
    // the last line breaks all the same: the footer stands on a page of its own.
    for (KindPlan& p : l.plans)
        p.fullAtEnd = FullAtEnd::Breaks;
    return l;
}

// MdlHalvik8X6, format "25": MdlPrint8X6 whose sale prints as the tax
// invoice, into "Brune8X6.txt"; a sales return opens under its titled head
// "SALES RETURN" and goes on under the tax-invoice head.
Layout buildHalvik()
{
    Layout l = MdlPrint8X6();
    l.name = QStringLiteral("MdlHalvik8X6");
    l.file = QStringLiteral("Brune8X6.txt");
    l.reads.captions = true;
    const Block footer{QStringLiteral("PrintFooter"), taxInvoiceFooter, 13};
    KindPlan bill = taxInvoicePlan(taxInvoiceHeadBlock(), footer, 9);
    l.plans.erase(std::remove_if(l.plans.begin(), l.plans.end(),
                                 [](const KindPlan& p) { return p.kinds.front() == 7 || p.kinds.front() == 11; }),
                  l.plans.end());
    l.plans.insert(l.plans.begin(), salesReturnPlan(taxInvoiceHeadBlock(), footer, 9, "PrintTitledHead"));
    l.plans.insert(l.plans.begin(), bill);
    return l;
}

} // namespace

const Layout& MdlHalvik8X6()
{
    static const Layout layout = buildHalvik();
    return layout;
}

const Layout& MdlBrune8X6()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::trading
