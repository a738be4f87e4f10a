#pragma once
// The slow, fast and non-moving items windows: one class, a profile each
// (window name, caption, heading, first sort field, whether "Selected"
// without a group is refused). A period, the valuation family's group,
// godown and unit, and four rate methods; "&Ok" builds the TempTbl1 run and
// prints it through "RptStkVal.rpt".

#include "reports/common/periodcheck.h"
#include "reports/stock/stockcriteria.h"
#include "services/reports/stockvaluation.h"

#include <array>

class QRadioButton;

namespace vv::reports {

struct MovingItemsProfile {
    QString name;        // "RptSlwMovItm"
    QString caption;     // "Slow Moving Items Report"
    MovingItems which;
    QString firstSort;   // "+TotQty", "-TotQty", ""
    bool groupRequired;  // "Please select the product group name."
    PeriodCheck periodCheck;
};

const std::vector<MovingItemsProfile>& movingItemsProfiles();

class RptMovItm : public StockCriteriaWindow {
    Q_OBJECT
public:
    RptMovItm(const MovingItemsProfile& profile, QWidget* parent = nullptr);

    std::array<QRadioButton*, 4> OptVal{};
    const MovingItemsProfile& profile() const { return m_profile; }
    int method() const;
    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
    void showUnloadError(const ErrInfo& e) const override;

private:
    MovingItemsProfile m_profile;
};

} // namespace vv::reports
