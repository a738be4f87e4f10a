// mdlLintro, format "18": the tax invoice titled for a cash or a credit
// bill, its party the one chosen on a cash bill, a line for each challan its
// lines came from, and a footer with the 5 % and 12.5 % classes, the net and
// the party's ledger balance. A sale reserves 9 head and 12 foot lines.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"
#include "services/balances/balances.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// The two-digit year keeps the text inside the 15 columns the head allows: "DueDt:" and "05/03/24"
// make 14 characters, where a four-digit year would make 16.
QString yy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

// Gives nine lines in either branch: two, then four, then three for the heading and its rules. The
// PrintHeader block and reserved both state that 9.
QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const PrintParty& p = d.party;
    const itemdocs::ItemDoc& h = d.header;
    const QString title = p.cash ? QStringLiteral("TAX INVOICE (CASH)") : QStringLiteral("TAX INVOICE (CREDIT)");
    // The name's width shrinks as the title grows, so the title ends at the same column: 46 + 18
    // for the cash title, 44 + 20 for the credit one, 64 both times.
    QStringList out{u' ' + kDoubleWidth + kCondensed + L(64 - int(title.size()), c.gCompName) + u' ' + title,
                    kNormal + u' ' + L(32, c.gCompAdd1.left(32)) + QStringLiteral("  ")
                        + L(25, QStringLiteral("To:") + p.name) + u' '
                        + L(15, QStringLiteral("Inv. No:") + h.DocPref + QString::number(h.DocNo))};
    if (!p.hasDetail) {
        out << companyAndParty(in);  // the company's four lines alone
    } else {
        out << u' ' + L(32, companyCity(c)) + QStringLiteral("  ") + L(25, p.add1 + QStringLiteral(", ") + p.add2) + u' '
                   + L(15, QStringLiteral("Date:") + yy(h.DocDate))
            << u' ' + L(32, companyPhone(c)) + QStringLiteral("  ") + L(25, p.city + u'-' + p.pin) + u' '
                   + L(15, QStringLiteral("DueDt:") + yy(dueDate(h.DocDate, h.DueDays)))
            << u' ' + kCondensed + L(57, c.gCstNo + u' ' + c.gSstNo) + u' '
                   + L(44, QStringLiteral("BST No: ") + p.bstNo + QStringLiteral("  CST No: ") + p.cstNo) + u' '
                   + L(26, QStringLiteral("DEL/TRP.: ") + h.DispThrough)
            << QStringLiteral("  ") + kCondensed + L(57, QStringLiteral("DL No.: ") + c.gExRegNo) + u' '
                   + L(44, QStringLiteral("DL No.: ") + p.exRegNo);
    }
    // Normal type is restored first because the line above ends condensed, which would shorten the
    // rule.
    out << kNormal + rule(80) << productHeading(QStringLiteral("Tax")) << kNormal + rule(80);
    return out;
}

// Always 43 columns wide: two captions and two amounts of 10 each with 3 blanks between. Next to
// the 35 columns of taxRow that makes 78, inside the 80-column page.
QString pair(const QString& caption, double value, const QString& caption2, double value2)
{
    return L(10, caption) + A(10, value) + Spc(3) + L(10, caption2) + A(10, value2);
}

QString taxRow(const QString& label, const RateTotal& t)
{
    // An empty class still has to hold its place, or the pair beside it would slide left. A filled
    // row is 2 blanks, 24 condensed characters and 19 blanks; the condensed part takes about 14
    // normal columns, which gives the same 35.
    if (!t.any())
        return Spc(35);
    return QStringLiteral("  ") + kCondensed + R(4, label) + u' ' + A(10, t.taxable) + u' ' + A(8, t.tax)
           + kNormal + Spc(19);
}

// The footer: the gross, the 5 % and 12.5 % classes beside the discount,
// tax, rounding and net when either class has an amount, the words, the
// ledger balance and the declaration.
QStringList foot(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const double tax = lineTaxes(in.doc.lines);
    const double disc = lineDiscounts(in.doc.lines);
    // The tax and discount summed from the lines are applied on top of the voucher's net: 1000
    // with tax 50 and discount 20 gives 1030. Passing through amt and back makes the number, and
    // so the words, agree with the amount as it is printed.
    const double net = amt(invoiceNet(in) + tax - disc).toDouble();
    const QString words = netInWords(net);
    // The classes come back in the order of the rates, so index 0 is 5 % and index 1 is 12.5 %.
    // The rows below use those positions.
    const std::vector<RateTotal> classes = rateTotals(in.doc.lines, {5, 12.5}, false);
    QStringList out{kNormal + rule(55) + Spc(3) + L(10, QStringLiteral("GR.AMT : ")) + A(10, in.totals.amount)};
    // The Discount caption shows the sum of the line discounts, so the voucher's own DiscVal is
    // added into Less Oth instead: 10 and a LessOthVal of 5 print as 15.
    if (classes[0].any() || classes[1].any())
        out << QStringLiteral("  ") + kCondensed + R(4, QStringLiteral("Tax")) + u' ' + R(10, QStringLiteral("Bas Value"))
                   + u' ' + R(8, QStringLiteral("Tax Amt")) + kNormal + Spc(19)
                   + pair(QStringLiteral("Discount : "), disc, QStringLiteral("Add Oth : "), h.AddOthVal)
            << taxRow(QStringLiteral("5%"), classes[0])
                   + pair(QStringLiteral("TAX : "), tax, QStringLiteral("Less Oth : "), h.DiscVal + h.LessOthVal)
            << taxRow(QStringLiteral("12.5"), classes[1])
                   + pair(QStringLiteral("Round Up : "), h.RoundUp, QStringLiteral("Net Amt : "), net);
    // The caption's 8 characters and 45 of the words fill the 53 columns exactly; the next line
    // goes on from character 46.
    out << QStringLiteral("  ") + L(53, QStringLiteral("Amount: ") + words.left(45))
        << QStringLiteral("  ") + L(53, Mid(words, 46))
        << QStringLiteral("  ") + L(25, QStringLiteral("Ledger Bal: ") + FmtDrCr(in.doc.balance)) + u' '
               + R(50, c.gCompName)
        << rule(80) << declarationLines(creditedDeclaration(in.doc.creditText));
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlLintro");
    l.file = QStringLiteral("Lintro.txt");
    l.reads.challans = true;
    l.reads.creditText = true;
    l.reads.cashPartyFromCnt = true;
    // The foot prints in.doc.balance, which depends on this request.
    l.reads.balance = ReadNeeds::Balance::Party;
    l.frame.marginLine = kNormal;
    // The null last entry means no summary after the lines, as the tax classes are printed in the
    // foot.
    l.frame.body = Body{grossAmount, productLines, true,
                        [](const BlockInput&, const PrintLine& line, qint64& last) {
                            return challanReference(line, last);
                        },
                        nullptr};
    Family f;
    f.reserved = 9 + 12;
    f.saleHead = Block{QStringLiteral("PrintHeader"), head, 9, true};
    // The foot has eight lines before the declaration when a tax class has an amount and five when
    // none has, so no fixed count can be given. The 12 in reserved leaves room for the longer
    // form.
    f.saleFoot = Block{QStringLiteral("PrintFooter"), foot, kVaries};
    f.plainColumns = plainHeading(4, 14, 14);
    f.challanColumns = condensedHeading();
    f.carry = CarryShape{92, 6, 6, 17, 10, 8};
    f.broughtForward = f.carry;
    l.plans = familyPlans(f);
    return l;
}

} // namespace

const Layout& mdlLintro()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
