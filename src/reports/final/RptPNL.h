#pragma once
// The criteria windows of the two-sided statements: the profit and loss
// account (RptPNL: a period) and the balance sheet (RptBS: an as-on date),
// with the cost centre, "&Show detail", the opening and closing stock values
// (stored in StkSet, typed, or "C&alculate Stock Values"), and the
// statements' destinations: the screen FrmPNL / FrmBS, the printer ("PNL.txt"
// / "BS.txt" in the company's print folder to its text printer, or the
// template "RptPNL.rpt" / "RptBS.rpt"), or a text file.
//
// Ok stores the stock values (the balance sheet also the profit) and builds
// the run for every destination. The run and its PLStdDiff rows are dropped
// when the window closes.

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"
#include "reports/final/totbaltext.h"
#include "services/reports/statements.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vv::reports {

class StatementWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    qint64 lngPLStdId() const { return runId(); }
    QCheckBox* chkDet = nullptr;
    QLineEdit* TxtOpStk = nullptr;
    QLineEdit* TxtClStk = nullptr;
    QPushButton* cmdCal = nullptr;

    // The run's cost centre, taken at Ok.
    int runCostId() const { return m_runCost; }
    QStringList text(int startPage) const;
    virtual TemplateRun templateRun() const = 0;

public slots:
    void cmdCal_Click();

protected:
    StatementWindow(CriteriaLayout layout, QWidget* parent);
    void closeEvent(QCloseEvent* e) override;
    void run() override;

    virtual bool build() = 0;  // stores the values and builds, through buildRun()
    virtual QStringList textOf(const std::vector<StatementRow>& rows, const PageChoice& pages) const = 0;
    virtual void toScreen() = 0;
    virtual QString textFileName() const = 0;
    virtual int unitChoice() const = 0;
    virtual QDate openingDate() const = 0;
    virtual QDate closingDate() const = 0;

    int m_runCost = 0;
};

class RptPNL : public StatementWindow {
    Q_OBJECT
public:
    explicit RptPNL(QWidget* parent = nullptr);
    QDate from() const;
    QDate to() const;
    TemplateRun templateRun() const override;

protected:
    bool validate() override;
    bool build() override;
    QStringList textOf(const std::vector<StatementRow>& rows, const PageChoice& pages) const override;
    void toScreen() override;
    QString textFileName() const override { return QStringLiteral("PNL.txt"); }
    int unitChoice() const override { return 1; }
    QDate openingDate() const override { return from(); }
    QDate closingDate() const override { return to(); }
};

class RptBS : public StatementWindow {
    Q_OBJECT
public:
    explicit RptBS(QWidget* parent = nullptr);
    QDate asOn() const;
    // txtHidPNL: the profit of the last run, two decimals.
    QLineEdit* txtHidPNL = nullptr;
    TemplateRun templateRun() const override;

protected:
    bool validate() override;
    bool build() override;
    QStringList textOf(const std::vector<StatementRow>& rows, const PageChoice& pages) const override;
    void toScreen() override;
    QString textFileName() const override { return QStringLiteral("BS.txt"); }
    int unitChoice() const override { return 0; }
    QDate openingDate() const override;
    QDate closingDate() const override { return asOn(); }
};

} // namespace vv::reports
