#pragma once
// "Account Posting Definition": enters, shows and changes the dated posting
// definitions of the open company and year, one document kind and date at a
// time, and finds stored ones through the search dialog frmSrchActSet.

#include "services/settings/postingdefs.h"

#include <QDialog>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace vv::ui {
class DatePicker;
class ReportList;
}

namespace vv::settings {

class AccountListModel;

class frmActSetPrdNo : public QWidget {
    Q_OBJECT
public:
    explicit frmActSetPrdNo(QWidget* parent = nullptr);
    ~frmActSetPrdNo() override;

    // The buttons' handlers.
    void cmdShow_Click();
    void cmdSearch_Click();
    // True when the definition was stored.
    bool cmdSave_Click();

    // Set by the search dialog: the picked definition's id ("" when none) and its kind.
    QLabel* lblId = nullptr;
    QLabel* lblDocId = nullptr;

private:
    void fillLists();
    void clearBoxes();
    void showDefinition(int docId, const QDate& date);
    PostingAccounts chosenAccounts() const;

    int m_companyId = 0;
    int m_yearId = 0;
    AccountListModel* m_accounts = nullptr;

    QComboBox* cboDocId = nullptr;
    ui::DatePicker* DTPDate = nullptr;
    std::array<QComboBox*, kPostingBoxCount> m_boxes{};
    QPushButton *cmdShow = nullptr, *cmdSearch = nullptr, *cmdSave = nullptr, *cmdClose = nullptr;
};

// "Search Accounts Defnition": the definitions of the open year by date; a
// pick writes the window's lblId and lblDocId, leaving without one empties lblId.
class frmSrchActSet : public QDialog {
    Q_OBJECT
public:
    frmSrchActSet(QLabel& lblId, QLabel& lblDocId, QWidget* parent = nullptr);

    void cmdSelect_Click();
    void cmdClose_Click();

protected:
    void reject() override;

private:
    void fillList();

    QLabel& m_lblId;
    QLabel& m_lblDocId;
    ui::ReportList* lvS = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdClose = nullptr;
};

} // namespace vv::settings
