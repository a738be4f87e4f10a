#pragma once
// "Print Format Setting": stores the text-mode print format of a document
// kind, and lists the entry forms of the catalogue with the print formats of
// the chosen form's kind and the text format stored for it.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vv::settings {

class frmTxtFrmtSet : public QWidget {
    Q_OBJECT
public:
    explicit frmTxtFrmtSet(QWidget* parent = nullptr);

    // True when the row was stored.
    bool cmdSave_Click();

private:
    void lstPrnt_Click();
    void cboPrnt_Click();
    bool refuse(const QString& message, QWidget* focus);

    int m_companyId = 0;

    QListWidget* lstPrnt = nullptr;
    QComboBox* cboPrnt = nullptr;
    QLineEdit* txtPrnt = nullptr;
    QLineEdit* Text1_0 = nullptr;  // document kind
    QLineEdit* Text1_1 = nullptr;  // format name
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
};

} // namespace vv::settings
