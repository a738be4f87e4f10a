#pragma once
// The date-wise stock movement window ("Stock Ledger"): the period, the
// godown (OptGdn_0 "All" / OptGdn_1 "Selected" with CboGdn), the unit
// CboUnit and the company's products in lvwProducts, each with a tick box
// ("Select All" chkSelAll ticks or clears them all). "&Ok" checks the
// period and the godown (ValidForm), builds the StkMntDtPrd run of the ticked
// products and hands it to "rptStkMntDtPrd.rpt" on the screen, the printer or
// the text file "StkLdgr.txt" of the program folder.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

class QCheckBox;
class QComboBox;

namespace vv::ui {
class ReportList;
}

namespace vv::reports {

class MasterChoice;

inline const QString kDateWiseStartAfterEnd = QStringLiteral("Start Date should be less than end date");
inline const QString kSelectGodownName = QStringLiteral("Select Godown name.");

class rptStkMntDtPrd : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit rptStkMntDtPrd(QWidget* parent = nullptr);

    MasterChoice* godowns = nullptr;  // OptGdn_0, OptGdn_1, CboGdn
    QComboBox* CboUnit = nullptr;
    ui::ReportList* lvwProducts = nullptr;
    QCheckBox* chkSelAll = nullptr;

    // "From date : 01/04/2024  To Date : 31/05/2024  For All Godowns".
    QString dateValues() const;
    TemplateRun templateRun() const;
    bool ValidForm();

protected:
    bool validate() override;
    void run() override;
    void showUnloadError(const ErrInfo& e) const override;

private:
    void PopListView();
};

} // namespace vv::reports
