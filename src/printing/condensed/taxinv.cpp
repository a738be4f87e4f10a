// The 72-line condensed tax invoices: mdlPrintTaxInv (format "13", a foot of
// 32 lines with the party's account summary), mdlPrintTaxInvNew ("14", the
// same foot without the summary, 27 lines, seven tax classes) and
// mdlPrintTaxInvWyndor ("19", gross line amounts, the line discounts and the
// tax as totals of their own). Every page: the top margin, the 13-line head,
// the body, the foot with the totals so far and the bottom margin.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/condensed/condensed.h"
#include "printing/condensed/pieces.h"

#include <QLocale>

namespace vv::printing::condensed {

using namespace textbill;

namespace {

// closingLines takes these by index, the fourth beside the signatory, so their order and number
// are fixed.
const QStringList kTerms{
    QStringLiteral("Goods Once Sold will not be taken back of exchanged. Our responsibility"),
    QStringLiteral("ceases, after goods have left our premises. Any claim arising out of this"),
    QStringLiteral("bill is to be adjested in Kelvaston. Interest @24% per annum charged on"),
    QStringLiteral("all accounts unpaid 30 days after delivery. Breakage if any must be"),
    QStringLiteral("intimated to us within 8 days time in respect of goods if insured by us.")};

// Before discount and tax, so that the item column adds up to the Total Amount in footWyndor.
double grossAmount(const itemdocs::ItemLine& l) { return l.Qty * l.Rate; }

// What the feet of the three layouts print.
struct FootValues {
    double qty = 0;    // Qty + Qty1 of the lines so far
    double goods = 0;  // goods total (mdlPrintTaxInvWyndor: the gross total)
    double lineDiscount = 0, tax = 0;  // mdlPrintTaxInvWyndor
    double net = 0;
};

// goods includes the line tax here; lineDiscount and tax stay 0 because the feet that use this do
// not read them. Example: 950.00 after discount with 38.00 tax gives goods of 988.00; 20.00 added
// and a header discount of 8.00 make the net 1000.00.
FootValues taxInvoiceValues(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    FootValues v;
    v.qty = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.Qty + l.Qty1; });
    v.goods = sumPrinted(in, [](const itemdocs::ItemLine& l) { return amountLessDiscount(l) + l.ExPUnit; });
    v.net = v.goods + h.AddOthVal + h.RoundUp - h.DiscVal - h.LessOthVal;
    return v;
}

// Lines 1 to 3 of the feet: narration, rule, cases.
QStringList narrationLines(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    return {kCondensed + L(10, QStringLiteral("Narration")) + QStringLiteral(" : ") + L(125, h.DocRmk),
            kNormal + rule(80),
            kCondensed + L(20, QStringLiteral("No. of Ceses.")) + u' ' + L(20, h.Destination)};
}

// The last 14 lines of every foot: rule, registrations, terms, signatures,
// the preparer and the credit line.
QStringList closingLines(const BlockInput& in)
{
    // The 14 lines are a rule, 3 registrations, a rule, 5 of terms, a blank, the preparer, a rule
    // and the credit line.
    QStringList out{kCondensed + rule(137)};
    out << registrationLines(in.company);
    out << kCondensed + rule(100);
    for (int i = 0; i < 3; ++i)
        out << kCondensed + L(75, kTerms[i]);
    out << kCondensed + L(75, kTerms[3]) + u' ' + Spc(25) + u' ' + C(30, QStringLiteral("Authorised Signatory"))
        << kCondensed + L(75, kTerms[4]) << kCondensed
        << kCondensed + Spc(100) + L(20, QStringLiteral("Checked by: ")) + u' '
               + L(20, QStringLiteral("Prep by: ") + in.doc.preparedBy)
        << kCondensed + rule(137) << kCondensed + L(50, in.doc.creditText);
    return out;
}

// 100 + 1 + 15 + 1 + 20 = 137 columns, as wide as the long rules. Rows put together by hand in the
// feet keep the same split, so that their figures line up with these.
QString amountRow(const QString& left, const QString& caption, double value)
{
    return kCondensed + L(100, left) + u' ' + L(15, caption) + u' ' + A(20, value);
}

