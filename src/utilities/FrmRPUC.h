#pragma once
// "Reprocess Unit Conversion": recomputes the first-unit quantities and rates
// of the open year after unit conversions changed.

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace vv::utilities {

class FrmRPUC : public QWidget {
    Q_OBJECT
public:
    explicit FrmRPUC(QWidget* parent = nullptr);
    void CmdOk_Click();

private:
    QProgressBar* PrgBar = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* CmdCancel = nullptr;
};

} // namespace vv::utilities
