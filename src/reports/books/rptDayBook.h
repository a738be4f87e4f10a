#pragma once
// The traditional day book window: one date; "&Ok" builds the DayBook run
// (the stages show in PicPrg) and hands it to "RptDayBook2.rpt" on the
// screen, the printer or a file. Closing drops the run.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

namespace vv::reports {

class rptDayBook : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit rptDayBook(QWidget* parent = nullptr);
    qint64 DBId() const { return runId(); }
    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;

private:
    QString m_file;
};

} // namespace vv::reports
