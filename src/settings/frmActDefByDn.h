#pragma once
// "Account Definition - Bye Down": the company's own bye-down account, and for
// each supplier of an account group its bye-down account. Each pair of code
// and name boxes is checked when the focus leaves a box; the chosen ids are
// kept in the Tag of the code boxes.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vv::settings {

class frmActDefByDn : public QWidget {
    Q_OBJECT
public:
    explicit frmActDefByDn(QWidget* parent = nullptr);

    // The buttons' handlers; true when the row was stored.
    bool cmdSaveOwn_Click();
    bool cmdSave_Click();

private:
    void fillLists();
    void showStored();
    void fillSuppliers(qint64 groupId);
    void lstAct_Click();

    // The checks run when a box is left; false keeps the focus in the box.
    bool txtOwnAct_Validate();
    bool cmbOwnAct_Validate();
    bool txtActGrp_Validate();
    bool cmbActName_Validate();
    bool txtByDnAct_Validate();
    bool cmbByDnAct_Validate();
    bool validate(QWidget* box);
    // Checks the box a button is pressed from without leaving it.
    bool validateFocused();
    void checkOnLeave(QWidget* box);
    bool refuse(const QString& message, QWidget* focus);

    int m_companyId = 0;
    QWidget* m_invalid = nullptr;  // the box whose check failed last

    QLineEdit* txtOwnAct = nullptr;
    QComboBox* cmbOwnAct = nullptr;
    QPushButton* cmdSaveOwn = nullptr;
    QLineEdit* txtActGrp = nullptr;
    QComboBox* cmbActName = nullptr;
    QListWidget* lstAct = nullptr;
    QLineEdit* txtByDnAct = nullptr;
    QComboBox* cmbByDnAct = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace vv::settings
