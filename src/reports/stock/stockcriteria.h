#pragma once
// The criteria the valuation family of stock windows shares: the product
// group ("All" / "Selected" with cmbPrdGrp), the godown ("All" / "Selected"
// with CboGdn, the godowns of the working location) and the report unit
// (CboUnit "Base Unit", "Second Unit", "Third Unit"), laid out under the
// frame's dates; the windows add their own rows and the tab order.

#include "reports/common/criteriawindow.h"
#include "reports/common/masterchoice.h"
#include "reports/common/templaterun.h"

class QComboBox;

namespace vv::reports {

class StockCriteriaWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    MasterChoice* groups = nullptr;   // OptPrd_0, OptPrd_1, cmbPrdGrp
    MasterChoice* godowns = nullptr;  // OptGdn_0, OptGdn_1, CboGdn
    QComboBox* CboUnit = nullptr;

protected:
    // `fillStep` names a failed fill of the lists ("(Populating)").
    StockCriteriaWindow(CriteriaLayout layout, QWidget* parent,
                        const QString& fillStep = QStringLiteral("(Populating)"));
    // Group and godown frames side by side, then the unit.
    void placeChoices();
    // The controls of placeChoices() in their tab order.
    std::vector<QWidget*> choiceTabs() const;
    // "Please select Godown" under "Message.." for "Selected" without a godown.
    bool checkGodown();
    // The output of the destination, the file path checked (false after its message).
    bool checkFile();
    // Runs the template to the chosen destination; `firstSort` is the run's
    // first sort field ("+TotQty", "-TotQty"; empty: the template's order).
    // With fileAtLaunch the file name is checked here, after the run's rows
    // are written: a refused name leaves them and runs nothing (false).
    // A failed run is told as launchStep's when the window names one.
    bool launch(const TemplateRun& run, const QString& firstSort = QString());

    QString m_file;
    bool fileAtLaunch = false;
    QString launchStep;  // "Ok Click"; empty: the engine's own words
};

} // namespace vv::reports
