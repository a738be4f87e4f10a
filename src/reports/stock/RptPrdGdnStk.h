#pragma once
// The godown-wise stock window: a period, "Product Wise Godown Stock" or
// "Godown Wise Product Stock", and the group, godown and unit of the
// valuation family; "&Ok" checks the period, the group and the godown, builds
// the StkMntGdn run and hands it to "RptPrdGdnStk.rpt" or "RptGdnPrdStk.rpt".

#include "reports/stock/stockcriteria.h"

class QRadioButton;

namespace vv::reports {

class RptPrdGdnStk : public StockCriteriaWindow {
    Q_OBJECT
public:
    explicit RptPrdGdnStk(QWidget* parent = nullptr);

    QRadioButton* OptPrdGr = nullptr;
    QRadioButton* OptGdnGr = nullptr;

    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
};

} // namespace vv::reports
