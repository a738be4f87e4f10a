// FerrolinSal (format "22") and FerrolinDC ("23"): the 48-line sales invoice
// and delivery challan. The same 12-line head (title and number caption
// apart), item lines and tax summary; the invoice's foot of 16 lines carries
// the money totals, the challan's of 12 lines only the counts.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/condensed/condensed.h"
#include "printing/condensed/pieces.h"

namespace vv::printing::condensed {

using namespace textbill;

namespace {

// The fields take 30 + 1 + 8 + 3 + 14 + 1 + 8 + 3 + 10 = 78 columns, the width of the rules around
// the party block, so the address stands on the left and the document data on the right.
QString pair(const QString& left, const QString& caption, const QString& value, const QString& caption2,
             const QString& value2)
{
    return kCondensed + L(30, left) + u' ' + L(8, caption) + QStringLiteral(" : ") + L(14, value) + u' '
           + L(8, caption2) + QStringLiteral(" : ") + L(10, value2);
}

// Returns 12 lines whatever the data holds: an empty address or town still takes its row. build
// counts on 12 for the reserved space and the head block. The column row is 72 + 6 = 78 wide and
// must agree with itemLine.
QStringList head(const BlockInput& in, const QString& title, const QString& numberCaption)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const PrintParty& p = in.doc.contact;
    return {kNormal + C(50, title),
            kNormal + C(50, c.gCompName),
            kCondensed + C(78, c.gCompAdd1 + u' ' + c.gCompAdd2),
            kCondensed + C(78, townLine(c)),
            kCondensed + rule(78),
            pair(QStringLiteral("M/s ") + p.name, QStringLiteral("Order No"), h.PONo, QStringLiteral("PO Date"),
                 dashDate(h.PODate)),
            pair(p.add1, numberCaption, docNumber(in.doc), QStringLiteral("Date"), dashDate(h.DocDate)),
            kCondensed + L(30, p.add2),
            kCondensed + L(30, contactTown(in.doc, true)),
            kCondensed + rule(78),
            Line()
                .text(kCondensed)
                .l(3, u"Sr.")
                .blanks(1)
                .l(25, u"Product")
                .blanks(1)
                .r(10, u"M.R.P.")
                .blanks(1)
                .r(6, u"Qty")
                .blanks(1)
                .r(6, u"Free")
                .blanks(1)
                .r(10, u"Rate")
                .blanks(1)
                .r(12, u"Amount"),
            kCondensed + rule(78)};
}

// Same widths as the column row in head. The amount comes from the function build puts into Body,
// amountLessDiscount; the serial is one more than the count of lines already printed.
QStringList itemLine(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    return {Line()
                .text(kCondensed)
                .l(3, QString::number(in.totals.items + 1))
                .blanks(1)
                .l(25, l.parts[0])
                .blanks(1)
                .amount(10, i.MRPRate)
                .blanks(1)
                .plain(6, i.Qty)
                .blanks(1)
                .plain(6, i.Qty1)
                .blanks(1)
                .amount(10, i.Rate)
                .blanks(1)
                .amount(12, amount)};
}

// The free quantity at the line's rate, before discount and tax: 2 free at 50.00 add 100.00. The
// feet show the sum for information and it enters no total.
double freeValue(const BlockInput& in)
{
    return sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.Qty1 * l.Rate; });
}

// The second line of both feet. The quantity includes the free goods, while the amount leaves out
// the taxes that footSal adds afterwards.
QString qtyLine(const BlockInput& in)
{
    const double qty = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.Qty + l.Qty1; });
    const double total = sumPrinted(in, amountLessDiscount);
    return kCondensed + L(7, QStringLiteral("MVAT")) + QStringLiteral(" : ") + L(14, in.company.gSstNo) + u' '
           + L(17, QStringLiteral("Total Qty+Free")) + u' ' + A(7, qty) + u' '
           + L(14, QStringLiteral("Total Amount")) + u' ' + A(12, total);
}

// Lines 11 to 16 of the invoice's foot, 7 to 12 of the challan's.
QStringList signatures(const Context& c)
{
    // Six lines, the two bare control codes leaving room to sign. Both feet count on six: 10 + 6 =
    // 16 for the invoice, 6 + 6 = 12 for the challan.
    return {kCondensed + L(40, QStringLiteral("Received Goods Intact & Order "))
                + C(38, QStringLiteral("For ") + c.gCompName),
            kCondensed,
            kCondensed,
            kCondensed + L(40, QStringLiteral("Retailer Signature & Stamp")) + C(38, QStringLiteral("Authorized Signatory")),
            kCondensed + rule(78),
            kCondensed + L(78, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" jurisdiction only"))};
}

