#pragma once
// The trading sales bill ("Sales Bill\Invoice", kind 7): goods without
// batches sold for cash or on credit, with a stock entry, a voucher and the
// party's bill-wise item, through the writer's trading profile. One class
// serves both layouts: the godown in the header ("FrmSalesBill", 18 grid
// columns, free quantity and line tax by the entry-form options) or a
// godown on every line ("FrmSalesBillDG", 15 columns with the Godown
// column; no free quantity, no line tax, the footer tax always counted).
// The entry-form setting of the sales menu decides which one opens; a bill
// one layout stored is edited in the other when it loses nothing there (the
// godown-per-line layout keeps a line's free quantity and tax type, refuses
// line tax; the header layout refuses lines in godowns of their own). A bill
// may take a trading challan over by its number (DC No): its party,
// dispatch particulars and lines, "Don't Update Stock" ticked and locked,
// the challan named in the bill's DCGRN.

#include "entries/common/itemdocform.h"
#include "entries/common/linegodown.h"
#include "entries/common/productnamelist.h"
#include "entries/trading/tradingline.h"

namespace vv::printing::dialogs {
struct CashBill;
}

namespace vv::entries::trading {

class FrmSalesBill : public ItemDocForm {
    Q_OBJECT

public:
    explicit FrmSalesBill(bool godownPerLine = false, QWidget* parent = nullptr);
    ~FrmSalesBill() override;


    const TBCols& cols() const { return *m_cols; }
    bool perLine() const { return m_perLine; }
    TBSettings settings;
    TBTotals totals;

    TBLine lineAt(int row) const;
    void putLine(int row, const TBLine& l);
    void CalcBillTotals();
    bool ValidateSalesBill();
    // Leaving the DC No box: the challan of that prefix and number taken over.
    bool TxtDcNo_Validate();
    // What format "4" prints: the bill as this window shows it.
    printing::dialogs::CashBill cashBill() const;

    QLineEdit* TxtDcNo = nullptr;
    ui::DatePicker* DTPDCDate = nullptr;
    QLineEdit* TxtRound = nullptr;
    QComboBox* cmbPrd = nullptr;
    ProductNameList* productList = nullptr;
    LineGodown* godownList = nullptr;  // the layout with a godown per line

protected:
    int docId() const override { return kTradingDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateSalesBill(); }
    QString linesNotHeld(const itemdocs::ItemDoc& stored) const override;
    itemdocs::ItemDoc gatherDocument() const override;
    PrintRequest printRequest() const override;
    double printAmount() const override;
    void stateApplied(DocState state) override;
    void inputsCleared() override;

    void loadSettings() override;
    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override;
    bool unitTaken(int row, int unitId, const QString& name) override;
    bool taxTypeTaken(int row, int code, const QString& name) override;
    void removeGridLine(int row) override;

private:
    void build();
    void modeChosen();
    qint64 lineGodown(int row) const;
    QString stockText(long prdId, qint64 gdnId, bool twoDecimals) const;
    double lineRate(int row, long prdId, int unitId) const;
    void fillProduct(int row, long prdId, bool byCode);
    void godownTaken(int row, qint64 gdnId);
    void showLines(const itemdocs::ItemDoc& d);
    void copyChallan(const itemdocs::ItemDoc& dc);

    bool m_perLine;
    const TBCols* m_cols;
};

} // namespace vv::entries::trading
