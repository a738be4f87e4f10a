#pragma once
// "Reprocess Entries": resets the stock entries and vouchers of wholesale
// invoices and purchase bills in a date range and rebuilds them from the
// stored documents, or rebuilds the year's batch movements.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vv::ui {
class DatePicker;
}

namespace vv::utilities {

class frmReproc : public QWidget {
    Q_OBJECT
public:
    explicit frmReproc(QWidget* parent = nullptr);
    void cmdReset_Click();
    void cmdProc_Click();

private:
    bool anyKind() const;
    QLabel* Label1 = nullptr;
    ui::DatePicker* DTPFrDt = nullptr;
    QLabel* Label2 = nullptr;
    ui::DatePicker* DTPToDt = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkSalPhrm = nullptr;
    QCheckBox* chkPurPhrm = nullptr;
    QCheckBox* chkRepBatch = nullptr;
    QProgressBar* pg = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdProc = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace vv::utilities
