#pragma once
// The purchase window: purchase bills (kind 92) and goods-received notes
// (kind 94) in one class, the purchase's differences on the shared
// item-document form (ItemDocForm). The window gathers and shows; the line
// arithmetic and totals are purchaseline/purchasetotals (and purchasefill for
// a product's line), the save, the delete and the reading of a stored
// document the item-document writer and reader.
//
// The opener sets localDocId after the window is made (and calls FormDef for
// a goods-received note after showing it); the window loads when it is first
// shown (or when Load() is called), and then shows the stored document of
// gMdlTrnId when the document opener handed one. The purchase with a godown
// per line (FrmPurPhrmDG) is a variant of this window.

#include "entries/common/itemdocform.h"
#include "entries/purchase/purchaseline.h"
#include "entries/purchase/purchasetotals.h"
#include "services/itemdocs/itemdoc.h"

#include <vector>

class QLineEdit;
class QPushButton;

namespace vv::ui {
class DatePicker;
}

namespace vv::entries {
class ProductNameList;
}

namespace vv::entries::purchase {

class FrmPurPhrmI : public ItemDocForm {
    Q_OBJECT
    Q_PROPERTY(int localDocId MEMBER localDocId)

public:
    explicit FrmPurPhrmI(QWidget* parent = nullptr);
    ~FrmPurPhrmI() override;

    // Public members.
    int localDocId = kPurchaseDocId;

    // Settings, read once at loading.
    PurchaseSettings settings;
    int intCompType = 0;

    // State.
    bool blnEditAllowed = true;
    bool blnGRNLines = false;
    PurchaseTotals totals;
    std::vector<qint64> removedLines;  // stored line ids removed from the grid during an edit

    bool isGrn() const { return localDocId == kGrnDocId; }

    // Loading (runs once).
    Q_INVOKABLE void FormDef();
    void GetSetting();
    void SetFormDefault();
    void applyTaxLayout();

    // Header boxes (false keeps the focus in the box).
    bool TxtDocPrefix_Validate() { return prefixLeft(); }
    bool TxtDocNo_Validate() { return numberLeft(); }

    // Grid.
    PurchaseLine lineAt(int row) const;
    void putLine(int row, const PurchaseLine& line);
    bool CheckFGRow(int row);
    bool SelectPrdByCode(const QString& text);
    void SelectPrdByName(int keyAscii);
    void CalPurTotals();
    void DelFGRow(int row);

    // Checks, save, delete.
    bool ValidatePurBill();
    void SavePurBill() { saveDocument(); }
    bool editGuards(bool forEdit);

    // Showing a stored document.
    void ShowPurBill(const itemdocs::ItemDoc& doc);
    void ShowPurBillLines(const itemdocs::ItemDoc& doc);

    // Bills from goods-received notes, and labels (FrmPurPhrmI_grn.cpp).
    void ImportGrnLines();
    bool ValidateGrnNo();
    void CmdPrintLbl_Click();
    void wireGrnImport();
    void grnStateApplied(DocState state);
    PurchaseLine grnLine(const itemdocs::ItemDoc& note, const itemdocs::ItemLine& x) const;
    SourceLink grnLink() const;

    // Controls of the purchase's own (CmdGRN and CmdPrintLbl: none with a godown per line).
    QLineEdit* TxtBillNo;
    ui::DatePicker* DTPBillDate;
    QLineEdit* txtGRNNo;
    QPushButton* CmdGRN = nullptr;
    ui::DatePicker* DTPGRNDate;
    QPushButton* CmdPrintLbl = nullptr;
    // The header-godown window's own product list over the name cell
    // ("cmbPrd": every product of the company by name).
    ProductNameList* productNames = nullptr;

protected:
    // The variant with a godown on every line builds no header godown, cash
    // choice, goods-received-note button, labels or footer tax list.
    enum class Variant { HeaderGodown, GodownPerLine };
    FrmPurPhrmI(Variant variant, QWidget* parent);

    int docId() const override { return localDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override { SetFormDefault(); }
    void showDocument(const itemdocs::ItemDoc& doc) override { ShowPurBill(doc); }
    bool validateDocument() override { return ValidatePurBill(); }
    itemdocs::ItemDoc gatherDocument() const override;
    bool editAllowed() override;
    bool deleteAllowed() override;
    void editStarted() override;
    bool godownChanged(qint64 gdnId) override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override { return CheckFGRow(row); }
    void removeGridLine(int row) override { DelFGRow(row); }
    void fillSourceLine(int row, const itemdocs::ItemDoc& note, const itemdocs::ItemLine& x, bool fromList) override;
    void copySourceHeader(const itemdocs::ItemDoc& note) override;
    void sourceLinesTaken() override { blnGRNLines = true; }
    bool hasSourceLines() const override { return blnGRNLines; }
    bool unitTaken(int row, int unitId, const QString& name) override;
    bool taxTypeTaken(int row, int code, const QString& name) override;

    void stateApplied(DocState state) override;

    // Loading steps the variant does its own way.
    void loadSettings() override;
    void SetProp() override;
    void FillLists() override;
    void applyCustomisation() override;
    // The date pickers' defaults and this computer's godown and cost centre.
    virtual void applyComputerDefaults();

    // What both purchase windows share: the supplier's bill, order and note
    // boxes shown and gathered, and the batch checks of a stored bill's lines
    // against later documents, each line in its own godown.
    void showPurchaseHeader(const itemdocs::ItemDoc& d);
    void gatherPurchaseHeader(itemdocs::ItemDoc& d) const;
    virtual qint64 lineGodown(int row) const;
    // The product's closing stock in a godown, as the balance column shows it.
    QString balanceText(long prdId, qint64 gdnId) const;
    bool batchesAllowDateChange();
    // One line's batch under a stored bill's later date: refused with the message.
    bool batchAllowsDateChange(int row);
    bool batchesAllowDelete();

private:
    void build(Variant variant);
    PurLineContext lineContext() const;
    int footerTaxCode() const;
    bool taxInclusive(const PurchaseLine& l) const;
    bool grnLocked(int row, int col, bool forDelete);
    bool storedBatchGuard(int row, const QString& title);
    void fillProduct(int row, const ProductPick& pick);
    // A product from the list filled onto the row.
    bool placePicked(int row, const ProductPick& pick, bool byCode) override;

};

} // namespace vv::entries::purchase
