// mdlSorvene, format "17": the tax invoice of the cash or credit memo with
// the party's five-line block, a line for each challan its lines came from,
// the tax table by rate after the lines and the ledger balance of the party
// chosen on the bill after the words. A sale reserves 10 head and 12 foot
// lines.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// The lines after the first two depend on p.hasDetail: four company lines without it, five lines
// shared with the party with it. build() therefore gives this block the height kVaries. The two
// rules around the product heading close both forms.
QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const PrintParty& p = d.party;
    const itemdocs::ItemDoc& h = d.header;
    const QString type = p.cash ? QStringLiteral("CASH") : QStringLiteral("CREDIT");
    QStringList out{kDoubleWidth + kCondensed + u' ' + c.gCompName + Spc(25) + QStringLiteral("TAX INVOICE (") + type
                        + QStringLiteral(" MEMO)"),
                    kNormal + u' ' + L(32, c.gCompAdd1.left(32)) + QStringLiteral("  ")
                        + L(18, QStringLiteral("Inv. No:") + h.DocPref + QString::number(h.DocNo)) + u' '
                        + L(22, QStringLiteral("To:") + p.name)};
    if (!p.hasDetail) {
        out << companyAndParty(in);  // the company's four lines alone
    } else {
        // The due date is worked out from the document date and the due days, and only here,
        // because the short form of the head has no place for it.
        const QString due = dueDate(h.DocDate, h.DueDays).toString(QStringLiteral("dd-MM-yyyy"));
        out << u' ' + L(32, c.gCompAdd2) + QStringLiteral("  ") + L(18, QStringLiteral("Date:") + dmy(h.DocDate)) + u' '
                   + L(22, p.add1 + QStringLiteral(", ") + p.add2)
            << u' ' + L(32, companyCity(c)) + QStringLiteral("  ") + L(18, QStringLiteral("DueDate:") + due) + u' '
                   + L(22, p.add3 + QStringLiteral(", ") + p.city + u'-' + p.pin)
            << u' ' + L(32, companyPhone(c)) + QStringLiteral("  ") + Spc(20) + kCondensed
                   + L(22, QStringLiteral("BST No: ") + p.bstNo + QStringLiteral("  CST No: ") + p.cstNo)
            << u' ' + kCondensed + L(64, c.gCstNo + u' ' + c.gSstNo) + u' ' + Spc(28)
                   + L(44, QStringLiteral("DL No.: ") + p.exRegNo)
            << u' ' + kCondensed + L(64, QStringLiteral("DL No.: ") + c.gExRegNo) + u' ' + Spc(28)
                   + L(44, QStringLiteral("DEL/TRP.: ") + h.DispThrough);
    }
    out << kNormal + rule(80) << productHeading(QStringLiteral("Tax")) << kNormal + rule(80);
    return out;
}

QStringList table(const BlockInput& in)
{
    // Three rates stand against four captions in the same order, the last caption being the extra
    // one. A rate added to the first list needs its caption at the same place in the second.
    return taxTable(rateTotals(in.doc.lines, {0, 4, 12.5}, true),
                    {QStringLiteral("   0%"), QStringLiteral("   4%"), QStringLiteral("12.5%"), QStringLiteral(" Oth%")});
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlSorvene");
    l.file = QStringLiteral("Sorvene.txt");
    // challanReference() in the body below works from the challans, so this read has to stay on as
    // long as the body prints them.
    l.reads.challans = true;
    l.reads.creditText = true;
    l.reads.cashPartyFromCnt = true;
    l.reads.balance = ReadNeeds::Balance::Cnt;
    l.frame.marginLine = kNormal;
    // The callback gets `last` by reference, so what challanReference() notes at one line is still
    // known at the next.
    l.frame.body = Body{grossAmount, productLines, true,
                        [](const BlockInput&, const PrintLine& line, qint64& last) {
                            return challanReference(line, last);
                        },
                        table};
    Family f;
    // The 12 is the height given to saleFoot below as well; the two must change together, or the
    // room kept free no longer fits the foot.
    f.reserved = 10 + 12;
    f.saleHead = Block{QStringLiteral("PrintHeader"), head, kVaries, true};
    f.saleFoot = Block{QStringLiteral("PrintFooter"),
                       [](const BlockInput& in) { return taxSummaryFoot(in, true, true); }, 12};
    f.plainColumns = plainHeading(4, 14, 14);
    f.challanColumns = condensedHeading();
    // One shape serves both the carried and the brought-forward line, so the totals at the foot of
    // a page and at the top of the next stand in the same columns.
    f.carry = CarryShape{92, 6, 6, 17, 10, 8};
    f.broughtForward = f.carry;
    l.plans = familyPlans(f);
    return l;
}

} // namespace

const Layout& mdlSorvene()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
