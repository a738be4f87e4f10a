#pragma once
// The purchase window: purchase bills (kind 92) and goods-received notes
// (kind 94) in one class, on the item-document shell with the item grid and
// the charge footer. The window gathers and shows; the line arithmetic and
// totals are purchaseline/purchasetotals (and purchasefill for a product's
// line), the save, the delete and the reading of a stored document the
// item-document writer and reader.
//
// The opener sets localDocId after the window is made (and calls FormDef for
// a goods-received note after showing it); the window loads when it is first
// shown (or when Load() is called), and then shows the stored document of
// gMdlTrnId when the document opener handed one.

#include "entries/common/itemdocwindow.h"
#include "entries/purchase/purchaseline.h"
#include "entries/purchase/purchasetotals.h"
#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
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

namespace vv::entries::purchase {

class FrmPurPhrmI : public ItemDocWindow {
    Q_OBJECT
    Q_PROPERTY(int localDocId MEMBER localDocId)
    Q_PROPERTY(qint64 lngTrnId MEMBER lngTrnId)

public:
    explicit FrmPurPhrmI(QWidget* parent = nullptr);
    ~FrmPurPhrmI() override;

    // Public members.
    int localDocId = kPurchaseDocId;
    qint64 lngTrnId = 0;
    qint64 lngTemp = 0;

    // Settings, read once at loading.
    PurchaseSettings settings;
    int intCompType = 0;

    // State.
    bool blnNewBill = false;
    bool blnSeriesOpen = false;
    bool blnSaved = false;
    bool blnAddParty = false;
    bool blnEditAllowed = true;
    bool blnGRNLines = false;
    qint64 intGdnId = 0;        // the godown the document was started or loaded with
    QDate dtBillDate;           // the stored date (a new document: the date of the last check)
    PurchaseTotals totals;
    std::vector<qint64> removedLines;  // stored line ids removed from the grid during an edit
    std::vector<qint64> series;        // the series cursor's SPIds
    int seriesPos = -1;

    bool loaded() const { return m_loaded; }
    bool isGrn() const { return localDocId == kGrnDocId; }

    // Loading (runs once).
    Q_INVOKABLE void Load();
    Q_INVOKABLE void FormDef();
    void GetSetting();
    void SetProp();
    void FillLists();
    void SetFormDefault();
    void SetCostGdn();
    void applyTaxLayout();
    void applyCustomisation();

    // Header boxes (false keeps the focus in the box).
    bool TxtDocPrefix_Validate() { return prefixLeft(); }
    bool TxtDocNo_Validate() { return numberLeft(); }
    bool TxtParty_Validate();
    bool CmbParty_Validate();
    bool CboGdn_Validate();
    bool CboCost_Validate();
    bool DTPDate_Validate();

    // Grid.
    PurchaseLine lineAt(int row) const;
    void putLine(int row, const PurchaseLine& line);
    bool CheckFGRow(int row);
    bool SelectPrdByCode(const QString& text);
    void SelectPrdByName(int keyAscii);
    void FillUnitCbo(long prdId);
    void CalPurTotals();
    void DelFGRow(int row);

    // Checks, save, delete.
    bool ValidatePurBill();
    void SavePurBill();
    bool editGuards(bool forEdit);
    void DeletePurBill();

    // Showing a stored document.
    void ShowPurBill(const itemdocs::ItemDoc& doc);
    void ShowPurBillLines(const itemdocs::ItemDoc& doc);
    bool showStored(qint64 spId);

    // Bills from goods-received notes, and labels (FrmPurPhrmI_grn.cpp).
    void ImportGrnLines();
    bool ValidateGrnNo();
    void CmdPrintLbl_Click();
    void wireGrnImport();
    void grnStateApplied(DocState state);
    PurchaseLine grnLine(const itemdocs::ItemDoc& note, const itemdocs::ItemLine& x) const;
    void grnLinesDone();

    // Controls.
    ui::DatePicker* DTPDate;
    QRadioButton* optCash;
    QRadioButton* optCredit;
    QLineEdit* TxtParty;
    QComboBox* CmbParty;
    QLineEdit* TxtDueDays;
    ui::DatePicker* DTPDueDate;
    QLineEdit* TxtBillNo;
    ui::DatePicker* DTPBillDate;
    QLineEdit* TxtOrderNo;
    ui::DatePicker* DTPOrderDate;
    QLineEdit* txtGRNNo;
    QPushButton* CmdGRN;
    ui::DatePicker* DTPGRNDate;
    QComboBox* CboGdn;
    QComboBox* CboCost;
    QCheckBox* ChkUpStk;
    QLineEdit* txtRmk;
    ItemGrid* FG;
    QComboBox* CboUnit1;
    QComboBox* cboTaxType;
    QComboBox* CboTax;
    ChargeFooter* footer;
    QPushButton* CmdPrintLbl;

protected:
    bool prefixLeft() override;
    bool numberLeft() override;
    void walk(bool up) override;
    void onCommand(Command c) override;
    void stateApplied(DocState state) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void buildGrid();
    void wireGrid();
    void cmdNew();
    void cmdEdit();
    void cmdDelete();
    void cmdCancel();
    void cmdSave(bool thenPrint);
    void cmdPrint();
    void cmdSearch();
    void openPrintDialog();
    void enterNewBill();
    void clearInputs();
    void fillPartyList();
    PurLineContext lineContext() const;
    int footerTaxCode() const;
    bool taxInclusive(const PurchaseLine& l) const;
    void gridEnter(int row, int col);
    bool gridKeyGuard(int row, int col, int& key);
    void gridOpenList(int row, int col, int key);
    bool gridCommitText(int row, int col, const QString& text);
    void gridKeyDown(int key);
    void unitEnter();
    void taxTypeEnter();
    bool grnLocked(int row, int col, bool forDelete);
    bool storedBatchGuard(int row, const QString& title);
    void fillProduct(int row, long prdId, const QString& name, const QString& code);
    QString stockText(long prdId) const;
    itemdocs::ItemDoc gather() const;
    void runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r);
    void putBackStoredNumber();
    void closeSeries();
    void hideWith(QWidget* control, bool hidden);
    QLabel* labelled(QWidget* control, const QString& caption);
    void selectById(QComboBox* combo, qint64 id);

    bool m_loaded = false;
    bool m_inNumber = false;
    std::optional<itemdocs::ItemDoc> m_shown;  // the stored document on the window
    std::map<QWidget*, QLabel*> m_labels;
};

} // namespace vv::entries::purchase
