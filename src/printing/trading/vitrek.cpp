// MdlSal8X6Vitrek, format "33": the challan (10, 171) exactly as the
// discount layout prints it, into the same file; a sales bill (7) or
// return (11) in the plain variant of 21 reserved lines: the party's address
// under its name, discount percent and value on every line, the footer's
// other additions and deductions under the company's captions. Handed the
// format argument 48, the bill and return print for pre-printed stationery:
// a first page with only the party, number and date over the form's own
// heading, lines without the unit, and a footer that fills the form's boxes;
// a full page closes with the plain variant's carry block and the next opens
// with its header, and every page's body holds the same 15 lines less the
// margins.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/trading/blocks.h"
#include "printing/trading/trading.h"

namespace vv::printing::trading {

using namespace textbill;

namespace {

const CarryShape kCarry{35, 7, 24, 12};
// The format argument of the variant for pre-printed stationery.
constexpr int kPrePrinted = 48;

QString title(const BlockInput& in)
{
    if (in.kind == 11)
        return QStringLiteral("Sales Return");
    return in.doc.party.cash ? QStringLiteral("CASH MEMO") : QStringLiteral("CREDIT MEMO");
}

QString party(const BlockInput& in) { return in.kind == 7 ? in.doc.customer : in.doc.party.name; }

// No tax: the bill's header part without it, and the lines.
double total(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    return h.TOTVal - h.DiscVal + h.AddOthVal - h.LessOthVal + h.SurVal + h.RoundUp + in.totals.amount;
}

QStringList head(const BlockInput& in, bool resumed)
{
    const Context& c = in.company;
    const QString b(u' ');
    return {C(78, title(in)),
            centredCompanyName(c.gCompName, 78),
            kNormal + C(78, c.gCompCity + (c.gCompPhone.isEmpty() ? QString() : QStringLiteral("  Ph : ") + c.gCompPhone)
                                + QStringLiteral(", ") + c.gCompLine2),
            QStringLiteral(" Customer: ") + (resumed ? L(35, party(in).left(35)) + Spc(7) : L(34, party(in).left(35)) + Spc(8))
                + QStringLiteral(" Bill No.: ") + L(15, billNumber(in.doc)),
            Spc(11) + L(40, in.doc.customerAdd1) + Spc(resumed ? 8 : 7) + QStringLiteral(" Date: ")
                + dmy(in.doc.header.DocDate),
            rule(80),
            kNormal + QStringLiteral("Sr ") + L(29, QStringLiteral("PARTICULARS")) + b + R(6, QStringLiteral("QTY"))
                + QStringLiteral("  ") + L(5, QStringLiteral("UNIT")) + b + R(6, QStringLiteral("RATE"))
                + R(7, QStringLiteral("Disc%")) + b + R(7, QStringLiteral("Disc")) + R(11, QStringLiteral("AMOUNT")),
            kNormal + rule(80)};
}

QStringList carryBlock(const BlockInput& in)
{
    QStringList out{kNormal + rule(80), carryLine(kCarry, QStringLiteral(" C/F "), in.totals), rule(80)};
    for (int i = 0; i < 9; ++i)
        out << QString();
    out << kCondensed + Spc(45) + R(57, pageNo(in.page)) + kNormal;
    return out;
}

QStringList footer(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const double net = total(in);
    const QString words = wordsOnly(net);
    const QString lead = QStringLiteral("  ") + kCondensed;
    return {kNormal + rule(80),
            R(35, QStringLiteral(" Total: ")) + A(7, in.totals.qty) + R(23, QStringLiteral("Amount: "))
                + A(13, in.totals.amount),
            R(66, in.doc.captions[2] + QStringLiteral(":  ")) + A(12, h.AddOthVal),
            R(66, in.doc.captions[3] + QStringLiteral(":  ")) + A(12, h.LessOthVal),
            R(66, QStringLiteral("Net Amount:  ")) + A(12, net),
            rule(80),
            lead + wordsFirst(words, 100),
            lead + wordsSecond(words, 100),
            in.kind == 7 ? lead + L(80, QStringLiteral("Dispatch Through : ") + h.DispThrough) : QString(),
            kCondensed + QStringLiteral("  ") + L(40, c.gSstNo),
            kCondensed + QStringLiteral("  ") + L(40, c.gCstNo) + kNormal + u' ' + R(50, QStringLiteral("For ") + c.gCompName),
            kNormal + rule(80),
            kCondensed + BillCreditText() + (in.page > 1 ? R(57, pageNo(in.page)) : QString()) + kNormal};
}

// A bill line: serial, name, quantity, unit, rate, discount percent and
// value, amount; on the pre-printed form no unit, the name's first 35
// characters in 40 columns and narrower rate and discount columns.
QStringList billLines(int serial, const PrintLine& l, double amount, bool preprinted)
{
    const itemdocs::ItemLine& i = l.item;
    const WrappedName name = wrapName(productName(l), preprinted ? 35 : 30, 30);
    Line item;
    item.r(3, QString::number(serial)).blanks(1).l(preprinted ? 40 : 30, name.first).blanks(1).amount(6, i.Qty).blanks(1);
    if (!preprinted)
        item.l(4, l.unit).blanks(1);
    item.amount(preprinted ? 7 : 8, i.Rate).blanks(1).amount(preprinted ? 6 : 5, i.Disc1Rate).blanks(1);
    item.amount(7, i.Disc1Val).blanks(1).amount(10, amount);
    QStringList out{item};
    for (const QString& piece : name.pieces)
        out << Line().blanks(5).l(30, piece);
    return out;
}

// The pre-printed variant's first-page head: party and number, address and
// date, where the form leaves them room.
QStringList head48(const BlockInput& in)
{
    return {Spc(8) + L(34, party(in)) + Spc(35) + L(15, billNumber(in.doc)),
            Spc(8) + L(34, in.doc.customerAdd1) + Spc(35) + dmy(in.doc.header.DocDate), QString(), QString()};
}

// The pre-printed footer: the totals, the words (without their leading
// "Rupees ") beside the other additions and deductions, the net in its box;
// a return has one more empty line than a bill.
QStringList footer48(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    const double net = total(in);
    const QString words = wordsOnly(net).mid(7);
    QStringList out{R(44, QStringLiteral(" Total: ")) + A(8, in.totals.qty) + Spc(12)
                        + R(12, QStringLiteral("Amount ")) + A(9, in.totals.amount),
                    Spc(13) + L(51, Mid(words, 1, 51)) + R(12, in.doc.captions[2] + u' ') + A(9, h.AddOthVal),
                    Spc(13) + L(51, Mid(words, 52, 51)) + R(12, in.doc.captions[3] + u' ') + A(9, h.LessOthVal),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    Spc(73) + A(12, net)};
    if (in.kind != 7)
        out << QString();
    out << QString() << QString()
        << kCondensed + BillCreditText() + (in.page > 1 ? R(57, pageNo(in.page)) : QString()) + kNormal;
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("MdlSal8X6Vitrek");
    l.file = QStringLiteral("BillDisc8X6.txt");
    l.reads.customer = true;
    l.reads.captions = true;
    l.frame.body = Body{amountLessDiscount, [](const BlockInput& in, const PrintLine& line, double amount) {
                            if (in.kind == 10 || in.kind == 171)
                                return discItemLines()(in, line, amount);
                            return billLines(in.serial, line, amount, in.argument == kPrePrinted);
                        }};
    KindPlan bill;
    bill.kinds = {7, 11};
    bill.reserved = 8 + 13;
    bill.topMargin = bill.bottomMargin = true;
    bill.head = Block{QStringLiteral("PrintHead"), [](const BlockInput& in) { return head(in, false); }, 8, true};
    bill.closing = Block{QStringLiteral("PrintFooter"), footer, 13};
    bill.fill = Fill{Fill::To::Capacity, 0};
    bill.breaks = true;
    bill.fullAtEnd = FullAtEnd::BreaksAfterNamePiece;
    bill.carry = Block{QStringLiteral("PageBreak"), carryBlock, 13};
    bill.resume = Block{QStringLiteral("PageBreak"), [](const BlockInput& in) { return head(in, true); }, 8, true};
    bill.broughtForward = Block{
        QStringLiteral("PageBreak"),
        [](const BlockInput& in) { return QStringList{carryLine(kCarry, QStringLiteral(" B/F "), in.totals)}; }, 1};
    // The pre-printed variant keeps the plain one's page test, carry block
    // and continuation header; a bill's footer is 11 lines, a return's 12.
    KindPlan bill48 = bill;
    bill48.kinds = {7};
    bill48.argument = kPrePrinted;
    bill48.head = Block{QStringLiteral("PrintHead48"), head48, 4, true};
    bill48.closing = Block{QStringLiteral("PrintFooter48"), footer48, 11};
    KindPlan return48 = bill48;
    return48.kinds = {11};
    return48.closing.lines = 12;
    l.plans = {bill48, return48, bill, discChallanPlan()};
    return l;
}

} // namespace

const Layout& MdlSal8X6Vitrek()
{
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::trading
