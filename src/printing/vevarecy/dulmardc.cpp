// mdlDulmarDC, formats "9" and "11": every line printed twice side by side
// in condensed print, a short record copy on the left and the customer copy
// on the right. It prints the wholesale sale and the purchase return under
// its tax-invoice head, the purchase, the goods-received note and the sales
// return under the family heads, and the vevarecy delivery challan (95)
// under its own challan head, with the company block in format 9 only. It
// uses no margins, never breaks a page and fills nothing.

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/vevarecy/blocks.h"
#include "printing/vevarecy/vevarecy.h"

namespace vv::printing::vevarecy {

using namespace textbill;

namespace {

// Five columns part the record copy from the customer copy. The challan's condensed head and foot
// lines leave the same gap with Spc(5), so a change of width here must be carried to them and to
// the 39 blanks of the wrapped names.
const QString kBar = QStringLiteral("  |  ");

// The memo word of the title: a wholesale sale's cash or credit; the other kinds have none.
QString memoWord(const BlockInput& in)
{
    // For a purchase return (12) the empty word leaves "TAX INVOICE" with its two trailing blanks,
    // and these still count when the title is centred.
    if (in.kind != 93)
        return QString();
    return in.doc.party.cash ? QStringLiteral("(CASH MEMO)") : QStringLiteral("(CREDIT MEMO)");
}

// The block in build() declares this head as 12 lines: five written here, four from
// companyAndParty, then rule, column heading and rule. A line added or dropped here changes that
// count too.
QStringList head(const BlockInput& in)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const QString title = QStringLiteral("TAX INVOICE  ") + memoWord(in);
    // In double width a title of n characters takes 2n columns, so 39 - n blanks centre it on 78.
    // The credit title has 26 characters: 13 blanks, 52 columns of title, 13 columns left over.
    QStringList out{Spc(39 - int(title.size())) + kDoubleWidth + title, kNormal + rule(80),
                    kDoubleWidth + kCondensed + u' ' + c.gCompName,
                    kNormal + u' ' + L(32, c.gCompAdd1) + QStringLiteral("  ")
                        + L(20, QStringLiteral("Inv. No:") + h.DocPref + QString::number(h.DocNo)) + u' '
                        + L(20, QStringLiteral("Date:") + dmy(h.DocDate)),
                    u' ' + L(32, c.gCompAdd2) + QStringLiteral("  ") + L(45, QStringLiteral("Name: ") + in.doc.party.name)};
    out << companyAndParty(in) << kNormal + rule(80) << productHeading(QStringLiteral("Tax Rt")) << kNormal + rule(80);
    return out;
}

// The rules are drawn in normal print, so 24 and 50 of their columns stand for the 42 and 80
// condensed columns of the two copies. The challan head uses the pair around its column heading,
// and the challan footer opens with it.
QString doubleRule() { return kNormal + rule(24) + Spc(3) + rule(50); }

// The challan head. Its date is "dd/MM/yyyy" whatever the computer's settings.
QStringList challanHead(const BlockInput& in)
{
    // The head takes 7 to 10 lines, which is why its block is declared kVaries: 7 at the least,
    // two more for the company block and one more when the party has an address row.
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const PrintParty& p = d.party;
    const itemdocs::ItemDoc& h = d.header;
    // Prefix and number are joined directly, without the blank that documentNumber() puts between
    // them.
    const QString number = h.DocPref + QString::number(h.DocNo);
    const QString date = dmy(h.DocDate);
    const QString to = QStringLiteral("To: ") + p.name;
    const QString start = kCondensed + Spc(2);
    QStringList out{kCondensed + Spc(10) + QStringLiteral("Delivery Challan Record Copy") + Spc(30)
                        + QStringLiteral("Delivery Challan Customer Copy"),
                    QString()};
    // The argument is the format number, not the document kind, although 9 is also the kind of the
    // goods-received note.
    if (in.argument == 9)
        out << kNormal + Spc(2) + L(25, c.gCompName) + Spc(3) + c.gCompName.left(50)
            << start + L(40, c.gCompAdd1 + QStringLiteral(", ") + c.gCompCity) + Spc(5)
                   + L(80, c.gCompAdd1 + QStringLiteral(", ") + c.gCompCity + u'-' + c.gCompPin + QStringLiteral(" Ph.")
                               + c.gCompPhone);
    // Each condensed line keeps one grid: 2 blanks, 40 columns of record copy, 5 blanks, 80
    // columns of customer copy. Here the left side is 23 + 5 + 12 = 40 and the right side 60 + 2 +
    // 7 + 11 = 80.
    out << start + L(23, to) + QStringLiteral(" No: ") + L(12, number) + Spc(5) + L(60, to) + Spc(2)
               + QStringLiteral("DC No: ") + L(11, number);
    // The date shares its line with the first address line. Without an address row, blanks of the
    // same widths (23 and 60) hold the place, so the date stays under the number in both copies.
    if (!p.hasDetail) {
        out << start + Spc(23) + QStringLiteral(" Dt: ") + L(12, date) + Spc(5) + Spc(60) + Spc(2)
                   + QStringLiteral("DC Dt: ") + L(11, date);
    } else {
        const QString rest = p.add2 + QStringLiteral(", ") + p.city;
        out << start + L(23, p.add1) + QStringLiteral(" Dt: ") + L(12, date) + Spc(5) + L(60, p.add1) + Spc(2)
                   + QStringLiteral("DC Dt: ") + L(11, date)
            << start + L(40, rest.left(50)) + Spc(5) + L(80, rest);
    }
    const QString b(u' ');
    // These widths must match those in itemLines() one for one; the left columns with their blanks
    // add up to 40 and the right ones to 80.
    out << doubleRule()
        << start + L(15, QStringLiteral("Name of Product")) + b + L(8, QStringLiteral("Batch No")) + b
               + R(4, QStringLiteral("Qty")) + b + R(3, QStringLiteral("Fr")) + b + R(6, QStringLiteral("M.R.P")) + kBar
               + L(3, QStringLiteral("Sr.")) + b + L(4, QStringLiteral("Mfg.")) + b
               + L(15, QStringLiteral("Name of Product")) + b + L(5, QStringLiteral("Pack.")) + b
               + L(8, QStringLiteral("Batch No")) + b + L(5, QStringLiteral("Exp.")) + b + R(4, QStringLiteral("Qty.")) + b
               + R(3, QStringLiteral("Fr.")) + b + R(6, QStringLiteral("M.R.P")) + b + R(6, QStringLiteral("Rate")) + b
               + R(6, QStringLiteral("Amount")) + b + R(4, QStringLiteral("Tax%"))
        << doubleRule();
    return out;
}

QStringList itemLines(const BlockInput&, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    // The name column is 15 wide in both copies, so a single wrapping serves both.
    const WrappedName name = wrapName(namedParts(l, QStringLiteral("-")), 15, 15);
    // The rate of a line without quantity is left blank.
    const QString rate = i.Qty == 0 ? QString() : A(6, amount / i.Qty);
    // The rate is worked back from the line's amount and not taken from i.Rate: an amount of 125
    // for 10 pieces gives 12.5. The test for zero quantity also prevents a division by zero, and
    // the empty text still fills its 6 columns.
    QStringList out{Line()
                        .text(kCondensed)
                        .blanks(2)
                        .l(15, name.first)
                        .blanks(1)
                        .l(8, i.RgEntNo.left(8))
                        .blanks(1)
                        .plain(4, i.Qty)
                        .blanks(1)
                        .plain(3, i.Qty1)
                        .blanks(1)
                        .plain(6, i.MRPRate)
                        .text(kBar)
                        .l(3, QString::number(i.SrNo))
                        .blanks(1)
                        .l(4, maker(l, 4))
                        .blanks(1)
                        .l(15, name.first)
                        .blanks(1)
                        .l(5, l.unit.left(5))
                        .blanks(1)
                        .l(8, i.RgEntNo.left(8))
                        .blanks(1)
                        .l(5, expiry(i.RgPgNo, QStringLiteral("MM/yy")))
                        .blanks(1)
                        .plain(4, i.Qty)
                        .blanks(1)
                        .plain(3, i.Qty1)
                        .blanks(1)
                        .amount(6, i.MRPRate)
                        .blanks(1)
                        .r(6, rate)
                        .blanks(1)
                        .amount(6, amount)
                        .blanks(1)
                        .plain(4, i.ExRate)};
    // The second piece must start under the customer copy's product name: 25 columns finish the
    // record copy, 5 are the bar, and 9 cover serial and maker with their blanks, 39 in all.
    for (const QString& piece : name.pieces)
        out << Line().text(kCondensed).blanks(2).l(15, piece).blanks(39).l(15, piece);
    return out;
}

QStringList foot(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    FootTotals t;
    t.discount = h.DiscVal;
    // Only "(Free Good)" is condensed; the return to normal print must come before the colon so
    // that the rest of the line keeps its width.
    t.taxCaption = L(4, taxWord(h.STaxType)) + kCondensed + QStringLiteral("(Free Good)") + kNormal + QStringLiteral(": ");
    // Turnover tax has no line of its own here and is shown within the tax figure. invoiceNet()
    // adds it as well, so the printed tax and the net agree on it.
    t.tax = h.STaxVal + h.TOTVal;
    t.qty = amt(in.totals.qty);
    t.free = amt(in.totals.free);
    t.less = h.LessOthVal;
    t.net = invoiceNet(in);
    // The words are made from the same t.net that the totals print, so figure and words cannot
    // differ.
    return footTotals(in, t) + footWordsAndDeclaration(in.company, netInWords(t.net));
}

// The challan footer closes both copies; format 9 adds the receipt and the jurisdiction.
QStringList challanFoot(const BlockInput& in, int format)
{
    // The footer has 5 lines in format 9 and 4 otherwise, the last one empty in both cases.
    const Context& c = in.company;
    const QString start = kCondensed + Spc(2);
    // A challan or goods-received note closes with goodsNet(), which unlike invoiceNet() takes in
    // no turnover tax or rounding.
    const QString net = A(35, goodsNet(in));
    const QString signer = R(25, (QStringLiteral("For ") + c.gCompName).left(25));
    const QString remark = QStringLiteral("Remark: ") + c.gSstNo + QStringLiteral(", ") + c.gCstNo;
    const QString j = QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction");
    QStringList out{doubleRule()};
    // Both branches start the net at column 87, as 2 + 15 + 25 + 5 + 15 + 25 = 87. Its 35 columns
    // end at 122, where the Amount column of the customer copy ends too.
    if (format == 9)
        out << start + L(15, QStringLiteral("Received By")) + signer + Spc(5) + L(15, QStringLiteral("Received By")) + signer
                   + net;
    else
        out << kCondensed + Spc(87) + net;
    out << start + L(40, remark) + Spc(5) + L(80, remark);
    if (format == 9)
        out << start + L(40, j) + Spc(5) + L(80, j);
    out << QString();
    return out;
}

Layout build()
{
    Layout l;
    l.name = QStringLiteral("mdlDulmarDC");
    l.file = QStringLiteral("DulmarDC.txt");
    l.margins = MarginRule::None;
    l.frame.body = Body{nullptr, itemLines};
    l.frame.body.lineNet = definedNet;
    const Block foot12{QStringLiteral("PrintFooter"), foot, 12};
    // Family heads take the column heading as a second argument, which a block cannot pass, so the
    // lambda binds it. It captures by value because the block is called long after build() has
    // returned. The count is kVaries since these heads lose lines when the party has no address.
    auto familyHead = [](const char* name, QStringList (*fn)(const BlockInput&, const QString&), QString columns) {
        return Block{QString::fromLatin1(name), [fn, columns](const BlockInput& in) { return fn(in, columns); },
                     kVaries};
    };
    const QString plain = plainHeading(4, 14, 14);

    KindPlan sale;
    sale.kinds = {93, 12};
    sale.head = Block{QStringLiteral("PrintHeader"), head, 12};
    sale.closing = foot12;

    KindPlan purchase;
    purchase.kinds = {8};
    purchase.head = familyHead("PrintPurHeader", headPurchase, plain);
    purchase.closing = foot12;

    // The copy takes over the purchase's closing footer, so it must be made after that is set;
    // only the kind and the head are replaced.
    KindPlan salesReturn = purchase;
    salesReturn.kinds = {11};
    salesReturn.head = familyHead("PrintSRHeader", headSalesReturn, plain);

    KindPlan goods;
    goods.kinds = {9};
    goods.head = familyHead("PrintGRNHeader", headGoodsReceived, plain);
    // The format is fixed at 9, so a goods-received note carries the receipt and jurisdiction
    // lines even when printed in format 11. The challan below passes on the format it was called
    // with.
    goods.closing = Block{QStringLiteral("PrintDCFooter"), [](const BlockInput& in) { return challanFoot(in, 9); },
                          kVaries};

    KindPlan challan;
    challan.kinds = {95};
    challan.head = Block{QStringLiteral("PrintDCHeader"), challanHead, kVaries};
    challan.closing = Block{QStringLiteral("PrintDCFooter"),
                            [](const BlockInput& in) { return challanFoot(in, in.argument); }, kVaries};

    l.plans = {sale, purchase, salesReturn, goods, challan};
    return l;
}

} // namespace

const Layout& mdlDulmarDC()
{
    // The layout is built once, on the first call, and lives until the program ends, so callers
    // may keep the reference.
    static const Layout layout = build();
    return layout;
}

} // namespace vv::printing::vevarecy
