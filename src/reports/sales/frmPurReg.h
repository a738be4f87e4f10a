#pragma once
// The purchase-register windows that offer only Close: frmPurRegParty
// ("Purchase Register - Party": destination, party code and name, dates) and
// frmPurRegGen ("Purchase Register - General": the same without the party).
// Ok and every other control do nothing; C&lose closes the window.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vv::ui {
class DatePicker;
}

namespace vv::reports::sales {

class frmPurReg : public QDialog {
    Q_OBJECT
public:
    frmPurReg(bool party, QWidget* parent = nullptr);

    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    QLineEdit* txtActCd = nullptr;
    QComboBox* cboActName = nullptr;
    ui::DatePicker* dtpFrDt;
    ui::DatePicker* dtpToDt;
};

} // namespace vv::reports::sales
