#pragma once
// "Delete Data": empties the open year's transactions, with the company's
// accounts or products, only the cash business of chosen kinds, or all but
// the opening figures.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vv::utilities {

class frmDelDat : public QWidget {
    Q_OBJECT
public:
    explicit frmDelDat(QWidget* parent = nullptr);
    void cmdYes_Click();

private:
    void setCashBoxes(bool on);

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optActTrn = nullptr;
    QRadioButton* optPrdTrn = nullptr;
    QRadioButton* optTrn = nullptr;
    QRadioButton* optCashTrn = nullptr;
    QRadioButton* optDelTrnNoOp = nullptr;
    QCheckBox* ChkSale = nullptr;
    QCheckBox* ChkSalRet = nullptr;
    QCheckBox* ChkPurchase = nullptr;
    QCheckBox* ChkPurRet = nullptr;
    QCheckBox* ChkDC = nullptr;
    QCheckBox* ChkGRN = nullptr;
    QCheckBox* ChkRec = nullptr;
    QCheckBox* ChkPay = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
};

} // namespace vv::utilities
