#pragma once
// The stock position window: the as-on date, the product tree (every group
// ticked when it opens) with the godown, unit, source and closing-stock
// criteria, and "Display Report as per Specification". "&Ok" checks the date
// and the godown, builds the StkPos run (PopStkPos) and hands it to
// "RptStkPosSpec.rpt" or "RptStkPos.rpt" on the screen, the printer or the
// named file.

#include "reports/stock/stocktreewindow.h"

class QCheckBox;

namespace vv::reports {

class RptStkPosTree : public StockTreeWindow {
    Q_OBJECT
public:
    explicit RptStkPosTree(QWidget* parent = nullptr);

    QCheckBox* chkSpec = nullptr;

    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
    void showBuildError(const QString& stepLabel, const ErrInfo& e) const override;
};

} // namespace vv::reports
