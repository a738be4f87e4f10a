#pragma once
// The sales invoice window: wholesale bills (kind 93) and retail walk-in
// bills (kind 210) in one class, the invoice's differences on the shared
// item-document form (ItemDocForm). The window gathers and shows; the line
// arithmetic and totals are salesline/salestotals, the save and the loading
// of a stored bill the item-document writer and reader.
//
// The opener sets intLocalDocId and pubSalCash after the window is made; the
// window loads when it is first shown (or when Load() is called), and then
// shows the stored bill of gMdlTrnId when the document opener handed one.

#include "entries/common/itemdocform.h"
#include "entries/sales/salesline.h"
#include "entries/sales/salestotals.h"
#include "services/itemdocs/itemdoc.h"
#include "services/stock/issuecheck.h"

#include "entries/common/batchpicker.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class DatePicker;
}
namespace vv::settings {
struct CompanyOptions;
}

namespace vv::entries::sales {

class PatientFrame;

class FrmSalesPhrmI : public ItemDocForm {
    Q_OBJECT
    Q_PROPERTY(int intLocalDocId READ localDocId WRITE setLocalDocId)
    Q_PROPERTY(int pubSalCash MEMBER pubSalCash)

public:
    explicit FrmSalesPhrmI(QWidget* parent = nullptr);
    ~FrmSalesPhrmI() override;

    // Public members.
    int intLocalDocId = kWholesaleDocId;
    int pubSalCash = 0;

    // Settings, read once at loading.
    SalesSettings settings;
    int intGenRateMem = 0;
    int intPrtyRateMem = 0;
    int intPrnMode = 0;
    qint64 intCashActId = 0;

    // State.
    bool blnFromDC = false;
    bool blnOtherSettings = false;
    bool blnFirstActivate = true;
    qint64 lngAct1Id = 0;
    SalesTotals totals;

    int localDocId() const { return intLocalDocId; }
    // The opener's hand-over of the kind, taken before the window loads; a
    // loaded window keeps its kind (the handed bill itself is the shell's
    // takeHandOver).
    void setLocalDocId(int docId);

    bool retail() const { return pubSalCash == 1; }

    // Loading (runs once).
    virtual void ReadSalSettings();
    // The print mode the company's options give the window's kind.
    int printModeOf(const settings::CompanyOptions& options) const;
    void SetProp() override;
    void FillLists() override;
    void ClearSalBill();
    void SetRetailLayout();
    void ClrRetailFlds(int row);

    // Header boxes of the invoice's own.
    void optCash_Click();
    void optCredit_Click();
    void TxtParty_GotFocus();

    // Grid. The line routines work on roles (the columns of salesgrid.h);
    // the window's grid holds them where its column names say.
    int gc(int role) const { return m_roleCol[size_t(role)]; }
    int roleOf(int col) const;
    SalesLine lineAt(int row) const;
    void putLine(int row, const SalesLine& line);
    bool ChkLineQty(int row);
    bool SelectPrdByCode(const QString& text);
    void SelectPrdByName(int keyAscii);
    virtual void CalBillTotals();
    void removeLine(int row);
    void placeProduct(int row, const ProductPick& pick, PickedBy by);

    // Patient frame and challan import (FrmSalesPhrmI_challan.cpp).
    PatientFrame* patient = nullptr;
    void buildPatientFrame(QGridLayout* head, int row);
    void wireChallanImport();
    void patientStateApplied(DocState state);
    void patientWalkIn();
    void CmdDC_Click();
    bool TxtDcNo_Validate();
    SourceLink challanLink() const;

    // Checks and save.
    bool ValidateSalBill();
    void SaveSalBill() { saveDocument(); }

    // Showing a stored bill.
    void ShowSalBill(const itemdocs::ItemDoc& doc);
    virtual void ShowSalBillLines(const itemdocs::ItemDoc& doc);
    // The bill's totals once its lines stand: worked out again from the
    // lines and the stored footer discount.
    virtual void showStoredTotals();

