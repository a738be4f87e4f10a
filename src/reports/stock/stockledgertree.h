#pragma once
// The stock ledgers of the products of ticked sub groups: "Stock Ledger
// Report" (RptStkLdgrTree, the stock movements with their openings) and "Free
// Qty Ledger Report" (RptFrQtyLdgTree, the free quantities of the documents,
// no opening). Each is its row of stockLedgerTreeWindows() on the report
// frame with the product-tree criteria (tree, "Select All", godown with "All"
// tagged "0", unit) and the period dtpStartDate / dtpEndDate.
//
// Ok checks the godown and the period, builds the run, then shows it on the
// window's list screen ("Screen") or runs RptStkLdgrTree.rpt in the preview
// ("Print Preview") or into StkLdgr.doc of the program folder as plain text
// ("File"). Closing the window drops its run.

#include "reports/common/criteriawindow.h"
#include "reports/common/producttree.h"
#include "reports/stock/ledgerscreens.h"
#include "services/reports/stockledger.h"

#include <QPointer>
#include <QString>

namespace vv::reports {

struct StockLedgerTreeSpec {
    QString name, caption;
    LedgerVariant variant;
    const LedgerScreenProfile* screen;
    QString fromWord;   // "From date" / "From Date" of DateValues
    QString heading;    // RptHdng of the template ("" none)
    TreeErrorLabels labels;
    QString okLabel;    // the step label of Ok's failures
    // The build's failure: "(" + label + ") " + number + " " + description
    // under "Information Message"; empty: told as Ok's.
    QString buildLabel = QString();
};

const std::vector<StockLedgerTreeSpec>& stockLedgerTreeWindows();

class StockLedgerTreeWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    StockLedgerTreeWindow(const StockLedgerTreeSpec& spec, QWidget* parent);

    ProductTreeCriteria* tree = nullptr;

    StockLedgerRequest request() const;
    QString dateValues() const;
    // The list screen of the last Screen run (nullptr before one).
    LedgerScreen* screen() const { return m_screen.data(); }

protected:
    bool validate() override;
    void run() override;

private:
    StockLedgerTreeSpec m_spec;
    QPointer<LedgerScreen> m_screen;
};

} // namespace vv::reports
