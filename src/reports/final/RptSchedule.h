#pragma once
// The schedule of one account group as on a date (every cost centre): the
// group chosen by code or name, or preset by the menu (lngActGrpId 4 or 5:
// the sundry debtors and creditors lists, the group choice hidden). "&Ok"
// builds the run into TBStd and sends it to the screen FrmSchedule, to the
// printer ("Schedule.txt" in the print folder to the company's text
// printer; in Window Mode "RptTotBal.rpt", or "RptSchedulePh.rpt" with the
// phone numbers) or to a text file. Closing the window drops its run.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

class QCheckBox;

namespace vv::reports {

class RptSchedule : public ReportCriteriaWindow {
    Q_OBJECT
    Q_PROPERTY(int lngActGrpId MEMBER lngActGrpId)
public:
    explicit RptSchedule(QWidget* parent = nullptr);

    int lngActGrpId = 0;
    qint64 lngTBWrkId() const { return runId(); }
    QCheckBox* ChkPhone = nullptr;

    QDate asOn() const;
    qint64 groupId() const;
    QString groupName() const;
    QStringList text(int startPage) const;
    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
    void showEvent(QShowEvent* e) override;

private:
    void printWindowMode();
    bool m_preset = false;
};

} // namespace vv::reports
