#pragma once
// "Transfer Stock Next Year": carries the closing stock of batch-controlled
// products into the next year that already exists, batch by batch and godown
// by godown, at the "Get Rate by" rate.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vv::utilities {

class RateByBox;

class frmStkNxtYr : public QWidget {
    Q_OBJECT
public:
    explicit frmStkNxtYr(QWidget* parent = nullptr);
    void cmdUpdate_Click();

private:
    RateByBox* FrVal = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* PrgBar = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblUpBal = nullptr;
};

} // namespace vv::utilities
