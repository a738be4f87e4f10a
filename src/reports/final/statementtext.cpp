/*
 * Lays out profit and loss and balance sheet rows as fixed-width printer lines. statementPages
 * supplies the headings as two callbacks, one for the first page and one for later pages, and
 * ReportPages takes the body lines one by one between begin() and finish(). The profit and loss
 * print follows the items of readStatement, which say where the gross and net results fall; the
 * balance sheet walks the rows itself and adds up its own totals. Body lines start with kBody,
 * since the headings switch the printer back to normal print.
 */
#include "reports/final/statementtext.h"

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/textbill/reportpages.h"
#include "services/balances/balances.h"

#include <cmath>

namespace vv::reports {

using printing::textbill::C;
using printing::textbill::kCondensed;
using printing::textbill::kDoubleWidth;
using printing::textbill::kNormal;
using printing::textbill::L;
using printing::textbill::R;
using printing::textbill::ReportPages;
using printing::textbill::rule;

namespace {

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Dividing by 100.0 and not 100 keeps the fraction: 12345 paise become 123.45.
QString num(qint64 paise) { return FmtNum(paise / 100.0, 0); }

// The widths add up to 2 + 27 + 10 + 2 + 27 + 10 = 78 columns in normal print, inside the
// 80-column rule.
QString column(const QString& left, const QString& right)
{
    return QStringLiteral("  ") + L(27, left) + R(10, QStringLiteral("Amount")) + QStringLiteral("  ") + L(27, right)
           + R(10, QStringLiteral("Amount"));
}

// Both callbacks copy title and columns. The returned object calls them later, when the caller's
// temporary strings are already gone, so capturing by reference would leave them dangling.
ReportPages statementPages(const QString& title, const QString& columns, const PageChoice& pages)
{
    return ReportPages(
        pages.pageLength, pages.startPage,
        [title, columns](int) {
            const Context& c = ctx();
            return QStringList{QString(),
                               statementTitleCompany(c.gCompName),
                               C(80, c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2),
                               C(80, c.gCompCity + QStringLiteral("-") + c.gCompPin + QStringLiteral(", ") + c.gCompState
                                         + QStringLiteral(", ") + c.gCompLine1 + QStringLiteral(". Phone: ")
                                         + c.gCompPhone + QStringLiteral(", ") + c.gCompLine2),
                               QString(),
                               title,
                               kNormal + rule(80),
                               columns,
                               rule(80)};
        },
        [title, columns](int) {
            return QStringList{kNormal, statementTitleCompany(ctx().gCompName), QString(), title, kNormal + rule(80),
                               columns, rule(80)};
        });
}

// A row with an account id above 0 is indented by three blanks. The indent is part of the 50
// columns, which leaves 47 for the text itself.
QString sideText(const QString& part, qint64 actId)
{
    return L(50, (actId > 0 ? QStringLiteral("   ") : QString()) + part);
}
// Callers test the text and not the amount: a side without text gets 15 blanks in place of a
// figure, which keeps the other side in its columns.
bool blank(const QString& part) { return part.trimmed().isEmpty(); }

QString crDr(double v)  // " Cr" above 0, the size with " Dr" otherwise
{
    return v > 0 ? FmtNum(v, 0) + QStringLiteral(" Cr") : FmtNum(std::fabs(v), 0) + QStringLiteral(" Dr");
}

const QString kBody = kCondensed + QStringLiteral("  ");
// The rules stand exactly under the amounts: 2 + 50 columns, 15 of rule, then 52 (the gap of 2 and
// the right text of 50) and 15 more, 134 in all.
QString separator() { return kBody + Spc(50) + rule(15) + Spc(52) + rule(15); }
// The three trailing blanks take the room of the " Cr" or " Dr" that crDr adds, so the digits of
// totals line up with those of the rows.
QString resultAmount(qint64 p) { return R(15, num(p) + QStringLiteral("   ")); }
QString totals(qint64 left, qint64 right) { return kBody + Spc(50) + resultAmount(left) + Spc(52) + resultAmount(right); }
QString resultLeft(const QString& label, qint64 p) { return kBody + L(50, label) + resultAmount(p); }
// 65 blanks pass over the left side's text and amount, and two more pass over the gap between the
// sides.
QString resultRight(const QString& label, qint64 p)
{
    return kBody + Spc(65) + QStringLiteral("  ") + L(50, label) + resultAmount(p);
}

} // namespace

QString statementTitleCompany(const QString& name)
{
    // For 20 characters w is 245 / 10 = 24 and the indent (78 - 24) / 2 = 27. A name of 70 gives w
    // = 84 and a negative indent, which std::max raises to 0.
    const int w = (12 * static_cast<int>(name.size()) + 5) / 10;  // 6/5 of the length, rounded
    const int n = std::max(0, (78 - w) / 2);
    return kNormal + Spc(n) + kDoubleWidth + kCondensed + name + kNormal;
}

QStringList PrintPNLText(const std::vector<StatementRow>& rows, const QDate& from, const QDate& to,
                         const PageChoice& pages)
{
    if (rows.empty())
        return {};
    // The title turns on double width and condensed print and does not turn them off; the kNormal
    // before the rule below it does.
    ReportPages out = statementPages(kDoubleWidth + kCondensed + QStringLiteral("  Profit & Loss Amount   From ")
                                         + dmy(from) + QStringLiteral("  To ") + dmy(to),
                                     column(QStringLiteral("Particulars"), QStringLiteral("Particulars")), pages);
    out.begin();
    for (const StatementItem& item : readStatement(rows)) {
        switch (item.kind) {
        case StatementItem::Row: {
            const StatementRow& r = *item.row;
            // The left amount goes through FmtDrCr and the right through crDr; the balance sheet
            // uses them the other way round.
            out.line(kBody + sideText(r.part1, r.actId1) + (blank(r.part1) ? Spc(15) : R(15, FmtDrCr(r.val1)))
                     + QStringLiteral("  ") + sideText(r.part2, r.actId2)
                     + (blank(r.part2) ? Spc(15) : R(15, crDr(r.val2))));
            break;
        }
        case StatementItem::Gross:
            // A profit is the balancing entry on the left, so one figure, item.credit, is printed
            // as the total of both sides. It is then repeated on the right, below the totals, to
            // open the next section. A loss mirrors this with item.debit, and its result is
            // negated to print as a positive amount.
            if (item.result >= 0) {
                out.line(resultLeft(QStringLiteral("Gross Profit"), item.result));
                out.line(separator());
                out.line(totals(item.credit, item.credit));
                out.line(separator());
                out.line(QStringLiteral("  "));
                out.line(resultRight(QStringLiteral("Gross Profit"), item.result));
            } else {
                out.line(resultRight(QStringLiteral("Gross Loss"), -item.result));
                out.line(separator());
                out.line(totals(item.debit, item.debit));
                out.line(separator());
                out.line(QStringLiteral("  "));
                out.line(resultLeft(QStringLiteral("Gross Loss"), -item.result));
            }
            break;
        // The net result ends the statement, so unlike the gross one it is not carried to the
        // other side. The closing rule is shared by both branches.
        case StatementItem::Net:
            if (item.result >= 0) {
                out.line(resultLeft(QStringLiteral("Net Profit"), item.result));
                out.line(separator());
                out.line(totals(item.credit, item.credit));
            } else {
                out.line(resultRight(QStringLiteral("Net Loss"), -item.result));
                out.line(separator());
                out.line(totals(item.debit, item.debit));
            }
            out.line(separator());
            break;
        }
    }
    out.finish();
    return out.lines();
}

QStringList PrintBSText(const std::vector<StatementRow>& rows, const QDate& asOn, const PageChoice& pages)
{
    if (rows.empty())
        return {};
    ReportPages out = statementPages(kDoubleWidth + kCondensed + QStringLiteral("  Balance Sheet As on Date :") + dmy(asOn),
                                     column(QStringLiteral("Liabilities"), QStringLiteral("Assets     ")), pages);
    out.begin();
    qint64 left = 0, right = 0;
    for (const StatementRow& r : rows) {
        // Only rows with id 0 on a side count towards that side's total; account rows are printed
        // but not added. With 500.00 and 250.25 at id 0 and an account row of 250.25, left becomes
        // 75025 paise. Rounding each row to whole paise keeps floating-point error from building
        // up.
        if (r.actId1 == 0)
            left += std::llround(r.val1 * 100.0);
        if (r.actId2 == 0)
            right += std::llround(r.val2 * 100.0);
        out.line(kBody + sideText(r.part1, r.actId1) + (blank(r.part1) ? Spc(15) : R(15, crDr(r.val1)))
                 + QStringLiteral("  ") + sideText(r.part2, r.actId2) + (blank(r.part2) ? Spc(15) : R(15, FmtDrCr(r.val2))));
    }
    out.line(separator());
    out.line(totals(left, right));
    out.line(separator());
    out.finish();
    return out.lines();
}

} // namespace vv::reports
