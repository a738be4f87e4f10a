/*
 * Turns the rows of a trial balance run into printed pages and into screen lines. In both, an
 * amount becomes whole paise, sides() splits it by sign into debit and credit, and a change of
 * group id closes one group and opens the next, so the rows must arrive already grouped. The print
 * passes its lines to ReportPages between begin() and finish(). The screens collect theirs in a
 * GroupedLines, whose running sums end up in the grand total line.
 */
#include "reports/final/totbaltext.h"

#include "common/libnum.h"
#include "printing/textbill/fields.h"
#include "printing/textbill/reportpages.h"

namespace vv::reports {

using printing::textbill::kCondensed;
using printing::textbill::kDoubleWidth;
using printing::textbill::kNormal;
using printing::textbill::L;
using printing::textbill::paiseText;
using printing::textbill::R;
using printing::textbill::ReportPages;
using printing::textbill::rule;
using printing::textbill::toPaise;

namespace {

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The widths 3 + 45 + 15 + 15 are those of the account lines in WriteTotBalText; a change to one
// needs the same change in the other.
QString columnHeading()
{
    return Spc(3) + L(45, QStringLiteral("Particulars")) + R(15, QStringLiteral("Debit Balance"))
           + R(15, QStringLiteral("Credit Balance"));
}

// A signed amount as its debit and credit (one of them 0).
struct Sides {
    qint64 dr = 0, cr = 0;
};
// Positive is debit: 2500 gives {2500, 0}, -2500 gives {0, 2500}, and 0 leaves both sides 0.
Sides sides(qint64 paise) { return paise < 0 ? Sides{0, -paise} : Sides{paise, 0}; }

} // namespace

// Only the first page's title carries the codes for large print; later pages repeat it in plain
// print.
StatementTitles trialBalanceTitles(const QDate& asOn)
{
    return {kDoubleWidth + kCondensed + QStringLiteral("  Trial Balance As on Date :") + dmy(asOn),
            QStringLiteral("  Trial Balance As On Date :") + dmy(asOn)};
}

StatementTitles scheduleTitles(const QString& groupName, const QDate& asOn)
{
    return {kDoubleWidth + kCondensed + QStringLiteral("  Schedule of ") + groupName + QStringLiteral(" As on Date :")
                + dmy(asOn),
            QStringLiteral("  Schedule of ") + groupName + QStringLiteral(" As On Date :") + dmy(asOn)};
}

QStringList WriteTotBalText(const std::vector<TBRow>& rows, const StatementTitles& titles, const PageChoice& pages)
{
    if (rows.empty())
        return {};
    // The callbacks may hold titles by reference because the pages are begun and finished within
    // this call.
    ReportPages out(
        pages.pageLength, pages.startPage,
        [&](int) {
            QStringList h = printing::textbill::statementCompanyLines();
            h << QString() << titles.first << kNormal + rule(80) << columnHeading() << rule(80);
            return h;
        },
        [&](int) {
            return QStringList{QString(), printing::textbill::statementCompanyName(), QString(), titles.later,
                               kNormal + rule(80), columnHeading(), rule(80)};
        });
    out.begin();

    qint64 drTotal = 0, crTotal = 0, net = 0;
    // Reads net through its reference at the moment of the call, so it must run before net is
    // reset for the next group. The 63 columns are 3 + 45 + 15, which puts the debit net right
    // under the debit column.
    const auto closeGroup = [&] {
        const Sides g = sides(net);
        out.line(Spc(48) + rule(30));
        out.line(R(63, paiseText(g.dr, true)) + R(15, paiseText(g.cr, true)));
        out.line(Spc(48) + rule(30));
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const TBRow& r = rows[i];
        const qint64 amt = toPaise(r.amt);
        const Sides s = sides(amt);
        // The report totals add the sides of each account, not the group nets. Accounts of 700 and
        // -200 print a group net of 500 in debit, but add 700 to the debit total and 200 to the
        // credit total.
        drTotal += s.dr;
        crTotal += s.cr;
        // The test for i == 0 must come first, as it keeps rows[i - 1] from being read before the
        // start of the vector.
        if (i == 0 || r.actGrpId != rows[i - 1].actGrpId) {
            if (i != 0)
                closeGroup();
            net = 0;
            out.line(QStringLiteral(" ") + L(77, r.grpName));
        }
        net += amt;
        out.line(Spc(3) + L(45, r.actName) + R(15, paiseText(s.dr, true)) + R(15, paiseText(s.cr, true)));
    }
    // No later row closes the last group, so it is closed here. The early return for an empty run
    // guarantees that a group was opened.
    closeGroup();

    out.line(kNormal + rule(80));
    out.line(Spc(3) + R(45, QStringLiteral("Total : ")) + R(15, paiseText(drTotal, false))
             + R(15, paiseText(crTotal, false)));
    out.lineNoBreak(kNormal + rule(80));
    out.finish();
    return out.lines();
}

// The order must follow TotBalColumn, because the colours of the lines are keyed by those indexes.
// The last column has width 0 and carries the row's id out of sight.
std::vector<ScreenColumn> totBalColumns(const QString& debitCaption, const QString& creditCaption)
{
    return {{QStringLiteral("Particulars"), 6000, Qt::AlignLeft},
            {debitCaption, 2000, Qt::AlignRight},
            {creditCaption, 2000, Qt::AlignRight},
            {QStringLiteral("ActId"), 0, Qt::AlignLeft}};
}

namespace {

// Zero becomes a single blank, so an account shows a figure on one side only.
QString drText(qint64 p) { return p == 0 ? QStringLiteral(" ") : paiseText(p, false) + QStringLiteral("Dr"); }
QString crText(qint64 p) { return p == 0 ? QStringLiteral(" ") : paiseText(p, false) + QStringLiteral("Cr"); }

const std::vector<int> kWholeRow{colTBParticulars, colTBDebit, colTBCredit};

ScreenLine separator() { return {{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QString()}, {}, {}, {}}; }

// The row lends only its group name and id; the amount comes from net. The id is left empty when
// withId is false.
ScreenLine groupTotal(const TBRow& r, qint64 net, bool withId)
{
    const Sides g = sides(net);
    return {{Spc(10) + QStringLiteral("Total(") + r.grpName + QStringLiteral(")"), drText(g.dr), crText(g.cr),
             withId ? QStringLiteral("G") + QString::number(r.actGrpId) : QString()},
            kWholeRow,
            {},
            {{colTBDebit, Qt::blue}, {colTBCredit, Qt::red}}};
}

// Unlike drText and crText, both sums are written even when they are 0.
ScreenLine grandTotal(qint64 dr, qint64 cr)
{
    return {{Spc(90) + QStringLiteral("   Total Amount :"), paiseText(dr, false) + QStringLiteral("Dr"),
             paiseText(cr, false) + QStringLiteral("Cr"), QString()},
            kWholeRow,
            {},
            {{colTBParticulars, Qt::magenta}, {colTBDebit, Qt::blue}, {colTBCredit, Qt::red}}};
}

// The grouped rows of a run: heading, accounts and total of each group;
// `between` is added after every group total but the last.
struct GroupedLines {
    std::vector<ScreenLine> lines;
    qint64 dr = 0, cr = 0;
};

// Rows of group 0 are passed over without touching previous, so they neither break a group nor
// enter the sums. A null previous means that no group is open yet; otherwise it points into rows,
// which must stay unchanged during the loop.
void addGrouped(GroupedLines& g, const std::vector<TBRow>& rows, bool totalWithId, bool separatorBetween)
{
    qint64 net = 0;
    const TBRow* previous = nullptr;
    for (const TBRow& r : rows) {
        if (r.actGrpId == 0)
            continue;
        const qint64 amt = toPaise(r.amt);
        const Sides s = sides(amt);
        g.dr += s.dr;
        g.cr += s.cr;
        if (!previous || previous->actGrpId != r.actGrpId) {
            if (previous) {
                // The finished group is totalled from previous, as r already belongs to the next
                // one, and before net goes back to 0.
                g.lines.push_back(groupTotal(*previous, net, totalWithId));
                if (separatorBetween)
                    g.lines.push_back(separator());
            }
            g.lines.push_back({{r.grpName, QStringLiteral(" "), QStringLiteral(" "),
                                QStringLiteral("G") + QString::number(r.actGrpId)},
                               kWholeRow,
                               {},
                               {}});
            net = 0;
        }
        net += amt;
        g.lines.push_back({{Spc(10) + r.actName, drText(s.dr), crText(s.cr), QStringLiteral("A") + QString::number(r.actId)},
                           {},
                           {},
                           {}});
        previous = &r;
    }
    // Closes the last group with no separator after it. If no row had a group, there is nothing to
    // close.
    if (previous)
        g.lines.push_back(groupTotal(*previous, net, totalWithId));
}

} // namespace

std::vector<ScreenLine> totBalLines(const std::vector<TBRow>& rows)
{
    GroupedLines g;
    addGrouped(g, rows, true, true);
    g.lines.push_back(separator());
    // A second pass lists the accounts without a group below the grouped ones. They add to the
    // same sums, so the grand total covers both passes.
    for (const TBRow& r : rows) {
        if (r.actGrpId != 0)
            continue;
        const Sides s = sides(toPaise(r.amt));
        g.dr += s.dr;
        g.cr += s.cr;
        g.lines.push_back(
            {{r.actName, drText(s.dr), crText(s.cr), QStringLiteral("A") + QString::number(r.actId)}, kWholeRow, {}, {}});
    }
    g.lines.push_back(grandTotal(g.dr, g.cr));
    // A member of a local object is not moved on return by itself; without std::move the whole
    // vector would be copied.
    return std::move(g.lines);
}

// Rows of group 0 are neither listed nor totalled here, as there is no second pass for them.
std::vector<ScreenLine> scheduleLines(const std::vector<TBRow>& rows)
{
    GroupedLines g;
    addGrouped(g, rows, false, false);
    g.lines.push_back(separator());
    g.lines.push_back(grandTotal(g.dr, g.cr));
    return std::move(g.lines);
}

} // namespace vv::reports
