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

// "dd/MM/yy" of a row's date, "" for a detail row.
QString shortDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    const int y = d.year() % 100, m = d.month(), day = d.day();
    const char16_t text[8] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/', char16_t(u'0' + m / 10),
                              char16_t(u'0' + m % 10),   u'/', char16_t(u'0' + y / 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}
QString moneyOrEmpty(double v) { return v == 0 ? QString() : money(v); }

// A field fitted to its width and appended: cut to the width, padded after
// it (left) or before it (right). The same fit as L() and R(), without the
// copies a long book would pay for on every line.
void appendL(QString& out, int width, const QString& text)
{
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    out.append(text.constData(), n);
    out.append(QString(width - n, u' '));
}
void appendR(QString& out, int width, const QString& text)
{
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    out.append(QString(width - n, u' '));
    out.append(text.constData(), n);
}

class TextBody : public CashBookVisitor {
public:
    QStringList out;
    LedgerSums sums;
    CarryForward closingState;

    void periodBreak(const CarryForward& s) override
    {
        out << carriedLine(s) << QString();
        out << lead() + L(25, kBrought) + Spc(11)
                   + R(14, s.creditSide() != 0 ? money(s.creditSide()) + QStringLiteral("Dr") : QString())
                   + QStringLiteral(" ")
                   + R(14, s.debitSide() != 0 ? money(s.debitSide()) + QStringLiteral("Cr") : QString());
    }

    void row(const LedgerRow& r, size_t) override
    {
        const QString date = shortDate(r.docDate);
        const QString inner = r.innerCol == 0 ? QString()
                                              : money(std::fabs(r.innerCol))
                                                    + (r.innerCol < 0 ? QStringLiteral("Cr") : QStringLiteral("Dr"));
        // The date, number and type fill the 23 condensed columns of the heading.
        QString line;
        line.reserve(96);
        line.append(kCondensed).append(u' ');
        appendL(line, 8, date);
        line.append(u' ');
        appendL(line, 8, r.docNo);  // the blank and the number fill 9
        appendL(line, 5, r.docType);
        line.append(kNormal);
        appendL(line, 25, r.particulars);
        if (inner.size() < 15) {
            appendR(line, 14, inner);
            line.append(u' ');  // the detail text and its blank fill 15
        } else {
            appendR(line, 15, inner);
        }
        appendR(line, 12, moneyOrEmpty(r.drAmt));
        line.append(u' ');
        appendR(line, 12, moneyOrEmpty(r.crAmt));
        out << line;
        const QString indent = kCondensed + Spc(23);
        if (!r.narration.isEmpty()) {
            const QString text = VxRemSpc(r.narration);
            for (qsizetype i = 0; i < text.size(); i += 42)
                out << indent + text.mid(i, 42);
        }
        if (!r.chNo.isEmpty())
            out << indent + r.chBank + QStringLiteral("  Ch.No ") + r.chNo;
        sums.add(r);
    }

    void closing(const CarryForward& s, const LedgerSums&) override { closingState = s; }

    static QString lead() { return kCondensed + Spc(23) + kNormal; }
    static QString carriedLine(const CarryForward& s)
    {
        const QString text = money(s.balance) + s.label();
        return lead() + L(25, kCarried) + Spc(11) + R(14, s.debitSide() != 0 ? text : QString()) + QStringLiteral(" ")
               + R(14, s.creditSide() != 0 ? text : QString());
    }
};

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

