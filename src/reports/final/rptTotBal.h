#pragma once
// The trial balance window: an as-on date and a cost centre; "&Ok" builds
// the run into TBStd (every destination, before any check of the output)
// and sends it to the screen frmTotBal, to the printer ("TotBal.txt" to LPT1
// in Text Mode, 65 or 69 lines a page, from a chosen page; the template
// "RptTotBal.rpt" in Window Mode) or to a text file named in "File Name".
// Closing the window drops its run.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"
#include "reports/final/totbaltext.h"

namespace vv::reports {

class rptTotBal : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit rptTotBal(QWidget* parent = nullptr);

    qint64 lngTBWrkId() const { return runId(); }
    QDate asOn() const;

    // The text of the window's run, as the printer and the file get it.
    QStringList text(int startPage) const;
    TemplateRun templateRun() const;

protected:
    bool validate() override { return true; }
    void run() override;
};

// The template hand-over of the statements over TBStd: the company's name,
// "Address", "City" and "OnDate", the run filter, data files "work" and "masters".
TemplateRun statementTemplateRun(const QString& templateName, qint64 runId, const QDate& asOn);

} // namespace vv::reports
