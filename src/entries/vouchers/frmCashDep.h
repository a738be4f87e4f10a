#pragma once
// The cash deposit window frmCashDep (kind 62) and its twin, the cash
// withdrawal frmCashWi (kind 63), as one class with a table of what differs
// by kind. The window gathers and shows; cashposting.h checks, stores, loads
// and deletes; the numbers are the voucher service's (voucherposting.h).
//
// The frame, its states and commands are the shell's (vouchershell.h); only
// the deposit walks its series, and a shown deposit's grid takes no keys.

#include "entries/vouchers/vouchershell.h"

#include <QString>

namespace vv::vouchers {

struct CashKind {
    int docId;
    const char* windowName;
    const char* caption;
    const char* bankCaption;
    int widthTwips, heightTwips, leftTwips;
    bool notes;          // the denominations grid, its total and the series walk (deposit)
    bool cheque;         // the cheque number, required (withdrawal)
};
const CashKind* cashKind(int docId);

class frmCashDep : public VoucherShell {
    Q_OBJECT

public:
    // Grid columns.
    enum { ColSr = 0, ColNote = 1, ColNos = 2, ColAmt = 3, GridCols = 4 };

    explicit frmCashDep(int docId = 62, QWidget* parent = nullptr);
    ~frmCashDep() override;

    const CashKind& kind() const { return *m_kind; }

    // The amount's check on leaving it; the others are the shell's.
    bool txtAmt_Validate();

    void ShowCash();   // fills the window from lngFile1Id
    void ClearCash();  // the idle state
    bool SaveCash();   // true when saved
    void FillNotes();
    void CalcNoteRow(int row, const QString& typed);
    void CalcNoteTotal();

    // Grid keys as the grid hands them; the cell editor's Enter.
    void gridKeyPress(int keyAscii);
    void EditNoteCell(int keyAscii);
    void txtGridEnter();

    // Controls of these kinds (object names as the captions list them).
    QLineEdit* txtChq = nullptr;

private:
    void build();
    void PopCombo();
    void completeNotes();
    void appendNote(int note);
    bool isCoinsRow(int row) const;

    // The shell's hooks.
    void showStored() override { ShowCash(); }
    void resetIdle() override { ClearCash(); }
    bool save() override { return SaveCash(); }
    void setEntryEnabled(bool on) override;
    void doEdit() override;
    bool deleteMayStart() override;
    void removeStored() override;
    void controlsCleared() override { FillNotes(); }
    void numberEmptied() override;
    void takeBank(const Acct& a) override;
    void dropBank() override;
    bool bankRefused(const Acct& a) override;
    QString bankCond(bool byName) const override;
    double printedAmount() const override;
    bool resetTakesFocus() const override { return m_kind->notes; }
    QString noRecordsTitle() const override { return QStringLiteral("Search Cash Deposit"); }
    void narrationListShown() override;

    const CashKind* m_kind;
    qint64 m_bankGrpId = 0;  // the tag of the bank name
};

} // namespace vv::vouchers
