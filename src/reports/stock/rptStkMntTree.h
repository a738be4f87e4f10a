#pragma once
// The stock movement window: the period, the product tree with the godown,
// unit, source and closing-stock criteria, the quantity options (billed and
// free, billed only, free only), the movement options (moved, non-moving,
// all), "Sales &Quantity", "Print with &Rate" with the rate basis,
// "Display Report as per Specification" and "&Transaction Options"
// (FrmTransOpt), which chooses the document types counted as receipts and
// issues (gRctTypes, gIsuTypes; both empty: every stock-in and stock-out
// kind). "&Ok" builds the StkMnt run and shows it in LVWStkMnt ("&Screen"),
// the preview ("&Print Preview") or the text file "StockMVRpt.txt".

#include "reports/stock/stocktreewindow.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vv::reports {

class LVWStkMnt;

// "Transaction option": the outward and inward document types. Ok replaces
// both lists by the ticked boxes' codes (none ticked: both empty); Cancel
// keeps them. Every box starts unticked.
class FrmTransOpt : public QDialog {
    Q_OBJECT
public:
    explicit FrmTransOpt(QWidget* parent = nullptr);

    QCheckBox *ChDelCh, *ChSale, *ChPurRet, *ChShStk;  // outward
    QCheckBox *ChGRN, *ChPur, *ChSalRet, *ChExcStk;     // inward
    QPushButton *cmdOk, *cmdCancel;

public slots:
    void cmdOk_Click();
};

class rptStkMntTree : public StockTreeWindow {
    Q_OBJECT
public:
    explicit rptStkMntTree(QWidget* parent = nullptr);

    QRadioButton *optBillFreeQty, *optBillQty, *optFreeQty;
    QRadioButton *OptMov, *OptNonMov, *OptAll;
    QCheckBox* ChkSalQty = nullptr;
    QCheckBox* chRate = nullptr;
    QGroupBox* FrVal = nullptr;
    std::array<QRadioButton*, 5> OptVal{};
    QCheckBox* chkSpec = nullptr;
    QPushButton* CmdTransOpt = nullptr;

    // The list screen of the last "&Screen" run.
    LVWStkMnt* screen() const { return m_screen; }
    QString templateName() const;
    TemplateRun templateRun() const;
    bool ValidateCriteria();

public slots:
    void CmdTransOpt_Click();

protected:
    bool validate() override { return ValidateCriteria(); }
    void run() override;

private:
    int m_qtyKind = 0;
    QPointer<LVWStkMnt> m_screen;
};

} // namespace vv::reports