    // ---- Batch rows, batch stock checks, footer typing and print
    // (FrmSalesPhrmI_batch.cpp).
    void initBatchPart();
    // The batch picker's completion of the rows it wrote, in writing order.
    void completeBatchRows(const std::vector<int>& rows);
    void SetBatchWseRwos(const std::vector<int>& rows);
    // The batch stock checks of one line, in line order; false refuses the save.
    void beginStockChecks();
    services::stock::IssueCheckInput stockCheckInput() const;
    bool CheckLineStock(int row);
    void batchStateApplied(DocState state);
    PickedBy m_pickBy = PickedBy::Name;
    struct StockChecks;
    std::shared_ptr<StockChecks> m_stockChecks;  // the bill's batch stock checks while ValidateSalBill runs
    // ---- end of the batch part

    // Controls of the invoice's own.
    QLineEdit* TxtDcNo;
    QPushButton* CmdDC;
    ui::DatePicker* DTPDCDate;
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
    QLabel* picMsg;

protected:
    int docId() const override { return intLocalDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override { ClearSalBill(); }
    void showDocument(const itemdocs::ItemDoc& doc) override { ShowSalBill(doc); }
    bool validateDocument() override;
    itemdocs::ItemDoc gatherDocument() const override;
    void documentSaved(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r) override;
    void saveCommandDone(bool saved, bool printed) override;
    void editStarted() override;
    void cancelled() override;
    void newCommandDone() override;
    void onCommand(Command c) override;
    void searchDone(bool shown) override;
    void modalShown() override { m_backFromModal = true; }
    bool takeUnknownPartyCode(const QString& code) override;
    bool godownChanged(qint64 gdnId) override { return askGodownChange(gdnId); }
    PrintRequest printRequest() const override;
    void inputsCleared() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override { return ChkLineQty(row); }
    void removeGridLine(int row) override { removeLine(row); }
    void fillSourceLine(int row, const itemdocs::ItemDoc& dc, const itemdocs::ItemLine& x, bool fromList) override;
    void copySourceHeader(const itemdocs::ItemDoc& dc) override;
    void sourceLinesTaken() override { blnFromDC = true; }
    bool hasSourceLines() const override { return blnFromDC; }
    void loadSettings() override;
    void applyCustomisation() override;
    bool unitTaken(int row, int unitId, const QString& name) override;
    bool taxTypeTaken(int row, int code, const QString& name) override;

    void stateApplied(DocState state) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- What the older form does differently.
    // The entry-form name whose options the window reads.
    virtual QString formName() const { return QStringLiteral("FrmSalesPhrmI"); }
    // Roles from the grid's column names (after setColumnNames).
    void mapRoles();
    void prepareLayout(QString& batchCap, QString& expiryCap);
    // The batch picker over the row; true when it wrote a batch.
    virtual bool pickBatch(int row, const BatchPickRequest& req);
    // Choosing a product by name on a line that is not the entry row asks to reselect them all.
    bool m_reselectAllByName = true;
    // A stored bill of other tax settings is pointed out when shown.
    bool m_warnsOtherSettings = true;
    // Entering the party code box of a cash bill puts the cash account in.
    bool m_cashCodeOnFocus = true;
    virtual void afterProductPlaced(PickedBy by, int row);
    void pickLineBatch(PickedBy by, int row, qint64 gdnId);
    // The line the picker wrote a batch into, recomputed.
    virtual void batchLinePicked(PickedBy by, int row, qint64 gdnId);
    LineContext lineContext(const services::units::UnitConverter* units) const;
    int footerTaxCode() const;
    void setBatchKinds(bool batchControlled);

private:
    void build();
    void nextLine(int row);
    void rememberRates(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r);
    void retailNext();
    void firstActivation();
    void placePatientFrame();
    QWidget* m_patientSlot = nullptr;  // the room the patient frame takes in the header
    std::array<int, kSalesGridCols> m_roleCol{};

    bool m_backFromModal = false;
    bool m_inPicker = false;  // the batch picker is open over a row  // the next activation is the return from our own popup or dialog
    long m_prdId = 0;
};

// Registers the invoice's batch picker for both kinds (at program start).
void registerSalesBatchPickers();

} // namespace vv::entries::sales
