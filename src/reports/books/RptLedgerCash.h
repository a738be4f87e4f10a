#pragma once
// The cash book window ("Cash Ledger"): a cash account, a cost centre, a
// period and "Balances" by day or by month. "&Ok" builds the ledger run of the
// account and sends it to the cash ledger screen, to the printer
// ("CashLedger.txt" to LPT1 in Text Mode, drawn on the default printer in
// Window Mode) or to a text file named in "File Name". With neither "&Daily"
// nor "&Monthly" chosen the book is monthly. Closing the window drops its run.

#include "reports/common/criteriawindow.h"
#include "services/reports/cashperiods.h"

class QGroupBox;
class QRadioButton;

namespace vv::reports {

class RptLedgerCash : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit RptLedgerCash(QWidget* parent = nullptr);

    qint64 lngActLedgId() const { return runId(); }

    QGroupBox* frBal = nullptr;
    QRadioButton* optBal_0 = nullptr;  // "&Daily"
    QRadioButton* optBal_1 = nullptr;  // "&Monthly"

    CashPeriod period() const;

protected:
    bool validate() override;
    void run() override;
};

} // namespace vv::reports
