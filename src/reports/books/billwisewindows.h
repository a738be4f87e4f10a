#pragma once
// The bill-wise report windows on the criteria frame, one class whose
// profile (criteria, build, template) comes from a table by window name:
//   rptBWOST     pending bills (with interest), adjusted bills, the letter
//   rptBWOSTGrp  pending bills of an account group, after the re-stamp
//   rptBWAgin    the ageing of an account's receivable or payable items
//   RptBWDetl    the items and adjustments of an account, a selection on
//                AgA1/AgA2 (no run)
// Closing the window in any way drops its TmpBW run.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"
#include "services/reports/billwisereports.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vv::reports {

enum class BillWiseReport { Outstanding, Group, Ageing, Adjustment };

struct BillWiseProfile {
    QString name, caption;
    BillWiseReport report;
};

const BillWiseProfile* billWiseProfile(const QString& name);

// The day counts' check of the ageing window; false after its message.
bool ageingDaysValid(const QString& age1, const QString& age2, const QString& age3);

class BillWiseWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    BillWiseWindow(const BillWiseProfile& profile, QWidget* parent = nullptr);

    const BillWiseProfile& profile() const { return m_profile; }

    // The options of the windows (null where a window has none).
    QRadioButton *optPend = nullptr, *optAdj = nullptr, *optPendLet = nullptr;
    QRadioButton *optAll = nullptr, *optSal = nullptr, *optPur = nullptr;
    QRadioButton *optRec = nullptr, *optPay = nullptr, *OptRecPay = nullptr, *optSalPur = nullptr;
    QCheckBox* chkInt = nullptr;
    QLineEdit* txtIntRate = nullptr;
    QLineEdit *txtAge1 = nullptr, *txtAge2 = nullptr, *txtAge3 = nullptr;

    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;

private:
    // The name a failing build shows for its step.
    QString buildStep() const;
    BillWiseScope scope() const;
    QRadioButton* option(QWidget* box, const char* name, const char* caption);

    BillWiseProfile m_profile;
    std::optional<report::Destination> m_dest;
    QString m_file;
};

} // namespace vv::reports