QStringList footSal(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    // The line sums grow from page to page with the lines printed, whereas the header's values go
    // in whole on each foot. Example: goods 1000.00, discount 50.00, taxes 47.60, add 20.00 and
    // less 10.00 give a total of 1007.60; a RoundUp of 0.40 makes the net 1008.00, which is also
    // the figure put into words.
    const double itemTotal = sumPrinted(in, amountLessDiscount);
    const double taxes = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.ExPUnit; }) + h.TOTVal;
    const double total = itemTotal - h.DiscVal + taxes + h.AddOthVal - h.LessOthVal;
    const double net = h.RoundUp + total;
    const QString words = wordsOnly(net);
    // Takes 1 + 14 + 1 + 12 = 28 columns, so whatever stands to its left has to fill 50 to end at
    // 78.
    auto money = [](const QString& caption, double value) {
        return u' ' + L(14, caption) + u' ' + A(12, value);
    };
    // Ten lines. The amount in words has two rows of 50 columns, the second starting at the 51st
    // character because Mid counts from 1. With 50 characters or fewer the second row is blank but
    // still written, which keeps the line count fixed.
    QStringList out{kCondensed + rule(78), qtyLine(in),
                    kCondensed + L(7, QStringLiteral("CST No.")) + QStringLiteral(" : ") + L(14, c.gCstNo) + u' '
                        + L(17, QStringLiteral("Total Products")) + u' ' + A(7, in.totals.items)
                        + money(QStringLiteral("Discount"), h.DiscVal),
                    kCondensed + Spc(25) + L(17, QStringLiteral("Val of Free Good")) + u' ' + A(7, freeValue(in))
                        + money(QStringLiteral("Taxes"), taxes),
                    kCondensed + L(50, words.left(50)) + money(QStringLiteral("Add Other"), h.AddOthVal),
                    kCondensed + (words.size() <= 50 ? Spc(50) : L(50, Mid(words, 51, 49)))
                        + money(QStringLiteral("Less Other"), h.LessOthVal),
                    kCondensed + Spc(50) + money(QStringLiteral("Total"), total),
                    kCondensed + Spc(50) + money(QStringLiteral("Round Up"), h.RoundUp),
                    kCondensed + L(6, QStringLiteral("Remark")) + QStringLiteral(" : ") + L(41, h.DocRmk)
                        + money(QStringLiteral("Net Amt"), net),
                    kCondensed + rule(78)};
    out << signatures(c);
    return out;
}

QStringList footDC(const BlockInput& in)
{
    const Context& c = in.company;
    // remove works in place, so it is done on a copy and the document keeps its remark.
    QString remark = in.doc.header.DocRmk;
    remark.remove(u'\r');
    QStringList out{kCondensed + rule(78), qtyLine(in),
                    kCondensed + L(7, QStringLiteral("CST No.")) + QStringLiteral(" : ") + L(14, c.gCstNo) + u' '
                        + L(17, QStringLiteral("Total Products")) + u' ' + A(7, in.totals.items) + u' '
                        + L(17, QStringLiteral("Val of Free Good")) + u' ' + A(9, freeValue(in)),
                    kCondensed + L(50, QStringLiteral("Terms of Payment : Chash\\Cheque\\Site 21 days")),
                    kCondensed + L(78, QStringLiteral("Remark : ") + remark),
                    kCondensed + rule(78)};
    out << signatures(c);
    return out;
}

// footLines must be the number of lines foot returns, as it sets both the reserved space and the
// closing block. Of 48 lines the invoice reserves 12 + 16 = 28 and the challan 12 + 12 = 24, which
// leaves 20 and 24 before margins.
Layout build(const char* name, const char* file, const QString& title, const QString& numberCaption, int footLines,
             QStringList (*foot)(const BlockInput&))
{
    Layout l;
    l.name = QString::fromLatin1(name);
    l.file = QString::fromLatin1(file);
    l.margins = MarginRule::Frmt1OrZero;
    l.ownPrintingErrors = l.readsLines = true;
    l.noMargins = QStringLiteral("You have not define top and bottom margin for this document.");
    l.reads.contact = true;
    l.frame.pageLength = 48;
    l.frame.marginLine = kNormal;
    l.frame.topMarginLine = kNormal;
    // The summary is 10 + 1 + 10 + 1 + 10 = 32 wide, like its rule. It uses the same amount
    // function as the items, so that its Basic agrees with their column.
    l.frame.body = Body{amountLessDiscount, itemLine, false, {}, [](const BlockInput& in) {
                            return taxSummary(in.doc, SummaryShape{4, 10, 10, 32, true}, amountLessDiscount);
                        }};
    KindPlan plan;
    plan.everyKind = true;
    plan.reserved = 12 + footLines;
    plan.topMargin = plan.bottomMargin = true;
    // The captures copy both strings: the parameters are references that end with the call, while
    // the layout lives on.
    plan.head = Block{QStringLiteral("PrintHead"),
                      [title, numberCaption](const BlockInput& in) { return head(in, title, numberCaption); }, 12, true};
    plan.closing = Block{QStringLiteral("PrintFooter"), foot, footLines};
    plan.fill = Fill{Fill::To::Capacity, 0};
    plan.breaks = true;
    plan.pageMode = PageMode::RepeatedFoot;
    l.plans = {plan};
    return l;
}

} // namespace

const Layout& FerrolinSal()
{
    static const Layout l = build("FerrolinSal", "FerrolinSal.txt", QStringLiteral("SALES INVOICE"),
                                  QStringLiteral("Inv No."), 16, footSal);
    return l;
}

const Layout& FerrolinDC()
{
    static const Layout l = build("FerrolinDC", "FerrolinDC.txt", QStringLiteral("DELIVERY CHALLAN"),
                                  QStringLiteral("DC No."), 12, footDC);
    return l;
}

} // namespace vv::printing::condensed
