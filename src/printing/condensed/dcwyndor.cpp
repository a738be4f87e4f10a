// mdlPrintDCWyndor, format "20": the 72-line delivery challan with batch
// columns and no prices. The head is the tax invoice's 13-line head with its
// own title, number caption and columns; the foot is 17 lines (so 42 body
// lines with margins 0) with the counts so far.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/condensed/condensed.h"
#include "printing/condensed/pieces.h"

namespace vv::printing::condensed {

using namespace textbill;

namespace {

// Widths and gaps add up to 71 + 8 = 79 columns, inside the 80-column rules that head72 draws
// above and below. itemLine repeats the same widths in the same order, so a column changed here
// has to change there too. The string starts with kNormal because head72 puts it in as it stands.
QString columns()
{
    return Line()
        .text(kNormal)
        .l(3, u"Sr.")
        .blanks(1)
        .l(19, u"Description")
        .blanks(1)
        .l(7, u"MFG.CO.")
        .blanks(1)
        .l(8, u"PackSize")
        .blanks(1)
        .l(8, u"Batch No")
        .blanks(1)
        .r(10, u"Exp. Dt")
        .blanks(1)
        .r(4, u"Qty")
        .blanks(1)
        .l(4, u"Unit")
        .blanks(1)
        .r(8, u"Free Qty");
}

// The unnamed last parameter is the line amount, which the challan does not print; the signature
// still has to fit what Body takes. totals.items counts the lines already printed, so the first
// line, at 0, gets serial 1.
QStringList itemLine(const BlockInput& in, const PrintLine& l, double)
{
    const itemdocs::ItemLine& i = l.item;
    return {Line()
                .text(kNormal)
                .l(3, QString::number(in.totals.items + 1))
                .blanks(1)
                .l(19, l.parts[0])
                .blanks(1)
                .l(7, l.parts[3])
                .blanks(1)
                .l(8, l.parts[1])
                .blanks(1)
                .l(8, i.RgEntNo)
                .blanks(1)
                .r(10, expiry(i.RgPgNo, QStringLiteral("dd-MM-yyyy")))
                .blanks(1)
                .plain(4, i.Qty)
                .blanks(1)
                .l(4, l.unitName)
                .blanks(1)
                .plain(8, i.Qty1)};
}

// Returns 17 lines whatever the data holds: 5 here, 3 from registrationLines and 9 after them.
// build names 17 twice, for the reserved space and for the closing block, so a line added or
// dropped here must be followed in both. Qty and Qty1 are summed apart, over the lines printed so
// far.
QStringList foot(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    const double qty = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.Qty; });
    const double free = sumPrinted(in, [](const itemdocs::ItemLine& l) { return l.Qty1; });
    QStringList out{kCondensed + L(10, QStringLiteral("Narration")) + QStringLiteral(" : ") + L(125, h.DocRmk),
                    kNormal + rule(80),
                    kNormal + L(20, QStringLiteral("No. of Ceses.")) + u' ' + L(20, h.Destination),
                    kNormal + LL(26, QStringLiteral("Total Products : "), in.totals.items) + u' '
                        + LL(25, QStringLiteral("Total Qty : "), qty) + u' '
                        + LL(26, QStringLiteral("Total Free Qty : "), free),
                    kNormal + rule(80)};
    out << registrationLines(in.company);
    out << kCondensed + rule(93) << kNormal << kNormal
        << kCondensed + Spc(101) + u' ' + C(30, QStringLiteral("Authorised Signatory")) << kNormal << kNormal
        << kCondensed + Spc(10) + L(20, QStringLiteral("Receiver Sing: ")) + Spc(70)
               + L(20, QStringLiteral("Checked by: ")) + u' ' + L(20, QStringLiteral("Prep by: ") + in.doc.preparedBy)
        << kCondensed + rule(137) << kCondensed + L(50, in.doc.creditText);
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlPrintDCWyndor");
    l.file = QStringLiteral("DCWyndor.txt");
    l.margins = MarginRule::Frmt1OrZero;
    l.ownPrintingErrors = l.readsLines = true;
    l.noMargins = QStringLiteral("You have not define Print format for this document.");
    l.reads.contact = l.reads.preparedBy = l.reads.creditText = true;
    l.frame.pageLength = 72;
    l.frame.marginLine = kNormal;
    l.frame.topMarginLine = kNormal;
    // No amount function and no tax summary callback, unlike the bodies of the invoices, since no
    // price is printed.
    l.frame.body = Body{nullptr, itemLine, {}};

    const HeadShape shape{QStringLiteral("DELIVERY CHALLAN"), QStringLiteral("DC. No."), false, true, columns()};
    KindPlan plan;
    plan.everyKind = true;
    plan.reserved = 13 + 17;
    plan.topMargin = plan.bottomMargin = true;
    // shape is captured by value because the layout outlives this function.
    plan.head = Block{QStringLiteral("PrintHead"), [shape](const BlockInput& in) { return head72(in, shape); }, 13, true};
    plan.closing = Block{QStringLiteral("PrintFooter"), foot, 17};
    plan.fill = Fill{Fill::To::Capacity, 0};
    plan.breaks = true;
    plan.pageMode = PageMode::RepeatedFoot;
    l.plans = {plan};
    return l;
}

} // namespace

const Layout& mdlPrintDCWyndor()
{
    // Built on the first call and kept until the program ends, so references and pointers to it
    // stay valid.
    static const Layout l = build();
    return l;
}

} // namespace vv::printing::condensed
