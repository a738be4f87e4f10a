#pragma once
// The inter-godown transfer report: the criteria window RptGdnTransfer
// ("Inter Godown Transfer Report": from and to godown, product, period) and
// the list LvwGdnTransfer ("Stock Movement") every "&Ok" opens anew, filled
// once from the criteria as they stood, printed through the list printer.
// No menu opens the criteria window; it is reached by name.

#include "reports/common/masterchoice.h"
#include "reports/common/reportscreen.h"
#include "services/reports/godowntransfer.h"

#include <QWidget>

class QPushButton;

namespace vv::ui {
class DatePicker;
}

namespace vv::reports {

class RptGdnTransfer : public QWidget {
    Q_OBJECT
public:
    explicit RptGdnTransfer(QWidget* parent = nullptr);

    MasterChoice* fromGodown = nullptr;  // OptAll, optSel, cmbFrGdn
    MasterChoice* toGodown = nullptr;    // OptToAll, OptToSel, CmbToGdn
    MasterChoice* product = nullptr;     // OptPrdAll, OptPrdSel, cmbPrd
    ui::DatePicker* dtpFrDt = nullptr;
    ui::DatePicker* dtpToDt = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdClose = nullptr;

    TransferCriteria criteria() const;

public slots:
    void cmdOk_Click();

private:
    bool ValidForm();
};

class LvwGdnTransfer : public ReportScreen {
    Q_OBJECT
public:
    // Filled at once from the criteria of `rptFrm`.
    explicit LvwGdnTransfer(const RptGdnTransfer& rptFrm, QWidget* parent = nullptr);

    // The list's lines for the groups: a blank line between groups, the
    // heading in bold blue, a line per transfer line, "Group Total", and at
    // the end "Grand Total" (the sum of the group totals).
    static std::vector<ScreenLine> transferLines(const std::vector<TransferGroup>& groups);
};

} // namespace vv::reports
