#pragma once
// The batch choice the batch-wise summary and ledger windows share: the
// product frame ("All" / "Selected" with CmbSelected, the product's id in its
// Tag), the batch number txtSrNo and the expiry DTPDate (empty when the
// window opens; a date without a number is refused), and "Show Product with
// &zero stock". The two windows add their own criteria below it.

#include "reports/common/criteriawindow.h"
#include "reports/common/masterchoice.h"
#include "reports/common/templaterun.h"
#include "services/reports/batchreports.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vv::reports {

class BatchCriteriaWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    MasterChoice* products = nullptr;  // OptAll, OptSelected, CmbSelected
    QLineEdit* txtSrNo = nullptr;
    ui::DatePicker* DTPDate = nullptr;
    QCheckBox* ChZeroStk = nullptr;

    // The batches the criteria choose.
    BatchChoice batchChoice() const;

protected:
    // A product list that cannot be read is told under `fillStep` and the
    // window opens without it.
    BatchCriteriaWindow(CriteriaLayout layout, QWidget* parent, const QString& fillStep);
    // The batch controls in the criteria grid, in their tab order; labelled
    // with the working context's batch and expiry captions, or with the
    // window's own "Bacth No" and "Expiry Date".
    std::vector<QWidget*> placeBatchChoice(bool contextCaptions);
    // "Please select the product name." for "Selected" without a product,
    // then "Enter " + the batch caption + " of the Product." for an expiry
    // without a number; false after the message, the focus in the box.
    bool checkBatch();
    // The label of a criterion ("DTPFrDt"'s).
    QLabel* labelOf(QWidget* control) const;
};

} // namespace vv::reports
