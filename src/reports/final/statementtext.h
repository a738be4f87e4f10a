#pragma once
// The text prints of the two-sided statements, "PNL.txt" and "BS.txt", on
// counted pages (printing/textbill/reportpages): body lines in condensed
// print, 50 characters of text and 15 of amount a side. An empty run gives
// no line at all.
//
// Profit and loss: the rows by the reading rule, the gross result where the
// section changes (six lines), the net result at the end (four lines).
// Balance sheet: the rows, then a rule, both sides' totals and a rule.

#include "reports/final/totbaltext.h"
#include "services/reports/statements.h"

#include <QDate>
#include <QStringList>

namespace vv::reports {

// Line 2 of both headings: the name in double width, centred by its
// printed width (6/5 of its length) in 78 columns.
QString statementTitleCompany(const QString& name);

QStringList PrintPNLText(const std::vector<StatementRow>& rows, const QDate& from, const QDate& to,
                         const PageChoice& pages);
QStringList PrintBSText(const std::vector<StatementRow>& rows, const QDate& asOn, const PageChoice& pages);

} // namespace vv::reports
