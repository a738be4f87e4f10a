/*
 * Lays out the VAT break-up as A4 pages, either drawn on a printer canvas or written as lines for
 * a text printer. Both ways start from shownColumns(), which filters one table of columns by the
 * switches and the document class, and both take their figures through pageAmount(). The drawn
 * form splits columns that do not fit into sets and goes through the bills once per set, while the
 * text form puts the shown columns on a single line. Drawing keeps the current column set and page
 * number between its steps and otherwise relies on the canvas's current position, so the order of
 * its print calls matters.
 */
#include "reports/tax/vatpages.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "platform/print/printers.h"
#include "platform/ui/messages.h"
#include "printing/textbill/fields.h"
#include "printing/textbill/reportpages.h"
#include "reports/common/textreport.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vv::reports {

namespace {

using F = TaxField;
using printing::textbill::kCondensed;
using printing::textbill::kDoubleWidth;
using printing::textbill::kNormal;

// One column in both forms: text widths count characters, window widths are canvas units. Table
// order is print order. A field without a row here, such as BillDate, LSTNo or CSTNo, stays off
// the pages even when switched on.
struct PageColumn {
    F field;
    const char* text1;
    const char* text2;  // nullptr: a blank second line
    int textWidth;
    const char* window1;
    const char* window2;  // nullptr: a one-line heading
    int windowWidth;
};

// The A4 columns in print order.
const PageColumn kColumns[] = {
    {F::DocDate, "Date", nullptr, 12, "DocDate", nullptr, 1200},
    {F::BillNo, "Doc No", nullptr, 8, "Doc No", nullptr, 600},
    {F::BillNoNew, "Bill No", nullptr, 8, "Bill No", nullptr, 600},
    {F::Party, "Party ", nullptr, 30, "Party", nullptr, 2300},
    {F::ExciseDBas, "Excise Duty", "Basic", 15, "Excise Duty", "Basic", 1200},
    {F::ExciseDPer, "Excise Duty", "Percentage", 15, "Excise Duty", "Percentage", 1200},
    {F::ExciseDVal, "Excise Duty", "Value", 15, "Excise Duty", "Value", 1200},
    {F::ServiceBas, "Service Tax", "Basic", 15, "Service Tax", "Basic", 1200},
    {F::ServicePer, "Service Tax", "Percentage", 15, "Service Tax", "Percentage", 1200},
    {F::ServiceVal, "Service Tax", "Value", 15, "Service Tax", "Value", 1200},
    {F::EcessVal, "ECess", "Value", 15, "ECess", "Value", 1000},
    {F::HseVal, "HSE Cess", "Value", 15, "HSE Cess", "Value", 1000},
    {F::Vat0Bas, "VAT 0%", "Basic", 15, "VAT 0%", "Basic", 1000},
    {F::Vat4Bas, "VAT 4%", "Basic", 15, "VAT 4%", "Basic", 1000},
    {F::Vat4Val, "VAT 4%", "Value", 15, "VAT 4%", "Value", 1000},
    {F::Vat12Bas, "VAT 12.5%", "Basic", 15, "VAT 12.5%", "Basic", 1000},
    {F::Vat12Val, "VAT 12.5%", "Value", 15, "VAT 12.5%", "Value", 1000},
    {F::VatOthBas, "VAT Other", "Basic", 15, "VAT Other", "Basic", 1000},
    {F::VatOthVal, "VAT Other", "Value", 15, "VAT Other", "Value", 1000},
    {F::CSTBas, "CST", "Basic", 15, "CST", "Basic", 1000},
    {F::CSTVal, "CST", "Value", 15, "CST", "Value", 1000},
    {F::AddAmt, "Add Other", "Value", 15, "Add Other", nullptr, 1000},
    {F::LessAmt, "Less Other", "Value", 15, "Less Other", nullptr, 1000},
    {F::RoundAmt, "Round Amt", "Value", 15, "Round", nullptr, 1000},
    {F::NetAmt, "Net Amt", "Value", 15, "Net Amt", nullptr, 1000},
};

// Canvas positions in twips, 1440 to the inch, which makes the 210 mm of A4 11906. Rules run from
// kLeft to kRuleEnd, company lines are centred between kLeft and kCentreEnd, and kGap separates
// neighbouring columns.
constexpr double kLeft = 360, kRuleEnd = 11520, kCentreEnd = 11880, kGap = 70;
constexpr double kA4Width = 11906;  // the portrait sheet the positions are made for
constexpr int kTextPageLength = 70, kTextHeaderLines = 12;

std::vector<const PageColumn*> shownColumns(const VatPagesCriteria& c)
{
    std::vector<const PageColumn*> out;
    for (const PageColumn& col : kColumns) {
        // The bill number is printed for class 2 only, whatever its switch says.
        if (col.field == F::BillNoNew && c.docClass != 2)
            continue;
        if (c.columns[col.field])
            out.push_back(&col);
    }
    return out;
}

// Window mode keeps every switched-on column: when the amounts do not fit
// beside the bill's own columns (date, numbers, party) up to the right edge,
// the rest continue on a following set of pages that repeats those columns.
std::vector<std::vector<const PageColumn*>> columnSets(const std::vector<const PageColumn*>& shown, double rightEdge)
{
    // These columns are repeated on each set. With Date, Doc No and Party, start becomes 360 +
    // 1270 + 670 + 2370 = 4670.
    std::vector<const PageColumn*> own;
    double start = kLeft;
    for (const PageColumn* col : shown)
        if (!isTaxAmount(col->field)) {
            own.push_back(col);
            start += col->windowWidth + kGap;
        }
    // Begins with one set even when nothing is shown, so at least one page with header and total
    // is drawn.
    std::vector<std::vector<const PageColumn*>> sets{own};
    double x = start;
    bool anyAmount = false;
    for (const PageColumn* col : shown) {
        if (!isTaxAmount(col->field))
            continue;
        // From a start of 4670 and a right edge of 11520, five amounts of 1200 fit, the fifth
        // ending at 10950; the sixth would end at 12220 and opens a new set. The anyAmount test
        // places the first amount even if it is too wide, which avoids a set without amounts.
        if (anyAmount && x + col->windowWidth > rightEdge) {
            sets.push_back(own);
            x = start;
        }
        sets.back().push_back(col);
        x += col->windowWidth + kGap;
        anyAmount = true;
    }
    return sets;
}

QString dmyDashes(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MM-yyyy")); }

QString cityLine()
{
    const Context& c = ctx();
    // The separators are fixed, so an empty company field still leaves its comma or dash in the
    // line.
    return c.gCompCity + QStringLiteral("-") + c.gCompPin + QStringLiteral(", ") + c.gCompState + QStringLiteral(", ")
           + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2;
}

// The pages have no 5 % columns: a line at 5 % is VAT Other, so a printed
// row adds up to its net.
double pageAmount(const TaxAmounts& a, F f)
{
    // A bill with 200 under VAT Other and 1000 at 5 % prints 1200 here, whereas the screen shows
    // the two in separate columns.
    if (f == F::VatOthBas)
        return amountOf(a, F::VatOthBas) + amountOf(a, F::Vat5Bas);
    if (f == F::VatOthVal)
        return amountOf(a, F::VatOthVal) + amountOf(a, F::Vat5Val);
    return amountOf(a, f);
}

QString cellText(const BillRow& b, F f, bool window)
{
    switch (f) {
    case F::DocDate:
        // The text form's month name makes the date 11 characters, which fits its 12-character
        // column.
        return window ? dmyDashes(b.docDate) : QLocale::c().toString(b.docDate, QStringLiteral("dd-MMM-yyyy"));
    case F::BillNo: return b.docNo;
    case F::BillNoNew: return b.billNo;
    case F::Party: return b.partyName;
    default: return FmtNum(pageAmount(b.sums, f), 0);
    }
}

// Window mode ----------------------------------------------------------------

class Drawing {
public:
    // A page wider than the portrait A4 sheet (landscape) moves the right edge,
    // the centre of the company lines and the footer out by the difference.
    Drawing(print::PageCanvas& p, const VatPagesCriteria& c)
        : m_p(p), m_c(c), m_wider(std::max(0.0, p.scaleWidth() - kA4Width))
    {
    }

    // Prints the whole report once per column set, each with all bills and its own total. Page
    // numbers run on across the sets.
    void run(const VatBreakup& r)
    {
        // A canvas 16838 wide gives m_wider = 4932 and a right edge of 16452. The minimum keeps
        // columns on a canvas narrower than the rule end.
        const auto sets = columnSets(shownColumns(m_c), std::min(kRuleEnd + m_wider, m_p.scaleWidth()));
        for (size_t i = 0; i < sets.size(); ++i) {
            m_cols = sets[i];
            if (i > 0)
                nextPage();
            header();
            for (const BillRow& b : r.bills) {
                bill(b);
                pageEnd();
            }
            grandTotal(r.totals);
        }
    }

private:
    void at(double x, double width, const QString& text, int align, double y)
    {
        m_p.print(VXSpcMngW(m_p, x, width, text, align, y));
    }

    // Draws the company lines, period, page number and column captions for the set in m_cols,
    // which must be chosen beforehand. It starts at a fixed height, so it belongs at the top of a
    // fresh page.
    void header()
    {
        const Context& c = ctx();
        m_p.setCurrentX(kLeft);
        m_p.setBold(true);
        m_p.setFontSize(12);
        at(kLeft, kCentreEnd + m_wider - kLeft, c.gCompName, AlignCentre, 360);
        m_p.setFontSize(10);
        double y = m_p.currentY();
        m_p.setBold(false);
        at(kLeft, kCentreEnd + m_wider - kLeft, c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2, AlignCentre, y);
        y = m_p.currentY();
        at(kLeft, kCentreEnd + m_wider - kLeft, cityLine(), AlignCentre, y);
        m_p.setCurrentX(kLeft);
        m_p.setBold(true);
        m_p.print(QStringLiteral("Tax Summery Report."));
        m_p.setCurrentX(kLeft);
        m_p.setBold(false);
        m_p.print(QStringLiteral("From:") + dmyDashes(m_c.from) + QStringLiteral("  To:") + dmyDashes(m_c.to), false);
        m_p.print(QStringLiteral(" Page No:-") + QString::number(m_page));
        y = m_p.currentY();
        m_p.line(kLeft, y, kRuleEnd + m_wider, y);
        double x = kLeft;
        for (const PageColumn* col : m_cols) {
            const int align = col->field == F::Party ? AlignCentre : isTaxAmount(col->field) ? AlignRight : AlignLeft;
            at(x, col->windowWidth, QString::fromLatin1(col->window1), align, y);
            if (col->window2)
                at(x, col->windowWidth, QString::fromLatin1(col->window2), align, m_p.currentY());
            // Net Amt comes last in the table, so nothing needs the position after it.
            if (col->field != F::NetAmt)
                x += col->windowWidth + kGap;
        }
        // A one-line caption such as Net Amt at the end leaves the position at the second caption
        // line; this empty print moves past it before the rule is drawn.
        m_p.print(QString());
        y = m_p.currentY();
        m_p.line(kLeft, y, kRuleEnd + m_wider, y);
    }

    void bill(const BillRow& b)
    {
        // Taken once for the row, since each print moves the current position on.
        const double y = m_p.currentY();
        double x = kLeft;
        for (const PageColumn* col : m_cols) {
            const int align = col->field == F::Party ? AlignCentre : isTaxAmount(col->field) ? AlignRight : AlignLeft;
            at(x, col->windowWidth, cellText(b, col->field, true), align, y);
            if (col->field != F::NetAmt)
                x += col->windowWidth + kGap;
        }
        // With no columns nothing else would move the position down, and the page test would see
        // no progress.
        if (m_cols.empty())
            m_p.print(QString());
    }

    void pageEnd()
    {
        // Keeps three text lines free for the total and its rules, which are printed without a
        // test of their own. With a line height of 240 on a page 16838 high, a position of 16117
        // stays and 16118 turns the page. This also holds after the last bill, so the total can
        // land on a page of its own.
        const double h = m_p.textHeight(QStringLiteral("A"));
        if (std::round(m_p.currentY() + 3 * h) < m_p.scaleHeight())
            return;
        nextPage();
        header();
    }

    // Closes the page and opens a blank one. The caller must draw the header next.
    void nextPage()
    {
        const double y = m_p.currentY();
        // The rule stops 1000 short of the usual end to leave room for the words beside it, and
        // the height is then set back so both stand level.
        m_p.line(kLeft, y, 10520 + m_wider, y);
        m_p.setCurrentX(10550 + m_wider);
        m_p.setCurrentY(y);
        m_p.print(QStringLiteral(" P.T.O. "));
        m_p.newPage();
        ++m_page;
    }

    void grandTotal(const TaxAmounts& totals)
    {
        m_p.setBold(true);
        double y = m_p.currentY();
        m_p.line(kLeft, y, kRuleEnd + m_wider, y);
        y = m_p.currentY();
        double x = kLeft;
        for (const PageColumn* col : m_cols) {
            // Columns without a total still take up their width, which keeps the sums under their
            // amounts.
            if (!isTaxAmount(col->field)) {
                x += col->windowWidth + kGap;
                continue;
            }
            at(x, col->windowWidth, FmtNum(pageAmount(totals, col->field), 0), AlignRight, y);
            x += col->windowWidth + kGap;
        }
        if (m_cols.empty())
            m_p.print(QString());
        m_p.setBold(false);
        y = m_p.currentY();
        m_p.line(kLeft, y, kRuleEnd + m_wider, y);
    }

    print::PageCanvas& m_p;
    // Held by reference, like the canvas, so both must outlive the run.
    const VatPagesCriteria& m_c;
    const double m_wider;
    std::vector<const PageColumn*> m_cols;
    int m_page = 1;
};

// Text mode ------------------------------------------------------------------

QStringList textHeader(const VatPagesCriteria& c, const std::vector<const PageColumn*>& cols, int page)
{
    const Context& x = ctx();
    const int len = static_cast<int>(x.gCompName.size());
    // Indents the double-width name: 20 characters give (110 - 40) / 4 = 17.5, rounded to 18
    // blanks. Halves go to the even number in the default rounding mode, so 22 characters give 16.
    // From 54 characters on there is no indent.
    const int lead = len >= 54 ? 0 : std::max(0, static_cast<int>(std::nearbyint((110.0 - 2.0 * len) / 4.0)));
    QString head1, head2;
    for (const PageColumn* col : cols) {
        const int align = col->field == F::Party ? AlignCentre : isTaxAmount(col->field) ? AlignRight : AlignLeft;
        head1 += VxSpcmnge(col->textWidth, QString::fromLatin1(col->text1), align);
        // A caption without a second line is padded to full width, or the later captions would
        // slide left.
        head2 += col->text2 ? VxSpcmnge(col->textWidth, QString::fromLatin1(col->text2), align) : Spc(col->textWidth);
    }
    const QString rule = RepStr(QStringLiteral("-"), 80);
    // These must stay 12 lines, because the page length in vatA4Lines() counts on them.
    return {QString(),
            QString(),
            Spc(lead) + kDoubleWidth + x.gCompName,
            VxSpcmnge(80, x.gCompAdd1 + QStringLiteral(" ") + x.gCompAdd2, AlignCentre),
            VxSpcmnge(80, cityLine(), AlignCentre),
            QString(),
            kNormal + QStringLiteral("Tax Summery Report."),
            QStringLiteral("From:") + dmyDashes(c.from) + QStringLiteral("  To:") + dmyDashes(c.to) + Spc(30)
                + QStringLiteral(" Page No:- ") + QString::number(page),
            kNormal + rule,
            kCondensed + head1,
            kCondensed + head2,
            kNormal + rule};
}

} // namespace

void drawVatPages(print::PageCanvas& canvas, const VatBreakup& r, const VatPagesCriteria& c)
{
    Drawing(canvas, c).run(r);
}

// Errors are shown here and not passed on, so the caller cannot tell a failed print from a
// finished one. A failure while drawing skips endDoc().
void printVatPages(const VatBreakup& r, const VatPagesCriteria& c)
{
    try {
        std::unique_ptr<print::PageCanvas> canvas = print::printers().beginDocument(QStringLiteral("Tax Summery Report."));
        drawVatPages(*canvas, r, c);
        canvas->endDoc();
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("(Displaying) ") + QString::number(e.number) + QStringLiteral(" ") + e.description,
                   ui::vbInformation, QStringLiteral("Information Message"));
    }
}

