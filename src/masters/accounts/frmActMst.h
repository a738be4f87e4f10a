#pragma once
// "Account Master": creates, shows and edits one account at a time with its
// group, code and details. Idle: New, Search and Close. New: every field
// open, no id until the save takes one. Shown (after Search): Edit, Search,
// Cancel and Close. Edit (above the built-in ids, after the edit/delete
// password): every field open. Delete (while shown; after the edit/delete
// password) removes the account when nothing of any year uses it.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::masters {

struct ActDetails;

class frmActMst : public QWidget {
    Q_OBJECT
public:
    explicit frmActMst(QWidget* parent = nullptr);

    // The button handlers.
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSearch_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    // After the search dialog closed: the account it wrote into lblId, or the idle state.
    void afterSearch();
    // The add-party path: a new account under the typed name (upper-cased) and
    // the group of that id, the name box locked; the window is not shown here.
    void startNewParty(const QString& partyName, int groupId);

    bool isNewMode() const { return m_newMode; }

private:
    void SetActMaxLen();
    void FillActLists();
    void ClearActMst();
    bool ShowActMst();
    void openFields(bool open);
    void selectByData(QComboBox* list, int value, bool noneWhenZero);

    QLineEdit *txtActName, *txtActCode;
    QComboBox *cmbGrp, *CboMType, *cboActType;
    QLabel* lblId;
    QGroupBox* FrameActMst;
    std::vector<QLineEdit*> m_details;  // in the order of the detail table
    QPushButton *cmdNew, *cmdEdit, *cmdDel, *cmdSearch, *cmdSave, *cmdCancel, *cmdClose;
    bool m_newMode = false;
};

} // namespace vv::masters
