#pragma once
// The print dialogs of the trading documents and stock vouchers, each a
// profile of the one print-dialog frame, opened by name:
//   "RptSales"      trading sales bill (7): text formats, the cash bill, the template
//   "RptSalesBill"  trading challan (10) and its kin: captions by kind, text formats, the template
//   "RptQuotBill"   quotation (77): four print modes, the template with its terms
//   "RptPhrmStock"  opening stock (99), batch-wise excess (101) and shortage (100)
//   "RptPur150"     purchase voucher (150)
// The calling window sets gDocId, gSpId, gAmtInWords and the caption; the
// stock windows keep the voucher to print in their member lngTemp.

#include "printing/dialogs/printdialog.h"
#include "printing/dialogs/textformats.h"

#include <QDate>
#include <QMetaType>
#include <QStringList>

namespace vv::printing::dialogs {

// The text formats of the trading sales dialog and of the challan dialog.
const TextFormatTable& rptSalesFormats();
const TextFormatTable& rptSalesBillFormats();

// The cash bill of text format "4": what the trading sales window hands over.
struct CashBillRow {
    QString name;
    double qty = 0, rate = 0, amount = 0;
};
struct CashBill {
    QString prefix, number;
    QDate date;
    std::vector<CashBillRow> rows;
    double discount = 0, tax = 0, add = 0, less = 0, round = 0;
};
// The lines of "SalesBill99.txt", without line ends.
QStringList cashBillLines(const CashBill& bill);
// Writes "SalesBill99.txt" in the company's print folder and sends it to the
// company's text printer; failures are shown. True when it was sent.
bool PrintCashBill(const CashBill& bill);

class RptSales : public PrintDialog {
    Q_OBJECT
public:
    explicit RptSales(QWidget* parent = nullptr);
    QRadioButton* optTextMode;
    QRadioButton* optWinMode;
    QRadioButton* OptText66;
    CashBill cashBill;  // set by the calling window for format "4"
public slots:
    void cmdOk_Click() override;
};

class RptSalesBill : public PrintDialog {
    Q_OBJECT
public:
    explicit RptSalesBill(QWidget* parent = nullptr);
    QRadioButton* optTextMode;
    QRadioButton* optWinMode;
public slots:
    void cmdOk_Click() override;
private:
    void run();
};
// The caption of the challan dialog for a kind; empty for a kind that keeps the caption.
QString salesBillCaption(int kind);

class RptQuotBill : public PrintDialog {
    Q_OBJECT
public:
    explicit RptQuotBill(QWidget* parent = nullptr);
    QRadioButton* OptText66;
    QRadioButton* OptText86;
    QRadioButton* optTextMode;
    QRadioButton* optWinMode;
public slots:
    void cmdOk_Click() override;
};

class RptPhrmStock : public PrintDialog {
    Q_OBJECT
public:
    explicit RptPhrmStock(QWidget* parent = nullptr);
public slots:
    void cmdOk_Click() override;
};
QString stockCaption(int kind);

class RptPur150 : public PrintDialog {
    Q_OBJECT
public:
    explicit RptPur150(QWidget* parent = nullptr);
public slots:
    void cmdOk_Click() override;
};

} // namespace vv::printing::dialogs

// The cash bill handed to RptSales as its value "cashBillValue".
Q_DECLARE_METATYPE(vv::printing::dialogs::CashBill)
