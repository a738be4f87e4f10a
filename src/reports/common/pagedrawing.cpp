/*
 * Draws a cash or bank ledger on a page canvas, and on the default printer reports failures step
 * by step. Drawing.draw runs the heading, body and footer. Cash rows go through CashBookWalk,
 * which calls back into the Drawing as its visitor, while bank rows are drawn directly. Both end
 * in fields, which tests for the sheet's end before each line and keeps m_headingPage in step with
 * the canvas. Page totals gather row by row and are added to the run totals in the footer. The
 * bank book is first drawn on a measuring canvas, because its heading states the number of sheets.
 */
#include "reports/common/pagedrawing.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "platform/print/printers.h"
#include "printing/textbill/fields.h"

#include <cmath>
#include <functional>
#include <optional>

namespace vv::reports {

using printing::textbill::C;
using printing::textbill::L;
using printing::textbill::plainNumber;
using printing::textbill::R;
using printing::textbill::rule;

namespace {

enum class Align { Left, Right, Whole };

// x is a canvas position and width a count of characters; a width of 0 makes fields print the text
// unfitted.
struct Column {
    double x;
    int width;
    Align align;
};

// A field fitted to its column; a Whole column prints a label of more than
// its width whole and right-aligns a shorter one.
QString fit(const Column& c, const QString& text)
{
    switch (c.align) {
    case Align::Left:
        return L(c.width, text);
    case Align::Right:
        return R(c.width, text);
    case Align::Whole:
        return text.size() > c.width ? text : R(c.width, text);
    }
    return text;
}

// Column tables of the two books.
const std::vector<Column> kCashRow{{400, 10, Align::Left},  {1300, 9, Align::Left},   {2700, 6, Align::Left},
                                   {3500, 40, Align::Left}, {6600, 15, Align::Right}, {8000, 15, Align::Right},
                                   {9400, 15, Align::Right}};
const std::vector<Column> kCashBreak{{3500, 40, Align::Left}, {8000, 15, Align::Right}, {9400, 15, Align::Right}};
const std::vector<Column> kCashBreakRule{{3500, 95, Align::Left}};
const std::vector<Column> kCashClosing{{3500, 40, Align::Left}, {8100, 15, Align::Right}, {9400, 15, Align::Right}};
const std::vector<Column> kBankRow{{400, 10, Align::Left},  {1300, 6, Align::Left},   {1800, 6, Align::Left},
                                   {2800, 40, Align::Left}, {5500, 15, Align::Right}, {6800, 15, Align::Right},
                                   {8100, 15, Align::Right}, {9400, 15, Align::Right}};
const std::vector<Column> kNote{{0, 0, Align::Left}};  // placed by the caller's x
// The label column is Whole because its labels vary in length: "Page Total without opening balance
// :" has 36 characters and prints in full from 2800, while "Grand Total :" has 13 and is
// right-aligned in 15.
const std::vector<Column> kTotals{{2800, 15, Align::Whole}, {6800, 15, Align::Right}, {8100, 15, Align::Right}};

class Drawing : public CashBookVisitor {
public:
    // Both arguments are held by reference, so the canvas and the description must outlive the
    // Drawing.
    Drawing(print::PageCanvas& canvas, const BookDrawing& d) : m_c(canvas), m_d(d) {}

    using Step = std::function<void()>;
    // By default a step simply runs and its exceptions reach the caller, as drawBook needs;
    // printBook installs a guard that reports them and carries on.
    std::function<void(const QString& step, const Step&)> guard = [](const QString&, const Step& s) { s(); };

