#pragma once
// The stock ledger windows of one product: "Stock Ledger Report"
// (RptStockLedger) and "Stock Ledger Ratewise FIFO" (RptStkLdgRate). Each is
// its row of kStockLedgerWindows (template, fixed file, build) on the report
// frame, with the product choice, the unit combo CboUnit, the godown choice
// OptGdn_0 "All" / OptGdn_1 "Selected" with CboGdn (Tag: the godown id; "0",
// or "" in the FIFO ledger, for all) and the period dtpStartDate /
// dtpEndDate (captioned "As On Date :" in the FIFO ledger).

#include "reports/common/criteriawindow.h"
#include "reports/common/productpicker.h"
#include "reports/common/templaterun.h"
#include "services/reports/stockledger.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace vv::ui {
class DatePicker;
}

namespace vv::reports {

struct StockLedgerWindowSpec {
    QString name, caption;
    QString templateName;  // "RptStkLdgr.rpt"
    QString fileName;      // the File output in the program folder, plain text
    bool fifo = false;     // the rate layers (TempStkRate) with the lines
    QString endLabel = QStringLiteral("End Date :");
    QString noProductTitle = QStringLiteral("Message..");  // of "Please select a product for Ledger"
    QString godownAllTag = QStringLiteral("0");
    // How Ok names a failure: "(Printing) " with the description, number and
    // source under "Information message", or, when named, "(Ok Click) " with
    // the number and description under "Information Message".
    bool okErrorNamed = false;
};

const std::vector<StockLedgerWindowSpec>& stockLedgerWindows();

// The ledger windows' period checks at Ok, in order: the start and end date
// inside the open year ("Out of financial year."), then the start not after
// the end.
bool checkLedgerPeriod(ui::DatePicker* start, ui::DatePicker* end);
// The DateValues parameter: "<fromWord> : 01/04/2024    To Date : 30/04/2024"
// and "  For Godown : <name>" or "  For All Godowns".
QString ledgerDateValues(const QString& fromWord, const QDate& from, const QDate& to, int godownId,
                         const QString& godownName);
// Runs a ledger template to its destination, a file as plain text; a job
// that cannot be filled shows "(<errorStep>) " with its description, number
// and source under "Information message", or, `named`, "(<errorStep>) " with
// its number and description under "Information Message".
void sendLedgerTemplate(report::ReportJob& job, const TemplateRun& t, report::Destination dest, const QString& file,
                        const QString& errorStep, bool named = false);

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
    void dropRunRows(db::Connection& cn, qint64 id) override;
    void showUnloadError(const ErrInfo& e) const override;

private:
    bool validateGodown();
    void chooseGodown(bool selected);
    // The step Ok names a failure by: "Ok Click" where Ok names it, else "Printing".
    QString okStep() const;

    StockLedgerWindowSpec m_spec;
};

} // namespace vv::reports
