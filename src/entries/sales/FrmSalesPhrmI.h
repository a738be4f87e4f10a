#pragma once
// The sales invoice window: wholesale bills (kind 93) and retail walk-in
// bills (kind 210) in one class, on the item-document shell with the item
// grid and the charge footer. The window gathers and shows; the line
// arithmetic and totals are salesline/salestotals, the save and the loading
// of a stored bill the item-document writer and reader.
//
// The opener sets intLocalDocId and pubSalCash after the window is made; the
// window loads when it is first shown (or when Load() is called), and then
// shows the stored bill of gMdlTrnId when the document opener handed one.

#include "entries/common/itemdocwindow.h"
#include "entries/sales/salesline.h"
#include "entries/sales/salestotals.h"
#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vv::ui {
class DatePicker;
}

namespace vv::entries {
class ChargeFooter;
class ItemGrid;
}

namespace vv::entries::sales {

class PatientFrame;

class FrmSalesPhrmI : public ItemDocWindow {
    Q_OBJECT
    Q_PROPERTY(int intLocalDocId READ localDocId WRITE setLocalDocId)
    Q_PROPERTY(int pubSalCash MEMBER pubSalCash)
    Q_PROPERTY(qint64 lngTrnId MEMBER lngTrnId)

public:
    explicit FrmSalesPhrmI(QWidget* parent = nullptr);
    ~FrmSalesPhrmI() override;

    // Public members.
    int intLocalDocId = kWholesaleDocId;
    int pubSalCash = 0;
    qint64 lngTrnId = 0;
    qint64 lngTemp = 0;

    // Settings, read once at loading.
    SalesSettings settings;
    int intGenRateMem = 0;
    int intPrtyRateMem = 0;
    int intPrnMode = 0;
    qint64 intCashActId = 0;

    // State.
    bool blnNewBill = false;
    bool blnSeriesOpen = false;
    bool blnSaved = false;
    bool blnAddParty = false;
    bool blnFromDC = false;
    bool blnOtherSettings = false;
    bool blnFirstActivate = true;
    qint64 lngActId = 0;
    qint64 lngAct1Id = 0;
    qint64 intGdnId = 0;
    QDate dtBillDate;
    SalesTotals totals;

    int localDocId() const { return intLocalDocId; }
    // The opener's hand-over. Before loading it sets the kind; on a loaded
    // window of that kind that holds no bill being typed, it takes the
    // document the opener put into gMdlTrnId and shows it.
    void setLocalDocId(int docId);

    bool loaded() const { return m_loaded; }
    bool retail() const { return pubSalCash == 1; }

    // Loading (runs once).
    Q_INVOKABLE void Load();
    void ReadSalSettings();
    void SetProp();
    void FillLists();
    void ClearSalBill();
    void SetCostGdn();
    void SetRetailLayout();
    void ClrRetailFlds(int row);

    // Header boxes (false keeps the focus in the box).
    bool TxtParty_Validate();
    bool CmbParty_Validate();
    bool CboGdn_Validate();
    bool CboCost_Validate();
    bool CboArea_Validate();
    bool TxtSalCode_Validate();
    bool CboSalName_Validate();
    bool DTPDate_Validate();
    void optCash_Click();
    void optCredit_Click();
    void TxtParty_GotFocus();

    // Grid.
    SalesLine lineAt(int row) const;
    void putLine(int row, const SalesLine& line);
    bool ChkLineQty(int row);
    bool SelectPrdByCode(const QString& text);
    void SelectPrdByName(int keyAscii);
    void FillUnitCombo(long prdId);
    void CalBillTotals();
    void removeLine(int row);

    // Patient frame and challan import (FrmSalesPhrmI_challan.cpp).
    PatientFrame* patient = nullptr;
    void buildPatientFrame(QGridLayout* head, int row);
    void wireChallanImport();
    void patientStateApplied(DocState state);
    void patientWalkIn();
    void CmdDC_Click();
    bool TxtDcNo_Validate();
    void fillChallanLine(int row, const itemdocs::ItemDoc& dc, const itemdocs::ItemLine& x, bool fromList);

    // Checks and save.
    bool ValidateSalBill();
    void SaveSalBill();

    // Showing a stored bill.
    void ShowSalBill(const itemdocs::ItemDoc& doc);
    void ShowSalBillLines(const itemdocs::ItemDoc& doc);
    bool showStored(qint64 spId);

