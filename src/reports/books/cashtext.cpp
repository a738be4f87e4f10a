/*
 * Turns a run of ledger rows into fixed-width printer lines and into ten-cell screen lines. For
 * the text, rows stream through a CashBookWalk into TextBody, which prints the headings before its
 * first line, then the breaks and rows, and gathers the sums. The footer follows once the walk has
 * finished, from the closing state and sums TextBody has kept. The screen functions hold no state:
 * each appends its lines to the caller's vector. Both outputs follow the same side rules for
 * carried and brought balances, so a change to one usually needs the other.
 */
#include "reports/books/cashtext.h"

#include "common/libnum.h"
#include "common/libprint.h"
#include "printing/textbill/fields.h"

#include <algorithm>
#include <cmath>

namespace vv::reports {

using printing::textbill::kCondensed;
using printing::textbill::kDoubleWidth;
using printing::textbill::kNormal;
using printing::textbill::L;
using printing::textbill::plainNumber;
using printing::textbill::R;
using printing::textbill::rule;

namespace {

const QString kCarried = QStringLiteral("Closing Balance C/F");
const QString kBrought = QStringLiteral("Opening Balance B/F");

QString money(double v) { return FmtNum(v, 2); }

// A field fitted to its width and appended: cut to the width, padded after
// it (left) or before it (right). The same fit as L() and R(), without the
// copies a long book would pay for on every line.
template <class Text>
void appendL(QString& out, int width, Text text)
{
    // n never exceeds the width, so the resize can only grow the string. A four-character text in
    // width 8 gets four blanks, and a longer one is cut so the columns after it stay in place.
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    out.append(text.first(n));
    out.resize(out.size() + width - n, u' ');
}
template <class Text>
void appendR(QString& out, int width, Text text)
{
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    out.resize(out.size() + width - n, u' ');
    out.append(text.first(n));
}

// An amount as money() writes it (followed by a marker), as plain characters
// when it is an ordinary one: a long book makes no string per amount.
class Amount {
public:
    explicit Amount(double v, const char* marker = "")
    {
        // A negative size from FmtPaise means it wrote no usable text. m_size then stays negative,
        // which size() and appendR() read as the sign to use m_slow instead of the buffer.
        m_size = FmtPaise(v, m_text);
        if (m_size < 0) {
            m_slow = money(v) + QLatin1StringView(marker);
            return;
        }
        for (const char* c = marker; *c; ++c)
            m_text[m_size++] = *c;
    }
    qsizetype size() const { return m_size < 0 ? m_slow.size() : m_size; }
    void appendR(QString& out, int width) const
    {
        // The qualified name is needed because this member hides the free appendR inside the
        // class.
        if (m_size < 0)
            vv::reports::appendR(out, width, QStringView(m_slow));
        else
            vv::reports::appendR(out, width, QLatin1StringView(m_text, m_size));
    }

private:
    // The four spare characters hold the marker, which the constructor copies without a length
    // check; "Dr" and "Cr" need two. The text has no terminator, so m_size has to go with it.
    char m_text[kFmtPaiseChars + 4];
    qsizetype m_size = 0;
    QString m_slow;
};

// "dd/MM/yy" of a row's date fitted to eight columns; blanks for a detail row.
void appendShortDate(QString& out, const QDate& d)
{
    if (!d.isValid()) {
        out.resize(out.size() + 8, u' ');
        return;
    }
    const int y = d.year() % 100, m = d.month(), day = d.day();
    // Each part is split into tens and units, so 5 March 2024 gives "05/03/24". The array has no
    // terminator, hence the explicit length in the append below.
    const char16_t text[8] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/', char16_t(u'0' + m / 10),
                              char16_t(u'0' + m % 10),   u'/', char16_t(u'0' + y / 10), char16_t(u'0' + y % 10)};
    out.append(reinterpret_cast<const QChar*>(text), 8);
}

class TextBody : public CashBookVisitor {
public:
    // Only references to the line receiver and the heading are kept, so both must outlive this
    // object; in cashText they are parameters that last for the whole walk.
    TextBody(const std::function<void(const QString&)>& line, const LedgerHeading& heading)
        : m_line(line), m_heading(heading)
    {
    }
    LedgerSums sums;
    CarryForward closingState;
    bool started = false;

    // Prints the closing balance, an empty line and the balance brought into the next period. The
    // brought line swaps sides: an amount on the credit side is carried in the credit column and
    // comes back in the debit column marked "Dr".
    void periodBreak(const CarryForward& s) override
    {
        start();
        m_line(carriedLine(s));
        m_line(QString());
        m_line(lead() + L(25, kBrought) + Spc(11)
               + R(14, s.creditSide() != 0 ? money(s.creditSide()) + QStringLiteral("Dr") : QString())
               + QStringLiteral(" ")
               + R(14, s.debitSide() != 0 ? money(s.debitSide()) + QStringLiteral("Cr") : QString()));
    }

