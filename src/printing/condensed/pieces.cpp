/*
 * Builds the text values, head, item row, tax summary and foot lines that the condensed layouts
 * have in common. Rows are put together from fixed-width fields behind a printer control code, and
 * no changing state is kept between calls. The layouts reserve room for their heads and feet in
 * advance, so the number of lines head72, registrationLines and vatDeclarationLines return must
 * stay fixed. taxSummary varies in length: it sorts the lines into classes with taxClass, then
 * writes the classes that have something to show.
 */
#include "printing/condensed/pieces.h"

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/printdoc.h"
#include "printing/vevarecy/blocks.h"

#include <QLocale>
#include <cmath>

namespace vv::printing::condensed {

using namespace textbill;

QString townLine(const Context& c)
{
    QString t = c.gCompCity;
    if (!c.gCompPin.isEmpty())
        t += QStringLiteral(" Pin - ") + c.gCompPin;
    if (!c.gCompState.isEmpty())
        t += QStringLiteral(", ") + c.gCompState;
    if (!c.gCompLine1.isEmpty())
        t += QStringLiteral(", ") + c.gCompLine1;
    if (!c.gCompPhone.isEmpty())
        t += QStringLiteral(". Phone: ") + c.gCompPhone;
    if (!c.gCompLine2.isEmpty())
        t += (c.gCompPhone.isEmpty() ? QStringLiteral(". Phone: ") : QStringLiteral(", ")) + c.gCompLine2;
    return t;
}

// A double-width character takes two columns, so 40 fill an 80-column line. A name of 25
// characters gives 7.5 and gets 8 blanks, one of 27 gives 6.5 and gets 6.
QString enlargedName(const Context& c, const QString& lead)
{
    const int blanks = int(std::nearbyint((40 - c.gCompName.size()) / 2.0));
    return lead + Spc(blanks) + c.gCompName;
}

QString dashDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

// The C locale fixes the month names to English, so the stored text reads the same under any
// system language: 05/Mar/2026 becomes 05-03-2026 with dd-MM-yyyy.
QString expiry(const QString& stored, const QString& format)
{
    const QDate d = QLocale::c().toDate(stored.trimmed(), QStringLiteral("dd/MMM/yyyy"));
    return d.isValid() ? d.toString(format) : QString();
}

QString docNumber(const PrintDoc& d) { return d.header.DocPref + QString::number(d.header.DocNo); }

QString contactTown(const PrintDoc& d, bool add3)
{
    const PrintParty& p = d.contact;
    if (!p.hasDetail)
        return QString();
    return (add3 ? p.add3 + u' ' : QString()) + p.city + QStringLiteral(" - ") + p.pin;
}

// Rounding keeps the remains of double arithmetic from counting as an amount: 0.004 gives 0 and is
// false, 0.006 gives 1 and is true. Negative amounts of a paisa or more are false as well.
bool aboveZero(double amount) { return std::llround(amount * 100.0) > 0; }

namespace {

// left 70, then one or two caption-value pairs of 11 and 24.
QString blockRow(const QString& left, const QString& caption, const QString& value, const QString& caption2 = {},
                 const QString& value2 = {}, bool second = true)
{
    QString row = kCondensed + L(70, left) + u' ' + L(11, caption) + QStringLiteral(" : ") + L(24, value);
    if (second)
        row += u' ' + L(11, caption2) + QStringLiteral(" : ") + L(24, value2);
    return row;
}

} // namespace

// Thirteen lines in every case, as the callers reserve. shape.columns goes in untouched, control
// code included, since the challan's columns start with kNormal and the tax invoices' with
// kCondensed.
QStringList head72(const BlockInput& in, const HeadShape& shape)
{
    const Context& c = in.company;
    const itemdocs::ItemDoc& h = in.doc.header;
    const PrintParty& p = in.doc.contact;
    return {enlargedName(c, kDoubleWidth),
            kNormal + C(80, c.gCompAdd1 + u' ' + c.gCompAdd2),
            kNormal + C(80, townLine(c)),
            kCondensed + kDoubleWidth + C(75, shape.title),
            kNormal + rule(80),
            blockRow(QStringLiteral("To,"), shape.numberCaption, docNumber(in.doc), QStringLiteral("Date"),
                     dashDate(h.DocDate)),
            blockRow(QStringLiteral("M/s ") + p.name, QStringLiteral("Transport"), h.DispThrough,
                     QStringLiteral("Due Date"), dashDate(h.dueDate()), shape.dueDate),
            blockRow(p.add1, QStringLiteral("L.R No."), h.LRNo, QStringLiteral("Date"), dashDate(h.LRDate)),
            blockRow(p.add2, QStringLiteral("Your Ref "), h.PONo, QStringLiteral("Ref Date"), dashDate(h.PODate)),
            kCondensed + L(70, contactTown(in.doc, shape.add3)) + u' ' + L(20, QStringLiteral("Terms of Dilivery"))
                + QStringLiteral(" : ") + L(50, h.TermsDelevary),
            kNormal + rule(80),
            shape.columns,
            kNormal + rule(80)};
}

// taxInvoiceLine repeats these widths in the same order; change both together or the figures leave
// their headings.
QString taxInvoiceColumns()
{
    return Line()
        .text(kCondensed)
        .l(5, u"SrNo.")
        .blanks(1)
        .l(20, u"Description")
        .blanks(1)
        .l(13, u"MFG. CO.")
        .blanks(1)
        .l(13, u"PackSize")
        .blanks(1)
        .l(10, u"Batch No")
        .blanks(1)
        .r(10, u"Exp. Dt")
        .blanks(1)
        .r(7, u"Qty")
        .blanks(1)
        .l(5, u"Unit")
        .blanks(1)
        .r(8, u"Free Qty")
        .blanks(1)
        .r(10, u"Rate")
        .blanks(1)
        .r(6, u"Disc %")
        .blanks(1)
        .r(5, u"Tax %")
        .blanks(1)
        .r(12, u"Amount");
}

// The caller chooses the amount, less discount or gross. RgEntNo and RgPgNo are printed as batch
// and expiry, ExRate as the tax per cent.
QString taxInvoiceLine(const BlockInput& in, const PrintLine& l, double amount)
{
    const itemdocs::ItemLine& i = l.item;
    return Line()
        .text(kCondensed)
        .l(5, QString::number(in.totals.items + 1))
        .blanks(1)
        .l(20, l.parts[0])
        .blanks(1)
        .l(13, l.parts[3])
        .blanks(1)
        .l(13, l.parts[1])
        .blanks(1)
        .l(10, i.RgEntNo)
        .blanks(1)
        .r(10, expiry(i.RgPgNo, QStringLiteral("dd-MM-yyyy")))
        .blanks(1)
        .plain(7, i.Qty)
        .blanks(1)
        .l(5, l.unitName)
        .blanks(1)
        .plain(8, i.Qty1)
        .blanks(1)
        .amount(10, i.Rate)
        .blanks(1)
        .amount(6, i.Disc1Rate)
        .blanks(1)
        .amount(5, i.ExRate)
        .blanks(1)
        .amount(12, amount);
}

TaxClass taxClass(const itemdocs::ItemLine& l, bool vat5)
{
    const QString type = l.PrdExt5.left(1);
    // Whole hundredths can be compared exactly: 12.5 becomes 1250.
    const qint64 rate = std::llround(l.ExRate * 100.0);
    // A type 1 line at a rate not listed falls through to the tax test at the end: 5% without vat5
    // becomes Other when it carries tax and None when it does not. Types 2 and 9 match without
    // looking at the tax.
    if (type == QLatin1String("1")) {
        if (rate == 0)
            return TaxClass::Vat0;
        if (rate == 400)
            return TaxClass::Vat4;
        if (vat5 && rate == 500)
            return TaxClass::Vat5;
        if (rate == 1250)
            return TaxClass::Vat125;
    }
    if (type == QLatin1String("2"))
        return TaxClass::Cst;
    if (type == QLatin1String("9"))
        return TaxClass::STax;
    if (aboveZero(l.ExPUnit))
        return TaxClass::Other;
    return TaxClass::None;
}

QStringList taxSummary(const PrintDoc& d, const SummaryShape& shape, double (*amount)(const itemdocs::ItemLine&))
{
    static const char* const captions[] = {"VAT 0%", "VAT 4%", "VAT 5%", "VAT 12.5%", "CST", "S.Tax", "Oth. Tax"};
    // None is the last enumerator, so its value is the number of real classes, 7, and the class
    // indexes the sums and the captions. A new class must go before None and get its caption at
    // the same place.
    constexpr int kClasses = int(TaxClass::None);
    double basic[kClasses] = {}, tax[kClasses] = {};
    for (const PrintLine& l : d.lines) {
        const TaxClass k = taxClass(l.item, shape.vat5);
        if (k == TaxClass::None)
            continue;
        basic[int(k)] += amount(l.item);
        tax[int(k)] += l.item.ExPUnit;
    }
    bool any = false;
    for (int k = 0; k < kClasses; ++k)
        any = any || aboveZero(tax[k]);
    // Tax decides here, not the taxable amount: a document with nothing but 0% lines that carry no
    // tax gets no summary.
    if (!any)
        return {};
    const QString indent = kCondensed + Spc(shape.indent);
    const QString ruled = indent + rule(shape.rule);
    QStringList out{ruled,
                    indent + L(shape.caption, QStringLiteral("Tax")) + u' ' + R(shape.amount, QStringLiteral("Basic"))
                        + u' ' + R(shape.amount, QStringLiteral("Tax Amt")),
                    ruled};
    for (int k = 0; k < kClasses; ++k) {
        if (k == int(TaxClass::Vat5) && !shape.vat5)
            continue;
        // At 0% there is no tax to test, so the basic amount decides. With 200.00 at 0% and 100.00
        // at 4% bearing 4.00, the rows are VAT 0% with 200.00 and 0.00, then VAT 4% with 100.00
        // and 4.00.
        if (k == int(TaxClass::Vat0) ? !aboveZero(basic[k]) : !aboveZero(tax[k]))
            continue;
        out << indent + L(shape.caption, QString::fromLatin1(captions[k])) + u' ' + A(shape.amount, basic[k])
                   + u' ' + A(shape.amount, tax[k]);
    }
    return out;
}

// The captions tell how the fields are used: gSstNo goes out as VAT TIN, gCstNo as CST TIN and
// gEccNo as the licence number. Empty fields still give three lines, and the feet rely on that.
QStringList registrationLines(const Context& c)
{
    QString licence = kNormal + L(50, QStringLiteral("FDA LIC NO : ") + c.gEccNo);
    if (c.gCompName.size() >= 51)
        licence += u' ' + L(30, Mid(c.gCompName, 31));
    return {kNormal + L(10, QStringLiteral("VAT TIN ")) + QStringLiteral(" : ") + L(14, c.gSstNo) + u' '
                + L(8, QStringLiteral("CST TIN ")) + QStringLiteral(" : ") + L(14, c.gCstNo) + QStringLiteral(" : ")
                + L(30, QStringLiteral("For ") + c.gCompName),
            licence, kNormal + L(27, c.gRoAdd1) + u' ' + L(25, c.gRoAdd2)};
}

// footWyndor reads entries 0 to 4 by index and totalsFoot prints one row for each, so five entries
// are part of both feet's 27 lines.
const QStringList& vatDeclarationLines()
{
    static const QStringList lines{
        QStringLiteral("I/We herby certify that my/our registration certificte under the Maharashtra Value Added Tax Act "),
        QStringLiteral("2005 is in force on the date on which the sale of goods specified in this Tax Invoice made by me/us"),
        QStringLiteral("and that the transaction of sale covered by this tax invoice has beed effected by me/us and it "),
        QStringLiteral("shall be accounted for in the turnover of sales while filling of return and the due tax. If any,"),
        QStringLiteral("payable on the sale has been paid or shall be paid.")};
    return lines;
}

// The suffix counts in the length the feet compare with 50 or 100 when they split the words over
// two rows.
QString wordsOnly(double net) { return vevarecy::netInWords(net) + QStringLiteral(" Only"); }

} // namespace vv::printing::condensed
