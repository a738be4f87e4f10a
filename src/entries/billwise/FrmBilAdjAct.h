#pragma once
// "Bill Wise Account Adjustment": one party account's open debit and credit
// items settled against each other by hand, and adjustments removed whole
// item at a time or one at a time. Shown from Entries "&Bills Adjustment".
//
// The user ticks an item of one unadjusted list (the anchor), ticks its
// counterparts in the other list, may type the amount to settle of each
// counterpart, and presses "&Adjust". Ticking rows of "Adjusted Bills"
// chooses whole-item removal, ticking rows of "Adjusted detail" single
// removal; "&Remove" returns the amounts to the adjusting documents.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class ReportList;
}

namespace vv::entries {

class FrmBilAdjAct : public QWidget {
    Q_OBJECT
public:
    // List columns.
    enum Col { ColSrNo = 0, ColDate, ColDocNo, ColType, ColAmount, ColId, ColOriAmt };

    explicit FrmBilAdjAct(QWidget* parent = nullptr);

    // The checks on leaving the code box and the name combo; false when the
    // focus must stay.
    bool TxtParty_Validate();
    bool CboParty_Validate();

    void LoadAccountItems();
    void CmdAdjust_Click();
    void CmdRemove_Click();
    // The amount editor of the list over its selected row, seeded by a key
    // (a digit, or Backspace for the row's amount less its last character).
    bool openAmountEditor(ui::ReportList* list, int keyAscii);
    void amountEditorEnter(QLineEdit* editor);
    void ShowItemAdjustments();

    qint64 accountId() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Side { None, Debit, Credit };
    enum class Removal { None, Whole, Single };

    ui::ReportList* makeList(const char* name, bool adjustments);
    void fillParties();
    void onUnadjustedCheck(ui::ReportList* list, int row);
    void onAdjustedCheck(int row);
    void onDetailCheck(int row);
    void RecalcListTotals();
    void clearAnchor();
    ui::ReportList* anchorList() const;
    ui::ReportList* counterpartList() const;
    ui::ReportList* listOf(QLineEdit* editor) const;
    static QList<int> tickedRows(const ui::ReportList* list);

    QLineEdit* TxtParty;
    QComboBox* CboParty;
    ui::ReportList *LUnAdDr, *LUnAdCr, *LToAd, *LAdj;
    QLabel *lblTotDr, *lblTotCr;
    QLineEdit *TxtDr, *txtGrid;
    QPushButton *CmdAdjust, *CmdRemove, *CmdClose;

    Side m_anchor = Side::None;
    int m_anchorRow = -1;
    int m_editRow = -1;
    Removal m_removal = Removal::None;
    bool m_checking = false;
    bool m_loaded = false;
};

} // namespace vv::entries
