// Mdl4X6Corvesh, format "15": the 24-line hospital memo of 85 condensed
// columns, written and sent from the program folder. The patient and the
// doctor from the sale's patient row, a cash or credit memo number, item
// lines with a continuation line for a long description, and a 5-line foot
// with the gross and the net so far.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/condensed/condensed.h"
#include "printing/condensed/pieces.h"
#include "printing/textbill/docextras.h"

#include <cmath>

namespace vv::printing::condensed {

using namespace textbill;

namespace {

// The account number alone decides; head takes both memo captions, number and date, from this
// answer.
bool cashSale(const PrintDoc& d) { return d.header.Act1Id == 1; }

// The patient's (or the contact's) name and the contact's address, joined.
QString patientText(const PrintDoc& d)
{
    const PrintParty& p = d.contact;
    // Only the name depends on a patient row being found; the address comes from the contact
    // either way.
    const QString name = d.patient.found ? d.patient.name : p.name;
    return name + p.add1 + p.add2 + contactTown(d, false);
}

// Gives nine lines, the count that build states for the head and reserves on the page; adding or
// dropping a line here means changing both numbers there. The patient's text has a space in front,
// which leaves 47 of its 48 columns, so the row below carries on from character 48.
QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const QString patient = patientText(d);
    const bool cash = cashSale(d);
    const QString number = docNumber(d);
    return {enlargedName(c, kDoubleWidth + kCondensed),
            kCondensed + C(85, c.gCompAdd1 + u' ' + c.gCompAdd2),
            kCondensed + C(85, townLine(c)),
            kCondensed + L(10, QStringLiteral("Patient : ")) + L(48, u' ' + patient) + L(16, QStringLiteral("Sale Bill "))
                + L(11, QStringLiteral("Time : ") + d.printedAt.toString(QStringLiteral("hh:mm:ss"))),
            kCondensed + Spc(10) + L(48, Mid(patient, 48))
                + L(27, (cash ? QStringLiteral("Cash Memo No. ") : QStringLiteral("Cr Memo No. ")) + number + u' '),
            kCondensed + L(10, QStringLiteral("Doctor  : ")) + L(48, u' ' + d.patient.doctor)
                + L(27, (cash ? QStringLiteral("Cash Memo Dt. ") : QStringLiteral("Cr Memo Dt. "))
                            + (d.header.DocDate.isValid() ? d.header.DocDate.toString(QStringLiteral("dd/MM")) : QString())
                            + u' '),
            kCondensed + rule(85),
            kCondensed + L(3, QStringLiteral("Sr. ")) + u' ' + L(45, QStringLiteral("Name of Product"))
                + L(7, QStringLiteral("MFG. ")) + u' ' + L(8, QStringLiteral("Batch No ")) + u' '
                + R(5, QStringLiteral("Exp. ")) + u' ' + L(3, QStringLiteral("Qty ")) + u' '
                + R(8, QStringLiteral("Amount")),
            kCondensed + rule(85)};
}

// The column widths repeat those of the heading in head (3, 45, 7, 8, 5, 3 and 8, with the same
// single blanks), so a width changed here must change there too. The serial number is one more
// than the items counted so far: a count of 0 prints 1.
QStringList itemLines(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    const QString description = l.parts[0] + l.parts[1] + l.parts[2];
    QStringList out{Line()
                        .text(kCondensed)
                        .l(3, QString::number(in.totals.items + 1))
                        .blanks(1)
                        .l(45, u' ' + description)
                        .l(7, l.parts[3])
                        .blanks(1)
                        .l(8, i.RgEntNo)
                        .blanks(1)
                        .l(5, expiry(i.RgPgNo, QStringLiteral("dd/MM")))
                        .blanks(1)
                        .plain(3, i.Qty)
                        .blanks(1)
                        .amount(8, amount)};
    // The leading space takes one of the 45 columns, so 44 characters fit. A description of 44
    // stays on one line; one of 45 puts its last character on a second line, which uses up one
    // more line of the page.
    if (description.size() > 44)
        out << kCondensed + Spc(11) + L(45, u' ' + Mid(description, 45));
    return out;
}

// The net as the bill has it, to the paisa: a memo never states another
// figure than the one the customer owes.
double toPaise(double amount) { return std::round(amount * 100.0) / 100.0; }

// Gives five lines, matching the count in build. It is printed on each page, so the gross grows
// from page to page while the bill's own additions and deductions are applied in full every time.
QStringList foot(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    // Sums by the same function that build names for the body's amounts, so the gross agrees with
    // the Amount column; change the two together.
    const double gross = sumPrinted(in, amountLessDiscount);
    // With a gross of 200.00, 10.00 added, 0.40 rounding up, 5.00 discount and nothing else taken
    // off, the net is 205.40.
    const double net = gross + h.AddOthVal + h.RoundUp - h.DiscVal - h.LessOthVal;
    return {kCondensed + rule(85),
            kCondensed + LL(65, QStringLiteral("Gross : "), gross)
                + RL(20, QStringLiteral("Net : "), toPaise(net)),
            kCondensed + QStringLiteral("OVERCHARGE IF  ANY IS REFUNDABLE, E. & O.E TRVB.M.K."),
            kCondensed + QStringLiteral("Remark : ") + h.DocRmk,
            kCondensed + L(65, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Juristriction "))
                + R(20, QStringLiteral("VEVARECIST"))};
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("Mdl4X6Corvesh");
    l.file = QStringLiteral("Corvesh.txt");
    l.margins = MarginRule::Frmt1OrZero;
    l.ownPrintingErrors = l.readsLines = true;
    l.folder = BillFolder::Program;
    // patientText and head use both rows: the contact for the address, the patient for the name
    // and the doctor.
    l.reads.contact = l.reads.patient = true;
    l.frame.pageLength = 24;
    l.frame.marginLine = kNormal;
    l.frame.topMarginLine = kNormal;
    l.frame.body = Body{amountLessDiscount, itemLines, {}};
    KindPlan plan;
    plan.everyKind = true;
    // Head and foot together, 14 of the 24 lines, so at most 10 are left for item lines; an item
    // with a continuation line takes two of them.
    plan.reserved = 9 + 5;
    plan.topMargin = plan.bottomMargin = true;
    plan.head = Block{QStringLiteral("PrintHead"), head, 9, true};
    plan.closing = Block{QStringLiteral("PrintFooter"), foot, 5};
    plan.fill = Fill{Fill::To::Capacity, 0};
    plan.breaks = true;
    // This mode puts the foot on every page, which is why foot reckons from what is printed so
    // far.
    plan.pageMode = PageMode::RepeatedFoot;
    l.plans = {plan};
    return l;
}

} // namespace

const Layout& Mdl4X6Corvesh()
{
    // Built on the first call and kept until the program ends, so references and pointers to it,
    // such as those in a list of layouts, stay valid.
    static const Layout l = build();
    return l;
}

} // namespace vv::printing::condensed
