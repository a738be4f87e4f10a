#pragma once
// The stock valuation window: an as-on date, the product group, godown, unit
// and rate-method criteria shared with the slow, fast and non-moving item
// windows; "&Ok" checks the date and the godown, builds the TempTbl1 run and
// hands it to "RptStkVal.rpt" on the screen, the printer or a file.

#include "reports/stock/stockcriteria.h"

#include <array>

class QRadioButton;

namespace vv::reports {

class RptStkVal : public StockCriteriaWindow {
    Q_OBJECT
public:
    explicit RptStkVal(QWidget* parent = nullptr);

    std::array<QRadioButton*, 5> OptVal{};

    int method() const;
    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
};

} // namespace vv::reports
