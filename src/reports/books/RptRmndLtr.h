#pragma once
// Reminder letters for payment: the sundry debtors with a debit balance as on
// a date, ticked in LVWAct; Print Preview and Print write the ticked parties
// as a RemLet run and hand it to the letter template of the chosen paper.
// The window holds one run at a time and drops it when it closes.

#include "platform/report/reportjob.h"
#include "reports/common/templaterun.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vv::ui {
class DatePicker;
class ReportList;
}

namespace vv::reports {

class RptRmndLtr : public QWidget {
    Q_OBJECT
public:
    explicit RptRmndLtr(QWidget* parent = nullptr);
    ~RptRmndLtr() override;

    qint64 runId() const { return m_runId; }

    QLabel* LblDate;
    ui::DatePicker* DTPDate;
    QPushButton* cmdShow;
    ui::ReportList* LVWAct;
    QProgressBar* PrgBar;
    QRadioButton* OptLtrHead1;
    QRadioButton* OptPlain1;
    QComboBox* CboPpr;
    QPushButton* CmdPreVw;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    report::ReportJob CR;

    void PopListView();
    // Writes the ticked rows as a new run; false after the failure's message.
    bool PopTemTbl();
    TemplateRun templateRun() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void print(report::Destination d, const QString& step);
    void dropRun();

    qint64 m_runId = 0;
};

} // namespace vv::reports
