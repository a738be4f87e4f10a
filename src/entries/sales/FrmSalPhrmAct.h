#pragma once
// The account-wise sales bills, both captioned "Sales Bill\Invoice":
// FrmSalPhrmAct (kind 118), whose every line names the sales account it
// credits, and FrmSalPhrmN (kind 120), which credits one sales account
// chosen in the header. One window class over the kind table
// (acctwise.h), on the shared item-document form: a header without cash
// or credit, salesman or area, the order and dispatch particulars, the
// grid of 20 or 16 columns with its own product list and, in 118, the
// account list over the line, and four charge pairs. Batches come from
// "Quantity of Selected Product" (frmPhrmQty), which takes the batch's whole
// balance. The save is the writer's with the account-wise sales profile.
//
// No menu opens these windows: a caller shows one by name and may hand a
// stored bill over in gMdlTrnId.

#include "entries/common/itemdocform.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/sales/acctwise.h"

namespace vv::entries {
class ProductNameList;
}

namespace vv::entries::sales {

class FrmSalPhrmAct : public ItemDocForm {
    Q_OBJECT
public:
    explicit FrmSalPhrmAct(const acctwise::AcctWiseKind& kind, QWidget* parent = nullptr);
    ~FrmSalPhrmAct() override;

    const acctwise::AcctWiseKind& kind;


    // Gross, charges and net from the lines and the charge typed last.
    void CalBillTotals();
    // The line nets of kind 118 into their hidden column, as the save credits them.
    void putLineNets();
    // The lines' totals in grid order.
    std::vector<double> lineTotals() const;

    bool txtActCode_Validate();
    bool cmbActName_Validate();

    QLineEdit* TxtDcNo = nullptr;
    ui::DatePicker* DTPDCDate = nullptr;
    QLineEdit* txtActCode = nullptr;   // 120: the bill's sales account by code
    QComboBox* cmbActName = nullptr;   // 120: and by name
    QComboBox* cmbAct = nullptr;       // 118: the line's account over the Account Name cell
    QComboBox* cmbPrd = nullptr;
    ProductNameList* products = nullptr;

protected:
    int docId() const override { return kind.docId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override;
    itemdocs::ItemDoc gatherDocument() const override;
    double printAmount() const override;
    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override;
    bool unitTaken(int row, int unitId, const QString& name) override;
    void removeGridLine(int row) override;

private:
    void build();
    acctwise::AWLine amountsAt(int row) const;
    void putAmounts(int row, const acctwise::AWLine& l);
    bool isBatchLine(int row) const;
    bool ChkDupPrd(long prdId, int row) const;
    bool PrdByCode(int row, const QString& text);
    // Places the product on the row (unit, 1.00, the party's rate, amounts,
    // the batch through the picker); false when the picker gave the line up.
    bool FillPrdLine(int row, const ProductPick& p);
    bool ActByCode(int row, const QString& text);
    bool actEnter();
    double shownBatchBalance(const itemdocs::ItemDoc& d, const itemdocs::ItemLine& x) const;

    bool m_datesSet = false;
};

// "Quantity of Selected Product" of the account-wise bills: the per-line-godown
// list (stored order, balances to two decimals, the first receipt's MRP), no
// expiry rule; OK writes batch, expiry and the whole balance as quantity and
// batch balance into the current line of the bill window gDocId names (118,
// 120), Cancel a batch balance of 0.
class frmPhrmQty : public common::frmPhrmQtyDG {
    Q_OBJECT
public:
    explicit frmPhrmQty(QWidget* parent = nullptr);
};

// Registers the bills' batch picker for kinds 118 and 120 (at program start).
void registerAcctWiseBatchPicker();

} // namespace vv::entries::sales