    void row(const LedgerRow& r, size_t) override
    {
        start();
        // The date, number and type fill the 23 condensed columns of the
        // heading. The line is made in one string kept from row to row.
        QString& line = m_row;
        // Truncating keeps the buffer's capacity for the next row. The receiver gets a reference
        // to this same string, so it must use or copy the line before it returns.
        line.truncate(0);
        line.append(kCondensed).append(u' ');
        appendShortDate(line, r.docDate);
        line.append(u' ');
        appendL(line, 8, QStringView(r.docNo));  // the blank and the number fill 9
        appendL(line, 5, QStringView(r.docType));
        line.append(kNormal);
        appendL(line, 25, QStringView(r.particulars));
        if (r.innerCol == 0) {
            line.resize(line.size() + 15, u' ');
        } else {
            // The marker carries the sign, so the amount itself is printed without one. A
            // ten-character text gets four blanks before it and one after; a text of 15 or more
            // takes the whole field and has no closing blank.
            const Amount inner(std::fabs(r.innerCol), r.innerCol < 0 ? "Cr" : "Dr");
            // The detail text and its blank fill 15.
            inner.appendR(line, inner.size() < 15 ? 14 : 15);
            if (inner.size() < 15)
                line.append(u' ');
        }
        appendAmount(line, r.drAmt);
        line.append(u' ');
        appendAmount(line, r.crAmt);
        m_line(line);
        if (!r.narration.isEmpty()) {
            const QString indent = kCondensed + Spc(23);
            const QString text = VxRemSpc(r.narration);
            // The narration is cut every 42 characters without regard to words: 100 characters
            // make lines of 42, 42 and 16. If VxRemSpc leaves nothing, no line is printed.
            for (qsizetype i = 0; i < text.size(); i += 42)
                m_line(indent + text.mid(i, 42));
        }
        if (!r.chNo.isEmpty())
            m_line(kCondensed + Spc(23) + r.chBank + QStringLiteral("  Ch.No ") + r.chNo);
        sums.add(r);
    }

    // Only stores the state, because the last carry-forward line belongs to the footer, which
    // cashText writes after the walk.
    void closing(const CarryForward& s, const LedgerSums&) override { closingState = s; }

    static QString lead() { return kCondensed + Spc(23) + kNormal; }
    // The balance goes in the column of whichever side is not zero; with both sides zero the
    // caption stands alone. The widths 25, 11, 14, 1 and 14 add up to the 65 normal columns a row
    // also fills.
    static QString carriedLine(const CarryForward& s)
    {
        const QString text = money(s.balance) + s.label();
        return lead() + L(25, kCarried) + Spc(11) + R(14, s.debitSide() != 0 ? text : QString()) + QStringLiteral(" ")
               + R(14, s.creditSide() != 0 ? text : QString());
    }

private:
    // An amount in 12 columns, blanks for none.
    static void appendAmount(QString& line, double v)
    {
        if (v == 0)
            line.resize(line.size() + 12, u' ');
        else
            Amount(v).appendR(line, 12);
    }

