#pragma once
// The cash ledger screen: a cash-book run with its day or month breaks, the
// final carry-forward line and the period total; a click or Enter on a line
// opens the voucher behind it. No print command. Closing it leaves the run,
// which belongs to the cash book window.

#include "reports/common/reportscreen.h"
#include "services/reports/cashperiods.h"

#include <QDate>

namespace vv::reports {

class frmLedgerCash : public ReportScreen {
    Q_OBJECT
public:
    explicit frmLedgerCash(QWidget* parent = nullptr);

    QLabel* lblHdng() const { return heading(0); }
    ui::RunList* lvwLedger() const { return runList; }

    // Fills the heading and the list from a run of the account.
    void showRun(qint64 runId, qint64 actId, const QDate& from, const QDate& to, CashPeriod period);
};

} // namespace vv::reports
