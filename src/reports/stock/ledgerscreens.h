#pragma once
// The list screens of a stock-ledger run on the grouped list: LVWStkLdg
// "Ledger" (the tree stock ledger, printable in Text or Graphics Mode) and
// LVWFrQtyLdg "Free Qty Ledger" (the free-quantity ledger, no printing).
// Both show the run's StkLdgr rows by main group, sub group, product name and
// row number, under the main-group (bold), sub-group (bold magenta) and
// product (blue, with its unit) headings, with product, sub-group and
// main-group totals of the received and issued quantities.
//
// A data row: the receipt quantity is the opening on the "OPST" row, else
// RctQty; a row without issue shows its rate as the receipt rate, else as the
// issue rate; quantities and rates show only above 0, the balance always. A
// movement of a kind without direction (no receipt, issue or balance) shows
// those three cells blank and adds nothing.

#include "platform/db/connection.h"
#include "reports/common/groupedlist.h"
#include "reports/common/reportscreen.h"

#include <QDate>
#include <QString>

namespace vv::reports {

struct LedgerScreenProfile {
    QString name, caption;
    int topTwips = 10;
    std::vector<int> widths;     // of the twelve columns
    QString headingDateFormat;   // "dd/MM/yyyy"
    QString dateCellFormat;      // of the Date cells
    bool printing = true;        // Print with its title (the list's Tag)
    bool shownReceiptTotals = true;  // receipt totals of the quantities shown, else of RctQty
};

const LedgerScreenProfile& LVWStkLdg();
const LedgerScreenProfile& LVWFrQtyLdg();

enum StockLedgerColumn {
    slDate, slDocNo, slType, slParticulars, slRecQty, slRecRate, slIsuQty, slIsuRate, slBalQty,
    slTrnId, slDocId, slMdlId, kStockLedgerColumns
};

ScreenLayout ledgerScreenLayout(const LedgerScreenProfile& p);
const GroupedListProfile& ledgerListProfile();

// " Stock Ledger  From : 01/04/2024 To : 30/04/2024   For All Godowns".
QString ledgerScreenHeading(const LedgerScreenProfile& p, const QDate& from, const QDate& to, int godownId,
                            const QString& godownName);

// The run's rows as the grouped list takes them.
std::vector<GroupedRow> ledgerGroupedRows(db::Connection& work, qint64 runId, const LedgerScreenProfile& p);

class LedgerScreen : public ReportScreen {
    Q_OBJECT
public:
    LedgerScreen(const LedgerScreenProfile& profile, QWidget* parent = nullptr);
    // Fills the heading, the print title and the lines of the run.
    void showRun(db::Connection& work, qint64 runId, const QString& heading);

private:
    const LedgerScreenProfile& m_profile;
};

} // namespace vv::reports
