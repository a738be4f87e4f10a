#pragma once
// "Party Wise Stock Ledger Report" (RptStkLdgParty): the stock ledger of the
// goods exchanged with one party in a period, for every product of the party
// (OptPrd_0 "All") or one (OptPrd_1 "Selected", by name or by search; the
// code box only shows the chosen product's code), one godown or all (Tag ""),
// in one of the products' units.
//
// The party by code (TxtParty, the account's ActUsrCode1) or by name
// (CmbParty), among the accounts of the groups of types ASST, LIAB, EMPY,
// PRTY and CASH. Ok builds the party profile of the ledger and runs
// RptStkLdgrPrty.rpt to the preview ("Screen"), the printer or
// RptStkLdgrPrty.txt of the program folder as plain text ("File").

#include "reports/common/accountpicker.h"
#include "reports/common/criteriawindow.h"
#include "reports/common/productpicker.h"
#include "services/reports/stockledger.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace vv::reports {

class MasterChoice;

inline const QString kNoPartyCode = QStringLiteral("There is no party with this code.");
inline const QString kNoPartyName = QStringLiteral("There is no party with this name.");
inline const QString kSelectParty = QStringLiteral("Select the party.");

class StockLedgerPartyWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit StockLedgerPartyWindow(QWidget* parent);

    AccountPicker* party = nullptr;  // TxtParty, CmbParty
    QGroupBox* fraPrd = nullptr;
    QRadioButton* OptPrd_0 = nullptr;
    QRadioButton* OptPrd_1 = nullptr;
    ProductPicker* product = nullptr;
    MasterChoice* godowns = nullptr;  // OptGdn_0, OptGdn_1, CboGdn
    QComboBox* CboUnit = nullptr;

    StockLedgerRequest request() const;
    QString dateValues() const;

protected:
    bool validate() override;
    void run() override;
};

} // namespace vv::reports