QStringList vatA4Lines(const VatBreakup& r, const VatPagesCriteria& c)
{
    const std::vector<const PageColumn*> cols = shownColumns(c);
    // Captures by reference, which holds because the pages are built completely before this
    // function returns.
    const auto header = [&](int page) { return textHeader(c, cols, page); };
    // The page test runs after each bill: 3 lines are kept free below the last
    // bill of a page, so a page holds 12 header lines, 55 bills and the footer.
    printing::textbill::ReportPages pages(kTextPageLength - 3, 1, header, header);
    pages.setFooter([](int) {
        // 60 dashes, 8 characters of text and 12 dashes make the same 80 characters as the rules.
        return QStringList{kNormal + RepStr(QStringLiteral("-"), 60) + QStringLiteral(" P.T.O. ")
                           + RepStr(QStringLiteral("-"), 12)};
    });
    pages.begin();
    for (const BillRow& b : r.bills) {
        // Bill lines are not split into sets: Date, Doc No, Party and Net Amt make 12 + 8 + 30 +
        // 15 = 65 characters, and each further amount adds 15.
        QString line = kCondensed;
        for (const PageColumn* col : cols)
            line += isTaxAmount(col->field) ? VxSpcmnge(col->textWidth, cellText(b, col->field, false), AlignRight)
                                            : VxSpcmnge(col->textWidth, cellText(b, col->field, false), AlignLeft);
        pages.line(line);
    }
    QString total = kCondensed;
    for (const PageColumn* col : cols)
        total += isTaxAmount(col->field) ? VxSpcmnge(col->textWidth, FmtNum(pageAmount(r.totals, col->field), 0), AlignRight)
                                         : Spc(col->textWidth);
    const QString rule = kNormal + RepStr(QStringLiteral("-"), 80);
    // Rule, total and rule use the three lines kept free: 12 header lines and 55 bills make 67,
    // and these bring the page to 70.
    pages.lineNoBreak(rule);
    pages.lineNoBreak(total);
    pages.lineNoBreak(rule);
    return pages.lines();
}

bool printVatA4Text(const VatBreakup& r, const VatPagesCriteria& c)
{
    // The lines are complete before printing starts, and the result is that of printTextReport().
    return printTextReport({kVatA4File, TextFolder::Print, TextPrinter::Company}, vatA4Lines(r, c));
}

} // namespace vv::reports
