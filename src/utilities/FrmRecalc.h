#pragma once
// "Recalculate Utility": recomputes the stored amounts of the ticked classes
// of item documents, re-posts them by the dated posting definitions, and
// posts the pattis.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;

namespace vv::utilities {

class FrmRecalc : public QWidget {
    Q_OBJECT
public:
    explicit FrmRecalc(QWidget* parent = nullptr);
    void CmdReCalc_Click();

private:
    QGroupBox* Frame1 = nullptr;
    QCheckBox* ChkSales = nullptr;
    QCheckBox* ChkSalRet = nullptr;
    QCheckBox* ChkPur = nullptr;
    QCheckBox* ChkPurRet = nullptr;
    QCheckBox* chkSalEx = nullptr;
    QCheckBox* chkSalExTrd = nullptr;
    QCheckBox* ChkPurExc = nullptr;
    QCheckBox* chkPatti = nullptr;
    QCheckBox* ChkDc = nullptr;
    QCheckBox* ChkGRN = nullptr;
    QPushButton* CmdReCalc = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
};

} // namespace vv::utilities
