#pragma once
// The trial balance screen: each group with its accounts and net, then the
// ungrouped accounts, then the totals. A click or Enter on an account opens
// the drill-down at the account's year, on a group line at the group's
// account list; lines without id open nothing.

#include "reports/common/reportscreen.h"

namespace vv::reports {

class frmTotBal : public ReportScreen {
    Q_OBJECT
public:
    explicit frmTotBal(QWidget* parent = nullptr);

    ui::ReportList* lvwTotBal() const { return list; }
    int intCostIdTB = 0;

    // Fills the list from a TBStd run (ActGrpId, SrNo; ungrouped last).
    void showRun(qint64 runId);
    // The drill-down of a line's hidden id ("G4", "A101").
    void drill(const QString& id);
};

} // namespace vv::reports