    // ---- Batch rows, batch stock checks, footer typing, print, search, edit
    // and delete (FrmSalesPhrmI_batch.cpp).
    void initBatchPart();
    // The batch picker's completion of the rows it wrote, in writing order.
    void completeBatchRows(const std::vector<int>& rows);
    void SetBatchWseRwos(const std::vector<int>& rows);
    // The batch stock checks of one line, in line order; false refuses the save.
    void beginStockChecks();
    bool CheckLineStock(int row);
    void batchStateApplied(DocState state);
    bool batchCommand(Command c);
    void CmdEdit_Click();
    void CmdDelete_Click();
    void DeleteSalBill();
    void CmdSearch_Click();
    void cmdPrint_Click();
    void CmdsavePrint_Click();
    void PrintSalBill();
    // What the print dialog is handed besides gDocId, gSpId and gAmtInWords.
    struct PrintHandOver {
        QString caption;
        qint64 lngPartyId = 0;
        QDate dtDocDate1;
        double dblBilAmt = 0;
    } printHandOver;
    PickedBy m_pickBy = PickedBy::Name;
    struct StockChecks;
    std::shared_ptr<StockChecks> m_stockChecks;  // the bill's batch stock checks while ValidateSalBill runs
    // ---- end of the batch part

    // Controls.
    ui::DatePicker* DTPDate;
    QRadioButton* optCredit;
    QRadioButton* optCash;
    QLineEdit* TxtParty;
    QComboBox* CmbParty;
    QLineEdit* TxtDueDays;
    ui::DatePicker* DTPDueDate;
    QComboBox* CboGdn;
    QComboBox* CboCost;
    QComboBox* CboArea;
    QLineEdit* TxtSalCode;
    QComboBox* CboSalName;
    QLineEdit* TxtDcNo;
    QPushButton* CmdDC;
    ui::DatePicker* DTPDCDate;
    QLineEdit* TxtOrderNo;
    ui::DatePicker* DTPOrderDate;
    QLineEdit* TxtDispDocNo;
    ui::DatePicker* DTPDispDocDate;
    QLineEdit* TxtDispTrue;
    QLineEdit* TxtDestination;
    QLineEdit* TxtTermDelevary;
    QCheckBox* ChkUpStk;
    QLabel* lblRateSys;
    QLabel* LblPrty;
    QGroupBox* fremDoctor;
    QComboBox* CboPatName;
    QComboBox* CboDrName;
    QLineEdit* TxtAdd1;
    QLineEdit* TxtCity;
    QLabel* lblDoctor;
    QLabel* lblPatient;
    QLabel* LblDrName;
    QLabel* LblPatName;
    ItemGrid* FG;
    QComboBox* CboUnit1;
    QComboBox* cboTaxType;
    QLabel* picMsg;
    QLineEdit* txtRmk;
    QComboBox* CboTax;
    QComboBox* CmbFrieghtType;
    QLineEdit* TxtFrieghtValue;
    ChargeFooter* footer;

protected:
    bool prefixLeft() override;
    bool numberLeft() override;
    void walk(bool up) override;
    void onCommand(Command c) override;
    void stateApplied(DocState state) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void buildGrid();
    void wireGrid();
    void cmdNew();
    void cmdCancel();
    void cmdSave();
    void enterNewBill();
    void clearInputs();
    void fillPartyList(bool cash);
    bool partyTypeListed(qint64 actId, bool cash) const;
    LineContext lineContext(const services::units::UnitConverter* units) const;
    int footerTaxCode() const;
    void gridEnter(int row, int col);
    bool gridKeyGuard(int row, int col, int& key);
    void gridOpenList(int row, int col, int key);
    bool gridCommitText(int row, int col, const QString& text);
    void gridKeyDown(int key);
    void unitEnter();
    void taxTypeEnter();
    void afterProductPlaced(PickedBy by, int row);
    void setBatchKinds(bool batchControlled);
    void nextLine(int row);
    itemdocs::ItemDoc gather() const;
    void showFailure(const itemdocs::SaveResult& r);
    void runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r);
    void rememberRates(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r);
    void hideWith(QWidget* control, bool hidden);
    QLabel* labelled(QWidget* control, const QString& caption);
    void selectById(QComboBox* combo, qint64 id);
    void firstActivation();
    // The product's conversions, read once per bill.
    const services::units::UnitConverter& unitsFor(long prdId);

    bool m_loaded = false;
    bool m_inNumber = false;
    bool m_backFromModal = false;  // the next activation is the return from our own popup or dialog
    long m_prdId = 0;
    std::optional<itemdocs::ItemDoc> m_shown;  // the stored bill on the window
    std::map<QWidget*, QLabel*> m_labels;
    std::vector<std::pair<qint64, qint64>> m_series;  // SPId and DocNo of the walked series
    size_t m_seriesPos = 0;
    std::unordered_map<long, std::unique_ptr<services::units::UnitConverter>> m_units;
};

// Registers the invoice's batch picker for both kinds (at program start).
void registerSalesBatchPickers();

} // namespace vv::entries::sales
