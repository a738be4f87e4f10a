#pragma once
// LVWPrdPrft "Ledger": one run of the product-wise profit on the grouped
// list, by main group (bold), sub group (bold magenta) and product (blue),
// with the received and issued quantities and the profit totalled per
// product, sub group and main group, then a blank row and " Total Profit"
// (red below 0, else dark green). No print, no drill-down.
//
// Mode 1 ("All Transactions"): a row without issue shows its rate as the
// received rate, else as the issue rate; the "OPST" row shows the opening
// quantity as received (not added to the totals); the Profit cell is the
// product's profit so far. Mode 2 ("Profit as per Sales"): "Rec Qty" and
// "Bal Qty" are hidden, "Pur Rate" is the cost rate, and the Profit cell is
// the row's own: quantity times sale rate less quantity times cost rate.

#include "platform/db/connection.h"
#include "reports/common/groupedlist.h"
#include "reports/common/reportscreen.h"

#include <QDate>
#include <QString>

namespace vv::reports {

enum ProfitColumn {
    pfDate, pfDocNo, pfType, pfParticulars, pfRecQty, pfRecRate, pfIsuQty, pfIsuRate, pfBalQty, pfProfit,
    pfTrnId, pfDocId, pfMdlId, kProfitColumns
};

// 1 "All Transactions", 2 "Profit as per Sales".
ScreenLayout profitScreenLayout(int mode);
// " Product wise profit  From : 01/04/2024 To : 30/04/2024  ".
QString profitScreenHeading(const QDate& from, const QDate& to);
// The run's lines as the list shows them, the " Total Profit" row last.
std::vector<ScreenLine> profitLines(db::Connection& work, qint64 runId, int mode);

class LVWPrdPrft : public ReportScreen {
    Q_OBJECT
public:
    explicit LVWPrdPrft(int mode, QWidget* parent = nullptr);
    void showRun(db::Connection& work, qint64 runId, const QDate& from, const QDate& to);

private:
    int m_mode;
};

} // namespace vv::reports
