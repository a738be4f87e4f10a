/*
 * Turns ledger rows into printer text and into screen lines. For print, ledgerText pulls the rows
 * through a callback, writes the headings when the first row arrives, lets LedgerBody print each
 * row and add it to the sums, and closes with a footer made from those sums. For the screen,
 * ledgerRowLines and ledgerTotalLines append cells in the order of the LedgerColumn values. Both
 * ways share the amount texts, where the sign of an inner or balance amount becomes Dr or Cr.
 */
#include "reports/books/ledgertext.h"

#include "common/context.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "printing/textbill/fields.h"

#include <cmath>

namespace vv::reports {

using printing::textbill::C;
using printing::textbill::kCondensed;
using printing::textbill::kDoubleWidth;
using printing::textbill::kNormal;
using printing::textbill::L;
using printing::textbill::plainNumber;
using printing::textbill::R;
using printing::textbill::rule;

namespace {

// Zero counts as Dr here; innerText and balanceText return an empty text for zero before they ask
// for a side.
QString sideOf(double v) { return v < 0 ? QStringLiteral("Cr") : QStringLiteral("Dr"); }

// Centres the name on an 80-column line. Double-width letters take two columns each, so n letters
// need (80 - 2n) / 2 = 40 - n blanks in front, set before the width changes: a 10-letter name gets
// 30 blanks and fills 20 columns.
QString companyLine()
{
    const QString name = ctx().gCompName;
    return Spc(40 - static_cast<int>(name.size())) + kDoubleWidth + name;
}

QString periodLine(const LedgerHeading& h, int page, int pages)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("  From:") + h.from.toString(f) + QStringLiteral("  To:") + h.to.toString(f)
           + QStringLiteral("   Page ") + QString::number(page) + QStringLiteral(" Of ") + QString::number(pages);
}

QStringList head1(const LedgerHeading& h, int page, int pages)
{
    const Context& c = ctx();
    return {QString(),
            companyLine(),
            C(80, c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2),
            C(80, c.gCompCity + QStringLiteral("-") + c.gCompPin + QStringLiteral(", ") + c.gCompState
                      + QStringLiteral(", ") + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone
                      + QStringLiteral(", ") + c.gCompLine2),
            QString(),
            h.title + h.accountName,
            periodLine(h, page, pages)};
}

QStringList head2(const LedgerHeading& h, int page, int pages)
{
    return {QString(), companyLine(), QString(), h.title + h.accountName, periodLine(h, page, pages)};
}

// The prefix holds printer codes and stays outside the padded width, so the codes do not push the
// amounts out of line.
QString sumLine(const QString& prefix, int width, const QString& caption, double dr, double cr)
{
    return prefix + R(width, caption) + R(13, FmtNum(dr, 2)) + QStringLiteral(" ") + R(13, FmtNum(cr, 2));
}

// Starts with the normal-width code because a body row leaves the printer in condensed mode. The
// total lines on the last page use a narrower caption, 36 instead of 45, as they print in a wider
// type.
QStringList footer(const LedgerSums& s, bool last)
{
    QStringList out{kNormal + rule(80),
                    sumLine(QString(), 45, QStringLiteral("Page Total without opening balance :"), s.periodDr,
                            s.periodCr),
                    sumLine(QString(), 45, QStringLiteral("Page Total with opening balance :"), s.grandDr, s.grandCr),
                    rule(80)};
    if (last) {
        const QString wide = kCondensed + kDoubleWidth;
        out << sumLine(wide, 36, QStringLiteral("Period Total:"), s.periodDr, s.periodCr)
            << sumLine(wide, 36, QStringLiteral("Grand Total:"), s.grandDr, s.grandCr);
    }
    return out;
}

} // namespace

QStringList ledgerHeadingText(const LedgerHeading& heading, int page, int pages, bool firstPageForm)
{
    return firstPageForm ? head1(heading, page, pages) : head2(heading, page, pages);
}

// The side replaces the minus sign: -600 gives "600.00Cr", or "600Cr" when plain.
QString innerText(double v, bool plain)
{
    if (v == 0)
        return QString();
    return (plain ? plainNumber(std::fabs(v)) : FmtNum(std::fabs(v), 2)) + sideOf(v);
}

QString amountText(double amount) { return amount == 0 ? QString() : FmtNum(amount, 2); }

QString balanceText(double balance) { return balance == 0 ? QString() : FmtNum(std::fabs(balance), 2) + sideOf(balance); }

namespace {

// The column heading and the body lines of a page group, a row at a time.
class LedgerBody {
public:
    // Keeps a reference to the caller's function, not a copy, so a body must not outlive the call
    // that supplied it.
    explicit LedgerBody(const std::function<void(const QString&)>& line) : m_line(line) {}
    LedgerSums sums;

