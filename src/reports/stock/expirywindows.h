#pragma once
// The expiry windows, both "Medicine Expiry Report": the ageing report
// (expiring or expired batches over four age columns bounded by three month
// limits) and the range report (batches expiring in the as-on month or in a
// range of months). "&Ok" checks, builds the window's TmpMedExp run and hands
// it to "RptMedExp.rpt" or "RptMedExp1.rpt"; closing drops the run.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vv::reports {

class RptMedExp : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit RptMedExp(QWidget* parent = nullptr);

    QRadioButton* OptExpry = nullptr;
    QRadioButton* OptExpd = nullptr;
    QLineEdit* txtAge[3] = {nullptr, nullptr, nullptr};  // txtAge1 to txtAge3
    QLabel* LblCnd[4] = {nullptr, nullptr, nullptr, nullptr};  // LblCnd1 to LblCnd4

    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;

private:
    int limit(int i) const;
    void labelBands();
};

class RptMedExp1 : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit RptMedExp1(QWidget* parent = nullptr);

    QRadioButton* OptOnDt = nullptr;
    QRadioButton* OptInRng = nullptr;
    ui::DatePicker* dtpEx1 = nullptr;
    ui::DatePicker* dtpEx2 = nullptr;
    QLabel* lblrpt = nullptr;

    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
    // The clerk starts at the as-on option, the first box of the window.
    void showEvent(QShowEvent* e) override;

private:
    bool m_shown = false;
};

} // namespace vv::reports
