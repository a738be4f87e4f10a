#pragma once
// "Drill Down": from an account group to its accounts, an account's twelve
// months (with a chart of the month-end balances), a month's days, a day's
// voucher lines and the voucher itself (CallForms). One list shows at a
// time; Enter or a click goes down, Esc goes back up (or closes), as the
// table in keyPressed() says. Every level is computed afresh from the
// engine through the set-based functions of services/balances/periods.
//
// The statements' screens open it with showDrillDown(): it refills the one
// instance and brings it forward.

#include "reports/common/reportscreen.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QChartView;

namespace vv::ui {
class ReportList;
}

namespace vv::reports {

struct DrillDownRequest {
    int costId = 0;
    QString level;       // "YER": the account's year; "ACT": the group's accounts
    qint64 actId = 0;    // txtAct(1)
    qint64 groupId = 0;  // txtActGrp
};

class frmActTally : public QWidget {
    Q_OBJECT
public:
    explicit frmActTally(QWidget* parent = nullptr);
    ~frmActTally() override;

    int intCostIdACT = 0;
    QLineEdit* txtAct_0 = nullptr;  // entry level
    QLineEdit* txtAct_1 = nullptr;  // account id
    QLineEdit* txtActGrp = nullptr;
    QLineEdit* txtMonthName = nullptr;
    QLineEdit* txtMonth = nullptr;
    QLineEdit* txtYear = nullptr;
    QLineEdit* txtDay = nullptr;
    QLabel* lblCostName = nullptr;
    QLabel* lblGrp = nullptr;
    QLabel* lblAct = nullptr;
    QLabel* lblMonth = nullptr;
    QLabel* lblDay = nullptr;
    QLabel* picMsg = nullptr;
    QProgressBar* pg = nullptr;
    QPushButton* cmdClose = nullptr;
    ui::ReportList* lwAct = nullptr;
    ui::ReportList* lwYear = nullptr;
    ui::ReportList* lwMonth = nullptr;
    ui::ReportList* lwDay = nullptr;
    QChartView* chrt1 = nullptr;

    // Sets the cost-centre caption from intCostIdACT, then fills the level
    // of the entry code: "ACT" the account list, "YER" the year; "MON",
    // "DAY", "TRN" leave the window as it is; any other code closes it.
    Q_INVOKABLE void DecideDisp();
    void DispAct();
    void DispYear();
    void DispMonth();  // the month in txtMonth/txtYear
    void DispDay();    // the day in txtDay

    // The list that shows (one at a time).
    ui::ReportList* visibleList() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showOnly(ui::ReportList* list);
    void down(ui::ReportList* list);
    void up(ui::ReportList* list);
    void step(const QString& what, int done, int total);
    QString groupName() const;
    qint64 account() const;

    bool m_loaded = false;
};

// Opens (or refills and brings forward) the drill-down at a request.
frmActTally* showDrillDown(const DrillDownRequest& r);

} // namespace vv::reports
