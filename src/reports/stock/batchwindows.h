#pragma once
// The batch-wise stock summary ("Product Wise Stock Report") and ledger
// ("Product Wise Stock Ledger Report") windows on the batch choice. "&Ok"
// checks the criteria, fills the year file's TempTbl or TempTblLedg (one run
// for the whole file) and hands the whole table to the template; closing the
// window empties the table.

#include "reports/stock/batchcriteria.h"

class QComboBox;
class QRadioButton;

class QLabel;

namespace vv::reports {

class RptPhrmStk : public BatchCriteriaWindow {
    Q_OBJECT
public:
    explicit RptPhrmStk(QWidget* parent = nullptr);

    QComboBox* CboGdn = nullptr;  // "All Godowns" (item data 0), then the godowns by name
    QComboBox* CboUnit = nullptr;
    QRadioButton* optShort = nullptr;
    QRadioButton* optDetail = nullptr;
    QRadioButton* OptWValue = nullptr;
    QRadioButton* OptValue = nullptr;

    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
};

class RptPhrmStkLedg : public BatchCriteriaWindow {
    Q_OBJECT
public:
    explicit RptPhrmStkLedg(QWidget* parent = nullptr);

    TemplateRun templateRun() const;
    QLabel* lblRpt = nullptr;  // the template last run

protected:
    bool validate() override;
    void run() override;
};

} // namespace vv::reports