    // The rows are read as they are drawn; a page group without rows draws nothing.
    void draw(const LedgerRows& rows)
    {
        m_c.setFontSize(10);
        m_paper = m_c.scaleHeight();
        m_lineHeight = m_c.textHeight(QStringLiteral("A"));
        const int pages = 1;  // the build writes page 1 on every row
        // With a single page, a firstPage of 2 or more skips the loop altogether and only endDoc
        // runs; 0 or a negative value is treated as 1.
        for (int page = std::max(m_d.firstPage, 1); page <= pages; ++page) {
            m_pageTotals = {};
            bool started = false;
            const auto start = [&] {
                // Set before the heading is attempted, so a heading whose failure the guard
                // swallows is not tried again on every later row.
                started = true;
                if (page > std::max(m_d.firstPage, 1))
                    m_c.newPage();
                guard(page == 1 ? QStringLiteral("(Print Head1W)") : QStringLiteral("(Print Head2W)"),
                      [&] { page == 1 ? head1() : head2(); });
            };
            guard(QStringLiteral("(Print DetailW)"), [&] { detail(rows, start, started); });
            // started is set by the first row, so a body that fails part way under a catching
            // guard still gets its footer, with the totals of the rows drawn so far.
            if (started)
                guard(QStringLiteral("(Print FooterW)"), [&] { footer(page == pages); });
        }
        m_c.endDoc();
    }

    // Cash book body, by the walker.
    void periodBreak(const CarryForward& s) override
    {
        const QString text = plainNumber(s.balance) + s.label();
        // The closing balance stands in the column of its own side, and the opening line below
        // swaps sides. A credit side of 500 prints at 9400 on the closing line and at 8000, marked
        // Dr, on the opening line.
        fields(kCashBreak, {QStringLiteral("Closing Balance C/F"), s.debitSide() != 0 ? text : QString(),
                            s.creditSide() != 0 ? text : QString()});
        fields(kCashBreakRule, {rule(95)});
        fields(kCashBreak, {QStringLiteral("Opening Balance B/F"),
                            s.creditSide() != 0 ? plainNumber(s.creditSide()) + QStringLiteral(" Dr") : QString(),
                            s.debitSide() != 0 ? plainNumber(s.debitSide()) + QStringLiteral(" Cr") : QString()});
    }

