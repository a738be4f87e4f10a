#pragma once
// "Document Print Margin Setting": the blank lines a text layout leaves above
// and below a document of each kind, in the company's print-margin file.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vv::settings {

class frmPrnFrmt : public QWidget {
    Q_OBJECT
public:
    explicit frmPrnFrmt(QWidget* parent = nullptr);

    // Save as the button does; true when the row was stored.
    bool save();

private:
    void cmbDocName_Validate();

    QComboBox* cmbDocName = nullptr;
    QLineEdit *txtFrmtName = nullptr, *TxtTop = nullptr, *txtBottom = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
};

} // namespace vv::settings
