#pragma once
// "Search for Voucher": the stored vouchers of one kind in the open company
// and year, for the voucher windows' Search button. frmSearchVchrWP serves
// the receipt, payment, journal, debit-note and credit-note windows,
// frmSearchVchr the cash deposit and withdrawal; they differ only in that.
//
// How a voucher window uses it:
//  1. set ctx().gDocId to its kind (62, 63, 67 to 71);
//  2. open the dialog by name through the window registry (a fresh one each
//     time; it deletes itself when closed) and exec() it;
//  3. on OK (the button, or Enter in the list) the dialog writes the picked
//     File1Id into the Qt property "lngFile1Id" (qint64) of the kind's window
//     (vouchersearch.h's table: 67 frmRecVchrWP, 68 frmPayVchrWP, 69 frmJVWP,
//     70 frmJVDbtWP, 71 frmJVCdtWP, 62 frmCashDep, 63 frmCashWi): the caller
//     handed in as parent when its object name is that window's name,
//     otherwise the registry's shared instance of that name. On Cancel or
//     Esc it writes nothing. Nothing else carries the pick;
//  4. after exec() returns, the caller reads its own lngFile1Id: below 1
//     empties the number field, else it shows that voucher.
//
// The pick is the highlighted row: at opening the first voucher by prefix
// and number (whatever row the text sort shows first), then whatever the
// user moves the highlight to.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace vv::ui {
class ReportList;
}

namespace vv::vouchers {

class VoucherSearchDialog : public QDialog {
    Q_OBJECT
public:
    // The File1Id of the highlighted voucher; 0 while the list is empty.
    qint64 pick() const;
    // Hands the pick to the kind's window and closes; nothing while the list is empty.
    void ok();

    ui::ReportList* list() const { return lvwDoc; }
    // Fills the list for ctx().gDocId (done on the first showing).
    void fill();

protected:
    VoucherSearchDialog(QWidget* caller, const char* name);
    void showEvent(QShowEvent* e) override;

private:
    void sortOn(int col);
    QWidget* target() const;

    QPointer<QWidget> m_caller;
    int m_docId = 0;
    bool m_filled = false;
    ui::ReportList* lvwDoc;
    QPushButton *cmdOk, *cmdCancel;
};

class frmSearchVchrWP : public VoucherSearchDialog {
    Q_OBJECT
public:
    explicit frmSearchVchrWP(QWidget* caller = nullptr);
};

class frmSearchVchr : public VoucherSearchDialog {
    Q_OBJECT
public:
    explicit frmSearchVchr(QWidget* caller = nullptr);
};

} // namespace vv::vouchers
