#include "printing/vevarecy/blocks.h"

#include "common/context.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "printing/textbill/fields.h"

#include <cmath>

namespace vv::printing::vevarecy {

using namespace textbill;

QString companyLine(const Context& c) { return kDoubleWidth + kCondensed + QStringLiteral("  ") + c.gCompName; }

QString blockLine(const QString& left, const QString& caption, const QString& value)
{
    return QStringLiteral("  ") + L(38, left) + QStringLiteral("  ") + L(18, caption) + QStringLiteral(": ")
           + L(18, value);
}

QString shortLine(const QString& text) { return QStringLiteral("  ") + L(38, text); }

QString orderLine(const QString& caption, const QString& value)
{
    return rule(40) + QStringLiteral("  ") + L(18, caption) + QStringLiteral(": ") + L(18, value);
}

QString blankLeftLine(const QString& caption, const QString& separator, const QString& value)
{
    return Spc(42) + L(18, caption) + separator + L(18, value);
}

QString documentNumber(const PrintDoc& d) { return d.header.DocPref + u' ' + QString::number(d.header.DocNo); }

QString companyCity(const Context& c) { return c.gCompCity + QStringLiteral(" - ") + c.gCompPin; }

QString companyPhone(const Context& c)
{
    return QStringLiteral("Phone : ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2;
}

QString partyName(const PrintDoc& d) { return QStringLiteral(" M/s. ") + d.party.name; }

QString partyAddress(const PrintDoc& d, int line)
{
    switch (line) {
    case 1:
        return u' ' + d.party.add1;
    case 2:
        return u' ' + d.party.add2;
    default:
        return u' ' + d.party.city + QStringLiteral(" - ") + d.party.pin;
    }
}

QString orderDate(const PrintDoc& d) { return d.header.PONo.isEmpty() ? QString() : dmy(d.header.PODate); }

QString dispatchDate(const PrintDoc& d)
{
    return d.header.DispDocNo.isEmpty() ? QString() : dmy(d.header.DispDocDate);
}

QString plainHeading(int qty, int rate, int amount)
{
    return R(5, QStringLiteral(" Sr ")) + L(40, QStringLiteral("Particulars")) + R(qty, QStringLiteral("Qty"))
           + R(rate, QStringLiteral("Rate")) + R(amount, QStringLiteral("Amount"));
}

QString condensedHeading()
{
    const QString b(u' ');
    return kCondensed + L(4, QStringLiteral(" Sr ")) + L(40, QStringLiteral("Medicine Name")) + b
           + L(4, QStringLiteral("Unit")) + b + L(10, QStringLiteral("Batch No")) + b
           + L(10, QStringLiteral("Exp. Date")) + b + L(10, QStringLiteral("MRP Rate")) + b
           + R(7, QStringLiteral("Qty")) + b + R(6, QStringLiteral("Scm")) + b + R(10, QStringLiteral("Rate")) + b
           + R(10, QStringLiteral("Amount"));
}

namespace {

QString title(int blanks, const QString& text) { return Spc(blanks) + kDoubleWidth + text; }

// The lines every one of these heads begins with: an empty line, the title,
// a rule, the company line and the first block line (character 18 first).
QStringList opening(const BlockInput& in, int blanks, const QString& text)
{
    const Context& c = in.company;
    return {QString(), title(blanks, text), rule(80), companyLine(c),
            kNormal + blockLine(c.gCompAdd1, QStringLiteral("DocNo"), documentNumber(in.doc)),
            blockLine(c.gCompAdd2, QStringLiteral("Dated"), dmy(in.doc.header.DocDate))};
}

void closingLines(QStringList& out, const QString& heading)
{
    out << rule(80) << heading << rule(80);
}

void addressLines(QStringList& out, const PrintDoc& d)
{
    if (d.party.hasDetail)
        for (int i = 1; i <= 3; ++i)
            out << shortLine(partyAddress(d, i));
}

} // namespace

QStringList headSalesReturn(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    QStringList out = opening(in, 25, QStringLiteral("SALES RETURN"));
    out << blockLine(companyCity(c), QStringLiteral("Terms Of Payment"), d.header.DueDays) << shortLine(companyPhone(c))
        << rule(40) << shortLine(QStringLiteral("Consignee")) << shortLine(partyName(d));
    addressLines(out, d);
    closingLines(out, heading);
    return out;
}

QStringList headGoodsReceived(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    QStringList out = opening(in, 23, QStringLiteral("GOODS RECEIVED NOTE"));
    out << blockLine(companyCity(c), QStringLiteral("Terms Of Payment"), d.header.DueDays)
        << blockLine(companyPhone(c), QStringLiteral("Order No"), d.header.PONo)
        << orderLine(QStringLiteral("Dated"), orderDate(d)) << shortLine(QStringLiteral("Consignee"))
        << shortLine(partyName(d));
    addressLines(out, d);
    closingLines(out, heading);
    return out;
}

QStringList headChallan(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    QStringList out = opening(in, 25, QStringLiteral("DELIVERY CHALLAN"));
    out << blockLine(companyCity(c), QStringLiteral("Terms Of Payment"), h.DueDays)
        << blockLine(companyPhone(c), QStringLiteral("Buyer's Order No"), h.PONo)
        << orderLine(QStringLiteral("Dated"), orderDate(d))
        << blockLine(QStringLiteral("Consignee"), QStringLiteral("Dispatch Doc No"), h.DispDocNo)
        << blockLine(partyName(d), QStringLiteral("Dated"), dispatchDate(d));
    const QString terms = h.TermsDelevary.left(18);
    if (d.party.hasDetail) {
        out << blockLine(partyAddress(d, 1), QStringLiteral("Dispatch Through"), h.DispThrough)
            << blockLine(partyAddress(d, 2), QStringLiteral("Destination"), h.Destination)
            << blockLine(partyAddress(d, 3), QStringLiteral("Terms of Delivery"), terms);
    } else {
        out << blankLeftLine(QStringLiteral("Dispatch Through"), QStringLiteral(": "), h.DispThrough)
            << blankLeftLine(QStringLiteral("Destination"), QStringLiteral(":  "), h.Destination)
            << blankLeftLine(QStringLiteral("Terms of Delivery"), QStringLiteral(": "), terms);
    }
    if (h.TermsDelevary.size() > 18)
        out << Spc(50) + h.TermsDelevary.mid(18);
    closingLines(out, heading);
    return out;
}

QStringList headPurchase(const BlockInput& in, const QString& heading)
{
    const Context& c = in.company;
    const PrintDoc& d = in.doc;
    const itemdocs::ItemDoc& h = d.header;
    const QString grnDate = h.DcNo.isEmpty() ? QString() : dmy(h.DcDate);
    const QString billDate = h.BillNo.isEmpty() ? QString() : dmy(h.BillDate);
    QStringList out = opening(in, 25, QStringLiteral("PURCHASE VOUCHER"));
    out << blockLine(companyCity(c), QStringLiteral("GRN No & Date"), h.DcNo + u' ' + grnDate)
        << blockLine(companyPhone(c), QStringLiteral("Terms Of Payment"), h.DueDays)
        << orderLine(QStringLiteral("Order No"), h.PONo)
        << blockLine(QStringLiteral("Consignee"), QStringLiteral("Dated"), orderDate(d))
        << blockLine(partyName(d), QStringLiteral("Party Bill No"), h.BillNo);
    if (d.party.hasDetail)
        out << blockLine(partyAddress(d, 1), QStringLiteral("Dated"), billDate) << shortLine(partyAddress(d, 2))
            << shortLine(partyAddress(d, 3));
    else
        out << blankLeftLine(QStringLiteral("Dated"), QStringLiteral("  "), billDate);
    closingLines(out, heading);
    return out;
}

double goodsNet(const BlockInput& in)
{
    const itemdocs::ItemDoc& h = in.doc.header;
    return in.totals.amount - h.DiscVal + h.STaxVal + h.AddOthVal - h.LessOthVal;
}

QString netInWords(double net) { return VxToWords(std::round(net * 10000.0) / 10000.0, 0); }

QStringList footGoods(const BlockInput& in, GoodsTotalLine first)
{
    const Context& c = in.company;
    const QString words = netInWords(goodsNet(in));
    const QString total = first == GoodsTotalLine::Reference
                              ? R(45, QStringLiteral("Total : ")) + R(4, plainNumber(in.totals.qty))
                                    + R(14, QStringLiteral("Net Amount : ")) + R(14, amt(in.totals.amount))
                              : R(45, QStringLiteral("Total : ")) + R(7, amt(in.totals.qty))
                                    + R(12, QStringLiteral("Net Amount : ")) + R(13, amt(in.totals.amount));
    return {total,
            rule(80),
            L(70, QStringLiteral("  Amount Chargable (In Words)")),
            L(70, QStringLiteral("  ") + words.left(65)),
            L(70, QStringLiteral("   ") + Mid(words, 66, 65)),
            L(70, QStringLiteral("   ") + Mid(words, 131)),
            L(70, QStringLiteral("  Received in good condition")),
            rule(80),
            QString(),
            QString(),
            QString(),
            QString(),
            kNormal + QStringLiteral("  ") + L(45, QStringLiteral("Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction"))
                + R(35, QStringLiteral("Authorised Signatory  ")),
            kNormal + QStringLiteral("  ") + R(80, c.gCompName + QStringLiteral("  ")),
            rule(80)};
}

QStringList printHead(const BlockInput& in)
{
    const Context& c = in.company;
    return {QString(), Spc(40 - int(c.gCompName.size())) + kDoubleWidth + c.gCompName,
            C(80, c.gCompAdd1 + u' ' + c.gCompAdd2),
            C(80, c.gCompCity + u'-' + c.gCompPin + QStringLiteral(", ") + c.gCompState + QStringLiteral(", ")
                      + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2),
            rule(80)};
}

QStringList printFooter(const BlockInput& in)
{
    const Context& c = in.company;
    return {R(80, c.gCompName),
            kCondensed + QStringLiteral(" Payment must be made within 8 days, afterwords int. will be charged at 24%"),
            kCondensed + QStringLiteral(" I/We hereby certify that my/our registration certificate under the"),
            kCondensed + QStringLiteral(" Bombay Sales Tax Act 1959 is in force on the date on which the sale "),
            kCondensed + QStringLiteral(" of the goods specified in this Bills/Cash Memo is made by me/us."),
            kCondensed + QStringLiteral(" Subject to ") + c.gCompCity + QStringLiteral(" Jurisdiction only.") + kNormal
                + Spc(35) + QStringLiteral("Signature"),
            rule(80),
            QString()};
}

QString carryLine(const CarryShape& s, const QString& caption, const Totals& t)
{
    Line line;
    line.text(kCondensed).r(s.caption, caption).r(s.qty, amt(t.qty));
    if (s.free > 0)
        line.blanks(1).r(s.free, amt(t.free));
    return line.blanks(s.gap).r(s.amount, amt(t.amount));
}

QStringList pageFoot(const BlockInput& in, const CarryShape& shape)
{
    QStringList out{kNormal + rule(80), carryLine(shape, QStringLiteral(" C/F "), in.totals), kNormal + rule(80)};
    for (int i = 0; i < shape.emptyLines; ++i)
        out << QString();
    out << kCondensed + Spc(45) + R(57, QStringLiteral("Page No ") + QString::number(in.page)) + kNormal;
    return out;
}

} // namespace vv::printing::vevarecy
