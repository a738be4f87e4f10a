#pragma once
// "Scroll Setting": how many months ahead the counter's expiring-stock strip
// looks and how fast it runs. OK writes both into the counter window that
// opened it (the months typed, at most three digits, 0 for none; the speed
// chosen, Medium as it opens); Cancel changes nothing.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vv::entries::counter {

class FrmSalCounter;

class FrmScrollSet : public QDialog {
    Q_OBJECT
public:
    explicit FrmScrollSet(FrmSalCounter* counter);

    QLineEdit* TxtNoMnth;
    QRadioButton *OptSlow, *OptMedium, *OptFast;
    QPushButton *cmdOk, *cmdCancel;

    void cmdOk_Click();

private:
    FrmSalCounter* m_counter;
};

} // namespace vv::entries::counter
