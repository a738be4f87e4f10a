#pragma once
// "Report View" of the accounting vouchers: receipts, payments, journals,
// debit and credit notes, cash deposits and withdrawals. The voucher window
// sets gDocId (the kind), gSpId (the voucher's File1Id) and gAmtInWords and
// opens it modally through entries::openPrintDialog; its caption names the
// kind, set when it opens and again whenever it is activated.
//
// Screen and Text Mode are selected on opening. Printer with Text Mode
// prints the voucher in the company's voucher format ("8" and "55" the
// 80-column layout, "9" the 5-inch one); every other choice runs the kind's
// template (or "RptChqPrn.rpt" in cheque-print mode) to the screen, the
// printer or the file, with the company's name, address, city, phone and
// the amount in words as parameters and the voucher as filter. The dialog
// stays open after OK.

#include "printing/dialogs/printdialog.h"

namespace vv::printing::dialogs {

// The caption of a voucher kind; empty for any other kind.
QString voucherCaption(int docKind);

// The voucher layout of a text format: "8", "55" and "9"; none for any other.
enum class VoucherFormat { None, Lot8X6, Lot5X6 };
VoucherFormat voucherTextFormat(const QString& formatText);

class RptVoucherWP : public PrintDialog {
    Q_OBJECT
    Q_PROPERTY(bool blnChqPrn MEMBER blnChqPrn)
public:
    explicit RptVoucherWP(QWidget* parent = nullptr);

    QRadioButton* optTextMode;
    QRadioButton* optWinMode;

    // Cheque-print mode: the template is "RptChqPrn.rpt".
    bool blnChqPrn = false;

public slots:
    void cmdOk_Click() override;

private:
    void printText();
};

} // namespace vv::printing::dialogs