// Lines 6 to 32 of format 13's foot: the foot of format 14.
QStringList totalsFoot(const BlockInput& in, const FootValues& v, const QString& freight)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // Up to 100 characters the words fit beside the discount and the freight row starts blank;
    // longer ones go on from the 101st character beside the freight. Either way that is two rows,
    // and the foot stays at 3 + 5 + 5 + 14 = 27 lines.
    const QString words = wordsOnly(v.net);
    QStringList out = narrationLines(in);
    // The goods total gets 37 columns so that it ends at column 137, in line with the amounts
    // below.
    out << kCondensed + L(20, QStringLiteral("Total No. of Products.")) + u' ' + L(20, amt(in.totals.items)) + u' '
               + L(30, QStringLiteral("Total Qty + Free Qty :")) + u' ' + L(26, amt(v.qty)) + u' '
               + A(37, v.goods)
        << kNormal + rule(80) << amountRow(words.left(100), QStringLiteral("Discount"), h.DiscVal)
        << (words.size() <= 100 ? kCondensed + Spc(101) + L(15, freight) + u' ' + A(20, h.AddOthVal)
                                : amountRow(Mid(words, 101, 99), freight, h.AddOthVal))
        << kCondensed + rule(100) + u' ' + L(15, QStringLiteral("Net Amount")) + u' ' + A(20, v.net);
    for (const QString& d : vatDeclarationLines())
        out << kCondensed + L(100, d);
    out << closingLines(in);
    return out;
}

QStringList footTaxInv(const BlockInput& in)
{
    const FootValues v = taxInvoiceValues(in);
    const PrintAccount& a = in.doc.account;
    // The closing balance is taken to hold this invoice already, so taking off the net gives the
    // balance before it: 5000.00 closing and 1200.00 net give 3800.00.
    const double previous = a.closing - v.net;
    // The C locale keeps the month name English; without a receipt date the field is blank.
    const QString lastDate =
        a.lastReceiptDate.isValid() ? QLocale::c().toString(a.lastReceiptDate, QStringLiteral("dd-MMM-yyyy")) : QString();
    // Five lines of account summary, which bring the shared 27 to this layout's 32.
    QStringList out{kCondensed + C(70, QStringLiteral("Account Summery")), kCondensed + rule(70),
                    kCondensed + L(20, QStringLiteral("Previous Balance: ")) + A(13, previous) + QStringLiteral("  ")
                        + L(20, QStringLiteral("Last Payment Amt: ")) + A(15, a.lastReceipt),
                    kCondensed + L(20, QStringLiteral("Total Balance: ")) + A(13, a.closing) + QStringLiteral("  ")
                        + L(20, QStringLiteral("Last Payment Date: ")) + R(15, lastDate),
                    kCondensed};
    out << totalsFoot(in, v, QStringLiteral("Frieght"));
    return out;
}

QStringList footTaxInvNew(const BlockInput& in)
{
    return totalsFoot(in, taxInvoiceValues(in), QStringLiteral("Frieght/Octroi"));
}

QStringList footWyndor(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    // Unlike taxInvoiceValues this keeps goods gross and sums discount and tax apart, since the
    // foot prints each: 1000.00 gross less 50.00 plus 38.00 tax is 988.00 before the header's
    // values.
    FootValues v;
    v.qty = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.Qty + l.Qty1; });
    v.goods = sumPrinted(in, grossAmount);
    v.lineDiscount = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.Disc1Val + l.Disc3Val; });
    v.tax = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.ExPUnit; });
    v.net = v.goods - v.lineDiscount + v.tax + h.AddOthVal + h.RoundUp - h.DiscVal - h.LessOthVal;
    const QString words = wordsOnly(v.net);
    const QStringList& decl = vatDeclarationLines();
    // Starts with the separating blank and fills 37 columns, so it completes a left part of 100.
    const QString discount = u' ' + L(15, QStringLiteral("Discount")) + u' ' + A(20, v.lineDiscount);
    const bool lineDiscount = aboveZero(v.lineDiscount);

    QStringList out = narrationLines(in);
    out << kCondensed + L(20, QStringLiteral("Total No. of Products.")) + u' ' + L(20, amt(in.totals.items)) + u' '
               + L(30, QStringLiteral("Total Qty + Free Qty :")) + u' ' + L(26, amt(v.qty)) + u' '
        << kNormal + rule(80) << amountRow(words.left(100), QStringLiteral("Total Amount"), v.goods);
    // A row is written in each of the four cases, with or without a discount and a second row of
    // words, because the foot must stay at 27 lines.
    if (words.size() <= 100)
        out << kCondensed + (lineDiscount ? Spc(100) + discount : QString());
    else
        out << kCondensed + L(100, Mid(words, 101, 99)) + (lineDiscount ? discount : QString());
    out << kCondensed + rule(100) + u' ' + L(15, QStringLiteral("Tax")) + u' ' + A(20, v.tax);
    // The two header deductions share one caption. When they come to nothing, the right side is
    // left out but the declaration text beside it stays, so no line is lost; the freight works the
    // same way.
    const double less = h.DiscVal + h.LessOthVal;
    out << kCondensed + L(100, decl[0])
               + (aboveZero(less) ? u' ' + L(15, QStringLiteral("Discount")) + u' ' + A(20, less) : QString())
        << kCondensed + L(100, decl[1])
               + (aboveZero(h.AddOthVal) ? u' ' + L(15, QStringLiteral("Frieght/Octroi")) + u' ' + A(20, h.AddOthVal)
                                         : QString())
        << amountRow(decl[2], QStringLiteral("Net Amount"), v.net) << kCondensed + L(100, decl[3])
        << kCondensed + L(100, decl[4]);
    out << closingLines(in);
    return out;
}

