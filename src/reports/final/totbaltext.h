#pragma once
// What the trial balance and schedule outputs make of a TBStd run: the text
// print on counted pages (printing/textbill/reportpages) and the lines of
// the two screens.
//
// Text: the rows in ActGrpId, ActId order; each group a heading line (one
// blank and the group name, blank for group 0), its accounts, and three
// closing lines with the group's net in one column; then the debit and
// credit totals. An empty run gives no line at all. Sums are whole paise.

#include "reports/common/reportscreen.h"
#include "services/reports/trialbalance.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vv::reports {

// Line 6 of the first page and line 4 of later pages.
struct StatementTitles {
    QString first;
    QString later;
};
StatementTitles trialBalanceTitles(const QDate& asOn);
StatementTitles scheduleTitles(const QString& groupName, const QDate& asOn);

struct PageChoice {
    int pageLength = 65;  // 65 "A4 Size", 69 "12 inch"
    int startPage = 1;    // 0 or 1: every page
};

QStringList WriteTotBalText(const std::vector<TBRow>& rows, const StatementTitles& titles, const PageChoice& pages);
inline QStringList WriteScheduleText(const std::vector<TBRow>& rows, const QString& groupName, const QDate& asOn,
                                     const PageChoice& pages)
{
    return WriteTotBalText(rows, scheduleTitles(groupName, asOn), pages);
}

// The screens: "Particulars", debit, credit and the hidden id ("G"/"A" + id).
enum TotBalColumn { colTBParticulars, colTBDebit, colTBCredit, colTBActId };
std::vector<ScreenColumn> totBalColumns(const QString& debitCaption, const QString& creditCaption);
// Rows in ActGrpId, SrNo order with group 0 last (TBOrder::ScreenGrouped).
std::vector<ScreenLine> totBalLines(const std::vector<TBRow>& rows);
std::vector<ScreenLine> scheduleLines(const std::vector<TBRow>& rows);

} // namespace vv::reports