    // The headings and the column heads before the first line of a book
    // that has rows; a run without rows prints nothing.
    void start()
    {
        // Both periodBreak() and row() call this before printing, so the headings come out once,
        // whichever is first. cashText also reads the flag to decide whether there is a footer.
        if (started)
            return;
        started = true;
        for (const QString& l : ledgerHeadingText(m_heading, 1, 1, true))
            m_line(l);
        m_line(rule(80));
        m_line(kCondensed + QStringLiteral(" ") + L(8, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo "))
               + L(8, QStringLiteral("DocType ")) + kNormal + L(25, QStringLiteral("Particulars"))
               + R(15, QStringLiteral("InnerCol ")) + R(13, QStringLiteral("Dr Amt ")) + R(12, QStringLiteral("Cr Amt")));
        m_line(rule(80));
    }

    const std::function<void(const QString&)>& m_line;
    const LedgerHeading& m_heading;
    QString m_row;
};

// The prefix holds printer codes and is added outside the caption's width, so it does not disturb
// the padding.
QString sumLine(const QString& prefix, int width, const QString& caption, double dr, double cr)
{
    return prefix + R(width, caption) + R(13, money(dr)) + QStringLiteral(" ") + R(13, money(cr));
}

} // namespace

QString cashTitle(CashPeriod period)
{
    return period == CashPeriod::Daily ? QStringLiteral("  Daily Cash Ledger of ")
                                       : QStringLiteral("  Monthly Cash Ledger of ");
}

void cashText(const LedgerRows& rows, const LedgerHeading& heading, CashPeriod period, int firstPage,
              const std::function<void(const QString&)>& line)
{
    // The build writes page 1 on every row: only a book from page 1 has lines.
    if (firstPage > 1)
        return;
    TextBody body(line, heading);
    CashBookWalk walk(period, body);
    rows([&walk](const LedgerRow& r) { walk.add(r); });
    // The footer reads closingState and the sums, so it has to come after this call.
    walk.finish();
    if (!body.started)
        return;
    const LedgerSums& s = body.sums;
    line(TextBody::carriedLine(body.closingState));
    line(kNormal + rule(80));
    line(sumLine(QString(), 55, QStringLiteral("Page Total without opening balance :"), s.periodDr, s.periodCr));
    line(sumLine(QString(), 55, QStringLiteral("Page Total with opening balance :"), s.grandDr, s.grandCr));
    line(rule(80));
    const QString wide = kCondensed + kDoubleWidth;
    line(sumLine(wide, 40, QStringLiteral("Period Total:"), s.periodDr, s.periodCr));
    line(sumLine(wide, 40, QStringLiteral("Grand Total:"), s.grandDr, s.grandCr));
}

// Collects the streamed lines in a list, which stays empty for a run without rows or a first page
// above 1.
QStringList cashText(const std::vector<LedgerRow>& rows, const LedgerHeading& heading, CashPeriod period,
                     int firstPage)
{
    QStringList out;
    cashText(heldRows(rows), heading, period, firstPage, [&out](const QString& l) { out << l; });
    return out;
}

// The order must match the CashColumn enum and the ten cells of every screen line built below,
// since columns are addressed by those enum values.
std::vector<ScreenColumn> cashColumns()
{
    const Qt::Alignment right = Qt::AlignRight;
    return {{QStringLiteral("Date"), 1100},         {QStringLiteral("DocNo"), 900},
            {QStringLiteral("Type"), 750},          {QStringLiteral("Particulars"), 4300},
            {QStringLiteral("InnerCol"), 1300, right}, {QStringLiteral("DebitAmt"), 1300, right},
            {QStringLiteral("Credit Amt"), 1300, right}, {QStringLiteral("TrnId"), 0},
            {QStringLiteral("DocId"), 0},           {QStringLiteral("MdlId"), 0}};
}

namespace {

ScreenLine carried(const CarryForward& s)
{
    const QString b = QStringLiteral(" ");
    const QString text = plainNumber(s.balance) + s.label();
    return {{b, b, b, kCarried, b, s.debitSide() != 0 ? text : b, s.creditSide() != 0 ? text : b, b, b, b},
            {cashParticulars, cashDebit, cashCredit},
            {cashCredit}};
}

} // namespace

// Must append exactly kCashBreakLines lines: carried, blank and brought. The sides swap on the
// brought line as they do in the text print.
void cashBreakLines(const CarryForward& s, std::vector<ScreenLine>& out)
{
    const QString b = QStringLiteral(" ");
    out.push_back(carried(s));
    out.push_back({QStringList(10, b), {}, {}});
    out.push_back({{QString(), b, b, kBrought, b,
                    s.creditSide() != 0 ? plainNumber(s.creditSide()) + QStringLiteral(" Dr") : b,
                    s.debitSide() != 0 ? plainNumber(s.debitSide()) + QStringLiteral(" Cr") : b, b, b, b},
                   {cashParticulars, cashDebit, cashCredit},
                   {cashCredit}});
}

// Unlike the text print, a narration stays on one line whatever its length. That is what lets
// cashRowLineCount work from two flags alone.
void cashRowLines(const LedgerRow& r, size_t index, std::vector<ScreenLine>& out)
{
    const QString b = QStringLiteral(" ");
    QString inner = b;
    if (r.innerCol < 0)
        inner = plainNumber(-r.innerCol) + QStringLiteral("Cr");
    else if (r.innerCol > 0)
        inner = plainNumber(r.innerCol) + QStringLiteral("Dr");
    // Zero amounts show as a blank cell, not as a number. The last cell is 0 for a row whose trnId
    // is 0, and 14 otherwise.
    ScreenLine line{{r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yyyy")) : QString(), r.docNo,
                     r.docType, r.particulars, inner, r.drAmt == 0 ? b : plainNumber(r.drAmt),
                     r.crAmt == 0 ? b : plainNumber(r.crAmt), QString::number(r.trnId), QString::number(r.docId),
                     QString::number(r.trnId == 0 ? 0 : 14)},
                    {},
                    {}};
    if (index == 0)
        line.boldColumns = {cashParticulars, cashInner, cashDebit, cashCredit};
    out.push_back(std::move(line));
    if (!r.narration.isEmpty())
        out.push_back({{QString(), b, b, r.narration, b, b, b, b, b, b}, {}, {}});
    if (!r.chNo.isEmpty())
        out.push_back({{QString(), b, b, r.chBank + QStringLiteral("  Ch.No. ") + r.chNo, b, b, b, b, b, b}, {}, {}});
}

// Must agree with what cashRowLines appends: a row with both a narration and a cheque number
// counts 3, a bare row 1. The flags have to come from the same isEmpty() tests.
int cashRowLineCount(bool hasNarration, bool hasCheque) { return 1 + int(hasNarration) + int(hasCheque); }

// Must append exactly kCashClosingLines lines. The total line shows the period sums; the grand
// sums appear only in the text footer.
void cashClosingLines(const CarryForward& s, const LedgerSums& t, std::vector<ScreenLine>& out)
{
    const QString b = QStringLiteral(" ");
    out.push_back(carried(s));
    out.push_back({{QString(), b, b, b, QStringLiteral("Period Total"), plainNumber(t.periodDr),
                    plainNumber(t.periodCr), b, b, b},
                   {cashInner, cashDebit, cashCredit},
                   {}});
}

} // namespace vv::reports