QStringList itemLine(const BlockInput& in, const PrintLine& l, double amount)
{
    return {taxInvoiceLine(in, l, amount)};
}

// Filled by position in the functions below, so the order of the members matters. footLines has to
// be the count foot returns, and lineAmount feeds both the item column and the tax summary.
struct Variant {
    const char* name;
    const char* file;
    int footLines;
    QStringList (*foot)(const BlockInput&);
    double (*lineAmount)(const itemdocs::ItemLine&);
    bool add3, vat5, account;
};

Layout build(const Variant& v)
{
    Layout l;
    l.name = QString::fromLatin1(v.name);
    l.file = QString::fromLatin1(v.file);
    l.margins = MarginRule::Frmt1OrZero;
    l.ownPrintingErrors = l.readsLines = true;
    l.noMargins = QStringLiteral("You have not define Print format for this document.");
    l.reads.contact = l.reads.preparedBy = l.reads.creditText = true;
    l.reads.account = v.account;
    l.frame.pageLength = 72;
    l.frame.marginLine = kNormal;
    l.frame.topMarginLine = kNormal;
    // The summary is 15 + 1 + 15 + 1 + 15 = 47 wide, like its rule. An indent of 90 ends it at
    // column 137, one of 89 at 136.
    const SummaryShape summary{v.vat5 ? 89 : 90, 15, 15, 47, v.vat5};
    // Copied out of v, which refers to a temporary in the callers, because the lambda outlives
    // this call.
    const auto amount = v.lineAmount;
    l.frame.body = Body{amount, itemLine, false, {}, [summary, amount](const BlockInput& in) {
                            return taxSummary(in.doc, summary, amount);
                        }};

    const HeadShape shape{QStringLiteral("TAX INVOICE"), QStringLiteral("Inv. No."), true, v.add3,
                          taxInvoiceColumns()};
    KindPlan plan;
    plan.everyKind = true;
    // Of 72 lines, 13 + 32 = 45 leave 27 for the body before margins, and 13 + 27 = 40 leave 32.
    plan.reserved = 13 + v.footLines;
    plan.topMargin = plan.bottomMargin = true;
    plan.head = Block{QStringLiteral("PrintHead"), [shape](const BlockInput& in) { return head72(in, shape); }, 13, true};
    plan.closing = Block{QStringLiteral("PrintFooter"), v.foot, v.footLines};
    plan.fill = Fill{Fill::To::Capacity, 0};
    plan.breaks = true;
    plan.pageMode = PageMode::RepeatedFoot;
    l.plans = {plan};
    return l;
}

} // namespace

const Layout& mdlPrintTaxInv()
{
    // Without vat5 a type 1 line at 5% that bears tax is summed under Oth. Tax. The account is
    // read because footTaxInv prints its balances.
    static const Layout l =
        build({"mdlPrintTaxInv", "TaxInv.txt", 32, footTaxInv, amountLessDiscount, false, false, true});
    return l;
}

const Layout& mdlPrintTaxInvNew()
{
    static const Layout l =
        build({"mdlPrintTaxInvNew", "TaxInvNew.txt", 27, footTaxInvNew, amountLessDiscount, true, true, false});
    return l;
}

const Layout& mdlPrintTaxInvWyndor()
{
    // Gross amounts go into the item column and the summary's Basic alike; the line discounts
    // appear in the foot.
    static const Layout l =
        build({"mdlPrintTaxInvWyndor", "TaxInvWyndor.txt", 27, footWyndor, grossAmount, true, true, false});
    return l;
}

std::vector<const Layout*> layouts()
{
    // These are the addresses of the objects the functions return by reference, so the caller owns
    // nothing and must not delete them.
    return {&mdlPrintTaxInv(), &mdlPrintTaxInvNew(), &mdlPrintTaxInvWyndor(), &mdlPrintDCWyndor(),
            &FerrolinSal(),    &FerrolinDC(),        &Mdl4X6Corvesh()};
}

} // namespace vv::printing::condensed
