#pragma once
// The ledger screen: a ledger or bank-book run with its narration and cheque
// lines and the period and grand totals; a click or Enter on a line opens the
// voucher or document behind it. Each build of its owner refills it, so the
// headings and the lines always show the same run. The lines are read from
// the run as they scroll into view.

#include "reports/common/reportscreen.h"

namespace vv::reports {

class frmLedger : public ReportScreen {
    Q_OBJECT
public:
    explicit frmLedger(QWidget* parent = nullptr);

    QLabel* lblHdng() const { return heading(0); }
    QLabel* lblHdng2() const { return heading(1); }
    ui::RunList* lvwLedger() const { return runList; }

    // Shows a run of ActLedg under its two headings; the print title is both.
    void showRun(qint64 runId, const QString& heading1, const QString& heading2);
};

} // namespace vv::reports
