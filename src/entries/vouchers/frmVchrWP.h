#pragma once
// The voucher windows: receipt frmRecVchrWP (67), payment frmPayVchrWP (68),
// journal frmJVWP (69), debit note frmJVDbtWP (70) and credit note frmJVCdtWP
// (71) as one class with a table of what differs by kind. The window gathers
// and shows; the posting service (voucherposting.h) checks, stores, loads and
// deletes. Bill-wise dialogs run after the commit, one per participant.
//
// States: Idle (number fields, up, down, New, Search, Cancel, Close), Viewing
// (plus Edit, Delete, Print and the grid for looking), New and Editing (every
// entry control, none of the number and navigation buttons), Linked editing
// (a voucher entered from another document: only line amounts change).
//
// Checks on leaving a control run through ui::onValidate; Cancel and Close
// skip them, and a command button acts only once the control left passed.

#include "entries/vouchers/voucher.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class DatePicker;
class FlexGrid;
}

namespace vv::vouchers {

struct VchrKind {
    int docId;
    const char* windowName;
    const char* caption;
    const char* headerCaption;  // beside the header account
    const char* format;         // grid layout string
    int cols;
    int idCol, underIdCol, grpCol, plainAmtCol;
    int homeCol;                // Enter on it also sends Home
    bool underColumns;          // under-account code, name, balance (payment)
    const char* zeroAmount;     // row check message (the journal's follows its side)
    bool drawnBank, depositList, narrationList;
    const char* headerTypes;    // group types the header look-ups and list take (condition on g)
    bool cheque;                // cheque number and date by the header's group type
    bool typedAmount;           // txtAmt: the amount declared, which the lines must make up
    bool sideChoice;            // cmbCrDr: the user chooses the header's side
    enum class Link { None, SalesBill, Commission } link;  // the document a voucher may come from
    bool sideLabels;            // fixed "Debit" and "Credit" labels
    bool repeatLines;           // one account may stand on two lines
};
const VchrKind* vchrKind(int docId);

class frmVchrWP : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 lngFile1Id READ file1Id WRITE setFile1Id)

public:
    explicit frmVchrWP(int docId, QWidget* parent = nullptr);
    ~frmVchrWP() override;

    const VchrKind& kind() const { return *m_kind; }
    qint64 file1Id() const { return m_file1Id; }
    void setFile1Id(qint64 id) { m_file1Id = id; }
    bool isNew() const { return m_new; }
    bool saved() const { return m_saved; }

    // The nine buttons 0 New … 8 Close; up and down.
    Q_INVOKABLE void cmdVchr_Click(int index);
    Q_INVOKABLE void cmdUp_Click() { walk(true); }
    Q_INVOKABLE void cmdDown_Click() { walk(false); }

    // The checks run when the focus leaves a control (false keeps it there).
    bool txtDocNo0_Validate();
    bool txtDocNo1_Validate();
    bool dtpDate_Validate();
    bool txtActCode_Validate();
    bool cmbActName_Validate();
    bool txtBnkCode_Validate();
    bool cmbBnkName_Validate();
    bool CboCost_Validate();
    bool txtAmt_Validate();
    bool cmbCrDr_Validate();
    bool Fg_Validate();

    // The journal's header side ("1" debit, "2" credit) as cmbCrDr shows it.
    QString strActEffect() const { return m_actEffect; }
    QString zeroAmountMessage() const;

    void Show();   // fills the window from lngFile1Id
    void Reset();  // the idle state
    bool Saving(); // true when saved
    void CalcTotal();
    bool ChkGridRow(int row);

    // Grid keys as the grid hands them; the editors' Enter.
    void gridKeyPress(int keyAscii);
    void gridKeyDown(int key);
    void txtGridEnter();
    void cmbActEnter();
    void cmbUnderActEnter();

    // Controls (object names as the captions list them).
    QLineEdit* txtDocNo[2];
    ui::DatePicker* dtpDate;
    QPushButton* cmdVchr[9];
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    ui::FlexGrid* Fg;
    QLabel* lblTotal;
    QLabel* lblBalance;
    QLineEdit* txtActCode;
    QComboBox* cmbActName;
    QLineEdit* txtRmk;
    QComboBox* CboCost;
    QLineEdit* txtChqNo = nullptr;    // receipt, payment
    ui::DatePicker* dtpCheque = nullptr;
    QLineEdit* txtAmt = nullptr;      // journal, notes
    QComboBox* cmbCrDr = nullptr;     // journal
    QLineEdit* txtBnkCode = nullptr;
    QComboBox* cmbBnkName = nullptr;
    QComboBox* cboBnkList = nullptr;
    QComboBox* cmbRmk = nullptr;
    QLineEdit* txtGrid;
    QComboBox* cmbAct;
    QComboBox* cmbUnderAct = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Acct {
        qint64 id = 0;
        QString code, name, grpType;
        qint64 grpId = 0;
    };
    void build();
    void FillLists();
    void setGridLayout();
    void clearControls();
    void setEntryEnabled(bool on);
    void setIdleButtons();
    void enterNewState();
    void chequeByGroup();
    void refillNumber();
    void closeSeries() { m_seriesOpen = false; m_series.clear(); }
    void walk(bool up);
    void doEdit();
    void doDelete();
    void doSearch();
    void doPrint();
    bool openByName(const QString& name);
    void installChecks();
    bool commandMayAct();
    void setSide(const QString& text);
    void applySide();
    void showUnderColumns();
    void showRefusal(const QString& message);
    void focusRefusal(const QString& message);

    Acct lookup(const QString& by, const QString& text, const QString& typeCond) const;
    Acct account(qint64 id) const;
    QString balanceText(qint64 actId) const;
    qint64 selectedCostId() const;
    bool costChosen() const;
    bool onOtherLine(qint64 actId, int exceptRow) const;
    bool onAnyLine(qint64 actId) const;  // a line or an under account
    QString headerCond() const;
    void setLineAccount(int row, const Acct& a);
    void appendRowIfLastFilled();
    void delGridRow(int row);
    bool viewingOnly() const;
    Voucher gather() const;
    bool readSeries();

    const VchrKind* m_kind;
    qint64 m_file1Id = 0;
    bool m_new = false;
    bool m_linkedEdit = false;
    bool m_saved = false;
    bool m_shownOnce = false;
    bool m_gridEdit = false;
    bool m_checking = false;  // a check or a state change moves the focus: no other check runs
    struct QuietFocus {
        bool& flag;
        bool was;
        explicit QuietFocus(bool& f) : flag(f), was(f) { flag = true; }
        ~QuietFocus() { flag = was; }
    };
    int m_prevRow = 1;
    QString m_newDocPref;
    qint64 m_newDocNo = 0;
    QDate m_docDate;
    qint64 m_headerActId = 0, m_headerGrpId = 0, m_bankActId = 0;
    qint64 m_costId = 0;
    QString m_actEffect = QStringLiteral("2");
    int m_linkId = 0;
    int m_underWidths[3] = {0, 0, 0};
    SourceLink m_source;
    std::vector<qint64> m_series;
    std::vector<qint64> m_seriesNos;
    size_t m_seriesPos = 0;
    bool m_seriesOpen = false;
};

} // namespace vv::vouchers
