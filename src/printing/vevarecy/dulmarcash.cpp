// mdlDulmarCash, format "10": the chemist's cash memo of about 76 condensed
// columns with the patient and the prescriber. It prints the sales and the
// purchase return (93, 210, 12) on one page as long as its lines need:
// nothing is reserved, no page breaks and nothing fills.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

#include <cmath>

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// The name in double width condensed, each character about six fifths of a
// column, centred on the memo's 45 columns.
QString centredName(const Context& c)
{
    const int width = int(std::lround(c.gCompName.size() * 6.0 / 5.0));
    const int blanks = std::max(0, (45 - width) / 2);
    return Spc(blanks) + kNormal + kDoubleWidth + kCondensed + c.gCompName + kNormal;
}

QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    const PrintPatient& p = d.patient;
    const QString indent = kCondensed + Spc(5);
    // The address line and the city with a blank between; without a patient
    // row both are empty and the blank stays.
    const QString address = p.address + u' ' + p.city;
    const QString b(u' ');
    return {kCondensed + L(30, c.gCstNo) + C(12, QStringLiteral("CASH-MEMO")) + R(30, c.gSstNo),
            centredName(c),
            C(45, QStringLiteral("(Chemist & Drugist)")),
            kCondensed + C(70, c.gCompAdd1 + u' ' + c.gCompAdd2),
            kCondensed + C(70, c.gCompCity + u'-' + c.gCompPin + QStringLiteral(", ") + QStringLiteral(". Phone: ")
                                   + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2),
            kNormal + rule(45),
            indent + L(50, QStringLiteral("No.: ") + h.DocPref + QString::number(h.DocNo))
                + R(16, QStringLiteral("Date: ") + dmy(h.DocDate)),
            indent + QStringLiteral("Patient: ") + p.name,
            indent + QStringLiteral("Address: ") + address,
            indent + QStringLiteral("Prescribed By: ") + p.doctor,
            kNormal + rule(45),
            kCondensed + QStringLiteral("  ") + L(8, QStringLiteral("Qty")) + QStringLiteral("  ")
                + L(30, QStringLiteral("Particulars")) + b + L(7, QStringLiteral("Mfg.")) + b
                + L(9, QStringLiteral("Batch No")) + b + L(6, QStringLiteral("Exp.Dt")) + b + R(8, QStringLiteral("Amount")),
            kNormal + rule(45)};
}

QStringList itemLines(const BlockInput&, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(namedParts(l, QStringLiteral("-")), 30, 30);
    const QString qty = plainNumber(i.Qty);
    Line line;
    line.text(kCondensed).blanks(2);
    if (l.product)
        line.l(8, (qty + u' ' + l.unit).left(8)).blanks(2).l(30, name.first).blanks(1).l(7, maker(l, 7));
    else
        line.r(8, (qty + l.unit).left(8)).blanks(2).blanks(30).blanks(1).blanks(7);
    line.blanks(1)
        .l(9, i.RgEntNo.left(9))
        .blanks(1)
        .l(6, expiry(i.RgPgNo, QStringLiteral("MMM yy")))
        .blanks(1)
        .amount(8, amount);
    QStringList out{line};
    for (const QString& piece : name.pieces)
        out << Line().blanks(11).l(30, piece);
    return out;
}

QStringList foot(const BlockInput& in)
{
    const Context& c = in.company;
    return {kNormal + rule(45),
            kCondensed + R(68, QStringLiteral("Total: ")) + A(8, invoiceNet(in)),
            kNormal + rule(45),
            kCondensed + Spc(5) + QStringLiteral("Over Charges through,")
                + R(45, QStringLiteral("Regd. Pharm's Signature")),
            kCondensed + Spc(5) + QStringLiteral("if any will be refunded.") + QStringLiteral("(Subject to ")
                + c.gCompCity + QStringLiteral(" jurisdiction.)")};
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlDulmarCash");
    l.file = QStringLiteral("DulmarCash.txt");
    l.reads.patient = true;
    l.frame.marginLine = kNormal;
    l.frame.body = Body{nullptr, itemLines};
    l.frame.body.lineNet = definedNet;
    KindPlan memo;
    memo.kinds = {93, 210, 12};
    memo.topMargin = memo.bottomMargin = true;
    memo.head = Block{QStringLiteral("PrintRHeadS"), head, 13};
    memo.closing = Block{QStringLiteral("PrintFooter"), foot, 5};
    l.plans = {memo};
    return l;
}

} // namespace

const Layout& mdlDulmarCash()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
