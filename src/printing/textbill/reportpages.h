#pragma once
// The counted pages of the statements' text prints (trial balance, schedule,
// profit and loss, balance sheet, the A4 VAT computation): a page length in
// lines, a line counter, and a page break as soon as the counter reaches the
// length: the footer (not counted), then the header of a later page.
//
//   - The first page has its own header, later pages another; the counter
//     stands at the header's line count after it.
//   - Footer: chr 18 and 80 "-", 60 blanks and "Page No : n" right in 18, an
//     empty line.
//   - Selected pages: below the start page nothing is written, but every
//     line, break and page number is counted as if it were; writing starts
//     with the later-page header of the start page. A start page of 0 or 1
//     writes every page.
//   - A report may give a footer of its own (setFooter).
//   - finish() fills the last page with empty lines to the page length and
//     writes its footer.
//
// The lines go out through reports/common/textreport (code page, CR LF, the
// port); this class only lays them out.

#include <QString>
#include <QStringList>
#include <functional>

namespace vv::printing::textbill {

class ReportPages {
public:
    // The header of a page by its number.
    using Header = std::function<QStringList(int page)>;

    ReportPages(int pageLength, int startPage, Header firstHeader, Header laterHeader);
    // A footer of the report's own in place of the statements' page-number footer.
    void setFooter(Header footer) { m_footer = std::move(footer); }

    // The first page's header; call once before the body.
    void begin();
    // A counted line, with the page-break test.
    void line(const QString& text);
    // A counted line without the page-break test (a closing rule).
    void lineNoBreak(const QString& text);
    // Empty lines to the page length, then the footer.
    void finish();

    int page() const { return m_page; }
    int counter() const { return m_counter; }
    const QStringList& lines() const { return m_lines; }

private:
    void write(const QString& text);
    void footer();
    void laterHeader();

    int m_length;
    int m_start;
    Header m_first, m_later, m_footer;
    int m_page = 1;
    int m_counter = 0;
    bool m_on = true;
    QStringList m_lines;
};

// The company lines of a statement's heading: an empty line, the name in
// double width from column 41 - its length (column 1 when longer than 40),
// the address and the city line centred in 80.
QStringList statementCompanyLines();
// Line 2 of the headings alone.
QString statementCompanyName();

// Amounts of the statements, kept in whole paise.
qint64 toPaise(double amount);
// "#########0.00" of paise; blank for 0 when `blankZero`.
QString paiseText(qint64 paise, bool blankZero);

} // namespace vv::printing::textbill
