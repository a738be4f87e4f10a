#pragma once
// The pending challan report ("Pending DC Report"): a period, then the run of
// SPTmp handed to "RptPendDC.rpt". No menu opens it; it is reached by name.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

namespace vv::reports {

class RptPendDC : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit RptPendDC(QWidget* parent = nullptr);

    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
};

} // namespace vv::reports
