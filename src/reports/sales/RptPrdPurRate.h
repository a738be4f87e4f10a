#pragma once
// The product purchase rates (rptPrdPurRate): Ok fills TmpPurRate with every
// purchase line of the open year and its net unit rate, then runs
// "\RptPrdPurRate.rpt" over it. No dates and no criteria check; a product
// chosen in txtPrdId / cboProduct narrows the run to it, none covers every
// product. The window runs once per opening (Ok disabled after a run);
// closing it empties the table.

#include "reports/common/criteriawindow.h"

namespace vv::reports::sales {

class RptPrdPurRate : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit RptPrdPurRate(QWidget* parent = nullptr);

protected:
    bool validate() override { return true; }
    void run() override;
};

} // namespace vv::reports::sales
