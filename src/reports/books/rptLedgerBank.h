#pragma once
// The bank book window ("Bank Ledger"): the ledger of a bank account. Its only
// check is the order of the dates: without an account the run holds the
// opening row of account 0, and the dates are not kept in the year. "&Ok"
// builds the ledger run and sends it to the ledger screen (under the bank
// book's own headings), to the printer ("BnkLedger.txt" to LPT1 in Text Mode,
// drawn on the default printer in Window Mode) or to a named text file. Its
// progress bar always shows. Closing the window drops its run.

#include "reports/common/criteriawindow.h"

namespace vv::reports {

class rptLedgerBank : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit rptLedgerBank(QWidget* parent = nullptr);

    qint64 lngActLedgId() const { return runId(); }

protected:
    bool validate() override;
    void run() override;
};

} // namespace vv::reports
