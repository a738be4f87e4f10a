#pragma once
// "Set Caption for Document Footer Part": up to four footer captions of a bill
// per company and document kind.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vv::settings {

class FrmDocCapSet : public QWidget {
    Q_OBJECT
public:
    explicit FrmDocCapSet(QWidget* parent = nullptr);

    // Save as the Ok button does; true when stored.
    bool save();

private:
    void showCaptions();

    QComboBox* CboDoc = nullptr;
    QLineEdit* TxtFld[4] = {};  // TxtFld2 to TxtFld5
    QPushButton *CmdOk = nullptr, *CmdClose = nullptr;
};

} // namespace vv::settings