    void row(const LedgerRow& r, size_t) override
    {
        // The sign moves into the suffix: -250 prints as 250 with " Cr", 250 with " Dr", and 0
        // leaves the column blank.
        const QString inner = r.innerCol == 0 ? QString()
                                              : plainNumber(std::fabs(r.innerCol))
                                                    + (r.innerCol < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
        fields(kCashRow, {date(r), QStringLiteral(" ") + r.docNo, QStringLiteral(" ") + r.docType,
                          r.particulars.left(40), inner, amount(r.drAmt), amount(r.crAmt)});
        notes(r, 3500, VxRemSpc(r.narration));
        m_pageTotals.add(r);
    }

    // Draws nothing; the carry-forward is kept until footer prints it beneath the body.
    void closing(const CarryForward& s, const LedgerSums&) override { m_closing = s; }

private:
    static QString date(const LedgerRow& r)
    {
        return r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yy")) : QString();
    }
    static QString amount(double v) { return v == 0 ? QString() : plainNumber(v); }

    QString companyLine(int width) const { return C(width, ctx().gCompName); }

    QString periodLine() const
    {
        const QString f = QStringLiteral("dd/MM/yyyy");
        QString s = QStringLiteral("       From:") + m_d.from.toString(f) + QStringLiteral("  To:") + m_d.to.toString(f)
                    + Spc(80) + QStringLiteral("Page ") + QString::number(m_c.page());
        if (m_d.book == DrawnBook::Cash)
            return s;
        // The larger number is taken so that the count never falls below the page. With m_sheets
        // still at 1, as in the counting run, the third sheet reads "Page 3 Of 3".
        return s + QStringLiteral(" Of ") + QString::number(std::max(m_sheets, m_c.page()));
    }

    // Heading lines are drawn where the heading stands, outside the page-end test.
    void raw(const QString& text) { m_c.print(text); }

    void companyName()
    {
        // Ends at size 10 and not bold whatever was set before, which is why head2 saves the font
        // around it.
        m_c.setBold(true);
        m_c.setFontSize(12);
        raw(companyLine(120));
        m_c.setFontSize(10);
        m_c.setBold(false);
    }

    void head1()
    {
        const Context& c = ctx();
        raw(QString());
        companyName();
        raw(C(140, c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2));
        raw(C(140, c.gCompCity + QStringLiteral("-") + c.gCompPin + QStringLiteral(", ") + c.gCompState
                       + QStringLiteral(", ") + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone
                       + QStringLiteral(", ") + c.gCompLine2));
        raw(QString());
        raw(drawnTitle(m_d) + m_d.accountName);
        raw(periodLine());
        // Marks this sheet as headed; without it the first line through pageBreak would add the
        // continuation heading beneath this one.
        m_headingPage = m_c.page();
    }

    void head2()
    {
        // A sheet can end while notes are printing at size 8 or totals in bold, so the font is
        // saved here and put back for the interrupted line.
        const double size = m_c.fontSize();
        const bool bold = m_c.bold();
        m_c.setFontSize(10);
        m_c.setBold(false);
        raw(QString());
        companyName();
        raw(QString());
        raw(drawnTitle(m_d) + m_d.accountName);
        raw(periodLine());
        if (m_d.book == DrawnBook::Cash) {
            raw(rule(150));
            raw(QString());
        }
        // The heading is printed with raw, not fields, because until this is set pageBreak would
        // see an unheaded sheet and call head2 again without end.
        m_headingPage = m_c.page();
        m_c.setFontSize(size);
        m_c.setBold(bold);
    }

    // The page-end test: a line that would reach the sheet's end goes to the
    // next sheet, which starts with the continuation heading.
    double pageBreak(double y)
    {
        // A line that exactly touches the end also moves on: with a height of 15840 and lines of
        // 240, y = 15600 already breaks. m_lineHeight is measured at the body's size and serves
        // the size 8 notes too.
        if (y + m_lineHeight >= m_paper) {
            m_c.newPage();
            y = m_c.currentY();
        }
        // Comparing page numbers, not relying on the branch above, also catches a sheet change
        // that happened elsewhere. The new y lies below the heading just drawn.
        if (m_c.page() != m_headingPage) {
            head2();
            y = m_c.currentY();
        }
        return y;
    }

    // One line of fields at their columns.
    void fields(const std::vector<Column>& cols, const QStringList& texts, double x0 = 0)
    {
        // Tested once for the whole line, so its fields cannot be split between two sheets.
        const double y = pageBreak(m_c.currentY());
        for (size_t i = 0; i < cols.size() && i < static_cast<size_t>(texts.size()); ++i) {
            // Each field is put back on the same y, since printing may have moved the position.
            m_c.setCurrentY(y);
            m_c.setCurrentX(cols[i].x + x0);
            m_c.print(cols[i].width > 0 ? fit(cols[i], texts[static_cast<int>(i)]) : texts[static_cast<int>(i)],
                      false);
        }
        m_c.setCurrentX(0);
        // Advances by the height of the current font, so notes at size 8 sit closer together than
        // rows at size 10.
        m_c.setCurrentY(y + m_c.textHeight(QStringLiteral("A")));
    }
    void text(const QString& t) { fields(kNote, {t}); }

    // Narration and cheque at font size 8, whole, at `x`.
    void notes(const LedgerRow& r, double x, const QString& narration)
    {
        m_c.setFontSize(8);
        if (!narration.isEmpty())
            fields(kNote, {narration}, x);
        if (!r.chNo.isEmpty())
            fields(kNote, {r.chBank + QStringLiteral("  Ch.No. ") + r.chNo}, x);
        // Returns to the body's fixed size, not to a saved one, so notes must be called from text
        // at size 10.
        m_c.setFontSize(10);
    }

    // The body; `start` draws the heading before the first row.
    void detail(const LedgerRows& rows, const std::function<void()>& start, const bool& started)
    {
        // The walker exists only for the cash book, where it calls periodBreak, row and closing on
        // this object; the bank book has no period breaks.
        std::optional<CashBookWalk> walk;
        if (m_d.book == DrawnBook::Cash)
            walk.emplace(m_d.period, *this);
        rows([&](const LedgerRow& r) {
            // started refers to the flag in draw that start sets, so the headings are drawn once,
            // at the first row, and a run without rows leaves the sheet blank.
            if (!started) {
                start();
                columnHeads();
            }
            if (walk)
                walk->add(r);
            else
                bankRow(r);
        });
        // Has to follow the last row and precede the footer, which prints the closing figures the
        // walker hands over.
        if (walk)
            walk->finish();
    }

    void columnHeads()
    {
        // Measured again now that the heading has changed the font and restored it, since
        // pageBreak relies on this height for the lines that follow.
        m_lineHeight = m_c.textHeight(QStringLiteral("A"));
        text(rule(150));
        m_c.setBold(true);
        if (m_d.book == DrawnBook::Cash)
            text(Spc(7) + L(10, QStringLiteral("Date")) + L(12, QStringLiteral(" DocNo ")) + R(11, QStringLiteral("DocType "))
                 + L(50, QStringLiteral("Particulars")) + R(15, QStringLiteral("InnerCol")) + R(15, QStringLiteral("Dr Amt"))
                 + R(15, QStringLiteral("Cr Amt")));
        else
            text(Spc(7) + L(10, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo ")) + L(9, QStringLiteral("DocType "))
                 + L(40, QStringLiteral("Particulars")) + R(15, QStringLiteral("InnerCol")) + R(15, QStringLiteral("Dr Amt"))
                 + R(15, QStringLiteral("Cr Amt")) + R(15, QStringLiteral("Bal Amt")));
        m_c.setBold(false);
        text(rule(150));
    }

    // Unlike a cash row, the balance comes with the row itself, the inner amount carries no Dr or
    // Cr, and the narration is printed without passing through VxRemSpc.
    void bankRow(const LedgerRow& r)
    {
        const QString bal = r.balAmt == 0 ? QString()
                                          : plainNumber(std::fabs(r.balAmt))
                                                + (r.balAmt < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
        fields(kBankRow, {date(r), QStringLiteral(" ") + r.docNo, QStringLiteral(" ") + r.docType, r.particulars,
                          amount(r.innerCol), amount(r.drAmt), amount(r.crAmt), bal});
        notes(r, 2800, r.narration);
        m_pageTotals.add(r);
    }

    // Uses plainNumber directly, so a total of 0 is printed, whereas amount would leave it blank.
    void totals(const QString& label, double dr, double cr)
    {
        fields(kTotals, {label, plainNumber(dr), plainNumber(cr)});
    }

    void footer(bool last)
    {
        if (m_d.book == DrawnBook::Cash) {
            const QString text = plainNumber(m_closing.balance) + m_closing.label();
            fields(kCashClosing, {QStringLiteral("Closing Balance C/F"), m_closing.debitSide() != 0 ? text : QString(),
                                  m_closing.creditSide() != 0 ? text : QString()});
        }
        text(rule(150));
        const LedgerSums& p = m_pageTotals;
        totals(QStringLiteral("Page Total without opening balance :"), p.periodDr, p.periodCr);
        totals(m_d.book == DrawnBook::Cash ? QStringLiteral("Page total with opening balance :")
                                           : QStringLiteral("PAge total with opening balance :"),
               p.grandDr, p.grandCr);
        // Added before the last-page block, so the periodic and grand totals include the page
        // being closed.
        m_run.periodDr += p.periodDr;
        m_run.periodCr += p.periodCr;
        m_run.grandDr += p.grandDr;
        m_run.grandCr += p.grandCr;
        text(rule(150));
        m_c.setBold(true);
        if (last) {
            totals(QStringLiteral("Periodic Total :"), m_run.periodDr, m_run.periodCr);
            totals(QStringLiteral("Grand Total :"), m_run.grandDr, m_run.grandCr);
        }
        m_c.setBold(false);
    }

public:
    // The sheets the whole drawing takes, for the bank book's "Page n Of N".
    void setSheets(int sheets) { m_sheets = sheets; }

private:
    print::PageCanvas& m_c;
    const BookDrawing& m_d;
    int m_sheets = 1;
    double m_paper = 0, m_lineHeight = 0;
    // Page number of the sheet that last received a heading; the starting 0 stands for none yet.
    int m_headingPage = 0;
    // m_pageTotals is cleared for each page in draw, while m_run lasts as long as the Drawing, so
    // each print needs a fresh object.
    LedgerSums m_pageTotals, m_run;
    CarryForward m_closing;
};

} // namespace

QString drawnTitle(const BookDrawing& d)
{
    // The period matters only for the cash book. The leading spaces indent the heading line, and
    // printBook trims them for the document name.
    if (d.book == DrawnBook::Bank)
        return QStringLiteral("       Bank Ledger of ");
    return d.period == CashPeriod::Daily ? QStringLiteral("       Daily Cash Ledger of ")
                                         : QStringLiteral("       Monthly Cash Ledger of ");
}

namespace {
// The bank book names the count of its sheets on every one: a dry run on a
// canvas that measures as the real one does counts them first.
int sheetsOf(print::PageCanvas& canvas, const LedgerRows& rows, const BookDrawing& d)
{
    // The cash heading prints no sheet count, so its rows need not be read an extra time.
    if (d.book != DrawnBook::Bank)
        return 1;
    print::MeasuringCanvas dry(canvas);
    // Reads every row once before the real drawing, so rows must deliver the same sequence when
    // called again. The dry run states a provisional count in its headings, which alters their
    // text but not their number of lines.
    Drawing(dry, d).draw(rows);
    return dry.page();
}
} // namespace

void drawBook(print::PageCanvas& canvas, const LedgerRows& rows, const BookDrawing& d)
{
    Drawing drawing(canvas, d);
    // The count must be set before draw, because the very first heading already prints it.
    drawing.setSheets(sheetsOf(canvas, rows, d));
    drawing.draw(rows);
}

void drawBook(print::PageCanvas& canvas, const std::vector<LedgerRow>& rows, const BookDrawing& d)
{
    drawBook(canvas, heldRows(rows), d);
}

void printBook(const std::vector<LedgerRow>& rows, const BookDrawing& d) { printBook(heldRows(rows), d); }

void printBook(const LedgerRows& rows, const BookDrawing& d)
{
    std::unique_ptr<print::PageCanvas> canvas;
    ErrInfo failed;
    try {
        canvas = print::printers().beginDocument(drawnTitle(d).trimmed() + QStringLiteral(" ") + d.accountName);
    } catch (...) {
        // The error is kept, not shown, because whether anything should be reported depends on
        // there being rows to draw.
        failed = currentErrInfo();
    }
    if (!canvas) {
        // Without a printer every drawing step fails in turn (a run without rows draws none).
        bool any = false;
        // Mirrors draw, where a firstPage above 1 prints no page and so has no step that could
        // fail.
        if (d.firstPage <= 1)
            rows([&any](const LedgerRow&) { any = true; });
        if (any)
            for (const char* step : {"(Print Head1W)", "(Print DetailW)", "(Print FooterW)"})
                showNamedError(QString::fromLatin1(step), failed);
        return;
    }
    Drawing drawing(*canvas, d);
    try {
        drawing.setSheets(sheetsOf(*canvas, rows, d));
    } catch (...) {
        // The count is only for the heading; the drawing itself reports its failures.
    }
    // Each step is caught separately, so a failed heading is reported and the body still follows.
    // The heading runs inside the body step but under its own guard.
    drawing.guard = [](const QString& step, const Drawing::Step& s) {
        try {
            s();
        } catch (...) {
            showNamedError(step, currentErrInfo());
        }
    };
    // Catches what lies outside the guarded steps, such as the initial measuring and endDoc.
    try {
        drawing.draw(rows);
    } catch (...) {
        showNamedError(QStringLiteral("(Print LedgerW)"), currentErrInfo());
    }
}

} // namespace vv::reports
