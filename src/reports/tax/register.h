#pragma once
// The tax register windows, one class: RptTaxVorn, the product-wise
// registers of sales and purchases (period, account, tax type and rate,
// report option, with or without products, Detail or Short, the reverse
// calculation), and RptTaxRegNew, the bill-wise ones (period, cost centre).
// Both print a template to the screen, the printer or a ".Txt" file of the
// program folder; the template, conditions and headings are
// taxRegisterJob's (services/reports/tax/register.h).
//
// The register kind (gTaxRegKind) is the one the window took when its menu
// last showed it, so a window left open prints its own register whatever
// menu was used since. RptTaxVorn's mode follows SalOrPur, which its menus
// call. The reverse calculation writes a TempTax run of the window's own,
// dropped when the window closes.

#include "reports/common/criteriawindow.h"
#include "services/reports/tax/register.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vv::reports::tax {

class RptTaxRegister : public ReportCriteriaWindow {
    Q_OBJECT
public:
    RptTaxRegister(RegisterWindow which, QWidget* parent = nullptr);

    RegisterWindow which() const { return m_which; }

    // Indicator 1 sales mode, 2 purchase mode; ShowOrHid 1 shows "Report
    // option" (Frame2), else hides it. Any other indicator: "Invalid Indicator
    // Passed", nothing changes.
    Q_INVOKABLE void SalOrPur(int Indicator, int ShowOrHid);
    int intRegMode = 0;

    // The criteria as the controls stand, with the account or cost centre
    // looked up by the visible list's text.
    TaxRegisterCriteria registerCriteria() const;

    // Product-wise.
    QComboBox* CmbActSal = nullptr;
    QComboBox* CmbActPur = nullptr;
    QComboBox* CboTax = nullptr;
    QLineEdit* txtTax = nullptr;
    QGroupBox* Frame1 = nullptr;  // the criteria, with OptDetail
    QGroupBox* Frame3 = nullptr;  // "Report options"
    QRadioButton* optSal = nullptr;
    QRadioButton* optSalNCM = nullptr;
    QRadioButton* optCashMem = nullptr;
    QRadioButton* optSalRet = nullptr;
    QGroupBox* fraReport = nullptr;  // "Report option", named Frame2
    QRadioButton* optPrd = nullptr;
    QRadioButton* optNoPrd = nullptr;
    QRadioButton* OptDetail = nullptr;
    QRadioButton* OptShort = nullptr;
    QCheckBox* chkRev = nullptr;
    // Bill-wise.
    QComboBox* CmbCostCnt = nullptr;
    // Both.
    QLabel* lblFilename = nullptr;
    QLabel* lblRpt = nullptr;

protected:
    bool validate() override;
    void run() override;

private:
    void buildProductWise();
    void buildBillWise();
    void fillAccounts(QComboBox* list, const char* groupType);
    void fillCostCentres();
    // RevTaxCalc with its question; false when the calculation failed.
    bool reverseCalculation();
    void print();

    RegisterWindow m_which;
};

} // namespace vv::reports::tax
