#pragma once
// "Update Next Year Balances": carries the open year's closing figures again
// into the next year that already exists.

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vv::utilities {

class RateByBox;

class frmUpBalStk : public QWidget {
    Q_OBJECT
public:
    explicit frmUpBalStk(QWidget* parent = nullptr);
    void cmdUpdate_Click();

private:
    QCheckBox* chActBal = nullptr;
    QCheckBox* chPrdStk = nullptr;
    QCheckBox* chAgA = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblMessage = nullptr;
    QProgressBar* PrgBar = nullptr;
    RateByBox* FrVal = nullptr;
};

} // namespace vv::utilities
