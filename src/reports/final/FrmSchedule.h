#pragma once
// The schedule screen: the group, its accounts in name order, the group's
// net and the totals under the schedule's title and date; it prints through
// the list printing in Text or Graphics mode and opens nothing.

#include "reports/common/reportscreen.h"

#include <QDate>

namespace vv::reports {

class FrmSchedule : public ReportScreen {
    Q_OBJECT
public:
    explicit FrmSchedule(QWidget* parent = nullptr);

    QLabel* lblHdng() const { return heading(0); }
    ui::ReportList* lvwTotBal() const { return list; }

    // Fills the list from a TBStd run under "<title> As on Date : dd-MM-yyyy".
    void showRun(qint64 runId, const QString& title, const QDate& asOn);
};

} // namespace vv::reports
