#pragma once
// "Account Group Master": creates, shows, edits and deletes one account group
// at a time. Idle: New, Search and Close. New: a provisional id is shown, the
// fields open. Shown (after Search): Edit, Delete, Search, Cancel and Close.
// Edit: the fields open, the id stays.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::masters {

class frmActGrpMst : public QWidget {
    Q_OBJECT
public:
    explicit frmActGrpMst(QWidget* parent = nullptr);

    // The button handlers.
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdSearch_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    // After the search dialog closed: the group it wrote into lblId, or the idle state.
    void afterSearch();
    bool isNewMode() const { return m_newMode; }

private:
    void ClearActGrp();
    void FillGrpTypes();
    void SelGrpType(int position);
    bool ShowActGrp();
    void openFields(bool open);
    void refuse(const QString& text, const QString& title, QWidget* focus);

    QLineEdit *txtGrpName, *txtGrpCode;
    QComboBox* cmbGrpType;
    QCheckBox* chkPNL;
    QLabel* lblId;
    QPushButton *cmdNew, *cmdEdit, *cmdDel, *cmdSearch, *cmdSave, *cmdCancel, *cmdClose;
    bool m_newMode = false;
};

} // namespace vv::masters
