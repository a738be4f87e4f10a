#pragma once
// The stock ledger windows of one product: "Stock Ledger Report"
// (RptStockLedger) and "Stock Ledger Ratewise FIFO" (RptStkLdgRate). Each is
// its row of kStockLedgerWindows (template, fixed file, build) on the report
// frame, with the product choice, the unit combo CboUnit, the godown choice
// OptGdn_0 "All" / OptGdn_1 "Selected" with CboGdn (Tag: the godown id, "0"
// for all) and the period dtpStartDate / dtpEndDate.

#include "reports/common/criteriawindow.h"
#include "reports/common/productpicker.h"
#include "services/reports/stockledger.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace vv::reports {

struct StockLedgerWindowSpec {
    QString name, caption;
    QString templateName;  // "RptStkLdgr.rpt"
    QString fileName;      // the File output in the program folder, plain text
    bool fifo = false;     // the rate layers (TempStkRate) with the lines
};

const std::vector<StockLedgerWindowSpec>& stockLedgerWindows();

inline const QString kSelectProduct = QStringLiteral("Please select a product for Ledger");
inline const QString kSelectGodown = QStringLiteral("Please select Godown");
inline const QString kNoGodownName = QStringLiteral("Godown name not found in the master.");
inline const QString kStartAfterEnd = QStringLiteral("Start Date should not be greater than end date");

class StockLedgerWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    StockLedgerWindow(const StockLedgerWindowSpec& spec, QWidget* parent);

    ProductPicker* product = nullptr;
    QComboBox* CboUnit = nullptr;
    QGroupBox* fraGdn = nullptr;
    QRadioButton* OptGdn_0 = nullptr;
    QRadioButton* OptGdn_1 = nullptr;
    QComboBox* CboGdn = nullptr;

    StockLedgerRequest request() const;
    // "From date : 01/04/2024    To Date : 30/04/2024  For All Godowns".
    QString dateValues() const;

protected:
    bool validate() override;
    void run() override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool validateGodown();
    void chooseGodown(bool selected);

    StockLedgerWindowSpec m_spec;
};

} // namespace vv::reports
