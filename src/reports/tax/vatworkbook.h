#pragma once
// The cells of the VAT computation workbooks, on the workbook cell writer:
// the company and the criteria in C1 to C6, the column titles in row 8 (and
// the sub-headings in row 9 for the standard layout), a row per bill from
// row 10 and the total row right under the last bill. Columns are packed
// from A without gaps; every cell is text, amounts as "#########0.00".
//
// A sheet ends at row 1,048,576: the bills that would pass it (with the total
// row kept on the sheet) are left out and counted; the total row is that of
// the bills written.

#include "platform/workbook/cellwriter.h"
#include "services/reports/tax/taxcolumns.h"
#include "services/reports/tax/vatbreakup.h"

#include <QDate>
#include <optional>

namespace vv::reports {

struct VatSheetCriteria {
    QDate from, to;
    int docClass = 1;
    QString taxTypeText, taxPerText;  // the window's texts, for C6
    int lastRow = workbook::kMaxRows;  // the sheet's last row
};

// Bills left out past the last row.
struct SheetOutcome {
    qint64 leftOut = 0;
};

// C1 to C6.
void writeSheetHeading(workbook::CellWriter& w, const VatSheetCriteria& c);
// The standard layout; without `columns` (no TaxDetails row) only C1 to C6.
SheetOutcome writeStandardSheet(workbook::CellWriter& w, const std::optional<TaxColumns>& columns,
                                const VatBreakup& r, const VatSheetCriteria& c);
// The custom layout, the tax set or (exciseSet) the excise set.
SheetOutcome writeCustomSheet(workbook::CellWriter& w, bool exciseSet, const VatBreakup& r, const VatSheetCriteria& c);

inline const QString kTaxScratchFile = QStringLiteral("TaxSummery.xls");
inline const QString kTaxDefaultFile = QStringLiteral("TaxInformation.xls");

} // namespace vv::reports