    void head()
    {
        m_line(rule(80));
        m_line(kCondensed + QStringLiteral(" ") + L(8, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo "))
               + L(8, QStringLiteral("DocType ")) + kNormal + L(25, QStringLiteral("Particulars"))
               + R(7, QStringLiteral("InnerCol")) + R(13, QStringLiteral("Dr Amt ")) + R(12, QStringLiteral("Cr Amt"))
               + R(8, QStringLiteral("Bal Amt")));
        m_line(rule(80));
    }

    // Prints one row, switching between condensed and normal type so that the columns fit the
    // line. Particulars are cut to 25 characters, and an invalid date leaves its column blank.
    // Narration and cheque lines follow the row, then the row is added to the sums that the footer
    // reads.
    void row(const LedgerRow& r)
    {
        const QString indent = kCondensed + Spc(23);
        const QString date = r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yy")) : QString();
        m_line(kCondensed + QStringLiteral(" ") + L(8, date) + QStringLiteral(" ") + L(9, r.docNo) + L(5, r.docType)
               + kNormal + L(25, r.particulars.left(25)) + kCondensed + QStringLiteral(" ")
               + R(13, innerText(r.innerCol, false)) + kNormal + R(12, amountText(r.drAmt)) + QStringLiteral(" ")
               + R(12, amountText(r.crAmt)) + kCondensed + QStringLiteral(" ") + R(15, balanceText(r.balAmt)));
        if (!r.narration.isEmpty()) {
            const QString text = VxRemSpc(r.narration);
            // Cuts the narration by length and not at word ends: 100 characters give pieces of 42,
            // 42 and 16.
            for (qsizetype i = 0; i < text.size(); i += 42)
                m_line(indent + text.mid(i, 42));
        }
        if (!r.chNo.isEmpty())
            m_line(indent + r.chBank + QStringLiteral("  Ch.No ") + r.chNo);
        sums.add(r);
    }

private:
    const std::function<void(const QString&)>& m_line;
};

} // namespace

void ledgerText(const LedgerRows& rows, const LedgerHeading& heading, int firstPage,
                const std::function<void(const QString&)>& line)
{
    // One page group: the build writes page 1 on every row.
    const int pages = 1;
    // A first page of 0 or less is taken as 1; with 2 the loop never starts and nothing is
    // printed.
    for (int page = std::max(firstPage, 1); page <= pages; ++page) {
        LedgerBody body(line);
        bool started = false;
        // The headings wait for the first row, so that a run without rows gives neither heading
        // nor footer.
        rows([&](const LedgerRow& r) {
            if (!started) {
                started = true;
                for (const QString& l : page == 1 ? head1(heading, page, pages) : head2(heading, page, pages))
                    line(l);
                body.head();
            }
            body.row(r);
        });
        if (!started)
            continue;
        for (const QString& l : footer(body.sums, page == pages))
            line(l);
    }
}

// The order must match LedgerColumn, whose values pick out cells and columns elsewhere. The id
// columns have width 0: they carry values for the code and take no room on the screen.
std::vector<ScreenColumn> ledgerColumns()
{
    const Qt::Alignment right = Qt::AlignRight;
    return {{QStringLiteral("Date"), 1100},        {QStringLiteral("Doc No"), 900},
            {QStringLiteral("Type"), 750},         {QStringLiteral("Particulars"), 2500},
            {QStringLiteral("Inner Col"), 1300, right}, {QStringLiteral("Debit Amt"), 1400, right},
            {QStringLiteral("Credit Amt"), 1400, right}, {QStringLiteral("Balance Amt"), 1600, right},
            {QStringLiteral("TrnId"), 0},          {QStringLiteral("DocId"), 0},
            {QStringLiteral("MdlId"), 0}};
}

// Appends the row's own line, then a narration and a cheque line when those texts are not empty.
// Zero amounts become a single blank. A balance of -250 shows as "250.00Cr" and is marked red.
void ledgerRowLines(const LedgerRow& r, std::vector<ScreenLine>& out)
{
    const QString b = QStringLiteral(" ");
    ScreenLine line;
    line.cells = {r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                  r.docNo,
                  r.docType,
                  r.particulars,
                  r.innerCol == 0 ? b : innerText(r.innerCol, true),
                  r.drAmt == 0 ? b : FmtNum(r.drAmt, 2),
                  r.crAmt == 0 ? b : FmtNum(r.crAmt, 2),
                  r.balAmt == 0 ? b : balanceText(r.balAmt),
                  QString::number(r.trnId),
                  QString::number(r.docId),
                  QString()};
    if (r.balAmt < 0)
        line.redColumns.push_back(colBalance);
    out.push_back(std::move(line));
    if (!r.narration.isEmpty())
        out.push_back({{QString(), b, b, VxRemSpc(r.narration), b, b, b, b, b, b}, {}, {}});
    if (!r.chNo.isEmpty())
        out.push_back({{QString(), b, b, r.chBank + QStringLiteral("  Ch.No. ") + r.chNo, b, b, b, b, b, b}, {}, {}});
}

// Must agree with the tests in ledgerRowLines, so the flags have to mean that the stored text is
// not empty. A row with a narration and no cheque counts 1 + 1 + 0 = 2.
int ledgerRowLineCount(bool hasNarration, bool hasCheque) { return 1 + int(hasNarration) + int(hasCheque); }

// Appends exactly two lines; kLedgerTotalLines has to change with it.
void ledgerTotalLines(const LedgerSums& sums, std::vector<ScreenLine>& out)
{
    const QString b = QStringLiteral(" ");
    const std::vector<int> bold{colInner, colDebit, colCredit};
    out.push_back({{QString(), b, b, b, QStringLiteral("Period Total"), plainNumber(sums.periodDr),
                    plainNumber(sums.periodCr), b, b, b},
                   bold, {}});
    out.push_back({{QString(), b, b, b, QStringLiteral("Grand Total"), plainNumber(sums.grandDr),
                    plainNumber(sums.grandCr), b, b, b},
                   bold, {}});
}

} // namespace vv::reports
