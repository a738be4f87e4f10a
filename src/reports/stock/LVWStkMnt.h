#pragma once
// The stock movement list screen LVWStkMnt "Stock Movement": the rows of a
// movement run by main group, sub group and product name, under the main
// group (blue) and sub group (magenta) headings, with the sub-group,
// main-group and grand totals of the opening, receipts, issues, closing,
// closing value, sales quantity and sales value; printable in Text or
// Graphics Mode. "Value" shows with the rate only, the sales columns with
// the sales quantity only (their totals are kept all the same).
//
// A product row: its name and four blanks, the unit, the opening, receipts
// and issues (blank when not above 0), the closing, the closing times the
// rate (0 unless the closing is above 0), the sales quantity and its value,
// the product id.

#include "platform/db/connection.h"
#include "reports/common/groupedlist.h"
#include "reports/common/reportscreen.h"

#include <QDate>

namespace vv::reports {

enum StockMovementColumn {
    smProduct, smUnit, smOpStk, smRecQty, smIsuQty, smClQty, smValue, smSalesQty, smSalesVal, smPrdId,
    kStockMovementColumns
};

const GroupedListProfile& stockMovementListProfile();

// " Stock Movement  From : 01/04/2024 To : 31/03/2025   For All Godowns".
QString stockMovementHeading(const QDate& from, const QDate& to, int godownId, const QString& godownName);

std::vector<GroupedRow> stockMovementRows(db::Connection& work, qint64 runId);

class LVWStkMnt : public ReportScreen {
    Q_OBJECT
public:
    explicit LVWStkMnt(QWidget* parent = nullptr);
    // FillStkMntList: the columns shown, the heading, the print title and the lines of the run.
    void FillStkMntList(db::Connection& work, qint64 runId, const QString& heading, bool withRate, bool salesQty);
};

} // namespace vv::reports
