#pragma once
// The stock valuation window: an as-on date, the product group, godown, unit
// and rate-method criteria shared with the slow, fast and non-moving item
// windows; "&Ok" checks the date and the godown, builds the TempTbl1 run and
// hands it to "RptStkVal.rpt" on the screen, the printer or a file.

#include "reports/common/criteriawindow.h"
#include "reports/common/masterchoice.h"
#include "reports/common/templaterun.h"

#include <array>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace vv::reports {

class RptStkVal : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit RptStkVal(QWidget* parent = nullptr);

    MasterChoice* groups = nullptr;   // OptPrd_0, OptPrd_1, cmbPrdGrp
    MasterChoice* godowns = nullptr;  // OptGdn_0, OptGdn_1, CboGdn
    QComboBox* CboUnit = nullptr;
    std::array<QRadioButton*, 5> OptVal{};

    int method() const;
    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;

private:
    QString m_file;
};

} // namespace vv::reports
