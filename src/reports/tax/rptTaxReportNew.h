#pragma once
// "VAT Computation Report": a period, one of seven document classes, the
// "Standadrd" or "Custom" layout (the custom one narrowed to a tax type and a
// rate), and "&Screen" or "E&xcel". "&Ok" opens a new screen beside those
// already open, or writes the workbook; "Cus&tomize" opens the column
// options. The window stays open; its progress bar Pg shows every run.
//
// The rate box takes digits and . / * + - only; a rate is the text's leading
// number, and a text that does not start with a number is no rate.
// The tax types "LST", "RST", "URD" and "S.T." keep the previous Ok's code.

#include "reports/common/criteriawindow.h"

#include <QPointer>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vv::workbook {
class CellWriter;
}

namespace vv::reports {

class TaxScreenBase;

class rptTaxReportNew : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit rptTaxReportNew(QWidget* parent = nullptr);

    QGroupBox* frame1 = nullptr;
    // otpSales, optPurchase, optSalesR, optPurchaseR, optCashMemo, optPurMnuf, optSalMnuf: classes 1 to 7.
    std::array<QRadioButton*, 7> classOption{};
    QGroupBox* fraTaxOption = nullptr;  // "Frame2"
    QRadioButton* optStd = nullptr;
    QRadioButton* optCustom = nullptr;
    QLabel* lblTaxType = nullptr;
    QComboBox* cmbTaxType = nullptr;
    QLabel* lblTaxPer = nullptr;
    QLineEdit* txtTaxPer = nullptr;
    QRadioButton* OptXls = nullptr;
    QPushButton* cmdColOpt = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* Pg = nullptr;

    // Of the last Ok.
    int intOptType = 0;
    QString strTaxType;

    // The workbook's name from the "Save File" dialog; empty when none was given.
    std::function<QString()> SaveDialog;

    // The rate of the rate box: -1 when it is empty or does not start with a number.
    double taxRate() const;
    // The selected class, 1 to 7.
    int selectedClass() const;

    // The screens opened so far that are still open.
    std::vector<TaxScreenBase*> screens() const;

    void ExlPrint();
    void ExportCustomTax();

protected:
    bool validate() override { return true; }
    void run() override;

private:
    // A workbook run: the default file removed and the scratch file made anew
    // and empty in the program folder, the cells filled, the name asked, the
    // workbook saved. A failing step shows `step` with the error and ends the run.
    struct WorkbookStep {
        QString label;  // "(ExlPrint) "
        QString separator;  // between the error number and the description
        QString title;
    };
    void runWorkbook(const WorkbookStep& step, const std::function<qint64(workbook::CellWriter&)>& fill);
    void showProgress(qint64 lines);
    std::vector<QPointer<TaxScreenBase>> m_screens;
};

} // namespace vv::reports