QStringList cashText(const std::vector<LedgerRow>& rows, const LedgerHeading& heading, CashPeriod period,
                     int firstPage)
{
    const int pages = 1;  // the build writes page 1 on every row
    QStringList out;
    for (int page = std::max(firstPage, 1); page <= pages; ++page) {
        if (rows.empty())
            continue;
        out << ledgerHeadingText(heading, page, pages, page == 1);
        TextBody body;
        body.out << rule(80)
                 << kCondensed + QStringLiteral(" ") + L(8, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo "))
                        + L(8, QStringLiteral("DocType ")) + kNormal + L(25, QStringLiteral("Particulars"))
                        + R(15, QStringLiteral("InnerCol ")) + R(13, QStringLiteral("Dr Amt "))
                        + R(12, QStringLiteral("Cr Amt"))
                 << rule(80);
        walkCashBook(rows, period, body);
        out << body.out;
        const LedgerSums& s = body.sums;
        out << TextBody::carriedLine(body.closingState) << kNormal + rule(80)
            << sumLine(QString(), 55, QStringLiteral("Page Total without opening balance :"), s.periodDr, s.periodCr)
            << sumLine(QString(), 55, QStringLiteral("Page Total with opening balance :"), s.grandDr, s.grandCr)
            << rule(80);
        if (page == pages) {
            const QString wide = kCondensed + kDoubleWidth;
            out << sumLine(wide, 40, QStringLiteral("Period Total:"), s.periodDr, s.periodCr)
                << sumLine(wide, 40, QStringLiteral("Grand Total:"), s.grandDr, s.grandCr);
        }
    }
    return out;
}

std::vector<ScreenColumn> cashColumns()
{
    const Qt::Alignment right = Qt::AlignRight;
    // The date column is wider than the list's design so a whole dd/MM/yyyy date shows.
    return {{QStringLiteral("Date"), 1300},         {QStringLiteral("DocNo"), 900},
            {QStringLiteral("Type"), 750},          {QStringLiteral("Particulars"), 4300},
            {QStringLiteral("InnerCol"), 1300, right}, {QStringLiteral("DebitAmt"), 1300, right},
            {QStringLiteral("Credit Amt"), 1300, right}, {QStringLiteral("TrnId"), 0},
            {QStringLiteral("DocId"), 0},           {QStringLiteral("MdlId"), 0}};
}

namespace {

class ScreenBody : public CashBookVisitor {
public:
    std::vector<ScreenLine> out;
    const QString b = QStringLiteral(" ");

    void periodBreak(const CarryForward& s) override
    {
        out.push_back(carried(s));
        out.push_back({QStringList(10, b), {}, {}});
        out.push_back({{QString(), b, b, kBrought, b,
                        s.creditSide() != 0 ? plainNumber(s.creditSide()) + QStringLiteral(" Dr") : b,
                        s.debitSide() != 0 ? plainNumber(s.debitSide()) + QStringLiteral(" Cr") : b, b, b, b},
                       {cashParticulars, cashDebit, cashCredit},
                       {cashCredit}});
    }

    void row(const LedgerRow& r, size_t index) override
    {
        QString inner = b;
        if (r.innerCol < 0)
            inner = plainNumber(-r.innerCol) + QStringLiteral("Cr");
        else if (r.innerCol > 0)
            inner = plainNumber(r.innerCol) + QStringLiteral("Dr");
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

    void closing(const CarryForward& s, const LedgerSums& t) override
    {
        out.push_back(carried(s));
        out.push_back({{QString(), b, b, b, QStringLiteral("Period Total"), plainNumber(t.periodDr),
                        plainNumber(t.periodCr), b, b, b},
                       {cashInner, cashDebit, cashCredit},
                       {}});
    }

    ScreenLine carried(const CarryForward& s) const
    {
        const QString text = plainNumber(s.balance) + s.label();
        return {{b, b, b, kCarried, b, s.debitSide() != 0 ? text : b, s.creditSide() != 0 ? text : b, b, b, b},
                {cashParticulars, cashDebit, cashCredit},
                {cashCredit}};
    }
};

} // namespace

std::vector<ScreenLine> cashLines(const std::vector<LedgerRow>& rows, CashPeriod period)
{
    ScreenBody body;
    body.out.reserve(rows.size() + rows.size() / 4 + 2);
    walkCashBook(rows, period, body);
    return std::move(body.out);
}

} // namespace vv::reports
