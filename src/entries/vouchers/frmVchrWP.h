#pragma once
// The voucher windows: receipt frmRecVchrWP (67), payment frmPayVchrWP (68),
// journal frmJVWP (69), debit note frmJVDbtWP (70) and credit note frmJVCdtWP
// (71) as one class with a table of what differs by kind. The window gathers
// and shows; the posting service (voucherposting.h) checks, stores, loads and
// deletes. Bill-wise dialogs run after the commit, one per participant.
//
// The frame, its states and commands are the shell's (vouchershell.h); the
// grid is looked through while a voucher is shown. Editing a voucher entered
// from another document changes the line amounts only.

#include "services/vouchers/voucher.h"
#include "entries/vouchers/vouchershell.h"

#include <QString>

namespace vv::vouchers {

struct VchrKind {
    int docId;
    const char* windowName;
    const char* caption;
    const char* headerCaption;  // beside the header account
    const char* format;         // grid layout string
    int cols;
    int idCol, underIdCol, grpCol, plainAmtCol;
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
    // Group types the under-account look-up by name takes (condition on g);
    // null: those of the under-account list.
    const char* underByNameTypes = nullptr;
};
const VchrKind* vchrKind(int docId);

class frmVchrWP : public VoucherShell {
    Q_OBJECT

public:
    explicit frmVchrWP(int docId, QWidget* parent = nullptr);
    ~frmVchrWP() override;

    const VchrKind& kind() const { return *m_kind; }

    // The checks run when the focus leaves a control (false keeps it there);
    // the number boxes', the date's, the cost centre's and the drawn-on
    // bank's are the shell's.
    bool txtActCode_Validate();
    bool cmbActName_Validate();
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

    // Controls of these kinds (object names as the captions list them).
    QLineEdit* txtActCode;
    QComboBox* cmbActName;
    QLineEdit* txtChqNo = nullptr;    // receipt, payment
    ui::DatePicker* dtpCheque = nullptr;
    QComboBox* cmbCrDr = nullptr;     // journal
    QComboBox* cboBnkList = nullptr;  // receipt
    QComboBox* cmbAct;
    QComboBox* cmbUnderAct = nullptr;

private:
    void build();
    void FillLists();
    void setGridLayout();
    void clearLines();
    void chequeByGroup();
    bool headerIsBank() const;
    void emptyChequeFields();
    void installChecks();
    void setSide(const QString& text);
    void applySide();
    void showUnderColumns();
    void focusRefusal(const QString& message);
    bool takeHeader(const Acct& a);
    bool headerBalance(const Acct& a);
    bool lineAccountRefused(const Acct& a, bool byCode, int row) const;

    QString headerCond() const;
    bool costChosen() const;
    bool onOtherLine(qint64 actId, int exceptRow) const;
    bool onAnyLine(qint64 actId) const;  // the account of a line
    void setLineAccount(int row, const Acct& a);
    void setUnderAccount(int row, const Acct& a, const QString& code);
    void appendRowIfLastFilled();
    void enterOnCell();
    void delGridRow(int row);
    bool viewingOnly() const;
    Voucher gather() const;

    // The shell's hooks.
    void showStored() override { Show(); }
    void resetIdle() override { Reset(); }
    bool save() override { return Saving(); }
    void setEntryEnabled(bool on) override;
    void doEdit() override;
    bool deleteMayStart() override;
    void removeStored() override;
    void newEntry() override;
    QString bankCond(bool byName) const override;
    void showRefusal(const QString& message) override;
    double printedAmount() const override;

    const VchrKind* m_kind;
    bool m_linkedEdit = false;
    int m_prevRow = 1;
    qint64 m_headerActId = 0, m_headerGrpId = 0;
    QString m_actEffect = QStringLiteral("2");
    int m_linkId = 0;
    int m_underWidths[3] = {0, 0, 0};
    SourceLink m_source;
};

} // namespace vv::vouchers
