#pragma once
// "Generate Year": makes the next or the previous financial year of the open
// company and carries the ticked closing figures into a next year.

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vv::ui {
class DatePicker;
}

namespace vv::utilities {

class RateByBox;

class frmGenYear : public QWidget {
    Q_OBJECT
public:
    explicit frmGenYear(QWidget* parent = nullptr);

    void cmdGenerate_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void optYear_Click(int index);
    void ChClD_Click();
    void ChOvrWrt_Click();
    void showPeriod();
    void line(const QString& text);

    QLabel* lblCompName = nullptr;
    QLabel* lblCurDate = nullptr;
    QLabel* lblNextDate = nullptr;
    QRadioButton* optYear[2] = {};
    QCheckBox* ChOvrWrt = nullptr;
    QCheckBox* ChClD = nullptr;
    ui::DatePicker* DTPClDate = nullptr;
    QCheckBox* chActBal = nullptr;
    QCheckBox* chPrdStk = nullptr;
    QCheckBox* chAgA = nullptr;
    RateByBox* FrVal = nullptr;
    QListWidget* PicPrg = nullptr;
    QProgressBar* PrgBar = nullptr;
    QPushButton* CmdHelp = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdClose = nullptr;
    bool m_shown = false;
};

} // namespace vv::utilities
