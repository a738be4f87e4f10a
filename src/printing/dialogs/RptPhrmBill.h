#pragma once
// "Report View": the print dialog of every vevarecy document (sales
// invoices, purchases, goods-received notes, challans, returns, transfers).
// The entry window sets gDocId, gSpId and gAmtInWords and the caption; the
// sales invoice also the bill's party, date and net amount.
//
// OK with Printer and Text Mode prints in the company's text format for the
// kind (textformats.h); any other choice runs the kind's report template to
// the screen, the printer or the file: the company's name and address,
// registrations, the heading and the amount in words as parameters, the
// document as filter, the year and masters files, and for templates of our
// own making the party's balances and last receipt.
//
// Opened by name ("RptPhrmBill"), modally, through entries::openPrintDialog.

#include "printing/dialogs/printdialog.h"

#include <QDate>

namespace vv::printing::dialogs {

class RptPhrmBill : public PrintDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong lngPartyId MEMBER lngPartyId)
    Q_PROPERTY(QDate dtDocDate1 MEMBER dtDocDate1)
    Q_PROPERTY(double dblBilAmt MEMBER dblBilAmt)
public:
    explicit RptPhrmBill(QWidget* parent = nullptr);

    QRadioButton* optWinMode;
    QRadioButton* optTextMode;

    // Set by the sales invoice only; the other windows leave them so.
    qlonglong lngPartyId = 0;
    QDate dtDocDate1;
    double dblBilAmt = 0;

public slots:
    void cmdOk_Click() override;

private:
    void runTemplate();
    void setBalances();
};

// The parameters a template gets besides the company's: the balances and the
// last receipt for every template but the ones named here, which print none,
// and the sub-report "Summary" of the two templates that have it.
enum class BillTemplateExtras { None, Summary, Balances };
BillTemplateExtras billTemplateExtras(const QString& templateName);

} // namespace vv::printing::dialogs
